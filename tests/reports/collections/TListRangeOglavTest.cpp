// The contents-range list: the level of each kind letter and the nesting order
// of the levels added.

#include "reports/collections/TListRangeOglav.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nsPrintSbor;

namespace {

// Turns the list inside out: IndexOf gives the one-based place of a level, and the level is
// written into that slot. For {3, 6, 8, 2} IndexOf of level 2 gives 4, so out[3] becomes 2.
std::vector<int> levels(const TListRangeOglav& list)
{
    // IsEmpty() gives the number of levels held, not a yes or no, so it can size the result.
    std::vector<int> out(size_t(list.IsEmpty()), 0);
    for (int level = 0; level < 32; ++level) {
        const int at = list.IndexOf(EType(level));
        // An absent level gives -1, as the IndexOf check on eTable below expects, and must not
        // reach the subtraction.
        if (at > 0)
            out[size_t(at - 1)] = level;
    }
    return out;
}

TListRangeOglav made(std::initializer_list<int> added)
{
    TListRangeOglav list;
    for (int level : added)
        list.Add(EType(level));
    return list;
}

} // namespace

TEST(TListRangeOglavTest, LevelsOfTheKindLetters)
{
    const std::pair<char, int> cases[] = {{'N', 1},  {'T', 2},  {'S', 3}, {'U', 4}, {'O', 5},
                                          {'R', 6},  {'P', 7},  {'Z', 8}, {'G', 9}, {'X', 10},
                                          {'@', 16}, {'#', 17}, {'n', 0}, {'A', 0}, {' ', 0}};
    for (const auto& [letter, level] : cases)
        EXPECT_EQ(int(TListRangeOglav::GetLevelByLetter(letter)), level) << letter;
}

TEST(TListRangeOglavTest, LevelsInTheOrderTheyNest)
{
    struct Case {
        const char* what;
        std::initializer_list<int> added;
        std::vector<int> list;
    };
    // Adding a level already held changes no place but makes it the last one, after which a new
    // level goes in. In {3, 6, 2, 6, 8} the second 6 moves the insertion point back, so 8 lands
    // between 6 and 2. In {5, 6, 8, 5, 7} the 7 follows 5.
    const Case cases[] = {
        {"empty", {}, {}},
        {"a new level after the last one added", {3, 6, 2, 6, 8}, {3, 6, 8, 2}},
        {"each level once", {6, 6, 9, 9, 6}, {6, 9}},
        {"0 and 17 ignored and not made the last", {6, 0, 17, 9, 17, 8}, {6, 9, 8}},
        {"only ignored levels", {0, 17}, {}},
        {"back to the top, then a new one", {5, 6, 8, 5, 7}, {5, 7, 6, 8}},
    };
    for (const Case& c : cases) {
        const TListRangeOglav list = made(c.added);
        EXPECT_EQ(levels(list), c.list) << c.what;
        EXPECT_EQ(list.IsEmpty(), int(c.list.size())) << c.what;
    }
    EXPECT_EQ(made({3, 6}).IndexOf(eTable), -1);
    EXPECT_EQ(made({3, 6}).IndexOf(eRazdel), 2);
}

TEST(TListRangeOglavTest, ACopyCarriesTheLevelsAlone)
{
    const TListRangeOglav filled = made({3, 6});
    TListRangeOglav copy;
    copy = filled;
    copy.Add(eTable);
    EXPECT_EQ(levels(copy), (std::vector<int>{3, 6, 2})) << "no last level: appended";
    TListRangeOglav constructed(made({3, 6, 8}));
    // The copy has no last level, so this one is appended as 4 behind 8. Adding eRazdel, already
    // held as 6, then makes it the last one, and eGroup, 9, goes in right after it.
    constructed.Add(eSborniksGroup);
    constructed.Add(eRazdel);
    constructed.Add(eGroup);
    EXPECT_EQ(levels(constructed), (std::vector<int>{3, 6, 9, 8, 4}));
}
