/*
 * Runs OpenBase over real DBF files in a temporary folder. A test usually makes its tables, names
 * them to the base with SetFolders and then opens them by table id, directly or through a
 * TableSlot, whose handle the base can close and open again. Committed change scopes come back to
 * subscribers as notices. The recovery tests leave a command half done and compare snapshots of
 * the file tree to see whether it was rolled back. The drive root, the program folder, the durable
 * switch and the read-only mode are set through static calls or free functions, so they are put
 * back after use.
 */
#include "core/OpenBase.h"

#include "core/AlwaysReadOnly.h"
#include "core/DeclaredTable.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/Table.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using core_test::makeDeclaredTable;
using core_test::Row;
using schema::TableId;
using testing_support::filesUnder;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// Upper-cased, so that the tests can look tags up by upper-case literals whatever case the index
// stores.
QStringList tagNames(const dbf::Table& t)
{
    QStringList names;
    for (const dbf::IndexDef& d : t.IndexDefs())
        names << d.name.toUpper();
    return names;
}

class OpenBaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored paths such as K:\nb\demo resolve below the temporary folder, because it stands in
        // as the root of drives without a mapping of their own.
        StoredPath::setDefaultDriveRoot(dir.path());
        TCommonDLL::SetProgramDir(dir.file("bin"));
        QDir().mkpath(dir.file("bin"));
    }
    // Neither setting belongs to the fixture object, so without this the next test would start
    // with paths into this test's folder.
    void TearDown() override
    {
        StoredPath::clearDriveMap();
        TCommonDLL::SetProgramDir(QString());
    }

    TempDir dir;
    ScopedScriptedUi ui;
    // Declared last and therefore destroyed first, while the folder and the scripted UI still
    // exist.
    OpenBase base;
};

TEST_F(OpenBaseFixture, FoldersAreResolvedOnceAndFilesFoundWithoutRegardToCase)
{
    makeDeclaredTable(dir.file("NB/Demo/ZEN/O_POZ.DBF"), TableId::OPoz, {});
    makeDeclaredTable(dir.file("NB/Dop/DOP/Abc_0.dbf"), TableId::Abc0, {}, true, "4");
    // The case differs from the folders on disk on purpose: nb\demo has to come back as NB/Demo,
    // and nb\DOP as NB/Dop.
    base.SetFolders("K:\\nb\\demo\\", "K:\\nb\\DOP\\");
    EXPECT_EQ(base.BaseFolder().str(), dir.file("NB/Demo"));
    EXPECT_EQ(base.DictFolder().str(), dir.file("NB/Dop"));
    EXPECT_EQ(base.File(TableId::OPoz).str(), dir.file("NB/Demo/ZEN/O_POZ.DBF"));
    EXPECT_EQ(base.File(TableId::Abc0).str(), dir.file("NB/Dop/DOP/Abc_0.dbf")) << "the dictionaries folder";
    // No ZON folder was made, so this checks how the path is put together: the resolved base
    // folder, the table's declared place and the file name passed in.
    EXPECT_EQ(base.File(TableId::ZonaPrices, "77-2.dbf").str(), dir.file("NB/Demo/ZON/77-2.dbf"));
    EXPECT_EQ(base.File(TableId::Opred, schema::Location::Base).str(), dir.file("NB/Demo/Dop/Opred.dbf"))
        << "another place of the same layout, kept as given while missing";
    // Opening by id alone must find O_POZ.DBF under the spelling it has on disk.
    ASSERT_NE(base.Open({TableId::OPoz}), nullptr);
    EXPECT_TRUE(base.IsOpen({TableId::OPoz}));
}

