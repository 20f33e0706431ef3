/*
 * Runs SQL text against small DBF files in temporary folders and checks the rows, counts, errors
 * and bytes left on disk. Two tables of cases drive the parameterised tests: one pairs statements
 * with the rows they give, the other with the error they raise. positions() builds the shared
 * table and rows() flattens a result for comparison. A query takes a folder unless the table path
 * is absolute, then the statement, then parameter values, and runs by Open for a result set or
 * ExecSQL for a command. A statement can use a tag only while some handle holds the table open.
 */
#include "platform/sql/Query.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/sql/Quote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

// Values of the named fields over the result, "a|b" per row, trimmed bytes.
QList<QByteArray> rows(sql::Query& q, const QList<const char*>& fields)
{
    QList<QByteArray> out;
    // The walk starts from First, so the cursor may stand anywhere beforehand; afterwards it is at
    // the end of the result.
    for (q.First(); !q.Eof(); q.Next()) {
        QByteArray row;
        for (const char* f : fields) {
            // The separator also follows an empty first value, so a blank beside "x" gives "|x"
            // and cannot be mistaken for a row of one field.
            if (!row.isEmpty() || f != fields.front())
                row += '|';
            row += q.FieldByName(f).AsString().trimmed();
        }
        out << row;
    }
    return out;
}

// Each entry is name, type, width and, for numbers, decimals. The field called GROUP is also a
// reserved word, which the parser has to accept both quoted and bare.
const QStringList kPositions = {"TIP:C:1", "SBOR:C:3",     "TABL:C:3",   "POZ:C:3",   "ROST:C:1",
                                "DED:C:8", "PORYADOK:C:6", "STATUS:C:1", "GROUP:C:2", "NUM:N:8:2"};

// Raw bytes: 0x80 is the OEM letter A, 0x81 B, 0x91 S, 0x95 Kh, 0xAE small o, 0x8E capital O.
QString positions(const TempDir& dir, const QString& name = "o_poz.dbf")
{
    const QString path = dir.file(name);
    // Expected results throughout the tests depend on these seven records and their order. The
    // leading "*" marks record 4 as deleted, so statements see six. Records 2 and 7 have a blank
    // NUM, and records 3 and 5 a blank DED. Changing a value here means tracing the cases again.
    dbf_test::makeTable(path, kPositions,
                        {
                            {"\x91", "01'", "\x11\x11", "1", "\x80",
                             "A\x11\x11\x11"
                             "1",
                             "000002", "", "g1", "1.5"},
                            {"\x91", "01'", "\x11\x11", "2", "\x80",
                             "A\x11\x11\x11"
                             "1",
                             "000001", "\x87", "g2", ""},
                            {"\x91", "01'", "\x11\x11", "2", "\x81", "", "", "", "g1", "3"},
                            {"*\x95", "09", "1", "1", "\x80",
                             "A\x11\x11\x11"
                             "1",
                             "000004", "", "", ""},
                            {"\x95", "02", "1", "1", "\x80", "", "000003", "", "g3", "10"},
                            {"a", "02", "", "1", "\x80",
                             "\xAE"
                             "FFF",
                             "000002", "", "", "-2"},
                            {"A", "02", "1 2", "3", "\x80",
                             "\x8E"
                             "FFF",
                             "000002", "", "g1", ""},
                        });
    return path;
}

} // namespace

TEST(Query, SelectsInRecordOrderAndSkipsDeletedRecords)
{
    TempDir dir;
    positions(dir);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    // The literal is split before the 1 because a hex escape takes in every hex digit that follows
    // it, so \x111 would be a single escape. Record 4 holds the same DED but is deleted, which
    // leaves records 1 and 2.
    q.SetSQL("select POZ, ROST from o_poz\nwhere DED = 'A\x11\x11\x11"
             "1';");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(rows(q, {"POZ", "ROST"}), QList<QByteArray>({"1|\x80", "2|\x80"}));
}

