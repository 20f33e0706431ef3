/*
 * Runs the zone selection dialog, and the dialog for a new zone opened from it, over a zone table
 * and one price file per zone in a temporary folder. The fixture sets the base path and region 01
 * as the current one; a test writes the tables, then executes the dialog with a registered script.
 * A choice ends in ZonaState of the shared RegionState, while adding and deleting change both the
 * zone table and the price files, so these tests read the files afterwards.
 */
#include "regions/ui/TSelectZonaDialog1.h"

#include "TypeText.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/RegionFixture.h"
#include "regions/ui/TNewZonf.h"
#include "support/BaseSnapshot.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace region_fixture;
using namespace testing_support;
using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// The members are built in the order of declaration: folder, scripted widgets, form, the reference
// to it, dialog. Each later one relies on an earlier one, so they cannot be reordered freely.
class ZonaDialogFixture : public ::testing::Test {
protected:
    ZonaDialogFixture() : owned(MakeTForm1(dir.file("bin"))), dialog(form)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        state.Install.PathNB = dir.file("base") + u'/';
        state.Install.TipNB = "4";
        // The current region gives a new zone its file prefix "01-", its RAYON value and the title
        // of the dialog, so it has to be set before a zone is added.
        regions.CurRayon.RAYON = "01";
        regions.CurRayon.Naim = "Москва";
    }

    int run(std::function<void(TSelectZonaDialog1&)> script)
    {
        ui.dialogs.expect("TSelectZonaDialog1", [script](QDialog& d) {
            script(static_cast<TSelectZonaDialog1&>(d));
            return d.result();
        });
        return dialog.Execute();
    }

    // Two zones of region 01 and one of region 02, with their price files.
    void usualZones()
    {
        // The table keeps the region with a leading space, " 01", but the file name has none:
        // 01-Z1.dbf. Zone Z1 exists in both regions, so a zone is identified only by region and
        // code together.
        writeZona(dir.file("base"), {{" 01", "Z1", "Центр"}, {" 01", "Z2", "Окраина"}, {" 02", "Z1", "Область"}});
        writeZonaPrices(dir.file("base"), "01-Z1.dbf", {{"A", "001", "110"}, {"A", "002", "120"}});
        writeZonaPrices(dir.file("base"), "01-Z2.dbf", {{"A", "001", "090"}});
        writeZonaPrices(dir.file("base"), "02-Z1.dbf", {{"A", "001", "130"}});
    }

    QString zonFile(const QString& name) const { return dir.file("base/ZON/" + name); }

    TempDir dir;
    ScopedScriptedWidgets ui;
    TForm1Ptr owned;
    TForm1& form = *owned;
    TSelectZonaDialog1 dialog;
};

TEST_F(ZonaDialogFixture, NextChoosesTheZoneUnderTheCursor)
{
    RegionState& regions = PartOf<RegionState>(form);
    usualZones();
    EXPECT_EQ(run([](TSelectZonaDialog1& d) {
                  EXPECT_EQ(d.RowCount(), 3) << "zones of every region are listed";
                  EXPECT_EQ(d.CellText(1, 0), "Окраина");
                  EXPECT_EQ(d.DBGridEh1->model()->headerData(0, Qt::Horizontal).toString(), "Наименование зоны");
                  d.SetCurrentRow(1);
                  d.NextButton1->click();
              }),
              1);
    EXPECT_EQ(regions.ZonaState.ZONA, "Z2");
    EXPECT_EQ(regions.ZonaState.Naim, "Окраина");
    EXPECT_EQ(regions.ZonaState.Row, 1);

    // The second run starts from the ZonaState left by the first, not from the top of the list.
    run([](TSelectZonaDialog1& d) {
        EXPECT_EQ(d.CurrentRow(), 1) << "reopens on the chosen zone";
        d.CancelButton1->click();
    });
}

