#pragma once
// Names of two bases made comparable: case, blanks, punctuation, dashes,
// quote marks and Latin letters typed for Cyrillic look-alikes.

#include <QString>

// Each step runs only when its switch is on.
struct NameCompareOptions {
    bool bUpper = false;
    bool bNoSpaces = false;
    bool bNoPunct = false;
    bool bLatinToCyr = false;
    bool bNoDashes = false;
    bool bNoQuotes = false;
};

// The normalised copy of a name. The steps run in a fixed order: punctuation
// (a comma or full stop between two digits stays), dashes, quote marks,
// blanks, upper case, Latin look-alikes.
QString PrepareNameForCompare(const QString& name, const NameCompareOptions& options);

// Both names normalised alike and then compared exactly.
bool IsSameNaim(const QString& first, const QString& second, const NameCompareOptions& options);
