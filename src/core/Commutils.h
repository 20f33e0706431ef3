#pragma once
// Text utilities over names and typed numbers: blank handling, number text
// normalisation (CheckNumberStr) and name comparison with optional
// normalisations (CompareNamesNatural).
//
// Byte strings are Windows text (code page 1251); the QString forms encode to
// 1251 first where a comparison or a 1251 code is involved.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// With lineEnds, carriage returns and line feeds become blanks first; then every
// run of blanks becomes one blank.
QByteArray CompressBlanks(const QByteArray& text, bool lineEnds);
QString CompressBlanks(const QString& text, bool lineEnds);

QByteArray RemoveChar(const QByteArray& text, char ch);
QString RemoveChar(const QString& text, QChar ch);
// Removes every character of chars.
QByteArray RemoveChars(const QByteArray& text, QByteArrayView chars);
QString RemoveChars(const QString& text, const QString& chars);
// In place: every `from` becomes `replacement`.
void ReplaceCharInPlace(QByteArray& text, char replacement, char from);
void ReplaceCharInPlace(QString& text, QChar replacement, QChar from);
// Without trailing blanks (only the blank 32).
QByteArray TrimRightBlanks(const QByteArray& text);
QString TrimRightBlanks(const QString& text);

// A typed number in normal form: "," read as ".", blanks and non-breaking
// spaces dropped, "+" and leading zeros dropped, an exponent (up to ±30)
// written out: " 1 000,50 " -> "1000.5", "1,5E2" -> "150", "-.5" -> "-0.5".
// A blank text or one without digits gives defaultText; a number that is zero
// gives zeroText. Throws EBaseLocExcept (" Недопустимое число " and the source)
// for digits mixed with other characters, several decimal separators, an
// exponent without digits before it, or an exponent of 0 or beyond ±30.
QByteArray CheckNumberStr(const QByteArray& source, const QByteArray& zeroText, const QByteArray& defaultText);
QString CheckNumberStr(const QString& source, const QString& zeroText, const QString& defaultText);

// Negative, zero or positive as name a sorts before, equal to or after name b
// (AnsiCompareStr) after the chosen normalisations: dropControl drops CR, LF,
// VT, TAB, BEL, BS, FF and the non-breaking space; dropPunctuation drops
// , . ' ( ) < > : ; / and the backslash; dropDashes the hyphen, the en and em
// dashes and the soft hyphen; dropQuotes " « » “ ”; ignoreCase upper-cases;
// mapLookAlikes reads Latin letters that look Cyrillic as Cyrillic. Without
// any option the names compare as they are.
int CompareNamesNatural(const QByteArray& a, const QByteArray& b, bool ignoreCase, bool dropControl,
                        bool dropPunctuation, bool mapLookAlikes, bool dropDashes, bool dropQuotes);
int CompareNamesNatural(const QString& a, const QString& b, bool ignoreCase, bool dropControl, bool dropPunctuation,
                        bool mapLookAlikes, bool dropDashes, bool dropQuotes);
