// The save of the position editor on the demo base G: a material and a unit
// rate created (name rows, prices of the region, stamp), editing keeping the
// stored edition, the refusals that write nothing and take no snapshot, the
// failure of every write, the mandatory attributes of a material, and a new
// machine's operators written with it.

#include "editor/TAddResursSave.h"
#include "domain/TSostavText.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/Rounding.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingFixture.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"
#include "support/BaseSnapshot.h"
#include "support/EditorPortsOf.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"

#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/NoticeRecorder.h"
#include "undo/RunCommand.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace testing_support;

namespace {

// Handed to each saver as the caption of a creation. It comes back as the name of the undo step,
// whereas an edit is recorded under a caption of its own.
const QString kCaption = QStringLiteral("Создание нового норматива");

// Fixture for saves against a generated base G. A test opens a position with openOn, fills a
// Values, saves through saver() and then reads the tables back, either field by field with rowsOf
// and prices or as whole files with zenFiles. The undo list tells whether a snapshot was taken.
class AddResursSave : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        // The recorder needs the Base that make has just set up, so it comes last. It notes the
        // caption of every snapshot in undo, and world keeps it alive for the test.
        world->keep(std::make_unique<NoticeRecorder>(part<MainWindowState>().Base, undo));
    }

    // Opens the collection of the first position of a price kind and makes
    // that position current in O_POZ_Table; its display code.
    QString openOn(char priceKind)
    {
        const int sbornik = collectionOfKind(priceKind);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_GE(sbornik, 0);
        openCollection(sbornik);
        // A position key is ten bytes: TIP 1, SBOR 3, TABL 3, POZ 3. Its first four therefore name
        // the collection.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind &&
                p.key.left(4) == plan.collections[sbornik].tip + plan.collections[sbornik].sbor) {
                goTo(p.key);
                // Kept because later saves move the tables; tests return to the position, or cut
                // the key into its parts, from this copy.
                currentKey = p.key;
                return p.code;
            }
        // No position of the kind gives a null string, which some tests assert on before going
        // further.
        return {};
    }

    void goTo(const QByteArray& key) { goToPosition(key); }

    // The rows of a key in order of ROST.
    struct Row {
        // Left in the OEM bytes of the table, unlike naim, which is decoded; expected letters go
        // through CodePage::toOem first.
        QByteArray rost;
        QString naim;
        QByteArray red, redFgu, stamp, kei, opr, kodNaim;
    };
    // Reads the rows back through the key parts that SaveRecord leaves in the saver, so it has to
    // be given the same object that saved, or one whose four parts were filled by hand.
    std::vector<Row> rowsOf(const TAddResursSave& s)
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table2;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        const QList<QByteArray> key = {s.SavedTip, s.Sbor, s.Tabl, s.Poz};
        // The same key as both ends limits the table to the rows of one position.
        t.SetRange(key, key);
        std::vector<Row> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back({t.FieldByName("ROST").AsString(), CodePage::fromAnsi(stored(t, "NAIM_W")),
                            t.FieldByName("RED").AsString(),
                            t.FindField("RED_FGU_W") ? t.FieldByName("RED_FGU_W").AsString() : QByteArray(),
                            t.FindField("DATETIME") ? t.FieldByName("DATETIME").AsString() : QByteArray(),
                            t.FieldByName("KEI").AsString(), t.FieldByName("OPR").AsString(),
                            t.FieldByName("KOD_NAIM").AsString()});
        // The table is shared with the form: with the range left on, later code would see only
        // this position.
        t.CancelRange();
        return rows;
    }

    // The bytes of all the tables under the base folder, taken before and after a save to prove
    // that nothing was written anywhere, not just in the tables a test thinks of.
    FileBytes zenFiles() const
    {
        // Every table of the base: positions, prices, work compositions.
        QDir base(baseFolder);
        // With no folder given, it is found from the open positions table, one level above that
        // file. Tests that reopen the base set baseFolder first, so the result does not depend on
        // that table being open.
        if (baseFolder.isEmpty()) {
            base = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
            base.cdUp();
        }
        return dbfFilesUnder(base.path());
    }

    RecordingProtocols protocols;
    // A new saver for each call: the key parts and the answers it gathers belong to one save. A
    // test that reads them afterwards keeps the object in a variable.
    TAddResursSave saver() { return TAddResursSave(*form, view, EditorPortsOf(*form, protocols), kCaption); }

    dbf::Table& prices(char kind)
    {
        // PriceTables runs in the order of the letters in schema::priceKinds, so the offset of the
        // letter is the index of its table. The kind must be one of those letters, since strchr
        // gives null for others and the subtraction then means nothing.
        return *part<MainWindowState>().PriceTables[size_t(std::strchr(schema::priceKinds, kind) - schema::priceKinds)];
    }

    // Captions of the snapshots taken so far, oldest first; an empty list means that no command
    // began.
    QStringList undo;
    QByteArray currentKey;
    QString baseFolder;
};

