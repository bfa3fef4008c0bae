// The grid: sizes and text, the sort orders, adding and removing rows, the
// current cell with its events, scrolling and geometry, cell colours, and
// bulk fills with one notification.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "tests/forms/TestForms.h"

namespace forms {
namespace {

using test::LoggingForm;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Returns the vb::RuntimeError number thrown by the callable, or 0 when nothing is thrown.
template <class F>
long errorNumber(F&& call) {
    try {
        call();
    } catch (const vb::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class GridForm : public LoggingForm {
public:
    Grid flex{*this, "flex"};
    // Each cell, selection and scroll event appends its bare name to the log, and hook(flex) adds
    // the mouse and click events, so tests can check the order of both kinds.
    GridForm() : LoggingForm("frmGrid") {
        hook(flex);
        flex.RowColChange = [this] { log.push_back("RowColChange"); };
        flex.SelChange = [this] { log.push_back("SelChange"); };
        flex.EnterCell = [this] { log.push_back("EnterCell"); };
        flex.LeaveCell = [this] { log.push_back("LeaveCell"); };
        flex.Scroll = [this] { log.push_back("Scroll"); };
    }
};

class GridTest : public ::testing::Test {
protected:
    GridTest() : scope_(platform_) {}
    // The form is unloaded before the platform scope and the platform are destroyed, because
    // members are destroyed in reverse order.
    ~GridTest() override { form.forceUnload(); }

    /// Fills column 1 with values (column 0 holds each row's original position).
    void fill(const std::vector<std::string>& values) {
        g.setRows(static_cast<int>(values.size()) + 1);
        g.setCols(2);
        for (std::size_t i = 0; i < values.size(); ++i) {
            g.setTextMatrix(static_cast<int>(i) + 1, 0, std::to_string(i));
            g.setTextMatrix(static_cast<int>(i) + 1, 1, values[i]);
        }
    }
    // Reads the data rows only, from FixedRows to Rows-1, leaving out the heading.
    std::vector<std::string> column(int col) {
        std::vector<std::string> out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
        return out;
    }

    HeadlessPlatform platform_;
    PlatformScope scope_;
    GridForm form;
    // g is declared after form, so it refers to a grid that is already constructed.
    Grid& g = form.flex;
};

TEST_F(GridTest, StartsAsTheLegacyGridDoes) {
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.ColWidth(0), 960);
    EXPECT_EQ(g.RowHeight(0), 240);
    EXPECT_EQ(g.ColAlignment(1), flexAlignGeneral);
}

// ---- sorting ----------------------------------------------------------------------------------

struct SortCase {
    // order is one of the flexSort constants; expected is column 1 from top to bottom after
    // sorting.
    int order;
    std::vector<std::string> expected;
};

class GridSortTest : public GridTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(GridSortTest, OrdersRowsAsTheLegacyGridDoes) {
    fill({"10", "9", "apple", "Banana", "banana", "2.5", "", "Apple"});
    g.setRow(1);
    // Col 1 makes column 1 the sort key for this grid of two columns.
    g.setCol(1);
    g.setSort(GetParam().order);
    EXPECT_EQ(column(1), GetParam().expected) << "order " << GetParam().order;
}

// With fill's order as the tie-break, generic ascending puts "" first, then 2.5 < 9 < 10 by value,
// then text without case, where equal pairs keep their fill order: apple (index 2) before Apple
// (7), Banana (3) before banana (4). Descending keeps that tie order too. The string orders
// compare numbers as text, so "10" < "2.5" < "9".
INSTANTIATE_TEST_SUITE_P(
    Orders, GridSortTest,
    ::testing::Values(
        // Generic: numbers as numbers when both cells are numbers, text without case otherwise.
        SortCase{flexSortGenericAscending, {"", "2.5", "9", "10", "apple", "Apple", "Banana", "banana"}},
        SortCase{flexSortGenericDescending, {"Banana", "banana", "apple", "Apple", "10", "9", "2.5", ""}},
        // Numeric: the leading number of each text, 0 for none; ties keep their order.
        SortCase{flexSortNumericAscending, {"apple", "Banana", "banana", "", "Apple", "2.5", "9", "10"}},
        SortCase{flexSortNumericDescending, {"10", "9", "2.5", "apple", "Banana", "banana", "", "Apple"}},
        SortCase{flexSortStringNoCaseAscending, {"", "10", "2.5", "9", "apple", "Apple", "Banana", "banana"}},
        SortCase{flexSortStringNoCaseDescending, {"Banana", "banana", "apple", "Apple", "9", "2.5", "10", ""}},
        // With case: alphabetical first, lower case before upper case on a tie.
        SortCase{flexSortStringAscending, {"", "10", "2.5", "9", "apple", "Apple", "banana", "Banana"}},
        SortCase{flexSortStringDescending, {"Banana", "banana", "Apple", "apple", "9", "2.5", "10", ""}}));

TEST_F(GridTest, SortUsesColumnsColToColSelLeftToRight) {
    g.setRows(5);
    g.setCols(3);
    const char* data[4][2] = {{"b", "2"}, {"a", "9"}, {"b", "1"}, {"a", "3"}};
    for (int r = 0; r < 4; ++r) {
        g.setTextMatrix(r + 1, 1, data[r][0]);
        g.setTextMatrix(r + 1, 2, data[r][1]);
    }
    g.setCol(1);
    g.setColSel(2);
    // Column 1 is the first key and column 2 breaks ties: the "a" rows 9 and 3 become 3, 9, and
    // the "b" rows 2 and 1 become 1, 2.
    g.setSort(flexSortGenericAscending);
    EXPECT_THAT(column(1), ElementsAre("a", "a", "b", "b"));
    EXPECT_THAT(column(2), ElementsAre("3", "9", "1", "2"));
}

TEST_F(GridTest, SortLimitedToTheSelectedRows) {
    fill({"d", "c", "b", "a"});
    g.setRow(2);
    g.setRowSel(3);
    g.setCol(1);
    g.setRowSel(3);  // setting Col collapsed the selection: select again
    g.setSort(flexSortStringNoCaseAscending);
    // Only rows 2 and 3 are sorted, so c, b become b, c while d and a stay where they are.
    EXPECT_THAT(column(1), ElementsAre("d", "b", "c", "a"));
    EXPECT_EQ(g.Row(), 2);  // the current cell stays where it was
}

TEST_F(GridTest, CellFormatsMoveWithTheirRows) {
    fill({"b", "a"});
    g.setRow(1);
    g.setCol(1);
    g.setCellForeColor(vbRed);
    g.setSort(flexSortStringNoCaseAscending);
    // Red was set on "b" in row 1; after the sort "b" is in row 2 and its colour moved with it,
    // while row 1 shows the grid's ForeColor.
    EXPECT_EQ(g.cellForeColorAt(2, 1), vbRed);
    EXPECT_EQ(g.cellForeColorAt(1, 1), g.ForeColor());
}

// ---- rows -----------------------------------------------------------------------------------

TEST_F(GridTest, AddItemSplitsAtTabsAndInsertsWhereAsked) {
    g.setCols(3);
    // The grid starts with one data row, and this row is appended as row 2. With three columns the
    // fourth field has no column to go to.
    g.AddItem("a\tb\tc\textra");
    // Inserting at index 1 pushes the earlier rows down, so column 0 reads "x", the grid's
    // original empty row, "a", and then the appended row.
    g.AddItem("x", 1);
    g.AddItem("\tmiddle");
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_THAT(column(0), ElementsAre("x", "", "a", ""));
    EXPECT_THAT(column(2), ElementsAre("", "", "c", ""));
    EXPECT_EQ(g.TextMatrix(4, 1), "middle");
    // Index 9 is past the five rows, and AddItem raises 30009 for it.
    EXPECT_EQ(errorNumber([&] { g.AddItem("late", 9); }), 30009);
}

TEST_F(GridTest, RemoveItemKeepsTheLastDataRowAndTheFixedRows) {
    fill({"a", "b", "c"});
    g.setRow(3);
    g.RemoveItem(2);
    EXPECT_THAT(column(1), ElementsAre("a", "c"));
    // Row 3 no longer exists after the removal, so the current row becomes 2.
    EXPECT_EQ(g.Row(), 2);  // the current row moved up with the grid's end
    EXPECT_EQ(errorNumber([&] { g.RemoveItem(0); }), 30009);
    g.RemoveItem(1);
    // Row 0 is fixed and cannot be removed (30009). Removing the last data row raises 30015, so
    // the grid keeps its heading and one data row.
    EXPECT_EQ(errorNumber([&] { g.RemoveItem(1); }), 30015);
    EXPECT_EQ(g.Rows(), 2);
}

TEST_F(GridTest, ClearEmptiesTextAndFormatsButKeepsTheSize) {
    fill({"a", "b"});
    // This colours the current cell, which is still 1,1, and the later CellBackColor check reads
    // that same cell.
    g.setCellBackColor(vbYellow);
    g.setColWidth(1, 2000);
    g.Clear();
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.CellBackColor(), g.BackColor());
    EXPECT_EQ(g.ColWidth(1), 2000);
}

TEST_F(GridTest, TheRevisionChangesWithTheRowsNotWithACellsText) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool changesRevision;
    };
    const Case cases[] = {
        {"a cell's text", [&] { g.setTextMatrix(2, 1, "x"); }, false},
        {"the current cell's text", [&] { g.setRow(1), g.setCol(1), g.setText("y"); }, false},
        {"a cell's colour and a row's height", [&] { g.setCellBackColor(vbYellow), g.setRowHeight(1, 400); }, false},
        {"the same number of rows again", [&] { g.setRows(g.Rows()); }, false},
        {"a row added", [&] { g.setRows(g.Rows() + 1); }, true},
        {"rows dropped from the end", [&] { g.setRows(g.Rows() - 1); }, true},
        {"a row inserted", [&] { g.AddItem("9\tz", 1); }, true},
        {"a row removed", [&] { g.RemoveItem(2); }, true},
        {"the rows sorted", [&] { g.setRow(1), g.setCol(1), g.setSort(flexSortStringAscending); }, true},
        {"a column added", [&] { g.setCols(3); }, true},
        {"the fixed rows", [&] { g.setFixedRows(2); }, true},
        {"every cell emptied", [&] { g.Clear(); }, true},
        {"the form unloaded", [&] { form.forceUnload(); }, true},
    };
    fill({"c", "a", "b"});
    // The cases run in order on the same grid, each one compared with the revision taken just
    // before it, so every case sees the rows the previous case left.
    for (const Case& c : cases) {
        const std::uint64_t before = g.revision();
        c.apply();
        EXPECT_EQ(g.revision() != before, c.changesRevision) << c.change;
    }
}

