// The corrections catalogue over a generated catalogue of 20 folders with
// 2,000 corrections each (10 sections of 200, every correction with its full
// name of two slices, a range and two coefficients), made once per run in a
// private installation: the editor window opened on it, a folder node with
// every section below it listed, and the renumbering a drag of the whole list
// makes, inside one change scope of the engine's journal as the command runs
// it. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/Scratch.h"

#include "corrections/WMDSPopravkiTreeView.h"
#include "corrections/WPopravkiMDS.h"
#include "corrections/ui/TMDSPopravkiDialog1.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileOps.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include "platform/base/CodePage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

namespace {

constexpr int kFolders = 20;
constexpr int kSections = 10;
constexpr int kPerSection = 200;

QString programFolder()
{
    return bench_support::scratchFolder(QStringLiteral("corrections")) + QStringLiteral("/Kalmora");
}

QString folderName(int i)
{
    return QStringLiteral("MDS%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The catalogue root, made at the first call.
const QString& catalogue()
{
    static const QString root = [] {
        const QString program = programFolder();
        basegen::writeTemplates(program);
        const QString r = WPopravkiMDS::GetRootDir(program);
        WMDSPopravkiTreeView tree;
        QList<WMDSPopravkiTreeView::stContent> list;
        if (!tree.Open(r, program, QStringLiteral("G"), list))
            return QString();
        for (int f = 0; f < kFolders; ++f) {
            WMDSPopravkiTreeView::stContent c;
            c.VID = QStringLiteral("B");
            c.NAME = QStringLiteral("Методика %1").arg(f);
            c.SUBDIR = folderName(f);
            c.TIP_NB = QStringLiteral("G");
            if (!tree.MakeFolder(c, program))
                return QString();
            WPopravkiMDS mds;
            if (!mds.Open(r, c.SUBDIR))
                return QString();
            dbf::ChangeScope scope;
            for (int s = 0; s < kSections; ++s) {
                WPopravkiMDS::stPopravkaMDS section;
                section.ID_PARENT = WPopravkiMDS::kTopID;
                section.VID = QStringLiteral("O");
                section.SHORTNAME = QStringLiteral("Раздел %1").arg(s + 1);
                QString sectionId;
                mds.AddPopravka(section, sectionId);
                for (int k = 0; k < kPerSection; ++k) {
                    WPopravkiMDS::stPopravkaMDS p;
                    p.ID_PARENT = sectionId;
                    p.VID = QStringLiteral("P");
                    p.CODE = QStringLiteral("%1.%2").arg(s + 1).arg(k + 1);
                    p.SHORTNAME = QStringLiteral("п.%1.%2").arg(s + 1).arg(k + 1);
                    p.FullName = QStringLiteral("Поправка %1 ").arg(k).repeated(30);
                    p.Diapasons = {{QStringLiteral("01-01-001-01"), QStringLiteral("01-01-099-99")}};
                    p.Koeffs = {{QStringLiteral("5"), QStringLiteral("1.15")},
                                {QStringLiteral("3"), QStringLiteral("1.2")}};
                    QString id;
                    mds.AddPopravka(p, id);
                }
            }
            scope.commit();
        }
        return r;
    }();
    return root;
}

// Goal: under 0.5 s. The window made, its tree built and its first folder's
// node shown (2,000 rows with their coefficients, the first row's pages),
// then closed.
void BM_WindowOpen(benchmark::State& state)
{
    if (catalogue().isEmpty()) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    const QString dict = bench_support::scratchFolder(QStringLiteral("corrections")) + QStringLiteral("/dict");
    QDir().mkpath(dict + QStringLiteral("/DOP"));
    auto field = [](const char* name, int width) {
        dbf::FieldDef f;
        f.name = QString::fromLatin1(name);
        f.type = 'C';
        f.width = width;
        return f;
    };
    if (!QFileInfo::exists(dict + QStringLiteral("/DOP/h00_gesn.dbf")))
        dbf::createTable(
            dict + QStringLiteral("/DOP/h00_gesn.dbf"),
            {field("H_", 4), field("NAIM", 40), field("DA_NET", 1), field("SHORT_NAIM", 20), field("TYPE_VALUE", 2)});
    int rows = 0;
    for (auto _ : state) {
        TMDSPopravkiDialog1 w(programFolder(), {});
        w.SetParams(dict, QStringLiteral("G"), dict);
        w.FormActivate();
        rows = int(w.Shown().size());
        w.done(0);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond);

// A 2 MB document in 1251 (10,000 paragraphs, the word "коэффициент" in
// every tenth: 1,000 matches), linked to the first folder.
bool bigDocument()
{
    static const bool made = [] {
        if (catalogue().isEmpty())
            return false;
        QByteArray html = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html><head><meta "
                          "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head><body>\r\n";
        for (int i = 0; i < 10000; ++i) {
            QString p = QStringLiteral("<p>Пункт %1. Производство работ в стесненных условиях застроенной части "
                                       "города, <i>при наличии</i> действующих коммуникаций и сооружений, ")
                            .arg(i + 1);
            p += i % 10 == 0 ? QStringLiteral("<b>коэффициент</b> 1,15.</p>\r\n")
                             : QStringLiteral("<b>поправка</b> 1,15 к затратам.</p>\r\n");
            html += CodePage::toAnsi(p);
        }
        html += "</body></html>\r\n";
        QFile f(QDir::cleanPath(catalogue() + QStringLiteral("/../big.htm")));
        if (!f.open(QIODevice::WriteOnly) || f.write(html) != html.size())
            return false;
        f.close();
        WMDSPopravkiTreeView tree;
        QList<WMDSPopravkiTreeView::stContent> list;
        if (!tree.Open(catalogue(), programFolder(), QStringLiteral("G"), list))
            return false;
        tree.SetFileName(folderName(0), QStringLiteral("big.htm"));
        tree.Close();
        return true;
    }();
    return made;
}

// The window on the first folder with its page "Документ" shown.
std::unique_ptr<TMDSPopravkiDialog1> documentWindow()
{
    const QString dict = bench_support::scratchFolder(QStringLiteral("corrections")) + QStringLiteral("/dict");
    auto w = std::make_unique<TMDSPopravkiDialog1>(programFolder(), TMDSPopravkiDialog1::Guard{});
    w->SetParams(dict, QStringLiteral("G"), dict);
    w->FormActivate();
    w->LowerPages()->setCurrentIndex(w->LowerPages()->count() - 1);
    return w;
}

// Goal: under 1 s. The window opened and its page "Документ" shown on the
// 2 MB document (the window alone: BM_WindowOpen).
void BM_DocumentShow2MB(benchmark::State& state)
{
    if (!bigDocument()) {
        state.SkipWithError("the document could not be made");
        return;
    }
    qsizetype shown = 0;
    for (auto _ : state) {
        auto w = documentWindow();
        shown = w->DocumentView()->document()->characterCount();
        w->done(0);
    }
    state.counters["chars"] = double(shown);
}
BENCHMARK(BM_DocumentShow2MB)->Unit(benchmark::kMillisecond);

// Goal: under 0.3 s. A paragraph selected and a section made from it: the
// section written, the anchor wrapped, the 2 MB document written back and
// shown again.
void BM_BindAndSave2MB(benchmark::State& state)
{
    if (!bigDocument()) {
        state.SkipWithError("the document could not be made");
        return;
    }
    auto w = documentWindow();
    int paragraph = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->Tree()->setCurrentItem(w->Tree()->topLevelItem(0));
        QTextDocument* doc = w->DocumentView()->document();
        QTextCursor c = doc->find(QStringLiteral("Пункт %1.").arg(++paragraph));
        w->DocumentView()->setTextCursor(c);
        state.ResumeTiming();
        w->MakeRazdelButton1Click();
    }
    w->done(0);
}
BENCHMARK(BM_BindAndSave2MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: under 0.3 s. "коэффициент" searched: 1,000 matches highlighted.
void BM_Highlight1000(benchmark::State& state)
{
    if (!bigDocument()) {
        state.SkipWithError("the document could not be made");
        return;
    }
    auto w = documentWindow();
    w->FindTextEdit()->setText(QStringLiteral("КОЭФФИЦИЕНТ"));
    for (auto _ : state)
        w->FindTextEnter();
    state.counters["matches"] = double(w->HighlightCount());
    w->done(0);
}
BENCHMARK(BM_Highlight1000)->Unit(benchmark::kMillisecond);

// Goal: under 0.2 s.
void BM_FolderNodeLoad(benchmark::State& state)
{
    if (catalogue().isEmpty()) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    WPopravkiMDS mds;
    int folder = 0;
    qsizetype listed = 0;
    for (auto _ : state) {
        mds.Open(catalogue(), folderName(folder++ % kFolders));
        listed = mds.GetPopravki(true, WPopravkiMDS::kTopID).size();
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_FolderNodeLoad)->Unit(benchmark::kMillisecond);

// Goal: under 0.3 s.
void BM_DragRenumber2000(benchmark::State& state)
{
    if (catalogue().isEmpty()) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    WPopravkiMDS mds;
    mds.Open(catalogue(), folderName(0));
    QList<WPopravkiMDS::stPopravkaMDS> list = mds.GetPopravki(false, WPopravkiMDS::kTopID);
    for (auto _ : state) {
        WPopravkiMDS::DragMove(list, 0, int(list.size()) - 1); // the first row dropped on the last
        dbf::ChangeScope scope;
        mds.RenumberPoryadok(list);
        scope.commit();
    }
    state.counters["rows"] = double(list.size());
}
BENCHMARK(BM_DragRenumber2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
