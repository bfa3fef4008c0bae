#pragma once
// Quantities are kept to three decimals: the save stores them so, and every
// comparison of quantities, the quantity dialog's checks and the save's check
// that the breakdowns add up, is made on that scale, so that the two agree.
// Sums of grid texts carry binary rounding (0.1 + 0.2); on the scale they are
// exact again.

namespace despatch {

/// The quantity on the kept scale: three decimals, half to even (Round).
double RoundQuantity(double value);

/// Equal on the kept scale: 5.0004 is 5, 5.0006 is not.
bool SameQuantity(double a, double b);

/// More than the other on the kept scale: 5.0006 exceeds 5, 5.0004 does not.
bool QuantityExceeds(double quantity, double limit);

}  // namespace despatch
