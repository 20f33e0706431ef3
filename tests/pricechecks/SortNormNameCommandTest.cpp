// "Сортировка нормативов по наименованию..." on demo base G. Before the base
// opens the test finds the first contents node whose norms (m >= 6 of them,
// each of one name row) it renames, in code order i = 0, 1, ...:
//   0 "Глубина свыше 5 м", 1 "Глубина до 10 м", 2 "Глубина 5 м",
//   3 "Глубина до 5 м", 4 "Глубина не менее 5 м", 5 "Глубина не более 5 м",
//   i >= 6 "Ящик <20 - i>".
// By the key's rules the order is «до 5», «не более 5», «5», «не менее 5»,
// «свыше 5», «до 10», then the boxes by value, so the ranks written by hand
// are 5, 6, 3, 1, 4, 2 and, for i >= 6, 6 + (m - i).
#include "pricechecks/SortNormNameCommand.h"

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

const QString kRangeNames[] = {QStringLiteral("Глубина свыше 5 м"),    QStringLiteral("Глубина до 10 м"),
                               QStringLiteral("Глубина 5 м"),          QStringLiteral("Глубина до 5 м"),
                               QStringLiteral("Глубина не менее 5 м"), QStringLiteral("Глубина не более 5 м")};
// Parallel to kRangeNames: entry i is the 1-based place of name i after the sort. Index 3, «до 5»,
// holds 1 and index 1, «до 10», holds 6, because 10 outweighs every name with 5. A name changed or
// moved above needs its rank worked out again here.
const int kRangeRanks[] = {5, 6, 3, 1, 4, 2};

// Fixture for sorting one known contents node. plantNames picks and renames it and fills node,
// parent and nodeKeys; hangBelow reads node, so it can only be used after plantNames, and the
// tests call it before openBase.
class SortNormNameCommandTest : public testing_support::NameCommandFixture {
protected:
    void plantNames() override
    {
        QMap<QByteArray, int> rows;
        QMap<QByteArray, QByteArray> dedOf;
        QMap<QByteArray, QList<QByteArray>> norms; // by node, in key order
        {
            dbf::Table t;
            openTable(t, zen + QStringLiteral("o_poz.dbf"));
            for (t.First(); !t.Eof(); t.Next()) {
                const QByteArray key = keyOf(t);
                ++rows[key];
                if (t.FieldByName("ROST").AsString() == CodePage::toOem(u"А")) {
                    dedOf[key] = t.FieldByName("DED").AsString();
                    norms[dedOf[key]] << key;
                }
            }
            t.Close();
        }
        // QMap runs in key order, so the first node that passes is the one with the smallest DED
        // bytes, the same on each run over the same base.
        for (auto it = norms.begin(); it != norms.end() && node.isEmpty(); ++it) {
            QList<QByteArray> keys = it.value();
            // After sorting, the index in nodeKeys is the norm's place in code order; the name and
            // rank tables and expected() all count by that index.
            std::sort(keys.begin(), keys.end());
            // Six norms are needed to place each of the six range names. One row per norm means
            // that a single edit replaces the whole name, and keys starting with С, the materials,
            // are left out.
            if (keys.size() >= 6 && std::all_of(keys.begin(), keys.end(), [&](const QByteArray& k) {
                    return rows.value(k) == 1 && !k.startsWith(CodePage::toOem(u"С"));
                }))
                node = it.key(), nodeKeys = keys;
        }
        ASSERT_FALSE(node.isEmpty()) << "a node of six norms of one row";
        for (auto it = norms.begin(); it != norms.end(); ++it)
            if (it.key() != node)
                others << it.value();
        dbf::Table t;
        openTable(t, zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next()) {
            const qsizetype i = nodeKeys.indexOf(keyOf(t));
            if (i < 0)
                continue;
            // The boxes count down while the codes go up: i = 6 is "Ящик 14", i = 7 is "Ящик 13".
            // The sort must therefore turn them round, and a node of twelve norms also gets 10 and
            // 9, which fall in opposite orders by value and by text.
            const QString name = i < 6 ? kRangeNames[i] : QStringLiteral("Ящик %1").arg(20 - i);
            t.Edit();
            setName(t, name);
            t.FieldByName("KOD_NAIM").SetAsString("\xFE\xFE\xFE");
            t.Post();
        }
        t.Close();
        dbf::Table n;
        openTable(n, zen + QStringLiteral("n_tabl.dbf"));
        for (n.First(); !n.Eof(); n.Next())
            if (n.FieldByName("ID").AsString() == node.trimmed())
                parent = n.FieldByName("DED").AsString();
        n.Close();
        ASSERT_FALSE(parent.isEmpty());
    }
    // Ranks by row: the map key is keyOf plus ROST, so a norm's further rows are held apart from
    // its first one. The tests cut it back to the norm with left(10).
    QMap<QByteArray, QByteArray> poryadok() const
    {
        QMap<QByteArray, QByteArray> out;
        dbf::Table t;
        openTable(t, zen + QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next())
            out[keyOf(t) + t.FieldByName("ROST").AsString()] = t.FieldByName("PORYADOK").AsString();
        t.Close();
        return out;
    }
    // PORYADOK of the node's norms by hand.
    QMap<QByteArray, QByteArray> expected(QMap<QByteArray, QByteArray> all) const
    {
        const int m = int(nodeKeys.size());
        // Only the first rows of the node's norms are replaced; the other entries stay as passed
        // in, so comparing the whole map also shows that nothing else was ranked. With m = 8, i =
        // 0 gives 000005, i = 6 gives 6 + 2 = 000008 and i = 7 gives 000007.
        for (int i = 0; i < m; ++i)
            all[nodeKeys[i] + CodePage::toOem(u"А")] =
                QByteArray::number(i < 6 ? kRangeRanks[i] : 6 + (m - i)).rightJustified(6, '0');
        return all;
    }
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
    // Yes to the question, then the box expected after it (none when empty).
    SortNormNameCommand::Outcome run(const std::vector<QByteArray>& nodes, const QString& then = {})
    {
        ui.messages.expect(QStringLiteral("Отсортировать нормативы по наименованию?"), ui::MsgResult::Yes);
        if (!then.isEmpty())
            ui.messages.expect(then);
        return SortNormNameCommand(*form).Run(nodes);
    }

