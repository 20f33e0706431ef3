// The main window's position services, the panels' commands and zeroing a
// field in the price files, with every write failed in turn.

#include "positions/ViewFixture.h"

#include "core/ContinuedName.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1Panels.h"
#include "positions/TForm1PositionServices.h"
#include "positions/TForm1ViewCommands.h"
#include "positions/ViewDialogPort.h"
#include "support/BaseSnapshot.h"

using namespace testing_support;

namespace {

// Each row gives one typed code and what both functions make of it, so it also shows that each
// leaves alone what the other completes. Six digits split two and four with "Х" in front: "030101"
// gives "Х03-0101". Three digits, a dash and four digits get "С" in front: "101-1234" gives
// "С101-1234". A dashed suffix survives and a trailing blank is dropped. One digit too many or too
// few, as in "0301011", "03010" or "101-12345", and the text comes back as typed.
TEST(CompleteKod, DigitsBecomeMachineAndMaterialCodes)
{
    const struct {
        const char* typed;
        const char16_t* kh;
        const char16_t* s;
    } cases[] = {
        {"030101", u"Х03-0101", u"030101"},        {"030101-1", u"Х03-0101-1", u"030101-1"},
        {"030101 ", u"Х03-0101", u"030101"},       {"03-0101", u"03-0101", u"03-0101"},
        {"0301011", u"0301011", u"0301011"},       {"03010", u"03010", u"03010"},
        {"101-1234", u"101-1234", u"С101-1234"},   {"101-1234-5", u"101-1234-5", u"С101-1234-5"},
        {"101-12345", u"101-12345", u"101-12345"}, {"1011-234", u"1011-234", u"1011-234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TForm1PositionServices::CompleteKodKh(c.typed), QString::fromUtf16(c.kh)) << c.typed;
        EXPECT_EQ(TForm1PositionServices::CompleteKodS(c.typed), QString::fromUtf16(c.s)) << c.typed;
    }
}

// Answers the choice of price files without a window. It keeps the marks it was offered in shown
// and hands back answer, or refuses when accept is false.
class ScriptedChoice : public ViewDialogPort {
public:
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override
    {
        shown = checked;
        // On a refusal checked keeps the marks it came with, so a caller has to go by the return
        // value and not by the array.
        if (!accept)
            return false;
        checked = answer;
        return true;
    }
    bool accept = true;
    std::array<bool, kPriceFilePlaces> shown{}, answer{};
};

class Services : public ViewFixture {
protected:
    // The folder is resolved from PathNB on each call, so the path follows whatever base the
    // fixture has installed at that moment.
    QString file(const QString& relative) const
    {
        return StoredPath::withSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB)) + relative;
    }
    // Reads the file from disk afresh, past any open table, so two calls can be compared as before
    // and after.
    QByteArray bytes(const QString& path) const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

// Three files are chosen but only the machines' file has TRUD_4. The other two must be named in
// the closing message and not stop the command, and in the machines' file nothing but that field
// may change.
TEST_F(Services, ZeroingAFieldWritesEmptyValuesAndNothingElse)
{
    MainWindowState& state = part<MainWindowState>();
    make('G');
    openCollection(collectionOfKind('e'));
    const QString rates = file("ZEN/z_poz_e.dbf"), machines = file("ZEN/z_poz_x.dbf");
    // Both copies have to be taken before the command runs, since they are all that the later
    // comparison has to go by.
    const QByteArray ratesBefore = bytes(rates), machinesBefore = bytes(machines);
    ScriptedChoice choice;
    choice.answer[1] = true; // e
    choice.answer[7] = true; // x, which has TRUD_4 but TRUD_2 too
    choice.answer[5] = true; // o
    ui.messages.expect(QString());
    TForm1Panels panels(*form, view, *controls);
    ASSERT_TRUE(panels.ClearFieldTRUD_4Click(choice));
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.startsWith("Обнуление полей закончено."));
    EXPECT_TRUE(ui.messages.shown()[0].text.contains("z_poz_e.dbf")) << "a file without the field is named";
    EXPECT_TRUE(ui.messages.shown()[0].text.contains("z_poz_o.dbf"));
    EXPECT_EQ(ui.messages.shown()[0].caption, state.ProgramTitle);
    // Three files were picked, yet the counter goes from 0 to 1: it counts commands and not files
    // or records.
    EXPECT_EQ(state.ChangeCount, 1) << "once for the command";
    EXPECT_EQ(bytes(rates), ratesBefore);