TEST_F(GridTest, OutOfRangeCellsAndPositionsAreErrors) {
    // The default grid has rows 0 and 1 and columns 0 and 1. Cell and width reads out of range
    // raise 381, while setting Row raises 30009 and setting Col raises 30010.
    EXPECT_EQ(errorNumber([&] { (void)g.TextMatrix(2, 0); }), 381);
    EXPECT_EQ(errorNumber([&] { g.setTextMatrix(0, -1, "x"); }), 381);
    EXPECT_EQ(errorNumber([&] { g.setRow(2); }), 30009);
    EXPECT_EQ(errorNumber([&] { g.setCol(5); }), 30010);
    EXPECT_EQ(errorNumber([&] { (void)g.ColWidth(2); }), 381);
}

TEST_F(GridTest, ShrinkingTheGridPullsTheCurrentCellIn) {
    fill({"a", "b", "c"});
    g.setRow(3);
    g.setRows(2);
    // Two rows leave only data row 1, so the current row is pulled in from 3 to 1.
    EXPECT_EQ(g.Row(), 1);
    g.setCols(1);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.FixedCols(), 1);
    // One column leaves only column 0, which stays fixed, so Col becomes 0.
    EXPECT_EQ(g.Cols(), 1);
}

// ---- the current cell -------------------------------------------------------------------------

