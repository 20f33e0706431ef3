// The rates of the price frames: shown with ",", read with "," or ".", 0 kept
// as 0 and apart from "not set".

#include "adjustments/Adjustment.h"
#include "adjustments/TFPrcValues.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

using BasAdjust::TFPrcValues;

namespace {

TEST(PrcValues, RatesReadBackAsShownWhateverTheLocale)
{
    struct Case {
        double rate;
        QString shown;
    };
    // The rate -1 stands for "not set" and shows as an empty cell, while 0 shows as "0". Merging
    // the two would turn a deliberate zero rate into a missing one.
    const Case cases[] = {{-1.0, ""}, {0, "0"}, {15, "15"}, {12.5, "12,5"}, {0.05, "0,05"}};
    // It stays in scope for the whole loop, so writing and reading back both run under the
    // switched locale.
    const testing_support::ScopedCommaLocale comma;
    for (const Case& c : cases) {
        EXPECT_EQ(TFPrcValues::RateText(c.rate), c.shown) << c.rate;
        EXPECT_EQ(TFPrcValues::RateOf(TFPrcValues::RateText(c.rate)), c.rate) << c.rate;
    }
}

TEST(PrcValues, TypedRates)
{
    struct Case {
        QString typed;
        std::optional<double> stored;
    };
    // Blank input is accepted and gives -1, while text that is no plain decimal gives nullopt, so
    // a caller can tell "cleared" from "unreadable". "1e2" is refused too, although a general
    // number parser would take it as 100.
    const Case cases[] = {{"", -1.0},     {"  ", -1.0},          {"0", 0.0},           {"0,0", 0.0}, {"12.5", 12.5},
                          {"12,5", 12.5}, {"abc", std::nullopt}, {"1e2", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(TFPrcValues::RateOf(c.typed), c.stored) << c.typed.toStdString();
}

} // namespace

namespace {

// The price columns of each base kind and what saving a frame's cells leaves
// of the columns it does not show.
TEST(PrcValues, EachKindShowsItsColumnsAndKeepsTheOthers)
{
    struct Case {
        char kind;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {'4', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {'G', {1, 2, 3, 4, 5, 7, 11}}, {'M', {1, 2, 3, 4, 5, 11}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<int> numbers;
        for (const TFPrcValues::Column& col : TFPrcValues::Columns(c.kind))
            numbers.push_back(col.number);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(TFPrcValues::Columns(c.kind).back().caption, QStringLiteral("Масса, т"));

        BasAdjust::TGeneral g;
        // Each column starts with a value made from its own number, such as "800" for column 8, so
        // a column that was left alone can be told from one that was emptied or given another
        // column's value.
        for (int n = 1; n <= 11; ++n)
            g.mPrice[n] = g.mPoprav[n] = QString::number(n * 100);
        // Cells go by position among the shown columns, not by column number: for 'G' index 5 is
        // column 7. Indexes 0 and 1 are columns 1 and 2 in all three kinds, which lets the
        // expectations below name them directly.
        std::vector<QString> prices(c.numbers.size()), poprav(c.numbers.size());
        prices[0] = QStringLiteral("1,5"); // column 1 changed, the other shown columns emptied
        poprav[1] = QStringLiteral("2");
        TFPrcValues::StoreCells(c.kind, prices, poprav, QStringLiteral("66"), g);
        for (int n = 1; n <= 11; ++n) {
            const bool shown = std::find(c.numbers.begin(), c.numbers.end(), n) != c.numbers.end();
            // Column 6 is where the kinds part. 'M' does not show it but takes its price from the
            // separate "66" argument, 'G' keeps the old "600", and '4' shows it, so its empty cell
            // clears it.
            const bool vozvrat = c.kind == 'M' && n == 6;
            const QString price = n == 1 ? "1.5" : vozvrat ? "66" : shown ? "" : QString::number(n * 100);
            // The separate argument reaches prices only, so for 'M' the adjustment of column 6 is
            // still "600".
            const QString adjustment = n == 2 ? "2" : shown ? "" : QString::number(n * 100);
            // A missing entry and an empty one both read as an empty string here, so the test
            // accepts either form for a cleared cell.
            EXPECT_EQ(g.mPrice.count(n) ? QString(g.mPrice.at(n)) : QString(), price) << n;
            EXPECT_EQ(g.mPoprav.count(n) ? QString(g.mPoprav.at(n)) : QString(), adjustment) << n;
        }
    }
    EXPECT_TRUE(TFPrcValues::HasBases('G'));
    EXPECT_FALSE(TFPrcValues::HasBases('M'));
    EXPECT_FALSE(TFPrcValues::HasBases('4'));
    EXPECT_TRUE(TFPrcValues::HasWinterRises('M'));
    EXPECT_FALSE(TFPrcValues::HasWinterRises('G'));
}

} // namespace
