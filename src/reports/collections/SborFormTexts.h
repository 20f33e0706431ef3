#pragma once
// The pure texts of the printed collection forms: prices, table titles,
// measure lines, "@@" names, unit suffixes, font sizes of heading letters
// and the grid borders by the form's flags. The base of the collection forms
// reads its flags from its parameters and calls these.

#include "core/CStr.h"

namespace nsPrintSbor::SborFormTexts {

// The form's flags these texts depend on (a flag the form lacks reads as off).
struct TFlags {
    bool SbrnShowBracketForResurs = false;
    bool SbrnShowDeficeInsteadtZero = false;
    bool TablUpperCase = false;
    bool SbrnDelimeterEIComa = true;
    bool SbrnSelectEIBracket = false;
    bool Add1WithSpace = false;
    bool Delete1WithSpace = true;
    bool TablSetkaHide = false;
    bool TablSetkaShowAll = true;
    bool TablSetkaShowPart = false;
    bool TablSetkaShowPartVert = true;
    bool TablSetkaShowPartHoriz = true;
};

// True when the text is empty or blanks only.
bool IsBlank(const Str::CStr& text);
// A price of a line of kind `kind` ('R' or 13 for resources): resources in
// brackets when asked, a lone tab empty; other kinds: empty, a tab or zero
// gives "-" when asked, else ""; then "." becomes ",".
Str::CStr FormatPrice(char16_t kind, const Str::CStr& text, const TFlags& f);
// "~" to ".", the character before the first digit dropped (none when the
// text begins with a digit), upper case or "ТАБЛИЦА" as "Таблица", pairs of
// blanks halved in one pass.
Str::CStr FormatTableTitle(const Str::CStr& text, const TFlags& f);
// With "@@": everything before the first blank dropped (all without a
// blank), trimmed; -1 (text unchanged) without it.
int ParseAtNumber(Str::CStr& text);
// ", " or " / " and the unit, in brackets when asked.
Str::CStr MakeEIText(const Str::CStr& unit, const TFlags& f);
// The text cut at its first ",00".
Str::CStr CutZeroKopecks(const Str::CStr& text);
// The measure of a measure line: trimmed, the caption "Измеритель:" removed
// once in any letter case, then "1 " put before a text not beginning with a
// digit (Add1WithSpace without Delete1WithSpace) or a leading "1 " removed
// with its blank (Delete1WithSpace).
Str::CStr IzmeritelText(const Str::CStr& text, const TFlags& f);
// The heading of a level letter 'A'..'K': 'A' 32 half-points and italic,
// 'B' 26, italic and bold, the others 48 - 2 × (letter - 64).
struct THeadingFont {
    int Size = 0;
    bool Italic = false;
    bool Bold = false;
};
THeadingFont HeadingFont(char16_t letter);
// The size of unaccounted-resource lines: the page's, two half-points less when asked.
int NeuchtResFontSize(int pageSize, bool adjust);
// The four borders (left, right, top, bottom) after the grid flags; the
// borders given stay as they are when no grid flag applies.
struct TBorders {
    bool Left = false, Right = false, Top = false, Bottom = false;
    bool operator==(const TBorders&) const = default;
};
TBorders ApplyBorders(TBorders borders, const TFlags& f);

} // namespace nsPrintSbor::SborFormTexts
