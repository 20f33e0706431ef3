// "Удалить ресурсы неиспользуемые в ресурсной части..." on demo base G with
// planted positions: the rows deleted against golden/unrelated_resources.py
// (python3-dbfread over the same files), the letter case of the type, the
// equipment of enlarged norms with and without UKRUP, prochie.dbf codes that
// split and one that does not (a leading blank), the width warning, Cancel, undo, a failing job
// and each failed write.
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "whereused/TDelUnrelatedRes.h"
#include "whereused/TForm1DelUnrelatedRes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using testing_support::FileBytes;

// Reads the whole tree below the folder into a map from path to bytes. Because the path is the
// key, comparing two results shows files added or removed as well as changed bytes. A file that
// does not open keeps its entry, with no bytes.
FileBytes filesOf(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return files;
}

// The tables rows() reads: the positions and the four price files. The resource part and UKRUP are
// not among them, so changes there show only through the snapshot and the byte comparisons.
const char* const kTables[] = {"o_poz", "z_poz_c", "z_poz_l", "z_poz_x", "z_poz_p"};

// One planted scenario. plant() splits the code once and derives from it the o_poz row, the price
// rows and the slot, so a case differs from the others only by these fields.
struct Planted {
    const char16_t* code;   // a position planted in o_poz.dbf
    bool lowerTip;          // its TIP in lower case
    // Each letter completes a file name z_poz_?.dbf: "cl" gives a row in z_poz_c and one in
    // z_poz_l, and an empty string gives none.
    const char* priceFiles; // the letters of the price files that get a row: "clx"
    const char16_t* usedAs; // in a slot of the resource part ("" : nowhere)
    bool lowerSlot;         // that slot's letter in lower case
    bool deleted;           // expected without an Oborud.dbf
};

// С101-99xx: materials; Х101-99xx: machines; П1-9901 a labour of no norm.
const Planted kPlanted[] = {
    {u"С101-9901", false, "cl", u"", false, true},         // used nowhere
    {u"С101-9902", true, "c", u"С101-9902", false, false}, // lower case in o_poz
    {u"С101-9903", false, "c", u"С101-9903", true, false}, // lower case in the resource part
    {u"Х101-9904", false, "x", u"", false, true},          // Oborud.dbf only (when it is there)
    {u"С101-9905", false, "c", u"", false, false},         // prochie.dbf, a code that splits
    {u"С101-9906", false, "c", u"", false, false},         // prochie.dbf, a code that does not split
    {u"П1-9901", false, "p", u"", false, true},            // a labour no norm uses
    {u"Е01-01-001-99", false, "", u"", false, false},      // a norm: never a candidate
};

