#pragma once
// The range of first letters of the determinant dictionary Dop\Opred.dbf:
// the smallest and largest first character of its OPR values in Windows
// text, compared as signed bytes of code page 1251 (Cyrillic below the
// digits), an empty value counting as 0. Both ends are "Б" before it is read.

#include <QString>

namespace OpredRange {

// A character as the range compares it: its 1251 byte, signed.
signed char Code(QChar c);
// Reads the range of the table at `path`; false when it does not open (the
// open utility's box said why) and the ends stay "Б".
bool GetOpredRange(const QString& path, signed char& low, signed char& high);

} // namespace OpredRange
