// Rates of demo base G priced for the current region through the window's
// readers: the stored row comes back as stored, a current-price region reads
// its base region under a scope, and no file changes.

#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1CardPricing.h"
#include "calculation/TForm1EditorPricing.h"

#include "calculation/CalculationDialogPort.h"
#include "calculation/InstallCalculation.h"

#include "basefiles/TForm1ResursParty.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Oborud.h"
#include "core/CcExc.h"
#include "core/Rounding.h"
#include "core/WSQL.h"
#include "domain/KeyParts.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/TagScope.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"
#include "pricing/PricingTestSupport.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/NoCalculationDialogs.h"
#include "support/TablesFixture.h"
#include "tools/TableWriter.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <stdexcept>

using namespace testing_support;

namespace {

// Maps the path of every file under the folder, at any depth, to the SHA-1 of its content. Two
// such maps are equal only when the same paths hold the same bytes, so a file added, removed or
// rewritten between two calls makes them differ. A file that cannot be opened gets no entry.
std::map<QString, QByteArray> fileHashes(const QString& folder)
{
    std::map<QString, QByteArray> hashes;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // next() moves on and returns the path; filePath() below still names that same file until
        // the next call, so the hash lands under the right key.
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            hashes[it.filePath()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return hashes;
}

// The fixture the tests share: it opens demo base G in a region, picks rates from the plan that
// describes the base, and turns a plan position into a pricing request. The tests then price
// through the form and look at the state parts the pricing read into.
class PricingOnDemoBase : public DemoBaseFixture {
protected:
    // Demo base G opened in region `rayon` on its first collection of rates.
    void openIn(const QString& rayon)
    {
        make('G');
        openInRegion(rayon, 'e');
    }

    // The rates of the plan that have a resource part.
    std::vector<const basegen::Position*> rates() const
    {
        // The pointers refer to elements of plan.positions, so they outlive the returned vector
        // but hold only while the plan's list is left alone. The order is the plan's, which makes
        // front() and list[i] the same rates on every call.
        std::vector<const basegen::Position*> list;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.priceKind == 'e' && p.resources > 0)
                list.push_back(&p);
        return list;
    }

    // The enlarged rates of the plan that have a resource part.
    std::vector<const basegen::Position*> enlargedRates() const
    {
        std::vector<const basegen::Position*> list;
        // The type letter is a byte of the OEM code page, so it is decoded before the comparison,
        // and lower-cased so that either case of у counts. The price kind is not looked at here,
        // unlike in rates(), so one position may be in both lists.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.resources > 0 && CodePage::fromOem(p.key.left(1)).toLower() == u"у")
                list.push_back(&p);
        return list;
    }

    // Price kind 0 asks for the stored row, 1 for the resource part priced apart and 2 for the sum
    // of both, as the first test checks.
    static TForm1Pricing::Request request(const basegen::Position& p, int priceKind = 0)
    {
        TForm1Pricing::Request r;
        // The key is ten characters wide: one for the type letter, then three each for collection,
        // table and position. The digits 001002003 after the letter split into 001, 002 and 003.
        r.key = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        r.kod = p.code;
        r.priceKind = priceKind;
        return r;
    }
};

TEST_F(PricingOnDemoBase, FiftyRatesComeBackAsStoredAndNoFileChanges)
{
    // A reference to the form's own part, so it shows whatever the latest read left there. A test
    // that wants to compare with an earlier state has to copy the values out.
    PositionState& position = PartOf<PositionState>(*form);
    openIn(QStringLiteral("01"));
    const QString folder = root + QStringLiteral("/NB/DEMO_G");
    // Hashed after the base is opened, so that only what the pricing below does to the files can
    // make the comparison at the end fail.
    const auto before = fileHashes(folder);
    const auto list = rates();
    // The loop indexes the first 50 entries without further checks, so a shorter list has to stop
    // the test here.
    ASSERT_GE(list.size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        const basegen::Position& p = *list[i];
        const PricingResult r = TForm1Pricing(*form).CalcNormaCost(request(p));
        // The record holds the rate as read for the region: its stored row is
        // the stored row priced at kind 0.
        const auto& v = position.CurValues;
        // Component number k sits at index k - 1 of CurValues: C2 is v[1] and C5 is v[4]. A
        // negative stored value is expected as 0 in the result, hence the max. This runs before
        // the calls for kinds 1 and 2, which go through the same record.
        for (int key = 2; key <= 5; ++key)
            EXPECT_EQ(pricing_test::decimal(r.prices[0].GetValue(key)),
                      pricing_test::decimal(std::max(0.0L, v[size_t(key - 1)])))
                << p.code.toStdString() << " C" << key;
        const PricingResult apart = TForm1Pricing(*form).CalcNormaCost(request(p, 1));
        const PricingResult sum = TForm1Pricing(*form).CalcNormaCost(request(p, 2));
        EXPECT_EQ(pricing_test::decimal(sum.prices[0].GetValue(5)),
                  pricing_test::decimal(r.prices[0].GetValue(5) + apart.prices[0].GetValue(5)))
            << p.code.toStdString() << ": the sum is the stored row and the part priced apart";
        // Pricing leaves the resource rows in the window's state, where later code can use them;
        // an empty list here would mean they were cleared on the way out.
        EXPECT_FALSE(position.ResursRows2.empty()) << "the rows of the rate stay read";
    }
    EXPECT_EQ(fileHashes(folder), before);
}

// A row's split is its code's whether the resource parts' reads are kept or
// not, first and again, and for rows the caller read (through the kept reads)
// and handed over; a row whose letter a mark changed splits by its new code.
TEST_F(PricingOnDemoBase, ARowsSplitIsItsCodesWithTheReadsKeptAndAfterAMark)
{
    PositionState& position = PartOf<PositionState>(*form);
    openIn(QStringLiteral("01"));
    const auto list = rates();
    ASSERT_GE(list.size(), 20u);
    // Declared outside the loops on purpose: one set of kept reads serves all four combinations
    // and 20 rates, so later rounds meet what earlier ones stored, including reads made for codes
    // with the other letter case.
    PricingLookups lookups;
    // Flips the case of the first non-blank character of the code on even rows. The code may have
    // blanks in front, so indexOf finds the character's real place. Odd rows and blank codes stay
    // as they are. Applied twice, the mark undoes itself.
    const auto mark = [](PositionState::RV& rv) {
        const QString code = rv.Kod.trimmed();
        if (!code.isEmpty() && rv.Row % 2 == 0)
            rv.Kod[rv.Kod.indexOf(code.at(0))] = code.at(0).isUpper() ? code.at(0).toLower() : code.at(0).toUpper();
    };
    for (const bool marked : {false, true}) {
        for (const bool given : {false, true}) {
            SCOPED_TRACE(testing::Message() << "marked " << marked << ", rows given " << given);
            for (size_t i = 0; i < 20; ++i) {
                TForm1Pricing::Request r = request(*list[i]);
                if (marked)
                    r.markRow = mark;
                // The reference answer, gathered without kept reads. It must come before the
                // branch below, which changes the request so that Gather no longer reads or marks
                // rows itself.
                const PricingInput fresh = TForm1Pricing(*form).Gather(r);
                if (given) {
                    // The caller's way: the rows are read into the window's ResursRows2 through
                    // the kept reads and marked there by hand.
                    TForm1ResursParty(*form).ReadResursPartyPricing(r.key, &r.rowOprs, lookups.Reads());
                    if (marked)
                        std::for_each(position.ResursRows2.begin(), position.ResursRows2.end(), mark);
                    // Gather must now take the rows as they stand. The mark is dropped along with
                    // the reading because a second flip would turn the letters back and the splits
                    // would be those of the unmarked codes.
                    r.readResurs = false;
                    r.markRow = nullptr;
                }
                const PricingInput kept = TForm1Pricing(*form, &lookups).Gather(r);
                EXPECT_EQ(kept.split.Text(), fresh.split.Text()) << "the rate's own";
                // The sizes are asserted, not just expected, because the loop indexes both lists
                // with the same j.
                ASSERT_EQ(kept.rows.size(), fresh.rows.size());
                ASSERT_FALSE(fresh.rows.empty());
                for (size_t j = 0; j < fresh.rows.size(); ++j) {
                    SCOPED_TRACE(fresh.rows[j].rv.Kod.toStdString());
                    // The codes are compared before the splits: a difference here means the mark
                    // was lost or applied twice, while a difference only in the splits points to
                    // the kept reads.
                    EXPECT_EQ(kept.rows[j].rv.Kod, fresh.rows[j].rv.Kod);
                    EXPECT_EQ(kept.rows[j].split.Text(), fresh.rows[j].split.Text());
                    for (int part = 1; part <= 4; ++part)
                        EXPECT_EQ(kept.rows[j].split.GetPartText(part), fresh.rows[j].split.GetPartText(part));
                }
            }
        }
    }
}

TEST_F(PricingOnDemoBase, ACurrentPriceRegionReadsItsBaseRegionUnderAScope)
{
    PositionState& position = PartOf<PositionState>(*form);
    RegionState& regions = PartOf<RegionState>(*form);
    // Region 51 is one whose prices are current, so Gather also has to read region 01 and then
    // return; the optional baseRegion is filled only when that second read took place.
    openIn(QStringLiteral("51"));
    // The vector from rates() is gone after this statement, but the position belongs to the plan,
    // so the reference stays good.
    const basegen::Position& p = *rates().front();
    const PricingInput in = TForm1Pricing(*form).Gather(request(p));
    ASSERT_TRUE(in.baseRegion.has_value());
    // Gather switched the window to the base region in between. Its return has to leave region 51
    // current, or everything the window reads next would have the wrong prices.
    EXPECT_EQ(regions.CurRayon.RAYON, "51");
    EXPECT_NE(pricing_test::decimal(in.baseRegion->c[1]), pricing_test::decimal(in.current.c[1]))
        << "region 01 prices differ from region 51's";
    // The stored values begin at C2, so stored[0] pairs with CurValues[1]. The match shows that
    // the record was put back to region 51 after the base region had been read into it.
    EXPECT_EQ(pricing_test::decimal(in.stored[0]), pricing_test::decimal(position.CurValues[1]))
        << "the record holds region 51 again";
    ASSERT_FALSE(in.rows.empty());
    // A row carries both prices: its own for the current region and baseCena1 for the base region.
    // Equal values would mean that both came from the same region.
    EXPECT_NE(pricing_test::decimal(in.rows.front().baseCena1), pricing_test::decimal(in.rows.front().rv.Cena1));
}

// A transport position hands the engine its own overhead and profit
// percentages of the region priced and its inclusion mark; other positions
// hand none.
TEST_F(PricingOnDemoBase, ATransportPositionTakesItsOverheadsOfTheRegionPriced)
{
    openIn(QStringLiteral("02"));
    // The 't' here is the plan's price kind of the position, not the numeric price kind of a
    // request, which stays 0 for this test.
    const auto transport = std::find_if(plan.positions.begin(), plan.positions.end(),
                                        [](const basegen::Position& p) { return p.priceKind == 't'; });
    ASSERT_NE(transport, plan.positions.end());
    const QByteArray& k = transport->key;
    {
        // The edit goes through a table object of its own that lives only in this block, so the
        // row is posted and the object gone before Gather reads the position.
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("z_poz_t.dbf"));
        t.Open();
        t.SetIndexName(QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        t.Edit();
        // The two regions get different percentages so that a read from the wrong column shows: in
        // region 02 the overheads must be 12.5, and 11 would mean that the column of region 01 was
        // taken.
        for (const auto& [field, value] : {std::pair{"NR_PRC_R01", "11"}, std::pair{"NR_PRC_R02", "12.5"},
                                           std::pair{"SP_PRC_R01", "6"}, std::pair{"SP_PRC_R02", "7.25"}})
            t.FieldByName(field).SetAsString(testing_support::pack(value, t.FieldByName(field).Size()));
        // The asterisk is the inclusion mark, expected back as vkl being true.
        t.FieldByName("VKL_NR_SP").SetAsString("*");
        t.Post();
    }
    const PricingInput in = TForm1Pricing(*form).Gather(request(*transport));
    ASSERT_TRUE(in.nrSp.has_value()) << transport->code.toStdString();
    // Both 12.5 and 7.25 are exact in binary, so they can be compared directly, without going
    // through decimal().
    EXPECT_EQ(in.nrSp->nrPrc, 12.5L);
    EXPECT_EQ(in.nrSp->spPrc, 7.25L);
    EXPECT_TRUE(in.nrSp->vkl);
    // For an ordinary rate the optional is empty, not filled with zeros, so the engine can tell no
    // percentages from percentages of 0.
    EXPECT_FALSE(TForm1Pricing(*form).Gather(request(*rates().front())).nrSp.has_value());
}

TEST_F(PricingOnDemoBase, TheCardsRowAgreesWithTheStoredRowAndAnEngineErrorEmptiesIt)
{
    PositionState& position = PartOf<PositionState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    openIn(QStringLiteral("01"));
    const basegen::Position& p = *rates().front();
    const PositionKey key = request(p).key;
    TForm1CardPricing card(*form);
    PositionPricing::Row row;
    // The first call fills the row. The same variable goes into the failing call further down,
    // which makes it possible to see that old texts are removed.
    ASSERT_TRUE(card.CalcCardRow(key, p.code, 0, row));
    const auto& v = position.CurValues;
    // The card holds texts, so the stored numbers are put through the same writer with 2 places
    // before comparing.
    EXPECT_EQ(row[PositionPricing::C2], TForm1CalcTexts::WriteValue(v[1], 2));
    EXPECT_EQ(row[PositionPricing::C5], TForm1CalcTexts::WriteValue(v[4], 2));
    EXPECT_FALSE(row[PositionPricing::C1].isEmpty());

    // Without price types every line fails: one box, an empty row.
    calc.DefPriceTypes.Clear();
    // The message has to be announced before the call that shows it.
    ui.messages.expect(QStringLiteral("Ошибка в расчетном модуле!"));
    EXPECT_FALSE(card.CalcCardRow(key, p.code, 1, row));
    // One box for the whole rate, although every one of its lines fails.
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(row, PositionPricing::Row{});
}

TEST_F(PricingOnDemoBase, AnEnlargedRatesEquipmentPairsComeFromTheEquipmentTable)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    openIn(QStringLiteral("01"));
    const auto list = enlargedRates();
    ASSERT_GE(list.size(), 2u);
    const basegen::Position& p = *list[0];
    const PositionKey norm = request(p).key;
    // Gathered before the equipment table exists. These rows give the resource keys for the table
    // below and the row count for the later comparison.
    std::vector<PricingRow> rows = TForm1Pricing(*form).Gather(request(p)).rows;
    ASSERT_GE(rows.size(), 2u);
    for (const PricingRow& row : rows)
        EXPECT_FALSE(row.equipment) << "no equipment table";
    const PositionKey resurs{rows[0].rv.TIP, rows[0].rv.SBOR, rows[0].rv.TABL, rows[0].rv.POZ};
    const PositionKey second{rows[1].rv.TIP, rows[1].rv.SBOR, rows[1].rv.TABL, rows[1].rv.POZ};
    // The second resource is entered in the table under this other rate. A look-up by resource
    // alone would then wrongly take it for equipment of the first rate.
    const PositionKey other = request(*list[1]).key;