TEST_F(OpenBaseFixture, TablesGetTheDeclaredTagsOfTheirFieldsAndTheActiveOne)
{
    // An older positions table: without DED, NP0 and NP1 their tags are not made.
    makeDeclaredTable(dir.file("b/ZEN/o_poz.dbf"), TableId::OPoz, {}, false);
    makeDeclaredTable(dir.file("b/ZEN/z_poz_c.dbf"), TableId::ZPozC, {});
    base.SetFolders(dir.file("b"), dir.file("b"));

    OpenBase::Options o;
    // Names the tag that is to be active; the other tags the fields allow must be made all the
    // same, as the first loop below checks.
    o.index = "TSTPR_IND";
    const dbf::Table* positions = base.Open({TableId::OPoz}, o);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->IndexName(), "TSTPR_IND");
    const QStringList tags = tagNames(*positions);
    for (const char* t : {"TSTPR_IND", "TSTP_IND", "TSTR_IND", "TSRT_IND", "TSR_IND"})
        EXPECT_TRUE(tags.contains(t)) << t;
    for (const char* t : {"NPTSTP_IND", "DEDR_IND", "DEDRPR_IND"})
        EXPECT_FALSE(tags.contains(t)) << t;

    // The same options serve the second table, with another active tag.
    o.index = "TSTP_IND";
    const dbf::Table* prices = base.Open({TableId::ZPozC}, o);
    ASSERT_NE(prices, nullptr);
    EXPECT_TRUE(tagNames(*prices).contains("REPKOD_IND")) << "the conditional tag of a file with REP_KOD_TR";
}

TEST_F(OpenBaseFixture, SlotsHoldOneHandleEachAndTheBaseRemembersWhatItOpened)
{
    makeDeclaredTable(dir.file("b/ZEN/o_poz.dbf"), TableId::OPoz, {});
    makeDeclaredTable(dir.file("b/n_poz.dbf"), TableId::NPoz, {});
    base.SetFolders(dir.file("b"), dir.file("b"));
    // The last argument numbers the slot: 0 and 1 give one table two independent handles, which a
    // test or form can position separately.
    TableSlot first(base, TableId::OPoz, 0), second(base, TableId::OPoz, 1), names(base, TableId::NPoz);
    // A slot converts to false until its table is open.
    EXPECT_FALSE(first);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    ASSERT_TRUE(names.Open());
    EXPECT_NE(first.get(), second.get()) << "two cursors on one file";
    // Three opens but two files: the list holds paths, not handles, in the order they were first
    // opened.
    EXPECT_EQ(base.OpenedFiles(), (QStringList{dir.file("b/ZEN/o_poz.dbf"), dir.file("b/n_poz.dbf")}));

    dbf::Table* before = first.get();
    // Opening a slot that is open already must succeed and leave it active, without a second entry
    // in the list.
    ASSERT_TRUE(first.Open());
    EXPECT_TRUE(first.Active());
    EXPECT_EQ(base.OpenedFiles().size(), 2) << "opened again, listed once";
    (void)before;

    // The slots hold no handle of their own past this call: all three turn false at once, while
    // the folders and the list of opened files stay.
    base.CloseAll();
    EXPECT_FALSE(first || second || names);
    EXPECT_TRUE(base.HasFolders()) << "closing keeps naming the base";
    EXPECT_EQ(base.OpenedFiles().size(), 2);

    // Had this counted as a change of base, the list would be empty, as it is after a real change
    // of folders.
    base.SetFolders(dir.file("b"), dir.file("b"));
    EXPECT_EQ(base.OpenedFiles().size(), 2) << "the same folders change nothing";
    // Goes further than CloseAll: the folders and the list of opened files are dropped too.
    base.Forget();
    EXPECT_FALSE(base.HasFolders());
    EXPECT_TRUE(base.OpenedFiles().isEmpty());
}

TEST_F(OpenBaseFixture, ChangingTheFoldersClosesTheTablesOfTheOldBase)
{
    makeDeclaredTable(dir.file("a/n_poz.dbf"), TableId::NPoz, {});
    makeDeclaredTable(dir.file("b/n_poz.dbf"), TableId::NPoz, {});
    base.SetFolders(dir.file("a"), dir.file("a"));
    TableSlot names(base, TableId::NPoz);
    ASSERT_TRUE(names.Open());
    // The open slot loses its handle here, so code that keeps a table pointer across a change of
    // folders would be left with a stale one.
    base.SetFolders(dir.file("b"), dir.file("b"));
    EXPECT_FALSE(names);
    EXPECT_TRUE(base.OpenedFiles().isEmpty());
    // The slot itself remains usable: it names a table and not a file, so its next opening takes
    // n_poz.dbf of the new base.
    ASSERT_TRUE(names.Open());
    EXPECT_EQ(names->FilePath(), dir.file("b/n_poz.dbf"));
}

