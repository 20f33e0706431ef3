/*
 * Builds the main window over a temporary program folder and checks its start-up, the state of its
 * commands, its grids, its dialogs and the settings it keeps. The usual path is to construct the
 * window, call InstallSubsystems() to connect the commands, and call FormCreate() where the
 * start-up state matters. Dialogs and messages are answered by scripts, which have to be
 * registered before the step that opens them. Tests that check saved values read them back through
 * the ini file, so they cover what was really stored.
 */
#include "window/TForm1Window.h"
#include "app/CompositionRoot.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "collections/Protocols.h"
#include "contents/KnigaPositions.h"
#include "core/WIniFile.h"
#include "desk/ui/TAboutDialog1.h"
#include "ground/TForm1Settings.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "openbase/ui/TUserNameDialog1.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "positions/TForm1ResursGrid.h"
#include "regions/RegionFixture.h"
#include "regions/ui/TSelectRayonDialog1.h"
#include "schema/Schema.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Collects the warnings of the window about control names it does not know.
class UnknownNames {
public:
    // Takes over Qt's message handler for the life of the object, so it has to be created before
    // the window whose warnings it should catch.
    UnknownNames()
    {
        // The list is shared by all objects of the class, so names left by an earlier one are
        // dropped first.
        s_names.clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and has to
        // write to a static list. Messages that do not contain the phrase are swallowed meanwhile.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.contains("no control named"))
                s_names.append(text);
        });
    }
    ~UnknownNames() { qInstallMessageHandler(m_previous); }
    static QStringList s_names;

private:
    // Kept so that the destructor can give Qt back the handler that was in force before.
    QtMessageHandler m_previous;
};
QStringList UnknownNames::s_names;

// Prepares the folders a window needs and scripts the two dialogs of the first activation. The
// window itself is made in each test, since some tests need two of them or one without subsystems.
class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        // An installation table that lists no base.
        EXPECT_TRUE(QDir().mkpath(dir.file("SM_R")));
        // The table has its proper fields but no rows, so there is no base the program could find
        // in it.
        basegen::createEmptyTable(dir.file("SM_R/instal.dbf"), schema::table(schema::TableId::Instal).fieldsFor(u"G"));
        EXPECT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
    }

    // Fills in the dialog and presses its button as a user would. The strings are captured by copy
    // because the handler runs after this function has returned.
    void acceptUserDialog(const QString& name, const QString& email)
    {
        ui.dialogs.expect("TUserNameDialog1", [=](QDialog& d) {
            auto& dialog = static_cast<TUserNameDialog1&>(d);
            dialog.UsernameEdit1->setText(name);
            dialog.EmailEdit1->setText(email);
            dialog.OkButton1->click();
            return dialog.result();
        });
    }

    // The first activation ends with the open-base command: its base chooser
    // is left with Cancel.
    void cancelBaseChooser()
    {
        ui.dialogs.expect("TSelectNormBase1", [](QDialog& d) {
            static_cast<TSelectNormBase1&>(d).CancelButton1->click();
            return d.result();
        });
    }

    // Outlives the windows, which are locals of the test bodies, and the scripted widgets declared
    // after it.
    TempDir dir;
    ScopedScriptedWidgets ui;
};

// Walks the window through start-up, both base states, two panel layouts, activation and closing,
// and expects no warning about an unknown control name on the way. A control that is renamed or
// removed while a command still uses its name shows up here.
TEST_F(WindowFixture, EveryControlTheCommandsNameExists)
{
    UnknownNames unknown;
    testing_support::TestProgramFolder program(dir.file("bin"), false); // the fixture's table stays
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    // Set before Construct() and FormCreate(), so that both already see the test program's name.
    PartOf<MainWindowState>(window.form()).ProgramFileName = program.programName;
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(window.Construct());
    ASSERT_TRUE(window.FormCreate());
    // Both values are tried, since a name used in just one of the two branches would otherwise go
    // unchecked.
    window.controls().SetBaseControls(true);
    window.controls().SetBaseControls(false);
    window.controls().ArrangePanels(0);
    window.controls().ArrangePanels(1);
    // Both scripts are in place before the signal, because activation opens the two dialogs at
    // once.
    acceptUserDialog("Тестов", "t@example.org");
    cancelBaseChooser();
    emit window.activated();
    // Closed before the list is read, so names used while closing are covered as well.
    window.close();
    EXPECT_TRUE(UnknownNames::s_names.isEmpty()) << UnknownNames::s_names.join('\n').toStdString();
}