    // The machines' file: equal to its copy outside the field, 0x11 inside it.
    const QByteArray after = bytes(machines);
    ASSERT_EQ(after.size(), machinesBefore.size());
    dbf::Table t;
    t.SetTableName(machines);
    t.Open();
    // The definition is copied out and the header numbers are read while the table is open,
    // because the byte comparison below runs after Close.
    const dbf::FieldDef def = t.FieldByName("TRUD_4").Def();
    const int header = t.TableHeader().headerLength, length = t.TableHeader().recordLength;
    const int records = int(t.TableHeader().recordCount);
    t.Close();
    for (int i = 0; i < after.size(); ++i) {
        // Turns a place in the file into a place within its record, with -1 for the file header.
        // With a header of 100 bytes and records of 50, byte 173 is place 23 of the second record.
        // Place 0 is the deletion flag, so the offset of the field is counted from there as well.
        const int inRecord = i >= header ? (i - header) % length : -1;
        // The bound by record count keeps bytes after the last record, such as the end-of-file
        // mark, from being taken for part of the field.
        const bool inField =
            i >= header && i < header + records * length && inRecord >= def.offset && inRecord < def.offset + def.width;
        if (inField) {
            ASSERT_EQ(after[i], '\x11') << i;
        } else if (i < 1 || i > 3) { // bytes 1-3: the date of the last update
            ASSERT_EQ(after[i], machinesBefore[i]) << i;
        }
    }

    // The answer still has its three files marked, so the refusal is the one thing that keeps the
    // files from being written. The counter stays at the 1 of the first command.
    choice.accept = false;
    EXPECT_FALSE(panels.ClearFieldTRUD_2Click(choice)) << "cancelled: nothing written, no box";
    EXPECT_EQ(state.ChangeCount, 1);
}

// Pass n makes the n-th file operation fail. The loop ends with the first pass in which the fault
// never fired, which means the command needed fewer than n operations. If it took four, passes 1
// to 4 fail and pass 5 goes through, so no failing point has to be listed by hand.
TEST_F(Services, AFailedZeroingPutsTheFileBack)
{
    make('G');
    openCollection(collectionOfKind('e'));
    const QString machines = file("ZEN/z_poz_x.dbf");
    const QByteArray before = bytes(machines);
    TForm1Panels panels(*form, view, *controls);
    int boxes = 0;
    // The boxes are counted here instead of being scripted, because the number of failing passes
    // is not known beforehand.
    ui.messages.onUnexpected = [&boxes](const QString&) { ++boxes; };
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        const int boxesBefore = boxes;
        {
            // The faulty file system is in force only within this block, and it is declared
            // outside so that it outlives the scope that points to it.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            const bool wrote = panels.ClearFieldInFile(machines, "TRUD_2");
            fired = faulty.fired();
            // The result must agree with the fault: true when nothing failed, false as soon as one
            // operation did.
            EXPECT_EQ(wrote, !fired);
        }
        EXPECT_EQ(boxes - boxesBefore, fired ? 1 : 0) << "one box says why";
        if (!fired)
            break;
        // Each pass starts from the file the pass before left, so a file not put back would spoil
        // the later passes too. The successful pass has already left the loop, as it is meant to
        // change the file.
        EXPECT_EQ(bytes(machines), before) << "every write put back";
    }
    // Guards against a command that writes nothing: it would satisfy the checks in the loop
    // without zeroing the field.
    EXPECT_NE(bytes(machines), before);
}

