// "Настройки выходной формы" of the unit-rate workbook through the modal
// runner: the grid rows from the widths, the checks on "Выпустить", the
// widths taken back and saved, Cancel and a missing settings file.

#include "reports/collections/ui/TfExcelVypuskWorkHorizParam.h"

#include "core/WIniFile.h"
#include "platform/base/Exceptions.h"
#include "reportengine/CtFrmParameters.h"
#include "support/TestUiWidgets.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;
using testing_support::u8;

namespace {

const char* const kSection = "CtExcelOutFrmVypuskWorkHoriz_1";

// Six column widths in cm, from which the grid makes its rows. The second and third add up to one
// group (1.5 + 3.0 = 4.5), the fourth and fifth to another (0.4 + 2.5 = 2.9); the first and last
// stand alone.
CtFrmParameters defaults()
{
    CtFrmParameters p;
    const PrintSbor::WorkHorizWidths::Keys keys;
    const long double cm[6] = {1.5L, 1.5L, 3.0L, 0.4L, 2.5L, 1.2L};
    for (int i = 0; i < 6; ++i)
        p.Widths().Set(keys.Columns[size_t(i)], CtFrmParamRow_Width(keys.Columns[size_t(i)], "c", cm[i]));
    p.Params().Set(keys.Sheet, CtFrmParam(keys.Sheet, 25));
    p.SetSection(kSection);
    return p;
}

// Drives the dialog through its editor, which is given `live` to change and `base` beside it.
// Checks made after run() look at `live` and the settings file, since the dialog itself is gone by
// then.
class WidthDialog : public ::testing::Test {
protected:
    // Runs the dialog through the editor; `script` drives it.
    bool run(const std::function<void(TfExcelVypuskWorkHorizParam&)>& script)
    {
        // The cast relies on the name: this script runs just for the dialog registered under it.
        // The dialog's result decides whether the editor reports success.
        ui.dialogs.expect("TfExcelVypuskWorkHorizParam", [&](QDialog& d) {
            script(static_cast<TfExcelVypuskWorkHorizParam&>(d));
            return d.result();
        });
        TfExcelVypuskWorkHorizParamEditor editor(nullptr);
        return editor.EditWorkHorizParams(live, base, ini, ini, u8("Настройки выходной формы"), {});
    }
    // Column 1 holds the widths, column 0 the captions. Setting the text also sets off the grid's
    // own correction, so a cell may read back differently: "-1" comes back empty.
    void type(TfExcelVypuskWorkHorizParam& d, int row, const char* text)
    {
        d.sgrdColWidth->item(row, 1)->setText(u8(text));
    }
    // Reads the width the editor has taken into `live`, in cm, and not the text in the grid.
    double width(const char* key) const { return double(live.Widths().Get(key).GetWidth()); }

