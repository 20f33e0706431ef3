// The norms grid beside the contents tree over the demo base G, headless:
// the heading rows of runs sharing a common name, the kind columns of the
// first position, the material figures of the card, the determinant
// number, the selection moving card and tree, the column settings kept in
// kalmora.ini, the keys' wrap, and nothing of the base or of the current
// position changed by a fill.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "calculation/TForm1CardPricing.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/PositionEditorServices.h"
#include "navigation/InstallView.h"
#include "navigation/TForm1RaszenkiGrid.h"
#include "openbase/BaseChoosers.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/InstallPosition.h"
#include "positions/TForm1Card.h"
#include "positions/TForm1PriceTexts.h"
#include "regions/TForm1SelectRayon.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

// Fills the norms grid either from a list of plan positions or by selecting a contents node, and
// compares its cells and hidden columns with the plan, the card and the pricing. Each test calls
// open before it uses the plan or the base, and the tree exists only once its page has been shown.
// Grid, card and tree share the form's state, so the tests that check for side effects take the
// current position and the bytes of the base beforehand and compare them afterwards. Row 0 holds
// the column titles, and the filled rows start at 1.
class RaszenkiGrid : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
        // The holder is still empty here and gets its ports at the end of SetUp, since
        // KnigaPortsOf works from the form with the views already installed.
        InstallKniga(*world, knigaPorts);
        InstallPosition(*world);
        // Points into the object InstallView keeps, so the fixture neither owns nor frees it.
        grid = &InstallView(*world, part<PortTable>().Get<SbornikChooser>()).raszenki;
        // The views just installed, as the composition root hands them.
        knigaPorts.Set(KnigaPortsOf(*form));
    }
    void TearDown() override
    {
        // The tree was built over the form and is bound to this fixture's headless view, so it is
        // released before the base class takes its own part down.
        part<KnigaState>().KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(*form, view, *knigaPorts); }
    HandedLater<KnigaPorts> knigaPorts;
    WKnigaID& shownTree()
    {
        // Showing the page comes first: ActiveTree is dereferenced at once and needs a tree to
        // exist.
        tabs().KnigaIDTabSheet1Show();
        return *TForm1KnigaTabs::ActiveTree(*form);
    }
    // Columns are looked up by name, so the tests do not depend on the order of the grid's
    // columns.
    int col(const char16_t* key) const { return grid->GetRaszenkiColumn(key); }
    QString cell(int row, const char16_t* key) const { return grid->Cell(row, col(key)); }

    // Positions of the plan by role and common name.
    std::vector<const basegen::Position*> positions(basegen::Role role, bool withCommon) const
    {
        // The pointers lead into plan.positions and hold as long as the plan is not rebuilt, so
        // callers ask for them after open.
        std::vector<const basegen::Position*> list;
        // A negative common means no common name: with withCommon true, -1 gives false == true and
        // is dropped, while 3 is kept. Positions without a contents node are left out because
        // several tests select that node.
        for (const basegen::Position& p : plan.positions)
            if (p.role == role && (p.common >= 0) == withCommon && p.node >= 0)
                list.push_back(&p);
        return list;
    }
    WKnigaID::stChild child(const basegen::Position& p) const
    {
        WKnigaID::stChild c;
        // Splits the ten characters of the key as 1 + 3 + 3 + 3: "*001002003" gives "*", "001",
        // "002" and "003".
        c.TIP = p.key.left(1);
        c.SBOR = p.key.mid(1, 3);
        c.TABL = p.key.mid(4, 3);
        c.POZ = p.key.mid(7, 3);
        c.Kod = p.code;
        c.Vid = 'N';
        return c;
    }
    // Selects a contents node by the plan's node index (its path opened).
    void selectNode(int node)
    {
        WKnigaID& kniga = shownTree();
        // ASSERT leaves only this helper, so after a failed jump the calling test still runs on;
        // the tests therefore check RowCount before they read rows.
        ASSERT_TRUE(kniga.GotoNodeID(plan.nodes[size_t(node)].id)) << node;
    }
    // Every file of the base folder with its bytes.
    QMap<QString, QByteArray> baseBytes() const
    {
        // Keyed by path, so a file added or removed shows up as well as a changed one. A file that
        // cannot be opened is left out of the map.
        QMap<QString, QByteArray> files;
        QDirIterator it(root + "/NB", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                files.insert(f.fileName(), f.readAll());
        }
        return files;
    }
    // The main row's OPR of a position, written through a handle of the test's own.
    void writeOpr(const basegen::Position& p, const QString& opr)
    {
        MainWindowState& state = part<MainWindowState>();
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        // FindKey below searches by this index, giving the four parts of the key and then the row
        // letter.
        o.index = QStringLiteral("TSTPR_IND");
        ASSERT_TRUE(OpenBase::OpenFile(t, state.Base.File(schema::TableId::OPoz).str(), o));
        ASSERT_TRUE(
            t->FindKey({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3), state.RowLetterFirst}));
        t->Edit();
        // Character fields hold OEM bytes, so the letter is converted before it is stored.
        t->FieldByName("OPR").SetAsString(CodePage::toOem(opr));
        t->Post();
    }

    kniga::HeadlessTreeView tree;
    TForm1RaszenkiGrid* grid = nullptr; // the one the views keep
};

