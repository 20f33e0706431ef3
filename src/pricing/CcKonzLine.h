#pragma once
// CcKonzLine: one line of an estimate ending (CcKonzovka): its values by
// section and price level, its column values (entry -1 the coefficient), the
// rules of its columns and of the ending's totals, a formula, the lists of
// accrual rates with the norms they apply to, and its type letters.
//
// 1. Section keys: -1 the whole estimate, 0 the first section, 1, 2, ... the
//    following ones. A fresh map holds -1 and 0; the highest key is the
//    entry count minus 2. A missing section throws
//    CcExc_KonzovkaRazdelOutOfRange.
// 2. Level 0 means the owner's level; a level other than 0, 1 or 2 throws
//    CcExc_KonzLineWrongPriceLevel. "Current section" is the owner's.
// 3. The line never owns its ending; the ending re-binds the lines it stores.

#include "core/CStr.h"
#include "core/CtValues.h"
#include "pricing/CcValues.h"

namespace LocalSmetaCalculation {

class CcKonzovka;

// Value sets by section key.
template <typename Set> class CcArrayForRazdels : public CTMassValues<int, Set> {
public:
    void OutOfRange() override;
    // The highest section key (entry count minus 2).
    int LastRazdel() const { return this->Count() - 2; }
    // Sections -1 and 0, empty.
    void ResetSections()
    {
        this->Clear();
        this->Set(-1, Set());
        this->Set(0, Set());
    }
};
using CcPricesForRazdels = CcArrayForRazdels<CcPrices>;
using CcColumnValuesForRazdels = CcArrayForRazdels<CcValues>;

// A rule letter by column (or total component); a missing one reads as a blank.
class CcKonzPriceCols : public CtValues<int, unsigned char> {
public:
    unsigned char Default() const override { return ' '; }
};

// A norm that an accrual rate of a line applies to.
struct ScKonzTypeHHNorm {
    int Number = 0;        // running number in the estimate
    int NonZeroNumber = 0; // among the norms with a cost, 0 for a zero norm
    bool Zero = false;
    int Razdel = 0; // the section current when it was recorded

    bool operator==(const ScKonzTypeHHNorm&) const = default;
};

class CcKonzLine {
public:
    // Norms by running number under a rate; a missing rate throws
    // CcExc_KonzLineTypeHHOutOfRange.
    class CcKonzTypeHHValues : public CTMassValues<long double, CtValues<long, ScKonzTypeHHNorm>> {
    public:
        void OutOfRange() override;
    };
    // One rate of GetDiapsText: whether numbers are listed, and the numbers
    // with their range marks (0 alone, the range's last number for its first,
    // -1 inside or at the end of a range).
    struct SInfo {
        bool List = true;
        CtValues<long, long> Norms;
    };

    CcKonzLine();
    CcKonzLine(const CcKonzLine& other) = default;
    // Every field but the owner.
    CcKonzLine& operator=(const CcKonzLine& other);
    // Every field, the owner too.
    CcKonzLine& operator=(CcKonzLine&& other) = default;
    virtual ~CcKonzLine() = default;

    // Flags, kinds, texts, rules and column values emptied, no owner; then ResetValues.
    virtual void Clear(bool keepEmpty = false);
    // The rate lists and values emptied; unless keepEmpty, sections -1 and 0
    // again in the values, and in the column values when they hold fewer than two.
    void ResetValues(bool keepEmpty = false);

    unsigned char GetLineType() const { return LineType; }
    void SetLineType(unsigned char type) { LineType = type; }
    unsigned char GetWorkType() const { return WorkType; }
    unsigned char GetCostType() const { return CostType; }
    // The work-type-and-cost key (work type 0: none).
    void SetWorkAndCost(unsigned char workType, unsigned char costType)
    {
        WorkType = workType;
        CostType = costType;
    }
    unsigned char GetLevelLetter() const { return LevelLetter; }
    void SetLevelLetter(unsigned char letter) { LevelLetter = letter; }
    unsigned char GetTypeHH() const { return TypeHH; }
    const CcKonzPriceCols& GetCalcCols() const { return CalcCols; }
    CcKonzPriceCols& GetCalcCols() { return CalcCols; }
    const CcKonzPriceCols& GetTotalCols() const { return TotalCols; }
    CcKonzPriceCols& GetTotalCols() { return TotalCols; }
    Str::CStr GetFormula() const { return Formula; }
    void SetFormula(const Str::CStr& formula) { Formula = formula; }
    Str::CStr GetShapkaLine() const { return ShapkaLine; }
    void SetShapkaLine(const Str::CStr& number) { ShapkaLine = number; }
    // The caption the forms print.
    Str::CStr GetNaim() const { return Naim; }
    void SetNaim(const Str::CStr& naim) { Naim = naim; }
    CcKonzovka* GetOwner() const { return Owner; }
    void SetOwner(CcKonzovka* owner) { Owner = owner; }
    bool IsCalculated() const { return Calculated; }
    void SetCalculated() { Calculated = true; }
    void ResetCalculated() { Calculated = false; }