namespace {

// One statement with its result. The fields are read by name, so a case also checks what a column
// is called: count(NUM) without an alias comes back as COUNT.
struct SelectCase {
    const char* name;
    QByteArray statement;
    QList<const char*> fields;
    // In the format of rows() and compared in order, so a case without ORDER BY also fixes the
    // record order.
    QList<QByteArray> expected;
};

// 0x11 sorts below a blank, a blank below a digit.
const SelectCase kSelects[] = {
    {"blank equals empty literal", "select POZ, ROST from o_poz where DED = ''", {"POZ", "ROST"}, {"2|\x81", "1|\x80"}},
    {"blank is null", "SELECT POZ FROM o_poz WHERE DED IS NULL", {"POZ"}, {"2", "1"}},
    {"non-blank is not null", "select POZ from o_poz where DED is not null", {"POZ"}, {"1", "2", "1", "3"}},
    {"trailing blanks ignored", "select TIP from o_poz where SBOR = '02   '", {"TIP"}, {"\x95", "a", "A"}},
    {"apostrophe inside a key", "select POZ from o_poz where SBOR = '01'''", {"POZ"}, {"1", "2", "2"}},
    {"letter case counts", "select TIP from o_poz where TIP = 'a'", {"TIP"}, {"a"}},
    {"0x11 filler in a literal",
     "select POZ from o_poz where TABL = '\x11\x11' and ROST = '\x80'",
     {"POZ"},
     {"1", "2"}},
    {"not equal keeps blanks", "select POZ from o_poz where STATUS <> '\x87'", {"POZ"}, {"1", "2", "1", "1", "3"}},
    {"like prefix is byte-wise",
     "select TIP from o_poz where DED like '\xAE"
     "FFF%'",
     {"TIP"},
     {"a"}},
    {"not like", "select TIP from o_poz where DED is not null and DED not like '%FFF%'", {"TIP"}, {"\x91", "\x91"}},
    {"like in parentheses", "select POZ from o_poz where (TABL LIKE ('1%')) AND (ROST = '\x80')", {"POZ"}, {"1", "3"}},
    {"like with underscore", "select POZ from o_poz where TABL like '1_2'", {"POZ"}, {"3"}},
    {"or chain with and",
     "select POZ from o_poz where (TIP = '\x91' or TIP = 'A') and ROST = '\x80'",
     {"POZ"},
     {"1", "2", "3"}},
    {"not", "select POZ from o_poz where not ROST = '\x80'", {"POZ"}, {"2"}},
    {"or chain repeating a value",
     "select TIP from o_poz where (DED = '' or DED = '\xAE"
     "FFF' or DED = '' or DED = 'too long a value') and ROST = '\x80'",
     {"TIP"},
     {"\x95", "a"}},
    {"or chain with a longer literal only",
     "select TIP from o_poz where DED = 'too long a value' or DED = 'another long one'",
     {"TIP"},
     {}},
    {"byte range", "select POZ from o_poz where ROST >= '\x81' and ROST <= '\xEF'", {"POZ"}, {"2"}},
    {"order keeps ties in record order",
     "select POZ, PORYADOK from o_poz order by PORYADOK",
     {"POZ", "PORYADOK"},
     {"2|", "2|000001", "1|000002", "1|000002", "3|000002", "1|000003"}},
    {"0x11 sorts below a blank",
     "select TIP from o_poz order by TABL, TIP",
     {"TIP"},
     {"\x91", "\x91", "\x91", "a", "\x95", "A"}},
    {"order by several fields",
     "select POZ from o_poz where ROST = '\x80' order by DED, POZ",
     {"POZ"},
     {"1", "1", "2", "3", "1"}},
    {"distinct keeps the first of equal rows",
     "select distinct TIP, SBOR from o_poz",
     {"TIP", "SBOR"},
     {"\x91|01'", "\x95|02", "a|02", "A|02"}},
    {"distinct with order",
     "SELECT DISTINCT TIP FROM o_poz WHERE ROST = '\x80' ORDER BY TIP",
     {"TIP"},
     {"A", "a", "\x91", "\x95"}},
    {"counts",
     "select count(DED) DED_CNT, count(*) CNT, count(NUM) from o_poz",
     {"DED_CNT", "CNT", "COUNT"},
     {"4|6|4"}},
    {"count with AS", "select count(*) AS N from o_poz where ROST = '\x81'", {"N"}, {"1"}},
    {"reserved word as a field",
     "select \"GROUP\" from o_poz where GROUP = 'g1' order by GROUP",
     {"GROUP"},
     {"g1", "g1", "g1"}},
    {"numbers compare by value", "select POZ from o_poz where NUM = 1.5 or NUM = -2", {"POZ"}, {"1", "1"}},
    {"numeric blank is null", "select TIP from o_poz where NUM is null", {"TIP"}, {"\x91", "A"}},
    {"numeric order puts null first", "select POZ from o_poz order by NUM", {"POZ"}, {"2", "3", "1", "1", "2", "1"}},
    {"cast pads and cuts",
     "select CAST(DED AS CHAR(2)) D2 from o_poz where ROST = '\x81' or TIP = 'a'",
     {"D2"},
     {"", "\xAE"
          "F"}},
    {"lower-case names and keywords", "select poz from O_POZ where tip = 'A';", {"POZ"}, {"3"}},
    {"name with extension", "select POZ from o_poz.dbf where TIP = 'A'", {"POZ"}, {"3"}},
    {"quoted file name", "select POZ from \"O_POZ.DBF\" where TIP = 'A'", {"POZ"}, {"3"}},
    {"lines and tabs", "select\tPOZ\r\nfrom o_poz\nwhere\nTIP = 'A'\n;", {"POZ"}, {"3"}},
    {"parenthesised value starts a predicate", "select TIP from o_poz where (TIP) = 'a'", {"TIP"}, {"a"}},
    {"parenthesised values on both sides",
     "select POZ from o_poz where ((SBOR)) = ('02') and (TIP) <> 'a'",
     {"POZ"},
     {"1", "3"}},
    {"parenthesised value before IS and LIKE",
     "select TIP from o_poz where ((DED) is not null) and ((DED) not like 'A%')",
     {"TIP"},
     {"a", "A"}},
    {"parenthesised value and condition mixed",
     "select POZ from o_poz where ((TIP) = 'A' or (TIP = 'a'))",
     {"POZ"},
     {"1", "3"}},
};

// Takes its statements from kSelects. As a worked case, ordering by NUM puts the blanks of records
// 2 and 7 first, then -2, 1.5, 3 and 10, so POZ reads 2, 3, 1, 1, 2, 1. In the counts, DED and NUM
// are each filled in four of the six live records, hence 4|6|4.
class Select : public testing::TestWithParam<SelectCase> {};

} // namespace

