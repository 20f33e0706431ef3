// The save of a position's attributes: the order number and the
// renumbering of its contents group, the ordinal number and product code,
// the copy to the continuation rows, every write failed in turn.

#include "edits/EditingFixture.h"

#include "edits/TForm1SaveNormativ.h"

#include "core/ContinuedName.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "support/BaseSnapshot.h"

#include <map>

using namespace testing_support;
using core_test::Row;

namespace {

// Three key bytes of which i moves the middle one: 1 gives 57 56 11 in hex, 9 gives 57 5E 11. The
// keys therefore sort in the order of i, and numbers() gets i back by subtracting 0x55 from the
// middle byte.
QByteArray pozOf(int i)
{
    return QByteArray("\x57") + char(0x55 + i) + "\x11";
}

// A test writes its rows with open(), calls save() and reads the stored order numbers with
// numbers(). The save works on the table held in MainWindowState, while numbers() opens the file a
// second time, so the checks see what was written without moving the state's cursor.
class SaveNormativ : public EditingFixture {
protected:
    // Row `rost` of position i in the node `ded` with the order number.
    static Row row(int i, const QByteArray& ded, int rost, const QByteArray& poryadok,
                   const QString& tip = QStringLiteral("Е"))
    {
        Row r;
        r["TIP"] = CodePage::toOem(tip);
        r["SBOR"] = kSbor;
        r["TABL"] = kTabl;
        r["POZ"] = pozOf(i);
        // rost is an index, 0 for the first row of a position and higher for its continuation
        // rows; growth::Letter turns it into the stored letter and numbers() goes back with
        // growth::IndexOf.
        r["ROST"] = growth::Letter(rost);
        r["DED"] = ded;
        r["PORYADOK"] = poryadok;
        r["KEI"] = "\x11\x14";
        r["OPR"] = CodePage::toOem(u"Б");
        return r;
    }

    // Positions 1..n of node N1 numbered 1..n, each but the last with a
    // continuation row; position 9 in another node.
    static QList<Row> group(int n)
    {
        QList<Row> rows;
        // group(3) gives six rows: two for position 1, two for 2, one for 3 and the one in N2.
        for (int i = 1; i <= n; ++i) {
            rows << row(i, "N1", 0, QByteArray::number(i).rightJustified(6, '0'));
            if (i < n)
                rows << row(i, "N1", 1, QByteArray::number(i).rightJustified(6, '0'));
        }
        // The number repeats that of position 2 in N1, so a renumbering that ignored DED would
        // disturb this row.
        rows << row(9, "N2", 0, "000002");
        return rows;
    }

    // Puts a new file and a new table in place of the old ones. Tests that call it in a loop close
    // O_POZ_Table2 at the end of each turn, so the old file is free to be removed. The returned
    // reference holds until the state's table is closed or replaced.
    dbf::Table& open(const QList<Row>& rows)
    {
        MainWindowState& state = part<MainWindowState>();
        path = folder + QStringLiteral("/o_poz.dbf");
        QFile::remove(path);
        core_test::makeDeclaredTable(path, schema::TableId::OPoz, rows);
        state.O_POZ_Table2.Adopt(openAt(path, QStringLiteral("TSTPR_IND")));
        return *state.O_POZ_Table2;
    }

    // PORYADOK by position and row letter index.
    std::map<std::pair<int, int>, QByteArray> numbers()
    {
        // No index is named, and the order of reading does not matter, as the result is keyed by
        // position and row index. For a row with POZ 57 58 11 and the second letter the key is {3,
        // 1}.
        auto t = openAt(path, QString());
        std::map<std::pair<int, int>, QByteArray> out;
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray poz = t->FieldByName("POZ").AsString();
            out[{static_cast<unsigned char>(poz[1]) - 0x55, growth::IndexOf(t->FieldByName("ROST").Bytes())}] =
                t->FieldByName("PORYADOK").AsString();
        }
        return out;
    }

    // The attributes come in as a copy, in which the order number and its text are set together. A
    // poryadok of 0 means that no number is given. The type is fixed to Е, so a test with another
    // type calls SaveNormativ directly.
    bool save(int i, int poryadok, bool renumber, bool& renumbered, TForm1SaveNormativ::Attributes a = {})
    {
        a.poryadok = poryadok;
        a.poryadokText = QString::number(poryadok);
        return TForm1SaveNormativ(*form, false)
            .SaveNormativ(*part<MainWindowState>().O_POZ_Table2, {CodePage::toOem(u"Е"), kSbor, kTabl, pozOf(i)},
                          renumbered, renumber, a);
    }

    QString path;
};

