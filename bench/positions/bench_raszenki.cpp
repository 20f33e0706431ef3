// The norms grid and the positions grid over the large generated base
// (100,000 positions, 2,000,000 resource-part rows; shared with
// bench_openbase): filling the norms grid for 200 positions, the first paint
// of 40 rows of a material collection in the positions grid and a repaint
// from its cache, and the where-used index (built over the resource parts,
// over their first 1,000,000 and 2,000,000 rows, then one count). Goals in docs/PERFORMANCE.md.

#include "common/BenchDialogs.h"
#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedTable.h"

#include "collections/InstallSbornik.h"
#include "collections/TForm1Sbornik.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1RaszenkiGrid.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1PositionsView.h"
#include "positions/TNormRes.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// A session opens the large base once and keeps it for the benchmarks below, along with the 200
// unit-rate codes and the one material collection they work on. Each benchmark gets it through
// session(), does its own preparation outside the timed loop and then times a fill, a paint or an
// index build. The positions grid and the where-used index carry over from one benchmark to the
// next, so the order of registration matters: the repaint uses the grid the first paint left, and
// the count uses the index that BM_NormResBuild made.
class Session {
public:
    Session() : m_root(bench_support::installation("large", basegen::Size::large())), grid(), base(m_root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        grid.SetColumns(form);
        InstallSbornik(base.world, dialogs);
        base.world.keep(state.Base.Subscribe([this](const BaseNotice& n) {
            if (n.kind == BaseNotice::Kind::Closing)
                grid.Close();
        }));
        // The tests run left to right, so the base is opened only when the library was bound and
        // the base is listed. Any failure leaves m_ready false and the collections empty.
        m_ready = state.CommonDll && base.Listed() && base.Open() == 1;
        if (m_ready)
            collect();
    }
    // Closing in the destructor's body comes before any member is destroyed, so the Closing notice
    // still finds the grid and the dialogs alive.
    ~Session() { base.Close(); }
    bool Ready() const { return m_ready; }
    int ShowSbornikPositions(const QString& kod)
    {
        return TForm1PositionsView(base.form, base.view, base.controls, grid).ShowSbornikPositions(kod);
    }

    // The first 200 unit rates and the first material collection.
    void collect()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        dbf::Table& t = *state.O_POZ_Table2;
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        // Cyrillic letters, turned into OEM bytes because the table's fields are compared as raw
        // bytes; the Latin look-alikes would match nothing here.
        const QByteArray e = CodePage::toOem(u"Е");
        const QByteArray c = CodePage::toOem(u"С");
        TForm1KodNormativa codes(form);
        // One pass in index order serves both searches and stops as soon as both are satisfied. If
        // the table ends first, norms may hold fewer than 200 entries and material may stay empty.
        for (t.First(); !t.Eof() && (norms.size() < 200 || material.isEmpty()); t.Next()) {
            if (t.FieldByName("ROST").AsString() != state.RowLetterFirst)
                continue;
            const QByteArray tip = t.FieldByName("TIP").AsString();
            if (tip == e && norms.size() < 200) {
                WKnigaID::stChild ch;
                ch.TIP = tip;
                ch.SBOR = t.FieldByName("SBOR").AsString();
                ch.TABL = t.FieldByName("TABL").AsString();
                ch.POZ = t.FieldByName("POZ").AsString();
                ch.Kod = codes.MakeKodNormativa({ch.TIP, ch.SBOR, ch.TABL, ch.POZ});
                norms.push_back(ch);
            } else if (tip == c && material.isEmpty()) {
                // The type letter and the collection number are joined into one key, such as С
                // followed by 101; the first-paint benchmark splits it again by position.
                material = tip + t.FieldByName("SBOR").AsString();
            }
        }
    }

    QString m_root;
    bench_support::NoSbornikDialogs dialogs;
    PositionsGrid grid; // outlives the base, whose closing closes it
    bench_support::OpenedBase base;
    std::vector<WKnigaID::stChild> norms;
    QByteArray material;
    bool m_ready = false;
};

// Holding the session behind a function lets main destroy it at a chosen moment instead of leaving
// it to static destruction.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

Session* session(benchmark::State& state)
{
    // The session is made on first use, so its opening is not in any timed loop. One that failed
    // to open is kept too: later benchmarks skip with the same error and do not try again.
    if (!held())
        held() = std::make_unique<Session>();
    if (!held()->Ready()) {
        state.SkipWithError("the large base did not open");
        return nullptr;
    }
    return held().get();
}

