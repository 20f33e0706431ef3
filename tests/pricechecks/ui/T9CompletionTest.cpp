// Word completion in a memo of a 640 x 480 host: the pop-up at the caret by
// the placement rules near each edge, the completion in both modes, F2,
// Escape and Enter, the word file read once a path, "Как в словаре" kept.
#include "pricechecks/ui/T9Completion.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Types into a memo through real key events and looks at the pop-up that T9Completion, attached to
// the memo and its host dialog, opens, moves and closes. The fixture owns the option, the ini path
// and the word file path, and completion reads them through callbacks, so a test changes them
// simply by assigning the members. SetUp must finish with the host active and the memo focused,
// because the tests go on to check which widget holds the focus.
class T9CompletionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("kalmora.ini"));
        words = dir.filePath(QStringLiteral("words.txt"));
        // Two words begin with "бе", one of them with a capital, and "кирпич" begins with "ки".
        // The blank line stands between words to show that it does not disturb the list.
        writeWords(u"бетон\r\nарматура\r\nБетонный\r\n\r\nкирпич\r\n");
        host.setFixedSize(640, 480);
        memo = new QPlainTextEdit(&host);
        memo->setGeometry(20, 20, 300, 100);
        ok = new QPushButton(QStringLiteral("OK"), &host);
        // A default button that accepts the host makes a leaked Enter visible: the host would
        // close.
        ok->setDefault(true);
        ok->setGeometry(500, 440, 80, 24);
        QObject::connect(ok, &QPushButton::clicked, &host, &QDialog::accept);
        completion.Attach(host, *memo);
        host.show();
        // focusWidget() reports a widget only in an active window, so exposure and activation are
        // waited for before the focus is set.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        memo->setFocus();
    }
    void writeWords(QStringView text)
    {
        // WriteOnly truncates the file, so a second call replaces the words and adds none to the
        // old ones.
        QFile f(words);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CodePage::toAnsi(text));
    }
    // Typed as the keyboard sends it, one character a key.
    void type(const QString& text)
    {
        // sendEvent delivers at once, so the pop-up can be checked right after type() returns. The
        // key code is unknown and the memo inserts the event's text, which lets Cyrillic letters
        // be typed under any keyboard layout.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(memo, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(memo, &release);
        }
    }
    // Asked anew at each call, since the panel comes and goes with the typing; null means that no
    // pop-up exists.
    QFrame* panel() { return completion.Words().Panel(); }
    QStringList offered()
    {
        QStringList out;
        if (QListWidget* list = completion.Words().List())
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
        return out;
    }
    // The caret point of the rules: the caret rectangle's corner + (10, 16) in the host.
    QPoint caretPoint() { return memo->viewport()->mapTo(&host, memo->cursorRect().topLeft() + QPoint(10, 16)); }

    QTemporaryDir dir;
    QString ini, words;
    bool enabled = true;
    QDialog host;
    QPlainTextEdit* memo = nullptr;
    QPushButton* ok = nullptr;
    // Declared last and so destroyed first, while the host, the memo and the members its callbacks
    // read still exist.
    T9Completion completion{{[this] { return enabled; }, [this] { return ini; }, [this] { return words; }}};
};

TEST_F(T9CompletionTest, TwoLettersOfferTheWordsThatBeginWithThemCaseIgnored)
{
    // The last word has one letter so far, which is too few to open the pop-up, and "Раствор"
    // begins no word of the file.
    type(QStringLiteral("Раствор Б"));
    EXPECT_EQ(panel(), nullptr);
    type(QStringLiteral("Е"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(completion.Words().IsShown());
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("бетон"), QStringLiteral("Бетонный")}));
    EXPECT_EQ(panel()->geometry(), QRect(caretPoint(), QSize(250, 400)));
    EXPECT_EQ(panel()->parentWidget(), &host);
    type(QStringLiteral("ку"));
    EXPECT_EQ(panel(), nullptr) << "БЕку begins no word";
}

TEST_F(T9CompletionTest, TheOptionOffShowsNothing)
{
    enabled = false;
    type(QStringLiteral("бе"));
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(T9CompletionTest, EnterKeepsTheTypedLettersAndDoesNotConfirmTheHost)
{
    type(QStringLiteral("Раствор БЕ"));
    ASSERT_TRUE(completion.Words().IsShown());
    // F2 moves the focus from the memo to the list, with the first word current, so Enter needs no
    // arrow key before it.
    QTest::keyClick(memo, Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), completion.Words().List());
    EXPECT_EQ(completion.Words().List()->currentRow(), 0);
    QTest::keyClick(completion.Words().List(), Qt::Key_Return);
    // In this mode only the missing tail is added: "БЕ" stays in capitals and "тон" follows. The
    // caret ends behind it, at 8 + 5 = 13.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Раствор БЕтон"));
    EXPECT_EQ(memo->textCursor().position(), 13);
    EXPECT_TRUE(memo->document()->isModified());
    EXPECT_FALSE(completion.Words().IsShown());
    EXPECT_TRUE(host.isVisible()) << "Enter went to the list, not to the default button";
    EXPECT_EQ(QApplication::focusWidget(), memo);
    // The memo's own undo takes the completion back.
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Раствор БЕ"));
}

