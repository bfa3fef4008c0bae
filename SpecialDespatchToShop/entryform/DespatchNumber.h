#pragma once
// Despatch numbers: the godown's prefix for this module in the current
// financial year followed by a running number ("SD1/6"). The next number is
// one more than the largest running number among the godown's despatch
// numbers that are the prefix followed by digits; cancelled despatches count.

#include <cstdint>
#include <string>

#include "platform/db/Connection.h"

namespace despatch {

struct DespatchNumber {
    /// The prefix as stored (empty when none is configured).
    std::string prefix;
    /// The largest running number found, as the database gave it ("0" when none).
    std::string largest;
    /// The new number: the trimmed prefix and the next running number.
    std::string next;
};

/// Reads the prefix and the largest running number of the godown's despatches.
DespatchNumber NextDespatchNumber(db::Connection& connection, std::int32_t companyId, std::int32_t godownId);

}  // namespace despatch