TEST_F(AddResursSave, ARateOfTwoAndAHalfFieldWidthsWritesThreeRowsWithPricesAndStamp)
{
    MainWindowState& state = part<MainWindowState>();
    const QString current = openOn('e');
    const QString kod = freeCode(current);
    ASSERT_FALSE(kod.isEmpty());
    const int width = state.O_POZ_Table2->FieldByName("NAIM_W").Size();
    // Two and a half widths need three rows. A different letter for each piece shows at once if a
    // cut falls in the wrong place.
    const QString name = QString(width, u'а') + QString(width, u'б') + QString(width / 2, u'в');

    TAddResursSave::Values v;
    // Blanks around the code and lower case are put in on purpose; the save has to bring the code
    // to its stored form.
    v.kod = u' ' + kod.toLower() + u' ';
    // The line break falls just at the first cut. It must vanish without leaving a character: one
    // extra would push the last "б" into the third row, which is expected to hold only "в".
    v.nameEnd = name.left(width) + QStringLiteral("\r\n") + name.mid(width);
    v.kei = "12";
    // Index 2 is stored as "Г", since the letters of determinants start with "Б" at 0.
    v.oprIndex = 2;
    v.version = QStringLiteral("7");
    v.fguVersion = QStringLiteral("ФГУ 7");
    v.status = QStringLiteral("К");
    // A decimal comma here and a point in the next box: both ways of typing are given to the save.
    v.c[0] = QStringLiteral("12,5");
    v.c[1] = QStringLiteral("3.25");
    TAddResursSave s = saver();
    const qint32 changes = state.ChangeCount;
    ASSERT_EQ(s.SaveRecord(v), TAddResursSave::Result::Saved);
    // One save counts as one change, however many rows and files it writes.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(undo, QStringList{kCaption});

    const std::vector<Row> rows = rowsOf(s);
    ASSERT_EQ(rows.size(), 3u);
    const char* letters[] = {"А", "Б", "В"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].rost, CodePage::toOem(u8(letters[i])));
        EXPECT_EQ(rows[i].kei, "12");
        EXPECT_EQ(rows[i].opr, CodePage::toOem(u8("Г")));
        EXPECT_EQ(rows[i].kodNaim, QByteArray(3, char(0xFE)));
        EXPECT_EQ(rows[i].redFgu, CodePage::toAnsi(u8("ФГУ 7")));
    }
    EXPECT_EQ(rows[0].naim, QString(width, u'а'));
    EXPECT_EQ(rows[2].naim.trimmed(), QString(width / 2, u'в'));
    EXPECT_FALSE(rows[0].stamp.isEmpty()) << "the main row is stamped";
    EXPECT_EQ(TForm1KodNormativa(*form).GetRedNormativaByKey({s.SavedTip, s.Sbor, s.Tabl, s.Poz}), "7");

    // The prices of the region in the file of unit rates.
    dbf::Table& file = prices('e');
    // The price file is searched by the four key parts without a row letter: it holds the costs
    // once for the position, not for each row of its name.
    TagScope tag(file, QStringLiteral("TSTP_IND"));
    ASSERT_TRUE(file.FindKey({s.SavedTip, s.Sbor, s.Tabl, s.Poz}));
    const dbf::Field& c2 = file.FieldByName(prices::RegionFieldName(part<RegionState>().CurRayon, "C2_R"));
    // Costs are stored packed, so the expected value goes through the same packing instead of
    // being compared as text.
    EXPECT_EQ(c2.AsString(), TForm1CenaWriter(*form).PackFieldText(QStringLiteral("3.25"), 2 * c2.Size()));
}

TEST_F(AddResursSave, AMaterialIsCreatedWithItsStatusAndADuplicateIsRefusedWithoutASnapshot)
{
    MainWindowState& state = part<MainWindowState>();
    const QString current = openOn('c');
    const QString kod = freeCode(current);
    TAddResursSave::Values v;
    v.kod = kod;
    v.nameEnd = QStringLiteral("Материал");
    v.kei = "01";
    v.status = QStringLiteral("Ж"); // a letter other than З and К is kept
    v.c[0] = QStringLiteral("10");
    v.c[2] = QStringLiteral("99"); // not a material's: written empty
    TAddResursSave s = saver();
    ASSERT_EQ(s.SaveRecord(v), TAddResursSave::Result::Saved);
    dbf::Table& t = *state.O_POZ_Table2;
    // The fifth key part picks the main row, the one that carries the status and the determinant
    // checked here.
    ASSERT_TRUE(t.FindKey({s.SavedTip, s.Sbor, s.Tabl, s.Poz, state.RowLetterFirst}));
    EXPECT_EQ(t.FieldByName("STATUS").AsString(), CodePage::toOem(u8("Ж")));
    EXPECT_EQ(t.FieldByName("OPR").AsString(), CodePage::toOem(u8("А"))) << "no determinant chosen";

    // The same code again, and the current position's code.
    const FileBytes before = zenFiles();
    // Two ways to collide: a code created a moment ago by this test and one that came with the
    // base.
    for (const QString& again : {kod, current}) {
        SCOPED_TRACE(again.toStdString());
        undo.clear();
        // Registered before the save, because the message appears while SaveRecord is running.
        ui.messages.expect(u8("Ресурс ") + again + u8(" уже существует в нормативной базе!"));
        v.kod = again;
        EXPECT_EQ(saver().SaveRecord(v), TAddResursSave::Result::Refused);
        EXPECT_TRUE(undo.isEmpty()) << "a refused save takes no snapshot";
    }
    EXPECT_EQ(zenFiles(), before);
}

