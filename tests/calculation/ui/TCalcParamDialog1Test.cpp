// "Параметры расчета" run by the command as a person runs it: the dialog
// answered by clicks and keys, the settings in memory and in the settings file.

#include "calculation/ui/TCalcParamDialog1.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/ui/CalculationDialogs.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include "core/WIniFile.h"
#include "support/BaseFixture.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// What the dialog showed when it came up.
struct Seen {
    // The two texts are copied before the answer touches any widget, so they hold what the command
    // filled in and not what the test typed.
    QString unit, edit;
    bool precisionShown = false, notRounded = false;
};
// Kept outside the fixture so the static-like answer lambda can fill it and the test can still
// read it after the dialog is gone. Each run() overwrites it, so check it before the next run.
Seen seen;

// Fixture with the settings in two places: CalcParams in memory and the section "CalcParam" of the
// settings file. A test sets them up separately, often with different values, so that a check can
// tell which of the two the command used.
class CalcParams : public testing_support::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // The folder of the settings file is created here because the tests store keys before any
        // command has run.
        QDir().mkpath(QFileInfo(state.IniFileName).path());
    }

    void store(const QString& key, const QString& value)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        WIniFile().WriteString(state.IniFileName, QStringLiteral("CalcParam"), key, value);
    }
    QString stored(const QString& key)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // Stays empty when the key is missing, and a null QString equals an empty one, so a result
        // of QString() does not tell a missing key from an empty value.
        QString value;
        WIniFile().ReadString(state.IniFileName, QStringLiteral("CalcParam"), key, value);
        return value;
    }

    // The command with the dialog answered by `answer`; what it returned.
    bool run(bool showPrecision, bool save, std::function<void(TCalcParamDialog1&)> answer)
    {
        // The answer is queued before the command starts, because the dialog is shown and closed
        // inside EditCalcParams. The lambda holds its own copy of `answer`. The static cast below
        // relies on the name given here belonging to a TCalcParamDialog1.
        widgets.dialogs.expect(QStringLiteral("CalcParamDialog1"), [answer](QDialog& d) {
            auto& dialog = static_cast<TCalcParamDialog1&>(d);
            seen.unit = dialog.OkruglMoneyUnitLabel1->text();
            // isVisibleTo asks whether the edit would show with its dialog, so the answer does not
            // depend on the dialog itself being on screen.
            seen.precisionShown = dialog.OkruglValueEdit1->isVisibleTo(&dialog);
            seen.edit = dialog.OkruglValueEdit1->text();
            seen.notRounded = dialog.NoOkrugCenaResursRadioButton1->isChecked();
            answer(dialog);
            // The code left by the click or key in `answer`: accepted after OK, rejected after
            // Escape.
            return d.result();
        });
        // The local variable hides the fixture's member of the same name, hence this->; without it
        // the object would be passed to its own constructor.
        CalculationDialogs dialogs(*form, nullptr, this->dialogs);
        return TForm1CalcParams(*form, dialogs).EditCalcParams(showPrecision, save);
    }

    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    testing_support::ScopedScriptedWidgets widgets;
};

