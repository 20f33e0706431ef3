// The technical parts and the work-composition test over the large generated
// base (shared with bench_openbase): the look-up of a code among 5,000 code
// ranges of TT\tt.dbf, a 5 MB technical part loaded into a text document,
// and the composition test of every rate. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "calculation/TForm1SostavRabot.h"
#include "calculation/TTechTParts.h"
#include "core/DeclaredTable.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>

namespace {

class Session {
public:
    Session() : m_root(bench_support::installation("large", basegen::Size::large())), base(m_root)
    {
        TForm1& form = base.form;
        form.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!form.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        // The main rows of the rates, in key order; their display codes.
        dbf::Table& t = *form.O_POZ_Table2;
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        QStringList codes;
        for (t.First(); !t.Eof(); t.Next()) {
            const QString letter = t.FieldByName("TIP").AsText();
            if (t.FieldByName("ROST").AsString() != form.RowLetterFirst || WResurs::IsTrud(letter) ||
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
    const TTechTParts parts(s->base.form.CommonDll.get());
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
