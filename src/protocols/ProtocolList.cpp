/*
 * Turns search findings into pairs and the pairs into text lines, files, clipboard text or a
 * report tree. Fill makes the list the other functions take, so a filtered list is saved, copied
 * and reported as filtered. The functions keep no state between calls.
 */
#include "protocols/ProtocolList.h"

#include "core/WString.h"
#include "platform/base/CodePage.h"

#include <QFile>
#include <QSet>

namespace ProtocolList {

std::vector<Pair> Fill(const std::vector<ChecksState::vFind>& items, bool unique)
{
    std::vector<Pair> pairs;
    pairs.reserve(items.size());
    QSet<QString> seen;
    for (const ChecksState::vFind& item : items) {
        // For resource codes X, Y, X the third item is dropped, together with its norm; the order
        // of the rest is kept.
        if (unique) {
            if (seen.contains(item.Text[0]))
                continue;
            seen.insert(item.Text[0]);
        }
        pairs.push_back({item.Text[0], item.Text[1], item.Text[2]});
    }
    return pairs;
}

QString FilterCaption(bool unique)
{
    return unique ? QStringLiteral("Отменить фильтрацию уникальных кодов ресурсов")
                  : QStringLiteral("Отфильтровать только уникальные коды ресурсов");
}

QString FilterShortcut(bool unique)
{
    return unique ? QStringLiteral("Num+") : QStringLiteral("Num-");
}

QString SaveLine(int number, const Pair& pair)
{
    // Number 7 gives "7:" and three blanks, then two more, so the resource code starts at the
    // eighth character. Numbers up to 9999 keep that column.
    return WString::PadRight(QString::number(number) + u':', 5) + QStringLiteral("  ") +
           WString::PadRight(pair.resurs, 30) + QStringLiteral("  ") + WString::PadRight(pair.norma, 30) + u'\n';
}

bool Save(const QString& path, const std::vector<Pair>& pairs, QString* error)
{
    QFile file(path);
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("Ошибка при записи в файл:\n") + path;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail();
    // Numbers follow the list passed in, so a filtered list is numbered from 1 without gaps.
    int n = 0;
    for (const Pair& p : pairs) {
        const QByteArray line = CodePage::toAnsi(SaveLine(++n, p));
        // Compared in bytes after the conversion, as write returns a byte count.
        if (file.write(line) != line.size())
            return fail();
    }
    // QFile buffers its writes, so a full disk may show up only here.
    if (!file.flush())
        return fail();
    return true;
}

bool SaveResults(const QString& path, const QList<QPair<QString, QString>>& rows, QString* error)
{
    QString text;
    for (const auto& [code, name] : rows)
        text += code + QStringLiteral("  ") + name + QStringLiteral("\r\n");
    QFile file(path);
    const QByteArray bytes = CodePage::toAnsi(text);
    // The file is opened without text mode, so the line ends go out exactly as built above. The
    // steps stop at the first that fails.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    if (error)
        *error = QStringLiteral("Ошибка при записи в файл:\n") + path;
    return false;
}

QString CopyAllText(const std::vector<Pair>& pairs)
{
    QString text;
    for (const Pair& p : pairs)
        text += p.resurs + u'\t' + p.norma + u'\n';
    return text;
}

void BuildReport(CcReportElement& root, const std::vector<Pair>& pairs,
                 const std::function<QString(const QString& code)>& name)
{
    if (pairs.empty())
        return;
    // Only the first pair's resource code reaches the tree; the children carry just norm codes.
    // front() needs the check for an empty list above.
    root.SetAttribute(QStringLiteral("Code"), pairs.front().resurs);
    root.SetAttribute(QStringLiteral("Name"), name ? name(pairs.front().resurs) : QString());
    for (const Pair& p : pairs) {
        CcReportElement& child = root.AddChild(QString());
        child.SetAttribute(QStringLiteral("Code"), p.norma);
        // Without a name function the attribute is still set, with an empty value.
        child.SetAttribute(QStringLiteral("Name"), name ? name(p.norma) : QString());
    }
}

} // namespace ProtocolList
