// Closed prices of rates of demo base G priced for one region and written:
// the stored C2 kept under NotCalcC2 is the one of the region priced; an
// enlarged rate's unit costs reach the indicator table; texts the pricing
// packed to other digits than their field's are packed again by the writer;
// a rate read for several regions names the resources its reads took (bases
// G and "4"); rows kept across caches take each cache's prices.

#include "calculation/TForm1ZakrNormaCena.h"

#include "attributes/TLimitZatrat.h"
#include "attributes/TTechPokazatel.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Pricing.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "pricing/PricingTestSupport.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"

#include "core/TWriteGuard.h"
#include "domain/KeyParts.h"
#include "platform/dbf/Table.h"

#include <QDirIterator>

#include <map>
#include <optional>
#include <set>

using namespace testing_support;

namespace {

class ZakrNormaOnDemoBase : public DemoBaseFixture {
protected:
    // Demo base G (or `base`) opened on its first collection of `kind`, the
    // first current-price region made current.
    void openInCurrentPrices(char kind, char base = 'G')
    {
        RegionState& regions = PartOf<RegionState>(*form);
        make(base);
        ASSERT_GE(collectionOfKind(kind), 0);
        openCollection(collectionOfKind(kind));
        for (const RegionState::sRayon& r : TForm1Rayon(*form).GetRayonList())
            if (!r.RAYON_BASE.trimmed().isEmpty() && !current.RAYON.size())
                current = r;
        ASSERT_FALSE(current.RAYON.isEmpty());
        regions.CurRayon = current;
    }

    // Demo base G opened on its collection of freight rates; the price table
    // on its first rate, `rate` that rate's key.
    void openFirstTransportRate(dbf::Table*& t, PositionKey& rate)
    {
        make('G');
        ASSERT_GE(collectionOfKind('t'), 0);
        openCollection(collectionOfKind('t'));
        t = TForm1Normativ(*form).PriceTable('t');
        ASSERT_NE(t, nullptr);
        t->First();
        ASSERT_FALSE(t->Eof());
        rate = PositionKey(t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                           t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString());
    }

    // A rate read in current prices for `regions` and priced as a worker of
    // the run prices it.
    static std::vector<TForm1ZakrNormaCena::stZakrNormaCena>
    pricedInCurrentPrices(TForm1ZakrNormaCena& zakr, const PositionKey& rate,
                          const std::vector<RegionState::sRayon>& regions, const TForm1ZakrNormaCena::Closing& closing)
    {
        PricingRegions reads = zakr.ReadForRayonList(rate, true, false, true, regions);
        std::vector<TForm1ZakrNormaCena::stZakrNormaCena> records;
        TForm1ZakrNormaCena::PriceRayonList(reads, closing, records);
        return records;
    }

    // The first `most` regions of the base without a base-price region.
    std::vector<RegionState::sRayon> ownPriceRegions(size_t most) const
    {
        std::vector<RegionState::sRayon> regions;
        for (const RegionState::sRayon& r : TForm1Rayon(*form).GetRayonList())
            if (r.RAYON_BASE.trimmed().isEmpty() && regions.size() < most)
                regions.push_back(r);
        return regions;
    }

    std::vector<PositionKey> planned(char kind, bool withResources) const
    {
        std::vector<PositionKey> keys;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.priceKind == kind && (!withResources || p.resources > 0))
                keys.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        return keys;
    }

    // The position as stored in the current region.
    PositionState::stNormativRead stored(const PositionKey& key)
    {
        PositionState::stNormativRead r;
        EXPECT_EQ(TForm1Normativ(*form, r, {current, nullptr, {}}).ReadNormativ(key, true), 1);
        return r;
    }

    static constexpr TForm1ZakrNormaCena::Koefs kOnes{1, 1, 1, 1, 1, 1, 1};
    RegionState::sRayon current;
};

