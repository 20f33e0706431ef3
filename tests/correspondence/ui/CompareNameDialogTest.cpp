// "Настройка параметров" through the modal runner: the boxes a click enables
// and disables, disabled boxes returning their states, Esc cancelling.

#include "correspondence/ui/TCompareNameDialog1.h"

#include "platform/ui/DialogRunner.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A box clicked on its indicator (its middle may lie past its caption).
void tick(QCheckBox* box)
{
    clickOn(box, QPoint(8, box->height() / 2));
}

TEST(CompareNameDialog, ClicksFollowTheEnablingAndDisabledBoxesKeepTheirStates)
{
    ScopedScriptedWidgets ui;
    TCompareNameDialog1 d;
    TCompareNameDialog1::Setup s; // by codes: the source base's caption, names editable, TR/ZSR not allowed
    s.sourceBaseCaption = true;
    d.SetParams(s);
    EXPECT_EQ(d.MaterialsCxxx_9xxxCheckBox1->text(),
              QStringLiteral("Не учитывать материалы с кодом Сxxx-9xxx в исходной НБ"));
    ui.dialogs.expect("TCompareNameDialog1", [&](QDialog&) {
        EXPECT_TRUE(showActive(d));
        EXPECT_FALSE(d.PerenosTrZsrCheckBox1->isEnabled());
        tick(d.MaterialCheckBox1);
        EXPECT_FALSE(d.MaterialsCxxx_9xxxCheckBox1->isEnabled());
        EXPECT_TRUE(d.MaterialsCxxx_9xxxCheckBox1->isChecked());
        tick(d.MashineCheckBox1);
        tick(d.ZatratyTrudaCheckBox1);
        EXPECT_FALSE(d.OkButton1->isEnabled()) << "no kind";
        tick(d.ZatratyTrudaCheckBox1);
        EXPECT_TRUE(d.OkButton1->isEnabled());
        tick(d.CompareNameCheckBox1);
        EXPECT_FALSE(d.RegisterCheckBox1->isEnabled());
        EXPECT_TRUE(d.OkButton1->isEnabled()) << "codes are still compared";
        clickOn(d.OkButton1);
        return d.result();
    });
    EXPECT_EQ(ui::execDialog(d), QDialog::Accepted);
    CompareNameParams expected;
    expected.material = false;
    expected.mashine = false;
    expected.compareName = false;
    EXPECT_EQ(d.GetParams(), expected) << "the disabled boxes kept their states";
}

TEST(CompareNameDialog, EscCancels)
{
    ScopedScriptedWidgets ui;
    TCompareNameDialog1 d;
    TCompareNameDialog1::Setup s;
    s.compact = true;
    d.SetParams(s);
    ui.dialogs.expect("TCompareNameDialog1", [&](QDialog&) {
        EXPECT_TRUE(showActive(d));
        EXPECT_FALSE(d.CompareNameCheckBox1->isVisible());
        pressKey(Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(ui::execDialog(d), QDialog::Rejected);
}

} // namespace