TEST_F(RaszenkiGrid, RunsSharingACommonNameGetAHeadingEachLonePositionsNone)
{
    open('G');
    const auto norms = positions(basegen::Role::Norm, true);
    const auto materials = positions(basegen::Role::Material, false);
    ASSERT_GE(materials.size(), 2u);
    // Five norms of one table (one common name) and two of another.
    std::vector<const basegen::Position*> a, b;
    for (const auto* p : norms) {
        // The first norm fixes the name of group a, which takes up to five. A sixth norm of that
        // name falls through to the second test and is dropped there, because b accepts only
        // another name and just two of its positions.
        if (a.empty() || (p->common == a.front()->common && a.size() < 5))
            a.push_back(p);
        else if (p->common != a.front()->common && (b.empty() || p->common == b.front()->common) && b.size() < 2)
            b.push_back(p);
    }
    // The cases index a up to 4 and b up to 1, so the exact sizes are settled before they are
    // built.
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 2u);
    const QString headA = plan.commonNames[a[0]->common].trimmed();
    const auto* m1 = materials[0];
    const auto* m2 = materials[1];

    struct Case {
        const char* name;
        std::vector<const basegen::Position*> list;
        QString vids;  // row kinds, "1" heading
        QString lines; // section-line flags of the position rows, "-" for a heading
    };
    // A heading is set only where at least two neighbours share a name. In the split case the rows
    // are heading, a0, a1, m1, heading, a2, a3, which gives 1000100; only m1 follows a group
    // without a heading of its own, so only it has the line flag. The lone a4 has a common name
    // but no neighbour sharing it, so it gets neither.
    const Case cases[] = {
        {"three of one name", {a[0], a[1], a[2]}, "1000", "-000"},
        {"the row after the group gets the line", {a[0], a[1], a[2], m1}, "10000", "-0001"},
        {"two runs split by another name", {a[0], a[1], m1, a[2], a[3]}, "1000100", "-001-00"},
        {"two names one after the other", {a[0], a[1], b[0], b[1]}, "100100", "-00-00"},
        {"a lone position", {a[4], m1}, "00", "00"},
        {"no common name", {m1, m2}, "00", "00"},
    };
    for (const Case& c : cases) {
        std::vector<WKnigaID::stChild> list;
        for (const auto* p : c.list)
            list.push_back(child(*p));
        grid->FillFromList(list, QString());
        QString vids, lines;
        for (int r = 1; r < grid->RowCount(); ++r) {
            vids += cell(r, u"eRaszenkiVID");
            // A heading's own flag is not compared; the dash keeps both strings at one character
            // per row, so a mismatch can be read off by position.
            lines += cell(r, u"eRaszenkiVID") == u"1" ? QStringLiteral("-") : cell(r, u"eRaszenkiRazdelLine");
        }
        EXPECT_EQ(vids, c.vids) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }

    // A heading names the common part; its positions their own parts.
    grid->FillFromList({child(*a[0]), child(*a[1]), child(*a[2])}, QString());
    EXPECT_EQ(cell(1, u"eRaszenkiName"), headA);
    EXPECT_TRUE(cell(1, u"eRaszenkiKod").isEmpty());
    for (int r = 2; r <= 4; ++r) {
        // The heading takes row 1, so row r shows a[r - 2].
        EXPECT_EQ(cell(r, u"eRaszenkiKod"), a[size_t(r - 2)]->code);
        EXPECT_FALSE(cell(r, u"eRaszenkiName").startsWith(headA)) << r;
        EXPECT_FALSE(cell(r, u"eRaszenkiName").isEmpty());
        EXPECT_FALSE(cell(r, u"eRaszenkiEdIzm").isEmpty());
    }
    // A lone position keeps its full name.
    grid->FillFromList({child(*a[4])}, QString());
    // Without a heading above it nothing else would show the common part, so the name starts with
    // it.
    EXPECT_TRUE(cell(1, u"eRaszenkiName").startsWith(headA));
}

