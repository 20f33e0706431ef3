/*
 * Checks a resource calculation as a map from split codes to resources that also carries settings:
 * base type, price types, rounding sets, parameters and price level. Entries read those settings
 * through a pointer back to the calculation, so storing, copying and assigning must each point
 * them at the right owner. Several tests make their changes through the CTMassValues base, since
 * both interfaces must keep entries, settings and the look-up behind Find in step. Each test
 * builds its own calculation and shares no state with the others.
 */
#include "pricing/CcResCalc.h"

#include "core/CcExc.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// Builds a resource tied to no calculation; SetResource makes that link when it stores the entry.
CcResource calcEntry(const char* kod, const CcKodSplit& code, long double quantity)
{
    CcResource r;
    r.Set(kod, code, "т", "", quantity, false, 0);
    return r;
}

TEST(CcResCalc, ANewCalculation)
{
    CcResCalc calc;
    EXPECT_EQ(calc.GetPriceLevel(), 2);
    EXPECT_EQ(calc.Count(), 0);
    EXPECT_FALSE(calc.GetBaseType().IsSet());
    const CcSmetaParamSet& p = calc.GetParams();
    // The nine are the seven flags below, which start at 0, and the two machine numbers, which
    // start at 1. A parameter added to the default set changes this count.
    EXPECT_EQ(p.Count(), 9);
    for (const cSmeta::ESmetaParamsSP n :
         {cSmeta::spBase4ZtmFromMachines, cSmeta::spBase4WagesOnMachines, cSmeta::spBase4WagesPerMachine,
          cSmeta::spResCalcFlag16, cSmeta::spEquipmentApart, cSmeta::spX40, cSmeta::spX40InEffect})
        EXPECT_EQ(p.GetFlag(n), 0) << n;
    EXPECT_EQ(p.GetNumber(cSmeta::spBase4MachineFactor), 1.0L);
    EXPECT_EQ(p.GetNumber(cSmeta::spBase4MachinePercent), 1.0L);

    // Both outputs get recognizable values first, so a Next that wrote to them before returning
    // false would be noticed.
    CcKodSplit key("x", "", "", "");
    CcResource* entry = nullptr;
    calc.First();
    EXPECT_FALSE(calc.Next(key, entry));
    EXPECT_EQ(key.GetPartText(1), "x") << "outputs untouched";
    EXPECT_EQ(entry, nullptr);
}

TEST(CcResCalc, Entries)
{
    CcResCalc calc;
    const CcKodSplit key = split("С", "101", "", "1");
    calc.SetResource(key, calcEntry("с101-0001", key, 2));
    // The same key again with quantity 5 instead of 2: the second call must overwrite the entry
    // rather than add one. The code's lower-case first letter is raised when stored.
    calc.SetResource(key, calcEntry("с101-0001", key, 5));
    ASSERT_EQ(calc.Count(), 1) << "one entry for the key";
    CcResource& entry = calc.Get(key);
    EXPECT_EQ(entry.GetValue(-2), 5.0L) << "the content replaced";
    EXPECT_EQ(entry.GetKod(), "С101-0001") << "the first letter upper case";
    EXPECT_EQ(entry.GetResCalc(), &calc);

    // An empty code has no first letter to raise, so storing it must cope with that and still tie
    // the entry to the calculation.
    const CcKodSplit empty = split("П", "1");
    calc.Set(empty, calcEntry("", empty, 1)); // the map's Set is SetResource
    EXPECT_EQ(calc.Get(empty).GetKod(), "");
    EXPECT_EQ(calc.Get(empty).GetResCalc(), &calc);

    const CcKodSplit missing = split("Х", "91");
    try {
        calc.Get(missing);
        FAIL() << "no entry";
    } catch (const CcExc_ResCalcOutOfRange& e) {
        EXPECT_EQ(e.GetText(), "Ресурс отсутствует в ресурсном расчете.");
    }
    EXPECT_EQ(calc.Count(), 2) << "a failed look-up adds nothing";
    EXPECT_FALSE(calc.Contains(missing));

    // Several entries of one code by occurrence number, walked in key order.
    CcKodSplit second = key;
    // Only the occurrence number differs, which is enough for a separate entry: the quantity 5
    // stays and 7 is added beside it.
    second.SetNumber(1);
    calc.SetResource(second, calcEntry("С101-0001", second, 7));
    CcKodSplit walked;
    CcResource* next = nullptr;
    std::vector<long double> quantities;
    calc.First();
    while (calc.Next(walked, next))
        quantities.push_back(next->GetValue(-2));
    EXPECT_EQ(quantities, (std::vector<long double>{1, 5, 7})) << "П before С, numbers ascending";
}