TEST_F(OpenBaseFixture, AMissingTableComesFromItsTemplateWhenAsked)
{
    // SetUp made bin the program folder, and the templates are looked for below it.
    makeDeclaredTable(dir.file("bin/Kalmora/Shablon/Resurs/r_zamena.dbf"), TableId::RZamena, {});
    QDir().mkpath(dir.file("b/ZEN"));
    base.SetFolders(dir.file("b"), dir.file("b"));

    OpenBase::Options plain;
    plain.showError = 0;
    // Without fromTemplate a missing table gives null, and the check after it makes sure that the
    // failed opening created no file.
    EXPECT_EQ(base.Open({TableId::RZamena}, plain), nullptr);
    EXPECT_FALSE(QFileInfo::exists(dir.file("b/ZEN/r_zamena.dbf")));

    OpenBase::Options o;
    o.fromTemplate = true;
    o.index = "TSTP_IND";
    ASSERT_NE(base.Open({TableId::RZamena}, o), nullptr);
    // The table is made in its declared place in the base, as a copy: the template has to survive
    // for the next base.
    EXPECT_TRUE(QFileInfo(dir.file("b/ZEN/r_zamena.dbf")).isFile());
    EXPECT_TRUE(QFileInfo(dir.file("bin/Kalmora/Shablon/Resurs/r_zamena.dbf")).isFile()) << "the template stays";
}

TEST_F(OpenBaseFixture, ANativeFolderKeepsItsBackslash)
{
    // Only stored Windows paths are converted: on Linux a backslash is a
    // character of a folder's name.
    const QString folder = dir.file("odd\\name");
    makeDeclaredTable(folder + "/n_poz.dbf", TableId::NPoz, {{{"KOD_NAIM", "x"}}});
    const NativePath native = NativePath::fromNative(folder);
    // The lookup still ignores case, as N_POZ.DBF finds n_poz.dbf, while the backslash in the
    // folder's name is left alone.
    EXPECT_EQ(native.file(u"N_POZ.DBF").str(), folder + "/n_poz.dbf");
    OpenBase::Options o;
    // An explicit path takes the place of the base's folders; SetFolders is not called in this
    // test.
    o.path = native.file(u"n_poz.dbf");
    TableSlot names(base, TableId::NPoz);
    ASSERT_TRUE(names.Open(o));
    EXPECT_EQ(names->RecordCount(), 1);
}

TEST_F(OpenBaseFixture, AnOlderBaseGetsTheFieldsOfTheCurrentLayout)
{
    installSchemaTagProvider();
    basegen::Options g;
    g.kind = 'M';
    g.size = {60, 200, 3};
    // Generated without the optional fields, so that ApplyUpgrades has something to add.
    g.withOptional = false;
    g.installRoot = dir.path();
    ui::SilentFeedback feedback;
    const QString folder = testing_support::generateBaseOnce(g, feedback).baseFolder;
    base.SetFolders(folder, folder);
    ASSERT_TRUE(base.ApplyUpgrades("M"));
    // The expectations come from the registry's own list, so an upgrade added there is checked
    // without a change here. Only added fields of kind M count.
    for (const schema::FieldUpgrade& u : schema::openingUpgrades()) {
        if (u.kind != schema::FieldUpgrade::Add || !schema::kindMatches(u.kinds, u"M"))
            continue;
        const QString path = base.BaseFile(u.path).str();
        // An upgrade may name a table the generated base does not have; there is nothing to check
        // then.
        if (!QFileInfo(path).isFile())
            continue;
        // Read through a separate handle, so the field must be in the file itself and not just in
        // a table the base holds.
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        EXPECT_NE(t.FindField(QString::fromLatin1(u.field)), nullptr) << u.path.toStdString() << " " << u.field.data();
    }
}

} // namespace

