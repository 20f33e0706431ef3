/*
 * Pins down which keys the generator hands out and in what order. A key is a big-endian number of
 * one to four bytes, each byte 0x11 or higher, and the value made only of blanks (0x20) is left
 * out. Tests register used keys with AddUsedKey, draw with NextKey and compare numbers instead of
 * raw bytes. Drawing changes the generator's position, so successive draws from one object
 * continue each other until Reset.
 */
#include "core/TGenKey32.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <QList>

#include <set>
#include <stdexcept>

namespace {

// Fills from the last byte backwards, so the highest byte comes first: 0x1115 at width 2 gives the
// bytes 11 15. Byte order of the texts then equals number order.
QByteArray text(std::uint32_t value, int width)
{
    QByteArray out(width, '\0');
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        out[i] = char(value & 0xFF);
    return out;
}

std::uint32_t number(const QByteArray& key)
{
    std::uint32_t v = 0;
    // The cast matters where char is signed: 0xFF would otherwise widen to a negative number and
    // set all the higher bits.
    for (char c : key)
        v = v << 8 | static_cast<unsigned char>(c);
    return v;
}

// An independent statement of the scheme, used to judge the generator's output. It eats the number
// from its low byte, so a remainder above zero means the value is wider than the key. 0x2011
// passes, 0x2020 is blank, and 0x1300 fails on its low byte.
bool inScheme(std::uint32_t v, int width)
{
    bool blank = true;
    for (int i = 0; i < width; ++i, v >>= 8) {
        if ((v & 0xFF) < 0x11)
            return false;
        blank = blank && (v & 0xFF) == 0x20;
    }
    return v == 0 && !blank;
}

QList<std::uint32_t> draw(TGenKey32& gen, int count, int width)
{
    QList<std::uint32_t> out;
    for (int i = 0; i < count; ++i) {
        const QByteArray key = gen.NextKey();
        EXPECT_EQ(key.size(), width);
        out.append(number(key));
    }
    return out;
}

} // namespace

TEST(TGenKey32, DrawSequences)
{
    struct Case {
        const char* name;
        int width;
        bool fill;
        std::uint32_t reserved;
        QList<QByteArray> keys;
        QList<std::uint32_t> draws;
    };
    // The reserved count skips that many values from the start of the scheme: with three reserved
    // at width 1 the first draw is 0x14. Fill mode hands out the free values below the highest
    // used key before going past it; without it drawing starts right after that key, so 0x1115 is
    // followed by 0x1116.
    const Case cases[] = {
        {"width 2, first value reserved", 2, false, 1, {}, {0x1112, 0x1113, 0x1114}},
        {"width 1, nothing reserved", 1, false, 0, {}, {0x11, 0x12, 0x13}},
        {"width 1, three reserved", 1, false, 3, {}, {0x14, 0x15}},
        {"fill mode fills the gaps first",
         2,
         true,
         0,
         {text(0x1111, 2), text(0x1115, 2)},
         {0x1112, 0x1113, 0x1114, 0x1116, 0x1117}},
        {"without fill mode after the highest key", 2, false, 1, {text(0x1111, 2), text(0x1115, 2)}, {0x1116, 0x1117}},
        {"unsorted keys", 2, true, 0, {text(0x1114, 2), text(0x1111, 2), text(0x1114, 2)}, {0x1112, 0x1113, 0x1115}},
        {"empty and blank keys are ignored", 2, false, 1, {"", "  ", " "}, {0x1112}},
        {"a key below the scheme", 2, true, 0, {text(0x1105, 2), text(0x1113, 2)}, {0x1111, 0x1112, 0x1114}},
        {"a key with a blank byte", 2, true, 0, {text(0x1120, 2)}, {0x1111, 0x1112}},
        {"width 4", 4, false, 1, {}, {0x11111112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGenKey32 gen(c.width, c.fill, c.reserved);
        for (const QByteArray& key : c.keys)
            gen.AddUsedKey(key);
        EXPECT_EQ(draw(gen, int(c.draws.size()), c.width), c.draws);
    }
}

TEST(TGenKey32, Successor)
{
    struct Case {
        int width;
        std::uint32_t value;
        std::uint32_t next;
    };
    // The result is the smallest valid value strictly above the argument, or 0 when there is none.
    // A byte that runs past 0xFF carries and restarts at 0x11, so 0x11FF gives 0x1211. 0x20 is
    // skipped only when all the other bytes are blank too: 0x201F gives 0x2021, but 0x111F gives
    // 0x1120.
    const Case cases[] = {
        {1, 0, 0x11},
        {1, 16, 0x11},
        {1, 0x11, 0x12},
        {1, 0x1F, 0x21},
        {1, 0xFE, 0xFF},
        {1, 0xFF, 0},
        {2, 16, 0x1111},
        {2, 0x11FF, 0x1211},
        {2, 0x201F, 0x2021},
        {2, 0x2010, 0x2011},
        {2, 0x111F, 0x1120},
        {2, 0xFFFF, 0},
        {3, 0x11FFFF, 0x121111},
        {3, 0x1FFFFF, 0x201111},
        {3, 0x20201F, 0x202021},
        {4, 0xFFFFFFFF, 0},
        {4, 0x11FFFFFF, 0x12111111},
        // Values outside the scheme go to the smallest value above them.
        {2, 0x0511, 0x1111},
        {2, 0x1105, 0x1111},
        {2, 0x1F05, 0x1F11},
        {3, 0x120011, 0x121111},
    };
    for (const Case& c : cases) {
        TGenKey32 gen(c.width, false, 0);
        EXPECT_EQ(gen.Successor(c.value), c.next) << "width " << c.width << " value " << std::hex << c.value;
    }
}

TEST(TGenKey32, WidthOneRunsThroughItsValuesThenOverflows)
{
    TGenKey32 gen(1, false, 0);
    // 0x11 to 0xFF are 239 values, less the blank 0x20: 238. Index 14 is 0x1F, and index 15 is
    // already 0x21.
    const QList<std::uint32_t> values = draw(gen, 238, 1);
    EXPECT_EQ(values.front(), 0x11u);
    EXPECT_EQ(values[14], 0x1Fu);
    EXPECT_EQ(values[15], 0x21u);
    EXPECT_EQ(values.back(), 0xFFu);
    try {
        gen.NextKey();
        ADD_FAILURE() << "no overflow";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), u"Переполнение генератора значений ключевых полей");
    }
}

