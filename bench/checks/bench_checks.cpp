// The check engine and the numbered checks over the large generated base of
// kind "G" with the faults --plant-faults plants (100,000 positions,
// 2,000,000 resource-part rows, 80 regions): the bare walk, each check, a
// protocol of 100,000 lines and the grid's list of 100,000 entries filled
// whole and with each resource once. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "checks/ChangeTrud4.h"
#include "checks/CheckEngine.h"
#include "checks/CheckExistsSbornik.h"
#include "checks/CheckLostPositions.h"
#include "checks/CheckNBFields.h"
#include "checks/CheckProtocol.h"
#include "checks/CheckRazryad.h"
#include "checks/CheckRegistry.h"
#include "checks/CheckUseResurs.h"
#include "checks/NrSpFileChoice.h"
#include "checks/ResursDocCheck.h"
#include "checks/RtfTables.h"
#include "checks/StandInCheckPorts.h"
#include "core/WResurs.h"
#include "domain/PositionKey.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "positions/TNormRes.h"
#include "protocols/ProtocolList.h"
#include "regions/model/RayonScope.h"
#include "secondbase/SecondBase.h"
#include "secondbase/SecondBaseChooser.h"
#include "support/NoCalculationDialogs.h"
#include "transport/ParameterForCheckTransport.h"
#include "transport/TransportDialogPort.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString plantedInstallation()
{
    return bench_support::installation("large-planted", basegen::Size::large(), 'G', true);
}

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(plantedInstallation(), Undo::Off) {}
    ~Session() { base.Close(); }
    bool Ready() const { return Opened(); }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// The protocol's lines as the counter "lines"; with KALMORA_BENCH_KEEP_PROTOCOL
// set, the protocol is also copied to that path (the run's scratch goes with it).
void protocolLines(TForm1& form, benchmark::State& state)
{
    QFile protocol(PartOf<MainWindowState>(form).ProtocolFile());
    const QByteArray bytes = protocol.open(QIODevice::ReadOnly) ? protocol.readAll() : QByteArray();
    state.counters["lines"] = double(bytes.count('\n'));
    const QString keep = qEnvironmentVariable("KALMORA_BENCH_KEEP_PROTOCOL");
    if (keep.isEmpty())
        return;
    QFile out(keep);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        state.SkipWithError("the protocol could not be kept");
}

// Every record stepped, nothing examined.
class BareWalk final : public BaseCheck {
public:
    int Number() const override { return 0; }
    QString Phrase() const override { return QStringLiteral("обхода."); }
    void Body(CheckRun&, const PositionKey&) override { ++examined; }
    int examined = 0;
};

// Goal: under 0.3 s.
void BM_BareWalk(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    BareWalk walk;
    const StandInCheckPorts ports;
    for (auto _ : state) {
        walk.examined = 0;
        benchmark::DoNotOptimize(CheckEngine(s->base.form, ports).Run(walk, nullptr));
    }
    state.counters["positions"] = walk.examined;
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: each under 5 s, with at most one pass over the resource-part rows.
void BM_Check(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    ChecksState& checks = PartOf<ChecksState>(form);
    const int number = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckEngine(form, ports).RunCheckNB(number, nullptr));
    state.counters["entries"] = double(checks.FindLists[1].Items.size());
}
BENCHMARK(BM_Check)
    ->ArgName("number")
    ->Arg(3)
    ->Arg(4)
    ->Arg(6)
    ->Arg(7)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(13)
    ->Arg(14)
    ->Arg(16)
    ->Arg(18)
    ->Arg(22)
    ->Arg(26)
    ->Arg(30)
    ->Arg(31)
    ->Arg(33)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The calculation parameters of check 17 accepted as offered.
class AcceptedCalcParams final : public testing_support::NoCalculationDialogs {
public:
    bool runCalcParamDialog(CalcParamValues&) override { return true; }
};

// Every input box answered with the value it offers (check 35's "2").
class OfferedInputs final : public ui::InputService {
public:
    bool inputBox(const QString&, const QString&, QString&) override { return true; }
};

