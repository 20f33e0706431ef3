// The brand books over a generated fragment folder made once per run
// in a private program folder: 50 groups of 100 brands (5,000), each brand
// with a name of two rows and one price row (5,000), and 10,000 cities. The
// window's opening, a switch of the group with the first screen of its
// brands, a paste of 500 brands with their rows, the prices of a brand opened
// and their close check, and the city list opened on a code. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/Scratch.h"

#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/commondll/Packing.h"
#include "references/brands/FragmentBooks.h"
#include "references/brands/FragmentDictionaries.h"
#include "schema/Schema.h"
#include "tools/BaseGenerator.h"
#include "tools/TableWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Brand keys run from 1 to kGroups * kPerGroup, 5,000 here. kPasted has to stay within that range,
// because BM_Paste500 copies the keys 1 to kPasted.
constexpr int kGroups = 50;
constexpr int kPerGroup = 100;
constexpr int kCities = 10000;
constexpr int kPasted = 500;

// Pads the decimal digits on the left with blanks to 2 * width characters and packs the result, so
// code(7, 4) packs seven blanks and a "7". Rows and lookups both build their keys here and must
// use the same width for a field: 4 for METKA, 3 for KOD_GRP, KOD_ZAV and KOD_GOR. A longer number
// is not cut.
QByteArray code(int n, int width)
{
    return commondll::upacksU(QByteArray::number(n).rightJustified(2 * width, ' '));
}

// Paths and form shared by the benchmarks. base and set end in a slash, so file names are appended
// directly; program does not, so its users add one.
struct Fragment {
    QString program, base, set;
    TForm1Ptr form;
    bool ok = false;
};

// The static local is filled on the first call and handed out by reference afterwards. Each
// benchmark calls this before its loop, so writing the tables stays off the clock, and what one
// benchmark changes on disk is there for the next.
Fragment& fragment()
{
    static Fragment f = [] {
        Fragment r;
        r.program = bench_support::scratchFolder(QStringLiteral("brands/bin"));
        r.base = bench_support::scratchFolder(QStringLiteral("brands/NB/BASE")) + u'/';
        r.set = r.base + QStringLiteral("SPC/Большой/");
        QDir().mkpath(r.set);
        basegen::writeTemplates(r.program);
        // Makes a writer for one table in the set folder. The file name is the part of the schema
        // path after the last backslash, and the fields are those of kind "G", the kind params()
        // also passes.
        const auto table = [&](schema::TableId id) {
            const schema::Table& t = schema::table(id);
            return std::make_unique<basegen::TableWriter>(r.set + t.place.path.section(u'\\', -1),
                                                          t.fieldsFor(QStringLiteral("G")));
        };
        // These four writers stay open together because one pass over groups and brands fills them
        // all.
        auto groups = table(schema::TableId::SpG);
        auto marki = table(schema::TableId::SpO);
        auto names = table(schema::TableId::SpN);
        auto prices = table(schema::TableId::SpZ);
        for (int g = 1; g <= kGroups; ++g) {
            groups->append();
            groups->set("KOD_GRP", code(g, 3));
            groups->setText("NAIM", QStringLiteral("Группа %1").arg(g));
            groups->post();
            for (int m = 1; m <= kPerGroup; ++m) {
                // Numbers brands across groups, so METKA is unique: group 2, brand 1 gives 101,
                // and group 50, brand 100 gives 5,000. The name and price rows join to the brand
                // by this key.
                const int key = (g - 1) * kPerGroup + m;
                marki->append();
                marki->set("KOD_GRP", code(g, 3));
                marki->set("METKA", code(key, 4));
                marki->setText("KOD_POS", QStringLiteral("%1.%2").arg(g).arg(m));
                marki->setText("MARKA", QStringLiteral("М%1").arg(key, 5, 10, QLatin1Char('0')));
                marki->setText("K_MARKA", u"1.0");
                marki->set("KOD_OKP", QByteArray(5, '\x11'));
                for (const char* f : {"KOD_GOST", "SBOR", "TABL", "POZ", "SBOR_R", "TABL_R", "POZ_R"})
                    marki->set(f, QByteArray(3, '\x11'));
                marki->post();
                for (const char16_t* row : {u"А", u"Б"}) {
                    names->append();
                    names->set("METKA", code(key, 4));
                    names->setText("ROST", QString::fromUtf16(row));
                    names->setText(
                        "NAIM",
                        QStringLiteral("Наименование марки %1, строка %2").arg(key).arg(QString::fromUtf16(row)));
                    names->post();
                }
                prices->append();
                prices->set("METKA", code(key, 4));
                // Spreads the prices over factories 1 to 3, the only ones written below; key 7
                // gives 1 + 7 % 3 = 2.
                prices->set("KOD_ZAV", code(1 + key % 3, 3));
                prices->set("C5_O", "1200.00");
                prices->set("C5_TEK", "1000");
                prices->set("FORMULA", "*1.2");
                prices->post();
            }
        }
        for (auto* t : {groups.get(), marki.get(), names.get(), prices.get()})
            t->close();
        auto cities = table(schema::TableId::SpGorod);
        for (int c = 1; c <= kCities; ++c) {
            cities->append();
            cities->set("KOD_GOR", code(c, 3));
            cities->setText("NAIM", QStringLiteral("Город %1").arg(c));
            cities->post();
        }
        cities->close();
        // Factory z lies in city z, and cities 1 to 3 exist, so a price leads to both a factory
        // name and a city name.
        auto zavod = table(schema::TableId::SpZavod);
        for (int z = 1; z <= 3; ++z) {
            zavod->append();
            zavod->set("KOD_ZAV", code(z, 3));
            zavod->setText("NAIM", QStringLiteral("Завод %1").arg(z));
            zavod->set("KOD_GOR", code(z, 3));
            zavod->post();
        }
        zavod->close();
        // A writer closed without an append leaves a table with no rows.
        for (schema::TableId id : {schema::TableId::SpGost, schema::TableId::SpOkp0, schema::TableId::SpOkpN})
            table(id)->close();
        r.form = MakeTForm1(r.program + u'/');
        r.ok = true;
        return r;
    }();
    return f;
}

