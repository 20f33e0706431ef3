// Rows of the positions table that repeat the whole key of another row: the
// first of each group stays, the others are deleted and listed, in one undo
// step.

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "secondbase/TForm1DeleteDoubleRecord.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>

using namespace testing_support;

namespace {

// Runs the duplicate-deleting command against a demo base on disk and judges it by the files it
// leaves. The fixture opens base G and sorts its norms by key; a test then plants copies of rows
// through a table object of its own, queues the answer to the command's question and runs the
// command. Results are read back from the positions table, the protocol file, the recorded
// protocol calls and byte snapshots of the .dbf files. Snapshots have to be taken after planting,
// because undo and failed writes are expected to return to the planted state, not to the fresh
// demo base.
class DeleteDoubleRecord : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // The pointers refer to elements of plan.positions, so the plan must not be rebuilt or
        // resized while a test uses them.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.push_back(&p);
        ASSERT_GE(norms.size(), 3u);
        // The protocol lists its groups in key order, so with sorted norms the rows of norms[0]
        // are expected before those of norms[2].
        std::sort(norms.begin(), norms.end(), [](auto* a, auto* b) { return a->key < b->key; });
    }

    QString positionsFile() const { return part<MainWindowState>().Base.File(schema::TableId::OPoz).str(); }

    // Appends `copies` copies of the key's row of growth letter `rost`; with
    // another name when `renamed`.
    void plant(const QByteArray& key, const QString& rost, int copies, bool renamed = false)
    {
        dbf::Table t;
        t.SetTableName(positionsFile());
        t.Open();
        // The source row is read completely before the first Append, since appending moves the
        // table off that row.
        QList<QByteArray> row;
        for (t.First(); !t.Eof(); t.Next())
            if (keyOf(t) == key && t.FieldByName("ROST").AsString() == CodePage::toOem(rost)) {
                for (int i = 0; i < t.FieldCount(); ++i)
                    row << t.Fields(i)->AsString();
                break;
            }
        // A fatal assertion in this helper ends only the helper, not the test that called it; the
        // test would go on without its planted rows.
        ASSERT_FALSE(row.isEmpty());
        for (int c = 0; c < copies; ++c) {
            t.Append();
            // Fields are copied as raw strings, with no code page conversion, so a copy matches
            // its source in every field unless it is renamed below.
            for (int i = 0; i < t.FieldCount(); ++i)
                t.Fields(i)->SetAsString(row[i]);
            if (renamed && t.FindField("NAIM"))
                t.FieldByName("NAIM").SetAsString(CodePage::toOem(u"другое имя"));
            t.Post();
        }
    }
    // Builds the key in the layout of the plan: one byte of type, then three fields filled with
    // blanks to three bytes. Type Z, collection 1, table 2 and position 3 give "Z1  2  3  ", ten
    // bytes. Without the padding, short values would not compare equal to a planned key.
    static QByteArray keyOf(dbf::Table& t)
    {
        QByteArray k;
        for (const char* f : {"TIP", "SBOR", "TABL", "POZ"})
            k += t.FieldByName(f).AsString().leftJustified(QByteArrayView(f) == "TIP" ? 1 : 3, ' ');
        return k;
    }
    // Counts the rows with this key and growth letter through a newly opened table, so the result
    // comes from the file and not from a cursor of the window. Each matching row adds 1, the
    // comparison being used as a number.
    int rows(const QByteArray& key, const QString& rost) const
    {
        dbf::Table t;
        t.SetTableName(positionsFile());
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += keyOf(t) == key && t.FieldByName("ROST").AsString() == CodePage::toOem(rost);
        return n;
    }
    // The name a person reads: the common part, a blank and the own part.
    QString nameOf(const basegen::Position& p) const
    {
        return p.common < 0 ? p.name : plan.commonNames[p.common] + u' ' + p.name;
    }
    // A protocol that cannot be opened reads as an empty string, the same as an empty one; a test
    // of its absence has to ask for the file itself.
    QString protocolText() const
    {
        QFile f(part<MainWindowState>().ProtocolFile());
        return f.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(f.readAll()) : QString();
    }
    // Maps each .dbf path under the base folder, subfolders included, to its bytes. Files of other
    // types take no part in the comparisons.
    FileBytes files() const
    {
        FileBytes out;
        QDirIterator it(part<MainWindowState>().Base.BaseFolder().str(), {QStringLiteral("*.dbf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }

    std::vector<const basegen::Position*> norms;
    testing_support::RecordingProtocols protocols;
};

TEST_F(DeleteDoubleRecord, TheFirstOfEachGroupStaysTheOthersAreListedAndOneUndoBringsThemBack)
{
    const basegen::Position &a = *norms[0], &b = *norms[2];
    // Two copies beside the original make a group of three, and the single copy of b a group of
    // two: 2 + 1 = 3 rows to delete in 2 groups.
    plant(a.key, u8("А"), 2);       // three rows of one key
    plant(b.key, u8("А"), 1, true); // a name of its own does not make it another row
    CopyPasteState& copyPaste = part<CopyPasteState>();
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const FileBytes before = files();
    // Counted before the run and compared afterwards, so the check holds however many rows of this
    // letter the demo base has.
    const int rowsB = rows(b.key, u8("Б"));

    ui.messages.expect(TForm1DeleteDoubleRecord::kQuestion, ui::MsgResult::Yes);
    const TForm1DeleteDoubleRecord::Outcome out =
        TForm1DeleteDoubleRecord(*form).DeleteDoubleRecordItem1Click(protocols);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.groups, 2);
    // The protocol with its findings in the protocol window.
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
    // With findings the protocol goes to the window only; the count of check pages stays at zero.
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_EQ(out.deleted, 3);
    EXPECT_EQ(rows(a.key, u8("А")), 1);
    EXPECT_EQ(rows(b.key, u8("А")), 1);
    EXPECT_EQ(rows(b.key, u8("Б")), rowsB) << "another growth letter is no duplicate";
    // Lines numbered across the groups, in key order.
    EXPECT_EQ(protocolText(), TForm1DeleteDoubleRecord::kHeading + QStringLiteral("\r\n\r\n") +
                                  QStringLiteral("1: %1 \"%2\"\r\n2: %1 \"%2\"\r\n3: %3 \"%4\"\r\n")
                                      .arg(a.code, nameOf(a), b.code, nameOf(b)));
    // Three deletions in two groups count as one change, which fits the single undo step below.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);

    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(files(), before) << "one step takes every deletion back";
    // The change log is stopped and the undo logs are dropped here, so that no recording runs on
    // past the end of this test.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(DeleteDoubleRecord, WithoutDuplicatesNothingIsWrittenAndOnlyTheHeadingIsLeft)
{
    const FileBytes before = files();
    ui.messages.expect(TForm1DeleteDoubleRecord::kQuestion, ui::MsgResult::Yes);
    const TForm1DeleteDoubleRecord::Outcome out =
        TForm1DeleteDoubleRecord(*form).DeleteDoubleRecordItem1Click(protocols);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.deleted, 0);
    // Nothing found: the check protocol's page instead of the window.
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(protocolText(), TForm1DeleteDoubleRecord::kHeading + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);

    // Anything but Yes: not even the protocol.
    QFile::remove(part<MainWindowState>().ProtocolFile());
    ui.messages.expect(TForm1DeleteDoubleRecord::kQuestion, ui::MsgResult::No);
    EXPECT_FALSE(TForm1DeleteDoubleRecord(*form).DeleteDoubleRecordItem1Click(protocols).run);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile()));
    // The same recorder serves both runs, so a count still at 1 means the refused run showed no
    // page.
    EXPECT_EQ(protocols.checks, 1);
}

TEST_F(DeleteDoubleRecord, AFailingWriteLeavesThePositionsAsTheyWere)
{
    plant(norms[1]->key, u8("А"), 2);
    // Messages about the failed writes are not scripted, so they are let through instead of
    // failing the test.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [&] {
                      // The answer is queued inside the operation, because every attempt asks the
                      // question anew.
                      ui.messages.expect(TForm1DeleteDoubleRecord::kQuestion, ui::MsgResult::Yes);
                      return TForm1DeleteDoubleRecord(*form).DeleteDoubleRecordItem1Click(protocols).done;
                  });
    // Three rows stood there after planting; one left shows that the command finally went through
    // and did not merely fail unchanged.
    EXPECT_EQ(rows(norms[1]->key, u8("А")), 1);
}

} // namespace
