// The technical parts and the work-composition test over the large generated
// base (shared with bench_openbase): the look-up of a code among 5,000 code
// ranges of TT\tt.dbf, a 5 MB technical part loaded into a text document,
// and the composition test of every rate. The position pricing: the set-up
// of the opened base, the determinant of a position, 1,000 rates priced
// with their reads, the pure pricing of a 150-line rate held in memory, built
// afresh and priced again for a further region (also the first set of price
// indexes 2 and 3), the card's panels with and
// without the calculated row, and a 200-rate node of the rates grid with its
// calculated columns. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "basefiles/TForm1Normativ.h"
#include "calculation/PricingCore.h"
#include "calculation/TForm1CardPricing.h"
#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1SostavRabot.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "calculation/TTechTParts.h"
#include "core/CcExc.h"
#include "core/DeclaredTable.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1RaszenkiGrid.h"
#include "openbase/TForm1IndexFiles.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1CenaPanels.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

class Session {
public:
    Session() : m_root(bench_support::installation("large", basegen::Size::large())), base(m_root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!state.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        // The main rows of the rates, in key order; their display codes.
        dbf::Table& t = *state.O_POZ_Table2;
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        QStringList codes;
        for (t.First(); !t.Eof(); t.Next()) {
            const QString letter = t.FieldByName("TIP").AsText();
            if (t.FieldByName("ROST").AsString() != state.RowLetterFirst || WResurs::IsTrud(letter) ||
                WResurs::IsMaterial(letter) || WResurs::IsMashina(letter))
                continue;
            const PositionKey key(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                  t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
            rates.push_back(key);
            if (codes.size() < 10000)
                codes.append(TForm1KodNormativa(form).MakeKodNormativa(key).trimmed());
        }
        if (codes.size() < 10000)
            return;
        QList<core_test::Row> rows;
        for (int i = 0; i + 1 < codes.size(); i += 2)
            rows.append({{"OT", CodePage::toOem(codes[i])},
                         {"DO", CodePage::toOem(codes[i + 1])},
                         {"FILENAME", "part.doc"},
                         {"NAME", "part"},
                         {"LINK", "p1"}});
        ttFile = m_dir.path() + QStringLiteral("/tt.dbf");
        core_test::makeDeclaredTable(ttFile, schema::TableId::TechT, rows);
        code = codes[codes.size() / 2];
        m_ready = true;
    }
    ~Session() { base.Close(); }

    bool Ready() const { return m_ready; }

private:
    QString m_root;
    QTemporaryDir m_dir;
    bool m_ready = false;

public:
    bench_support::OpenedBase base;
    std::vector<PositionKey> rates;
    QString ttFile, code;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void BM_FindTechPartsAmong5000Ranges(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const TTechTParts parts(s->base.state.CommonDll.get());
    std::vector<TTechTParts::Param1> found;
    for (auto _ : state)
        benchmark::DoNotOptimize(parts.FindTechParts(s->ttFile, s->code, QStringLiteral("G"), found, false));
    state.counters["found"] = double(found.size());
}
BENCHMARK(BM_FindTechPartsAmong5000Ranges)->Unit(benchmark::kMillisecond);

void BM_HasSostavRabotOfEveryRate(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int with = 0;
    for (auto _ : state) {
        with = 0;
        const TForm1SostavRabot test(s->base.form);
        for (const PositionKey& k : s->rates)
            with += test.HasSostavRabot(k);
    }
    state.counters["rates"] = double(s->rates.size());
    state.counters["with"] = double(with);
}
BENCHMARK(BM_HasSostavRabotOfEveryRate)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Load5MBTechnicalPart(benchmark::State& state)
{
    // As a word processor writes it: styled paragraphs, a numbered section
    // with its anchor every 20 of them.
    QString body;
    for (int i = 0; body.size() < 5'000'000; ++i) {
        if (i % 20 == 0)
            body += QStringLiteral("<h2><a name=\"p%1\">%1. Раздел</a></h2>").arg(i / 20);
        body += QStringLiteral("<p class=MsoNormal><span style='font-size:10.0pt;font-family:\"Times New Roman\"'>При "
                               "производстве работ в стесненных условиях к нормам применяются коэффициенты, "
                               "указанные в таблице %1.</span></p>")
                    .arg(i);
    }
    const QByteArray bytes =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head><body>" +
        CodePage::toAnsi(body) + "</body></html>";
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(TTechTParts::DecodeHtml(bytes));
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_Load5MBTechnicalPart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrepareCalculation(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(TForm1IndexFiles(s->base.form).PrepareCalculation());
    state.counters["intervals"] = double(PartOf<CalcState>(s->base.form).ResourcePriceTypes.Count());
}
BENCHMARK(BM_PrepareCalculation)->Unit(benchmark::kMillisecond);

void BM_GetOprPosition(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const TForm1KodNormativa codes(s->base.form);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(codes.GetOprPosition(s->rates[i]));
        i = i + 1 == s->rates.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_GetOprPosition)->Unit(benchmark::kMicrosecond);

// 1,000 rates priced for the current region, reads included; items are rates.
void BM_CalcNormaCostOf1000Rates(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const size_t n = std::min<size_t>(1000, s->rates.size());
    std::vector<QString> kods;
    for (size_t i = 0; i < n; ++i)
        kods.push_back(TForm1KodNormativa(form).MakeKodNormativa(s->rates[i]));
    // The look-ups kept across rates, as the card's and the grid's pricing keeps them.
    PricingLookups lookups;
    for (auto _ : state)
        for (size_t i = 0; i < n; ++i) {
            TForm1Pricing::Request r;
            r.key = s->rates[i];
            r.kod = kods[i];
            benchmark::DoNotOptimize(TForm1Pricing(form, &lookups).CalcNormaCost(r).prices[0].GetValue(1));
        }
    state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_CalcNormaCostOf1000Rates)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 3 ms for one rate priced for the current region and its closed
// prices written (no write guard, so no journal); rates in turn. The rows are
// put back as they were after the run.
void BM_ZakrNormaOneRayon(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regions = PartOf<RegionState>(form);
    const size_t n = std::min<size_t>(100, s->rates.size());
    struct Saved {
        dbf::Table* table;
        quint32 recNo;
        QByteArray bytes;
    };
    std::vector<Saved> saved;
    const TForm1Normativ prices(form);
    for (size_t i = 0; i < n; ++i) {
        const PositionKey& k = s->rates[i];
        const QByteArray kind = prices.PriceKind(k.tip);
        dbf::Table* t = kind.size() == 1 ? prices.PriceTable(kind[0]) : nullptr;
        if (!t || !t->FindKey({k.tip, k.sbor, k.tabl, k.poz}))
            continue;
        QByteArray bytes;
        for (int f = 0; f < t->FieldCount(); ++f)
            bytes += t->Fields(f)->Bytes().toByteArray().leftJustified(t->Fields(f)->Size(), ' ');
        saved.push_back({t, t->RecNo(), bytes});
    }
    TForm1ZakrNormaCena zakr(form);
    const TForm1ZakrNormaCena::Koefs ones{1, 1, 1, 1, 1, 1, 1};
    size_t i = 0;
    int written = 0;
    for (auto _ : state) {
        const PositionKey& k = s->rates[i++ % n];
        TForm1ZakrNormaCena::stZakrNormaCena record;
        zakr.CalcZakrNormaForRayon(k, true, false, false, record, ones);
        written += zakr.WriteZakrNormaRayon(k, regions.CurRayon, false, record);
    }
    for (const Saved& r : saved) {
        if (!r.table->GotoBookmark(dbf::Bookmark{r.recNo}))
            continue;
        r.table->Edit();
        int at = 0;
        for (int f = 0; f < r.table->FieldCount(); ++f) {
            const int size = r.table->Fields(f)->Size();
            r.table->Fields(f)->SetAsString(QByteArrayView(r.bytes).sliced(at, size));
            at += size;
        }
        r.table->Post();
    }
    state.counters["written"] = benchmark::Counter(written, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZakrNormaOneRayon)->Unit(benchmark::kMillisecond);

// A rate of 150 lines (labour, machines, materials) held in memory, priced
// for a region without a base region and for one with it.
PricingInput rate150(bool baseRegion)
{
    using namespace LocalSmetaCalculation;
    PricingInput in;
    in.baseKind = 'G';
    const unsigned char letters[] = {0xC3, 0xC6, 0xC8, 0xCC, 0xD2};
    for (int kind = 1; kind <= 5; ++kind)
        in.defPriceTypes.Set(kind, letters[kind - 1]);
    auto interval = [](const char* tip, const char* sbor, const char* sborDo, unsigned char type) {
        CcResourcePriceType t;
        t.SetLowerBound(tip, sbor, "     ");
        t.SetUpperBound(tip, sborDo, "яяяяя");
        t.SetPriceType(type);
        return t;
    };
    in.priceTypes.Insert(interval("З", "      ", "   999", 0xC3));
    in.priceTypes.Insert(interval("Х", "      ", "999999", 0xC8));
    in.priceTypes.Insert(interval("С", "      ", "999999", 0xCC));
    in.priceTypes.Sort();
    in.kod = QStringLiteral("Е01-01-001-01");
    in.tip = CodePage::toOem(u"Е");
    in.split = CcKodSplit("Е", "     1", "    1", "    1");
    in.stored = {1520.35L, 820.17L, 110.5L, 12040.9L, 0, 0, 0};
    for (int i = 0; i < 150; ++i) {
        const char* letter = i == 0 ? "З" : i < 20 ? "Х" : "С";
        const int collection = i == 0 ? 1 : i < 20 ? 91 : 101 + i % 300;
        const QString number = QString::number(i + 1).rightJustified(4, u'0');
        PricingRow row;
        row.rv.Kod = QString::fromUtf8(letter) + QString::number(collection) + u'-' + number;
        if (i % 2)
            row.rv.Kod = row.rv.Kod.toLower();
        row.split = CcKodSplit(letter, QString::number(collection).rightJustified(6, u' '), "     ", number + u' ');
        row.rv.Rashod = 1.37L;
        row.rv.Cena1 = 120.53L;
        row.rv.Cena2 = 15.27L;
        row.rv.TRUD_4 = 0.57L;
        row.baseCena1 = 12.53L;
        row.baseCena2 = 1.27L;
        row.baseTrud4 = 0.57L;
        in.rows.push_back(row);
    }
    if (baseRegion) {
        in.baseRegion = in.current;
        in.baseRegion->c = {1400, 150, 80, 11, 1200};
    }
    return in;
}

void BM_PricingCore150(benchmark::State& state, bool baseRegion)
{
    const PricingInput in = rate150(baseRegion);
    for (auto _ : state)
        benchmark::DoNotOptimize(PricingCore::CalcNormaCost(in).prices[0].GetValue(1));
}
BENCHMARK_CAPTURE(BM_PricingCore150, OwnRegion, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PricingCore150, WithBaseRegion, true)->Unit(benchmark::kMicrosecond);

// The rate built once, then priced for two regions in turn (their prices of
// the lines and stored rows differ); each iteration prices one region.
void BM_PricingCore150FurtherRegion(benchmark::State& state)
{
    const PricingInput a = rate150(false);
    PricingInput b = a;
    for (PricingRow& row : b.rows) {
        row.rv.Cena1 *= 1.17L;
        row.rv.Cena2 *= 1.09L;
    }
    b.stored = {1780.2L, 905.3L, 121.7L, 13810.4L, 0, 0, 0};
    PricingRate rate(a);
    rate.Price(a);
    bool second = true;
    for (auto _ : state) {
        const PricingInput& in = second ? b : a;
        rate.SetRegion(in);
        benchmark::DoNotOptimize(rate.Price(in).prices[0].GetValue(1));
        second = !second;
    }
    state.counters["rebuilt"] = rate.Rebuilt();
}
BENCHMARK(BM_PricingCore150FurtherRegion)->Unit(benchmark::kMicrosecond);

// The first set alone (price index 1, as the card's row of price kind 0), the rate built for it or
// for every set. Build: each iteration builds the rate and prices it; else it
// is built once and each iteration prices one of two regions. priceKind 1:
// the closing's (price index 2, the first set of the resource part).
void BM_PricingRate150FirstSet(benchmark::State& state, PricingRate::Sets sets, bool build, int priceKind = 0)
{
    PricingInput a = rate150(false);
    a.priceKind = priceKind;
    PricingInput b = a;
    for (PricingRow& row : b.rows) {
        row.rv.Cena1 *= 1.17L;
        row.rv.Cena2 *= 1.09L;
    }
    if (build) {
        for (auto _ : state)
            benchmark::DoNotOptimize(PricingRate(a, sets).Price(a, true).prices[0].GetValue(1));
        return;
    }
    PricingRate rate(a, sets);
    rate.Price(a, true);
    bool second = true;
    for (auto _ : state) {
        const PricingInput& in = second ? b : a;
        rate.SetRegion(in);
        benchmark::DoNotOptimize(rate.Price(in, true).prices[0].GetValue(1));
        second = !second;
    }
}
BENCHMARK_CAPTURE(BM_PricingRate150FirstSet, BuiltForAllSets, PricingRate::Sets::All, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PricingRate150FirstSet, BuiltForTheFirstSet, PricingRate::Sets::FirstOnly, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PricingRate150FirstSet, FurtherRegionForAllSets, PricingRate::Sets::All, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PricingRate150FirstSet, FurtherRegionForTheFirstSet, PricingRate::Sets::FirstOnly, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PricingRate150FirstSet, FurtherRegionOfTheClosing, PricingRate::Sets::All, false, 1)
    ->Unit(benchmark::kMicrosecond);

// The first set of price index 2 or 3 (the resource part's, as the closing
// prices it), the rate built once and each iteration pricing one of two
// regions.
void BM_PricingRate150PriceIndexFurtherRegion(benchmark::State& state, int priceKind)
{
    BM_PricingRate150FirstSet(state, PricingRate::Sets::All, false, priceKind);
}
BENCHMARK_CAPTURE(BM_PricingRate150PriceIndexFurtherRegion, 2, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PricingRate150PriceIndexFurtherRegion, 3, 2)->Unit(benchmark::kMicrosecond);

// Every rate of the large base read for its regions as the closing reads
// it, its first set alone priced region after region both ways: without the
// norm's Calc where the rate allows it, and with the Calc for every rate.
// Price index 2 as the closing prices it (the rate built for every set, the
// stored values cleared), 3 as the card's prices by region (built for the
// first set, the stored values as read). Every field a caller reads is
// compared to the bit; args: regions (0 all), every n-th rate. Not a time.
std::string resultBits(const PricingResult& r)
{
    std::string text;
    char item[64];
    for (const LocalSmetaCalculation::CcPrices& set : r.prices) {
        for (const auto& [key, value] : set.items()) {
            std::snprintf(item, sizeof item, " %d=%La", key, value);
            text += item;
        }
        text += '\n';
    }
    for (const long double v : r.overheads) {
        std::snprintf(item, sizeof item, " %La", v);
        text += item;
    }
    text += " expenses " + std::to_string(r.otherExpenses.Count());
    for (const QString& t : r.texts)
        text += '|' + t.toStdString();
    text += r.measure ? r.measure->toStdString() : std::string("-");
    text += r.enlarged ? " enlarged" : " ordinary";
    for (const TTechPokazatel::stPokazateli& p : r.indicators)
        text += ' ' + p.ID.toStdString() + '=' + p.VALUE_TEK.toStdString();
    return text + r.indicatorFailure.toStdString();
}

struct BothWays {
    std::atomic<long> prices{0}, withoutCalc{0}, differ{0}, ratesWithoutCalc{0}, ratesWithCalc{0};

    // One price both ways; the first few that differ are shown.
    void Compared(const PricingInput& in, const std::string& a, const std::string& b)
    {
        ++prices;
        if (a != b && differ++ < 5)
            std::fprintf(stderr, "differs: %s price kind %d\n%s\n%s\n", in.kod.toUtf8().constData(), in.priceKind,
                         a.c_str(), b.c_str());
    }
    // A rate's regions done, `shortWay` of them priced the short way.
    void RateDone(long shortWay)
    {
        withoutCalc += shortWay;
        (shortWay > 0 ? ratesWithoutCalc : ratesWithCalc)++;
    }
};

// The rates keys[0], keys[step], ... read for the regions as the closing reads
// them, a batch at a time on this thread, each rate's inputs then priced on
// four workers: price(closing, card), price index 2 as the closing prices it
// (the stored values cleared) and 3 as the card's prices by region.
template <class Price>
void readAndPriceOnWorkers(
    TForm1& form, const std::vector<RegionState::sRayon>& regions, const std::vector<PositionKey>& keys, size_t step,
    size_t batch, Price&& price, const std::function<void(size_t done)>& afterBatch = [](size_t) {})
{
    LinePriceCache lines(form, regions, {});
    const TForm1Pricing::KeepReads keep(form);
    const unsigned workers = 4;
    for (size_t from = 0; from < keys.size(); from += batch * step) {
        std::vector<std::vector<PricingInput>> read;
        for (size_t i = from; i < std::min(keys.size(), from + batch * step); i += step) {
            PricingRegions reads =
                TForm1ZakrNormaCena(form).ReadForRayonList(keys[i], true, true, false, regions, &lines);
            std::vector<PricingInput> inputs;
            for (size_t k = 0; k < reads.Count(); ++k)
                inputs.push_back(reads.For(k));
            read.push_back(std::move(inputs));
        }
        std::atomic<size_t> next{0};
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back([&] {
                for (size_t j = next++; j < read.size(); j = next++) {
                    std::vector<PricingInput> closing = read[j], card = read[j];
                    for (PricingInput& in : closing) {
                        in.priceKind = 1;
                        in.stored[0] = in.stored[1] = in.stored[2] = in.stored[3] = in.stored[4] = 0;
                    }
                    for (PricingInput& in : card)
                        in.priceKind = 2;
                    price(closing, card);
                }
            });
        for (std::thread& t : threads)
            t.join();
        afterBatch(std::min(keys.size(), from + batch * step));
    }
}

// One rate's regions in turn, both ways.
void priceBothWays(const std::vector<PricingInput>& inputs, PricingRate::Sets sets, BothWays& out)
{
    std::unique_ptr<PricingRate> fast, whole;
    long without = 0;
    for (const PricingInput& in : inputs) {
        std::string a, b;
        try {
            if (fast) {
                fast->SetRegion(in);
            } else {
                fast = std::make_unique<PricingRate>(in, sets);
            }
            a = resultBits(fast->Price(in, true));
            without += fast->PricedWithoutCalc();
        } catch (const CcExc& e) {
            fast.reset();
            a = e.what();
        }
        try {
            if (whole) {
                whole->SetRegion(in);
            } else {
                whole = std::make_unique<PricingRate>(in, sets);
                whole->AlwaysCalc(true);
            }
            b = resultBits(whole->Price(in, true));
        } catch (const CcExc& e) {
            whole.reset();
            b = e.what();
        }
        out.Compared(in, a, b);
    }
    out.RateDone(without);
}

void BM_FirstSetWithoutCalcEveryRate(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regionState = PartOf<RegionState>(form);
    std::vector<RegionState::sRayon> regions = regionState.RayonList;
    if (state.range(0) > 0 && size_t(state.range(0)) < regions.size())
        regions.resize(size_t(state.range(0)));
    const size_t step = size_t(std::max<int64_t>(1, state.range(1)));
    BothWays index2, index3;
    for (auto _ : state)
        readAndPriceOnWorkers(
            form, regions, s->rates, step, 256,
            [&](std::vector<PricingInput>& closing, std::vector<PricingInput>& card) {
                priceBothWays(closing, PricingRate::Sets::All, index2);
                priceBothWays(card, PricingRate::Sets::FirstOnly, index3);
            },
            [&](size_t done) {
                std::fprintf(stderr, "%zu of %zu rates, %ld differ\n", done, s->rates.size(),
                             index2.differ.load() + index3.differ.load());
            });
    for (const auto& [name, r] : {std::pair<const char*, BothWays*>{"2", &index2}, {"3", &index3}}) {
        std::printf("price index %s: %ld prices, %ld without the Calc, %ld differ; rates %ld without, %ld with\n", name,
                    r->prices.load(), r->withoutCalc.load(), r->differ.load(), r->ratesWithoutCalc.load(),
                    r->ratesWithCalc.load());
        state.counters[std::string("differ") + name] = double(r->differ.load());
    }
    state.counters["regions"] = double(regions.size());
}
BENCHMARK(BM_FirstSetWithoutCalcEveryRate)->Args({0, 1})->Unit(benchmark::kSecond)->Iterations(1);

// The enlarged rates of the large base (type letter У) read for every region
// as the closing reads them, each priced region after region by one rate
// (SetRegion: on a copy of its build) and by a rate built afresh for each
// region: price index 2 as the closing prices it and 3 as the card's prices
// by region, the first set alone, then every set; every field compared to
// the bit. Arg: every n-th enlarged rate. Not a time.
void priceRepricedAndFresh(const std::vector<PricingInput>& inputs, PricingRate::Sets sets, BothWays& out)
{
    std::unique_ptr<PricingRate> rate;
    long copied = 0;
    const auto priced = [](PricingRate& r, const PricingInput& in, bool firstSetOnly) {
        try {
            return resultBits(r.Price(in, firstSetOnly));
        } catch (const CcExc& e) {
            return std::string(e.what());
        }
    };
    for (const PricingInput& in : inputs) {
        std::string a, b;
        try {
            if (rate) {
                rate->SetRegion(in);
                copied += !rate->Rebuilt();
            } else {
                rate = std::make_unique<PricingRate>(in, sets);
            }
            a = priced(*rate, in, true) + priced(*rate, in, false);
        } catch (const CcExc& e) {
            rate.reset();
            a = e.what();
        }
        try {
            PricingRate fresh(in, sets);
            b = priced(fresh, in, true) + priced(fresh, in, false);
        } catch (const CcExc& e) {
            b = e.what();
        }
        out.Compared(in, a, b);
    }
    out.RateDone(copied);
}

void BM_EnlargedRepricedEveryRate(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regionState = PartOf<RegionState>(form);
    const std::vector<RegionState::sRayon> regions = regionState.RayonList;
    const size_t step = size_t(std::max<int64_t>(1, state.range(0)));
    std::vector<PositionKey> enlarged;
    for (const PositionKey& key : s->rates)
        if (CodePage::fromOem(key.tip).toLower() == u"у")
            enlarged.push_back(key);
    BothWays index2, index3;
    for (auto _ : state)
        readAndPriceOnWorkers(form, regions, enlarged, step, 64,
                              [&](std::vector<PricingInput>& closing, std::vector<PricingInput>& card) {
                                  priceRepricedAndFresh(closing, PricingRate::Sets::All, index2);
                                  priceRepricedAndFresh(card, PricingRate::Sets::FirstOnly, index3);
                              });
    for (const auto& [name, r] : {std::pair<const char*, BothWays*>{"2", &index2}, {"3", &index3}}) {
        std::printf("price index %s: %ld prices, %ld on a copy of the build, %ld differ; rates %ld\n", name,
                    r->prices.load(), r->withoutCalc.load(), r->differ.load(),
                    r->ratesWithoutCalc.load() + r->ratesWithCalc.load());
        state.counters[std::string("differ") + name] = double(r->differ.load());
        state.counters[std::string("copied") + name] = double(r->withoutCalc.load());
    }
    state.counters["rates"] = double((enlarged.size() + step - 1) / step);
    state.counters["regions"] = double(regions.size());
}
BENCHMARK(BM_EnlargedRepricedEveryRate)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1);

// The card's calculation port provided for the scope, as InstallCalculation does.
class CardPricingProvided {
public:
    explicit CardPricingProvided(TForm1& form) : m_ports(PartOf<PortTable>(form)), m_pricing(form)
    {
        m_ports.Provide<PositionPricing>(m_pricing);
    }
    ~CardPricingProvided() { m_ports.Withdraw<PositionPricing>(m_pricing); }
    PricingLookups& Lookups() { return m_pricing.Lookups(); }

private:
    PortTable& m_ports;
    TForm1CardPricing m_pricing;
};

// The price panels of the card (headless view, nothing painted), without
// and with the calculated row, the same work in every run whatever the load:
// Seen: one untimed pass over a fixed set of the large base's rates warms the
// files and the look-ups, then two rounds of the set are timed. New: after
// that pass, the next set of rates, none shown before, once. Cold: the
// look-ups emptied before each card of the set, as for the first card after
// an opening.
constexpr size_t kCardSet = 200;
enum class Cards { Seen, New, Cold };

// The untimed pass (a function of its own, so a profile can leave it out).
[[gnu::noinline]] void showCards(TForm1CenaPanels& panels, const std::vector<PositionKey>& rates)
{
    for (size_t i = 0; i < kCardSet; ++i)
        panels.ShowCenaPanels(rates[i]);
}

void BM_CardPanels(benchmark::State& state, bool calculated, Cards cards)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s || s->rates.size() < 2 * kCardSet)
        return;
    TForm1& form = s->base.form;
    std::optional<CardPricingProvided> pricing;
    if (calculated)
        pricing.emplace(form);
    // The calculated row is shown only with its button down.
    s->base.view.down[QStringLiteral("CalcResPanelSpeedButton1")] = calculated;
    TForm1CenaPanels panels(form, s->base.view);
    showCards(panels, s->rates);
    const size_t first = cards == Cards::New ? kCardSet : 0;
    size_t i = 0;
    for (auto _ : state) {
        if (cards == Cards::Cold && pricing) {
            state.PauseTiming();
            pricing->Lookups().Clear();
            state.ResumeTiming();
        }
        panels.ShowCenaPanels(s->rates[first + i]);
        i = i + 1 == kCardSet ? 0 : i + 1;
    }
}
BENCHMARK_CAPTURE(BM_CardPanels, StoredRowOnly, false, Cards::Seen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2 * kCardSet);
BENCHMARK_CAPTURE(BM_CardPanels, WithCalculatedRow, true, Cards::Seen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2 * kCardSet);
BENCHMARK_CAPTURE(BM_CardPanels, StoredRowOnlyNew, false, Cards::New)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCardSet);
BENCHMARK_CAPTURE(BM_CardPanels, WithCalculatedRowNew, true, Cards::New)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCardSet);
BENCHMARK_CAPTURE(BM_CardPanels, WithCalculatedRowCold, true, Cards::Cold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCardSet);