TEST_F(GridTest, MovingTheCurrentCellFromCodeRaisesTheCellEvents) {
    fill({"a", "b"});
    form.take();
    g.setRow(2);
    EXPECT_THAT(form.take(), ElementsAre("LeaveCell", "EnterCell", "RowColChange", "SelChange"));
    // Moving to the cell that is already current raises nothing.
    g.setRow(2);
    EXPECT_TRUE(form.take().empty());
    g.setColSel(0);
    EXPECT_THAT(form.take(), ElementsAre("SelChange"));
    // The selection first reached back to column 0 and raised only SelChange.
    g.setCol(1);  // collapses the selection to the cell
    EXPECT_EQ(g.ColSel(), 1);
    EXPECT_EQ(g.RowSel(), 2);
}

TEST_F(GridTest, AClickOnACellSelectsItWithMouseAndCellEvents) {
    fill({"a", "b", "c"});
    form.Show();
    form.take();
    g.setSelectionMode(flexSelectionByRow);
    g.userClickCell(3, 1);
    EXPECT_THAT(form.take(), ElementsAre("flex.MouseDown(1)", "LeaveCell", "EnterCell", "RowColChange",
                                         "SelChange", "flex.MouseUp(1)", "flex.Click"));
    // MouseRow records the clicked row.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.MouseRow(), 3);
    EXPECT_EQ(g.ColSel(), 1);  // by row: the selection spans to the last column
}

