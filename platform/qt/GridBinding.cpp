/*
 * Shows the headless grid in a QTableView over GridTableModel, with the grid keeping the scroll
 * position, current cell and selection. refresh pushes the grid's state to the view: a model
 * reload and layout when content changed, then colours, scroll position and the current index that
 * draws the focus rectangle. Scroll bar moves, header drags and mouse events go the other way
 * through input(). cellAt and twipsAt map those events into the grid's own twips geometry. While
 * refresh holds updating_ through UpdatingScope, the view's signal handlers return early, so the
 * view's echoes do not feed back into the grid.
 */
#include "platform/qt/GridBinding.h"

#include <algorithm>

#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include "platform/forms/Grid.h"
#include "platform/qt/Colors.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/GridTableModel.h"
#include "platform/qt/KeyMapping.h"

namespace qtfront {

namespace {
// 240 twips is 16 pixels at 15 twips per pixel; applyLayout uses the larger of this and
// RowHeightMin as the height all rows share.
constexpr int kDefaultRowHeight = 240;  // twips, the grid's row height when none is set
}

// The view's own selection, editing, autoscroll and tab navigation are switched off because the
// grid, not the view, owns the current cell and the selection; the model is a child of the view.
GridBinding::GridBinding(FormWindow& window, forms::Grid& grid)
    : ControlBinding(window, grid), grid_(grid), view_(new QTableView) {
    model_ = new GridTableModel(grid_, view_);
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-item scrolling makes each scroll bar value a count of shown rows or columns, which
    // followScroll and scrollFromView rely on.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setAutoScroll(false);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideNone);
    view_->setCornerButtonEnabled(false);
    view_->setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mouseMove see moves with no button held, so the grid gets userMouseMove as the
    // pointer passes over cells.
    view_->viewport()->setMouseTracking(true);

    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->viewport()->setMouseTracking(true);

    setWidget(view_);
    // Presses, moves and double clicks on the header row reach the grid as well as those on the
    // cells.
    mouseSources_.insert(header->viewport());

    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridBinding::scrollFromView);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridBinding::scrollFromView);
    // A user drag of a column border writes the new width back in twips, e.g. 100 pixels become
    // 1500 twips; widths that applyLayout sets during refresh are skipped through updating_.
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (updating_ || detached_) return;
        input([this, col, size] { grid_.setColWidth(col, static_cast<int>(toTwips(size))); });
    });
}

// The model then drops its grid pointer and resets to empty, so the view stops reading a grid
// whose form is unloading.
void GridBinding::detach() {
    ControlBinding::detach();
    model_->detach();
}

// The model only records the focus; the repaint redraws the cells whose highlight depends on it.
void GridBinding::focusChanged(bool hasFocus) {
    if (detached_) return;
    model_->setViewHasFocus(hasFocus);
    view_->viewport()->update();
}

// The reload and applyLayout must come before followScroll and the current index, which read the
// row counts, hidden columns and hiddenRows_ they set.
void GridBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    if (changes.content) {
        model_->reload();
        applyLayout();
    }
    const QColor background = toQColor(grid_.BackColorBkg());
    if (view_->palette().color(QPalette::Base) != background) {
        // The area beyond the last row and column.
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Base, background);
        view_->setPalette(palette);
    }
    const QString lines = QStringLiteral("QTableView { gridline-color: %1; }").arg(toQColor(grid_.GridColor()).name());
    if (view_->styleSheet() != lines) view_->setStyleSheet(lines);
    followScroll();
    // The focus rectangle is drawn on the view's current index.
    const int row = model_->viewRow(grid_.Row());
    const QModelIndex current = grid_.FocusRect() && row >= 0 ? model_->index(row, grid_.Col()) : QModelIndex();
    if (view_->selectionModel()->currentIndex() != current) {
        view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    if ((changes.all || changes.has("Row")) && current.isValid()) {
        // The grid scrolled the row into its own height; the view may be a row
        // shorter (a horizontal scroll bar, the header), so make sure it shows
        // the row fully too, and tell the grid the top row the view settled on:
        // the next refresh must not scroll back to the grid's.
        const int topBefore = view_->rowAt(0);
        view_->scrollTo(current, QAbstractItemView::EnsureVisible);
        // Queued, not called now: updating_ is still set inside this refresh, so a direct call to
        // scrollFromView would return at once.
        if (view_->rowAt(0) != topBefore)
            QMetaObject::invokeMethod(this, &GridBinding::scrollFromView, Qt::QueuedConnection);
    }
    // Cell texts and colours are read from the grid at paint time and the model reports no
    // per-cell changes, so both viewports are repainted on every refresh.
    view_->viewport()->update();
    view_->horizontalHeader()->viewport()->update();
    // Only a tip already on screen is updated here; otherwise the next ToolTip event in
    // eventFilter shows it.
    if (changes.has("ToolTipText") && QToolTip::isVisible()) {
        const QString tip = QString::fromStdString(grid_.ToolTipText());
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(QCursor::pos(), tip, view_->viewport());
    }
}

