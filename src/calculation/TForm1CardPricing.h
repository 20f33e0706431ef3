#pragma once
// The card's calculated row: a norm priced for the current region and the
// item of Cena_ComboBox1, written as the panels show it. An engine error is
// shown once ("Ошибка в расчетном модуле!") and leaves the row empty.

#include "attributes/NormLabour.h"
#include "calculation/TForm1Pricing.h"
#include "ground/RegionState.h"
#include "positions/PositionPricing.h"
#include "regions/model/RayonsPricingPort.h"

class TForm1;

class TForm1CardPricing final : public PositionPricing, public RayonsPricingPort {
public:
    explicit TForm1CardPricing(TForm1& form) : m_form(form) {}

    bool CalcCardRow(const PositionKey& key, const QString& kod, int priceKind, Row& row) override;
    bool CalcGridRow(const PositionKey& key, const QString& kod, int priceKind, GridRow& row) override;
    // The input gathered once (TForm1PricingRayons), one rate built and
    // repriced region by region (PricingRate).
    std::vector<std::array<QString, 5>> CalcNormaCostRayons(const PositionKey& key, const QString& kod, int priceKind,
                                                            std::span<const RegionState::sRayon> regions) override;
    QString CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod) override;
    // Kept across positions; InstallCalculation clears them on the base's notices.
    PricingLookups& Lookups() { return m_lookups; }

private:
    TForm1& m_form;
    PricingLookups m_lookups;
};

// The builders' labour of a norm priced for the current region, for its work
// duration; the window's current position and rows are left as they were. An
// engine error is shown and gives 0.
class TForm1NormLabour final : public NormLabour {
public:
    explicit TForm1NormLabour(TForm1& form) : m_form(form) {}

    long double TrudOfNorma(const PositionKey& key, const QString& kod, int costVariant) override;

private:
    TForm1& m_form;
};
