// The paste question and the import modes: what each answers.

#include "adjustments/ui/TFQuest.h"
#include "adjustments/ui/TImprtDialog.h"
#include "support/TestUi.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Drives two dialogs directly, with no base behind them: controls are set, then the mode or the
// result is read back. HideTypePaste turns the paste question from one that may be cancelled into
// one that must be answered, so the first test takes one dialog through both states in that order.
TEST(PasteQuestion, TheFirstQuestionMayBeCancelledTheLaterOnesNot)
{
    // Declared before the dialog, so it is destroyed after it.
    ScopedScriptedUi ui;
    TFQuest q;
    EXPECT_EQ(q.windowTitle(), QStringLiteral("Вставка"));
    EXPECT_EQ(q.GetTypePaste(), 0) << "after the current row at start";
    q.Before->setChecked(true);
    EXPECT_EQ(q.GetTypePaste(), 1);
    q.show();
    // No message is expected yet: in the first state the button simply rejects.
    q.BitBtn2->click();
    EXPECT_EQ(q.result(), QDialog::Rejected);
    EXPECT_FALSE(q.isVisible());

    q.HideTypePaste();
    EXPECT_TRUE(q.RGTypePaste->isHidden());
    q.show();
    ui.messages.expect(QStringLiteral("Операция вставки  не завершена!"));
    q.BitBtn2->click();
    EXPECT_TRUE(q.isVisible()) << "stays open";
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Вставка"));
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
    q.LEdit->setText(QStringLiteral("П-7"));
    emit q.LEdit->returnPressed(); // Enter in the code presses "Да"
    EXPECT_FALSE(q.isVisible());
    EXPECT_EQ(q.result(), QDialog::Accepted);
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST(ImportModes, TheChosenItemIsTheMode)
{
    TImprtDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Режимы импорта"));
    EXPECT_EQ(d.GetMode(), 0) << "no change: add the missing ones";
    const QString captions[] = {"&Добавить несуществующие", "Заменить &существующие", "Заменить &все"};
    // The index in Items is the mode itself: 0 adds, 1 replaces the existing ones, 2 replaces all.
    // Reordering the buttons would change what an import does.
    for (int i = 0; i < 3; ++i) {
        d.Items[i]->setChecked(true);
        EXPECT_EQ(d.GetMode(), i);
        EXPECT_EQ(d.Items[i]->text(), captions[i]);
    }
    d.show();
    d.BitBtn2->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

} // namespace
