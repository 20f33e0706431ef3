/*
 * Ties the positions grid, the card, the norms grid and the contents tree to the open base.
 * InstallView makes one PositionsGrid and one Views object, leaves both with the Installation and
 * provides Views under three interfaces, so that users of these interfaces work on the same state.
 * A commit notice ends in Views::Changed, which runs the card, the grid, the caption of the
 * selected tree node and the norms grid in that order. The code lookups on the way move
 * O_POZ_Table2, and KeepPlace puts it back. Opening and closing the base go through the
 * subscriptions made in InstallView.
 */
#include "navigation/InstallView.h"

#include "basefiles/TForm1Lookups.h"
#include "contents/BookViews.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TableHolders.h"
#include "contents/WKnigaID.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/Installation.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Hooks.h"
#include "ground/TForm1View.h"
#include "navigation/TForm1FindKod.h"
#include "navigation/TForm1Navigation.h"
#include "navigation/TForm1RaszenkiGrid.h"
#include "openbase/Navigator.h"
#include "platform/dbf/Table.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1Card.h"
#include "positions/TForm1Panels.h"
#include "positions/TForm1PositionsView.h"
#include "positions/TForm1ViewCommands.h"
#include "positions/TNormRes.h"

#include <utility>

namespace {

using schema::TableId;

const QString kPages = QStringLiteral("KnigaPageControl1");

// The second positions table is where commands walk the positions; what the
// views read through it after a commit leaves its tag and record as they were.
class KeepPlace {
public:
    // A table that is missing, closed or in the middle of an edit is held as null, and the
    // destructor then leaves it alone, since moving the record under an edit would disturb that
    // edit.
    explicit KeepPlace(dbf::Table* table)
        : m_table(table && table->Active() && table->State() == dbf::DataSetState::Browse ? table : nullptr)
    {
        if (m_table) {
            m_tag = m_table->IndexName();
            m_place = m_table->GetBookmark();
            // The two flags are kept beside the bookmark because a bookmark names a record and
            // cannot tell standing on the last record from having run past it.
            m_eof = m_table->Eof();
            m_bof = m_table->Bof();
        }
    }
    ~KeepPlace()
    {
        if (!m_table || !m_table->Active())
            return;
        // An exception must not leave a destructor, so a table error here ends the attempt and the
        // table stays where it got to.
        try {
            // The tag goes back first, because First, Last, Next and Prior below follow the order
            // of the tag that is set.
            if (m_table->IndexName() != m_tag)
                m_table->SetIndexName(m_tag);
            const bool moved =
                m_table->GetBookmark().recNo != m_place.recNo || m_table->Eof() != m_eof || m_table->Bof() != m_bof;
            if (!moved || m_place.isNull())
                return;
            m_table->GotoBookmark(m_place);
            // Going to a record does not bring the end flag back, so the table is driven over the
            // last record again. A loop that had reached Eof would otherwise see it false and go
            // on. When both flags were set, the end wins.
            if (m_eof) {
                m_table->Last();
                m_table->Next();
            } else if (m_bof) {
                m_table->First();
                m_table->Prior();
            }
        } catch (const dbf::DbfError&) {
        }
    }
    KeepPlace(const KeepPlace&) = delete;
    KeepPlace& operator=(const KeepPlace&) = delete;

private:
    dbf::Table* m_table;
    QString m_tag;
    dbf::Bookmark m_place;
    bool m_eof = false;
    bool m_bof = false;
};

// Holds references to the form, view, controls and grid and must not outlive them. The helper
// objects are made for a single call and dropped after it; what lasts between calls is the ports,
// the norms grid and m_gridHeld.
class Views final : public Navigator, public BookViews, public TableHolders {
public:
    // The book tabs' ports are the views themselves with the chooser; the
    // norms grid beside the tree, which the views fill, is handed them.
    Views(Installation& in, PositionsGrid& grid, SbornikChooser& chooser)
        : m_form(in.form()), m_view(in.view()), m_controls(in.controls()), m_grid(grid), m_kniga{*this, *this, chooser},
          m_raszenki(m_form, m_view, m_kniga)
    {
    }

    const KnigaPorts& Kniga() const { return m_kniga; }
    TForm1RaszenkiGrid& Raszenki() { return m_raszenki; }