// A column's width is ColWidth in pixels, widened to fit its heading: 300 twips is 20 pixels, but
// a heading needing 45 pixels gets 45. Width 0 hides the column; a negative width shows it and
// leaves its width as it was.
void GridBinding::applyLayout() {
    QHeaderView* header = view_->horizontalHeader();
    header->setVisible(model_->hasHeaderRow());
    if (model_->hasHeaderRow()) header->setFixedHeight(std::max(1, toPixels(grid_.RowHeight(0))));
    header->setSectionResizeMode(grid_.AllowUserResizing() ? QHeaderView::Interactive : QHeaderView::Fixed);
    const int cols = model_->columnCount();
    for (int c = 0; c < cols; ++c) {
        const int width = grid_.ColWidth(c);
        view_->setColumnHidden(c, width == 0);
        if (width <= 0) continue;
        const int heading =
            model_->hasHeaderRow() ? headingWidth(*header, QString::fromStdString(grid_.TextMatrix(0, c))) : 0;
        view_->setColumnWidth(c, std::max({1, toPixels(width), heading}));
    }
    // One height for all rows; only rows the module sized itself are set one by one.
    const int standard = std::max(kDefaultRowHeight, grid_.RowHeightMin());
    view_->verticalHeader()->setDefaultSectionSize(std::max(1, toPixels(standard)));
    hiddenRows_.clear();
    const int rows = model_->rowCount();
    for (int r = 0; r < rows; ++r) {
        const int height = grid_.RowHeight(model_->gridRow(r));
        if (height == standard) continue;
        if (height == 0) {
            view_->setRowHidden(r, true);
            hiddenRows_.push_back(r);
        } else {
            view_->setRowHeight(r, std::max(1, toPixels(height)));
        }
    }
}

// Hidden rows take no scroll bar step: with top at view row 10 and hiddenRows_ {2, 5, 12}, two lie
// above it and the value becomes 8.
void GridBinding::followScroll() {
    const int top = model_->viewRow(grid_.TopRow());
    if (top >= 0 && top < model_->rowCount() && view_->rowAt(0) != top) {
        QScrollBar* bar = view_->verticalScrollBar();
        // The scroll bar counts only the rows that are shown.
        const auto hiddenAbove = std::lower_bound(hiddenRows_.begin(), hiddenRows_.end(), top) - hiddenRows_.begin();
        // A grid scrolled to its end shows its last row whole; so does the
        // view, which may hold a row fewer than the grid reckons.
        const bool atEnd = grid_.TopRow() >= grid_.maxTopRow();
        // At the grid's last top row the bar goes to its maximum instead, and is left alone if
        // already there, so the view's own last page is not pulled back.
        if (!(atEnd && bar->value() == bar->maximum()))
            bar->setValue(atEnd ? bar->maximum() : top - static_cast<int>(hiddenAbove));
    }
    const int left = grid_.LeftCol();
    // The horizontal value is the number of shown columns left of LeftCol; a hidden LeftCol is not
    // scrolled to.
    if (left >= 0 && left < model_->columnCount() && !view_->isColumnHidden(left) && view_->columnAt(0) != left) {
        int shown = 0;
        for (int c = 0; c < left; ++c)
            if (!view_->isColumnHidden(c)) ++shown;
        view_->horizontalScrollBar()->setValue(shown);
    }
}

// Turns the view's first visible row and column into grid indices and hands them to the grid,
// skipping any that fall in the fixed rows or columns, out of range, or already current; top is -1
// when the view has no rows.
void GridBinding::scrollFromView() {
    if (updating_ || detached_) return;
    const int topView = view_->rowAt(0);
    const int leftView = view_->columnAt(0);
    const int top = topView >= 0 ? model_->gridRow(topView) : -1;
    input(
        [this, top, leftView] {
            if (top >= grid_.FixedRows() && top < grid_.Rows() && top != grid_.TopRow()) grid_.setTopRow(top);
            if (leftView >= grid_.FixedCols() && leftView < grid_.Cols() && leftView != grid_.LeftCol())
                grid_.setLeftCol(leftView);
        },
        false);
}

// On the cells the view row is shifted by gridRow; on the header the row is 0 and the column is
// the section under x, false past the last section. Any other widget gives false, so twipsAt falls
// back to the base mapping.
bool GridBinding::cellAt(QObject* watched, const QPointF& pos, int& row, int& col) const {
    const QPoint p = pos.toPoint();
    if (watched == view_->viewport()) {
        const QModelIndex index = view_->indexAt(p);
        if (!index.isValid()) return false;
        row = model_->gridRow(index.row());
        col = index.column();
        return true;
    }
    if (watched == view_->horizontalHeader()->viewport() && model_->hasHeaderRow()) {
        col = view_->horizontalHeader()->logicalIndexAt(p.x());
        row = 0;
        return col >= 0;
    }
    return false;
}

