#pragma once
// The statements of the pending special invoices list, in the SQL Server
// dialect the module speaks; ids go in as plain digits.

#include <cstdint>
#include <string>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::pendingsql {

/// The list's rows: invoice id, number, due date, shop name, the elapsed time
/// since the invoice fell due ("      25 Hrs   0 Mts", worked out by the
/// database: the due date at the creation's time of day against the package
/// date at the current time of day), Yes/No for confirmed, shop id. Pending
/// in the godown are undespatched lines of the godown with a requested
/// quantity, invoices not cancelled, active shops, no follow-up invoice
/// itself and none that a confirmed follow-up of the same shop (a shop of the
/// godown's department) replaces.
sql::ListViewFill PendingInvoices(std::int32_t godownId);

/// The "used" mark of a special invoice (ihused = 1: taken over by another
/// transaction, so no despatch can be made against it).
std::string InvoiceUsed(std::int32_t invoiceId, std::int32_t shopId);

}  // namespace despatch::pendingsql
