/*
 * Prices a norm with the values typed in the editor in place of its stored ones, and passes the
 * tariff calls on to the Pricing registered just before this object. Without such a predecessor
 * those calls answer false or 0.
 */
#include "calculation/TForm1EditorPricing.h"

#include "calculation/TForm1Pricing.h"
#include "core/CcExc.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"

Pricing* TForm1EditorPricing::earlier() const
{
    PortTable& ports = PartOf<PortTable>(m_form);
    Pricing* before = nullptr;
    for (Pricing* p : ports.All<Pricing>()) {
        // With ports A, B and this one in that order, B is returned; being first, or not listed,
        // gives null.
        if (p == this)
            return before;
        before = p;
    }
    return nullptr;
}

bool TForm1EditorPricing::RecalcTarifGrid(QString& path)
{
    Pricing* p = earlier();
    return p && p->RecalcTarifGrid(path);
}

long double TForm1EditorPricing::GetCenaTarifZ0_0001()
{
    Pricing* p = earlier();
    return p ? p->GetCenaTarifZ0_0001() : 0;
}

bool TForm1EditorPricing::CalcNormaCost(const NormaCostInput& in, NormaCostTables& out)
{
    out = {};
    TForm1Pricing::Request request;
    request.key = in.key;
    request.kod = TForm1KodNormativa(m_form).MakeKodNormativa(in.key);
    request.storedOverheads = in.rayonBase;
    request.overheads = {in.nr, in.sp, in.nrPrc, in.spPrc};
    const TForm1Pricing::KeepReads keep(m_form);
    try {
        PricingInput input = TForm1Pricing(m_form).Gather(request);
        // Must follow Gather, whose stored figures it replaces, and precede the calculation.
        input.stored = {in.c2, in.c3, in.c4, in.c5, 0, 0, 0};
        const PricingResult r = PricingCore::CalcNormaCost(input);
        for (const int code : {1, 2, 3, 4, 5, 14, 301, 302, 8005, 8006, 9003, 9004, 9005, 9006, 9010, 9070})
            out.first[code] = r.prices[0].GetValue(code);
        for (const int code : {301, 302})
            out.second[code] = r.prices[1].GetValue(code);
        out.fourth[1] = r.prices[3].GetValue(1);
        return true;
    } catch (const CcExc& e) {
        showCcExc(e, QString());
        return false;
    }
}
