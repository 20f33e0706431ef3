// The region commands of "Модификация районов и ценовых файлов" in the main
// window over the generated demo base G, their dialogs driven through the
// modal runner: a region typed into "Создание нового района", its checks, the
// source chosen with F4, and the deletion of the current region followed by
// the region chooser.

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "positions/ui/TCheckCenaDialog1.h"
#include "regions/ui/TAddNewRayonDialog1.h"
#include "regions/ui/TCheckResursDialog1.h"
#include "regions/ui/TCloneRayonTekCenaDialog1.h"
#include "regions/ui/TCopyFieldsDialog2_1.h"
#include "regions/ui/TFileTekCenaParamDialog1.h"
#include "regions/ui/TMakeNameKodRayonDialog1.h"
#include "regions/ui/TSelectDiapasonNBDialog1.h"
#include "regions/ui/TVidSaveInFileDialog1.h"
#include "support/OpenBaseWindowFixture.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace testing_support;

namespace {

// Shared by the tests below: they queue the expected dialogs and messages in `ui`, in the order
// the command will raise them, then trigger the command with run(). A handler acts on its dialog
// while the command waits, and its return value stands for the modal result. Queue before run(),
// because the command raises its dialogs within that call. A pending count of 0 afterwards proves
// that the queued steps really took place.
class RegionCommands : public OpenBaseWindow {
protected:
    TForm1& form() { return window->form(); }

    // Reads the list anew on each call and keeps its order, so codes().last() is the region the
    // command has just appended. Codes are trimmed here, so compare them with trimmed text.
    QStringList codes()
    {
        QStringList out;
        for (const RegionState::sRayon& r : PartOf<RegionState>(form()).RayonList)
            out << r.RAYON.trimmed();
        return out;
    }

    // Fills columns from 0 upwards and leaves those beyond `texts` as they were. The cells must
    // already hold items, since QTableWidget::item() gives null for an empty cell. It is static so
    // that handlers that do not capture the fixture can call it.
    static void typeRow(TAddNewRayonDialog1& d, int row, const QStringList& texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            d.StringGrid1->item(row, c)->setText(texts[c]);
    }

    void run(const char* item) { window->action(QString::fromLatin1(item))->trigger(); }

