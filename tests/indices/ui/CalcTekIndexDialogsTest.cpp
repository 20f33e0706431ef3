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
#include <QSpinBox>

using namespace testing_support;

namespace {

// Plays a user at two dialogs with clicks, keys and typed text, and checks what the calling code
// receives. AskVidSaveInFile runs its own dialog, so a handler is queued under the dialog's name
// before the call, and the result it returns ends the dialog: 0 for no choice, otherwise the
// number of the chosen button. The parameter dialog is made directly: SetParams fills it, the
// controls are worked on the shown window, and GetParams is read after the accept button. Many
// controls open only after another is ticked, so the order of the clicks matters.
class CalcTekIndexDialogs : public ::testing::Test {
protected:
    ScopedScriptedWidgets ui;
};

TEST_F(CalcTekIndexDialogs, CancelOrEscGivesNoModeInBothForms)
{
    // The full and the reduced form must give up in the same way, so both exits are tried in each.
    for (bool full : {true, false}) {
        ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
            d.show();
            clickOn(static_cast<TVidSaveInFileDialog1&>(d).CancelButton1);
            return d.result();
        });
        EXPECT_EQ(AskVidSaveInFile(nullptr, QStringLiteral("a.dbf"), full), 0);
        ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
            d.show();
            // The key is sent straight to the dialog, which does not depend on the window having
            // the keyboard focus. QDialog answers Escape by rejecting, so the result equals that
            // of the cancel button.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
            return d.result();
        });
        EXPECT_EQ(AskVidSaveInFile(nullptr, QStringLiteral("a.dbf"), full), 0);
    }
}

TEST_F(CalcTekIndexDialogs, OkWithThePresetButtonReplacesTheFile)
{
    ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        d.show();
        // The call below passes the name with blanks around it, and the label shows it without
        // them.
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Файл a.dbf уже существует!"));
        EXPECT_TRUE(dialog.RadioButton1->isChecked());
        clickOn(dialog.OkButton1);
        return d.result();
    });
    // The handler clicks only the accept button, so 1 is the mode of the button already chosen
    // when the dialog opens.
    EXPECT_EQ(AskVidSaveInFile(nullptr, QStringLiteral(" a.dbf "), true), 1);
}

TEST_F(CalcTekIndexDialogs, TheReducedFormOffersReplaceAndAppendOnly)
{
    ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        // Showing comes first because a child of a hidden window is never visible; without it the
        // check of the third button would pass in either form.
        d.show();
        EXPECT_FALSE(dialog.RadioButton3->isVisible());
        EXPECT_EQ(dialog.RadioButton2->text(), QStringLiteral("Добавлять данные в файл"));
        clickOn(dialog.RadioButton2);
        clickOn(dialog.OkButton1);
        return d.result();
    });
    // Append is 2 in this form, although it offers only two buttons.
    EXPECT_EQ(AskVidSaveInFile(nullptr, QStringLiteral("a.dbf"), false), 2);
    ui.dialogs.expect(QStringLiteral("VidSaveInFileDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        d.show();
        EXPECT_TRUE(dialog.RadioButton3->isVisible());
        clickOn(dialog.RadioButton3);
        clickOn(dialog.OkButton1);
        return d.result();
    });
    // The full form has the third button, and it gives the third mode.
    EXPECT_EQ(AskVidSaveInFile(nullptr, QStringLiteral("a.dbf"), true), 3);
}

