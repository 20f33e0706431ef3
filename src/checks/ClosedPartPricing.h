#pragma once
// The closed part of a unit rate priced for the current region as the card
// prices it (TForm1Pricing::Gather, PricingCore::CalcNormaCost, the first
// price index): set A, the rate's stored C2..C5 as priced, and set B, the
// same components from the included lines of its resource part.

#include "domain/PositionKey.h"

#include <QString>

#include <array>

struct PricingInput;
class PricingLookups;
class TForm1;

struct ClosedPartSets {
    // Components 1 (direct cost) to 5 of each set, [0] unused.
    std::array<long double, 6> a{}, b{};
    // The result texts (TForm1CalcTexts::MakeCalcResultTexts) of each set, C1 to C5.
    std::array<QString, 5> aTexts, bTexts;
    long double storedC1 = 0; // C1 of the current region as read
    bool hasRows = false;     // the rate has a resource part
};

// The reads of a rate, as the card gathers them (window thread); throws what
// the reads throw.
PricingInput GatherClosedPart(TForm1& form, PricingLookups& lookups, const PositionKey& key, const QString& kod);
// How the result texts are made for the open base.
struct ClosedPartTexts {
    bool mtsn = false;
    int digits = 2;
    static ClosedPartTexts Of(TForm1& form);
};
// The pricing of what was gathered; touches no window or table, so it runs
// on any thread. Throws what the engine throws (CcExc).
ClosedPartSets PriceGathered(const PricingInput& in, const QString& kod, const ClosedPartTexts& texts);
// Both in turn.
ClosedPartSets PriceClosedPart(TForm1& form, PricingLookups& lookups, const PositionKey& key, const QString& kod);