TEST_F(CalcParams, CancelKeepsTheSettingsAndRereadsThePrecision)
{
    CalcState& calc = PartOf<CalcState>(*form);
    store(QStringLiteral("VariantCalc_OkruglValue"), QStringLiteral("0.01"));
    // Memory gets 0.5 and the file 0.01, so finding 0.01 after Escape proves that the precision
    // was read from the file even though the dialog was cancelled.
    calc.CalcParams.VariantCalc_OkruglValue = 0.5L;
    const bool accepted = run(false, true, [](TCalcParamDialog1& d) {
        click(d.DMBRadioButton1);
        click(d.CalcOborudCheckBox1);
        // Escape rejects a QDialog. The two clicks before it changed widgets only, so the variant
        // must still be 1 and the flag false.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglCenaResurs, 1);
    EXPECT_FALSE(calc.CalcParams.bCalcOborud);
    // An exact comparison: where long double is wider than double, a value that passed through
    // double would not equal 0.01L.
    EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglValue, 0.01L);
    EXPECT_EQ(stored(QStringLiteral("VariantCalc_OkruglCenaResurs")), QString()) << "nothing stored";
}

TEST_F(CalcParams, TheMenuCommandStoresTheFourSettingsThePrecisionAsRead)
{
    CalcState& calc = PartOf<CalcState>(*form);
    store(QStringLiteral("VariantCalc_OkruglValue"), QStringLiteral("0.02"));
    store(QStringLiteral("VariantCalc_OkruglCenaResurs"), QStringLiteral("7"));
    // 7 matches none of the variants 0..2, so the dialog comes up with "not rounded" chosen. OK
    // then replaces the 7 by 0 in memory and in the file.
    calc.CalcParams.VariantCalc_OkruglCenaResurs = 7;
    const bool accepted = run(false, true, [](TCalcParamDialog1& d) {
        click(d.CalcUkrupWithHiPrecisionRoundCheckBox1);
        click(d.OkButton1);
    });
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(seen.precisionShown);
    EXPECT_TRUE(seen.notRounded) << "a variant outside 0..2";
    EXPECT_EQ(seen.unit, QStringLiteral("руб."));
    EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglCenaResurs, 0);
    EXPECT_TRUE(calc.CalcParams.CalcUkrupWithHiPrecisionRound);
    EXPECT_EQ(stored(QStringLiteral("VariantCalc_OkruglCenaResurs")), QStringLiteral("0"));
    // Compared as a number, so the test does not fix how the text of the precision is written.
    EXPECT_EQ(stored(QStringLiteral("VariantCalc_OkruglValue")).toDouble(), 0.02);
    EXPECT_EQ(stored(QStringLiteral("CalcUkrupWithHiPrecisionRound")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("bCalcOborud")), QStringLiteral("0"));
}

TEST_F(CalcParams, ThePrecisionTypedForTheCheckIsTakenAndNotStored)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    const struct {
        const char* stored;
        const char* typed;
        const char* shown;
        long double precision;
    } cases[] = {
        {"0.005", "0,05", "0.005", 0.05L},
        {"0", "", "", 0},
        {"0.1", "1x2", "0.1", 12}, // the letter is refused by the edit
    };
    // All cases run on one form, so memory still holds the previous case's precision. The stored
    // value is therefore written anew each time, and `shown` proves that the edit was filled from
    // it: "0" comes up as an empty edit.
    for (const auto& c : cases) {
        store(QStringLiteral("VariantCalc_OkruglValue"), QString::fromLatin1(c.stored));
        state.MoneyUnitText = QStringLiteral("тыс.руб.");
        const QString typed = QString::fromLatin1(c.typed);
        const bool accepted = run(true, false, [typed](TCalcParamDialog1& d) {
            d.OkruglValueEdit1->selectAll();
            // Empties the edit first; otherwise the typed text would be added to the stored one,
            // as in "0.0050,05".
            QTest::keyClick(d.OkruglValueEdit1, Qt::Key_Delete);
            // Keys are sent one by one, so the edit can refuse each of them: "1x2" leaves "12". A
            // comma counts as the decimal separator, so "0,05" gives 0.05, and an empty edit gives
            // 0.
            QTest::keyClicks(d.OkruglValueEdit1, typed);
            click(d.OkrugCenaResursRadioButton1);
            click(d.OkButton1);
        });
        EXPECT_TRUE(accepted) << c.typed;
        EXPECT_TRUE(seen.precisionShown);
        EXPECT_EQ(seen.edit, QString::fromLatin1(c.shown)) << c.stored;
        EXPECT_EQ(seen.unit, QStringLiteral("тыс.руб."));
        EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglValue, c.precision) << c.typed;
        EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglCenaResurs, 1);
        EXPECT_EQ(stored(QStringLiteral("VariantCalc_OkruglValue")), QString::fromLatin1(c.stored))
            << "the check stores nothing";
    }
}

TEST_F(CalcParams, TheFirstActivationReadsTheStoredSettings)
{
    CalcState& calc = PartOf<CalcState>(*form);
    store(QStringLiteral("VariantCalc_OkruglCenaResurs"), QStringLiteral("2"));
    store(QStringLiteral("bCalcOborud"), QStringLiteral("1"));
    CalculationDialogs dialogs(*form, nullptr, this->dialogs);
    TForm1CalcParams(*form, dialogs).ReadCalcParams();
    // 2 differs from the 1 that a fresh form holds, so it can only come from the file.
    EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglCenaResurs, 2);
    EXPECT_TRUE(calc.CalcParams.bCalcOborud);
    EXPECT_FALSE(calc.CalcParams.CalcUkrupWithHiPrecisionRound) << "a missing key keeps the default";
    EXPECT_EQ(calc.CalcParams.VariantCalc_OkruglValue, 0.005L);
}

} // namespace
