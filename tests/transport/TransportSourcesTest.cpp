// The seven sources of transport costs as pure functions over a material's
// values and look-ups held in memory.

#include "transport/TransportSources.h"

#include "ground/RegionState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace transport_sources_test {

using transport::SourceInput;
using transport::SourceResult;
using transport::TransportLookups;
using Row = TransportLookups::MaterialRow;

// The key differs in its last part alone, so each case names its rows by a position such as "002"
// and the keys stay distinct in the maps of the look-ups.
PositionKey key(const char* poz)
{
    return {"C", "101", "001", poz};
}

// Look-ups of one region's rows.
class FakeLookups : public TransportLookups {
public:
    // Answers with the rate as stored text, blanks included. Parsing and rounding are left to the
    // function under test, as the " 10.005 " case needs.
    std::optional<QByteArray> KtrRashod(const QByteArray& number, const QByteArray& rayon) override
    {
        // The region's own calculation is tried before the one stored under "*". Reversing the
        // order would let the general tariff hide a regional one.
        for (const QByteArray& r : {rayon, QByteArray("*")})
            if (auto it = ktr.find({number, r}); it != ktr.end())
                return it->second;
        return std::nullopt;
    }
    // The region argument is ignored because one FakeLookups holds the rows of a single region. A
    // key without a row gives nullopt, which stands for a material missing from the price file,
    // like position 004 in the group case of source 6.
    std::optional<Row> Material(const PositionKey& k, const RegionState::sRayon&) override
    {
        ++reads;
        if (auto it = rows.find(k.Stored()); it != rows.end())
            return it->second;
        return std::nullopt;
    }
    // An unknown group gives an empty list and not an error, and source 6 must turn that into a
    // failed result itself.
    std::vector<PositionKey> GroupMembers(const QByteArray& ded) override
    {
        auto it = groups.find(ded);
        return it == groups.end() ? std::vector<PositionKey>{} : it->second;
    }
    // The match is exact, with no trimming or change of case here. The row holding " с101-0002 "
    // therefore finds its representative through the caller's own clean-up of the code.
    std::optional<PositionKey> SplitKod(const QString& code) override
    {
        if (auto it = codes.find(code); it != codes.end())
            return it->second;
        return std::nullopt;
    }
    // Stands for the reference base, kept apart from the price rows so that a case can fill one
    // and leave the other empty.
    std::optional<ReferenceRow> Reference(const PositionKey& k) override
    {
        if (auto it = reference.find(k.Stored()); it != reference.end())
            return it->second;
        return std::nullopt;
    }

    // Keyed by calculation number and region, where region "*" serves any region without an entry
    // of its own.
    std::map<std::pair<QByteArray, QByteArray>, QByteArray> ktr;
    // Keyed by the Stored() form of the position key, as is the reference map, so cases must fill
    // both through key(...).Stored().
    std::map<QByteArray, Row> rows;
    std::map<QByteArray, std::vector<PositionKey>> groups;
    std::map<QString, PositionKey> codes;
    std::map<QByteArray, ReferenceRow> reference;
    int reads = 0;
};

// A material of region 12 with release price 100 and estimate price 112.20.
SourceInput material()
{
    SourceInput in;
    in.vidCena = 1;
    // The prices fit together: 100 released plus 10 of transport is 110, and 2 % of storage on top
    // gives 112.20. Many expected values of 10 below rest on this, so change c5, tn5 and s
    // together.
    in.c5 = 112.20L;
    in.tn5 = 100;
    in.s = 2;
    in.unit = QStringLiteral("т");
    // This number, the group "77" and region "12" are the keys under which the cases fill the
    // look-ups. Changing one here without the cases makes the look-ups miss.
    in.ktr = QStringLiteral("5");
    in.key = key("001");
    in.ded = "77";
    in.region.RAYON = QStringLiteral("12");
    in.displayCode = QStringLiteral("С101-0001");
    return in;
}

