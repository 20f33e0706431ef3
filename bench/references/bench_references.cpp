// The extended resource book over a working copy of the large generated base
// of kind "G" (100,000 positions, 2,000,000 resource-part rows) with a book
// of 200,000 rows made from the resource parts: up to four resources of each
// norm, in the parts' order. The window's opening and a search, the statistics,
// the check against the resource parts and the services the position
// commands call for each norm. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/GeneratedTable.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "domain/PositionKey.h"
#include "domain/TExtendedBookBinding.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/Feedback.h"
#include "references/ExtendedBookResursModel.h"
#include "references/TAbcBook.h"
#include "references/TExtendedBookJobs.h"
#include "references/TZoneAbcPrices.h"

#include "core/WDbfFile.h"

#include <algorithm>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// An upper limit: bindingsOf stops here, and the book gets as many rows as were really collected.
constexpr quint32 kBookRows = 200000;

// The book's layout as the base declares it.
QList<dbf::FieldDef> bookFields()
{
    // The constructor of Session writes records by byte offset, so a change of a width or of the
    // order here moves its offsets. With the deletion flag at 0, TIP is at 1, TIP_RES at 11,
    // ID_RES at 21, NAIM_W at 93 (23 + 30 + 40) and KEI at 493 (93 + 200 + 200).
    return bench_support::fieldsOf({{"TIP", 'C', 1, 0},
                                    {"SBOR", 'C', 3, 0},
                                    {"TABL", 'C', 3, 0},
                                    {"POZ", 'C', 3, 0},
                                    {"TIP_RES", 'C', 1, 0},
                                    {"SBOR_RES", 'C', 3, 0},
                                    {"TABL_RES", 'C', 3, 0},
                                    {"POZ_RES", 'C', 3, 0},
                                    {"ID_RES", 'C', 2, 0},
                                    {"SRC_RES", 'C', 30, 0},
                                    {"ALT_RES", 'C', 40, 0},
                                    {"NAIM_W", 'C', 200, 0},
                                    {"NAIM_W1", 'C', 200, 0},
                                    {"KEI", 'C', 2, 0}});
}

// Up to four filled slots of the resource part of each norm, in the part's order.
struct Binding {
    QByteArray norm;   // TIP SBOR TABL POZ, 10 bytes
    QByteArray resurs; // the slot, the letter made capital, 10 bytes
};

// Walks the resource parts once in the table's order. A norm is recognised by the change of its
// key from the row before, so the limit of four holds for a norm whose rows stand together; rows
// met again later would start a new count.
std::vector<Binding> bindingsOf(const QString& baseFolder)
{
    dbf::Table parts;
    parts.SetDatabaseName(baseFolder + QStringLiteral("ZEN"));
    parts.SetTableName(QStringLiteral("r_poz_c.dbf"));
    parts.Open();
    std::vector<Binding> out;
    QByteArray norm;
    int taken = 0;
    for (parts.First(); !parts.Eof() && out.size() < kBookRows; parts.Next()) {
        // Each field is filled up to its width, so the key is 10 bytes (1 + 3 + 3 + 3) even when a
        // value is read shorter, and the offsets used on it later stay right.
        const QByteArray key = parts.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                               parts.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                               parts.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                               parts.FieldByName("POZ").AsString().leftJustified(3, ' ');
        if (key != norm) {
            norm = key;
            taken = 0;
        }
        const QByteArray kod = parts.FieldByName("KOD").AsString();
        // KOD is a row of 10-byte slots, and a shorter rest at the end is ignored: 25 bytes give
        // the slots at 0 and 10. Both limits are tested again for each slot, since one row can
        // reach either of them halfway.
        for (int k = 0; k + 10 <= kod.size() && taken < 4 && out.size() < kBookRows; k += 10) {
            QByteArray slot = kod.mid(k, 10);
            // Blank slots and slots that begin with byte 0x11 count as unfilled and don't use up
            // one of the norm's four.
            if (slot.trimmed().isEmpty() || slot.startsWith('\x11'))
                continue;
            // Only the first byte is a letter. It is decoded from the OEM code page to change its
            // case and encoded again; the other nine bytes are packed data and must stay as they
            // are.
            slot.replace(0, 1, CodePage::toOem(CodePage::fromOem(slot.left(1)).toUpper()));
            out.push_back({norm, slot});
            ++taken;
        }
    }
    return out;
}

