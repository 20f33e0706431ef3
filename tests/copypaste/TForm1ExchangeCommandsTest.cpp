// The export and import commands of collections with fake runs on a demo
// base: what the runs get, the base closed around them and open again, the
// error box and its report, an exception shown and the base still opened,
// the import's snapshot and the dictionary marked changed.

#include "copypaste/TForm1ExchangeCommands.h"

#include "core/WIniFile.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "support/DemoBaseFixture.h"
#include "support/NoticeRecorder.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

#include <stdexcept>

using namespace testing_support;

namespace {

// A scripted transfer that lives only for one command. It keeps references alone, so what a test
// sets before the command and reads after it sits in the fixture's Script, which outlives the run.
struct FakeRun final : CollectionTransfer {
    struct Script {
        bool errors = false;
        bool throws = false;
        // Starts as true, so a later false can only come from a run that found the table closed.
        bool baseWasOpen = true;
        TransferParams params;
        bool ran = false;
        QString report; // the report file the run names
    };
    FakeRun(Script& s, TForm1& f) : script(s), form(f) {}
    // Notes the state of the table first, then writes, and throws last. A failing run has
    // therefore already changed the base, which is what lets the exception test expect a snapshot.
    void Run() override
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        script.ran = true;
        script.baseWasOpen = state.O_POZ_Table.Active();
        // What a run writes into the base (here a key of its nb.ini).
        WIniFile().WriteString(StoredPath::withSlash(StoredPath::resolve(state.Install.PathNB)) + "nb.ini",
                               QStringLiteral("Version"), QStringLiteral("Transferred"), QStringLiteral("1"));
        if (script.throws)
            throw std::runtime_error("Нет папки обмена");
    }
    bool HasErrors() const override { return script.errors; }
    QString GetReportFile() override { return script.report; }
    Script& script;
    TForm1& form;
};

// The export port over the fixture's factory.
struct FakeExports final : CollectionExports {
    // The four kinds of export end in the same factory, and their extra arguments (owner, bounds,
    // nodes) are dropped. Tests can therefore check the TransferParams a command built, but not a
    // range or a node list.
    explicit FakeExports(TransferFactory f) : make(std::move(f)) {}
    std::unique_ptr<CollectionTransfer> MakeExport(const TransferParams& p) override { return make(p); }
    std::unique_ptr<CollectionTransfer> MakeSbornikExport(const TransferParams& p, const QString&, const QString&,
                                                          TransferOwner*) override
    {
        return make(p);
    }
    std::unique_ptr<CollectionTransfer> MakeRangeExport(const TransferParams& p, const QString&, const QString&,
                                                        const QString&, const QString&) override
    {
        return make(p);
    }
    std::unique_ptr<CollectionTransfer> MakeNodesExport(const TransferParams& p, const QStringList&, const QString&,
                                                        const QString&) override
    {
        return make(p);
    }
    TransferFactory make;
};

class TForm1ExchangeCommandsTest : public DemoBaseFixture {
protected:
    // The base is opened before the recorder is made on it, so opening is over when the recorder
    // starts. The report file is created empty because the error test needs a file that exists;
    // QFile closes it on leaving the scope.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        open('G');
        world->keep(std::make_unique<NoticeRecorder>(state.Base, snapshots));
        script.report = root + QStringLiteral("/report.txt");
        QFile report(script.report);
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    }
    // The lambda holds this, so it must not outlive the fixture. It overwrites script.params at
    // each making of a run, but resets nothing else: ran, errors and throws carry over from one
    // command to the next within a test.
    TransferFactory factory()
    {
        return [this](const TransferParams& p) {
            script.params = p;
            return std::make_unique<FakeRun>(script, *form);
        };
    }
    // Gives a new command object per call, so two commands in one test share only the form, the
    // view, the controls and the recorded lists.
    TForm1ExchangeCommands commands()
    {
        return TForm1ExchangeCommands(*form, view, *controls, {protocols, openingPorts()});
    }

    FakeRun::Script script;
    FakeExports exports{factory()};
    QStringList snapshots;
    RecordingProtocols protocols;
    // An alias of the list inside protocols, so it has to stay declared after that member.
    QStringList& shown = protocols.shown;
};

} // namespace

