/*
 * Builds the item look-up statements as text, each a select from one table keyed by ids written as
 * decimal digits; nothing here runs them, and the caller reads the one column each names.
 */
#include "SpecialDespatchToShop/data/ItemStatements.h"

namespace despatch::itemsql {

namespace {

// std::to_string writes only the number's digits, with a leading minus for a negative value, so an
// id adds no quote or keyword to a statement.
std::string id(std::int32_t value) { return std::to_string(value); }

}  // namespace

std::string ItemUnits(std::int32_t itemId) { return "select UnitsID from aItem where itemID = " + id(itemId); }

std::string SerialNoDuplication(std::int32_t itemId) {
    return "select SerialNodupli from aitem where ItemId = " + id(itemId);
}

std::string ExpiryDays(std::int32_t itemId) {
    return std::string("SELECT ExpiryNoOfDays FROM aItem") + " WHERE ItemId = " + id(itemId);
}

std::string SerialNoActive(std::int32_t itemId) { return "select SerialNoActive from aitem where ItemId = " + id(itemId); }

// Returns every column of the matching issue rows. A row from either interface 5008 or 5023
// counts, so the two tests sit in one bracketed OR.
std::string SerialsIssuedWithInvoice(std::int32_t invoiceId, std::int32_t godownId, std::int32_t itemId) {
    return std::string(" SELECT * FROM loiSerialIssueDetails WHERE (sidInterfaceID=5008 OR ") +
           " sidInterfaceID=5023) AND sidTransactionID= " + id(invoiceId) + " AND sidGodownID = " + id(godownId) +
           " AND  sidItemID= " + id(itemId);
}

std::string PackingTypeCapacity(std::int32_t packingTypeId, std::int32_t unitsId) {
    return "select quantity from apackingtypecapacitydetail where packingtypeid=" + id(packingTypeId) +
           " and unitsid=" + id(unitsId);
}

std::string UnitCounts(std::int32_t unitsId) { return "select counts from aunit where unitid=" + id(unitsId); }

}  // namespace despatch::itemsql
