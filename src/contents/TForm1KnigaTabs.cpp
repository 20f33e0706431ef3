/*
 * Runs the two book pages of the main window: page 0 works on the shared cursor O_POZ_Table, page
 * 1 on the contents tree, which InitKnigaID builds and the page's show handler fills when it is
 * empty. Tree selections lead to KnigaIDTreeView1Change, which moves the cursor to a selected norm
 * or clears the position view, then refills the list if its key changed. SavedView carries page
 * 0's collection, filter and row over a visit to page 1. KnigaIDSearching mutes the selection
 * handler during searches, so that code calls the handler itself once the new selection is to be
 * shown.
 */
#include "contents/TForm1KnigaTabs.h"

#include "contents/BookViews.h"
#include "contents/ContentsKeys.h"
#include "contents/KnigaNodeColors.h"
#include "contents/KnigaPositions.h"
#include "contents/TForm1KnigaPath.h"
#include "contents/TForm1Oglavl.h"
#include "contents/WKnigaID.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <utility>

namespace {

constexpr unsigned kTabsBlack = 0x000000;
constexpr unsigned kTabsMoneyGreen = 0xC0DCC0;
constexpr unsigned kTabsCream = 0xF0FBFF;
constexpr int kTabsOglavlPage = 1; // "Оглавление" of PageControl1
constexpr int kPlaceCaptionLength = 80;

// Selection changes of the tree are not followed while it lives.
class SearchScope {
public:
    explicit SearchScope(TForm1& f) : m_kniga(PartOf<KnigaState>(f)), m_was(m_kniga.KnigaIDSearching)
    {
        m_kniga.KnigaIDSearching = true;
    }
    ~SearchScope() { m_kniga.KnigaIDSearching = m_was; }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

private:
    KnigaState& m_kniga;
    // The earlier value is put back, not false, so a scope nested in another does not wake the
    // selection handler when the inner one ends.
    bool m_was;
};

const QString kPages = QStringLiteral("KnigaPageControl1");
const QString kTree = QStringLiteral("KnigaIDTreeView1");

bool positionsOpen(const TForm1& f)
{
    return PartOf<MainWindowState>(f).O_POZ_Table.Active();
}

int nbIniFlag(const QString& baseFolder, const char* key)
{
    int value = 0;
    WIniFile().ReadInteger(StoredPath::withSlash(baseFolder) + QStringLiteral("nb.ini"), QStringLiteral("Calculation"),
                           QLatin1String(key), value);
    return value;
}

} // namespace

// The pointer is borrowed: KnigaState owns the tree, and InitKnigaID may replace or drop it. Fetch
// it anew in each handler and do not store it.
WKnigaID* TForm1KnigaTabs::ActiveTree(TForm1& form)
{
    KnigaState& kniga = PartOf<KnigaState>(form);
    return kniga.KnigaID && kniga.KnigaID->IsActive() ? kniga.KnigaID.get() : nullptr;
}

bool TForm1KnigaTabs::SelectedNorma(TForm1& form)
{
    const WKnigaID* kniga = ActiveTree(form);
    return kniga && kniga->IsSelectedNorma();
}

void TForm1KnigaTabs::ClearKnigaID(TForm1& form)
{
    KnigaState& kniga = PartOf<KnigaState>(form);
    if (kniga.KnigaID)
        kniga.KnigaID->Clear();
    // The list key goes with the nodes. If it stayed, selecting the same node after a refill would
    // match it in KnigaIDTreeView1Change and the list would not be filled again.
    kniga.RaszenkiListKey.clear();
}

