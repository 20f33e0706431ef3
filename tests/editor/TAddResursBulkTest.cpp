// The commands over a whole price file on the demo base G: overhead and
// profit percentages of machines, transport positions and enlarged norms in
// chosen regions, and a fuel code put into all machines or cleared; the
// refusals that write nothing, a cancelled run, every write failed in turn.

#include "editor/TAddResursBulk.h"

#include "platform/dbf/ChangeJournal.h"
#include "undo/TForm1UndoSnapshots.h"

#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "openbase/TForm1CloseBase.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/TypedNumberCases.h"

#include "core/OpenBase.h"
#include "core/WString.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "schema/Schema.h"
#include "undo/InstallUndo.h"

#include <QDirIterator>

#include <map>

using namespace testing_support;

namespace {

// Every TAddResursBulk built in these tests gets this caption; the test of both dialogs checks
// that the closing message box carries it.
const QString kBulkCaption = QStringLiteral("Редактирование норматива");

// Field name -> stored bytes (blanks kept), by key.
using Rows = std::map<QByteArray, std::map<QString, QByteArray>>;

// Answers both dialogs of a command from preset fields, so a run needs no window. It also records
// what the command handed in, which lets a test check the values offered as well as the result.
class ScriptedBulkDialogs : public BulkDialogPort {
public:
    bool runInputProcentNRSP(ProcentNRSP& values) override
    {
        // Copied before the answers overwrite the values, so `asked` holds what the command
        // proposed. It is recorded even when the dialog is then refused.
        asked.push_back(values);
        if (!accept)
            return false;
        values.Scope = scope;
        values.Procent1 = procent;
        values.Context = context;
        return true;
    }
    bool runSelectRayons(SelectRayons& values) override
    {
        rayonCode = values.Code;
        // The regions are filled in even when the chooser is refused, so a command that ignored
        // the return value would go on to write and be noticed.
        values.Chosen = chosen;
        return rayonsAccepted;
    }

