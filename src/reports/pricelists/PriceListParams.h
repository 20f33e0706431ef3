#pragma once
// What the price lists share of their parameters: the date ones a price
// list drops; and of their regions: the codes of the first resource and a
// region's title.

#include "reportengine/CtFrmParameters.h"
#include "reportengine/RayonsFromFile.h"

#include <QStringList>

namespace LocalSmetaCalculation {
class CcSbornik;
}

namespace pricelists {

// The date and price-level parameters: a price list prints no estimate.
void RemoveDateParams(CtFrmParams& params);
// The keys and captions of the three columns a resource list opens with:
// the number, the code, the name (its caption as given).
void SetLeadColumns(Str::CStr& posKey, Str::CStr& posCaption, Str::CStr& codeKey, Str::CStr& codeCaption,
                    Str::CStr& nameKey, Str::CStr& nameCaption, const char* nameText = " 3.  Наименование");
// The title of a regions list by the category letter of its tree.
Str::CStr LetterTitle(unsigned char letter);
// The region codes of the first resource of the tree, in region order;
// false, with codes untouched, for a tree without a resource.
bool FirstResourceRayonCodes(const LocalSmetaCalculation::CcSbornik& sbornik, QStringList& codes);
// The region's second code from the region list (may be null), else the code itself.
Str::CStr RayonTitle(const RayonsFromFile* rayons, const Str::CStr& code);

} // namespace pricelists
