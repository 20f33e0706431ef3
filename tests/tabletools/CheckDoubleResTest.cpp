// The duplicate-resource check: the job over a resource part made here with
// planted doubles (A, A, B, B in one norm; an open and a closed use of one
// resource; a resource three times over two rows; an abstract "-0000"
// material twice; one resource in two norms; 4-byte codes; a KOD it cannot
// read), the protocol against golden/double_res.txt (written by hand); the
// command on demo base G: the window's table keeps its cursor, a base
// without doubles deletes the old protocol and shows nothing.

#include "collections/Protocols.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "edits/TForm1ResourceJobs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TCheckDoubleRes.h"
#include "tabletools/TableToolsResourceJobs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace double_res_test {

// Plants resource rows in a table of the test's own and compares the protocol the check writes.
// make() packs printable codes and values into the table's byte layout, and runJob() runs a new
// job over it with the log in the same temporary folder. The last test goes through the menu
// command on the open base instead, where the window's own table must stay as it was.
const QByteArray kBlank(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);

// A missing file reads as empty, so the comparison with the old protocol's text holds whether that
// file was deleted or rewritten.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The code is in its printable form; an empty one stands for an empty slot.
struct Slot {
    const char16_t* code;
    const char* value; // nullptr: no value
};
// A row takes up to six slots; make() fills the missing ones as empty and ignores further ones.
// The underscore keeps the name clear of Qt's `slots` macro.
struct Row {
    const char16_t* norm;
    std::vector<Slot> slots_;
};

class DoubleRes : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + QStringLiteral("/r_poz_c.dbf");
        log = dir.path() + QStringLiteral("/protocol.txt");
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    // A code that cannot be split is reported as a test failure, but the parts are still returned
    // and the test goes on.
    ClGetKod::Parts split(const QString& code)
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(dll(), QStringLiteral("G")).SplitKod(code, 'G', false, p)) << code.toStdString();
        return p;
    }
    // Null and "" both become twelve blanks before packing. Six results side by side fill the 36
    // bytes of RASH_6.
    QByteArray packed(const char* value)
    {
        return dll().Upacks_u(QByteArray(value ? value : "").leftJustified(12, ' '));
    }
    void make(const std::vector<Row>& rows, int kodWidth = 60)
    {
        dbf::createTable(path, {{"TIP", 'C', 1, 0, 0},
                                {"SBOR", 'C', 3, 0, 0},
                                {"TABL", 'C', 3, 0, 0},
                                {"POZ", 'C', 3, 0, 0},
                                {"KOD", 'C', kodWidth, 0, 0},
                                {"RASH_6", 'C', 36, 0, 0}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const Row& row : rows) {
            QByteArray kod, rash;
            for (size_t i = 0; i < 6; ++i) {
                // Slots past the end of the list are written as empty, so KOD and RASH_6 get their
                // six parts in step.
                const Slot s = i < row.slots_.size() ? row.slots_[i] : Slot{u"", nullptr};
                const QString code = QString::fromUtf16(s.code);
                // The parts of a code are padded to ten bytes; a shorter result would shift all
                // slots after it.
                kod += code.isEmpty() ? kBlank : split(code).joined().leftJustified(10, ' ');
                rash += packed(s.value);
            }
            const ClGetKod::Parts p = split(QString::fromUtf16(row.norm));
            t.Append();
            t.FieldByName("TIP").SetAsString(p.tip);
            t.FieldByName("SBOR").SetAsString(p.sbor);
            t.FieldByName("TABL").SetAsString(p.tabl);
            t.FieldByName("POZ").SetAsString(p.poz);
            t.FieldByName("KOD").SetAsString(kod);
            t.FieldByName("RASH_6").SetAsString(rash);
            t.Post();
        }
    }
    // Each call makes a new job, so nothing carries over from an earlier run but the files in the
    // folder.
    void runJob(const QString& baseType = QStringLiteral("G"))
    {
        ui::SilentFeedback feedback;
        TCheckDoubleRes job(dll(), feedback, baseType, path);
        job.SetLogFile(true, log);
        job.Run();
    }

    testing_support::RecordingProtocols protocols;
    QTemporaryDir dir;
    QString path;
    QString log;
};

