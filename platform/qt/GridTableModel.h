#pragma once
// The grid control as a Qt table model. The model reads the headless grid's
// cells on demand and keeps no copy, so a grid of 100,000 rows costs the view
// only the rows on screen. The grid's fixed row 0 is the view's header; the
// other rows are the view's rows (further fixed rows drawn in the fixed colours).

#include <QAbstractTableModel>

namespace forms {
class Grid;
}

namespace qtfront {

/// Whether cell (row, col) is drawn in the selection colours: the range
/// between (Row, Col) and (RowSel, ColSel), widened to whole rows or columns
/// by the selection mode, outside the fixed cells, and not the current cell
/// itself while it carries the focus rectangle, as the legacy grid draws it.
bool isHighlighted(const forms::Grid& grid, int row, int col, bool viewHasFocus);

/// The Qt alignment of a flexAlign* code; "general" puts numbers right and text left.
Qt::Alignment cellAlignment(int flexAlignment, const std::string& text);

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(forms::Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Re-reads the grid's size after its contents changed: one model reset,
    /// however many cells the module wrote since the last one.
    void reload();
    /// Stops reading the grid (its form is unloading); the model becomes empty.
    void detach();

    /// True when the grid's row 0 is drawn as the header (the grid has fixed rows).
    bool hasHeaderRow() const { return headerRow_; }
    /// The grid row drawn at a view row, and back (-1 for the header row).
    int gridRow(int viewRow) const { return viewRow + (headerRow_ ? 1 : 0); }
    int viewRow(int gridRow) const { return gridRow - (headerRow_ ? 1 : 0); }

    /// Whether the view holds the keyboard focus (the grid's HighLight may depend on it).
    void setViewHasFocus(bool focus) { viewHasFocus_ = focus; }

private:
    bool valid(int row, int col) const;

    forms::Grid* grid_;
    int rows_ = 0;  // view rows, as of the last reset
    int cols_ = 0;
    bool headerRow_ = false;
    bool viewHasFocus_ = false;
};

}  // namespace qtfront
