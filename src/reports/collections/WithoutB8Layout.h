#pragma once
// The columns and the column header of the collection form printed straight
// from the print model ("SbornikWRazdWithoutB8"): which columns a collection
// kind shows (0 ordinary, 1 equipment mounting with a mass column, 2
// commissioning with its own keys), and the header rows with their spanned
// cells, texts and vertical merge marks. Pure; the form adds the widths.

#include "core/CStr.h"

namespace PrintSbor {
class CNorma;
}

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
    int Flow = 0; // the text's direction (CtTextFlow)
    bool operator==(const THeadCell&) const = default;
};
// One row for kind 2, three for kinds 0 and 1; columns is ColumnList's result.
std::vector<std::vector<THeadCell>> HeadRows(int kind, const std::vector<Str::CStr>& columns);

// The mounting variant of a collection of kind 1: the workers' labour and the
// equipment mass in one column "09_Mass" ("02_Mass_Show"), the machinists'
// labour "10_PrZtm" ("03_PrZtm_Show"), four header rows. Ztr is not read.
std::vector<Str::CStr> MontazhColumnList(const TShown& shown);
std::vector<std::vector<THeadCell>> MontazhHeadRows(const std::vector<Str::CStr>& columns);

// The resource lines of a norm.
// The code as printed: a "Х" or "х" code with "-" as its fourth character
// loses that "-"; then a code not beginning with a digit loses its first character.
Str::CStr ResourceCodeText(Str::CStr code);
// The unaccounted-materials line: "С999" anywhere in the code, any letter case.
bool IsMarkedResource(const Str::CStr& code);
// Whether a line is printed: any line, or with noShowC999 any unmarked one.
bool HasResourceLines(const PrintSbor::CNorma& norm, bool noShowC999);
// The norm's mass from the consumption of its first marked line; unchanged without one.
void MoveMarkedResource(PrintSbor::CNorma& norm);
// The column a line's consumption stands in by its resource kind: machines
// (1) "06_PrEMVsego", labour (3) "05_PrZPR", other (0) and materials (2)
// "08_PrNeuchtMat"; empty for any other kind.
Str::CStr ResourceValueColumn(unsigned char kind);

} // namespace nsPrintSbor::WithoutB8Layout