// A row of the price file with the fields present.
Row row(const char* unit, long double tr, long double trPrc = 0, QString repKod = {})
{
    // The costs, percent and representative's code are set even when zero or blank, which means
    // that the field exists but holds nothing. A case that needs the field absent from the file
    // calls reset() on it. Masses and prices keep their defaults.
    Row r;
    r.unit = QString::fromUtf8(unit);
    r.tr = tr;
    r.trPrc = trPrc;
    r.repKod = repKod;
    return r;
}

// One table row: setUp alters the standard material and empty look-ups, then the chosen source
// runs. Leaving out the lines states that the protocol must stay empty, so an unexpected message
// fails the case.
struct Case {
    const char* what;
    int source;
    std::function<void(SourceInput&, FakeLookups&)> setUp;
    bool ok;
    // The expected costs and percent. For failed cases both are 0, so a source may not hand back
    // half-finished values with ok false.
    long double tr, p;
    QStringList lines = {};
};

// Maps the source numbers of the table to the functions. Sources 2 and 4 alone receive the
// protocol, so the others can leave neither a line nor a count. Any number outside 1 to 6 runs
// source 7.
SourceResult run(int source, const SourceInput& in, FakeLookups& lookups, QStringList& lines, int& counter)
{
    const transport::SourceProtocol protocol{&lines, counter};
    switch (source) {
    case 1:
        return transport::GetTRTekResurs(in);
    case 2:
        return transport::CheckTransportParams(in, lookups, protocol);
    case 3:
        return transport::GetTRFromPredstavitel(in, lookups);
    case 4:
        return transport::GetTRMassaBForEdIzm(in, lookups, protocol);
    case 5:
        return transport::GetTRProcentFromTekResurs(in);
    case 6:
        return transport::GetTRProcentTR(in, lookups);
    default:
        return transport::GetTRUserProcentTR(in);
    }
}

// The text without its running number, because the "1: " in front comes from the protocol counter
// and differs between tests. The line break at the end belongs to the expected text.
const QString kNoCalc =
    QStringLiteral("С101-0001 Код транспортной калькуляции 5 не найден в справочнике калькуляций для района 12.\n");

