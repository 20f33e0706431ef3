// The button rows of the small dialogs: the buttons right-aligned in the
// given order; "Принять" accepts (through QDialog::accept, which a dialog may
// disconnect to check first) or runs the given action instead, "Отменить"
// rejects.

#include "platform/ui/ButtonRow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The widgets of the row after its leading stretch, in order.
QList<QWidget*> widgetsOf(QHBoxLayout* row)
{
    QList<QWidget*> widgets;
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget())
            widgets << w;
    return widgets;
}

TEST(ButtonRow, RightAlignsTheWidgetsInOrder)
{
    QDialog d;
    auto* a = new QPushButton(QStringLiteral("a"), &d);
    auto* b = new QPushButton(QStringLiteral("b"), &d);
    QHBoxLayout* row = ui::RightAlignedRow({a, b}, 1);
    ASSERT_EQ(row->count(), 3);
    ASSERT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->stretch(0), 1);
    EXPECT_EQ(widgetsOf(row), (QList<QWidget*>{a, b}));
    delete row;
}

TEST(ButtonRow, AcceptOkCanBeDisconnected)
{
    QDialog d;
    QPushButton *ok = nullptr, *cancel = nullptr, *help = nullptr;
    QHBoxLayout* row = ui::AcceptCancelHelpRow(&d, ok, cancel, help);
    EXPECT_EQ(widgetsOf(row), (QList<QWidget*>{ok, cancel, help}));
    EXPECT_EQ(ok->text(), QStringLiteral("Принять"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(QObject::disconnect(ok, &QPushButton::clicked, &d, &QDialog::accept));
    d.setResult(-1);
    ok->click();
    EXPECT_EQ(d.result(), -1);
    cancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    delete row;
}

TEST(ButtonRow, OkRunsTheActionInsteadOfAccepting)
{
    QDialog d;
    QPushButton *ok = nullptr, *cancel = nullptr, *help = nullptr;
    int runs = 0;
    QHBoxLayout* row = ui::AcceptCancelHelpRow(&d, ok, cancel, help, [&] { ++runs; });
    EXPECT_EQ(widgetsOf(row), (QList<QWidget*>{ok, cancel, help}));
    d.setResult(-1);
    ok->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(d.result(), -1);
    cancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    delete row;
}

} // namespace
