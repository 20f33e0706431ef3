// Product codes and resource look-ups over the large generated base (shared
// with the other benchmarks): an OKPD2 code written into 5,000 selected
// positions of a copy of its o_poz.dbf, the collections that use the
// resources of the materials group with the most positions and of the
// smallest contents node holding 500 materials (read-only, over the base
// itself), and the norms holding one resource in a written 2,000,000-row
// one-slot resource part; and the consumption fields of a written
// 2,000,000-row six-slot resource part converted to wider slices. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedTable.h"

#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "core/base/CodePage.h"
#include "core/base/StoredPath.h"
#include "mainwindow/copypaste/TForm1ProductCodes.h"
#include "mainwindow/editing/EditingDialogPort.h"
#include "mainwindow/editing/TForm1ModifRash.h"
#include "mainwindow/editing/TForm1ResursTools.h"
#include "mainwindow/openbase/KeyParts.h"
#include "mainwindow/position/TForm1KodNormativa.h"
#include "mainwindow/view/TForm1FindResursInNorma.h"
#include "mainwindow/view/TForm1Protocol.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Scripted.h"

#include "ground/RecordingView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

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
        f.CommonDll = bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (const int r = opened.Open(); r != 1) {
            qWarning("open %d listed %d", r, opened.Listed());
            return;
        }
        const QString zen = StoredPath::resolve(f.Install.PathNB) + QStringLiteral("/ZEN/");
        QFile::copy(zen + QStringLiteral("o_poz.dbf"), dir.path() + QStringLiteral("/o_poz.dbf"));
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        OpenBase::OpenFile(t, dir.path() + QStringLiteral("/o_poz.dbf"), o);
        f.O_POZ_Table.Adopt(std::move(t));
        dbf::Table& p = *f.O_POZ_Table;
        // The 5,000 first rows of positions spread over the table, and the
        // materials group with the most positions.
        QHash<QByteArray, int> groups;
        const QByteArray c = CodePage::toOem(QStringLiteral("С"));
        int n = 0;
        for (p.First(); !p.Eof(); p.Next()) {
            if (p.FieldByName("ROST").Bytes() != f.RowLetterFirst)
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
                if (contents.FieldByName("ROST").Bytes() == f.RowLetterFirst)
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
        ready = f.CommonDll && selected.size() == 5000 && groupSize > 0;
        if (!ready)
            qWarning("dll %d, selected %d, group %d", f.CommonDll != nullptr, int(selected.size()), groupSize);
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
    c.opened.form.SelectedRecNos = c.selected;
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
        bench_support::fieldsOf({{"TIP", 'C', 1, 0}, {"SBOR", 'C', 3, 0}, {"TABL", 'C', 3, 0}, {"POZ", 'C', 3, 0},
                                 {"KOD", 'C', 10, 0}, {"RASH_1", 'C', 6, 0}}),
        2000000, [&](quint32 r, char* rec) {
            bench_support::put(rec, 1, norm);
            bench_support::put(rec, 2, QByteArray::number(r / 100000 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 5, QByteArray::number((r / 1000) % 100 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 8, QByteArray::number(r % 1000 + 1).rightJustified(3, '0'));
            bench_support::put(rec, 11, r % 20000 == 7 ? wanted : "\x91" + QByteArray::number(r % 19999).rightJustified(9, '0'));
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
        f.FindLists[0].Items.clear();
        found = TForm1FindResursInNorma(f).FindResursInNorma(*parts, code, {});
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_FindResursInNorma2M)->Unit(benchmark::kMillisecond)->Iterations(3);

// "6.1 С расходом ресурсов..." over a base folder of its own whose resource
// part has 2,000,000 six-slot rows (written afresh for the run): every record
// checked, written to the template's layout with slices of 8 bytes in place of
// 6 (a thousand distinct consumptions), renamed over the old table under one
// guard.
void BM_ModifRash2M(benchmark::State& state)
{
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
    const QList<dbf::FieldDef> old = bench_support::fieldsOf({{"TIP", 'C', 1, 0}, {"SBOR", 'C', 3, 0},
                                                              {"TABL", 'C', 3, 0}, {"POZ", 'C', 3, 0},
                                                              {"KOD", 'C', 60, 0}, {"RASH_6", 'C', 36, 0},
                                                              {"ID_RES", 'C', 12, 0}});
    QList<dbf::FieldDef> wider = old;
    wider[5].width = 48;
    const QString templ = program + QStringLiteral("/Kalmora/Shablon/Resurs/r_poz_c.dbf");
    QFile::remove(templ);
    dbf::createTable(templ, wider);
    TForm1 form(program);
    form.CommonDll = bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    form.Install.TipNB = QStringLiteral("G");
    form.Base.SetFolders(base, base);
    // A thousand distinct consumptions.
    std::vector<QByteArray> rash;
    for (int v = 0; v < 1000; ++v)
        rash.push_back(PackFieldText(*form.CommonDll, QString::number(v / 8.0 + 0.001 * v, 'f', 3), 12));
    const QByteArray material = CodePage::toOem(QStringLiteral("С")) + QByteArray("\x11\x11\x12\x11\x11\x13\x11\x11\x14");
    ui::ScriptedMessages messages;
    ui::installMessages(&messages);
    TCommonDLL::SetProgramDir(program);
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString parts = base + QStringLiteral("/ZEN/r_poz_c.dbf");
        if (QFileInfo::exists(parts))
            dbf::deleteTableFiles(parts);
        bench_support::generateTable(parts, old, 2000000, [&](quint32 r, char* rec) {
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
BENCHMARK(BM_ModifRash2M)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
