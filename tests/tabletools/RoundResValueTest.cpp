// The two rounding commands on demo base G whose resource part and
// replacement history are replaced by planted rows: the protocol against
// golden files written by hand, the values read back, the fields written,
// the questions, undo, a failing job and each failed write, and the layout
// checks of the job.

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TForm1RoundResValue.h"
#include "tabletools/TRoundResValue.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testing_support::FileBytes;

// One slot of KOD is ten bytes wide. This one has a blank where a real code has its type letter,
// and blanks at offsets 6 and 9 as in the joined codes checked below. It differs from ten plain
// blanks, which plant() writes for the code " ", so both forms of a free slot get tested.
const QByteArray kEmptySlot(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);

// A slot: a resource code (empty: the empty slot; " ": blanks in both
// fields) and its consumption text (nullptr: no value).
struct Slot {
    const char16_t* code;
    const char* value;
};
struct Row {
    const char16_t* norm;
    std::vector<Slot> cells; // up to six, the rest empty
};

// Norms: Е01 is a building collection (type 5), Е301 transport (10), С101 a
// material norm (4), Ы01 no collection of the classifier (0).
const std::vector<Row> kResourceRows = {
    {u"Е01-01-001-01",
     {{u"С101-0001", "0.12345678"},
      {u"С101-0002", "0.1234567"},
      {u"З1000-0001", "1.125"},
      {u"Х101-0101", "0.00004"},
      {u"З1-100-35", "2.50000"},
      {u"", "9.999999999"}}},
    {u"Е01-01-001-01", {{u"С101-0003", nullptr}, {u"С101-0004", "---"}, {u"З1000-0001", "-1.125"}}},
    {u"Е301-01-001-01", {{u"З1000-0001", "1.125"}, {u"С101-0001", "0.99999999"}}},
    {u"С101-0001", {{u"С101-0002", "0.12345678"}, {u"С101-0003", "5."}}},
    {u"Ы01-01-001", {{u"С101-0001", "001.2500"}}},
};

// One record of r_zamena.dbf: the norm, the record's ID, and a code with its consumption text for
// the old and the new resource. plant() splits newCode unconditionally, so only oldCode may be
// empty.
struct Replacement {
    const char16_t* norm;
    const char* id;
    const char16_t* oldCode; // empty: no old resource
    const char* oldValue;
    const char16_t* newCode;
    const char* newValue;
};
const std::vector<Replacement> kReplacements = {
    {u"Е01-01-001-01", "0002", u"", "0.10", u"Х101-0101", "0.00004"},
    {u"Е01-01-001-01", "0001", u"З1000-0001", "1.125", u"С101-0001", "0.12345678"},
    {u"Ы01-01-001", "0001", u"З1000-0001", "1.125", u"С101-0001", "0.10"},
};