// The checks of rates and machines: 15 (closed parts against their lines),
// 17 (every unit rate priced by the engine), 20 (technical parts), 34 and 35
// (enlarged rates) and 36 (machinists' wage of every machine). Goals: 15
// under 10 s, 17 under 60 s, 20 under 3 s, 34 and 35 under 10 s, 36 under 3 s.
void BM_RateCheck(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    AcceptedCalcParams calcParams;
    OfferedInputs inputs;
    ports.calcParams = &calcParams;
    ui::installInputs(&inputs);
    const int number = int(state.range(0));
    CheckEngine::Outcome outcome = CheckEngine::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CheckEngine(form, ports).RunCheckNB(number, nullptr);
    ui::installInputs(nullptr);
    if (outcome == CheckEngine::Outcome::NotStarted || outcome == CheckEngine::Outcome::Failed)
        state.SkipWithError("the check did not run to its end");
    protocolLines(form, state);
}
// Check 23 with its options accepted as stored (every gap). Goal: under 3 s.
class AcceptedTransportOptions final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    bool runParameterForCheckTransportDialog(ParameterForCheckTransport&) override { return true; }
};

void BM_TransportCalc(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    AcceptedTransportOptions options;
    ports.transport = &options;
    CheckEngine::Outcome outcome = CheckEngine::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CheckEngine(form, ports).RunCheckNB(23, nullptr);
    if (outcome == CheckEngine::Outcome::NotStarted || outcome == CheckEngine::Outcome::Failed)
        state.SkipWithError("the check did not run to its end");
    protocolLines(form, state);
}
BENCHMARK(BM_TransportCalc)->Unit(benchmark::kMillisecond)->Iterations(1);

// The representative codes asked for: "*", every position with one, or one
// code. Goal: under 3 s.
class TypedCode final : public ui::InputService {
public:
    explicit TypedCode(QString code) : m_code(std::move(code)) {}
    bool inputBox(const QString&, const QString&, QString& value) override
    {
        value = m_code;
        return true;
    }

private:
    QString m_code;
};

void BM_KodPredstavitel(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    TypedCode inputs(state.range(0) ? QStringLiteral("*") : QStringLiteral("С101-0001"));
    ui::installInputs(&inputs);
    CheckEngine::Outcome outcome = CheckEngine::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CheckEngine(form, ports).RunCheckNB(24, nullptr);
    ui::installInputs(nullptr);
    if (outcome == CheckEngine::Outcome::NotStarted || outcome == CheckEngine::Outcome::Failed)
        state.SkipWithError("the check did not run to its end");
    protocolLines(form, state);
}
BENCHMARK(BM_KodPredstavitel)->ArgName("every")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_RateCheck)
    ->ArgName("number")
    ->Arg(15)
    ->Arg(17)
    ->Arg(20)
    ->Arg(34)
    ->Arg(35)
    ->Arg(36)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A ranges file of `count` ranges over the base's unit rates (each from a
// rate to the tenth after it, every twentieth rate) in the base folder, named
// for the run; the check's question answered with its name.
class BenchRanges final : public NrSpFileChoice {
public:
    BenchRanges(TForm1& form, int count)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        const NativePath folder = NativePath::fromStored(state.Install.PathNB);
        m_name = QStringLiteral("nrsp_bench_%1").arg(QCoreApplication::applicationPid());
        m_path = folder.file(m_name + QStringLiteral(".dbf")).str();
        std::vector<QByteArray> rates;
        {
            dbf::Table t;
            t.SetTableName(folder.file(u"ZEN/o_poz.dbf").str());
            t.Open();
            for (t.First(); !t.Eof(); t.Next())
                if (t.FieldByName("ROST").AsString() == state.RowLetterFirst &&
                    WResurs::IsKodGroupE(CodePage::fromOem(t.FieldByName("TIP").AsString())))
                    rates.push_back(PositionKey(t.FieldByName("TIP").Bytes(), t.FieldByName("SBOR").Bytes(),
                                                t.FieldByName("TABL").Bytes(), t.FieldByName("POZ").Bytes())
                                        .Stored());
            t.Close();
        }
        std::sort(rates.begin(), rates.end());
        QList<dbf::FieldDef> defs;
        for (const auto& [name, width] : {std::pair{"NUM", 2},
                                          {"VAR", 1},
                                          {"TIP", 1},
                                          {"SBOR", 3},
                                          {"TABL", 3},
                                          {"POZ", 3},
                                          {"TIP_DO", 1},
                                          {"SBOR_DO", 3},
                                          {"TABL_DO", 3},
                                          {"POZ_DO", 3},
                                          {"NR_S", 8},
                                          {"SP_S", 8},
                                          {"NR_R", 8},
                                          {"SP_R", 8}}) {
            dbf::FieldDef d;
            d.name = QString::fromLatin1(name);
            d.width = width;
            defs.append(d);
        }
        QFile::remove(m_path);
        dbf::createTable(m_path, defs);
        dbf::Table t;
        t.SetTableName(m_path);
        t.Open();
        for (int i = 0; i < count && rates.size() > 10; ++i) {
            const QByteArray& low = rates[size_t(20 * i) % (rates.size() - 10)];
            const QByteArray& high = rates[size_t(20 * i) % (rates.size() - 10) + 10];
            t.Append();
            t.FieldByName("NUM").SetAsString("0");
            for (const auto& [suffix, key] : {std::pair{"", &low}, {"_DO", &high}}) {
                t.FieldByName(QLatin1String("TIP") + QLatin1String(suffix)).SetAsString(key->mid(0, 1));
                t.FieldByName(QLatin1String("SBOR") + QLatin1String(suffix)).SetAsString(key->mid(1, 3));
                t.FieldByName(QLatin1String("TABL") + QLatin1String(suffix)).SetAsString(key->mid(4, 3));
                t.FieldByName(QLatin1String("POZ") + QLatin1String(suffix)).SetAsString(key->mid(7, 3));
            }
            t.Post();
        }
        t.Close();
    }
    ~BenchRanges() override { QFile::remove(m_path); }
    QString SelectFileNR_SP(TForm1&) override { return m_name; }

