// The pure texts of the collection forms as tables of cases worked by hand,
// the measure in mixed letter case among them.

#include "reports/collections/SborFormTexts.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace nsPrintSbor::SborFormTexts;
using testing_support::u8;

TEST(SborFormTexts, Prices)
{
    // Left at its defaults, so it shows what happens with neither option set.
    TFlags plain, dash, brackets;
    dash.SbrnShowDeficeInsteadtZero = true;
    brackets.SbrnShowBracketForResurs = true;
    // A tab stands for an empty field. Kinds "R" and 13 take brackets, but not around blank text,
    // and keep a "0"; kind "P" drops a zero, or shows a dash if that flag is set. Text that is not
    // a number, such as "abc", counts as zero there.
    const struct {
        char16_t kind;
        const char* text;
        const TFlags* flags;
        const char* out;
    } cases[] = {
        {u'R', "\t", &plain, ""},
        {u'R', "\t", &brackets, ""},
        {u'R', "1.5", &brackets, "(1,5)"},
        {13, "2.25", &brackets, "(2,25)"},
        {u'R', "  ", &brackets, "  "},
        {u'R', "0", &plain, "0"},
        {u'P', "0.000", &plain, ""},
        {u'P', "0.000", &dash, "-"},
        {u'P', "12.5", &plain, "12,5"},
        {u'P', "\t", &dash, "-"},
        {u'P', "", &plain, ""},
        {u'P', "abc", &dash, "-"},
        {u'P', "1 234.50", &plain, "1 234,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrice(c.kind, u8(c.text), *c.flags), u8(c.out)) << char(c.kind) << " " << c.text;
}

TEST(SborFormTexts, TableTitles)
{
    // The default turns the capitals of "ТАБЛИЦА" into "Таблица"; the flag keeps them. The letter
    // before the digits goes either way.
    TFlags lower, upper;
    upper.TablUpperCase = true;
    const struct {
        const char* text;
        const TFlags* flags;
        const char* out;
    } cases[] = {
        {"ТАБЛИЦА N01-01", &lower, "Таблица 01-01"},
        {"ТАБЛИЦА N01-01", &upper, "ТАБЛИЦА 01-01"},
        {"01-01 Земляные~работы", &lower, "01-01 Земляные.работы"},
        {"ТАБЛИЦА   Е5", &lower, "Таблица  5"}, // three blanks less the letter: two, halved once
        {"Таблица без номера", &lower, "Таблица без номера"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTableTitle(u8(c.text), *c.flags), u8(c.out)) << c.text;
}

TEST(SborFormTexts, MeasureLines)
{
    // Delete1WithSpace is on by default, so del1 stays untouched and the other two switch it off.
    TFlags keep1, add1, del1;
    keep1.Delete1WithSpace = false;
    add1.Delete1WithSpace = false;
    add1.Add1WithSpace = true;
    // Only a "1" followed by a blank is cut, so "10 м" and a lone "1" stay. The added "1 " goes
    // only before text without a number of its own, and an empty measure stays empty.
    const struct {
        const char* text;
        const TFlags* flags;
        const char* out;
    } cases[] = {
        {"ИЗМЕРИТЕЛЬ: 100 м", &keep1, "100 м"},
        {"Измеритель: 100 м", &keep1, "100 м"}, // any letter case: the caption is printed once
        {"  измеритель:  1 т  ", &del1, "т"},
        {"м", &add1, "1 м"},
        {"5 м", &add1, "5 м"},
        {"1 м", &del1, "м"}, // the "1" goes with its blank
        {"10 м", &del1, "10 м"},
        {"1", &del1, "1"},
        {"", &add1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IzmeritelText(u8(c.text), *c.flags), u8(c.out)) << c.text;
}

TEST(SborFormTexts, AtNumbersUnitsAndKopecks)
{
    // The result tells only whether "@@" was found, 0 or -1, and is not the number: "@@12" gives
    // 0. When it is found, the text up to the first blank goes, even if the marks stand later, as
    // in "x @@ y".
    const struct {
        const char* text;
        int result;
        const char* out;
    } at[] = {{"@@12 Общая часть", 0, "Общая часть"},
              {"@@12", 0, ""},
              {"Без номера", -1, "Без номера"},
              {"x @@ y", 0, "@@ y"}};
    for (const auto& c : at) {
        // A fresh copy, because the call changes the text it is given.
        Str::CStr t = u8(c.text);
        EXPECT_EQ(ParseAtNumber(t), c.result) << c.text;
        EXPECT_EQ(t, u8(c.out)) << c.text;
    }
    // The default puts a comma before the unit; the other set gives a slash, with the unit in
    // brackets.
    TFlags comma, slash;
    slash.SbrnDelimeterEIComa = false;
    slash.SbrnSelectEIBracket = true;
    EXPECT_EQ(MakeEIText(u8("шт"), comma), u8(", шт"));
    EXPECT_EQ(MakeEIText(u8("шт"), slash), u8(" / (шт)"));
    // Zero kopecks go together with the currency after them; any other fraction stays.
    EXPECT_EQ(CutZeroKopecks(u8("1 234,00 руб.")), u8("1 234"));
    EXPECT_EQ(CutZeroKopecks(u8("12,50")), u8("12,50"));
    EXPECT_EQ(NeuchtResFontSize(16, true), 14);
    EXPECT_EQ(NeuchtResFontSize(16, false), 16);
}

TEST(SborFormTexts, HeadingFontsAndBorders)
{
    // Sizes do not simply fall from letter to letter: "C" is larger than both "A" and "B".
    EXPECT_EQ(HeadingFont(u'A').Size, 32);
    EXPECT_TRUE(HeadingFont(u'A').Italic);
    EXPECT_FALSE(HeadingFont(u'A').Bold);
    EXPECT_EQ(HeadingFont(u'B').Size, 26);
    EXPECT_TRUE(HeadingFont(u'B').Bold);
    EXPECT_EQ(HeadingFont(u'C').Size, 42);
    EXPECT_FALSE(HeadingFont(u'C').Italic);
    EXPECT_EQ(HeadingFont(u'K').Size, 26);

    // The flags have an order: hiding wins over showing all, and showing all, on by default, wins
    // over the borders given. That is why the partial and none sets must switch it off first.
    TFlags hideAll, all, partial, none;
    hideAll.TablSetkaHide = true; // with ShowAll also set: all off
    partial.TablSetkaShowAll = false;
    partial.TablSetkaShowPart = true;
    partial.TablSetkaShowPartHoriz = false;
    none.TablSetkaShowAll = false;
    // Only the third border is on, so an untouched result can be told from all on and all off. The
    // partial mode adds the first two and, with its horizontal flag off, leaves the fourth as it
    // was.
    const TBorders given{false, false, true, false};
    EXPECT_EQ(ApplyBorders(given, hideAll), TBorders{});
    EXPECT_EQ(ApplyBorders(given, all), (TBorders{true, true, true, true}));
    EXPECT_EQ(ApplyBorders(given, partial), (TBorders{true, true, true, false}));
    EXPECT_EQ(ApplyBorders(given, none), given);
}
