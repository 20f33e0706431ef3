// The dialogs of the unit-rate issue on demo base G through the modal
// runner: the parameters dialog comes up activated, with the interval of the
// current collection's tables and the choices saved in its section (book
// variant 2 opens it on the release by contents); the wait window stands
// while the release program runs and "Отменить" ends it.
#include "reports/issue/ui/IssueDialogs.h"

#include "../ScriptedIssueDialogs.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "platform/ui/DialogRunner.h"
#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class IssueDialogsOnDemoBase : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ui::installDialogs(&runner);
        // The collection of the first table node of rates.
        const int node = FirstRateTable(plan);
        ASSERT_GE(node, 0);
        const basegen::Node& c = plan.nodes[size_t(node)];
        setup.baseFolder = part<MainWindowState>().Install.PathNB;
        setup.typeNB = QStringLiteral("G");
        setup.iniFile = part<MainWindowState>().IniFileName;
        setup.tip = c.tip;
        setup.sbor = c.sbor;
        // The collection's tables in key order; a table as the dialog shows
        // it: the code of a rate of it without the collection's and its own
        // part ("Е01-01-001-01" gives "01-001").
        std::vector<const basegen::Node*> tables;
        for (const basegen::Node& n : plan.nodes)
            if (n.vid == 'T' && n.tip == c.tip && n.sbor == c.sbor && !n.tabl.trimmed().isEmpty())
                tables.push_back(&n);
        std::sort(tables.begin(), tables.end(), [](auto* a, auto* b) { return a->tabl < b->tabl; });
        ASSERT_FALSE(tables.empty());
        const auto shown = [this](const basegen::Node* t) {
            for (const basegen::Position& p : plan.positions)
                if (p.node >= 0 && plan.nodes[size_t(p.node)].id == t->id)
                    return p.code.section(u'-', 1, -2);
            return QString();
        };
        first = shown(tables.front());
        last = shown(tables.back());
    }
    void TearDown() override
    {
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    ui::ScriptedDialogs runner;
    IssueDialogPort::ModuleB8Setup setup;
    QString first, last;
    testing_support::RecordingProtocols protocols;
};

// Nothing of the script activates the dialog: the port does, so the
// interval is there and a release by the interval can go on.
TEST_F(IssueDialogsOnDemoBase, TheParametersDialogComesUpWithTheIntervalAndTheSection)
{
    WIniFile().WriteInteger(setup.iniFile, QStringLiteral("ParametersForModuleB8"), QStringLiteral("VidPrint"), 1);
    IssueDialogs dialogs(*form, nullptr, protocols);
    runner.expect("TParametersForModuleB8Dialog1", [&](QDialog& d) {
        auto& dialog = static_cast<TParametersForModuleB8Dialog1&>(d);
        EXPECT_EQ(dialog.TablStartEdit1->text(), first);
        EXPECT_EQ(dialog.TablEndEdit1->text(), last);
        EXPECT_TRUE(dialog.OglavlRadioButton1->isChecked()) << "VidPrint 1 of the section";
        dialog.TekSbornikRadioButton1->setChecked(true);
        dialog.AddButton1->click();
        return d.result();
    });
    nsPrintSbor::TModuleB8Params params;
    ASSERT_TRUE(dialogs.runParametersForModuleB8(setup, params));
    EXPECT_EQ(params.VidPrint, 0);
    EXPECT_EQ(QString(params.TablStart), first);
    EXPECT_EQ(QString(params.TablEnd), last);
    EXPECT_EQ(runner.pending(), 0);
}

// The wait window is shown, modal, while the program runs; "Отменить" ends
// the program; a program that ends by itself closes the window.
TEST_F(IssueDialogsOnDemoBase, TheWaitWindowCancelsTheProgram)
{
    const QString program = root + QStringLiteral("/SM_R/B8");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IssueDialogs dialogs(*form, nullptr, protocols);
    bool shown = false;
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"B8WaitDialog" && w->isVisible()) {
                shown = w->isModal();
                if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("B8CancelButton")))
                    cancel->click();
            }
    });
    const ui::RunOutcome cancelled = dialogs.runB8(program, root + QStringLiteral("/SM_R"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(cancelled.result, ui::RunResult::Cancelled);

    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\nexit 3\n");
    script.close();
    const ui::RunOutcome ended = dialogs.runB8(program, root + QStringLiteral("/SM_R"));
    EXPECT_EQ(ended.result, ui::RunResult::Finished);
    EXPECT_EQ(ended.exitCode, 3);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == u"B8WaitDialog" && w->isVisible());
}

} // namespace