TEST_F(AddResursSave, RefusalsWriteNothingAndTakeNoSnapshot)
{
    const QString current = openOn('e');
    const int width = part<MainWindowState>().O_POZ_Table2->FieldByName("NAIM_W").Size();
    const FileBytes before = zenFiles();
    struct Case {
        const char* what;
        QString kod, rep, name;
        const char* message;
    } cases[] = {
        {"bad representative", freeCode(current), QStringLiteral("?!"), {}, "задан неправильно!"},
        {"representative missing", freeCode(current), freeCode(current), {}, "не найден в НБ!"},
        {"name of 33 rows", freeCode(current), {}, QString(33 * width, u'я'), "не более"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAddResursSave::Values v;
        v.kod = c.kod;
        v.repKod = c.rep;
        v.nameEnd = c.name;
        ui.messages.expect(u8(c.message));
        EXPECT_EQ(saver().SaveRecord(v), TAddResursSave::Result::Refused);
    }
    // Checked before the valid save below, which does record a step.
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(zenFiles(), before);

    // 32 rows are still written.
    TAddResursSave::Values v;
    // The limit comes from the row letters: "А" to "Я" without "Ё" are 32, and each row of a name
    // takes one. A name of 32 widths fills them all, and the last row gets "Я".
    v.kod = freeCode(current);
    v.nameEnd = QString(32 * width, u'я');
    TAddResursSave s = saver();
    ASSERT_EQ(s.SaveRecord(v), TAddResursSave::Result::Saved);
    const std::vector<Row> rows = rowsOf(s);
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows.back().rost, CodePage::toOem(u8("Я")));
}

TEST_F(AddResursSave, EditingKeepsTheStoredEditionAndReplacesTheRows)
{
    const QString current = openOn('e');
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    // Read before the save, which replaces the very rows these values come from.
    const QByteArray red = t.FieldByName("RED").AsString();
    const QByteArray fgu = t.FindField("RED_FGU_W") ? t.FieldByName("RED_FGU_W").AsString() : QByteArray();
    TAddResursSave::Values v;
    v.editMode = true;
    v.kod = current;
    // Both editions are typed differently from the stored ones; in edit mode the typed values must
    // be ignored and the stored ones carried over to the new rows.
    v.version = QStringLiteral("55");
    v.fguVersion = QStringLiteral("другая");
    v.nameEnd = QStringLiteral("Новое имя");
    TAddResursSave s = saver();
    ASSERT_EQ(s.SaveRecord(v), TAddResursSave::Result::Saved);
    const std::vector<Row> rows = rowsOf(s);
    ASSERT_EQ(rows.size(), 1u) << "the old rows are gone";
    EXPECT_EQ(rows[0].red, red);
    EXPECT_EQ(rows[0].redFgu, fgu);
    EXPECT_EQ(rows[0].naim.trimmed(), u8("Новое имя"));
    // The saver was built with the caption of a creation, yet the step is named as an edit.
    EXPECT_EQ(undo, QStringList{u8("Редактирование норматива")});
}

