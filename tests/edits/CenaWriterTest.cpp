// The price-file writers: the cost columns by kind and base type, the plain
// fall-back of older files, the modes, the appended row, refused values and
// the writes failed one by one.

#include "edits/EditingFixture.h"

#include "basefiles/TForm1CenaWriter.h"

#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "support/PriceTextFields.h"

#include <cstring>
#include <map>

using namespace testing_support;
using core_test::Row;

namespace {

const QByteArray kPoz = "\x57\x66\x11";

class CenaWriter : public EditingFixture {
protected:
    // The masses are not part of CenaTexts: the writer takes them from the position state. The
    // gross mass goes to MAS and MAS_B, the net mass to MAS_N. The base SetUp runs first, as the
    // state is reached through the fixture.
    void SetUp() override
    {
        EditingFixture::SetUp();
        PositionState& position = part<PositionState>();
        position.Normativ.MasBrutto = QStringLiteral("1.5");
        position.Normativ.MasNetto = QStringLiteral("1.25");
    }

    // Binds the row to kPoz, the key the tests write to, so that a write finds it instead of
    // appending.
    static Row markedRow(schema::TableId id, const QString& baseKind, const QByteArray& tip)
    {
        return EditingFixture::markedRow(id, baseKind, tip, kPoz);
    }
};

struct Case {
    const char* name;
    const char* baseKind;
    schema::TableId file;
    // A letter of schema::priceKinds. Its place in that string is also the index of the table in
    // PriceTables.
    char kind;
    const char16_t* tip; // as given, Windows text
    // The file is made without the columns of the region, as older files are.
    bool plainOnly;
    // 1 writes the costs, TRUD_2 and the base-wide columns, 2 the costs alone. Any other value
    // used here, 0 or 5, writes the base-wide columns alone.
    int mode;
    // field -> value text; a leading '=' stores the rest unpacked
    std::map<QByteArray, QByteArray> expected;
};

// The cost values differ from one another, so a text that lands in the wrong column shows up. The
// decimal commas and the blanks around 3 must be gone when stored: "12,5" becomes "12.5" and " 3 "
// becomes "3".
TForm1CenaWriter::CenaTexts texts()
{
    TForm1CenaWriter::CenaTexts v;
    v.c1 = QStringLiteral("1,5");
    v.c2 = QStringLiteral("12,5");
    v.c3 = QStringLiteral(" 3 ");
    // Set but empty, which empties the column. That is not the same as an unset text, which leaves
    // the column alone.
    v.c4 = QString();
    v.c5 = QStringLiteral("7.125");
    v.trud = QStringLiteral("0.5");
    v.uKod = QStringLiteral("42");
    v.energ = QStringLiteral("9.9");
    v.x = QStringLiteral("1.75");
    v.y = QStringLiteral("2.5");
    v.c5pr = QStringLiteral("2");
    return v;
}

// Columns that do not depend on the region. The masses and ENERG are stored as plain text, U_KOD
// is packed.
const std::map<QByteArray, QByteArray> kBaseWide = {
    {"MAS", "=1.5"}, {"MAS_N", "=1.25"}, {"MAS_B", "=1.5"}, {"U_KOD", "42"}, {"ENERG", "=9.9"}};

// insert does not replace a key that is already there, so on a clash the value from a is kept.
std::map<QByteArray, QByteArray> with(std::map<QByteArray, QByteArray> a, const std::map<QByteArray, QByteArray>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(CenaWriter, CostColumnsFollowKindBaseTypeAndMode)
{
    MainWindowState& state = part<MainWindowState>();
    using schema::TableId;
    // TRUD_2 belongs to the mode 1 case alone; the mode 2 cases do not list it, so it has to stay
    // as it was.
    const auto full = [](std::map<QByteArray, QByteArray> costs) {
        costs["TRUD_2"] = "0.5";
        return with(costs, kBaseWide);
    };
    // Which text feeds which column depends on the kind. Unit rates, equipment and freight take c2
    // to c5. Materials, price lists, products, precast concrete and labour have one main price,
    // taken from c1: "1,5" ends up in C5_R01 for a material but in C2_R01 for labour. For
    // materials and price lists of base G, c2 goes to TN5_R01 as well. The column suffix follows
    // the kind too: R01 by region, X02 for machines, P3 for precast concrete.
    const Case cases[] = {
        {"unit rate G, regional", "G", TableId::ZPozE, 'e', u"Е", false, 1,
         full({{"C2_R01", "12.5"}, {"C3_R01", "3"}, {"C4_R01", ""}, {"C5_R01", "7.125"}, {"C5PR_R01", "2"}})},
        {"unit rate G, plain columns of an older file",
         "G",
         TableId::ZPozE,
         'e',
         u"Е",
         true,
         2,
         {{"C2", "12.5"}, {"C3", "3"}, {"C4", ""}, {"C5", "7.125"}}},
        {"type letter in lower case",
         "G",
         TableId::ZPozE,
         'e',
         u"е",
         false,
         2,
         {{"C2_R01", "12.5"}, {"C3_R01", "3"}, {"C4_R01", ""}, {"C5_R01", "7.125"}, {"C5PR_R01", "2"}}},
        {"equipment rate of kind 4: C5 plain",
         "4",
         TableId::ZPozZ,
         'z',
         u"Ц",
         false,
         2,
         {{"C2_R01", "12.5"}, {"C3_R01", "3"}, {"C4_R01", ""}, {"C5", "7.125"}, {"C5PR_R01", "2"}}},
        {"equipment rate of G: C5 regional",
         "G",
         TableId::ZPozZ,
         'z',
         u"Ц",
         false,
         2,
         {{"C2_R01", "12.5"}, {"C3_R01", "3"}, {"C4_R01", ""}, {"C5_R01", "7.125"}, {"C5PR_R01", "2"}}},
        {"material of G", "G", TableId::ZPozC, 'c', u"С", false, 2, {{"C5_R01", "1.5"}, {"TN5_R01", "12.5"}}},
        {"material of M", "M", TableId::ZPozC, 'c', u"С", false, 2, {{"C5_R01", "1.5"}}},
        {"price list of M without regional C5", "M", TableId::ZPozP, 'p', u"П", true, 2, {{"C5_O", "1.5"}}},
        {"price list of G", "G", TableId::ZPozP, 'p', u"П", false, 2, {{"C5_R01", "1.5"}, {"TN5_R01", "12.5"}}},
        {"product position", "G", TableId::ZPozO, 'o', u"О", false, 2, {{"C5_O", "1.5"}}},
        {"machine: RAYON_X", "G", TableId::ZPozX, 'x', u"Х", false, 2, {{"C3_X02", "3"}, {"C4_X02", ""}}},
        {"precast concrete: POYAS", "G", TableId::ZPozG, 'g', u"Ж", false, 2, {{"C5_P3", "1.5"}}},
        {"labour", "G", TableId::ZPozL, 'l', u"З", false, 2, {{"C2_R01", "1.5"}}},
        {"enlarged rate",
         "G",
         TableId::ZPozU,
         'u',
         u"У",
         false,
         2,
         {{"C1_R01", "1.5"}, {"C2_R01", "12.5"}, {"C3_R01", "3"}, {"C4_R01", ""}, {"C5_R01", "7.125"}}},
        {"freight",
         "4",
         TableId::ZPozT,
         't',
         u"Т",
         false,
         2,
         {{"C2_R01", "12.5"}, {"C3_R01", "3"}, {"C4_R01", ""}, {"C5_R01", "7.125"}}},
        {"mode 0 of M: base-wide columns with X and Y", "M", TableId::ZPozE, 'e', u"Е", false, 0,
         with(kBaseWide, {{"X", "=1.75"}, {"Y", "=2.5"}})},
        {"mode 0 of G: no X and Y", "G", TableId::ZPozE, 'e', u"Е", false, 5, kBaseWide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the table is made and before the write, because the base type decides both
        // the layout and the columns chosen.
        state.Install.TipNB = QString::fromLatin1(c.baseKind);
        // The row is stored under the upper-case letter while the writer gets the letter as given.
        // For "е" it must therefore find the existing row, which the record count checks.
        const QByteArray upper = CodePage::toOem(QString::fromUtf16(c.tip).toUpper());
        const QString path =
            makePrice(c.file, state.Install.TipNB, {markedRow(c.file, state.Install.TipNB, upper)}, c.plainOnly);
        dbf::Table& t = adoptPrice(c.kind, path);
        ASSERT_TRUE(t.FindKey({upper, kSbor, kTabl, kPoz}));
        // Taken while the cursor stands on the row. Columns not named in the expected map are held
        // to these bytes.
        const auto before = rowBytes(t);
        TForm1CenaWriter(*form).WriteCenaNormativa({CodePage::toOem(QString::fromUtf16(c.tip)), kSbor, kTabl, kPoz},
                                                   texts(), c.mode);
        ASSERT_EQ(t.RecordCount(), 1) << "no row appended";
        // Puts the cursor back on the row, since expectRow reads the current record.
        ASSERT_TRUE(t.FindKey({upper, kSbor, kTabl, kPoz}));
        expectRow(t, before, c.expected);
        // The slot is the offset of the letter in priceKinds, so the letter must occur there. The
        // table is closed to let the next case make its file anew.
        state.PriceTables[size_t(std::strchr(schema::priceKinds, c.kind) - schema::priceKinds)].Close();
    }
}

// A cost text left unset keeps its column as stored (the editor leaves the
// texts of the boxes the user did not change unset); an empty one empties it.
TEST_F(CenaWriter, AnUnsetCostTextKeepsItsColumn)
{
    MainWindowState& state = part<MainWindowState>();
    using schema::TableId;
    const struct {
        const char* name;
        TableId file;
        char kind;
        const char16_t* tip;
        std::map<QByteArray, QByteArray> expected;
    } cases[] = {
        {"unit rate", TableId::ZPozE, 'e', u"Е", {{"C4_R01", ""}, {"C5PR_R01", "2"}}},
        {"freight", TableId::ZPozT, 't', u"Т", {{"C4_R01", ""}}},
        {"material: TN5_R kept", TableId::ZPozC, 'c', u"С", {{"C5_R01", "1.5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.Install.TipNB = QStringLiteral("G");
        const QByteArray tip = CodePage::toOem(QString::fromUtf16(c.tip));
        const QString path = makePrice(c.file, state.Install.TipNB, {markedRow(c.file, state.Install.TipNB, tip)});
        dbf::Table& t = adoptPrice(c.kind, path);
        ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, kPoz}));
        const auto before = rowBytes(t);
        TForm1CenaWriter::CenaTexts v = texts();
        // c1, c4 and c5pr stay set, so each kind still has something to write. A material gets
        // C5_R01 from c1 while TN5_R01, which c2 would feed, keeps its bytes.
        v.c2.reset();
        v.c3.reset();
        v.c5.reset();
        TForm1CenaWriter(*form).WriteCenaNormativa({tip, kSbor, kTabl, kPoz}, v, 2);
        ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, kPoz}));
        expectRow(t, before, c.expected);
        state.PriceTables[size_t(std::strchr(schema::priceKinds, c.kind) - schema::priceKinds)].Close();
    }
}

