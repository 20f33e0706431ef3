/*
 * Checks that a new exchange record is empty, that Add() on the list stores its arguments in the
 * matching fields in call order, and that records copy by value.
 */
#include "pricing/ClResExchange.h"

#include <gtest/gtest.h>

namespace {

using namespace LocalSmetaCalculation;

TEST(ClResExchange, NewRecordsAndAddedRecords)
{
    const ClResExchange fresh;
    EXPECT_EQ(fresh.GetKindLetter(), 0);
    EXPECT_TRUE(fresh.GetKod().isEmpty() && fresh.GetRashod().isEmpty() && fresh.GetCena1().isEmpty() &&
                fresh.GetCena2().isEmpty() && fresh.GetZTM().isEmpty());
    EXPECT_EQ(fresh.GetKodSplit().Count(), 0);

    ClResExchanges list;
    list.Add("З1000-0001", CcKodSplit("З", "1000", "0001", ""), 0, "", "", "", "");
    list.Add("М101-0002", CcKodSplit("М", "101", "0002", ""), 0xDD, "2.5", "100.25", "90", "0.75");
    ASSERT_EQ(list.Count(), 2);
    const ClResExchange& second = list[1];
    EXPECT_EQ(second.GetKod(), "М101-0002");
    EXPECT_EQ(second.GetKindLetter(), 0xDD);
    EXPECT_EQ(second.GetRashod(), "2.5");
    EXPECT_EQ(second.GetCena1(), "100.25");
    EXPECT_EQ(second.GetCena2(), "90");
    EXPECT_EQ(second.GetZTM(), "0.75");
    // Parts are counted from 1: the type is part 1, the collection part 2 and the number part 3.
    EXPECT_EQ(second.GetKodSplit().GetPartText(3), "0002");

    // Records are values: a changed copy leaves the list as it was.
    ClResExchange copy = second;
    copy.Rashod = "7";
    EXPECT_EQ(list[1].GetRashod(), "2.5");
    // Set() replaces the code parts as well, so an empty split leaves none of the old ones behind.
    copy.Set("x", CcKodSplit(), 1, "1", "2", "3", "4");
    EXPECT_EQ(copy.GetKodSplit().Count(), 0);
    EXPECT_EQ(copy.GetZTM(), "4");
}

} // namespace
