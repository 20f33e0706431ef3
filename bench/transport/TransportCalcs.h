#pragma once
// The book of transport calculations of a benchmark's working copy made anew
// by the generator: fifty calculations of the representative "С101-0001" in
// each region of the open base.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

namespace bench_support {

// false when the base lists no region.
inline bool writeFiftyCalcsARegion(TForm1& form)
{
    QList<basegen::Region> regions;
    for (const RegionState::sRayon& r : PartOf<RegionState>(form).RayonList) {
        basegen::Region g;
        g.rayon = r.RAYON.trimmed();
        regions << g;
    }
    basegen::writeTransportCalcs(PartOf<MainWindowState>(form).Base.BaseFolder().str(), regions,
                                 {QStringLiteral("С101-0001")}, 50);
    return !regions.isEmpty();
}

} // namespace bench_support
