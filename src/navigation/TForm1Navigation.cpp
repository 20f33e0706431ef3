/*
 * Turns a code, a bookmark or a resource row into a move to the matching place in one of two book
 * variants, told apart by the active page. A code is parsed into a key, looked up in a second
 * position table, then shown in the list or in the contents tree. Both bookmarks live in the
 * shared main window state, and the page shown at that moment decides which one is written, so the
 * jumps that mark the old place do it before changing the page. The rest prepares the search menu
 * and finds the grid column under the mouse.
 */
#include "navigation/TForm1Navigation.h"

#include "collections/TForm1Sbornik.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/TaskModalBox.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "navigation/TForm1Documents.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"

#include <algorithm>

const QString TForm1Navigation::kKnigaPages = QStringLiteral("KnigaPageControl1");
const QString TForm1Navigation::kResursGrid = QStringLiteral("StringGridResurs1");

namespace {

const QString kKnigaIDTree = QStringLiteral("KnigaIDTreeView1");

// Clears a flag when the scope ends, whatever happened inside.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    // Puts back the value found on entry rather than false, so a scope nested in another leaves
    // the flag set for the outer one.
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

} // namespace

QString TForm1Navigation::UpperFirst(QString code)
{
    // Indexing the first character is valid only in a non-empty string.
    if (!code.isEmpty())
        code[0] = code[0].toUpper();
    return code;
}

bool TForm1Navigation::IsVariant2() const
{
    return m_view.activePage(kKnigaPages) != 0;
}

// A caption of 80 characters is kept whole; one of 81 becomes its first 80 plus the three dots, 83
// in all.
QString TForm1Navigation::CutCaption(const QString& caption)
{
    return caption.size() > kMaxCaption ? caption.left(kMaxCaption) + QStringLiteral("...") : caption;
}

// An inactive table, an empty type and a database error all give false, so callers can't tell a
// failed lookup from a missing position. The rost part of the key is not used: the row letter
// comes from the state.
bool TForm1Navigation::findPosition(const PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = state.O_POZ_Table2.get();
    if (!t || !t->Active() || tip.isEmpty())
        return false;
    try {
        // The key below is built for this index; the scope confines the change of tag to the
        // lookup.
        TagScope tag(*t, QStringLiteral("TSTPR_IND"));
        return t->FindKey({KeyBytes(tip, 0, 1), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), state.RowLetterFirst});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

void TForm1Navigation::ShowInVariant1(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                      const QString& kod)
{
    SbornikState& collection = PartOf<SbornikState>(m_form);
    TForm1Sbornik sbornik(m_form);
    // Any result but 1 clears the collection name, so the name of the previous collection can't
    // stay beside the new code; the positions are listed all the same.
    if (sbornik.SelectSbornik(tip, sbor) != 1)
        collection.CurSbornik.Naim.clear();
    collection.CurSbornik.KodSbornika = sbornik.MakeKodSbornika(tip, KeyPart3(sbor), KeyPart3(tabl));
    // The positions view moves the list to the code itself.
    m_kniga.navigator.ShowSbornikPositions(kod);
    m_controls.ArrangePanels(1);
}

void TForm1Navigation::notFound(const QString& text, const QString& kod) const
{
    showTaskModalBox(text.arg(kod), m_view.caption(), ui::MsgIcon::Warning);
}

void TForm1Navigation::GotoPositionInKnigaID(const QString& kod)
{
    TForm1KnigaTabs(m_form, m_view, m_kniga).GotoPositionInKnigaID(kod);
}

void TForm1Navigation::GotoKod(const QString& kod, int report)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    const QString code = UpperFirst(kod);
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    // An empty code skips the parser and leaves the type empty, which findPosition refuses, so it
    // ends at the report below.
    if (!code.isEmpty())
        TForm1KodNormativa(f).ParseKod(code, kind, false, parts);

    if (findPosition({parts.tip, parts.sbor, parts.tabl, parts.poz})) {
        // The current collection is set as soon as the position is found, before either variant
        // shows it; with no position it keeps its old value.
        sbornik.CurSbornik.TIP = parts.tip;
        sbornik.CurSbornik.SBOR = KeyPart3(parts.sbor);
        sbornik.CurSbornik.TABL = KeyPart3(parts.tabl);
        sbornik.CurSbornik.KodSbornika =
            TForm1Sbornik(f).MakeKodSbornika(parts.tip, KeyPart3(parts.sbor), KeyPart3(parts.tabl));
        if (!IsVariant2()) {
            // A code the tree handed back stays in variant 1.
            if (CodePage::fromOem(KeyBytes(parts.tip, 0, 1)) == u"*" && !state.GotoKodInTree) {
                // Must come before the page switch: the bookmark is chosen by the active page, so
                // afterwards the tree's bookmark would be overwritten and the place in the list
                // lost.
                MakeBookmarkItem1Click();
                m_view.setActivePage(kKnigaPages, 1);
                ui::BusyCursor busy;
                // A GotoKod called from inside the tree search sees the flag set and skips this
                // branch; without it a starred code would be sent back to the tree again.
                FlagScope inTree(state.GotoKodInTree);
                GotoPositionInKnigaID(code);
                return;
            }
            ShowInVariant1(parts.tip, parts.sbor, parts.tabl, code);
            return;
        }
        ui::BusyCursor busy;
        FlagScope inTree(state.GotoKodInTree);
        GotoPositionInKnigaID(code);
        return;
    }
    // Tried only after the position lookup has failed. The order of the conditions matters, since
    // the last one does the move and its success ends the call without a report.
    if (IsVariant2() && WResurs::IsMaterialGroup(code) && TForm1Documents(f, m_view).GotoOglavlByKodRes(code))
        return;
    if (report == 1)
        notFound(QStringLiteral("Ресурс %1 не найден в нормативной базе!"), code);
}

