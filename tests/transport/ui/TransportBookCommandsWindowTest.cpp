// The book window's book-wide commands and the dialogs of the kinds of
// transport, the numbers in use, check 23's options and the second base, on
// demo base G, driven by keys and clicks; their inner dialogs run by the
// scripted runner.

#include "core/WMessage.h"
#include "correspondence/ui/TSelectRuvudoduvDialog1.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "support/ScriptedProtocols.h"
#include "support/StandInPorts.h"
#include "support/WindowInput.h"
#include "transport/TransportBookCommands.h"
#include "transport/ui/ScriptedWindowFixture.h"
#include "transport/ui/TListTrCalcDialog1.h"
#include "transport/ui/TParameterForCheckTransportCalcDialog1.h"
#include "transport/ui/TTipDiapasonPerevozkiDialog1.h"
#include "transport/ui/TTipPerevozkiDialog1.h"
#include "transport/ui/TTransportCalcDialog1.h"
#include "undo/RunCommand.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace testing_support;

namespace book_commands_window_test {

// Drives the book window and its neighbouring dialogs with real keys and clicks on a demo base and
// checks the tables, the count of changes and the texts shown. Message boxes, inner dialogs and
// chooser answers are queued before the action that opens them, and the code under test then meets
// them in that order. Tests that need special data change the book's table themselves inside
// RunCommand, so such a preparation counts as a change too and the count has to be read after it.
// A window must be shown active before keys are sent to it. One test puts a hook of its own on
// WMessage, which the teardown takes off again.
class Windows : public ScriptedWindowFixture {
protected:
    void TearDown() override
    {
        // The hook set by the clipboard test refers to a local list of that test, so it must not
        // stay in place for the next one.
        WMessage::SetWindowHooks({});
        ScriptedWindowFixture::TearDown();
    }
    // Asked from the open base at each call; the tests use the path to see whether the table
    // exists and to compare its bytes.
    QString tipPer() const { return part<MainWindowState>().Base.File(schema::TableId::TipPer).str(); }
    // Gives an empty string when the plan has no position of the kind, so a test using it relies
    // on the demo base having one.
    QString firstOf(char kind) const
    {
        const basegen::Position* p = plannedOfKind(kind);
        return p ? p->code : QString();
    }

    RecordingProtocols protocols;
    StandInResursChooser resources;
};

TEST_F(Windows, TheBookWideItemsFollowTheListAndTheCloneNamesItsRegion)
{
    MainWindowState& state = part<MainWindowState>();
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams({}, false);
    ASSERT_TRUE(showActive(d));
    ASSERT_TRUE(d.FormActivate());
    EXPECT_TRUE(d.CalcAllItem1->isEnabled());
    EXPECT_TRUE(d.CalcAllSpeedButton1->isEnabled());
    EXPECT_EQ(d.CalcAllSpeedButton1->toolTip(), QStringLiteral("Рассчитать калькуляции"));
    EXPECT_TRUE(d.ProverkaButton1->isEnabled());
    EXPECT_FALSE(d.ImportTrCalcFromOthersNBItem1->isEnabled()) << "the book holds rows";

    // The rows run by number and then by region: rows 0 to size - 1 hold number 1, so row `size`
    // is the first of number 2.
    d.DBGrid2->setCurrentIndex(d.DBGrid2->model()->index(plan.regions.size(), 0)); // number 2 of region 01
    rightClickOn(d.DBGrid2->viewport(), d.DBGrid2->visualRect(d.DBGrid2->currentIndex()).center());
    QMenu* menu = shownPopup();
    ASSERT_EQ(menu, d.PopupMenu2);
    EXPECT_EQ(d.CloneTrCalcItem1->text(),
              QStringLiteral("Склонировать транспортные калькуляции для района \"") + plan.regions.at(0).rayon + u'"');
    // An open popup takes the mouse, so it has to go before the speed button is clicked.
    menu->close();

    // Calculate all from the speed button, over the region the filter shows.
    const QString second = plan.regions.at(1).rayon;
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("Подготовка"), [&] {
        auto t = OpenPlainTable(ktr());
        // Only rows of the second region with DED filled get the zero cost; the other regions keep
        // their figures.
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(u"RAYON").AsText().trimmed() == second &&
                !t->FieldByName(u"DED").AsText().trimmed().isEmpty()) {
                t->Edit();
                t->FieldByName(u"TR_RASHOD").SetAsText(QStringLiteral("0."));
                t->Post();
            }
    }));
    // The table was changed through a handle of the test's own, so the dialog has to read the book
    // anew.
    d.Book().Reread();
    // Entry 2 is plan.regions.at(1), as one entry stands before the regions. The handler is then
    // called by hand to apply the filter.
    d.RayonComboBox1->setCurrentIndex(2);
    d.RayonComboBox1Change();
    // Read after the preparation, which is a command itself and would otherwise be counted.
    const int changes = state.ChangeCount;
    ui.messages.expect(QStringLiteral("Рассчитать все калькуляции?"), ui::MsgResult::No);
    clickOn(d.CalcAllSpeedButton1);
    EXPECT_EQ(state.ChangeCount, changes);
    ui.messages.expect(QStringLiteral("Рассчитать все калькуляции?"), ui::MsgResult::Yes);
    clickOn(d.CalcAllSpeedButton1);
    // However many rows are calculated, the run is one change and so one item to undo; the answer
    // No above made none.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(ui.progress.runs().last().lastValue, 12) << "the three calculations of the region shown";
    EXPECT_EQ(d.DBGrid2->currentIndex().row(), 2) << "on the last calculation reached";
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Рассчитать калькуляции"));
    d.reject();
}

