// The contents modification job over a copy of the large generated base of
// kind "G" (100,000 positions, 2,000,000 resource-part rows): options 2 and
// 3 (contents kept, empty source and alternative codes filled), nothing to
// repair. The whole run, its binding pass (from the stage of the binding to
// the next one), the copy back of n_tabl.dbf and o_poz.dbf (one guard over
// the whole files) and the undo of that copy back through its change log.
// Then the large base with the planted faults and the old identifiers of its
// resource contents, its contents table without the prefix and code fields:
// the conversion at opening in its write guard, and the modification with
// every repair and option 4. Goals in docs/PERFORMANCE.md.

#include "collections/TForm1Sbornik.h"
#include "collections/TSbornicTypeDiapason.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"
#include "contentsjobs/TUpgradeContentFormat.h"
#include "contentsjobs/TUpgradeContents.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <memory>

namespace {

// A working copy of the large base of kind "G" with the planted faults, its
// n_tabl without the prefix and code fields (an old contents table). With
// oldResourceIds its resource contents keep their old identifiers (TIP+SBOR);
// the modification refuses those (an old root has a rate letter), so the
// modification's own run takes the base whose old roots are those of its
// rate collections only.
QString oldContentsCopy(const char* name, bool oldResourceIds = true)
{
    const QString shared = bench_support::generatedFolder(oldResourceIds ? QStringLiteral("large-old-contents")
                                                                         : QStringLiteral("large-old-table"));
    const QString from = bench_support::stampedFolder(shared, [oldResourceIds](const QString& root) {
        basegen::Options o;
        o.kind = 'G';
        o.size = bench_support::scaled(basegen::Size::large());
        o.installRoot = root;
        o.plantFaults = true;
        o.oldContents = oldResourceIds;
        ui::SilentFeedback feedback;
        basegen::generateBase(o, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
    const QString to = bench_support::scratchFolder(QLatin1String(name));
    QDir(to).removeRecursively();
    bench_support::copyFolder(from, to);
    sql::Query drop;
    drop.SetSQL("ALTER TABLE " + sql::quoteTable(to + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf")) +
                " DROP TABL_PREF, DROP TABLPREF_W, DROP TABL_KOD, DROP TABL_KOD_W;");
    drop.ExecSQL();
    return to;
}

struct Setup {
    explicit Setup(QString folder = bench_support::largeWorkingCopy("kalmora-bench-upgrade-contents"))
        : root(std::move(folder))
    {
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.TipNB = QStringLiteral("G");
        types = std::make_shared<TSbornicTypeDiapason<QByteArray>>(TForm1Sbornik(*held).SbornicTypes());
    }
    QString root;
    TForm1Ptr held = MakeTForm1(root + QStringLiteral("/bin"));
    MainWindowState& state = PartOf<MainWindowState>(*held);
    std::shared_ptr<TSbornicTypeDiapason<QByteArray>> types;

    ~Setup() { TCommonDLL::SetProgramDir(QString()); }

    TUpgradeContents::CollectionType typeOf() const
    {
        return [t = types](const QByteArray& tip, const QByteArray& sbor) {
            uint8_t type = 0;
            t->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
            return int(type);
        };
    }
};

// Goals: the run under 60 s, its binding pass under 10 s, the copy back and
// its undo under 5 s each.
void BM_UpgradeContentsKept(benchmark::State& bench)
{
    Setup s;
    const QString base = s.root + QStringLiteral("/NB/DEMO_G");
    for (auto _ : bench) {
        ui::SilentFeedback feedback;
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("upgrade-undo")));
        double copyBack = 0;
        const auto runner = [&](const QStringList& files, const std::function<void()>& writes) {
            QElapsedTimer t;
            t.start();
            dbf::startChangeLog(log, {base});
            TUpgradeContents::GuardedCopyBack(files, writes);
            dbf::stopChangeLog();
            copyBack = double(t.nsecsElapsed()) / 1e9;
        };
        TUpgradeContents job(*s.state.CommonDll, feedback, s.typeOf(), runner);
        QElapsedTimer timer, stage;
        double binding = 0;
        bool binds = false;
        job.OnStage = [&](TDmBase&, const QString& caption) {
            if (binds)
                binding = double(stage.nsecsElapsed()) / 1e9;
            binds = caption == QStringLiteral("Привязка нормативов к оглавлениям");
            if (binds)
                stage.start();
        };
        timer.start();
        job.Open(base, QDir::tempPath(), QStringLiteral("G"));
        UpgradeContentsJob::Options o;
        o.ReplaceContents = false;
        o.CreateSrcNorm = true;
        o.CreateAltNorm = true;
        o.RemoveObsoleteContents = true;
        job.SetOptions(o);
        job.Run();
        bench.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        bench.counters["binding_s"] = binding;
        bench.counters["copy_back_s"] = copyBack;
        timer.restart();
        dbf::revertChangeLog(*log);
        bench.counters["undo_s"] = double(timer.nsecsElapsed()) / 1e9;
    }
}
BENCHMARK(BM_UpgradeContentsKept)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: the conversion of the old contents table at opening under 15 s.
void BM_UpgradeContentFormatAtOpening(benchmark::State& bench)
{
    Setup s(oldContentsCopy("kalmora-bench-content-format"));
    const QString base = s.root + QStringLiteral("/NB/DEMO_G");
    for (auto _ : bench) {
        ui::SilentFeedback feedback;
        QElapsedTimer timer;
        timer.start();
        const bool done = TWriteGuard::Run(QStringLiteral("Kalmora"), [&] {
            TUpgradeContentFormat job(*s.state.CommonDll, feedback, s.typeOf());
            job.Open(base, QStringLiteral("G"));
            job.Run();
        });
        bench.counters["convert_s"] = double(timer.nsecsElapsed()) / 1e9;
        if (!done)
            bench.SkipWithError("the conversion failed");
    }
}
BENCHMARK(BM_UpgradeContentFormatAtOpening)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: the modification with every repair (the fields, the table names, the
// old identifiers, the planted rows) and option 4 under 90 s.
void BM_UpgradeContentsEveryRepair(benchmark::State& bench)
{
    Setup s(oldContentsCopy("kalmora-bench-upgrade-every-repair", false));
    const QString base = s.root + QStringLiteral("/NB/DEMO_G");
    for (auto _ : bench) {
        ui::SilentFeedback feedback;
        TUpgradeContents job(*s.state.CommonDll, feedback, s.typeOf(),
                             [](const QStringList& files, const std::function<void()>& writes) {
                                 TUpgradeContents::GuardedCopyBack(files, writes);
                             });
        QElapsedTimer timer;
        timer.start();
        job.Open(base, QDir::tempPath(), QStringLiteral("G"));
        UpgradeContentsJob::Options o;
        o.ReplaceContents = false;
        o.CreateSrcNorm = true;
        o.CreateAltNorm = true;
        o.RemoveObsoleteContents = true;
        o.ReplaceSbornikID = true;
        job.SetOptions(o);
        job.Run();
        bench.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
    }
}
BENCHMARK(BM_UpgradeContentsEveryRepair)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
