#include "SpecialDespatchToShop/data/ReservationStatements.h"

#include "platform/db/Sql.h"

namespace despatch::reservationsql {

std::string BarcodeCondition(std::int32_t itemId, std::int32_t packingTypeId) {
    return "ItemID=" + db::quote(std::to_string(itemId)) + " and PackingTypeID =" +
           db::quote(std::to_string(packingTypeId));
}

std::string SpecialInvoiceCondition(std::string_view barcode, std::int32_t godownId) {
    return " BarCode = " + db::quote(barcode) + " and godownid = " + std::to_string(godownId);
}

std::string HQIssueCondition(std::string_view barcode, std::int32_t godownId) {
    return " barCode = " + db::quote(barcode) + " and godownid = " + std::to_string(godownId);
}

}  // namespace despatch::reservationsql
