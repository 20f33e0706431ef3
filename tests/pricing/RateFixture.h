#pragma once
// A rate as the position pricing builds it: an estimate of one price level
// with its accruals and rounding sets, a norm with its lines, and what a
// region fills in (the lines' prices, stored sets and values, the norm's
// first price set, stored set and rates, the estimate's parameters 31 to 38,
// the no-base-region switch and coefficients 6 and 7). Built once, a rate is
// priced again for each region by replacing those inputs. The repricing and
// thread tests and bench/pricing use it.

#include "core/CcKodSplit.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rate_fixture {

using namespace LocalSmetaCalculation;

struct LineShape {
    std::string kod;
    CcKodSplit split;
    long double consumption = 0;
};

// What stays the same in every region.
struct RateShape {
    char base = 'G';          // "G", "M" or "4"
    unsigned char levels = 1; // price levels of the estimate (the position pricing: 1)
    std::string kod;
    CcKodSplit split;
    std::vector<LineShape> lines;
};

// What the position pricing fills from the region's data.
struct RegionInputs {
    std::vector<CcPrices> linePrices; // level-1 source prices: 1, 2, 10
    std::vector<CcPrices> lineStored; // the base region's prices
    std::vector<CcValues> lineValues; // M coefficients 503, 513, 523, 533
    CcPrices normaPrices;             // the first price set
    CcPrices normaStored;
    CcValues normaValues; // 301, 302
    bool useRates[4] = {};
    long double rateKoefs[4] = {};
    bool noBaseRayon = false;
    long double koef6 = 0;
    long double koef7 = 0;
};

// The labour norms "А1" and "А3" of a base "4".
inline CcResources labourNorms()
{
    CcResources list;
    for (const char* kod : {"А1", "А3"}) {
        CcResource line;
        line.Set(kod, pricing_test::split("А", kod + 2), "чел.-ч", "", 1, false, 0);
        list.Insert(line);
    }
    return list;
}

// What every estimate reads and none changes: the price types and intervals,
// the rounding sets, the labour norms. Threads share one.
struct SharedTables {
    CcDefPriceTypes types = pricing_test::defaultPriceTypes();
    CcResourcePriceTypes intervals = pricing_test::gesnPriceTypes();
    CcRoundSets roundSets = CcRoundSets::ForPosition(1);
    CcResources labour = labourNorms();
};

// A set's entries in key order, as a line's set assignments take them.
struct Entries {
    std::vector<int> keys;
    std::vector<long double> values;
    explicit Entries(const CcValueSet& set)
    {
        for (const auto& [key, value] : set.items()) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    CcResource::SetEntries view() const { return {keys.data(), values.data(), int(keys.size())}; }
};

class PricedRate {
public:
    // Without resourcePart the norm's resource-part list is not made: the
    // rate is then priced for its first set (price index 1) alone.
    PricedRate(const RateShape& shape, const SharedTables& tables, bool resourcePart = true)
        : m_resourcePart(resourcePart)
    {
        m_smeta.SetNBCalcOptions(shape.base, false, false, false);
        m_smeta.SetDefPriceTypes(tables.types);
        m_smeta.SetResourcePriceTypes(tables.intervals);
        m_smeta.SetCalcOptions(shape.levels, shape.levels, 2, 1, false, false, false, 0);
        m_smeta.SetRoundSets(tables.roundSets);
        if (shape.base == '4') {
            m_smeta.SetTrudNorms(tables.labour);
        } else {
            for (const int number : {10, 11, 13, 14, 17})
                m_smeta.GetNachisForChange().Set(number, pricing_test::accrual(0, '%'));
        }
        if (shape.base == 'M') {
            m_smeta.EditParams().SetFlag(cSmeta::spMtsnNrSpFromWages, 0);
            m_smeta.EditParams().SetFlag(cSmeta::spNoGeneralKoefs, 1);
        }
        m_norma.Set(shape.kod.c_str(), shape.split, "", 1, "", false);
        CcNachis accruals;
        accruals.Set(46, pricing_test::accrual(100, '%'));
        m_norma.SetNachis(accruals);
        for (const LineShape& l : shape.lines) {
            m_norma.AddResourceLineMade(
                [&](CcResource& line) { line.Set(l.kod.c_str(), l.split, "", "", l.consumption, false, 0); },
                resourcePart);
        }
    }
    PricedRate(const PricedRate&) = delete;
    PricedRate& operator=(const PricedRate&) = delete;

