/*
 * Tests the choice of a reference region against a generated base. The fixture builds the dialog
 * over that base, and choose() clicks its selection button while a scripted chooser ticks rows or
 * cancels. The tests then check the rule that accepting is possible only after exactly one region
 * was chosen. Expected messages have to be queued before choose(), because they appear during the
 * click.
 */
#include "calculation/ui/TSelectRayonForCalcCena1Dialog1.h"

#include "ground/RegionState.h"
#include "support/BaseFixture.h"
#include "support/TestUiWidgets.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class EtalRayon : public testing_support::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The base is generated before SetParams() points the dialog at it.
        generate('G');
        dialog = std::make_unique<TSelectRayonForCalcCena1Dialog1>();
        dialog->SetParams(QStringLiteral("K:\\NB\\DEMO_G\\"), QStringLiteral("Текущий район"));
    }

    // "Выбор >>" with the regions of the list ticked (by row), then "Принять"
    // of the chooser; a negative row: its "Отменить".
    void choose(const QList<int>& rows)
    {
        widgets.dialogs.expect(QStringLiteral("SelectRayonsDialog1"), [rows](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
            // The count goes to a static member, so the handler needs to capture nothing but the
            // rows.
            listed = list ? list->count() : 0;
            if (rows.contains(-1))
                return int(QDialog::Rejected);
            for (int r : rows)
                list->item(r)->setCheckState(Qt::Checked);
            d.findChild<QPushButton*>(QStringLiteral("OkButton1"))->click();
            return d.result();
        });
        // The click returns after the chooser has closed, so a test can look at the dialog
        // straight away.
        QTest::mouseClick(dialog->SelectEtalRayonButton1, Qt::LeftButton);
    }

    testing_support::ScopedScriptedWidgets widgets;
    std::unique_ptr<TSelectRayonForCalcCena1Dialog1> dialog;
    static inline int listed = 0;
};

TEST_F(EtalRayon, AcceptNeedsExactlyOneReferenceRegion)
{
    EXPECT_FALSE(dialog->OkButton1->isEnabled());
    EXPECT_EQ(dialog->TekRayonPanel1->text(), QStringLiteral(" Текущий район"));

    widgets.messages.expect(QStringLiteral("Необходимо выбрать только один эталонный район!"));
    choose({0, 1});
    // Two rows were ticked by index, so the list must offer at least two regions for the refusal
    // to mean anything.
    ASSERT_GE(listed, 2);
    EXPECT_FALSE(dialog->OkButton1->isEnabled());
    EXPECT_EQ(widgets.messages.shown().last().caption, QStringLiteral("Выбор районов"));
    EXPECT_TRUE(dialog->EtalRayonPanel1->text().isEmpty());

    choose({1});
    EXPECT_TRUE(dialog->OkButton1->isEnabled());
    const RegionState::sRayon chosen = dialog->GetEtalRayon();
    EXPECT_FALSE(chosen.RAYON.isEmpty());
    EXPECT_FALSE(chosen.RAYON_BASE.trimmed().isEmpty()) << "only current-price regions are offered";
    // The panel shows the name trimmed and with one space in front, as the current region's panel
    // does above.
    EXPECT_EQ(dialog->EtalRayonPanel1->text(), u' ' + chosen.Naim.trimmed());

    // Cancelling takes back the permission to accept, even though a valid region was chosen just
    // before.
    choose({-1});
    EXPECT_FALSE(dialog->OkButton1->isEnabled());
    EXPECT_EQ(dialog->EtalRayonPanel1->text(), u' ' + chosen.Naim.trimmed()) << "the earlier name stays";
    EXPECT_EQ(widgets.messages.unexpected(), QStringList());
}

TEST_F(EtalRayon, EscapeCancels)
{
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
}

} // namespace
