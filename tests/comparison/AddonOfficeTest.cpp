// The additions of "Выпуск" on demo base G against its generated previous
// edition (basegen::writeEdition: positions deleted, renamed, repriced, given
// another unit), written by the report library with the shipped templates
// and read back by LibreOffice (label libreoffice): the notices of materials
// and machines and the additions of unit rates and of GESN, each compared
// whole with the open base's tables in region 01 (tests/support/doccheck.py):
// every code of the open base it prints, with its name, unit and prices.

#include "OfficeConversion.h"

#include "comparison/TForm1VypuskDopNorm.h"
#include "comparison/TForm1VypuskDopResurs.h"
#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "support/DemoBaseFixture.h"
#include "support/DocCheck.h"
#include "support/PositionRows.h"
#include "support/RequiredTool.h"
#include "tools/EditionFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The trees are built here and printed by the test itself: no hand-over.
class UnusedLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement&, const QString&, const QString&, const QString&, const QString&,
                             const QString&) override
    {
        ADD_FAILURE() << "the tree was handed to the report library";
        return false;
    }
    bool CreateReportsFromDLL(const std::vector<const CcReportElement*>&, const QString&, const QString&,
                              const QString&, const QString&, const QString&, const QString&) override
    {
        ADD_FAILURE() << "the trees were handed to the report library";
        return false;
    }
};

class AddonOffice : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        prev = root + QStringLiteral("/NB/DEMO_G_PREV");
        changes = basegen::writeEdition(prev, root + QStringLiteral("/NB/DEMO_G"), 8);
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    // The previous edition in region 01.
    template <class Run> Run previous() const
    {
        Run r;
        r.pathNB = prev + u'/';
        r.tipNB = part<MainWindowState>().Install.TipNB;
        r.pathDop = part<MainWindowState>().Install.PathDop;
        r.rayon = r.rayonX = r.poyas = QStringLiteral("01");
        return r;
    }
    // The document of a tree by a template, converted to flat ODT.
    QString printed(CcReportElement& tree, const QString& templateName)
    {
        const QString out = root + QStringLiteral("/DOC_") + QFileInfo(templateName).completeBaseName();
        const ReportFolders folders{
            QString(),    testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates"),
            templateName, QString(),
            out,          out};
        LinkedReportHost host;
        EXPECT_TRUE(CreateReportFromDLL(host, &tree, folders));
        const QStringList docs = QDir(out).entryList({QStringLiteral("*.rtf")}, QDir::Files);
        EXPECT_EQ(docs.size(), 1) << docs.join(u' ').toStdString();
        QString error;
        const QString flat = out + QStringLiteral("/flat");
        EXPECT_EQ(office::convert({QDir(out).filePath(docs.value(0))}, QStringLiteral("fodt"), flat, error).size(), 1)
            << error.toStdString();
        return flat + u'/' + QFileInfo(docs.value(0)).completeBaseName() + QStringLiteral(".fodt");
    }
    // The checker's verdict, which must have read some codes, each with its
    // name; the rates the additions print without a code (their source code,
    // which demo base G does not have) are read by their names.
    void expectMatchesBase(const QString& document, bool namedRates)
    {
        const testing::AssertionResult checked =
            testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), document, {QStringLiteral("01")});
        ASSERT_TRUE(checked);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("codes (\\d+) names (\\d+) units \\1 "))
                                              .match(QString::fromUtf8(checked.message()));
        ASSERT_TRUE(m.hasMatch()) << checked.message();
        EXPECT_GT(m.captured(1).toInt(), 0);
        if (namedRates)
            EXPECT_GT(m.captured(2).toInt(), m.captured(1).toInt()) << checked.message();
        else
            EXPECT_EQ(m.captured(2).toInt(), m.captured(1).toInt()) << checked.message();
    }
    ui::ScriptedDesktop desktop;
    UnusedLibrary library;
    QString prev;
    QList<basegen::EditionChange> changes;
};

} // namespace

TEST_F(AddonOffice, TheNoticesOfMaterialsAndMachinesHoldWhatTheOpenBaseHolds)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ASSERT_FALSE(changes.isEmpty());
    // The edition reprices no machine: the first machine of the plan costs
    // 1.00 an hour in its region 01 there.
    const auto machine = std::find_if(plan.positions.begin(), plan.positions.end(),
                                      [](const basegen::Position& p) { return p.code.startsWith(u'Х'); });
    ASSERT_NE(machine, plan.positions.end());
    ASSERT_GT(testing_support::setPackedFields(*part<MainWindowState>().CommonDll,
                                               prev + QStringLiteral("/ZEN/z_poz_x.dbf"), machine->key,
                                               {{"C3_X01", "1.00"}}),
              0);
    for (const auto& [kind, name] : {std::pair{u'С', TForm1VypuskDopResurs::kMaterialsTemplate},
                                     std::pair{u'Х', TForm1VypuskDopResurs::kMachinesTemplate}}) {
        SCOPED_TRACE(name.toStdString());
        ResursAddonRun r = previous<ResursAddonRun>();
        r.kind = kind;
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopResurs(*form, library).BuildDopResursReport(r);
        ASSERT_NE(tree, nullptr);
        expectMatchesBase(printed(*tree, name), false);
    }
}

TEST_F(AddonOffice, TheAdditionsOfUnitRatesAndOfGesnHoldWhatTheOpenBaseHolds)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ASSERT_FALSE(changes.isEmpty());
    for (const auto& [variant, name] :
         {std::pair{0, TForm1VypuskDopNorm::kNormTemplate}, std::pair{1, TForm1VypuskDopNorm::kGesnTemplate}}) {
        SCOPED_TRACE(name.toStdString());
        NormAddonRun r = previous<NormAddonRun>();
        r.variant = variant;
        // The category of the unit rates "Е".
        r.categoryKey = CodePage::toOem(QStringLiteral("Е")) + QByteArray(3, '\x11');
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopNorm(*form, library).BuildDopNormReport(r);
        ASSERT_NE(tree, nullptr);
        const QString document = printed(*tree, name);
        expectMatchesBase(document, true);
        if (variant != 0)
            continue;
        // The first consumption of the document, a line under a rate named
        // without its code, one more in its last digit, is found.
        QFile f(document);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(f.readAll());
        const QRegularExpressionMatch c = QRegularExpression(QStringLiteral(">(\\d+\\.\\d*[1-8])<")).match(xml);
        ASSERT_TRUE(c.hasMatch());
        QString changed = c.captured(1);
        changed.back() = QChar(changed.back().unicode() + 1);
        xml.replace(c.capturedStart(1), c.capturedLength(1), changed);
        QFile wrong(QFileInfo(document).absolutePath() + QStringLiteral("/wrong.fodt"));
        ASSERT_TRUE(wrong.open(QIODevice::WriteOnly | QIODevice::Truncate));
        wrong.write(xml.toUtf8());
        wrong.close();
        const testing::AssertionResult found = testing_support::documentMatchesBase(
            root + QStringLiteral("/NB/DEMO_G"), wrong.fileName(), {QStringLiteral("01")});
        ASSERT_FALSE(found);
        EXPECT_TRUE(QString::fromUtf8(found.message()).contains(QStringLiteral(", consumption in '")))
            << found.message();
    }
}