    // "Количество районов" answered with `count`.
    void typeCount(const char* count)
    {
        // The handler runs after typeCount() has returned and holds only the pointer, so `count`
        // must outlive the command. String literals do.
        ui.dialogs.expect("TInputBoxDialog1", [count](QDialog& d) {
            auto& box = static_cast<TInputBoxDialog1&>(d);
            box.Edit1->setText(QString::fromLatin1(count));
            box.OkButton1->click();
            return box.result();
        });
    }
};

// Checks where the commands sit in the menu, then adds one region through the dialog after a
// refused attempt, so that both the duplicate check and row deletion are exercised on the way.
TEST_F(RegionCommands, TheSubmenusHoldTheCommandsAndTheDialogAddsAnEmptyRegion)
{
    // A reference, not a copy: the size and the last entry checked at the end are those the
    // command left behind.
    RegionState& regionState = PartOf<RegionState>(form());
    openDemo();
    QAction* mod = window->action(QStringLiteral("ModifRayonsItem1"));
    // Fatal on failure, because the following lines go through mod and its menu.
    ASSERT_TRUE(mod && mod->menu());
    EXPECT_EQ(mod->text(), "Модификация районов и ценовых файлов");
    for (const char* name : {"AddNewRayonItem1", "AddNewRayonForTekItem1", "AddTekRayonItem1",
                             "AddTekRayonsForSingleBaseRayonItem1", "CloneRayonForTekCenaItem1", "DeleteRayonItem1"})
        EXPECT_TRUE(window->hasCommand(QString::fromLatin1(name))) << name;
    // hasCommand() above asks the window, while findChild() searches only below this menu, so this
    // line pins down where the command hangs.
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
        // The two codes differ only in letter case and surrounding spaces: "q1" against " Q1 ". OK
        // must treat them as the same code, so the comparison has to ignore both.
        typeRow(dialog, 0, {"q1", "Q1", "Первый новый"});
        typeRow(dialog, 1, {" Q1 ", "Q2", "Второй новый"});
        dialog.OkButton1->click();
        // QDialog::result() is Rejected until the dialog is accepted, so this shows that the
        // refused OK did not finish it.
        EXPECT_EQ(d.result(), QDialog::Rejected) << "the dialog stays open";
        // The delete command works on the current row. Making row 1 current removes the duplicate
        // and leaves "q1" alone in the grid, so the second OK passes.
        dialog.StringGrid1->setCurrentCell(1, 0);
        dialog.DeleteRowItem1->trigger();
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 1);
        dialog.OkButton1->click();
        return d.result();
    });
    // Queued in the order they appear: the refusal comes from the first OK, the question about
    // cloning only after the second has been accepted.
    ui.messages.expect(QStringLiteral("Введены одиаковые коды районов!"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::Yes);
    run("AddNewRayonItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(int(regionState.RayonList.size()), regions + 1);
    // The code is stored in lower case as typed: ignoring case serves the comparison only and does
    // not alter what is kept.
    EXPECT_EQ(codes().last(), "q1");
    EXPECT_EQ(regionState.RayonList.back().Naim.trimmed(), "Первый новый");
    window->close();
}

// Adds a region whose prices have a source region. The chooser opened from the grid works with the
// same region state as the window, so the test also guards the window's current region against
// being left changed.
TEST_F(RegionCommands, TheSourceIsChosenWithF4AndTheCurrentRegionStays)
{
    RegionState& regions = PartOf<RegionState>(form());
    openDemo();
    // A copy on purpose: it has to keep the value from before the command, while `regions` follows
    // the live state.
    const RegionState::sRayon current = regions.CurRayon;
    ui.dialogs.expect("TAddNewRayonDialog1", [this](QDialog& d) {
        auto& dialog = static_cast<TAddNewRayonDialog1&>(d);
        EXPECT_FALSE(dialog.StringGrid1->isColumnHidden(TAddNewRayonDialog1::kSrcKod));
        typeRow(dialog, 0, {"Q5", "Q5", "Копия"});
        // The chosen source goes into the row of the current cell, so a cell must be current
        // before the command is triggered.
        dialog.StringGrid1->setCurrentCell(0, 0);
        // The chooser opens inside the open dialog, so its answer is queued here in the handler,
        // just before the trigger that raises it.
        chooseRayon(1);
        dialog.SelectBaseRayonItem1->trigger();
        const QString chosen = dialog.StringGrid1->item(0, TAddNewRayonDialog1::kSrcRayon)->text();
        EXPECT_TRUE(codes().contains(chosen)) << chosen.toStdString();
        EXPECT_NE(chosen, PartOf<RegionState>(form()).CurRayon.RAYON.trimmed())
            << "the second row, not the current region";
        // One choice fills two cells, the source's region code above and this one. Checking both
        // catches a choice that is only half taken over.
        EXPECT_FALSE(dialog.StringGrid1->item(0, TAddNewRayonDialog1::kSrcKod)->text().isEmpty());
        dialog.OkButton1->click();
        return d.result();
    });
    // No declines only the cloning of the calculations. The region is still added, as the check of
    // the last code shows.
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    run("AddNewRayonForTekItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(codes().last(), "Q5");
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON) << "the chooser's choice is put back";
    window->close();
}

// Deletes the region the window is working in, which forces the command to find a new current one.
TEST_F(RegionCommands, DeletingTheCurrentRegionAndCancellingTheChooserMakesTheFirstCurrent)
{
    RegionState& regions = PartOf<RegionState>(form());
    openDemo();
    // Row 1 is made current first, so the region to be deleted is not the one at the front of the
    // list. The assertion below stops the test if the choice did not take effect.
    chooseRayon(1);
    run("SelectRayonItem1");
    const QString deleted = regions.CurRayon.RAYON.trimmed();
    ASSERT_NE(deleted, regions.RayonList.front().RAYON.trimmed());

    ui.dialogs.expect("TSelectRayonsDialog1", [deleted](QDialog& d) {
        auto& dialog = static_cast<TSelectRayonsDialog1&>(d);
        // Row i of the check list corresponds to entry i of Listed(), so the region is ticked by
        // its code and not by an assumed position.
        for (int i = 0; i < dialog.CheckListBox1->count(); ++i)
            if (dialog.Listed()[size_t(i)].RAYON.trimmed() == deleted)
                dialog.CheckListBox1->item(i)->setCheckState(Qt::Checked);
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Удалить выбранный район?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Процедура удаления района закончена."));
    // The chooser that follows the deletion is cancelled, so the new current region cannot come
    // from a choice there. It has to be the fallback to the front of the list.
    chooseRayon(0, "cancel");
    run("DeleteRayonItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(codes().contains(deleted));
    EXPECT_EQ(regions.CurRayon.RAYON, regions.RayonList.front().RAYON);
    // The title carries the region's name, so it must be refreshed along with the current region,
    // even though nothing was chosen.
    EXPECT_EQ(window->windowTitle(), caption(regions.RayonList.front().Naim));
    window->close();
}

// Walks one row through the clone dialog: the code is generated, the source is chosen, a blank
// period is refused, and the completed row is saved.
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
    // `code` is captured by reference because it is generated inside the dialog and compared with
    // the region list only after the command has returned.
    ui.dialogs.expect("TCloneRayonTekCenaDialog1", [this, &code](QDialog& d) {
        auto& dialog = static_cast<TCloneRayonTekCenaDialog1&>(d);
        EXPECT_EQ(d.windowTitle(), "Клонирование  района с текущими ценами");
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 1);
        code = dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kRayon)->text();
        EXPECT_FALSE(code.isEmpty());
        // A generated code must be new to the base, otherwise the row would clash with an existing
        // region.
        EXPECT_FALSE(codes().contains(code));
        dialog.StringGrid1->setCurrentCell(0, TCloneRayonTekCenaDialog1::kSrcKod);
        chooseRayon(0);
        dialog.SelectRayonItem1->trigger();
        EXPECT_EQ(dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kSrcRayon)->text(),
                  PartOf<RegionState>(form()).RayonList.front().RAYON.trimmed());
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kKodRayon)->setText("K9");
        // The period is still blank, so this OK ends with the message about unfilled cells. That
        // check comes before the question about saving, which therefore appears only once, for the
        // second OK.
        dialog.OkButton1->click();
        EXPECT_EQ(d.result(), QDialog::Rejected) << "no period";
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kPeriod)->setText("I квартал");
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Остались незаполненные ячейки!"));
    ui.messages.expect(QStringLiteral("Сохранить данные?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    run("CloneRayonForTekCenaItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(codes().last(), code);
    EXPECT_EQ(PartOf<RegionState>(form()).RayonList.back().PERIOD_W.trimmed(), "I квартал");
    window->close();
}

// Runs four ways of closing against both answers. No must leave the region list alone and Yes must
// add one region, whichever way the dialog was closed, Cancel and Esc included.
TEST_F(RegionCommands, ClosingAnEditedCloneGridInAnyWayAsksWhetherToSave)
{
    openDemo();
    RegionState& regions = PartOf<RegionState>(form());
    const struct {
        const char* how;
        ui::MsgResult answer;
    } cases[] = {{"ok", ui::MsgResult::No},      {"cancel", ui::MsgResult::No}, {"escape", ui::MsgResult::No},
                 {"close", ui::MsgResult::No},   {"ok", ui::MsgResult::Yes},    {"cancel", ui::MsgResult::Yes},
                 {"escape", ui::MsgResult::Yes}, {"close", ui::MsgResult::Yes}};
    int n = 0;
    for (const auto& c : cases) {
        const bool yes = c.answer == ui::MsgResult::Yes;
        SCOPED_TRACE(std::string(c.how) + (yes ? " yes" : " no"));
        const size_t before = regions.RayonList.size();
        // The counter grows on No rounds too, so the eight rounds use K1 to K8. The first four are
        // answered No and store nothing, which makes K5 the first code that reaches the base.
        const QString kod = QStringLiteral("K%1").arg(++n);
        typeCount("1");
        ui.dialogs.expect("TCloneRayonTekCenaDialog1", [this, &c, &kod](QDialog& d) {
            auto& dialog = static_cast<TCloneRayonTekCenaDialog1&>(d);
            EXPECT_FALSE(dialog.Changed()) << "the dialog's own filling is no edit";
            dialog.StringGrid1->setCurrentCell(0, TCloneRayonTekCenaDialog1::kSrcKod);
            chooseRayon(0);
            dialog.SelectRayonItem1->trigger();
            dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kNaim)->setText("Копия");
            dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kKodRayon)->setText(kod);
            dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kPeriod)->setText("I квартал");
            EXPECT_TRUE(dialog.Changed());
            // Wrapped in QByteArray so that == compares the text. Comparing two char pointers
            // would compare addresses.
            const QByteArray how(c.how);
            if (how == "ok") {
                dialog.OkButton1->click();
            } else if (how == "cancel") {
                dialog.CancelButton1->click();
            } else if (how == "escape") {
                QTest::keyClick(&d, Qt::Key_Escape);
            } else {
                // QDialog turns a close event into reject() only while it is visible, so without
                // show() this round would not go through the same path as a user closing the
                // window.
                d.show();
                d.close();
            }
            return d.result();
        });
        ui.messages.expect(QStringLiteral("Сохранить данные?"), c.answer);
        // The cloning question belongs to a region that is being added, so it is queued for Yes
        // only. Queued for No, it would stay pending and fail the round.
        if (yes)
            ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
        run("CloneRayonForTekCenaItem1");
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(ui.messages.pending(), 0);
        // Fatal, since back() below is meaningful only if the row was really added. For No the
        // size must be exactly what it was before.
        ASSERT_EQ(regions.RayonList.size(), before + (yes ? 1 : 0));
        if (yes) {
            EXPECT_EQ(regions.RayonList.back().KOD_RAYON.trimmed(), kod);
        }
    }

    // Yes with rows the check refuses (K5 came with the first yes above):
    // the dialog stays open with them.
    typeCount("1");
    // First pass: Cancel, Yes, K5 is already taken, so the dialog stays open. Second pass: Cancel,
    // Yes, K9 is free, because the loop stopped at K8, and the row is saved. Here the question
    // about saving precedes the check for a taken code, so it is asked twice.
    ui.dialogs.expect("TCloneRayonTekCenaDialog1", [this](QDialog& d) {
        auto& dialog = static_cast<TCloneRayonTekCenaDialog1&>(d);
        dialog.StringGrid1->setCurrentCell(0, TCloneRayonTekCenaDialog1::kSrcKod);
        chooseRayon(0);
        dialog.SelectRayonItem1->trigger();
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kNaim)->setText("Копия");
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kKodRayon)->setText("K5");
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kPeriod)->setText("I квартал");
        dialog.CancelButton1->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // The refusal must not cost the user the typed row.
        EXPECT_EQ(dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kKodRayon)->text(), "K5");
        dialog.StringGrid1->item(0, TCloneRayonTekCenaDialog1::kKodRayon)->setText("K9");
        dialog.CancelButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Сохранить данные?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Такой код района уже есть в нормативной базе!"));
    ui.messages.expect(QStringLiteral("Сохранить данные?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    run("CloneRayonForTekCenaItem1");
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(regions.RayonList.back().KOD_RAYON.trimmed(), "K9");
    window->close();
}

// Fills 14 rows by months, then by quarters, then cancels a third generation. It checks the
// sequences, what is remembered between openings, and that cancelling leaves no trace.
TEST_F(RegionCommands, TheCloneDialogGeneratesMonthsAndQuartersAndRemembersTheChoice)
{
    openDemo();
    RegionState& regions = PartOf<RegionState>(form());
    const QString ini = PartOf<MainWindowState>(form()).IniFileName;
    const size_t before = regions.RayonList.size();
    // Reads one column from top to bottom, so that a whole generated sequence can be compared at
    // once.
    const auto grid = [](TCloneRayonTekCenaDialog1& d, int column) {
        QStringList out;
        for (int r = 0; r < d.StringGrid1->rowCount(); ++r)
            out << d.StringGrid1->item(r, column)->text();
        return out;
    };
    // Filled inside the dialog but declared out here, because the settings file is compared with
    // it once more after the command has ended.
    QByteArray stored;
    typeCount("14");
    ui.dialogs.expect("TCloneRayonTekCenaDialog1", [&](QDialog& d) {
        auto& dialog = static_cast<TCloneRayonTekCenaDialog1&>(d);
        EXPECT_EQ(dialog.StringGrid1->rowCount(), 14);
        // Raised from within the clone dialog, so it is queued from that dialog's handler and
        // triggered right after.
        ui.dialogs.expect("TMakeNameKodRayonDialog1", [](QDialog& d) {
            auto& g = static_cast<TMakeNameKodRayonDialog1&>(d);
            EXPECT_EQ(d.windowTitle(), "Сгенерировать наименование и код районов по периодам");
            EXPECT_TRUE(g.MonthRadioButton1->isChecked()) << "no settings yet";
            EXPECT_EQ(g.Label2->text(), "Месяц");
            EXPECT_EQ(g.ComboBox1->count(), 12);
            EXPECT_EQ(g.ComboBox1->currentText(), "январь");
            // "24" and "20245" fail on their length. "2O24" has four characters, but the second is
            // the letter O, so it fails as a number. The messages queued before run() follow this
            // order, and after each refusal the dialog stays open for the next try.
            for (const char* year : {"24", "2O24", "20245"}) {
                g.YearEdit1->setText(QString::fromUtf8(year));
                g.OkButton1->click();
                EXPECT_EQ(d.result(), QDialog::Rejected) << year;
            }
            // Indexes count from 0, so 10 is November. The spaces around the year must be accepted
            // and dropped: the next opening shows "2024".
            g.ComboBox1->setCurrentIndex(10);
            g.YearEdit1->setText(" 2024 ");
            g.OkButton1->click();
            return d.result();
        });
        dialog.MakeNameKodRayonItem1->trigger();
        // A code is the last two digits of the year followed by the month in two digits. Starting
        // from November 2024, rows 0 and 1 give 2411 and 2412, row 2 moves on to January of the
        // next year as 2501, and row 13 ends at 2512. Fourteen rows are enough to cross the end of
        // a year.
        EXPECT_EQ(grid(dialog, TCloneRayonTekCenaDialog1::kKodRayon),
                  (QStringList{"2411", "2412", "2501", "2502", "2503", "2504", "2505", "2506", "2507", "2508", "2509",
                               "2510", "2511", "2512"}));
        const QStringList periods = grid(dialog, TCloneRayonTekCenaDialog1::kPeriod);
        EXPECT_EQ(periods.first(), "ноябрь 2024 г.");
        EXPECT_EQ(periods[2], "январь 2025 г.");
        EXPECT_EQ(periods.last(), "декабрь 2025 г.");
        const QStringList names = grid(dialog, TCloneRayonTekCenaDialog1::kNaim);
        // Only the ending is checked: the row's own period in brackets, whatever name stands
        // before it.
        for (int r = 0; r < 14; ++r)
            EXPECT_TRUE(names[r].endsWith(" (" + periods[r] + ")")) << names[r].toStdString();
        EXPECT_FALSE(dialog.Changed()) << "the generation is no edit";

        // The second opening must start from what the first one accepted, before anything is
        // changed in it.
        ui.dialogs.expect("TMakeNameKodRayonDialog1", [](QDialog& d) {
            auto& g = static_cast<TMakeNameKodRayonDialog1&>(d);
            EXPECT_TRUE(g.MonthRadioButton1->isChecked());
            EXPECT_EQ(g.ComboBox1->currentIndex(), 10);
            EXPECT_EQ(g.YearEdit1->text(), "2024");
            g.KvartalRadioButton1->click();
            EXPECT_EQ(g.Label2->text(), "Квартал");
            EXPECT_EQ(g.ComboBox1->count(), 8);
            // Index 3 is quarter IV, so the very next row has to move into the new year: 24IV,
            // then 25I to 25IV, then 26I.
            g.ComboBox1->setCurrentIndex(3);
            g.OkButton1->click();
            return d.result();
        });
        dialog.MakeNameKodRayonItem1->trigger();
        const QStringList kods = grid(dialog, TCloneRayonTekCenaDialog1::kKodRayon);
        EXPECT_EQ(kods.mid(0, 6), (QStringList{"24IV", "25I", "25II", "25III", "25IV", "26I"}));
        EXPECT_EQ(grid(dialog, TCloneRayonTekCenaDialog1::kPeriod).mid(0, 2),
                  (QStringList{"№квартала IV 2024 г.", "№квартала I 2025 г."}));

        // Cancelled: the rows and the settings stay byte for byte.
        QFile file(ini);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a handler that
        // returns int does not allow.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        stored = file.readAll();
        file.close();
        ui.dialogs.expect("TMakeNameKodRayonDialog1", [](QDialog& d) {
            auto& g = static_cast<TMakeNameKodRayonDialog1&>(d);
            EXPECT_TRUE(g.KvartalRadioButton1->isChecked());
            EXPECT_EQ(g.ComboBox1->currentText(), "IV");
            // The period kind and the year are both changed before Cancel, so a dialog that stored
            // or applied them anyway would show up in the rows or in the file.
            g.MonthRadioButton1->click();
            g.YearEdit1->setText("1999");
            g.CancelButton1->click();
            return d.result();
        });
        dialog.MakeNameKodRayonItem1->trigger();
        EXPECT_EQ(grid(dialog, TCloneRayonTekCenaDialog1::kKodRayon), kods);
        dialog.CancelButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Год должен быть четырехзначным!"));
    ui.messages.expect(QStringLiteral("Значение \"2O24\" поля Год не является числом"));
    ui.messages.expect(QStringLiteral("Год должен быть четырехзначным!"));
    run("CloneRayonForTekCenaItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(regions.RayonList.size(), before) << "unchanged rows close without the question";
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared again after the outer dialog has closed, so closing it must not write to the
    // settings either.
    EXPECT_EQ(file.readAll(), stored);
    WIniFile settings;
    // None of the checks below accepts -1, so a value that was not read cannot pass by accident.
    int period = -1, month = -1, quarter = -1;
    QString year;
    settings.ReadInteger(ini, "MakeNameKodRayonDialog", "Period", period);
    settings.ReadInteger(ini, "MakeNameKodRayonDialog", "nMonth", month);
    settings.ReadInteger(ini, "MakeNameKodRayonDialog", "nKvartal", quarter);
    settings.ReadString(ini, "MakeNameKodRayonDialog", "Year", year);
    // Period 1 stands for quarters, the last accepted choice. The month index 10 from the first
    // run survives beside the quarter index 3, so switching the kind does not overwrite the other
    // one's position.
    EXPECT_EQ(period, 1);
    EXPECT_EQ(month, 10);
    EXPECT_EQ(quarter, 3);
    EXPECT_EQ(year, "2024");
    window->close();
}

// Drives two dialogs, first cancelling after a change, then accepting the resource switches. The
// settings file is the witness in both cases.
TEST_F(RegionCommands, ThePriceDialogsHandTheirValuesToTheCommandAndCancelStoresNothing)
{
    openDemo();
    const QString ini = PartOf<MainWindowState>(form()).IniFileName;
    // Reads the file afresh on each call. The text "no file" keeps an unreadable file from looking
    // like an empty one.
    const auto bytes = [&ini] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no file");
    };
    WIniFile settings;
    // Values are written before the dialogs open, so that what they show can be recognised as read
    // from the settings.
    settings.WriteBool(ini, "CheckResursDialog", "C2Materials", true);
    settings.WriteString(ini, "TSelectDiapasonNBDialog1", "aIndex", "1.3");
    settings.WriteInteger(ini, "TSelectDiapasonNBDialog1", "VidDiapason", 3);

    // Cancel, Esc: the settings stay byte for byte.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        // Taken after the seeding and anew for both ways of closing, so a difference can only come
        // from the two commands run in this round.
        const QByteArray before = bytes();
        ui.dialogs.expect("TCheckResursDialog1", [escape](QDialog& d) {
            auto& dialog = static_cast<TCheckResursDialog1&>(d);
            EXPECT_TRUE(dialog.C2MaterialsCheckBox1->isChecked()) << "the stored switch";
            EXPECT_FALSE(dialog.C1MaterialsCheckBox1->isChecked());
            // Something must be changed before cancelling. Otherwise a Cancel that stores the
            // switches would write the same values and go unnoticed.
            dialog.C1MashineCheckBox1->click();
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                dialog.CancelButton1->click();
            return d.result();
        });
        run("ClearCenaResursItem1");
        ui.dialogs.expect("TSelectDiapasonNBDialog1", [escape](QDialog& d) {
            auto& dialog = static_cast<TSelectDiapasonNBDialog1&>(d);
            EXPECT_EQ(dialog.IndexEdit1->text(), "1.3");
            EXPECT_TRUE(dialog.SelectPositionRadioButton1->isChecked());
            dialog.IndexEdit1->setText("7");
            dialog.AllNBRadioButton1->click();
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                dialog.CancelButton1->click();
            return d.result();
        });
        run("CalcCenaHandleItem2");
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(bytes(), before);
    }

    // Принять: the command stores what the dialog gave it.
    ui.dialogs.expect("TCheckResursDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TCheckResursDialog1&>(d);
        // C2Materials is stored as true, so this click turns it off, while the next one turns
        // C1Preyskurant on. The stored result is thus checked in both directions.
        dialog.C2MaterialsCheckBox1->click();
        dialog.C1PreyskurantCheckBox1->click();
        dialog.OkButton1->click();
        return d.result();
    });
    // The region chooser is rejected, yet the switches are expected in the settings: keeping them
    // does not depend on a region being chosen.
    ui.dialogs.expect("TSelectRayonsDialog1", [](QDialog& d) {
        d.reject(); // no region: nothing cleared
        return d.result();
    });
    run("ClearCenaResursItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    const struct {
        const char* key;
        bool on;
    } stored[] = {{"C1ZatratyTruda", false}, {"C1Mashine", false},    {"C2Mashine", false},    {"C1Materials", false},
                  {"C2Materials", false},    {"C1Preyskurant", true}, {"C2Preyskurant", false}};
    for (const auto& c : stored) {
        // Starts from the opposite of the expected value, so a key that is not read fails the
        // check.
        bool on = !c.on;
        settings.ReadBool(ini, "CheckResursDialog", c.key, on);
        EXPECT_EQ(on, c.on) << c.key;
    }
    window->close();
}

// Covers writing current prices to a file: cancelling the parameters, cancelling the write mode
// for an existing file, and finally replacing that file.
TEST_F(RegionCommands, TheCurrentPriceFileDialogsHandTheirValuesToTheCommandAndCancelStoresNothing)
{
    openDemo();
    const QString ini = PartOf<MainWindowState>(form()).IniFileName;
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no file");
    };
    WIniFile settings;
    settings.WriteBool(ini, "FileTekCena", "SaveOnlyNoZeroCena", true);
    settings.WriteBool(ini, "FileTekCena", "Cxxx9xxxCheck", false);
    settings.WriteBool(ini, "FileTekCena", "AddTCheck", true);
    // The region chooser shows only when more than one current-price region is listed.
    TSelectRayonsDialog1 probe;
    // This dialog is not run. It is filled only to learn how many regions the command's chooser
    // will list.
    probe.SetParams(PartOf<MainWindowState>(form()).Install.PathNB, true, QString(), true);
    ASSERT_FALSE(probe.Listed().empty()) << "the demo base has current-price regions";
    const bool chooserShown = probe.Listed().size() > 1;
    const auto chooseFirstTekRayon = [&] {
        // With a single region the chooser is not raised, and a queued answer would remain pending
        // and fail the test. When it is raised, it comes before the parameters dialog, so this
        // helper must be called before that one is queued.
        if (!chooserShown)
            return;
        ui.dialogs.expect("TSelectRayonsDialog1", [](QDialog& d) {
            auto& dialog = static_cast<TSelectRayonsDialog1&>(d);
            dialog.CheckListBox1->item(0)->setCheckState(Qt::Checked);
            dialog.OkButton1->click();
            return d.result();
        });
    };

    // Cancel, Esc: the section stays byte for byte.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        const QByteArray before = bytes(ini);
        chooseFirstTekRayon();
        ui.dialogs.expect("TFileTekCenaParamDialog1", [escape](QDialog& d) {
            auto& dialog = static_cast<TFileTekCenaParamDialog1&>(d);
            EXPECT_TRUE(dialog.SaveOnlyNoZeroCenaCheckBox1->isChecked()) << "the stored switches";
            EXPECT_FALSE(dialog.Cxxx9xxxCheckBox1->isChecked());
            EXPECT_TRUE(dialog.AddTCheckBox1->isChecked());
            dialog.SaveOnlyNoZeroCenaCheckBox1->click();
            dialog.Cxxx9xxxCheckBox1->click();
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                dialog.CancelButton1->click();
            return d.result();
        });
        run("SaveTekCenaItem1");
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(bytes(ini), before);
    }

    // Принять: the switches set are stored; an existing file asks the full
    // write mode, and its cancel leaves the file as it was.
    const QString existing = dir.path() + "/tek.dbf";
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is deliberately not a table, so any write to the file is easy to tell from
        // leaving it alone.
        f.write("not touched");
    }
    chooseFirstTekRayon();
    ui.dialogs.expect("TFileTekCenaParamDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TFileTekCenaParamDialog1&>(d);
        dialog.Cxxx9xxxCheckBox1->click();
        dialog.AddTCheckBox1->click();
        dialog.OkButton1->click();
        return d.result();
    });
    ui.dialogs.expect("SaveDialog1", [&existing](QDialog& d) {
        // Only the name is set in the file dialog. The Accepted returned below is what tells the
        // command that a file was chosen.
        static_cast<QFileDialog&>(d).selectFile(existing);
        return int(QDialog::Accepted);
    });
    ui.dialogs.expect("TVidSaveInFileDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        // isHidden() tells whether the button itself was hidden, even when its dialog is not on
        // the screen, where isVisible() would be false anyway.
        EXPECT_FALSE(dialog.RadioButton3->isHidden()) << "the full form";
        dialog.RadioButton1->click();
        dialog.CancelButton1->click();
        return d.result();
    });
    run("SaveTekCenaItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(bytes(existing), QByteArray("not touched"));
    // Stored true, false, true; Cxxx9xxx and AddT clicked here, SaveOnly and
    // AddT in the next run: each pair of boxes differs in one of the runs.
    const auto expectStored = [&](bool saveOnly, bool cxxx, bool addT) {
        const struct {
            const char* key;
            bool on;
        } stored[] = {{"SaveOnlyNoZeroCena", saveOnly}, {"Cxxx9xxxCheck", cxxx}, {"AddTCheck", addT}};
        for (const auto& c : stored) {
            bool on = !c.on;
            settings.ReadBool(ini, "FileTekCena", c.key, on);
            EXPECT_EQ(on, c.on) << c.key;
        }
    };
    // From true, false, true the two clicks give true, true, false. The switches are kept although
    // the write mode was cancelled afterwards.
    expectStored(true, true, false);

    // "Заменить файл" reaches the command: the file is made anew from the
    // template (a dBASE header with records), where modes 2 and 3 would refuse
    // a file that is not a table.
    chooseFirstTekRayon();
    ui.dialogs.expect("TFileTekCenaParamDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TFileTekCenaParamDialog1&>(d);
        dialog.SaveOnlyNoZeroCenaCheckBox1->click();
        dialog.AddTCheckBox1->click();
        dialog.OkButton1->click();
        return d.result();
    });
    ui.dialogs.expect("SaveDialog1", [&existing](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(existing);
        return int(QDialog::Accepted);
    });
    ui.dialogs.expect("TVidSaveInFileDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TVidSaveInFileDialog1&>(d);
        dialog.RadioButton1->click();
        dialog.OkButton1->click();
        return d.result();
    });
    ui.messages.expect("Текущие цены ресурсов записаны в файл:\n" + existing);
    run("SaveTekCenaItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    const QByteArray made = bytes(existing);
    // Fatal, because bytes 0 and 4 to 7 are indexed below and a dBASE header starts with a block
    // of 32 bytes.
    ASSERT_GE(made.size(), 32);
    // The low three bits hold the version. Masking with 0x07 ignores the higher flag bits, so both
    // 0x03 and 0x83 would give 3.
    EXPECT_EQ(made.at(0) & 0x07, 0x03) << "a dBASE table";
    // The record count sits in bytes 4 to 7, lowest byte first: 05 01 00 00 would mean 5 + 256 =
    // 261. The cast to quint8 comes first because char may be signed, and a byte from 0x80 up
    // would otherwise spread its sign over the higher bits.
    const quint32 records = quint8(made[4]) | quint32(quint8(made[5])) << 8 | quint32(quint8(made[6])) << 16 |
                            quint32(quint8(made[7])) << 24;
    EXPECT_GT(records, 0u);
    // From true, true, false, the clicks on the first and the last box give false, true, true.
    expectStored(false, true, true);
    window->close();
}

