// "Контекстная замена наименований" on demo base G. Before the base opens the
// test writes the own names of three positions of one name row (KOD_NAIM FE
// FE FE) and of one dictionary entry; the expected names and protocol are
// written here by hand from the pair table:
//   "Затраты на нормы из нормы" -> "Затраты на расценки из расценки" (pair 5
//     twice; "из норм" is followed by a letter);
//   "Данные из нормативов" stays (no form ends before a non-letter);
//   98 characters ending in " нормами" -> " расценками" through pair 7 (pair 0
//     is followed by "и"): 101 characters, rows "А" (100) and "Б" (1);
//   the entry "Разработка грунта по нормам" -> "... по расценкам" (pair 0).
// Direction 1 on the results gives the first names back.
#include "pricechecks/NameContextCommand.h"

#include "NameCommandFixture.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>

namespace {

using testing_support::BaseSnapshot;
using testing_support::FileBytes;
using testing_support::RecordingProtocols;
using Direction = NameContextReplace::Direction;

// "Прочие затраты " has 15 characters and is filled with 75 "ж" up to 90. The length must stay
// exactly 90: with " нормами" (8) the name has 98 characters and fits one row, with " расценками"
// (11) it has 101 and needs a second one. A shorter filling would leave the splitting of a name
// untested.
const QString kLongStart = QString::fromUtf16(u"Прочие затраты ").leftJustified(90, u'ж');
// The index ties the arrays together: kOld[i] is planted at keys[i], and kNew[i] is what direction
// 0 must make of it. A change of order here has to be made in kNew and in changedInKeyOrder too.
const QString kOld[] = {QStringLiteral("Затраты на нормы из нормы"), QStringLiteral("Данные из нормативов"),
                        kLongStart + QStringLiteral(" нормами")};
// Entry 1 is the old name itself, because nothing in it may be replaced. It is copied from kOld,
// so kOld has to stay defined above this line: objects of one source file are initialized in the
// order of their definitions.
const QString kNew[] = {QStringLiteral("Затраты на расценки из расценки"), kOld[1],
                        kLongStart + QStringLiteral(" расценками")};
const QString kEntryOld = QStringLiteral("Разработка грунта по нормам");
const QString kEntryNew = QStringLiteral("Разработка грунта по расценкам");

// SetUp calls plantNames while the base is still closed, so each test calls openBase itself before
// it runs the command. The tests then compare names, whole files, the protocol and the undo list
// with what was read between these two steps.
class NameContextCommandTest : public testing_support::NameCommandFixture {
protected:
    // Three positions of one name row, in record order, get the names of kOld;
    // the first dictionary entry gets kEntryOld.
    void plantNames() override
    {
        const QByteArray first = CodePage::toOem(u"А");
        // Counts the records of each key, while the list beside it remembers the order in which
        // the keys first appear. The map alone would give them sorted by key and lose the record
        // order.
        QMap<QByteArray, int> rows;
        QList<QByteArray> order;
        {
            // The block ends the life of this table before the same file is opened again for
            // editing below.
            dbf::Table t;
            openTable(t, zen + QStringLiteral("o_poz.dbf"));
            for (t.First(); !t.Eof(); t.Next()) {
                const QByteArray key = keyOf(t);
                if (!rows.contains(key))
                    order << key;
                ++rows[key];
            }
            t.Close();
        }
        // Only positions of exactly one record are taken. A position spread over two records would
        // get the planted name twice in the editing loop below, and nameOf would join both.
        for (const QByteArray& key : order)
            if (rows.value(key) == 1 && keys.size() < 3)
                keys << key;
        // A fatal failure returns from plantNames only, but as this runs inside SetUp, GoogleTest
        // then skips the test body, so no test indexes keys beyond its end.
        ASSERT_EQ(keys.size(), 3);
        dbf::Table t;
        openTable(t, zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next()) {
            // indexOf gives -1 for a record of another position, which stays as it is; otherwise
            // the same index picks the name from kOld.
            const qsizetype i = keys.indexOf(keyOf(t));
            if (i < 0)
                continue;
            t.Edit();
            setName(t, kOld[i]);
            // The three positions share one code but have different names. The first test later
            // checks that the record added for the long name carries this code as well.
            t.FieldByName("KOD_NAIM").SetAsString("\xFE\xFE\xFE");
            t.Post();
        }
        t.Close();
        // The returned key is the entry's KOD_NAIM. It is kept because the name changes during the
        // tests and could not be used to find the entry again.
        entry = renameFirstEntry(kEntryOld);
    }

