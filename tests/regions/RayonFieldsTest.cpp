/*
 * Checks how a region's codes become the names of price fields and which field a reader takes from
 * those a table has. RegionFieldName appends one code to a component; PriceField weighs kind,
 * component, base type and the names at hand, and gives an empty name when nothing fits. The other
 * tests cover the DBF limits on names and field counts, and the required components.
 */
#include "regions/model/RayonFields.h"

#include "ground/RegionState.h"

#include <gtest/gtest.h>

using namespace prices;

namespace {

RegionState::sRayon region(const char* rayon, const char* rayonX, const char* poyas)
{
    RegionState::sRayon r;
    r.RAYON = QString::fromLatin1(rayon);
    r.RAYON_X = QString::fromLatin1(rayonX);
    r.POYAS = QString::fromLatin1(poyas);
    return r;
}

TEST(RayonFields, EachComponentTakesItsCode)
{
    // Three different codes, so the digits of a name tell which one was taken. AMORT_X and
    // SP_PRC_X take RAYON although they end in _X, while C3_X and C4_X take RAYON_X. A component
    // in lower case comes out in upper case.
    const RegionState::sRayon r = region("01", "71", "81");
    const struct {
        const char* component;
        const char* name;
    } cases[] = {
        {"C2_R", "C2_R01"},         {"NR_PRC_R", "NR_PRC_R01"}, {"TEXEKPOK", "TEXEKPOK01"},
        {"C3_X", "C3_X71"},         {"C4_X", "C4_X71"},         {"AMORT_X", "AMORT_X01"},
        {"SP_PRC_X", "SP_PRC_X01"}, {"C5_P", "C5_P81"},         {"c5pr_r", "C5PR_R01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionFieldName(r, c.component), QByteArray(c.name)) << c.component;
}

TEST(RayonFields, NamesPastTenCharactersAreRefusedNotCut)
{
    // NR_PRC_R has eight characters, which leaves two for RAYON. C3_X and C5_P have four, so a
    // code of seven characters in RAYON_X or POYAS makes eleven and is refused.
    const struct {
        RegionState::sRayon r;
        bool ok;
    } cases[] = {
        {region("01", "01", "01"), true},      {region("123", "01", "01"), false}, // NR_PRC_R123
        {region("01", "123456", "1"), true},                                       // C3_X123456 is ten
        {region("01", "1234567", "1"), false}, {region("01", "01", "1234567"), false},
    };
    for (const auto& c : cases) {
        const QString error = RayonFieldNameError(c.r);
        EXPECT_EQ(error.isEmpty(), c.ok) << c.r.RAYON.toStdString() << " " << c.r.RAYON_X.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(error.contains("длиннее 10 символов")) << error.toStdString();
        }
    }
    // The refusal is per name: NR_PRC_R123 is too long and gives an empty result, while C2_R123 of
    // the same region fits.
    EXPECT_TRUE(RegionFieldName(region("123", "1", "1"), "NR_PRC_R").isEmpty());
    EXPECT_EQ(RegionFieldName(region("123", "1", "1"), "C2_R"), "C2_R123");
}

TEST(RayonFields, PriceFileFieldLimitIsTheHeadersRoom)
{
    // A DBF header stores its length in 16 bits: 32 bytes, 32 more per field and an end byte. With
    // 2000 + 46 fields that is 32 + 2046 * 32 + 1 = 65505, which fits; one more field makes 65537,
    // above 65535.
    EXPECT_TRUE(PriceFileFieldLimitError("z_poz_u.dbf", 2000, 46).isEmpty());
    EXPECT_FALSE(PriceFileFieldLimitError("z_poz_u.dbf", 2000, 47).isEmpty());
    EXPECT_TRUE(PriceFileFieldLimitError("z_poz_u.dbf", 2000, 47).contains("z_poz_u.dbf"));
}

// The field a reader takes for a component, with the fall-backs to plain fields.
TEST(RayonFields, PriceFieldFallsBackAsTheKindSays)
{
    const RegionState::sRayon r = region("01", "71", "81");
    const FieldNames plainOnly = FieldNamesOf({"TIP", "C2", "C3", "C4", "C5", "C5_O"});
    // The lower-case c5pr_r01 is still found as C5PR_R01, so the case of a field name does not
    // matter.
    const FieldNames regional = FieldNamesOf({"C1_R01", "C2_R01", "C3_R01", "C4_R01", "C5_R01", "C2", "C3", "C4", "C5",
                                              "C5_O", "TN5_R01", "C3_X71", "C4_X71", "C5_P81", "c5pr_r01"});
    // TN5_R01 is what switches kinds p and o to the rules of kind c: regional holds C5_O as well,
    // yet kind o takes C5_R01 there and C5_O here.
    const FieldNames pWithoutTn5 = FieldNamesOf({"C5_R01", "C5_O"});
    const struct {
        char kind;
        const char* component;
        const char* baseType;
        const FieldNames* fields;
        const char* expected; // "" : no field
    } cases[] = {
        {'e', "C2_R", "G", &plainOnly, "C2"},
        {'e', "C2_R", "G", &regional, "C2_R01"},
        {'e', "C4_R", "4", &plainOnly, "C4"},
        {'e', "C5_R", "G", &plainOnly, "C5"},
        {'e', "C5_R", "M", &plainOnly, "C5"},
        {'e', "C5_R", "4", &plainOnly, ""}, // required, no fall-back
        {'e', "C5_R", "4", &regional, "C5_R01"},
        {'z', "C5_R", "4", &regional, "C5"}, // plain field, never the regional one
        {'z', "C5_R", "1", &plainOnly, "C5"},
        {'z', "C3_R", "9", &plainOnly, "C3"},
        {'t', "C5_R", "4", &plainOnly, "C5"},
        {'t', "C2_R", "4", &regional, "C2_R01"},
        {'u', "C1_R", "G", &plainOnly, ""},
        {'u', "C2_R", "G", &plainOnly, ""},
        {'u', "C2_R", "G", &regional, "C2_R01"},
        {'l', "C2_R", "G", &plainOnly, ""},
        {'m', "TN5_R", "G", &regional, "TN5_R01"},
        {'x', "C3_X", "G", &regional, "C3_X71"},
        {'x', "AMORT_X", "G", &regional, ""},
        {'g', "C5_P", "G", &regional, "C5_P81"},
        {'p', "C5_R", "4", &regional, "C5_R01"}, // TN5_R01 present: as kind c
        {'p', "C5_R", "4", &pWithoutTn5, "C5_O"},
        {'p', "C5_R", "G", &pWithoutTn5, "C5_R01"},
        {'p', "C5_R", "M", &plainOnly, "C5_O"},
        {'o', "C5_O", "G", &regional, "C5_R01"}, // its own file has TN5_R01: as kind c
        {'o', "TN5_R", "G", &regional, "TN5_R01"},
        {'o', "C5_O", "G", &pWithoutTn5, "C5_O"},
        {'o', "C5_R", "G", &pWithoutTn5, "C5_O"}, // never the regional field of a price list
        {'o', "TN5_R", "G", &pWithoutTn5, ""},
        {'e', "C5PR_R", "G", &regional, "C5PR_R01"},
        {'e', "C5PR_R", "G", &plainOnly, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceField(c.kind, c.component, r, QString::fromLatin1(c.baseType), *c.fields),
                  QByteArray(c.expected))
            << c.kind << " " << c.component << " " << c.baseType;
}

TEST(RayonFields, RequiredComponentsLeaveAPositionWithoutPrice)
{
    // Both kind and base type decide: kind m needs TN5_R with G but not with 4, and C5_R, required
    // for kind e with 4, is optional for kind c with G.
    const struct {
        char kind;
        const char* component;
        const char* baseType;
        bool required;
    } cases[] = {
        {'e', "C2_R", "G", true},  {'e', "C5PR_R", "G", false}, {'u', "C1_R", "G", true},  {'u', "NR_R", "G", false},
        {'m', "TN5_R", "G", true}, {'m', "TN5_R", "4", false},  {'c', "C5_R", "G", false}, {'c', "TN5_R", "9", true},
        {'x', "C4_X", "G", true},  {'x', "NR_X", "G", false},   {'g', "C5_P", "G", true},  {'l', "K2_R", "G", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRequired(c.kind, c.component, QString::fromLatin1(c.baseType)), c.required)
            << c.kind << " " << c.component << " " << c.baseType;
}

} // namespace
