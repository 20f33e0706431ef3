#pragma once
// What the estimate and its norms hold beside their prices:
//
// 1. CcExecutors and CcMonths: the executors and months of a work plan whose
//    share makes up a norm's quantity (CcSmetaElementCalc::CalcQuantityByExecutors).
//    Mode of the executors: 0 the selected ones, 1 all, 2, 3, 4 the norm's
//    value -100, -101, -104 instead of the plan; mode of the months: 1 all,
//    anything else the flagged ones. A missing executor reads as an empty one,
//    a missing month as not flagged.
// 2. CcHH and CcHHs: the accrual marks of a norm, one per accrual number its
//    calculation applied, with the accrual's value and texts and a flag per
//    price component; the first flag of a component stays.

#include "core/CStr.h"
#include "core/CtFlatValues.h"
#include "core/CtValues.h"
#include "pricing/CcCalcParam.h"

namespace LocalSmetaCalculation {

class CcNachislenie;

class CcExecutor {
public:
    CcExecutor() = default;
    CcExecutor(const Str::CStr& name, bool selected) : Name(name), Selected(selected ? 1 : 0) {}

    bool IsSelected() const { return Selected != 0; }
    void SetSelected(bool selected) { Selected = selected ? 1 : 0; }
    const Str::CStr& GetName() const { return Name; }
    void Clear() { *this = CcExecutor(); }

    bool operator==(const CcExecutor&) const = default;

private:
    Str::CStr Name;
    unsigned char Selected = 0;
};

class CcExecutors : public CtValues<unsigned short, CcExecutor> {
public:
    // Mode 0 and no executors.
    void Clear() override
    {
        Mode = 0;
        CtValues::Clear();
    }
    void ResetMode() { Mode = 0; }
    void SetMode(unsigned char mode) { Mode = mode; }
    unsigned char GetMode() const { return Mode; }

private:
    unsigned char Mode = 0;
};

class CcMonths : public CtValues<cRashod::ERashodMonthRM, bool> {
public:
    void Clear() override
    {
        Mode = 0;
        CtValues::Clear();
    }
    void ResetMode() { Mode = 0; }
    void SetMode(unsigned char mode) { Mode = mode; }
    unsigned char GetMode() const { return Mode; }
    // Mode 1 counts every month, any other mode the flagged ones.
    bool Counts(int month) const { return Mode == 1 || GetValue(static_cast<cRashod::ERashodMonthRM>(month)); }

private:
    unsigned char Mode = 0;
};

class CcHH {
public:
    struct NoFlag {
        static bool Default() { return false; }
    };
    using Components = CtFlatValues<cNorma::ENormaPriceC, bool, NoFlag>;

    // Value, formula text, sign and second text of the accrual, the kind (1
    // the estimate's accrual, 2 the norm's own); then only the component's flag.
    void Set(const CcNachislenie& accrual, unsigned char kind, cNorma::ENormaPriceC component, bool flag);
    // Stores the flag, replacing an earlier one.
    void SetComponentFlag(cNorma::ENormaPriceC component, bool flag) { m_components.SetValue(component, flag); }
    // Stores the flag only when the component has none yet.
    void AddComponent(cNorma::ENormaPriceC component, bool flag)
    {
        if (!m_components.Contains(component))
            m_components.SetValue(component, flag);
    }

    long double GetValue() const { return Value; }
    unsigned char GetKind() const { return Kind; }
    const Components& GetComponents() const { return m_components; }
    const Str::CStr& GetFormula() const { return Formula; }
    char GetSign() const { return Sign; }
    const Str::CStr& GetNote() const { return Note; }
    bool HasFlaggedComponent() const;

    bool operator==(const CcHH&) const = default;

private:
    long double Value = 0;
    unsigned char Kind = 0;
    Components m_components;
    Str::CStr Formula;
    char Sign = '0';
    Str::CStr Note;
};

class CcHHs : public CtValues<int, CcHH> {
public:
    // The marks of the kind (3: both kinds), those with a flagged component
    // only when asked, in number order, joined by ", ": "Н" number "=" value.
    Str::CStr GetText(unsigned char kind, bool flaggedOnly) const;
};

} // namespace LocalSmetaCalculation
