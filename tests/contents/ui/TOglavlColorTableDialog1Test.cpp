// The node colour dialog: panels filled and read back, a kind's colour chosen
// through the colour dialog or left on its cancel, and the run through the
// book's dialog port.

#include "contents/ui/TOglavlColorTableDialog1.h"
#include "contents/ui/KnigaDialogs.h"
#include "platform/ui/DialogRunner.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using K = KnigaNodeColors;

// Each test queues handlers by dialog name in `scripted`. A handler receives the opened dialog,
// works its widgets and returns the result code that the opener sees.
class ColorTableDialog : public ::testing::Test {
protected:
    void SetUp() override { ui::installDialogs(&scripted); }
    void TearDown() override
    {
        // A handler still queued here means that an expected dialog never opened, which nothing
        // else in a test would show.
        EXPECT_EQ(scripted.pending(), 0);
        // The runner is a member of the fixture, so the installed pointer has to be dropped before
        // the fixture is destroyed.
        ui::installDialogs(nullptr);
    }
    // The next colour dialog: checks the colour it starts from, then picks
    // `chosen` and confirms, or cancels when `confirm` is false.
    void expectColorDialog(QColor startsFrom, QColor chosen, bool confirm)
    {
        // Captured by value, because the handler runs after this function has returned and its
        // parameters are gone.
        scripted.expect("ColorDialog1", [=](QDialog& dialog) {
            auto& d = static_cast<QColorDialog&>(dialog);
            EXPECT_EQ(d.currentColor(), startsFrom);
            d.setCurrentColor(chosen);
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    ui::ScriptedDialogs scripted;
};

TEST_F(ColorTableDialog, ShowsTwelveKindsAndReadsThemBackWithKindBAsKindU)
{
    TOglavlColorTableDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Цвета позиций в оглавлении"));
    K colors;
    // Every kind gets a different nonzero colour, k + 1, so two panels swapped by mistake cannot
    // pass.
    for (int k = 0; k < K::KeyCount; ++k)
        colors.Color[size_t(k)] = quint32(k + 1);
    colors.FontBold = false;
    d.SetColors(colors);

    EXPECT_EQ(d.Panel(K::ActualGs), nullptr) << "kind B has no panel";
    for (int k = 0; k < K::KeyCount; ++k)
        if (k != K::ActualGs) {
            ASSERT_NE(d.Panel(K::Key(k)), nullptr) << k;
            EXPECT_EQ(d.PanelColor(K::Key(k)), quint32(k + 1)) << k;
        }
    EXPECT_EQ(d.Button(K::Podgroup)->text(), QStringLiteral("Подгруппа >>"));
    // The small number lands in the low byte, which is red, hence QColor(K::Table + 1, 0, 0).
    EXPECT_EQ(d.Panel(K::Table)->palette().color(QPalette::Window), QColor(K::Table + 1, 0, 0)) << "0x00BBGGRR";
    EXPECT_FALSE(d.FontBoldCheckBox1->isChecked());

    d.FontBoldCheckBox1->setChecked(true);
    K expected = colors;
    // Kind B is not returned as it was given: it takes the colour of GroupSbornik, because it has
    // no panel to read.
    expected.Color[K::ActualGs] = colors.Color[K::GroupSbornik];
    expected.FontBold = true;
    EXPECT_EQ(d.GetColors(colors), expected);
}

TEST_F(ColorTableDialog, AKindsButtonTakesTheConfirmedColourAndKeepsItsOwnOnCancel)
{
    TOglavlColorTableDialog1 d;
    K colors;
    d.SetColors(colors); // SBORNIK_Color 32768: green 128

    expectColorDialog(QColor(0, 128, 0), QColor(0x12, 0x34, 0x56), true);
    d.Button(K::Sbornik)->click();
    // QColor(0x12, 0x34, 0x56) is stored with red lowest and blue highest, so it reads back as
    // 0x563412.
    EXPECT_EQ(d.PanelColor(K::Sbornik), 0x563412u);

    // The second dialog has to start from the colour just confirmed, not from the one given to
    // SetColors; its white is then refused.
    expectColorDialog(QColor(0x12, 0x34, 0x56), QColor(255, 255, 255), false);
    d.Button(K::Sbornik)->click();
    EXPECT_EQ(d.PanelColor(K::Sbornik), 0x563412u);

    expectColorDialog(QColor(0, 0, 255), QColor(1, 2, 3), true);
    d.Button(K::GroupSbornik)->click();
    // Only GroupSbornik's button was used, yet kind B changes with it: QColor(1, 2, 3) becomes
    // 0x030201 under ActualGs.
    EXPECT_EQ(d.GetColors(colors).Color[K::ActualGs], 0x030201u);
    EXPECT_EQ(d.GetColors(colors).Color[K::Table], colors.Color[K::Table]);
}

TEST_F(ColorTableDialog, ThePortGivesTheChoiceOnAcceptAndLeavesTheColoursOnCancelOrEsc)
{
    KnigaDialogs port(nullptr);
    K colors;
    scripted.expect("OglavlColorTableDialog1", [this](QDialog& dialog) {
        auto& d = static_cast<TOglavlColorTableDialog1&>(dialog);
        // Queued from inside the outer handler, since the colour dialog opens during the click
        // below, while this dialog is still running.
        expectColorDialog(QColor(128, 0, 128), QColor(0, 0, 1), true);
        d.Button(K::Table)->click();
        d.FontBoldCheckBox1->setChecked(false);
        d.OkButton1->click();
        // The result is the one the dialog set through its own button, not a constant, so the OK
        // button's wiring is tested too.
        return d.result();
    });
    ASSERT_TRUE(port.runOglavlColorTable(colors));
    EXPECT_EQ(colors.Color[K::Table], 0x010000u);
    EXPECT_FALSE(colors.FontBold);

    const K before = colors;
    scripted.expect("OglavlColorTableDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TOglavlColorTableDialog1&>(dialog);
        // The first run left FontBold false, so ticking it is a real change that would show in
        // `colors` if a cancel let it through.
        d.FontBoldCheckBox1->setChecked(true);
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(port.runOglavlColorTable(colors));
    EXPECT_EQ(colors, before);

    scripted.expect("OglavlColorTableDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TOglavlColorTableDialog1&>(dialog);
        d.FontBoldCheckBox1->setChecked(true);
        QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers before it returns, so an event on the stack will do and the result
        // can be read right after.
        QCoreApplication::sendEvent(&d, &esc);
        return d.result();
    });
    EXPECT_FALSE(port.runOglavlColorTable(colors));
    EXPECT_EQ(colors, before);
}

} // namespace
