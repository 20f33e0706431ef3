// The parameters of the current-price file as a person sets them: the boxes
// come and go back as given; Enter accepts, Esc and "Отменить" cancel, F1
// does nothing.

#include "regions/ui/TFileTekCenaParamDialog1.h"

#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

using namespace testing_support;

namespace {

// Every case runs against the scripted widgets held here, so the modal dialog is driven by a
// script and not by a person.
class FileTekCenaParamDialog : public ::testing::Test {
protected:
    ScopedScriptedWidgets ui;
};

// The event is delivered synchronously and straight to the widget, so its effect can be checked on
// the next line and no keyboard focus is needed.
void press(QWidget& w, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

TEST_F(FileTekCenaParamDialog, TheBoxesComeAndGoBackAsGiven)
{
    struct Case {
        const char* name;
        std::function<void(TFileTekCenaParamDialog1&)> act;
        bool accepted;
        // The flags are in the order of the arguments of RunFileTekCenaParamDialog.
        std::array<bool, 3> after;
    };
    // All cases start from true, false, true. Return goes to a check box, so that case also needs
    // the key to get from a child to the dialog.
    const QList<Case> cases = {
        {"Enter accepts as shown",
         [](auto& d) { press(*d.Cxxx9xxxCheckBox1, Qt::Key_Return); },
         true,
         {true, false, true}},
        {"ticks changed, then Принять",
         [](auto& d) {
             clickOn(d.SaveOnlyNoZeroCenaCheckBox1);
             clickOn(d.Cxxx9xxxCheckBox1);
             clickOn(d.AddTCheckBox1);
             clickOn(d.OkButton1);
         },
         true,
         {false, true, false}},
        {"F1 does nothing, Esc cancels",
         [](auto& d) {
             // A tick is changed first, so the unchanged flags after Esc prove that cancelling
             // drops it.
             clickOn(d.AddTCheckBox1);
             press(d, Qt::Key_F1);
             EXPECT_TRUE(d.isVisible());
             press(d, Qt::Key_Escape);
         },
         false,
         {true, false, true}},
        {"Отменить", [](auto& d) { clickOn(d.CancelButton1); }, false, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script must be registered before the modal call below, which runs it.
        ui.dialogs.expect(QStringLiteral("FileTekCenaParamDialog1"), [&c](QDialog& d) {
            auto& dialog = static_cast<TFileTekCenaParamDialog1&>(d);
            d.show();
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры записи в файл текущих цен"));
            EXPECT_TRUE(dialog.OkButton1->isDefault());
            c.act(dialog);
            return d.result();
        });
        // Set anew for each case, because an accepted dialog writes its ticks back into these
        // variables.
        std::array<bool, 3> flags = {true, false, true};
        EXPECT_EQ(RunFileTekCenaParamDialog(nullptr, flags[0], flags[1], flags[2]), c.accepted);
        EXPECT_EQ(flags, c.after);
    }
}

} // namespace