TEST(TransportSources, EachSourceGivesItsTransportCostsAndPercent)
{
    // Builds a setUp step that stores a rate for calculation "5", the number the standard material
    // carries. Cases call it with their own arguments and then add the mass or unit.
    auto tariff = [](const char* rayon, const char* rate) {
        return [=](SourceInput&, FakeLookups& l) { l.ktr[{"5", rayon}] = rate; };
    };
    const Case cases[] = {
        // 1: the material's own costs.
        {"1: own costs", 1, [](SourceInput& in, FakeLookups&) { in.tr0 = 7.456L; }, true, 7.456L, 0},
        {"1: own costs, the percent asked", 1,
         [](SourceInput& in, FakeLookups&) {
             // Without saveTrPrc the same costs give a percent of 0. With it, 7.456 of a release
             // price of 100 is 7.456 %, and the stored costs are not rounded.
             in.tr0 = 7.456L;
             in.saveTrPrc = true;
         },
         true, 7.456L, 7.456L},
        {"1: the percent not without a release price", 1,
         [](SourceInput& in, FakeLookups&) {
             // The percent is a share of the release price, so a price of 0 leaves it at 0. The
             // costs of 3 still count as found.
             in.tr0 = 3;
             in.tn5 = 0;
             in.saveTrPrc = true;
         },
         true, 3, 0},
        {"1: none stored", 1, [](SourceInput& in, FakeLookups&) { in.tr0 = 1e-11L; }, false, 0, 0},

        // 2: tariff x gross mass.
        {"2: 0.5 т at 120", 2,
         [&](SourceInput& in, FakeLookups& l) {
             tariff("12", "120")(in, l);
             in.mass = 0.5L;
             in.massUnit = QStringLiteral("т");
         },
         true, 60, 0},
        {"2: 500 кг at 120", 2,
         [&](SourceInput& in, FakeLookups& l) {
             // 500 кг is 0.5 т, and 120 x 0.5 = 60, since the tariff is per tonne.
             tariff("12", "120")(in, l);
             in.mass = 500;
             in.massUnit = QStringLiteral("кг");
         },
         true, 60, 0},
        {"2: 500 without a mass unit", 2,
         [&](SourceInput& in, FakeLookups& l) {
             // A mass without a unit is taken as kilograms: 500 becomes 0.5 т and the costs are 60
             // again.
             tariff("12", "120")(in, l);
             in.mass = 500;
         },
         true, 60, 0},
        {"2: the tariff to 2 places, the percent from the costs before rounding", 2,
         [&](SourceInput& in, FakeLookups& l) {
             // The rate is trimmed and rounded to 10.01 first, then 10.01 x 1.5 = 15.015. The
             // costs round to 15.02 while the percent keeps 15.015. Rounding the tariff later
             // would give 15.0075 and costs of 15.01.
             tariff("12", " 10.005 ")(in, l);
             in.mass = 1.5L;
             in.massUnit = QStringLiteral("т");
             in.saveTrPrc = true;
         },
         true, 15.02L, 15.015L},
        {"2: the calculation of every region", 2,
         [&](SourceInput& in, FakeLookups& l) {
             // Region 12 has no entry, so the "*" rate of 40 applies. The rate of region 13 is
             // there to show that another region's tariff is not picked up.
             tariff("*", "40")(in, l);
             tariff("13", "99")(in, l);
             in.mass = 1;
             in.massUnit = QStringLiteral("т");
         },
         true, 40, 0},
        {"2: no number", 2,
         [](SourceInput& in, FakeLookups&) {
             // A number made of blanks counts as missing. The mass is given, so the one expected
             // line can come from the number alone.
             in.ktr = QStringLiteral("  ");
             in.mass = 1;
         },
         false, 0, 0, {QStringLiteral("1: С101-0001 Не задан номер транспортной калькуляции.\n")}},
        {"2: no number in a later region: no line", 2,
         [](SourceInput& in, FakeLookups&) {
             // The number belongs to the material and not to a region, so its absence is reported
             // at region index 0 and passed over silently at later ones.
             in.ktr.clear();
             in.regionIndex = 2;
         },
         false, 0, 0},
        {"2: no mass", 2, [&](SourceInput& in, FakeLookups& l) { tariff("12", "120")(in, l); }, false, 0, 0,
         {QStringLiteral("1: С101-0001 Масса брутто не задана.\n")}},
        {"2: no mass in a later region: no line", 2,
         [&](SourceInput& in, FakeLookups& l) {
             tariff("12", "120")(in, l);
             in.regionIndex = 1;
         },
         false, 0, 0},
        {"2: no calculation, in any region", 2,
         [](SourceInput& in, FakeLookups&) {
             // A calculation may exist for one region and be missing for another, so this message
             // appears at a later index too.
             in.mass = 1;
             in.regionIndex = 3;
         },
         false, 0, 0, {QStringLiteral("1: ") + kNoCalc}},
        {"2: costs that round to nothing", 2,
         [&](SourceInput& in, FakeLookups& l) {
             // 0.004 becomes 0.00 at two places, and costs of 0 count as not found. No line is
             // written, as nothing was missing from the input.
             tariff("12", "0.004")(in, l);
             in.mass = 1;
             in.massUnit = QStringLiteral("т");
         },
         false, 0, 0},

        // 3: the representative's costs.
        {"3: 2 т against the representative's 1000 кг with 50", 3,
         [](SourceInput& in, FakeLookups& l) {
             // Both masses are brought to one unit before the ratio is taken: 2000 кг against 1000
             // кg doubles the representative's 50 to 100.
             in.mass = 2;
             in.massUnit = QStringLiteral("т");
             l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral(" с101-0002 "));
             l.codes[QStringLiteral("С101-0002")] = key("002");
             Row rep = row("т", 50);
             rep.mass = 1000;
             rep.massUnit = QStringLiteral("кг");
             l.rows[key("002").Stored()] = rep;
         },
         true, 100, 0},
        {"3: 500 кг against 1 т with 50, the percent asked", 3,
         [](SourceInput& in, FakeLookups& l) {
             // The ratio works downwards as well: 0.5 т against 1 т halves 50 to 25, which is 25 %
             // of the release price of 100.
             in.mass = 500;
             in.massUnit = QStringLiteral("кг");
             in.saveTrPrc = true;
             l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral("С101-0002"));
             l.codes[QStringLiteral("С101-0002")] = key("002");
             Row rep = row("т", 50);
             rep.mass = 1;
             rep.massUnit = QStringLiteral("т");
             l.rows[key("002").Stored()] = rep;
         },
         true, 25, 25},
        {"3: without masses the representative's costs", 3,
         [](SourceInput& in, FakeLookups& l) {
             // With no mass on either side there is no ratio to apply, so 12.345 is taken over and
             // rounded to 12.35.
             l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral("С101-0002"));
             l.codes[QStringLiteral("С101-0002")] = key("002");
             l.rows[key("002").Stored()] = row("т", 12.345L);
         },
         true, 12.35L, 0},
        {"3: another unit", 3,
         [](SourceInput& in, FakeLookups& l) {
             // The representative has costs of 10, so the differing price units т and м3 are what
             // makes the source fail.
             l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral("С101-0002"));
             l.codes[QStringLiteral("С101-0002")] = key("002");
             l.rows[key("002").Stored()] = row("м3", 10);
         },
         false, 0, 0},
        {"3: no representative", 3,
         [](SourceInput& in, FakeLookups& l) { l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral("   ")); },
         false, 0, 0},
        {"3: a file without REP_KOD_TR", 3,
         [](SourceInput& in, FakeLookups& l) {
             Row own = row("т", 0);
             // An absent field must end like a blank code, with a quiet failure.
             own.repKod.reset();
             l.rows[key("001").Stored()] = own;
         },
         false, 0, 0},
        {"3: a region without TR_R", 3,
         [](SourceInput& in, FakeLookups& l) {
             Row own = row("т", 0, 0, QStringLiteral("С101-0002"));
             // The material's own row lacks the costs field, and that is enough to fail even
             // though the representative could supply 10.
             own.tr.reset();
             l.rows[key("001").Stored()] = own;
             l.codes[QStringLiteral("С101-0002")] = key("002");
             l.rows[key("002").Stored()] = row("т", 10);
         },
         false, 0, 0},
        {"3: a code that does not split", 3,
         [](SourceInput& in, FakeLookups& l) { l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral("XYZ")); },
         false, 0, 0},
        {"3: the representative has no costs", 3,
         [](SourceInput& in, FakeLookups& l) {
             l.rows[key("001").Stored()] = row("т", 0, 0, QStringLiteral("С101-0002"));
             l.codes[QStringLiteral("С101-0002")] = key("002");
             l.rows[key("002").Stored()] = row("т", 0);
         },
         false, 0, 0},

        // 4: the mass from the unit.
        {"4: 120 for one кг", 4,
         [&](SourceInput& in, FakeLookups& l) {
             // No gross mass is set, as source 4 derives it from the price unit: one кг is 0.001
             // т, and 120 x 0.001 = 0.12.
             tariff("12", "120")(in, l);
             in.unit = QStringLiteral("кг");
         },
         true, 0.12L, 0},
        {"4: 120 for one т", 4,
         [&](SourceInput& in, FakeLookups& l) {
             tariff("12", "120")(in, l);
             in.unit = QStringLiteral("т");
         },
         true, 120, 0},
        {"4: cubic metres", 4,
         [&](SourceInput& in, FakeLookups& l) {
             // A volume unit gives no mass, so the source fails without a message although the
             // tariff exists.
             tariff("12", "120")(in, l);
             in.unit = QStringLiteral("м3");
         },
         false, 0, 0},
        {"4: no number, no line", 4, [](SourceInput& in, FakeLookups&) { in.ktr.clear(); }, false, 0, 0},
        {"4: no calculation", 4, [](SourceInput& in, FakeLookups&) { in.unit = QStringLiteral("кг"); }, false, 0, 0,
         {QStringLiteral("1: ") + kNoCalc}},

        // 5: the material's own percent.
        {"5: estimate-price run", 5, [](SourceInput& in, FakeLookups&) { in.p0 = 3.5L; }, true, 3.5L, 3.5L},
        {"5: release-price run", 5,
         [](SourceInput& in, FakeLookups&) {
             in.vidCena = 2;
             in.p0 = 10;
         },
         true, 10, 10},
        {"5: no percent", 5, [](SourceInput&, FakeLookups&) {}, false, 0, 0},
        {"5: no release price", 5,
         [](SourceInput& in, FakeLookups&) {
             // Unlike source 1, a percent has nothing to apply to without a release price, so the
             // whole source fails.
             in.p0 = 3;
             in.tn5 = 0;
         },
         false, 0, 0},

        // 6: the group's mean percent.
        {"6: members of 4 and 5 and one with neither percent nor prices", 6,
         [](SourceInput& in, FakeLookups& l) {
             // vidProcent 1 selects the group's mean. Position 003 is left out of the divisor: (4
             // + 5) / 2 = 4.5, where counting it would give 3.
             in.vidProcent = 1;
             l.groups["77"] = {key("001"), key("002"), key("003")};
             l.rows[key("001").Stored()] = row("т", 0, 4);
             l.rows[key("002").Stored()] = row("т", 0, 5);
             l.rows[key("003").Stored()] = row("т", 0, 0);
         },
         true, 4.5L, 4.5L},
        {"6: a member's percent from its prices; other units and rows without a price row aside", 6,
         [](SourceInput& in, FakeLookups& l) {
             in.vidProcent = 1;
             l.groups["77"] = {key("001"), key("002"), key("003"), key("004")};
             l.rows[key("001").Stored()] = row("т", 0, 4);
             // This member has no percent of its own, so it is worked out: 112.20 / 1.02 = 110,
             // less 100 leaves 10, or 10 %. The mean is (4 + 10) / 2 = 7, as 003 has another unit
             // and 004 has no row.
             Row priced = row("т", 0, 0);
             priced.c5 = 112.20L;
             priced.tn5 = 100;
             priced.s = 2;
             l.rows[key("002").Stored()] = priced;    // 10 %
             l.rows[key("003").Stored()] = row("кг", 0, 50); // another unit
         },
         true, 7, 7},
        {"6: the mean to 7 places", 6,
         [](SourceInput& in, FakeLookups& l) {
             // 4 / 3 is kept as 1.3333333 for the percent, while the costs taken from it round to
             // 1.33. The tolerance of 1e-9 is tight enough to notice an unrounded mean.
             in.vidProcent = 1;
             l.groups["77"] = {key("001"), key("002"), key("003")};
             l.rows[key("001").Stored()] = row("т", 0, 1);
             l.rows[key("002").Stored()] = row("т", 0, 1);
             l.rows[key("003").Stored()] = row("т", 0, 2);
         },
         true, 1.33L, 1.3333333L},
        {"6: an empty group", 6, [](SourceInput& in, FakeLookups&) { in.vidProcent = 1; }, false, 0, 0},
        {"6: a file without TR_PRC_R", 6,
         [](SourceInput& in, FakeLookups& l) {
             in.vidProcent = 1;
             l.groups["77"] = {key("001")};
             Row r = row("т", 0, 4);
             r.trPrc.reset();
             l.rows[key("001").Stored()] = r;
         },
         false, 0, 0},
        {"6: the reference base's percent", 6,
         [](SourceInput& in, FakeLookups& l) { l.reference[key("001").Stored()] = {0, 0, 0, 6}; }, true, 6, 6},
        {"6: the reference base's percent from its prices, release-price run", 6,
         [](SourceInput& in, FakeLookups& l) {
             in.vidCena = 2;
             // The last value, the percent, is 0, so it comes from the prices before it: 110
             // without storage against 100 gives 10 %.
             l.reference[key("001").Stored()] = {112.20L, 100, 2, 0};
         },
         true, 10, 10},
        {"6: a reference position without a release price", 6,
         [](SourceInput& in, FakeLookups& l) { l.reference[key("001").Stored()] = {112.20L, -1, 2, 0}; }, false, 0,
         0},
        {"6: not in the reference base", 6, [](SourceInput&, FakeLookups&) {}, false, 0, 0},
        {"6: costs of 0 with a release price given still succeed", 6,
         [](SourceInput& in, FakeLookups& l) {
             // A price of 1e-9 still counts as given, though 6 % of it rounds to costs of 0.
             // Success here depends on the release price and not on the costs.
             in.tn5 = 1e-9L;
             l.reference[key("001").Stored()] = {0, 0, 0, 6};
         },
         true, 0, 6},
        {"6: costs of 0 without a release price fail", 6,
         [](SourceInput& in, FakeLookups& l) {
             in.tn5 = 0;
             l.reference[key("001").Stored()] = {0, 0, 0, 6};
         },
         false, 0, 0},
        {"6: another variant", 6,
         [](SourceInput& in, FakeLookups& l) {
             // The reference row is filled on purpose: a variant that is neither the group nor the
             // reference base must not fall back to it.
             in.vidProcent = 2;
             l.reference[key("001").Stored()] = {0, 0, 0, 6};
         },
         false, 0, 0},

        // 7: the one percent of the settings.
        {"7: 10 % of the release price", 7, [](SourceInput& in, FakeLookups&) { in.procentTR = 10; }, true, 10, 10},
        {"7: release-price run, 10 % inside C5 = 112.20 with S = 2", 7,
         [](SourceInput& in, FakeLookups&) {
             // The costs are taken out of the estimate price: 112.20 / 1.02 = 110, and 110 / 1.10
             // = 100 leaves 10 for transport.
             in.vidCena = 2;
             in.procentTR = 10;
         },
         true, 10, 10},
        {"7: a percent of 0 succeeds with 0", 7, [](SourceInput&, FakeLookups&) {}, true, 0, 0},
        {"7: no release price", 7,
         [](SourceInput& in, FakeLookups&) {
             in.procentTR = 10;
             in.tn5 = 0;
         },
         false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Material, look-ups, lines and counter are made anew for each case, so a setUp cannot
        // affect the cases after it.
        SourceInput in = material();
        FakeLookups lookups;
        c.setUp(in, lookups);
        QStringList lines;
        int counter = 0;
        const SourceResult r = run(c.source, in, lookups, lines, counter);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_NEAR(double(r.tr), double(c.tr), 1e-9);
        EXPECT_NEAR(double(r.p), double(c.p), 1e-9);
        EXPECT_EQ(lines, c.lines);
        // The counter starts at 0 and must grow by one with each line, which is why the first
        // expected message begins with "1: ".
        EXPECT_EQ(counter, c.lines.size());
    }
}

