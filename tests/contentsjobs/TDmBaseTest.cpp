// The job base: codes against the packed-digit table of docs/FORMATS.md
// (blank 1, "-" 3, "." 4, digits 5..E a nibble), the log and its file, table
// names, the index flag of a header, the deletion loop and the run folder
// that alone may be emptied.

#include "contentsjobs/TDmBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace job_base_test {

// The conversions under test return type letters and suffixes as OEM bytes, so expected values go
// through the same code page before they are compared.
QByteArray oem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

// A file that cannot be opened gives an empty array, the same answer as an empty file. Where the
// existence of a file matters, the tests ask QFile::exists instead.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates whatever the file held. The ASSERT leaves only this function, so a test goes on after
// a failed open; the bytes are flushed when f is destroyed on return, before the caller reads the
// file again.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Jobs are locals of the test bodies and are given the fixture's feedback object, so they are gone
// before it is destroyed. A test that needs a base on disk calls make() first; the pure
// conversions do without it.
class JobBase : public testing_support::DemoBaseFixture {
protected:
    // The kind is set only after construction and decides how codes are packed and printed. Each
    // call gives a new job, so the cases of one table cannot influence each other.
    std::unique_ptr<TDmBase> jobOf(char kind)
    {
        auto base = std::make_unique<TDmBase>(*part<MainWindowState>().CommonDll, feedback);
        base->BaseKind = kind;
        return base;
    }
    ui::SilentFeedback feedback;
};

TEST_F(JobBase, CodesBecomeStoredKeysByTheBaseKind)
{
    struct Case {
        char kind;
        const char16_t* code;
        // Three bytes hold six characters, right-aligned and filled with blanks. In kind G the
        // digits of "Е80" become "    80": four blanks give 1 1 1 1, 8 gives D and 0 gives 5,
        // hence 11 11 D5. Kind M splits the six into two characters before the dot and four after
        // it.
        QByteArray packed;
        const char16_t* suffix;
    } cases[] = {
        {'G', u"Е80", "\x11\x11\xD5", u""},      // "    80"
        {'G', u"Е1234567", "\x67\x89\xAB", u""}, // cut to six: "123456"
        {'M', u"Е3.9999", "\x18\xEE\xEE", u""},  // " 3" + "9999"
        {'M', u"Е14.9999", "\x69\xEE\xEE", u""}, // "14" + "9999": the whole table part
        {'M', u"Е1.1", "\x16\x11\x16", u""},     // " 1" + "   1"
        {'M', u"Е12", "\x11\x11\x67", u""},      // no dot: a table part alone
        {'4', u"Е5-а", "\x11\x11\x1A", u"а"},    // "     5", suffix "а"
        {'4', u"Е0-Р", "\x11\x11\x15", u"Р"},    {'4', u"Е105", "\x11\x16\x5A", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + " in kind " + c.kind);
        const auto base = jobOf(c.kind);
        const TDmBase::StoredKey key = base->CodeToStoredKey(QString::fromUtf16(c.code));
        EXPECT_EQ(key.type, oem(u"Е"));
        EXPECT_EQ(key.packed, c.packed);
        EXPECT_EQ(key.suffix, oem(c.suffix));
        // The callback form joins letter and packed digits but leaves the suffix out: "Е5-а"
        // yields the letter and 11 11 1A, with no trace of "а".
        EXPECT_EQ(base->CodeToKeyCallback(QString::fromUtf16(c.code)), oem(u"Е") + c.packed);
    }
    // An empty code is no error; it gives an empty key.
    EXPECT_TRUE(jobOf('G')->CodeToKeyCallback(QString()).isEmpty());
}

// Kind M has room for two characters before the dot and four after it. The three codes break this
// in turn: five after the dot, three before it, and five with no dot at all, where the
// four-character part must take everything. Kind G cuts a long code instead of refusing it.
TEST_F(JobBase, AKindMCodeWithAPartTooLongIsRefused)
{
    for (const char16_t* code : {u"Е14.12345", u"Е123.1", u"Е12345"}) {
        try {
            jobOf('M')->CodeToStoredKey(QString::fromUtf16(code));
            // Not fatal, so the remaining codes are still tried when one of them is wrongly
            // accepted.
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(code).toStdString();
        } catch (const EBaseLocExcept& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Недопустимый код сборника: ") + QString::fromUtf16(code));
        }
    }
}

