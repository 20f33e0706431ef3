// The position reader on small price files: regional fields and plain
// fall-backs by base type, required fields, defaults, packed texts.

#include "basefiles/TForm1Normativ.h"

#include "basefiles/PositionLookups.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "positions/ReadRecordText.h"
#include "support/TablesFixture.h"
#include <optional>

using namespace testing_support;

namespace {

// Shared by the tests of the position reader: it cuts a key of ten bytes into its four parts and
// picks out the values that were read. The values are used by place: 0 to 4 for C1 to C5, 6 and 7
// for a pair that depends on the kind, 8 for TRUD_2 and 9 for TRUD_4. A value of -1 means that
// there is none.
class Reader : public TablesFixture {
protected:
    int read(const QByteArray& key, bool full = true)
    {
        return TForm1Normativ(*form).ReadNormativ({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, full);
    }
    // Both ends are included, so values(1, 4) gives four numbers, C2 to C5.
    std::vector<long double> values(int from, int to) const
    {
        PositionState& position = part<PositionState>();
        return {position.CurValues.begin() + from, position.CurValues.begin() + to + 1};
    }
};

// C2 to C4 exist only as plain fields here and are found for every kind and base type. What varies
// is C5: whether the plain field may take the place of the regional one, and which of the two wins
// when the file has both.
TEST_F(Reader, RatesFallBackToPlainFieldsByBaseType)
{
    PositionState& position = part<PositionState>();
    const QByteArray norm = key("Е01-01-001-01");
    const std::map<QString, QByteArray> plain = {
        {"C2", pack("10", 7)}, {"C3", pack("20.5", 7)}, {"C4", pack("5", 7)}, {"C5", pack("30", 7)}};
    const QStringList fields = {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2:7", "C3:7", "C4:7", "C5:7"};
    // For the kind "e" the base types G, M and 1 accept the plain C5, while 4 and 9 need C5_R01.
    // For "z" in a base of type 4 the plain 30 is taken even when the regional 44 is there,
    // whereas in a base G the regional one wins. The c5 of a failed case is -1, as the read sets
    // no price.
    const struct {
        char kind;
        const char* baseType;
        bool regionalC5; // the file also has C5_R01
        int result;
        long double c5;
    } cases[] = {
        {'e', "G", false, 1, 30}, {'e', "M", false, 1, 30}, {'e', "1", false, 1, 30}, {'e', "4", false, 0, -1},
        {'e', "9", false, 0, -1}, {'e', "4", true, 1, 44},  {'z', "4", false, 1, 30}, {'z', "4", true, 1, 30},
        {'z', "G", true, 1, 44},  {'t', "4", false, 1, 30}, {'e', "G", true, 1, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + c.baseType + (c.regionalC5 ? " C5_R01" : ""));
        part<MainWindowState>().Install.TipNB = QString::fromLatin1(c.baseType);
        const QByteArray letter = CodePage::toOem(c.kind == 'e' ? u"Е" : c.kind == 'z' ? u"Ц" : u"Т");
        // Only the first byte of the key, the type letter, is exchanged, so every kind is read
        // under the same number.
        const QByteArray k = letter + norm.mid(1);
        auto row = with(keyFields(k), plain);
        QStringList f = fields;
        if (c.regionalC5) {
            f << "C5_R01:7";
            row["C5_R01"] = pack("44", 7);
        }
        // The file is made anew for each case, because the set of fields is part of what is
        // tested.
        adoptPrice(c.kind, makeTable(QStringLiteral("z_poz_%1.dbf").arg(QChar::fromLatin1(c.kind)), f, {row}));
        EXPECT_EQ(read(k), c.result);
        if (c.result) {
            EXPECT_EQ(values(1, 4), (std::vector<long double>{10, 20.5L, 5, c.c5}));
        } else {
            // The fields are read in order from C2, so a failure at C5 leaves 10 in place 1. A
            // caller must go by the result and not by the values.
            EXPECT_EQ(position.CurValues[4], -1.0L) << "the read stopped at C5";
            EXPECT_EQ(position.CurValues[1], 10.0L) << "what was read before stays";
        }
        if (c.kind == 't') {
            EXPECT_EQ(values(6, 7), (std::vector<long double>{-1, -1}));
        }
    }
}

// The file has no C2 field of either sort, so even a key that is in the file gives 0. The other
// two reads give the same 0 for different reasons, and the result does not tell them apart.
TEST_F(Reader, WithNeitherRegionalNorPlainFieldAPositionIsNotFound)
{
    const QByteArray norm = key("Е01-01-001-01");
    adoptPrice('e', makeTable("z_poz_e.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C3:7", "C4:7", "C5:7"},
                              {keyFields(norm)}));
    EXPECT_EQ(read(norm), 0);
    EXPECT_EQ(read(key("Е01-01-001-02")), 0) << "a key that is not in the file";
    EXPECT_EQ(read(key("Н11")), 0) << "a kind without a price file";
}

// Both rows keep their price in the same field C2_R01, and the number decides where it lands: 999
// puts it in place 1 as C2, 1000 puts it in place 3 as C4. Place 6 has the price in both cases.
TEST_F(Reader, LabourPricesGoToC2OrC4ByTheNumberOfTheCollection)
{
    PositionState& position = part<PositionState>();
    const QByteArray grade = key("З999-0001"), machinist = key("З1000-0001");
    adoptPrice('l',
               makeTable("z_poz_l.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2_R01:7", "K2_R01:7", "RAZRYAD:5"},
                         {with(keyFields(grade), {{"C2_R01", pack("91.23", 7)}, {"RAZRYAD", "4 "}}),
                          with(keyFields(machinist), {{"C2_R01", pack("122.16", 7)}, {"K2_R01", pack("1.3", 7)}})}));
    ASSERT_EQ(read(grade), 1);
    EXPECT_EQ(values(1, 3), (std::vector<long double>{91.23L, -1, -1}));
    EXPECT_EQ(values(6, 7), (std::vector<long double>{91.23L, -1}));
    EXPECT_EQ(position.Normativ.ZatratyTruda.K2_R, 0.0L) << "a blank packed field reads 0";
    EXPECT_EQ(position.Normativ.ZatratyTruda.RAZRYAD, "4")
        << "as stored, not trimmed: the table gives no trailing blank";
    // The second read must also clear what the first one left: place 1 goes from 91.23 back to -1.
    ASSERT_EQ(read(machinist), 1);
    EXPECT_EQ(values(1, 3), (std::vector<long double>{-1, -1, 122.16L}));
    EXPECT_EQ(values(6, 7), (std::vector<long double>{122.16L, -1}));
    EXPECT_EQ(position.Normativ.ZatratyTruda.K2_R, 1.3L);
}

// A file with all the regional prices but only some of the settings, so that a stored value, a
// stored zero and a missing field can be told apart.
TEST_F(Reader, EnlargedNormsTakeTheirRegionFieldsAndDefaults)
{
    const QByteArray norm = key("У01-01-001-01");
    // SP_KF, USESPB and VKL_NR_SP are left out on purpose, and the checks below show what each
    // gives when its field is missing.
    QStringList fields = {"TIP:1",    "SBOR:3",   "TABL:3",   "POZ:3",       "C1_R01:7",     "C2_R01:7",
                          "C3_R01:7", "C4_R01:7", "C5_R01:7", "NR_KF_R01:7", "USENRB_R01:1", "NR_R01:7"};
    auto row = with(keyFields(norm), {{"C1_R01", pack("100", 7)},
                                      {"C2_R01", pack("20", 7)},
                                      {"C3_R01", pack("30", 7)},
                                      {"C4_R01", pack("3", 7)},
                                      {"C5_R01", pack("50", 7)},
                                      {"NR_KF_R01", pack("0", 7)},
                                      {"USENRB_R01", "*"},
                                      {"NR_R01", pack("19.5", 7)}});
    adoptPrice('u', makeTable("z_poz_u.dbf", fields, {row}));
    ASSERT_EQ(read(norm), 1);
    EXPECT_EQ(values(0, 4), (std::vector<long double>{100, 20, 30, 3, 50}));
    const auto& r = part<PositionState>().Normativ.EdRaszenka;
    // The stored 0 becomes -1, while a field that does not exist gives 1. The two cases must not
    // be merged, since they lead to different coefficients.
    EXPECT_EQ(r.NR_KF_R, -1.0L) << "a coefficient of 0 is absent";
    EXPECT_EQ(r.SP_KF_R, 1.0L) << "a missing coefficient field gives 1";
    EXPECT_EQ(r.NR_R, 19.5L);
    EXPECT_TRUE(r.USENRB_R);
    EXPECT_FALSE(r.USESPB_R);
    // This flag is true without a field, unlike USESPB_R above, which is false.
    EXPECT_TRUE(r.VKL_NR_SP);

    // A file without one of C1_R..C5_R of the region: no price, no exception.
    fields.removeAll("C3_R01:7");
    row.erase("C3_R01");
    adoptPrice('u', makeTable("z_poz_u.dbf", fields, {row}));
    EXPECT_EQ(read(norm), 0);
}

// One file for each remaining kind, read in turn into the same position. The order matters: the
// later checks rely on what an earlier read left behind.
TEST_F(Reader, MachinesMaterialsAndOtherKinds)
{
    RegionState& regions = part<RegionState>();
    PositionState& position = part<PositionState>();
    MainWindowState& state = part<MainWindowState>();
    // Each kind builds its field names from its own part of the region: C3_X with "X1" gives
    // C3_XX1 for machines, and C5_P with "P1" gives C5_PP1 below. AMORT_X01 still goes by the
    // region number 01.
    regions.CurRayon.RAYON_X = QStringLiteral("X1");
    regions.CurRayon.POYAS = QStringLiteral("P1");
    const QByteArray machine = key("Х91-0001"), material = key("С101-0001"), belt = key("Ж1-0001"),
                     okp = key("П1-0001");
    adoptPrice('x', makeTable("z_poz_x.dbf",
                              {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C3_XX1:7", "C4_XX1:7", "TRUD_4:5", "AMORT_X01:7",
                               "BENZ_KOD:10", "BENZ_RASH:7"},
                              {with(keyFields(machine), {{"C3_XX1", pack("512.3", 7)},
                                                         {"C4_XX1", pack("0", 7)},
                                                         {"TRUD_4", pack("2", 5)},
                                                         {"AMORT_X01", pack("7.5", 7)},
                                                         {"BENZ_KOD", CodePage::toOem(u"С101-1")},
                                                         {"BENZ_RASH", pack("1.25", 7)}})}));
    ASSERT_EQ(read(machine), 1);
    // A packed "0" is a price of 0 and not a missing one, so C4 reads 0 and not -1. Places 6 and 7
    // repeat C3 and C4 for a machine.
    EXPECT_EQ(values(2, 3), (std::vector<long double>{512.3L, 0}));
    EXPECT_EQ(values(6, 7), (std::vector<long double>{512.3L, 0}));
    EXPECT_EQ(position.CurValues[9], 2.0L);
    EXPECT_EQ(position.Normativ.Mashine.AMORT_X, 7.5L);
    EXPECT_EQ(position.Normativ.Mashine.BENZ.KOD, "С101-1");
    EXPECT_EQ(position.Normativ.Mashine.BENZ.RASH, 1.25L);
    // "!" sets a missing unit field apart from one that is there but blank, so it must not be
    // treated as a unit code.
    EXPECT_EQ(position.Normativ.Mashine.BENZ.KEI, "!") << "a missing unit field reads as no unit";

    adoptPrice('c', makeTable("z_poz_c.dbf",
                              {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7", "TN5_R01:7", "CLASS:10", "KTR:10",
                               "VOLUME:N:12:3"},
                              {with(keyFields(material), {{"C5_R01", pack("200.55", 7)},
                                                          {"TN5_R01", pack("204.56", 7)},
                                                          {"CLASS", "2"},
                                                          {"KTR", CodePage::toOem(u"ТК-7")},
                                                          {"VOLUME", "       1.500"}})}));
    ASSERT_EQ(read(material), 1);
    // For a material TN5 goes to place 3, the one C4 has elsewhere, and C5 to place 4. Places 6
    // and 7 hold the same two prices the other way round.
    EXPECT_EQ(values(3, 4), (std::vector<long double>{204.56L, 200.55L}));
    EXPECT_EQ(values(6, 7), (std::vector<long double>{200.55L, 204.56L}));
    EXPECT_EQ(position.Normativ.Material.CLASS, "2");
    EXPECT_EQ(position.Normativ.Material.KTR, "ТК-7");
    EXPECT_EQ(position.Normativ.Material.VOLUME, 1.5L);
    EXPECT_EQ(position.Normativ.Material.AREA_KEI, "!");

    // Reading values only keeps the attribute parts of the position before.
    ASSERT_EQ(read(machine, false), 1);
    EXPECT_EQ(position.Normativ.Material.CLASS, "2");
    // In a base of type "M" a material needs no TN5_R.
    state.Install.TipNB = QStringLiteral("M");
    ASSERT_EQ(read(material), 1);
    EXPECT_EQ(values(3, 4), (std::vector<long double>{0, 200.55L}));
    EXPECT_EQ(position.CurValues[7], -1.0L);
    // The type is put back because the price list below is expected to be read as in a base G.
    state.Install.TipNB = QStringLiteral("G");

    adoptPrice('g', makeTable("z_poz_g.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_PP1:7"},
                              {with(keyFields(belt), {{"C5_PP1", pack("12", 7)}})}));
    ASSERT_EQ(read(belt), 1);
    // A belt has a single price, which goes to place 6 and leaves place 7 at -1.
    EXPECT_EQ(values(6, 7), (std::vector<long double>{12, -1}));

