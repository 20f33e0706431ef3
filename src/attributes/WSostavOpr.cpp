/*
 * Keeps the determinant's component values in memory and answers lookups from there. Load opens
 * the table and hands over to ReadRows, which fills the row list; GetRanges and FindName then
 * search that list without touching the table. GetRanges keeps its result in the object until the
 * next call or Clear.
 */
#include "attributes/WSostavOpr.h"

#include "core/TaskModalBox.h"
#include "core/WString.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

WSostavOpr::WSostavOpr() : Description(QStringLiteral("WSostavOpr: Получение составляющих определителя")) {}

WSostavOpr::~WSostavOpr()
{
    Clear();
}

bool WSostavOpr::Load(const QString& folder)
{
    const QString path = NativePath::fromNative(folder).file(u"Dop\\Sos_opr.dbf").str();
    // A repeated Load closes the table of the previous one first.
    if (m_table)
        WDbfFile().Close(m_table);
    if (!WDbfFile().Open(m_table, path, 1))
        return false;
    return ReadRows();
}

bool WSostavOpr::ReadRows()
{
    if (!m_table || !m_table->Active()) {
        showTaskModalBox(QStringLiteral("Таблица с составляющими определителя не открыта!"), Description);
        return false;
    }
    m_rows.clear();
    try {
        // The fields are looked up once, so a missing one raises the error before a row is read;
        // the references then give the values of whichever record the cursor stands on.
        dbf::Field& name = m_table->FieldByName("NAIM");
        dbf::Field& component = m_table->FieldByName("OO");
        dbf::Field& letter = m_table->FieldByName("O_I");
        // Names and components become trimmed text, but the letter keeps its OEM bytes and full
        // width, which FindName depends on.
        for (m_table->First(); !m_table->Eof(); m_table->Next())
            m_rows.push_back({WString::OemToChar(name.AsString()).trimmed(),
                              WString::OemToChar(component.AsString()).trimmed(),
                              WString::PadRight(letter.AsString(), letter.Size())});
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(QString::fromUtf8(e.what()), Description);
        return false;
    }
    return true;
}

void WSostavOpr::Clear()
{
    if (m_table)
        WDbfFile().Close(m_table);
    m_table.reset();
    m_rows.clear();
    m_ranges.clear();
}

bool WSostavOpr::GetRanges(const QString& component)
{
    m_ranges.clear();
    for (const ListSostOpr1& row : m_rows)
        if (row.OO == component)
            m_ranges.push_back({row.NAIM, row.O_I});
    return !m_ranges.empty();
}

bool WSostavOpr::FindName(const QString& component, const QByteArray& letter, QString& name) const
{
    // The letter asked for is padded to the stored width before comparing, so "A" finds "A " in a
    // field 2 wide. The first match in table order wins.
    for (const ListSostOpr1& row : m_rows)
        if (row.OO == component && row.O_I == WString::PadRight(letter, int(row.O_I.size()))) {
            name = row.NAIM;
            return true;
        }
    return false;
}
