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
#include <string>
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
    char base = 'G'; // "G", "M" or "4"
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

// Rounding sets of a position's pricing with a rounding variant other than 0.
inline CcRoundSets positionRoundSets()
{
    CcRoundSets sets;
    CcRoundSet& common = sets.GetSet(100);
    common.SetValue(1001, 8);
    common.SetValue(1005, 8);
    common.SetValue(1008, 0);
    common.SetValue(1009, 0);
    for (const unsigned char level : {1, 2}) {
        CcRoundSet& set = sets.GetSet(level);
        for (const short code : {1002, 1012, 1004, 1003})
            set.SetValue(code, 8);
        set.SetValue(1014, 2);
    }
    return sets;
}

class PricedRate {
public:
    PricedRate(const RateShape& shape, const CcRoundSets& roundSets, const CcResources& labour)
    {
        pricing_test::prepareSmeta(m_smeta, shape.base);
        m_smeta.SetCalcOptions(shape.levels, shape.levels, 2, 1, false, false, false, 0);
        m_smeta.SetRoundSets(roundSets);
        if (shape.base == '4') {
            m_smeta.SetTrudNorms(labour);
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
            CcResource line(&m_smeta, &m_norma);
            line.Set(l.kod.c_str(), l.split, "", "", l.consumption, false, 0);
            m_norma.AddResourceLine(line);
        }
    }
    PricedRate(const PricedRate&) = delete;
    PricedRate& operator=(const PricedRate&) = delete;

    // Replaces every input the region gives.
    void Apply(const RegionInputs& in)
    {
        m_norma.ForEachGivenLine([&](int n, CcResource& line) {
            line.EditSourcePrices(1) = in.linePrices[n];
            line.EditCommonPrices() = in.lineStored[n];
            line.EditLevelValues(1) = in.lineValues[n];
        });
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

    // Calc with force and the first result set; with all, the other two sets too.
    void Price(bool all)
    {
        m_norma.Calc(true);
        m_results[0] = CcPrices::CalcForEditNB(m_norma, 3, 2, 1, false, false);
        if (!all)
            return;
        CcPrices withoutMoney;
        m_results[1] = CcPrices::CalcForNorma(m_norma, 3, 3, false, withoutMoney, 1, false);
        CcPrices withoutMoney2;
        m_results[2] = CcPrices::CalcForNorma(m_norma, 2, 3, false, withoutMoney2, 1, false);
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

    // A 64-bit FNV-1a of the bits.
    static std::uint64_t Hash(const std::string& bits, std::uint64_t h = 1469598103934665603ULL)
    {
        for (const char c : bits) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ULL;
        }
        return h;
    }

    CcNorma& Norma() { return m_norma; }
    pricing_test::ParamSmeta& Smeta() { return m_smeta; }

private:
    pricing_test::ParamSmeta m_smeta;
    CcNorma m_norma{&m_smeta};
    CcPrices m_results[3];
};

} // namespace rate_fixture
