// Edition numbers written into and blanked in many positions: the filter
// kinds, the ranges, the skip option, the settings dialog's checks, and every
// write failed in turn.

#include "positions/ViewFixture.h"

#include "basefiles/TForm1Normativ.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1Editions.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1Version.h"
#include "positions/VersionDialogPort.h"
#include "support/NoticeRecorder.h"

#include <QFile>

#include <map>

using namespace testing_support;

namespace {

// Plays both edition dialogs. The settings one receives nothing but the path of the ini file, so
// an accept hands its values to the command by writing them there, and a refusal leaves the file
// alone.
class ScriptedVersionDialogs : public VersionDialogPort {
public:
    bool runRedaktSettingsDialog(const QString& iniFile) override
    {
        if (!accept)
            return false;
        TForm1Version::WriteSettings(iniFile, settings);
        return true;
    }
    bool runRedaktDeleteSettings(int& r) override
    {
        // The range is handed over even when `accept` is false; only the return value tells the
        // command whether to go on.
        r = range;
        return accept;
    }
    bool accept = true;
    TForm1Version::Settings settings;
    int range = 0;
};

// A feedback that asks to stop once `after` steps were reported.
class CancelAfter : public ui::Feedback {
public:
    explicit CancelAfter(qint64 after) : m_after(after) {}
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        // At or beyond the limit, not only exactly at it, so a report that skips the number still
        // cancels. With 3, the reports 1 and 2 pass and 3 asks to stop.
        if (done >= m_after)
            cancel();
    }

private:
    qint64 m_after;
};

class Version : public ViewFixture {
protected:
    // The order matters: the view's own set-up comes first, then the base is made, then a
    // collection is opened in it. That last step gives the tests the current collection that
    // inCurrent() compares with.
    void SetUp() override
    {
        ViewFixture::SetUp();
        make('G');
        openCollection(collectionOfKind('c'));
    }

    QString positionsFile() const { return part<MainWindowState>().Base.File(schema::TableId::OPoz).str(); }
    QByteArray bytes(const QString& path) const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // RED of every row by position key (TIP SBOR TABL POZ as stored).
    std::map<QByteArray, QList<QByteArray>> reds() const
    {
        std::map<QByteArray, QList<QByteArray>> out;
        // Reads through a handle of its own, opened anew for each call, so the result comes from
        // the table file and does not move the window's cursors.
        dbf::Table t;
        t.SetTableName(positionsFile());
        t.Open();
        // Collection, table and position are padded to three bytes, so "1" becomes "1" and two
        // blanks. The key is then ten bytes long, like the planned keys, and can be cut at 0, 1, 4
        // and 7.
        for (t.First(); !t.Eof(); t.Next())
            out[t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                t.FieldByName("POZ").AsString().leftJustified(3, ' ')]
                .append(t.FieldByName("RED").AsString());
        t.Close();
        return out;
    }
    QByteArray packed(const QString& number) const
    {
        // Packs the number the way the editions code does, so that expected values can be compared
        // directly with what reds() returns.
        return TForm1Editions::PackFieldText(*part<MainWindowState>().CommonDll, number, 2);
    }
    bool inCurrent(const QByteArray& key) const
    {
        SbornikState& sbornik = part<SbornikState>();
        // The first four bytes of a key are the type letter and the three-byte collection number.
        return key.left(1) == sbornik.CurSbornik.TIP && key.mid(1, 3) == sbornik.CurSbornik.SBOR;
    }
    // Whether every row of a position carries the same edition.
    static bool wholePositions(const std::map<QByteArray, QList<QByteArray>>& r)
    {
        // front() is valid for each key, because reds() creates an entry only together with its
        // first row.
        for (const auto& [key, rows] : r)
            for (const QByteArray& red : rows)
                if (red != rows.front())
                    return false;
        return true;
    }
    // Builds a new object for each call, so nothing can be carried from one command to the next
    // except through the form, the view and the files.
    TForm1Version version() { return TForm1Version(*form, view); }
    ui::SilentFeedback silent;
};

