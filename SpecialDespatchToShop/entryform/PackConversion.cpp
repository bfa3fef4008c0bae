#include "SpecialDespatchToShop/entryform/PackConversion.h"

#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

double numberOrZero(const vb::Variant& value) { return value.isNull() || value.isEmpty() ? 0.0 : vb::CDbl(value); }

}  // namespace

std::optional<PackCapacity> ReadPackCapacity(db::Connection& connection, std::int32_t itemId,
                                             std::int32_t packingTypeId) {
    db::Recordset rs = connection.OpenRecordset(entrysql::PackCapacity(itemId, packingTypeId), db::CursorType::Keyset,
                                                db::LockType::Optimistic);
    std::optional<PackCapacity> capacity;
    if (!rs.Eof()) {
        const vb::Variant& counts = rs["Counts"];
        capacity = PackCapacity{numberOrZero(rs["Quantity"]),
                                counts.isNull() || counts.isEmpty() ? 0 : vb::CLng(counts)};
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
    if (perPack == 0) return quantity;
    return vb::Round(quantity / perPack, 3);
}

}  // namespace despatch
