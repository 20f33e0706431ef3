#pragma once
// Helpers of the engine's tests: decimal texts of long doubles and numbers read
// from texts as the engine reads stored numbers; the price types of a base of
// kind "G" and split codes as the position pricing makes them.

#include "core/CStr.h"
#include "core/CcKodSplit.h"
#include "pricing/CcNorma.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcSmeta.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pricing_test {

// A text in the C locale as a long double (never through double).
inline long double parse(const char* text)
{
    return std::strtold(text, nullptr);
}

// The value with 18 significant digits: equal texts for values a few units of
// the last bit apart, different texts for a wrong decimal digit.
inline std::string decimal(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", value);
    return text;
}

// Price-type letters of the kinds 1 to 5 (code page 1251): Г, Ж, И, М, Т.
// A set to the bit: its keys and values in order.
// A price set of the components given.
inline LocalSmetaCalculation::CcPrices prices(std::initializer_list<std::pair<const int, long double>> components)
{
    LocalSmetaCalculation::CcPrices set;
    for (const auto& [key, value] : components)
        set.SetValue(key, value);
    return set;
}

inline std::string setBits(const LocalSmetaCalculation::CcPrices& set)
{
    std::string text;
    char item[64];
    for (const auto& [key, value] : set.items()) {
        std::snprintf(item, sizeof item, " %d=%La", key, value);
        text += item;
    }
    return text + '\n';
}

inline constexpr unsigned char kTypeG = 0xC3, kTypeZh = 0xC6, kTypeI = 0xC8, kTypeM = 0xCC, kTypeT = 0xD2;

inline LocalSmetaCalculation::CcDefPriceTypes defaultPriceTypes()
{
    LocalSmetaCalculation::CcDefPriceTypes types;
    const unsigned char letters[] = {kTypeG, kTypeZh, kTypeI, kTypeM, kTypeT};
    for (int kind = 1; kind <= 5; ++kind)
        types.Set(kind, letters[kind - 1]);
    return types;
}

// One interval of decomposed codes: the letter, the collection in 6, the table in 5.
inline LocalSmetaCalculation::CcResourcePriceType interval(const char* tip, const char* sbor, const char* tabl,
                                                           const char* tipDo, const char* sborDo, const char* tablDo,
                                                           unsigned char type)
{
    LocalSmetaCalculation::CcResourcePriceType t;
    t.SetLowerBound(tip, sbor, tabl);
    t.SetUpperBound(tipDo, sborDo, tablDo);
    t.SetPriceType(type);
    return t;
}

// The intervals a generated base of kind "G" has, sorted.
inline LocalSmetaCalculation::CcResourcePriceTypes gesnPriceTypes()
{
    LocalSmetaCalculation::CcResourcePriceTypes types;
    types.Insert(interval("Х", "      ", "     ", "Х", "999999", "яяяяя", kTypeI));
    types.Insert(interval("З", "      ", "     ", "З", "   999", "яяяяя", kTypeG));
    types.Insert(interval("З", "  1000", "     ", "З", "  9999", "яяяяя", kTypeZh));
    types.Insert(interval("С", "      ", "     ", "С", "999999", "яяяяя", kTypeM));
    types.Insert(interval("П", "      ", "     ", "П", "999999", "яяяяя", kTypeM));
    types.Insert(interval("Т", "      ", "     ", "Т", "999999", "яяяяя", kTypeT));
    types.SetWidths(6, 5);
    types.Sort();
    return types;
}

// An estimate of the base kind with the price types of a base of kind "G".
inline void prepareSmeta(LocalSmetaCalculation::CcSmeta& smeta, char baseType, bool x40 = false,
                         bool x40InEffect = false, bool baseTL = false)
{
    smeta.SetNBCalcOptions(baseType, x40, x40InEffect, false);
    smeta.SetBaseTL(baseTL);
    smeta.SetDefPriceTypes(defaultPriceTypes());
    smeta.SetResourcePriceTypes(gesnPriceTypes());
}