    // The first resource is equipment of the rate; the second only of
    // another rate.
    const QString path = root + QStringLiteral("/NB/DEMO_G/Ukrup/Oborud.dbf");
    // The folder may not exist yet, and the table file is created inside it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        basegen::TableWriter w(path, schema::table(schema::TableId::Oborud).fieldsFor(u"G", false));
        // Two records: the first rate with its first resource, and the other rate with the second
        // resource. The resource letter is written in upper case, whatever case the row had.
        for (const auto& [n, r] : {std::pair{norm, resurs}, std::pair{other, second}}) {
            w.append();
            for (const auto& [name, value] : {std::pair{"TIP", n.tip},
                                              {"SBOR", n.sbor},
                                              {"TABL", n.tabl},
                                              {"POZ", n.poz},
                                              {"TIP_R", UpperLetter(r.tip)},
                                              {"SBOR_R", r.sbor},
                                              {"TABL_R", r.tabl},
                                              {"POZ_R", r.poz}})
                w.set(name, value);
            w.post();
        }
    }
    OpenBase::Options options;
    // The table is opened on this tag so that the test can see, after Gather, that the look-up has
    // put it back.
    options.index = QStringLiteral("TSTP_IND");
    dbf::Table* table = state.OborudTable1.Open(options);
    ASSERT_NE(table, nullptr);

    const PricingInput in = TForm1Pricing(*form).Gather(request(p));
    ASSERT_EQ(in.rows.size(), rows.size());
    // Only row 0 has its pair in the table. Row 1 has a record too, but for another rate, so it
    // must come out false like the rest.
    for (size_t i = 0; i < in.rows.size(); ++i)
        EXPECT_EQ(in.rows[i].equipment, i == 0) << in.rows[i].rv.Kod.toStdString();
    EXPECT_EQ(table->IndexName(), QStringLiteral("TSTP_IND")) << "the tag put back";

    // Takes the key by value, so the original keeps its letter. The letter is decoded from the OEM
    // code page, lower-cased and encoded again, because lower-casing the raw byte would not handle
    // a Cyrillic letter.
    const auto lower = [](PositionKey k) {
        k.tip = CodePage::toOem(CodePage::fromOem(k.tip).toLower());
        return k;
    };
    // The pairs are checked directly here. The case of the resource's letter does not matter,
    // while the norm's letter has to match as it is stored. A null table answers false for a pair
    // that is in the file.
    const struct {
        const char* what;
        dbf::Table* table;
        PositionKey norm, resurs;
        bool equipment;
    } cases[] = {
        {"the pair", table, norm, resurs, true},
        {"the resource letter in lower case", table, norm, lower(resurs), true},
        {"the norm letter in lower case", table, lower(norm), resurs, false},
        {"a resource of another rate's pair", table, norm, second, false},
        {"no table", nullptr, norm, resurs, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1Oborud::IsOborudResurs(c.table, c.norm, c.resurs), c.equipment) << c.what;
    state.OborudTable1.Close();
    // After Close the holder's get() is passed on as it is, and the answer has to be a plain
    // false, as for a missing table.
    EXPECT_FALSE(TForm1Oborud::IsOborudResurs(state.OborudTable1.get(), norm, resurs)) << "a closed table";
}

