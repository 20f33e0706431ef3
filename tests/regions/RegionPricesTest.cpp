// The price look-ups and writers of a region: the overhead and profit of a
// transport position read for any region through a handle of its own, and the
// labour price written into a region's existing row.

#include "edits/EditingFixture.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "core/TypedNumber.h"
#include "regions/TForm1CenaResursRayon.h"
#include "regions/model/TForm1NrSpRayon.h"

#include "platform/dbf/Table.h"

using namespace testing_support;
using core_test::Row;

namespace {

// Three keys that differ only in their middle byte, 66, 67 and 68. The tests use 57 69 11 as the
// missing position: it has the same form, but no table here gets a row for it.
const QByteArray kPozA = "\x57\x66\x11", kPozB = "\x57\x67\x11", kPozC = "\x57\x68\x11";

class NrSp : public EditingFixture {
protected:
    // The base set-up runs first; tip is then ready before a test builds a key with it.
    void SetUp() override
    {
        EditingFixture::SetUp();
        tip = CodePage::toOem(u"т");
    }

    // Gives the four key fields only. Prices and marks are set afterwards through fill(), so a row
    // that is never filled stands for a position without prices.
    Row row(const QByteArray& poz) const { return {{"TIP", tip}, {"SBOR", kSbor}, {"TABL", kTabl}, {"POZ", poz}}; }

    // Sets the fields of the row with POZ `poz`: "=" first stores the rest as
    // it is, other texts are packed at the field's width.
    void fill(dbf::Table& t, const QByteArray& poz, const std::map<QByteArray, QByteArray>& values)
    {
        // The key parts go in index order: TIP, SBOR, TABL, POZ. A failed ASSERT leaves fill()
        // only, not the test that called it, and the row is then not edited.
        ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, poz}));
        t.Edit();
        for (const auto& [name, text] : values) {
            dbf::Field& f = t.FieldByName(QLatin1String(name));
            // "=*" stores a bare "*" and "= " a single blank, while "12.5" is packed. An empty
            // text has no "=" and so takes the packing branch too.
            f.SetAsString(text.startsWith('=') ? text.mid(1) : packedField(text, f.Size()));
        }
        t.Post();
    }

    // The type letter in OEM bytes, as the key fields hold it. The labour test uses a letter of
    // its own instead.
    QByteArray tip;
};