TEST(CcResCalc, PriceTypesOfTheCalculation)
{
    CcResCalc calc;
    EXPECT_FALSE(calc.HasPriceType(split("С", "101")));
    CcResourcePriceTypes unsorted;
    // The intervals go in with С ahead of З, so the check for a sorted list passes only if
    // SetResourcePriceTypes orders them.
    unsorted.Insert(interval("С", "      ", "", "С", "999999", "яяяяя", kTypeM));
    unsorted.Insert(interval("З", "      ", "", "З", "   999", "яяяяя", kTypeG));
    calc.SetResourcePriceTypes(unsorted);
    EXPECT_TRUE(calc.GetResourcePriceTypes().IsSorted());
    EXPECT_TRUE(calc.HasPriceType(split("С", "101")));
    EXPECT_FALSE(calc.HasPriceType(split("Х", "91")));
    calc.GetDefPriceTypes() = defaultPriceTypes();

    // An entry reads its kinds through the calculation.
    const CcKodSplit key = split("З", "1", "", "10");
    CcResource r;
    // The link to the calculation comes first; the resource has no estimate to take price types
    // from.
    r.SetResCalc(&calc);
    r.Set("З1-0010", key, "чел.-ч", "", 1, false, 0);
    CcResource& entry = calc.SetResource(key, r);
    EXPECT_EQ(entry.GetPriceType(), kTypeG);
    EXPECT_TRUE(entry.IsWorkersLabour());
    EXPECT_FALSE(entry.IsMachinistsLabour()) << "parameter 47 is not the calculation's";
    EXPECT_EQ(entry.GetRoundCode(false), 1003);
}

TEST(CcResCalc, ClearEmptiesTheSettingsToo)
{
    CcResCalc calc;
    calc.SetNBCalcOptions('M', true, true);
    calc.SetResourcePriceTypes(gesnPriceTypes());
    calc.GetDefPriceTypes() = defaultPriceTypes();
    calc.SetResCalcFlags(true, true);
    CcRoundSets sets;
    sets.GetSet(100).SetValue(1009, 0);
    calc.SetRoundSets(sets);
    calc.GetSmetaInfo().SetVersion("1.0");
    CcKonzovka ending;
    calc.SetKonzovka(&ending);
    calc.SetPriceLevel(1);
    calc.SetResource(split("С", "1"), calcEntry("С1", split("С", "1"), 1));

    // Clear is called through the base map, so the settings are emptied only if the call reaches
    // CcResCalc's own version. Otherwise the entries would go and the settings stay.
    CTMassValues<CcKodSplit, CcResource>& map = calc;
    map.Clear();
    EXPECT_EQ(calc.Count(), 0);
    EXPECT_FALSE(calc.GetBaseType().IsSet());
    EXPECT_EQ(calc.GetResourcePriceTypes().Count(), 0);
    EXPECT_EQ(calc.GetDefPriceTypes().Count(), 0);
    EXPECT_EQ(calc.GetParams().GetFlag(cSmeta::spX40), 0);
    EXPECT_EQ(calc.GetParams().GetFlag(cSmeta::spEquipmentApart), 0);
    EXPECT_FALSE(calc.GetRoundSets().GetSet(100).Contains(1009));
    EXPECT_EQ(calc.GetSmetaInfo().GetVersion(), "");
    EXPECT_EQ(calc.GetKonzovka(), nullptr);
    // The level returns to the starting 2, not to 0 and not to the 1 set above.
    EXPECT_EQ(calc.GetPriceLevel(), 2);
}

