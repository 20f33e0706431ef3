#pragma once
// The chat's datagram: four fields joined by "#" (version, kind, the sender's
// computer name, the text) in code page 1251, ended by a zero byte that is
// part of the datagram.
//
//   "1.00" "#" kind "#" computer "#" text "\0"
//   kind "0": a message, the text as typed (CR LF and "#" included);
//   kind "1": a receipt, the text "доставлено".
//
// A receiver keeps at most 2016 bytes of a datagram; the text is what stands
// before the first zero byte (at most 2015 bytes). The fields end at the first
// three "#"; a missing "#" leaves that field empty and the rest whole. What
// arrives is shown as plain text only: control characters other than CR, LF
// and tab are dropped from the text, all of them from the computer name.

#include <QByteArray>
#include <QString>

namespace chat {

inline constexpr int kMaxDatagram = 2016;
inline constexpr int kDefaultPort = 2000;
inline const QString kVersion = QStringLiteral("1.00");
inline const QString kKindMessage = QStringLiteral("0");
inline const QString kKindReceipt = QStringLiteral("1");
inline const QString kReceiptText = QStringLiteral("доставлено");

struct Datagram {
    QString version;
    QString kind;
    QString computer;
    QString text;
};

// The bytes of a datagram of this version, the zero byte included.
QByteArray Encode(const QString& kind, const QString& computer, const QString& text);

// What a receiver takes from the bytes it got (of any length).
Datagram Decode(const QByteArray& bytes);

// The text without control characters other than CR, LF and tab; with
// keepLineBreaks false, without those either.
QString PlainText(const QString& text, bool keepLineBreaks = true);

} // namespace chat
