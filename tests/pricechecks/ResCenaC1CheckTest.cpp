// The check of the resources of rates for a C1 price on demo base G with its
// planted faults: the material С101-0012 has estimate price 0 in every region
// and С101-0015 0.00000000005 (above 0). golden/c1_holders.txt lists the rates
// whose resource part names С101-0012 as a closed resource, read from
// ZEN\r_poz_c.dbf with the acceptance suite's dBASE reader
// (basefiles.resource_key_g / norm_code_g over every slot of KOD); 20 further
// rates hold it open ("с101-0012").
#include "pricechecks/ResCenaC1Check.h"
#include "ground/TForm1.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

class ScriptedC1Dialogs final : public ResCenaC1DialogPort {
public:
    bool runResCenaC1Options(CheckResursOptions& options, bool tekSbornikEnabled) override
    {
        shown = options;
        enabled = tekSbornikEnabled;
        ++runs;
        if (!ok)
            return false;
        options = answer;
        return true;
    }
    std::vector<RegionState::sRayon> runSelectRayons() override
    {
        ++regionRuns;
        return regions;
    }
    bool ok = true;
    int runs = 0, regionRuns = 0;
    bool enabled = false;
    CheckResursOptions answer, shown;
    std::vector<RegionState::sRayon> regions;
};

QSet<QString> holders()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/c1_holders.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
        out << line;
    return out;
}

class ResCenaC1Checks : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        open('G', ratesCollection());
        dialogs.answer.TekSbornik = false;
    }
    // The first collection of a rate holding the material.
    int ratesCollection()
    {
        make('G');
        const QSet<QString> rates = holders();
        for (const basegen::Position& p : plan.positions)
            if (rates.contains(p.code))
                for (int i = 0; i < plan.collections.size(); ++i)
                    if (p.key.startsWith(plan.collections[i].tip + plan.collections[i].sbor))
                        return i;
        ADD_FAILURE() << "no collection of a rate";
        return 0;
    }
    ResCenaC1Check::Outcome run(bool several, bool useNodes = false, std::vector<QByteArray> nodes = {})
    {
        return ResCenaC1Check(*form).CheckResCenaC1(
            several, dialogs, useNodes, [nodes] { return nodes; }, &protocols);
    }
    // The rates of the grid entries of a resource.
    QSet<QString> gridRates(const QString& resurs) const
    {
        QSet<QString> out;
        for (const ChecksState::vFind& e : form->FindLists[1].Items)
            if (e.Text[0] == resurs)
                out << e.Text[1];
        return out;
    }
    QString protocol() const
    {
        QFile f(form->ProtocolFile());
        return f.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(f.readAll()) : QString();
    }
    ScriptedC1Dialogs dialogs;
    testing_support::RecordingProtocols protocols;
};

// Which codes count, with the defaults and with each option turned round.
TEST(CheckResursOptions, WhichCodesCount)
{
    CheckResursOptions defaults;
    CheckResursOptions all;
    all.ZatTruda = true;
    all.NoUseOtkrRes = false;
    CheckResursOptions general = defaults;
    general.MaterialsCxxx_9xxx = true;
    CheckResursOptions none;
    none.Materials = none.Mech = false;
    const struct {
        const char16_t* code;
        const char* base;
        bool byDefault, byAll, byGeneral, byNone;
    } cases[] = {
        {u"С101-0012", "G", true, true, true, false},     // a material
        {u"П101-0001", "G", true, true, true, false},     // equipment
        {u"Х101-0001", "G", true, true, true, false},     // a machine
        {u"З1-100", "G", false, true, false, false},      // labour: only when asked
        {u"З1000-0001", "G", false, false, false, false}, // the workers' labour: never
        {u"С999-0001", "G", false, false, false, false},  {u"с999-0001", "G", false, false, false, false},
        {u"С1.99-0001", "G", false, false, false, false}, {u"х2.99-0001", "G", false, false, false, false},
        {u"Х2.99-0001", "G", false, false, false, false}, {u"Н101-0001", "G", false, false, false, false}, // н: never
        {u"с101-0012", "G", false, true, false, false}, // open: skipped until the option is cleared
        {u"С101-9001", "G", true, true, false, false},  // Cxxx-9xxx of a base of type "G"
        {u"С101-9001", "M", true, true, true, false},   // ... but not of another type
        {u"С101-0000", "M", true, true, false, false},  // "-0000" in every base
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        const QString base = QString::fromLatin1(c.base);
        EXPECT_EQ(defaults.Counts(code, base), c.byDefault) << code.toStdString() << " " << c.base;
        EXPECT_EQ(all.Counts(code, base), c.byAll) << code.toStdString() << " " << c.base;
        EXPECT_EQ(general.Counts(code, base), c.byGeneral) << code.toStdString() << " " << c.base;
        EXPECT_EQ(none.Counts(code, base), c.byNone) << code.toStdString() << " " << c.base;
    }
}

