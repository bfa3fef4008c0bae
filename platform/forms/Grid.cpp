/*
 * Keeps a flex grid's cells as rows of strings, each row with its own list of per-cell formats and
 * a height, and each column with a width and an alignment, plus a State holding the current cell,
 * selection, scroll position and display options. Setters check bounds with runtime errors and
 * pull the current cell, selection and top and left positions back into range. They raise
 * revision_ on structural changes and tell the front end through contentChangedNow, which stays
 * silent while Redraw is off. Geometry walks row heights and column widths through the fixed area
 * first, then from TopRow or LeftCol. User input goes through moveCurrent, which fires LeaveCell,
 * EnterCell, RowColChange and SelChange in that order.
 */
#include "platform/forms/Grid.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/forms/Form.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/Variant.h"

namespace forms {

namespace {

// A column whose stored width is negative reports this value through ColWidth.
constexpr int kDefaultColWidth = 960;
// A row whose stored height is negative uses this, raised to RowHeightMin when that is larger.
constexpr int kDefaultRowHeight = 240;

[[noreturn]] void invalidRow() { throw vb::RuntimeError(30009, "Invalid Row value"); }
[[noreturn]] void invalidCol() { throw vb::RuntimeError(30010, "Invalid Col value"); }
[[noreturn]] void outOfRange() { throw vb::RuntimeError(381, "Subscript out of range"); }

// Lets Text() return a reference when the grid has no rows or no columns.
const std::string kEmpty;

/// The sort key of one cell, computed once per row before sorting.
struct CellKey {
    bool numeric = false;
    double number = 0;
    std::string folded;       // lower-cased, for comparisons without case
    // Points into rows_; valid only until the sorted rows are moved back, which happens after the
    // last comparison.
    const std::string* text;  // original, for the case tie-break
};

int compareFolded(const CellKey& a, const CellKey& b) {
    const int c = a.folded.compare(b.folded);
    // Normalised to -1, 0 or 1 so every comparison shares one sign convention.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Case-sensitive order of the legacy string sort: alphabetical first, and on a
// tie lower case before upper case at the first difference.
int compareWithCase(const CellKey& a, const CellKey& b) {
    // Example: "abc" against "ABC" ties when folded; at index 0 'a' is lower case, so -1 and "abc"
    // sorts first. Strings that fold equal have the same length, so the loop covers all of both.
    if (const int c = compareFolded(a, b)) return c;
    const std::string& x = *a.text;
    const std::string& y = *b.text;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i] == y[i]) continue;
        const bool xLower = std::islower(static_cast<unsigned char>(x[i])) != 0;
        return xLower ? -1 : 1;
    }
    return 0;
}

