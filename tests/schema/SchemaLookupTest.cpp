/*
 * Checks the schema's lookups against expectations written by hand: from a path to its table, from
 * the fields a file has to its index tags, from a base kind to a layout, and from a kind letter or
 * a settings name to its declaration. Most tests run a list of cases through one lookup and print
 * the case that failed. The declarations are only read and nothing is shared between tests, so
 * they can run in any order. Lookups that return a pointer give null for something undeclared, and
 * the tests check for it before reading on.
 */
#include "schema/Schema.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

QList<QByteArray> names(std::initializer_list<const char*> list)
{
    QList<QByteArray> result;
    for (const char* n : list)
        result.append(n);
    return result;
}

// Always the layout of kind G. With withOptional false the optional fields are left out, which
// gives the layout of an older base.
QList<QByteArray> fieldNames(const Table& t, bool withOptional = true)
{
    QList<QByteArray> result;
    for (const Field& f : t.fieldsFor(u"G", withOptional))
        result.append(f.name);
    return result;
}

// Turns null into "(none)", so a path without a table can be compared and printed like the others.
QByteArray keyOf(const Table* t)
{
    return t ? t->key : QByteArray("(none)");
}

TEST(SchemaLookup, FindsTheTableOfAPathWhateverItsCaseAndSeparators)
{
    struct Case {
        const char* path;
        const char* key; // "(none)" when no table is declared for it
    };
    // Between them the cases mix letter case, both separators, doubled ones and a "." step. Pairs
    // such as Ei1.dbf and ei_1.dbf differ by an underscore alone and must reach different tables,
    // so names may not be matched loosely.
    const Case cases[] = {
        {"ZEN\\o_poz.dbf", "o_poz"},
        {"zen/O_POZ.DBF", "o_poz"},
        {"C:\\NB\\GESN\\Zen\\O_Poz.Dbf", "o_poz"},
        {"/home/u/bases/gesn/zen/o_poz.dbf", "o_poz"},
        {"C:\\NB\\GESN/ZEN\\z_poz_c.DBF", "z_poz_c"},
        {"/b/./ZEN//z_poz_u.dbf", "z_poz_u"},
        {"/b/ZEN/z_poz_a.dbf", "z_poz_a"},
        {"/b/n_poz.dbf", "n_poz"},
        {"N_POZ.DBF", "n_poz"},
        {"/b/ZON/01-ABC.DBF", "zona_prices"},
        {"C:\\B\\zon\\1-z.dbf", "zona_prices"},
        {"/b/zona.dbf", "zona"},
        {"/b/Ei1.dbf", "ei1"},
        {"D:\\SM_D\\DOP\\EI1.DBF", "ei1"},
        {"/b/ei_1.dbf", "ei_1"},
        {"/b/EI_2.dbf", "ei_2"},
        {"/b/Ei2.DBF", "ei2"},
        {"/b/Dop/Tip_res.dbf", "tip_res"},
        {"/b/IND/NPZ_GM.DBF", "npz_gm"},
        {"/d/DOP/opred.dbf", "opred"},
        {"/b/Dop/Opred.dbf", "opred"},
        {"/d/DOP/h00_loc.dbf", "h00"},
        {"/d/dop/ABC_0.DBF", "abc_0"},
        {"/b/UKRUP/resdeltk.dbf", "resdeltk"},
        {"C:\\Prog\\SM_R\\INSTAL.DBF", "instal"},
        {"C:\\Prog\\Bin\\Kalmora\\Shablon\\Resurs\\R_ZAMENA.DBF", "r_zamena"},
        {"C:\\Prog\\Bin\\Kalmora\\VerRed.dbf", "verred"},
        // A copy elsewhere is found by its file name alone.
        {"/tmp/undo/1/o_poz.dbf", "o_poz"},
        {"Temp\\n_tabl.dbf", "n_tabl"},
        // Files no declaration names.
        {"/tmp/o_poz_indexed.dbf", "(none)"},
        {"/b/ZEN/", "(none)"},
        {"/b/zon.dbf", "(none)"},
        {"/b/ZON/sub/01-A.dbf", "(none)"},
        {"", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyOf(tableForPath(QString::fromLatin1(c.path))), QByteArray(c.key)) << c.path;
}

TEST(SchemaLookup, TagsOfAFileFollowTheFieldsItHas)
{
    struct Case {
        const char* path;
        QList<QByteArray> fields;
        QList<IndexTag> tags;
    };
    // The four fields that identify a position. Most position files below start from them and add
    // what the case is about.
    const QList<QByteArray> positionKey = names({"TIP", "SBOR", "TABL", "POZ"});
    const QList<QByteArray> oldPositions =
        positionKey + names({"ROST", "NAIM", "KOD_NAIM", "KEI", "OPR", "NP0", "NP1"});
    // Tags are compared as a list, so their order counts as well as their expressions. A missing
    // field either drops a tag or changes its expression: n_poz.dbf sorts NR_IND by NAIM_W when it
    // has that field and by NAIM when it does not. Field names in lower case still give
    // expressions in upper case, and an undeclared file gets no tags even with the position key
    // present.
    const Case cases[] = {
        {"/b/ZEN/o_poz.dbf",
         oldPositions + names({"DED", "PORYADOK"}),
         {{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST"},
          {"TSTP_IND", "TIP+SBOR+TABL+POZ"},
          {"NPTSTP_IND", "NP0+NP1+TIP+SBOR+TABL+POZ"},
          {"TSTR_IND", "TIP+SBOR+TABL+ROST"},
          {"TSRT_IND", "TIP+SBOR+ROST+TABL"},
          {"TSR_IND", "TIP+SBOR+ROST"},
          {"DEDR_IND", "DED+ROST"},
          {"DEDRPR_IND", "DED+ROST+PORYADOK"}}},
        // Without DED the two contents tags are not made.
        {"/b/ZEN/o_poz.dbf",
         oldPositions,
         {{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST"},
          {"TSTP_IND", "TIP+SBOR+TABL+POZ"},
          {"NPTSTP_IND", "NP0+NP1+TIP+SBOR+TABL+POZ"},
          {"TSTR_IND", "TIP+SBOR+TABL+ROST"},
          {"TSRT_IND", "TIP+SBOR+ROST+TABL"},
          {"TSR_IND", "TIP+SBOR+ROST"}}},
        {"/b/n_poz.dbf",
         names({"KOD_NAIM", "ROST", "NAIM", "NAIM_W"}),
         {{"KNR_IND", "KOD_NAIM+ROST"}, {"NR_IND", "NAIM_W+ROST"}}},
        {"/b/n_poz.dbf", names({"kod_naim", "rost", "naim"}), {{"KNR_IND", "KOD_NAIM+ROST"}, {"NR_IND", "NAIM+ROST"}}},
        {"/b/Ei2.dbf", names({"KEI", "ED_IZ"}), {{"KEI_IND", "KEI"}, {"ED_IZ_IND", "ED_IZ"}}},
        {"/b/ei_2.dbf", names({"KEI", "ED_IZ", "ED_IZ_W"}), {{"KEI_IND", "KEI"}, {"ED_IZ_IND", "ED_IZ_W"}}},
        {"/b/ZEN/z_poz_c.dbf",
         positionKey + names({"C5_R01", "REP_KOD_TR"}),
         {{"TSTP_IND", "TIP+SBOR+TABL+POZ"}, {"REPKOD_IND", "REP_KOD_TR"}}},
        {"/b/ZEN/z_poz_c.dbf", positionKey + names({"C5_R01"}), {{"TSTP_IND", "TIP+SBOR+TABL+POZ"}}},
        {"/b/Resursy0.dbf",
         positionKey + names({"KOD_OKP", "ID_RES"}),
         {{"TSTPO_IND", "TIP+SBOR+TABL+POZ+KOD_OKP"}, {"TSTPOI_IND", "TIP+SBOR+TABL+POZ+KOD_OKP+ID_RES"}}},
        {"/b/Resursy0.dbf", positionKey + names({"KOD_OKP"}), {{"TSTPO_IND", "TIP+SBOR+TABL+POZ+KOD_OKP"}}},
        // An older work-composition table without NORM keeps only its first tag.
        {"/b/ZEN/sostav.dbf", names({"TIP", "SBOR", "TABL", "ROST", "NAIM"}), {{"TSTR_IND", "TIP+SBOR+TABL+ROST"}}},
        {"/b/ZON/01-A.dbf", names({"TIP", "SBOR", "SBOR_DO", "INDEX_1"}), {{"TS_INDEX", "TIP+SBOR"}}},
        {"/b/unknown.dbf", positionKey, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tagsForFile(QString::fromLatin1(c.path), c.fields), c.tags) << c.path;
}

TEST(SchemaLookup, ContentsTagsNeedTheContentsFields)
{
    const Table& contents = table(TableId::NTabl);
    // Only fields that are not optional are passed, as in an older contents table, and just three
    // tags may come out. The full list further down must bring back all the declared ones.
    const QList<IndexTag> old = tagsFor(contents, fieldNames(contents, false));
    QList<QByteArray> oldTags;
    for (const IndexTag& t : old)
        oldTags.append(t.name);
    EXPECT_EQ(oldTags, names({"TS_IND", "TSTR_IND", "TST_IND"}));
    EXPECT_EQ(tagsFor(contents, fieldNames(contents)).size(), contents.tags.size());
}

TEST(SchemaLookup, LayoutsDifferByBaseKind)
{
    const Table& parts = table(TableId::RPozC);
    struct Case {
        const char16_t* kind;
        int kodWidth;
        bool hasUnits;
    };
    // KOD holds slots of ten bytes, so 60 means six resources in a row and the 24 of kind 4 is
    // another layout altogether. R_KEI belongs to kind M alone among these four.
    for (const Case c : {Case{u"G", 60, false}, Case{u"M", 60, true}, Case{u"4", 24, false}, Case{u"9", 60, false}}) {
        const QList<Field> fields = parts.fieldsFor(QStringView(c.kind));
        // Starts at 0, so a layout that lost KOD fails the width check instead of passing unseen.
        int kodWidth = 0;
        bool hasUnits = false;
        for (const Field& f : fields) {
            if (f.name == "KOD")
                kodWidth = f.width;
            hasUnits = hasUnits || f.name == "R_KEI";
        }
        EXPECT_EQ(kodWidth, c.kodWidth) << QString::fromUtf16(c.kind).toStdString();
        EXPECT_EQ(hasUnits, c.hasUnits) << QString::fromUtf16(c.kind).toStdString();
    }
    // The layout of an older base leaves out the fields newer bases gained.
    EXPECT_EQ(fieldNames(parts, false), names({"TIP", "SBOR", "TABL", "POZ", "KOD", "RASH_6"}));

    EXPECT_TRUE(table(TableId::Ei2).appliesTo(u"M"));
    EXPECT_FALSE(table(TableId::Ei1).appliesTo(u"M"));
    // A kind may be longer than one letter; G1 gets Ei1, which M does not.
    EXPECT_TRUE(table(TableId::Ei1).appliesTo(u"G1"));
    EXPECT_FALSE(table(TableId::Zona).appliesTo(u"G"));
}

// Fields whose writers store packed digits are declared packed, so that nothing
// decodes them as text; names and letters are text in their code page.
TEST(SchemaLookup, PositionFieldsAreDeclaredAsTheirWritersStoreThem)
{
    const Table& positions = table(TableId::OPoz);
    // Packed bytes put through a code page would come out changed, so a field moved from one group
    // to the other here alters what its readers get.
    const std::pair<const char*, Text> cases[] = {
        {"SBOR", Text::Packed},    {"TABL", Text::Packed},    {"POZ", Text::Packed},   {"KOD_NAIM", Text::Packed},
        {"KEI", Text::Packed},     {"RED", Text::Packed},     {"NP0", Text::Packed},   {"KOD_OKP", Text::Packed},
        {"U_OKPD2", Text::Packed}, {"PR_M", Text::Packed},    {"KPRIV", Text::Packed}, {"DED", Text::Packed},
        {"TIP", Text::Oem},        {"ROST", Text::Oem},       {"NAIM", Text::Oem},     {"NP1", Text::Oem},
        {"NAIM_W", Text::Ansi},    {"RED_FGU_W", Text::Ansi},
    };
    for (const auto& [name, text] : cases) {
        const Field* f = positions.field(name);
        // Stops before f is read, and names the field that is not declared.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->text, text) << name;
    }
}

TEST(SchemaLookup, KindFilters)
{
    struct Case {
        const char* kinds;
        const char16_t* kind;
        bool matches;
    };
    // An empty filter takes any kind, even an empty one. Otherwise the filter is a set of letters
    // and the kind must be exactly one of them: "GM" takes G but not "GM". A leading "!" shuts out
    // just the kinds listed, so "!4" refuses 4 and still takes 41. Case matters.
    const Case cases[] = {
        {"", u"G", true},    {"", u"", true},      {"M", u"M", true},   {"M", u"G", false},
        {"GM", u"G", true},  {"GM", u"GM", false}, {"!4", u"4", false}, {"!4", u"G", true},
        {"!4", u"41", true}, {"M", u"m", false},   {"4", u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindMatches(c.kinds, c.kind), c.matches)
            << c.kinds << " " << QString::fromUtf16(c.kind).toStdString();
}

TEST(SchemaLookup, PriceTablesByKindLetter)
{
    // The view leaves out the closing zero of the string, which would otherwise be asked for as a
    // kind and find no table.
    for (const char kind : QByteArrayView(priceKinds)) {
        const Table* t = priceTable(kind);
        ASSERT_NE(t, nullptr) << kind;
        // The key ends with the letter itself, so 'c' must give "z_poz_c".
        EXPECT_EQ(t->key, QByteArray("z_poz_") + kind);
        EXPECT_EQ(t->tags.first().name, "TSTP_IND");
    }
    // The file z_poz_a.dbf is declared and found by its path above, yet 'a' is no price kind and
    // must give null here.
    EXPECT_EQ(priceTable('a'), nullptr);
    EXPECT_EQ(priceTable('q'), nullptr);
    EXPECT_EQ(priceTable(0), nullptr);
}

TEST(SchemaLookup, NbIniKeysByName)
{
    // Section and key are found whatever their case; the next lookup uses capitals in both.
    const IniKey* unit = nbIniKey(u"unit", u"moneyunit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->defaultValue, QString::fromUtf8("руб."));
    const IniKey* subType = nbIniKey(u"Version", u"SubTypeNB");
    ASSERT_NE(subType, nullptr);
    // The default looks like a number, but the key is a string, so its value is to be kept as
    // text.
    EXPECT_EQ(subType->kind, IniKind::String);
    EXPECT_EQ(subType->defaultValue, u"0");
    EXPECT_EQ(nbIniKey(u"Version", u"Nothing"), nullptr);
}

} // namespace
