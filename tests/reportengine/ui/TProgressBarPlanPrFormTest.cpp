// The progress window of report forms: Cancel and Esc ask the question, Yes
// cancels, No goes on, and a new run starts uncancelled.

#include "reportengine/ui/TProgressBarPlanPrForm.h"

#include "support/TestUi.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::u8;

TEST(TProgressBarPlanPrForm, CancelAsksAndAnewRunStartsUncancelled)
{
    testing_support::ScopedScriptedUi ui;
    TProgressBarPlanPrForm window;
    EXPECT_EQ(window.windowTitle(), u8("Обработка"));
    EXPECT_EQ(window.CancelButton1->text(), u8("Отменить"));
    // The test never calls show itself: the window has to be visible once the range and the text
    // are set.
    window.setRange(10);
    window.setText(u8("Выпуск: Проверочная форма"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Label1->text(), u8("Выпуск: Проверочная форма"));
    window.setValue(4);
    EXPECT_EQ(window.ProgressBar1->value(), 4);

    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    ui.messages.expect(u8("Отменить текущую операцию?"), ui::MsgResult::No);
    QTest::mouseClick(window.CancelButton1, Qt::LeftButton);
    EXPECT_FALSE(window.isCanceled());
    ui.messages.expect(u8("Отменить текущую операцию?"), ui::MsgResult::Yes);
    // The key goes to the window, not to the button, and must lead to the same question.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isCanceled());
    EXPECT_TRUE(window.isVisible()) << "Esc does not close the window";
    // ASSERT stops the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_EQ(ui.messages.shown()[0].caption, u8("Обработка"));
    EXPECT_EQ(ui.messages.shown()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);

    // The flag is still true from Yes and the bar stands at 4, so both checks would fail if reset
    // left either alone.
    window.reset();
    EXPECT_FALSE(window.isCanceled());
    EXPECT_EQ(window.ProgressBar1->value(), 0);
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
}
