// The second base: a copy of demo base G (prices of its own written into it)
// read beside demo base G opened in region 51, and demo base M. The values of
// a position for the region set, its unit, what opening needs and refuses,
// and that nothing of the other base, nor the library's modes of the open
// one, change.

#include "secondbase/WNormBase.h"
#include "ground/TForm1.h"

#include "basefiles/TForm1Normativ.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1PozNames.h"
#include "support/DemoBaseFixture.h"
#include "support/GeneratedBaseOnce.h"
#include "support/PositionRows.h"

using namespace testing_support;

namespace {

// Tests WNormBase on a copy of demo base G that lies beside the open one and has other prices in
// region 01. SetUp opens the original in region 51, copies its folder and writes the prices; tests
// that need other data change the copy before opening it. openOther sets the path and region, then
// opens; FindPoz selects a position, and GetCenaPoz, GetNormativ and GetEdIzmPoz answer for it.
// The results are compared with the numbers written here or with what the open base's own readers
// give for the same key.
class SecondBase : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // The order matters: base G must be on disk before copyFiles can copy it, and the copy
        // must be there before setFields writes prices into it.
        make('G');
        openInRegion(QStringLiteral("51"), 'c');
        other = root + QStringLiteral("/NB/OTHER_G");
        // A fatal failure during SetUp makes googletest skip the test body, so no test runs on a
        // half-made copy.
        ASSERT_TRUE(copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        // The letters 'c' and 'x' are also the ends of the file names z_poz_c.dbf and z_poz_x.dbf,
        // where the prices of these two resources are written below.
        material = plannedResource('c');
        machine = plannedResource('x');
        // Prices of its own in region 01 of the other base.
        setFields(
            "z_poz_c.dbf", material,
            {{"C5_R01", "123.45"}, {"TN5_R01", "67.89"}, {"TR_R01", "4.56"}, {"TR_PRC_R01", "7"}, {"STORE_PRC", "2"}});
        // C3_X01 comes back both as component C3 and as Cena1 (11.11), C4_X01 as C4 and Cena2
        // (2.22), and TRUD_4 as the last value (3).
        setFields("z_poz_x.dbf", machine, {{"C3_X01", "11.11"}, {"C4_X01", "2.22"}, {"TRUD_4", "3"}});
    }

    // Sets packed number fields of the key's row of a price file of the other base.
    void setFields(const char* file, const PositionKey& key,
                   std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // A count of zero means that no row had this key; the generated prices would then stay and
        // the tests would compare against the wrong numbers.
        ASSERT_GT(setPackedFields(*form->CommonDll, other + QStringLiteral("/ZEN/") + QLatin1String(file), key.Stored(),
                                  values),
                  0);
    }

    // The one region code fills the first three arguments of SetRayon. The assertion leaves only
    // this helper: after a failed Open the calling test still runs on.
    void openOther(WNormBase& base, const QString& rayon = QStringLiteral("01"))
    {
        base.SetPath(other, QStringLiteral("G"), form->Install.PathDop);
        base.SetRayon(rayon, rayon, rayon, QString());
        ASSERT_TRUE(base.Open());
    }

    // Selects the position and returns its nine values. The checks are EXPECT because googletest's
    // fatal assertions cannot be used in a function that returns a value; on a failure the array
    // is still returned.
    WNormBase::CenaArray read(WNormBase& base, const PositionKey& key)
    {
        EXPECT_TRUE(base.FindPoz(key));
        WNormBase::CenaArray values;
        ClearCenaValues(values);
        // Starting from -5 proves that GetCenaPoz itself writes both numbers: left alone, they
        // would fail the checks for 0 below.
        long double nr = -5, sp = -5;
        QString t1, t2, t3, t4;
        EXPECT_TRUE(base.GetCenaPoz(values, nr, sp, t1, t2, t3, t4));
        EXPECT_EQ(double(nr), 0.0);
        EXPECT_EQ(double(sp), 0.0);
        return values;
    }

    QString other;
    PositionKey material, machine;
};

using V = std::array<double, 9>;

// Compares slot by slot. The tolerance is needed because decimal fractions such as 67.89 have no
// exact binary form.
void expectValues(const WNormBase::CenaArray& values, const V& expected)
{
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(double(values[i]), expected[i], 1e-9) << "value " << i;
}

