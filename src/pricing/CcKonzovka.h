#pragma once
// The estimate's ending and header, as the estimate holds and binds them: an
// ending (CcKonzovka) is a rounding base with a type (1 to 4, 0 until set), a
// price level and its lines by key; its header (CcShapka) keeps its lines by
// number. An estimate fills an ending only when the ending has lines.
//
// Every line's owner is the ending (header) that holds it; copies re-bind.

#include "core/CcZatrKonzLines.h"
#include "core/CtValues.h"
#include "pricing/CcKonzLine.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CcValues.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace LocalSmetaCalculation {

class CcShapka;

// A summary line of the header: caption, unit, code ("C..." a cost line) and
// its values by price level; component 1 is the line's value.
class CcShapLine {
public:
    CcShapLine() = default;
    virtual ~CcShapLine() = default;
    CcShapLine(const CcShapLine&) = default;
    CcShapLine& operator=(const CcShapLine&) = default;

    CcShapka* GetOwner() const { return Owner; }
    void SetOwner(CcShapka* owner) { Owner = owner; }
    // No owner, Digits 0, no texts, no values.
    void Clear();
    void ClearValues();

    const Str::CStr& GetNaim() const { return Naim; }
    const Str::CStr& GetEdIzm() const { return EdIzm; }
    const Str::CStr& GetKod() const { return Kod; }
    void SetNaim(const Str::CStr& naim) { Naim = naim; }
    void SetEdIzm(const Str::CStr& edIzm) { EdIzm = edIzm; }
    void SetKod(const Str::CStr& kod) { Kod = kod; }
    unsigned char GetDigits() const { return Digits; }
    // '0' to '>' (48 to 62): 0 to 14 decimals; anything else: the ending's format.
    void SetDigits(unsigned char digits) { Digits = digits; }

    // Level 1 or 2; 0 the level of the header's ending. Any other level, or 0
    // without an ending, throws CcExc_ShapLineWrongPriceLevel.
    CcPrices& GetPrices(unsigned char level);
    const CcPrices& GetPrices(unsigned char level) const;
    // The component at the ending's level, inserted as 0 when missing.
    long double& Value(int component) { return GetPrices(0).Get(component); }
    // Grouped by three with its own decimals (0 empty), else as the ending writes it.
    Str::CStr ValueText(long double value, int column, unsigned char level) const;

private:
    friend class CcShapka;
    unsigned char resolveLevel(unsigned char level) const;

    CcShapka* Owner = nullptr;
    Str::CStr Naim;
    Str::CStr EdIzm;
    Str::CStr Kod;
    CcPrices Prices1;
    CcPrices Prices2;
    unsigned char Digits = 0;
};

class CcShapka : public CTMassValues<int, CcShapLine> {
public:
    CcShapka() = default;
    CcShapka(const CcShapka& other);
    CcShapka& operator=(const CcShapka& other);

    // Stores a copy of the line under the number, owned by this header.
    CcShapLine& Set(const int& number, const CcShapLine& line) override;
    // Unlinked from its ending, MainLine -1, the lines' values emptied; the lines stay.
    void Reset();
    void ClearValues();
    // The ending's price level, 0 without one.
    unsigned char GetLevel() const;
    // A missing number throws CcExc_ShapkaOutOfRange.
    void OutOfRange() override;

    void SetKonzovka(CcKonzovka* konzovka) { Konzovka = konzovka; }
    CcKonzovka* GetKonzovka() const { return Konzovka; }
    int GetMainLine() const { return MainLine; }

private:
    void bindLines();

    CcKonzovka* Konzovka = nullptr;
    int MainLine = -1;
};

// The estimate ending: its lines by key (ascending), the estimate's amounts
// by section and level (keyed by amount letter, code page 1251), the totals
// by level (components 0 to 6, in thousands), the header and the norm counts
// by section.
//
// 1. Types 1 to 4 decide how lines are calculated; a calculation of another
//    type throws CcExc_KonzovkaTypeNotDefined.
// 2. With letter addressing a key given to GetLine names a line type: the
//    key's low byte (literal), else the key + 127 (1 the line of type 128).
// 3. The keys of the lines whose formulas are being evaluated live in the
//    ending, so endings calculate on separate threads; a fresh CalcLine
//    empties them.
class CcKonzovka : public CcRoundBase, public CTMassValues<int, CcKonzLine> {
public:
    struct SKonzLineRZ {
        unsigned char WorkType = 0;
        unsigned char CostType = 0;
        auto operator<=>(const SKonzLineRZ&) const = default;
    };
    struct SNormsCount {
        int All = 0;
        int NonZero = 0;
    };

    CcKonzovka();
    CcKonzovka(const CcKonzovka& other);
    // Everything but the norm counts and the work-type index; the lines and
    // the header re-bound to this ending.
    CcKonzovka& operator=(const CcKonzovka& other);