FragmentParams params()
{
    Fragment& f = fragment();
    return {f.base, QStringLiteral("G"), f.base, f.set, f.program + QStringLiteral("/kalmora.ini")};
}

void BM_OpenWindow(benchmark::State& state)
{
    Fragment& f = fragment();
    for (auto _ : state) {
        // The books are built, opened and closed within each pass, so all of that is timed.
        FragmentBooks books(*f.form, params());
        if (!books.Open())
            state.SkipWithError("the fragment did not open");
        benchmark::DoNotOptimize(books.MarkaCount());
        books.Close();
    }
}

// The group's brands and the texts of a first screen of 30 of them.
void BM_SwitchGroup(benchmark::State& state)
{
    Fragment& f = fragment();
    FragmentBooks books(*f.form, params());
    // Opened once, ahead of the loop, so that only the switching is timed.
    if (!books.Open()) {
        state.SkipWithError("the fragment did not open");
        return;
    }
    for (auto _ : state) {
        dbf::Table& groups = *books.Groups();
        // Moves before reading, so each pass shows a different group from the last; after group 50
        // it wraps to the first.
        groups.Next();
        if (groups.Eof())
            groups.First();
        // Has to follow the move of the groups cursor, since the range is meant for the group now
        // current. The walk below starts again with First() for the same reason.
        books.SetMarkaRange();
        dbf::Table& marki = *books.Marki();
        int shown = 0;
        QString price;
        // Stops after 30 brands or at the end of the range, whichever comes first.
        for (marki.First(); !marki.Eof() && shown < 30; marki.Next(), ++shown) {
            const QByteArray metka = marki.FieldByName("METKA").AsString();
            benchmark::DoNotOptimize(books.LoadMarkaName(metka));
            benchmark::DoNotOptimize(books.CountPrices(metka, price));
        }
        benchmark::DoNotOptimize(books.MarkaCount());
    }
}

