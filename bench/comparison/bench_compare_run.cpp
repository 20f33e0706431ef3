// The whole two-base comparison of the large base against its generated
// previous edition, with the defaults and with every comparison on (no
// correspondence table), goal under 20 s; and a code converted through a
// correspondence table of 25,000 records, goal under 20 us; the change
// notices of materials and machines, goal under 5 s each.

#include "common/BenchDigest.h"
#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"
#include "comparison/ComparisonDialogPort.h"
#include "comparison/CopyFields.h"
#include "comparison/TForm1CompareResursParty.h"
#include "comparison/TForm1CompareTwoNB.h"
#include "comparison/TForm1VypuskDopNorm.h"
#include "comparison/TForm1VypuskDopResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"
#include "priceimport/ImportDialogPort.h"
#include "priceimport/SootFiles.h"
#include "priceimport/TForm1FileSoot.h"
#include "schema/Schema.h"
#include "secondbase/SecondBase.h"
#include "support/ReportTreeText.h"
#include "tools/EditionFiles.h"
#include "tools/TableWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>

namespace {

bench_support::NoReportLibrary noLibrary; // the trees only

const char* kEdition = "large-edition";

// The large base and its previous edition, made once.
QString large()
{
    return bench_support::installation("large", basegen::Size::large());
}
QString edition()
{
    const QString later = large() + QStringLiteral("/NB/DEMO_G");
    const QString shared = bench_support::generatedFolder(QLatin1String(kEdition));
    return bench_support::stampedFolder(shared, [&later](const QString& root) {
        basegen::writeEdition(root + QStringLiteral("/NB/DEMO_G"), later, 8);
    });
}

// The correspondence chooser: the table at `path` when there is one.
class NoChooser final : public ImportDialogPort {
public:
    QString openTekCenaFile() override { return {}; }
    std::optional<int> runListBoxDialog(const ListChoice&) override { return std::nullopt; }
    int runSelectSootEtalFileDialog(const QString&, bool&, QString& chosen, bool& reverse) override
    {
        if (path.isEmpty())
            return 0;
        chosen = path;
        reverse = false;
        return 1;
    }
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>&) override { return false; }
    QString path;
};