int compareNumbers(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

Grid::Grid(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Grid) {
    setDefaultSize(4800, 3000);
    // A fresh grid has 2 by 2 empty cells; a row height of -1 means the default, and no row has
    // formats.
    rows_.assign(2, RowData{std::vector<std::string>(2), {}, -1});
    cols_.assign(2, ColData{});
}

void Grid::resetState() {
    // Returns to the constructor's 2 by 2 shape; revision_ rises because the row and column
    // vectors were replaced.
    Control::resetState();
    s_ = State{};
    rows_.assign(2, RowData{std::vector<std::string>(2), {}, -1});
    cols_.assign(2, ColData{});
    ++revision_;
}

void Grid::contentChangedNow() {
    // While Redraw is off nothing is sent; setRedraw(true) sends the content once.
    if (s_.redraw) notifyContent();
}

// ---- size ----------------------------------------------------------------------------------

int Grid::Rows() const { touch(); return static_cast<int>(rows_.size()); }
int Grid::Cols() const { touch(); return static_cast<int>(cols_.size()); }
int Grid::FixedRows() const { touch(); return s_.fixedRows; }
int Grid::FixedCols() const { touch(); return s_.fixedCols; }

void Grid::setRows(int rows) {
    touch();
    // Negative counts raise 30009; zero rows is allowed.
    if (rows < 0) invalidRow();
    const int old = static_cast<int>(rows_.size());
    if (rows == old) return;
    ++revision_;
    if (rows > old) {
        // Rows = Rows + 1 per record is how grids are filled: keep the vector's
        // geometric growth (an exact reserve here would copy all rows every time).
        for (int i = old; i < rows; ++i) rows_.push_back(RowData{std::vector<std::string>(cols_.size()), {}, -1});
    } else {
        rows_.resize(static_cast<std::size_t>(rows));
    }
    // Shrinking below the fixed rows lowers FixedRows with it; with zero rows, last is 0, so row
    // and selection settle at 0.
    s_.fixedRows = std::min(s_.fixedRows, rows);
    const int last = std::max(0, rows - 1);
    s_.row = std::min(s_.row, last);
    s_.rowSel = std::min(s_.rowSel, last);
    // Only a top row below the fixed rows can be past the last full page; a grid
    // filled one row at a time keeps its top row and skips the walk.
    const int lowestTop = std::min(s_.fixedRows, last);
    // Example: 50 rows cut to 10 with TopRow 40 clamps 40 down to maxTopRow(); a TopRow at or
    // above the fixed edge just moves to it.
    s_.topRow = s_.topRow <= lowestTop ? lowestTop : std::clamp(s_.topRow, lowestTop, std::max(lowestTop, maxTopRow()));
    contentChangedNow();
}

void Grid::setCols(int cols) {
    touch();
    if (cols < 0) invalidCol();
    if (cols == static_cast<int>(cols_.size())) return;
    ++revision_;
    cols_.resize(static_cast<std::size_t>(cols));
    for (RowData& r : rows_) {
        r.cells.resize(static_cast<std::size_t>(cols));
        // Formats for columns that no longer exist are dropped, so a later column added in their
        // place starts unformatted.
        std::erase_if(r.formats, [cols](const CellFormat& f) { return f.col >= cols; });
    }
    s_.fixedCols = std::min(s_.fixedCols, cols);
    const int last = std::max(0, cols - 1);
    s_.col = std::min(s_.col, last);
    s_.colSel = std::min(s_.colSel, last);
    // LeftCol is clamped at both ends, unlike TopRow in setRows.
    s_.leftCol = std::clamp(s_.leftCol, std::min(s_.fixedCols, last), last);
    contentChangedNow();
}

void Grid::setFixedRows(int rows) {
    touch();
    if (rows < 0) invalidRow();
    // At least one non-fixed row is kept. Example: Rows 2 and setFixedRows(2) first grows the grid
    // to 3 rows.
    if (rows >= Rows()) setRows(rows + 1);
    ++revision_;
    // The first scrollable row follows the fixed area when it sat at its edge.
    if (s_.topRow == s_.fixedRows || s_.topRow < rows) s_.topRow = rows;
    s_.fixedRows = rows;
    // A current row inside the new fixed area moves to the first scrollable row without firing
    // cell events.
    if (s_.row < rows) s_.row = s_.rowSel = rows;
    contentChangedNow();
}

void Grid::setFixedCols(int cols) {
    touch();
    if (cols < 0) invalidCol();
    // Same rule as rows: at least one non-fixed column remains, and a current column inside the
    // fixed area moves out of it without events.
    if (cols >= Cols()) setCols(cols + 1);
    if (s_.leftCol == s_.fixedCols || s_.leftCol < cols) s_.leftCol = cols;
    s_.fixedCols = cols;
    if (s_.col < cols) s_.col = s_.colSel = cols;
    contentChangedNow();
}

// ---- text -----------------------------------------------------------------------------------

void Grid::checkCell(int row, int col) const {
    // Any row or column outside the grid raises 381, negative or too large alike.
    if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size()) || col >= static_cast<int>(cols_.size()))
        outOfRange();
}

const std::string& Grid::TextMatrix(int row, int col) const {
    touch();
    checkCell(row, col);
    return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

void Grid::setTextMatrix(int row, int col, std::string text) {
    touch();
    checkCell(row, col);
    std::string& cell = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
    // Writing the same text sends no notification.
    if (cell == text) return;
    cell = std::move(text);
    contentChangedNow();
}

const std::string& Grid::Text() const {
    touch();
    if (rows_.empty() || cols_.empty()) return kEmpty;
    // Throws if the current cell has fallen outside the grid, for example after setRows(0) left
    // row at 0.
    return TextMatrix(s_.row, s_.col);
}

void Grid::setText(std::string text) {
    touch();
    // Writes every cell that the fill style covers, then sends one notification.
    forEachFillCell([&](int r, int c) { rows_[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)] = text; });
    contentChangedNow();
}

void Grid::forEachFillCell(const std::function<void(int, int)>& fn) {
    // Under any fill style but repeat, only the current cell is visited. Under repeat, the
    // rectangle between (Row, Col) and (RowSel, ColSel) is visited in either direction: Row 5 with
    // RowSel 2 covers rows 2 to 5.
    if (rows_.empty() || cols_.empty()) return;
    if (s_.fillStyle != flexFillRepeat) {
        fn(s_.row, s_.col);
        return;
    }
    const int r1 = std::min(s_.row, s_.rowSel), r2 = std::max(s_.row, s_.rowSel);
    const int c1 = std::min(s_.col, s_.colSel), c2 = std::max(s_.col, s_.colSel);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) fn(r, c);
}

// ---- current cell and selection ----------------------------------------------------------------

int Grid::Row() const { touch(); return s_.row; }
int Grid::Col() const { touch(); return s_.col; }
int Grid::RowSel() const { touch(); return s_.rowSel; }
int Grid::ColSel() const { touch(); return s_.colSel; }

