// The settings dialog of the material price calculation through the modal
// runner: its defaults and enabling rules, the comma of the percent, a price
// kind it does not know, and the reference base chosen with the base and
// region choosers (Back, Cancel), the open base and region kept throughout.

#include "transport/ui/TTransportCalcSettingDialog1.h"

#include "openbase/ui/TSelectNormBase1.h"
#include "platform/ui/DialogRunner.h"
#include "support/ScriptedProtocols.h"
#include "support/StandInPorts.h"
#include "transport/ui/ScriptedWindowFixture.h"
#include "transport/ui/TransportDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace testing_support;
using transport::TransportCalcSettings;

namespace settings_dialog_test {

// Opens the settings dialog of the price calculation through the scripted runner, lets a test play
// the user, and compares the settings that come back. A test fills a TransportCalcSettings, passes
// it to `show` with a lambda of clicks and checks, and looks at the same object once the dialog
// has ended. Base and region choosers opened from inside take their answers from two separate
// queues, which must be filled before the click that opens them. The open base and region live in
// state parts that the choosers share, so the last test watches these as well as the settings.
class SettingsDialog : public ScriptedWindowFixture {
protected:
    StandInSecondBaseChooser noSecondBase;
    RecordingProtocols protocols;
    StandInResursChooser resources;

    // The dialog shown with `given`; `drive` plays the user and answers.
    bool show(TransportCalcSettings& given, const std::function<int(TTransportCalcSettingDialog1&)>& drive)
    {
        // The handler is queued before the run below and holds `drive` by reference; it is called
        // inside that run, while the argument still exists.
        runner.expect(QStringLiteral("TTransportCalcSettingDialog1"), [&](QDialog& dialog) {
            // The cast is unchecked, so the expected name above and the type here have to change
            // together.
            auto& d = static_cast<TTransportCalcSettingDialog1&>(dialog);
            // Called by hand so that `drive` sees the controls as activation leaves them.
            d.FormActivate();
            return drive(d);
        });
        // True means accepted: the tests that press OK expect true, the one that presses Escape
        // expects false.
        return TransportDialogs(*form, nullptr, {noSecondBase, protocols, dialogs, resources})
            .runTransportCalcSetting(given);
    }

    // The base chooser accepts the listed demo base.
    void acceptBase()
    {
        // One call answers one opening of the base chooser, so a way back from the regions to the
        // bases needs a second call.
        runner.expect(QStringLiteral("TSelectNormBase1"), [](QDialog& dialog) {
            auto& b = static_cast<TSelectNormBase1&>(dialog);
            b.SetCurrentRow(0);
            b.NextButton1Click();
            return int(QDialog::Accepted);
        });
    }
    // The region chooser answers; with 1 the region of a code is chosen.
    void answerRegion(int result, const QString& code = {})
    {
        // In the tests below 1 is a chosen region, 0 is Back and -1 is Cancel. The action writes
        // the choice into the shared RegionState, which is why a test must check afterwards that
        // the open region is in place again; a code not in RayonList leaves CurRayon alone. `code`
        // is captured by value because the action outlives this call.
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{result, [this, code] {
                                                                       RegionState& regions = part<RegionState>();
                                                                       for (const RegionState::sRayon& r :
                                                                            regions.RayonList)
                                                                           if (r.RAYON == code)
                                                                               regions.CurRayon = r;
                                                                   }});
    }
};

