// The open-base wizard in the main window, its dialogs driven through the
// modal runner: base, region and collection chosen, the caption, the region
// switch, and closing with a backup.

#include "core/base/StoredPath.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/TForm1Settings.h"
#include "mainwindow/openbase/TestProgramFolder.h"
#include "platform/dbf/Table.h"
#include "platform/grid/ui/GridView.h"
#include "app/CompositionRoot.h"
#include "app/CompositionRoot.h"
#include "ground/ui/TForm1Window.h"
#include "mainwindow/openbase/ui/TSelectNormBase1.h"
#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"
#include "mainwindow/openbase/ui/TUserNameDialog1.h"
#include "prices/ui/TSelectRayonDialog1.h"
#include "mainwindow/editing/ui/TDopParametersDialog1.h"
#include "mainwindow/view/ui/TInputBoxDialog1.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// The user-name dialog of the first start, answered with a name and an address.
void expectUserAccepted(ScopedScriptedWidgets& ui)
{
    ui.dialogs.expect("TUserNameDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TUserNameDialog1&>(d);
        dialog.UsernameEdit1->setText("Тестов");
        dialog.EmailEdit1->setText("t@example.org");
        dialog.OkButton1->click();
        return dialog.result();
    });
}

// The collection chooser shows the book of the base: its categories, the
// first selected; the first collection of the first category is chosen.
int chooseFirstCollection(QDialog& d)
{
    auto& dialog = static_cast<TSelectSbornikDialog1&>(d);
    const QAbstractItemModel& book = *dialog.KnigaTreeView1->model();
    EXPECT_GT(book.rowCount(), 0);
    EXPECT_EQ(book.index(0, 0).data().toString(), "Строительные работы");
    EXPECT_FALSE(dialog.NextButton1->isEnabled()) << "a category is selected";
    const QModelIndex first = book.index(0, 0, book.index(0, 0));
    dialog.KnigaTreeView1->setCurrentIndex(first);
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 1);
    EXPECT_EQ(d.windowTitle(), "Выбор сборника");
    return dialog.result();
}

class OpenBaseWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path();
        basegen::Options o;
        o.kind = 'G';
        o.installRoot = root;
        o.baseName = QStringLiteral("Демо ГЭСН");
        ui::SilentFeedback feedback;
        base = basegen::generateBase(o, feedback).baseFolder;
        basegen::writeTemplates(root + "/bin");
        program = std::make_unique<testing_support::TestProgramFolder>(root + "/bin", false);
        window = std::make_unique<TForm1Window>(root + "/bin");
        InstallSubsystems(*window);
        window->form().ProgramFileName = program->programName;
        ASSERT_TRUE(window->Construct());
        ASSERT_TRUE(window->FormCreate());
    }

    void TearDown() override
    {
        window.reset();
        StoredPath::clearDriveMap();
        TCommonDLL::SetProgramDir(QString());
    }

    void acceptUser() { expectUserAccepted(ui); }
    void chooseBase(const QString& name)
    {
        ui.dialogs.expect("TSelectNormBase1", [name](QDialog& d) {
            auto& dialog = static_cast<TSelectNormBase1&>(d);
            dialog.FindEdit1->setText(name);
            dialog.FindNB(false);
            EXPECT_EQ(dialog.CellText(dialog.CurrentRow(), 0), name);
            EXPECT_EQ(dialog.CellText(dialog.CurrentRow(), 1), "ГЭСН 2001");
            dialog.NextButton1->click();
            return dialog.result();
        });
    }
    void chooseRayon(int row, const char* button = "next")
    {
        ui.dialogs.expect("TSelectRayonDialog1", [row, button](QDialog& d) {
            auto& dialog = static_cast<TSelectRayonDialog1&>(d);
            dialog.SetCurrentRow(row < 0 ? dialog.RowCount() + row : row);
            if (QByteArray(button) == "cancel")
                dialog.CancelButton1->click();
            else
                dialog.NextButton1->click();
            return dialog.result();
        });
    }
    void chooseSbornik()
    {
        ui.dialogs.expect("TSelectSbornikDialog1", [](QDialog& d) { return chooseFirstCollection(d); });
    }
    QString caption(const QString& region) const
    {
        return window->form().ProgramTitle + ": \"Демо ГЭСН\".  Район: " + region;
    }

    TempDir dir;
    QString root, base;
    ScopedScriptedWidgets ui;
    std::unique_ptr<testing_support::TestProgramFolder> program;
    std::unique_ptr<TForm1Window> window;
};

