// "Загрузка сборников" over demo base G and a folder with Е01 of a demo base
// G of another seed: the list the scan gives (codes, names, kinds; a stem
// without a code, the МТСН box), the ticks of Ctrl+A and the "*" header, the
// contents options, a load through the double click and "load all" with
// the status texts, rows 2 and 4 of 5 ticked ("1 из 2", "2 из 2"), Escape
// during a load, and the folder browser; the region mapping of the loads;
// the menu command over the open base, its press taken back by one undo
// (every live record, BaseSnapshot).

#include "export/ExportBaseFixture.h"
#include "import/OtherSeedExchange.h"

#include "copypaste/TForm1ExchangeCommands.h"
#include "core/OpenBase.h"
#include "core/TDateTimeStr.h"
#include "core/WIniFile.h"
#include "ground/CopyPasteState.h"
#include "import/CcImport.h"
#include "import/ui/ImportDialogs.h"
#include "import/ui/TFormSelectSbornikA.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "support/BaseSnapshot.h"
#include "support/KillPointChild.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace testing_support;
using ImpEx::CcImport;
using ImpEx::TFormSelectSbornikA;

namespace {

// Drives the load dialog directly, without the menu command. SetUp lays out base G and the
// exported collection, dialog() builds the form over the prepared run, and rows() and ticks() read
// its list back as plain values that can be compared whole.
class SelectSbornikTest : public ExportBaseFixture {
protected:
    void SetUp() override
    {
        ExportBaseFixture::SetUp();
        makeBase('G');
        plantResourceTables(base);
        exchange = root + "/wr/";
        ASSERT_TRUE(exportOtherSeed(options, folders(), root, exchange));
        // Taken after the planting and the export, so that a later difference from before comes
        // from the dialog and not from the preparation.
        before = folderBytes(base);
        ui::installDialogs(&runner);
        run = std::make_unique<CcImport>(folders());
        ASSERT_TRUE(run->Init(false));
        run->SetExchangeDir(exchange);
    }
    void TearDown() override
    {
        // runner is a member of this fixture and was handed over by pointer: it is uninstalled
        // before the fixture goes, or the pointer would dangle into the next test.
        ui::installDialogs(nullptr);
        ExportBaseFixture::TearDown();
    }
    // The form is not run through execDialog here, so its activation is called by hand; the tests
    // expect the folder and the list to be filled as soon as this returns.
    std::unique_ptr<TFormSelectSbornikA> dialog()
    {
        auto d = std::make_unique<TFormSelectSbornikA>(nullptr, *run, folders());
        d->FormActivate();
        return d;
    }
    // One string a row from columns 1 to 3, such as "Е02|Вторая|ГЭСН". Column 0 holds the tick and
    // is read by ticks().
    static QStringList rows(const TFormSelectSbornikA& d)
    {
        QStringList out;
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = d.ListView1->topLevelItem(i);
            out << r->text(1) + u'|' + r->text(2) + u'|' + r->text(3);
        }
        return out;
    }
    static QList<bool> ticks(const TFormSelectSbornikA& d)
    {
        QList<bool> out;
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            out << (d.ListView1->topLevelItem(i)->checkState(0) == Qt::Checked);
        return out;
    }
    // Reads the name from the exported description instead of fixing it in the test, since the
    // other seed decides it. The code inside the description is spelled with a Cyrillic Е, the
    // file name with a Latin E.
    QString e01Name() const
    {
        ImpEx::INI_SBORNIK d{QStringLiteral("Е01"), QString(), QString()};
        ImpEx::SbornikFolder::ReadDescription(exchange + "sbor_E01.ini", d);
        return d.Name;
    }

    ui::ScriptedDialogs runner;
    std::unique_ptr<CcImport> run;
    QString exchange;
};

} // namespace

