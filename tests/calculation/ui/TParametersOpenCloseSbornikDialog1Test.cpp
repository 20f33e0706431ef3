// The open/close parameters dialog answered by clicks and keys through the
// dialog port: what it shows from the settings file, what "Принять" stores
// per mode and what the calculation settings button changes.

#include "calculation/ui/TParametersOpenCloseSbornikDialog1.h"
#include "calculation/ui/CalculationDialogs.h"
#include "calculation/ui/TCalcParamDialog1.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include "core/WIniFile.h"
#include "support/BaseFixture.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each mode keeps its values in a settings section of its own. The tests compare the two sections
// to show that storing in one mode leaves the other alone.
const QString kCloseSection = QStringLiteral("ParametersCloseSbornik");
const QString kOpenSection = QStringLiteral("ParametersOpenSbornik");

// What the dialog showed when it came up.
struct ParamsSeen {
    QString title, positionText, sbornikText;
    // The numbers are those the dialog answers in NumberSbornik, so a test can compare both with
    // one expected value. It stays -1 when no scope button is checked.
    int checked = -1; // 0 current collection, 1 all, 2 current rate
    bool uchet = false, prinudit = false, invert = false;
    bool prinuditShown = false, invertShown = false, memoShown = false;
};

class OpenCloseSbornikParams : public testing_support::BaseFixture {
protected:
    using Params = CalculationDialogPort::OpenCloseSbornikParams;

    // The folder of the settings file is made first, since store() writes there before a dialog
    // has run.
    void SetUp() override
    {
        BaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        QDir().mkpath(QFileInfo(state.IniFileName).path());
    }

    void store(const QString& section, const QString& key, const QString& value)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        WIniFile().WriteString(state.IniFileName, section, key, value);
    }
    // The value starts empty, and the last test relies on a missing key coming back as an empty
    // string.
    QString stored(const QString& section, const QString& key)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        QString value;
        WIniFile().ReadString(state.IniFileName, section, key, value);
        return value;
    }

    // The dialog through the port, answered by `answer`; what it returned.
    bool run(bool close, bool rayonBase, std::function<void(TParametersOpenCloseSbornikDialog1&)> answer,
             Params* out = nullptr, const std::function<void()>& inner = {})
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        widgets.dialogs.expect(QStringLiteral("ParametersOpenCloseSbornikDialog1"), [this, answer](QDialog& d) {
            auto& dialog = static_cast<TParametersOpenCloseSbornikDialog1&>(d);
            dialog.show();
            seen.title = dialog.windowTitle();
            seen.positionText = dialog.TekPositionRadioButton1->text();
            seen.sbornikText = dialog.TekSbornikRadioButton1->text();
            // The scope buttons are turned into a number in the order of the stored values: 0, 1,
            // 2.
            seen.checked = dialog.TekSbornikRadioButton1->isChecked()    ? 0
                           : dialog.AllSbornikRadioButton1->isChecked()  ? 1
                           : dialog.TekPositionRadioButton1->isChecked() ? 2
                                                                         : -1;
            seen.uchet = dialog.UchetResursCheckBox1->isChecked();
            seen.prinudit = dialog.PrinuditOtkrSborCheckBox1->isChecked();
            seen.invert = dialog.InvertOtkrResursCheckBox1->isChecked();
            // isVisibleTo() asks whether the control itself is hidden inside the dialog, not
            // whether it is on the screen at this moment.
            seen.prinuditShown = dialog.PrinuditOtkrSborCheckBox1->isVisibleTo(&dialog);
            seen.invertShown = dialog.InvertOtkrResursCheckBox1->isVisibleTo(&dialog);
            seen.memoShown = dialog.WarningMemo1->isVisibleTo(&dialog);
            answer(dialog);
            // The result is read after `answer` has clicked or pressed a key, so it is the one
            // that the dialog set itself.
            return d.result();
        });
        if (inner)
            inner(); // the dialogs it opens, queued after it
        // Only the codes, the settings file and the two mode switches are given. The scope and the
        // flags that the tests read from `out` are left for the dialog to fill.
        Params p;
        p.kodPosition = QStringLiteral("Е01-01-001-01");
        p.kodSbornik = QStringLiteral("Е01");
        p.iniFile = state.IniFileName;
        p.close = close;
        p.rayonBase = rayonBase;
        // The local object has the same name as the fixture member and hides it even in its own
        // initialiser, so the member has to be reached through `this`.
        CalculationDialogs dialogs(*form, nullptr, this->dialogs);
        const bool accepted = dialogs.runParametersOpenCloseSbornikDialog(p);
        // The parameters are copied out whether the dialog was accepted or not; the return value
        // tells the two apart.
        if (out)
            *out = p;
        return accepted;
    }

    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    testing_support::ScopedScriptedWidgets widgets;
    ParamsSeen seen;
};

