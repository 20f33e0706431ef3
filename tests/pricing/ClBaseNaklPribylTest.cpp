/*
 * Writes small dbf tables into a temporary directory, loads them into a ClBaseNaklPribyl and
 * checks which rates come back for a given type, collection, table and position. A test builds its
 * rows with range() and with(), stores them through makeNorms(), calls Load() with a variant and
 * then asks find(). The letters of the variant decide both the rate columns and the rows that
 * load, so one table gives different answers from one Load() to the next. The scripted UI records
 * messages, which lets the tests tell a failure that warns from a silent one.
 */
#include "pricing/ClBaseNaklPribyl.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using testing_support::u8;
using Row = std::map<QString, QByteArray>;

// A table of "NAME:width" character fields with rows of stored values.
void makeTable(const QString& path, const QStringList& fields, const QList<Row>& rows)
{
    QList<dbf::FieldDef> defs;
    for (const QString& f : fields) {
        dbf::FieldDef d;
        d.name = f.section(u':', 0, 0);
        d.width = f.section(u':', 1, 1).toInt();
        defs.append(d);
    }
    dbf::createTable(path, defs);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const Row& row : rows) {
        t.Append();
        // A field the row does not name is never set, which is how the tests get blank rates and
        // formulas.
        for (const auto& [field, value] : row)
            t.FieldByName(field).SetAsString(value);
        t.Post();
    }
}

// The widths fix the layout of a lookup key: 1 + 3 + 3 + 3 = 10 characters, so E, 1, 1, 5 becomes
// "E1  1  5  ".
const QStringList kCodeFields = {"NUM:2", "VAR:1",    "TIP:1",     "SBOR:3",    "TABL:3",
                                 "POZ:3", "TIP_DO:1", "SBOR_DO:3", "TABL_DO:3", "POZ_DO:3"};
const QStringList kRateFields = {"NR_S:8", "SP_S:8", "NR_R:8", "SP_R:8"};

// Both ends need all four parts, because parts 0 to 3 are read by index. "E|1|1|9" as the upper
// end gives TIP_DO E, SBOR_DO 1, TABL_DO 1 and POZ_DO 9.
Row range(const char* num, const char* var, const char* from, const char* to)
{
    // from/to: type, collection, table, position separated by '|'.
    const QList<QByteArray> a = QByteArray(from).split('|');
    const QList<QByteArray> b = QByteArray(to).split('|');
    return {{"NUM", num},  {"VAR", var},     {"TIP", a[0]},     {"SBOR", a[1]},    {"TABL", a[2]},
            {"POZ", a[3]}, {"TIP_DO", b[0]}, {"SBOR_DO", b[1]}, {"TABL_DO", b[2]}, {"POZ_DO", b[3]}};
}

// The row is taken by value, so the caller's row stays as it was; a field present in both gets the
// one from `values`.
Row with(Row row, const Row& values)
{
    for (const auto& [k, v] : values)
        row[k] = v;
    return row;
}

class NaklPribylTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.file(name); }
    void makeNorms(const QStringList& extra, const QList<Row>& rows)
    {
        makeTable(file("nrsp_00a.dbf"), kCodeFields + kRateFields + extra, rows);
    }
    // Answers from the last Load(). After a miss the caller gets the Norms as FindNorms left it,
    // and the tests expect zero rates there.
    ClBaseNaklPribyl::Norms find(const char* tip, const char* sbor, const char* tabl, const char* poz,
                                 bool* found = nullptr)
    {
        ClBaseNaklPribyl::Norms n;
        const bool ok = norms.FindNorms(tip, sbor, tabl, poz, n);
        if (found)
            *found = ok;
        return n;
    }

    // Declared first and so destroyed last: the directory outlives the loaded norms that came from
    // it.
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ClBaseNaklPribyl norms;
};

