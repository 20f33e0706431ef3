// The resource part of a norm on small resource-part tables: slot layouts,
// free slots, consumption texts, open and closed resources, prices, names,
// units and coefficients of the kinds.

#include "basefiles/TForm1ResursParty.h"

#include "core/KodOfKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/TablesFixture.h"

#include <algorithm>
#include <functional>

using namespace testing_support;

namespace {

// Builds small tables for one norm and runs the resource reads on them. A test sets up the parts
// table with makeParts or makePricingTables, calls read or a pricing read, and checks the rows
// left in PositionState::ResursRows2. The packed key in norm ties the two sides together:
// makeParts stores records under it and read looks them up by it, so a test that needs another
// norm has to assign it before building its tables.
class ResursPart : public TablesFixture {
protected:
    // Runs before each test, so a norm or table changed by one test does not reach the next.
    void SetUp() override
    {
        // The base set-up comes first, since the tests work on the state and form it provides.
        TablesFixture::SetUp();
        norm = key("Е01-01-001-01");
    }

    // Gives the key of the open form of a resource. The first byte alone is decoded, lowered and
    // encoded again; the bytes after it are packed digits, and passing them through a text
    // conversion could alter them.
    QByteArray lower(const QByteArray& k) const
    {
        return CodePage::toOem(CodePage::fromOem(k.left(1)).toLower()) + k.mid(1);
    }

    // A resource part with the slots of each record (blank slots as "") and
    // their consumption texts, in the layout of `rashField`.
    void makeParts(const QList<QList<std::pair<QByteArray, QByteArray>>>& records, const QString& rashField = "RASH_6",
                   int width = 10, const QList<std::map<QString, QByteArray>>& extra = {},
                   const QStringList& extraFields = {})
    {
        // RASH_1 means one slot in a record. Any other field name, RASH included, gets six, and
        // the widths of KOD, the consumption field and ID_RES all follow from this count.
        const int n = rashField == u"RASH_1" ? 1 : 6;
        const int w = 6;
        // The slots lie side by side in one wide field. With six slots of width 10, KOD takes 60
        // bytes, the consumptions 36 and ID_RES 12, so slot s starts at 10s, 6s and 2s.
        QStringList fields = {"TIP:1",
                              "SBOR:3",
                              "TABL:3",
                              "POZ:3",
                              QStringLiteral("KOD:%1").arg(n * width),
                              QStringLiteral("%1:%2").arg(rashField).arg(n * w),
                              QStringLiteral("ID_RES:%1").arg(n * 2)};
        fields += extraFields;
        QList<std::map<QString, QByteArray>> rows;
        // All records get the key of the same norm, so several of them form one resource part that
        // continues from record to record, in the order given.
        for (qsizetype r = 0; r < records.size(); ++r) {
            QByteArray kod, rash, ids;
            for (qsizetype s = 0; s < records[r].size(); ++s) {
                const auto& [code, amount] = records[r][s];
                // Pads or cuts the code to exactly the slot width. A code of another length would
                // shift all the slots after it in the record.
                kod += code.isEmpty() ? QByteArray(width, ' ') : code.leftJustified(width, ' ', true);
                rash += amount.isEmpty() ? QByteArray(w, ' ') : pack(amount, w);
                // The identifier depends on the slot number, and a blank slot uses one up too.
                // Slot 0 gets 11 12 and slot 3 gets 11 15 (hex), so a test can tell from a row
                // which slot it came from.
                ids += QByteArray(1, '\x11') + char(0x12 + s);
            }
            auto row = with(keyFields(norm), {{"KOD", kod}, {rashField, rash}, {"ID_RES", ids}});
            // The extra fields may cover fewer records than there are; the records past the end of
            // the list go without them.
            if (r < extra.size())
                row = with(row, extra[r]);
            rows.append(row);
        }
        adopt(part<MainWindowState>().R_POZ_C_Table, makeTable("r_poz_c.dbf", fields, rows), "TSTP_IND",
              "TIP+SBOR+TABL+POZ");
    }

    // Runs the full read of norm and returns a copy of the rows, so the result stays as it was
    // when a later read refills ResursRows2. With prices and names both false, the parts table is
    // enough and a test need not build the others.
    std::vector<PositionRecords::RV> read(bool prices = true, bool names = true)
    {
        // Cuts the ten packed bytes of the key into kind, SBOR, TABL and POZ, of 1, 3, 3 and 3
        // bytes, as the fields of the tables hold them.
        TForm1ResursParty(*form).ReadResursParty({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}, false,
                                                 prices, names);
        return part<PositionState>().ResursRows2;
    }

