// The rates of the price frames: shown with ",", read with "," or ".", 0 kept
// as 0 and apart from "not set".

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
    const Case cases[] = {{-1.0, ""}, {0, "0"}, {15, "15"}, {12.5, "12,5"}, {0.05, "0,05"}};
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
    const Case cases[] = {{"", -1.0},     {"  ", -1.0},          {"0", 0.0},           {"0,0", 0.0}, {"12.5", 12.5},
                          {"12,5", 12.5}, {"abc", std::nullopt}, {"1e2", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(TFPrcValues::RateOf(c.typed), c.stored) << c.typed.toStdString();
}

} // namespace
