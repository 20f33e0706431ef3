// The rows of a run's rates made from each resource's row once: every rate
// of demo base G with a resource part gives the rows the resource part's
// price-less read gives, marked as the closing marks them or, for a print of
// the rates, left as the read gives them, with the split codes, determinants
// and accrual kinds the gathering gives those rows, under each set of marks'
// options, the first time and from what was kept,
// enlarged rates with their pairs' Delta, K and equipment flags; unmarked,
// every rate priced in three regions to the bit as from the read rows; a unit
// renamed in the units' table is read again, the rows made before keeping
// their own; a resource met again in a rate is made once; with the resource
// book open, only the rates it names no line of are made.

#include "calculation/RunResursRows.h"

#include "core/OpenBase.h"
#include "domain/KeyParts.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/ResursPartyCache.h"
#include "basefiles/TForm1ResursParty.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "core/CcExc.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "pricing/PricingTestSupport.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace testing_support;

namespace {

class RunRowsOnDemoBase : public DemoBaseFixture {
protected:
    std::vector<PositionKey> rates(bool enlarged) const
    {
        std::vector<PositionKey> keys;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.resources > 0 && (p.priceKind == 'u') == enlarged)
                keys.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        return keys;
    }

    // The read's rows of a rate, marked (none: as read), and the
    // determinants it found; `changed` counts the rows the marks change.
    std::vector<PositionState::RV> readRows(const PositionKey& rate, const std::optional<RunResursRows::Marks>& m,
                                            std::vector<QString>& oprs, int& changed)
    {
        PositionState& position = PartOf<PositionState>(*form);
        TForm1ResursParty(*form).ReadResursPartyPricing(rate, &oprs, nullptr, false);
        std::vector<PositionState::RV> rows = position.ResursRows2;
        for (PositionState::RV& rv : rows) {
            const QString was = rv.Kod;
            if (m)
                TForm1ZakrNormaCena::MarkResursRow(rv, (*m)[0], (*m)[1], (*m)[2]);
            changed += rv.Kod != was;
        }
        return rows;
    }

    // An accrual planted into a free slot of the first record of each of
    // the first rates that have one: the letter of the record's first
    // resource made "н".
    int plantAccruals(const std::vector<PositionKey>& keys, int count)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        dbf::Table& parts = *state.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, state.Install.TipNB);
        const QByteArray accrual = CodePage::toOem(QStringLiteral("н"));
        int planted = 0;
        for (const PositionKey& rate : keys) {
            if (planted == count)
                break;
            TForm1ResursParty(*form).SetRangeResursParty(rate);
            for (parts.First(); !parts.Eof(); parts.Next()) {
                QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
                const int free = l.FreeSlot(kod);
                if (free < 0 || ResursPartLayout::IsFree(l.Slot(kod, 0)))
                    continue;
                QByteArray slot = l.Slot(kod, 0).toByteArray();
                slot[0] = accrual[0];
                kod.replace(qsizetype(free) * l.W, l.W, slot);
                parts.Edit();
                parts.FieldByName("KOD").SetAsString(kod);
                parts.Post();
                ++planted;
                break;
            }
        }
        return planted;
    }

    // The first resource of `rate` made its equipment in a new equipment
    // table, opened.
    void plantEquipment(const PositionKey& rate)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        PositionState& position = PartOf<PositionState>(*form);
        TForm1ResursParty(*form).ReadResursPartyPricing(rate, nullptr, nullptr, false);
        ASSERT_FALSE(position.ResursRows2.empty());
        const PositionState::RV& r = position.ResursRows2.front();
        const QString path = root + QStringLiteral("/NB/DEMO_G/Ukrup/Oborud.dbf");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            basegen::TableWriter w(path, schema::table(schema::TableId::Oborud).fieldsFor(u"G", false));
            w.append();
            for (const auto& [name, value] : {std::pair{"TIP", rate.tip},
                                              {"SBOR", rate.sbor},
                                              {"TABL", rate.tabl},
                                              {"POZ", rate.poz},
                                              {"TIP_R", UpperLetter(r.TIP)},
                                              {"SBOR_R", r.SBOR},
                                              {"TABL_R", r.TABL},
                                              {"POZ_R", r.POZ}})
                w.set(name, value);
            w.post();
        }
        OpenBase::Options options;
        options.index = QStringLiteral("TSTP_IND");
        ASSERT_NE(state.OborudTable1.Open(options), nullptr);
    }

    static void expectSame(const PositionState::RV& a, const PositionState::RV& b, const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(a.Row, b.Row);
        EXPECT_EQ(a.Kod, b.Kod);
        EXPECT_EQ(a.EdIzm, b.EdIzm);
        EXPECT_EQ(a.R_KEI, b.R_KEI);
        EXPECT_EQ(a.Spare, b.Spare);
        EXPECT_EQ(a.Naim, b.Naim);
        EXPECT_EQ(a.ID_RES, b.ID_RES);
        EXPECT_EQ(a.Lookup1, b.Lookup1);
        EXPECT_EQ(a.Lookup2, b.Lookup2);
        EXPECT_EQ(a.TIP, b.TIP);
        EXPECT_EQ(a.SBOR, b.SBOR);
        EXPECT_EQ(a.TABL, b.TABL);
        EXPECT_EQ(a.POZ, b.POZ);
        EXPECT_EQ(a.Cena1, b.Cena1);
        EXPECT_EQ(a.Cena2, b.Cena2);
        EXPECT_EQ(a.Rashod, b.Rashod);
        EXPECT_EQ(a.TRUD_4, b.TRUD_4);
        EXPECT_EQ(a.Delta, b.Delta);
        EXPECT_EQ(a.K, b.K);
        EXPECT_EQ(a.RashodText, b.RashodText);
        EXPECT_EQ(a.KPrivText, b.KPrivText);
        EXPECT_EQ(a.Flag, b.Flag);
        EXPECT_EQ(a.CyrillicKod, b.CyrillicKod);
    }

    // What the gathering makes of the read's rows.
    PricingInput gathered(const PositionKey& rate, const std::vector<PositionState::RV>& rows,
                          const std::vector<QString>& oprs)
    {
        PositionState& position = PartOf<PositionState>(*form);
        TForm1Pricing::Request request;
        request.key = rate;
        request.kod = TForm1KodNormativa(*form).MakeKodNormativa(rate);
        request.listOrder = true;
        request.readResurs = false;
        request.regionValuesLater = true;
        request.rowOprs = oprs;
        position.ResursRows2 = rows;
        return TForm1Pricing(*form).Gather(request);
    }
};

