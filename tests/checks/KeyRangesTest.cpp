// The look-up of position keys in ranges by the merged, sorted range ends
// against the scan of the ranges as given.
#include "checks/KeyRanges.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Keys of three bytes over a small alphabet, so that ranges overlap, nest,
// touch and hold their bounds often.
QByteArray randomKey(std::mt19937& rnd)
{
    static const char letters[] = {' ', '0', '5', 'A', '\x85', '\xE0'};
    QByteArray key;
    for (int i = 0; i < 3; ++i)
        key += letters[rnd() % sizeof letters];
    return key.left(1 + int(rnd() % 3)); // a shorter key that is a prefix sorts first
}

TEST(KeyRanges, TheSortedLookUpAnswersAsTheScan)
{
    std::mt19937 rnd(5);
    for (int round = 0; round < 200; ++round) {
        KeyRanges ranges;
        const int count = int(rnd() % 8);
        for (int i = 0; i < count; ++i)
            ranges.Add(randomKey(rnd), randomKey(rnd));
        ranges.Build();
        for (int i = 0; i < 60; ++i) {
            const QByteArray key = randomKey(rnd);
            ASSERT_EQ(ranges.Covers(key), ranges.CoversByScan(key)) << round << " " << key.toHex().constData();
        }
    }
}

TEST(KeyRanges, BoundsBelongToTheRangeAndBytesCompareUnsigned)
{
    KeyRanges ranges;
    ranges.Add("E10", "E20");
    ranges.Add("\x85"
               "01",
               "\x85"
               "01");
    ranges.Add("Z", "A"); // upside down: holds nothing
    ranges.Build();
    struct Case {
        QByteArray key;
        bool covered;
    } cases[] = {
        {"E10", true},
        {"E20", true},
        {"E15", true},
        {"E5 ", false}, // "5" sorts after "2"
        {"E1", false},
        {"\x85"
         "01",
         true},
        {"\x85"
         "02",
         false},
        {"M", false},
        {"A", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ranges.Covers(c.key), c.covered) << c.key.toHex().constData();
        EXPECT_EQ(ranges.CoversByScan(c.key), c.covered) << c.key.toHex().constData();
    }
}

} // namespace
