// The OKPD2 book over a classifier written once per run in a private folder:
// 21 sections of four levels, ten entries under each entry above the last
// (23,331 entries); its opening, "Открыть все" and a name search that finds
// the last entry. The editor of resources by product code over a position of
// 200 rows (opened, a cell stored, saved), and the re-sort of a table of
// 100,000 rows (500 norms of 200) by TSTPO_IND. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "references/OkpResursTable.h"
#include "references/ui/WOKPD2.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

// Each section holds 1 + 10 + 100 + 1,000 = 1,111 entries over its four levels, and 21 * 1,111 =
// 23,331.
constexpr int kSections = 21;
constexpr int kBranching = 10;
constexpr int kNormRows = 200;
constexpr int kNorms = 500;

// Removes a file left at this path first, so the table starts from nothing. kind selects which of
// the schema's fields it gets.
std::unique_ptr<basegen::TableWriter> writer(const QString& path, schema::TableId id, const char* kind)
{
    QFile::remove(path);
    return std::make_unique<basegen::TableWriter>(path, schema::table(id).fieldsFor(QString::fromLatin1(kind)));
}

// Shared by all benchmarks. one and big are separate folders because both hold a file named
// Resursy0.dbf, with one norm and with kNorms norms.
struct Data {
    QString root, okpd2, one, big, dop;
    std::unique_ptr<TCommonDLL> dll;
    TForm1Ptr form;
    int entries = 0;
    // Stays false when the library could not be bound. dll and form are then null and the folders
    // unset, so each benchmark tests this before using them.
    bool ok = false;
};

// Writes the tree depth first, each parent before its children. ID counts up from 1 and DED holds
// the parent's ID, 0 for a section. Section 01 gets ID 1, its child 01.0 gets 2 with DED 1, and
// section 02 gets 1,112.
void writeClassifier(Data& d)
{
    auto w = writer(d.okpd2 + QStringLiteral("/okpd2.dbf"), schema::TableId::Okpd2, "G");
    int id = 0;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(int, const QString&, int, int)> entry = [&](int parent, const QString& code, int level,
                                                                   int last) {
        // Kept in a local, since id moves on during the recursion while every child still needs
        // this entry's own number.
        const int self = ++id;
        w->append();
        w->set("ID", QByteArray::number(self));
        w->set("DED", QByteArray::number(parent));
        w->set("VID", QByteArray::number(level));
        w->set("U_OKPD2", PackFieldText(*d.dll, code, 12));
        // The flag is passed down from the last section through each last child, so 21, 21.9,
        // 21.99 and 21.999 all carry the searched name.
        const QString name = last ? QStringLiteral("Искомая продукция") : QStringLiteral("Продукция %1").arg(code);
        w->setText("NAIM_W1", name);
        w->post();
        // Level 4 ends the recursion. The dot is added only below a section, giving 01, 01.0,
        // 01.00, 01.000.
        if (level < 4)
            for (int k = 0; k < kBranching; ++k)
                entry(self, code + (level == 1 ? QStringLiteral(".") : QString()) + QString::number(k), level + 1,
                      last && k == kBranching - 1);
    };
    for (int s = 1; s <= kSections; ++s)
        entry(0, QString::number(s).rightJustified(2, u'0'), 1, s == kSections);
    w->close();
    // IDs have no gaps, so the last one is also the number of entries that BM_Okpd2OpenAll checks
    // against.
    d.entries = id;
}

void writeResources(const QString& folder, int norms, const TCommonDLL& dll)
{
    auto w = writer(folder + QStringLiteral("/Resursy0.dbf"), schema::TableId::Resursy0, "M");
    // In reverse order of their keys, so that the re-sort moves every row.
    for (int n = norms; n >= 1; --n)
        for (int r = kNormRows; r >= 1; --r) {
            w->append();
            // Splits n into two numbers that together are unique: 1 gives 1-2, 99 gives 1-100, 100
            // gives 2-1 and 500 gives 6-1. SBOR and TABL below hold the same pair, padded to six
            // characters and packed.
            w->setText("NORM", QStringLiteral("Е3.1-%1-%2").arg(n / 100 + 1).arg(n % 100 + 1));
            w->set("TIP", CodePage::toOem(u"Е"));
            w->set("SBOR", dll.Upacks_u(QByteArray::number(n / 100 + 1).rightJustified(6, ' ')));
            w->set("TABL", dll.Upacks_u(QByteArray::number(n % 100 + 1).rightJustified(6, ' ')));
            w->set("POZ", dll.Upacks_u(QByteArray("     1")));
            // Ten digits, 1000000001 to 1000000200 within a norm. KOD_OKP packs them with four
            // zeros added, while OKP_ keeps them plain.
            const QByteArray okp = QByteArray::number(1000000000 + r);
            w->set("KOD_OKP", dll.Upacks_u(okp + "0000"));
            w->set("OKP_", okp);
            w->setText("NAIM", QStringLiteral("Оборудование %1").arg(r));
            w->setText("ED_IZ", QStringLiteral("шт"));
            w->set("RASH_", "1");
            w->post();
        }
    w->close();
}

