// The name key of the norm order: the range words in front of numbers, the
// order of equal numbers by those words, numbers by value.
#include "pricechecks/SortNormName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(SortNormName, NameKeys)
{
    const struct {
        const char* name;
        const char* key; // built by hand from the word rules
    } cases[] = {
        {"Разработка грунта до 5 м", "разработкагрунта5!м"},
        {"Разработка грунта менее 5 м", "разработкагрунта5!м"},
        {"Разработка грунта не более 5 м", "разработкагрунта5\"м"},
        {"Разработка грунта 5 м", "разработкагрунта5#м"},
        {"Разработка грунта не менее 5 м", "разработкагрунта5$м"},
        {"Разработка грунта свыше 5 м", "разработкагрунта5%м"},
        {"Бетон от 5 до 10 т", "бетон5%10!т"},
        {"СВЫШЕ 5 М", "5%м"},
        // "не" before another word adds nothing; with fewer than two pieces after it it stays
        {"Работы не учитывающие затраты", "работыучитывающиезатраты"},
        {"Работы не", "работыне"},
        {"Работы не более", "работынеболее"},
        // a range word without a number after it stays a word
        {"более чем 5", "болеечем5#"},
        {"не менее чем 5", "неменеечем5#"},
        {"Работы до", "работыдо"},
        // blanks at the ends are trimmed, repeated ones add nothing
        {"  Грунт  2 ", "грунт2#"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortNormName::MakeNameKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;
}

// Names in code order (running numbers 1, 2, ...) come out in the order given.
void expectOrder(const std::vector<const char*>& codeOrder, const std::vector<const char*>& expected)
{
    std::vector<std::pair<TSortCode, QString>> keyed;
    int running = 0;
    for (const char* name : codeOrder)
        keyed.push_back({SortNormName::SortKey(QString::fromUtf8(name), ++running), QString::fromUtf8(name)});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QString> got;
    for (const auto& k : keyed)
        got.push_back(k.second);
    std::vector<QString> want;
    for (const char* name : expected)
        want.push_back(QString::fromUtf8(name));
    EXPECT_EQ(got, want);
}

TEST(SortNormName, RangeWordsOrderEqualNumbers)
{
    expectOrder({"Разработка грунта свыше 5 м", "Разработка грунта до 10 м", "Разработка грунта не менее 5 м",
                 "Разработка грунта 5 м", "Разработка грунта не более 5 м", "Разработка грунта до 5 м"},
                {"Разработка грунта до 5 м", "Разработка грунта не более 5 м", "Разработка грунта 5 м",
                 "Разработка грунта не менее 5 м", "Разработка грунта свыше 5 м", "Разработка грунта до 10 м"});
}

TEST(SortNormName, NumbersCountByValue)
{
    expectOrder({"Труба 100 мм", "Труба 20 мм", "Труба 3 мм"}, {"Труба 3 мм", "Труба 20 мм", "Труба 100 мм"});
    // after a decimal comma the digits are a fraction: 1,25 < 1,5
    expectOrder({"Лист до 1,5 мм", "Лист до 1,25 мм"}, {"Лист до 1,25 мм", "Лист до 1,5 мм"});
}

TEST(SortNormName, EqualNamesKeepCodeOrder)
{
    // the running number counts by value: the 10th norm after the 2nd
    const TSortCode second = SortNormName::SortKey(QStringLiteral("Грунт"), 2);
    const TSortCode tenth = SortNormName::SortKey(QStringLiteral("Грунт"), 10);
    EXPECT_TRUE(second < tenth);
    EXPECT_FALSE(second == tenth);
}

} // namespace
