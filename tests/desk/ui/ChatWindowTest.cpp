/*
 * Tests the chat window and the chat settings dialog as widgets, with clicks and keys sent by
 * QTest. The window follows the messenger's model: RichEdit1 shows the whole history, RichEdit2
 * the exchange with the computer selected in the list. Just the first test starts the messenger
 * and uses the network; the others hand datagrams or lines to the model directly, which works
 * without a running thread.
 */
#include "desk/ui/TChatSettingsDialog1.h"
#include "desk/ui/TWMessangerDialog1.h"

#include "desk/ChatFixture.h"
#include "desk/WThreadMessager.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Sound.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

using namespace testing_support;

namespace {

// Encodes the text in the ANSI code page and ends it with a zero byte, the form in which a chat
// datagram travels.
QByteArray datagram(const QString& text)
{
    return CodePage::toAnsi(text) + QByteArray(1, '\0');
}

// The text and colour of each paragraph of a view.
QList<QPair<QString, QColor>> paragraphs(const QTextEdit* view)
{
    QList<QPair<QString, QColor>> out;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        QColor color = Qt::black;
        // An empty paragraph has no fragment to take a colour from, so it reports black. For
        // others the first fragment speaks for the whole paragraph.
        if (b.begin() != b.end())
            color = b.begin().fragment().charFormat().foreground().color();
        out.append({b.text(), color});
    }
    return out;
}

struct ChatWindow : ::testing::Test {
    TempDir dir;
    TestClock time;
    ui::ScopedRecordingSound sound;
    QString ini = dir.file("kalmora.ini");
};

// The two datagrams are sent one after the other, each once the last has been taken in, so the
// order of the paragraphs is fixed.
TEST_F(ChatWindow, AMessageFromAnotherWorkstationOnLoopback)
{
    LoopbackPeer peer;
    ASSERT_TRUE(peer.Bind());
    WThreadMessager messager(ini, "WS3", dir.file("Message.wav"), time.clock());
    messager.SetParams(ini, peer.port);
    messager.SetBindAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(messager.Start());
    TWMessangerDialog1 window(messager);
    EXPECT_TRUE(window.isHidden()) << "made hidden";
    QSignalSpy added(&messager.Model(), &ChatModel::lineAdded);

    // A receipt: one blue line and nothing sent.
    peer.socket.writeDatagram(datagram("1.00#1#WS12#доставлено"), QHostAddress::LocalHost, peer.port);
    ASSERT_TRUE(added.wait(5000));
    // A message: shown, sounded, answered.
    peer.socket.writeDatagram(datagram("1.00#0#WS12#Привет"), QHostAddress::LocalHost, peer.port);
    // The wait ends at the first of the message's two lines, but the model finishes the datagram
    // before control returns here, so the text line is in the view too.
    ASSERT_TRUE(added.wait(5000));

    const auto lines = paragraphs(window.RichEdit1);
    // The receipt line ends with a line break and so gives a paragraph and an empty one. The
    // message adds its heading, its text and the empty paragraph after it: five together.
    ASSERT_EQ(lines.size(), 5) << window.RichEdit1->toPlainText().toStdString();
    EXPECT_EQ(lines[0].first, "> 02-04-2024 09:05:07 сообщение для WS12 доставлено");
    EXPECT_EQ(lines[0].second, QColor(0, 0, 255));
    EXPECT_EQ(lines[1].first, "");
    EXPECT_TRUE(lines[2].first.endsWith(" сообщение от WS12"));
    EXPECT_EQ(lines[2].second, QColor(0, 128, 0));
    EXPECT_EQ(lines[3].first, "Привет");
    EXPECT_EQ(lines[3].second, QColor(0, 0, 0));
    EXPECT_EQ(lines[4].first, "") << "an empty line follows";
    // The clock stands still between the two datagrams, yet the message sounds. The receipt
    // brought the window forward without a sound and does not use up the sound's once-a-second
    // limit.
    EXPECT_EQ(sound.sound.played, QStringList{dir.file("Message.wav")});
    EXPECT_TRUE(window.isVisible()) << "comes forward";

    ASSERT_TRUE(peer.socket.hasPendingDatagrams() || peer.socket.waitForReadyRead(5000));
    const QNetworkDatagram first = peer.socket.receiveDatagram();
    EXPECT_EQ(first.data(), CodePage::toAnsi(u"1.00#1#WS3#доставлено") + QByteArray(1, '\0'))
        << "the first datagram back answers the message: the receipt sent nothing";
    // Waits 300 ms for a second datagram, because an unwanted one could arrive a little later than
    // the first.
    EXPECT_FALSE(peer.socket.hasPendingDatagrams() || peer.socket.waitForReadyRead(300)) << "exactly one datagram back";
    EXPECT_EQ(window.NameListBox1->count(), 2) << "[Все] and WS12, heard from";
    messager.Stop();
    EXPECT_TRUE(messager.isFinished());
}