    bool accept = true;
    int scope = 0;
    QString procent, context;
    std::vector<RegionState::sRayon> chosen;
    bool rayonsAccepted = true;
    std::vector<ProcentNRSP> asked;
    QString rayonCode;
};

// Opens the demo base G afresh for each test and gives two ways of comparing it: rowsOf with
// expectRows checks single fields of one table, and baseFiles checks whole tables byte for byte. A
// test takes a picture before the command, builds the expected differences by hand and compares
// afterwards.
class AddResursBulk : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        regions = TForm1Rayon(*form).GetRayonList();
        // Tests index up to regions[2] and need one region in between that stays untouched. A
        // fatal failure here keeps the test body from running.
        ASSERT_GE(regions.size(), 3u);
    }

    QString path(schema::TableId id) const { return part<MainWindowState>().Base.File(id).str(); }

    // Opens a table by itself, apart from the command under test. An empty index name gives the
    // rows in record order, which rowsOf and the cancel test use; FindKey in setRow needs a real
    // index.
    WDbfFile::TablePtr openTable(schema::TableId id, const QString& index = QStringLiteral("TSTP_IND")) const
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = index;
        // EXPECT and not ASSERT, because the fatal assertions of GoogleTest can be used only in
        // functions that return void.
        EXPECT_TRUE(OpenBase::OpenFile(t, path(id), o));
        return t;
    }

    // Brings a value to the full width of its field: 8 bytes read from a field of 10 get two
    // blanks. Without this, a value written with blanks and its expected bytes would differ merely
    // in length.
    static QByteArray storedBytes(const dbf::Field& f)
    {
        QByteArray b = f.AsString();
        return f.Size() > b.size() ? b + QByteArray(f.Size() - b.size(), ' ') : b;
    }

    // The stored key of the current row (ten bytes, blanks kept).
    static QByteArray keyOf(dbf::Table& t)
    {
        // The widths are 1, 3, 3 and 3 bytes, so the parts begin at offsets 0, 1, 4 and 7. The
        // code that cuts a key with left and mid relies on these offsets, hence the padding of
        // each part.
        return storedBytes(t.FieldByName("TIP")) + storedBytes(t.FieldByName("SBOR")) +
               storedBytes(t.FieldByName("TABL")) + storedBytes(t.FieldByName("POZ"));
    }

    // Reads a whole table into memory. Rows with the same key would fall together into one entry,
    // so a count taken from the result equals the number of records only while keys are unique.
    Rows rowsOf(schema::TableId id) const
    {
        Rows rows;
        WDbfFile::TablePtr t = openTable(id, QString());
        for (t->First(); !t->Eof(); t->Next()) {
            auto& row = rows[keyOf(*t)];
            for (int i = 0; i < t->FieldCount(); ++i)
                row[t->Fields(i)->FieldName()] = storedBytes(*t->Fields(i));
        }
        return rows;
    }

    // The text packed at the field's width, as the price files store numbers.
    QByteArray packed(const QString& text, int width) const
    {
        // Two characters are packed into each byte, so a width of 7 takes a text of 14 characters.
        // The last argument of leftJustified cuts a longer text to that length.
        return part<MainWindowState>().CommonDll->Upacks_u(text.toLatin1().leftJustified(2 * width, ' ', true));
    }
    QByteArray number(long double v, int width = 0) const
    {
        // A width of 0 stands for the width of a price field.
        return packed(WString::FloatToStr(v), width ? width : priceWidth);
    }

    // Sets fields of a row (bytes as given).
    void setRow(schema::TableId id, const QByteArray& key, const std::map<QByteArray, QByteArray>& fields,
                const QString& index = QStringLiteral("TSTP_IND"))
    {
        // The key is split the way keyOf joins it: bytes 0, 1 to 3, 4 to 6 and 7 to 9.
        WDbfFile::TablePtr t = openTable(id, index);
        QList<QByteArray> parts = {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
        // Rows of OPoz are looked up with a fifth part, the row letter, so a caller must also name
        // an index that holds it; SetUp of the fuel tests passes TSTPR_IND.
        if (id == schema::TableId::OPoz)
            parts << part<MainWindowState>().RowLetterFirst;
        // A missing row ends this helper but not the test that called it. The key is shown in hex
        // because its bytes are in the code page of the base and may not print.
        ASSERT_TRUE(t->FindKey(parts)) << key.toHex().constData();
        t->Edit();
        // The bytes go in as given, so the caller must already have packed numbers, converted text
        // and kept to the width of the field.
        for (const auto& [name, bytes] : fields)
            t->FieldByName(QLatin1String(name)).SetAsString(bytes);
        t->Post();
    }

    // Gives the positions of one price kind in the order of the plan. The pointers lead into
    // plan.positions and hold only while that list is not changed.
    std::vector<const basegen::Position*> ofKind(char kind) const
    {
        std::vector<const basegen::Position*> list;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind)
                list.push_back(&p);
        return list;
    }

    // Takes the content of each .dbf file below the base folder, keyed by its path. Two equal
    // results mean that no table was changed, added or removed; files with other extensions do not
    // count.
    FileBytes baseFiles() const
    {
        FileBytes files;
        const QString base = part<MainWindowState>().Base.BaseFolder().str();
        QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)) {
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                files[file] = f.readAll();
            }
        }
        return files;
    }

    // Every field of every row as before, but those named in `changed`
    // (key -> field -> bytes), which hold the bytes given.
    static void expectRows(const Rows& before, const Rows& after, const Rows& changed)
    {
        // Equal sizes, together with the lookup of each earlier key in `after`, prove that no row
        // was added or lost. A row missing from `after` makes at() throw.
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [key, fields] : before) {
            const auto want = changed.find(key);
            for (const auto& [name, bytes] : fields) {
                // Points at the old bytes unless `changed` names this very field, so a stray write
                // to a neighbouring field or another region shows up as a difference.
                const QByteArray* expected = &bytes;
                if (want != changed.end())
                    if (const auto f = want->second.find(name); f != want->second.end())
                        expected = &f->second;
                EXPECT_EQ(after.at(key).at(name), *expected) << key.toHex().constData() << ' ' << name.toStdString();
            }
        }
    }

    // Each region has columns of its own, so the same component gives another field name for
    // another region.
    QByteArray field(const RegionState::sRayon& region, const char* component) const
    {
        return prices::RegionFieldName(region, component);
    }

    // Reopens the base inside a failing file system, so that every handle
    // writes through it.
    bool reopen()
    {
        // The close must come first: handles opened earlier would otherwise stay in use and bypass
        // the failing file system.
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        return opening().OpenNormBase(0) == 1;
    }

    static constexpr int priceWidth = 7; // the price fields' width
    std::vector<RegionState::sRayon> regions;
};

