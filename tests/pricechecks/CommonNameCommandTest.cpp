// "Автоматически выделить общую часть наименований..." on demo base G. Before
// the base opens the test gives three positions of one name row (KOD_NAIM FE
// FE FE, so the own part is the whole name) names of its own:
//   A "Монтаж  опытных конструкций толщиной 100 мм" (two blanks)
//   B "Монтаж опытных конструкций из щебня"
//   C "Монтаж опытных конструкций"
// Their common words are "Монтаж", "опытных", "конструкций" (C has no
// fourth). Applying all three gives the dictionary entry "Монтаж опытных
// конструкций" (the demo base has none) and the own parts "толщиной 100 мм" (one blank
// between words), "из щебня" and, for C, one first row with an empty name.
// The dialog is a stand-in that applies a number of the words as the dialog
// does (the name ends by CommonPartyName::GetNameEnd).
#include "pricechecks/CommonNameCommand.h"

#include "NameCommandFixture.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using testing_support::BaseSnapshot;
using testing_support::FileBytes;

// Entry i goes to the position keys[i], so the tests can set kNames[i], keys[i] and recNos[i] side
// by side.
const QString kNames[] = {QStringLiteral("Монтаж  опытных конструкций толщиной 100 мм"),
                          QStringLiteral("Монтаж опытных конструкций из щебня"),
                          QStringLiteral("Монтаж опытных конструкций")};
// Words joined by one blank each: it equals kNames[2] whole, but is not a literal beginning of
// kNames[0], which has two blanks after its first word.
const QString kCommon = QStringLiteral("Монтаж опытных конструкций");
const QByteArray kNoPart("\xFE\xFE\xFE", 3);

// Takes the dialog's place in the command: it keeps what it was given for the test to look at,
// then answers by the number in apply.
class ScriptedCommonName final : public CommonNameDialogPort {
public:
    // The answer goes back through the arguments: NameEnd of each record is the part that stays
    // with the position, common the text for the dictionary. On a cancel neither is touched.
    bool runCommonPartyName(std::vector<CommonPartyName::stNorma>& records, const QStringList& words,
                            QString& common) override
    {
        ++runs;
        shownNames.clear();
        for (const CommonPartyName::stNorma& r : records)
            shownNames << r.Naim;
        shownWords = words;
        // Tested after the recording above, so a cancelled showing still counts in runs and leaves
        // its names and words to be checked.
        if (apply < 0)
            return false;
        // GetNameEnd takes the number, from 1, of the first word that stays. With apply 3 it is
        // word 4: "толщиной 100 мм" for A and nothing for C, which has three words. With apply 0
        // it is word 1, the whole name.
        for (CommonPartyName::stNorma& r : records)
            r.NameEnd = CommonPartyName::GetNameEnd(r, apply + 1);
        common = CommonPartyName::JoinWords(words.mid(0, apply));
        return true;
    }
    int apply = 3; // words applied; -1: Cancel
    int runs = 0;
    QStringList shownNames, shownWords;
};

