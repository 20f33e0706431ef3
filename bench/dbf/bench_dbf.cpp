// Speed of the dBASE engine over generated tables (kept in the temp folder and
// reused between runs): scans, tag build, key search, appends, edits, and the
// raw read strategies (buffered reads against memory mapping).
#include "common/GeneratedTable.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

QString benchDir()
{
    return bench_support::tempFolder(QStringLiteral("kalmora-bench-dbf"));
}

using bench_support::fieldsOf;

// fill receives the row number and the raw record buffer. Byte 0 of a dBASE record is the deletion
// flag, so the fills here place field data from offset 1 on.
template <class Fill> QString generate(const QString& name, const QList<dbf::FieldDef>& fields, quint32 rows, Fill fill)
{
    return bench_support::generateTable(benchDir() + u'/' + name, fields, rows, fill);
}

using bench_support::put;

// Rows of 60 bytes: TIP SBOR TABL POZ (10), KOD (10, random digits), NAIM (30), SUM N(9,2).
QString resourceParts(const QString& name, quint32 rows)
{
    return bench_support::resourcePartsTable(benchDir() + u'/' + name, rows, false);
}

// 2,000,000 resource-part rows, 120 MB.
QString positionsTable()
{
    // The static keeps the path for the life of the process, so the table is requested once
    // however many benchmarks ask for it. They all share this one file, which is why those that
    // add a tag to it also delete it again.
    static const QString path = resourceParts(QStringLiteral("resparts.dbf"), 2000000);
    return path;
}

// KOD, NAIM and SUM in a record of the table above: offset, width.
constexpr int kKod[2] = {11, 10};
// Offsets count from the deletion flag: 1 flag byte and 10 bytes of position fields put KOD at 11,
// then NAIM at 11 + 10 = 21 and SUM at 21 + 30 = 51, ending at 60. A change to the table's layout
// has to be repeated here, since the raw loop doesn't consult the field list.
constexpr int kNaim[2] = {21, 30};
constexpr int kSum[2] = {51, 9};

// Length of a value without trailing blanks (and leading ones for a number).
inline int plainLength(const unsigned char* p, int width, bool number)
{
    int b = 0;
    if (number)
        while (b < width && p[b] == ' ')
            ++b;
    // The trailing scan stops at b, so an all-blank value gives 0 for text and number alike. For a
    // SUM of "     1.00" b stops at 5 and e stays at 9, giving 4.
    int e = width;
    while (e > b && p[e - 1] == ' ')
        --e;
    return e - b;
}

// A plain pread loop over the records (the machine's limit for a scan): per
// record one byte summed, or what the scan computes: the lengths of KOD, NAIM
// and SUM without their blanks, byte by byte.
qint64 rawRead(const QString& path, size_t chunk, bool fields)
{
    const dbf::Header h = dbf::readHeader(path);
    std::vector<unsigned char> buf(chunk);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const qint64 end = h.dataEnd();
    // Rounding down to whole records keeps a record from being split between two full reads, so
    // the field offsets hold from the start of each buffer. With 512 KB and 60-byte records this
    // is 8738 records, or 524280 of the 524288 bytes. The chunk must hold at least one record;
    // otherwise nothing is read and the sum stays 0.
    const size_t perChunk = chunk / size_t(h.recordLength);
    qint64 sum = 0;
    for (qint64 off = h.headerLength; off < end;) {
        // The last read is cut at the end of the data, so bytes after the last record are never
        // summed. For 2,000,000 rows at 8738 per read, the 229th read takes the remaining 7736
        // records.
        const size_t want = std::min<qint64>(qint64(perChunk * size_t(h.recordLength)), end - off);
        const ssize_t got = ::pread(fd, buf.data(), want, off);
        if (got <= 0)
            break;
        if (fields) {
            for (ssize_t i = 0; i < got; i += h.recordLength) {
                const unsigned char* rec = buf.data() + i;
                sum += plainLength(rec + kKod[0], kKod[1], false) + plainLength(rec + kNaim[0], kNaim[1], false) +
                       plainLength(rec + kSum[0], kSum[1], true);
            }
        } else {
            // Byte 11 is the first byte of KOD, so one byte per record is touched and the time is
            // almost wholly that of the read itself.
            for (ssize_t i = 0; i < got; i += h.recordLength)
                sum += buf[size_t(i) + 11];
        }
        off += got;
    }
    ::close(fd);
    return sum;
}

