// The whole two-base comparison of the large base against its generated
// previous edition, with the defaults and with every comparison on (no
// correspondence table). Goal: under 20 s.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"
#include "comparison/ComparisonDialogPort.h"
#include "comparison/TForm1CompareTwoNB.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Scripted.h"
#include "priceimport/ImportDialogPort.h"
#include "secondbase/SecondBase.h"
#include "tools/EditionFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

const char* kEdition = "large-edition";

// The large base and its previous edition, made once.
QString large()
{
    return bench_support::installation("large", basegen::Size::large());
}
QString edition()
{
    const QString later = large() + QStringLiteral("/NB/DEMO_G");
    const QString shared = QDir::tempPath() + QStringLiteral("/kalmora-bench-openbase/") + QLatin1String(kEdition);
    return bench_support::stampedFolder(shared, [&later](const QString& root) {
        basegen::writeEdition(root + QStringLiteral("/NB/DEMO_G"), later, 8);
    });
}

class NoChooser final : public ImportDialogPort {
public:
    QString openTekCenaFile() override { return {}; }
    std::optional<int> runListBoxDialog(const ListChoice&) override { return std::nullopt; }
    int runSelectSootEtalFileDialog(const QString&, bool&, QString&, bool&) override { return 0; }
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>&) override { return false; }
};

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

// Arg 0: the defaults; 1: every comparison on.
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
BENCHMARK(BM_CompareWithPreviousEdition)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
