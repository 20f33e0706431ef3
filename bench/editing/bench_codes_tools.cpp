// Product codes and resource look-ups over the large generated base (shared
// with the other benchmarks): an OKPD2 code written into 5,000 selected
// positions of a copy of its o_poz.dbf, the collections that use the
// resources of the materials group with the most positions and of the
// smallest contents node holding 500 materials (read-only, over the base
// itself), and the norms holding one resource in a written 2,000,000-row
// one-slot resource part; the consumption fields of a written
// 2,000,000-row six-slot resource part converted to wider slices; and 1,000
// materials selected in the contents tree of a working copy bound to their
// KSR group nodes. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedTable.h"

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "copypaste/TForm1ProductCodes.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1KodKSR.h"
#include "edits/TForm1ModifRash.h"
#include "edits/TForm1ResursTools.h"
#include "ground/ChecksState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1FindResursInNorma.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Scripted.h"
#include "protocols/TForm1Protocol.h"
#include "undo/TForm1UndoSnapshots.h"

#include "ground/RecordingView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

class Okpd2Port : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    bool hasOKPD2Book() const override { return true; }
    bool runOKPD2Book(const QString&, const QString&, bool, QString& chosen) override
    {
        chosen = code;
        return true;
    }
    QString code;
};

struct Codes {
    Codes() : opened(largeRoot())
    {
        TForm1& f = opened.form;
        MainWindowState& state = PartOf<MainWindowState>(f);
        state.CommonDll = bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (const int r = opened.Open(); r != 1) {
            qWarning("open %d listed %d", r, opened.Listed());
            return;
        }
        const QString zen = StoredPath::resolve(state.Install.PathNB) + QStringLiteral("/ZEN/");
        QFile::copy(zen + QStringLiteral("o_poz.dbf"), dir.path() + QStringLiteral("/o_poz.dbf"));
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        OpenBase::OpenFile(t, dir.path() + QStringLiteral("/o_poz.dbf"), o);
        state.O_POZ_Table.Adopt(std::move(t));
        dbf::Table& p = *state.O_POZ_Table;
        // The 5,000 first rows of positions spread over the table, and the
        // materials group with the most positions.
        QHash<QByteArray, int> groups;
        const QByteArray c = CodePage::toOem(QStringLiteral("С"));
        int n = 0;
        for (p.First(); !p.Eof(); p.Next()) {
            if (p.FieldByName("ROST").Bytes() != state.RowLetterFirst)
                continue;
            if (++n % 10 == 0 && selected.size() < 5000)
                selected.push_back(p.RecNo());
            if (p.FieldByName("TIP").Bytes() == c)
                ++groups[p.FieldByName("DED").AsString()];
        }
        for (auto it = groups.begin(); it != groups.end(); ++it)
            if (it.value() > groupSize)
                group = it.key(), groupSize = it.value();
        // The materials under each contents node, its descendants' included;
        // the smallest node holding at least 500.
        {
            QHash<QByteArray, QByteArray> parent;
            dbf::Table contents;
            contents.SetDatabaseName(zen);
            contents.SetTableName(QStringLiteral("n_tabl.dbf"));
            contents.Open();
            for (contents.First(); !contents.Eof(); contents.Next())
                if (contents.FieldByName("ROST").Bytes() == state.RowLetterFirst)
                    parent.insert(contents.FieldByName("ID").AsString(), contents.FieldByName("DED").AsString());
            QHash<QByteArray, int> below;
            for (auto it = groups.begin(); it != groups.end(); ++it) {
                QByteArray node = it.key();
                for (int depth = 0; !node.trimmed().isEmpty() && depth < 64; ++depth) {
                    below[node] += it.value();
                    node = parent.value(node);
                }
            }
            for (auto it = below.begin(); it != below.end(); ++it)
                if (it.value() >= 500 && (nodeSize == 0 || it.value() < nodeSize))
                    node500 = it.key(), nodeSize = it.value();
        }
        ready = state.CommonDll && selected.size() == 5000 && groupSize > 0;
        if (!ready)
            qWarning("dll %d, selected %d, group %d", state.CommonDll != nullptr, int(selected.size()), groupSize);
    }
    bench_support::OpenedBase opened;
    QTemporaryDir dir;
    std::vector<quint32> selected;
    QByteArray group;
    int groupSize = 0;
    QByteArray node500;
    int nodeSize = 0;
    bool ready = false;
};

Codes& codes()
{
    static Codes c;
    return c;
}

