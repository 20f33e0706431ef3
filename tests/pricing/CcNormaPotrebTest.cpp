/*
 * Exercises how calculated norms add their resource lines to a shared CcResCalc target through
 * CalcPotreb, both with and without splitting by price. A Fixture owns the estimate, the norms and
 * the target, so norms are built and calculated first, then added in order, and the target's
 * entries are read last. The first tests check small hand-computed quantities and prices. The last
 * one runs two identical fixtures side by side, one adding line by line and one inside a batch,
 * and compares their targets as exact text.
 */
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// An estimate of kind "G" with accrual 46 as given, and norms each of one
// line (code, consumption, level-1 and level-2 source price 1), calculated.
struct Fixture {
    // Declared before the norms, which are built with a pointer to it: members are destroyed in
    // reverse order, so the estimate outlives them.
    ParamSmeta smeta;
    std::vector<std::unique_ptr<CcNorma>> norms;
    CcResCalc target;

    explicit Fixture(long double accrual46 = 100)
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.SetPriceLevel(2); // the lines priced at both levels
        // Has to be in place before norm() runs Calc, since each norm is calculated at the moment
        // it is created.
        smeta.GetNachisForChange().Set(46, pricing_test::accrual(accrual46));
    }
    // Builds a norm with a single line and calculates it at once. The returned reference stays
    // valid when later calls grow the vector, because the vector moves the unique_ptrs and not the
    // norms they own.
    CcNorma& norm(long double quantity, const char* kod, const CcKodSplit& code, long double consumption,
                  long double price, unsigned char excludeMark = 0)
    {
        auto n = std::make_unique<CcNorma>(&smeta);
        n->Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", quantity, "", false);
        n->ApplyAccruals(-2, -1);
        CcResource line(&smeta, n.get());
        line.Set(kod, code, "", "", consumption, false, excludeMark);
        for (const unsigned char level : {1, 2})
            line.EditSourcePrices(level).SetValue(1, price);
        n->AddResourceLine(line).Calc(true);
        norms.push_back(std::move(n));
        return *norms.back();
    }
    // Adds the norms in creation order, which matters by price because a change from one norm to
    // the next opens an entry. CalcPotreb is expected to return true even when a norm contributes
    // nothing, as with a zero quantity or an excluded line.
    void addAll(bool byPrice)
    {
        for (auto& n : norms)
            EXPECT_TRUE(n->CalcPotreb(&target, byPrice));
    }
    // Entries that share a code are told apart by the number in their key, counted from 0. Tests
    // check Count() first, so a wrong number of entries fails there and not in this look-up.
    CcResource& entry(const CcKodSplit& code, int number)
    {
        CcKodSplit key = code;
        key.SetNumber(number);
        return target.Get(key);
    }
};

const CcKodSplit kLabour = split("З", "1", "", "10");
const CcKodSplit kMaterial = split("С", "101", "", "1");

TEST(CcNormaPotreb, LabourRatesMergeByQuantity)
{
    Fixture f;
    f.norm(1, "З1-0010", kLabour, 1, 10);
    f.norm(1, "З1-0010", kLabour, 3, 20);
    f.addAll(false);
    ASSERT_EQ(f.target.Count(), 1);
    CcResource& e = f.entry(kLabour, 0);
    EXPECT_EQ(e.GetValue(-1), 4.0L);
    // (10 * 1 + 20 * 3) / (1 + 3) = 17.5 at both levels
    EXPECT_EQ(decimal(e.GetCalcPrices(1).GetValue(1)), decimal(17.5L));
    EXPECT_EQ(decimal(e.GetCalcPrices(2).GetValue(1)), decimal(17.5L));
    // The target was default-constructed, so its base type can only have come from the estimate
    // during CalcPotreb.
    EXPECT_EQ(f.target.GetBaseType().GetLetter(), 'G') << "set up from the estimate";
}