TEST_F(GridTest, ArrowKeysMoveAndScrollWithinTheDataCells) {
    fill({"a", "b", "c", "d", "e", "f"});
    // Room for the heading and three data rows of 240 each.
    g.setHeight(60 + 240 * 4);  // heading and three data rows visible
    form.Show();
    g.SetFocus();
    for (int i = 0; i < 4; ++i) form.userKey(*parseKeyName("Down"));
    EXPECT_EQ(g.Row(), 5);
    // Row 5 is visible as the last of three rows starting at TopRow 3.
    EXPECT_EQ(g.TopRow(), 3);
    form.userKey(*parseKeyName("Ctrl+Home"));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TopRow(), 1);
    // Ctrl+Home went to row 1, column 1, the first data cell, and Left cannot enter fixed column
    // 0.
    form.userKey(*parseKeyName("Left"));  // column 0 is fixed
    EXPECT_EQ(g.Col(), 1);
    form.userKey(*parseKeyName("Shift+Down"));
    EXPECT_EQ(g.Row(), 1);
    // Shift+Down extends RowSel to 2 and leaves Row at 1.
    EXPECT_EQ(g.RowSel(), 2);
}

TEST_F(GridTest, TopRowIsClampedSoThatTheLastRowsFillTheGrid) {
    fill({"a", "b", "c", "d", "e", "f"});
    g.setHeight(60 + 240 * 4);
    g.setTopRow(6);
    // Six data rows with three visible: the last TopRow that still fills the grid is 6 - 3 + 1 =
    // 4, so 6 is clamped to 4.
    EXPECT_EQ(g.TopRow(), 4);
    EXPECT_TRUE(g.RowIsVisible(6));
    EXPECT_FALSE(g.RowIsVisible(3));
    EXPECT_EQ(g.visibleDataRows(), 3);
}

// ---- geometry and colours ---------------------------------------------------------------------

TEST_F(GridTest, CellGeometryFollowsWidthsHeightsAndScrolling) {
    fill({"a", "b", "c", "d"});
    g.setCols(4);
    g.setColWidth(0, 0);  // a hidden id column
    g.setColWidth(1, 1000);
    g.setColWidth(2, 500);
    g.setRowHeightMin(315);
    g.setRow(2);
    g.setCol(2);
    // Column 2 starts after widths 0 + 1000, and row 2 starts after two rows of 315, which gives
    // 630, so the heading row also takes the minimum height.
    EXPECT_EQ(g.CellLeft(), 1000);
    EXPECT_EQ(g.CellTop(), 630);
    EXPECT_EQ(g.CellWidth(), 500);
    EXPECT_EQ(g.CellHeight(), 315);
    int row = 0, col = 0;
    // x 1200 lies in column 2 (1000 to 1500) and y 700 lies in row 2 (630 to 945).
    g.hitTest(1200, 700, row, col);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 2);
    g.hitTest(99999, 99999, row, col);  // past the end: the last row and column
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 3);
    g.userMouseMove(0, 0, 10, 10);
    // The move lands in the heading row, and in column 1 because column 0 has no width.
    EXPECT_EQ(g.MouseRow(), 0);
    EXPECT_EQ(g.MouseCol(), 1);  // column 0 has no width
}