// The fill for 200 positions with the common columns and the unit-rate
// columns shown (the calculated prices are not computed).
void BM_FillRaszenkiGrid200(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1RaszenkiGrid grid(s->base.form, s->base.view, s->base.kniga);
    for (auto _ : state) {
        grid.FillFromList(s->norms, QString());
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.counters["rows"] = grid.RowCount() - 1;
}
BENCHMARK(BM_FillRaszenkiGrid200)->Unit(benchmark::kMillisecond);

// The texts of 40 rows × 11 columns of a material collection read afresh,
// then again from the model's cache.
void paint(grid::TableModel& model)
{
    // A shorter collection ends the loop early, so a pass reads at most 40 × 11 = 440 cells.
    for (int r = 0; r < 40 && r < model.rowCount(); ++r)
        for (int c = 0; c < 11; ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
}

void BM_PositionsGridFirstPaint40Materials(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    // Undoes the joining done in collect(): byte 0 is the type and bytes 1 to 3 are the number, so
    // С101 gives С and 101.
    TForm1Sbornik(form).SelectSbornik(s->material.left(1), s->material.mid(1, 3));
    s->ShowSbornikPositions(QString());
    for (auto _ : state) {
        // Dropping the cache inside the loop makes every pass a first paint; without it only the
        // first pass would read the table.
        s->grid.Model().Invalidate();
        paint(s->grid.Model());
    }
}
BENCHMARK(BM_PositionsGridFirstPaint40Materials)->Unit(benchmark::kMillisecond);

// Selects no collection itself: it paints what the grid already shows, which is the material
// collection when BM_PositionsGridFirstPaint40Materials has run before.
void BM_PositionsGridRepaint40FromCache(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    // This untimed pass fills the cache, so the timed ones find their cells there.
    paint(s->grid.Model());
    for (auto _ : state)
        paint(s->grid.Model());
}
BENCHMARK(BM_PositionsGridRepaint40FromCache)->Unit(benchmark::kMillisecond);

// The index last built by BM_NormResBuild, kept after that benchmark ends so that BM_NormResCount
// can query it.
std::unique_ptr<TNormRes>& index()
{
    static std::unique_ptr<TNormRes> i;
    return i;
}

void BM_NormResBuild(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    for (auto _ : state) {
        // The callback refers to the form inside the held session, so the index must not be used
        // after the session is gone.
        index() = std::make_unique<TNormRes>([&form](const QByteArray& tip, const QByteArray& sbor) {
            return TForm1Sbornik(form).SbornikType(tip, sbor);
        });
        index()->Build(*mainState.R_POZ_C_Table);
    }
    state.counters["rows"] = double(mainState.R_POZ_C_Table->RecordCount());
    state.counters["resources"] = index()->Resources();
}
BENCHMARK(BM_NormResBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first `rows` rows of the large base's resource part as a table of their
// own, held open in TSTP_IND order (as the base holds its table) while the
// index is built over it: 1,000,000 and 2,000,000 rows give the growth.
QString firstRowsOf(const QString& parts, quint32 rows)
{
    // The folder is named after the row count asked for, so the 1,000,000 and 2,000,000 row tables
    // do not overwrite each other.
    const QString path = bench_support::tempFolder(QStringLiteral("kalmora-bench-normres/%1").arg(rows)) +
                         QStringLiteral("/r_poz_c.dbf");
    dbf::Header h = dbf::readHeader(parts);
    rows = std::min(rows, h.recordCount);
    // Header, rows and one end byte: a 500-byte header and 1,000,000 rows of 100 bytes would give
    // 100,000,501. The product is formed in 64 bits so that it cannot wrap at 4 GiB.
    const qint64 size = h.headerLength + qint64(rows) * h.recordLength + 1;
    // A file of exactly this size is reused from an earlier run; one cut short by an interrupted
    // copy differs in size and is written again.
    if (QFileInfo(path).size() == size)
        return path;
    QFile in(parts);
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    h.recordCount = rows;
    QByteArray header = in.read(h.headerLength);
    // Only the fixed part of the header is rewritten, with the new row count; the field
    // descriptions after it stay as read from the source.
    const QByteArray fixed = dbf::buildFixedHeader(h);
    header.replace(0, fixed.size(), fixed);
    out.write(header);
    for (qint64 left = qint64(rows) * h.recordLength; left > 0;) {
        // Copies at most 4 MiB at a time. A chunk may end inside a record, which does no harm
        // since the bytes are written on in the same order.
        const QByteArray chunk = in.read(std::min<qint64>(left, 1 << 22));
        // Nothing read while bytes are still due means the source ended early or failed; the
        // caller gets an empty path and skips.
        if (chunk.isEmpty())
            return QString();
        out.write(chunk);
        left -= chunk.size();
    }
    // The end-of-file byte of the dbf format, the + 1 in the size above.
    out.write("\x1A", 1);
    return out.error() == QFile::NoError ? path : QString();
}

void BM_NormResGrowth(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    const QString path = firstRowsOf(mainState.R_POZ_C_Table->FilePath(), quint32(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the table could not be written");
        return;
    }
    const dbf::IndexDef tag{QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ")};
    // The table file may be reused, so the tag is registered only when it is not yet known.
    if (!dbf::knownIndexes(path).contains(tag))
        dbf::registerIndex(path, tag);
    dbf::Table held;
    held.SetTableName(path);
    held.Open();
    held.SetIndexName(QStringLiteral("TSTP_IND"));
    int resources = 0;
    for (auto _ : state) {
        // A local index, built anew in each pass; it leaves the shared one for BM_NormResCount
        // untouched.
        TNormRes index([&form](const QByteArray& tip, const QByteArray& sbor) {
            return TForm1Sbornik(form).SbornikType(tip, sbor);
        });
        index.Build(path);
        resources = index.Resources();
    }
    // Taken from the table itself, so it shows the true count when the base has fewer rows than
    // asked for.
    state.counters["rows"] = double(held.RecordCount());
    state.counters["resources"] = resources;
}
BENCHMARK(BM_NormResGrowth)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NormResCount(benchmark::State& state)
{
    // Running this benchmark alone, by a filter for instance, ends here, because only
    // BM_NormResBuild fills the shared index.
    if (!index()) {
        state.SkipWithError("no index built");
        return;
    }
    const QByteArray tip = CodePage::toOem(u"С");
    // Each pass makes two queries for the same norm, so the time reported is that of the pair.
    for (auto _ : state)
        benchmark::DoNotOptimize(index()->GetNormCount({tip, "101", "001", "001"}) +
                                 index()->GetNormCountOfType({tip, "101", "001", "001"}, 5));
}
BENCHMARK(BM_NormResCount)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const int status = bench_support::runBenchmarks(argc, argv);
    // The index goes first because its callback refers to the session's form; resetting the
    // session then closes the base while main is still running.
    index().reset();
    held().reset();
    return status;
}
