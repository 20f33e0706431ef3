// "Параметры выгрузки" of the base exports on demo base G through the modal
// runner: "..." runs the real base chooser and the region chooser over it
// ("Назад" back to the bases, "Отменить" in either), the window's base and
// region stay; "Принять" finds the chosen base by the folder the chooser
// stores and writes its keys.

#include "export/ui/NbExportDialogs.h"
#include "export/ui/TVygruzkaParameterDialog1.h"

#include "openbase/ui/TSelectNormBase1.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "support/DemoBaseFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace testing_support;

namespace {

// Two scripts work side by side: runner answers the modal dialogs by their class name, and the
// inherited dialogs answers the region chooser.
class NbExportDialogsTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // A dialog that nobody queued fails the test by name, so an extra chooser does not pass
        // unnoticed.
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        // The runner is a member of this fixture, so the pointer to it is taken back before the
        // object goes.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }
    // Queues one pass through the base chooser: its first row and "next". It must be called before
    // the click that opens the chooser, since the click does not return until the choosers are
    // done.
    void acceptBase()
    {
        runner.expect(QStringLiteral("TSelectNormBase1"), [](QDialog& dialog) {
            auto& b = static_cast<TSelectNormBase1&>(dialog);
            b.SetCurrentRow(0);
            b.NextButton1Click();
            return int(QDialog::Accepted);
        });
    }
    void answerRegion(int result, const QString& code = {})
    {
        // The result says how the region chooser ends: 1 with a region, 0 back to the bases, -1
        // cancelled. The function puts the region into CurRayon, the very state the window uses,
        // so the code under test has to restore it; unchanged checks this.
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{result, [this, code] {
                                                                       RegionState& regions = part<RegionState>();
                                                                       for (const RegionState::sRayon& r :
                                                                            regions.RayonList)
                                                                           if (r.RAYON == code)
                                                                               regions.CurRayon = r;
                                                                   }});
    }

    ui::ScriptedDialogs runner;
};

TEST_F(NbExportDialogsTest, TheReferenceBaseComesFromTheChoosersAndTheWindowKeepsItsOwn)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    // Taken as copies: a reference would follow the state and the later comparison would always
    // hold.
    const MainWindowState::stInstall openBase = state.Install;
    const RegionState::sRayon openRayon = regions.CurRayon;
    const auto unchanged = [&] {
        EXPECT_EQ(state.Install.PathNB, openBase.PathNB);
        EXPECT_EQ(state.Install.NameNB, openBase.NameNB);
        EXPECT_EQ(regions.CurRayon.RAYON, openRayon.RAYON);
    };
    // The rest of the test is about a folder stored with its backslash, so it stops here if the
    // open base has none.
    ASSERT_TRUE(openBase.PathNB.endsWith(u'\\')) << openBase.PathNB.toStdString();
    const QString settings = root + QStringLiteral("/bin/Kalmora/kalmora.ini");
    // The whole scene plays inside this function, while the parameters dialog is open. The dialogs
    // it queues are run by its own clicks.
    runner.expect(QStringLiteral("universal::TVygruzkaParameterDialog1"), [&](QDialog& dialog) {
        auto& d = static_cast<universal::TVygruzkaParameterDialog1&>(dialog);
        // Ticking the box enables "...", without which the clicks below would do nothing.
        d.UseEtalBaseCheckBox1->click();
        // Back from the regions to the bases, then a region.
        acceptBase();
        answerRegion(0);
        acceptBase();
        answerRegion(1, QStringLiteral("51"));
        d.SelectEtalBaseButton1->click();
        unchanged();
        // The first row is the open base itself, so the name alone would not show that a choice
        // was made; the region 51 in the tooltip does.
        EXPECT_EQ(d.UseEtalBasePanel1->text(), u' ' + openBase.NameNB);
        EXPECT_EQ(d.UseEtalBasePanel1->toolTip(), openBase.NameNB + QStringLiteral(" (район: 51)"));
        // "Отменить" in the regions, then in the bases: the choice stays.
        acceptBase();
        // Cancelling the regions ends the whole choice: no second pass through the bases is
        // queued, and an unexpected one would fail the test.
        answerRegion(-1);
        d.SelectEtalBaseButton1->click();
        // Cancelled at the bases, the region chooser is not reached, so no answer is queued for
        // it; the check that rayonAnswers is empty would find one left over.
        runner.expect(QStringLiteral("TSelectNormBase1"), [](QDialog& b) {
            static_cast<TSelectNormBase1&>(b).CancelButton1Click();
            return int(QDialog::Rejected);
        });
        d.SelectEtalBaseButton1->click();
        unchanged();
        EXPECT_EQ(d.UseEtalBasePanel1->toolTip(), openBase.NameNB + QStringLiteral(" (район: 51)"));
        // The chooser's folder, with its backslash, holds n_poz.dbf: no box.
        d.OkButton1->click();
        return d.result();
    });
    // The dialogs queued above run inside this call, and the result has a value because the last
    // click accepted.
    const std::optional<universal::ExportParams> p =
        NbExportDialogs(*form, nullptr, dialogs).getVygruzkaParams(settings);
    ASSERT_TRUE(p);
    EXPECT_EQ(dialogs.rayonAnswers.size(), 0);
    EXPECT_TRUE(p->useEtalBase);
    EXPECT_EQ(p->pathForEtalBase, openBase.PathNB);
    EXPECT_EQ(p->etalBaseName, openBase.NameNB);
    EXPECT_EQ(p->etalRayon, QStringLiteral("51"));
    unchanged();
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The settings are read as ANSI, since the base's folder in them may hold Cyrillic letters.
    const QStringList lines = CodePage::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("aPathForEtalBase=") + openBase.PathNB))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("aEtalRayon=51")));
    EXPECT_TRUE(lines.contains(QStringLiteral("bUseEtalBase=1")));
}

} // namespace