TEST_F(NaklPribylTest, TheFirstLetterPicksTheColumnSet)
{
    makeNorms({"NR_I:8", "SP_I:8", "NR_S_FORM:10", "SP_S_FORM:10", "NR_R_FORM:10", "SP_R_FORM:10", "NR_I_FORM:10",
               "SP_I_FORM:10"},
              {with(range("0", "", "E|1|1|1", "E|1|1|9"), {{"NR_S", "1"},
                                                           {"SP_S", "2"},
                                                           {"NR_R", "3"},
                                                           {"SP_R", "4"},
                                                           {"NR_I", "5"},
                                                           {"SP_I", "6"},
                                                           {"NR_S_FORM", "fs"},
                                                           {"SP_S_FORM", "gs"},
                                                           {"SP_R_FORM", "gr"},
                                                           {"NR_I_FORM", "fi"}})});
    struct Case {
        const char* variant;
        long double nr, sp;
        const char *formNr, *formSp;
    };
    // B mixes the sets: NR from the _S columns (1) and SP from the _R ones (4). A blank formula is
    // replaced by the percentage as text: NR_R_FORM is not set, so C gives "3", and SP_I_FORM is
    // not set, so D gives "6". X names no column set, yet the load succeeds and the range is
    // found, with zero rates and empty formulas.
    const Case cases[] = {
        {"A", 1, 2, "fs", "gs"}, {"B", 1, 4, "fs", "gr"}, {"C", 3, 4, "3", "gr"},
        {"D", 5, 6, "fi", "6"},  {"X", 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        ASSERT_TRUE(norms.Load(dir.path(), c.variant, QString()));
        bool found = false;
        const auto n = find("E", "1", "1", "5", &found);
        EXPECT_TRUE(found);
        EXPECT_EQ(n.NR, c.nr);
        EXPECT_EQ(n.SP, c.sp);
        EXPECT_EQ(n.FormNR, c.formNr);
        EXPECT_EQ(n.FormSP, c.formSp);
    }
}

TEST_F(NaklPribylTest, ACommaDecimalWithoutFormulaGivesThePercentageAsFormula)
{
    // NR_R_FORM exists but is blank, while SP_R_FORM is no column at all; both lead to the
    // percentage. The comma becomes a point and blanks are dropped, so "12,5" gives "12.5" and " 7
    // " gives "7". The VID_RUN columns are absent too and read as 0.
    makeNorms({"NR_R_FORM:10"}, {with(range("0", "", "E|1|1|1", "E|1|1|9"), {{"NR_R", "12,5"}, {"SP_R", " 7 "}})});
    ASSERT_TRUE(norms.Load(dir.path(), "C", QString()));
    const auto n = find("E", "1", "1", "1");
    EXPECT_EQ(n.NR, 12.5L);
    EXPECT_EQ(n.FormNR, "12.5");
    EXPECT_EQ(n.SP, 7.0L);
    EXPECT_EQ(n.FormSP, "7");
    EXPECT_EQ(n.VidRunNR, 0);
    EXPECT_EQ(n.VidRunSP, 0);
}

TEST_F(NaklPribylTest, GroupsLoadByTheirLetterAndTheFirstLoadedRangeAnswers)
{
    // A group-2 row before the group-0 row in the file still answers after it.
    makeNorms({"VID_RUN_NR:3", "VID_RUN_SP:3"},
              {with(range("2", "B", "E|1|1|1", "E|9|9|9"), {{"NR_S", "20"}, {"VID_RUN_NR", " 2"}, {"VID_RUN_SP", "x"}}),
               with(range("0", "", "E|1|1|1", "E|1|1|5"), {{"NR_S", "10"}}),
               with(range("2", "A", "E|1|1|1", "E|9|9|9"), {{"NR_S", "30"}}),
               with(range("1", "B", "E|1|1|1", "E|9|9|9"), {{"NR_S", "40"}}),
               with(range("3", "B", "E|1|1|1", "E|9|9|9"), {{"NR_S", "50"}})});
    struct Case {
        const char* variant;
        const char* pos;
        bool found;
        long double nr;
        int vidNr;
    };
    // The first letter picks the columns, the second is matched with VAR in group 2 and the third
    // in group 3; group 0 loads for them all. With BB, position 5 lies in both the group-0 and the
    // group-2 range and group 0 answers 10, while position 6 is only in the group-2 one and gives
    // 20. With ACB no group-2 row has the letter C, so the group-3 row of B gives 50.
    const Case cases[] = {
        {"B", "3", true, 10, 0},  {"B", "6", false, 0, 0}, // group 1's rows are never loaded
        {"BB", "5", true, 10, 0}, {"BB", "6", true, 20, 2},  {"AA", "6", true, 30, 0},
        {"AC", "6", false, 0, 0}, {"ACB", "6", true, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.pos);
        ASSERT_TRUE(norms.Load(dir.path(), c.variant, QString()));
        bool found = false;
        const auto n = find("E", "1", "1", c.pos, &found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(n.NR, c.nr);
        EXPECT_EQ(n.VidRunNR, c.vidNr);
        // Neither the text "x" nor a blank field is a number, and both read as 0.
        EXPECT_EQ(n.VidRunSP, 0);
    }
}

TEST_F(NaklPribylTest, KeysArePaddedToTheFileWidthsAndRangeEndsAreInside)
{
    // Collection 4 wide and table 2 wide: "1" is looked up as "1   ".
    makeTable(file("nrsp_00a.dbf"),
              {"NUM:2", "VAR:1", "TIP:1", "SBOR:4", "TABL:2", "POZ:3", "TIP_DO:1", "SBOR_DO:4", "TABL_DO:2", "POZ_DO:3",
               "NR_S:8", "SP_S:8", "NR_R:8", "SP_R:8"},
              {with(range("0", "", "E|1|01|010", "E|1|01|020"), {{"NR_S", "1"}}),
               with(range("0", "", "E|10|01|1", "E|10|01|1"), {{"NR_S", "2"}})});
    ASSERT_TRUE(norms.Load(dir.path(), "A", QString()));
    struct Case {
        const char *sbor, *tabl, *poz;
        long double nr;
    };
    // Keys compare as text, not as numbers. Table "1" becomes "1 " and misses the stored "01".
    // Position "0201" is longer than its field and is not cut to "020", which would have been a
    // hit; it sorts after the upper end and finds nothing.
    const Case cases[] = {
        {"1", "01", "010", 1}, {"1", "01", "020", 1}, {"1", "01", "015", 1}, {"1", "01", "009", 0},
        {"1", "01", "021", 0}, {"10", "01", "1", 2},  {"10", "1", "1", 0},   {"1", "01", "0201", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sbor) + "-" + c.tabl + "-" + c.poz);
        bool found = false;
        EXPECT_EQ(find("E", c.sbor, c.tabl, c.poz, &found).NR, c.nr);
        // Both stored rates are non-zero, so an expected 0 can only mean a miss.
        EXPECT_EQ(found, c.nr != 0);
    }
}

TEST_F(NaklPribylTest, ALetterDWithoutIndividualRatesWarnsOnceAndLoadsNothing)
{
    makeNorms({}, {with(range("0", "", "E|1|1|1", "E|1|1|9"), {{"NR_S", "1"}}),
                   with(range("0", "", "E|2|1|1", "E|2|1|9"), {{"NR_S", "1"}})});
    // A successful load comes first, so the empty ranges checked below prove that the failing one
    // drops what was there.
    ASSERT_TRUE(norms.Load(dir.path(), "A", QString()));
    ui.messages.expect(u8("нет информации об индивидуальных нормах НР и СП!"));
    EXPECT_FALSE(norms.Load(dir.path(), "D", QString()));
    // The table has two rows without individual rates, but the warning is given for the file and
    // not for each row.
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown().front().caption, u8("Накладные и прибыль"));
    EXPECT_TRUE(ui.messages.shown().front().text.contains(u8("nrsp_00a.dbf\n")));
    EXPECT_TRUE(norms.GetRanges().empty());
    bool found = true;
    find("E", "1", "1", "1", &found);
    EXPECT_FALSE(found);
}