TEST_F(OpenBaseFixture, ACommitIsToldByTableWhereTheBaseKnowsTheFileAndByPathOtherwise)
{
    makeDeclaredTable(dir.file("b/ZEN/o_poz.dbf"), TableId::OPoz, {{{"TIP", "A"}}, {{"TIP", "B"}}});
    makeDeclaredTable(dir.file("b/n_poz.dbf"), TableId::NPoz, {{{"KOD_NAIM", "1"}}});
    makeDeclaredTable(dir.file("other/n_poz.dbf"), TableId::NPoz, {{{"KOD_NAIM", "1"}}});
    base.SetFolders(dir.file("b"), dir.file("b"));
    std::vector<BaseNotice> notices;
    // Declared after notices and so destroyed before it: the callback never writes into a vector
    // that is gone.
    const Subscription s = base.Subscribe([&](const BaseNotice& n) { notices.push_back(n); });
    TableSlot positions(base, TableId::OPoz);
    ASSERT_TRUE(positions.Open());
    {
        // The names table is written through a handle of its own, not a slot.
        dbf::ChangeScope scope(QStringLiteral("Сохранить"));
        // The cursor goes to record 2 of 2, and that number is what the notice must list as
        // deleted.
        positions->Last();
        positions->Delete();
        // Both files have the same layout and name; only the folder tells the base's own table
        // from the stranger.
        for (const char* file : {"b/n_poz.dbf", "other/n_poz.dbf"}) {
            dbf::Table names;
            names.SetTableName(dir.file(file));
            names.Open();
            names.First();
            names.Edit();
            names.FieldByName("KOD_NAIM").SetAsString("2");
            names.Post();
        }
        // The edits above send nothing by themselves: the commit puts all three files into one
        // notice.
        scope.commit();
    }
    ASSERT_EQ(notices.size(), 1u);
    const BaseNotice& n = notices.front();
    EXPECT_EQ(n.kind, BaseNotice::Kind::Changed);
    EXPECT_EQ(n.caption, QStringLiteral("Сохранить"));
    ASSERT_EQ(n.tables.size(), 3u);
    const BaseNotice::Table* p = n.Find(TableId::OPoz);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->change.deleted.contains(2));
    const BaseNotice::Table* names = n.Find(TableId::NPoz);
    ASSERT_TRUE(names) << "a declared file of the base opened elsewhere";
    // The notice carries canonical paths, so the expected one is made canonical as well; a
    // temporary folder reached through a symbolic link would not compare equal otherwise.
    EXPECT_EQ(names->change.path, QFileInfo(dir.file("b/n_poz.dbf")).canonicalFilePath());
    // The file the base does not know has no table id and can only be recognised by its path.
    EXPECT_FALSE(n.tables[2].id) << "a file outside the base: by path";
    EXPECT_EQ(n.tables[2].change.path, QFileInfo(dir.file("other/n_poz.dbf")).canonicalFilePath());
    EXPECT_TRUE(n.TouchesBase());

    notices.clear();
    {
        // This scope ends without commit, so its deletion is undone and the subscriber must hear
        // nothing.
        dbf::ChangeScope scope;
        positions->First();
        positions->Delete();
    }
    EXPECT_TRUE(notices.empty()) << "rolled back";
}

TEST_F(OpenBaseFixture, TheOpeningClosingAndSwitchAreToldInOrderAndTheFirstPlaceIsKept)
{
    QStringList heard;
    // Subscribed before the other one, yet heard after it: Place::First outranks the order of
    // subscription.
    const Subscription later =
        base.Subscribe([&](const BaseNotice& n) { heard << QStringLiteral("later %1").arg(int(n.kind)); });
    const Subscription first = base.Subscribe(
        [&](const BaseNotice& n) { heard << QStringLiteral("first %1").arg(int(n.kind)); }, OpenBase::Place::First);
    base.PublishOpened();
    base.PublishSbornikSwitched();
    base.PublishClosing();
    // The digits are the values of BaseNotice::Kind: 1 for opened, 3 for the switch, 2 for
    // closing. Each notice reaches both subscribers before the next is sent.
    EXPECT_EQ(heard, (QStringList{"first 1", "later 1", "first 3", "later 3", "first 2", "later 2"}));
}

