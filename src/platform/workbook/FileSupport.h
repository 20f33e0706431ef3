#pragma once
// Helpers shared by the readers and writers of the workbook layer.

#include <QString>

namespace workbook {

// Column widths: files store pixels or padded widths, cells count characters
// of the default font (7 pixels a digit, 5 pixels of padding; below one
// character the padding is spread over the width, as spreadsheets do).
double charactersFromPixels(double pixels);
double pixelsFromCharacters(double characters);

// Moves a completely written temporary file over the target; false on failure
// (the temporary file is then removed).
bool replaceFile(const QString& temporary, const QString& target);

} // namespace workbook