// ---- overhead and profit percentages ----

TEST_F(AddResursBulk, APercentageIsSetOrExcludedInTheChosenRegionsOfEachFile)
{
    MainWindowState& state = part<MainWindowState>();
    // Regions 0 and 2 chosen; region 1 keeps its values.
    const std::vector<RegionState::sRayon> chosen = {regions[0], regions[2]};
    // One run of the command and the fields it must write. Kind 6 goes with the NR fields and kind
    // 7 with the SP fields; `written` is expected in each chosen region, and everything outside it
    // must stay as it was.
    struct Case {
        char file;
        schema::TableId id;
        int kind;
        bool exclude;
        // component -> value written (FloatToStr text)
        std::vector<std::pair<const char*, QString>> written;
    };
    const Case cases[] = {
        {'x', schema::TableId::ZPozX, 6, false, {{"NR_PRC_X", "12.5"}}},
        {'x', schema::TableId::ZPozX, 7, true, {{"SP_PRC_X", ""}}},
        {'t', schema::TableId::ZPozT, 6, false, {{"NR_PRC_R", "12.5"}}},
        // the transport file has no NR_KF_R: the other two are still written
        {'t', schema::TableId::ZPozT, 6, true, {{"NR_PRC_R", ""}, {"NR_R", ""}}},
        {'u', schema::TableId::ZPozU, 7, false, {{"SP_PRC_R", "12.5"}}},
        {'u', schema::TableId::ZPozU, 6, true, {{"NR_PRC_R", ""}, {"NR_R", ""}, {"NR_KF_R", "1"}}},
        {'u', schema::TableId::ZPozU, 7, true, {{"SP_PRC_R", ""}, {"SP_R", ""}, {"SP_KF_R", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.file) + ' ' + std::to_string(c.kind) + (c.exclude ? " exclude" : " set"));
        // Read anew for each case, because the cases run one after another on the same base and
        // each starts from what the last one left.
        const Rows before = rowsOf(c.id);
        ASSERT_FALSE(before.empty());
        const int changes = state.ChangeCount;
        TAddResursBulk bulk(*form, kBulkCaption, nullptr);
        TAddResursBulk::NrSpRun run;
        run.Kind = c.kind;
        run.Exclude = c.exclude;
        // Set in the exclude cases too, where 12.5 is not among the expected values: excluding
        // must not take the percentage from here.
        run.Procent = QStringLiteral("12.5");
        ASSERT_TRUE(bulk.WriteProcentNRSP(c.file, run, chosen));
        // A run counts as one change, however many rows and regions it wrote.
        EXPECT_EQ(state.ChangeCount, changes + 1);
        Rows changed;
        for (const auto& [key, fields] : before)
            for (const RegionState::sRayon& r : chosen)
                for (const auto& [component, value] : c.written)
                    changed[key][QLatin1String(field(r, component))] = number(WString::StrToFloat(value));
        const Rows after = rowsOf(c.id);
        expectRows(before, after, changed);
        // Confirms that the field really is absent from the transport file; otherwise the case
        // would prove nothing about skipping it.
        if (c.file == 't' && c.exclude) {
            EXPECT_FALSE(after.begin()->second.count(QLatin1String(field(regions[0], "NR_KF_R"))));
        }
    }
}

TEST_F(AddResursBulk, TheContextScopeChangesOnlyCodesHoldingTheText)
{
    MainWindowState& state = part<MainWindowState>();
    const Rows before = rowsOf(schema::TableId::ZPozX);
    // A context that some machines' display codes hold and others do not.
    const TForm1KodNormativa kody(*form);
    std::map<QByteArray, QString> codes;
    for (const auto& [key, fields] : before)
        codes[key] = kody.MakeKodNormativa({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)});
    // The last four characters of the first code, so at least one machine matches. The two size
    // checks below make sure that some rows match and some do not, without which the scope would
    // not be tested.
    const QString context = codes.begin()->second.right(4);
    Rows changed;
    for (const auto& [key, code] : codes)
        if (code.contains(context))
            changed[key][QLatin1String(field(regions[1], "NR_PRC_X"))] = number(7);
    ASSERT_GT(changed.size(), 0u);
    ASSERT_LT(changed.size(), before.size());

    TAddResursBulk bulk(*form, kBulkCaption, nullptr);
    TAddResursBulk::NrSpRun run;
    run.Scope = 1;
    run.Context = context;
    run.Procent = QStringLiteral("7");
    ASSERT_TRUE(bulk.WriteProcentNRSP('x', run, {regions[1]}));
    // The count is of rows, and one region was chosen, so it equals the number of matching codes.
    EXPECT_EQ(bulk.RowsWritten(), qint64(changed.size()));
    expectRows(before, rowsOf(schema::TableId::ZPozX), changed);

    // The same again writes nothing and counts no change.
    const int changes = state.ChangeCount;
    // Rows that already hold the value are skipped, so the second run has nothing to write and the
    // change counter stands still.
    ASSERT_TRUE(bulk.WriteProcentNRSP('x', run, {regions[1]}));
    EXPECT_EQ(bulk.RowsWritten(), 0);
    EXPECT_EQ(state.ChangeCount, changes);
}