// The engine's scan computing the same: the lengths of the three fields' values.
qint64 engineScan(const QString& path)
{
    // The table is opened and closed inside the function, so a caller that times it counts the
    // opening too. The three fields are looked up once before the loop, which keeps the search by
    // name out of the cost per row.
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    dbf::Field& kod = t.FieldByName("KOD");
    dbf::Field& naim = t.FieldByName("NAIM");
    dbf::Field& sum = t.FieldByName("SUM");
    qint64 bytes = 0;
    for (t.First(); !t.Eof(); t.Next())
        bytes += kod.Bytes().size() + naim.Bytes().size() + sum.Bytes().size();
    return bytes;
}

// 100,000 rows of 600 eight-byte price fields.
QString priceTable()
{
    QList<std::tuple<const char*, char, int, int>> specs;
    // specs holds bare pointers into these byte arrays, so the names must outlive it. The list is
    // filled completely before the first pointer is taken, and only on the first call.
    static QList<QByteArray> names;
    if (names.isEmpty())
        for (int i = 0; i < 600; ++i)
            names << "C" + QByteArray::number(i);
    for (int i = 0; i < 600; ++i)
        specs.append({names[i].constData(), 'C', 8, 0});
    // Every seventh field, 0, 7, ... 595, gets the row number: 86 of the 600. Field i starts at 1
    // + 8 * i, so field 7 is at byte 57, and row 42 is written as "00000042".
    static const QString path =
        generate(QStringLiteral("prices.dbf"), fieldsOf(specs), 100000, [](quint32 r, char* rec) {
            const QByteArray v = QByteArray::number(r).rightJustified(8, '0');
            for (int i = 0; i < 600; i += 7)
                put(rec, 1 + 8 * i, v);
        });
    return path;
}

void BM_Scan2MRowsThreeFields(benchmark::State& state)
{
    const QString path = positionsTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(engineScan(path));
    // The literal has to match the row count in positionsTable(), or the reported items per second
    // is wrong.
    state.SetItemsProcessed(state.iterations() * 2000000);
}
BENCHMARK(BM_Scan2MRowsThreeFields)->Unit(benchmark::kMillisecond);

void BM_Scan2MRowsDecodeText(benchmark::State& state)
{
    const QString path = positionsTable();
    for (auto _ : state) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        dbf::Field& naim = t.FieldByName("NAIM");
        // Declared outside the loop so that one string serves all rows, instead of a new one being
        // constructed for each.
        QString text;
        qint64 chars = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            naim.ReadText(text);
            chars += text.size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * 2000000);
}
BENCHMARK(BM_Scan2MRowsDecodeText)->Unit(benchmark::kMillisecond);

void BM_ScanPriceFile600Fields(benchmark::State& state)
{
    const QString path = priceTable();
    for (auto _ : state) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // The first, a middle and the last field are read, so the scan reaches across the whole
        // record of 1 + 600 * 8 = 4801 bytes. Of these three only field 0 is among those the fill
        // writes; 300 and 599 are not multiples of 7.
        dbf::Field& a = *t.Fields(0);
        dbf::Field& b = *t.Fields(300);
        dbf::Field& c = *t.Fields(599);
        qint64 bytes = 0;
        qint64 rows = 0;
        for (t.First(); !t.Eof(); t.Next(), ++rows)
            bytes += a.Bytes().size() + b.Bytes().size() + c.Bytes().size();
        benchmark::DoNotOptimize(bytes);
        state.counters["rows"] = double(rows);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ScanPriceFile600Fields)->Unit(benchmark::kMillisecond);

