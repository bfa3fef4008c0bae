#pragma once
// The statement of one serial number's stock, for items whose serial numbers
// carry quantities. The serial number goes in as a literal through db::quote.

#include <cstdint>
#include <string>
#include <string_view>

namespace despatch::serialsql {

/// Stock of one serial number of an item in the godown (field qty; no row
/// when it has none). transactionId not 0 leaves that despatch's own issues
/// out, so that they count as stock again.
std::string SerialNumberStock(std::int32_t godownId, std::int32_t itemId, std::string_view serialNo,
                              std::int32_t transactionId);

}  // namespace despatch::serialsql