    // A price list without TN5_R of the region reads C5_R (G, M) or C5_O.
    adoptPrice('p', makeTable("z_poz_p.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_O:7"},
                              {with(keyFields(okp), {{"C5_O", pack("93.96", 7)}})}));
    ASSERT_EQ(read(okp), 1);
    EXPECT_EQ(values(3, 4), (std::vector<long double>{0, 93.96L}));
    EXPECT_EQ(values(6, 7), (std::vector<long double>{93.96L, -1}));
}

// A packed field holds two characters a byte, and any byte may be a blank. Trimming one as if it
// were text would therefore lose part of the value, and the reader has to work on the full width.
TEST_F(Reader, PackedFieldsReadWholeWhateverTheTableTrims)
{
    PositionState& position = part<PositionState>();
    const QByteArray material = key("М1-0001");
    // The price's packed tail is raw blanks, which the table layer trims.
    adoptPrice('m',
               makeTable("z_poz_m.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7", "TN5_R01:7", "TRUD_2:5"},
                         {with(keyFields(material), {{"C5_R01", commondll::upacksU("1234.5") + "    "},
                                                     {"TN5_R01", pack("7", 7)},
                                                     {"TRUD_2", pack("3.25", 5)}})}));
    ASSERT_EQ(read(material), 1);
    EXPECT_EQ(position.CurValues[4], 1234.5L);
    EXPECT_EQ(position.CurValues[8], 3.25L);
    // The field is 5 bytes wide, so the text is 10 characters: "3.25" and six blanks. The blanks
    // belong to the stored text and are not trimmed.
    EXPECT_EQ(position.Trud2Text, "3.25      ") << "unpacked to twice its width";
}