void TForm1KnigaTabs::InitKnigaID()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& book = PartOf<KnigaState>(f);
    ClearKnigaID(f);
    // A filter and row number saved under the previous base mean nothing in the new one, so
    // KnigaTabSheet1Show must not restore them.
    book.SavedView.Saved = false;
    const QString folder = state.Install.PathNB;
    if (folder.isEmpty() || !state.CommonDll || !WKnigaID::IsKnigaIDBase(folder)) {
        if (book.KnigaID)
            book.KnigaID->Close();
        return;
    }

    WKnigaID::Options o;
    o.ResursOnly = false;
    o.ExpandExtraTop = false;
    o.SborPlaceholders = true;
    o.ResursSborPlaceholders = false;
    o.ShowPositions = true;
    o.ShowZakrNorma = m_view.isChecked(QStringLiteral("ShowZakrNormaItem1"));
    o.RemoveEmptyCategories = true;
    o.ShowNeVOglavlenii = true;
    o.ShowResursPredstavitel = m_view.isChecked(QStringLiteral("ShowInfoResursPredstavitelItem1"));
    o.KodRemontSbornik = nbIniFlag(folder, "KodRemontSbornik_GESN") != 0;
    o.KodPerevozki2022 = nbIniFlag(folder, "KodPerevozki2022") != 0;

    // A new tree for the base's type; the old one lets go of its view first.
    if (book.KnigaID)
        book.KnigaID->Close();
    auto kniga = std::make_shared<WKnigaID>(*state.CommonDll, state.Install.TipNB);
    if (KnigaPositions* positions =
            PartOf<PortTable>(f).Find<KnigaPositions>()) // optional: else the tree makes codes itself
        kniga->SetPositionServices(positions->MakeServices());
    book.KnigaID = kniga;
    kniga::TreeViewPort* port = book.BindKnigaIDView ? book.BindKnigaIDView(*kniga) : nullptr;
    // With no bind function, or none that yields a view, the new tree is dropped again; ActiveTree
    // then gives null and the handlers take their no-tree branch.
    if (!port) {
        book.KnigaID.reset();
        return;
    }
    kniga->Init(port, state.Install.TipNB, folder, o);
    // Keys, clicks and the program's own moves alike.
    QObject::connect(kniga->SelectionModel(), &QItemSelectionModel::currentChanged,
                     [form = &f, view = &m_view, ports = m_ports] {
                         // The connection holds the addresses of the form and the view and a copy
                         // of the ports, but not this, so it does not depend on the life of the
                         // object that ran InitKnigaID. The form and the view must outlive the
                         // selection model.
                         TForm1KnigaTabs(*form, *view, ports).KnigaIDTreeView1Change();
                     });
    kniga->SetPosFilter(WKnigaID::PosFilter{});
    ApplyKnigaNodeColors(*kniga, KnigaNodeColors::Read(state.IniFileName));
    m_view.setFocus(kTree);
}

// Three conditions must hold together: the positions table is open, the menu item is ticked and
// the base folder passes IsKnigaIDBase. The tree is only bound here; filling it is left to
// KnigaIDTabSheet1Show.
bool TForm1KnigaTabs::ShowBookTabs()
{
    TForm1& f = m_form;
    KnigaState& kniga = PartOf<KnigaState>(f);
    if (positionsOpen(f) && m_view.isChecked(QStringLiteral("ShowVariantKnigaItem1")) &&
        WKnigaID::IsKnigaIDBase(PartOf<MainWindowState>(f).Install.PathNB)) {
        ClearKnigaID(f);
        m_view.setVisible(QStringLiteral("KnigaTabSheet1"), true);
        InitKnigaID();
        m_view.setVisible(QStringLiteral("KnigaIDTabSheet1"), true);
        return true;
    }
    if (kniga.KnigaID)
        kniga.KnigaID->Close();
    m_view.setVisible(QStringLiteral("KnigaTabSheet1"), false);
    m_view.setVisible(QStringLiteral("KnigaIDTabSheet1"), false);
    // Callers read the active page after this method to decide what to show, so page 0 has to be
    // set before it returns false.
    m_view.setActivePage(kPages, 0);
    return false;
}