TEST_F(T9CompletionTest, AsInTheDictionaryPutsTheListedWordAndIsRemembered)
{
    type(QStringLiteral("БЕ"));
    ASSERT_NE(completion.Words().Check(), nullptr);
    EXPECT_FALSE(completion.Words().Check()->isChecked());
    completion.Words().Check()->click();
    EXPECT_EQ(completion.Words().Mode(), 0);
    bool stored = false;
    // The tick is written to the ini file at the click, before any word is chosen.
    ASSERT_TRUE(WIniFile().ReadBool(ini, QStringLiteral("Dictionary"), QStringLiteral("UseDictionaryWord"), stored));
    EXPECT_TRUE(stored);
    QListWidget* list = completion.Words().List();
    // Row 1 is not the row F2 would start on, so the result shows that the row clicked is taken.
    // The typed "БЕ" is replaced as a whole and its capitals do not survive.
    list->setCurrentRow(1);
    QCoreApplication::processEvents(); // the list laid out in its panel
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Бетонный"));

    // A new pop-up (as after a restart) takes the stored tick and its mode.
    memo->clear();
    type(QStringLiteral("ки"));
    ASSERT_NE(completion.Words().Check(), nullptr);
    EXPECT_TRUE(completion.Words().Check()->isChecked());
    EXPECT_EQ(completion.Words().Mode(), 0);
    QTest::keyClick(memo, Qt::Key_F2);
    // Key_Enter is the keypad's key; it must complete just as Key_Return does.
    QTest::keyClick(completion.Words().List(), Qt::Key_Enter);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("кирпич"));
}

TEST_F(T9CompletionTest, EscapeClosesThePopUpAndNotTheHostAndAClickClosesItToo)
{
    type(QStringLiteral("бе"));
    ASSERT_TRUE(completion.Words().IsShown());
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(host.isVisible());

    // Escape closes the pop-up only for the moment: the next letter makes "бет", which still
    // begins two words, and opens it again.
    type(QStringLiteral("т"));
    ASSERT_TRUE(completion.Words().IsShown());
    QTest::keyClick(memo, Qt::Key_F2);
    QTest::keyClick(completion.Words().List(), Qt::Key_Escape);
    EXPECT_FALSE(completion.Words().IsShown());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), memo);

    type(QStringLiteral("о"));
    ASSERT_TRUE(completion.Words().IsShown());
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(T9CompletionTest, ThePopUpFollowsThePlacementRulesNearEachEdge)
{
    // Top left: full size at the caret point. Right edge: the width shrinks
    // to end 10 before the edge. Far right: to the left of the caret. Bottom:
    // above the caret.
    struct Case {
        QRect memo;
        const char* where;
    };
    // Counted from the memo's left edge plus 10, 380 leaves at most 240 up to x = 630, which is
    // less than the full 250, so the width shrinks. 520 leaves at most 100, under the 150 checked
    // below, so the panel goes to the left. At y = 380 a height of 400 cannot fit into 480.
    const Case cases[] = {{{20, 20, 300, 40}, "top left"},
                          {{380, 20, 200, 40}, "right edge"},
                          {{520, 20, 110, 40}, "far right"},
                          {{20, 380, 300, 40}, "bottom"}};
    for (const Case& c : cases) {
        // Without clearing, the second case would hold "бебе", which begins no word.
        memo->clear();
        memo->setGeometry(c.memo);
        type(QStringLiteral("бе"));
        ASSERT_NE(panel(), nullptr) << c.where;
        const QPoint at = caretPoint();
        const QRect r = panel()->geometry();
        const std::string where = c.where;
        if (where == "top left") {
            EXPECT_EQ(r, QRect(at, QSize(250, 400)));
        }
        if (where == "right edge") {
            EXPECT_EQ(r.left(), at.x());
            EXPECT_EQ(r.left() + r.width(), 640 - 10);
            EXPECT_GE(r.width(), 150);
        }
        if (where == "far right") {
            // at.x() - 10 is the caret's own left edge, so the panel ends where the caret stands.
            EXPECT_EQ(r.left(), at.x() - 10 - 250);
            EXPECT_EQ(r.width(), 250);
        }
        if (where == "bottom") {
            // at.y() - 16 is the top of the caret, so the panel ends just above the line being
            // typed.
            EXPECT_EQ(r.top(), at.y() - 16 - 400);
            EXPECT_EQ(r.height(), 400);
            EXPECT_EQ(r.left(), at.x());
        }
    }
}

TEST_F(T9CompletionTest, TheWordFileIsReadOncePerPathInAnyCase)
{
    type(QStringLiteral("бе"));
    ASSERT_EQ(offered().size(), 2);
    // The new file has one word with "бе", so reading it again would offer 1 word and the words
    // kept offer 2.
    writeWords(u"бензин\r\n");
    const QString same = words;
    // Spaces around the path and its letter case do not make it another path.
    words = QStringLiteral("  ") + same.toUpper() + QStringLiteral(" ");
    memo->clear();
    type(QStringLiteral("бе"));
    EXPECT_EQ(offered().size(), 2) << "the same path is not read again";
    words = dir.filePath(QStringLiteral("missing.txt"));
    memo->clear();
    type(QStringLiteral("бе"));
    EXPECT_EQ(offered().size(), 2) << "a file that does not open keeps the words in use";
}

} // namespace
