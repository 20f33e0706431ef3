/*
 * Keeps a copy in memory of the installed bases listed in a table, and fills the install record
 * from a chosen one. Open and SetSort both go through load(), which filters the table and copies
 * its rows, so searches and row lookups work on the copy and not on the table. The table stays
 * open because filling the install record reads the dictionaries row from it.
 */
#include "openbase/NormBaseList.h"

#include "basefiles/TForm1Lookups.h"
#include "ground/MainWindowState.h"

#include "platform/base/NativePath.h"

#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"

bool NormBaseList::Open(const QString& instalDbf, bool sortByName)
{
    Close();
    WDbfFile dbf;
    if (!dbf.OpenEx(m_table, instalDbf, 1, true,
                    {{QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), QStringLiteral("NAIM")}},
                    QStringLiteral("NAIM_IND")))
        return false;
    m_byName = sortByName;
    load();
    return true;
}

void NormBaseList::Close()
{
    WDbfFile().Close(m_table);
    m_rows.clear();
}

void NormBaseList::SetSort(bool byName)
{
    // On a closed table this only remembers the order and leaves the list empty; the next Open
    // sets the order from its own argument.
    m_byName = byName;
    load();
}

void NormBaseList::load()
{
    m_rows.clear();
    if (!IsOpen())
        return;
    try {
        // An empty index name puts the table in record order.
        m_table->SetIndexName(m_byName ? QStringLiteral("NAIM_IND") : QString());
        WDbfFile().Filter(m_table.get(), "VID = 'b'");
        for (m_table->First(); !m_table->Eof(); m_table->Next()) {
            Row r;
            // Row numbers change with the sort order, the record number does not; RowOfRecNo uses
            // it to find the same base again.
            r.RecNo = m_table->RecNo();
            r.Naim = m_table->FieldByName("NAIM").AsText().trimmed();
            r.Dir = m_table->FieldByName("DIR").AsText().trimmed();
            r.Dop = m_table->FieldByName("DOP").AsText();
            r.Baz = m_table->FieldByName("BAZ_").AsText().trimmed();
            m_rows.append(r);
        }
    } catch (const dbf::DbfError&) {
        // An error part way drops the rows already read, so the list is either complete or empty.
        m_rows.clear();
    }
}

int NormBaseList::RowOfRecNo(quint32 recNo) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].RecNo == recNo)
            return i;
    return -1;
}

int NormBaseList::FindNB(const QString& text, int current, bool fromNext) const
{
    const QString wanted = text.trimmed().toLower();
    if (wanted.isEmpty())
        return -1;
    // The search does not wrap round: with current 2 and fromNext it looks at rows 3 to the last,
    // then gives -1.
    for (int i = fromNext ? current + 1 : 0; i < m_rows.size(); ++i)
        if (m_rows[i].Naim.toLower().contains(wanted))
            return i;
    return -1;
}

void NormBaseList::SetInstallParams(int row, MainWindowState::stInstall& install)
{
    // A row outside the list leaves the install record untouched.
    if (row < 0 || row >= m_rows.size())
        return;
    const Row& r = m_rows[row];
    install.PathNB = r.Dir;
    install.NameNB = r.Naim;
    install.TipNB = r.Dop.trimmed();
    install.BAZ_ = r.Baz;
    install.RowBookmark = qint32(r.RecNo);

    const QString nbIni = StoredPath::withSlash(StoredPath::toNative(r.Dir)) + QStringLiteral("nb.ini");
    WIniFile ini;
    install.KodRemontSbornik_GESN = TForm1Lookups::ReadNBKodRemontSbornik(r.Dir) != 0;
    install.KodPerevozki2022 = TForm1Lookups::ReadNBKodPerevozki2022(r.Dir) != 0;
    // Cleared before the read, so the flag of a base chosen earlier cannot carry over.
    install.KodAlter = false;
    ini.ReadBool(nbIni, QStringLiteral("Version"), QStringLiteral("KodAlter"), install.KodAlter);

    try {
        // The filter moves the table to the dictionaries row. The base row's values were taken
        // from m_rows above, so they do not depend on the table's position.
        if (WDbfFile().Filter(m_table.get(), "VID = 'd'") > 0)
            install.PathDop = m_table->FieldByName("DIR").AsText().trimmed();
        // Puts back the filter that load() uses, so the table shows bases again.
        WDbfFile().Filter(m_table.get(), "VID = 'b'");
    } catch (const dbf::DbfError&) {
    }
}

QString NormBaseList::PathText(int row) const
{
    // The folder on this machine: a stored drive letter means nothing here.
    const QString dir = row >= 0 && row < m_rows.size() ? m_rows[row].Dir : QString();
    return QStringLiteral(" Путь к НБ: ") + NativePath::fromStored(dir).withSlash();
}

// The comparison is exact after trimming: " 9 " gives "СНИР 1991", while "g" gives an empty text
// because case counts.
QString NormBaseList::KindName(const QString& dop)
{
    const QString code = dop.trimmed();
    if (code == u"4")
        return QStringLiteral("ЕРЕР 1984");
    if (code == u"1" || code == u"9")
        return QStringLiteral("СНИР 1991");
    if (code == u"M")
        return QStringLiteral("МТСН 1998");
    if (code == u"G")
        return QStringLiteral("ГЭСН 2001");
    return {};
}

// The tests run in order and the last return takes whatever they refuse, so the result is never
// empty, even for an unknown code.
QString NormBaseList::InfoKindName(const QString& dop)
{
    const QString code = dop.trimmed();
    if (WNormBaseInfo::IsBase4(code))
        return QStringLiteral("ЕРЕР 1984");
    if (WNormBaseInfo::IsBase1or9(code))
        return QStringLiteral("СНИР 1991");
    if (WNormBaseInfo::IsMtsn(code))
        return QStringLiteral("МТСН 1998");
    return QStringLiteral("ГЭСН 2001");
}