TEST_F(OpenCloseSbornikParams, OpeningShowsTheStoredScopeAndStoresItBack)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // Each row gives the stored number, the button expected to be checked and the number expected
    // in the file after accepting. A missing key counts as 0. The out-of-range "7" checks button
    // 1, is answered as 1 and replaces the "7" in the file with "1".
    const struct {
        const char* stored; // nullptr: no key
        int checked;
        const char* written;
    } cases[] = {
        {nullptr, 0, "0"}, {"0", 0, "0"}, {"1", 1, "1"}, {"2", 2, "2"}, {"7", 1, "1"},
    };
    for (const auto& c : cases) {
        // Accepting writes the file, so it is removed before each case; otherwise a number from
        // the case before could pass for the default.
        QFile::remove(state.IniFileName);
        if (c.stored)
            store(kOpenSection, QStringLiteral("NumberSbornik"), QString::fromLatin1(c.stored));
        Params p;
        EXPECT_TRUE(run(
            false, false, [](auto& d) { click(d.OkButton1); }, &p));
        EXPECT_EQ(seen.checked, c.checked) << (c.stored ? c.stored : "none");
        EXPECT_EQ(p.NumberSbornik, c.checked);
        EXPECT_EQ(stored(kOpenSection, QStringLiteral("NumberSbornik")), QString::fromLatin1(c.written));
    }
    // `seen` still holds the last case here. The captions are built from the codes that run()
    // passes in and do not depend on the stored scope.
    EXPECT_EQ(seen.title, QStringLiteral("Параметры открытия сборников"));
    EXPECT_EQ(seen.positionText, QStringLiteral("Текущая расценка Е01-01-001-01"));
    EXPECT_EQ(seen.sbornikText, QStringLiteral("Текущий сборник Е01"));
}

TEST_F(OpenCloseSbornikParams, ClosingStartsOnTheCurrentCollectionAndShowsItsOwnControls)
{
    // In the opening mode a stored 2 checks the current rate. Here it must be ignored, and
    // accepting overwrites it with 0.
    store(kCloseSection, QStringLiteral("NumberSbornik"), QStringLiteral("2"));
    for (const bool rayonBase : {false, true}) {
        Params p;
        EXPECT_TRUE(run(
            true, rayonBase, [](auto& d) { click(d.OkButton1); }, &p));
        EXPECT_EQ(seen.title, QStringLiteral("Параметры закрытия сборников"));
        EXPECT_EQ(seen.checked, 0) << "whatever is stored";
        EXPECT_EQ(p.NumberSbornik, 0);
        EXPECT_TRUE(seen.prinuditShown);
        EXPECT_FALSE(seen.invertShown);
        EXPECT_EQ(seen.memoShown, rayonBase) << "the warning only in a current-price region";
        EXPECT_EQ(stored(kCloseSection, QStringLiteral("NumberSbornik")), QStringLiteral("0"));
    }
}

