// The field rules of each price kind, on a price file of the case's own in a
// copy of demo base G read as the second base: values worked by hand from
// the fields written.

#include "ground/TForm1.h"
#include "secondbase/WNormBase.h"

#include "core/TCommonDLL.h"
#include "core/TCreateDbfTable.h"
#include "core/WDbfFile.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

using namespace testing_support;

namespace {

using V = std::array<double, 9>;

struct FieldValue {
    const char* name;
    const char* text;     // packed as the library packs it
    bool damaged = false; // bytes that are no packed number
};

class KindRules : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        openInRegion(QStringLiteral("01"), 'c');
        other = root + QStringLiteral("/NB/OTHER_G");
        ASSERT_TRUE(copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
    }

    // Replaces the price file of a kind of the other base by one row of the
    // key with these fields (character fields of 7 bytes).
    void writePriceFile(char kind, const PositionKey& key, const std::vector<FieldValue>& values)
    {
        const QString path = other + QStringLiteral("/ZEN/z_poz_%1.dbf").arg(QChar::fromLatin1(kind));
        QFile::remove(path);
        TCreateDbfTable create;
        create.SetFileName(path);
        create.AddField(QStringLiteral("TIP"), 0, 1);
        create.AddField(QStringLiteral("SBOR"), 0, 3);
        create.AddField(QStringLiteral("TABL"), 0, 3);
        create.AddField(QStringLiteral("POZ"), 0, 3);
        for (const FieldValue& v : values)
            create.AddField(QString::fromLatin1(v.name), 0, 7);
        create.Create();
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, path, 0));
        t->Append();
        t->FieldByName("TIP").SetAsString(key.tip);
        t->FieldByName("SBOR").SetAsString(key.sbor);
        t->FieldByName("TABL").SetAsString(key.tabl);
        t->FieldByName("POZ").SetAsString(key.poz);
        for (const FieldValue& v : values) {
            dbf::Field& f = t->FieldByName(QLatin1String(v.name));
            f.SetAsString(v.damaged ? QByteArray(7, '\x01')
                                    : form->CommonDll->Upacks_u(QByteArray(v.text).leftJustified(14, ' ')));
        }
        t->Post();
        WDbfFile().Close(t);
    }

    V read(const PositionKey& key, long double* nr = nullptr)
    {
        WNormBase w(*form);
        w.SetPath(other, QStringLiteral("G"), form->Install.PathDop);
        w.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
        EXPECT_TRUE(w.Open());
        EXPECT_TRUE(w.FindPoz(key));
        WNormBase::CenaArray values;
        long double n = 0, s = 0;
        QString t1, t2, t3, t4;
        EXPECT_TRUE(w.GetCenaPoz(values, n, s, t1, t2, t3, t4));
        if (nr)
            *nr = n;
        V out;
        for (size_t i = 0; i < 9; ++i)
            out[i] = double(values[i]);
        return out;
    }

    QString other;
};

