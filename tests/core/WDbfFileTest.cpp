/*
 * Checks how tables are opened, repaired, packed, filtered and created from a template, working on
 * real files in a temporary folder per test. Opening first brings the .mdx file and the flag in
 * the table's header into agreement, then opens the table, and OpenEx adds the listed tags that
 * are missing and selects one. Message boxes go to ScopedScriptedUi: a test announces the expected
 * text with expect() before the call and reads what appeared from shown() afterwards. Several
 * tests compare the whole folder before and after a call to prove that nothing was written.
 */
#include "core/WDbfFile.h"
#include "core/AlwaysReadOnly.h"
#include "core/WDbfFileO.h"
#include "platform/dbf/DamagedTables.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileOps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// Name, type and width of each field. The widths count in the index keys: TIP+SBOR joins one
// character and three.
const QStringList kPositionSpec = {"TIP:C:1", "SBOR:C:3", "TABL:C:3", "POZ:C:3", "ROST:C:1"};

// Makes the table most tests start from. SBOR "2" stands before "1", so index order can be told
// from record order. The star marks the third record as deleted: the header counts three records,
// the open table two.
QString positions(const TempDir& dir, const QString& name = "abc.dbf")
{
    const QString path = dir.file(name);
    dbf_test::makeTable(path, kPositionSpec,
                        {{"1", "2", "", "", "A"}, {"1", "1", "", "", "A"}, {"*1", "0", "", "", "A"}});
    return path;
}

// Tag name, key expression and a field. The order matters: when OpenEx makes all the tags, they
// appear in the table in the order of this list.
QList<WDbfFile::IndexDefinition> fiveTags()
{
    return {{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST", "ROST"},
            {"TSTP_IND", "TIP+SBOR+TABL+POZ", "TIP"},
            {"TSTR_IND", "TIP+SBOR+TABL+ROST", "ROST"},
            {"TSR_IND", "TIP+SBOR+ROST", "ROST"},
            {"TS_IND", "TIP+SBOR", "TIP"}};
}

// Names in the order in which the table reports them, so the comparisons check the order of
// creation too.
QStringList tagNames(dbf::Table& t)
{
    QStringList out;
    for (const dbf::IndexDef& d : t.IndexDefs())
        out << d.name;
    return out;
}

// The defaulted comparison covers all three members, so a file rewritten with the same bytes still
// differs once its time has moved.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    QFileDevice::Permissions permissions;
    bool operator==(const FileState&) const = default;
};

// Every file of the folder: bytes, time of last change, permissions.
QMap<QString, FileState> folderState(const QString& folder)
{
    QMap<QString, FileState> out;
    // Hidden files are listed too, so a leftover work file shows up. As the map is keyed by name,
    // a file created, deleted or renamed also makes two states differ.
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        out.insert(fi.fileName(), {testing_support::readFile(fi.filePath()), fi.lastModified(), fi.permissions()});
    return out;
}

// Moves the time of last change back. Files made within one test are nearly the same age, so a
// rule that asks which is newer needs a clear distance. A failed ASSERT here ends just this
// helper, not the calling test.
void ageFile(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

} // namespace

// A failed Open must leave the variable with the table it held, still active. The last argument
// decides whether a box is shown: 0 fails silently, 1 shows it.
TEST(WDbfFile, MissingFileLeavesTheVariableAlone)
{
    TempDir dir;
    ScopedScriptedUi ui;
    WDbfFile w;
    WDbfFile::TablePtr table;
    ASSERT_TRUE(w.Open(table, positions(dir), 1));
    dbf::Table* held = table.get();
    EXPECT_FALSE(w.Open(table, dir.file("none.dbf"), 0));
    EXPECT_EQ(table.get(), held);
    EXPECT_TRUE(table->Active());
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    ui.messages.expect(QStringLiteral("не найден!"));
    EXPECT_FALSE(w.Open(table, dir.file("none.dbf"), 1));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    const ui::MessageRequest& box = ui.messages.shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("Файл:") + dir.file("none.dbf") + QStringLiteral("\nне найден!"));
    EXPECT_EQ(box.caption, QStringLiteral("Класс WDbfFile"));
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(box.taskModal);
    // Close empties the variable and reports true; a second call finds nothing to close and
    // reports false.
    EXPECT_TRUE(w.Close(table));
    EXPECT_FALSE(table);
    EXPECT_FALSE(w.Close(table));
}

