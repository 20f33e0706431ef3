// The contents records of a base: the check of the opening that adds the
// contents fields and binds an older base, free identifiers, the order and
// ordinal numbers of positions and the contents path, with every write failed
// in turn.

#include "ground/KnigaState.h"
#include "positions/ViewFixture.h"

#include "contents/ContentsKeys.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "contents/commands/InstallOglavlCommands.h"
#include "contents/commands/TForm1OglavlCheck.h"
#include "contents/commands/TForm1OglavlNumbers.h"
#include "core/ContinuedName.h"
#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WString.h"
#include "domain/ContentsRoots.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "positions/ViewDialogPort.h"
#include "support/BaseSnapshot.h"
#include "support/KnigaPortsOf.h"
#include "support/NoticeRecorder.h"

#include <functional>
#include <map>
#include <optional>

using namespace testing_support;
using core_test::Row;

namespace {

// A file that cannot be opened reads as empty bytes. The tests compare whole files with it, so
// even a rewrite that leaves the field values alike but touches a header byte counts as a change.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Reads the definitions through a table of its own, so the names are those in the file on disk and
// not those a table already held open may remember.
QStringList fields(const QString& path)
{
    dbf::Table t;
    t.SetDatabaseName(QFileInfo(path).absolutePath());
    t.SetTableName(QFileInfo(path).fileName());
    t.Open();
    QStringList names;
    for (const dbf::FieldDef& d : t.FieldDefs())
        names << d.name;
    return names;
}

// Opens through the program's own OpenBase and hands the ownership to the caller. A failed opening
// is reported here but does not end the test. Without an index the rows come in record order, on
// which BindingGivesTheIdentifiersOfAPlainProbe relies.
std::unique_ptr<dbf::Table> openAt(const QString& path, const QString& index = {})
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = index;
    EXPECT_TRUE(OpenBase::OpenFile(t, path, o)) << path.toStdString();
    return std::unique_ptr<dbf::Table>(t.release());
}

// The fields have a fixed width, so a value is compared without its blanks. Where the full width
// matters, as for TIP or PORYADOK, the tests read AsString themselves.
QByteArray field(dbf::Table& t, const char* name)
{
    return kniga::chopBlanks(t.FieldByName(name).AsString());
}

class Oglavl : public ViewFixture {
protected:
    QString zen(const QString& file) const
    {
        return StoredPath::withSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB)) + "ZEN/" + file;
    }
    // Has to come before the base is opened, since the check does its work during the opening.
    void installCheck() { InstallOglavlCommands(*world); }
};

