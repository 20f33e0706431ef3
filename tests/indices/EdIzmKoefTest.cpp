// The factor between the units of a resource in two bases, target unit first.

#include "indices/TForm1EdIzmKoef.h"

#include <gtest/gtest.h>

namespace {

TEST(EdIzmKoef, MatchesUnitsByNumberNameAndTheTableOfPairs)
{
    const struct {
        const char* target;
        const char* source;
        bool matched;
        double factor; // when matched
    } cases[] = {
        {"т", "т", true, 1},        {"100 кг", "т", true, 0.1},  {"пара", "шт.", true, 2},
        {"шт.", "пара", true, 0.5}, {"компл.", "шт.", true, 1},  {"м", "п.м", true, 1},
        {"п.м", "м", true, 1},      {"м2", "дм2", true, 100},    {"г", "т", true, 0.000001},
        {"100 м", "м", true, 100},  {"м", "10 м", true, 0.1},    {"10 т", "т груза", true, 10},
        {"КГ", "Т", true, 0.001},   {"  кг ", "т", true, 0.001}, {"", "", true, 1},
        {"шт", "шт.", false, 0},    {"м3", "л", false, 0},       {"т", "", false, 0},
        {"0,5 т", "т", false, 0}, // the digits stop at the comma: ",5" is no unit of the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " / " + c.source);
        long double factor = -1;
        EXPECT_EQ(TForm1EdIzmKoef::GetEdIzmKoef(QString::fromUtf8(c.target), QString::fromUtf8(c.source), factor),
                  c.matched);
        if (c.matched) {
            EXPECT_NEAR(double(factor), c.factor, 1e-12);
        }
    }
}

TEST(EdIzmKoef, SplitsTheLeadingDigitsFromTheNameCutAtItsFirstBlank)
{
    const struct {
        const char* text;
        const char* number;
        const char* name;
    } cases[] = {
        {"100 кг", "100", "кг"}, {"т груза", "", "т"},         {"10т", "10", "т"}, {"0,5 т", "0", ",5"},
        {"-5 м", "", "-5"},      {"2 шт. мешков", "2", "шт."}, {"", "", ""},
    };
    for (const auto& c : cases) {
        QString number, name;
        TForm1EdIzmKoef::SplitEdIzm(QString::fromUtf8(c.text), number, name);
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.text;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
    }
}

} // namespace
