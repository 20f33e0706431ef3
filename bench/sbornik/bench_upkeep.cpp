// Collections kept in order on a copy of the large generated base (100,000
// positions, 2,000,000 resource-part rows, kind "G"), the window's tables
// held open as an opened base holds them: deleting one collection with
// everything that belongs to it, ZEN\o_poz.dbf packed after (each iteration
// deletes the next collection), adding a collection bound into the contents,
// and storing a collection's name typed anew. The copy is made in
// the run's scratch folder at every run from the shared large base.
// See docs/PERFORMANCE.md.

#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <memory>

namespace {

struct Setup {
    QString root = bench_support::largeWorkingCopy("kalmora-bench-upkeep");
    TForm1Ptr held = MakeTForm1(root + QStringLiteral("/bin"));
    TForm1& form = *held;
    MainWindowState& state = PartOf<MainWindowState>(form);
    ui::ScriptedMessages boxes;

    Setup()
    {
        installSchemaTagProvider();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        ui::installMessages(&boxes);
        boxes.onUnexpected = [](const QString&) {};
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = root + QStringLiteral("/NB/DEMO_G/");
        state.Install.TipNB = QStringLiteral("G");
        state.Base.SetFolders(state.Install.PathNB, state.Install.PathNB);
        openPositions();
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        state.R_POZ_C_Table.Open(o);
        for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
            if (QFileInfo::exists(state.Base.File(MainWindowState::PriceTableId(i)).str()))
                state.PriceTables[size_t(i)].Open(o);
        o.index = QStringLiteral("TSTR_IND");
        state.SOSTAV_Table.Open(o);
    }
    ~Setup()
    {
        state.Base.CloseAll();
        ui::installMessages(nullptr);
        TCommonDLL::SetProgramDir(QString());
    }

    void openPositions()
    {
        OpenBase::Options o;
        o.index = QStringLiteral("TSTPR_IND");
        state.O_POZ_Table2.Open(o);
        state.O_POZ_Table.Open(o);
    }

    // The collections of the base with positions, in table order.
    std::vector<TForm1SbornikUpkeep::Key> worksCollections()
    {
        std::vector<TForm1SbornikUpkeep::Key> keys;
        dbf::Table t;
        t.SetTableName(state.Base.File(schema::TableId::NKnig).str());
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("TIP").AsString() == CodePage::toOem(u"Е"))
                keys.push_back(
                    {t.FieldByName("TIP").AsString(), TForm1Sbornik::Padded3(t.FieldByName("SBOR").AsString()), {}});
        return keys;
    }
};

void BM_DeleteSbornik(benchmark::State& state)
{
    Setup s;
    const auto keys = s.worksCollections();
    size_t next = 0;
    for (auto _ : state) {
        if (next >= keys.size()) {
            state.SkipWithError("no collection left");
            return;
        }
        if (!TForm1SbornikUpkeep(s.form).DeleteSborniki({keys[next++]})) {
            state.SkipWithError("the deletion failed");
            return;
        }
        // The pack of the chooser: both positions cursors closed, packed, opened again.
        const QString positions = s.state.O_POZ_Table->FilePath();
        s.state.O_POZ_Table.Close();
        s.state.O_POZ_Table2.Close();
        dbf::packTable(positions);
        s.openPositions();
    }
    state.counters["collections"] = double(keys.size());
}
BENCHMARK(BM_DeleteSbornik)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddSbornik(benchmark::State& state)
{
    Setup s;
    int n = 600;
    for (auto _ : state) {
        TForm1SbornikUpkeep::Key key;
        TForm1Sbornik(s.form).ParseKodSbornika(QStringLiteral("Е%1").arg(n++), key.TIP, key.SBOR, key.TABL, {});
        bool bound = false;
        if (!TForm1SbornikUpkeep(s.form).AddSbornik(key, QStringLiteral("Новый сборник с длинным наименованием"),
                                                    bound) ||
            !bound) {
            state.SkipWithError("not added and bound");
            return;
        }
    }
}
BENCHMARK(BM_AddSbornik)->Unit(benchmark::kMillisecond);

void BM_RenameSbornik(benchmark::State& state)
{
    Setup s;
    const TForm1SbornikUpkeep::Key key = s.worksCollections().back();
    const QString names[] = {QString(250, u'а'), QStringLiteral("Короткое наименование")};
    int i = 0;
    for (auto _ : state)
        if (TForm1SbornikUpkeep(s.form).StoreName(key, false, names[i++ % 2]) !=
            TForm1SbornikUpkeep::NameResult::Stored) {
            state.SkipWithError("not stored");
            return;
        }
}
BENCHMARK(BM_RenameSbornik)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