// For the material, C5_R01 = 123.45 appears as C5 and again as Cena1, and TN5_R01 = 67.89 as C4
// and again as Cena2. A component the resource does not use is -1, not 0.
TEST_F(SecondBase, GivesTheValuesOfAPositionInTheRegionSet)
{
    WNormBase base(*form);
    openOther(base);
    // C1..C5, Cena1, Cena2, Trud2, Trud4.
    expectValues(read(base, material), {-1, -1, -1, 67.89, 123.45, 123.45, 67.89, 0, 0});
    expectValues(read(base, machine), {-1, -1, 11.11, 2.22, -1, 11.11, 2.22, 0, 3});

    // Region 51 of the other base is as in the open base, read by the window's reader.
    base.SetRayon(QStringLiteral("51"), QStringLiteral("51"), QStringLiteral("51"), QString());
    // The base is not reopened for the new region: SetRayon alone switches the price columns. The
    // prices of SetUp went into region 01 columns, so region 51 must still agree with the open
    // base.
    for (const PositionKey& key : {material, machine}) {
        const WNormBase::CenaArray values = read(base, key);
        PositionState::stNormativRead window;
        ASSERT_EQ(TForm1Normativ(*form, window).ReadNormativ(key, false), 1);
        // The window's reader keeps the same two prices at indexes 6 and 7 of its own array, so
        // the indexes of the two arrays must not be mixed.
        EXPECT_EQ(double(values[WNormBase::kCena1]), double(window.Values[6]));
        EXPECT_EQ(double(values[WNormBase::kCena2]), double(window.Values[7]));
        // Without this check two readers that both found nothing would agree on zero and pass.
        EXPECT_GT(double(values[WNormBase::kCena1]), 0);
    }
}

TEST_F(SecondBase, GivesTheMaterialPartOfAPositionInTheRegionSet)
{
    WNormBase base(*form);
    openOther(base);
    ASSERT_TRUE(base.FindPoz(material));
    // GetNormativ takes no key; it answers for the position that FindPoz selected. The numbers
    // below are those SetUp wrote to TR_R01, TR_PRC_R01 and STORE_PRC.
    const WNormBase::stNormativ read = base.GetNormativ();
    EXPECT_NEAR(double(read.Material.TR_R), 4.56, 1e-9);
    EXPECT_NEAR(double(read.Material.TR_PRC_R), 7, 1e-9);
    EXPECT_NEAR(double(read.Material.STORE_PRC), 2, 1e-9);
    // After GetNormativ the prices are also at hand in CenaValues, so a caller needs no separate
    // GetCenaPoz.
    EXPECT_NEAR(double(base.CenaValues[WNormBase::kCena1]), 123.45, 1e-9);
    // Another region: its own transport cost, the same storage percent.
    base.SetRayon(QStringLiteral("51"), QStringLiteral("51"), QStringLiteral("51"), QString());
    // There is no second FindPoz: the selected position outlives the change of region. STORE_PRC
    // has no region in its field name, so it stays 2.
    const WNormBase::stNormativ current = base.GetNormativ();
    EXPECT_NE(double(current.Material.TR_R), 4.56);
    EXPECT_NEAR(double(current.Material.STORE_PRC), 2, 1e-9);
}

TEST_F(SecondBase, APositionWithoutAPriceRowHasNoComponentsAndAKeyNotThereIsNotFound)
{
    // The material's price row deleted in the other base.
    ASSERT_GT(forEachRowOfKey(other + QStringLiteral("/ZEN/z_poz_c.dbf"), material.Stored(),
                              [](dbf::Table& t) { t.Delete(); }),
              0);
    WNormBase base(*form);
    openOther(base);
    read(base, machine); // the values of a read before are not kept
    // read also checks that FindPoz succeeds: the row in o_poz.dbf is still there and only the
    // price row is gone. The five components are then -1, but the prices and labour values are 0.
    expectValues(read(base, material), {-1, -1, -1, -1, -1, 0, 0, 0, 0});
    // Only the last part of the key differs from the material's, so a search that compared just
    // the leading parts would wrongly succeed.
    const PositionKey missing{material.tip, material.sbor, material.tabl, QByteArray("\xEE\xEE\xEE")};
    EXPECT_FALSE(base.FindPoz(missing));
}