TEST_F(RaszenkiGrid, TheFirstPositionsKindChoosesTheKindColumns)
{
    open('G');
    const auto* norm = positions(basegen::Role::Norm, true).front();
    const auto* material = positions(basegen::Role::Material, false).front();
    const auto* machine = positions(basegen::Role::Machine, false).front();
    struct Case {
        const basegen::Position* first;
        const char16_t* shown;
        const char16_t* hidden;
    };
    for (const Case& c :
         {Case{norm, u"eRaszenkiEdC1", u"eRaszenkiMatC1"}, Case{material, u"eRaszenkiMatC1", u"eRaszenkiEdC1"},
          Case{machine, u"eRaszenkiMashC1", u"eRaszenkiMatC1"}}) {
        // A norm always stands second, so for the material and the machine the columns would come
        // out wrong if the last row decided instead of the first.
        grid->FillFromList({child(*c.first), child(*norm)}, QString());
        EXPECT_FALSE(grid->Hidden(col(c.shown))) << c.first->code.toStdString();
        EXPECT_TRUE(grid->Hidden(col(c.hidden))) << c.first->code.toStdString();
        for (const char16_t* common : {u"eRaszenkiKod", u"eRaszenkiName", u"eRaszenkiOpred"})
            EXPECT_FALSE(grid->Hidden(col(common)));
    }
    // A unit rate below a material shows no price: the kind columns are hidden.
    grid->FillFromList({child(*material), child(*norm)}, QString());
    // The two positions do not form a run, so there is no heading and row 2 is the norm itself.
    EXPECT_TRUE(cell(2, u"eRaszenkiEdMassa").isEmpty());
    EXPECT_TRUE(cell(2, u"eRaszenkiMatC1").isEmpty());
}

TEST_F(RaszenkiGrid, AMaterialNodeShowsTheCardsFiguresAndSelectingARowMovesCardAndTree)
{
    PositionState& position = part<PositionState>();
    open('G');
    const auto* material = positions(basegen::Role::Material, false).front();
    // Selecting the node is enough: the tree's change fills the grid without a call from the test.
    selectNode(material->node);
    ASSERT_GT(grid->RowCount(), 2);
    EXPECT_FALSE(grid->Hidden(col(u"eRaszenkiMatC1")));
    EXPECT_TRUE(grid->Hidden(col(u"eRaszenkiEdC1")));

    // The second position is used so that the selection has to move off the first row.
    const int row = 2;
    const QString code = cell(row, u"eRaszenkiKod");
    grid->RaszenkiStringGrid1SelectCell(0, row);
    EXPECT_EQ(position.Normativ.Kod, code) << "the card shows the row's position";
    WKnigaID& kniga = *TForm1KnigaTabs::ActiveTree(*form);
    EXPECT_EQ(kniga.GetNodeKod(kniga.Selected()), code) << "the tree selects it";
    // Selecting the row moves the tree from the group down to the position's node. The key still
    // names the group, so the list stays the one the row was picked from.
    EXPECT_EQ(part<KnigaState>().RaszenkiListKey, plan.nodes[size_t(material->node)].id)
        << "no refill for a row of the list";
    // For a resource CurValues[6] is the first price and CurValues[7] the second, both read from
    // the card the selection has just loaded.
    EXPECT_EQ(cell(row, u"eRaszenkiMatC1"), TForm1Texts::FloatToStr2(position.CurValues[6]));
    // A second price of zero leaves the cell empty instead of showing 0.00.
    EXPECT_EQ(cell(row, u"eRaszenkiMatC2"),
              position.CurValues[7] > 0 ? TForm1Texts::FloatToStr2(position.CurValues[7]) : QString());
    EXPECT_EQ(cell(row, u"eRaszenkiMatMasBrutto"), position.MassBrutto.trimmed());
    EXPECT_EQ(cell(row, u"eRaszenkiMatClassGruza"), position.Normativ.Material.CLASS);

    // A position node lists its parent's positions with its own row current.
    kniga.Select(kniga.Selected());
    grid->FillRaszenkiStringGrid();
    EXPECT_EQ(cell(grid->CurrentRow(), u"eRaszenkiKod"), code);
}