TEST_F(RunRowsOnDemoBase, EveryRatesRowsAreTheReadsMarkedTheFirstTimeAndFromWhatWasKept)
{
    open('G');
    dropResourceBook();
    std::vector<PositionKey> keys = rates(false);
    ASSERT_GE(keys.size(), 20u);
    ASSERT_EQ(plantAccruals(keys, 3), 3);
    const std::vector<PositionKey> enlarged = rates(true);
    ASSERT_FALSE(enlarged.empty());
    keys.insert(keys.end(), enlarged.begin(), enlarged.end());
    plantEquipment(enlarged.front());
    ASSERT_FALSE(HasFatalFailure());
    // Account, open by force, current prices; none: no marks. The marks of
    // the second case change an accrual's letter; left unmarked, it stays.
    const std::optional<RunResursRows::Marks> cases[] = {RunResursRows::Marks{true, true, false},
                                                         RunResursRows::Marks{false, false, false},
                                                         RunResursRows::Marks{false, true, true}, std::nullopt};
    for (const std::optional<RunResursRows::Marks>& m : cases) {
        ResursPartyCache cache;
        PricingLookups lookups;
        RunResursRows made(*form, cache, &lookups);
        if (m)
            made.UseMarks(*m);
        else
            made.UseNoMarks();
        EXPECT_EQ(made.Marked(), m.has_value());
        int changed = 0, withOpr = 0, withoutOpr = 0, accruals = 0, deltas = 0, equipment = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (const PositionKey& rate : keys) {
                const std::string where =
                    (rate.Stored() + " pass " + QByteArray::number(pass) + " marks " +
                     (m ? QByteArray::number((*m)[0]) + QByteArray::number((*m)[1]) + QByteArray::number((*m)[2])
                        : QByteArray("none")))
                        .toStdString();
                std::vector<QString> wantOprs;
                const std::vector<PositionState::RV> want = readRows(rate, m, wantOprs, changed);
                const PricingInput in = gathered(rate, want, wantOprs);
                RunResursRows::Rows runRows;
                ASSERT_TRUE(made.Read(rate, runRows)) << where;
                ASSERT_EQ(runRows.entries.size(), want.size()) << where;
                ASSERT_EQ(in.rows.size(), want.size()) << where;
                std::map<int, char> accrualKinds;
                for (size_t i = 0; i < want.size(); ++i) {
                    const RunResursRows::Resource& resource = *runRows.entries[i].resource;
                    const PricingRow got = RunResursRows::RowOf(runRows.entries[i], i);
                    expectSame(got.rv, want[i], where + " row " + std::to_string(i));
                    EXPECT_EQ(resource.readOpr, wantOprs[i]) << where << " row " << i;
                    EXPECT_EQ(resource.readOpr.isNull(), wantOprs[i].isNull()) << where << " row " << i;
                    EXPECT_EQ(got.split.Text(), in.rows[i].split.Text()) << where << " row " << i;
                    EXPECT_EQ(got.opr, in.rows[i].opr) << where << " row " << i;
                    EXPECT_EQ(got.equipment, in.rows[i].equipment) << where << " row " << i;
                    deltas += want[i].Delta != 0 || want[i].K != 0;
                    equipment += got.equipment;
                    EXPECT_EQ(resource.special, TForm1CalcTexts::IsSpecialResurs(want[i].Kod)) << where;
                    if (resource.accrual >= 0)
                        accrualKinds.try_emplace(resource.accrual, resource.accrualKind);
                    withOpr += !wantOprs[i].isNull();
                    withoutOpr += wantOprs[i].isNull();
                    accruals += QChar(CodePage::oemChar(static_cast<unsigned char>(want[i].TIP[0]))).toLower() == u'н';
                }
                EXPECT_EQ(accrualKinds, in.accrualKinds) << where;
            }
        // Each case marks codes (an accrual at least), the unmarked none, and
        // meets rows with and without a determinant and accruals.
        if (m)
            EXPECT_GT(changed, 0);
        else
            EXPECT_EQ(changed, 0);
        EXPECT_GT(withOpr, 0);
        EXPECT_GT(withoutOpr, 0);
        EXPECT_GT(accruals, 0);
        EXPECT_GT(deltas, 0);
        EXPECT_GT(equipment, 0);
    }
}