// Variant 1 keeps the code, the four key parts and the resource row. Variant 2 keeps a caption
// with either a code or a node ID; when no tree is active its old bookmark stays.
void TForm1Navigation::MakeBookmarkItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    if (!IsVariant2()) {
        auto& t = state.Bookmark.Mark.Text;
        t[0] = position.Normativ.Kod;
        t[1] = CodePage::fromOem(position.Normativ.TIP);
        t[2] = CodePage::fromOem(position.Normativ.SBOR);
        t[3] = CodePage::fromOem(position.Normativ.TABL);
        t[4] = CodePage::fromOem(position.Normativ.POZ);
        t[5] = m_view.currentRowText(kResursGrid, 0);
        return;
    }
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    if (!kniga)
        return;
    PositionKey key;
    QString caption;
    const QString code = kniga->GetSelected(key, caption);
    auto& z = state.ZakladkaID.Text;
    z[1] = CutCaption(caption);
    // Exactly one of slots 0 and 2 is meant to be filled: a norm is found again by its code, any
    // other node by its ID. The unused slots are cleared so that nothing of an earlier bookmark
    // misleads GotoBookmarkItem2Click.
    if (kniga->IsSelectedNorma()) {
        z[0] = code;
        z[2].clear();
        z[3] = m_view.currentRowText(kResursGrid, 0);
    } else {
        z[0].clear();
        z[2] = CodePage::fromOem(kniga->GetSelectedID());
        z[3].clear();
    }
}

bool TForm1Navigation::selectResursRow(const QString& kod)
{
    // Both sides are trimmed and lower-cased, so " C101-1 " matches "c101-1". The first match
    // wins, and without one the selection and focus stay as they were.
    const QString wanted = kod.trimmed().toLower();
    const int rows = m_view.rowCount(kResursGrid);
    for (int row = 1; row < rows; ++row)
        if (m_view.cellText(kResursGrid, 0, row).trimmed().toLower() == wanted) {
            m_view.setCurrentRow(kResursGrid, row);
            m_view.setFocus(kResursGrid);
            return true;
        }
    return false;
}

void TForm1Navigation::GotoBookmark1(int command)
{
    TForm1& f = m_form;
    // The page changes before the lookup, so command 1 leaves variant 1 in front even when the
    // marked position is gone.
    if (command == 1 && IsVariant2())
        m_view.setActivePage(kKnigaPages, 0);
    const auto mark = PartOf<MainWindowState>(f).Bookmark.Mark.Text;
    const QByteArray tip = CodePage::toOem(mark[1]);
    const QByteArray sbor = CodePage::toOem(mark[2]);
    const QByteArray tabl = CodePage::toOem(mark[3]);
    const QByteArray poz = CodePage::toOem(mark[4]);
    if (!mark[0].isEmpty() && findPosition({tip, sbor, tabl, poz})) {
        ShowInVariant1(tip, sbor, tabl, mark[0]);
        selectResursRow(mark[5]);
        return;
    }
    if (command == 1)
        notFound(QStringLiteral("Код %1 не найден в нормативной базе!"), mark[0]);
}