    TempDir dir;
    ScopedScriptedWidgets ui;
    QString ini = dir.file("kalmora.ini");
    CtFrmParameters live = defaults(), base = defaults();
};

TEST_F(WidthDialog, TheRowsOfTheDefaultsAndOkUnchanged)
{
    // Saving needs an existing file, as the test without one shows. The foreign key both creates
    // it and lets the end of this test prove that other sections survive.
    WIniFile().WriteString(ini, "Other", "Key", "1");
    QStringList shown, captions;
    ASSERT_TRUE(run([&](TfExcelVypuskWorkHorizParam& d) {
        shown = d.WidthTexts();
        for (int row = 0; row < 6; ++row)
            captions << d.sgrdColWidth->item(row, 0)->text();
        EXPECT_EQ(d.cspinWsheetRayonCount->value(), 25);
        EXPECT_EQ(d.cspinWsheetRayonCount->minimum(), 1);
        EXPECT_EQ(d.cspinWsheetRayonCount->maximum(), 200);
        EXPECT_FALSE(d.sgrdColWidth->item(0, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(d.bbtOk->text(), u8("Выпустить"));
        d.bbtOk->click();
    }));
    // Rows 1 and 3 are the group sums 4.5 and 2.9. Rows 2 and 4 show the first column of each
    // group, 1.5 and 0.4; the second column has no row of its own.
    EXPECT_EQ(shown, (QStringList{"1.5", "4.5", "1.5", "2.9", "0.4", "1.2"}));
    EXPECT_EQ(
        captions,
        (QStringList{u8("Код норматива"), u8("Наименование норматива"), u8("  в т.ч. идентификатор единицы измерения"),
                     u8("Наименование элементов затрат"), u8("  в т.ч. идентификатор группы элементов составляющих ПЗ"),
                     u8("Значения стоимостных показателей")}));
    // The hidden columns come back by subtraction, 4.5 - 1.5 = 3.0 and 2.9 - 0.4 = 2.5, hence the
    // tolerance: 2.9 and 0.4 have no exact binary form.
    const double expected[6] = {1.5, 1.5, 3.0, 0.4, 2.5, 1.2};
    const PrintSbor::WorkHorizWidths::Keys keys;
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(width(keys.Columns[size_t(i)].toUtf8().constData()), expected[i], 1e-12);
    // Saved to the settings file, in the form's section, the rest kept.
    CtFrmParameters reread = defaults();
    // The defaults already hold 3.0, so the width is spoiled first; after Load a 3.0 can have come
    // from the file alone.
    reread.Widths().Get("03_EI").SetWidth(9);
    reread.Load(ini, false);
    EXPECT_NEAR(double(reread.Widths().Get("03_EI").GetWidth()), 3.0, 1e-12);
    QString other;
    WIniFile().ReadString(ini, "Other", "Key", other);
    EXPECT_EQ(other, u8("1"));
}

TEST_F(WidthDialog, ChecksOnOkKeepTheDialogOpen)
{
    // Rows 2 and 4 go just over their groups, 4.6 against 4.5 and 3 against 2.9. The other two
    // cases share one message: 100.5 is over the limit of 100, and "1.5.5" stays in the cell but
    // is no number.
    const struct {
        int row;
        const char* text;
        const char* box;
    } cases[] = {
        {2, "4.6",
         "Ширина столбца \"  в т.ч. идентификатор единицы измерения\" превышает ширину группы "
         "\"Наименование норматива\""},
        {4, "3",
         "Ширина столбца \"  в т.ч. идентификатор группы элементов составляющих ПЗ\" превышает ширину "
         "группы \"Наименование элементов затрат\""},
        {5, "100.5", "Недопустимые значения ширины столбцов выходной формы"},
        {0, "1.5.5", "Недопустимые значения ширины столбцов выходной формы"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        live = defaults();
        EXPECT_FALSE(run([&](TfExcelVypuskWorkHorizParam& d) {
            type(d, c.row, c.text);
            // The box has to be expected before the click that raises it; pending() at 0 then
            // proves it was shown.
            ui.messages.expect(u8(c.box));
            d.bbtOk->click();
            EXPECT_EQ(ui.messages.pending(), 0);
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(ui.messages.shown().back().caption, u8("Настройки выходной формы"));
            EXPECT_TRUE(ui.messages.shown().back().taskModal);
            // The refused OK leaves the dialog open, so the script closes it itself and run()
            // returns false.
            d.reject();
        }));
        EXPECT_NEAR(width("03_EI"), 3.0, 1e-12) << "nothing taken";
    }
}

TEST_F(WidthDialog, TypedWidthsAreTakenWithEitherSeparator)
{
    ASSERT_TRUE(run([&](TfExcelVypuskWorkHorizParam& d) {
        type(d, 1, "4,5");
        type(d, 2, "4.5"); // equal to its group: the second column gets 0
        // The upper limit itself is accepted; 100.5 is refused in the test above.
        type(d, 5, "100");
        type(d, 0, "-1"); // a minus empties the cell, taken as 0
        EXPECT_EQ(d.sgrdColWidth->item(0, 1)->text(), QString());
        type(d, 3, "2x");
        EXPECT_EQ(d.sgrdColWidth->item(3, 1)->text(), QString());
        // Fills the emptied cell again. Left empty it would count as 0, less than the 0.4 that row
        // 4 takes out of this group.
        type(d, 3, "2,9");
        d.cspinWsheetRayonCount->setValue(40);
        d.bbtOk->click();
    }));
    EXPECT_NEAR(width("01_Kod"), 0, 1e-12);
    EXPECT_NEAR(width("02_Naim"), 4.5, 1e-12);
    EXPECT_NEAR(width("03_EI"), 0, 1e-12);
    EXPECT_NEAR(width("06_Zones"), 100, 1e-12);
    EXPECT_EQ(live.Params().Get("WSheetRayonCount").AsText(), u8("40"));
}

TEST_F(WidthDialog, CancelChangesNothing)
{
    WIniFile().WriteString(ini, "Other", "Key", "1");
    // The file is compared byte for byte, so even a rewrite with equal values but another layout
    // would be noticed.
    const QByteArray before = testing_support::readFile(ini);
    EXPECT_FALSE(run([&](TfExcelVypuskWorkHorizParam& d) {
        type(d, 5, "7");
        d.bbCancel->click();
    }));
    EXPECT_NEAR(width("06_Zones"), 1.2, 1e-12);
    EXPECT_EQ(testing_support::readFile(ini), before);
}

TEST_F(WidthDialog, WithoutASettingsFileTheWidthsHoldForTheRun)
{
    ASSERT_FALSE(QFile::exists(ini));
    // OK still succeeds and `live` takes the new width; the absent file just means that nothing is
    // stored and none is created.
    ASSERT_TRUE(run([&](TfExcelVypuskWorkHorizParam& d) {
        type(d, 5, "2");
        d.bbtOk->click();
    }));
    EXPECT_NEAR(width("06_Zones"), 2, 1e-12);
    EXPECT_FALSE(QFile::exists(ini)) << "nothing saved";
}

TEST_F(WidthDialog, AMissingKeyStopsBeforeShowing)
{
    // Removed from `live` alone; `base` still has the key, and the error shows that it does not
    // fill the gap.
    live.Widths().Remove("05_PrCostType");
    TfExcelVypuskWorkHorizParamEditor editor(nullptr);
    try {
        // Called directly and not through run(), because no dialog may appear: the error has to
        // come before one is shown, and so none is expected.
        editor.EditWorkHorizParams(live, base, ini, ini, u8("Настройки выходной формы"), {});
        ADD_FAILURE() << "no error";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), u8("Не определен параметр 05_PrCostType"));
    }
}

} // namespace
