// The region commands of "Модификация районов и ценовых файлов" in the main
// window over the generated demo base G, their dialogs driven through the
// modal runner: a region typed into "Создание нового района", its checks, the
// source chosen with F4, and the deletion of the current region followed by
// the region chooser.

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "regions/ui/TAddNewRayonDialog1.h"
#include "regions/ui/TCloneRayonTekCenaDialog1.h"
#include "support/OpenBaseWindowFixture.h"

#include <QListWidget>
#include <QMenu>

using namespace testing_support;

namespace {

class RegionCommands : public OpenBaseWindow {
protected:
    TForm1& form() { return window->form(); }

    QStringList codes()
    {
        QStringList out;
        for (const RegionState::sRayon& r : PartOf<RegionState>(form()).RayonList)
            out << r.RAYON.trimmed();
        return out;
    }

    static void typeRow(TAddNewRayonDialog1& d, int row, const QStringList& texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            d.StringGrid1->item(row, c)->setText(texts[c]);
    }

    void run(const char* item) { window->action(QString::fromLatin1(item))->trigger(); }
};

TEST_F(RegionCommands, TheSubmenusHoldTheCommandsAndTheDialogAddsAnEmptyRegion)
{
    RegionState& regionState = PartOf<RegionState>(form());
    openDemo();
    QAction* mod = window->action(QStringLiteral("ModifRayonsItem1"));
    ASSERT_TRUE(mod && mod->menu());
    EXPECT_EQ(mod->text(), "Модификация районов и ценовых файлов");
    for (const char* name : {"AddNewRayonItem1", "AddNewRayonForTekItem1", "AddTekRayonItem1",
                             "AddTekRayonsForSingleBaseRayonItem1", "CloneRayonForTekCenaItem1", "DeleteRayonItem1"})
        EXPECT_TRUE(window->hasCommand(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(mod->menu()->findChild<QAction*>("AddTekRayonsForSingleBaseRayonItem1"));

    const int regions = int(regionState.RayonList.size());
    ui.dialogs.expect("TAddNewRayonDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TAddNewRayonDialog1&>(d);
        EXPECT_EQ(d.windowTitle(), "Создание нового района");
        EXPECT_TRUE(dialog.StringGrid1->isColumnHidden(TAddNewRayonDialog1::kSrcKod)) << "no source in mode 0";
        EXPECT_FALSE(dialog.SelectBaseRayonItem1->isVisible());
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 1);
        dialog.AddRowItem1->trigger();
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 2);
        typeRow(dialog, 0, {"q1", "Q1", "Первый новый"});
        typeRow(dialog, 1, {" Q1 ", "Q2", "Второй новый"});
        dialog.OkButton1->click();
        EXPECT_EQ(d.result(), QDialog::Rejected) << "the dialog stays open";
        dialog.StringGrid1->setCurrentCell(1, 0);
        dialog.DeleteRowItem1->trigger();
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 1);
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Введены одиаковые коды районов!"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::Yes);
    run("AddNewRayonItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(int(regionState.RayonList.size()), regions + 1);
    EXPECT_EQ(codes().last(), "q1");
    EXPECT_EQ(regionState.RayonList.back().Naim.trimmed(), "Первый новый");
    window->close();
}

TEST_F(RegionCommands, TheSourceIsChosenWithF4AndTheCurrentRegionStays)
{
    RegionState& regions = PartOf<RegionState>(form());
    openDemo();
    const RegionState::sRayon current = regions.CurRayon;
    ui.dialogs.expect("TAddNewRayonDialog1", [this](QDialog& d) {
        auto& dialog = static_cast<TAddNewRayonDialog1&>(d);
        EXPECT_FALSE(dialog.StringGrid1->isColumnHidden(TAddNewRayonDialog1::kSrcKod));
        typeRow(dialog, 0, {"Q5", "Q5", "Копия"});
        dialog.StringGrid1->setCurrentCell(0, 0);
        chooseRayon(1);
        dialog.SelectBaseRayonItem1->trigger();
        const QString chosen = dialog.StringGrid1->item(0, TAddNewRayonDialog1::kSrcRayon)->text();
        EXPECT_TRUE(codes().contains(chosen)) << chosen.toStdString();
        EXPECT_NE(chosen, PartOf<RegionState>(form()).CurRayon.RAYON.trimmed())
            << "the second row, not the current region";
        EXPECT_FALSE(dialog.StringGrid1->item(0, TAddNewRayonDialog1::kSrcKod)->text().isEmpty());
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    run("AddNewRayonForTekItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(codes().last(), "Q5");
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON) << "the chooser's choice is put back";
    window->close();
}

TEST_F(RegionCommands, DeletingTheCurrentRegionAndCancellingTheChooserMakesTheFirstCurrent)
{
    RegionState& regions = PartOf<RegionState>(form());
    openDemo();
    chooseRayon(1);
    run("SelectRayonItem1");
    const QString deleted = regions.CurRayon.RAYON.trimmed();
    ASSERT_NE(deleted, regions.RayonList.front().RAYON.trimmed());

    ui.dialogs.expect("TSelectRayonsDialog1", [deleted](QDialog& d) {
        auto& dialog = static_cast<TSelectRayonsDialog1&>(d);
        for (int i = 0; i < dialog.CheckListBox1->count(); ++i)
            if (dialog.Listed()[size_t(i)].RAYON.trimmed() == deleted)
                dialog.CheckListBox1->item(i)->setCheckState(Qt::Checked);
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Удалить выбранный район?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Процедура удаления района закончена."));
    chooseRayon(0, "cancel");
    run("DeleteRayonItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(codes().contains(deleted));
    EXPECT_EQ(regions.CurRayon.RAYON, regions.RayonList.front().RAYON);
    EXPECT_EQ(window->windowTitle(), caption(regions.RayonList.front().Naim));
    window->close();
}

TEST_F(RegionCommands, TheCloneDialogGeneratesTheCodeAndTakesTheSourceFromTheChooser)
{
    openDemo();
    QString code;
    ui.dialogs.expect("TInputBoxDialog1", [](QDialog& d) {
        auto& box = static_cast<TInputBoxDialog1&>(d);
        EXPECT_EQ(box.windowTitle(), "Количество районов");
        box.Edit1->setText("1");
        box.OkButton1->click();
        return box.result();
    });
    ui.dialogs.expect("TCloneRayonTekCenaDialog1", [this, &code](QDialog& d) {
        auto& dialog = static_cast<TCloneRayonTekCenaDialog1&>(d);
        EXPECT_EQ(d.windowTitle(), "Клонирование  района с текущими ценами");
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 1);
        code = dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kRayon)->text();
        EXPECT_FALSE(code.isEmpty());
        EXPECT_FALSE(codes().contains(code));
        dialog.StringGrid1->setCurrentCell(0, TCloneRayonTekCenaDialog1::kSrcKod);
        chooseRayon(0);
        dialog.SelectRayonItem1->trigger();
        EXPECT_EQ(dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kSrcRayon)->text(),
                  PartOf<RegionState>(form()).RayonList.front().RAYON.trimmed());
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kKodRayon)->setText("K9");
        dialog.OkButton1->click();
        EXPECT_EQ(d.result(), QDialog::Rejected) << "no period";
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kPeriod)->setText("I квартал");
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Остались незаполненные ячейки!"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    run("CloneRayonForTekCenaItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(codes().last(), code);
    EXPECT_EQ(PartOf<RegionState>(form()).RayonList.back().PERIOD_W.trimmed(), "I квартал");
    window->close();
}

} // namespace