// The scan against the plain read loop, timed in turns within each iteration,
// so that both see the same load: counter "ratio" is scan time / read time.
void BM_ScanAgainstRawRead(benchmark::State& state)
{
    const QString path = positionsTable();
    double raw = 0;
    double scan = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawRead(path, 512 * 1024, true));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engineScan(path));
        auto t2 = std::chrono::steady_clock::now();
        raw += std::chrono::duration<double, std::milli>(t1 - t0).count();
        scan += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["raw_ms"] = raw / double(state.iterations());
    state.counters["scan_ms"] = scan / double(state.iterations());
    // Both sums cover the same iterations, so the count cancels out and no division by it is
    // needed. Totals of 200 ms raw and 300 ms scan give 1.5; lower is better for the engine.
    state.counters["ratio"] = scan / raw;
}
BENCHMARK(BM_ScanAgainstRawRead)->Unit(benchmark::kMillisecond);

// The time covers opening the table, building the tag, selecting it and closing the table. Only
// the deletion is excluded.
void BM_BuildTag10Bytes2MRows(benchmark::State& state)
{
    const QString path = positionsTable();
    for (auto _ : state) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.AddIndex(QStringLiteral("KOD_IND"), QStringLiteral("KOD"));
        t.SetIndexName(QStringLiteral("KOD_IND"));
        state.PauseTiming();
        // Removing the tag makes the next iteration build it anew, and leaves the shared table
        // without it for the other benchmarks.
        t.DeleteIndex(QStringLiteral("KOD_IND"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTag10Bytes2MRows)->Unit(benchmark::kMillisecond);

// The position tag (TIP+SBOR+TABL+POZ) of resource parts, over 1,000,000 and
// 2,000,000 rows: the cost per row should not grow with the table.
void BM_BuildPositionTag(benchmark::State& state)
{
    const quint32 rows = quint32(state.range(0));
    // The larger size reuses the shared table; the other gets a file of its own named after its
    // row count, such as resparts-1000000.dbf, so the two never overwrite each other.
    const QString path =
        rows == 2000000 ? positionsTable() : resourceParts(QStringLiteral("resparts-%1.dbf").arg(rows), rows);
    for (auto _ : state) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.AddIndex(QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));
        t.SetIndexName(QStringLiteral("TSTP_IND"));
        state.PauseTiming();
        t.DeleteIndex(QStringLiteral("TSTP_IND"));
        state.ResumeTiming();
    }
    // Items are rows, so the two sizes compare directly: equal items per second means the cost per
    // row did not grow.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BuildPositionTag)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);

void BM_KeySearch(benchmark::State& state)
{
    const QString path = positionsTable();
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.AddIndex(QStringLiteral("KOD_IND"), QStringLiteral("KOD"));
    t.SetIndexName(QStringLiteral("KOD_IND"));
    dbf::Field& kod = t.FieldByName("KOD");
    // The fixed seed gives the same sequence of keys in every run, which keeps results comparable.
    QRandomGenerator rng(7);
    QList<QByteArray> keys;
    // Keys are prepared up front so that formatting them isn't timed. The bound allows at most
    // nine digits, so padding to the width of KOD always leaves a leading zero: 123456 becomes
    // "0000123456".
    for (int i = 0; i < 4096; ++i)
        keys << QByteArray::number(rng.bounded(1000000000u)).rightJustified(10, '0');
    size_t i = 0;
    for (auto _ : state) {
        // After SetKey the assignment to kod supplies the value to search for. Nothing is posted,
        // so the search leaves the records as they are.
        t.SetKey();
        // The mask wraps the counter around the 4096 keys: 4095 is followed by index 0. It works
        // only while the number of keys is a power of two.
        kod.SetAsString(keys[qsizetype(i++ & 4095)]);
        t.GotoNearest();
        benchmark::DoNotOptimize(t.RecNo());
    }
    t.DeleteIndex(QStringLiteral("KOD_IND"));
}
BENCHMARK(BM_KeySearch);

QString freshTable(const QString& name)
{
    const QString path = benchDir() + u'/' + name;
    // An earlier run may have left the file behind; removing it makes the benchmark start with no
    // rows. Unlike the large tables, these are changed by the code under test and can't be reused.
    QFile::remove(path);
    dbf::createTable(path, fieldsOf({{"KOD", 'C', 10, 0}, {"NAIM", 'C', 40, 0}, {"SUM", 'N', 9, 2}}));
    return path;
}

void BM_Append100k(benchmark::State& state)
{
    const bool exclusive = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshTable(QStringLiteral("append.dbf"));
        // The table lives for one iteration and is destroyed after timing has resumed, so closing
        // it counts towards the appends. It is also gone before the next iteration removes the
        // file.
        dbf::Table t;
        t.SetTableName(path);
        t.SetExclusive(exclusive);
        t.Open();
        dbf::Field& kod = t.FieldByName("KOD");
        dbf::Field& sum = t.FieldByName("SUM");
        state.ResumeTiming();
        for (int r = 0; r < 100000; ++r) {
            t.Append();
            kod.SetAsString(QByteArray::number(r));
            sum.SetAsFloat(r * 0.5);
            t.Post();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Append100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Edit100kInPlace(benchmark::State& state)
{
    const bool exclusive = state.range(0);
    const QString path = freshTable(QStringLiteral("edit.dbf"));
    {
        // The inner block closes this filling table before the measured one is opened, possibly
        // for exclusive use.
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (int r = 0; r < 100000; ++r) {
            t.Append();
            t.FieldByName("KOD").SetAsString(QByteArray::number(r));
            t.Post();
        }
    }
    dbf::Table t;
    t.SetTableName(path);
    t.SetExclusive(exclusive);
    t.Open();
    dbf::Field& sum = t.FieldByName("SUM");
    for (auto _ : state) {
        // No tag is selected, so a changed SUM can't move a row within the pass and each one is
        // edited once. Values are not reset between iterations; each pass adds another 1.
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            sum.SetAsFloat(sum.AsFloat() + 1);
            t.Post();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Edit100kInPlace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Raw read strategies over the 2M-row file (KB per read): one byte per record
// summed (mode 0), or the bytes of the three fields the scan reads (mode 1).
void BM_RawBufferedRead(benchmark::State& state)
{
    const QString path = positionsTable();
    const size_t chunk = size_t(state.range(0)) * 1024;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(path, chunk, state.range(1) != 0));
    state.SetItemsProcessed(state.iterations() * 2000000);
}
// The 512 KB size runs in both modes, so the difference between them is the cost of examining the
// fields. Its mode 1 matches the raw side of BM_ScanAgainstRawRead.
BENCHMARK(BM_RawBufferedRead)
    ->Args({64, 0})
    ->Args({512, 0})
    ->Args({2048, 0})
    ->Args({512, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RawMmapRead(benchmark::State& state)
{
    const QString path = positionsTable();
    const dbf::Header h = dbf::readHeader(path);
    for (auto _ : state) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        const size_t size = size_t(h.dataEnd());
        // The mapping starts at offset 0 because mmap needs a page-aligned offset, which the
        // header length generally isn't; the loop skips the header instead. Mapping anew in each
        // iteration includes the page faults in the time.
        auto* p = static_cast<const char*>(::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0));
        qint64 sum = 0;
        for (qint64 off = h.headerLength; off < h.dataEnd(); off += h.recordLength)
            sum += p[off + 11];
        ::munmap(const_cast<char*>(p), size);
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2000000);
}
BENCHMARK(BM_RawMmapRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