TEST_F(ZonaDialogFixture, CancelAndBackLeaveTheZone)
{
    RegionState& regions = PartOf<RegionState>(form);
    usualZones();
    // The values are the row, the code and the name, as if the zone in row 1 had been chosen
    // before.
    regions.ZonaState = {1, "Z2", "Окраина"};
    const struct {
        const char* how;
        int expected;
    } cases[] = {{"cancel", -1}, {"back", 0}, {"escape", 0}};
    for (const auto& c : cases) {
        const QString how = QString::fromLatin1(c.how);
        EXPECT_EQ(run([how](TSelectZonaDialog1& d) {
                      // The cursor leaves the chosen zone first, so an unchanged Z2 shows that
                      // only Next takes over the row.
                      d.SetCurrentRow(0);
                      if (how == "cancel")
                          d.CancelButton1->click();
                      else if (how == "back")
                          d.BackButton1->click();
                      else
                          QTest::keyClick(&d, Qt::Key_Escape);
                  }),
                  c.expected)
            << c.how;
        EXPECT_EQ(regions.ZonaState.ZONA, "Z2") << c.how;
    }
}

TEST_F(ZonaDialogFixture, AnEmptyZoneTableMeansNoZoneWithoutShowingTheDialog)
{
    RegionState& regions = PartOf<RegionState>(form);
    writeZona(dir.file("base"), {});
    // An earlier zone is left in the state on purpose: with an empty table it has to be cleared,
    // not kept.
    regions.ZonaState = {1, "Z2", "Окраина"};
    // Called directly, with no script, because no dialog may appear. The result is 1, the same as
    // for a choice, so the caller goes on without a zone.
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_TRUE(regions.ZonaState.ZONA.isEmpty());
    EXPECT_TRUE(regions.ZonaState.Naim.isEmpty());
    EXPECT_TRUE(ui.dialogs.shown().isEmpty());
}

TEST_F(ZonaDialogFixture, MissingZoneTableIsReported)
{
    ui.messages.expect("Ошибка при чтении файла: ");
    EXPECT_EQ(run([](TSelectZonaDialog1& d) { d.BackButton1->click(); }), 0);
}

TEST_F(ZonaDialogFixture, DeletingAZoneOfAnotherRegionRemovesThatRegionsFile)
{
    usualZones();
    // Taken after the zones are written and before the dialog runs, so the comparison holds
    // nothing but the effects of the deletion.
    const BaseSnapshot before = BaseSnapshot::Take(dir.file("base"));
    // The same question comes twice and the answers are used in this order: No for the first
    // click, Yes for the second.
    ui.messages.expect("Удалить файл с ценами на местные материалы для зоны Область?", ui::MsgResult::No);
    ui.messages.expect("Удалить файл с ценами на местные материалы для зоны Область?", ui::MsgResult::Yes);
    run([](TSelectZonaDialog1& d) {
        d.SetCurrentRow(2);
        d.DeleteButton1->click();
        EXPECT_EQ(d.RowCount(), 3) << "No keeps the zone";
        // The row is set again, so the second deletion does not depend on where the refused one
        // left the cursor.
        d.SetCurrentRow(2);
        d.DeleteButton1->click();
        EXPECT_EQ(d.RowCount(), 2);
        d.CancelButton1->click();
    });
    EXPECT_EQ(ui.messages.shown()[0].caption, "Удаление");
    EXPECT_EQ(column(dir.file("base/zona.dbf"), "ZONA"), (QStringList{"Z1", "Z2"}));
    // The row was zone Z1 of region 02 (current region 01): its own file goes,
    // region 01's zone Z1 keeps its prices.
    EXPECT_FALSE(QFile::exists(zonFile("02-Z1.dbf")));
    EXPECT_TRUE(QFile::exists(zonFile("01-Z1.dbf")));
    EXPECT_TRUE(QFile::exists(zonFile("01-Z2.dbf")));
    const auto changes = CompareSnapshots(before, BaseSnapshot::Take(dir.file("base")));
    // Just two things differ in the whole base: the records of the deleted price file and one
    // record of the zone table. The snapshot gives file names in lower case.
    EXPECT_EQ(ChangedFields(changes), (QStringList{"zon/02-z1.dbf <record>", "zona.dbf <record>"}))
        << Describe(changes).toStdString();
    for (const RecordDifference& d : changes)
        EXPECT_TRUE(d.after.isEmpty()) << "only removed: " << Describe(d).toStdString();
}

