/*
 * Runs the region selection dialog over small region tables in a temporary folder and checks what
 * it leaves in the shared RegionState and in the table file. A test writes the table first, then
 * passes a script to the fixture, which registers it and executes the dialog. Execute gives 1 for
 * a chosen region, 0 for back, Esc or no action, and -1 for cancel. Choices are read from CurRayon
 * of the same form the dialog was built on, while edits and added fields are checked by reading
 * the file again.
 */
#include "regions/ui/TSelectRayonDialog1.h"

#include "TypeText.h"
#include "core/WSQL.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileIo.h"
#include "regions/RegionFixture.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace region_fixture;
using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// The order of the members matters: the folder must exist before the form is made from it, the
// reference binds to the owned form, and the dialog takes that reference. Destruction runs the
// other way, so the dialog goes before its form.
class RayonDialogFixture : public ::testing::Test {
protected:
    RayonDialogFixture() : owned(MakeTForm1(dir.file("bin"))), dialog(form)
    {
        // The trailing slash is part of the value. The dialog finds its table through this path,
        // which is why the tests write their tables to the same folder.
        PartOf<MainWindowState>(form).Install.PathNB = dir.file("base") + u'/';
    }

    // Runs the dialog; `script` drives it and its return is ignored.
    int run(std::function<void(TSelectRayonDialog1&)> script)
    {
        // The expectation has to exist before Execute, and it keeps its own copy of the script.
        ui.dialogs.expect("TSelectRayonDialog1", [script](QDialog& d) {
            script(static_cast<TSelectRayonDialog1&>(d));
            return d.result();
        });
        return dialog.Execute();
    }

    // Gives the file by its table id, so that tests can open, replace or remove the very table the
    // dialog uses.
    QString rayonFile() const { return testing_support::baseTable(dir.file("base"), schema::TableId::Rayon); }

    TempDir dir;
    ScopedScriptedWidgets ui;
    TForm1Ptr owned;
    TForm1& form = *owned;
    TSelectRayonDialog1 dialog;
};

