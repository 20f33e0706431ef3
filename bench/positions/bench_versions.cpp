// Edition numbers and statistics over the large generated base (100,000
// positions, 2,000,000 resource-part rows; shared with bench_openbase), on a
// copy of its positions file so the shared base stays as it was, and the
// text work of a 100,000-line protocol. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/NBStatistics.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1Version.h"
#include "protocols/ProtocolText.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// The large base open, then its folders moved to a copy holding the
// positions file; the resource parts stay those of the base (read only).
class Session {
public:
    Session() : m_root(bench_support::installation("large", basegen::Size::large())), base(m_root)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!state.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        const QString parts = state.R_POZ_C_Table->FilePath();
        const QString positions = state.Base.File(schema::TableId::OPoz).str();
        const QString dict = state.Install.PathDop;
        QDir().mkpath(m_copy.path() + QStringLiteral("/ZEN"));
        if (!QFile::copy(positions, m_copy.path() + QStringLiteral("/ZEN/o_poz.dbf")))
            return;
        state.Base.SetFolders(m_copy.path() + u'/', dict);
        WDbfFile::TablePtr r;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        if (!OpenBase::OpenFile(r, parts, o))
            return;
        state.R_POZ_C_Table.Adopt(std::move(r));
        m_ready = true;
    }
    ~Session() { base.Close(); }

    bool Ready() const { return m_ready; }
    QString Folder() const { return m_copy.path() + u'/'; }
    // A handle of the copy on TSTP_IND.
    WDbfFile::TablePtr Positions() const
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        OpenBase::OpenFile(t, base.state.Base.File(schema::TableId::OPoz).str(), o);
        return t;
    }

private:
    QString m_root;
    QTemporaryDir m_copy;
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

// Goal: under 0.5 s for the counts of the 13 letters and the total.
void BM_Statistics(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    NBStatistics stats;
    for (auto _ : state)
        NBStatistics::Count(s->Folder(), stats);
    state.counters["positions"] = double(stats.Total);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goals: under 3 s for a number in every position (kind 4), under 10 s for
// the materials and machines of every resource part (kind 7), under 2 s to
// clear every position. Numbers alternate so that every run writes.
void BM_WriteVersion(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    const int kind = int(state.range(0));
    TForm1Version version(s->base.form, s->base.view);
    ui::SilentFeedback feedback;
    int number = 0;
    TForm1Version::Outcome out;
    for (auto _ : state) {
        WDbfFile::TablePtr walked = s->Positions();
        if (kind == 0) { // every position has a number to clear
            state.PauseTiming();
            version.WriteVersion(*walked, QStringLiteral("5"), TForm1Version::All, {}, false, feedback);
            state.ResumeTiming();
        }
        out = kind == 0 ? version.ClearVersion(*walked, feedback)
                        : version.WriteVersion(*walked, QString::number(++number % 2 + 5), kind, {}, false, feedback);
        state.PauseTiming();
        WDbfFile().Close(walked);
        state.ResumeTiming();
    }
    state.counters["written"] = double(out.written);
}
BENCHMARK(BM_WriteVersion)->Arg(4)->Arg(7)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// The text work of a 100,000-line protocol: read, Latin letters found, RTF
// made (the editor's share is bench_protocol).
void BM_ProtocolText(benchmark::State& state)
{
    QByteArray file;
    for (int i = 0; i < 100000; ++i)
        file += "  " + QByteArray::number(i + 1) +
                ": \xc5\x31\x30\x31-0102  \xcd\xe5\xf2 \xf6\xe5\xed\xfb C1 \xe2 \xf0\xe5\xe3\xe8\xee\xed\xe5 A\r\n";
    qint64 letters = 0;
    for (auto _ : state) {
        const QString text = ProtocolText::FromFile(file);
        const QList<int> latin = ProtocolText::LatinLetters(text);
        benchmark::DoNotOptimize(ProtocolText::ToRtf(text, latin));
        letters = latin.size();
    }
    state.counters["latin"] = double(letters);
    state.counters["MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_ProtocolText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
