// The issue of unit-rate collections on demo base G, its dialogs scripted:
// the menu routing by book variant and collection letter, variant 1 (the
// RTF collection) and 2 (the workbook) of a table node in two regions after
// the C1 check, variant 0 without the collection-issue program, the cancels,
// a fill that fails; after every run the current region and the current
// collection record are those of before.
#include "reports/issue/TForm1VypuskEdRaszenki.h"

#include "../pricelists/RtfText.h"
#include "ScriptedIssueDialogs.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

using Result = TForm1VypuskEdRaszenki::Result;

class UnitRateIssue : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        command = std::make_unique<TForm1VypuskEdRaszenki>(*form, protocols);
        ui::installDesktop(&desktop);
        // The first table node of rates and its positions in key order.
        node = FirstRateTable(plan);
        ASSERT_GE(node, 0);
        for (const basegen::Position& p : plan.positions)
            if (p.node == node)
                codes << p.code;
        std::sort(codes.begin(), codes.end());
        dialogs.params.Variant = 1;
        dialogs.params.VidPrint = 1;
        dialogs.regions = {listedRegion(QStringLiteral("01")), listedRegion(QStringLiteral("51"))};
        before = part<RegionState>().CurRayon;
        collection = part<SbornikState>().CurSbornik;
    }
    void TearDown() override
    {
        command.reset();
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    TForm1VypuskEdRaszenki::Selection selection() const { return NodeSelection(plan, node); }
    Result run(bool variant2)
    {
        const Result r = command->PrintSbornik1Click(dialogs, variant2, [this] { return selection(); });
        // The region and the collection record are those of before.
        EXPECT_EQ(part<RegionState>().CurRayon.RAYON, before.RAYON);
        EXPECT_EQ(part<RegionState>().CurRayon.Row, before.Row);
        const SbornikState::tSbornik& now = part<SbornikState>().CurSbornik;
        EXPECT_EQ(now.TIP, collection.TIP);
        EXPECT_EQ(now.SBOR, collection.SBOR);
        EXPECT_EQ(now.KodSbornika, collection.KodSbornika);
        EXPECT_EQ(now.Naim, collection.Naim);
        return r;
    }
    QStringList documents(const QString& filter) const
    {
        return QDir(root + QStringLiteral("/SM_R/RAB/DOC")).entryList({filter}, QDir::Files);
    }

    std::unique_ptr<TForm1VypuskEdRaszenki> command;
    ScriptedIssueDialogs dialogs;
    testing_support::RecordingProtocols protocols;
    ui::ScriptedDesktop desktop;
    int node = -1;
    QStringList codes;
    RegionState::sRayon before;
    SbornikState::tSbornik collection;
};

