#pragma once
// The estimate's ending and header, as the estimate holds and binds them: an
// ending (CcKonzovka) is a rounding base with a type (1 to 4, 0 until set), a
// price level and its lines by key; its header (CcShapka) keeps its lines by
// number. An estimate fills an ending only when the ending has lines.
//
// Every line's owner is the ending (header) that holds it; copies re-bind.

#include "core/CtValues.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CcValues.h"

namespace LocalSmetaCalculation {

class CcKonzovka;
class CcShapka;

class CcKonzLine {
public:
    CcKonzovka* GetOwner() const { return Owner; }
    unsigned char GetLineType() const { return LineType; }
    void SetLineType(unsigned char type) { LineType = type; }

private:
    friend class CcKonzovka;
    CcKonzovka* Owner = nullptr;
    unsigned char LineType = 0;
};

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

class CcKonzovka : public CcRoundBase, public CTMassValues<int, CcKonzLine> {
public:
    CcKonzovka();
    CcKonzovka(const CcKonzovka& other);
    CcKonzovka& operator=(const CcKonzovka& other);

    // Type 0, level 1, no rounding sets, no lines; the header unlinked and linked again.
    void Clear() override;
    // Type 0, level 1; the forced-rounding flag stays.
    void Reset() override;
    // Stores a copy of the line under the key, owned by this ending.
    CcKonzLine& Set(const int& key, const CcKonzLine& line) override;
    CcKonzLine& SetLine(int key, const CcKonzLine& line) { return Set(key, line); }
    // A missing key throws CcExc_KonzovkaOutOfRange.
    void OutOfRange() override;
    CcKonzLine& GetLine(int key) { return Get(key); }
    bool HasLine(int key) const { return Contains(key); }

    void SetKonzType(unsigned char type) { KonzType = type; }
    unsigned char GetKonzType() const { return KonzType; }
    bool IsType2() const { return KonzType == 2; }
    void SetLevel(unsigned char level) { SetPriceLevel(level); }
    unsigned char GetLevel() const { return GetPriceLevel(); }
    // A value as the ending shows it: 3 decimals, 0 empty, grouped unless
    // plain in an ending of type 3 or 4; else rounded by code 1012 (columns
    // 5 and 6) or 1014 at the level.
    Str::CStr ValueText(long double value, int column, unsigned char level, bool plain) const;
    const CcShapka& GetShapka() const { return Shapka; }
    CcShapka& GetShapka() { return Shapka; }

private:
    void bindLines();

    unsigned char KonzType = 0;
    CcShapka Shapka;
};

} // namespace LocalSmetaCalculation