// A reader that remembers the places of fields must drop them when the file is opened again, even
// if the number of fields and the record length are the same as before.
TEST_F(Reader, AFileOpenedAgainWithAnotherLayoutIsReadThroughItsNewFields)
{
    const QByteArray norm = key("Е01-01-001-01");
    const auto row =
        with(keyFields(norm),
             {{"C2_R01", pack("2", 7)}, {"C3_R01", pack("3", 7)}, {"C4_R01", pack("4", 7)}, {"C5_R01", pack("5", 7)}});
    const QString path = makeTable(
        "z_poz_e.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2_R01:7", "C3_R01:7", "C4_R01:7", "C5_R01:7"}, {row});
    adoptPrice('e', path);
    ASSERT_EQ(read(norm), 1);
    EXPECT_EQ(values(1, 4), (std::vector<long double>{2, 3, 4, 5}));

    // The same file, as many fields as long, in another order: the old
    // places would give C3 for C2.
    part<MainWindowState>().PriceTables[1].Close();
    ASSERT_TRUE(QFile::remove(path));
    dbf::createTable(path, [] {
        QList<dbf::FieldDef> defs;
        for (const char* name : {"TIP", "SBOR", "TABL", "POZ", "C3_R01", "C2_R01", "C4_R01", "C5_R01"})
            defs.append({QString::fromLatin1(name), 'C', QByteArrayView(name).size() > 4 ? 7 : 3});
        defs[0].width = 1;
        return defs;
    }());
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.Append();
        // The values go in by field name, so the row has the same contents as before, and only the
        // places of C2 and C3 are exchanged.
        for (const auto& [field, value] : row)
            t.FieldByName(field).SetAsString(value);
        t.Post();
    }
    adoptPrice('e', path);
    ASSERT_EQ(read(norm), 1);
    EXPECT_EQ(values(1, 4), (std::vector<long double>{2, 3, 4, 5}));
}