TEST_F(NaklPribylTest, EveryLoadStartsEmptyAndAMissingFileSaysNothing)
{
    makeNorms({}, {with(range("0", "", "E|1|1|1", "E|1|1|9"), {{"NR_S", "1"}})});
    ASSERT_TRUE(norms.Load(dir.path(), "A", QString()));
    // An empty variant fails the load and still clears the earlier ranges.
    EXPECT_FALSE(norms.Load(dir.path(), QString(), QString()));
    EXPECT_TRUE(norms.GetRanges().empty());
    bool found = true;
    find("E", "1", "1", "1", &found);
    EXPECT_FALSE(found);

    ASSERT_TRUE(norms.Load(dir.path(), "A", QString()));
    EXPECT_FALSE(norms.Load(dir.path(), "A", "other"));
    EXPECT_TRUE(norms.GetRanges().empty());
    EXPECT_FALSE(norms.Load(dir.path(), "A", "../nrsp_00a"));
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // The third argument of Load() is a file name without its extension; when empty, nrsp_00a is
    // read. The row here has no rates at all and still loads.
    makeTable(file("other.dbf"), kCodeFields + kRateFields, {with(range("0", "", "E|1|1|1", "E|1|1|9"), {})});
    ASSERT_TRUE(norms.Load(dir.path(), "A", "other"));
    EXPECT_EQ(norms.GetFileName(), file("other.dbf"));
}

