// The clean-up steps of the contents rebuild on working copies of demo base
// G's contents and positions, with rows planted by the test.

#include "contentsjobs/ContentsCleanup.h"
#include "contentsjobs/TDmBase.h"
#include "ground/MainWindowState.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace contents_cleanup_test {

using Fields = std::map<QByteArray, QByteArray>;

// Each test changes its own copy of two tables of the demo base, plants rows in it, runs one
// clean-up step and counts what is left.
class Cleanup : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // Only the contents and the positions are copied, so the generated base itself stays as it
        // was. A failed copy stops the test before its body runs.
        for (const char* name : {"n_tabl.dbf", "o_poz.dbf"})
            ASSERT_TRUE(QFile::copy(root + QStringLiteral("/NB/DEMO_G/ZEN/") + QLatin1String(name),
                                    work.path() + u'/' + QLatin1String(name)));
        // The job is given `feedback`, which is declared before it and so is destroyed after it.
        job = std::make_unique<TDmBase>(*part<MainWindowState>().CommonDll, feedback);
        job->BaseKind = 'G';
    }
    QString path(const char* name) const { return work.path() + u'/' + QLatin1String(name); }
    // Values go in as raw bytes and unnamed fields are left alone. The table is closed again, so a
    // clean-up step never meets a handle held by the test.
    void append(const char* table, const Fields& fields)
    {
        dbf::Table t;
        t.SetTableName(path(table));
        t.Open();
        t.Append();
        for (const auto& [f, v] : fields)
            t.FieldByName(QString::fromLatin1(f)).SetAsString(v);
        t.Post();
        t.Close();
    }
    // Binds `count` rows of o_poz, from the row `from` on, to `ded`.
    void bind(int from, int count, const QByteArray& ded)
    {
        // Row numbers start at 0: bind(3, 2, x) passes over rows 0 to 2 and changes rows 3 and 4.
        // It ends quietly if the table runs out first.
        dbf::Table t;
        t.SetTableName(path("o_poz.dbf"));
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof() && count > 0; t.Next()) {
            if (n++ < from)
                continue;
            t.Edit();
            t.FieldByName("DED").SetAsString(ded);
            t.Post();
            --count;
        }
        t.Close();
    }
    // Opens the table anew on every call, so it counts what the step has written and not what an
    // earlier handle remembered. The predicate sees the table standing on the current row and must
    // not move it.
    int count(const char* table, const std::function<bool(dbf::Table&)>& pred)
    {
        dbf::Table t;
        t.SetTableName(path(table));
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += pred(t) ? 1 : 0;
        t.Close();
        return n;
    }
    static QByteArray f(dbf::Table& t, const char* name) { return t.FieldByName(name).AsString(); }
    QTemporaryDir work;
    ui::SilentFeedback feedback;
    std::unique_ptr<TDmBase> job;
};

// Four-byte beginnings of identifiers. A planted root has the bare prefix as its DED and the
// prefix plus a tail as its ID, such as kU + "1".
const QByteArray kU("\x93\x46\x46\x46", 4), kO("\xAE\x46\x46\x46", 4), kC("\x91\x11\x11\x11", 4);

TEST_F(Cleanup, DeleteBindingsEmptiesTheContentsAndEveryBinding)
{
    // The base must have bound positions to begin with, or finding none afterwards would prove
    // nothing.
    ASSERT_GT(count("o_poz.dbf", [](dbf::Table& t) { return !f(t, "DED").isEmpty(); }), 0);
    QStringList stages;
    int steps = 0;
    job->OnStage = [&](TDmBase&, const QString& s) { stages << s; };
    job->OnStep = [&](TDmBase&) { ++steps; };
    // Counted beforehand to show that positions are only unbound: their DED is emptied and no row
    // is deleted.
    const int positions = count("o_poz.dbf", [](dbf::Table&) { return true; });
    contents_cleanup::DeleteBindings(*job, work.path(), true);
    EXPECT_EQ(count("n_tabl.dbf", [](dbf::Table&) { return true; }), 0);
    EXPECT_EQ(count("o_poz.dbf", [](dbf::Table& t) { return !f(t, "DED").isEmpty(); }), 0);
    EXPECT_EQ(count("o_poz.dbf", [](dbf::Table&) { return true; }), positions);
    EXPECT_EQ(stages, QStringList{QStringLiteral("Удаление существующих привязок к оглавлениям")});
    EXPECT_EQ(steps, 2);
    // With false as the last argument no stage is announced, so the list keeps the single entry of
    // the first run.
    contents_cleanup::DeleteBindings(*job, work.path(), false);
    EXPECT_EQ(stages.size(), 1);
}