TEST_F(CenaWriter, AMissingPositionGetsAWholeRowInOneAppend)
{
    // The table is empty in each round, so all three modes have to append.
    for (int mode : {1, 2, 0}) {
        SCOPED_TRACE(mode);
        const QString path = makePrice(schema::TableId::ZPozE, "G", {});
        dbf::Table& t = adoptPrice('e', path);
        TForm1CenaWriter(*form).WriteCenaNormativa({CodePage::toOem(u"е"), kSbor, kTabl, kPoz}, texts(), mode);
        ASSERT_EQ(t.RecordCount(), 1);
        ASSERT_TRUE(t.FindKey({CodePage::toOem(u"Е"), kSbor, kTabl, kPoz})) << "TIP upper case";
        // Plain text, left-aligned over ten characters. The masses are there even in mode 2, which
        // leaves them out when it edits an existing row.
        EXPECT_EQ(stored(t, "MAS"), QByteArray("1.5").leftJustified(10, ' ')) << "masses in every mode";
        EXPECT_EQ(stored(t, "MAS_N"), QByteArray("1.25").leftJustified(10, ' '));
        EXPECT_EQ(stored(t, "MAS_B"), QByteArray("1.5").leftJustified(10, ' '));
        // Packed columns the mode does not write must still hold the packed empty value, the same
        // 0x11 bytes that PackFieldText gives for an empty text. Mode 0 leaves C2_R01 so, mode 2
        // leaves TRUD_2 and U_KOD so.
        const QByteArray fill(7, '\x11');
        EXPECT_EQ(stored(t, "C2_R01"), mode == 0 ? fill : packedField("12.5", 7));
        EXPECT_EQ(stored(t, "TRUD_2"), mode == 1 ? packedField("0.5", 5) : QByteArray(5, '\x11'));
        EXPECT_EQ(stored(t, "U_KOD"), mode == 2 ? QByteArray(5, '\x11') : packedField("42", 5));
        EXPECT_EQ(stored(t, "MAS_NAIM"), QByteArray(30, ' ')) << "a text field stays blank";
        // The new record has been posted and is not left open in the table.
        EXPECT_EQ(t.State(), dbf::DataSetState::Browse);
        part<MainWindowState>().PriceTables[1].Close();
    }
}

