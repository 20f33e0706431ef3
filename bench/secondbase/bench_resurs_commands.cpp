// The commands of the replacement history on a working copy of the large
// base (undo on): a material replaced across the whole base, the same walk
// when no norm holds it, the removal of 100 planted groups of duplicate rows,
// the history tab filled for a norm of 200 records, one resource of a norm
// edited and recorded. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedInstallation.h"

#include "basefiles/TForm1Lookups.h"
#include "core/TWriteGuard.h"
#include "edits/EditingDialogPort.h"
#include "edits/PositionEditorServices.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1ResursGrid.h"
#include "secondbase/TForm1ChangeResursInSbornik.h"
#include "secondbase/TForm1DeleteDoubleRecord.h"
#include "secondbase/TForm1EditResurs.h"
#include "secondbase/ZamenaResursView.h"
#include "tools/BasePlan.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <climits>
#include <cstdlib>
#include <map>
#include <set>

namespace {

bench_support::NoProtocols noProtocols; // the protocol file is enough

using bench_support::WorkingSession;

class Session : public WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-resurs-commands"), Undo::On) {}
    bool Ready() const { return Opened(); }
    TForm1& form() { return base.form; }
    MainWindowState& state() { return base.state; }

    // The display code of the material whose number of norms is nearest to
    // `norms`, read from the resource part; `held` gets that number.
    QString MaterialHeldBy(int norms, int& held)
    {
        std::map<QByteArray, std::set<QByteArray>> by;
        dbf::Table t;
        t.SetTableName(state().Base.File(schema::TableId::RPozC).str());
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray norm = t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() +
                                    t.FieldByName("TABL").AsString() + t.FieldByName("POZ").AsString();
            const QByteArray kod = t.FieldByName("KOD").AsString();
            for (qsizetype at = 0; at + 10 <= kod.size(); at += 10) {
                const QByteArray code = kod.mid(at, 10);
                if (CodePage::fromOem(code.left(1)).toUpper() == u"С")
                    by[CodePage::toOem(CodePage::fromOem(code.left(1)).toUpper()) + code.mid(1)].insert(norm);
            }
        }
        QByteArray best;
        int bestDiff = INT_MAX;
        for (const auto& [code, holders] : by)
            if (std::abs(int(holders.size()) - norms) < bestDiff) {
                bestDiff = std::abs(int(holders.size()) - norms);
                best = code;
                held = int(holders.size());
            }
        return CodePage::fromOem(TForm1Lookups(form()).MakeKodResursa(best, QStringLiteral("G"))).trimmed();
    }

    QString material, other;
    int held = 0;
};

std::unique_ptr<Session> g_session;