// Book variant 2, variant 1 in regions 01 and 51: the C1 check across the
// two regions (its protocol made, nothing found), then the RTF collection
// with every position's code in key order, opened.
TEST_F(UnitRateIssue, VariantOneOfTheNodesInTwoRegions)
{
    QFile::remove(part<MainWindowState>().ProtocolFile());
    const QString exchange = root + QStringLiteral("/SM_R/RAB/SBOR_PRN");
    QDir().mkpath(exchange);
    QFile marker(exchange + QStringLiteral("/oglavl.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("kept");
    marker.close();
    EXPECT_EQ(run(true), Result::Issued);
    int vidPrint = 0;
    WIniFile().ReadInteger(part<MainWindowState>().IniFileName, QStringLiteral("ParametersForModuleB8"),
                           QStringLiteral("VidPrint"), vidPrint);
    EXPECT_EQ(vidPrint, 1);
    EXPECT_TRUE(dialogs.shown.oglavlChosen);
    EXPECT_EQ(dialogs.shown.oglavlCaption, u' ' + plan.nodes[size_t(node)].name);
    EXPECT_EQ(dialogs.regionRuns, 1);
    QFile protocol(part<MainWindowState>().ProtocolFile());
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    EXPECT_EQ(CodePage::fromAnsi(protocol.readAll()),
              QStringLiteral("Протокол проверки наличия цены С1 у одних и тех же ресурсов для разных районов\r\n\r\n"));
    const QStringList docs = documents(QStringLiteral("SbornikWRazdWithoutB8_*.rtf"));
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(command->WrittenFile(), root + QStringLiteral("/SM_R/RAB/DOC/") + docs[0]);
    const QString text = pricelist_test::documentText(command->WrittenFile());
    // The form prints a code without its letter.
    QStringList printed;
    for (const QString& code : codes)
        printed << code.mid(1);
    EXPECT_TRUE(pricelist_test::ascending(pricelist_test::positions(text, printed)));
    ASSERT_EQ(desktop.opened.size(), 1);
    // No outside program and no exchange folder for the printed variants.
    EXPECT_EQ(testing_support::readFile(exchange + QStringLiteral("/oglavl.txt")), QByteArray("kept"));
}

// Variant 2 writes the workbook by regions (shown by the form); no RTF.
TEST_F(UnitRateIssue, VariantTwoWritesTheWorkbook)
{
    dialogs.params.Variant = 2;
    EXPECT_EQ(run(true), Result::Issued);
    EXPECT_TRUE(documents(QStringLiteral("*.rtf")).isEmpty());
    const QStringList books = documents(QStringLiteral("Excel_*.xml"));
    ASSERT_EQ(books.size(), 1);
    QFile f(root + QStringLiteral("/SM_R/RAB/DOC/") + books[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    for (const QString& code : codes)
        EXPECT_TRUE(xml.contains(code.mid(1))) << code.toStdString();
}

// Variant 0 in a base "G": the closed-resource warning when the collection
// holds closed resources (no stops, yes goes on), then the missing program.
TEST_F(UnitRateIssue, VariantZeroWithoutTheProgram)
{
    dialogs.params.Variant = 0;
    dialogs.params.VidPrint = 0;
    const basegen::Node& n = plan.nodes[size_t(node)];
    part<SbornikState>().CurSbornik.TIP = n.tip;
    part<SbornikState>().CurSbornik.SBOR = n.sbor;
    collection = part<SbornikState>().CurSbornik;
    // The interval of the node's own table ("Е01-01-001-01" gives "01-001").
    dialogs.params.TablStart = dialogs.params.TablEnd = codes.front().section(u'-', 1, -2);
    // The collection holds closed resources: "No" stops, "Yes" goes on.
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника, содержащего закрытые ресурсы.\n"),
                       ui::MsgResult::No);
    EXPECT_EQ(run(false), Result::Stopped);
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Не найден файл: ") + root + QStringLiteral("/SM_R/B8"));
    EXPECT_EQ(run(false), Result::Failed);
    EXPECT_EQ(dialogs.regionRuns, 0) << "variant 0 prints the current region";
    EXPECT_EQ(ui.messages.pending(), 0);
    // Another base type than "G" is not warned.
    part<MainWindowState>().Install.TipNB = QStringLiteral("M");
    ui.messages.expect(QStringLiteral("Не найден файл: "));
    EXPECT_EQ(run(false), Result::Failed);
    part<MainWindowState>().Install.TipNB = QStringLiteral("G");
    EXPECT_TRUE(documents(QStringLiteral("*")).isEmpty());
}

// Variant 0 by the table interval of the current collection: the exchange
// folder made afresh (a stale file gone) with oglavl.txt of the tables from
// the first to the second, then the missing program; an interval that names
// no table ends with the box about "oglavl.txt".
TEST_F(UnitRateIssue, VariantZeroWritesTheContentsListOfTheInterval)
{
    dialogs.params.Variant = 0;
    dialogs.params.VidPrint = 0;
    const basegen::Node& n = plan.nodes[size_t(node)];
    part<SbornikState>().CurSbornik.TIP = n.tip;
    part<SbornikState>().CurSbornik.SBOR = n.sbor;
    collection = part<SbornikState>().CurSbornik;
    part<MainWindowState>().Install.TipNB = QStringLiteral("M"); // no closed-resource question
    // The first two table nodes of the collection, in key order.
    std::vector<const basegen::Node*> tables;
    for (const basegen::Node& t : plan.nodes)
        if (t.vid == 'T' && t.tip == n.tip && t.sbor == n.sbor && !t.tabl.trimmed().isEmpty())
            tables.push_back(&t);
    std::sort(tables.begin(), tables.end(), [](auto* a, auto* b) { return a->tabl < b->tabl; });
    ASSERT_GE(tables.size(), 2u);
    // The table codes as the dialog shows them: after the collection's, from
    // the code of a rate of the table without its last part
    // ("Е01-01-001-01" gives "01-001").
    const auto shown = [this](const basegen::Node& t) {
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && plan.nodes[size_t(p.node)].id == t.id)
                return p.code.section(u'-', 1, -2);
        return QString();
    };
    const QString exchange = root + QStringLiteral("/SM_R/RAB/SBOR_PRN");
    QDir().mkpath(exchange);
    QFile stale(exchange + QStringLiteral("/stale.dbf"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const std::vector<TForm1VypuskEdRaszenki::RV> nodes =
        command->TablIntervalNodes(n.tip, n.sbor, shown(*tables[0]), shown(*tables[1]));
    ASSERT_EQ(nodes.size(), 2u) << shown(*tables[0]).toStdString() << " " << shown(*tables[1]).toStdString();
    EXPECT_EQ(nodes[0].ID, tables[0]->id);
    EXPECT_EQ(nodes[1].ID, tables[1]->id);
    dialogs.params.TablStart = shown(*tables[0]);
    dialogs.params.TablEnd = shown(*tables[1]);
    ui.messages.expect(QStringLiteral("Не найден файл: ") + root + QStringLiteral("/SM_R/B8"));
    EXPECT_EQ(run(false), Result::Failed);
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("/stale.dbf")));
    const QString oglavl = CodePage::fromAnsi(testing_support::readFile(exchange + QStringLiteral("/oglavl.txt")));
    EXPECT_TRUE(oglavl.contains(QStringLiteral("\r\nT ") + tables[0]->name.trimmed() + QStringLiteral("\r\n")));
    EXPECT_TRUE(oglavl.contains(QStringLiteral("\r\nT ") + tables[1]->name.trimmed() + QStringLiteral("\r\n")));

    dialogs.params.TablEnd = QStringLiteral("99-999");
    ui.messages.expect(QStringLiteral("Не удалось сформировать файл с оглавлением \"oglavl.txt\"!"));
    EXPECT_EQ(run(false), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    part<MainWindowState>().Install.TipNB = QStringLiteral("G");
}

// Book variant 1 by contents: the node chosen in the parameters dialog is the
// choice the command issues (its table's line in oglavl.txt) and keeps for
// the next run; a run whose dialog brings no new choice keeps the old one,
// and a cancelled dialog hands nothing back.
TEST_F(UnitRateIssue, TheContentsChosenInTheDialogAreIssuedAndKept)
{
    dialogs.params.Variant = 0;
    dialogs.params.VidPrint = 1;
    const basegen::Node& n = plan.nodes[size_t(node)];
    part<SbornikState>().CurSbornik.TIP = n.tip;
    part<SbornikState>().CurSbornik.SBOR = n.sbor;
    collection = part<SbornikState>().CurSbornik;
    ASSERT_FALSE(command->Oglavl().Chosen);
    dialogs.choice = {true, n.id, {{1, n.id, n.ded, 0}}, n.name};
    const QString oglavlPath = root + QStringLiteral("/SM_R/RAB/SBOR_PRN/oglavl.txt");
    const QString tableLine = QStringLiteral("\r\nT ") + n.name.trimmed() + QStringLiteral("\r\n");
    for (int pass = 0; pass < 2; ++pass) {
        ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
        ui.messages.expect(QStringLiteral("Не найден файл: ") + root + QStringLiteral("/SM_R/B8"));
        EXPECT_EQ(run(false), Result::Failed) << pass;
        EXPECT_TRUE(command->Oglavl().Chosen) << pass;
        EXPECT_EQ(command->Oglavl().ID, n.id) << pass;
        EXPECT_EQ(command->Oglavl().Caption, u' ' + n.name) << pass;
        const QString oglavl = CodePage::fromAnsi(testing_support::readFile(oglavlPath));
        EXPECT_TRUE(oglavl.contains(tableLine)) << pass << oglavl.toStdString();
        // The first rate of the table under it.
        EXPECT_TRUE(oglavl.contains(QStringLiteral("\r\nN ") + codes.front() + QStringLiteral("\r\n"))) << pass;
    }
    // The second run's dialog was shown with the choice kept.
    EXPECT_TRUE(dialogs.shown.oglavlChosen);
    EXPECT_EQ(dialogs.shown.oglavlCaption, u' ' + n.name);
    EXPECT_EQ(ui.messages.pending(), 0);
}

// The routing of the menu item: book variant 1 by the collection's letter.
TEST_F(UnitRateIssue, TheMenuRouting)
{
    int priceLists = 0;
    command->SetPrintSbornikResurs([&priceLists] { ++priceLists; });
    dialogs.ok = false;
    const struct {
        const char16_t* letter;
        int priceLists, parameterRuns;
    } cases[] = {{u"С", 1, 0}, {u"Х", 1, 0}, {u"Е", 0, 1}, {u"ц", 0, 1}, {u"З", 0, 0}, {u"Н", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.letter).toStdString());
        priceLists = dialogs.parameterRuns = 0;
        part<SbornikState>().CurSbornik.TIP = CodePage::toOem(QString::fromUtf16(c.letter));
        collection = part<SbornikState>().CurSbornik;
        EXPECT_NE(run(false), Result::Issued);
        EXPECT_EQ(priceLists, c.priceLists);
        EXPECT_EQ(dialogs.parameterRuns, c.parameterRuns);
    }
    // Book variant 2 issues whatever the letter.
    dialogs.parameterRuns = 0;
    EXPECT_EQ(run(true), Result::Cancelled);
    EXPECT_EQ(dialogs.parameterRuns, 1);
}

// The dialog cancelled, no region chosen, several regions without OK, the
// C1 check cancelled: nothing is written.
TEST_F(UnitRateIssue, CancelsWriteNothing)
{
    dialogs.ok = false;
    EXPECT_EQ(run(true), Result::Cancelled);
    dialogs.ok = true;
    dialogs.regions.clear();
    EXPECT_EQ(run(true), Result::Cancelled);
    dialogs.regions = {listedRegion(QStringLiteral("01")), listedRegion(QStringLiteral("51"))};
    dialogs.confirmed = false;
    EXPECT_EQ(run(true), Result::Cancelled);
    dialogs.confirmed = true;
    ui.progress.cancelNextAt(0);
    EXPECT_EQ(run(true), Result::Stopped);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(documents(QStringLiteral("*")).isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// A fill that cannot open the contents table ends with the table layer's
// box and no document; one region alone runs no C1 check.
TEST_F(UnitRateIssue, AFillThatFailsLeavesNoDocument)
{
    dialogs.regions = {listedRegion(QStringLiteral("01"))};
    const QString contents = part<MainWindowState>().Base.File(schema::TableId::NTabl).str();
    ASSERT_TRUE(QFile::rename(contents, contents + QStringLiteral(".away")));
    ui.messages.onUnexpected = [](const QString&) {};
    EXPECT_EQ(run(true), Result::Failed);
    ASSERT_TRUE(QFile::rename(contents + QStringLiteral(".away"), contents));
    EXPECT_FALSE(ui.messages.shown().isEmpty()) << "the table layer's box";
    EXPECT_TRUE(documents(QStringLiteral("*")).isEmpty());
}

// The document's folder that cannot be made (a file stands at SM_R/RAB)
// fails the run after the model is filled in both regions: the
// dispatcher's one box, no document, and the region and the collection
// record of before (checked by run()).
TEST_F(UnitRateIssue, AFailingDocumentKeepsTheRegionAndTheCollection)
{
    const QString rab = root + QStringLiteral("/SM_R/RAB");
    QDir(rab).removeRecursively();
    {
        QFile blocker(rab);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ui.messages.expect(QStringLiteral("Невозможно создать директорию: ") + rab + QStringLiteral("/DOC"));
    EXPECT_EQ(run(true), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(command->WrittenFile().isEmpty());
    QFile::remove(rab);
}

} // namespace