// A file that cannot be opened gives empty bytes, so a missing file and an empty one look the same
// to the caller.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The key is the full path, so two results differ when a file was added or removed as well as when
// its bytes changed.
FileBytes filesUnder(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

// Fixture of the command tests. plant() puts known rows into the two tables and reopens the base,
// run() scripts the message boxes and the collection choice and then calls one of the two menu
// handlers, and values() and protocolBytes() read back what the run left on disk.
class RoundResValue : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // Computed after the base fixture's SetUp, since the path comes from the window state. The
        // trailing slash is taken off because the users of folder append "/ZEN/..." themselves.
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    // Splits a code of base G into its key parts. A code that does not split is a non-fatal
    // failure naming the code, and the test goes on with whatever parts there are.
    ClGetKod::Parts split(const QString& code)
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(dll(), QStringLiteral("G")).SplitKod(code, 'G', false, p)) << code.toStdString();
        return p;
    }
    // Two characters go into one byte: the text is padded with blanks to 2 * width first, so
    // 0.12345678 becomes 12 characters and then 6 bytes. The padding does not cut, so a planted
    // text must fit into 2 * width characters. A null value packs as blanks.
    QByteArray packed(const char* value, int width)
    {
        return dll().Upacks_u(QByteArray(value ? value : "").leftJustified(2 * width, ' '));
    }
    // Reverse of packed(): 6 bytes give 12 characters, and trimming removes the padding, so a slot
    // without a value reads as an empty string.
    QString unpacked(QByteArrayView slice)
    {
        return CodePage::fromOem(dll().Upacks_r(slice, 2 * slice.size())).trimmed();
    }
    // Both tables name the norm by the same four fields, so resource rows and replacements share
    // this.
    static void setKey(dbf::Table& t, const ClGetKod::Parts& p)
    {
        t.FieldByName("TIP").SetAsString(p.tip);
        t.FieldByName("SBOR").SetAsString(p.sbor);
        t.FieldByName("TABL").SetAsString(p.tabl);
        t.FieldByName("POZ").SetAsString(p.poz);
    }
    // There is no Next() in the loop: it relies on Delete() moving on to the following record, and
    // ends when none is left.
    static void empty(dbf::Table& t)
    {
        for (t.First(); !t.Eof();)
            t.Delete();
    }
    // Every record of both tables replaced by the planted ones, the base
    // closed meanwhile.
    void plant(const std::vector<Row>& rows = kResourceRows,
               const std::vector<Replacement>& replacements = kReplacements)
    {
        // The tables are opened and rewritten directly below, so the base must not hold them at
        // the same time.
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        {
            dbf::Table r;
            r.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
            r.Open();
            empty(r);
            for (const Row& row : rows) {
                QByteArray kod, rash;
                // Always six slots, so that KOD gets 60 bytes and RASH_6 gets 36 and slot i of one
                // field matches slot i of the other. Slots beyond the listed cells get the empty
                // code and a blank packed value.
                for (size_t i = 0; i < 6; ++i) {
                    const Slot s = i < row.cells.size() ? row.cells[i] : Slot{u"", nullptr};
                    const QString code = QString::fromUtf16(s.code);
                    if (code == u" ") { // a free slot as the generator leaves it: blanks in both fields
                        kod += QByteArray(10, ' ');
                        rash += QByteArray(6, ' ');
                        continue;
                    }
                    // An empty code still stores its value: the sixth slot of the first row
                    // carries 9.999999999 with no resource, which the commands must leave alone.
                    kod += code.isEmpty() ? kEmptySlot : split(code).joined().leftJustified(10, ' ');
                    rash += packed(s.value, 6);
                }
                r.Append();
                setKey(r, split(QString::fromUtf16(row.norm)));
                r.FieldByName("KOD").SetAsString(kod);
                r.FieldByName("RASH_6").SetAsString(rash);
                r.Post();
            }
        }
        {
            dbf::Table z;
            z.SetTableName(folder + QStringLiteral("/ZEN/r_zamena.dbf"));
            z.Open();
            empty(z);
            for (const Replacement& rep : replacements) {
                z.Append();
                setKey(z, split(QString::fromUtf16(rep.norm)));
                z.FieldByName("ID").SetAsString(rep.id);
                z.FieldByName("PORYADOK").SetAsString("0001");
                // With no old resource the four old key fields stay as Append() left them, but
                // RASH_OLD is written all the same.
                if (*rep.oldCode) {
                    const ClGetKod::Parts p = split(QString::fromUtf16(rep.oldCode));
                    z.FieldByName("TIP_R_OLD").SetAsString(p.tip);
                    z.FieldByName("SBOR_R_OLD").SetAsString(p.sbor);
                    z.FieldByName("TABL_R_OLD").SetAsString(p.tabl);
                    z.FieldByName("POZ_R_OLD").SetAsString(p.poz);
                }
                z.FieldByName("RASH_OLD").SetAsString(packed(rep.oldValue, 6));
                const ClGetKod::Parts p = split(QString::fromUtf16(rep.newCode));
                z.FieldByName("TIP_R_NEW").SetAsString(p.tip);
                z.FieldByName("SBOR_R_NEW").SetAsString(p.sbor);
                z.FieldByName("TABL_R_NEW").SetAsString(p.tabl);
                z.FieldByName("POZ_R_NEW").SetAsString(p.poz);
                z.FieldByName("RASH_NEW").SetAsString(packed(rep.newValue, 6));
                z.Post();
            }
        }
        // Reopened so that a command starts from an open base, as it does from the menu. A fatal
        // assertion needs a function returning void, which is why plant() returns nothing.
        ASSERT_EQ(opening().OpenNormBase(0), 1);
    }
    // The consumption texts of the resource part, slot by slot, in record order.
    QStringList values()
    {
        dbf::Table r;
        r.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        r.Open();
        QStringList out;
        for (r.First(); !r.Eof(); r.Next()) {
            // Padded back to 36 bytes, so that the slices of the last slots are six bytes long
            // even if the field text comes back shorter.
            const QByteArray rash = r.FieldByName("RASH_6").AsString().leftJustified(36, ' ');
            for (int i = 0; i < 6; ++i)
                out << unpacked(rash.mid(i * 6, 6));
        }
        return out;
    }
    // Queues the answer to the collection dialog that comes when the base is reopened after the
    // job. The collection is captured by value because the lambda runs only later, inside the
    // command.
    void chooseCollection()
    {
        const basegen::Collection c = plan.collections.at(0);
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
    }
    QByteArray protocolBytes() { return bytesOf(part<MainWindowState>().ProtocolFile()); }
    // A missing golden file reads as empty bytes and so fails the comparison with a protocol that
    // has lines.
    QByteArray golden(const char* name)
    {
        return bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/") +
                       QString::fromLatin1(name));
    }
    // `failure`: the text of the box the run ends with; else `done`, when given.
    TForm1RoundResValue::Outcome run(TForm1RoundResValue::Variant variant, ui::MsgResult answer = ui::MsgResult::Yes,
                                     const QString& failure = {}, const QString& done = {})
    {
        // Boxes are expected in the order they come: the question first, then at most one closing
        // box. If both texts are given, the failure text wins.
        ui.messages.expect(TForm1RoundResValue::TextsOf(variant).question, answer);
        if (!failure.isEmpty())
            ui.messages.expect(failure);
        else if (!done.isEmpty())
            ui.messages.expect(done);
        // After No or Cancel the base stays open and no collection is asked for, so an answer
        // queued here would be left over for a later run.
        if (answer == ui::MsgResult::Yes)
            chooseCollection();
        // Declared before the command, so that the ports outlive it.
        const OpeningPorts opening = openingPorts();
        TForm1RoundResValue command({*form, view, *controls, protocols, opening});
        return variant == TForm1RoundResValue::Variant::ForUF ? command.OkruglRashResursForUFItem1Click()
                                                              : command.OkruglRashResursIskluchZeroItem1Click();
    }

    // Records the protocol files handed over for showing, so the tests can tell that one was shown
    // or that none was.
    testing_support::RecordingProtocols protocols;
    QString folder;
};