TEST_F(AddResursBulk, TheCommandRunsOnlyWhenBothDialogsAreAccepted)
{
    const QString machine = ofKind('x').front()->code;
    const FileBytes before = baseFiles();
    struct Case {
        bool accept, rayonsAccepted;
        int regionCount;
        QString kod;
    };
    // Each case must end without a message and return false. They all run before the single
    // comparison of the files, since a write by any of them would still be visible there.
    const Case quiet[] = {
        {false, true, 1, machine},                    // parameters cancelled
        {true, false, 1, machine},                    // one region chosen earlier, chooser cancelled
        {true, false, 2, machine},                    // chooser cancelled
        {true, true, 0, machine},                     // nothing chosen
        {true, true, 1, QStringLiteral("С101-0001")}, // a material: no file of its kind
    };
    for (const Case& c : quiet) {
        ScriptedBulkDialogs dialogs;
        dialogs.accept = c.accept;
        dialogs.rayonsAccepted = c.rayonsAccepted;
        dialogs.procent = QStringLiteral("5");
        dialogs.chosen.assign(regions.begin(), regions.begin() + c.regionCount);
        EXPECT_FALSE(TAddResursBulk(*form, kBulkCaption, nullptr).InputProcentNRSP(dialogs, 6, 5, false, c.kod));
    }
    EXPECT_EQ(baseFiles(), before);

    ScriptedBulkDialogs dialogs;
    // A comma is accepted as the decimal sign: the rows checked below must hold 5.5.
    dialogs.procent = QStringLiteral("5,5");
    dialogs.chosen = {regions[0]};
    ui.messages.expect(QStringLiteral("Выполнение команды закончено."));
    const Rows rows = rowsOf(schema::TableId::ZPozX);
    // The code comes with a leading blank and in small letters. The blank is gone when the dialog
    // sees it, the letters stay small, and the machine file is still found from it. The 3 is the
    // percentage offered, and it arrives in the dialog as the text "3".
    EXPECT_TRUE(
        TAddResursBulk(*form, kBulkCaption, nullptr).InputProcentNRSP(dialogs, 7, 3, false, u' ' + machine.toLower()));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].Procent, QStringLiteral("3"));
    EXPECT_EQ(dialogs.asked[0].Kod, machine.toLower());
    // The region chooser opens on the current region.
    EXPECT_EQ(dialogs.rayonCode, part<RegionState>().CurRayon.RAYON);
    for (const auto& [key, fields] : rowsOf(schema::TableId::ZPozX))
        EXPECT_EQ(fields.at(QLatin1String(field(regions[0], "SP_PRC_X"))), number(5.5));
    EXPECT_EQ(ui.messages.shown().last().caption, kBulkCaption);
}

