// One resource replaced or deleted across the collection or the base: the
// slots, the history records, the protocol, cancel, undo, failed writes.

#include "basefiles/ResursPartLayout.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "secondbase/TForm1ChangeResursInSbornik.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QFile>

#include <map>

using namespace testing_support;

namespace {

// A feedback that asks to stop once `after` values were shown.
class CancelAfter final : public ui::Feedback {
public:
    // The threshold is in the units the command reports its progress in, which the cancel test
    // takes to be norms in walk order.
    explicit CancelAfter(qint64 after) : m_after(after) {}
    void setValue(qint64 done) override
    {
        ui::Feedback::setValue(done);
        // The isCanceled test keeps the first value that reached the threshold: should the command
        // report again while it winds down, cancelledAt does not move.
        if (done >= m_after && !isCanceled()) {
            cancelledAt = done;
            cancel();
        }
    }
    qint64 cancelledAt = -1; // the norms before it were done

private:
    qint64 m_after;
};

// Works on demo base G. SetUp picks a collection, a resource to replace and another to put in its
// place; the helpers then read the tables from disk by themselves, so results are judged by what
// was written and not by what the engine holds in memory.
class ChangeResursInSbornik : public DemoBaseFixture {
protected:
    struct Slot {
        QByteArray norm; // ten bytes
        // Counted from 0 in file order. Together with the slot, 0 to 5, it names one place in the
        // file, which lets a test tell a changed slot from a moved one.
        int record = 0;  // record number in r_poz_c.dbf
        int slot = 0;
        QByteArray code;
    };

    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // The material most norms of one collection hold, and another one.
        std::map<QByteArray, std::map<QByteArray, int>> uses; // collection -> upper code -> slots
        // The first four bytes of a norm's key, TIP and SBOR, are its collection. Codes are
        // counted in upper case, so counted and not counted uses of one resource add up together.
        for (const Slot& s : partSlots())
            if (planned(s.norm) && planned(s.norm)->role == basegen::Role::Norm &&
                CodePage::fromOem(s.code.left(1)).toUpper() == u"С")
                ++uses[s.norm.left(4)][upper(s.code)];
        // The largest count wins. On a tie the first in map order stays, since only a greater
        // count replaces it, so every run picks the same resource.
        int best = 0;
        for (const auto& [collection, codes] : uses)
            for (const auto& [code, n] : codes)
                if (n > best) {
                    best = n;
                    sbornik = collection;
                    oldKey = code;
                }
        // With a single slot the tests could not tell a replacement of all uses from a replacement
        // of the first.
        ASSERT_GT(best, 1);
        // Any other code of the same collection will do; taking one in use there makes sure it is
        // a real resource of the base.
        for (const auto& [code, n] : uses[sbornik])
            if (code != oldKey) {
                newKey = code;
                break;
            }
        ASSERT_FALSE(newKey.isEmpty());
        // openCollection takes a position in the plan's list, so the four-byte key is turned back
        // into an index.
        int index = 0;
        for (; index < plan.collections.size(); ++index)
            if (plan.collections[index].tip + plan.collections[index].sbor == sbornik)
                break;
        openCollection(index);
    }

