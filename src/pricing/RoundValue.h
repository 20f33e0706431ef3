#pragma once
// RoundValue: rounds a long double to n decimal places, or to n significant
// digits (integer digits are never rounded away), halves away from zero.
//
// 1. The fraction is first cut so that integer and fraction digits make 16
//    together (a recursive call with noPreCut), which absorbs the binary error
//    of inputs such as 1.005; then one guard digit decides: the digit after
//    the last kept one, 5 or more, rounds up; digits beyond it are not looked at.
// 2. |value| >= 2^63, n outside 0..17, NaN and infinities come back unchanged.
// 3. Because the cut fraction is a quotient t/p that the second step multiplies
//    again, some exact decimal ties at 3 decimals and more round toward zero
//    (0.0315 at 3 gives 0.031). Stored prices were computed this way; the
//    rounding must stay bit for bit what it is.

namespace LocalSmetaCalculation {

long double RoundValue(long double value, int n, bool significant = false, bool noPreCut = false);

// The same, computed step by step as described above, without shortcuts; the
// reference that RoundValue must equal bit for bit.
long double RoundValueLiteral(long double value, int n, bool significant = false, bool noPreCut = false);

} // namespace LocalSmetaCalculation