TEST_F(PricingOnDemoBase, AnEnlargedRateTakesItsOwnBaseTypeInBothRegions)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    make('G');
    {
        // The field has to be in the table before the window opens the base and works with its
        // columns, hence this block ahead of openIn.
        dbf::Table positions;
        positions.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        positions.SetTableName(QStringLiteral("o_poz.dbf"));
        ASSERT_TRUE(WSQL().AddField(positions, QStringLiteral("TIP_NB"), QStringLiteral("2"), 1));
    }
    openIn(QStringLiteral("51"));
    const auto list = enlargedRates();
    ASSERT_GE(list.size(), 3u);
    // The field is two characters wide and the letter may stand in either place: "M " and " M"
    // both give M. Two blanks leave the rate with G, the kind of the base itself.
    const struct {
        const basegen::Position* rate;
        const char* stored;
        char baseType;
    } cases[] = {{list[0], "M ", 'M'}, {list[1], "  ", 'G'}, {list[2], " M", 'M'}};
    dbf::Table& t = *state.O_POZ_Table2;
    for (const auto& c : cases) {
        const QByteArray& k = c.rate->key;
        // This tag's key has a fifth part, the row letter, after the four parts of the position
        // key. The tag is set in every round, before FindKey, because the search uses the current
        // one.
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        ASSERT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3), state.RowLetterFirst}));
        t.Edit();
        t.FieldByName("TIP_NB").SetAsString(QByteArray(c.stored));
        t.Post();
    }
    // A separate loop, so that the three rows are all written before the first is priced and each
    // rate is read with the others' types already in place.
    for (const auto& c : cases) {
        const PricingInput in = TForm1Pricing(*form).Gather(request(*c.rate));
        const std::string code = c.rate->code.toStdString();
        EXPECT_EQ(in.current.baseType, c.baseType) << code;
        // Region 51 reads its base region as well, and the base type has to come out the same on
        // both sides, or the two price sets would be built by different rules.
        ASSERT_TRUE(in.baseRegion.has_value());
        EXPECT_EQ(in.baseRegion->baseType, c.baseType) << code << " in the base region";
        LocalSmetaCalculation::CcSmeta smeta;
        // The norm is built on the estimate object, so smeta has to be declared first and live
        // longer.
        LocalSmetaCalculation::CcNorma norma(&smeta);
        PricingResult out;
        PricingCore::Build(in, smeta, norma, out);
        // Goes one step past Gather: Build has to pass the type on to the engine's norm. IsM() is
        // true for the first and third rate and false for the second.
        EXPECT_EQ(norma.GetBaseTypeNorma().IsM(), c.baseType == 'M') << code << ": the norm's base type";
    }
}