TEST_F(ZakrNormaOnDemoBase, NotCalcC2AndC4KeepTheStoredValuesOfTheRegionPriced)
{
    CalcState& calc = PartOf<CalcState>(*form);
    RegionState& regions = PartOf<RegionState>(*form);
    openInCurrentPrices('e');
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_GE(rates.size(), 2u);
    const PositionKey& rate = rates[0];
    const PositionState::stNormativRead own = stored(rate);
    const long double c2 = own.Values[1], c4 = own.Values[3];
    ASSERT_GT(c2, 0);
    const PositionKey* otherRate = nullptr;
    for (const PositionKey& k : rates)
        if (stored(k).Values[1] != c2 && stored(k).Values[3] != c4 && !otherRate)
            otherRate = &k;
    ASSERT_NE(otherRate, nullptr);
    RegionState::sRayon base;
    ASSERT_TRUE(TForm1Rayon(*form).GetBaseRayon(current.RAYON, base));
    // C2, C3, C4, C5, C5PR_R as the pricing gets them, by NotCalcC2 and NotCalcC4.
    const struct {
        bool notC2, notC4;
        std::array<long double, 5> stored;
    } cases[] = {{true, false, {c2, 0, 0, 0, 0}}, {false, true, {0, 0, c4, 0, 0}}, {false, false, {0, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        calc.CalcParams.NotCalcC2 = c.notC2;
        calc.CalcParams.NotCalcC4 = c.notC4;
        // The window last read another position in another region.
        TForm1Normativ(*form, {base, nullptr, {}}).ReadNormativ(*otherRate, true);
        const PricingInput in = TForm1ZakrNormaCena(*form).GatherZakrNorma(rate, true, false, true, kOnes);
        EXPECT_EQ((std::array<long double, 5>{in.stored[0], in.stored[1], in.stored[2], in.stored[3], in.stored[4]}),
                  c.stored);
        EXPECT_EQ(in.stored[5], own.Values[8]) << "TRUD_2 as stored";
        EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
    }
    // In a base-price region nothing stored is kept.
    regions.CurRayon = base;
    calc.CalcParams.NotCalcC2 = calc.CalcParams.NotCalcC4 = true;
    const PricingInput in = TForm1ZakrNormaCena(*form).GatherZakrNorma(rate, true, false, true, kOnes);
    EXPECT_EQ(in.stored[0], 0.0L);
    EXPECT_EQ(in.stored[2], 0.0L);
}

TEST_F(ZakrNormaOnDemoBase, TheMarkedRowsArePricedWithTheirPricesInTheBaseRegion)
{
    PositionState& position = PartOf<PositionState>(*form);
    RegionState& regionState = PartOf<RegionState>(*form);
    openInCurrentPrices('e');
    const PositionKey rate = planned('e', true).at(0);
    RegionState::sRayon base;
    ASSERT_TRUE(TForm1Rayon(*form).GetBaseRayon(current.RAYON, base));
    std::vector<PositionState::RV> there, here;
    {
        const prices::CurRayonScope scope(*form, base);
        TForm1ResursParty(*form).ReadResursParty(rate, false, true, true);
        there = position.ResursRows2;
    }
    TForm1ResursParty(*form).ReadResursParty(rate, false, true, true);
    here = position.ResursRows2;

    const PricingInput in = TForm1ZakrNormaCena(*form).GatherZakrNorma(rate, true, false, true, kOnes);
    ASSERT_EQ(in.rows.size(), there.size());
    int differing = 0, inverted = 0;
    for (size_t i = 0; i < in.rows.size(); ++i) {
        SCOPED_TRACE(here[i].Kod.toStdString());
        EXPECT_EQ(in.rows[i].rv.Cena1, here[i].Cena1);
        EXPECT_EQ(in.rows[i].baseCena1, there[i].Cena1);
        EXPECT_EQ(in.rows[i].baseCena2, there[i].Cena2);
        EXPECT_EQ(in.rows[i].baseTrud4, there[i].TRUD_4);
        PositionState::RV marked = here[i];
        TForm1ZakrNormaCena::MarkResursRow(marked, true, false, true);
        EXPECT_EQ(in.rows[i].rv.Kod, marked.Kod) << "priced as marked";
        inverted += marked.Kod != here[i].Kod;
        differing += here[i].Cena1 != there[i].Cena1;
    }
    EXPECT_GT(differing, 0) << "the regions' prices differ, so a price of the wrong region shows";
    EXPECT_GT(inverted, 0);
    EXPECT_EQ(position.ResursRows2.size(), here.size());
    EXPECT_EQ(regionState.CurRayon.RAYON, current.RAYON);
}

TEST_F(ZakrNormaOnDemoBase, AnEnlargedRateWritesItsPricesAndUnitCostsInCurrentPrices)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    openInCurrentPrices('u');
    calc.CalcParams.NCS = true;
    const std::vector<PositionKey> rates = planned('u', false);
    ASSERT_FALSE(rates.empty());
    const PositionKey& rate = rates[0];
    // The quantities that divide "0008" and "0010", with rows for them.
    {
        dbf::Table* t = TTechPokazatel(state.Base).OpenCenaTable();
        ASSERT_NE(t, nullptr);
        for (const auto& [id, value] : {std::pair{"0008", ""}, {"0010", ""}, {"0017", "8"}, {"0018", "40"}}) {
            t->Append();
            t->FieldByName("TIP").SetAsString(rate.tip);
            t->FieldByName("SBOR").SetAsString(rate.sbor);
            t->FieldByName("TABL").SetAsString(rate.tabl);
            t->FieldByName("POZ").SetAsString(rate.poz);
            t->FieldByName("ID").SetAsString(id);
            t->FieldByName("VALUE").SetAsString(value);
            t->Post();
        }
    }
    TForm1ZakrNormaCena zakr(*form);
    TForm1ZakrNormaCena::stZakrNormaCena record;
    ASSERT_TRUE(zakr.CalcZakrNormaForRayon(rate, true, false, true, record, kOnes));
    ASSERT_FALSE(record.C1.isEmpty());
    ASSERT_TRUE(zakr.WriteZakrNormaRayon(rate, current, true, record));

    const PositionState::stNormativRead after = stored(rate);
    EXPECT_EQ(TForm1CalcTexts::WriteValue(after.Values[0], 2), record.C1);
    EXPECT_EQ(TForm1CalcTexts::WriteValue(after.Values[2], 2), record.C3);

    std::vector<TTechPokazatel::stPokazateli> list;
    TTechPokazatel(state.Base).LoadPokazateli(rate, list);
    std::map<QString, TTechPokazatel::stPokazateli> by;
    for (const auto& p : list)
        by.try_emplace(p.ID, p);
    const long double total = NumberText::readFloatPrefix(record.C1);
    for (const auto& [cost, quantity] : {std::pair{"0006", "0016"}, {"0008", "0018"}, {"0010", "0017"}}) {
        SCOPED_TRACE(cost);
        ASSERT_TRUE(by.count(cost) && by.count(quantity));
        const long double q = NumberText::readFloatPrefix(by[quantity].VALUE.trimmed());
        ASSERT_GT(q, 0);
        EXPECT_NEAR(double(NumberText::readFloatPrefix(by[cost].VALUE_TEK) * q), double(total), 0.006);
    }
}

// The texts the pricing packs go to the fields only where they were packed
// to the field's digits: packed to others, the writer packs them itself.
TEST_F(ZakrNormaOnDemoBase, TextsPackedToOtherDigitsAreWrittenAsTheWriterPacksThem)
{
    openInCurrentPrices('u');
    const PositionKey rate = planned('u', false).at(0);
    const std::vector<RegionState::sRayon> regions{current};
    TForm1ZakrNormaCena zakr(*form);
    TForm1ZakrNormaCena::Closing closing = zakr.ClosingFor(regions, kOnes);
    const auto priced = [&] { return pricedInCurrentPrices(zakr, rate, regions, closing); };
    auto plain = priced();
    ASSERT_GT(std::count_if(plain[0].packed.begin(), plain[0].packed.end(), [](const auto& p) { return p.first > 0; }),
              10);
    plain[0].packed.clear();
    const auto packed = priced();
    for (auto& file : closing.fieldDigits)
        for (std::vector<int>& region : file)
            for (int& digits : region)
                digits = std::max(digits - 2, 0);
    const auto skewed = priced();
    dbf::Table& table = *TForm1Normativ(*form).PriceTable('u');
    const auto bytes = [&table] {
        QByteArray all;
        for (table.First(); !table.Eof(); table.Next())
            for (int i = 0; i < table.FieldCount(); ++i)
                all += table.Fields(i)->Bytes();
        return all;
    };
    const QByteArray before = bytes();
    ASSERT_TRUE(zakr.WriteZakrNormaRayons(rate, regions, true, plain));
    const QByteArray written = bytes();
    EXPECT_NE(written, before);
    for (const auto* records : {&skewed, &packed}) {
        ASSERT_TRUE(zakr.WriteZakrNormaRayons(rate, regions, true, *records));
        EXPECT_EQ(bytes(), written) << (records == &skewed ? "packed to other digits" : "packed");
    }
}

// A rate not enlarged priced as the workers price it keeps numbers, not
// texts: its row is written with the bytes of the record the reference path
// makes, whether its fields were packed by the pricing, left to the writer or
// packed to other digits (both made of the record's numbers).
class NumbersPackedOrNot : public ZakrNormaOnDemoBase, public ::testing::WithParamInterface<char> {};

TEST_P(NumbersPackedOrNot, WriteTheReferencePathsBytes)
{
    const char kind = GetParam();
    openInCurrentPrices(kind);
    // A rate with lines; the freight rates have none.
    std::vector<PositionKey> rates = planned(kind, true);
    for (const basegen::Position& p : plan.positions)
        if (kind == 't' && p.priceKind == kind)
            rates.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
    ASSERT_FALSE(rates.empty());
    const PositionKey rate = rates.front();
    const std::vector<RegionState::sRayon> regions{current};
    TForm1ZakrNormaCena zakr(*form);
    TForm1ZakrNormaCena::Closing closing = zakr.ClosingFor(regions, kOnes);
    const auto priced = [&] { return pricedInCurrentPrices(zakr, rate, regions, closing); };
    const auto packed = priced();
    ASSERT_GE(
        std::count_if(packed[0].packed.begin(), packed[0].packed.end(), [](const auto& p) { return p.first > 0; }), 4);
    auto unpacked = packed;
    unpacked[0].packed.clear();
    for (auto& file : closing.fieldDigits)
        for (std::vector<int>& region : file)
            for (int& digits : region)
                digits = std::max(digits - 2, 0);
    const auto skewed = priced();
    std::vector<TForm1ZakrNormaCena::stZakrNormaCena> reference(1);
    ASSERT_TRUE(zakr.CalcZakrNormaForRayon(rate, true, false, true, reference[0], kOnes));

    dbf::Table& table = *TForm1Normativ(*form).PriceTable(kind);
    ASSERT_TRUE(table.FindKey({UpperLetter(rate.tip), rate.sbor, rate.tabl, rate.poz}));
    const int from = 4; // the key's fields stay
    // Every price field blanked, so that each write writes them all.
    const auto blank = [&] {
        ASSERT_TRUE(table.FindKey({UpperLetter(rate.tip), rate.sbor, rate.tabl, rate.poz}));
        table.Edit();
        for (int i = from; i < table.FieldCount(); ++i)
            table.Fields(i)->SetAsString(QByteArray());
        table.Post();
    };
    const auto bytes = [&] {
        EXPECT_TRUE(table.FindKey({UpperLetter(rate.tip), rate.sbor, rate.tabl, rate.poz}));
        QByteArray all;
        for (int i = from; i < table.FieldCount(); ++i) {
            all += table.Fields(i)->Bytes();
            all += '|';
        }
        return all;
    };
    blank();
    const QByteArray empty = bytes();
    ASSERT_TRUE(zakr.WriteZakrNormaRayons(rate, regions, true, reference));
    const QByteArray written = bytes();
    ASSERT_NE(written, empty);
    using Records = std::vector<TForm1ZakrNormaCena::stZakrNormaCena>;
    for (const Records* records : {&packed, static_cast<const Records*>(&unpacked), &skewed}) {
        SCOPED_TRACE(records == &packed ? "packed" : records == &unpacked ? "left to the writer" : "other digits");
        blank();
        ASSERT_TRUE(zakr.WriteZakrNormaRayons(rate, regions, true, *records));
        EXPECT_EQ(bytes(), written);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NumbersPackedOrNot, ::testing::Values('e', 'z', 't'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

// A region's lines' prices given apart from the rows are those For puts in
// the rows, in its base region too where the pricing takes them (base M),
// with the same values of the region, also when kept region by region.
class LinesGivenApart : public ZakrNormaOnDemoBase, public ::testing::WithParamInterface<char> {};

TEST_P(LinesGivenApart, AreThePricesTheRegionsRowsTake)
{
    const char base = GetParam();
    openInCurrentPrices('e', base);
    std::vector<RegionState::sRayon> regions = ownPriceRegions(2);
    regions.insert(regions.begin(), current);
    ASSERT_EQ(regions.size(), 3u);
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_GE(rates.size(), 3u);
    TForm1ZakrNormaCena zakr(*form);
    LinePriceCache cache(*form, regions, {});
    int differing = 0, baseGiven = 0;
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(rates[k].Stored().toStdString());
        const PricingRegions reads = zakr.ReadForRayonList(rates[k], true, false, true, regions, &cache);
        std::optional<long double> first;
        for (size_t i = 0; i < regions.size(); ++i) {
            SCOPED_TRACE(regions[i].RAYON.toStdString());
            PricingRegions withRows = reads, apart = reads;
            // The copy given apart priced another region first: its rows hold that one's prices.
            apart.For((i + 1) % regions.size());
            // Every third kept region by region, for this region alone or for all.
            if (k == 1)
                apart.KeepRegionPrices(i, i + 1);
            else if (k == 2)
                apart.KeepRegionPrices(0, regions.size());
            const PricingInput& in = withRows.For(i);
            const PricingInput* lines = apart.ForLines(i);
            ASSERT_NE(lines, nullptr);
            ASSERT_EQ(lines->rows.size(), in.rows.size());
            ASSERT_FALSE(in.rows.empty());
            EXPECT_EQ(lines->baseRegion.has_value(), i == 0);
            EXPECT_EQ(in.baseRegion.has_value(), i == 0);
            if (in.baseRegion && lines->baseRegion) {
                EXPECT_EQ(lines->baseRegion->c, in.baseRegion->c);
                EXPECT_EQ(lines->baseRegion->special, in.baseRegion->special);
            }
            EXPECT_EQ(lines->current.c, in.current.c);
            EXPECT_EQ(lines->current.special, in.current.special);
            EXPECT_EQ(lines->stored, in.stored);
            // The base region's prices of the lines reach the pricing of base M alone.
            const bool takesBase = in.baseRegion && PricingCore::LinesTakeBasePrices(in);
            EXPECT_EQ(takesBase, base == 'M' && i == 0);
            const PricingLineSource source = apart.Lines(i);
            for (size_t j = 0; j < in.rows.size(); ++j) {
                const PricingRow& r = in.rows[j];
                PricingLinePrices given, inPlace;
                source.get(source.context, j, given);
                // Kept region by region, the same in place.
                source.Get(j, inPlace);
                EXPECT_EQ(inPlace.current, given.current) << j;
                EXPECT_EQ(inPlace.base, given.base) << j;
                EXPECT_EQ(source.current != nullptr, k > 0) << j;
                EXPECT_EQ(given.current, (std::array<long double, 3>{r.rv.Cena1, r.rv.Cena2, r.rv.TRUD_4})) << j;
                if (takesBase) {
                    EXPECT_EQ(given.base, (std::array<long double, 3>{r.baseCena1, r.baseCena2, r.baseTrud4})) << j;
                    baseGiven += r.baseCena1 > 0;
                }
                if (j == 0 && !first)
                    first = r.rv.Cena1;
                differing += j == 0 && r.rv.Cena1 != *first;
            }
        }
    }
    EXPECT_GT(differing, 0) << "the regions' prices differ, so a price of the wrong region shows";
    if (base == 'M') {
        EXPECT_GT(baseGiven, 0) << "base prices given, so a missing one shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, LinesGivenApart, ::testing::Values('G', 'M'));

// Every table below the base folder with its bytes.
FileBytes tablesOf(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files[it.filePath()] = f.readAll();
    }
    return files;
}

TEST_F(ZakrNormaOnDemoBase, AFailedWriteOfAnEnlargedRateUnderAGuardLeavesEveryTableAsItWas)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    openInCurrentPrices('u');
    calc.CalcParams.NCS = true;
    const PositionKey rate = planned('u', false).at(0);
    TForm1ZakrNormaCena::stZakrNormaCena record;
    ASSERT_TRUE(TForm1ZakrNormaCena(*form).CalcZakrNormaForRayon(rate, true, false, true, record, kOnes));
    ASSERT_FALSE(record.Pokazateli.empty());
    ASSERT_GT(record.OtherExpenses.Count(), 0);
    const QString folder = QFileInfo(state.Base.BaseFolder().str()).absoluteFilePath();
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([&] { return tablesOf(folder); },
                  [&] {
                      RegionState& regions = PartOf<RegionState>(*form);
                      if (!reopenOn(rate.tip + rate.sbor + rate.tabl + rate.poz))
                          return false;
                      regions.CurRayon = current;
                      return TWriteGuard::Run(QStringLiteral("Закрытие"), [&] {
                          if (!TForm1ZakrNormaCena(*form).WriteZakrNormaRayon(rate, current, true, record))
                              throw std::runtime_error("no row");
                      });
                  });
}

// A rate read once for several regions names the resources whose prices
// its reads took, also when its regions are gathered one by one (base "4"):
// the closing's read-ahead waits by them for the rates of the run it prices.
class RatesReadForRegions : public ZakrNormaOnDemoBase, public ::testing::WithParamInterface<char> {};

TEST_P(RatesReadForRegions, NameTheResourcesEveryRegionsGatheringRead)
{
    make(GetParam());
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    std::vector<RegionState::sRayon> regions = ownPriceRegions(3);
    ASSERT_GE(regions.size(), 2u);
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_GE(rates.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(rates[k].Stored().toStdString());
        PricingRegions reads = TForm1ZakrNormaCena(*form).ReadForRayonList(rates[k], true, false, false, regions);
        EXPECT_TRUE(reads.RowsKnown());
        std::set<QByteArray> named;
        for (size_t j = 0; j < reads.RowCount(); ++j)
            named.insert(QByteArray(reads.RowKey(j).bytes.data(), qsizetype(reads.RowKey(j).bytes.size())));
        for (size_t i = 0; i < regions.size(); ++i) {
            std::set<QByteArray> read;
            for (const PricingRow& row : reads.For(i).rows) {
                const SlotKey key = SlotKey::Of(row.rv);
                read.insert(QByteArray(key.bytes.data(), qsizetype(key.bytes.size())));
            }
            EXPECT_FALSE(read.empty());
            EXPECT_EQ(named, read) << "region " << regions[i].RAYON.toStdString();
        }
    }
}

// A transport rate read for several regions takes each region's overheads
// and profit, as the rate priced in that region alone finds them.
TEST_F(ZakrNormaOnDemoBase, ATransportRateReadForRegionsTakesEachRegionsOverheads)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    dbf::Table* t = nullptr;
    PositionKey rate;
    ASSERT_NO_FATAL_FAILURE(openFirstTransportRate(t, rate));
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    ASSERT_GE(regions.size(), 4u);
    // The file's first rate, each region its own percentages taken from the file.
    t->Edit();
    for (int i = 0; i < t->FieldCount(); ++i) {
        dbf::Field& f = *t->Fields(i);
        const QString name = f.FieldName();
        bool region = false;
        const int number = name.mid(8).toInt(&region);
        if (region && (name.startsWith(u"NR_PRC_R") || name.startsWith(u"SP_PRC_R")))
            f.SetAsString(
                PackFieldText(*state.CommonDll, QString::number(number + (name[0] == u'N' ? 80 : 40)), 2 * f.Size()));
    }
    t->FieldByName("VKL_NR_SP").SetAsString("*");
    t->Post();

    PricingRegions reads = TForm1ZakrNormaCena(*form).ReadForRayonList(rate, true, false, false, regions);
    std::set<long double> percentages;
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE(regions[i].RAYON.toStdString());
        const std::optional<PricingInput::NrSp> alone = TForm1Pricing(*form).TransportNrSp(rate, regions[i]);
        ASSERT_TRUE(alone.has_value());
        const std::optional<PricingInput::NrSp>& read = reads.For(i).nrSp;
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->vkl, alone->vkl);
        EXPECT_EQ(read->nrPrc, alone->nrPrc);
        EXPECT_EQ(read->spPrc, alone->spPrc);
        percentages.insert(read->nrPrc);
    }
    EXPECT_EQ(percentages.size(), regions.size()) << "every region its own";
}

