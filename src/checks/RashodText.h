#pragma once
// The well-formedness of a consumption text as a resource part writes it.

#include <QStringView>

namespace RashodText {

// Trailing blanks dropped, every character one of "0123456789.,П", not
// beginning with "00", at most one decimal separator (full stops and commas
// together). An empty text is valid.
bool IsValidRashod(QStringView text);

} // namespace RashodText
