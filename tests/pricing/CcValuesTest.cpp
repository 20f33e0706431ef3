/*
 * Checks the keyed number sets on their own, without an estimate. Reading an absent key gives the
 * set's default, 0 for prices and values and 1 for coefficients, and adds no entry. The larger
 * case follows one set through filling, copying, removal, walking and moving, each step using what
 * the last one left.
 */
#include "pricing/CcValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace LocalSmetaCalculation;

TEST(CcValues, MissingKeysReadTheSetsDefault)
{
    CcPrices prices;
    CcValues values;
    CcKoefs koefs;
    EXPECT_EQ(prices.GetValue(1), 0.0L);
    EXPECT_EQ(values.GetValue(301), 0.0L);
    EXPECT_EQ(koefs.GetValue(401), 1.0L);
    EXPECT_EQ(prices.Count() + values.Count() + koefs.Count(), 0);

    // GetKoefValue reads a missing key and a stored 0 as 1.
    koefs.Set(402, 0);
    prices.Set(2, 0);
    prices.Set(3, 1.25L);
    EXPECT_EQ(GetKoefValue(koefs, 401), 1.0L);
    EXPECT_EQ(GetKoefValue(koefs, 402), 1.0L);
    EXPECT_EQ(GetKoefValue(prices, 1), 1.0L);
    EXPECT_EQ(GetKoefValue(prices, 2), 1.0L);
    EXPECT_EQ(GetKoefValue(prices, 3), 1.25L);

    // A stored 0 is not a missing key.
    EXPECT_TRUE(prices.Contains(2));
    EXPECT_FALSE(prices.Contains(1));
    EXPECT_EQ(koefs.GetValue(402), 0.0L);
}

// Thirty keys, more than the inline entries: set in scrambled order, read in
// key order, copied, removed and walked.
TEST(CcValues, ManyKeysStayInKeyOrder)
{
    CcPrices prices;
    std::vector<int> keys;
    // 17 and 30 share no factor, so each key from 1 to 291 in steps of 10 comes up once, in the
    // order 1, 171, 41 and so on.
    for (int i = 0; i < 30; ++i)
        keys.push_back((i * 17) % 30 * 10 + 1);
    for (const int key : keys)
        prices.Set(key, key / 4.0L);
    EXPECT_EQ(prices.Count(), 30);
    int previous = -1;
    for (const auto& [key, value] : prices.items()) {
        EXPECT_LT(previous, key);
        EXPECT_EQ(value, key / 4.0L);
        previous = key;
    }

    CcPrices copy = prices;
    prices.Get(1) += 1;
    EXPECT_EQ(copy.GetValue(1), 0.25L);
    EXPECT_EQ(prices.GetValue(1), 1.25L);
    EXPECT_FALSE(copy == prices);

    // Removes 1, 21, up to 281, leaving the fifteen keys 11, 31, up to 291.
    for (int key = 1; key < 300; key += 20)
        copy.Remove(key);
    EXPECT_EQ(copy.Count(), 15);
    copy.First();
    int key = 0;
    long double value = 0;
    int walked = 0;
    while (copy.Next(key, value)) {
        EXPECT_EQ((key - 1) % 20, 10);
        ++walked;
    }
    EXPECT_EQ(walked, 15);

    CcPrices moved = std::move(copy);
    EXPECT_EQ(moved.Count(), 15);
    moved.Clear();
    EXPECT_EQ(moved.Count(), 0);
    // A cleared set can be filled again.
    moved.Set(5, 1);
    EXPECT_EQ(moved.GetValue(5), 1.0L);
}

} // namespace