// The list keeps the prices of the region it was filled in: once another
// region is chosen, the next selection in the contents fills it again.
TEST_F(RaszenkiGrid, AfterARegionSwitchTheListShowsTheNewRegionsPrices)
{
    open('G');
    const auto* material = positions(basegen::Role::Material, false).front();
    selectNode(material->node);
    const int row = 2;
    ASSERT_GT(grid->RowCount(), row);
    // The code is kept with the price, so that after the refill the row can be checked to hold the
    // same position before the prices are compared.
    const QString code = cell(row, u"eRaszenkiKod");
    const QString before = cell(row, u"eRaszenkiMatC1");
    const basegen::Position* p = nullptr;
    for (const basegen::Position& q : plan.positions)
        if (q.code == code)
            p = &q;
    ASSERT_NE(p, nullptr) << code.toStdString();

    chooseRayon(1);
    TForm1SelectRayon(*form, view, *knigaPorts).SelectRayonItem1Click(dialogs);
    ASSERT_EQ(part<RegionState>().CurRayon.Row, 1);
    // Raises the tree's change with the same node still selected, so the list has to be filled
    // again although its node has not changed.
    tabs().KnigaIDTreeView1Change();
    PositionRecords::stNormativRead read;
    long double value = 0;
    // Read after the switch, so it is the price of the region now current; value and read are
    // outputs that this test does not use further.
    const QString expected = TForm1PriceTexts(*form).GetC1Text(
        {p->key.left(1), p->key.mid(1, 3), p->key.mid(4, 3), p->key.mid(7, 3)}, value, read);
    // If both regions gave the same price, a list that was never refilled would pass too.
    ASSERT_NE(expected, before) << "the two regions price the material differently";
    ASSERT_EQ(cell(row, u"eRaszenkiKod"), code);
    EXPECT_EQ(cell(row, u"eRaszenkiMatC1"), expected);
}

TEST_F(RaszenkiGrid, TheDeterminantShowsItsNumberAndFillingChangesNeitherBaseNorCurrentPosition)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    open('G');
    const auto norms = positions(basegen::Role::Norm, true);
    writeOpr(*norms[0], QStringLiteral("Н"));
    // Cleared explicitly, so that the empty cell expected below does not depend on what the demo
    // base holds.
    writeOpr(*norms[1], QString());
    writeOpr(*norms[2], QStringLiteral("К"));
    const QString code = position.Normativ.Kod;
    const auto values = position.CurValues;
    // Taken after the three writes above, which are the test's own changes; from here on the files
    // must stay as they are.
    const auto bytes = baseBytes();
    grid->FillFromList({child(*norms[0]), child(*norms[1]), child(*norms[2])}, QString());
    // Row 1 is the heading of the three norms, so they stand in rows 2 to 4: the letter Н shows as
    // 12, the empty field as an empty cell and К as 9.
    EXPECT_EQ(cell(2, u"eRaszenkiOpred"), "12");
    EXPECT_EQ(cell(3, u"eRaszenkiOpred"), "");
    EXPECT_EQ(cell(4, u"eRaszenkiOpred"), "9");
    // A hidden determinant column is not filled.
    grid->ApplyRaszenkiColumns({{false, QString(), 43, col(u"eRaszenkiOpred")}});
    grid->FillFromList({child(*norms[0])}, QString());
    EXPECT_TRUE(cell(1, u"eRaszenkiOpred").isEmpty());

    const auto* material = positions(basegen::Role::Material, false).front();
    const auto* machine = positions(basegen::Role::Machine, false).front();
    grid->FillFromList({child(*material), child(*machine)}, QString());
    // Shows that a price really was read for this fill; otherwise the checks that the current
    // position is unchanged would prove nothing.
    EXPECT_FALSE(cell(1, u"eRaszenkiMatC1").isEmpty());
    EXPECT_EQ(position.Normativ.Kod, code);
    EXPECT_EQ(position.CurValues, values) << "reads go to a scratch record";
    // The tables are closed before the compare, so anything they would still write on closing is
    // caught as well.
    state.O_POZ_Table.Close();
    state.O_POZ_Table2.Close();
    EXPECT_EQ(baseBytes(), bytes);
}