    // Resource parts, prices, name rows and units for the pricing's read: a
    // name over two rows, a name with a missing letter, a name row of the
    // next position, a resource without a row, a machine, an open resource.
    void makePricingTables()
    {
        MainWindowState& state = part<MainWindowState>();
        // The members are filled here and not in SetUp, so they are empty in a test that has not
        // called this method.
        twoRows = key("С101-0001"), gap = key("С101-0002"), next = key("С101-0003"), missing = key("С101-0009"),
        machine = key("Х91-0001");
        // Fills all six slots of a single record, so the row number equals the slot number: the
        // machine is row 4 and the open resource row 5. Tests refer to the rows by these numbers.
        makeParts({{{twoRows, "2"}, {gap, "1"}, {next, "1"}, {missing, "1"}, {machine, "3"}, {lower(gap), "2"}}});
        // The two regions have different prices, 200.55 and 210 for the first resource, so a test
        // can see which region's column was read. The resource in next has no price row at all.
        adoptPrice(
            'c',
            makeTable("z_poz_c.dbf",
                      {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7", "TN5_R01:7", "C5_R02:7", "TN5_R02:7", "MAS:5"},
                      {with(keyFields(twoRows), {{"C5_R01", pack("200.55", 7)},
                                                 {"TN5_R01", pack("3", 7)},
                                                 {"C5_R02", pack("210", 7)},
                                                 {"TN5_R02", pack("4", 7)}}),
                       with(keyFields(gap), {{"C5_R01", pack("7.5", 7)}, {"TN5_R01", pack("0", 7)}}),
                       with(keyFields(missing), {{"C5_R01", pack("1.25", 7)}, {"TN5_R01", pack("0", 7)}})}));
        // A machine is priced from a table of its own with other columns: C3_X01 and C4_X01 for
        // the two prices, and TRUD_4.
        adoptPrice(
            'x',
            makeTable("z_poz_x.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C3_X01:7", "C4_X01:7", "TRUD_4:5"},
                      {with(keyFields(machine),
                            {{"C3_X01", pack("512.3", 7)}, {"C4_X01", pack("81.2", 7)}, {"TRUD_4", pack("1", 5)}})}));
        // Makes one row of a name. The letter in ROST orders the rows of a position, А first and
        // then Б, and is the last part of the index, so the rows of one name follow each other
        // there.
        auto named = [](const QByteArray& k, const char16_t* letter, const char16_t* name, const QByteArray& kei,
                        const QByteArray& opr = {}) {
            return with(keyFields(k), {{"ROST", CodePage::toOem(QString::fromUtf16(letter))},
                                       {"NAIM", CodePage::toOem(QString::fromUtf16(name))},
                                       {"KOD_NAIM", "\xFE\xFE\xFE"},
                                       {"KEI", kei},
                                       {"OPR", opr}});
        };
        // The row of С101-0004 has the letter Б and no А before it. In the index it comes right
        // after the single row of С101-0003, so a read that checked the letter but not the
        // position would take it for the next line of that name.
        adopt(
            state.O_POZ_Table2,
            makeTable("o_poz.dbf",
                      {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "ROST:1", "NAIM:20", "KOD_NAIM:3", "KEI:2", "OPR:1"},
                      {named(twoRows, u"А", u"Цемент", "\x11\x14", "h"), named(twoRows, u"Б", u"марки 400", "\x11\x15"),
                       named(gap, u"А", u"Песок", "\x11\x14"), named(gap, u"В", u"после пропуска", "\x11\x15"),
                       named(next, u"А", u"Щебень", "\x11\x19", CodePage::toOem(u"В")),
                       named(key("С101-0004"), u"Б", u"без начала", "\x11\x15"),
                       named(machine, u"А", u"Кран", "\x11\x19")}),
            "TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST");
        // Links the two-byte unit codes of the name rows to the unit texts. The three texts
        // differ, so a unit taken from the wrong name row shows up.
        adopt(state.ED_IZM_Table,
              makeTable("Ei1.dbf", {"KEI:2", "ED_IZ:20"},
                        {{{"KEI", "\x11\x14"}, {"ED_IZ", "t"}},
                         {{"KEI", "\x11\x15"}, {"ED_IZ", "m3"}},
                         {{"KEI", "\x11\x19"}, {"ED_IZ", CodePage::toOem(u"маш.-ч")}}}),
              "KEI_IND", "KEI");
    }

    // Packed keys of the resources of makePricingTables, named after the case each of them stands
    // for.
    QByteArray twoRows, gap, next, missing, machine;

