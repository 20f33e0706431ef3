// "Цен ресурсов..." over a working copy of the shared large base of kind "G"
// (100,000 positions, 80 regions), the undo mode on: 50,000 converted price
// lines (the resources with a price, С, Х, З, П, taken in turn) written into
// region 51 as the command writes them, every price overwritten, the
// correspondence chooser cancelled. Goal in docs/PERFORMANCE.md: under 5 s.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "priceimport/ConverterLines.h"

#include "core/OpenBase.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Scripted.h"
#include "priceimport/ImportDialogPort.h"
#include "priceimport/TForm1ImportCenaExcel.h"
#include "priceimport/TForm1ImportTekCena.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// The number of lines, not of distinct resources: with fewer codes in the base, the codes repeat.
constexpr int kLines = 50'000;

// No correspondence table is chosen.
class NoCorrespondence final : public ImportDialogPort {
public:
    QString openTekCenaFile() override { return {}; }
    // An empty optional stands for a cancelled choice.
    std::optional<int> runListBoxDialog(const ListChoice&) override { return std::nullopt; }
    int runSelectSootEtalFileDialog(const QString&, bool&, QString&, bool&) override { return 0; }
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>&) override { return false; }
};

// Builds the converter's lines from codes that exist in the base. Ready() checks the outcome
// afresh instead of keeping a flag: the base open, region 51 current and at least one line made.
class Session : public bench_support::WorkingSession {
public:
    Session()
        : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-price-list-import"), Undo::On, Copy::Removed)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        // Region names are trimmed before the comparison. If none matches, the current region
        // stays as it was and Ready() returns false.
        for (const RegionState::sRayon& r : regions.RayonList)
            if (r.RAYON.trimmed() == u"51")
                regions.CurRayon = r;
        // Local to the constructor, so this table is closed again before the timed command runs.
        WDbfFile::TablePtr positions;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTPR_IND");
        // Leaving here means no lines are made, which Ready() reports as false.
        if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), o))
            return;
        QStringList codes;
        const TForm1KodNormativa kody(form);
        QList<QByteArray> letters;
        for (const char16_t* l : {u"С", u"Х", u"З", u"П"})
            letters << CodePage::toOem(QString::fromUtf16(l));
        dbf::Table& t = *positions;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray tip = t.FieldByName("TIP").AsString();
            // Types and row letters are compared as OEM bytes; taking the first row alone yields
            // one code per position.
            if (letters.contains(tip) && t.FieldByName("ROST").AsString() == state.RowLetterFirst)
                codes << kody.MakeKodNormativa({tip, KeyPart3(t.FieldByName("SBOR").AsString()),
                                                KeyPart3(t.FieldByName("TABL").AsString()),
                                                KeyPart3(t.FieldByName("POZ").AsString())});
        }
        // The test for an empty list also keeps the remainder below from dividing by zero.
        for (int i = 0; i < kLines && !codes.isEmpty(); ++i) {
            CsPrice p;
            p.Code = codes[i % codes.size()];
            p.C1 = QStringLiteral("%1.50").arg(10 + i % 97);
            p.C2 = QStringLiteral("%1.25").arg(5 + i % 89);
            port.lines.push_back(std::move(p));
        }
    }
    bool Ready() const { return Opened() && base.regions.CurRayon.RAYON.trimmed() == u"51" && !port.lines.empty(); }

    // The port hands out a copy of its lines, so they are still here for the "lines" counter after
    // the run.
    bench_support::ConverterLines port;
    NoCorrespondence dialogs;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void BM_PriceListLines(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    ui::ScriptedMessages boxes;
    // A message nobody expected is passed over without action here; the collected texts become the
    // error text if nothing is written.
    boxes.onUnexpected = [](const QString&) {};
    ui::installMessages(&boxes);
    int written = 0;
    bench_support::NoProtocols protocols; // the protocol file is enough
    for (auto _ : state) {
        // Both expectations are queued before the command starts, the overwrite question first and
        // the closing message second, and again for each pass.
        boxes.expect(TForm1ImportTekCena::kOverwrite, ui::MsgResult::Yes);
        boxes.expect(TForm1ImportCenaExcel::kDone);
        written = TForm1ImportCenaExcel(s->base.form).ImportCenaItem1Click(s->port, s->dialogs, protocols);
    }
    // The boxes are local to this function, so they are uninstalled before it returns; their texts
    // can still be read below.
    ui::installMessages(nullptr);
    state.counters["lines"] = double(s->port.lines.size());
    state.counters["written"] = written;
    if (written <= 0)
        state.SkipWithError(qPrintable(boxes.texts().join(u'\n')));
}
// Runs once, because a second pass would overwrite prices that are already the new ones.
BENCHMARK(BM_PriceListLines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Releases the working copy's session before the application object is destroyed.
    held().reset();
    return code;
}