TEST_F(RaszenkiGrid, AUnitRateShowsTheCardsCalculatedNumbersAndTheCurrentPositionStays)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    PortTable& ports = part<PortTable>();
    open('G');
    TForm1CardPricing pricing(*form);
    // The port table is given a local object, so the test has to withdraw it before it returns;
    // otherwise the table would go on referring to a destroyed one.
    ports.Provide<PositionPricing>(pricing);
    const auto norms = positions(basegen::Role::Norm, true);
    const auto bytes = baseBytes();
    for (const int kind : {0, 1, 2}) {
        view.items[QStringLiteral("Cena_ComboBox1")] = kind;
        // Taken anew for each kind, so a change names the kind whose fill caused it.
        const QString code = position.Normativ.Kod;
        const auto values = position.CurValues;
        grid->FillFromList({child(*norms[0]), child(*norms[1])}, QString());
        EXPECT_EQ(position.Normativ.Kod, code);
        EXPECT_EQ(position.CurValues, values) << "the pricing reads into scratch";
        // Row 1 is the heading of the run.
        for (int r = 2; r <= 3; ++r) {
            const basegen::Position& p = *norms[size_t(r - 2)];
            PositionPricing::Row card;
            // The expected row comes straight from the pricing object for the same key and kind,
            // so the test compares the two paths and needs no fixed figures.
            ASSERT_TRUE(pricing.CalcCardRow({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, p.code,
                                            kind, card));
            const char16_t* const columns[] = {u"eRaszenkiEdC1", u"eRaszenkiEdC2", u"eRaszenkiEdC3", u"eRaszenkiEdC4",
                                               u"eRaszenkiEdC5"};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(cell(r, columns[i]), card[size_t(i)]) << "kind " << kind << ", row " << r << ", C" << i + 1;
            // Kind 1 may leave the first price empty. For the other two a blank would mean that
            // the compare above had only matched blanks.
            if (kind != 1) {
                EXPECT_FALSE(cell(r, u"eRaszenkiEdC1").isEmpty()) << "kind " << kind;
            }
        }
    }
    ports.Withdraw<PositionPricing>(pricing);
    state.O_POZ_Table.Close();
    state.O_POZ_Table2.Close();
    EXPECT_EQ(baseBytes(), bytes);
}

TEST_F(RaszenkiGrid, OnTheDemoBaseMANormTableHasItsHeadingAndAMaterialGroupItsPrices)
{
    open('M');
    const auto norms = positions(basegen::Role::Norm, true);
    ASSERT_FALSE(norms.empty());
    selectNode(norms.front()->node);
    // Title row, heading and at least one position make three rows.
    ASSERT_GT(grid->RowCount(), 2);
    EXPECT_EQ(cell(1, u"eRaszenkiVID"), "1") << "the table's positions share a common name";
    EXPECT_EQ(cell(2, u"eRaszenkiKod"), norms.front()->code);

    const auto* material = positions(basegen::Role::Material, false).front();
    selectNode(material->node);
    ASSERT_GT(grid->RowCount(), 1);
    // This group has no common name, so its first row is already a position, with its price in the
    // same row.
    EXPECT_EQ(cell(1, u"eRaszenkiVID"), "0");
    EXPECT_FALSE(cell(1, u"eRaszenkiMatC1").isEmpty());
    EXPECT_FALSE(grid->Hidden(col(u"eRaszenkiMatC1")));
}