// An older base gets the contents fields at its opening and, for kinds G and
// M, every table bound under its collection and every position to its
// table's node; a second opening writes nothing.
TEST_F(Oglavl, AnOlderBaseIsBoundInTheOpeningThatAddsTheFields)
{
    MainWindowState& state = part<MainWindowState>();
    // Kind 4 is the counter-case: its contents get the new fields, but its positions are not
    // bound.
    for (char kind : {'G', 'M', '4'}) {
        SCOPED_TRACE(kind);
        const QString folder = generate(kind, false);
        installCheck();
        const QString folderEnd = QStringLiteral("DEMO_%1\\").arg(QChar::fromLatin1(kind));
        if (kind == '4') {
            chooseBase(folderEnd);
            chooseFirstRayon();
            chooseFirstZona();
            answer(dialogs.sbornikAnswers, 1);
            opening().OpenNormBase1Click(dialogs, rayons());
        } else {
            openThroughWizard(folderEnd);
        }
        ASSERT_TRUE(baseOpen());
        const QString contents = folder + "/ZEN/n_tabl.dbf", positions = folder + "/ZEN/o_poz.dbf";
        for (const char* f : {"ID", "DED", "VID", "PRINT", "PRINT_TT", "PORYADOK"})
            EXPECT_TRUE(fields(contents).contains(QLatin1String(f))) << f;
        // The tags over DED come with DED, on the positions table the opening holds.
        QStringList tags;
        for (const dbf::IndexDef& d : state.O_POZ_Table->IndexDefs())
            tags << d.name;
        // For kind 4 the positions must have gained neither the field nor its tags, and with no
        // DED there is no binding to check, so the rest of the loop is skipped.
        if (kind == '4') {
            EXPECT_FALSE(fields(positions).contains("DED"));
            EXPECT_FALSE(tags.contains("DEDR_IND"));
            continue;
        }
        ASSERT_TRUE(fields(positions).contains("DED"));
        for (const char* tag : {"DEDR_IND", "DEDRPR_IND"})
            EXPECT_TRUE(tags.contains(QLatin1String(tag))) << tag;

        auto c = openAt(contents, "TSTR_IND");
        std::map<QByteArray, QByteArray> nodeOfTable; // TIP+SBOR+TABL -> ID
        std::set<QByteArray> ids;
        int tables = 0;
        for (c->First(); !c->Eof(); c->Next()) {
            // Continuation rows repeat the identifier of their first row, so counting them would
            // break the uniqueness check on ids below.
            if (field(*c, "ROST") != growth::Letter(0))
                continue;
            const QByteArray id = field(*c, "ID");
            ASSERT_FALSE(id.isEmpty()) << c->RecNo();
            EXPECT_TRUE(ids.insert(id).second) << "one identifier a node";
            const QByteArray vid = field(*c, "VID");
            EXPECT_TRUE(vid == "T" || vid == "R" || vid == "O" || vid == "G") << vid.constData();
            // Only nodes of kind T can own positions here. Sections lose their key fields in the
            // binding, so they would give no usable key for nodeOfTable.
            if (vid != "T")
                continue;
            ++tables;
            const QByteArray tip = c->FieldByName("TIP").AsString(), sbor = field(*c, "SBOR");
            // DED is TIP followed by SBOR without its blanks: type Z and collection 001 give Z001.
            EXPECT_EQ(field(*c, "DED"), tip + sbor) << "under its collection";
            // SBOR and TABL are padded to three characters, so that short values cannot run
            // together: without it, collection 1 with table 12 and collection 11 with table 2
            // would both give 112. The positions below build their key the same way.
            nodeOfTable[tip + WString::PadRight(sbor, 3) + WString::PadRight(field(*c, "TABL"), 3)] = id;
        }
        EXPECT_GT(tables, 0);
        auto p = openAt(positions, "TSTPR_IND");
        int linked = 0;
        for (p->First(); !p->Eof(); p->Next()) {
            const QByteArray key = p->FieldByName("TIP").AsString() + WString::PadRight(field(*p, "SBOR"), 3) +
                                   WString::PadRight(field(*p, "TABL"), 3);
            const auto it = nodeOfTable.find(key);
            // A position whose table has no node in the contents is expected to have an empty DED,
            // not a leftover one.
            EXPECT_EQ(field(*p, "DED"), it == nodeOfTable.end() ? QByteArray() : it->second);
            linked += it != nodeOfTable.end();
        }
        // Without this the loop would also pass on a base where no position found its table.
        EXPECT_GT(linked, 0);
        EXPECT_GT(state.ChangeCount, 0) << "the opening wrote";
        // Both tables are let go before the base is opened again, so that this test holds neither
        // file during the second opening.
        c.reset();
        p.reset();

        // Taken after the first opening has bound everything. Equal bytes afterwards show that the
        // check recognises a bound base and does not number it afresh.
        const QByteArray contentsBefore = bytesOf(contents), positionsBefore = bytesOf(positions);
        openThroughWizard(folderEnd);
        ASSERT_TRUE(baseOpen());
        EXPECT_EQ(bytesOf(contents), contentsBefore);
        EXPECT_EQ(bytesOf(positions), positionsBefore);
    }
}

// A small base of our own: the collections lie in no range, so identifiers
// are bare numbers.
class OglavlRecords : public Oglavl {
protected:
    void SetUp() override
    {
        // The fixture's own set-up comes first, because the lines below use its window state and
        // its temporary folder.
        Oglavl::SetUp();
        MainWindowState& state = part<MainWindowState>();
        folder = dir.file("NB/SMALL");
        QDir().mkpath(folder + "/ZEN");
        state.Install.PathNB = folder + "/";
        state.Install.TipNB = QStringLiteral("G");
        // SetFolders is given PathNB, so the path has to be assigned before it. No base is opened
        // here; the state is filled by hand with what the tests need.
        state.Base.SetFolders(state.Install.PathNB, state.Install.PathNB);
        // Letters 0 to 31 are the first 32 rows of a name. The numbering must not stop at this
        // limit, which OrderNumbersReachTheRowsPastTheCapitalLetters checks with letters 32 and
        // 63.
        state.RowLetterFirst = growth::Letter(0);
        state.RowLetterLast = growth::Letter(31);
    }
    // One contents row. The name goes in twice, in the OEM code page as NAIM and in the ANSI one
    // as NAIM_W. The key fields may stay empty where a test needs only identifiers and parents.
    static Row node(const QByteArray& id, const QByteArray& ded, int letter, const QString& name,
                    const QByteArray& tip = {}, const QByteArray& sbor = {}, const QByteArray& tabl = {})
    {
        return {{"ID", id},
                {"DED", ded},
                {"ROST", growth::Letter(letter)},
                {"NAIM", CodePage::toOem(name)},
                {"NAIM_W", CodePage::toAnsi(name)},
                {"TIP", tip},
                {"SBOR", sbor},
                {"TABL", tabl}};
    }
    // One position row, always of table Z 001 001, so that rows differ only in position number,
    // node, row letter and order number.
    static Row position(const QByteArray& poz, const QByteArray& ded, int letter, const QByteArray& poryadok = {})
    {
        return {{"TIP", "Z"}, {"SBOR", "001"},       {"TABL", "001"}, {"POZ", poz}, {"ROST", growth::Letter(letter)},
                {"DED", ded}, {"PORYADOK", poryadok}};
    }
    TForm1Oglavl oglavl()
    {
        // The callback answers 0 for whatever type and collection it is asked about, which is what
        // puts them outside every range. Hence Z with 001 yields the bare number 4 below and not a
        // prefixed one.
        return TForm1Oglavl(*form, [](const QByteArray&, const QByteArray&) { return 0; });
    }

