#pragma once
// A unit rate priced for each region of a list, for the page of prices in all
// regions. The calculation provides it.

#include "ground/RegionState.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

struct PositionKey;

class RayonsPricingPort {
public:
    virtual ~RayonsPricingPort() = default;
    // The texts of cost components 1 to 5 of the position (key as stored)
    // priced in each region with the cost kind `priceKind` (0-based), in the
    // list's order. A region the engine fails on gets empty texts, without a
    // box. The window's current region and position record stay as they were.
    virtual std::vector<std::array<QString, 5>> CalcNormaCostRayons(const PositionKey& key, const QString& kod,
                                                                    int priceKind,
                                                                    std::span<const RegionState::sRayon> regions) = 0;
};
