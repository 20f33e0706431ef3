// The order of sample lines: pairs worked out by hand from the root
// collation (digits before letters, Latin before Cyrillic, a small letter
// before its capital, a shorter text before its longer run).

#include "reports/library/tree/WResPartKey.h"

#include <gtest/gtest.h>

#include <map>

namespace res_part_key_test {

struct Pair {
    WResPartKey lower, upper;
};

TEST(WResPartKey, OrdersByCodeThenNameThenUnit)
{
    const auto k = [](const char* code, const char* name, const char* unit) {
        return WResPartKey(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(unit));
    };
    const Pair pairs[] = {
        {k("C101-0001", "", ""), k("С101-0001", "", "")},              // Latin C before Cyrillic С
        {k("Z999", "", ""), k("А000", "", "")},                        // every Latin letter first
        {k("с101-0001", "", ""), k("С101-0001", "", "")},              // small before capital
        {k("С101-0001", "б", ""), k("С101-0001", "Б", "")},            // in the name too
        {k("1", "", ""), k("А", "", "")},                              // digits first
        {k("С101-0001", "", ""), k("С101-0002", "", "")},              // digit by digit
        {k("С101-0001", "", ""), k("С101-00012", "", "")},             // the shorter run first
        {k("С101-0001", "", "Бетон"), k("С101-0001", "Бетон", "")},    // the empty name first
        {k("С101-0001", "Бетон", "м3"), k("С101-0001", "Бетон", "т")}, // the unit decides last
        {k("С101-0002", "А", "а"), k("С101-0010", "А", "а")},          // the code before the name
        {k("Х100-0001", "Я", ""), k("Х100-0002", "А", "")},
    };
    for (const Pair& p : pairs) {
        EXPECT_TRUE(p.lower < p.upper) << p.lower.Code().toStdString() << " " << p.lower.Name().toStdString();
        EXPECT_FALSE(p.upper < p.lower) << p.upper.Code().toStdString();
        EXPECT_FALSE(p.lower == p.upper);
    }
}

TEST(WResPartKey, EqualTextsAloneFallTogether)
{
    std::map<WResPartKey, int> map;
    map[WResPartKey("С101-0001", "Бетон", "м3")] = 1;
    map[WResPartKey("С101-0001", "Бетон", "м3")] = 2;  // the same line
    map[WResPartKey("С101-0001", "Бетон", "м³")] = 3;  // another unit
    map[WResPartKey("с101-0001", "Бетон", "м3")] = 4;  // another case
    map[WResPartKey("С101-0001", "Бетон ", "м3")] = 5; // a trailing blank
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map.at(WResPartKey("С101-0001", "Бетон", "м3")), 2);
    const WResPartKey copy(WResPartKey("Х1", "Кран", "маш.-ч"));
    EXPECT_TRUE(copy == WResPartKey("Х1", "Кран", "маш.-ч"));
    EXPECT_FALSE(copy < copy);
}

} // namespace res_part_key_test
