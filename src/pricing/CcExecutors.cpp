/*
 * Fills a norm's accrual mark from an accrual and joins a set of marks into one line of text.
 */
#include "pricing/CcExecutors.h"

#include "pricing/CcNachislenie.h"

namespace LocalSmetaCalculation {

void CcHH::Set(const CcNachislenie& accrual, unsigned char kind, cNorma::ENormaPriceC component, bool flag)
{
    Value = accrual.GetValue();
    Formula = accrual.GetValueText();
    Sign = accrual.GetKind();
    Kind = kind;
    Note = accrual.GetName();
    // Drops the flags of an earlier Set, so a reused mark starts with this one component.
    m_components.Clear();
    m_components.SetValue(component, flag);
}

bool CcHH::HasFlaggedComponent() const
{
    for (const auto& [component, flag] : m_components.items()) {
        if (flag)
            return true;
    }
    return false;
}

Str::CStr CcHHs::GetText(unsigned char kind, bool flaggedOnly) const
{
    Str::CStr text;
    for (const auto& [number, mark] : items()) {
        if (kind != 3 && mark.GetKind() != kind)
            continue;
        if (flaggedOnly && !mark.HasFlaggedComponent())
            continue;
        // Tests the text built so far, not the position, so marks skipped above leave no stray
        // separator.
        if (!text.isEmpty())
            text += ", ";
        text += Str::CStr("Н") + Str::IntToStr(number) + "=" + Str::FloatToStr(mark.GetValue(), 20);
    }
    return text;
}

} // namespace LocalSmetaCalculation