// The pairs with an empty side matter because the first letter is compared apart from the rest,
// and an empty code has none.
TEST_F(DoubleRes, SameResourcesComparedWithoutTheCaseOfTheirLetter)
{
    const struct {
        const char16_t* b;
        const char16_t* a;
        bool same;
    } cases[] = {
        {u"С101-0001", u"с101-0001", true},
        {u"С101-0001", u"С101-0002", false},
        {u"С101-0001", u"С101-00011", false},
        {u"с", u"С", true},
        {u"", u"", true},
        {u"", u"С", false},
        {u"С", u"", false},
        {u"С101-а", u"С101-А", false}, // only the first letter's case
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCheckDoubleRes::IsSameResource(QString::fromUtf16(c.b), QString::fromUtf16(c.a)), c.same)
            << QString::fromUtf16(c.b).toStdString() << " " << QString::fromUtf16(c.a).toStdString();
}

TEST_F(DoubleRes, ThePlantedDoublesGiveTheGoldenProtocol)
{
    // The two rows of norm 001-05 are parted by a row of 001-03, so doubles have to be found
    // across rows that do not stand together. С101-0001 also occurs once in several norms, which
    // is no double.
    make({
        {u"Е01-01-001-01", {{u"С101-0001", "1"}, {u"С101-0001", "2"}, {u"С101-0002", "3"}, {u"С101-0002", "---"}}},
        {u"Е01-01-001-02", {{u"С101-0003", "1.5"}, {u"", nullptr}, {u"с101-0003", nullptr}}},
        {u"Е01-01-001-03", {{u"С101-0000", "1"}, {u"С101-0000", "2"}, {u"З1-100-35", "1"}}},
        {u"Е01-01-001-04", {{u"С101-0001", "1"}}},
        {u"Е01-01-001-05", {{u"Х101-0101", "1"}, {u"Х101-0101", "2"}}},
        {u"Е01-01-001-03", {{u"С101-0001", "1"}}}, // the same resource in another norm's row
        {u"Е01-01-001-05", {{u"С101-0001", "1"}, {u"Х101-0101", "3"}}},
    });
    runJob();
    // Compared as bytes, so the encoding, the column padding and the line ends count too.
    EXPECT_EQ(bytesOf(log),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/double_res.txt")));
}

TEST_F(DoubleRes, NoDoublesWriteNoProtocolAndTheLayoutsItRefuses)
{
    // The one repeated resource is abstract (its code ends in -0000), and С101-0001 occurs once,
    // so there is nothing to report and no file may appear.
    make({{u"Е01-01-001-01", {{u"С101-0000", "1"}, {u"С101-0000", "2"}}},
          {u"Е01-01-001-02", {{u"С101-0000", "1"}, {u"С101-0001", "2"}}}});
    runJob();
    EXPECT_FALSE(QFileInfo::exists(log));
    try {
        runJob(QString());
        ADD_FAILURE() << "a base without a type";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Не определен тип нормативной базы."));
    }
    QFile::remove(path);
    // The old table is removed before this one is made. It has no rows, so the refusal comes from
    // the width of KOD alone.
    make({}, 30);
    try {
        runJob();
        ADD_FAILURE() << "a KOD of 30 bytes";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять 30 байт"));
    }
}

// Four-byte codes: the collection part alone names the resource.
TEST_F(DoubleRes, FourByteCodesAreReadInFourByteSlots)
{
    dbf::createTable(path, {{"TIP", 'C', 1, 0, 0},
                            {"SBOR", 'C', 3, 0, 0},
                            {"TABL", 'C', 3, 0, 0},
                            {"POZ", 'C', 3, 0, 0},
                            {"KOD", 'C', 24, 0, 0},
                            {"RASH_6", 'C', 36, 0, 0}});
    const ClGetKod::Parts norm = split(QStringLiteral("Е01-01-001-01"));
    // Four bytes are the type letter and the three of the collection; table and position are cut
    // off. Six such slots make the 24 bytes of KOD.
    const QByteArray code = split(QStringLiteral("С101-0001")).joined().left(4);
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.Append();
        t.FieldByName("TIP").SetAsString(norm.tip);
        t.FieldByName("SBOR").SetAsString(norm.sbor);
        t.FieldByName("TABL").SetAsString(norm.tabl);
        t.FieldByName("POZ").SetAsString(norm.poz);
        const QByteArray b4(" \x11\x11\x11", 4);
        // The code stands in slots 0 and 2, and the values 1 and 2 are put in the same places of
        // RASH_6, with empty slots between and after.
        t.FieldByName("KOD").SetAsString(code + b4 + code + b4 + b4 + b4);
        t.FieldByName("RASH_6").SetAsString(packed("1") + packed("") + packed("2") + packed("") + packed("") +
                                            packed(""));
        t.Post();
    }
    runJob();
    QString printable;
    ClGetKod(dll(), QStringLiteral("G")).MakeKod({code.left(1), code.mid(1, 3), {}, {}}, 'G', printable);
    ASSERT_FALSE(printable.isEmpty());
    const QStringList lines = CodePage::fromAnsi(bytesOf(log)).split(QStringLiteral("\r\n"));
    // Two heading lines, two entries and the empty rest after the last line end make five.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
    // A negative width in arg() pads on the right: the 13 characters of the norm get 4 blanks to
    // fill 17. The second entry of the same norm leaves that column blank.
    EXPECT_EQ(lines[2], QStringLiteral("%1 %2 - 1").arg(QStringLiteral("Е01-01-001-01"), -17).arg(printable, -19));
    EXPECT_EQ(lines[3], QStringLiteral("%1 %2 - 2").arg(QString(17, u' ')).arg(printable, -19));
}