// Goal: under 10 s.
void BM_ReplaceMaterialWholeBase(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    s->material = s->MaterialHeldBy(5000, s->held);
    int unused = 0;
    s->other = s->MaterialHeldBy(10, unused);
    ChangeResursParams params;
    params.OldKod = s->material;
    params.NewKod = s->other;
    params.Range = 1;
    TForm1ChangeResursInSbornik::Outcome out;
    for (auto _ : state) {
        ui::Feedback progress;
        out = TForm1ChangeResursInSbornik(s->form(), s->base.view).Run(params, progress, noProtocols);
    }
    state.counters["holding"] = double(s->held);
    state.counters["norms"] = double(out.norms);
    if (out.failed || out.norms == 0)
        state.SkipWithError("nothing replaced");
}
BENCHMARK(BM_ReplaceMaterialWholeBase)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 5 s. The material replaced above: no norm holds it now.
void BM_WalkWithNoNormHoldingIt(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    if (s->material.isEmpty())
        s->material = s->MaterialHeldBy(0, s->held);
    ChangeResursParams params;
    params.OldKod = s->material;
    params.NewKod = s->other.isEmpty() ? s->material : s->other;
    params.Range = 1;
    TForm1ChangeResursInSbornik::Outcome out;
    for (auto _ : state) {
        ui::Feedback progress;
        out = TForm1ChangeResursInSbornik(s->form(), s->base.view).Run(params, progress, noProtocols);
    }
    state.counters["norms"] = double(out.norms);
    if (out.norms != 0)
        state.SkipWithError("a norm still held it");
}
BENCHMARK(BM_WalkWithNoNormHoldingIt)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 3 s.
void BM_DeleteDuplicates100Groups(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    TForm1DeleteDoubleRecord::Outcome out;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A copy of each of 100 rows spread over the table.
            dbf::Table t;
            t.SetTableName(s->state().Base.File(schema::TableId::OPoz).str());
            t.Open();
            const qint64 n = t.RecordCount();
            std::vector<QList<QByteArray>> rows;
            for (int g = 0; g < 100; ++g) {
                t.First();
                t.MoveBy(int(n * g / 100));
                QList<QByteArray> row;
                for (int i = 0; i < t.FieldCount(); ++i)
                    row << t.Fields(i)->AsString();
                rows.push_back(row);
            }
            for (const auto& row : rows) {
                t.Append();
                for (int i = 0; i < t.FieldCount(); ++i)
                    t.Fields(i)->SetAsString(row[i]);
                t.Post();
            }
        }
        s->state().O_POZ_Table->Refresh();
        state.ResumeTiming();
        out = TForm1DeleteDoubleRecord(s->form()).DeleteDoubleRecordItem1Click(noProtocols);
    }
    state.counters["groups"] = double(out.groups);
    if (out.groups < 100)
        state.SkipWithError("fewer groups than planted");
}
BENCHMARK(BM_DeleteDuplicates100Groups)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 20 ms.
void BM_HistoryTabFor200Records(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    dbf::Table& positions = *s->state().O_POZ_Table;
    positions.First();
    const PositionKey norm(positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                           positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString());
    WZamenaResurs history(s->state().Base, s->state().CommonDll.get());
    std::vector<WZamenaResurs::stZamenaResurs> records;
    const PositionKey a(CodePage::toOem(QStringLiteral("С")), "\x01\x01\x01", "\x02\x02\x02", "\x03\x03\x03");
    if (history.GetZamenaPoz(norm, records) < 200)
        TWriteGuard::Run(QStringLiteral("bench"), [&] {
            for (int i = history.GetZamenaPoz(norm, records); i < 200; ++i)
                history.AddZamenaResursEx(norm, a, QString::number(i % 9 + 1), a, QString::number((i + 1) % 9 + 1));
        });
    s->base.view.pages[QString::fromLatin1(ZamenaResursView::kPages)] = ZamenaResursView::kTabPage;
    for (auto _ : state)
        ZamenaResursView(s->form(), s->base.view).ShowZamenaResursForPoz(norm);
    state.counters["rows"] = double(s->base.view.rowCount(QString::fromLatin1(ZamenaResursView::kGrid)));
}
BENCHMARK(BM_HistoryTabFor200Records)->Unit(benchmark::kMillisecond);

class TypedEditor final : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    bool runEditResursDialog(EditResursValues& values) override
    {
        values.Rash = rash;
        return true;
    }
    QString rash;
};

// Goal: under 50 ms.
void BM_EditOneResource(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    MainWindowState& st = s->state();
    const QString grid = QString::fromLatin1(TForm1ResursGrid::kGrid);
    // A norm with a resource part, in the middle of the base.
    dbf::Table& positions = *st.O_POZ_Table;
    positions.First();
    positions.MoveBy(int(positions.RecordCount() / 2));
    for (; !positions.Eof(); positions.Next()) {
        const PositionKey key(positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                              positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString());
        TForm1ResursGrid(s->form(), s->base.view).ShowResursParty(key);
        if (s->base.view.rowCount(grid) > 2 && !s->base.view.cellText(grid, 0, 1).trimmed().isEmpty())
            break;
    }
    s->base.view.setCurrentRow(grid, 1);
    TypedEditor editor;
    int n = 0;
    bool ok = true;
    for (auto _ : state) {
        editor.rash = QString::number(++n % 9 + 1) + QStringLiteral(".5");
        s->base.view.setCurrentRow(grid, 1);
        ok = TForm1EditResurs(s->form(), s->base.view).ChangeResursItem1Click(editor) && ok;
    }
    if (!ok)
        state.SkipWithError("not written");
}
BENCHMARK(BM_EditOneResource)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    g_session.reset();
    return code;
}