TEST(TGenKey32, WidthTwoCarriesAndSkipsOnlyTheBlankValue)
{
    TGenKey32 gen(2, false, 1);
    // 239 * 239 - 1 = 57120 valid values, less the one reserved. The first draw is therefore
    // 0x1112, which puts 0x11FF at index 237.
    const QList<std::uint32_t> values = draw(gen, 57119, 2);
    EXPECT_EQ(values[237], 0x11FFu);
    EXPECT_EQ(values[238], 0x1211u);
    EXPECT_TRUE(values.contains(0x2011u));
    EXPECT_TRUE(values.contains(0x1120u));
    EXPECT_FALSE(values.contains(0x2020u));
    EXPECT_EQ(values[values.indexOf(0x201Fu) + 1], 0x2021u);
    EXPECT_EQ(values.back(), 0xFFFFu);
    EXPECT_THROW(gen.NextKey(), EBaseLocExcept);
}

TEST(TGenKey32, FillModeHandsOutEveryFreeValueOnce)
{
    const QList<std::uint32_t> used = {0x1111, 0x1112, 0x1300, 0x1F20, 0x2020, 0x2021, 0x4000, 0x7777, 0xFFFE};
    TGenKey32 gen(2, true, 0);
    for (std::uint32_t u : used)
        gen.AddUsedKey(text(u, 2));
    std::set<std::uint32_t> seen;
    // The overflow exception is the way out once no free value is left; a repeated value would
    // stop the loop through the assertion on the set.
    for (;;) {
        std::uint32_t v = 0;
        try {
            v = number(gen.NextKey());
        } catch (const EBaseLocExcept&) {
            break;
        }
        ASSERT_TRUE(inScheme(v, 2)) << std::hex << v;
        ASSERT_FALSE(used.contains(v)) << std::hex << v;
        ASSERT_TRUE(seen.insert(v).second) << "drawn twice: " << std::hex << v;
    }
    // 0x1300, 0x2020 and 0x4000 lie outside the scheme and take no place from it, so six used keys
    // count and 57114 values remain.
    const auto usedInScheme = std::count_if(used.begin(), used.end(), [](std::uint32_t u) { return inScheme(u, 2); });
    EXPECT_EQ(seen.size(), std::size_t(57120 - usedInScheme));
}

