// The parameters of prices from an index: the kind checked from the settings,
// a comma typed as a point, OK refused by contents without a choice, and the
// results with the nodes the contents chooser gave.

#include "regions/ui/TSelectDiapasonNBDialog1.h"

#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testing_support::ScopedScriptedWidgets;

namespace {

using Diapason = PriceCommandsDialogPort::Diapason;

TEST(SelectDiapasonNBDialog, ByContentsAsksForANodeBeforeOk)
{
    ScopedScriptedWidgets ui;
    int chooserRuns = 0;
    // Stands in for the contents chooser: it fills the nodes and the caption and returns true for
    // a choice made. The counter shows how often the dialog calls it.
    TSelectDiapasonNBDialog1 dialog([&](std::vector<QByteArray>& nodes, QString& caption) {
        ++chooserRuns;
        nodes = {"A1", "A2"};
        caption = QStringLiteral("Раздел 1");
        return true;
    });
    // Kind 2 is the choice by contents, and the node list is empty, which is the state in which OK
    // has to be refused.
    dialog.SetParams({QStringLiteral("1.0"), 2, true, {}});
    ui.messages.expect(QStringLiteral("Не выбрано оглавление!"));
    ui.dialogs.expect("TSelectDiapasonNBDialog1", [&](QDialog& d) {
        EXPECT_TRUE(dialog.OglavlRadioButton1->isChecked());
        EXPECT_TRUE(dialog.OglavlSpeedButton1->isEnabled());
        // The stored "1.0" is removed first, or the typed text would be added to it.
        dialog.IndexEdit1->clear();
        QTest::keyClicks(dialog.IndexEdit1, QStringLiteral("1,25"));
        EXPECT_EQ(dialog.IndexEdit1->text(), QStringLiteral("1.25"));
        // This first OK uses up the expected message and leaves the dialog open, so the script can
        // go on to choose a node.
        dialog.OkButton1->click();
        EXPECT_FALSE(d.result() == QDialog::Accepted) << "OK without a contents node";
        dialog.OglavlSpeedButton1->click();
        // The panel puts one space before the caption the chooser returned.
        EXPECT_EQ(dialog.OglavlenieNamePanel1->text(), QStringLiteral(" Раздел 1"));
        dialog.OkButton1->click();
        return d.result();
    });
    ASSERT_EQ(dialog.Execute(), QDialog::Accepted);
    EXPECT_EQ(ui.messages.pending(), 0);
    // The chooser runs for its own button only; the refused OK does not open it.
    EXPECT_EQ(chooserRuns, 1);
    const Diapason out = dialog.GetParams();
    EXPECT_EQ(out.index, QStringLiteral("1.25"));
    EXPECT_EQ(out.vid, 2);
    EXPECT_TRUE(out.onlyZero);
    EXPECT_EQ(out.nodes, (std::vector<QByteArray>{"A1", "A2"}));
}

TEST(SelectDiapasonNBDialog, TheKindIsTheButtonChecked)
{
    const struct {
        int stored;
        // A pointer to member lets the table name a button before any dialog exists, since each
        // case builds its own.
        QRadioButton* TSelectDiapasonNBDialog1::*click; // null: none clicked
        int vid;
    } cases[] = {
        {7, nullptr, 0},
        {-1, nullptr, 0},
        {1, nullptr, 1},
        {0, &TSelectDiapasonNBDialog1::TekSbornikRadioButton1, 1},
        {1, &TSelectDiapasonNBDialog1::SelectPositionRadioButton1, 3},
        {3, nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ScopedScriptedWidgets ui;
        // An empty chooser is enough, because no case here opens the contents.
        TSelectDiapasonNBDialog1 dialog({});
        // The index is given with spaces around it and must come back as "2".
        dialog.SetParams({QStringLiteral(" 2 "), c.stored, false, {}});
        ui.dialogs.expect("TSelectDiapasonNBDialog1", [&](QDialog& d) {
            EXPECT_FALSE(dialog.OglavlSpeedButton1->isEnabled());
            EXPECT_FALSE(dialog.TekSbornikRadioButton1->isHidden()) << "the current collection is a choice";
            // The stored kind is shown checked; one the dialog lacks shows the whole base.
            const int shown = c.stored >= 0 && c.stored <= 3 ? c.stored : 0;
            // The position in this array is the kind itself: 0 the whole base, 1 the current
            // collection, 2 the contents, 3 selected positions. A stored 7 or -1 therefore shows
            // button 0.
            QRadioButton* buttons[] = {dialog.AllNBRadioButton1, dialog.TekSbornikRadioButton1,
                                       dialog.OglavlRadioButton1, dialog.SelectPositionRadioButton1};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(buttons[i]->isChecked(), i == shown) << i;
            // The click comes after the check of the shown kind, so stored 0 is first seen as 0
            // and then returned as 1.
            if (c.click)
                (dialog.*c.click)->click();
            dialog.OkButton1->click();
            return d.result();
        });
        ASSERT_EQ(dialog.Execute(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetParams().vid, c.vid);
        EXPECT_EQ(dialog.GetParams().index, QStringLiteral("2"));
    }
}

} // namespace
