/*
 * Drives the main window's control logic against a recording view: each test sets sizes, flags or
 * state, calls SetBaseControls, ArrangePanels or SetStatusText, and reads the outcome from the
 * view's hashes and the saved panel sizes. The fixture lays out four grids with known column
 * widths, some of them hidden, and the expected widths are written as sums so that each term of
 * the rule stays visible. State is reached by reference into the form, so what a test writes there
 * is what the controls work from.
 */
#include "ground/TForm1Controls.h"

#include "ground/MainWindowState.h"
#include "ground/PositionsFixture.h"
#include "ground/RecordingView.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

class ControlsFixture : public ::testing::Test {
protected:
    ControlsFixture()
    {
        const QStringList titles = {
            "№ п/п", "Код норматива", "Наименование норматива", "Ед. изм.", "C1", "C2", "Версия", "Стр.", "Рем.",
            "Монт.", "Сум."};
        // The state and the grid start with the same titles; ResourceTitlesLeaveTheNameInColumnTwo
        // changes the grid's copy alone.
        state.ListColumnTitles = titles;
        // Column 0 (the ordinal number) hidden; the name column is 2.
        view.grids["DBGrid1"] = {800, titles, {-1, 100, 300, 50, 60, 60, 40, 30, 30, 30, 30}, {}, 5};
        // Seven visible columns and six hidden ones. The -1 of a hidden column must not enter the
        // sum of widths.
        view.grids["StringGridResurs1"] = {700, {}, {139, 203, 82, 76, 73, 70, 58, -1, -1, -1, -1, -1, -1}, {}, 5};
        // Its own width stays 0 because the expected width of its name column is worked out from
        // PageControl1.
        view.grids["ProtocolStringGrid1"] = {0, {}, {117, 231, 82, 64}, {}, 5};
        view.grids["BazPopStringGrid1"] = {600, {}, {172, 517}, {}, 5};
        view.size["PageControl1"] = {500, 200};
        view.size["Panel1"] = {1000, 30};
        view.lefts["PanelForName1"] = 700;
    }

    // The order of these members matters: state and controls refer to form and view, which must be
    // built before them and destroyed after them.
    RecordingView view;
    TForm1Ptr form = MakeTForm1("/p/bin");
    MainWindowState& state = PartOf<MainWindowState>(*form);
    TForm1Controls controls{*form, view};
};

TEST_F(ControlsFixture, ClosedBaseSwitchesTheBaseControlsOff)
{
    controls.SetBaseControls(false);
    // The fallback true in value(name, true) fails a control that was left untouched, so each name
    // must have been switched off explicitly.
    for (const char* name :
         {"OpenSbornik1", "SelectRayonItem1", "CheckC1", "CheckNR_SP_Item1", "Edit1", "Find1", "Action1", "VypuskItem1",
          "Check1", "View1", "SpravochnikiItem1", "FindKodComboBox1", "NBViewButton2"})
        EXPECT_FALSE(view.enabled.value(name, true)) << name;
    for (const char* name : {"DBGrid1", "StringGridResurs1", "Memo1", "PageControl1", "Splitter2"})
        EXPECT_FALSE(view.visible.value(name, true)) << name;
    // Both resource grids are cut down to the header and one row.
    EXPECT_EQ(view.grids["StringGridResurs1"].rows, 2);
    EXPECT_EQ(view.grids["ZamenaResursStringGrid1"].rows, 2);

    controls.SetBaseControls(true);
    EXPECT_TRUE(view.enabled.value("CheckC1"));
    EXPECT_TRUE(view.visible.value("DBGrid1"));
}

