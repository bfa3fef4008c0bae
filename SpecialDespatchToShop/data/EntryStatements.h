#pragma once
// The statements of the despatch entry form, in the SQL Server dialect the
// module speaks. Every value goes in as plain digits formatted from a number
// or, for the one text value (a number prefix read from the database), as a
// literal through db::quote: nothing a user typed is pasted into them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::entrysql {

// ---- header ---------------------------------------------------------------------------

/// The shop list of a new despatch: shops with a confirmed, unused,
/// uncancelled special invoice with an undespatched line for the godown.
sql::ListFill PendingShops(std::int32_t godownId);
/// The shop list of an edited despatch: the active shops.
sql::ListFill ActiveShops();
/// The saved header of a despatch.
std::string DespatchHeader(std::int32_t godownId, std::int32_t despatchId);
/// The invoice list of an edited despatch: its own invoice, if it is no
/// follow-up and no confirmed follow-up replaced it.
sql::ListFill EditedInvoice(std::int32_t invoiceId, std::int32_t shopId);
/// The godown's department (DepartmentId).
sql::Lookup GodownDepartment(std::int32_t godownId);
/// The company's inventory and stock-transfer control accounts.
std::string PackageAccounts(std::int32_t companyId);

// ---- despatch number ------------------------------------------------------------------

/// The despatch number prefix of the godown for this module in the current financial year.
std::string DespatchNoPrefix(std::int32_t companyId, std::int32_t godownId);
/// The largest running number of the godown's despatch numbers that are the
/// prefix followed by digits (0 when there is none).
std::string LargestRunningNumber(std::string_view prefix, std::int32_t godownId);

// ---- special invoice and lines ------------------------------------------------------

/// The shop's special invoices with lines waiting for despatch from the godown.
std::string ShopPendingInvoices(std::int32_t godownId, std::int32_t shopId);
/// The invoice lines of one invoice, godown and shop in the 16 columns of the
/// line list (list-fill keywords included); the shipment column is the
/// smallest shipment id as a literal.
sql::ListViewFill InvoiceLines(std::int32_t invoiceId, std::int32_t godownId, std::int32_t shopId,
                               std::int32_t smallestShipmentId);
/// The smallest shipment id (MIN(sShipmentId)).
sql::Lookup SmallestShipment();
/// The remarks of the special invoice.
std::string InvoiceRemarks(std::int32_t invoiceId, std::int32_t shopId);
/// The saved lines of a despatch with their unit codes.
std::string SavedDespatchLines(std::int32_t godownId, std::int32_t despatchId);
/// A saved line's item code, item description and packing type code.
sql::Lookup ItemCode(std::int32_t itemId);
sql::Lookup ItemDescription(std::int32_t itemId);
sql::Lookup PackingTypeCode(std::int32_t packingTypeId);

// ---- stock and packs --------------------------------------------------------------------

/// The godown's stock of an item over all locations, with what head-office
/// issue notes and special invoices hold of it (gsstock, HQIssuedQty,
/// confQty, nonconfQty, balanceQty).
std::string GodownItemStock(std::int32_t itemId, std::int32_t godownId);

// ---- save checks ------------------------------------------------------------------------

/// ItemId, ExpiryNoOfDays and SerialNoActive of the items (none: an empty text).
std::string BreakdownFlagsOfItems(const std::vector<std::int32_t>& itemIds);
/// The items of the special invoice whose serial numbers were issued with the
/// invoice itself (interface ids 5008 and 5023) in the godown.
std::string ItemsWithSerialsOfInvoice(std::int32_t invoiceId, std::int32_t godownId);
/// Units per pack (quantity) and unit count (counts) of an item in a packing type.
std::string PackCapacity(std::int32_t itemId, std::int32_t packingTypeId);

// ---- issue details of an edited despatch --------------------------------------------------

std::string ExpiryIssueDetails(std::int32_t godownId, std::int32_t despatchId);
std::string SerialIssueDetails(std::int32_t godownId, std::int32_t despatchId);
std::string LocationIssueDetails(std::int32_t godownId, std::int32_t despatchId);

}  // namespace despatch::entrysql