class Session {
public:
    // Binds the library, makes the book's file in the base's folder and opens the base last, so
    // the book is already there when it opens. An early return leaves `ready` false, which
    // session() reports as a skipped benchmark.
    Session() : root(bench_support::largeWorkingCopy("references")), base(root)
    {
        MainWindowState& state = PartOf<MainWindowState>(base.form);
        state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!state.CommonDll || !base.Listed())
            return;
        folder = root + QStringLiteral("/NB/DEMO_G/");
        const std::vector<Binding> bindings = bindingsOf(folder);
        rows = int(bindings.size());
        const QByteArray name = CodePage::toAnsi(QStringLiteral("Материал из расширенного справочника"));
        bench_support::generateTable(folder + QStringLiteral("resursy.dbf"), bookFields(), quint32(bindings.size()),
                                     [&](quint32 r, char* rec) {
                                         // The norm fills the 10 bytes from TIP to POZ and the
                                         // resource the 10 from TIP_RES to POZ_RES, so one put
                                         // writes four fields at once. The offsets follow
                                         // bookFields.
                                         const Binding& b = bindings[r];
                                         bench_support::put(rec, 1, b.norm);
                                         bench_support::put(rec, 11, b.resurs);
                                         bench_support::put(rec, 21, "\x56\x11");
                                         bench_support::put(rec, 93, name);
                                         bench_support::put(rec, 493, "\x11\x11");
                                     });
        ready = base.Open() == 1;
        // The first, the middle and the last resource of the book, so the searches of
        // BM_BookFindsAResource start from different places in it.
        if (ready)
            codes = {bindings[0].resurs, bindings[bindings.size() / 2].resurs, bindings.back().resurs};
    }
    ~Session() { base.Close(); }
    // Declared before `base`, which is constructed from it: members are initialised in the order
    // of their declaration, whatever the initialiser list says.
    QString root, folder;
    bench_support::OpenedBase base;
    bool ready = false;
    int rows = 0;
    QList<QByteArray> codes;
};

// Gives the pointer itself by reference, so that main can destroy the session while the
// application object still exists.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

Session* session(benchmark::State& state)
{
    // The session is made by the first benchmark that asks for it, before its timed loop. One that
    // failed to open is kept and not tried again, so each benchmark that needs it is skipped with
    // the same message and must return on null.
    if (!held())
        held() = std::make_unique<Session>();
    if (!held()->ready) {
        state.SkipWithError("the large base did not open");
        return nullptr;
    }
    return held().get();
}

// Cuts the 10-byte key into its parts at 0, 1, 4 and 7 and lets the program form the code as the
// user sees it. It needs a key filled to full width, as bindingsOf makes it.
QString shown(TForm1& form, const QByteArray& key)
{
    return TForm1KodNormativa(form).MakeKodNormativa(
        PositionKey{key.mid(0, 1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)});
}