// The flag in the header and the .mdx file have to agree. If one is there without the other, the
// index is given up: the flag is cleared or the file is deleted, and the table opens without tags.
TEST(WDbfFile, IndexRepairBeforeOpen)
{
    struct Case {
        const char* name;
        bool mdx;
        char flag;
        bool opens;
    };
    const Case cases[] = {
        {"flag without .mdx is cleared", false, 1, true},
        {".mdx without flag is deleted", true, 0, true},
        {".mdx with flag is kept", true, 1, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScopedScriptedUi ui;
        const QString path = positions(dir);
        if (c.mdx)
            dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
        // Byte 28 of the header is the flag for the production index. It is set last, so the case
        // decides its value whatever the steps before left there.
        dbf_test::setHeaderByte(path, 28, c.flag);
        WDbfFile w;
        WDbfFile::TablePtr table;
        EXPECT_EQ(w.Open(table, path, 1), c.opens) << c.name;
        // The index survives only when file and flag are both present.
        const bool keep = c.mdx && c.flag;
        EXPECT_EQ(QFile::exists(dir.file("abc.mdx")), keep) << c.name;
        EXPECT_EQ(dbf::readProductionIndexFlag(path) != 0, keep) << c.name;
        EXPECT_EQ(tagNames(*table), keep ? QStringList{"TS_IND"} : QStringList{}) << c.name;
        // The repair concerns the index alone: both live records are still there.
        EXPECT_EQ(table->RecordCount(), 2) << c.name;
    }
}

// A process that only reads bases repairs nothing: every file stays byte for
// byte, the listed tags are made in memory, and a table the engine cannot
// read as it is stays closed with the reason.
TEST(WDbfFile, AReadingOnlyProcessWritesNothingAndMakesTheTagsInMemory)
{
    struct Case {
        const char* name;
        const char* mdx; // its content; empty: a genuine tag table of TS_IND
        bool hasMdx;
        char flag;
        bool newerNtx;
        bool opens;
    };
    // Two outcomes differ from the ordinary mode, where the index would be repaired on disk: a
    // flag without its .mdx and a damaged .mdx keep the table closed here. The other cases open
    // with all five tags.
    const Case cases[] = {
        {"no index at all", "", false, 0, false, true},
        {"flag without .mdx", "", false, 1, false, false},
        {".mdx without flag", "", true, 0, false, true},
        {".mdx with flag", "", true, 1, false, true},
        {".mdx older than a foreign index", "", true, 1, true, true},
        {"damaged .mdx", "not an index", true, 1, false, false},
    };
    // The mode is set for the process, not for one WDbfFile, so it is switched back at the end for
    // the tests that follow.
    OpenBaseMode::SetAlwaysReadOnly(true);
    for (const Case& c : cases) {
        TempDir dir;
        ScopedScriptedUi ui;
        const QString path = positions(dir);
        if (c.hasMdx) {
            if (*c.mdx) {
                ASSERT_TRUE(testing_support::writeFile(dir.file("abc.mdx"), c.mdx));
            } else {
                dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
            }
            // One minute back, so that the .NTX file written below is clearly the newer one.
            ageFile(dir.file("abc.mdx"), 60);
        }
        dbf_test::setHeaderByte(path, 28, c.flag);
        if (c.newerNtx) {
            ASSERT_TRUE(testing_support::writeFile(dir.file("ABC1.NTX"), "clipper"));
        }
        // Taken after the last step of the preparation; from here on any change comes from the
        // calls under test.
        const auto before = folderState(dir.path());
        if (!c.opens)
            ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + path);
        WDbfFile w;
        WDbfFile::TablePtr table;
        EXPECT_EQ(w.OpenEx(table, path, 1, true, fiveTags(), "TSTP_IND"), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(tagNames(*table).size(), 5) << c.name;
            EXPECT_EQ(table->IndexName(), "TSTP_IND") << c.name;
            table->First();
            EXPECT_EQ(table->FieldByName("SBOR").AsString(), "1") << c.name << ": '1'+'1' sorts before '1'+'2'";
            // Closed before the folder is compared, so that a write on closing would be noticed as
            // well.
            w.Close(table);
        }
        EXPECT_EQ(folderState(dir.path()), before) << c.name;
        EXPECT_EQ(ui.messages.shown().size(), c.opens ? 0 : 1) << c.name;
    }
    OpenBaseMode::SetAlwaysReadOnly(false);
}