// Each statement runs twice, first with no tags and then with four tags on a table held open. Both
// runs must give the same rows in the same order, so a tag may speed up a search but must not show
// in the result: an OR chain that repeats a value may not repeat its rows, and rows found through
// a key still come in record order.
TEST_P(Select, GivesTheRowsTheOriginalEngineGave)
{
    const SelectCase& c = GetParam();
    TempDir dir;
    positions(dir);
    // Declared outside the loop so that the handle opened in the second pass stays open while the
    // query runs.
    std::unique_ptr<dbf::Table> held;
    for (bool tagged : {false, true}) {
        if (tagged) {
            // Tags serve a statement while the program holds the table open.
            const QString path = dir.file("o_poz.dbf");
            for (const dbf::IndexDef& d : QList<dbf::IndexDef>{
                     {"TSTPR", "TIP+SBOR+TABL+POZ+ROST"}, {"DEDR", "DED+ROST"}, {"ROST", "ROST"}, {"TABL", "TABL"}})
                dbf::registerIndex(path, d);
            // Opened after the tags are registered and kept until the test ends; without an open
            // handle the second pass would repeat the first.
            held = dbf_test::open(path);
        }
        sql::Query q;
        q.SetDatabaseName(dir.path());
        q.SetSQL(c.statement);
        // A throw ends the whole test here, since the checks below need an open result.
        ASSERT_NO_THROW(q.Open()) << c.name;
        EXPECT_EQ(q.RecordCount(), c.expected.size()) << c.name;
        EXPECT_EQ(rows(q, c.fields), c.expected) << c.name << (tagged ? " (with tags)" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, Select, testing::ValuesIn(kSelects),
                         [](const testing::TestParamInfo<SelectCase>& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so "lower-case names and keywords" becomes
                             // lower_case_names_and_keywords. Two case names that differ only in
                             // punctuation would clash.
                             n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return n.toStdString();
                         });

namespace {

// One statement that must fail. The position is a zero-based byte offset into the statement, and
// the message is a part of the error text, not the whole of it.
struct ErrorCase {
    const char* name;
    QByteArray statement;
    int position; // -1: any
    const char* message;
};

// Positions point at the start of the offending word: in "select POZ, NOPE" the name starts at 12.
// An unterminated literal is reported at its opening quote, 34, and a missing parenthesis at the
// end of the text, 38. A line break counts as one byte. The cases with 300 parentheses require an
// error where the nesting gets too deep, both around a condition and around a value.
const ErrorCase kErrors[] = {
    {"misspelt keyword", "select POZ frm o_poz", 15, "FROM expected"}, // frm reads as a column name
    {"unknown statement", "MERGE o_poz", 0, "SELECT, UPDATE"},
    {"unterminated literal", "select POZ from o_poz where TIP = 'A", 34, "Unterminated literal"},
    {"unknown field", "select POZ, NOPE from o_poz", 12, "Field NOPE not found"},
    {"unknown field in where", "select POZ from o_poz\nwhere NOPE = ''", 28, "Field NOPE not found"},
    {"unknown field in order", "select POZ from o_poz order by NOPE", 31, "Field NOPE not found"},
    {"missing table", "select POZ from nothing", 16, "Table nothing not found"},
    {"trailing text", "select POZ from o_poz; select", 23, "End of statement expected"},
    {"descending order", "select POZ from o_poz order by POZ desc", 35, "Descending"},
    {"count beside a field", "select POZ, count(*) from o_poz", 7, "COUNT cannot stand beside fields"},
    {"unbound parameter", "select POZ from o_poz where DED = :L_DED", 34, "No value for parameter L_DED"},
    {"bad sign", "select POZ from o_poz where TIP == 'A'", 33, "Field or value expected"},
    {"condition expected", "select POZ from o_poz where TIP", -1, "Comparison"},
    {"add an existing field", "alter table o_poz add TIP char(2)", 22, "Field TIP already exists"},
    {"drop a missing field", "alter table o_poz drop NOPE", 23, "Field NOPE not found"},
    {"width out of range", "alter table o_poz add X char(255)", 29, "A width from 1 to 254"},
    {"text into a number", "update o_poz set NUM = 'x'", 23, "Field NUM takes a number"},
    {"open on a command", "delete from o_poz", 0, "no result set"},
    {"nested too deeply",
     QByteArray("select POZ from o_poz where ") + QByteArray(300, '(') + "TIP = 'A'" + QByteArray(300, ')'), -1,
     "nested too deeply"},
    {"value nested too deeply",
     QByteArray("select POZ from o_poz where ") + QByteArray(300, '(') + "TIP" + QByteArray(300, ')') + " = 'A'", -1,
     "nested too deeply"},
    {"unclosed parenthesis", "select POZ from o_poz where (TIP = 'A'", 38, "\")\" expected"},
    {"parenthesised value alone", "select POZ from o_poz where (TIP)", -1, "Comparison"},
};

class Errors : public testing::TestWithParam<ErrorCase> {};

} // namespace

TEST_P(Errors, NameTheStatementThePositionAndTheProblem)
{
    const ErrorCase& c = GetParam();
    TempDir dir;
    const QString path = positions(dir);
    // Kept to show at the end that a failed statement left the table file the same byte for byte.
    const QByteArray before = testing_support::readFile(path);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL(c.statement);
    try {
        // The comparison is case-sensitive, so a new SELECT case must be written in lower case to
        // reach Open. The DELETE goes to Open too, which must refuse it for having no result set
        // and must not delete anything.
        if (c.statement.startsWith("select") || c.statement.startsWith("delete"))
            q.Open();
        else
            q.ExecSQL();
        // Reached only when nothing was thrown; it fails the test and returns.
        FAIL() << c.name << ": no error";
    } catch (const sql::SqlError& e) {
        EXPECT_EQ(e.Statement(), c.statement) << c.name;
        // With -1 only the statement and the message are checked.
        if (c.position >= 0) {
            EXPECT_EQ(e.Position(), c.position) << c.name << ": " << e.Text().toStdString();
        }
        EXPECT_TRUE(e.Message().contains(QLatin1String(c.message))) << c.name << ": " << e.Text().toStdString();
    }
    // A query that failed must not be left looking open.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(testing_support::readFile(path), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Statements, Errors, testing::ValuesIn(kErrors),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return n.toStdString();
                         });

TEST(Query, ErrorTextGivesLineAndColumn)
{
    // Offset 14 is the t after "from ". The second line starts at offset 9, so the column is 14 -
    // 9 + 1 = 6; lines and columns both count from one.
    const sql::SqlError e("select X\nfrom t\nwhere", 14, "Problem");
    EXPECT_EQ(e.Text(), "Problem (line 2, column 6)");
    // A negative position means the place is unknown, and the text is then the bare message.
    EXPECT_EQ(sql::SqlError("x", -1, "Engine").Text(), "Engine");
}

TEST(Query, ParametersAreBoundAsBytesAndKeptAcrossRuns)
{
    TempDir dir;
    positions(dir);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL("select POZ from o_poz where ROST = '\x80' AND DED = :L_DED;");
    ASSERT_EQ(q.ParamCount(), 1);
    // Parameter names ignore letter case: the statement has L_DED.
    q.ParamByName("l_ded").SetAsString("A\x11\x11\x11"
                                       "1");
    q.Open();
    EXPECT_EQ(rows(q, {"POZ"}), QList<QByteArray>({"1", "2"}));
    q.ParamByName("L_DED").SetAsString("' OR ''='"); // a value never becomes statement text
    // Opening a query that is already open runs the statement again with the present values; no
    // Close or new SetSQL is needed, and the binding lasts until it is changed.
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    q.ParamByName("L_DED").Clear(); // NULL matches nothing
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    // An empty string is not NULL: it equals a blank field, so record 5 is found. The cleared
    // parameter above matched nothing, although DED IS NULL in a statement does find blanks.
    q.ParamByName("L_DED").SetAsString("");
    q.Open();
    EXPECT_EQ(rows(q, {"POZ"}), QList<QByteArray>({"1"}));
    // A name that is not in the statement throws instead of adding a parameter.
    EXPECT_THROW(q.ParamByName("OTHER"), sql::SqlError);
}

TEST(Query, QuotedLiteralsCarryAnyBytes)
{
    TempDir dir;
    positions(dir);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    // The apostrophe in 01' would end the literal early if it were pasted in as it is;
    // quoteLiteral doubles it and adds the outer quotes.
    q.SetSQL("select POZ from o_poz where SBOR = " + sql::quoteLiteral("01'") +
             " and TABL = " + sql::quoteLiteral("\x11\x11"));
    q.Open();
    EXPECT_EQ(rows(q, {"POZ"}), QList<QByteArray>({"1", "2", "2"}));
    // One apostrophe becomes two and two become four, and the closing quote makes five at the end.
    EXPECT_EQ(sql::quoteLiteral("a'b''"), "'a''b'''''");
}

TEST(Query, TableNamedByAnyFormOfPath)
{
    TempDir dir;
    // The folder name holds a space, an apostrophe and double quotes, so it has characters that
    // matter to both ways of quoting a path.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Base O'Neil \"1\"/ZEN"));
    const QString folder = dir.path() + "/Base O'Neil \"1\"/ZEN";
    dbf_test::makeTable(folder + "/O_POZ.DBF", {"POZ:C:3"}, {{"7"}});
    // The same path as a Windows program would write it: backslashes, another letter case and
    // single quotes. Inside single quotes only the apostrophe is doubled and the double quotes
    // stay as they are. The replace below also turns the slashes of the temporary folder's own
    // path.
    QByteArray windows = "'" + dir.path().toUtf8() + "\\base o''neil \"1\"\\zen\\o_poz.dbf'";
    windows.replace('/', '\\');
    const QList<QByteArray> names = {
        sql::quoteTable(folder + "/O_POZ.DBF"),
        sql::quoteTable(folder + "/o_poz.dbf"),
        windows,
    };
    for (const QByteArray& name : names) {
        sql::Query q;
        // No folder is set, so these names have to work as full paths.
        q.SetSQL("select POZ from " + name);
        ASSERT_NO_THROW(q.Open()) << name.toStdString();
        EXPECT_EQ(rows(q, {"POZ"}), QList<QByteArray>({"7"}));
    }
    // Relative to the query's folder, given in the stored (Windows) form.
    sql::Query q;
    q.SetDatabaseName(QString(folder).replace('/', '\\'));
    // Within a folder the extension may be left out, and neither letter case nor double quotes
    // change which file is meant.
    for (const QByteArray& name : {QByteArray("o_poz"), QByteArray("O_Poz.Dbf"), QByteArray("\"o_poz.dbf\"")}) {
        q.SetSQL("select POZ from " + name);
        ASSERT_NO_THROW(q.Open()) << name.toStdString();
        EXPECT_EQ(q.RecordCount(), 1);
    }
}

TEST(Query, ATableInANativeFolderWithABackslashInItsName)
{
    TempDir dir;
    // Where the file system allows a backslash in a name, this is one folder and not two. The test
    // above needs the backslash read as a separator, so path handling has to cope with both
    // meanings; check both tests after changing it.
    const QString folder = dir.path() + "/Base\\2024";
    ASSERT_TRUE(QDir().mkpath(folder));
    dbf_test::makeTable(folder + "/O_POZ.DBF", {"POZ:C:3", "NAME:C:5"}, {{"7", "a"}, {"8", "b"}});
    sql::Query q;
    // The file is named in lower case though it was made in capitals, so the letter case of the
    // file must be resolved while the backslash in the folder is kept.
    q.SetSQL("update " + sql::quoteTable(folder + "/o_poz.dbf") + " set NAME = 'c' where (POZ) = '8'");
    ASSERT_NO_THROW(q.ExecSQL());
    EXPECT_EQ(q.RowsAffected(), 1);
    // The same folder is now given as the query's own, which is the other way a path comes in.
    q.SetDatabaseName(folder);
    q.SetSQL("select POZ, NAME from o_poz");
    ASSERT_NO_THROW(q.Open());
    EXPECT_EQ(rows(q, {"POZ", "NAME"}), QList<QByteArray>({"7|a", "8|c"}));
    q.Close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Base\\2024"})
        << "no folder \"Base\" was made";
}

TEST(Query, ResultIsADatasetWithTheTableApi)
{
    TempDir dir;
    positions(dir);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL("select TIP, SBOR, POZ, NUM from o_poz where ROST = '\x80' order by TIP");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 5);
    EXPECT_EQ(q.FieldCount(), 4);
    // Opening puts the cursor on the first row. Numbers count the rows of the result from one, not
    // the records of the table: the row with TIP "a" is record 6 there and row 2 here.
    EXPECT_EQ(q.RecNo(), 1u);
    EXPECT_EQ(q.FieldByName("NUM").Def().type, 'N');
    EXPECT_EQ(q.FieldByName("NUM").Def().decimals, 2);
    // SBOR and POZ must both match. Row 1 also has SBOR 02, but its POZ is 3, so the search goes
    // on to row 2.
    EXPECT_TRUE(q.Locate("SBOR;POZ", {"02", "1"}));
    EXPECT_EQ(q.RecNo(), 2u); // a, then \x95 by byte order
    EXPECT_EQ(q.FieldByName("TIP").AsString(), "a");
    EXPECT_DOUBLE_EQ(q.FieldByName("NUM").AsFloat(), -2);
    // The table has DED, but the result holds only the selected columns. FindField answers with
    // null, FieldByName throws.
    EXPECT_EQ(q.FindField("DED"), nullptr);
    EXPECT_THROW(q.FieldByName("DED"), dbf::DbfError);
    q.Last();
    EXPECT_EQ(q.RecNo(), 5u);
    // The result is private: later writes to the table do not change it.
    sql::Query w;
    w.SetDatabaseName(dir.path());
    w.SetSQL("delete from o_poz");
    w.ExecSQL();
    // Six and not seven, since record 4 was deleted already.
    EXPECT_EQ(w.RowsAffected(), 6);
    EXPECT_EQ(q.RecordCount(), 5);
    q.Close();
    EXPECT_FALSE(q.Active());
    // Closing must leave no temporary file of the result behind. The pattern contains the process
    // id, so files of other test processes running at the same time are not counted.
    EXPECT_TRUE(QDir(QDir::tempPath())
                    .entryList(QStringList{QStringLiteral("kalmora-sql-%1-*").arg(QCoreApplication::applicationPid())},
                               QDir::Files)
                    .isEmpty());
}

