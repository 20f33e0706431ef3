/*
 * Runs VariantRabot against a small dBASE table of work kinds that each test writes into its own
 * temporary folder. SetParams names the starting variant, the folder and the base type; Open turns
 * the rows into items, Check moves the tick within a group, and Next stores the marks through a
 * command the caller passes in, after which GetVariant gives the new text. The variant text holds
 * one letter per group, by position. A test has to write its table before Open, because the
 * fixture itself creates none.
 */
#include "pricing/VariantRabot.h"

#include "core/TWriteGuard.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

using testing_support::readFile;
using testing_support::u8;

// One table row. A chosen kind is stored as "*" in DA_NET and any other as a blank; num has room
// for two characters and var for one.
struct KindRow {
    const char* num;
    const char* var;
    const char* naim;
    bool chosen;
};

class VariantRabotTest : public ::testing::Test {
protected:
    QString path() const { return dir.file("nrsp_var.dbf"); }
    void makeKinds(const QList<KindRow>& rows)
    {
        dbf::createTable(path(), {{"NUM", 'C', 2}, {"VAR", 'C', 1}, {"NAIM", 'C', 40}, {"DA_NET", 'C', 1}});
        dbf::Table t;
        t.SetTableName(path());
        t.Open();
        for (const KindRow& r : rows) {
            t.Append();
            t.FieldByName("NUM").SetAsString(r.num);
            t.FieldByName("VAR").SetAsString(r.var);
            t.FieldByName("NAIM").SetAsText(u8(r.naim));
            t.FieldByName("DA_NET").SetAsString(r.chosen ? "*" : " ");
            t.Post();
        }
    }
    // Three groups of two kinds; "*" on B of group 1 and A of group 3.
    void makeThreeGroups()
    {
        makeKinds({{"1", "A", "Строительство", false},
                   {"1", "B", "Ремонт", true},
                   {"2", "A", "Монтаж", false},
                   {"2", "B", "Пусконаладка", false},
                   {"3", "A", "Реставрация", true},
                   {"3", "C", "Демонтаж", false}});
    }
    // The ticks in item order, so a position in this list is also the index that Check takes.
    QList<bool> checks() const
    {
        QList<bool> c;
        for (const auto& item : kinds.Items())
            c.append(item.checked);
        return c;
    }
    // The command handed to Next: it runs the writes under the guard, and the guard's result tells
    // Next whether they succeeded.
    static bool commit(const std::function<void()>& writes) { return TWriteGuard::Run(u8("Расчёт"), writes); }

    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    VariantRabot kinds;
};

TEST_F(VariantRabotTest, ItemsComeInGroupOrderWithAlternatingShades)
{
    // Group 2 is written first, so the order checked below cannot simply be the record order.
    makeKinds({{"2", "A", "Монтаж", false}, {"1", "A", "Строительство", true}, {"1", "B", "Ремонт", false}});
    kinds.SetParams(QString(), dir.path(), "G");
    ASSERT_EQ(kinds.Open(), VariantRabot::Opened::Read);
    const auto& items = kinds.Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, u8("Строительство"));
    EXPECT_EQ(items[2].text, u8("Монтаж"));
    EXPECT_EQ(items[2].group, 2);
    EXPECT_EQ(items[1].letter, u'B');
    const QList<bool> starts = {items[0].startsGroup, items[1].startsGroup, items[2].startsGroup};
    // The shade changes where a group starts, not at each item: both kinds of group 1 are shaded
    // and group 2 is not.
    const QList<bool> shades = {items[0].shaded, items[1].shaded, items[2].shaded};
    EXPECT_EQ(starts, (QList<bool>{true, false, true}));
    EXPECT_EQ(shades, (QList<bool>{true, true, false}));
    EXPECT_EQ(checks(), (QList<bool>{true, false, false}));
}

TEST_F(VariantRabotTest, AStartingVariantTicksTheGroupsItCovers)
{
    makeThreeGroups();
    // "BA" covers groups 1 and 2: B is ticked in the first and A in the second, which has no mark
    // in the table. Group 3 lies past the end of the text and keeps its stored tick on A.
    kinds.SetParams("BA", dir.path(), "G");
    ASSERT_EQ(kinds.Open(), VariantRabot::Opened::Read);
    EXPECT_EQ(checks(), (QList<bool>{false, true, true, false, true, false}));
}

TEST_F(VariantRabotTest, OneTickPerGroup)
{
    makeThreeGroups();
    kinds.SetParams(QString(), dir.path(), "G");
    ASSERT_EQ(kinds.Open(), VariantRabot::Opened::Read);
    struct Step {
        int item;
        QList<bool> after;
    };
    // The steps build on each other, starting from the stored ticks on items 1 and 4; reordering
    // them changes the expected lists.
    const Step steps[] = {
        {0, {true, false, false, false, true, false}}, // unticks B of its group
        {0, {true, false, false, false, true, false}}, // a ticked item stays ticked
        {3, {true, false, false, true, true, false}},  // a group without a tick gets one
        {5, {true, false, false, true, false, true}},
    };
    for (const Step& s : steps) {
        kinds.Check(s.item);
        EXPECT_EQ(checks(), s.after) << s.item;
    }
}

