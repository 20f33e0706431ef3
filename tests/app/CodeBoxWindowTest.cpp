// The code box of the tool bar as a person uses it over the demo base G: F2
// anywhere in the window, a code typed key by key, Enter or the keypad's
// Enter, all through the window.

#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include "tools/BasePlan.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace testing_support;

namespace {

// Gives the tests of the code box the codes to type and the text the box shows. A base must be
// open before norms() is called, because it reads the form's current collection.
class CodeBoxWindow : public OpenBaseWindow {
protected:
    // Positions of two collections other than the one the wizard opened.
    std::vector<basegen::Position> norms()
    {
        // The codes to type come from a plan made from the options, not from what the window
        // displays.
        const basegen::Plan plan = basegen::makePlan(options);
        std::vector<basegen::Position> found;
        // Holds the open collection at first, then the collection of the last position taken. With
        // 001 open and a plan running 001, 002, 003, the result is the first norm of 002 and the
        // first of 003. This relies on the plan keeping the positions of a collection together.
        QByteArray seen = PartOf<SbornikState>(window->form()).CurSbornik.SBOR;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.key.mid(1, 3) != seen && found.size() < 2) {
                found.push_back(p);
                seen = p.key.mid(1, 3);
            }
        return found;
    }
    // For an editable combo box currentText() is the text of the edit line, so this follows typing
    // even when no list item is chosen.
    QString boxText() const { return window->FindKodComboBox1->currentText(); }
};

TEST_F(CodeBoxWindow, F2ACodeTypedAndEnterShowItsPosition)
{
    openDemoShown();
    const std::vector<basegen::Position> targets = norms();
    // The table below indexes both targets, so a shorter list must end the test here.
    ASSERT_EQ(targets.size(), 2u);
    const struct {
        const char* what;
        QString typed;
        // Refers into targets, which must stay unchanged while the cases are in use.
        const basegen::Position& p;
        Qt::Key enter;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Return", targets[0].code, targets[0], Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter, a small first letter", targets[1].code.at(0).toLower() + targets[1].code.mid(1), targets[1],
         Qt::Key_Enter, Qt::KeypadModifier},
    };
    TForm1& form = window->form();
    for (const auto& c : cases) {
        // Puts the focus in the list first, so that F2 has to move it to the box in both rounds.
        clickOn(window->DBGrid1->viewport(), QPoint(20, 5));
        ASSERT_TRUE(window->DBGrid1->hasFocus()) << c.what;
        pressKey(Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), window->FindKodComboBox1) << c.what;
        EXPECT_EQ(window->FindKodComboBox1->lineEdit()->selectedText(), boxText()) << c.what << ": typing replaces it";
        typeText(c.typed);
        EXPECT_EQ(boxText(), c.typed) << c.what;
        pressKey(c.enter, c.modifiers);
        EXPECT_EQ(boxText(), c.p.code) << c.what << ": the first letter as a code has it";
        EXPECT_EQ(PartOf<PositionState>(form).Normativ.Kod, c.p.code) << c.what;
        // Both targets lie outside the collection open before them, so Enter has to change the
        // collection as well as the position.
        EXPECT_EQ(PartOf<SbornikState>(form).CurSbornik.SBOR, c.p.key.mid(1, 3)) << c.what;
        EXPECT_TRUE(window->DBGrid1->hasFocus()) << c.what << ": the list takes the focus";
        EXPECT_EQ(window->FindKodComboBox1->itemText(0), c.p.code) << c.what << ": recorded in the history";
        // The subtraction gives the index of the case, so c must stay a reference into cases. An
        // empty history is assumed at the start: one item after the first round, two after the
        // second.
        EXPECT_EQ(window->FindKodComboBox1->count(), 1 + int(&c - cases)) << c.what << ": no item added by the box";
    }
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    window->close();
}

TEST_F(CodeBoxWindow, TypedKeysBecomeTheLettersOfCodes)
{
    openDemoShown();
    QComboBox& box = *window->FindKodComboBox1;
    QLineEdit* edit = box.lineEdit();
    ASSERT_NE(edit, nullptr);
    const int history = box.count();
    clickOn(&box, QPoint(10, box.height() / 2));
    // The edit line of a combo box passes its focus to the box, so the box is the focus widget and
    // not edit.
    ASSERT_EQ(QApplication::focusWidget(), &box);
    // Latin letters become Cyrillic ones and the comma a point. The first character is made a
    // capital and later ones stay small, as "{[" shows with one letter in both forms.
    const struct {
        QString typed;
        QString shown;
    } cases[] = {
        {"e01,cx", QStringLiteral("Е01.сх")},
        {QStringLiteral("ж1"), QStringLiteral("Ж1")}, // a Cyrillic first letter is upper-cased too
        {"{[", QStringLiteral("Хх")},
    };
    for (const auto& c : cases) {
        // The capital depends on being first in the text, so what the last case left has to go.
        edit->clear();
        typeText(c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.typed.toStdString();
    }
    EXPECT_EQ(box.count(), history) << "typing adds no item";

    // A chosen list item stops being chosen once the text is typed over.
    window->view().setComboItems("FindKodComboBox1", {"Е01-01-001-01", "Х01-0101"});
    window->view().setItemIndex("FindKodComboBox1", 1);
    EXPECT_EQ(edit->text(), "Х01-0101");
    // Moves the cursor to the end and drops any selection, so that the digit is added to the code
    // instead of replacing it.
    pressKey(Qt::Key_End);
    typeText("2");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(edit->text(), "Х01-01012");
    window->close();
}

} // namespace