// "Внести код ОКПД2..." into 5,000 selected positions: the keys taken, one
// guard, a located write a position.
void BM_Okpd2Into5000(benchmark::State& state)
{
    Codes& c = codes();
    if (!c.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    c.opened.state.SelectedRecNos = c.selected;
    Okpd2Port port;
    int n = 0;
    for (auto _ : state) {
        port.code = QStringLiteral("25.11.%1").arg(++n % 90 + 10);
        TForm1ProductCodes(c.opened.form, c.opened.view).KodOKPD2Item1Click(port);
    }
}
BENCHMARK(BM_Okpd2Into5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The collections using the resources of a contents node (and its descendants).
void whereUsed(benchmark::State& state, const QByteArray& id, int resources)
{
    Codes& c = codes();
    if (!c.ready || resources == 0) {
        state.SkipWithError("the large base did not open or has no such node");
        return;
    }
    ui::SilentFeedback progress;
    qsizetype pairs = 0;
    for (auto _ : state) {
        const auto found = TForm1ResursTools(c.opened.form, c.opened.view).FindSborForResurs(id, progress);
        pairs = found ? found->size() : -1;
    }
    state.counters["resources"] = resources;
    state.counters["pairs"] = double(pairs);
}

// The largest materials group.
void BM_WhereUsedOfGroup(benchmark::State& state)
{
    whereUsed(state, codes().group, codes().groupSize);
}
BENCHMARK(BM_WhereUsedOfGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

// The smallest contents node whose subtree holds 500 materials or more.
void BM_WhereUsedOf500(benchmark::State& state)
{
    whereUsed(state, codes().node500, codes().nodeSize);
}
BENCHMARK(BM_WhereUsedOf500)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Вся база" for one code in a one-slot resource part of 2,000,000 rows
// (written once to the temp folder): one statement with both letter forms,
// 100 findings with their protocol lines and entries.
void BM_FindResursInNorma2M(benchmark::State& state)
{
    Codes& c = codes();
    if (!c.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    TForm1& f = c.opened.form;
    ChecksState& checks = PartOf<ChecksState>(f);
    const QString code = QStringLiteral("С101-0001");
    ClGetKod::Parts key;
    if (!TForm1KodNormativa(f).ParseKod(code, 'G', false, key)) {
        state.SkipWithError("the code does not split");
        return;
    }
    const QByteArray wanted = KeyBytes(key.tip, 0, 1) + KeyPart3(key.sbor) + KeyPart3(key.tabl) + KeyPart3(key.poz);
    const QByteArray norm = CodePage::toOem(QStringLiteral("Е"));
    const QString path = bench_support::generateTable(
        bench_support::tempFolder(QStringLiteral("kalmora-bench-find")) + QStringLiteral("/r_poz_c.dbf"),
        bench_support::fieldsOf({{"TIP", 'C', 1, 0},
                                 {"SBOR", 'C', 3, 0},
                                 {"TABL", 'C', 3, 0},
                                 {"POZ", 'C', 3, 0},
                                 {"KOD", 'C', 10, 0},
                                 {"RASH_1", 'C', 6, 0}}),
        2000000, [&](quint32 r, char* rec) {
            bench_support::put(rec, 1, norm);
            bench_support::put(rec, 2, QByteArray::number(r / 100000 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 5, QByteArray::number((r / 1000) % 100 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 8, QByteArray::number(r % 1000 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 11,
                               r % 20000 == 7 ? wanted : "\x91" + QByteArray::number(r % 19999).rightJustified(9, '0'));
            bench_support::put(rec, 21, "1.0");
        });
    WDbfFile::TablePtr parts;
    OpenBase::Options o;
    if (path.isEmpty() || !OpenBase::OpenFile(parts, path, o)) {
        state.SkipWithError("the resource part could not be written");
        return;
    }
    QDir().mkpath(QFileInfo(TForm1Protocol::ProtocolFile(f)).path());
    int found = 0;
    for (auto _ : state) {
        checks.FindLists[0].Items.clear();
        found = TForm1FindResursInNorma(f).FindResursInNorma(*parts, code, {});
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_FindResursInNorma2M)->Unit(benchmark::kMillisecond)->Iterations(3);

// "6.1 С расходом ресурсов..." over a base folder of its own whose resource
// part has 1,000,000 or 2,000,000 six-slot rows (written afresh for the run):
// every record checked, written to the template's layout with slices of 8
// bytes in place of 6 (a thousand distinct consumptions), renamed over the old
// table under one guard.
void BM_ModifRash(benchmark::State& state)
{
    const quint32 count = quint32(state.range(0));
    Codes& c = codes();
    if (!c.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    const QString root = bench_support::tempFolder(QStringLiteral("kalmora-bench-modifrash"));
    const QString program = root + QStringLiteral("/bin");
    const QString base = root + QStringLiteral("/NB");
    QDir().mkpath(program + QStringLiteral("/Kalmora/Shablon/Resurs"));
    QDir().mkpath(base + QStringLiteral("/ZEN"));
    const QList<dbf::FieldDef> old = bench_support::fieldsOf({{"TIP", 'C', 1, 0},
                                                              {"SBOR", 'C', 3, 0},
                                                              {"TABL", 'C', 3, 0},
                                                              {"POZ", 'C', 3, 0},
                                                              {"KOD", 'C', 60, 0},
                                                              {"RASH_6", 'C', 36, 0},
                                                              {"ID_RES", 'C', 12, 0}});
    QList<dbf::FieldDef> wider = old;
    wider[5].width = 48;
    const QString templ = program + QStringLiteral("/Kalmora/Shablon/Resurs/r_poz_c.dbf");
    QFile::remove(templ);
    dbf::createTable(templ, wider);
    TForm1Ptr held = MakeTForm1(program);
    TForm1& form = *held;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    mainState.CommonDll = bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    mainState.Install.TipNB = QStringLiteral("G");
    mainState.Base.SetFolders(base, base);
    // A thousand distinct consumptions.
    std::vector<QByteArray> rash;
    for (int v = 0; v < 1000; ++v)
        rash.push_back(PackFieldText(*mainState.CommonDll, QString::number(v / 8.0 + 0.001 * v, 'f', 3), 12));
    const QByteArray material =
        CodePage::toOem(QStringLiteral("С")) + QByteArray("\x11\x11\x12\x11\x11\x13\x11\x11\x14");
    ui::ScriptedMessages messages;
    ui::installMessages(&messages);
    TCommonDLL::SetProgramDir(program);
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString parts = base + QStringLiteral("/ZEN/r_poz_c.dbf");
        if (QFileInfo::exists(parts))
            dbf::deleteTableFiles(parts);
        bench_support::generateTable(parts, old, count, [&](quint32 r, char* rec) {
            bench_support::put(rec, 1, CodePage::toOem(QStringLiteral("Е")));
            bench_support::put(rec, 2, QByteArray::number(r / 100000 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 5, QByteArray::number((r / 1000) % 100 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 8, QByteArray::number(r % 1000 + 1).rightJustified(3, '0'));
            for (int k = 0; k < 6; ++k) {
                bench_support::put(rec, 11 + 10 * k, material);
                bench_support::put(rec, 71 + 6 * k, rash[size_t((r + 7 * quint32(k)) % 1000)]);
            }
        });
        messages.expect(QStringLiteral("Модифицировать поля"), ui::MsgResult::Yes);
        state.ResumeTiming();
        if (!TForm1ModifRash(form).ModifRASHrpozcdbfItem1Click()) {
            state.SkipWithError("the conversion failed");
            break;
        }
        state.PauseTiming();
        rows = dbf::readHeader(parts).recordCount;
        state.ResumeTiming();
    }
    TCommonDLL::SetProgramDir(QString());
    ui::installMessages(nullptr);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ModifRash)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Привязать ресурсы по коду группы КСР" on a working copy of the large base
// (in the run's scratch folder) with the real undo: the
// first 1,000 materials of the contents tree, each under a group node of its
// own category whose SRC_KOD is set to the material's code (the generated
// codes share no group part), so every resource moves to another group and
// 1,000 groups are renumbered. The selection is made and the command undone
// outside the timing.
class KsrSession {
public:
    static constexpr int kResources = 1000;

    KsrSession() : m_root(bench_support::largeWorkingCopy("kalmora-bench-ksr")), base(m_root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        KnigaState& knigaState = PartOf<KnigaState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        knigaState.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        InstallKniga(base.world, base.handedKniga);
        if (!state.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        TForm1KnigaTabs(form, base.view, base.kniga).InitKnigaID();
        if (!knigaState.KnigaID)
            return;
        if (!Select() || !SetGroupCodes())
            return;
        undo = bench_support::startUndo(base.world, base.view, base.navigator, m_root);
        m_ready = true;
    }
    ~KsrSession()
    {
        bench_support::stopUndo(base.form);
        base.Close();
        PartOf<KnigaState>(base.form).KnigaID.reset();
    }
    bool Ready() const { return m_ready; }

    // The tree read afresh (an undo clears it) and the first kResources
    // materials selected, the last one current.
    bool Select()
    {
        WKnigaID& kniga = *PartOf<KnigaState>(base.form).KnigaID;
        kniga.Fill();
        m_nodes.clear();
        collect(kniga, kniga.TreeModel().Root());
        if (int(m_nodes.size()) != kResources)
            return false;
        if (m_picked.empty())
            for (const WKnigaID::Node* n : m_nodes)
                m_picked.push_back({n->Rec, n->Parent->Rec.ID.trimmed(), {}});
        QItemSelectionModel& s = *kniga.SelectionModel();
        s.clearSelection();
        QItemSelection all;
        for (const WKnigaID::Node* n : m_nodes) {
            const QModelIndex i = kniga.TreeModel().IndexOf(n);
            all.select(i, i);
        }
        s.select(all, QItemSelectionModel::Select);
        s.setCurrentIndex(kniga.TreeModel().IndexOf(m_nodes.back()), QItemSelectionModel::NoUpdate);
        return kniga.SelectedNodes().size() == size_t(kResources);
    }

    // The selected materials whose base row is bound to their new group.
    int Bound()
    {
        TForm1& f = base.form;
        MainWindowState& state = PartOf<MainWindowState>(f);
        dbf::Table& positions = *state.O_POZ_Table2;
        TagScope tag(positions, QStringLiteral("TSTPR_IND"));
        int bound = 0;
        for (const Picked& p : m_picked)
            if (positions.FindKey({UpperLetter(p.rec.TIP), KeyPart3(p.rec.SBOR), KeyPart3(p.rec.TABL),
                                   KeyPart3(p.rec.POZ), state.RowLetterFirst}) &&
                positions.FieldByName("DED").AsString().trimmed() == p.group)
                ++bound;
        return bound;
    }

private:
    // Materials in tree order; only the materials' category is opened.
    void collect(WKnigaID& kniga, WKnigaID::Node& node)
    {
        for (size_t i = 0; i < node.Children.size() && m_nodes.size() < size_t(kResources); ++i) {
            WKnigaID::Node& child = *node.Children[i];
            if (child.Rec.Vid == 'N') {
                if (child.Rec.Kod.trimmed().startsWith(u'С'))
                    m_nodes.push_back(&child);
            } else if (child.Rec.ID.startsWith(m_letter)) {
                kniga.Expand(child);
                collect(kniga, child);
            }
        }
    }

    // SRC_KOD of the last materials group nodes (none holding a selected
    // material), one a selected material's code.
    bool SetGroupCodes()
    {
        QSet<QByteArray> sources;
        for (const Picked& p : m_picked)
            sources.insert(p.parent);
        dbf::Table contents;
        contents.SetTableName(base.state.Base.File(schema::TableId::NTabl).str());
        contents.Open();
        std::vector<quint32> groups;
        for (contents.First(); !contents.Eof(); contents.Next()) {
            const QByteArray id = contents.FieldByName("ID").AsString().trimmed();
            if (id.startsWith(m_letter) && contents.FieldByName("VID").AsString() == "G" &&
                contents.FieldByName("ROST").AsString() == base.state.RowLetterFirst && !sources.contains(id))
                groups.push_back(contents.RecNo());
        }
        if (groups.size() < size_t(kResources))
            return false;
        groups.erase(groups.begin(), groups.end() - kResources);
        for (size_t i = 0; i < groups.size(); ++i) {
            Picked& p = m_picked[i];
            contents.GotoBookmark(dbf::Bookmark{groups[i]});
            contents.Edit();
            contents.FieldByName("SRC_KOD").SetAsString(CodePage::toOem(p.rec.Kod.trimmed()));
            contents.Post();
            p.group = contents.FieldByName("ID").AsString().trimmed();
        }
        contents.Close();
        return true;
    }

    QString m_root;
    const QByteArray m_letter = CodePage::toOem(QStringLiteral("С"));
    // The selection's nodes (gone once the command refreshes the tree) and
    // what is kept of them.
    std::vector<const WKnigaID::Node*> m_nodes;
    struct Picked {
        WKnigaID::MyRec rec;
        QByteArray parent;
        QByteArray group; // the node it is bound to
    };
    std::vector<Picked> m_picked;
    bool m_ready = false;

public:
    kniga::HeadlessTreeView tree;
    bench_support::OpenedBase base;
    TForm1UndoSnapshots* undo = nullptr;
};

std::unique_ptr<KsrSession>& ksrSession()
{
    static std::unique_ptr<KsrSession> s;
    return s;
}

void BM_KodKSRBind1000(benchmark::State& state)
{
    KsrSession* s = bench_support::heldSession(ksrSession(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    int bound = 0;
    for (auto _ : state) {
        if (!s->Select()) {
            state.SkipWithError("the materials could not be selected");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        TForm1KodKSR(form, s->base.view).PrivResursPoKodKSRItem1Click();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        bound = s->Bound();
        if (bound != KsrSession::kResources) {
            state.SkipWithError("not every material was bound");
            return;
        }
        s->undo->UndoItem1Click();
    }
    state.counters["bound"] = bound;
}
BENCHMARK(BM_KodKSRBind1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    ksrSession().reset();
    return status;
}