    // ClearAll(true).
    void Clear() override;
    // Type 0, level 1, no lines, no rounding sets, values emptied (sections
    // -1 and 0 unless keepEmpty); the header reset and linked again.
    void ClearAll(bool keepEmpty);
    // Type 0, level 1, current section -1, last 0, no letter addressing; the
    // forced-rounding flag stays.
    void Reset() override;
    // Stores a copy of the line under the key, owned by this ending; the
    // indexes by work type and by cost letter are built again.
    CcKonzLine& Set(const int& key, const CcKonzLine& line) override;
    CcKonzLine& SetLine(int key, const CcKonzLine& line) { return Set(key, line); }
    // A missing key throws CcExc_KonzovkaOutOfRange.
    void OutOfRange() override;
    // The line of the key (letter addressing applies).
    CcKonzLine& GetLine(int key);
    const CcKonzLine& GetLine(int key) const { return const_cast<CcKonzovka*>(this)->GetLine(key); }
    bool HasLine(int key) const { return Contains(key); }
    // The key of the first line of the type, -1 when none.
    int FindLineKey(unsigned char letter) const;
    CcKonzLine* FindLineByType(unsigned char letter);
    // The line of the work type and cost (the last key of the pair), or null.
    CcKonzLine* FindLineByRZ(unsigned char workType, unsigned char costType);

    void SetKonzType(unsigned char type) { KonzType = type; }
    unsigned char GetKonzType() const { return KonzType; }
    bool IsType2() const { return KonzType == 2; }
    void SetLevel(unsigned char level) { SetPriceLevel(level); }
    unsigned char GetLevel() const { return GetPriceLevel(); }
    void SetLetterAddressing(bool byLetter, bool literal)
    {
        ByLetter = byLetter;
        LetterLiteral = literal;
    }
    const CcShapka& GetShapka() const { return Shapka; }
    CcShapka& GetShapka() { return Shapka; }

    // Level 0: the ending's; another level than 0, 1, 2 throws CcExc_KonzovkaWrongPriceLevel.
    CcPrices& GetTotals(unsigned char level);
    CcPricesForRazdels& GetRazdelsPrices(unsigned char level);
    // Section -10: the current one; a missing section throws.
    CcPrices& GetRazdelPrices(unsigned char level, int section);
    // The current section: at most the last one.
    void SetCurRazdel(int section) { CurRazdel = std::min(LastRazdel, section); }
    int GetCurRazdel() const { return CurRazdel; }
    int GetLastRazdel() const { return LastRazdel; }
    // Appends a section (-10: the next) to the amounts and every line.
    void AddRazdel(int section);
    int GetNormsCount(int section) const { return NormsCount.GetValue(section).All; }
    int GetNonZeroNormsCount(int section) const { return NormsCount.GetValue(section).NonZero; }
    void SetNormsCount(int all, int nonZero, int section) { NormsCount.SetValue(section, {all, nonZero}); }

    // The calculation steps, in the order the estimate runs them.
    void ResetValues(bool keepEmpty);
    // The norm on every "h" line of the cost letter.
    void AddTypeHHValue(long double rate, unsigned char kind, const ScKonzTypeHHNorm& norm, long double amount,
                        unsigned char costLetter, unsigned char level);
    // Outside type 2: column 1 of a line without a rule for it moves to the first ruled column.
    void MoveFirstColumn();
    // Rounding forced on: the line's values of the current section, or
    // (no line) those and the column values of every line.
    void RoundLineValues(CcKonzLine* line = nullptr);
    // Types 3 and 4: 3 decimals; else code 1012 (columns 5 and 6) or 1014 at the level (0: the ending's).
    long double RoundLineValue(long double value, int column, unsigned char level) const;
    // Sections 0 and up into section -1, in the lines (columns 1 to 15) and the amounts.
    void SumRazdels();
    void CalcLines(bool keepH, bool keepKept);
    void CalcTotals();
    void FillShapka();
    // Columns 1 to 11 of section -1 of the other ending's lines into this one's.
    void AddKonzovka(const CcKonzovka& other);
    void CalcLine(int key, bool fresh);
    long double CalcFormula(const Str::CStr& formula, int column, unsigned char mode);

    // A value as the ending shows it: 3 decimals, 0 empty, grouped unless
    // plain in an ending of type 3 or 4; else rounded by code 1012 (columns
    // 5 and 6) or 1014 at the level.
    Str::CStr ValueText(long double value, int column, unsigned char level, bool plain) const;

private:
    void bindLines();
    std::vector<int> lineKeys() const;
    // One value by its column, rounding forced on.
    long double roundForced(long double value, int column);
    void calcLineType134(int key);
    void calcLineType2(int key);
    // The line's formula in the mode at level 1 and (two levels) level 2,
    // rounded for column 1; at one level l is 0 when zeroAtOneLevel.
    std::pair<long double, long double> evalType2(int key, const Str::CStr& formula, unsigned char mode, bool twoLevels,
                                                  bool zeroAtOneLevel);

    int CurRazdel = -1;
    int LastRazdel = 0;
    CcPrices Totals1;
    CcPrices Totals2;
    unsigned char KonzType = 0;
    CcPricesForRazdels RazdelPrices1;
    CcPricesForRazdels RazdelPrices2;
    CcShapka Shapka;
    bool ByLetter = false;
    bool LetterLiteral = false;
    CtValues<int, SNormsCount> NormsCount;
    std::map<SKonzLineRZ, int> LinesRZ;
    CcZatrKonzLines ZatrLines;
    // Keys of the lines whose formulas are being evaluated.
    std::set<int> RefKeys;
};

} // namespace LocalSmetaCalculation