// The offset inside the Qt cell is clamped to the grid cell's extent, so a column widened for its
// heading still lands in the grid's cell: 30 pixels into a 300-twip column gives 450 twips,
// clamped to 299.
TwipsPoint GridBinding::twipsAt(QObject* watched, const QPointF& pos) const {
    int row = 0, col = 0;
    if (!cellAt(watched, pos, row, col)) return ControlBinding::twipsAt(watched, pos);
    // A point inside the same cell of the grid's own geometry, so that the
    // grid's hit test (MouseRow, MouseCol) finds the cell the user points at.
    const QPoint p = pos.toPoint();
    double dx = 0, dy = 0;
    if (watched == view_->viewport()) {
        const QRect cell = view_->visualRect(model_->index(model_->viewRow(row), col));
        dx = p.x() - cell.left();
        dy = p.y() - cell.top();
    } else {
        dx = p.x() - view_->horizontalHeader()->sectionViewportPosition(col);
        dy = p.y();
    }
    const float x = static_cast<float>(grid_.ColPos(col)) +
                    std::clamp(toTwips(dx), 0.0f, static_cast<float>(std::max(0, grid_.ColWidth(col) - 1)));
    const float y = static_cast<float>(grid_.RowPos(row)) +
                    std::clamp(toTwips(dy), 0.0f, static_cast<float>(std::max(0, grid_.RowHeight(row) - 1)));
    return {x, y};
}

bool GridBinding::eventFilter(QObject* watched, QEvent* event) {
    if (!detached_ && event->type() == QEvent::ToolTip && watched == view_->viewport()) {
        // The module sets the grid's tool tip as the mouse moves (the text of the cell under it).
        const QString tip = QString::fromStdString(grid_.ToolTipText());
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, view_->viewport());
        return true;
    }
    if (!detached_ && event->type() == QEvent::MouseButtonDblClick && mouseSources_.count(watched)) {
        ControlBinding::mouseDoubleClick(watched, static_cast<QMouseEvent*>(event));
        return true;  // the view would otherwise move its own current cell
    }
    return ControlBinding::eventFilter(watched, event);
}

// Buttons other than left, right and middle map to 0 and are swallowed without reaching the grid.
bool GridBinding::mousePress(QObject* watched, QMouseEvent* event) {
    const int button = mouseButton(event->button());
    const bool onHeader = watched == view_->horizontalHeader()->viewport();
    if (button == 0) return true;
    // The grid's hit test works from its own scroll position: bring it to the view's first.
    scrollFromView();
    const TwipsPoint at = twipsAt(watched, event->position());
    const int shift = shiftMask(event->modifiers());
    input([this, button, shift, at] { grid_.userMouseDown(button, shift, at.x, at.y); });
    // Column borders stay draggable when the grid allows resizing.
    return !(onHeader && grid_.AllowUserResizing() && button == forms::vbLeftButton);
}

// Click follows MouseUp only when the left button is released inside the watched widget's
// rectangle.
bool GridBinding::mouseRelease(QObject* watched, QMouseEvent* event) {
    const int button = mouseButton(event->button());
    const bool onHeader = watched == view_->horizontalHeader()->viewport();
    if (button == 0) return true;
    const TwipsPoint at = twipsAt(watched, event->position());
    const int shift = shiftMask(event->modifiers());
    auto* w = static_cast<QWidget*>(watched);
    const bool click = button == forms::vbLeftButton && w->rect().contains(event->position().toPoint());
    input([this, button, shift, at, click] {
        grid_.userMouseUp(button, shift, at.x, at.y);
        if (click) grid_.Click();
    });
    return !(onHeader && grid_.AllowUserResizing() && button == forms::vbLeftButton);
}

// The cell under the mouse is found now, in the view's geometry, and captured; the header is
// excluded so a border drag never extends the selection.
bool GridBinding::mouseMove(QObject* watched, QMouseEvent* event) {
    const bool onHeader = watched == view_->horizontalHeader()->viewport();
    const TwipsPoint at = twipsAt(watched, event->position());
    const int buttons = mouseButtons(event->buttons());
    const int shift = shiftMask(event->modifiers());
    int row = -1, col = -1;
    const bool overCell = !onHeader && cellAt(watched, event->position(), row, col);
    const bool dragging = (buttons & forms::vbLeftButton) != 0 && overCell;
    input(
        [this, buttons, shift, at, dragging, row, col] {
            grid_.userMouseMove(buttons, shift, at.x, at.y);
            // Dragging with the left button extends the selection to the cell under the mouse.
            if (dragging && row >= grid_.FixedRows() && col >= grid_.FixedCols()) {
                grid_.setRowSel(row);
                // In row selection mode ColSel goes to the last column, matching the whole-row
                // highlight of isHighlighted.
                grid_.setColSel(grid_.SelectionMode() == forms::flexSelectionByRow ? grid_.Cols() - 1 : col);
            }
        },
        dragging);
    // On a resizable header every move passes on, so Qt can show the resize cursor and track the
    // drag.
    return !(onHeader && grid_.AllowUserResizing());
}

}  // namespace qtfront