// The tests change and read the base's files directly through `folder`, while the command under
// test works through the form. Whoever changes a table on disk therefore closes the base first and
// opens it again before run().
class DelUnrelatedRes : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the folder is taken from the state it prepares.
        // The trailing slash is dropped because every path here is appended with a leading one.
        UndoDemoFixture::SetUp();
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    ClGetKod::Parts split(const QString& code)
    {
        ClGetKod::Parts p;
        // A code that does not split marks the test failed but does not stop it; the parts are
        // returned as they stand.
        EXPECT_TRUE(ClGetKod(dll(), QStringLiteral("G")).SplitKod(code, 'G', false, p)) << code.toStdString();
        return p;
    }
    static void setKey(dbf::Table& t, const ClGetKod::Parts& p)
    {
        t.FieldByName("TIP").SetAsString(p.tip);
        t.FieldByName("SBOR").SetAsString(p.sbor);
        t.FieldByName("TABL").SetAsString(p.tabl);
        t.FieldByName("POZ").SetAsString(p.poz);
    }
    // The type letter is a Cyrillic byte of the OEM code page, which QByteArray's own lower-casing
    // would leave alone, so it goes through QString and back.
    static QByteArray lowered(QByteArray tip) { return CodePage::toOem(CodePage::fromOem(tip).toLower()); }
    // Opens the table anew for each row and posts it, so `fill` only sets fields of the new record
    // and must not post itself.
    void append(const QString& file, const std::function<void(dbf::Table&)>& fill)
    {
        dbf::Table t;
        t.SetTableName(folder + file);
        t.Open();
        t.Append();
        fill(t);
        t.Post();
    }
    // The planted rows, with the base closed meanwhile; `oborud`: an
    // Oborud.dbf naming Х101-9904.
    void plant(bool oborud = true)
    {
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        // The one norm that all planted slots, prochie.dbf rows and the Oborud.dbf row belong to.
        const ClGetKod::Parts norm = split(QStringLiteral("Е01-01-001-01"));
        for (const Planted& p : kPlanted) {
            ClGetKod::Parts key = split(QString::fromUtf16(p.code));
            // Two copies, because only o_poz gets the lowered letter. For С101-9902 the position
            // has a small letter while its price row and its slot keep the capital one, so the
            // command has to match them regardless of case.
            ClGetKod::Parts stored = key;
            if (p.lowerTip)
                stored.tip = lowered(stored.tip);
            append(QStringLiteral("/ZEN/o_poz.dbf"), [&](dbf::Table& t) { setKey(t, stored); });
            for (const char* c = p.priceFiles; *c; ++c)
                append(QStringLiteral("/ZEN/z_poz_%1.dbf").arg(QChar::fromLatin1(*c)),
                       [&](dbf::Table& t) { setKey(t, key); });
            if (*p.usedAs) {
                ClGetKod::Parts slot = split(QString::fromUtf16(p.usedAs));
                if (p.lowerSlot)
                    slot.tip = lowered(slot.tip);
                // The packed key takes the first 10 bytes of KOD and blanks fill the other 50: one
                // used slot and five empty ones.
                append(QStringLiteral("/ZEN/r_poz_c.dbf"), [&](dbf::Table& t) {
                    setKey(t, norm);
                    t.FieldByName("KOD").SetAsString(slot.joined().leftJustified(60, ' '));
                });
            }
        }
        const QString ukrup = folder + QStringLiteral("/UKRUP");
        // KOD_R holds the code as OEM text and not as a packed key, so it has to be split before
        // it can protect a resource.
        append(QStringLiteral("/UKRUP/prochie.dbf"), [&](dbf::Table& t) {
            setKey(t, norm);
            t.FieldByName("KOD_R").SetAsString(CodePage::toOem(u"С101-9905"));
        });
        append(QStringLiteral("/UKRUP/prochie.dbf"), [&](dbf::Table& t) {
            setKey(t, norm);
            t.FieldByName("KOD_R").SetAsString(CodePage::toOem(u" С101-9906")); // a leading blank: it does not split
        });
        // The table is created here with both keys in packed parts: the TIP fields are 1 byte wide
        // and the others 3, so a key is 1 + 3 + 3 + 3 = 10 bytes.
        if (oborud) {
            QList<dbf::FieldDef> fields;
            for (const char* name : {"TIP", "SBOR", "TABL", "POZ", "TIP_R", "SBOR_R", "TABL_R", "POZ_R"})
                fields.append({QString::fromLatin1(name), 'C', QByteArray(name).startsWith("TIP") ? 1 : 3});
            dbf::createTable(ukrup + QStringLiteral("/Oborud.dbf"), fields);
            append(QStringLiteral("/UKRUP/Oborud.dbf"), [&](dbf::Table& t) {
                setKey(t, norm);
                const ClGetKod::Parts m = split(QStringLiteral("Х101-9904"));
                t.FieldByName("TIP_R").SetAsString(m.tip);
                t.FieldByName("SBOR_R").SetAsString(m.sbor);
                t.FieldByName("TABL_R").SetAsString(m.tabl);
                t.FieldByName("POZ_R").SetAsString(m.poz);
            });
        }
        ASSERT_EQ(opening().OpenNormBase(0), 1);
    }
    // "table<TAB>key in hex" of every candidate-shaped row, the type letter
    // upper-cased, sorted; each row once.
    QStringList rows()
    {
        QStringList out;
        for (const char* name : kTables) {
            dbf::Table t;
            t.SetTableName(folder + QStringLiteral("/ZEN/%1.dbf").arg(QLatin1String(name)));
            t.Open();
            for (t.First(); !t.Eof(); t.Next()) {
                QByteArray key;
                for (const char* f : {"TIP", "SBOR", "TABL", "POZ"}) {
                    QByteArray v = t.FieldByName(f).AsString();
                    // Padding to the full field width keeps every key at 10 bytes, or 20 hex
                    // digits, even where a value comes back shorter.
                    key += v.leftJustified(QByteArrayView(f) == "TIP" ? 1 : 3, ' ');
                }
                // Only the letter is upper-cased; the remaining nine bytes are packed data and
                // stay as they are. A row planted with a small letter can thus be found by
                // hexKey() of its capital code.
                key = CodePage::toOem(CodePage::fromOem(key.left(1)).toUpper()) + key.mid(1);
                out << QLatin1String(name) + u'\t' + QString::fromLatin1(key.toHex());
            }
        }
        // Sorted so that lists can be compared as a whole, whatever the order of the records.
        out.sort();
        return out;
    }
    // What the script says goes, or empty with `ran` false when it cannot run.
    QStringList expected(bool& ran)
    {
        QProcess p;
        p.start(
            QStringLiteral("/usr/bin/python3"),
            {testing_support::sourceDir() + QStringLiteral("/tests/whereused/golden/unrelated_resources.py"), folder});
        // The script gets two minutes. A missing interpreter, a timeout, a crash or a non-zero
        // exit code all give false, so that an empty list is not mistaken for "nothing to delete".
        ran = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        out.sort();
        return out;
    }
    // Takes away one occurrence for each entry of `gone`, so duplicates count: {a, a, b} minus {a}
    // leaves {a, b}. Entries not in `all` are ignored, and the order of the rest is kept.
    static QStringList minus(QStringList all, const QStringList& gone)
    {
        for (const QString& g : gone)
            all.removeOne(g);
        return all;
    }
    // Builds a line in the form rows() gives, so a planted code can be looked up in its lists.
    QString hexKey(const char* table, const char16_t* code)
    {
        return QLatin1String(table) + u'\t' + QString::fromLatin1(split(QString::fromUtf16(code)).joined().toHex());
    }
    // `failure`: the text of the box the run ends with.
    TForm1DelUnrelatedRes::Outcome run(ui::MsgResult answer = ui::MsgResult::Ok, const QString& failure = {})
    {
        // The boxes are scripted in the order they appear: the question first, then the failure
        // text if one is expected.
        ui.messages.expect(TDelUnrelatedRes::Question(), answer);
        if (!failure.isEmpty())
            ui.messages.expect(failure);
        // A named variable, so that the ports live until the click has returned.
        const OpeningPorts opening = openingPorts();
        TForm1DelUnrelatedRes command({*form, view, *controls, protocols, opening});
        return command.DeleteResursNotUseInResursParty1Click();
    }
    testing_support::RecordingProtocols protocols;
    QString folder;
};

