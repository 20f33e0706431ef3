#include "pricing/CcRoundBase.h"
#include "pricing/CcRoundBaseFast.h"

#include "core/CcExc.h"
#include "core/Rounding.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

using namespace LocalSmetaCalculation;
using pricing_test::decimal;
using pricing_test::parse;

using Codes = std::initializer_list<std::pair<int, int>>;

CcRoundSets makeSets(Codes level1, Codes level2, Codes common)
{
    CcRoundSets sets;
    for (const auto& [code, digits] : level1)
        sets.GetSet(1).SetValue(code, digits);
    for (const auto& [code, digits] : level2)
        sets.GetSet(2).SetValue(code, digits);
    for (const auto& [code, digits] : common)
        sets.GetSet(100).SetValue(code, digits);
    return sets;
}

// Level sets differ from each other and from the common set, so a look-up in
// the wrong set shows in the result.
CcRoundBase makeRounding(int switch1009)
{
    CcRoundBase rounding;
    rounding.SetRoundSets(makeSets({{1002, 3}, {1003, 1}, {1004, 2}, {1012, 4}, {1014, 3}, {1020, 1}},
                                   {{1002, 5}, {1003, 3}, {1004, 4}, {1012, 6}, {1014, 5}, {1020, 1}},
                                   {{1001, 2}, {1005, 0}, {1008, 6}, {1009, switch1009}}));
    return rounding;
}

