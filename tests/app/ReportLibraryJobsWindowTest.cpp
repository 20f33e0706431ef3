// Every report-library job the window's menus start, with each template its
// command hands the library: the item is in the window, connected, and the
// program's own templates folder (Tabulon/XML of the runnable tree) holds
// the template, a good one, with Russian headings only, so no job falls back
// to the generic layout ("Нет шаблона …") and no caption shows a raw
// attribute name or a Latin letter where a Cyrillic one belongs.

#include "app/CompositionRoot.h"
#include "comparison/TForm1CompareResursParty.h"
#include "comparison/TForm1ProtocolCompareNB.h"
#include "comparison/TForm1VypuskDopNorm.h"
#include "comparison/TForm1VypuskDopResurs.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"
#include "reports/library/ReportTemplate.h"
#include "support/TestUiWidgets.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace report_library_jobs {

QString L(const char* name)
{
    return QString::fromLatin1(name);
}

struct Job {
    const char* item; // the menu item's system name
    QStringList templates;
};

// The jobs by their menu items; the templates as the commands name them.
const std::vector<Job>& Jobs()
{
    static const std::vector<Job> jobs = {
        {"PrintSbornikNewTechItem1",
         {L("NBNorms.xml"), L("NBGESNNorms.xml"), L("NBUkrupNorms.xml"), L("NBDornelNorms.xml"),
          L("NBDornelPrcNorms.xml"), L("NBLoadNorms.xml"), L("NBShipNorms.xml")}},
        {"ZamenaGESNNormItem1", {L("NBGESNNorms.xml")}},
        {"NZKRItem1", {L("NBUkrupNorms.xml")}},
        {"DornezItem1", {L("NBDornelNorms.xml"), L("NBDornelPrcNorms.xml")}},
        {"PTMItem1", {L("NBRTM.xml")}},
        {"MetroItem1", {L("NBRTM.xml")}},
        {"VypuskTekCenaResItem1",
         {L("NBMashCurrPrcSB.xml"), L("NBResCurrPrcSB.xml"), L("NBMashCurrPrcMB.xml"), L("NBResCurrPrcMB.xml")}},
        {"VypuskBaseCenaResItem1", {L("NBMashineBasePrc.xml"), L("NBMaterialBasePrc.xml"), L("NBResBasePrc.xml")}},
        {"VypuskBaseCenaResFormaLorvikItem1",
         {L("NBMashineBasePrc.xml"), L("LorvikMaterialBasePrc.xml"), L("NBResBasePrc.xml")}},
        {"VyborkaResursNewItem1", {TForm1VyborkaResurs::kTemplate}},
        {"DopVyborkaResursNewItem1", {TForm1VyborkaResurs::kTemplate}},
        {"CalcTekIndexItem1", {L("NB_ind.xml")}},
        {"PrintIndexsesShortItem1", {L("NB_ind.xml")}},
        {"CompareFileIndexsesItem1", {L("NBIndCompare.xml")}},
        {"ProtocolComapeNBItem1", {TForm1ProtocolCompareNB::kTemplate}},
        {"VypuskDopPoMaterialItem1", {TForm1VypuskDopResurs::kMaterialsTemplate}},
        {"VypuskDopPoMasineItem1", {TForm1VypuskDopResurs::kMachinesTemplate}},
        {"VypuskDopPoEdRaszenkaItem1", {TForm1VypuskDopNorm::kNormTemplate}},
        {"VypuskDopPoGESNItem1", {TForm1VypuskDopNorm::kGesnTemplate}},
        {"PrintTableZamenaResursItem1", {L("NBRplNorms.xml")}},
        {"VypuskDopTableZamenaResursItem1", {L("NBRplNorms.xml")}},
        {"CompareResursPartyItem1", {TForm1CompareResursParty::kTemplate}},
    };
    return jobs;
}

// The captions of a template's columns and its title, in order.
void Headings(const TemplateNode& node, QStringList& out)
{
    if (node.kind == TemplateNode::Column && !node.Attribute(QStringLiteral("caption")).isEmpty())
        out << node.Attribute(QStringLiteral("caption"));
    if (node.kind == TemplateNode::Title)
        out << node.text;
    for (const TemplateNode& child : node.children)
        Headings(child, out);
}

TEST(ReportLibraryJobs, EveryJobOfTheMenusHasItsTemplateWithRussianHeadings)
{
    TempDir dir;
    ScopedScriptedWidgets ui;
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    const QString folder = stageDir() + QStringLiteral("/bin/Tabulon/XML/");
    const QRegularExpression latin(QStringLiteral("[A-Za-z]")), substitution(QStringLiteral("\\{[^}]*\\}"));
    for (const Job& job : Jobs()) {
        SCOPED_TRACE(job.item);
        const QAction* item = window.action(QString::fromLatin1(job.item));
        ASSERT_NE(item, nullptr) << "no menu item " << job.item;
        EXPECT_TRUE(item->isEnabled()) << "the item is connected to its command";
        for (const QString& name : job.templates) {
            SCOPED_TRACE(name.toStdString());
            const QString path = folder + name;
            ASSERT_TRUE(QFileInfo(path).isFile()) << "Нет шаблона \"" << name.toStdString() << "\"";
            ReportTemplate t;
            TemplateError error;
            ASSERT_TRUE(LoadReportTemplate(path, t, error))
                << "line " << error.line << ": " << error.message.toStdString();
            QStringList headings;
            Headings(t.root, headings);
            ASSERT_FALSE(headings.isEmpty());
            for (const QString& h : headings)
                EXPECT_FALSE(QString(h).remove(substitution).contains(latin))
                    << "a heading with Latin letters: " << h.toStdString();
        }
    }
}

} // namespace report_library_jobs