TEST_F(SelectSbornikTest, TheScanListsTheFittingCollectionsAndTheTicksFollowCtrlAAndTheStarHeader)
{
    // A second collection Е02 (its description copied) and a stem without a code.
    QFile::copy(exchange + "OE01.dbf", exchange + "OE02.dbf");
    // The description is written in the ANSI code page, with the collection's code as its section;
    // Naim becomes the second column of the row.
    QFile ini(exchange + "sbor_E02.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(CodePage::toAnsi(u"[Е02]\r\nTypBase=G\r\nNaim=Вторая\r\n"));
    ini.close();
    // Q01 gets both a table and a description, so its stem is the one thing that can keep it out
    // of the list: two rows are expected below, not three.
    QFile::copy(exchange + "OE01.dbf", exchange + "OQ01.dbf");
    QFile::copy(exchange + "sbor_E01.ini", exchange + "sbor_Q01.ini");
    const auto d = dialog();
    // The exchange folder ends in a slash; cleanPath drops it, and the label shows the platform's
    // own separators.
    EXPECT_EQ(d->Label1->text(), QDir::toNativeSeparators(QDir::cleanPath(exchange)));
    // An empty name would let the row comparison below pass without showing that the description
    // was read.
    ASSERT_FALSE(e01Name().isEmpty());
    EXPECT_EQ(rows(*d), (QStringList{"Е01|" + e01Name() + "|ГЭСН", "Е02|Вторая|ГЭСН"}));
    EXPECT_EQ(ticks(*d), (QList<bool>{false, false}));
    EXPECT_TRUE(d->btnBaza->isEnabled() && d->rbReplace->isChecked());

    QTest::keyClick(d->ListView1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ticks(*d), (QList<bool>{true, true}));
    // Leaves {true, false}. Since the header keeps its own toggle state from Ctrl+A, the next
    // click clears both rows; a toggle that looked for an unticked row would tick both instead.
    d->ListView1->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    emit d->ListView1->header()->sectionClicked(0); // all cleared: the toggle's state flips
    EXPECT_EQ(ticks(*d), (QList<bool>{false, false}));
    emit d->ListView1->header()->sectionClicked(2); // another header does nothing
    EXPECT_EQ(ticks(*d), (QList<bool>{false, false}));

    // The МТСН box lists only "У" collections of kind "M": none here.
    d->chbxDiffNbType->click();
    EXPECT_TRUE(rows(*d).isEmpty());
    // The second click takes the filter off again, and both rows must come back without the folder
    // being chosen anew.
    d->chbxDiffNbType->click();
    EXPECT_EQ(rows(*d).size(), 2);

    // The contents options; the sort box follows the contents box.
    EXPECT_TRUE(d->chbNoImportFieldsOglav->isChecked());
    EXPECT_FALSE(d->chxTableSortByCode->isEnabled());
    d->chbNoImportFieldsOglav->click();
    EXPECT_TRUE(d->chxTableSortByCode->isEnabled());

    // An empty folder gives an empty list.
    const QString empty = root + "/empty";
    QDir().mkpath(empty);
    d->SetShownFolder(empty);
    EXPECT_TRUE(rows(*d).isEmpty());
    expectBaseUnchanged("the scans");
}

// The load runs inside the emitted signal, so the messages, the Escape and the closing are all
// over when the emit returns and can be checked in straight lines after it.
TEST_F(SelectSbornikTest, ADoubleClickLoadsTheSelectedCollectionAndEscapeDuringItClosesAfterIt)
{
    const auto d = dialog();
    ASSERT_EQ(d->ListView1->topLevelItemCount(), 1);
    QStringList panels;
    // No row selected.
    ui.messages.expect("Не выбран сборник");
    // Without a current row the button stops at the message: no question is expected here, and an
    // unforeseen one would not match the script.
    d->btnSbornik->click();
    // The signal emitted below moves no selection, unlike a real double click, so the row is made
    // current by hand first.
    d->ListView1->setCurrentItem(d->ListView1->topLevelItem(0));
    ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
    ui.messages.expect("Сборник был успешно загружен");
    // Posted, not sent: the key waits in the queue until the load itself processes events, which
    // puts the Escape in the middle of the load. The load must still finish (LoadedCount 1) before
    // the dialog closes as Rejected.
    QCoreApplication::postEvent(d.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    // Shown so that the isVisible check at the end proves a closing; a form that was not shown
    // would pass it anyway.
    d->show();
    emit d->ListView1->itemDoubleClicked(d->ListView1->topLevelItem(0), 1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(d->LoadedCount(), 1);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->StatusPanel[0]->text().isEmpty() && d->StatusPanel[1]->text().isEmpty());
    EXPECT_FALSE(d->ProgressBar->isVisible());
    EXPECT_NE(folderBytes(base), before);
}

TEST_F(SelectSbornikTest, LoadingTheTickedCollectionsShowsEachAndItsCountInTheStatusBar)
{
    const auto d = dialog();
    ASSERT_EQ(d->ListView1->topLevelItemCount(), 1);
    // None ticked.
    ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
    ui.messages.expect("Нет выбранных сборников");
    // The question comes before the look at the ticks, so even an empty choice is asked about
    // first and then answered with the second message.
    d->btnBaza->click();
    expectBaseUnchanged("none ticked");

    QStringList seen;
    // The click returns when the load is over, so its status texts have to be caught from within.
    // Each change of the progress value serves as the moment to sample panel 0, and equal
    // neighbours are stored once.
    QObject::connect(d->ProgressBar, &QProgressBar::valueChanged, d.get(), [&] {
        const QString s = d->StatusPanel[0]->text();
        if (seen.isEmpty() || seen.back() != s)
            seen << s;
    });
    d->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The append mode gets its run here; the other loads of this fixture keep the default
    // rbReplace.
    d->rbAppend->setChecked(true);
    ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
    ui.messages.expect("Все сборники были успешно загружены");
    d->btnBaza->click();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(d->LoadedCount(), 1);
    // Looks for the caption among the samples instead of comparing the whole list, because the
    // moments at which the progress value changes are not fixed.
    EXPECT_TRUE(seen.contains(QStringLiteral("Загрузка сборника Е01"))) << seen.join(u',').toStdString();
    EXPECT_NE(folderBytes(base), before);
}

TEST_F(SelectSbornikTest, TheFolderBrowserShowsTheChosenFolderAndScansIt)
{
    const auto d = dialog();
    const QString other = root + "/other";
    QDir().mkpath(other);
    // The folder is chosen in the browser and the answer is still Rejected: the choice must be
    // dropped, which the one row of the old folder shows.
    runner.expect(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
        auto& browser = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(browser.windowTitle(), QStringLiteral("Выбор директории с выгруженными сборниками"));
        browser.selectFile(other);
        browser.setDirectory(other);
        return int(QDialog::Rejected);
    });
    d->SpeedButton1->click();
    EXPECT_EQ(rows(*d).size(), 1) << "a cancelled browser keeps the folder";
    runner.expect(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
        auto& browser = static_cast<QFileDialog&>(dialog);
        // The dialog's model reads its folders in the background and its
        // first folder's reading can move the view after a choice made at
        // once: the choice is made, as a person makes it, once the dialog has
        // settled, and "Выбрать" pressed when the choice has held a while.
        const QString wanted = QDir(other).absolutePath();
        // waited bounds the whole loop at 5 seconds, held counts how long the wanted choice has
        // stood. The loop ends after 300 ms without a slip; if the time runs out instead, the
        // dialog is accepted anyway and the ShownFolder check decides.
        QElapsedTimer waited, held;
        waited.start();
        held.start();
        while (waited.elapsed() < 5000 && held.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // value(0) yields an empty string when nothing is selected, so an empty selection
            // counts as a slip too: the choice is made again and the 300 ms start over.
            if (browser.selectedFiles().value(0) != wanted) {
                browser.setDirectory(other);
                browser.selectFile(other);
                held.restart();
            }
        }
        return int(QDialog::Accepted);
    });
    d->SpeedButton1->click();
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(d->ShownFolder(), QDir(other).absolutePath());
    // The new folder is empty, so the row gone from the list shows that it was scanned and not
    // merely displayed.
    EXPECT_TRUE(rows(*d).isEmpty());
}

