#pragma once
// The statements behind barcode scanning, in the quantity dialog's barcode
// box and in the scan dialog. A barcode or item code comes from a scanner, a
// paste or the keyboard: it goes in as a literal through db::quote, so no
// apostrophe it carries can change a statement.

#include <string>
#include <string_view>

#include "SpecialDespatchToShop/data/Statement.h"

namespace despatch::scansql {

/// Whether item codes may repeat (AllowItemCodeDuplication of the package settings).
sql::Lookup ItemCodeDuplication();

/// The item of an active packing barcode (field itemid). The scan dialog's
/// look-up, as it has always been worded.
std::string BarcodeItem(std::string_view barcode);

/// The item and packing type of an active packing barcode (fields itemid,
/// packingtypeid): what one scan in the quantity dialog counts.
std::string BarcodePack(std::string_view barcode);

/// The active item with this item code (field itemid).
std::string ItemByCode(std::string_view itemCode);

}  // namespace despatch::scansql
