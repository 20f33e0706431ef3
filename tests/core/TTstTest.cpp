/*
 * Covers the composite keys TTst and TTstp and the splitter TParamString. Keys are ordered and
 * compared as raw bytes, part by part, so "10" sorts before "9" and "1" differs from "01". Case
 * matters except in the first character of TIP, which has its own upper-casing and its own
 * comparison. The key tests build keys directly from byte strings in OEM 866.
 */
#include "core/TTst.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TTstTest, OrderIsBytewisePartByPart)
{
    const TTst pairs[][2] = {
        {{"1", "99", "1"}, {"2", "01", "1"}}, // TIP decides first
        {{"1", "01", "2"}, {"1", "01", "3"}}, // then TABL
        {{"1", "10", ""}, {"1", "9", ""}},    // text order, not number order
        {{"\x7F", "", ""}, {"\x80", "", ""}}, // bytes compare unsigned
        {{"", "", ""}, {"1", "", ""}},
    };
    // Each pair is listed lower key first, so the operators are checked in both directions.
    for (const auto& p : pairs) {
        EXPECT_TRUE(p[0] < p[1]) << p[0].TIP.constData() << p[0].SBOR.constData();
        EXPECT_FALSE(p[1] < p[0]);
        EXPECT_TRUE(p[1] > p[0]);
        EXPECT_TRUE(p[0] != p[1]);
    }
    const TTst a("1", "01", "001");
    EXPECT_FALSE(a < a);
    EXPECT_FALSE(a != a);
    TTst copy = a;
    EXPECT_EQ(copy, a);
    copy.Clear();
    EXPECT_EQ(copy, TTst());
}

TEST(TTstTest, UpCaseTipTouchesTheFirstOemCharacterOnly)
{
    // OEM 866: "е" is 0xA5, "Е" 0x85; "а" 0xA0.
    TTst t("\xA5\xA0", "01", "1");
    t.UpCaseTip();
    EXPECT_EQ(t.TIP, QByteArray("\x85\xA0"));
    TTstp p("e", "1", "2", "3");
    p.UpCaseTip();
    EXPECT_EQ(p.TIP, QByteArray("E"));
    TTstp empty;
    empty.UpCaseTip();
    EXPECT_TRUE(empty.TIP.isEmpty());
}

TEST(TTstpTest, EqualityAndTipCase)
{
    const TTstp base("\x85", "01", "02", "003");
    struct Case {
        TTstp other;
        bool equal;
        bool equalIgnoringTipCase;
    };
    // The two flags are the results of == and of EqualsIgnoringTipCase. The looser one compares
    // just the first TIP character, upper-cased, so A5 followed by "xx" matches 85; the other
    // parts must still match byte for byte. An empty TIP matches only another empty one.
    const Case cases[] = {
        {{"\x85", "01", "02", "003"}, true, true},    {{"\xA5", "01", "02", "003"}, false, true}, // OEM small "е"
        {{"\xA5xx", "01", "02", "003"}, false, true}, // only the first TIP character counts
        {{"\x85", "01", "02", "004"}, false, false},  {{"\x85", "1", "02", "003"}, false, false},
        {{"", "01", "02", "003"}, false, false}, // one TIP empty
        {{"\x86", "01", "02", "003"}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.other.TIP.toHex().constData();
        EXPECT_EQ(base != c.other, !c.equal);
        EXPECT_EQ(base.EqualsIgnoringTipCase(c.other), c.equalIgnoringTipCase) << c.other.TIP.toHex().constData();
    }
    EXPECT_TRUE(TTstp("", "1", "2", "3").EqualsIgnoringTipCase(TTstp("", "1", "2", "3")));
}

TEST(TTstpTest, IsEmptyAndSets)
{
    EXPECT_TRUE(TTstp().IsEmpty());
    // Spaces and tabs count as empty, and a single filled part is enough to make the key
    // non-empty.
    EXPECT_TRUE(TTstp("  ", " ", "\t", "   ").IsEmpty());
    EXPECT_FALSE(TTstp(" ", " ", " ", " 1").IsEmpty());
    EXPECT_FALSE(TTstp("E", "", "", "").IsEmpty());

    std::set<TTstp> keys{{"E", "01", "01", "002"}, {"E", "01", "01", "001"}, {"C", "99", "", ""}};
    // TIP outranks the rest: "C" with 99 comes before "E" with 01. Between the two "E" keys POZ
    // decides.
    EXPECT_EQ(keys.begin()->TIP, QByteArray("C"));
    EXPECT_EQ(std::prev(keys.end())->POZ, QByteArray("002"));
}

TEST(TParamStringTest, Pieces)
{
    struct Case {
        const char* text;
        QList<QByteArray> pieces;
    };
    // White space around the whole text is cut first, and a text with nothing left has no pieces
    // at all. Otherwise n separators give n + 1 pieces, empty ones included: "-1-" gives three.
    const Case cases[] = {
        {"01-02-003", {"01", "02", "003"}},
        {"01--3", {"01", "", "3"}},
        {"-1-", {"", "1", ""}},
        {"  5 \r\n", {"5"}},
        {"   ", {}},
        {"", {}},
    };
    // One object serves all the cases, so SetText has to replace the earlier pieces.
    TParamString p('-');
    for (const Case& c : cases) {
        p.SetText(c.text);
        ASSERT_EQ(p.Count(), c.pieces.size()) << c.text;
        for (int i = 0; i < p.Count(); ++i)
            EXPECT_EQ(p.GetItem(i), c.pieces[i]) << c.text << " " << i;
        EXPECT_FALSE(p.GetItem(-1).has_value());
        EXPECT_FALSE(p.GetItem(p.Count()).has_value());
    }
    TParamString blank(' ');
    blank.SetText("a b  c");
    // The two blanks in a row enclose an empty piece, so "c" has index 3.
    EXPECT_EQ(blank.Count(), 4);
    const TParamString copy = blank;
    EXPECT_EQ(copy.GetItem(3), QByteArray("c"));
}

} // namespace