    // Level 0: the owner's; 1 and 2 the lists of that level; any other the level-2 lists.
    CcKonzTypeHHValues& GetTypeHHValues(unsigned char level);
    const CcKonzTypeHHValues& GetTypeHHValues(unsigned char level) const;

    CcPricesForRazdels& GetRazdelsPrices(unsigned char level);
    const CcPricesForRazdels& GetRazdelsPrices(unsigned char level) const;
    // A section's values; a key outside -1 .. highest throws.
    CcPrices& GetRazdelPrices(int section, unsigned char level);
    const CcPrices& GetRazdelPrices(int section, unsigned char level) const;
    CcPrices& GetPrices(unsigned char level) { return GetRazdelPrices(currentRazdel(), level); }
    const CcPrices& GetPrices(unsigned char level) const { return GetRazdelPrices(currentRazdel(), level); }
    // A column of the current section at the owner's level: 0 when missing / inserted as 0.
    long double GetValue(int column) const { return GetPrices(0).GetValue(column); }
    long double& Value(int column) { return GetPrices(0).Get(column); }
    CcValues& GetRazdelColumnValues(int section) { return ColumnValues.Get(section); }
    const CcValues& GetRazdelColumnValues(int section) const;
    CcValues& GetColumnValues() { return GetRazdelColumnValues(currentRazdel()); }
    // Entry -1 of the section's column values; section -15: the current one.
    long double GetCoef(int section = -15) const;
    int GetLastRazdel(unsigned char level) const;
    int GetLastColumnRazdel() const { return ColumnValues.LastRazdel(); }
    // Replaces or appends a section (1 .. highest + 1) of the level's values
    // and of the column values.
    void SetRazdel(int section, const CcPrices& prices, const CcValues& values, unsigned char level);

    // Type "z" in an ending of type 1, 3 or 4.
    bool IsGivenLine() const;
    bool IsHLine() const { return LineType == 'h'; }
    // Line 128 in an ending of type 2, line "I" in type 3.
    bool IsKeptLine() const;

    // A given line: the column values of each section into the values of the next one.
    void TakeGivenValues();
    // Records the norm under the rate (kind 3 with amount 0: nothing).
    void AddTypeHHNorm(long double rate, unsigned char kind, const ScKonzTypeHHNorm& norm, long double amount,
                       unsigned char level);
    // "(k=1.2 - по стр. 1-3, 5; k=1.5)": the rates with the numbers of their
    // norms in the section (-1: all), none when a rate applies to every norm.
    Str::CStr GetDiapsText(int section, bool skipZero, bool nonZeroNumbers, unsigned char level) const;

private:
    unsigned char resolveLevel(unsigned char level) const;
    int currentRazdel() const;

    Str::CStr Naim;
    Str::CStr Formula;
    Str::CStr ShapkaLine;
    CcKonzovka* Owner = nullptr;
    CcPricesForRazdels Prices1;
    CcPricesForRazdels Prices2;
    CcColumnValuesForRazdels ColumnValues;
    CcKonzPriceCols CalcCols;
    CcKonzPriceCols TotalCols;
    unsigned char TypeHH = 0;
    CcKonzTypeHHValues TypeHHValues1;
    CcKonzTypeHHValues TypeHHValues2;
    unsigned char LineType = 0;
    unsigned char WorkType = 0;
    unsigned char CostType = 0;
    bool Calculated = false;
    unsigned char LevelLetter = 0;
};

} // namespace LocalSmetaCalculation
