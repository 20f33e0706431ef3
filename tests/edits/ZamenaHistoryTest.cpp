// The replacement history of a norm: records and their chains as the
// commands write them, the ways along a chain, clearing, and the numbers
// that no longer fit their fields.

#include "core/TDateTimeStr.h"
#include "core/TWriteGuard.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "support/TablesFixture.h"

#include "core/DeclaredTable.h"

#include <QFile>

#include <cstdlib>

using namespace testing_support;

namespace {

using Key = WZamenaResurs::Key;
using End = WZamenaResurs::End;

// The fixture pins the clock and the zone, gives six resource codes one-letter names and builds a
// fresh history table on request. The worker writes through the table held in MainWindowState,
// while fileLines reads the same file back through a table of its own, so a test compares what
// reached the file. The letters let chains be written as "A/1": the resource, then its
// consumption.
class ZamenaHistory : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        const char* tz = std::getenv("TZ");
        oldTz = tz ? QByteArray(tz) : QByteArray();
        // An unset TZ and an empty one both leave oldTz empty. This flag tells them apart, so
        // TearDown can unset the variable or put the empty value back.
        hadTz = tz != nullptr;
        // In the POSIX form the sign is reversed: "MSK-3" is three hours ahead of UTC, which gives
        // the +03:00 expected below. ReadZone has to follow the change to pick it up.
        qputenv("TZ", "MSK-3");
        TDateTimeStr::ReadZone();
        TDateTimeStr::SetClock([] { return QDateTime(QDate(2025, 1, 2), QTime(9, 5, 7)); });
        norm = split(key("Е01-01-001-01"));
        const char* codes[] = {"С101-0001", "С101-0002", "С101-0003", "С101-0004", "С101-0005", "С101-0006"};
        // Code and letter are paired by position, and the letters are not alphabetical: С101-0004
        // is X, С101-0005 is E and С101-0006 is F.
        for (int i = 0; i < 6; ++i)
            names[split(key(u8(codes[i]))).Stored()] = QString(QChar(u"ABCXEF"[i]));
        // byName searches the map, so these lines must come after the loop that fills it; earlier,
        // each key would come out empty.
        A = byName("A"), B = byName("B"), C = byName("C"), X = byName("X"), E = byName("E"), F = byName("F");
    }

    void TearDown() override
    {
        TDateTimeStr::SetClock({});
        if (hadTz)
            qputenv("TZ", oldTz);
        else
            qunsetenv("TZ");
        // The zone is read again once the variable has its old value, or the tests that run next
        // would keep the +03:00 set here.
        TDateTimeStr::ReadZone();
        TablesFixture::TearDown();
    }

    // Cuts a ten-byte key at offsets 0, 1, 4 and 7 into type, book, table and position. The
    // offsets count bytes, so the key must be in a single-byte code page; in UTF-8 the Cyrillic
    // letter would take two bytes and shift the rest.
    static Key split(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }
    // Goes through the map from value to key and cuts the stored form up again, which relies on
    // Stored() having the layout split expects. An unknown name gives an empty key, which nameOf
    // then shows as "-".
    Key byName(const QString& name) const
    {
        for (auto it = names.begin(); it != names.end(); ++it)
            if (it.value() == name)
                return split(it.key());
        return {};
    }

    // An open history table holding the rows given.
    WZamenaResurs& history(const QList<core_test::Row>& rows = {})
    {
        // The counter puts each table into a directory of its own, so a test may call history()
        // several times without meeting the rows of an earlier table.
        path = dir.file(QStringLiteral("ZEN/%1/r_zamena.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeDeclaredTable(path, schema::TableId::RZamena, rows);
        WDbfFile::TablePtr t;
        // TSTP_IND holds the norm's code alone, so the records of one norm are equal keys there;
        // TSTPIP_IND adds the chain and the running number. The check is an EXPECT because the
        // fatal ASSERT form cannot be used in a function that returns a value.
        EXPECT_TRUE(WDbfFile().OpenEx(
            t, path, 0, true,
            {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}}, "TSTP_IND"));
        part<MainWindowState>().ZamenaTable.Adopt(std::move(t));
        // emplace destroys the worker of an earlier call, so a reference returned by that call
        // must not be used after this one.
        worker.emplace(part<MainWindowState>().Base, part<MainWindowState>().CommonDll.get());
        worker->SetUser(u8("Петров"), QStringLiteral("p@x.ru"));
        return *worker;
    }

    // A changed record (0x88 is И in the OEM code page) with B on both sides. B is thus the
    // chain's last resource, and a later event on B joins chain id and takes the number after
    // poryadok.
    core_test::Row row(const char* id, const char* poryadok) const
    {
        return {{"TIP", norm.tip},
                {"SBOR", norm.sbor},
                {"TABL", norm.tabl},
                {"POZ", norm.poz},
                {"ID", id},
                {"PORYADOK", poryadok},
                {"STATUS", "\x88"},
                {"TIP_R_OLD", B.tip},
                {"SBOR_R_OLD", B.sbor},
                {"TABL_R_OLD", B.tabl},
                {"POZ_R_OLD", B.poz},
                {"TIP_R_NEW", B.tip},
                {"SBOR_R_NEW", B.sbor},
                {"TABL_R_NEW", B.tabl},
                {"POZ_R_NEW", B.poz}};
    }

    // A resource's name in the golden file; "-" for none.
    QString nameOf(const Key& k) const
    {
        if (k.IsEmpty())
            return QStringLiteral("-");
        // A code outside the six shows as "?", so a wrongly written field stands out in the
        // comparison instead of passing for "none".
        return names.value(k.Stored(), QStringLiteral("?"));
    }

    // Every record in file order, one golden line each.
    QStringList fileLines() const
    {
        QStringList lines;
        dbf::Table t;
        // No index is chosen for this table, so the records come in the order of the file and not
        // in that of a key.
        t.SetTableName(path);
        t.Open();
        auto text = [&](const char* f) { return CodePage::fromOem(t.FieldByName(f).AsString()).trimmed(); };
        auto code = [&](const char* const f[4]) {
            return nameOf(Key(t.FieldByName(f[0]).AsString(), t.FieldByName(f[1]).AsString(),
                              t.FieldByName(f[2]).AsString(), t.FieldByName(f[3]).AsString()));
        };
        auto rash = [&](const char* f) {
            const QByteArray packed = t.FieldByName(f).AsString();
            // The consumption is stored packed. A blank field is answered before unpacking, so a
            // side without a resource gives an empty column.
            return packed.trimmed().isEmpty() ? QString()
                                              : QString::fromLatin1(commondll::upacksR(packed, 12).trimmed());
        };
        static const char* const kOld[4] = {"TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD"};
        static const char* const kNew[4] = {"TIP_R_NEW", "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW"};
        // The ten columns, from ID to EMAIL, must keep the order of the golden file, because whole
        // lines are compared as text.
        for (t.First(); !t.Eof(); t.Next())
            lines << QStringList{text("ID"), text("PORYADOK"), text("STATUS"),   code(kOld),       rash("RASH_OLD"),
                                 code(kNew), rash("RASH_NEW"), text("DATETIME"), text("USERNAME"), text("EMAIL")}
                         .join(u'|');
        return lines;
    }

    // An end without a resource shows as "-/", which is what a chain begun by an addition has for
    // its first end.
    QString show(const End& e) const { return nameOf(e.resurs) + u'/' + e.rash; }

    Key norm, A, B, C, X, E, F;
    QMap<QByteArray, QString> names;
    QString path;
    // Empty until history() is called, since the worker is built on the state that the base
    // fixture sets up.
    std::optional<WZamenaResurs> worker;
    QByteArray oldTz;
    bool hadTz = false;
};

