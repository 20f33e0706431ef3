// The adjustment window's frames as a person fills them, on demo base G with
// generated adjustments: each frame's cells or fields set, its "Сохранить"
// pressed, the adjustment read back through the driver.

#include "support/DemoBaseFixture.h"

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TForm1BasAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/ui/TDockForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

using namespace testing_support;
using BasAdjust::TMainAdjust;

namespace {

struct Script final : AdjustEditorPort {
    std::function<void(TMainAdjust&)> run;
    void runMainAdjust(TMainAdjust& editor) override { run(editor); }
};

class DockForm : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.adjustments = 10;
        open('G');
    }
    // The button of the shown page.
    static QPushButton* button(TDockForm& dock, const QString& text)
    {
        for (QPushButton* b : dock.PC->currentWidget()->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no " << text.toStdString();
        return nullptr;
    }
    static void setCell(QTableWidget* grid, int row, int column, const QString& text)
    {
        if (grid->rowCount() <= row)
            grid->setRowCount(row + 1);
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
    const basegen::Position& norm() const
    {
        return *std::find_if(plan.positions.begin(), plan.positions.end(),
                             [](const basegen::Position& p) { return p.role == basegen::Role::Norm; });
    }
};

TEST_F(DockForm, EachFrameSavesWhatItsControlsHold)
{
    const basegen::Position& n = norm();
    const basegen::Position& material = plan.positions[size_t(plan.materials.at(0))];
    Script script;
    script.run = [&](TMainAdjust& e) {
        e.SetCurrentRow(0); // П-1
        ASSERT_TRUE(e.EditCurrent());
        TDockForm dock(e, *part<MainWindowState>().CommonDll, nullptr, nullptr);
        dock.Update();
        EXPECT_EQ(dock.windowTitle(), QStringLiteral("Поправка : П-1"));
        struct Case {
            int tab;
            std::function<void()> fill;
            std::function<void(const BasAdjust::TAdjustment&)> check;
        };
        const Case cases[] = {
            {0,
             [&] {
                 dock.LENakl->setText(QStringLiteral("0"));
                 dock.LESmet->setText(QStringLiteral("12,5"));
                 dock.CBVRSP->setCurrentIndex(2); // "от прямых затрат"
                 dock.CBEdIzm->setCurrentIndex(1);
                 setCell(dock.SGPrc, 0, 1, QStringLiteral("20,5")); // price 2
             },
             [](const BasAdjust::TAdjustment& a) {
                 const BasAdjust::TGeneral& g = a.mBody.mGeneral;
                 EXPECT_EQ(g.mNR, 0.0);
                 EXPECT_EQ(g.mSP, 12.5);
                 EXPECT_EQ(g.mSPType, 1);
                 EXPECT_EQ(g.mEI.mName, BasAdjust::GetAdjustGlobalParametrs().GetEI().at(0).mName);
                 ASSERT_EQ(g.mPrice.count(2), 1u);
                 EXPECT_EQ(g.mPrice.at(2), QStringLiteral("20.5"));
             }},
            {1,
             [&] {
                 setCell(dock.SGResurs, 0, 0, material.code);
                 setCell(dock.SGResurs, 0, 3, QStringLiteral("*1,2"));
                 setCell(dock.SGResurs, 0, 5, QStringLiteral("3"));
             },
             [&](const BasAdjust::TAdjustment& a) {
                 ASSERT_EQ(a.mBody.mResources.size(), 1u);
                 EXPECT_EQ(a.mBody.mResources[0].mCodeOld.Text(), material.key);
                 EXPECT_EQ(a.mBody.mResources[0].mSign, '*');
                 EXPECT_EQ(a.mBody.mResources[0].mFormula, QStringLiteral("1.2"));
                 EXPECT_EQ(a.mBody.mResources[0].mC2, 3.0);
             }},
            {2, [&] { setCell(dock.SGNach, 0, 3, QStringLiteral("2,5")); },
             [](const BasAdjust::TAdjustment& a) {
                 const int first = BasAdjust::GetAdjustGlobalParametrs().GetNach().begin()->first;
                 ASSERT_EQ(a.mBody.mNach.count(first), 1u);
                 EXPECT_EQ(a.mBody.mNach.at(first).mValue, QStringLiteral("2.5"));
             }},
            {3,
             [&] {
                 dock.SGRange->setRowCount(0);
                 setCell(dock.SGRange, 0, 0, n.code.toLower().replace(u'е', u'e')); // typed in Latin, lower case
                 EXPECT_EQ(dock.SGRange->item(0, 0)->text(), n.code) << "taken as the Cyrillic capital";
                 EXPECT_EQ(dock.SGRange->item(0, 1)->text(), n.code) << "the start copied as the end";
             },
             [&](const BasAdjust::TAdjustment& a) {
                 ASSERT_EQ(a.mDescript.mRange.Count(), 1);
                 EXPECT_EQ(a.mDescript.mRange.Begin(0).Text(), n.key);
                 EXPECT_EQ(a.mDescript.mRange.End(0).Text(), n.key) << "the start only: that one norm";
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tab);
            dock.PC->setCurrentIndex(c.tab);
            c.fill();
            button(dock, QStringLiteral("Сохранить"))->click();
            BasAdjust::TAdjustment back;
            e.Driver().ReadAdjustment(1, back);
            c.check(back);
        }
        EXPECT_FALSE(e.Saved());

        // "Отменить" shows the part as saved again.
        dock.PC->setCurrentIndex(0);
        dock.LESmet->setText(QStringLiteral("99"));
        button(dock, QStringLiteral("Отменить"))->click();
        EXPECT_EQ(dock.LESmet->text(), QStringLiteral("12,5"));

        // A refused formula: the box, the window stays open, the range saved.
        dock.show();
        dock.PC->setCurrentIndex(1);
        setCell(dock.SGResurs, 0, 3, QStringLiteral("=2*("));
        dock.PC->setCurrentIndex(3);
        setCell(dock.SGRange, 0, 1, n.code);
        ui.messages.expect(QStringLiteral("ошибка в формуле"));
        EXPECT_FALSE(dock.close());
        EXPECT_TRUE(dock.isVisible());
        EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Ошибка"));
        setCell(dock.SGResurs, 0, 3, QStringLiteral("=2"));
        EXPECT_TRUE(dock.close());
        EXPECT_TRUE(e.Save());
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
    EXPECT_EQ(ui.messages.pending(), 0);
    BasAdjust::TDataDriverAdjust driver(part<MainWindowState>().Base, BasAdjust::GetAdjustGlobalParametrs());
    driver.Bind();
    BasAdjust::TAdjustment stored;
    driver.ReadAdjustment(1, stored);
    driver.Close();
    ASSERT_EQ(stored.mBody.mResources.size(), 1u);
    EXPECT_EQ(stored.mBody.mResources[0].mFormula, QStringLiteral("2"));
    EXPECT_EQ(stored.mBody.mGeneral.mNR, 0.0) << "in the base";
}

} // namespace