// The tariff answers of the implementation provided before the editor's pricing.
struct TarifAnswers final : Pricing {
    bool RecalcTarifGrid(QString& path) override
    {
        // A recognisable text and, below, a recognisable number: seeing them come back through the
        // editor's object proves that the question was passed on to this one.
        path = QStringLiteral("protocol");
        return true;
    }
    long double GetCenaTarifZ0_0001() override { return 123.5L; }
    // Answers false, so a successful CalcNormaCost in the test can only be the editor's own.
    bool CalcNormaCost(const NormaCostInput&, NormaCostTables&) override { return false; }
};

TEST_F(PricingOnDemoBase, TheEditorPricesAnEnlargedRateWithTheTypedValuesAndKeepsTheWindowsPosition)
{
    PositionState& position = PartOf<PositionState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    PortTable& ports = PartOf<PortTable>(*form);
    openIn(QStringLiteral("01"));
    const auto list = enlargedRates();
    ASSERT_GE(list.size(), 2u);
    TarifAnswers tarif;
    // The order matters. The tariff answers are provided first, the editor's pricing is built
    // next, and only then is it provided itself; Find must then return the editor, which hands the
    // tariff questions to the earlier implementation.
    world->provide<Pricing>(tarif);
    TForm1EditorPricing editor(*form);
    world->provide<Pricing>(editor);
    ASSERT_EQ(ports.Find<Pricing>(), &editor);
    QString path;
    EXPECT_TRUE(ports.Find<Pricing>()->RecalcTarifGrid(path)) << "the tariff grid stays the regions'";
    EXPECT_EQ(path, QStringLiteral("protocol"));
    EXPECT_EQ(ports.Find<Pricing>()->GetCenaTarifZ0_0001(), 123.5L);

    // The window holds another rate than the one priced.
    TForm1Pricing(*form).Gather(request(*list[1]));
    // Copies, not references: the record itself is read over while the other rate is priced, and a
    // reference would compare it with itself.
    const auto values = position.CurValues;
    const QString kod = position.Normativ.Kod;
    const size_t rows = position.ResursRows2.size();

    // The values as typed in the editor. They are to replace the stored ones of the rate, while
    // the rate's resource part still comes from the base through the key.
    Pricing::NormaCostInput in;
    in.key = request(*list[0]).key;
    in.c2 = 123.45L;
    in.c3 = 50;
    in.c4 = 7;
    in.c5 = 20;
    in.nrPrc = 10;
    Pricing::NormaCostTables out;
    ASSERT_TRUE(ports.Find<Pricing>()->CalcNormaCost(in, out));
    // The tables are keyed by component number, so the typed values have to be found again under 2
    // and 5 in the first one.
    EXPECT_EQ(pricing_test::decimal(out.first.at(2)), pricing_test::decimal(123.45L)) << "the typed C2";
    EXPECT_EQ(pricing_test::decimal(out.first.at(5)), pricing_test::decimal(20)) << "the typed C5";
    EXPECT_GT(out.fourth.at(1), 0) << "the norm's cost";
    // Only the presence of 301, the overheads, and 302, the profit, is checked in the second
    // table; their amounts are worked out in a later test.
    EXPECT_TRUE(out.second.count(301) && out.second.count(302));
    // Pricing read list[0] through the same record. Values, code and row count together show that
    // the window got list[1] back, not just part of it.
    EXPECT_EQ(position.CurValues, values) << "the window still holds " << list[1]->code.toStdString();
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(position.ResursRows2.size(), rows);

    // Twice the typed C2 and C3 raise the norm's cost.
    Pricing::NormaCostInput more = in;
    more.c2 *= 2;
    more.c3 *= 2;
    Pricing::NormaCostTables raised;
    ASSERT_TRUE(editor.CalcNormaCost(more, raised));
    EXPECT_GT(raised.fourth.at(1), out.fourth.at(1));

    // An engine error: one box, no tables.
    calc.DefPriceTypes.Clear();
    ui.messages.expect(QStringLiteral("Ошибка в расчетном модуле!"));
    EXPECT_FALSE(editor.CalcNormaCost(in, out));
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(out.first.empty() && out.second.empty() && out.fourth.empty());
    EXPECT_EQ(position.CurValues, values);
}

TEST_F(PricingOnDemoBase, WithoutAnEarlierImplementationTheEditorsPricingHasNoTariffGrid)
{
    PortTable& ports = PartOf<PortTable>(*form);
    openIn(QStringLiteral("01"));
    // Whatever was provided before is withdrawn before the editor's pricing is built, so it finds
    // no earlier implementation to pass the tariff questions to. It then answers them itself, with
    // false and 0.
    for (Pricing* p : ports.All<Pricing>())
        ports.Withdraw<Pricing>(*p);
    TForm1EditorPricing editor(*form);
    world->provide<Pricing>(editor);
    QString path;
    EXPECT_FALSE(editor.RecalcTarifGrid(path));
    EXPECT_EQ(editor.GetCenaTarifZ0_0001(), 0);
}

using testing_support::NoCalculationDialogs;

// The installed pricing keeps its look-ups across positions; a commit that
// changes a resource's determinant makes it read the determinant again.
TEST_F(PricingOnDemoBase, TheInstalledPricingReadsADeterminantAgainAfterACommit)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PortTable& ports = PartOf<PortTable>(*form);
    NoCalculationDialogs calculationDialogs;
    InstallCalculation(*world, calculationDialogs);
    openIn(QStringLiteral("01"));
    // The port is looked up by its interface and cast to the concrete class, because the test
    // needs that object's own Lookups().
    auto* card = dynamic_cast<TForm1CardPricing*>(ports.Find<PositionPricing>());
    ASSERT_NE(card, nullptr);
    const basegen::Position& p = *rates().front();
    PositionPricing::GridRow row;
    // Prices the rate once through the installed object so that its look-ups hold the determinants
    // before the table is changed.
    ASSERT_TRUE(card->CalcGridRow(request(p).key, p.code, 0, row));
    const PricingInput before = TForm1Pricing(*form, &card->Lookups()).Gather(request(p));
    ASSERT_FALSE(before.rows.empty());
    // Refers into before, which stays alive to the end of the test; the reference gives the key of
    // the record to edit.
    const PositionState::RV& rv = before.rows.front().rv;
    // Picks whichever of the two letters the row does not have now, so the edit is a real change
    // whatever the base holds.
    const QString letter = before.rows.front().opr == u"Ю" ? QStringLiteral("Я") : QStringLiteral("Ю");
    {
        // The edit runs inside a change scope and counts once commit() is called; that commit is
        // what has to make the kept determinant be read again.
        dbf::ChangeScope scope(QStringLiteral("Определитель"));
        dbf::Table& t = *state.O_POZ_Table2;
        // Puts the window's table on the tag needed for the search and gives the earlier tag back
        // at the end of the block, since other reads use the same table object.
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        ASSERT_TRUE(t.FindKey(
            {KeyBytes(rv.TIP, 0, 1), KeyPart3(rv.SBOR), KeyPart3(rv.TABL), KeyPart3(rv.POZ), state.RowLetterFirst}));
        t.Edit();
        t.FieldByName("OPR").SetAsString(CodePage::toOem(letter));
        t.Post();
        scope.commit();
    }
    // The same look-ups as before, not fresh ones: a determinant kept from the first reading would
    // still give the old letter here.
    const PricingInput after = TForm1Pricing(*form, &card->Lookups()).Gather(request(p));
    ASSERT_EQ(after.rows.size(), before.rows.size());
    EXPECT_EQ(after.rows.front().opr, letter);
    // The last row's resource was not edited, so its determinant must read as it did.
    EXPECT_EQ(after.rows.back().opr, before.rows.back().opr);
}