TEST_F(Services, PositionLookupsByKey)
{
    MainWindowState& state = part<MainWindowState>();
    SbornikState& sbornik = part<SbornikState>();
    PositionState& position = part<PositionState>();
    make('G');
    openCollection(collectionOfKind('e'));
    TForm1PositionServices services(*form);
    // The ordinal of a position, found under TSTPR_IND whatever the list's order.
    state.O_POZ_Table->SetIndexName("NPTSTP_IND");
    positionsView().FilterSbornikPositions();
    const basegen::Position* p = nullptr;
    // There is no break, so the last match wins. An ordinal above 1 is asked for so that an answer
    // of a plain first place cannot pass.
    for (const basegen::Position& q : plan.positions)
        if (q.key.left(4) == sbornik.CurSbornik.TIP + sbornik.CurSbornik.SBOR && q.poryadok > 1)
            p = &q;
    ASSERT_NE(p, nullptr);
    const QByteArray k = p->key;
    // The ten bytes of a key are type 1, collection 3, table 3 and position 3. The ordinal comes
    // back padded with zeros to six digits, so 12 would read "000012".
    EXPECT_EQ(services.GetPoryadokPosition({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}),
              QStringLiteral("%1").arg(p->poryadok, 6, 10, QChar(u'0')));
    EXPECT_EQ(position.Normativ.Kod, p->code) << "the list stands on it";
    // The lookup has to search under another index, and must give the list its own order back
    // afterwards.
    EXPECT_EQ(state.O_POZ_Table->IndexName(), "NPTSTP_IND");
    const QString shown = position.Normativ.Kod;
    // The first three parts are real and only the position part is made up, so the search gets as
    // far as the right table and still finds nothing. The answer is empty and not "000000".
    EXPECT_EQ(services.GetPoryadokPosition({k.left(1), k.mid(1, 3), k.mid(4, 3), "\x11\x11\x11"}), "");
    EXPECT_EQ(position.Normativ.Kod, shown) << "a missing position leaves the list";
    EXPECT_EQ(services.GetStatusPosition({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}), " ");
}

TEST_F(Services, ResourceIdentifiersOfEveryRow)
{
    const QString dir = root + "/parts";
    QDir().mkpath(dir);
    // The two layouts of ID_RES: beside RASH_1 its 20 bytes are one identifier, beside RASH_6 its
    // 60 bytes are six of 10 bytes each.
    for (const auto& [field, width, n] : {std::tuple{"RASH_1", 20, 1}, std::tuple{"RASH_6", 60, 6}}) {
        SCOPED_TRACE(field);
        const QString path = dir + "/" + field + ".dbf";
        dbf::createTable(path, {{"KOD", 'C', 10}, {field, 'C', 6}, {"ID_RES", 'C', width}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (int r = 0; r < 2; ++r) {
            t.Append();
            // The whole field is filled with the letter of its row, "a" and then "b". The last
            // identifier in the list being all "b" shows that the second row was read and cut up
            // to its end.
            t.FieldByName("ID_RES").SetAsString(QByteArray(width, char('a' + r)));
            t.Post();
        }
        QList<QByteArray> list;
        // Two rows of n identifiers each: 2 for the first layout and 12 for the second. The
        // returned count covers all rows.
        EXPECT_EQ(TForm1PositionServices::ReadResursIdList(t, list), 2 * n);
        EXPECT_EQ(list.first().size(), width / n);
        EXPECT_EQ(list.last(), QByteArray(width / n, 'b'));
    }
}

TEST_F(Services, APositionBoundToAContentsNodeWithItsRows)
{
    MainWindowState& state = part<MainWindowState>();
    make('G');
    openCollection(collectionOfKind('e'));
    // A position whose name goes on over rows.
    dbf::Table& rows = *state.O_POZ_Table2;
    QByteArray key;
    // A row with the letter "Б" proves that its position has more than one row. The parts are
    // padded to three bytes because a value may come back shorter than its field, and the key is
    // later cut at bytes 1, 4 and 7.
    for (rows.First(); !rows.Eof() && key.isEmpty(); rows.Next())
        if (rows.FieldByName("ROST").AsString() == CodePage::toOem(u"Б"))
            key = rows.FieldByName("TIP").AsString() + rows.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                  rows.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                  rows.FieldByName("POZ").AsString().leftJustified(3, ' ');
    ASSERT_FALSE(key.isEmpty());
    dbf::Table& positions = *state.O_POZ_Table;
    // The filter and the range are lifted first, or the position found above might lie outside
    // what the list shows and FindKey would miss it.
    positions.SetFiltered(false);
    positions.CancelRange();
    // The fifth part of the key is the first row letter, so the table stands on the main row and
    // not on one of its continuations.
    ASSERT_TRUE(positions.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), state.RowLetterFirst}));
    const QString zen = StoredPath::withSlash(StoredPath::resolve(state.Install.PathNB)) + "ZEN/o_poz.dbf";
    const QByteArray before = [&] {
        QFile f(zen);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TForm1ViewCommands commands(*form, view);
    ui.messages.onUnexpected = [](const QString&) {};
    // Every write failed in turn puts the table back.
    for (int n = 1;; ++n) {
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        {
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            const bool wrote = commands.SetDedPosition(positions, "X1234");
            fired = faulty.fired();
            EXPECT_EQ(wrote, !fired);
        }
        if (!fired)
            break;
        // A failed post leaves no edit behind for a later move to post.
        EXPECT_EQ(positions.State(), dbf::DataSetState::Browse) << n;
        EXPECT_EQ(rows.State(), dbf::DataSetState::Browse) << n;
        QFile f(zen);
        f.open(QIODevice::ReadOnly);
        // An assertion that stops the test, since every later pass is compared with the same copy
        // and means nothing once the file differs.
        ASSERT_EQ(f.readAll(), before) << n;
    }
    // The failed passes leave the counter alone, and only the last, complete one adds 1.
    EXPECT_EQ(state.ChangeCount, 1);
    int bound = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName("TIP").AsString() + rows.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                rows.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                rows.FieldByName("POZ").AsString().leftJustified(3, ' ') ==
            key) {
            EXPECT_EQ(rows.FieldByName("DED").AsString(), "X1234");
            ++bound;
        }
    // Without a lower limit the loop would pass even if no row matched the key. The "Б" row and
    // the main row make at least two.
    EXPECT_GE(bound, 2);
}

