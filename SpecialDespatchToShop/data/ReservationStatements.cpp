/*
 * Builds the reservation-detail reads: a look-up of an item's barcode in one packing type, then
 * two list fills that filter the special-invoice and head-office-issue views by that barcode and
 * godown. Barcode, item and packing ids go in through db::quote; the godown id goes in as plain
 * digits.
 */
#include "SpecialDespatchToShop/data/ReservationStatements.h"

#include "platform/db/Sql.h"

namespace despatch::reservationsql {

sql::Lookup ItemBarcode(std::int32_t itemId, std::int32_t packingTypeId) {
    return {"aitempackingdetail", "PackingBarCode",
            "ItemID=" + db::quote(std::to_string(itemId)) + " and PackingTypeID =" +
                db::quote(std::to_string(packingTypeId))};
}

sql::ListViewFill SpecialInvoices(std::string_view barcode, std::int32_t godownId) {
    return {"vwSpecialInvoiceDetails",
            " BarCode = " + db::quote(barcode) + " and godownid = " + std::to_string(godownId),
            {"SlNo", "ShopName", "CustomerName", "invType", "invNo", "invDate", "invQty", "confirmed"}};
}

sql::ListViewFill HQIssues(std::string_view barcode, std::int32_t godownId) {
    return {"vwHQIssueDetails", " barCode = " + db::quote(barcode) + " and godownid = " + std::to_string(godownId),
            {"SlNo", "shopName", "issueNoteNo", "issueNoteDate", "issueQty", "confirmed"}};
}

}  // namespace despatch::reservationsql