TEST_F(VariantRabotTest, TheVariantTextByBaseTypeAndMarks)
{
    struct Case {
        const char* baseType;
        QList<KindRow> rows;
        QString text;
    };
    const QString rest17(17, u'A');
    // The text has 20 letters, and a group without a usable mark gives A. So C for group 1, B for
    // group 2 and A for group 3 make "CBA" and 17 more A. Group 21 has no position and leaves all
    // 20 at A. For types M, 1 and 9 the text is empty although a kind is marked.
    const Case cases[] = {
        {"G",
         {{"1", "A", "а", false}, {"1", "C", "в", true}, {"2", "B", "б", true}, {"3", "A", "а", true}},
         "CBA" + rest17},
        {"G", {{"1", "B", "б", false}, {"2", "C", "в", true}}, "AC" + QString(18, u'A')}, // no "*" in group 1
        {"G", {{"1", " ", "без буквы", true}, {"2", "C", "в", true}}, "AC" + QString(18, u'A')},
        {"G", {{"2", "B", "б", true}, {"2", "C", "в", true}}, "AB" + QString(18, u'A')}, // the first marked
        {"G", {{"21", "B", "б", true}}, QString(20, u'A')},
        {"M", {{"1", "C", "в", true}}, QString()},
        {"1", {{"1", "C", "в", true}}, QString()},
        {"9", {{"1", "C", "в", true}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QFile::remove(path());
        makeKinds(c.rows);
        VariantRabot v;
        // The starting "ZZ" appears in no expected text: BuildVariantText works from the marks in
        // the table, and without a call to Open.
        v.SetParams("ZZ", dir.path(), c.baseType);
        EXPECT_EQ(v.BuildVariantText(), c.text);
    }
}

TEST_F(VariantRabotTest, NextStoresTheChangedMarksInOneCommand)
{
    makeThreeGroups();
    kinds.SetParams(QString(), dir.path(), "G");
    ASSERT_EQ(kinds.Open(), VariantRabot::Opened::Read);
    // Group 2 gets its first tick, on A, and group 3 moves from A to C. With B untouched in group
    // 1 the text starts "BAC", and three rows change in the table.
    kinds.Check(2);
    kinds.Check(5);
    int runs = 0;
    ASSERT_TRUE(kinds.Next([&](const std::function<void()>& w) {
        ++runs;
        return commit(w);
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kinds.GetVariant(), "BAC" + QString(17, u'A'));
    kinds.Close();

    // A second object reads the table again, so the marks compared come from the file and not from
    // the memory of the first.
    VariantRabot again;
    again.SetParams(QString(), dir.path(), "G");
    ASSERT_EQ(again.Open(), VariantRabot::Opened::Read);
    QList<bool> stored;
    for (const auto& item : again.Items())
        stored.append(item.checked);
    EXPECT_EQ(stored, (QList<bool>{false, true, true, false, false, true}));
    // Nothing changed: no command runs.
    EXPECT_TRUE(again.Next([&](const std::function<void()>&) {
        ++runs;
        return true;
    }));
    EXPECT_EQ(runs, 1);
}

TEST_F(VariantRabotTest, AFailedWriteLeavesTheTableAsItWas)
{
    makeThreeGroups();
    int boxes = 0;
    ui.messages.onUnexpected = [&boxes](const QString&) { ++boxes; };
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{path(), readFile(path())}};
        },
        [&] {
            // A new object for each run, so ticks left by a failed attempt do not reach the next
            // one.
            VariantRabot v;
            v.SetParams("AB", dir.path(), "G");
            if (v.Open() != VariantRabot::Opened::Read)
                return false;
            v.Check(0);
            v.Check(3);
            // The box count runs on over all attempts, so each one is measured from its own start.
            const int before = boxes;
            const bool done = v.Next(commit);
            EXPECT_EQ(boxes - before, done ? 0 : 1) << "one box says why";
            if (!done) {
                // Two letters tell the old text from a stored one, which would have 20.
                EXPECT_EQ(v.GetVariant(), "AB") << "the variant stays as it was";
            }
            return done;
        });
}

TEST_F(VariantRabotTest, AMissingOrUnreadableTable)
{
    kinds.SetParams("BA", dir.path(), "G");
    EXPECT_EQ(kinds.Open(), VariantRabot::Opened::Missing);
    EXPECT_EQ(kinds.GetVariant(), "BA");

    testing_support::writeFile(path(), "not a table");
    // Unlike a missing table, which kept "BA", an unreadable one leaves no items; Next then
    // succeeds and the variant becomes 20 letters A.
    EXPECT_EQ(kinds.Open(), VariantRabot::Opened::Unreadable);
    EXPECT_TRUE(kinds.Items().empty());
    EXPECT_TRUE(kinds.Next([](const std::function<void()>&) { return true; }));
    EXPECT_EQ(kinds.GetVariant(), QString(20, u'A'));
}

} // namespace