TEST(TGenKey32, KeysRegisteredAfterDrawingAreNeverHandedOut)
{
    TGenKey32 fill(2, true, 0);
    fill.AddUsedKey(text(0x1120, 2));
    EXPECT_EQ(draw(fill, 2, 2), (QList<std::uint32_t>{0x1111, 0x1112}));
    fill.AddUsedKey(text(0x1114, 2)); // inside the gap still being handed out
    fill.AddUsedKey(text(0x1111, 2)); // already handed out
    fill.AddUsedKey(text(0x1130, 2)); // above everything
    // Thirty draws run from 0x1113 to 0x1133, far enough to pass both 0x1120 and 0x1130.
    const QList<std::uint32_t> next = draw(fill, 30, 2);
    EXPECT_EQ(next.mid(0, 3), (QList<std::uint32_t>{0x1113, 0x1115, 0x1116}));
    EXPECT_FALSE(next.contains(0x1114u));
    EXPECT_FALSE(next.contains(0x1120u));
    EXPECT_FALSE(next.contains(0x1130u));
    EXPECT_FALSE(next.contains(0x1111u));

    TGenKey32 plain(2, false, 1);
    plain.AddUsedKey(text(0x1150, 2));
    EXPECT_EQ(draw(plain, 1, 2), QList<std::uint32_t>{0x1151});
    plain.AddUsedKey(text(0x1120, 2)); // lower than what was drawn: the draws do not go back
    EXPECT_EQ(draw(plain, 1, 2), QList<std::uint32_t>{0x1152});
    plain.AddUsedKey(text(0x1160, 2));
    EXPECT_EQ(draw(plain, 1, 2), QList<std::uint32_t>{0x1161});
}

TEST(TGenKey32, ResetStartsOver)
{
    TGenKey32 gen(2, true, 0);
    gen.AddUsedKey(text(0x1113, 2));
    draw(gen, 3, 2);
    gen.Reset();
    EXPECT_EQ(draw(gen, 2, 2), (QList<std::uint32_t>{0x1111, 0x1112}));

    TGenKey32 reserved(1, false, 1);
    draw(reserved, 5, 1);
    reserved.Reset();
    // Reset returns to the start but keeps the reserved count, so the first value is 0x12 again
    // and not 0x11.
    EXPECT_EQ(draw(reserved, 1, 1), QList<std::uint32_t>{0x12});
}

TEST(TGenKey32, WideGapsCostNoMemory)
{
    // The gap below 0xFFFFFFFF holds over three billion values, so free values cannot be kept as a
    // list. A key registered in the middle of it must not disturb the drawing either.
    TGenKey32 gen(4, true, 0);
    gen.AddUsedKey(text(0xFFFFFFFF, 4));
    EXPECT_EQ(draw(gen, 2, 4), (QList<std::uint32_t>{0x11111111, 0x11111112}));
    gen.AddUsedKey(text(0x80808080, 4));
    EXPECT_EQ(draw(gen, 1, 4), QList<std::uint32_t>{0x11111113});
}

TEST(TGenKey32, KeyTexts)
{
    TGenKey32 gen(3, false, 0);
    EXPECT_EQ(gen.KeyTextToNumber(QByteArray::fromHex("1122FF")), 0x1122FFu);
    EXPECT_EQ(gen.KeyTextToNumber(QByteArray::fromHex("1122FF41")), 0x1122FFu) << "only the first width bytes";
    EXPECT_EQ(gen.NumberToKeyText(0x1122FF), QByteArray::fromHex("1122FF"));
    EXPECT_THROW(gen.KeyTextToNumber("ab"), std::out_of_range);
    // Too short for width 3 and not blank, so it is refused, whereas empty or blank texts are
    // skipped even when short.
    EXPECT_THROW(gen.AddUsedKey("ab"), std::out_of_range);
    EXPECT_THROW(TGenKey32(0, false, 0), std::invalid_argument);
    EXPECT_THROW(TGenKey32(5, false, 0), std::invalid_argument);
}

TEST(TGenKey32, EverythingReserved)
{
    TGenKey32 gen(1, false, 238);
    EXPECT_THROW(gen.NextKey(), EBaseLocExcept);
    TGenKey32 almost(1, false, 237);
    EXPECT_EQ(draw(almost, 1, 1), QList<std::uint32_t>{0xFF});
}
