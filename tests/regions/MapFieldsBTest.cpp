// The pairing of an imported collection's price regions with the base's:
// the entries and suffixes of both tables, the pairs and the map they give.

#include "regions/TFormMapFieldsBModel.h"

#include <gtest/gtest.h>

namespace {

// Empty parts are skipped, so "" gives an empty list and not a list holding one empty name.
QStringList split(const char* names)
{
    return QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts);
}

using Map = QMap<QString, QString>;

// Each row gives the field names of one table, the names to ignore, whether the table is the
// collection's, and the entries and suffix expected. A code shared by several fields is listed
// once, and the suffix follows the last regional field: C2_R01 C3_X01 C4_X01 gives one entry and
// "_X". Plain C2 to C5 count only for a collection without regional fields.
TEST(MapFieldsB, EntriesAndSuffixOfATable)
{
    struct Case {
        const char* name;
        const char* fields;
        const char* excluded;
        bool collection;
        QStringList entries;
        const char* suffix;
    };
    const QList<Case> cases = {
        {"regions sorted, unique; TN5 adds none",
         "TIP C2_R02 C5_R02 TN5_R02 C2_R01 K2_R01 NAIM",
         "",
         false,
         {"Район 01", "Район 02"},
         "_R"},
        {"the last regional field gives the suffix", "C2_R01 C3_X01 C4_X01", "", false, {"Район 01"}, "_X"},
        {"machine stems with _X; longer components never",
         "DT_X05 NR_X05 SP_X07 AMORT_X09",
         "",
         false,
         {"Район 05", "Район 07"},
         "_X"},
        {"belt fields", "C5_P3", "", false, {"Район 3"}, "_P"},
        {"no code: the plain prices", "C2_R C5_R", "", false, {"Цены С2-С5"}, "_R"},
        {"excluded names left out", "C2_R01 C2_R02", "C2_R02", false, {"Район 01"}, "_R"},
        {"plain fields count for a collection", "TIP C2 C3 C4 C5 NAIM", "", true, {"Цены С2-С5"}, ""},
        {"plain fields do not count for the base", "TIP C2 C3 C4 C5", "", false, {}, ""},
        {"plain fields only without regional ones", "C2 C2_R07", "", true, {"Район 07"}, "_R"},
        {"no price field at all", "TIP SBOR NAIM", "", true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An output argument. It starts empty for each case, so an expected "" really means that
        // no suffix was found.
        QString suffix;
        EXPECT_EQ(TFormMapFieldsBModel::FillRayonList(split(c.fields), split(c.excluded), c.collection, suffix),
                  c.entries);
        EXPECT_EQ(suffix, QString::fromLatin1(c.suffix));
    }
}

// The first argument holds the collection's fields, the second the base's; pairing makes sense
// only when both sides offer an entry. Both selections then start on the first entry, which lets
// later tests pair without selecting.
TEST(MapFieldsB, NotNeededWithoutRegionalFieldsOnEitherSide)
{
    EXPECT_FALSE(TFormMapFieldsBModel(split("TIP C2_R01"), split("TIP NAIM")).Needed());
    EXPECT_FALSE(TFormMapFieldsBModel(split("TIP NAIM"), split("C2_R01")).Needed());
    const TFormMapFieldsBModel m(split("C2_R01"), split("C2_R01"));
    EXPECT_TRUE(m.Needed());
    EXPECT_EQ(m.MapSelected, 0);
    EXPECT_EQ(m.FromSelected, 0);
}

TEST(MapFieldsB, PairsGiveTheMap)
{
    // Region 01 has four price fields and region 02 only two, so the maps show that a pair covers
    // just the fields the base itself has in that region.
    const QStringList base = split("TIP C2_R01 C3_R01 C5_R01 K2_R01 C2_R02 C5_R02 NAIM");
    struct Case {
        const char* name;
        const char* collection;
        std::function<void(TFormMapFieldsBModel&)> pair;
        Map map;
    };
    // Each result maps a base field to a collection field. The collection's name is put together
    // from the base field's stem, the suffix and the chosen code: C3_R01 goes to C3_R07 although
    // the collection lists no such field.
    const QList<Case> cases = {
        {"the plain prices of a collection",
         "TIP C2 C3 C4 C5",
         [](auto& m) {
             m.MapSelected = 1;
             EXPECT_EQ(m.AddPair(), QString());
         },
         {{"C2_R02", "C2"}, {"C5_R02", "C5"}}},
        {"unpaired entries give nothing",
         "C2_R07 C5_R07",
         [](auto& m) {
             m.MapSelected = 0;
             m.AddPair();
         },
         {{"C2_R01", "C2_R07"}, {"C3_R01", "C3_R07"}, {"C5_R01", "C5_R07"}, {"K2_R01", "K2_R07"}}},
        {"every base region to one collection region",
         "C2_R07 C2_R08",
         [](auto& m) {
             m.FromSelected = 1;
             EXPECT_EQ(m.MapAllRayons(), QString());
         },
         {{"C2_R01", "C2_R08"},
          {"C3_R01", "C3_R08"},
          {"C5_R01", "C5_R08"},
          {"K2_R01", "K2_R08"},
          {"C2_R02", "C2_R08"},
          {"C5_R02", "C5_R08"}}},
        {"cleared pairs give nothing",
         "C2_R07",
         [](auto& m) {
             m.MapAllRayons();
             m.MapSelected = 0;
             m.ClearSelected();
             // ClearSelected() empties only the selected entry; the other keeps its pair until
             // ClearAll().
             EXPECT_EQ(m.Map[1].paired, QStringLiteral("Район 07"));
             m.ClearAll();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormMapFieldsBModel m(split(c.collection), base);
        c.pair(m);
        Map result;
        m.Accept(result);
        EXPECT_EQ(result, c.map);
    }
}

// Both sides use the machine suffix. The default selections pair 05 with 11, and DT_X05 is carried
// over like the prices, though the collection names no DT field.
TEST(MapFieldsB, MachineSuffixesOnBothSides)
{
    TFormMapFieldsBModel m(split("C3_X11 C4_X11"), split("C3_X05 C4_X05 DT_X05"));
    ASSERT_EQ(m.BaseSuffix, QStringLiteral("_X"));
    ASSERT_EQ(m.FromSuffix, QStringLiteral("_X"));
    m.AddPair();
    Map result;
    m.Accept(result);
    EXPECT_EQ(result, (Map{{"C3_X05", "C3_X11"}, {"C4_X05", "C4_X11"}, {"DT_X05", "DT_X11"}}));
}

TEST(MapFieldsB, MissingSelectionsAreNamedAndChangeNothing)
{
    TFormMapFieldsBModel m(split("C2_R07"), split("C2_R01"));
    m.FromSelected = -1;
    EXPECT_EQ(m.AddPair(), QStringLiteral("В таблице \"Районы из Сборника\" не выбрано ни одного района!"));
    EXPECT_EQ(m.MapAllRayons(), QStringLiteral("В таблице \"Районы из Сборника\" не выбрано ни одного района!"));
    m.MapSelected = -1;
    // Now both selections are missing, and the message about the base comes first. With the base
    // selected, the same call named the collection instead.
    EXPECT_EQ(m.AddPair(), QStringLiteral("Не выбран \"Район из Базы\""));
    EXPECT_EQ(m.ClearSelected(), QStringLiteral("Не выбран \"Район из Базы\""));
    // The entry is still there with an empty partner: refused calls leave the list as the
    // constructor built it.
    EXPECT_EQ(m.Map, (std::vector<TFormMapFieldsBModel::Entry>{{QStringLiteral("Район 01"), QString()}}));
}

} // namespace