// The command on the open base: the window's table keeps its cursor and
// index; doubles planted through a handle of the test's own give the
// protocol, shown; without them the old protocol goes and nothing shows.
TEST_F(DoubleRes, TheCommandReadsTheOpenBaseAndLeavesItsTable)
{
    TableToolsResourceJobs jobs(*form);
    MainWindowState& state = part<MainWindowState>();
    const QString protocol = state.ProtocolFile();
    QDir().mkpath(QFileInfo(protocol).path());
    {
        // An old protocol is planted so that a run which leaves it untouched can be told from one
        // that deletes or replaces it.
        QFile old(protocol);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    dbf::Table& window = *state.R_POZ_C_Table;
    // The cursor is put on the last record, so a job that read through this table from the start
    // would be noticed.
    window.Last();
    const quint32 recno = window.RecNo();
    const QString index = window.IndexName();
    EXPECT_TRUE(TForm1ResourceJobs(*form, jobs, protocols).CheckDoubleResItem1Click());
    EXPECT_EQ(window.RecNo(), recno);
    EXPECT_EQ(window.IndexName(), index);
    // The demo base may or may not hold doubles; the protocol must be shown once if it exists and
    // not at all otherwise.
    const bool demoHasDoubles = QFileInfo::exists(protocol);
    EXPECT_NE(bytesOf(protocol), "old\r\n");
    EXPECT_EQ(protocols.shown.size(), demoHasDoubles ? 1 : 0);
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // A double planted in the first row of the table.
    protocols.shown.clear();
    {
        // A separate handle leaves the window's cursor alone, and the block closes it before the
        // command reads the table.
        dbf::Table t;
        t.SetTableName(window.FilePath());
        t.Open();
        t.First();
        const QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(60, ' ');
        // An empty first slot copied over the second would plant no double.
        ASSERT_NE(kod.left(10), kBlank);
        t.Edit();
        // Bytes 0-9 are written again over 10-19 and bytes 20-59 stay, so the field keeps its 60
        // bytes.
        t.FieldByName("KOD").SetAsString(kod.left(10) + kod.left(10) + kod.mid(20));
        t.Post();
    }
    EXPECT_TRUE(TForm1ResourceJobs(*form, jobs, protocols).CheckDoubleResItem1Click());
    EXPECT_EQ(protocols.shown, QStringList{protocol});
    const QString text = CodePage::fromAnsi(bytesOf(protocol));
    // The heading alone is compared, since the entries depend on the demo data.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("  Дублирующиеся ресурсы (кроме абстрактных), независимо от признака учтенности:\r\n   \r\n")))
        << text.toStdString();
    EXPECT_EQ(window.RecNo(), recno);
}

} // namespace double_res_test