// The planted rows are built with split(), so its output is pinned to literal bytes here. A wrong
// split would otherwise go into the planted data unnoticed and the other tests would work on codes
// that no real table holds.
TEST_F(RoundResValue, TheStoredKeysOfTheResourcesAreThoseOfTheCodeTable)
{
    // docs/FORMATS.md: the key bytes after the type letter.
    EXPECT_EQ(split(QStringLiteral("З1000-0001")).joined().mid(1), QByteArray("\x11\x65\x55\x11\x11\x20\x55\x56\x20"));
    EXPECT_EQ(split(QStringLiteral("С101-0001")).joined().mid(1), QByteArray("\x11\x16\x56\x11\x11\x20\x55\x56\x20"));
}

TEST_F(RoundResValue, FormatUfRoundsByKindAndIsOneUndoStep)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    // Taken after planting, so the undo at the end is measured against the planted rows and not
    // against the demo base.
    const FileBytes files = filesUnder(folder);
    const auto before = testing_support::BaseSnapshot::Take(folder);
    const int changes = state.ChangeCount;

    // Drops what was recorded up to here, so the comparison after the run sees only the dialog
    // opened by the command.
    dialogs.choosers.clear();
    // Nine values rounded: the nine lines of the protocol.
    EXPECT_EQ(run(TForm1RoundResValue::Variant::ForUF, ui::MsgResult::Yes, {},
                  QStringLiteral("Округление расхода ресурсов закончено. Округлено значений расхода: 9.")),
              TForm1RoundResValue::Outcome::Done);
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Округление расхода ресурсов"));
    EXPECT_EQ(dialogs.choosers, QStringList{QStringLiteral("TSelectSbornikDialog1")}) << "the collection choice again";
    EXPECT_EQ(protocolBytes(), golden("round_uf.txt"));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    // Six texts for each record. In the building norm the material gets 7 decimals, labour 2 and
    // the Х code 4, so 0.00004 becomes 0. In the transport norm labour gets 4, so 1.125 stays. Six
    // values change here and three more in the replacement history, which makes the nine of the
    // message.
    EXPECT_EQ(values(), (QStringList{"0.1234568",  "0.1234567", "1.13",  "0", "2.5", "9.999999999", //
                                     "",           "---",       "-1.13", "",  "",    "",            //
                                     "1.125",      "1",         "",      "",  "",    "",            // transport
                                     "0.12345678", "5.",        "",      "",  "",    "",            // material norm
                                     "001.2500",   "",          "",      "",  "",    ""}));         // no collection
    // Compares field by field: only consumption fields may differ, so a rewritten KOD or key would
    // show up in this list.
    const auto changed = testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(folder));
    EXPECT_EQ(testing_support::ChangedFields(changed),
              (QStringList{"zen/r_poz_c.dbf RASH_6", "zen/r_zamena.dbf RASH_NEW", "zen/r_zamena.dbf RASH_OLD"}))
        << testing_support::Describe(changed).toStdString();
    EXPECT_TRUE(state.O_POZ_Table.Active());
    // Two tables were written, yet the run counts as a single change, and the one undo below has
    // to restore both.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: В соответствии с требованиями формата uf..."));

    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