TEST_F(ControlsFixture, SomeChecksNeedABaseOfTheirKind)
{
    const struct {
        const char* kind;
        bool open;
        bool okp, trud4, zt, sostav;
    } cases[] = {
        {"M", true, true, false, false, true},    {"G", true, false, true, true, true},
        {"4", true, false, false, false, false},  {"1", true, false, false, false, false},
        {"G", false, false, false, false, false}, {"M", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The flags of the case before stay in the view, so each call has to write all four again:
        // the second case expects CheckOKP1 off where the first left it on.
        state.Install.TipNB = QString::fromLatin1(c.kind);
        controls.SetBaseControls(c.open);
        EXPECT_EQ(view.enabled.value("CheckOKP1"), c.okp) << c.kind << c.open;
        EXPECT_EQ(view.enabled.value("CheckAndChangeTrud4ForXItem1"), c.trud4) << c.kind << c.open;
        EXPECT_EQ(view.enabled.value("InputZTForZ1000_0001Item1"), c.zt) << c.kind << c.open;
        EXPECT_EQ(view.enabled.value("CheckSostavRabotItem1"), c.sostav) << c.kind << c.open;
    }
}

TEST_F(ControlsFixture, ResourceCommandsFollowThePriceKindOfTheCollection)
{
    testing_support::TempDir dir;
    testing_support::TestProgramFolder program(dir.file("bin"));
    TCommonDLL::SetProgramDir(program.path);
    state.CommonDll = TCommonDLL::BindMainWindow();
    ASSERT_NE(state.CommonDll, nullptr);
    // An empty table is enough: the cases differ by collection type and base kind, and the last
    // check by the table being closed.
    testing_support::makePositions(dir.file("o_poz.dbf"), {});
    state.O_POZ_Table.Adopt(testing_support::openPositions(dir.file("o_poz.dbf")));
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());

    const struct {
        const char16_t* tip; // the collection's type letter
        const char* kind;    // the base type code
        bool add, fromBook;
    } cases[] = {
        {u"Е", "G", true, true},   {u"Х", "G", true, true},  {u"З", "G", false, false}, {u"С", "G", false, false},
        {u"П", "M", false, false}, {u"Е", "4", true, false}, {u"с", "G", false, false},
    };
    for (const auto& c : cases) {
        // The type is stored as a byte of the OEM code page, hence the conversion. The lower-case
        // letter in the last case must give the same answer as the capital.
        PartOf<SbornikState>(*form).CurSbornik.TIP = CodePage::toOem(QStringView(c.tip));
        state.Install.TipNB = QString::fromLatin1(c.kind);
        // Cleared so that a true left by the case before cannot pass for this one's.
        view.enabled.clear();
        controls.SetBaseControls(true);
        const std::string label = QString::fromUtf16(c.tip).toStdString() + "/" + c.kind;
        EXPECT_TRUE(view.enabled.value("NewResurs1")) << label;
        EXPECT_EQ(view.enabled.value("AddResurs1"), c.add) << label;
        EXPECT_EQ(view.enabled.value("DeleteResurs1"), c.add) << label;
        EXPECT_EQ(view.enabled.value("AddResursFromKniga1"), c.fromBook) << label;
        EXPECT_EQ(view.enabled.value("AddResursFromKniga2"), c.fromBook) << label;
    }

    // Without the positions table the resource commands keep their state.
    state.O_POZ_Table.Close();
    view.enabled.clear();
    controls.SetBaseControls(false);
    // contains shows that no entry was written; value would give false for a skipped command and a
    // disabled one alike.
    EXPECT_FALSE(view.enabled.contains("AddResurs1"));
}

TEST_F(ControlsFixture, NameColumnsTakeWhatTheOtherColumnsLeave)
{
    // At width 800 the other visible columns take 100 + 50 + 60 + 60 + 40 + 4 * 30 = 430 and 35
    // more is held back, which leaves 335. At 460 the sum gives -5, so the floor of 20 applies.
    const struct {
        int gridWidth;
        int nameWidth;
    } cases[] = {
        {800, 800 - (100 + 50 + 60 + 60 + 40 + 4 * 30) - 35},
        {1200, 1200 - 430 - 35},
        {460, 20}, // never below 20
        {0, 20},
    };
    for (const auto& c : cases) {
        view.grids["DBGrid1"].width = c.gridWidth;
        view.size["DBGrid1"] = {c.gridWidth, 100};
        // From the second case on, the name column still holds the width of the case before, which
        // must not count among the other columns.
        controls.ArrangePanels(1);
        EXPECT_EQ(view.columnWidth("DBGrid1", 2), c.nameWidth) << c.gridWidth;
        EXPECT_EQ(view.columnWidth("DBGrid1", 0), -1) << "hidden columns stay hidden";
    }
}

TEST_F(ControlsFixture, ResourceTitlesLeaveTheNameInColumnTwo)
{
    auto& titles = view.grids["DBGrid1"].titles;
    titles[1] = "Код ресурса";
    titles[2] = "Наименование ресурса";
    view.size["DBGrid1"] = {900, 100};
    controls.ArrangePanels(1);
    EXPECT_EQ(view.columnWidth("DBGrid1", 2), 900 - 430 - 35);
}