// The whole base in the current region: one line and one grid entry for each
// rate holding the material without price; the one of 0.00000000005 passes;
// the region, the record and the resource rows of the window are as before.
TEST_F(ResCenaC1Checks, TheWholeBaseInTheCurrentRegionListsTheRatesOfTheMaterialWithoutPrice)
{
    const RegionState::sRayon region = form->CurRayon;
    const std::vector<PositionRecords::RV> rows = form->ResursRows2;
    const std::array<long double, 10> values = form->CurValues;
    EXPECT_EQ(run(false), ResCenaC1Check::Outcome::Grid);
    EXPECT_EQ(gridRates(QStringLiteral("С101-0012")), holders());
    EXPECT_TRUE(gridRates(QStringLiteral("С101-0015")).isEmpty());
    EXPECT_TRUE(gridRates(QStringLiteral("с101-0012")).isEmpty()) << "open resources are left out by default";
    const QString text = protocol();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Протокол проверки наличия цены С1 у ресурсов\r\n\r\n1: У расценки ")));
    EXPECT_EQ(text.count(QStringLiteral(" не имеет цены С1.\r\n")), qsizetype(form->FindLists[1].Items.size()));
    EXPECT_TRUE(text.contains(
        QStringLiteral(": У расценки %1 ресурс С101-0012 не имеет цены С1.\r\n").arg(*holders().begin())));
    EXPECT_EQ(protocols.grids, QList<int>{1});
    EXPECT_EQ(form->CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(form->ResursRows2.size(), rows.size());
    EXPECT_TRUE(form->CurValues == values);
    EXPECT_TRUE(dialogs.enabled) << "book variant 1 offers the current collection";

    // Open resources too: the 20 rates holding it open join.
    dialogs.answer.NoUseOtkrRes = false;
    EXPECT_EQ(run(false), ResCenaC1Check::Outcome::Grid);
    EXPECT_EQ(gridRates(QStringLiteral("С101-0012")), holders());
    EXPECT_EQ(gridRates(QStringLiteral("с101-0012")).size(), 20);
}

// The current collection: the rates of the collection the window shows.
TEST_F(ResCenaC1Checks, TheCurrentCollectionAlone)
{
    dialogs.answer.TekSbornik = true;
    const QString prefix = form->CurSbornik.KodPrefix;
    ASSERT_FALSE(prefix.isEmpty());
    QSet<QString> expected;
    for (const QString& rate : holders())
        if (rate.startsWith(prefix))
            expected << rate;
    ASSERT_FALSE(expected.isEmpty());
    const ResCenaC1Check::Outcome outcome = run(false);
    EXPECT_EQ(gridRates(QStringLiteral("С101-0012")), expected);
    for (const ChecksState::vFind& e : form->FindLists[1].Items)
        EXPECT_TRUE(e.Text[1].startsWith(prefix)) << e.Text[1].toStdString();
    EXPECT_EQ(outcome, ResCenaC1Check::Outcome::Grid);
    EXPECT_LT(expected.size(), holders().size());
}

// Chosen regions compare a resource's price between them: the material priced
// in none of three regions (С101-0012 as planted) gives no line, nor does
// one region alone, whatever it lacks; the current region stays.
TEST_F(ResCenaC1Checks, AResourcePricedNowhereOrOneRegionAloneGivesNoLine)
{
    const RegionState::sRayon region = form->CurRayon;
    ASSERT_GE(form->RayonList.size(), 3u);
    dialogs.regions = {form->RayonList[0], form->RayonList[1], form->RayonList[2]};
    run(true);
    const QString heading =
        QStringLiteral("Протокол проверки наличия цены С1 у одних и тех же ресурсов для разных районов\r\n\r\n");
    EXPECT_TRUE(protocol().startsWith(heading));
    EXPECT_FALSE(protocol().contains(QStringLiteral("С101-0012")));
    EXPECT_TRUE(form->FindLists[1].Items.empty());
    EXPECT_EQ(form->CurRayon.RAYON, region.RAYON);

    dialogs.regions = {form->RayonList[1]};
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::Success);
    EXPECT_EQ(dialogs.regionRuns, 2);
    EXPECT_EQ(protocol(), heading);
    EXPECT_EQ(form->CurRayon.RAYON, region.RAYON);
}

