#pragma once
// Facts about an item that decide which breakdowns a despatch line needs
// (serial numbers, expiry batches), and the conversion of a quantity typed in
// packs into base units. Each look-up runs one statement on the connection it
// is given (the entry form's) and returns a plain value; a missing row gives
// 0 or false, never an error. None has an error trap of its own: a failing
// statement reaches the calling handler's trap.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/db/Connection.h"

namespace despatch {

/// The item's unit (aItem.UnitsID); 0 when the item has no row or no unit.
std::int16_t GetItemUnitsID(db::Connection& adocon, std::int32_t itemId);

/// True when one serial number of the item may carry a quantity above 1
/// (aItem.SerialNodupli); false when the flag is false or null, or the item
/// is missing.
bool IsItemSerialNoDupli(db::Connection& adocon, std::int32_t itemId);

/// True when the item is tracked by batch and expiry date
/// (aItem.ExpiryNoOfDays greater than 0); false for 0, null or a missing item.
bool ItemHasExpiry(db::Connection& adocon, std::int32_t itemId);

/// True when the item is tracked by serial number (aItem.SerialNoActive).
bool IsItemSerialNoActive(db::Connection& adocon, std::int32_t itemId);

/// True when serial numbers of the item were issued with the special invoice
/// itself (interface ids 5008 and 5023) in the session's godown; the entry
/// form then shows them instead of letting the user choose. invoiceId is the
/// item data of the entry form's chosen special invoice.
bool SerialIssuedForItem(db::Connection& adocon, std::int32_t invoiceId, std::int32_t itemId);

/// The quantity typed in the quantity dialog's despatch box (goodScanText,
/// read as Val reads it) in base units of the item, rounded to five decimals.
/// With a unit on the item and a pack chosen (packTypeId) it is multiplied by
/// the pack's capacity for that unit and by the unit's count; a pack type
/// without a capacity row (or a unit without a row) makes it 0, not the typed
/// quantity. Without a unit or without a pack the typed quantity is returned.
double GetConvertedScanQuantity(db::Connection& adocon, std::int32_t itemId,
                                std::optional<std::int32_t> packTypeId, std::string_view goodScanText);

}  // namespace despatch
