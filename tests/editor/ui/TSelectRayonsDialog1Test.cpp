// The region chooser over small rayon.dbf tables: what is listed and how, the
// region ticked beforehand and its lock, the one-region and current-price
// cases, the menu, the blank key and the close check.

#include "editor/ui/TSelectRayonsDialog1.h"

#include "regions/RegionFixture.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace region_fixture;
using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;
using testing_support::u8;

namespace {

// Three regions, a current-price one, a continuation row and a row without
// a print code.
QList<RayonRow> threeRegions()
{
    // The sixth column is RAYON_BASE: "01" in the last row is what ties region 51 to region 01 as
    // its current-price counterpart. Five rows make three list entries, because the continuation
    // row has no codes of its own and " область" is not joined to the name before it, and region
    // 03 has an empty print code.
    return {
        {"01", "01", "01", "Москва", "77", "", "", ""},
        {"02", "02", "02", "Московская", "50", "", "", ""},
        {"", "", "", " область", "", "", "", ""},
        {"03", "03", "03", "Без кода", "", "", "", ""},
        {"51", "51", "51", "Москва (текущие)", "01-Т", "01", "", ""},
    };
}

// Members are built in the order declared and destroyed in reverse, so the dialog goes before the
// scripted widgets and the directory holding its table.
class RayonsChooser : public ::testing::Test {
protected:
    // SetParams takes the folder with a closing slash, while writeRayon takes it without one.
    QString base() const { return dir.file("base") + u'/'; }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            out << d.CheckListBox1->item(i)->text();
        return out;
    }
    QList<bool> ticks() const
    {
        QList<bool> out;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            out << d.Checked(i);
        return out;
    }
    // The text must match in full, ampersand included. The result is nullptr when no action has
    // it, so the literals in the tests have to change together with the menu.
    QAction* menuItem(const char* text) const
    {
        for (QAction* a : d.PopupMenu1->actions())
            if (a->text() == u8(text))
                return a;
        return nullptr;
    }

    TempDir dir;
    ScopedScriptedWidgets ui;
    TSelectRayonsDialog1 d;
};

TEST_F(RayonsChooser, ListsPrintCodeAndNameOfEachRegionWithACode)
{
    writeRayon(dir.file("base"), threeRegions());
    d.SetParams(base(), false, QString(), true);
    EXPECT_EQ(items(), (QStringList{u8("77: Москва"), u8("50: Московская"), u8("01-Т: Москва (текущие)")}));
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false}));
    // The first row is made current although nothing is ticked, so the current row says nothing
    // about the choice.
    EXPECT_EQ(d.CheckListBox1->currentRow(), 0);
    EXPECT_EQ(d.windowTitle(), u8("Выбор районов"));
    EXPECT_GE(d.minimumWidth(), 300);
    EXPECT_GE(d.minimumHeight(), 200);
    // Listed() runs parallel to the rows of the list box: entry 2 is the fifth row of the table,
    // since the two skipped rows take up no index.
    ASSERT_EQ(d.Listed().size(), 3u);
    EXPECT_EQ(d.Listed()[2].RAYON, u8("51"));
    EXPECT_EQ(d.Listed()[2].RAYON_BASE, u8("01"));
}

TEST_F(RayonsChooser, NamesComeFromNaimWWhenTheTableHasIt)
{
    // The fixture writes NAIM_W (1251) and NAIM (866) alike; NAIM_W alone is
    // given a different text to tell them apart.
    writeRayon(dir.file("base"), threeRegions(), {.naimW = true});
    {
        dbf::Table t;
        t.SetTableName(testing_support::baseTable(dir.file("base"), schema::TableId::Rayon));
        t.Open();
        t.First();
        t.Edit();
        t.FieldByName("NAIM_W").SetAsText(u8("Москва (Windows)"), dbf::TextCodec::Ansi);
        t.Post();
        // The table is closed before SetParams reads it. One record was changed, so the first item
        // alone shows which column the name came from.
        t.Close();
    }
    d.SetParams(base(), false, QString(), true);
    // front() must not be called on an empty list, hence the fatal check before it.
    ASSERT_FALSE(items().isEmpty());
    EXPECT_EQ(items().front(), u8("77: Москва (Windows)"));
}

