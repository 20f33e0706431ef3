/*
 * Fills the editor's determinant and unit lists from tables and converts typed Latin keys to
 * Cyrillic. OprRow links a stored determinant letter to a list row, and ReadOpred uses it to find
 * the row to select. The unit functions walk a table the caller has opened and move its cursor.
 */
#include "editor/TAddResursLists.h"

#include "contents/WLatToRus.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

namespace {

// UnitNames and GetKeiByName both read names through this function, so a name taken from the list
// can be found again.
QString unitName(dbf::Table& units)
{
    if (const dbf::Field* w = units.FindField("ED_IZ_W"))
        return w->AsText(dbf::TextCodec::Ansi).trimmed();
    return units.FieldByName("ED_IZ").AsText(dbf::TextCodec::Oem).trimmed();
}

} // namespace

QChar TAddResursLists::ConvertKeyToCyrillic(QChar typed, bool atStart)
{
    QChar c = atStart ? typed.toUpper() : typed;
    const char16_t u = c.unicode();
    if (u == u'.' || u == u'>')
        return QChar(u'.');
    if (u >= u'A' && u <= u'Z')
        return WLatToRus::ToRus(c);
    // The lookup is made with the capital and the result lowered, which keeps the typed case.
    if (u >= u'a' && u <= u'z')
        return WLatToRus::ToRus(c.toUpper()).toLower();
    switch (u) {
    case u'[':
    case u']':
    case u';':
    case u'\'':
    case u',':
        return WLatToRus::ToRus(c).toLower();
    // A shifted key is looked up by its unshifted sign and the result is not lowered, unlike the
    // group above.
    case u'{':
        return WLatToRus::ToRus(QChar(u'['));
    case u'}':
        return WLatToRus::ToRus(QChar(u']'));
    case u':':
        return WLatToRus::ToRus(QChar(u';'));
    case u'"':
        return WLatToRus::ToRus(QChar(u'\''));
    default:
        return c;
    }
}

int TAddResursLists::OprRow(const QByteArray& oprLetter)
{
    if (oprLetter.isEmpty())
        return -1;
    const QByteArray ansi = CodePage::oemToAnsi(oprLetter.left(1));
    // "Б" is C1 in the ANSI code page, -63 as a signed byte, hence row 0; "В" is -62, hence row 1.
    return int(static_cast<signed char>(ansi.at(0))) + 63;
}

bool TAddResursLists::ReadOpred(const QString& path, const QByteArray& oprLetter, QStringList& items, int& oprIndex)
{
    WDbfFile::TablePtr table;
    // A missing file is the caller's one box, not the engine's too.
    if (!QFileInfo::exists(path) || !OpenBase::OpenFile(table, path, {}))
        return false;
    QStringList read;
    const int row = OprRow(oprLetter);
    bool found = false;
    try {
        const dbf::Field& name = table->FieldByName("NAIM");
        int i = 0;
        for (table->First(); !table->Eof(); table->Next(), ++i) {
            // A negative row, as an empty letter gives, matches nothing.
            found = found || i == row;
            read << QStringLiteral("%1: %2").arg(i).arg(name.AsText(dbf::TextCodec::Oem));
        }
    } catch (const dbf::DbfError&) {
        WDbfFile().Close(table);
        return false;
    }
    WDbfFile().Close(table);
    // The outputs are assigned after the whole table was read, so a failed read leaves the
    // caller's list and index untouched.
    items = read;
    if (!oprLetter.isEmpty())
        oprIndex = found ? row : -1;
    return true;
}

std::vector<std::pair<QString, QByteArray>> TAddResursLists::UnitNames(dbf::Table& units)
{
    std::vector<std::pair<QString, QByteArray>> names;
    for (units.First(); !units.Eof(); units.Next())
        names.emplace_back(unitName(units), units.FieldByName("KEI").AsString());
    return names;
}

QByteArray TAddResursLists::GetKeiByName(dbf::Table& units, const QString& name)
{
    for (units.First(); !units.Eof(); units.Next())
        if (unitName(units).compare(name, Qt::CaseInsensitive) == 0)
            return units.FieldByName("KEI").AsString();
    return QByteArrayLiteral(" ");
}