TEST_F(RaszenkiGrid, HidingAndShowingAColumnIsKeptInTheSettingsAndReadAtTheNextStart)
{
    MainWindowState& state = part<MainWindowState>();
    open('G');
    const int name = col(u"eRaszenkiName");
    auto untick = [name](bool show) {
        return [name, show](int page, TForm1RaszenkiGrid::Columns& columns) {
            EXPECT_EQ(page, 0);
            for (auto& c : columns[0])
                if (c.Number == name)
                    c.Show = show;
            return true;
        };
    };
    // Reads the file anew at each call, so it sees what was written and not what the grid holds in
    // memory. An absent key leaves the result empty.
    auto ini = [this](const QString& key) {
        QString value;
        WIniFile().ReadString(part<MainWindowState>().IniFileName, QStringLiteral("RaszenkiSettings"), key, value);
        return value;
    };
    grid->RaszenkiSettingsItem1Click(untick(false));
    // One key holds both facts: -1 for a hidden column, otherwise its width. Ticking the column
    // again brings back 64, so hiding it does not lose the width.
    EXPECT_EQ(ini(QStringLiteral("CommonColumn_Enabled_eRaszenkiName")), "-1");
    EXPECT_TRUE(grid->Hidden(name));
    grid->RaszenkiSettingsItem1Click(untick(true));
    EXPECT_EQ(ini(QStringLiteral("CommonColumn_Enabled_eRaszenkiName")), "64");
    EXPECT_EQ(grid->Width(name), 64);
    EXPECT_TRUE(ini(QStringLiteral("CommonColumn_Enabled_eRaszenkiVID")).isEmpty()) << "service columns are not saved";

    // Cancel changes and writes nothing.
    QFile::remove(state.IniFileName);
    grid->RaszenkiSettingsItem1Click([](int, TForm1RaszenkiGrid::Columns&) { return false; });
    EXPECT_FALSE(QFile::exists(state.IniFileName));

    // A resized column and the grid's width are read at the next start.
    grid->ColumnResized(col(u"eRaszenkiEdIzm"), 77, 2000);
    // A second form with nothing but the settings path in common, so the widths below can only
    // come from the file or from the defaults.
    TForm1Ptr fresh = MakeTForm1(root + "/bin");
    PartOf<MainWindowState>(*fresh).IniFileName = state.IniFileName;
    TForm1RaszenkiGrid next(*fresh, view, *knigaPorts);
    // The stored grid width of 2000 exceeds the page's 1000, so 0 comes back in its place; the
    // column width of 77 is still applied.
    EXPECT_EQ(next.ReadRaszenkiSettings(1000), 0) << "a grid wider than the page is not applied";
    EXPECT_EQ(next.Width(col(u"eRaszenkiEdIzm")), 77);
    EXPECT_EQ(next.Width(name), 64);
    // This grid has never been filled, so the columns for unit rates are the ones shown before any
    // list arrives.
    EXPECT_FALSE(next.Hidden(col(u"eRaszenkiEdC1"))) << "the kind rule for unit rates";
    EXPECT_TRUE(next.Hidden(col(u"eRaszenkiMatC1")));
}

TEST_F(RaszenkiGrid, LeftAndRightWrapAndSkipHiddenColumns)
{
    open('G');
    // A norm in the first row puts the unit-rate columns on show, on which the last visible column
    // depends.
    grid->FillFromList({child(*positions(basegen::Role::Norm, true).front())}, QString());
    const int last = col(u"eRaszenkiEdMassa"); // the last visible column for unit rates
    struct Case {
        int from;
        int key;
        int to;
    };
    // The column the grid moved to, then the key's release.
    for (const Case& c : {Case{last + 1, Qt::Key_Right, 0}, Case{col(u"eRaszenkiVID"), Qt::Key_Right, 0},
                          Case{col(u"eRaszenkiUkrupC1"), Qt::Key_Right, 0}, Case{0, Qt::Key_Left, last},
                          Case{col(u"eRaszenkiUkrupC1"), Qt::Key_Left, last}, Case{3, Qt::Key_Left, 3}}) {
        // Stands for the move the grid has made by itself when the key is released; the handler
        // then corrects it. Moving right onto last + 1 or another unshown column wraps to 0,
        // moving left onto 0 or an unshown column wraps to last, and column 3 is an ordinary stop
        // and stays.
        grid->SetCurrentCell(1, c.from);
        grid->RaszenkiStringGrid1KeyUp(c.key);
        EXPECT_EQ(grid->CurrentColumn(), c.to) << c.from << " " << c.key;
    }
}