TEST_F(WindowFixture, WithoutABaseOnlyTheBaseFreeCommandsWork)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    ASSERT_TRUE(window.FormCreate());
    for (const char* name : {"Edit1", "Find1", "Action1", "VypuskItem1", "Check1", "View1", "SpravochnikiItem1",
                             "CheckC1", "OpenSbornik1", "CheckOKP1", "PasteNorma2", "KlmChatItem1", "Help2"})
        EXPECT_FALSE(window.action(name)->isEnabled()) << name;
    for (const char* name : {"About1", "Exit1", "UserInformationItem1", "File1", "ParametersItem1", "Help1"})
        EXPECT_TRUE(window.action(name)->isEnabled()) << name;
    // The window is never shown here, so isVisible() would be false for its children in any case;
    // isHidden() tells whether the widget itself was hidden.
    EXPECT_TRUE(window.DBGrid1->isHidden());
    EXPECT_TRUE(window.PageControl1->isHidden());
    EXPECT_EQ(window.StringGridResurs1->rowCount(), 1) << "the header and one empty row";
    EXPECT_EQ(window.ZamenaResursStringGrid1->rowCount(), 1);
    EXPECT_FALSE(window.PageControl2->isTabVisible(1)) << "ZamenaResursTabSheet1 starts hidden";
    // Columns 7 to 12 are hidden and 6 is the last one in view, which the check after the loop
    // pins from the other side.
    for (int c = 7; c <= 12; ++c)
        EXPECT_TRUE(window.StringGridResurs1->isColumnHidden(c)) << c;
    EXPECT_FALSE(window.StringGridResurs1->isColumnHidden(6));
}

TEST_F(WindowFixture, ALongConsumptionIsShownWhole)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    ASSERT_TRUE(window.FormCreate());
    const QString grid = QStringLiteral("StringGridResurs1");
    // Must run before the width is read, or the test would compare with a width the card does not
    // use.
    TForm1ResursGrid(window.form(), window).SetResursGridFont(); // the column widths of the card
    const int narrow = window.StringGridResurs1->columnWidth(2);
    window.setRowCount(grid, 3);
    window.setCellText(grid, 2, 1, QStringLiteral("1.5"));
    // Fitting may widen a column but must not shrink it: "1.5" needs less than the set width, and
    // the width stays.
    window.fitColumnToTexts(grid, 2);
    EXPECT_EQ(window.StringGridResurs1->columnWidth(2), narrow) << "a short text leaves the width";

    window.setCellText(grid, 2, 2, QStringLiteral("123456789.12"));
    window.fitColumnToTexts(grid, 2);
    const QFontMetrics metrics(window.StringGridResurs1->font());
    // Strictly greater, so the cell has some room beyond the bare text.
    EXPECT_GT(window.StringGridResurs1->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("123456789.12")));
    // Confirms the premise: were the text narrower than the old width, the check above would pass
    // without any widening.
    EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("123456789.12")), narrow) << "the card's width cut it";
}

TEST_F(WindowFixture, RatesGridFollowsTheColumnTable)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    // An ASSERT, because the loop below asks about columns up to 90, the last of 91.
    ASSERT_EQ(window.RaszenkiStringGrid1->model()->columnCount(), 91);
    // The heading draws "|" as two lines.
    EXPECT_EQ(window.RaszenkiStringGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Альтер.|код");
    EXPECT_EQ(window.RaszenkiStringGrid1->columnWidth(3), 120);
    // The last six columns, 85 to 90, are in the grid but not in view.
    for (int c = 85; c < 91; ++c)
        EXPECT_TRUE(window.RaszenkiStringGrid1->isColumnHidden(c)) << c;
    EXPECT_EQ(window.C1_Panel->toolTip(), "С1 - прямые затраты");
    EXPECT_EQ(window.C4_CalcPanel->toolTip(), "С4 - в том числе оплата труда механизаторов");
    EXPECT_EQ(window.Trud2_CalcPanel->toolTip(), window.Trud2_Panel->toolTip());
}