TEST_F(NaklPribylTest, AnApostropheInTheVariantIsALetterOfTheFilter)
{
    // The apostrophe is the second letter, so it has to match VAR of a group-2 row. Taken as a
    // quote mark it would end the filter's text early.
    makeNorms({}, {with(range("2", "'", "E|1|1|1", "E|1|1|9"), {{"NR_S", "3"}})});
    ASSERT_TRUE(norms.Load(dir.path(), "A'", QString()));
    EXPECT_EQ(find("E", "1", "1", "1").NR, 3.0L);
}

TEST_F(NaklPribylTest, NoCoefficientListsFallBackToTheCommonFile)
{
    makeNorms({}, {});
    const QStringList fields = {"TIP:1",     "SBOR:3",    "TABL:3",   "POZ:3", "TIP_DO:1",
                                "SBOR_DO:3", "TABL_DO:3", "POZ_DO:3", "VID:2"};
    makeTable(file("no_koeff.dbf"), fields,
              {{{"TIP", "E"}, {"SBOR", "1"}, {"POZ_DO", "9"}, {"VID", "1"}}, {{"TIP", "F"}, {"VID", "2"}}});
    // The norms table has no rows, and the load succeeds all the same. The common file fills the
    // NR list alone; the SP list stays empty.
    ASSERT_TRUE(norms.Load(dir.path(), "A", QString()));
    ASSERT_EQ(norms.GetNoKoeffNR().size(), 2u);
    EXPECT_EQ(norms.GetNoKoeffNR()[0].SBOR, "1  ");
    EXPECT_EQ(norms.GetNoKoeffNR()[0].POZ_DO, "9  ");
    EXPECT_EQ(norms.GetNoKoeffNR()[1].VID, "2");
    EXPECT_TRUE(norms.GetNoKoeffSP().empty());

    // no_koeff.dbf is still there, but once the separate file exists its two rows no longer count:
    // the NR list has 1 entry, not 2 or 3.
    makeTable(file("no_koeff_nr.dbf"), fields, {{{"VID", "7"}}});
    makeTable(file("no_koeff_sp.dbf"), fields, {{{"VID", "8"}}, {{"VID", "9"}}});
    ASSERT_TRUE(norms.Load(dir.path(), "A", QString()));
    ASSERT_EQ(norms.GetNoKoeffNR().size(), 1u);
    EXPECT_EQ(norms.GetNoKoeffNR()[0].VID, "7");
    EXPECT_EQ(norms.GetNoKoeffSP().size(), 2u);
}

// The index answers as the walk over the loaded ranges in load order does.
TEST_F(NaklPribylTest, TheIndexAnswersAsTheFirstHoldingRangeInLoadOrder)
{
    // The fixed seed gives the same ranges and keys on each run.
    std::mt19937 random(57);
    const auto digits = [&random](int n) {
        QByteArray s;
        for (int i = 0; i < n; ++i)
            s += char('0' + random() % 4);
        return s;
    };
    QList<Row> rows;
    for (int i = 0; i < 400; ++i) {
        const char* num = i % 3 == 0 ? "0" : "2";
        QByteArray from = "E|" + digits(1) + "|" + digits(1) + "|" + digits(2);
        QByteArray to = "E|" + digits(1) + "|" + digits(1) + "|" + digits(2);
        // Rates run from 1 to 400, so a rate names its row and 0 is left to mean that no range
        // holds the key. Ends are random, so some ranges run backwards and hold nothing.
        rows.append(with(range(num, "A", from.constData(), to.constData()), {{"NR_S", QByteArray::number(i + 1)}}));
    }
    makeNorms({}, rows);
    ASSERT_TRUE(norms.Load(dir.path(), "AA", QString()));
    const auto& ranges = norms.GetRanges();
    ASSERT_EQ(ranges.size(), 400u);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray sbor = digits(1), tabl = digits(1), poz = digits(1 + random() % 3);
        // Padded by hand to the widths of kCodeFields, so that it compares with the joined range
        // ends character by character.
        const QByteArray key = "E" + sbor + "  " + tabl + "  " + poz.leftJustified(3, ' ');
        long double expected = 0;
        for (const auto& r : ranges) {
            if (r.TIP + r.SBOR + r.TABL + r.POZ <= key && key <= r.TIP_DO + r.SBOR_DO + r.TABL_DO + r.POZ_DO) {
                expected = r.NR;
                ++hits;
                break;
            }
        }
        ASSERT_EQ(find("E", sbor.constData(), tabl.constData(), poz.constData()).NR, expected) << key.constData();
    }
    // Without enough hits the comparison could pass on zeros from both sides.
    EXPECT_GT(hits, 300);
}

} // namespace