TEST_F(SecondBase, GivesTheUnitOfThePositionInTheOtherBase)
{
    // Another unit for the material in the other base: that of a position with another KEI.
    const basegen::Position* mine = planned(material.Stored());
    ASSERT_NE(mine, nullptr);
    const basegen::Position* unlike = nullptr;
    // Takes the first position with a different KEI; the test on unlike keeps later ones from
    // replacing it. Positions whose KEI is "!" are passed over.
    for (const basegen::Position& p : plan.positions)
        if (p.kei != mine->kei && p.kei != "!" && !unlike)
            unlike = &p;
    ASSERT_NE(unlike, nullptr);
    ASSERT_GT(forEachRowOfKey(other + QStringLiteral("/ZEN/o_poz.dbf"), material.Stored(),
                              [&](dbf::Table& t) {
                                  t.Edit();
                                  t.FieldByName(u"KEI").SetAsString(unlike->kei);
                                  t.Post();
                              }),
              0);
    WNormBase base(*form);
    openOther(base);
    // The plan holds a key as ten bytes in one piece; PositionKey wants it cut into 1, 3, 3 and 3.
    const PositionKey theirs{unlike->key.left(1), unlike->key.mid(1, 3), unlike->key.mid(4, 3), unlike->key.mid(7, 3)};
    ASSERT_TRUE(base.FindPoz(material));
    const QString unit = base.GetEdIzmPoz();
    EXPECT_FALSE(unit.isEmpty());
    // The expected text comes from the open base, by way of the position whose KEI was copied. The
    // next check shows that the open base still gives the material its old unit.
    EXPECT_EQ(unit, TForm1PozNames(*form).GetEdIzmPoz(theirs));
    EXPECT_NE(unit, TForm1PozNames(*form).GetEdIzmPoz(material));
}

TEST_F(SecondBase, AMaterialOfABaseOfKindMHasNoReleasePrice)
{
    basegen::Options o = options;
    o.kind = 'M';
    o.storedPrices.clear();
    ui::SilentFeedback feedback;
    const QString folder = testing_support::generateBaseOnce(o, feedback).storedDir;
    // The plan is made from the same options as the generated base, so the keys picked from it
    // exist there.
    const basegen::Plan planM = basegen::makePlan(o);
    const basegen::Position* m = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.priceKind == 'c' && !m)
            m = &p;
    ASSERT_NE(m, nullptr);
    WNormBase base(*form);
    base.SetPath(folder, QStringLiteral("M"), form->Install.PathDop);
    base.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
    ASSERT_TRUE(base.Open());
    const WNormBase::CenaArray values =
        read(base, {m->key.left(1), m->key.mid(1, 3), m->key.mid(4, 3), m->key.mid(7, 3)});
    // The reverse of a missing price row: C4 is 0 and Cena2 is -1, so a caller must not treat the
    // two values alike.
    EXPECT_EQ(double(values[3]), 0.0);
    EXPECT_EQ(double(values[WNormBase::kCena2]), -1.0);
    EXPECT_GT(double(values[WNormBase::kCena1]), 0.0);
}

TEST_F(SecondBase, ReadsWithoutWritingTheOtherBaseOrTheModesOfTheOpenOne)
{
    // The other base keeps its units in the dictionaries only, and asks for modes of its own.
    ASSERT_TRUE(QFile::remove(StoredPath::resolve(other + QStringLiteral("/Ei1.dbf"))));
    WIniFile().WriteBool(other + QStringLiteral("/nb.ini"), QStringLiteral("Calculation"),
                         QStringLiteral("KodRemontSbornik_GESN"), true);
    WIniFile().WriteBool(other + QStringLiteral("/nb.ini"), QStringLiteral("Calculation"),
                         QStringLiteral("KodPerevozki2022"), true);
    // Taken after the test's own changes to the copy, so that only what WNormBase does can make a
    // difference.
    const QMap<QString, QByteArray> before = filesUnder(other);
    // The open base's modes are noted before the other base is opened, since its nb.ini now sets
    // both keys to true.
    const bool repair = form->CommonDll->GetKodRemontSbornik_GESN();
    const bool base2022 = form->CommonDll->IsUseBase2022();
    {
        // The inner block destroys the base before the files are compared, so a write made while
        // closing would be caught too.
        WNormBase base(*form);
        openOther(base);
        read(base, material);
        EXPECT_FALSE(base.GetEdIzmPoz().isEmpty()) << "units from the dictionaries";
        base.GetNormativ();
        EXPECT_EQ(form->CommonDll->GetKodRemontSbornik_GESN(), repair);
        EXPECT_EQ(form->CommonDll->IsUseBase2022(), base2022);
    }
    EXPECT_EQ(filesUnder(other), before);
}

