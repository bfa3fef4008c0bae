#pragma once
// The statements of the quantity dialog's breakdowns, in the SQL Server
// dialect the module speaks. Ids go in as plain digits; text values (a
// location name, a batch number) go in as literals through db::quote, so no
// apostrophe can change a statement.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::quantitysql {

/// The condition that leaves a despatch's own issue rows out of a stock
/// figure while it is edited: rows of another number, or of another
/// transaction type (every type of the suite issues from the same detail
/// tables and numbers its transactions on its own). The columns are the
/// issue table's transaction id and interface id.
std::string NotIssuedBy(std::int32_t despatchId, std::string_view transactionColumn, std::string_view interfaceColumn);

/// Stock of an item per storage location of the godown: confirmed arrivals
/// less confirmed issues, positive balances only, with the location's name,
/// by location id. transactionId not 0 leaves that despatch's own issues out.
std::string LocationStock(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId);

/// The same for one location of the godown, by its name (quoted as a literal).
std::string OneLocationStock(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId,
                             std::string_view locationName);

/// Base units in one pack of the item (Quantity).
sql::Lookup PackQuantity(std::int32_t itemId, std::int32_t packingTypeId);

/// The packing types of the dialog's pack list.
sql::ListFill PackingTypes();
/// A packing type's name (PackingTypeName).
sql::Lookup PackingTypeName(std::int32_t packingTypeId);
/// The user's rights letters in this module and company (FunctionRights):
/// whether the lines may be edited.
sql::Lookup LineEditRights(std::int32_t userId, std::int32_t companyId);

/// Batch stock of an item per expiry date and batch, earliest expiry first.
/// transactionId not 0 leaves that despatch's own issues out.
std::string BatchList(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId);

/// Stock of one batch of an item (per expiry date; the first row counts).
std::string BatchStock(std::int32_t godownId, std::int32_t itemId, std::string_view batchNo,
                       std::int32_t transactionId);

/// Serial numbers of an item in stock in the godown, in serial number order.
/// transactionId not 0 leaves that despatch's own issues out.
std::string SerialStock(std::int32_t godownId, std::int32_t itemId, std::int32_t transactionId);

}  // namespace despatch::quantitysql
