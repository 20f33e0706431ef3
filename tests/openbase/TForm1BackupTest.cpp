/*
 * Runs the backup of a generated demo base and checks the folders it leaves under BACKUP/DEMO_G. A
 * test steers it through stored data: setMode writes the switch and the copy limit to the settings
 * file, while setRoot rewrites the DIR text in row "B" of the installation table. BackupNormBase
 * then returns true when a copy was made and false when it was refused, switched off or cancelled.
 * Messages and progress go to a scripted ui, so an expected message has to be registered before
 * the call that shows it.
 */
#include "ground/MainWindowState.h"
#include "support/BaseFixture.h"

#include "ground/TForm1Settings.h"
#include "openbase/TForm1Backup.h"
#include "platform/base/CodePage.h"

#include <QRegularExpression>
#include <QThread>

using testing_support::BaseFixture;

namespace {

class BackupTest : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        base = generate('G');
    }
    // Goes straight to the settings file, so it has to run before the backup that should see it.
    // The default limit of 10 is high enough to keep the warning about too many copies out of
    // tests that are not about it.
    void setMode(bool on, int max = 10) { TForm1Settings(part<MainWindowState>().IniFileName).WriteBackup({on, max}); }
    // Sets DIR of the row "B" of the installation table.
    void setRoot(const QString& root)
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, part<MainWindowState>().Install.InstalDbf, 0));
        // Edit below changes the current row, so the filter must have found one to stand on.
        ASSERT_GT(WDbfFile().Filter(t.get(), "VID = 'B'"), 0);
        t->Edit();
        t->FieldByName("DIR").SetAsText(root);
        t->Post();
        WDbfFile().Close(t);
    }
    // A folder that does not exist gives an empty list, so this can also be asked when no copy was
    // made. It looks where the row "B" as first stored leads, and does not follow a root changed
    // by a test.
    QStringList copies() const { return QDir(root + "/BACKUP/DEMO_G").entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    TForm1Backup backup() { return TForm1Backup(*form, view); }

    QString base;
};

TEST_F(BackupTest, ACopyOfTheWholeFolderUnderTheStampedName)
{
    setMode(true);
    ASSERT_TRUE(backup().BackupNormBase(base));
    ASSERT_EQ(copies().size(), 1);
    const QString copy = copies().first();
    // The stamp is date, underscore and six digits of time, as in DEMO_G_2024-03-05_140709.
    EXPECT_TRUE(QRegularExpression("^DEMO_G_\\d{4}-\\d{2}-\\d{2}_\\d{6}$").match(copy).hasMatch())
        << copy.toStdString();
    const QString folder = root + "/BACKUP/DEMO_G/" + copy;
    // Files from the top folder and from two subfolders are compared byte for byte, which shows
    // that the copy goes down the tree.
    for (const char* f : {"nb.ini", "n_poz.dbf", "ZEN/o_poz.dbf", "ZEN/r_poz_c.dbf", "Dop/Tip_res.dbf"})
        EXPECT_EQ(testing_support::readFile(folder + '/' + f), testing_support::readFile(base + '/' + f)) << f;
    ASSERT_EQ(ui.progress.runs().size(), 1) << "the copy reports its progress";
    EXPECT_GT(ui.progress.runs()[0].total, 0);
    EXPECT_EQ(ui.progress.runs()[0].lastValue, ui.progress.runs()[0].total);
}