TEST_F(RayonsChooser, TheLockedRegionIsAlwaysChosen)
{
    writeRayon(dir.file("base"), threeRegions());
    // The code is matched in spite of the blanks around it: " 02 " ticks row 1 and makes it
    // current. With false as the last argument the item is also disabled.
    d.SetParams(base(), false, u8(" 02 "), false);
    EXPECT_EQ(ticks(), (QList<bool>{false, true, false}));
    EXPECT_EQ(d.CheckListBox1->currentRow(), 1);
    // The script has to be set before Execute shows the dialog. It stands in for the user, and
    // what it returns is the answer of the modal run.
    ui.dialogs.expect("TSelectRayonsDialog1", [&](QDialog&) {
        // A click on the locked box, the menu's "untick" and a blank on it leave it ticked.
        QListWidgetItem* locked = d.CheckListBox1->item(1);
        EXPECT_FALSE(locked->flags() & Qt::ItemIsEnabled);
        menuItem("&Отменить выделенное")->trigger();
        // The blank key acts on the current row, so the locked row is made current before the key
        // is sent.
        d.CheckListBox1->setCurrentRow(1);
        QTest::keyClick(d.CheckListBox1, Qt::Key_Space);
        EXPECT_EQ(locked->checkState(), Qt::Checked);
        // "Выделить все" ticks the others; the first is unticked by a blank.
        menuItem("&Выделить все")->trigger();
        EXPECT_EQ(ticks(), (QList<bool>{true, true, true}));
        d.CheckListBox1->setCurrentRow(0);
        QTest::keyClick(d.CheckListBox1, Qt::Key_Space);
        // Unticking row 0 by the blank key also moved the current row on to row 1.
        EXPECT_EQ(d.CheckListBox1->currentRow(), 1);
        d.OkButton1->click();
        // The dialog's own result is handed back, so Execute succeeds here because of the OK click
        // and not because the script says so.
        return d.result();
    });
    ASSERT_TRUE(d.Execute());
    // Chosen() follows the order of the list: ticks of false, true, true give regions 02 and 51.
    ASSERT_EQ(d.Chosen().size(), 2u);
    EXPECT_EQ(d.Chosen()[0].RAYON, u8("02"));
    EXPECT_EQ(d.Chosen()[1].RAYON, u8("51"));
}

TEST_F(RayonsChooser, SelectAllLeavesALockedUntickedItemAsItIs)
{
    writeRayon(dir.file("base"), threeRegions());
    d.SetParams(base(), false, QString(), true);
    // The item is disabled by hand while still unticked. That separates the two rules: the menu
    // command passes over a disabled item, it does not force a tick on it.
    d.CheckListBox1->item(2)->setFlags(d.CheckListBox1->item(2)->flags() & ~Qt::ItemIsEnabled);
    menuItem("&Выделить все")->trigger();
    EXPECT_EQ(ticks(), (QList<bool>{true, true, false}));
}

