// The material prices from transport costs on demo base G: the run through
// its dialogs, its protocol and the fields it writes, byte for byte.

#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "transport/TForm1TransportPrices.h"

#include "TransportScripted.h"

#include "basefiles/TForm1Normativ.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "regions/model/RayonFields.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "transport/TransportBaseLookups.h"

#include <QDir>
#include <QFile>

#include <set>

using namespace testing_support;
using transport::TransportCalcSettings;
using transport_test::setFields;

namespace transport_prices_test {

using Y = ui::MsgResult;

// Only the material's own costs: every field of a case is set by hand.
TransportCalcSettings ownCostsOnly()
{
    // The settings not named here keep their defaults. ReplaceZeroCena has to be off, since with
    // it on a material that already has a price is passed over, and many cases start with one.
    TransportCalcSettings s;
    s.UseKTR = false;
    s.ReplaceZeroCena = false;
    s.NoUsedCxxx_9xxx = false;
    return s;
}

// Every source on, the sixth over the contents group.
TransportCalcSettings everySource()
{
    // ReplaceZeroCena is off so that materials which already have prices are computed as well;
    // otherwise the golden files would cover fewer of them.
    TransportCalcSettings s;
    s.UseTRFromPredstavitel = s.UseMassaBForEdIzm = s.UseProcentFromTekResurs = s.UseProcentTR = s.UseUserProcentTR =
        true;
    s.VidProcent = 1;
    s.ProcentTR = QStringLiteral("5");
    s.ReplaceZeroCena = false;
    s.SaveTrPrcInNB = true;
    s.SaveInProtocolZeroTR = true;
    return s;
}

// With the environment variable set, the bytes are written as the new golden file and nothing is
// compared, so such a run proves nothing about them. A failed write returns from this helper only;
// the calling test continues.
void expectGolden(const QByteArray& bytes, const QString& name)
{
    const QString path = sourceDir() + QStringLiteral("/tests/transport/golden/") + name;
    if (qEnvironmentVariableIsSet("KALMORA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(writeFile(path, bytes));
        return;
    }
    EXPECT_EQ(bytes, readFile(path)) << name.toStdString();
}

// Runs the command on a demo base through scripted dialogs and recording protocols, then compares
// the base before and after. keys and codes run in parallel: the same index in both means the same
// material.
class TransportPrices : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        // Set before the base class's SetUp, as no separate open follows here that could still
        // take it up.
        options.variedTransport = true; // every source of transport costs has materials
        UndoDemoFixture::SetUp();
        part<PortTable>().Provide<Protocols>(protocols);
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c') {
                // The ten characters of the plan's key are cut 1 + 3 + 3 + 3: "C123456789" would
                // become C, 123, 456 and 789, the parts that FindKey is given later.
                keys.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
                codes << p.code;
            }
        // Tests pick materials by fixed index (3, 7, 11, 13) and the golden files list them in
        // this order, so a plan of another size must stop here. A fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_EQ(keys.size(), 57u);
    }
    void TearDown() override
    {
        // Withdrawn before the base class tears down, in the reverse order of SetUp.
        part<PortTable>().Withdraw<Protocols>(protocols);
        UndoDemoFixture::TearDown();
    }

    // The parameter codes hides the member of that name: these are region codes, not materials.
    std::vector<RegionState::sRayon> regions(const std::vector<const char*>& codes) const
    {
        std::vector<RegionState::sRayon> out;
        for (const char* c : codes)
            out.push_back(listedRegion(QString::fromLatin1(c)));
        return out;
    }

    // The command through its dialogs; the box or protocol it ends with expected by the caller.
    void run(const TransportCalcSettings& settings, std::vector<RegionState::sRayon> chosen)
    {
        // An empty list of regions stands for a region dialog left without a choice; the refusal
        // test relies on that.
        dialogs.settings = settings;
        dialogs.regions = std::move(chosen);
        TForm1TransportPrices(*form).RunTransportCalcItem1Click(dialogs, protocols);
    }

    BaseSnapshot snapshot() const { return BaseSnapshot::Take(part<MainWindowState>().Base.BaseFolder().str()); }
    QByteArray protocol() const { return readFile(part<MainWindowState>().ProtocolFile()); }
    // The protocol's lines naming a code.
    QStringList linesOf(const QString& code) const
    {
        // The code is searched with a space on both sides, so that a longer code beginning with
        // the same characters does not match. The line's number up to the first ": " is cut off,
        // which keeps expected lines independent of how many materials were reported before: "12:
        // text" becomes "text".
        QStringList out;
        for (const QString& line : CodePage::fromAnsi(protocol()).split(QStringLiteral("\r\n")))
            if (line.contains(u' ' + code + u' '))
                out << line.section(QStringLiteral(": "), 1);
        return out;
    }

    // Returns the raw bytes of the field, to be compared with other raw bytes or with packed(),
    // not with plain text. A missing key is an EXPECT because the function returns a value and
    // cannot use ASSERT.
    QByteArray stored(const PositionKey& key, const QByteArray& field)
    {
        dbf::Table& t = transport_test::materials(*form);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return t.FieldByName(QLatin1String(field)).AsString();
    }
    // Turns a readable number into the bytes the price file holds. The width passed is twice the
    // field's size, so a field of 6 bytes is packed from 12 places.
    QByteArray packed(const QByteArray& field, const QString& text)
    {
        return TForm1CenaWriter(*form).PackFieldText(
            text, 2 * transport_test::materials(*form).FieldByName(QLatin1String(field)).Size());
    }

    // Every field of the chosen regions' groups and STORE_PRC of a material, set.
    void reset(const PositionKey& key, const std::map<QByteArray, QString>& values)
    {
        // Fields the case does not name are set to empty, so nothing is left over from the case
        // before. Only these eleven names count, five for each of regions 01 and 02 and STORE_PRC;
        // another name in values is silently ignored.
        std::vector<std::pair<QByteArray, QString>> fields;
        for (const char* r : {"01", "02"})
            for (const char* c : {"C5_R", "TN5_R", "STORE_R", "TR_R", "TR_PRC_R"}) {
                const QByteArray name = QByteArray(c) + r;
                fields.emplace_back(name, values.count(name) ? values.at(name) : QString());
            }
        fields.emplace_back("STORE_PRC", values.count("STORE_PRC") ? values.at("STORE_PRC") : QString());
        setFields(*form, key, fields);
    }

    // What the reader gives of a material in a region, one line.
    QString readBack(const PositionKey& key, const RegionState::sRayon& r)
    {
        // The reader fills a local record for region r, not the window's own. The order of the
        // parts is fixed: estimate price, release price, STORE_R, TR_R, TR_PRC_R, joined by "|".
        // Tests index into it and the golden files contain it, so it cannot be rearranged alone.
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(*form, read, TForm1Normativ::Over{r, nullptr, {}});
        // A result other than 1 gives "-", a line that cannot be confused with a material whose
        // values are zero.
        if (reader.ReadNormativ(key, true) != 1)
            return QStringLiteral("-");
        const PositionRecords::stNormativ::stMaterial& m = read.Normativ.Material;
        QStringList parts;
        for (long double v : {read.Values[4], read.Values[7], m.STORE_R, m.TR_R, m.TR_PRC_R})
            parts << WString::FloatToStr(v);
        return parts.join(u'|');
    }

    transport_test::ScriptedTransportDialogs dialogs;
    RecordingProtocols protocols;
    std::vector<PositionKey> keys;
    QStringList codes;
};