TEST_F(CalcTekIndexDialogs, TheParameterDialogStoresWhatItShowsAndWhatIsTyped)
{
    // The three stored values lie outside what the controls can show. The combo box falls back to
    // its first entry, while the boxes and the form buttons stay unset.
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
    clickOn(dialog.IndexMashineCheckBox1);    // the other box of the kind goes off
    clickOn(dialog.IndekSMR_NR_SP_CheckBox1); // the coefficients open to typing
    clickOn(dialog.UseKoeffNRSPCheckBox1);
    // The field already holds a preset, so it is emptied before typing. It takes keys only because
    // the two clicks above have opened it.
    dialog.KoeffNRTekEdit1->clear();
    clickOn(dialog.KoeffNRTekEdit1);
    typeText(QStringLiteral("0,9"));
    clickOn(dialog.SmallFormRadioButton1);
    clickOn(dialog.OkButton1);
    const CalcTekIndexSettings& got = dialog.GetParams();
    // What the dialog showed is stored, not the 7 it was given; the materials kind likewise
    // becomes 0.
    EXPECT_EQ(got.VidIndex, 0);
    // 1 stands for the index box and 2 for the current price box of a kind. The index box was
    // clicked last and won.
    EXPECT_EQ(got.VidIndexMashine, 1);
    EXPECT_EQ(got.VidIndexMaterials, 0);
    // Typed with a comma, stored with a point.
    EXPECT_EQ(got.aKoeffNRTek, QStringLiteral("0.9"));
    EXPECT_EQ(got.InputWord, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Each rule of the dependent controls, through clicks on the shown dialog.
TEST_F(CalcTekIndexDialogs, TheDependentControlsFollowTheChoices)
{
    CalcTekIndexSettings p;
    p.aCheckedSbornikEdNorma.clear();
    // With these kinds at 0 no box starts ticked, so each click below turns its box on.
    p.VidIndexMaterials = 0;
    p.VidIndexMashine = 0;
    p.VidIndexZatratyTruda = 0;
    TIndexCalcParamDialog1 d;
    d.SetParams(p, QStringLiteral("G"));
    d.show();
    // The empty flags are ten "0": with all collections the indicator is red.
    EXPECT_EQ(d.KindsIndicatorColor(), QStringLiteral("red"));
    EXPECT_EQ(d.KindsIndicatorHint(), QStringLiteral("Сборники единичных расценок не выбраны"));
    EXPECT_TRUE(d.SelectSbornikEdNormaButton1->isEnabled());
    EXPECT_TRUE(d.IndexMaterialsCheckBox1->isEnabled()) << "all collections: the kind rows";
    EXPECT_FALSE(d.TekCenaTransportCheckBox1->isEnabled()) << "freight not among the kinds";
    EXPECT_FALSE(d.NoUseMaterialsCxxx_9xxxCheckBox1->isEnabled()) << "no materials box ticked";
    EXPECT_FALSE(d.SelectRayonButton1->isEnabled());
    EXPECT_FALSE(d.UseKoeffNRSPCheckBox1->isEnabled()) << "the index to СМР is not ticked";
    EXPECT_FALSE(d.PrintOnlyFirstPositionOglavlCheckBox1->isEnabled());
    EXPECT_TRUE(d.OkButton1->isEnabled());

    // Changing to the resource collections closes what belongs to unit rates and also clears the
    // indicator's colour and hint.
    clickOn(d.SborResursRadioButton1);
    EXPECT_EQ(d.KindsIndicatorColor(), QString()) << "the button face";
    EXPECT_EQ(d.KindsIndicatorHint(), QString());
    EXPECT_FALSE(d.SelectSbornikEdNormaButton1->isEnabled());
    EXPECT_FALSE(d.IndekSMR_NR_SP_CheckBox1->isEnabled());
    EXPECT_TRUE(d.IndexMashineCheckBox1->isEnabled());
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "resource collections without a kind box";
    // One ticked kind box is enough to open the accept button again, and since it is a materials
    // box it opens the materials option too.
    clickOn(d.TekCenaMaterialsCheckBox1);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_TRUE(d.NoUseMaterialsCxxx_9xxxCheckBox1->isEnabled()) << "a materials box ticked";
    // Two boxes of one kind exclude each other, but only within that kind: the materials box
    // ticked earlier must stay.
    clickOn(d.IndexMashineCheckBox1);
    clickOn(d.TekCenaMashineCheckBox1);
    EXPECT_FALSE(d.IndexMashineCheckBox1->isChecked()) << "the other box of machines goes off";
    EXPECT_TRUE(d.TekCenaMaterialsCheckBox1->isChecked()) << "and nothing else";

    // Unit rates need no kind box, so the accept button is open although the kind rows are closed.
    clickOn(d.SborEdNormaRadioButton1);
    EXPECT_TRUE(d.IndekSMR_NR_SP_CheckBox1->isEnabled());
    EXPECT_FALSE(d.IndexMaterialsCheckBox1->isEnabled()) << "unit rates: no kind rows";
    EXPECT_TRUE(d.SelectSbornikEdNormaButton1->isEnabled());
    EXPECT_TRUE(d.OkButton1->isEnabled());

    // The coefficients open in steps: the index box opens the use box, that one opens the box of
    // each coefficient, and each of these opens its own field.
    clickOn(d.IndekSMR_NR_SP_CheckBox1);
    EXPECT_TRUE(d.UseKoeffNRSPCheckBox1->isEnabled());
    EXPECT_FALSE(d.UseKoeffNRBaseCheckBox1->isEnabled());
    clickOn(d.UseKoeffNRSPCheckBox1);
    EXPECT_TRUE(d.UseKoeffNRBaseCheckBox1->isEnabled());
    EXPECT_FALSE(d.KoeffNRBaseEdit1->isEnabled()) << "its box unticked";
    EXPECT_TRUE(d.KoeffNRTekEdit1->isEnabled()) << "its box ticked";
    EXPECT_TRUE(d.ProcentOkruglNRSPCheckBox1->isEnabled());
    // Compared with the box and not with a fixed value, so the check holds whatever the box's
    // preset is.
    EXPECT_EQ(d.KolZnakProcentOkruglNRSPUpDown1->isEnabled(), d.ProcentOkruglNRSPCheckBox1->isChecked());

    // This box starts ticked, so the first click closes its field and all that depends on it. The
    // deviation field needs both this box and the one below it.
    clickOn(d.EdKoeffZPCheckBox1); // off
    EXPECT_FALSE(d.EdKoeffZPEdit1->isEnabled());
    EXPECT_FALSE(d.EdKoeffZPOnlyPriOtkloneniiCheckBox1->isEnabled());
    EXPECT_FALSE(d.EdKoeffZPOtklonenieEdit1->isEnabled());
    clickOn(d.EdKoeffZPCheckBox1);
    clickOn(d.EdKoeffZPOnlyPriOtkloneniiCheckBox1);
    EXPECT_TRUE(d.EdKoeffZPOtklonenieEdit1->isEnabled());

    // The option belongs to entry 4 alone of the two tried; entry 3 closes it again.
    d.VidIndexComboBox1->setCurrentIndex(4);
    EXPECT_TRUE(d.PrintOnlyFirstPositionOglavlCheckBox1->isEnabled()) << "По оглавлению";
    d.VidIndexComboBox1->setCurrentIndex(3);
    EXPECT_FALSE(d.PrintOnlyFirstPositionOglavlCheckBox1->isEnabled());
    clickOn(d.SelectBaseRayonRadioButton1);
    EXPECT_TRUE(d.SelectRayonButton1->isEnabled());
}

TEST_F(CalcTekIndexDialogs, TheKindsFlagsAreTenAndFreightFollowsTheTenth)
{
    // Ten ones give the green shade and a partial choice gives yellow. Nine ones become
    // "0111111111": one kind is missing, so the colour is yellow, yet the last digit is 1 and
    // freight stays open.
    const struct {
        const char* flags;
        const char* color;
        bool transport;
    } cases[] = {
        {"111111111", "yellow", true}, // nine: a "0" in front, so the tenth stays ticked
        {"1111111111", "#c0dcc0", true},
        {"1111111110", "yellow", false},
        {"0000000001", "yellow", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        CalcTekIndexSettings p;
        p.aCheckedSbornikEdNorma = QString::fromLatin1(c.flags);
        // The settings ask for the current price of freight. Where the tenth flag is 0 the box is
        // closed and unticked, and so 0 is stored instead of 2.
        p.VidIndexTransport = 2;
        TIndexCalcParamDialog1 d;
        d.SetParams(p, QStringLiteral("G"));
        d.show();
        EXPECT_EQ(d.KindsIndicatorColor(), QString::fromLatin1(c.color));
        EXPECT_EQ(d.TekCenaTransportCheckBox1->isEnabled(), c.transport);
        EXPECT_EQ(d.TekCenaTransportCheckBox1->isChecked(), c.transport) << "a disabled freight box is unticked";
        // Accepted without touching a control, so the results show what SetParams alone has put
        // right.
        clickOn(d.OkButton1);
        EXPECT_EQ(d.GetParams().aCheckedSbornikEdNorma.size(), 10);
        EXPECT_EQ(d.GetParams().VidIndexTransport, c.transport ? 2 : 0);
    }
    // Kinds are counted from 1, so kind 3 is the third character, at index 2.
    QString flags = QStringLiteral("0000000000");
    TIndexCalcParamDialog1::SetKindChecked(flags, 3, true);
    EXPECT_EQ(flags, QStringLiteral("0010000000"));
    EXPECT_TRUE(TIndexCalcParamDialog1::IsKindChecked(QStringLiteral("0020000000"), 3)) << "any digit but 0";
    EXPECT_FALSE(TIndexCalcParamDialog1::IsKindChecked(QStringLiteral("001"), 4)) << "past the end";
    EXPECT_FALSE(TIndexCalcParamDialog1::IsKindChecked(QStringLiteral("00x"), 3));
}

// One configuration set through the controls: every result of "Принять".
TEST_F(CalcTekIndexDialogs, AcceptingGivesEveryResultOfTheControls)
{
    CalcTekIndexSettings p;
    p.aRayon = QStringLiteral("51");
    p.aRayon_X = QStringLiteral("51-X");
    p.aPoyas = QStringLiteral("2");
    // Kinds 1, 3, 5, 7 and 9 are chosen and the tenth is not, which keeps freight closed.
    p.aCheckedSbornikEdNorma = QStringLiteral("1010101010");
    TIndexCalcParamDialog1 d;
    d.SetParams(p, QStringLiteral("G"));
    QStringList asked;
    // The dialog shows a region by the name this function returns. The function is set after
    // SetParams, so the name must still appear for a region already stored; each request is
    // recorded to prove there was just one.
    d.SetRayonNamer([&asked](const QString& rayon, const QString& rayonX, const QString& poyas) {
        asked << rayon + u'|' + rayonX + u'|' + poyas;
        return QStringLiteral("51 Район пятьдесят первый");
    });
    d.show();
    EXPECT_EQ(asked, QStringList{QStringLiteral("51|51-X|2")}) << "the stored region named once";
    EXPECT_EQ(d.RayonLabel1->text(), QStringLiteral("51 Район пятьдесят первый"));
    d.KolRoundUpDown1->setValue(4);
    clickOn(d.EdKoeffZPOnlyPriOtkloneniiCheckBox1);
    d.EdKoeffZPEdit1->setText(QStringLiteral(" 1.2 "));
    d.EdKoeffZPOtklonenieEdit1->setText(QStringLiteral("0.5"));
    clickOn(d.LargeFormRadioButton1);
    // Entry 4 has to be chosen before the next click, as it opens the option clicked there.
    d.VidIndexComboBox1->setCurrentIndex(4);
    clickOn(d.PrintOnlyFirstPositionOglavlCheckBox1);
    clickOn(d.IndexMaterialsCheckBox1);
    clickOn(d.TekCenaMashineCheckBox1);
    // The box is closed because the tenth flag is 0, so the click has no effect and the result
    // below is 0.
    clickOn(d.TekCenaTransportCheckBox1);
    clickOn(d.SelectBaseRayonRadioButton1);
    // Each of these clicks opens the next control; in another order some would fall on closed
    // boxes and change nothing.
    clickOn(d.IndekSMR_NR_SP_CheckBox1);
    clickOn(d.UseKoeffNRSPCheckBox1);
    clickOn(d.UseKoeffNRBaseCheckBox1);
    d.KoeffNRBaseEdit1->setText(QStringLiteral("1.1"));
    // Unticking takes away only the use of the coefficient: its value, 0.8, is still given back
    // below.
    clickOn(d.UseKoeffSPTekCheckBox1); // off
    clickOn(d.ProcentOkruglNRSPCheckBox1);
    // The number of digits is set after its box has been ticked, since the box opens this field.
    d.KolZnakProcentOkruglNRSPUpDown1->setValue(1);
    clickOn(d.NoUsedKorzinaCheckBox1);
    clickOn(d.OutZeroC1CheckBox1);
    clickOn(d.OkButton1);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const CalcTekIndexSettings& g = d.GetParams();
    EXPECT_EQ(g.KolRound, 4);
    EXPECT_TRUE(g.UseEdKoeffZP);
    EXPECT_EQ(g.EdKoeffZP, QStringLiteral("1.2")) << "trimmed";
    EXPECT_TRUE(g.bUseEdKoeffZPOnlyPriOtklonenii);
    EXPECT_EQ(g.aEdKoeffZPOtklonenie, QStringLiteral("0.5"));
    EXPECT_EQ(g.InputWord, 2);
    EXPECT_EQ(g.SbornikiDiapason, 0);
    EXPECT_EQ(g.VidIndex, 4);
    // Not clicked in this test: ticking a materials box leaves the option at the value it came
    // with.
    EXPECT_TRUE(g.bNoUseMaterialsCxxx_9xxx) << "as set";
    EXPECT_EQ(g.VidIndexMaterials, 1);
    EXPECT_EQ(g.VidIndexMashine, 2);
    EXPECT_EQ(g.VidIndexZatratyTruda, 0);
    EXPECT_EQ(g.VidIndexTransport, 0) << "freight is not among the ticked kinds (the tenth is 0)";
    EXPECT_TRUE(g.bUseBaseRayon);
    // Choosing the base region without picking another keeps the three stored parts of the region
    // as they were.
    EXPECT_EQ(g.aRayon, QStringLiteral("51"));
    EXPECT_EQ(g.aRayon_X, QStringLiteral("51-X"));
    EXPECT_EQ(g.aPoyas, QStringLiteral("2"));
    EXPECT_TRUE(g.bIndekSMR_NR_SP);
    EXPECT_TRUE(g.bUseKoeffNRSP);
    EXPECT_TRUE(g.bUseKoeffNRBase);
    EXPECT_EQ(g.aKoeffNRBase, QStringLiteral("1.1"));
    EXPECT_TRUE(g.bUseKoeffNRTek);
    // The field was never edited, so it gives back its preset together with the ticked box.
    EXPECT_EQ(g.aKoeffNRTek, QStringLiteral("0.85"));
    EXPECT_FALSE(g.bUseKoeffSPBase);
    EXPECT_EQ(g.aKoeffSPBase, QStringLiteral("1"));
    EXPECT_FALSE(g.bUseKoeffSPTek);
    EXPECT_EQ(g.aKoeffSPTek, QStringLiteral("0.8"));
    EXPECT_TRUE(g.bProcentOkruglNRSP);
    EXPECT_EQ(g.KolZnakProcentOkruglNRSP, 1);
    // Already ten digits long, so the flags come back unchanged.
    EXPECT_EQ(g.aCheckedSbornikEdNorma, QStringLiteral("1010101010"));
    EXPECT_TRUE(g.bNoUsedKorzina);
    EXPECT_FALSE(g.bNoUsedZayavka);
    EXPECT_TRUE(g.bOutNoZeroC1);
    EXPECT_TRUE(g.bPrintOnlyFirstPositionOglavl);
}

} // namespace
