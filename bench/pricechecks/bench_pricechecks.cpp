// The price-file checks and the check of the resources of rates for a C1
// price over the large generated base of kind "G" with the faults
// --plant-faults plants (100,000 positions, 2,000,000 resource-part rows, 80
// regions): each kind over all eleven price files, the C1 check of the whole
// base in the current region and in all regions, a protocol of 100,000 lines.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/TForm1Lookups.h"
#include "checks/CheckProtocol.h"
#include "core/ContinuedName.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "domain/WConvertMinstroyCodeToKlmCode.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "positions/ViewDialogPort.h"
#include "pricechecks/CcPriceTester.h"
#include "pricechecks/CenaFileCheck.h"
#include "pricechecks/CommonNameCommand.h"
#include "pricechecks/MeanPriceCheck.h"
#include "pricechecks/NameContextCommand.h"
#include "pricechecks/NeighbourPriceCheck.h"
#include "pricechecks/RayonPriceCheck.h"
#include "pricechecks/RegionPriceScope.h"
#include "pricechecks/ResCenaC1Check.h"
#include "pricechecks/RostChainCheck.h"
#include "pricechecks/SortNormNameCommand.h"
#include "pricechecks/T9Words.h"
#include "pricechecks/UniqueNameCheck.h"
#include "pricechecks/UniqueWords.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <random>