// ABC1.NTX counts as an index of abc.dbf although its name is longer and in capitals. Being newer
// than the .mdx, it shows that another program changed the table since, so the old tags can no
// longer be relied on.
TEST(WDbfFile, NewerForeignIndexMakesTheMdxStale)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = positions(dir);
    dbf_test::writeMdx(path, {{"OLD_IND", "SBOR"}});
    ageFile(dir.file("abc.mdx"), 60);
    ASSERT_TRUE(testing_support::writeFile(dir.file("ABC1.NTX"), "clipper"));
    WDbfFile w;
    WDbfFile::TablePtr table;
    ASSERT_TRUE(w.OpenEx(table, path, 1, true, fiveTags(), "TS_IND"));
    // The table has its five tags although no .mdx lies in the folder at this point, and OLD_IND,
    // which is not in the list, is gone.
    EXPECT_FALSE(QFile::exists(dir.file("abc.mdx")));
    EXPECT_EQ(dbf::readProductionIndexFlag(path), 0);
    EXPECT_EQ(tagNames(*table), (QStringList{"TSTPR_IND", "TSTP_IND", "TSTR_IND", "TSR_IND", "TS_IND"}))
        << "built anew from the list";
    EXPECT_EQ(table->IndexName(), "TS_IND");
    // Nothing moved the table after OpenEx: it already stands on the first record of the chosen
    // index, which is the second record of the file.
    EXPECT_EQ(table->FieldByName("SBOR").AsString(), "1");
}

// The counterpart: here the foreign index is a minute older than the .mdx, so the .mdx is taken as
// current and stays.
TEST(WDbfFile, OlderForeignIndexKeepsTheMdx)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = positions(dir);
    ASSERT_TRUE(testing_support::writeFile(dir.file("abc.ntx"), "clipper"));
    ageFile(dir.file("abc.ntx"), 60);
    dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
    WDbfFile w;
    WDbfFile::TablePtr table;
    ASSERT_TRUE(w.Open(table, path, 1));
    EXPECT_TRUE(QFile::exists(dir.file("abc.mdx")));
}

TEST(WDbfFile, OpeningWithoutMdxWritesNothing)
{
    TempDir dir;
    const QString path = positions(dir);
    const QByteArray before = testing_support::readFile(path);
    // An hour back, so that even a write of identical bytes would show in the time.
    ageFile(path, 3600);
    const QDateTime aged = QFileInfo(path).lastModified();
    WDbfFile w;
    WDbfFile::TablePtr table;
    ASSERT_TRUE(w.Open(table, path, 0));
    // Closing comes before the checks, because it must not write either.
    w.Close(table);
    EXPECT_EQ(QFileInfo(path).lastModified(), aged) << "a flag byte that is 0 is not written again";
    EXPECT_EQ(testing_support::readFile(path), before);
}

