/*
 * Pins down the contracts of the ordered map templates: what a missing key does, in which order
 * entries are walked, and where the built-in position stands after inserts, removals, copies and
 * clearing. Small subclasses override the hook for missing keys, either to supply a value, to
 * throw or to return quietly, and the tests then look at the count to see whether the key was
 * inserted. A walk starts with First and repeats Next until it returns false; the position belongs
 * to the map itself, so walks over one map share it.
 */
#include "core/CtValues.h"

#include "core/CStr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct MissingKey : std::runtime_error {
    MissingKey() : std::runtime_error("missing") {}
};

class Koefs : public CtValues<int, long double> {
public:
    long double Default() const override { return 1.0L; }
};

class Strict : public CtValues<int, long double> {
public:
    long double Default() const override { throw MissingKey(); }
};

class Resources : public CTMassValues<int, Str::CStr> {
public:
    void OutOfRange() override { throw MissingKey(); }
};

// The hook returns instead of throwing, which lets Get carry on; calls shows how often it ran.
class Lenient : public CTMassValues<Str::CStr, int> {
public:
    void OutOfRange() override { ++calls; }
    int calls = 0;
};

// Takes the map by non-const reference because walking moves its position, which is left at the
// end. K and V must be default constructible, as Next fills existing variables.
template <typename Map, typename K, typename V> std::vector<std::pair<K, V>> walk(Map& map)
{
    std::vector<std::pair<K, V>> out;
    K key{};
    V value{};
    map.First();
    while (map.Next(key, value))
        out.emplace_back(key, value);
    return out;
}

TEST(CtValues, DefaultsOfMissingKeys)
{
    CtValues<int, long double> plain;
    EXPECT_EQ(plain.Count(), 0);
    // GetValue only reports the default and leaves the count at 0, while Get below inserts the
    // key.
    EXPECT_EQ(plain.GetValue(5), 0.0L);
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_EQ(plain.Get(5), 0.0L);
    EXPECT_EQ(plain.Count(), 1);
    EXPECT_TRUE(plain.Contains(5));

    Koefs koefs;
    EXPECT_EQ(koefs.GetValue(3), 1.0L);
    EXPECT_EQ(koefs.Count(), 0);
    // Get inserts 3 with the default 1.0 and returns a reference, so doubling it stores 2.0.
    koefs.Get(3) *= 2;
    EXPECT_EQ(koefs.GetValue(3), 2.0L);
    koefs.SetValue(4, 7); // SetValue never asks Default
    EXPECT_EQ(koefs.GetValue(4), 7.0L);

    CtValues<int, Str::CStr> texts;
    EXPECT_TRUE(texts.Get(1).isEmpty());
}

TEST(CtValues, DefaultThatRaisesLeavesTheKeyInserted)
{
    Strict strict;
    // The key goes in before Default is asked, so the exception leaves an entry holding 0.0.
    // GetValue inserts nothing, and the count stays at 1 after its throw.
    EXPECT_THROW(strict.Get(7), MissingKey);
    EXPECT_EQ(strict.Count(), 1);
    EXPECT_TRUE(strict.Contains(7));
    EXPECT_EQ(strict.Get(7), 0.0L); // the second time the value-initialised value, no raise
    EXPECT_THROW(strict.GetValue(8), MissingKey);
    EXPECT_EQ(strict.Count(), 1);
}

TEST(CtValues, WalkInKeyOrderAndPositionRules)
{
    CtValues<int, int> map;
    map.SetValue(3, 30);
    map.SetValue(1, 10);
    int key = -1, value = -1;
    EXPECT_FALSE(map.Next(key, value)) << "a map constructed empty stands at its end";
    map.SetValue(2, 20);
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {2, 20}, {3, 30}};
    EXPECT_EQ((walk<decltype(map), int, int>(map)), expected);
    key = value = -1;
    // The walk has left the position at the end. Further calls keep returning false and do not
    // touch the output variables.
    EXPECT_FALSE(map.Next(key, value));
    EXPECT_FALSE(map.Next(key, value));
    EXPECT_EQ(key, -1);
    EXPECT_EQ(value, -1);

    // Entries inserted behind the position during a walk are visited by it.
    map.First();
    // This returns 1 and moves the position to 2. Key 0 then lands before the position and is
    // skipped, while 5 lands after it and is still reached.
    ASSERT_TRUE(map.Next(key, value));
    map.SetValue(0, 0);
    map.SetValue(5, 50);
    std::vector<int> rest;
    while (map.Next(key, value))
        rest.push_back(key);
    EXPECT_EQ(rest, (std::vector<int>{2, 3, 5}));

    // A copy starts at its end; Clear leaves the position at the end.
    CtValues<int, int> copy(map);
    EXPECT_FALSE(copy.Next(key, value));
    EXPECT_EQ(copy.Count(), 5);
    map.First();
    map.Clear();
    EXPECT_FALSE(map.Next(key, value));
    EXPECT_EQ(map.Count(), 0);
}

TEST(CtValues, FindValueGivesTheSmallestKey)
{
    CtValues<Str::CStr, Str::CStr> map;
    map.SetValue("b", "x");
    map.SetValue("a", "x");
    map.SetValue("c", "xy");
    Str::CStr key;
    EXPECT_TRUE(map.FindValue("x", &key));
    EXPECT_EQ(key, "a");
    EXPECT_TRUE(map.FindValue("xy"));
    // A failed search must leave the caller's key alone; "X" also shows that values are compared
    // with case.
    key = "unchanged";
    EXPECT_FALSE(map.FindValue("X", &key));
    EXPECT_EQ(key, "unchanged");
}