private:
    QString m_name, m_path;
};

// Check 19 over 5,000 ranges. Goal: under 3 s.
void BM_NrSpRanges(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    BenchRanges ranges(form, 5000);
    ports.nrSpFile = &ranges;
    CheckEngine::Outcome outcome = CheckEngine::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CheckEngine(form, ports).RunCheckNB(19, nullptr);
    if (outcome == CheckEngine::Outcome::NotStarted || outcome == CheckEngine::Outcome::Failed)
        state.SkipWithError("the check did not run to its end");
    protocolLines(form, state);
}
BENCHMARK(BM_NrSpRanges)->Unit(benchmark::kMillisecond)->Iterations(1);

// The checks of the base as a whole. Goals: lost positions under 3 s, the
// existence check under 1 s, the use check of the collection shown under
// 3 s, the field sizes under 0.1 s, the grades under 0.5 s; the TRUD_4
// command's walk over every machine under 3 s (on this base every machine
// with a З1000-0001 line already stores its consumption: nothing is written).
void BM_BaseCheck(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    using Command = CheckEngine::Outcome (*)(TForm1&, Protocols*);
    static constexpr Command commands[] = {&CheckLostPositions, &CheckExistsSbornik, &CheckUseResurs,
                                           &CheckFieldSize,     &CheckRazryad,       &ChangeTrud4ForX};
    const Command command = commands[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(command(s->base.form, nullptr));
}
BENCHMARK(BM_BaseCheck)->ArgName("command")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The use check of the collection shown with the window's where-used index
// built and current (its build, once, counted apart). Goal: under 0.3 s.
void BM_UseResursIndexed(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    QElapsedTimer built;
    built.start();
    RebuildNormRes(form, true);
    state.counters["build_ms"] = double(built.elapsed());
    if (!CurrentNormRes(form)) {
        state.SkipWithError("the index is not current");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckUseResurs(form, nullptr));
    RebuildNormRes(form, false);
}
BENCHMARK(BM_UseResursIndexed)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 0.5 s.
void BM_ProtocolLines(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        CheckProtocol protocol(dir.filePath(QStringLiteral("Kalmora/protocol.txt")));
        protocol.Open(QStringLiteral("строк."), QStringLiteral("База"), QStringLiteral("01"), QStringLiteral("Район"));
        for (int i = 0; i < 100000; ++i)
            protocol.Line(QStringLiteral("Е01-01-001-01 у ресурса С101-0001 расход <= 0."));
        protocol.Close();
    }
}
BENCHMARK(BM_ProtocolLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: the grid's list opens under 0.5 s and is filtered under 0.3 s.
void BM_GridList(benchmark::State& state)
{
    std::vector<ChecksState::vFind> items(100000);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].Text[0] =
            QStringLiteral("С1%1-%2").arg(i % 50, 2, 10, QLatin1Char('0')).arg(i % 997, 4, 10, QLatin1Char('0'));
        items[i].Text[1] = QStringLiteral("Е01-01-%1-%2")
                               .arg(i / 100 % 1000, 3, 10, QLatin1Char('0'))
                               .arg(i % 100, 2, 10, QLatin1Char('0'));
    }
    const bool unique = state.range(0) != 0;
    size_t rows = 0;
    for (auto _ : state)
        rows = ProtocolList::Fill(items, unique).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_GridList)->ArgName("unique")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Answers each box with its default button, but "Подключить для проверки
