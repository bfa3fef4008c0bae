#pragma once
// The statements of the pending special invoices list beyond its fill, in
// the SQL Server dialect the module speaks; ids go in as plain digits.

#include <cstdint>
#include <string>

namespace despatch::pendingsql {

/// The "used" mark of a special invoice (ihused = 1: taken over by another
/// transaction, so no despatch can be made against it).
std::string InvoiceUsed(std::int32_t invoiceId, std::int32_t shopId);

}  // namespace despatch::pendingsql
