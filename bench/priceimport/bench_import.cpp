// The import of current-price files and the machine-hour prices over a
// working copy of the shared large base of kind "G" (100,000 positions, 80
// regions of which 40 current-price regions), the undo mode on, each run as
// its command runs it (one write guard, one undo step), every price
// overwritten: a file of 50,000 rows into region 51, a file of 40 regions ×
// 20,000 rows in the all-regions mode, and the machine-hour prices of every
// machine in all 80 regions and in region 51. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "priceimport/TForm1CalcCenaMashine.h"
#include "priceimport/TForm1ImportTekCena.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"
#include "undo/RunCommand.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

// Holds the working copy, the positions table and the resource parts that the generated files are
// filled from. Ready() turns true only after the base opened with at least 80 regions, region 51
// was made current and at least one resource was collected; every early return in the constructor
// leaves it false.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-import-G"), Undo::On)
    {
        if (!Opened() || base.regions.RayonList.size() < 80)
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        regions.CurRayon = bench_support::regionOf(form, QStringLiteral("51"));
        OpenBase::Options o;
        // The table opened here with this index stays open for the whole session: it serves the
        // collecting pass first and is then handed to both imports through Positions().
        o.index = QStringLiteral("TSTPR_IND");
        if (!OpenBase::OpenFile(m_positions, state.Base.File(schema::TableId::OPoz).str(), o))
            return;
        collectResources();
        m_ready = regions.CurRayon.RAYON.trimmed() == u"51" && !m_parts.empty();
    }
    ~Session()
    {
        // The generated file is let go first, then the positions, both before the base class part
        // of the session is destroyed.
        m_file.reset();
        m_positions.reset();
    }
    bool Ready() const { return m_ready; }
    TForm1& Form() { return base.form; }
    dbf::Table& Positions() { return *m_positions; }

    // A current-price file of `rows` rows for each of the base-price regions
    // `rayons`, the resources taken in turn; opened for reading.
    dbf::Table& File(const QStringList& rayons, int rows)
    {
        // The path depends only on the number of regions (one region gives tek_1.dbf, 40 give
        // tek_40.dbf), so a second call may rewrite the file of the first. The old table is
        // therefore closed before the file is removed, and a reference returned earlier is dead
        // from here on.
        m_file.reset();
        const QString path = Root() + QStringLiteral("/tek_%1.dbf").arg(rayons.size());
        QFile::remove(path);
        {
            // The inner block ends the writer's life before the same file is opened for reading
            // below.
            basegen::TableWriter t(path, schema::table(schema::TableId::TekCena).fields);
            // The row count is the product of both loops: 40 regions of 20,000 rows make 800,000.
            // Each region gets the same resources with the same prices, because everything but
            // RAYON depends on i alone.
            for (const QString& rayon : rayons)
                for (int i = 0; i < rows; ++i) {
                    // The remainder starts the resources again when there are fewer of them than
                    // rows, so one resource can occur several times within a region. It needs a
                    // non-empty m_parts, which Ready() requires.
                    const ClGetKod::Parts& p = m_parts[size_t(i) % m_parts.size()];
                    t.append();
                    t.set("TIP", p.tip);
                    t.set("SBOR", p.sbor);
                    t.set("TABL", p.tabl);
                    t.set("POZ", p.poz);
                    t.setText("RAYON", rayon);
                    // C_1 runs from 10 to 106 and C_2 from 5 to 93: row 100 gets 13 and 16. The
                    // two cycles differ in length, so a pair of prices comes back only after 97 ×
                    // 89 = 8,633 rows.
                    t.setNumber(t.field("C_1"), 10 + i % 97);
                    t.setNumber(t.field("C_2"), 5 + i % 89);
                    t.post();
                }
        }
        WDbfFile().Open(m_file, path, 0);
        return *m_file;
    }

