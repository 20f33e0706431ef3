#pragma once
// The chat of one messenger: the history of every line shown, the lines of a
// received message or receipt, the sending of messages and receipts, the
// message sound and the recipients. It lives on the main thread; the window
// (TWMessangerDialog1) shows what it adds and hands it what the user does.
//
// 1. The history keeps the last kMaxLines lines; each line dropped from the
//    front is announced (lineDropped) before the new one (lineAdded).
// 2. A receipt goes to the address the message came from, at the chat port,
//    and only when the message names its computer and that address is one
//    host (not a broadcast or multicast address).
// 3. The sound and the window's flashing start at most once a second.
// 4. A computer heard from becomes a recipient when its name could be a host
//    name (at most kMaxComputerName characters); the last kMaxHeard are kept.

#include "ground/TForm1Settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// Where the chat's datagrams go. Look-ups and sends happen off the main
// thread; failures are silent.
class ChatTransport {
public:
    virtual ~ChatTransport() = default;
    // To a computer named as the user typed it (or an address), at the chat port.
    virtual void SendToName(const QString& computer, const QByteArray& datagram) = 0;
    // To an address at the chat port.
    virtual void SendToAddress(const QHostAddress& address, const QByteArray& datagram) = 0;
};

class ChatModel : public QObject {
    Q_OBJECT
public:
    // Colours of the lines, 0xRRGGBB.
    static constexpr quint32 clGreen = 0x008000;
    static constexpr quint32 clBlue = 0x0000FF;
    static constexpr quint32 clBlack = 0x000000;
    static constexpr int kMaxLines = 10000;
    static constexpr qint64 kAttentionIntervalMs = 1000;
    static constexpr int kMaxComputerName = 255;
    static constexpr int kMaxHeard = 1000;
    // The first line of the recipient list when it holds any name.
    static const QString kAll;

    struct stMessage {
        QString peer;
        QString line; // as shown: line breaks are "\n"
        quint32 color = clBlack;
    };

    // The local time (time stamps) and a millisecond tick count (the limit on
    // sounds and flashing).
    struct Clock {
        std::function<QDateTime()> now;
        std::function<qint64()> ticks;
    };
    static Clock SystemClock();

    // settings: Sound/Enabled and Chat/Peers; soundFile: the message sound.
    ChatModel(ChatTransport& transport, QString ownName, TForm1Settings settings, QString soundFile,
              Clock clock = SystemClock());

    static QString GetProtocolVersion();
    const QString& GetLocalComputerName() const { return m_ownName; }
    // "dd-MM-yyyy hh:mm:ss" of the clock's time.
    QString GetTimeStamp() const;

    // Sends a datagram of the kind to the computer; false for an empty name.
    bool SendDatagram(const QString& name, const QString& kind, const QString& text);
    // Shows the heading and the text for the computer, then sends the message;
    // false for an empty name.
    bool SendMessageTo(const QString& name, const QString& text);
    // The recipient list's "[Все]": every name but this computer's.
    void SendMessageToAll(const QStringList& names, const QString& text);

    // A datagram that arrived from the address.
    void ReceiveDatagram(const QByteArray& datagram, const QHostAddress& source);

    void AddToHistory(const QString& peer, const QString& line, quint32 color);
    const std::deque<stMessage>& History() const { return m_history; }
    // The lines exchanged with one computer, in history order.
    std::vector<stMessage> PeerHistory(const QString& peer) const;
    void ClearHistory();

    // Chat/Peers of the settings and every computer heard from, without
    // repeats (letter case ignored), "[Все]" first when there is any.
    QStringList Recipients() const;

    bool SoundEnabled() const { return m_soundEnabled; }
    // Writes Sound/Enabled.
    void SetSoundEnabled(bool on);
    // Plays the message sound when it is switched on and none started within a second.
    void PlayMessageSound();

    static bool SamePeer(const QString& a, const QString& b);

signals:
    void lineAdded(const ChatModel::stMessage& entry);
    void lineDropped(const ChatModel::stMessage& entry);
    void historyCleared();
    // The window comes forward and flashes.
    void attention();
    void recipientsChanged();

private:
    void Heard(const QString& computer);
    void Attention();
    static bool Due(std::optional<qint64>& last, qint64 now);

    ChatTransport& m_transport;
    QString m_ownName;
    TForm1Settings m_settings;
    QString m_soundFile;
    Clock m_clock;
    std::deque<stMessage> m_history;
    QStringList m_heard;
    bool m_soundEnabled = true;
    std::optional<qint64> m_lastSound;
    std::optional<qint64> m_lastAttention;
};