// Goal: under 0.5 s: the book opened, its grid over it and a screen of rows read.
void BM_BookWindowOpens(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    for (auto _ : state) {
        // Book and grid are made anew in each iteration, so the time covers the whole path from
        // opening the files to the last visible cell and the closing.
        ExtendedBookResursModel book(form);
        book.SetBaseParams(s->folder, QStringLiteral("G"), s->root + QStringLiteral("/bench.ini"));
        if (book.Open() != ExtendedBookResursModel::Opened::Yes) {
            state.SkipWithError("the book did not open");
            return;
        }
        grid::TableModel model;
        model.SetColumns({grid::Column::Computed(QStringLiteral("Код норматива|КЛМ"),
                                                 [&form](dbf::Table& r) {
                                                     return shown(form, r.FieldByName("TIP").AsString() +
                                                                            r.FieldByName("SBOR").AsString() +
                                                                            r.FieldByName("TABL").AsString() +
                                                                            r.FieldByName("POZ").AsString());
                                                 }),
                          grid::Column::Field(QStringLiteral("SRC_RES")),
                          grid::Column::Field(QStringLiteral("ALT_RES")),
                          grid::Column::Computed(QStringLiteral("Наименование ресурса"),
                                                 [](dbf::Table& r) { return TExtendedBookBinding::GetNaim(r); })});
        // The grid works on the book's own table and takes over its index, so the rows come in the
        // book's order. This has to stand before the cells are read.
        model.OpenWatched(*book.Table());
        model.SetIndex(book.Table()->IndexName());
        // A screen of 40 rows in four columns, 160 cells. Asking for each one makes the computed
        // columns, the code and the name, do their work too.
        for (int row = 0; row < 40; ++row)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(row, c)));
        state.counters["rows"] = model.rowCount();
        // The grid is closed before the book, because it reads from the book's table.
        model.Close();
        book.Close();
    }
}
BENCHMARK(BM_BookWindowOpens)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms a search by resource code (the order kept).
void BM_BookFindsAResource(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    ExtendedBookResursModel book(s->base.form);
    book.SetBaseParams(s->folder, QStringLiteral("G"), s->root + QStringLiteral("/bench.ini"));
    if (book.Open() != ExtendedBookResursModel::Opened::Yes) {
        state.SkipWithError("the book did not open");
        return;
    }
    QStringList typed;
    // The stored codes are turned into the form a user types, since FindKod takes that form and
    // ResursCode is compared with it. This is done before timing.
    for (const QByteArray& c : s->codes)
        typed << shown(s->base.form, c);
    int i = 0, found = 0;
    for (auto _ : state) {
        book.FindKod(typed[i], true);
        // Counts the searches that landed on the wanted code. Averaged over the iterations, the
        // counter shows 1 when each search succeeded and less when some missed.
        found += book.ResursCode() == typed[i];
        i = (i + 1) % typed.size();
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    book.Close();
}
BENCHMARK(BM_BookFindsAResource)->Unit(benchmark::kMillisecond);

// Goal: under 3 s.
void BM_BookStatistics(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    for (auto _ : state) {
        ExtendedBookStatistics out;
        TExtendedBookJobs(s->base.form).Statistics(out);
        state.counters["codes"] = out.codes;
    }
}
BENCHMARK(BM_BookStatistics)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 10 s over the 200,000 rows.
void BM_BookCheckAgainstResourceParts(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    // The check gets a table opened for it alone, outside the timed loop, and closed after it; the
    // messages go to a silent feedback, so no window waits for an answer.
    WDbfFile::TablePtr book;
    if (!TExtendedBookBinding::OpenResursTable(book, s->folder, 0)) {
        state.SkipWithError("the book did not open");
        return;
    }
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        state.counters["missing"] = TExtendedBookJobs(s->base.form).CheckAbstractResurs(*book, feedback);
    }
    WDbfFile().Close(book);
}
BENCHMARK(BM_BookCheckAgainstResourceParts)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 1 ms a norm: its rows read, added under another norm's key
// and deleted again, as copying, pasting and deleting a position do.
void BM_BookServicesForANorm(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    // Takes the book the main window already holds, in the slot at kPriceFileCount, and opens one
    // of its own only if that slot is empty or not active. `own` is declared out here so that the
    // table stays open for as long as `book` points to it.
    dbf::Table* book = PartOf<MainWindowState>(s->base.form).PriceTables[MainWindowState::kPriceFileCount].get();
    WDbfFile::TablePtr own;
    if (!book || !book->Active()) {
        if (!TExtendedBookBinding::OpenResursTable(own, s->folder, 0)) {
            state.SkipWithError("the book did not open");
            return;
        }
        book = own.get();
    }
    book->First();
    const PositionKey norm{book->FieldByName("TIP").AsString(), book->FieldByName("SBOR").AsString(),
                           book->FieldByName("TABL").AsString(), book->FieldByName("POZ").AsString()};
    // The key of the first row's norm with another position, so the copied rows can be told from
    // the originals. Each iteration deletes what it added, so the next one starts from the same
    // rows.
    const PositionKey copy{norm.tip, norm.sbor, norm.tabl, QByteArray("\x11\x11\x20")};
    for (auto _ : state) {
        ExtendedBookRows rows;
        TExtendedBookBinding::GetNormResursRows(book, norm, rows);
        TExtendedBookBinding::AddNormResursRows(book, copy, rows);
        TExtendedBookBinding::DeleteNormResursRows(book, copy);
    }
    // Closes only a table opened here; the one from the main window stays open for the session
    // that owns it.
    if (own)
        WDbfFile().Close(own);
}
BENCHMARK(BM_BookServicesForANorm)->Unit(benchmark::kMicrosecond);

// ---- the ABC book and the zone prices: 20,000 codes ----
// Record offsets below follow the field lists (the deletion flag first).

constexpr quint32 kAbcCodes = 20000;

