#include "SpecialDespatchToShop/common/Quantities.h"

#include <cmath>

#include "platform/vb/Runtime.h"

namespace despatch {

// Round keeps the digits the number shows (0.1 + 0.2 stays 0.30000000000000004,
// which shows as 0.3); counting whole thousandths makes equal quantities equal
// doubles too.
double RoundQuantity(double value) { return std::round(vb::Round(value, 3) * 1000.0) / 1000.0; }

bool SameQuantity(double a, double b) { return RoundQuantity(a) == RoundQuantity(b); }

bool QuantityExceeds(double quantity, double limit) { return RoundQuantity(quantity) > RoundQuantity(limit); }

}  // namespace despatch