TEST_F(AddResursSave, AUnitGoesOnEveryRowOfThePositionWhateverItsLetters)
{
    // Rows "А", "Б" and "Г" (no "В"): a walk over the letters stopping at
    // the first missing one would leave "Г" with the old unit.
    const QString current = openOn('e');
    ASSERT_FALSE(current.isEmpty());
    MainWindowState& state = part<MainWindowState>();
    dbf::Table& t2 = *state.O_POZ_Table2;
    const QByteArray key = currentKey;
    // Takes the parts from the fields of the current row, so O_POZ_Table must still stand on the
    // position opened above.
    const auto keyParts = [&] {
        dbf::Table& t = *state.O_POZ_Table;
        return PositionKey{t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                           t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()};
    };
    const PositionKey pos = keyParts();
    // The rows are prepared inside a command, as the save's own writes are.
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("строки"), [&] {
        TagScope tag(t2, QStringLiteral("TSTPR_IND"));
        const QList<QByteArray> range = {pos.tip, pos.sbor, pos.tabl, pos.poz};
        t2.SetRange(range, range);
        t2.First();
        // All fields of the first row are copied, so the rows added below differ from it in ROST
        // alone.
        QList<QByteArray> base;
        for (int f = 0; f < t2.FieldCount(); ++f)
            base << t2.Fields(f)->AsString();
        // Only the base row stays: the letters come from this test.
        for (t2.Next(); !t2.Eof();)
            t2.Delete();
        // The range ends before rows are appended, so Append works on the whole table.
        t2.CancelRange();
        for (const char16_t* letter : {u"Б", u"Г"}) {
            t2.Append();
            for (int f = 0; f < base.size(); ++f)
                t2.Fields(f)->SetAsString(base[f]);
            // Comes after the copy loop, which has just put the letter of the base row here;
            // without it the new rows would share one key.
            t2.FieldByName("ROST").SetAsString(CodePage::toOem(QString::fromUtf16(letter)));
            t2.Post();
        }
    }));
    // A neighbour whose unit must stay.
    QByteArray otherKey, otherKei;
    for (const basegen::Position& p : plan.positions)
        if (p.key.left(4) == key.left(4) && p.key != key) {
            otherKey = p.key;
            break;
        }
    ASSERT_FALSE(otherKey.isEmpty());
    goTo(otherKey);
    otherKei = state.O_POZ_Table->FieldByName("KEI").AsString();
    // The new unit must differ from the neighbour's: 98, or 97 if the neighbour already has 98.
    // Otherwise a write that reached the neighbour would go unnoticed.
    const QByteArray kei = otherKei.trimmed() == "98" ? "97" : "98";

    // No SaveRecord runs in this test, so the key parts that rowsOf reads are set by hand.
    TAddResursSave s = saver();
    s.SavedTip = pos.tip;
    s.Sbor = pos.sbor;
    s.Tabl = pos.tabl;
    s.Poz = pos.poz;
    int written = 0;
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("единица"), [&] { written = s.SetEdIzmNormativ(pos, kei); }));
    // Three rows, "А", "Б" and "Г": the count is of rows written, past the gap at "В".
    EXPECT_EQ(written, 3);
    const std::vector<Row> rows = rowsOf(s);
    ASSERT_EQ(rows.size(), 3u);
    QStringList letters;
    for (const Row& r : rows) {
        letters << CodePage::fromOem(r.rost).trimmed();
        EXPECT_EQ(r.kei.trimmed(), kei) << CodePage::fromOem(r.rost).toStdString();
    }
    EXPECT_EQ(letters, (QStringList{u8("А"), u8("Б"), u8("Г")}));
    // The neighbour is found anew so that its unit is read from the table after the write.
    goTo(otherKey);
    EXPECT_EQ(state.O_POZ_Table->FieldByName("KEI").AsString(), otherKei);
}

TEST_F(AddResursSave, EveryFailedWriteLeavesTheBaseAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    const QString current = openOn('e');
    const QString kod = freeCode(current);
    const int width = state.O_POZ_Table2->FieldByName("NAIM_W").Size();
    const QByteArray key = currentKey;
    // A failed write may report itself with any message, so unexpected ones are let through here.
    ui.messages.onUnexpected = [](const QString&) {};
    // The folder is fixed while the table is still open, because the runs below reopen the base.
    QDir base = QFileInfo(state.O_POZ_Table2->FilePath()).dir();
    base.cdUp();
    baseFolder = base.path();
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        // The helper gets two functions: one gives the bytes to compare, the other does the save
        // and tells whether it succeeded. It repeats the save with a different write failing, and
        // after a failure the bytes must equal those from before.
        testing_support::failEachWrite([this] { return zenFiles(); },
                                       [&] {
                                           // Each attempt starts from a reopened base standing on
                                           // the same position, so nothing in memory from a failed
                                           // attempt reaches the next one.
                                           if (!reopenOn(key))
                                               return false;
                                           TAddResursSave::Values v;
                                           v.editMode = edit;
                                           v.kod = edit ? current : kod;
                                           // Three characters more than two widths make three name
                                           // rows, so failures between the rows of one name are
                                           // met as well.
                                           v.nameEnd = QString(2 * width + 3, u'ж');
                                           v.c[0] = QStringLiteral("1");
                                           v.c[1] = QStringLiteral("2");
                                           return saver().SaveRecord(v) == TAddResursSave::Result::Saved;
                                       });
    }
}