// abc_0.dbf, abc_n.dbf (every tenth name continued), z_poz_a.dbf (a base
// price in region 01) and the zone file 01-1.dbf of the 20,000 codes, in a
// scratch folder; the tables opened as the window has them.
struct AbcTables {
    // Makes four files that share the same 20,000 keys and then opens them. `ready` stays false if
    // the library can't be bound or one of the tables doesn't open.
    AbcTables()
    {
        folder = bench_support::scratchFolder(QStringLiteral("abc"));
        dll = bench_support::bindLibrary(folder, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!dll)
            return;
        const TCommonDLL& d = *dll;
        // Codes are filled with blanks on the left before packing and start from 1: row 0 gives
        // five blanks and "1". The values written by `packed` below are filled on the right
        // instead, so the two must not be exchanged.
        auto key = [&d](quint32 i) { return d.Upacks_u(QByteArray::number(i + 1).rightJustified(6, ' ')); };
        auto packed = [&d](const QByteArray& t) { return d.Upacks_u(t.leftJustified(6, ' ')); };
        const QByteArray a = CodePage::toOem(QStringLiteral("А"));
        using bench_support::put;
        bench_support::generateTable(
            folder + QStringLiteral("/abc_0.dbf"),
            bench_support::fieldsOf({{"TIP", 'C', 1, 0},
                                     {"SBOR", 'C', 3, 0},
                                     {"TABL", 'C', 3, 0},
                                     {"POZ", 'C', 3, 0},
                                     {"KOD_OKP", 'C', 5, 0},
                                     {"KOD_ABC", 'C', 3, 0},
                                     {"NAIM", 'C', 60, 0},
                                     {"KEI", 'C', 2, 0},
                                     {"MAS", 'C', 3, 0},
                                     {"N_NAIM", 'C', 3, 0},
                                     {"K_SBOR", 'C', 3, 0},
                                     {"K_OKP", 'C', 3, 0}}),
            kAbcCodes, [&](quint32 r, char* rec) {
                // KOD_ABC is at 16 and NAIM at 19. The name's number is r * 7919 % 20000: rows 1,
                // 2 and 3 give 7919, 15838 and 3757. As 7919 shares no factor with 20,000, each
                // number comes up once, so the sort by name has real work and no equal numbers.
                put(rec, 16, key(r));
                // Names in an order other than the codes'.
                put(rec, 19, CodePage::toOem(QStringLiteral("Материал %1").arg((r * 7919) % kAbcCodes)));
                put(rec, 81, packed("1.5"));
                // Rows 0, 10, 20 and so on point to records 1, 2, 3 of abc_n.dbf. The last one,
                // row 19990, gives 2000, which is just the number of records made there; the other
                // rows get the filler bytes.
                put(rec, 84, r % 10 == 0 ? packed(QByteArray::number(r / 10 + 1)) : QByteArray("\x11\x11\x11"));
            });
        bench_support::generateTable(
            folder + QStringLiteral("/abc_n.dbf"), bench_support::fieldsOf({{"NAIM", 'C', 60, 0}}), kAbcCodes / 10,
            [&](quint32, char* rec) { put(rec, 1, CodePage::toOem(QStringLiteral("продолжение"))); });
        bench_support::generateTable(
            folder + QStringLiteral("/z_poz_a.dbf"),
            bench_support::fieldsOf({{"TIP", 'C', 1, 0}, {"SBOR", 'C', 3, 0}, {"C5_R01", 'C', 3, 0}}), kAbcCodes,
            [&](quint32 r, char* rec) {
                // The same letter and key as in the zone file below, so a zone row and its base
                // price meet on TIP+SBOR. The prices run from 100 to 999.
                put(rec, 1, a);
                put(rec, 2, key(r));
                put(rec, 5, packed(QByteArray::number(100 + r % 900)));
            });
        bench_support::generateTable(
            folder + QStringLiteral("/01-1.dbf"),
            bench_support::fieldsOf(
                {{"TIP", 'C', 1, 0}, {"SBOR", 'C', 3, 0}, {"SBOR_DO", 'C', 3, 0}, {"INDEX_1", 'C', 3, 0}}),
            kAbcCodes, [&](quint32 r, char* rec) {
                put(rec, 1, a);
                put(rec, 2, key(r));
                // SBOR_DO gets the filler bytes instead of a second code, so each zone row stands
                // for one code with the coefficient 1.2.
                put(rec, 5, "\x11\x11\x11");
                put(rec, 8, packed("1.2"));
            });
        const QList<WDbfFile::IndexDefinition> ts = {
            {QStringLiteral("TS_INDEX"), QStringLiteral("TIP+SBOR"), QString()}};
        // The tables are opened in turn and the chain stops at the first that fails. The book is
        // ordered by KOD_ABC, while the base prices and the zone share the TIP+SBOR index; the
        // look-ups of the benchmarks below depend on these orders.
        ready = WDbfFile().OpenEx(abc, folder + QStringLiteral("/abc_0.dbf"), 0, true,
                                  {{QStringLiteral("ABC_IND"), QStringLiteral("KOD_ABC"), QString()}},
                                  QStringLiteral("ABC_IND")) &&
                WDbfFile().OpenEx(rest, folder + QStringLiteral("/abc_n.dbf"), 0, false, {}, QString()) &&
                WDbfFile().OpenEx(prices, folder + QStringLiteral("/z_poz_a.dbf"), 0, true, ts,
                                  QStringLiteral("TS_INDEX")) &&
                WDbfFile().OpenEx(zone, folder + QStringLiteral("/01-1.dbf"), 0, true, ts, QStringLiteral("TS_INDEX"));
    }
    QString folder;
    std::unique_ptr<TCommonDLL> dll;
    WDbfFile::TablePtr abc, rest, prices, zone;
    bool ready = false;
};

