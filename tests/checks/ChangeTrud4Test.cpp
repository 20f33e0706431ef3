// "Внести/изменить количество механизаторов в Trud_4 для машин" on demo base G
// with its planted faults. Every machine of the generated base stores TRUD_4
// 1 ("a" 11 11 11 11: the nibbles 6 and 1, "1" and a blank). Two machines have
// a resource part: the first, A, З1000-0001 × 1; the second, B, З1-0010 × 0.5
// and З1-0015 × 0.1, no З1000-0001. By the rule, A's TRUD_4 becomes its
// З1000-0001 consumption when it differs (one numbered line), B and every
// machine without a resource part but a TRUD_4 above 1e-7 get the line of the
// missing resource, a TRUD_4 of 0 none. The files are read here as stored and
// the packed digits unpacked by the table of docs/FORMATS.md.
#include "checks/ChangeTrud4.h"
#include "ground/CopyPasteState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/TableLayout.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using testing_support::BaseSnapshot;
using testing_support::FileBytes;
using testing_support::RecordingProtocols;

// Packed digits: nibble 1 a blank, 3 "-", 4 ".", 5 .. 14 the digits.
QString unpacked(QByteArrayView bytes)
{
    // Each byte gives two characters, the high nibble first: 0x61 becomes "1" and a blank. A
    // nibble outside the table becomes "?", so a badly packed value fails a comparison instead of
    // passing as a number. A field full of blanks comes out empty.
    QString text;
    for (const char c : bytes)
        for (const int n : {(uchar(c) >> 4) & 15, uchar(c) & 15})
            text += n == 1 ? u' ' : n == 3 ? u'-' : n == 4 ? u'.' : (n >= 5 && n <= 14) ? QChar(u'0' + n - 5) : u'?';
    return text.trimmed();
}

// The inverse of unpacked, giving exactly `width` bytes: "1.2" in 4 bytes is 64 71 11 11. Only
// digits, "-" and "." may be passed, and characters beyond 2 * width are dropped.
QByteArray packed(const char* text, int width)
{
    QByteArray digits(text);
    QByteArray out;
    for (int i = 0; i < 2 * width; i += 2) {
        const auto nibble = [&](int k) -> int {
            // Past the end of the text come blank nibbles, so an empty text gives a field of 11
            // bytes throughout, the stored form of 0 in these tests.
            if (k >= digits.size())
                return 1;
            const char c = digits[k];
            return c == '-' ? 3 : c == '.' ? 4 : c - '0' + 5;
        };
        out += char((nibble(i) << 4) | nibble(i + 1));
    }
    return out;
}

