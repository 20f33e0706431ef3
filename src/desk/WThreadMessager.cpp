/*
 * Carries chat datagrams between the main thread and a UDP socket that lives on the stack of
 * run(). Start waits on m_ready until run has tried to bind, and m_bound then holds the result.
 * Outgoing calls go through Post, which queues a job for the MessagerLink under m_linkMutex;
 * incoming datagrams leave as a queued signal to the model. m_link is set only after a successful
 * bind and until the loop ends, and sends outside that span are dropped.
 */
#include "desk/WThreadMessager.h"

#include "desk/ChatDatagram.h"

#include <QHostInfo>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QUdpSocket>

// The socket's side of the messenger, on its thread.
class MessagerLink : public QObject {
public:
    MessagerLink(QUdpSocket& socket, quint16 port) : m_socket(socket), m_port(port) {}

    void SendToAddress(const QHostAddress& address, const QByteArray& datagram)
    {
        m_socket.writeDatagram(datagram, address, m_port);
    }

    void SendToName(const QString& computer, const QByteArray& datagram)
    {
        QHostAddress address;
        // A literal IP address needs no look-up and is sent to at once.
        if (address.setAddress(computer)) {
            SendToAddress(address, datagram);
            return;
        }
        // The answer comes back to this object on this thread; an unknown
        // name sends nothing.
        QHostInfo::lookupHost(computer, this, [this, datagram](const QHostInfo& info) {
            const QList<QHostAddress> found = info.addresses();
            for (const QHostAddress& a : found)
                if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                    SendToAddress(a, datagram);
                    return;
                }
        });
    }

private:
    QUdpSocket& m_socket;
    quint16 m_port;
};

WThreadMessager::WThreadMessager(const QString& iniFileName, const QString& ownName, const QString& soundFile,
                                 ChatModel::Clock clock)
    : m_iniFileName(iniFileName), m_model(*this, ownName, TForm1Settings(iniFileName), soundFile, std::move(clock))
{
    // The signal is emitted on the messenger thread, while the model lives on the thread that
    // built it; the queued connection moves the call there.
    connect(this, &WThreadMessager::datagramReceived, &m_model, &ChatModel::ReceiveDatagram, Qt::QueuedConnection);
}

WThreadMessager::~WThreadMessager()
{
    Stop();
    m_window.reset();
}

void WThreadMessager::SetParams(const QString& iniFileName, int port)
{
    m_iniFileName = iniFileName;
    m_port = port;
}

bool WThreadMessager::Start()
{
    if (isRunning())
        return m_bound;
    m_bound = false;
    start(QThread::LowPriority);
    // run releases m_ready on both of its paths, after writing m_bound, so this wait ends and the
    // result read below is the new one.
    m_ready.acquire();
    // After a failed bind run is about to return; joining here lets a later Start find a finished
    // thread.
    if (!m_bound)
        wait();
    return m_bound;
}

void WThreadMessager::Stop()
{
    quit();
    wait();
}

void WThreadMessager::run()
{
    QUdpSocket socket;
    // The range is tested before the cast: 65536 would narrow to 0, which lets the system pick a
    // port.
    m_bound = m_port >= 1 && m_port <= 65535 && socket.bind(m_bindAddress, quint16(m_port));
    if (!m_bound) {
        m_ready.release();
        return;
    }
    MessagerLink link(socket, quint16(m_port));
    connect(&socket, &QUdpSocket::readyRead, &link, [this, &socket] {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram(chat::kMaxDatagram);
            if (d.isValid())
                emit datagramReceived(d.data(), d.senderAddress());
        }
    });
    {
        QMutexLocker lock(&m_linkMutex);
        m_link = &link;
    }
    m_ready.release();
    exec();
    // Post holds this mutex while it queues, so once m_link is null no caller can reach the link,
    // which is destroyed when run returns.
    QMutexLocker lock(&m_linkMutex);
    m_link = nullptr;
    socket.close();
}

void WThreadMessager::Post(std::function<void(MessagerLink&)> job)
{
    QMutexLocker lock(&m_linkMutex);
    if (!m_link)
        return;
    MessagerLink* link = m_link;
    // Jobs still queued when the loop ends go with the link.
    QMetaObject::invokeMethod(
        link, [link, job = std::move(job)] { job(*link); }, Qt::QueuedConnection);
}

void WThreadMessager::SendToName(const QString& computer, const QByteArray& datagram)
{
    Post([computer, datagram](MessagerLink& link) { link.SendToName(computer, datagram); });
}

void WThreadMessager::SendToAddress(const QHostAddress& address, const QByteArray& datagram)
{
    Post([address, datagram](MessagerLink& link) { link.SendToAddress(address, datagram); });
}
