// The writers of transferred prices on price files of demo base G's layout:
// a material's pair with and without the split into release price, transport
// and storage costs, a machine's pair, and the question whether a base's
// material prices have the transport and storage fields of a region. Every
// character field of a row starts marked, so each write shows.

#include "edits/EditingFixture.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "core/ClGetKod.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "regions/TForm1CenaResursRayon.h"
#include "transport/TransportSources.h"

using namespace testing_support;

namespace {

// Runs the writers of TForm1CenaResursRayon on small price tables built for each case and compares
// rows byte by byte. SetUp turns two codes into position keys, one that gets a row and one that
// has none, and keeps a copy of the region. Most material tests follow one path: materials()
// rebuilds z_poz_c.dbf, seek() finds the row, rowBytes() takes its bytes, the writer runs, and
// after a second seek() expectRow() allows only the named fields to differ. The last test leaves
// these tables aside and asks HasTrStoreFields about a base in a folder of its own.
class PriceWriters : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        ClGetKod split(*part<MainWindowState>().CommonDll, QStringLiteral("G"));
        ClGetKod::Parts p;
        ASSERT_TRUE(split.SplitKod(QStringLiteral("С101-0001"), 'G', false, p));
        material = {p.tip, p.sbor, p.tabl, p.poz};
        ASSERT_TRUE(split.SplitKod(QStringLiteral("С101-0002"), 'G', false, p));
        missing = {p.tip, p.sbor, p.tabl, p.poz};
        // A copy by value, taken before the window's region is changed to 09, so the calls below
        // still get 01 / 02.
        region = part<RegionState>().CurRayon; // the group of "01" / "02"
        // The writers take the region they are given, never the window's.
        part<RegionState>().CurRayon.RAYON = QStringLiteral("09");
        part<RegionState>().CurRayon.RAYON_X = QStringLiteral("09");
    }

    // z_poz_c.dbf with the material's row and its STORE_PRC (when the file
    // has it: optional) set to `percent`, without the fields named in `without`.
    dbf::Table& materials(const QByteArray& percent, const QList<QByteArray>& without = {}, bool optional = true)
    {
        const schema::Table& table = schema::table(schema::TableId::ZPozC);
        QList<schema::Field> fields = table.fieldsFor(QStringLiteral("G"), optional);
        fields += schema::regionFields(table, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("3")}).fields;
        fields.removeIf([&](const schema::Field& f) { return without.contains(f.name); });
        core_test::Row row = markedRow(schema::TableId::ZPozC, "G", material.tip, material.poz);
        // markedRow fills in kSbor and kTabl; without the material's own parts here, seek() would
        // not find the row.
        row["SBOR"] = material.sbor;
        row["TABL"] = material.tabl;
        // Values for columns this file does not have are dropped, such as STORE_R01 when `without`
        // names it. keys() gives a separate list, so removing from the row does not disturb the
        // loop.
        for (const QByteArray& name : row.keys())
            if (std::none_of(fields.begin(), fields.end(), [&](const schema::Field& f) { return f.name == name; }))
                row.remove(name);
        const QString path = folder + QStringLiteral("/z_poz_c.dbf");
        // A test calls this once per case, so the file of the case before has to go first.
        QFile::remove(path);
        core_test::makeTableOfFields(path, fields, {row});
        dbf::Table& t = adoptPrice('c', path);
        // STORE_PRC is there only with the optional fields. It is set through the open table
        // because the packed text depends on the field's size.
        if (optional) {
            seek(t);
            t.Edit();
            t.FieldByName("STORE_PRC").SetAsString(packedField(percent, t.FieldByName("STORE_PRC").Size()));
            t.Post();
        }
        return t;
    }

    // Returns void because ASSERT_TRUE needs that. A failed search therefore ends only this
    // function, and the calling test goes on.
    void seek(dbf::Table& t)
    {
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({material.tip, material.sbor, material.tabl, material.poz}));
    }

    // WriteCenaMaterialRayon takes its address, and a null pointer there means that no split is
    // asked for; CalcTrZsrMaterial takes the split itself.
    const TForm1CenaResursRayon::TrSplit split = &transport::CalcTRFromProcent;
    // `missing` is a well-formed key that no table here gets a row for.
    PositionKey material, missing;
    RegionState::sRayon region;
};

// The texts expected in region 01 of the row; fields not named keep their bytes.
using Texts = std::map<QByteArray, QByteArray>;