// A reader that fails in the base region.
TEST_F(PricingOnDemoBase, AWorkDurationGetsThePricedLabourAndTheWindowKeepsItsPosition)
{
    PositionState& position = PartOf<PositionState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    openIn(QStringLiteral("01"));
    const auto list = rates();
    const basegen::Position* worked = nullptr;
    long double labour = 0;
    // Looks for the first rate whose priced result has workers' labour. The loop ends on that
    // rate, so labour still holds its value afterwards; if there is none, worked stays null and
    // the assertion below stops the test.
    for (const basegen::Position* p : list) {
        labour = TForm1Pricing(*form).CalcNormaCost(request(*p)).builderLabour;
        if (labour > 0) {
            worked = p;
            break;
        }
    }
    ASSERT_NE(worked, nullptr) << "a demo rate with workers' labour";
    // Some rate other than the one found: entry 1 when worked is the first of the list, entry 0
    // otherwise.
    const basegen::Position& other = *list[worked == list.front() ? 1 : 0];
    // Leaves the window on the other rate, so that the port's call below has a foreign position to
    // keep.
    TForm1Pricing(*form).CalcNormaCost(request(other));
    const auto values = position.CurValues;
    const size_t rows = position.ResursRows2.size();

    TForm1NormLabour port(*form);
    // The port has to give the same labour as the direct pricing above, for the same key, code and
    // price kind.
    EXPECT_EQ(pricing_test::decimal(port.TrudOfNorma(request(*worked).key, worked->code, 0)),
              pricing_test::decimal(labour));
    EXPECT_EQ(position.CurValues, values) << "the window still holds " << other.code.toStdString();
    EXPECT_EQ(position.ResursRows2.size(), rows);

    calc.DefPriceTypes.Clear();
    ui.messages.expect(QStringLiteral("Ошибка в расчетном модуле!"));
    // On an engine error the duration gets 0 labour and the user sees a single box; nothing is
    // thrown to the caller.
    EXPECT_EQ(port.TrudOfNorma(request(*worked).key, worked->code, 0), 0);
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

// Prices as usual until the window stands in region 01, then throws. Opened in region 51, the
// first region read passes and the one in the base region fails.
class FailingInBaseRegion : public TForm1Pricing {
public:
    using TForm1Pricing::TForm1Pricing;

protected:
    PricingRegionValues readRegion(const Request& request) override
    {
        // The real read comes first, so when the exception leaves, the window's state has already
        // been through the base region's read. That is the hardest moment to restore from.
        PricingRegionValues v = TForm1Pricing::readRegion(request);
        if (PartOf<RegionState>(m_form).CurRayon.RAYON == u"01")
            throw std::runtime_error("injected");
        return v;
    }
};

TEST_F(PricingOnDemoBase, AFailureInTheBaseRegionLeavesRegionRecordAndRowsAsBefore)
{
    PositionState& position = PartOf<PositionState>(*form);
    RegionState& regions = PartOf<RegionState>(*form);
    openIn(QStringLiteral("51"));
    const auto list = rates();
    // The window holds another rate than the one priced.
    TForm1Pricing(*form).Gather(request(*list[1]));
    // Copies of everything the pricing touches: region, values, code, one field of the rate and
    // the rows.
    const RegionState::sRayon region = regions.CurRayon;
    const auto values = position.CurValues;
    const QString kod = position.Normativ.Kod;
    const long double nr = position.Normativ.EdRaszenka.NR_R;
    std::vector<QString> rows;
    for (const auto& r : position.ResursRows2)
        rows.push_back(r.Kod + QString::number(double(r.Cena1)));

    // The exception has to reach the caller, and the state has to be restored while it passes; the
    // checks below then compare field by field with the copies.
    EXPECT_THROW(FailingInBaseRegion(*form).Gather(request(*list[0])), std::runtime_error);
    EXPECT_EQ(regions.CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(regions.CurRayon.RAYON_BASE, region.RAYON_BASE);
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(position.Normativ.EdRaszenka.NR_R, nr);
    std::vector<QString> after;
    for (const auto& r : position.ResursRows2)
        after.push_back(r.Kod + QString::number(double(r.Cena1)));
    EXPECT_EQ(after, rows);
}

class EnlargedOnDemoBases : public testing_support::DemoBaseFixture, public ::testing::WithParamInterface<char> {};

// Prices each rate of the collection with two separate objects on the same form. A difference
// would mean that the first run left something in the window's state that the second picked up.
TEST_P(EnlargedOnDemoBases, EveryEnlargedRateOfACollectionIsPricedTwiceAlike)
{
    make(GetParam());
    int collection = -1;
    // Stops at the first collection whose type letter is у in either case; collection stays -1 if
    // the base has none.
    for (int i = 0; i < plan.collections.size() && collection < 0; ++i)
        if (CodePage::fromOem(plan.collections[i].tip).toLower() == u"у")
            collection = i;
    ASSERT_GE(collection, 0);
    openCollection(collection);
    const basegen::Collection& c = plan.collections[collection];
    int priced = 0;
    for (const basegen::Position& p : plan.positions) {
        // The first four characters of a position's key are the type letter and the three of the
        // collection, so this keeps just the norms of the opened collection.
        if (p.role != basegen::Role::Norm || p.key.left(4) != c.tip + c.sbor)
            continue;
        TForm1Pricing::Request r;
        r.key = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        r.kod = p.code;
        PricingResult first, second;
        // The result is assigned inside the macro so that an exception is reported with the rate's
        // code.
        ASSERT_NO_THROW(first = TForm1Pricing(*form).CalcNormaCost(r)) << p.code.toStdString();
        ASSERT_NO_THROW(second = TForm1Pricing(*form).CalcNormaCost(r)) << p.code.toStdString();
        EXPECT_TRUE(first.enlarged);
        EXPECT_EQ(first.texts, second.texts) << p.code.toStdString();
        EXPECT_EQ(first.indicators.size(), 17u) << p.code.toStdString();
        EXPECT_EQ(pricing_test::decimal(first.prices[0].GetValue(1)),
                  pricing_test::decimal(second.prices[0].GetValue(1)));
        ++priced;
    }
    // Without this the test would pass with no rate matched at all.
    EXPECT_GT(priced, 0);
}

INSTANTIATE_TEST_SUITE_P(GM, EnlargedOnDemoBases, ::testing::Values('G', 'M'));

} // namespace

namespace {

// The golden lines of demo base G: code, region, set name -> components.
std::map<QString, std::map<int, QString>> goldenOf(const QString& region)
{
    std::map<QString, std::map<int, QString>> sets;
    QFile file(sourceDir() + QStringLiteral("/tests/pricing/golden/golden_G.txt"));
    // A missing file gives an empty map, which the caller has to check; the test using it asserts
    // that there is something to compare.
    if (!file.open(QIODevice::ReadOnly))
        return sets;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // A line reads: code, region, set name, then one or more number=value fields. Blank lines,
        // other regions and other set names are passed over.
        if (f.size() < 4 || f[1] != region || (f[2] != u"first" && f[2] != u"second" && f[2] != u"third"))
            continue;
        // Code and set name form one key, so each rate of the file contributes up to three
        // entries.
        auto& set = sets[f[0] + QLatin1Char(' ') + f[2]];
        for (qsizetype i = 3; i < f.size(); ++i) {
            const qsizetype eq = f[i].indexOf(u'=');
            // A field 2=10.5 becomes entry 2 with the text 10.5. The values stay texts because the
            // test compares them with printed numbers.
            set[f[i].left(eq).toInt()] = f[i].mid(eq + 1);
        }
    }
    return sets;
}

// Prints with ten decimals, the form the golden texts are compared in. A tiny negative such as
// -0.00000000001 prints as a zero with a minus sign, which would differ from the golden zero, so
// the sign is taken off.
QString fixed10(long double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lf", v);
    return QString::fromLatin1(text == std::string("-0.0000000000") ? "0.0000000000" : text);
}

class GoldenThroughTheWizard : public PricingOnDemoBase, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenThroughTheWizard, EveryRatePricesAsItsGoldenLines)
{
    const QString region = QString::fromLatin1(GetParam());
    openIn(region);
    const auto golden = goldenOf(region);
    ASSERT_FALSE(golden.empty());
    int compared = 0;
    for (const basegen::Position& p : plan.positions) {
        const auto first = golden.find(p.code + QStringLiteral(" first"));
        // Positions without golden lines are not priced; that they are not missing by mistake is
        // left to the count at the end.
        if (first == golden.end())
            continue;
        const PricingResult r = TForm1Pricing(*form).CalcNormaCost(request(p));
        // The names in the file pair with the result's price sets 0, 1 and 2. The pointers refer
        // into r, which lives as long as the round.
        const std::pair<const char*, const LocalSmetaCalculation::CcPrices*> sets[] = {
            {"first", &r.prices[0]}, {"second", &r.prices[1]}, {"third", &r.prices[2]}};
        for (const auto& [name, set] : sets) {
            // at() throws when a rate has a first line but no second or third, so an incomplete
            // golden file fails the test.
            const auto& expected = golden.at(p.code + QLatin1Char(' ') + QLatin1String(name));
            for (const int key : {1, 2, 3, 4, 5})
                EXPECT_EQ(fixed10(set->GetValue(key)), expected.at(key))
                    << p.code.toStdString() << ' ' << name << " C" << key;
        }
        ++compared;
    }
    // Each rate compared uses up three entries, so 2 rates need exactly 6. A larger map means that
    // the file has a rate the plan lacks or a set without its first line.
    EXPECT_EQ(compared * 3, int(golden.size())) << "every Е and Ц rate of the golden file";
}