// Fixture that generates the base, finds the two special machines and reads or patches the stored
// tables through table objects of its own. A test patches values first, then calls openBase, then
// runs ChangeTrud4ForX, and compares the files with their state after opening.
class ChangeTrud4 : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // The order matters: the option is set before make generates the files, and findMachines
        // needs both those files and `zen`.
        options.plantFaults = true;
        make('G');
        zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        findMachines();
    }
    void TearDown() override
    {
        // The journal is stopped and the undo logs are dropped while part() can still be used, so
        // the base fixture's TearDown goes last.
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }
    // Opens the base with the undo mode on.
    void openBase()
    {
        // May be called repeatedly in one test: the collection is opened each time, but the undo
        // is installed only once, with `undo` as the mark.
        openCollection(0);
        if (undo)
            return;
        // The undo folder lies outside NB/DEMO_G, so the undo's own files never show up in
        // baseFiles or the snapshots.
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
    }

    static QByteArray keyOf(dbf::Table& t)
    {
        const auto part = [&t](const char* name, int width) {
            // Padding and cutting to the field's width gives a key of 1+3+3+3 = 10 characters even
            // where AsString returns less, so it can be compared with the keys of the generator's
            // plan.
            return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
        };
        return part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
    }
    // Each record of a table of ZEN, to be changed in place when edit says so.
    void records(const QString& file, const std::function<bool(dbf::Table&)>& edit)
    {
        // A separate table object is opened and closed within the call. The walk sets no index, so
        // records come in the order of the file.
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(file);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (edit(t)) {
                t.Edit();
                t.Post();
            }
        t.Close();
    }
    // The machines with a resource part (A with one slot, B with two) and
    // the walk's machines in the order of o_poz.dbf.
    void findMachines()
    {
        // The tables hold OEM text, so the letter is converted once and compared as bytes.
        const QByteArray x = CodePage::toOem(u"Х");
        records(QStringLiteral("r_poz_c.dbf"), [&](dbf::Table& t) {
            if (t.FieldByName("TIP").AsString() != x)
                return false;
            const QByteArray kod = t.FieldByName("KOD").AsString();
            int used = 0;
            // KOD is a row of 10-character slots, and a slot counts as used when its first
            // character is not blank. One used slot makes the machine `a`, two make it `b`.
            for (int k = 0; k + 10 <= kod.size(); k += 10)
                used += kod[k] != ' ';
            (used == 1 ? a : b) = keyOf(t);
            return false;
        });
        records(QStringLiteral("o_poz.dbf"), [&](dbf::Table& t) {
            // Only the record with ROST "А" is taken, so further records of the same position do
            // not put a machine into the walk twice.
            if (t.FieldByName("TIP").AsString() == x && t.FieldByName("ROST").AsString() == CodePage::toOem(u"А"))
                walk << keyOf(t);
            return false;
        });
        kodA = kodOf(a);
        kodB = kodOf(b);
        // A key missing from the plan gives an empty code. The failure returns only from
        // findMachines, but googletest then skips the test body, because SetUp has failed fatally.
        ASSERT_FALSE(kodA.isEmpty());
        ASSERT_FALSE(kodB.isEmpty());
    }
    // TRUD_4 of every machine as stored, unpacked.
    QMap<QByteArray, QString> trud4()
    {
        QMap<QByteArray, QString> values;
        records(QStringLiteral("z_poz_x.dbf"), [&](dbf::Table& t) {
            values[keyOf(t)] = unpacked(t.FieldByName("TRUD_4").Bytes());
            return false;
        });
        return values;
    }
    void setTrud4(const QByteArray& key, const char* text)
    {
        records(QStringLiteral("z_poz_x.dbf"), [&](dbf::Table& t) {
            if (keyOf(t) != key)
                return false;
            dbf::Field& f = t.FieldByName("TRUD_4");
            // The field has to be set between Edit and Post, so the callback does both itself and
            // returns false, which keeps records() from posting the record again.
            t.Edit();
            // Packing to the field's full size overwrites every digit of the old value, also when
            // the new text is shorter.
            f.SetAsString(packed(text, f.Size()));
            t.Post();
            return false;
        });
    }
    // A's З1000-0001 consumption (its only slot).
    void setRashodA(const char* text)
    {
        records(QStringLiteral("r_poz_c.dbf"), [&](dbf::Table& t) {
            if (keyOf(t) != a)
                return false;
            dbf::Field& f = t.FieldByName("RASH_6");
            QByteArray rash = f.AsString();
            // Each slot's consumption takes 6 packed bytes. Only the first 6 are replaced, and the
            // rest of the field is written back as read.
            rash.replace(0, 6, packed(text, 6));
            t.Edit();
            f.SetAsString(rash);
            t.Post();
            return false;
        });
    }
    QString kodOf(const QByteArray& key) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.key == key)
                return p.code;
        return {};
    }
    QStringList protocolLines() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Text that ends in CR LF leaves an empty last element, which the expected lists must
        // contain too. A protocol that cannot be opened gives an empty list.
        return CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    }
    FileBytes baseFiles() const
    {
        // Keyed by path, so a file added or removed makes two results differ just as a changed
        // byte does.
        FileBytes files;
        QDirIterator it(root + QStringLiteral("/NB/DEMO_G"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            files[f.fileName()] = f.readAll();
        }
        return files;
    }

    QString zen;
    QByteArray a, b;
    QString kodA, kodB;
    QList<QByteArray> walk;
    RecordingProtocols protocols;
    // Null until the first openBase; it points to the object InstallUndo returns and is not
    // deleted here.
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(ChangeTrud4, EachMachineFollowsItsZ1000Line)
{
    // Without this a machine absent from the walk would simply get no expected line.
    ASSERT_TRUE(walk.contains(a));
    ASSERT_TRUE(walk.contains(b));
    const struct {
        const char* trudA;
        const char* rashodA; // nullptr: the planted 1
        const char* trudB;
        const char16_t* lineA; // nullptr: none
        const char16_t* lineB;
        const char16_t* storedA;
    } cases[] = {
        // Equal: no line, no write.
        {"1", nullptr, "1", nullptr, u"трудозатраты 1 и при этом отсутствует З1000-0001.", u"1"},
        // 0 is written as an empty text; B with 0 and no З1000-0001 gives none.
        {"", nullptr, "", u"трудозатраты  изменены на 1.", nullptr, u"1"},
        {"", "1.2", "0.5", u"трудозатраты  изменены на 1.2.", u"трудозатраты 0.5 и при этом отсутствует З1000-0001.",
         u"1.2"},
        {"0.5", nullptr, "1", u"трудозатраты 0.5 изменены на 1.", u"трудозатраты 1 и при этом отсутствует З1000-0001.",
         u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trudA);
        setTrud4(a, c.trudA);
        setTrud4(b, c.trudB);
        // The cases share one base, so the consumption is set each time: the third case leaves 1.2
        // behind, and the fourth needs 1 again.
        setRashodA(c.rashodA ? c.rashodA : "1");
        // Read after the patches and before the run; it supplies both the numbers in the expected
        // lines and the values that must stay as they are.
        const QMap<QByteArray, QString> before = trud4();
        openBase();
        // Taken after opening, so anything the opening itself writes is not counted as a change of
        // the run.
        const BaseSnapshot snapshot = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));
        // The change count and undo steps are compared as differences, since earlier cases may
        // already have raised them.
        const int changes = part<MainWindowState>().ChangeCount;
        const qsizetype steps = undo->ListUndoSnapshots().size();

        EXPECT_EQ(ChangeTrud4ForX(*form, &protocols), CheckEngine::Outcome::Text);

        // The walk's order, numbered from 1.
        QStringList expected;
        for (const QByteArray& key : walk) {
            // When `a` or `b` has no line in this case, the last branch excludes it by key, so it
            // adds nothing and the numbering closes up.
            if (key == a && c.lineA)
                expected << QStringLiteral("Машина %1: ").arg(kodA) + QString::fromUtf16(c.lineA);
            else if (key == b && c.lineB)
                expected << QStringLiteral("Машина %1: ").arg(kodB) + QString::fromUtf16(c.lineB);
            else if (key != a && key != b && !before.value(key).isEmpty())
                expected << QStringLiteral("Машина %1: трудозатраты %2 и при этом отсутствует З1000-0001.")
                                .arg(kodOf(key), before.value(key));
        }
        QStringList numbered = {trud4::kHeading, QString()};
        for (int i = 0; i < expected.size(); ++i)
            numbered << QStringLiteral("%1: %2").arg(i + 1).arg(expected[i]);
        // Stands for the empty piece after the protocol's last CR LF.
        numbered << QString();
        EXPECT_EQ(protocolLines(), numbered);
        EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
        protocols.shown.clear();

        QMap<QByteArray, QString> after = before;
        after[a] = QString::fromUtf16(c.storedA);
        EXPECT_EQ(trud4(), after);
        const auto differences =
            testing_support::CompareSnapshots(snapshot, BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G")));
        // A line for `a` means its record was written: one change and one undo step. Otherwise the
        // files, the count and the steps must all stay as they were, even though `b` is reported.
        if (c.lineA) {
            EXPECT_EQ(testing_support::ChangedFields(differences),
                      QStringList{QStringLiteral("zen/z_poz_x.dbf TRUD_4")})
                << testing_support::Describe(differences).toStdString();
            EXPECT_EQ(differences.size(), 1u);
            EXPECT_EQ(part<MainWindowState>().ChangeCount, changes + 1);
            EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
        } else {
            EXPECT_TRUE(differences.empty()) << testing_support::Describe(differences).toStdString();
            EXPECT_EQ(part<MainWindowState>().ChangeCount, changes);
            EXPECT_EQ(undo->ListUndoSnapshots().size(), steps);
        }
        // The next case patches the tables through its own objects, so the form gives them up
        // first.
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
    }
}

