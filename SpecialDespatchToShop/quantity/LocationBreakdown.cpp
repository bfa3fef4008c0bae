// The location breakdown of the quantity dialog: the locations holding the
// line's item, the automatic allocation of a new line's quantity over them,
// the checks on OK and the hand-back of the rows to the entry form's store.
// Editing the grid by hand (the in-cell location list and quantity editor)
// belongs with the grid's keyboard and mouse handling.

#include <string>

#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/entry/SessionContext.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "SpecialDespatchToShop/quantity/QuantityStatements.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

void frmQuantity::ResetLocationGrid() {
    flxLocations.setRows(2);
    for (int col = colLocSlNo; col <= colLocPackQuantity; ++col) flxLocations.setTextMatrix(1, col, "");
    flxLocations.setTextMatrix(1, colLocSlNo, "1");
    cboLocation.setVisible(false);
    txtLocationQuantity.setVisible(false);
}

void frmQuantity::ReloadLocationRows() {
    ResetLocationGrid();
    const frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
    const forms::Grid& store = entry.flxLocations;
    const std::int32_t itemId = SelectedItemId();
    const std::string packingTypeId = std::to_string(SelectedPackingTypeId());

    int found = 0;
    for (int r = 1; r < store.Rows(); ++r) {
        if (static_cast<std::int32_t>(vb::Val(store.TextMatrix(r, colLocItemId))) != itemId) continue;
        ++found;
        const int row = found == 1 ? 1 : AppendGridRow(flxLocations);
        flxLocations.setTextMatrix(row, colLocSlNo, std::to_string(found));
        for (int col : {colLocName, colLocQuantity, colLocLocationId, colLocPackQuantity})
            flxLocations.setTextMatrix(row, col, store.TextMatrix(r, col));
        flxLocations.setTextMatrix(row, colLocPackingTypeId, packingTypeId);
    }
}

void frmQuantity::LoadLocationStock(std::int32_t itemId, double quantity, std::int32_t transactionId) {
    db::Recordset rs = adocon.OpenRecordset(quantitysql::LocationStock(Session().GodownID, itemId, transactionId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    cboLocation.Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        cboLocation.AddItem(vb::Trim(vb::CStr(rs["lLocationName"])));
        cboLocation.setItemData(cboLocation.NewIndex(), static_cast<std::int32_t>(vb::Val(rs["locationid"])));
    }
    // An edited line keeps the rows reloaded from the store.
    if (transactionId != 0) {
        rs.Close();
        return;
    }
    // So does a line whose rows were handed back before: allocating again
    // would add the quantity a second time.
    if (flxLocations.Rows() > 2 || !vb::Trim(flxLocations.TextMatrix(1, colLocName)).empty()) {
        rs.Close();
        return;
    }

    // Locations are taken whole in ascending id until the rest fits into one.
    const std::string item = std::to_string(itemId);
    double remaining = quantity;
    int counter = 1;
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const double stock = FigureOf(rs["qty"]);
        const int row = AppendGridRow(flxLocations);
        flxLocations.setTextMatrix(row, colLocSlNo, std::to_string(counter));
        flxLocations.setTextMatrix(row, colLocLocationId, vb::CStr(rs["locationid"]));
        flxLocations.setTextMatrix(row, colLocName, vb::Trim(vb::CStr(rs["lLocationName"])));
        flxLocations.setTextMatrix(row, colLocItemId, item);
        flxLocations.setTextMatrix(row, colLocStock, vb::Format(stock, "#.000"));
        if (stock <= remaining) {
            flxLocations.setTextMatrix(row, colLocQuantity, vb::CStr(rs["qty"]));
            flxLocations.setTextMatrix(row, colLocPackingTypeId, "");
            flxLocations.setTextMatrix(row, colLocPackQuantity, vb::CStr(rs["qty"]));
            remaining -= stock;
            ++counter;
            continue;
        }
        const std::string packingTypeId = std::to_string(SelectedPackingTypeId());
        flxLocations.setTextMatrix(row, colLocQuantity, vb::Format(remaining, "#0.00"));
        flxLocations.setTextMatrix(row, colLocPackingTypeId, packingTypeId);
        flxLocations.setTextMatrix(row, colLocPackQuantity,
                                   vb::Format(remaining * PackQuantity(itemId, packingTypeId), "#0.00"));
        break;
    }
    rs.Close();
    // The blank row the reset left goes once rows were allocated below it.
    if (flxLocations.Rows() >= 3) flxLocations.RemoveItem(1);
}

double frmQuantity::SumLocationQuantity() const {
    double sum = 0;
    for (int row = 1; row < flxLocations.Rows(); ++row) sum += vb::Val(flxLocations.TextMatrix(row, colLocQuantity));
    return sum;
}

bool frmQuantity::ValidateLocationRows() {
    std::string message;
    int faultRow = 0, faultCol = 0;
    for (int row = 1; row < flxLocations.Rows() && message.empty(); ++row) {
        if (vb::Trim(flxLocations.TextMatrix(row, colLocName)).empty()) {
            message = kLocationNameBlank;
            faultRow = row;
            faultCol = colLocName;
        } else if (vb::Val(flxLocations.TextMatrix(row, colLocQuantity)) == 0) {
            message = kInvalidQuantity;
            faultRow = row;
            faultCol = colLocQuantity;
        }
    }
    if (message.empty()) {
        int repeat = 0;
        if (!FindDuplicateInGridColumn(flxLocations, colLocName, repeat)) return false;
        message = kLocationRepeated;
        faultRow = repeat;
        faultCol = colLocName;
    }
    forms::MsgBox(message, forms::vbExclamation, Session().MsgCaption);
    flxLocations.setRow(faultRow);
    flxLocations.setCol(faultCol);
    FocusIfPossible(flxLocations);
    return true;
}

void frmQuantity::SaveLocationRows(const std::string& itemId) {
    forms::Grid& store = forms::Forms::get<frmDespatchToShop>().flxLocations;
    RemoveGridRowsMatching(store, colLocItemId, itemId);
    const std::int32_t item = static_cast<std::int32_t>(vb::Val(itemId));
    for (int row = 1; row < flxLocations.Rows(); ++row) {
        const int target = AppendGridRow(store);
        for (int col : {colLocSlNo, colLocName, colLocQuantity, colLocLocationId, colLocPackingTypeId})
            store.setTextMatrix(target, col, flxLocations.TextMatrix(row, col));
        // Rows taken whole or entered by hand carry no packing type: their
        // quantity is in the line's packing type.
        std::string packingTypeId = vb::Trim(flxLocations.TextMatrix(row, colLocPackingTypeId));
        if (packingTypeId.empty()) packingTypeId = std::to_string(SelectedPackingTypeId());
        const double packQuantity = PackQuantity(item, packingTypeId);
        store.setTextMatrix(target, colLocPackQuantity,
                            NumberText(vb::Val(flxLocations.TextMatrix(row, colLocQuantity)) * packQuantity));
        store.setTextMatrix(target, colLocItemId, itemId);
    }
}

std::int32_t frmQuantity::PackQuantity(std::int32_t itemId, const std::string& packingTypeId) {
    suite::CommonDb& commonDb = *Session().CommonDb;
    // Only digits reach the statement: the id is read as a number first.
    commonDb.strTableName =
        quantitysql::PackQuantitySource(itemId, std::to_string(static_cast<std::int32_t>(vb::Val(packingTypeId))));
    const vb::Variant quantity = commonDb.fnreturnfield("Quantity");
    return quantity.isNull() || quantity.isEmpty() ? 0 : vb::CLng(quantity);
}

}  // namespace despatch
