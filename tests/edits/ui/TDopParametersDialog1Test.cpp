// The additional-parameters dialog through the dialog port: filled from the
// values, the ordinal number only for one position, the boxes handed back on
// OK and nothing on Cancel; the input box through the window's hook.

#include "edits/ui/EditingDialogs.h"
#include "edits/ui/TDopParametersDialog1.h"
#include "platform/ui/DialogRunner.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(TDopParametersDialog1, runsThroughThePort)
{
    ui::ScriptedDialogs scripted;
    ui::installDialogs(&scripted);
    EditingDialogs port(nullptr, {});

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

TEST(TDopParametersDialog1, theInputBoxIsTheWindowsHook)
{
    QString value = QStringLiteral("1");
    EXPECT_FALSE(EditingDialogs(nullptr, {}).runInputBox("c", "p", value)) << "no hook: cancelled";
    EditingDialogs port(nullptr, [](const QString& caption, const QString& prompt, QString& v) {
        v = caption + prompt + v;
        return true;
    });
    EXPECT_TRUE(port.runInputBox(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("cp1"));
}