TEST_F(ChangeTrud4, UndoAndRedoPutEveryByteBack)
{
    setTrud4(a, "");
    openBase();
    const FileBytes before = baseFiles();
    ASSERT_EQ(ChangeTrud4ForX(*form, &protocols), CheckEngine::Outcome::Text);
    const FileBytes written = baseFiles();
    EXPECT_NE(written, before);
    EXPECT_EQ(trud4().value(a), QStringLiteral("1"));
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + trud4::kCaption);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
    EXPECT_EQ(trud4().value(a), QString());
    undo->RedoItem1Click();
    EXPECT_EQ(trud4().value(a), QStringLiteral("1"));
    // Taken before the undo: the order in which arguments are evaluated is the compiler's.
    const BaseSnapshot redone = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));
    // The second undo starts from the redone files, which shows that a redone step can be taken
    // back again.
    undo->UndoItem1Click();
    const auto differences =
        testing_support::CompareSnapshots(redone, BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G")));
    EXPECT_EQ(testing_support::ChangedFields(differences), QStringList{QStringLiteral("zen/z_poz_x.dbf TRUD_4")});
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(ChangeTrud4, EveryFailedWriteLeavesTheBaseAsItWasWithOneBox)
{
    setTrud4(a, "0.5");
    openBase();
    // The failures bring boxes that were not announced with expect(); the empty handler accepts
    // them, and the run below counts them.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWriteReopenedOn(
        a, [this] { return baseFiles(); },
        [&] {
            // Boxes pile up over the repeated runs, so each failed run is measured from the count
            // at its own start.
            const qsizetype shown = ui.messages.shown().size();
            const CheckEngine::Outcome outcome = ChangeTrud4ForX(*form, &protocols);
            if (outcome != CheckEngine::Outcome::Text) {
                EXPECT_EQ(ui.messages.shown().size(), shown + 1) << "one box";
            }
            return outcome == CheckEngine::Outcome::Text;
        });
    EXPECT_EQ(trud4().value(a), QStringLiteral("1"));
}