// The reader finds the row once and then goes through the regions. If it trusted the cursor
// between them, the second region would be read from whatever row the callback had moved to.
TEST_F(Reader, AReadInManyRegionsSeeksItsRowAgainWhenTheCursorWasMoved)
{
    const QByteArray first = key("Е01-01-001-01"), second = key("Е01-01-001-02");
    const QStringList fields = {"TIP:1",    "SBOR:3",   "TABL:3",   "POZ:3",    "C2_R01:7", "C3_R01:7",
                                "C4_R01:7", "C5_R01:7", "C2_R02:7", "C3_R02:7", "C4_R02:7", "C5_R02:7"};
    // Every price tells where it came from: base plus ten times the region plus the number of the
    // field. C2 of region 02 is 122 for the first position and 222 for the second.
    auto prices = [&](const QByteArray& k, int base) {
        std::map<QString, QByteArray> r = keyFields(k);
        for (int region : {1, 2})
            for (int c = 2; c <= 5; ++c)
                r[QStringLiteral("C%1_R0%2").arg(c).arg(region)] = pack(QByteArray::number(base + 10 * region + c), 7);
        return r;
    };
    adoptPrice('e', makeTable("z_poz_e.dbf", fields, {prices(first, 100), prices(second, 200)}));
    // The order is neither sorted nor that of the file, so the results must come in the order of
    // this list.
    std::vector<RegionState::sRayon> regions(3);
    regions[0].RAYON = QStringLiteral("02");
    regions[1].RAYON = QStringLiteral("01");
    regions[2].RAYON = QStringLiteral("07"); // no fields: no price there
    // The reader fills this record instead of the program's current position.
    PositionRecords::stNormativRead into;
    TForm1Normativ reader(*form, into, {});
    std::vector<std::pair<int, long double>> got;
    reader.ReadNormativRayons({first.left(1), first.mid(1, 3), first.mid(4, 3), first.mid(7, 3)},
                              TForm1Normativ::Depth::Full, regions, [&](size_t, int result) {
                                  // The value is copied out at once, because the same record is
                                  // filled again for the next region.
                                  got.push_back({result, into.Values[1]});
                                  // Something else moves the handle in between.
                                  PositionLookups::Own(*form, part<MainWindowState>().PriceTables[1].get())->Last();
                              });
    // 100 + 20 + 2 for region 02, then 100 + 10 + 2 for region 01, and no price for 07, where C2
    // is back at -1 and not left at 112.
    const std::vector<std::pair<int, long double>> expected = {{1, 122}, {1, 112}, {0, -1}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, "01") << "the current region stays";
}

