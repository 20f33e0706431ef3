#pragma once
// The limited other expenses of an enlarged cost norm: CcOtherExpensesNCS is
// one item with figures for price levels 1 (members ending in 1) and 2;
// CcOtherExpensesNCS_List keeps a norm's items by code in byte order.
//
// A level other than 1 or 2 throws CcExc_CalcWrongPriceLevel, naming the
// operation in its place text, before anything changes.

#include "core/CStr.h"
#include "core/CtValues.h"

namespace LocalSmetaCalculation {

// Unit codes of the values, by their exact texts: 1 "%", 2 "руб.", 3 "тыс. руб.",
// 4 "индекс", 5 "коэф."; any other text 0.
enum : unsigned char {
    kUnitOther = 0,
    kUnitPercent = 1,
    kUnitRub = 2,
    kUnitThousandRub = 3,
    kUnitIndex = 4,
    kUnitKoef = 5
};
unsigned char OtherExpensesUnitCode(const Str::CStr& text);
// The text of a unit code; 0 and unknown codes give an empty text.
Str::CStr OtherExpensesUnitText(unsigned char code);

class CcOtherExpensesNCS {
public:
    virtual ~CcOtherExpensesNCS() = default;
    void Clear() { *this = CcOtherExpensesNCS(); }

    void SetId(const Str::CStr& id) { Id = id; }
    Str::CStr GetId() const { return Id; }
    void SetNaim(const Str::CStr& naim) { Naim = naim; }
    Str::CStr GetNaim() const { return Naim; }
    void SetObosnov(const Str::CStr& obosnov) { Obosnov = obosnov; }
    Str::CStr GetObosnov() const { return Obosnov; }
    void SetComment(const Str::CStr& comment) { Comment = comment; }
    Str::CStr GetComment() const { return Comment; }

    void SetUnit(unsigned char unit, unsigned char level);
    unsigned char GetUnit(unsigned char level) const;
    void SetValue(long double value, unsigned char level);
    long double GetValue(unsigned char level) const;
    void SetPrice(long double price, unsigned char level);
    long double GetPrice(unsigned char level) const;
    void SetFormula(const Str::CStr& formula, unsigned char level);
    Str::CStr GetFormula(unsigned char level) const;

    bool operator==(const CcOtherExpensesNCS&) const = default;

private:
    Str::CStr Id;
    Str::CStr Naim;
    unsigned char Unit1 = 0;
    unsigned char Unit2 = 0;
    long double Value1 = 0;
    long double Value2 = 0;
    long double Price1 = 0;
    long double Price2 = 0;
    Str::CStr Formula1;
    Str::CStr Formula2;
    Str::CStr Obosnov;
    Str::CStr Comment;
};

class CcOtherExpensesNCS_List {
public:
    virtual ~CcOtherExpensesNCS_List() { Clear(); }

    void Clear() { m_items.Clear(); }
    // Stores a copy under the item's own code, replacing an item of that code.
    void Add(const CcOtherExpensesNCS& item) { m_items.SetValue(item.GetId(), item); }
    void Set(const Str::CStr& id, const CcOtherExpensesNCS& item) { m_items.SetValue(id, item); }
    bool Exists(const Str::CStr& id) const { return m_items.Contains(id); }
    // A copy, or an empty item for a missing code (nothing is stored).
    CcOtherExpensesNCS Get(const Str::CStr& id) const { return m_items.GetValue(id); }
    // The stored item; a missing code first gets an empty item (its Id empty).
    CcOtherExpensesNCS& GetOrCreate(const Str::CStr& id) { return m_items.Get(id); }
    int Count() const { return m_items.Count(); }

    // Lowest code first.
    void First() { m_items.First(); }
    bool Next(Str::CStr& id, CcOtherExpensesNCS& item) { return m_items.Next(id, item); }

private:
    CtValues<Str::CStr, CcOtherExpensesNCS> m_items;
};

} // namespace LocalSmetaCalculation