    // Navigator
    int ShowSbornikPositions(const QString& kod) override { return positionsView().ShowSbornikPositions(kod); }
    void GotoKod(const QString& kod, int report) override { navigation().GotoKod(kod, report); }
    void GotoKodInKniga(const QString& kod) override { positionsView().GotoKodInKniga(kod, m_kniga); }
    void GotoKodInKniga1(const QString& kod) override
    {
        // The first page is brought up before the position is shown on it; when it is already up,
        // no page change is triggered.
        if (m_view.activePage(kPages) != 0)
            m_view.setActivePage(kPages, 0);
        positionsView().GotoKodInKniga1(kod);
    }
    void MakeBookmark() override { navigation().MakeBookmarkItem1Click(); }

    // BookViews
    void SetViewForSbornik(const QString& kind, bool retitle, bool variant2) override
    {
        TForm1Panels(m_form, m_view, m_controls).SetViewForSbornik(kind, retitle, variant2);
    }
    void EnableSbornikCommands(bool on) override { TForm1ViewCommands(m_form, m_view).EnableSbornikCommands(on); }
    void ClearResursGrids() override { TForm1Panels(m_form, m_view, m_controls).SetResursPartEnabled(1); }
    void ClearPositionView() override { TForm1ViewCommands(m_form, m_view).ClearPositionView(); }
    void RefillRaszenkiGrid() override { m_raszenki.FillRaszenkiStringGrid(); }

    // TableHolders: the grid's own handle on the positions file.
    void LetGo() override
    {
        // The flag is added to, not overwritten: a second LetGo finds the grid closed already, and
        // true || false still remembers that it was open before the first one.
        m_gridHeld = m_gridHeld || m_grid.Model().IsOpen();
        m_grid.Close();
    }
    void TakeBack() override
    {
        // Reading and clearing the flag in one step lets a TakeBack without a LetGo before it, or
        // a second one in a row, do nothing.
        if (!std::exchange(m_gridHeld, false))
            return;
        // The grid comes back through the collection filter and not by a bare reopening. If the
        // positions table has been closed meanwhile, the flag is spent and the grid stays closed.
        if (dbf::Table* positions = PartOf<MainWindowState>(m_form).O_POZ_Table.get(); positions && positions->Active())
            positionsView().FilterSbornikPositions();
    }

    // A commit that changed the base.
    void Changed(const BaseNotice& n)
    {
        if (!n.TouchesBase())
            return;
        TForm1& f = m_form;
        MainWindowState& state = PartOf<MainWindowState>(f);
        KnigaState& kniga = PartOf<KnigaState>(f);
        dbf::Table* positions = state.O_POZ_Table.get();
        if (!positions || !positions->Active())
            return;
        // Lives to the end of this method, so the second table is put back after the caption and
        // the norms grid have been dealt with.
        const KeepPlace keep(state.O_POZ_Table2.get());
        // The card once; with the table's controls disabled, when they are enabled.
        positions->RunAfterScroll();
        if (n.Touches(TableId::OPoz)) {
            if (m_grid.Model().IsOpen())
                m_grid.Model().Invalidate();
            // Find may be dereferenced here because Touches has just answered yes for the same
            // table.
            captionOfSelectedNode(*n.Find(TableId::OPoz));
        }
        // The norms grid while it is shown; hidden, it is filled when the tree shows it.
        kniga.PositionsChanged = true;
        // The flag was raised above and is lowered only when the grid is refilled right here: its
        // page is shown, a tree is active and the grid was filled before. In the other cases it
        // stays raised.
        if (m_view.activePage(kPages) == 1 && TForm1KnigaTabs::ActiveTree(f) && m_raszenki.Filled()) {
            kniga.PositionsChanged = false;
            m_raszenki.FillRaszenkiStringGrid();
        }
    }

private:
    TForm1PositionsView positionsView() { return TForm1PositionsView(m_form, m_view, m_controls, m_grid); }
    TForm1Navigation navigation() { return TForm1Navigation(m_form, m_view, m_controls, m_kniga); }