// The type and the region can be handed to the reader. They must take the place of the installed
// ones for that read only, without being written into the program's state.
TEST_F(Reader, AnotherBaseIsReadWithItsOwnTypeAndRegion)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    const QByteArray norm = key("Е01-01-001-01");
    // C5 exists only as a plain field, so the base type decides whether a read succeeds, while the
    // region decides which C2 is seen.
    adoptPrice('e', makeTable("z_poz_e.dbf",
                              {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2_R01:7", "C3_R01:7", "C4_R01:7", "C5:7",
                               "C2_R02:7", "C3_R02:7", "C4_R02:7"},
                              {with(keyFields(norm), {{"C2_R01", pack("1", 7)},
                                                      {"C3_R01", pack("2", 7)},
                                                      {"C4_R01", pack("3", 7)},
                                                      {"C5", pack("4", 7)},
                                                      {"C2_R02", pack("21", 7)},
                                                      {"C3_R02", pack("22", 7)},
                                                      {"C4_R02", pack("23", 7)}})}));
    // A copy of the current region with another number, so that all its other parts stay valid.
    RegionState::sRayon second = regions.CurRayon;
    second.RAYON = QStringLiteral("02");
    const PositionKey k{norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    // In both cases of type 4 the read fails at C5, after C2 was already stored. That is why c2 is
    // 1 or 21 although the result is 0.
    const struct {
        const char* type;
        std::optional<RegionState::sRayon> region;
        int result;
        long double c2;
    } cases[] = {
        {"G", std::nullopt, 1, 1}, // C5 falls back to the plain field in a base "G"
        {"4", std::nullopt, 0, 1}, // not in a base "4": no price
        {"G", second, 1, 21},
        {"4", second, 0, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.region ? " 02" : " current"));
        // A new record for each case, so that a price cannot be left over from the case before.
        PositionRecords::stNormativRead into;
        EXPECT_EQ(
            TForm1Normativ(*form, into, {c.region, &state.Base, QString::fromLatin1(c.type)}).ReadNormativ(k, true),
            c.result);
        EXPECT_EQ(into.Values[1], c.c2);
    }
    // The installed type is still G and the region still 01, even after reads that were given "4"
    // and "02".
    EXPECT_EQ(state.Install.TipNB, "G");
    EXPECT_EQ(regions.CurRayon.RAYON, "01");
}

