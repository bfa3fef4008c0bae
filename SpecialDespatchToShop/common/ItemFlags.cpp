#include "SpecialDespatchToShop/common/ItemFlags.h"

#include <string>

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/ItemStatements.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/Variant.h"

namespace despatch {

namespace {

/// The first column of the statement's first row; Empty when there is no row.
vb::Variant firstField(db::Connection& adocon, const std::string& sql,
                       db::CursorType cursor = db::CursorType::ForwardOnly,
                       db::LockType lock = db::LockType::ReadOnly) {
    db::Recordset rs = adocon.OpenRecordset(sql, cursor, lock);
    vb::Variant value;
    if (!rs.Eof()) value = rs.Field(0);
    rs.Close();
    return value;
}

/// A flag column: Null, Empty (no row) and 0 are all false.
bool flagOf(const vb::Variant& value) { return !value.isNull() && !value.isEmpty() && vb::CBool(value); }

}  // namespace

std::int16_t GetItemUnitsID(db::Connection& adocon, std::int32_t itemId) {
    const vb::Variant units = firstField(adocon, itemsql::ItemUnits(itemId));
    return vb::CInt(vb::NumberOrZero(units));
}

bool IsItemSerialNoDupli(db::Connection& adocon, std::int32_t itemId) {
    return flagOf(firstField(adocon, itemsql::SerialNoDuplication(itemId)));
}

bool ItemHasExpiry(db::Connection& adocon, std::int32_t itemId) {
    return vb::NumberOrZero(firstField(adocon, itemsql::ExpiryDays(itemId))) > 0;
}

bool IsItemSerialNoActive(db::Connection& adocon, std::int32_t itemId) {
    return flagOf(firstField(adocon, itemsql::SerialNoActive(itemId)));
}

bool SerialIssuedForItem(db::Connection& adocon, std::int32_t invoiceId, std::int32_t itemId) {
    // Serial numbers issued with the invoice itself count under these two
    // transaction kinds only, and only in this godown.
    db::Recordset rs = adocon.OpenRecordset(itemsql::SerialsIssuedWithInvoice(invoiceId, Session().GodownID, itemId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    const bool issued = !rs.Eof();
    rs.Close();
    return issued;
}

double GetConvertedScanQuantity(db::Connection& adocon, std::int32_t itemId,
                                std::optional<std::int32_t> packTypeId, std::string_view goodScanText) {
    const std::int16_t unitsId = GetItemUnitsID(adocon, itemId);
    double value = 0;
    if (unitsId >= 1 && packTypeId) {
        const double capacity = vb::NumberOrZero(firstField(adocon, itemsql::PackingTypeCapacity(*packTypeId, unitsId),
                                                            db::CursorType::Keyset, db::LockType::Optimistic));
        const double counts = vb::NumberOrZero(firstField(adocon, itemsql::UnitCounts(unitsId)));
        value = vb::Val(goodScanText) * capacity * counts;
    } else {
        value = vb::Val(goodScanText);
    }
    // Base-unit quantities are kept to five decimals.
    return vb::CDbl(vb::Variant(vb::Format(value, "#0.00000")));
}

}  // namespace despatch
