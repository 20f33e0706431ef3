/*
 * Prices one rate in two steps that can be split between threads: gathering reads the form and the
 * tables, pricing works only on what was gathered. The settings for the result texts are likewise
 * taken from the form beforehand and passed by value.
 */
#include "checks/ClosedPartPricing.h"

#include "calculation/PricingCore.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Pricing.h"
#include "core/WNormBaseInfo.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

PricingInput GatherClosedPart(TForm1& form, PricingLookups& lookups, const PositionKey& key, const QString& kod)
{
    TForm1Pricing::Request request;
    request.key = key;
    request.kod = kod;
    request.priceKind = 0;
    return TForm1Pricing(form, &lookups).Gather(request);
}

ClosedPartTexts ClosedPartTexts::Of(TForm1& form)
{
    ClosedPartTexts t;
    t.mtsn = WNormBaseInfo::IsMtsn(PartOf<MainWindowState>(form).Install.TipNB);
    t.digits = TForm1CalcTexts::GetUkrupRoundDigits(PartOf<CalcState>(form).CalcParams.CalcUkrupWithHiPrecisionRound);
    return t;
}

ClosedPartSets PriceGathered(const PricingInput& in, const QString& kod, const ClosedPartTexts& texts)
{
    const PricingResult r = PricingCore::CalcNormaCost(in);
    ClosedPartSets out;
    // Taken from the input, not from the result, so it can be compared with the priced C1.
    out.storedC1 = in.current.c[0];
    out.hasRows = !in.rows.empty();
    // Set 0 fills a and aTexts, set 1 fills b and bTexts.
    for (int set = 0; set < 2; ++set) {
        const LocalSmetaCalculation::CcPrices& prices = r.prices[size_t(set)];
        std::array<long double, 6>& values = set == 0 ? out.a : out.b;
        for (int k = 1; k <= 5; ++k)
            values[size_t(k)] = prices.GetValue(k);
        const TForm1CalcTexts::Texts t =
            TForm1CalcTexts::MakeCalcResultTexts(prices, kod, 0, false, texts.mtsn, texts.digits);
        std::array<QString, 5>& made = set == 0 ? out.aTexts : out.bTexts;
        // The texts start at 0 and the values at 1: component 1 is a[1] but aTexts[0]. This relies
        // on C1 to C5 being consecutive.
        for (int k = 0; k < 5; ++k)
            made[size_t(k)] = t[size_t(TForm1CalcTexts::C1 + k)];
    }
    return out;
}

ClosedPartSets PriceClosedPart(TForm1& form, PricingLookups& lookups, const PositionKey& key, const QString& kod)
{
    return PriceGathered(GatherClosedPart(form, lookups, key, kod), kod, ClosedPartTexts::Of(form));
}
