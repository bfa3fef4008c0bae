#pragma once
// What the item reservation details read: the item's barcode in the line's
// packing type, and the conditions on the two views of the special invoices
// and head-office issue notes that hold it. The barcode goes in as a literal
// through db::quote.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::reservationsql {

/// The item's barcode in the packing type (PackingBarCode).
sql::Lookup ItemBarcode(std::int32_t itemId, std::int32_t packingTypeId);
/// The special invoices that hold the barcode in the godown (the first list).
sql::ListViewFill SpecialInvoices(std::string_view barcode, std::int32_t godownId);
/// The head-office issue notes that hold the barcode in the godown (the second list).
sql::ListViewFill HQIssues(std::string_view barcode, std::int32_t godownId);

}  // namespace despatch::reservationsql