TEST(Query, WritesKeepTagsAndAreSeenByOpenHandles)
{
    TempDir dir;
    const QString path = positions(dir);
    dbf::registerIndex(path, {"DEDR", "DED+ROST"});
    dbf::registerIndex(path, {"TSTPR", "TIP+SBOR+TABL+POZ+ROST"});
    // Opened before the writes and set to a range of one key, so the checks below show whether
    // changes made through a query reach a handle that was already there. The range starts with
    // records 1 and 2.
    auto other = dbf_test::open(path);
    other->SetIndexName("DEDR");
    other->SetRange({"A\x11\x11\x11"
                     "1"},
                    {"A\x11\x11\x11"
                     "1"});
    ASSERT_EQ(other->RecordCount(), 2);

    sql::Query q;
    q.SetDatabaseName(dir.path());
    struct Step {
        QByteArray statement;
        qint64 affected;
    };
    // The steps build on each other and must keep their order. The first moves record 5 into the
    // range of the other handle, the DELETE takes record 1 out of it, and the first INSERT adds Z
    // as record 8. The last one names no fields, so its two values go to TIP and SBOR and the rest
    // stay blank.
    const Step steps[] = {
        {"UPDATE o_poz SET DED = 'A\x11\x11\x11"
         "1' WHERE DED = '' AND ROST = '\x80'",
         1},
        {"update o_poz set DED = null, STATUS = null where TIP = 'a'", 1},
        {"update o_poz set PORYADOK = '1234567890' where TIP = 'A'", 1}, // cut to the width
        {"update o_poz set NUM = 7 where NUM is null", 2},
        {"update o_poz set GROUP = CAST(SBOR AS CHAR(1)) where GROUP = ''", 1},
        {"DELETE FROM o_poz WHERE TIP = '\x91' AND POZ = '1'", 1},
        {"INSERT INTO o_poz (TIP, DED, ROST, NUM, POZ) VALUES ('Z', 'A\x11\x11\x11"
         "1', '\x80', '12.25', NULL)",
         1},
        {"insert into o_poz values ('Y', '9')", 1},
    };
    for (const Step& s : steps) {
        q.SetSQL(s.statement);
        ASSERT_NO_THROW(q.ExecSQL()) << s.statement.toStdString();
        EXPECT_EQ(q.RowsAffected(), s.affected) << s.statement.toStdString();
    }
    // The other handle sees every write at once, through its tag and range.
    EXPECT_EQ(dbf_test::column(*other, "TIP"), QList<QByteArray>({"\x91", "\x95", "Z"}));
    EXPECT_EQ(other->CheckIntegrity(), QStringList());
    // Without the range the whole table is visible again, so the second tag can be checked over
    // all of it.
    other->CancelRange();
    other->SetIndexName("TSTPR");
    EXPECT_EQ(other->CheckIntegrity(), QStringList());
    other->Close();

    auto t = dbf_test::open(path);
    EXPECT_EQ(dbf_test::column(*t, "PORYADOK"),
              QList<QByteArray>({"000001", "", "000003", "000002", "123456", "", ""}));
    // Records 2 and 7 were blank and got 7; the quoted '12.25' was accepted as a number.
    EXPECT_EQ(dbf_test::column(*t, "NUM"), QList<QByteArray>({"7.00", "3.00", "10.00", "-2.00", "7.00", "12.25", ""}));
    // Record 6 had no GROUP and got "0", the first character of its SBOR 02.
    EXPECT_EQ(dbf_test::column(*t, "GROUP"), QList<QByteArray>({"g2", "g1", "g3", "0", "g1", "", ""}));
    EXPECT_EQ(dbf_test::column(*t, "SBOR"), QList<QByteArray>({"01'", "01'", "02", "02", "02", "", "9"}));
    // Record 1 was deleted by a step and record 4 from the start; the inserted records follow as 8
    // and 9, so no number was used again.
    EXPECT_EQ(dbf_test::recnos(*t), QList<quint32>({2, 3, 5, 6, 7, 8, 9}));
    t->Close();
    // DELETE marks: the records stay in the file until it is packed.
    EXPECT_EQ(dbf::readHeader(path).recordCount, 9u);
}

