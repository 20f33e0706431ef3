// The dialogs of the index calculation as a person uses them: the write mode
// of an existing file in both forms, and the parameter dialog's values.

#include "indices/ui/TIndexCalcParamDialog1.h"
#include "regions/ui/TVidSaveInFileDialog1.h"

#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

class CalcTekIndexDialogs : public ::testing::Test {
protected:
    ScopedScriptedWidgets ui;
};

TEST_F(CalcTekIndexDialogs, CancelOrEscGivesNoModeInBothForms)
{
    for (bool full : {true, false}) {
        ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
            d.show();
            clickOn(static_cast<TVidSaveInFileDialog1&>(d).CancelButton1);
            return d.result();
        });
        EXPECT_EQ(SelectVidSaveInFile(nullptr, QStringLiteral("a.dbf"), full), 0);
        ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
            d.show();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
            return d.result();
        });
        EXPECT_EQ(SelectVidSaveInFile(nullptr, QStringLiteral("a.dbf"), full), 0);
    }
}

TEST_F(CalcTekIndexDialogs, OkWithThePresetButtonReplacesTheFile)
{
    ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        d.show();
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Файл a.dbf уже существует!"));
        EXPECT_TRUE(dialog.RadioButton1->isChecked());
        clickOn(dialog.OkButton1);
        return d.result();
    });
    EXPECT_EQ(SelectVidSaveInFile(nullptr, QStringLiteral(" a.dbf "), true), 1);
}

TEST_F(CalcTekIndexDialogs, TheReducedFormOffersReplaceAndAppendOnly)
{
    ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        d.show();
        EXPECT_FALSE(dialog.RadioButton3->isVisible());
        EXPECT_EQ(dialog.RadioButton2->text(), QStringLiteral("Добавлять данные в файл"));
        clickOn(dialog.RadioButton2);
        clickOn(dialog.OkButton1);
        return d.result();
    });
    EXPECT_EQ(SelectVidSaveInFile(nullptr, QStringLiteral("a.dbf"), false), 2);
    ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        d.show();
        EXPECT_TRUE(dialog.RadioButton3->isVisible());
        clickOn(dialog.RadioButton3);
        clickOn(dialog.OkButton1);
        return d.result();
    });
    EXPECT_EQ(SelectVidSaveInFile(nullptr, QStringLiteral("a.dbf"), true), 3);
}

TEST_F(CalcTekIndexDialogs, TheParameterDialogStoresWhatItShowsAndWhatIsTyped)
{
    CalcTekIndexSettings p;
    p.VidIndex = 7;
    p.VidIndexMaterials = 5;
    p.InputWord = 9;
    TIndexCalcParamDialog1 dialog;
    dialog.SetParams(p, QStringLiteral("G"));
    EXPECT_EQ(dialog.VidIndexComboBox1->currentIndex(), 0);
    EXPECT_FALSE(dialog.IndexMaterialsCheckBox1->isChecked());
    EXPECT_FALSE(dialog.TekCenaMaterialsCheckBox1->isChecked());
    EXPECT_FALSE(dialog.SmallFormRadioButton1->isChecked());
    EXPECT_FALSE(dialog.LargeFormRadioButton1->isChecked());
    dialog.show();
    clickOn(dialog.TekCenaMashineCheckBox1);
    clickOn(dialog.IndexMashineCheckBox1); // the other box of the kind goes off
    dialog.KoeffNRTekEdit1->clear();
    clickOn(dialog.KoeffNRTekEdit1);
    typeText(QStringLiteral("0,9"));
    clickOn(dialog.SmallFormRadioButton1);
    clickOn(dialog.OkButton1);
    const CalcTekIndexSettings& got = dialog.GetParams();
    EXPECT_EQ(got.VidIndex, 0);
    EXPECT_EQ(got.VidIndexMashine, 1);
    EXPECT_EQ(got.VidIndexMaterials, 0);
    EXPECT_EQ(got.aKoeffNRTek, QStringLiteral("0.9"));
    EXPECT_EQ(got.InputWord, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
