#pragma once
// The texts of the change notices of materials and machines.

#include <QString>

// A price of an item (C1, C2): at most seven decimals, a point, no trailing
// zeros; empty for 0 (a value that rounds to 0 at seven decimals).
QString ReleasePriceText(long double value);
