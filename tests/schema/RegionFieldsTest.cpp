#include "schema/Schema.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

QByteArrayList namesOf(const RegionFields& group)
{
    QByteArrayList names;
    for (const Field& f : group.fields)
        names.append(f.name);
    return names;
}

TEST(RegionFields, NamesAreComponentAndTheCodeItsSuffixTakes)
{
    struct Case {
        TableId file;
        RegionCodes region;
        QByteArrayList expected;
    };
    const Case cases[] = {
        {TableId::ZPozE, RegionCodes::same("01"), {"C2_R01", "C3_R01", "C4_R01", "C5_R01", "C5PR_R01"}},
        {TableId::ZPozL, RegionCodes::same("b1"), {"C2_RB1", "K2_RB1"}},
        {TableId::ZPozG, {"01", "02", "P1"}, {"C5_PP1"}},
        {TableId::ZPozA, RegionCodes::same("7"), {"C5_R7"}},
        {TableId::ZPozO, RegionCodes::same("01"), {}},
        // Machine prices take RAYON_X, the machine cost parts RAYON.
        {TableId::ZPozX,
         {"01", "05", "01"},
         {"C3_X05", "C4_X05", "AMORT_X01", "RTO_X01", "ZAMENA_X01", "SMAZKA_X01", "ZPB_X01", "BENZ_X01", "DT_X01",
          "ELECT_X01", "AIR_X01", "HYDRA_X01", "NR_X01", "NR_PRC_X01", "SP_X01", "SP_PRC_X01"}},
        // Codes the group does not use may be empty.
        {TableId::ZPozM, {"10", "", ""}, {"C5_R10", "TN5_R10"}},
    };
    for (const Case& c : cases) {
        const RegionFields group = regionFields(table(c.file), c.region);
        EXPECT_TRUE(group.ok()) << group.error.toStdString();
        EXPECT_EQ(namesOf(group), c.expected) << table(c.file).key.constData();
    }
}

TEST(RegionFields, UnitRatesCarryTheGroupWithoutSuffix)
{
    const RegionFields group = regionFields(table(TableId::ZPozU), RegionCodes::same("01"));
    ASSERT_TRUE(group.ok());
    EXPECT_EQ(group.fields.size(), 15);
    EXPECT_TRUE(namesOf(group).contains("TEXEKPOK01"));
    EXPECT_TRUE(namesOf(group).contains("NR_PRC_R01"));
    for (const Field& f : group.fields)
        EXPECT_EQ(f.text, Text::Packed) << f.name.constData();
}

TEST(RegionFields, RefusesCodesThatMakeNoValidFieldName)
{
    struct Case {
        TableId file;
        RegionCodes region;
        const char* named; // text the error must name
    };
    const Case cases[] = {
        // 8-character components leave room for two characters of code.
        {TableId::ZPozU, RegionCodes::same("123"), "NR_PRC_R123"},
        {TableId::ZPozX, {"123", "01", "01"}, "ZAMENA_X123"},
        {TableId::ZPozT, RegionCodes::same("ABC"), "NR_PRC_RABC"},
        {TableId::ZPozE, RegionCodes::same(""), "C2_R"},
        {TableId::ZPozG, {"01", "01", ""}, "C5_P"},
        {TableId::ZPozE, RegionCodes::same("0 1"), "0 1"},
        {TableId::ZPozE, RegionCodes::same(QString::fromUtf8("Ж1")), "Ж1"},
        {TableId::ZPozE, RegionCodes::same("0-1"), "0-1"},
    };
    for (const Case& c : cases) {
        const RegionFields group = regionFields(table(c.file), c.region);
        EXPECT_FALSE(group.ok()) << c.named;
        EXPECT_TRUE(group.fields.isEmpty()) << c.named;
        EXPECT_TRUE(group.error.contains(QString::fromUtf8(c.named))) << group.error.toStdString();
    }
}

TEST(RegionFields, LongerCodesPassWhereEveryNameStaysWithinTenCharacters)
{
    // Kind e's longest component is C5PR_R: a three-character code still fits.
    const RegionFields rates = regionFields(table(TableId::ZPozE), RegionCodes::same("123"));
    EXPECT_TRUE(rates.ok()) << rates.error.toStdString();
    EXPECT_TRUE(namesOf(rates).contains("C5PR_R123"));
    // The machine prices take RAYON_X alone.
    const RegionFields machines = regionFields(table(TableId::ZPozX), {"01", "1234", "01"});
    EXPECT_TRUE(machines.ok()) << machines.error.toStdString();
    EXPECT_TRUE(namesOf(machines).contains("C3_X1234"));
}

TEST(RegionFields, CalculationParametersOfUnitRates)
{
    const RegionFields a = calcParamFields(RegionCodes::same("A"));
    const RegionFields b1 = calcParamFields(RegionCodes::same("B1"));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b1.ok());
    EXPECT_EQ(a.fields.size() + b1.fields.size(), 64);
    for (const RegionFields* group : {&a, &b1}) {
        for (const Field& f : group->fields) {
            const bool isSwitch = f.name.startsWith("USE");
            EXPECT_EQ(f.width, isSwitch ? 1 : 7) << f.name.constData();
        }
    }
    EXPECT_TRUE(namesOf(a).contains("USENRB_RA"));
    EXPECT_TRUE(namesOf(b1).contains("NR_BAS_RB1"));
    // They never clash with the region group of z_poz_u.
    const QByteArrayList group = namesOf(regionFields(table(TableId::ZPozU), RegionCodes::same("A")));
    for (const QByteArray& name : namesOf(a))
        EXPECT_FALSE(group.contains(name)) << name.constData();
    EXPECT_FALSE(calcParamFields(RegionCodes::same("ABC")).ok());
}

} // namespace