// Marks records of a file deleted, by record number.
void deleteRecords(const QString& path, std::initializer_list<quint32> recNos)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (quint32 recNo : recNos) {
        ASSERT_TRUE(t.GotoBookmark({recNo}));
        t.Delete();
    }
}

// Reading many regions in one go is checked against the plain way, one new reader for each region.
// The two must agree in the result and in the whole record after every region, for each depth and
// in both orders.
TEST_F(Reader, AReadInManyRegionsGivesTheReadsOfOneRegionAtATime)
{
    const QByteArray rate = key("Е01-01-001-01"), relisted = key("Е01-01-001-02"), gone = key("Е01-01-001-03"),
                     absent = key("Е01-01-001-04"), material = key("С101-0001"), odd = key("С101-0002");
    // The prices again name their source: base 100, region 2 and C3 give 123.25. C5PR exists for
    // region 01 only, so what a region without it does to that member is compared as well.
    auto rates = [&](const QByteArray& k, int base) {
        std::map<QString, QByteArray> r = with(keyFields(k), {{"MAS", pack("12.5", 10)},
                                                              {"MAS_KEI", "07"},
                                                              {"MAS_NAIM", CodePage::toOem(u"тонна")},
                                                              {"TRUD_2", pack("3.25", 5)},
                                                              {"U_KOD", pack("42", 5)},
                                                              {"ENERG", "E1"}});
        for (int region : {1, 2, 4})
            for (int c = 2; c <= (region == 4 ? 4 : 5); ++c) // region 04 has no C5: no price there
                r[QStringLiteral("C%1_R0%2").arg(c).arg(region)] =
                    pack(QByteArray::number(base + 10 * region + c) + ".25", 7);
        r["C5PR_R01"] = pack("-0.5", 7);
        return r;
    };
    QStringList rateFields = {"TIP:1",       "SBOR:3",   "TABL:3",  "POZ:3",    "MAS:10",    "MAS_KEI:2",
                              "MAS_NAIM:30", "TRUD_2:5", "U_KOD:5", "ENERG:10", "C5PR_R01:7"};
    // The same bounds as in the loop that fills the rows. If one is changed the other must follow,
    // or a row would name a field that the file does not have.
    for (int region : {1, 2, 4})
        for (int c = 2; c <= (region == 4 ? 4 : 5); ++c)
            rateFields << QStringLiteral("C%1_R0%2:7").arg(c).arg(region);
    // A deleted older row of a position before its live one, and a deleted position.
    const QString ratesPath = makeTable(
        "z_poz_e.dbf", rateFields, {rates(relisted, 900), rates(rate, 100), rates(relisted, 200), rates(gone, 300)});
    deleteRecords(ratesPath, {1, 4});
    adoptPrice('e', ratesPath);
    // Region 02 has no STORE and TR fields and region 04 has none at all, so the optional members
    // and the failing reads both occur for materials too.
    adoptPrice('c', makeTable("z_poz_c.dbf",
                              {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C5_R01:7", "TN5_R01:7", "STORE_R01:7", "TR_R01:7",
                               "C5_R02:7", "TN5_R02:7", "CLASS:10", "KTR:10", "VOLUME:N:12:3", "VOLUME_KEI:2"},
                              {with(keyFields(material), {{"C5_R01", pack("200.55", 7)},
                                                          {"TN5_R01", pack("204.56", 7)},
                                                          {"STORE_R01", pack("2", 7)},
                                                          {"TR_R01", pack("0.0000001", 7)},
                                                          {"C5_R02", pack("1e3", 7)},
                                                          {"TN5_R02", pack("-3.5", 7)},
                                                          {"CLASS", "2"},
                                                          {"KTR", CodePage::toOem(u"ТК-7")},
                                                          {"VOLUME", "      -1.500"},
                                                          {"VOLUME_KEI", "12"}}),
                               // Bytes that unpack as "?", a number cut short by blanks.
                               with(keyFields(odd), {{"C5_R01", QByteArray("\x00\x5f\x66", 3)},
                                                     {"TN5_R01", pack("12 5", 7)},
                                                     {"C5_R02", QByteArray("\x66\x20\x67", 3)},
                                                     {"TN5_R02", pack("", 7)}})}));

    std::vector<RegionState::sRayon> regions(5);
    // The regions are 01, 02, 03, 04 and 01 again. The repetition shows whether a region read a
    // second time, after two failures, still gives the same as the first time.
    for (size_t i = 0; i < regions.size(); ++i)
        regions[i].RAYON = QStringLiteral("0%1").arg(std::array{1, 2, 3, 4, 1}[i]); // 03 has no fields
    // What the record held before: members a read leaves keep it.
    PositionRecords::stNormativRead before;
    // Values that the files do not contain, so a member that one way clears and the other leaves
    // shows up as a difference.
    before.Values.fill(7);
    before.Normativ.EdRaszenka.MAS = before.Trud2Text = before.Normativ.Material.CLASS = QStringLiteral("old");
    before.Normativ.EdRaszenka.NR_R = 9;

    using Depth = TForm1Normativ::Depth;
    PositionRecords::stNormativRead into;
    // It is made outside the loops on purpose: what it keeps from one key, depth or order must not
    // affect the next read.
    TForm1Normativ reader(*form, into); // one reader: its region sets kept between reads
    int read = 0;
    for (const QByteArray& k : {rate, relisted, gone, absent, material, odd})
        for (Depth depth : {Depth::Prices, Depth::Plain, Depth::Full})
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(CodePage::fromOem(k).toStdString() + " depth " + std::to_string(int(depth)) +
                             (reversed ? " reversed" : ""));
                std::vector<RegionState::sRayon> order = regions;
                if (reversed)
                    std::reverse(order.begin(), order.end());
                const PositionKey key{k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)};
                // One region a read, each over the record the read before left.
                PositionRecords::stNormativRead one = before;
                std::vector<std::pair<int, QStringList>> expected;
                for (const RegionState::sRayon& r : order) {
                    TForm1Normativ single(*form, one, {r, nullptr, {}});
                    // Prices alone are read by ReadCena. The other two depths go through
                    // ReadNormativ, with the flag set for Full and cleared for Plain.
                    const int result =
                        depth == Depth::Prices ? single.ReadCena(key) : single.ReadNormativ(key, depth == Depth::Full);
                    expected.push_back({result, flatten(one)});
                    read += result;
                }
                // Both ways have to start from the same record, or the members that a read leaves
                // alone would differ.
                into = before;
                std::vector<std::pair<int, QStringList>> got;
                reader.ReadNormativRayons(key, depth, order, [&](size_t, int result) {
                    // The record is flattened inside the callback, as the next region overwrites
                    // it.
                    got.push_back({result, flatten(into)});
                });
                EXPECT_EQ(got, expected);
            }
    // Agreement alone would also hold if nothing were ever found. Four positions are found in
    // three of the five listed regions, 12 reads, for 3 depths and 2 orders: 72 in all. The
    // deleted and the absent position add nothing, nor do regions 03 and 04.
    EXPECT_EQ(read, 2 * 3 * 12) << "four positions in 01, 02 and 01 again";
}

// An empty key is turned away before the values are reset. A read that fails later does change
// them, so the 7 in every place tells the two apart.
TEST_F(Reader, AnEmptyKeyChangesNothing)
{
    PositionState& position = part<PositionState>();
    position.CurValues.fill(7);
    EXPECT_EQ(TForm1Normativ(*form).ReadNormativ({"", "", "", ""}, true), 0);
    for (long double v : position.CurValues)
        EXPECT_EQ(v, 7.0L);
}

} // namespace
