#pragma once
// Demo base G opened for the index calculation, with its current-price
// regions in list order.

#include "ground/TForm1.h"
#include "support/DemoBaseFixture.h"

#include "regions/model/TForm1Rayon.h"

#include <vector>

class CalcTekIndexFixture : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        if (form->RayonList.empty())
            TForm1Rayon(*form).LoadRayonList();
        for (const TForm1::sRayon& r : form->RayonList)
            if (!r.RAYON_BASE.trimmed().isEmpty())
                current.push_back(r);
        ASSERT_GE(current.size(), 2u);
    }

    std::vector<TForm1::sRayon> current;
};
