// The price lists of a materials collection the size of the large base's
// largest (5,165 resources, a heading of three levels every 50): "Forma1" for
// one region, and for all 80 regions of the large base "Forma1_Gorizont" and
// "Forma1_Vertical" as RTF and "Forma1_Gorizont" as a workbook; the widening
// of the columns and the whole document each.
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "reportengine/TextMeasurer.h"
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypusk.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace LocalSmetaCalculation;

namespace {

// Every character as wide as the size in half-points times 3.5 twips, about Times New Roman's mean.
class FixedAdvance final : public TextMeasurer {
public:
    // The width depends on the number of characters and the font size alone, so the widening of
    // columns gives the same result on machines with different fonts.
    double TextWidthTwips(const CtFont& font, const QString& text) override
    {
        // Ten characters at size 16 (8 points) give 10 * 16 * 3.5 = 560 twips.
        return text.size() * font.GetSize() * 3.5;
    }
};

// Builds the same tree for the same arguments. All three headings are added before every 50th
// resource, while their numbers advance at different rates: at i = 50 they read section 1,
// subsection 1, group 2, and at i = 500 section 2, subsection 6, group 11. With 5,165 resources
// that makes 104 sets of headings, 312 elements on top of the resources.
void fillTree(CcSbornik& tree, int resources, int regions = 1)
{
    tree.SetLetter(kLetterMaterials);
    tree.SetRayonCount(regions);
    for (int i = 0; i < resources; ++i) {
        if (i % 50 == 0) {
            CcSbornikRazdel razdel(&tree);
            razdel.SetNaim(QStringLiteral("Раздел %1. Материалы для общестроительных работ").arg(i / 500 + 1));
            razdel.SetLevel(1);
            tree.AddElement(&razdel);
            CcSbornikSubRazdel sub(&tree);
            sub.SetNaim(QStringLiteral("Подраздел %1. Бетоны, растворы").arg(i / 100 + 1));
            sub.SetLevel(2);
            tree.AddElement(&sub);
            CcSbornikGroup group(&tree);
            group.SetNaim(QStringLiteral("Группа %1. Бетоны тяжелые").arg(i / 50 + 1));
            group.SetLevel(3);
            tree.AddElement(&group);
        }
        CcSbornikResource res(&tree);
        // Padded to four digits: i = 7 gives С101-0007. Numbers from 10,000 up would be longer,
        // not cut, so codes stay distinct.
        res.SetKod(QStringLiteral("С101-%1").arg(i, 4, 10, QChar(u'0')));
        res.SetNaim(QStringLiteral("Бетон тяжелый, крупность заполнителя 20 мм, класс B%1").arg(i % 60));
        res.SetEdIzm(QStringLiteral("м3"));
        // Counts resources alone, from 1: the first one after the second set of headings is 51.
        res.SetNomerPP(QString::number(i + 1));
        res.SetMassa(QString::number(2400 + i % 100));
        for (int r = 0; r < regions; ++r) {
            CcRayon rayon;
            // Both prices grow with the resource and with the region, so neighbouring rows and
            // regions differ. For i = 100 and r = 2 they are 1000 + 137 + 20 = 1157 and 900 + 121
            // + 18 = 1039.
            rayon.GetPrices().SetValue(1, 1000.0L + i * 1.37L + r * 10.0L);
            rayon.GetPrices().SetValue(2, 900.0L + i * 1.21L + r * 9.0L);
            // The code counts from 1 and the position in GetRayons() from 0: position 0 holds
            // "01", position 79 holds "80".
            rayon.SetKod(QStringLiteral("%1").arg(r + 1, 2, 10, QChar(u'0')));
            res.GetRayons().Set(r, rayon);
        }
        tree.AddElement(&res);
    }
}

void BM_FormaOneMaterials(benchmark::State& state)
{
    QTemporaryDir dir;
    CcSbornik tree;
    // Filled once, ahead of the loop; every pass prints the same tree.
    fillTree(tree, int(state.range(0)));
    ui::SilentFeedback feedback;
    FixedAdvance measurer;
    // What is installed is a pointer to a local object, so it has to be taken out again before
    // this function returns.
    installTextMeasurer(&measurer);
    const QString path = dir.filePath(QStringLiteral("forma1.rtf"));
    for (auto _ : state) {
        CtOutFrmVypusk form(feedback, path, tree, {});
        if (!form.Run())
            state.SkipWithError("the form failed");
        // All passes write to the same path, so the document is removed to let each one start
        // without it. The removal is part of the measured time.
        QFile::remove(path);
    }
    installTextMeasurer(nullptr);
    // Makes the rate read as resources a second; headings are not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormaOneMaterials)->Arg(5'165)->Unit(benchmark::kMillisecond);

// One of the regions forms over the largest collection with the 80 regions of the large base.
template <class Form> void runRegionsForm(benchmark::State& state)
{
    QTemporaryDir dir;
    CcSbornik tree;
    // With 5,165 resources and 80 regions this sets 413,200 region entries, all before the timing
    // starts.
    fillTree(tree, int(state.range(0)), 80);
    ui::SilentFeedback feedback;
    FixedAdvance measurer;
    installTextMeasurer(&measurer);
    const QString path = dir.filePath(QStringLiteral("forma.rtf"));
    for (auto _ : state) {
        // Any Form used here needs a constructor taking these four arguments and a Run() that
        // returns false on failure.
        Form form(feedback, path, tree, nullptr);
        if (!form.Run())
            state.SkipWithError("the form failed");
        QFile::remove(path);
    }
    installTextMeasurer(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FormaGorizontMaterials(benchmark::State& state)
{
    runRegionsForm<CtOutFrmVypuskWithRayonHoriz>(state);
}
BENCHMARK(BM_FormaGorizontMaterials)->Arg(5'165)->Unit(benchmark::kMillisecond);

void BM_FormaVerticalMaterials(benchmark::State& state)
{
    runRegionsForm<CtOutFrmVypuskWithRayon>(state);
}
BENCHMARK(BM_FormaVerticalMaterials)->Arg(5'165)->Unit(benchmark::kMillisecond);

void BM_FormaExcelMaterials(benchmark::State& state)
{
    QTemporaryDir dir;
    CcSbornik tree;
    fillTree(tree, int(state.range(0)), 80);
    ui::SilentFeedback feedback;
    ui::ScriptedDesktop desktop;
    // Stands in as the desktop while the workbooks are written. It is a local object, so the
    // pointer is cleared after the loop, before the object goes away.
    ui::installDesktop(&desktop);
    for (auto _ : state) {
        CtExcelOutFrmVypuskWithRayonHoriz form(feedback, dir.filePath(QStringLiteral("forma.rtf")), tree, nullptr,
                                               false);
        if (!form.Run())
            state.SkipWithError("the form failed");
        // The form tells in WrittenFile which file it made; the name passed to it ends in .rtf
        // although the result is a workbook, so that name is not used for the removal.
        QFile::remove(form.WrittenFile);
    }
    ui::installDesktop(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormaExcelMaterials)->Arg(5'165)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