TEST_F(OpenBaseFixture, EveryHandleOfASlotGetsItsScrollHandler)
{
    makeDeclaredTable(dir.file("b/ZEN/o_poz.dbf"), TableId::OPoz, {{{"TIP", "A"}}, {{"TIP", "B"}}});
    base.SetFolders(dir.file("b"), dir.file("b"));
    int scrolled = 0;
    TableSlot positions(base, TableId::OPoz);
    ASSERT_TRUE(positions.Open());
    // Set after the slot was opened, so it has to be attached to the existing handle as well as to
    // later ones.
    base.SetScrollHandler(positions.slot(), [&](dbf::Table&) { ++scrolled; });
    positions->Last();
    EXPECT_EQ(scrolled, 1) << "the handle open already";
    // Closes the tables and keeps what is needed to open them again; the slot gets a new handle,
    // to which nobody sets the handler a second time.
    const auto parked = base.CloseBaseTables();
    base.ReopenBaseTables(parked);
    // Reset after the reopening, so that cursor moves made while it restored the tables do not
    // count.
    scrolled = 0;
    positions->First();
    EXPECT_GE(scrolled, 1) << "and a handle opened again, as an undo does";
}

namespace {

// A program in the middle of a command on the base: it wrote to the
// dictionaries' folder first, then to the base; it holds its span open until
// released and leaves without committing (killed, as far as the base knows).
struct HalfDone {
    explicit HalfDone(const QString& dict, const QString& positions)
        : child([this, dict, positions] {
              scope = std::make_unique<dbf::ChangeScope>(QStringLiteral("Удалить позицию"));
              // The dictionary comes first, so the command's first write is outside the base
              // folder; the journal must still end up in the base folder.
              for (const QString& path : {dict, positions}) {
                  tables.push_back(dbf_test::open(path));
                  dbf::Table& t = *tables.back();
                  // Leaves two kinds of change in each file, a new record and a deleted old one,
                  // and a rollback has to undo both.
                  t.Append();
                  t.Post();
                  t.First();
                  t.Delete();
              }
              return true;
          })
    {
    }
    // Kept in a member and not in the lambda, because a scope that ended with the lambda would
    // roll back at once and leave nothing half done.
    std::unique_ptr<dbf::ChangeScope> scope;
    std::vector<std::unique_ptr<dbf::Table>> tables;
    // Must stay the last member: members are initialised in the order of declaration, and the
    // lambda passed to it fills scope and tables.
    dbf_test::Child child;
};

} // namespace

// The next opening rolls back a command a killed program left half done, in
// the base and its dictionaries, and says so once; while the command's program
// still runs the base is busy and stays as it is; a table opened on its own
// rolls its base back first.
TEST_F(OpenBaseFixture, AnOpeningRollsBackWhatAKilledProgramLeftHalfDoneAndSaysSoOnce)
{
    dbf::setDurable(true);
    makeDeclaredTable(dir.file("NB/Demo/ZEN/o_poz.dbf"), TableId::OPoz, {Row{{"TIP", "A"}}, Row{{"TIP", "B"}}});
    makeDeclaredTable(dir.file("NB/Dop/DOP/Abc_0.dbf"), TableId::Abc0, {Row{{"NAIM", "1"}}}, true, "4");
    ASSERT_TRUE(testing_support::writeFile(dir.file("NB/Demo/nb.ini"), "[Version]\r\n"));
    base.SetFolders("K:\\NB\\Demo\\", "K:\\NB\\Dop\\");
    const QString dict = base.File(TableId::Abc0).str();
    const QString positions = base.File(TableId::OPoz).str();
    // Taken once all files exist and before the command starts; a complete rollback must bring the
    // tree back to exactly this.
    const auto before = filesUnder(dir.file("NB"));
    const QString busy = QStringLiteral("Нормативная база занята другой программой: операция \"Удалить позицию\" "
                                        "над ней не завершена. Нормативная база не открыта.");
    const QString rolledBack = QStringLiteral("Последняя операция над базой была прервана и отменена: Удалить позицию");
    {
        HalfDone running(dict, positions);
        ASSERT_TRUE(running.child.ready());
        EXPECT_FALSE(dbf::hasHotJournal(dir.file("NB/Dop/DOP")));
        EXPECT_TRUE(dbf::hasHotJournal(dir.file("NB/Demo"))) << "one journal, in the base folder";
        // The command has already written, so the refused recovery is measured against this state
        // and not against the one before it.
        const auto during = filesUnder(dir.file("NB"));
        ui.messages.expect(busy);
        EXPECT_FALSE(OpenBase::Recover(base.BaseFolder()));
        EXPECT_EQ(filesUnder(dir.file("NB")), during);
        // The program leaves without committing, and its journal stays for the next opening to
        // find.
        EXPECT_TRUE(running.child.finish());
    }
    ui.messages.expect(rolledBack);
    EXPECT_TRUE(OpenBase::Recover(base.BaseFolder()));
    EXPECT_EQ(filesUnder(dir.file("NB")), before);
    // No message is expected before this call: the journal went with the rollback, so the user is
    // told once.
    EXPECT_TRUE(OpenBase::Recover(base.BaseFolder())) << "nothing left: no box";

    {
        HalfDone killed(dict, positions);
        ASSERT_TRUE(killed.child.ready());
        EXPECT_TRUE(killed.child.finish());
    }
    ui.messages.expect(rolledBack);
    WDbfFile::TablePtr t;
    // Opened by path and not through the base, yet the whole interrupted command is undone: the
    // tree comparison below covers the dictionary too.
    ASSERT_TRUE(WDbfFile().Open(t, positions, 1)) << "a table opened on its own";
    // The interrupted append would have made it 3 records.
    EXPECT_EQ(t->RecordCount(), 2);
    WDbfFile().Close(t);
    EXPECT_EQ(filesUnder(dir.file("NB")), before);
    // One box for the busy base and one for each of the two rollbacks.
    EXPECT_EQ(ui.messages.shown().size(), 3);
    dbf::setDurable(false);
}

