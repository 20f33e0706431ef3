// "Открыть/закрыть ресурсы..." through its dialog and the modal runner on
// demo base G: one code made accounted in the current collection gives the
// protocol of the golden file; Cancel in the dialog changes nothing.

#include "calculation/TForm1OpenCloseNorma.h"
#include "calculation/ui/CalculationDialogs.h"
#include "copypaste/ui/TOpenCloseNormaDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include "platform/ui/DialogRunner.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

// Runs the command on a copy of its surroundings prepared by DemoBaseFixture, with real dialogs
// answered by `modal` and the protocols it shows recorded by `protocols`.
class OpenCloseNormaDialogRun : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // A dialog nobody queued fails the test with its description.
        modal.onUnexpected = [](const QString& d) { ADD_FAILURE() << d.toStdString(); };
        ui::installDialogs(&modal);
        make('G');
        openCollection(collectionOfKind('e'));
        world->provide<Protocols>(protocols);
    }
    void TearDown() override
    {
        // Catches the opposite case, a queued dialog that never came up.
        EXPECT_EQ(modal.pending(), 0) << "expected dialogs were not shown";
        // The runner is installed globally while `modal` belongs to the fixture, so it is removed
        // before the fixture is destroyed.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }
    // Path and content of each file under the base folder, subfolders included. Comparing two such
    // maps shows added and removed files as well as changed bytes.
    std::map<QString, QByteArray> files() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        std::map<QString, QByteArray> out;
        QDirIterator it(state.Base.BaseFolder().str(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }

    RecordingProtocols protocols;
    ui::ScriptedDialogs modal;
};

TEST_F(OpenCloseNormaDialogRun, OneCodeMadeAccountedGivesTheGoldenProtocol)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    modal.expect("TOpenCloseNormaDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TOpenCloseNormaDialog1&>(dialog);
        d.ResursRadioButton1->setChecked(true);
        d.KodResursEdit1->setText(QStringLiteral("С102-0004"));
        d.TekSbornikRadioButton1->setChecked(true);
        d.MakeProtocolCheckBox1->setChecked(true);
        d.UchtenResursRadioButton1->setChecked(true);
        // Comes after all the choices, because the click closes the dialog with the values set so
        // far.
        d.OkButton1->click();
        return d.result();
    });
    CalculationDialogs port(*form, nullptr, dialogs);
    TForm1OpenCloseNorma(*form, view).OpenCloseNormaItem1Click(port, protocols);
    // The whole protocol is compared byte for byte, so a change in its wording or line ends needs
    // a new golden file.
    EXPECT_EQ(readFile(state.ProtocolFile()),
              readFile(sourceDir() + QStringLiteral("/tests/calculation/ui/golden/open_close_resursy.txt")));
    // A list of one entry: the protocol is shown exactly once.
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
}

TEST_F(OpenCloseNormaDialogRun, CancelInTheDialogChangesNothing)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    QFile earlier(state.ProtocolFile());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // A known text stands in for an older protocol, so that a cancelled command that cleared or
    // rewrote the file would be noticed.
    earlier.write("earlier");
    earlier.close();
    // Taken after the file is closed, when its bytes are on disk, and before the command runs.
    const auto before = files();
    modal.expect("TOpenCloseNormaDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TOpenCloseNormaDialog1&>(dialog);
        // Changes a choice first, so that Cancel has something to discard.
        d.AllResursRadioButton1->setChecked(true);
        d.CancelButton1->click();
        return d.result();
    });
    CalculationDialogs port(*form, nullptr, dialogs);
    TForm1OpenCloseNorma(*form, view).OpenCloseNormaItem1Click(port, protocols);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readFile(state.ProtocolFile()), "earlier");
    EXPECT_TRUE(protocols.shown.isEmpty());
}

} // namespace