// Each kind of damage is applied to the bytes of a good table that has an .mdx beside it. Neither
// the table nor the index may be touched when the open fails, so the repairs must not come before
// the header is known to be readable.
TEST(WDbfFile, AFailedOpenWritesNothingAndNamesTheReason)
{
    for (const dbf_test::Damage& d : dbf_test::damagedTables()) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        ScopedScriptedUi ui;
        const QString path = positions(dir);
        dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
        const QByteArray damaged = d.make(testing_support::readFile(path));
        ASSERT_TRUE(testing_support::writeFile(path, damaged));
        QString reason = QString::fromLatin1(d.reason);
        // Without a fixed text for this damage, the reason is the one parseHeader gives for the
        // same bytes; the box then has to contain it.
        if (!d.reason) {
            ASSERT_FALSE(dbf::parseHeader(damaged, damaged.size(), &reason));
        }
        // Both files are aged before the snapshot, so a rewrite of either one would stand out by
        // its time.
        ageFile(path, 3600);
        ageFile(dir.file("abc.mdx"), 3600);
        const auto before = folderState(dir.path());

        WDbfFile w;
        WDbfFile::TablePtr table;
        const QString prefix = QStringLiteral("Ошибка при чтении файла: ") + path + u'\n';
        ui.messages.expect(prefix);
        EXPECT_FALSE(w.Open(table, path, 1));
        EXPECT_FALSE(table);
        ASSERT_EQ(ui.messages.shown().size(), 1);
        EXPECT_TRUE(ui.messages.shown()[0].text.contains(reason)) << ui.messages.shown()[0].text.toStdString();
        // The silent call has to fail as well, and the count of boxes stays at one.
        EXPECT_FALSE(w.OpenEx(table, path, 0, true, fiveTags(), "TS_IND"));
        EXPECT_EQ(ui.messages.shown().size(), 1);
        EXPECT_TRUE(folderState(dir.path()) == before) << "every byte, file and time as it was";
    }
}

// Something does exist under the name, so the answer has to be a read error with its reason, not
// "не найден!".
TEST(WDbfFile, AFolderOrFifoInTheTablesPlaceIsNotAMissingFile)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString folder = dir.file("folder.dbf");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = dir.file("fifo.dbf");
    // A plain open of a FIFO for reading waits until a writer comes, so the kind of file has to be
    // found out without such a wait, or the test would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& path : {folder, fifo}) {
        WDbfFile w;
        WDbfFile::TablePtr table;
        ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + path + u'\n');
        EXPECT_FALSE(w.Open(table, path, 1));
    }
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_TRUE(ui.messages.shown()[0].text.contains("Is a directory"));
    EXPECT_TRUE(ui.messages.shown()[1].text.contains("not a regular file"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Tags are matched by name, not by expression. TSTR_IND exists with another key and is kept as it
// is; TSR_IND is the one missing.
TEST(WDbfFile, VerifyAddsOnlyMissingTagsAndKeepsExistingOnes)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = positions(dir);
    // Four of the five tags; TSTR_IND in its other form, which must stay.
    dbf_test::writeMdx(path, {{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST"},
                              {"TSTP_IND", "TIP+SBOR+TABL+POZ"},
                              {"TSTR_IND", "TIP+SBOR+ROST+TABL"},
                              {"TS_IND", "TIP+SBOR"}});
    WDbfFile w;
    WDbfFile::TablePtr table;
    ASSERT_TRUE(w.OpenEx(table, path, 1, true, fiveTags(), "TSR_IND"));
    const QList<dbf::IndexDef> defs = table->IndexDefs();
    ASSERT_EQ(defs.size(), 5);
    EXPECT_EQ(defs[2], (dbf::IndexDef{"TSTR_IND", "TIP+SBOR+ROST+TABL"}));
    // The added tag comes last, behind the four that were there, although it is fourth in the
    // list.
    EXPECT_EQ(defs[4], (dbf::IndexDef{"TSR_IND", "TIP+SBOR+ROST"}));
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(table->IndexName(), "TSR_IND");
    // The key of TSR_IND starts with TIP+SBOR, so "1" comes before "2" against the order of the
    // records.
    EXPECT_EQ(dbf_test::column(*table, "SBOR"), (QList<QByteArray>{"1", "2"}));
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // Opened again with all five present, nothing changes.
    ASSERT_TRUE(w.OpenEx(table, path, 1, true, fiveTags(), ""));
    // The definitions are unchanged after the second open, and the empty index name leaves the
    // table in record order.
    EXPECT_EQ(table->IndexDefs(), defs);
    EXPECT_TRUE(table->IndexName().isEmpty());
}

// The word "NULL" in place of a key expression stops the list at that entry. TSR_IND stands after
// it and is not made either, though its definition is complete.
TEST(WDbfFile, NullDefinitionEndsTheList)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = positions(dir);
    WDbfFile w;
    WDbfFile::TablePtr table;
    QList<WDbfFile::IndexDefinition> defs = {{"TS_IND", "NULL", "TIP"}, {"TSR_IND", "TIP+SBOR+ROST", "ROST"}};
    ASSERT_TRUE(w.OpenEx(table, path, 1, true, defs, ""));
    EXPECT_TRUE(table->IndexDefs().isEmpty());
    EXPECT_EQ(table->RecNo(), 1u) << "record order";
}

// The forty bytes are all 'x', which is 0x78. The header length is the two bytes at offset 8, read
// as 0x7878 = 30840, far beyond the forty bytes there are; this is the number in the message.
TEST(WDbfFile, UnreadableFileGivesUpAfterTheRepairs)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = dir.file("bad.dbf");
    ASSERT_TRUE(testing_support::writeFile(path, QByteArray(40, 'x')));
    WDbfFile w;
    WDbfFile::TablePtr table;
    ui.messages.expect(QStringLiteral("Ошибка при чтении файла: "));
    // The busy cursor is switched on beforehand so that its reset can be seen; otherwise the level
    // would be 0 in any case.
    ui.cursor.setBusy();
    EXPECT_FALSE(w.Open(table, path, 1));
    EXPECT_EQ(ui.cursor.level(), 0) << "the cursor is reset before the box";
    EXPECT_FALSE(table);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text, QStringLiteral("Ошибка при чтении файла: ") + path + u'\n' + "File " + path +
                                               ": header length 30840 beyond the end of the file");
    EXPECT_EQ(testing_support::readFile(path), QByteArray(40, 'x'));
}

