#include "core/CtFlatValues.h"
#include "pricing/CcValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;
using Reference = CtFlatValues<int, long double, CcZeroDefault>;

std::vector<std::pair<int, long double>> entries(const CcValueSet& set)
{
    std::vector<std::pair<int, long double>> out;
    for (const auto& [key, value] : set.items())
        out.emplace_back(key, value);
    return out;
}
std::vector<std::pair<int, long double>> entries(const Reference& set)
{
    return {set.items().begin(), set.items().end()};
}

// Random operations on the set and on CtFlatValues, whose rules it keeps:
// the entries, the finds and the walk position agree after every step, on
// both sides of the eight inline entries and across the groups of four keys
// the search compares at once.
TEST(CcFlatValueSet, AgreesWithTheFlatValuesItStandsFor)
{
    std::mt19937 random(56);
    for (const int keyRange : {6, 13, 40}) {
        CcPrices set;
        Reference reference;
        for (int step = 0; step < 20000; ++step) {
            const int key = static_cast<int>(random() % keyRange) - 3;
            const long double value = static_cast<long double>(random() % 1000) / 8;
            switch (random() % 11) {
            case 0:
            case 1:
                set.SetValue(key, value);
                reference.SetValue(key, value);
                break;
            case 2:
                set.Get(key) += value;
                reference.Get(key) += value;
                break;
            case 3:
                set.Remove(key);
                reference.Remove(key);
                break;
            case 4:
                set.First();
                reference.First();
                break;
            case 5: {
                int k1 = 99, k2 = 99;
                long double v1 = -1, v2 = -1;
                ASSERT_EQ(set.Next(k1, v1), reference.Next(k2, v2));
                ASSERT_EQ(k1, k2);
                ASSERT_EQ(v1, v2);
                break;
            }
            case 6:
                if (random() % 50 == 0) {
                    set.Clear();
                    reference.Clear();
                }
                break;
            case 7: {
                const CcPrices copy = set;
                set = copy;
                CcPrices moved = std::move(set);
                set = std::move(moved);
                const Reference referenceCopy = reference;
                reference = referenceCopy;
                break;
            }
            case 8: {
                // A value moved, mostly to a later key (a release price).
                const int to = key + static_cast<int>(random() % 9) - 3;
                const long double moved = reference.GetValue(key);
                const bool moves = moved != 0;
                if (moves) {
                    reference.SetValue(to, moved);
                    reference.SetValue(key, 0);
                }
                ASSERT_EQ(set.MoveValue(key, to), moves);
                break;
            }
            default:
                break;
            }
            ASSERT_EQ(set.Count(), reference.Count());
            ASSERT_EQ(set.Contains(key), reference.Contains(key)) << "key " << key << " step " << step;
            ASSERT_EQ(set.GetValue(key), reference.GetValue(key));
            if (step % 97 == 0) {
                ASSERT_EQ(entries(set), entries(reference)) << "step " << step;
                // A window of keys read at once; the keys outside it leave
                // their places alone.
                const int first = key - 2;
                long double window[7] = {-7, -7, -7, -7, -7, -7, -7};
                set.GetRange(first, 5, window + 1);
                EXPECT_EQ(window[0], -7);
                EXPECT_EQ(window[6], -7);
                for (int k = first; k < first + 5; ++k)
                    ASSERT_EQ(window[k - first + 1], reference.Contains(k) ? reference.GetValue(k) : -7) << k;
            }
        }
        // Copying resets the walk to the end on both sides.
        CcPrices copy = set;
        int key = 0;
        long double value = 0;
        EXPECT_FALSE(copy.Next(key, value));
        EXPECT_EQ(entries(copy), entries(reference));
        EXPECT_TRUE(copy == set);
    }
}

TEST(CcFlatValueSet, IsSmallerThanTheFlatValuesOfPairs)
{
    EXPECT_EQ(sizeof(CcPrices), 192u);
    EXPECT_LT(sizeof(CcPrices), sizeof(Reference));
}

// A value moved from one key to another leaves the set as setting the new
// key and then 0 under the old one would; a missing key or a zero of either
// sign moves nothing.
TEST(CcFlatValueSet, AMovedValueLeavesTheSetAsTwoSetsWould)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, long double>> before;
        bool moves;
        std::vector<std::pair<int, long double>> after;
    };
    const Case cases[] = {
        {"after the last key", {{1, 10}, {2, 3.5L}}, true, {{1, 10}, {2, 0}, {6, 3.5L}}},
        {"before the last key", {{1, 10}, {2, 3.5L}, {10, 7}}, true, {{1, 10}, {2, 0}, {6, 3.5L}, {10, 7}}},
        {"onto a key there", {{2, 3.5L}, {6, 1}}, true, {{2, 0}, {6, 3.5L}}},
        {"between later keys",
         {{2, 3.5L}, {4, 4}, {5, 5}, {7, 7}, {9, 9}},
         true,
         {{2, 0}, {4, 4}, {5, 5}, {6, 3.5L}, {7, 7}, {9, 9}}},
        {"a full set grows",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 7}, {8, 8}, {9, 9}},
         true,
         {{1, 1}, {2, 0}, {3, 3}, {4, 4}, {5, 5}, {6, 2}, {7, 7}, {8, 8}, {9, 9}}},
        {"missing", {{1, 10}}, false, {{1, 10}}},
        {"zero", {{1, 10}, {2, 0}}, false, {{1, 10}, {2, 0}}},
        {"negative zero", {{1, 10}, {2, -0.0L}}, false, {{1, 10}, {2, -0.0L}}},
    };
    for (const Case& c : cases) {
        CcPrices set;
        for (const auto& [key, value] : c.before)
            set.SetValue(key, value);
        EXPECT_EQ(set.MoveValue(2, 6), c.moves) << c.name;
        EXPECT_EQ(entries(set), c.after) << c.name;
        if (!c.moves && set.Contains(2)) {
            EXPECT_EQ(std::signbit(set.GetValue(2)), std::signbit(c.before.back().second)) << c.name;
        }
    }
}

// Keys at the ends of the int range are found and ordered like any other.
TEST(CcFlatValueSet, ExtremeKeys)
{
    CcValues values;
    const int keys[] = {std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::min(), -1, 1};
    for (const int key : keys)
        values.SetValue(key, key / 2.0L);
    EXPECT_EQ(entries(values).front().first, std::numeric_limits<int>::min());
    EXPECT_EQ(entries(values).back().first, std::numeric_limits<int>::max());
    for (const int key : keys)
        EXPECT_EQ(values.GetValue(key), key / 2.0L);
    EXPECT_FALSE(values.Contains(2));
}

} // namespace
