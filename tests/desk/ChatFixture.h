#pragma once
// What the chat's tests share: an application object for threads and
// signals, a transport that records what would have been sent, and a clock
// the test moves.

#include "desk/ChatModel.h"
#include "platform/base/CodePage.h"

#include <QCoreApplication>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace testing_support {

// A chat datagram as a workstation sends it: the text in code page 1251 and a closing zero.
inline QByteArray datagram(const QString& text)
{
    return CodePage::toAnsi(text) + QByteArray(1, '\0');
}

// The tests of this folder run without one; signals across threads need it.
inline void ensureCoreApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "k_openbase_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class RecordingTransport : public ChatTransport {
public:
    struct Sent {
        QString name;         // empty when sent to an address
        QHostAddress address; // null when sent to a name
        QByteArray datagram;
    };
    void SendToName(const QString& computer, const QByteArray& datagram) override
    {
        sent.push_back({computer, {}, datagram});
    }
    void SendToAddress(const QHostAddress& address, const QByteArray& datagram) override
    {
        sent.push_back({{}, address, datagram});
    }
    std::vector<Sent> sent;
};

struct TestClock {
    QDateTime now = QDateTime(QDate(2024, 4, 2), QTime(9, 5, 7));
    qint64 ticks = 100000;
    ChatModel::Clock clock()
    {
        return {[this] { return now; }, [this] { return ticks; }};
    }
};

// A port that 127.0.0.1 leaves free at the moment (the system picks it, so
// tests running side by side do not meet on one port).
inline int freeLoopbackPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// A UDP socket bound to 127.0.0.2 and a port that 127.0.0.1 leaves free, so a
// messenger on 127.0.0.1 and this socket share the port number.
struct LoopbackPeer {
    QUdpSocket socket;
    quint16 port = 0;
    bool Bind()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            socket.close();
            if (!socket.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0))
                return false;
            port = socket.localPort();
            QUdpSocket probe;
            if (probe.bind(QHostAddress::LocalHost, port))
                return true;
        }
        return false;
    }
};

} // namespace testing_support
