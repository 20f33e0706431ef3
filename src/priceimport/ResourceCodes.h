#pragma once
// Resource codes of a price list made codes of the base, by kind: materials
// "С", equipment "П", machines "Х". Each function changes the text in place.

#include <QChar>
#include <QString>

// Trims blanks and control characters, upper-cases as Windows does under a
// Russian locale, removes every blank (character 32; a no-break space
// stays) and makes every soft hyphen "-".
void NormalizeCodeText(QString& code);
// NormalizeCodeText, then the kind letter dropped once when the code starts
// with it; the rest must be non-empty with digits, "-" or "." in its first
// seven characters. The result is the letter and the rest, or empty.
void NormalizeMatCode(QString& code);
void NormalizeEquipCode(QString& code);
// Machines first give a bare digit code its dash: five digits get a leading
// "0", and more than five digits a "-" before the 3rd unless one is there.
void NormalizeMashCode(QString& code);

// A cell of a price list as a code of the base of a kind letter ("С", "П",
// "Х"): the ministry's forms taken into the program's, then the kind's rules.
QString BaseCodeOfKind(const QString& cell, QChar kind);
// A cell as a price-list code: the ministry's forms taken into the
// program's, nothing more.
QString PriceListCode(const QString& cell);
