/*
 * Converts a protocol between file bytes in code page 1251 and text whose lines end in a single
 * "\n", and works on that text by index. FromFile and ToTxt are the two ends of the path. In
 * between, LatinLetters yields ascending places and ToRtf takes such a list, so both must be given
 * the same unchanged text.
 */
#include "protocols/ProtocolText.h"

#include "platform/base/CodePage.h"

namespace ProtocolText {
namespace {

bool startsWord(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == QChar(0);
}

bool endsWord(QChar c)
{
    // A colon ends a word but does not start one. In "a:b" with the caret at 3, the left scan
    // passes the colon and stops at 0, the right scan stops at 1, and the word is "A".
    return startsWord(c) || c == u':';
}

} // namespace

QString FromFile(const QByteArray& bytes)
{
    QString text = CodePage::fromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QByteArray ToTxt(const QString& text)
{
    QString crlf = text;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    return CodePage::toAnsi(crlf);
}

Word KodAtCaret(const QString& text, int caret, bool hasSelection)
{
    if (hasSelection || caret < 0 || caret > text.size())
        return {};
    int start = caret;
    while (start > 0 && !startsWord(text[start - 1]))
        --start;
    // Measured from the start, not from the caret, so a caret behind a colon still gets the part
    // before it.
    int end = start;
    while (end < text.size() && !endsWord(text[end]))
        ++end;
    Word w;
    w.start = start;
    w.code = text.mid(start, end - start);
    if (!w.code.isEmpty())
        w.code[0] = w.code[0].toUpper();
    return w;
}

QList<int> LatinLetters(const QString& text)
{
    QList<int> places;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            places.append(i);
    }
    return places;
}

QByteArray ToRtf(const QString& text, const QList<int>& red)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Courier New;}}\r\n"
                     "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\f0\\fs20 ";
    out.reserve(out.size() + text.size() * 2);
    // Index of the next red place to meet. The list must ascend without duplicates: with 2, 2, 5
    // the second 2 is never matched again and 5 stays uncoloured.
    qsizetype next = 0;
    for (int i = 0; i < text.size(); ++i) {
        const bool coloured = next < red.size() && red[next] == i;
        if (coloured) {
            ++next;
            out += "{\\cf1 ";
        }
        const QChar c = text[i];
        if (c == u'\n') {
            out += "\\par\r\n";
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c.unicode());
        } else if (c == u'\t') {
            // The blank ends the control word; an RTF reader swallows it.
            out += "\\tab ";
        } else if (c.unicode() < 0x80) {
            out += char(c.unicode());
        } else {
            const QByteArray b = CodePage::toAnsi(QString(c));
            // Written as a two-digit hex escape of its 1251 byte: Cyrillic "А" is 0xC0 and becomes
            // \'c0.
            out += "\\'" + QByteArray::number(static_cast<unsigned char>(b.at(0)), 16).rightJustified(2, '0');
        }
        if (coloured)
            out += '}';
    }
    out += "\r\n}";
    return out;
}

} // namespace ProtocolText
