// The position reader for a region passed to it, over the window's base or
// another OpenBase on the same files, against the reads of the window's
// reader under a region scope: every member of the record, in every region of
// the demo bases G and M, for a collection of rates and one of machines.

#include "positions/ReadRecordText.h"
#include "support/DemoBaseFixture.h"

#include "basefiles/TForm1Normativ.h"
#include "core/TCommonDLL.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"

using namespace testing_support;

namespace {

// The window's record as a read.
PositionRecords::stNormativRead windowRecord(const TForm1& form)
{
    const PositionState& position = PartOf<PositionState>(form);
    return {position.Normativ,  position.NormativExtra, position.CurValues,
            position.MassNetto, position.MassBrutto,    position.Trud2Text};
}

struct Answer {
    int result = 0;
    QStringList record;
    bool operator==(const Answer&) const = default;
};

class RegionReader : public DemoBaseFixture, public ::testing::WithParamInterface<char> {
protected:
    std::vector<PositionKey> positionsOf(int collection) const
    {
        const basegen::Collection& c = plan.collections.at(collection);
        std::vector<PositionKey> keys;
        for (const basegen::Position& p : plan.positions)
            if (p.key.left(4) == c.tip + c.sbor)
                keys.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        return keys;
    }
};

TEST_P(RegionReader, GivesTheReadsOfTheWindowUnderARegionScopeInEveryRegion)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regionState = part<RegionState>();
    make(GetParam());
    const int rates = collectionOfKind('e'), machines = collectionOfKind('x');
    ASSERT_GE(rates, 0);
    ASSERT_GE(machines, 0);
    openCollection(rates);
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    ASSERT_GE(regions.size(), 3u);
    ASSERT_TRUE(std::any_of(regions.begin(), regions.end(), [](const auto& r) { return !r.RAYON_BASE.isEmpty(); }))
        << "current-price regions are read too";

