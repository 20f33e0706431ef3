#include "core/CtFlatValues.h"
#include "pricing/CcValues.h"

#include <gtest/gtest.h>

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
            switch (random() % 10) {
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