// Checks the filter switch and path of the copy dialog: shown from the settings, untouched by
// Cancel and Esc, and really used by the command after OK.
TEST_F(RegionCommands, TheCopyFieldsDialogHandsItsFilterToTheCommandAndCancelStoresNothing)
{
    openDemo();
    const QString ini = PartOf<MainWindowState>(form()).IniFileName;
    const auto bytes = [&ini] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no file");
    };
    const QString region = PartOf<RegionState>(form()).CurRayon.Naim.trimmed();
    WIniFile settings;
    settings.WriteBool(ini, "CopyFieldsDialog2_1", "bUseFileFilter", true);
    settings.WriteString(ini, "CopyFieldsDialog2_1", "aFilterFileName", "/data/codes.txt");
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        // "Выбор ценовых файлов" keeps its own ticks before the dialog opens.
        QByteArray before;
        // The answers follow the command's order: the base, the region, the price files and then
        // the copy dialog itself.
        chooseBase("Демо ГЭСН");
        chooseRayon(0);
        ui.dialogs.expect("TCheckCenaDialog1", [](QDialog& d) {
            static_cast<TCheckCenaDialog1&>(d).OkButton1->click();
            return d.result();
        });
        ui.dialogs.expect("TCopyFieldsDialog2_1", [escape, &region, &before, &bytes](QDialog& d) {
            // The snapshot is taken here, with the dialog already open. Taken before run(), it
            // would miss what the price file dialog has written and the comparison would fail for
            // that reason.
            before = bytes();
            auto& dialog = static_cast<TCopyFieldsDialog2_1&>(d);
            EXPECT_EQ(dialog.Label2->text(), "НБ \"Демо ГЭСН\"");
            EXPECT_EQ(dialog.Label4->text(), "в НБ \"Демо ГЭСН\"");
            EXPECT_EQ(dialog.Label5->text(), "район \"" + region + "\"?");
            EXPECT_TRUE(dialog.UseFilterFileCheckBox1->isChecked()) << "the stored switch";
            EXPECT_TRUE(dialog.FileFilterSpeedButton1->isEnabled());
            EXPECT_EQ(dialog.FileFilterPanel1->text().trimmed(), "/data/codes.txt");
            // Unticking shows that the file button follows the box, and also makes the change that
            // Cancel and Esc have to discard.
            dialog.UseFilterFileCheckBox1->click();
            EXPECT_FALSE(dialog.FileFilterSpeedButton1->isEnabled());
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                dialog.CancelButton1->click();
            return d.result();
        });
        run("CopyRayonValueToOthersNBItem1");
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(bytes(), before);
    }

    // OK with the box ticked: the command keeps the switch and the path and
    // reads that file, a table without KOD (dBASE III by hand: a 32-byte
    // header, one descriptor NAME C(10), the 0x0D end of header; 65 bytes of
    // header, records of 11 bytes, none).
    const QString noKod = dir.path() + "/nokod.dbf";
    {
        // 65 is 32 for the header, 32 for the one descriptor and 1 for its end mark. The zero fill
        // also sets the record count in bytes 4 to 7 to none.
        QByteArray table(65, '\0');
        table[0] = 0x03;
        table[1] = 124;
        table[2] = 1;
        table[3] = 1;
        // Header length and record length are two-byte numbers, lowest byte first. 65 and 11 fit
        // in the low byte, so the high ones stay zero. A record is 11 bytes: the deletion mark
        // plus 10 characters.
        table[8] = 65;
        table[10] = 11;
        // The descriptor starts at 32, with the name first. The type is 11 bytes in, at 43, and
        // the field length 16 bytes in, at 48. Four bytes replace four, so the later offsets do
        // not shift.
        table.replace(32, 4, "NAME");
        table[43] = 'C';
        table[48] = 10;
        table[64] = 0x0D;
        // The end-of-file mark comes after the header and is not counted in its length of 65.
        table.append('\x1A');
        QFile f(noKod);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(table);
    }
    // Stored as false, so the true read back at the end can only come from ticking the box and
    // pressing OK.
    settings.WriteBool(ini, "CopyFieldsDialog2_1", "bUseFileFilter", false);
    settings.WriteString(ini, "CopyFieldsDialog2_1", "aFilterFileName", noKod);
    chooseBase("Демо ГЭСН");
    chooseRayon(0);
    ui.dialogs.expect("TCheckCenaDialog1", [](QDialog& d) {
        static_cast<TCheckCenaDialog1&>(d).OkButton1->click();
        return d.result();
    });
    ui.dialogs.expect("TCopyFieldsDialog2_1", [](QDialog& d) {
        auto& dialog = static_cast<TCopyFieldsDialog2_1&>(d);
        EXPECT_FALSE(dialog.UseFilterFileCheckBox1->isChecked());
        EXPECT_FALSE(dialog.FileFilterSpeedButton1->isEnabled());
        dialog.UseFilterFileCheckBox1->click();
        dialog.OkButton1->click();
        return d.result();
    });
    // This message names the file and the field it lacks, so it can appear only if the command
    // took the path from the filter and looked at the table's fields.
    ui.messages.expect("В файле:" + noKod + "\nнет поля KOD!");
    run("CopyRayonValueToOthersNBItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    bool useFilter = false;
    QString filterFile;
    settings.ReadBool(ini, "CopyFieldsDialog2_1", "bUseFileFilter", useFilter);
    settings.ReadString(ini, "CopyFieldsDialog2_1", "aFilterFileName", filterFile);
    EXPECT_TRUE(useFilter);
    EXPECT_EQ(filterFile, noKod);
    window->close();
}

// The estimate prices by a reference region ask the reference region in the
// calculation's dialog, installed after the regions; Cancel writes nothing.
TEST_F(RegionCommands, TheEstimatePricesByAReferenceRegionAskTheCalculationsRegionDialog)
{
    openDemo();
    const MainWindowState& state = PartOf<MainWindowState>(form());
    // Copied before the command, while `state` stays live, so the last check compares the counter
    // before and after.
    const int changes = state.ChangeCount;
    QString shown;
    // The title is only noted here and checked after the command. If the dialog were not raised,
    // `shown` would stay empty and fail that check too.
    ui.dialogs.expect("TSelectRayonForCalcCena1Dialog1", [&shown](QDialog& d) {
        shown = d.windowTitle();
        return int(QDialog::Rejected);
    });
    run("CalcCena1ForMaterialItem1");
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(shown, QStringLiteral("Выбор районов"));
    EXPECT_EQ(state.ChangeCount, changes);
    window->close();
}

} // namespace