TEST_F(AddResursBulk, ATypedPercentageIsCheckedBeforeAnythingIsWritten)
{
    MainWindowState& state = part<MainWindowState>();
    const QString machine = ofKind('x').front()->code;
    // Percentages hold no minus and no empty text in the set mode; seven
    // decimals at most, as the commands store numbers.
    const TypedNumberOutcomes outcomes = {nullptr, "12.5",  nullptr, nullptr, "1.1234568",
                                          nullptr, nullptr, "7",     nullptr, nullptr};
    for (int c = 0; c < TypedNumberCaseCount; ++c) {
        const QString typed = typedNumber(TypedNumberCase(c));
        SCOPED_TRACE(typed.toStdString());
        const FileBytes before = baseFiles();
        // Accepted cases really write, so the rows to compare with are read again on each turn.
        const Rows rows = rowsOf(schema::TableId::ZPozX);
        const int changes = state.ChangeCount;
        ScriptedBulkDialogs dialogs;
        dialogs.procent = typed;
        dialogs.chosen = {regions[0]};
        if (!outcomes[size_t(c)]) {
            // The refusal names the percentage field and the typed text, and neither a table nor
            // the change counter may move.
            ui.messages.expect(QStringLiteral("Процент НР"));
            EXPECT_FALSE(TAddResursBulk(*form, kBulkCaption, nullptr).InputProcentNRSP(dialogs, 6, 0, false, machine));
            EXPECT_TRUE(ui.messages.shown().last().text.contains(typed.trimmed())) << "names the text";
            EXPECT_EQ(baseFiles(), before) << "nothing written";
            EXPECT_EQ(state.ChangeCount, changes);
            continue;
        }
        ui.messages.expect(QStringLiteral("Выполнение команды закончено."));
        EXPECT_TRUE(TAddResursBulk(*form, kBulkCaption, nullptr).InputProcentNRSP(dialogs, 6, 0, false, machine));
        Rows changed;
        // The expected bytes are packed straight from the text and do not pass through a
        // floating-point number, so the digits are checked exactly, including the rounding to
        // seven decimals.
        for (const auto& [key, fields] : rows)
            changed[key][QLatin1String(field(regions[0], "NR_PRC_X"))] =
                packed(QString::fromLatin1(outcomes[size_t(c)]), priceWidth);
        expectRows(rows, rowsOf(schema::TableId::ZPozX), changed);
    }
}

TEST_F(AddResursBulk, EveryFailedWriteOfAPercentageRunLeavesTheBaseAsItWas)
{
    // Failed writes raise error boxes that depend on where the failure falls, so unexpected
    // messages are let through here.
    ui.messages.onUnexpected = [](const QString&) {};
    // Few rows: the enlarged norms of the demo base in two regions.
    failEachWrite(
        [this] { return baseFiles(); },
        [&] {
            // The failure may strike while the base is being opened; that counts as a failed run
            // like any other.
            if (!reopen())
                return false;
            TAddResursBulk::NrSpRun run;
            // Excluding writes three fields for each region of this file, so two regions give six
            // fields in each row and more places for a write to fail between related values.
            run.Exclude = true;
            return TAddResursBulk(*form, kBulkCaption, nullptr).WriteProcentNRSP('u', run, {regions[0], regions[1]});
        });
}

