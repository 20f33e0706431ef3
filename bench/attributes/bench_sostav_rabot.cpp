// The work composition of every position of the large generated base, as the
// copy, the checks and the exports ask for it one position at a time. See
// docs/PERFORMANCE.md.

#include "attributes/TSostavRabot.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Collects the key of every position once, then times one reader that is asked for the work
// composition of each in turn. The positions table serves only to gather the keys; the reader
// works on the composition table, which is opened by its index and must stay open until the loop
// is over. One pass covers the whole base, so the time shown is for all positions together.
struct Key {
    QByteArray tip, sbor, tabl, poz;
};

void BM_SostavTextOfEveryPosition(benchmark::State& state)
{
    installSchemaTagProvider();
    const QString root = bench_support::installation("large", basegen::Size::large());
    StoredPath::setDefaultDriveRoot(root);
    OpenBase base;
    base.SetFolders(root + QStringLiteral("/NB/DEMO_G"), root + QStringLiteral("/NB"));
    WDbfFile::TablePtr positions, sostav;
    OpenBase::Options plain;
    OpenBase::Options byRow;
    byRow.index = QStringLiteral("TSTR_IND");
    // The second table is tried only if the first has opened.
    if (!OpenBase::OpenFile(positions, base.File(schema::TableId::OPoz).str(), plain) ||
        !OpenBase::OpenFile(sostav, base.File(schema::TableId::Sostav).str(), byRow)) {
        state.SkipWithError("no generated base");
        return;
    }
    QList<Key> keys;
    QByteArray last;
    for (positions->First(); !positions->Eof(); positions->Next()) {
        Key k{positions->FieldByName("TIP").AsString(), positions->FieldByName("SBOR").AsString(),
              positions->FieldByName("TABL").AsString(), positions->FieldByName("POZ").AsString()};
        const QByteArray joined = k.tip + k.sbor + k.tabl + k.poz;
        // Compares with the previous row only, so rows of one position count once if they lie
        // together: A, A, B gives two keys, but A, B, A would give three.
        if (joined != last)
            keys.append(k);
        last = joined;
    }
    TSostavRabot reader(base);
    reader.OpenTables(sostav.get(), QStringLiteral("G"));
    qint64 chars = 0;
    for (auto _ : state) {
        for (const Key& k : keys) {
            // The reader takes the position from its fields and not from arguments, so all five
            // are set before each call. NORM is the key without its first part, nine characters
            // when the parts are full.
            reader.TIP = k.tip;
            reader.SBOR = k.sbor;
            reader.TABL = k.tabl;
            reader.POZ = k.poz;
            reader.NORM = QString::fromLatin1(k.sbor + k.tabl + k.poz);
            chars += reader.GetSostavText().size();
        }
    }
    benchmark::DoNotOptimize(chars);
    state.counters["positions"] = double(keys.size());
    // The tables are closed after the last use of the reader, which was given a plain pointer to
    // one of them.
    WDbfFile().Close(sostav);
    WDbfFile().Close(positions);
    base.Forget();
    StoredPath::clearDriveMap();
}

} // namespace

BENCHMARK(BM_SostavTextOfEveryPosition)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