// The print of a collection prices its rates from unmarked rows made once: in
// each of three regions every rate of demo base G gets the rows and, to the
// bit, the prices it gets from the rows the gathering reads.
TEST_F(RunRowsOnDemoBase, UnmarkedRowsPriceEveryRateAsTheReadRowsDoInEveryRegion)
{
    open('G');
    dropResourceBook();
    std::vector<PositionKey> keys = rates(false);
    const std::vector<PositionKey> enlarged = rates(true);
    keys.insert(keys.end(), enlarged.begin(), enlarged.end());
    const std::vector<RegionState::sRayon>& list = PartOf<RegionState>(*form).RayonList;
    ASSERT_GE(list.size(), 3u);
    const std::vector<RegionState::sRayon> regions(list.begin(), list.begin() + 3);
    const TForm1Pricing::KeepReads keep(*form);
    PricingLookups readLookups, runLookups;
    LinePriceCache readCache(*form, regions, QSet<QByteArray>()), runCache(*form, regions, QSet<QByteArray>());
    RunResursRows made(*form, *runLookups.Reads(), &runLookups);
    made.UseNoMarks();
    int priced = 0;
    for (const PositionKey& rate : keys) {
        TForm1Pricing::Request request;
        request.key = rate;
        request.kod = TForm1KodNormativa(*form).MakeKodNormativa(rate);
        TForm1PricingRayons read(*form, &readLookups, request, regions, &readCache);
        TForm1PricingRayons run(*form, &runLookups, request, regions, &runCache, &made);
        for (size_t i = 0; i < regions.size(); ++i) {
            const std::string where = rate.Stored().toStdString() + " region " + std::to_string(i);
            std::string wanted, got;
            try {
                const PricingInput& in = read.For(i);
                const PricingResult result = PricingRate(in).Price(in);
                wanted = pricing_test::setBits(result.prices[0]) + pricing_test::setBits(result.prices[1]);
                for (const PricingRow& r : in.rows)
                    wanted += (r.rv.Kod + r.rv.Naim + r.rv.EdIzm + r.rv.RashodText).toStdString();
            } catch (const CcExc&) {
                wanted = "failed";
            }
            try {
                const PricingInput& in = run.For(i);
                const PricingResult result = PricingRate(in).Price(in);
                got = pricing_test::setBits(result.prices[0]) + pricing_test::setBits(result.prices[1]);
                for (const PricingRow& r : in.rows)
                    got += (r.rv.Kod + r.rv.Naim + r.rv.EdIzm + r.rv.RashodText).toStdString();
            } catch (const CcExc&) {
                got = "failed";
            }
            EXPECT_EQ(got, wanted) << where;
            priced += wanted != "failed";
        }
    }
    EXPECT_GT(priced, 3 * 20);
}