    // Only the first byte is a letter. It goes through Unicode because QByteArray's own toUpper
    // changes ASCII letters alone and would leave a Cyrillic one as it is; the other nine bytes
    // must stay untouched, as they may be packed.
    static QByteArray upper(const QByteArray& code)
    {
        return CodePage::toOem(CodePage::fromOem(code.left(1)).toUpper()) + code.mid(1);
    }
    QString partsFile() const { return root + QStringLiteral("/NB/DEMO_G/ZEN/r_poz_c.dbf"); }
    QString historyFile() const { return root + QStringLiteral("/NB/DEMO_G/ZEN/r_zamena.dbf"); }
    // Accepts a key with a small or a capital letter and gives the plan's code for it. An unknown
    // key becomes "?", which then shows up in the compared text.
    QString codeOf(const QByteArray& key) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.key == upper(key))
                return p.code;
        return QStringLiteral("?");
    }

    // Every occupied slot of the resource parts, read straight from the file.
    std::vector<Slot> partSlots() const
    {
        std::vector<Slot> out;
        dbf::Table t;
        t.SetTableName(partsFile());
        t.Open();
        int record = 0;
        for (t.First(); !t.Eof(); t.Next(), ++record) {
            // Each part is padded to its full width, 1 + 3 + 3 + 3. A part that came back shorter
            // would otherwise shift the rest, and the key would match nothing in the plan.
            const QByteArray norm =
                t.FieldByName("TIP").AsString().leftJustified(1) + t.FieldByName("SBOR").AsString().leftJustified(3) +
                t.FieldByName("TABL").AsString().leftJustified(3) + t.FieldByName("POZ").AsString().leftJustified(3);
            // Padded to 60 so that the last slot, starting at byte 50, can be read even when the
            // row ends in blanks.
            const QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(60);
            for (int s = 0; s < 6; ++s)
                if (kod[s * 10] != ' ')
                    out.push_back({norm, record, s, kod.mid(s * 10, 10)});
        }
        return out;
    }
    // The history records as "status|old|new".
    QStringList history() const
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(historyFile());
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            QByteArray old, added;
            // Puts the ten-byte key together from its four fields: the one starting with TIP_ is
            // one byte wide, the others three.
            for (const char* f : {"TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD"})
                old += t.FieldByName(f).AsString().leftJustified(
                    QByteArrayView(f) == "TIP" || QByteArrayView(f).startsWith("TIP_") ? 1 : 3);
            for (const char* f : {"TIP_R_NEW", "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW"})
                added += t.FieldByName(f).AsString().leftJustified(
                    QByteArrayView(f) == "TIP" || QByteArrayView(f).startsWith("TIP_") ? 1 : 3);
            // A blank new key is kept as an empty third part, so a deletion reads "У|code|" and
            // differs from a replacement by an unknown key, which would end in "?".
            out << CodePage::fromOem(t.FieldByName("STATUS").AsString()) + u'|' + codeOf(old) + u'|' +
                       (added.trimmed().isEmpty() ? QString() : codeOf(added));
        }
        return out;
    }
    // Gives an empty string when there is no file. It is opened without text mode, so the line
    // ends stay as written and can be compared.
    QString protocolText() const
    {
        QFile f(part<MainWindowState>().ProtocolFile());
        return f.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(f.readAll()) : QString();
    }
    // The bytes of the base's tables, subfolders included. Two such snapshots are equal only if no
    // table was changed, added or removed; index files are not covered.
    FileBytes files() const
    {
        FileBytes out;
        QDirIterator it(root + QStringLiteral("/NB/DEMO_G"), {QStringLiteral("*.dbf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }
    // A new command for each run, so nothing kept inside the command passes from one run to the
    // next.
    TForm1ChangeResursInSbornik command() { return TForm1ChangeResursInSbornik(*form, view); }
    testing_support::RecordingProtocols protocols;

    QByteArray sbornik, oldKey, newKey;
};

TEST_F(ChangeResursInSbornik, AReplacementInTheCollectionRewritesItsSlotsRecordsAndListsThem)
{
    // Must be read before the run: the expected protocol, records and slots are all worked out
    // from this state.
    const std::vector<Slot> before = partSlots();
    ChangeResursParams params;
    // Range keeps its default here, and the expectations below count on that meaning the open
    // collection only.
    params.OldKod = codeOf(oldKey);
    params.NewKod = codeOf(newKey);
    params.MakeProtocol = true;
    ui::Feedback progress;
    const TForm1ChangeResursInSbornik::Outcome out = command().Run(params, progress, protocols);
    EXPECT_FALSE(out.failed);

    // Expected from the file as it was: each slot of the old code in a norm of
    // the collection, its case kept ("как старый ресурс").
    QString expected;
    QStringList records;
    std::map<std::pair<int, int>, QByteArray> changed;
    int n = 0;
    for (const Slot& s : before)
        if (s.norm.left(4) == sbornik && upper(s.code) == oldKey) {
            // The code already matches oldKey in upper case, so a differing first byte can only
            // mean a small letter.
            const bool lower = s.code.left(1) != oldKey.left(1);
            QString from = codeOf(oldKey), to = codeOf(newKey);
            if (lower) {
                // The protocol shows both codes in the letter case of the slot, so a slot with a
                // small letter lists two small codes.
                from[0] = from[0].toLower();
                to[0] = to[0].toLower();
            }
            expected +=
                QStringLiteral("%1: В расценке %2 ресурс %3 заменен на %4\r\n").arg(++n).arg(codeOf(s.norm), from, to);
            // The history is compared in capitals whatever the slot held, because codeOf raises
            // the letter before it looks the key up.
            records << u8("З|") + codeOf(oldKey) + u'|' + codeOf(newKey);
            // The new code takes over the case of the slot and keeps its own nine other bytes.
            changed[{s.record, s.slot}] =
                lower ? CodePage::toOem(CodePage::fromOem(newKey.left(1)).toLower()) + newKey.mid(1) : newKey;
        }
    ASSERT_GT(n, 1);
    EXPECT_EQ(out.lines, n);
    EXPECT_EQ(protocolText(), expected);
    EXPECT_EQ(history(), records);
    const std::vector<Slot> after = partSlots();
    // Fatal because the loop pairs the two lists by index; with one slot lost, every later pair
    // would be wrong.
    ASSERT_EQ(after.size(), before.size()) << "no slot moves";
    for (size_t i = 0; i < after.size(); ++i) {
        const auto it = changed.find({before[i].record, before[i].slot});
        EXPECT_EQ(after[i].code, it == changed.end() ? before[i].code : it->second);
    }
    // The whole run counts as one change, however many slots it rewrote.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
}

TEST_F(ChangeResursInSbornik, ADeletionFromTheBaseIsRecordedAsADeletionAndUndoneInOneStep)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    // Taken after the undo is installed and before the command runs, so it is exactly the state
    // the undo has to restore.
    const FileBytes start = files();
    const std::vector<Slot> before = partSlots();
    int holding = 0;
    // Slots of all collections are counted, in either case, since the run below covers the whole
    // base.
    for (const Slot& s : before)
        holding += upper(s.code) == oldKey;
    ChangeResursParams params;
    // NewKod stays empty, which is what makes this a deletion, and Range 1 widens it from the
    // collection to the base.
    params.OldKod = codeOf(oldKey);
    params.Range = 1;
    ui::Feedback progress;
    const TForm1ChangeResursInSbornik::Outcome out = command().Run(params, progress, protocols);
    EXPECT_FALSE(out.failed);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile())) << "no protocol asked";
    EXPECT_EQ(history(), QStringList(holding, u8("У|") + codeOf(oldKey) + u'|'))
        << "a deletion, never a replacement by the empty key";
    // The other slots stay where they were; the deleted ones are empty in place.
    std::map<std::pair<int, int>, QByteArray> after;
    // Looked up by place and not by order: an emptied slot is missing from the new list, so the
    // indexes of the two lists no longer match.
    for (const Slot& s : partSlots())
        after[{s.record, s.slot}] = s.code;
    for (const Slot& s : before) {
        const auto it = after.find({s.record, s.slot});
        if (upper(s.code) == oldKey)
            EXPECT_TRUE(it == after.end()) << "emptied";
        else
            EXPECT_TRUE(it != after.end() && it->second == s.code);
    }
    // Closes the gap the loop leaves: with 40 slots and 7 deleted, exactly 33 must remain, so no
    // new slot can have appeared anywhere.
    EXPECT_EQ(after.size() + size_t(holding), before.size());

    // Messages shown during the undo are accepted and ignored; the test judges by the files alone.
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(files(), start) << "one undo takes every norm back";
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(ChangeResursInSbornik, ACancelKeepsExactlyTheNormsDone)
{
    ChangeResursParams params;
    params.OldKod = codeOf(oldKey);
    params.NewKod = codeOf(newKey);
    params.Range = 1;
    const std::vector<Slot> before = partSlots();
    // The walk's norms in key order; stop at the norm half way.
    std::vector<QByteArray> norms;
    {
        dbf::Table t;
        t.SetTableName(root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"));
        t.Open();
        // The index sorts by TIP, SBOR, TABL, POZ and then ROST, so the rows of one position lie
        // together, and comparing with the last key is enough to list each position once.
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        for (t.First(); !t.Eof(); t.Next()) {
            QByteArray k;
            for (const char* f : {"TIP", "SBOR", "TABL", "POZ"})
                k += t.FieldByName(f).AsString().leftJustified(
                    QByteArrayView(f) == "TIP" || QByteArrayView(f).startsWith("TIP_") ? 1 : 3);
            if (norms.empty() || norms.back() != k)
                norms.push_back(k);
        }
    }
    // For 41 norms this is 20, so norms are left on both sides of the cancel and the check below
    // has something to prove either way.
    const qint64 stop = qint64(norms.size()) / 2;
    CancelAfter progress(stop);
    const TForm1ChangeResursInSbornik::Outcome out = command().Run(params, progress, protocols);
    EXPECT_TRUE(out.cancelled);
    // The command may report past the threshold, so the value seen at the cancel is used from here
    // on. This also rules out the initial -1, which would mean the cancel never came.
    ASSERT_GE(progress.cancelledAt, stop);
    const std::vector<Slot> after = partSlots();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // The norm's place in the walk. One that is not in the list gets the list's size and so
        // counts as not done.
        const auto at = std::find(norms.begin(), norms.end(), before[i].norm) - norms.begin();
        if (upper(before[i].code) != oldKey)
            EXPECT_EQ(after[i].code, before[i].code);
        else
            EXPECT_EQ(upper(after[i].code) == newKey, at < progress.cancelledAt) << "done before the cancel, kept";
    }
}

TEST_F(ChangeResursInSbornik, AFailingWriteLeavesTheBaseAsItWas)
{
    ChangeResursParams params;
    params.OldKod = codeOf(oldKey);
    params.NewKod = codeOf(newKey);
    ui.messages.onUnexpected = [](const QString&) {};
    // The first function takes the snapshot to compare, the second makes one attempt and tells
    // whether it succeeded. Progress is made inside it so that each attempt starts with a fresh
    // one.
    failEachWrite([this] { return files(); },
                  [&] {
                      ui::Feedback progress;
                      const TForm1ChangeResursInSbornik::Outcome out = command().Run(params, progress, protocols);
                      return !out.failed;
                  });
}

// The Delta and K of a resource in a norm belong to that resource: they go
// when it is replaced by another code, not when only its kind changes.
TEST_F(ChangeResursInSbornik, DeltaAndKGoOnlyWhenTheCodeReallyChanges)
{
    MainWindowState& state = part<MainWindowState>();
    dbf::Table* deltaK = state.Base.Table({schema::TableId::ResDeltK, 0});
    ASSERT_TRUE(deltaK && deltaK->Active()) << "the opening made the table";
    // A norm may hold the resource in several slots; since its slots come one after another,
    // comparing with the last entry keeps it from being listed again.
    std::vector<QByteArray> norms;
    for (const Slot& s : partSlots())
        if (s.norm.left(4) == sbornik && upper(s.code) == oldKey && (norms.empty() || norms.back() != s.norm))
            norms.push_back(s.norm);
    ASSERT_FALSE(norms.empty());
    // Counts the rows for the old resource, read afresh from the file. The four parts are joined
    // and compared first, and the true or false is then added as 1 or 0.
    const auto rows = [&] {
        int n = 0;
        dbf::Table t;
        t.SetTableName(deltaK->FilePath());
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            n += t.FieldByName("TIP_R").AsString() + t.FieldByName("SBOR_R").AsString().leftJustified(3) +
                     t.FieldByName("TABL_R").AsString().leftJustified(3) +
                     t.FieldByName("POZ_R").AsString().leftJustified(3) ==
                 oldKey;
        return n;
    };
    {
        dbf::Table t;
        t.SetTableName(deltaK->FilePath());
        t.Open();
        for (const QByteArray& norm : norms) {
            t.Append();
            // The ten bytes are cut back into fields at 0, 1, 4 and 7, the reverse of how
            // partSlots joins them.
            t.FieldByName("TIP").SetAsString(norm.left(1));
            t.FieldByName("SBOR").SetAsString(norm.mid(1, 3));
            t.FieldByName("TABL").SetAsString(norm.mid(4, 3));
            t.FieldByName("POZ").SetAsString(norm.mid(7, 3));
            t.FieldByName("TIP_R").SetAsString(oldKey.left(1));
            t.FieldByName("SBOR_R").SetAsString(oldKey.mid(1, 3));
            t.FieldByName("TABL_R").SetAsString(oldKey.mid(4, 3));
            t.FieldByName("POZ_R").SetAsString(oldKey.mid(7, 3));
            t.FieldByName("DELTA").SetAsString("1.5");
            t.FieldByName("K").SetAsString("2.0");
            t.Post();
        }
    }
    // The rows were added through a second table object on the same file, so the one the engine
    // holds open has to read them again before the command uses it.
    deltaK->Refresh();
    ASSERT_EQ(rows(), int(norms.size()));

    // The same code, every slot made not counted: no record, Delta and K kept.
    ChangeResursParams kindOnly;
    kindOnly.OldKod = codeOf(oldKey);
    kindOnly.NewKod = codeOf(oldKey);
    // Kind 1 writes the small letter, so the slots do change while the resource stays the same.
    kindOnly.NewMode = 1;
    ui::Feedback progress;
    EXPECT_GT(command().Run(kindOnly, progress, protocols).norms, 0);
    EXPECT_TRUE(history().isEmpty());
    EXPECT_EQ(rows(), int(norms.size()));
    for (const Slot& s : partSlots())
        if (s.norm.left(4) == sbornik && upper(s.code) == oldKey) {
            // The code still matches in upper case, so being unequal means that its letter became
            // small.
            EXPECT_NE(s.code, oldKey) << "lower case now";
        }

    // Another code: they go.
    ChangeResursParams other = kindOnly;
    other.NewKod = codeOf(newKey);
    // Kind 2 keeps each slot's letter. The first run left small letters, so the new code goes in
    // small as well, and the rows must go all the same.
    other.NewMode = 2;
    EXPECT_GT(command().Run(other, progress, protocols).norms, 0);
    EXPECT_EQ(rows(), 0);
}

// The same base opened on collection Е01.
class ChangeResursProtocols : public ChangeResursInSbornik {
protected:
    // Calls the base fixture directly and passes over the parent's SetUp, which would open a
    // collection of its own choice. As a result sbornik, oldKey and newKey stay empty, and tests
    // of this class cannot use them.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        QByteArray e01;
        for (const basegen::Position& p : plan.positions)
            if (p.code.startsWith(u8("Е01-"))) {
                e01 = p.key.left(4);
                break;
            }
        int index = 0;
        // If no position has such a code, e01 is empty, the search runs to the end and the
        // assertion after it stops the setup.
        while (index < plan.collections.size() && plan.collections[index].tip + plan.collections[index].sbor != e01)
            ++index;
        ASSERT_LT(index, plan.collections.size());
        openCollection(index);
    }
};