TEST_F(Windows, TheCheckShowsItsProtocolOrTheBoxAndTheListOpensItsDialog)
{
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams({}, false);
    ASSERT_TRUE(showActive(d));
    ASSERT_TRUE(d.FormActivate());
    // A check without findings ends in this box and shows no protocol; with findings it is the
    // other way round, so the second click below queues no box.
    ui.messages.expect(QStringLiteral("Проверка транспортных калькуляций успешно закончена."));
    clickOn(d.ProverkaButton1);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(d.DBGrid2->currentIndex().row(), 0) << "back on the first calculation";

    // A number twice for one region is a finding.
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("Подготовка"), [&] {
        // Number 1 already has a row for the first region, so this one makes the pair appear
        // twice. The book is not reread by the test: the check has to come upon the new row
        // itself.
        auto t = OpenPlainTable(ktr());
        t->Append();
        t->FieldByName(u"ID").SetAsText(QStringLiteral("999"));
        t->FieldByName(u"KTR").SetAsText(QStringLiteral("1"));
        t->FieldByName(u"VID").SetAsText(QStringLiteral("И"));
        t->FieldByName(u"RAYON").SetAsText(plan.regions.at(0).rayon);
        t->FieldByName(u"TR_RASHOD").SetAsText(QStringLiteral("5"));
        t->Post();
    }));
    clickOn(d.ProverkaButton1);
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});

    runner.expect(QStringLiteral("TListTrCalcDialog1"), [](QDialog& dialog) {
        auto& list = static_cast<TListTrCalcDialog1&>(dialog);
        list.FormActivate();
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Список транспортных калькуляций"));
        EXPECT_GE(list.StringGrid1->rowCount(), 3) << "the book's numbers 1, 2 and 3";
        return int(QDialog::Rejected);
    });
    // Triggered as an action, without opening the menu; the handler queued above must already be
    // there.
    d.ListTrCalcItem1->trigger();
    d.reject();
}

TEST_F(Windows, ImportIsOfferedOnlyForAnEmptyBook)
{
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("Подготовка"), [&] {
        auto t = OpenPlainTable(ktr());
        // There is no Next in the loop: Delete leaves the cursor on the following row, and a
        // further step would skip every second one.
        for (t->First(); !t->Eof();)
            t->Delete();
    }));
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams({}, false);
    ASSERT_TRUE(d.FormActivate());
    EXPECT_EQ(d.KtrRows(), 0);
    // Import is the opposite of the commands that need rows: at 0 rows it is on, while calculating
    // all and cloning are off. The list and the check do not depend on rows.
    EXPECT_TRUE(d.ImportTrCalcFromOthersNBItem1->isEnabled());
    EXPECT_FALSE(d.CalcAllItem1->isEnabled());
    EXPECT_FALSE(d.CloneTrCalcItem1->isEnabled());
    EXPECT_TRUE(d.ListTrCalcItem1->isEnabled());
    EXPECT_TRUE(d.ProverkaButton1->isEnabled());
}