TEST_F(RunRowsOnDemoBase, AUnitRenamedInTheUnitsTableIsReadAgain)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    open('G');
    dropResourceBook();
    const std::vector<PositionKey> keys = rates(false);
    ResursPartyCache cache;
    RunResursRows made(*form, cache);
    made.UseMarks({true, true, false});
    RunResursRows::Rows runRows;
    // A rate with a row of a named unit.
    const PositionKey* rate = nullptr;
    QByteArray kei;
    for (const PositionKey& k : keys) {
        ASSERT_TRUE(made.Read(k, runRows));
        for (const RunResursRows::Slot& slot : runRows.entries)
            if (const PositionState::RV& rv = slot.resource->row.rv; !rv.EdIzm.isEmpty() && !rate) {
                rate = &k;
                kei = CodePage::toOem(rv.R_KEI);
            }
    }
    ASSERT_NE(rate, nullptr);
    // The rate's rows as made before the rename.
    RunResursRows::Rows before;
    ASSERT_TRUE(made.Read(*rate, before));
    dbf::Table& units = *state.ED_IZM_Table;
    const QString tag = units.IndexName();
    units.SetIndexName(QStringLiteral("KEI_IND"));
    ASSERT_TRUE(units.FindKey({kei}));
    dbf::Field* name = units.FindField("ED_IZ_W");
    ASSERT_NE(name, nullptr);
    units.Edit();
    name->SetAsString(QByteArray("renamed"));
    units.Post();
    units.SetIndexName(tag);
    ASSERT_TRUE(made.Read(*rate, runRows));
    bool renamed = false;
    for (const RunResursRows::Slot& slot : runRows.entries) {
        const PositionState::RV& rv = slot.resource->row.rv;
        renamed = renamed || (CodePage::toOem(rv.R_KEI) == kei && rv.EdIzm == u"renamed");
    }
    EXPECT_TRUE(renamed);
    // Rows handed out before keep what they were made with.
    ASSERT_EQ(before.entries.size(), runRows.entries.size());
    for (size_t i = 0; i < before.entries.size(); ++i) {
        const PricingRow row = RunResursRows::RowOf(before.entries[i], i);
        EXPECT_NE(row.rv.EdIzm, u"renamed") << i;
        EXPECT_EQ(row.rv.Kod, RunResursRows::RowOf(runRows.entries[i], i).rv.Kod) << i;
    }
}

// With the extended resource book open, a rate the book names lines of is
// not made by the run (its rows take the book's names and units), and a rate
// it names none of is: its rows, the first time and from what was kept, are
// those of the read, which reads the book too.
TEST_F(RunRowsOnDemoBase, OnlyARateTheResourceBookNamesNoLineOfIsMadeByTheRun)
{
    open('G');
    std::vector<PositionKey> keys = rates(false);
    const std::vector<PositionKey> enlarged = rates(true);
    keys.insert(keys.end(), enlarged.begin(), enlarged.end());
    ASSERT_GE(keys.size(), 20u);
    // The book's lines of every second rate taken out.
    EXPECT_GT(dropResourceBookRowsOfEverySecond(keys), 0);
    const RunResursRows::Marks marks{true, true, false};
    ResursPartyCache cache;
    PricingLookups lookups;
    RunResursRows made(*form, cache, &lookups);
    made.UseMarks(marks);
    int named = 0, madeRates = 0, unnamedDropped = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < keys.size(); ++k) {
            const PositionKey& rate = keys[k];
            const std::string where = rate.Stored().toStdString() + " pass " + std::to_string(pass);
            std::vector<QString> oprs;
            int changed = 0;
            const std::vector<PositionState::RV> want = readRows(rate, marks, oprs, changed);
            const bool bookNamed = std::any_of(want.begin(), want.end(),
                                               [](const PositionState::RV& rv) { return !rv.Lookup1.isEmpty(); });
            RunResursRows::Rows runRows;
            if (bookNamed) {
                ++named;
                EXPECT_FALSE(made.Read(rate, runRows)) << where;
                EXPECT_TRUE(runRows.entries.empty()) << where;
                continue;
            }
            ++madeRates;
            unnamedDropped += k % 2 == 1 && !want.empty();
            ASSERT_TRUE(made.Read(rate, runRows)) << where;
            ASSERT_EQ(runRows.entries.size(), want.size()) << where;
            for (size_t i = 0; i < want.size(); ++i) {
                expectSame(RunResursRows::RowOf(runRows.entries[i], i).rv, want[i],
                           where + " row " + std::to_string(i));
                EXPECT_EQ(runRows.entries[i].resource->readOpr, oprs[i]) << where << " row " << i;
            }
        }
    // Both kinds met, and rates whose lines the book named before.
    EXPECT_GT(named, 0);
    EXPECT_GT(madeRates, 0);
    EXPECT_GT(unnamedDropped, 0);
}