// In the ordinary mode a damaged index does not cost the table: the .mdx is deleted, the flag
// cleared, and the tags are made from the list without a message.
TEST(WDbfFile, DamagedMdxIsDroppedAndTheTableOpens)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = positions(dir);
    ASSERT_TRUE(testing_support::writeFile(dir.file("abc.mdx"), "not an index"));
    dbf_test::setHeaderByte(path, 28, 1);
    WDbfFile w;
    WDbfFile::TablePtr table;
    ASSERT_TRUE(w.OpenEx(table, path, 1, true, fiveTags(), "TS_IND"));
    EXPECT_FALSE(QFile::exists(dir.file("abc.mdx")));
    EXPECT_EQ(dbf::readProductionIndexFlag(path), 0);
    EXPECT_EQ(table->IndexDefs().size(), 5);
}

TEST(WDbfFile, DeleteIndexesRefusedWhileAnotherProgramHoldsTheFile)
{
    TempDir dir;
    const QString path = positions(dir);
    std::unique_ptr<dbf::Table> held;
    // The table has to be held by another program, so it is opened inside the child. ready() comes
    // before the first DeleteIndexes, and the hold lasts until finish().
    dbf_test::Child child([&] {
        held = dbf_test::open(path, true);
        return true;
    });
    ASSERT_TRUE(child.ready());
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("Возможно он используется другой программой."));
    WDbfFile w;
    EXPECT_FALSE(w.DeleteIndexes(path, 1));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text, QStringLiteral("Ошибка при открытии файла:\n") + path +
                                               QStringLiteral("!\nВозможно он используется другой программой."));
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Удаление индексов"));
    EXPECT_FALSE(w.DeleteIndexes(path, 0));
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(child.finish());
    // The same call succeeds once the child has ended, so the refusals above came from the held
    // file alone.
    EXPECT_TRUE(w.DeleteIndexes(path, 1));
}