TEST_F(Windows, TheNumbersInUseAreBuiltOnceAndACellOrTheListCanBeTaken)
{
    QStringList clipboard;
    // The second hook receives the text meant for the clipboard and answers true for done, so the
    // test does not touch the system clipboard.
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});
    TListTrCalcDialog1 list;
    list.SetParams(part<MainWindowState>().Install.PathNB, ktr());
    ASSERT_TRUE(showActive(list));
    const int rows = list.StringGrid1->rowCount();
    ASSERT_GE(rows, 3);
    EXPECT_EQ(list.StringGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Нормативная база"));
    EXPECT_EQ(list.StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Справочник"));
    // Activated once by hand and once more by hiding and showing; a list that was filled at every
    // activation would have grown.
    list.FormActivate();
    list.hide();
    ASSERT_TRUE(showActive(list));
    EXPECT_EQ(list.StringGrid1->rowCount(), rows) << "activated again, the list is not built again";

    // The book's number 1 is found in its column.
    int row = -1;
    // The item pointer is tested first because a table cell that was never set has none.
    for (int r = 0; r < rows; ++r)
        if (list.StringGrid1->item(r, 1) && list.StringGrid1->item(r, 1)->text() == u"1")
            row = r;
    ASSERT_GE(row, 0);
    list.StringGrid1->setCurrentCell(row, 1);
    // The cell's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the grid.
    rightClickOn(list.StringGrid1->viewport(),
                 list.StringGrid1->visualItemRect(list.StringGrid1->item(row, 1)).center());
    ASSERT_EQ(shownPopup(), list.PopupMenu1);
    ASSERT_TRUE(clickMenuItem(list.PopupMenu1, list.N1));
    // A single cell is copied as its text and a line feed: "1" gives "1\n".
    EXPECT_EQ(clipboard, QStringList{QStringLiteral("1\n")});

    TempDir dir;
    const QString saved = dir.file(QStringLiteral("numbers.txt"));
    runner.expect(QStringLiteral("SaveListTrCalcDialog"), [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.defaultSuffix(), QStringLiteral("txt"));
        EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("Текстовый файл (*.txt)")});
        // With this option unset the file dialog itself asks before an existing file is
        // overwritten.
        EXPECT_FALSE(files.testOption(QFileDialog::DontConfirmOverwrite));
        files.selectFile(saved);
        return int(QDialog::Accepted);
    });
    rightClickOn(list.StringGrid1->viewport(), QPoint(5, 5));
    ASSERT_TRUE(clickMenuItem(list.PopupMenu1, list.SaveToFileItem1));
    const QByteArray text = readFile(saved);
    // One line for each row of the grid, ended by CR and LF; the column headings are not written.
    EXPECT_EQ(text.count("\r\n"), rows);
    // The first column is padded on the left to 30 characters: a base name of 6 characters comes
    // after 24 blanks.
    EXPECT_TRUE(text.startsWith(QByteArray(30 - list.StringGrid1->item(0, 0)->text().size(), ' ')));

    // A file that cannot be made: the box names it, the list stays.
    const QString blocked = dir.file(QStringLiteral("no/such/folder/numbers.txt"));
    runner.expect(QStringLiteral("SaveListTrCalcDialog"), [&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(blocked);
        return int(QDialog::Accepted);
    });
    ui.messages.expect(QStringLiteral("Ошибка при создании файла: ") + blocked);
    list.SaveToFileItem1Click();
    EXPECT_TRUE(list.isVisible());
    // Brought to the front again after the inner dialog and the box, so that Escape reaches the
    // list.
    ASSERT_TRUE(showActive(list));
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
}