// A transport rate read again, after its row was written through the
// window's table, takes what was written: the handle the reads keep open
// sees every write; the window's table stays on its row.
TEST_F(ZakrNormaOnDemoBase, ATransportRateReadAgainTakesTheOverheadsWrittenSince)
{
    dbf::Table* t = nullptr;
    PositionKey rate;
    ASSERT_NO_FATAL_FAILURE(openFirstTransportRate(t, rate));
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    ASSERT_GE(regions.size(), 2u);
    const auto write = [&](const QString& nrPrc, const QByteArray& vkl) {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        ASSERT_TRUE(t->FindKey({rate.tip, rate.sbor, rate.tabl, rate.poz}));
        t->Edit();
        dbf::Field& f = t->FieldByName(QLatin1StringView(prices::RegionFieldName(regions[1], "NR_PRC_R")));
        f.SetAsString(PackFieldText(*state.CommonDll, nrPrc, 2 * f.Size()));
        t->FieldByName("VKL_NR_SP").SetAsString(vkl);
        t->Post();
        t->Last();
    };
    for (const auto& [nrPrc, vkl] :
         {std::pair{QStringLiteral("17"), QByteArray("*")}, std::pair{QStringLiteral("23.5"), QByteArray(" ")}}) {
        SCOPED_TRACE(nrPrc.toStdString());
        write(nrPrc, vkl);
        const quint32 recNo = t->RecNo();
        PricingRegions reads = TForm1ZakrNormaCena(*form).ReadForRayonList(rate, true, false, false, regions);
        EXPECT_EQ(t->RecNo(), recNo) << "the window's table stays on its row";
        const std::optional<PricingInput::NrSp>& read = reads.For(1).nrSp;
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->nrPrc, NumberText::readFloatPrefix(nrPrc));
        EXPECT_EQ(read->vkl, vkl == "*");
        for (size_t i = 0; i < regions.size(); ++i) {
            const std::optional<PricingInput::NrSp> alone = TForm1Pricing(*form).TransportNrSp(rate, regions[i]);
            ASSERT_TRUE(alone.has_value());
            const std::optional<PricingInput::NrSp>& r = reads.For(i).nrSp;
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->vkl, alone->vkl);
            EXPECT_EQ(r->nrPrc, alone->nrPrc);
            EXPECT_EQ(r->spPrc, alone->spPrc);
        }
    }
}

