// The parameters dialog of the two-base comparison: every value handed in
// comes back after "Принять", a tolerance out of range keeps it open with its
// warning, the cleaning sets go through the options dialog, the controls
// follow the boxes checked.

#include "comparison/ui/TCompareParametersResursTwoNBDialog1.h"

#include "comparison/ui/TCompareNameResursDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "support/TestUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

using S = CompareSettings;

// Dialogs and messages opened by the code under test are answered from scripts. A test queues its
// expectations first, then triggers the action that uses them up.
class ParametersDialog : public ::testing::Test {
protected:
    void SetUp() override { ui::installDialogs(&scripted); }
    void TearDown() override
    {
        // An expectation still pending means that a dialog or message the test announced never
        // appeared.
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_EQ(screen.messages.pending(), 0);
        // The installed pointer is cleared here, while the scripted member still exists; the
        // fixture's members are destroyed only after TearDown.
        ui::installDialogs(nullptr);
    }
    ui::ScriptedDialogs scripted;
    ScopedScriptedUi screen;
};

// Settings unlike the defaults in every value.
CompareSettings unlikeDefaults()
{
    CompareSettings s;
    // Each listed flag is inverted rather than given a constant, so it stays unlike its default
    // even when that default changes.
    for (bool* b : {&s.CheckEdRaszenka, &s.CheckMaterials, &s.CheckMech, &s.CheckPreskurant, &s.CompareCena,
                    &s.bCompareOnlyC1, &s.CompareRublSost, &s.CompareName, &s.CompareEdIzm, &s.NoUchetKratnyeEdIzm,
                    &s.CompareSostavRabot, &s.bCompareOglavl, &s.CompareKodOKP, &s.CompareVersion,
                    &s.InputInProtocolZeroCena, &s.UseFileSootEtal, &s.NoUsedZayavka, &s.CheckVersion})
        *b = !*b;
    // The three sets share no element that is on: 0 and 5 here, 1 in SostavRabot, 3 and 4 in
    // Table. A set returned in the place of another therefore fails the comparison.
    s.Name = {true, false, false, false, false, true};
    s.SostavRabot = {false, true, false, false, false, false};
    s.Table = {false, false, false, true, true, false};
    s.ProcentCena = QStringLiteral("2.5");
    // Kind 1 is the coefficient, which has to be greater than 1, so the 2.5 above passes the check
    // and the dialog can be accepted.
    s.VidKoeffPrc = 1;
    s.StrVersion = QStringLiteral("0001 0003");
    return s;
}

TEST_F(ParametersDialog, EveryValueHandedInComesBackAfterAcceptance)
{
    TCompareParametersResursTwoNBDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры сравнения нормативов двух НБ"));
    const CompareSettings s = unlikeDefaults();
    d.SetParams(s, true, QStringLiteral("/base/"));
    EXPECT_EQ(d.Box(&S::CompareSost)->text(),
              QStringLiteral("Сравнивать физические показатели: расходы, проценты, коэффициенты и т.д. "));
    d.OkButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetParams(), s);

    // A change, then a cancel: what was taken stays.
    TCompareParametersResursTwoNBDialog1 c;
    // GetParams returns the settings last taken, not the current state of the controls. The name
    // box and the tolerance are both changed, and neither may appear after the cancel.
    c.SetParams(s, true, QString());
    c.Box(&S::CompareName)->setChecked(false);
    c.ProcentCenaEdit1->setText(QStringLiteral("7"));
    c.CancelButton1->click();
    EXPECT_EQ(c.result(), QDialog::Rejected);
    EXPECT_EQ(c.GetParams(), s);
}

