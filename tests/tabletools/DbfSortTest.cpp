// The physical re-sorting of a base's tables: the job alone on small tables
// made here (the resource part re-packed, the work compositions in natural
// order of NORM, the contents as a tree walk, the records no walk reaches
// kept at the end, the layouts it refuses or leaves alone), and the command
// on demo base G with planted disorder (every table in key order, nothing
// lost, undo, cancel, each write failed in turn).

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TDbfSort.h"
#include "tabletools/TForm1SortRecordsInTable.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dbf_sort_test {

using testing_support::BaseSnapshot;
using testing_support::FileBytes;

// The empty code slot is exactly these ten bytes, and slotsOf compares with them byte for byte.
// The length is given so that the array is taken by count.
const QByteArray kBlank(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);
// The three bytes follow each other, so comparing ROST as bytes gives the order of the letters.
const QByteArray kA("\x80"), kB("\x81"), kV("\x82"); // "А", "Б", "В" in OEM

// A file that cannot be opened reads as empty bytes, the same as a file of no length.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes by full path, subfolders included. Comparing two such maps shows a file added or gone as
// well as one changed. Hidden files are not listed by this filter; hiddenFilesUnder looks for
// those.
FileBytes filesUnder(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

// Literals are written as UTF-16 and turned into the OEM bytes that the tables hold.
QByteArray oem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

// A ten-byte code slot of type letter `t` and the number `n`.
QByteArray code(const char16_t* t, int n)
{
    // The number is padded with zeros to nine digits, so С and 30 give С000000030. With equal
    // widths the byte order of codes is also the order of their numbers, 5 before 10.
    return oem(t) + QByteArray::number(n).rightJustified(9, '0');
}

using Values = std::vector<std::pair<const char*, QByteArray>>;

// A table of character fields with the given records.
void makeTable(const QString& path, const QList<std::pair<const char*, int>>& fields, const std::vector<Values>& rows)
{
    // All fields are character fields, whatever their width. Records keep the order of rows, which
    // is the disorder that the job is then given.
    QList<dbf::FieldDef> defs;
    for (const auto& [name, width] : fields)
        defs.append(dbf::FieldDef{QString::fromLatin1(name), 'C', width, 0, 0});
    dbf::createTable(path, defs);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const Values& row : rows) {
        t.Append();
        // A row names only the fields it needs; the others, often TABL, keep what Append gives
        // them.
        for (const auto& [name, value] : row)
            t.FieldByName(name).SetAsString(value);
        t.Post();
    }
}

// One field of every live record, in record order (`trimmed`: without the
// blanks that pad it).
QList<QByteArray> column(const QString& path, const char* field, bool trimmed = false)
{
    // Reads through a snapshot of the whole folder, in which tables are found by lower-case name,
    // so Z_POZ_A.DBF can be asked for as it is written on disk.
    const BaseSnapshot s = BaseSnapshot::Take(QFileInfo(path).path());
    const testing_support::TableSnapshot& t = s.table(QFileInfo(path).fileName().toLower());
    QList<QByteArray> out;
    const qsizetype at = t.fields.indexOf(QByteArray(field));
    // A field that the table does not have gives one empty value a record, so the number of
    // records still shows in a failed comparison.
    for (const QList<QByteArray>& r : t.records)
        out.append(at < 0 ? QByteArray() : trimmed ? r.at(at).trimmed() : r.at(at));
    return out;
}

// Two bases side by side: folder is the open demo base used by the command tests, small is a bare
// temporary folder on which the job runs alone.
class DbfSort : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // Taken without its closing slash because the paths built from it add "/ZEN/" themselves.
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
        ASSERT_TRUE(small.isValid());
        QDir().mkpath(small.path() + QStringLiteral("/ZEN"));
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    // Twelve characters padded with blanks pack into one consumption slot of six bytes, so six of
    // them fill the 36 bytes of RASH_6. An empty value gives the slot that goes with kBlank.
    QByteArray packed(const char* value) { return dll().Upacks_u(QByteArray(value).leftJustified(12, ' ')); }
    QString zen(const char* name) { return small.path() + QStringLiteral("/ZEN/") + QLatin1String(name); }
    // The job over the small base; its log lines.
    QStringList runSmall()
    {
        // The log is set before Run, and its lines are read from the same job afterwards. When Run
        // throws, as for a refused layout, nothing is returned and the exception reaches the test.
        ui::SilentFeedback feedback;
        TDbfSort job(dll(), feedback);
        job.Open(small.path(), QStringLiteral("G"));
        job.SetLogFile(true, small.path() + QStringLiteral("/protocol.txt"));
        job.Run();
        return job.LogLines();
    }

    testing_support::RecordingProtocols protocols;
    QString folder;
    QTemporaryDir small;
};

