/*
 * Checks the estimate header record as a value: clearing, comparing and copying it, attributes
 * included, and the price texts it builds from its period and year numbers. filled() supplies a
 * record with non-empty data, against which the empty and the overwritten records are compared.
 */
#include "pricing/CtSmetaInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace LocalSmetaCalculation;

CtSmetaInfo filled()
{
    CtSmetaInfo info;
    info.GetAttributes().Get("А").Value = "1";
    info.SetVersion("9.1");
    info.SetContact("тел. 1");
    info.SetRayon("01");
    info.SetPricePeriod(14);
    info.SetPriceYear(2024);
    info.PriceDateMonth = 5;
    info.PriceDateYear = 2024;
    info.SmetaNumber = "02-01";
    info.Text4 = "x";
    info.Flag = 1;
    return info;
}

TEST(CtSmetaInfo, NewAndClearedRecordsAreEmpty)
{
    CtSmetaInfo info = filled();
    EXPECT_FALSE(info == CtSmetaInfo());
    info.Clear();
    EXPECT_TRUE(info == CtSmetaInfo());
    EXPECT_EQ(info.GetAttributes().Count(), 0);
    EXPECT_TRUE(info.GetVersion().isEmpty() && info.GetRayon().isEmpty() && info.GetSmetaNumber().isEmpty());
    EXPECT_EQ(info.GetPricePeriod() + info.GetPriceYear() + info.GetPriceDateMonth() + info.GetPriceDateYear(), 0);
    EXPECT_EQ(info.Flag, 0);
}

TEST(CtSmetaInfo, CopyingLeavesExactlyTheSourcesAttributes)
{
    // The target starts with one attribute the source lacks and one it shares under another value.
    // A copy that merged the lists would keep the first and end with two.
    CtSmetaInfo target;
    target.GetAttributes().Get("Б").Value = "старый";
    target.GetAttributes().Get("А").Value = "старый";
    const CtSmetaInfo source = filled();
    target = source;
    EXPECT_TRUE(target == source);
    ASSERT_EQ(target.GetAttributes().Count(), 1);
    EXPECT_EQ(target.GetAttributes().GetValue("А").Value, "1");
    EXPECT_FALSE(target.GetAttributes().Contains("Б"));
    EXPECT_EQ(target.GetContact(), QString::fromUtf8("тел. 1"));
}

TEST(CtSmetaInfo, PricesTexts)
{
    // A zero year means base prices whatever the period. Otherwise 1 to 12 is a month, written
    // with two digits, and 13 to 16 is a quarter, the period less 12: 16 gives quarter 4.
    const struct {
        int period;
        int year;
        const char* text;
    } cases[] = {
        {3, 0, "базисных ценах."},
        {14, 0, "базисных ценах."},
        {0, 0, "базисных ценах."},
        {3, 2001, "ценах 03.2001 г."},
        {12, 2024, "ценах 12.2024 г."},
        {13, 2001, "ценах 1-го квартала 2001 г."},
        {16, 2024, "ценах 4-го квартала 2024 г."},
    };
    for (const auto& c : cases) {
        CtSmetaInfo info;
        info.SetPricePeriod(c.period);
        info.SetPriceYear(c.year);
        EXPECT_EQ(info.IsBasePrices(), c.year == 0);
        EXPECT_EQ(info.PricesText(), QString::fromUtf8(c.text)) << c.period << " " << c.year;
    }
    CtSmetaInfo info = filled();
    EXPECT_EQ(info.PriceDateText(), QString::fromUtf8("уровне цен по состоянию на 05.2024"));
    // Without a year there is no date text, even though the month is still 5.
    info.PriceDateYear = 0;
    EXPECT_TRUE(info.PriceDateText().isEmpty());
}

} // namespace