// The messenger is never started, so nothing leaves this computer, but sent lines still appear in
// the history. Rows 0 to 3 are everybody, WS1, WS2 and WS3. The page for one computer is visible
// only while a single computer is selected.
TEST_F(ChatWindow, RecipientsPagesAndSending)
{
    ASSERT_TRUE(writeFile(ini, "[Chat]\r\nPeers=WS1,WS2,WS3\r\n"));
    WThreadMessager messager(ini, "WS3", "", time.clock());
    TWMessangerDialog1 window(messager);
    QStringList names;
    for (int i = 0; i < window.NameListBox1->count(); ++i)
        names.append(window.NameListBox1->item(i)->text());
    EXPECT_EQ(names, (QStringList{"[Все]", "WS1", "WS2", "WS3"}));
    EXPECT_FALSE(window.SendMessageButton1->isEnabled()) << "nothing selected";

    window.NameListBox1->setCurrentRow(0);
    EXPECT_TRUE(window.SendMessageButton1->isEnabled());
    EXPECT_FALSE(window.PageControl1->isTabVisible(1));
    window.MessageRichEdit1->setPlainText("всем");
    QTest::mouseClick(window.SendMessageButton1, Qt::LeftButton);
    EXPECT_EQ(window.RichEdit1->toPlainText().count(" для "), 2) << "WS1 and WS2, not this computer";
    EXPECT_EQ(window.MessageRichEdit1->toPlainText(), "всем") << "the text stays";

    // Arrives while everybody is selected. Choosing WS2 later must therefore fill the second page
    // from the stored history, not just from lines that come in afterwards.
    messager.Model().ReceiveDatagram(datagram("1.00#0#WS2#от второго"), QHostAddress("127.0.0.2"));
    window.NameListBox1->setCurrentRow(1);
    EXPECT_TRUE(window.PageControl1->isTabVisible(1));
    EXPECT_EQ(window.PageControl1->tabText(1), "Переписка с WS1");
    // The line sent to everybody was recorded once for each recipient, so the exchange with WS1
    // contains its own copy.
    EXPECT_EQ(window.RichEdit2->toPlainText().count(" для WS1"), 1);
    EXPECT_FALSE(window.RichEdit2->toPlainText().contains("от второго"));

    window.NameListBox1->setCurrentRow(2);
    EXPECT_TRUE(window.RichEdit2->toPlainText().contains("от второго"));
    // WS2 is still selected here, so the new line has to be added to both pages as it arrives.
    messager.Model().ReceiveDatagram(datagram("1.00#0#WS2#ещё"), QHostAddress("127.0.0.2"));
    EXPECT_TRUE(window.RichEdit2->toPlainText().contains("ещё")) << "shows in both views at once";
    EXPECT_TRUE(window.RichEdit1->toPlainText().contains("ещё"));

    window.NameListBox1->setCurrentRow(0);
    EXPECT_FALSE(window.PageControl1->isTabVisible(1));

    QTest::mouseClick(window.ClearMessageSpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(window.RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(messager.Model().History().empty());
}

TEST_F(ChatWindow, ClosingOnlyHidesAndTheHistoryStays)
{
    WThreadMessager messager(ini, "WS3", "", time.clock());
    TWMessangerDialog1 window(messager);
    messager.Model().AddToHistory("WS1", "строка", ChatModel::clBlack);
    messager.ShowChatWindow();
    EXPECT_TRUE(window.isVisible());
    // close() returns false because the window refuses the close event and hides instead. The same
    // object and its text are there when it is shown again.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isHidden());
    messager.ShowChatWindow();
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(window.RichEdit1->toPlainText(), "строка");

    // A chat window on the screen does not keep the program running once
    // its main window closes: the event loop ends (else the guard ends it).
    messager.ShowChatWindow();
    QWidget main;
    main.show();
    // Runs once the event loop has started, so that closing the main window is what ends it.
    QTimer::singleShot(0, &main, &QWidget::close);
    QTimer guard;
    guard.setSingleShot(true);
    // If the visible chat window kept the loop alive, this would end it after 5 seconds with code
    // 1, and the check would fail instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// One history entry may fill several paragraphs. The first entry here has two, and when it is
// dropped both must go from both views; removing one paragraph per entry would leave "две строки"
// at the top.
TEST_F(ChatWindow, TheViewKeepsTheLinesOfTheHistory)
{
    WThreadMessager messager(ini, "WS3", "", time.clock());
    TWMessangerDialog1 window(messager);
    // The settings name no peers and nobody has been heard from, so the list is filled by hand to
    // have WS1 to select.
    window.NameListBox1->addItems({"[Все]", "WS1"});
    window.NameListBox1->setCurrentRow(1);
    messager.Model().AddToHistory("WS1", "первая\nдве строки", ChatModel::clBlue);
    // Together with the entry above this is one more than the limit, so exactly that entry is
    // dropped. These texts have no line break, so entries and paragraphs match in number. Odd ones
    // go to WS1, which gives its page half of them.
    for (int i = 1; i <= ChatModel::kMaxLines; ++i)
        messager.Model().AddToHistory(i % 2 ? "WS1" : "WS2", QString::number(i), ChatModel::clBlack);
    EXPECT_EQ(window.RichEdit1->document()->blockCount(), ChatModel::kMaxLines);
    EXPECT_EQ(window.RichEdit1->document()->firstBlock().text(), "1");
    EXPECT_EQ(window.RichEdit2->document()->firstBlock().text(), "1");
    EXPECT_EQ(window.RichEdit2->document()->blockCount(), ChatModel::kMaxLines / 2);
}

TEST_F(ChatWindow, TheSoundButtonWritesItsSetting)
{
    WThreadMessager messager(ini, "WS3", "", time.clock());
    TWMessangerDialog1 window(messager);
    EXPECT_TRUE(window.SoundSpeedButton1->isChecked()) << "on by default";
    // The click switches the button off, and both the file and the running model must follow at
    // once.
    QTest::mouseClick(window.SoundSpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(readFile(ini).contains("Enabled=0"));
    EXPECT_FALSE(messager.Model().SoundEnabled());
}

TEST(TChatSettingsDialog1, PortOnlyWhileTheChatIsOnAndOnlyAPort)
{
    TChatSettingsDialog1 dialog;
    dialog.SetParams({false, "2000"});
    EXPECT_FALSE(dialog.PortEdit1->isEnabled());
    EXPECT_FALSE(dialog.PortLabel1->isEnabled());
    // With the chat off the dialog can be accepted, although the port cannot be edited.
    EXPECT_TRUE(dialog.OkButton1->isEnabled());
    QTest::mouseClick(dialog.UseChatCheckBox1, Qt::LeftButton);
    EXPECT_TRUE(dialog.PortEdit1->isEnabled());
    for (const char* text : {"0", "65536", "", "99999"}) {
        // setText bypasses the filtering of typed characters, so the OK button has to judge the
        // value itself: 1 to 65535 is accepted, while empty text and the values around that range
        // are not.
        dialog.PortEdit1->setText(QString::fromLatin1(text));
        EXPECT_FALSE(dialog.OkButton1->isEnabled()) << text;
    }
    dialog.PortEdit1->clear();
    // Letters are refused as they are typed, and the digits 2, 1, 0, 0 remain.
    QTest::keyClicks(dialog.PortEdit1, "2a1b0c0");
    EXPECT_EQ(dialog.PortEdit1->text(), "2100");
    EXPECT_TRUE(dialog.OkButton1->isEnabled());
    dialog.show();
    QTest::mouseClick(dialog.OkButton1, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GetParams().UseChat);
    EXPECT_EQ(dialog.GetParams().Port, "2100");
}

} // namespace
