/*
 * Prices a norm for a card row, a grid row, a list of regions or its builders' labour: a request
 * is gathered into a pricing input, the pricing core calculates it, and one price set is written
 * out as texts. The three price paths of the card class share one store of look-ups that lives as
 * long as the object, while the labour path prices without it. A CcExc caught here becomes false,
 * zero or empty texts; some methods show it first, others stay silent.
 */
#include "calculation/TForm1CardPricing.h"

#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1CalcZTM.h"
#include "calculation/TForm1Pricing.h"
#include "core/CcExc.h"
#include "core/Rounding.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include <memory>

namespace {

// The first variant's first set copies the stored figures. A rate with a
// resource part shows instead what its closed lines price to as they stand
// (the second set), so that a rate whose lines or their prices changed is
// seen to differ from what it stores; an enlarged norm keeps its own sets.
bool pricesClosedLines(int priceKind, const QString& kod, const PricingInput& in)
{
    // An ordinary code of price kind 0 with at least one resource row answers true. Another price
    // kind, an enlarged code or an empty row list answers false, and the first set is shown. The
    // rows are needed, so the input must be gathered before this is asked.
    return priceKind == 0 && !WResurs::IsKodU(kod) && !in.rows.empty();
}

TForm1Pricing::Request cardRequest(const PositionKey& key, const QString& kod, int priceKind)
{
    TForm1Pricing::Request request;
    request.key = key;
    request.kod = kod;
    request.priceKind = priceKind;
    return request;
}

// The texts of a price set as the card shows them: the base's kind and the
// enlarged norms' rounding.
TForm1CalcTexts::Texts cardTexts(TForm1& form, const LocalSmetaCalculation::CcPrices& set, const QString& kod)
{
    return TForm1CalcTexts::MakeCalcResultTexts(
        set, kod, 0, false, WNormBaseInfo::IsMtsn(PartOf<MainWindowState>(form).Install.TipNB),
        TForm1CalcTexts::GetUkrupRoundDigits(PartOf<CalcState>(form).CalcParams.CalcUkrupWithHiPrecisionRound));
}

} // namespace

bool TForm1CardPricing::CalcCardRow(const PositionKey& key, const QString& kod, int priceKind, Row& row)
{
    row = {};
    try {
        const PricingInput in = TForm1Pricing(m_form, &m_lookups).Gather(cardRequest(key, kod, priceKind));
        const bool closedLines = pricesClosedLines(priceKind, kod, in);
        // The flag picks both the calculation and the set read from it, and the two must agree:
        // closed lines take the full calculation and index 1, the rest the first set at index 0.
        const PricingResult r = closedLines ? PricingCore::CalcNormaCost(in) : PricingCore::CalcFirstSet(in);
        using T = TForm1CalcTexts;
        const T::Texts t = cardTexts(m_form, r.prices[closedLines ? 1 : 0], kod);
        row = {t[T::C1], t[T::C2], t[T::C3], t[T::C4], t[T::C5], t[T::Overheads], t[T::Profit]};
        return true;
    } catch (const CcExc& e) {
        showCcExc(e, QString());
        return false;
    }
}

bool TForm1CardPricing::CalcGridRow(const PositionKey& key, const QString& kod, int priceKind, GridRow& row)
{
    row = {};
    // Puts the window's reads back on every way out, the caught error included, so a grid row can
    // be priced without disturbing them.
    const TForm1Pricing::KeepReads keep(m_form);
    try {
        PricingResult r =
            PricingCore::CalcFirstSet(TForm1Pricing(m_form, &m_lookups).Gather(cardRequest(key, kod, priceKind)));
        LocalSmetaCalculation::CcPrices& set = r.prices[0];
        // C1 to C5 are rounded to two decimals before the texts are made, halves away from zero:
        // 10.125 gives 10.13 and -10.125 gives -10.13.
        for (int key = 1; key <= 5; ++key)
            set.SetValue(key, rounding::halfAwayTolerant(set.GetValue(key), 2));
        using T = TForm1CalcTexts;
        const T::Texts t = cardTexts(m_form, set, kod);
        row = {t[T::C1], t[T::C2], t[T::C3], t[T::C4], t[T::C5], t[T::Materials]};
        return true;
    } catch (const CcExc&) {
        return false;
    }
}

std::vector<std::array<QString, 5>> TForm1CardPricing::CalcNormaCostRayons(const PositionKey& key, const QString& kod,
                                                                           int priceKind,
                                                                           std::span<const RegionState::sRayon> regions)
{
    // Sized up front so that each answer keeps its region's index: if pricing the second of three
    // regions throws, out[1] stays five empty texts and the third is still priced.
    std::vector<std::array<QString, 5>> out(regions.size());
    const TForm1Pricing::KeepReads keep(m_form);
    using T = TForm1CalcTexts;
    // Empty at the start and after a failed region; otherwise the next region reuses the rate
    // through SetRegion.
    std::unique_ptr<PricingRate> rate;
    TForm1PricingRayons inputs(m_form, &m_lookups, cardRequest(key, kod, priceKind), regions);
    for (size_t i = 0; i < regions.size(); ++i) {
        try {
            const PricingInput& in = inputs.For(i);
            const bool closedLines = pricesClosedLines(priceKind, kod, in);
            if (rate)
                rate->SetRegion(in);
            else
                rate = std::make_unique<PricingRate>(in, closedLines ? PricingRate::Sets::All
                                                                     : PricingRate::Sets::FirstOnly);
            const PricingResult r = rate->Price(in, !closedLines);
            const T::Texts t = cardTexts(m_form, r.prices[closedLines ? 1 : 0], kod);
            out[i] = {t[T::C1], t[T::C2], t[T::C3], t[T::C4], t[T::C5]};
        } catch (const CcExc&) {
            rate.reset(); // built afresh for the next region
        }
    }
    return out;
}

QString TForm1CardPricing::CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod)
{
    try {
        return TForm1CalcZTM(m_form).CalcZTMFromResursGrid(grid, kod);
    } catch (const CcExc&) {
        // The engine's error is not shown here; the caller gets an empty text.
        return {};
    }
}

long double TForm1NormLabour::TrudOfNorma(const PositionKey& key, const QString& kod, int costVariant)
{
    const TForm1Pricing::KeepReads keep(m_form);
    try {
        return TForm1Pricing(m_form).CalcNormaCost(cardRequest(key, kod, costVariant)).builderLabour;
    } catch (const CcExc& e) {
        showCcExc(e, QString());
        return 0;
    }
}