// Find answers what the map holds after every kind of change, also changes
// made through the map's own interface: codes of one text told apart by
// their occurrence numbers, removals, clearing, copies.
TEST(CcResCalc, FindFollowsEveryChangeOfTheEntries)
{
    // Six keys in pairs: indexes 0 and 1 share one code text and differ in number, as do 2 and 3,
    // and 4 and 5. Removing index 1 must therefore leave index 0 to be found.
    std::vector<CcKodSplit> keys;
    for (const char* sbor : {"1", "2", "10"})
        for (const int number : {0, 1}) {
            CcKodSplit key = split("С", sbor, "", "1");
            key.SetNumber(number);
            keys.push_back(key);
        }
    CcResCalc calc;
    CTMassValues<CcKodSplit, CcResource>& map = calc;
    // Compares Find with the map for every key, present or not: null exactly where Contains is
    // false, otherwise the very object Get returns. An equal copy or a stale address fails. A
    // failed ASSERT leaves only this lambda, and the test goes on.
    const auto agrees = [&](CcResCalc& held, const char* after) {
        for (const CcKodSplit& key : keys) {
            const CcResource* found = held.Find(key);
            ASSERT_EQ(found != nullptr, held.Contains(key))
                << after << ' ' << key.Text().constData() << key.GetNumber();
            if (found) {
                EXPECT_EQ(found, &held.Get(key)) << after;
            }
        }
    };
    agrees(calc, "empty");
    for (const CcKodSplit& key : keys)
        calc.SetResource(key, calcEntry("с1-0001", key, 1));
    agrees(calc, "set");
    calc.Remove(keys[1]);
    agrees(calc, "removed");
    map.Remove(keys[2]);
    agrees(calc, "removed through the map");
    map.Set(keys[2], calcEntry("с2-0001", keys[2], 1));
    agrees(calc, "set through the map");
    CcResCalc copy(calc);
    // The copy must keep its own look-up: removing from the source may neither hide the copy's
    // entry nor leave a trace in it.
    calc.Remove(keys[0]);
    agrees(copy, "copied");
    agrees(calc, "the source changed after the copy");
    map.Clear();
    agrees(calc, "cleared through the map");
    calc.SetResource(keys[5], calcEntry("с10-0001", keys[5], 1));
    agrees(calc, "set after clearing");

    // Enough codes to grow the index several times (every tenth too long to
    // be held in its slot), every third removed and set again.
    keys.clear();
    // The 40 extra digits also keep these long codes clear of the short ones, so all 300 keys
    // differ.
    for (int i = 1; i <= 300; ++i)
        keys.push_back(split("С", (std::string(i % 10 == 0 ? 40 : 0, '7') + std::to_string(i)).c_str(), "", "1"));
    for (const CcKodSplit& key : keys)
        calc.SetResource(key, calcEntry("с1-0001", key, 1));
    for (size_t i = 0; i < keys.size(); i += 3)
        calc.Remove(keys[i]);
    agrees(calc, "every third removed");
    // Indexes 0, 3 and so on up to 297 are 100 removals, which leaves 200. One more is the entry
    // set after clearing, since keys.clear() emptied only the list of keys, not the calculation.
    EXPECT_EQ(calc.Count(), 201);
    for (size_t i = 0; i < keys.size(); i += 3)
        calc.SetResource(keys[i], calcEntry("с1-0001", keys[i], 1));
    agrees(calc, "set again");
}

// A copy holds the same entries and settings; its entries read the copy.
TEST(CcResCalc, ACopyBindsItsEntries)
{
    // Held by pointer so that the source can be destroyed while its copy lives on.
    auto calc = std::make_unique<CcResCalc>();
    calc->SetNBCalcOptions('G', true, false);
    calc->SetResourcePriceTypes(gesnPriceTypes());
    calc->GetDefPriceTypes() = defaultPriceTypes();
    CcRoundSets sets;
    sets.GetSet(1).SetValue(1004, 1);
    // Sets 1 and 2 round code 1004 differently, so the result shows which level was used: three
    // decimals turn 1.23456 into 1.235, one would give 1.2.
    sets.GetSet(2).SetValue(1004, 3);
    sets.GetSet(100).SetValue(1009, 0);
    calc->SetRoundSets(sets);
    calc->GetSmetaInfo().SetVersion("7");
    for (const char* number : {"101", "102"}) {
        const CcKodSplit key = split("С", number);
        CcResource line;
        line.SetResCalc(calc.get());
        line.Set("С", key, "т", "", 1, false, 0);
        CcResource& entry = calc->SetResource(key, line);
        entry.EditSourcePrices(2).SetValue(1, 1.23456L);
    }

    CcResCalc copy(*calc);
    // Changing the level and then destroying the source exposes an entry still bound to it. The
    // copy must go on reading level 2, which argument 0 of GetSourcePrices and Round selects here.
    calc->SetPriceLevel(1);
    calc.reset();
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetSmetaInfo().GetVersion(), "7");
    EXPECT_TRUE(copy.GetBaseType().IsG());
    EXPECT_EQ(copy.GetParams().GetFlag(cSmeta::spX40), 1);
    CcKodSplit key;
    CcResource* entry = nullptr;
    copy.First();
    while (copy.Next(key, entry)) {
        EXPECT_EQ(entry->GetResCalc(), &copy);
        EXPECT_EQ(entry->GetSourcePrices(0).GetValue(1), 1.23456L) << "the copy's level 2";
        EXPECT_EQ(decimal(entry->Round(1.23456L, 1004, 0)), decimal(1.235L)) << "the copy's rounding";
        EXPECT_TRUE(entry->IsDefPriceType4());
    }
    // Assignment to an existing calculation is a separate path from the copy constructor and has
    // to rebind the entries as well.
    CcResCalc assigned;
    assigned = copy;
    EXPECT_EQ(assigned.Get(split("С", "101")).GetResCalc(), &assigned);
}

} // namespace