void Grid::setRow(int row) {
    touch();
    if (row < 0 || row >= Rows()) invalidRow();
    // Setting Row collapses the selection onto the new cell and fires the cell events.
    moveCurrent(row, s_.col, false, true);
}

void Grid::setCol(int col) {
    touch();
    if (col < 0 || col >= Cols()) invalidCol();
    moveCurrent(s_.row, col, false, true);
}

void Grid::setRowSel(int row) {
    touch();
    if (row < 0 || row >= Rows()) invalidRow();
    // Moves only the selection end; the current cell stays, and SelChange fires only when the end
    // actually changed.
    setSelection(row, s_.colSel);
}

void Grid::setColSel(int col) {
    touch();
    if (col < 0 || col >= Cols()) invalidCol();
    setSelection(s_.rowSel, col);
}

void Grid::setSelection(int rowSel, int colSel) {
    if (rowSel == s_.rowSel && colSel == s_.colSel) return;
    s_.rowSel = rowSel;
    s_.colSel = colSel;
    if (s_.redraw) notify("Row");
    SelChange();
}

void Grid::moveCurrent(int row, int col, bool extend, bool fireEvents) {
    const bool cellChanged = row != s_.row || col != s_.col;
    const int oldRowSel = s_.rowSel, oldColSel = s_.colSel;
    // LeaveCell runs before the state changes, so its handler still sees the old cell.
    if (cellChanged && fireEvents) LeaveCell();
    s_.row = row;
    s_.col = col;
    // With extend the selection end stays put, so Shift+arrow grows the range from the current
    // cell.
    if (!extend) {
        s_.rowSel = row;
        s_.colSel = col;
    }
    const bool selChanged = cellChanged || oldRowSel != s_.rowSel || oldColSel != s_.colSel;
    if (selChanged && s_.redraw) notify("Row");
    // With fireEvents false only the state and the front end change, and no handler runs.
    if (!fireEvents) return;
    if (cellChanged) {
        EnterCell();
        RowColChange();
    }
    if (selChanged) SelChange();
}

int Grid::TopRow() const { touch(); return s_.topRow; }
int Grid::LeftCol() const { touch(); return s_.leftCol; }

int Grid::maxTopRow() const {
    const int count = static_cast<int>(rows_.size());
    const int fixed = std::min(s_.fixedRows, count);
    if (count <= fixed) return fixed;
    // A grid that has no height yet lets every row reach the top.
    if (Control::Height() <= 0) return count - 1;
    // Finds the smallest top row whose rows down to the last fit below the fixed rows, with 60
    // twips taken off the height. Example: height 1060, one fixed row, ten rows of 240: available
    // 760; rows 9, 8 and 7 use 720, and adding row 6 would make 960, so the answer is 7. The last
    // row counts even when it alone is too tall.
    int available = Control::Height() - 60;
    for (int r = 0; r < fixed; ++r) available -= RowHeight(r);
    int top = count - 1;
    int used = RowHeight(top);
    while (top > fixed && used + RowHeight(top - 1) <= available) {
        --top;
        used += RowHeight(top);
    }
    return top;
}

void Grid::setTopRow(int row) {
    touch();
    if (row < 0 || row >= Rows()) invalidRow();
    // Out-of-range rows raise 30009 first; valid ones are clamped between the fixed edge and
    // maxTopRow(). In the example above, setTopRow(9) stores 7 and, when that changes TopRow,
    // fires Scroll.
    const int clamped = std::clamp(row, std::min(s_.fixedRows, Rows() - 1), std::max(s_.fixedRows, maxTopRow()));
    if (clamped == s_.topRow) return;
    s_.topRow = clamped;
    if (s_.redraw) notify("TopRow");
    Scroll();
}

void Grid::setLeftCol(int col) {
    touch();
    if (col < 0 || col >= Cols()) invalidCol();
    // Only clamped from below; any column up to the last may become the left column.
    const int clamped = std::max(col, std::min(s_.fixedCols, Cols() - 1));
    if (clamped == s_.leftCol) return;
    s_.leftCol = clamped;
    // Horizontal scrolling reuses the "TopRow" notification.
    if (s_.redraw) notify("TopRow");
    Scroll();
}

int Grid::SelectionMode() const { touch(); return s_.selectionMode; }
void Grid::setSelectionMode(int mode) { touch(); s_.selectionMode = mode; notify("SelectionMode"); }
int Grid::HighLight() const { touch(); return s_.highLight; }
void Grid::setHighLight(int mode) { touch(); s_.highLight = mode; notify("HighLight"); }
int Grid::FillStyle() const { touch(); return s_.fillStyle; }
void Grid::setFillStyle(int style) { touch(); s_.fillStyle = style; }
bool Grid::FocusRect() const { touch(); return s_.focusRect; }
void Grid::setFocusRect(bool on) { touch(); s_.focusRect = on; notify("FocusRect"); }
bool Grid::AllowUserResizing() const { touch(); return s_.allowUserResizing; }
void Grid::setAllowUserResizing(bool on) { touch(); s_.allowUserResizing = on; }