private:
    // The decomposed parts of every resource with a price.
    void collectResources()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        const ClGetKod codes(*state.CommonDll, state.Install.TipNB);
        const TForm1KodNormativa kody(form);
        // The letters are converted to the OEM code page because they are compared with the raw
        // bytes of the TIP field.
        QList<QByteArray> letters;
        for (const char16_t* l : {u"С", u"Х", u"З", u"П"})
            letters << CodePage::toOem(QString::fromUtf16(l));
        dbf::Table& t = *m_positions;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray tip = t.FieldByName("TIP").AsString();
            // Only the row with the first row letter counts, so a position spread over several
            // rows is collected once.
            if (!letters.contains(tip) || t.FieldByName("ROST").AsString() != state.RowLetterFirst)
                continue;
            const PositionKey key{tip, KeyPart3(t.FieldByName("SBOR").AsString()),
                                  KeyPart3(t.FieldByName("TABL").AsString()),
                                  KeyPart3(t.FieldByName("POZ").AsString())};
            ClGetKod::Parts d;
            // The key is made into a code and taken apart again, so the file gets the parts in the
            // form GetKod yields; a code that GetKod turns down is left out.
            if (codes.GetKod(kody.MakeKodNormativa(key).trimmed(), 'G', false, false, false, d))
                m_parts.push_back(d);
        }
    }

    WDbfFile::TablePtr m_positions, m_file;
    std::vector<ClGetKod::Parts> m_parts;
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    // One holder serves all three benchmarks. Being static, it would outlive the application
    // object, so main empties it by hand.
    static std::unique_ptr<Session> s;
    return s;
}

void BM_ImportTekCenaOneRayon(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    // The file is generated before the timed loop. Its RAYON value must be the "01" passed to
    // ImportTekCenaRows below.
    dbf::Table& file = s->File({QStringLiteral("01")}, 50000);
    int count = 0;
    for (auto _ : state)
        RunCommand(s->Form(), TForm1ImportTekCena::kCaption, [&] {
            count = TForm1ImportTekCena(s->Form()).ImportTekCenaRows(s->Positions(), file, QByteArray("01"), true,
                                                                     std::nullopt);
        });
    state.counters["written"] = count;
    // A run that writes nothing would look very fast, so it is reported as an error.
    if (count <= 0)
        state.SkipWithError("nothing was written");
}

void BM_ImportTekCenaAllRayons(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    QStringList rayons;
    // Only regions that name a base-price region get rows; the "regions" counter shows how many
    // there were.
    for (const RegionState::sRayon& r : PartOf<RegionState>(s->Form()).RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty())
            rayons << r.RAYON_BASE.trimmed();
    dbf::Table& file = s->File(rayons, 20000);
    int count = 0;
    for (auto _ : state) {
        ui::SilentFeedback progress;
        RunCommand(s->Form(), TForm1ImportTekCena::kCaption, [&] {
            count = TForm1ImportTekCena(s->Form()).ImportTekCenaAllRayons(s->Positions(), file, true, std::nullopt,
                                                                          progress);
        });
    }
    state.counters["regions"] = double(rayons.size());
    state.counters["written"] = count;
    if (count <= 0)
        state.SkipWithError("nothing was written");
}

// Arg: the regions, 1 (region 51) or every region of the base.
void BM_CalcCenaMashine(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->Form();
    RegionState& regionState = PartOf<RegionState>(form);
    // Only the argument 1 picks region 51. Any other value takes the whole list, so 80 is a label
    // and the "regions" counter gives the true number.
    const std::vector<RegionState::sRayon> regions =
        state.range(0) == 1 ? std::vector<RegionState::sRayon>{bench_support::regionOf(form, QStringLiteral("51"))}
                            : regionState.RayonList;
    TForm1CalcCenaMashine calc(form);
    const std::optional<std::vector<PositionKey>> keys = calc.MashineKeys();
    // Checked before the timing starts, and before keys is dereferenced in the loop.
    if (!keys || !calc.MissingField(regions).isEmpty()) {
        state.SkipWithError("no machines, or a region without its fields");
        return;
    }
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        int lines = 0;
        RunCommand(form, TForm1CalcCenaMashine::kCaption,
                   [&] { calc.CalcCenaMashineRayons(*keys, regions, feedback, nullptr, lines); });
    }
    state.counters["machines"] = double(keys->size());
    state.counters["regions"] = double(regions.size());
    state.counters["written"] = calc.Written();
    if (calc.Written() <= 0)
        state.SkipWithError("nothing was written");
}

} // namespace

// One iteration is fixed because the import changes the base: a second pass would start from the
// prices the first one wrote.
BENCHMARK(BM_ImportTekCenaOneRayon)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTekCenaAllRayons)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcCenaMashine)->Arg(1)->Arg(80)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The session must go while the application object still exists; left to the static's own
    // destruction, it would go after main had returned.
    held().reset();
    return code;
}