    // Packed key of the norm under test, shared by makeParts and read.
    QByteArray norm;
};

TEST_F(ResursPart, FreeSlotsAreSkippedAndTheCaseOfTheLetterMarksClosedResources)
{
    const QByteArray material = key("С101-0001"), open = lower(key("С101-0002")), machine = key("Х91-0001");
    // The blank slots lie both between used slots and at the end, so stopping at the first blank
    // one would lose the open resource and the machine.
    makeParts({{{material, "1.5"}, {"", ""}, {open, "---"}, {machine, "2.250"}, {"", ""}, {"", ""}}});
    const auto rows = read(false, false);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char* code;
        bool closed;
        const char* text;
        // An upper-case letter makes a closed resource and a lower-case one an open resource. The
        // dashes of the open one come back as the text П with the amount zero, while 2.250 keeps
        // its last zero in the text and is 2.25 as a number.
        long double amount;
    } expected[] = {{"С101-0001", true, "1.5", 1.5L}, {"с101-0002", false, "П", 0}, {"Х91-0001", true, "2.250", 2.25L}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Rows are numbered without gaps in the order they are read, not by slot: the machine lies
        // in slot 3 and is row 2.
        EXPECT_EQ(rows[i].Row, int(i));
        EXPECT_EQ(rows[i].Kod, QString::fromUtf8(expected[i].code));
        EXPECT_EQ(rows[i].CyrillicKod, expected[i].closed);
        EXPECT_EQ(rows[i].RashodText, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(rows[i].Rashod, expected[i].amount);
        // This layout has no R_KPRIV field, so the coefficient falls back to 1.0.
        EXPECT_EQ(rows[i].KPrivText, "1.0");
    }
    EXPECT_EQ(rows[1].TIP, open.left(1)) << "the key as the slot holds it";
    // The identifier still is that of slot 3, so skipping blank slots does not shift the link
    // between a code and its ID_RES.
    EXPECT_EQ(rows[2].ID_RES, CodePage::fromOem(QByteArray("\x11\x15")));
}

// ReadRashodTextOf looks up one consumption text without giving the caller rows. The test takes
// the full read as the measure and compares both the text found and the state left behind.
TEST_F(ResursPart, TheConsumptionOfARowFoundByItsCode)
{
    PositionState& position = part<PositionState>();
    const QByteArray labour = key("З1000-0001"), other = key("З1000-0002"), material = key("С1000-0001");
    // Both cases of the letter are wanted, so the closed and the open form of the resource each
    // count as a match.
    const QStringList wanted = {"З1000-0001", "з1000-0001"};
    const struct {
        const char* name;
        QList<QList<std::pair<QByteArray, QByteArray>>> records;
        const char* text;
    } cases[] = {
        {"none", {{{other, "1"}, {material, "2"}}}, ""},
        {"in a later record", {{{other, "1"}, {"", ""}}, {{material, "2"}, {labour, "3.5"}}}, "3.5"},
        {"the letter in lower case", {{{lower(labour), "---"}, {material, "2"}}}, "П"},
        {"the first of two", {{{material, "2"}, {labour, "1.25"}, {lower(labour), "7"}}}, "1.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeParts(c.records);
        // A known value in all ten places shows which of them a read writes. It is set again
        // before the second read so that both start from the same state.
        position.CurValues.fill(5);
        std::vector<PositionRecords::RV> before(2);
        position.ResursRows2 = before;
        QString expected;
        for (const PositionRecords::RV& r : read(false, false))
            if (wanted.contains(r.Kod.trimmed()) && expected.isEmpty())
                expected = r.RashodText;
        EXPECT_EQ(expected, QString::fromUtf8(c.text)) << "as the full read gives it";
        const std::array<long double, 10> values = position.CurValues;
        position.CurValues.fill(5);
        // The full read has replaced the rows, so they are put back before the single look-up,
        // which must leave them alone.
        position.ResursRows2 = before;
        EXPECT_EQ(TForm1ResursParty(*form).ReadRashodTextOf(
                      {norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}, wanted),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(position.CurValues, values) << "the current values as the full read leaves them";
        EXPECT_EQ(position.ResursRows2.size(), before.size()) << "the rows stay";
    }
}

// The name of the consumption field decides how a record is cut into slots. The same three
// resources are stored as three records of one slot and as two records of six, and must give the
// same rows.
TEST_F(ResursPart, OneOrSixSlotsARecordByTheConsumptionField)
{
    const QByteArray a = key("С101-0001"), b = key("С101-0002"), c = key("С101-0003");
    for (const char* field : {"RASH_1", "RASH_6", "RASH"}) {
        SCOPED_TRACE(field);
        if (QByteArray(field) == "RASH_1")
            makeParts({{{a, "1"}}, {{b, "2"}}, {{c, "3"}}}, field);
        else
            makeParts({{{a, "1"}, {b, "2"}}, {{"", ""}, {c, "3"}}}, field);
        const auto rows = read(false, false);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].Kod, "С101-0001");
        EXPECT_EQ(rows[1].Kod, "С101-0002");
        EXPECT_EQ(rows[2].Kod, "С101-0003");
        EXPECT_EQ(rows[2].Rashod, 3.0L);
    }
}

// A record after a fuller one holds only its own slots and consumptions,
// in every kind of read.
TEST_F(ResursPart, AShorterRecordAfterAFullerOneReadsOnlyItsOwnSlots)
{
    const QByteArray a = key("С101-0001"), b = key("С101-0002"), c = key("С101-0003"), d = key("С101-0004");
    // The records hold three, one and two resources, which makes six rows. If slots of the first
    // record were still there when the later ones are read, more rows than six would come out.
    makeParts({{{a, "1.125"}, {b, "2"}, {c, "3"}}, {{d, "4"}}, {{a, "5"}, {b, "6"}}});
    const PositionKey k{norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    ResursPartyCache cache;
    // The three ways of reading run one after the other on the same table, and each leaves its
    // result in ResursRows2, where the checks pick it up.
    const struct {
        const char* what;
        std::function<void()> read;
    } reads[] = {{"plain", [&] { read(false, false); }},
                 {"pricing", [&] { TForm1ResursParty(*form).ReadResursPartyPricing(k); }},
                 {"pricing, kept", [&] { TForm1ResursParty(*form).ReadResursPartyPricing(k, nullptr, &cache); }}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        r.read();
        const auto& rows = part<PositionState>().ResursRows2;
        ASSERT_EQ(rows.size(), 6u);
        const char16_t* kods[] = {u"С101-0001", u"С101-0002", u"С101-0003", u"С101-0004", u"С101-0001", u"С101-0002"};
        const long double rashod[] = {1.125L, 2, 3, 4, 5, 6};
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Kod, QString::fromUtf16(kods[i])) << i;
            EXPECT_EQ(rows[i].Rashod, rashod[i]) << i;
        }
    }
}

