// The dialog "Соответствие единиц измерения" driven by keys: typing search
// with its pause, the three results, a new unit typed over the list, the
// correspondence box by the imported text.
#include "whereused/ui/TfAddEIex.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tests send keys and clicks to the dialog and check its result code, the unit it returns and
// the state of its box and edit field. Each case builds its own Shown, so no typed search or tick
// carries over to the next. The order of these units matters: three begin with к and three with м,
// so a single letter lands on the first of its group and the next letter decides.
const QStringList kUnits{QStringLiteral("кВт-ч"), QStringLiteral("кг"), QStringLiteral("км"),
                         QStringLiteral("м"),     QStringLiteral("м2"), QStringLiteral("м3")};

// Typed character by character (QTest's clicks take ASCII only).
void typeText(QWidget* to, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0 and the character travels only in the event's text. sendEvent delivers
        // at once and takes no ownership, so events on the stack are fine here.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &release);
    }
}

struct Shown {
    TfAddEIex dialog;
    explicit Shown(const QString& imported = QStringLiteral("100 м3 грунта"))
    {
        dialog.SetUnits(kUnits);
        dialog.SetImportedUnit(imported);
        dialog.show();
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void type(const QString& text) { typeText(dialog.egridEIex, text); }
    void key(Qt::Key k, QWidget* to = nullptr) { QTest::keyClick(to ? to : dialog.egridEIex, k); }
};

TEST(TfAddEIex, TheResultsAndTheAnswer)
{
    // Result 5 differs from Accepted (1) and Rejected (0). It comes with the box off and with a
    // new unit left equal to the imported text, and the unit is still returned in both cases.
    const struct {
        const char* what;
        std::function<void(Shown&)> act;
        int result;
        const char16_t* unit;
    } cases[] = {
        {"typed км, Enter",
         [](Shown& s) {
             s.type(QStringLiteral("км"));
             s.key(Qt::Key_Return);
         },
         QDialog::Accepted, u"км"},
        {"box off",
         [](Shown& s) {
             s.type(QStringLiteral("м2"));
             s.dialog.cboxAddEiexEnabled->setChecked(false);
             s.key(Qt::Key_Return);
         },
         5, u"м2"},
        {"Esc",
         [](Shown& s) {
             s.type(QStringLiteral("км"));
             s.key(Qt::Key_Escape);
         },
         QDialog::Rejected, u""},
        {"Отменить", [](Shown& s) { s.dialog.bbCancel->click(); }, QDialog::Rejected, u""},
        {"new unit, a word added",
         [](Shown& s) {
             // Insert opens the edit field with the imported text and the caret at its end, so the
             // typed word is appended: "100 м3 грунта" becomes "100 м3 грунта сухого".
             s.key(Qt::Key_Insert);
             typeText(s.dialog.edAddNewMeasure, QStringLiteral(" сухого"));
             s.key(Qt::Key_Return, s.dialog.edAddNewMeasure);
         },
         QDialog::Accepted, u"100 м3 грунта сухого"},
        {"new unit as imported",
         [](Shown& s) {
             s.dialog.bbtAddNewMeasure->click();
             s.key(Qt::Key_Return, s.dialog.edAddNewMeasure);
         },
         5, u"100 м3 грунта"},
        {"new unit left by Esc",
         [](Shown& s) {
             s.key(Qt::Key_Insert);
             // Esc in the edit field leaves only the field. The dialog stays open and the list
             // takes a typed search again, whereas Esc on the list rejects the dialog.
             s.key(Qt::Key_Escape, s.dialog.edAddNewMeasure);
             s.type(QStringLiteral("кг"));
             s.key(Qt::Key_Return);
         },
         QDialog::Accepted, u"кг"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built after the trace is set, so a failure in the constructor also names its case.
        Shown s;
        c.act(s);
        EXPECT_EQ(s.dialog.result(), c.result);
        EXPECT_EQ(s.dialog.GetSelectedUnit(), QString::fromUtf16(c.unit));
    }
}

TEST(TfAddEIex, ANewUnitStartsAsTheImportedTextWithTheCaretAtItsEnd)
{
    Shown s;
    s.key(Qt::Key_Insert);
    EXPECT_TRUE(s.dialog.edAddNewMeasure->isVisible());
    EXPECT_EQ(s.dialog.edAddNewMeasure->text(), QStringLiteral("100 м3 грунта"));
    // The imported text has 3 + 1 + 2 + 1 + 6 = 13 characters, so 13 is the place after the last
    // one.
    EXPECT_EQ(s.dialog.edAddNewMeasure->cursorPosition(), 13);
    EXPECT_FALSE(s.dialog.edAddNewMeasure->hasSelectedText());
}

TEST(TfAddEIex, CharactersTypedAfterThePauseStartANewSearch)
{
    Shown s;
    s.type(QStringLiteral("к"));
    EXPECT_EQ(s.dialog.egridEIex->currentItem()->text(), QStringLiteral("кВт-ч"));
    s.type(QStringLiteral("м"));
    EXPECT_EQ(s.dialog.egridEIex->currentItem()->text(), QStringLiteral("км")) << "within the pause: км";
    // The extra 100 ms put the next key clearly past the pause.
    QTest::qWait(TfAddEIex::kTypingPauseMs + 100);
    // Had the earlier letters been kept, the search would be "кмм", which begins no unit.
    s.type(QStringLiteral("м"));
    EXPECT_EQ(s.dialog.egridEIex->currentItem()->text(), QStringLiteral("м")) << "after it: м alone";
}

TEST(TfAddEIex, TheBoxIsTickedUnlessTheTextHoldsAParenthesisAndCtrlSToggles)
{
    {
        Shown s(QStringLiteral("м3"));
        EXPECT_TRUE(s.dialog.cboxAddEiexEnabled->isChecked());
        // The shortcut goes to the list, not to the box, so it must work while the user is
        // searching.
        QTest::keyClick(s.dialog.egridEIex, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(s.dialog.cboxAddEiexEnabled->isChecked());
    }
    Shown s(QStringLiteral("м (погонный)"));
    EXPECT_FALSE(s.dialog.cboxAddEiexEnabled->isChecked());
}

} // namespace
