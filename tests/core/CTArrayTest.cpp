/*
 * Checks the containers CTArray, CtArray and CtSet and the interval type CTInterval that is stored
 * in them. Small subclasses supply the default value and the out of range policy, which are
 * virtual. The central contract is between Sort and Find: Find works only while the array is
 * marked as sorted, and inserting or copy construction takes that mark away. Intervals are ordered
 * and searched by their lower bound, so a caller finds a candidate first and then asks the
 * interval itself whether the key belongs to it.
 */
#include "core/CTArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A code-range interval whose value outside its bounds is 0 (no price type).
class PriceType : public CTInterval<unsigned char> {
public:
    // The value is set here because the base constructor cannot reach this override: during base
    // construction a virtual call resolves to the base class.
    PriceType() { mValue = Default(); }
    PriceType(const char* lower, const char* upper, unsigned char value)
    {
        mLower = lower;
        mUpper = upper;
        mValue = value;
    }
    unsigned char Default() const override { return 0; }
};

struct Factors {
    long double first = 1.0L;
    long double second = 1.0L;
};

// An interval whose neutral value is a pair of ones, so a key outside the bounds gives factors
// that change nothing when multiplied.
class Index : public CTInterval<Factors> {
public:
    Index() { mValue = Default(); }
    Factors Default() const override { return Factors{1.0L, 1.0L}; }
};

// Returning true from OutOfRange makes At fall back to the first element instead of throwing.
class FirstOnOverflow : public CTArray<int, int> {
public:
    bool OutOfRange() override { return true; }
};

using Intervals = CTArray<PriceType, Str::CStr>;
using IntOutOfRange = CTArray<int, int>::Exc_OutOfRange;
using TextOutOfRange = CtArray<Str::CStr, Str::CStr>::Exc_OutOfRange;

// Lower and upper bound are the same text because Find looks at lower bounds alone. Sort comes
// last, since an Insert after it would drop the sorted mark.
Intervals sortedIntervals(const std::vector<const char*>& lowers)
{
    Intervals a;
    for (const char* lower : lowers)
        a.Insert(PriceType(lower, lower, 1));
    a.Sort();
    return a;
}

std::vector<int> elements(const CTArray<int, int>& a)
{
    return a.items();
}

TEST(CTArray, InsertAtAndOutOfRange)
{
    CTArray<int, int> a;
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_THROW(a.At(0), IntOutOfRange);
    // Index -1, also the default, appends. The steps give {5}, {3, 5}, {3, 5, 9} and {3, 4, 5, 9}.
    a.Insert(5, -1);
    a.Insert(3, 0);
    a.Insert(9, 2); // equal to the count: appends
    a.Insert(4, 1);
    EXPECT_EQ(elements(a), (std::vector<int>{3, 4, 5, 9}));
    // With four elements, 4 is the last index Insert accepts; 6 would leave a gap, and -2 is not a
    // second way to append.
    EXPECT_THROW(a.Insert(1, 6), IntOutOfRange);
    EXPECT_THROW(a.Insert(1, -2), IntOutOfRange);
    EXPECT_EQ(a.At(3), 9);
    EXPECT_THROW(a.At(4), IntOutOfRange);
    a.Delete(1);
    EXPECT_EQ(elements(a), (std::vector<int>{3, 5, 9}));
    EXPECT_THROW(a.Delete(3), IntOutOfRange);

    FirstOnOverflow lenient;
    // The fallback needs an element to return, so an empty array throws even with this policy.
    EXPECT_THROW(lenient.At(0), IntOutOfRange) << "no first element to give";
    lenient.Insert(8);
    lenient.Insert(9);
    EXPECT_EQ(lenient.At(5), 8);

    CtArray<Str::CStr, Str::CStr> texts;
    texts.Insert("a");
    EXPECT_EQ(texts.At(0), "a");
    EXPECT_THROW(texts.At(1), TextOutOfRange);
}

TEST(CTArray, SortedFlagStaysHonest)
{
    CTArray<int, int> a;
    a.Insert(5);
    a.Insert(1);
    EXPECT_FALSE(a.isSorted());
    // 5 is in the array, but Find answers -1 for an unsorted array and does not scan it. A caller
    // cannot tell this from a key that is missing.
    EXPECT_EQ(a.Find(5), -1);
    a.Sort();
    EXPECT_TRUE(a.isSorted());
    EXPECT_EQ(elements(a), (std::vector<int>{1, 5}));
    EXPECT_EQ(a.Find(5), 1);

    // The copy constructor does not take over the sorted mark although the elements are in order,
    // while assignment does, as shown further down. The copy has to be sorted again before Find
    // can be used.
    const CTArray<int, int> copy(a);
    EXPECT_FALSE(copy.isSorted());
    EXPECT_EQ(copy.Find(5), -1);

    CTArray<int, int> unsorted;
    unsorted.Insert(9);
    unsorted.Insert(2);
    // This is copy construction in spite of the equals sign, so target starts unmarked and needs
    // its own Sort.
    CTArray<int, int> target = a;
    target.Sort();
    target = unsorted; // unsorted elements never carry the flag
    EXPECT_FALSE(target.isSorted());
    EXPECT_EQ(target.Find(9), -1);
    target = a;
    EXPECT_TRUE(target.isSorted());
    // 3 is not an element of {1, 5}; the answer is the index of 1, the greatest element not above
    // it.
    EXPECT_EQ(target.Find(3), 0);

    // The mark is dropped on insertion, whatever the new value and its place.
    a.Insert(0);
    EXPECT_FALSE(a.isSorted());
    a.Sort();
    a.Clear();
    EXPECT_FALSE(a.isSorted());
    EXPECT_EQ(a.Count(), 0u);
}

