// Request and basket positions over the large generated base (100,000
// positions, about 25,000 resources, 80 regions; shared with bench_openbase),
// on a copy of its positions file so the shared base stays as it was; and the
// adjustments covering a position among 500 ranges. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "adjustments/WBazPop.h"
#include "basefiles/TForm1Normativ.h"
#include "core/DeclaredTable.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Scripted.h"
#include "positions/status/TForm1StatusPoz.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace {

// The large base open, then its folders moved to a copy holding the
// positions file (5,000 of its positions marked "З") and the adjustments tables.
class Session {
public:
    Session() : m_root(bench_support::installation("large", basegen::Size::large())), base(m_root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!state.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        const QString positions = state.Base.File(schema::TableId::OPoz).str();
        QDir().mkpath(m_copy.path() + QStringLiteral("/ZEN"));
        QDir().mkpath(m_copy.path() + QStringLiteral("/Popravki"));
        if (!QFile::copy(positions, m_copy.path() + QStringLiteral("/ZEN/o_poz.dbf")))
            return;
        // The tables the commands read stay those of the base (read only).
        std::vector<std::tuple<TableSlot*, QString, QString>> kept;
        for (TableSlot* slot : {&state.O_POZ_Table2, &state.N_POZ_Table, &state.ED_IZM_Table})
            if (slot->Active())
                kept.emplace_back(slot, (*slot)->FilePath(), (*slot)->IndexName());
        for (TableSlot& slot : state.PriceTables)
            if (slot.Active())
                kept.emplace_back(&slot, slot->FilePath(), slot->IndexName());
        state.Base.SetFolders(m_copy.path() + u'/', state.Install.PathDop);
        for (const auto& [slot, path, index] : kept) {
            WDbfFile::TablePtr t;
            OpenBase::Options o;
            o.index = index;
            if (!OpenBase::OpenFile(t, path, o))
                return;
            slot->Adopt(std::move(t));
        }
        if (!markRequests() || !makeAdjustments())
            return;
        m_ready = true;
    }
    ~Session() { base.Close(); }

    bool Ready() const { return m_ready; }
    QByteArray Key() const { return m_key; }

private:
    // "З" on the first rows of 5,000 positions spread over the file.
    bool markRequests()
    {
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, base.state.Base.File(schema::TableId::OPoz).str(), 0))
            return false;
        const QByteArray letter = CodePage::toOem(QStringLiteral("З"));
        const qint64 n = t->RecordCount();
        int marked = 0;
        for (qint64 i = 0; i < n && marked < 5000; i += 7) {
            t->First();
            t->MoveBy(int(i));
            if (t->FieldByName("ROST").AsString() != base.state.RowLetterFirst)
                continue;
            if (m_key.isEmpty())
                m_key = t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                        t->FieldByName("TABL").AsString().leftJustified(3, ' ') +
                        t->FieldByName("POZ").AsString().leftJustified(3, ' ');
            t->Edit();
            t->FieldByName("STATUS").SetAsString(letter);
            t->Post();
            ++marked;
        }
        WDbfFile().Close(t);
        return marked == 5000;
    }
    // 500 ranges of 250 adjustments; a tenth of them cover the first marked key.
    bool makeAdjustments()
    {
        QList<core_test::Row> ranges, adjustments;
        const QByteArray tip = m_key.left(1);
        for (int i = 0; i < 500; ++i) {
            const QByteArray id = QByteArray::number(i % 250 + 1);
            const QByteArray sbor = QByteArray::number(i % 97 + 1);
            const bool covers = i % 10 == 0;
            ranges.append({{"ID", id},
                           {"TIP_OT", tip},
                           {"SBOR_OT", covers ? m_key.mid(1, 3) : sbor},
                           {"TABL_OT", covers ? QByteArray("\x01\x01\x01") : "1"},
                           {"POS_OT", QByteArray("\x01\x01\x01")},
                           {"TIP_DO", tip},
                           {"SBOR_DO", covers ? m_key.mid(1, 3) : sbor},
                           {"TABL_DO", covers ? QByteArray("\xff\xff\xff") : "9"},
                           {"POS_DO", QByteArray("\xff\xff\xff")}});
        }
        for (int i = 1; i <= 250; ++i)
            adjustments.append({{"ID", QByteArray::number(i)},
                                {"KOD", "P-" + QByteArray::number(i)},
                                {"NAIM", "Adjustment " + QByteArray::number(i)}});
        core_test::makeDeclaredTable(m_copy.path() + QStringLiteral("/Popravki/Dbp.dbf"), schema::TableId::Dbp, ranges);
        core_test::makeDeclaredTable(m_copy.path() + QStringLiteral("/Popravki/Obp.dbf"), schema::TableId::Obp,
                                     adjustments);
        OpenBase::Options o;
        o.index = QStringLiteral("ID_IND");
        return base.state.DbpTable.Open(o) && base.state.ObpTable.Open(o);
    }

    QString m_root;
    QTemporaryDir m_copy;
    QByteArray m_key;
    bool m_ready = false;