TEST_F(Windows, KindsOfTransportAreAddedEditedAndDeletedInTheirDialog)
{
    MainWindowState& state = part<MainWindowState>();
    const QString material = firstOf('c'), machine = firstOf('x');
    TTipPerevozkiDialog1 d(*form);
    ASSERT_TRUE(showActive(d));
    ASSERT_TRUE(d.FormActivate());
    // Activation creates the missing table, so a dialog opened for the first time has a file and
    // no rows.
    EXPECT_TRUE(QFile::exists(tipPer())) << "copied from its template";
    EXPECT_EQ(d.Rows(), 0);
    EXPECT_FALSE(d.EditButton1->isEnabled());
    EXPECT_FALSE(d.DeleteButton1->isEnabled());
    EXPECT_TRUE(d.OkButton1->isEnabled());
    // Enter and a double click in an empty grid do nothing.
    d.DBGrid1->setFocus();
    // No inner dialog is queued at this point, so neither action may open one.
    pressKey(Qt::Key_Return);
    doubleClickOn(d.DBGrid1->viewport());
    const int changes = state.ChangeCount;

    // F5: the codes typed in the Latin layout arrive as the Cyrillic letters on the same keys.
    runner.expect(QStringLiteral("TTipDiapasonPerevozkiDialog1"), [&](QDialog& dialog) {
        auto& r = static_cast<TTipDiapasonPerevozkiDialog1&>(dialog);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Диапазон кодов перевозки"));
        EXPECT_EQ(r.VidNormaComboBox1->currentIndex(), 0);
        r.KodOtEdit1->setFocus();
        QTest::keyClicks(r.KodOtEdit1, QStringLiteral("c") + material.mid(1));
        EXPECT_EQ(r.KodOtEdit1->text(), material) << "c at the start gives С";
        // Not a valid code, so OK shows the box and the same dialog goes on with a corrected end
        // code; one handler covers both attempts.
        r.KodDoEdit1->setText(QStringLiteral("?"));
        ui.messages.expect(QStringLiteral("Ошибка в задании диапазона кодов!"));
        r.OkButton1->click();
        EXPECT_EQ(r.result(), 0) << "stays open";
        r.KodDoEdit1->setText(machine);
        // Entry 3 is the kind shown as "Машина" in the third column.
        r.VidNormaComboBox1->setCurrentIndex(3);
        r.OkButton1->click();
        return r.result();
    });
    pressKey(Qt::Key_F5);
    ASSERT_EQ(d.Rows(), 1);
    EXPECT_EQ(cell(d.DBGrid1, 0, 0), material);
    EXPECT_EQ(cell(d.DBGrid1, 0, 1), machine);
    EXPECT_EQ(cell(d.DBGrid1, 0, 2), QStringLiteral("Машина"));
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_TRUE(d.EditButton1->isEnabled());
    // The whole file is kept, so that the cancelled edit below can be compared byte by byte.
    const QByteArray added = readFile(tipPer());

    // Edit shows the display codes and the kind; Cancel changes nothing.
    runner.expect(QStringLiteral("TTipDiapasonPerevozkiDialog1"), [&](QDialog& dialog) {
        auto& r = static_cast<TTipDiapasonPerevozkiDialog1&>(dialog);
        EXPECT_EQ(r.KodOtEdit1->text(), material);
        EXPECT_EQ(r.KodDoEdit1->text(), machine);
        EXPECT_EQ(r.VidNormaComboBox1->currentIndex(), 3);
        // Changed before the rejection on purpose: with the old value left in place, a wrongly
        // saved edit would go unnoticed.
        r.VidNormaComboBox1->setCurrentIndex(1);
        return int(QDialog::Rejected);
    });
    clickOn(d.EditButton1);
    EXPECT_EQ(readFile(tipPer()), added);

    // Ctrl+Del asks; No keeps the row, Yes deletes it.
    ui.messages.expect(QStringLiteral("Удалить запись?"), ui::MsgResult::No);
    // The click on the edit button came before, so the focus is put back on the grid for the key.
    d.DBGrid1->setFocus();
    pressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d.Rows(), 1);
    ui.messages.expect(QStringLiteral("Удалить запись?"), ui::MsgResult::Yes);
    pressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d.Rows(), 0);
    EXPECT_FALSE(d.DeleteButton1->isEnabled());
    // One change for the add and one for the delete; the cancelled edit and the answer No add
    // nothing.
    EXPECT_EQ(state.ChangeCount, changes + 2);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Удаление типа перевозки"));

    // "Отменить" after an add keeps the row.
    runner.expect(QStringLiteral("TTipDiapasonPerevozkiDialog1"), [&](QDialog& dialog) {
        auto& r = static_cast<TTipDiapasonPerevozkiDialog1&>(dialog);
        r.KodOtEdit1->setText(material);
        r.KodDoEdit1->setText(material);
        r.OkButton1->click();
        return r.result();
    });
    clickOn(d.AddButton1);
    // The add was written when the inner dialog was accepted, so rejecting the outer dialog does
    // not take it back.
    clickOn(d.CancelButton1);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    d.close();
    // A new dialog reads the table afresh, so the row is seen to be in the file and not just in
    // the old grid.
    TTipPerevozkiDialog1 again(*form);
    ASSERT_TRUE(again.FormActivate());
    EXPECT_EQ(again.Rows(), 1);
    // The kind was not touched in the last add, so it is entry 0, shown as "Ед. расценка".
    EXPECT_EQ(cell(again.DBGrid1, 0, 2), QStringLiteral("Ед. расценка"));
}

TEST_F(Windows, WithoutTheTableOrItsTemplateTheKindsDialogStandsEmpty)
{
    // Removed before the dialog is activated, because activation would copy the template to make
    // the table.
    QFile::remove(OpenBase::TemplateFile(schema::TableId::TipPer).str());
    TTipPerevozkiDialog1 d(*form);
    ui.messages.expect(QStringLiteral("Файл с шаблоном для типов перевозки не найден:\n"));
    EXPECT_FALSE(d.FormActivate());
    EXPECT_FALSE(d.OkButton1->isEnabled());
    EXPECT_FALSE(d.AddButton1->isEnabled());
    EXPECT_EQ(d.Rows(), 0);
}

