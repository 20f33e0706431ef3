/*
 * Runs the report action on small hand-made trees inside a temporary folder and checks three
 * results: the files left in the output folder, the addresses the scripted desktop was asked to
 * open, and the message boxes shown. The first tests call the free functions CreateReportFromDLL
 * and CreateReportsFromDLL with a host and a set of folders. The later ones go through the
 * ReportLibrary made by MakeLinkedReportLibrary and also check its yes or no answer. The fixture
 * supplies the folders and keeps its desktop installed for the length of a test.
 */
#include "reports/library/LinkedReportAction.h"

#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "platform/ui/Desktop.h"
#include "reports/library/InstallReportLibrary.h"
#include "reports/library/ReportBridge.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Gives each test its own temporary folder and a desktop that records what is opened. The desktop
// is installed as a pointer to a member, so it must be taken out before the members are destroyed;
// the destructor's body runs early enough for that.
class LinkedReportActionTest : public ::testing::Test {
protected:
    LinkedReportActionTest()
    {
        ui::installDesktop(&desktop);
        out = dir.file(QStringLiteral("RAB/DOC"));
        templates = dir.file(QStringLiteral("XML"));
        // Only the template folder is made here. The output folder RAB/DOC is left for the run to
        // create.
        QDir().mkpath(templates);
    }
    ~LinkedReportActionTest() override { ui::installDesktop(nullptr); }

    // Hidden files are listed too, so a leftover work file can't escape the counts. The order is
    // by name, not by the order of writing.
    QStringList Outputs() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    ReportFolders Folders(const QString& templateName) const
    {
        return {
            QStringLiteral("Tabulon/DLL/Reports.dll"), templates, templateName, dir.file("INIFILES/Tabulon"), out, out};
    }

    ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    TempDir dir;
    QString out, templates;
    LinkedReportHost host;
};

