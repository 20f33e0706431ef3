/*
 * Closes a demo base and checks what is left behind in its files and in the window.
 * openAndDeleteARow opens the base through the wizard and leaves a deleted row in r_poz_c.dbf;
 * ChangeCount in the shared window state then decides whether PackBaseTables removes it. Results
 * are read from the raw header bytes and from nb.ini rather than through the table objects, which
 * are gone after CloseNormBase. The shutdown test runs the same steps through FormClose and adds
 * the backup.
 */
#include "support/BaseFixture.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/TForm1Settings.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1Shutdown.h"
#include "platform/dbf/FileOps.h"

#include <QDirIterator>

#include <map>

using testing_support::BaseFixture;

namespace {

// Reads the record count from bytes 4 to 7 of the dbf header, lowest byte first: 2C 01 00 00 gives
// 300. A row marked as deleted still counts here until the table is packed, so a drop by one
// proves a pack. The casts to quint8 keep bytes above 7F from turning negative. The file must have
// at least eight bytes.
quint32 storedRecordCount(const QString& path)
{
    const QByteArray h = testing_support::readFile(path).left(8);
    return quint8(h[4]) | quint8(h[5]) << 8 | quint8(h[6]) << 16 | quint32(quint8(h[7])) << 24;
}

QString stampOf(const QString& base)
{
    QString date;
    WIniFile().ReadString(base + "/nb.ini", "Version", "Date", date);
    return date;
}

class CloseBaseTest : public BaseFixture {
protected:
    // Opens the demo base and deletes the first row of its resource parts.
    qint64 openAndDeleteARow(const QString& base)
    {
        MainWindowState& state = part<MainWindowState>();
        openThroughWizard("DEMO_G\\");
        EXPECT_TRUE(baseOpen());
        // Read before the deletion, so callers expect this number for an unpacked table and one
        // less for a packed one.
        const qint64 rows = storedRecordCount(base + "/ZEN/r_poz_c.dbf");
        state.R_POZ_C_Table->First();
        state.R_POZ_C_Table->Delete();
        return rows;
    }
    // Makes a new object at each call, so packing and closing share what lies in the form, the
    // view and the controls, not members of the closer.
    TForm1CloseBase closer() { return TForm1CloseBase(*form, view, *controls); }
};

struct CloseCase {
    const char* name;
    int changes;
    bool autoDate;
    bool packed;
    bool stamped;
};

TEST_F(CloseBaseTest, PackingAndTheDateStampFollowTheChanges)
{
    MainWindowState& state = part<MainWindowState>();
    // A row is deleted in each of the three cases, so even the unchanged one has something to
    // pack. With ChangeCount 0 it stays in the file, and no stamp is written although the stamp is
    // switched on. With ChangeCount 1 the pack happens whatever the stamp setting is.
    const CloseCase cases[] = {
        {"unchanged", 0, true, false, false},
        {"changed, stamp on", 1, true, true, true},
        {"changed, stamp off", 1, false, true, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = generate('G', true, QString(), QString());
        // Blanked first, so that a date found after closing can only come from this pass.
        WIniFile().WriteString(base + "/nb.ini", "Version", "Date", "");
        const qint64 rows = openAndDeleteARow(base);
        // Set after the deletion, so that the number of the case holds whatever the deletion did
        // to the counter.
        state.ChangeCount = c.changes;
        view.checked["AutoChangeDateTimeInNBIniItem1"] = c.autoDate;
        closer().PackBaseTables();
        closer().CloseNormBase();
        EXPECT_FALSE(baseOpen());
        EXPECT_FALSE(state.R_POZ_C_Table);
        EXPECT_EQ(qint64(storedRecordCount(base + "/ZEN/r_poz_c.dbf")), c.packed ? rows - 1 : rows);
        EXPECT_EQ(!stampOf(base).isEmpty(), c.stamped);
        if (c.stamped) {
            EXPECT_TRUE(QDateTime::fromString(stampOf(base), "dd.MM.yyyy hh:mm:ss").isValid());
        }
        // The passes share one window state, so the counter, the remembered base and the folder
        // are cleared before the next base is generated.
        state.ChangeCount = 0;
        state.Base.Forget();
        QDir(base).removeRecursively();
    }
}

TEST_F(CloseBaseTest, OnlyATableWithDeletedRecordsIsPackedTheOthersKeepTheirBytes)
{
    const QString base = generate('G', true, QString(), QString());
    // Every table dated long ago, so that a pack shows in the header.
    QStringList tables;
    QDirIterator it(base, {QStringLiteral("*.dbf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        tables << QFileInfo(it.next()).absoluteFilePath();
    // Guards against an empty walk, with which the loops below would check nothing.
    ASSERT_GT(tables.size(), 10);
    // Dates are set before the bytes are saved, and both before the base is opened, so any later
    // difference comes from opening or packing.
    for (const QString& t : tables)
        dbf::setLastUpdate(t, QDate(2001, 2, 3));
    std::map<QString, QByteArray> before;
    for (const QString& t : tables)
        before[t] = testing_support::readFile(t);

    const qint64 rows = openAndDeleteARow(base);
    // Made absolute like the paths in the list, otherwise the packed table would not be recognised
    // and skipped in the loop.
    const QString parts = QFileInfo(base + "/ZEN/r_poz_c.dbf").absoluteFilePath();
    part<MainWindowState>().ChangeCount = 1;
    closer().PackBaseTables();
    for (const QString& t : tables) {
        if (t == parts)
            continue;
        EXPECT_TRUE(testing_support::readFile(t) == before[t]) << t.toStdString();
    }
    EXPECT_EQ(qint64(storedRecordCount(parts)), rows - 1);
    // Bytes 1 to 3 of the header hold the year, month and day of the last update.
    EXPECT_NE(testing_support::readFile(parts).mid(1, 3), before[parts].mid(1, 3)) << "the packed table is dated today";
}

TEST_F(CloseBaseTest, ClosingWithoutABaseOnlyResetsTheWindow)
{
    closer().CloseNormBase();
    EXPECT_FALSE(view.enabled.value("SelectRayonItem1"));
    // The default is true, so this passes only when closing has really hidden the panel.
    EXPECT_FALSE(view.visible.value("CenaPanel1", true));
    EXPECT_TRUE(closer().BaseFolder().isEmpty());
}

TEST_F(CloseBaseTest, TheNameDictionaryKeepsNamingTheBaseAfterPacking)
{
    const QString base = generate('G');
    openAndDeleteARow(base);
    part<MainWindowState>().ChangeCount = 1;
    closer().PackBaseTables();
    // The result is an absolute path with a closing slash; with no base open it is empty.
    EXPECT_EQ(closer().BaseFolder(), QFileInfo(base).absoluteFilePath() + '/');
}

TEST_F(CloseBaseTest, PackingPassesOverMissingAndUnreadableFiles)
{
    EXPECT_FALSE(closer().PackDbfFile(dir.file("none.dbf")));
    // Eleven bytes are less than a dbf header, so the file cannot be read as a table. It must come
    // through unchanged.
    ASSERT_TRUE(testing_support::writeFile(dir.file("bad.dbf"), "not a table"));
    EXPECT_FALSE(closer().PackDbfFile(dir.file("bad.dbf")));
    EXPECT_EQ(testing_support::readFile(dir.file("bad.dbf")), "not a table");
}

TEST_F(CloseBaseTest, ClosingTheWindowPacksAndBacksUpAChangedBase)
{
    MainWindowState& state = part<MainWindowState>();
    const QString base = generate('G');
    const qint64 rows = openAndDeleteARow(base);
    state.ChangeCount = 1;
    TForm1Settings(state.IniFileName).WriteBackup({true, 10});
    TForm1Shutdown(*form, view).FormClose();
    EXPECT_FALSE(baseOpen());
    EXPECT_EQ(qint64(storedRecordCount(base + "/ZEN/r_poz_c.dbf")), rows - 1);
    const QStringList copies = QDir(root + "/BACKUP/DEMO_G").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1) << "a changed base is copied as well";
    // The copy has the lower count as well, so packing has to come before the backup.
    EXPECT_EQ(qint64(storedRecordCount(root + "/BACKUP/DEMO_G/" + copies[0] + "/ZEN/r_poz_c.dbf")), rows - 1);
}

TEST(DateStamp, DayMonthYearAndTime)
{
    // A fixed time with one-digit parts shows the padding with zeros; it is the same pattern that
    // the stamp in nb.ini is parsed with above.
    EXPECT_EQ(TForm1CloseBase::DateStamp(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), "05.03.2024 14:07:09");
}

} // namespace
