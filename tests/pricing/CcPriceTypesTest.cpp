/*
 * Checks the tables that turn a split resource code into a price type or an index, the rows and
 * tables of character codes, and the lists of resource lines and estimate elements. The interval
 * tables are filled, sorted and only then searched; a search picks the last interval whose lower
 * bound is not above the key, and the upper bound then decides whether its type counts. Tables
 * that share their data are copied, read and changed to see when the sharing ends. The resource
 * line list is checked for order and also for addresses, since its lines must stay put while
 * others come and go.
 */
#include "pricing/CcPriceTypes.h"
#include "pricing/CcOpredsTabl.h"
#include "pricing/CcResources.h"

#include "core/CcExc.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

TEST(CcDefPriceTypes, AMissingKindThrowsAndIsNotInserted)
{
    CcDefPriceTypes types;
    EXPECT_THROW(types.Get(1), CcExc_DefPriceTypes);
    types.Set(1, kTypeG);
    types.Set(4, kTypeM);
    EXPECT_EQ(types.Get(4), kTypeM);
    try {
        types.Get(3);
        FAIL() << "kind 3 is not set";
    } catch (const CcExc_DefPriceTypes& e) {
        EXPECT_EQ(e.GetText(), "Не задан тип цены.");
    }
    // Still the two kinds set above: the failed Get of kind 3 must not leave a default entry
    // behind, as operator[] of a map would.
    EXPECT_EQ(types.Count(), 2);
    EXPECT_FALSE(types.Contains(3));
}

// A copy shares the table until one side changes; reading never detaches.
TEST(CcDefPriceTypes, CopiesShareUntilChanged)
{
    const CcDefPriceTypes source = defaultPriceTypes();
    CcDefPriceTypes copy = source;
    EXPECT_TRUE(copy.SharesWith(source));
    EXPECT_EQ(copy.Get(2), kTypeZh);
    EXPECT_TRUE(copy.SharesWith(source));
    copy.Set(2, kTypeI);
    EXPECT_FALSE(copy.SharesWith(source));
    EXPECT_EQ(source.Get(2), kTypeZh);
    // Clearing the copy empties its own table only; the source keeps its five kinds.
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(source.Count(), 5);
}

// Ten intervals, so that the search halves its range more than once.
CcResourcePriceTypes tenIntervals()
{
    CcResourcePriceTypes types;
    // Inserted from the highest to the lowest, so the order comes from Sort and not from the
    // filling. Interval i runs from i*10 to i*10+4 with type 'a'+i: for i = 4 that is 40 to 44
    // with type 'e'. The numbers 45 to 49 are left as a gap.
    for (int i = 9; i >= 0; --i) {
        // Padding to six characters on the left makes byte order agree with number order: "     5"
        // sorts before "    10", while "5" would sort after "10".
        const QByteArray low = QByteArray::number(i * 10).rightJustified(6, ' ');
        const QByteArray high = QByteArray::number(i * 10 + 4).rightJustified(6, ' ');
        types.Insert(
            interval("С", low.constData(), "", "С", high.constData(), "", static_cast<unsigned char>('a' + i)));
    }
    types.Sort();
    return types;
}

