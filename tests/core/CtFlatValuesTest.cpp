#include "core/CtFlatValues.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

namespace {

struct MinusOne {
    static int Default() { return -1; }
};
struct Refused {
    static QString Default() { throw std::out_of_range("missing"); }
};

using Small = CtFlatValues<int, int, MinusOne, 4>;
using Texts = CtFlatValues<int, QString, Refused, 2>;

// Random inserts, overwrites and removals against std::map, across the step
// from inline entries to the heap and back.
TEST(CtFlatValues, BehavesAsAnOrderedMap)
{
    std::mt19937 random(7);
    Small flat;
    std::map<int, int> model;
    for (int step = 0; step < 20000; ++step) {
        const int key = static_cast<int>(random() % 40);
        switch (random() % 4) {
        case 0:
            flat.Remove(key);
            model.erase(key);
            break;
        case 1:
            flat.Get(key) += 3;
            model.try_emplace(key, -1).first->second += 3;
            break;
        default:
            flat.Set(key, step);
            model[key] = step;
        }
        if (step % 500 == 0) {
            const Small copy = flat;
            ASSERT_EQ(copy.Count(), static_cast<int>(model.size()));
            auto it = model.begin();
            for (const auto& [k, v] : copy.items()) {
                ASSERT_EQ(k, it->first);
                ASSERT_EQ(v, it->second);
                ++it;
            }
        }
    }
    for (int key = 0; key < 40; ++key)
        EXPECT_EQ(flat.GetValue(key), model.count(key) ? model[key] : -1) << key;
}

// The position stays on its entry through inserts and moves on when its entry
// is removed; Clear and copies put it at the end.
TEST(CtFlatValues, ThePositionFollowsItsEntry)
{
    Small set;
    for (const int key : {10, 20, 30})
        set.Set(key, key);
    set.First();
    int key = 0;
    int value = 0;
    ASSERT_TRUE(set.Next(key, value));
    EXPECT_EQ(key, 10);
    set.Set(5, 5);   // before the position
    set.Set(25, 25); // after it
    ASSERT_TRUE(set.Next(key, value));
    EXPECT_EQ(key, 20);
    set.Remove(25); // the entry under the position
    set.Remove(5);
    ASSERT_TRUE(set.Next(key, value));
    EXPECT_EQ(key, 30);
    set.Set(40, 40); // a position at the end stays there
    EXPECT_FALSE(set.Next(key, value));
    EXPECT_EQ(key, 30);

    set.First();
    Small copy = set;
    EXPECT_FALSE(copy.Next(key, value));
    set.Clear();
    EXPECT_FALSE(set.Next(key, value));
}

// A throwing default leaves the set as it was; values that own memory survive
// growth, copies and moves.
TEST(CtFlatValues, ThrowingDefaultAndOwningValues)
{
    Texts texts;
    EXPECT_THROW(texts.Get(3), std::out_of_range);
    EXPECT_EQ(texts.Count(), 0);
    EXPECT_THROW(texts.GetValue(3), std::out_of_range);
    for (int i = 9; i >= 0; --i)
        texts.Set(i, QString(50, QChar(u'a' + i)));
    Texts moved = std::move(texts);
    EXPECT_EQ(texts.Count(), 0);
    Texts copy;
    copy = moved;
    moved.Remove(0);
    ASSERT_EQ(copy.Count(), 10);
    EXPECT_EQ(copy.GetValue(0), QString(50, u'a'));
    EXPECT_EQ(copy.GetValue(9), QString(50, u'j'));
    EXPECT_EQ(*moved.find(1), QString(50, u'b'));
    EXPECT_EQ(moved.find(0), nullptr);
}

} // namespace