// The same base with С101-0012 priced in the first two of three regions
// (C5_R<code> of ZEN\z_poz_c.dbf set to 12.5 there before the base opens):
// every rate holding it gets one numbered line naming the third region alone,
// and the text protocol is shown.
class ResCenaC1OneRegionLacking : public ResCenaC1Checks {
protected:
    void SetUp() override
    {
        testing_support::DemoBaseFixture::SetUp();
        options.plantFaults = true;
        const int collection = ratesCollection();
        QByteArray key;
        for (const basegen::Position& p : plan.positions)
            if (p.code == u"С101-0012")
                key = p.key;
        ASSERT_FALSE(key.isEmpty());
        ASSERT_GE(plan.regions.size(), 3);
        for (int i = 0; i < 2; ++i)
            priced << QByteArray("C5_R") + plan.regions[i].rayon.trimmed().toUpper().toLatin1();
        lacking = plan.regions[2].rayon.trimmed();
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("z_poz_c.dbf"));
        t.Open();
        int edited = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* name, int width) {
                return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            if (part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3) != key)
                continue;
            t.Edit();
            for (const QByteArray& name : priced) {
                dbf::Field& f = t.FieldByName(name.constData());
                f.SetAsString(commondll::upacksU(commondll::setDlina("12.5", 2 * f.Size())));
            }
            t.Post();
            ++edited;
        }
        t.Close();
        ASSERT_EQ(edited, 1);
        openCollection(collection);
        dialogs.answer.TekSbornik = false;
    }
    QList<QByteArray> priced;
    QString lacking;
};

TEST_F(ResCenaC1OneRegionLacking, EveryRateHoldingTheResourceNamesTheRegionLacking)
{
    const RegionState::sRayon region = form->CurRayon;
    dialogs.regions = {form->RayonList[0], form->RayonList[1], form->RayonList[2]};
    ASSERT_EQ(form->RayonList[2].RAYON.trimmed(), lacking);
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::Text);
    const QString text = protocol();
    const QString heading =
        QStringLiteral("Протокол проверки наличия цены С1 у одних и тех же ресурсов для разных районов\r\n\r\n");
    ASSERT_TRUE(text.startsWith(heading));
    QStringList lines = text.mid(heading.size()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString()) << "the last line ends in CR LF";
    // Numbered 1, 2, … in the order written; one line a rate holding it.
    QSet<QString> rates;
    for (int i = 0; i < lines.size(); ++i) {
        const QString prefix = QStringLiteral("%1: Расценка ").arg(i + 1);
        const QString suffix = QStringLiteral(": ресурс С101-0012 не имеет цены С1 для района(ов): %1.").arg(lacking);
        ASSERT_TRUE(lines[i].startsWith(prefix) && lines[i].endsWith(suffix)) << lines[i].toStdString();
        rates << lines[i].mid(prefix.size(), lines[i].size() - prefix.size() - suffix.size());
    }
    EXPECT_EQ(rates, holders());
    EXPECT_EQ(lines.size(), holders().size());
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
    EXPECT_EQ(form->CurRayon.RAYON, region.RAYON);

    // The regions in the order chosen: the one lacking first.
    dialogs.regions = {form->RayonList[2], form->RayonList[0], form->RayonList[1]};
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::Text);
    EXPECT_EQ(protocol().count(QStringLiteral("не имеет цены С1 для района(ов): %1.\r\n").arg(lacking)),
              holders().size());
    // Two regions that both price it: nothing to compare.
    dialogs.regions = {form->RayonList[0], form->RayonList[1]};
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::Success);
}

// The protocol of the three regions byte for byte: Windows-1251, CR LF, the
// heading, a blank line, and one numbered line a rate holding the resource,
// the rates in key order (golden/c1_holders.txt ordered by the plan's keys).
TEST_F(ResCenaC1OneRegionLacking, TheProtocolByteForByte)
{
    dialogs.regions = {form->RayonList[0], form->RayonList[1], form->RayonList[2]};
    ASSERT_EQ(run(true), ResCenaC1Check::Outcome::Text);
    QList<std::pair<QByteArray, QString>> rates;
    const QSet<QString> codes = holders();
    for (const basegen::Position& p : plan.positions)
        if (codes.contains(p.code))
            rates.append({p.key, p.code});
    std::sort(rates.begin(), rates.end());
    ASSERT_EQ(rates.size(), codes.size());
    QString expected =
        QStringLiteral("Протокол проверки наличия цены С1 у одних и тех же ресурсов для разных районов\r\n\r\n");
    for (qsizetype i = 0; i < rates.size(); ++i)
        expected += QStringLiteral("%1: Расценка %2: ресурс С101-0012 не имеет цены С1 для района(ов): %3.\r\n")
                        .arg(i + 1)
                        .arg(rates[i].second, lacking);
    const QByteArray full = CodePage::toAnsi(expected);
    EXPECT_EQ(testing_support::readFile(form->ProtocolFile()), full);

    // Cancelled half way through the rates: the lines written so far stay,
    // whole, and nothing is shown.
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    const qint64 total = ui.progress.runs().last().total;
    ASSERT_GT(total, 1);
    const qsizetype shown = protocols.shown.size();
    ui.progress.cancelNextAt(total / 2);
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::Cancelled);
    const QByteArray kept = testing_support::readFile(form->ProtocolFile());
    EXPECT_TRUE(full.startsWith(kept));
    EXPECT_TRUE(kept.endsWith("\r\n\r\n") || kept.endsWith(".\r\n"));
    EXPECT_EQ(protocols.shown.size(), shown);
}

