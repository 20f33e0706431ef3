// A page bound to the position editor's model: what is typed reaches the
// model and runs its rules, the model's values, marks and states show on
// the page's boxes, and the states a loader sets reach the model.

#include "editor/ui/PositionEditorBinder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The page must already have a layout, since layout() is used here without a check. The object
// name is the key the binder and the model know the box by, so it has to be set before a binder is
// made for the page.
QLineEdit* box(QWidget& page, const char* name)
{
    auto* e = new QLineEdit(&page);
    e->setObjectName(QLatin1String(name));
    page.layout()->addWidget(e);
    return e;
}

// The texts are put in by the constructor, so a binder made afterwards finds them already there.
// The boxes are children of the window and are deleted with it; the pointers own nothing.
struct Page {
    Page()
    {
        new QVBoxLayout(&window);
        kod = box(window, "Kod_Edit1");
        c1 = box(window, "C1_Edit1");
        c2 = box(window, "C2_Edit1");
        c5 = box(window, "C5_Edit1");
        other = box(window, "SomethingElse1");
        kod->setText(QStringLiteral("е1-1-1"));
        c5->setText(QStringLiteral("1"));
    }
    QWidget window;
    QLineEdit *kod, *c1, *c2, *c5, *other;
};

TEST(PositionEditorBinder, WhatIsTypedRunsTheRuleAndTheOtherBoxShowsIt)
{
    Page p;
    PositionEditorModel model;
    PositionEditorBinder binder(p.window, model);
    EXPECT_TRUE(binder.Binds(QStringLiteral("C2_Edit1")));
    EXPECT_FALSE(binder.Binds(QStringLiteral("SomethingElse1")));
    EXPECT_EQ(model.text(QStringLiteral("C5_Edit1")), QStringLiteral("1")); // read when bound
    // With C5 holding "1" and 2.5 typed into C2, the rule gives C1 = 2.5 + 1, shown with two
    // decimals as "3.50".
    model.CanRecalc = true;
    p.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
    // Simulated keys make QLineEdit emit textEdited as a person's typing does; setText() emits
    // textChanged only.
    QTest::mouseClick(p.c2, Qt::LeftButton);
    QTest::keyClicks(p.c2, QStringLiteral("2.5"));
    EXPECT_EQ(model.text(QStringLiteral("C2_Edit1")), QStringLiteral("2.5"));
    EXPECT_EQ(p.c1->text(), QStringLiteral("3.50"));
    // The model holds what its rule showed.
    EXPECT_EQ(model.text(QStringLiteral("C1_Edit1")), QStringLiteral("3.50"));
}

TEST(PositionEditorBinder, TheModelsMarksAndStatesShowOnTheBoxes)
{
    Page p;
    PositionEditorModel model;
    PositionEditorBinder binder(p.window, model);
    model.SetMark(QStringLiteral("C1_Edit1"), PositionEditorModel::Mark::RedText, QStringLiteral("hint"));
    EXPECT_EQ(p.c1->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(p.c1->toolTip(), QStringLiteral("hint"));
    // Taking the mark away has to put back black text and drop the hint as well, or the box would
    // go on looking refused.
    model.SetMark(QStringLiteral("C1_Edit1"), PositionEditorModel::Mark::None, QString());
    EXPECT_EQ(p.c1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(p.c1->toolTip().isEmpty());
    model.SetMark(QStringLiteral("C2_Edit1"), PositionEditorModel::Mark::RedBox, QString());
    EXPECT_EQ(p.c2->palette().color(QPalette::Base), QColor(Qt::red));
    model.SetReadOnly(QStringLiteral("C5_Edit1"), true);
    EXPECT_TRUE(p.c5->isReadOnly());
    model.SetEnabled(QStringLiteral("C5_Edit1"), false);
    EXPECT_FALSE(p.c5->isEnabled());
    model.Set(QStringLiteral("C5_Edit1"), QStringLiteral("9"));
    EXPECT_EQ(p.c5->text(), QStringLiteral("9"));
}

TEST(PositionEditorBinder, TheStatesALoaderSetsReachTheModel)
{
    Page p;
    PositionEditorModel model;
    PositionEditorBinder binder(p.window, model);
    // Here the change starts at the widgets. The window is not shown in this test, so isVisible()
    // would be false for every box; the model has to follow each box's own shown or hidden state.
    p.c2->setEnabled(false);
    p.c5->hide();
    EXPECT_FALSE(model.field(QStringLiteral("C2_Edit1")).enabled);
    EXPECT_FALSE(model.field(QStringLiteral("C5_Edit1")).visible);
    p.c2->setEnabled(true);
    p.c5->show();
    EXPECT_TRUE(model.field(QStringLiteral("C2_Edit1")).enabled);
    EXPECT_TRUE(model.field(QStringLiteral("C5_Edit1")).visible);
    // A disabled parent does not disable the box in the model.
    p.window.setEnabled(false);
    // Qt's isEnabled() is false for the box at this point, because a disabled parent disables its
    // children, so that call alone can't supply the model's flag.
    EXPECT_TRUE(model.field(QStringLiteral("C2_Edit1")).enabled);
}

TEST(PositionEditorBinder, BoxesUnderTheSkippedPageAreLeftToItsOwnBinder)
{
    QWidget form;
    new QVBoxLayout(&form);
    auto* stack = new QWidget(&form);
    stack->setObjectName(QStringLiteral("PageControl1"));
    form.layout()->addWidget(stack);
    new QVBoxLayout(stack);
    box(*stack, "AmortEdit1");
    box(form, "Kod_Edit1");
    PositionEditorModel model;
    // AmortEdit1 lies below the form too, at a deeper level, so the third argument is what keeps
    // it out of this binder. Both binders share one model.
    PositionEditorBinder rest(form, model, stack);
    PositionEditorBinder page(*stack, model);
    EXPECT_FALSE(rest.Binds(QStringLiteral("AmortEdit1")));
    EXPECT_TRUE(rest.Binds(QStringLiteral("Kod_Edit1")));
    EXPECT_TRUE(page.Binds(QStringLiteral("AmortEdit1")));
}

} // namespace