INSTANTIATE_TEST_SUITE_P(Regions, GoldenThroughTheWizard, ::testing::Values("01", "51"));

} // namespace

// An accrual's number is read from a code whose letter is н in any case,
// whatever character begins it; any other code has none.
TEST(TForm1PricingAccruals, AnAccrualsNumberIsReadWhereTheLetterIsNInAnyCase)
{
    // Besides the plain codes: a letter without a number, a letter followed by something else, an
    // empty code, a blank in front of the letter, a Latin H that only looks like the Cyrillic Н,
    // and another Cyrillic letter. None of these has a number.
    const struct {
        const char16_t* kod;
        std::optional<int> number;
    } cases[] = {{u"Н12", 12},           {u"н46", 46},          {u"Н", std::nullopt},
                 {u"Нx", std::nullopt},  {u"", std::nullopt},   {u" Н12", std::nullopt},
                 {u"H12", std::nullopt}, {u"С12", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(TForm1Pricing::AccrualNumber(QString::fromUtf16(c.kod)), c.number)
            << QString::fromUtf16(c.kod).toStdString();
    int wrong = 0;
    // Tries every 16-bit character as the first one, followed by 7. Surrogates are left out
    // because one alone is not a character.
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QChar letter{char16_t(u)};
        const std::optional<int> expected = letter.toLower() == QChar(u'н') ? std::optional<int>(7) : std::nullopt;
        // The counter goes up only on a mismatch, and on every one, but just the first five are
        // reported, so a broad failure does not flood the log while the final count stays
        // complete.
        if (TForm1Pricing::AccrualNumber(QString(letter) + QStringLiteral("7")) != expected && ++wrong <= 5)
            ADD_FAILURE() << "U+" << std::hex << unsigned(u);
    }
    EXPECT_EQ(wrong, 0);
}

namespace {

// Enlarged rate У01-01-001-01 of demo base G in region 01, priced at level 1
// with its own overheads on every part. Its rows: one open line, с102-0013,
// 0.0622 at 3106.66 (release 2976.80, transport costs 93.02, storage costs
// 36.84); rates 95 % and 50 % (NR_PRC_R,
// SP_PRC_R); limits 0008 2.5 %, 0011 1.2 % (chosen; 1.5 % and 1.8 % the
// others), 0014 3 % (chosen; 2 % the other), 0019 200 roubles.
TEST_F(PricingOnDemoBase, EveryPartOfAnEnlargedRateCarriesItsOwnOverheads)
{
    using pricing_test::decimal;
    openIn(QStringLiteral("01"));
    const basegen::Position* rate = nullptr;
    for (const basegen::Position* p : enlargedRates())
        if (p->code == u"У01-01-001-01")
            rate = p;
    ASSERT_NE(rate, nullptr);
    // Not const, because the limits in it are changed at the end and the same input is priced
    // again.
    PricingInput in = TForm1Pricing(*form).Gather(request(*rate));
    const PricingResult card = PricingCore::CalcNormaCost(in);

    // The open part (resource-part variant 2): materials 0.0622 x 3106.66 =
    // 193.234252 -> 193.23 (release 0.0622 x 2976.80 = 185.15696 -> 185.16), no wages and
    // no machinists' wages, so no overheads or profit. Its composition on
    // X = 193.23: 0014 3 % = 5.7969 -> 5.80; 0011 1.2 % = 2.31876 -> 2.32;
    // 0008 2.5 % of 193.23 + 2.32 + 5.80 = 201.35 -> 5.03375 -> 5.03; the
    // other expenses 2.32 + 5.80 + 5.03 = 13.15; total 193.23 + 13.15 = 206.38.
    const LocalSmetaCalculation::CcPrices& open = card.prices[2];
    // The components read here: 5 the materials, 6 the same at release prices, 301 overheads, 302
    // profit, 18 the amount of limit 0014, 9070 the other expenses and 1 the total.
    EXPECT_EQ(decimal(open.GetValue(5)), decimal(193.23L));
    EXPECT_EQ(decimal(open.GetValue(6)), decimal(185.16L));
    EXPECT_EQ(decimal(open.GetValue(301)), decimal(0));
    EXPECT_EQ(decimal(open.GetValue(302)), decimal(0));
    EXPECT_EQ(decimal(open.GetValue(18)), decimal(5.80L));
    EXPECT_EQ(decimal(open.GetValue(9070)), decimal(13.15L));
    EXPECT_EQ(decimal(open.GetValue(1)), decimal(206.38L));

    // The closed part (variant 3): overheads 95 % and profit 50 % of its own
    // wages and machinists' wages.
    const LocalSmetaCalculation::CcPrices& closed = card.prices[1];
    // The machinists' wages: the closed machine lines, each consumption x C4_X01
    // to 2 places, 16890.28 (the rate stores 16890.72).
    const long double base = closed.GetValue(2) + closed.GetValue(4); // 24454.41 + 16890.28 = 41344.69
    EXPECT_EQ(decimal(base), decimal(41344.69L));
    EXPECT_EQ(decimal(closed.GetValue(301)), decimal(39277.46L)); // 39277.4555
    EXPECT_EQ(decimal(closed.GetValue(302)), decimal(20672.35L)); // 20672.345

    // The editor's set: the rates on the whole rate's stored C2 + C4, what
    // its resource part prices to (its open part has no wages), 24454.41 +
    // 16890.28 = 41344.69: 39277.4555 -> 39277.46 and 20672.345 -> 20672.35.
    EXPECT_EQ(decimal(card.prices[0].GetValue(2) + card.prices[0].GetValue(4)), decimal(41344.69L));
    EXPECT_EQ(decimal(card.prices[0].GetValue(301)), decimal(39277.46L));
    EXPECT_EQ(decimal(card.prices[0].GetValue(302)), decimal(20672.35L));

    // With the 1.8 % row of 0011 chosen instead: 0011 = 193.23 x 1.8 % =
    // 3.47814 -> 3.48; 0008 = (193.23 + 3.48 + 5.80) x 2.5 % = 5.06275 ->
    // 5.06; 193.23 + 3.48 + 5.80 + 5.06 = 207.57.
    int chosen = 0;
    // Moves the choice among the rows of 0011 and leaves the other limits alone. Both the old and
    // the new row are set, since the limit would otherwise have two chosen rows; the count proves
    // that exactly one matched the text 1.8.
    for (TLimitZatrat::stLimitZatrat& l : in.limits) {
        if (l.ID_LIMIT != u"0011")
            continue;
        l.chosen = l.LIMITVALUE == u"1.8";
        chosen += l.chosen;
    }
    ASSERT_EQ(chosen, 1);
    // Prices the changed input directly, without gathering again, which would bring back the
    // limits as the base has them.
    EXPECT_EQ(decimal(PricingCore::CalcNormaCost(in).prices[2].GetValue(1)), decimal(207.57L));
}

// In the position editor the same rate with typed C2 123.45 and C4 7 takes
// the region's rates on them: 95 % of 130.45 = 123.9275 -> 123.93, 50 % =
// 65.225 -> 65.23.
TEST_F(PricingOnDemoBase, TheEditorPricesAnEnlargedRatesOverheadsOnTheTypedValues)
{
    using pricing_test::decimal;
    openIn(QStringLiteral("01"));
    const basegen::Position* rate = nullptr;
    for (const basegen::Position* p : enlargedRates())
        if (p->code == u"У01-01-001-01")
            rate = p;
    ASSERT_NE(rate, nullptr);
    TForm1EditorPricing editor(*form);
    // Only C2 and C4 are typed, because the overheads and profit are taken on their sum; the
    // percentages expected below are the region's 95 and 50.
    Pricing::NormaCostInput in;
    in.key = request(*rate).key;
    in.c2 = 123.45L;
    in.c4 = 7;
    Pricing::NormaCostTables out;
    ASSERT_TRUE(editor.CalcNormaCost(in, out));
    EXPECT_EQ(decimal(out.first.at(301)), decimal(123.93L));
    EXPECT_EQ(decimal(out.first.at(302)), decimal(65.23L));
}

} // namespace

namespace {

// The enlarged rates of demo base M's first collection of them in region 01:
// each part takes the region's rates (95 %, 50 %) on its own wages and
// machinists' wages; the open parts, of materials only, have no C4 and no
// overheads. У1.1-1-1 worked: its closed part 95 % x (25707.32 + 22628.92) =
// 45919.428 -> 45919.43 and 50 % = 24168.12.
TEST_F(PricingOnDemoBase, TheEnlargedRatesOfBaseMTakeTheirOverheadsOnTheirOwnParts)
{
    RegionState& regions = PartOf<RegionState>(*form);
    using pricing_test::decimal;
    make('M');
    int collection = -1;
    for (int i = 0; i < plan.collections.size() && collection < 0; ++i)
        if (CodePage::fromOem(plan.collections[i].tip).toLower() == u"у")
            collection = i;
    ASSERT_GE(collection, 0);
    openCollection(collection);
    ASSERT_EQ(regions.CurRayon.RAYON, QStringLiteral("01"));
    const basegen::Collection& c = plan.collections[collection];
    int priced = 0;
    for (const basegen::Position& p : plan.positions) {
        // Once four rates are priced the rest are skipped, which keeps the test short; the count
        // at the end requires that there were four.
        if (p.role != basegen::Role::Norm || p.key.left(4) != c.tip + c.sbor || priced == 4)
            continue;
        SCOPED_TRACE(p.code.toStdString());
        const PricingInput in = TForm1Pricing(*form).Gather(request(p));
        // The expected amounts below have 0.95 and 0.5 written in, so the rates gathered from the
        // base are confirmed first.
        ASSERT_EQ(decimal(in.current.ed.NR_PRC_R), decimal(95));
        ASSERT_EQ(decimal(in.current.ed.SP_PRC_R), decimal(50));
        const PricingResult r = PricingCore::CalcNormaCost(in);
        // Set 1 is the closed part and set 2 the open one. Each is checked against its own C2 +
        // C4, so overheads computed on the whole rate and then shared out would not pass.
        for (const size_t part : {1u, 2u}) {
            const LocalSmetaCalculation::CcPrices& set = r.prices[part];
            const long double base = set.GetValue(2) + set.GetValue(4);
            // The percentage is taken on the sum and rounded once. Rounding the shares of C2 and
            // C4 separately could end a kopeck away.
            EXPECT_EQ(decimal(set.GetValue(301)), decimal(rounding::RoundValue(base * 0.95L, 2))) << part;
            EXPECT_EQ(decimal(set.GetValue(302)), decimal(rounding::RoundValue(base * 0.5L, 2))) << part;
        }
        EXPECT_GT(r.prices[1].GetValue(301), 0) << "the closed part has overheads";
        EXPECT_EQ(decimal(r.prices[2].GetValue(4)), decimal(0)) << "the open part has no machines";
        if (p.code == u"У1.1-1-1") {
            // Workers З1.1-2-45 195.5524 x 131.46 = 25707.32; the machines'
            // wages 40.4087 x 122.16 + 21.2795 x 163.85 + 48.3262 x 108.20 +
            // 1.2452 x 286.01, each to 2 places, 14008.01: 39715.33, 95 % is
            // 37729.5635, 37729.56; 50 % is 19857.665, 19857.67.
            EXPECT_EQ(decimal(r.prices[1].GetValue(301)), decimal(37729.56L));
            EXPECT_EQ(decimal(r.prices[1].GetValue(302)), decimal(19857.67L));
        }
        if (p.code == u"У1.1-1-2") {
            // 18301.85 + the machines' wages 39.4954 x 163.85 + 41.3395 x 108.20
            // (6471.32 + 4472.93 = 10944.25) = 29246.10: 95 % is 27783.795, a
            // half kopeck away from zero: 27783.80; 50 % is 14623.05.
            EXPECT_EQ(decimal(r.prices[1].GetValue(2) + r.prices[1].GetValue(4)), decimal(29246.10L));
            EXPECT_EQ(decimal(r.prices[1].GetValue(301)), decimal(27783.80L));
            EXPECT_EQ(decimal(r.prices[1].GetValue(302)), decimal(14623.05L));
        }
        ++priced;
    }
    EXPECT_EQ(priced, 4);
}

} // namespace

namespace {

// Rates of the demo bases in region 01 worked out by hand from their
// resource parts and the region's prices, each line rounded to kopecks as
// the position pricing's closing algorithm does; set 0 the card's first set
// (the whole rate), set 2 its open part (lower-case lines).
struct HandRate {
    // The demo base the line belongs to; the test is run once per base and takes only the lines
    // with its own letter.
    char base;
    const char* kod;
    size_t set;
    // The component number as GetValue takes it: 1 the total, 2 the workers' wages, 3 the
    // machines, 4 the machinists' wages in them, 5 the materials, 6 the materials at release
    // prices.
    int component;
    long double expected;
};
const HandRate kHandRates[] = {
    // G Е01-01-001-06: З1-0060 150.9776 x 163.85 = 24737.68
    {'G', "Е01-01-001-06", 0, 2, 24737.68L},
    // Х91-0008 29.7404 x 1359.30 = 40426.12572 -> 40426.13, Х91-0001 0.0699 x
    // 1032.16 = 72.148 -> 72.15: 40498.28
    {'G', "Е01-01-001-06", 0, 3, 40498.28L},
    // their wages (their crews: one of grade 6, 163.85, and one of grade 5,
    // 140.68) 29.7404 x 163.85 = 4872.96454 -> 4872.96, 0.0699 x 140.68 =
    // 9.833532 -> 9.83: 4882.79
    {'G', "Е01-01-001-06", 0, 4, 4882.79L},
    // с101-0015 0.8975 x 530.48 = 476.1058 -> 476.11
    {'G', "Е01-01-001-06", 2, 1, 476.11L},
    // G Е01-01-001-47 open: с101-0006 47.7248 x 57.78 = 2757.538944 -> 2757.54,
    // с101-0017 0.1296 x 1151.87 = 149.282352 -> 149.28, с101-0014 0.0727 x
    // 27.59 = 2.005793 -> 2.01: 2908.83; release prices 55.82, 1103.46, 26.24
    // (the estimate prices less their transport costs 1.53, 34.75, 1.02 and
    // storage costs 0.43, 13.66, 0.33): 2663.998336 -> 2664.00, 143.008416 ->
    // 143.01, 1.907648 -> 1.91: 2808.92
    {'G', "Е01-01-001-47", 2, 5, 2908.83L},
    {'G', "Е01-01-001-47", 2, 6, 2808.92L},
    // M Е3.1-1-17: З1.1-2-30 125.1426 x 108.20 = 13540.42932 -> 13540.43
    {'M', "Е3.1-1-17", 0, 2, 13540.43L},
    // Х2.91-4-1 24.4043 x 1359.30 = 33172.76499 -> 33172.76; wages (one of
    // grade 6) x 163.85 = 3998.644555 -> 3998.64
    {'M', "Е3.1-1-17", 0, 3, 33172.76L},
    {'M', "Е3.1-1-17", 0, 4, 3998.64L},
    // open: с1.101-1-7 143.0505 x 9.43 = 1348.966215 -> 1348.97
    {'M', "Е3.1-1-17", 2, 1, 1348.97L},
    // 4 Е1-2-2, materials each rounded: 0.0038 x 0.33 -> 0.00, 0.0045 x 0.19 ->
    // 0.00, 0.0024 x 36.97 = 0.088728 -> 0.09, 9.2815 x 2.84 = 26.35946 ->
    // 26.36, 0.0287 x 25.11 = 0.720657 -> 0.72, 1.0088 x 0.45 = 0.45396 ->
    // 0.45, 0.0295 x 7.17 = 0.211515 -> 0.21: 27.83 (27.84 unrounded); and the
    // material С1 5 x 6.15 (its price in z_poz_a.dbf, zone index 1.000) = 30.75:
    // 58.58
    {'4', "Е1-2-2", 0, 5, 58.58L},
    {'4', "Е1-2-2", 0, 1, 58.58L},
    // 4 Е1-5-17 open: а090002 35.6439 x 0.10 = 3.56439 -> 3.56, а030002 15.3162 x
    // 11.05 = 169.24401 -> 169.24: 172.80
    {'4', "Е1-5-17", 2, 1, 172.80L},
};

class HandRatesOnDemoBases : public PricingOnDemoBase, public ::testing::WithParamInterface<char> {};

TEST_P(HandRatesOnDemoBases, PriceAsWorkedOutFromTheirTables)
{
    RegionState& regions = PartOf<RegionState>(*form);
    make(GetParam());
    // Base 4 is opened by its first collection, the others by region; the assertion after it makes
    // sure that all three end in region 01, whose prices the hand-worked sums use.
    if (GetParam() == '4')
        openCollection(0);
    else
        openInRegion(QStringLiteral("01"), 'e');
    ASSERT_EQ(regions.CurRayon.RAYON, QStringLiteral("01"));
    int checked = 0;
    for (const HandRate& h : kHandRates) {
        if (h.base != GetParam())
            continue;
        // One rate may have several lines, so the trace names the set and component as well as the
        // code.
        SCOPED_TRACE(testing::Message() << h.kod << " set " << h.set << " component " << h.component);
        const basegen::Position* rate = nullptr;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.code == QString::fromUtf8(h.kod))
                rate = &p;
        ASSERT_NE(rate, nullptr);
        const PricingResult r = TForm1Pricing(*form).CalcNormaCost(request(*rate));
        EXPECT_EQ(pricing_test::decimal(r.prices[h.set].GetValue(h.component)), pricing_test::decimal(h.expected));
        ++checked;
    }
    // Fails when no line of the table belongs to the base, which would otherwise pass without a
    // single comparison.
    EXPECT_GT(checked, 0);
}

// Each run is named after its base's character, so a failure shows the base at once.
INSTANTIATE_TEST_SUITE_P(Kinds, HandRatesOnDemoBases, ::testing::Values('G', 'M', '4'),
                         [](const auto& info) { return std::string(1, info.param); });

} // namespace