TEST_F(ZamenaHistory, TheEventsOfOneNormFormChainsAsTheGoldenFileSays)
{
    WZamenaResurs& w = history();
    enum Op { Replace, Change, Delete, Add };
    // Each step names the chain it should land in. An event joins a chain when its old side is
    // that chain's last end: B/1 to B/2 continues 0001, which stood at B/1. E/1 to E/4 cannot
    // continue 0005, which already ends in F/1, and so opens 0006. An addition opens a new chain
    // even right after the same resource was deleted, as X does in 0004.
    const struct Step {
        Op op;
        Key old;
        const char* rashOld;
        Key added;
        const char* rashNew;
        const char* id;
        const char* first; // the chain's ends after the step
        const char* last;
    } steps[] = {
        {Replace, A, "1", B, "1", "0001", "A/1", "B/1"},
        {Change, B, "1", B, "2", "0001", "A/1", "B/2"},
        {Replace, B, "2", C, "2", "0001", "A/1", "C/2"},
        {Delete, C, "2", {}, "", "0001", "A/1", "C/2"}, // a deletion's end is its old side
        {Add, {}, "", C, "3", "0002", "-/", "C/3"},
        {Delete, X, "5", {}, "", "0003", "X/5", "X/5"},
        {Add, {}, "", X, "5", "0004", "-/", "X/5"},
        // Two places holding E: each its own chain.
        {Replace, E, "1", F, "1", "0005", "E/1", "F/1"},
        {Change, E, "1", E, "4", "0006", "E/1", "E/4"},
        {Delete, F, "1", {}, "", "0005", "E/1", "F/1"},
        {Delete, E, "4", {}, "", "0006", "E/1", "E/4"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.id) + " " + s.first + " " + s.last);
        switch (s.op) {
        case Replace:
            // The steps use ASSERT because each builds on the chains left by those before it;
            // after one failure the rest would only repeat the error.
            ASSERT_TRUE(w.AddReplacement(norm, s.old, s.rashOld, s.added, s.rashNew));
            break;
        case Change:
            ASSERT_TRUE(w.AddZamenaResursEx(norm, s.old, s.rashOld, s.added, s.rashNew));
            break;
        case Delete:
            ASSERT_TRUE(w.AddZamenaResurs(norm, s.old, s.rashOld));
            break;
        case Add:
            ASSERT_TRUE(w.AddNewResurs(norm, s.added, s.rashNew));
            break;
        }
        End first, last;
        // The ends are checked after each step, not just at the finish. The first end is the old
        // side of the chain's first record, so 0001 keeps A/1 through its four steps while its
        // last end moves from B/1 to B/2 and C/2.
        ASSERT_TRUE(w.GetFirstResurs(norm, s.id, first));
        ASSERT_TRUE(w.GetLastResurs(norm, s.id, last));
        EXPECT_EQ(show(first), s.first);
        EXPECT_EQ(show(last), s.last);
    }

    QFile golden(sourceDir() + QStringLiteral("/tests/edits/data/zamena_sequence.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QStringList expected;
    // Blank lines and lines starting with # are skipped. The file is opened without text
    // translation, so its lines must end in a bare line feed; a carriage return would stay in the
    // text and break the comparison.
    for (const QString& line : QString::fromUtf8(golden.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            expected << line;
    EXPECT_EQ(fileLines(), expected);

    // Read back by chain, alternate chains flagged, statuses by caption.
    std::vector<WZamenaResurs::stZamenaResurs> records;
    ASSERT_EQ(w.GetZamenaPoz(norm, records), 11);
    QStringList order;
    for (const auto& r : records)
        order << r.ID + u'/' + r.PORYADOK + u'/' + QString::number(r.Group) + u'/' +
                     WZamenaResurs::GetStatusCaption(r.STATUS);
    // The third part flips between 0 and 1 from one chain to the next. The running number of a
    // chain need not start at 0001: the additions in 0002 and 0004 carry 0004 and 0001, the
    // numbers of the deletions written just before them.
    EXPECT_EQ(order, QStringList({u8("0001/0001/0/Заменен"), u8("0001/0002/0/Изменен"), u8("0001/0003/0/Заменен"),
                                  u8("0001/0004/0/Удален"), u8("0002/0004/1/Добавлен"), u8("0003/0001/0/Удален"),
                                  u8("0004/0001/1/Добавлен"), u8("0005/0001/0/Заменен"), u8("0005/0002/0/Удален"),
                                  u8("0006/0001/1/Изменен"), u8("0006/0002/1/Удален")}));
    EXPECT_EQ(records[0].USERNAME.trimmed(), u8("Петров"));
    // The three texts joined give date, time and offset once each, so DateTimeText contributes the
    // +03:00 and does not repeat the date.
    EXPECT_EQ(WZamenaResurs::DateText(records[0].DATETIME) + u' ' + WZamenaResurs::TimeText(records[0].DATETIME) +
                  u' ' + WZamenaResurs::DateTimeText(records[0].DATETIME),
              QStringLiteral("02-01-2025 09:05:07 +03:00"));

    // The ways along the chains written.
    End out{byName("A"), QStringLiteral("kept")};
    EXPECT_FALSE(w.FindLastZamena(norm, C, "2", out)) << "C left chain 0001 again (deleted)";
    EXPECT_FALSE(w.FindLastZamena(norm, F, "1", out));
    EXPECT_EQ(show(out), "A/kept") << "a miss leaves the output";
    // For a chain that ends in a deletion this way on gives an empty resource and still counts as
    // found, whereas GetLastResurs reported C/2 for the same chain.
    ASSERT_TRUE(w.FindNewZamena(norm, A, "1", out));
    EXPECT_TRUE(out.resurs.IsEmpty()) << "the chain ended in a deletion";
    EXPECT_EQ(out.rash, "");
}

TEST_F(ZamenaHistory, BackToTheFirstAndOnToTheLastResourceOfAChain)
{
    // 0001/0001 З A→B (1 and 1), 0001/0002 И B→B (1 and 2).
    WZamenaResurs& w = history();
    w.AddReplacement(norm, A, "1", B, "1");
    w.AddZamenaResursEx(norm, B, "1", B, "2");
    // Keys hold OEM bytes, so the lower-case letter is converted before it takes the place of the
    // first one.
    const Key lowerB = {CodePage::toOem(u8("с")), B.sbor, B.tabl, B.poz};
    // The names run against the direction: FindLastZamena starts from a chain's last end and
    // returns its first (B/2 gives A/1), and FindNewZamena starts from the first end and returns
    // the last (A/1 gives B/2). For 2.000000001 the difference from the stored 2 is 1e-9, inside
    // the tolerance.
    const struct {
        bool back;
        Key code;
        const char* rash; // nullptr: by code alone
        bool found;
        const char* end;
    } cases[] = {
        {true, B, "2", true, "A/1"},      {true, B, "2.000000001", true, "A/1"}, // within 1e-8
        {true, B, "1", false, ""},        // B was changed again later in the chain
        {true, lowerB, "2", true, "A/1"}, // the letter's case does not count
        {true, A, "1", false, ""},        {false, A, "1", true, "B/2"},
        {false, A, "5", true, "B/2"}, // the consumption misses, the code alone finds it
        {false, B, "1", false, ""},   // B came into the chain: not where it started
        {false, C, "1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(nameOf(c.code).toStdString() + " " + c.rash);
        End out;
        const bool found =
            c.back ? w.FindLastZamena(norm, c.code, c.rash, out) : w.FindNewZamena(norm, c.code, c.rash, out);
        EXPECT_EQ(found, c.found);
        if (c.found) {
            EXPECT_EQ(show(out), c.end);
        }
    }
    End out;
    // The case of A with 5 taken apart: the search by consumption misses and the one by code finds
    // the chain, which is why FindNewZamena answered B/2 above.
    EXPECT_FALSE(w.FindNewZamenaByRash(norm, A, "5", out));
    EXPECT_TRUE(w.FindNewZamenaByKod(norm, A, out));
}

TEST_F(ZamenaHistory, ConsumptionPIsStoredAsDashesAndReadBack)
{
    WZamenaResurs& w = history();
    w.AddNewResurs(norm, A, u8("П"));
    dbf::Table& t = *part<MainWindowState>().ZamenaTable;
    t.First();
    // Read from the worker's own table before GetZamenaPoz turns the dashes back into П, so both
    // directions of the conversion are checked.
    EXPECT_EQ(commondll::upacksR(t.FieldByName("RASH_NEW").AsString(), 12).trimmed(), "---");
    std::vector<WZamenaResurs::stZamenaResurs> records;
    ASSERT_EQ(w.GetZamenaPoz(norm, records), 1);
    EXPECT_EQ(records[0].added.rash, u8("П"));
}

TEST_F(ZamenaHistory, ClearingANormOrOneChain)
{
    WZamenaResurs& w = history();
    const Key other = split(key("Е01-01-001-02"));
    w.AddReplacement(norm, A, "1", B, "1"); // 0001
    w.AddZamenaResurs(norm, X, "5");        // 0002
    // B/1 is still the last end of 0001 although 0002 was opened in between, so this change joins
    // 0001. The norm now has three records in two chains.
    w.AddZamenaResursEx(norm, B, "1", B, "3");
    w.AddZamenaResurs(other, A, "1");
    std::vector<WZamenaResurs::stZamenaResurs> r;
    EXPECT_TRUE(w.ClearZamenaResurs(norm, QStringLiteral("0009"))) << "no such chain: nothing deleted";
    EXPECT_EQ(w.GetZamenaPoz(norm, r), 3);
    EXPECT_TRUE(w.ClearZamenaResurs(norm, QStringLiteral("0001")));
    // Both records of 0001 are gone and the chain left over keeps its number 0002; clearing does
    // not renumber.
    ASSERT_EQ(w.GetZamenaPoz(norm, r), 1);
    EXPECT_EQ(r[0].ID, "0002");
    EXPECT_TRUE(w.HasZamenaPoz(norm));
    EXPECT_TRUE(w.ClearZamenaPoz(norm));
    EXPECT_FALSE(w.HasZamenaPoz(norm));
    EXPECT_EQ(w.GetZamenaPoz(other, r), 1) << "another norm keeps its history";
}

TEST_F(ZamenaHistory, AClosedWorkerWritesNothingAndReadsNothing)
{
    // Built without history(), so no history table has been adopted into the state. The calls must
    // answer false or 0 and not throw.
    WZamenaResurs w(part<MainWindowState>().Base, part<MainWindowState>().CommonDll.get());
    std::vector<WZamenaResurs::stZamenaResurs> r(3);
    EXPECT_EQ(w.GetZamenaPoz(norm, r), 0);
    EXPECT_TRUE(r.empty()) << "emptied whatever it held";
    End out{A, "1"};
    EXPECT_FALSE(w.AddReplacement(norm, A, "1", B, "1"));
    EXPECT_FALSE(w.FindLastZamena(norm, B, "1", out));
    EXPECT_FALSE(w.FindNewZamena(norm, A, "1", out));
    EXPECT_FALSE(w.ClearZamenaPoz(norm));
    EXPECT_FALSE(w.HasZamenaPoz(norm));
    EXPECT_EQ(show(out), "A/1");
}

// A chain or running number past its field's width would be written cut and
// join the wrong chain: the step stops with a box and nothing is kept.
TEST_F(ZamenaHistory, ANumberTooLongForItsFieldStopsTheStep)
{
    // 9999 is the largest number of four digits, and the next one, 10000, needs five. In the first
    // case the chain number overflows, because the deletion of A needs a new chain after 9999; in
    // the second the running number does, because the change of B continues 0001 after 9999.
    const struct {
        const char* id;
        const char* poryadok;
        bool change; // a change of B joins chain 0001 and runs past its number
    } cases[] = {{"9999", "0001", false}, {"0001", "9999", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.poryadok);
        WZamenaResurs& w = history({row(c.id, c.poryadok)});
        // The box is announced before the guard runs, because it comes up inside Run.
        ui.messages.expect(QStringLiteral("не помещается"));
        const bool done = TWriteGuard::Run(QStringLiteral("Изменение"), [&] {
            // A record that fits comes first.
            if (c.change) {
                w.AddZamenaResurs(norm, A, "1");
                w.AddZamenaResursEx(norm, B, "1", B, "2");
            } else {
                w.AddZamenaResurs(norm, B, "1");
                w.AddZamenaResurs(norm, A, "1");
            }
        });
        EXPECT_FALSE(done);
        // The one record is the row the table was made with. The record that fitted was undone
        // together with the one that did not.
        EXPECT_EQ(fileLines().size(), 1) << "the whole step rolled back";
    }
    // Outside a guard the worker throws and writes nothing.
    WZamenaResurs& w = history({row("9999", "0001")});
    try {
        w.AddZamenaResurs(norm, A, "1");
        // Reached only if nothing was thrown; without it a silently cut number would pass.
        ADD_FAILURE() << "no exception";
    } catch (const dbf::DbfError& e) {
        EXPECT_EQ(e.kind(), dbf::ErrorKind::ValueTooLong);
    }
    EXPECT_EQ(fileLines().size(), 1);
}

// Chains rest on the order of one norm's records under TSTP_IND: equal keys
// keep the order they were written in, between the records of other norms,
// after a record is deleted and after a pack.
TEST_F(ZamenaHistory, RecordsOfOneNormKeepTheirWriteOrderAlsoAfterAPack)
{
    WZamenaResurs& w = history();
    // One neighbour sorts after the norm and one before it, so the norm's records have to stay
    // together in the index while they lie scattered in the file.
    const Key other = split(key("Е01-01-001-02")), before = split(key("Е01-01-001-00"));
    // Written out of key order: the other norms' records between this norm's.
    w.AddZamenaResurs(other, A, "1");
    w.AddReplacement(norm, A, "1", B, "1"); // 0001/0001
    w.AddZamenaResurs(before, A, "1");
    w.AddZamenaResurs(norm, X, "2"); // 0002/0001
    w.AddZamenaResurs(other, B, "1");
    w.AddZamenaResursEx(norm, B, "1", B, "3"); // 0001/0002
    w.AddZamenaResurs(norm, E, "4");           // 0003/0001
    // Fetches the table from the state at each call, so it still works after the packed table has
    // been adopted. The two equal bounds limit the walk to this norm, and the range is cancelled
    // afterwards so that the worker sees the whole table again.
    const auto order = [&] {
        QStringList out;
        dbf::Table& t = *part<MainWindowState>().ZamenaTable;
        t.SetIndexName(QStringLiteral("TSTP_IND"));
        t.SetRange({norm.tip, norm.sbor, norm.tabl, norm.poz}, {norm.tip, norm.sbor, norm.tabl, norm.poz});
        for (t.First(); !t.Eof(); t.Next())
            out << QString::fromLatin1(t.FieldByName("ID").AsString() + "/" + t.FieldByName("PORYADOK").AsString());
        t.CancelRange();
        return out;
    };
    // 0002/0001 stands between the two records of 0001: the order is that of writing, not that of
    // chain and number.
    EXPECT_EQ(order(), QStringList({"0001/0001", "0002/0001", "0001/0002", "0003/0001"}));

    // One of them deleted and the table packed: the rest in the same order,
    // and the next record still joins its chain.
    ASSERT_TRUE(w.ClearZamenaResurs(norm, QStringLiteral("0002")));
    // packTable works on the file by its path, so the open table is closed first and opened again
    // with the same two indexes.
    part<MainWindowState>().ZamenaTable.Close();
    dbf::packTable(path);
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().OpenEx(
        t, path, 0, true, {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}},
        "TSTP_IND"));
    part<MainWindowState>().ZamenaTable.Adopt(std::move(t));
    EXPECT_EQ(order(), QStringList({"0001/0001", "0001/0002", "0003/0001"}));
    // The worker is the one made before the pack and reaches the new table through the state. B/3
    // is the last end of 0001, so the record becomes 0001/0003 and goes behind 0003/0001.
    w.AddZamenaResursEx(norm, B, "3", B, "5");
    EXPECT_EQ(order(), QStringList({"0001/0001", "0001/0002", "0003/0001", "0001/0003"}));
    // Seven records were written over the three norms, one was deleted and one added.
    EXPECT_EQ(fileLines().size(), 7);
}

TEST(ZamenaStatus, LettersAndCaptions)
{
    const struct {
        const char* letter;
        const char* caption;
        bool (*is)(const QString&);
    } cases[] = {
        {"И", "Изменен", WZamenaResurs::IsChanged},
        {"У", "Удален", WZamenaResurs::IsDeleted},
        {"Д", "Добавлен", WZamenaResurs::IsAdded},
        {"З", "Заменен", WZamenaResurs::IsReplaced},
        {"Т", "Требует замены", WZamenaResurs::IsNeedReplace},
        {"О", "Открыт", WZamenaResurs::IsOpened},
        {"Ы", "Закрыт", WZamenaResurs::IsClosed},
    };
    for (const auto& c : cases) {
        const QString letter = QString::fromUtf8(c.letter), caption = QString::fromUtf8(c.caption);
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(WZamenaResurs::GetStatusCaption(letter), caption);
        EXPECT_EQ(WZamenaResurs::GetStatusCaption(caption), "") << "letters only";
        // The predicates take the letter or the full caption, but exactly: a lower-case letter or
        // a trailing space is refused. GetStatusCaption, by contrast, answers a caption with an
        // empty string.
        EXPECT_TRUE(c.is(letter));
        EXPECT_TRUE(c.is(caption));
        EXPECT_FALSE(c.is(letter.toLower()));
        EXPECT_FALSE(c.is(caption + u' '));
        for (const auto& other : cases)
            if (other.is != c.is) {
                EXPECT_FALSE(other.is(letter));
            }
    }
    // The stored bytes of the letters in the OEM code page.
    EXPECT_EQ(CodePage::toOem(WZamenaResurs::Changed + WZamenaResurs::Deleted + WZamenaResurs::Added +
                              WZamenaResurs::Replaced + WZamenaResurs::NeedReplace + WZamenaResurs::Opened +
                              WZamenaResurs::Closed),
              QByteArray("\x88\x93\x84\x87\x92\x8E\x9B"));
}

} // namespace
