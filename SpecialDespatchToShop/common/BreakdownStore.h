#pragma once
// One of the entry form's breakdown store grids (locations, batches, serial
// numbers) with its rows found by item. The store holds every line's
// breakdown rows, tied to the line by the item id in the grid's item column;
// the quantity dialog reads and replaces one item's rows at a time. An index
// of the rows by item spares it reading the whole grid, so showing or handing
// back a line costs the same however many lines the despatch has.
//
// Rows are added and removed through the store, which writes their item
// column; their other cells are set on the grid. The index is made again
// whenever the grid's rows changed in any other way (Grid::revision). The
// save reads the grid whole, in its order: removing an item's rows keeps the
// order of the others, and new rows go to the end.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/forms/Grid.h"

namespace despatch {

class BreakdownStore {
public:
    BreakdownStore(forms::Grid& grid, int itemCol) : grid_(grid), itemCol_(itemCol) {}
    BreakdownStore(const BreakdownStore&) = delete;
    BreakdownStore& operator=(const BreakdownStore&) = delete;

    forms::Grid& grid() const { return grid_; }
    /// The item's rows in the grid's order (none when it has no rows).
    const std::vector<int>& RowsOf(std::int32_t itemId) const;
    /// Removes the item's rows; the others keep their order.
    void RemoveRows(std::int32_t itemId);
    /// Adds a row at the end with the item's id in the item column; its index.
    int AppendRow(std::int32_t itemId);

private:
    /// Makes the index again when the grid's rows changed since it was made.
    void Refresh() const;

    forms::Grid& grid_;
    int itemCol_;
    mutable std::unordered_map<std::int32_t, std::vector<int>> rowsByItem_;
    /// The grid's revision the index was made or last kept up to date at.
    mutable std::uint64_t revision_ = 0;
};

}  // namespace despatch