    // Kept without a closing slash; the tests append "/ZEN/..." themselves.
    QString folder;
};

TEST_F(OglavlRecords, NewIdentifiersTakeTheLowestFreeNumber)
{
    const QString path = folder + "/ZEN/n_tabl.dbf";
    // The identifiers are out of order on purpose: 1, 2 and 3 are held, so 4 is the lowest free
    // one, while the last record's number plus one would give 3, which is taken.
    core_test::makeDeclaredTable(path, schema::TableId::NTabl,
                                 {node("1", "", 0, QStringLiteral("a")), node("3", "", 0, QStringLiteral("b")),
                                  node("2", "", 0, QStringLiteral("c"))});
    auto t = openAt(path, "TSTR_IND");
    TForm1Oglavl o = oglavl();
    EXPECT_EQ(o.GetNewOglavlID(*t, "Z", "001"), "4");
    EXPECT_EQ(t->IndexName(), "TSTR_IND") << "the tag is put back";
    // Category keys are their own prefix.
    EXPECT_EQ(o.GetNewOglavlID(*t, "A", "\x11\x11\x11"), QByteArray("A\x11\x11\x11"
                                                                    "1"));
    EXPECT_EQ(TForm1Oglavl::GetOglavlenieRootID(5), CodePage::toOem(u"Е") + "\x11\x11\x11");
    // Type 14 has no root key, and the answer is an empty array, not a bare 0x11 tail.
    EXPECT_EQ(TForm1Oglavl::GetOglavlenieRootID(14), QByteArray());
}

TEST_F(OglavlRecords, ATooNarrowIdentifierIsRefusedWithAWarning)
{
    const QString path = folder + "/ZEN/n_tabl.dbf";
    // ID is only four characters wide, while the first identifier of this category, its four-byte
    // key and the digit 1, needs five. A table made from the declared schema would not give so
    // narrow a field.
    dbf_test::makeTable(path, {"ID:C:4", "ROST:C:1"}, {});
    auto t = dbf_test::open(path);
    // The message has to be announced before the call that shows it.
    ui.messages.expect(QStringLiteral("Внимание! Невозможно создать запись (превышение допустимого размера поля ID)."));
    EXPECT_EQ(oglavl().GetNewOglavlID(*t, "A", "\x11\x11\x11"), QByteArray());
}

// Binding again gives the identifiers a fresh probe from 1 would give, freed
// numbers taken again; sections lose their key fields, a row "Г" after a
// missing "В" stays as it was.
TEST_F(OglavlRecords, BindingGivesTheIdentifiersOfAPlainProbe)
{
    const QString contents = folder + "/ZEN/n_tabl.dbf", positions = folder + "/ZEN/o_poz.dbf";
    // Table 002 has rows 0, 1 and 3. Row 3 follows a gap at 2, so it does not belong to the run
    // that starts at row 0. "Разделы" only begins like a section's name and has to stay a table,
    // kind T.
    core_test::makeDeclaredTable(contents, schema::TableId::NTabl,
                                 {node("2", "", 0, QStringLiteral("Таблица 1"), "Z", "001", "001"),
                                  node("5", "", 0, QStringLiteral("Раздел 1"), "Z", "001", "002"),
                                  node("", "", 1, QStringLiteral("продолжение"), "Z", "001", "002"),
                                  node("9", "", 3, QStringLiteral("Г"), "Z", "001", "002"),
                                  node("1", "", 0, QStringLiteral("Разделы"), "Z", "001", "003")});
    // The second position comes with a stale DED of X, which the binding has to replace and not
    // merely keep because it is filled.
    core_test::makeDeclaredTable(positions, schema::TableId::OPoz,
                                 {position("001", "", 0), position("001", "", 1), position("002", "X", 0)});
    auto p = openAt(positions, "TSTPR_IND");
    // The result counts nodes, 001, 002 and 003, and not the five contents rows.
    EXPECT_EQ(oglavl().PrivTablesToOglavl(*p, false), 3);
    // Both tables are rewritten, yet the whole run counts as one change.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);

    // Opened without a tag, so the rows come in the order in which they were made above and can be
    // matched with the expected list by position.
    auto c = openAt(contents);
    // A plain probe in TSTR_IND order: 001 finds 1 and 2 held, takes 3 and
    // frees 2; 002 takes 2 and frees 5; 003 finds 1, 2, 3 held and takes 4.
    const QList<QList<QByteArray>> expected = {{"3", "Z001", "T", "Z"},
                                               {"2", "Z001", "R", ""},
                                               {"2", "Z001", "R", ""},
                                               {"9", "", "", "Z"},
                                               {"4", "Z001", "T", "Z"}};
    int r = 0;
    for (c->First(); !c->Eof(); c->Next(), ++r) {
        SCOPED_TRACE(r);
        // Stops the test before the index runs past the end of the expected list.
        ASSERT_LT(r, expected.size());
        EXPECT_EQ(field(*c, "ID"), expected[r][0]);
        EXPECT_EQ(field(*c, "DED"), expected[r][1]);
        EXPECT_EQ(field(*c, "VID"), expected[r][2]);
        EXPECT_EQ(field(*c, "TIP"), expected[r][3]);
    }
    // Table 001 moved from identifier 2 to 3, so its positions must follow to 3, the continuation
    // row and the one that held X among them.
    for (p->First(); !p->Eof(); p->Next())
        EXPECT_EQ(field(*p, "DED"), "3") << "positions under their table's node";
}