TEST(CcRoundBase, RoundsByTheCodeOfEachSetAndMethod)
{
    const CcRoundBase rounding = makeRounding(0);
    const struct {
        const char* value;
        short code;
        unsigned char level;
        const char* expected;
    } cases[] = {
        {"1.23456", 1001, 1, "1.2"},    // common set, 2 significant
        {"1.23456", 1001, 2, "1.2"},    // the level does not matter
        {"123.456", 1002, 1, "123"},    // level 1: 3 significant
        {"123.456", 1002, 2, "123.46"}, // level 2: 5 significant
        {"1.23456", 1003, 1, "1.2"},    // level 1: 1 decimal
        {"1.23456", 1003, 2, "1.235"},  // level 2: 3 decimals
        {"1.23456", 1004, 1, "1.23"},    {"1.23456", 1004, 2, "1.2346"},
        {"1.23456", 1005, 1, "1"},       // common set: 0 decimals
        {"123.456", 1012, 1, "123.5"},   // 4 significant
        {"1.23456", 1014, 2, "1.23456"}, // 5 decimals
        {"1.23456", 1020, 1, "1.23456"}, // present, no method: unchanged
        {"1.23456", 1003, 0, "1.2"},     // 0: the current level, 1
        {"-1.25", 1003, 1, "-1.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimal(rounding.Round(parse(c.value), c.code, c.level)), decimal(parse(c.expected)))
            << c.value << " code " << c.code << " level " << int(c.level);
    }
    CcRoundBase level2 = rounding;
    level2.SetPriceLevel(2);
    EXPECT_EQ(decimal(level2.Round(parse("1.23456"), 1003, 0)), decimal(parse("1.235")));
}

// Code 1009 other than 0 leaves values unrounded unless the call or the
// object forces rounding.
TEST(CcRoundBase, TheSwitchLeavesValuesUnlessForced)
{
    for (const int switchValue : {1, 2}) {
        CcRoundBase rounding = makeRounding(switchValue);
        const long double value = parse("1.23456");
        EXPECT_EQ(rounding.Round(value, 1004, 1), value) << switchValue;
        EXPECT_EQ(decimal(rounding.Round(value, 1004, 1, true)), decimal(parse("1.23"))) << switchValue;
        rounding.SetForceRound(true);
        EXPECT_EQ(decimal(rounding.Round(value, 1004, 1)), decimal(parse("1.23"))) << switchValue;
    }
}

TEST(CcRoundBase, MissingCodesAndLevelsThrow)
{
    const CcRoundBase rounding = makeRounding(0);
    EXPECT_THROW(rounding.Round(1.5L, 1007, 1), CcExc_RoundSetOutOfRange);
    // 1008 is in the common set only; Round looks it up in the level's set.
    EXPECT_THROW(rounding.Round(1.5L, 1008, 1), CcExc_RoundSetOutOfRange);
    EXPECT_EQ(rounding.GetRoundDigits(1008, 1), 6);
    EXPECT_THROW(rounding.Round(1.5L, 1003, 3), CcExc_RoundSetWrongPriceLevel);
    EXPECT_THROW(rounding.GetRoundDigits(1003, 7), CcExc_RoundSetWrongPriceLevel);
    EXPECT_THROW(rounding.RoundToText(1.5L, 1003, 50), CcExc_RoundSetWrongPriceLevel);
    EXPECT_THROW(rounding.GetRoundSets().GetSet(0), CcExc_RoundSetWrongPriceLevel);
    EXPECT_EQ(rounding.GetRoundDigits(1003, 2), 3);

    // Without 1009 every unforced rounding throws; forced ones do not need it.
    CcRoundBase without;
    without.SetRoundSets(makeSets({{1004, 2}}, {{1004, 2}}, {{1001, 2}}));
    EXPECT_THROW(without.Round(1.5L, 1004, 1), CcExc_RoundSetOutOfRange);
    EXPECT_EQ(decimal(without.Round(parse("1.555"), 1004, 1, true)), decimal(parse("1.56")));

    CcRoundBase empty;
    EXPECT_FALSE(empty.HasRoundSets());
    EXPECT_THROW(empty.Round(1.5L, 1004, 1), CcExc_RoundSetOutOfRange);
}

// The digits Round uses are cached; every way of changing the sets drops them.
TEST(CcRoundBase, ChangedSetsAreSeenByTheNextRounding)
{
    CcRoundBase rounding = makeRounding(0);
    const long double value = parse("1.23456");
    EXPECT_EQ(decimal(rounding.Round(value, 1004, 1)), decimal(parse("1.23")));

    rounding.GetSetForLevel(1).SetValue(1004, 3);
    EXPECT_EQ(decimal(rounding.Round(value, 1004, 1)), decimal(parse("1.235")));
    rounding.GetSetForLevel(0).Remove(1004);
    EXPECT_THROW(rounding.Round(value, 1004, 1), CcExc_RoundSetOutOfRange);
    rounding.GetSetForLevel(100).SetValue(1009, 1);
    EXPECT_EQ(rounding.Round(value, 1003, 1), value);

    rounding.SetRoundSets(makeRounding(0).GetRoundSets());
    EXPECT_EQ(decimal(rounding.Round(value, 1004, 1)), decimal(parse("1.23")));

    CcRoundBase copy;
    copy = rounding;
    copy.SetPriceLevel(2);
    EXPECT_EQ(decimal(copy.Round(value, 1004, 0)), decimal(parse("1.2346")));

    rounding.SetForceRound(true);
    rounding.SetPriceLevel(2);
    rounding.Clear();
    EXPECT_FALSE(rounding.HasRoundSets());
    EXPECT_EQ(rounding.GetPriceLevel(), 1);
    EXPECT_FALSE(rounding.GetForceRound());
    EXPECT_THROW(rounding.Round(value, 1004, 1, true), CcExc_RoundSetOutOfRange);
}

TEST(CcRoundBase, HasRoundSetsWhenAllThreeHoldACode)
{
    EXPECT_TRUE(makeRounding(0).HasRoundSets());
    CcRoundBase rounding;
    rounding.SetRoundSets(makeSets({{1004, 2}}, {}, {{1009, 0}}));
    EXPECT_FALSE(rounding.HasRoundSets());
    rounding.GetSetForLevel(2).SetValue(1004, 2);
    EXPECT_TRUE(rounding.HasRoundSets());
}

TEST(CcRoundBase, TextsByCode)
{
    const CcRoundBase rounding = makeRounding(0);
    const struct {
        long double value;
        short code;
        bool noGrouping;
        bool emptyZero;
        const char* expected;
    } cases[] = {
        {0, 1001, false, false, "0"},
        {0, 1001, false, true, ""},
        {1.25L, 1001, false, false, "1.25"},
        {0, 1002, false, false, ""},
        {2.5L, 1002, false, false, "2.5"},
        {0, 1003, false, false, ""},
        {1234567.891L, 1004, false, false, "1 234 567.89"},
        {1234567.891L, 1004, true, false, "1234567.89"},
        {-1234.5L, 1014, false, false, "-1 234.500"},
        {0, 1005, false, false, ""},
        {1, 1005, false, false, ""},
        {1.125L, 1005, false, false, "1.125"},
        {5, 1020, false, false, ""},
        {0, 1012, false, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rounding.RoundToText(c.value, c.code, 1, c.noGrouping, c.emptyZero), QString::fromUtf8(c.expected))
            << "code " << c.code << " value " << decimal(c.value);
    }
    EXPECT_THROW(rounding.RoundToText(1, 1007, 1), CcExc_RoundSetOutOfRange);
    // Like Round, the text looks 1008 up in the level's set.
    EXPECT_THROW(rounding.RoundToText(5, 1008, 1), CcExc_RoundSetOutOfRange);
}

// With 1009 = 1 Round leaves values as they are and RoundToText still rounds.
TEST(CcRoundBase, TextsRoundFirstWhenTheSwitchIsOne)
{
    const CcRoundBase one = makeRounding(1);
    const long double value = parse("2.675");
    EXPECT_EQ(one.Round(value, 1003, 1), value);
    EXPECT_EQ(one.RoundToText(value, 1003, 1), "2.7");
    EXPECT_EQ(one.RoundToText(parse("123.456"), 1002, 1), "123");

    // 2 does not round the text: SetFloat rounds the binary value itself.
    EXPECT_EQ(makeRounding(2).RoundToText(parse("123.456"), 1002, 1), "123.456");
}

// A rounding with a memo gives the bits of one without, whether the memo
// answers (the same amount and digits) or rounds again: another amount, a
// level with other digits, the switch or a forced rounding, and the zeros of
// both signs, which differ where digits outside 0..17 leave a value as it is.
TEST(CcRoundBase, AMemoAnswersAsTheRoundingWould)
{
    CcRoundBase rounding = makeRounding(0);
    CcRoundBase switched = makeRounding(1);
    CcRoundBase wide = makeRounding(0);
    wide.GetSetForLevel(1).SetValue(1004, 20); // outside 0..17: values stay
    const long double minusZero = -0.0L;
    const struct {
        const char* what;
        const CcRoundBase* base;
        long double value;
        short code;
        unsigned char level;
        bool force;
    } steps[] = {
        {"first", &rounding, 1.23456L, 1004, 1, false},
        {"the same again", &rounding, 1.23456L, 1004, 1, false},
        {"another amount", &rounding, 1.23457L, 1004, 1, false},
        {"other digits at level 2", &rounding, 1.23457L, 1004, 2, false},
        {"significant digits", &rounding, 1.23457L, 1001, 2, false},
        {"the switch leaves it", &switched, 1.23457L, 1001, 2, false},
        {"forced", &switched, 1.23457L, 1001, 2, true},
        {"plus zero", &rounding, 0.0L, 1004, 1, false},
        {"minus zero rounds to plus zero", &rounding, minusZero, 1004, 1, false},
        {"plus zero, digits outside", &wide, 0.0L, 1004, 1, false},
        {"minus zero, digits outside", &wide, minusZero, 1004, 1, false},
        {"after the zeros", &rounding, 1.23456L, 1004, 1, false},
    };
    CcRoundMemo memo;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const long double expected = s.base->RoundFast(s.value, s.code, s.level, s.force);
        const long double got = s.base->RoundFast(s.value, s.code, s.level, s.force, memo);
        EXPECT_EQ(std::memcmp(&expected, &got, 10), 0) << decimal(got) << " against " << decimal(expected);
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
    }
}

} // namespace