TEST_F(ZonaDialogFixture, DeletingAZoneWhoseFileIsGoneStillDeletesTheRow)
{
    usualZones();
    // The price file is removed beforehand; its absence must not stop the deletion of the row.
    QFile::remove(zonFile("01-Z2.dbf"));
    ui.messages.expect("Окраина?", ui::MsgResult::Yes);
    run([](TSelectZonaDialog1& d) {
        d.SetCurrentRow(1);
        d.DeleteButton1->click();
        d.CancelButton1->click();
    });
    // The two codes left are equal but belong to regions 01 and 02.
    EXPECT_EQ(column(dir.file("base/zona.dbf"), "ZONA"), (QStringList{"Z1", "Z1"}));
}

class NewZonaFixture : public ZonaDialogFixture {
protected:
    // Adds a zone through the dialog; `fill` types into TNewZonf and accepts it.
    void add(std::function<void(TNewZonf&)> fill)
    {
        // Both scripts are registered before Execute, since the second dialog opens while the
        // first one is still running its script.
        ui.dialogs.expect("TSelectZonaDialog1", [](QDialog& d) {
            auto& zones = static_cast<TSelectZonaDialog1&>(d);
            // The click returns only when the dialog for the new zone has ended; after that the
            // zone dialog is closed with cancel.
            zones.AddButton1->click();
            zones.CancelButton1->click();
            return d.result();
        });
        ui.dialogs.expect("TNewZonf", [fill](QDialog& d) {
            fill(static_cast<TNewZonf&>(d));
            return d.result();
        });
        dialog.Execute();
    }
};

TEST_F(NewZonaFixture, AnEmptyZoneHasTheStructureOfTheFirstZoneAndAnUpperCaseFileName)
{
    usualZones();
    add([](TNewZonf& z) {
        EXPECT_EQ(z.windowTitle(), "Создание новой зоны для района №01 : Москва");
        // The entries are built from the table values, so they keep the leading space of the
        // region that the files on disk do not have.
        EXPECT_EQ(z.ZonaFiles(), (QStringList{" 01-Z1.dbf", " 01-Z2.dbf", " 02-Z1.dbf"}));
        // The list of zones can be used only after the choice to copy from a template.
        EXPECT_FALSE(z.ComboBox1->isEnabled());
        typeText(z.LabeledEdit1, QString::fromUtf8("nov1"));
        typeText(z.LabeledEdit2, QString::fromUtf8("Новая зона"));
        z.OkButton1->click();
    });
    // The typed "nov1" becomes NOV1 in the file name only; the table keeps it as typed, so the two
    // differ in case.
    ASSERT_TRUE(QFile::exists(zonFile("01-NOV1.dbf")));
    EXPECT_TRUE(column(zonFile("01-NOV1.dbf"), "TIP").isEmpty());
    EXPECT_EQ(column(dir.file("base/zona.dbf"), "ZONA").last(), "nov1") << "the typed case is kept";
    EXPECT_EQ(column(dir.file("base/zona.dbf"), "RAYON").last(), " 01");
    EXPECT_EQ(column(dir.file("base/zona.dbf"), "NAIM").last(), "Новая зона");
}