    // The same files opened again in a base of their own.
    OpenBase other;
    other.SetFolders(state.Install.PathNB, state.Install.PathDop);
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i) {
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        o.showError = 0;
        if (QFileInfo(other.File(MainWindowState::PriceTableId(i)).str()).isFile()) {
            ASSERT_NE(other.Open({MainWindowState::PriceTableId(i), 0}, o), nullptr);
        }
    }
    const RegionState::sRayon current = regionState.CurRayon;

    int read = 0, differing = 0;
    for (int collection : {rates, machines}) {
        const std::vector<PositionKey> keys = positionsOf(collection);
        ASSERT_GE(keys.size(), 5u);
        for (const PositionKey& key : keys) {
            SCOPED_TRACE(CodePage::fromOem(key.tip + key.sbor + key.tabl + key.poz).toStdString());
            // The window's reader under a region scope, region by region.
            std::vector<Answer> expected;
            for (const RegionState::sRayon& r : regions) {
                const prices::CurRayonScope scope(*form, r);
                const int result = TForm1Normativ(*form).ReadNormativ(key, true);
                expected.push_back({result, flatten(windowRecord(*form))});
            }
            read += std::count_if(expected.begin(), expected.end(), [](const Answer& a) { return a.result == 1; });
            differing += std::any_of(expected.begin(), expected.end(),
                                     [&](const Answer& a) { return a.record != expected.front().record; });

            // A region passed to a reader of its own, one region a read.
            PositionRecords::stNormativRead scratch = windowRecord(*form);
            for (size_t i = 0; i < regions.size(); ++i) {
                if (i == 0)
                    scratch = {};
                TForm1Normativ reader(*form, scratch, {regions[i], nullptr, {}});
                const int result = reader.ReadNormativ(key, true);
                EXPECT_EQ((Answer{result, flatten(scratch)}).record, expected[i].record)
                    << regions[i].RAYON.toStdString();
                EXPECT_EQ(result, expected[i].result);
            }
            // All regions through the window's record, then through the other base, the row sought once.
            for (const OpenBase* base : std::initializer_list<const OpenBase*>{nullptr, &other}) {
                PositionRecords::stNormativRead into;
                TForm1Normativ reader(*form, into, {std::nullopt, base, state.Install.TipNB});
                reader.ReadNormativRayons(key, TForm1Normativ::Depth::Full, regions, [&](size_t i, int result) {
                    EXPECT_EQ(result, expected[i].result) << regions[i].RAYON.toStdString();
                    EXPECT_EQ(flatten(into), expected[i].record) << regions[i].RAYON.toStdString();
                });
            }
            EXPECT_EQ(regionState.CurRayon.RAYON, current.RAYON) << "the window's region is left alone";
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(differing, 0) << "prices differ between regions, so a wrong region shows";
}

// A read for a pricing leaves the values and the rate's own record as the
// full read leaves them, for every kind of position the demo bases hold, in
// every region, also after a full read of another position.
TEST_P(RegionReader, APricingsReadGivesTheValuesAndTheRatesRecordOfTheFullRead)
{
    make(GetParam());
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    ASSERT_GE(regions.size(), 3u);
    // A region the price files have no fields of, between two that they have:
    // its read finds nothing, and the record holds what the reset left.
    RegionState::sRayon none;
    none.RAYON = QStringLiteral("99");
    regions.insert(regions.begin() + 1, none);
    // The members the pricing's read promises, as texts.
    const auto promised = [](const PositionRecords::stNormativRead& r) {
        PositionRecords::stNormativRead only;
        only.Values = r.Values;
        only.Normativ.EdRaszenka = r.Normativ.EdRaszenka;
        return flatten(only);
    };
    int kinds = 0, read = 0, trud2 = 0;
    for (const char kind : QByteArray("ezutcxlmgop")) {
        const int collection = collectionOfKind(kind);
        if (collection < 0)
            continue;
        ++kinds;
        const std::vector<PositionKey> keys = positionsOf(collection);
        // TRUD_2 given in the first position's row, where the file has the field.
        if (dbf::Table* t = TForm1Normativ(*form).PriceTable(kind);
            t && t->FindField("TRUD_2") &&
            t->FindKey({UpperLetter(keys.front().tip), keys.front().sbor, keys.front().tabl, keys.front().poz})) {
            t->Edit();
            dbf::Field& f = t->FieldByName("TRUD_2");
            f.SetAsString(PackFieldText(*part<MainWindowState>().CommonDll, QStringLiteral("2.75"), 2 * f.Size()));
            t->Post();
        }
        for (const PositionKey& key : keys) {
            SCOPED_TRACE(CodePage::fromOem(key.tip + key.sbor + key.tabl + key.poz).toStdString());
            std::vector<Answer> full;
            PositionRecords::stNormativRead into;
            TForm1Normativ reader(*form, into);
            reader.ReadNormativRayons(key, TForm1Normativ::Depth::Full, regions, [&](size_t, int result) {
                full.push_back({result, promised(into)});
            });
            // The record left as another position's full read leaves it.
            reader.ReadNormativRayons(keys.front(), TForm1Normativ::Depth::Full, std::span(regions).first(1),
                                      [](size_t, int) {});
            reader.ReadNormativRayons(key, TForm1Normativ::Depth::Pricing, regions, [&](size_t i, int result) {
                EXPECT_EQ(result, full[i].result) << regions[i].RAYON.toStdString();
                EXPECT_EQ(promised(into), full[i].record) << regions[i].RAYON.toStdString();
                read += result == 1;
                trud2 += into.Values[8] == 2.75L;
            });
        }
    }
    EXPECT_GE(kinds, 4);
    EXPECT_GT(read, 0);
    EXPECT_GT(trud2, 0) << "a TRUD_2 given is read";
}

INSTANTIATE_TEST_SUITE_P(DemoBases, RegionReader, ::testing::Values('G', 'M'));

} // namespace
