// The book of transport calculations on a fresh copy of the large generated
// base of kind "G" (the shared large installation of
// $TMPDIR/kalmora-bench-openbase/large), its TR_CALC rewritten with fifty
// calculations of five rows in each of its 80 regions (20,000 rows of
// ktr.dbf), the undo mode on: the book opened with its calculation list, a
// page of 40 calculations painted with their tariff colours, an element saved
// with its calculation's tariff, and a key generated after the first; the
// book-wide commands (calculate all, the check, the clone), the list of the
// numbers in use and the check of transport costs against the shared large
// base as the second base. Goals in docs/PERFORMANCE.md.

#include "TransportCalcs.h"

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"
#include "secondbase/SecondBase.h"
#include "transport/ListTrCalc.h"
#include "transport/TForm1CheckTranspRashod.h"
#include "transport/TransportBookCommands.h"
#include "transport/TransportDialogPort.h"

#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "regions/TrCalcIds.h"
#include "tools/BasePlan.h"
#include "transport/TransportCalcBook.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// Builds the columns given to the grid model, one per field name. The colour callback keeps a
// reference to the book, so a model that uses these columns must be gone before the book is.
QList<grid::Column> calcColumns(TransportCalcBook& book)
{
    QList<grid::Column> columns;
    for (const char* f : {"KTR", "NAIM", "RAYON", "TR_RASHOD", "REP_NORM", "CLASS"})
        columns << grid::Column::Field(QString::fromLatin1(f));
    // Index 3 is TR_RASHOD in the list above, so inserting or reordering names before it moves the
    // colour to another column. An empty QVariant leaves the cell without a background of its own;
    // 1 marks a tariff the book does not accept for that ID.
    columns[3].background = [&book](dbf::Table& r) -> QVariant {
        return book.IsKtrTarifValid(r.FieldByName(u"ID").Bytes(), r.FieldByName(u"TR_RASHOD").Bytes()) ? QVariant()
                                                                                                       : QVariant(1);
    };
    return columns;
}

// One working copy with its rewritten book, kept between benchmarks by held(). What one benchmark
// saves or recalculates stays there for those that run later, unless it undoes its own work.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-transport-G"), Undo::On)
    {
        // Without an opened base there is no region list to write from, so m_ready stays false.
        if (!Opened())
            return;
        m_ready = bench_support::writeFiftyCalcsARegion(base.form);
    }
    bool Ready() const { return m_ready; }

private:
    bool m_ready = false;
};

// The slot is a function-local static, handed out by reference so that it can be both filled and
// emptied by callers. main empties it explicitly.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

// The book and the model are built and destroyed inside the timed body, so each pass pays for the
// whole opening. The first row's ID then fetches its elements, as the lower half of an opened
// window would need.
void BM_OpenBook(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int rows = 0;
    for (auto _ : state) {
        TransportCalcBook book(s->base.form);
        if (!book.OpenKtr()) {
            state.SkipWithError("the book did not open");
            return;
        }
        grid::TableModel calcs;
        calcs.SetColumns(calcColumns(book));
        calcs.OpenWatched(book.Table());
        calcs.SetIndex(QStringLiteral("KTR_IND"));
        calcs.SetFilter(TransportCalcBook::KtrFilter({}));
        // The count is taken after the index and the filter are set, so it covers the filtered
        // calculations and not every row of the table.
        rows = calcs.rowCount();
        QByteArray id;
        calcs.ReadRecord(0, [&id](dbf::Table& r) { id = r.FieldByName(u"ID").AsString(); });
        benchmark::DoNotOptimize(book.ElementRecNos(id));
    }
    state.counters["calculations"] = rows;
}

// Each pass builds a new book and model with the clock stopped, so no cell has been asked for
// before timing resumes. The timed part is 40 rows by 6 columns with two roles each, 480 data()
// calls.
void BM_PaintPageOf40(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<TransportCalcBook>(s->base.form);
        book->OpenKtr();
        auto calcs = std::make_unique<grid::TableModel>();
        calcs->SetColumns(calcColumns(*book));
        calcs->OpenWatched(book->Table());
        calcs->SetIndex(QStringLiteral("KTR_IND"));
        calcs->SetFilter(TransportCalcBook::KtrFilter({}));
        // Starts at the middle row: 4000 calculations (80 regions of 50) give rows 2000 to 2039.
        // The page fits only when the list has at least 79 rows.
        const int from = calcs->rowCount() / 2;
        state.ResumeTiming();
        for (int r = from; r < from + 40; ++r)
            for (int c = 0; c < calcs->columnCount(); ++c) {
                benchmark::DoNotOptimize(calcs->data(calcs->index(r, c)));
                benchmark::DoNotOptimize(calcs->data(calcs->index(r, c), Qt::BackgroundRole));
            }
        state.PauseTiming();
        // The model goes first, because its columns refer to the book and it was opened on the
        // book's table.
        calcs.reset();
        book.reset();
        state.ResumeTiming();
    }
}