// The expected protocols are read from the base with dbfread by
// golden/change_resurs.py, apart from the engine.
TEST_F(ChangeResursProtocols, TheProtocolsAreThoseReadFromTheBaseApart)
{
    struct Case {
        const char* golden;
        const char* oldKod;
        const char* newKod;
        int range;
        const char* status;
    };
    // The cases run one after the other on the same base, so the deletion meets the files as the
    // replacement left them. Their order is part of what the expected protocols describe.
    const Case cases[] = {
        {"replace_collection.txt", "С101-0001", "С101-0002", 0, "З"},
        {"delete_base.txt", "С101-0003", "", 1, "У"},
    };
    // Declared outside the loop because the history grows: after the second case it must hold the
    // records of both.
    QStringList records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString golden =
            QString::fromUtf8(readFile(sourceDir() + QStringLiteral("/tests/secondbase/golden/") + c.golden));
        // Lines are counted by their line feeds, so the expected file must end with one, or its
        // last line is not counted.
        const int lines = int(golden.count(u'\n'));
        ASSERT_GT(lines, 1);
        ChangeResursParams params;
        params.OldKod = u8(c.oldKod);
        params.NewKod = u8(c.newKod);
        params.Range = c.range;
        params.MakeProtocol = true;
        ui::Feedback progress;
        const TForm1ChangeResursInSbornik::Outcome out = command().Run(params, progress, protocols);
        EXPECT_FALSE(out.failed);
        EXPECT_EQ(out.lines, lines);
        // The expected files have plain line feeds, while the protocol is written with a carriage
        // return before each.
        EXPECT_EQ(protocolText(), QString(golden).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        // The distance from the start of the array is the case's index, so one protocol must have
        // been shown after the first case and two after the second.
        EXPECT_EQ(protocols.shown.size(), &c - cases + 1) << "each protocol shown";
        for (int i = 0; i < lines; ++i)
            records << u8(c.status) + u'|' + params.OldKod + u'|' + params.NewKod;
        EXPECT_EQ(history(), records) << "one record a slot";
    }
}

