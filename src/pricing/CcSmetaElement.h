#pragma once
// The elements of an estimate.
//
// 1. CcSmetaElement is every line of an estimate: its kind, its estimate (not
//    owned), code, name and unit texts, the letter and number taken from the
//    code, numeric values by key, a quantity, the calculated mark and its own
//    accruals. CcSmetaElementCalc is every priced line: calculation
//    parameters, seven price sets and two value sets reached by price level,
//    its working level, split code, determinant letter and price type.
//    CcNorma and CcResource derive from it; CcSmetaIndex, CcSmetaRazdel and
//    CcSmetaPrimechanie derive from CcSmetaElement.
// 2. Value keys: -2 the quantity as set (SetValue's default key -10 writes
//    it), -1 the working quantity (GetValue's default key -10 reads it),
//    executor x 29 + month a plan value; the derived classes use the others.
//    Keys -1 to -5 and -110 (a line's consumptions) are kept in fixed
//    slots, the others in a set; a missing value reads 0 either way.
// 3. Price levels: 1 base prices, 2 current prices. A level of 0 means the
//    element's working level, and when that is 0 the estimate's current level;
//    any level that resolves to neither 1 nor 2 throws
//    CcExc_SmetaElementCalcWrongPriceLevel.
// 4. Change notice: every change of values or prices (SetValue,
//    SetValueByKind, SetValues, the Edit... set getters) clears the element's
//    calculated mark and its estimate's (InvalidateOwner), before anything
//    else, so that the next calculation recomputes it. EditCommonPrices gives
//    no notice.
// 5. Copies (constructor and assignment) take every member but the accruals:
//    a copy-constructed element has none, an assigned one keeps its own. A
//    moved-from element is left for destruction or assignment only; a
//    move-constructed one has no accruals either.
// 6. The code's tests that calculation steps make again and again (labour and
//    money codes, the "other" lines of a base kind, materials by collection)
//    are flags computed whenever the code or unit text is set.

#include "core/CStr.h"
#include "core/CcKodSplit.h"
#include "pricing/CcCalcParam.h"
#include "pricing/CcNachislenie.h"
#include "pricing/CcValues.h"

#include <cstdint>

namespace LocalSmetaCalculation {

class CcSmeta;
class CcDefPriceTypes;
class CcExecutors;
class CcMonths;

class CcSmetaElement {
public:
    // Kinds of the elements.
    enum : unsigned char { kPlain = 0, kNorma = 1, kResource = 2, kIndex = 3, kRazdel = 4, kPrimechanie = 5 };

    explicit CcSmetaElement(CcSmeta* smeta = nullptr) : Smeta(smeta) {}
    CcSmetaElement(const CcSmetaElement& other);
    CcSmetaElement(CcSmetaElement&& other) noexcept;
    CcSmetaElement& operator=(const CcSmetaElement& other);
    virtual ~CcSmetaElement() = default;

    // The code as shown; here the code itself.
    virtual Str::CStr GetShowKod() const { return Kod; }
    // Key -10 stands for -2.
    [[gnu::always_inline]] virtual void SetValue(long double value, int key = -10)
    {
        setStored(key == -10 ? -2 : key, value);
    }
    virtual void SetValueByKind(long double value, unsigned short executor, signed char month);
    virtual void SetValues(const CcValues& values);
    // Reset, then kind 0 and no estimate.
    virtual void Clear();
    // Back to the unfilled state; kind, estimate, accruals (and of a priced
    // element its parameters, determinant letter, price type and shown-code
    // flag) are kept.
    virtual void Reset();
    virtual void SetCalcFlag(bool flag) { Calculated = flag; }
    // Clears the estimate's calculated mark.
    virtual void InvalidateOwner();
    virtual void SetQuantity(long double quantity) { Quantity = quantity; }
    virtual long double GetQuantity() const { return Quantity; }

    // Key -10 stands for -1; a missing key reads 0.
    [[gnu::always_inline]] long double GetValue(int key = -10) const { return stored(key == -10 ? -1 : key); }
    long double GetValueByKind(unsigned short executor, signed char month) const;
    static int KeyByKind(unsigned short executor, signed char month) { return executor * 29 + month; }