// A slot that is filled but cannot be read still gives a row, unlike a blank slot, so the
// numbering of the rows and their consumptions stays in step with the slots.
TEST_F(ResursPart, BadSlotsGiveRowsWithoutCodeOrConsumption)
{
    // Slots the library cannot print (it knows no base type "") and a
    // consumption that is no number.
    makeParts({{{key("С101-0002"), "1"}, {key("С101-0001"), "abc"}}});
    part<MainWindowState>().Install.TipNB.clear();
    const auto rows = read(false, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Kod, "");
    EXPECT_EQ(rows[0].Rashod, 1.0L);
    EXPECT_EQ(rows[1].Kod, "");
    // A text that is no number counts as zero, while the row keeps the text itself.
    EXPECT_EQ(rows[1].Rashod, 0.0L);
    EXPECT_EQ(rows[1].RashodText, "???") << "letters cannot be packed";
}

// One material and one machine go through the full read with prices and names on, which brings
// together the parts, both price tables, the names and the units.
TEST_F(ResursPart, PricesNamesAndUnitsOfTheResources)
{
    MainWindowState& state = part<MainWindowState>();
    const QByteArray material = key("С101-0001"), machine = key("Х91-0001");
    makeParts({{{material, "2"}, {machine, "3"}}});
    adoptPrice('c', makeTable("z_poz_c.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7", "TN5_R01:7"},
                              {with(keyFields(material), {{"C5_R01", pack("200.55", 7)}, {"TN5_R01", pack("0", 7)}})}));
    adoptPrice(
        'x', makeTable("z_poz_x.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C3_X01:7", "C4_X01:7", "TRUD_4:5"},
                       {with(keyFields(machine),
                             {{"C3_X01", pack("512.3", 7)}, {"C4_X01", pack("81.2", 7)}, {"TRUD_4", pack("1", 5)}})}));
    const QByteArray first = CodePage::toOem(u"А");
    adopt(state.O_POZ_Table2,
          makeTable("o_poz.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "ROST:1", "NAIM:20", "KOD_NAIM:3", "KEI:2"},
                    {with(keyFields(material), {{"ROST", first},
                                                {"NAIM", CodePage::toOem(u"Цемент")},
                                                {"KOD_NAIM", "\xFE\xFE\xFE"},
                                                {"KEI", "\x11\x14"}}),
                     with(keyFields(machine), {{"ROST", first},
                                               {"NAIM", CodePage::toOem(u"Кран")},
                                               {"KOD_NAIM", "\xFE\xFE\xFE"},
                                               {"KEI", "\x11\x19"}})}),
          "TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST");
    adopt(state.ED_IZM_Table,
          makeTable(
              "Ei1.dbf", {"KEI:2", "ED_IZ:20"},
              {{{"KEI", "\x11\x14"}, {"ED_IZ", "t"}}, {{"KEI", "\x11\x19"}, {"ED_IZ", CodePage::toOem(u"маш.-ч")}}}),
          "KEI_IND", "KEI");
    const auto rows = read();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Naim, "Цемент");
    EXPECT_EQ(rows[0].EdIzm, "t");
    // The material takes its prices from C5_R01 and TN5_R01. The machine below takes them from
    // C3_X01 and C4_X01, and its TRUD_4 as well.
    EXPECT_EQ(rows[0].Cena1, 200.55L);
    EXPECT_EQ(rows[0].Cena2, 0.0L);
    EXPECT_EQ(rows[1].Naim, "Кран");
    EXPECT_EQ(rows[1].EdIzm, "маш.-ч");
    EXPECT_EQ(rows[1].R_KEI, CodePage::fromOem(QByteArray("\x11\x19")));
    EXPECT_EQ(rows[1].Cena1, 512.3L);
    EXPECT_EQ(rows[1].Cena2, 81.2L);
    EXPECT_EQ(rows[1].TRUD_4, 1.0L);
}