TEST(CtValues, AssignmentReplacesEveryEntry)
{
    CtValues<int, int> five, three;
    for (int i = 0; i < 5; ++i)
        five.SetValue(i, i);
    for (int i = 10; i < 13; ++i)
        three.SetValue(i, i);
    five = three;
    EXPECT_EQ(five.Count(), 3);
    EXPECT_FALSE(five.Contains(0));
    EXPECT_TRUE(five.Contains(12));
    // Self-assignment through a reference must not empty the map before copying from it.
    auto& alias = five;
    five = alias;
    EXPECT_EQ(five.Count(), 3);
}

TEST(CTMassValues, MissingKeysGoToOutOfRange)
{
    Resources resources;
    // Unlike Get of CtValues, the hook runs before anything is inserted, so a throw leaves the
    // count at 0.
    EXPECT_THROW(resources.Get(1), MissingKey);
    EXPECT_EQ(resources.Count(), 0);

    Str::CStr& stored = resources.Set(1, "А1");
    EXPECT_EQ(stored, "А1");
    resources.Set(1, "А3");
    EXPECT_EQ(resources.Count(), 1);
    EXPECT_EQ(resources.Get(1), "А3");

    // A hook that returns: the key gets a value-initialised value.
    Lenient lenient;
    EXPECT_EQ(lenient.Get("x"), 0);
    EXPECT_EQ(lenient.calls, 1);
    EXPECT_EQ(lenient.Count(), 1);
}

TEST(CTMassValues, WalkGivesPointersIntoTheMap)
{
    Resources resources;
    resources.Set(2, "b");
    resources.Set(1, "a");
    resources.First();
    int key = 0;
    Str::CStr* value = nullptr;
    // Next hands out the address of the stored value, so appending here changes the entry itself,
    // as the Get calls below confirm.
    while (resources.Next(key, value))
        *value += "!";
    EXPECT_EQ(resources.Get(1), "a!");
    EXPECT_EQ(resources.Get(2), "b!");
    EXPECT_FALSE(resources.Next(key, value));
}

TEST(CTMassValues, RemoveUnderThePositionMovesToTheNextEntry)
{
    Resources resources;
    for (int i = 1; i <= 4; ++i)
        resources.Set(i, "v");
    resources.Remove(9); // missing: nothing
    resources.First();
    int key = 0;
    Str::CStr* value = nullptr;
    ASSERT_TRUE(resources.Next(key, value)); // position now on 2
    // Removing the entry the position stands on shifts it to 3; a position left on the removed
    // entry would be invalid.
    resources.Remove(2);
    std::vector<int> rest;
    while (resources.Next(key, value))
        rest.push_back(key);
    EXPECT_EQ(rest, (std::vector<int>{3, 4}));
    EXPECT_EQ(resources.Count(), 3);

    Resources copy(resources);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_FALSE(copy.Next(key, value));
}

TEST(CtMap, IndexInsertsValueInitialisedValues)
{
    enum class Column { Code, Name, Price };
    CtMap<Column, int> columns;
    EXPECT_EQ(columns[Column::Price], 0);
    EXPECT_TRUE(columns.Contains(Column::Price));
    CtMap<int, Str::CStr> names;
    EXPECT_TRUE(names[4].isEmpty());
    EXPECT_EQ(names.Count(), 1);

    CtMap<int, int> empty;
    empty.Remove(1);
    EXPECT_EQ(empty.Count(), 0);

    CtMap<int, CtMap<int, Str::CStr>> nested;
    nested[1][2] = "x";
    // Key 3 gets its own copy of the inner map, so the later change of nested[1][2] to "y" does
    // not reach it.
    nested.Set(3, nested[1]);
    nested[1][2] = "y";
    EXPECT_EQ(nested[3][2], "x") << "values are copies";

    nested.First();
    int key = 0;
    CtMap<int, Str::CStr> inner;
    std::vector<int> keys;
    while (nested.GetNext(key, inner))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{1, 3}));
    nested.First();
    ASSERT_TRUE(nested.NextKey(key));
    EXPECT_EQ(key, 1);
    nested.Clear();
    EXPECT_FALSE(nested.NextKey(key));
}

TEST(CMapArray, ValueAtWalksInKeyOrder)
{
    CMapArray<Str::CStr, int> zones;
    EXPECT_THROW(zones.ValueAt(0), CMapArray_Exc_OutOfRangeByIndex);
    zones["b"] = 2;
    zones["c"] = 3;
    zones["a"] = 1;
    // A plain number kept beside the entries; it takes no part in Count and is carried over by a
    // copy.
    zones.extra = 77;
    EXPECT_EQ(zones.Count(), 3u);
    // The index is a place in key order, not insertion order: 0 is "a", 1 is "b", 2 is "c". An
    // index equal to the count already throws.
    EXPECT_EQ(zones.ValueAt(0), 1);
    EXPECT_EQ(zones.ValueAt(2), 3);
    EXPECT_THROW(zones.ValueAt(3), CMapArray_Exc_OutOfRangeByIndex);
    EXPECT_NE(zones.find("b"), zones.end());
    EXPECT_EQ(zones.find("d"), zones.end());

    const CMapArray<Str::CStr, int> copy = zones;
    EXPECT_EQ(copy.Count(), 3u);
    EXPECT_EQ(copy.extra, 77u);
    zones.Clear();
    EXPECT_EQ(zones.Count(), 0u);
    // The copy owns its entries, so clearing zones leaves "b" at place 1 with its value 2.
    EXPECT_EQ(copy.ValueAt(1), 2);
}

} // namespace
