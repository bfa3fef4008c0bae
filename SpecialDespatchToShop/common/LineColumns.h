#pragma once
// Columns of the entry form's line list lvwDespatch. The entry form lists the
// invoice's lines in them and the save reads them; the quantity dialog reads
// a line from them and writes its despatch quantity back.

namespace despatch {

/// Columns of lvwDespatch (column 0 is the item text, 1 to 15 its sub-items).
enum LineColumn : int {
    colSlNo = 0,
    colLocation = 1,
    colShipmentNo = 2,
    colItemCode = 3,
    colItemName = 4,
    colInvoiceConvertedQty = 5,  ///< invoice quantity in base units
    colPackingTypeName = 6,
    colInvoiceQty = 7,            ///< invoice quantity in packs
    colDespatchConvertedQty = 8,  ///< despatch quantity in base units
    colDespatchQty = 9,           ///< despatch quantity in packs
    colItemId = 10,
    colShipmentId = 11,
    colLocationId = 12,
    colCostPrice = 13,
    colPackingTypeId = 14,
    colUnit = 15,
    kLineColumns = 16,
};

}  // namespace despatch