// A resource met again in a rate, in the same record and in a later one, is
// made once: its rows keep their places among the records' rows, each with
// its own consumption, and are those of the price-less read.
TEST_F(RunRowsOnDemoBase, AResourceMetAgainInARateIsMadeOnceAndKeepsItsPlaces)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    open('G');
    dropResourceBook();
    dbf::Table& parts = *state.R_POZ_C_Table;
    const ResursPartLayout l = ResursPartLayout::Of(parts, state.Install.TipNB);
    // A rate of two records or more with a free slot in its last.
    const PositionKey* rate = nullptr;
    bool firstFree = false;
    const std::vector<PositionKey> keys = rates(false);
    for (const PositionKey& k : keys) {
        TForm1ResursParty(*form).SetRangeResursParty(k);
        int records = 0;
        bool lastFree = false;
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const bool free = l.FreeSlot(l.Kod(parts.FieldByName("KOD").Bytes())) >= 0;
            firstFree = records == 0 ? free : firstFree;
            lastFree = free;
            ++records;
        }
        if (records >= 2 && lastFree) {
            rate = &k;
            break;
        }
    }
    ASSERT_NE(rate, nullptr);
    // The first record's first resource put into the free slot of the last
    // record and, when it has one, of the first.
    TForm1ResursParty(*form).SetRangeResursParty(*rate);
    parts.First();
    const QByteArray first = l.Slot(l.Kod(parts.FieldByName("KOD").Bytes()), 0).toByteArray();
    ASSERT_FALSE(ResursPartLayout::IsFree(first));
    size_t planted = 0;
    for (const bool last : {false, true}) {
        if (!last && !firstFree)
            continue;
        TForm1ResursParty(*form).SetRangeResursParty(*rate);
        if (last)
            parts.Last();
        else
            parts.First();
        QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
        const int free = l.FreeSlot(kod);
        ASSERT_GE(free, 0);
        kod.replace(qsizetype(free) * l.W, l.W, first);
        parts.Edit();
        parts.FieldByName("KOD").SetAsString(kod);
        parts.Post();
        ++planted;
    }
    const RunResursRows::Marks marks{true, true, false};
    std::vector<QString> oprs;
    int changed = 0;
    const std::vector<PositionState::RV> want = readRows(*rate, marks, oprs, changed);
    ResursPartyCache cache;
    PricingLookups lookups;
    RunResursRows made(*form, cache, &lookups);
    made.UseMarks(marks);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        RunResursRows::Rows runRows;
        ASSERT_TRUE(made.Read(*rate, runRows));
        ASSERT_EQ(runRows.entries.size(), want.size());
        // The places of the resource's rows, by the run's resource and by the read's key.
        std::vector<size_t> made1, read1;
        const auto keyOf = [](const PositionState::RV& rv) { return rv.TIP + rv.SBOR + rv.TABL + rv.POZ; };
        for (size_t i = 0; i < want.size(); ++i) {
            expectSame(RunResursRows::RowOf(runRows.entries[i], i).rv, want[i], "row " + std::to_string(i));
            if (runRows.entries[i].resource == runRows.entries[0].resource)
                made1.push_back(i);
            if (keyOf(want[i]) == keyOf(want[0]))
                read1.push_back(i);
        }
        EXPECT_EQ(made1, read1);
        EXPECT_EQ(read1.size(), planted + 1);
    }
}

} // namespace
