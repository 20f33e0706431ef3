/*
 * Feeds ready-made datagrams to a ChatModel and checks the history, recipients, receipts, sounds
 * and signals that come out. A datagram has four fields parted by `#`: protocol version, kind (0
 * for a message, 1 for a receipt), computer name and text. No socket or real clock takes part: the
 * transport and the sound only record, and time moves when a test adds to `time.ticks`. Settings
 * go through an ini file in a temporary folder, so a second model built on the same file shows
 * what was stored.
 */
#include "desk/ChatModel.h"

#include "ChatFixture.h"
#include "desk/ChatDatagram.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Sound.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace testing_support;

namespace {

const QHostAddress kSource(QStringLiteral("127.0.0.2"));

struct ChatModelTest : ::testing::Test {
    TempDir dir;
    TestClock time;
    RecordingTransport transport;
    ui::ScopedRecordingSound sound;
    // The folder in this path does not exist until SetUp makes it, which has to happen before a
    // test writes the file.
    QString ini = dir.file("Kalmora/kalmora.ini");
    // Declared after the transport, clock and sound, so it is destroyed before them.
    std::unique_ptr<ChatModel> model;
    int attention = 0;
    std::vector<ChatModel::stMessage> dropped;

    void SetUp() override
    {
        QDir().mkpath(dir.file("Kalmora"));
        Make();
    }
    // Builds a model on the current ini file and connects the counters to it. A test calls it
    // again to imitate a restart: connections of the old model end with that model, so the new one
    // has to be connected afresh, while `attention` and `dropped` carry on from their earlier
    // values.
    void Make()
    {
        model = std::make_unique<ChatModel>(transport, "WS3", TForm1Settings(ini), "/prog/Message.wav", time.clock());
        QObject::connect(model.get(), &ChatModel::attention, [this] { ++attention; });
        QObject::connect(model.get(), &ChatModel::lineDropped,
                         [this](const ChatModel::stMessage& m) { dropped.push_back(m); });
    }
};

// One message makes two history entries: a green heading with time and sender, then the black text
// with a line break added. The receipt goes back to the address the datagram came from, with an
// empty name, so a false name in the datagram cannot direct it to another host.
TEST_F(ChatModelTest, AMessageIsShownSoundedAndAnsweredAtItsSource)
{
    model->ReceiveDatagram(datagram("1.00#0#WS12#Привет"), kSource);

    ASSERT_EQ(model->History().size(), 2u);
    const ChatModel::stMessage& heading = model->History()[0];
    EXPECT_EQ(heading.line, "> 02-04-2024 09:05:07 сообщение от WS12");
    EXPECT_EQ(heading.color, ChatModel::clGreen);
    EXPECT_EQ(heading.peer, "WS12");
    EXPECT_EQ(model->History()[1].line, "Привет\n") << "an empty line follows each message";
    EXPECT_EQ(model->History()[1].color, ChatModel::clBlack);
    EXPECT_EQ(sound.sound.played, QStringList{"/prog/Message.wav"});
    EXPECT_EQ(attention, 1);

    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_TRUE(transport.sent[0].name.isEmpty()) << "never to the name inside the datagram";
    EXPECT_EQ(transport.sent[0].address, kSource);
    EXPECT_EQ(transport.sent[0].datagram, datagram("1.00#1#WS3#доставлено"));
    EXPECT_EQ(model->Recipients(), (QStringList{"[Все]", "WS12"}));
}

// A receipt must not be answered with a receipt, or two computers would go on answering each other
// without end. It still raises the attention signal, but plays no sound.
TEST_F(ChatModelTest, AReceiptGivesOneBlueLineAndNothingElse)
{
    model->ReceiveDatagram(datagram("1.00#1#WS12#доставлено"), kSource);
    ASSERT_EQ(model->History().size(), 1u);
    EXPECT_EQ(model->History()[0].line, "> 02-04-2024 09:05:07 сообщение для WS12 доставлено\n");
    EXPECT_EQ(model->History()[0].color, ChatModel::clBlue);
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_TRUE(sound.sound.played.isEmpty());
    EXPECT_EQ(attention, 1);
}

TEST_F(ChatModelTest, WhatIsIgnoredAndWhatGetsNoReceipt)
{
    // Kind 7 is unknown and the second datagram lacks the separators, so neither leaves a line.
    model->ReceiveDatagram(datagram("1.00#7#WS12#x"), kSource);
    model->ReceiveDatagram(datagram("no separators"), kSource);
    EXPECT_TRUE(model->History().empty());

    model->ReceiveDatagram(datagram("1.00#0##anonymous"), kSource);
    EXPECT_EQ(model->History().size(), 2u) << "shown";
    // A name of blanks and tabs counts as no name, as does the empty one above.
    model->ReceiveDatagram(datagram("1.00#0# \t #blank"), kSource);
    EXPECT_TRUE(transport.sent.empty()) << "no receipt without a computer name";
    EXPECT_EQ(model->Recipients(), QStringList()) << "no name, no recipient";

    // One broadcast and two multicast addresses. A receipt sent there would reach many computers
    // instead of one sender.
    for (const char* source : {"255.255.255.255", "224.0.0.1", "239.255.0.9"}) {
        model->ReceiveDatagram(datagram("1.00#0#WS12#hi"), QHostAddress(QString::fromLatin1(source)));
        EXPECT_TRUE(transport.sent.empty()) << "no receipt to many hosts: " << source;
    }
    model->ReceiveDatagram(datagram("1.00#0#WS12#hi"), QHostAddress());
    EXPECT_TRUE(transport.sent.empty()) << "no receipt without a source";
    // Six messages were accepted since the empty history: two without a name, three from group
    // addresses and one without a source. At two entries each that makes 12.
    EXPECT_EQ(model->History().size(), 12u) << "all of them shown";
}

// The limit covers sound and attention, not history or receipts. At 999 ms the second message and
// the receipt stay quiet; at exactly 1000 ms the next message sounds again. The five entries are
// two for each message and one for the receipt.
TEST_F(ChatModelTest, SoundAndFlashingStartAtMostOnceASecond)
{
    model->ReceiveDatagram(datagram("1.00#0#WS1#a"), kSource);
    time.ticks += 999;
    model->ReceiveDatagram(datagram("1.00#0#WS1#b"), kSource);
    model->ReceiveDatagram(datagram("1.00#1#WS1#доставлено"), kSource);
    EXPECT_EQ(sound.sound.played.size(), 1);
    EXPECT_EQ(attention, 1);
    EXPECT_EQ(transport.sent.size(), 2u) << "every message is answered";
    EXPECT_EQ(model->History().size(), 5u) << "every line is shown";

    time.ticks += 1;
    model->ReceiveDatagram(datagram("1.00#0#WS1#c"), kSource);
    EXPECT_EQ(sound.sound.played.size(), 2);
    EXPECT_EQ(attention, 2);
}

TEST_F(ChatModelTest, TheSoundSettingIsReadAndWritten)
{
    model->SetSoundEnabled(false);
    EXPECT_TRUE(readFile(ini).contains("[Sound]\r\nEnabled=0"));
    // A new model has nothing but the file to go by, so this shows that the setting was stored and
    // not just kept in memory.
    Make();
    EXPECT_FALSE(model->SoundEnabled()) << "read back";
    model->ReceiveDatagram(datagram("1.00#0#WS1#a"), kSource);
    EXPECT_TRUE(sound.sound.played.isEmpty());
    EXPECT_EQ(attention, 1) << "the window still comes forward";
}

// Entries 0 to kMaxLines + 1 are added, two more than fit. The oldest leave first, and each is
// handed out through lineDropped, oldest first, so that a view can remove the same entries.
TEST_F(ChatModelTest, TheHistoryKeepsTheLast10000Lines)
{
    for (int i = 0; i < ChatModel::kMaxLines + 2; ++i)
        model->AddToHistory("WS1", QString::number(i), ChatModel::clBlack);
    ASSERT_EQ(model->History().size(), std::size_t(ChatModel::kMaxLines));
    EXPECT_EQ(model->History().front().line, "2");
    EXPECT_EQ(model->History().back().line, QString::number(ChatModel::kMaxLines + 1));
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].line, "0");
    EXPECT_EQ(dropped[1].line, "1");
}