TEST_F(DbfSort, RootTypesFollowTheirPrefixesAndOrderTheRoots)
{
    // Three filler bytes that can follow the type letter of a root. They matter for the result:
    // "Е" with them is type 5, "Е" with "FFF" is 0, while "С" is type 4 either way.
    const QByteArray dots("\x11\x11\x11", 3);
    const struct {
        QByteArray id;
        int type;
    } cases[] = {
        {oem(u"С") + dots + "      ", 4}, {oem(u"С") + "DDD", 4},        {oem(u"Х") + "RRR", 3},
        {oem(u"З") + "FFF", 9},           {oem(u"Е") + dots, 5},         {oem(u"р") + dots, 6},
        {oem(u"т") + dots, 17},           {"  " + oem(u"У") + dots, 12}, // contained, not only in front
        {oem(u"*") + "FFF", 21},          {oem(u"Е") + "FFF", 0},        {oem(u"Ж") + dots, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDbfSort::GetRootType(c.id), c.type) << c.id.toHex().toStdString();
    // Types 4, 5, 0, 3, 5 in the order found: 5, 5 (as found), 3, 4, then the unknown.
    const QByteArray material = oem(u"С") + dots, building1 = oem(u"Е") + dots + "1", none = "XYZW",
                     machine = oem(u"Х") + dots, building2 = oem(u"Е") + dots + "2";
    // The rank of a root is not the number of its type: 5 goes before 3 and 3 before 4. The two
    // roots of type 5 keep the order in which they came in, so the sort has to be stable.
    EXPECT_EQ(TDbfSort::OrderRoots({material, building1, none, machine, building2}),
              (QList<QByteArray>{building1, building2, machine, material, none}));
}

// Six slots a row: 8 resources over three rows become two (four blank slots
// and the two lowest codes, then the other six); a position of blank slots
// loses its row; equal codes both stay in the order read; a field beside the
// slots comes from the position's first row; upper-case type letters before
// lower-case ones.
TEST_F(DbfSort, TheResourcePartIsRePackedInCodeOrder)
{
    // cx carries the lower-case letter with the small number 2. It must still end up after С9,
    // because the letter is compared before the number.
    const QByteArray e = oem(u"Е"), c8 = code(u"С", 8), c1 = code(u"С", 1), c5 = code(u"С", 5), cx = code(u"с", 2),
                     c3 = code(u"С", 3), c9 = code(u"С", 9), c4 = code(u"С", 4), c7 = code(u"С", 7);
    // The consumptions are numbered as the slots are read, not by code: r1 goes with С1 but r4
    // with С9 and r7 with С5. A consumption that did not move with its code would be seen at once.
    const QByteArray r1 = packed("1"), r2 = packed("2"), r3 = packed("3"), r4 = packed("4"), r5 = packed("5"),
                     r6 = packed("6"), r7 = packed("7"), r8 = packed("8"), none = packed("");
    // The three rows of position 001 are parted by the row of 002, so the job has to gather a
    // position from rows that do not stand together. The blank row stands first and must not leave
    // a trace.
    makeTable(zen("r_poz_c.dbf"),
              {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"KOD", 60}, {"RASH_6", 36}, {"PRIM", 4}},
              {
                  {{"TIP", e},
                   {"SBOR", "002"},
                   {"POZ", "001"},
                   {"KOD", kBlank + kBlank + kBlank + kBlank + kBlank + kBlank},
                   {"RASH_6", none + none + none + none + none + none},
                   {"PRIM", "blnk"}},
                  {{"TIP", e},
                   {"SBOR", "001"},
                   {"POZ", "001"},
                   {"KOD", c8 + kBlank + c1 + kBlank + kBlank + kBlank},
                   {"RASH_6", r8 + none + r1 + none + none + none},
                   {"PRIM", "frst"}},
                  {{"TIP", e},
                   {"SBOR", "001"},
                   {"POZ", "002"},
                   {"KOD", c5 + c5 + kBlank + kBlank + kBlank + kBlank},
                   {"RASH_6", r1 + r2 + none + none + none + none},
                   {"PRIM", "twin"}},
                  {{"TIP", e},
                   {"SBOR", "001"},
                   {"POZ", "001"},
                   {"KOD", cx + c3 + c9 + kBlank + kBlank + kBlank},
                   {"RASH_6", r2 + r3 + r4 + none + none + none},
                   {"PRIM", "scnd"}},
                  {{"TIP", e},
                   {"SBOR", "001"},
                   {"POZ", "001"},
                   {"KOD", kBlank + c4 + kBlank + c7 + kBlank + c5},
                   {"RASH_6", none + r5 + none + r6 + none + r7},
                   {"PRIM", "thrd"}},
              });
    // No log lines: dropping a row of blank slots is not reported as a record left over.
    EXPECT_TRUE(runSmall().isEmpty());
    // Worked by hand: position 001 holds С1 С3 С4 С5 С7 С8 С9 с2 (8), position 002 С5 С5.
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "KOD"),
              (QList<QByteArray>{kBlank + kBlank + kBlank + kBlank + c1 + c3, c4 + c5 + c7 + c8 + c9 + cx,
                                 kBlank + kBlank + kBlank + kBlank + c5 + c5}));
    // Read against the codes above: С1 and С3 bring r1 and r3, then С4 С5 С7 С8 С9 с2 bring r5 r7
    // r6 r8 r4 r2. For the twin codes r1 stays before r2, as they were read.
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "RASH_6"),
              (QList<QByteArray>{none + none + none + none + r1 + r3, r5 + r7 + r6 + r8 + r4 + r2,
                                 none + none + none + none + r1 + r2}));
    // Both rows made for position 001 take "frst" from the first row read for it; "scnd" and
    // "thrd" disappear with the rows that are merged.
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "PRIM"), (QList<QByteArray>{"frst", "frst", "twin"}));
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "POZ"), (QList<QByteArray>{"001", "001", "002"}));
}