// A node of the rates grid with 200 unit rates, the common and unit-rate
// columns shown, the calculated columns priced: the first fill after an
// opening, and the node filled again (the resources' look-ups kept).
void BM_RaszenkiNode200Calculated(benchmark::State& state, bool again)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const QByteArray e = CodePage::toOem(u"Е");
    std::vector<WKnigaID::stChild> node;
    for (const PositionKey& key : s->rates) {
        if (key.tip != e)
            continue;
        WKnigaID::stChild child;
        child.TIP = key.tip;
        child.SBOR = key.sbor;
        child.TABL = key.tabl;
        child.POZ = key.poz;
        child.Kod = TForm1KodNormativa(form).MakeKodNormativa(key);
        node.push_back(child);
        if (node.size() == 200)
            break;
    }
    CardPricingProvided pricing(form);
    TForm1RaszenkiGrid grid(form, s->base.view, s->base.kniga);
    if (again)
        grid.FillFromList(node, QString());
    for (auto _ : state) {
        if (!again)
            pricing.Lookups().Clear();
        grid.FillFromList(node, QString());
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.counters["rows"] = grid.RowCount() - 1;
}
BENCHMARK_CAPTURE(BM_RaszenkiNode200Calculated, First, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_RaszenkiNode200Calculated, Again, true)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