    // The fields a name change could disturb. NAIM and NAIM_W are decoded from their own code
    // pages, so the two can be compared with each other and with the constants above. The
    // defaulted comparison lets whole lists of rows be checked at once.
    struct Row {
        QString rost, naim, naimW;
        QByteArray kodNaim, kei;
        bool operator==(const Row&) const = default;
    };
    // The rows of a position (or of the entry) in record order, decoded.
    QList<Row> rowsOf(const QByteArray& key, bool dictionary = false) const
    {
        // The table is opened anew on each call, so the rows come from the files as they are at
        // that moment and not from an earlier read.
        QList<Row> out;
        dbf::Table t;
        openTable(t, dictionary ? base + QStringLiteral("/n_poz.dbf") : zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next()) {
            // The flag chooses the key as well as the file: KOD_NAIM for the dictionary, the ten
            // characters of TIP, SBOR, TABL and POZ for positions.
            if (dictionary ? t.FieldByName("KOD_NAIM").AsString() != key : keyOf(t) != key)
                continue;
            // KEI is asked for in the position table only; for a dictionary entry it stays empty.
            out.append({CodePage::fromOem(t.FieldByName("ROST").AsString()),
                        CodePage::fromOem(t.FieldByName("NAIM").AsString()),
                        CodePage::fromAnsi(t.FieldByName("NAIM_W").AsString()), t.FieldByName("KOD_NAIM").AsString(),
                        dictionary ? QByteArray() : t.FieldByName("KEI").AsString()});
        }
        t.Close();
        return out;
    }
    // The whole own name of a position: its rows joined.
    QString nameOf(const QByteArray& key) const
    {
        // The parts are joined without a separator, since a long name is cut at 100 characters
        // wherever that falls, even inside a word.
        QString name;
        for (const Row& r : rowsOf(key))
            name += r.naimW;
        return name;
    }
    // Text that ends in a line break gives one more empty string after the split. That is why the
    // expected lists close with two empty strings: the blank line after the last block and the
    // rest after its break. A file that cannot be opened gives an empty list, which equals none of
    // the expected ones.
    QStringList protocolLines() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    }
    // The content of every file under the base folder, keyed by its path with the folder, so files
    // of the same name in different folders stay apart. Comparing two results finds changed bytes
    // as well as added or removed files.
    FileBytes baseFiles() const
    {
        FileBytes files;
        QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            files[f.fileName()] = f.readAll();
        }
        return files;
    }
    // The changed positions in key order (the walk's, TSTPR_IND).
    QList<int> changedInKeyOrder() const
    {
        // Position 1 is left out because its name stays. keys is in record order, which need not
        // be key order: if keys[2] sorts before keys[0], the result is {2, 0} and the protocol
        // must list the long name first.
        QList<int> changed = {0, 2};
        std::sort(changed.begin(), changed.end(), [this](int a, int b) { return keys[a] < keys[b]; });
        return changed;
    }
    // For runs that are to reach the end: the question and the closing box are queued before Run,
    // because both come up inside it. Tests that stop earlier queue their own boxes, or the second
    // one would stay pending.
    NameContextCommand::Outcome run(Direction d)
    {
        ui.messages.expect(d == Direction::NormaToRaszenka ? QStringLiteral("Заменить \"норма\" на \"расценка\"?")
                                                           : QStringLiteral("Заменить \"расценка\" на \"норма\"?"),
                           ui::MsgResult::Yes);
        ui.messages.expect(QStringLiteral("Заменено позиций:"));
        return NameContextCommand(*form).Run(d, &protocols);
    }

    // Filled by plantNames, in record order.
    QList<QByteArray> keys;
    QByteArray entry;
    // Collects the protocols shown over all runs of a test; clear it before checking a later run
    // alone.
    RecordingProtocols protocols;
};

