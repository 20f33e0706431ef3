#pragma once
// WString: the small string utilities every part uses — code-page conversion,
// numbers to texts and back ("." written, "," or "." read, whatever the
// locale), padding, word cutting, folder paths.
//
// Each text operation comes for text (QString) and for byte strings in a
// stored code page (QByteArray; a width is then a count of bytes). Character
// positions are those of the string given. Nothing here reports an error;
// unreadable numbers read as 0.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class WString {
public:
    WString();

    QString Description;

    // Text to OEM 866 bytes, and OEM bytes to text.
    static QByteArray CharToOem(QStringView text);
    static QString OemToChar(QByteArrayView oem);
    // Byte strings 1251 -> 866 and 866 -> 1251 (bijective tables).
    static QByteArray CharToOemBytes(QByteArrayView ansi);
    static QByteArray OemToCharBytes(QByteArrayView oem);

    // Trimmed of blanks and control characters at both ends, then without any
    // carriage return or line feed.
    static QString TrimCrLf(const QString& text);
    static QByteArray TrimCrLf(const QByteArray& text);

    // Every "," read as ".", trimmed, then the leading number (0 when none).
    static long double StrToFloat(const QString& text);
    static long double StrToFloat(const QByteArray& text);

    // Rounded to 7 places (halves away from zero), at most 7 decimals, no
    // trailing zeros, "." as point: 0.12345678 -> "0.1234568", 3 -> "3".
    static QString FormatFloat7(long double value);
    // Empty for exactly 0, else FormatFloat7.
    static QString FloatToStr(long double value);

    // Trailing zeros of the decimals removed, one decimal kept: "12.000" -> "12.0".
    static QString CutTrailingZeros(const QString& text);
    static QByteArray CutTrailingZeros(const QByteArray& text);

    // While search occurs, the first character of its first occurrence becomes
    // the first character of replacement. An empty search or replacement, or
    // one beginning like the search, leaves the text as it is.
    static QString ReplaceChar(const QString& text, const QString& search, const QString& replacement);
    static QByteArray ReplaceChar(const QByteArray& text, const QByteArray& search, const QByteArray& replacement);

    // While search occurs, the first character of its first occurrence is deleted.
    static QString RemoveText(const QString& text, const QString& search);
    static QByteArray RemoveText(const QByteArray& text, const QByteArray& search);

    // Removes ch where it does not stand between two digits (the first
    // character is kept; a trailing ch goes): "1,5" stays, "а, б" -> "а б".
    static QString RemoveCharNotInNumber(const QString& text, QChar ch);
    static QByteArray RemoveCharNotInNumber(const QByteArray& text, char ch);

    // Blanks appended up to length.
    static QString PadRight(const QString& text, int length);
    static QByteArray PadRight(const QByteArray& text, int length);
    // fill put in front while the text is shorter than length (an empty fill
    // leaves the text as it is).
    static QString PadLeft(const QString& text, int length, const QString& fill);
    static QByteArray PadLeft(const QByteArray& text, int length, const QByteArray& fill);

    // The text before its first line feed.
    static QString CutAtLineFeed(const QString& text);
    static QByteArray CutAtLineFeed(const QByteArray& text);

    // The n-th word (from 1) into word. Words are separated by blanks, tabs,
    // line feeds and zero characters; leading blanks and control characters
    // are skipped. False when n < 1 (word unchanged) or the text has fewer
    // words (word then holds the last word found, or is empty).
    static bool GetWord(const QString& text, int n, QString& word);
    static bool GetWord(const QByteArray& text, int n, QByteArray& word);
    // As GetWord; with minus set a "-" also ends a word and stays its last character.
    static bool GetWordEx(const QString& text, int n, QString& word, bool minus);
    static bool GetWordEx(const QByteArray& text, int n, QByteArray& word, bool minus);
    // As GetWord, the word read as a number with "." (0 when there is no word).
    static bool GetWordAsFloat(const QString& text, int n, long double& value);
    static bool GetWordAsFloat(const QByteArray& text, int n, long double& value);

    // "\" appended when missing; an empty path, or one ending in "/" (a path
    // of this machine), stays as it is.
    static QString AddBackslash(const QString& folder);
    static QByteArray AddBackslash(const QByteArray& folder);
};
