/*
 * Serves the grid's cells to Qt on demand: data and headerData read text, alignment, colours and
 * bold from the grid at the row gridRow maps to. isHighlighted picks the selection colours from
 * the current cell, the selection range, the selection mode and HighLight. Only the row and column
 * counts are cached, refreshed by reload, and valid re-checks each index against the live grid, so
 * reads between a grid change and the next reset return empty values.
 */
#include "platform/qt/GridTableModel.h"

#include <algorithm>

#include <QFont>

#include "platform/forms/Grid.h"
#include "platform/qt/Colors.h"
#include "platform/vb/Runtime.h"

namespace qtfront {

// Example: Row 3, RowSel 1, Col 2, ColSel 4 cover rows 1 to 3 and columns 2 to 4; in row mode any
// column of rows 1 to 3 counts, in column mode any row of columns 2 to 4.
bool isHighlighted(const forms::Grid& grid, int row, int col, bool viewHasFocus) {
    const int highLight = grid.HighLight();
    if (highLight == forms::flexHighlightNever) return false;
    if (highLight == forms::flexHighlightWithFocus && !viewHasFocus) return false;
    if (row < grid.FixedRows() || col < grid.FixedCols()) return false;
    const int current = grid.Row(), currentCol = grid.Col();
    const int r1 = std::min(current, grid.RowSel()), r2 = std::max(current, grid.RowSel());
    const int c1 = std::min(currentCol, grid.ColSel()), c2 = std::max(currentCol, grid.ColSel());
    const int mode = grid.SelectionMode();
    const bool inRows = mode == forms::flexSelectionByColumn || (row >= r1 && row <= r2);
    const bool inCols = mode == forms::flexSelectionByRow || (col >= c1 && col <= c2);
    if (!inRows || !inCols) return false;
    if (row == current && col == currentCol && grid.FocusRect()) return false;
    return true;
}

// Codes outside 0 up to flexAlignGeneral count as general. Below it, code / 3 picks the horizontal
// and code % 3 the vertical alignment: code 5 is centre, bottom.
Qt::Alignment cellAlignment(int flexAlignment, const std::string& text) {
    using forms::flexAlignGeneral;
    if (flexAlignment == flexAlignGeneral || flexAlignment < 0 || flexAlignment > flexAlignGeneral) {
        // Empty text is never treated as a number, so an empty general cell aligns left.
        const bool number = !text.empty() && vb::IsNumeric(vb::Variant(text));
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // flexAlign codes run left/centre/right, each top/centre/bottom.
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[flexAlignment / 3] | vertical[flexAlignment % 3];
}

GridTableModel::GridTableModel(forms::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {
    reload();
}

// Row 0 becomes the header only when the grid has a fixed row and at least one row; the view then
// gets Rows - 1 rows, so 101 grid rows give 100 view rows.
void GridTableModel::reload() {
    beginResetModel();
    if (grid_) {
        // Acknowledge first: changes the module makes from here on notify again.
        grid_->contentSeen();
        headerRow_ = grid_->FixedRows() > 0 && grid_->Rows() > 0;
        rows_ = std::max(0, grid_->Rows() - (headerRow_ ? 1 : 0));
        cols_ = grid_->Cols();
    } else {
        headerRow_ = false;
        rows_ = cols_ = 0;
    }
    endResetModel();
}

void GridTableModel::detach() {
    grid_ = nullptr;
    reload();
}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

bool GridTableModel::valid(int row, int col) const {
    // Between a change and the reset it causes the grid may already be smaller.
    return grid_ && row >= 0 && col >= 0 && row < grid_->Rows() && col < grid_->Cols();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = gridRow(index.row()), col = index.column();
    if (!valid(row, col)) return {};
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(grid_->TextMatrix(row, col));
        case Qt::TextAlignmentRole:
            return static_cast<int>(cellAlignment(grid_->ColAlignment(col), grid_->TextMatrix(row, col)));
        case Qt::ForegroundRole:
            return toQColor(isHighlighted(*grid_, row, col, viewHasFocus_) ? grid_->ForeColorSel()
                                                                            : grid_->cellForeColorAt(row, col));
        case Qt::BackgroundRole:
            return toQColor(isHighlighted(*grid_, row, col, viewHasFocus_) ? grid_->BackColorSel()
                                                                            : grid_->cellBackColorAt(row, col));
        case Qt::FontRole:
            // A cell that is not bold returns no font, so the view's own font applies.
            if (grid_->cellFontBoldAt(row, col)) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Header text is always left-aligned, whatever ColAlignment says, and uses row 0's cell
    // colours with no highlight.
    if (orientation != Qt::Horizontal || !headerRow_ || !valid(0, section)) return {};
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(grid_->TextMatrix(0, section));
        case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole: return toQColor(grid_->cellForeColorAt(0, section));
        case Qt::BackgroundRole: return toQColor(grid_->cellBackColorAt(0, section));
        default: return {};
    }
}

}  // namespace qtfront