// The run takes an undo step of its own, named by the menu text that ran it,
// and one undo takes back every region of it; a run that wrote nothing takes
// none.
TEST_F(AddResursBulk, ARunTakesAStepOfItsOwnNamedByItsMenuText)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    // The undo log is kept in a folder under the root of this test, and the menu item for using
    // undo is ticked.
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const FileBytes before = baseFiles();
    TAddResursBulk bulk(*form, kBulkCaption, nullptr);
    // This text comes back in the undo menu after the word "Отменить: ".
    bulk.SetStepName(QStringLiteral("Внести процент НР по укрупненным нормативам"));
    TAddResursBulk::NrSpRun run;
    run.Procent = QStringLiteral("3");
    ASSERT_TRUE(bulk.WriteProcentNRSP('u', run, regions));
    // Makes sure the run changed something; without it the comparison after the undo would hold
    // even if nothing were undone.
    ASSERT_NE(baseFiles(), before);
    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Внести процент НР по укрупненным нормативам"));
    const FileBytes after = baseFiles();
    ASSERT_TRUE(bulk.WriteProcentNRSP('u', run, regions)) << "the same run again: every row holds it";
    EXPECT_EQ(bulk.RowsWritten(), 0);
    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1) << "a run that wrote nothing takes no step";
    EXPECT_EQ(baseFiles(), after);
    undo.UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
    // The change log is started and stopped through free functions and not through an object of
    // the fixture, so it has to be stopped here or it could reach into the next test. It is
    // stopped first, and then the logs are dropped.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(AddResursBulk, ABaseWithoutRegionsGetsNothingWritten)
{
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, prices::RayonFilePath(part<MainWindowState>().Install.PathNB), 0));
        // The loop has no Next because deleting moves on to the following row by itself; a Next
        // here would skip every second row.
        for (t->First(); !t->Eof();)
            t->Delete();
        // Closed before the commands run, so that they read the region list as it now stands.
        WDbfFile().Close(t);
    }
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("Очистить код бензина"), ui::MsgResult::Yes);
    // The question is still asked and answered with Yes, but without regions both commands return
    // 0.
    EXPECT_EQ(TAddResursBulk(*form, kBulkCaption, nullptr).ClearKodInAllMashine(1), 0);
    ui.messages.expect(QStringLiteral("Внести текущий код бензина"), ui::MsgResult::Yes);
    EXPECT_EQ(TAddResursBulk(*form, kBulkCaption, nullptr).AddKodToAllMashine(1, ofKind('c').front()->code), 0);
    EXPECT_EQ(baseFiles(), before);
    // The busy cursor must be given back on this early way out as well.
    EXPECT_EQ(ui.cursor.level(), 0);
}

// ---- fuel codes ----

class AddResursBulkFuel : public AddResursBulk {
protected:
    // Lays down round prices and known amounts of petrol so that each expected cost can be worked
    // out by hand. The price is per t, while the machines count in kg, t and pieces, which covers
    // a conversion, an equal unit and units that do not convert.
    void SetUp() override
    {
        AddResursBulk::SetUp();
        // The supplying material priced per t, 1000 × (region + 1).
        material = ofKind('c').front();
        setRow(schema::TableId::OPoz, material->key, {{"KEI", plan.unitCode(QStringLiteral("т"))}},
               QStringLiteral("TSTPR_IND"));
        std::map<QByteArray, QByteArray> prices;
        // The first three regions get 1000, 2000 and 3000, so a cost worked out with the price of
        // the wrong region is noticed.
        for (size_t r = 0; r < regions.size(); ++r)
            prices[field(regions[r], "C5_R")] = number(1000.0L * (r + 1));
        setRow(schema::TableId::ZPozC, material->key, prices);
        // Three machines with petrol counted in kg, t and pieces.
        machines = ofKind('x');
        // Three machines get petrol below; the fourth is used by the clearing test.
        ASSERT_GE(machines.size(), 4u);
        const struct {
            const char* unit;
            const char* rash;
        } lines[] = {{"кг", "5"}, {"т", "0.25"}, {"шт", "3"}};
        for (int i = 0; i < 3; ++i)
            setRow(schema::TableId::ZPozX, machines[i]->key,
                   {{"BENZ_KEI", plan.unitCode(QString::fromUtf8(lines[i].unit))},
                    {"BENZ_RASH", packed(QString::fromLatin1(lines[i].rash), priceWidth)}});
    }