// The material in a case: one with no transport data of its own (index 3).
constexpr size_t kChosen = 3;

// The cases use one material in turn, but each run goes over the whole base. Changes to other
// materials are therefore expected, and just the chosen one's fields and lines are compared.
TEST_F(TransportPrices, TheHandWorkedCasesWriteTheirFieldsAndLines)
{
    const PositionKey& key = keys[kChosen];
    const QString code = codes[kChosen];
    struct Case {
        // after lists differences, not results: a field rewritten with the same bytes does not
        // belong there. A TR_R01 of "10" that stays is absent, while "1.00" stored again as "1"
        // has to be listed.
        const char* what;
        std::function<void(TransportCalcSettings&)> settings;
        std::vector<const char*> regions;
        std::map<QByteArray, QString> before;
        std::map<QByteArray, const char*> after; // the fields that change, to their texts
        QStringList lines;
    };
    // The estimate price is built upwards from the release price. In the first case 100 + 10 =
    // 110, 2 % of it is 2.2, and the sum is 112.2.
    const auto estimate = [](TransportCalcSettings&) {};
    // The release price is worked out backwards: 112.20 / 1.02 = 110, less costs of 10 leaves 100.
    // From 10.45 it does not come out even: 10.45 / 1.02 - 1 is about 9.245, kept as 9.25; then
    // 9.25 + 1 = 10.25, 2 % of it is 0.205, kept as 0.21, and the sum is 10.46. The estimate price
    // is therefore replaced and the change reported.
    const auto release = [](TransportCalcSettings& s) { s.VidCena = 2; };
    // Rounding decides two of the later cases. Costs of 0.004 become 0.00, so TR_R01 is emptied
    // and the price is 100 + 2 = 102. Costs of 10.004 on 80 are stored as 10, but the percent is
    // taken first: 10.004 / 80 is 12.505 %, where the rounded costs would give 12.5.
    const std::vector<Case> cases = {
        {"estimate price: TN5 100, TR 10, S 2",
         estimate,
         {"01"},
         {{"TN5_R01", "100"}, {"TR_R01", "10"}, {"STORE_PRC", "2"}},
         {{"C5_R01", "112.2"}, {"STORE_R01", "2.2"}},
         {}},
        {"release price: C5 112.20, TR 10, S 2, no recomputation",
         release,
         {"01"},
         {{"C5_R01", "112.20"}, {"TR_R01", "10"}, {"STORE_PRC", "2"}},
         {{"C5_R01", "112.2"}, {"TN5_R01", "100"}, {"STORE_R01", "2.2"}},
         {}},
        {"release price: C5 10.45, TR 1, S 2, recomputed to 10.46",
         release,
         {"01"},
         {{"C5_R01", "10.45"}, {"TR_R01", "1.00"}, {"STORE_PRC", "2"}},
         {{"C5_R01", "10.46"}, {"TN5_R01", "9.25"}, {"STORE_R01", "0.21"}, {"TR_R01", "1"}},
         {QStringLiteral("У ресурса %1 для района 01 пересчитана сметная цена 10.45 -> 10.46.")}},
        {"a computed 0 is written empty",
         estimate,
         {"01"},
         {{"TN5_R01", "100"}, {"TR_R01", "10"}, {"STORE_R01", "5"}},
         {{"C5_R01", "110"}, {"STORE_R01", ""}},
         {}},
        {"the second region without a release price is named and kept",
         estimate,
         {"01", "02"},
         {{"TN5_R01", "100"}, {"TR_R01", "10"}, {"TR_R02", "10"}, {"C5_R02", "7"}},
         {{"C5_R01", "110"}},
         {QStringLiteral("%1 Для района 02 не задана отпускная цена.")}},
        {"no source: the material's later regions are not visited",
         estimate,
         {"01", "02"},
         {{"TN5_R01", "100"}, {"TN5_R02", "100"}, {"TR_R02", "10"}},
         {},
         {QStringLiteral("%1 Не рассчитаны транспортные расходы и сметная цена для района 01.")}},
        {"only zero prices: a price in the first region and none in the second change neither",
         [](TransportCalcSettings& s) { s.ReplaceZeroCena = true; },
         {"01", "02"},
         {{"C5_R01", "50"}, {"TN5_R01", "100"}, {"TN5_R02", "100"}, {"TR_R01", "10"}, {"TR_R02", "10"}},
         {},
         {}},
        {"only zero prices: the first region written, the second with a price not",
         [](TransportCalcSettings& s) { s.ReplaceZeroCena = true; },
         {"01", "02"},
         {{"C5_R02", "50"}, {"TN5_R01", "100"}, {"TN5_R02", "100"}, {"TR_R01", "10"}, {"TR_R02", "10"}},
         {{"C5_R01", "110"}},
         {}},
        {"only zero release prices in the release-price run",
         [](TransportCalcSettings& s) {
             // In this kind of run the price tested for zero is TN5, the one being computed. It
             // holds 100, so the material is left untouched although C5 is there to work from.
             s.VidCena = 2;
             s.ReplaceZeroCena = true;
         },
         {"01"},
         {{"C5_R01", "112.20"}, {"TN5_R01", "100"}, {"TR_R01", "10"}},
         {},
         {}},
        {"release-price run without an estimate price",
         release,
         {"01"},
         {{"TN5_R01", "100"}, {"TR_R01", "10"}},
         {},
         {QStringLiteral("%1 Для района 01 не задана сметная цена.")}},
        {"costs that round to 0.00, named",
         [](TransportCalcSettings& s) { s.SaveInProtocolZeroTR = true; },
         {"01"},
         {{"TN5_R01", "100"}, {"TR_R01", "0.004"}, {"STORE_PRC", "2"}},
         {{"C5_R01", "102"}, {"STORE_R01", "2"}, {"TR_R01", ""}},
         {QStringLiteral("%1 Расчетное значение транспортных расходов для района 01 равно 0.00 (сметная цена "
                         "расчитана).")}},
        {"the percent of the costs kept before rounding",
         [](TransportCalcSettings& s) { s.SaveTrPrcInNB = true; },
         {"01"},
         {{"TN5_R01", "80"}, {"TR_R01", "10.004"}},
         {{"C5_R01", "90"}, {"TR_R01", "10"}, {"TR_PRC_R01", "12.505"}},
         {}},
        {"another kind of price computes nothing",
         [](TransportCalcSettings& s) { s.VidCena = 3; },
         {"01"},
         {{"TN5_R01", "100"}, {"TR_R01", "10"}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the first snapshot, so that the fields written here do not show up as
        // changes made by the run.
        reset(key, c.before);
        TransportCalcSettings s = ownCostsOnly();
        c.settings(s);
        const BaseSnapshot before = snapshot();
        // Boxes the case does not announce are let through; what counts here is the fields and the
        // protocol lines.
        ui.messages.onUnexpected = [](const QString&) {};
        run(s, regions(c.regions));
        const BaseSnapshot after = snapshot();
        std::map<QByteArray, QByteArray> got;
        for (const RecordDifference& d : CompareSnapshots(before, after)) {
            // Checked for each difference, of whatever material: a run that touched a second table
            // of the base stops the test.
            ASSERT_EQ(d.table, QStringLiteral("zen/z_poz_c.dbf"));
            if (d.key == key.Stored())
                got[d.field] = d.after;
        }
        std::map<QByteArray, QByteArray> want;
        for (const auto& [field, text] : c.after)
            want[field] = packed(field, QString::fromUtf8(text));
        // Whole maps are compared, so a field changed without being expected fails just as a
        // missing change does.
        EXPECT_EQ(got, want);
        QStringList lines;
        // %1 in an expected line stands for the material's code.
        for (const QString& l : c.lines)
            lines << l.arg(code);
        EXPECT_EQ(linesOf(code), lines);
    }
}

// Asks TryTransportSources directly, without running the command, and sorts the materials by the
// number of the source that won. It shows that the demo base has a material for each source,
// without which the golden test would leave some of them untried.
TEST_F(TransportPrices, EverySourceWinsSomewhereOnTheDemoBase)
{
    MainWindowState& state = part<MainWindowState>();
    // positions and groups are two handles on the same file, each with its own index and current
    // record. A search in groups therefore does not move positions off the material whose fields
    // are read below.
    WDbfFile::TablePtr positions, groups, ktr;
    const QString path = state.Base.File(schema::TableId::OPoz).str();
    OpenBase::Options byKey, byNode, byKtr;
    byKey.index = QStringLiteral("TSTPR_IND");
    byNode.index = QStringLiteral("DEDR_IND");
    byKtr.index = QStringLiteral("KTRVR_IND");
    ASSERT_TRUE(OpenBase::OpenFile(positions, path, byKey));
    ASSERT_TRUE(OpenBase::OpenFile(groups, path, byNode));
    ASSERT_TRUE(OpenBase::OpenFile(ktr, state.Base.File(schema::TableId::Ktr).str(), byKtr));
    transport::BaseTransportLookups lookups(*form, *positions, groups.get(), ktr.get(), nullptr);
    const TransportCalcSettings s = everySource();
    // Every source on; then without the material's own costs, which its own percent stands behind.
    const transport::SourceSwitches all{true, true, true, true, true, true, true};
    const transport::SourceSwitches noOwnCosts{false, true, true, true, true, true, true};
    std::map<int, QStringList> winners, withoutOwn;
    int counter = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        PositionRecords::stNormativRead read;
        TForm1Normativ reader(*form, read, TForm1Normativ::Over{listedRegion(QStringLiteral("01")), nullptr, {}});
        // Fills read, from which the prices, costs, mass and KTR are taken further down; a
        // material that cannot be read would send zeros to the sources.
        ASSERT_EQ(reader.ReadNormativ(keys[i], true), 1);
        const PositionRecords::stNormativ::stMaterial& m = read.Normativ.Material;
        // The key has a fifth part here, the row letter, unlike the price file's four. The search
        // has to come before KEI and DED are read, as they are taken from the current record of
        // positions.
        ASSERT_TRUE(positions->FindKey({keys[i].tip, keys[i].sbor, keys[i].tabl, keys[i].poz, state.RowLetterFirst}));
        transport::SourceInput in;
        in.c5 = read.Values[4];
        in.tn5 = read.Values[7];
        in.s = m.STORE_PRC;
        in.tr0 = m.TR_R;
        in.p0 = m.TR_PRC_R;
        in.mass = WString::StrToFloat(read.MassBrutto);
        // MAS_KEI is converted to the OEM code page while KEI below is passed as the raw bytes of
        // its field, so that UnitName gets both in the same encoding.
        in.massUnit = lookups.UnitName(CodePage::toOem(m.MAS_KEI));
        in.unit = lookups.UnitName(positions->FieldByName("KEI").AsString());
        in.ktr = m.KTR;
        in.key = keys[i];
        in.ded = positions->FieldByName("DED").AsString();
        in.region = listedRegion(QStringLiteral("01"));
        in.displayCode = codes[int(i)];
        in.vidProcent = s.VidProcent;
        in.procentTR = s.ProcentValue();
        // The same input is tried twice, with and without the material's own costs, so a
        // difference between the two results comes from that switch alone.
        winners[transport::TryTransportSources(in, all, lookups, {nullptr, counter}).source] << codes[int(i)];
        withoutOwn[transport::TryTransportSources(in, noOwnCosts, lookups, {nullptr, counter}).source] << codes[int(i)];
    }
    // Source 5 is missing on purpose: the own percent comes into play once the own costs are
    // switched off, so it is looked for in the second tally.
    for (int source : {1, 2, 3, 4, 6, 7})
        EXPECT_FALSE(winners[source].isEmpty()) << source;
    EXPECT_FALSE(withoutOwn[5].isEmpty());
    // Number 0 collects materials for which no source gave costs. With everything switched on
    // there may be none, and the message names those that turn up.
    EXPECT_TRUE(winners[0].isEmpty()) << winners[0].join(u',').toStdString();
    // The one calculation of every region prices, one number is in no book.
    EXPECT_TRUE(winners[2].contains(codes[7]));
    EXPECT_FALSE(winners[2].contains(codes[11]));
}

// The two runs share one base, and the second starts from what the first has written. Their order
// is therefore part of the golden files and must not be changed without renewing them.
TEST_F(TransportPrices, TheWholeDemoBaseGivesItsGoldenProtocolAndFields)
{
    MainWindowState& state = part<MainWindowState>();
    struct Run {
        const char* name;
        TransportCalcSettings settings;
        std::vector<const char*> regions;
    };
    // Switches not set here stay at their defaults, so a changed default may show up in the
    // "release" golden files.
    TransportCalcSettings release;
    release.VidCena = 2;
    release.ReplaceZeroCena = false;
    release.UseUserProcentTR = true;
    const Run runs[] = {{"estimate", everySource(), {"01", "51"}}, {"release", release, {"02", "52"}}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const BaseSnapshot before = snapshot();
        // The whole run counts as one change of the base, however many materials and regions it
        // writes.
        const int changes = state.ChangeCount;
        run(r.settings, regions(r.regions));
        EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
        // The recorder keeps what it was shown, so without this the second run would find two
        // entries instead of one.
        protocols.shown.clear();
        EXPECT_EQ(state.ChangeCount, changes + 1);
        expectGolden(protocol(), QStringLiteral("prices_%1_protocol.txt").arg(QLatin1String(r.name)));
        // Only the five fields of the chosen regions change.
        std::set<QByteArray> allowed;
        // Field names come from RegionFieldName and not from gluing prefix and code together, so
        // that they follow the region record.
        for (const RegionState::sRayon& region : regions(r.regions))
            for (const char* c : {"C5_R", "TN5_R", "STORE_R", "TR_R", "TR_PRC_R"})
                allowed.insert(prices::RegionFieldName(region, c));
        // The golden file of fields would not notice a stray write to another region or field,
        // since it reads back just the chosen ones. This loop does.
        for (const RecordDifference& d : CompareSnapshots(before, snapshot())) {
            EXPECT_EQ(d.table, QStringLiteral("zen/z_poz_c.dbf"));
            EXPECT_TRUE(allowed.count(d.field)) << d.field.constData();
        }
        // One line per material and region, in the order of keys and then of the run's regions, as
        // UTF-8 with a bare line feed. The protocol's golden file, by contrast, holds the bytes as
        // the run wrote them.
        QByteArray fields;
        for (size_t i = 0; i < keys.size(); ++i)
            for (const RegionState::sRayon& region : regions(r.regions))
                fields += (codes[int(i)] + u' ' + region.RAYON + u' ' + readBack(keys[i], region)).toUtf8() + '\n';
        expectGolden(fields, QStringLiteral("prices_%1_fields.txt").arg(QLatin1String(r.name)));
    }
}

// Two positions cover the two ways to a percent: one has it stored in the reference base, the
// other leaves it empty and has it derived from its prices there.
TEST_F(TransportPrices, TheReferenceBaseGivesItsPercentOfTheSamePosition)
{
    MainWindowState& state = part<MainWindowState>();
    // A copy of the base as the reference base, with a percent and with prices of its own in region 51.
    const QString from = state.Base.BaseFolder().str();
    const QString copy = QFileInfo(from).absolutePath() + QStringLiteral("/ETAL_G");
    // The copy is made before any change, so the two bases differ just in the fields set below.
    for (const auto& [relative, bytes] : filesUnder(from).toStdMap())
        ASSERT_TRUE(writeFile(copy + u'/' + relative, bytes));
    // Finds the record by walking the table and comparing whole keys. The texts are packed with
    // the field sizes of the open base, which fit because the copy has the same structure.
    const auto setInCopy = [&](const PositionKey& key, const std::vector<std::pair<QByteArray, QString>>& fields) {
        dbf::Table t;
        t.SetTableName(copy + QStringLiteral("/ZEN/z_poz_c.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (PositionKey(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                            t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()) == key) {
                t.Edit();
                for (const auto& [name, text] : fields)
                    t.FieldByName(QLatin1String(name)).SetAsString(packed(name, text));
                t.Post();
            }
        t.Close();
    };
    setInCopy(keys[3], {{"TR_PRC_R51", "6"}});
    // With the percent empty it follows from the prices: 112.2 / 1.02 = 110, less 100 leaves costs
    // of 10, which is 10 % of 100.
    setInCopy(keys[13], {{"TR_PRC_R51", ""}, {"C5_R51", "112.2"}, {"TN5_R51", "100"}, {"STORE_PRC", "2"}});

    TransportCalcSettings s = ownCostsOnly();
    // The material's own costs are switched off, otherwise they could supply the costs and the
    // reference base would not be asked.
    s.UseTRTekResurs = false;
    s.UseProcentTR = true;
    s.VidProcent = 0;
    // Built from the installed path by replacing the folder's name, so it has to match the name
    // ETAL_G given to the copy above.
    s.aPathForEtalBase = QString(state.Install.PathNB).replace(QStringLiteral("DEMO_G"), QStringLiteral("ETAL_G"));
    // The reference region is 51 while the run is for 01: the percent is read in one region and
    // applied to the price of another.
    s.aEtalRayon = s.aEtalRayon_X = s.aEtalPoyas = QStringLiteral("51");
    ui.messages.onUnexpected = [](const QString&) {};
    run(s, regions({"01"}));
    for (const auto& [i, percent] : {std::pair{size_t(3), 6.0L}, {size_t(13), 10.0L}}) {
        SCOPED_TRACE(i);
        const QString read = readBack(keys[i], listedRegion(QStringLiteral("01")));
        const QStringList parts = read.split(u'|');
        ASSERT_EQ(parts.size(), 5);
        // The costs are first checked by formula against the release price read back, rounding
        // halves away from zero. The literal numbers that follow make sure that formula and code
        // are not wrong in the same way.
        const long double tn5 = parts[1].toDouble();
        EXPECT_EQ(parts[3], WString::FloatToStr(rounding::halfAwayDecimal(tn5 * percent * 0.01L, 2)))
            << read.toStdString();
        EXPECT_EQ(parts[4], WString::FloatToStr(percent));
        // Region 01's TN5 of the two positions, 26814.29 and 27.26: 6 % is
        // 1608.8574, to kopecks 1608.86; 10 % is 2.726, 2.73.
        ASSERT_EQ(parts[1], i == 3 ? QStringLiteral("26814.29") : QStringLiteral("27.26"));
        EXPECT_EQ(parts[3], i == 3 ? QStringLiteral("1608.86") : QStringLiteral("2.73"));
    }

    // A reference base that cannot be opened ends the run after its box.
    s.aPathForEtalBase = QStringLiteral("K:\\NB\\NONE\\");
    // A new snapshot, because the run above has already changed the base; just the refused run is
    // to be compared.
    const BaseSnapshot before = snapshot();
    ui.messages.expect(QString(), Y::Ok);
    run(s, regions({"01"}));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(CompareSnapshots(before, snapshot()).empty());
}

// The run goes over three regions and many materials, yet the window's current region and record
// must be the same afterwards, and one undo must take back the whole of it.
TEST_F(TransportPrices, TheWindowsRegionAndRecordStayAndUndoPutsThePricesBack)
{
    PositionState& position = part<PositionState>();
    RegionState& regionState = part<RegionState>();
    const BaseSnapshot before = snapshot();
    // Copies, taken before the run, so that they cannot change along with the window's state.
    const RegionState::sRayon current = regionState.CurRayon;
    const PositionRecords::stNormativ record = position.Normativ;
    const auto values = position.CurValues;
    run(everySource(), regions({"01", "02", "51"}));
    // Makes sure the run did write something; without it the undo check at the end would pass on
    // an untouched base.
    EXPECT_FALSE(CompareSnapshots(before, snapshot()).empty());
    EXPECT_EQ(regionState.CurRayon.RAYON, current.RAYON);
    EXPECT_EQ(position.Normativ.TIP, record.TIP);
    EXPECT_EQ(position.Normativ.POZ, record.POZ);
    EXPECT_EQ(position.CurValues, values);
    // One undo entry for the whole run, not one per region or material.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1TransportPrices::kCaption);
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, snapshot()).empty());
}

