/*
 * Packs chat fields into the bytes sent over the network and unpacks received bytes into cleaned
 * fields. Encode and Decode share the "#" layout, and Decode passes the computer name and text
 * through PlainText before returning them.
 */
#include "desk/ChatDatagram.h"

#include "platform/base/CodePage.h"

namespace chat {

QByteArray Encode(const QString& kind, const QString& computer, const QString& text)
{
    QByteArray bytes = CodePage::toAnsi(kVersion + u'#' + kind + u'#' + computer + u'#' + text);
    bytes.append('\0');
    return bytes;
}

Datagram Decode(const QByteArray& bytes)
{
    QByteArrayView kept = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), kMaxDatagram - 1));
    const qsizetype zero = kept.indexOf('\0');
    if (zero >= 0)
        kept = kept.first(zero);

    // Cut at the first three "#" (a byte that never occurs inside a 1251 letter).
    Datagram d;
    // The order of the pointers is the order on the wire. "1.00#0#PC" gives version "1.00" and
    // kind "0"; with no third "#", the computer stays empty and "PC" becomes the text.
    QString* fields[] = {&d.version, &d.kind, &d.computer};
    for (QString* field : fields) {
        const qsizetype hash = kept.indexOf('#');
        if (hash < 0)
            break; // this field and the next are empty, the rest stays whole
        *field = CodePage::fromAnsi(kept.first(hash));
        kept = kept.sliced(hash + 1);
    }
    d.text = CodePage::fromAnsi(kept);
    d.computer = PlainText(d.computer, false);
    d.text = PlainText(d.text);
    return d;
}

QString PlainText(const QString& text, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Tab is grouped with the line breaks, so keepLineBreaks decides about it too.
        const bool lineBreak = c == u'\r' || c == u'\n' || c == u'\t';
        if (lineBreak ? keepLineBreaks : c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

} // namespace chat