// Over the layout of every price file (with the regional calculation
// parameters of "u"): the key, text fields blank, number fields blank, unit
// keys blank (no unit: 0x11 0x11 is the first unit a base hands out), every
// other packed field 0x11 over ten bytes at most.
TEST_F(CenaWriter, AnAppendedRowHasBlankTextFieldsAndThePackedEmptyValueElsewhere)
{
    const schema::RegionCodes region{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")};
    // Wrapping the string in a QByteArray gives the loop its length, so it ends before the
    // terminating zero.
    for (const char kind : QByteArray(schema::priceKinds)) {
        SCOPED_TRACE(kind);
        const schema::Table& layout = *schema::priceTable(kind);
        // The fields come from the schema itself, so a column added to a layout is checked here
        // without a change to the test.
        QList<schema::Field> fields = layout.fieldsFor(u"G") + schema::regionFields(layout, region).fields;
        if (kind == 'u')
            fields += schema::calcParamFields(region).fields;
        const QString path = folder + u'/' + QString::fromLatin1(layout.key) + QStringLiteral(".dbf");
        QFile::remove(path);
        core_test::makeTableOfFields(path, fields, {});
        dbf::Table& t = adoptPrice(kind, path);
        TForm1CenaWriter(*form).AppendCenaRow(t, {"A", kSbor, kTabl, kPoz}, false);
        ASSERT_EQ(t.RecordCount(), 1);
        int texts = 0, units = 0;
        for (int i = 0; i < t.FieldCount(); ++i) {
            const dbf::Field& f = *t.Fields(i);
            const QByteArray name = f.FieldName().toLatin1();
            // Stays empty for a column outside the key, which the tests below rely on.
            const QByteArray key = name == "TIP"    ? QByteArray("A")
                                   : name == "SBOR" ? kSbor
                                   : name == "TABL" ? kTabl
                                   : name == "POZ"  ? kPoz
                                                    : QByteArray();
            // The bytes expected before padding. A packed field of 7 bytes is all 0x11, while one
            // of 30 would have ten of them and then twenty blanks. Number fields, text fields and
            // unit keys expect nothing but blanks.
            QByteArray want;
            if (!key.isEmpty())
                want = key;
            else if (f.Def().type != 'C' || isPriceTextField(name) || name.endsWith("_KEI"))
                want = {};
            else
                want = QByteArray(std::min(f.Size(), 10), '\x11');
            // Counts what was met, so that a name rule that no longer matches any column is
            // noticed below instead of passing quietly.
            texts += f.Def().type == 'C' && key.isEmpty() && isPriceTextField(name);
            units += name.endsWith("_KEI");
            EXPECT_EQ(stored(t, name.constData()), want.leftJustified(f.Size(), ' ')) << name.constData();
        }
        // The other kinds are left out of this check, and the unit keys below have a list of their
        // own.
        if (QByteArray("celtxu").contains(kind)) {
            EXPECT_GT(texts, 0) << "the layout has text fields";
        }
        if (QByteArray("cepxz").contains(kind)) {
            EXPECT_GT(units, 0) << "the layout has unit keys";
        }
        part<MainWindowState>().PriceTables[size_t(std::strchr(schema::priceKinds, kind) - schema::priceKinds)].Close();
    }
}

TEST_F(CenaWriter, ValuesThatAreNoNumbersAreRefusedBeforeAnyWrite)
{
    MainWindowState& state = part<MainWindowState>();
    const struct {
        // C3_R01 has 7 packed bytes, so 14 characters. A longer fraction is rounded to cents if
        // the result fits: "12345678901.2345" becomes eleven digits, the point and two cents, just
        // 14. "123456789012.35" would need 15 and is refused. A fraction that rounds to .00 is
        // dropped together with its point, as in "-12345678902". Texts that fit are stored as
        // typed, even "-3." and ".25".
        const char16_t* value;
        bool refused;
        const char* storedText;
    } cases[] = {
        {u"12,5", false, "12.5"},
        {u"  ", false, ""},
        {u"-3.", false, "-3."},
        {u".25", false, ".25"},
        {u"12345678901234", false, "12345678901234"},
        {u"1234567890123.456", true, nullptr}, // the cents have no room
        {u"123456789012.345", true, nullptr},
        {u"123456789012.35", true, nullptr},
        {u"12345678901.2345", false, "12345678901.23"}, // beyond the cents: rounded
        {u"-12345678901.995", false, "-12345678902"},   // cents .00, no bare point
        {u"99999999999999.5", true, nullptr},           // the rounding no longer fits
        {u"123456789012345", true, nullptr},            // whole part past 14 characters
        {u"12a", true, nullptr},
        {u"1,2,3", true, nullptr},
        {u"-", true, nullptr},
        {u"П", true, nullptr},
    };
    // Both ways of writing are tried, as the numbers must be checked before an existing row is
    // edited and before a new one is appended.
    for (bool append : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.value).toStdString() + (append ? " append" : " edit"));
            const QByteArray tip = CodePage::toOem(u"Е");
            const QString path =
                makePrice(schema::TableId::ZPozE, "G",
                          append ? QList<Row>{} : QList<Row>{markedRow(schema::TableId::ZPozE, "G", tip)});
            dbf::Table& t = adoptPrice('e', path);
            const QByteArray before = bytesOf(path);
            TForm1CenaWriter::CenaTexts v = texts();
            // One text is replaced among valid ones, so the column named in the exception can be
            // no other than C3_R01.
            v.c3 = QString::fromUtf16(c.value);
            if (c.refused) {
                // Caught by hand rather than with a throw macro, because the field, the value and
                // the message are checked as well.
                try {
                    TForm1CenaWriter(*form).WriteCenaNormativa({tip, kSbor, kTabl, kPoz}, v, 1);
                    ADD_FAILURE() << "not refused";
                } catch (const ETypedNumber& e) {
                    EXPECT_EQ(e.Field(), "C3_R01");
                    // The value is reported as typed, before any comma is turned into a point:
                    // "1,2,3" comes back with its commas.
                    EXPECT_EQ(e.Value(), QString::fromUtf16(c.value));
                    EXPECT_TRUE(e.Message().contains(QString::fromUtf16(c.value)));
                }
                // The refusal must not leave a record open for editing or appending.
                EXPECT_EQ(t.State(), dbf::DataSetState::Browse);
                // Closed before the bytes are compared, so that anything the table still had to
                // write would show in the file.
                state.PriceTables[1].Close();
                EXPECT_TRUE(bytesOf(path) == before) << "file unchanged";
                // A refused case has no stored text, so it must not reach the comparison at the
                // end of the loop.
                continue;
            }
            TForm1CenaWriter(*form).WriteCenaNormativa({tip, kSbor, kTabl, kPoz}, v, 1);
            ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, kPoz}));
            EXPECT_EQ(stored(t, "C3_R01"), packedField(c.storedText, 7));
            state.PriceTables[1].Close();
        }
    }
}