    Str::CStr GetKod() const { return Kod; }
    Str::CStr GetNaim() const { return Naim; }
    Str::CStr GetEdIzm() const { return EdIzm; }
    Str::CStr GetEdIzmKod() const { return EdIzmKod; }
    // Trimmed (blanks, tabs, line ends).
    void SetNaim(const Str::CStr& naim);
    unsigned char GetKind() const { return Kind; }
    // Hidden elements are left out of printed estimates.
    bool IsHidden() const { return Hidden; }
    void SetHidden(bool hidden) { Hidden = hidden; }
    int GetNumber() const { return Number; }
    long double GetUnitFactor() const { return UnitFactor; }
    unsigned char GetFirstLetter() const { return FirstLetter; }
    unsigned char GetFirstLetterUpper() const { return FirstLetterUpper; }
    unsigned char GetFirstLetterLower() const { return FirstLetterLower; }
    bool IsCalculated() const { return Calculated; }
    const CcNachis& GetNachis() const { return Nachis; }
    CcNachis& GetNachis() { return Nachis; }
    void SetNachis(const CcNachis& nachis) { Nachis = nachis; }

    void SetSmeta(CcSmeta* smeta) { Smeta = smeta; }
    CcSmeta* GetSmeta() const { return Smeta; }

    // Letter "У", number 0 to 9999, an estimate of base type "M" (resp. "G").
    bool IsUkrupInBaseM() const;
    bool IsUkrupInBaseG() const;
    // Either of the two: an enlarged norm's code.
    bool IsNCSCode() const { return IsUkrupInBaseM() || IsUkrupInBaseG(); }

protected:
    // Tests of the code and unit texts, made when they are set.
    enum KodFlag : std::uint32_t {
        kKodA1 = 1u << 0, // upper case: "А1", "А3", "А712", "З1000-0001", "С900-0002"
        kKodA3 = 1u << 1,
        kKodA712 = 1u << 2,
        kKodZ1000_0001 = 1u << 3,
        kKodC900_0002 = 1u << 4,
        kKodX90_0001 = 1u << 5, // trimmed from here on
        kKodC900_0001 = 1u << 6,
        kKodC999_9950 = 1u << 7,
        kKodOtherMaterialsPercentM = 1u << 8,
        kKodOtherMachinesM = 1u << 9,
        kKodOtherMachinistsWagesM = 1u << 10,
        kKodOtherMaterialsM = 1u << 11,
        kKodOtherMachinesG1 = 1u << 12,
        kKodOtherMachinesG2 = 1u << 13,
        kKodOtherMaterialsG = 1u << 14,
        kKodOtherMachinesPercentG = 1u << 15,
        kKodOtherMaterialsPercentG = 1u << 16,
        kKodMaterial701 = 1u << 17,
        kKodMaterial50To59 = 1u << 18,
        kUnitRub = 1u << 19, // the unit text, trimmed, upper case "РУБ."
    };
    bool HasKodFlag(KodFlag flag) const { return (KodFlags & flag) != 0; }
    static std::uint32_t FlagsOfKod(QStringView kod);
    // Every character is its own upper case (code page 1251 case mapping).
    static bool IsUpperText(QStringView text);

    // Sets the code text with its letters, number and flags; the number is
    // -1 for the letter "з" followed by the special labour text.
    void SetKodText(const Str::CStr& kod);
    void SetEdIzmText(const Str::CStr& edIzm);

    // to = from, with no call where both are empty (an empty set is at its
    // end, so the assignment would change nothing).
    template <class Set> static void AssignSet(Set& to, const Set& from)
    {
        if (to.Count() != 0 || from.Count() != 0)
            to = from;
    }

    // The slot of a key kept apart from Values, or -1.
    static constexpr int FixedSlot(int key) { return key >= -5 && key <= -1 ? -1 - key : key == -110 ? 5 : -1; }
    static constexpr int kFixedSlots = 6;
    [[gnu::always_inline]] long double stored(int key) const
    {
        const int slot = FixedSlot(key);
        return slot >= 0 ? FixedValues[slot] : Values.GetValue(key);
    }
    [[gnu::always_inline]] void setStored(int key, const long double& value)
    {
        const int slot = FixedSlot(key);
        if (slot >= 0)
            FixedValues[slot] = value;
        else
            Values.SetValue(key, value);
    }