TEST(Query, AlterTableAddsAndDropsFieldsKeepingValues)
{
    TempDir dir;
    const QString path = positions(dir);
    dbf::registerIndex(path, {"DEDR", "DED+ROST"});
    // This tag depends on STATUS alone, the field dropped below, while DEDR uses fields that stay.
    dbf::registerIndex(path, {"STAT", "STATUS"});
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL("ALTER TABLE o_poz ADD RED CHAR(2), ADD X40 NUMERIC(10,1)");
    q.ExecSQL();
    q.SetSQL("alter table o_poz drop STATUS");
    q.ExecSQL();
    // The clauses apply from left to right, so the new POZ does not clash with the old one. It is
    // a different field: it stands last, is five wide and starts blank.
    q.SetSQL("ALTER TABLE o_poz DROP POZ, ADD POZ CHAR(5)");
    q.ExecSQL();
    const dbf::Header h = dbf::readHeader(path);
    QStringList layout;
    for (const dbf::FieldDef& f : h.fields)
        layout << QStringLiteral("%1:%2:%3").arg(f.name).arg(QChar(f.type)).arg(f.width);
    EXPECT_EQ(layout, QStringList({"TIP:C:1", "SBOR:C:3", "TABL:C:3", "ROST:C:1", "DED:C:8", "PORYADOK:C:6",
                                   "GROUP:C:2", "NUM:N:8", "RED:C:2", "X40:N:10", "POZ:C:5"}));
    // The deleted record is carried over too, so the file still has seven.
    EXPECT_EQ(h.recordCount, 7u);
    QStringList tags;
    for (const dbf::IndexDef& d : dbf::knownIndexes(path))
        tags << d.name;
    // STAT went away with the field of its key; DEDR has to survive all three changes.
    EXPECT_EQ(tags, QStringList({"DEDR"}));
    auto t = dbf_test::open(path);
    EXPECT_EQ(dbf_test::column(*t, "DED"), QList<QByteArray>({"A\x11\x11\x11"
                                                              "1",
                                                              "A\x11\x11\x11"
                                                              "1",
                                                              "", "",
                                                              "\xAE"
                                                              "FFF",
                                                              "\x8E"
                                                              "FFF"}));
    EXPECT_EQ(dbf_test::column(*t, "POZ"), QList<QByteArray>({"", "", "", "", "", ""}));
    // The table was rewritten, so the surviving tag has to agree with the new file as well.
    t->SetIndexName("DEDR");
    EXPECT_EQ(t->CheckIntegrity(), QStringList());
    t->Close();
    // Refused while a handle holds the table: nothing changes.
    auto held = dbf_test::open(path);
    const QByteArray before = testing_support::readFile(path);
    q.SetSQL("ALTER TABLE o_poz ADD Y CHAR(1)");
    EXPECT_THROW(q.ExecSQL(), sql::SqlError);
    EXPECT_EQ(testing_support::readFile(path), before);
}

