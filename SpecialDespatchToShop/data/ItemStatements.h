#pragma once
// The statements of the item look-ups the shared routines make (units,
// serial number and expiry flags, pack capacities), in the SQL Server
// dialect the module speaks. Ids go in as plain digits formatted from numbers.

#include <cstdint>
#include <string>

namespace despatch::itemsql {

/// The item's unit (UnitsID).
std::string ItemUnits(std::int32_t itemId);
/// Whether the item's serial numbers may repeat (SerialNodupli).
std::string SerialNoDuplication(std::int32_t itemId);
/// The item's shelf life in days (ExpiryNoOfDays; 0 or Null: no expiry tracking).
std::string ExpiryDays(std::int32_t itemId);
/// Whether the item is tracked by serial number (SerialNoActive).
std::string SerialNoActive(std::int32_t itemId);
/// The serial numbers of the item issued with the special invoice itself
/// (interfaces 5008 and 5023) in the godown.
std::string SerialsIssuedWithInvoice(std::int32_t invoiceId, std::int32_t godownId, std::int32_t itemId);
/// Units in one pack of the packing type for the unit (quantity).
std::string PackingTypeCapacity(std::int32_t packingTypeId, std::int32_t unitsId);
/// The unit's count (counts).
std::string UnitCounts(std::int32_t unitsId);

}  // namespace despatch::itemsql
