// The additional-parameters dialog: its boxes by the type letter and the
// mode, what OK hands back, the length check of a machine's product code and
// the filters of the extension and the percentage, driven as a person drives
// it; the input box through the input service.

#include "edits/ui/TDopParametersDialog1.h"
#include "edits/TForm1Attributes.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Scripted.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Fills the text fields with distinct values, so a box that is mixed up or not carried over shows
// in the comparison. The other two check marks keep their defaults. Tests that type into a box
// clear its field first.
EditingDialogPort::DopParameters values(const char16_t* letter, int mode)
{
    EditingDialogPort::DopParameters v;
    v.TipLetter = QString::fromUtf16(letter);
    v.Mode = mode;
    v.Number = QStringLiteral("12");
    v.Extension = QStringLiteral("Б");
    v.PR_M = QStringLiteral("5");
    v.KOD_OKP = QStringLiteral("77");
    v.KPRIV = QStringLiteral("1.5");
    v.U_OKPD2 = QStringLiteral("01.1");
    v.TR4 = true;
    return v;
}

} // namespace

TEST(TDopParametersDialog1, TheBoxesFollowTheLetterAndTheMode)
{
    for (const char16_t* letter : {u"Е", u"ц", u"С", u"З", u"Х", u"М", u"к"}) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(QString::fromUtf16(letter).toStdString() + " mode " + std::to_string(mode));
            TDopParametersDialog1 d;
            d.SetParams(values(letter, mode));
            // The expected states come from the same rule the commands use. The test therefore
            // shows that the dialog follows DopControls, not that the rule itself is right.
            const TForm1Attributes::DopBoxes b = TForm1Attributes::DopControls(QString::fromUtf16(letter), mode);
            EXPECT_EQ(d.NumberPosEdit1->isEnabled(), b.Number);
            EXPECT_EQ(d.ExtentionPosEdit1->isEnabled(), b.Extension);
            EXPECT_EQ(d.UchetX40InC4CheckBox1->isEnabled(), b.C4);
            EXPECT_EQ(d.UchetX40InTR4CheckBox1->isEnabled(), b.TR4);
            EXPECT_EQ(d.UchetNR_SPCheckBox1->isEnabled(), b.NR_SP);
            EXPECT_EQ(d.ProcentMaterialsEdit1->isEnabled(), b.PR_M);
            // isHidden is asked and not isVisible, because the dialog is not shown here and
            // isVisible would be false for each of its boxes.
            EXPECT_TRUE(d.ProcentMaterialsEdit1->isHidden());
            EXPECT_EQ(d.KodOKPEdit1->isEnabled(), b.KOD_OKP);
            EXPECT_EQ(d.KodOKPLabel1->isEnabled(), b.KodOKPLabel);
            // This box stays disabled for each letter and mode tried, while its label still
            // follows the rule.
            EXPECT_FALSE(d.KPrivEdit1->isEnabled());
            EXPECT_EQ(d.KPrivLabel1->isEnabled(), b.KPrivLabel);
            EXPECT_EQ(d.KodOKPEdit1->maxLength(), 14);
            EXPECT_EQ(d.windowTitle(), mode == 1 ? QStringLiteral("Дополнительные параметры расценки для тек. сборника")
                                                 : QStringLiteral("Дополнительные параметры расценки"));
            EXPECT_FALSE(d.OKPD2SpeedButton1->isEnabled()) << "no OKPD2 book";

            // Every box changed: the disabled and hidden ones come back as given.
            for (QLineEdit* e : {d.NumberPosEdit1, d.ExtentionPosEdit1, d.ProcentMaterialsEdit1, d.KodOKPEdit1,
                                 d.KPrivEdit1, d.KodOKPD2Edit1})
                e->setText(QStringLiteral("9"));
            // Setting a box from code works even when it is disabled, so the values that must not
            // come back can be changed too.
            for (QCheckBox* c : {d.UchetX40InC4CheckBox1, d.UchetX40InTR4CheckBox1, d.UchetNR_SPCheckBox1})
                c->setChecked(!c->isChecked());
            const EditingDialogPort::DopParameters given = values(letter, mode), back = d.GetParams();
            // A box the user can edit gives its own text, 9; a disabled one gives the value passed
            // to SetParams, 12.
            EXPECT_EQ(back.Number, b.Number ? QStringLiteral("9") : given.Number);
            EXPECT_EQ(back.KOD_OKP, b.KOD_OKP ? QStringLiteral("9") : given.KOD_OKP);
            // The percentage comes back as given even where the rule enables its box, because the
            // box is hidden.
            EXPECT_EQ(back.PR_M, given.PR_M);
            EXPECT_EQ(back.KPRIV, given.KPRIV);
            EXPECT_EQ(back.U_OKPD2, QStringLiteral("9"));
            EXPECT_EQ(back.TR4, b.TR4 ? !given.TR4 : given.TR4);
        }
    }
}