// The rows a run keeps across rates carry the lines' prices they were last
// given: a rate read with another cache (its regions in another order) takes
// that cache's prices, and every rate its own lines, as a read with no cache.
TEST_F(ZakrNormaOnDemoBase, RowsKeptAcrossCachesTakeEachCachesPrices)
{
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    std::vector<RegionState::sRayon> regions = ownPriceRegions(3);
    ASSERT_EQ(regions.size(), 3u);
    const std::vector<RegionState::sRayon> priced(regions.begin(), regions.begin() + 2);
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_GE(rates.size(), 4u);
    const auto prices = [&](PricingRegions& reads) {
        std::vector<std::array<long double, 3>> out;
        for (size_t i = 0; i < reads.Count(); ++i)
            for (const PricingRow& row : reads.For(i).rows)
                out.push_back({row.rv.Cena1, row.rv.Cena2, row.rv.TRUD_4});
        return out;
    };
    std::vector<std::vector<std::array<long double, 3>>> plain;
    for (size_t k = 0; k < 4; ++k) {
        PricingRegions reads = TForm1ZakrNormaCena(*form, false).ReadForRayonList(rates[k], true, false, false, priced);
        plain.push_back(prices(reads));
        ASSERT_FALSE(plain.back().empty());
    }
    bool regionsDiffer = false;
    for (const auto& rate : plain)
        for (size_t j = 0; j < rate.size() / 2; ++j)
            regionsDiffer = regionsDiffer || rate[j] != rate[j + rate.size() / 2];
    ASSERT_TRUE(regionsDiffer) << "the fixture needs prices that differ by region";

    TForm1ZakrNormaCena zakr(*form);
    const std::vector<RegionState::sRayon> reversed(regions.rbegin(), regions.rend());
    for (const std::vector<RegionState::sRayon>& order : {regions, reversed, regions}) {
        LinePriceCache cache(*form, order, {});
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(rates[k].Stored().toStdString() + " first region " + order.front().RAYON.toStdString());
            PricingRegions reads = zakr.ReadForRayonList(rates[k], true, false, false, priced, &cache);
            EXPECT_EQ(prices(reads), plain[k]);
        }
    }
}