TEST(TransportSources, AMissingCalculationIsNamedInEveryRegionAMissingNumberOnlyInTheFirst)
{
    FakeLookups lookups;
    QStringList lines;
    int counter = 0;
    // The look-ups hold no tariff, and lines and counter live outside the loop, so numbering runs
    // on across the regions. Each pass checks a missing calculation first and then, with the
    // number cleared, a missing number.
    for (int region = 0; region < 3; ++region) {
        SourceInput in = material();
        in.mass = 1;
        in.regionIndex = region;
        EXPECT_FALSE(transport::CheckTransportParams(in, lookups, {&lines, counter}).ok);
        in.ktr.clear();
        EXPECT_FALSE(transport::CheckTransportParams(in, lookups, {&lines, counter}).ok);
    }
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1: ") + kNoCalc,
                                  QStringLiteral("2: С101-0001 Не задан номер транспортной калькуляции.\n"),
                                  QStringLiteral("3: ") + kNoCalc, QStringLiteral("4: ") + kNoCalc}));
    // Without a protocol the findings are still counted.
    int silent = 0;
    SourceInput in = material();
    in.mass = 1;
    // The list of lines may be null, but a counter must still be passed.
    transport::CheckTransportParams(in, lookups, {nullptr, silent});
    EXPECT_EQ(silent, 1);
}