TEST_F(CenaWriter, AColumnThatMustExistIsNamedBeforeAnyWrite)
{
    // A labour file without its region's C2_R.
    const QByteArray tip = CodePage::toOem(u"З");
    // The last argument leaves out the regional columns. Unit rates then fall back to plain ones,
    // but for labour the missing column is an error. The texts themselves are valid, so nothing
    // else can cause the refusal.
    const QString path = makePrice(schema::TableId::ZPozL, "G", {markedRow(schema::TableId::ZPozL, "G", tip)}, true);
    adoptPrice('l', path);
    const QByteArray before = bytesOf(path);
    try {
        TForm1CenaWriter(*form).WriteCenaNormativa({tip, kSbor, kTabl, kPoz}, texts(), 1);
        ADD_FAILURE() << "not refused";
    } catch (const dbf::DbfError& e) {
        // The missing column has to be reported by name, so the user of the message can tell which
        // one the file lacks.
        EXPECT_EQ(e.kind(), dbf::ErrorKind::NotFound);
        EXPECT_TRUE(e.Message().contains("C2_R01"));
    }
    part<MainWindowState>().PriceTables[3].Close();
    EXPECT_TRUE(bytesOf(path) == before);
}

TEST_F(CenaWriter, PackedTextsArePaddedOrCut)
{
    TForm1CenaWriter w(*form);
    // The length is given in characters, two to a byte: 6 makes three bytes. Longer texts lose
    // their end, as "12345678" becomes "123456". An empty text gives 0x11 bytes, not packed
    // blanks.
    EXPECT_EQ(w.PackFieldText("7", 6), packed("7     "));
    EXPECT_EQ(w.PackFieldText("12345678", 6), packed("123456"));
    EXPECT_EQ(w.PackFieldText("", 4), QByteArray(2, '\x11'));
    // Pads on the left, unlike PackFieldText, so numbers are right-aligned.
    EXPECT_EQ(w.PadAndUpacks("12", 6), packed("    12"));
    EXPECT_EQ(w.PadAndUpacks("999999", 6), QByteArray(3, '\xEE'));
}