TEST_F(RayonsChooser, NothingTickedIsRefusedAndTheDialogStaysOpen)
{
    writeRayon(dir.file("base"), threeRegions());
    d.SetParams(base(), false, QString(), true);
    ui.dialogs.expect("TSelectRayonsDialog1", [&](QDialog&) {
        // The warning is expected before the click, because the box comes up while the click is
        // being handled.
        ui.messages.expect(u8("Не выбраны районы!"));
        d.OkButton1->click();
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The refused click leaves the dialog without an accepted result, so the script ends the
        // run itself with a rejection.
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_TRUE(d.Chosen().empty());
    ASSERT_FALSE(ui.messages.shown().isEmpty());
    EXPECT_EQ(ui.messages.shown().back().caption, u8("Выбор районов"));
}

// Cases where nothing is shown: the region table, the current-price switch,
// the regions chosen and the box expected.
struct QuietCase {
    // Becomes part of the gtest name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    QList<RayonRow> rows;
    RayonLayout layout;
    bool onlyCurrent;
    // RAYON codes in the order chosen. An empty list also means that Execute must return false.
    QStringList chosen;
    const char* box; // nullptr: none
};

class RayonsChooserQuiet : public RayonsChooser, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(RayonsChooserQuiet, TakesTheOneRegionOrWarns)
{
    const QuietCase& c = GetParam();
    writeRayon(dir.file("base"), c.rows, c.layout);
    // Expected ahead of both calls, so the box may come from SetParams or from Execute.
    if (c.box)
        ui.messages.expect(u8(c.box));
    d.SetParams(base(), c.onlyCurrent, QString(), true);
    EXPECT_EQ(d.Execute(), !c.chosen.isEmpty());
    QStringList chosen;
    for (const RegionState::sRayon& r : d.Chosen())
        chosen << r.RAYON;
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(ui.messages.pending(), 0);
    // Counting the boxes catches a second one too. NoPrintCode needs this: its Execute fails with
    // no box at all.
    EXPECT_EQ(ui.messages.shown().size(), c.box ? 1 : 0);
}

const RayonRow kOne{"01", "01", "01", "Москва", "77", "", "", ""};
// RAYON_BASE is filled here and empty in kOne. With onlyCurrent set, that picks region 51 out of
// the three rows of OneCurrentAmongSeveral.
const RayonRow kCurrent{"51", "51", "51", "Москва (текущие)", "77T", "01", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Cases, RayonsChooserQuiet,
    ::testing::Values(QuietCase{"OneRegion", {kOne}, {}, false, {"01"}, nullptr},
                      QuietCase{"OneCurrentAmongSeveral", {kOne, kCurrent, kOne}, {}, true, {"51"}, nullptr},
                      QuietCase{"NoBaseFieldOneRecord",
                                {kOne},
                                {.rayonBase = false},
                                true,
                                {},
                                "В нормативной базе нет районов с текущими ценами!"},
                      QuietCase{"NoCurrentRegion", {kOne, kOne}, {}, true, {}, "В нормативной базе нет районов"},
                      QuietCase{"NoPrintCode", {{"01", "01", "01", "Москва", "", "", "", ""}}, {}, false, {}, nullptr}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

TEST_F(RayonsChooser, AMissingTableListsNothingWithTheTablesOwnBoxOnly)
{
    ui.messages.expect(QString());
    // No table was written for this test, so opening it fails.
    d.SetParams(base(), true, QString(), true);
    EXPECT_FALSE(d.Execute());
    EXPECT_TRUE(d.Chosen().empty());
    EXPECT_EQ(ui.messages.shown().size(), 1);
    // The current-price switch is on and no region was found, yet the warning about current prices
    // must not follow the table's own box.
    EXPECT_FALSE(ui.messages.texts().join(u'|').contains(u8("текущими ценами")));
}

TEST_F(RayonsChooser, EveryUseStartsAfresh)
{
    writeRayon(dir.file("base"), threeRegions());
    d.SetParams(base(), false, u8("01"), true);
    ui.dialogs.expect("TSelectRayonsDialog1", [&](QDialog&) {
        d.OkButton1->click();
        return d.result();
    });
    ASSERT_TRUE(d.Execute());
    ASSERT_EQ(d.Chosen().size(), 1u);
    // The same dialog object is set up again after an accepted run. Both the previous choice and
    // the tick on 01 must be gone before Execute is called.
    d.SetParams(base(), false, QString(), true);
    EXPECT_TRUE(d.Chosen().empty());
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false}));
}

} // namespace
