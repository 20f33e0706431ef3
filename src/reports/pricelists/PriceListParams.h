#pragma once
// What the RTF price lists share of their parameters: the four page formats
// every width and visibility parameter is registered for, and the estimate
// parameters of the bases that a price list has no use for.

#include "reportengine/CtFrmParameters.h"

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

} // namespace pricelists
