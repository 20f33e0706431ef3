// Notices of committed changes: one per outermost span, naming what it wrote,
// none for a span rolled back.
#include "DbfFixture.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dbf;
using testing_support::TempDir;

namespace {

// KOD is four characters and NAIM twelve; edit() and append() below look both fields up by these
// names.
const QStringList kNoticeSpec = {"KOD:C:4", "NAIM:C:12"};

// Notices are searched by canonical path, so the tests convert their own paths the same way. Qt
// returns an empty string for a file that does not exist, so call this once the file is there.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Every notice delivered while it lives.
struct Recorder {
    // The callback holds this, so a Recorder must stay where it was built and not be copied or
    // moved. notices is declared before subscription: it exists before the first notice can arrive
    // and is destroyed after the subscription has ended.
    Recorder() : subscription(subscribeChanges([this](const ChangeNotice& n) { notices.push_back(n); })) {}
    std::vector<ChangeNotice> notices;
    Subscription subscription;
};

using Ranges = std::vector<std::pair<quint32, quint32>>;

// Works on the record the cursor stands on, so the caller moves there first.
void edit(Table& t, const char* naim)
{
    t.Edit();
    t.FieldByName("NAIM").SetAsString(naim);
    t.Post();
}

// Sets KOD and leaves NAIM unset. The tests expect the new record at the end, so its number is the
// old count plus one.
void append(Table& t, const char* kod)
{
    t.Append();
    t.FieldByName("KOD").SetAsString(kod);
    t.Post();
}

struct TwoTables {
    // Table a starts with four records and b with one, which is why the first append is expected
    // as record 5 in a and as record 2 in b.
    explicit TwoTables(const TempDir& dir) : a(dir.file("a.dbf")), b(dir.file("b.dbf"))
    {
        dbf_test::makeTable(a, kNoticeSpec, {{"a1", "one"}, {"a2", "two"}, {"a3", "three"}, {"a4", "four"}});
        dbf_test::makeTable(b, kNoticeSpec, {{"b1", "one"}});
    }
    QString a, b;
};

} // namespace

TEST(DbfRecordSet, RangesGrowForwardAndBackAndCollapseWhenMany)
{
    struct Case {
        const char* name;
        std::vector<std::pair<quint32, quint32>> adds; // first, count
        Ranges ranges;
        bool many;
        std::vector<quint32> in, out;
    };
    std::vector<std::pair<quint32, quint32>> scattered;
    // Records 10, 20, 30 and so on never touch, so each would need a range of its own, twice as
    // many as the limit. The expected upper bound 1280 is 128 records times 10, which fits a limit
    // of 64.
    for (quint32 r = 1; r <= 2 * RecordSet::kMaxRanges; ++r)
        scattered.emplace_back(r * 10, 1);
    // Adds are given as first and count, ranges as first and last, both inclusive: {10, 5} covers
    // 10 to 14, and {12, 10} after it reaches 21, giving {10, 21}. Once collapsed, the set keeps
    // the outer bounds, so contains(15) is true though 15 was not added.
    const Case cases[] = {
        {"forward walk", {{1, 1}, {2, 1}, {3, 1}}, {{1, 3}}, false, {1, 2, 3}, {0, 4}},
        {"backward walk", {{9, 1}, {8, 1}, {7, 1}}, {{7, 9}}, false, {7, 9}, {6, 10}},
        {"twice the same record", {{5, 1}, {5, 1}}, {{5, 5}}, false, {5}, {4, 6}},
        {"a batch after a gap", {{2, 1}, {10, 5}}, {{2, 2}, {10, 14}}, false, {2, 10, 14}, {3, 9, 15}},
        {"an overlapping batch", {{10, 5}, {12, 10}}, {{10, 21}}, false, {10, 21}, {9, 22}},
        {"scattered past the limit", scattered, {{10, 1280}}, true, {10, 15, 1280}, {9, 1281}},
    };
    for (const Case& c : cases) {
        RecordSet s;
        for (const auto& [first, count] : c.adds)
            s.add(first, count);
        EXPECT_EQ(s.ranges(), c.ranges) << c.name;
        EXPECT_EQ(s.many(), c.many) << c.name;
        for (quint32 r : c.in)
            EXPECT_TRUE(s.contains(r)) << c.name << " " << r;
        for (quint32 r : c.out)
            EXPECT_FALSE(s.contains(r)) << c.name << " " << r;
    }
}

