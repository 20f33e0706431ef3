// Names normalised under the six switches, and compared.
#include "contents/NameCompare.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char16_t* name;
    NameCompareOptions options;
    const char16_t* normalised;
};

// Each of the constants up to latin turns on at most one switch, so a case run with it shows the
// effect of that step alone.
constexpr NameCompareOptions none{};
constexpr NameCompareOptions punct{.bNoPunct = true};
constexpr NameCompareOptions dashes{.bNoDashes = true};
constexpr NameCompareOptions quotes{.bNoQuotes = true};
constexpr NameCompareOptions spaces{.bNoSpaces = true};
constexpr NameCompareOptions upper{.bUpper = true};
constexpr NameCompareOptions latin{.bLatinToCyr = true};
constexpr NameCompareOptions upperLatin{.bUpper = true, .bLatinToCyr = true};
// Filled by position, unlike the constants above, so a further member added to the options would
// keep its default here until a value is added.
constexpr NameCompareOptions all{true, true, true, true, true, true};

TEST(PrepareNameForCompare, EachSwitchDoesItsStepAndNothingElse)
{
    // Under punct a comma or point stays when a digit follows it: "1,25" and ".5" are kept, "400."
    // and "1," lose theirs. In "1,,2" the first comma goes because a comma follows, and the second
    // then stands before 2 and stays. Single quotes fall under punct and not under quotes. Under
    // spaces a tab goes at the ends of a name but stays between letters, and under dashes the long
    // dash U+2014 stays.
    const NameCase cases[] = {
        {u"Цемент, марка 400. \"М\" - «x»\t(1/2)", none, u"Цемент, марка 400. \"М\" - «x»\t(1/2)"},
        {u"Болт М12х1,25", punct, u"Болт М12х1,25"},
        {u"Сталь 1.5 мм", punct, u"Сталь 1.5 мм"},
        {u"Цемент, марка 400.", punct, u"Цемент марка 400"},
        {u"а,,б", punct, u"аб"},
        {u".5 шт", punct, u".5 шт"},
        {u",", punct, u""},
        {u"1,", punct, u"1"},
        {u"1,,2", punct, u"1,2"}, // the comma moved into place is looked at again
        {u"Труба (ст.) 'А': <1>;\\/", punct, u"Труба ст А 1"},
        {u"а\tб", punct, u"аб"},
        {u"а\tб", spaces, u"а\tб"},
        {u"ГОСТ 1234-85", dashes, u"ГОСТ 123485"},
        {u"а\u00ADб\u2013в\u2014г", dashes, u"абв\u2014г"},
        {u"\"а\" «б» \u201Cв\u201D 'г'", quotes, u"а б в 'г'"},
        {u" \t а\u00A0б в \r\n", spaces, u"абв"},
        {u"цемент ёлка Pipe", upper, u"ЦЕМЕНТ ЁЛКА PIPE"},
        {u"Kp", latin, u"Кр"},
        {u"ETOPAHKXCBM eopakxc yu", latin, u"ЕТОРАНКХСВМ еоракхс yu"},
        {u"Kp yu", upperLatin, u"КР YU"},
        {u" Цемент, М-400 «Kp»\u00A0 ", all, u"ЦЕМЕНТМ400КР"},
        {u"", all, u""},
    };
    for (const NameCase& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(PrepareNameForCompare(name, c.options), QString::fromUtf16(c.normalised)) << name.toStdString();
    }
}

TEST(IsSameNaim, BothNamesNormalisedAlikeThenComparedExactly)
{
    // The pairs with 400 hold one Cyrillic and one Latin M that look alike on the page, so they
    // are equal only when Latin letters are replaced. "1,25" and "125" differ under punct because
    // a comma before a digit is kept, and the long dash in the second ГОСТ name is not removed by
    // dashes.
    const struct {
        const char16_t* first;
        const char16_t* second;
        NameCompareOptions options;
        bool same;
    } cases[] = {
        {u"Цемент", u"Цемент", none, true},
        {u"Цемент", u"цемент", none, false},
        {u"Цемент ", u"Цемент", none, false},
        {u"Цемент", u"цемент", upper, true},
        {u"Цемент М400", u"ЦЕМЕНТ M400", upperLatin, true},
        {u"Цемент М400", u"ЦЕМЕНТ M400", upper, false},
        {u"Болт 1,25", u"Болт 125", punct, false},
        {u"Цемент, марка", u"Цемент марка", punct, true},
        {u"ГОСТ 1234-85", u"ГОСТ 1234—85", dashes, false},
        {u"", u"", all, true},
    };
    for (const auto& c : cases) {
        const QString first = QString::fromUtf16(c.first);
        const QString second = QString::fromUtf16(c.second);
        EXPECT_EQ(IsSameNaim(first, second, c.options), c.same) << first.toStdString() << " / " << second.toStdString();
        EXPECT_EQ(IsSameNaim(second, first, c.options), c.same) << "the order does not matter";
    }
}

} // namespace