TEST_F(SelectSbornikTest, RowsTwoAndFourOfFiveTickedLoadAsOneAndTwoOfTwo)
{
    // Е02 … Е05: Е01's tables and description under their codes.
    for (int k = 2; k <= 5; ++k) {
        const QString stem = QStringLiteral("E0%1").arg(k);
        // The pattern takes the tables with one letter before the stem, and left(1) keeps that
        // letter: for k = 3, OE01.dbf is copied to OE03.dbf.
        for (const QString& name : QDir(exchange).entryList({QStringLiteral("?E01.dbf")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(exchange + name, exchange + name.left(1) + stem + ".dbf"));
        QFile ini(exchange + "sbor_" + stem + ".ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Both %1 take the same k. The keys are spelled in full here, where the first test writes
        // TypBase and Naim; the scan has to list either form.
        ini.write(CodePage::toAnsi(QStringLiteral("[Е0%1]\r\nТип базы=G\r\nНаименование=Копия %1\r\n").arg(k)));
    }
    const auto d = dialog();
    ASSERT_EQ(d->ListView1->topLevelItemCount(), 5);
    // Indexes count from 0, so 1 and 3 are the rows of Е02 and Е04. The counter must run over the
    // ticked rows: Е04 is "2 из 2", not "4 из 5".
    d->ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    d->ListView1->topLevelItem(3)->setCheckState(0, Qt::Checked);
    // The status bar as the load's events show it: panel 1 holds the counter
    // until the first step's caption replaces it.
    QStringList counts;
    ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
    ui.messages.expect("Все сборники были успешно загружены");
    QTimer poll;
    // A zero timer fires whenever the load lets events through. The test for " из " leaves out the
    // step captions that later take the counter's place in panel 1, and a text seen twice in a row
    // is stored once.
    QObject::connect(&poll, &QTimer::timeout, d.get(), [&] {
        const QString s = d->StatusPanel[0]->text() + u'|' + d->StatusPanel[1]->text();
        if (d->StatusPanel[1]->text().contains(QStringLiteral(" из ")) && (counts.isEmpty() || counts.back() != s))
            counts << s;
    });
    poll.start(0);
    d->btnBaza->click();
    poll.stop();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(d->LoadedCount(), 2);
    // Compared whole, so each counter has to be caught at least once: the load must process events
    // between setting it and its first step.
    EXPECT_EQ(counts, (QStringList{"Загрузка сборника Е02|1 из 2", "Загрузка сборника Е04|2 из 2"}));
}

// Three tables cover the cases: base has price columns of region 01, exchange those of region 07,
// and bare has none.
TEST(ImportDialogs, TheRegionMappingShowsOnlyWithRegionsOnBothSidesAndCancelStopsTheLoad)
{
    TempDir dir;
    // Creates a table and hands it back open. dir is declared before the tables, so they are
    // destroyed, and their files released, before the folder is removed.
    auto table = [&dir](const char* name, const QList<dbf::FieldDef>& fields) {
        const QString path = dir.file(QString::fromLatin1(name));
        dbf::createTable(path, fields);
        auto t = std::make_unique<dbf::Table>();
        t->SetTableName(path);
        t->Open();
        return t;
    };
    const auto base = table("base.dbf", {{"SBOR", 'C', 3}, {"C2_R01", 'N', 12, 2}, {"C3_R01", 'N', 12, 2}});
    const auto exchange = table("exchange.dbf", {{"SBOR", 'C', 3}, {"C2_R07", 'N', 12, 2}, {"C3_R07", 'N', 12, 2}});
    const auto bare = table("bare.dbf", {{"SBOR", 'C', 3}, {"NAIM", 'C', 40}});
    ui::ScriptedDialogs runner;
    ui::installDialogs(&runner);
    ImpEx::ImportDialogs dialogs(nullptr);
    QMap<QString, QString> map;
    bool askAgain = true;
    using Mapping = ImpEx::ImportDialogPort::Mapping;
    EXPECT_EQ(dialogs.runMapFieldsDialog(*bare, *base, map, askAgain), Mapping::NothingToMap);
    EXPECT_EQ(runner.pending(), 0);
    // No dialog was scripted for this call, and none may have been opened: the answer has to come
    // from the field lists alone.
    EXPECT_TRUE(runner.shown().isEmpty());
    runner.expect(QStringLiteral("TFormMapFieldsB"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Соответствие полей"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(dialogs.runMapFieldsDialog(*exchange, *base, map, askAgain), Mapping::Cancelled);
    // A cancelled dialog must leave the caller's map untouched.
    EXPECT_TRUE(map.isEmpty());
    runner.expect(QStringLiteral("TFormMapFieldsB"), [](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_EQ(dialogs.runMapFieldsDialog(*exchange, *base, map, askAgain), Mapping::Accepted);
    EXPECT_EQ(runner.pending(), 0);
    ui::installDialogs(nullptr);
}

namespace {

// The menu command over the open demo base G: the base closed around the
// dialog, one undo step for the press.
class ImportCommandTest : public ExportBaseFixture {
protected:
    void SetUp() override
    {
        ExportBaseFixture::SetUp();
        makeBase('G');
        plantResourceTables(base);
        exchange = root + "/wr/";
        ASSERT_TRUE(exportOtherSeed(options, folders(), root, exchange));
        // This path makes no SetExchangeDir call: the folder reaches the run through DirWR in the
        // settings, and the test checks that the dialog shows it.
        ASSERT_TRUE(
            WIniFile().WriteString(settings, QStringLiteral("Export_Import"), QStringLiteral("DirWR"), exchange));
        openCollection(0);
        // The undo copies go under the test's own root, and the ticked UseUndoItem1 below turns
        // undo on for the press.
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
        world->provide<Protocols>(protocols);
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        ui::installDialogs(nullptr);
        // Recording is stopped first and the undo logs are dropped next. Both come before the base
        // TearDown, because part<> still needs the state that holds them.
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        ExportBaseFixture::TearDown();
    }
    // What the menu item runs: a load run and its dialog.
    class Transfer final : public CollectionTransfer {
    public:
        explicit Transfer(const TransferParams& p)
            : m_folders{p.BaseFolder, char(p.TipNB.toLatin1()), p.ProgramFolder, p.InstallFolder, p.Dll},
              m_run(m_folders)
        {
        }
        void Run() override
        {
            // A run that fails to start shows no dialog; the command learns of it through
            // HasErrors and GetReportFile.
            if (!m_run.Init(false))
                return;
            TFormSelectSbornikA dialog(nullptr, m_run, m_folders);
            ui::execDialog(dialog);
        }
        bool HasErrors() const override { return m_run.HasErrors(); }
        QString GetReportFile() override { return m_run.GetReportFile(); }

    private:
        // Must stay declared before m_run: members are built in the order of declaration, and
        // m_run is constructed from these folders.
        ImpEx::CcRegenerate::Folders m_folders;
        CcImport m_run;
    };

    ui::ScriptedDialogs runner;
    RecordingProtocols protocols;
    TForm1UndoSnapshots* undo = nullptr;
    QString exchange;
};

} // namespace

TEST_F(ImportCommandTest, OneUndoTakesBackEverythingTheDialogLoaded)
{
    MainWindowState& state = part<MainWindowState>();
    // Compares records, not file bytes as the fixture above does, so an undo that puts every
    // record back passes even if the files are laid out differently.
    const BaseSnapshot before = BaseSnapshot::Take(base);
    ui.messages.onUnexpected = [](const QString&) {}; // the run's report offered, declined
    runner.expect(QStringLiteral("TFormSelectSbornikA"), [this](QDialog& d) {
        auto& dialog = static_cast<TFormSelectSbornikA&>(d);
        dialog.FormActivate();
        EXPECT_EQ(dialog.ShownFolder(), QDir(exchange).absolutePath());
        EXPECT_EQ(dialog.ListView1->topLevelItemCount(), 1);
        dialog.chbNoImportFieldsOglav->click(); // with the contents trees
        QTest::keyClick(dialog.ListView1, Qt::Key_A, Qt::ControlModifier);
        ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
        ui.messages.expect("Все сборники были успешно загружены");
        dialog.btnBaza->click();
        EXPECT_EQ(dialog.LoadedCount(), 1);
        // Rejected here just closes the form. The load was written when btnBaza returned, so the
        // snapshots must differ afterwards.
        return int(QDialog::Rejected);
    });
    TForm1ExchangeCommands(*form, view, *controls, {protocols, openingPorts()})
        .ImportSbornik1Click(
            [](const TransferParams& p) { return std::unique_ptr<CollectionTransfer>(std::make_unique<Transfer>(p)); });
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_TRUE(state.O_POZ_Table.Active()) << "the base open again";
    // Guards the check after the undo, which would also pass if nothing had been loaded.
    EXPECT_FALSE(CompareSnapshots(before, BaseSnapshot::Take(base)).empty());
    undo->UndoItem1Click();
    // Reports each record that is still different by its own description, so a failure names what
    // the undo missed.
    for (const RecordDifference& d : CompareSnapshots(before, BaseSnapshot::Take(base)))
        ADD_FAILURE() << Describe(d).toStdString();
}

namespace {

using Files = QMap<QString, QByteArray>;

// Makes the folder hold exactly these files. It is emptied first, so that journals or temporary
// files of a killed run do not reach the next one; the keys are relative paths, and their
// subfolders are created on the way.
void writeFiles(const QString& folder, const Files& files)
{
    QDir(folder).removeRecursively();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = folder + u'/' + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, it.value());
    }
}

// "Обновить" through the menu command, in a program of its own killed at its
// operations on the disk: the base is opened in that program, the dialog
// loads Е01 of another seed over the base's own.
class ImportCommandCrashTest : public ExportBaseFixture {
protected:
    void SetUp() override
    {
        ExportBaseFixture::SetUp();
        dbf::setDurable(true);
        // The final states are compared byte by byte between separate runs, so the time of day is
        // held at 12:00: a moving clock could make two equal loads differ.
        TDateTimeStr::SetClock([] { return QDateTime(QDate::currentDate(), QTime(12, 0)); });
        makeBase('G');
        exchange = root + "/wr/";
        ASSERT_TRUE(exportOtherSeed(options, folders(), root, exchange));
        ASSERT_TRUE(
            WIniFile().WriteString(settings, QStringLiteral("Export_Import"), QStringLiteral("DirWR"), exchange));
        bases = root + QStringLiteral("/NB");
        // Read before the base is opened for the first time; every run of the crash test starts
        // from this copy.
        pristine = filesUnder(bases);
        ui::installDialogs(&runner);
        ui.messages.onUnexpected = [](const QString&) {};
    }
    void TearDown() override
    {
        ui::installDialogs(nullptr);
        TDateTimeStr::SetClock({});
        dbf::setDurable(false);
        ExportBaseFixture::TearDown();
    }
    class Transfer final : public CollectionTransfer {
    public:
        explicit Transfer(const TransferParams& p)
            : m_folders{p.BaseFolder, char(p.TipNB.toLatin1()), p.ProgramFolder, p.InstallFolder, p.Dll},
              m_run(m_folders)
        {
        }
        void Run() override
        {
            if (!m_run.Init(false))
                return;
            TFormSelectSbornikA dialog(nullptr, m_run, m_folders);
            ui::execDialog(dialog);
        }
        bool HasErrors() const override { return m_run.HasErrors(); }
        QString GetReportFile() override { return m_run.GetReportFile(); }

    private:
        ImpEx::CcRegenerate::Folders m_folders;
        CcImport m_run;
    };
    // The whole menu command with its scripted answers. It runs in a forked program, so what it
    // expects of the dialogs is set up anew on each call.
    void update()
    {
        // Each program forked from this one draws the same temporary names:
        // the folder a killed one left goes first.
        const QString temp = root + QStringLiteral("/tmp");
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        qputenv("TMPDIR", QFile::encodeName(temp));
        runner.expect(QStringLiteral("TFormSelectSbornikA"), [this](QDialog& d) {
            auto& dialog = static_cast<TFormSelectSbornikA&>(d);
            dialog.FormActivate();
            dialog.rbIUnite->setChecked(true);
            dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(0));
            ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
            dialog.btnSbornik->click();
            // Thrown instead of EXPECTed: a failed expectation would be recorded in the forked
            // program and lost with it, while the exception spoils the run's result, which the
            // parent checks.
            if (dialog.LoadedCount() != 1)
                throw std::runtime_error("not loaded");
            return int(QDialog::Rejected);
        });
        TForm1ExchangeCommands(*form, view, *controls, {protocols, openingPorts()})
            .ImportSbornik1Click([](const TransferParams& p) {
                return std::unique_ptr<CollectionTransfer>(std::make_unique<Transfer>(p));
            });
    }
    // The files left by work when it runs to its end on a fresh copy: the kill number 0 stops it
    // nowhere, hence the demand for ok.
    Files stateAfter(const std::function<void()>& work)
    {
        writeFiles(bases, pristine);
        const ChildRun r = runKilledAt(0, work);
        EXPECT_TRUE(r.ok);
        return filesUnder(bases);
    }

    ui::ScriptedDialogs runner;
    RecordingProtocols protocols; // an import offers no report of its own
    QString exchange, bases;
    Files pristine;
};

} // namespace

TEST_F(ImportCommandCrashTest, AnUpdateKilledAtAnyOperationIsWhollyBeforeOrAfterOnTheNextOpening)
{
    // Opening is kept apart from the update so that its operations can be counted and skipped, and
    // kills fall into the command alone.
    const auto setup = [this] { openCollection(0); };
    const auto all = [&] {
        setup();
        update();
    };
    // The "before" state is the one after an opening, not pristine, because opening alone may
    // already change files.
    const Files before = stateAfter(setup);
    const Files after = stateAfter(all);
    ASSERT_NE(before, after);
    writeFiles(bases, pristine);
    // Counts the operations of the opening, then of opening and update together. Both start from
    // pristine, as the killed runs do, so that the same number means the same operation.
    const ChildRun s = runKilledAt(0, setup);
    writeFiles(bases, pristine);
    const ChildRun whole = runKilledAt(0, all);
    ASSERT_TRUE(s.ok && whole.ok);
    // One character an operation. With 40 operations for the opening and 240 in all, 200 remain,
    // and point n = 5 is killed at operation 45; n counts from 1, hence kinds.at(n - 1).
    const QByteArray kinds = whole.kinds.mid(s.operations());
    QList<int> points = killPoints(kinds, 60, 60, 192);
    // At most 160 of them, spread over the command.
    QList<int> spread;
    // Keeps a point when the next index falls into the next of 160 equal parts. With 400 points,
    // index 2 is kept (2 * 160 / 400 = 0, 3 * 160 / 400 = 1), index 3 is not (1 and 1), index 4 is
    // (1 and 2). The last point is always kept.
    for (qsizetype i = 0; i < points.size(); ++i)
        if (points.size() <= 160 || i * 160 / points.size() != (i + 1) * 160 / points.size())
            spread << points[i];
    int rolledBack = 0;
    for (const int n : spread) {
        const std::string where = QStringLiteral("killed at %1 of %2 (%3)")
                                      .arg(n)
                                      .arg(kinds.size())
                                      .arg(QChar(kinds.at(n - 1)))
                                      .toStdString();
        writeFiles(bases, pristine);
        // Demands a real kill: a run that ended before reaching its number would show that the
        // counts no longer match, and would prove nothing about recovery.
        ASSERT_TRUE(runKilledAt(s.operations() + n, all).killed) << where;
        // Asked before Recover, which is there to deal with the journal; afterwards the count
        // would no longer tell what the kill had left.
        rolledBack += dbf::hasHotJournal(base);
        ASSERT_TRUE(OpenBase::Recover(NativePath::fromNative(base))) << where;
        // Temporary files of the killed program would make the file set equal to neither state, so
        // they are cleared from the base and its ZEN folder before the comparison.
        dbf::removeStrayFilesInFolder(base);
        dbf::removeStrayFilesInFolder(base + QStringLiteral("ZEN"));
        const Files now = filesUnder(bases);
        // Names and contents of all files under the NB folder are compared, so a mixture of old
        // and new tables matches neither side.
        EXPECT_TRUE(now == before || now == after) << where;
    }
    // Keeps the test from passing on harmless kills: of 160 points, at least 54 must have left a
    // journal to roll back.
    EXPECT_GT(rolledBack, spread.size() / 3);
}