TEST_F(Cleanup, TheDiscardedRootsGoWithTheirBindings)
{
    // The first node takes two rows that differ in ROST only, so the step has to remove every row
    // of an ID and not just the first.
    append("n_tabl.dbf", {{"ID", kU + "1"}, {"DED", kU}, {"VID", "G"}, {"ROST", "\x80"}});
    append("n_tabl.dbf", {{"ID", kU + "1"}, {"DED", kU}, {"VID", "G"}, {"ROST", "\x81"}});
    append("n_tabl.dbf", {{"ID", kO + "2"}, {"DED", kO}, {"VID", "G"}, {"ROST", "\x80"}});
    append("n_tabl.dbf", {{"ID", kC + "U"}, {"DED", kC}, {"VID", "G"}, {"ROST", "\x80"}}); // only begins elsewhere
    bind(0, 3, kU + "1");
    // Starts at row 3, behind the three rows bound above, so neither call overwrites the other and
    // exactly five positions are bound to the planted roots.
    bind(3, 2, kO + "2");
    const int rows = count("n_tabl.dbf", [](dbf::Table&) { return true; });
    const int bound = count("o_poz.dbf", [](dbf::Table& t) { return !f(t, "DED").isEmpty(); });
    contents_cleanup::DeleteDiscardedRootNodes(work.path());
    // Two rows of kU + "1" and one of kO + "2" go. The kC row has to stay, or the difference would
    // be four.
    EXPECT_EQ(count("n_tabl.dbf", [](dbf::Table&) { return true; }), rows - 3);
    EXPECT_EQ(count("n_tabl.dbf", [](dbf::Table& t) { return f(t, "ID").startsWith(kU) || f(t, "ID").startsWith(kO); }),
              0);
    // The five bindings go with their nodes; those the base had before are still there.
    EXPECT_EQ(count("o_poz.dbf", [](dbf::Table& t) { return !f(t, "DED").isEmpty(); }), bound - 5);
}

TEST_F(Cleanup, TheTableNodesOfResourceCollectionsGoWithTheirBindings)
{
    const QByteArray sbor("\x11\x11\x16", 3), tabl("\x11\x11\x17", 3);
    append("n_tabl.dbf", {{"ID", kC + "77"},
                          {"DED", kC},
                          {"VID", "T"},
                          {"ROST", "\x80"},
                          {"TIP", "\x91"},
                          {"SBOR", sbor},
                          {"TABL", tabl}});
    // Has no TIP, SBOR or TABL, so it cannot be recognised as a resource table by itself; only the
    // ID it shares with the row above leads to it.
    append("n_tabl.dbf", {{"ID", kC + "77"}, {"DED", kC}, {"VID", "T"}, {"ROST", "\x81"}}); // its second row
    append(
        "n_tabl.dbf",
        {{"DED", kC}, {"VID", "T"}, {"ROST", "\x80"}, {"TIP", "\x91"}, {"SBOR", sbor}, {"TABL", tabl}}); // no ID: stays
    bind(0, 2, kC + "77");
    auto resourceTable = [](dbf::Table& t) {
        // The separate check for an empty TIP is needed because QByteArray::contains finds an
        // empty array in anything, so a blank TIP would count as a resource kind.
        return !f(t, "ID").isEmpty() && QByteArray("\x91\x95\x87").contains(f(t, "TIP").left(1)) &&
               !f(t, "TIP").isEmpty() && !f(t, "SBOR").isEmpty() && !f(t, "TABL").isEmpty();
    };
    auto other = [&](dbf::Table& t) { return !f(t, "ID").startsWith(kC + "77") && !resourceTable(t); };
    // Counted after planting and before the step, so the row without ID is in the number that must
    // stay the same.
    const int others = count("n_tabl.dbf", other);
    contents_cleanup::DeleteObsoleteResourceContents(*job, work.path());
    EXPECT_EQ(count("n_tabl.dbf", resourceTable), 0);
    // Looks by ID, since the node's second row does not satisfy resourceTable and would go
    // unnoticed in the check above.
    EXPECT_EQ(count("n_tabl.dbf", [&](dbf::Table& t) { return f(t, "ID").startsWith(kC + "77"); }), 0);
    EXPECT_EQ(count("n_tabl.dbf", other), others); // the row without ID among them
    EXPECT_EQ(count("o_poz.dbf", [&](dbf::Table& t) { return f(t, "DED") == kC + "77"; }), 0);
}

} // namespace contents_cleanup_test
