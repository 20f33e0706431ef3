#pragma once
// A demo base opened as the current one (kind "4" on its first collection,
// the others in region 01 on a collection of unit rates) and a second-base
// worker opened over it in the same region.

#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "secondbase/WNormBase.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

namespace secondbase_test {

// A planned position's key (its ten bytes as stored).
inline PositionKey plannedKey(const QByteArray& stored)
{
    return PositionKey::FromStored(stored).value();
}

class SecondBaseFixture : public testing_support::DemoBaseFixture {
protected:
    void openCurrent(char kind)
    {
        make(kind);
        if (kind == '4')
            openCollection(0);
        else
            openInRegion(QStringLiteral("01"), 'e');
    }

    void openWorker(WNormBase& w)
    {
        const RegionState& regions = part<RegionState>();
        w.SetInstall(part<MainWindowState>().Install);
        w.SetRayon(regions.CurRayon.RAYON, regions.CurRayon.RAYON_X, regions.CurRayon.POYAS,
                   options.kind == '4' ? regions.ZonaState.ZONA : QString());
        ASSERT_TRUE(w.Open());
    }
};

} // namespace secondbase_test