TEST_F(ChatModelTest, SendingShowsTheLinesAndSendsByName)
{
    // Without a recipient the call is refused and leaves no heading, as the count of two after the
    // next call shows.
    EXPECT_FALSE(model->SendMessageTo("", "x"));
    EXPECT_TRUE(model->SendMessageTo("WS1", "строка 1\r\nстрока 2"));
    ASSERT_EQ(model->History().size(), 2u);
    EXPECT_EQ(model->History()[0].line, "> 02-04-2024 09:05:07 для WS1");
    EXPECT_EQ(model->History()[0].color, ChatModel::clBlue);
    // The history has plain line feeds and one more at the end, while the datagram below carries
    // the text with its CR LF unchanged.
    EXPECT_EQ(model->History()[1].line, "строка 1\nстрока 2\n");
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].name, "WS1");
    EXPECT_EQ(transport.sent[0].datagram, datagram("1.00#0#WS3#строка 1\r\nстрока 2"));
    EXPECT_TRUE(sound.sound.played.isEmpty()) << "own messages play nothing";

    transport.sent.clear();
    // The list entry for everybody is not a computer and is skipped, " WS2 " is trimmed, and "ws3"
    // is recognised as this computer, WS3, despite its case.
    model->SendMessageToAll({"[Все]", "WS1", " WS2 ", "ws3"}, "всем");
    ASSERT_EQ(transport.sent.size(), 2u) << "not to this computer";
    EXPECT_EQ(transport.sent[0].name, "WS1");
    EXPECT_EQ(transport.sent[1].name, "WS2");
    int headings = 0;
    for (const auto& m : model->History())
        headings += m.line.contains(" для ");
    // One heading from the single send above and two from the send to all.
    EXPECT_EQ(headings, 3);
}