TEST_F(KindRules, EachKindTakesItsFieldsWithItsFallBacks)
{
    // C1..C5, Cena1, Cena2, Trud2, Trud4 by the rules of each kind.
    const struct {
        const char* name;
        char kind;
        std::vector<FieldValue> fields;
        V expected;
        double nr;
    } cases[] = {
        {"rate e: plain C2..C4 without the region's, C5_R01",
         'e',
         {{"C2", "1"}, {"C3", "2"}, {"C4", "3"}, {"C5_R01", "4"}, {"TRUD_2", "7"}},
         {-1, 1, 2, 3, 4, -1, -1, 7, 0},
         0},
        {"rate z: the region's fields before the plain ones",
         'z',
         {{"C2_R01", "1"}, {"C3_R01", "2"}, {"C4_R01", "3"}, {"C5_R01", "4"}, {"C2", "9"}, {"C5", "9"}},
         {-1, 1, 2, 3, 4, -1, -1, 0, 0},
         0},
        {"rate t with its overheads",
         't',
         {{"C2", "1"}, {"C3", "2"}, {"C4", "3"}, {"C5_R01", "4"}, {"NR_R01", "5"}},
         {-1, 1, 2, 3, 4, -1, -1, 0, 0},
         5},
        {"enlarged rate u: every component of the region",
         'u',
         {{"C1_R01", "1"}, {"C2_R01", "2"}, {"C3_R01", "3"}, {"C4_R01", "4"}, {"C5_R01", "5"}, {"NR_R01", "6"}},
         {1, 2, 3, 4, 5, 0, 0, 0, 0},
         6},
        {"enlarged rate u without C3_R01: that one none, the read goes on",
         'u',
         {{"C1_R01", "1"}, {"C2_R01", "2"}, {"C4_R01", "4"}, {"C5_R01", "5"}, {"NR_R01", "6"}},
         {1, 2, -1, 4, 5, 0, 0, 0, 0},
         6},
        {"enlarged rate u with C2_R01 not packed: that one none",
         'u',
         {{"C1_R01", "1"}, {"C2_R01", "", true}, {"C3_R01", "3"}, {"C4_R01", "4"}, {"C5_R01", "5"}},
         {1, -1, 3, 4, 5, 0, 0, 0, 0},
         0},
        {"machine x", 'x', {{"C3_X01", "11"}, {"C4_X01", "2"}, {"TRUD_4", "3"}}, {-1, -1, 11, 2, -1, 11, 2, 0, 3}, 0},
        {"machine x with C3_X01 not packed",
         'x',
         {{"C3_X01", "", true}, {"C4_X01", "2"}},
         {-1, -1, -1, 2, -1, -1, 2, 0, 0},
         0},
        {"material c of a base of type G", 'c', {{"C5_R01", "8"}, {"TN5_R01", "3"}}, {-1, -1, -1, 3, 8, 8, 3, 0, 0}, 0},
        {"freight g by belt", 'g', {{"C5_P01", "9"}}, {-1, -1, -1, -1, 9, 9, -1, 0, 0}, 0},
        {"price list p with TN5_R01: as a material",
         'p',
         {{"C5_R01", "8"}, {"TN5_R01", "3"}, {"C5_O", "1"}},
         {-1, -1, -1, 3, 8, 8, 3, 0, 0},
         0},
        {"price list p without TN5_R01, type G: C5_R01",
         'p',
         {{"C5_R01", "8"}, {"C5_O", "1"}},
         {-1, -1, -1, 0, 8, 8, -1, 0, 0},
         0},
        {"price list p without either: C5_O", 'p', {{"C5_O", "1"}}, {-1, -1, -1, 0, 1, 1, -1, 0, 0}, 0},
        {"equipment o: C5_O", 'o', {{"C5_O", "6"}, {"C5_R01", "8"}}, {-1, -1, -1, 0, 6, 6, -1, 0, 0}, 0},
        {"equipment o whose own file has TN5_R01: as a material",
         'o',
         {{"C5_R01", "8"}, {"TN5_R01", "3"}, {"C5_O", "6"}},
         {-1, -1, -1, 3, 8, 8, 3, 0, 0},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionKey key = plannedResource(c.kind);
        ASSERT_FALSE(key.tip.isEmpty());
        writePriceFile(c.kind, key, c.fields);
        long double nr = -5;
        const V got = read(key, &nr);
        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "value " << i;
        EXPECT_EQ(double(nr), c.nr);
    }
}

TEST_F(KindRules, LabourGoesToC2OrC4ByThePositionsNumber)
{
    const PositionKey key = plannedResource('l');
    writePriceFile('l', key, {{"C2_R01", "12.5"}});
    const V got = read(key);
    EXPECT_EQ(got[WNormBase::kCena1], 12.5);
    EXPECT_EQ(got[WNormBase::kCena2], -1);
    // The labour positions of the demo base are numbered below 1000.
    EXPECT_EQ(got[1], 12.5);
    EXPECT_EQ(got[3], -1);
}

TEST_F(KindRules, EquipmentIsPricedWhateverThePriceListFileHolds)
{
    // The price-list file has TN5_R01; the equipment's own file has none.
    writePriceFile('p', plannedResource('p'), {{"C5_R01", "8"}, {"TN5_R01", "3"}});
    const PositionKey key = plannedResource('o');
    writePriceFile('o', key, {{"C5_O", "6"}});
    const V got = read(key);
    EXPECT_EQ(got[WNormBase::kC5], 6);
    EXPECT_EQ(got[WNormBase::kCena1], 6);
}

TEST_F(KindRules, AValueThePositionLacksIsNeverAnEarlierPositions)
{
    // Two rates: the first with a row (TRUD_2 7, a mass), the second without one.
    const PositionKey first = plannedResource('e', 0);
    const PositionKey second = plannedResource('e', 1);
    writePriceFile('e', first, {{"C2", "1"}, {"C3", "2"}, {"C4", "3"}, {"C5_R01", "4"}, {"TRUD_2", "7"}, {"MAS", "5"}});
    WNormBase w(*form);
    w.SetPath(other, QStringLiteral("G"), form->Install.PathDop);
    w.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
    ASSERT_TRUE(w.Open());
    WNormBase::CenaArray values;
    long double nr, sp;
    QString t1, t2, t3, t4;
    ASSERT_TRUE(w.FindPoz(first));
    ASSERT_TRUE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));
    EXPECT_EQ(double(values[WNormBase::kTrud2]), 7.0);
    EXPECT_FALSE(t2.isEmpty());
    const WNormBase::stNormativ before = w.GetNormativ();
    EXPECT_EQ(w.GetNormativ().EdRaszenka.MAS_KEI, before.EdRaszenka.MAS_KEI) << "the same position twice";

    ASSERT_TRUE(w.FindPoz(second));
    ASSERT_TRUE(w.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));
    // C1..C5, Cena1, Cena2, Trud2, Trud4 of a position without a price row.
    const V none = {-1, -1, -1, -1, -1, 0, 0, 0, 0};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(double(values[i]), none[i]) << "value " << i;
        EXPECT_EQ(double(w.CenaValues[i]), none[i]) << "the copy, value " << i;
    }
    EXPECT_TRUE(t2.isEmpty());
    EXPECT_FALSE(w.GetMTSN().HasU_KOD);
}

} // namespace
