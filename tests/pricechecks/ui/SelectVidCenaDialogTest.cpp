// "Проверка соответствия цен ресурсов": the values given come back, each edit
// follows its box, the texts come back trimmed.
#include "pricechecks/ui/TSelectVidCenaDialog1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Passes values into the dialog with SetParams, clicks its boxes and reads the state back with
// GetParams, all on one dialog object that is not shown, so each step starts from the state the
// step before left.
TEST(SelectVidCenaDialog, TheParamsComeBackAndTheEditsFollowTheirBoxes)
{
    TSelectVidCenaDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Проверка соответствия цен ресурсов"));
    d.SetParams(2, true, QStringLiteral(" 7.5 "), false, QStringLiteral("20"));
    EXPECT_TRUE(d.C2_RadioButton1->isChecked());
    EXPECT_TRUE(d.ProcentVerticalEdit1->isEnabled());
    EXPECT_FALSE(d.ProcentGorizontEdit1->isEnabled());
    d.ProcentGorizontCheckBox1->click();
    d.ProcentVerticalCheckBox1->click();
    EXPECT_TRUE(d.ProcentGorizontEdit1->isEnabled());
    EXPECT_FALSE(d.ProcentVerticalEdit1->isEnabled());

    // Each variable starts with a value other than the one expected, so a GetParams that leaves
    // one unset fails the checks below.
    int vid = 0;
    bool vertical = true, gorizont = false;
    QString v, g;
    d.GetParams(vid, vertical, v, gorizont, g);
    EXPECT_EQ(vid, 2);
    EXPECT_FALSE(vertical);
    // The text of an edit comes back even when its box is unticked and the edit disabled.
    EXPECT_EQ(v, QStringLiteral("7.5"));
    EXPECT_TRUE(gorizont);
    EXPECT_EQ(g, QStringLiteral("20"));

    // Any kind but 1 is release prices; 1 is estimate prices.
    d.SetParams(0, false, QString(), false, QString());
    // The kind given as 0 comes back as 2, so GetParams does not return every number it was given.
    d.GetParams(vid, vertical, v, gorizont, g);
    EXPECT_EQ(vid, 2);
    d.SetParams(1, false, QString(), false, QString());
    d.GetParams(vid, vertical, v, gorizont, g);
    EXPECT_EQ(vid, 1);
    EXPECT_EQ(d.OkButton1->text(), QStringLiteral("Принять"));
    EXPECT_EQ(d.CancelButton1->text(), QStringLiteral("Отменить"));
    EXPECT_EQ(d.HelpButton1->text(), QStringLiteral("Справка"));
}

} // namespace