// ---- geometry --------------------------------------------------------------------------------------

int Grid::ColWidth(int col) const {
    touch();
    if (col < 0 || col >= Cols()) outOfRange();
    const int w = cols_[static_cast<std::size_t>(col)].width;
    return w < 0 ? kDefaultColWidth : w;
}

void Grid::setColWidth(int col, int twips) {
    touch();
    if (col < 0 || col >= Cols()) outOfRange();
    cols_[static_cast<std::size_t>(col)].width = twips < 0 ? -1 : twips;
    contentChangedNow();
}

int Grid::RowHeight(int row) const {
    touch();
    if (row < 0 || row >= Rows()) outOfRange();
    const int set = rows_[static_cast<std::size_t>(row)].height;
    // A height of 0 hides the row and wins over RowHeightMin. Example: RowHeightMin 300 turns a
    // default row into 300 but leaves a hidden row at 0.
    if (set == 0) return 0;  // a hidden row stays hidden
    const int h = set < 0 ? kDefaultRowHeight : set;
    return std::max(h, s_.rowHeightMin);
}

void Grid::setRowHeight(int row, int twips) {
    touch();
    if (row < 0 || row >= Rows()) outOfRange();
    rows_[static_cast<std::size_t>(row)].height = twips < 0 ? -1 : twips;
    contentChangedNow();
}

int Grid::RowHeightMin() const { touch(); return s_.rowHeightMin; }
void Grid::setRowHeightMin(int twips) {
    touch();
    // Negative minimums are stored as 0.
    s_.rowHeightMin = std::max(0, twips);
    contentChangedNow();
}

int Grid::RowPos(int row) const {
    touch();
    if (row < 0 || row >= Rows()) outOfRange();
    int pos = 0;
    const int fixed = std::min(s_.fixedRows, Rows());
    if (row < fixed) {
        for (int r = 0; r < row; ++r) pos += RowHeight(r);
        return pos;
    }
    for (int r = 0; r < fixed; ++r) pos += RowHeight(r);
    // Rows scrolled off above TopRow get negative positions. Example: one fixed row of 240, TopRow
    // 5, rows of 240: row 3 is at 240 - 480 = -240.
    if (row >= s_.topRow)
        for (int r = s_.topRow; r < row; ++r) pos += RowHeight(r);
    else
        for (int r = row; r < s_.topRow; ++r) pos -= RowHeight(r);
    return pos;
}

int Grid::ColPos(int col) const {
    touch();
    if (col < 0 || col >= Cols()) outOfRange();
    int pos = 0;
    const int fixed = std::min(s_.fixedCols, Cols());
    if (col < fixed) {
        for (int c = 0; c < col; ++c) pos += ColWidth(c);
        return pos;
    }
    for (int c = 0; c < fixed; ++c) pos += ColWidth(c);
    if (col >= s_.leftCol)
        for (int c = s_.leftCol; c < col; ++c) pos += ColWidth(c);
    else
        for (int c = col; c < s_.leftCol; ++c) pos -= ColWidth(c);
    return pos;
}

int Grid::visibleDataRows() const {
    touch();
    // Without a height, every non-fixed row counts as visible. The result is never below 1, so
    // paging always moves.
    if (Control::Height() <= 0) return std::max(1, Rows() - s_.fixedRows);
    int available = Control::Height() - 60;
    for (int r = 0; r < std::min(s_.fixedRows, Rows()); ++r) available -= RowHeight(r);
    int count = 0;
    for (int r = s_.topRow; r < Rows(); ++r) {
        available -= RowHeight(r);
        // Only rows that fit entirely are counted; a part-shown last row does not count.
        if (available < 0) break;
        ++count;
    }
    return std::max(1, count);
}

bool Grid::RowIsVisible(int row) const {
    touch();
    if (row < 0 || row >= Rows()) outOfRange();
    if (row < s_.fixedRows) return true;
    return row >= s_.topRow && row < s_.topRow + visibleDataRows();
}

bool Grid::ColIsVisible(int col) const {
    touch();
    if (col < 0 || col >= Cols()) outOfRange();
    if (col < s_.fixedCols) return true;
    if (col < s_.leftCol) return false;
    // A column counts as visible once its left edge starts inside the width, even when it is cut
    // off.
    return Control::Width() <= 0 || ColPos(col) < Control::Width();
}

