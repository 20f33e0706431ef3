// The accounted marks of resources and the closed prices over a working copy
// of the large generated base: "Открыть/закрыть ресурсы..." over all
// collections for every С, Х and З resource and for one code, the clearing of
// the closed prices of one enlarged rate in a price file of 2,042 fields, and
// the price check of one material over the 40 base-price regions. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/ResursPartLayout.h"
#include "calculation/TForm1OpenCloseNorma.h"
#include "calculation/TForm1UchetResurs.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

bench_support::NoProtocols noProtocols; // the protocol file is enough

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-closed-rates"), Undo::Off)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        // A rate and its first material; the code of the material for the one-code run.
        dbf::Table& parts = *state.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, state.Install.TipNB);
        for (parts.First(); !parts.Eof() && material.tip.isEmpty(); parts.Next()) {
            const QByteArray kod = l.Kod(parts.FieldByName("KOD").Bytes());
            for (int s = 0; s < l.N && material.tip.isEmpty(); ++s) {
                const QByteArray slot = l.Slot(kod, s).toByteArray();
                if (!ResursPartLayout::IsFree(slot) && WResurs::IsMaterial(CodePage::fromOem(slot.left(1)))) {
                    rate = {parts.FieldByName("TIP").AsString(), parts.FieldByName("SBOR").AsString(),
                            parts.FieldByName("TABL").AsString(), parts.FieldByName("POZ").AsString()};
                    material = {slot.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3)};
                    code = TForm1UchetResurs(form).ResursKod(slot);
                }
            }
        }
        for (const RegionState::sRayon& r : regions.RayonList)
            baseRegions += r.RAYON_BASE.trimmed().isEmpty();
        m_ready = !code.isEmpty();
    }
    ~Session() { base.Close(); }

    bool Ready() const { return m_ready; }

private:
    bool m_ready = false;

public:
    PositionKey rate, material;
    QString code;
    int baseRegions = 0;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Each run turns the marks the other way, so that every run writes.
void BM_OpenCloseAllResursAllCollections(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int mode = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TForm1OpenCloseNorma(s->base.form, s->base.view).Run({3, QString(), mode, 1, false}, noProtocols));
        mode = 1 - mode;
    }
    state.counters["positions"] = double(s->base.state.O_POZ_Table2->RecordCount());
}
BENCHMARK(BM_OpenCloseAllResursAllCollections)->Unit(benchmark::kSecond)->Iterations(2);

void BM_OpenCloseOneCodeAllCollections(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int mode = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TForm1OpenCloseNorma(s->base.form, s->base.view).Run({2, s->code, mode, 1, false}, noProtocols));
        mode = 1 - mode;
    }
}
BENCHMARK(BM_OpenCloseOneCodeAllCollections)->Unit(benchmark::kSecond)->Iterations(2);

// The price check of one material, read afresh in every base-price region.
void BM_CheckResursCenaC1Of40Regions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1UchetResurs marks(s->base.form);
    int counter = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            marks.CheckResursCenaC1Rayons(s->rate, s->material, QStringLiteral("1.5"), nullptr, counter));
    state.counters["regions"] = double(s->baseRegions);
}
BENCHMARK(BM_CheckResursCenaC1Of40Regions)->Unit(benchmark::kMicrosecond);

// An enlarged rate's row of z_poz_u.dbf with 2,042 fields: the groups of
// 2,042 / 32 regions and the key; the row filled again before each run.
class UkrupFile {
public:
    UkrupFile()
    {
        QList<dbf::FieldDef> defs;
        for (const char* key : {"TIP", "SBOR", "TABL", "POZ"})
            defs.append({QString::fromLatin1(key), 'C', key[0] == 'T' && key[1] == 'I' ? 1 : 3, 0});
        const QList<QByteArray>& components = prices::AllRegionComponents();
        for (int r = 1; defs.size() < 2042; ++r) {
            RegionState::sRayon region;
            region.RAYON = region.RAYON_X = region.POYAS = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
            regions.append(region.RAYON);
            for (const QByteArray& c : components)
                if (const QByteArray name = prices::RegionFieldName(region, c); !name.isEmpty() && defs.size() < 2042)
                    defs.append({QString::fromLatin1(name), 'C', 7, 0});
        }
        path = m_dir.path() + QStringLiteral("/z_poz_u.dbf");
        dbf::createTable(path, defs);
        WDbfFile().Open(table, path, 0); // its key tag TSTP_IND is the declared one
        table->Append();
        for (int i = 0; i < 4; ++i)
            table->Fields(i)->SetAsString(key.Stored().mid(i == 0 ? 0 : 1 + 3 * (i - 1), i == 0 ? 1 : 3));
        table->Post();
    }
    void Fill()
    {
        table->First();
        table->Edit();
        for (int i = 4; i < table->FieldCount(); ++i)
            table->Fields(i)->SetAsString("\x55\x66\x77");
        table->Post();
    }

    PositionKey key{QByteArray("\x93"), QByteArray("\x11\x11\x16"), QByteArray("\x11\x11\x20"),
                    QByteArray("\x11\x16\x20")};
    QStringList regions;
    QString path;
    WDbfFile::TablePtr table;

private:
    QTemporaryDir m_dir;
};

void BM_ClearZakrCenaInNormaUkrup(benchmark::State& state, bool allRegions)
{
    UkrupFile file;
    const TForm1Ptr form = MakeTForm1(QCoreApplication::applicationDirPath());
    TForm1UchetResurs marks(*form);
    for (auto _ : state) {
        state.PauseTiming();
        file.Fill();
        state.ResumeTiming();
        if (allRegions)
            marks.ClearZakrCenaInNorma(*file.table, file.key,
                                       std::span<const QString>(file.regions.constData(), size_t(file.regions.size())),
                                       true);
        else
            marks.ClearZakrCenaInNorma(*file.table, file.key, file.regions.front(), true);
    }
    state.counters["fields"] = double(file.table->FieldCount());
    state.counters["regions"] = double(allRegions ? file.regions.size() : 1);
}
BENCHMARK_CAPTURE(BM_ClearZakrCenaInNormaUkrup, OneRegion, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClearZakrCenaInNormaUkrup, AllRegions, true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
