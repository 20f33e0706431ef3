// The regional calculation-parameter fields of z_poz_u.dbf: added once per
// region, records kept, a complete file left alone, regions past the field
// limit named in one warning.

#include "copypaste/TForm1CalcParamFields.h"

#include "core/TCreateDbfTable.h"
#include "edits/EditingFixture.h"
#include "platform/dbf/Restructure.h"

using namespace testing_support;

namespace {

// The regions live in the form's RegionState and the table in its price slot 'u', so a test sets
// both up through prepare, runs the command on the form, and then judges the outcome by the table
// in the slot and the bytes on disk.
class TForm1CalcParamFieldsTest : public EditingFixture {
protected:
    // A unit-rate file without regional fields, in its slot, and the regions.
    QString prepare(const QStringList& rayons)
    {
        RegionState& regions = PartOf<RegionState>(*form);
        core_test::Row row;
        row["TIP"] = CodePage::toOem(u"Е");
        row["SBOR"] = kSbor;
        row["TABL"] = kTabl;
        row["POZ"] = "\x55\x56\x20";
        const QString path = makePrice(schema::TableId::ZPozU, QStringLiteral("G"), {row}, true);
        adoptPrice('u', path);
        // The list is emptied first, so the number of fields added depends on the given regions
        // alone.
        regions.RayonList.clear();
        for (const QString& r : rayons) {
            RegionState::sRayon region;
            region.RAYON = r;
            regions.RayonList.push_back(region);
        }
        return path;
    }
    dbf::Table& table() { return adoptedU(); }
    dbf::Table& adoptedU()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // The position of 'u' in priceKinds is also the index of its table in PriceTables; the two
        // must keep the same order.
        const char* at = std::strchr(schema::priceKinds, 'u');
        dbf::Table* t = state.PriceTables[size_t(at - schema::priceKinds)].get();
        if (!t)
            throw std::runtime_error("the unit-rate price file is not open");
        return *t;
    }
};

} // namespace

TEST_F(TForm1CalcParamFieldsTest, EveryRegionGetsItsFieldsOnce)
{
    RegionState& regions = PartOf<RegionState>(*form);
    const QString path = prepare({QStringLiteral("A"), QStringLiteral("B1")});
    const int before = table().FieldCount();
    TForm1CalcParamFields(*form).AddCalcParamFields();
    ASSERT_TRUE(adoptedU().Active()) << "reopened";
    // The table is looked up again after the run, because reopening may have put another object
    // into the slot and an earlier reference could dangle.
    dbf::Table& t = adoptedU();
    // A region brings 32 fields, so two regions add 64; with the third one below the total is 96.
    EXPECT_EQ(t.FieldCount(), before + 64);
    const struct {
        const char* name;
        int width;
    } fields[] = {{"USENRB_RA", 1}, {"NR_BAS_RB1", 7}, {"TN5PR_RA", 7}, {"OBTEX_RB1", 7}, {"USESPT_RB1", 1}};
    for (const auto& f : fields) {
        ASSERT_TRUE(t.FindField(f.name)) << f.name;
        EXPECT_EQ(t.FieldByName(f.name).Size(), f.width) << f.name;
    }
    EXPECT_EQ(t.RecordCount(), 1u) << "records kept";
    t.First();
    EXPECT_EQ(stored(t, "POZ"), QByteArray("\x55\x56\x20"));

    // Complete: the file is not rewritten.
    const QByteArray bytes = bytesOf(path);
    // Equal bytes alone would also fit a rewrite with the same content; the unchanged modification
    // time rules that out.
    const QDateTime written = QFileInfo(path).lastModified();
    TForm1CalcParamFields(*form).AddCalcParamFields();
    EXPECT_EQ(bytesOf(path), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    EXPECT_TRUE(adoptedU().Active());
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    // A new region adds only its own fields.
    RegionState::sRayon c;
    // The code is given in lower case with a trailing blank, yet its fields are looked up with the
    // plain suffix RC.
    c.RAYON = QStringLiteral("c ");
    regions.RayonList.push_back(c);
    TForm1CalcParamFields(*form).AddCalcParamFields();
    EXPECT_EQ(adoptedU().FieldCount(), before + 96);
    EXPECT_TRUE(adoptedU().FindField("C5OSNV_RC"));
}

TEST_F(TForm1CalcParamFieldsTest, RegionsPastTheFieldLimitAreNamedOnce)
{
    QStringList rayons;
    for (int i = 1; i <= 70; ++i)
        rayons << QString::number(i);
    prepare(rayons);
    const int before = table().FieldCount();
    // A region fits with all its 32 fields or not at all, hence the integer division: 240 free
    // fields would take 7 regions, using 224 and leaving 16 unused.
    const int fit = (std::min(TCreateDbfTable().MaxFieldCount(), dbf::kMaxFieldCount) - before) / 32;
    ASSERT_LT(fit, 70);
    // The warning starts its list with the first region left out: if 7 fit, it reads ": 8, " and
    // runs on to 70.
    ui.messages.expect(QStringLiteral(": %1, ").arg(fit + 1));
    TForm1CalcParamFields(*form).AddCalcParamFields();
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown().front().text.endsWith(QStringLiteral("70.")));
    EXPECT_EQ(adoptedU().FieldCount(), before + 32 * fit);
    EXPECT_TRUE(adoptedU().FindField(QStringLiteral("OBTEX_R%1").arg(fit)));
    EXPECT_FALSE(adoptedU().FindField(QStringLiteral("TN5PR_R%1").arg(fit + 1)));
}

TEST_F(TForm1CalcParamFieldsTest, AClosedTableIsLeftAlone)
{
    const QString path = prepare({QStringLiteral("A")});
    const QByteArray bytes = bytesOf(path);
    // The slot keeps its table object, now inactive, so the command meets a closed table and not
    // an empty slot.
    adoptedU().Close();
    TForm1CalcParamFields(*form).AddCalcParamFields();
    EXPECT_EQ(bytesOf(path), bytes);
}

TEST_F(TForm1CalcParamFieldsTest, AFailedRestructureLeavesTheFileWhole)
{
    // The fields of a long region code are names no table may hold.
    const QString path = prepare({QStringLiteral("A"), QStringLiteral("LONGCODE")});
    const QByteArray bytes = bytesOf(path);
    ui.messages.expect(QString());
    TForm1CalcParamFields(*form).AddCalcParamFields();
    EXPECT_EQ(ui.messages.pending(), 0) << "the restructurer's message";
    // Region A alone would be valid, so equal bytes also show that its fields were not added ahead
    // of the failure.
    EXPECT_EQ(bytesOf(path), bytes);
    EXPECT_TRUE(adoptedU().Active()) << "reopened";
}