TEST_F(DelUnrelatedRes, DeletesTheRowsNoRateUsesAndIsOneUndoStep)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    bool ran = false;
    // The script must run before the command, since it reads the same files the command then
    // deletes from.
    const QStringList gone = expected(ran);
    if (!ran) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    // The planted ones among them, worked out by hand.
    for (const char16_t* code : {u"С101-9901"})
        for (const char* table : {"o_poz", "z_poz_c", "z_poz_l"})
            EXPECT_TRUE(gone.contains(hexKey(table, code))) << table;
    EXPECT_TRUE(gone.contains(hexKey("o_poz", u"П1-9901")));
    EXPECT_TRUE(gone.contains(hexKey("z_poz_p", u"П1-9901")));
    for (const char16_t* code : {u"С101-9902", u"С101-9903", u"Х101-9904", u"С101-9905", u"С101-9906"})
        EXPECT_FALSE(gone.contains(hexKey("o_poz", code))) << QString::fromUtf16(code).toStdString();

    // Three views of the state before the run: the rows by key for comparison with the script, the
    // exact bytes for the undo check, and the records of the tables to see what else changed.
    const QStringList before = rows();
    const FileBytes files = filesOf(folder);
    const auto snapshot = testing_support::BaseSnapshot::Take(folder);
    const int changes = state.ChangeCount;
    // Without a collection in KodCopy beforehand, finding it empty during the choice would prove
    // nothing.
    ASSERT_FALSE(part<SbornikState>().CurSbornik.KodCopy.isEmpty()) << "a collection to preselect before";
    dialogs.choosers.clear();
    // A starting text that cannot be confused with the expected empty string, so a choice that is
    // never asked for fails the check below.
    QString preselected = QStringLiteral("<not asked>");
    // Runs at the moment the choice is asked for and records what KodCopy holds then; a look after
    // the run could miss it.
    dialogs.sbornikAnswers.append([&] {
        preselected = part<SbornikState>().CurSbornik.KodCopy;
        return -1;
    });
    EXPECT_EQ(run(), TForm1DelUnrelatedRes::Outcome::Done);
    EXPECT_EQ(dialogs.choosers, QStringList{QStringLiteral("TSelectSbornikDialog1")}) << "the collection choice again";
    EXPECT_EQ(preselected, QString()) << "without a collection to preselect";
    EXPECT_EQ(ui.messages.shown().first().buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(ui.messages.shown().first().caption, TDelUnrelatedRes::kCaption);
    EXPECT_TRUE(ui.messages.shown().first().taskModal);

    const QStringList after = rows();
    EXPECT_EQ(after, minus(before, gone));
    // The deleted rows without the expected ones, that is, what went too much. The next loop is
    // the opposite, expected rows that are still there. Both only name the rows when the
    // comparison above fails.
    for (const QString& r : minus(minus(before, after), gone))
        ADD_FAILURE() << "deleted too: " << r.toStdString();
    for (const QString& r : minus(gone, minus(before, after)))
        ADD_FAILURE() << "not deleted: " << r.toStdString();
    const auto changed = testing_support::CompareSnapshots(snapshot, testing_support::BaseSnapshot::Take(folder));
    int removed = 0;
    for (const auto& d : changed) {
        // A difference with no field name and nothing after it is a whole record removed. Changed
        // fields or added records fail here.
        EXPECT_TRUE(d.field.isEmpty() && d.after.isEmpty()) << testing_support::Describe(d).toStdString();
        ++removed;
    }
    // One difference for each expected row; as the snapshot covers more than the five tables, a
    // row lost elsewhere would make the count too high.
    EXPECT_EQ(removed, gone.size());
    // The one code of prochie.dbf that does not split.
    QFile protocol(state.ProtocolFile());
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    // The whole protocol is this one line: С101-9905 splits and is not reported. The code appears
    // without its leading blank.
    EXPECT_EQ(CodePage::fromAnsi(protocol.readAll()),
              QStringLiteral("С101-9906 в prochie.dbf не распознан; ресурс не удален\r\n"));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1DelUnrelatedRes::kCaption);
    // A single undo has to restore all the tables at once, to the byte and with the same set of
    // files.
    undo->UndoItem1Click();
    EXPECT_EQ(filesOf(folder), files);
}

