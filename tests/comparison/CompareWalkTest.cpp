// The walk of the two-base comparison: the heading by the switches and the
// filters that let a position through or stop it.

#include "comparison/CompareWalk.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both bases stay the same in each case, so the part of the heading that names them is fixed and
// only the tail depends on the switches, the kind and the tolerance.
TEST(CompareWalk, TheHeadingNamesBothBasesAndTheToleranceWhenPricesOrParametersAreCompared)
{
    // The blanks around this name and after the second one are missing from the expected text, so
    // the heading has to trim the names before it puts them in.
    const HeadingBase current{QStringLiteral("  ГЭСН  "), QStringLiteral("1"), QStringLiteral("Москва")};
    const HeadingBase second{QStringLiteral("ГЭСН 2020 "), QStringLiteral("2"), QStringLiteral("Тверь")};
    const QString bases = QStringLiteral("Протокол проверки значений параметров соответствующих нормативов\n"
                                         "текущей НБ ГЭСН район 1: Москва\n"
                                         "по исходной НБ ГЭСН 2020 район 2: Тверь\n");
    const struct {
        const char* name;
        bool cena, sost;
        int kind;
        // The tail follows the line of the second base. It is either the tolerance line with an
        // empty line after it or just two empty lines, so the heading keeps the same number of
        // lines in both forms.
        QString tolerance, tail;
    } cases[] = {
        {"percent", true, false, 0, "10", "с процентом расхождения цен: 10%\n\n"},
        {"coefficient, parameters only", false, true, 1, "1.5", "с коэффициентом: 1.5\n\n"},
        {"none given: left out", false, true, 0, "", "\n\n"},
        {"blanks: none given", true, false, 0, "  ", "\n\n"},
        {"no coefficient given: left out", true, false, 1, "", "\n\n"},
        {"neither: two empty lines", false, false, 0, "10", "\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are made anew for each case, so no switch or tolerance is carried over from the
        // one before.
        CompareSettings s;
        s.CompareCena = c.cena;
        s.CompareSost = c.sost;
        s.VidKoeffPrc = c.kind;
        s.ProcentCena = c.tolerance;
        EXPECT_EQ(ComparisonHeading(current, second, s), bases + c.tail);
    }
}

// Each case starts from the default settings and changes only what its setter touches. The cases
// with an empty setter therefore also fix the defaults: the 9xxx materials are excluded, price
// lists are left out and basket positions are kept.
TEST(CompareWalk, TheFiltersStopThePositionsTheSettingsLeaveOut)
{
    using S = CompareSettings;
    const WalkRow rate{QStringLiteral("Е"), QStringLiteral("Е01-01-001-01"), QString(), QStringLiteral("1")};
    const WalkRow material9{QStringLiteral("С"), QStringLiteral("С101-9001"), QString(), QStringLiteral("2")};
    const WalkRow material{QStringLiteral("С"), QStringLiteral("С101-0001"), QStringLiteral("К"), QStringLiteral("3")};
    // This row serves two filters: its type letter Х puts it among the machines and its mark З
    // among the requests. The labour row has З as its letter and no mark, so the same letter must
    // not be mixed up between the two fields.
    const WalkRow request{QStringLiteral("Х"), QStringLiteral("Х91-01-001"), QStringLiteral("З"), QString()};
    const WalkRow labour{QStringLiteral("З"), QStringLiteral("З1-100-20"), QString(), QStringLiteral("12")};
    const WalkRow price{QStringLiteral("П"), QStringLiteral("П01-01-001"), QString(), QString()};
    const WalkRow other{QStringLiteral("Н"), QStringLiteral("Н01-01-001"), QString(), QString()};
    const struct {
        const char* name;
        WalkRow row;
        std::function<void(S&)> set;
        QString baseType;
        bool passes;
    } cases[] = {
        {"a unit rate", rate, [](S&) {}, "G", true},
        {"another type letter", other, [](S&) {}, "G", false},
        {"a material Сxxx-9xxx in a base of kind G", material9, [](S&) {}, "G", false},
        {"the same in another kind of base", material9, [](S&) {}, "M", true},
        {"the same with the exclusion off", material9, [](S& s) { s.CheckMaterialsCxxx_9xxx = false; }, "G", true},
        {"a basket position", material, [](S& s) { s.NoUsedKorzina = true; }, "G", false},
        {"a basket position kept", material, [](S&) {}, "G", true},
        {"a request position", request, [](S& s) { s.NoUsedZayavka = true; }, "G", false},
        {"labour left out", labour, [](S& s) { s.CheckZatTruda = false; }, "G", false},
        {"machines left out", request, [](S& s) { s.CheckMech = false; }, "G", false},
        {"unit rates left out", rate, [](S& s) { s.CheckEdRaszenka = false; }, "G", false},
        {"price lists by default left out", price, [](S&) {}, "G", false},
        {"price lists taken", price, [](S& s) { s.CheckPreskurant = true; }, "G", true},
        {"version 1 of 1,3", rate,
         [](S& s) {
             s.CheckVersion = true;
             s.StrVersion = "1,3";
         },
         "G", true},
        {"version 12 not of 1,3", labour,
         [](S& s) {
             s.CheckVersion = true;
             s.StrVersion = "1,3";
         },
         "G", false},
        {"no version never", request,
         [](S& s) {
             // With the version filter on, a row that has no version is stopped, since an empty
             // text equals none of the items 1 and 3.
             s.CheckVersion = true;
             s.StrVersion = "1,3";
         },
         "G", false},
        {"version 1 not of 12", rate,
         [](S& s) {
             s.CheckVersion = true;
             // Versions are compared as whole items. The text "12" contains "1", yet version 1 is
             // stopped here, just as version 12 is stopped by the list 1,3.
             s.StrVersion = "12";
         },
         "G", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        S s;
        c.set(s);
        EXPECT_EQ(PassesFilters(c.row, s, VersionItems(s.StrVersion), c.baseType), c.passes);
    }
}

} // namespace