TEST_F(JobBase, StoredKeysPrintByTheBaseKind)
{
    // The way back from the packing: fill blanks vanish, and kind M puts its dot after the second
    // character. 16 11 16 unpacks to " 1" and "   1" and prints as "1.1".
    struct Case {
        char kind;
        QByteArray packed;
        QByteArray suffix;
        const char16_t* code;
    } cases[] = {
        {'G', "\x11\x11\xD5", oem(u"а"), u"Е80"}, // a suffix is not used
        {'4', "\x11\x11\x1A", " ", u"Е5"},        // a blank suffix gives no dash
        {'4', "\x11\x11\x1A", oem(u"а"), u"Е5-а"}, {'M', "\x69\xEE\xEE", "", u"Е14.9999"},
        {'M', "\x16\x11\x16", "", u"Е1.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jobOf(c.kind)->StoredKeyToCode(oem(u"Е"), c.packed, c.suffix), QString::fromUtf16(c.code))
            << QString::fromUtf16(c.code).toStdString();
}

// The table the generator planted as "Е01-01-099" prints so from its row.
TEST_F(JobBase, TableCodesPrintFromTheStoredKeyWithoutTrailingDash)
{
    options.plantFaults = true;
    make('G');
    dbf::Table t;
    auto job = jobOf('G');
    job->OpenTable(t, root + QStringLiteral("/NB/DEMO_G/ZEN"), QStringLiteral("n_tabl"));
    QString code;
    // If no ID ends in 999, code stays empty and the comparison after the loop fails, so a missing
    // row needs no check of its own.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("ID").AsString().endsWith("999"))
            code = job->MakeTableCode(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                      t.FieldByName("TABL").AsString());
    EXPECT_EQ(code, QStringLiteral("Е01-01-099"));
    // A collection key alone prints without the dashes of the empty table.
    t.First();
    // 11 11 56 unpacks to "    01". With an empty table part the separators that would follow have
    // to be dropped.
    EXPECT_FALSE(job->MakeTableCode(oem(u"Е"), QByteArray("\x11\x11\x56"), QByteArray()).endsWith(u'-'));
}

TEST_F(JobBase, SmallConversions)
{
    // A byte below 0x10 prints as one digit, not two: 11, 0A, C0 become "11", "a", "c0". The text
    // therefore cannot be cut back into bytes by pairs.
    EXPECT_EQ(TDmBase::HexText(QByteArray("\x11\x0A\xC0")), QStringLiteral("11ac0"));
    // A position is two packed bytes and one suffix character. 11 16 unpacks to three blanks and
    // "1", and a blank suffix disappears; with the suffix byte missing altogether the call throws.
    EXPECT_EQ(TDmBase::UnpackPositionValue(QByteArray("\x11\x16 ")), QStringLiteral("1"));
    EXPECT_EQ(TDmBase::UnpackPositionValue(QByteArray("\x67\x89") + oem(u"а")), QStringLiteral("1234а"));
    EXPECT_THROW(TDmBase::UnpackPositionValue("\x11\x16"), EBaseLocExcept);

    // The key is ten bytes: the letter, three packed bytes and six blanks. 42 packs to "    42",
    // so its last byte is 97; the flag selects the small letter.
    EXPECT_EQ(TDmBase::MakeNumberCodeKey(5, false), oem(u"Н") + QByteArray("\x11\x11\x1A      "));
    EXPECT_EQ(TDmBase::MakeNumberCodeKey(42, true), oem(u"н") + QByteArray("\x11\x11\x97      "));

    // Three outcomes: an empty value or a letter outside the set answers false, a letter of the
    // set answers true, here in small case as well, and more than one letter throws.
    EXPECT_FALSE(TDmBase::CheckTypeLetter(QByteArray()));
    EXPECT_TRUE(TDmBase::CheckTypeLetter(oem(u"е")));
    EXPECT_TRUE(TDmBase::CheckTypeLetter(oem(u"Б")));
    EXPECT_FALSE(TDmBase::CheckTypeLetter(oem(u"С")));
    try {
        TDmBase::CheckTypeLetter(oem(u"ЕЦ"));
        ADD_FAILURE();
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral(" Недопустимое значение типа"));
    }

    EXPECT_EQ(TDmBase::GetRootNodeId(5), QByteArray("\x85\x11\x11\x11"));
    // Two types may share a root, so the type cannot be recovered from a root id.
    EXPECT_EQ(TDmBase::GetRootNodeId(11), TDmBase::GetRootNodeId(5));
    EXPECT_EQ(TDmBase::GetRootNodeId(6), QByteArray("\xE0\x11\x11\x11"));
    EXPECT_EQ(TDmBase::GetRootNodeId(21), QByteArray("\x2A\x11\x11\x11"));
    for (int type : {0, 2, 14, 22})
        EXPECT_THROW(TDmBase::GetRootNodeId(type), EBaseLocExcept) << type;

    // These pairs agree with a comparison of the first three characters, letter case included:
    // "01-" equals "01-" and "101" equals "101", but "01-" differs from the shorter "01".
    EXPECT_TRUE(TDmBase::SameCodePrefix(QStringLiteral("01-02"), QStringLiteral("01-03")));
    EXPECT_TRUE(TDmBase::SameCodePrefix(QStringLiteral("101-02"), QStringLiteral("101")));
    EXPECT_FALSE(TDmBase::SameCodePrefix(QStringLiteral("01-02"), QStringLiteral("01")));
    EXPECT_FALSE(TDmBase::SameCodePrefix(QStringLiteral("abc"), QStringLiteral("ABC")));
}

TEST_F(JobBase, NodeNamesSplitIntoLeadingWordsCodeAndRest)
{
    // A name is split only when it starts with the table word in either case shown and has text
    // after the code; otherwise the whole name lands in rest. A dot or comma after the code stays
    // with the code, a year in front of it stays with the leading words, and a letter ends it:
    // "12а текст" gives "12" and "а текст".
    struct Case {
        const char16_t* name;
        const char16_t* leading;
        const char16_t* code;
        const char16_t* rest;
    } cases[] = {
        {u"Таблица ГЭСН 01-01-001 Разработка грунта", u"Таблица ГЭСН", u"01-01-001", u"Разработка грунта"},
        {u"Таблица 2001-01-01-001. Разработка грунта", u"Таблица 2001-", u"01-01-001.", u"Разработка грунта"},
        {u"ТАБЛИЦА 12 текст", u"ТАБЛИЦА", u"12", u"текст"},
        {u"Таблица 01-01-001", u"", u"", u"Таблица 01-01-001"},
        {u"Раздел 1", u"", u"", u"Раздел 1"},
        {u"Таблица 01-02,текст", u"Таблица", u"01-02,", u"текст"},
        {u"Таблица 12а текст", u"Таблица", u"12", u"а текст"},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            TDmBase::SplitNodeName(QString::fromUtf16(c.name)),
            (TDmBase::NodeName{QString::fromUtf16(c.leading), QString::fromUtf16(c.code), QString::fromUtf16(c.rest)}))
            << QString::fromUtf16(c.name).toStdString();
}

TEST_F(JobBase, TheLogIsCollectedOnlyWithAFileAndSavedOnlyWithLines)
{
    const QString path = root + QStringLiteral("/protocol.txt");
    auto base = jobOf('G');
    QStringList heard;
    base->OnLog = [&heard](TDmBase&, const QString& prefix, const QString& text) { heard << prefix + u'|' + text; };
    // With no log file set the hook still hears the message, but nothing is kept for saving.
    base->Log(QStringLiteral("Е1"), QStringLiteral("без файла"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("Е1|без файла")});
    EXPECT_TRUE(base->LogLines().isEmpty());

    // With the flag false the path is ignored.
    base->SetLogFile(false, path);
    EXPECT_TRUE(base->LogFileName().isEmpty());
    base->SetLogFile(true, path);
    base->SaveLog();
    EXPECT_FALSE(QFile::exists(path)) << "no lines: no file";
    writeFile(path, "old");
    base->SaveLog();
    EXPECT_EQ(fileBytes(path), "old") << "no lines: the file untouched";

    // An empty prefix still leaves its separating blank, which is why the first saved line begins
    // with one.
    base->Log(QString(), QStringLiteral("текст"));
    base->Log(QStringLiteral("Е01-01"), QStringLiteral("измеритель"));
    base->SaveLog();
    // Saving replaces the former content "old" rather than adding to it. Lines are written in the
    // ANSI code page, each ended by CR LF.
    EXPECT_EQ(fileBytes(path), CodePage::toAnsi(u" текст\r\nЕ01-01 измеритель\r\n"));
    base->ClearLog();
    EXPECT_TRUE(base->LogLines().isEmpty());
}

TEST_F(JobBase, StagesProgressAndStepsReachTheFeedbackAndTheHooks)
{
    auto base = jobOf('G');
    // Sets the total to 5 and the position to 0; the two steps then bring the position to 2.
    base->Progress(5, 0);
    base->Step();
    base->Step();
    base->Stage(QStringLiteral("Этап"));
    EXPECT_EQ(feedback.total(), 5);
    EXPECT_EQ(feedback.value(), 2);
    EXPECT_EQ(feedback.text(), QStringLiteral("Этап"));
    int steps = 0;
    base->OnStep = [&steps](TDmBase& sender) {
        (void)sender;
        ++steps;
    };
    base->Step();
    // The two steps made before the hook was set are not reported to it.
    EXPECT_EQ(steps, 1);
    base->Notify(1, 2, 3); // no hook: nothing happens
}

TEST_F(JobBase, TableNamesAndTheIndexFlag)
{
    // The name is put in small letters and gets the extension unless it already ends in it. A
    // ".dbf" in the middle does not count, so "a.dbf.old" gets a second one.
    EXPECT_EQ(TDmBase::TableFileName(QStringLiteral("N_POZ")), QStringLiteral("n_poz.dbf"));
    EXPECT_EQ(TDmBase::TableFileName(QStringLiteral("o_poz.dbf")), QStringLiteral("o_poz.dbf"));
    EXPECT_EQ(TDmBase::TableFileName(QStringLiteral("a.dbf.old")), QStringLiteral("a.dbf.old.dbf"));
    EXPECT_THROW(TDmBase::TableFileName(QString()), EBaseLocExcept);

    const QString missing = root + QStringLiteral("/missing.dbf");
    EXPECT_THROW(TDmBase::ResetMdxFlag(missing), EBaseLocExcept);
    // Opening a missing file for writing would create it, so the refusal must leave nothing
    // behind.
    EXPECT_FALSE(QFile::exists(missing));
    // Byte 28 of a dBASE header flags the production index. The filler makes a write to some other
    // byte visible, and comparing the whole file also shows that its length is kept.
    QByteArray header(64, 'x');
    header[28] = '\x01';
    const QString path = root + QStringLiteral("/t.dbf");
    writeFile(path, header);
    TDmBase::ResetMdxFlag(path);
    QByteArray expected = header;
    expected[28] = '\0';
    EXPECT_EQ(fileBytes(path), expected);
}

TEST_F(JobBase, ConnectAndOpenFindFoldersAndTablesWithoutLetterCase)
{
    make('G');
    const QString base = root + QStringLiteral("/NB/DEMO_G");
    try {
        TDmBase::Connect(base + QStringLiteral("/NONE"));
        ADD_FAILURE();
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Не найдена директория баз данных:\n") + base + QStringLiteral("/NONE"));
    }
    auto job = jobOf('G');
    dbf::Table t;
    // The name comes in capitals and with its extension, and the folder is the one Connect
    // returned.
    job->OpenTable(t, TDmBase::Connect(base), QStringLiteral("N_POZ.DBF"));
    EXPECT_TRUE(t.Active());
    t.Close();
    try {
        job->OpenTable(t, base, QStringLiteral("nothing"));
        ADD_FAILURE();
    } catch (const EBaseLocExcept& e) {
        // Only the opening words are compared, so the detail after them may vary.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Не удалось открыть таблицу: "))) << e.what();
    }
}

// Deleting every record in a walk that either deletes or moves on leaves
// none, the last included; a temporary tag is gone afterwards.
TEST_F(JobBase, DeletingDuringAWalkVisitsEveryRecord)
{
    make('G');
    auto job = jobOf('G');
    dbf::Table t;
    job->OpenTable(t, root + QStringLiteral("/NB/DEMO_G"), QStringLiteral("ei_2"));
    // Taken before the walk, because the record count falls to 0 during it. At least three records
    // are required, so that a first, a middle and a last one are deleted.
    const qint64 count = t.RecordCount();
    ASSERT_GT(count, 2);
    // Makes the temporary tag and also selects it, so the walk runs in its order.
    TDmBase::RebuildIndex(t, QStringLiteral("KEI_TMP"), QStringLiteral("KEI"));
    EXPECT_EQ(t.IndexName(), QStringLiteral("KEI_TMP"));
    int visited = 0;
    // The header has no Next, because the deletion itself leaves the cursor on the following
    // record. A Next here would skip every second record, and visited would end below count.
    for (t.First(); !t.Eof();) {
        ++visited;
        TDmBase::DeleteRecordKeepPosition(t);
    }
    EXPECT_EQ(visited, count);
    EXPECT_EQ(t.RecordCount(), 0);
    TDmBase::DropIndex(t, QStringLiteral("KEI_TMP"));
    EXPECT_TRUE(t.IndexName().isEmpty());
    for (const dbf::IndexDef& def : t.IndexDefs())
        EXPECT_NE(def.name, QStringLiteral("KEI_TMP"));
}

TEST_F(JobBase, OnlyTheRunsOwnFolderIsEmptied)
{
    QTemporaryDir run;
    ASSERT_TRUE(run.isValid());
    QDir(run.path()).mkpath(QStringLiteral("copies"));
    const QString copies = run.path() + QStringLiteral("/copies");
    // The hidden and the read-only file are the hard cases: a plain listing misses the first, and
    // some platforms refuse to delete the second.
    for (const char* name : {"a.dbf", "a.mdx", ".hidden", "ro.dbf"})
        writeFile(copies + u'/' + QLatin1String(name), "x");
    QFile(copies + QStringLiteral("/ro.dbf")).setPermissions(QFileDevice::ReadOwner);

    // A mask with neither star nor dot is taken as an extension.
    DeleteFilesByMask(run, copies, QStringLiteral("mdx"));
    EXPECT_EQ(QDir(copies).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".hidden"), QStringLiteral("a.dbf"), QStringLiteral("ro.dbf")}));
    DeleteFilesByMask(run, copies, QStringLiteral("*"));
    EXPECT_TRUE(QDir(copies).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A base folder, or any folder outside the run, is refused untouched.
    const QString outside = root + QStringLiteral("/outside");
    QDir().mkpath(outside);
    writeFile(outside + QStringLiteral("/keep.dbf"), "x");
    // The second folder begins with the text of the run's path but resolves to its parent, so
    // comparing path prefixes as text is not enough. The empty path is refused too.
    for (const QString& folder : {outside, run.path() + QStringLiteral("/../"), QString()})
        EXPECT_THROW(DeleteFilesByMask(run, folder, QString()), EBaseLocExcept) << folder.toStdString();
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.dbf")));
}

TEST_F(JobBase, CopyingByMask)
{
    QTemporaryDir from, to;
    writeFile(from.path() + QStringLiteral("/a.dbf"), "a");
    writeFile(from.path() + QStringLiteral("/b.txt"), "b");
    // A destination folder that does not exist makes the copy fail.
    EXPECT_FALSE(CopyFilesByMask(from.path(), to.path() + QStringLiteral("/none"), true, QStringLiteral("*")));
    EXPECT_TRUE(CopyFilesByMask(from.path(), to.path(), false, QStringLiteral(".dbf")));
    EXPECT_EQ(QDir(to.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.dbf")});
    // a.dbf is already there from the copy before, and without overwriting that makes the result
    // false.
    EXPECT_FALSE(CopyFilesByMask(from.path(), to.path(), false, QStringLiteral("dbf"))) << "no overwrite";
    EXPECT_TRUE(CopyFilesByMask(from.path(), to.path(), true, QString()));
    QTemporaryDir empty;
    // Finding nothing to copy counts as success.
    EXPECT_TRUE(CopyFilesByMask(empty.path(), to.path(), false, QString()));
}

} // namespace job_base_test