TEST_F(TransportPrices, CancelKeepsTheMaterialsDoneAndTheProtocolIsNotShown)
{
    // Half of 57 is 28, so the run stops with materials done on one side and materials still to
    // come on the other.
    ui.progress.cancelNextAt(qint64(keys.size() / 2));
    ui.messages.expect(QStringLiteral("Прервано пользователем."), Y::Ok);
    const BaseSnapshot before = snapshot();
    run(everySource(), regions({"01"}));
    EXPECT_EQ(ui.messages.pending(), 0);
    // The file exists and is read below; it just is not opened for the user after a cancel.
    EXPECT_TRUE(protocols.shown.isEmpty());
    std::set<QByteArray> changed;
    for (const RecordDifference& d : CompareSnapshots(before, snapshot()))
        changed.insert(d.key);
    EXPECT_FALSE(changed.empty());
    // Nothing of the last material was written, and the protocol holds the lines so far.
    EXPECT_FALSE(changed.count(keys.back().Stored()));
    const QStringList lines = CodePage::fromAnsi(protocol()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), TForm1TransportPrices::kHeading);
    // The heading, the empty line and the end of the text alone split into three parts. More than
    // three means that at least one numbered line was written before the cancel.
    EXPECT_GT(lines.size(), 3);
    // A cancelled run can be undone like a finished one, so the materials already written are not
    // stuck halfway.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, snapshot()).empty());
}

