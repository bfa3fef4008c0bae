// The entry form's breakdown store: three hidden grids holding, for every
// line, the quantities taken by storage location, by batch and expiry date
// and by serial number. The quantity dialog replaces a line's rows; the save
// writes them as issue details. An edited despatch gets its stored issue
// details back, so that saving it unchanged writes the same rows again.

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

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

/// Numbers the rows of each item 1, 2, 3 ... as the quantity dialog shows them.
class RowNumbers {
public:
    std::string next(std::int32_t itemId) { return std::to_string(++counts_[itemId]); }

private:
    std::unordered_map<std::int32_t, int> counts_;
};

}  // namespace

void frmDespatchToShop::ResetStoreGrids() {
    ScannedItems.clear();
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
            const std::int32_t itemId = vb::CLng(rs["eiditemid"]);
            const vb::Variant& expiry = rs["eidexpirydate"];
            const int row = ExpiryRows.AppendRow(itemId);
            flxexpiry.setTextMatrix(row, colExpSlNo, numbers.next(itemId));
            flxexpiry.setTextMatrix(row, colExpBatchNo, vb::CStr(rs["eidbatchno"]));
            flxexpiry.setTextMatrix(row, colExpExpiryDate,
                                    expiry.isNull() ? std::string() : vb::ShortDate(vb::CDate(expiry)));
            flxexpiry.setTextMatrix(row, colExpQuantity, vb::CStr(rs["eidpackingqty"]));
            flxexpiry.setTextMatrix(row, colExpPackingTypeId, vb::CStr(rs["eidpackingtypeid"]));
            flxexpiry.setTextMatrix(row, colExpQuantityCopy, vb::CStr(rs["eidpackingqty"]));
        }
        rs.Close();
    }

    {
        RowNumbers numbers;
        db::Recordset rs = adocon.OpenRecordset(entrysql::SerialIssueDetails(session.GodownID, despatchId),
                                                db::CursorType::Keyset, db::LockType::Optimistic);
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::int32_t itemId = vb::CLng(rs["siditemid"]);
            const int row = SerialRows.AppendRow(itemId);
            flxserial.setTextMatrix(row, colSerSlNo, numbers.next(itemId));
            flxserial.setTextMatrix(row, colSerSerialNo, vb::CStr(rs["sidSerialNo"]));
            flxserial.setTextMatrix(row, colSerQuantity, vb::CStr(rs["sidItemqty"]));
            flxserial.setTextMatrix(row, colSerPackingTypeId, vb::CStr(rs["sidpackingtypeid"]));
            flxserial.setTextMatrix(row, colSerPackQuantity, vb::CStr(rs["sidpackingqty"]));
        }
        rs.Close();
    }

    if (!GodownHasLocations(vb::CInt(session.GodownID))) return;
    RowNumbers numbers;
    db::Recordset rs = adocon.OpenRecordset(entrysql::LocationIssueDetails(session.GodownID, despatchId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::int32_t itemId = vb::CLng(rs["liditemid"]);
        const int row = LocationRows.AppendRow(itemId);
        flxLocations.setTextMatrix(row, colLocSlNo, numbers.next(itemId));
        flxLocations.setTextMatrix(row, colLocName, vb::Trim(vb::CStr(rs["lLocationName"])));
        flxLocations.setTextMatrix(row, colLocQuantity, vb::CStr(rs["liditemqty"]));
        flxLocations.setTextMatrix(row, colLocLocationId, vb::CStr(rs["lidlocationid"]));
        flxLocations.setTextMatrix(row, colLocPackingTypeId, vb::CStr(rs["lidpackingtypeid"]));
        flxLocations.setTextMatrix(row, colLocPackQuantity, vb::CStr(rs["lidpakingqty"]));
    }
    rs.Close();
}

}  // namespace despatch