// The stored form of an order number: 5 becomes 000005, so that text order and numeric order
// agree.
QByteArray n6(int n)
{
    return QByteArray::number(n).rightJustified(6, '0');
}

} // namespace

TEST_F(SaveNormativ, TheGroupIsRenumberedAroundTheSavedPosition)
{
    MainWindowState& state = part<MainWindowState>();
    // The saved position takes the number asked for and the others make room: moving 2 to 4 brings
    // 3 and 4 down to 2 and 3, moving 5 to 2 pushes 2, 3 and 4 up by one. Numbers stay
    // consecutive, so 40 and 999999 both end as 5 in a group of five.
    const struct {
        const char* name;
        int position, number;
        bool renumber;
        bool renumbered;
        std::map<int, int> expected; // position -> number
    } cases[] = {
        {"2 moved to 4", 2, 4, false, true, {{1, 1}, {2, 4}, {3, 2}, {4, 3}, {5, 5}}},
        {"5 moved to 2", 5, 2, false, true, {{1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 2}}},
        {"unchanged", 3, 3, false, false, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"unchanged, renumber asked", 3, 3, true, true, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"999999 puts it last", 1, 999999, false, true, {{1, 5}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}},
        {"beyond the group", 2, 40, false, true, {{1, 1}, {2, 5}, {3, 2}, {4, 3}, {5, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(group(5));
        bool renumbered = false;
        ASSERT_TRUE(save(c.position, c.number, c.renumber, renumbered));
        // The flag does not tell whether a number differs: with renumber asked it is true although
        // 3 stays 3, and without it an unchanged number leaves it false.
        EXPECT_EQ(renumbered, c.renumbered);
        const auto got = numbers();
        for (const auto& [pos, n] : c.expected) {
            EXPECT_EQ(got.at({pos, 0}), n6(n)) << "position " << pos;
            // Position 5 is the last of group(5) and has no continuation row, so at() would throw
            // for it.
            if (pos < 5) {
                EXPECT_EQ(got.at({pos, 1}), n6(n)) << "continuation row of " << pos;
            }
        }
        EXPECT_EQ(got.at({9, 0}), "000002") << "another node untouched";
        // Renumbering goes through other rows of the group, so the table has to be back on its key
        // index and on the saved position afterwards.
        EXPECT_EQ(state.O_POZ_Table2->IndexName(), "TSTPR_IND");
        EXPECT_EQ(state.O_POZ_Table2->FieldByName("POZ").AsString(), pozOf(c.position)) << "on the saved row";
        state.O_POZ_Table2.Close();
    }
}

TEST_F(SaveNormativ, ANewPositionTakesATakenNumberAndTheOthersFollow)
{
    QList<Row> rows = group(5);
    // Position 6 has a blank number, so it holds no place in the order yet. Taking 3 leaves 1 and
    // 2 alone and moves positions 3, 4 and 5 to 4, 5 and 6.
    rows << row(6, "N1", 0, "");
    open(rows);
    bool renumbered = false;
    ASSERT_TRUE(save(6, 3, true, renumbered));
    EXPECT_TRUE(renumbered);
    const auto got = numbers();
    const std::map<int, int> expected = {{1, 1}, {2, 2}, {6, 3}, {3, 4}, {4, 5}, {5, 6}};
    for (const auto& [pos, n] : expected)
        EXPECT_EQ(got.at({pos, 0}), n6(n)) << pos;
}

TEST_F(SaveNormativ, OlderUnpaddedNumbersSortAsNumbers)
{
    // "10" before "2" as texts; as numbers 1, 2, 9, 10.
    open({row(1, "N1", 0, "1"), row(2, "N1", 0, "2"), row(3, "N1", 0, "10"), row(4, "N1", 0, "  9"),
          row(4, "N1", 1, "  9")});
    bool renumbered = false;
    // The number of position 1 does not change, so the renumbering has to be asked for. Leading
    // blanks do not count, and the results are written in six digits: position 4 goes from 9 to
    // 000003, position 3 from 10 to 000004.
    ASSERT_TRUE(save(1, 1, true, renumbered));
    const auto got = numbers();
    EXPECT_EQ(got.at({1, 0}), n6(1));
    EXPECT_EQ(got.at({2, 0}), n6(2));
    EXPECT_EQ(got.at({4, 0}), n6(3));
    EXPECT_EQ(got.at({4, 1}), n6(3));
    EXPECT_EQ(got.at({3, 0}), n6(4));
}

TEST_F(SaveNormativ, RowsPastTheLastCapitalLetterAreRenumberedWithTheirPosition)
{
    // Position 1 runs over rows "А", "Я", "а" and "я" (letters 0, 31, 32, 63).
    // Position 3 moved to 1 is stored as 1, the others (1 or more) are raised
    // to 2 and 3, and the consecutive numbering keeps 3 -> 1, 1 -> 2, 2 -> 3.
    QList<Row> rows;
    for (int rost : {0, 31, 32, 63})
        rows << row(1, "N1", rost, n6(1));
    rows << row(2, "N1", 0, n6(2)) << row(3, "N1", 0, n6(3));
    open(rows);
    // Comparing the whole folder before and after also reveals a change in a field or table that
    // the save had no reason to touch.
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    bool renumbered = false;
    ASSERT_TRUE(save(3, 1, false, renumbered));
    EXPECT_TRUE(renumbered);
    // Closed before the second snapshot, so the files are compared as the save leaves them on
    // disk.
    part<MainWindowState>().O_POZ_Table2.Close();

    // RED: the saved position's own edition, written by the save.
    const std::vector<RecordDifference> changes =
        WithoutFields(CompareSnapshots(before, BaseSnapshot::Take(folder)), {"RED"});
    EXPECT_EQ(ChangedFields(changes), QStringList{QStringLiteral("o_poz.dbf PORYADOK")})
        << Describe(changes).toStdString();
    // The map is compared as a whole: the four rows of position 1 must share 000002, those with
    // small letters too, and no row may appear or vanish.
    std::map<std::pair<int, int>, QByteArray> expected = {{{1, 0}, n6(2)},  {{1, 31}, n6(2)}, {{1, 32}, n6(2)},
                                                          {{1, 63}, n6(2)}, {{2, 0}, n6(3)},  {{3, 0}, n6(1)}};
    EXPECT_EQ(numbers(), expected);
}

TEST_F(SaveNormativ, APositionWithoutANodeKeepsTheOthersAsTheyAre)
{
    QList<Row> rows = group(3);
    // An empty DED means no contents node and so no group to number. Position 7 gets its 2
    // although position 2 of N1 has the same number.
    rows << row(7, "", 0, "000005");
    open(rows);
    bool renumbered = false;
    ASSERT_TRUE(save(7, 2, false, renumbered));
    EXPECT_TRUE(renumbered) << "reported although nothing was renumbered";
    const auto got = numbers();
    EXPECT_EQ(got.at({7, 0}), n6(2));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(got.at({i, 0}), n6(i));
}

TEST_F(SaveNormativ, AttributesReachTheContinuationRows)
{
    open(group(3));
    bool renumbered = false;
    TForm1SaveNormativ::Attributes a;
    a.red = QStringLiteral("4500");
    a.redFguW = QStringLiteral("ред. 2022");
    a.srcNorm = QStringLiteral("01-01-001-01");
    a.altNorm = QStringLiteral("ФЕР 01-01-001-01");
    // With the number 0 PORYADOK is left alone, so both rows keep the 000002 they got from
    // group(3).
    ASSERT_TRUE(save(2, 0, false, renumbered, a));
    EXPECT_FALSE(renumbered) << "no order number given";
    auto t = openAt(path, QStringLiteral("TSTPR_IND"));
    // The first row and the continuation row must agree in the packed edition and in both codes;
    // RED_FGU_W, checked further down, belongs to the first row alone.
    for (int rost : {0, 1}) {
        ASSERT_TRUE(t->FindKey({CodePage::toOem(u"Е"), kSbor, kTabl, pozOf(2), growth::Letter(rost)}));
        EXPECT_EQ(stored(*t, "RED"), packedField("4500", 2)) << rost;
        EXPECT_EQ(t->FieldByName("SRC_NORM").AsText(), a.srcNorm) << rost;
        EXPECT_EQ(t->FieldByName("ALT_NORM").AsText(), a.altNorm) << rost;
        EXPECT_EQ(t->FieldByName("PORYADOK").AsString(), n6(2)) << rost;
    }
    ASSERT_TRUE(t->FindKey({CodePage::toOem(u"Е"), kSbor, kTabl, pozOf(2), growth::Letter(0)}));
    EXPECT_EQ(t->FieldByName("RED_FGU_W").AsText(dbf::TextCodec::Ansi), a.redFguW);
    ASSERT_TRUE(t->FindKey({CodePage::toOem(u"Е"), kSbor, kTabl, pozOf(2), growth::Letter(1)}));
    EXPECT_EQ(t->FieldByName("RED_FGU_W").AsString(), "") << "not an attribute of every row";
    // One save counts as one change, although it wrote two rows.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
}

TEST_F(SaveNormativ, OrdinalNumberAndProductCodeByKind)
{
    MainWindowState& state = part<MainWindowState>();
    // np0 is passed blank in each case. For С it is stored as 999999 and NP1 is written with it;
    // for Х and Е both fields stay as they were. The product code is filled with zeros to 14
    // digits for С in an M base, 12345 becoming 12345000000000, and stays 12345 in the other three
    // cases.
    const struct {
        const char* baseType;
        const char16_t* tip;
        const char* np0; // expected packed text of NP0; null: not written
        const char* kodOkp;
    } cases[] = {
        {"M", u"С", "999999", "12345000000000"},
        {"G", u"С", "999999", "12345"},
        {"M", u"Х", nullptr, "12345"},
        {"M", u"Е", nullptr, "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.baseType) + QString::fromUtf16(c.tip).toStdString());
        state.Install.TipNB = QString::fromLatin1(c.baseType);
        Row r = row(1, "N1", 0, "000001", QString::fromUtf16(c.tip));
        // Known bytes are put in beforehand, so a field left alone can be told from one written
        // blank; a null np0 expects these three bytes back.
        r["NP0"] = "\x12\x12\x12";
        open({r});
        TForm1SaveNormativ::Attributes a;
        a.np0 = QStringLiteral("  ");
        a.np1 = QStringLiteral("А");
        a.kodOkp = QStringLiteral("12345");
        bool renumbered = false;
        ASSERT_TRUE(TForm1SaveNormativ(*form, false)
                        .SaveNormativ(*state.O_POZ_Table2,
                                      {CodePage::toOem(QString::fromUtf16(c.tip)), kSbor, kTabl, pozOf(1)}, renumbered,
                                      false, a));
        dbf::Table& t = *state.O_POZ_Table2;
        // The fields are read without a search, since the save leaves the table on the saved row.
        EXPECT_EQ(stored(t, "NP0"), c.np0 ? packedField(c.np0, 3) : QByteArray(3, '\x12'));
        EXPECT_EQ(t.FieldByName("NP1").AsText(), c.np0 ? QStringLiteral("А") : QString());
        EXPECT_EQ(stored(t, "KOD_OKP"), packedField(c.kodOkp, 7));
        state.O_POZ_Table2.Close();
    }
}

// A save that renumbers a group of six positions with continuation rows,
// failed at each write in turn: the table stays byte for byte, or passes
// the integrity check after a crash.
TEST_F(SaveNormativ, AFailedSavePutsEveryRowBack)
{
    // open() is used here to make the file; the table is closed again because each attempt below
    // opens and closes its own.
    open(group(6));
    part<MainWindowState>().O_POZ_Table2.Close();
    QString box;
    // The engine's message is collected, so that an attempt that fails can be checked for having
    // shown one.
    ui.messages.onUnexpected = [&box](const QString& text) { box = text; };
    bool renumbered = false;
    // The span's writes reach the file at its commit, a run of records in one
    // write: the date, the count, the rows.
    failEachWrite(path, 2, [&] {
        MainWindowState& state = part<MainWindowState>();
        // The lambda runs once for each attempt. Without the reset, the message of an earlier
        // failure would satisfy the check of a later one.
        box.clear();
        renumbered = false;
        state.O_POZ_Table2.Adopt(openAt(path, QStringLiteral("TSTPR_IND")));
        TForm1SaveNormativ::Attributes a;
        a.red = QStringLiteral("3");
        const bool ok = save(2, 5, false, renumbered, a);
        state.O_POZ_Table2.Close();
        if (!ok) {
            EXPECT_FALSE(renumbered);
            EXPECT_FALSE(box.isEmpty()) << "the engine's message shown";
        }
        return ok;
    });
    // After the failures the save goes through in the end, and the continuation row of position 2
    // has moved to 5 with it.
    EXPECT_EQ(numbers().at({2, 1}), n6(5));
}

TEST_F(SaveNormativ, SortByNumberThenKey)
{
    // The second value is the SBOR read below, the fifth the order number. An empty number comes
    // first, and 2 before 10 shows that numbers are compared, not texts. The two rows numbered 2
    // are given as 1, 0 and must come out as 0, 1, which a sort by number alone would not ensure.
    std::vector<KnigaState::stTSTP> list = {{"E", "2", "", "", "10", {}},
                                            {"E", "1", "", "", "2", {}},
                                            {"E", "0", "", "", "2", {}},
                                            {"E", "3", "", "", "", {}}};
    const auto sorted = TForm1SaveNormativ::SortTstpByPoryadok(list);
    QByteArrayList order;
    for (const auto& e : sorted)
        order << e.SBOR;
    EXPECT_EQ(order, QByteArrayList({"3", "0", "1", "2"}));
}
