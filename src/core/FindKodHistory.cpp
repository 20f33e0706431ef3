/*
 * Keeps the latest search texts of one box in numbered settings keys: saving puts the new text in
 * front and rewrites every key, loading reads the keys back in the same order.
 */
#include "core/FindKodHistory.h"

#include "core/WIniFile.h"

namespace FindKodHistory {

namespace {

QString historyKey(int n)
{
    return QStringLiteral("FindKod_") + QString::number(n);
}

} // namespace

QStringList SaveFindKodHistory(const QString& text, QStringList items, const QString& iniFile, const QString& section)
{
    items.removeAll(text);
    if (items.size() >= kSize)
        items.removeLast();
    items.prepend(text);
    while (items.size() > kSize)
        items.removeLast();
    WIniFile ini;
    // items.value() gives an empty string past the end, so a short list also clears old entries:
    // with 3 items, keys 4 to 20 are written empty.
    for (int n = 1; n <= kSize; ++n)
        ini.WriteString(iniFile, section, historyKey(n), items.value(n - 1));
    return items;
}

QStringList LoadFindKodHistory(const QString& iniFile, const QString& section)
{
    QStringList items;
    WIniFile ini;
    for (int n = 1; n <= kSize; ++n) {
        QString value;
        ini.ReadString(iniFile, section, historyKey(n), value);
        value = value.trimmed();
        if (!value.isEmpty())
            items << value;
    }
    return items;
}

} // namespace FindKodHistory