TEST_F(RaszenkiGrid, PriceTextsOfResourcesAndNoneForUnitRates)
{
    PositionState& position = part<PositionState>();
    open('G');
    const auto* norm = positions(basegen::Role::Norm, true).front();
    const auto* machine = positions(basegen::Role::Machine, false).front();
    TForm1PriceTexts texts(*form);
    PositionRecords::stNormativRead read;
    // A marker: for a unit rate the record must come back as it was given.
    read.Normativ.Kod = QStringLiteral("untouched");
    // Starts at 1, so the 0 expected afterwards must have been written by the call.
    long double value = 1;
    EXPECT_EQ(texts.GetC1Text({norm->key.left(1), norm->key.mid(1, 3), norm->key.mid(4, 3), norm->key.mid(7, 3)}, value,
                              read),
              "");
    EXPECT_EQ(value, 0);
    EXPECT_EQ(read.Normativ.Kod, "untouched");
    const QString c1 = texts.GetC1Text(
        {machine->key.left(1), machine->key.mid(1, 3), machine->key.mid(4, 3), machine->key.mid(7, 3)}, value, read);
    EXPECT_EQ(c1, TForm1Texts::FloatToStr2(value));
    // As the card reads it for the current region.
    ASSERT_EQ(TForm1Normativ(*form).ReadNormativ(
                  {machine->key.left(1), machine->key.mid(1, 3), machine->key.mid(4, 3), machine->key.mid(7, 3)}, true),
              1);
    // Compared only after ReadNormativ has made the machine the current position, since CurValues
    // belongs to whichever position was read last.
    EXPECT_EQ(value, position.CurValues[6]);
    // Checked before the next call, which puts the second price into the same variable.
    EXPECT_GT(value, 0);
    const QString c2 = texts.GetC2Text(
        {machine->key.left(1), machine->key.mid(1, 3), machine->key.mid(4, 3), machine->key.mid(7, 3)}, value, read);
    EXPECT_EQ(value, position.CurValues[7]);
    EXPECT_EQ(c2, TForm1Texts::FloatToStr2(value));
    for (const auto& [v, text] :
         {std::pair{0.0000002L, "0.00"}, std::pair{-5.0L, "-5.00"}, std::pair{1234.5L, "1234.50"}})
        EXPECT_EQ(TForm1Texts::FloatToStr2(v), text);
}

} // namespace

TEST_F(RaszenkiGrid, ADoubleClickOpensWhatItsColumnNames)
{
    open('G');
    const auto* material = positions(basegen::Role::Material, false).front();
    selectNode(material->node);
    ASSERT_GT(grid->RowCount(), 2);
    // The editor's windows and the where-used window the columns open.
    struct Windows final : PositionEditorServices, ResursStatistic {
        // Calls are noted in order and the list is emptied before each case, so a second noted
        // call from the same click would fail the compare.
        QStringList ran;
        bool EditResursDialog(EditResursValues&) override { return false; }
        void EditOrGotoSelected(bool ctrl, bool shift) override
        {
            // The two digits are Ctrl and then Shift, so "editor 10" is Ctrl alone and "editor 01"
            // Shift alone.
            ran << QStringLiteral("editor %1%2").arg(int(ctrl)).arg(int(shift));
        }
        void EditRedaktInfo() override { ran << QStringLiteral("edition"); }
        // The kind is the only thing that tells the four usage columns apart: 0 to 3 in the order
        // of the cases below.
        void OpenResursStatistic(int kind, const PositionKey&) override { ran << QStringLiteral("usage %1").arg(kind); }
    } windows;
    // The editor is handed to the double click; the where-used window is looked up.
    world->provide<ResursStatistic>(windows);
    QStringList& ran = windows.ran;
    const struct {
        const char16_t* column;
        bool ctrl, shift;
        const char* expected;
    } cases[] = {
        {u"eRaszenkiVersion", false, false, "edition"},      {u"eRaszenkiMatStroitelJob", false, false, "usage 0"},
        {u"eRaszenkiMatRemontJob", false, false, "usage 1"}, {u"eRaszenkiMatMontagJob", false, false, "usage 2"},
        {u"eRaszenkiMatTotal", false, false, "usage 3"},     {u"eRaszenkiKod", true, false, "editor 10"},
        {u"eRaszenkiMatC1", false, true, "editor 01"},
    };
    for (const auto& c : cases) {
        ran.clear();
        // The double click is given the row but not the column, so the current cell has to be set
        // first to choose what opens.
        grid->SetCurrentCell(2, col(c.column));
        grid->RaszenkiStringGrid1DblClick(2, {}, windows, c.ctrl, c.shift);
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(c.expected)}) << QString::fromUtf16(c.column).toStdString();
    }
}