TEST_F(OpenCloseSbornikParams, FlagsAreReadWithDefaultsAndStoredEvenWhenHidden)
{
    // Defaults: Н resources and forced opening on, inverting off.
    Params p;
    // No settings were written yet, so the boxes show their defaults. A single click therefore
    // turns inverting from off to on.
    EXPECT_TRUE(run(
        false, false,
        [](auto& d) {
            click(d.InvertOtkrResursCheckBox1);
            click(d.OkButton1);
        },
        &p));
    EXPECT_TRUE(seen.uchet);
    EXPECT_TRUE(seen.prinudit);
    EXPECT_FALSE(seen.invert);
    EXPECT_FALSE(seen.prinuditShown);
    EXPECT_TRUE(seen.invertShown);
    EXPECT_FALSE(seen.memoShown);
    EXPECT_TRUE(p.UchetResurs);
    EXPECT_TRUE(p.PrinuditOtkrSbor) << "the hidden box keeps its value";
    EXPECT_TRUE(p.InvertOtkrResurs);
    EXPECT_EQ(stored(kOpenSection, QStringLiteral("PrinuditOtkrSbor")), QStringLiteral("1"));
    EXPECT_EQ(stored(kOpenSection, QStringLiteral("InvertOtkrResurs")), QStringLiteral("1"));

    // Closing hides the stored inverting but still answers and stores it.
    store(kCloseSection, QStringLiteral("InvertOtkrResurs"), QStringLiteral("1"));
    // Both stored values are the opposite of the defaults, so finding them in the dialog proves
    // that they were read from the closing section.
    store(kCloseSection, QStringLiteral("UchetResurs"), QStringLiteral("0"));
    EXPECT_TRUE(run(
        true, false,
        [](auto& d) {
            // This key was not stored for closing, so the box starts on by default and one click
            // turns it off, which is written as "0".
            click(d.PrinuditOtkrSborCheckBox1);
            click(d.OkButton1);
        },
        &p));
    EXPECT_FALSE(seen.uchet);
    EXPECT_TRUE(seen.invert);
    EXPECT_FALSE(p.UchetResurs);
    EXPECT_FALSE(p.PrinuditOtkrSbor);
    EXPECT_TRUE(p.InvertOtkrResurs);
    EXPECT_EQ(stored(kCloseSection, QStringLiteral("PrinuditOtkrSbor")), QStringLiteral("0"));
    EXPECT_EQ(stored(kCloseSection, QStringLiteral("InvertOtkrResurs")), QStringLiteral("1"));
    EXPECT_EQ(stored(kOpenSection, QStringLiteral("PrinuditOtkrSbor")), QStringLiteral("1")) << "the modes are apart";
}

TEST_F(OpenCloseSbornikParams, CancelAndEscStoreNothing)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // Both ways first move the scope from 0 to 1, so there is a change that leaving the dialog has
    // to drop.
    const std::function<void(TParametersOpenCloseSbornikDialog1&)> ways[] = {
        [](auto& d) {
            click(d.AllSbornikRadioButton1);
            click(d.CancelButton1);
        },
        [](auto& d) {
            click(d.AllSbornikRadioButton1);
            QTest::keyClick(&d, Qt::Key_Escape);
        },
    };
    for (const auto& way : ways) {
        EXPECT_FALSE(run(true, false, way));
        // Nothing in this test writes to the section beforehand, so its mere existence would mean
        // that a cancelled dialog had stored something.
        EXPECT_FALSE(WIniFile().SectionExists(state.IniFileName, kCloseSection));
    }
}

TEST_F(OpenCloseSbornikParams, CalculationSettingsChangeForTheRunOnlyAndKeepTheChoice)
{
    CalcState& calcState = PartOf<CalcState>(*form);
    // The start value differs from the 2 expected at the end, so the change can only come from the
    // button clicked in the inner dialog.
    calcState.CalcParams.VariantCalc_OkruglCenaResurs = 1;
    int shownAfter = -1;
    // run() calls this after queuing the outer dialog, which puts the expectations in the order in
    // which the dialogs open.
    const auto calcDialog = [this] {
        widgets.dialogs.expect(QStringLiteral("CalcParamDialog1"), [](QDialog& d) {
            auto& calc = static_cast<TCalcParamDialog1&>(d);
            click(calc.DMBRadioButton1);
            click(calc.OkButton1);
            return d.result();
        });
    };
    Params p;
    EXPECT_TRUE(run(
        false, false,
        [&shownAfter](auto& d) {
            click(d.AllSbornikRadioButton1);
            click(d.CalcParamButton1);
            // The click on the settings button returns only when the inner dialog has been
            // answered, so this reads the scope as it is after coming back.
            shownAfter = d.AllSbornikRadioButton1->isChecked() ? 1 : 0;
            click(d.OkButton1);
        },
        &p, calcDialog));
    EXPECT_EQ(shownAfter, 1);
    EXPECT_EQ(p.NumberSbornik, 1);
    EXPECT_EQ(calcState.CalcParams.VariantCalc_OkruglCenaResurs, 2);
    // The new value lives in the calculation state alone: the key is absent from the settings
    // file, which stored() reports as an empty string.
    EXPECT_EQ(stored(QStringLiteral("CalcParam"), QStringLiteral("VariantCalc_OkruglCenaResurs")), QString())
        << "not stored";
}

} // namespace
