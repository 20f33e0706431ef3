// The rows of the accruals frame: the base's list with the adjustment's own
// values; only values that differ from the base value are kept.

#include "adjustments/TFNachRows.h"

#include <gtest/gtest.h>

using BasAdjust::TFNachRows;
using BasAdjust::TNach;

namespace {

// The gap between keys 2 and 7 shows that a row takes its number and code from the map key, not
// from its place in the list: the third row is "H7", not "H3".
const std::map<int, TNach> kList = {
    {1, {"Накладные расходы", "1.5", ""}}, {2, {"Сметная прибыль", "", ""}}, {7, {"Зимнее удорожание", "2", ""}}};

TEST(NachRows, RowsFollowTheListWithTheAdjustmentsValues)
{
    // Key 2 has no base value, so its base shows as "0.0" beside the adjustment's "0.8". Key 1 has
    // no value in the adjustment and repeats the base's "1.5" in both columns.
    const auto rows = TFNachRows::Load(kList, {{2, {"", "0.8", ""}}, {9, {"", "4", ""}}});
    ASSERT_EQ(rows.size(), 3u) << "an accrual the list lacks is not shown";
    EXPECT_EQ(rows[0], (TFNachRows::Row{1, "H1", "Накладные расходы", "1.5", "1.5"}));
    EXPECT_EQ(rows[1], (TFNachRows::Row{2, "H2", "Сметная прибыль", "0.0", "0.8"}));
    EXPECT_EQ(rows[2].code, QStringLiteral("H7"));
}

TEST(NachRows, OnlyValuesThatDifferAreKept)
{
    struct Case {
        QString base, own;
        bool kept;
        QString stored;
    };
    // Values are compared as numbers, so "1,5" and "1.50" both equal a base of "1.5" and are
    // dropped. A kept value is stored with a point: "0,25" becomes "0.25". "x" counts as 0, which
    // differs from 2, and is stored as typed.
    const Case cases[] = {
        {"1.5", "1.5", false, ""}, {"1.5", "1,5", false, ""},     {"1.5", "1.50", false, ""}, {"1.5", "2", true, "2"},
        {"0.0", "0", false, ""},   {"0.0", "0,25", true, "0.25"}, {"2", "x", true, "x"}, // no number: read as 0
    };
    for (const Case& c : cases) {
        const auto kept = TFNachRows::Save({{4, "H4", "имя", c.base, c.own}});
        EXPECT_EQ(kept.count(4), c.kept ? 1u : 0u) << c.base.toStdString() << " " << c.own.toStdString();
        if (c.kept) {
            EXPECT_EQ(kept.at(4).mValue, c.stored);
        }
    }
}

TEST(NachRows, TheEditorsValue)
{
    struct Case {
        QString typed, base, shown;
    };
    // An empty cell falls back to the base value, and to "0.0" when that is empty too. A typed "0"
    // is a value of its own: it overrides base "1" and is shown as "0.0".
    const Case cases[] = {{"", "1.5", "1.5"}, {"2", "1.5", "2"}, {"2,5", "1", "2.5"},
                          {"", "", "0.0"},    {"0", "1", "0.0"}, {"12", "", "12"}};
    for (const Case& c : cases)
        EXPECT_EQ(TFNachRows::EditedValue(c.typed, c.base), c.shown) << c.typed.toStdString();
}

} // namespace
