#pragma once
// The walk of a resource sample over the open base: the norms of the range,
// their resource rows through the filters in their order, one line a
// WResPartKey (the first norm that brings it fixes its texts and prices),
// each resource read once for every chosen region. The base is read through
// a reader of its own: the window's current region, record and rows stay.
//
// May call: secondbase's WNormBase, the range of zamena, the sample tree.

#include "collections/SbornikiList.h"
#include "core/CcReportElement.h"
#include "ground/RegionState.h"
#include "reports/library/tree/ResourceSample.h"
#include "reports/pricelists/VyborkaResursSettings.h"

#include <memory>
#include <optional>
#include <vector>

class TForm1;

namespace resource_sample {

struct Params {
    VyborkaResursSettings settings;
    std::vector<stSborniki> chosen; // range 2
};

// A threshold as the section stores it: trimmed, "," read as ".", an empty
// or unreadable text 0.
long double Threshold(const QString& text);

struct Sample {
    std::vector<reporttree::SampleRayon> rayons;
    std::vector<reporttree::SampleResurs> lines; // in key order
};

// The sample in the regions given (the window's order); nullopt when the
// base cannot be read or the user cancelled.
std::optional<Sample> Gather(TForm1& form, const Params& params, const std::vector<RegionState::sRayon>& regions);

// The region elements of the regions, dates by the open base's nb.ini.
std::vector<reporttree::SampleRayon> SampleRayons(TForm1& form, const std::vector<RegionState::sRayon>& regions);

// RayonsCount, the regions, the lines.
std::unique_ptr<CcReportElement> Tree(const Sample& sample);

} // namespace resource_sample