    QByteArray node, parent;
    QList<QByteArray> nodeKeys, others;
    // Hangs the node below a chain of new contents nodes: node -> chain[0] ->
    // ... -> chain.last() -> `top` (every row of the node, one first row each
    // of the new ones).
    void hangBelow(const QList<QByteArray>& chain, const QByteArray& top) const
    {
        dbf::Table n;
        openTable(n, zen + QStringLiteral("n_tabl.dbf"));
        for (n.First(); !n.Eof(); n.Next())
            if (n.FieldByName("ID").AsString() == node.trimmed()) {
                n.Edit();
                n.FieldByName("DED").SetAsString(chain.first());
                n.Post();
            }
        for (qsizetype i = 0; i < chain.size(); ++i) {
            n.Append();
            n.FieldByName("ID").SetAsString(chain[i]);
            // Each new row points to the next and the last to top. {"Y1", "Y2"} with top "Y1"
            // gives Y1 -> Y2 and Y2 -> Y1, a closed loop; a top outside the chain gives a straight
            // line.
            n.FieldByName("DED").SetAsString(i + 1 < chain.size() ? chain[i + 1] : top);
            n.FieldByName("ROST").SetAsString(CodePage::toOem(u"А"));
            n.FieldByName("VID").SetAsString("G");
            n.Post();
        }
        n.Close();
    }
};

TEST_F(SortNormNameCommandTest, TheRangeNamesOfTheNodeAreRankedByValue)
{
    // The node is selected itself first, then only through its parent. The second round can use
    // the same expectations because the undo at the end of the first restores the planted bytes.
    for (const bool byParent : {false, true}) {
        SCOPED_TRACE(byParent);
        openBase();
        const QMap<QByteArray, QByteArray> before = poryadok();
        const BaseSnapshot snapshot = BaseSnapshot::Take(base);
        const FileBytes bytes = baseFiles();
        const int changes = part<MainWindowState>().ChangeCount;
        const qsizetype steps = undo->ListUndoSnapshots().size();
        // A node below the selected one counts too; an empty identifier is passed over.
        ASSERT_EQ(run({QByteArray(), (byParent ? parent : node).trimmed()},
                      QStringLiteral("Сортировка нормативов закончена.")),
                  SortNormNameCommand::Outcome::Done);
        EXPECT_EQ(ui.messages.pending(), 0);
        if (byParent) {
            // The parent's other nodes are ranked too: only the node's ranks are checked.
            const QMap<QByteArray, QByteArray> after = poryadok();
            for (const auto& [key, value] : expected(before).asKeyValueRange())
                if (nodeKeys.contains(key.left(10))) {
                    EXPECT_EQ(after.value(key), value) << key.toHex().toStdString();
                }
        } else {
            EXPECT_EQ(poryadok(), expected(before));
            const auto differences = testing_support::CompareSnapshots(snapshot, BaseSnapshot::Take(base));
            EXPECT_EQ(testing_support::ChangedFields(differences),
                      QStringList{QStringLiteral("zen/o_poz.dbf PORYADOK")})
                << testing_support::Describe(differences).toStdString();
        }
        // The whole sort is one change and one undo step, however many norms it ranks. The ASSERT
        // guards the click below, which would otherwise act without the step it is meant to undo.
        EXPECT_EQ(part<MainWindowState>().ChangeCount, changes + 1);
        ASSERT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
        EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + sortnormname::kCaption);
        undo->UndoItem1Click();
        EXPECT_EQ(baseFiles(), bytes);
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
    }
}

