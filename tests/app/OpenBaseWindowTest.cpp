// The open-base wizard in the main window, its dialogs driven through the
// modal runner: base, region and collection chosen, the caption, the region
// switch, and closing with a backup.

#include "edits/ui/TDopParametersDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "protocols/ui/TProtokolDialog1.h"
#include "support/OpenBaseWindowFixture.h"

#include <QCheckBox>

using namespace testing_support;

namespace {

// Takes the main window from opening a base through its dialogs to closing, and compares captions,
// actions, the position table, the grid and the files on disk. Most tests get the window, the
// scripted ui and the folders from the fixture, while the start-up test builds its own window over
// a copy of the staged program. Answers are queued before the action or signal that opens the
// dialogs, because those run modally inside that call. State is read through references into the
// window's form, so a reference taken once also shows later changes, such as the region after a
// switch.
TEST_F(OpenBaseWindow, OpenChooseRegionSwitchAndCloseWithABackup)
{
    openDemo();
    const TForm1& form = window->form();
    const MainWindowState& state = PartOf<MainWindowState>(form);
    const RegionState& regions = PartOf<RegionState>(form);
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
    // A copy is needed: regions is a reference, and CurRayon changes with the switch below.
    const QString first = regions.CurRayon.Naim;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(window->windowTitle(), caption(first));
    EXPECT_TRUE(window->action("SelectRayonItem1")->isEnabled());
    EXPECT_TRUE(window->action("NBInfo1")->isEnabled());

    chooseRayon(-1);
    window->action("SelectRayonItem1")->trigger();
    EXPECT_NE(regions.CurRayon.Naim, first);
    EXPECT_EQ(window->windowTitle(), caption(regions.CurRayon.Naim));

    // The bytes are kept before closing, so any rewrite of the file that alters it shows up in the
    // comparison.
    const QByteArray parts = testing_support::readFile(base + "/ZEN/r_poz_c.dbf");
    // Has to be written before close(), which is when the backup folder counted below is made.
    TForm1Settings(state.IniFileName).WriteBackup({true, 10});
    window->close();
    EXPECT_EQ(testing_support::readFile(base + "/ZEN/r_poz_c.dbf"), parts) << "an unchanged base is not packed";
    QString date;
    WIniFile().ReadString(base + "/nb.ini", "Version", "Date", date);
    EXPECT_TRUE(date.isEmpty()) << "nor stamped";
    EXPECT_EQ(QDir(root + "/BACKUP/DEMO_G").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // The whole run in order: the first four dialogs belong to the opening, the fifth to the
    // region switch, and closing adds none.
    EXPECT_EQ(ui.dialogs.shown(), (QStringList{"TUserNameDialog1", "TSelectNormBase1", "TSelectRayonDialog1",
                                               "TSelectSbornikDialog1", "TSelectRayonDialog1"}));
}

// On a fresh program folder the wizard's collection step goes on with Enter,
// as the keys of a person reach it, to the first collection.
TEST_F(OpenBaseWindow, EnterGoesOnFromTheCollectionStepOfAFreshProgramFolder)
{
    acceptUser();
    chooseBase("Демо ГЭСН");
    chooseRayon(0);
    // Captured by reference, which works because the handler runs during the emit below, while
    // this variable is still in scope.
    QString offered;
    ui.dialogs.expect("TSelectSbornikDialog1", [&offered](QDialog& d) {
        auto& dialog = static_cast<TSelectSbornikDialog1&>(d);
        // pressKey() is given no target, so the dialog has to be shown and active before the key
        // is sent.
        EXPECT_TRUE(showActive(d));
        // Read before the key, since Enter ends this step.
        offered = dialog.Kniga.GetSelectedKod();
        pressKey(Qt::Key_Return);
        return d.result();
    });
    emit window->activated();
    const TForm1& form = window->form();
    const MainWindowState& state = PartOf<MainWindowState>(form);
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active()) << "the collection step went on";
    // Without this check, an empty code on both sides would pass the comparison that follows.
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_EQ(PartOf<SbornikState>(form).CurSbornik.KodSbornika, offered);
    EXPECT_EQ(ui.dialogs.pending(), 0);
    window->close();
}

TEST_F(OpenBaseWindow, TheCollectionsPositionsAndTheirCardFollowTheGrid)
{
    openDemo();
    TForm1& form = window->form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    PositionState& position = PartOf<PositionState>(form);
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
    dbf::Table& positions = *state.O_POZ_Table;
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    // Row 2 is used further down, so the demo collection must have enough rows for it.
    ASSERT_GT(model.rowCount(), 3);
    EXPECT_EQ(model.rowCount(), positions.RecordCount()) << "the grid lists what the table shows";
    EXPECT_EQ(grid::CurrentRow(grid), 0);
    // Column 1 of the grid holds the position's code, which ties the card to the current row
    // throughout this test.
    EXPECT_EQ(position.Normativ.Kod, model.index(0, 1).data().toString());
    EXPECT_FALSE(window->Memo1->toPlainText().isEmpty());

    // A row chosen in the grid moves the table, whose refresh fills the card.
    grid.selectionModel()->setCurrentIndex(model.index(2, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(position.Normativ.Kod, model.index(2, 1).data().toString());
    // Kept to compare with the card when the same row is reached from the table's side.
    const QString thirdName = window->Memo1->toPlainText();
    // Resources are read from row 1 on, so a count of 1 would mean that none is listed.
    EXPECT_GT(window->StringGridResurs1->rowCount(), 1) << "the norm's resources";
    EXPECT_FALSE(window->StringGridResurs1->item(1, 0)->text().isEmpty());

    // A move of the table takes the grid along.
    positions.First();
    EXPECT_EQ(grid::CurrentRow(grid), 0);
    EXPECT_EQ(position.Normativ.Kod, model.index(0, 1).data().toString());
    // Two steps on from row 0 lead to row 2, the row chosen in the grid earlier, so the memo must
    // show the same name again.
    positions.MoveBy(2);
    EXPECT_EQ(grid::CurrentRow(grid), 2);
    EXPECT_EQ(window->Memo1->toPlainText(), thirdName);
    window->close();
}

TEST_F(OpenBaseWindow, CancelInTheRegionChooserShowsThatNoBaseIsOpen)
{
    MainWindowState& state = PartOf<MainWindowState>(window->form());
    openDemo();
    ASSERT_TRUE(state.O_POZ_Table);

    chooseBase("Демо ГЭСН");
    // No collection answer is queued after this one, as the cancelled region step ends the wizard.
    chooseRayon(0, "cancel");
    window->action("OpenNormBase1")->trigger();
    // The bare program title, without the base and region parts that an open base adds.
    EXPECT_EQ(window->windowTitle(), state.ProgramTitle);
    EXPECT_FALSE(window->action("SelectRayonItem1")->isEnabled());
    // isHidden() asks for the grid's own hidden flag; isVisible() would also be false merely
    // because a parent is not shown.
    EXPECT_TRUE(window->DBGrid1->isHidden());
}

// Copies a folder tree.
bool copyTree(const QString& from, const QString& to)
{
    // Creates missing parent folders too, and succeeds when the folder is already there.
    QDir().mkpath(to);
    // Hidden entries are copied as well. Leaving out "." and ".." is essential, as following them
    // would make the recursion endless.
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + '/' + fi.fileName();
        // The first failure ends the copy and leaves what was copied so far. QFile::copy() does
        // not overwrite, so a file already present in the target counts as a failure.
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
    // The program runs on a copy, so the files it writes do not end up in the build's staged tree.
    ASSERT_TRUE(copyTree(testing_support::stageDir(), dir.path()));
    ScopedScriptedWidgets ui;
    expectUserAccepted(ui);
    ui.dialogs.expect("TSelectNormBase1", [](QDialog& d) {
        auto& dialog = static_cast<TSelectNormBase1&>(d);
        EXPECT_EQ(dialog.RowCount(), 4) << "the demo bases G, its previous edition, M and 4";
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
        // The inner scope destroys the window before the drive map and the program folder are
        // reset below.
        TForm1Window window(dir.path() + "/bin");
        InstallSubsystems(window);
        // The program name is set before Construct() and FormCreate(), so both already run with
        // it.
        PartOf<MainWindowState>(window.form()).ProgramFileName = program.programName;
        ASSERT_TRUE(window.Construct());
        ASSERT_TRUE(window.FormCreate());
        // Emitted by hand to start the wizard; the three dialogs queued above are answered within
        // this call.
        emit window.activated();
        const TForm1& form = window.form();
        const MainWindowState& state = PartOf<MainWindowState>(form);
        EXPECT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
        // With title P, base B and region R the caption reads P: "B".  Район: R, with two blanks
        // after the full stop.
        EXPECT_EQ(window.windowTitle(), state.ProgramTitle + ": \"" + state.Install.NameNB +
                                            "\".  Район: " + PartOf<RegionState>(form).CurRayon.Naim);
        window.close();
    }
    // The drive map and the program folder are set through static calls and outlive the window, so
    // they are reset for the tests that follow in the same process.
    StoredPath::clearDriveMap();
    TCommonDLL::SetProgramDir(QString());
}

} // namespace

// Position editing from the menu "Действия": the determinant of the
// collection through the input box (5 of five refused, then 4), the
// additional parameters through their dialog, check 5.2 after its question.
TEST_F(OpenBaseWindow, TheCollectionsDeterminantParametersAndCodesFromTheMenu)
{
    openDemo();
    TForm1& form = window->form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
    // Type and collection number together pick out the current collection's rows when the table is
    // checked below.
    const QByteArray tip = state.O_POZ_Table->FieldByName("TIP").AsString();
    const QByteArray sbor = state.O_POZ_Table->FieldByName("SBOR").AsString();
    auto answer = [this](const char* text) {
        // The text is captured by value because the handler runs only after answer() has returned.
        ui.dialogs.expect("TInputBoxDialog1", [text](QDialog& d) {
            auto& box = static_cast<TInputBoxDialog1&>(d);
            EXPECT_EQ(box.windowTitle(), "Внесение определителя");
            box.Edit1->setText(QString::fromLatin1(text));
            box.OkButton1->click();
            return box.result();
        });
    };
    // Queued in the order they are used: 5 lies outside 0-4 and brings the box, then the prompt
    // comes again and takes 4. One trigger uses up both answers.
    answer("5");
    ui.messages.expect("Выход за границы определителей (0-4)");
    answer("4");
    ASSERT_TRUE(window->action("InputOpredItem1")->isEnabled());
    window->action("InputOpredItem1")->trigger();
    EXPECT_EQ(ui.messages.pending(), 0) << ui.messages.texts().join("|").toStdString()
                                        << ui.dialogs.shown().join("|").toStdString();

    ui.dialogs.expect("TDopParametersDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TDopParametersDialog1&>(d);
        dialog.ProcentMaterialsEdit1->setText("5");
        dialog.UchetNR_SPCheckBox1->setChecked(true);
        dialog.OkButton1->click();
        return dialog.result();
    });
    window->action("InputDopParamForSbornikItem1")->trigger();

    // A second table object reads the file itself, so the checks cover what both commands stored
    // and not the window's view of it.
    dbf::Table t;
    t.SetDatabaseName(base + "/ZEN");
    t.SetTableName("o_poz.dbf");
    t.Open();
    int rows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // Rows of other collections are passed over, as the commands were given for the current
        // one.
        if (t.FieldByName("TIP").AsString() != tip || t.FieldByName("SBOR").AsString() != sbor)
            continue;
        ++rows;
        // The determinant is stored as a single byte shifted by 129, so 4 becomes 133. The cast
        // makes it one char for the byte array, whatever the sign of char.
        EXPECT_EQ(t.FieldByName("OPR").AsString(), QByteArray(1, char(129 + 4)));
        EXPECT_EQ(t.FieldByName("NR_SP").AsString(), "1");
    }
    t.Close();
    // If no row matched, the loop would have checked nothing, so at least one is required.
    EXPECT_GT(rows, 0);

    ui.messages.expect("Проверить и изменить исходные и альтернативные коды", ui::MsgResult::Yes);
    QString shown;
    ui.dialogs.expect("TProtokolDialog1", [&shown](QDialog& d) {
        shown = static_cast<TProtokolDialog1&>(d).RichEdit1->toPlainText();
        // The protocol is only read here, so its window is left as if dismissed.
        return int(QDialog::Rejected);
    });
    window->action("CheckSourceKodItem1")->trigger();
    EXPECT_FALSE(shown.isEmpty()) << "the protocol is shown in the protocol window";
    EXPECT_EQ(ui.messages.pending(), 0);
    // The protocol must also be on disk, under the program folder, besides being shown.
    EXPECT_TRUE(QFileInfo::exists(root + "/bin/Kalmora/protocol.txt"));
    EXPECT_EQ(ui.dialogs.pending(), 0);
}
