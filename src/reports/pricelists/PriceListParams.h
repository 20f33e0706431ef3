#pragma once
// What the price lists share of their parameters: the four page formats
// every width and visibility parameter is registered for, and the estimate
// parameters of the bases that a price list has no use for; and of their
// regions: the codes of the first resource and a region's title.

#include "reportengine/CtFrmParameters.h"
#include "reportengine/RayonsFromFile.h"

#include <QStringList>

namespace LocalSmetaCalculation {
class CcSbornik;
}

namespace pricelists {

inline const char* const kPageFormats[] = {"A4PT", "A4LS", "A3PT", "A3LS"};

// The bases' estimate parameters and the name-merge ones of every format;
// "KolontitulShowTelFax" too unless keepTelFax, "RazdelShowIfEmpty" unless
// keepShowIfEmpty.
void RemoveEstimateParams(CtFrmParams& params, bool keepTelFax, bool keepShowIfEmpty = false);
// The date and price-level parameters: a price list prints no estimate.
void RemoveDateParams(CtFrmParams& params);
// The title of a regions list by the category letter of its tree.
Str::CStr LetterTitle(unsigned char letter);
// The region codes of the first resource of the tree, in region order;
// false, with codes untouched, for a tree without a resource.
bool FirstResourceRayonCodes(const LocalSmetaCalculation::CcSbornik& sbornik, QStringList& codes);
// The region's second code from the region list (may be null), else the code itself.
Str::CStr RayonTitle(const RayonsFromFile* rayons, const Str::CStr& code);

} // namespace pricelists