// Computer names are compared without regard to case: the text sent to "ws1" belongs to WS1. The
// four entries are a heading and a text in each direction; the two of WS2 are left out.
TEST_F(ChatModelTest, PeerHistoryHoldsTheLinesOfOneComputer)
{
    model->ReceiveDatagram(datagram("1.00#0#WS1#one"), kSource);
    model->ReceiveDatagram(datagram("1.00#0#WS2#two"), kSource);
    model->SendMessageTo("ws1", "back");
    const auto lines = model->PeerHistory("WS1");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].line, "one\n");
    EXPECT_EQ(lines[3].line, "back\n");
    model->ClearHistory();
    EXPECT_TRUE(model->History().empty());
}

TEST_F(ChatModelTest, RecipientsArePeersOfTheSettingsAndComputersHeardFrom)
{
    EXPECT_EQ(model->Recipients(), QStringList()) << "no [Все] without names";
    // Written after the model was built and after Recipients was first asked, so the list must be
    // read from the file again. Blanks around a name are cut, and the empty entry and the second
    // WS1 are dropped.
    ASSERT_TRUE(writeFile(ini, "[Chat]\r\nPeers=WS1, ws2 ,,WS1\r\n"));
    model->ReceiveDatagram(datagram("1.00#1#WS2#доставлено"), kSource);
    model->ReceiveDatagram(datagram("1.00#1#WS9#доставлено"), kSource);
    // Names from the settings come first in their own spelling. WS2, heard from, matches "ws2" and
    // is not added twice; WS9 is new and goes to the end.
    EXPECT_EQ(model->Recipients(), (QStringList{"[Все]", "WS1", "ws2", "WS9"}));
}

// Names come from the network, so both their length and their number are limited. A name of
// exactly kMaxComputerName characters is accepted, one more is not. After it come kMaxHeard
// further names, which push it out; the extra one in the count is the entry for everybody.
TEST_F(ChatModelTest, NamesHeardFromAreBoundedInLengthAndNumber)
{
    const QString longest(ChatModel::kMaxComputerName, u'L');
    model->ReceiveDatagram(datagram("1.00#1#" + longest + "L#доставлено"), kSource);
    EXPECT_EQ(model->Recipients(), QStringList()) << "no host has a name that long";
    EXPECT_EQ(model->History().size(), 1u) << "the line is shown all the same";

    model->ReceiveDatagram(datagram("1.00#1#" + longest + "#доставлено"), kSource);
    for (int i = 1; i <= ChatModel::kMaxHeard; ++i)
        model->ReceiveDatagram(datagram("1.00#1#WS" + QString::number(i) + "#доставлено"), kSource);
    const QStringList names = model->Recipients();
    ASSERT_EQ(names.size(), ChatModel::kMaxHeard + 1);
    EXPECT_EQ(names[1], "WS1") << "the oldest name went first";
    EXPECT_EQ(names.last(), "WS" + QString::number(ChatModel::kMaxHeard));
}

TEST(ChatModel, TimeStampIsDayMonthYearAndTime)
{
    RecordingTransport transport;
    TestClock time;
    // A year below 1000 shows that the stamp pads the year to four digits: 987 becomes 0987.
    time.now = QDateTime(QDate(987, 1, 3), QTime(23, 0, 59));
    ChatModel model(transport, "WS", TForm1Settings("/nonexistent/kalmora.ini"), "", time.clock());
    EXPECT_EQ(model.GetTimeStamp(), "03-01-0987 23:00:59");
    EXPECT_EQ(ChatModel::GetProtocolVersion(), "1.00");
}

} // namespace
