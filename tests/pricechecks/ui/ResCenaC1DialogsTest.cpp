// The C1 check of rates' resources in regions chosen, through its dialogs, on
// demo base G with planted faults cut to one region: the chooser takes that
// region without showing its list and the check runs for it, which with one
// region alone has nothing to compare.
// golden/c1_holders.txt lists the rates whose resource part names С101-0012
// (estimate price 0 in every region) as a closed resource.

#include "pricechecks/ui/ResCenaC1Dialogs.h"

#include "collections/ui/TCheckResCenaC1Dialog1.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/RayonRecord.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

namespace {

using testing_support::DemoBaseFixture;

class ScopedDialogs {
public:
    ScopedDialogs() { ui::installDialogs(&runner); }
    ~ScopedDialogs() { ui::installDialogs(nullptr); }
    ui::ScriptedDialogs runner;
};

QStringList holders()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/c1_holders.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class ResCenaC1DialogsTest : public DemoBaseFixture {};

TEST_F(ResCenaC1DialogsTest, TheOneRegionOfABaseIsCheckedWithoutTheList)
{
    options.plantFaults = true;
    open('G');
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    // A base with one region: rayon.dbf cut to its first row.
    QString only;
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, prices::RayonFilePath(part<MainWindowState>().Install.PathNB), 0));
        t->First();
        only = prices::RayonCode(*t).trimmed();
        t->Next();
        while (!t->Eof())
            t->Delete();
        WDbfFile().Close(t);
    }
    ASSERT_FALSE(only.isEmpty());

    ScopedDialogs dialogs;
    dialogs.runner.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    dialogs.runner.expect(QStringLiteral("TCheckResCenaC1Dialog1"), [](QDialog& d) {
        auto& options = static_cast<TCheckResCenaC1Dialog1&>(d);
        options.TekSbornikCheckBox1->setChecked(false); // the whole base
        options.OkButton1->click();
        return d.result();
    });
    ResCenaC1Dialogs ports(*form, nullptr);
    testing_support::RecordingProtocols protocols;
    // One region compares nothing: the material priced nowhere, held by
    // these rates, gives no line.
    ASSERT_FALSE(holders().isEmpty());
    EXPECT_EQ(ResCenaC1Check(*form).CheckResCenaC1(true, ports, false, {}, &protocols),
              ResCenaC1Check::Outcome::Success);
    EXPECT_EQ(dialogs.runner.shown(), QStringList{QStringLiteral("TCheckResCenaC1Dialog1")})
        << "the chooser's list is not shown";

    QFile file(part<MainWindowState>().ProtocolFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(CodePage::fromAnsi(file.readAll()),
              QStringLiteral("Протокол проверки наличия цены С1 у одних и тех же ресурсов для разных районов\r\n\r\n"));
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
}

} // namespace