TEST(VersionSettings, BlankNumberOrFilterIsRefused)
{
    TForm1Version::Settings s;
    // Default settings have no number yet, and that is refused in the same way as a number made of
    // blanks.
    EXPECT_EQ(TForm1Version::CheckSettings(s), QStringLiteral("Не задан номер версии!"));
    s.VersionNumber = QStringLiteral("  ");
    EXPECT_EQ(TForm1Version::CheckSettings(s), QStringLiteral("Не задан номер версии!"));
    s.VersionNumber = QStringLiteral("5");
    EXPECT_TRUE(TForm1Version::CheckSettings(s).isEmpty());
    // The filter text matters only from here on: the settings passed just before with an empty
    // one, and only the choice of ByCode makes it required.
    s.VidFilter = TForm1Version::ByCode;
    s.StrFilter = QStringLiteral(" ");
    EXPECT_EQ(TForm1Version::CheckSettings(s), QStringLiteral("Не задан фильтр!"));
    s.StrFilter = QStringLiteral("101");
    EXPECT_TRUE(TForm1Version::CheckSettings(s).isEmpty());
}

TEST_F(Version, SettingsRoundTripAndOddKindReadsAsAll)
{
    MainWindowState& state = part<MainWindowState>();
    TForm1Version::Settings s;
    // The blanks around the number and the filter are there to be lost: " 12 " has to read back as
    // "12".
    s.VersionNumber = QStringLiteral(" 12 ");
    s.VidDiapason = 1;
    s.VidFilter = TForm1Version::C1NoC2;
    s.StrFilter = QStringLiteral(" С101 ");
    s.NoUsedCxxx_9xxx = true;
    TForm1Version::WriteSettings(state.IniFileName, s);
    const TForm1Version::Settings r = TForm1Version::ReadSettings(state.IniFileName);
    EXPECT_EQ(r.VersionNumber, QStringLiteral("12"));
    EXPECT_EQ(r.VidDiapason, 1);
    EXPECT_EQ(r.VidFilter, TForm1Version::C1NoC2);
    EXPECT_EQ(r.StrFilter, QStringLiteral("С101"));
    EXPECT_TRUE(r.NoUsedCxxx_9xxx);
    // No filter kind has this value. Reading replaces it with All, so a damaged setting cannot
    // select an unknown kind.
    s.VidFilter = 9;
    TForm1Version::WriteSettings(state.IniFileName, s);
    EXPECT_EQ(TForm1Version::ReadSettings(state.IniFileName).VidFilter, TForm1Version::All);
}

TEST_F(Version, AllRecordsOfTheCurrentCollectionGetTheNumber)
{
    MainWindowState& state = part<MainWindowState>();
    const auto before = reds();
    ScriptedVersionDialogs dialogs;
    dialogs.settings.VersionNumber = QStringLiteral("7");
    // Created before the command, so that it records the notices sent while the command runs.
    NoticeRecorder notices(state.Base);
    ASSERT_TRUE(version().MakeVersion1Click(dialogs));
    EXPECT_EQ(notices.captions, QStringList{QStringLiteral("Внести номер версии")}) << "one notice for the whole run";
    EXPECT_EQ(state.ChangeCount, 1);
    const auto after = reds();
    int written = 0;
    for (const auto& [key, rows] : after) {
        if (inCurrent(key)) {
            for (const QByteArray& red : rows)
                EXPECT_EQ(red, packed("7")) << key.toHex().toStdString();
            ++written;
        } else {
            // at() throws for a key that was not there before, so a position that appeared during
            // the run would fail the test too.
            EXPECT_EQ(rows, before.at(key)) << "another collection is left alone";
        }
    }
    // More than one position was written, which gives the check for a single notice its meaning.
    EXPECT_GT(written, 1);

    // The recorder still holds the one notice of the first run, so its size staying 1 shows that
    // the refused run sent none.
    dialogs.accept = false;
    EXPECT_FALSE(version().MakeVersion1Click(dialogs));
    EXPECT_EQ(notices.captions.size(), 1) << "a cancelled dialog writes nothing";
}