TEST_F(AddResursSave, AMachineSavedKeepsItsMachineFields)
{
    const QString current = openOn('x');
    dbf::Table& file = prices('x');
    TagScope tag(file, QStringLiteral("TSTP_IND"));
    const QByteArray key = currentKey;
    ASSERT_TRUE(file.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
    // A copy of the price row without the columns that the save is meant to write. Whatever
    // remains has to come through byte for byte.
    auto machineFields = [&] {
        std::map<QString, QByteArray> fields = rowBytes(file);
        // The costs of the region, the labour and the base-wide columns are
        // the save's to write.
        std::erase_if(fields, [](const auto& f) {
            // Matches a cost column by its beginning: C1 and C2_R are dropped, while C5PR_R stays
            // because a letter follows the digit.
            return QRegularExpression(QStringLiteral("^C[1-6](_|$)")).match(f.first).hasMatch() ||
                   f.first == u"TRUD_2" || f.first == u"U_KOD" || f.first == u"ENERG";
        });
        return fields;
    };
    const std::map<QString, QByteArray> before = machineFields();
    // Guards against an empty comparison: if the filter took away nearly everything, the loop at
    // the end would pass without checking much.
    ASSERT_GT(before.size(), 10u);
    TAddResursSave::Values v;
    v.editMode = true;
    v.kod = current;
    v.nameEnd = QStringLiteral("Машина");
    v.c[0] = QStringLiteral("7");
    v.c[1] = QStringLiteral("3");
    v.c[2] = QStringLiteral("100"); // a machine's C3 and C4 are its C1 and C2
    ASSERT_EQ(saver().SaveRecord(v), TAddResursSave::Result::Saved);
    // Searched again, since the save may have moved the cursor of this shared table.
    ASSERT_TRUE(file.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
    for (const auto& [name, bytes] : machineFields())
        EXPECT_EQ(bytes, before.at(name)) << name.toStdString();
}

TEST_F(AddResursSave, ACostEditOfABaseWithoutTheLabourBoxKeepsTheStoredLabour)
{
    // Base G shows no "Затраты труда:" box: the labour it stores stays.
    const QString current = openOn('e');
    dbf::Table& file = prices('e');
    TagScope tag(file, QStringLiteral("TSTP_IND"));
    const QByteArray key = currentKey;
    ASSERT_TRUE(file.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
    ASSERT_NE(file.FindField("TRUD_2"), nullptr);
    // A known labour of 2.5 is written straight into the price row, in packed form, so that there
    // is something to lose.
    const QByteArray labour = packedField("2.5", file.FieldByName("TRUD_2").Size());
    file.Edit();
    file.FieldByName("TRUD_2").SetAsString(labour);
    file.Post();
    const QString base = StoredPath::resolve(part<MainWindowState>().Install.PathNB);
    // Taken after the labour was planted, so that write does not show among the differences.
    const BaseSnapshot before = BaseSnapshot::Take(base);

    TAddResursSave::Values v;
    v.editMode = true;
    v.kod = current;
    // The key the costs were loaded for; with nameKept and a single costChanged flag it describes
    // an edit that touched C2 alone.
    v.loadedKey = key;
    v.nameKept = true;
    v.c[1] = QStringLiteral("3.25");
    v.costChanged[1] = true;
    v.trud = QStringLiteral("7"); // what a hidden box may hold
    ASSERT_EQ(saver().SaveRecord(v), TAddResursSave::Result::Saved);
    const std::vector<RecordDifference> changes = CompareSnapshots(before, BaseSnapshot::Take(base));
    const QStringList changed = ChangedFields(changes);
    // Proves that the price row was really written. Without this, the missing TRUD_2 in the next
    // check could simply mean that nothing was saved.
    EXPECT_TRUE(changed.contains(QStringLiteral("zen/z_poz_e.dbf C2_R") + part<RegionState>().CurRayon.RAYON.trimmed()))
        << changed.join(u',').toStdString();
    EXPECT_FALSE(changed.contains(QStringLiteral("zen/z_poz_e.dbf TRUD_2"))) << Describe(changes).toStdString();
    ASSERT_TRUE(file.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
    EXPECT_EQ(stored(file, "TRUD_2"), labour);
}

struct RequiredCase {
    const char* kod;
    const char* field; // the one box emptied
    // Null means that the check must pass.
    const char* message;
};

TEST_F(AddResursSave, MandatoryAttributesOfAMaterialAreCheckedInOrder)
{
    openOn('c');
    // A material with every mandatory box filled. Each case empties one box of a fresh copy, so
    // the message can only come from that box.
    auto full = [] {
        TAddResursSave::Values v;
        v.kod = u8("С101-0001");
        v.alterKod = QStringLiteral("1");
        v.sourceKod = QStringLiteral("1");
        v.nameEnd = QStringLiteral("x");
        v.edIzm = u8("т");
        v.c[0] = QStringLiteral("0,5");
        v.c[1] = QStringLiteral("2");
        v.transportCalc = QStringLiteral("1");
        v.zsrProcent = QStringLiteral("2");
        v.klassGruza = QStringLiteral("1");
        v.massaBrutto = QStringLiteral("1");
        v.massaBruttoEdIzm = u8("кг");
        return v;
    };
    // The last case empties the alternative code of a unit rate: the attributes are asked of
    // materials only, so it passes.
    const RequiredCase cases[] = {
        {"С101-0001", "alter", "Не задан альтернативный код."},
        {"С101-0001", "source", "Не задан исходный код."},
        {"С101-0001", "name", "Не задано наименование норматива."},
        {"С101-0001", "unit", "Не задана единица измерения."},
        {"С101-0001", "c1", "Не задана сметная цена С1."},
        {"С101-0001", "c2", "Не задана отпускная цена С2."},
        {"С101-0001", "transport", "Не задана транспортная калькуляция."},
        {"С101-0001", "zsr", "Не задан процент ЗСР."},
        {"С101-0001", "klass", "Не задан класс груза."},
        {"С101-0001", "brutto", "Не задана масса брутто."},
        {"С101-0001", "bruttoUnit", "Не задана единица измерения массы брутто."},
        {"Е01-01-001-01", "alter", nullptr},
    };
    for (const RequiredCase& c : cases) {
        SCOPED_TRACE(c.field);
        TAddResursSave::Values v = full();
        v.kod = u8(c.kod);
        const QString f = QString::fromLatin1(c.field);
        // Points into the local copy v, so only this case sees the change. The numeric boxes get
        // 0,000000001 instead of an empty text: an amount that small counts as not given.
        QString* box = f == u"alter"       ? &v.alterKod
                       : f == u"source"    ? &v.sourceKod
                       : f == u"name"      ? &v.nameEnd
                       : f == u"unit"      ? &v.edIzm
                       : f == u"c1"        ? &v.c[0]
                       : f == u"c2"        ? &v.c[1]
                       : f == u"transport" ? &v.transportCalc
                       : f == u"zsr"       ? &v.zsrProcent
                       : f == u"klass"     ? &v.klassGruza
                       : f == u"brutto"    ? &v.massaBrutto
                                           : &v.massaBruttoEdIzm;
        *box = f == u"c1" || f == u"c2" || f == u"zsr" || f == u"brutto" ? QStringLiteral(" 0,000000001") : QString();
        // The passing case registers no message, so one shown there would be unexpected.
        if (c.message)
            ui.messages.expect(u8(c.message));
        EXPECT_EQ(saver().CheckRequiredFields(v), c.message == nullptr);
    }
    TAddResursSave::Values noKod = full();
    noKod.kod.clear();
    EXPECT_TRUE(saver().CheckRequiredFields(noKod)) << "an empty code is not a material's";
    TAddResursSave::Values v = full();
    // The complete set must pass; its C1 is typed with a comma, and reading it as 0 would raise
    // the message for a missing price.
    EXPECT_TRUE(saver().CheckRequiredFields(v)) << "0,5 reads as 0.5";
}

// The work composition of a unit rate: written in the scope the question
// answers (the norm's own rows, the table's, or not at all), refused before
// any write when longer than the table takes.
TEST_F(AddResursSave, AUnitRatesCompositionIsWrittenInTheScopeAnswered)
{
    const QString current = openOn('u');
    ASSERT_FALSE(current.isEmpty());
    dbf::Table& sostav = *part<MainWindowState>().SOSTAV_Table;
    ASSERT_TRUE(sostav.FindField("NORM"));
    // Composition tables come with NAIM_W or only NAIM; the width of the one present sets how long
    // a piece of text can be.
    const int width = sostav.FieldByName(sostav.FindField("NAIM_W") ? "NAIM_W" : "NAIM").Size();
    const QByteArray key = currentKey;
    const QString sostavPath = sostav.FilePath();
    const struct {
        int answer;
        // The cases build on each other. The second starts with the norm's own rows left by the
        // first and still expects the reader to find the table's; 0 stands for a cancelled
        // question.
        int loaded; // what the reader finds afterwards: 1 the norm's own, 2 the table's
    } cases[] = {{1, 1}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Two full pieces and a short tail, with the answer in the tail so that no case can pass
        // on text left by the one before.
        const QString text = QString(width, u'к') + QString(width, u'л') + QStringLiteral("Конец %1").arg(c.answer);
        TAddResursSave::Values v;
        v.editMode = true;
        v.kod = current;
        v.nameEnd = QStringLiteral("Укрупнённая расценка");
        v.sostavChanged = true;
        v.sostavText = text;
        v.sostavScope = 2;
        QList<int> asked;
        TAddResursSave save = saver();
        // Stands in for the question to the user: it notes the scope proposed and returns the
        // case's answer.
        save.AskSostavScope = [&](int scope) {
            asked << scope;
            return c.answer;
        };
        // Raw bytes of the file, so that even a row rewritten with equal contents elsewhere in the
        // table would show after a cancel.
        const QByteArray before = bytesOf(sostavPath);
        // Cancelling the question drops only the composition; the save itself still succeeds.
        ASSERT_EQ(save.SaveRecord(v), TAddResursSave::Result::Saved);
        EXPECT_EQ(asked, QList<int>{2});
        EXPECT_EQ(save.SostavRabotScope, c.answer);
        QString loaded;
        const int scope =
            TSostavText::LoadSostavText(sostav, key.left(1), key.mid(1, 3), key.mid(4, 3), current, loaded);
        if (c.loaded == 0) {
            EXPECT_EQ(bytesOf(sostavPath), before) << "a cancelled question writes no composition";
        } else {
            EXPECT_EQ(scope, c.loaded);
            EXPECT_EQ(loaded, text + u' ') << "the reader adds a blank after the short last piece";
        }
        // Back to the position, so the next case begins where this one did.
        goTo(key);
    }

    // Too long: refused before the snapshot and before the question.
    undo.clear();
    TAddResursSave::Values v;
    v.editMode = true;
    v.kod = current;
    v.sostavChanged = true;
    // One character more than kMaxRows full rows hold, the smallest text that is too long.
    v.sostavText = QString(width * TSostavText::kMaxRows + 1, u'д');
    TAddResursSave save = saver();
    // The refusal has to come before the question, so being called at all is the failure; the
    // returned 1 only satisfies the signature.
    save.AskSostavScope = [](int) -> int {
        ADD_FAILURE() << "asked";
        return 1;
    };
    const FileBytes before = zenFiles();
    ui.messages.expect(QStringLiteral("Состав работ длиннее 128 строк таблицы!"));
    EXPECT_EQ(save.SaveRecord(v), TAddResursSave::Result::Refused);
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(zenFiles(), before);
}

// "Прочие С5" of an enlarged rate goes to C5PR_R of the current region when
// the user changed it; a value not changed is not written.
TEST_F(AddResursSave, TheOtherMaterialsOfAnEnlargedRateGoToItsCurrentRegion)
{
    const QString current = openOn('u');
    ASSERT_FALSE(current.isEmpty());
    const QByteArray key = currentKey;
    const PositionKey position{key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
    const struct {
        // No value means that the user left the box alone, which is not the same as typing 0.
        std::optional<long double> typed;
        long double stored;
    } cases[] = {{12.5L, 12.5L}, {std::nullopt, 12.5L}, {0.0L, 0.0L}, {3.1234567L, 3.1234567L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? double(*c.typed) : -1.0);
        TAddResursSave::Values v;
        v.editMode = true;
        v.kod = current;
        v.nameEnd = QStringLiteral("Укрупнённая расценка");
        v.costsUnchanged = true; // the cost boxes as loaded: the price row stays
        v.loadedKey = key;
        v.prC5 = c.typed;
        ASSERT_EQ(saver().SaveRecord(v), TAddResursSave::Result::Saved);
        // Reads the position from the tables into PositionState, so the check sees what was stored
        // and not what was typed.
        TForm1Normativ(*form).ReadNormativ(position, true);
        EXPECT_EQ(double(part<PositionState>().Normativ.EdRaszenka.C5PR_R), double(c.stored));
        goTo(key);
    }
}

TEST_F(AddResursSave, EveryFailedWriteOfARateWithItsCompositionAndOtherMaterialsLeavesTheBaseAsItWas)
{
    const QString current = openOn('u');
    const QByteArray key = currentKey;
    ui.messages.onUnexpected = [](const QString&) {};
    QDir base = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
    base.cdUp();
    baseFolder = base.path();
    // Both scopes are run because they write different rows of the composition; together with the
    // changed C5PR_R they add further writes that can fail halfway through the save.
    for (int scope : {1, 2}) {
        SCOPED_TRACE(scope);
        testing_support::failEachWrite([this] { return zenFiles(); },
                                       [&] {
                                           if (!reopenOn(key))
                                               return false;
                                           TAddResursSave::Values v;
                                           v.editMode = true;
                                           v.kod = current;
                                           v.nameEnd = QStringLiteral("Расценка с составом работ");
                                           v.sostavChanged = true;
                                           v.sostavText = QStringLiteral("Новый состав работ");
                                           v.sostavScope = scope;
                                           v.prC5 = 12.5L;
                                           return saver().SaveRecord(v) == TAddResursSave::Result::Saved;
                                       });
    }
}

} // namespace

TEST_F(AddResursSave, ANewMachineWritesTheOperatorsF8GaveInItsOwnCommand)
{
    MainWindowState& state = part<MainWindowState>();
    const QString current = openOn('x');
    const QString kod = freeCode(current);
    const QByteArray key = currentKey;
    auto values = [&] {
        TAddResursSave::Values v;
        v.kod = kod;
        v.nameEnd = QStringLiteral("Машина");
        v.c[0] = QStringLiteral("7");
        v.c[1] = QStringLiteral("3");
        // The place in the list is the rank: 1.5 goes to R01 and 2 to R03, and the empty second
        // entry leaves R02 blank.
        v.machinistRanks = QStringList{QStringLiteral("1.5"), QString(), QStringLiteral("2")};
        return v;
    };
    // The tariffs of ranks 1 and 3, the row К/1 of meh_rzrd.dbf.
    const QString ranksFile = state.Base.File(schema::TableId::MehRzrd).str();
    // Opens the file through a table of its own, so it reads what the save put on disk and
    // disturbs no cursor of the form.
    auto rows = [&ranksFile] {
        std::vector<std::map<QString, QString>> out;
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(ranksFile).absolutePath());
        t.SetTableName(QFileInfo(ranksFile).fileName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            std::map<QString, QString> row;
            for (const char* f : {"TIP", "SBOR", "NORM", "R01", "R02", "R03", "TRUD_4", "C4_00_B"})
                row[QString::fromLatin1(f)] = CodePage::fromOem(t.FieldByName(QLatin1String(f)).AsString()).trimmed();
            out.push_back(row);
        }
        return out;
    };
    const auto before = rows();
    // Row К/1 holds the tariff of each rank, by which the operators' time is multiplied below.
    const auto tariff = std::find_if(before.begin(), before.end(),
                                     [](auto& r) { return r.at("TIP") == u8("К") && r.at("SBOR") == u"1"; });
    ASSERT_NE(tariff, before.end());
    const long double t1 = tariff->at("R01").toDouble(), t3 = tariff->at("R03").toDouble();

    TAddResursSave s = saver();
    ASSERT_EQ(s.SaveRecord(values()), TAddResursSave::Result::Saved);
    EXPECT_EQ(undo, QStringList{kCaption}) << "one step: the machine with its operators";
    const auto after = rows();
    // Exactly one row is added, and the next line expects it at the end of the file.
    ASSERT_EQ(after.size(), before.size() + 1);
    const auto& row = after.back();
    EXPECT_EQ(row.at("NORM"), kod.trimmed());
    EXPECT_EQ(row.at("R01"), u"1.5");
    EXPECT_EQ(row.at("R02"), u"");
    EXPECT_EQ(row.at("R03"), u"2");
    EXPECT_EQ(row.at("TRUD_4"), u"3.5"); // 1.5 + 2
    // 1.5 × R01 and 2 × R03, each rounded to kopecks.
    EXPECT_NEAR(row.at("C4_00_B").toDouble(),
                double(rounding::halfAwayDecimal(1.5L * t1, 2) + rounding::halfAwayDecimal(2 * t3, 2)), 1e-9);
    // Demo G's row К/1 (read with dbfread): R01 91.23, R03 108.20. 1.5 × 91.23 =
    // 136.845, a half kopeck up: 136.85; 2 × 108.20 = 216.40; together 353.25.
    ASSERT_EQ(tariff->at("R01"), u"91.23");
    ASSERT_EQ(tariff->at("R03"), u"108.20");
    EXPECT_EQ(row.at("C4_00_B"), u"353.25");

    // Any write of the command failing takes the row back with the machine.
    ui.messages.onUnexpected = [](const QString&) {};
    QDir base = QFileInfo(state.O_POZ_Table2->FilePath()).dir();
    base.cdUp();
    baseFolder = base.path();
    // Another free code: the first is taken now.
    QString second;
    // Tries the endings 01 to 98 on the current code until one is free.
    for (int n = 1; n < 99 && second.isEmpty(); ++n) {
        QString c = current;
        c.replace(c.size() - 2, 2, QString::number(n).rightJustified(2, u'0'));
        // The code saved above is compared separately, because plan lists only the positions the
        // base was generated with.
        if (c.toUpper() != kod.toUpper() &&
            std::none_of(plan.positions.begin(), plan.positions.end(),
                         [&c](const basegen::Position& p) { return p.code.toUpper() == c.toUpper(); }))
            second = c;
    }
    ASSERT_FALSE(second.isEmpty());
    testing_support::failEachWrite([this] { return zenFiles(); },
                                   [&] {
                                       if (!reopenOn(key))
                                           return false;
                                       TAddResursSave::Values v = values();
                                       // With the first code the save would be refused as a
                                       // duplicate and would never reach a write that could fail.
                                       v.kod = second;
                                       return saver().SaveRecord(v) == TAddResursSave::Result::Saved;
                                   });
}