// Picks one element before timing and then saves that same element over and over; opening and
// searching are not measured.
void BM_SaveElement(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TransportCalcBook book(s->base.form);
    if (!book.OpenKtr()) {
        state.SkipWithError("the book did not open");
        return;
    }
    // An element of a calculation in the middle of the book.
    QByteArray calc;
    dbf::Table& t = book.Table();
    t.First();
    t.MoveBy(int(t.RecordCount() / 2));
    // The middle record may be an element. Rows with a filled DED are passed over until one with
    // an empty DED, which is taken as the calculation.
    while (!t.Eof() && !t.FieldByName(u"DED").AsString().isEmpty())
        t.Next();
    calc = t.FieldByName(u"ID").AsString();
    const std::vector<quint32> elements = book.ElementRecNos(calc);
    if (elements.empty()) {
        state.SkipWithError("no elements");
        return;
    }
    // ElementRecNos gives record numbers, so the first one serves directly as a bookmark. The
    // element's ID and its other values are read from that row.
    t.GotoBookmark({elements.front()});
    const QByteArray element = t.FieldByName(u"ID").AsString();
    KtrElement e = book.ReadElement(t);
    int n = 0;
    bool saved = true;
    for (auto _ : state) {
        // The tariff runs 11, 12 and so on to 16, then 10, then 11 again, so two saves in a row
        // never carry the same value.
        e.TR_RASHOD = QString::number(10 + (++n % 7));
        // An empty result counts as failure. After the first one the && no longer calls
        // EditElement, and the error below replaces the then meaningless timings.
        saved = saved && !book.EditElement(TransportCalcBook::Edit, calc, element, e).isEmpty();
    }
    if (!saved)
        state.SkipWithError("the element was not saved");
}

// Opens the table directly, without the book, and keeps one TrCalcIds for the whole run.
void BM_GenerateIDAfterTheFirst(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    dbf::Table t;
    const QFileInfo file(s->base.state.Base.File(schema::TableId::Ktr).str());
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    TrCalcIds ids(t);
    // The first key is generated outside the loop, so its cost stays out of the figures; a new
    // TrCalcIds inside the loop would bring it back in.
    benchmark::DoNotOptimize(ids.GenerateID());
    for (auto _ : state)
        benchmark::DoNotOptimize(ids.GenerateID());
    t.Close();
}

// The book opened over the session's base, with its book-wide commands.
struct OpenedBook {
    // Members are built in the order of declaration, so book must stay declared before commands,
    // which receives it by reference.
    explicit OpenedBook(TForm1& form) : book(form), commands(form, book) { book.OpenKtr(); }
    TransportCalcBook book;
    TransportBookCommands commands;
};

// The dialogs of the book-wide commands, answered as a person would.
class Answers final : public TransportDialogPort, public ui::InputService {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    // Returns whatever the benchmark put in targets; the list is empty unless it was filled.
    std::vector<RegionState::sRayon> runSelectRayonsDialog(const QString&) override { return targets; }
    bool runSelectSecondBase(SecondBase& chosen) override
    {
        chosen = second;
        return true;
    }
    // Accepts every prompt with the same value, whatever the title or text asks.
    bool inputBox(const QString&, const QString&, QString& value) override
    {
        value = QStringLiteral("100");
        return true;
    }
    std::vector<RegionState::sRayon> targets;
    SecondBase second;
};

// Calculate all over the calculations of the second region (stale, as the
// generator priced them by its own figures) and over the whole book; one run
// each, in this order.
void BM_CalcAllOneRegion(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    OpenedBook opened(s->base.form);
    // Index 1 needs a base of at least two regions. The list is made before the loop and so is not
    // timed.
    const std::vector<QByteArray> calcs = opened.commands.ListedKtr(s->base.regions.RayonList.at(1).RAYON);
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.commands.CalcAllItem1Click(calcs));
    state.counters["calculations"] = double(calcs.size());
}