TEST_F(TForm1ExchangeCommandsTest, ARunWithoutErrorsEndsWithTheBaseOpenAndNoBox)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // Taken before the command, while the base is certainly open, to compare with what the run was
    // handed.
    const QString folder = state.Base.BaseFolder().withSlash();
    commands().ExportSbornik1Click(exports);
    EXPECT_TRUE(script.ran);
    EXPECT_FALSE(script.baseWasOpen) << "closed around the run";
    EXPECT_EQ(script.params.BaseFolder, folder);
    EXPECT_EQ(script.params.TipNB, QChar(u'G'));
    EXPECT_EQ(script.params.InstallFolder, state.SmrDir);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_TRUE(snapshots.isEmpty()) << "the export changes nothing";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(TForm1ExchangeCommandsTest, ErrorsOfAnExportOfferTheReportAndAnImportLeavesItToItsPresses)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const struct {
        bool import;
        ui::MsgResult answer;
        const char* text;
        bool shows;
    } cases[] = {
        {false, ui::MsgResult::Yes, "Во время выгрузки были обнаружены ошибки\nПолный список содержится в файле ",
         true},
        {false, ui::MsgResult::No, "Во время выгрузки", false},
    };
    script.errors = true;
    // Both answers meet the same error box: Yes puts the report's path into shown, No leaves shown
    // empty. The base must be open again in either case.
    for (const auto& c : cases) {
        shown.clear();
        ui.messages.expect(QString::fromUtf8(c.text), c.answer);
        if (c.import)
            commands().ImportSbornik1Click(factory());
        else
            commands().ExportSbornik1Click(exports);
        EXPECT_EQ(shown, c.shows ? QStringList{script.report} : QStringList{}) << c.text;
        EXPECT_TRUE(state.O_POZ_Table.Active()) << c.text;
    }
    // Zero pending means both expected boxes really came up.
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.messages.shown().at(0).caption, QStringLiteral("Выгрузка сборников"));
    // The import's presses named their report in their own closing boxes: no second box.
    shown.clear();
    // The two boxes of the exports stay in the record, so the import is checked by an unchanged
    // count and not by an empty list. script.errors is still true here, so the import does run
    // with errors.
    const qsizetype boxes = ui.messages.shown().size();
    commands().ImportSbornik1Click(factory());
    EXPECT_EQ(ui.messages.shown().size(), boxes);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(state.O_POZ_Table.Active());
}

TEST_F(TForm1ExchangeCommandsTest, AReportThatWasNeverWrittenIsNotOffered)
{
    script.errors = true;
    // The folder "none" is not created, so the named file can't exist, although the one from SetUp
    // does. Errors alone are thus not enough for the box: the file the run names must be there.
    script.report = root + QStringLiteral("/none/report.txt");
    commands().ExportSbornik1Click(exports);
    EXPECT_TRUE(script.ran);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TForm1ExchangeCommandsTest, AnExceptionIsShownAndTheBaseOpensAgain)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    script.throws = true;
    // Cleared first, so that the true found below comes from the import, even though its run
    // threw.
    copyPaste.DictionaryChanged = false;
    ui.messages.expect(QStringLiteral("Нет папки обмена"));
    commands().ImportSbornik1Click(factory());
    // The whole list is compared, so a second notice would fail as well as none.
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Загрузка сборника")}) << "what it wrote is one step";
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_TRUE(copyPaste.DictionaryChanged);
    ui.messages.expect(QStringLiteral("Нет папки обмена"));
    commands().ExportSbornik1Click(exports);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    // The last box is the export's. An exception comes under the application's title, while the
    // box about errors in the report has the caption of the export.
    EXPECT_EQ(ui.messages.shown().back().caption, ui::applicationTitle());
    EXPECT_EQ(ui.messages.pending(), 0);
}