TEST_F(OpenBaseWindow, OpenChooseRegionSwitchAndCloseWithABackup)
{
    acceptUser();
    chooseBase("Демо ГЭСН");
    chooseRayon(0);
    chooseSbornik();
    emit window->activated();
    const TForm1& form = window->form();
    ASSERT_TRUE(form.O_POZ_Table && form.O_POZ_Table->Active());
    const QString first = form.CurRayon.Naim;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(window->windowTitle(), caption(first));
    EXPECT_TRUE(window->action("SelectRayonItem1")->isEnabled());
    EXPECT_TRUE(window->action("NBInfo1")->isEnabled());

    chooseRayon(-1);
    window->action("SelectRayonItem1")->trigger();
    EXPECT_NE(form.CurRayon.Naim, first);
    EXPECT_EQ(window->windowTitle(), caption(form.CurRayon.Naim));

    const QByteArray parts = testing_support::readFile(base + "/ZEN/r_poz_c.dbf");
    TForm1Settings(form.IniFileName).WriteBackup({true, 10});
    window->close();
    EXPECT_EQ(testing_support::readFile(base + "/ZEN/r_poz_c.dbf"), parts) << "an unchanged base is not packed";
    QString date;
    WIniFile().ReadString(base + "/nb.ini", "Version", "Date", date);
    EXPECT_TRUE(date.isEmpty()) << "nor stamped";
    EXPECT_EQ(QDir(root + "/BACKUP/DEMO_G").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_EQ(ui.dialogs.shown(), (QStringList{"TUserNameDialog1", "TSelectNormBase1", "TSelectRayonDialog1",
                                               "TSelectSbornikDialog1", "TSelectRayonDialog1"}));
}

TEST_F(OpenBaseWindow, TheCollectionsPositionsAndTheirCardFollowTheGrid)
{
    acceptUser();
    chooseBase("Демо ГЭСН");
    chooseRayon(0);
    chooseSbornik();
    emit window->activated();
    TForm1& form = window->form();
    ASSERT_TRUE(form.O_POZ_Table && form.O_POZ_Table->Active());
    dbf::Table& positions = *form.O_POZ_Table;
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    ASSERT_GT(model.rowCount(), 3);
    EXPECT_EQ(model.rowCount(), positions.RecordCount()) << "the grid lists what the table shows";
    EXPECT_EQ(grid::CurrentRow(grid), 0);
    EXPECT_EQ(form.Normativ.Kod, model.index(0, 1).data().toString());
    EXPECT_FALSE(window->Memo1->toPlainText().isEmpty());

    // A row chosen in the grid moves the table, whose refresh fills the card.
    grid.selectionModel()->setCurrentIndex(model.index(2, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(form.Normativ.Kod, model.index(2, 1).data().toString());
    const QString thirdName = window->Memo1->toPlainText();
    EXPECT_GT(window->StringGridResurs1->rowCount(), 1) << "the norm's resources";
    EXPECT_FALSE(window->StringGridResurs1->item(1, 0)->text().isEmpty());

    // A move of the table takes the grid along.
    positions.First();
    EXPECT_EQ(grid::CurrentRow(grid), 0);
    EXPECT_EQ(form.Normativ.Kod, model.index(0, 1).data().toString());
    positions.MoveBy(2);
    EXPECT_EQ(grid::CurrentRow(grid), 2);
    EXPECT_EQ(window->Memo1->toPlainText(), thirdName);
    window->close();
}

TEST_F(OpenBaseWindow, CancelInTheRegionChooserShowsThatNoBaseIsOpen)
{
    acceptUser();
    chooseBase("Демо ГЭСН");
    chooseRayon(0);
    chooseSbornik();
    emit window->activated();
    ASSERT_TRUE(window->form().O_POZ_Table);

    chooseBase("Демо ГЭСН");
    chooseRayon(0, "cancel");
    window->action("OpenNormBase1")->trigger();
    EXPECT_EQ(window->windowTitle(), window->form().ProgramTitle);
    EXPECT_FALSE(window->action("SelectRayonItem1")->isEnabled());
    EXPECT_TRUE(window->DBGrid1->isHidden());
}

// Copies a folder tree.
bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + '/' + fi.fileName();
        if (fi.isDir() ? !copyTree(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}

// The runnable tree of the build, as scripts/run.sh starts it: the program
// reaches the open demo base without a box.
TEST(RunnableTree, StartUpReachesTheDemoBase)
{
    TempDir dir;
    ASSERT_TRUE(QFileInfo::exists(testing_support::stageDir() + "/SM_R/instal.dbf"));
    ASSERT_TRUE(copyTree(testing_support::stageDir(), dir.path()));
    ScopedScriptedWidgets ui;
    expectUserAccepted(ui);
    ui.dialogs.expect("TSelectNormBase1", [](QDialog& d) {
        auto& dialog = static_cast<TSelectNormBase1&>(d);
        EXPECT_EQ(dialog.RowCount(), 3) << "the demo bases G, M and 4";
        dialog.FindEdit1->setText("ГЭСН");
        dialog.FindNB(false);
        dialog.NextButton1->click();
        return dialog.result();
    });
    ui.dialogs.expect("TSelectRayonDialog1", [](QDialog& d) {
        static_cast<TSelectRayonDialog1&>(d).NextButton1->click();
        return d.result();
    });
    ui.dialogs.expect("TSelectSbornikDialog1", [](QDialog& d) { return chooseFirstCollection(d); });
    testing_support::TestProgramFolder program(dir.path() + "/bin", false);
    {
        TForm1Window window(dir.path() + "/bin");
        InstallSubsystems(window);
        window.form().ProgramFileName = program.programName;
        ASSERT_TRUE(window.Construct());
        ASSERT_TRUE(window.FormCreate());
        emit window.activated();
        const TForm1& form = window.form();
        EXPECT_TRUE(form.O_POZ_Table && form.O_POZ_Table->Active());
        EXPECT_EQ(window.windowTitle(),
                  form.ProgramTitle + ": \"" + form.Install.NameNB + "\".  Район: " + form.CurRayon.Naim);
        window.close();
    }
    StoredPath::clearDriveMap();
    TCommonDLL::SetProgramDir(QString());
}

} // namespace

// Position editing from the menu "Действия": the determinant of the
// collection through the input box (5 of five refused, then 4), the
// additional parameters through their dialog, check 5.2 after its question.
TEST_F(OpenBaseWindow, TheCollectionsDeterminantParametersAndCodesFromTheMenu)
{
    acceptUser();
    chooseBase("Демо ГЭСН");
    chooseRayon(0);
    chooseSbornik();
    emit window->activated();
    TForm1& form = window->form();
    ASSERT_TRUE(form.O_POZ_Table && form.O_POZ_Table->Active());
    const QByteArray tip = form.O_POZ_Table->FieldByName("TIP").AsString();
    const QByteArray sbor = form.O_POZ_Table->FieldByName("SBOR").AsString();
    auto answer = [this](const char* text) {
        ui.dialogs.expect("TInputBoxDialog1", [text](QDialog& d) {
            auto& box = static_cast<TInputBoxDialog1&>(d);
            EXPECT_EQ(box.windowTitle(), "Внесение определителя");
            box.Edit1->setText(QString::fromLatin1(text));
            box.OkButton1->click();
            return box.result();
        });
    };
    answer("5");
    ui.messages.expect("Выход за границы определителей (0-4)");
    answer("4");
    ASSERT_TRUE(window->action("InputOpredItem1")->isEnabled());
    window->action("InputOpredItem1")->trigger();
    EXPECT_EQ(ui.messages.pending(), 0) << ui.messages.texts().join("|").toStdString() << ui.dialogs.shown().join("|").toStdString();

    ui.dialogs.expect("TDopParametersDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TDopParametersDialog1&>(d);
        dialog.ProcentMaterialsEdit1->setText("5");
        dialog.UchetNR_SPCheckBox1->setChecked(true);
        dialog.OkButton1->click();
        return dialog.result();
    });
    window->action("InputDopParamForSbornikItem1")->trigger();

    dbf::Table t;
    t.SetDatabaseName(base + "/ZEN");
    t.SetTableName("o_poz.dbf");
    t.Open();
    int rows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName("TIP").AsString() != tip || t.FieldByName("SBOR").AsString() != sbor)
            continue;
        ++rows;
        EXPECT_EQ(t.FieldByName("OPR").AsString(), QByteArray(1, char(129 + 4)));
        EXPECT_EQ(t.FieldByName("NR_SP").AsString(), "1");
    }
    t.Close();
    EXPECT_GT(rows, 0);

    ui.messages.expect("Проверить и изменить исходные и альтернативные коды", ui::MsgResult::Yes);
    window->action("CheckSourceKodItem1")->trigger();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(QFileInfo::exists(root + "/bin/Kalmora/protocol.txt"));
    EXPECT_EQ(ui.dialogs.pending(), 0);
}