// A protocol that cannot be made (a folder stands at its name): one box
// naming its path and why, and the check ends as failed.
TEST_F(ResCenaC1Checks, AProtocolThatCannotBeMadeIsOneBox)
{
    QFile::remove(form->ProtocolFile());
    ASSERT_TRUE(QDir().mkpath(form->ProtocolFile()));
    dialogs.regions = {form->RayonList[0], form->RayonList[1]};
    ui.messages.expect(QStringLiteral("Не удается создать файл протокола \"%1\": ").arg(form->ProtocolFile()));
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::Failed);
    EXPECT_TRUE(protocols.shown.isEmpty());
    QDir(form->ProtocolFile()).removeRecursively();
}

// Book variant 2: the rates under the contents nodes given, and no current
// collection offered.
TEST_F(ResCenaC1Checks, TheRatesUnderTheNodesSelected)
{
    // Two table nodes of rates holding the material.
    QSet<QString> expected;
    std::vector<QByteArray> nodes;
    const QSet<QString> all = holders();
    for (const basegen::Position& p : plan.positions) {
        if (!all.contains(p.code) || p.node < 0)
            continue;
        const QByteArray id = plan.nodes[size_t(p.node)].id;
        if (std::find(nodes.begin(), nodes.end(), id) == nodes.end()) {
            if (nodes.size() == 2)
                continue;
            nodes.push_back(id);
        }
        expected << p.code;
    }
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(run(false, true, nodes), ResCenaC1Check::Outcome::Grid);
    EXPECT_FALSE(dialogs.enabled);
    EXPECT_EQ(gridRates(QStringLiteral("С101-0012")), expected);
}

// Cancels: the options or the region chooser closed write nothing; a cancel
// in the walk keeps the lines so far and shows nothing.
TEST_F(ResCenaC1Checks, ACancelWritesNothingMoreAndShowsNothing)
{
    {
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    dialogs.ok = false;
    EXPECT_EQ(run(false), ResCenaC1Check::Outcome::NotStarted);
    dialogs.ok = true;
    EXPECT_EQ(run(true), ResCenaC1Check::Outcome::NotStarted) << "no region chosen";
    EXPECT_EQ(dialogs.regionRuns, 1);
    EXPECT_EQ(protocol(), QStringLiteral("old"));

    ui.progress.cancelNextAt(1);
    EXPECT_EQ(run(false), ResCenaC1Check::Outcome::Cancelled);
    EXPECT_TRUE(protocol().startsWith(QStringLiteral("Протокол проверки наличия цены С1 у ресурсов\r\n\r\n")));
    EXPECT_TRUE(protocols.grids.isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The options come back at the next showing; the current collection is
// kept only from book variant 1.
TEST_F(ResCenaC1Checks, TheOptionsComeBack)
{
    dialogs.ok = false;
    run(false);
    EXPECT_TRUE(dialogs.shown.Materials);
    EXPECT_TRUE(dialogs.shown.Mech);
    EXPECT_FALSE(dialogs.shown.ZatTruda);
    EXPECT_TRUE(dialogs.shown.NoUseOtkrRes);
    EXPECT_TRUE(dialogs.shown.TekSbornik);

    dialogs.ok = true;
    dialogs.answer = CheckResursOptions{false, true, false, true, false, false, true, true};
    dialogs.regions = {form->RayonList[0]};
    run(true);
    dialogs.ok = false;
    run(false);
    EXPECT_FALSE(dialogs.shown.Materials);
    EXPECT_TRUE(dialogs.shown.MaterialsCxxx_9xxx);
    EXPECT_TRUE(dialogs.shown.ZatTruda);
    EXPECT_FALSE(dialogs.shown.TekSbornik);
    EXPECT_TRUE(dialogs.shown.NoUsedKorzina);
    EXPECT_TRUE(dialogs.shown.NoUsedZayavka);

    // Variant 2 neither shows nor writes the current collection.
    dialogs.ok = true;
    dialogs.answer.TekSbornik = true;
    run(false, true, {});
    dialogs.ok = false;
    run(false);
    EXPECT_FALSE(dialogs.shown.TekSbornik);
}

} // namespace