    unsigned char Kind = kPlain;
    bool Hidden = false;
    CcSmeta* Smeta = nullptr;
    int Number = 0;
    long double UnitFactor = 0;
    CcValues Values;
    long double FixedValues[kFixedSlots] = {};
    Str::CStr Naim;
    Str::CStr EdIzm;
    Str::CStr EdIzmKod;
    Str::CStr Kod;
    unsigned char FirstLetter = 0;
    unsigned char FirstLetterUpper = 0;
    unsigned char FirstLetterLower = 0;
    long double Quantity = 1;
    bool Calculated = false;
    CcNachis Nachis;
    std::uint32_t KodFlags = 0;
};

class CcSmetaElementCalc : public CcSmetaElement {
public:
    using CcSmetaElement::CcSmetaElement;
    CcSmetaElementCalc(const CcSmetaElementCalc&) = default;
    CcSmetaElementCalc(CcSmetaElementCalc&&) = default;
    // Member by member; a split code that is a copy of the other's, neither
    // changed since, is kept.
    CcSmetaElementCalc& operator=(const CcSmetaElementCalc& other);
    CcSmetaElementCalc& operator=(CcSmetaElementCalc&&) = default;

    void SetValue(long double value, int key = -10) override;
    void SetValueByKind(long double value, unsigned short executor, signed char month) override;
    void SetValues(const CcValues& values) override;
    void Clear() override;
    void Reset() override;

    // The element's calculation.
    virtual void Calc(bool force) = 0;
    // By level (0: the working level, else the estimate's); Edit... first
    // clears the calculated marks, whatever the level turns out to be.
    virtual const CcPrices& GetPrices(unsigned char level) const;
    virtual CcPrices& EditPrices(unsigned char level);
    virtual const CcPrices& GetPrices2(unsigned char level) const;
    virtual CcPrices& EditPrices2(unsigned char level);
    virtual const CcPrices& GetPrices3(unsigned char level) const;
    virtual CcPrices& EditPrices3(unsigned char level);
    virtual const CcPrices& GetCommonPrices() const { return CommonPrices; }
    // No change notice.
    virtual CcPrices& EditCommonPrices() { return CommonPrices; }
    virtual const CcValues& GetLevelValues(unsigned char level) const;
    virtual CcValues& EditLevelValues(unsigned char level);
    // Through the estimate's rounding, level 0 read as the working level (which
    // may be 0 too: the estimate's level), never forced.
    virtual long double Round(long double value, short code, unsigned char level) const;
    virtual Str::CStr RoundToText(long double value, short code, unsigned char level, bool noGrouping = false,
                                  bool emptyZero = false) const;
    virtual void ApplyAccruals(int fromKey, int toKey) = 0;
    virtual void ApplyAllAccruals() = 0;
    virtual int GetOprLetter() const { return OprLetter; }
    virtual void SetOprLetter(int letter) { OprLetter = letter; }
    // The letter's signed code + 63: "П" 14, "Р" 15, "г" to "л" 34 to 42.
    virtual int GetOprIndex() const { return GetOprLetter() + 63; }
    // Equipment: a determinant letter (not 0, not 255) of index 14, 15 or 34
    // to 42, or the element's own flag.
    bool IsEquipment() const;
    bool GetEquipmentFlag() const { return Equipment; }
    void SetEquipmentFlag(bool equipment) { Equipment = equipment; }
    // The level when not 0, else the estimate's current level (unchecked).
    virtual unsigned char ResolvePriceLevel(unsigned char level) const;
    // 1014 for totals, else 1004.
    virtual short GetRoundCode(bool forTotals) const { return forTotals ? 1014 : 1004; }
    // The estimate's; without an estimate throws CcExc_DefPriceTypes.
    virtual const CcDefPriceTypes& GetDefPriceTypes() const;
    // Empties the seven price sets (not the value sets).
    virtual void ClearPriceSets();

    // The names the norm and line calculations use for the slots above.
    const CcPrices& GetSourcePrices(unsigned char level) const { return GetPrices(level); }
    CcPrices& EditSourcePrices(unsigned char level) { return EditPrices(level); }
    const CcPrices& GetUnitPrices(unsigned char level) const { return GetPrices2(level); }
    CcPrices& EditUnitPrices(unsigned char level) { return EditPrices2(level); }
    const CcPrices& GetQuantityPrices(unsigned char level) const { return GetPrices3(level); }
    CcPrices& EditQuantityPrices(unsigned char level) { return EditPrices3(level); }
    unsigned char GetPriceLevel(unsigned char level) const { return ResolvePriceLevel(level); }

    const CcNormaParams& GetParams() const { return Params; }
    CcNormaParams& GetParams() { return Params; }
    const CcKodSplit& GetKodSplit() const { return KodSplit; }
    CcKodSplit& GetKodSplit() { return KodSplit; }
    unsigned char GetPriceType() const { return PriceType; }
    unsigned char GetOwnPriceLevel() const { return PriceLevel; }
    void SetOwnPriceLevel(unsigned char level) { PriceLevel = level; }
    bool GetKodAsStored() const { return KodAsStored; }