TEST(WDbfFile, PackKeepsTheLongNameAndReportsFailure)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = positions(dir, "Позиции норм длинное имя.dbf");
    WDbfFile w;
    ASSERT_TRUE(w.Pack(path, 1));
    // Exactly one file with the full name: packing leaves no work file behind and does not shorten
    // a name with blanks and Cyrillic letters.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Позиции норм длинное имя.dbf"});
    // The record marked as deleted is gone from the file itself: the header counted three records
    // and now counts two.
    EXPECT_EQ(dbf::readHeader(path).recordCount, 2u);

    // An open handle on the table is enough to make the next Pack fail.
    auto open = dbf_test::open(path);
    ui.messages.expect(QStringLiteral("Ошибка при упаковке файла: "));
    EXPECT_FALSE(w.Pack(path, 2));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
    EXPECT_EQ(ui.messages.shown()[0].text, QStringLiteral("Ошибка при упаковке файла: ") + path);
}

TEST(WDbfFile, CopyFromTemplateMakesAnEmptyPackedCopy)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString templ = positions(dir, "shablon.dbf");
    const QString target = dir.file("o_poz.dbf");
    // The target already exists with another structure, which the copy has to replace; ROST, found
    // below, comes from the template.
    dbf_test::makeTable(target, {"OLD:C:2"}, {{"x"}});
    WDbfFile w;
    ASSERT_TRUE(w.CopyFromTemplate(templ, target, 1));
    auto t = dbf_test::open(target);
    EXPECT_TRUE(t->IsEmpty());
    // IsEmpty would also hold for records that are just marked as deleted. The count in the header
    // shows that they were really removed.
    EXPECT_EQ(dbf::readHeader(target).recordCount, 0u);
    EXPECT_NE(t->FindField("ROST"), nullptr);
    EXPECT_EQ(dbf::readHeader(templ).recordCount, 3u) << "the template is untouched";
    t->Close();

    ui.messages.expect(QStringLiteral("Файл шаблона не существует: "));
    EXPECT_FALSE(w.CopyFromTemplate(dir.file("none.dbf"), target, 1));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
    EXPECT_FALSE(w.CopyFromTemplate(dir.file("none.dbf"), target, 0));
}

// Filter sets the condition, switches it on and returns the number of matching records; for a null
// table it returns 0.
TEST(WDbfFile, FilterSwitchesOnAndCounts)
{
    TempDir dir;
    WDbfFile w;
    EXPECT_EQ(w.Filter(nullptr, "TIP = '1'"), 0);
    auto t = dbf_test::open(positions(dir));
    // Starting from the last record shows that Filter moves the table: SBOR "2" is record 1, where
    // it stands afterwards.
    t->Last();
    EXPECT_EQ(w.Filter(t.get(), "SBOR = '2'"), 1);
    EXPECT_TRUE(t->Filtered());
    EXPECT_EQ(t->RecNo(), 1u);
    EXPECT_TRUE(w.DeleteBdeConfig());
}

namespace {

// The header read by hand: record count (bytes 4-7), the production-index
// flag (byte 28) and each field descriptor's name, type and width.
struct HandHeader {
    quint32 records = 0;
    int mdxFlag = 0;
    QStringList fields;
};

// Reads the bytes directly and not through dbf::readHeader, so the check of a new file does not
// depend on the library that wrote it.
HandHeader readHeader(const QByteArray& file)
{
    HandHeader h;
    // The count is stored lowest byte first: 3, 0, 0, 0 is 3. The top byte is widened to quint32
    // before the shift, because a value of 128 or more shifted by 24 would reach the sign bit of
    // an int.
    h.records = quint8(file[4]) | quint8(file[5]) << 8 | quint8(file[6]) << 16 | quint32(quint8(file[7])) << 24;
    h.mdxFlag = quint8(file[28]);
    // The field descriptors start at byte 32, take 32 bytes each and end with the byte 0x0D. The
    // size check stops the loop when that byte is absent.
    for (qsizetype at = 32; at + 32 <= file.size() && file[at] != '\x0D'; at += 32) {
        const QByteArray d = file.mid(at, 32);
        // The name fills eleven bytes padded with zeros, so reading it as a C string drops the
        // padding. Byte 11 is the type and byte 16 the width, which gives "SBOR:C:3", the form
        // used in kPositionSpec.
        h.fields << QString::fromLatin1(d.left(11).constData()) + u':' + QChar::fromLatin1(d[11]) + u':' +
                        QString::number(quint8(d[16]));
    }
    return h;
}

} // namespace