// эталонную базу?" with `control` (Yes or No).
class ControlAnswer final : public ui::MessageService {
public:
    explicit ControlAnswer(ui::MsgResult control) : m_control(control) {}
    ui::MsgResult show(const ui::MessageRequest& r) override
    {
        if (r.text == QStringLiteral("Подключить для проверки эталонную базу?"))
            return m_control;
        using B = ui::MsgButtons;
        using R = ui::MsgResult;
        const int i = r.defaultButton - 1;
        switch (r.buttons) {
        case B::YesNoCancel:
            return i == 0 ? R::Yes : i == 1 ? R::No : R::Cancel;
        case B::YesNo:
            return i == 0 ? R::Yes : R::No;
        case B::OkCancel:
            return i == 0 ? R::Ok : R::Cancel;
        default:
            return R::Ok;
        }
    }

private:
    ui::MsgResult m_control;
};

// The unplanted large base of kind "G" as control base, region 01.
class LargeControlBase final : public SecondBaseChooser {
public:
    bool chooseSecondBase(SecondBase& second) override
    {
        second = answer;
        return true;
    }
    SecondBase answer;
};

// The first region of the base current for a run (the session opens none).
void firstRegion(TForm1& form, std::optional<prices::CurRayonScope>& scope)
{
    const RegionState& regions = PartOf<RegionState>(form);
    if (!regions.RayonList.empty())
        scope.emplace(form, regions.RayonList.front());
}