TEST_F(BackupTest, NoCopyWithTheModeOffOrWithoutABackupRow)
{
    setMode(false);
    EXPECT_FALSE(backup().BackupNormBase(base));
    EXPECT_TRUE(ui.progress.runs().isEmpty()) << "no progress window with the mode off";
    // With the mode on again, the missing row "B" is the one reason left to refuse the copy.
    setMode(true);
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, part<MainWindowState>().Install.InstalDbf, 0));
    WDbfFile().Filter(t.get(), "VID = 'B'");
    t->Delete();
    WDbfFile().Close(t);
    EXPECT_FALSE(backup().BackupNormBase(base));
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(BackupTest, AnEmptyOrRelativeRootIsRefusedWithAMessage)
{
    setMode(true);
    for (const char* rootText : {"", "backup\\copies"}) {
        SCOPED_TRACE(rootText);
        setRoot(QString::fromUtf8(rootText));
        // Registered again in each pass, because both roots must bring up the message.
        ui.messages.expect("для резервного копирования НБ");
        EXPECT_FALSE(backup().BackupNormBase(base));
    }
    EXPECT_FALSE(QFileInfo::exists("backup")) << "nothing under the current folder";
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(BackupTest, MoreCopiesThanTheLimitAreWarnedAboutAndCopiedAllTheSame)
{
    // The limit is 2 and two of the folders below count: DEMO_G_1 and demo_g_2, but not DEMO_GX_3,
    // which lacks the prefix DEMO_G_. Two is not more than two, so the first backup is silent. It
    // adds a third folder, and the second backup warns with 3 against 2. The copy about to be made
    // is therefore not part of the count.
    setMode(true, 2);
    for (const char* old : {"DEMO_G_1", "demo_g_2", "DEMO_GX_3"})
        QDir().mkpath(root + "/BACKUP/DEMO_G/" + old);
    EXPECT_TRUE(backup().BackupNormBase(base)) << "two copies: no warning";
    ui.messages.expect("Количество резервных копий текущей НБ (3) больше максимально установленного значения 2!");
    // The time in a folder name ends in whole seconds, so two copies within one second would want
    // the same name.
    QThread::sleep(1); // a new stamp
    EXPECT_TRUE(backup().BackupNormBase(base));
}

TEST_F(BackupTest, CountingTakesPlainFoldersOfThePrefixInAnyCase)
{
    const QString folder = dir.file("copies");
    // N_1, n_2 and N_x count, which makes 3. NN_1 and M_1 do not start with the prefix, and N_file
    // below is a file, not a folder.
    for (const char* name : {"N_1", "n_2", "N_x", "NN_1", "M_1"})
        QDir().mkpath(folder + '/' + name);
    ASSERT_TRUE(testing_support::writeFile(folder + "/N_file", "x"));
    int count = -1;
    EXPECT_TRUE(TForm1Backup::CountBackups(folder + '/', "N_", count));
    EXPECT_EQ(count, 3);
    // A folder that does not exist is a valid answer of zero copies, and count is overwritten. The
    // texts "0" and "" are refused with false instead.
    EXPECT_TRUE(TForm1Backup::CountBackups(dir.file("none/"), "N_", count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(TForm1Backup::CountBackups("0", "N_", count));
    EXPECT_FALSE(TForm1Backup::CountBackups("", "N_", count));
}

TEST_F(BackupTest, TheCommandWritesTheSettingsAndTheRow)
{
    MainWindowState& state = part<MainWindowState>();
    const QString target = dir.file("новые копии");
    // Plays the user: the references arrive filled with the stored values, and returning true
    // accepts what is put into them.
    dialogs.backupAnswer = [&](bool& on, QString& path, int& max) {
        on = true;
        path = target;
        max = 4;
        return true;
    };
    backup().NBBackupItem1Click(dialogs);
    ASSERT_EQ(dialogs.backupShown.size(), 1);
    EXPECT_EQ(dialogs.backupShown[0], (QStringList{"0", "K:\\BACKUP\\", "10"})) << "the stored form";
    const TForm1Settings::Backup saved = TForm1Settings(state.IniFileName).ReadBackup();
    EXPECT_TRUE(saved.UseBackupMode);
    EXPECT_EQ(saved.MaxCopyNB, 4);
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, state.Install.InstalDbf, 0));
    EXPECT_EQ(WDbfFile().Filter(t.get(), "VID = 'B'"), 1);
    EXPECT_EQ(t->FieldByName("DIR").AsText().trimmed(), target) << "stored OEM, read back the same";
    WDbfFile().Close(t);
    // setMode is not called in this test, so this copy depends on the switch and the folder that
    // the command has just saved.
    EXPECT_TRUE(backup().BackupNormBase(base));
    EXPECT_EQ(QDir(target + "/DEMO_G").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(BackupTest, ACancelledCopyIsNoCopy)
{
    setMode(true);
    // Has to be set before the backup starts, as it applies to the next progress run.
    ui.progress.cancelNextAt(1);
    EXPECT_FALSE(backup().BackupNormBase(base));
    EXPECT_TRUE(copies().isEmpty()) << "half a copy is removed";
}

TEST_F(BackupTest, CancellingTheDialogChangesNothing)
{
    // The values are changed although the answer is false, so a command that saved them without
    // looking at the result would switch the mode on and fail the check below.
    dialogs.backupAnswer = [](bool& on, QString& path, int&) {
        on = true;
        path = "/elsewhere";
        return false;
    };
    backup().NBBackupItem1Click(dialogs);
    EXPECT_FALSE(TForm1Settings(part<MainWindowState>().IniFileName).ReadBackup().UseBackupMode);
}

} // namespace

TEST_F(BackupTest, TheTemporaryFilesOfAStoppedPackAreNotCopied)
{
    setMode(true);
    // The name of a left-over pack file is a dot, the table's file name, eight hex digits and
    // .tmp. The second file is hidden and ends in .tmp too but lacks that form, so a rule that
    // went by the dot or the ending alone would lose a file of the user's.
    ASSERT_TRUE(testing_support::writeFile(base + "/ZEN/.o_poz.dbf.0a1b2c3d.tmp", "half a pack"));
    ASSERT_TRUE(testing_support::writeFile(base + "/.notes.tmp", "a hidden file of the user's"));
    ASSERT_TRUE(backup().BackupNormBase(base));
    ASSERT_EQ(copies().size(), 1);
    const QString folder = root + "/BACKUP/DEMO_G/" + copies().first();
    EXPECT_FALSE(QFileInfo::exists(folder + "/ZEN/.o_poz.dbf.0a1b2c3d.tmp"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/.notes.tmp"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/ZEN/o_poz.dbf"));
}
