// The settings of the two-base comparison: the keys with their defaults, read
// back as written, the tolerance and the version filter; what the parameters
// dialog enables and the tolerance it refuses.

#include "comparison/CompareSettings.h"
#include "comparison/CompareParamsRules.h"

#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// The defaults come from reading a settings file that does not exist. The flipped copy is then
// written and read back as a whole, so the comparison operator of CompareSettings decides whether
// each value survived.
TEST(CompareSettings, MissingKeysTakeTheirDefaultsAndEveryKeyReadsBackAsWritten)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    const CompareSettings d = CompareSettings::Read(ini);
    // On by default: the four kinds, physical parameters, the Сxxx-9xxx exclusion.
    EXPECT_TRUE(d.CheckEdRaszenka && d.CheckMaterials && d.CheckMech && d.CheckZatTruda && d.CompareSost &&
                d.CheckMaterialsCxxx_9xxx);
    EXPECT_FALSE(d.CheckPreskurant || d.CompareCena || d.CompareName || d.UseFileSootEtal || d.CheckVersion ||
                 d.bCompareOglavl || d.bNoUseLastComma);
    EXPECT_EQ(d.VidKoeffPrc, 0);
    EXPECT_TRUE(d.ProcentCena.isEmpty() && d.StrVersion.isEmpty());
    // The check has to stand before the first Write below, which creates the file.
    EXPECT_FALSE(QFile::exists(ini)) << "reading writes nothing";

    // Every switch flipped at once, then the texts: a key read into another member shows.
    CompareSettings s = d;
    // Flipping against the defaults, not setting to true, gives each key a value it would not have
    // if it were missing. A key that is written but not read, or the other way round, falls back
    // to its default and breaks the equality below.
    for (bool* b : {&s.CheckEdRaszenka,
                    &s.CheckMaterials,
                    &s.CheckMech,
                    &s.CheckZatTruda,
                    &s.CheckPreskurant,
                    &s.CheckMaterialsCxxx_9xxx,
                    &s.CompareCena,
                    &s.bCompareOnlyC1,
                    &s.CompareSost,
                    &s.CompareRublSost,
                    &s.CompareKodGSMMasine,
                    &s.CompareName,
                    &s.CompareEdIzm,
                    &s.ChistkaEdIzm,
                    &s.NoUchetKratnyeEdIzm,
                    &s.bNoUseLastComma,
                    &s.CompareSostavRabot,
                    &s.bCompareTableName,
                    &s.bCompareOglavl,
                    &s.CompareOpred,
                    &s.CompareKodOKP,
                    &s.CompareAlterSourceKod,
                    &s.CompareVersion,
                    &s.OutputResursNotInOthersNB,
                    &s.InputInProtocolZeroCena,
                    &s.AddDeleteVedZeroInKod,
                    &s.UseFileSootEtal,
                    &s.NoUsedKorzina,
                    &s.NoUsedZayavka,
                    &s.CheckVersion})
        *b = !*b;
    // The three values that are no switches also get something other than their defaults, which
    // are two empty texts and 0.
    s.ProcentCena = QStringLiteral("12.5");
    s.StrVersion = QStringLiteral("0001 0003");
    s.VidKoeffPrc = 1;
    s.Write(ini);
    EXPECT_EQ(CompareSettings::Read(ini), s);

    // The three cleaning sets, each switch alone.
    for (int set = 0; set < 3; ++set) {
        // With all switches flipped together two keys exchanged within a set would go unnoticed,
        // as both hold the same value. One switch at a time shows such an exchange: 3 sets of 6
        // switches make 18 round trips.
        for (int i = 0; i < 6; ++i) {
            // The trace number holds both indexes: 14 means set 1, the works composition, and
            // switch 4.
            SCOPED_TRACE(set * 10 + i);
            CompareSettings one = d;
            // The pointers are taken from `one`, the copy made in this round, so the switch set
            // through them never reaches the defaults in `d`.
            CleaningSet* sets[] = {&one.Name, &one.SostavRabot, &one.Table};
            (*sets[set])[i] = true;
            // The file of the round before is removed, so a switch left over from it cannot make
            // up for one that Write omits.
            QFile::remove(ini);
            one.Write(ini);
            EXPECT_EQ(CompareSettings::Read(ini), one);
        }
    }
}

// The number is read from the start of the text up to the first character that does not fit: "3,5"
// gives 3 because a comma ends it, "1.5abc" gives 1.5. Empty, non-numeric, zero and negative texts
// all end at 1e-8, so a caller gets a tolerance above zero.
TEST(CompareSettings, TheToleranceIsTheLeadingNumberWithAPointAndNeverBelowItsLeast)
{
    const struct {
        QString text;
        long double value;
    } cases[] = {{"10", 10},     {" 2.5 ", 2.5L}, {"3,5", 3},   {"1.5abc", 1.5L}, {"", 1e-8L},
                 {"abc", 1e-8L}, {"-5", 1e-8L},   {"0", 1e-8L}, {".5", 0.5L}};
    for (const auto& c : cases) {
        CompareSettings s;
        s.ProcentCena = c.text;
        // The comparison goes through double with a margin of 1e-12. That is well below the least
        // tolerance of 1e-8, so a result of 0 would still fail the cases that expect the least
        // value.
        EXPECT_NEAR(static_cast<double>(s.Tolerance()), static_cast<double>(c.value), 1e-12) << c.text.toStdString();
    }
}