void TForm1KnigaTabs::KnigaIDOnBaseOpened()
{
    // KnigaIDTabSheet1Show begins with a refresh of its own, so the plain refresh belongs to the
    // other branch only. The condition's order matters too: ShowBookTabs can change the active
    // page.
    if (ShowBookTabs() && m_view.activePage(kPages) == 1)
        KnigaIDTabSheet1Show();
    else
        m_view.refresh();
}

void TForm1KnigaTabs::selectFirstNode(WKnigaID& kniga)
{
    const QModelIndex first = kniga.Model()->index(0, 0);
    // ClearAndSelect moves the current row and the selection together. An empty model gives an
    // invalid index, and the selection is left as it is.
    if (first.isValid())
        kniga.SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
}

void TForm1KnigaTabs::KnigaIDTabSheet1Show()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& book = PartOf<KnigaState>(f);
    m_view.refresh();
    WKnigaID* kniga = ActiveTree(f);
    if (!kniga)
        return;

    // The place of page 0 is noted before anything below moves the shared cursor: the selection
    // handler can reach ShowKnigaIDPosition, which cancels the range, switches the filter off and
    // goes to another row.
    book.SavedView.Saved = true;
    book.SavedView.Sbornik = PartOf<SbornikState>(f).CurSbornik;
    if (positionsOpen(f)) {
        book.SavedView.Filter = state.O_POZ_Table->Filter();
        book.SavedView.FilterOn = state.O_POZ_Table->Filtered();
        book.SavedView.Bookmark = state.O_POZ_Table->GetBookmark().recNo;
    } else {
        book.SavedView.Filter.clear();
        book.SavedView.FilterOn = false;
        // Record number 0 stands for no saved row; KnigaTabSheet1Show tests for it before going to
        // the bookmark.
        book.SavedView.Bookmark = 0;
    }
    m_ports.views.EnableSbornikCommands(false);

    // The fill happens only while the tree is empty, so a return to this page does not rebuild it.
    // The first selection is made with the handler muted, and the single call below serves a new
    // tree and a kept one alike.
    if (kniga->Model()->rowCount() == 0) {
        SearchScope searching(f);
        kniga->Fill();
        selectFirstNode(*kniga);
    }
    m_ports.views.SetViewForSbornik(QStringLiteral("e"), false, true);
    KnigaIDTreeView1Change();
    m_view.setText(QStringLiteral("Memo1"), kniga->GetSelectedNaim());
    if (m_view.activePage(QStringLiteral("PageControl1")) == kTabsOglavlPage)
        TForm1KnigaPath(f, m_view).ShowKnigaIDPath();
    TForm1Controls(f, m_view).ArrangePanels(1);
    m_view.setFocus(kTree);
}

void TForm1KnigaTabs::KnigaTabSheet1Show()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& book = PartOf<KnigaState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    if (positionsOpen(f)) {
        WKnigaID* kniga = ActiveTree(f);
        // Two ways lead back to page 0. If the current or the saved collection has no TIP and the
        // tree has rows, the collection comes from the tree's selection; otherwise the saved place
        // is restored, provided one was saved.
        if ((sbornik.CurSbornik.TIP.isEmpty() || book.SavedView.Sbornik.TIP.isEmpty()) && kniga &&
            kniga->Model()->rowCount() > 0) {
            // The collection comes from the tree.
            book.SavedView.Saved = false;
            QByteArray tip, sbor, tabl;
            kniga->GetSborOfSelected(tip, sbor, tabl);
            SbornikChooser& chooser = m_ports.chooser;
            // A node without a TIP, or an answer other than 1, leads on to the dialog. If that
            // does not answer 1 either, no collection is shown from here.
            if (!tip.isEmpty() && chooser.SelectSbornik(tip, sbor) == 1) {
                sbornik.CurSbornik.TIP = tip;
                sbornik.CurSbornik.SBOR = sbor;
                sbornik.CurSbornik.TABL = tabl;
                m_ports.navigator.ShowSbornikPositions(QString());
            } else if (chooser.SelectSbornikDialog() == 1) {
                m_ports.navigator.ShowSbornikPositions(sbornik.CurSbornik.KodPrefix);
            }
        } else if (book.SavedView.Saved) {
            sbornik.CurSbornik = book.SavedView.Sbornik;
            m_ports.navigator.ShowSbornikPositions(QString());
            dbf::Table& t = *state.O_POZ_Table;
            // Filter and row are put back after ShowSbornikPositions so that the saved values have
            // the last word over what that call sets. The row comes last, once the filter stands.
            t.SetFilter(book.SavedView.Filter);
            t.SetFiltered(book.SavedView.FilterOn);
            dbf::Bookmark mark{book.SavedView.Bookmark};
            if (mark.recNo != 0 && t.BookmarkValid(mark))
                t.GotoBookmark(mark);
            // A saved place is used once; the next showing of the tree page saves a new one.
            book.SavedView.Saved = false;
        }
        m_ports.views.EnableSbornikCommands(true);
        state.O_POZ_Table->RunAfterScroll();
        m_view.setEnabled(QStringLiteral("AddOKPFromKniga1"), true);
    }
    TForm1Controls(f, m_view).ArrangePanels(1);
}

