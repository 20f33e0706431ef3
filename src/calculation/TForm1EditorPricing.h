#pragma once
// The editor's pricing: an enlarged norm priced with the values typed in the
// position editor. The tariff grid and the price of "З0-0001" stay with the
// implementation provided before this one (the regions'), which this one
// stands in front of.

#include "editor/Pricing.h"

class TForm1;

class TForm1EditorPricing final : public Pricing {
public:
    explicit TForm1EditorPricing(TForm1& form) : m_form(form) {}

    bool RecalcTarifGrid(QString& path) override;
    long double GetCenaTarifZ0_0001() override;
    // The position read for the current region with the typed C2..C5 as its
    // stored row (С5 прочие and the labours 0) and the typed overheads, or,
    // in a region with a base region, the stored ones. The window's position
    // and rows are kept; an engine error is shown and gives false.
    bool CalcNormaCost(const NormaCostInput& in, NormaCostTables& out) override;

private:
    Pricing* earlier() const;

    TForm1& m_form;
};