// One slot a row (RASH_1): every resource its own row in code order, blank
// rows gone; 4-byte codes with six slots; a KOD of 30 bytes refused untouched.
TEST_F(DbfSort, TheSlotWidthsFollowTheLayout)
{
    const QByteArray e = oem(u"Е"), c2 = code(u"С", 2), c1 = code(u"С", 1);
    // KOD of 10 bytes beside RASH_1 of 6 is one slot a row, so nothing can be merged: the three
    // rows become two because the blank one goes, and the codes change places.
    makeTable(zen("r_poz_c.dbf"), {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"KOD", 10}, {"RASH_1", 6}},
              {{{"TIP", e}, {"POZ", "001"}, {"KOD", c2}, {"RASH_1", packed("2")}},
               {{"TIP", e}, {"POZ", "001"}, {"KOD", kBlank}, {"RASH_1", packed("")}},
               {{"TIP", e}, {"POZ", "001"}, {"KOD", c1}, {"RASH_1", packed("1")}}});
    runSmall();
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "KOD"), (QList<QByteArray>{c1, c2}));
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "RASH_1"), (QList<QByteArray>{packed("1"), packed("2")}));

    // The same table name is used for the next layout, so the file has to go before it is made
    // with other widths.
    QFile::remove(zen("r_poz_c.dbf"));
    // A KOD of 24 bytes over six slots leaves four bytes a code, and the blank slot shrinks to its
    // own four-byte pattern.
    const QByteArray b4(" \x11\x11\x11", 4), k1("A001"), k2("A002");
    const QByteArray p2 = dll().Upacks_u("2           "), p1 = dll().Upacks_u("1           "),
                     pn = dll().Upacks_u(QByteArray(12, ' '));
    makeTable(
        zen("r_poz_c.dbf"), {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"KOD", 24}, {"RASH_6", 36}},
        {{{"TIP", e}, {"POZ", "001"}, {"KOD", k2 + b4 + k1 + b4 + b4 + b4}, {"RASH_6", p2 + pn + p1 + pn + pn + pn}}});
    runSmall();
    // Two codes in six slots: four blank slots lead and the codes fill the end of the row, lowest
    // first.
    EXPECT_EQ(column(zen("r_poz_c.dbf"), "KOD"), (QList<QByteArray>{b4 + b4 + b4 + b4 + k1 + k2}));

    QFile::remove(zen("r_poz_c.dbf"));
    // Six slots in 30 bytes would be five bytes a code, neither ten nor four. The rows stand in
    // the wrong order on purpose, so that a sort done before the refusal would change the file.
    makeTable(zen("r_poz_c.dbf"), {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"KOD", 30}, {"RASH_6", 36}},
              {{{"TIP", e}, {"POZ", "002"}}, {{"TIP", e}, {"POZ", "001"}}});
    const QByteArray before = bytesOf(zen("r_poz_c.dbf"));
    // Reaching the line after the run is itself a failure, because the layout has to be refused by
    // an exception with this text.
    try {
        runSmall();
        ADD_FAILURE() << "a KOD of 30 bytes was taken";
    } catch (const EBaseLocExcept& ex) {
        EXPECT_EQ(ex.Message(), QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять 30 байт"));
    }
    EXPECT_EQ(bytesOf(zen("r_poz_c.dbf")), before);
}

// Work compositions: by table key, NORM in natural order (1, 2, 10), each
// work's rows in ROST order; a work without a first row and a row whose ROST
// lies below "А" come last, as they stood, with one protocol line.
TEST_F(DbfSort, WorkCompositionsFollowTheNaturalOrderOfTheirNorms)
{
    const QByteArray e = oem(u"Е");
    // NORM 7 has a "Б" row and no "А" row, which leaves it without a start. The "Z" of t7 is a
    // byte below that of "А", so that row lies outside the letters the walk goes through.
    makeTable(zen("sostav.dbf"), {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"NORM", 4}, {"ROST", 1}, {"TEXT", 3}},
              {
                  {{"TIP", e}, {"SBOR", "001"}, {"NORM", "10"}, {"ROST", kA}, {"TEXT", "t1"}},
                  {{"TIP", e}, {"SBOR", "001"}, {"NORM", "2"}, {"ROST", kB}, {"TEXT", "t2"}},
                  {{"TIP", e}, {"SBOR", "001"}, {"NORM", "7"}, {"ROST", kB}, {"TEXT", "t3"}}, // no first row
                  {{"TIP", e}, {"SBOR", "001"}, {"NORM", "2"}, {"ROST", kA}, {"TEXT", "t4"}},
                  {{"TIP", e}, {"SBOR", "000"}, {"NORM", "5"}, {"ROST", kA}, {"TEXT", "t5"}},
                  {{"TIP", e}, {"SBOR", "001"}, {"NORM", "1"}, {"ROST", kA}, {"TEXT", "t6"}},
                  {{"TIP", e}, {"SBOR", "001"}, {"NORM", "1"}, {"ROST", "Z"}, {"TEXT", "t7"}}, // below "А"
              });
    EXPECT_EQ(runSmall(), QStringList{QStringLiteral(
                              "sostav.dbf записей вне упорядоченного обхода: 2 [ЗАПИСАНЫ В КОНЕЦ ТАБЛИЦЫ]")});
    // SBOR 000 brings t5 first. Within 001 NORM 1 gives t6, NORM 2 gives t4 ("А") and t2 ("Б"),
    // and NORM 10 gives t1; as plain text "10" would stand before "2". The two rows left over
    // follow in the order read.
    EXPECT_EQ(column(zen("sostav.dbf"), "TEXT", true), (QList<QByteArray>{"t5", "t6", "t4", "t2", "t1", "t3", "t7"}));
}

