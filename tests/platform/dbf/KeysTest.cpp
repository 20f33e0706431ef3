// Index tags: order, key search, ranges, cursor following and continuation.
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Tag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace dbf;
using dbf_test::column;
using dbf_test::recnos;
using testing_support::TempDir;

namespace {

// OEM growth letters.
const QByteArray kA("\x80");  // А
const QByteArray kB("\x81");  // Б
// No fixture row holds this letter, so the tests use it as the upper end of a range and as a key
// that must miss.
const QByteArray kYa("\x9F"); // Я

// Eight small rows whose differences each sit in one key part. The tests name rows by N (r1 to
// r8), and N also matches the record number, so a record found can be checked either way.
class DbfKeys : public ::testing::Test {
protected:
    // Each test starts with its own freshly built table, so tests may edit and delete rows freely.
    void SetUp() override { openAt("o_poz.dbf"); }

    // Builds the table under the given name, points path at it and replaces t. A test that needs a
    // second handle must open path after this call, because path changes with it.
    void openAt(const QString& file)
    {
        path = dir.file(file);
        // rec: TIP SBOR TABL POZ ROST
        dbf_test::makeTable(path, {"TIP:C:1", "SBOR:C:3", "TABL:C:3", "POZ:C:3", "ROST:C:1", "N:C:4"},
                            {{"1", "2", "1", "1", kA, "r1"},       // 1
                             {"1", "1", "2", "1", kA, "r2"},       // 2
                             {"1", "1", "1", "2", kA, "r3"},       // 3
                             {"1", "1", "1", "1", kB, "r4"},       // 4
                             {"1", "1", "1", "1", kA, "r5"},       // 5
                             {"1", "1", "1", "1", kA, "r6"},       // 6  same key as 5
                             {"2", "1", "1", "1", kA, "r7"},       // 7
                             {"1", "1\x10", "1", "1", kA, "r8"}}); // 8 packed byte below blank
        // The rows exist before the tags are added, so AddIndex has to build its keys from stored
        // records. The parts of TSTPR_IND take 1+3+3+3+1 bytes, so a whole key is 11 bytes long;
        // TSTP_IND leaves out the last byte.
        t = dbf_test::open(path);
        t->AddIndex("TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST");
        t->AddIndex("TSTP_IND", "TIP+SBOR+TABL+POZ");
        t->SetIndexName("TSTPR_IND");
    }

    // Searches with a fresh key buffer: SetKey blanks it, so fields not named here count as blank
    // or, after the last one named, are not compared. Returns what GotoKey returns and leaves t on
    // the record found.
    bool gotoKey(std::initializer_list<std::pair<const char*, QByteArray>> values)
    {
        t->SetKey();
        for (const auto& [f, v] : values)
            t->FieldByName(f).SetAsString(v);
        return t->GotoKey();
    }

    // Members are destroyed in reverse order, so the table handle in t goes before the directory
    // that holds its file.
    TempDir dir;
    QString path;
    std::unique_ptr<Table> t;
};

} // namespace

// The expected order shows each key part at work. r8 comes first because its SBOR is 31 10 20 in
// hex, below the padded 31 20 20 of r5. r5 and r6 have the same key and stay in record order, r4
// follows by its letter, r3 by POZ, r2 by TABL, r1 by SBOR and r7 by TIP.
TEST_F(DbfKeys, OrderIsByBytesWithEqualKeysInRecordOrder)
{
    EXPECT_EQ(column(*t, "N"), (QList<QByteArray>{"r8", "r5", "r6", "r4", "r3", "r2", "r1", "r7"}));
    EXPECT_EQ(t->RecordCount(), 8);
    EXPECT_TRUE(t->CheckIntegrity().isEmpty());
}

// GotoKey pads each value to its field width and compares only up to the last field assigned. SBOR
// "1" therefore means "1" and two blanks, which passes over r8 and finds r5. With SBOR alone, TIP
// stays blank in the key, and no row has a blank TIP.
TEST_F(DbfKeys, GotoKeyFindsTheFirstMatchAndAMissMovesNothing)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, QByteArray>> key;
        bool found;
        const char* at;
    };
    const Case cases[] = {
        {"whole key", {{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "1"}, {"POZ", "1"}, {"ROST", kA}}, true, "r5"},
        {"any assignment order", {{"ROST", kB}, {"POZ", "1"}, {"TABL", "1"}, {"SBOR", "1"}, {"TIP", "1"}}, true, "r4"},
        {"leading fields", {{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "2"}}, true, "r2"},
        {"leading blank is not a wildcard", {{"SBOR", "1"}}, false, nullptr},
        {"short value padded", {{"TIP", "1"}, {"SBOR", "1"}}, true, "r5"},
        {"miss", {{"TIP", "1"}, {"SBOR", "3"}}, false, nullptr},
    };
    for (const Case& c : cases) {
        // Starts on r7, which no case expects to find, so a hit must have moved the cursor and a
        // miss must have left it there.
        t->Last();
        const quint32 before = t->RecNo();
        const bool found = [&] {
            t->SetKey();
            for (const auto& [f, v] : c.key)
                t->FieldByName(f).SetAsString(v);
            return t->GotoKey();
        }();
        EXPECT_EQ(found, c.found) << c.name;
        if (c.found)
            EXPECT_EQ(t->FieldByName("N").AsString(), c.at) << c.name;
        else
            EXPECT_EQ(t->RecNo(), before) << c.name;
        // Both a hit and a miss must end the key editing state.
        EXPECT_EQ(t->State(), DataSetState::Browse) << c.name;
    }
}

