// The resource slots of one norm repacked between one and six a row, the
// consumptions multiplied by their resource's factor, as a table of cases.
// Expected bytes are packed by hand with the nibble table of docs/FORMATS.md.

#include "import/ResourceSlots.h"

#include "core/TCommonDLL.h"

#include <gtest/gtest.h>

#include <map>

using ImpEx::ResourceSlots;

namespace {

// blank 1, "-" 3, "." 4, "0".."9" 5..14; the first character the high nibble.
QByteArray pack(const char* text, int bytes)
{
    QByteArray t = QByteArray(text).leftJustified(2 * bytes, ' ');
    auto nibble = [](char c) { return c == ' ' ? 1 : c == '-' ? 3 : c == '.' ? 4 : c - '0' + 5; };
    QByteArray out;
    for (int i = 0; i < 2 * bytes; i += 2)
        out += char(nibble(t[i]) << 4 | nibble(t[i + 1]));
    return out;
}

const QByteArray kEmpty("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);

QByteArray code(char c)
{
    return QByteArray(1, 'R') + QByteArray(9, c);
}

// RASH_1 / RASH_6 tables of 10-character codes with ID_RES.
ResourceSlots::Layout layout(int perRow, int rashBytes)
{
    ResourceSlots::Layout l;
    l.rashField = perRow == 1 ? QStringLiteral("RASH_1") : QStringLiteral("RASH_6");
    l.perRow = perRow;
    l.kod = 10 * perRow;
    l.rash = rashBytes * perRow;
    l.other[QStringLiteral("ID_RES")] = 2 * perRow;
    return l;
}

struct Case {
    const char* what;
    ResourceSlots::Layout exchange, base;
    std::vector<ResourceSlots::Row> in;
    std::vector<ResourceSlots::Row> out; // kod, rash and ID_RES
    bool overflow = false;
};

ResourceSlots::Row row(QByteArray kod, QByteArray rash, QByteArray id)
{
    ResourceSlots::Row r;
    r.kod = std::move(kod);
    r.rash = std::move(rash);
    r.other[QStringLiteral("ID_RES")] = std::move(id);
    return r;
}

} // namespace

TEST(ResourceSlots, OneNormRepackedBetweenOneAndSixSlotsWithItsFactors)
{
    TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_STAGE_DIR "/bin"));
    TCommonDLL dll;
    TCommonDLL::SetProgramDir(QString());
    // Factors of the correspondence: "b" 2, "c" 3, every other 1.
    const std::map<char, double> factors = {{'b', 2.0}, {'c', 3.0}};
    const QByteArray fill6(6, '\x11');
    std::vector<Case> cases;
    {
        // Eight resources one a row into six a row: a full row and a row of
        // two used and four empty slots; ID_RES filled with 0x11 in the last.
        Case c{"1 -> 6", layout(1, 6), layout(6, 6), {}, {}};
        QByteArray kod1, rash1, id1, kod2, rash2, id2;
        for (int i = 0; i < 8; ++i) {
            const char letter = char('d' + i);
            const QByteArray id = QByteArray(1, '\x11') + char(0x21 + i);
            c.in.push_back(row(code(letter), pack("1.5", 6), id));
            (i < 6 ? kod1 : kod2) += code(letter);
            (i < 6 ? rash1 : rash2) += pack("1.5", 6);
            (i < 6 ? id1 : id2) += id;
        }
        for (int i = 0; i < 4; ++i) {
            kod2 += kEmpty;
            rash2 += fill6;
        }
        id2 += QByteArray(8, '\x11');
        c.out = {row(kod1, rash1, id1), row(kod2, rash2, id2)};
        cases.push_back(c);
    }
    {
        // Three used slots and three empty ones: three rows; the factor 2 of
        // "b" doubles 1.5.
        Case c{"6 -> 1", layout(6, 6), layout(1, 6), {}, {}};
        c.in.push_back(row(code('a') + code('b') + code('e') + kEmpty + kEmpty + kEmpty,
                           pack("1", 6) + pack("1.5", 6) + pack("---", 6) + QByteArray(18, ' '),
                           QByteArray("\x11\x21\x11\x22\x11\x23\x11\x11\x11\x11\x11\x11", 12)));
        c.out = {row(code('a'), pack("1", 6), QByteArray("\x11\x21", 2)),
                 row(code('b'), pack("3", 6), QByteArray("\x11\x22", 2)),
                 row(code('e'), pack("---", 6), QByteArray("\x11\x23", 2))};
        cases.push_back(c);
    }
    {
        // Factor 1 keeps the bytes, 2 and 3 multiply, "П" (---) stays,
        // empty slots stay blank; 0.1234567 * 3 = 0.3703701 rounded to fit.
        Case c{"6 -> 6", layout(6, 6), layout(6, 3), {}, {}};
        const QByteArray kod = code('a') + code('b') + code('c') + code('b') + kEmpty + kEmpty;
        c.in.push_back(
            row(kod, pack("2.25", 6) + pack("1.5", 6) + pack("0.1234567", 6) + pack("---", 6) + QByteArray(12, ' '),
                QByteArray(12, '\x11')));
        c.out = {row(kod, pack("2.25", 3) + pack("3", 3) + pack("0.3704", 3) + pack("---", 3) + QByteArray(6, ' '),
                     QByteArray(12, '\x11'))};
        cases.push_back(c);
    }
    {
        // 123456.5 * 3 = 370369.5: rounded to 370370, six characters.
        Case c{"6 -> 6 whole part fits", layout(6, 6), layout(6, 3), {}, {}};
        c.in.push_back(row(code('c') + kEmpty + kEmpty + kEmpty + kEmpty + kEmpty,
                           pack("123456.5", 6) + QByteArray(30, ' '), QByteArray(12, '\x11')));
        c.out = {row(c.in.back().kod, pack("370370", 3) + QByteArray(15, ' '), QByteArray(12, '\x11'))};
        cases.push_back(c);
    }
    {
        // 2469136 * 3 has seven digits before the point: no room in six.
        Case c{"6 -> 6 too large", layout(6, 6), layout(6, 3), {}, {}};
        c.in.push_back(row(code('c') + kEmpty + kEmpty + kEmpty + kEmpty + kEmpty,
                           pack("2469136", 6) + QByteArray(30, ' '), QByteArray(12, '\x11')));
        c.overflow = true;
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceSlots repack(dll, c.exchange, c.base);
        repack.convertCode = [&](const QByteArray& k, double& factor) {
            const auto f = factors.find(k.back());
            factor = f == factors.end() ? 1.0 : f->second;
            return k;
        };
        if (c.overflow) {
            try {
                repack.Repack(c.in);
                ADD_FAILURE() << "no overflow";
            } catch (const ResourceSlots::SlotOverflow& o) {
                EXPECT_EQ(o.code.toHex(), code('c').toHex());
            }
            continue;
        }
        const std::vector<ResourceSlots::Row> out = repack.Repack(c.in);
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].kod.toHex(), c.out[i].kod.toHex());
            EXPECT_EQ(out[i].rash.toHex(), c.out[i].rash.toHex());
            EXPECT_EQ(out[i].other.at(QStringLiteral("ID_RES")).toHex(),
                      c.out[i].other.at(QStringLiteral("ID_RES")).toHex());
        }
    }
}
