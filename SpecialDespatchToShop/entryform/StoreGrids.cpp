// The entry form's breakdown store: three hidden grids holding, for every
// line, the quantities taken by storage location, by batch and expiry date
// and by serial number. The quantity dialog replaces a line's rows; the save
// writes them as issue details. An edited despatch gets its stored issue
// details back, so that saving it unchanged writes the same rows again.

#include <initializer_list>
#include <map>
#include <string>

#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/entry/SessionContext.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

std::string fieldText(const vb::Variant& value) { return value.isNull() ? std::string() : vb::CStr(value); }

/// Empties the grid to its header row and gives it these headers.
void resetGrid(forms::Grid& grid, std::initializer_list<const char*> headers) {
    grid.Clear();
    grid.setCols(static_cast<int>(headers.size()));
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // Fixing a row makes room for a data row; the store starts without one.
    grid.setRows(1);
    int col = 0;
    for (const char* header : headers) grid.setTextMatrix(0, col++, header);
}

/// Appends an empty row and returns its index.
int appendRow(forms::Grid& grid) {
    grid.setRows(grid.Rows() + 1);
    return grid.Rows() - 1;
}

/// Numbers the rows of each item 1, 2, 3 ... as the quantity dialog shows them.
class RowNumbers {
public:
    std::string next(const std::string& itemId) { return std::to_string(++counts_[itemId]); }

private:
    std::map<std::string, int> counts_;
};

}  // namespace

void frmDespatchToShop::ResetStoreGrids() {
    resetGrid(flxLocations,
              {"Sl No", "Location Name", "Quantity", "Location Id", "Pack Type Id", "Pack Quantity", "Item Id", "Stock"});
    resetGrid(flxexpiry,
              {"Sl No", "Batch No", "Expiry Date", "Quantity", "Pack Type Id", "Quantity", "Item Id", ""});
    resetGrid(flxserial, {"Sl No", "Item Id", "Item Sl No", "Quantity", "Pack Type Id", "Pack Quantity"});
}

void frmDespatchToShop::ReloadStoreGrids(std::int32_t despatchId) {
    const SessionContext& session = Session();
    ResetStoreGrids();

    {
        RowNumbers numbers;
        db::Recordset rs = adocon.OpenRecordset(entrysql::ExpiryIssueDetails(session.GodownID, despatchId),
                                                db::CursorType::Keyset, db::LockType::Optimistic);
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string itemId = fieldText(rs["eiditemid"]);
            const vb::Variant& expiry = rs["eidexpirydate"];
            const int row = appendRow(flxexpiry);
            flxexpiry.setTextMatrix(row, colExpSlNo, numbers.next(itemId));
            flxexpiry.setTextMatrix(row, colExpBatchNo, fieldText(rs["eidbatchno"]));
            flxexpiry.setTextMatrix(row, colExpExpiryDate,
                                    expiry.isNull() ? std::string() : vb::ShortDate(vb::CDate(expiry)));
            flxexpiry.setTextMatrix(row, colExpQuantity, fieldText(rs["eidpackingqty"]));
            flxexpiry.setTextMatrix(row, colExpPackingTypeId, fieldText(rs["eidpackingtypeid"]));
            flxexpiry.setTextMatrix(row, colExpQuantityCopy, fieldText(rs["eidpackingqty"]));
            flxexpiry.setTextMatrix(row, colExpItemId, itemId);
        }
        rs.Close();
    }

    {
        RowNumbers numbers;
        db::Recordset rs = adocon.OpenRecordset(entrysql::SerialIssueDetails(session.GodownID, despatchId),
                                                db::CursorType::Keyset, db::LockType::Optimistic);
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string itemId = fieldText(rs["siditemid"]);
            const int row = appendRow(flxserial);
            flxserial.setTextMatrix(row, colSerSlNo, numbers.next(itemId));
            flxserial.setTextMatrix(row, colSerItemId, itemId);
            flxserial.setTextMatrix(row, colSerSerialNo, fieldText(rs["sidSerialNo"]));
            flxserial.setTextMatrix(row, colSerQuantity, fieldText(rs["sidItemqty"]));
            flxserial.setTextMatrix(row, colSerPackingTypeId, fieldText(rs["sidpackingtypeid"]));
            flxserial.setTextMatrix(row, colSerPackQuantity, fieldText(rs["sidpackingqty"]));
        }
        rs.Close();
    }

    if (!GodownHasLocations(static_cast<std::int16_t>(session.GodownID))) return;
    RowNumbers numbers;
    db::Recordset rs = adocon.OpenRecordset(entrysql::LocationIssueDetails(session.GodownID, despatchId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string itemId = fieldText(rs["liditemid"]);
        const int row = appendRow(flxLocations);
        flxLocations.setTextMatrix(row, colLocSlNo, numbers.next(itemId));
        flxLocations.setTextMatrix(row, colLocName, vb::Trim(fieldText(rs["lLocationName"])));
        flxLocations.setTextMatrix(row, colLocQuantity, fieldText(rs["liditemqty"]));
        flxLocations.setTextMatrix(row, colLocLocationId, fieldText(rs["lidlocationid"]));
        flxLocations.setTextMatrix(row, colLocPackingTypeId, fieldText(rs["lidpackingtypeid"]));
        flxLocations.setTextMatrix(row, colLocPackQuantity, fieldText(rs["lidpakingqty"]));
        flxLocations.setTextMatrix(row, colLocItemId, itemId);
    }
    rs.Close();
}

}  // namespace despatch
