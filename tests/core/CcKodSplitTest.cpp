/*
 * Checks CcKodSplit, a code kept as numbered parts together with a separate number. Parts 1 to 4
 * are joined into one text in code page 1251; that text decides equality and comes first in the
 * order, and the number separates entries whose text is the same. The tests build codes in one
 * step and part by part, change them, and use them as keys of an ordered set.
 */
#include "core/CcKodSplit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CcKodSplit, OrderAndEqualityByTheJoinedText)
{
    CcKodSplit first("С", "101", "0001", "");
    CcKodSplit second = first;
    second.SetNumber(1);
    // The joined texts are equal here, so the number decides: an object whose number was not set
    // sorts before 1.
    EXPECT_TRUE(first < second);
    EXPECT_FALSE(second < first);
    // IsSameKod looks at the text alone and ignores the number, so two objects can be the same
    // code and still be different keys in a set.
    EXPECT_TRUE(CcKodSplit::IsSameKod(first, second));

    // Parts that join to the same text are the same code.
    CcKodSplit shifted("С1", "01", "0001", "");
    // "С" + "101" and "С1" + "01" both begin the text С1010001; the borders between the parts
    // leave no trace in it.
    EXPECT_TRUE(CcKodSplit::IsSameKod(first, shifted));
    EXPECT_FALSE(first < shifted);
    EXPECT_FALSE(shifted < first);
    shifted.SetNumber(2);
    EXPECT_TRUE(first < shifted);

    // Byte order of code page 1251: Latin before Cyrillic, upper before lower.
    const CcKodSplit latin("C", "1", "", "");
    const CcKodSplit upper("С", "1", "", "");
    const CcKodSplit lower("с", "1", "", "");
    // The two letters look alike but are 0x43 and 0xD1. The small Cyrillic letter in the next
    // check is 0xF1.
    EXPECT_TRUE(latin < upper);
    EXPECT_TRUE(upper < lower);
    // The literal is split because "\xD11" would be read as one longer hex escape.
    EXPECT_EQ(upper.Text(), QByteArray("\xD1"
                                       "1"));
}

// The four parts given at once read and join as when set one by one,
// characters code page 1251 lacks written as '?'.
TEST(CcKodSplit, PartsGivenAtOnceAreThePartsSetInTurn)
{
    struct Case {
        QString type, sbor, tabl, poz;
    };
    // The rows mix blanks at the ends, which have to stay, characters on both sides of the ASCII
    // limit (0x7F and 0x80), characters 1251 lacks, and a part of 40 characters, longer than a
    // usual code.
    const Case cases[] = {
        {"С", "   101", " 0001", "     "},
        {"е", "     1", "01-01", "  1  "},
        {"", "", "", ""},
        {"З", "", "", "1"},
        {"█", "1░2", "½", "€"},
        {"Х", QString(40, u'9'), "", "б"},
        {"w", "0-.9~", " !", QString(QChar(0x7F)) + QChar(0x80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sbor.toStdString());
        const CcKodSplit atOnce(c.type, c.sbor, c.tabl, c.poz);
        CcKodSplit inTurn;
        inTurn.SetPart(1, c.type);
        inTurn.SetPart(2, c.sbor);
        inTurn.SetPart(3, c.tabl);
        inTurn.SetPart(4, c.poz);
        EXPECT_EQ(atOnce.Text(), inTurn.Text());
        EXPECT_EQ(atOnce.Count(), 4);
        // The parts are compared one by one as well, because equal joined texts do not prove that
        // the borders are equal.
        for (int part = 1; part <= 4; ++part) {
            EXPECT_EQ(atOnce.Text(part), inTurn.Text(part));
            EXPECT_EQ(QString(atOnce.GetPartText(part)), QString(inTurn.GetPartText(part)));
        }
    }
    // "█" is not in 1251 and turns into '?', while "€" is in it, at 0x88.
    EXPECT_EQ(CcKodSplit("█", "1", "€", "").Text(), QByteArray("?1\x88"));
}

TEST(CcKodSplit, PartsChangeTheText)
{
    CcKodSplit split;
    // Get returns something that can be assigned to, and the assignment creates the part.
    split.Get(1) = "З";
    split.Get(2) = "1000";
    split.SetPart(3, "0001");
    EXPECT_EQ(split.Count(), 3);
    // Reading a missing part with GetPartText must not create it, so the count stays at 3.
    EXPECT_EQ(split.GetPartText(4), "");
    EXPECT_EQ(split.Count(), 3);
    EXPECT_EQ(Str::CStr(split.Get(2)), "1000");
    EXPECT_EQ(split.Text(), Str::CStr("З10000001").toAnsi());

    split.SetPart(2, "1"); // a shorter part in the middle
    EXPECT_EQ(split.Text(), Str::CStr("З10001").toAnsi());
    split.SetPart(4, "  7");
    split.Remove(3);
    // The joined text closes up over the removed part, and the blanks inside part 4 are kept.
    EXPECT_EQ(split.Text(), Str::CStr("З1  7").toAnsi());
    EXPECT_FALSE(split.Contains(3));
    split.SetPart(7, "x"); // parts beyond 4 are kept, not joined
    EXPECT_EQ(split.GetPartText(7), "x");
    EXPECT_EQ(split.Text(), Str::CStr("З1  7").toAnsi());

    split.SetNumber(2);
    split.Clear();
    // Clear removes the parts but leaves the number, so an object used again needs SetNumber as
    // well.
    EXPECT_EQ(split.GetNumber(), 2);
    EXPECT_EQ(split.Count(), 0);
    EXPECT_TRUE(split.Text().isEmpty());
    EXPECT_TRUE(CcKodSplit::IsSameKod(split, CcKodSplit()));
}

TEST(CcKodSplit, KeysOfAnOrderedSet)
{
    std::set<CcKodSplit> keys;
    // Inserted from the highest number down, so that the order found below comes from the
    // comparison and not from the insertion.
    for (int number = 2; number >= 0; --number) {
        CcKodSplit split("М", "101", "0002", "");
        split.SetNumber(number);
        keys.insert(split);
    }
    keys.insert(CcKodSplit("М", "101", "0001", ""));
    // Three numbers of one code and one other code make four keys; were the number not part of the
    // order, the three would collapse into one. The test stops here on a mismatch because the
    // iterator is advanced below.
    ASSERT_EQ(keys.size(), 4u);
    auto it = keys.begin();
    // The text goes before the number: 0001 comes ahead of all the entries with 0002.
    EXPECT_EQ(it->GetPartText(3), "0001");
    EXPECT_EQ((++it)->GetNumber(), 0);
    EXPECT_EQ((++it)->GetNumber(), 1);
}

} // namespace