// The tests read and change keys before openBase, so plantNames must have run by the time a test
// body starts. Files changed directly by a test are changed before openBase too.
class CommonNameCommandTest : public testing_support::NameCommandFixture {
protected:
    static PositionKey positionKey(const QByteArray& key)
    {
        // The ten stored bytes cut as 1 + 3 + 3 + 3; Stored() joins them again, which the list-row
        // test relies on.
        return {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
    }
    // Two passes over o_poz.dbf: the first counts the rows of each key and notes its first record
    // number, the second writes the names. The choice has to wait for the end of the first pass,
    // since a further row of a key may come anywhere in the file.
    void plantNames() override
    {
        QMap<QByteArray, int> rows;
        QList<QByteArray> order;
        QMap<QByteArray, quint32> recNo;
        {
            dbf::Table t;
            openTable(t, zen + QStringLiteral("o_poz.dbf"));
            for (t.First(); !t.Eof(); t.Next()) {
                const QByteArray key = keyOf(t);
                // The comma keeps both actions under the one condition: the key joins the order
                // and its record number is noted at its first row only.
                if (!rows.contains(key))
                    order << key, recNo[key] = t.RecNo();
                ++rows[key];
            }
            t.Close();
        }
        // Only positions of a single row are taken, in file order. A position with continuation
        // rows would keep the rest of its old name after the planted text.
        for (const QByteArray& key : order)
            if (rows.value(key) == 1 && keys.size() < 3)
                keys << key, recNos << recNo.value(key);
        ASSERT_EQ(keys.size(), 3);
        dbf::Table t;
        openTable(t, zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next()) {
            // Gives -1 for a position not chosen; otherwise the same index picks the name.
            const qsizetype i = keys.indexOf(keyOf(t));
            if (i < 0)
                continue;
            t.Edit();
            setName(t, kNames[i]);
            t.FieldByName("KOD_NAIM").SetAsString(kNoPart);
            t.Post();
        }
        t.Close();
    }
    // The first dictionary entry given the common text.
    void plantEntry() { existing = renameFirstEntry(kCommon); }

    // One record of o_poz.dbf, decoded for comparison. NAIM is stored in the OEM code page and
    // NAIM_W in ANSI, so both are kept and a text written properly to just one of them shows up.
    struct Row {
        QString rost, naim, naimW;
        QByteArray kodNaim;
        bool operator==(const Row&) const = default;
    };
    // Opens the file anew at each call, so it gives what is stored at that moment, in record
    // order.
    QList<Row> rowsOf(const QByteArray& key) const
    {
        QList<Row> out;
        dbf::Table t;
        openTable(t, zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next())
            if (keyOf(t) == key)
                out.append({CodePage::fromOem(t.FieldByName("ROST").AsString()),
                            CodePage::fromOem(t.FieldByName("NAIM").AsString()),
                            CodePage::fromAnsi(t.FieldByName("NAIM_W").AsString()),
                            t.FieldByName("KOD_NAIM").AsString()});
        t.Close();
        return out;
    }
    // The codes of the dictionary entries whose first row holds the text.
    QList<QByteArray> entriesOf(const QString& text) const
    {
        // Both NAIM and NAIM_W must hold the text in the row with ROST "А"; an entry with only one
        // of them right is not found.
        QList<QByteArray> codes;
        dbf::Table t;
        openTable(t, base + QStringLiteral("/n_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next())
            if (CodePage::fromAnsi(t.FieldByName("NAIM_W").AsString()) == text &&
                CodePage::fromOem(t.FieldByName("NAIM").AsString()) == text &&
                t.FieldByName("ROST").AsString() == CodePage::toOem(u"А"))
                codes << t.FieldByName("KOD_NAIM").AsString();
        t.Close();
        return codes;
    }
    // The bytes of each file under the base by its path, so a file added or removed breaks the
    // equality as much as a changed byte does.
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
    std::vector<PositionKey> allKeys() const
    {
        std::vector<PositionKey> out;
        for (const QByteArray& k : keys)
            out.push_back(positionKey(k));
        return out;
    }
    // The 3 is the number of selected rows, passed apart from the keys: the command warns by that
    // number, even when more keys come with it.
    CommonNameCommand::Outcome run() { return CommonNameCommand(*form, dialog).Run(3, allKeys()); }

    // keys and recNos run in parallel: recNos[i] is the record of keys[i] in o_poz.dbf.
    QList<QByteArray> keys;
    QList<quint32> recNos;
    // The code of the entry that plantEntry renamed; empty in the tests that don't call it.
    QByteArray existing;
    ScriptedCommonName dialog;
};

TEST_F(CommonNameCommandTest, TheCommonWordsBecomeOneEntryAndTheRestStaysWithEachPosition)
{
    openBase();
    const BaseSnapshot snapshot = BaseSnapshot::Take(base);
    const int changes = part<MainWindowState>().ChangeCount;
    const FileBytes before = baseFiles();
    // Without this the entry found after the run could be one that was there before.
    ASSERT_TRUE(entriesOf(kCommon).isEmpty());

    ASSERT_EQ(run(), CommonNameCommand::Outcome::Done);
    // The dialog gets the names as stored, A still with its two blanks; they become one only in
    // the text written back.
    EXPECT_EQ(dialog.shownNames, (QStringList{kNames[0], kNames[1], kNames[2]}));
    EXPECT_EQ(dialog.shownWords, (QStringList{"Монтаж", "опытных", "конструкций"}));

    const QList<QByteArray> codes = entriesOf(kCommon);
    ASSERT_EQ(codes.size(), 1);
    const QByteArray code = codes.front();
    EXPECT_EQ(rowsOf(keys[0]), (QList<Row>{{"А", "толщиной 100 мм", "толщиной 100 мм", code}}));
    EXPECT_EQ(rowsOf(keys[1]), (QList<Row>{{"А", "из щебня", "из щебня", code}}));
    // The whole name was the common part: the position keeps its first row.
    EXPECT_EQ(rowsOf(keys[2]), (QList<Row>{{"А", "", "", code}}));

    const auto differences = testing_support::CompareSnapshots(snapshot, BaseSnapshot::Take(base));
    // A new dictionary record is listed as "<record>", changed fields by their names. Anything
    // else the command touched would lengthen this list.
    EXPECT_EQ(testing_support::ChangedFields(differences),
              (QStringList{QStringLiteral("n_poz.dbf <record>"), QStringLiteral("zen/o_poz.dbf KOD_NAIM"),
                           QStringLiteral("zen/o_poz.dbf NAIM"), QStringLiteral("zen/o_poz.dbf NAIM_W")}))
        << testing_support::Describe(differences).toStdString();
    // Three positions and a dictionary entry count as one change, with one undo snapshot that
    // takes all of it back to the byte.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, changes + 1);
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + commonname::kCaption);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CommonNameCommandTest, AnEntryOfExactlyTheTextIsReused)
{
    // Before openBase, as it writes the dictionary file directly.
    plantEntry();
    openBase();
    const BaseSnapshot snapshot = BaseSnapshot::Take(base);
    ASSERT_EQ(run(), CommonNameCommand::Outcome::Done);
    EXPECT_EQ(entriesOf(kCommon), QList<QByteArray>{existing});
    EXPECT_EQ(rowsOf(keys[1]), (QList<Row>{{"А", "из щебня", "из щебня", existing}}));
    const auto differences = testing_support::CompareSnapshots(snapshot, BaseSnapshot::Take(base));
    // No n_poz.dbf here: reusing the entry leaves the dictionary as it was.
    EXPECT_EQ(testing_support::ChangedFields(differences),
              (QStringList{QStringLiteral("zen/o_poz.dbf KOD_NAIM"), QStringLiteral("zen/o_poz.dbf NAIM"),
                           QStringLiteral("zen/o_poz.dbf NAIM_W")}))
        << testing_support::Describe(differences).toStdString();
}

// Applying nothing is still a run that writes: A loses its doubled blank, while KOD_NAIM keeps the
// value for no dictionary part.
TEST_F(CommonNameCommandTest, NoWordAppliedLeavesTheWholeNamesWithoutADictionaryPart)
{
    openBase();
    dialog.apply = 0;
    ASSERT_EQ(run(), CommonNameCommand::Outcome::Done);
    EXPECT_TRUE(entriesOf(kCommon).isEmpty());
    EXPECT_EQ(rowsOf(keys[0]), (QList<Row>{{"А", "Монтаж опытных конструкций толщиной 100 мм",
                                            "Монтаж опытных конструкций толщиной 100 мм", kNoPart}}));
    EXPECT_EQ(rowsOf(keys[2]), (QList<Row>{{"А", kCommon, kCommon, kNoPart}}));
}

TEST_F(CommonNameCommandTest, TheWarningsAndTheCancelChangeNothing)
{
    openBase();
    const FileBytes before = baseFiles();
    // Fewer than two selected.
    ui.messages.expect(QStringLiteral("Необходимо выделить две или более позиций."));
    EXPECT_EQ(CommonNameCommand(*form, dialog).Run(1, allKeys()), CommonNameCommand::Outcome::NotRun);
    // No norm among the selection: no box.
    EXPECT_EQ(CommonNameCommand(*form, dialog).Run(2, {}), CommonNameCommand::Outcome::NotRun);
    // The dialog cancelled.
    dialog.apply = -1;
    EXPECT_EQ(run(), CommonNameCommand::Outcome::Cancelled);
    // One showing in three calls: the first two ended before the dialog.
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(CommonNameCommandTest, NamesThatDifferInTheCaseOfTheFirstWordHaveNoCommonPart)
{
    {
        dbf::Table t;
        openTable(t, zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next())
            if (keyOf(t) == keys[1]) {
                t.Edit();
                // NAIM_W alone is changed, and that is enough for the command to see another first
                // word. The words are compared with their case, and as the common part starts at
                // the first word, the equal words after it don't count.
                t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(u"монтаж опытных конструкций из щебня"));
                t.Post();
            }
        t.Close();
    }
    openBase();
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("У выделенных позиций не найдена общая часть наименований."));
    EXPECT_EQ(run(), CommonNameCommand::Outcome::NotRun);
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);
}

