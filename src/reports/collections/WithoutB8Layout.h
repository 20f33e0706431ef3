#pragma once
// The columns and the column header of the collection form printed straight
// from the print model ("SbornikWRazdWithoutB8"): which columns a collection
// kind shows (0 ordinary, 1 equipment mounting with a mass column, 2
// commissioning with its own keys), and the header rows with their spanned
// cells, texts and vertical merge marks. Pure; the form adds the widths.

#include "core/CStr.h"

#include <vector>

namespace nsPrintSbor::WithoutB8Layout {

// What the show parameters and the regions ask for.
struct TShown {
    bool Zones = false; // more than one region
    bool EI = false;    // "00_EI_Show" (kinds 0, 1)
    bool Ztr = true;    // "01_PrZtr_Show" (kinds 0, 1)
    bool Ztm = false;   // "02_PrZtm_Show" (kinds 0, 1)
    bool Mass = true;   // "02_Mass_Show" (kind 1)
};

// The unsuffixed keys of the columns shown, in column order.
std::vector<Str::CStr> ColumnList(int kind, const TShown& shown);

// A header cell over the columns [First, First + Span) of the column list;
// Keys the joined keys of those columns; Merge 0 none, 1 opens a vertical
// block, 2 continues the block above.
struct THeadCell {
    int First = 0, Span = 1;
    Str::CStr Keys;
    Str::CStr Text;
    int Merge = 0;
    bool operator==(const THeadCell&) const = default;
};
// One row for kind 2, three for kinds 0 and 1; columns is ColumnList's result.
std::vector<std::vector<THeadCell>> HeadRows(int kind, const std::vector<Str::CStr>& columns);

} // namespace nsPrintSbor::WithoutB8Layout
