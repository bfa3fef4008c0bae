#pragma once
// The grid every window uses: the behaviour of the legacy FlexGrid.
// Rows and columns are 0-based; the first FixedRows rows and FixedCols
// columns are headings. Storage is a vector of rows of strings with cell
// formats kept sparsely per row, so 100,000 rows x 8 columns stay cheap and
// sorting moves formats with their rows.
//
// As in the legacy control, changing Row or Col from code raises LeaveCell,
// EnterCell, RowColChange and SelChange, and setting Row or Col collapses
// the selection to the current cell (RowSel = Row, ColSel = Col; with
// SelectionMode by row the selection spans every column).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

class Grid : public Control {
public:
    Grid(Form& form, std::string name);

    // ---- size -----------------------------------------------------------------
    int Rows() const;
    /// Adds empty rows at the end or drops rows from the end; the current row
    /// moves up when its row is dropped, and FixedRows shrinks with the grid.
    /// RuntimeError 30009 for a negative count.
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    // ---- text -----------------------------------------------------------------
    /// Text of a cell; RuntimeError 381 ("Subscript out of range") outside the grid.
    const std::string& TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, std::string text);
    /// Text of the current cell.
    const std::string& Text() const;
    /// Sets the current cell's text (with FillStyle flexFillRepeat, every selected cell's).
    void setText(std::string text);

    // ---- current cell and selection -------------------------------------------
    int Row() const;
    /// RuntimeError 30009 ("Invalid Row value") outside 0..Rows-1.
    void setRow(int row);
    int Col() const;
    /// RuntimeError 30010 ("Invalid Col value") outside 0..Cols-1.
    void setCol(int col);
    /// The other corner of the selection.
    int RowSel() const;
    void setRowSel(int row);
    int ColSel() const;
    void setColSel(int col);
    /// First non-fixed row / column shown (the scroll position).
    int TopRow() const;
    /// Scrolls; clamped so that the last rows fill the grid's height.
    void setTopRow(int row);
    /// The highest top row: the one that shows the last row at the bottom of the grid's height.
    int maxTopRow() const;
    int LeftCol() const;
    void setLeftCol(int col);
    int SelectionMode() const;
    void setSelectionMode(int mode);
    int HighLight() const;
    void setHighLight(int mode);
    int FillStyle() const;
    void setFillStyle(int style);
    bool FocusRect() const;
    void setFocusRect(bool on);
    bool AllowUserResizing() const;
    void setAllowUserResizing(bool on);

    // ---- geometry (twips) -------------------------------------------------------
    /// Width of a column; a column never given a width has the default width (960).
    int ColWidth(int col) const;
    /// A width of 0 hides the column; -1 restores the default width.
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    /// Rows are never lower than this (0 = the default row height 240).
    int RowHeightMin() const;
    void setRowHeightMin(int twips);
    /// Position and size of the current cell relative to the grid, after
    /// scrolling it into view (as the legacy control does when they are read).
    int CellLeft();
    int CellTop();
    int CellWidth() const;
    int CellHeight() const;
    /// Position of a row / column relative to the grid at the current scroll.
    int RowPos(int row) const;
    int ColPos(int col) const;
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    /// Row and column under the mouse at its last event over the grid.
    int MouseRow() const;
    int MouseCol() const;
    /// The cell at a point in twips (positions past the last row or column give the last one).
    void hitTest(float x, float y, int& row, int& col) const;

    // ---- alignment and colours ---------------------------------------------------
    /// flexAlign* code of a column (default flexAlignGeneral).
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    /// Text colour of the current cell: its own, or the grid's ForeColor when it has none.
    OleColor CellForeColor() const;
    /// Sets the current cell's text colour (every selected cell's with flexFillRepeat).
    void setCellForeColor(OleColor color);
    OleColor CellBackColor() const;
    void setCellBackColor(OleColor color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    /// The colours a given cell is drawn with (its own or the grid's / the fixed area's).
    OleColor cellForeColorAt(int row, int col) const;
    OleColor cellBackColorAt(int row, int col) const;
    bool cellFontBoldAt(int row, int col) const;
    OleColor BackColorSel() const;
    void setBackColorSel(OleColor color);
    OleColor ForeColorSel() const;
    void setForeColorSel(OleColor color);
    OleColor BackColorFixed() const;
    void setBackColorFixed(OleColor color);
    OleColor ForeColorFixed() const;
    void setForeColorFixed(OleColor color);
    OleColor BackColorBkg() const;
    void setBackColorBkg(OleColor color);
    OleColor GridColor() const;
    void setGridColor(OleColor color);

    // ---- rows -------------------------------------------------------------------
    /// Adds a row at the end (or before row index) whose cells are the
    /// tab-separated parts of text, from column 0.
    void AddItem(std::string_view text, int index = -1);
    /// Removes a row. RuntimeError 30015 for the last non-fixed row,
    /// 30009 for a fixed row or an index out of range.
    void RemoveItem(int index);
    /// Empties every cell and drops every cell format (rows and columns stay).
    void Clear();
    /// Sorts rows Row..RowSel (all non-fixed rows when Row = RowSel) on
    /// columns Col..ColSel, left to right, with a flexSort* order:
    /// generic (numbers as numbers when both cells are numeric, otherwise text
    /// without regard to case), numeric, text without case, text with case
    /// (letters first alphabetically, lower case before upper case on a tie).
    /// Equal rows keep their order. The current row and column stay where they are.
    void setSort(int order);
    /// False suspends change notifications; setting True again sends one content change.
    bool Redraw() const;
    void setRedraw(bool redraw);
    /// Changes whenever rows are added, removed or put in another order, the
    /// fixed rows or the columns change, or every cell is emptied (Clear); not
    /// when one cell's text is set. Whoever keeps an index of the rows tells by
    /// it that the index must be made again.
    std::uint64_t revision() const { return revision_; }

    // ---- events -----------------------------------------------------------------
    Event<void()> RowColChange;
    Event<void()> SelChange;
    Event<void()> EnterCell;
    Event<void()> LeaveCell;
    Event<void()> Scroll;

    // ---- user input -----------------------------------------------------------------
    /// A left click on a cell: focus, MouseDown, the cell becomes current (with
    /// SelectionMode by row the whole row is selected), MouseUp, Click.
    void userClickCell(int row, int col);
    /// The cursor moved to a cell as the arrow keys move it: the cell becomes
    /// current and is scrolled into view (no click).
    void userMoveTo(int row, int col);

    bool isFocusableKind() const override { return true; }
    void userMouseDown(int button, int shift, float x, float y) override;
    void userMouseUp(int button, int shift, float x, float y) override;
    void userMouseMove(int button, int shift, float x, float y) override;

    /// Number of rows fully shown below the fixed rows at the grid's height (at least 1).
    int visibleDataRows() const;

protected:
    void resetState() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void clickPoint(float& x, float& y) const override;

private:
    struct CellFormat {
        int col = 0;
        bool hasFore = false, hasBack = false, hasBold = false;
        OleColor fore = 0, back = 0;
        bool bold = false;
    };
    struct RowData {
        std::vector<std::string> cells;
        std::vector<CellFormat> formats;  // sparse, usually empty
        int height = -1;
    };
    struct ColData {
        int width = -1;
        int alignment = flexAlignGeneral;
    };

    void checkCell(int row, int col) const;
    const CellFormat* formatOf(int row, int col) const;
    CellFormat& formatFor(int row, int col);
    void forEachFillCell(const std::function<void(int, int)>& fn);
    void moveCurrent(int row, int col, bool extend, bool fireEvents);
    void setSelection(int rowSel, int colSel);
    void ensureVisible(int row, int col);
    void contentChangedNow();

    std::vector<RowData> rows_;
    std::vector<ColData> cols_;
    std::uint64_t revision_ = 1;
    struct State {
        int fixedRows = 1, fixedCols = 1;
        int row = 1, col = 1, rowSel = 1, colSel = 1;
        int topRow = 1, leftCol = 1;
        int selectionMode = flexSelectionFree;
        int highLight = flexHighlightAlways;
        int fillStyle = flexFillSingle;
        bool focusRect = true;
        bool allowUserResizing = false;
        int rowHeightMin = 0;
        OleColor backColorSel = vbHighlight, foreColorSel = vbHighlightText;
        OleColor backColorFixed = vbButtonFace, foreColorFixed = vbButtonText;
        OleColor backColorBkg = vbApplicationWorkspace, gridColor = 0xC0C0C0;
        int mouseRow = 0, mouseCol = 0;
        bool redraw = true;
    } s_;
};

}  // namespace forms
