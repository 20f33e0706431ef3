// The carriage norms and elements of demo base G, generated ordinary and in
// the 2022 code mode: norms priced in an element's region, the elements as
// generated, and the element's table of cases over the base's own norms.

#include "transport/TransportElementReads.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "core/TCommonDLL.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

using transport::ElementInput;
using transport::NormPrice;

// GetParam(): the base in the 2022 code mode.
class CarriageNorms : public testing_support::DemoBaseFixture, public testing::WithParamInterface<bool> {
protected:
    // The parameter goes into options after the base class has set up and before open('G'), so the
    // base that gets opened follows the mode under test.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.code2022 = GetParam();
        open('G');
    }

    // Halves go away from zero, as std::round does it. The result is still a binary double, which
    // is why comparisons with it allow 1e-9.
    static double round2(double v) { return std::round(v * 100.0) / 100.0; }

    // What the generator stores for a planned norm in a region: "Х" norms are
    // priced as machines, "Т" norms as the "Т" positions.
    double regional(const QString& code, const basegen::Region& r) const
    {
        // The first planned position with this code decides. Kind 'x' takes the region's kMach,
        // any other kind its kMat, and the product is rounded here, so sums built from these
        // prices add amounts already in kopecks.
        for (const basegen::Position& p : plan.positions)
            if (p.code == code)
                return round2(p.price * (p.priceKind == 'x' ? r.kMach : r.kMat));
        // ASSERT macros need a function that returns void, so an unplanned code is recorded as a
        // failure and 0 is returned; the test goes on with that 0.
        ADD_FAILURE() << "not planned: " << code.toStdString();
        return 0;
    }
};

// Prices are compared with the plan first, then the statuses of codes that cannot be priced, and
// last the window's state, so that the failing lookups are covered by the final check too.
TEST_P(CarriageNorms, ANormIsPricedInTheElementsRegionAndTheWindowKeepsItsOwn)
{
    PositionState& position = part<PositionState>();
    RegionState& regionState = part<RegionState>();
    // The region and the values are copied, not referenced. A reference would follow a change made
    // by a lookup and the comparison at the end would hold regardless.
    const RegionState::sRayon region = regionState.CurRayon;
    const auto values = position.CurValues;
    const bool code2022 = GetParam();
    // Takes the first two regions and the last one, whatever the length of the plan.
    for (const int i : {0, 1, int(plan.regions.size()) - 1}) {
        const basegen::Region& r = plan.regions.at(i);
        SCOPED_TRACE(r.rayon.toStdString());
        const transport::NormPriceLookup price = transport::NormPriceIn(*form, r.rayon, r.rayon);
        QStringList codes{QStringLiteral("Х310-05007-1"), QStringLiteral("Х310-07026-4")};
        // Four-group codes join the list only in the 2022 mode; in the ordinary one the lookup
        // answers BadCode for them, as the table of cases below shows.
        if (code2022)
            codes << QStringLiteral("Т03-05-02-013") << QStringLiteral("Т04-07-04-026")
                  << QStringLiteral("Т03-22-01-100");
        for (const QString& code : codes) {
            const NormPrice p = price(code);
            EXPECT_EQ(p.status, NormPrice::Found) << code.toStdString();
            EXPECT_NEAR(double(p.price), regional(code, r), 1e-9) << code.toStdString();
        }
    }
    // Each case carries one status per mode. The form of the code is judged before its presence:
    // Т03-05-02-099 is BadCode in the ordinary mode and NotInBase in the other. Х310-05007-1 is
    // priced in the planned regions above, so NoPrice for it comes from region 99 and not from the
    // norm.
    const struct {
        const char* code;
        const char* rayon;
        NormPrice::Status status, status2022;
    } cases[] = {
        {"Х310-05016-1", "01", NormPrice::NotInBase, NormPrice::NotInBase},
        // four groups only in the 2022 code mode
        {"Т03-05-02-013", "01", NormPrice::BadCode, NormPrice::Found},
        {"Т03-05-02-099", "01", NormPrice::BadCode, NormPrice::NotInBase},
        {"Ж", "01", NormPrice::BadCode, NormPrice::BadCode},
        {"Х310-05007-1", "99", NormPrice::NoPrice, NormPrice::NoPrice},
        // file "t" reads its plain fields where the region has none
        {"Т03-22-01-001", "99", NormPrice::BadCode, NormPrice::Found},
    };
    // A new lookup is made for each case because the region is bound when the lookup is made, not
    // when it is called.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(transport::NormPriceIn(*form, QString::fromUtf8(c.rayon),
                                         QString::fromUtf8(c.rayon))(QString::fromUtf8(c.code))
                      .status,
                  code2022 ? c.status2022 : c.status);
    }
    EXPECT_EQ(regionState.CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(regionState.CurRayon.RAYON_X, region.RAYON_X);
    EXPECT_EQ(position.CurValues, values);
}