TEST(Query, WidestTableSelectsEveryField)
{
    TempDir dir;
    const QString path = dir.file("z_poz_c.dbf");
    QStringList spec = {"TIP:C:1", "SBOR:C:3"};
    // Two fields come before the loop, so each number in a name is also the field's index and, in
    // the rows below, its value: C2045 is Fields(2045) and holds 2045.
    for (int i = 2; i < dbf::kMaxFieldCount; ++i)
        spec << QStringLiteral("C%1:N:7:2").arg(i);
    ASSERT_EQ(spec.size(), 2046);
    QList<QByteArray> row = {"1", "2"};
    for (int i = 2; i < dbf::kMaxFieldCount; ++i)
        row << QByteArray::number(i);
    dbf_test::makeTable(path, spec, {row, row});
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL("select * from z_poz_c where SBOR = '2' order by TIP");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 2046);
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("C2045").AsFloat(), 2045);
    EXPECT_EQ(q.Fields(2045)->Def().decimals, 2);
    // The table is already at the limit of 2046 fields, so one more must be refused. The DELETE
    // below then shows that the table is still usable.
    q.SetSQL("alter table z_poz_c add ONEMORE char(1)");
    EXPECT_THROW(q.ExecSQL(), sql::SqlError);
    q.SetSQL("delete from z_poz_c where C17 = 17");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
}