    // What a run with the material's code changes: the code in every
    // machine, the cost in every region.
    Rows expectedAdd(const Rows& before, const QString& code) const
    {
        Rows changed;
        for (const auto& [key, fields] : before) {
            // 5 kg = 0.005 t; 0.25 t; 3 pieces taken as they stand.
            long double rash = 0;
            if (key == machines[0]->key)
                rash = 0.005L;
            else if (key == machines[1]->key)
                rash = 0.25L;
            else if (key == machines[2]->key)
                rash = 3;
            // The code is stored in the code page of the base and filled with blanks to ten bytes.
            changed[key][QStringLiteral("BENZ_KOD")] = CodePage::toOem(code).leftJustified(10, ' ', true);
            // For the second machine in the third region this gives 0.25 × 3000 = 750; for the
            // third machine in the first region 3 × 1000 = 3000.
            for (size_t r = 0; r < regions.size(); ++r)
                changed[key][QLatin1String(field(regions[r], "BENZ_X"))] = number(rash * 1000.0L * (r + 1));
        }
        return changed;
    }

    const basegen::Position* material = nullptr;
    std::vector<const basegen::Position*> machines;
};

TEST_F(AddResursBulkFuel, ACodeGoesIntoEveryMachineWithItsCostInEveryRegion)
{
    MainWindowState& state = part<MainWindowState>();
    const Rows before = rowsOf(schema::TableId::ZPozX);
    // Typed with a small first letter and blanks around it; the question and the stored value must
    // both show the code in its regular form.
    QString typed = material->code;
    typed[0] = typed[0].toLower();
    const QString code = material->code;
    ui.messages.expect(QStringLiteral("Внести текущий код бензина ") + code + QStringLiteral(" по всем машинам?"),
                       ui::MsgResult::Yes);
    const int changes = state.ChangeCount;
    // The first argument picks the fuel line: 1 works on the BENZ fields, while 2 in the clearing
    // test works on DT_KOD.
    EXPECT_EQ(TAddResursBulk(*form, kBulkCaption, nullptr).AddKodToAllMashine(1, QStringLiteral("  ") + typed + u' '),
              1);
    EXPECT_EQ(state.ChangeCount, changes + 1);
    const Rows after = rowsOf(schema::TableId::ZPozX);
    expectRows(before, after, expectedAdd(before, code));
    // 5 kg at 1000 a t costs 5.00 in the first region.
    EXPECT_EQ(after.at(machines[0]->key).at(QLatin1String(field(regions[0], "BENZ_X"))), number(5));
    // One progress run covers all machines, those without petrol included, and its last value is
    // the number of rows.
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_EQ(ui.progress.runs()[0].lastValue, qint64(before.size()));
}

TEST_F(AddResursBulkFuel, ClearingEmptiesOnlyTheCodeOfTheLine)
{
    MainWindowState& state = part<MainWindowState>();
    // Only this machine has a code on the second line. The others are already blank there and are
    // not written, hence one row in the count below.
    setRow(schema::TableId::ZPozX, machines[3]->key, {{"DT_KOD", CodePage::toOem(material->code)}});
    const Rows before = rowsOf(schema::TableId::ZPozX);
    ui.messages.expect(QStringLiteral("Очистить код диз. топлива по всем машинам?"), ui::MsgResult::Yes);
    const int changes = state.ChangeCount;
    TAddResursBulk bulk(*form, kBulkCaption, nullptr);
    EXPECT_EQ(bulk.ClearKodInAllMashine(2), 1);
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(bulk.RowsWritten(), 1);
    // The code becomes ten blanks, and the petrol fields prepared in SetUp must stay.
    expectRows(before, rowsOf(schema::TableId::ZPozX),
               {{machines[3]->key, {{QStringLiteral("DT_KOD"), QByteArray(10, ' ')}}}});
}

