// Search stems cut from the first words of a name.
#include "contents/WAddSlovaInContext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One call of AddWords: n is the number of words asked for and words the stems expected. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct StemCase {
    const char* name;
    int n;
    const char16_t* text;
    QStringList words;
};

class StemCases : public ::testing::TestWithParam<StemCase> {};

TEST_P(StemCases, AddWordsGivesTheStems)
{
    const StemCase& c = GetParam();
    // A new object for each case, since the list of stems carries over from one call to the next.
    WAddSlovaInContext words;
    EXPECT_EQ(words.AddWords(c.n, QString::fromUtf16(c.text)), c.words);
}

// The stems worked by hand: trailing vowels and soft signs off, else one
// ending off; words of two letters, prepositions and what stays shorter
// than three letters dropped.
INSTANTIATE_TEST_SUITE_P(
    WAddSlovaInContext, StemCases,
    ::testing::Values(StemCase{"ThreeWords",
                               3,
                               u"Установка стальных конструкций для зданий",
                               {u"установк"_s, u"стальн"_s, u"конструкц"_s}},
                      // "для" is passed over; the name has four words to give.
                      StemCase{"FiveAskedFourGiven",
                               5,
                               u"Установка стальных конструкций для зданий",
                               {u"установк"_s, u"стальн"_s, u"конструкц"_s, u"здан"_s}},
                      StemCase{"TwoLettersSkippedNumbersKept", 5, u"из 10 труб 1,5", {u"10"_s, u"труб"_s, u"1,5"_s}},
                      StemCase{"QuotesAndPunctuation", 5, u"(бетон) бетона, «ok»", {u"бетон"_s, u"бетон"_s, u"«ok»"_s}},
                      StemCase{"TwoLetterRestKeepsTheWord", 5, u"слой дно поле", {u"слой"_s, u"дно"_s, u"пол"_s}},
                      StemCase{"ShortAfterEndingSkipped", 5, u"дом кирпичный", {u"кирпичн"_s}},
                      StemCase{"OnlyBlanks", 3, u"   \t ", {}},
                      StemCase{"BelowOneStillGivesOne", 0, u"Кладка стен", {u"кладк"_s}},
                      StemCase{"UpperCaseCyrillicFolded", 2, u"ЩЕБЁНОЧНЫХ ЁМКОСТЕЙ", {u"щебёночн"_s, u"ёмкост"_s}}),
    [](const ::testing::TestParamInfo<StemCase>& info) { return std::string(info.param.name); });

TEST(WAddSlovaInContext, TheListGrowsUntilCleared)
{
    // The number asked for counts the words added by one call, not the length of the list: the
    // second call asks for one word and returns two stems, the earlier one included. After Clear
    // the same call returns its own stem alone.
    WAddSlovaInContext words;
    words.AddWords(1, QStringLiteral("Кладка"));
    EXPECT_EQ(words.AddWords(1, QStringLiteral("стен")), (QStringList{u"кладк"_s, u"стен"_s}));
    words.Clear();
    EXPECT_EQ(words.AddWords(1, QStringLiteral("стен")), QStringList{u"стен"_s});
}

TEST(WAddSlovaInContext, Helpers)
{
    // An empty text counts as a number, and so does 1.5,0 with both separators: the characters are
    // tested, not the value. One letter among them is enough to fail.
    EXPECT_TRUE(WAddSlovaInContext::IsNumber(QString()));
    EXPECT_TRUE(WAddSlovaInContext::IsNumber(QStringLiteral("1.5,0")));
    EXPECT_FALSE(WAddSlovaInContext::IsNumber(QStringLiteral("1а")));
    for (const char16_t* p : {u"для", u"над", u"под", u"при", u"без"})
        EXPECT_TRUE(WAddSlovaInContext::IsPreposition(QString::fromUtf16(p)));
    EXPECT_FALSE(WAddSlovaInContext::IsPreposition(QStringLiteral("Для"))); // callers lower-case first
    // Both helpers change the string in place and also lower its case. TrimPunctuation is shown
    // taking a run of marks off the end.
    QString w = QStringLiteral("Бетон.;:,");
    WAddSlovaInContext::TrimPunctuation(w);
    EXPECT_EQ(w, u"бетон"_s);
    // RemoveQuotes takes out quotes, angle brackets and parentheses inside the word too, so
    // Бе(то)н closes up to бетон.
    w = QStringLiteral("<\"Бе(то)н'>");
    WAddSlovaInContext::RemoveQuotes(w);
    EXPECT_EQ(w, u"бетон"_s);
}

} // namespace