TEST_F(NrSp, TheRegionsValuesAreReadWithoutMovingTheWindowsTable)
{
    RegionState& regions = part<RegionState>();
    // The adopted table is the one the window works with, and the reference lets the test watch
    // its current row while the reader looks elsewhere.
    dbf::Table& t = adoptPrice('t', makePrice(schema::TableId::ZPozT, "G", {row(kPozA), row(kPozB), row(kPozC)}));
    fill(t, kPozA,
         {{"NR_R01", "12.5"}, {"NR_PRC_R01", "95"}, {"SP_R01", "3.25"}, {"VKL_NR_SP", "=*"}, {"K_MAS_N_B", "0.75"}});
    // Covers two rules at once: a mark other than "*" does not count, and a K_MAS_N_B that is
    // present but empty reads as 1.
    fill(t, kPozB, {{"SP_PRC_R01", "65"}, {"VKL_NR_SP", "=1"}, {"K_MAS_N_B", ""}});
    // K_MAS_N_B is not filled here at all, and the expected factor is again 1.
    fill(t, kPozC, {{"NR_R01", "7"}, {"VKL_NR_SP", "= "}});
    // Parks the table on the middle row, so that the look-ups of the first, the third and the
    // missing position would each show up as a changed record number if they moved it.
    ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, kPozB}));
    const quint32 recno = t.RecNo();

    // The row is still found for such a region. The mark and K_MAS_N_B belong to the whole row and
    // are read as usual (true and 0.75); only the four regional values come back as 0.
    RegionState::sRayon other; // a region without fields in the file
    other.RAYON = QStringLiteral("05");
    const struct {
        const char* name;
        QByteArray poz;
        const RegionState::sRayon* region;
        bool found;
        TForm1NrSpRayon::Values values;
        // The factor is an in-out value: a found row replaces the 7 by its own factor or by 1, and
        // a missing position leaves it at 7.
        long double kMasNB; // the caller passes 7
    } cases[] = {
        {"all fields", kPozA, &regions.CurRayon, true, {true, 12.5L, 95, 3.25L, 0}, 0.75L},
        {"\"1\" is no mark, an empty K_MAS_N_B is 1", kPozB, &regions.CurRayon, true, {false, 0, 0, 0, 65}, 1},
        {"a blank mark", kPozC, &regions.CurRayon, true, {false, 7, 0, 0, 0}, 1},
        {"a region without the group", kPozA, &other, true, {true, 0, 0, 0, 0}, 0.75L},
        {"a missing position", "\x57\x69\x11", &regions.CurRayon, false, {}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from values no case expects, so a look-up that finds nothing has to reset the
        // result and not merely leave it alone.
        TForm1NrSpRayon::Values out{true, 1, 2, 3, 4};
        long double k = 7;
        EXPECT_EQ(TForm1NrSpRayon(*form).GetNrSpRayon(*c.region, {tip, kSbor, kTabl, c.poz}, out, k), c.found);
        EXPECT_EQ(out.vkl, c.values.vkl);
        EXPECT_DOUBLE_EQ(double(out.nr), double(c.values.nr));
        EXPECT_DOUBLE_EQ(double(out.nrPrc), double(c.values.nrPrc));
        EXPECT_DOUBLE_EQ(double(out.sp), double(c.values.sp));
        EXPECT_DOUBLE_EQ(double(out.spPrc), double(c.values.spPrc));
        EXPECT_DOUBLE_EQ(double(k), double(c.kMasNB));
        // Checked after each case, the missing position included, since a failed search could move
        // the table just as a successful one could.
        EXPECT_EQ(t.RecNo(), recno) << "the window's table stays on its row";
    }
}