// A resource met with its type letter in either case (accounted or not) is
// read once a run: both find the prices a read of either case gives.
TEST_F(ZakrNormaOnDemoBase, AResourceInEitherLetterCaseIsReadOnceWithTheSamePrices)
{
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_FALSE(rates.empty());
    PricingRegions reads =
        TForm1ZakrNormaCena(*form, false).ReadForRayonList(rates.front(), true, false, false, regions);
    ASSERT_GT(reads.RowCount(), 0u);
    const auto readAfresh = [&](const PositionKey& key) {
        std::vector<std::pair<bool, std::array<long double, 3>>> out;
        PositionState::stNormativRead read;
        TForm1Normativ(*form, read)
            .ReadNormativRayons(key, TForm1Normativ::Depth::Prices, regions, [&](size_t, int result) {
                out.emplace_back(result == 1,
                                 std::array<long double, 3>{read.Values[6], read.Values[7], read.Values[9]});
            });
        return out;
    };
    const auto kept = [](const LinePriceCache::Reads& r) {
        std::vector<std::pair<bool, std::array<long double, 3>>> out;
        for (const LinePriceCache::Read& one : r)
            out.emplace_back(one.found, one.values);
        return out;
    };
    int found = 0;
    for (size_t j = 0; j < reads.RowCount(); ++j) {
        const SlotKey key = reads.RowKey(j);
        const QByteArray slot(key.bytes.data(), key.bytes.back());
        const PositionKey stored(slot.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3));
        const QByteArray lowerTip = CodePage::toOem(CodePage::fromOem(stored.tip).toLower());
        const QByteArray upperTip = CodePage::toOem(CodePage::fromOem(stored.tip).toUpper());
        if (lowerTip == upperTip)
            continue;
        const PositionKey lower(lowerTip, stored.sbor, stored.tabl, stored.poz);
        const PositionKey upper(upperTip, stored.sbor, stored.tabl, stored.poz);
        SCOPED_TRACE(slot.toHex().toStdString());
        LinePriceCache cache(*form, regions, {});
        const LinePriceCache::Reads* first = cache.Find(lower);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(cache.Find(upper), first) << "read once";
        EXPECT_EQ(kept(*first), readAfresh(lower));
        EXPECT_EQ(kept(*first), readAfresh(upper));
        for (const LinePriceCache::Read& one : *first)
            found += one.found;
    }
    EXPECT_GT(found, 0);
}