void BM_Paste500(benchmark::State& state)
{
    Fragment& f = fragment();
    FragmentBooks books(*f.form, params());
    if (!books.Open()) {
        state.SkipWithError("the fragment did not open");
        return;
    }
    books.SetShowGroup(false);
    QList<QByteArray> keys;
    // With 100 brands to a group, keys 1 to 500 are the brands of groups 1 to 5. They take the
    // same packed form as METKA.
    for (int k = 1; k <= kPasted; ++k)
        keys << code(k, 4);
    // Copied once; each pass pastes the same list again.
    books.CopyMarki(keys);
    for (auto _ : state) {
        if (!books.PasteMarki())
            state.SkipWithError("the paste failed");
    }
    // Lets the library report a rate in brands per second, not in pastes.
    state.SetItemsProcessed(state.iterations() * kPasted);
}

void BM_PricesOpen(benchmark::State& state)
{
    Fragment& f = fragment();
    int key = 1;
    for (auto _ : state) {
        CenaZavodList prices(*f.form);
        if (!prices.Open(f.set, code(key, 4)))
            state.SkipWithError("the prices did not open");
        benchmark::DoNotOptimize(prices.Count());
        benchmark::DoNotOptimize(prices.GetZavodName());
        benchmark::DoNotOptimize(prices.GetGorodName());
        // Steps to the next brand and wraps: 7 becomes 8, and 5,000 becomes 5,000 % 5,000 + 1 = 1.
        // Successive passes therefore do not reopen the same prices.
        key = key % (kGroups * kPerGroup) + 1;
        // The close check is kept off the clock because BM_CloseCheck measures it by itself.
        state.PauseTiming();
        prices.CloseQuery();
        state.ResumeTiming();
    }
}

void BM_CloseCheck(benchmark::State& state)
{
    Fragment& f = fragment();
    for (auto _ : state) {
        state.PauseTiming();
        CenaZavodList prices(*f.form);
        // Opening runs with the clock stopped. The result is kept and tested after the clock
        // restarts, and CloseQuery() is not called if the opening failed.
        const bool opened = prices.Open(f.set, code(7, 4));
        state.ResumeTiming();
        if (!opened || !prices.CloseQuery())
            state.SkipWithError("the close check refused");
    }
}

void BM_CityListOpen(benchmark::State& state)
{
    Fragment& f = fragment();
    for (auto _ : state) {
        WDbfFile::TablePtr cities;
        // The two index names given here are the ones the list below is told to use, so they must
        // be changed together.
        if (!WDbfFile().OpenEx(cities, f.set + QStringLiteral("gorod.dbf"), 0, true,
                               {{QStringLiteral("KODGOR_IND"), QStringLiteral("KOD_GOR"), {}},
                                {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                               QStringLiteral("KODGOR_IND"))) {
            state.SkipWithError("gorod.dbf did not open");
            // Leaves at once, because the list below dereferences cities.
            break;
        }
        TwoColumnsList list(*f.form, QStringLiteral("Города"), *cities, QStringLiteral("KODGOR_IND"),
                            QStringLiteral("NAIM_IND"), CodeUsers{f.set + QStringLiteral("zavod.dbf"), "KOD_GOR"});
        // City 5,000 of 10,000, so the list has to position itself in the middle of the table and
        // not on its first row.
        list.Activate(code(kCities / 2, 3));
        benchmark::DoNotOptimize(list.GetKodText());
        // Closed in every pass, so the next one opens the file anew.
        WDbfFile().Close(cities);
    }
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchGroup)->Unit(benchmark::kMillisecond);
// A fixed count keeps the library from repeating the paste until its time is filled. Pastes go to
// the shared fragment, and five passes ask for 5 * 500 = 2,500 brands.
BENCHMARK(BM_Paste500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PricesOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityListOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rc = bench_support::runBenchmarks(argc, argv);
    // The form sits in a static, which would outlive app; releasing it here destroys it while the
    // application object still exists. If no benchmark ran, this call is the first and builds the
    // fragment.
    fragment().form.reset();
    return rc;
}