// The one-region look-up serves as the reference: for each position, the list form has to give the
// same presence, values and factor.
TEST_F(NrSp, SeveralRegionsThroughOneHandleReadWhatEachRegionReads)
{
    RegionState& regionState = part<RegionState>();
    dbf::Table& t = adoptPrice('t', makePrice(schema::TableId::ZPozT, "G", {row(kPozA), row(kPozB)}));
    fill(t, kPozA, {{"NR_R01", "12.5"}, {"SP_PRC_R01", "65"}, {"VKL_NR_SP", "=*"}, {"K_MAS_N_B", "0.75"}});
    fill(t, kPozB, {{"NR_PRC_R01", "95"}, {"VKL_NR_SP", "= "}});
    ASSERT_TRUE(t.FindKey({tip, kSbor, kTabl, kPozB}));
    const quint32 recno = t.RecNo();
    RegionState::sRayon other; // without fields in the file
    other.RAYON = QStringLiteral("05");
    // The current region stands on both sides of one without fields. The answer must keep the
    // order and the duplicate, one entry for each region asked for, with nothing carried over from
    // its neighbour.
    const std::vector<RegionState::sRayon> regions = {regionState.CurRayon, other, regionState.CurRayon};
    // One reader serves all the look-ups below, so anything it kept from an earlier position or
    // region would spoil a later comparison.
    TForm1NrSpRayon reader(*form);
    // The last position has no row; the list then still has one entry for each region, each
    // without a value.
    for (const QByteArray& poz : {kPozA, kPozB, QByteArray("\x57\x69\x11")}) {
        SCOPED_TRACE(poz.toHex().toStdString());
        long double k = 7;
        const std::vector<std::optional<TForm1NrSpRayon::Values>> all =
            reader.GetNrSpRayons(regions, {tip, kSbor, kTabl, poz}, k);
        ASSERT_EQ(all.size(), regions.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            TForm1NrSpRayon::Values one;
            long double kOne = 7;
            // An entry with a value corresponds to true from the one-region form, and an empty
            // entry to false.
            ASSERT_EQ(all[i].has_value(), reader.GetNrSpRayon(regions[i], {tip, kSbor, kTabl, poz}, one, kOne));
            // Default values stand in for an empty entry, which is what the one-region form must
            // leave in its result for a missing position.
            const TForm1NrSpRayon::Values v = all[i].value_or(TForm1NrSpRayon::Values());
            EXPECT_EQ(v.vkl, one.vkl);
            EXPECT_EQ(std::vector<long double>({v.nr, v.nrPrc, v.sp, v.spPrc}),
                      std::vector<long double>({one.nr, one.nrPrc, one.sp, one.spPrc}));
            // The factor comes from the row and not from the region, so each single look-up has to
            // agree with the one factor of the list call.
            EXPECT_EQ(double(k), double(kOne));
        }
        EXPECT_EQ(t.RecNo(), recno) << "the window's table stays on its row";
        // Through a handle the caller keeps, left on another row: the same reads.
        dbf::Table own;
        // A second handle on the same file, separate from the window's. It needs the key index
        // selected before the reader can search through it.
        own.SetTableName(t.FilePath());
        own.Open();
        own.SetIndexName(QStringLiteral("TSTP_IND"));
        // Leaves the handle on the last row, so finding kPozA depends on a real search and not on
        // where the handle happens to stand.
        own.Last();
        long double kOwn = 7;
        const std::vector<std::optional<TForm1NrSpRayon::Values>> through =
            reader.GetNrSpRayons(regions, {tip, kSbor, kTabl, poz}, kOwn, &own);
        ASSERT_EQ(through.size(), all.size());
        for (size_t i = 0; i < all.size(); ++i) {
            ASSERT_EQ(through[i].has_value(), all[i].has_value());
            if (all[i]) {
                // The mark is turned into 1 or 0 so that one comparison covers all five values.
                EXPECT_EQ(std::vector<long double>({through[i]->nr, through[i]->nrPrc, through[i]->sp,
                                                    through[i]->spPrc, through[i]->vkl ? 1.0L : 0.0L}),
                          std::vector<long double>(
                              {all[i]->nr, all[i]->nrPrc, all[i]->sp, all[i]->spPrc, all[i]->vkl ? 1.0L : 0.0L}));
            }
        }
        EXPECT_EQ(double(kOwn), double(k));
        // The window's table must not move when the reader is given another handle either.
        EXPECT_EQ(t.RecNo(), recno);
    }
    long double k = 7;
    const std::vector<std::optional<TForm1NrSpRayon::Values>> first =
        reader.GetNrSpRayons(regions, {tip, kSbor, kTabl, kPozA}, k);
    // Both entries hold a value although the second region has no fields: an empty entry means no
    // row, not no prices.
    ASSERT_TRUE(first[0] && first[1]);
    EXPECT_EQ(double(first[0]->nr), 12.5);
    EXPECT_EQ(double(first[1]->nr), 0.0) << "each region reads its own fields";
    EXPECT_EQ(double(k), 0.75);
    // No regions give an empty list even though the position exists.
    EXPECT_TRUE(reader.GetNrSpRayons({}, {tip, kSbor, kTabl, kPozA}, k).empty());
    // From here the window's table is closed. The reader then answers with an empty entry for each
    // region, so callers can still index the result by region.
    t.Close();
    const std::vector<std::optional<TForm1NrSpRayon::Values>> closed =
        reader.GetNrSpRayons(regions, {tip, kSbor, kTabl, kPozA}, k);
    EXPECT_EQ(closed.size(), regions.size());
    EXPECT_TRUE(std::none_of(closed.begin(), closed.end(), [](const auto& v) { return v.has_value(); }))
        << "the file is not open";
}