TEST(ChangeResursKeys, TheKeyToWriteFollowsTheKind)
{
    const QByteArray upper = CodePage::toOem(u"С") + "123456789", lower = CodePage::toOem(u"с") + "123456789";
    const QByteArray capitalSlot = CodePage::toOem(u"Х") + "000000000", smallSlot = CodePage::toOem(u"х") + "000000000";
    // Kind 0 gives the capital letter and kind 1 the small one, whatever the slot holds. Kind 2
    // follows the slot, and a kind outside these, such as 7, acts like 0. The slots carry another
    // letter than the new keys, which shows that only the case is taken from them.
    EXPECT_EQ(TForm1ChangeResursInSbornik::NewKeyForKind(0, smallSlot, upper, lower), upper);
    EXPECT_EQ(TForm1ChangeResursInSbornik::NewKeyForKind(1, capitalSlot, upper, lower), lower);
    EXPECT_EQ(TForm1ChangeResursInSbornik::NewKeyForKind(2, capitalSlot, upper, lower), upper);
    EXPECT_EQ(TForm1ChangeResursInSbornik::NewKeyForKind(2, smallSlot, upper, lower), lower);
    EXPECT_EQ(TForm1ChangeResursInSbornik::NewKeyForKind(7, smallSlot, upper, lower), upper);
}

} // namespace
