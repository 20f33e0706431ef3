// "Новых ресурсов..." over a working copy of the large generated base: 5,000
// new materials with every attribute (a name over two rows, unit,
// determinant, both prices, transport, storage, masses, cargo class,
// transport scheme, product code), bound to the 50 contents nodes of their
// KSR groups, the undo journal on. Goal in docs/PERFORMANCE.md: under 10 s.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "ground/StateParts.h"
#include "priceimport/ConverterLines.h"

#include "edits/TForm1SourceKod.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "priceimport/TForm1AddNewResurs.h"

#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>

#include <memory>

namespace {

constexpr int kGroups = 50;
constexpr int kPerGroup = 100;

QString groupCode(int g, int n)
{
    return QStringLiteral("С%1.1-01.01-%2").arg(g + 1, 2, 10, QChar(u'0')).arg(n + 1, 4, 10, QChar(u'0'));
}

// The working copy with the first kGroups nodes of the materials' category
// given the KSR groups of the new codes.
QString prepared()
{
    const QString root = bench_support::largeWorkingCopy("kalmora-bench-new-resources");
    QDirIterator it(root, {QStringLiteral("n_tabl.dbf")}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        return root;
    dbf::Table contents;
    contents.SetTableName(it.next());
    contents.Open();
    int g = 0;
    for (contents.First(); !contents.Eof() && g < kGroups; contents.Next()) {
        const QByteArray id = contents.FieldByName("ID").AsString();
        if (CodePage::fromOem(id.left(1)) != u"С" || contents.FieldByName("DED").AsString().trimmed().isEmpty())
            continue;
        contents.Edit();
        contents.FieldByName("SRC_KOD").SetAsString(
            CodePage::toOem(WConvertMinstroyCodeToKlmCode::NormalizeKod(groupCode(g++, 0)).left(10)));
        contents.Post();
    }
    contents.Close();
    return root;
}

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(prepared(), Undo::On, Copy::Removed)
    {
        if (!Opened() || base.regions.RayonList.empty())
            return;
        base.regions.CurRayon = base.regions.RayonList.front();
        for (int g = 0; g < kGroups; ++g)
            for (int n = 0; n < kPerGroup; ++n) {
                CsPrice p;
                p.Kind = QStringLiteral("С");
                p.Code = groupCode(g, n);
                p.Name = QStringLiteral("Материал строительный номер %1 группы %2, ").arg(n).arg(g).repeated(6);
                p.Unit = QStringLiteral("м3");
                p.C1 = QStringLiteral("%1.50").arg(100 + n);
                p.C2 = QStringLiteral("%1.00").arg(90 + n);
                p.Qual = QStringLiteral("3");
                p.Transp = QStringLiteral("1.5");
                p.Storage = QStringLiteral("2");
                p.Cargo = QStringLiteral("1");
                p.NetMass = QStringLiteral("100");
                p.GrossMass = QStringLiteral("105");
                p.OPK = QStringLiteral("123456");
                p.TrScheme = QStringLiteral("7");
                port.lines.push_back(std::move(p));
            }
    }
    bool Ready() const { return Opened() && !port.lines.empty(); }

    bench_support::ConverterLines port;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void BM_NewMaterials(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    ui::ScriptedMessages boxes;
    boxes.onUnexpected = [](const QString&) {};
    ui::installMessages(&boxes);
    int added = 0;
    TForm1AddNewResurs command(s->base.form, s->base.view);
    bench_support::NoProtocols protocols; // the protocol file is enough
    for (auto _ : state)
        added = command.AddNewResursItem1Click(s->port, s->base.navigator, protocols);
    ui::installMessages(nullptr);
    if (added != kGroups * kPerGroup)
        state.SkipWithError(qPrintable(boxes.texts().join(u'\n')));
    state.counters["added"] = added;
    state.counters["unbound"] = double(command.Findings().size()); // resources of no group node
}
BENCHMARK(BM_NewMaterials)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