TEST_F(ParametersDialog, AToleranceOutOfRangeKeepsTheDialogOpenWithItsWarning)
{
    // The rows sit on the limits of both kinds. A percentage includes its ends, so 100 passes and
    // 100.5 does not; a coefficient excludes 1, so 1 is refused and 1.01 passes. Empty text under
    // kind 1 gets the range warning, while letters get the warning that names the field.
    const struct {
        QString text;
        int kind;
        const char* warning;
    } cases[] = {
        {"100.5", 0, "Значение процента должно быть больше или равно 0 и меньше или равно 100!"},
        {"-1", 0, "Значение процента должно быть больше или равно 0 и меньше или равно 100!"},
        {"1", 1, "Значение коэффициента должно быть больше 1!"},
        {"", 1, "Значение коэффициента должно быть больше 1!"},
        {"100", 0, nullptr},
        {"abc", 0, "Значение \"abc\" поля Отклонение ценовых показателей не является числом"},
        {"1.01", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TCompareParametersResursTwoNBDialog1 d;
        CompareSettings s;
        s.CompareName = true; // the tolerance controls stay disabled: the check runs anyway
        d.SetParams(s, true, QString());
        d.ProcentCenaEdit1->setText(c.text);
        d.VidKoeffPrcComboBox1->setCurrentIndex(c.kind);
        // The expected text is queued before the handler runs, because the warning is raised
        // inside that call.
        if (c.warning)
            screen.messages.expect(QString::fromUtf8(c.warning));
        d.setResult(QDialog::Rejected);
        // The handler is called directly because click() does nothing on a disabled button; the
        // tolerance check is thus reached whatever state the button is in.
        d.OkButton1Click();
        if (c.warning) {
            // This is an ASSERT because the next line takes the last message shown, which needs a
            // list that is not empty.
            ASSERT_EQ(screen.messages.shown().size(), 1);
            EXPECT_EQ(screen.messages.shown().back().caption, d.windowTitle());
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_EQ(d.GetParams(), s) << "nothing taken";
        } else {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(d.GetParams().ProcentCena, c.text);
        }
        // The record starts anew for each case; otherwise the count of one message would fail from
        // the second warning on.
        screen.messages = ui::ScriptedMessages();
    }
}

TEST_F(ParametersDialog, ACleaningSetIsEditedInTheOptionsDialogAndItsShapesFollow)
{
    TCompareParametersResursTwoNBDialog1 d;
    CompareSettings s;
    s.CompareName = true;
    d.SetParams(s, true, QString());
    // The colour of a shape whose switch is off, taken while the Name set is still empty. It is
    // read from the dialog, since it depends on the platform's palette.
    const QColor face = d.Shapes(0)[0]->palette().color(QPalette::Window);

    // The script is looked up by the dialog's object name, and the function stands in for the
    // user: it edits the dialog and returns the result the caller sees. The static_cast is not
    // checked, so the name must belong to this class.
    scripted.expect("CompareNameResursDialog1", [](QDialog& dialog) {
        auto& o = static_cast<TCompareNameResursDialog1&>(dialog);
        EXPECT_EQ(o.GetParams(), CleaningSet{}) << "the set handed in";
        // The set is changed before the cancel on purpose: a caller that ignored the result would
        // colour shapes 0 and 2.
        o.SetParams({true, false, true, false, false, false});
        return int(QDialog::Rejected);
    });
    d.ChistkaButtons[0]->click();
    EXPECT_EQ(d.Shapes(0)[0]->palette().color(QPalette::Window), face) << "a cancel changes nothing";

    scripted.expect("CompareNameResursDialog1", [](QDialog& dialog) {
        static_cast<TCompareNameResursDialog1&>(dialog).SetParams({true, false, true, false, false, false});
        return int(QDialog::Accepted);
    });
    d.ChistkaButtons[0]->click();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.Shapes(0)[size_t(i)]->palette().color(QPalette::Window),
                  (i == 0 || i == 2) ? QColor(0, 128, 0) : face)
            << i;
    // The edited set reaches GetParams through the acceptance of the parameters dialog, so this
    // click has to come before the two checks.
    d.OkButton1->click();
    EXPECT_EQ(d.GetParams().Name, (CleaningSet{true, false, true, false, false, false}));
    EXPECT_EQ(d.GetParams().Table, CleaningSet{}) << "only the set of its button";
}

TEST_F(ParametersDialog, TheControlsFollowTheBoxesChecked)
{
    TCompareParametersResursTwoNBDialog1 d;
    // With every kind of resource and CompareSost off there is nothing to compare, which is the
    // state where acceptance is barred. The second argument of SetParams is false here, and that
    // turns the CompareAlterSourceKod box red.
    CompareSettings none;
    none.CheckEdRaszenka = none.CheckMaterials = none.CheckMech = none.CheckZatTruda = none.CompareSost = false;
    d.SetParams(none, false, QString());
    EXPECT_FALSE(d.OkButton1->isEnabled());
    EXPECT_FALSE(d.Box(&S::CompareCena)->isEnabled());
    EXPECT_FALSE(d.Box(&S::CheckVersion)->isEnabled());
    EXPECT_FALSE(d.VersionEdit1->isEnabled());
    EXPECT_TRUE(d.Box(&S::bCompareOglavl)->isEnabled());
    // The dialog is never shown, so isVisible would be false for both pictures; isVisibleTo tells
    // which one would appear along with the dialog. The picture asked for with true belongs to the
    // unchecked kind.
    EXPECT_TRUE(d.KindPicture(1, true)->isVisibleTo(&d) && !d.KindPicture(1, false)->isVisibleTo(&d));
    EXPECT_EQ(d.Box(&S::CompareAlterSourceKod)->palette().color(QPalette::WindowText), QColor(Qt::red))
        << "the base lacks ALT_NORM or SRC_NORM";

    // Checking a kind and a comparison by hand re-applies the rules.
    d.Box(&S::CheckMaterials)->setChecked(true);
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "a kind without a comparison";
    d.Box(&S::InputInProtocolZeroCena)->setChecked(true);
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "the zero-price box does not count";
    // Acceptance needs a kind and a comparison together. Materials alone is not enough, nor is
    // materials with the zero-price box; materials with CompareCena is, and the price controls
    // open at the same time.
    d.Box(&S::CompareCena)->setChecked(true);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_TRUE(d.ProcentCenaEdit1->isEnabled());
    EXPECT_TRUE(d.Box(&S::bCompareOnlyC1)->isEnabled());
    EXPECT_TRUE(d.KindPicture(1, false)->isVisibleTo(&d) && !d.KindPicture(1, true)->isVisibleTo(&d));
    EXPECT_FALSE(d.Box(&S::CompareSostavRabot)->isEnabled()) << "only with unit rates";
}

} // namespace