    // Replaces every input the region gives. With deferCopies the lines'
    // copies in the resource-part list take theirs when the list is read.
    void Apply(const RegionInputs& in, bool deferCopies = false)
    {
        const auto fill = [&](int n, CcResource& line) {
            line.EditSourcePrices(1) = in.linePrices[n];
            line.EditCommonPrices() = in.lineStored[n];
            line.EditLevelValues(1) = in.lineValues[n];
        };
        if (deferCopies) {
            m_norma.ForEachGivenLineDeferred([&](int n, CcResource& line, CcNorma::CopySets* copy) {
                fill(n, line);
                if (copy) {
                    const Entries source(in.linePrices[n]), values(in.lineValues[n]), stored(in.lineStored[n]);
                    copy->AssignLevel1Sets(source.view(), values.view(), stored.view());
                }
            });
        } else {
            m_norma.ForEachGivenLine(fill);
        }
        m_norma.EditSourcePrices(1) = in.normaPrices;
        m_norma.EditCommonPrices() = in.normaStored;
        m_norma.EditLevelValues(1) = in.normaValues;
        CcSmetaParams& p = m_smeta.EditParams();
        for (int i = 0; i < 4; ++i) {
            p.SetFlag(cSmeta::ESmetaParamsSP(cSmeta::spUseNRCurrent + i), in.useRates[i] ? 1 : 0);
            p.SetNumber(cSmeta::ESmetaParamsSP(cSmeta::spNRBaseKoef + i), in.rateKoefs[i]);
        }
        m_norma.SetNoBaseRayon(in.noBaseRayon);
        m_norma.SetUkrupKoef6(in.koef6);
        m_norma.SetUkrupKoef7(in.koef7);
    }

    // Calc with force and the first result set (of the price index); with
    // all, the other two sets too (closing algorithm 3; resource-part
    // variants 2, 3 and 2).
    void Price(bool all, unsigned char priceIndex = 1)
    {
        m_norma.Calc(true);
        m_results[0] = CcPrices::CalcForEditNB(m_norma, 2, 3, priceIndex, false, false);
        if (!all)
            return;
        if (!m_resourcePart)
            throw std::logic_error("the rate was built without its resource-part list");
        CcPrices withoutMoney;
        m_results[1] = CcPrices::CalcForNorma(m_norma, 3, 3, false, withoutMoney, 1, false);
        CcPrices withoutMoney2;
        m_results[2] = CcPrices::CalcForNorma(m_norma, 3, 2, false, withoutMoney2, 1, false);
    }

    // Every result, exact (hexadecimal): the norm's sets and values of its
    // levels as a caller reads them back, each line's unit and total prices,
    // the result sets; a set a line.
    std::string Bits() const
    {
        std::string out;
        const auto add = [&](const char* name, const auto& set) {
            out += name;
            char text[64];
            for (const auto& [key, value] : set.items()) {
                std::snprintf(text, sizeof text, " %d=%La", key, value);
                out += text;
            }
            out += '\n';
        };
        for (const unsigned char level : {1, 2}) {
            add("unit", m_norma.GetUnitPrices(level));
            add("total", m_norma.GetQuantityPrices(level));
            add("level", m_norma.GetPricesByLevel(level));
            add("source", m_norma.GetSourcePrices(level));
            add("values", m_norma.GetLevelValues(level));
        }
        add("fixed", m_norma.GetPricesFixed());
        add("resource part", m_norma.GetPricesResPart());
        for (int i = 0; i < m_norma.GetResources().Count(); ++i) {
            const CcResource& line = m_norma.GetResources().Get(i);
            add("line unit", line.GetUnitPrices(1));
            add("line total", line.GetTotalPrices(1));
        }
        for (const CcPrices& set : m_results)
            add("result", set);
        return out;
    }

    // The hash of the bits of the norm's unit and total prices of level 1
    // and the result sets, after h.
    std::uint64_t HashResults(std::uint64_t h) const
    {
        const auto add = [&](const CcPrices& set) {
            for (const auto& [key, value] : set.items()) {
                h = Hash(std::string_view(reinterpret_cast<const char*>(&key), sizeof key), h);
                h = Hash(std::string_view(reinterpret_cast<const char*>(&value), 10), h);
            }
        };
        add(m_norma.GetUnitPrices(1));
        add(m_norma.GetQuantityPrices(1));
        for (const CcPrices& set : m_results)
            add(set);
        return h;
    }

    // A 64-bit FNV-1a of the bits.
    static std::uint64_t Hash(std::string_view bits, std::uint64_t h = 1469598103934665603ULL)
    {
        for (const char c : bits) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ULL;
        }
        return h;
    }

    // The level-1 sets of the resource-part list's lines, exact.
    std::string ListBits()
    {
        std::string out;
        char text[64];
        const CcResources& list = m_norma.GetResourcesCalc();
        for (int i = 0; i < list.Count(); ++i) {
            const CcResource& line = list.Get(i);
            for (const CcValueSet* set : {static_cast<const CcValueSet*>(&line.GetSourcePrices(1)),
                                          static_cast<const CcValueSet*>(&line.GetLevelValues(1)),
                                          static_cast<const CcValueSet*>(&line.GetCommonPrices())}) {
                for (const auto& [key, value] : set->items()) {
                    std::snprintf(text, sizeof text, " %d=%La", key, value);
                    out += text;
                }
                out += ';';
            }
            out += '\n';
        }
        return out;
    }

