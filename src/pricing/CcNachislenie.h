#pragma once
// Accruals, corrections and the price index record of an estimate.
//
// 1. CcNachislenie is a numbered accrual; CcNachis maps numbers to accruals
//    and reads a missing number as the neutral accrual (value 1, base value 1,
//    text "1.0", kind "0").
// 2. The accrual in effect for a norm is the norm's own (taking the kind and
//    name of the estimate's accrual of that number, or the neutral ones), else
//    the estimate's, else the neutral one. CcNachislenieView reads it in place
//    without copying; GetNachislenie gives a copy.
// 3. Nothing here keeps state outside its objects: the neutral accrual is
//    answered by the view itself.

#include "core/CStr.h"
#include "core/CtFlatValues.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CcValues.h"

namespace LocalSmetaCalculation {

class CcNachislenie {
public:
    CcNachislenie() : m_baseValue(0), m_value(0) {}

    // The neutral accrual, what a missing number reads as.
    static CcNachislenie Neutral();

    void Clear() { *this = CcNachislenie(); }

    void SetValue(long double value) { m_value = value; }
    void SetBaseValue(long double value) { m_baseValue = value; }
    // Without a flag the text is a formula when it is not a number with ".".
    void SetValueText(const Str::CStr& text);
    void SetValueText(const Str::CStr& text, bool isFormula);
    void SetInBasePrice(unsigned char inBasePrice) { m_inBasePrice = inBasePrice; }
    void SetKind(char kind) { m_kind = kind; }
    void SetName(const Str::CStr& name) { m_name = name; }

    long double GetValue() const { return m_value; }
    long double GetBaseValue() const { return m_baseValue; }
    const Str::CStr& GetValueText() const { return m_valueText; }
    unsigned char GetInBasePrice() const { return m_inBasePrice; }
    char GetKind() const { return m_kind; }
    Str::CStr GetName() const { return m_name; }
    unsigned char IsFormula() const { return m_isFormula; }
    bool IsKoef() const { return m_kind == 'K'; }
    bool IsPercent() const { return m_kind == '%'; }

    bool operator==(const CcNachislenie&) const = default;

private:
    friend class CcNachislenieView;

    // Numbers left for the caller to fill.
    struct Unset {};
    explicit CcNachislenie(Unset) {}

    long double m_baseValue;
    long double m_value;
    Str::CStr m_valueText;
    unsigned char m_inBasePrice = 0;
    char m_kind = '0';
    Str::CStr m_name;
    unsigned char m_isFormula = 0;
};

struct CcNachisNeutral {
    static CcNachislenie Default() { return CcNachislenie::Neutral(); }
};

// Two accruals inline: every element has the set, lines never fill it.
class CcNachis : public CtFlatValues<int, CcNachislenie, CcNachisNeutral, 2> {};

// Where an accrual in effect comes from.
enum : unsigned char { kNachislNeutral = 0, kNachislFromSmeta = 1, kNachislFromNorma = 2 };

// The accrual in effect for a norm, read in place; valid while both maps stay
// as they are.
class CcNachislenieView {
public:
    CcNachislenieView(const CcNachis& norma, const CcNachis& smeta, int number);

    long double GetValue() const { return m_values ? m_values->m_value : 1.0L; }
    long double GetBaseValue() const { return m_values ? m_values->m_baseValue : 1.0L; }
    unsigned char GetInBasePrice() const { return m_values ? m_values->m_inBasePrice : 0; }
    char GetKind() const { return m_kindName ? m_kindName->m_kind : '0'; }
    Str::CStr GetName() const { return m_kindName ? m_kindName->m_name : Str::CStr(); }
    bool IsKoef() const { return GetKind() == 'K'; }
    bool IsPercent() const { return GetKind() == '%'; }
    // kNachislFromNorma, kNachislFromSmeta or kNachislNeutral.
    unsigned char From() const { return m_from; }

    CcNachislenie Copy() const;

private:
    friend class CcNachislenie;
    CcNachislenieView(const CcNachislenie* values, const CcNachislenie* kindName, unsigned char from)
        : m_values(values), m_kindName(kindName), m_from(from)
    {
    }

    const CcNachislenie* m_values;   // null: the neutral accrual
    const CcNachislenie* m_kindName; // null: the neutral kind and name
    unsigned char m_from;
};

// A copy of the accrual in effect; from (when given) says where it came from.
CcNachislenie GetNachislenie(const CcNachis& norma, const CcNachis& smeta, int number, unsigned char* from = nullptr);

// Whether the accrual is in effect for the norm, by the rule of its number.
bool IsNachislenieActive(const CcNachislenieView& accrual, int number);
bool IsNachislenieActive(const CcNachis& norma, const CcNachis& smeta, int number);

namespace cPopravs {
// A correction of one cost component: "*" multiply, "/" divide, "+" add,
// "-" subtract, "=" replace.
struct Poprav {
    long double value = 0;
    char operation = 0;
    Str::CStr text;

    bool operator==(const Poprav&) const = default;
};
} // namespace cPopravs

struct CcPopravEmpty {
    static cPopravs::Poprav Default() { return {}; }
};

class CcPopravs : public CtFlatValues<int, cPopravs::Poprav, CcPopravEmpty> {};

class CcCalcIndexCollector;

// The price index of one estimate as handed to an index collector.
class CcCalcIndex {
public:
    CcCalcIndex(CcCalcIndexCollector* collector, const Str::CStr& number, const Str::CStr& name,
                const CcValues& values);
    virtual ~CcCalcIndex() = default;
    // Empties the three texts and the values.
    virtual void Clear();

    CcCalcIndexCollector* GetCollector() const { return m_collector; }
    const Str::CStr& GetNumber() const { return m_number; }
    const Str::CStr& GetName() const { return m_name; }
    const CcValues& GetValues() const { return m_values; }
    const Str::CStr& GetRazdelCode() const { return m_razdelCode; }
    void SetRazdelCode(const Str::CStr& code) { m_razdelCode = code; }

private:
    CcCalcIndexCollector* m_collector;
    Str::CStr m_number;
    Str::CStr m_name;
    CcValues m_values;
    Str::CStr m_razdelCode;
};

// A section of the collector.
class CcCalcIndexRazdel {
public:
    CcCalcIndexRazdel() = default;
    CcCalcIndexRazdel(const Str::CStr& code, const Str::CStr& name) : m_code(code), m_name(name) {}
    virtual ~CcCalcIndexRazdel() = default;
    virtual void Clear()
    {
        m_code.clear();
        m_name.clear();
    }

    const Str::CStr& GetCode() const { return m_code; }
    const Str::CStr& GetName() const { return m_name; }

private:
    Str::CStr m_code;
    Str::CStr m_name;
};

// What collects the price indexes of estimates; it lives outside the engine.
// It rounds the index values (code 1005) with rounding sets an estimate gives it.
class CcCalcIndexCollector : public CcRoundBase {
public:
    ~CcCalcIndexCollector() override = default;
    // Stores the index under the key.
    virtual void Set(const Str::CStr& key, const CcCalcIndex& index) = 0;
    virtual bool HasRazdel(const Str::CStr& code) const = 0;
    virtual void InsertRazdel(const Str::CStr& code, const CcCalcIndexRazdel& razdel) = 0;
};

// Gives the index the section's code, stores it under the key and adds the
// section when the collector does not have it yet.
void AddCalcIndex(CcCalcIndexCollector& collector, const Str::CStr& key, CcCalcIndex& index,
                  const CcCalcIndexRazdel& razdel);

} // namespace LocalSmetaCalculation