TEST(DbfChangeNotice, ACommittedScopeSendsOneNoticeOfWhatItWrote)
{
    TempDir dir;
    const TwoTables t(dir);
    const QString ini = dir.file("nb.ini");
    // The file has to exist before its canonical path can be looked up below.
    testing_support::writeFile(ini, "[NB]\r\n");
    Recorder rec;
    auto a = dbf_test::open(t.a);
    auto b = dbf_test::open(t.b);
    {
        ChangeScope scope(QStringLiteral("Редактирование норматива"));
        // The cursor steps fix the expected numbers: record 1 is edited, record 2 deleted, and the
        // append to four records makes record 5.
        a->First();
        edit(*a, "edited");
        a->Next();
        a->Delete();
        append(*a, "a5");
        {
            // Opened while the outer scope is alive, so it joins it: its own commit sends nothing
            // and its caption gives way to the outer one.
            ChangeScope joined(QStringLiteral("a part"));
            append(*b, "b2");
            joined.commit();
        }
        // A file that is no table has no record numbers to report, so its entry is expected with
        // replaced set.
        noteFileChange(ini);
        EXPECT_TRUE(rec.notices.empty()) << "nothing before the commit";
        scope.commit();
    }
    ASSERT_EQ(rec.notices.size(), 1u) << "the joined part is in the one notice";
    const ChangeNotice& n = rec.notices.front();
    EXPECT_EQ(n.caption, QStringLiteral("Редактирование норматива")) << "the outermost scope's caption";
    ASSERT_EQ(n.files.size(), 3u);
    const FileChange* fa = n.find(canonical(t.a));
    ASSERT_TRUE(fa);
    EXPECT_EQ(fa->changed.ranges(), (Ranges{{1, 1}}));
    EXPECT_EQ(fa->deleted.ranges(), (Ranges{{2, 2}}));
    EXPECT_EQ(fa->appended.ranges(), (Ranges{{5, 5}}));
    EXPECT_FALSE(fa->replaced);
    const FileChange* fb = n.find(canonical(t.b));
    ASSERT_TRUE(fb);
    EXPECT_EQ(fb->appended.ranges(), (Ranges{{2, 2}}));
    EXPECT_TRUE(fb->changed.isEmpty() && fb->deleted.isEmpty());
    const FileChange* fi = n.find(canonical(ini));
    ASSERT_TRUE(fi);
    EXPECT_TRUE(fi->replaced);
}

TEST(DbfChangeNotice, ASpanWithoutACaptionTakesTheFirstOneNamedInside)
{
    TempDir dir;
    const TwoTables t(dir);
    auto a = dbf_test::open(t.a);
    // A caption on the outer span wins. Otherwise the first non-empty one inside is taken, in
    // order of commit: with "" and then "Позже" inside an unnamed span, the empty one is passed
    // over. With no caption anywhere the notice is still sent, with an empty one.
    const struct {
        QString outer;
        QStringList inner; // the scopes committed inside, in turn, each writing
        QString caption;
    } cases[] = {
        {QStringLiteral("Команда"), {QStringLiteral("Часть")}, QStringLiteral("Команда")},
        {QString(), {QStringLiteral("Сохранить"), QStringLiteral("Окно")}, QStringLiteral("Сохранить")},
        {QString(), {QString(), QStringLiteral("Позже")}, QStringLiteral("Позже")},
        {QString(), {QString()}, QString()},
    };
    for (const auto& c : cases) {
        // A new Recorder for each case, so the count of one below covers this span alone.
        Recorder rec;
        {
            NoticeScope span(c.outer);
            for (const QString& inner : c.inner) {
                ChangeScope scope(inner);
                a->First();
                // The same text is written every time; a post that leaves the value as it was
                // still has to produce a notice.
                edit(*a, "x");
                scope.commit();
            }
            span.publish();
        }
        ASSERT_EQ(rec.notices.size(), 1u) << c.caption.toStdString();
        EXPECT_EQ(rec.notices.front().caption, c.caption) << c.inner.join(u'|').toStdString();
    }
}

TEST(DbfChangeNotice, ARolledBackOrEmptyScopeSendsNothing)
{
    TempDir dir;
    const TwoTables t(dir);
    Recorder rec;
    auto a = dbf_test::open(t.a);
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // The cases share one open table and one Recorder, so each must leave both as it found them
    // for the next to start clean.
    const Case cases[] = {
        {"left without commit",
         [&] {
             ChangeScope scope(QStringLiteral("x"));
             a->First();
             edit(*a, "lost");
         }},
        {"rolled back",
         [&] {
             ChangeScope scope(QStringLiteral("x"));
             append(*a, "a9");
             scope.rollback();
         }},
        {"a joined part failed",
         [&] {
             ChangeScope scope(QStringLiteral("x"));
             a->First();
             edit(*a, "lost");
             {
                 // Destroyed without a commit, which dooms the outer scope: its commit below must
                 // throw, not keep half of the work.
                 ChangeScope part;
             }
             EXPECT_THROW(scope.commit(), DbfError);
         }},
        {"nothing written",
         [&] {
             ChangeScope scope(QStringLiteral("x"));
             a->First();
             scope.commit();
         }},
    };
    // Taken once before the first case, so a change left by any case also shows in the later
    // comparisons.
    const QByteArray before = testing_support::readFile(t.a);
    for (const Case& c : cases) {
        c.run();
        EXPECT_TRUE(rec.notices.empty()) << c.name;
        EXPECT_EQ(testing_support::readFile(t.a), before) << c.name;
    }
}