void Grid::ensureVisible(int row, int col) {
    if (row >= s_.fixedRows && row < Rows()) {
        int top = s_.topRow;
        // Scrolling up puts the wanted row at the top; otherwise TopRow rises only as far as
        // needed to show the row at the bottom, and a row already in view changes nothing.
        if (row < top) {
            top = row;
        } else if (Control::Height() > 0) {
            int available = Control::Height() - 60;
            for (int r = 0; r < std::min(s_.fixedRows, Rows()); ++r) available -= RowHeight(r);
            // Lowest top row that still shows the wanted row at the bottom.
            int used = RowHeight(row);
            int lowest = row;
            while (lowest > s_.fixedRows && used + RowHeight(lowest - 1) <= available) {
                --lowest;
                used += RowHeight(lowest);
            }
            top = std::max(top, lowest);
        }
        if (top != s_.topRow) {
            s_.topRow = top;
            if (s_.redraw) notify("TopRow");
            Scroll();
        }
    }
    // Columns only ever scroll leftwards to show a column left of LeftCol. Each axis that moves
    // fires its own Scroll.
    if (col >= s_.fixedCols && col < Cols() && col < s_.leftCol) {
        s_.leftCol = col;
        if (s_.redraw) notify("TopRow");
        Scroll();
    }
}

int Grid::CellLeft() {
    touch();
    // Reading the position scrolls the current cell into view first, so the value is measured
    // after any Scroll.
    ensureVisible(s_.row, s_.col);
    return ColPos(s_.col);
}

int Grid::CellTop() {
    touch();
    ensureVisible(s_.row, s_.col);
    return RowPos(s_.row);
}

int Grid::CellWidth() const { touch(); return ColWidth(s_.col); }
int Grid::CellHeight() const { touch(); return RowHeight(s_.row); }

int Grid::MouseRow() const { touch(); return s_.mouseRow; }
int Grid::MouseCol() const { touch(); return s_.mouseCol; }

void Grid::hitTest(float x, float y, int& row, int& col) const {
    touch();
    row = 0;
    col = 0;
    const int rowCount = Rows(), colCount = Cols();
    // An empty grid reports cell (0, 0).
    if (rowCount == 0 || colCount == 0) return;
    // Rows: the fixed ones, then from the top row down; beyond the last row is the last row.
    float pos = 0;
    // Starts at the last row, so a point below every row maps to it; rows above TopRow are
    // skipped. Example: one fixed row of 240, TopRow 5, rows of 240: y 300 gives row 5.
    row = rowCount - 1;
    bool found = false;
    for (int r = 0; r < std::min(s_.fixedRows, rowCount) && !found; ++r) {
        pos += static_cast<float>(RowHeight(r));
        if (y < pos) { row = r; found = true; }
    }
    for (int r = s_.topRow; r < rowCount && !found; ++r) {
        pos += static_cast<float>(RowHeight(r));
        if (y < pos) { row = r; found = true; }
    }
    pos = 0;
    // Columns follow the same rule: fixed columns first, then from LeftCol, and a point past the
    // right edge maps to the last column.
    col = colCount - 1;
    found = false;
    for (int c = 0; c < std::min(s_.fixedCols, colCount) && !found; ++c) {
        pos += static_cast<float>(ColWidth(c));
        if (x < pos) { col = c; found = true; }
    }
    for (int c = s_.leftCol; c < colCount && !found; ++c) {
        pos += static_cast<float>(ColWidth(c));
        if (x < pos) { col = c; found = true; }
    }
}

// ---- alignment and colours ---------------------------------------------------------------------------

int Grid::ColAlignment(int col) const {
    touch();
    if (col < 0 || col >= Cols()) outOfRange();
    return cols_[static_cast<std::size_t>(col)].alignment;
}

void Grid::setColAlignment(int col, int alignment) {
    touch();
    if (col < 0 || col >= Cols()) outOfRange();
    cols_[static_cast<std::size_t>(col)].alignment = alignment;
    contentChangedNow();
}

const Grid::CellFormat* Grid::formatOf(int row, int col) const {
    // Linear search of that row's short format list; a row outside the grid gives nullptr.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    for (const CellFormat& f : rows_[static_cast<std::size_t>(row)].formats)
        if (f.col == col) return &f;
    return nullptr;
}

// Creates the entry on first use. The row must lie within rows_, which forEachFillCell ensures by
// visiting only cells from the current selection.
Grid::CellFormat& Grid::formatFor(int row, int col) {
    auto& formats = rows_[static_cast<std::size_t>(row)].formats;
    for (CellFormat& f : formats)
        if (f.col == col) return f;
    formats.push_back(CellFormat{});
    formats.back().col = col;
    return formats.back();
}

OleColor Grid::cellForeColorAt(int row, int col) const {
    touch();
    // A format set on the cell wins; otherwise cells in a fixed row or column use the fixed colour
    // and the rest use the control's colour.
    if (const CellFormat* f = formatOf(row, col); f && f->hasFore) return f->fore;
    return row < s_.fixedRows || col < s_.fixedCols ? s_.foreColorFixed : ForeColor();
}

