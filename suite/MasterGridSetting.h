#pragma once
// "MasterGridSetting.clsMasterGridSetting": per-user layout of grids. A
// user's column widths and alignments for one grid of one company are kept
// in suiGridSetting and re-applied each time the grid is laid out.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "suite/Component.h"

namespace forms {
class Grid;
}

namespace suite {

class MasterGridSetting : public Component {
public:
    static constexpr std::string_view kProgId = "MasterGridSetting.clsMasterGridSetting";
    std::string_view progId() const override { return kProgId; }

    /// Applies the user's stored widths and alignments to the grid's columns.
    /// The connection is taken by reference, as the callers pass it, and
    /// left as it is. Columns without a stored row, and stored columns the
    /// grid does not have, are left alone.
    void fnGridSettings(std::int16_t userId, std::int16_t companyId, forms::Grid& grid, db::Connection& connection);

    /// Stores the grid's current widths and alignments as the user's layout
    /// (replacing any earlier one), in one statement per column.
    void SaveGridSettings(std::int16_t userId, std::int16_t companyId, const forms::Grid& grid,
                          db::Connection& connection);

    /// The key a grid's rows are stored under: "FormName.GridName".
    static std::string gridKey(const forms::Grid& grid);
};

}  // namespace suite