// Every element the generator wrote calculates to its stored tariff and norm,
// and its representative has its class.
TEST_P(CarriageNorms, TheGeneratedElementsCalculateToTheirStoredTariffs)
{
    // The table is walked from first record to last, without looking anything up, so the count at
    // the end covers the whole file.
    auto plain = OpenPlainTable(part<MainWindowState>().Base.File(schema::TableId::Ktr).str());
    dbf::Table& t = *plain;
    int elements = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        auto text = [&](const char* name) { return t.FieldByName(QLatin1String(name)).AsText().trimmed(); };
        // Records with an empty DED are not elements: they are neither calculated nor counted.
        if (text("DED").isEmpty())
            continue;
        ++elements;
        SCOPED_TRACE((text("ID") + u' ' + text("KOD_PEREV") + u' ' + text("DISTANCE")).toStdString());
        // The input is rebuilt from the stored texts alone, as if a user had entered them again;
        // the stored code, tariff and costs are kept back for the comparison.
        transport::ElementInput in;
        in.group = text("GROUP");
        in.cargoClass = text("CLASS");
        in.category = text("VID");
        QList<transport::stPerevozki> tables;
        ASSERT_TRUE(transport::ReadPerevozki(*form, in.category, tables));
        // The element stores just the number of its table, so the coding (VID_TIP) has to come
        // from the category's list. Without a match in.table stays empty and the assertion below
        // stops the test before it is dereferenced.
        for (const transport::stPerevozki& table : tables)
            if (table.NUMBER.trimmed() == text("VAR_PEREV"))
                in.table = transport::TariffTableChoice{table.NUMBER.trimmed(), table.VID_TIP};
        ASSERT_TRUE(in.table.has_value());
        // The coding tells the modes apart: the elements use "Т" tables in the 2022 mode and "Х"
        // tables in the ordinary one.
        EXPECT_EQ(in.table->vidTip, GetParam() ? QStringLiteral("Т") : QStringLiteral("Х"));
        in.variantChosen = true;
        in.percent = text("PRC_NADBAV");
        in.distance = text("DISTANCE");
        // An element of the calculation for every region is priced in the first.
        const bool every = text("RAYON") == u"*";
        // "*" is not a region that can be priced, so the first planned region replaces it, here
        // and in both arguments of the lookup below.
        const QString rayon = every ? plan.regions.front().rayon : text("RAYON");
        in.rayon = rayon;
        // The lookup takes RAYON and RAYON_X separately. An element of one region passes its own
        // pair; one for every region passes the same code twice.
        const transport::ElementResult r =
            transport::CalcElement(in, transport::NormPriceIn(*form, rayon, every ? rayon : text("RAYON_X")));
        // Without a result the comparisons below would only repeat the failure, so the test stops
        // here and shows the calculation's message.
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.normCode, text("KOD_PEREV"));
        EXPECT_EQ(r.tarifText, text("C3"));
        EXPECT_NEAR(double(r.tarif), text("TR_RASHOD").toDouble(), 1e-9);
        // The representative's cargo class is the calculation's.
        QString cls;
        // Starts from the stored REP_NORM and not from the calculation, so it checks that the
        // representative written with the element agrees with the element's CLASS.
        EXPECT_EQ(TForm1ResursPredstavitel(*form).GetPredstavitelClass(text("REP_NORM"), cls),
                  TForm1ResursPredstavitel::ClassState::Ok);
        EXPECT_EQ(cls, text("CLASS"));
    }
    t.Close();
    // Guards against a walk that checked too little: if all records were skipped, the loop would
    // pass without a single comparison. With 10 regions the number is 4 * (3 * 10 + 1) = 124.
    EXPECT_EQ(elements, 4 * (3 * plan.regions.size() + 1));
}