TEST_F(PriceWriters, AMaterialsPairWithAndWithoutTheSplit)
{
    const struct {
        const char* name;
        QByteArray percent; // STORE_PRC, empty: 0
        // c goes to C5_R01 and t to TN5_R01. For t, 0 empties the field while -1 leaves its old
        // bytes in place.
        long double c, t;
        bool split;
        Texts written;
        // The estimate price handed back through the last argument. It follows a recalculation
        // (101.62 becomes 101.63) but not the rounding of the field: 1.123456789 comes back whole
        // though C5_R01 holds 1.1234568.
        long double stored;
    } cases[] = {
        // 104*2/100/1.02 = 2.0392 -> 2.04; TR = 104-80-2.04 = 21.96;
        // ZSR = (80+21.96)*0.02 = 2.0392 -> 2.04; 80+21.96+2.04 = 104.00.
        {"the parts add up",
         "2",
         104,
         80,
         true,
         {{"C5_R01", "104"}, {"TN5_R01", "80"}, {"STORE_R01", "2.04"}, {"TR_R01", "21.96"}},
         104},
        // 101.62*0.012/1.012 = 1.2049 -> 1.20; TR = 0.42; ZSR = 100.42*0.012 =
        // 1.20504 -> 1.21; 100+0.42+1.21 = 101.63 is what C5_R holds.
        {"the estimate price recalculated",
         "1.2",
         101.62L,
         100,
         true,
         {{"C5_R01", "101.63"}, {"TN5_R01", "100"}, {"STORE_R01", "1.21"}, {"TR_R01", "0.42"}},
         101.63L},
        // 100*2/102 = 1.96 is not below 100-99 = 1: no split.
        {"too small to hold the parts", "2", 100, 99, true, {{"C5_R01", "100"}, {"TN5_R01", "99"}}, 100},
        {"no percent", "", 104, 80, true, {{"C5_R01", "104"}, {"TN5_R01", "80"}}, 104},
        {"a release price of 0", "2", 104, 0, true, {{"C5_R01", "104"}, {"TN5_R01", ""}}, 104},
        {"no split asked", "2", 104, 80, false, {{"C5_R01", "104"}, {"TN5_R01", "80"}}, 104},
        {"a price of 0 is an empty text", "2", 0, 80, true, {{"C5_R01", ""}, {"TN5_R01", "80"}}, 0},
        {"no release price in the source", "2", 104, -1, true, {{"C5_R01", "104"}}, 104},
        {"at most 7 decimals", "", 1.123456789L, 2, false, {{"C5_R01", "1.1234568"}, {"TN5_R01", "2"}}, 1.123456789L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each case, so a TR_R01 or STORE_R01 written by one case cannot pass for
        // the result of the next.
        dbf::Table& t = materials(c.percent);
        seek(t);
        // Taken after materials() has posted STORE_PRC, so the percent does not count as a change
        // made by the writer.
        const auto before = rowBytes(t);
        // No case expects -5, so a result the writer never sets shows, even in the case whose
        // price is 0.
        long double stored = -5;
        EXPECT_TRUE(TForm1CenaResursRayon(*form).WriteCenaMaterialRayon(material, region, c.c, c.t,
                                                                        c.split ? &split : nullptr, &stored));
        EXPECT_NEAR(double(stored), double(c.stored), 1e-9);
        // The row is looked up again, so the check does not depend on where the writer leaves the
        // table.
        seek(t);
        expectRow(t, before, c.written);
    }
}

TEST_F(PriceWriters, TheSplitWritesTheFieldsTheFileHas)
{
    // The storage cost of 2.04 has no field to go to here. The other three parts are still
    // written, and TR_R01 is the same 21.96 as in the full table.
    dbf::Table& t = materials("2", {"STORE_R01"});
    seek(t);
    const auto before = rowBytes(t);
    EXPECT_TRUE(TForm1CenaResursRayon(*form).WriteCenaMaterialRayon(material, region, 104, 80, &split));
    seek(t);
    expectRow(t, before, {{"C5_R01", "104"}, {"TN5_R01", "80"}, {"TR_R01", "21.96"}});

    // Without STORE_PRC nothing is split.
    dbf::Table& plain = materials("2", {}, false);
    // The plain table has its own `before` bytes, since its row lacks STORE_PRC and cannot be
    // compared with the first one.
    seek(plain);
    const auto plainBefore = rowBytes(plain);
    EXPECT_TRUE(TForm1CenaResursRayon(*form).WriteCenaMaterialRayon(material, region, 104, 80, &split));
    seek(plain);
    expectRow(plain, plainBefore, {{"C5_R01", "104"}, {"TN5_R01", "80"}});
}

TEST_F(PriceWriters, TheSplitListsEachRecalculatedPrice)
{
    dbf::Table& t = materials("1.2");
    QStringList lines;
    // Starts above 0 to show that the caller's count is carried on: it is raised to 5 first, and
    // the line then begins with "5:".
    int counter = 4;
    long double estimate = 0;
    TForm1CenaResursRayon writer(*form);
    EXPECT_TRUE(writer.CalcTrZsrMaterial(t, material, region, 101.62L, 100, split, counter, &lines, &estimate));
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(lines, QStringList{QStringLiteral(
                         "5: У ресурса С101-0001 для района 01 пересчитана сметная цена 101.62 -> 101.63.\n")});
    EXPECT_NEAR(double(estimate), 101.63, 1e-9);
    seek(t);
    // Compares the packed bytes, so the recalculated 101.63 must be in the file and not just in
    // `estimate`.
    EXPECT_EQ(stored(t, "C5_R01"), packedField("101.63", t.FieldByName("C5_R01").Size()));

    // Parts that add up: no line, the counter stays.
    dbf::Table& whole = materials("2");
    // Only the list is emptied; the counter keeps its 5, which the last check relies on. 104
    // splits into 80 + 21.96 + 2.04 with nothing left over, so no price changes.
    lines.clear();
    EXPECT_TRUE(writer.CalcTrZsrMaterial(whole, material, region, 104, 80, split, counter, &lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(counter, 5);
}

TEST_F(PriceWriters, AMissingRowOrFieldGroupWritesNothing)
{
    dbf::Table& t = materials("2");
    const QString path = folder + QStringLiteral("/z_poz_c.dbf");
    // The bytes of the whole file, taken once its row is complete. The single comparison at the
    // end covers all four refused calls.
    const QByteArray file = bytesOf(path);
    RegionState::sRayon other = region;
    // The file has no price fields for 05, so the call fails although the material's row exists.
    other.RAYON = QStringLiteral("05");
    TForm1CenaResursRayon writer(*form);
    EXPECT_FALSE(writer.WriteCenaMaterialRayon(missing, region, 104, 80, &split));
    EXPECT_FALSE(writer.WriteCenaMaterialRayon(missing, region, 104, 80));
    EXPECT_FALSE(writer.WriteCenaMaterialRayon(material, other, 104, 80, &split));
    int counter = 0;
    EXPECT_FALSE(writer.CalcTrZsrMaterial(t, missing, region, 104, 80, split, counter, nullptr));
    EXPECT_EQ(bytesOf(path), file);
}

TEST_F(PriceWriters, AMachinesPairGoesIntoTheRegionsMachineFields)
{
    const QString path =
        makePrice(schema::TableId::ZPozX, "G", {markedRow(schema::TableId::ZPozX, "G", material.tip, material.poz)});
    dbf::Table& t = adoptPrice('x', path);
    // markedRow keys the row by kSbor/kTabl.
    const PositionKey key{material.tip, kSbor, kTabl, material.poz};
    // Held to the end of the test, because FindKey is called here directly and more than once,
    // without seek().
    TagScope tag(t, QStringLiteral("TSTP_IND"));
    ASSERT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
    const auto before = rowBytes(t);
    TForm1CenaResursRayon writer(*form);
    // The fields end in 02, the region's RAYON_X, and not in 01 as for materials. A price of 0
    // again gives an empty text: 12.5 and 0 become "12.5" and "".
    EXPECT_TRUE(writer.WriteCenaMashineRayon(key, region, 12.5L, 0));
    ASSERT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
    expectRow(t, before, {{"C3_X02", "12.5"}, {"C4_X02", ""}});
    const QByteArray file = bytesOf(path);
    // Only the last part of the key differs from the row, so a match on the first three is not
    // enough.
    EXPECT_FALSE(writer.WriteCenaMashineRayon({key.tip, key.sbor, key.tabl, missing.poz}, region, 1, 1));
    EXPECT_EQ(bytesOf(path), file);
}

TEST_F(PriceWriters, WhetherABaseHasTheTransportAndStorageFieldsOfARegion)
{
    const QString base = root + QStringLiteral("/other");
    QDir().mkpath(base + QStringLiteral("/ZEN"));
    const schema::Table& table = schema::table(schema::TableId::ZPozC);
    QList<schema::Field> fields = table.fieldsFor(QStringLiteral("G"), true);
    fields += schema::regionFields(table, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("3")}).fields;
    const QString file = base + QStringLiteral("/ZEN/z_poz_c.dbf");
    // No rows are needed: the answer depends on which fields the file has.
    core_test::makeTableOfFields(file, fields, {});
    const QByteArray bytes = bytesOf(file);
    EXPECT_TRUE(TForm1CenaResursRayon::HasTrStoreFields(base, QStringLiteral("01")));
    // The folder may be given with or without a closing slash.
    EXPECT_TRUE(TForm1CenaResursRayon::HasTrStoreFields(base + u'/', QStringLiteral("01")));
    EXPECT_FALSE(TForm1CenaResursRayon::HasTrStoreFields(base, QStringLiteral("02")));
    EXPECT_EQ(bytesOf(file), bytes) << "another base is only read";

    // TR_R01 stays in the file, so this shows that one field of the two does not make a yes.
    fields.removeIf([](const schema::Field& f) { return f.name == "STORE_R01"; });
    QFile::remove(file);
    core_test::makeTableOfFields(file, fields, {});
    EXPECT_FALSE(TForm1CenaResursRayon::HasTrStoreFields(base, QStringLiteral("01"))) << "TR_R01 alone";

    // The message has to be announced before the call that shows it. The count of 1 below also
    // means that the calls above, which found their file, showed none.
    ui.messages.expect(QStringLiteral("/nowhere/ZEN/z_poz_c.dbf\nне найден!"));
    EXPECT_FALSE(TForm1CenaResursRayon::HasTrStoreFields(root + QStringLiteral("/nowhere"), QStringLiteral("01")));
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

} // namespace