TEST_F(ControlsFixture, OtherGridsAndTheNamePanel)
{
    view.size["StringGridResurs1"] = {700, 100};
    view.size["BazPopStringGrid1"] = {600, 100};
    controls.ArrangePanels(1);
    // Each grid holds back its own allowance: 700 - 498 - 35 = 167 here, 500 - 263 - 40 = 197 for
    // the protocol and 600 - 172 - 26 = 402 for the last one.
    EXPECT_EQ(view.columnWidth("StringGridResurs1", 1), 700 - (139 + 82 + 76 + 73 + 70 + 58) - 35);
    EXPECT_EQ(view.columnWidth("ProtocolStringGrid1", 1), 500 - (117 + 82 + 64) - 40);
    EXPECT_EQ(view.columnWidth("BazPopStringGrid1", 1), 600 - 172 - 26);
    EXPECT_EQ(view.width("PanelForName1"), 1000 - 700 - 4);

    view.size["StringGridResurs1"] = {300, 100};
    view.size["PageControl1"] = {100, 100};
    controls.ArrangePanels(1);
    // 300 - 498 - 35 is -233, so the floor of 20 applies, while the protocol grid below stores its
    // -203 as it comes.
    EXPECT_EQ(view.columnWidth("StringGridResurs1", 1), 20);
    EXPECT_EQ(view.columnWidth("ProtocolStringGrid1", 1), 100 - 263 - 40) << "no lower bound";
}

TEST_F(ControlsFixture, FirstLayoutSplitsTheBookAndResourcePanels)
{
    // With the button down the panels share the width: 600 + 301 = 901, halved to 450 each with
    // the odd pixel dropped. With it up they share the height: 300 + 101 = 401 gives 200 each.
    const struct {
        bool down;
        QPair<int, int> kniga, resurs; // width, height
        QPair<int, int> expectKniga, expectResurs;
    } cases[] = {
        {true, {600, 400}, {301, 400}, {450, 400}, {450, 400}},
        {false, {900, 300}, {900, 101}, {900, 200}, {900, 200}},
    };
    for (const auto& c : cases) {
        view.down["PanelWindowButton1"] = c.down;
        view.size["KnigaPanel1"] = c.kniga;
        view.size["ResursPanel1"] = c.resurs;
        view.size["Form1"] = {1000, 700};
        view.size["CenaAttrPanel1"] = {1000, 117};
        // -1 marks a size not saved yet. Refilled for each case, so the sizes saved by the one
        // before cannot pass for new ones.
        state.PanelSizes.fill(-1);
        controls.ArrangePanels(0);
        EXPECT_EQ(view.size["KnigaPanel1"], c.expectKniga);
        EXPECT_EQ(view.size["ResursPanel1"], c.expectResurs);
        // Integer division: 700 / 6 is 116, which puts the top at 584.
        EXPECT_EQ(view.tops["CenaAttrPanel1"], 700 - 700 / 6);
        // Sizes are saved height first: slots 0 and 1 for the book panel, 2 and 3 for the price
        // panel.
        EXPECT_EQ(state.PanelSizes[0], c.expectKniga.second);
        EXPECT_EQ(state.PanelSizes[1], c.expectKniga.first);
        EXPECT_EQ(state.PanelSizes[2], 117);
        EXPECT_EQ(state.PanelSizes[3], 1000);
        EXPECT_EQ(state.PanelSizes[4], -1);
    }
}

TEST_F(ControlsFixture, LaterLayoutsKeepThePanels)
{
    view.size["KnigaPanel1"] = {600, 400};
    view.size["ResursPanel1"] = {200, 400};
    controls.ArrangePanels(1);
    EXPECT_EQ(view.size["KnigaPanel1"], qMakePair(600, 400));
    // contains is needed, as value would give 0 for a top that was never set.
    EXPECT_FALSE(view.tops.contains("CenaAttrPanel1"));
    EXPECT_EQ(state.PanelSizes[0], -1);
}

TEST_F(ControlsFixture, StatusTextGoesToPanelZero)
{
    controls.SetStatusText("Режим: Редактирование");
    EXPECT_EQ(view.status.value(0), "Режим: Редактирование");
    // A size of 1 shows that no other panel of the status line was written.
    EXPECT_EQ(view.status.size(), 1);
}

} // namespace