TEST_F(OglavlRecords, AFailedBindingPutsEveryTableBack)
{
    const QString contents = folder + "/ZEN/n_tabl.dbf", positions = folder + "/ZEN/o_poz.dbf";
    core_test::makeDeclaredTable(contents, schema::TableId::NTabl,
                                 {node("", "", 0, QStringLiteral("Таблица"), "Z", "001", "001"),
                                  node("", "", 1, QStringLiteral("два"), "Z", "001", "001"),
                                  node("", "", 0, QStringLiteral("Отдел 2"), "Z", "001", "002")});
    core_test::makeDeclaredTable(positions, schema::TableId::OPoz,
                                 {position("001", "", 0), position("001", "", 1), position("002", "", 0)});
    const QByteArray contentsBefore = bytesOf(contents), positionsBefore = bytesOf(positions);
    // Failed runs may show messages; their wording is not the matter here, so they are let
    // through.
    ui.messages.onUnexpected = [](const QString&) {};
    // Run n has its n-th write fail. The loop ends with the first run that finishes before
    // reaching its n-th write, so every write of the binding has been failed once by then, without
    // the test knowing how many there are.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Declared outside the inner block, so it outlives both the scope that installs it and the
        // table that writes through it. At the end of that block the table goes first, then the
        // scope.
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        int result = 0;
        {
            dbf::ScopedFileSystem scope(&faulty);
            auto p = openAt(positions, "TSTPR_IND"); // its writes go through the faulty file system too
            // Armed only after the table is open, so that the count starts with the binding itself
            // and not with the opening.
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            result = oglavl().PrivTablesToOglavl(*p, true);
            fired = faulty.fired();
        }
        // The first run must have hit a write, or the test would have proved nothing. The result
        // is 2, the number of nodes, although the contents have three rows.
        if (!fired) {
            EXPECT_GT(n, 1) << "no write was failed";
            EXPECT_EQ(result, 2);
            break;
        }
        EXPECT_EQ(result, -1);
        // An assertion and not an expectation, because the next run starts from these very files:
        // one left half written would make every later comparison meaningless.
        ASSERT_EQ(bytesOf(contents), contentsBefore);
        ASSERT_EQ(bytesOf(positions), positionsBefore);
    }
    // The last run, which met no failure, did write; otherwise the unchanged bytes above would
    // mean little.
    EXPECT_NE(bytesOf(positions), positionsBefore);
}

TEST_F(OglavlRecords, OrderNumbersFollowTheKeysOnEveryRow)
{
    MainWindowState& state = part<MainWindowState>();
    const QString positions = folder + "/ZEN/o_poz.dbf";
    // Two positions of N1 share 000007 and the old numbers go against the order of the keys, so
    // the result can come only from the keys. N1 has to become 1, 2, 3 for positions 001, 002,
    // 003.
    core_test::makeDeclaredTable(positions, schema::TableId::OPoz,
                                 {position("003", "N1", 0, "000007"), position("001", "N1", 0, "000007"),
                                  position("001", "N1", 1, "000009"), position("002", "N1", 0, "000001"),
                                  position("004", "N2", 0, "000005")});
    auto p = openAt(positions, "NPTSTP_IND");
    ASSERT_TRUE(oglavl().RefreshPoryadok(*p, "N1"));
    // The caller's tag is active again after the run.
    EXPECT_EQ(p->IndexName(), "NPTSTP_IND");
    std::map<QByteArray, QByteArray> got;
    for (p->First(); !p->Eof(); p->Next())
        got[field(*p, "POZ") + field(*p, "ROST")] = p->FieldByName("PORYADOK").AsString();
    const QByteArray a = growth::Letter(0), b = growth::Letter(1);
    EXPECT_EQ(got["001" + a], "000001");
    EXPECT_EQ(got["001" + b], "000001") << "a continuation row alike";
    EXPECT_EQ(got["002" + a], "000002");
    EXPECT_EQ(got["003" + a], "000003");
    // Alone in N2, position 004 would get number 1 if it were renumbered. Keeping 5 shows that
    // only the named node is touched.
    EXPECT_EQ(got["004" + a], "000005") << "another node untouched";
    // Nothing to change: nothing written.
    const QByteArray before = bytesOf(positions);
    // The rows now hold the right numbers, so a second run has to succeed without a write and
    // without a counted change.
    const int changes = state.ChangeCount;
    ASSERT_TRUE(oglavl().RefreshPoryadok(*p, "N1"));
    EXPECT_EQ(bytesOf(positions), before);
    EXPECT_EQ(state.ChangeCount, changes);
}