// The contents: roots by type (building before material), children by
// PORYADOK, every node followed by its subtree; two nodes that point at each
// other reach no root and follow the tree.
TEST_F(DbfSort, ContentsAreWrittenAsAWalkOfTheirTree)
{
    const QByteArray dots("\x11\x11\x11", 3);
    // Root identifiers are padded to six bytes, the width of DED. They occur only as parents: no
    // record has one of them as its ID.
    const QByteArray mat = oem(u"С") + dots + "  ", bld = oem(u"Е") + dots + "  ";
    // TEXT repeats the identifier, so reading that one column after the run shows the path of the
    // walk.
    const auto node = [](const char* id, const QByteArray& ded, const char* order, const QByteArray& rost) {
        return Values{{"ID", id}, {"DED", ded}, {"PORYADOK", order}, {"ROST", rost}, {"TEXT", id}};
    };
    const QList<std::pair<const char*, int>> fields = {{"TIP", 1}, {"SBOR", 3},     {"TABL", 3}, {"ID", 6},
                                                       {"DED", 6}, {"PORYADOK", 6}, {"ROST", 1}, {"TEXT", 6}};
    // b1 and b2 have two records each, told apart by ROST and standing apart in the file. A node
    // has to be written with all its records before its children follow.
    makeTable(zen("n_tabl.dbf"), fields,
              {
                  node("m1", mat, "000001", kA),
                  node("b2", bld, "000002", kA),
                  node("b1x", "b1", "000001", kA),
                  node("cyc1", "cyc2", "000001", kA),
                  node("b1", bld, "000001", kA),
                  node("b2", bld, "000002", kB),
                  node("cyc2", "cyc1", "000001", kA),
                  node("b1", bld, "000001", kV),
              });
    EXPECT_EQ(runSmall(), QStringList{QStringLiteral(
                              "n_tabl.dbf записей вне упорядоченного обхода: 2 [ЗАПИСАНЫ В КОНЕЦ ТАБЛИЦЫ]")});
    // The building root comes first: b1 by PORYADOK 000001 with both its records, its child b1x,
    // then b2 twice. The material root adds m1. The two nodes of the cycle close the table as they
    // stood.
    EXPECT_EQ(column(zen("n_tabl.dbf"), "TEXT", true),
              (QList<QByteArray>{"b1", "b1", "b1x", "b2", "b2", "m1", "cyc1", "cyc2"}));
    // The records of a node go by ROST: "А" then "В" for b1, "А" then "Б" for b2. The gap at "Б"
    // in b1 does not stop its "В" from being written.
    EXPECT_EQ(column(zen("n_tabl.dbf"), "ROST"), (QList<QByteArray>{kA, kV, kA, kA, kB, kA, kA, kA}));
}