TEST(DbfChangeNotice, SubscribersRunInOrderAndOneThatThrowsStopsNoOther)
{
    TempDir dir;
    const TwoTables t(dir);
    QStringList calls;
    // Declared ahead of the others because the third callback resets it through a reference.
    Subscription second;
    Subscription first = subscribeChanges([&](const ChangeNotice&) {
        calls << "first";
        throw std::runtime_error("a view failed");
    });
    second = subscribeChanges([&](const ChangeNotice&) { calls << "second"; });
    Subscription third;
    third = subscribeChanges([&](const ChangeNotice&) {
        calls << "third";
        second.reset(); // gone before the next notice
    });
    auto a = dbf_test::open(t.a);
    // Two notices are sent. In the first all three callbacks run, and the third then drops the
    // second; in the next only "first" and "third" are left, hence five calls in all.
    for (const char* naim : {"one", "two"}) {
        ChangeScope scope;
        a->First();
        edit(*a, naim);
        // The exception thrown by the first subscriber must not come out of the commit, since the
        // data is already written by then.
        EXPECT_NO_THROW(scope.commit());
    }
    EXPECT_EQ(calls, (QStringList{"first", "second", "third", "first", "third"}));
    first.reset();
    third.reset();
    calls.clear();
    {
        ChangeScope scope;
        a->First();
        edit(*a, "three");
        scope.commit();
    }
    EXPECT_TRUE(calls.isEmpty()) << "unsubscribed";
}

TEST(DbfChangeNotice, AnUndoAnnouncesWhatItsRevertsWrote)
{
    TempDir dir;
    const TwoTables t(dir);
    auto log = std::make_shared<ChangeLog>(dir.file("undo"));
    startChangeLog(log, {dir.path()});
    {
        // The block closes the table before the undo, so the reverts do not run under an open one.
        auto a = dbf_test::open(t.a);
        a->First();
        edit(*a, "edited");
        append(*a, "a5");
        append(*a, "a6");
    }
    // Recording ends before the log is replayed, so the reverts are not logged themselves.
    stopChangeLog();
    // Subscribed after the edits, so the notices counted are those of the undo.
    Recorder rec;
    {
        NoticeScope notice(QStringLiteral("Отменить"));
        revertChangeLog(*log);
        EXPECT_TRUE(rec.notices.empty());
        notice.publish();
    }
    ASSERT_EQ(rec.notices.size(), 1u);
    const FileChange* fa = rec.notices.front().find(canonical(t.a));
    ASSERT_TRUE(fa);
    // Undoing the edit rewrites record 1, so it counts as changed. Undoing the two appends takes
    // records 5 and 6 away, so they count as deleted.
    EXPECT_EQ(fa->changed.ranges(), (Ranges{{1, 1}}));
    EXPECT_EQ(fa->deleted.ranges(), (Ranges{{5, 6}})) << "the appended records cut off";
    EXPECT_EQ(rec.notices.front().caption, QStringLiteral("Отменить"));
}

TEST(DbfChangeNotice, ABulkWriteIsOneNoticeWithBoundsNotAListPerRecord)
{
    TempDir dir;
    const QString path = dir.file("bulk.dbf");
    std::vector<QList<QByteArray>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({QByteArray::number(i), "x"});
    dbf_test::makeTable(path, kNoticeSpec, rows);
    Recorder rec;
    auto t = dbf_test::open(path);
    {
        ChangeScope scope;
        // Every third record, so that the ranges do not join.
        t->First();
        // r only counts the rounds; MoveBy moves the cursor. It takes the values 1, 4, up to 2998,
        // so 1000 separate records are edited, and the last MoveBy runs past record 3000.
        for (int r = 1; r <= 3000; r += 3) {
            edit(*t, "y");
            t->MoveBy(3);
        }
        scope.commit();
    }
    ASSERT_EQ(rec.notices.size(), 1u);
    const FileChange& f = rec.notices.front().files.front();
    EXPECT_TRUE(f.changed.many());
    // The bounds run from the first to the last edited record and so also take in records that
    // were not written; a reader of the notice may rely on nothing being missed, not on every
    // record in the range having changed.
    EXPECT_EQ(f.changed.ranges(), (Ranges{{1, 2998}}));
    EXPECT_LE(f.changed.ranges().size(), RecordSet::kMaxRanges);
}