// The resources the run may change are the run's rates, in either letter
// case, among many keys: each is read each time, and no other key is taken
// for one, whichever keys share a hash's bits.
TEST_F(ZakrNormaOnDemoBase, TheRunsRatesAloneAreReadEachTime)
{
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_GE(rates.size(), 2u);
    const QByteArray upper = CodePage::toOem(QStringLiteral("Е")), lower = CodePage::toOem(QStringLiteral("е"));
    const auto made = [](const QByteArray& tip, int n) {
        const QByteArray digits = QByteArray::number(n).rightJustified(9, '0');
        return PositionKey(tip, digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3));
    };
    // Every even number a rate, every odd one not; the base's first rate
    // among the rates, its second not.
    constexpr int kKeys = 60000;
    QSet<QByteArray> fresh;
    for (int n = 0; n < kKeys; n += 2)
        fresh.insert(made(upper, n).WithUpperTip().Stored());
    fresh.insert(rates[0].WithUpperTip().Stored());
    LinePriceCache cache(*form, regions, fresh);
    int wrong = 0;
    for (int n = 0; n < kKeys; ++n)
        for (const QByteArray& tip : {upper, lower}) {
            const PositionKey key = made(tip, n);
            const bool want = n % 2 == 0;
            wrong += cache.Fresh(key) != want;
            wrong += cache.Fresh(SlotKey::Of(key)) != want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(cache.Fresh(rates[0]));
    EXPECT_EQ(cache.Find(rates[0]), nullptr) << "read each time";
    EXPECT_FALSE(cache.Fresh(rates[1]));
    EXPECT_NE(cache.Find(rates[1]), nullptr);
    LinePriceCache none(*form, regions, {});
    EXPECT_FALSE(none.Fresh(rates[0]));
    EXPECT_NE(none.Find(rates[0]), nullptr);
}

