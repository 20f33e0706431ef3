// Opening a base as the open-base command does once a base, region and zone
// are chosen: the index files of its folders examined, the calculation set-up,
// units, accruals, every table and dictionary opened (the tags the main window
// uses built), the first collection made current. The large profile (100,000
// positions, 2,000,000 resource-part rows, 80 regions) is generated on the
// first run into $TMPDIR/kalmora-bench-openbase/ and reused; see docs/PERFORMANCE.md.

#include "core/SchemaTags.h"
#include "core/base/StoredPath.h"
#include "core/TCommonDLL.h"
#include "mainwindow/openbase/NormBaseList.h"
#include "ground/RecordingView.h"
#include "ground/TForm1.h"
#include "mainwindow/openbase/TForm1CloseBase.h"
#include "ground/TForm1Controls.h"
#include "mainwindow/openbase/TForm1IndexFiles.h"
#include "mainwindow/openbase/TForm1OpenBase.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

namespace {

// The installation root holding a generated base of the profile; made once.
QString installation(const char* name, const basegen::Size& size)
{
    const QString root = QDir::tempPath() + QStringLiteral("/kalmora-bench-openbase/") + QLatin1String(name);
    const QString done = root + QStringLiteral("/complete");
    if (!QFileInfo::exists(done)) {
        QDir(root).removeRecursively();
        basegen::Options o;
        o.kind = 'G';
        o.size = size;
        o.installRoot = root;
        ui::SilentFeedback feedback;
        basegen::generateBase(o, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
        QFile(done).open(QIODevice::WriteOnly);
    }
    return root;
}

void openBase(benchmark::State& state, const QString& root)
{
    installSchemaTagProvider();
    StoredPath::setDefaultDriveRoot(root);
    TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
    RecordingView view;
    TForm1 form(root + QStringLiteral("/bin"));
    TForm1Controls controls(form, view);
    form.Install.InstalDbf = root + QStringLiteral("/SM_R/instal.dbf");
    NormBaseList list;
    if (!list.Open(form.Install.InstalDbf, false) || list.Rows().isEmpty()) {
        state.SkipWithError("no base listed");
        return;
    }
    list.SetInstallParams(0, form.Install);
    list.Close();

    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TForm1CloseBase(form, view, controls).CloseNormBase();
        form.Base.Forget();
        state.ResumeTiming();

        TForm1IndexFiles index(form);
        const QString folder = StoredPath::resolve(form.Install.PathNB);
        index.CheckIndexFilesInFolder(folder);
        index.CheckIndexFilesInFolder(StoredPath::resolve(folder + QStringLiteral("/ZEN")));
        index.CheckIndexFilesInFolder(StoredPath::resolve(form.Install.PathDop) + QStringLiteral("/DOP"));
        if (TForm1OpenBase(form, view, controls).OpenNormBase(0) != 1) {
            state.SkipWithError("the base did not open");
            return;
        }
        rows = form.R_POZ_C_Table->RecordCount();
    }
    state.counters["resource_rows"] = double(rows);
    TForm1CloseBase(form, view, controls).CloseNormBase();
    StoredPath::clearDriveMap();
}

void BM_OpenDemoBase(benchmark::State& state)
{
    openBase(state, installation("demo", basegen::Size::demo()));
}
BENCHMARK(BM_OpenDemoBase)->Unit(benchmark::kMillisecond);

// Goal: under 2 s.
void BM_OpenLargeBase(benchmark::State& state)
{
    openBase(state, installation("large", basegen::Size::large()));
}
BENCHMARK(BM_OpenLargeBase)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