// The records are passed against their file order, so keys sorted by record would fail. The
// current row is added at the end only if it is not among the selected ones.
TEST_F(CommonNameCommandTest, TheListRowsGiveTheirKeysInOrderWithTheCurrentRowLast)
{
    openBase();
    const CommonNameCommand command(*form, dialog);
    const std::vector<PositionKey> keysOf = command.KeysOfRows({recNos[1], recNos[0]}, recNos[2]);
    ASSERT_EQ(keysOf.size(), 3u);
    EXPECT_EQ(keysOf[0].Stored(), keys[1]);
    EXPECT_EQ(keysOf[1].Stored(), keys[0]);
    EXPECT_EQ(keysOf[2].Stored(), keys[2]);
    EXPECT_EQ(command.KeysOfRows({recNos[1], recNos[0]}, recNos[0]).size(), 2u) << "the current row once";
}

TEST_F(CommonNameCommandTest, EveryFailedWriteLeavesTheBaseAsItWasWithOneBox)
{
    openBase();
    // The boxes of failed writes are not announced with expect; this handler takes them, and they
    // are counted below instead.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWriteReopenedOn(
        keys[0], [this] { return baseFiles(); },
        [&] {
            // The list of shown boxes grows over the attempts, so each attempt counts from its own
            // start.
            const qsizetype shown = ui.messages.shown().size();
            const CommonNameCommand::Outcome outcome = run();
            if (outcome != CommonNameCommand::Outcome::Done) {
                EXPECT_EQ(ui.messages.shown().size(), shown + 1) << "one box";
            }
            return outcome == CommonNameCommand::Outcome::Done;
        });
    // Checked after the last attempt, the one that went through: the failures before it left no
    // doubled or missing rows.
    EXPECT_EQ(rowsOf(keys[1]).size(), 1);
    EXPECT_EQ(rowsOf(keys[1]).front().naimW, QStringLiteral("из щебня"));
    EXPECT_EQ(rowsOf(keys[2]).size(), 1) << "kept its first row";
}

} // namespace
