/*
 * Builds the look-ups behind scanning; the three texts read only active rows and pass the scanned
 * text through db::quote. The package-setting look-up has a blank condition, so it reads the first
 * settings row.
 */
#include "SpecialDespatchToShop/data/ScanStatements.h"

#include "platform/db/Sql.h"

namespace despatch::scansql {

sql::Lookup ItemCodeDuplication() { return {"apackagesettings", "AllowItemCodeDuplication", ""}; }

std::string BarcodeItem(std::string_view barcode) {
    return std::string("select itemid from aitempackingdetail") + " where packingbarcode=" + db::quote(barcode) +
           " And Active = 1";
}

// Returns both ids, so one scan fixes the item and its packing type.
std::string BarcodePack(std::string_view barcode) {
    return std::string("select itemid, packingtypeid from aitempackingdetail ") +
           " where packingbarcode = " + db::quote(barcode) + " And Active = 1";
}

std::string ItemByCode(std::string_view itemCode) {
    return std::string("select itemid from aitem") + " where itemcode = " + db::quote(itemCode) + " And Active = 1";
}

}  // namespace despatch::scansql