TEST_F(WindowFixture, AboutShowsTheVersionOfTheProgram)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    QString line;
    // The text is copied out while the dialog is up, and it is read after show(), so a text set on
    // showing counts too.
    ui.dialogs.expect("TAboutDialog1", [&](QDialog& d) {
        d.show();
        line = static_cast<TAboutDialog1&>(d).VersionLabel1->text();
        return int(QDialog::Accepted);
    });
    window.action("About1")->trigger();
    // The version is written out in full, so this line has to change together with the program's
    // version.
    EXPECT_EQ(line, "Версия 1.3.240402  от 02-04-2024г.");
}

TEST_F(WindowFixture, UserInformationCommandStoresTheIdentity)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    // The spaces around the name are deliberate: "  Кузнецова " has to come back as "Кузнецова".
    acceptUserDialog("  Кузнецова ", "k@example.org");
    window.action("UserInformationItem1")->trigger();
    // Read through a new settings object from the ini file, so the test proves the identity was
    // stored and not just held by the window.
    const TForm1Settings::User user = TForm1Settings(PartOf<MainWindowState>(window.form()).IniFileName).ReadUser();
    EXPECT_EQ(user.UserName, "Кузнецова");
    EXPECT_EQ(user.Email, "k@example.org");
}

TEST_F(WindowFixture, FirstActivationClosesTheSplashAndAsksForTheUser)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    ASSERT_TRUE(window.FormCreate());
    // QPointer turns null when its object is deleted, which is how the test sees that the window
    // destroyed the splash and did not merely hide it.
    QPointer<QWidget> splash = new QWidget;
    window.setSplash(splash);
    acceptUserDialog("Орлов", "o@example.org");
    cancelBaseChooser();
    emit window.activated();
    EXPECT_TRUE(splash.isNull());
    // The order counts: the user is asked first, and the base chooser follows.
    EXPECT_EQ(ui.dialogs.shown(), (QStringList{"TUserNameDialog1", "TSelectNormBase1"}));
    EXPECT_EQ(window.windowTitle(), PartOf<MainWindowState>(window.form()).ProgramTitle) << "no base is open";
}

TEST_F(WindowFixture, ClosingTheWindowSavesTheViewSettings)
{
    {
        // The inner block destroys this window before the next one is made, so the values can pass
        // between them only through what was saved.
        TForm1Window window(dir.file("bin"));
        InstallSubsystems(window);
        ASSERT_TRUE(window.FormCreate());
        // Shown first, so that isVisible() being false after Exit1 means the window was really
        // closed.
        window.show();
        window.KnigaPageControl1->setCurrentIndex(1);
        window.ResCalcParamEdit1->setText(" 0.01 ");
        window.action("Exit1")->trigger();
        EXPECT_FALSE(window.isVisible());
    }
    TForm1Window next(dir.file("bin"));
    InstallSubsystems(next);
    ASSERT_TRUE(next.FormCreate());
    // The second window is activated as well before its settings are checked, so the two dialogs
    // of activation need their answers.
    acceptUserDialog("Орлов", "o@example.org");
    cancelBaseChooser();
    emit next.activated();
    EXPECT_EQ(next.KnigaPageControl1->currentIndex(), 1);
    // Typed as " 0.01 " and restored without the spaces.
    EXPECT_EQ(next.ResCalcParamEdit1->text(), "0.01");
}

TEST_F(WindowFixture, LetterFromTheReplacementHistory)
{
    // Records the addresses it is asked to open, so no mail program is started.
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    QTableWidget* grid = window.ZamenaResursStringGrid1;
    grid->setRowCount(1);
    grid->setItem(0, 7, new QTableWidgetItem("editor@example.org"));
    // The current cell is in column 2 while the address is in column 7: the command has to take it
    // from the current row, not from the current cell.
    grid->setCurrentCell(0, 2);
    window.action("SendEMailItem1")->trigger();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), "mailto:editor@example.org");
    ui::installDesktop(nullptr);
}