// The full result of one run: boxes, protocol, rows, changed fields, change counter and undo
// entry.
TEST_F(NameContextCommandTest, NormaToRaszenkaRewritesTheNamesAndListsThem)
{
    openBase();
    const QList<Row> untouched = rowsOf(keys[1]);
    const Row before0 = rowsOf(keys[0]).at(0);
    // Taken after openBase and before the run, so that the comparison at the end shows the
    // command's own writes and not those of planting or opening.
    const BaseSnapshot snapshot = BaseSnapshot::Take(base);
    const int changes = part<MainWindowState>().ChangeCount;

    ASSERT_EQ(run(Direction::NormaToRaszenka), NameContextCommand::Outcome::Done);
    EXPECT_EQ(ui.messages.pending(), 0);
    // The count is of positions, not records: the long name ends up in two records and still
    // counts once.
    EXPECT_EQ(ui.messages.shown().back().text, QStringLiteral("Заменено позиций:\nв файле o_poz: 2\nв файле n_poz: 1"));

    // Under o_poz the former name comes first and the new one second; under n_poz it is the other
    // way round. The order in each block is part of what is checked.
    QStringList expected = {namecontext::kHeading, QString(), QStringLiteral("Файл o_poz.dbf")};
    for (const int i : changedInKeyOrder())
        expected << kOld[i] << kNew[i] << QString();
    expected << QStringLiteral("Файл n_poz.dbf") << kEntryNew << kEntryOld << QString() << QString();
    EXPECT_EQ(protocolLines(), expected);
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});

    // One row, every attribute kept; the long name over "А" (100) and "Б" (1).
    Row after0 = before0;
    after0.naim = after0.naimW = kNew[0];
    EXPECT_EQ(rowsOf(keys[0]), QList<Row>{after0});
    EXPECT_EQ(rowsOf(keys[1]), untouched);
    const QList<Row> long2 = rowsOf(keys[2]);
    // Must be fatal, as the lines below index both rows.
    ASSERT_EQ(long2.size(), 2);
    EXPECT_EQ(long2[0].rost, QStringLiteral("А"));
    EXPECT_EQ(long2[1].rost, QStringLiteral("Б"));
    // The cut falls inside the last word: the first row ends in " расценкам" and the second holds
    // the single letter "и".
    EXPECT_EQ(long2[0].naimW, kNew[2].left(100));
    EXPECT_EQ(long2[1].naimW, kNew[2].mid(100));
    EXPECT_EQ(long2[1].naim, long2[1].naimW);
    EXPECT_EQ(long2[1].kodNaim, QByteArray("\xFE\xFE\xFE"));
    EXPECT_EQ(long2[1].kei, long2[0].kei);
    EXPECT_EQ(nameOf(keys[2]), kNew[2]);
    const QList<Row> entryRows = rowsOf(entry, true);
    ASSERT_EQ(entryRows.size(), 1);
    EXPECT_EQ(entryRows[0].naimW, kEntryNew);
    EXPECT_EQ(entryRows[0].naim, kEntryNew);

    // The comparison spans the whole base, so a write to another field or table would add an entry
    // to the list. The <record> entry comes from the second row of the long name.
    const auto differences = testing_support::CompareSnapshots(snapshot, BaseSnapshot::Take(base));
    EXPECT_EQ(testing_support::ChangedFields(differences),
              (QStringList{QStringLiteral("n_poz.dbf NAIM"), QStringLiteral("n_poz.dbf NAIM_W"),
                           QStringLiteral("zen/o_poz.dbf <record>"), QStringLiteral("zen/o_poz.dbf NAIM"),
                           QStringLiteral("zen/o_poz.dbf NAIM_W")}))
        << testing_support::Describe(differences).toStdString();
    // Two tables and three names are changed, yet the run counts as one change and leaves one undo
    // snapshot, so one click takes all of it back.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, changes + 1);
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + namecontext::kCaption);
}

// Two states are kept, before the first run and between the two runs, so that each undo step can
// be checked against its own.
TEST_F(NameContextCommandTest, TheWayBackGivesTheFirstNamesAndUndoPutsEveryByteBack)
{
    openBase();
    const FileBytes before = baseFiles();
    ASSERT_EQ(run(Direction::NormaToRaszenka), NameContextCommand::Outcome::Done);
    const FileBytes replaced = baseFiles();
    ASSERT_EQ(run(Direction::RaszenkaToNorma), NameContextCommand::Outcome::Done);
    EXPECT_EQ(ui.messages.shown().back().text, QStringLiteral("Заменено позиций:\nв файле o_poz: 2\nв файле n_poz: 1"));
    QStringList expected = {namecontext::kHeading, QString(), QStringLiteral("Файл o_poz.dbf")};
    // The roles are swapped on the way back: kNew is now the former name and kOld the result.
    for (const int i : changedInKeyOrder())
        expected << kNew[i] << kOld[i] << QString();
    expected << QStringLiteral("Файл n_poz.dbf") << kEntryOld << kEntryNew << QString() << QString();
    EXPECT_EQ(protocolLines(), expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nameOf(keys[i]), kOld[i]) << i;
    // With 98 characters the name fits one record again, so the second one must be gone and not
    // merely emptied.
    EXPECT_EQ(rowsOf(keys[2]).size(), 1);

    ASSERT_EQ(undo->ListUndoSnapshots().size(), 2);
    // Undo goes from the newest run to the oldest: the first click restores the state between the
    // runs, the second the state before both.
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), replaced);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nameOf(keys[i]), kOld[i]) << i;
}