TEST_F(Version, EmptyOnlyFillsBlankPositionsAndLeavesTheRest)
{
    const auto before = reds();
    // Blank the editions of one position of another collection.
    QByteArray blanked;
    // Outside the current collection, so that filling it proves the wide range is used, and with
    // several rows, so that a write to the first row alone would be noticed.
    for (const auto& [key, rows] : before)
        if (!inCurrent(key) && rows.size() > 1) {
            blanked = key;
            break;
        }
    ASSERT_FALSE(blanked.isEmpty());
    {
        // The block closes this handle before the command runs on the same file.
        WDbfFile::TablePtr w;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        ASSERT_TRUE(OpenBase::OpenFile(w, positionsFile(), o));
        // Two blanks are written as the edition, through the same method that writes numbers, and
        // this covers all rows of the position.
        ASSERT_TRUE(version().WriteVersionToPosition(
            *w, {blanked.mid(0, 1), blanked.mid(1, 3), blanked.mid(4, 3), blanked.mid(7, 3)}, QByteArray(2, ' ')));
        WDbfFile().Close(w);
    }
    ScriptedVersionDialogs dialogs;
    dialogs.settings.VersionNumber = QStringLiteral("9");
    // Range 1 goes beyond the current collection; with the default the blanked position would not
    // be reached.
    dialogs.settings.VidDiapason = 1;
    dialogs.settings.VidFilter = TForm1Version::EmptyOnly;
    ASSERT_TRUE(version().MakeVersion1Click(dialogs));
    const auto after = reds();
    for (const auto& [key, rows] : after) {
        if (key == blanked) {
            // One expected value per row: a position of three rows must show the new number three
            // times.
            EXPECT_EQ(rows, QList<QByteArray>(rows.size(), packed("9")));
        } else {
            EXPECT_EQ(rows, before.at(key));
        }
    }
}

TEST_F(Version, ByCodeAndSkipOfMaterials9xxx)
{
    MainWindowState& state = part<MainWindowState>();
    // A material of group 9 added to the positions: its key from the code.
    const QString nineCode = QStringLiteral("С101-9001");
    QByteArray subtype;
    // The printed code is split and then packed into the stored key, padded to ten bytes so that
    // it can be cut into the four key fields below.
    const QByteArray nine =
        state.CommonDll->upak_NORM(state.CommonDll->razl_NORM(CodePage::toOem(nineCode), subtype, 'G'), 'G')
            .leftJustified(10, ' ');
    {
        dbf::Table t;
        t.SetTableName(positionsFile());
        t.Open();
        t.Append();
        t.FieldByName("TIP").SetAsString(nine.mid(0, 1));
        t.FieldByName("SBOR").SetAsString(nine.mid(1, 3));
        t.FieldByName("TABL").SetAsString(nine.mid(4, 3));
        t.FieldByName("POZ").SetAsString(nine.mid(7, 3));
        t.FieldByName("ROST").SetAsString(state.RowLetterFirst);
        // An edition that none of the cases writes, so finding the old value means the position
        // was skipped.
        t.FieldByName("RED").SetAsString(packed("1"));
        t.Post();
        t.Close();
    }
    // The row was appended through another handle; the refresh lets the window's second cursor see
    // it before the commands walk over it.
    state.O_POZ_Table2->Refresh();
    const basegen::Position* other = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.code.startsWith(u'С'))
            other = other ? other : &p;
    ASSERT_NE(other, nullptr);
    // The skip option decides the first two cases and the filter the last two. "-900" stands in
    // the middle of С101-9001, so it matches only because the filter is searched for anywhere in
    // the code and not just at its start.
    const struct {
        int kind;
        QString filter;
        bool skip;
        bool nineWritten;
    } cases[] = {
        {TForm1Version::All, {}, true, false},
        {TForm1Version::All, {}, false, true},
        {TForm1Version::ByCode, other->code, false, false},
        {TForm1Version::ByCode, QStringLiteral("-900"), false, true},
    };
    int number = 20;
    for (const auto& c : cases) {
        // Each case writes a number of its own, from 21 to 24, so a value left by an earlier case
        // cannot pass for a new one.
        const QString n = QString::number(++number);
        const TForm1Version::Outcome out =
            version().WriteVersion(*state.O_POZ_Table2, n, c.kind, c.filter, c.skip, silent);
        EXPECT_FALSE(out.failed);
        const auto after = reds();
        for (const basegen::Position& p : plan.positions) {
            // The skip option is not part of this condition: planned positions are expected to be
            // written even when it is on, and only the added material is held back.
            const bool expect = c.kind == TForm1Version::All || p.code.contains(c.filter);
            EXPECT_EQ(after.at(p.key).front() == packed(n), expect) << p.code.toStdString() << " " << n.toStdString();
        }
        EXPECT_EQ(after.at(nine).front() == packed(n), c.nineWritten) << n.toStdString();
        EXPECT_TRUE(wholePositions(after));
    }
}