// Items may be parted by a comma, a blank or both, and blanks around the version do not count.
// Whole items are compared: "12" does not let "1" or "2" pass, and "000" fails against "0001
// 0003". An empty filter lets nothing of this table pass, and an empty version fails too.
TEST(CompareSettings, AVersionPassesWhenItEqualsOneItemOfTheFilter)
{
    const struct {
        QString filter, version;
        bool passes;
    } cases[] = {
        {"1,3", "1", true},           {"1,3", "3", true}, {"1,3", "2", false},         {"1,3", "", false},
        {"12", "12", true},           {"12", "1", false}, {"12", "2", false},          {"0001 0003", " 0003 ", true},
        {"0001, 0003", "0003", true}, {"", "1", false},   {"0001 0003", "000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.filter + u'|' + c.version).toStdString());
        EXPECT_EQ(VersionPasses(VersionItems(c.filter), c.version), c.passes);
    }
}

// The box states of a case: the kinds and comparisons off, then the case's own.
CompareSettings checks(const std::function<void(CompareSettings&)>& set)
{
    // Five boxes that are on by default are cleared before the case sets its own, so what a case
    // enables comes from the boxes it names. CheckMaterialsCxxx_9xxx keeps its default.
    CompareSettings s;
    s.CheckEdRaszenka = s.CheckMaterials = s.CheckMech = s.CheckZatTruda = s.CompareSost = false;
    set(s);
    return s;
}

TEST(CompareParamsRules, TheControlsFollowTheKindsAndTheComparisonsChecked)
{
    // No kind: "Принять" and every comparison but the contents one off.
    {
        // Three comparisons and the version filter are checked here without a kind. Whole-struct
        // equality against a default CompareParamsEnabled with one member set shows that none of
        // them enables anything while no kind is chosen.
        const CompareParamsEnabled e = EnabledControls(
            checks([](CompareSettings& s) { s.CompareCena = s.CompareName = s.CheckVersion = s.CompareSost = true; }));
        CompareParamsEnabled expected;
        expected.compareOglavl = true;
        EXPECT_EQ(e, expected);
    }
    // A kind but no comparison: "Принять" off; the zero-price box alone does not count.
    for (const bool zero : {false, true}) {
        // The loop runs once without and once with the zero-price box. Both must give the same
        // answers, which shows that the box is offered but is not counted among the comparisons
        // that enable "Принять".
        const CompareParamsEnabled e = EnabledControls(checks([zero](CompareSettings& s) {
            s.CheckMaterials = true;
            s.InputInProtocolZeroCena = zero;
        }));
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.compareCena && e.inputInProtocolZeroCena && e.materialsCxxx9xxx && e.checkVersion);
        // The dependent controls stay off: the tolerance needs a comparison that uses it, the
        // version field needs its filter box, and the works composition needs unit rates, while
        // the kind here is materials.
        EXPECT_FALSE(e.tolerance || e.compareOnlyC1 || e.version || e.compareSostavRabot);
    }
    // Each comparison alone enables "Принять"; the contents one even without a kind's other boxes.
    const std::function<void(CompareSettings&)> alone[] = {[](CompareSettings& s) { s.CompareCena = true; },
                                                           [](CompareSettings& s) { s.CompareSost = true; },
                                                           [](CompareSettings& s) { s.CompareName = true; },
                                                           [](CompareSettings& s) { s.CompareEdIzm = true; },
                                                           [](CompareSettings& s) { s.CompareSostavRabot = true; },
                                                           [](CompareSettings& s) { s.CompareOpred = true; },
                                                           [](CompareSettings& s) { s.CompareKodOKP = true; },
                                                           [](CompareSettings& s) { s.CompareAlterSourceKod = true; },
                                                           [](CompareSettings& s) { s.CompareVersion = true; },
                                                           [](CompareSettings& s) { s.OutputResursNotInOthersNB = true; },
                                                           [](CompareSettings& s) { s.bCompareTableName = true; },
                                                           [](CompareSettings& s) { s.bCompareOglavl = true; }};
    // The kind is labour, for which the works composition control is itself disabled in a case
    // below. Its checked box still enables "Принять" here, so the button goes by the box states
    // together with a kind, not by which controls are enabled.
    for (std::size_t i = 0; i < std::size(alone); ++i) {
        EXPECT_TRUE(EnabledControls(checks([&](CompareSettings& s) {
                        s.CheckZatTruda = true;
                        alone[i](s);
                    })).ok)
            << i;
    }

    const struct {
        const char* name;
        std::function<void(CompareSettings&)> set;
        // A case tests just the members it names through a predicate; the others are free to
        // change without breaking it.
        std::function<bool(const CompareParamsEnabled&)> holds;
    } cases[] = {
        {"the pictures follow the kinds",
         [](CompareSettings& s) {
             s.CheckMech = s.CheckPreskurant = true;
             s.CompareName = true;
         },
         [](const CompareParamsEnabled& e) {
             // Five pictures for five kinds, with the third and the fifth lit by machines and
             // price lists. The positions matter, as the array is compared element by element.
             return e.kindPicture == std::array<bool, 5>{false, false, true, false, true};
         }},
        {"names: their cleaning", [](CompareSettings& s) { s.CheckMech = s.CompareName = true; },
         [](const CompareParamsEnabled& e) { return e.chistkaName && !e.chistkaEdIzm && !e.tolerance; }},
        {"units: their three boxes", [](CompareSettings& s) { s.CheckMech = s.CompareEdIzm = true; },
         [](const CompareParamsEnabled& e) { return e.chistkaEdIzm && e.noUchetKratnyeEdIzm && e.noUseLastComma; }},
        {"work compositions only with unit rates",
         [](CompareSettings& s) { s.CheckMech = s.CompareSostavRabot = s.CompareName = true; },
         [](const CompareParamsEnabled& e) { return !e.compareSostavRabot && !e.chistkaSostavRabot; }},
        {"work compositions with unit rates",
         [](CompareSettings& s) { s.CheckEdRaszenka = s.CompareSostavRabot = true; },
         [](const CompareParamsEnabled& e) {
             // The table-name control is available here although bCompareTableName is not set:
             // unit rates alone open it, and its box then opens the table cleaning, as a later
             // case shows.
             return e.compareSostavRabot && e.chistkaSostavRabot && e.compareTableName;
         }},
        {"table cleaning with the contents alone, no kind", [](CompareSettings& s) { s.bCompareOglavl = true; },
         [](const CompareParamsEnabled& e) { return e.chistkaTable && !e.ok; }},
        {"table cleaning with table names", [](CompareSettings& s) { s.CheckEdRaszenka = s.bCompareTableName = true; },
         [](const CompareParamsEnabled& e) { return e.chistkaTable && e.ok; }},
        {"versions", [](CompareSettings& s) { s.CheckZatTruda = s.CheckVersion = s.CompareName = true; },
         [](const CompareParamsEnabled& e) { return e.version; }},
        {"fuel codes with machines and physical parameters",
         [](CompareSettings& s) { s.CheckMech = s.CompareSost = true; },
         [](const CompareParamsEnabled& e) { return e.compareKodGSMMasine && e.compareRublSost && e.tolerance; }},
        {"no fuel codes without machines", [](CompareSettings& s) { s.CheckMaterials = s.CompareSost = true; },
         [](const CompareParamsEnabled& e) { return !e.compareKodGSMMasine && e.compareRublSost; }},
        {"C1 alone with prices of rates, materials or machines",
         [](CompareSettings& s) { s.CheckEdRaszenka = s.CompareCena = true; },
         [](const CompareParamsEnabled& e) { return e.compareOnlyC1 && e.tolerance && !e.compareRublSost; }},
        {"no C1 alone for labour", [](CompareSettings& s) { s.CheckZatTruda = s.CompareCena = true; },
         [](const CompareParamsEnabled& e) { return !e.compareOnlyC1 && e.tolerance; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.holds(EnabledControls(checks(c.set))));
    }
}

// An empty warning means the text is accepted. For a percentage the ends 0 and 100 are allowed,
// and "abc" or an empty text passes like 0. For a coefficient the bound 1 is refused, so the same
// empty text fails there. "1,5" is refused as a coefficient because it is read up to the comma, as
// 1.
TEST(CompareParamsRules, TheToleranceIsRefusedOutsideTheRangeOfItsKind)
{
    const QString percent = QStringLiteral("Значение процента должно быть больше или равно 0 и меньше или равно 100!");
    const QString coefficient = QStringLiteral("Значение коэффициента должно быть больше 1!");
    const struct {
        QString text;
        ToleranceItem item;
        QString warning;
    } cases[] = {
        {"100", ToleranceItem::Percent, ""},
        {"100.5", ToleranceItem::Percent, percent},
        {"-1", ToleranceItem::Percent, percent},
        {"", ToleranceItem::Percent, ""},
        {"abc", ToleranceItem::Percent, ""},
        {"0", ToleranceItem::Percent, ""},
        {"1", ToleranceItem::Coefficient, coefficient},
        {"", ToleranceItem::Coefficient, coefficient},
        {"1.01", ToleranceItem::Coefficient, ""},
        {"1,5", ToleranceItem::Coefficient, coefficient},
        {"-1", ToleranceItem::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The warning is compared word for word, as it is the text the user gets to see. With the
        // item None no range applies, so even -1 passes.
        EXPECT_EQ(ToleranceWarning(c.text, c.item), c.warning);
    }
}

} // namespace
