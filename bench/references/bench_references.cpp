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
#include "references/TExtendedBookJobs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

constexpr quint32 kBookRows = 200000;

// The book's layout as the base declares it.
QList<dbf::FieldDef> bookFields()
{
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
        const QByteArray key = parts.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                               parts.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                               parts.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                               parts.FieldByName("POZ").AsString().leftJustified(3, ' ');
        if (key != norm) {
            norm = key;
            taken = 0;
        }
        const QByteArray kod = parts.FieldByName("KOD").AsString();
        for (int k = 0; k + 10 <= kod.size() && taken < 4 && out.size() < kBookRows; k += 10) {
            QByteArray slot = kod.mid(k, 10);
            if (slot.trimmed().isEmpty() || slot.startsWith('\x11'))
                continue;
            slot.replace(0, 1, CodePage::toOem(CodePage::fromOem(slot.left(1)).toUpper()));
            out.push_back({norm, slot});
            ++taken;
        }
    }
    return out;
}

class Session {
public:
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
                                         const Binding& b = bindings[r];
                                         bench_support::put(rec, 1, b.norm);
                                         bench_support::put(rec, 11, b.resurs);
                                         bench_support::put(rec, 21, "\x56\x11");
                                         bench_support::put(rec, 93, name);
                                         bench_support::put(rec, 493, "\x11\x11");
                                     });
        ready = base.Open() == 1;
        if (ready)
            codes = {bindings[0].resurs, bindings[bindings.size() / 2].resurs, bindings.back().resurs};
    }
    ~Session() { base.Close(); }
    QString root, folder;
    bench_support::OpenedBase base;
    bool ready = false;
    int rows = 0;
    QList<QByteArray> codes;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

Session* session(benchmark::State& state)
{
    if (!held())
        held() = std::make_unique<Session>();
    if (!held()->ready) {
        state.SkipWithError("the large base did not open");
        return nullptr;
    }
    return held().get();
}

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
        model.OpenWatched(*book.Table());
        model.SetIndex(book.Table()->IndexName());
        for (int row = 0; row < 40; ++row)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(row, c)));
        state.counters["rows"] = model.rowCount();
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
    for (const QByteArray& c : s->codes)
        typed << shown(s->base.form, c);
    int i = 0, found = 0;
    for (auto _ : state) {
        book.FindKod(typed[i], true);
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
    const PositionKey copy{norm.tip, norm.sbor, norm.tabl, QByteArray("\x11\x11\x20")};
    for (auto _ : state) {
        ExtendedBookRows rows;
        TExtendedBookBinding::GetNormResursRows(book, norm, rows);
        TExtendedBookBinding::AddNormResursRows(book, copy, rows);
        TExtendedBookBinding::DeleteNormResursRows(book, copy);
    }
    if (own)
        WDbfFile().Close(own);
}
BENCHMARK(BM_BookServicesForANorm)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
