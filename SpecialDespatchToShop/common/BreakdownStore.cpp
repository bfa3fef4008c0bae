/*
 * Keeps an index from item id to the item's data rows in the store grid, and rebuilds it in
 * Refresh whenever the grid's revision differs from the one last recorded. RemoveRows and
 * AppendRow change the grid, then adjust the index themselves and record the grid's new revision,
 * so their own edits never force a rebuild. The vector RowsOf returns points into the index, so it
 * is only good until the next call that rebuilds or changes it.
 */
#include "SpecialDespatchToShop/common/BreakdownStore.h"

#include <algorithm>
#include <string>

#include "platform/vb/Runtime.h"

namespace despatch {

void BreakdownStore::Refresh() const {
    if (revision_ == grid_.revision()) return;
    rowsByItem_.clear();
    // A blank or non-numeric item cell reads as 0 and lands under item 0; rows are pushed in grid
    // order, so every item's list is ascending.
    for (int row = grid_.FixedRows(); row < grid_.Rows(); ++row)
        rowsByItem_[vb::CLng(vb::Val(grid_.TextMatrix(row, itemCol_)))].push_back(row);
    revision_ = grid_.revision();
}

const std::vector<int>& BreakdownStore::RowsOf(std::int32_t itemId) const {
    Refresh();
    static const std::vector<int> none;
    const auto found = rowsByItem_.find(itemId);
    return found == rowsByItem_.end() ? none : found->second;
}

void BreakdownStore::RemoveRows(std::int32_t itemId) {
    Refresh();
    const auto found = rowsByItem_.find(itemId);
    if (found == rowsByItem_.end()) return;
    // The list is ascending, so removing from the highest row down keeps each lower index still
    // valid while the loop runs.
    const std::vector<int> removed = std::move(found->second);
    rowsByItem_.erase(found);
    const int rowsBefore = grid_.Rows();
    for (auto row = removed.rbegin(); row != removed.rend(); ++row) {
        // The grid keeps at least one data row: the last one goes by shrinking it.
        if (*row == grid_.FixedRows() && grid_.Rows() == grid_.FixedRows() + 1)
            grid_.setRows(grid_.FixedRows());
        else
            grid_.RemoveItem(*row);
    }
    // Rows below the removed ones moved up by as many as were removed above them.
    const bool fromTheEnd = removed.front() == rowsBefore - static_cast<int>(removed.size());
    // When the removed rows were the last block of the grid, no row sat below them: rowsBefore 10
    // with rows {7, 8, 9} gives 7 == 10 - 3, and nothing moves.
    if (!fromTheEnd) {
        for (auto& [item, rows] : rowsByItem_)
            for (int& row : rows)
                row -= static_cast<int>(std::lower_bound(removed.begin(), removed.end(), row) - removed.begin());
    }
    // Recording the revision keeps the adjusted index instead of having the next Refresh rebuild
    // it.
    revision_ = grid_.revision();
}

int BreakdownStore::AppendRow(std::int32_t itemId) {
    // Refresh runs before the grid grows, so the index is current and only the new row needs
    // adding by hand.
    Refresh();
    const int row = grid_.Rows();
    grid_.setRows(row + 1);
    grid_.setTextMatrix(row, itemCol_, std::to_string(itemId));
    rowsByItem_[itemId].push_back(row);
    revision_ = grid_.revision();
    return row;
}

}  // namespace despatch