void TForm1Navigation::GotoBookmarkItem2Click()
{
    TForm1& f = m_form;
    if (!IsVariant2())
        m_view.setActivePage(kKnigaPages, 1);
    const auto z = PartOf<MainWindowState>(f).ZakladkaID.Text;
    {
        ui::BusyCursor busy;
        // The node ID is tested first; only a bookmark made on a norm has it empty, and then the
        // resource row is restored too.
        if (!z[2].isEmpty()) {
            if (WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f))
                kniga->GotoNodeID(CodePage::toOem(z[2]));
        } else if (!z[0].isEmpty()) {
            GotoPositionInKnigaID(z[0]);
            selectResursRow(z[3]);
        }
    }
    // Comes last because selectResursRow moves the focus to the resource grid.
    m_view.setFocus(kKnigaIDTree);
}

void TForm1Navigation::Find1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const QString item1 = QStringLiteral("GotoBookmarkItem1");
    const QString& code1 = state.Bookmark.Mark.Text[0];
    m_view.setEnabled(item1, !code1.isEmpty());
    m_view.setText(item1, code1.isEmpty() ? QStringLiteral("Перейти на закладку книги 1")
                                          : QStringLiteral("Перейти на закладку книги 1: ") + code1);

    const QString item2 = QStringLiteral("GotoBookmarkItem2");
    const auto& z = state.ZakladkaID.Text;
    // Either slot proves that a bookmark exists, as a norm fills only the code and another node
    // only the ID; the menu text shows the caption in both cases.
    const bool set2 = !z[0].isEmpty() || !z[2].isEmpty();
    m_view.setEnabled(item2, set2);
    m_view.setText(item2, set2 ? QStringLiteral("Перейти к закладке книги 2: ") + z[1]
                               : QStringLiteral("Перейти к закладке книги 2"));

    m_view.setEnabled(QStringLiteral("FindInOglavlenieItem2"), IsVariant2());
    // Stays false unless variant 2 is shown, its tree is active and a node is selected, so the
    // node kind is never asked for without a node.
    bool resources = false;
    if (IsVariant2())
        if (const WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f); kniga && kniga->Selected())
            resources = QByteArrayView("ORPZGTKDSVBU").contains(kniga->GetNodeVid(kniga->Selected()));
    m_view.setEnabled(QStringLiteral("InputSpisokSborForResursItem1"), resources);
}

void TForm1Navigation::GotoInSootSbornikItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    const int row = m_view.currentRow(kResursGrid);
    // Grid rows count from 1 and ResursRows from 0: with 5 resources, rows 1 to 5 pass and row 5
    // reads index 4.
    if (row < 1 || size_t(row) > position.ResursRows.size())
        return;
    const QString code = position.ResursRows[size_t(row - 1)].Kod.trimmed();
    if (code.isEmpty())
        return;
    if (!WResurs::IsMaterialGroup(code)) {
        MakeBookmarkItem1Click();
        GotoKod(code, 1);
        return;
    }
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    if (!kniga)
        return;
    const QString name = TForm1Documents(f, m_view).FindOglavlIDByKodRes(code);
    // With variant 2 shown, MakeBookmarkItem1Click writes the tree's bookmark; restoring this copy
    // at the end means a jump to a group leaves a new bookmark only when it starts from variant 1.
    const MainWindowState::stZakladkaID saved = state.ZakladkaID;
    MakeBookmarkItem1Click();
    {
        ui::BusyCursor busy;
        m_view.setActivePage(kKnigaPages, 1);
        if (!name.isEmpty()) {
            int start = -1;
            kniga->FindNodeByName(name, ' ', start);
        }
    }
    state.ZakladkaID = saved;
    m_view.setFocus(kKnigaIDTree);
}

void TForm1Navigation::DBGrid1MouseDown(int x, int y)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    state.Bookmark.MouseX = x;
    state.Bookmark.MouseY = y;
}

// Adds up the widths of the visible columns until x falls inside one. With widths 100 and 60 the
// first covers 0 to 100 and the second 101 to 161. A column whose title is not known still takes
// its width but yields no title.
QString TForm1Navigation::GetDBGrid1ColumnTitleAt(int x, int leftColumn) const
{
    const QString grid = QStringLiteral("DBGrid1");
    const auto& known = PartOf<MainWindowState>(m_form).ListColumnTitles;
    int left = 0;
    for (int c = std::max(0, leftColumn); c < m_view.columnCount(grid); ++c) {
        if (!m_view.columnVisible(grid, c))
            continue;
        const int width = m_view.columnWidth(grid, c);
        const QString title = m_view.columnTitle(grid, c);
        if (std::find(known.begin(), known.end(), title) != known.end() && x >= left && x <= left + width)
            return title;
        // The extra pixel keeps neighbouring ranges apart, since both ends of a range are
        // inclusive.
        left += width + 1;
    }
    return {};
}
