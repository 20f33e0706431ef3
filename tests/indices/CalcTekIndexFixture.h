#pragma once
// Demo base G opened for the index calculation, with its current-price
// regions in list order.

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"

#include "regions/model/TForm1Rayon.h"

#include <vector>

class CalcTekIndexFixture : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        RegionState& regions = part<RegionState>();
        if (regions.RayonList.empty())
            TForm1Rayon(*form).LoadRayonList();
        for (const RegionState::sRayon& r : regions.RayonList)
            if (!r.RAYON_BASE.trimmed().isEmpty())
                current.push_back(r);
        ASSERT_GE(current.size(), 2u);
    }

    std::vector<RegionState::sRayon> current;
};