TEST_F(ChangeTrud4, CancelKeepsTheMachinesDoneAsOneStep)
{
    setTrud4(a, "");
    const qsizetype at = walk.indexOf(a);
    // The cancel needs two machines after `a`: with `a` at index 4 the bar is cancelled at 5, and
    // index 6 must exist for the walk to notice it.
    ASSERT_LT(at + 2, walk.size()) << "A is walked before the end";
    openBase();
    const FileBytes before = baseFiles();
    // The bar reaches A's next machine, the cancel is seen at the one after.
    ui.progress.cancelNextAt(qint64(at + 1));
    EXPECT_EQ(ChangeTrud4ForX(*form, &protocols), CheckEngine::Outcome::Cancelled);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_EQ(trud4().value(a), QStringLiteral("1"));
    // The write made before the cancel is kept as a single step, and undoing that step must
    // restore every file.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(ChangeTrud4, ABaseWithoutTheFieldGetsTheWarningAndNoProtocol)
{
    const QString path = zen + QStringLiteral("z_poz_x.dbf");
    // The field is dropped while the form has not yet opened the table.
    testing_support::dropField(path, QStringLiteral("TRUD_4"));
    openBase();
    // Any earlier protocol is removed, so its absence after the run shows that this run made none.
    QFile::remove(part<MainWindowState>().ProtocolFile());
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("Поле TRUD_4 в файле z_poz_x.dbf не найдено!"));
    EXPECT_EQ(ChangeTrud4ForX(*form, &protocols), CheckEngine::Outcome::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile()));
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(ChangeTrud4, AProtocolThatCannotBeMadeGetsOneBoxAndNothingIsWritten)
{
    // Gives the run something to write, so unchanged files prove that it stopped before the first
    // write.
    setTrud4(a, "");
    openBase();
    const QString protocol = part<MainWindowState>().ProtocolFile();
    QFile::remove(protocol);
    // A folder in the protocol's place keeps a file of that name from being created.
    ASSERT_TRUE(QDir().mkpath(protocol));
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("Не удается создать файл протокола \"") + protocol);
    EXPECT_EQ(ChangeTrud4ForX(*form, &protocols), CheckEngine::Outcome::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
    QDir().rmdir(protocol);
}

} // namespace