void BM_CalcAllWholeBook(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    OpenedBook opened(s->base.form);
    const std::vector<QByteArray> calcs = opened.commands.ListedKtr({});
    // The change counter is remembered before the run; if it has not moved afterwards, the run
    // wrote nothing and its time is reported as an error.
    const int changes = s->base.state.ChangeCount;
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.commands.CalcAllItem1Click(calcs));
    if (s->base.state.ChangeCount == changes)
        state.SkipWithError("nothing was written");
    state.counters["calculations"] = double(calcs.size());
}

void BM_CheckWholeBook(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    OpenedBook opened(s->base.form);
    const std::vector<QByteArray> calcs = opened.commands.ListedKtr({});
    for (auto _ : state)
        benchmark::DoNotOptimize(opened.commands.ProverkaButton1Click(calcs, nullptr));
}

// The fifty calculations of a region cloned to ten regions that have none,
// each run undone untimed.
void BM_CloneTo10Regions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    OpenedBook opened(s->base.form);
    Answers answers;
    // Makes the targets Q0 to Q9, with the same code in all three fields.
    for (int i = 0; i < 10; ++i) {
        RegionState::sRayon r;
        r.RAYON = r.RAYON_X = r.POYAS = QStringLiteral("Q%1").arg(i);
        answers.targets.push_back(r);
    }
    const QString source = s->base.regions.RayonList.at(2).RAYON;
    bool done = true;
    for (auto _ : state) {
        done = done && opened.commands.CloneTrCalcItem1Click(source, answers);
        state.PauseTiming();
        // Undo takes the cloned rows out again, so the next pass meets empty targets as the first
        // did; it relies on the session having undo on. The book is reread after the undo, not
        // before, to pick up the restored table.
        s->undo->UndoItem1Click();
        opened.book.Reread();
        state.ResumeTiming();
    }
    if (!done)
        state.SkipWithError("the clone did not write");
}

void BM_ListTrCalc(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const TForm1& form = s->base.form;
    const MainWindowState& mainState = PartOf<MainWindowState>(form);
    const QString materials = mainState.Base.File(schema::TableId::ZPozC).str();
    const QString book = mainState.Base.File(schema::TableId::Ktr).str();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = transport::ListKtrNumbers(materials, book).size();
    state.counters["rows"] = double(rows);
}

// Every material of the working copy against the shared large base.
void BM_CheckTranspRashodTwoNB(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    RegionState& regions = PartOf<RegionState>(form);
    Answers answers;
    // The second base begins as a copy of the first one's installation, and only PathNB is then
    // pointed at the shared base.
    answers.second.base = mainState.Install;
    answers.second.base.PathNB = StoredPath::withSlash(bench_support::installation("large", basegen::Size::large()) +
                                                       QStringLiteral("/NB/DEMO_G"));
    answers.second.rayon = regions.CurRayon;
    ui::installInputs(&answers);
    int materials = 0;
    {
        auto t = OpenPlainTable(mainState.Base.File(schema::TableId::OPoz).str());
        // The fields are compared as raw bytes, so the letter is first converted to the OEM code
        // page.
        const QByteArray tip = CodePage::toOem(u"С");
        for (t->First(); !t->Eof(); t->Next())
            materials +=
                t->FieldByName(u"TIP").Bytes() == tip && t->FieldByName(u"ROST").Bytes() == mainState.RowLetterFirst;
    }
    state.counters["materials"] = materials;
    int findings = 0;
    for (auto _ : state)
        findings = TForm1CheckTranspRashod(form).CheckTranspRashodTwoNB(1, answers, nullptr);
    // The installed pointer refers to the local answers object, so it must be cleared before this
    // function returns; an early return added above would leave it dangling.
    ui::installInputs(nullptr);
    // A negative result means the check did not run, while zero is a valid result with no
    // findings.
    if (findings < 0)
        state.SkipWithError("the check did not run");
    state.counters["findings"] = findings;
}

} // namespace

// Benchmarks run in the order of registration and share one session, so moving a line changes the
// state of the book that later ones meet.
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPageOf40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateIDAfterTheFirst)->Unit(benchmark::kMicrosecond);
// Fixed at one iteration: a second pass would meet calculations already repriced by the first and
// measure different work.
BENCHMARK(BM_CalcAllOneRegion)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcAllWholeBook)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CheckWholeBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneTo10Regions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTrCalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTranspRashodTwoNB)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Releases the session while the application object still exists; left to static destruction,
    // it would be destroyed after app.
    held().reset();
    return code;
}