// A process that only reads bases leaves a half-done command's journal for a
// writer to roll back and opens neither the base nor its tables meanwhile.
TEST_F(OpenBaseFixture, AReadingOnlyProcessLeavesAHalfDoneCommandAndRefusesTheBase)
{
    dbf::setDurable(true);
    makeDeclaredTable(dir.file("NB/Demo/ZEN/o_poz.dbf"), TableId::OPoz, {Row{{"TIP", "A"}}, Row{{"TIP", "B"}}});
    makeDeclaredTable(dir.file("NB/Dop/DOP/Abc_0.dbf"), TableId::Abc0, {Row{{"NAIM", "1"}}}, true, "4");
    ASSERT_TRUE(testing_support::writeFile(dir.file("NB/Demo/nb.ini"), "[Version]\r\n"));
    base.SetFolders("K:\\NB\\Demo\\", "K:\\NB\\Dop\\");
    const QString dict = base.File(TableId::Abc0).str();
    const QString positions = base.File(TableId::OPoz).str();
    const auto before = filesUnder(dir.file("NB"));
    {
        HalfDone killed(dict, positions);
        ASSERT_TRUE(killed.child.ready());
        EXPECT_TRUE(killed.child.finish());
    }
    const auto left = filesUnder(dir.file("NB"));
    // Proves that the command did change the files; without it the comparison with this snapshot
    // below would show nothing.
    ASSERT_NE(left, before);
    const QString refused = QStringLiteral("Последняя операция над базой (\"Удалить позицию\") была прервана, но "
                                           "отменить её нельзя: база доступна только для чтения. Нормативная база "
                                           "не открыта.");
    // From here to the matching call with false the process counts as a reader, which may not roll
    // back.
    OpenBaseMode::SetAlwaysReadOnly(true);
    ui.messages.expect(refused);
    EXPECT_FALSE(OpenBase::Recover(base.BaseFolder()));
    // The refusal is not remembered: opening a single table of that base tells the user again.
    ui.messages.expect(refused);
    WDbfFile::TablePtr t;
    EXPECT_FALSE(WDbfFile().Open(t, positions, 1)) << "a table opened on its own";
    EXPECT_FALSE(t);
    OpenBaseMode::SetAlwaysReadOnly(false);
    EXPECT_EQ(filesUnder(dir.file("NB")), left) << "nothing rolled back, nothing repaired";
    EXPECT_EQ(ui.messages.shown().size(), 2);

    ui.messages.expect(QStringLiteral("Последняя операция над базой была прервана и отменена: Удалить позицию"));
    // The refusals left the journal intact, so once the mode is off the same call can finish the
    // rollback.
    EXPECT_TRUE(OpenBase::Recover(base.BaseFolder())) << "a writer still can";
    EXPECT_EQ(filesUnder(dir.file("NB")), before);
    dbf::setDurable(false);
}