TEST_F(DelUnrelatedRes, WithoutUkrupTheEquipmentOfEnlargedNormsCountsForNothing)
{
    plant(false);
    // plant() has just written to prochie.dbf, and removing the folder takes that protection away:
    // С101-9905 and С101-9906, kept in the test above, are now deleted.
    QDir(folder + QStringLiteral("/UKRUP")).removeRecursively();
    EXPECT_EQ(run(), TForm1DelUnrelatedRes::Outcome::Done);
    const QStringList left = rows();
    for (const char16_t* code : {u"Х101-9904", u"С101-9905", u"С101-9906", u"С101-9901"})
        EXPECT_FALSE(left.contains(hexKey("o_poz", code))) << QString::fromUtf16(code).toStdString();
    // These stay without UKRUP: two are named by slots of the resource part, and the third is a
    // norm.
    for (const char16_t* code : {u"С101-9902", u"С101-9903", u"Е01-01-001-99"})
        EXPECT_TRUE(left.contains(hexKey("o_poz", code))) << QString::fromUtf16(code).toStdString();
    // With no prochie.dbf there is no code that fails to split, so no protocol is written.
    EXPECT_FALSE(QFileInfo::exists(part<MainWindowState>().ProtocolFile()));
}

TEST_F(DelUnrelatedRes, CancelLeavesTheBaseOpenAndUntouched)
{
    plant();
    const FileBytes files = filesOf(folder);
    EXPECT_EQ(run(ui::MsgResult::Cancel), TForm1DelUnrelatedRes::Outcome::NotRun);
    EXPECT_EQ(filesOf(folder), files);
    EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
}