// The fallbacks of the contents: some identifiers blank (left as it is),
// every identifier blank (code order), no DED field (code order), an empty
// table; a table with a memo field is left as it is.
TEST_F(DbfSort, ContentsWithoutUsableIdentifiersAndMemoTablesHaveTheirFallbacks)
{
    const QByteArray e = oem(u"Е");
    const QList<std::pair<const char*, int>> fields = {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3},
                                                       {"ID", 4},  {"DED", 4},  {"ROST", 1}};
    // 002 stands before 001 in both sets of rows, so an untouched table and one sorted by code
    // give different lists.
    const std::vector<Values> someBlank = {{{"TIP", e}, {"SBOR", "002"}, {"ID", "n1"}, {"DED", "r"}, {"ROST", kA}},
                                           {{"TIP", e}, {"SBOR", "001"}, {"DED", "r"}, {"ROST", kA}}};
    const std::vector<Values> allBlank = {{{"TIP", e}, {"SBOR", "002"}, {"ROST", kA}},
                                          {{"TIP", e}, {"SBOR", "001"}, {"ROST", kA}}};
    // One node without an identifier is enough to leave the table alone, while having none at all,
    // or no DED field, falls back to the order of table codes. The two fallbacks differ in their
    // log line, not in the order they give.
    const struct {
        const char* what;
        std::vector<Values> rows;
        QList<std::pair<const char*, int>> fields;
        QString log;
        QList<QByteArray> sbor; // after the run
    } cases[] = {
        {"some blank",
         someBlank,
         fields,
         QStringLiteral("n_tabl.dbf найдены узлы без идентификаторов [СОРТИРОВКА ТАБЛИЦЫ НЕ ВЫПОЛНЕНА]"),
         {"002", "001"}},
        {"all blank",
         allBlank,
         fields,
         QStringLiteral("n_tabl.dbf идентификаторы оглавлений не найдены [ВЫПОЛНЕНА СОРТИРОВКА ПО КОДУ ТАБЛИЦ]"),
         {"001", "002"}},
        {"no DED",
         allBlank,
         {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"ID", 4}, {"ROST", 1}},
         QStringLiteral("n_tabl.dbf поля оглавлений не найдены [ВЫПОЛНЕНА СОРТИРОВКА ПО КОДУ ТАБЛИЦ]"),
         {"001", "002"}},
        {"empty", {}, fields, QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(zen("n_tabl.dbf"));
        makeTable(zen("n_tabl.dbf"), c.fields, c.rows);
        // An empty log stands for no line at all, so the empty table has to pass without a word.
        EXPECT_EQ(runSmall(), c.log.isEmpty() ? QStringList() : QStringList{c.log});
        EXPECT_EQ(column(zen("n_tabl.dbf"), "SBOR"), c.sbor);
    }

    QFile::remove(zen("n_tabl.dbf"));
    // The rows are out of order, so a sort that took no notice of the memo field would change the
    // file.
    makeTable(zen("o_poz.dbf"), {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"ROST", 1}},
              {{{"TIP", e}, {"SBOR", "002"}, {"ROST", kA}}, {{"TIP", e}, {"SBOR", "001"}, {"ROST", kA}}});
    {
        // The block closes the file before the job opens it. Only two bytes change, the version at
        // 0 and the type at 43; the records themselves stay valid for their lengths.
        QFile f(zen("o_poz.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const int firstField = 32; // the descriptor of TIP: type byte at 11
        bytes[0] = char(0x83);     // dBASE III with a memo file
        bytes[firstField + 11] = 'M';
        f.seek(0);
        f.write(bytes);
    }
    const QByteArray before = bytesOf(zen("o_poz.dbf"));
    EXPECT_EQ(runSmall(),
              QStringList{QStringLiteral("o_poz.dbf таблица с мемо-полями [СОРТИРОВКА ТАБЛИЦЫ НЕ ВЫПОЛНЕНА]")});
    EXPECT_EQ(bytesOf(zen("o_poz.dbf")), before);
}

// The price files of one letter and the other key-ordered tables; a price
// file of two letters and an unknown table stay as they are.
TEST_F(DbfSort, KeyOrderedTablesAndTheTablesPassedOver)
{
    const QByteArray e = oem(u"Е");
    // The third and second rows share a position and differ by ROST, "Б" standing before "А". This
    // tells tables whose key includes ROST from those whose key ends at POZ.
    const std::vector<Values> rows = {{{"TIP", e}, {"SBOR", "002"}, {"POZ", "001"}, {"ROST", kA}},
                                      {{"TIP", e}, {"SBOR", "001"}, {"POZ", "002"}, {"ROST", kB}},
                                      {{"TIP", e}, {"SBOR", "001"}, {"POZ", "002"}, {"ROST", kA}},
                                      {{"TIP", e}, {"SBOR", "001"}, {"POZ", "001"}, {"ROST", kA}}};
    const QList<std::pair<const char*, int>> fields = {{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}, {"ROST", 1}};
    // One name is in capitals, so tables have to be recognized whatever the case of their name.
    for (const char* name : {"o_poz.dbf", "Z_POZ_A.DBF", "z_poz_ab.dbf", "other.dbf"})
        makeTable(zen(name), fields, rows);
    // This table lies in the base folder itself rather than in ZEN, so the job has to go through
    // both.
    makeTable(small.path() + QStringLiteral("/n_poz.dbf"), {{"KOD_NAIM", 4}, {"ROST", 1}},
              {{{"KOD_NAIM", "0002"}, {"ROST", kA}},
               {{"KOD_NAIM", "0001"}, {"ROST", kB}},
               {{"KOD_NAIM", "0001"}, {"ROST", kA}}});
    const QByteArray twoLetters = bytesOf(zen("z_poz_ab.dbf")), other = bytesOf(zen("other.dbf"));
    runSmall();
    // Three columns joined end to end, four values each. Read across they give 001/001/А,
    // 001/002/А, 001/002/Б and 002/001/А.
    EXPECT_EQ(column(zen("o_poz.dbf"), "SBOR") + column(zen("o_poz.dbf"), "POZ") + column(zen("o_poz.dbf"), "ROST"),
              (QList<QByteArray>{"001", "001", "001", "002", "001", "002", "002", "001", kA, kA, kB, kA}));
    EXPECT_EQ(column(zen("Z_POZ_A.DBF"), "POZ"), (QList<QByteArray>{"001", "002", "002", "001"}));
    EXPECT_EQ(column(zen("Z_POZ_A.DBF"), "ROST"), (QList<QByteArray>{kA, kB, kA, kA})) << "equal keys as they stood";
    EXPECT_EQ(bytesOf(zen("z_poz_ab.dbf")), twoLetters);
    EXPECT_EQ(bytesOf(zen("other.dbf")), other);
    EXPECT_EQ(column(small.path() + QStringLiteral("/n_poz.dbf"), "KOD_NAIM") +
                  column(small.path() + QStringLiteral("/n_poz.dbf"), "ROST"),
              (QList<QByteArray>{"0001", "0001", "0002", kA, kB, kA}));
}

// ---- the command on demo base G ----

// The live records of a table written back in reverse order (the base closed).
void reverseRecords(const QString& path)
{
    // Works on the bytes of the file, so each record the header counts moves whole, its deletion
    // mark included, while the header stays as it is. A failed ASSERT leaves only this helper, not
    // the test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    QByteArray bytes = f.readAll();
    QString error;
    const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
    ASSERT_TRUE(h) << error.toStdString();
    // Prepending turns the order round while reading: the last record of the file ends up first in
    // the list.
    QList<QByteArray> rows;
    for (quint32 i = 0; i < h->recordCount; ++i)
        rows.prepend(bytes.mid(h->headerLength + qsizetype(i) * h->recordLength, h->recordLength));
    // Each record is replaced by one of equal length, so offsets and file size do not change.
    for (qsizetype i = 0; i < rows.size(); ++i)
        bytes.replace(h->headerLength + i * h->recordLength, h->recordLength, rows[i]);
    f.seek(0);
    f.write(bytes);
}

// Runs the menu command on the open demo base, where DbfSort runs the job alone. plant() makes the
// disorder, run() answers the dialog and calls the command.
class SortCommand : public DbfSort {
protected:
    QString zenOf(const char* name) { return folder + QStringLiteral("/ZEN/") + QLatin1String(name); }
    // Every main table reversed; a norm's resources over three rows, two
    // contents nodes that point at each other, a work without a first row.
    void plant()
    {
        // The base must be closed first, since the files are rewritten underneath it, and it is
        // opened again at the end of plant(). The special records are appended after the reversal,
        // so they stand last in their tables.
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        for (const QString& f : QDir(folder + QStringLiteral("/ZEN")).entryList({"*.dbf"}, QDir::Files))
            reverseRecords(folder + QStringLiteral("/ZEN/") + f);
        reverseRecords(folder + QStringLiteral("/n_poz.dbf"));
        const QByteArray e = oem(u"Е");
        {
            dbf::Table r;
            r.SetTableName(zenOf("r_poz_c.dbf"));
            r.Open();
            const QByteArray none = packed("");
            // Four resources, 30, 10, 20 and 5, lie over three rows of one position. Re-packed
            // they need a single row: blank, blank, 5, 10, 20, 30.
            const QList<QByteArray> kods = {code(u"С", 30) + kBlank + kBlank + kBlank + kBlank + code(u"С", 10),
                                            kBlank + kBlank + code(u"С", 20) + kBlank + kBlank + kBlank,
                                            kBlank + kBlank + kBlank + kBlank + kBlank + code(u"С", 5)};
            // Every consumption sits in the slot of its code, so the pairs can be followed through
            // the re-packing.
            const QList<QByteArray> rash = {packed("3") + none + none + none + none + packed("1"),
                                            none + none + packed("2") + none + none + none,
                                            none + none + none + none + none + packed("0.5")};
            for (int i = 0; i < 3; ++i) {
                r.Append();
                r.FieldByName("TIP").SetAsString(e);
                r.FieldByName("SBOR").SetAsString("999");
                r.FieldByName("TABL").SetAsString("999");
                r.FieldByName("POZ").SetAsString("999");
                r.FieldByName("KOD").SetAsString(kods[i]);
                r.FieldByName("RASH_6").SetAsString(rash[i]);
                r.Post();
            }
        }
        {
            dbf::Table n;
            n.SetTableName(zenOf("n_tabl.dbf"));
            n.Open();
            // Each node names the other as its parent, so a walk from the roots never comes to
            // them.
            for (const auto& [id, ded] : {std::pair{"cyc1", "cyc2"}, std::pair{"cyc2", "cyc1"}}) {
                n.Append();
                n.FieldByName("TIP").SetAsString(e);
                n.FieldByName("SBOR").SetAsString("999");
                n.FieldByName("ID").SetAsString(id);
                n.FieldByName("DED").SetAsString(ded);
                n.FieldByName("ROST").SetAsString(kA);
                n.Post();
            }
        }
        {
            dbf::Table w;
            w.SetTableName(zenOf("sostav.dbf"));
            w.Open();
            w.Append();
            w.FieldByName("TIP").SetAsString(e);
            w.FieldByName("SBOR").SetAsString("999");
            w.FieldByName("NORM").SetAsString("1");
            // ROST starts at "Б": the work has no "А" row and has to be put at the end of the
            // table.
            w.FieldByName("ROST").SetAsString(kB);
            w.Post();
        }
        // Opening has to succeed with the disorder in place, as the command starts from an open
        // base.
        ASSERT_EQ(opening().OpenNormBase(0), 1);
    }
    void chooseCollection()
    {
        // The collection is copied into the answer, which is called later, when the dialog comes
        // up and this function has already returned.
        const basegen::Collection c = plan.collections.at(0);
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
    }
    TForm1SortRecordsInTable::Outcome run()
    {
        // The command closes the base and opens it again, which asks for a collection, so one
        // answer is put in line before every run.
        chooseCollection();
        return TForm1SortRecordsInTable({*form, view, *controls, protocols, openingPorts()})
            .SortRecordsInTableItem1Click();
    }
    // Non-blank slots of each position: code and consumption, in code order.
    static std::map<QByteArray, QList<QByteArray>> slotsOf(const testing_support::TableSnapshot& t)
    {
        // Joins the rows of a position into one list, ten bytes of code and six of consumption for
        // a slot. Sorting the list makes it independent of how the slots were spread over rows, so
        // tables before and after re-packing can be compared. A position with nothing but blank
        // slots gets no entry.
        std::map<QByteArray, QList<QByteArray>> out;
        for (const QList<QByteArray>& r : t.records) {
            const QByteArray key = t.valuesOf(r, {"TIP", "SBOR", "TABL", "POZ"});
            const QByteArray kod = t.valuesOf(r, {"KOD"}), rash = t.valuesOf(r, {"RASH_6"});
            for (int i = 0; i < 6; ++i)
                if (kod.mid(i * 10, 10) != kBlank)
                    out[key].append(kod.mid(i * 10, 10) + rash.mid(i * 6, 6));
        }
        for (auto& [key, list] : out)
            std::stable_sort(list.begin(), list.end());
        return out;
    }
};

TEST_F(SortCommand, EveryTableLiesInKeyOrderAndNoRecordIsLost)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    // Taken after plant(), so the undo at the end has to bring back the planted disorder, not the
    // base as it was delivered to the test. The bytes serve the undo, the snapshot beside them the
    // comparison by records.
    const FileBytes files = filesUnder(folder);
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    const int changes = state.ChangeCount;
    // Opening the base in plant() may have left entries; from here on only the dialogs of the
    // command are counted.
    dialogs.choosers.clear();

    EXPECT_EQ(run(), TForm1SortRecordsInTable::Outcome::Done);
    const BaseSnapshot after = BaseSnapshot::Take(folder);
    EXPECT_EQ(dialogs.choosers, QStringList{QStringLiteral("TSelectSbornikDialog1")}) << "the collection choice again";
    EXPECT_EQ(bytesOf(state.ProtocolFile()),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/dbf_sort.txt")));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_TRUE(state.O_POZ_Table.Active());
    // The whole sort counts as one change, however many tables it rewrites.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Сортировка записей в таблицах НБ"));
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    const auto dbfFiles = [](const QString& f) { return QDir(f).entryList({"*.dbf", "*.DBF"}, QDir::Files).size(); };
    EXPECT_EQ(ui.progress.runs().last().total, dbfFiles(folder) + dbfFiles(folder + QStringLiteral("/ZEN")))
        << "every table of both folders a step";

    // Key order, equal keys allowed.
    const std::vector<std::pair<QString, QList<QByteArray>>> keyed = {
        {"zen/o_poz.dbf", {"TIP", "SBOR", "TABL", "POZ", "ROST"}},
        {"zen/n_knig.dbf", {"TIP", "SBOR"}},
        {"zen/r_poz_c.dbf", {"TIP", "SBOR", "TABL", "POZ"}},
        {"n_poz.dbf", {"KOD_NAIM", "ROST"}},
    };
    // Counts the price files that were checked, so the test cannot pass because none was found.
    int priceFiles = 0;
    for (const auto& [path, t] : after.tables) {
        QList<QByteArray> key;
        for (const auto& [p, k] : keyed)
            if (p == path)
                key = k;
        // "z_poz_" is six characters and ".dbf" four, so a length of 11 leaves exactly one letter
        // between them.
        if (QFileInfo(path).fileName().size() == 11 && QFileInfo(path).fileName().startsWith("z_poz_")) {
            key = {"TIP", "SBOR", "TABL", "POZ"};
            ++priceFiles;
        }
        // Tables without a plain key, the contents and the work compositions among them, are not
        // compared here; those two are looked at further down.
        if (key.isEmpty())
            continue;
        for (size_t i = 1; i < t.records.size(); ++i)
            ASSERT_LE(t.valuesOf(t.records[i - 1], key), t.valuesOf(t.records[i], key)) << path.toStdString() << i;
    }
    EXPECT_GT(priceFiles, 0);

    // Nothing lost: every table but the re-packed one holds the same records
    // (as sorted lists: records of equal key may change places).
    ASSERT_EQ(after.tables.size(), before.tables.size());
    // Sorts a copy of the records, so the snapshot keeps the file order that later checks need.
    const auto sorted = [](const testing_support::TableSnapshot& t) {
        auto records = t.records;
        std::sort(records.begin(), records.end());
        return records;
    };
    for (const auto& [path, t] : before.tables)
        if (path != QStringLiteral("zen/r_poz_c.dbf")) {
            EXPECT_TRUE(sorted(after.table(path)) == sorted(t)) << path.toStdString();
        }
    // The resource part: the same resources a position, ⌈n/6⌉ rows each.
    const auto& rBefore = before.table("zen/r_poz_c.dbf");
    const auto& rAfter = after.table("zen/r_poz_c.dbf");
    EXPECT_EQ(slotsOf(rAfter), slotsOf(rBefore));
    // A position that vanished would read as 0 rows here and fail against its expected number.
    std::map<QByteArray, int> rows;
    for (const QList<QByteArray>& r : rAfter.records)
        ++rows[rAfter.valuesOf(r, {"TIP", "SBOR", "TABL", "POZ"})];
    // The division rounds up: 6 resources give 11 / 6 = 1 row, 8 give 13 / 6 = 2.
    for (const auto& [key, list] : slotsOf(rBefore))
        EXPECT_EQ(rows[key], (list.size() + 5) / 6) << key.toHex().toStdString();
    // The planted norm: С5, С10, С20, С30 after two blank slots, in one row.
    const auto planted = rAfter.recordsWith({"TIP", "SBOR", "TABL", "POZ"}, oem(u"Е") + "999999999");
    ASSERT_EQ(planted.size(), 1u);
    EXPECT_EQ(rAfter.valuesOf(*planted[0], {"KOD"}),
              kBlank + kBlank + code(u"С", 5) + code(u"С", 10) + code(u"С", 20) + code(u"С", 30));
    // The nodes cut off from every root and the work without a first row come last.
    const auto& contents = after.table("zen/n_tabl.dbf");
    // Guards the access to the last record but one.
    ASSERT_GE(contents.records.size(), 2u);
    EXPECT_EQ(contents.valuesOf(contents.records[contents.records.size() - 2], {"ID"}).trimmed(), "cyc1");
    EXPECT_EQ(contents.valuesOf(contents.records.back(), {"ID"}).trimmed(), "cyc2");
    // Every node after its parent node.
    std::map<QByteArray, size_t> firstAt;
    // Only the "А" record of a node counts as its place, and emplace keeps the first one found for
    // an identifier.
    for (size_t i = 0; i < contents.records.size(); ++i)
        if (contents.valuesOf(contents.records[i], {"ROST"}) == kA)
            firstAt.emplace(contents.valuesOf(contents.records[i], {"ID"}), i);
    for (const auto& [id, at] : firstAt) {
        const auto parent = firstAt.find(contents.valuesOf(contents.records[at], {"DED"}));
        // A node whose DED is no identifier in the table hangs on a root and has nothing to be
        // compared with. The planted cycle is passed over, because two nodes cannot each stand
        // after the other.
        if (parent != firstAt.end() && !id.startsWith("cyc")) {
            EXPECT_LT(parent->second, at) << id.toHex().toStdString();
        }
    }
    const auto& works = after.table("zen/sostav.dbf");
    EXPECT_EQ(works.valuesOf(works.records.back(), {"TIP", "SBOR", "ROST"}), oem(u"Е") + "999" + kB);

    // One undo must restore the files byte for byte, the re-packed resource table included,
    // although it now has fewer rows.
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

TEST_F(SortCommand, CancelPutsEveryTableBack)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    const int changes = state.ChangeCount;
    const QString undoText = view.texts.value("UndoItem1");
    // By then several tables have been worked on, so the cancel has something to discard.
    ui.progress.cancelNextAt(4); // after the fourth table
    ui.messages.expect(
        QStringLiteral("Сортировка записей в таблицах НБ прервана. Все таблицы остались без изменений."));
    EXPECT_EQ(run(), TForm1SortRecordsInTable::Outcome::Cancelled);
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_FALSE(ui.messages.shown().isEmpty());
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Сортировка записей в таблицах НБ"));
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    EXPECT_EQ(ui.progress.runs().last().caption, QStringLiteral("Сортировка записей в таблицах НБ"));
    EXPECT_EQ(filesUnder(folder), files);
    // A cancelled run leaves no protocol behind, in contrast to a finished one, which shows it.
    EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
    EXPECT_TRUE(state.O_POZ_Table.Active());
    // The change count and the undo text are compared with their values from before the run, since
    // plant() has already passed through closing and opening the base.
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_EQ(view.texts.value("UndoItem1"), undoText) << "no undo step";
}

// The hidden files below the base folder (the listing of a person who shows them).
QStringList hiddenFilesUnder(const QString& folder)
{
    QStringList out;
    // Hidden and system files are asked for by name of the filter, as a plain listing leaves them
    // out. The leading dot then picks the files, which also works where a dot alone does not hide
    // them.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().startsWith(u'.'))
            out << QDir(folder).relativeFilePath(it.filePath());
    }
    return out;
}

