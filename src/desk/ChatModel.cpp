/*
 * Keeps the chat history and turns user actions and arriving datagrams into history lines, network
 * sends and signals. Outgoing messages enter the history before they go to the transport; incoming
 * ones are decoded, recorded, and then may add a recipient, play a sound, ask for attention and
 * return a receipt. Time comes from an injected clock: its wall time feeds the stamps, its ticks
 * limit how often sound and attention start.
 */
#include "desk/ChatModel.h"

#include "desk/ChatDatagram.h"
#include "platform/ui/Sound.h"

#include <QElapsedTimer>
#include <QSet>

const QString ChatModel::kAll = QStringLiteral("[Все]");

namespace {

bool containsPeer(const QStringList& names, const QString& name)
{
    for (const QString& have : names)
        if (ChatModel::SamePeer(have, name))
            return true;
    return false;
}

// Line breaks as the views show them.
QString displayLine(QString line)
{
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.replace(u'\r', u'\n');
    return line;
}

} // namespace

ChatModel::Clock ChatModel::SystemClock()
{
    // Started once and shared by all clocks made here. Elapsed ticks are used for intervals
    // because the wall time can be changed while the program runs.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return {[] { return QDateTime::currentDateTime(); }, [] { return started.elapsed(); }};
}

// The transport is held by reference and must outlive the model. The sound switch is read from the
// settings once here; later changes go through SetSoundEnabled.
ChatModel::ChatModel(ChatTransport& transport, QString ownName, TForm1Settings settings, QString soundFile, Clock clock)
    : m_transport(transport), m_ownName(std::move(ownName)), m_settings(std::move(settings)),
      m_soundFile(std::move(soundFile)), m_clock(std::move(clock))
{
    m_soundEnabled = m_settings.ReadSoundEnabled();
}

QString ChatModel::GetProtocolVersion()
{
    return chat::kVersion;
}

QString ChatModel::GetTimeStamp() const
{
    const QDateTime t = m_clock.now();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.date().day(), 2, 10, QLatin1Char('0'))
        .arg(t.date().month(), 2, 10, QLatin1Char('0'))
        .arg(t.date().year(), 4, 10, QLatin1Char('0'))
        .arg(t.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(t.time().second(), 2, 10, QLatin1Char('0'));
}

// Sends without writing to the history. True means the datagram was handed to the transport, not
// that it arrived.
bool ChatModel::SendDatagram(const QString& name, const QString& kind, const QString& text)
{
    if (name.trimmed().isEmpty())
        return false;
    m_transport.SendToName(name.trimmed(), chat::Encode(kind, m_ownName, text));
    return true;
}

bool ChatModel::SendMessageTo(const QString& name, const QString& text)
{
    if (name.isEmpty())
        return false;
    AddToHistory(name, QStringLiteral("> ") + GetTimeStamp() + QStringLiteral(" для ") + name, clBlue);
    // The added line break leaves an empty line after the message in the history.
    AddToHistory(name, text + u'\n', clBlack);
    m_transport.SendToName(name, chat::Encode(chat::kKindMessage, m_ownName, text));
    return true;
}

// Empty names are turned away by SendMessageTo. Repeated names are not filtered here; Recipients
// already removes them from its list.
void ChatModel::SendMessageToAll(const QStringList& names, const QString& text)
{
    for (const QString& name : names) {
        const QString n = name.trimmed();
        if (n != kAll && !SamePeer(n, m_ownName))
            SendMessageTo(n, text);
    }
}