TEST_F(Services, ABoundPositionsRowsPastTheLastCapitalLetterTakeTheNodeToo)
{
    MainWindowState& state = part<MainWindowState>();
    make('G');
    openCollection(collectionOfKind('e'));
    dbf::Table& positions = *state.O_POZ_Table;
    positions.SetFiltered(false);
    positions.CancelRange();
    positions.First();
    // The key is held in two forms: these values as the table gives them, for FindKey, and the raw
    // padded bytes below, for searching the snapshot.
    const QList<QByteArray> key = {positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                                   positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()};
    QByteArray stored; // the key's bytes as the file holds them
    for (const char* name : {"TIP", "SBOR", "TABL", "POZ"}) {
        const dbf::Field& f = positions.FieldByName(name);
        stored += f.Bytes().toByteArray().leftJustified(f.Def().width, ' ');
    }
    // The name goes on past "Я" in rows "а" and "я", copies of the main row.
    dbf::Table& rows = *state.O_POZ_Table2;
    // The values are taken as raw bytes, so that the copied rows match the main row exactly. Both
    // tables must list their fields in the same order, because the copy below goes by number.
    std::vector<QByteArray> main;
    for (int i = 0; i < positions.FieldCount(); ++i)
        main.push_back(positions.Fields(i)->Bytes().toByteArray());
    // Letters are numbered from 0 at "А", with 32 capitals, so 32 is "а" and 63 is "я": the first
    // and the last letter after the capitals.
    for (int letter : {32, 63}) {
        rows.Append();
        for (int i = 0; i < rows.FieldCount(); ++i)
            rows.Fields(i)->SetAsString(main[size_t(i)]);
        rows.FieldByName("ROST").SetAsString(growth::Letter(letter));
        rows.Post();
    }
    // The rows were added through the other table, so this one is refreshed before it is searched.
    // FindKey then puts it back on the main row, the place the command works from.
    positions.Refresh();
    ASSERT_TRUE(positions.FindKey(key + QList<QByteArray>{state.RowLetterFirst}));
    const QString base = StoredPath::resolve(state.Install.PathNB);
    // Taken after the two rows were added, so that they do not show up among the changes of the
    // command.
    const BaseSnapshot before = BaseSnapshot::Take(base);

    ASSERT_TRUE(TForm1ViewCommands(*form, view).SetDedPosition(positions, QStringLiteral("X1234")));
    const BaseSnapshot after = BaseSnapshot::Take(base);
    const std::vector<RecordDifference> changes = CompareSnapshots(before, after);
    EXPECT_EQ(ChangedFields(changes), QStringList{QStringLiteral("zen/o_poz.dbf DED")})
        << Describe(changes).toStdString();
    const TableSnapshot& o = after.table(QStringLiteral("o_poz.dbf"));
    const std::vector<const QList<QByteArray>*> bound = o.recordsWith({"TIP", "SBOR", "TABL", "POZ"}, stored);
    // The main row and the two added ones, so fewer than three means that a row was lost or the
    // key was put together wrongly.
    ASSERT_GE(bound.size(), 3u);
    for (const QList<QByteArray>* r : bound)
        EXPECT_EQ(o.valuesOf(*r, {"DED"}).trimmed(), "X1234") << o.valuesOf(*r, {"ROST"}).toHex().toStdString();
}