TEST_F(SortCommand, NoTemporaryStaysAfterTheSortOrItsUndo)
{
    plant();
    // Checked before the run too, so that a hidden file found later can only come from the sort or
    // its undo.
    ASSERT_EQ(hiddenFilesUnder(folder), QStringList());
    ASSERT_EQ(run(), TForm1SortRecordsInTable::Outcome::Done);
    EXPECT_EQ(hiddenFilesUnder(folder), QStringList());
    undo->UndoItem1Click();
    EXPECT_EQ(hiddenFilesUnder(folder), QStringList()) << "after the undo";
}

// Failures at a spread of writes (the copy back of the first tables among
// them): every file as it was, the base open again.
TEST_F(SortCommand, AFailedWriteLeavesEveryFileAsItWas)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    ui.messages.onUnexpected = [](const QString&) {};
    const testing_support::ScopedDurabilityOff syncsOff;
    int writes = 0;
    {
        dbf::FaultyFileSystem counting;
        dbf::ScopedFileSystem scope(&counting);
        // The fault is set at a write number far beyond what the run reaches, so this first run
        // succeeds and the file system merely counts.
        counting.arm(dbf::FaultyFileSystem::Fault::Error, 1 << 30);
        ASSERT_EQ(run(), TForm1SortRecordsInTable::Outcome::Done);
        // Read before the undo, whose own writes would otherwise be added to those of the sort.
        writes = counting.writes();
        undo->UndoItem1Click();
    }
    // The undo has brought back the starting state, so write number n below falls in a run over
    // the same files as the one counted.
    ASSERT_EQ(filesUnder(folder), files);
    // With at least 9 writes the numbers below are 1, 2, 2, 4, 6 and 8, all inside the run.
    ASSERT_GT(writes, 8);
    for (int n : {1, 2, writes / 4, writes / 2, writes * 3 / 4, writes - 1}) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        TForm1SortRecordsInTable::Outcome outcome;
        {
            // The scope ends before the files are compared, so the checks read through the usual
            // file system.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            outcome = run();
        }
        // If the fault had not come, the run would have succeeded and the comparisons below would
        // say nothing about a failure.
        ASSERT_TRUE(faulty.fired());
        EXPECT_EQ(outcome, TForm1SortRecordsInTable::Outcome::Failed);
        // This also lets the loop go on without planting again: every failed run must hand the
        // next one the same files.
        EXPECT_EQ(filesUnder(folder), files);
        EXPECT_TRUE(state.O_POZ_Table.Active());
    }
}

// Every write failed in turn with KALMORA_TABLETOOLS_LONG=1 (about 20 s: the
// test tabletools.long, label long); else every ninth.
TEST_F(SortCommand, EachFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    // An unset variable and an empty one both give 9; any other value, whatever it says, fails
    // every write.
    const int stride = qEnvironmentVariableIsEmpty("KALMORA_TABLETOOLS_LONG") ? 9 : 1;
    plant();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return filesUnder(folder); },
                                   [&] {
                                       // The base has to be open again after each attempt, failed
                                       // or not, before the outcome is handed back.
                                       const auto outcome = run();
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       return outcome == TForm1SortRecordsInTable::Outcome::Done;
                                   },
                                   {}, stride);
    // The last attempt went through, so one undo step is there, and it must lead back to the files
    // taken before the first attempt.
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

} // namespace dbf_sort_test
