// Writing resource parts over the large generated base (100,000 positions,
// 2,000,000 resource-part rows; made on the first run into
// $TMPDIR/kalmora-bench-openbase/ and shared with the other benchmarks), on
// copies of its o_poz.dbf and r_poz_c.dbf and a generated history of
// 1,000,000 records: one resource added to a norm and deleted again (each
// with its history record), a resource added to a range of 1,000 norms, one
// end of a replacement chain read and written, and the opening of the base
// with the usage counts on. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedTable.h"

#include "basefiles/TForm1ResursParty.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "core/TWriteGuard.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1ResursCommands.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TNormRes.h"
#include "schema/Schema.h"

#include "ground/RecordingView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

constexpr quint32 kHistory = 1000000;
constexpr int kChain = 5; // records a chain, two chains a norm

// The key of history norm n (its number in the three bytes of SBOR).
QByteArray historyNorm(quint32 norm)
{
    return QByteArray("\x85") + char(0x11 + norm / 40000) + char(0x11 + norm / 200 % 200) + char(0x11 + norm % 200) +
           QByteArray("\x11\x11\x20\x11\x11\x20", 6);
}

class Parts {
public:
    Parts()
        : held(MakeTForm1(largeRoot() + QStringLiteral("/bin"))), form(*held), state(PartOf<MainWindowState>(form)),
          position(PartOf<PositionState>(form))
    {
        installSchemaTagProvider();
        const QString root = largeRoot();
        state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        state.Install.TipNB = QStringLiteral("G");
        state.RowLetterFirst = CodePage::toOem(QStringLiteral("А"));
        const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        for (const char* name : {"o_poz.dbf", "r_poz_c.dbf"})
            QFile::copy(zen + QLatin1String(name), dir.path() + u'/' + QLatin1String(name));
        state.O_POZ_Table.Adopt(open(QStringLiteral("o_poz.dbf"), QStringLiteral("TSTPR_IND")));
        state.R_POZ_C_Table.Adopt(open(QStringLiteral("r_poz_c.dbf"), QStringLiteral("TSTP_IND")));
        makeHistory();
        state.ZamenaTable.Adopt(open(QStringLiteral("r_zamena.dbf"), QStringLiteral("TSTP_IND")));
        ready =
            state.CommonDll && state.O_POZ_Table.Active() && state.R_POZ_C_Table.Active() && state.ZamenaTable.Active();
        if (!ready)
            return;
        // The norms (first rows of letter Е) in key order.
        dbf::Table& t = *state.O_POZ_Table;
        const QByteArray e = CodePage::toOem(QStringLiteral("Е"));
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").Bytes() == state.RowLetterFirst && t.FieldByName("TIP").Bytes() == e)
                norms << t.GetBookmark();
        ready = norms.size() > 2000;
    }

    WDbfFile::TablePtr open(const QString& name, const QString& index)
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = index;
        OpenBase::OpenFile(t, dir.path() + u'/' + name, o);
        return t;
    }

    void makeHistory()
    {
        QList<dbf::FieldDef> fields;
        for (const schema::Field& f : schema::table(schema::TableId::RZamena).fieldsFor(u"G", true)) {
            dbf::FieldDef d;
            d.name = QString::fromLatin1(f.name);
            d.type = f.type;
            d.width = f.width;
            fields << d;
        }
        auto offset = [&](const char* name) {
            int at = 1;
            for (const dbf::FieldDef& f : fields) {
                if (f.name == QLatin1String(name))
                    return at;
                at += f.width;
            }
            return -1;
        };
        const int key = offset("TIP"), id = offset("ID"), poryadok = offset("PORYADOK"), old = offset("TIP_R_OLD"),
                  status = offset("STATUS");
        bench_support::generateTable(
            dir.path() + QStringLiteral("/r_zamena.dbf"), fields, kHistory, [&](quint32 r, char* rec) {
                bench_support::put(rec, key, historyNorm(r / (2 * kChain)));
                bench_support::put(rec, id, QByteArray::number(r / kChain % 2 + 1).rightJustified(4, '0'));
                bench_support::put(rec, poryadok, QByteArray::number(r % kChain + 1).rightJustified(4, '0'));
                bench_support::put(rec, old, QByteArray("\x91\x11\x16\x56\x11\x11\x20\x55\x56\x20", 10));
                bench_support::put(rec, status, QByteArray("\x88"));
            });
    }

    // Goes to norm i (first row) and answers its key.
    PositionKey gotoNorm(int i)
    {
        dbf::Table& t = *state.O_POZ_Table;
        t.GotoBookmark(norms.at(i));
        return TForm1ResursWriter(form, view).NormKey(t);
    }

    QTemporaryDir dir;
    TForm1Ptr held;
    TForm1& form;
    MainWindowState& state;
    PositionState& position;
    RecordingView view;
    QList<dbf::Bookmark> norms;
    bool ready = false;
};