TEST(TDopParametersDialog1, AMachinesProductCodeHasSixToTenCharacters)
{
    ScopedScriptedUi ui;
    // The cases stand on both sides of the limits: 5 and 11 characters are refused, 6 and 10
    // accepted. An empty code passes, and the small х is checked like the capital. For С there is
    // no such check, and a code may fill the box's 14 characters.
    const struct {
        const char16_t* letter;
        const char* code;
        bool accepted;
    } cases[] = {
        {u"Х", "12345", false}, {u"Х", "12345678901", false},   {u"х", "12345", false},
        {u"Х", "123456", true}, {u"Х", "1234567890", true},     {u"Х", "", true},
        {u"С", "1", true},      {u"С", "12345678901234", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TDopParametersDialog1 d;
        d.SetParams(values(c.letter, 0));
        ASSERT_TRUE(showActive(d));
        d.KodOKPEdit1->setText(QLatin1String(c.code));
        // The message must be announced before the click, since the dialog shows it while handling
        // OK.
        if (!c.accepted)
            ui.messages.expect(
                QStringLiteral("Длина кода ОКП для машин должна быть не менее 6 и не более 10 символов."));
        clickOn(d.OkButton1);
        QApplication::processEvents();
        EXPECT_EQ(d.isVisible(), !c.accepted);
        // A refused OK leaves the dialog open, and its result is still the 0 that a QDialog starts
        // with.
        EXPECT_EQ(d.result(), c.accepted ? int(QDialog::Accepted) : 0);
        if (!c.accepted) {
            EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Дополнительные параметры расценки"));
            EXPECT_EQ(ui.messages.shown().last().icon, ui::MsgIcon::Warning);
            EXPECT_TRUE(d.KodOKPEdit1->hasFocus());
        }
    }
}

TEST(TDopParametersDialog1, TheExtensionTakesOneCapitalCyrillicLetter)
{
    const struct {
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {{u"ж", u"Ж"}, {u"Я", u"Я"}, {u"а", u"А"}, {u"z", u""}, {u"7", u""}, {u"ё", u""}, {u"Ё", u""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        TDopParametersDialog1 d;
        EditingDialogPort::DopParameters v = values(u"Е", 0);
        // The field starts empty; with the Б from values() in it, the one place would already be
        // taken and the typed letter could not appear.
        v.Extension.clear();
        d.SetParams(v);
        ASSERT_TRUE(showActive(d));
        // The text goes in through key events, because the filter and the change to a capital
        // concern typing. Ё is refused like a Latin letter or a digit: in Unicode it lies outside
        // the run from А to Я.
        clickOn(d.ExtentionPosEdit1);
        typeText(QString::fromUtf16(c.typed));
        EXPECT_EQ(d.ExtentionPosEdit1->text(), QString::fromUtf16(c.shown));
    }
}

TEST(TDopParametersDialog1, ACommaInThePercentageIsAPoint)
{
    TDopParametersDialog1 d;
    EditingDialogPort::DopParameters v = values(u"Ц", 0);
    // Without this the typed text would join the 5 that values() puts into the box.
    v.PR_M.clear();
    d.SetParams(v);
    d.ProcentMaterialsEdit1->show(); // hidden in the form; shown to type into it
    ASSERT_TRUE(showActive(d));
    clickOn(d.ProcentMaterialsEdit1);
    typeText(QStringLiteral("1,5"));
    EXPECT_EQ(d.ProcentMaterialsEdit1->text(), QStringLiteral("1.5"));
}

TEST(TDopParametersDialog1, RunsThroughThePortAndCancelChangesNothing)
{
    ui::ScriptedDialogs scripted;
    ui::installDialogs(&scripted);
    TForm1Ptr madeForm = MakeTForm1(QString());
    TForm1& form = *madeForm;
    EditingDialogs port(form, nullptr, {});

    EditingDialogPort::DopParameters v = values(u"С", 0);
    // The script is found by the dialog's name, which is also what makes the cast inside it valid.
    // The number it returns becomes the outcome of the dialog.
    scripted.expect("TDopParametersDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TDopParametersDialog1&>(dialog);
        EXPECT_EQ(d.NumberPosEdit1->text(), QStringLiteral("12"));
        EXPECT_EQ(d.ExtentionPosEdit1->text(), QStringLiteral("Б"));
        EXPECT_TRUE(d.UchetX40InTR4CheckBox1->isChecked());
        // The script answers Accepted itself and does not press OK, so what is tested is the way
        // of the values through the port and back into v.
        d.KodOKPEdit1->setText(QStringLiteral("123"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(port.runDopParametersDialog(v));
    EXPECT_EQ(v.KOD_OKP, QStringLiteral("123")) << "as typed; the command fills it";
    EXPECT_EQ(v.Number, QStringLiteral("12"));

    // The second run starts from the v left by the first, so 123 must survive although the box
    // held 9 when the dialog was cancelled.
    scripted.expect("TDopParametersDialog1", [](QDialog& dialog) {
        static_cast<TDopParametersDialog1&>(dialog).KodOKPEdit1->setText(QStringLiteral("9"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(port.runDopParametersDialog(v));
    EXPECT_EQ(v.KOD_OKP, QStringLiteral("123")) << "Cancel changes nothing";
    // The service is installed as a plain pointer to a local object, so it has to be taken out
    // before that object goes; a failed ASSERT above would leave early and skip this line.
    ui::installDialogs(nullptr);
}

TEST(TDopParametersDialog1, theInputBoxIsTheInputService)
{
    TForm1Ptr madeForm = MakeTForm1(QString());
    TForm1& form = *madeForm;
    EditingDialogs port(form, nullptr, {});
    QString value = QStringLiteral("1");
    // Without a service the call reports a cancel and leaves the value alone, so callers need just
    // one way to handle both.
    EXPECT_FALSE(port.runInputBox("c", "p", value)) << "no service installed: cancelled";
    EXPECT_EQ(value, QStringLiteral("1"));

    ui::ScriptedInputs inputs;
    ui::installInputs(&inputs);
    // The answers are used in the order they are queued: the first call gets the text, the second
    // gets nullopt, which stands for Cancel.
    inputs.expect(QStringLiteral("typed"));
    inputs.expect(std::nullopt);
    EXPECT_TRUE(port.runInputBox(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("typed"));
    EXPECT_FALSE(port.runInputBox(QStringLiteral("c2"), QStringLiteral("p2"), value)) << "Cancel";
    EXPECT_EQ(value, QStringLiteral("typed"));
    // Each request is kept as caption and prompt joined by a bar. The call made before the service
    // was installed is not among them.
    EXPECT_EQ(inputs.asked(), (QStringList{QStringLiteral("c|p"), QStringLiteral("c2|p2")}));
    ui::installInputs(nullptr);
}