// The files are read once at the start and compared once at the end, so each of the refusals in
// between has to leave them alone. The same holds for the change count and the undo list.
TEST_F(TransportPrices, RefusalsWriteNothing)
{
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(state.Base.BaseFolder().str()).toStdMap();
    const int changes = state.ChangeCount;
    const QString ini = state.IniFileName;

    // "Отменить" in the settings: nothing, not even the settings.
    dialogs.settings.reset();
    TForm1TransportPrices(*form).RunTransportCalcItem1Click(dialogs, protocols);
    // The region dialog must not even be asked after the settings were cancelled.
    EXPECT_EQ(dialogs.regionChoices, 0);
    EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
    // The defaults were offered.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], TransportCalcSettings());

    // "Принять", then no region: the settings are kept, nothing else.
    TransportCalcSettings s = everySource();
    run(s, {});
    TransportCalcSettings read;
    // Read back from the ini file into a new object, so this checks what was stored and not what
    // is still in memory.
    read.Read(ini);
    EXPECT_EQ(read, s);
    EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));

    // A region whose fields the price file lacks.
    RegionState::sRayon foreign = listedRegion(QStringLiteral("01"));
    // Only RAYON is changed, the rest is copied from region 01. The good region stands first in
    // the run, so the missing field has to be noticed before anything is written for 01.
    foreign.RAYON = QStringLiteral("99");
    ui.messages.expect(QStringLiteral("В файле z_poz_c.dbf нет поля C5_R99 (район 99)."), Y::Ok);
    run(s, {listedRegion(QStringLiteral("01")), foreign});

    // The protocol cannot be made.
    QDir().mkpath(state.ProtocolFile() + QStringLiteral("/x"));
    ui.messages.expect(QStringLiteral("Не удалось создать файл протокола ") + state.ProtocolFile(), Y::Ok);
    run(s, regions({"01"}));
    QDir(state.ProtocolFile()).removeRecursively();

    // The expected boxes were all shown; a refusal that stayed silent would leave one pending.
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(filesUnder(state.Base.BaseFolder().str()).toStdMap(), files);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(TransportPrices, SkippedMaterialsAreLeftAlone)
{
    MainWindowState& state = part<MainWindowState>();
    const PositionKey& key = keys[kChosen];
    // With these values the material would get 100 + 10 = 110, so an unchanged price really means
    // that it was skipped.
    reset(key, {{"TN5_R01", "100"}, {"TR_R01", "10"}});
    // A basket position.
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
        dbf::Table& t = *state.O_POZ_Table2;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        // The status belongs to the position, not to its price, so it is set in the position
        // table, whose key ends with the row letter.
        ASSERT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz, state.RowLetterFirst}));
        t.Edit();
        t.FieldByName("STATUS").SetAsString(CodePage::toOem(u"К"));
        t.Post();
    }));
    TransportCalcSettings s = ownCostsOnly();
    s.NoUsedKorzina = true;
    // Read after reset, which has emptied the field; a run that ignored the switch would fill it.
    const QByteArray c5 = stored(key, "C5_R01");
    ui.messages.onUnexpected = [](const QString&) {};
    run(s, regions({"01"}));
    EXPECT_EQ(stored(key, "C5_R01"), c5);
    EXPECT_TRUE(linesOf(codes[kChosen]).isEmpty());
    // Not skipped without the switch.
    s.NoUsedKorzina = false;
    // The same data with the switch off now gives 110, which shows that nothing but the switch
    // held the material back.
    run(s, regions({"01"}));
    EXPECT_EQ(stored(key, "C5_R01"), packed("C5_R01", QStringLiteral("110")));
}

