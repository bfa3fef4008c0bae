#pragma once
// The statements of the currency look-ups (the shared routines' exchange
// rates), in the SQL Server dialect the module speaks. The party type picks
// the table; ids go in as plain digits formatted from numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace despatch::currencysql {

/// The currency and selling rate (CurID, SellingRate) of a party: "V"
/// vendor, "C" customer, "D" department, "A" account, "Z" the company (its
/// id is the party id), "B" the company's cash group. Empty for any other
/// party type.
std::string ExchangeRate(std::string_view partyType, std::int32_t partyId, std::int32_t companyId);

/// The currency (curID) of a party: "Z" the company, "D" department, "V"
/// vendor, "A" account. Empty for any other party type.
std::string PartyCurrency(std::string_view partyType, std::int32_t partyId, std::int32_t companyId);

}  // namespace despatch::currencysql