    // The selected position of the tree named again when one of its rows changed.
    void captionOfSelectedNode(const BaseNotice::Table& positions)
    {
        TForm1& f = m_form;
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
        dbf::Table* rows = PartOf<MainWindowState>(f).O_POZ_Table2.get();
        // A selected section or an empty tree has no position caption to renew.
        if (!kniga || !kniga->IsSelectedNorma() || !rows || !rows->Active())
            return;
        PositionKey selected;
        QString caption;
        kniga->GetSelected(selected, caption);
        // Past a few records the caption is made again without looking at them.
        constexpr quint64 kLooked = 256;
        const dbf::RecordSet* sets[] = {&positions.change.changed, &positions.change.appended};
        quint64 records = 0;
        // The ranges include both ends, hence the + 1: ranges 5 to 5 and 10 to 12 give 1 + 3 = 4
        // records.
        for (const dbf::RecordSet* set : sets)
            for (const auto& [first, last] : set->ranges())
                records += quint64(last - first) + 1;
        // Starting as true means renew without reading rows. With 300 changed records the limit of
        // 256 is passed, and the loops below do not visit a single one.
        bool touched = positions.change.changed.many() || positions.change.appended.many() ||
                       positions.change.replaced || records > kLooked;
        // Both sides of the comparison go through the same KeyBytes and KeyPart3 calls, so the
        // tree's parts and the table's fields meet in one form.
        const QList<QByteArray> key = {KeyBytes(selected.tip, 0, 1), KeyPart3(selected.sbor), KeyPart3(selected.tabl),
                                       KeyPart3(selected.poz)};
        // Walks the second table by record number until one row carries the selected key. A record
        // that cannot be reached is passed over.
        for (const dbf::RecordSet* set : sets)
            for (const auto& [first, last] : set->ranges())
                for (quint32 r = first; r <= last && !touched; ++r)
                    if (rows->GotoBookmark(dbf::Bookmark{r}))
                        touched = QList<QByteArray>{KeyBytes(rows->FieldByName("TIP").AsString(), 0, 1),
                                                    KeyPart3(rows->FieldByName("SBOR").AsString()),
                                                    KeyPart3(rows->FieldByName("TABL").AsString()),
                                                    KeyPart3(rows->FieldByName("POZ").AsString())} == key;
        if (!touched)
            return;
        QByteArray kei;
        bool found = false;
        const QString name = TForm1Lookups(f).GetPositionNaim(selected, kei, found);
        // A position that is no longer found keeps its old caption, rather than getting a code
        // with an empty name.
        if (found)
            kniga->SetSelectedText(TForm1KodNormativa(f).MakeKodNormativa(selected) + QStringLiteral(": ") + name);
    }

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    PositionsGrid& m_grid;
    // Must stay declared before m_raszenki: members are initialised in the order of declaration,
    // and the norms grid is constructed from these ports.
    const KnigaPorts m_kniga;
    TForm1RaszenkiGrid m_raszenki;
    bool m_gridHeld = false;
};

} // namespace

// The grid is made before the views, which take a reference to it. The returned parts are
// references into objects the Installation keeps, so they are good for as long as it keeps them.
ViewParts InstallView(Installation& in, SbornikChooser& chooser)
{
    TForm1& form = in.form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    TForm1View& view = in.view();
    auto& grid = in.keep(std::make_unique<PositionsGrid>());
    auto& views = in.keep(std::make_unique<Views>(in, grid, chooser));
    in.provide<Navigator>(views);
    in.provide<BookViews>(views);
    in.provide<TableHolders>(views);

    // The card of the row the positions table stands on.
    state.Base.SetScrollHandler({TableId::OPoz},
                                [&form, &view](dbf::Table& t) { TForm1Card(form, view).O_POZ_TableAfterScroll(t); });

    // Makes a fresh code box object for each use; it needs no lasting state, since the text and
    // the list live in the view.
    const auto codeBox = [&in, &grid, &views] {
        return TForm1FindKod(in.form(), in.view(), in.controls(), grid, views.Kniga());
    };
    // The history is read at the first activation and again whenever a base opens, because its
    // section depends on the type of the open base.
    PartOf<TForm1Hooks>(form).FirstActivation.push_back([codeBox] { codeBox().LoadHistory(); });
    // The where-used index before the lists of the base show.
    in.keep(state.Base.Subscribe(
        [&form, &view](const BaseNotice& n) {
            // The menu item's check is read at the moment of opening, not when the handler is
            // installed.
            if (n.kind == BaseNotice::Kind::Opened)
                RebuildNormRes(form, view.isChecked(QStringLiteral("ShowInfoResursForEdNormaItem1")));
        },
        OpenBase::Place::First));
    in.keep(state.Base.Subscribe([&form, &grid, &views, codeBox](const BaseNotice& n) {
        switch (n.kind) {
        case BaseNotice::Kind::Changed:
            views.Changed(n);
            break;
        case BaseNotice::Kind::Opened:
            codeBox().LoadHistory();
            break;
        case BaseNotice::Kind::Closing:
            // Beside the grid's hold on the file, the selected record numbers and the index go
            // too: both describe the base being closed and would point to wrong rows in the next
            // one.
            grid.Close();
            PartOf<MainWindowState>(form).SelectedRecNos.clear();
            PartOf<PositionState>(form).NormRes.reset();
            break;
        case BaseNotice::Kind::SbornikSwitched:
            break;
        }
    }));
    return {grid, views.Raszenki(), views, views, views.Kniga()};
}