// The operation handed to failEachWrite can be repeated: it reopens the base on the first
// material, runs the calculation and tells whether it went through. The other function supplies
// the files' bytes for the comparison.
TEST_F(TransportPrices, EveryFailedWriteLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {};
    const QByteArray at = keys[0].Stored();
    const std::vector<RegionState::sRayon> chosen = regions({"01", "51"});
    failEachWrite([this] { return filesUnder(part<MainWindowState>().Base.BaseFolder().str()).toStdMap(); },
                  [&] {
                      if (!reopenOn(at))
                          return false;
                      // Run is called directly with silent feedback, past the dialogs, so that its
                      // result is available: an empty counter means the run did not complete.
                      ui::SilentFeedback feedback;
                      const std::optional<int> counter =
                          TForm1TransportPrices(*form).Run(everySource(), chosen, feedback);
                      return counter.has_value();
                  });
}

// A base of the older layout: its materials price file has no STORE_PRC.
class TransportPricesOlderBase : public DemoBaseFixture {};

TEST_F(TransportPricesOlderBase, WithoutStorePrcTheOneLineIsShownAndNothingComputed)
{
    MainWindowState& state = part<MainWindowState>();
    PortTable& ports = part<PortTable>();
    // Has to be set before open, which is why this test uses the plain fixture and opens the base
    // itself.
    options.withOptional = false;
    open('G');
    // If the field were there, the run would simply compute and the rest of the test would say
    // nothing about the older layout.
    ASSERT_FALSE(transport_test::materials(*form).FindField("STORE_PRC"));
    RecordingProtocols protocols;
    // The recorder is a local object, so it has to be withdrawn before the test ends. After this
    // point only EXPECT is used: an ASSERT would return early and leave the port with an object
    // that no longer exists.
    ports.Provide<Protocols>(protocols);
    const FileBytes files = filesUnder(state.Base.BaseFolder().str()).toStdMap();
    transport_test::ScriptedTransportDialogs dialogs;
    dialogs.settings = everySource();
    // An older base has no ktr.dbf and no contents by identifiers either.
    dialogs.settings->UseKTR = dialogs.settings->UseTRFromPredstavitel = dialogs.settings->UseMassaBForEdIzm = false;
    dialogs.settings->UseProcentTR = false;
    dialogs.regions = {part<RegionState>().RayonList.front()};
    TForm1TransportPrices(*form).RunTransportCalcItem1Click(dialogs, protocols);
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_EQ(readFile(state.ProtocolFile()), CodePage::toAnsi(TForm1TransportPrices::kHeading +
                                                               QStringLiteral("\r\n\r\n1: В файле z_poz_c.dbf нет поля "
                                                                              "STORE_PRC.\r\n")));
    EXPECT_EQ(filesUnder(state.Base.BaseFolder().str()).toStdMap(), files);
    ports.Withdraw<Protocols>(protocols);
}

} // namespace transport_prices_test