void TForm1KnigaTabs::enablePositionCommands(bool on)
{
    for (const char* control : {"TechTButton1", "TectTItem1", "SostavRabotItem1"})
        m_view.setEnabled(QLatin1String(control), on);
}

void TForm1KnigaTabs::KnigaIDTreeView1Change()
{
    TForm1& f = m_form;
    KnigaState& book = PartOf<KnigaState>(f);
    if (book.KnigaIDSearching)
        return;
    WKnigaID* kniga = ActiveTree(f);
    if (!kniga) {
        m_ports.views.ClearPositionView();
        return;
    }
    // The add commands are switched off for every selection that gets this far.
    // ShowKnigaIDPosition can switch them on again, but only for a position it has found, so group
    // nodes and missing positions leave them off.
    for (const char* item :
         {"AddResurs1", "AddResurs2", "AddResursFromKniga1", "AddResursFromKniga2", "AddOKPFromKniga1"})
        m_view.setEnabled(QLatin1String(item), false);

    const bool norma = kniga->IsSelectedNorma();
    if (norma) {
        PositionKey key;
        QString caption;
        const QString kod = kniga->GetSelected(key, caption);
        ShowKnigaIDPosition({key.tip, key.sbor, key.tabl, key.poz});
        book.TSTP.Text1 = kod;
    } else {
        m_ports.views.ClearResursGrids();
        enablePositionCommands(false);
        m_view.setColors(QStringLiteral("Memo1"), kTabsBlack,
                         kniga->IsSelectedGroupSbornik() ? kTabsMoneyGreen : kTabsCream);
        m_ports.views.ClearPositionView();
        TForm1KnigaPath(f, m_view).ShowKnigaIDPath();
        m_view.setText(QStringLiteral("Memo1"), kniga->GetSelectedNaim());
        ShowKnigaIDChildCount();
    }
    ShowKnigaIDPanelName();

    // For a norm the list belongs to the node above it, so the parent's identifier is the key.
    // Stepping from one norm to its sibling gives the same key and leaves the list alone; stepping
    // to a norm of another node refills it.
    const QByteArray key = norma ? kniga->GetSelectedParentID() : kniga->GetSelectedID();
    // An empty key does not count as unchanged, and PositionsChanged forces a refill under the
    // same key. The flag is cleared below, just before the refill that answers it.
    if (key == book.RaszenkiListKey && !key.isEmpty() && !book.PositionsChanged)
        return;
    book.RaszenkiListKey = key;
    book.PositionsChanged = false;
    m_ports.views.RefillRaszenkiGrid();
}

