#pragma once
// Parts of stored position keys: TIP (one OEM letter), SBOR, TABL, POZ
// (three bytes each).

#include "platform/base/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <array>
#include <initializer_list>

// A key part brought to three bytes: padded with blanks or cut.
inline QByteArray KeyPart3(QByteArrayView part)
{
    QByteArray p = QByteArray(part.data(), std::min<qsizetype>(part.size(), 3));
    if (p.size() < 3)
        p.append(QByteArray(3 - p.size(), ' '));
    return p;
}

// The four parts of a packed ten-byte key (letter, then three of three), each
// part of a short key padded: the values of a search on the four key fields.
inline QList<QByteArray> PackedKeyParts(const QByteArray& key)
{
    return {key.left(1), KeyPart3(key.mid(1, 3)), KeyPart3(key.mid(4, 3)), KeyPart3(key.mid(7, 3))};
}

// Bytes from pos on (n of them, or the rest); empty past the end.
inline QByteArray KeyBytes(QByteArrayView bytes, qsizetype pos, qsizetype n = -1)
{
    if (pos >= bytes.size())
        return {};
    const qsizetype rest = bytes.size() - pos;
    return QByteArray(bytes.data() + pos, n < 0 || n > rest ? rest : n);
}

// The product code of an equipment resource ("о", "О") as the equipment book
// Resursy0.dbf stores it (KOD_OKP): the seven bytes after the type letter of
// the resource's stored key, its digits filled with "0" to fourteen and
// packed. The product classifier okp0000.dbf keys the first five.
inline QByteArray OkpCodeOfKey(QByteArrayView resourceKey)
{
    return KeyBytes(resourceKey, 1, 7);
}

// A type letter (OEM) in upper case, through the Windows code page: the form
// the positions table and the price files store.
inline QByteArray UpperLetter(QByteArrayView tip)
{
    return CodePage::toOem(CodePage::fromOem(KeyBytes(tip, 0, 1)).toUpper());
}

// UpperLetter without making it: a view of a table kept for the process.
inline QByteArrayView UpperLetterView(QByteArrayView tip)
{
    static const std::array<QByteArray, 256> upper = [] {
        std::array<QByteArray, 256> out;
        for (int c = 0; c < 256; ++c)
            out[size_t(c)] = UpperLetter(QByteArray(1, char(c)));
        return out;
    }();
    return tip.isEmpty() ? QByteArrayView() : QByteArrayView(upper[static_cast<unsigned char>(tip[0])]);
}

// A position's key as the positions file and the price files store it: the
// type letter in upper case, the other parts of three bytes.
inline QByteArray StoredKey(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    QByteArray key;
    key.reserve(10);
    key.append(UpperLetterView(tip));
    for (const QByteArrayView part : {sbor, tabl, poz}) {
        const qsizetype n = std::min<qsizetype>(part.size(), 3);
        key.append(part.data(), n);
        if (n < 3)
            key.append(3 - n, ' ');
    }
    return key;
}