AbcTables* abcTables(benchmark::State& state)
{
    // Made once at the first call, before the caller's timed loop, and shared by the three
    // benchmarks; a failed attempt is kept and skips each of them.
    static std::unique_ptr<AbcTables> tables = std::make_unique<AbcTables>();
    if (!tables->ready) {
        state.SkipWithError("the ABC tables were not made");
        return nullptr;
    }
    return tables.get();
}

// Goal: under 0.3 s: the book's order by name (the full name of every code
// read and sorted, as "По имени" makes it on first use).
void BM_AbcBookOrderByName(benchmark::State& state)
{
    AbcTables* t = abcTables(state);
    if (!t)
        return;
    const TAbcBook book(*t->dll);
    for (auto _ : state) {
        std::vector<std::pair<QString, quint32>> names;
        names.reserve(kAbcCodes);
        // The names are put in upper case once while reading, so the sort doesn't convert them
        // again at each comparison. The record number goes along, to lead from a sorted name back
        // to its row.
        for (t->abc->First(); !t->abc->Eof(); t->abc->Next())
            names.emplace_back(book.GetFullName(*t->abc, t->rest.get()).toUpper(), t->abc->RecNo());
        // Compares the names alone; a stable sort leaves equal names in the order of the walk,
        // which is the order of codes.
        std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        state.counters["codes"] = double(names.size());
    }
}
BENCHMARK(BM_AbcBookOrderByName)->Unit(benchmark::kMillisecond);

// Goal: under 0.5 s: the zone editor's rows (code, estimate price, the
// book's name, mass and unit) for the 20,000 codes of a zone.
void BM_ZoneEditorRows(benchmark::State& state)
{
    AbcTables* t = abcTables(state);
    if (!t)
        return;
    const TAbcBook book(*t->dll);
    TZoneAbcPrices prices(*t->dll, *t->zone, *t->prices, QStringLiteral("01"));
    for (auto _ : state) {
        int rows = 0;
        for (t->zone->First(); !t->zone->Eof(); t->zone->Next()) {
            // The zone's position is kept and set back before Next, so the walk goes on from this
            // row whatever the reads in between do to the tables.
            const dbf::Bookmark at = t->zone->GetBookmark();
            benchmark::DoNotOptimize(prices.VisibleCode());
            benchmark::DoNotOptimize(prices.EstimatePrice());
            // SBOR of the zone and KOD_ABC of the book hold the same packed key, so the value is
            // looked up without conversion. A code the book lacks would just get no name.
            if (t->abc->FindKey({t->zone->FieldByName("SBOR").AsString()}))
                benchmark::DoNotOptimize(book.GetFullName(*t->abc, t->rest.get()));
            t->zone->GotoBookmark(at);
            ++rows;
        }
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_ZoneEditorRows)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms: one price typed, its coefficient written, and the row's
// estimate price read back.
void BM_ZonePriceEntry(benchmark::State& state)
{
    AbcTables* t = abcTables(state);
    if (!t)
        return;
    TZoneAbcPrices prices(*t->dll, *t->zone, *t->prices, QStringLiteral("01"));
    const QByteArray key = prices.Key(QStringLiteral("А10000"));
    int i = 0;
    for (auto _ : state) {
        // The price goes round from 200 to 249, so two entries in a row always differ and each one
        // has a new coefficient to write. An empty list means that the price was accepted;
        // otherwise it holds the reasons.
        const QStringList why = prices.SetPrice(key, QString::number(200 + (i++ % 50)));
        if (!why.isEmpty()) {
            state.SkipWithError(qPrintable(why.join(u'\n')));
            return;
        }
        benchmark::DoNotOptimize(prices.EstimatePrice());
    }
}
BENCHMARK(BM_ZonePriceEntry)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    // The session is destroyed here, while the application object is still alive; left to the
    // static's own end, it would close the base after `app` was gone. If no benchmark asked for a
    // session, the pointer is null and this does nothing.
    held().reset();
    return status;
}