// Kinds other than message and receipt are ignored. A receipt is not answered with another
// receipt, otherwise two programs would keep replying to each other.
void ChatModel::ReceiveDatagram(const QByteArray& datagram, const QHostAddress& source)
{
    const chat::Datagram d = chat::Decode(datagram);
    if (d.kind == chat::kKindMessage) {
        AddToHistory(d.computer, QStringLiteral("> ") + GetTimeStamp() + QStringLiteral(" сообщение от ") + d.computer,
                     clGreen);
        AddToHistory(d.computer, d.text + u'\n', clBlack);
        Heard(d.computer);
        PlayMessageSound();
        Attention();
        // The receipt goes back where the message came from, never to the
        // name written inside it, nor to many hosts at once.
        if (!d.computer.trimmed().isEmpty() && !source.isNull() && !source.isBroadcast() && !source.isMulticast())
            m_transport.SendToAddress(source, chat::Encode(chat::kKindReceipt, m_ownName, chat::kReceiptText));
    } else if (d.kind == chat::kKindReceipt) {
        AddToHistory(d.computer,
                     QStringLiteral("> ") + GetTimeStamp() + QStringLiteral(" сообщение для ") + d.computer +
                         QStringLiteral(" доставлено\n"),
                     clBlue);
        Heard(d.computer);
        Attention();
    }
}

void ChatModel::AddToHistory(const QString& peer, const QString& line, quint32 color)
{
    while (m_history.size() >= std::size_t(kMaxLines)) {
        // Taken out before the signal, so a slot that looks at History no longer finds the dropped
        // line.
        const stMessage dropped = std::move(m_history.front());
        m_history.pop_front();
        emit lineDropped(dropped);
    }
    m_history.push_back({peer, displayLine(line), color});
    // Passes a reference into the history; a slot that needs the entry beyond the call should copy
    // it.
    emit lineAdded(m_history.back());
}

std::vector<ChatModel::stMessage> ChatModel::PeerHistory(const QString& peer) const
{
    std::vector<stMessage> lines;
    for (const stMessage& m : m_history)
        if (SamePeer(m.peer, peer))
            lines.push_back(m);
    return lines;
}

// Emits historyCleared once instead of lineDropped per line. The computers heard from stay known.
void ChatModel::ClearHistory()
{
    m_history.clear();
    emit historyCleared();
}

// Reads the settings on each call. Configured names come before heard ones and the first spelling
// wins: "PC1, pc1" gives just "PC1". The set holds folded names, so a repeat is found without
// scanning the list.
QStringList ChatModel::Recipients() const
{
    QStringList names;
    QSet<QString> seen; // folded, as SamePeer compares
    const auto add = [&names, &seen](const QString& name) {
        const QString n = name.trimmed();
        if (!n.isEmpty() && !seen.contains(n.toCaseFolded())) {
            seen.insert(n.toCaseFolded());
            names.append(n);
        }
    };
    for (const QString& name : m_settings.ReadChatPeers().split(u','))
        add(name);
    for (const QString& name : m_heard)
        add(name);
    if (!names.isEmpty())
        names.prepend(kAll);
    return names;
}

void ChatModel::SetSoundEnabled(bool on)
{
    m_soundEnabled = on;
    m_settings.WriteSoundEnabled(on);
}

void ChatModel::PlayMessageSound()
{
    // The order matters: Due records a start, so it must not run while the sound is off, or a
    // muted message would use up the interval.
    if (m_soundEnabled && Due(m_lastSound, m_clock.ticks()))
        ui::sound().play(m_soundFile);
}

bool ChatModel::SamePeer(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A known name keeps its place, so when the list is full the name added earliest goes, even if it
// was heard from again recently.
void ChatModel::Heard(const QString& computer)
{
    const QString name = computer.trimmed();
    if (name.isEmpty() || name.size() > kMaxComputerName || containsPeer(m_heard, name))
        return;
    if (m_heard.size() >= kMaxHeard)
        m_heard.removeFirst();
    m_heard.append(name);
    emit recipientsChanged();
}

void ChatModel::Attention()
{
    if (Due(m_lastAttention, m_clock.ticks()))
        emit attention();
}

// Grants the first call, then one per interval, and moves the time stamp only when granting. After
// a grant at 5000, a call at 5999 is refused and one at 6000 passes; refused calls do not prolong
// the wait. Sound and attention pass separate stamps, so neither holds back the other.
bool ChatModel::Due(std::optional<qint64>& last, qint64 now)
{
    if (last && now - *last < kAttentionIntervalMs)
        return false;
    last = now;
    return true;
}
