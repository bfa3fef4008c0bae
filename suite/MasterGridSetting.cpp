/*
 * Stores and re-applies per-user grid column layouts in suiGridSetting, keyed by user, company and
 * gridKey. SaveGridSettings deletes that key's rows, then inserts one row per column of the grid
 * as it currently stands. fnGridSettings reads the rows back in column order and applies them to
 * the columns the grid has. Both run on the connection the caller passes, not on a member.
 */
#include "suite/MasterGridSetting.h"

#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/vb/Runtime.h"

namespace suite {

// A grid grdA on form frmB is keyed "frmB.grdA". Any two grids with the same form and grid names
// share one stored layout.
std::string MasterGridSetting::gridKey(const forms::Grid& grid) { return grid.Parent().Name() + "." + grid.Name(); }

void MasterGridSetting::fnGridSettings(std::int16_t userId, std::int16_t companyId, forms::Grid& grid,
                                       db::Connection& connection) {
    // The 16-bit ids are widened to int for the bound parameters, in the same order as the
    // placeholders.
    const std::vector<vb::Variant> key{static_cast<int>(userId), static_cast<int>(companyId), gridKey(grid)};
    db::Recordset rs = connection.OpenRecordset(
        "select gsColumnNo, gsColWidth, gsColAlignment from suiGridSetting "
        "where gsUserID = ? and gsCompanyID = ? and gsGridName = ? order by gsColumnNo",
        key);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::int32_t column = vb::CLng(rs["gsColumnNo"]);
        // Stored column numbers outside 0 to Cols() - 1 are skipped: a 5-column grid ignores a row
        // for column 7.
        if (column < 0 || column >= grid.Cols()) continue;
        // A NULL width or alignment leaves that column's current setting unchanged.
        if (const vb::Variant& width = rs["gsColWidth"]; !width.isNull()) grid.setColWidth(column, vb::CLng(width));
        if (const vb::Variant& alignment = rs["gsColAlignment"]; !alignment.isNull())
            grid.setColAlignment(column, vb::CLng(alignment));
    }
    rs.Close();
}

void MasterGridSetting::SaveGridSettings(std::int16_t userId, std::int16_t companyId, const forms::Grid& grid,
                                         db::Connection& connection) {
    const std::string name = gridKey(grid);
    const std::vector<vb::Variant> key{static_cast<int>(userId), static_cast<int>(companyId), name};
    // Deleting first means a grid now narrower than before keeps no rows for the columns it has
    // lost.
    connection.Execute("delete from suiGridSetting where gsUserID = ? and gsCompanyID = ? and gsGridName = ?", key);
    for (int column = 0; column < grid.Cols(); ++column) {
        const std::vector<vb::Variant> row{static_cast<int>(userId), static_cast<int>(companyId), name, column,
                                           grid.ColWidth(column), grid.ColAlignment(column)};
        connection.Execute(
            "insert into suiGridSetting (gsUserID, gsCompanyID, gsGridName, gsColumnNo, gsColWidth, gsColAlignment) "
            "values (?, ?, ?, ?, ?, ?)",
            row);
    }
}

}  // namespace suite