// Trimming ignores the kinds: 5. in the material norm and 001.2500 in the norm without a
// collection are rewritten too, and no digits are lost, so 0.12345678 stays. With 2.50000 that
// makes three values in the resource part. The history holds 0.10 twice, but the total of four
// leaves room for only one of them.
TEST_F(RoundResValue, ZeroTrimmingRewritesEveryValueInItsNormalForm)
{
    plant();
    // Four values rewritten: the four lines of the protocol.
    EXPECT_EQ(run(TForm1RoundResValue::Variant::ExcludingZero, ui::MsgResult::Yes, {},
                  QStringLiteral("Исключение незначимых нулей закончено. Изменено значений расхода: 4.")),
              TForm1RoundResValue::Outcome::Done);
    EXPECT_EQ(protocolBytes(), golden("trim_zeros.txt"));
    EXPECT_EQ(values(), (QStringList{"0.12345678", "0.1234567",  "1.125",  "0.00004", "2.5", "9.999999999", //
                                     "",           "---",        "-1.125", "",        "",    "",            //
                                     "1.125",      "0.99999999", "",       "",        "",    "",            //
                                     "0.12345678", "5",          "",       "",        "",    "",            //
                                     "1.25",       "",           "",       "",        "",    ""}));
}

TEST_F(RoundResValue, ARunThatChangesNothingWritesNoProtocolAndCountsNoChange)
{
    // Nothing here needs work under either command: 0.5 is within the decimals and already in
    // normal form, --- is no value to convert, and the last slots are free, two as plain blanks
    // and two as the empty code. The replacement table is left without records.
    plant({{u"Е01-01-001-01", {{u"С101-0001", "0.5"}, {u"С101-0002", "---"}, {u" ", nullptr}, {u" ", nullptr}}}}, {});
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    const int changes = state.ChangeCount;
    // Kept to compare afterwards, because the menu text shows whether a new undo step was pushed.
    const QString undoText = view.texts.value("UndoItem1");
    const QString none[] = {
        QStringLiteral("Округление расхода ресурсов закончено. Значений, требующих округления, не найдено."),
        QStringLiteral("Исключение незначимых нулей закончено. Незначимых нулей не найдено.")};
    // Steps through the messages together with the loop over the variants, so both lists must keep
    // the same order.
    int i = 0;
    for (auto variant : {TForm1RoundResValue::Variant::ForUF, TForm1RoundResValue::Variant::ExcludingZero}) {
        EXPECT_EQ(run(variant, ui::MsgResult::Yes, {}, none[i++]), TForm1RoundResValue::Outcome::Done);
        EXPECT_FALSE(QFileInfo::exists(state.ProtocolFile()));
        EXPECT_TRUE(protocols.shown.isEmpty());
        EXPECT_TRUE(state.O_POZ_Table.Active());
    }
    EXPECT_EQ(filesUnder(folder), files);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_EQ(view.texts.value("UndoItem1"), undoText) << "no undo step";
}