TEST_F(NewZonaFixture, ATemplateCopiesTheRowsOfTheChosenZone)
{
    usualZones();
    add([](TNewZonf& z) {
        typeText(z.LabeledEdit1, QString::fromUtf8("T"));
        typeText(z.LabeledEdit2, QString::fromUtf8("Копия"));
        z.RadioButton2->setChecked(true);
        EXPECT_TRUE(z.ComboBox1->isEnabled());
        // Entry 0 is zone Z1 of region 01, whose two rows, 110 and 120, must turn up in the new
        // file.
        z.ComboBox1->setCurrentIndex(0);
        z.OkButton1->click();
    });
    EXPECT_EQ(column(zonFile("01-T.dbf"), "SBOR"), (QStringList{"001", "002"}));
    EXPECT_EQ(column(zonFile("01-T.dbf"), "INDEX_1"), (QStringList{"110", "120"}));
}

TEST_F(NewZonaFixture, EmptyTextsAndAnExistingFileAreRefused)
{
    usualZones();
    // The checks come one at a time, in this order: file name, zone name, existing file. Each
    // click on OK below gets past one more of them.
    ui.messages.expect("Задайте имя файла создаваемой зоны (не более 5 символов)");
    ui.messages.expect("Задайте название создаваемой зоны (не более 30 символов)");
    ui.messages.expect("Файл зоны уже существует");
    add([](TNewZonf& z) {
        z.OkButton1->click();
        // Lower case z2 leads to 01-Z2.dbf, which already exists, so the last check refuses it
        // although the typed case differs.
        typeText(z.LabeledEdit1, QString::fromUtf8("z2"));
        z.OkButton1->click();
        typeText(z.LabeledEdit2, QString::fromUtf8("Дубль"));
        z.OkButton1->click();
        // After three refusals the dialog still has no accepted result, and neither the table nor
        // the old prices have changed.
        EXPECT_EQ(z.result(), 0);
    });
    EXPECT_EQ(ui.messages.shown()[0].caption, "Создание файла зоны");
    EXPECT_EQ(column(dir.file("base/zona.dbf"), "ZONA").size(), 3);
    EXPECT_EQ(column(zonFile("01-Z2.dbf"), "INDEX_1"), (QStringList{"090"})) << "the zone's prices are kept";
}

TEST_F(NewZonaFixture, WithoutAnyZoneThereIsNoStructureToCopy)
{
    writeZona(dir.file("base"), {});
    // The dialog is built directly and its OK handler called by hand, so no script for a dialog is
    // needed, only the expected message.
    TNewZonf z(form);
    typeText(z.LabeledEdit1, QString::fromUtf8("A"));
    typeText(z.LabeledEdit2, QString::fromUtf8("Первая"));
    ui.messages.expect("по образцу которой");
    // A new file takes its structure from an existing zone. With an empty table there is none, so
    // no file may be created.
    z.OkButton1Click();
    EXPECT_FALSE(QFile::exists(zonFile("01-A.dbf")));
}

TEST(TNewZonf, OnlyLatinLettersAndDigitsStayInTheFileName)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const TForm1Ptr owned = MakeTForm1(dir.file("bin"));
    TForm1& form = *owned;
    PartOf<MainWindowState>(form).Install.PathNB = dir.file("base") + u'/';
    writeZona(dir.file("base"), {});
    TNewZonf z(form);
    const struct {
        const char* typed;
        // The text that stays. A refused character also takes away the one before it: "abЖ" leaves
        // "a", and in "a b" the space removes the "a", so only "b" remains. The sixth character of
        // "123456" no longer fits.
        const char* kept;
    } cases[] = {{"ab12", "ab12"}, {"abЖ", "a"}, {"a b", "b"}, {"Z-9", "9"}, {"123456", "12345"}};
    for (const auto& c : cases) {
        // The edit is emptied for each case, because the limit of five characters counts what is
        // already there.
        z.LabeledEdit1->clear();
        typeText(z.LabeledEdit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(z.LabeledEdit1->text(), QString::fromUtf8(c.kept)) << c.typed;
    }
}

} // namespace