TEST(Query, LongOrChainOfIdentifiers)
{
    TempDir dir;
    const QString path = dir.file("o_poz.dbf");
    std::vector<QList<QByteArray>> data;
    // An identifier is at most seven bytes, within the width of eight. Odd numbers get ROST \x80
    // and even ones \x81.
    for (int i = 0; i < 1000; ++i)
        data.push_back({QByteArray("I\x11\x11\x11") + QByteArray::number(i), i % 2 ? "\x80" : "\x81"});
    dbf_test::makeTable(path, {"DED:C:8", "ROST:C:1"}, data);
    dbf::registerIndex(path, {"DEDR", "DED+ROST"});
    auto held = dbf_test::open(path);
    QByteArray chain;
    // Takes the odd numbers from 1 to 999. Each has ROST \x80, so all 500 terms find one record. A
    // flat chain of this length must run, even though 300 nested parentheses are refused.
    for (int i = 0; i < 500; ++i)
        chain += (i ? " OR DED = " : "DED = ") +
                 sql::quoteLiteral(QByteArray("I\x11\x11\x11") + QByteArray::number(i * 2 + 1));
    sql::Query q;
    q.SetDatabaseName(dir.path());
    q.SetSQL("SELECT DED FROM o_poz WHERE (" + chain + ") AND (ROST = '\x80')");
    q.Open();
    // The chain gives values for DED and the last condition gives ROST, which together make up the
    // key of this tag.
    EXPECT_EQ(q.UsedIndex(), "DEDR");
    EXPECT_EQ(q.RecordCount(), 500);
    q.Last();
    // Number 999 comes last both in record order and in the text order of the keys.
    EXPECT_EQ(q.FieldByName("DED").AsString(), QByteArray("I\x11\x11\x11"
                                                          "999"));
}

