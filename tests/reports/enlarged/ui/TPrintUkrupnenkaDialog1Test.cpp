// "Параметры для печати сборников" through the modal runner: the first
// opening without a key (the check box cleared), a second activation that
// does not read again, "Принять" without a choice (the box, nothing
// stored), a remembered caption that closes at once, a chooser cancelled
// after an earlier choice, Esc, and F1.

#include "reports/enlarged/ui/TPrintUkrupnenkaDialog1.h"

#include "core/WIniFile.h"
#include "platform/ui/DialogRunner.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Runs the dialog through the modal runner with a script in the user's place, then checks the
// dialog's result, the message boxes shown and the settings file left on disk. A test prepares the
// remembered choice or the chooser on d, hands run() a lambda that clicks and checks while the
// dialog is open, and looks at the stored state afterwards. The dialog and the reading helpers
// share one ini path in a temporary folder, so what one side writes the other sees.
class PrintUkrupnenkaDialog : public ::testing::Test {
protected:
    // The path must be known before FormActivate, which fills the check box from this file.
    void SetUp() override { d.SetIniFileName(ini); }
    // The handler has to be registered before execDialog, which calls it in place of a waiting
    // user. It activates the form itself, runs the script and hands back the result the clicks
    // left.
    int run(const std::function<void()>& script)
    {
        ui.dialogs.expect("TPrintUkrupnenkaDialog1", [&](QDialog& dialog) {
            d.FormActivate();
            script();
            return dialog.result();
        });
        return ui::execDialog(d);
    }
    // A file that cannot be opened gives an empty array, so isEmpty() also holds when no file was
    // ever created.
    QByteArray settings() const
    {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns whether the key could be read; the value itself comes back through the reference.
    // Callers preset it to the opposite of what they expect, so an untouched value is noticed.
    bool stored(bool& value) const
    {
        return WIniFile().ReadBool(ini, QStringLiteral("ParametersForModuleB8"), QStringLiteral("NoPrintFirstPosition"),
                                   value);
    }

    // The order of these members matters: ini is built from dir, and d, declared last, is
    // destroyed before the scripted widgets and the folder.
    TempDir dir;
    ScopedScriptedWidgets ui;
    QString ini = dir.file("kalmora.ini");
    TPrintUkrupnenkaDialog1 d;
};

// A choice with one node, whose caption carries a leading space that the plain name lacks. The
// panel shows the first and its tool tip the second.
TPrintUkrupnenkaDialog1::Choice chosen(const QString& name)
{
    return {QByteArray("0001"), {{1, QByteArray("0001"), QByteArray("0000"), 0}}, u' ' + name, name};
}

} // namespace

TEST_F(PrintUkrupnenkaDialog, FirstOpeningWithoutAChoice)
{
    int asked = 0;
    // The count of 1 checked at the end shows that neither activation nor the refused close opens
    // the chooser.
    d.ChooseOglavl = [&](TPrintUkrupnenkaDialog1::Choice& c) {
        ++asked;
        c = chosen(QStringLiteral("Раздел 1"));
        return true;
    };
    EXPECT_EQ(run([&] {
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры для печати сборников"));
                  EXPECT_FALSE(d.NoPrintFirstPosition->isChecked()) << "no key: cleared";
                  d.NoPrintFirstPosition->setChecked(true);
                  // The file still has no key, so a second reading would clear the box just
                  // ticked.
                  d.FormActivate();
                  EXPECT_TRUE(d.NoPrintFirstPosition->isChecked()) << "read on the first activation only";
                  // Must be announced before the click, because the box opens inside it.
                  ui.messages.expect(QStringLiteral("Не выбрано оглавление!"));
                  d.AddButton1->click();
                  EXPECT_EQ(ui.messages.pending(), 0);
                  EXPECT_NE(d.result(), QDialog::Accepted);
                  EXPECT_TRUE(settings().isEmpty()) << "a refused close stores nothing";
                  d.OglavlSpeedButton1->click();
                  EXPECT_EQ(d.OglavlenieNamePanel1->text(), QStringLiteral(" Раздел 1"));
                  EXPECT_EQ(d.OglavlenieNamePanel1->toolTip(), QStringLiteral("Раздел 1"));
                  d.AddButton1->click();
              }),
              QDialog::Accepted);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Параметры для печати сборников"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    bool value = false;
    ASSERT_TRUE(stored(value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(d.GetNoPrintFirstPosition());
    EXPECT_EQ(d.GetOglavlenie().ID, QByteArray("0001"));
    ASSERT_EQ(d.GetOglavlenie().Nodes.size(), 1u);
}

TEST_F(PrintUkrupnenkaDialog, ARememberedCaptionClosesAtOnceAndACancelledChooserKeepsIt)
{
    ASSERT_TRUE(WIniFile().WriteBool(ini, QStringLiteral("ParametersForModuleB8"),
                                     QStringLiteral("NoPrintFirstPosition"), true));
    d.SetOglavlenie(chosen(QStringLiteral("Таблица 1")));
    // The choice is overwritten although the chooser returns false, so the test fails if the
    // dialog takes it over without looking at the return value.
    d.ChooseOglavl = [](TPrintUkrupnenkaDialog1::Choice& c) {
        c = chosen(QStringLiteral("не то"));
        return false; // cancelled
    };
    EXPECT_EQ(run([&] {
                  EXPECT_TRUE(d.NoPrintFirstPosition->isChecked());
                  d.OglavlSpeedButton1->click();
                  EXPECT_EQ(d.OglavlenieNamePanel1->text(), QStringLiteral(" Таблица 1"));
                  // The file holds true, so false found there afterwards can only come from this
                  // close.
                  d.NoPrintFirstPosition->setChecked(false);
                  d.AddButton1->click();
              }),
              QDialog::Accepted);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_EQ(d.GetOglavlenie().Caption, QStringLiteral(" Таблица 1"));
    bool value = true;
    ASSERT_TRUE(stored(value));
    EXPECT_FALSE(value);
}

TEST_F(PrintUkrupnenkaDialog, EscClosesAsCancelAndStoresNothingF1DoesNothing)
{
    d.SetOglavlenie(chosen(QStringLiteral("Раздел 1")));
    EXPECT_EQ(run([&] {
                  QTest::keyClick(&d, Qt::Key_F1);
                  // 0 is also QDialog::Rejected, so this line rules out an accept; the dialog must
                  // still take the Esc that follows.
                  EXPECT_EQ(d.result(), 0);
                  QTest::keyClick(&d, Qt::Key_Escape);
              }),
              QDialog::Rejected);
    EXPECT_TRUE(settings().isEmpty());
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}