// A correspondence table of the first 25,000 resources (С, Х, З, П) of the
// large base, each to itself, KV_ 1, in the run's scratch folder.
QString correspondence25000()
{
    const QString path =
        bench_support::scratchFolder(QStringLiteral("kalmora-bench-soot-run")) + QStringLiteral("/sootetal.dbf");
    const QByteArray letters = CodePage::toOem(u"СХЗП");
    basegen::TableWriter w(path, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
    const int kv = w.width(w.field("KV_"));
    dbf::Table t;
    t.SetTableName(large() + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"));
    t.Open();
    const QByteArray first = CodePage::toOem(u"А");
    int rows = 0;
    for (t.First(); !t.Eof() && rows < 25000; t.Next()) {
        const QByteArray tip = t.FieldByName("TIP").AsString();
        if (tip.isEmpty() || !letters.contains(tip.at(0)) || t.FieldByName("ROST").AsString() != first)
            continue;
        w.append();
        for (const char* part : {"TIP", "SBOR", "TABL", "POZ"}) {
            const QByteArray v = t.FieldByName(part).AsString();
            w.set(w.field(part), v);
            w.set(w.field(QByteArray(part) + "_OLD"), v);
        }
        w.set(w.field("KV_"), commondll::upacksU(QByteArray("1").leftJustified(2 * kv, ' ')));
        w.post();
        ++rows;
    }
    t.Close();
    return path;
}

// With KALMORA_BENCH_DIGEST naming a file, the SHA-1 of the tree's text
// (testing_support::treeText) is added to it, a line a run, outside the
// time: two builds' trees compared.
void addDigest(benchmark::State& state, const char* run, const CcReportElement* tree)
{
    const QString to = bench_support::digestFile();
    if (to.isEmpty() || !tree)
        return;
    state.PauseTiming();
    const QByteArray sha =
        QCryptographicHash::hash(testing_support::treeText(*tree).toUtf8(), QCryptographicHash::Sha1).toHex();
    bench_support::writeDigest(state, to, QByteArray(run) + '/' + QByteArray::number(state.range(0)) + ' ' + sha + '\n',
                               true);
    state.ResumeTiming();
}

class Dialogs final : public ComparisonDialogPort {
public:
    bool chooseSecondBase(SecondBase& s) override
    {
        s = second;
        return true;
    }
    bool runParameters(CompareSettings& s, bool, const QString&) override
    {
        s = settings;
        return true;
    }
    ImportDialogPort& sootDialogs() override { return chooser; }
    SecondBase second;
    CompareSettings settings;
    NoChooser chooser;
};

class Session {
public:
    Session() : base(large())
    {
        base.state.CommonDll = bench_support::bindLibrary(large(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        m_ready = base.state.CommonDll && base.Listed() && base.Open() == 1;
    }
    bool Ready() const { return m_ready; }
    bench_support::OpenedBase base;

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

CompareSettings everything()
{
    CompareSettings s;
    for (bool* on : {&s.CompareCena, &s.CompareName, &s.CompareEdIzm, &s.CompareSostavRabot, &s.bCompareTableName,
                     &s.bCompareOglavl, &s.CompareOpred, &s.CompareKodOKP, &s.CompareAlterSourceKod, &s.CompareVersion,
                     &s.CompareSost, &s.CompareRublSost, &s.CompareKodGSMMasine, &s.OutputResursNotInOthersNB,
                     &s.InputInProtocolZeroCena, &s.CheckPreskurant})
        *on = true;
    s.ProcentCena = QStringLiteral("5");
    return s;
}

// Arg 0: the defaults; 1: every comparison on; 2: every comparison on through
// a correspondence table of 25,000 records (goal under 25 s).
void BM_CompareWithPreviousEdition(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    Dialogs dialogs;
    dialogs.second.base = PartOf<MainWindowState>(form).Install;
    dialogs.second.base.PathNB = StoredPath::withSlash(edition() + QStringLiteral("/NB/DEMO_G"));
    dialogs.second.rayon = PartOf<RegionState>(form).CurRayon;
    if (state.range(0))
        dialogs.settings = everything();
    if (state.range(0) == 2) {
        dialogs.settings.UseFileSootEtal = true;
        dialogs.chooser.path = correspondence25000();
    }
    ui::ScriptedProgress progress;
    ui::installProgress(&progress);
    int findings = 0;
    for (auto _ : state)
        findings = TForm1CompareTwoNB(form).CompareParametersResursTwoNBItem1Click(dialogs, nullptr);
    ui::installProgress(nullptr);
    if (findings < 0)
        state.SkipWithError("the comparison did not run");
    state.counters["findings"] = findings;
}
BENCHMARK(BM_CompareWithPreviousEdition)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// The change notice against the previous edition, its tree only: Arg 0
// materials, 1 machines; goal under 5 s each.
void BM_ResursNotice(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const MainWindowState::stInstall& install = PartOf<MainWindowState>(form).Install;
    const RegionState::sRayon& rayon = PartOf<RegionState>(form).CurRayon;
    ResursAddonRun run;
    run.pathNB = StoredPath::withSlash(edition() + QStringLiteral("/NB/DEMO_G"));
    run.tipNB = install.TipNB;
    run.pathDop = install.PathDop;
    run.rayon = rayon.RAYON;
    run.rayonX = rayon.RAYON_X;
    run.poyas = rayon.POYAS;
    run.kind = state.range(0) ? u'Х' : u'С';
    int sections = -1;
    for (auto _ : state) {
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopResurs(form, noLibrary).BuildDopResursReport(run);
        sections = tree ? tree->ChildCount() : -1;
    }
    if (sections < 0)
        state.SkipWithError("the notice was not made");
    state.counters["sections"] = sections;
}
BENCHMARK(BM_ResursNotice)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The additions of unit rates (Arg 0) and GESN (Arg 1) of the category
// "Строительные работы", the largest, against the previous edition, the tree
// only; goal under 20 s each.
void BM_NormAddon(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const MainWindowState::stInstall& install = PartOf<MainWindowState>(form).Install;
    const RegionState::sRayon& rayon = PartOf<RegionState>(form).CurRayon;
    NormAddonRun run;
    run.pathNB = StoredPath::withSlash(edition() + QStringLiteral("/NB/DEMO_G"));
    run.tipNB = install.TipNB;
    run.pathDop = install.PathDop;
    run.rayon = rayon.RAYON;
    run.rayonX = rayon.RAYON_X;
    run.poyas = rayon.POYAS;
    run.categoryKey = TForm1VypuskDopNorm::GetCategoryKey(QStringLiteral("1000000000"));
    run.variant = int(state.range(0));
    int elements = -1;
    std::unique_ptr<CcReportElement> tree;
    for (auto _ : state) {
        tree = TForm1VypuskDopNorm(form, noLibrary).BuildDopNormReport(run);
        elements = tree ? tree->ChildCount() : -1;
        addDigest(state, "BM_NormAddon", tree.get());
        tree.reset(); // timed, as the command's own end
    }
    if (elements < 0)
        state.SkipWithError("the additions were not made");
    state.counters["elements"] = elements;
}
BENCHMARK(BM_NormAddon)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The comparison of resource parts over all collections against the previous
// edition, the tree only; goal under 15 s.
void BM_CompareResursParty(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    SecondBase second;
    second.base = PartOf<MainWindowState>(form).Install;
    // 0: the previous edition; 1: the large base itself (every norm agrees).
    if (state.range(0) == 0)
        second.base.PathNB = StoredPath::withSlash(edition() + QStringLiteral("/NB/DEMO_G"));
    second.rayon = PartOf<RegionState>(form).CurRayon;
    zamena::Choice choice;
    choice.range = zamena::All;
    int sborniki = -1;
    std::unique_ptr<CcReportElement> tree;
    for (auto _ : state) {
        tree = TForm1CompareResursParty(form, noLibrary).BuildCompareResursParty(choice, second);
        sborniki = tree ? tree->ChildCount() : -1;
        addDigest(state, "BM_CompareResursParty", tree.get());
        tree.reset(); // timed, as the command's own end
    }
    if (sborniki < 0)
        state.SkipWithError("the comparison was not made");
    state.counters["collections"] = sborniki;
}
BENCHMARK(BM_CompareResursParty)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// 25,000 records С101-0001 .. С125-1000, each to the code after it, KV_ 2;
// the codes looked up in turn, one a step.
void BM_ConvertKodBySoot(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const QString path =
        bench_support::scratchFolder(QStringLiteral("kalmora-bench-soot")) + QStringLiteral("/soot.dbf");
    QList<priceimport_test::SootRow> rows;
    QStringList codes;
    for (int i = 0; i < 25000; ++i)
        codes << QStringLiteral("С%1-%2").arg(101 + i / 1000).arg(1 + i % 1000, 4, 10, QLatin1Char('0'));
    for (int i = 0; i < codes.size(); ++i)
        rows.append({codes[i], codes[(i + 1) % codes.size()], QStringLiteral("2")});
    priceimport_test::writeSoot(form, path, rows);
    const QList<WDbfFile::IndexDefinition> tags = {
        {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
        {QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"), QStringLiteral("TIP_OLD")}};
    WDbfFile::TablePtr table;
    if (!WDbfFile().OpenEx(table, path, 1, true, tags, QStringLiteral("TSTPOLDIND"))) {
        state.SkipWithError("the table did not open");
        return;
    }
    const ClGetKod split(*PartOf<MainWindowState>(form).CommonDll, QStringLiteral("G"));
    std::vector<PositionKey> keys;
    for (const QString& c : codes) {
        ClGetKod::Parts p;
        split.SplitKod(c, 'G', false, p);
        keys.emplace_back(p.tip, p.sbor, p.tabl, p.poz);
    }
    const TForm1FileSoot soot(form);
    std::vector<stSootRes> out;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += soot.ConvertKodBySoot(*table, keys[i], out, false);
        i = (i + 7919) % keys.size();
    }
    WDbfFile().Close(table);
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConvertKodBySoot)->Unit(benchmark::kMicrosecond);

// C5_R01 copied into the other regions' C5 fields of the large material
// price file of a working copy, with its undo step. Goal: under 10 s.
void BM_CopyFieldValues(benchmark::State& state)
{
    bench_support::WorkingSession session(bench_support::largeWorkingCopy("kalmora-bench-copyfields"),
                                          bench_support::WorkingSession::Undo::On,
                                          bench_support::WorkingSession::Copy::Removed);
    if (!session.Opened()) {
        state.SkipWithError("the large base did not open");
        return;
    }
    const QString path = StoredPath::resolve(PartOf<MainWindowState>(session.base.form).Install.PathNB) +
                         QStringLiteral("/ZEN/z_poz_c.dbf");
    QStringList names, targets;
    QList<int> widths;
    TableFields(path, names, widths);
    for (int i : MarkIdenticalFields(QStringLiteral("C5_R01"), names))
        if (names[i] != u"C5_R01")
            targets << names[i];
    bool done = false;
    for (auto _ : state)
        done = TForm1CopyFields(session.base.form).CopyFieldValues(path, QStringLiteral("C5_R01"), targets);
    if (!done)
        state.SkipWithError("the copy did not run");
    state.counters["targets"] = double(targets.size());
}
BENCHMARK(BM_CopyFieldValues)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