// The pricing's read gives what the full read gives but the names: the unit
// of a name that runs over rows is the last row's, a missing letter or a row
// of the next position ends the name, a resource without a row has no unit.
TEST_F(ResursPart, ThePricingReadGivesPricesAndUnitsAsTheFullRead)
{
    PositionState& position = part<PositionState>();
    makePricingTables();
    // The full result is a copy on purpose: the pricing read below overwrites ResursRows2, and
    // pricing is a reference to just that vector.
    const auto full = read();
    // Set after the full read and before the pricing read, so the check below tells about the
    // pricing read alone.
    position.MassBrutto = QStringLiteral("kept");
    const PositionKey k{norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    std::vector<QString> oprs;
    TForm1ResursParty(*form).ReadResursPartyPricing(k, &oprs);
    const auto& pricing = position.ResursRows2;
    EXPECT_EQ(position.MassBrutto, "kept") << "the resources' reads touch no text of the record";
    ASSERT_EQ(pricing.size(), full.size());
    ASSERT_EQ(full.size(), 6u);
    ASSERT_EQ(oprs.size(), full.size());
    // Row 0 has the unit of its second name row. Row 1 stops at А because Б is missing, so the
    // unit of the В row is not used. Row 3 has no name row. Row 5 is open and gets the unit stored
    // under its upper-case letter.
    const char* units[] = {"m3", "t", "маш.-ч", "", "маш.-ч", "t"};
    // The determinants as the position's own look-up gives them; a row of an
    // open resource (lower case) is left to it.
    const char16_t* determinants[] = {u"Н", u"Б", u"В", u"Б", u"Б", nullptr};
    for (size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(full[i].EdIzm, QString::fromUtf8(units[i]));
        EXPECT_EQ(pricing[i].EdIzm, full[i].EdIzm);
        EXPECT_EQ(pricing[i].R_KEI, full[i].R_KEI);
        EXPECT_EQ(pricing[i].Kod, full[i].Kod);
        EXPECT_EQ(pricing[i].Rashod, full[i].Rashod);
        EXPECT_EQ(pricing[i].Cena1, full[i].Cena1);
        EXPECT_EQ(pricing[i].Cena2, full[i].Cena2);
        EXPECT_EQ(pricing[i].TRUD_4, full[i].TRUD_4);
        EXPECT_TRUE(pricing[i].Naim.isEmpty());
        const PositionRecords::RV& r = pricing[i];
        if (determinants[i]) {
            EXPECT_EQ(oprs[i], QString::fromUtf16(determinants[i]));
            EXPECT_EQ(oprs[i], TForm1KodNormativa(*form).GetOprPosition({r.TIP, r.SBOR, r.TABL, r.POZ}));
        } else {
            // Null and not merely empty: it tells the caller that no determinant was looked up for
            // this row.
            EXPECT_TRUE(oprs[i].isNull());
        }
    }
    EXPECT_EQ(full[0].Cena1, 200.55L);
    EXPECT_EQ(full[0].Cena2, 3.0L);
    EXPECT_EQ(full[4].TRUD_4, 1.0L);
}

// Reads kept by the caller answer as a fresh read, rows, determinants and
// the values the last resource left, until a table they came from changes:
// a price, a unit's row, a unit's name; and a region of its own.
TEST_F(ResursPart, KeptReadsAnswerAsAFreshReadUntilTheirTableChanges)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    makePricingTables();
    const PositionKey k{norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    struct Read {
        std::vector<PositionRecords::RV> rows;
        std::vector<QString> oprs;
        std::array<long double, 10> values;
    };
    // Fills the current values with -7 before each read, so that a value one read sets and another
    // leaves alone shows as a difference. A null cache gives the fresh read.
    const auto readWith = [&](ResursPartyCache* cache) {
        PositionState& position = part<PositionState>();
        position.CurValues.fill(-7);
        Read r;
        TForm1ResursParty(*form).ReadResursPartyPricing(k, &r.oprs, cache);
        r.rows = position.ResursRows2;
        r.values = position.CurValues;
        return r;
    };
    // One cache lives through the whole test, so what it kept before each change is still there
    // when the tables are read again.
    ResursPartyCache cache;
    // Compares one fresh read with two kept ones. The first kept pass meets the change with what
    // was stored earlier, the second reads what the first has left. The fresh result is returned
    // so that the caller can also check that the change took effect.
    const auto expectAlike = [&](const char* what) {
        SCOPED_TRACE(what);
        const Read fresh = readWith(nullptr);
        for (int pass = 0; pass < 2; ++pass) {
            const Read kept = readWith(&cache);
            // These are EXPECT and not ASSERT because the lambda returns a value, and a fatal
            // assertion needs a function that returns void. The loop therefore has its own bounds
            // check on both sizes.
            EXPECT_EQ(kept.rows.size(), fresh.rows.size());
            for (size_t i = 0; i < fresh.rows.size() && i < kept.rows.size(); ++i) {
                SCOPED_TRACE(i);
                const PositionRecords::RV &a = kept.rows[i], &b = fresh.rows[i];
                EXPECT_EQ(a.Kod, b.Kod);
                EXPECT_EQ(a.ID_RES, b.ID_RES);
                EXPECT_EQ(a.EdIzm, b.EdIzm);
                EXPECT_EQ(a.R_KEI, b.R_KEI);
                EXPECT_EQ(a.Cena1, b.Cena1);
                EXPECT_EQ(a.Cena2, b.Cena2);
                EXPECT_EQ(a.TRUD_4, b.TRUD_4);
            }
            // A kept read also gives an open resource's determinant, the
            // position's own look-up's, which a fresh read leaves to it.
            EXPECT_EQ(kept.oprs.size(), fresh.oprs.size());
            for (size_t i = 0; i < fresh.oprs.size() && i < kept.oprs.size(); ++i) {
                const PositionRecords::RV& r = fresh.rows[i];
                EXPECT_EQ(kept.oprs[i], fresh.oprs[i].isNull()
                                            ? TForm1KodNormativa(*form).GetOprPosition({r.TIP, r.SBOR, r.TABL, r.POZ})
                                            : fresh.oprs[i])
                    << i;
            }
            EXPECT_EQ(kept.values, fresh.values);
        }
        return fresh;
    };
    expectAlike("read");
    // Finds a row by its index key and changes one field through the table itself, in the order
    // Edit, set, Post. A failed search leaves the lambda but not the test.
    const auto edit = [](dbf::Table& t, const QList<QByteArray>& where, const char* field, const QByteArray& bytes) {
        ASSERT_TRUE(t.FindKey(where));
        t.Edit();
        t.FieldByName(field).SetAsString(bytes);
        t.Post();
    };
    const auto parts = [](const QByteArray& k) {
        return QList<QByteArray>{k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)};
    };
    // Raises the price of the first resource from 200.55 to 300. If the cache missed the change,
    // the kept reads would still give 200.55.
    edit(*state.PriceTables[0], parts(twoRows), "C5_R01", pack("300", 7));
    EXPECT_EQ(expectAlike("a price").rows[0].Cena1, 300.0L);
    // The price file opened again with its fields in other places: the
    // fields a read resolved for the old file are not used for it.
    adoptPrice('c', makeTable("z_poz_c_other.dbf",
                              {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "MAS:5", "TN5_R02:7", "TN5_R01:7", "C5_R02:7",
                               "C5_R01:7"},
                              {with(keyFields(twoRows), {{"C5_R01", pack("305", 7)},
                                                         {"TN5_R01", pack("6", 7)},
                                                         {"C5_R02", pack("210", 7)},
                                                         {"TN5_R02", pack("4", 7)}}),
                               with(keyFields(gap), {{"C5_R01", pack("8.5", 7)}, {"TN5_R01", pack("1", 7)}})}));
    // The kept reads must take 305 and 6 from the places the fields now have. The second resource
    // changes too, from 7.5 to 8.5, so a price kept from the former file would show.
    const Read other = expectAlike("another layout");
    EXPECT_EQ(other.rows[0].Cena1, 305.0L);
    EXPECT_EQ(other.rows[0].Cena2, 6.0L);
    EXPECT_EQ(other.rows[1].Cena1, 8.5L);
    // The unit of a name comes from its last row, so the Б row is the one to change; the key needs
    // the letter as its fifth part.
    edit(*state.O_POZ_Table2, parts(twoRows) << CodePage::toOem(u"Б"), "KEI", "\x11\x19");
    EXPECT_EQ(expectAlike("a unit's row").rows[0].EdIzm, "маш.-ч");
    // Here the name row stays the same and only the text of the unit changes, so a kept read has
    // to notice changes in the units table as well.
    edit(*state.ED_IZM_Table, {"\x11\x19"}, "ED_IZ", "h");
    EXPECT_EQ(expectAlike("a unit's name").rows[4].EdIzm, "h");
    // No table changes this time. The region selects the price column, so with 02 the first price
    // comes from C5_R02, which is 210.
    regions.CurRayon.RAYON = regions.CurRayon.RAYON_X = regions.CurRayon.POYAS = QStringLiteral("02");
    EXPECT_EQ(expectAlike("another region").rows[0].Cena1, 210.0L);
}

