#include "transport/TransportElementReads.h"

#include "core/TCommonDLL.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using transport::NormPrice;

class CarriageNorms : public testing_support::DemoBaseFixture {
protected:
    // What the generator stores for a norm in a region.
    static long double regional(bool road, int km, int cls, const basegen::Region& r)
    {
        return std::round(basegen::carriageNormPrice(road, km, cls) * r.kMach * 100.0) / 100.0;
    }
};

TEST_F(CarriageNorms, ANormIsPricedInTheElementsRegionAndTheWindowKeepsItsOwn)
{
    open('G');
    const TForm1::sRayon region = form->CurRayon;
    const auto values = form->CurValues;
    for (const int i : {0, 1, int(plan.regions.size()) - 1}) {
        const basegen::Region& r = plan.regions.at(i);
        SCOPED_TRACE(r.rayon.toStdString());
        const transport::NormPriceLookup price = transport::NormPriceIn(*form, r.rayon, r.rayon);
        const NormPrice road = price(QStringLiteral("Х310-05007-1"));
        EXPECT_EQ(road.status, NormPrice::Found);
        EXPECT_NEAR(double(road.price), double(regional(true, 7, 1, r)), 1e-9);
        const NormPrice perKm = price(QStringLiteral("Х310-07026-4"));
        EXPECT_EQ(perKm.status, NormPrice::Found);
        EXPECT_NEAR(double(perKm.price), double(regional(false, 26, 4, r)), 1e-9);
    }
    const struct {
        const char* code;
        const char* rayon;
        NormPrice::Status status;
    } cases[] = {
        {"Х310-05016-1", "01", NormPrice::NotInBase},
        {"Т03-05-02-013", "01", NormPrice::BadCode}, // four groups only in the 2022 code mode
        {"Ж", "01", NormPrice::BadCode},
        {"Х310-05007-1", "99", NormPrice::NoPrice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(transport::NormPriceIn(*form, QString::fromUtf8(c.rayon),
                                         QString::fromUtf8(c.rayon))(QString::fromUtf8(c.code))
                      .status,
                  c.status);
    }
    {
        // A base in the 2022 code mode reads the four-group code: it parses, and is not in this base.
        const TCommonDLL::ModesScope modes(*form->CommonDll, false, true);
        EXPECT_EQ(
            transport::NormPriceIn(*form, QStringLiteral("01"), QStringLiteral("01"))(QStringLiteral("Т03-05-02-013"))
                .status,
            NormPrice::NotInBase);
    }
    EXPECT_EQ(form->CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(form->CurRayon.RAYON_X, region.RAYON_X);
    EXPECT_EQ(form->CurValues, values);
}

// Every element the generator wrote calculates to its stored tariff and norm,
// and its representative has its class.
TEST_F(CarriageNorms, TheGeneratedElementsCalculateToTheirStoredTariffs)
{
    open('G');
    dbf::Table t;
    const QString path = form->Base.File(schema::TableId::Ktr).str();
    t.SetDatabaseName(QFileInfo(path).absolutePath());
    t.SetTableName(QFileInfo(path).fileName());
    t.Open();
    int elements = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        auto text = [&](const char* name) { return t.FieldByName(QLatin1String(name)).AsText().trimmed(); };
        if (text("DED").isEmpty())
            continue;
        ++elements;
        SCOPED_TRACE((text("ID") + u' ' + text("KOD_PEREV") + u' ' + text("DISTANCE")).toStdString());
        transport::ElementInput in;
        in.group = text("GROUP");
        in.cargoClass = text("CLASS");
        in.category = text("VID");
        in.table = transport::TariffTableChoice{text("VAR_PEREV"), QStringLiteral("Х")};
        in.variantChosen = true;
        in.percent = text("PRC_NADBAV");
        in.distance = text("DISTANCE");
        // An element of the calculation for every region is priced in the first.
        const bool every = text("RAYON") == u"*";
        const QString rayon = every ? plan.regions.front().rayon : text("RAYON");
        in.rayon = rayon;
        const transport::ElementResult r =
            transport::CalcElement(in, transport::NormPriceIn(*form, rayon, every ? rayon : text("RAYON_X")));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.normCode, text("KOD_PEREV"));
        EXPECT_EQ(r.tarifText, text("C3"));
        EXPECT_NEAR(double(r.tarif), text("TR_RASHOD").toDouble(), 1e-9);
        // The representative's cargo class is the calculation's.
        QString cls;
        EXPECT_EQ(TForm1ResursPredstavitel(*form).GetPredstavitelClass(text("REP_NORM"), cls),
                  TForm1ResursPredstavitel::ClassState::Ok);
        EXPECT_EQ(cls, text("CLASS"));
    }
    t.Close();
    EXPECT_EQ(elements, 4 * (3 * plan.regions.size() + 1));
}

} // namespace