TEST(WDbfFileO, ATargetGetsTheTemplatesFieldsAndNoRecordsAndTheTemplateStaysAsItWas)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString templ = positions(dir, "templ.dbf");
    {
        // A record marked as deleted and a production index in the template.
        WDbfFile::TablePtr t;
        // The first record is deleted through an ordinary open, and the table is closed again
        // before the index is added and the snapshot taken.
        ASSERT_TRUE(WDbfFile().Open(t, templ, 0));
        t->First();
        t->Delete();
        WDbfFile().Close(t);
    }
    dbf_test::writeMdx(templ, {{"TS_IND", "TIP+SBOR"}});
    dbf_test::setHeaderByte(templ, 28, 1);
    // Taken before the target is made, which is why out.dbf is removed from the later state before
    // the two are compared.
    const QMap<QString, FileState> before = folderState(dir.path());
    ASSERT_TRUE(before.contains("templ.mdx"));
    const QString target = dir.file("out.dbf");
    dbf_test::makeTable(target, {"OLD:C:7"}, {{"данные"}}); // replaced
    ASSERT_TRUE(WDbfFileO().CreateFromTemplate(templ, target, true));

    QMap<QString, FileState> after = folderState(dir.path());
    after.remove("out.dbf");
    EXPECT_EQ(after, before) << "the template, its index and its deleted record untouched";
    const HandHeader h = readHeader(testing_support::readFile(target));
    EXPECT_EQ(h.records, 0u);
    // The template has its flag set, but its .mdx is not copied. A flag taken over would announce
    // an index the target does not have.
    EXPECT_EQ(h.mdxFlag, 0);
    EXPECT_EQ(h.fields, (QStringList{"TIP:C:1", "SBOR:C:3", "TABL:C:3", "POZ:C:3", "ROST:C:1"}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("out.mdx")));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// The third argument decides about the box; the result is false either way, and a missing template
// leaves no target behind.
TEST(WDbfFileO, FailuresShowOneBoxOnlyWhenAsked)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString missing = dir.file("none.dbf");
    EXPECT_FALSE(WDbfFileO().CreateFromTemplate(missing, dir.file("out.dbf"), false));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.file("out.dbf")));

    ui.messages.expect(QStringLiteral("Файл шаблона не существует: "));
    EXPECT_FALSE(WDbfFileO().CreateFromTemplate(missing, dir.file("out.dbf"), true));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text, QStringLiteral("Файл шаблона не существует: ") + missing);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Класс WDbfFileO"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);

    // A target in a folder that does not exist: both paths and the reason.
    const QString templ = positions(dir, "templ.dbf");
    // The folder no/such is not created, so the template can be read but the target cannot be
    // written.
    const QString target = dir.file("no/such/out.dbf");
    const QString prefix =
        QStringLiteral("Ошибка при копировании файла: ") + templ + QStringLiteral(" в ") + target + "!\nПричина: ";
    ui.messages.expect(prefix);
    EXPECT_FALSE(WDbfFileO().CreateFromTemplate(templ, target, true));
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_TRUE(ui.messages.shown()[1].text.startsWith(prefix));
    // The wording of the reason is left open: the test asks only that some text follows the
    // prefix.
    EXPECT_GT(ui.messages.shown()[1].text.size(), prefix.size()) << "a reason follows";
}
