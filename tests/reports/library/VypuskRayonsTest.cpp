// The region rules of a collection release, by kind: worked by hand from the
// lists below (regions B1, B2 of base prices, T1 and T2 current prices of B1,
// T9 of a base-price region that is not listed), and a base-price region's
// own record among records sharing its RAYON.
#include "reports/library/TForm1VypuskEdNorma.h"

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"

#include <gtest/gtest.h>

namespace {

RegionState::sRayon region(const char* rayon, const char* base)
{
    RegionState::sRayon r;
    r.RAYON = QString::fromLatin1(rayon);
    r.RAYON_BASE = QString::fromLatin1(base);
    return r;
}

QString names(const std::vector<RegionState::sRayon>& list)
{
    QStringList n;
    for (const auto& r : list)
        n << r.RAYON;
    return n.join(u' ');
}

} // namespace

TEST(VypuskRayons, EachKindTakesItsNumberOfRegionsInItsOrder)
{
    const std::vector<RegionState::sRayon> all{region("B1", " "), region("B2", ""), region("T1", "B1"),
                                               region("T2", "B1"), region("T9", "B7")};
    const auto pick = [&all](std::initializer_list<int> rows) {
        std::vector<RegionState::sRayon> r;
        for (int i : rows)
            r.push_back(all[size_t(i)]);
        return r;
    };
    const struct {
        int kind;
        bool accepted;
        std::vector<RegionState::sRayon> chosen;
        RayonCheck check;
        const char* message;
        const char* list;
    } cases[] = {
        {0, true, {}, RayonCheck::End, "", ""},
        {0, false, pick({2, 0}), RayonCheck::End, "", "T1 B1"},
        {0, false, pick({2}), RayonCheck::Go, "", "T1"}, // one region goes on whatever the answer
        {0, true, pick({2, 0, 3}), RayonCheck::Go, "", "T1 B1 T2"},
        {1, true, pick({2, 0}), RayonCheck::Go, "", "B1 T1"},
        {3, true, pick({3, 2, 1}), RayonCheck::Again, "Выбрано больше 2-х районов!", "T2 T1 B2"},
        {2, true, pick({3, 1}), RayonCheck::Go, "", "B2 T2"},
        {4, true, pick({2, 3}), RayonCheck::Again, "Выбрано больше 1-го района!", "T1 T2"},
        {4, true, pick({3}), RayonCheck::Go, "", "B1 T2"},
        {5, true, pick({4}), RayonCheck::Go, "", "B1 T9"}, // its base not listed: the first region
    };
    for (const auto& c : cases) {
        std::vector<RegionState::sRayon> chosen = c.chosen;
        QString message;
        EXPECT_EQ(int(CheckVypuskRayons(c.kind, c.accepted, chosen, all, message)), int(c.check))
            << c.kind << ' ' << c.list;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.kind << ' ' << c.list;
        if (c.check == RayonCheck::Go) {
            EXPECT_EQ(names(chosen), QString::fromLatin1(c.list)) << c.kind;
        }
    }
}

// A base-price region is its own record of the window's list, with that
// record's period: sub-regions and belts of one RAYON are told apart.
TEST(VypuskRayons, ABasePriceRegionIsItsOwnRecordOfTheList)
{
    const auto listed = [](const char* x, const char* poyas, const char* period) {
        RegionState::sRayon r = region("01", "");
        r.RAYON_X = QString::fromLatin1(x);
        r.POYAS = QString::fromLatin1(poyas);
        r.PERIOD_W = QString::fromLatin1(period);
        return r;
    };
    TForm1Ptr form = MakeTForm1(QStringLiteral("/p/bin"));
    PartOf<RegionState>(*form).RayonList = {listed("01", "1", "P1"), listed("02", "1", "P2"), listed("01", "2", "P3")};
    const struct {
        const char *x, *poyas, *period;
    } cases[] = {{"01", "1", "P1"}, {"02", "1", "P2"}, {"01", "2", "P3"}, {"02 ", "1 ", "P2"}};
    for (const auto& c : cases) {
        RegionState::sRayon chosen = listed(c.x, c.poyas, ""); // the chooser's record has no period
        EXPECT_EQ(VypuskBaseRayon(*form, chosen).PERIOD_W, QString::fromLatin1(c.period)) << c.x << ' ' << c.poyas;
    }
}

// The date of a release's prices: the base's own; for НЦКР (2) and КСЦ (3)
// of a base without one, the chosen regions' periods, each once.
TEST(VypuskPriceDate, TheBasesDateElseThePeriodsOfTheRegionsForNckrAndKsc)
{
    RegionState::sRayon base, first, second, again;
    first.PERIOD_W = QStringLiteral("3 квартал 2024 г. ");
    second.PERIOD_W = QStringLiteral("4 квартал 2024 г.");
    again.PERIOD_W = QStringLiteral("3 квартал 2024 г.");
    const std::vector<RegionState::sRayon> regions{base, first, second, again};
    const struct {
        const char* date;
        int kind;
        std::vector<RegionState::sRayon> regions;
        const char* expected;
    } cases[] = {
        {"01.01.2024", 3, regions, "01.01.2024"},
        {"", 3, regions, "3 квартал 2024 г., 4 квартал 2024 г."},
        {"", 2, {base, first}, "3 квартал 2024 г."},
        {"", 3, {base}, ""},
        {"", 0, regions, ""},
        {"", 4, regions, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VypuskPriceDate(QString::fromUtf8(c.date), c.regions, c.kind), QString::fromUtf8(c.expected))
            << c.kind << " " << c.date;
}