// An appending write fails at each write in turn inside the guard of its
// command: the price file stays byte for byte; a crash leaves a file the
// integrity check passes.
TEST_F(CenaWriter, AFailedAppendLeavesTheFileAsItWas)
{
    const QByteArray tip = CodePage::toOem(u"С");
    const Row other = markedRow(schema::TableId::ZPozC, "G", CodePage::toOem(u"С"));
    Row first = other;
    // The row already in the file belongs to a neighbouring position, with 67 in place of 66 in
    // the middle byte. The write to kPoz therefore finds no row and must append to a file that is
    // not empty.
    first["POZ"] = "\x57\x67\x11";
    const QString path = makePrice(schema::TableId::ZPozC, "G", {first});
    // Failing writes may bring up boxes whose texts are not the point here, so they are let
    // through.
    ui.messages.onUnexpected = [](const QString&) {};
    // The command is run again for each failing write, so it opens the price table itself and
    // closes it before returning.
    failEachWrite(path, 3, [&] {
        adoptPrice('c', path);
        // The guard's result is what tells the helper whether the command went through. Mode 1
        // makes the append carry both the costs and the base-wide columns.
        const bool ok = TWriteGuard::Run("t", [&] {
            TForm1CenaWriter(*form).WriteCenaNormativa({tip, kSbor, kTabl, kPoz}, texts(), 1);
        });
        // Closed once the guard is done, so the helper examines a file no table holds open. Slot 0
        // is the one for kind c.
        part<MainWindowState>().PriceTables[0].Close();
        return ok;
    });
}