TEST(TransportSources, AnEstimatePriceSplitsIntoStorageAndTransportCosts)
{
    struct Split {
        long double a, b, s;
        bool ok;
        long double storage, tr;
    };
    // Storage comes out first, then the release price: 10.45 - 10.45 / 1.02 rounds to 0.20, and
    // 10.45 - 0.20 - 9.25 leaves 1. For 100 against 99 storage is 1.96 and the rest is negative,
    // so the split fails with transport 0 but keeps the storage. Values of 1e-11 count as zero.
    const Split cases[] = {
        {112.20L, 100, 2, true, 2.20L, 10}, {10.45L, 9.25L, 2, true, 0.20L, 1}, {112.20L, 100, 0, false, 0, 0},
        {0, 100, 2, false, 0, 0},           {112.20L, 0, 2, false, 0, 0},       {100, 99, 2, false, 1.96L, 0},
        {102, 100, 2, false, 2, 0},         {1e-11L, 1e-11L, 2, false, 0, 0},
    };
    for (const Split& c : cases) {
        SCOPED_TRACE(double(c.a));
        // Starting from -1 shows that both results are written even when the call returns false,
        // because the failed cases expect 0 and not an untouched value.
        long double storage = -1, tr = -1;
        EXPECT_EQ(transport::CalcTRFromProcent(c.a, c.b, c.s, storage, tr), c.ok);
        EXPECT_NEAR(double(storage), double(c.storage), 1e-9);
        EXPECT_NEAR(double(tr), double(c.tr), 1e-9);
    }
    // The reverse way, from a known percent: 110 without storage holds 10 of transport at 10 %,
    // and a percent of 0 gives 0.
    EXPECT_NEAR(double(transport::CalcTRFromSmetCena(112.20L, 2, 10)), 10, 1e-12);
    EXPECT_NEAR(double(transport::CalcTRFromSmetCena(112.20L, 2, 0)), 0, 1e-12);
}