// Slots of four bytes (KOD of 24): the width warning, nothing deleted.
TEST_F(DelUnrelatedRes, AResourcePartOfOtherSlotWidthsDeletesNothing)
{
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    const QString r = folder + QStringLiteral("/ZEN/r_poz_c.dbf");
    QFile::remove(r);
    QList<dbf::FieldDef> fields;
    for (const char* name : {"TIP", "SBOR", "TABL", "POZ"})
        fields.append({QString::fromLatin1(name), 'C', QByteArrayView(name) == "TIP" ? 1 : 3});
    // Six slots of 4 bytes make 24, where plant() fills a field of 60. The new table stays without
    // records, so the field width alone brings the warning.
    fields.append({QStringLiteral("KOD"), 'C', 24});
    fields.append({QStringLiteral("RASH_6"), 'C', 36});
    dbf::createTable(r, fields);
    ASSERT_EQ(opening().OpenNormBase(0), 1);
    const FileBytes files = filesOf(folder);
    const int changes = part<MainWindowState>().ChangeCount;
    EXPECT_EQ(run(ui::MsgResult::Ok, QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять 24 байт")),
              TForm1DelUnrelatedRes::Outcome::Failed);
    EXPECT_EQ(ui.messages.shown().last().caption, TDelUnrelatedRes::kCaption);
    EXPECT_EQ(filesOf(folder), files);
    // A refused run must not count as a change, or the user would be offered an undo of nothing.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, changes);
    EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
}

TEST_F(DelUnrelatedRes, ATableThatDoesNotOpenChangesNothing)
{
    plant();
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    QFile::remove(folder + QStringLiteral("/ZEN/z_poz_p.dbf"));
    // The base itself opens without this price file, so the missing table is first noticed by the
    // command.
    ASSERT_EQ(opening().OpenNormBase(0), 1);
    const FileBytes files = filesOf(folder);
    EXPECT_EQ(run(ui::MsgResult::Ok,
                  QStringLiteral("Не удалось открыть таблицу: ") + folder + QStringLiteral("/ZEN/z_poz_p.dbf")),
              TForm1DelUnrelatedRes::Outcome::Failed);
    // This failure carries the box caption of TForm1DelUnrelatedRes, unlike the width warning,
    // which has that of TDelUnrelatedRes.
    EXPECT_EQ(ui.messages.shown().last().caption, TForm1DelUnrelatedRes::kBoxCaption);
    EXPECT_EQ(filesOf(folder), files);
}

TEST_F(DelUnrelatedRes, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesOf(folder);
    // The texts of the boxes that failed writes bring up are not scripted, so they are let through
    // here; the files are what counts.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return filesOf(folder); },
                                   [&] {
                                       const auto outcome = run();
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       // Tells the helper whether this attempt went through; any
                                       // outcome but Done counts as failed. The base has to be
                                       // open again after either.
                                       return outcome == TForm1DelUnrelatedRes::Outcome::Done;
                                   });
    // Undoes the run that went through; the files must then equal those read before the first
    // attempt.
    undo->UndoItem1Click();
    EXPECT_EQ(filesOf(folder), files);
}

} // namespace