TEST(CTArray, FindGivesTheIntervalWithTheGreatestLowerBoundNotAboveTheKey)
{
    const Intervals a = sortedIntervals({"300", "100", "200"});
    struct Case {
        const char* key;
        int expected;
    };
    // Keys compare as text: "1000" lies between "100" and "200" and so gives 0, while "1" is below
    // "100" and gives -1. "999" gives the last interval although it is beyond that interval's
    // upper bound, so Contains has to follow.
    const Case cases[] = {
        {"250", 1}, {"300", 2}, {"999", 2}, {"050", -1}, {"100", 0}, {"1", -1}, {"1000", 0}, {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.Find(Str::CStr(c.key)), c.expected) << c.key;

    Intervals unsorted = a;
    unsorted.Insert(PriceType("400", "499", 2));
    EXPECT_EQ(unsorted.Find(Str::CStr("250")), -1);
}

TEST(CTArray, FindAgreesWithAScanForEveryKey)
{
    for (int count = 1; count <= 20; ++count) {
        CTArray<int, int> a;
        for (int i = count - 1; i >= 0; --i)
            a.Insert(10 * i);
        // 50 is a real duplicate from a count of 6 upwards; below that it is just one more element
        // at the end.
        a.Insert(50); // a duplicate lower bound
        a.Sort();
        for (int key = -5; key <= 10 * count + 5; ++key) {
            int expected = -1;
            for (unsigned i = 0; i < a.Count(); ++i) {
                // Written with < alone, the one comparison the element type has to offer. The scan
                // keeps the last index that qualifies.
                if (!(key < a.At(i)))
                    expected = static_cast<int>(i);
            }
            const int found = a.Find(key);
            // Elements are compared and not indexes, because with two equal bounds Find may land
            // on either of them. If one side says -1, the other has to say it too.
            if (expected >= 0 && found >= 0)
                EXPECT_EQ(a.At(found), a.At(expected)) << "count " << count << " key " << key;
            else
                EXPECT_EQ(found, expected) << "count " << count << " key " << key;
        }
    }
}

TEST(CTInterval, BothEndsBelong)
{
    PriceType t("200", "299", 7);
    struct Case {
        const char* key;
        bool inside;
    };
    // "2991" is outside because it continues "299" and so sorts after it; "2" is outside because
    // it is a prefix of "200" and sorts before it.
    const Case cases[] = {
        {"200", true}, {"250", true}, {"299", true}, {"2991", false}, {"199", false}, {"3", false}, {"2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Contains(c.key), c.inside) << c.key;
        EXPECT_EQ(t.ValueFor(c.key), c.inside ? 7 : 0) << c.key;
    }

    // Cyrillic bounds compare by their 1251 bytes.
    PriceType letters("А", "Я", 1);
    EXPECT_TRUE(letters.Contains("П"));
    // Small "а" is 0xE0, just above the upper bound "Я" at 0xDF.
    EXPECT_FALSE(letters.Contains("а"));

    t.Clear();
    EXPECT_TRUE(t.mLower.isEmpty());
    EXPECT_TRUE(t.mUpper.isEmpty());
    EXPECT_EQ(t.mValue, 0);
    // After Clear both bounds are empty, and since both ends belong to the interval, the empty key
    // is still inside.
    EXPECT_TRUE(t.Contains(""));
    EXPECT_FALSE(t.Contains("1"));

    Index index;
    EXPECT_EQ(index.mValue.first, 1.0L);
    index.mLower = "1";
    index.mUpper = "5";
    index.mValue = {2.0L, 3.0L};
    EXPECT_EQ(index.ValueFor("6").second, 1.0L);
    const Index copy = index;
    EXPECT_EQ(copy.ValueFor("3").second, 3.0L);
    index.Clear();
    // Clear leaves zeros here, not the ones from Default() or from the member initialisers, so a
    // cleared Index is no longer neutral.
    EXPECT_EQ(index.mValue.first, 0.0L);
    EXPECT_EQ(index.mValue.second, 0.0L);
}

TEST(CtSet, WalksInOrderWithoutDuplicates)
{
    CtSet<Str::CStr> words;
    Str::CStr word = "unchanged";
    // Next returns false when there is nothing to give and leaves its argument untouched, as the
    // check on word below confirms.
    EXPECT_FALSE(words.Next(word));
    EXPECT_TRUE(words.Insert("в"));
    EXPECT_TRUE(words.Insert("а"));
    EXPECT_TRUE(words.Insert("Б"));
    EXPECT_FALSE(words.Insert("а"));
    EXPECT_EQ(words.Count(), 3);
    EXPECT_TRUE(words.Contains("Б"));
    EXPECT_EQ(word, "unchanged");

    QStringList order;
    // First puts the walk at the start; Next then copies out one element and moves on, in the
    // order of the bytes 0xC1, 0xE0, 0xE2.
    words.First();
    while (words.Next(word))
        order << word;
    EXPECT_EQ(order, QStringList({QString::fromUtf8("Б"), QString::fromUtf8("а"), QString::fromUtf8("в")}));
    EXPECT_FALSE(words.Next(word));

    // Clear in the middle of a walk has to end it, otherwise Next would use a position in elements
    // that are gone.
    words.First();
    words.Clear();
    EXPECT_FALSE(words.Next(word));
    EXPECT_EQ(words.Count(), 0);
}

} // namespace
