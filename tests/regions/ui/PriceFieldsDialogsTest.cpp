// The dialogs of copying and emptying prices of regions: the rule of
// "Принять" over the seven boxes, and the options of the copy (labels, the
// "..." button, the path given back without its leading blank).

#include "regions/ui/TCheckResursDialog1.h"
#include "regions/ui/TCopyFieldsDialog2_1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using C = PriceFieldsDialogPort::Component;

TEST(TCheckResursDialog1, AcceptIsEnabledWhileABoxIsOnOnceTheBoxesChanged)
{
    TCheckResursDialog1 dialog;
    // The rule is applied when a box changes, not when the dialog is built, so the button starts
    // enabled although no box is on.
    EXPECT_TRUE(dialog.OkButton1->isEnabled()) << "nothing clicked yet";
    PriceFieldsDialogPort::Components flags{};
    // Two boxes are on, so the first click leaves one and the button stays enabled; the second
    // click leaves none.
    flags[C::C2Mashine] = flags[C::C2Preyskurant] = true;
    dialog.SetParams(flags);
    EXPECT_EQ(dialog.GetParams(), flags);
    EXPECT_TRUE(dialog.C2MashineCheckBox1->isChecked());
    EXPECT_TRUE(dialog.OkButton1->isEnabled());

    dialog.C2MashineCheckBox1->click();
    EXPECT_TRUE(dialog.OkButton1->isEnabled());
    dialog.C2PreyskurantCheckBox1->click();
    EXPECT_FALSE(dialog.OkButton1->isEnabled()) << "the last box switched off";
    dialog.C1ZatratyTrudaCheckBox1->click();
    EXPECT_TRUE(dialog.OkButton1->isEnabled());
    // GetParams must follow the clicks, not the flags handed in by SetParams.
    PriceFieldsDialogPort::Components only{};
    only[C::C1ZatratyTruda] = true;
    EXPECT_EQ(dialog.GetParams(), only);

    // A change made by the program counts like a click: the last box goes off and the button with
    // it.
    dialog.SetParams({});
    EXPECT_FALSE(dialog.OkButton1->isEnabled()) << "SetParams switched the last box off";
}

TEST(TCopyFieldsDialog2_1, LabelsTheFileButtonAndThePathGivenBack)
{
    TCopyFieldsDialog2_1 dialog;
    // The texts go in as other base, other region, open base, open region.
    dialog.SetParams({"Вторая", "Второй", "Демо", "Первый"}, false, QStringLiteral("/tmp/x.dbf"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Копирование значений полей"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Скопировать ценовые показатели из"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("НБ \"Вторая\""));
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("район \"Второй\""));
    EXPECT_EQ(dialog.Label4->text(), QStringLiteral("в НБ \"Демо\""));
    EXPECT_EQ(dialog.Label5->text(), QStringLiteral("район \"Первый\"?"));
    // The panel shows the path with a blank in front, which GetParams has to take off again or the
    // file would not be found.
    EXPECT_EQ(dialog.FileFilterPanel1->text(), QStringLiteral(" /tmp/x.dbf"));
    // The file can be picked only while the filter is switched on, so the button follows the box
    // in both directions.
    EXPECT_FALSE(dialog.FileFilterSpeedButton1->isEnabled());

    dialog.UseFilterFileCheckBox1->click();
    EXPECT_TRUE(dialog.FileFilterSpeedButton1->isEnabled());
    // Starts as the opposite of the expected value, so the result must come from the dialog.
    bool use = false;
    QString file;
    dialog.GetParams(use, file);
    EXPECT_TRUE(use);
    EXPECT_EQ(file, QStringLiteral("/tmp/x.dbf"));
    dialog.UseFilterFileCheckBox1->click();
    EXPECT_FALSE(dialog.FileFilterSpeedButton1->isEnabled());
}

} // namespace