OleColor Grid::cellBackColorAt(int row, int col) const {
    touch();
    if (const CellFormat* f = formatOf(row, col); f && f->hasBack) return f->back;
    return row < s_.fixedRows || col < s_.fixedCols ? s_.backColorFixed : BackColor();
}

bool Grid::cellFontBoldAt(int row, int col) const {
    touch();
    // A cell without its own bold flag follows the control's FontBold.
    if (const CellFormat* f = formatOf(row, col); f && f->hasBold) return f->bold;
    return FontBold();
}

OleColor Grid::CellForeColor() const { touch(); return cellForeColorAt(s_.row, s_.col); }
OleColor Grid::CellBackColor() const { touch(); return cellBackColorAt(s_.row, s_.col); }
bool Grid::CellFontBold() const { touch(); return cellFontBoldAt(s_.row, s_.col); }

void Grid::setCellForeColor(OleColor color) {
    touch();
    // Under repeat fill, every selected cell gets a format entry, even one whose value does not
    // change.
    forEachFillCell([&](int r, int c) {
        CellFormat& f = formatFor(r, c);
        f.hasFore = true;
        f.fore = color;
    });
    contentChangedNow();
}

void Grid::setCellBackColor(OleColor color) {
    touch();
    forEachFillCell([&](int r, int c) {
        CellFormat& f = formatFor(r, c);
        f.hasBack = true;
        f.back = color;
    });
    contentChangedNow();
}

void Grid::setCellFontBold(bool bold) {
    touch();
    forEachFillCell([&](int r, int c) {
        CellFormat& f = formatFor(r, c);
        f.hasBold = true;
        f.bold = bold;
    });
    contentChangedNow();
}

OleColor Grid::BackColorSel() const { touch(); return s_.backColorSel; }
void Grid::setBackColorSel(OleColor color) { touch(); s_.backColorSel = color; notify("BackColorSel"); }
OleColor Grid::ForeColorSel() const { touch(); return s_.foreColorSel; }
void Grid::setForeColorSel(OleColor color) { touch(); s_.foreColorSel = color; notify("ForeColorSel"); }
OleColor Grid::BackColorFixed() const { touch(); return s_.backColorFixed; }
void Grid::setBackColorFixed(OleColor color) { touch(); s_.backColorFixed = color; contentChangedNow(); }
OleColor Grid::ForeColorFixed() const { touch(); return s_.foreColorFixed; }
void Grid::setForeColorFixed(OleColor color) { touch(); s_.foreColorFixed = color; contentChangedNow(); }
OleColor Grid::BackColorBkg() const { touch(); return s_.backColorBkg; }
void Grid::setBackColorBkg(OleColor color) { touch(); s_.backColorBkg = color; notify("BackColorBkg"); }
OleColor Grid::GridColor() const { touch(); return s_.gridColor; }
void Grid::setGridColor(OleColor color) { touch(); s_.gridColor = color; notify("GridColor"); }

// ---- rows ----------------------------------------------------------------------------------------------

