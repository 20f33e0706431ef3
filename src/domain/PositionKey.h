#pragma once
// The key of a position: the type letter TIP (one OEM letter, case kept), the
// collection SBOR, the table TABL and the position POZ (three stored bytes
// each), and the growth letter ROST of one of its rows (empty for the
// position as a whole). The parts are held as given; the tables' tags join
// them padded with blanks (Stored()), and keys compare, order and hash as
// those tags do: bytes compared unsigned, part by part, each part padded to
// its width.

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>

struct PositionKey {
    QByteArray tip;
    QByteArray sbor;
    QByteArray tabl;
    QByteArray poz;
    QByteArray rost;

    PositionKey() = default;
    PositionKey(QByteArrayView type, QByteArrayView collection, QByteArrayView table, QByteArrayView position,
                QByteArrayView growth = {});

    // TIP of one byte and SBOR, TABL, POZ of three, cut or padded with
    // blanks, then ROST (one byte) when it is set: 10 or 11 bytes.
    QByteArray Stored() const;
    // Stored() of a key of these parts, made without the key.
    static QByteArray StoredOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                               QByteArrayView rost = {});
    // A stored form read back; nullopt unless it has 10 or 11 bytes.
    static std::optional<PositionKey> FromStored(QByteArrayView bytes);

    // A readable form: the letters through the OEM code page, the three
    // parts in hex, joined by "/" ("Е/111156/565531/115620", "/А" after a
    // growth letter).
    QString ToString() const;
    // That form read back; nullopt for anything else (a letter outside the
    // code page, a part not of three bytes, a missing or extra piece).
    static std::optional<PositionKey> Parse(QStringView text);

    // The same key with its type letter in upper case through the Windows
    // code page (the form the positions table and the price files store).
    PositionKey WithUpperTip() const;
    // WithUpperTip() == other.WithUpperTip(), the parts compared first and
    // nothing copied.
    bool SameWithUpperTip(const PositionKey& other) const;
    // Every part blank (white space only) or empty.
    bool IsEmpty() const;
    // The key of the position itself (the growth letter dropped).
    PositionKey Position() const
    {
        PositionKey key = *this;
        key.rost.clear();
        return key;
    }

    bool operator==(const PositionKey& other) const { return (*this <=> other) == 0; }
    std::strong_ordering operator<=>(const PositionKey& other) const;
};

size_t qHash(const PositionKey& key, size_t seed = 0) noexcept;

template <> struct std::hash<PositionKey> {
    size_t operator()(const PositionKey& key) const noexcept { return qHash(key); }
};
