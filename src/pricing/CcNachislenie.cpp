/*
 * Settles which accrual applies to a norm and whether it counts. The view looks a number up in
 * both maps once and keeps pointers, through which its getters, Copy and the activity test read.
 * GetNachislenie and Neutral both end in Copy. AddCalcIndex stands apart: it files a price index
 * under its section.
 */
#include "pricing/CcNachislenie.h"

#include <cstddef>
#include <cstring>

namespace LocalSmetaCalculation {

CcNachislenie CcNachislenie::Neutral()
{
    return CcNachislenieView(nullptr, nullptr, kNachislNeutral).Copy();
}

void CcNachislenie::SetValueText(const Str::CStr& text)
{
    SetValueText(text, !text.IsNumber(u'.'));
}

void CcNachislenie::SetValueText(const Str::CStr& text, bool isFormula)
{
    m_valueText = text;
    m_isFormula = isFormula ? 1 : 0;
}

CcNachislenieView::CcNachislenieView(const CcNachis& norma, const CcNachis& smeta, int number)
    : m_kindName(smeta.find(number))
{
    // Values and kind are chosen apart: with a norm's own value 1.2 and no estimate accrual of
    // that number, the view reads 1.2, source 2, kind '0' and an empty name.
    if (const CcNachislenie* own = norma.find(number)) {
        m_values = own;
        m_from = kNachislFromNorma;
    } else {
        m_values = m_kindName;
        m_from = m_kindName ? kNachislFromSmeta : kNachislNeutral;
    }
}

CcNachislenie CcNachislenieView::Copy() const
{
    // Field by field, so that each text is copied once; the two numbers as
    // bytes, which moves them without loading them into the FPU.
    CcNachislenie copy{CcNachislenie::Unset()};
    if (m_values) {
        // The copy below moves both numbers as one block, so m_value must directly follow
        // m_baseValue; a member put between them stops the build here.
        static_assert(offsetof(CcNachislenie, m_value) == offsetof(CcNachislenie, m_baseValue) + sizeof(long double));
        std::memcpy(&copy.m_baseValue, &m_values->m_baseValue, 2 * sizeof(long double));
        copy.m_valueText = m_values->m_valueText;
        copy.m_inBasePrice = m_values->m_inBasePrice;
        copy.m_isFormula = m_values->m_isFormula;
    } else {
        // Unset left both numbers unwritten, so this branch has to fill them as well.
        copy.m_baseValue = 1.0L;
        copy.m_value = 1.0L;
        copy.m_valueText = QStringLiteral("1.0");
    }
    if (m_kindName) {
        copy.m_kind = m_kindName->m_kind;
        copy.m_name = m_kindName->m_name;
    }
    return copy;
}

CcNachislenie GetNachislenie(const CcNachis& norma, const CcNachis& smeta, int number, unsigned char* from)
{
    const CcNachislenieView view(norma, smeta, number);
    if (from)
        *from = view.From();
    return view.Copy();
}

// A number in neither map reads as 1, which is inactive under the rules that exclude 1 but active
// under those asking only v > 0. So 1 is inactive for number 0 and active for 21, while 0 is the
// reverse.
bool IsNachislenieActive(const CcNachislenieView& accrual, int number)
{
    const long double v = accrual.GetValue();
    switch (number) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 41:
        return v != 1;
    case 10:
    case 11:
    case 13:
    case 14:
    case 17:
        return v > 0 || accrual.GetInBasePrice();
    case 15:
    case 16:
        return v > 1;
    case 19:
        return v != 1 || accrual.GetInBasePrice();
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 35:
    case 36:
        return v > 0;
    case 37:
        return v != 0 && v != 1;
    case 47:
    case 48:
        // Zero counts here, unlike in the default rule; -1 and 1 do not.
        return v >= 0 && v != 1;
    default:
        return v > 0 && v != 1;
    }
}

bool IsNachislenieActive(const CcNachis& norma, const CcNachis& smeta, int number)
{
    return IsNachislenieActive(CcNachislenieView(norma, smeta, number), number);
}

CcCalcIndex::CcCalcIndex(CcCalcIndexCollector* collector, const Str::CStr& number, const Str::CStr& name,
                         const CcValues& values)
    : m_collector(collector), m_number(number), m_name(name), m_values(values)
{
}

void CcCalcIndex::Clear()
{
    m_number.clear();
    m_name.clear();
    m_razdelCode.clear();
    m_values.Clear();
}

void AddCalcIndex(CcCalcIndexCollector& collector, const Str::CStr& key, CcCalcIndex& index,
                  const CcCalcIndexRazdel& razdel)
{
    // Set takes the index as const, so the section code has to be in place before it.
    index.SetRazdelCode(razdel.GetCode());
    collector.Set(key, index);
    if (!collector.HasRazdel(razdel.GetCode()))
        collector.InsertRazdel(razdel.GetCode(), razdel);
}

} // namespace LocalSmetaCalculation
