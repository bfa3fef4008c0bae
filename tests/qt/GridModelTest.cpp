// The grid as a Qt table model and view: cells, header, colours, alignment,
// hidden columns, one model reset per bulk change, and the current cell,
// selection and scroll position kept in step with the grid both ways.

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include "platform/qt/GridBinding.h"
#include "platform/qt/GridTableModel.h"
#include "tests/qt/QtTestSupport.h"
#include "tests/support/CaseName.h"

namespace qtfront::test {
namespace {

// Shared fixture for the grid tests: it holds one GridForm and has helpers that reach the rendered
// QTableView by the control name "flexMaster" and read cells through its model.
class GridView : public QtFixture {
protected:
    GridForm form;

    // Loads the form, fills its grid with the given number of data rows, then shows it, so the
    // window is built from a grid that is already filled.
    FormWindow& showFilled(int rows) {
        form.ensureLoaded();
        form.fill(rows);
        return show(form);
    }
    QTableView* view(FormWindow& window) { return widget<QTableView>(window, "flexMaster"); }
    // qobject_cast gives nullptr if the view's model is not a GridTableModel, which the first test
    // asserts against before using it.
    GridTableModel* model(FormWindow& window) { return qobject_cast<GridTableModel*>(view(window)->model()); }
    // viewRow counts from the first data row: view row r is grid row r + 1, because grid row 0 is
    // the header. For example, cell(window, 0, 1) reads grid row 1, column 1.
    QVariant cell(FormWindow& window, int viewRow, int col, int role = Qt::DisplayRole) {
        GridTableModel* m = model(window);
        return m->data(m->index(viewRow, col), role);
    }
};

TEST_F(GridView, ReportsCellsBelowTheHeaderRow) {
    FormWindow& window = showFilled(20);
    GridTableModel* m = model(window);
    ASSERT_NE(m, nullptr);
    // The fill gives grid row r the despatch number "GIN/" followed by 1000 + r, so view rows 0
    // and 19, which are grid rows 1 and 20, hold GIN/1001 and GIN/1020.
    EXPECT_EQ(m->rowCount(), 20);  // row 0 is the header, not a row of the view
    EXPECT_EQ(m->columnCount(), 4);
    EXPECT_EQ(cell(window, 0, 1).toString(), "GIN/1001");
    EXPECT_EQ(cell(window, 19, 1).toString(), "GIN/1020");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Despatch No");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Cancelled");
    // The vertical header has no text, so headerData returns an invalid QVariant.
    EXPECT_FALSE(m->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
}

TEST_F(GridView, ColumnWidthsComeFromTwipsAndWidthZeroHides) {
    FormWindow& window = showFilled(3);
    QTableView* v = view(window);
    EXPECT_TRUE(v->isColumnHidden(0));
    EXPECT_FALSE(v->isColumnHidden(1));
    EXPECT_EQ(v->columnWidth(1), 120);  // 1800 twips at 15 twips a pixel
    EXPECT_EQ(v->columnWidth(2), 100);
    // A width of 0 hides column 2, and a non-zero width shows column 0, which starts hidden;
    // settle lets the view pick up both changes, and 600 twips / 15 gives 40 pixels.
    form.flexMaster.setColWidth(2, 0);
    form.flexMaster.setColWidth(0, 600);
    settle();
    EXPECT_TRUE(v->isColumnHidden(2));
    EXPECT_FALSE(v->isColumnHidden(0));
    EXPECT_EQ(v->columnWidth(0), 40);
}

TEST_F(GridView, CancelledRowsShowTheirRedTextColour) {
    FormWindow& window = showFilled(10);
    // As the register marks a cancelled row: text colour 255 (red in the legacy BGR form) in every cell.
    forms::Grid& g = form.flexMaster;
    // Grid row 7 is view row 6; the loop colours each of its four cells, while view row 5 (grid
    // row 6) stays uncoloured as the contrasting case.
    g.setRow(7);
    for (int c = 0; c < 4; ++c) {
        g.setCol(c);
        g.setCellForeColor(255);
    }
    g.setRow(1);  // the current row elsewhere, so row 7 is drawn unselected
    settle();
    EXPECT_EQ(cell(window, 6, 1, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(cell(window, 6, 3, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_NE(cell(window, 5, 1, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(GridView, CellBackColourAndBoldness) {
    FormWindow& window = showFilled(5);
    forms::Grid& g = form.flexMaster;
    g.setRow(4);
    g.setCol(2);
    g.setCellBackColor(0x00FFFF);  // yellow
    g.setCellFontBold(true);
    g.setRow(1);
    settle();
    // The legacy value 0x00FFFF is in blue-green-red order, so the model reports QColor(255, 255,
    // 0); boldness appears as a QFont under FontRole, and a cell without it returns an invalid
    // QVariant.
    EXPECT_EQ(cell(window, 3, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_TRUE(cell(window, 3, 2, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(window, 3, 1, Qt::FontRole).isValid());
}

TEST_F(GridView, SelectedRowIsDrawnInTheSelectionColours) {
    FormWindow& window = showFilled(5);
    forms::Grid& g = form.flexMaster;
    g.setBackColorSel(0xFFFF00);  // the register's colour for a selection of several rows
    g.setForeColorSel(0x000000);
    g.setRow(2);
    g.setCol(0);
    // The current cell (2,0) with ColSel 3 selects columns 0 to 3 of row 2; the checks then show
    // column 2 in the selection colours, the current cell not highlighted, and view row 0 (grid
    // row 1), outside the selection, also not highlighted.
    g.setColSel(3);
    settle();
    // Row 2 is view row 1; column 0 is the current cell (focus rectangle, not highlighted).
    EXPECT_EQ(cell(window, 1, 2, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_EQ(cell(window, 1, 2, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_NE(cell(window, 1, 0, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_NE(cell(window, 0, 2, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
}

// One case for the highlight rule: the grid's selection mode, its highlight setting and
// focus-rectangle flag, whether the view has focus, the current cell and the opposite selection
// corner, the cell asked about and the expected answer.
struct HighlightCase {
    const char* name;
    int selectionMode, highLight;
    bool focusRect, viewFocus;
    int row, col, rowSel, colSel;  // the grid's current cell and selection corner
    int cellRow, cellCol;          // the cell asked about
    bool highlighted;
};

// Lets googletest print a case by its name when a parameterized test fails, instead of dumping the
// struct's bytes.
void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }

class HighlightRule : public GridView, public ::testing::WithParamInterface<HighlightCase> {};

// No window is shown here: isHighlighted is called on the model grid directly, with the view's
// focus passed in as viewFocus.
TEST_P(HighlightRule, FollowsTheLegacyGrid) {
    const HighlightCase& c = GetParam();
    form.ensureLoaded();
    form.fill(10);
    forms::Grid& g = form.flexMaster;
    g.setSelectionMode(c.selectionMode);
    g.setHighLight(c.highLight);
    g.setFocusRect(c.focusRect);
    g.setRow(c.row);
    g.setCol(c.col);
    g.setRowSel(c.rowSel);
    g.setColSel(c.colSel);
    EXPECT_EQ(isHighlighted(g, c.cellRow, c.cellCol, c.viewFocus), c.highlighted);
}

// Worked cases: InsideRange has current (2,1) and corner (4,3), so rows 2–4 and columns 1–3; cell
// (3,2) is inside and (5,2) is not. RangeUpwards has current row 6 and corner row 4, so the range
// runs upward and still holds (5,2). CurrentCellWithFocusRect leaves (2,1) out only because the
// focus rectangle marks it. ByRow widens row 3 out to column 3, and ByColumn widens column 2 down
// to row 9, but never up to header row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightRule,
    ::testing::Values(
        HighlightCase{"InsideRange", forms::flexSelectionFree, forms::flexHighlightAlways, true, true, 2, 1, 4, 3, 3, 2, true},
        HighlightCase{"BelowRange", forms::flexSelectionFree, forms::flexHighlightAlways, true, true, 2, 1, 4, 3, 5, 2, false},
        HighlightCase{"RangeUpwards", forms::flexSelectionFree, forms::flexHighlightAlways, true, true, 6, 1, 4, 2, 5, 2, true},
        HighlightCase{"CurrentCellWithFocusRect", forms::flexSelectionFree, forms::flexHighlightAlways, true, true, 2, 1, 4, 3, 2, 1, false},
        HighlightCase{"CurrentCellWithoutFocusRect", forms::flexSelectionFree, forms::flexHighlightAlways, false, true, 2, 1, 4, 3, 2, 1, true},
        HighlightCase{"ByRowWidensToAllColumns", forms::flexSelectionByRow, forms::flexHighlightAlways, true, true, 3, 1, 3, 1, 3, 3, true},
        HighlightCase{"ByColumnWidensToAllRows", forms::flexSelectionByColumn, forms::flexHighlightAlways, true, true, 3, 2, 3, 2, 9, 2, true},
        HighlightCase{"NeverHighlights", forms::flexSelectionFree, forms::flexHighlightNever, true, true, 2, 1, 4, 3, 3, 2, false},
        HighlightCase{"WithFocusButUnfocused", forms::flexSelectionFree, forms::flexHighlightWithFocus, true, false, 2, 1, 4, 3, 3, 2, false},
        HighlightCase{"WithFocusAndFocused", forms::flexSelectionFree, forms::flexHighlightWithFocus, true, true, 2, 1, 4, 3, 3, 2, true},
        HighlightCase{"HeaderNeverHighlighted", forms::flexSelectionByColumn, forms::flexHighlightAlways, true, true, 3, 2, 3, 2, 0, 2, false}),
    testsupport::CaseName());

struct AlignmentCase {
    int flexAlignment;
    const char* text;
    Qt::Alignment expected;
};

// Explicit codes map straight to a horizontal and vertical pair; flexAlignGeneral decides from the
// text: "12.500" is right-aligned like a number, while "GIN/12" and the empty string are
// left-aligned, all vertically centred.
TEST(CellAlignment, MapsEveryLegacyCode) {
    const AlignmentCase cases[] = {
        {forms::flexAlignLeftTop, "x", Qt::AlignLeft | Qt::AlignTop},
        {forms::flexAlignLeftCenter, "x", Qt::AlignLeft | Qt::AlignVCenter},
        {forms::flexAlignLeftBottom, "x", Qt::AlignLeft | Qt::AlignBottom},
        {forms::flexAlignCenterTop, "x", Qt::AlignHCenter | Qt::AlignTop},
        {forms::flexAlignCenterCenter, "x", Qt::AlignHCenter | Qt::AlignVCenter},
        {forms::flexAlignCenterBottom, "x", Qt::AlignHCenter | Qt::AlignBottom},
        {forms::flexAlignRightTop, "x", Qt::AlignRight | Qt::AlignTop},
        {forms::flexAlignRightCenter, "x", Qt::AlignRight | Qt::AlignVCenter},
        {forms::flexAlignRightBottom, "x", Qt::AlignRight | Qt::AlignBottom},
        {forms::flexAlignGeneral, "12.500", Qt::AlignRight | Qt::AlignVCenter},
        {forms::flexAlignGeneral, "GIN/12", Qt::AlignLeft | Qt::AlignVCenter},
        {forms::flexAlignGeneral, "", Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const AlignmentCase& c : cases)
        EXPECT_EQ(cellAlignment(c.flexAlignment, c.text), c.expected) << c.flexAlignment << " " << c.text;
}

TEST_F(GridView, ABulkLoadIsOneModelReset) {
    FormWindow& window = showFilled(3);
    // The spy is attached after the first show, so it counts only the resets caused by what
    // follows.
    QSignalSpy resets(model(window), &QAbstractItemModel::modelReset);
    // The register's fill: 100,000 rows, cell by cell, then the red rows.
    form.fill(100000);
    // Colours every seventh row, 14,285 rows from 7 to 99,995, on top of the 100,000-row fill; all
    // of it happens before settle, and the test requires a single reset for the lot rather than
    // one per change.
    for (int r = 7; r <= 100000; r += 7) {
        form.flexMaster.setRow(r);
        form.flexMaster.setCellForeColor(255);
    }
    settle();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model(window)->rowCount(), 100000);
    // View row 99,999 is grid row 100,000, whose despatch number is GIN/ followed by 1000 +
    // 100,000.
    EXPECT_EQ(cell(window, 99999, 1).toString(), "GIN/101000");

    // A change after the load is again exactly one reset, and the view shows it.
    form.flexMaster.setTextMatrix(100000, 1, "GIN/CHANGED");
    // Two cell edits in the same turn make up the second reset; view rows 99,999 and 99,998 are
    // grid rows 100,000 and 99,999.
    form.flexMaster.setTextMatrix(99999, 1, "GIN/CHANGED TOO");
    settle();
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(cell(window, 99999, 1).toString(), "GIN/CHANGED");
    EXPECT_EQ(cell(window, 99998, 1).toString(), "GIN/CHANGED TOO");
}

TEST_F(GridView, SelectionAndScrollChangesDoNotResetTheModel) {
    FormWindow& window = showFilled(500);
    QSignalSpy resets(model(window), &QAbstractItemModel::modelReset);
    // Moving the current row and the top row changes no cell data, so no reset may be counted.
    form.flexMaster.setRow(300);
    form.flexMaster.setTopRow(290);
    settle();
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(GridView, CurrentCellFollowsTheGridAndTheViewScrollsToIt) {
    FormWindow& window = showFilled(1000);
    QTableView* v = view(window);
    form.flexMaster.setRow(800);
    form.flexMaster.setCol(2);
    // Grid row 800 is view row 799, both for the current index and for the first visible row;
    // column numbers are the same in both.
    form.flexMaster.setTopRow(800);
    settle();
    EXPECT_EQ(v->currentIndex().row(), 799);
    EXPECT_EQ(v->currentIndex().column(), 2);
    EXPECT_EQ(v->rowAt(0), 799);  // grid row 800 is the first row shown
}

TEST_F(GridView, ScrollingTheViewMovesTheGridsTopRow) {
    FormWindow& window = showFilled(100000);
    QTableView* v = view(window);
    // Moving the scroll bar to its end must write the new first visible row back into the grid's
    // TopRow, which is again the view row plus one.
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
    settle();
    const int top = form.flexMaster.TopRow();
    EXPECT_GT(top, 99900);
    EXPECT_EQ(v->rowAt(0), top - 1);
    // The last row is on screen.
    EXPECT_GE(v->rowAt(v->viewport()->height() - 2), 99990);
}

TEST_F(GridView, ArrowKeysInTheViewMoveTheGridsCurrentCell) {
    FormWindow& window = showFilled(50);
    QTableView* v = view(window);
    // The grid takes the focus and the current cell is set before take() empties the event log, so
    // only the effects of the keys are checked.
    form.flexMaster.SetFocus();
    form.flexMaster.setRow(1);
    form.flexMaster.setCol(1);
    settle();
    form.take();
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Right);
    settle();
    // Two Down presses from row 1 reach row 3 and Right from column 1 reaches column 2; the view
    // shows the same cell as view row 2.
    EXPECT_EQ(form.flexMaster.Row(), 3);
    EXPECT_EQ(form.flexMaster.Col(), 2);
    EXPECT_EQ(v->currentIndex().row(), 2);
    EXPECT_EQ(v->currentIndex().column(), 2);
}

TEST_F(GridView, AClickOnACellMakesItCurrentAndRaisesTheMouseEvents) {
    FormWindow& window = showFilled(50);
    window.activateWindow();
    QTableView* v = view(window);
    settle();
    form.take();
    const QRect rect = v->visualRect(v->model()->index(4, 2));  // grid row 5
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
    EXPECT_EQ(form.flexMaster.Row(), 5);
    EXPECT_EQ(form.flexMaster.Col(), 2);
    // ByRow selection: the whole row is selected.
    EXPECT_EQ(form.flexMaster.ColSel(), 3);
    const std::vector<std::string> log = form.take();
    ASSERT_FALSE(log.empty());
    // The press is logged first and Click last, so for one click MouseDown comes before Click.
    EXPECT_EQ(log.front(), "flexMaster.MouseDown(1,5,2)");
    EXPECT_EQ(log.back(), "flexMaster.Click");
}

TEST_F(GridView, MouseRowAndColFollowTheCellUnderTheMouseAfterScrolling) {
    FormWindow& window = showFilled(2000);
    QTableView* v = view(window);
    form.flexMaster.setTopRow(1500);
    settle();
    // After TopRow 1500, the cell is found through its model index, so MouseRow must come from the
    // cell under the pointer and not from its position inside the viewport.
    const QRect rect = v->visualRect(v->model()->index(1502, 3));  // grid row 1503
    // A move with no button held, sent straight to the viewport, takes the hover path that updates
    // MouseRow and MouseCol.
    QMouseEvent move(QEvent::MouseMove, QPointF(rect.center()), v->viewport()->mapToGlobal(QPointF(rect.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    settle();
    EXPECT_EQ(form.flexMaster.MouseRow(), 1503);
    EXPECT_EQ(form.flexMaster.MouseCol(), 3);
    // The module's MouseMove handler set the tool tip to the cell's text.
    EXPECT_EQ(form.flexMaster.ToolTipText(), "No");
}

TEST_F(GridView, TheRightButtonShowsThePopUpMenuAndItsEntryRuns) {
    FormWindow& window = showFilled(10);
    QTableView* v = view(window);
    settle();
    form.take();
    // Choose the first entry of the pop-up menu as soon as it is open.
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    const QRect rect = v->visualRect(v->model()->index(2, 1));
    QTest::mouseClick(v->viewport(), Qt::RightButton, {}, rect.center());
    settle();
    const std::vector<std::string> log = form.take();
    ASSERT_GE(log.size(), 2u);
    // The right-button press is still logged as MouseDown, followed by the Click of the menu
    // entry.
    EXPECT_EQ(log[0], "flexMaster.MouseDown(2,3,1)");
    EXPECT_EQ(log[1], "mnuRefresh.Click");
    // The right button does not move the current cell.
    EXPECT_EQ(form.flexMaster.Row(), 1);
}

TEST_F(GridView, DoubleClickRaisesDblClickOnce) {
    FormWindow& window = showFilled(10);
    QTableView* v = view(window);
    settle();
    form.take();
    const QRect rect = v->visualRect(v->model()->index(1, 1));
    // A double click arrives as a click, then the double-click press.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
    const std::vector<std::string> log = form.take();
    // The single click before the double click must not add a second DblClick; the current row
    // ends as grid row 2, which is view row 1.
    EXPECT_EQ(std::count(log.begin(), log.end(), "flexMaster.DblClick"), 1);
    EXPECT_EQ(form.flexMaster.Row(), 2);
}

TEST_F(GridView, UnloadingTheFormEmptiesTheViewWithoutReloadingTheForm) {
    showFilled(10);
    // After unload and a settled turn the window must be gone and the form must stay unloaded, so
    // tearing down the view may not read the form's properties.
    form.unload();
    settle();
    // Reading any property would have loaded the form again.
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(platform.windowOf(form), nullptr);
}

}  // namespace
}  // namespace qtfront::test
