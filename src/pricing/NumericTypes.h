#pragma once
// The engine's one number type: every amount, price, quantity, rate and
// coefficient is a long double, the x87 extended type with a 64-bit mantissa.
// A double step anywhere on the way would drop four digits and move ties, so
// the engine builds only where long double is that type (x86-64).

#include "core/Rounding.h"

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "the engine needs the 80-bit extended long double");

namespace LocalSmetaCalculation {

// 10^i for i = 0..18, exact in both types.
using rounding::kPow10;

} // namespace LocalSmetaCalculation
