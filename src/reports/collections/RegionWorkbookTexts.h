#pragma once
// The texts and the sheet split of the unit-rate workbook by regions: pure
// functions of the model's texts and numbers.

#include "core/CStr.h"
#include "reports/collections/PrintSborModel.h"

#include <vector>

namespace PrintSbor::RegionWorkbook {

// The place of a region name: after the first ":", before the first ",", trimmed.
Str::CStr ShortRayonName(const Str::CStr& name);
// "~" becomes ".", the character before the first digit goes, "  " becomes " ".
Str::CStr NormalizeTableTitle(const Str::CStr& title);
// The code without a leading letter.
Str::CStr NormaCodeText(const Str::CStr& code);
// The name with "<" and ">" as double quotes and no tabs.
Str::CStr NormaNameText(const Str::CStr& name);
// Two decimals with "," and the digits grouped by three; 0 gives an empty text.
Str::CStr PriceText(long double value);
// The text of one kind of the prices of region number; a kind not held is 0.
// A region the norm has no prices of raises ModelError.
Str::CStr GetPriceText(const CRayonPrice& prices, EPriceType kind, int number);
// The regions a sheet from the setting; below 1 reads as the default 25.
int RegionsPerSheet(int setting);

struct Sheet {
    int First = 0;
    int Last = 0;
    Str::CStr Name;
};
// The sheets for the codes of the regions, in region order: one "Расценки"
// when they fit one sheet, else one a run of perSheet regions named by the
// codes of its first and last region (" ... " between); a name met again gets
// " (2)", " (3)", … so that no sheet replaces another.
std::vector<Sheet> SplitSheets(const std::vector<Str::CStr>& codes, int perSheet);

} // namespace PrintSbor::RegionWorkbook
