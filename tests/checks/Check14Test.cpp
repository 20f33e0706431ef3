// Check 14 on demo base G without planted faults: its three transport rates
// are bound to the group node keyed as their table (the clean bases' checks
// pass); that node's key blanked, they are reported as bound to the group,
// only when transport is asked for; a base without the contents fields gets
// the box.
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "support/TableLayout.h"

#include <QFile>

namespace {

using testing_support::RecordingProtocols;

class Check14 : public testing_support::DemoBaseFixture {
protected:
    CheckEngine::Outcome run(ui::MsgResult transport)
    {
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), transport);
        return CheckEngine(*form, checkPorts).RunCheckNB(14, &protocols);
    }
    QStringList findings() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines.mid(5);
    }

    RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

// Blanks TIP, SBOR and TABL of the contents rows named `name`.
void blankNodeKey(const QString& contents, const QString& name)
{
    dbf::Table t;
    t.SetTableName(contents);
    t.Open();
    int blanked = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (CodePage::fromOem(t.FieldByName("NAIM").AsString()).trimmed() != name)
            continue;
        t.Edit();
        for (const char* field : {"TIP", "SBOR", "TABL"})
            t.FieldByName(field).SetAsString({});
        t.Post();
        ++blanked;
    }
    ASSERT_EQ(blanked, 1);
}

TEST_F(Check14, TheTransportRatesBoundToAGroupAreReportedOnlyWhenAsked)
{
    options.plantFaults = false;
    make('G');
    blankNodeKey(root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf"),
                 QStringLiteral("Группа 1. Перевозка грузов автомобилями"));
    openCollection(0);
    EXPECT_EQ(run(ui::MsgResult::No), CheckEngine::Outcome::Success);
    EXPECT_TRUE(findings().isEmpty());
    EXPECT_EQ(run(ui::MsgResult::Yes), CheckEngine::Outcome::Text);
    const QString group = QStringLiteral(" привязана к Группа 1. Перевозка грузов автомобилями.");
    EXPECT_EQ(findings(), (QStringList{QStringLiteral("1: Т1-0001") + group, QStringLiteral("2: Т1-0002") + group,
                                       QStringLiteral("3: Т1-0003") + group}));
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
}

TEST_F(Check14, ABaseWithoutTheContentsTreeGetsTheBoxAndNoProtocol)
{
    options.plantFaults = false;
    make('G');
    const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/n_tabl.dbf");
    testing_support::dropField(path, QStringLiteral("PORYADOK"));
    openCollection(0);
    ui.messages.expect(QStringLiteral("В текущей нормативной базе нет оглавления!"));
    EXPECT_EQ(CheckEngine(*form, checkPorts).RunCheckNB(14, &protocols), CheckEngine::Outcome::NotStarted);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile()));
    EXPECT_TRUE(ui.progress.runs().isEmpty());
}

} // namespace
