#include "desk/WThreadMessager.h"

#include "ChatFixture.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QSignalSpy>

using namespace testing_support;

namespace {

struct Messenger : ::testing::Test {
    void SetUp() override { ensureCoreApp(); }
    TempDir dir;
    TestClock time;
};

TEST_F(Messenger, ListensOnItsPortAnswersAtTheSourceAndStopsByJoining)
{
    LoopbackPeer peer;
    ASSERT_TRUE(peer.Bind());
    WThreadMessager messager(dir.file("kalmora.ini"), "WS3", "", time.clock());
    messager.SetParams(dir.file("kalmora.ini"), peer.port);
    messager.SetBindAddress(QHostAddress::LocalHost);
    // Port and bind address are set before the start, as the socket is opened with them.
    ASSERT_TRUE(messager.Start());
    EXPECT_TRUE(messager.isRunning());

    QSignalSpy added(&messager.Model(), &ChatModel::lineAdded);
    peer.socket.writeDatagram(datagram("1.00#0#WS12#Привет"), QHostAddress::LocalHost, peer.port);
    ASSERT_TRUE(added.wait(5000));
    // The receipt may have arrived during the wait above. waitForReadyRead waits for new data, so
    // pending data is checked first.
    ASSERT_TRUE(peer.socket.hasPendingDatagrams() || peer.socket.waitForReadyRead(5000));
    const QNetworkDatagram receipt = peer.socket.receiveDatagram();
    EXPECT_EQ(receipt.data(), datagram("1.00#1#WS3#доставлено"));
    EXPECT_EQ(receipt.senderAddress(), QHostAddress::LocalHost);

    // Sends by address and by name go out from the messenger's thread.
    messager.SendToName("127.0.0.2", "by address");
    ASSERT_TRUE(peer.socket.waitForReadyRead(5000));
    EXPECT_EQ(peer.socket.receiveDatagram().data(), "by address");

    // Stop returns after the thread has ended, which lets the checks below follow without waiting.
    messager.Stop();
    EXPECT_TRUE(messager.isFinished());
    EXPECT_FALSE(messager.isRunning());
    messager.SendToName("127.0.0.2", "after the stop"); // dropped, no crash
}

// One port is taken and three lie outside the usable range. Narrowed to 16 bits, 65536 would turn
// into 0 and -1 into 65535, so the range matters before any conversion.
TEST_F(Messenger, AFailedBindLeavesNoThread)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    for (int port : {int(holder.localPort()), 0, 65536, -1}) {
        WThreadMessager messager(dir.file("kalmora.ini"), "WS3", "", time.clock());
        messager.SetParams(dir.file("kalmora.ini"), port);
        messager.SetBindAddress(QHostAddress::LocalHost);
        EXPECT_FALSE(messager.Start()) << port;
        EXPECT_TRUE(messager.isFinished()) << port;
    }
}

TEST_F(Messenger, LongDatagramsAreCutAndStoppingWithoutStartIsHarmless)
{
    LoopbackPeer peer;
    ASSERT_TRUE(peer.Bind());
    {
        // Never started; its own block makes the destructor run here as well, after a Stop that
        // had nothing to end.
        WThreadMessager idle(dir.file("kalmora.ini"), "WS3", "", time.clock());
        idle.Stop();
    }
    WThreadMessager messager(dir.file("kalmora.ini"), "WS3", "", time.clock());
    messager.SetParams(dir.file("kalmora.ini"), peer.port);
    messager.SetBindAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(messager.Start());
    // The model takes datagrams on this thread, so the spy never misses one.
    QSignalSpy added(&messager.Model(), &ChatModel::lineAdded);
    QByteArray big = "1.00#0#WS1#";
    // Fills the datagram to 3000 bytes in all, with no zero byte at the end.
    big.append(QByteArray(3000 - big.size(), 'z'));
    peer.socket.writeDatagram(big, QHostAddress::LocalHost, peer.port);
    ASSERT_TRUE(added.wait(5000));
    ASSERT_EQ(messager.Model().History().size(), 2u);
    // Of the 2016 bytes kept, 2015 count as content. The fields before the text, `1.00#0#WS1#`,
    // take 11, which leaves 2004 letters and the added line break.
    EXPECT_EQ(messager.Model().History()[1].line, QString(2015 - 11, u'z') + u'\n') << "2016 bytes kept";
    ASSERT_TRUE(peer.socket.waitForReadyRead(5000));
    EXPECT_EQ(peer.socket.receiveDatagram().data(), datagram("1.00#1#WS3#доставлено"));
}

} // namespace