    const CcPrices& Result(int set) const { return m_results[set]; }
    CcNorma& Norma() { return m_norma; }
    pricing_test::ParamSmeta& Smeta() { return m_smeta; }

private:
    pricing_test::ParamSmeta m_smeta;
    CcNorma m_norma{&m_smeta};
    CcPrices m_results[3];
    bool m_resourcePart;
};

// Lines of every kind: workers' and machinists' labour, a machine with its
// machinists' labour, materials with a release price, an "other" line.
inline std::vector<LineShape> lines()
{
    return {{"З1-1", pricing_test::split("З", "1", "", "1"), 12.5L},
            {"З1000-2", pricing_test::split("З", "1000", "", "2"), 1.25L},
            {"Х1-1", pricing_test::split("Х", "1", "", "1"), 0.333L},
            {"С101-0001", pricing_test::split("С", "101", "", "1"), 4.1L},
            {"П1-1", pricing_test::split("П", "1", "", "1"), 0.07L},
            {"Т1-1", pricing_test::split("Т", "1", "", "1"), 2}};
}

struct Kind {
    const char* name;
    char base;
    const char* kod;
    CcKodSplit split;
    int priceTypeKind; // the norm's own price type by kind, 0: none
    unsigned char levels = 1;
};

inline const Kind kKinds[] = {
    {"G rate", 'G', "Е01-01-001-01", pricing_test::split("Е", "1", "1", "1"), 0},
    {"M rate", 'M', "Е01-01-001-01", pricing_test::split("Е", "1", "1", "1"), 0},
    {"4 rate, labour lines inserted", '4', "Е01-01-001-01", pricing_test::split("Е", "1", "1", "1"), 0},
    {"G resource-like, own line", 'G', "С101-0009", pricing_test::split("С", "101", "", "9"), 4},
    {"M resource-like, own line", 'M', "С101-0009", pricing_test::split("С", "101", "", "9"), 4},
    {"4 machine, machinists' line and own line", '4', "Х1-9", pricing_test::split("Х", "1", "", "9"), 3},
    {"G rate, two levels", 'G', "Е01-01-001-01", pricing_test::split("Е", "1", "1", "1"), 0, 2},
    {"4 rate, two levels", '4', "Е01-01-001-01", pricing_test::split("Е", "1", "1", "1"), 0, 2},
    {"M resource-like, two levels", 'M', "С101-0009", pricing_test::split("С", "101", "", "9"), 4, 2},
};

// The kind's rate with the lines repeated (each copy's consumptions scaled).
inline RateShape shapeOf(const Kind& kind, int copies = 1)
{
    RateShape shape{kind.base, kind.levels, kind.kod, kind.split, {}};
    for (int c = 1; c <= copies; ++c) {
        for (LineShape line : lines()) {
            line.consumption *= c;
            shape.lines.push_back(line);
        }
    }
    return shape;
}

// Region inputs with every number made of the seed.
inline RegionInputs region(int lineCount, long double seed)
{
    RegionInputs in;
    for (int i = 0; i < lineCount; ++i) {
        CcPrices prices;
        prices.SetValue(1, 10.37L * seed + i);
        prices.SetValue(2, 1.13L * seed + i * 0.5L);
        prices.SetValue(10, 0.41L * seed);
        in.linePrices.push_back(prices);
        CcPrices stored;
        stored.SetValue(1, 9.11L * seed + i);
        stored.SetValue(2, 0.77L * seed);
        stored.SetValue(10, 0.29L * seed);
        in.lineStored.push_back(stored);
        CcValues values;
        for (const int key : {503, 513, 523, 533})
            values.SetValue(key, 0.9L + 0.01L * seed + 0.001L * key);
        in.lineValues.push_back(values);
    }
    const int keys[] = {2, 3, 4, 5, 8006, 8, 10};
    for (int i = 0; i < 7; ++i)
        in.normaPrices.SetValue(keys[i], 3.7L * seed + i);
    for (const int key : {1, 2, 3, 4, 5, 14, 301, 302})
        in.normaStored.SetValue(key, 2.3L * seed + key * 0.01L);
    in.normaValues.SetValue(301, 90 + seed);
    in.normaValues.SetValue(302, 50 + seed);
    for (int i = 0; i < 4; ++i) {
        in.useRates[i] = (i % 2 == 0) == (seed > 1.5L);
        in.rateKoefs[i] = 0.8L + 0.1L * seed + i * 0.01L;
    }
    in.noBaseRayon = seed > 1.5L;
    in.koef6 = 1.1L * seed;
    in.koef7 = 0.9L * seed;
    return in;
}

} // namespace rate_fixture
