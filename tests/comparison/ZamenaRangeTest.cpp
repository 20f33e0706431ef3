// The range of norms of the replacement-table commands and the matching of
// one resource row of the resource-part comparison, as tables worked by hand.

#include "comparison/ZamenaRange.h"
#include "comparison/TForm1CompareResursParty.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(ZamenaRange, AStoredRangeOtherThan013IsTheChosenCollections)
{
    // 4 lies just past the known values and -1 below them; both fall back to Chosen instead of
    // being refused.
    const std::pair<int, zamena::Range> cases[] = {
        {0, zamena::Current}, {1, zamena::All},     {2, zamena::Chosen}, {3, zamena::Categories},
        {7, zamena::Chosen},  {-1, zamena::Chosen}, {4, zamena::Chosen},
    };
    for (const auto& [stored, range] : cases)
        EXPECT_EQ(zamena::RangeOfStored(stored), range) << stored;
}

TEST(ZamenaRange, CategoryFlagsReadDigitsAndAShortTextCountsItsMissingPlacesUnticked)
{
    EXPECT_TRUE(zamena::GetCategoryFlag(QStringLiteral("0100000000"), 1));
    EXPECT_FALSE(zamena::GetCategoryFlag(QStringLiteral("0100000000"), 0));
    // Places count from 0 at the left, and a digit other than 1 ticks too: the 9 in the last place
    // reads as set.
    EXPECT_TRUE(zamena::GetCategoryFlag(QStringLiteral("0000000009"), 9));
    EXPECT_FALSE(zamena::GetCategoryFlag(QStringLiteral("00x"), 2));
    EXPECT_FALSE(zamena::GetCategoryFlag(QStringLiteral("11"), 5)) << "missing: unticked";
    QString flags = QStringLiteral("11");
    // The zeros in front move the two ones from places 0 and 1 to 8 and 9, so place 9 is already
    // set and only the padding shows.
    zamena::SetCategoryFlag(flags, 9, true);
    EXPECT_EQ(flags, QStringLiteral("0000000011")) << "made ten long by zeros in front, then the last set";
    zamena::SetCategoryFlag(flags, 0, true);
    zamena::SetCategoryFlag(flags, 9, false);
    EXPECT_EQ(flags, QStringLiteral("1000000010"));
    // ASSERT ends the test here on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(zamena::CategoryItems().size(), 10u);
    EXPECT_EQ(zamena::CategoryItems()[3], QStringLiteral("Ремонт оборудования"));
    EXPECT_EQ(zamena::CategoryItems()[7], QStringLiteral("Укрупненные нормативы"));
}

PositionRecords::RV ter(const char16_t* kod, long double rash, const char16_t* unit)
{
    PositionRecords::RV r;
    r.Kod = QString::fromUtf16(kod);
    r.Rashod = rash;
    r.EdIzm = QString::fromUtf16(unit);
    return r;
}

// The row carries no consumption; that goes to OtherRows::Add as a separate argument.
TForm1RplNorms::stRV gesn(const char16_t* kod, const char16_t* unit)
{
    TForm1RplNorms::stRV r;
    r.Kod = QString::fromUtf16(kod);
    r.EdIzm = QString::fromUtf16(unit);
    return r;
}

TEST(FindResursInParty, MatchesTheFirstRowOfTheCodeAndComparesConsumptionAndUnit)
{
    // 2.000000005 is 5e-9 from 2 and still equal, 2.00000002 is 2e-8 away and differs. The row is
    // found in both cases, so found and same are checked apart.
    const struct {
        const char* what;
        PositionRecords::RV row;
        bool same;
        int found;
    } cases[] = {
        {"equal", ter(u"с101-0001", 2, u"м3"), true, 0},
        {"the code in another case", ter(u"С101-0001", 2, u"м3"), true, 0},
        {"within 1e-8", ter(u"с101-0001", 2.000000005L, u"м3"), true, 0},
        {"beyond 1e-8", ter(u"с101-0001", 2.00000002L, u"м3"), false, 0},
        {"the unit in another case, blanks around", ter(u"с101-0001", 2, u" М3 "), true, 0},
        {"another unit", ter(u"с101-0001", 2, u"м2"), false, 0},
        {"the second code", ter(u"х91-0001", 3, u"маш.-ч"), true, 1},
        {"no such code", ter(u"с101-0009", 2, u"м3"), false, -1},
    };
    // The call marks rows as Matched, so each case builds its own table.
    for (const auto& c : cases) {
        // The first of the code in another case: the codes match lower-cased.
        TForm1CompareResursParty::OtherRows other;
        other.Add(gesn(u"С101-0001", u"м3"), 2);
        other.Add(gesn(u"х91-0001", u"маш.-ч"), 3);
        // Repeats the code of row 0 with another unit and consumption; a search that took the last
        // match would give 2.
        other.Add(gesn(u"с101-0001", u"т"), 5);
        PositionRecords::RV row = c.row;
        // Neither an index nor the -1 of no match, so a call that leaves found unset fails.
        int found = -2;
        EXPECT_EQ(TForm1CompareResursParty::FindResursInParty(row, other, found), c.same) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
        // Flag follows the code alone: a row with another unit is flagged though the result is
        // false.
        EXPECT_EQ(row.Flag, c.found >= 0) << c.what;
        for (size_t i = 0; i < other.rows.size(); ++i)
            EXPECT_EQ(other.rows[i].Matched, int(i) == c.found) << c.what << " " << i;
    }
}

} // namespace