TEST(TransportSources, TheFirstSourceSwitchedOnThatYieldsWins)
{
    FakeLookups lookups;
    lookups.ktr[{"5", "12"}] = "120";
    struct Order {
        const char* what;
        // Seven switches in the order of the source numbers, so the first is the material's own
        // costs and the last the one percent.
        transport::SourceSwitches on;
        long double tr0, mass, procent;
        // The number of the source that should win, with 0 for none.
        int source;
        long double tr;
    };
    // In the third case sources 1 and 2 are on but find neither costs nor mass, so the search goes
    // on to source 7 and takes 10 % of 100. A source that is off is skipped even if it could
    // yield, as the own costs of 3 in the second case show.
    const Order cases[] = {
        {"own costs first", {true, true, false, false, false, false, true}, 3, 1, 10, 1, 3},
        {"own costs off", {false, true, false, false, false, false, true}, 3, 1, 10, 2, 120},
        {"no mass: on to the one percent", {true, true, false, false, false, false, true}, 0, 0, 10, 7, 10},
        {"nothing yields", {true, true, false, false, false, false, false}, 0, 0, 10, 0, 0},
        {"nothing on", {false, false, false, false, false, false, false}, 3, 1, 10, 0, 0},
    };
    for (const Order& c : cases) {
        SCOPED_TRACE(c.what);
        SourceInput in = material();
        // Makes a mass of 1 one tonne, hence 120 in the second case. Without the unit it would be
        // read as kilograms.
        in.massUnit = QStringLiteral("т");
        in.tr0 = c.tr0;
        in.mass = c.mass;
        in.procentTR = c.procent;
        int counter = 0;
        const transport::FirstSource first = transport::TryTransportSources(in, c.on, lookups, {nullptr, counter});
        EXPECT_EQ(first.source, c.source);
        // Source number and result must agree: 0 goes with a failed result and any other number
        // with a successful one.
        EXPECT_EQ(first.result.ok, c.source != 0);
        EXPECT_NEAR(double(first.result.tr), double(c.tr), 1e-9);
    }
}

} // namespace transport_sources_test
