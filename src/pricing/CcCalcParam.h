#pragma once
// Calculation parameters: typed values by number, for the estimate (numbers
// 0 to 48) and for a priced element (numbers 0 to 4).
//
// 1. A CcCalcParam holds one value of one type: 0 none, 1 flag, 2 integer,
//    3 long double, 4 text. Reading it as another type (or reading an empty
//    one) throws CcExc_CalcParamTypeMismatch. Setting a value of another type
//    changes the type and leaves the other fields as they were.
// 2. CcCalcParams<Key, N> keeps N slots; a slot of type 0 is an absent number.
//    Get(n) reads without inserting (an absent number reads as an empty
//    parameter, so every typed read of it throws); Edit(n) gives the slot.

#include "core/CStr.h"

#include <array>

namespace LocalSmetaCalculation {

class CcCalcParam {
public:
    enum Type : int { None = 0, Flag = 1, Int = 2, Number = 3, Text = 4 };

    void SetFlag(unsigned char flag)
    {
        m_type = Flag;
        m_flag = flag ? 1 : 0;
    }
    void SetInt(int value)
    {
        m_type = Int;
        m_int = value;
    }
    void SetNumber(long double value)
    {
        m_type = Number;
        m_number = value;
    }
    void SetText(const Str::CStr& text)
    {
        m_type = Text;
        m_text = text;
    }

    unsigned char GetFlag() const
    {
        check(Flag);
        return m_flag;
    }
    int GetInt() const
    {
        check(Int);
        return m_int;
    }
    long double GetNumber() const
    {
        check(Number);
        return m_number;
    }
    const Str::CStr& GetText() const
    {
        check(Text);
        return m_text;
    }

    int GetType() const { return m_type; }

    [[noreturn]] static void ThrowTypeMismatch();
    // The parameter of every number never set.
    static const CcCalcParam& Empty();

private:
    void check(Type type) const
    {
        if (m_type != type)
            ThrowTypeMismatch();
    }

    // Largest first: 48 bytes, not 64.
    long double m_number = 0;
    Str::CStr m_text;
    int m_int = 0;
    unsigned char m_type = None;
    unsigned char m_flag = 0;
};

template <typename Key, int N> class CcCalcParams {
public:
    static constexpr int kCount = N;

    // An empty parameter for a number outside 0..N-1 or never set.
    const CcCalcParam& Get(Key number) const
    {
        const int i = static_cast<int>(number);
        return i >= 0 && i < N ? m_slots[i] : CcCalcParam::Empty();
    }
    // The slot of the number; a number outside 0..N-1 throws the type error.
    CcCalcParam& Edit(Key number)
    {
        const int i = static_cast<int>(number);
        if (i < 0 || i >= N)
            CcCalcParam::ThrowTypeMismatch();
        return m_slots[i];
    }
    bool Contains(Key number) const { return Get(number).GetType() != CcCalcParam::None; }
    void Remove(Key number)
    {
        if (Contains(number))
            m_slots[static_cast<int>(number)] = CcCalcParam();
    }
    int Count() const
    {
        int count = 0;
        for (const CcCalcParam& slot : m_slots)
            count += slot.GetType() != CcCalcParam::None;
        return count;
    }
    void Clear() { m_slots.fill(CcCalcParam()); }

    unsigned char GetFlag(Key number) const { return Get(number).GetFlag(); }
    int GetInt(Key number) const { return Get(number).GetInt(); }
    long double GetNumber(Key number) const { return Get(number).GetNumber(); }
    const Str::CStr& GetText(Key number) const { return Get(number).GetText(); }

    void SetFlag(Key number, unsigned char flag) { Edit(number).SetFlag(flag); }
    void SetInt(Key number, int value) { Edit(number).SetInt(value); }
    void SetNumber(Key number, long double value) { Edit(number).SetNumber(value); }
    void SetText(Key number, const Str::CStr& text) { Edit(number).SetText(text); }

private:
    std::array<CcCalcParam, N> m_slots{};
};

namespace cSmeta {
// The estimate's parameters.
enum ESmetaParamsSP : int {
    spCorrectionsVariant = 0,
    spAccruals3And4 = 1,
    spBase4ZtmFromMachines = 2,
    spBase4WagesOnMachines = 3,
    spBase4WagesPerMachine = 4,
    spBase4MachineFactor = 5,
    spBase4MachinePercent = 6,
    spBase4Level2FromDeterminants = 7,
    spBase4Level2Variant2 = 8,
    spIndexValuesReplace = 9,
    spValuesFromSmeta = 10,
    spMtsnNrSpFromWages = 11,
    spNoGeneralKoefs = 12,
    spOneIndex = 13,
    spIndexSource = 14,
    spMachineIndexMode = 15,
    spResCalcFlag16 = 16,
    spResCalcLabourPrices = 17,
    spEquipmentApart = 18,
    spPrintValue = 19,
    spPrintValueCaption = 20,
    spVarMontagMaterial = 21,
    spX40 = 22,
    spX40InEffect = 23,
    spRecalcIncludedAccruals = 24,
    spOption25 = 25,
    spOption26 = 26,
    spOption27 = 27,
    spOption28 = 28,
    spOption29 = 29,
    spUkrupFromFile = 30,
    spUseNRCurrent = 31,
    spUseSPCurrent = 32,
    spUseNRBase = 33,
    spUseSPBase = 34,
    spNRBaseKoef = 35,
    spNRCurrentKoef = 36,
    spSPBaseKoef = 37,
    spSPCurrentKoef = 38,
    spNRBaseKoefText = 39,
    spNRCurrentKoefText = 40,
    spSPBaseKoefText = 41,
    spSPCurrentKoefText = 42,
    spHiPrecisionRound = 43,
    spUseC4FromRayonBase = 44,
    spBurBase = 45,
    spBurOption = 46,
    spBaseTL = 47,
    spBurMatProchie = 48,
};
constexpr int kParamCount = 49;
} // namespace cSmeta

namespace cNorma {
// A priced element's parameters, numbers 0 to 4.
enum ENormaParamsNP : int {};
constexpr int kParamCount = 5;
// A price component a calculation step applies an accrual to.
enum ENormaPriceC : short {};
} // namespace cNorma

namespace cRashod {
// A month of a work plan, 1 to 12.
enum ERashodMonthRM : signed char {};
} // namespace cRashod

using CcNormaParams = CcCalcParams<cNorma::ENormaParamsNP, cNorma::kParamCount>;

using CcSmetaParamSet = CcCalcParams<cSmeta::ESmetaParamsSP, cSmeta::kParamCount>;

// The estimate's parameters with their defaults.
class CcSmetaParams : public CcSmetaParamSet {
public:
    // Empties every number, then writes the default of every number but 21 to
    // 23 (the estimate's own), 27, 45 and 46 (no default).
    void Reset();

    // Number 39, 40, 41 or 42: stores the text, then evaluates it as a formula
    // and, when it evaluates, stores the value as number 35, 36, 37 or 38.
    // Returns whether the coefficient was set.
    bool SetKoefText(cSmeta::ESmetaParamsSP textNumber, const Str::CStr& text);
};

} // namespace LocalSmetaCalculation