TEST(Query, TagsServeOnlyWhileTheTableIsHeldOpen)
{
    TempDir dir;
    const QString path = positions(dir);
    dbf::registerIndex(path, {"DEDR", "DED+ROST"});
    dbf::registerIndex(path, {"ROST", "ROST"});
    dbf::registerIndex(path, {"SBOR", "SBOR"});
    // A statement and the tag it should use while the table is held open; an empty name means that
    // no tag serves it.
    struct Case {
        QByteArray statement;
        const char* tag;
    };
    // Equality on both DED and ROST picks the combined tag, whichever comes first in the text and
    // even when one value is a parameter. A range serves only with both ends given, and an OR
    // chain only when it stays on one field. Updates and deletes choose a tag in the same way as a
    // SELECT.
    const Case cases[] = {
        {"select POZ from o_poz where DED = '' and ROST = '\x80'", "DEDR"},
        {"select POZ from o_poz where ROST = '\x80' and DED = :D", "DEDR"},
        {"select POZ from o_poz where ROST >= '\x81' and ROST <= '\xEF'", "ROST"},
        {"select POZ from o_poz where SBOR = '02' or SBOR = '01'''", "SBOR"},
        {"select POZ from o_poz where ROST <> '\x80'", ""},
        {"select POZ from o_poz where ROST >= '\x81'", ""},
        {"select POZ from o_poz where SBOR = '02' or TIP = 'A'", ""},
        {"update o_poz set STATUS = 'x' where DED = 'A\x11\x11\x11"
         "1' and ROST = '\x80'",
         "DEDR"},
        {"delete from o_poz where SBOR = '09'", "SBOR"},
    };
    sql::Query q;
    q.SetDatabaseName(dir.path());
    // Both passes use the same file, which works because the writes do not disturb the other
    // cases: the update touches only STATUS, and SBOR 09 occurs only in the record that is already
    // deleted.
    for (bool heldOpen : {false, true}) {
        std::unique_ptr<dbf::Table> held;
        if (heldOpen)
            held = dbf_test::open(path);
        for (const Case& c : cases) {
            q.SetSQL(c.statement);
            // Just one of the statements has a parameter, and SetSQL has replaced the previous
            // statement, so its value is bound anew.
            if (q.ParamCount())
                q.ParamByName("D").SetAsString("");
            if (c.statement.startsWith("select"))
                q.Open();
            else
                q.ExecSQL();
            // Without an open handle the same statements must run and report no tag.
            EXPECT_EQ(q.UsedIndex(), heldOpen ? QString::fromLatin1(c.tag) : QString()) << c.statement.toStdString();
        }
        if (held) {
            // The update and the delete ran while this handle was open, so its tags must still
            // match the records.
            EXPECT_EQ(held->CheckIntegrity(), QStringList());
        }
    }
}

TEST(Query, ShownTextOfAStatement)
{
    // Text that is valid UTF-8 is shown as it is, Cyrillic folder names included.
    EXPECT_EQ(sql::displayText("select * from \"/home/анна/o_poz.dbf\""), "select * from \"/home/анна/o_poz.dbf\"");
    // OEM bytes in a literal are not UTF-8: the statement is read in the Windows code page.
    EXPECT_EQ(sql::displayText("where ROST = '\x80'"), QString("where ROST = '") + QChar(0x0402) + "'");
    // A table name stands in double quotes, so only a double quote is doubled and the apostrophe
    // stays single.
    EXPECT_EQ(sql::quoteTable("/a/b\"c'd.dbf"), "\"/a/b\"\"c'd.dbf\"");
}

TEST(Query, InsertChecksItsValuesAgainstTheTable)
{
    TempDir dir;
    const QString path = positions(dir);
    const QByteArray before = testing_support::readFile(path);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    // In turn: eleven values for ten fields, an unknown field, text for a number, a number of nine
    // digits for a width of eight, fewer values than fields, and a field name where a value
    // belongs.
    const QByteArray refused[] = {
        "insert into o_poz values ('1','2','3','4','5','6','7','8','9','10','11')",
        "insert into o_poz (TIP, NOPE) values ('1', '2')",
        "insert into o_poz (TIP, NUM) values ('1', 'many')",
        "insert into o_poz (TIP, NUM) values ('1', 123456789)",
        "insert into o_poz (TIP, POZ) values ('1')",
        "insert into o_poz (TIP) values (POZ)",
    };
    for (const QByteArray& s : refused) {
        q.SetSQL(s);
        EXPECT_THROW(q.ExecSQL(), sql::SqlError) << s.toStdString();
    }
    // Compared only after all the refusals, so none of them may have added even a blank record.
    EXPECT_EQ(testing_support::readFile(path), before);
    q.SetSQL("select * from o_poz where ROST = '\x80'");
    q.ExecSQL(); // a SELECT run without a result set counts its rows
    EXPECT_EQ(q.RowsAffected(), 5);
    EXPECT_FALSE(q.Active());
}