// Built on the first call and kept for the run, so benchmarks share the files and see each other's
// changes to them.
Data& data()
{
    static Data d = [] {
        Data r;
        r.root = bench_support::scratchFolder(QStringLiteral("okpd2"));
        r.dll = bench_support::bindLibrary(r.root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!r.dll)
            return r;
        // Compares addresses to number the folders: f0 for okpd2, f1 for one, f2 for big and f3
        // for dop.
        for (QString* f : {&r.okpd2, &r.one, &r.big, &r.dop}) {
            *f = r.root + QStringLiteral("/f%1").arg(f == &r.okpd2 ? 0 : f == &r.one ? 1 : f == &r.big ? 2 : 3);
            QDir().mkpath(*f);
        }
        writeClassifier(r);
        writeResources(r.one, 1, *r.dll);
        writeResources(r.big, kNorms, *r.dll);
        writer(r.dop + QStringLiteral("/EI2.DBF"), schema::TableId::Ei2, "M")->close();
        r.form = MakeTForm1(r.root + QStringLiteral("/bin/"));
        // The form gets a library of its own, bound to the same root, apart from the one in r.dll
        // that the benchmarks pass on directly.
        PartOf<MainWindowState>(*r.form).CommonDll =
            bench_support::bindLibrary(r.root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        r.ok = true;
        return r;
    }();
    return d;
}

void BM_Okpd2BookOpens(benchmark::State& state)
{
    Data& d = data();
    if (!d.ok)
        return state.SkipWithError("no support library");
    for (auto _ : state) {
        // Declared before the book, which is given its address, so the book is destroyed first.
        QTreeWidget tree;
        WOKPD2 book(*d.dll);
        book.Attach(&tree, d.okpd2);
        if (!book.LoadTop() || tree.topLevelItemCount() != kSections)
            return state.SkipWithError("the top level did not load");
    }
    state.counters["entries"] = d.entries;
}

void BM_Okpd2OpenAll(benchmark::State& state)
{
    Data& d = data();
    if (!d.ok)
        return state.SkipWithError("no support library");
    for (auto _ : state) {
        // Building the tree and loading its top level are left out; the clock runs for
        // ExpandAll().
        state.PauseTiming();
        QTreeWidget tree;
        WOKPD2 book(*d.dll);
        book.Attach(&tree, d.okpd2);
        book.LoadTop();
        state.ResumeTiming();
        book.ExpandAll();
        state.PauseTiming();
        int nodes = 0;
        // Counts every item at every level, so a branch that was not loaded shows up as a
        // difference from d.entries.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            ++nodes;
        if (nodes != d.entries)
            return state.SkipWithError("not every entry was loaded");
        book.Close();
        state.ResumeTiming();
    }
}

void BM_Okpd2NameSearch(benchmark::State& state)
{
    Data& d = data();
    if (!d.ok)
        return state.SkipWithError("no support library");
    QTreeWidget tree;
    WOKPD2 book(*d.dll);
    book.Attach(&tree, d.okpd2);
    book.LoadTop();
    int found = 0;
    for (auto _ : state) {
        quint32 recNo = 0;
        // The query is one lower-case word of the stored name "Искомая продукция", so a hit needs
        // a match on part of the text that ignores case.
        found += book.FindByName(QStringLiteral("искомая"), recNo) ? 1 : 0;
    }
    // Every pass must have found something; a single miss fails the whole benchmark.
    if (found != int(state.iterations()))
        state.SkipWithError("the entry was not found");
}

void BM_OkpEditorOpensAndSaves(benchmark::State& state)
{
    Data& d = data();
    if (!d.ok)
        return state.SkipWithError("no support library");
    for (auto _ : state) {
        OkpResursTable t(*d.dll, u'M');
        // The folder was written with one norm, so any other count means the table was misread.
        if (!t.Prepare(d.one, d.dop) || t.Norms().size() != 1)
            return state.SkipWithError("the table did not open");
        const QList<quint32> rows = t.Rows(t.Norms()[0].norm);
        // Changes the last of the norm's 200 rows before saving. The file is not rewritten between
        // passes, so later ones store 2.5 over the 2.5 already saved.
        t.StoreCell(rows.back(), OkpResursTable::Column::Rash, QStringLiteral("2.5"));
        if (!t.Save(*d.form))
            return state.SkipWithError("the save failed");
    }
}

void BM_ResortResursOKP(benchmark::State& state)
{
    Data& d = data();
    if (!d.ok)
        return state.SkipWithError("no support library");
    // The file is written once, so only the first pass is sure to meet the reversed rows; later
    // ones start from what the previous pass left.
    for (auto _ : state)
        if (!OkpResursTable::Resort(*d.form, d.big + QStringLiteral("/Resursy0.dbf"), QStringLiteral("TSTPO_IND")))
            return state.SkipWithError("the re-sort failed");
    state.counters["rows"] = kNorms * kNormRows;
}

BENCHMARK(BM_Okpd2BookOpens)->Unit(benchmark::kMillisecond);
// Three passes are fixed because each also builds, counts and closes a full tree off the clock,
// which the library's own choice of count would not allow for.
BENCHMARK(BM_Okpd2OpenAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Okpd2NameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkpEditorOpensAndSaves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortResursOKP)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while it is being
    // constructed.
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int rc = bench_support::runBenchmarks(argc, argv);
    // Destroys the form while app still exists, since the static holding it lives on past main.
    // When the data could not be built the pointer is null and this does nothing.
    data().form.reset();
    return rc;
}