TEST_F(Services, PanelArrangementSurvivesARestart)
{
    view.checked["ResursPanelCheckBox1"] = true;
    view.size["Form1"] = {1000, 700};
    // Down, up and down again, so that the change is seen in both directions. In a window of 1000
    // by 700 the panel takes half the width at the right, 500 by 700, or half the height at the
    // bottom, 1000 by 350.
    for (bool down : {true, false, true}) {
        view.checked["PanelWindowButton1"] = down;
        view.down["PanelWindowButton1"] = down;
        TForm1Panels(*form, view, *controls).PanelWindowButton1Click();
        EXPECT_EQ(view.aligns["ResursPanel1"], down ? TForm1View::Align::Right : TForm1View::Align::Bottom);
        EXPECT_EQ(view.size["ResursPanel1"], down ? qMakePair(500, 700) : qMakePair(1000, 350));
        // A new settings object reads the ini file, as the next start of the program would, so the
        // value must have been written by the click itself.
        EXPECT_EQ(TForm1Settings(part<MainWindowState>().IniFileName).ReadPanelWindowDown(), down);
    }
    // Without the resource panel only the alignment changes.
    view.checked["ResursPanelCheckBox1"] = false;
    // A size that no layout gives, so that any resizing by the click would show.
    view.size["ResursPanel1"] = {1, 1};
    view.down["PanelWindowButton1"] = false;
    TForm1Panels(*form, view, *controls).PanelWindowButton1Click();
    EXPECT_EQ(view.size["ResursPanel1"], qMakePair(1, 1));
}

TEST_F(Services, ViewSettingsAreStoredAtOnce)
{
    MainWindowState& state = part<MainWindowState>();
    TForm1ViewCommands commands(*form, view);
    view.down["CalcResPanelSpeedButton1"] = false;
    commands.CalcResPanelSpeedButton1Click();
    EXPECT_FALSE(TForm1Settings(state.IniFileName).ReadCalcResPanelDown());
    // The height of the price panel follows the button: 54 with it up and 78 with it down.
    EXPECT_EQ(view.size["CenaPanel1"].second, 54);
    view.down["CalcResPanelSpeedButton1"] = true;
    commands.CalcResPanelSpeedButton1Click();
    EXPECT_EQ(view.size["CenaPanel1"].second, 78);
    view.checked["SmallFontForProtocolItem1"] = false;
    commands.SmallFontForProtocolItem1Click();
    EXPECT_FALSE(TForm1Settings(state.IniFileName).ReadSmallFontForProtocol());
    // Digits and the point stay while the comma, the letter and the backspace go: "1", "5", "."
    // and "2" are left.
    EXPECT_EQ(TForm1ViewCommands::ResCalcParamText("1,5a.2\b"), "15.2") << "pasted text filtered like typed keys";
}

} // namespace
