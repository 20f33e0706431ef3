#pragma once
// The text of a protocol: read from and written to its file (Windows code
// page 1251, CR LF line ends), the code written at a caret, the Latin letters
// that slipped into Cyrillic text, and the rich-text form with them in red.

#include <QByteArray>
#include <QList>
#include <QString>

namespace ProtocolText {

// The file's bytes as text, lines ending in "\n".
QString FromFile(const QByteArray& bytes);
// The text as a file holds it: 1251, lines ending in CR LF.
QByteArray ToTxt(const QString& text);

struct Word {
    int start = -1; // where the word begins; -1: none
    QString code;   // its first character upper-cased
};
// The word at the caret: from after the nearest blank, tab, line feed or NUL
// left of the caret (or the start of the text) to before the next of them or
// a colon (or the end of the text). None while text is selected.
Word KodAtCaret(const QString& text, int caret, bool hasSelection);

// The places of the Latin letters A-Z and a-z, in text order.
QList<int> LatinLetters(const QString& text);

// The text as RTF in code page 1251 (\ansicpg1251), the characters at the
// given places (sorted) in red, line ends as \par.
QByteArray ToRtf(const QString& text, const QList<int>& red);

} // namespace ProtocolText