// A name of more than 32 rows goes on past "Я" into "а" ... "я": those rows
// take their position's number too.
TEST_F(OglavlRecords, OrderNumbersReachTheRowsPastTheCapitalLetters)
{
    const QString positions = folder + "/ZEN/o_poz.dbf";
    // Letters 31 and 32 lie on either side of the border between the two alphabets, and 63 is the
    // last of the second. All three must get the 1 of position 001, not keep 7.
    core_test::makeDeclaredTable(positions, schema::TableId::OPoz,
                                 {position("002", "N1", 0, "000005"), position("001", "N1", 0, "000007"),
                                  position("001", "N1", 31, "000007"), position("001", "N1", 32, "000007"),
                                  position("001", "N1", 63, "000007")});
    auto p = openAt(positions, "TSTPR_IND");
    ASSERT_TRUE(oglavl().RefreshPoryadok(*p, "N1"));
    // Each row is checked, and the row's index is printed on a mismatch to show at which letter
    // the numbering stopped.
    for (p->First(); !p->Eof(); p->Next())
        EXPECT_EQ(p->FieldByName("PORYADOK").AsString(), field(*p, "POZ") == "001" ? "000001" : "000002")
            << growth::IndexOf(p->FieldByName("ROST").AsString());
}

// A numbering run inside a command that then fails is put back, and the
// change counter with it.
TEST_F(OglavlRecords, ANumberingInsideAFailedCommandLeavesNoChangeCounted)
{
    MainWindowState& state = part<MainWindowState>();
    const QString positions = folder + "/ZEN/o_poz.dbf";
    core_test::makeDeclaredTable(
        positions, schema::TableId::OPoz,
        {position("002", "N1", 0, "000005"), position("001", "N1", 0, "000007"), position("003", "N2", 0, "000001")});
    const QByteArray before = bytesOf(positions);
    auto p = openAt(positions, "TSTPR_IND");
    // The lambdas hold p by reference, because the loop below closes the table and opens it anew
    // for the next writer.
    const struct {
        const char* name;
        std::function<bool(TForm1Oglavl&)> run;
    } writers[] = {
        {"PORYADOK", [&p](TForm1Oglavl& o) { return o.RefreshPoryadok(*p, "N1"); }},
        {"NP0",
         [&p](TForm1Oglavl& o) {
             // Two positions of N1 and one of N2. The empty callback is allowed: nothing is then
             // called for the numbered rows.
             return o.WriteOrdinalNumbers(*p, {"N1", "N2"}, 1, {}) == 3;
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const int changes = state.ChangeCount;
        bool inner = false;
        // The numbering finishes and reports success, and only then does the enclosing command
        // abort. So what is undone is work its own inner run had already completed.
        EXPECT_FALSE(TWriteGuard::Run(QStringLiteral("Команда"), [&] {
            TForm1Oglavl o = oglavl();
            inner = w.run(o);
            throw EAbort();
        }));
        EXPECT_TRUE(inner) << "the numbering itself succeeded";
        EXPECT_EQ(state.ChangeCount, changes);
        // The table stayed open while its file was put back, so it is refreshed before the second
        // run uses it.
        p->Refresh();
        EXPECT_EQ(bytesOf(positions), before);
        // The same inside a command that succeeds counts.
        EXPECT_TRUE(TWriteGuard::Run(QStringLiteral("Команда"), [&] {
            TForm1Oglavl o = oglavl();
            w.run(o);
        }));
        // One change and not two, although the numbering is run inside another command.
        EXPECT_EQ(state.ChangeCount, changes + 1);
        // The table is closed before its file is overwritten with the starting bytes. The next
        // writer then begins from the same rows, and the comparison with before still holds for
        // it.
        p.reset();
        QFile file(positions);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(before);
        file.close();
        p = openAt(positions, "TSTPR_IND");
    }
}

// Start value 10: three positions of the node, then two of its child.
TEST_F(OglavlRecords, OrdinalNumbersRunOnFromNodeToChild)
{
    const QString positions = folder + "/ZEN/o_poz.dbf";
    // Within a node the order number decides, not the position number: N1 runs 002, 003, 001 and
    // takes 10, 11, 12, then N2 goes on with 005 and 004 as 13 and 14. N3 is not in the list of
    // nodes.
    core_test::makeDeclaredTable(positions, schema::TableId::OPoz,
                                 {position("001", "N1", 0, "000003"), position("002", "N1", 0, "000001"),
                                  position("003", "N1", 0, "000002"), position("004", "N2", 0, "000002"),
                                  position("005", "N2", 0, "000001"), position("006", "N3", 0, "000001")});
    auto p = openAt(positions, "TSTPR_IND");
    int copies = 0;
    TForm1Oglavl o = oglavl();
    EXPECT_EQ(o.WriteOrdinalNumbers(*p, {"N1", "N2"}, 10, [&](dbf::Table&) { ++copies; }), 5);
    EXPECT_EQ(copies, 5);
    const int width = p->FieldByName("NP0").Def().width;
    std::map<QByteArray, QByteArray> got;
    for (p->First(); !p->Eof(); p->Next())
        got[field(*p, "POZ")] = p->FieldByName("NP0").AsString();
    const std::pair<const char*, int> expected[] = {{"002", 10}, {"003", 11}, {"001", 12}, {"005", 13}, {"004", 14}};
    for (const auto& [poz, n] : expected) {
        // The stored value is a packed form that depends on the width of NP0. The next check holds
        // it against what the common library makes of the same number set right in six places, so
        // 10 goes in as four blanks and "10".
        EXPECT_EQ(got[poz], o.PackOrdinal(n, width)) << poz;
        EXPECT_EQ(got[poz], part<MainWindowState>().CommonDll->Upacks_u(QByteArray::number(n).rightJustified(6, ' ')))
            << poz;
    }
    EXPECT_TRUE(got["006"].trimmed().isEmpty());
    EXPECT_EQ(o.WriteOrdinalNumbers(*p, {"N1"}, 999999, {}), -1) << "999999 means none";
    // The first two positions get 999997 and 999998. The third would need 999999, the value that
    // means none, so the run stops there and returns 2 of the 5.
    EXPECT_EQ(o.WriteOrdinalNumbers(*p, {"N1", "N2"}, 999997, {}), 2) << "stops before a number that does not fit";
}

// Each write of the two numberings failed in turn: the positions table is
// put back byte for byte and the failure reported.
TEST_F(OglavlRecords, AFailedNumberingPutsThePositionsBack)
{
    MainWindowState& state = part<MainWindowState>();
    const QString positions = folder + "/ZEN/o_poz.dbf";
    // Position 001 has two rows, so the table holds four rows but three positions, and three is
    // what the NP0 writer has to return.
    core_test::makeDeclaredTable(positions, schema::TableId::OPoz,
                                 {position("003", "N1", 0, "000007"), position("001", "N1", 0, "000007"),
                                  position("001", "N1", 1, "000009"), position("002", "N2", 0, "000001")});
    const QByteArray before = bytesOf(positions);
    ui.messages.onUnexpected = [](const QString&) {};
    // Unlike the writers of the test above, these take the table as an argument, since each run
    // opens its own through the failing file system.
    const struct {
        const char* name;
        std::function<bool(TForm1Oglavl&, dbf::Table&)> run; // true: it wrote
    } commands[] = {
        {"PORYADOK", [](TForm1Oglavl& o, dbf::Table& p) { return o.RefreshPoryadok(p, "N1"); }},
        {"NP0",
         [](TForm1Oglavl& o, dbf::Table& p) {
             return o.WriteOrdinalNumbers(p, {"N1", "N2"}, 1, {}) == 3;
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            dbf::FaultyFileSystem faulty;
            bool fired = false, wrote = false;
            // Taken anew for each run: a failed one must leave the counter here, and the one that
            // succeeds must raise it by exactly one.
            const int changes = state.ChangeCount;
            {
                dbf::ScopedFileSystem scope(&faulty);
                auto p = openAt(positions, "TSTPR_IND");
                TForm1Oglavl o = oglavl();
                faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
                wrote = command.run(o, *p);
                fired = faulty.fired();
            }
            if (!fired) {
                EXPECT_GT(n, 1) << "no write was failed";
                EXPECT_TRUE(wrote);
                EXPECT_EQ(state.ChangeCount, changes + 1);
                break;
            }
            EXPECT_FALSE(wrote);
            EXPECT_EQ(state.ChangeCount, changes);
            // Checked after the block has closed the table and brought back the ordinary file
            // system, so these are the bytes really left on disk.
            ASSERT_EQ(bytesOf(positions), before);
        }
        ASSERT_NE(bytesOf(positions), before);
        // The successful run has changed the file, so the starting bytes are written back for the
        // next command.
        QFile file(positions);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(before);
    }
}

TEST_F(OglavlRecords, PathClimbsToTheCategoryAndStopsOnALoop)
{
    const QString path = folder + "/ZEN/n_tabl.dbf";
    const QByteArray category = CodePage::toOem(u"Е") + "\x11\x11\x11";
    // Nodes 7 and 8 are each other's parents, and node 5 names a parent 99 that does not exist.
    // The category key is the parent of node 1 but has no row of its own.
    core_test::makeDeclaredTable(
        path, schema::TableId::NTabl,
        {node("1", category, 0, QStringLiteral("Сборник")), node("2", "1", 0, QStringLiteral("Раздел")),
         node("3", "2", 0, QStringLiteral("Таблица")), node("3", "2", 1, QStringLiteral("вторая строка")),
         node("7", "8", 0, QStringLiteral("семь")), node("8", "7", 0, QStringLiteral("восемь")),
         node("5", "99", 0, QStringLiteral("сирота"))});
    TForm1Oglavl o = oglavl();
    // From 3 the climb goes over 2 to 1 and ends at the category, which adds no name; the second
    // row of 3 is joined to the first by a blank. From 7 it reaches 8, whose parent is 7 again,
    // and stops there, so each name appears once. An empty or unknown identifier gives an empty
    // path.
    const struct {
        QByteArray id;
        const char16_t* path;
    } cases[] = {{"3", u"Сборник -> Раздел -> Таблица вторая строка"},
                 {"1", u"Сборник"},
                 {"5", u"сирота"},
                 {"7", u"восемь -> семь"},
                 {"", u""},
                 {"42", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(o.GetOglavlPath(c.id), QString::fromUtf16(c.path)) << c.id.constData();
}

namespace {

// Stands in for the user at the input box. With typed unset the box is cancelled, otherwise its
// text is the answer. What was displayed is recorded first, so a cancelled box leaves its trace as
// well.
class TypedStart : public ViewDialogPort {
public:
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>&) override { return false; }
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override
    {
        // The value is noted before it is overwritten, so shown holds the proposed start and not
        // the typed one.
        shown << caption + u'|' + prompt + u'|' + value;
        if (!typed)
            return false;
        value = *typed;
        return true;
    }
    std::optional<QString> typed;
    QStringList shown;
};

} // namespace

// "Внести номера по порядку ...": the positions of the selected node and of
// every node below it numbered on from the typed start, in contents order.
TEST_F(Oglavl, TheOrdinalNumberCommandNumbersTheSelectedBranch)
{
    KnigaState& book = part<KnigaState>();
    generate('G');
    openThroughWizard(QStringLiteral("DEMO_G\\"));
    ASSERT_TRUE(baseOpen());
    kniga::HeadlessTreeView tree;
    // The tree goes before its view does.
    const std::shared_ptr<void> dropTree(nullptr, [this](void*) { part<KnigaState>().KnigaID.reset(); });
    // Set before InitKnigaID, so that the contents tree gets the view without a window.
    book.BindKnigaIDView = [&tree](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
    TForm1KnigaTabs tabs(*form, view, testing_support::KnigaPortsOf(*form));
    tabs.InitKnigaID();
    tabs.KnigaIDTabSheet1Show();
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);

    // A node above a table: the parent of a bound position's node.
    const QString positions = zen("o_poz.dbf"), contents = zen("n_tabl.dbf");
    // The parent of a table's node is taken and not the node itself, so that the branch spans more
    // than one level. Both tables are closed again with the block.
    QByteArray branch;
    {
        auto p = openAt(positions, "TSTPR_IND");
        auto c = openAt(contents, "IDR_IND");
        // A position whose name takes more than one row, so that the branch
        // has continuation rows.
        for (p->First(); !p->Eof() && branch.isEmpty(); p->Next())
            if (p->FieldByName("ROST").AsString() == growth::Letter(1) && !field(*p, "DED").isEmpty() &&
                c->FindKey({p->FieldByName("DED").AsString()}))
                branch = field(*c, "DED");
    }
    ASSERT_FALSE(branch.isEmpty());
    ASSERT_TRUE(kniga->GotoNodeID(branch));
    // The list starts with the selected node, and the nodes below it are appended. Its order
    // matters: the numbers are checked against it further down.
    std::vector<QByteArray> nodes{branch};
    {
        auto c = openAt(contents, "DEDR_IND");
        WKnigaID::GetChildIDs(branch, nodes, *c, true);
    }
    ASSERT_GT(nodes.size(), 1u);

    QStringList undo;
    // Attached after the base is open, so undo collects only what the command under test
    // announces.
    const NoticeRecorder notices(part<MainWindowState>().Base, undo);
    TypedStart dialogs;
    // Cancelled, and start values out of range: nothing written.
    const QByteArray before = bytesOf(positions);
    // No answer is typed yet, so the box is cancelled. The next line also fixes the proposed start
    // value, 1.
    EXPECT_EQ(TForm1OglavlNumbers(*form, view).InputNNPoryadokItem1Click(dialogs), -1);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Ввод значения|Начальное значение № п/п:|1")});
    for (const char* typed : {"-5", "999999"}) {
        dialogs.typed = QString::fromLatin1(typed);
        ui.messages.expect(QStringLiteral("Начальное значение № п/п должно быть от 0 до 999998"));
        EXPECT_EQ(TForm1OglavlNumbers(*form, view).InputNNPoryadokItem1Click(dialogs), -1) << typed;
    }
    // A start that is no whole number: refused, naming the text.
    for (const char* typed : {"abc", "10 штук", "1e5", "", "1 2", "12,5"}) {
        dialogs.typed = QString::fromUtf8(typed);
        ui.messages.expect(QStringLiteral("Начальное значение № п/п"));
        EXPECT_EQ(TForm1OglavlNumbers(*form, view).InputNNPoryadokItem1Click(dialogs), -1) << typed;
        EXPECT_TRUE(ui.messages.shown().last().text.contains(QString::fromUtf8(typed))) << typed;
    }
    EXPECT_EQ(bytesOf(positions), before);

    // Cleared beforehand, so that a true value afterwards can come only from the command.
    book.PositionsChanged = false;
    // Blanks around the number and a zero fraction after the comma are accepted as 10, whereas
    // "12,5" above was refused.
    dialogs.typed = QStringLiteral(" 10,0 ");
    const QString baseFolder = QDir::cleanPath(QFileInfo(positions).absolutePath() + QStringLiteral("/.."));
    // The snapshot covers the whole base folder, so a stray write to another table would show up,
    // not only one to the positions.
    const BaseSnapshot snapshotBefore = BaseSnapshot::Take(baseFolder);
    const int written = TForm1OglavlNumbers(*form, view).InputNNPoryadokItem1Click(dialogs);
    EXPECT_GT(written, 0);
    const std::vector<RecordDifference> changes = CompareSnapshots(snapshotBefore, BaseSnapshot::Take(baseFolder));
    EXPECT_EQ(ChangedFields(changes), QStringList{"zen/o_poz.dbf NP0"}) << Describe(changes).toStdString();
    EXPECT_TRUE(book.PositionsChanged) << "the lists are read again";

    // Node by node in the list's order, each node's positions by PORYADOK.
    auto p = openAt(positions, "DEDRPR_IND");
    const TForm1Oglavl o = MakeOglavl(*form);
    const int width = p->FieldByName("NP0").Def().width;
    int n = 10;
    for (const QByteArray& node : nodes) {
        const QByteArray ded = kniga::fieldKey(*p, "DED", node);
        // The range holds only the first rows of the node's positions. Continuation rows would
        // otherwise raise n, though they get no number of their own.
        p->SetRange({ded, growth::Letter(0)}, {ded, growth::Letter(0)});
        for (p->First(); !p->Eof(); p->Next(), ++n)
            EXPECT_EQ(p->FieldByName("NP0").AsString(), kniga::chopBlanks(o.PackOrdinal(n, width))) << node.constData();
        p->CancelRange();
    }
    // n has gone up by one for each first row found in the branch, so from a start of 10 the
    // difference is the number of positions.
    EXPECT_EQ(n - 10, written) << "every position of the branch, and only those";

    // Every other row of a position carries its first row's number, and the
    // command was one step of its own.
    std::map<QByteArray, QByteArray> numbers;
    auto all = openAt(positions, "TSTPR_IND");
    auto keyOf = [](dbf::Table& t) {
        return t.FieldByName("TIP").AsString() + '|' + t.FieldByName("SBOR").AsString() + '|' +
               t.FieldByName("TABL").AsString() + '|' + t.FieldByName("POZ").AsString();
    };
    // A first pass collects the number of each position's first row and a second compares the
    // other rows with it, so the order of rows within the tag does not matter.
    for (all->First(); !all->Eof(); all->Next())
        if (all->FieldByName("ROST").AsString() == growth::Letter(0))
            numbers[keyOf(*all)] = all->FieldByName("NP0").AsString();
    int continued = 0;
    for (all->First(); !all->Eof(); all->Next())
        if (all->FieldByName("ROST").AsString() != growth::Letter(0)) {
            EXPECT_EQ(all->FieldByName("NP0").AsString(), numbers[keyOf(*all)]) << keyOf(*all).toHex().constData();
            const QByteArray ded = kniga::chopBlanks(all->FieldByName("DED").AsString());
            // Only continuation rows inside the numbered branch are counted; those elsewhere would
            // agree even if the command skipped such rows.
            continued += std::find(nodes.begin(), nodes.end(), ded) != nodes.end();
        }
    EXPECT_GT(continued, 0) << "the branch has names over several rows";
    EXPECT_EQ(undo,
              QStringList{QStringLiteral("Внести номера по порядку согласно фактическому расположению в оглавлении")});
}
} // namespace

// The book's keys: a letter of its own table in OEM and three bytes 0x11 for
// the types 3..21 but 14; none for the others.
TEST(OglavlRoots, TheRootKeysAgreeWithTheContentsRootsByteForByte)
{
    // Types 5 and 11 share the byte 0x85, so a root key does not tell the type it came from.
    const std::map<int, unsigned char> bookLetters = {
        {3, 0x95},  {4, 0x91},  {5, 0x85},  {6, 0xE0},  {7, 0xAC},  {8, 0xAF},  {9, 0x87},  {10, 0x92}, {11, 0x85},
        {12, 0x93}, {13, 0x8F}, {15, 0x90}, {16, 0x9D}, {17, 0xE2}, {18, 0x8E}, {19, 0xAE}, {20, 0x88}, {21, 0x2A}};
    // Runs past both ends of the table, so that types with no entry, 14 in the middle included,
    // are checked for an empty key.
    for (int type = 0; type <= 40; ++type) {
        SCOPED_TRACE(type);
        const auto it = bookLetters.find(type);
        const QByteArray expected =
            it == bookLetters.end() ? QByteArray() : QByteArray(1, char(it->second)) + "\x11\x11\x11";
        // Compared as hex text so that a failure prints readable bytes and not control characters.
        EXPECT_EQ(TForm1Oglavl::GetOglavlenieRootID(type).toHex(' '), expected.toHex(' '));
        if (!expected.isEmpty()) {
            EXPECT_EQ(contents_roots::RootOfType(type).toHex(' '), expected.toHex(' '));
        }
    }
}
