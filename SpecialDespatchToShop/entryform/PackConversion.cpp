/*
 * Reads an item's capacity in a packing type and converts quantities with it: ReadPackCapacity's
 * result feeds ToBaseUnits and ToPackQuantity, and a missing row makes both return 0.
 */
#include "SpecialDespatchToShop/entryform/PackConversion.h"

#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "platform/vb/Runtime.h"

namespace despatch {

std::optional<PackCapacity> ReadPackCapacity(db::Connection& connection, std::int32_t itemId,
                                             std::int32_t packingTypeId) {
    db::Recordset rs = connection.OpenRecordset(entrysql::PackCapacity(itemId, packingTypeId), db::CursorType::Keyset,
                                                db::LockType::Optimistic);
    std::optional<PackCapacity> capacity;
    if (!rs.Eof()) {
        capacity = PackCapacity{vb::NumberOrZero(rs["Quantity"]), vb::CLng(vb::NumberOrZero(rs["Counts"]))};
    }
    rs.Close();
    return capacity;
}

double ToBaseUnits(const std::optional<PackCapacity>& capacity, double quantity) {
    if (!capacity) return 0;
    return quantity * capacity->unitsPerPack();
}

double ToPackQuantity(const std::optional<PackCapacity>& capacity, double quantity) {
    if (!capacity) return 0;
    const double perPack = capacity->unitsPerPack();
    // For example, Quantity 12 and Counts 2 make 24 units per pack. Then 60 units are 2.5 packs,
    // and ToBaseUnits turns 2.5 packs back into 60.
    if (perPack == 0) return quantity;
    return RoundQuantity(quantity / perPack);
}

}  // namespace despatch