TEST_F(NrSp, AFileWithoutTheOptionalFieldsOrNoFileAtAll)
{
    RegionState& regions = part<RegionState>();
    // Only the key and the plain prices: K_MAS_N_B keeps the caller's value.
    QList<schema::Field> fields;
    // Takes the regular field list and drops the two optional fields, so the file differs from a
    // full one in nothing else.
    for (const schema::Field& f : schema::table(schema::TableId::ZPozT).fieldsFor(u"G", false))
        if (f.name != "VKL_NR_SP" && f.name != "K_MAS_N_B")
            fields.append(f);
    const QString path = folder + QStringLiteral("/z_poz_t.dbf");
    core_test::makeTableOfFields(path, fields, {row(kPozA)});
    TForm1NrSpRayon reader(*form);
    TForm1NrSpRayon::Values out;
    long double k = 7;
    // The file already exists on disk at this point, yet the look-up fails: what counts is whether
    // the window has it open.
    EXPECT_FALSE(reader.GetNrSpRayon(regions.CurRayon, {tip, kSbor, kTabl, kPozA}, out, k)) << "the file is not open";
    adoptPrice('t', path);
    // The same reader object succeeds once the file is adopted, so the earlier failure is not
    // remembered.
    EXPECT_TRUE(reader.GetNrSpRayon(regions.CurRayon, {tip, kSbor, kTabl, kPozA}, out, k));
    // Without the mark field the mark reads as not set.
    EXPECT_FALSE(out.vkl);
    EXPECT_EQ(out.nr + out.nrPrc + out.sp + out.spPrc, 0);
    // An absent K_MAS_N_B leaves the caller's 7, unlike an empty one, which reads as 1 in the
    // first test.
    EXPECT_EQ(double(k), 7.0);
}

TEST_F(NrSp, TheLabourPriceGoesIntoTheGivenRegionsExistingRow)
{
    RegionState& regions = part<RegionState>();
    const QByteArray labourTip = CodePage::toOem(u"З");
    const QString path = makePrice(schema::TableId::ZPozL, "G",
                                   {markedRow(schema::TableId::ZPozL, "G", labourTip, kPozA),
                                    markedRow(schema::TableId::ZPozL, "G", labourTip, kPozB)});
    dbf::Table& t = adoptPrice('l', path);
    // The copy has to be taken before the next line changes the current region; it keeps the field
    // group of "01" that the writer is to use.
    RegionState::sRayon region = regions.CurRayon; // the group of "01"
    regions.CurRayon.RAYON = QStringLiteral("09"); // the current region plays no part
    const struct {
        const char* name;
        long double c1;
        // The text has no padding decimals: 300 is stored as "300", and 1.123456789 is cut to
        // seven decimals and rounded up from 1.12345678 to 1.1234568.
        QByteArray stored; // packed at the field's width
    } cases[] = {
        {"two decimals", 12.5L, "12.5"},
        {"at most 7 decimals, rounded", 1.123456789L, "1.1234568"},
        {"0 as an empty text", 0, ""},
        {"a whole price", 300, "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(t.FindKey({labourTip, kSbor, kTabl, kPozB}));
        // The cases write to the same row one after another, so the snapshot is taken anew each
        // time and already holds the price of the case before.
        const auto before = rowBytes(t);
        EXPECT_TRUE(TForm1CenaResursRayon(*form).WriteCenaResursRayon({labourTip, kSbor, kTabl, kPozB}, region, c.c1));
        // Searches again, so the comparison does not depend on where the write left the table.
        ASSERT_TRUE(t.FindKey({labourTip, kSbor, kTabl, kPozB}));
        // C2_R01 is the one field allowed to differ from the snapshot.
        expectRow(t, before, {{"C2_R01", c.stored}});
    }

    // Refusals leave the file as it was: no row of the key (none appended),
    // a region without the field, a price too long for it.
    const QByteArray file = bytesOf(path);
    RegionState::sRayon without = region;
    without.RAYON = QStringLiteral("05");
    TForm1CenaResursRayon writer(*form);
    // kPozC was never put into this table; the writer returns false and adds nothing.
    EXPECT_FALSE(writer.WriteCenaResursRayon({labourTip, kSbor, kTabl, kPozC}, region, 5));
    EXPECT_FALSE(writer.WriteCenaResursRayon({labourTip, kSbor, kTabl, kPozA}, without, 5));
    // A price that does not fit is reported by an exception, while a missing row or field is
    // reported by false. 1e30 has 31 whole digits.
    EXPECT_THROW(writer.WriteCenaResursRayon({labourTip, kSbor, kTabl, kPozA}, region, 1e30L), ETypedNumber);
    // Compares the whole file once after the three refusals, so a change outside the rows would be
    // noticed as well.
    EXPECT_EQ(bytesOf(path), file);
}

} // namespace
