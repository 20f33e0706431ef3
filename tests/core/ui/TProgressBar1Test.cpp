/*
 * Takes a progress window through its runs: start, steps, the cancel question and a fresh start.
 * ScopedScriptedWidgets answers the message boxes, so a test has to queue the answer with expect
 * before it clicks or presses Esc, and can then examine the box through shown(). A Yes sets a
 * cancel flag that holds the bar still until Start clears it. The last test reaches the same
 * window through the progress service and its Feedback interface.
 */
#include "core/ui/TProgressBar1.h"
#include "support/TestUiWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedWidgets;

namespace {

const QString kQuestion = QStringLiteral("Отменить текущую операцию?");

// sendEvent delivers at once and does not take ownership, so the event can live on the stack, and
// the question has been asked and answered when the function returns. The target needs no keyboard
// focus.
void pressEsc(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST(TProgressBar1, CancelQuestion)
{
    // Esc arrives at the widget that has the focus, which may be the button, so the window has to
    // ask in that case as well.
    enum Trigger { Button, EscOnWindow, EscOnButton };
    struct Case {
        Trigger trigger;
        ui::MsgResult answer;
    };
    for (const Case c :
         {Case{Button, ui::MsgResult::Yes}, Case{Button, ui::MsgResult::No}, Case{EscOnWindow, ui::MsgResult::Yes},
          Case{EscOnWindow, ui::MsgResult::No}, Case{EscOnButton, ui::MsgResult::Yes}}) {
        SCOPED_TRACE(int(c.trigger) * 10 + int(c.answer));
        ScopedScriptedWidgets ui;
        // Each case needs its own window, because a Yes stays in force until the next Start.
        TProgressBar1 window;
        window.setWindowTitle(QStringLiteral("Проверка базы"));
        window.Start(10);
        ui.messages.expect(kQuestion, c.answer);
        switch (c.trigger) {
        case Button:
            window.CancelButton1->click();
            break;
        case EscOnWindow:
            pressEsc(&window);
            break;
        case EscOnButton:
            pressEsc(window.CancelButton1);
            break;
        }
        // ASSERT ends the test here if no box was shown; reading element 0 below would otherwise
        // go past the end of the list.
        ASSERT_EQ(ui.messages.shown().size(), 1);
        const ui::MessageRequest& box = ui.messages.shown()[0];
        EXPECT_EQ(box.caption, QStringLiteral("Проверка базы"));
        EXPECT_EQ(box.buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
        EXPECT_TRUE(box.taskModal);
        EXPECT_EQ(window.CancelFlag(), c.answer == ui::MsgResult::Yes);
        EXPECT_EQ(window.isCanceled(), window.CancelFlag());
    }
}

TEST(TProgressBar1, ANewRunStartsUncancelled)
{
    ScopedScriptedWidgets ui;
    TProgressBar1 window;
    window.Start(100);
    ui.messages.expect(kQuestion, ui::MsgResult::Yes);
    pressEsc(&window);
    ASSERT_TRUE(window.CancelFlag());
    // A further No does not take the answer back.
    ui.messages.expect(kQuestion, ui::MsgResult::No);
    pressEsc(&window);
    EXPECT_TRUE(window.CancelFlag());

    // Start is what makes the window reusable: it clears the flag and sets the bar back to 0.
    window.Start(50);
    EXPECT_FALSE(window.CancelFlag());
    EXPECT_EQ(window.ProgressBar1->value(), 0);
}

TEST(TProgressBar1, CancelButtonOnlyInTheTallWindow)
{
    ScopedScriptedWidgets ui;
    TProgressBar1 created; // as created: no cancel button, Esc still asks
    created.show();
    EXPECT_EQ(created.height(), 62);
    EXPECT_FALSE(created.CancelButton1->isVisible());
    ui.messages.expect(kQuestion, ui::MsgResult::Yes);
    pressEsc(&created);
    EXPECT_TRUE(created.CancelFlag());

    TProgressBar1 cancellable;
    cancellable.Start(5, true);
    EXPECT_EQ(cancellable.height(), 98);
    EXPECT_TRUE(cancellable.CancelButton1->isVisible());
    EXPECT_TRUE(cancellable.isVisible());
    EXPECT_TRUE(cancellable.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    TProgressBar1 plain;
    plain.Start(5, false); // a run that cannot be cancelled ignores Esc
    EXPECT_EQ(plain.height(), 62);
    EXPECT_FALSE(plain.CancelButton1->isVisible());
    pressEsc(&plain);
    EXPECT_FALSE(plain.CancelFlag());
    // The count covers all three windows: the one box came from the first. Had Esc on the last
    // window asked too, there would be a second.
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST(TProgressBar1, TheBarMovesWithTheWholePercentage)
{
    struct Case {
        qint64 steps;
        int moves;
    };
    // A move is a change of the whole percentage. With 50 steps each one moves the bar by 2
    // percent, giving 50 moves; with 1000 steps ten of them share a percent, giving 100. With 99
    // steps the bar goes from 98 straight to 100, hence 99 moves.
    for (const Case c :
         {Case{1, 1}, Case{50, 50}, Case{99, 99}, Case{100, 100}, Case{1000, 100}, Case{5'000'000'000LL, 100}}) {
        SCOPED_TRACE(c.steps);
        ScopedScriptedWidgets ui;
        TProgressBar1 window;
        window.Start(c.steps);
        int moved = 0;
        // Connected after Start, so that a reset of the bar is not counted.
        QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged, [&] { ++moved; });
        // Five thousand million steps are sampled every 25,000, which still puts 2,000 calls into
        // each percent. The product c.steps * k peaks at 10^15 and fits into qint64.
        const qint64 samples = std::min<qint64>(c.steps, 200'000); // huge runs: many steps a percent
        for (qint64 k = 1; k <= samples; ++k)
            window.setValue(c.steps * k / samples);
        EXPECT_EQ(moved, c.moves);
        EXPECT_EQ(window.ProgressBar1->value(), 100);
    }
}

TEST(TProgressBar1, StopsMovingOnceCancelled)
{
    ScopedScriptedWidgets ui;
    TProgressBar1 window;
    window.Start(10);
    window.setValue(3);
    ui.messages.expect(kQuestion, ui::MsgResult::Yes);
    window.CancelButton1Click();
    window.setValue(4);
    // Step 3 of 10 is 30 percent; without the cancellation step 4 would have moved the bar to 40.
    EXPECT_EQ(window.ProgressBar1->value(), 30);
}

TEST(TProgressBar1, IsTheWindowOfTheProgressService)
{
    ScopedScriptedWidgets ui;
    installProgressWindow();
    std::unique_ptr<ui::Feedback> first = ui::progress().begin(QStringLiteral("Упаковка таблиц"));
    // The pointer only looks into the object that first owns, so it must not be used after
    // first.reset() below.
    auto* window = dynamic_cast<TProgressBar1*>(first.get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Упаковка таблиц"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Упаковка таблиц"));
    first->setText(QStringLiteral("Таблица o_poz.dbf"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Таблица o_poz.dbf"));
    ui.messages.expect(kQuestion, ui::MsgResult::Yes);
    pressEsc(window);
    EXPECT_TRUE(first->isCanceled());
    first.reset();

    // A new run does not inherit the Yes given to the previous one, and an empty title is replaced
    // by a default caption.
    std::unique_ptr<ui::Feedback> second = ui::progress().begin(QString(), false);
    EXPECT_FALSE(second->isCanceled());
    EXPECT_EQ(dynamic_cast<TProgressBar1*>(second.get())->windowTitle(), QStringLiteral("Обработка"));
}