TEST_F(SecondBase, OpensWithoutOptionalPriceFilesAndRefusesWithoutPositions)
{
    ASSERT_TRUE(QFile::remove(other + QStringLiteral("/ZEN/z_poz_t.dbf")));
    {
        // The count of messages before opening; an equal count afterwards proves that the missing
        // file was passed over in silence.
        const qsizetype boxes = ui.messages.shown().size();
        WNormBase base(*form);
        openOther(base);
        EXPECT_EQ(ui.messages.shown().size(), boxes) << "no box for a missing file t";
        EXPECT_GT(double(read(base, material)[WNormBase::kCena1]), 0);
    }
    // A damaged machine file: its box, then the base opens without machine prices.
    ASSERT_TRUE(writeFile(other + QStringLiteral("/ZEN/z_poz_x.dbf"), QByteArray(40, 'x')));
    {
        // The expected box has to be announced before Open. That pending() is 0 afterwards proves
        // it was really shown.
        ui.messages.expect(QStringLiteral("z_poz_x.dbf"));
        WNormBase base(*form);
        openOther(base);
        EXPECT_EQ(ui.messages.pending(), 0);
        // With the machine file unreadable the position is still found, and its price is 0, as for
        // a position without a price row.
        EXPECT_EQ(double(read(base, machine)[WNormBase::kCena1]), 0.0);
    }
    // No positions: the opener's box and false.
    QFile::remove(other + QStringLiteral("/ZEN/o_poz.dbf"));
    ui.messages.expect(QStringLiteral("o_poz.dbf"));
    WNormBase base(*form);
    // openOther cannot be used here, because it asserts that Open succeeds.
    base.SetPath(other, QStringLiteral("G"), form->Install.PathDop);
    EXPECT_FALSE(base.Open());
    EXPECT_FALSE(base.IsOpen());
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(SecondBase, OpensAgainAfterClosingAndClosingNothingDoesNothing)
{
    WNormBase base(*form);
    base.Close();
    EXPECT_FALSE(base.IsOpen());
    openOther(base);
    // Opening a base that is already open must work without a Close in between.
    openOther(base);
    EXPECT_TRUE(base.IsOpen());
    EXPECT_NEAR(double(read(base, material)[WNormBase::kCena1]), 123.45, 1e-9);
    base.Close();
    EXPECT_FALSE(base.IsOpen());
    // The same key was found a moment ago; after Close the search answers false.
    EXPECT_FALSE(base.FindPoz(material));
}

TEST_F(SecondBase, SetsThePathsAndReadsTheSettingsOfTheBase)
{
    const struct {
        const char* given;
        const char* stored;
    } paths[] = {{"K:\\NB\\OTHER_G", "K:\\NB\\OTHER_G\\"}, {"K:\\NB\\OTHER_G\\", "K:\\NB\\OTHER_G\\"}, {"", ""}};
    // A missing final backslash is added, one already there is not doubled, and an empty path
    // stays empty: "\" alone would mean the root of the drive.
    for (const auto& p : paths) {
        WNormBase base(*form);
        // The same text goes in as the first and third arguments, so both stored paths are checked
        // against one expected value.
        base.SetPath(QString::fromLatin1(p.given), QStringLiteral("G"), QString::fromLatin1(p.given));
        EXPECT_EQ(base.PathForBase, QString::fromLatin1(p.stored));
        EXPECT_EQ(base.PathForSM_D, QString::fromLatin1(p.stored));
        EXPECT_EQ(base.TipNormBase, QStringLiteral("G"));
    }

    const QString ini = other + QStringLiteral("/nb.ini");
    const struct {
        const char* name;
        std::optional<QString> moneyUnit;
        QString expected;
    } units[] = {{"no key", std::nullopt, QStringLiteral("руб.")},
                 {"blanks around", QStringLiteral("  грн. "), QStringLiteral("грн.")}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.name);
        // Removes the settings left by the copy or by the case before, so that the first case
        // really runs without the key.
        QFile::remove(ini);
        if (u.moneyUnit)
            WIniFile().WriteString(ini, QStringLiteral("Unit"), QStringLiteral("MoneyUnit"), *u.moneyUnit);
        WNormBase base(*form);
        openOther(base);
        // "  грн. " loses its outer blanks; with no key the unit is "руб.".
        EXPECT_EQ(base.MoneyUnit, u.expected);
    }
}

TEST(ClearCenaValues, SetsAllNineToZero)
{
    WNormBase::CenaArray values;
    // Filling with -1 first makes a slot that was skipped visible. The function also returns the
    // array, which is why the call can stand as an argument.
    values.fill(-1);
    expectValues(ClearCenaValues(values), V{});
}

} // namespace