// A split code in the decomposed form of a code: the collection right-aligned
// in 6 characters, the table and the position right-aligned in 4 and a blank
// (no suffix letter); an empty part is blank.
inline CcKodSplit split(const char* tip, const char* sbor, const char* tabl = "", const char* poz = "")
{
    const auto part = [](const char* text) {
        return *text ? Str::CStr(QString::fromUtf8(text).rightJustified(4, u' ') + u' ') : Str::CStr("     ");
    };
    return CcKodSplit(tip, QString::fromUtf8(sbor).rightJustified(6, u' '), part(tabl), part(poz));
}

// An estimate whose parameters a test sets directly.
class ParamSmeta : public LocalSmetaCalculation::CcSmeta {
public:
    using CcSmetaBase::EditParams;
    using CcSmetaBase::SetPriceLevelCount;
};

// Rounding sets of both levels: 1001 eight significant digits, labour (1002,
// 1012) six, money (1003, 1004, 1014) two decimals; 1009 the switch (0:
// every step rounds).
inline LocalSmetaCalculation::CcRoundSets calcRoundSets(int switch1009 = 0)
{
    LocalSmetaCalculation::CcRoundSets sets;
    for (const unsigned char level : {1, 2}) {
        LocalSmetaCalculation::CcRoundSet& set = sets.GetSet(level);
        set.SetValue(1002, 6);
        set.SetValue(1012, 6);
        set.SetValue(1003, 2);
        set.SetValue(1004, 2);
        set.SetValue(1014, 2);
    }
    sets.GetSet(100).SetValue(1001, 8);
    sets.GetSet(100).SetValue(1005, 4);
    sets.GetSet(100).SetValue(1009, switch1009);
    return sets;
}

// An accrual: value, kind ('K', '%'), previous value and the flag that the
// previous value is in the prices.
inline LocalSmetaCalculation::CcNachislenie accrual(long double value, char kind = 'K', long double previous = 1,
                                                    bool flag = false)
{
    LocalSmetaCalculation::CcNachislenie a;
    a.SetValue(value);
    a.SetBaseValue(previous);
    a.SetKind(kind);
    a.SetInBasePrice(flag ? 1 : 0);
    return a;
}

// A collector of price indexes as a caller outside the engine keeps one.
class StandInCollector : public LocalSmetaCalculation::CcCalcIndexCollector {
public:
    void Set(const Str::CStr& key, const LocalSmetaCalculation::CcCalcIndex& index) override
    {
        indexes.insert_or_assign(key, index);
    }
    bool HasRazdel(const Str::CStr& code) const override { return razdels.count(code) > 0; }
    void InsertRazdel(const Str::CStr& code, const LocalSmetaCalculation::CcCalcIndexRazdel& razdel) override
    {
        razdels.emplace(code, razdel);
        ++inserts;
    }

    std::map<Str::CStr, LocalSmetaCalculation::CcCalcIndex> indexes;
    std::map<Str::CStr, LocalSmetaCalculation::CcCalcIndexRazdel> razdels;
    int inserts = 0;
};

// A norm that can fail its n-th rounding, and counts them.
class FailingNorma : public LocalSmetaCalculation::CcNorma {
public:
    using LocalSmetaCalculation::CcNorma::CcNorma;
    long double Round(long double value, short code, unsigned char level) const override
    {
        if (roundings++ == failAt)
            throw CcExc_RoundSetOutOfRange();
        return LocalSmetaCalculation::CcNorma::Round(value, code, level);
    }
    mutable int roundings = 0;
    int failAt = -1;
};

// Components of a price set by key.
using Components = std::vector<std::pair<int, long double>>;

// Each listed component of the set, exact to its decimal text.
inline void expectComponents(const LocalSmetaCalculation::CcPrices& set, const Components& expected,
                             const std::string& what)
{
    for (const auto& [key, value] : expected)
        EXPECT_EQ(decimal(set.GetValue(key)), decimal(value)) << what << ", component " << key;
}

// A determinant row of the given characters.
inline LocalSmetaCalculation::CcOpredRow opredRow(const char* characters)
{
    LocalSmetaCalculation::CcOpredRow row;
    for (const char* c = characters; *c; ++c)
        row.Insert(static_cast<unsigned char>(*c));
    return row;
}

} // namespace pricing_test