// Check 21 without and with a control base (the large base without the
// planted faults, its own folder), in the first region. Goal: under 10 s
// with it.
void BM_MaterialPrice(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    std::optional<prices::CurRayonScope> region;
    firstRegion(form, region);
    const bool control = state.range(0) != 0;
    LargeControlBase chooser;
    chooser.answer.base = PartOf<MainWindowState>(form).Install;
    chooser.answer.base.PathNB =
        bench_support::installation("large", basegen::Size::large()) + QStringLiteral("/NB/DEMO_G/");
    chooser.answer.base.NameNB = QStringLiteral("Эталон");
    chooser.answer.rayon = PartOf<RegionState>(form).CurRayon;
    ports.secondBase = &chooser;
    ControlAnswer boxes(control ? ui::MsgResult::Yes : ui::MsgResult::No);
    ui::installMessages(&boxes);
    CheckEngine::Outcome outcome = CheckEngine::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CheckEngine(form, ports).RunCheckNB(21, nullptr);
    ui::installMessages(nullptr);
    if (outcome == CheckEngine::Outcome::NotStarted || outcome == CheckEngine::Outcome::Failed)
        state.SkipWithError("the check did not run to its end");
    protocolLines(form, state);
}
BENCHMARK(BM_MaterialPrice)->ArgName("control")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The large base with a replacement history of 1,000,000 records (the
// generator's chains over every norm), opened on its own.
QString historyInstallation()
{
    const QString shared = bench_support::generatedFolder(QStringLiteral("large-zamena"));
    return bench_support::stampedFolder(shared, [](const QString& root) {
        basegen::Options o;
        o.kind = 'G';
        o.size = bench_support::scaled(basegen::Size::large());
        o.installRoot = root;
        o.zamenaHistory = 1000000;
        ui::SilentFeedback feedback;
        basegen::generateBase(o, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
}

// Check 25 over the 1,000,000 history records, without a control base.
// Goal: under 10 s.
void BM_ZamenaHistory(benchmark::State& state)
{
    static std::unique_ptr<bench_support::WorkingSession> session;
    if (!session)
        session = std::make_unique<bench_support::WorkingSession>(historyInstallation(),
                                                                  bench_support::WorkingSession::Undo::Off);
    if (!session->Opened()) {
        state.SkipWithError("the base with the history did not open");
        return;
    }
    TForm1& form = session->base.form;
    StandInCheckPorts ports;
    ControlAnswer boxes(ui::MsgResult::No);
    ui::installMessages(&boxes);
    CheckEngine::Outcome outcome = CheckEngine::Outcome::NotStarted;
    for (auto _ : state)
        outcome = CheckEngine(form, ports).RunCheckNB(25, nullptr);
    ui::installMessages(nullptr);
    if (outcome == CheckEngine::Outcome::NotStarted || outcome == CheckEngine::Outcome::Failed)
        state.SkipWithError("the check did not run to its end");
    protocolLines(form, state);
    session->base.Close();
    session.reset();
}
BENCHMARK(BM_ZamenaHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A code typed for check 24, the offered value kept for every other box.
class CheckInputs final : public ui::InputService {
public:
    bool inputBox(const QString&, const QString& prompt, QString& value) override
    {
        if (prompt == QStringLiteral("Код представителя:"))
            value = QStringLiteral("С101-0001");
        return true;
    }
};

// Every number of the registry in turn but 19 (its ranges file is
// BM_NrSpRanges's), in the first region, 21 and 25 without a control base,
// the questions their default answers; with:0 without check 17, with:1 with it. Goals: under
// 60 s without 17, under 2 minutes with it.
void BM_AllNumberedChecks(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    StandInCheckPorts ports;
    AcceptedCalcParams calcParams;
    AcceptedTransportOptions transport;
    ports.calcParams = &calcParams;
    ports.transport = &transport;
    CheckInputs inputs;
    ui::installInputs(&inputs);
    ControlAnswer boxes(ui::MsgResult::No);
    ui::installMessages(&boxes);
    std::optional<prices::CurRayonScope> region;
    firstRegion(form, region);
    int ran = 0;
    for (auto _ : state) {
        ran = 0;
        for (const CheckRow& row : CheckRegistry::Rows()) {
            if (row.number == 19 || (row.number == 17 && state.range(0) == 0))
                continue;
            const CheckEngine::Outcome outcome = CheckEngine(form, ports).RunCheckNB(row.number, nullptr);
            ran += outcome != CheckEngine::Outcome::NotStarted && outcome != CheckEngine::Outcome::Failed;
        }
    }
    ui::installMessages(nullptr);
    ui::installInputs(nullptr);
    state.counters["checks"] = ran;
}
BENCHMARK(BM_AllNumberedChecks)->ArgName("with17")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// A printed collection of 300 pages: 200 tables "Код" of 40 rows of four
// cells (a code, a name, a unit, a note), a paragraph between them, the text
// in 1251 escapes as a word processor writes it; parsed and its codes taken.
void BM_RtfCollection(benchmark::State& state)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n";
    const QByteArray name = CodePage::toAnsi(u"Бетон тяжелый, класс В7,5 (М100), крупность заполнителя 10 мм");
    QByteArray escaped;
    for (const char c : name)
        escaped += uchar(c) < 128 ? QByteArray(1, c) : "\\'" + QByteArray::number(uchar(c), 16);
    const QByteArray kod = "\\'ca\\'ee\\'e4";
    const auto row = [](const QList<QByteArray>& cells) {
        QByteArray r = "\\trowd\\trgaph108\\cellx1400\\cellx6000\\cellx7400\\cellx9000\n\\pard\\intbl ";
        for (const QByteArray& c : cells)
            r += c + "\\cell ";
        return r + "\\row\n";
    };
    for (int t = 0; t < 200; ++t) {
        rtf += "\\pard\\plain \\f0 \\'d0\\'e0\\'e7\\'e4\\'e5\\'eb " + QByteArray::number(t) + "\\par\n";
        rtf += row({"{\\b " + kod + "}", "{\\b " + escaped + "}", "\\'c5\\'e4.", "-"});
        for (int r = 0; r < 40; ++r)
            rtf += row({QByteArray::number(101 + t % 9) + "-" + QByteArray::number(1000 + r).right(4), escaped,
                        "\\'ec3", "{\\i " + escaped + "}"});
    }
    rtf += "}";
    size_t codes = 0;
    for (auto _ : state) {
        class Quiet final : public resursdoc::Status {
            void Process(const QString&) override {}
            void Counter(int) override {}
            void Code(const QString&) override {}
        } quiet;
        QStringList list;
        resursdoc::ReadTables(RtfTables::Read(rtf), QStringLiteral("Код"), 1, resursdoc::Kind::Materials, list, quiet);
        codes = size_t(list.size());
        benchmark::DoNotOptimize(list);
    }
    state.counters["codes"] = double(codes);
    state.counters["bytes"] = double(rtf.size());
}
BENCHMARK(BM_RtfCollection)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