// The steps depend on their order, since an edit step builds on the buffer left by the one before.
// "A later part alone" would find r2 again if the earlier TIP, SBOR and TABL were still there;
// with them blank it misses. "Kept and one more" adds SBOR "1" to the kept TIP "2" and finds r7.
TEST_F(DbfKeys, ASearchStartsBlankButEditKeyKeepsTheValuesBefore)
{
    // Each step searches with the key of the step before still in the buffer.
    struct Step {
        const char* name;
        bool edit;
        std::initializer_list<std::pair<const char*, QByteArray>> key;
        const char* at; // null: not found
    };
    const Step steps[] = {
        {"whole key", false, {{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "2"}, {"POZ", "1"}, {"ROST", kA}}, "r2"},
        {"a later part alone", false, {{"ROST", kA}}, nullptr},
        {"the fields before blank again", false, {{"TIP", "2"}}, "r7"},
        {"kept and one more", true, {{"SBOR", "1"}}, "r7"},
        {"a shorter value", false, {{"TIP", "1"}, {"SBOR", "2"}}, "r1"},
        {"kept and changed", true, {{"SBOR", "1"}, {"TABL", "1"}, {"POZ", "2"}}, "r3"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // EditKey reopens the buffer with its last values, while SetKey clears it first. That
        // choice is all that differs between the two kinds of step.
        s.edit ? t->EditKey() : t->SetKey();
        for (const auto& [f, v] : s.key)
            t->FieldByName(f).SetAsString(v);
        EXPECT_EQ(t->GotoKey(), s.at != nullptr);
        if (s.at) {
            EXPECT_EQ(t->FieldByName("N").AsString(), s.at);
        }
    }
}

// A search from bytes leaves the key buffer as a search from values does:
// EditKey reads and extends the same values, SetKey starts blank again.
TEST_F(DbfKeys, ASearchFromBytesLeavesTheKeyBufferAsTheValuesSearchDoes)
{
    // One search, then one edit of the key it left, then a second search. The string views in
    // search point at literals or at the global letters, so they outlive the loop.
    struct Case {
        const char* name;
        std::initializer_list<QByteArrayView> search;
        const char* indexAfter; // switched to before the key is edited; null: kept
        bool edit;              // EditKey, else SetKey
        std::initializer_list<std::pair<const char*, QByteArray>> assign;
        bool nearest; // GotoNearest, else GotoKey
    };
    // In "the typed length of the last part" the padding matters: comparing the two typed bytes
    // "11" stops at r8, while comparing the padded SBOR would go on to r5. The octal escape in
    // "1\02099" ends after three digits, giving the four bytes 31 10 39 39 for a field of three; a
    // hex escape would have taken in the digits after it.
    const Case cases[] = {
        {"whole key, a later part changed", {"1", "1", "1", "1", kA}, nullptr, true, {{"POZ", "2"}}, false},
        {"leading parts extended", {"1", "1"}, nullptr, true, {{"TABL", "2"}}, false},
        {"the typed length of the last part", {"1", "1"}, nullptr, true, {}, true},
        {"a value longer than its field", {"1", "1\02099"}, nullptr, true, {}, true},
        {"a miss, then mended", {"1", "3"}, nullptr, true, {{"SBOR", "1"}}, false},
        {"blank again", {"2", "1", "1"}, nullptr, false, {{"TABL", "1"}}, false},
        {"more values than parts", {"1", "1", "1", "1", kB, "r4"}, nullptr, true, {}, false},
        {"no values", {}, nullptr, true, {{"TIP", "1"}}, false},
        {"another tag after", {"1", "1", "1", "2", kA}, "TSTP_IND", true, {}, false},
    };
    // A second handle on the same file plays the values search, so the two buffers are compared
    // without either search disturbing the other.
    std::unique_ptr<Table> reference = dbf_test::open(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs one case on one handle and returns a transcript: the answer and record number of
        // the first search, the six buffer fields, then the answer and record number of the
        // second. Both handles start from the same tag and the last record, so any difference
        // comes from the way the first search was given its key.
        const auto run = [&](Table& table, bool fromBytes) {
            table.SetIndexName("TSTPR_IND");
            table.Last();
            QList<QByteArray> out;
            QList<QByteArray> values;
            for (const QByteArrayView v : c.search)
                values.append(v.toByteArray());
            const bool found = fromBytes ? table.FindKeyBytes(c.search) : table.FindKey(values);
            out.append(QByteArray::number(found) + ":" + QByteArray::number(table.RecNo()));
            if (c.indexAfter)
                table.SetIndexName(c.indexAfter);
            // From here until the second search FieldByName reads and writes the key buffer, not
            // the current record.
            c.edit ? table.EditKey() : table.SetKey();
            // N is read although it is not part of the tag, so a sixth search value that ended up
            // in the buffer of one handle only would show.
            for (const char* f : {"TIP", "SBOR", "TABL", "POZ", "ROST", "N"})
                out.append(table.FieldByName(f).AsString());
            for (const auto& [f, v] : c.assign)
                table.FieldByName(f).SetAsString(v);
            // Stays true for GotoNearest, whose result is judged by the record number alone.
            bool again = true;
            if (c.nearest)
                table.GotoNearest();
            else
                again = table.GotoKey();
            out.append(QByteArray::number(again) + ":" + QByteArray::number(table.RecNo()));
            return out;
        };
        const QList<QByteArray> expected = run(*reference, false);
        EXPECT_EQ(run(*t, true), expected);
        EXPECT_EQ(t->State(), DataSetState::Browse);
    }
}

// From every record of every view, a search ahead ends as the plain search
// does: the same answer, the same record, the same scroll notices.
TEST_F(DbfKeys, SearchAheadEndsAsThePlainSearchFromEveryRecord)
{
    using Key = std::vector<QByteArray>;
    // The list mixes stored keys, absent ones between stored keys, leading parts only, and keys
    // below ("0") and above ("9") the whole table. A key must have 1, 2, 4 or 5 values, because
    // the find lambda below sends other sizes to a branch that reads k[4].
    const std::vector<Key> keys = {
        {"1", "1", "1", "1", kA}, {"1", "1", "1", "1", kB},     {"1", "1", "1", "1", kYa},
        {"1", "1", "1", "2", kA}, {"1", "1", "1", "2", kB},     {"1", "1", "2", "1", kA},
        {"1", "2", "1", "1", kA}, {"1", "2", "1", "1", kB},     {"2", "1", "1", "1", kA},
        {"2", "1", "1", "1", kB}, {"1", "1\x10", "1", "1", kA}, {"1", "1"},
        {"1", "1", "1", "1"},     {"0", "1", "1", "1", kA},     {"9"},
    };
    // A view hides rows from both handles in the same way. Hidden rows matter because a search
    // moving ahead can meet them between its start and its goal, or find that the goal itself is
    // hidden.
    struct View {
        const char* name;
        QByteArray filter; // empty: none
        bool range;        // TIP "1" only
    };
    const View views[] = {
        {"all", {}, false},
        {"a duplicate hidden", "N <> 'r6'", false},
        {"the next letter hidden", "N <> 'r4'", false},
        {"a range", {}, true},
    };
    auto plain = dbf_test::open(path);
    plain->SetIndexName("TSTPR_IND");
    // One counter per handle, raised by that handle's own AfterScroll, so the notices can be
    // compared as numbers.
    int aheadScrolls = 0, plainScrolls = 0;
    t->AfterScroll = [&](Table&) { ++aheadScrolls; };
    plain->AfterScroll = [&](Table&) { ++plainScrolls; };
    // The search calls take a braced list, whose length is fixed in the source, so each key size
    // needs its own call.
    const auto find = [](Table& table, const Key& k, bool ahead) {
        switch (k.size()) {
        case 1:
            return ahead ? table.FindKeyBytesAhead({k[0]}) : table.FindKeyBytes({k[0]});
        case 2:
            return ahead ? table.FindKeyBytesAhead({k[0], k[1]}) : table.FindKeyBytes({k[0], k[1]});
        case 4:
            return ahead ? table.FindKeyBytesAhead({k[0], k[1], k[2], k[3]})
                         : table.FindKeyBytes({k[0], k[1], k[2], k[3]});
        default:
            return ahead ? table.FindKeyBytesAhead({k[0], k[1], k[2], k[3], k[4]})
                         : table.FindKeyBytes({k[0], k[1], k[2], k[3], k[4]});
        }
    };
    for (const View& v : views) {
        // Filter and range are set anew on both handles for each view. Without CancelRange a range
        // from an earlier view would stay in force for a later one.
        for (Table* table : {t.get(), plain.get()}) {
            table->SetFilter(v.filter);
            table->SetFiltered(!v.filter.isEmpty());
            if (v.range)
                table->SetRange({"1"}, {"1"});
            else
                table->CancelRange();
        }
        // The count covers visible rows only: 8 for the first view and 7 for each of the others.
        // With 15 keys that makes 29 * 15 = 435 searches on each handle.
        const int count = int(t->RecordCount());
        for (int at = 0; at < count; ++at) {
            for (const Key& k : keys) {
                const QByteArray trace = QByteArray(v.name) + " from record " + QByteArray::number(at) + " seeking " +
                                         QByteArrayList(k.begin(), k.end()).join('|').toHex();
                SCOPED_TRACE(trace.toStdString());
                // Both handles are placed by the same steps, and the assertion on RecNo stops the
                // test if they do not start level, as the comparisons after it would mean nothing.
                t->First();
                t->MoveBy(at);
                plain->First();
                plain->MoveBy(at);
                ASSERT_EQ(t->RecNo(), plain->RecNo());
                // Reset after the positioning, since First and MoveBy may raise notices of their
                // own that do not belong to the search.
                aheadScrolls = plainScrolls = 0;
                EXPECT_EQ(find(*t, k, true), find(*plain, k, false));
                EXPECT_EQ(t->RecNo(), plain->RecNo());
                EXPECT_EQ(aheadScrolls, plainScrolls);
                // The end flag is compared as well, because a search that runs ahead past the last
                // row must not leave the cursor marked as at the end when the plain search does
                // not.
                EXPECT_EQ(t->Eof(), plain->Eof());
                EXPECT_EQ(t->State(), DataSetState::Browse);
            }
        }
    }
}

// The handle t stands on a record whose key another handle then removes or changes, so the place
// it would search ahead from is no longer in the tag. In the second case r6 goes to the end with
// TIP "9"; starting from there would run past r4, so the search must still find what lies after
// the old place.
TEST_F(DbfKeys, SearchAheadFollowsARecordAnotherHandleDeletedOrMoved)
{
    std::unique_ptr<Table> other;
    struct Case {
        const char* name;
        quint32 standOn;
        bool move; // else delete
        QByteArray letter;
        const char* at; // null: not found
    };
    const Case cases[] = {
        {"the record after a deleted one", 6, false, kB, "r4"},
        {"a moved record's old place", 6, true, kB, "r4"},
        {"a miss after a moved record's old place", 4, true, kYa, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its table, so each gets a new file, named 0.dbf to 2.dbf from its
        // place in the array. The other handle is opened after this because openAt also changes
        // path.
        openAt(QStringLiteral("%1.dbf").arg(int(&c - cases)));
        other = dbf_test::open(path);
        other->SetIndexName("TSTPR_IND");
        // Both handles go to the same record by number; t then stays put while the other one
        // writes.
        ASSERT_TRUE(t->GotoBookmark(Bookmark{c.standOn}));
        ASSERT_TRUE(other->GotoBookmark(Bookmark{c.standOn}));
        if (c.move) {
            other->Edit();
            other->FieldByName("TIP").SetAsString("9");
            other->Post();
        } else {
            other->Delete();
        }
        // Taken after the other handle's write, so a miss is measured from where t still stands.
        const quint32 before = t->RecNo();
        EXPECT_EQ(t->FindKeyBytesAhead({"1", "1", "1", "1", c.letter}), c.at != nullptr);
        if (c.at)
            EXPECT_EQ(t->FieldByName("N").AsString(), c.at);
        else
            EXPECT_EQ(t->RecNo(), before);
    }
}

// The search must skip rows the filter hides, not stop at the first key that matches. With r5
// hidden, r6 answers for the same key. Under the second filter r7 has the right TIP but the wrong
// letter, so the answer is false.
TEST_F(DbfKeys, KeySearchSeesOnlyFilteredRows)
{
    t->SetFilter("N <> 'r5'");
    t->SetFiltered(true);
    ASSERT_TRUE(gotoKey({{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "1"}, {"POZ", "1"}}));
    EXPECT_EQ(t->FieldByName("N").AsString(), "r6");
    // Filtering is still switched on, so the new expression takes effect without another
    // SetFiltered.
    t->SetFilter("ROST = '" + kB + "'");
    EXPECT_FALSE(gotoKey({{"TIP", "2"}}));
}

// GotoNearest goes to the first key not below the typed one. POZ "3" falls after r3 and lands on
// r2. Unlike GotoKey it does not pad the last value: TIP "1" and SBOR "1" compare as the two bytes
// "11", which r8 already satisfies. An empty TIP compares no bytes, so the first record fits.
TEST_F(DbfKeys, GotoNearestComparesTheTypedLengthAndEndsOnTheLastRecord)
{
    struct Case {
        const char* name;
        QList<std::pair<const char*, QByteArray>> key;
        const char* at;
    };
    const QList<Case> cases = {
        {"between keys", {{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "1"}, {"POZ", "3"}}, "r2"},
        {"typed prefix finds a packed byte below blank", {{"TIP", "1"}, {"SBOR", "1"}}, "r8"},
        {"exact key", {{"TIP", "1"}, {"SBOR", "2"}}, "r1"},
        {"past the last key", {{"TIP", "9"}}, "r7"},
        {"empty value is the lowest", {{"TIP", ""}}, "r8"},
    };
    for (const Case& c : cases) {
        t->First();
        t->SetKey();
        for (const auto& [f, v] : c.key)
            t->FieldByName(f).SetAsString(v);
        t->GotoNearest();
        EXPECT_EQ(t->FieldByName("N").AsString(), c.at) << c.name;
        // Also holds for TIP "9", where no key is high enough: the cursor rests on the last
        // record, not beyond it.
        EXPECT_FALSE(t->Eof()) << c.name;
    }
}

// Both ends are inclusive, and an end with fewer values covers whatever follows in the remaining
// parts. A range with SBOR "1" leaves out r8, whose 0x10 sorts below the blank that pads the
// start. An end value of 0xFF sorts above any POZ here, so it takes in r3 as well. A start above
// the end gives no rows and no error.
TEST_F(DbfKeys, RangesCoverLeadingFieldsAndCombineWithFilters)
{
    struct Case {
        const char* name;
        QList<QByteArray> start;
        QList<QByteArray> end;
        QList<QByteArray> rows;
    };
    const QList<Case> cases = {
        {"one position, all growth letters", {"1", "1", "1", "1", kA}, {"1", "1", "1", "1", kYa}, {"r5", "r6", "r4"}},
        {"leading field only covers every value of the rest", {"2"}, {"2"}, {"r7"}},
        {"two leading fields", {"1", "1"}, {"1", "1"}, {"r5", "r6", "r4", "r3", "r2"}},
        {"sentinel 0xFF end", {"1", "1", "1"}, {"1", "1", "1", "\xFF"}, {"r5", "r6", "r4", "r3"}},
        {"empty range", {"3"}, {"4"}, {}},
        {"start above end", {"2"}, {"1"}, {}},
    };
    for (const Case& c : cases) {
        t->SetRange(c.start, c.end);
        EXPECT_EQ(column(*t, "N"), c.rows) << c.name;
        EXPECT_EQ(t->RecordCount(), c.rows.size()) << c.name;
    }
    // Range plus filter: growth letter А only.
    t->SetRange({"1", "1", "1", "1"}, {"1", "1", "1", "1"});
    // The range alone holds r5, r6 and r4; the filter then removes r4, which has the other letter.
    t->SetFilter("ROST = '" + kA + "'");
    t->SetFiltered(true);
    EXPECT_EQ(column(*t, "N"), (QList<QByteArray>{"r5", "r6"}));
    EXPECT_EQ(t->RecordCount(), 2);
    // Switching the index keeps the record and drops the range.
    t->Last();
    EXPECT_EQ(t->FieldByName("N").AsString(), "r6");
    // The filter stays on across the switch. After it is turned off a count of 8, not the 3 rows
    // of the old range, shows that the range is gone.
    t->SetIndexName("TSTP_IND");
    EXPECT_EQ(t->FieldByName("N").AsString(), "r6");
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 8);
}

// The start key is TIP "1", SBOR "1", blank TABL and POZ, then the second letter. As a blank sorts
// below "1", r5 with TABL "1" is already above the start, so the letter excludes nothing. If the
// blanks were skipped instead, r5 and r6 would be lost.
TEST_F(DbfKeys, RangeBuiltFieldByField)
{
    t->SetRangeStart();
    t->FieldByName("TIP").SetAsString("1");
    t->FieldByName("SBOR").SetAsString("1");
    t->FieldByName("ROST").SetAsString(kB); // ROST after unassigned TABL, POZ: they count as blanks
    t->SetRangeEnd();
    t->FieldByName("TIP").SetAsString("1");
    t->FieldByName("SBOR").SetAsString("1");
    t->FieldByName("TABL").SetAsString("\xFF");
    t->ApplyRange();
    EXPECT_EQ(column(*t, "N"), (QList<QByteArray>{"r5", "r6", "r4", "r3", "r2"}));
    t->CancelRange();
    EXPECT_EQ(t->RecordCount(), 8);
    // A range needs an active tag; in record order SetRangeStart throws.
    EXPECT_THROW(
        [&] {
            t->SetIndexName("");
            t->SetRangeStart();
        }(),
        DbfError);
}

// Writing TIP "0" moves r2 from sixth place to first in the tag, while its record number stays 2.
// Next must then give r8; continuing from the old place would give r1.
TEST_F(DbfKeys, PostFollowsTheRecordToItsNewPlace)
{
    ASSERT_TRUE(gotoKey({{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "2"}})); // r2
    t->Edit();
    t->FieldByName("TIP").SetAsString("0");
    t->Post();
    EXPECT_EQ(t->FieldByName("N").AsString(), "r2");
    EXPECT_EQ(t->RecNo(), 2u);
    t->Next();
    EXPECT_EQ(t->FieldByName("N").AsString(), "r8") << "continues from the record's new place";
    // The first Prior returns to r2 and the second finds nothing before it, which sets Bof and
    // leaves the cursor on r2.
    t->Prior();
    t->Prior();
    EXPECT_TRUE(t->Bof());
    EXPECT_EQ(t->FieldByName("N").AsString(), "r2");
    EXPECT_TRUE(t->CheckIntegrity().isEmpty());
}

// The new row has the second letter, so the filter hides it, yet it stays current after Post. Its
// key sorts directly after r3, so Next gives r2, the next visible row from there.
TEST_F(DbfKeys, AppendedRowOutsideTheFilterStaysCurrentUntilMoved)
{
    t->SetFilter("ROST = '" + kA + "'");
    t->SetFiltered(true);
    ASSERT_TRUE(gotoKey({{"TIP", "1"}, {"SBOR", "1"}, {"TABL", "1"}, {"POZ", "2"}}));
    t->Append();
    t->FieldByName("TIP").SetAsString("1");
    t->FieldByName("SBOR").SetAsString("1");
    t->FieldByName("TABL").SetAsString("1");
    t->FieldByName("POZ").SetAsString("2");
    t->FieldByName("ROST").SetAsString(kB);
    t->FieldByName("N").SetAsString("new");
    t->Post();
    EXPECT_EQ(t->RecNo(), 9u);
    EXPECT_EQ(t->FieldByName("N").AsString(), "new");
    t->Next();
    EXPECT_EQ(t->FieldByName("N").AsString(), "r2");
    // Counts the seven rows with the first letter; neither r4 nor the new row is among them, even
    // though nine records exist.
    EXPECT_EQ(t->RecordCount(), 7);
}

// The handle t must find its way on when its own record has gone and the next one has moved. After
// r5 the order was r6, r4; with r6 moved to the end, Next has to give r4, and the walk meets r6
// last.
TEST_F(DbfKeys, WalkContinuesWhenAnotherHandleMovesOrDeletesItsRecord)
{
    auto other = dbf_test::open(path);
    other->SetIndexName("TSTPR_IND");
    t->First();
    t->Next(); // r5
    ASSERT_EQ(t->FieldByName("N").AsString(), "r5");

    // The other handle deletes r5 and moves r6 to the end.
    ASSERT_TRUE(other->GotoBookmark(Bookmark{5}));
    other->Delete();
    ASSERT_TRUE(other->GotoBookmark(Bookmark{6}));
    other->Edit();
    other->FieldByName("TIP").SetAsString("9");
    other->Post();

    t->Next();
    EXPECT_EQ(t->FieldByName("N").AsString(), "r4") << "next key after the deleted record's";
    EXPECT_EQ(t->RecordCount(), 7);
    QList<QByteArray> rest;
    for (; !t->Eof(); t->Next())
        rest << t->FieldByName("N").AsString();
    // Six rows, because r8 lies behind the starting point; together they make the count of 7 left
    // after one delete.
    EXPECT_EQ(rest, (QList<QByteArray>{"r4", "r3", "r2", "r1", "r7", "r6"}));
    EXPECT_TRUE(t->CheckIntegrity().isEmpty());
    EXPECT_TRUE(other->CheckIntegrity().isEmpty());
}

// As text "100.25" would sort before "3", so this order can only come from comparing numbers. The
// empty value falls between -2.5 and 3, where zero would be.
TEST_F(DbfKeys, NumericTagOrdersByValue)
{
    const QString p = dir.file("obp.dbf");
    dbf_test::makeTable(p, {"NN_POZ:N:8:2", "K:C:1"},
                        {{"10", "a"}, {"-2.5", "b"}, {"3", "c"}, {"", "d"}, {"100.25", "e"}});
    auto n = dbf_test::open(p);
    n->AddIndex("NN_IND", "NN_POZ");
    n->SetIndexName("NN_IND");
    EXPECT_EQ(column(*n, "K"), (QList<QByteArray>{"b", "d", "c", "a", "e"}));
    n->SetKey();
    n->FieldByName("NN_POZ").SetAsFloat(3);
    EXPECT_TRUE(n->GotoKey());
    EXPECT_EQ(n->FieldByName("K").AsString(), "c");
    n->SetKey();
    // No row holds 50, so the nearest key is the next higher one, 100.25. The text is turned into
    // a number for the search.
    n->FieldByName("NN_POZ").SetAsString("50");
    n->GotoNearest();
    EXPECT_EQ(n->FieldByName("K").AsString(), "e");
}

TEST_F(DbfKeys, TagDefinitionsAreCheckedAndManaged)
{
    EXPECT_THROW(t->AddIndex("BAD_IND", "TIP+NOPE"), DbfError);
    // The expression is valid, so only the name already in use can cause the error.
    EXPECT_THROW(t->AddIndex("TSTP_IND", "TIP"), DbfError) << "exists";
    EXPECT_THROW(t->SetIndexName("NONE_IND"), DbfError);
    t->SetIndexName("tstp_ind"); // letter case ignored
    t->DeleteIndex("TSTP_IND");
    EXPECT_TRUE(t->IndexName().isEmpty()) << "a dropped active tag leaves record order";
    EXPECT_EQ(recnos(*t), (QList<quint32>{1, 2, 3, 4, 5, 6, 7, 8}));
    t->Close();
    // Definitions outlive the handle: a second open finds them.
    Table again;
    // The definitions are read and the tag is chosen before Open. Only one is left: TSTP_IND was
    // dropped, and the failed BAD_IND left nothing behind.
    again.SetTableName(path);
    ASSERT_EQ(again.IndexDefs().size(), 1);
    EXPECT_EQ(again.IndexDefs()[0].expression, "TIP+SBOR+TABL+POZ+ROST");
    again.SetIndexName("TSTPR_IND");
    again.Open();
    EXPECT_EQ(again.FieldByName("N").AsString(), "r8");
}

TEST(DbfTagOrder, MatchesAReferenceSortForEveryKeyLength)
{
    // Random keys with duplicates over keys of 3, 12 and 20 bytes: of bytes
    // differing in every bit (some above 0x7F), of digits (the bits that
    // differ fit in one word), of two letters differing in one bit. Each tag is
    // dropped before the next is built, on tables of fewer records each time,
    // so builds take over the memory of earlier ones.
    struct Alphabet {
        const char* name;
        const char* letters;
        int rows;
    };
    // A fixed seed repeats the same data on each run with the same C library, so a failure can be
    // reproduced.
    std::srand(12345);
    for (const Alphabet& a : {Alphabet{"wide", "\x01 09AZaz\x80\x9F\xE0\xFF", 3000},
                              Alphabet{"digits", "0123456789", 2000}, Alphabet{"one bit", "ab", 1000}}) {
        SCOPED_TRACE(a.name);
        // strlen works because none of the alphabets contains a zero byte.
        const int letters = int(std::strlen(a.letters));
        TempDir dir;
        const QString path = dir.file("r.dbf");
        dbf::createTable(path, dbf_test::fields({"A:C:3", "B:C:9", "C:C:8"}));
        auto t = dbf_test::open(path);
        // Gives 0 to width letters. Field A takes at most one, so the wide alphabet yields only 12
        // distinct padded keys for 3000 rows (a blank and an empty value pad to the same key),
        // which makes long runs of equal keys.
        auto randomText = [&](int width) {
            QByteArray v;
            const int n = std::rand() % (width + 1);
            for (int i = 0; i < n; ++i)
                v += a.letters[std::rand() % letters];
            return v;
        };
        for (int i = 0; i < a.rows; ++i) {
            t->Append();
            t->FieldByName("A").SetAsString(randomText(1));
            t->FieldByName("B").SetAsString(randomText(9));
            t->FieldByName("C").SetAsString(randomText(8));
            t->Post();
        }
        struct Case {
            const char* tag;
            const char* expression;
            int width;
        };
        for (const Case& c : {Case{"A_IND", "A", 3}, Case{"AB_IND", "A+B", 12}, Case{"ABC_IND", "A+B+C", 20}}) {
            QList<std::pair<QByteArray, quint32>> reference;
            // The reference must be gathered in record order, since the stable sort below keeps
            // equal keys in the order they were read.
            t->SetIndexName("");
            for (t->First(); !t->Eof(); t->Next()) {
                QByteArray key;
                for (const char* f : {"A", "B", "C"}) {
                    // Adds whole fields until the key has the tag's width: 3 takes A, 12 takes A
                    // and B, 20 takes all three.
                    if (key.size() < c.width) {
                        const dbf::FieldDef& d = t->FieldByName(f).Def();
                        // Padded to the full field width, so the reference keys have the fixed
                        // length and trailing blanks that the tag compares.
                        key += t->FieldByName(f).AsString().leftJustified(d.width, ' ');
                    }
                }
                reference.append({key, t->RecNo()});
            }
            // QByteArray compares bytes as unsigned, so 0x80 sorts above "z" here as it must in
            // the tag. A sort that was not stable could swap equal keys and fail against a correct
            // tag.
            std::stable_sort(reference.begin(), reference.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            t->AddIndex(c.tag, c.expression);
            t->SetIndexName(c.tag);
            QList<quint32> expected;
            for (const auto& r : reference)
                expected << r.second;
            EXPECT_EQ(recnos(*t), expected) << c.tag;
            EXPECT_TRUE(t->CheckIntegrity().isEmpty());
            // Back to record order before the tag is dropped, so the drop does not act on the
            // active tag.
            t->SetIndexName("");
            t->DeleteIndex(c.tag);
        }
    }
}

// Checks lengths 0 to 20, so keys shorter than a machine word, exact multiples of one and those
// with a tail are covered.
TEST(DbfKeyBytes, ComparesAsMemcmpAtEveryLengthAndPlace)
{
    // Keys whose first difference is at each place, of bytes below and above
    // 0x7F, and whose later bytes order them the other way.
    const char bytes[] = {'\x00', '\x01', ' ', '0', 'A', '\x7F', '\x80', '\x9F', '\xE0', '\xFF'};
    for (int len = 0; len <= 20; ++len) {
        for (int at = 0; at < len; ++at) {
            for (const char x : bytes) {
                for (const char y : bytes) {
                    QByteArray a(len, 'k'), b(len, 'k');
                    a[at] = x;
                    b[at] = y;
                    // The bytes after the first difference pull the other way. A comparison that
                    // loads several bytes as one number with the wrong byte order would let them
                    // decide and get the sign wrong. When x equals y, the first later byte makes a
                    // the smaller key, or the keys are equal if there is none.
                    for (int later = at + 1; later < len; ++later)
                        uchar(x) < uchar(y) ? (a[later] = '\xFF', b[later] = '\x00')
                                            : (a[later] = '\x00', b[later] = '\xFF');
                    const int expected = std::memcmp(a.constData(), b.constData(), size_t(len));
                    const int got = dbf::compareKeyBytes(a.constData(), b.constData(), len);
                    // Only the signs are compared, because memcmp does not promise any particular
                    // size for its result.
                    ASSERT_EQ((got > 0) - (got < 0), (expected > 0) - (expected < 0))
                        << "length " << len << " at " << at << " " << int(uchar(x)) << " " << int(uchar(y));
                }
            }
        }
        // Equal keys must give 0; for length 0 this is the only check, as the loops above do not
        // run.
        EXPECT_EQ(dbf::compareKeyBytes(QByteArray(len, '\xFF').constData(), QByteArray(len, '\xFF').constData(), len),
                  0);
    }
}

TEST(DbfKeyBytes, SearchFindsTheFirstOfEveryKeyAndPrefixOverWideBytes)
{
    // Enough records for the tag to hold several blocks; keys of 12 bytes
    // (one word and a tail) with bytes above 0x7F.
    TempDir dir;
    const QString path = dir.file("w.dbf");
    dbf::createTable(path, dbf_test::fields({"A:C:3", "B:C:9"}));
    auto t = dbf_test::open(path);
    const char letters[] = "\x01 09Az\x80\x9F\xE0\xFF";
    std::srand(777);
    const auto text = [&](int width) {
        QByteArray v;
        // sizeof counts the closing zero byte of the literal, so one is taken off to keep it out
        // of the keys.
        for (int i = 0; i < width; ++i)
            v += letters[std::rand() % (sizeof(letters) - 1)];
        return v;
    };
    for (int i = 0; i < 6000; ++i) {
        t->Append();
        // Lengths run from 0 to 3 for A and 0 to 9 for B, so some keys end in padding blanks,
        // which sort above 0x01 and below the other letters.
        t->FieldByName("A").SetAsString(text(std::rand() % 4));
        t->FieldByName("B").SetAsString(text(std::rand() % 10));
        t->Post();
    }
    // By the key's bytes, unsigned: the tag's order.
    std::map<QByteArray, quint32> firstOfKey, firstOfA;
    // No tag is active yet, so records come in number order. emplace keeps the entry already
    // there, which leaves the lowest record number for each key.
    for (t->First(); !t->Eof(); t->Next())
        firstOfKey.emplace(t->FieldByName("A").AsString().leftJustified(3, ' ') +
                               t->FieldByName("B").AsString().leftJustified(9, ' '),
                           t->RecNo());
    // The map runs in key order, so the first key met with a given A is the first one the tag
    // holds for that prefix, and its record is the one a search by A alone must find.
    for (const auto& [key, recno] : firstOfKey)
        firstOfA.emplace(key.first(3), recno);
    t->AddIndex("AB_IND", "A+B");
    t->SetIndexName("AB_IND");
    for (const auto& [key, recno] : firstOfKey) {
        ASSERT_TRUE(t->FindKeyBytes({QByteArrayView(key).first(3), QByteArrayView(key).sliced(3)}))
            << key.toHex().constData();
        EXPECT_EQ(t->RecNo(), recno) << key.toHex().constData();
    }
    for (const auto& [a, recno] : firstOfA) {
        ASSERT_TRUE(t->FindKeyBytes({a})) << a.toHex().constData();
        EXPECT_EQ(t->RecNo(), recno) << a.toHex().constData();
    }
    // Keys not there, each sorting between two that are.
    for (const QByteArray& absent :
         {QByteArray("\x01\x01\x01\x02"), QByteArray("zzz\x80\x80\x80\x80\x80\x80\x80\x80\x7F")}) {
        // The bytes 0x02 and 0x7F are not in the alphabet, so these keys cannot have been
        // generated. The check guards that if the alphabet is changed.
        ASSERT_EQ(firstOfKey.count(absent.leftJustified(12, ' ')), 0u);
        EXPECT_FALSE(t->FindKeyBytes({QByteArrayView(absent).first(3), QByteArrayView(absent).sliced(3)}));
    }
}

// A row value starting with "*" becomes a deleted record: number 4 still takes its place in the
// file but gets no entry in the order. In the second case record 6 with "b" must come before
// record 5 with "c", after the equal keys of records 2 and 3.
TEST(DbfTagOrder, RecordsAlreadyInKeyOrderAndOneOutOfIt)
{
    struct Case {
        const char* name;
        std::vector<QList<QByteArray>> rows;
        QList<quint32> order;
    };
    const Case cases[] = {
        {"in order, equal keys and a deleted record", {{"a"}, {"b"}, {"b"}, {"*b"}, {"c"}, {"c"}}, {1, 2, 3, 5, 6}},
        {"the last one out of order", {{"a"}, {"b"}, {"b"}, {"*b"}, {"c"}, {"b"}}, {1, 2, 3, 6, 5}},
        {"one record", {{"z"}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.file("o.dbf");
        dbf_test::makeTable(path, {"K:C:2"}, c.rows);
        auto t = dbf_test::open(path);
        t->AddIndex("K_IND", "K");
        t->SetIndexName("K_IND");
        EXPECT_EQ(recnos(*t), c.order);
        EXPECT_TRUE(t->CheckIntegrity().isEmpty());
        // Record 1 is first in each case. Its new key "zz" sorts above the others, so it must move
        // to the end of the tag; with a single record, first and last are the same.
        t->First();
        t->Edit();
        t->FieldByName("K").SetAsString("zz");
        t->Post();
        EXPECT_EQ(recnos(*t).last(), 1u) << "the tag follows a write";
        EXPECT_TRUE(t->CheckIntegrity().isEmpty());
    }
}

// A search from bytes over a tag that names a field twice takes the values in
// turn as a search from values does (the later one wins); fields whose places
// differ by 64 are two fields. Every stored key, and keys not stored, find
// the same record either way.
TEST(DbfKeyBytes, ATagNamingAFieldTwiceIsSearchedAsFromValues)
{
    TempDir dir;
    const QString path = dir.file("twice.dbf");
    QStringList specs;
    // Seventy fields are needed to have pairs 64 places apart: F0 with F64 and F1 with F65.
    for (int i = 0; i < 70; ++i)
        specs << QStringLiteral("F%1:C:2").arg(i);
    std::vector<QList<QByteArray>> rows;
    for (const char* a : {"a", "b", "c"})
        for (const char* b : {"x", "y"}) {
            QList<QByteArray> row(70, "-");
            // Each such pair holds one value from a, b, c and one from x, y, so taking one field
            // for the other would search for the wrong value and show in the result.
            row[0] = a;
            row[1] = b;
            row[64] = b;
            row[65] = a;
            rows.push_back(row);
        }
    dbf_test::makeTable(path, specs, rows);
    auto t = dbf_test::open(path);
    const struct {
        const char* tag;
        const char* expression;
        // Field numbers in the order the expression names them; -1 fills the unused place of a
        // two-field tag.
        int fields[3];
    } tags[] = {{"TWICE_IND", "F1+F0+F1", {1, 0, 1}},
                {"APART_IND", "F0+F64", {0, 64, -1}},
                {"THREE_IND", "F1+F65+F0", {1, 65, 0}}};
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag.tag);
        t->AddIndex(tag.tag, tag.expression);
        // Opened after AddIndex, so this handle finds the new tag in the file.
        std::unique_ptr<Table> reference = dbf_test::open(path);
        reference->SetIndexName(tag.tag);
        t->SetIndexName(tag.tag);
        std::vector<QList<QByteArray>> searches;
        for (const QList<QByteArray>& row : rows) {
            QList<QByteArray> values;
            for (const int f : tag.fields)
                if (f >= 0)
                    values << row[f];
            searches.push_back(values);
            searches.push_back(values.mid(0, 1));
            // Changes only the third value. For F1+F0+F1 and the row a, x the search is x, a, y:
            // the later y wins for F1, so the key becomes y, a, y and finds the row a, y. For
            // F1+F65+F0 the changed value goes to F0, which never holds x or y, so it misses.
            if (values.size() == 3)
                searches.push_back({values[0], values[1], values[0] == "x" ? "y" : "x"});
        }
        searches.push_back({"z"});
        searches.push_back({"a", "q"});
        for (const QList<QByteArray>& values : searches) {
            SCOPED_TRACE(values.join(',').toStdString());
            const bool expected = reference->FindKey(values);
            // The views point into values, which lives until the end of this pass of the loop.
            std::vector<QByteArrayView> views(values.begin(), values.end());
            bool found = false;
            switch (views.size()) {
            case 1:
                found = t->FindKeyBytes({views[0]});
                break;
            case 2:
                found = t->FindKeyBytes({views[0], views[1]});
                break;
            default:
                found = t->FindKeyBytes({views[0], views[1], views[2]});
            }
            EXPECT_EQ(found, expected);
            if (expected) {
                EXPECT_EQ(t->RecNo(), reference->RecNo());
            }
        }
    }
}