// An open resource (its letter in lower case) takes through a kept read the
// determinant its own look-up gives: its main row's when the positions file
// has one under the letter as stored, else "Б", whatever the closed one's.
TEST_F(ResursPart, AKeptReadGivesAnOpenResourceItsOwnDeterminant)
{
    const struct {
        const char16_t* opr; // of the open resource's own main row; null: none
        const char16_t* expected;
    } cases[] = {{nullptr, u"Б"}, {u"В", u"В"}, {u"h", u"Н"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        // Building the tables again in each case removes the row appended for the case before.
        makePricingTables();
        const QByteArray open = lower(gap);
        // The row goes in under the lower-case letter, which makes it a different key from the
        // closed resource with the same number.
        if (c.opr) {
            dbf::Table& t = *part<MainWindowState>().O_POZ_Table2;
            t.Append();
            t.FieldByName("TIP").SetAsString(open.left(1));
            t.FieldByName("SBOR").SetAsString(open.mid(1, 3));
            t.FieldByName("TABL").SetAsString(open.mid(4, 3));
            t.FieldByName("POZ").SetAsString(open.mid(7, 3));
            t.FieldByName("ROST").SetAsString(CodePage::toOem(u"А"));
            t.FieldByName("OPR").SetAsString(CodePage::toOem(QString::fromUtf16(c.opr)));
            t.Post();
        }
        const PositionKey k{norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
        ResursPartyCache cache;
        // The first pass fills the empty cache and the second reads from it; both must give the
        // same determinant.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<QString> oprs;
            TForm1ResursParty(*form).ReadResursPartyPricing(k, &oprs, &cache);
            ASSERT_EQ(oprs.size(), 6u);
            const PositionRecords::RV& r = part<PositionState>().ResursRows2[5];
            ASSERT_EQ(r.TIP, open.left(1));
            EXPECT_EQ(oprs[5], QString::fromUtf16(c.expected)) << pass;
            EXPECT_EQ(oprs[5], TForm1KodNormativa(*form).GetOprPosition({r.TIP, r.SBOR, r.TABL, r.POZ}));
            // Row 1 has the same number in upper case. It stays at Б even where the open row has В
            // or Н, so the two must not share one kept determinant.
            EXPECT_EQ(oprs[1], QStringLiteral("Б")) << "the closed resource's";
        }
    }
}

// A kept read keeps with each resource's codes the engine's split of its
// code as the library decomposes it, on the first read and from what was
// kept, and hands each row the codes it was made from (also those kept
// before later resources of the same read); a row that no longer holds the
// code it was read with, or another base type, finds none.
TEST_F(ResursPart, ThePricingReadKeepsEachCodesSplit)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    makePricingTables();
    ASSERT_TRUE(state.CommonDll);
    const PositionKey k{norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    const QString type = state.Install.TipNB;
    // The address of the loaded library is part of what a split is looked up by, together with the
    // base type.
    const void* library = state.CommonDll.get();
    std::vector<const ResursPartyCache::SlotCodes*> codes;
    TForm1ResursParty(*form).ReadResursPartyPricing(k, nullptr, nullptr, true, &codes);
    // Even without a cache the list gets one entry for each row, so callers can index it by row
    // number.
    EXPECT_EQ(codes, std::vector<const ResursPartyCache::SlotCodes*>(6, nullptr)) << "nothing kept without a cache";
    ResursPartyCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        TForm1ResursParty(*form).ReadResursPartyPricing(k, nullptr, &cache, true, &codes);
        const auto& rows = position.ResursRows2;
        ASSERT_EQ(rows.size(), 6u);
        ASSERT_EQ(codes.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const PositionRecords::RV& row = rows[i];
            SCOPED_TRACE(row.Kod.toStdString());
            ASSERT_NE(codes[i], nullptr);
            EXPECT_EQ(codes[i]->kod, row.Kod);
            EXPECT_EQ(codes[i]->tip, row.TIP);
            EXPECT_EQ(codes[i]->poz, row.POZ);
            ASSERT_TRUE(codes[i]->split);
            // Compares addresses, not contents: the list and SplitOf must lead to the same stored
            // object.
            EXPECT_EQ(&*codes[i]->split, cache.SplitOf(type, library, row)) << "the kept split itself";
            ClGetKod::Parts parts;
            // Decomposes the code anew with the library, so the expected split does not depend on
            // anything the cache holds.
            ClGetKod(*state.CommonDll, type)
                .GetKod(row.Kod.trimmed(), type.at(0).toLatin1(), false, false, false, parts);
            ASSERT_FALSE(parts.tip.isEmpty());
            const CcKodSplit expected = KodSplitOf(parts);
            const CcKodSplit* kept = cache.SplitOf(type, library, row);
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->Text(), expected.Text());
            for (int part = 1; part <= 4; ++part)
                EXPECT_EQ(kept->GetPartText(part), expected.GetPartText(part));
        }
    }
    PositionRecords::RV marked = position.ResursRows2.front();
    // Lowers the first letter of a copy, so С101-0001 becomes с101-0001. The rest of the row is as
    // it was read, so the code alone has to make the look-up fail.
    marked.Kod[marked.Kod.indexOf(marked.Kod.trimmed().at(0))] = marked.Kod.trimmed().at(0).toLower();
    EXPECT_EQ(cache.SplitOf(type, library, marked), nullptr) << "a code its letter changed";
    EXPECT_EQ(cache.SplitOf(QStringLiteral("M"), library, position.ResursRows2.front()), nullptr);
    EXPECT_EQ(cache.SplitOf(type, nullptr, position.ResursRows2.front()), nullptr);
}

