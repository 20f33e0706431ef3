#pragma once
// The estimate's ending and header, as the estimate holds and binds them: an
// ending (CcKonzovka) is a rounding base with a type (1 to 4, 0 until set), a
// price level and its lines by key; its header (CcShapka) keeps its lines by
// number. An estimate fills an ending only when the ending has lines.
//
// Every line's owner is the ending (header) that holds it; copies re-bind.

#include "core/CtValues.h"
#include "pricing/CcRoundBase.h"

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

class CcShapLine {
public:
    CcShapka* GetOwner() const { return Owner; }

private:
    friend class CcShapka;
    CcShapka* Owner = nullptr;
};

class CcShapka : public CTMassValues<int, CcShapLine> {
public:
    CcShapka() = default;
    CcShapka(const CcShapka& other);
    CcShapka& operator=(const CcShapka& other);

    // Stores a copy of the line under the number, owned by this header.
    CcShapLine& Set(const int& number, const CcShapLine& line) override;
    // Unlinked from its ending; the lines stay.
    void Reset() { Konzovka = nullptr; }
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
    const CcShapka& GetShapka() const { return Shapka; }
    CcShapka& GetShapka() { return Shapka; }

private:
    void bindLines();

    unsigned char KonzType = 0;
    CcShapka Shapka;
};

} // namespace LocalSmetaCalculation