TEST_F(NameContextCommandTest, NothingToReplaceShowsTwoZerosAndNoProtocol)
{
    openBase();
    // This run uses up all that can be replaced and leaves one snapshot and one shown protocol
    // behind. The checks below must tell these from the second run, hence the cleared list and the
    // snapshot count that stays at 1.
    ASSERT_EQ(run(Direction::NormaToRaszenka), NameContextCommand::Outcome::Done);
    protocols.shown.clear();
    const FileBytes before = baseFiles();
    // Nothing of the forms of расценка is left to replace twice.
    ASSERT_EQ(run(Direction::NormaToRaszenka), NameContextCommand::Outcome::Done);
    EXPECT_EQ(ui.messages.shown().back().text, QStringLiteral("Заменено позиций:\nв файле o_poz: 0\nв файле n_poz: 0"));
    EXPECT_TRUE(protocols.shown.isEmpty());
    // The protocol file is still written anew with its heading alone, replacing the text of the
    // first run; it is just not shown.
    EXPECT_EQ(protocolLines(), (QStringList{namecontext::kHeading, QString(), QString()}));
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(NameContextCommandTest, AnyAnswerButYesChangesNothing)
{
    openBase();
    const FileBytes before = baseFiles();
    // Run is called directly here, since the run helper would queue a Yes and a closing box. No
    // box pending at the end proves that the question was asked both times.
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(QStringLiteral("Заменить \"норма\" на \"расценка\"?"), answer);
        EXPECT_EQ(NameContextCommand(*form).Run(Direction::NormaToRaszenka, &protocols),
                  NameContextCommand::Outcome::NotAsked);
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(NameContextCommandTest, EveryFailedWriteLeavesTheBaseAsItWasWithOneBox)
{
    openBase();
    // The text of the box after a failure is not fixed by this test, so unexpected boxes are let
    // through and counted below instead.
    ui.messages.onUnexpected = [](const QString&) {};
    // The helper gets the key, a way to read the base's bytes and one attempt of the command. The
    // attempt returns true only when the run came to its end.
    failEachWriteReopenedOn(
        keys[0], [this] { return baseFiles(); },
        [&] {
            // Queued inside the attempt because each attempt asks the question again.
            ui.messages.expect(QStringLiteral("Заменить"), ui::MsgResult::Yes);
            const qsizetype shown = ui.messages.shown().size();
            const NameContextCommand::Outcome outcome =
                NameContextCommand(*form).Run(Direction::NormaToRaszenka, &protocols);
            if (outcome != NameContextCommand::Outcome::Done) {
                EXPECT_EQ(ui.messages.shown().size(), shown + 2) << "the question and one box";
            }
            return outcome == NameContextCommand::Outcome::Done;
        });
    // These names can be there only if an attempt finally went through, so the test cannot pass on
    // failures alone.
    EXPECT_EQ(nameOf(keys[0]), kNew[0]);
    EXPECT_EQ(nameOf(keys[2]), kNew[2]);
}

TEST_F(NameContextCommandTest, ACancelWhileReadingWritesNothing)
{
    openBase();
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("Заменить"), ui::MsgResult::Yes);
    // Set after the answer is queued and before Run: the user agrees and then cancels. The outcome
    // therefore differs from the one for a refused question, though the base, the undo list and
    // the protocols are equally untouched.
    ui.progress.cancelNextAt(1);
    EXPECT_EQ(NameContextCommand(*form).Run(Direction::NormaToRaszenka, &protocols),
              NameContextCommand::Outcome::Cancelled);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

} // namespace