TEST_F(SettingsDialog, TheDefaultsShowAndComeBackAsTheyWere)
{
    TransportCalcSettings s;
    EXPECT_TRUE(show(s, [](TTransportCalcSettingDialog1& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры расчета цен материалов"));
        EXPECT_TRUE(d.C1RadioButton1->isChecked());
        EXPECT_FALSE(d.C2RadioButton1->isChecked());
        // The object name is streamed on failure, since a loop over boxes would otherwise not tell
        // which one was wrong.
        for (QCheckBox* on :
             {d.UseTRTekResursCheckBox1, d.UseKTRCheckBox1, d.ReplaceZeroCenaCheckBox1, d.NoUsedCxxx_9xxxCheckBox1})
            EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
        for (QCheckBox* off :
             {d.UseTRFromPredstavitelCheckBox1, d.UseMassaBForEdIzmCheckBox1, d.UseProcentFromTekResursCheckBox1,
              d.UseProcentTRCheckBox1, d.UseUserProcentTRCheckBox1, d.CalcCenaIfTRZeroCheckBox1,
              d.SaveTrPrcInNBCheckBox1, d.SaveInProtocolZeroTRCheckBox1, d.NoUsedKorzinaCheckBox1})
            EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
        EXPECT_TRUE(d.ProcentTR_00_RadioButton1->isChecked());
        EXPECT_EQ(d.ProcentTREdit1->text(), QStringLiteral("10"));
        // Steps 1 and 2: the percent, its variants and the zero switch are off.
        EXPECT_TRUE(d.OkButton1->isEnabled());
        EXPECT_TRUE(d.SaveTrPrcInNBCheckBox1->isEnabled());
        EXPECT_FALSE(d.CalcCenaIfTRZeroCheckBox1->isEnabled());
        EXPECT_FALSE(d.ProcentTREdit1->isEnabled());
        EXPECT_FALSE(d.ProcentTR_00_RadioButton1->isEnabled());
        EXPECT_FALSE(d.SelectEtalBaseButton1->isEnabled());
        // A real click, with the dialog's own result passed on, so acceptance is tested and not
        // just claimed by the script.
        d.OkButton1->click();
        return d.result();
    }));
    EXPECT_EQ(s, TransportCalcSettings());
}

TEST_F(SettingsDialog, EachStepEnablesItsControlsAndNoStepNoAcceptance)
{
    TransportCalcSettings s;
    EXPECT_FALSE(show(s, [](TTransportCalcSettingDialog1& d) {
        // Steps 1 and 2 are the two that are on by default; with both off no step is left and OK
        // must go grey.
        d.UseTRTekResursCheckBox1->click();
        d.UseKTRCheckBox1->click();
        EXPECT_FALSE(d.OkButton1->isEnabled()) << "all seven steps off";
        EXPECT_FALSE(d.SaveTrPrcInNBCheckBox1->isEnabled());
        // The expected state of the dependent controls when one step alone is on. For
        // UseProcentTRCheckBox1 the variants, the base button and the zero switch are on, while
        // the saving of the percent and the percent field are off.
        const struct {
            QCheckBox* step;
            bool variants, savePercent, zero, percent;
        } steps[] = {
            {d.UseTRFromPredstavitelCheckBox1, false, true, false, false},
            {d.UseMassaBForEdIzmCheckBox1, false, true, false, false},
            {d.UseProcentFromTekResursCheckBox1, false, false, true, false},
            {d.UseProcentTRCheckBox1, true, false, true, false},
            {d.UseUserProcentTRCheckBox1, false, false, true, true},
        };
        for (const auto& c : steps) {
            SCOPED_TRACE(c.step->objectName().toStdString());
            c.step->click();
            EXPECT_TRUE(d.OkButton1->isEnabled());
            EXPECT_EQ(d.ProcentTRGroupRadioButton1->isEnabled(), c.variants);
            EXPECT_EQ(d.SelectEtalBaseButton1->isEnabled(), c.variants);
            EXPECT_EQ(d.SaveTrPrcInNBCheckBox1->isEnabled(), c.savePercent);
            EXPECT_EQ(d.CalcCenaIfTRZeroCheckBox1->isEnabled(), c.zero);
            EXPECT_EQ(d.ProcentTREdit1->isEnabled(), c.percent);
            // Switched off again so that the next row starts with no step on; otherwise controls
            // enabled by an earlier step would still be on and the false columns would fail.
            c.step->click();
        }
        // Steps 1 and 2 are still off in the dialog here, so settings equal to the defaults
        // afterwards show that Escape drops the edits.
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    }));
    EXPECT_EQ(s, TransportCalcSettings()) << "cancelled: nothing changed";
}