TEST_F(SortNormNameCommandTest, NoNodeEndsAsASortDoesAndNoYesShowsNoClosingMessageBothChangingNothing)
{
    openBase();
    const FileBytes before = baseFiles();
    EXPECT_EQ(run({}, QStringLiteral("Сортировка нормативов закончена.")), SortNormNameCommand::Outcome::Done);
    // Marks where the first run's texts end, since that run did show the closing message and would
    // spoil the check below.
    const qsizetype shown = ui.messages.texts().size();
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        // run() always answers Yes, so the question is scripted by hand here.
        ui.messages.expect(QStringLiteral("Отсортировать нормативы по наименованию?"), answer);
        EXPECT_EQ(SortNormNameCommand(*form).Run({node}), SortNormNameCommand::Outcome::NotAsked);
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(ui.messages.texts().mid(shown).join(u'|').contains(QStringLiteral("закончена")));
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(SortNormNameCommandTest, AFailedWriteGivesItsBoxNotTheClosingMessageAndPutsEverythingBack)
{
    openBase();
    const QMap<QByteArray, QByteArray> before = poryadok();
    // run({node}) scripts just the question, so the next box, failure or closing, arrives as
    // unexpected. The empty handler lets it through, and the texts are checked in the action
    // instead.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWriteReopenedOn(
        nodeKeys[0], [this] { return baseFiles(); },
        [&] {
            const qsizetype shown = ui.messages.shown().size();
            const SortNormNameCommand::Outcome outcome = run({node});
            const QStringList texts = ui.messages.texts().mid(shown);
            if (outcome != SortNormNameCommand::Outcome::Done) {
                EXPECT_EQ(texts.size(), 2) << "the question and one box";
                EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("закончена")));
            } else {
                // value(1) gives an empty string when no second box came, so a missing closing
                // message fails the comparison instead of reading past the list.
                EXPECT_EQ(texts.value(1), QStringLiteral("Сортировка нормативов закончена."));
            }
            return outcome == SortNormNameCommand::Outcome::Done;
        });
    EXPECT_EQ(poryadok(), expected(before));
}

TEST_F(SortNormNameCommandTest, ANodeOneHundredTwentyLevelsBelowTheSelectedOneIsRanked)
{
    QList<QByteArray> chain;
    for (int i = 1; i <= 120; ++i)
        chain << "Z" + QByteArray::number(i).rightJustified(3, '0');
    // The links go node -> Z001 -> ... -> Z120 -> parent, 121 steps from the node up to the
    // selected one. They are written while the base is still closed.
    hangBelow(chain, parent);
    openBase();
    const QMap<QByteArray, QByteArray> before = poryadok();
    ASSERT_EQ(run({parent.trimmed()}, QStringLiteral("Сортировка нормативов закончена.")),
              SortNormNameCommand::Outcome::Done);
    const QMap<QByteArray, QByteArray> after = poryadok();
    for (const auto& [key, value] : expected(before).asKeyValueRange())
        if (nodeKeys.contains(key.left(10))) {
            EXPECT_EQ(after.value(key), value) << key.toHex().toStdString();
        }
}

TEST_F(SortNormNameCommandTest, ALoopOfAncestorsEndsTheWalkOutsideTheSelectedNode)
{
    // node -> Y1 -> Y2 -> Y1: the parent is no ancestor any more, Y2 is one.
    hangBelow({"Y1", "Y2"}, "Y1");
    openBase();
    const QMap<QByteArray, QByteArray> before = poryadok();
    ASSERT_EQ(run({parent.trimmed()}, QStringLiteral("Сортировка нормативов закончена.")),
              SortNormNameCommand::Outcome::Done);
    QMap<QByteArray, QByteArray> after = poryadok();
    // The parent is selected but the node no longer hangs below it, so its ranks must be the old
    // ones. A walk up the links that ignored repeats would go Y1, Y2, Y1 and never end.
    for (const QByteArray& key : nodeKeys)
        EXPECT_EQ(after.value(key + CodePage::toOem(u"А")), before.value(key + CodePage::toOem(u"А")));
    // Y2 is reached in two steps, node -> Y1 -> Y2, so the loop must not hide a real ancestor.
    // expected(before) still holds because the first run left the node's ranks alone.
    ASSERT_EQ(run({"Y2"}, QStringLiteral("Сортировка нормативов закончена.")), SortNormNameCommand::Outcome::Done);
    after = poryadok();
    for (const auto& [key, value] : expected(before).asKeyValueRange())
        if (nodeKeys.contains(key.left(10))) {
            EXPECT_EQ(after.value(key), value) << key.toHex().toStdString();
        }
}

} // namespace