// The element's cases priced from the base itself: a four-group "Т" code is
// refused outside the 2022 code mode and found in it.
TEST_P(CarriageNorms, TheElementsCasesHoldOverTheBasesOwnNorms)
{
    // The expected prices and the lookup further down must both use this region; changing one
    // alone would break the comparisons.
    const basegen::Region& region = plan.regions.at(1);
    const auto P = [&](const char* code) { return regional(QString::fromUtf8(code), region); };
    const auto table = [](const char* number, const char* vidTip) {
        return transport::TariffTableChoice{QString::fromUtf8(number), QString::fromUtf8(vidTip)};
    };
    // Returns a change to apply later. The inner lambda captures by value because it outlives this
    // call; the pointers it copies stay valid as they point to string literals.
    const auto byDistance = [&](const char* number, const char* vidTip, const char* km) {
        return [=](ElementInput& in) {
            in.table = table(number, vidTip);
            in.distance = QString::fromUtf8(km);
        };
    };
    // Unlike byDistance it also replaces the category, since table 07 is used here with category
    // "Т" and not with the default "А".
    const auto tractor = [&](const char* km) {
        return [=](ElementInput& in) {
            in.category = QStringLiteral("Т");
            in.table = table("07", "Т");
            in.distance = QString::fromUtf8(km);
        };
    };
    // The tariff is a function so that its price is looked up only when the case gets that far. A
    // four-group case in the ordinary mode ends at the refusal, and regional() is not asked for
    // its code.
    struct Case {
        const char* what;
        std::function<void(ElementInput&)> change;
        const char* normCode;
        std::function<double()> tarif; // null: a failure with `message`
        const char* message;
        bool fourGroups; // the norm's code: "задан неправильно" outside the 2022 code mode
    };
    // Up to the limit of a table a started km counts in full: 12.3 km takes norm 013. Beyond it
    // only whole km are added to the last norm: 210.2 km is norm 200 plus 10 times norm 201, and
    // 30.9 km by tractor is norm 025 plus 5 times norm 026. The code reported stays that of the
    // first norm.
    const Case cases[] = {
        {"Т table 05, class II, 12.3 km: 13 km",
         [&](ElementInput& in) {
             // The helper fills table and distance, then the class is set over the default "1".
             // Class II selects group 02 of the code, where the default gives 01, as in
             // Т03-05-01-200.
             byDistance("05", "Т", "12.3")(in);
             in.cargoClass = QStringLiteral("II");
         },
         "Т03-05-02-013", [&] { return P("Т03-05-02-013"); }, nullptr, true},
        {"road at 200 km", byDistance("05", "Х", "200"), "Х310-05200-1", [&] { return P("Х310-05200-1"); }, nullptr,
         false},
        {"road at 200.5 km: no whole km more", byDistance("05", "Х", "200.5"), "Х310-05200-1",
         [&] { return P("Х310-05200-1"); }, nullptr, false},
        {"road at 201 km", byDistance("05", " ", "201"), "Х310-05200-1",
         [&] { return P("Х310-05200-1") + P("Х310-05201-1"); }, nullptr, false},
        {"Т road at 210.2 km", byDistance("05", "Т", "210.2"), "Т03-05-01-200",
         [&] { return round2(P("Т03-05-01-200") + 10 * P("Т03-05-01-201")); }, nullptr, true},
        {"tractor at 25 km", tractor("25"), "Т04-07-01-025", [&] { return P("Т04-07-01-025"); }, nullptr, true},
        {"tractor at 30.9 km", tractor("30.9"), "Т04-07-01-025",
         [&] { return round2(P("Т04-07-01-025") + 5 * P("Т04-07-01-026")); }, nullptr, true},
        {"table 22 below 0.1 km", byDistance("22", "Т", "0.05"), "Т03-22-01-001", [&] { return P("Т03-22-01-001"); },
         nullptr, true},
        {"table 22 at 0.1 km", byDistance("22", "Т", "0.1"), "Т03-22-01-002", [&] { return P("Т03-22-01-002"); },
         nullptr, true},
        {"table 22 at 0.8 km", byDistance("22", "Т", "0.8"), "Т03-22-01-010", [&] { return P("Т03-22-01-010"); },
         nullptr, true},
        {"table 22 at 1.0 km", byDistance("22", "Т", "1.0"), "Т03-22-01-015", [&] { return P("Т03-22-01-015"); },
         nullptr, true},
        {"table 22 at 10 km", byDistance("22", "Т", "10"), "Т03-22-01-100", [&] { return P("Т03-22-01-100"); }, nullptr,
         true},
        {"table 22 above 10 km", byDistance("22", "Т", "10.01"), "", nullptr,
         "Для данной таблицы перевозок введено недопустимое расстояние!", false},
        {"blank coding, class 3, 7 km, 5 %",
         [&](ElementInput& in) {
             // Blank coding gives the same three-group code as "Х", the class becomes its last
             // figure, and 5 % multiplies the price by 1.05 before rounding.
             byDistance("05", " ", "7")(in);
             in.cargoClass = QStringLiteral("3");
             in.percent = QStringLiteral("5");
         },
         "Х310-05007-3", [&] { return round2(1.05 * P("Х310-05007-3")); }, nullptr, false},
        {"0 km: no such norm", byDistance("05", "Х", "0"), "Х310-05000-1", nullptr,
         "Код перевозки Х310-05000-1 не найден в НБ!", false},
        {"999.01 km", byDistance("05", "Х", "999.01"), "", nullptr,
         "Расстояние должно быть задано в пределах от 0 км до 999 км!", false},
        {"by hand, coefficient 1.5: not rounded",
         [](ElementInput& in) {
             // The code is taken as typed and the coefficient multiplies its price without
             // rounding: a price of 10.45 would give 15.675, and 15.68 would fail the 1e-9
             // tolerance.
             in.choice = ElementInput::ByHand;
             in.handCode = QStringLiteral("Х310-05010-1");
             in.koeff = QStringLiteral("1.5");
         },
         "Х310-05010-1", [&] { return 1.5 * P("Х310-05010-1"); }, nullptr, false},
        {"by hand, a norm of table 22",
         [](ElementInput& in) {
             // A code typed by hand meets the same refusal as a derived one, so this case counts
             // as four-group as well.
             in.choice = ElementInput::ByHand;
             in.handCode = QStringLiteral("Т03-22-01-015");
             in.koeff = QStringLiteral("2");
         },
         "Т03-22-01-015", [&] { return 2 * P("Т03-22-01-015"); }, nullptr, true},
    };
    const transport::NormPriceLookup lookup = transport::NormPriceIn(*form, region.rayon, region.rayon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from new input and its change runs after the defaults, so a case states
        // just what differs and nothing leaks into the next one.
        ElementInput in;
        in.group = QStringLiteral("1");
        in.cargoClass = QStringLiteral("1");
        in.mass = QStringLiteral("500");
        in.massUnit = QStringLiteral("кг");
        in.category = QStringLiteral("А");
        in.variantChosen = true;
        in.percent = QStringLiteral("0");
        in.rayon = region.rayon;
        c.change(in);
        const transport::ElementResult r = transport::CalcElement(in, lookup);
        // Compared before the outcome, because a failure reports its code too: a norm that is not
        // found still names Х310-05000-1, while a distance out of range leaves the code empty.
        EXPECT_EQ(r.normCode, QString::fromUtf8(c.normCode));
        if (c.fourGroups && !GetParam()) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message,
                      QStringLiteral("Код перевозки %1 задан неправильно!").arg(QString::fromUtf8(c.normCode)));
            continue;
        }
        // A case without a tariff function must fail and one with it must succeed. A mismatch ends
        // the whole test, not just this case.
        ASSERT_EQ(r.ok, c.tarif != nullptr) << r.message.toStdString();
        if (!r.ok) {
            EXPECT_EQ(r.message, QString::fromUtf8(c.message));
            continue;
        }
        EXPECT_NEAR(double(r.tarif), c.tarif(), 1e-9);
        // The mass in every case is 500 kg, half a tonne, so the representative bears half the
        // tariff, rounded to kopecks even where the tariff itself is not.
        EXPECT_NEAR(double(r.perRepresentative), round2(double(r.tarif) * 0.5), 1e-9) << "500 kg";
    }
}

// The generator gives the two runs readable names in place of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Bases, CarriageNorms, testing::Bool(),
                         [](const auto& info) { return info.param ? "Code2022" : "Ordinary"; });

} // namespace
