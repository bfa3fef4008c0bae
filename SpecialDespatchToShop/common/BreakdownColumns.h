#pragma once
// Columns of a line's breakdown grids. The quantity dialog's grids and the
// entry form's hidden store grids share them: the dialog copies its rows into
// the store as they stand, and the save reads them from there.

namespace despatch {

/// Location breakdown (the dialog's flxLocations and the store grid flxLocations).
enum LocationColumn : int {
    colLocSlNo = 0,
    colLocName = 1,
    colLocQuantity = 2,
    colLocLocationId = 3,
    colLocPackingTypeId = 4,
    colLocPackQuantity = 5,  ///< in the store: the quantity times the pack quantity
    colLocItemId = 6,        ///< the store's rows key on it
    colLocStock = 7,         ///< the location's stock when the quantity was allocated
    kLocationColumns = 8,
};

/// Batch and expiry breakdown (flxexpiry in both windows).
enum ExpiryColumn : int {
    colExpSlNo = 0,
    colExpBatchNo = 1,
    colExpExpiryDate = 2,
    colExpQuantity = 3,  ///< pack quantity
    colExpPackingTypeId = 4,
    colExpQuantityCopy = 5,
    colExpItemId = 6,  ///< the store's rows key on it
    colExpUnused = 7,
    kExpiryColumns = 8,
};

/// Serial numbers (the dialog's flxserialno and the store grid flxserial).
enum SerialColumn : int {
    colSerSlNo = 0,
    colSerItemId = 1,  ///< the store's rows key on it; not filled in the dialog
    colSerSerialNo = 2,
    colSerQuantity = 3,
    colSerPackingTypeId = 4,
    colSerPackQuantity = 5,
    kSerialColumns = 6,
};

}  // namespace despatch