// Bytes compare unsigned: Cyrillic letters (1251) after Latin ones and
// digits, in the first byte and after it.
TEST(CompareCodeBytes, UnsignedBytesThenLength)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"A", "С", -1},  {"С", "A", 1},   {"Я", "я", -1},      {"я", "Я", 1},     {"С1", "Ся", -1},
        {"Ся", "С1", 1}, {"С", "С1", -1}, {"С1", "С", 1},      {"С12", "С12", 0}, {"", "", 0},
        {"", "A", -1},   {"1", "", 1},    {"С 10", "С 9", -1},
    };
    for (const auto& c : cases) {
        // The comparison works on the one-byte 1251 text, so the literals are converted first; in
        // UTF-8 each Cyrillic letter would be two bytes.
        const QByteArray a = Str::CStr(c.a).toAnsi();
        const QByteArray b = Str::CStr(c.b).toAnsi();
        const int order = CompareCodeBytes(a, b);
        // Only the sign of the result is compared, reduced to -1, 0 or 1, so the size of the
        // returned number is free to vary.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST(CcResourcePriceTypes, FindIntervalAtTheBounds)
{
    const CcResourcePriceTypes types = tenIntervals();
    ASSERT_TRUE(types.IsSorted());
    // The interval and the type are separate answers. Key 47 finds interval 4, whose lower bound
    // 40 is the last one not above it, yet gets type 0 because the upper bound is 44.
    const struct {
        const char* key;
        int interval;
        unsigned char type;
    } cases[] = {
        {"Б", -1, 0},        // before every lower bound
        {"С", -1, 0},        // a shorter text before the bound it begins
        {"С     0", 0, 'a'}, // the first lower bound
        {"С     4", 0, 'a'}, // an upper bound belongs to its interval
        {"С     5", 0, 0},   // past the upper bound, before the next lower one
        {"С    10", 1, 'b'}, {"С    47", 4, 0},  {"С    50", 5, 'f'},
        {"С    93", 9, 'j'}, {"С    94 ", 9, 0}, // longer than the upper bound it begins with
        {"С   100", 9, 0},                       // "   100" sorts after "    90": right-aligned texts
        {"Т", 9, 0},                             // after every interval: the last one, beyond its upper bound
    };
    for (const auto& c : cases) {
        EXPECT_EQ(types.FindInterval(Str::CStr(c.key)), c.interval) << c.key;
        // The first letter becomes part one and the rest part two, so the joined parts give the
        // same key that FindInterval was asked for.
        const CcKodSplit code(Str::CStr(c.key).Left(1), Str::CStr(c.key).mid(1), "", "");
        EXPECT_EQ(types.GetPriceType(code), c.type) << c.key;
    }
}

// The halving search finds what a walk over all intervals finds.
TEST(CcResourcePriceTypes, FindIntervalAgreesWithAWalk)
{
    const CcResourcePriceTypes types = tenIntervals();
    // The range runs past the last lower bound, 90, so the keys from 90 to 119 must all stay at
    // interval 9.
    for (int n = 0; n < 120; ++n) {
        const Str::CStr key = Str::CStr("С") + QString::number(n).rightJustified(6, u' ');
        int expected = -1;
        for (int i = 0; i < types.Count(); ++i) {
            // The list is in ascending order, so the last hit of the walk is the greatest lower
            // bound not above the key: for 37 it hits 0, 10, 20 and 30 and ends with 3.
            if (CompareCodeBytes(types.At(i).LowerBytes(), key.toAnsi()) <= 0)
                expected = i;
        }
        EXPECT_EQ(types.FindInterval(key), expected) << n;
    }
}

// Intervals of one lower bound: a key takes the last of them in the sorted
// list, whichever place the run of equal bounds has.
TEST(CcResourcePriceTypes, EqualLowerBoundsGiveTheLastOfThem)
{
    // The number of intervals put ahead of the equal pair, which moves the pair to different
    // places in the halved range. With 4 the sorted list is П at 0 to 3, the С pair at 4 and 5,
    // and Т at 6; with 0 the pair comes first.
    for (const int before : {0, 1, 4}) {
        SCOPED_TRACE(before);
        CcResourcePriceTypes types;
        for (int i = 0; i < before; ++i)
            types.Insert(
                interval("П", QByteArray::number(i).rightJustified(6, ' ').constData(), "", "П", "999999", "", kTypeI));
        types.Insert(interval("С", "   100", "", "С", "   199", "", kTypeM));
        types.Insert(interval("С", "   100", "", "С", "   150", "", kTypeI));
        types.Insert(interval("Т", "      ", "", "Т", "999999", "", kTypeM));
        types.Sort();
        const int last = before + 1;
        EXPECT_EQ(types.FindInterval(Str::CStr("С   120")), last);
        EXPECT_EQ(types.FindInterval(Str::CStr("С   100")), last);
        // Compared with the type of whatever stands at that place, so the test does not depend on
        // how Sort orders the two equal bounds. Both upper bounds, 199 and 150, cover 120, so
        // either one gives a type.
        EXPECT_EQ(types.GetPriceType(split("С", "120")), types.At(last).GetPriceType());
        // Just below the pair: the answer is the interval ahead of it, or -1 when there is none.
        EXPECT_EQ(types.FindInterval(Str::CStr("С    99")), before - 1);
        EXPECT_EQ(types.FindInterval(Str::CStr("Т     5")), before + 2);
    }
}

TEST(CcResourcePriceTypes, AListNeverSortedOrEmptyGivesNoType)
{
    CcResourcePriceTypes types;
    EXPECT_EQ(types.GetPriceType(split("С", "101")), 0);
    types.Insert(interval("С", "      ", "", "С", "999999", "яяяяя", kTypeM));
    // Even a single interval counts as unsorted until Sort is called, and until then a search
    // answers -1 and type 0, without throwing.
    EXPECT_FALSE(types.IsSorted());
    EXPECT_EQ(types.FindInterval(Str::CStr("С   101")), -1);
    EXPECT_EQ(types.GetPriceType(split("С", "101")), 0);
    types.Sort();
    EXPECT_EQ(types.GetPriceType(split("С", "101")), kTypeM);
    // A change clears the mark.
    types.Insert(interval("Х", "      ", "", "Х", "999999", "", kTypeI));
    EXPECT_EQ(types.GetPriceType(split("С", "101")), 0);
}

TEST(CcResourcePriceTypes, TheKeyIsPartsOneToThree)
{
    // The fourth part varies between "1", "7" and "9999" in the cases and must not affect the
    // type; in З the second part does, 999 giving one type and 1000 the next.
    const CcResourcePriceTypes types = gesnPriceTypes();
    const struct {
        CcKodSplit code;
        unsigned char type;
    } cases[] = {
        {split("З", "1", "", "1"), kTypeG},
        {split("З", "999", "99", "1"), kTypeG},
        {split("З", "1000", "", "1"), kTypeZh},
        {split("З", "10000"), 0},
        {split("Х", "91", "", "7"), kTypeI},
        {split("С", "101", "1", "9999"), kTypeM},
        {split("П", "1"), kTypeM},
        {split("Т", "1"), kTypeT},
        {split("Ж", "1"), 0},
        {split("О", "361100"), 0},
        {CcKodSplit("", "", "", "С101"), 0}, // empty parts 1 to 3: no search
        {CcKodSplit(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(types.GetPriceType(c.code), c.type) << c.code.Text().toStdString();
}

TEST(CcResourcePriceTypes, CopiesAndOutOfRange)
{
    const CcResourcePriceTypes source = gesnPriceTypes();
    CcResourcePriceTypes copy = source;
    EXPECT_TRUE(copy.SharesWith(source));
    EXPECT_EQ(copy.GetPriceType(split("С", "101")), kTypeM);
    EXPECT_TRUE(copy.SharesWith(source)) << "reading does not detach";
    // The width belongs to the content: it is 6 for this list and goes back to 0 when the list is
    // cleared.
    EXPECT_EQ(copy.GetSborWidth(), 6);
    EXPECT_EQ(copy, source);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.GetSborWidth(), 0);
    EXPECT_EQ(source.Count(), 6);
    // With six intervals the last valid position is 5, so 6 is the first one that must throw.
    EXPECT_THROW(source.At(6), CcExc_ResourcePriceTypesOutOfRange);
    EXPECT_THROW(source.At(-1), CcExc_ResourcePriceTypesOutOfRange);
}

TEST(CcResourceIndexes, TheKeyIsPartsOneAndTwo)
{
    CcResourceIndexes indexes;
    CcResourceIndex index;
    index.SetLowerBound("С", "   101");
    index.SetUpperBound("С", "   199");
    index.SetIndex({1.5L, 0.5L});
    indexes.Insert(index);
    EXPECT_EQ(indexes.GetIndex(split("С", "101", "1", "1")), cResourceIndex::Idx()) << "searched only when sorted";
    indexes.Sort();
    EXPECT_EQ(indexes.GetIndex(split("С", "150", "1", "1")), (cResourceIndex::Idx{1.5L, 0.5L}));
    // 200 lies past the upper bound 199, and the next key has a letter with no interval; both give
    // the pair 1 and 1, which leaves a price unchanged when multiplied by it.
    EXPECT_EQ(indexes.GetIndex(split("С", "200")), (cResourceIndex::Idx{1.0L, 1.0L}));
    EXPECT_EQ(indexes.GetIndex(split("Х", "150")), (cResourceIndex::Idx{1.0L, 1.0L}));
    EXPECT_THROW(indexes.At(1), CcExc_ResourceIndexesOutOfRange);
}

// Has answers for its table of positions and characters only.
TEST(CcOpredRow, HasByTable)
{
    // The characters that may be asked about at each of the nine positions. Has must answer false
    // for others, even when the row holds that very character there.
    const char* const allowed[] = {" 1", " 123", " ", " ", "0123456789:", " 12345", " 12", " 123456789:", " 1"};
    for (int position = 0; position < 9; ++position) {
        for (int ch = 0; ch < 256; ++ch) {
            const bool known = ch > 0 && std::string(allowed[position]).find(char(ch)) != std::string::npos;
            CcOpredRow with;
            CcOpredRow without;
            for (int i = 0; i < 9; ++i) {
                with.Insert(static_cast<unsigned char>(i == position ? ch : 'x'));
                // Flipping the lowest bit gives a different character at the asked position only.
                // For position 4 and '0' (48) this row holds '1' there, so code 4048 must be false
                // here and true for the other row.
                without.Insert(static_cast<unsigned char>(i == position ? ch ^ 1 : 'x'));
            }
            // A code is the position times 1000 plus the character, so the largest one here is
            // 8255 and fits a short.
            const short code = static_cast<short>(position * 1000 + ch);
            EXPECT_EQ(with.Has(code), known) << code;
            EXPECT_FALSE(without.Has(code)) << code;
        }
    }
}

TEST(CcOpredRow, EdgeCases)
{
    CcOpredRow row;
    // Eight characters fill positions 0 to 7: '1' at 0, '3' at 2, '0' at 4, '2' at 6 and blanks at
    // the odd positions.
    for (const char ch : std::string("1 3 0 2 "))
        row.Insert(static_cast<unsigned char>(ch));
    EXPECT_EQ(row.GetCode(0), 49);
    EXPECT_EQ(row.GetCode(4), 4048);
    EXPECT_TRUE(row.Has(4048));
    EXPECT_FALSE(row.Has(4032)) << "no blank is asked at position 4";
    EXPECT_TRUE(row.Has(5032));
    EXPECT_FALSE(row.Has(5033));
    // A blank may be asked about at position 8, but this row ends at 7. The length of the row is
    // checked, so a row must be filled up to the position asked for.
    EXPECT_THROW(row.Has(8032), CcOpredRow::Exc_OutOfRange) << "position 8 is past the row";
    EXPECT_THROW(row.GetChar(8), CcOpredRow::Exc_OutOfRange);
}

TEST(CcOpredsTabl, AMissingLetterThrowsAndIsNotInserted)
{
    CcOpredsTabl table;
    CcOpredRow row;
    row.Insert('1');
    // The table is keyed by the 1251 byte of the letter. For a letter that is not there, Find
    // answers with a null pointer while Get throws.
    table.Set(0xCF, row); // П
    EXPECT_EQ(table.Get(0xCF).GetChar(0), '1');
    EXPECT_EQ(table.Find(0xD0), nullptr);
    EXPECT_THROW(table.Get(0xD0), CcExc_OpredsOutOfRange);
    EXPECT_EQ(table.Count(), 1);
    const CcOpredsTabl copy = table;
    EXPECT_TRUE(copy.SharesWith(table));
    // Set on a shared table gives this side its own data first, so the copy keeps its single
    // letter.
    table.Set(0xD0, row);
    EXPECT_FALSE(copy.SharesWith(table));
    EXPECT_EQ(copy.Count(), 1);
}

// Only the code text and the split code vary between lines; the other arguments are the same for
// every line the tests make.
CcResource listLine(const char* kod, const CcKodSplit& code)
{
    CcResource r;
    r.Set(kod, code, "т", "", 1, false, 0);
    return r;
}

// Reads the codes by position, so one comparison with an expected vector checks the count and the
// order together.
std::vector<Str::CStr> kods(const CcResources& lines)
{
    std::vector<Str::CStr> out;
    for (int i = 0; i < lines.Count(); ++i)
        out.push_back(lines.Get(i).GetKod());
    return out;
}

TEST(CcResources, InsertAtAPosition)
{
    CcResources lines;
    // The letter С takes two bytes in UTF-8, so kod + 2 skips it and leaves the digits: "С1" gives
    // "1".
    for (const char* kod : {"С1", "С2", "С3"})
        lines.Insert(listLine(kod, split("С", kod + 2)));
    const CcResource* second = &lines.Get(1);
    lines.Insert(listLine("С0", split("С", "0")), 0);
    EXPECT_EQ(kods(lines), (std::vector<Str::CStr>{"С0", "С1", "С2", "С3"}));
    EXPECT_EQ(&lines.Get(2), second) << "a line keeps its place in memory";
    // A position equal to the count appends. With five lines after this, 6 is too far, and -2 is
    // refused too, although -1 means the end.
    lines.Insert(listLine("С4", split("С", "4")), 4);
    EXPECT_EQ(lines.Count(), 5);
    EXPECT_THROW(lines.Insert(listLine("С9", split("С", "9")), 6), CcExc_ResourcesOutOfRange);
    EXPECT_THROW(lines.Insert(listLine("С9", split("С", "9")), -2), CcExc_ResourcesOutOfRange);
    EXPECT_EQ(lines.Count(), 5);
    EXPECT_THROW(lines.Get(5), CcExc_ResourcesOutOfRange);
    // Set at the position just past the end appends, and at an existing position it replaces.
    // After this there are six lines, so 7 is refused below.
    lines.Set(5, listLine("С5", split("С", "5")));
    lines.Set(0, listLine("Сх", split("С", "х")));
    EXPECT_EQ(kods(lines), (std::vector<Str::CStr>{"Сх", "С1", "С2", "С3", "С4", "С5"}));
    EXPECT_THROW(lines.Set(7, listLine("С7", split("С", "7"))), CcExc_ResourcesOutOfRange);
}

// Lines past several blocks, inserted at the front, the middle and the end:
// each keeps its address and its place; a copy, an assignment and a move
// keep the order, and the moved lines are the same objects.
TEST(CcResources, ManyLinesKeepTheirAddresses)
{
    CcResources lines;
    std::vector<Str::CStr> expected;
    std::vector<const CcResource*> addresses;
    for (int i = 0; i < 70; ++i) {
        const Str::CStr kod = "С" + Str::CStr(QString::number(i));
        // Front, end and middle take turns. For i = 5 there are five lines and the remainder is 2,
        // so the line goes to position 2.
        const int position = i % 3 == 0 ? 0 : i % 3 == 1 ? -1 : lines.Count() / 2;
        const CcResource& made = lines.Insert(listLine(kod.toUtf8().constData(), split("С", "1")), position);
        // The two plain vectors repeat the same insertion; -1 has to be turned into their current
        // size first, since an iterator needs a real offset.
        const auto at = position == -1 ? expected.size() : size_t(position);
        expected.insert(expected.begin() + std::ptrdiff_t(at), kod);
        addresses.insert(addresses.begin() + std::ptrdiff_t(at), &made);
    }
    ASSERT_EQ(kods(lines), expected);
    for (int i = 0; i < lines.Count(); ++i)
        ASSERT_EQ(&lines.Get(i), addresses[size_t(i)]) << i;

    CcResources copy(lines);
    EXPECT_EQ(kods(copy), expected);
    EXPECT_NE(&copy.Get(0), &lines.Get(0));
    CcResources assigned;
    // A line of its own, which the assignment has to drop: only the copied codes may be left.
    assigned.Insert(listLine("Х1", split("Х", "1")));
    assigned = copy;
    EXPECT_EQ(kods(assigned), expected);

    CcResources moved(std::move(lines));
    EXPECT_EQ(&moved.Get(69), addresses[69]);
    // The list moved from is empty and still usable, as it takes the lines back by assignment
    // right after.
    EXPECT_EQ(lines.Count(), 0);
    lines = std::move(moved);
    EXPECT_EQ(&lines.Get(0), addresses[0]);
    EXPECT_EQ(kods(lines), expected);

    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    lines.Insert(listLine("С1", split("С", "1")));
    EXPECT_EQ(kods(lines), (std::vector<Str::CStr>{"С1"}));
    EXPECT_EQ(kods(copy), expected) << "the copy owns its lines";
}

// Only the line just made at the end gives its room back: a line inserted
// before it, or one made before the last, is refused and the list kept.
TEST(CcResources, RemoveLastTakesBackOnlyTheLineJustMade)
{
    CcResources lines;
    EXPECT_THROW(lines.RemoveLast(), CcExc_ResourcesOutOfRange);
    lines.Emplace(listLine("С1", split("С", "1")));
    // The reference is kept for its address alone; once RemoveLast has run it must not be read as
    // a line.
    CcResource& second = lines.Emplace(listLine("С2", split("С", "2")));
    lines.RemoveLast();
    EXPECT_EQ(kods(lines), (std::vector<Str::CStr>{"С1"}));
    EXPECT_EQ(&lines.Emplace(listLine("С3", split("С", "3"))), &second) << "its room taken again";
    // С0 is now the line made most recently, but С3 stands at the end. The two differ, so
    // RemoveLast throws and all three lines stay.
    lines.Insert(listLine("С0", split("С", "0")), 0);
    EXPECT_THROW(lines.RemoveLast(), CcExc_ResourcesOutOfRange) << "the last line was not made last";
    EXPECT_EQ(kods(lines), (std::vector<Str::CStr>{"С0", "С1", "С3"}));
}

// A list that goes leaves its blocks to the next list the thread makes: the
// same room, the lines made afresh in it; a list going on another thread
// leaves this one's lists as they are.
TEST(CcResources, TheBlocksOfAListThatWentAreTakenByTheNext)
{
    const auto fill = [](CcResources& lines, int count, const char* kod) {
        for (int i = 0; i < count; ++i)
            lines.Emplace(listLine(kod, split("С", "1")));
    };
    // These addresses outlive the lines they point to, so they are only compared and never
    // followed.
    std::vector<const CcResource*> first;
    {
        // The inner scope ends the list before the next one is made on this thread; if both were
        // alive at once, there would be no blocks to take over.
        CcResources lines;
        fill(lines, 60, "С1");
        for (int i = 0; i < lines.Count(); ++i)
            first.push_back(&lines.Get(i));
    }
    CcResources again;
    fill(again, 60, "С2");
    std::set<const CcResource*> reused;
    for (int i = 0; i < again.Count(); ++i) {
        EXPECT_EQ(again.Get(i).GetKod(), "С2");
        if (std::find(first.begin(), first.end(), &again.Get(i)) != first.end())
            reused.insert(&again.Get(i));
    }
    // The set counts each address once, so equal sizes mean that all 60 earlier places were taken
    // again and none was handed out twice in place of another.
    EXPECT_EQ(reused.size(), first.size()) << "every block taken again";

    // Held by pointer so that the list can be filled here and destroyed on the other thread. The
    // join makes sure it is gone before the lines of this thread are read.
    auto moved = std::make_unique<CcResources>();
    fill(*moved, 40, "С3");
    std::thread([&] { moved.reset(); }).join();
    EXPECT_EQ(kods(again), std::vector<Str::CStr>(60, "С2"));
}

TEST(CcResources, FindBySplitWrapsRound)
{
    CcResources lines;
    lines.Insert(listLine("С1", split("С", "1"))); // 0
    lines.Insert(listLine("Х2", split("Х", "2"))); // 1
    lines.Insert(listLine("С1", split("С", "1"))); // 2
    lines.Insert(listLine("Т3", split("Т", "3"))); // 3
    const struct {
        CcKodSplit code;
        int start;
        int found;
    } cases[] = {
        {split("С", "1"), 0, 0},  {split("С", "1"), 1, 2}, {split("С", "1"), 2, 2},
        {split("С", "1"), 3, 0},                           // wraps round to the start
        {split("С", "1"), -1, 0}, {split("С", "1"), 9, 0}, // outside: from 0
        {split("с", "1"), 1, 2},                           // a lower-case letter is asked in upper case
        {split("Х", "2"), 3, 1},  {split("Т", "3"), 0, 3}, {split("Ж", "3"), 2, -1},
    };
    for (const auto& c : cases) {
        CcKodSplit numbered = c.code;
        numbered.SetNumber(5); // the occurrence number is not compared
        const CcResource* found = lines.FindBySplit(numbered, c.start);
        // Addresses are compared, not contents, because the two equal lines could not be told
        // apart otherwise.
        EXPECT_EQ(found, c.found < 0 ? nullptr : &lines.Get(c.found))
            << c.code.Text().toStdString() << " from " << c.start;
    }
}

TEST(CcSmetaElements, OutOfRangeThrows)
{
    CcSmetaElements elements;
    EXPECT_THROW(elements.At(0), CcExc_SmetaElementsOutOfRange);
    CcSmetaRazdel razdel;
    // The list returns the same pointer it was given. razdel is a local object, so the list must
    // not delete it.
    elements.Insert(&razdel);
    EXPECT_EQ(elements.At(0), &razdel);
    EXPECT_THROW(elements.At(1), CcExc_SmetaElementsOutOfRange);
}

} // namespace
