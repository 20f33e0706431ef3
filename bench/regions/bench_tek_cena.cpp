// The current-price file over a working copy of the large generated base:
// the resources written for one current-price region and for all of them,
// the undo journal on (the file is the user's: nothing of it is journalled).
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "regions/TForm1SaveTekCena.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-tek-cena"), Undo::On)
    {
        if (!Opened())
            return;
        for (const RegionState::sRayon& r : base.regions.RayonList)
            if (!r.RAYON_BASE.trimmed().isEmpty())
                current.push_back(r);
    }
    ~Session() { base.Close(); }
    bool Ready() const { return !current.empty(); }

    std::vector<RegionState::sRayon> current;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goals: under 2 s for one region, under 20 s for all (argument 0).
void BM_TekCenaFile(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::vector<RegionState::sRayon> regions = s->current;
    if (state.range(0) > 0)
        regions.resize(size_t(state.range(0)));
    const QString path = s->Root() + QStringLiteral("/tek_cena.dbf");
    QList<dbf::FieldDef> fields;
    for (const schema::Field& f : schema::table(schema::TableId::TekCena).fields)
        fields.append(dbf::FieldDef{QString::fromLatin1(f.name), f.type, f.width, f.decimals});
    qint64 records = 0;
    for (auto _ : state) {
        QFile::remove(path);
        dbf::createTable(path, fields);
        dbf::Table file;
        file.SetTableName(path);
        file.SetExclusive(true);
        file.Open();
        ui::SilentFeedback progress;
        TForm1SaveTekCena(s->base.form).WriteTekCena(file, regions, {}, 1, progress);
        records = file.RecordCount();
        file.Close();
    }
    state.counters["regions"] = double(regions.size());
    state.counters["records"] = double(records);
}
BENCHMARK(BM_TekCenaFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
