// The re-packing of one position's resources, the records worked by hand.

#include "tabletools/PackResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tabletools::ResourceSlot;

// Codes of four bytes; the type letter is an OEM 866 byte: 0x85 "Е", 0x91 "С",
// 0x9F "Я" (upper case), 0xA0 "а", 0xE0 "р" (lower case).
const QByteArray kPackBlankCode("\x20\x11\x11\x11", 4);

ResourceSlot PackSlot(const char* code, const char* consumption)
{
    return {QByteArray(code, 4), {QByteArray(consumption)}};
}

const ResourceSlot kPackBlank{kPackBlankCode, {QByteArray("  ")}};

// A record written as its slots' consumptions, "-" for a filler.
std::vector<std::string> DescribeRecords(const QList<QList<ResourceSlot>>& records)
{
    std::vector<std::string> out;
    for (const QList<ResourceSlot>& record : records) {
        std::string line;
        for (const ResourceSlot& slot : record) {
            if (!line.empty())
                line += ' ';
            line += slot == kPackBlank ? std::string("-") : slot.slices.value(0).toStdString();
        }
        out.push_back(line);
    }
    return out;
}

TEST(PackResourceSlots, PutsTheCodesInOrderInAsFewRecordsAsPossible)
{
    const ResourceSlot c1 = PackSlot("\x91\x01\x01\x01", "c1"), c2 = PackSlot("\x91\x01\x01\x02", "c2"),
                       c3 = PackSlot("\x91\x01\x02\x01", "c3"), c4 = PackSlot("\x91\x02\x01\x01", "c4"),
                       c5 = PackSlot("\x91\x02\x01\x02", "c5"), c6 = PackSlot("\x91\x03\x00\x00", "c6"),
                       c7 = PackSlot("\x91\x03\x00\x01", "c7"), c8 = PackSlot("\x91\x10\x00\x00", "c8");
    const ResourceSlot e1 = PackSlot("\x85\x05\x05\x05", "e1"), ya = PackSlot("\x9F\x7F\x7F\x7F", "ya"),
                       sa = PackSlot("\xA0\x01\x01\x01", "sa"), er = PackSlot("\xE0\x01\x01\x01", "er");
    const ResourceSlot c2b = PackSlot("\x91\x01\x01\x02", "c2b");
    const ResourceSlot low = PackSlot("\x91\x05\x00\x00", "low"), high = PackSlot("\x91\x90\x00\x00", "high");
    struct Case {
        const char* name;
        QList<ResourceSlot> input;
        int perRecord;
        std::vector<std::string> expected;
    } cases[] = {
        // Eight resources over two records of six with four blank slots between them:
        // 12 slots, 8 kept, 4 fillers in front, then 6 in the second record.
        {"eight of six",
         {c5, kPackBlank, c1, c8, kPackBlank, c3, kPackBlank, c2, c7, c4, kPackBlank, c6},
         6,
         {"- - - - c1 c2", "c3 c4 c5 c6 c7 c8"}},
        {"a full record needs no filler", {c6, c5, c4, c3, c2, c1}, 6, {"c1 c2 c3 c4 c5 c6"}},
        {"one to a record, blanks gone", {c2, kPackBlank, c1, kPackBlank}, 1, {"c1", "c2"}},
        {"only blanks", {kPackBlank, kPackBlank, kPackBlank, kPackBlank, kPackBlank, kPackBlank}, 6, {}},
        {"nothing", {}, 6, {}},
        // Equal codes both stay, in the order read.
        {"equal codes", {c2, c1, c2b}, 1, {"c1", "c2", "c2b"}},
        // Bytes compare unsigned: upper-case letters 0x80..0x9F before lower case 0xA0 and 0xE0.
        {"upper case first", {er, sa, ya, e1, c1}, 6, {"- e1 c1 ya sa er"}},
        // The packed digits too: 0x05 before 0x90.
        {"unsigned digits", {high, low}, 6, {"- - - - low high"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeRecords(tabletools::PackResourceSlots(c.input, kPackBlank, c.perRecord)), c.expected)
            << c.name;
}

TEST(PackResourceSlots, ManyEqualCodesKeepTheOrderRead)
{
    // Forty slots of two codes read alternately: each code's slots come out as read.
    QList<ResourceSlot> input;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
        input.append(PackSlot(i % 2 ? "\x91\x02\x00\x00" : "\x91\x01\x00\x00", std::to_string(i).c_str()));
    for (int i = 0; i < 40; i += 2)
        expected.push_back(std::to_string(i));
    for (int i = 1; i < 40; i += 2)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(DescribeRecords(tabletools::PackResourceSlots(input, kPackBlank, 1)), expected);
}

TEST(PackResourceSlots, CarriesEverySliceWithItsCode)
{
    const ResourceSlot a{QByteArray("\x91\x02\x00\x00", 4), {"1.5", "\x01\x02", "\x03", "kp"}};
    const ResourceSlot b{QByteArray("\x91\x01\x00\x00", 4), {"2.25", "\x04\x05", "\x06", "kq"}};
    const ResourceSlot blank{kPackBlankCode, {"    ", "\x11\x11", "\x11", "  "}};
    const QList<QList<ResourceSlot>> records = tabletools::PackResourceSlots({a, blank, b}, blank, 3);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0], (QList<ResourceSlot>{blank, b, a}));
}

} // namespace