TEST_F(AddResursBulkFuel, ARefusedCodeOrAnswerWritesNothing)
{
    const FileBytes before = baseFiles();
    // A well-formed code that no resource has: its last two characters become 99.
    QString missing = material->code;
    missing.replace(missing.size() - 2, 2, QStringLiteral("99"));
    struct Case {
        QString code;
        ui::MsgResult answer;
        QString box; // the box after the question
    };
    const Case cases[] = {
        {material->code, ui::MsgResult::No, {}},
        {material->code, ui::MsgResult::Cancel, {}},
        {QStringLiteral("Х-?-"), ui::MsgResult::Yes, QStringLiteral("Х-?-")},
        {missing, ui::MsgResult::Yes, QStringLiteral("Ресурс ") + missing + QStringLiteral(" не найден")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        ui.messages.expect(QStringLiteral("Внести текущий код бензина"), c.answer);
        // A refused question shows no second box, while a malformed or unknown code is reported
        // only after the answer Yes.
        if (!c.box.isEmpty())
            ui.messages.expect(c.box);
        EXPECT_EQ(TAddResursBulk(*form, kBulkCaption, nullptr).AddKodToAllMashine(1, c.code), 0);
        // Nothing pending means that each expected box really appeared.
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    ui.messages.expect(QStringLiteral("Очистить код"), ui::MsgResult::No);
    EXPECT_EQ(TAddResursBulk(*form, kBulkCaption, nullptr).ClearKodInAllMashine(3), 0);
    EXPECT_EQ(baseFiles(), before);
    // The refusals come before the work starts, so no progress is shown at all.
    EXPECT_TRUE(ui.progress.runs().isEmpty());
}

TEST_F(AddResursBulkFuel, ACancelledRunKeepsWholeMachinesAndNamesTheCount)
{
    const Rows before = rowsOf(schema::TableId::ZPozX);
    // Record order: the machines done are the first two rows of the file.
    std::vector<QByteArray> order;
    {
        WDbfFile::TablePtr t = openTable(schema::TableId::ZPozX, QString());
        for (t->First(); !t->Eof(); t->Next())
            order.push_back(keyOf(*t));
    }
    ui.messages.expect(QStringLiteral("Внести текущий код"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Код внесен в 2 из %1 машин.").arg(before.size()));
    ui.progress.cancelNextAt(2);
    // The result is 0 although two machines were written: a cancelled run keeps its finished rows
    // but does not count as carried out.
    EXPECT_EQ(TAddResursBulk(*form, kBulkCaption, nullptr).AddKodToAllMashine(1, material->code), 0);
    // The expectation is worked out as for a full run and cut down to the two finished machines,
    // each with its code and its cost in every region.
    Rows all = expectedAdd(before, material->code), done;
    done[order[0]] = all[order[0]];
    done[order[1]] = all[order[1]];
    expectRows(before, rowsOf(schema::TableId::ZPozX), done);
}

TEST_F(AddResursBulkFuel, EveryFailedWriteOfAFuelRunLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {};
    // Few machines: cut the run short after five by cancel.
    failEachWrite([this] { return baseFiles(); },
                  [&] {
                      if (!reopen())
                          return false;
                      // The key parts are given directly, and WriteKodToAllMashine is called in
                      // place of AddKodToAllMashine, so no question has to be answered on each
                      // repeat.
                      ClGetKod::Parts parts = {material->key.left(1), material->key.mid(1, 3), material->key.mid(4, 3),
                                               material->key.mid(7, 3)};
                      // Cancels as soon as five machines are reported. The base class gets the
                      // value first, so its own handling of progress is kept.
                      struct StopAfter : ui::Feedback {
                          void setValue(qint64 done) override
                          {
                              Feedback::setValue(done);
                              if (done >= 5)
                                  cancel();
                          }
                      } feedback;
                      // The undisturbed run ends as Cancelled, so that is the success here. A
                      // failed write must give another result, which failEachWrite sees as false.
                      return TAddResursBulk(*form, kBulkCaption, nullptr)
                                 .WriteKodToAllMashine(1, material->code, &parts, {regions[0], regions[1]}, feedback) ==
                             TAddResursBulk::RunResult::Cancelled;
                  });
}

} // namespace