// In kind M a record also carries a unit code and a reduction coefficient for each slot, and the
// coefficient is multiplied into the price.
TEST_F(ResursPart, ReductionCoefficientsOfKindM)
{
    part<MainWindowState>().Install.TipNB = QStringLiteral("M");
    const QByteArray a = key("С1.101-2-5", 'M'), b = key("С1.101-2-6", 'M');
    // Six slots need 12 bytes of R_KEI and 30 of R_KPRIV, at 2 and 5 bytes each. The first slot
    // gets 0.5 and the other five are left blank.
    makeParts({{{a, "1"}, {b, "1"}}}, "RASH_6", 10,
              {{{"R_KEI", QByteArray("\x11\x14\x11\x15") + QByteArray(8, ' ')},
                {"R_KPRIV", pack("0.5", 5) + QByteArray(25, ' ')}}},
              {"R_KEI:12", "R_KPRIV:30"});
    adoptPrice('c', makeTable("z_poz_c.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7"},
                              {with(keyFields(a), {{"C5_R01", pack("10.1", 7)}}),
                               with(keyFields(b), {{"C5_R01", pack("10.1", 7)}})}));
    const auto rows = read(true, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].KPrivText, "0.5");
    // 10.1 times 0.5 gives 5.05. The second resource has the same base price, so the difference
    // between the rows comes from the coefficient alone.
    EXPECT_EQ(rows[0].Cena1, 5.05L);
    // The unit code comes from the parts record itself; this read asks for no names.
    EXPECT_EQ(rows[0].R_KEI, CodePage::fromOem(QByteArray("\x11\x14")));
    EXPECT_EQ(rows[1].KPrivText, "1.0") << "an empty coefficient";
    EXPECT_EQ(rows[1].Cena1, 10.1L);
}

