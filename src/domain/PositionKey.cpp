#include "domain/PositionKey.h"

#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int kPartWidth = 3;

// The byte at i of a part seen padded or cut to width.
unsigned char paddedAt(const QByteArray& part, qsizetype i)
{
    return i < part.size() ? static_cast<unsigned char>(part[i]) : ' ';
}

std::strong_ordering comparePart(const QByteArray& a, const QByteArray& b, int width)
{
    for (int i = 0; i < width; ++i)
        if (const auto c = paddedAt(a, i) <=> paddedAt(b, i); c != 0)
            return c;
    return std::strong_ordering::equal;
}

// A growth letter is part of the key only when set.
int rostWidth(const QByteArray& rost)
{
    return rost.isEmpty() ? 0 : 1;
}

std::optional<QByteArray> oemLetter(QStringView text)
{
    if (text.size() != 1)
        return std::nullopt;
    const int byte = CodePage::oemByte(text[0].unicode());
    if (byte < 0)
        return std::nullopt;
    return QByteArray(1, static_cast<char>(byte));
}

} // namespace

PositionKey::PositionKey(QByteArrayView type, QByteArrayView collection, QByteArrayView table, QByteArrayView position,
                         QByteArrayView growth)
    : tip(type.toByteArray()), sbor(collection.toByteArray()), tabl(table.toByteArray()), poz(position.toByteArray()),
      rost(growth.toByteArray())
{
}

QByteArray PositionKey::Stored() const
{
    return StoredOf(tip, sbor, tabl, poz, rost);
}

QByteArray PositionKey::StoredOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                                 QByteArrayView rost)
{
    QByteArray out(rost.isEmpty() ? 10 : 11, ' ');
    if (!tip.isEmpty())
        out[0] = tip[0];
    const QByteArrayView parts[] = {sbor, tabl, poz};
    for (int p = 0; p < 3; ++p)
        std::copy_n(parts[p].data(), std::min<qsizetype>(parts[p].size(), 3), out.data() + 1 + 3 * p);
    if (!rost.isEmpty())
        out[10] = rost[0];
    return out;
}

std::optional<PositionKey> PositionKey::FromStored(QByteArrayView bytes)
{
    if (bytes.size() != 10 && bytes.size() != 11)
        return std::nullopt;
    return PositionKey(bytes.sliced(0, 1), bytes.sliced(1, 3), bytes.sliced(4, 3), bytes.sliced(7, 3),
                       bytes.sliced(10));
}

QString PositionKey::ToString() const
{
    const QByteArray s = Stored();
    QString out = CodePage::fromOem(s.sliced(0, 1));
    for (int part = 0; part < 3; ++part)
        out += u'/' + QString::fromLatin1(s.sliced(1 + part * kPartWidth, kPartWidth).toHex().toUpper());
    if (s.size() > 10)
        out += u'/' + CodePage::fromOem(s.sliced(10));
    return out;
}

std::optional<PositionKey> PositionKey::Parse(QStringView text)
{
    const QList<QStringView> pieces = text.split(u'/');
    if (pieces.size() != 4 && pieces.size() != 5)
        return std::nullopt;
    const auto tip = oemLetter(pieces[0]);
    if (!tip)
        return std::nullopt;
    QByteArray parts[3];
    for (int i = 0; i < 3; ++i) {
        const QStringView hex = pieces[i + 1];
        if (hex.size() != 2 * kPartWidth)
            return std::nullopt;
        for (const QChar c : hex)
            if (!QStringView(u"0123456789ABCDEFabcdef").contains(c))
                return std::nullopt;
        parts[i] = QByteArray::fromHex(hex.toLatin1());
    }
    QByteArray rost;
    if (pieces.size() == 5) {
        const auto letter = oemLetter(pieces[4]);
        if (!letter)
            return std::nullopt;
        rost = *letter;
    }
    return PositionKey(*tip, parts[0], parts[1], parts[2], rost);
}

bool PositionKey::IsEmpty() const
{
    return (tip + sbor + tabl + poz + rost).trimmed().isEmpty();
}

PositionKey PositionKey::WithUpperTip() const
{
    PositionKey key = *this;
    key.tip = UpperLetter(tip);
    return key;
}

bool PositionKey::SameWithUpperTip(const PositionKey& other) const
{
    if (comparePart(sbor, other.sbor, kPartWidth) != 0 || comparePart(tabl, other.tabl, kPartWidth) != 0 ||
        comparePart(poz, other.poz, kPartWidth) != 0 || rostWidth(rost) != rostWidth(other.rost) ||
        (!rost.isEmpty() && rost[0] != other.rost[0]))
        return false;
    if (comparePart(tip, other.tip, 1) == 0)
        return true;
    const auto upper = [](const QByteArray& t) {
        const QByteArrayView v = UpperLetterView(t);
        return v.isEmpty() ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(v[0]);
    };
    return upper(tip) == upper(other.tip);
}

std::strong_ordering PositionKey::operator<=>(const PositionKey& other) const
{
    if (const auto c = comparePart(tip, other.tip, 1); c != 0)
        return c;
    if (const auto c = comparePart(sbor, other.sbor, kPartWidth); c != 0)
        return c;
    if (const auto c = comparePart(tabl, other.tabl, kPartWidth); c != 0)
        return c;
    if (const auto c = comparePart(poz, other.poz, kPartWidth); c != 0)
        return c;
    if (const auto c = rostWidth(rost) <=> rostWidth(other.rost); c != 0)
        return c;
    return comparePart(rost, other.rost, rostWidth(rost));
}

size_t qHash(const PositionKey& key, size_t seed) noexcept
{
    return qHash(key.Stored(), seed);
}
