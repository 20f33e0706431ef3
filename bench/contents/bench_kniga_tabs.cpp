// The book tabs and the contents records. A large base of kind G generated
// in the layout of an older base (no contents fields, 100,000 positions):
// the opening that adds the fields and binds every table and position,
// against the same opening once bound (made on the first run into
// $TMPDIR/kalmora-bench-contents/older and reused). The large base of
// bench_openbase, read only: the first showing of variant 2 and going to a
// position from a collapsed tree; on copies of its contents and positions,
// the order numbers of the busiest node and the ordinal numbers of the first
// category. See docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "contents/ContentsKeys.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "contents/commands/InstallOglavlCommands.h"
#include "contents/commands/TForm1OglavlCheck.h"
#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <array>
#include <map>

namespace {

const char* const kBoundFiles[] = {"ZEN/n_tabl.dbf", "ZEN/o_poz.dbf"};

// An installation whose base has the older layout; the two files the
// binding writes are kept aside as they were generated.
QString olderInstallation()
{
    const QString shared = QDir::tempPath() + QStringLiteral("/kalmora-bench-contents/older");
    return bench_support::stampedFolder(shared, [](const QString& root) {
        basegen::Options o;
        o.kind = 'G';
        o.size = basegen::Size::large();
        o.withOptional = false;
        o.installRoot = root;
        ui::SilentFeedback feedback;
        const QString base = basegen::generateBase(o, feedback).baseFolder;
        basegen::writeTemplates(root + QStringLiteral("/bin"));
        QDir().mkpath(root + QStringLiteral("/pristine/ZEN"));
        for (const char* file : kBoundFiles)
            QFile::copy(base + u'/' + QLatin1String(file), root + QStringLiteral("/pristine/") + QLatin1String(file));
    });
}

class Session {
public:
    explicit Session(const QString& root) : m_root(root), base(m_root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        KnigaState& knigaState = PartOf<KnigaState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        InstallOglavlCommands(base.world);
        knigaState.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        InstallKniga(base.world, base.handedKniga);
        m_ready = state.CommonDll && base.Listed();
    }
    ~Session()
    {
        base.Close();
        PartOf<KnigaState>(base.form).KnigaID.reset();
    }

    bool Ready() const { return m_ready; }
    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(base.form, base.view, base.kniga); }
    QString Folder() const { return StoredPath::resolve(base.state.Install.PathNB); }
    // The generated files put back: the next opening binds again.
    void Unbind()
    {
        base.Close();
        const QString folder = Folder();
        for (const char* file : kBoundFiles) {
            QFile::remove(folder + u'/' + QLatin1String(file));
            QFile::copy(m_root + QStringLiteral("/pristine/") + QLatin1String(file),
                        folder + u'/' + QLatin1String(file));
        }
    }
    bool EnsureOpen()
    {
        if (!base.state.O_POZ_Table.Active() && base.Open() != 1)
            return false;
        if (!TForm1KnigaTabs::ActiveTree(base.form))
            tabs().InitKnigaID();
        return TForm1KnigaTabs::ActiveTree(base.form) != nullptr;
    }

    kniga::HeadlessTreeView tree;

private:
    QString m_root;

public:
    bench_support::OpenedBase base;

private:
    bool m_ready = false;
};

// The older base, and the large base of bench_openbase (bound from the start).
std::array<std::unique_ptr<Session>, 2>& held()
{
    static std::array<std::unique_ptr<Session>, 2> sessions;
    return sessions;
}

Session* session(benchmark::State& state, bool older = false)
{
    std::unique_ptr<Session>& s = held()[older ? 0 : 1];
    if (!s)
        s = std::make_unique<Session>(older ? olderInstallation()
                                            : bench_support::installation("large", basegen::Size::large()));
    if (!s->Ready()) {
        state.SkipWithError("no base");
        return nullptr;
    }
    return s.get();
}

// Copies of the large base's contents and positions for the numberings,
// made once a run in its scratch folder; the large base itself is only read.
QString numbersCopy(Session& s)
{
    const QString copy = bench_support::scratchFolder(QStringLiteral("contents-numbers"));
    if (!QFileInfo::exists(copy + QStringLiteral("/complete"))) {
        QDir(copy).removeRecursively();
        QDir().mkpath(copy + QStringLiteral("/ZEN"));
        for (const char* file : kBoundFiles)
            QFile::copy(s.Folder() + u'/' + QLatin1String(file), copy + u'/' + QLatin1String(file));
        QFile(copy + QStringLiteral("/complete")).open(QIODevice::WriteOnly);
    }
    return copy;
}

// Each run closes the base (and puts the generated files back when unbind)
// outside the time and opens it.
void reopen(benchmark::State& state, Session& s, bool unbind)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (unbind)
            s.Unbind();
        else
            s.base.Close();
        state.ResumeTiming();
        if (s.base.Open() != 1) {
            state.SkipWithError("the base did not open");
            return;
        }
    }
}