TEST_F(Windows, TheOptionsOfCheck23KeepOkWhileALineIsAsked)
{
    TParameterForCheckTransportCalcDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры протокола"));
    ASSERT_TRUE(showActive(d));
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_FALSE(d.NoUsedCxxx_9xxxCheckBox1->isChecked());
    QCheckBox* lines[] = {d.CheckKTRCheckBox1, d.CheckClassGruzaCheckBox1, d.CheckMassaBruttoCheckBox1,
                          d.CheckMassaBrutto_KodPredCheckBox1};
    // A click on the box's mark.
    const auto tick = [](QCheckBox* b) { clickOn(b, QPoint(8, b->height() / 2)); };
    // The four lines start ticked, so one click on each clears them and none is left to ask for.
    for (QCheckBox* b : lines)
        tick(b);
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "no line asked for";
    tick(d.NoUsedCxxx_9xxxCheckBox1);
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "the fifth box does not count";
    tick(d.CheckClassGruzaCheckBox1);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    // The first four values follow the order of `lines`, the fifth is the extra box: just the
    // second line and that box are on.
    ParameterForCheckTransport expected{false, true, false, false, true};
    EXPECT_EQ(d.Values(), expected);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(Windows, TheSecondBaseIsChosenButNeverTheOpenRegionItself)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regionState = part<RegionState>();
    // The same scripted object serves as both the base chooser and the region chooser.
    TSelectRuvudoduvDialog1 d(*form, dialogs, dialogs);
    // The two empty arguments stand for the second base and region, so nothing is remembered yet
    // and OK starts off.
    d.SetParamsSecondNB(state.Install, regionState.CurRayon, {}, {});
    ASSERT_TRUE(showActive(d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор НБ"));
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "no second base yet";
    EXPECT_EQ(d.PanelName1->text(), QStringLiteral(" "));

    // The open base with its own region, through both choosers.
    const MainWindowState::stInstall install = state.Install;
    const RegionState::sRayon rayon = regionState.CurRayon;
    // Both answers are queued first, since one click on the button goes through base and region
    // together.
    chooseBase(QStringLiteral("DEMO_G\\"));
    chooseRayon(0);
    clickOn(d.Button1);
    EXPECT_EQ(state.Install.PathNB, install.PathNB);
    EXPECT_EQ(regionState.CurRayon.RAYON, rayon.RAYON) << "the window's region as before";
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_EQ(d.PanelRayon1->text(), u' ' + rayon.KOD_RAYON + QStringLiteral(": ") + rayon.Naim);
    // Base and region both equal the open ones, so OK warns and leaves the dialog open for another
    // choice.
    ui.messages.expect(QStringLiteral("Внимание! Текушая и исходная НБ совпадают!"));
    clickOn(d.OkButton1);
    EXPECT_EQ(d.result(), 0);

    // Another region of the same base is accepted.
    chooseBase(QStringLiteral("DEMO_G\\"));
    chooseRayon(1);
    clickOn(d.Button1);
    clickOn(d.OkButton1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    MainWindowState::stInstall second;
    RegionState::sRayon secondRayon;
    d.GetParamsSecondNB(second, secondRayon);
    // The path is still that of the open base: a different region alone is enough to make the
    // second base acceptable.
    EXPECT_EQ(second.PathNB, install.PathNB);
    EXPECT_EQ(secondRayon.RAYON, plan.regions.at(1).rayon);

    // A remembered base whose folder is gone.
    TSelectRuvudoduvDialog1 gone(*form, dialogs, dialogs);
    MainWindowState::stInstall missing = install;
    // Only the path differs from the open base. The region comes from the first dialog, so the
    // warning about equal bases does not apply.
    missing.PathNB = QStringLiteral("K:\\NB\\GONE\\");
    gone.SetParamsSecondNB(state.Install, regionState.CurRayon, missing, secondRayon);
    ASSERT_TRUE(showActive(gone));
    // A remembered base enables OK without a look at the disk; its folder is checked when OK is
    // pressed, and the dialog then stays open.
    EXPECT_TRUE(gone.OkButton1->isEnabled());
    ui.messages.expect(QStringLiteral("Путь K:\\NB\\GONE\\ не найден!"));
    clickOn(gone.OkButton1);
    EXPECT_EQ(gone.result(), 0);
}

} // namespace book_commands_window_test
