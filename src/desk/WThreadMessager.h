#pragma once
// The messenger of the workstation chat: a thread whose run() owns the UDP
// socket bound to the chat port and an event loop. Each datagram it receives
// (at most chat::kMaxDatagram bytes kept) goes with its source address to the
// main thread, where the chat model takes it. Look-ups of computer names and
// sends run on this thread too, so an unknown name never blocks the window.
//
// 1. Start() returns once the socket is bound, or the thread has ended
//    because the port could not be opened.
// 2. Stop() quits the loop and joins the thread; it is never terminated.
//    The destructor stops it, then frees the chat window, then the model.

#include "desk/ChatModel.h"

#include <QHostAddress>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <memory>

class WThreadMessager : public QThread, public ChatTransport {
    Q_OBJECT
public:
    // ownName: this computer's name as the datagrams carry it; the settings
    // file and the sound file are the chat model's.
    WThreadMessager(const QString& iniFileName, const QString& ownName, const QString& soundFile,
                    ChatModel::Clock clock = ChatModel::SystemClock());
    ~WThreadMessager() override;

    // Before Start(): the settings file and the port to listen and send on.
    void SetParams(const QString& iniFileName, int port);
    // Before Start(): the address to listen on (every IPv4 address unless set).
    void SetBindAddress(const QHostAddress& address) { m_bindAddress = address; }
    int Port() const { return m_port; }

    // Starts the thread (one step below normal priority) and waits until it
    // has bound the port; false when it could not (the thread has ended).
    bool Start();
    // Closes the socket, quits the loop and joins the thread.
    void Stop();

    // Asks the chat window to come forward (restored, made visible).
    void ShowChatWindow() { emit showRequested(); }

    ChatModel& Model() { return m_model; }
    // The chat window, freed with the messenger.
    void SetWindow(std::unique_ptr<QObject> window) { m_window = std::move(window); }
    QObject* Window() const { return m_window.get(); }

    void SendToName(const QString& computer, const QByteArray& datagram) override;
    void SendToAddress(const QHostAddress& address, const QByteArray& datagram) override;

signals:
    // On the messenger thread; connected queued to the model.
    void datagramReceived(const QByteArray& datagram, const QHostAddress& source);
    void showRequested();

protected:
    void run() override;

private:
    // Runs on the messenger thread while its loop runs.
    void Post(std::function<void(class MessagerLink&)> job);

    QHostAddress m_bindAddress = QHostAddress::AnyIPv4;
    int m_port = 2000;
    QString m_iniFileName;
    ChatModel m_model;
    std::unique_ptr<QObject> m_window;

    QSemaphore m_ready;
    bool m_bound = false;
    QMutex m_linkMutex;
    class MessagerLink* m_link = nullptr; // lives on the messenger thread while its loop runs
};
