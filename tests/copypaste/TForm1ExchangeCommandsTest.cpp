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

#include <stdexcept>

using namespace testing_support;

namespace {

struct FakeRun final : CollectionTransfer {
    struct Script {
        bool errors = false;
        bool throws = false;
        bool baseWasOpen = true;
        TransferParams params;
        bool ran = false;
    };
    FakeRun(Script& s, TForm1& f) : script(s), form(f) {}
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
    QString GetReportFile() override { return QStringLiteral("/tmp/report.txt"); }
    Script& script;
    TForm1& form;
};

class TForm1ExchangeCommandsTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        open('G');
        world->keep(std::make_unique<NoticeRecorder>(state.Base, snapshots));
        world->provide<Protocols>(protocols);
    }
    TransferFactory factory()
    {
        return [this](const TransferParams& p) {
            script.params = p;
            return std::make_unique<FakeRun>(script, *form);
        };
    }
    TForm1ExchangeCommands commands() { return TForm1ExchangeCommands(*form, view, *controls); }

    FakeRun::Script script;
    QStringList snapshots;
    RecordingProtocols protocols;
    QStringList& shown = protocols.shown;
};

} // namespace

TEST_F(TForm1ExchangeCommandsTest, ARunWithoutErrorsEndsWithTheBaseOpenAndNoBox)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const QString folder = state.Base.BaseFolder().withSlash();
    commands().ExportSbornik1Click(factory());
    EXPECT_TRUE(script.ran);
    EXPECT_FALSE(script.baseWasOpen) << "closed around the run";
    EXPECT_EQ(script.params.BaseFolder, folder);
    EXPECT_EQ(script.params.TipNB, QChar(u'G'));
    EXPECT_EQ(script.params.InstallFolder, state.SmrDir);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_TRUE(snapshots.isEmpty()) << "the export changes nothing";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(TForm1ExchangeCommandsTest, ErrorsOfARunOfferTheReport)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const struct {
        bool import;
        ui::MsgResult answer;
        const char* text;
        bool shows;
    } cases[] = {
        {false, ui::MsgResult::Yes,
         "Во время выгрузки были обнаружены ошибки\nПолный список содержится в файле /tmp/report.txt", true},
        {false, ui::MsgResult::No, "Во время выгрузки", false},
        {true, ui::MsgResult::Cancel, "Во время загрузки были обнаружены ошибки", false},
        {true, ui::MsgResult::Yes, "Во время загрузки", true},
    };
    script.errors = true;
    for (const auto& c : cases) {
        shown.clear();
        ui.messages.expect(QString::fromUtf8(c.text), c.answer);
        if (c.import)
            commands().ImportSbornik1Click(factory());
        else
            commands().ExportSbornik1Click(factory());
        EXPECT_EQ(shown, c.shows ? QStringList{QStringLiteral("/tmp/report.txt")} : QStringList{}) << c.text;
        EXPECT_TRUE(state.O_POZ_Table.Active()) << c.text;
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.messages.shown().at(0).caption, QStringLiteral("Выгрузка сборников"));
    EXPECT_EQ(ui.messages.shown().at(2).caption, QStringLiteral("Загрузка сборников"));
}

TEST_F(TForm1ExchangeCommandsTest, AnExceptionIsShownAndTheBaseOpensAgain)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    script.throws = true;
    copyPaste.DictionaryChanged = false;
    ui.messages.expect(QStringLiteral("Нет папки обмена"));
    commands().ImportSbornik1Click(factory());
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Загрузка сборника")}) << "what it wrote is one step";
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_TRUE(copyPaste.DictionaryChanged);
    ui.messages.expect(QStringLiteral("Нет папки обмена"));
    commands().ExportSbornik1Click(factory());
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(ui.messages.shown().back().caption, ui::applicationTitle());
    EXPECT_EQ(ui.messages.pending(), 0);
}
