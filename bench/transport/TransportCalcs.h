#pragma once
// The book of transport calculations of a benchmark's working copy made anew
// by the generator: fifty calculations of the representative "С101-0001" in
// each region of the open base.

#include "ground/TForm1.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

namespace bench_support {

// false when the base lists no region.
inline bool writeFiftyCalcsARegion(TForm1& form)
{
    QList<basegen::Region> regions;
    for (const TForm1::sRayon& r : form.RayonList) {
        basegen::Region g;
        g.rayon = r.RAYON.trimmed();
        regions << g;
    }
    basegen::writeTransportCalcs(form.Base.BaseFolder().str(), regions, {QStringLiteral("С101-0001")}, 50);
    return !regions.isEmpty();
}

} // namespace bench_support
