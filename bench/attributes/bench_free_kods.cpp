// The free-code search over large positions tables (100,000 first rows): kind
// G, block size 5 under a prefix that holds every other number; kind M,
// materials, every one of the 99 tables present with a thousand positions;
// the next free code of a paste. See docs/PERFORMANCE.md.

#include "attributes/TGetEmkosti.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

// Fills two positions tables with a regular pattern of used codes and times the search for free
// ones between them. A single Session, made on first need and held until main() ends, owns the
// scratch folder, the common library and both tables. Each benchmark only picks a kind, a starting
// code and a block size. This constant is the prefix under which the kind G table has its dense
// half, and both G benchmarks start from it.
const QString P = QStringLiteral("С12.3-45.67");

struct Session {
    QString root = bench_support::scratchFolder(QStringLiteral("free-kods"));
    std::unique_ptr<TCommonDLL> dll;
    ui::ScriptedMessages boxes;

    // Clears the folder first, so tables of an earlier run cannot mix with the new ones. Without
    // the library no code can be packed, so nothing is written and Ready() answers false.
    Session()
    {
        ui::installMessages(&boxes);
        QDir(root).removeRecursively();
        dll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!dll)
            return;
        QStringList g;
        // Uses the odd numbers 00001 to 99999, which makes 50,000 codes and leaves gaps one number
        // wide, narrower than the block of 5 that is asked for.
        for (int i = 1; i <= 99999; i += 2)
            g << P + QStringLiteral("-%1").arg(i, 5, 10, QLatin1Char('0'));
        // Another 50,000 codes outside the prefix, spread over С100 to С499: 1 gives С101-0001 and
        // 400 gives С100-0400.
        for (int i = 1; i <= 50000; ++i)
            g << QStringLiteral("С%1-%2").arg(100 + i % 400).arg(i, 4, 10, QLatin1Char('0'));
        write('G', g);
        QStringList m;
        // 99 tables of 1,010 positions are 99,990 rows. Every third number is used, so between 3
        // and 6 only 4 and 5 are free, fewer than the block of 4.
        for (int t = 1; t <= 99; ++t)
            for (int p = 1; p <= 1010; ++p)
                m << QStringLiteral("С1.99-%1-%2").arg(t).arg(p * 3);
        write('M', m);
    }
    ~Session() { ui::installMessages(nullptr); }
    bool Ready() const { return dll != nullptr; }

    // Ends in a slash, which write() relies on when it appends "ZEN".
    QString folder(char kind) const { return root + QStringLiteral("/NB_%1/").arg(QChar::fromLatin1(kind)); }

    void write(char kind, const QStringList& codes)
    {
        QDir().mkpath(folder(kind) + "ZEN");
        const QString path = folder(kind) + "ZEN/o_poz.dbf";
        QList<dbf::FieldDef> defs;
        // The first four widths add up to the ten characters of a packed key.
        for (auto [name, width] : {std::pair{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"ROST", 1}}) {
            dbf::FieldDef d;
            d.name = QString::fromLatin1(name);
            d.width = width;
            defs.append(d);
        }
        dbf::createTable(path, defs);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        const QByteArray rost = CodePage::toOem(u"А");
        for (const QString& code : codes) {
            QByteArray subtype;
            // Splits the printed code and packs it again for the given kind. Padding to ten
            // characters keeps the cuts below at full width even for a shorter key.
            const QByteArray k =
                dll->upak_NORM(dll->razl_NORM(CodePage::toOem(code), subtype, kind), kind).leftJustified(10, ' ');
            t.Append();
            t.FieldByName("TIP").SetAsString(k.left(1));
            t.FieldByName("SBOR").SetAsString(k.mid(1, 3));
            t.FieldByName("TABL").SetAsString(k.mid(4, 3));
            t.FieldByName("POZ").SetAsString(k.mid(7, 3));
            t.FieldByName("ROST").SetAsString(rost);
            t.Post();
        }
        t.Close();
    }
};

// Released in main() while the application object still exists.
std::unique_ptr<Session> held;

void search(benchmark::State& state, char kind, const QString& start, int block)
{
    Session* s = bench_support::heldSession(held, state);
    if (!s)
        return;
    TGetEmkosti::Query q;
    q.baseFolder = s->folder(kind);
    q.tipNB = QString(QChar::fromLatin1(kind));
    q.startKod = start;
    q.blockSize = block;
    // Set back to zero inside the loop as well, so the counter shows the free codes of one search
    // and not the sum over all passes.
    qint64 codes = 0;
    for (auto _ : state) {
        std::vector<TGetEmkosti::stEmkosti> runs;
        QString first;
        TGetEmkosti(*s->dll).FindFreeKods(q, runs, first);
        codes = 0;
        for (const auto& r : runs)
            codes += r.count;
    }
    state.counters["free"] = double(codes);
}

void BM_FindFreeKodsG(benchmark::State& state)
{
    search(state, 'G', P, 5);
}
BENCHMARK(BM_FindFreeKodsG)->Unit(benchmark::kMillisecond);

void BM_FindFreeKodsM(benchmark::State& state)
{
    search(state, 'M', QStringLiteral("С1.99"), 4);
}
BENCHMARK(BM_FindFreeKodsM)->Unit(benchmark::kMillisecond);

// Starts from a number that is in use: 00003 is odd and therefore stored, while 00004 is not.
void BM_NextFreeKodOfAPaste(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held, state);
    if (!s)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TGetEmkosti(*s->dll).GetNextFreeKod(s->folder('G'), QStringLiteral("G"), P + "-00003"));
}
BENCHMARK(BM_NextFreeKodOfAPaste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    held.reset();
    return result;
}