TEST_F(Version, NoC1WritesMaterialsWithoutAPriceOnly)
{
    MainWindowState& state = part<MainWindowState>();
    // Take away the price row of one material: its С1 is then missing.
    const basegen::Position* bare = nullptr;
    int materials = 0;
    for (const basegen::Position& p : plan.positions)
        if (p.code.startsWith(u'С')) {
            ++materials;
            bare = bare ? bare : &p;
        }
    // Besides the material that loses its price, at least one other must remain to be compared
    // with it.
    ASSERT_GT(materials, 1);
    TForm1Normativ reader(*form);
    dbf::Table* prices = reader.PriceTable(reader.PriceKind(bare->key.left(1)).at(0));
    ASSERT_NE(prices, nullptr);
    // Delete works on the current record, so the right row must have been found first; after a
    // failed search another price would be removed.
    ASSERT_TRUE(prices->Locate(QStringLiteral("TIP;SBOR;TABL;POZ"),
                               {bare->key.mid(0, 1), bare->key.mid(1, 3), bare->key.mid(4, 3), bare->key.mid(7, 3)}));
    prices->Delete();

    const auto before = reds();
    const TForm1Version::Outcome out =
        version().WriteVersion(*state.O_POZ_Table2, QStringLiteral("5"), TForm1Version::NoC1, {}, false, silent);
    const auto after = reds();
    for (const basegen::Position& p : plan.positions) {
        // A fresh record for each position, so that prices read for the previous one cannot leak
        // into this check.
        PositionRecords::stNormativRead read;
        TForm1Normativ(*form, read)
            .ReadNormativ({p.key.mid(0, 1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, false);
        const bool resource = p.code.startsWith(u'С') || p.code.startsWith(u'Х') || p.code.startsWith(u'П');
        if (&p == bare) {
            EXPECT_EQ(after.at(p.key), QList<QByteArray>(after.at(p.key).size(), packed("5")));
        } else if (!resource || read.Values[0] > 0) {
            // Only certain cases are asserted: positions that are no resource, and resources with
            // a price, keep their edition. Another resource without a price may have been written,
            // so it is not checked.
            EXPECT_EQ(after.at(p.key), before.at(p.key)) << p.code.toStdString();
        }
    }
    EXPECT_GE(out.written, 1);

    // Kind 6 wants a С1 price: the material without one is left alone this time.
    const auto before6 = reds();
    version().WriteVersion(*state.O_POZ_Table2, QStringLiteral("6"), TForm1Version::C1NoC2, {}, false, silent);
    const auto after6 = reds();
    EXPECT_EQ(after6.at(bare->key), before6.at(bare->key));
    for (const basegen::Position& p : plan.positions) {
        PositionRecords::stNormativRead read;
        TForm1Normativ(*form, read)
            .ReadNormativ({p.key.mid(0, 1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, false);
        const bool resource = p.code.startsWith(u'С') || p.code.startsWith(u'П');
        // A resource is expected to be written when its first price is positive and its second is
        // not: 12 and 0 qualify, 12 and 15 do not, nor do 0 and 15.
        const bool expect = resource && read.Values[0] > 0 && !(read.Values[1] > 0);
        EXPECT_EQ(after6.at(p.key).front() == packed("6"), expect) << p.code.toStdString();
    }
}

TEST_F(Version, ResursPartyWritesTheResourcesNotTheNorms)
{
    const int rates = collectionOfKind('e');
    ASSERT_GE(rates, 0);
    const basegen::Collection c = plan.collections.at(rates);
    const auto before = reds();
    // Walk only the rates' collection through the second cursor's range.
    WDbfFile::TablePtr walked;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTP_IND");
    ASSERT_TRUE(OpenBase::OpenFile(walked, positionsFile(), o));
    // Lower and upper bound are the same, which limits the cursor to one collection. The command
    // then walks these norms, while its writes go to other collections.
    walked->SetRange({c.tip, c.sbor}, {c.tip, c.sbor});
    const TForm1Version::Outcome out =
        version().WriteVersion(*walked, QStringLiteral("8"), TForm1Version::ResursParty, {}, false, silent);
    WDbfFile().Close(walked);
    EXPECT_FALSE(out.failed);
    EXPECT_GT(out.written, 0);
    const auto after = reds();
    int resources = 0;
    for (const basegen::Position& p : plan.positions) {
        // Type letter plus collection number, four bytes, tell whether a position belongs to the
        // walked collection.
        const bool norm = p.key.left(4) == c.tip + c.sbor;
        if (norm) {
            EXPECT_EQ(after.at(p.key), before.at(p.key)) << "a norm keeps its edition";
        } else if (after.at(p.key) != before.at(p.key)) {
            // Reached only by positions that changed. Resources that kept their edition are not
            // checked one by one; the count at the end makes sure that some were written.
            EXPECT_TRUE(p.code.startsWith(u'С') || p.code.startsWith(u'Х')) << p.code.toStdString();
            EXPECT_EQ(after.at(p.key).front(), packed("8"));
            ++resources;
        }
    }
    EXPECT_GT(resources, 0);
    EXPECT_TRUE(wholePositions(after));
}

TEST_F(Version, DeleteBlanksTheCurrentCollectionOnlyAndOnlyOnYes)
{
    MainWindowState& state = part<MainWindowState>();
    const auto before = reds();
    ScriptedVersionDialogs dialogs;
    dialogs.range = 0;
    // The settings dialog is accepted in both rounds, so it is the answer to the question that
    // stops the command. No and Cancel must have the same effect.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(QStringLiteral("Удалить номер версии для текущего сборника?"), answer);
        EXPECT_FALSE(version().DeleteVersion1Click(dialogs));
        EXPECT_EQ(reds(), before);
    }
    ui.messages.expect(QStringLiteral("Удалить номер версии для текущего сборника?"), ui::MsgResult::Yes);
    NoticeRecorder notices(state.Base);
    ASSERT_TRUE(version().DeleteVersion1Click(dialogs));
    EXPECT_EQ(notices.captions, QStringList{QStringLiteral("Удалить номер версии")});
    const auto after = reds();
    for (const auto& [key, rows] : after) {
        // A blanked edition reads back as an empty string. The list keeps its length, so the rows
        // themselves must still be there.
        EXPECT_EQ(rows, inCurrent(key) ? QList<QByteArray>(rows.size(), QByteArray()) : before.at(key));
    }
    EXPECT_EQ(state.ChangeCount, 1);
}

TEST_F(Version, CancelStopsAfterAPositionAndSaysHowMany)
{
    CancelAfter feedback(3);
    const TForm1Version::Outcome out = version().ClearVersion(*part<MainWindowState>().O_POZ_Table2, feedback);
    EXPECT_TRUE(out.cancelled);
    EXPECT_GE(out.written, 1);
    // The cancel is asked for at the third step, so between one and three positions can be
    // finished by then.
    EXPECT_LE(out.written, 3);
    int blank = 0;
    const auto after = reds();
    for (const auto& [key, rows] : after)
        blank += rows.front().isEmpty() ? 1 : 0;
    // Works because no position has a blank edition at the start; each one found now was blanked
    // by this run. Looking at the first row is enough, as the next check compares the others with
    // it.
    EXPECT_EQ(blank, out.written);
    EXPECT_TRUE(wholePositions(after));
}

TEST_F(Version, ACancelledCommandSaysHowManyPositionsItWrote)
{
    ScriptedVersionDialogs dialogs;
    dialogs.settings.VersionNumber = QStringLiteral("9");
    dialogs.settings.VidDiapason = 1;
    ui.progress.cancelNextAt(5);
    // Only the beginning of the message is expected here, because the count is not known in
    // advance; the full text is compared once the file has been counted.
    ui.messages.expect(QStringLiteral("Внести номер версии прервано. Обработано позиций: "));
    // An interrupted run still returns true, unlike a refused dialog, since part of the work has
    // been done.
    ASSERT_TRUE(version().MakeVersion1Click(dialogs));
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_EQ(ui.progress.runs()[0].caption, "Внести номер версии");
    ASSERT_EQ(ui.messages.shown().size(), 1);
    const QString text = ui.messages.shown()[0].text;
    EXPECT_TRUE(text.startsWith("Внести номер версии прервано. Обработано позиций: ")) << text.toStdString();
    int written = 0;
    // Counted from the file, so that the number in the message is compared with what was really
    // written.
    for (const auto& [key, rows] : reds())
        written += rows.front() == packed("9") ? 1 : 0;
    EXPECT_EQ(text, QStringLiteral("Внести номер версии прервано. Обработано позиций: %1.").arg(written));
    EXPECT_GT(written, 0);
    // A partial run still counts as one change of the base.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
}

TEST_F(Version, AFailedWriteLeavesEveryPositionWholeAndItsOwnAsBefore)
{
    // One position's writes: failed in turn, the file is as before.
    const basegen::Position* p = nullptr;
    // A position with several rows is needed, so that a failure can fall between two of its writes
    // and leave it half done if nothing were undone.
    for (const auto& [key, rows] : reds())
        if (rows.size() > 1) {
            p = planned(key);
            break;
        }
    ASSERT_NE(p, nullptr);
    const QString file = positionsFile();
    const QByteArray before = bytes(file);
    // Failed writes may bring up messages that no test line expects; this handler lets them pass.
    ui.messages.onUnexpected = [](const QString&) {};
    // Has no upper limit: n grows until the armed fault no longer fires, which means that the
    // write completed before reaching it. That last round is the successful one.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        bool wrote = false;
        {
            WDbfFile::TablePtr w;
            OpenBase::Options o;
            o.index = QStringLiteral("TSTP_IND");
            ASSERT_TRUE(OpenBase::OpenFile(w, file, o));
            // Put in place after the table was opened, so the opening is not counted and the fault
            // hits the write.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            wrote = version().WriteVersionToPosition(
                *w, {p->key.mid(0, 1), p->key.mid(1, 3), p->key.mid(4, 3), p->key.mid(7, 3)}, packed("44"));
            // Read before the table is closed, so that a fault during closing is not taken for one
            // during the write.
            fired = faulty.fired();
            WDbfFile().Close(w);
        }
        // Success and a fired fault exclude each other: a write that met an error must say so, and
        // one that met none must succeed.
        EXPECT_EQ(wrote, !fired);
        if (!fired)
            break;
        // Compared byte by byte, so a failed write must restore the file exactly. This also gives
        // the next round the same starting point.
        ASSERT_EQ(bytes(file), before);
    }
    // The whole command: a failure stops it, every position stays whole.
    for (int n = 1; n < 6; ++n) {
        SCOPED_TRACE(n);
        // Taken anew in each round, because the positions written before the previous failure keep
        // their new number.
        const auto start = reds();
        dbf::FaultyFileSystem faulty;
        TForm1Version::Outcome out;
        {
            dbf::ScopedFileSystem scope(&faulty);
            // The fault moves on by three per round, from 3 to 15, so the command is stopped at
            // different depths.
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n * 3);
            out = version().WriteVersion(*part<MainWindowState>().O_POZ_Table2, QString::number(60 + n),
                                         TForm1Version::All, {}, false, silent);
        }
        const auto after = reds();
        EXPECT_TRUE(wholePositions(after));
        int changed = 0;
        for (const auto& [key, rows] : after)
            changed += rows != start.at(key) ? 1 : 0;
        // Positions that differ in the file may not outnumber those reported as written; a higher
        // count would mean an unreported change.
        EXPECT_LE(changed, out.written);
        // The failure is required only if the fault was reached, as a run that finishes earlier
        // has no reason to fail.
        if (faulty.fired()) {
            EXPECT_TRUE(out.failed);
        }
    }
}

} // namespace