void TForm1KnigaTabs::ShowKnigaIDPanelName()
{
    WKnigaID* kniga = ActiveTree(m_form);
    if (!kniga)
        return;
    // A norm shows its parent's caption, matching the node whose identifier keys the list. With no
    // node the panel keeps only its fixed words.
    const WKnigaID::Node* node = kniga->IsSelectedNorma() ? kniga->GetSelectedParent() : kniga->Selected();
    const QString caption = node ? node->Caption.trimmed() : QString();
    m_view.setText(QStringLiteral("PanelForName1"), QStringLiteral("Оглавление: ") + caption);
}

void TForm1KnigaTabs::ShowKnigaIDChildCount()
{
    // The field is blanked first, so a folded node, or no tree at all, does not leave the count of
    // an earlier node standing.
    m_view.setStatusText(5, QString());
    WKnigaID* kniga = ActiveTree(m_form);
    const WKnigaID::Node* node = kniga ? kniga->Selected() : nullptr;
    if (node && node->Expanded)
        m_view.setStatusText(5, QStringLiteral("Позиций: %1").arg(kniga->TreeModel().VisibleRows(*node)));
}

bool TForm1KnigaTabs::ShowKnigaIDPosition(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& kniga = PartOf<KnigaState>(f);
    m_view.setColors(QStringLiteral("Memo1"), kTabsBlack, kTabsMoneyGreen);
    if (!positionsOpen(f))
        return false;
    dbf::Table& t = *state.O_POZ_Table;
    // The tree reaches every collection: the restriction of variant 1 goes
    // (that variant puts its own back when it is shown again).
    t.CancelRange();
    t.SetFiltered(false);
    // The key below is laid out for TSTPR_IND, so the search borrows that index and then gives the
    // cursor its former one back, found or not.
    const QString index = t.IndexName();
    t.SetIndexName(QStringLiteral("TSTPR_IND"));
    // A position can run over several rows told apart by a letter; RowLetterFirst completes the
    // key so that the first of them is sought.
    const bool found = t.FindKey({tip, sbor, tabl, poz, state.RowLetterFirst});
    t.SetIndexName(index);
    if (!found) {
        enablePositionCommands(false);
        m_ports.views.ClearPositionView();
        return false;
    }
    kniga.TSTP.TIP = tip;
    kniga.TSTP.SBOR = sbor;
    kniga.TSTP.TABL = tabl;
    kniga.TSTP.POZ = poz;
    kniga.TSTP.Text2 = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), t.FieldByName("KEI").AsString());
    m_ports.views.ClearResursGrids();
    enablePositionCommands(true);
    // The resource commands depend on the kind of collection. The TIP comes in the table's OEM
    // code page and is converted before the test.
    const bool groupE = WResurs::IsKodGroupE(CodePage::fromOem(tip));
    for (const char* item : {"AddResurs1", "AddResurs2", "AddResursFromKniga1", "AddResursFromKniga2"})
        m_view.setEnabled(QLatin1String(item), groupE);
    m_view.setEnabled(QStringLiteral("AddOKPFromKniga1"), true);
    // Called last, when the index, TSTP and the commands are set, so that whatever follows the
    // current row finds them in their final state.
    t.RunAfterScroll();
    return true;
}

bool TForm1KnigaTabs::KnigaIDTreeView1KeyDown(int key)
{
    WKnigaID* kniga = ActiveTree(m_form);
    if (!kniga)
        return false;
    if (key == Qt::Key_F2) {
        m_view.setFocus(QStringLiteral("FindKodComboBox1"));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !kniga->IsSelectedNorma()) {
        WKnigaID::Node* node = kniga->Selected();
        if (!node)
            return false;
        if (node->Expanded) {
            kniga->Collapse(*node);
        } else {
            kniga->Expand(*node);
            // The count is shown for opened nodes only, so it is written after Expand.
            ShowKnigaIDChildCount();
        }
        return true;
    }
    return false;
}

