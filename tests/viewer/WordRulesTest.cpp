// The word rules of the keyword search, worked by hand.
#include "viewer/WordRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using WordRules::Words;

struct RuleCase {
    const char* name;
    Words words;
    const char16_t* text;
    bool byName;
    bool bySostav;
};

Words must(std::initializer_list<QString> list, bool all = false)
{
    Words w;
    int i = 0;
    for (const QString& s : list)
        w.must[size_t(i++)] = s;
    w.allMust = all;
    return w;
}

Words with(Words w, std::initializer_list<QString> mustNot, bool allNot = false)
{
    int i = 0;
    for (const QString& s : mustNot)
        w.mustNot[size_t(i++)] = s;
    w.allMustNot = allNot;
    return w;
}

Words whole(Words w)
{
    w.wholeWords = true;
    return w;
}

Words caseOn(Words w)
{
    w.caseSensitive = true;
    return w;
}

class RuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCases, NameAndCompositionRules)
{
    const RuleCase& c = GetParam();
    const Words w = c.words.Prepared();
    const QString text = w.Fold(QString::fromUtf16(c.text));
    EXPECT_EQ(WordRules::MatchName(w, text), c.byName);
    EXPECT_EQ(WordRules::MatchSostav(w, text), c.bySostav);
}

INSTANTIATE_TEST_SUITE_P(
    WordRules, RuleCases,
    ::testing::Values(
        // No words: every name, no composition unless every must word is asked (none is).
        RuleCase{"NoWords", Words{}, u"Кладка стен", true, false},
        RuleCase{"NoWordsAllMust", must({}, true), u"Кладка стен", true, true},
        // Only must-not words: nothing while one must word is enough.
        RuleCase{"OnlyMustNot", with(Words{}, {u"бетон"_s}), u"Кладка стен", false, false},
        RuleCase{"OnlyMustNotAllMust", with(must({}, true), {u"бетон"_s}), u"Кладка стен", true, true},
        RuleCase{"OnlyMustNotAllMustExcluded", with(must({}, true), {u"бетон"_s}), u"Бетон стен", false, false},
        // All must-not words on: one of two does not exclude, both do; none excludes nothing.
        RuleCase{"AllMustNotOneOfTwo", with(must({u"кладка"_s}), {u"бетон"_s, u"щебень"_s}, true), u"кладка бетон",
                 true, true},
        RuleCase{"AllMustNotBoth", with(must({u"кладка"_s}), {u"бетон"_s, u"щебень"_s}, true), u"кладка бетон щебень",
                 false, false},
        RuleCase{"AllMustNotNoWord", with(must({u"кладка"_s}), {}, true), u"кладка бетон", true, true},
        RuleCase{"AnyMustNotExcludes", with(must({u"кладка"_s}), {u"щебень"_s, u"бетон"_s}), u"кладка бетон", false,
                 false},
        // Whole words: the name looks at the first occurrence only.
        RuleCase{"WholeWordsFirstOccurrence", whole(must({u"бетон"_s})), u"бетонный бетон", false, true},
        RuleCase{"WholeWordsOff", must({u"бетон"_s}), u"бетонный", true, true},
        RuleCase{"WholeWordsMustNotFirstOccurrence", whole(with(must({}, true), {u"бетон"_s})), u"бетонный бетон", true,
                 false},
        // Case: Cyrillic folded unless case-sensitive.
        RuleCase{"CaseFolded", must({u"бетон"_s}), u"БЕТОН", true, true},
        RuleCase{"CaseFoldedWord", must({u"БеТоН"_s}), u"бетон", true, true},
        RuleCase{"CaseSensitive", caseOn(must({u"бетон"_s})), u"БЕТОН", false, false},
        RuleCase{"YoFolded", must({u"ёмкость"_s}), u"ЁМКОСТЬ", true, true},
        // A leading blank is part of the word.
        RuleCase{"LeadingBlankAtStart", must({u" бетон"_s}), u"бетон", false, false},
        RuleCase{"LeadingBlankInside", must({u" бетон"_s}), u"кладка бетона", true, true},
        // One of the must words, or all of them.
        RuleCase{"AnyMust", must({u"щебень"_s, u"кладка"_s}), u"кладка", true, true},
        RuleCase{"AllMustMissingOne", must({u"щебень"_s, u"кладка"_s}, true), u"кладка", false, false},
        RuleCase{"AllMustEmptySlotSkipped", must({QString(), u"кладка"_s}, true), u"кладка", true, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(WordRules, WholeWordBounds)
{
    const QString text = u"бетон кладка"_s;
    EXPECT_TRUE(WordRules::IsWholeWordAt(text, 1, 5));
    EXPECT_TRUE(WordRules::IsWholeWordAt(text, 7, 6));
    EXPECT_FALSE(WordRules::IsWholeWordAt(text, 7, 7)); // past the end
    EXPECT_FALSE(WordRules::IsWholeWordAt(text, 0, 5));
    EXPECT_FALSE(WordRules::IsWholeWordAt(text, 2, 4)); // "етон": a letter on its left
    EXPECT_FALSE(WordRules::IsWholeWordAt(text, 7, 5)); // "кладк": a letter on its right
    EXPECT_FALSE(WordRules::HasWholeWord(u"бетонный бетон"_s, u"бетон"_s, false));
    EXPECT_TRUE(WordRules::HasWholeWord(u"бетонный бетон"_s, u"бетон"_s, true));
    EXPECT_FALSE(WordRules::HasWholeWord(u"бетонный"_s, u"бетон"_s, true));
}

TEST(WordRules, LowerFoldsEveryLetterOfTheCodePage)
{
    EXPECT_EQ(WordRules::Lower(u"АЯ ЁЖИК Abc ЎІЇЄҐ 1,5 №"_s), u"ая ёжик abc ўіїєґ 1,5 №"_s);
    // A character outside the code page is kept as it is.
    EXPECT_EQ(WordRules::Lower(u"Ω"_s), u"Ω"_s);
}

} // namespace