TEST_F(SettingsDialog, ACommaTypedIsAPointAndAnUnknownPriceKindComesBackAsTheReleasePrice)
{
    TransportCalcSettings s;
    // Neither value has a button of its own: price kind 3 is shown on the second button and saved
    // as 2, percent variant 4 is shown on the group button and saved as 1.
    s.VidCena = 3;
    s.VidProcent = 4;
    // This step enables the percent field, and a disabled field would ignore the keys typed below.
    s.UseUserProcentTR = true;
    EXPECT_TRUE(show(s, [](TTransportCalcSettingDialog1& d) {
        EXPECT_TRUE(d.C2RadioButton1->isChecked());
        EXPECT_TRUE(d.ProcentTRGroupRadioButton1->isChecked());
        d.ProcentTREdit1->clear();
        // Typed key by key because the comma is exchanged during input. The blanks stay in the
        // field and go when the settings are taken: " 7,5 " becomes " 7.5 " and is saved as "7.5".
        QTest::keyClicks(d.ProcentTREdit1, QStringLiteral(" 7,5 "));
        EXPECT_EQ(d.ProcentTREdit1->text(), QStringLiteral(" 7.5 "));
        d.OkButton1->click();
        return d.result();
    }));
    EXPECT_EQ(s.VidCena, 2);
    EXPECT_EQ(s.VidProcent, 1);
    EXPECT_EQ(s.ProcentTR, QStringLiteral("7.5"));
}

TEST_F(SettingsDialog, TheReferenceBaseComesFromTheChoosersBackAndCancelIncluded)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    // Copies, not references, so that they keep the values from before the dialog.
    const MainWindowState::stInstall openBase = state.Install;
    const RegionState::sRayon openRayon = regions.CurRayon;
    auto unchanged = [&] {
        EXPECT_EQ(state.Install.PathNB, openBase.PathNB);
        EXPECT_EQ(state.Install.NameNB, openBase.NameNB);
        EXPECT_EQ(regions.CurRayon.RAYON, openRayon.RAYON);
    };
    TransportCalcSettings s;
    s.UseProcentTR = true;
    s.aEtalBaseName = QStringLiteral("Прежняя");
    s.aEtalRayon = QStringLiteral("01");
    EXPECT_TRUE(show(s, [&](TTransportCalcSettingDialog1& d) {
        EXPECT_EQ(d.UseEtalBasePanel1->text(), QStringLiteral(" Прежняя"));
        EXPECT_EQ(d.UseEtalBasePanel1->toolTip(), QStringLiteral("Прежняя (район: 01)"));

        // Back from the regions to the bases, then a region.
        acceptBase();
        // One click on the button uses up four answers in turn: base, Back, base again, region 52.
        answerRegion(0);
        acceptBase();
        answerRegion(1, QStringLiteral("52"));
        d.SelectEtalBaseButton1->click();
        // The scripted region answer has just set CurRayon to region 52, so this holds because the
        // dialog puts the open region back.
        unchanged();
        EXPECT_EQ(d.UseEtalBasePanel1->text(), u' ' + openBase.NameNB);
        EXPECT_EQ(d.UseEtalBasePanel1->toolTip(), openBase.NameNB + QStringLiteral(" (район: 52)"));

        // Cancel in the regions, then in the bases: the choice stays.
        acceptBase();
        // Cancel in the regions ends the whole choice without returning to the bases, so a single
        // acceptBase is enough here.
        answerRegion(-1);
        d.SelectEtalBaseButton1->click();
        runner.expect(QStringLiteral("TSelectNormBase1"), [](QDialog& dialog) {
            static_cast<TSelectNormBase1&>(dialog).CancelButton1Click();
            return int(QDialog::Rejected);
        });
        d.SelectEtalBaseButton1->click();
        unchanged();
        EXPECT_EQ(d.UseEtalBasePanel1->toolTip(), openBase.NameNB + QStringLiteral(" (район: 52)"));
        d.OkButton1->click();
        return d.result();
    }));
    // No region answer may be left over, which shows that the chooser was opened as often as
    // scripted.
    EXPECT_EQ(dialogs.rayonAnswers.size(), 0);
    EXPECT_EQ(s.aPathForEtalBase, openBase.PathNB);
    EXPECT_EQ(s.aEtalBaseName, openBase.NameNB);
    EXPECT_EQ(s.aEtalRayon, QStringLiteral("52"));
    // The one region chosen fills the three region fields, here with the same text.
    EXPECT_EQ(s.aEtalRayon_X, QStringLiteral("52"));
    EXPECT_EQ(s.aEtalPoyas, QStringLiteral("52"));
    unchanged();
}

} // namespace settings_dialog_test