void TForm1KnigaTabs::CloseAllNodesItem1Click()
{
    TForm1& f = m_form;
    if (WKnigaID* kniga = ActiveTree(f)) {
        {
            // The inner braces end the scope before the handler is called; with the flag still set
            // the handler would return at once.
            SearchScope searching(f);
            kniga->FullCollapse();
            selectFirstNode(*kniga);
        }
        KnigaIDTreeView1Change();
    }
    // With an empty TIP, KnigaTabSheet1Show takes the collection from the tree's selection, if the
    // tree has rows, instead of restoring the saved place.
    PartOf<SbornikState>(f).CurSbornik.TIP.clear();
    m_view.setFocus(kTree);
}

void TForm1KnigaTabs::ShowVariantKnigaItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    const QString item = QStringLiteral("ShowVariantKnigaItem1");
    const bool on = m_view.isChecked(item);
    WIniFile().WriteBool(state.IniFileName, QStringLiteral("Kniga"), QStringLiteral("ShowVariantKniga"), on);
    ShowBookTabs();
    m_view.refresh();
    // Asked after ShowBookTabs, which sends the window to page 0 when the item is unticked. Page
    // 0's show handler is then run from here.
    if (m_view.activePage(kPages) == 0) {
        if (positionsOpen(f) && state.CommonDll && !sbornik.CurSbornik.TIP.isEmpty()) {
            const QByteArray kind = state.CommonDll->TIP_fail(CodePage::oemToAnsi(sbornik.CurSbornik.TIP.left(1)));
            m_ports.views.SetViewForSbornik(QString::fromLatin1(kind), true, false);
        }
        KnigaTabSheet1Show();
    }
}

void TForm1KnigaTabs::RefillKnigaID(TForm1& form, TForm1View& view)
{
    // Only a tree that was filled: a cleared one waits for its showing.
    WKnigaID* kniga = ActiveTree(form);
    if (!kniga || kniga->Model()->rowCount() == 0 || !view.isChecked(QStringLiteral("ShowVariantKnigaItem1")))
        return;
    // Clearing also drops the list key, so the next selection refills the list even for a node
    // with the same identifier.
    ClearKnigaID(form);
    kniga->Fill();
}

void TForm1KnigaTabs::NodesColorItem1Click(KnigaDialogPort& dialogs)
{
    EditNodeColors(PartOf<KnigaState>(m_form).KnigaID.get(), dialogs, PartOf<MainWindowState>(m_form).IniFileName);
    m_view.refresh();
}

// ---- going to a position ----

std::array<QString, 4> TForm1KnigaTabs::placeOf(WKnigaID& kniga)
{
    // A norm is kept by its code in slot 0, another node by its identifier in slot 2; slot 1 has
    // the caption for both. Slot 3 is not filled here, and with nothing selected the four stay
    // empty.
    std::array<QString, 4> place;
    const WKnigaID::Node* node = kniga.Selected();
    if (!node)
        return place;
    place[0] = kniga.GetNodeKod(node);
    QString caption = node->Caption;
    // A caption of 100 characters becomes its first 80 and three dots, 83 in all; one of exactly
    // 80 is kept whole.
    if (caption.size() > kPlaceCaptionLength)
        caption = caption.left(kPlaceCaptionLength) + QStringLiteral("...");
    place[1] = caption;
    if (node->Rec.Vid != 'N') {
        place[0].clear();
        place[2] = QString::fromLatin1(kniga.GetNodeID(node));
    }
    return place;
}

void TForm1KnigaTabs::keepSbornikForVariant1()
{
    TForm1& f = m_form;
    SbornikState& sbornik = PartOf<SbornikState>(f);
    // With a collection current nothing is copied, and the place saved on entering the tree page
    // stands. Otherwise the chooser loads its list, and what CurSbornik holds afterwards becomes
    // the saved place.
    if (!sbornik.CurSbornik.TIP.isEmpty())
        return;
    m_ports.chooser.LoadSborniki();
    PartOf<KnigaState>(f).SavedView.Sbornik = sbornik.CurSbornik;
}