TEST_F(GridTest, CellColoursDefaultToTheGridsAndFillTheSelectionWithRepeat) {
    fill({"a", "b", "c"});
    EXPECT_EQ(g.CellForeColor(), vbWindowText);
    EXPECT_EQ(g.cellForeColorAt(0, 1), g.ForeColorFixed());
    g.setRow(1);
    g.setCol(0);
    // The selection covers rows 1 to 2 and columns 0 to 1, with the current cell at 1,0.
    g.setRowSel(2);
    g.setColSel(1);
    g.setCellForeColor(255);  // single fill: the current cell only
    EXPECT_EQ(g.cellForeColorAt(1, 0), 255u);
    EXPECT_EQ(g.cellForeColorAt(2, 1), vbWindowText);
    // With repeat fill, colour and bold go to every cell of the selection, and row 3 outside it
    // keeps the grid's colour.
    g.setFillStyle(flexFillRepeat);
    g.setCellBackColor(vbCyan);
    g.setCellFontBold(true);
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c <= 1; ++c) {
            EXPECT_EQ(g.cellBackColorAt(r, c), vbCyan);
            EXPECT_TRUE(g.cellFontBoldAt(r, c));
        }
    EXPECT_EQ(g.cellBackColorAt(3, 1), g.BackColor());
    // Setting Text with repeat fill also writes every selected cell, so 2,0 reads "same" while row
    // 3 is untouched.
    g.setText("same");
    EXPECT_EQ(g.TextMatrix(2, 0), "same");
    EXPECT_EQ(g.TextMatrix(3, 1), "c");
}

// ---- bulk fills ---------------------------------------------------------------------------------

class CountingObserver : public FormObserver {
public:
    // Both overrides only count calls, so a test can compare how many property and content
    // notifications the form sent.
    void propertyChanged(Form&, Control*, std::string_view) override { ++properties; }
    void contentChanged(Form&, Control&) override { ++contents; }
    int properties = 0;
    int contents = 0;
};

TEST_F(GridTest, AHundredThousandRowFillIsOneContentChange) {
    CountingObserver observer;
    form.setObserver(&observer);
    const auto started = std::chrono::steady_clock::now();
    constexpr int kRows = 100000;
    g.setCols(8);
    g.setFixedCols(0);
    // Rows are added one at a time, as a loop in application code would add them. Cell r,c gets
    // r*10+c, and every 7th row has its cell in column 1 painted red.
    for (int r = 1; r <= kRows; ++r) {
        if (r > 1) g.setRows(g.Rows() + 1);
        for (int c = 0; c < 8; ++c) g.setTextMatrix(r, c, std::to_string(r * 10 + c));
        if (r % 7 == 0) {
            g.setRow(r);
            g.setCellForeColor(255);
        }
    }
    // Notifications are counted while the rows are filled, and the whole fill arrives as a single
    // content change.
    EXPECT_EQ(observer.contents, 1);
    EXPECT_EQ(g.Rows(), kRows + 1);
    EXPECT_EQ(g.TextMatrix(kRows, 7), std::to_string(kRows * 10 + 7));
    g.setRow(1);
    g.setCol(0);
    // A generic descending sort on column 0 sends row r to position kRows+1-r: row 100000, with
    // 1000000 in column 0, goes to the top, and row 1 ends last with "11" in column 1.
    g.setSort(flexSortGenericDescending);
    EXPECT_EQ(g.TextMatrix(1, 0), std::to_string(kRows * 10));
    EXPECT_EQ(g.TextMatrix(kRows, 1), "11");
    EXPECT_EQ(g.cellForeColorAt(kRows + 1 - 7, 1), 255u);  // row 7 is now 7th from the end
    // Fill and sort take a fraction of a second; the bound only catches work that
    // grows with the square of the rows (copying every row on every added row).
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    // The observer is a local, so it is detached before it goes out of scope.
    form.setObserver(nullptr);
}

TEST_F(GridTest, RedrawOffHoldsNotificationsUntilItIsOnAgain) {
    CountingObserver observer;
    form.setObserver(&observer);
    g.setRedraw(false);
    g.AddItem("a");
    g.setRow(2);
    // With redraw off, neither the added row nor the move of the current cell reaches the
    // observer.
    EXPECT_EQ(observer.contents, 0);
    EXPECT_EQ(observer.properties, 0);
    g.setRedraw(true);
    // Turning redraw on sends the held changes, with the content reported once.
    EXPECT_EQ(observer.contents, 1);
    EXPECT_GT(observer.properties, 0);
    form.setObserver(nullptr);
}

}  // namespace
}  // namespace forms
