// The additional-parameters dialog through the dialog port: filled from the
// values, the ordinal number only for one position, the boxes handed back on
// OK and nothing on Cancel; the input box through the input service.

#include "edits/ui/TDopParametersDialog1.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Scripted.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(TDopParametersDialog1, runsThroughThePort)
{
    ui::ScriptedDialogs scripted;
    ui::installDialogs(&scripted);
    TForm1 form{QString()};
    EditingDialogs port(form, nullptr);

    EditingDialogPort::DopParameters v;
    v.Mode = 0;
    v.Number = QStringLiteral("12");
    v.Extension = QStringLiteral("а");
    v.PR_M = QStringLiteral("5");
    v.TR4 = true;
    scripted.expect("TDopParametersDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TDopParametersDialog1&>(dialog);
        EXPECT_TRUE(d.NumberPosEdit1->isEnabled());
        EXPECT_EQ(d.NumberPosEdit1->text(), QStringLiteral("12"));
        EXPECT_EQ(d.ExtentionPosEdit1->text(), QStringLiteral("а"));
        EXPECT_TRUE(d.UchetX40InTR4CheckBox1->isChecked());
        EXPECT_EQ(d.KodOKPEdit1->maxLength(), EditingDialogPort::kKodOkpLength);
        d.KodOKPEdit1->setText(QStringLiteral("123"));
        d.UchetNR_SPCheckBox1->setChecked(true);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(port.runDopParametersDialog(v));
    EXPECT_EQ(v.KOD_OKP, QStringLiteral("123")) << "as typed; the command pads it";
    EXPECT_TRUE(v.NR_SP);
    EXPECT_EQ(v.PR_M, QStringLiteral("5"));
    EXPECT_EQ(v.Number, QStringLiteral("12"));

    v.Mode = 1;
    scripted.expect("TDopParametersDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TDopParametersDialog1&>(dialog);
        EXPECT_FALSE(d.NumberPosEdit1->isEnabled()) << "no ordinal number for a collection";
        d.ProcentMaterialsEdit1->setText(QStringLiteral("9"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(port.runDopParametersDialog(v));
    EXPECT_EQ(v.PR_M, QStringLiteral("5")) << "Cancel changes nothing";
    ui::installDialogs(nullptr);
}

TEST(TDopParametersDialog1, theInputBoxIsTheInputService)
{
    TForm1 form{QString()};
    EditingDialogs port(form, nullptr);
    QString value = QStringLiteral("1");
    EXPECT_FALSE(port.runInputBox("c", "p", value)) << "no service installed: cancelled";
    EXPECT_EQ(value, QStringLiteral("1"));

    ui::ScriptedInputs inputs;
    ui::installInputs(&inputs);
    inputs.expect(QStringLiteral("typed"));
    inputs.expect(std::nullopt);
    EXPECT_TRUE(port.runInputBox(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("typed"));
    EXPECT_FALSE(port.runInputBox(QStringLiteral("c2"), QStringLiteral("p2"), value)) << "Cancel";
    EXPECT_EQ(value, QStringLiteral("typed"));
    EXPECT_EQ(inputs.asked(), (QStringList{QStringLiteral("c|p"), QStringLiteral("c2|p2")}));
    ui::installInputs(nullptr);
}