TEST_F(RayonDialogFixture, NextChoosesTheRowUnderTheCursor)
{
    RegionState& regions = PartOf<RegionState>(form);
    writeRayon(dir.file("base"), usualRegions());
    const int result = run([](TSelectRayonDialog1& d) {
        EXPECT_EQ(d.RowCount(), 4);
        EXPECT_EQ(d.CurrentRow(), 0);
        // Rows count from zero, so this is the last of the four, and CurRayon.Row below is 3 as
        // well.
        d.SetCurrentRow(3);
        d.NextButton1->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(regions.CurRayon.RAYON, "51");
    EXPECT_EQ(regions.CurRayon.RAYON_BASE, "01");
    EXPECT_EQ(regions.CurRayon.Naim, "Москва (текущие)");
    EXPECT_EQ(regions.CurRayon.KOD_RAYON, "77T");
    EXPECT_EQ(regions.CurRayon.PERIOD_W, "1 квартал 2024 г.");
    EXPECT_EQ(regions.CurRayon.SRC_RAYON, "S51");
    EXPECT_EQ(regions.CurRayon.Row, 3);
}

TEST_F(RayonDialogFixture, AContinuationRowChoosesTheRegionAboveIt)
{
    RegionState& regions = PartOf<RegionState>(form);
    writeRayon(dir.file("base"), usualRegions());
    EXPECT_EQ(run([](TSelectRayonDialog1& d) {
                  // Row 2 holds only the rest of a long name. The choice walks up to the nearest
                  // row with a region of its own, so both the code and the stored row come from
                  // row 1.
                  d.SetCurrentRow(2);
                  d.NextButton1->click();
              }),
              1);
    EXPECT_EQ(regions.CurRayon.RAYON, "02");
    EXPECT_EQ(regions.CurRayon.Naim, "Московская");
    EXPECT_EQ(regions.CurRayon.Row, 1) << "the row reached by the walk";
}

TEST_F(RayonDialogFixture, CancelBackAndEscapeLeaveTheRegionAsItWas)
{
    RegionState& regions = PartOf<RegionState>(form);
    writeRayon(dir.file("base"), usualRegions());
    // The state is filled by hand as if region 02 had been chosen earlier, and the dialog must
    // open on its row.
    regions.CurRayon.RAYON = "02";
    regions.CurRayon.Naim = "Московская";
    regions.CurRayon.Row = 1;
    const struct {
        const char* how;
        int expected;
    } cases[] = {{"cancel", -1}, {"back", 0}, {"escape", 0}, {"nothing", 0}};
    for (const auto& c : cases) {
        const QString how = QString::fromLatin1(c.how);
        const int result = run([how](TSelectRayonDialog1& d) {
            EXPECT_EQ(d.CurrentRow(), 1) << "opens on the current region";
            // The cursor is moved away first, to show that moving alone does not change the chosen
            // region.
            d.SetCurrentRow(3);
            if (how == "cancel")
                d.CancelButton1->click();
            else if (how == "back")
                d.BackButton1->click();
            else if (how == "escape")
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(result, c.expected) << c.how;
        EXPECT_EQ(regions.CurRayon.RAYON, "02") << c.how;
        EXPECT_EQ(regions.CurRayon.Row, 1) << c.how;
    }
}

TEST_F(RayonDialogFixture, ReopensOnTheChosenRegion)
{
    writeRayon(dir.file("base"), usualRegions());
    run([](TSelectRayonDialog1& d) {
        d.SetCurrentRow(1);
        d.NextButton1->click();
    });
    // The same dialog object is executed a second time and takes its starting row from the region
    // chosen in the first run.
    run([](TSelectRayonDialog1& d) {
        EXPECT_EQ(d.CurrentRow(), 1);
        d.show();
        // The grid has to be shown and laid out before the rectangle of a cell can be used as a
        // click position.
        QCoreApplication::processEvents();
        const QRect cell = d.DBGridEh1->visualRect(d.DBGridEh1->model()->index(1, 0));
        QTest::mouseClick(d.DBGridEh1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.DBGridEh1->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // No button was pressed in this run, so the result 1 comes from the double click.
    EXPECT_EQ(dialog.Result, 1);
    EXPECT_EQ(PartOf<RegionState>(form).CurRayon.RAYON, "02");
}

TEST_F(RayonDialogFixture, CurrentPriceRegionsShowTheirCodeMarked)
{
    writeRayon(dir.file("base"), usualRegions());
    run([](TSelectRayonDialog1& d) {
        EXPECT_EQ(d.CellText(0, 0), "Москва");
        EXPECT_EQ(d.CellText(0, 1), "77");
        // The mark is added for display only: the stored code stays 77T, which is what a choice of
        // this row puts into CurRayon.
        EXPECT_EQ(d.CellText(3, 1), "77T (тек.)");
        // A continuation row shows its own piece of the name, with the leading space that
        // separates it when the pieces are joined.
        EXPECT_EQ(d.CellText(2, 0), " область");
        EXPECT_EQ(d.DBGridEh1->model()->headerData(0, Qt::Horizontal).toString(), "Наименование района");
        EXPECT_EQ(d.DBGridEh1->model()->headerData(1, Qt::Horizontal).toString(), "Код района");
    });
}

TEST_F(RayonDialogFixture, TheGridFillsItsBoxWithNameAndCode)
{
    EXPECT_EQ(dialog.GroupBox1->objectName(), "GroupBox1");
    EXPECT_EQ(dialog.DBGridEh1->objectName(), "DBGridEh1");
    EXPECT_EQ(dialog.DBGridEh1->parentWidget(), dialog.GroupBox1);
    writeRayon(dir.file("base"), usualRegions());
    run([](TSelectRayonDialog1& d) { EXPECT_EQ(d.DBGridEh1->model()->columnCount(), 2); });
}

TEST_F(RayonDialogFixture, ThePeriodFieldIsAddedOnTheFirstActivation)
{
    // The table is written without PERIOD_W, so the dialog meets a base that lacks the field.
    writeRayon(dir.file("base"), usualRegions(), {.periodW = false});
    run([](TSelectRayonDialog1& d) { EXPECT_EQ(d.RowCount(), 4); });
    // A separate table object reads the file again, so the check is about what was stored and not
    // about what the dialog holds.
    dbf::Table t;
    t.SetTableName(rayonFile());
    t.Open();
    const dbf::Field* period = t.FindField(u"PERIOD_W");
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->Def().width, 30);
    EXPECT_EQ(t.RecordCount(), 4);
    // The last row is looked at because adding a field must carry over all records, not just the
    // first ones.
    t.Last();
    EXPECT_EQ(t.FieldByName(u"KOD_RAYON").AsText(), "77T") << "the rows are kept";
}

TEST_F(RayonDialogFixture, APeriodFieldThatCannotBeAddedLeavesTheTableAndTheEditsAlone)
{
    writeRayon(dir.file("base"), usualRegions(), {.periodW = false});
    int errors = 0;
    // The presenter counts errors instead of showing them. It refers to a local variable, so it
    // has to be reset before this test ends.
    WSQL::SetErrorPresenter([&errors](const QString&, const std::optional<QString>&) { ++errors; });
    dbf::FaultyFileSystem fs;
    {
        // The faulty file system is in force only inside this block. It is declared outside, so it
        // outlives the scope that uses it, and the checks further down read the file in the
        // ordinary way.
        dbf::ScopedFileSystem scope(&fs);
        fs.arm(dbf::FaultyFileSystem::Fault::DiskFull, 1);
        run([](TSelectRayonDialog1& d) {
            EXPECT_EQ(d.RowCount(), 4) << "the rows are still shown";
            EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
            EXPECT_TRUE(d.KodRayonEdit1->text().isEmpty());
        });
    }
    WSQL::SetErrorPresenter({});
    // The failure is reported once, although the dialog goes on and shows its rows.
    EXPECT_EQ(errors, 1);
    dbf::Table t;
    t.SetTableName(rayonFile());
    t.Open();
    EXPECT_EQ(t.FindField(u"PERIOD_W"), nullptr);
    EXPECT_EQ(t.RecordCount(), 4);
}

TEST_F(RayonDialogFixture, TableWithoutRowsSaysSoAndChoosesNothing)
{
    RegionState& regions = PartOf<RegionState>(form);
    writeRayon(dir.file("base"), {});
    // A region is set beforehand, so the last check can tell an untouched choice from one that was
    // overwritten by an empty value.
    regions.CurRayon.RAYON = "01";
    ui.messages.expect("Не установлены районы.");
    EXPECT_EQ(run([](TSelectRayonDialog1& d) { d.NextButton1->click(); }), 0);
    EXPECT_EQ(regions.CurRayon.RAYON, "01");
}

TEST_F(RayonDialogFixture, OnlyContinuationRowsAboveTheCursorChooseNothing)
{
    // The first row has no codes and nothing above it, so the walk upwards finds no region. Next
    // then leaves Result at 0 and the dialog open, and the -1 comes from the cancel that follows.
    writeRayon(dir.file("base"),
               {{"", "", "", "сирота", "", "", "", ""}, {"01", "01", "01", "Москва", "77", "", "", ""}});
    EXPECT_EQ(run([](TSelectRayonDialog1& d) {
                  d.SetCurrentRow(0);
                  d.NextButton1->click();
                  EXPECT_EQ(d.Result, 0);
                  d.CancelButton1->click();
              }),
              -1);
    EXPECT_TRUE(PartOf<RegionState>(form).CurRayon.RAYON.isEmpty());
}

TEST_F(RayonDialogFixture, MissingTableIsReported)
{
    // A part of the text is enough for a match; the full message also ends with the name of the
    // file, as checked below.
    ui.messages.expect("Ошибка при чтении файла: ");
    EXPECT_EQ(run([](TSelectRayonDialog1& d) { EXPECT_EQ(d.RowCount(), 0); }), 0);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, PartOf<MainWindowState>(form).ProgramTitle);
    EXPECT_TRUE(ui.messages.shown()[0].text.endsWith("rayon.dbf"));
}

TEST_F(RayonDialogFixture, ARegionWhoseFieldNamesWouldBeTooLongIsRefused)
{
    // A three-character code makes NR_PRC_R + code eleven characters.
    QDir().mkpath(dir.file("base"));
    // The table is made by hand with code fields three characters wide, to have room for the code
    // that is too long.
    dbf::createTable(
        rayonFile(),
        {{"RAYON", 'C', 3}, {"RAYON_X", 'C', 3}, {"POYAS", 'C', 3}, {"NAIM", 'C', 20}, {"KOD_RAYON", 'C', 5}});
    {
        // The inner block closes the table before the dialog opens the same file.
        dbf::Table t;
        t.SetTableName(rayonFile());
        t.Open();
        // The order gives the rows their numbers: 123 is row 0 and is refused, 12 is row 1.
        // NR_PRC_R has eight characters, so 12 gives exactly ten and passes.
        for (const char* code : {"123", "12"}) {
            t.Append();
            for (const char16_t* f : {u"RAYON", u"RAYON_X", u"POYAS", u"KOD_RAYON"})
                t.FieldByName(f).SetAsText(QString::fromLatin1(code));
            t.FieldByName(u"NAIM").SetAsText(u"Район");
            t.Post();
        }
    }
    ui.messages.expect("длиннее 10 символов");
    const int result = run([](TSelectRayonDialog1& d) {
        d.SetCurrentRow(0);
        d.NextButton1->click();
        EXPECT_EQ(d.Result, 0) << "refused: the dialog stays";
        d.SetCurrentRow(1);
        d.NextButton1->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(PartOf<RegionState>(form).CurRayon.RAYON, "12");
}

TEST_F(RayonDialogFixture, SearchMovesToAnExactDisplayCodeOnly)
{
    writeRayon(dir.file("base"), usualRegions());
    run([](TSelectRayonDialog1& d) {
        d.SetCurrentRow(1);
        // The search compares with the code without its mark, although the grid shows "77T
        // (тек.)".
        typeText(d.Edit1, QString::fromUtf8("77T"));
        EXPECT_EQ(d.CurrentRow(), 3);
        d.Edit1->clear();
        typeText(d.Edit1, QString::fromUtf8("7"));
        // A beginning is not enough: 7 starts both 77 and 77T, yet the cursor stays where the
        // previous search left it.
        EXPECT_EQ(d.CurrentRow(), 3) << "no row has the code 7";
        d.Edit1->clear();
        typeText(d.Edit1, QString::fromUtf8("50"));
        EXPECT_EQ(d.CurrentRow(), 1);
    });
}

TEST_F(RayonDialogFixture, TheEditsFollowTheCursor)
{
    writeRayon(dir.file("base"), usualRegions());
    run([](TSelectRayonDialog1& d) {
        d.SetCurrentRow(3);
        EXPECT_EQ(d.Memo1->toPlainText(), "Москва (текущие)");
        EXPECT_EQ(d.KodRayonEdit1->text(), "77T");
        EXPECT_EQ(d.CalcPeriodEdit1->text(), "1 квартал 2024 г.");
        // Filling the edits from the row must not count as a correction by the user.
        EXPECT_FALSE(d.KodRayonEdit1->isModified());
        d.SetCurrentRow(0);
        EXPECT_EQ(d.KodRayonEdit1->text(), "77");
        // Row 0 has no period, so the text of row 3 has to be cleared and not left standing.
        EXPECT_TRUE(d.CalcPeriodEdit1->text().isEmpty());
    });
}

TEST_F(RayonDialogFixture, CorrectionsInPlaceAreWrittenToTheRow)
{
    // The name is kept in one of two fields: NAIM in the OEM code page, or NAIM_W in ANSI when the
    // table has it. Both layouts are gone through.
    for (bool naimW : {false, true}) {
        // The table of the previous pass is removed, so that each pass starts from fresh rows and
        // its own set of fields.
        QFile::remove(rayonFile());
        writeRayon(dir.file("base"), usualRegions(), {.naimW = naimW});
        run([](TSelectRayonDialog1& d) {
            d.SetCurrentRow(1);
            // The line break and the outer spaces are dropped, which joins the two parts into
            // "Новоеимя".
            d.Memo1->setPlainText(QStringLiteral("  Новое\r\nимя  "));
            // Selecting everything makes the typed text replace the old code instead of extending
            // it.
            d.KodRayonEdit1->selectAll();
            typeText(d.KodRayonEdit1, QString::fromUtf8("Ю5"));
            d.CalcPeriodEdit1->selectAll();
            typeText(d.CalcPeriodEdit1, QString::fromUtf8("2 кв"));
            // The grid shows the correction while the dialog is still open. No button is pressed
            // in this script, so the file must be written without Next.
            EXPECT_EQ(d.CellText(1, 0), "Новоеимя");
            EXPECT_EQ(d.CellText(1, 1), "Ю5");
        });
        const dbf::TextCodec nameCodec = naimW ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
        EXPECT_EQ(column(rayonFile(), naimW ? "NAIM_W" : "NAIM", nameCodec)[1], "Новоеимя") << naimW;
        EXPECT_EQ(column(rayonFile(), "KOD_RAYON")[1], "Ю5") << naimW;
        EXPECT_EQ(column(rayonFile(), "PERIOD_W", dbf::TextCodec::Ansi)[1], "2 кв") << naimW;
        EXPECT_EQ(column(rayonFile(), "KOD_RAYON")[0], "77") << "other rows untouched";
    }
}

TEST_F(RayonDialogFixture, LookupsReadTheBaseInInstall)
{
    writeRayon(dir.file("base"), usualRegions());
    // The dialog is never executed here. The full name is put together from row 1 and its
    // continuation: "Московская" and " область".
    EXPECT_EQ(dialog.GetRayonFullNameByCode("02"), "Московская область");
    EXPECT_EQ(dialog.GetRayonFullName("51", "51", "51"), "Москва (текущие)");
    EXPECT_EQ(dialog.FindRayon("01", "01", "01").KOD_RAYON, "77");
}

} // namespace