namespace {

QString plantedInstallation()
{
    return bench_support::installation("large-planted", basegen::Size::large(), 'G', true);
}

class Session : public bench_support::WorkingSession {
public:
    // The first region of the base current, as a person chooses one.
    Session() : WorkingSession(plantedInstallation(), Undo::Off)
    {
        if (Opened() && !base.regions.RayonList.empty())
            base.regions.CurRayon = base.regions.RayonList.front();
    }
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && !base.regions.CurRayon.RAYON.trimmed().isEmpty(); }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// All eleven files ticked; the options as given.
class AllFiles final : public ViewDialogPort {
public:
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override
    {
        checked.fill(true);
        return true;
    }
};

class DefaultOptions final : public CenaOptionsPort {
public:
    bool runCenaOptions(SravnitCenaOptions&) override { return true; }
};

// The default options but the whole base; every region of the base when
// several are asked for.
class C1Dialogs final : public ResCenaC1DialogPort {
public:
    explicit C1Dialogs(std::vector<RegionState::sRayon> regions) : m_regions(std::move(regions)) {}
    bool runResCenaC1Options(CheckResursOptions& options, bool) override
    {
        options = CheckResursOptions{};
        options.TekSbornik = false;
        return true;
    }
    std::vector<RegionState::sRayon> runSelectRayons() override { return m_regions; }

private:
    std::vector<RegionState::sRayon> m_regions;
};

// Goal: each under 5 s.
void BM_CenaFiles(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    AllFiles files;
    DefaultOptions options;
    CenaFileCheck::Outcome outcome = CenaFileCheck::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CenaFileCheck(s->base.form).CheckCenaFiles(int(state.range(0)), files, options, nullptr);
    if (outcome != CenaFileCheck::Outcome::Text && outcome != CenaFileCheck::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
}
BENCHMARK(BM_CenaFiles)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(8)
    ->Arg(29)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Kind 28 over the materials file, the abstract materials alone. Goal: under 5 s.
void BM_AbstractMaterials(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    SravnitCenaOptions options;
    options.cxxx9 = true;
    CenaFileCheck::Walk walk = CenaFileCheck::Walk::Skipped;
    for (auto _ : state) {
        CheckProtocol protocol(PartOf<MainWindowState>(form).ProtocolFile());
        protocol.OpenBare(QStringLiteral("Протокол проверки"));
        walk = CenaFileCheck(form).CheckFile(QStringLiteral("z_poz_c.dbf"), 28, options, protocol);
        protocol.Close();
    }
    if (walk == CenaFileCheck::Walk::Skipped || walk == CenaFileCheck::Walk::Cancelled)
        state.SkipWithError("the check did not run to its end");
}
BENCHMARK(BM_AbstractMaterials)->Unit(benchmark::kMillisecond)->Iterations(1);

// Kind 27 over the materials file: every material's transport costs from its
// calculation in TR_CALC\ktr.dbf, the estimate price from them. Goal: under 5 s.
void BM_TransportRecompute(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    WDbfFile::TablePtr ktr;
    if (!OpenKtrForLookup(form, ktr)) {
        state.SkipWithError("no TR_CALC\\ktr.dbf");
        return;
    }
    SravnitCenaOptions options;
    options.ktr = ktr.get();
    CenaFileCheck::Walk walk = CenaFileCheck::Walk::Skipped;
    int lines = 0;
    for (auto _ : state) {
        CheckProtocol protocol(PartOf<MainWindowState>(form).ProtocolFile());
        protocol.OpenBare(QStringLiteral("Протокол проверки"));
        walk = CenaFileCheck(form).CheckFile(QStringLiteral("z_poz_c.dbf"), 27, options, protocol);
        lines = protocol.Number();
        protocol.Close();
    }
    if (walk == CenaFileCheck::Walk::Skipped || walk == CenaFileCheck::Walk::Cancelled)
        state.SkipWithError("the check did not run to its end");
    state.counters["lines"] = lines;
}
BENCHMARK(BM_TransportRecompute)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: each file under 3 s.
void BM_RostChain(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const auto file = RostChainCheck::BaseFile(state.range(0));
    RostChainCheck::Outcome outcome = RostChainCheck::Outcome::NotStarted;
    for (auto _ : state)
        outcome = RostChainCheck(s->base.form).Check(file, nullptr);
    if (outcome != RostChainCheck::Outcome::Text && outcome != RostChainCheck::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
}
BENCHMARK(BM_RostChain)->ArgName("file")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

qsizetype protocolLines(Session& s);

// The name tools write the working copy; each runs once. Goal: under 30 s.
void BM_NameContext(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    NameContextCommand command(s->base.form);
    NameContextCommand::Outcome outcome = NameContextCommand::Outcome::NotAsked;
    for (auto _ : state)
        outcome = command.Run(NameContextReplace::Direction(state.range(0)), nullptr);
    if (outcome != NameContextCommand::Outcome::Done)
        state.SkipWithError("the replacement did not run to its end");
    state.counters["positions"] = command.Positions();
    state.counters["entries"] = command.Entries();
}
BENCHMARK(BM_NameContext)->ArgName("direction")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 2 s.
void BM_UniqueNames(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    class Defaults final : public UniqueNameOptionsPort {
    public:
        bool runSravnitNormaName(UniqueNameOptions& o) override
        {
            o = UniqueNameOptions{};
            return true;
        }
    } defaults;
    UniqueNameCheck::Outcome outcome = UniqueNameCheck::Outcome::NotStarted;
    for (auto _ : state)
        outcome = UniqueNameCheck(s->base.form).Check(defaults, nullptr);
    if (outcome != UniqueNameCheck::Outcome::Text && outcome != UniqueNameCheck::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
    state.counters["lines"] = double(protocolLines(*s));
}
BENCHMARK(BM_UniqueNames)->Unit(benchmark::kMillisecond)->Iterations(1);

// The words of every first row's name of the large base, without the file.
// Goal: under 3 s.
void BM_UniqueWords(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    QStringList words;
    bool cancelled = false;
    bool read = false;
    for (auto _ : state)
        read = UniqueWords(s->base.form).Words(words, cancelled);
    if (!read)
        state.SkipWithError("the words were not read");
    state.counters["words"] = double(words.size());
}
BENCHMARK(BM_UniqueWords)->Unit(benchmark::kMillisecond)->Iterations(1);

// The match of one keystroke over 100,000 words (two letters typed, every
// hundredth word matching). Goal: under 20 ms.
void BM_T9Match(benchmark::State& state)
{
    const QString letters = QStringLiteral("абвгдежзиклмнопрстуфхцчшщэюя");
    QStringList words;
    words.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        QString w;
        for (int k = 0, n = i; k < 6; ++k, n /= int(letters.size()))
            w += letters[(n + k * 7) % int(letters.size())];
        words << w;
    }
    t9::WordIndex index;
    index.Set(words);
    qsizetype found = 0;
    for (auto _ : state)
        found = index.Match(words[4242].left(2)).size();
    state.counters["offered"] = double(found);
}
BENCHMARK(BM_T9Match)->Unit(benchmark::kMicrosecond);

// A ministry code into the program's form and back. Goal: under 1 µs a code.
void BM_ConvertKod(benchmark::State& state)
{
    const QString codes[] = {QStringLiteral("ФССЦ 01.1.01.01-0001"), QStringLiteral("ФСЭМ 91.01.01-035"),
                             QStringLiteral("1-100-20"), QStringLiteral("62.1.01.01-0001")};
    qsizetype length = 0;
    for (auto _ : state)
        for (const QString& code : codes)
            length +=
                WConvertMinstroyCodeToKlmCode::NormalizeKod(WConvertMinstroyCodeToKlmCode::ConvertKod(code)).size();
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ConvertKod)->Unit(benchmark::kNanosecond);

// Every node of the contents. Goal: under 5 s.
void BM_SortNormName(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::vector<QByteArray> nodes;
    {
        dbf::Table t;
        const QString path = PartOf<MainWindowState>(s->base.form).Base.File(schema::TableId::NTabl).str();
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            nodes.push_back(t.FieldByName("ID").AsString());
        t.Close();
    }
    SortNormNameCommand::Outcome outcome = SortNormNameCommand::Outcome::NotAsked;
    for (auto _ : state)
        outcome = SortNormNameCommand(s->base.form).Run(nodes);
    if (outcome != SortNormNameCommand::Outcome::Done)
        state.SkipWithError("the sort did not run to its end");
    state.counters["nodes"] = double(nodes.size());
}
BENCHMARK(BM_SortNormName)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 norms whose names begin with the same word, the first word applied.
// Goal: under 2 s.
void BM_CommonName(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    std::vector<PositionKey> keys;
    {
        std::map<QString, std::vector<PositionKey>> byWord;
        dbf::Table t;
        const QString path = PartOf<MainWindowState>(form).Base.File(schema::TableId::OPoz).str();
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        const TForm1Lookups lookups(form);
        for (t.First(); !t.Eof() && keys.empty(); t.Next()) {
            if (t.FieldByName("ROST").Bytes() != growth::Letter(0))
                continue;
            const PositionKey key(t.FieldByName("TIP").Bytes(), t.FieldByName("SBOR").Bytes(),
                                  t.FieldByName("TABL").Bytes(), t.FieldByName("POZ").Bytes());
            QByteArray kei;
            bool found = false;
            const QString word =
                lookups.GetPositionNaim(key, kei, found).section(u' ', 0, 0, QString::SectionSkipEmpty);
            std::vector<PositionKey>& list = byWord[word];
            list.push_back(key);
            if (list.size() == 1000)
                keys = list;
        }
        t.Close();
    }
    class FirstWord final : public CommonNameDialogPort {
    public:
        bool runCommonPartyName(std::vector<CommonPartyName::stNorma>& records, const QStringList& words,
                                QString& common) override
        {
            for (CommonPartyName::stNorma& r : records)
                r.NameEnd = CommonPartyName::GetNameEnd(r, 2);
            common = words.value(0);
            return true;
        }
    } dialog;
    CommonNameCommand::Outcome outcome = CommonNameCommand::Outcome::NotRun;
    for (auto _ : state)
        outcome = CommonNameCommand(form, dialog).Run(int(keys.size()), keys);
    if (outcome != CommonNameCommand::Outcome::Done)
        state.SkipWithError("the command did not run to its end");
    state.counters["positions"] = double(keys.size());
}
BENCHMARK(BM_CommonName)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: the current region under 5 s, all 80 regions under 20 s.
void BM_ResCenaC1(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const bool several = state.range(0) != 0;
    C1Dialogs dialogs(several ? s->base.regions.RayonList : std::vector<RegionState::sRayon>());
    ResCenaC1Check::Outcome outcome = ResCenaC1Check::Outcome::NotStarted;
    for (auto _ : state)
        outcome = ResCenaC1Check(s->base.form).CheckResCenaC1(several, dialogs, false, {}, nullptr);
    if (outcome != ResCenaC1Check::Outcome::Grid && outcome != ResCenaC1Check::Outcome::Text &&
        outcome != ResCenaC1Check::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
    state.SetLabel(QStringLiteral("current region %1").arg(s->base.regions.CurRayon.RAYON.trimmed()).toStdString());
    state.counters["regions"] = double(several ? s->base.regions.RayonList.size() : 1);
    state.counters["entries"] = double(PartOf<ChecksState>(s->base.form).FindLists[1].Items.size());
}
BENCHMARK(BM_ResCenaC1)->ArgName("all_regions")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lines of the protocol the last run wrote.
qsizetype protocolLines(Session& s)
{
    QFile protocol(PartOf<MainWindowState>(s.base.form).ProtocolFile());
    return protocol.open(QIODevice::ReadOnly) ? protocol.readAll().count('\n') : 0;
}

// The regions of a comparison: every region of the base, then as many of
// them again as `extra` asks (a base holds at most 80: z_poz_u.dbf has a
// field a region for each of its values, and a dBASE header at most 2,046
// fields).
std::vector<RegionState::sRayon> chosenRegions(const Session& s, size_t extra)
{
    std::vector<RegionState::sRayon> out = s.base.regions.RayonList;
    const size_t base = out.size();
    for (size_t i = 0; i < extra && base > 0; ++i)
        out.push_back(out[i % base]);
    return out;
}

// The comparisons' dialogs: the regions given, estimate prices with both
// percentages on at 20 %, the percentage of the mean check 20.
class ComparisonDialogs final : public RegionPricesDialogPort {
public:
    explicit ComparisonDialogs(std::vector<RegionState::sRayon> regions) : m_regions(std::move(regions)) {}
    std::vector<RegionState::sRayon> runSelectRayons() override { return m_regions; }
    bool runPercentInput(QString& text) override
    {
        text = QStringLiteral("20");
        return true;
    }
    bool runSelectVidCena(VidCenaParams& params) override
    {
        params.vidCena = 1;
        params.checkVertical = true;
        params.vertical = QStringLiteral("20");
        params.checkGorizont = false;
        params.gorizont = QStringLiteral("20");
        return true;
    }

private:
    std::vector<RegionState::sRayon> m_regions;
};

// Contents nodes holding about 1,000 resources: the nodes of resources'
// first rows in o_poz.dbf in key order, taken until they hold 1,000.
std::vector<QByteArray> resourceNodes(Session& s, size_t& positions)
{
    static std::vector<QByteArray> nodes;
    static size_t count = 0;
    if (nodes.empty()) {
        MainWindowState& state = PartOf<MainWindowState>(s.base.form);
        dbf::Table t;
        t.SetTableName(NativePath::fromStored(state.Install.PathNB).file(u"ZEN/o_poz.dbf").str());
        t.Open();
        std::map<QByteArray, size_t> held;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").AsString() != state.RowLetterFirst)
                continue;
            const QString tip = CodePage::fromOem(t.FieldByName("TIP").AsString());
            if (WResurs::IsMaterial(tip) || WResurs::IsMashina(tip) || WResurs::IsTrud(tip))
                ++held[t.FieldByName("DED").AsString()];
        }
        t.Close();
        for (const auto& [ded, n] : held) {
            if (ded.trimmed().isEmpty())
                continue;
            nodes.push_back(ded);
            count += n;
            if (count >= 1000)
                break;
        }
    }
    positions = count;
    return nodes;
}

// The estimate (kind 0) and release (kind 1) prices compared over the closed
// materials of the whole base in every region and in 120 (the 80 and 40 of
// them again). Goal: each kind under 10 s.
void BM_RayonPrice(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const int kind = int(state.range(0));
    const std::vector<RegionState::sRayon> regions = chosenRegions(*s, size_t(state.range(1)));
    RayonPriceCheck::Outcome outcome = RayonPriceCheck::Outcome::NotStarted;
    for (auto _ : state)
        outcome = RayonPriceCheck(s->base.form).Run(kind, regions, false, {});
    if (outcome != RayonPriceCheck::Outcome::Text && outcome != RayonPriceCheck::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
    std::vector<PriceScopeRow> rows;
    RegionPriceScope(s->base.form).ReadRows(false, {}, rows);
    state.counters["regions"] = double(regions.size());
    state.counters["positions"] = double(rows.size());
    state.counters["lines"] = double(protocolLines(*s));
}
BENCHMARK(BM_RayonPrice)
    ->ArgNames({"kind", "extra_regions"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 40})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The neighbour check (mode 0) and the mean check (mode 1) on contents
// nodes of about 1,000 resources, every region chosen. Goal: under 2 s.
void BM_ResursPrice(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    size_t positions = 0;
    const std::vector<QByteArray> nodes = resourceNodes(*s, positions);
    ComparisonDialogs dialogs(chosenRegions(*s, 0));
    ResursPriceRun::Outcome outcome = ResursPriceRun::Outcome::NotStarted;
    for (auto _ : state) {
        if (state.range(0) == 0)
            outcome = NeighbourPriceCheck(s->base.form).CheckCenaSosedResursForMPS(dialogs, true, nodes, nullptr);
        else
            outcome = MeanPriceCheck(s->base.form).CheckCenaRayonResursForMPS(dialogs, true, nodes, nullptr);
    }
    if (outcome != ResursPriceRun::Outcome::Text && outcome != ResursPriceRun::Outcome::Success)
        state.SkipWithError("the check did not run to its end");
    state.counters["nodes"] = double(nodes.size());
    state.counters["positions"] = double(positions);
    state.counters["lines"] = double(protocolLines(*s));
}
BENCHMARK(BM_ResursPrice)->ArgName("mean")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The tester on 80 prices. Goal: under 20 µs.
void BM_PriceTester(benchmark::State& state)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> price(50.0, 150.0);
    std::vector<CcPriceTester::CsPrice> prices(80);
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = {price(random), QString::number(i + 1)};
    CcPriceTester tester;
    for (auto _ : state) {
        std::vector<CcPriceTester::CsPrice> set = prices;
        benchmark::DoNotOptimize(tester.Test(set, 0.2));
        benchmark::DoNotOptimize(set.data());
    }
}
BENCHMARK(BM_PriceTester)->Unit(benchmark::kMicrosecond);

// Goal: under 1 s.
void BM_ProtocolLines(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        CheckProtocol protocol(dir.filePath(QStringLiteral("Kalmora/protocol.txt")));
        protocol.OpenBare(QStringLiteral("Протокол проверки наличия сметной цены."));
        for (int i = 0; i < 100000; ++i)
            protocol.Line(QStringLiteral("С101-0001 C1=0.0"));
        protocol.Close();
    }
}
BENCHMARK(BM_ProtocolLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