TEST_F(RoundResValue, NoOrCancelLeavesTheBaseOpenAndUntouched)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    // An older protocol is put in place to show that a declined run neither deletes nor overwrites
    // it. The inner block closes the file, so its bytes are on disk before they are compared.
    QDir().mkpath(QFileInfo(state.ProtocolFile()).path());
    {
        QFile old(state.ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    const FileBytes files = filesUnder(folder);
    for (auto variant : {TForm1RoundResValue::Variant::ForUF, TForm1RoundResValue::Variant::ExcludingZero})
        for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
            EXPECT_EQ(run(variant, answer), TForm1RoundResValue::Outcome::NotRun);
            EXPECT_EQ(ui.messages.shown().last().buttons, ui::MsgButtons::YesNoCancel);
            EXPECT_TRUE(ui.messages.shown().last().taskModal);
        }
    // Two variants times two answers: the question is the only box a declined run shows.
    EXPECT_EQ(ui.messages.shown().size(), 4);
    EXPECT_EQ(filesUnder(folder), files);
    EXPECT_EQ(protocolBytes(), "old\r\n");
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// A value that is no number stops the zero trimming: its message under the
// item's caption, every file as it was, the base open again.
TEST_F(RoundResValue, ANumberThatIsNoneStopsTheJobAndChangesNothing)
{
    // The first norm has a value that can be trimmed, 001.50 to 1.5, and the second has the bad
    // one. The files must still come out unchanged, so a correction made before the error must not
    // remain.
    plant({{u"Е01-01-001-01", {{u"С101-0001", "001.50"}}}, {u"Е01-01-001-02", {{u"С101-0001", "1.2.3"}}}}, {});
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    const int changes = state.ChangeCount;
    EXPECT_EQ(run(TForm1RoundResValue::Variant::ExcludingZero, ui::MsgResult::Yes,
                  QStringLiteral(" Недопустимое число 1.2.3")),
              TForm1RoundResValue::Outcome::Failed);
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Исключение незначимых нулей"));
    EXPECT_EQ(filesUnder(folder), files);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(state.ChangeCount, changes);
}

TEST_F(RoundResValue, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    plant();
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(folder);
    // run() gets no closing text here, so the box that ends each run is not among the expected
    // ones. The empty handler lets it pass, whatever write failed.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return filesUnder(folder); },
                                   [&] {
                                       // The result tells failEachWrite whether this run got
                                       // through. The base must be open again after every run,
                                       // failed or not.
                                       const auto outcome = run(TForm1RoundResValue::Variant::ForUF);
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       return outcome == TForm1RoundResValue::Outcome::Done;
                                   });
    // Takes back the run that ended with Done, down to the last byte of the planted files.
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

// The job alone on the closed base: the layouts it refuses before any write.
TEST_F(RoundResValue, TheJobRefusesLayoutsItCannotRead)
{
    plant();
    // Without the command around it nobody closes the base for the job, so the test does it before
    // taking the file snapshot.
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    const FileBytes files = filesUnder(folder);
    ui::SilentFeedback feedback;
    TRoundResValue job(dll(), feedback);
    try {
        // The same job object is opened again with the right folder further down, so a failed Open
        // must not leave it unusable.
        job.Open(folder + QStringLiteral("/NOWHERE"), QStringLiteral("G"));
        FAIL();
    } catch (const ELocException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Не найдена директория баз данных:\n"))) << e.what();
    }
    // A field narrowed and the next one widened by as much: the record
    // length stays, the layout is one the job cannot read.
    struct Case {
        const char* table;
        const char* field;
        int width;
        const char* next;
        int nextWidth;
        const char16_t* message;
        bool resourcePartWritten; // the history is checked after the resource part's pass
    } cases[] = {
        {"r_poz_c.dbf", "KOD", 25, "RASH_6", 71, u"Длина поля [KOD] таблицы ресурсов не должна составлять 25 байт",
         false},
        {"r_zamena.dbf", "RASH_NEW", 5, "STATUS", 2, u"Ошибка при обработке таблицы замены ресурсов", true},
    };
    // Opened once, before any table is altered, so the layout has to be checked in RunForUF. The
    // first refusal must also leave the job fit for the second case.
    job.Open(folder, QStringLiteral("G"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString path = folder + QStringLiteral("/ZEN/") + QString::fromLatin1(c.table);
        const QByteArray original = bytesOf(path);
        QByteArray broken = original;
        {
            dbf::Table t;
            t.SetTableName(path);
            t.Open();
            // The two fields must be neighbours: only then do the equal and opposite width changes
            // leave the record length and the position of every later field as they were.
            ASSERT_EQ(t.FieldByName(c.next).Index(), t.FieldByName(c.field).Index() + 1);
            EXPECT_EQ(t.FieldByName(c.field).Def().width + t.FieldByName(c.next).Def().width, c.width + c.nextWidth);
            // A dbf file starts with a 32-byte header followed by 32 bytes for each field, with
            // the field width in byte 16 of its block. For a field with index 4 that is byte 32 +
            // 128 + 16 = 176.
            broken[32 + 32 * t.FieldByName(c.field).Index() + 16] = char(c.width);
            broken[32 + 32 * t.FieldByName(c.next).Index() + 16] = char(c.nextWidth);
        }
        {
            // The table above is out of scope by now, and the block closes this file too, so the
            // job finds the altered header on disk.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(broken);
        }
        FileBytes expected = files;
        expected[path] = broken;
        try {
            job.RunForUF();
            ADD_FAILURE() << "no error";
        } catch (const ELocException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(c.message));
        }
        EXPECT_TRUE(bytesOf(path) == broken) << "the table refused is not written";
        // In the second case the resource part has already been rounded when the history is
        // refused, so the whole folder can be compared only in the first.
        if (!c.resourcePartWritten) {
            EXPECT_TRUE(filesUnder(folder) == expected) << "every file as it was";
        }
        // Puts the readable table back, since the next case runs over the same folder and must
        // fail for its own reason.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
}

} // namespace
