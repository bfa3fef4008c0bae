#pragma once
// Pack conversion of despatch quantities. A line's quantities exist in packs
// of its packing type and in base units of the item; one pack holds the
// packing type's capacity for the item's unit times the unit's count.

#include <cstdint>
#include <optional>

#include "platform/db/Connection.h"

namespace despatch {

/// What one pack of a packing type holds of an item.
struct PackCapacity {
    double quantity = 0;      ///< units per pack (aPackingTypeCapacityDetail.Quantity)
    std::int32_t counts = 0;  ///< count factor of the unit (aUnit.counts)
    /// Base units in one pack.
    double unitsPerPack() const { return quantity * counts; }
};

/// The capacity row of the item in the packing type; nullopt when the item's
/// unit has none for it (or the item does not exist). Null figures read as 0.
std::optional<PackCapacity> ReadPackCapacity(db::Connection& connection, std::int32_t itemId,
                                             std::int32_t packingTypeId);

/// Packs to base units: quantity x units per pack; 0 without a capacity row.
double ToBaseUnits(const std::optional<PackCapacity>& capacity, double quantity);

/// Base units to packs, rounded to 3 decimals (half to even); the quantity
/// unchanged when a pack holds 0 units, so that it never divides by zero;
/// 0 without a capacity row.
double ToPackQuantity(const std::optional<PackCapacity>& capacity, double quantity);

}  // namespace despatch