public:
    bench_support::OpenedBase base;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

Session* session(benchmark::State& state)
{
    return bench_support::heldSession(held(), state);
}

// Goal: under 0.3 s for the list of 5,000 request positions (code, name, unit).
void BM_RequestList5000(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    std::vector<TZayavkaList::Row> rows;
    for (auto _ : state)
        TForm1StatusPoz(s->base.form, s->base.view).ReadStatusPozList(QStringLiteral("З"), rows);
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_RequestList5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 20 ms for "7.1 Очистить статус у текущей позиции..." after Yes:
// the current row's STATUS emptied in one write guard (marked again, untimed).
void BM_ClearStatus(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    MainWindowState& st = s->base.state;
    // The positions table of the copy, on the first marked position's base row.
    st.O_POZ_Table.Close();
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    dbf::Table* t = st.O_POZ_Table.Open(o);
    const QByteArray k = s->Key();
    if (!t || !t->FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3), st.RowLetterFirst})) {
        state.SkipWithError("the marked position is not there");
        return;
    }
    ui::ScriptedMessages boxes;
    ui::installMessages(&boxes);
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t->Edit();
        t->FieldByName("STATUS").SetAsString(CodePage::toOem(QStringLiteral("З")));
        t->Post();
        boxes.expect(QStringLiteral("Очистить статус у текущей позиции?"), ui::MsgResult::Yes);
        state.ResumeTiming();
        cleared += TForm1StatusPoz(s->base.form, s->base.view).ClearStatusIem1Click() ? 1 : 0;
    }
    ui::installMessages(nullptr);
    state.counters["cleared"] = cleared;
}
BENCHMARK(BM_ClearStatus)->Unit(benchmark::kMillisecond)->Iterations(20);

// Goal: under 1 ms for the adjustments of a position among 500 ranges.
void BM_BazPopReadList500(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    const QByteArray k = s->Key();
    std::vector<WBazPop::stDiapason> list;
    for (auto _ : state) {
        list.clear();
        WBazPop(s->base.state.Base).ReadList({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, list);
    }
    state.counters["found"] = double(list.size());
}
BENCHMARK(BM_BazPopReadList500)->Unit(benchmark::kMicrosecond);

// Goal: under 5 s for the basket status over every resource of the base and
// its 80 regions (the protocol written beside the copy).
void BM_SetStatusKorzina(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    QTemporaryDir out;
    TForm1StatusPoz::KorzinaResult r;
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        r = TForm1StatusPoz(s->base.form, s->base.view).SetStatusKorzina(out.filePath("protocol.txt"), feedback);
    }
    state.counters["changed"] = double(r.changed);
    state.counters["protocol lines"] = double(r.lines);
    state.counters["rows written"] = double(r.written);
}
BENCHMARK(BM_SetStatusKorzina)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same answer the slow way, for comparison: for 200 resources, every
// region made current and the position read; counts the answers that differ
// from the one read per resource (expected 0).
void BM_RegionSwitchFor200Resources(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(form).GetRayonList();
    std::vector<QByteArray> keys;
    {
        WDbfFile::TablePtr t;
        WDbfFile().Open(t, mainState.Base.File(schema::TableId::OPoz).str(), 0);
        for (t->First(); !t->Eof() && keys.size() < 200; t->MoveBy(97)) {
            const QString letter = t->FieldByName("TIP").AsText();
            if (WResurs::IsTrud(letter) || WResurs::IsMaterial(letter) || WResurs::IsMashina(letter))
                keys.push_back(t->FieldByName("TIP").AsString() +
                               t->FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                               t->FieldByName("TABL").AsString().leftJustified(3, ' ') +
                               t->FieldByName("POZ").AsString().leftJustified(3, ' '));
        }
        WDbfFile().Close(t);
    }
    int differ = 0, unpriced = 0;
    for (auto _ : state) {
        differ = unpriced = 0;
        TForm1StatusPoz::PriceCounter counter(form, regions);
        for (const QByteArray& k : keys) {
            int slow = 0;
            for (const RegionState::sRayon& r : regions) {
                prices::CurRayonScope scope(form, r);
                PositionRecords::stNormativRead scratch;
                TForm1Normativ(form, scratch).ReadNormativ({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, false);
                slow += scratch.Values[6] < 1e-10L;
            }
            differ += slow != counter.RegionsWithoutPrice({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
            unpriced += slow == int(regions.size());
        }
    }
    state.counters["resources"] = double(keys.size());
    state.counters["unpriced"] = double(unpriced);
    state.counters["differ"] = double(differ);
}
BENCHMARK(BM_RegionSwitchFor200Resources)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