// The template folder is empty, so the document must carry the tree in the generic layout, name
// the template it did not find, and be opened once without a box.
TEST_F(LinkedReportActionTest, ASingleRunWritesTheGenericLayoutAndOpensIt)
{
    CcReportElement root;
    root.SetAttribute(QStringLiteral("Title"), QStringLiteral("Indices-2026"));
    CcReportElement& section = root.AddChild(QString());
    section.SetAttribute(QStringLiteral("NAIM"), QStringLiteral("Section-One"));
    CcReportElement& index = section.AddChild(QString());
    index.SetAttribute(QStringLiteral("NORM"), QStringLiteral("E01-01-001"));
    index.SetAttribute(QStringLiteral("IND_1"), QStringLiteral("7.25"));

    CreateReportFromDLL(host, &root, Folders(QStringLiteral("NB_ind.xml")));

    const QStringList files = Outputs();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    // The part after the last underscore is in lower-case hexadecimal digits and differs from run
    // to run, so the name is matched by a pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^NB_ind_[0-9a-f]+\\.rtf$")).match(files[0]).hasMatch());
    const QByteArray rtf = readFile(QDir(out).filePath(files[0]));
    // Each attribute name heads its column once, each value is a cell: "IND_1" sorts before "NORM".
    for (const char* text : {"Title", "Indices-2026", "NAIM", "Section-One", "IND_1", "NORM", "E01-01-001", "7.25"})
        EXPECT_TRUE(rtf.contains(text)) << text;
    // Names and values must follow the same order, or a value would stand under the wrong caption:
    // IND_1 before NORM, and so 7.25 before E01-01-001.
    EXPECT_LT(rtf.indexOf("IND_1"), rtf.indexOf("NORM"));
    EXPECT_LT(rtf.indexOf("7.25"), rtf.indexOf("E01-01-001"));
    // The missing template is named on its line.
    EXPECT_TRUE(rtf.contains("NB_ind.xml"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), QDir(out).filePath(files[0]));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// While the document is shown (or its box names it), the folder holds the
// document alone: the run's empty "~" work file is gone already.
TEST_F(LinkedReportActionTest, TheDocumentIsShownWithNoWorkFileBesideIt)
{
    // Lists the folder at the very moment the document is opened. A listing taken after the run
    // could not tell a work file removed before the showing from one removed after it.
    struct Listing final : ui::DesktopService {
        QString folder;
        QStringList seen;
        bool openUrl(const QUrl&) override
        {
            seen = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            return true;
        }
    } listing;
    listing.folder = out;
    ui::installDesktop(&listing);
    CcReportElement root;
    root.SetAttribute(QStringLiteral("Title"), QStringLiteral("Indices-2026"));
    EXPECT_TRUE(CreateReportFromDLL(host, &root, Folders(QStringLiteral("NB_ind.xml"))));
    // The fixture's desktop goes back in before the first ASSERT, because listing is a local
    // object that ends with the test body.
    ui::installDesktop(&desktop);
    ASSERT_EQ(listing.seen.size(), 1) << listing.seen.join(u' ').toStdString();
    EXPECT_TRUE(listing.seen[0].startsWith(QStringLiteral("NB_ind_"))) << listing.seen[0].toStdString();
    // Nothing is added to the folder or removed from it once the document has been shown.
    EXPECT_EQ(Outputs(), listing.seen);
}

// The counterpart of the generic run: the template exists, its {Code} is replaced by A1, and the
// template's name does not get into the document.
TEST_F(LinkedReportActionTest, AnExistingTemplateIsNotNamedAsMissing)
{
    ASSERT_TRUE(writeFile(QDir(templates).filePath(QStringLiteral("Own.xml")), "<report><text>{Code}</text></report>"));
    CcReportElement root;
    root.SetAttribute("Code", "A1");
    CreateReportFromDLL(host, &root, Folders(QStringLiteral("Own.xml")));
    const QStringList files = Outputs();
    ASSERT_EQ(files.size(), 1);
    const QByteArray rtf = readFile(QDir(out).filePath(files[0]));
    EXPECT_TRUE(rtf.contains("A1"));
    EXPECT_FALSE(rtf.contains("Own.xml"));
}

// The third tree has no ReportFileName, so its document takes the name of the template. That one
// sorts first in the listing, yet protA is opened: "first" means first in the list passed in.
TEST_F(LinkedReportActionTest, AListRunNamesEachDocumentAfterItsFileAndOpensTheFirst)
{
    CcReportElement a, b, c;
    a.SetAttribute(QStringLiteral("ReportFileName"), QStringLiteral("protA"));
    b.SetAttribute(QStringLiteral("ReportFileName"), QStringLiteral("protB"));
    c.SetAttribute(QStringLiteral("Code"), QStringLiteral("none"));
    CreateReportsFromDLL(host, {&a, &b, &c}, Folders(QStringLiteral("CustomPartCompare.xml")));
    QStringList stems;
    for (const QString& file : Outputs())
        stems << file.section(u'_', 0, -2);
    EXPECT_EQ(stems, (QStringList{"CustomPartCompare", "protA", "protB"}));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().contains(QStringLiteral("protA_")));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// The port as the composition root provides it: a list of trees is one
// document per tree, named after its file.
TEST_F(LinkedReportActionTest, ThePortsListRunNamesTheDocumentsAfterTheirFiles)
{
    const std::unique_ptr<ReportLibrary> library = MakeLinkedReportLibrary();
    CcReportElement one, two;
    one.SetAttribute(QStringLiteral("ReportFileName"), QStringLiteral("prot_one"));
    two.SetAttribute(QStringLiteral("ReportFileName"), QStringLiteral("prot_two"));
    EXPECT_TRUE(library->CreateReportsFromDLL({&one, &two}, QStringLiteral("Tabulon/DLL/Reports.dll"), templates,
                                              QStringLiteral("CustomPartCompare.xml"), QString(), out,
                                              dir.file("protocols")));
    QStringList stems;
    // As both stems contain an underscore themselves, only the last piece is cut off:
    // "prot_one_1a2b.rtf" gives "prot_one".
    for (const QString& file : Outputs())
        stems << file.section(u'_', 0, -2);
    EXPECT_EQ(stems, (QStringList{"prot_one", "prot_two"})) << "the action's document file is gone";
    EXPECT_EQ(desktop.opened.size(), 1);

    // The box is announced before the call that raises it. An empty list must answer false and
    // write nothing, so the two documents of the first run are still the only ones.
    ui.messages.expect(report_messages::kNoData);
    EXPECT_FALSE(library->CreateReportsFromDLL({}, QString(), templates, QStringLiteral("CustomPartCompare.xml"),
                                               QString(), out, out));
    EXPECT_EQ(ui.messages.shown().size(), 1) << "no trees: the box says so";
    EXPECT_EQ(Outputs().size(), 2);
}

// A run that fails answers so to its caller, after its one box.
TEST_F(LinkedReportActionTest, ThePortAnswersFailedWhenTheDocumentCannotBeWritten)
{
    const std::unique_ptr<ReportLibrary> library = MakeLinkedReportLibrary();
    CcReportElement root;
    root.SetAttribute(QStringLiteral("Title"), QStringLiteral("t"));
    // An ordinary file named RAB takes the place of the folder, so RAB/DOC can't be created and
    // the run has nowhere to write.
    QFile blocker(dir.file(QStringLiteral("RAB")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the output folder's parent should be";
    blocker.close();
    ui.messages.expect(QString());
    EXPECT_FALSE(library->CreateReportFromDLL(root, QStringLiteral("Tabulon/DLL/Reports.dll"), templates,
                                              QStringLiteral("NB_ind.xml"), QString(), out));
    EXPECT_EQ(ui.messages.shown().size(), 1) << "one box says why";
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