TEST_F(WindowFixture, AHintOfAMenuItemShowsAsItsTooltipAndStatusText)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    const QString why = QStringLiteral("Нужен район с текущими ценами");
    window.view().setHint(QStringLiteral("CalcTekIndexItem1"), why);
    QAction* item = window.action(QStringLiteral("CalcTekIndexItem1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->toolTip(), why);
    EXPECT_EQ(item->statusTip(), why);
    bool shown = false;
    // QMenu does not show the tooltips of its actions unless told to, so the text alone is not
    // enough; one menu holding the item with tooltips switched on satisfies the check.
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            shown = shown || menu->toolTipsVisible();
    EXPECT_TRUE(shown) << "the menu shows the hint of a disabled item too";
}

TEST_F(WindowFixture, EnteringTheGridsShowsTheEditMode)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    for (QWidget* grid : {static_cast<QWidget*>(window.StringGridResurs1), static_cast<QWidget*>(window.DBGrid1)}) {
        // Cleared on each pass, so the text left by the first grid cannot satisfy the check for
        // the second.
        window.StatusPanels[0]->clear();
        // The event is sent directly because a window that is not shown cannot be given the real
        // focus.
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(grid, &focus);
        EXPECT_EQ(window.StatusPanels[0]->text(), "Режим: Редактирование") << grid->objectName().toStdString();
    }
}

TEST_F(WindowFixture, TheRegionCommandRunsTheRegionChooser)
{
    region_fixture::writeRayon(dir.file("base"), region_fixture::usualRegions());
    TForm1Window window(dir.file("bin"));
    MainWindowState& state = PartOf<MainWindowState>(window.form());
    RegionState& regions = PartOf<RegionState>(window.form());
    InstallSubsystems(window);
    // Filled in by hand in place of opening a base: the chooser needs the path and type, and the
    // caption uses the name.
    state.Install.PathNB = dir.file("base") + u'/';
    state.Install.NameNB = QStringLiteral("Демо");
    state.Install.TipNB = "G";
    // Two answers are queued: the menu item gets row 1, Московская, and the button gets row 3,
    // Москва (текущие). The row is captured by value because the handlers run after the loop has
    // ended.
    for (int row : {1, 3}) {
        ui.dialogs.expect("TSelectRayonDialog1", [row](QDialog& d) {
            auto& chooser = static_cast<TSelectRayonDialog1&>(d);
            chooser.SetCurrentRow(row);
            chooser.NextButton1->click();
            return d.result();
        });
    }
    window.action("SelectRayonItem1")->trigger();
    EXPECT_EQ(window.caption(), state.ProgramTitle + ": \"Демо\".  Район: Московская");
    // click() does nothing on a disabled button, so the second answer would stay unused without
    // this.
    window.SelectRayonButton1->setEnabled(true); // as with a base open
    window.SelectRayonButton1->click();
    EXPECT_EQ(regions.CurRayon.RAYON, "51");
    EXPECT_EQ(regions.RayonList.size(), 3u);
    EXPECT_TRUE(window.caption().endsWith("Район: Москва (текущие)"));
}

TEST_F(WindowFixture, AnItemNobodyConnectedStaysDisabled)
{
    // InstallSubsystems() is left out on purpose, so even with the base controls switched on no
    // item has a command behind it.
    TForm1Window bare(dir.file("bin"));
    bare.controls().SetBaseControls(true);
    for (const char* name : {"OpenNormBase1", "SelectRayonItem1", "CheckC1", "Exit1"})
        EXPECT_FALSE(bare.action(name)->isEnabled()) << name << " has no command without its subsystem";
    EXPECT_TRUE(bare.action("Check1")->isEnabled()) << "a submenu follows the base";
    EXPECT_FALSE(bare.FindButton1->isEnabled()) << "a tool button without a command";

    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    window.controls().SetBaseControls(true);
    EXPECT_TRUE(window.action("SelectRayonItem1")->isEnabled());
    EXPECT_TRUE(window.SelectRayonButton1->isEnabled());
    EXPECT_FALSE(window.action("InternetNBItem1")->isEnabled()) << "no support page set";
    // Set, the item is on when the help menu opens, and opens the page.
    WIniFile().WriteString(PartOf<MainWindowState>(window.form()).IniFileName, "Program", "InternetNB",
                           "https://support.example.org/");
    ASSERT_TRUE(window.action("Help1") && window.action("Help1")->menu());
    // The state of the support item is worked out when the menu is about to open, so writing the
    // ini file alone would not switch it on.
    emit window.action("Help1")->menu()->aboutToShow();
    EXPECT_TRUE(window.action("InternetNBItem1")->isEnabled());
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    window.action("InternetNBItem1")->trigger();
    // Taken back before the ASSERT, which may leave the test, because the desktop is a local
    // object.
    ui::installDesktop(nullptr);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), "https://support.example.org/");
    EXPECT_TRUE(window.action("CheckC1poTRItem1")->isEnabled());
    EXPECT_TRUE(window.action("CheckOtrizatelCenaItem1")->isEnabled());
    EXPECT_TRUE(window.action("CheckRepeatRecord1")->isEnabled());
    // Switching the base off again must reach the items that depend on it and leave the others on.
    window.controls().SetBaseControls(false);
    EXPECT_FALSE(window.action("SelectRayonItem1")->isEnabled());
    EXPECT_TRUE(window.action("OpenNormBase1")->isEnabled()) << "base-free commands stay";
}