void BM_OpenOlderBaseBindingItsContents(benchmark::State& state)
{
    Session* s = session(state, true);
    if (!s)
        return;
    reopen(state, *s, true);
    state.counters["changes"] = s->base.state.ChangeCount;
}
BENCHMARK(BM_OpenOlderBaseBindingItsContents)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenBoundBase(benchmark::State& state)
{
    Session* s = session(state, true);
    if (!s || !s->EnsureOpen())
        return;
    reopen(state, *s, false);
}
BENCHMARK(BM_OpenBoundBase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstShowingOfVariant2(benchmark::State& state)
{
    Session* s = session(state);
    if (!s || !s->EnsureOpen())
        return;
    for (auto _ : state) {
        state.PauseTiming();
        s->tabs().InitKnigaID();
        state.ResumeTiming();
        s->tabs().KnigaIDTabSheet1Show();
    }
    state.counters["top"] = PartOf<KnigaState>(s->base.form).KnigaID->Model()->rowCount();
}
BENCHMARK(BM_FirstShowingOfVariant2)->Unit(benchmark::kMillisecond);

// The last bound position in file order, as the user types its code.
QString lastBoundCode(Session& s)
{
    WDbfFile::TablePtr p;
    if (!OpenBase::OpenFile(p, s.Folder() + QStringLiteral("/ZEN/o_poz.dbf"), {}))
        return {};
    ClGetKod::Parts key;
    for (p->Last(); !p->Bof(); p->Prior()) {
        if (!p->FieldByName("DED").AsString().trimmed().isEmpty()) {
            key = {p->FieldByName("TIP").AsString(), p->FieldByName("SBOR").AsString(),
                   p->FieldByName("TABL").AsString(), p->FieldByName("POZ").AsString()};
            break;
        }
    }
    QString code;
    ClGetKod(*s.base.state.CommonDll, QStringLiteral("G")).MakeKod(key, 'G', code);
    return code;
}

void BM_GotoPositionInKnigaIDFromACollapsedTree(benchmark::State& state)
{
    Session* s = session(state);
    if (!s || !s->EnsureOpen())
        return;
    s->tabs().KnigaIDTabSheet1Show();
    const QString code = lastBoundCode(*s);
    WKnigaID& kniga = *PartOf<KnigaState>(s->base.form).KnigaID;
    for (auto _ : state) {
        state.PauseTiming();
        s->tabs().CloseAllNodesItem1Click();
        state.ResumeTiming();
        s->tabs().GotoPositionInKnigaID(code);
    }
    if (!kniga.IsSelectedNorma() || kniga.GetNodeKod(kniga.Selected()) != code)
        state.SkipWithError("the position was not selected");
}
BENCHMARK(BM_GotoPositionInKnigaIDFromACollapsedTree)->Unit(benchmark::kMillisecond);

void BM_RefreshPoryadokOfTheBusiestNode(benchmark::State& state)
{
    Session* s = session(state);
    if (!s || !s->EnsureOpen())
        return;
    WDbfFile::TablePtr p;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(p, numbersCopy(*s) + QStringLiteral("/ZEN/o_poz.dbf"), o))
        return;
    std::map<QByteArray, int> counts;
    {
        dbf::Field& ded = p->FieldByName("DED");
        dbf::Field& rost = p->FieldByName("ROST");
        for (p->First(); !p->Eof(); p->Next())
            if (rost.AsString() == growth::Letter(0))
                ++counts[kniga::chopBlanks(ded.AsString())];
    }
    QByteArray busiest;
    int most = 0;
    for (const auto& [id, n] : counts)
        if (!id.isEmpty() && n > most)
            most = n, busiest = id;
    TForm1Oglavl oglavl = MakeOglavl(s->base.form);
    bool reversed = false;
    for (auto _ : state) {
        // Numbers out of order first, so that every row is written.
        state.PauseTiming();
        p->SetIndexName(QStringLiteral("DEDRPR_IND"));
        const QByteArray key = kniga::fieldKey(*p, "DED", busiest);
        p->SetRange({key}, {key});
        int k = 0;
        for (p->First(); !p->Eof(); p->Next()) {
            p->Edit();
            p->FieldByName("PORYADOK").SetAsString(QByteArray::number(reversed ? 900000 - k++ : 800000 + k++));
            p->Post();
        }
        p->CancelRange();
        reversed = !reversed;
        p->SetIndexName(QStringLiteral("TSTPR_IND"));
        state.ResumeTiming();
        oglavl.RefreshPoryadok(*p, busiest);
    }
    state.counters["positions"] = most;
}
BENCHMARK(BM_RefreshPoryadokOfTheBusiestNode)->Unit(benchmark::kMillisecond);

void BM_OrdinalNumbersOfTheFirstCategory(benchmark::State& state)
{
    Session* s = session(state);
    if (!s || !s->EnsureOpen())
        return;
    const QString folder = numbersCopy(*s);
    WDbfFile::TablePtr contents, positions;
    OpenBase::Options o;
    o.index = QStringLiteral("DEDR_IND");
    if (!OpenBase::OpenFile(contents, folder + QStringLiteral("/ZEN/n_tabl.dbf"), o) ||
        !OpenBase::OpenFile(positions, folder + QStringLiteral("/ZEN/o_poz.dbf"), {}))
        return;
    // "Строительные работы" and every node below it.
    const QByteArray top = WKnigaID::GetCategoryKey(0);
    std::vector<QByteArray> nodes{top};
    WKnigaID::GetChildIDs(top, nodes, *contents, true);
    TForm1Oglavl oglavl = MakeOglavl(s->base.form);
    int start = 1, written = 0;
    for (auto _ : state) {
        written = oglavl.WriteOrdinalNumbers(*positions, nodes, start, {});
        start = 3 - start; // every row changes on the next run
    }
    state.counters["nodes"] = double(nodes.size());
    state.counters["positions"] = written;
}
BENCHMARK(BM_OrdinalNumbersOfTheFirstCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    for (auto& s : held())
        s.reset();
    return status;
}