// Rules held across a walk (asked one at a time, or held for several codes)
// give what Round gives after every change to what Round reads: the digits,
// the current level, forcing, the sets, another object; a missing code throws
// each time it is asked.
TEST(CcRoundBase, HeldRulesFollowTheirRounding)
{
    CcRoundBase rounding = makeRounding(0);
    CcRoundBase other = makeRounding(0);
    other.GetSetForLevel(1).SetValue(1004, 0);
    const CcRoundBase switched = makeRounding(1);
    CcRoundRules rules;
    const struct {
        const char* what;
        std::function<void()> change;
        const CcRoundBase* base;
        short code;
        unsigned char level;
    } steps[] = {
        {"first", [] {}, &rounding, 1004, 0},
        {"the same again", [] {}, &rounding, 1004, 0},
        {"another code", [] {}, &rounding, 1003, 0},
        {"the digits changed", [&] { rounding.GetSetForLevel(1).SetValue(1004, 3); }, &rounding, 1004, 0},
        {"the current level changed", [&] { rounding.SetPriceLevel(2); }, &rounding, 1004, 0},
        {"back to level 1", [&] { rounding.SetPriceLevel(1); }, &rounding, 1004, 0},
        {"level 2 asked", [] {}, &rounding, 1004, 2},
        {"another object", [] {}, &other, 1004, 0},
        {"the switch", [] {}, &switched, 1001, 0},
        {"switched by assignment", [&] { rounding = switched; }, &rounding, 1001, 0},
        {"forced", [&] { rounding.SetForceRound(true); }, &rounding, 1001, 0},
        {"not forced", [&] { rounding.SetForceRound(false); }, &rounding, 1001, 0},
        {"new sets",
         [&] {
             rounding.SetRoundSets(makeSets({{1004, 1}}, {}, {{1009, 0}}));
         },
         &rounding, 1004, 0},
        {"a code past the held ones", [&] { rounding = makeRounding(0); }, &rounding, 1020, 0},
    };
    // Held after Hold (codes 1001..1016 only) answers as Get does.
    CcRoundRules held;
    const long double value = 1.23456L;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const long double expected = s.base->Round(value, s.code, s.level);
        const long double got = CcRoundBase::RoundBy(rules.Get(*s.base, s.level, s.code), value);
        EXPECT_EQ(std::memcmp(&expected, &got, 10), 0) << decimal(got) << " against " << decimal(expected);
        if (s.code > 1016)
            continue;
        held.Hold(*s.base, s.level);
        const long double heldGot = CcRoundBase::RoundBy(held.Held(*s.base, s.level, s.code), value);
        EXPECT_EQ(std::memcmp(&expected, &heldGot, 10), 0) << decimal(heldGot) << " against " << decimal(expected);
    }
    for (int time = 0; time < 2; ++time) {
        EXPECT_THROW(rules.Get(rounding, 1, 1007), CcExc_RoundSetOutOfRange);
        held.Hold(rounding, 1);
        EXPECT_THROW(held.Held(rounding, 1, 1007), CcExc_RoundSetOutOfRange);
    }
}