TEST_F(WindowFixture, TheLongLivedDialogsAreThoseTheSubsystemsRegistered)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    QStringList built;
    // A row without a create function has no dialog behind it yet and is passed over.
    for (const LongLivedDialog& row : window.longLivedDialogs())
        if (row.create)
            built << row.className;
    // Names and order are both compared, so registering a dialog or moving one in the start-up
    // order means changing this list.
    EXPECT_EQ(built, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectSbornikDialog1",
                                  "TSelectZonaDialog1", "TEditResursDialog3", "TFindWordsDialog1", "TSostOprDialog1",
                                  "TSQLErrorDialog1", "TInputNormaDialog1", "TSelectTableDialog1",
                                  "TViewProtocolInStringGridDialog1", "TZayavkaDialog1", "TNBViewDialog1",
                                  "TVypuskTekCenaResDialog1", "TVypuskEdNormaDialog1", "TProtokolDialog1"}))
        << "in the start-up order";
}

TEST_F(WindowFixture, ContentsTreesGetThePositionServices)
{
    TForm1Window window(dir.file("bin"));
    PortTable& ports = PartOf<PortTable>(window.form());
    // Empty before the subsystems are installed, which proves that the service found afterwards
    // comes from InstallSubsystems().
    EXPECT_EQ(ports.Find<KnigaPositions>(), nullptr);
    InstallSubsystems(window);
    EXPECT_NE(ports.Find<KnigaPositions>(), nullptr);
}

TEST_F(WindowFixture, TheCheckProtocolPageLoadsClearsAndKeepsTheNamePanelSetting)
{
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    QFile file(dir.file("bin/Kalmora/protocol.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written in the ANSI code page with "\r\n" line ends; the page has to show the
    // Cyrillic text correctly with plain "\n".
    file.write(CodePage::toAnsi(u"Протокол проверки\r\n1: нет ошибок\r\n"));
    file.close();
    ui.messages.expect("Проверка успешно закончена.");
    Protocols* protocols = PartOf<PortTable>(window.form()).Find<Protocols>();
    ASSERT_NE(protocols, nullptr);
    protocols->ShowProtocolFile();
    EXPECT_EQ(window.ProtocolRichEdit1->toPlainText(), "Протокол проверки\n1: нет ошибок\n");
    EXPECT_EQ(ui.messages.shown().size(), 1) << "once, after the text is loaded";

    // Either answer must leave the file on disk; just Yes, below, removes it and empties the page.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect("Очистить протокол?", answer);
        window.action("ClearProtocolItem2")->trigger();
        EXPECT_TRUE(file.exists());
    }
    ui.messages.expect("Очистить протокол?", ui::MsgResult::Yes);
    window.action("ClearProtocolItem2")->trigger();
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(window.ProtocolRichEdit1->toPlainText().isEmpty());
    // The file has just been deleted by the clear command, so loading it again takes the failing
    // path.
    ui.messages.expect("Не удается открыть файл");
    protocols->ShowProtocolFile();
    // back() is the latest message, so the earlier success message and the questions do not matter
    // here.
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Error) << "a missing protocol: no success message";

    EXPECT_TRUE(window.ProtocolNameRichEdit1->isHidden());
    window.action("ProtocolNamePanelItem1")->trigger();
    EXPECT_FALSE(window.ProtocolNameRichEdit1->isHidden());
    // Starts as false, so the true expected below has to come from the ini file.
    bool on = false;
    WIniFile().ReadBool(PartOf<MainWindowState>(window.form()).IniFileName, "ProtocolNamePanel", "Checked", on);
    EXPECT_TRUE(on) << "kept for the next start";
    EXPECT_TRUE(window.action("MakeVersion1")->isEnabled()) << "wired with the undo snapshot";
    EXPECT_TRUE(window.action("DeleteVersion1")->isEnabled());
}

} // namespace
