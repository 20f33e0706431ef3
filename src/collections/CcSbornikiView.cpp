/*
 * Reads the collections of a base from ZEN/n_knig.dbf and offers them as a sorted check list with
 * readable codes. Load fills the list of collections, Fill turns it into lines through
 * MakeKodText, and Toggle, HasChecked and GetChecked work on those lines. Contains asks the loaded
 * collections directly, so it needs Load but not Fill.
 */
#include "collections/CcSbornikiView.h"

#include "collections/TForm1Sbornik.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"

#include <algorithm>

namespace ImpEx {

QString MakeKodText(const PositionKey& key, char tipBazy, const NCommon::CcCommon& common)
{
    // The row letter is part of the key but does not enter the code.
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (!common.Dll || tip.isEmpty())
        return {};
    try {
        // A collection's table code: nothing but bytes of code 32 or below (blanks, the packed empty value).
        const bool noTabl =
            std::all_of(tabl.begin(), tabl.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
        if (tipBazy == 'G' && noTabl)
            return (CodePage::fromOem(tip.left(1)) + QString::fromLatin1(common.Dll->Upacks_r(sbor, 6)).trimmed())
                .trimmed();
        // Fixed fields of 1 + 3 + 3 + 3 = 10 bytes; a shorter part is padded with blanks and a
        // longer one is cut, so "12" becomes "12 ".
        QByteArray stored = tip.left(1) + sbor.leftJustified(3, ' ', true) + tabl.leftJustified(3, ' ', true) +
                            poz.leftJustified(3, ' ', true);
        // Only the type letter is recoded; the nine bytes after it go to the library as stored.
        stored[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(stored[0])));
        return CodePage::fromOem(common.Dll->Sbor_NORM_up(stored, tipBazy)).trimmed();
    } catch (const ECommonDll&) {
        // A key the library refuses gives an empty code, so one bad record does not stop the whole
        // list.
        return {};
    }
}

} // namespace ImpEx

bool CcSbornikiView::Load()
{
    if (m_baza.PathNB.isEmpty())
        return false;
    WDbfFile::TablePtr t;
    const QString path = StoredPath::withSlash(StoredPath::resolve(m_baza.PathNB)) + QStringLiteral("ZEN/n_knig.dbf");
    if (!WDbfFile().Open(t, path, 1))
        return false;
    // Cleared only once the table is open, so a failed Load keeps the earlier collections.
    m_sborniki.clear();
    const dbf::Field* ansi = t->FindField("NAIM_W");
    const dbf::Field* oem = t->FindField("NAIM");
    const dbf::Field* rost = t->FindField("ROST");
    // A second handle reads each name over its rows; one line a collection.
    WDbfFile::TablePtr names;
    OpenBase::Options byRost;
    byRost.index = QStringLiteral("TSR_IND");
    byRost.showError = 0;
    // Without a ROST field this handle stays empty and each name comes from the row itself.
    if (rost)
        OpenBase::OpenFile(names, path, byRost);
    const QByteArray first = CodePage::toOem(QStringLiteral("А"));
    for (t->First(); !t->Eof(); t->Next()) {
        // Tested inside the loop, so a table with no records loads as an empty list even without a
        // name field. The table is closed before the exception leaves.
        if (!ansi && !oem) {
            WDbfFile().Close(t);
            throw ELocException(QStringLiteral("поле Naim не найдено"));
        }
        // Keeps one row per collection, the one with the first letter; without a ROST field every
        // row is taken.
        if (rost && rost->AsString() != first)
            continue;
        NCommon::CcSbornik s;
        s.TIP = t->FieldByName("TIP").AsString();
        s.SBOR = t->FieldByName("SBOR").AsString();
        s.TABL = t->FieldByName("TABL").AsString();
        // NAIM_W first: writers of tables that have it leave NAIM empty.
        s.Naim = (ansi ? ansi->AsText(dbf::TextCodec::Ansi) : oem->AsText()).trimmed();
        if (names)
            s.Naim = TForm1Sbornik::ReadSbornikName(*names, s.TIP, s.SBOR, s.Naim);
        m_sborniki.push_back(std::move(s));
    }
    WDbfFile().Close(t);
    return true;
}

// Rebuilds every line unticked, so earlier ticks are lost. Collections with equal codes keep their
// table order, since the sort is stable.
void CcSbornikiView::Fill()
{
    m_lines.clear();
    const char kind = GetTipBazy();
    for (const NCommon::CcSbornik& s : m_sborniki)
        m_lines.push_back({ImpEx::MakeKodText({s.TIP, s.SBOR, s.TABL, {}}, kind, m_common), s, false});
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const Line& a, const Line& b) { return CodePage::toAnsi(a.kod) < CodePage::toAnsi(b.kod); });
}

bool CcSbornikiView::Toggle(int line)
{
    // The number is a place in the sorted lines, not in the loaded collections. The test for
    // negatives comes before the cast, which would turn -1 into a huge index.
    if (line < 0 || size_t(line) >= m_lines.size())
        return false;
    m_lines[size_t(line)].checked = !m_lines[size_t(line)].checked;
    return true;
}

bool CcSbornikiView::HasChecked() const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [](const Line& l) { return l.checked; });
}

// Appends in line order without clearing, so whatever the caller's list already holds stays.
void CcSbornikiView::GetChecked(std::vector<NCommon::CcSbornik>& list) const
{
    for (const Line& l : m_lines)
        if (l.checked)
            list.push_back(l.sbornik);
}

bool CcSbornikiView::Contains(const NCommon::CcTST& key) const
{
    return std::any_of(m_sborniki.begin(), m_sborniki.end(),
                       [&](const NCommon::CcSbornik& s) { return s.IsEqual(key); });
}