void Grid::AddItem(std::string_view text, int index) {
    touch();
    const int count = Rows();
    // Any negative index appends; an index above the row count raises 30009.
    if (index > count) invalidRow();
    RowData row{std::vector<std::string>(cols_.size()), {}, -1};
    std::size_t col = 0, start = 0;
    // Fields beyond the column count are dropped and missing ones stay empty. Example: "a\tb\tc"
    // with two columns gives "a" and "b".
    while (col < row.cells.size()) {
        const std::size_t tab = text.find('\t', start);
        row.cells[col++] = std::string(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // The current row and TopRow keep their numbers, so inserting above them shifts which row they
    // show.
    if (index < 0) rows_.push_back(std::move(row));
    else rows_.insert(rows_.begin() + index, std::move(row));
    ++revision_;
    contentChangedNow();
}

void Grid::RemoveItem(int index) {
    touch();
    // Fixed rows cannot be removed, and at least one non-fixed row always remains.
    if (index < s_.fixedRows || index >= Rows()) invalidRow();
    if (Rows() - s_.fixedRows <= 1) throw vb::RuntimeError(30015, "Cannot remove last non-fixed row");
    rows_.erase(rows_.begin() + index);
    ++revision_;
    const int last = Rows() - 1;
    s_.row = std::min(s_.row, last);
    s_.rowSel = std::min(s_.rowSel, last);
    // Clamped against the fixed edge and maxTopRow(), so removing rows near the end pulls TopRow
    // back up.
    s_.topRow = std::clamp(s_.topRow, s_.fixedRows, std::max(s_.fixedRows, maxTopRow()));
    contentChangedNow();
}

void Grid::Clear() {
    touch();
    ++revision_;
    // Row and column counts, sizes and alignments stay; only text and cell formats go.
    for (RowData& r : rows_) {
        for (std::string& cell : r.cells) cell.clear();
        r.formats.clear();
    }
    contentChangedNow();
}

void Grid::setSort(int order) {
    touch();
    // Any order outside the sort constants is ignored without an error.
    if (order < flexSortGenericAscending || order > flexSortStringDescending) return;
    int r1 = std::min(s_.row, s_.rowSel), r2 = std::max(s_.row, s_.rowSel);
    // With a single selected row the sort covers every non-fixed row; otherwise it covers the
    // selected rows, with fixed rows cut off. Fewer than two rows leave the grid unchanged.
    if (r1 == r2) {
        r1 = s_.fixedRows;
        r2 = Rows() - 1;
    }
    r1 = std::max(r1, s_.fixedRows);
    if (r2 - r1 < 1) return;
    const int c1 = std::min(s_.col, s_.colSel), c2 = std::max(s_.col, s_.colSel);
    // Every selected column is a key, leftmost first; later columns only break ties.
    const int keyCount = c2 - c1 + 1;
    // Even order values sort descending. Numbers are computed only for the generic and numeric
    // orders.
    const bool descending = order % 2 == 0;
    const bool wantNumber = order <= flexSortNumericDescending;

    // Keys are computed once per row, then row indices are sorted and the rows moved.
    const std::size_t n = static_cast<std::size_t>(r2 - r1 + 1);
    std::vector<CellKey> keys(n * static_cast<std::size_t>(keyCount));
    for (std::size_t i = 0; i < n; ++i) {
        const RowData& row = rows_[static_cast<std::size_t>(r1) + i];
        for (int k = 0; k < keyCount; ++k) {
            CellKey& key = keys[i * static_cast<std::size_t>(keyCount) + static_cast<std::size_t>(k)];
            const std::string& text = row.cells[static_cast<std::size_t>(c1 + k)];
            key.text = &text;
            if (wantNumber) {
                key.numeric = vb::IsNumeric(vb::Variant(text));
                key.number = vb::Val(text);
            }
            key.folded = text;
            for (char& ch : key.folded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    auto compareRows = [&](std::size_t a, std::size_t b) {
        for (int k = 0; k < keyCount; ++k) {
            const CellKey& x = keys[a * static_cast<std::size_t>(keyCount) + static_cast<std::size_t>(k)];
            const CellKey& y = keys[b * static_cast<std::size_t>(keyCount) + static_cast<std::size_t>(k)];
            int c = 0;
            switch (order) {
                case flexSortGenericAscending:
                case flexSortGenericDescending:
                    // The generic order compares numbers only when both cells are numeric; "10"
                    // against "abc" falls back to folded text.
                    c = x.numeric && y.numeric ? compareNumbers(x.number, y.number) : compareFolded(x, y);
                    break;
                case flexSortNumericAscending:
                case flexSortNumericDescending:
                    // The numeric order compares Val of every cell, so text that is not numeric
                    // compares by whatever Val returns for it.
                    c = compareNumbers(x.number, y.number);
                    break;
                case flexSortStringNoCaseAscending:
                case flexSortStringNoCaseDescending:
                    c = compareFolded(x, y);
                    break;
                default:
                    c = compareWithCase(x, y);
                    break;
            }
            if (c != 0) return descending ? c > 0 : c < 0;
        }
        return false;
    };
    std::vector<std::size_t> orderIdx(n);
    std::iota(orderIdx.begin(), orderIdx.end(), 0);
    // stable_sort keeps rows with equal keys in their old order. The current cell keeps its row
    // number and does not follow its data.
    std::stable_sort(orderIdx.begin(), orderIdx.end(), compareRows);
    std::vector<RowData> sorted;
    sorted.reserve(n);
    for (std::size_t i : orderIdx) sorted.push_back(std::move(rows_[static_cast<std::size_t>(r1) + i]));
    std::move(sorted.begin(), sorted.end(), rows_.begin() + r1);
    ++revision_;
    contentChangedNow();
}

bool Grid::Redraw() const { touch(); return s_.redraw; }
void Grid::setRedraw(bool redraw) {
    touch();
    if (s_.redraw == redraw) return;
    s_.redraw = redraw;
    // Turning Redraw off sends nothing; turning it on sends the content, Row and TopRow once,
    // covering everything changed meanwhile.
    if (!redraw) return;
    notifyContent();
    notify("Row");
    notify("TopRow");
}

// ---- user input ------------------------------------------------------------------------------------------

void Grid::clickPoint(float& x, float& y) const {
    if (rows_.empty() || cols_.empty()) {
        Control::clickPoint(x, y);
        return;
    }
    // The centre of the current cell, in positions that account for scrolling.
    x = static_cast<float>(ColPos(s_.col)) + static_cast<float>(ColWidth(s_.col)) / 2;
    y = static_cast<float>(RowPos(s_.row)) + static_cast<float>(RowHeight(s_.row)) / 2;
}

void Grid::userMoveTo(int row, int col) {
    touch();
    if (row < 0 || row >= Rows()) invalidRow();
    if (col < 0 || col >= Cols()) invalidCol();
    moveCurrent(row, col, false, true);
    // In row selection mode the selection spans to the last column, which can fire a second
    // SelChange.
    if (s_.selectionMode == flexSelectionByRow) setSelection(s_.rowSel, Cols() - 1);
    ensureVisible(row, col);
}

void Grid::userClickCell(int row, int col) {
    touch();
    if (row < 0 || row >= Rows()) invalidRow();
    if (col < 0 || col >= Cols()) invalidCol();
    // Focuses the grid first, so GotFocus and the focus change come before the mouse events.
    if (canTakeFocus() && !hasFocus()) SetFocus();
    ensureVisible(row, col);
    const float x = static_cast<float>(ColPos(col)) + static_cast<float>(ColWidth(col)) / 2;
    const float y = static_cast<float>(RowPos(row)) + static_cast<float>(RowHeight(row)) / 2;
    // The cell is named, not hit-tested: a hidden column can be clicked by a script.
    s_.mouseRow = row;
    s_.mouseCol = col;
    MouseDown(vbLeftButton, 0, x, y);
    // The order is MouseDown, a move only for a non-fixed cell, MouseUp, then Click; each step
    // checks that the form is still loaded, and a handler that unloads it ends the click.
    if (!Parent().isLoaded()) return;
    if (row >= s_.fixedRows && col >= s_.fixedCols) userMoveTo(row, col);
    if (!Parent().isLoaded()) return;
    // Set again so that MouseUp reports the clicked cell whatever the earlier handlers did.
    s_.mouseRow = row;
    s_.mouseCol = col;
    MouseUp(vbLeftButton, 0, x, y);
    if (!Parent().isLoaded()) return;
    Click();
}

void Grid::userMouseDown(int button, int shift, float x, float y) {
    touch();
    hitTest(x, y, s_.mouseRow, s_.mouseCol);
    // The hit cell is kept before MouseDown, so the move uses it even when a handler changes
    // MouseRow.
    const int row = s_.mouseRow, col = s_.mouseCol;
    MouseDown(button, shift, x, y);
    if (!Parent().isLoaded()) return;
    // Only a left press on a non-fixed cell moves the current cell; other buttons and fixed cells
    // only fire MouseDown.
    if (button == vbLeftButton && row >= s_.fixedRows && col >= s_.fixedCols && row < Rows() && col < Cols())
        userMoveTo(row, col);
}

void Grid::userMouseUp(int button, int shift, float x, float y) {
    touch();
    hitTest(x, y, s_.mouseRow, s_.mouseCol);
    MouseUp(button, shift, x, y);
}

void Grid::userMouseMove(int button, int shift, float x, float y) {
    touch();
    hitTest(x, y, s_.mouseRow, s_.mouseCol);
    MouseMove(button, shift, x, y);
}

void Grid::defaultKeyDown(int keyCode, int shift) {
    const int rows = Rows(), cols = Cols();
    // A grid with no scrollable row or column ignores navigation keys.
    if (rows <= s_.fixedRows || cols <= s_.fixedCols) return;
    const bool ctrl = (shift & vbCtrlMask) != 0;
    const bool extend = (shift & vbShiftMask) != 0;
    // With Shift the keys move the selection end instead of the current cell; Ctrl matters only
    // for Home and End.
    int row = extend ? s_.rowSel : s_.row;
    int col = extend ? s_.colSel : s_.col;
    const int page = visibleDataRows();
    switch (keyCode) {
        case vbKeyUp: --row; break;
        case vbKeyDown: ++row; break;
        case vbKeyLeft: --col; break;
        case vbKeyRight: ++col; break;
        // Pages by the rows that fully fit. Example: 10 visible rows and PageDown from row 5 go to
        // row 15, clamped to the last row.
        case vbKeyPageUp: row -= page; break;
        case vbKeyPageDown: row += page; break;
        case vbKeyHome:
            col = s_.fixedCols;
            if (ctrl) row = s_.fixedRows;
            break;
        case vbKeyEnd:
            col = cols - 1;
            if (ctrl) row = rows - 1;
            break;
        default: return;
    }
    row = std::clamp(row, s_.fixedRows, rows - 1);
    col = std::clamp(col, s_.fixedCols, cols - 1);
    if (extend) {
        // Extending keeps the current cell; in row selection mode the selection end stays in the
        // last column.
        setSelection(row, s_.selectionMode == flexSelectionByRow ? cols - 1 : col);
        ensureVisible(row, col);
        return;
    }
    userMoveTo(row, col);
}

}  // namespace forms