void TForm1KnigaTabs::GotoPositionInKnigaID(const QString& typed)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    WKnigaID* kniga = ActiveTree(f);
    if (typed.isEmpty() || !kniga || !state.CommonDll)
        return;
    QString kod = typed;
    // Indexing the first character relies on the empty-text test above.
    kod[0] = kod[0].toUpper();

    ClGetKod::Parts parts;
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(kod.trimmed(), kind, false, parts);

    // The search uses a cursor of its own, so the row, filter and order of O_POZ_Table stay as
    // they are until the selection handler runs.
    WDbfFile::TablePtr positions;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), o))
        return;
    dbf::Table& t = *positions;
    const auto ded = [&t] { return kniga::chopBlanks(t.FieldByName("DED").AsString()); };

    if (t.FindKey({parts.tip, parts.sbor, parts.tabl, parts.poz, state.RowLetterFirst})) {
        if (!parts.tip.isEmpty())
            m_ports.views.SetViewForSbornik(
                QString::fromLatin1(state.CommonDll->TIP_fail(CodePage::oemToAnsi(parts.tip.left(1)))), false, true);
        // Taken before the searches below move the selection. It is used only if both fail, when
        // it becomes the bookmark of the tree page.
        const std::array<QString, 4> place = placeOf(*kniga);
        bool shown = false;
        {
            SearchScope searching(f);
            const QByteArray id = ded();
            // Reaching the contents node already counts as shown; whether the code was then found
            // among its children is not asked. Without a DED, or with one the tree lacks, the
            // second search is tried.
            if (!id.isEmpty() && kniga->GotoNodeID(id)) {
                kniga->SelectChildByKodNoCase(kod);
                shown = true;
            } else if (kniga->SelectLastNodeChildByKod(kod)) {
                shown = true;
            } else {
                kniga->FullCollapse();
                selectFirstNode(*kniga);
            }
        }
        if (shown) {
            KnigaIDTreeView1Change();
            m_view.setFocus(kTree);
            return;
        }
        // Not in the tree: the position in variant 1, the tree's place kept.
        state.ZakladkaID.Text = place;
        keepSbornikForVariant1();
        // The collection must be in SavedView before page 0 is shown, because KnigaTabSheet1Show
        // chooses its branch by the TIP of the current and the saved collection.
        m_view.setActivePage(kPages, 0);
        m_ports.navigator.GotoKodInKniga1(kod);
        return;
    }

    m_ports.views.ClearPositionView();
    // Goes to the row next to where the missing key would stand: with positions 6 and 9 present
    // and 7 typed, that is 9. An empty table has no row to read, hence the RecordCount test before
    // DED.
    t.GotoNearest();
    {
        SearchScope searching(f);
        const QByteArray id = t.RecordCount() > 0 ? ded() : QByteArray();
        if (!id.isEmpty() && kniga->GotoNodeID(id))
            kniga->SelectChildByKodNoCase(kod);
    }
    KnigaIDTreeView1Change();
    m_view.setFocus(kTree);
}

void TForm1KnigaTabs::GotoKnigaVariantItem1Click()
{
    TForm1& f = m_form;
    if (m_view.activePage(kPages) == 0) {
        if (!positionsOpen(f))
            return;
        dbf::Table& t = *PartOf<MainWindowState>(f).O_POZ_Table;
        // The code is built before the page changes, since showing the tree page can move this
        // same cursor to the tree's selected norm.
        const QString kod =
            TForm1KodNormativa(f).MakeKodNormativa({t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                                    t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()});
        m_view.setActivePage(kPages, 1);
        ui::BusyCursor busy;
        GotoPositionInKnigaID(kod);
        return;
    }
    WKnigaID* kniga = ActiveTree(f);
    if (!kniga)
        return;
    PositionKey key;
    QString caption;
    const QString kod = kniga->GetSelected(key, caption);
    keepSbornikForVariant1();
    m_view.setActivePage(kPages, 0);
    m_ports.navigator.GotoKodInKniga1(kod);
}