    // The quantity (value -2) from a work plan: value -100, -101 or -104 for
    // executors' mode 2, 3 or 4; otherwise the sum of the plan values of the
    // counted executors and months.
    void CalcQuantityByExecutors(const CcExecutors& executors, const CcMonths& months);
    // The code equals the text, both in upper case (nothing trimmed).
    bool IsKod(const Str::CStr& kod) const;

    // Code tests by base kind; false without an estimate. Those that name a
    // kind compare the price type with the estimate's default type directly.
    bool IsOtherMaterialsPercentM() const { return HasKodFlag(kKodOtherMaterialsPercentM) && IsSmetaKind('M', 0); }
    bool IsOtherMachinesM() const { return HasKodFlag(kKodOtherMachinesM) && IsSmetaKind('M', 3); }
    bool IsOtherMachinistsWagesM() const { return HasKodFlag(kKodOtherMachinistsWagesM) && IsSmetaKind('M', 2); }
    bool IsOtherMaterialsM() const { return HasKodFlag(kKodOtherMaterialsM) && IsSmetaKind('M', 4); }
    bool IsOtherMachinesG1() const { return HasKodFlag(kKodOtherMachinesG1) && IsSmetaKind('G', 3); }
    bool IsOtherMachinesG2() const { return HasKodFlag(kKodOtherMachinesG2) && IsSmetaKind('G', 3); }
    bool IsOtherMaterialsG() const { return HasKodFlag(kKodOtherMaterialsG) && IsSmetaKind('G', 4); }
    bool IsOtherMachinesPercentG() const { return HasKodFlag(kKodOtherMachinesPercentG) && IsSmetaKind('G', 0); }
    bool IsOtherMaterialsPercentG() const { return HasKodFlag(kKodOtherMaterialsPercentG) && IsSmetaKind('G', 0); }
    bool IsMaterial701() const { return HasKodFlag(kKodMaterial701) && IsSmetaKind('G', 0); }
    bool IsMaterial50To59Or701() const
    {
        return HasKodFlag(KodFlag(kKodMaterial701 | kKodMaterial50To59)) && IsSmetaKind('G', 0);
    }

protected:
    // The level a getter selects by; level 0 after the working level and the
    // estimate's gives the error.
    unsigned char SelectLevel(unsigned char level) const;
    // Clears the calculated marks (the element's and its owner's).
    void Changed();
    // The estimate's base type is letter and, for kind > 0, the price type is
    // the estimate's default type of that kind.
    bool IsSmetaKind(char baseType, int kind) const;

    CcNormaParams Params;
    CcPrices PricesLevel1;
    CcPrices Prices2Level1;
    CcPrices Prices3Level1;
    CcPrices PricesLevel2;
    CcPrices Prices2Level2;
    CcPrices Prices3Level2;
    CcPrices CommonPrices;
    CcValues LevelValues1;
    CcValues LevelValues2;
    unsigned char PriceLevel = 0;
    CcKodSplit KodSplit;
    int OprLetter = 0;
    bool KodAsStored = false;
    bool Equipment = false;
    unsigned char PriceType = 0;
};

// A section line (kind 4) and a note line (kind 5) of an estimate.
class CcSmetaRazdel : public CcSmetaElement {
public:
    explicit CcSmetaRazdel(CcSmeta* smeta = nullptr) : CcSmetaElement(smeta) { Kind = kRazdel; }
};

class CcSmetaPrimechanie : public CcSmetaElement {
public:
    explicit CcSmetaPrimechanie(CcSmeta* smeta = nullptr) : CcSmetaElement(smeta) { Kind = kPrimechanie; }
};

// A line of index values (kind 3): the estimate applies the values of the
// nearest index line above a norm.
class CcSmetaIndex : public CcSmetaElement {
public:
    explicit CcSmetaIndex(CcSmeta* smeta = nullptr) : CcSmetaElement(smeta) { Kind = kIndex; }
    // The element part of the source, and its index values when it is an index line.
    explicit CcSmetaIndex(const CcSmetaElement& source);

    // The index values, then the element's Clear.
    void Clear() override;
    const CcValues& GetValues() const { return IndexValues; }
    CcValues& GetValues() { return IndexValues; }

private:
    CcValues IndexValues;
};

} // namespace LocalSmetaCalculation