// A price is compared with the latest entry of the code, not with all earlier ones. With 5, 7, 5
// the third line does not rejoin entry 0 but opens entry 2, giving three entries of quantity 2;
// with 5, 5, 7 the first two merge into 2 + 2 = 4.
TEST(CcNormaPotreb, ByPriceAChangeOfPriceOpensAnEntry)
{
    struct Case {
        std::vector<long double> prices;
        std::vector<std::pair<long double, long double>> entries; // quantity, price
    } const cases[] = {
        {{5, 5, 7}, {{4, 5}, {2, 7}}},
        {{5, 7, 5}, {{2, 5}, {2, 7}, {2, 5}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (const long double price : c.prices)
            f.norm(1, "С101-0001", kMaterial, 2, price);
        f.addAll(true);
        ASSERT_EQ(f.target.Count(), int(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i) {
            SCOPED_TRACE(i);
            CcResource& e = f.entry(kMaterial, int(i));
            EXPECT_EQ(e.GetValue(-1), c.entries[i].first);
            EXPECT_EQ(e.GetCalcPrices(1).GetValue(1), c.entries[i].second);
            EXPECT_EQ(e.GetCalcPrices(2).GetValue(1), c.entries[i].second);
        }
    }
    // Without byPrice the prices of the first arrival stay, the quantities sum.
    Fixture f;
    for (const long double price : {5, 7, 5})
        f.norm(1, "С101-0001", kMaterial, 2, price);
    f.addAll(false);
    ASSERT_EQ(f.target.Count(), 1);
    EXPECT_EQ(f.entry(kMaterial, 0).GetValue(-1), 6.0L);
    EXPECT_EQ(f.entry(kMaterial, 0).GetCalcPrices(1).GetValue(1), 5.0L);
}

// Accrual 46 scales the quantity as a percentage, and a norm of zero quantity leaves no entry at
// all, not an entry holding 0.
TEST(CcNormaPotreb, QuantityAndShareOfAccrual46)
{
    struct Case {
        long double normQuantity, accrual46;
        int entries;
        long double quantity;
    } const cases[] = {
        {4, 100, 1, 8}, // 4 x 2
        {0, 100, 0, 0}, // nothing to add
        {4, 50, 1, 4},  // 4 x 2 x 50 x 0.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accrual46);
        Fixture f(c.accrual46);
        f.norm(c.normQuantity, "С101-0001", kMaterial, 2, 5);
        f.addAll(false);
        ASSERT_EQ(f.target.Count(), c.entries);
        if (c.entries) {
            EXPECT_EQ(f.entry(kMaterial, 0).GetValue(-1), c.quantity);
        }
    }
}

TEST(CcNormaPotreb, LinesThatNeverReachTheRequirement)
{
    const CcKodSplit outside = split("Ф", "1", "", "1"); // in no interval
    const CcKodSplit c999 = split("С", "999", "", "9950");
    struct Case {
        const char* what;
        const char* kod;
        CcKodSplit code;
        unsigned char exclude;
        bool entryBefore;
        bool byPrice;
        long double quantity; // of the entry afterwards, -1: none
    } const cases[] = {
        {"in no interval", "Ф1-0001", outside, 0, false, false, -1},
        {"in no interval, by price", "Ф1-0001", outside, 0, false, true, -1},
        {"in no interval, entry there", "Ф1-0001", outside, 0, true, false, 3 + 2},
        {"in no interval, entry there, by price", "Ф1-0001", outside, 0, true, true, 3},
        {"с999-9950", "с999-9950", c999, 0, false, false, -1},
        {"excluded", "С101-0001", kMaterial, 1, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        CcNorma& n = f.norm(1, c.kod, c.code, 2, 5, c.exclude);
        // A line whose code is in no interval opens no entry, but it can still add to one already
        // there. Starting from 3, the norm's 1 x 2 makes 5 without byPrice, while by price the
        // entry stays at 3.
        if (c.entryBefore) {
            n.CalcPotreb(&f.target, c.byPrice); // sets the target up
            // A copy, so the norm's own line keeps its quantity.
            CcResource held = n.GetResources().Get(0);
            // CcResource::SetValue takes the value first and the key second: this stores quantity
            // 3 under key -1. The price sets used in norm() take the key first.
            held.SetValue(3, -1);
            f.target.SetResource(c.code, held);
        }
        f.addAll(c.byPrice);
        if (c.quantity < 0) {
            EXPECT_EQ(f.target.Count(), 0);
        } else {
            ASSERT_EQ(f.target.Count(), 1);
            EXPECT_EQ(f.entry(c.code, 0).GetValue(-1), c.quantity);
        }
    }
}

} // namespace

namespace {

// Every entry exact: its key, quantities, calculation prices of both levels and marks.
std::string entriesText(const CcResCalc& calc)
{
    std::string out;
    // %La prints a long double in hexadecimal without rounding, so texts match only if the values
    // do. The buffer has to hold a whole key and value, since snprintf would cut a longer one and
    // could hide a difference.
    char text[64];
    const auto add = [&](const auto& set) {
        for (const auto& [key, value] : set.items()) {
            std::snprintf(text, sizeof text, " %d=%La", key, value);
            out += text;
        }
    };
    // Entries are written in the order of items(), so a comparison of two texts also covers the
    // order.
    for (const auto& [split, e] : calc.items()) {
        out += split.Text().toStdString() + "#" + std::to_string(split.GetNumber()) + (e.IsCalculated() ? " c" : "") +
               (e.IsCountedInPotreb() ? " p" : "") + " values";
        for (const int key : {-110, -5, -4, -3, -2, -1}) {
            std::snprintf(text, sizeof text, " %d=%La", key, e.GetValue(key));
            out += text;
        }
        out += " level1";
        add(e.GetCalcPrices(1));
        out += " level2";
        add(e.GetCalcPrices(2));
        out += '\n';
    }
    return out;
}

// Norms of several lines: labour at rates that differ from norm to norm,
// materials with a second quantity, machines; `codes` materials in all.
void severalNorms(Fixture& f, int count, int codes)
{
    // Fractions such as 0.13 and 0.333 have no exact binary form, so sums taken in another order
    // can differ in the last bits and show up in entriesText.
    for (int i = 0; i < count; ++i) {
        auto n = std::make_unique<CcNorma>(&f.smeta);
        n->Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", 1.5L + i % 3, "", false);
        n->ApplyAccruals(-2, -1);
        const auto add = [&](const char* kod, const CcKodSplit& code, long double consumption, long double price) {
            CcResource line(&f.smeta, n.get());
            line.Set(kod, code, "", "", consumption, false, 0);
            // One third of the consumption goes under key -4, giving each line a second quantity
            // to be summed next to the first.
            line.SetValue(consumption / 3, -4);
            for (const unsigned char level : {1, 2})
                line.EditSourcePrices(level).SetValue(1, price * level);
            n->AddResourceLine(line);
        };
        add("З1-0010", kLabour, 0.7L + i * 0.13L, 10.01L + i);
        for (int m = 0; m < 4; ++m) {
            // Spreads the four materials of a norm over the codes. With 20 codes, i = 1 and m = 2
            // give (7 + 26) % 20 = 13, hence material "14". The kod text is the same for all; the
            // last part of the split separates the entries.
            const int code = (i * 7 + m * 13) % codes;
            // The price depends on the code alone, so a material costs the same in every norm,
            // unlike labour and machines, whose price rises with i.
            add("С101-0001", split("С", "101", "", std::to_string(code + 1).c_str()), 0.333L * (m + 1), 5 + code);
        }
        add("Х91-0001", split("Х", "91", "", "1"), 0.25L, 100 + i);
        n->Calc(true);
        f.norms.push_back(std::move(n));
    }
}

} // namespace

// Sums kept in the index for a batch and written when it closes give every
// entry the bits of adding line by line, whatever closes the batch on the
// way: a walk by price, a look-up, an entry replaced, a copy, a removal, and
// the index growing while it holds sums.
TEST(CcNormaPotreb, ABatchGivesTheEntriesOfAddingLineByLine)
{
    enum class Step { None, ByPrice, Find, Replace, Copy, Remove };
    struct Case {
        const char* what;
        int codes; // distinct materials
        Step step; // after half the norms
    } const cases[] = {
        {"no step", 20, Step::None},
        {"the index grows in the batch", 400, Step::None},
        {"a walk by price", 20, Step::ByPrice},
        {"a look-up", 20, Step::Find},
        {"an entry with sums replaced", 20, Step::Replace},
        {"a copy", 20, Step::Copy},
        {"a removal", 20, Step::Remove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture plain;
        Fixture batched;
        severalNorms(plain, 120, c.codes);
        severalNorms(batched, 120, c.codes);
        // Only this target is batched; the plain one gives the reference result.
        batched.target.OpenPotrebBatch();
        std::string copyText;
        std::string plainCopyText;
        for (size_t i = 0; i < plain.norms.size(); ++i) {
            plain.norms[i]->CalcPotreb(&plain.target, false);
            batched.norms[i]->CalcPotreb(&batched.target, false);
            // With 120 norms the step runs once, right after norm 60 has been added to both
            // targets, so the batch already holds sums and 59 norms are still to come.
            if (i != plain.norms.size() / 2)
                continue;
            // Present by then: with 20 codes, norm 3 gives (21 + 0) % 20 = 1, which is material
            // "2". After a removal norm 63 brings it back, so the entry has to start afresh.
            const CcKodSplit material = split("С", "101", "", "2");
            for (Fixture* f : {&plain, &batched}) {
                switch (c.step) {
                case Step::None:
                    break;
                case Step::ByPrice:
                    // Adds norm 60 a second time, now by price, on top of the sums already
                    // collected.
                    f->norms[i]->CalcPotreb(&f->target, true);
                    break;
                case Step::Find:
                    ASSERT_NE(f->target.Find(kLabour), nullptr);
                    break;
                case Step::Replace: {
                    CcResource held = f->norms[i]->GetResources().Get(0);
                    held.SetValue(3, -1);
                    f->target.SetResource(kLabour, held);
                    break;
                }
                case Step::Copy: {
                    // The copy is taken while sums are pending and has to show them, yet the
                    // source's batch stays open.
                    const CcResCalc copy(f->target);
                    (f == &plain ? plainCopyText : copyText) = entriesText(copy);
                    break;
                }
                case Step::Remove:
                    f->target.Remove(material);
                    break;
                }
            }
        }
        // A walk by price, a look-up and a removal close the batch.
        EXPECT_EQ(c.step != Step::ByPrice && c.step != Step::Find && c.step != Step::Remove,
                  batched.target.InPotrebBatch());
        // Both texts stay empty except in the copy case.
        EXPECT_EQ(copyText, plainCopyText);
        // Also called when a step has already closed the batch; the norms after such a step were
        // added outside it.
        batched.target.ClosePotrebBatch();
        EXPECT_FALSE(batched.target.InPotrebBatch());
        ASSERT_EQ(batched.target.Count(), plain.target.Count());
        // Guards against a vacuous match: the 400-code case must really produce more than 200
        // entries for the index to grow.
        EXPECT_GT(plain.target.Count(), c.codes / 2);
        EXPECT_EQ(entriesText(batched.target), entriesText(plain.target));
    }
}