TEST_F(ResursPart, KindFourReadsAbcCodesAtZonePrices)
{
    MainWindowState& state = part<MainWindowState>();
    state.Install.TipNB = QStringLiteral("4");
    // Codes of this kind take four bytes, the letter and six digits packed two to a byte, which is
    // why the slot width below is 4 and not 10.
    const QByteArray abc = CodePage::toOem(u"А") + commondll::upacksU("004512");
    makeParts({{{abc, "2"}, {CodePage::toOem(u"а") + commondll::upacksU("004513"), "1"}}}, "RASH_6", 4);
    adopt(state.Z_POZ_A_Table,
          makeTable("z_poz_a.dbf", {"TIP:1", "SBOR:3", "C5_R01:3"},
                    {{{"TIP", abc.left(1)}, {"SBOR", abc.mid(1)}, {"C5_R01", commondll::upacksU("12.50 ")}}}),
          "TS_INDEX", "TIP+SBOR");
    // The price is the product of two tables with the same key: the base price above and the index
    // of the zone here.
    adopt(part<RegionState>().ZONA_Table,
          makeTable("01-Z1.dbf", {"TIP:1", "SBOR:3", "INDEX_1:3"},
                    {{{"TIP", abc.left(1)}, {"SBOR", abc.mid(1)}, {"INDEX_1", commondll::upacksU("1.15  ")}}}),
          "TS_INDEX", "TIP+SBOR");
    const auto rows = read(true, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Kod, "А004512");
    EXPECT_EQ(rows[0].SBOR, abc.mid(1));
    EXPECT_TRUE(rows[0].TABL.isEmpty()) << "four-byte slots have no table";
    // The product is 14.375, which rounds up to 14.38 at two decimals.
    EXPECT_EQ(rows[0].Cena1, 14.38L) << "12.50 times 1.15 rounded";
    EXPECT_EQ(rows[1].Kod, "а004513");
    EXPECT_EQ(rows[1].Cena1, 0.0L) << "the open letter is sought in upper case; this code has no price";
}

// Certain resource codes in a norm of this kind stand for the norm's own lump prices, so the read
// takes them from the price row of the norm and not from a price row of the resource.
TEST_F(ResursPart, SpecialRowsOfEnlargedNormsTakeTheNormsOwnPrices)
{
    // Must come before makeParts, which writes the key into the records; the price row below uses
    // the same key.
    norm = key("У01-01-001-01");
    makeParts({{{key("С900-0001"), "1"}, {key("С900-0002"), "1"}, {key("Х90-0001"), "1"}}});
    adoptPrice('u', makeTable("z_poz_u.dbf",
                              {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C1_R01:7", "C2_R01:7", "C3_R01:7", "C4_R01:7",
                               "C5_R01:7", "C5PR_R01:7", "TN5PR_R01:7", "C5VSM_R01:7", "C3PR_R01:7", "C4PR_R01:7",
                               "TR4PR_R01:7"},
                              {with(keyFields(norm), {{"C5PR_R01", pack("11", 7)},
                                                      {"TN5PR_R01", pack("12", 7)},
                                                      {"C5VSM_R01", pack("13", 7)},
                                                      {"C3PR_R01", pack("14", 7)},
                                                      {"C4PR_R01", pack("15", 7)},
                                                      {"TR4PR_R01", pack("16", 7)}})}));
    for (bool matProchie : {false, true}) {
        SCOPED_TRACE(matProchie);
        // The switch affects the first row alone: its price is 11 when off and 0 when on, while
        // the other two rows keep theirs. The tables are the same for both reads.
        part<CalcState>().CalcParams.BUR_MatProchie = matProchie;
        const auto rows = read(true, false);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].Cena1, matProchie ? 0.0L : 11.0L);
        EXPECT_EQ(rows[1].Cena1, 13.0L);
        EXPECT_EQ(rows[2].Cena1, 14.0L);
        EXPECT_EQ(rows[2].Cena2, 15.0L);
        EXPECT_EQ(rows[2].TRUD_4, 16.0L);
    }
}

} // namespace

// The pricing's read tells an accrual's row by its letter being Н or н: of
// the characters of the code page, those are the only ones whose lower case
// is н, so the test gives what comparing the lower case gave.
TEST(ResursPartLetters, OnlyBothCasesOfEnHaveEnAsTheirLowerCase)
{
    // Covers all 256 bytes. The counter is an int because an unsigned char would wrap to 0 and the
    // loop would not end.
    for (int b = 0; b < 256; ++b) {
        const QChar c(CodePage::oemChar(static_cast<unsigned char>(b)));
        EXPECT_EQ(c.toLower() == u'н', c == u'н' || c == u'Н') << b;
    }
}