// A run given in its order keeps a rate of the run apart for the rates
// before it (until it is written) and after it (once written): a rate
// priced after the write sees the new prices; its own reads, one met twice
// and one written before the reader but not yet are read each time.
TEST_F(ZakrNormaOnDemoBase, ARunsRateIsKeptApartBeforeAndAfterItsWrite)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    const std::vector<PositionKey> rates = planned('e', true);
    ASSERT_GE(rates.size(), 3u);
    // A material of the first rate priced in the first region stands for a
    // rate of the run whose prices its write changes.
    PricingRegions reads = TForm1ZakrNormaCena(*form, false).ReadForRayonList(rates[0], true, false, false, regions);
    std::optional<PositionKey> priced;
    TForm1Normativ reader(*form);
    for (size_t j = 0; j < reads.RowCount() && !priced; ++j) {
        const SlotKey key = reads.RowKey(j);
        const QByteArray slot(key.bytes.data(), key.bytes.back());
        const PositionKey k(slot.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3));
        if (reader.PriceKind(k.tip) == "c" && reads.FoundC1(j, 0).value_or(0) > 0)
            priced = k;
    }
    ASSERT_TRUE(priced.has_value());
    const PositionKey& twice = rates[2];
    const std::vector<PositionKey> run{rates[0], *priced, rates[1], twice, twice.WithUpperTip()};
    LinePriceCache cache(*form, regions, LinePriceCache::RunOrder(run));
    const SlotKey own = SlotKey::Of(*priced);
    const auto key = [&] { return *priced; };

    const struct {
        const PositionKey& key;
        uint32_t place;
    } places[] = {{rates[0], 0},
                  {*priced, 1},
                  {priced->WithUpperTip(), 1},
                  {rates[1], 2},
                  {twice, LinePriceCache::kNoPlace},
                  {rates.back(), LinePriceCache::kNoPlace}};
    for (const auto& p : places)
        EXPECT_EQ(cache.RunPlace(SlotKey::Of(p.key)), p.place) << p.key.Stored().toHex().toStdString();
    EXPECT_TRUE(cache.Fresh(*priced));
    EXPECT_EQ(cache.Find(*priced), nullptr) << "Find reads a rate of the run each time";

    cache.WrittenBefore(0);
    const LinePriceCache::Reads* before = cache.FindRun(own, 0, key);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(cache.FindRun(own, 0, key), before) << "kept until its write";
    EXPECT_EQ(cache.FindRun(own, 1, key), nullptr) << "its own";
    EXPECT_EQ(cache.FindRun(own, 2, key), nullptr) << "written before the reader, not yet";
    EXPECT_EQ(cache.FindRun(own, LinePriceCache::kNoPlace, key), nullptr);
    EXPECT_EQ(cache.FindRun(SlotKey::Of(twice), 0, [&] { return twice; }), nullptr) << "met twice";
    const long double old = (*before)[0].values[0];
    ASSERT_GT(old, 0);

    // Its write: every region's price changed.
    dbf::Table* t = reader.PriceTable('c');
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->FindKeyBytes({UpperLetterView(priced->tip), priced->sbor, priced->tabl, priced->poz}));
    t->Edit();
    for (int i = 0; i < t->FieldCount(); ++i)
        if (dbf::Field& f = *t->Fields(i); f.FieldName().startsWith(u"C5_R"))
            f.SetAsString(PackFieldText(*state.CommonDll, QStringLiteral("777"), 2 * f.Size()));
    t->Post();

    cache.WrittenBefore(2);
    const LinePriceCache::Reads* after = cache.FindRun(own, 2, key);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ((*after)[0].values[0], 777.0L) << "the new prices";
    EXPECT_EQ((*before)[0].values[0], old) << "a kept read never changes";
    EXPECT_EQ(cache.FindRun(own, 4, key), after) << "kept from its write on";
    EXPECT_EQ(cache.FindRun(own, 0, key), nullptr) << "written after the reader, but written";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RatesReadForRegions, ::testing::Values('G', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace

namespace {

// A base-price closing of every enlarged rate of demo base G for regions 01
// to 03, its lines opened: each region's overheads and profit are written, the rates of the
// region applied to the written C2 + C4 (as read before: NR_PRC_R, SP_PRC_R),
// and UKRUP\Limit.dbf keeps every row, the alternatives not priced as they
// were.
TEST_F(ZakrNormaOnDemoBase, ABasePriceClosingWritesTheEnlargedRatesOverheadsAndKeepsEveryLimitRow)
{
    make('G');
    ASSERT_GE(collectionOfKind('u'), 0);
    openCollection(collectionOfKind('u'));
    const std::vector<RegionState::sRayon> regions = ownPriceRegions(3);
    ASSERT_EQ(regions.size(), 3u);
    const std::vector<PositionKey> rates = planned('u', false);
    ASSERT_FALSE(rates.empty());
    const QString limitPath = root + QStringLiteral("/NB/DEMO_G/UKRUP/Limit.dbf");
    const TableSnapshot limitsBefore = BaseSnapshot::Take(QFileInfo(limitPath).absolutePath()).table("limit.dbf");
    ASSERT_EQ(limitsBefore.records.size(), 252u);
    std::map<std::pair<int, size_t>, std::pair<long double, long double>> rateOf; // (rate, region) -> NR, SP %
    for (size_t r = 0; r < regions.size(); ++r) {
        current = regions[r];
        for (size_t i = 0; i < rates.size(); ++i) {
            const auto& ed = stored(rates[i]).Normativ.EdRaszenka;
            rateOf[{int(i), r}] = {ed.NR_PRC_R, ed.SP_PRC_R};
        }
    }

    TForm1ZakrNormaCena zakr(*form);
    for (const PositionKey& rate : rates) {
        std::vector<TForm1ZakrNormaCena::stZakrNormaCena> records;
        zakr.CalcZakrNormaForRayonList(rate, true, true, false, regions, records, kOnes);
        ASSERT_TRUE(zakr.WriteZakrNormaRayons(rate, regions, false, records));
    }

    int withOverheads = 0;
    for (size_t r = 0; r < regions.size(); ++r) {
        current = regions[r];
        for (size_t i = 0; i < rates.size(); ++i) {
            SCOPED_TRACE(testing::Message() << i << " in " << regions[r].RAYON.toStdString());
            const PositionState::stNormativRead after = stored(rates[i]);
            const auto& ed = after.Normativ.EdRaszenka;
            const auto [nrPrc, spPrc] = rateOf[{int(i), r}];
            EXPECT_EQ(pricing_test::decimal(ed.NR_PRC_R), pricing_test::decimal(nrPrc));
            EXPECT_EQ(pricing_test::decimal(ed.SP_PRC_R), pricing_test::decimal(spPrc));
            const long double base = after.Values[1] + after.Values[3]; // C2 + C4
            EXPECT_EQ(pricing_test::decimal(ed.NR_R),
                      pricing_test::decimal(rounding::RoundValue(base * nrPrc * 0.01L, 2)));
            EXPECT_EQ(pricing_test::decimal(ed.SP_R),
                      pricing_test::decimal(rounding::RoundValue(base * spPrc * 0.01L, 2)));
            withOverheads += ed.NR_R > 0 && ed.SP_R > 0;
            if (i == 1 && r == 0) {
                // 2359.96 + the machines' wages (each consumption x C4_X01 to 2
                // places) 6036.40 = 8396.36: 95 % is 7976.542, 7976.54; 50 % is
                // 4198.18.
                EXPECT_EQ(pricing_test::decimal(base), pricing_test::decimal(8396.36L));
                EXPECT_EQ(pricing_test::decimal(ed.NR_R), pricing_test::decimal(7976.54L));
                EXPECT_EQ(pricing_test::decimal(ed.SP_R), pricing_test::decimal(4198.18L));
            }
            if (i == 0 && r == 0) {
                // У01-01-001-01 in region 01, every line opened: 95 % and 50 % of
                // 24454.41 + 16890.28 = 41344.69 give 39277.4555 and 20672.345.
                EXPECT_EQ(pricing_test::decimal(ed.NR_R), pricing_test::decimal(39277.46L));
                EXPECT_EQ(pricing_test::decimal(ed.SP_R), pricing_test::decimal(20672.35L));
            }
        }
    }
    EXPECT_EQ(withOverheads, int(rates.size() * regions.size()));

    const TableSnapshot limitsAfter = BaseSnapshot::Take(QFileInfo(limitPath).absolutePath()).table("limit.dbf");
    EXPECT_EQ(limitsAfter.records.size(), 252u) << "every row kept";
    // The rows not chosen of a group stay as they were.
    const int daNet = int(limitsBefore.fields.indexOf("DA_NET")), gruppa = int(limitsBefore.fields.indexOf("GRUPPA"));
    ASSERT_GE(daNet, 0);
    ASSERT_GE(gruppa, 0);
    std::multiset<QList<QByteArray>> alternativesBefore, alternativesAfter;
    for (const auto& rec : limitsBefore.records)
        if (!rec[gruppa].trimmed().isEmpty() && rec[daNet].trimmed().isEmpty())
            alternativesBefore.insert(rec);
    for (const auto& rec : limitsAfter.records)
        if (!rec[gruppa].trimmed().isEmpty() && rec[daNet].trimmed().isEmpty())
            alternativesAfter.insert(rec);
    EXPECT_FALSE(alternativesBefore.empty());
    EXPECT_EQ(alternativesAfter, alternativesBefore);
}

} // namespace

namespace {

// A current-price closing composes the enlarged rate at its level 1 too: the
// amounts go to LIMCAL_TEK, the field of current prices, and LIMIT_CALC keeps
// the base-price amounts; the alternatives stay.
TEST_F(ZakrNormaOnDemoBase, ACurrentPriceClosingWritesTheLimitAmountsAsCurrentPrices)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    openInCurrentPrices('u');
    const std::vector<PositionKey> rates = planned('u', false);
    ASSERT_FALSE(rates.empty());
    const PositionKey& rate = rates[0];
    std::vector<TLimitZatrat::stLimitZatrat> before;
    TLimitZatrat(state.Base).LoadLimits(rate, before);
    ASSERT_GT(before.size(), TLimitZatrat::PricedRows(before).size()) << "with alternatives";

    TForm1ZakrNormaCena zakr(*form);
    TForm1ZakrNormaCena::stZakrNormaCena record;
    ASSERT_TRUE(zakr.CalcZakrNormaForRayon(rate, true, true, true, record, kOnes));
    ASSERT_TRUE(zakr.WriteZakrNormaRayon(rate, current, true, record));

    std::vector<TLimitZatrat::stLimitZatrat> after;
    TLimitZatrat(state.Base).LoadLimits(rate, after);
    ASSERT_EQ(after.size(), before.size());
    const std::vector<const TLimitZatrat::stLimitZatrat*> pricedRows = TLimitZatrat::PricedRows(before);
    int priced = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].ID_LIMIT.toStdString());
        if (std::find(pricedRows.begin(), pricedRows.end(), &before[i]) == pricedRows.end()) {
            EXPECT_EQ(after[i], before[i]) << "an alternative stays";
            continue;
        }
        EXPECT_EQ(after[i].LIMIT_CALC, before[i].LIMIT_CALC) << "the base-price amount stays";
        ASSERT_TRUE(record.OtherExpenses.Exists(Str::CStr(after[i].ID_LIMIT)));
        const long double amount = record.OtherExpenses.Get(Str::CStr(after[i].ID_LIMIT)).GetPrice(1);
        EXPECT_EQ(after[i].LIMCAL_TEK, WString::FloatToStr(amount));
        priced += amount != 0;
    }
    EXPECT_GT(priced, 0);
}

} // namespace