Parts& parts()
{
    static Parts p;
    return p;
}

TForm1ResursWriter::NewResurs material(int n)
{
    TForm1ResursWriter::NewResurs r;
    r.key = {CodePage::toOem(QStringLiteral("С")), QByteArray("\x11\x16\x56", 3), QByteArray("\x11\x11\x20", 3),
             QByteArray("\x55", 1) + char(0x56 + n % 150) + ' '};
    r.rash = QStringLiteral("1.5");
    return r;
}

// Adds the resource to the current norm and gives its grid row.
int addTo(Parts& p, const TForm1ResursWriter::NewResurs& r)
{
    QByteArray id;
    TWriteGuard::Run(QStringLiteral("bench"),
                     [&] { TForm1ResursWriter(p.form, p.view).WriteResursParty(*p.state.O_POZ_Table, r, id); });
    const PositionKey k = TForm1ResursWriter(p.form, p.view).NormKey(*p.state.O_POZ_Table);
    TForm1ResursParty(p.form).ReadResursParty(k, true, false, false);
    p.position.ResursRows = p.position.ResursRows2;
    for (const PositionRecords::RV& rv : p.position.ResursRows)
        if (rv.TIP == r.key.tip && rv.SBOR == r.key.sbor && rv.POZ == r.key.poz)
            return rv.Row;
    return -1;
}

void deleteRow(Parts& p, int row)
{
    TWriteGuard::Run(QStringLiteral("bench"),
                     [&] { TForm1ResursCommands(p.form, p.view).DeleteResursFromParty(row, *p.state.O_POZ_Table); });
}

// One resource added to a norm (first free slot, identifier, history "Д";
// argument 0) or deleted from it (slot, Delta and K, history "У", the
// resource grid shown again as the command does; argument 1). The other half
// of each round is not timed.
void BM_AddOrDeleteResurs(benchmark::State& state)
{
    Parts& p = parts();
    if (!p.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    const bool deleting = state.range(0) == 1;
    p.gotoNorm(deleting ? 1001 : 1000);
    int n = 0;
    for (auto _ : state) {
        if (deleting)
            state.PauseTiming();
        const int row = addTo(p, material(++n));
        if (deleting)
            state.ResumeTiming();
        else
            state.PauseTiming();
        deleteRow(p, row);
        if (!deleting)
            state.ResumeTiming();
    }
}
BENCHMARK(BM_AddOrDeleteResurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A resource added to the 1,000 norms of a typed range (a new code each time,
// so every norm gets it; one guard a norm) over every row of o_poz.dbf.
void BM_AddToRange1000(benchmark::State& state)
{
    Parts& p = parts();
    if (!p.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    const TForm1KodNormativa codes(p.form);
    const PositionKey first = p.gotoNorm(500), last = p.gotoNorm(1499);
    const QString from = codes.MakeKodNormativa(first);
    const QString to = codes.MakeKodNormativa(last);
    int n = 200;
    qsizetype changedNorms = 0;
    for (auto _ : state) {
        QStringList changed;
        TForm1ResursCommands(p.form, p.view)
            .AddResursToDiapason(*p.state.O_POZ_Table, from, to, material(++n), QStringLiteral("С101-0001"), changed);
        changedNorms = changed.size();
    }
    state.counters["norms"] = double(changedNorms);
}
BENCHMARK(BM_AddToRange1000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The last end of a chain read and written back on a history of 1,000,000
// records.
void BM_ChainEnd1M(benchmark::State& state)
{
    Parts& p = parts();
    if (!p.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    WZamenaResurs history(p.state.Base, p.state.CommonDll.get());
    const QByteArray k = historyNorm(kHistory / (2 * kChain) / 2);
    const WZamenaResurs::Key norm{k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)};
    for (auto _ : state) {
        WZamenaResurs::End end;
        if (!history.GetLastResurs(norm, QStringLiteral("0002"), end))
            state.SkipWithError("no chain");
        end.rash = QStringLiteral("2");
        history.SetLastResurs(norm, QStringLiteral("0002"), end);
    }
}
BENCHMARK(BM_ChainEnd1M)->Unit(benchmark::kMillisecond);

// The large base opened with the usage counts on: the opening and the
// where-used index over its resource parts.
void BM_OpenLargeWithUsageCounts(benchmark::State& state)
{
    const QString root = largeRoot();
    for (auto _ : state) {
        bench_support::OpenedBase base(root);
        base.state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!base.Listed() || base.Open() != 1) {
            state.SkipWithError("the large base did not open");
            return;
        }
        RebuildNormRes(base.form, true);
        benchmark::DoNotOptimize(PartOf<PositionState>(base.form).NormRes.get());
        state.PauseTiming();
        base.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargeWithUsageCounts)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
