#pragma once
// What the item reservation details read: the item's barcode in the line's
// packing type, and the conditions on the two views of the special invoices
// and head-office issue notes that hold it. The barcode goes in as a literal
// through db::quote.

#include <cstdint>
#include <string>
#include <string_view>

namespace despatch::reservationsql {

/// Source of the barcode look-up (CommonDb.strTableName).
inline constexpr std::string_view kPackingDetails = "aitempackingdetail";
/// Condition of the barcode look-up: the item in the packing type.
std::string BarcodeCondition(std::int32_t itemId, std::int32_t packingTypeId);

inline constexpr std::string_view kSpecialInvoiceView = "vwSpecialInvoiceDetails";
inline constexpr std::string_view kHQIssueView = "vwHQIssueDetails";
/// Condition of vwSpecialInvoiceDetails: the barcode in the godown.
std::string SpecialInvoiceCondition(std::string_view barcode, std::int32_t godownId);
/// Condition of vwHQIssueDetails: the barcode in the godown.
std::string HQIssueCondition(std::string_view barcode, std::int32_t godownId);

}  // namespace despatch::reservationsql
