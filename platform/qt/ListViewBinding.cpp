/*
 * Binds the list view control to a QTableView that only displays the control's state. Qt
 * selection, editing and keyboard navigation by Tab are turned off, and user actions (item clicks,
 * column clicks, column resizes) are sent to the control through input(). The control's changes
 * come back as refresh() calls, which reload the model, reapply column widths, and set the scroll
 * position and current index from the control. While refresh runs, updating_ makes the header
 * signal handlers ignore the resizes refresh causes itself. After detach the handlers do nothing
 * and the model stops reading the list.
 */
#include "platform/qt/ListViewBinding.h"

#include <algorithm>

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "platform/forms/ListView.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/ListViewTableModel.h"

namespace qtfront {

namespace {
// Fixed row height in twips. With Fixed resize mode and ScrollPerItem, one scroll bar step is one
// row, which refresh relies on when it scrolls to a row index.
constexpr int kItemHeight = 255;    // twips per row of the report view
constexpr int kHeaderHeight = 300;  // twips of the column header bar
}  // namespace

ListViewBinding::ListViewBinding(FormWindow& window, forms::ListView& list)
    : ControlBinding(window, list), list_(list), view_(new QTableView) {
    clickOnRelease_ = false;  // the item click raises Click itself
    // The model is parented to the view, so it is deleted along with it.
    model_ = new ListViewTableModel(list_, view_);
    view_->setModel(model_);
    // The control's SelectedItem drives highlighting through the model's colours, so Qt's own
    // selection is switched off and only the current index is set, in refresh.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setAutoScroll(false);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mouse moves arrive even when no button is held.
    view_->viewport()->setMouseTracking(true);
    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(toPixels(kItemHeight));
    QHeaderView* header = view_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setFixedHeight(toPixels(kHeaderHeight));
    // A caption wider than its column ends in "...", as the list view's headers do
    // (the style would cut a right-aligned caption at its start).
    model_->setHeaderElider([header](int column, const QString& caption) {
        // The header style's margin is counted on both sides. If the metric were 4, a 100-pixel
        // column would elide its caption to 92 pixels.
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        return header->fontMetrics().elidedText(caption, Qt::ElideRight, header->sectionSize(column) - margin);
    });
    setWidget(view_);
    // Qt sections count from 0 and the control's columns from 1, so section 0 is ColumnHeaders
    // item 1.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (updating_ || detached_) return;
        input([this, section] { list_.userClickColumn(section + 1); });
    });
    // A user drag writes the new width back in twips. Resizes made by applyLayout happen under
    // updating_, so they are dropped here and never echoed back to the control.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (updating_ || detached_) return;
        input([this, section, size] {
            list_.ColumnHeaders().Item(section + 1).setWidth(static_cast<int>(toTwips(size)));
        });
    });
}

// Detaching the model empties it (one reset with zero rows and columns), so the view no longer
// reads the list of a form that is unloading.
void ListViewBinding::detach() {
    ControlBinding::detach();
    model_->detach();
}

// Under HideSelection the highlight depends on focus, but the model signals no data change for it,
// so the viewport is repainted by hand.
void ListViewBinding::focusChanged(bool hasFocus) {
    if (detached_) return;
    model_->setViewHasFocus(hasFocus);
    view_->viewport()->update();
}

void ListViewBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    // Content changes can change both the row and column counts, so the model is reset before the
    // column widths are applied again.
    if (changes.content) {
        model_->reload();
        applyLayout();
    }
    if (changes.has("HideColumnHeaders")) view_->horizontalHeader()->setVisible(!list_.HideColumnHeaders());
    if (changes.has("GridLines")) view_->setShowGrid(list_.GridLines());
    // firstVisibleIndex counts from 1. For example, 5 gives scroll value 4. The scroll is skipped
    // when that row is already at the top or the index is out of range.
    const int first = list_.firstVisibleIndex() - 1;
    if (first >= 0 && first < model_->rowCount() && view_->rowAt(0) != first) view_->verticalScrollBar()->setValue(first);
    // The current index follows SelectedItem, and is cleared when nothing is selected. NoUpdate
    // moves the focus cell without making a Qt selection.
    const forms::ListItem* selected = list_.SelectedItem();
    const QModelIndex current = selected ? model_->index(selected->Index() - 1, 0) : QModelIndex();
    if (view_->selectionModel()->currentIndex() != current)
        view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
}

// A column whose Width is 0 is hidden. Otherwise it gets the largest of 1 pixel, Width converted
// from twips, and headingWidth of its caption.
void ListViewBinding::applyLayout() {
    const int cols = model_->columnCount();
    const QHeaderView& header = *view_->horizontalHeader();
    for (int c = 0; c < cols; ++c) {
        const forms::ColumnHeader& column = list_.ColumnHeaders().Item(c + 1);
        const int width = column.Width();
        view_->setColumnHidden(c, width == 0);
        if (width > 0)
            view_->setColumnWidth(c, std::max({1, toPixels(width), headingWidth(header, QString::fromStdString(column.Text()))}));
    }
}

bool ListViewBinding::eventFilter(QObject* watched, QEvent* event) {
    if (!detached_ && event->type() == QEvent::MouseButtonDblClick && watched == view_->viewport()) {
        ControlBinding::mouseDoubleClick(watched, static_cast<QMouseEvent*>(event));
        return true;  // the view would otherwise move its own current item
    }
    return ControlBinding::eventFilter(watched, event);
}

// A press outside the viewport (for example on the header) goes to the base class. A press inside
// it is always consumed, so the table never moves its own current item.
bool ListViewBinding::mousePress(QObject* watched, QMouseEvent* event) {
    if (watched != view_->viewport()) return ControlBinding::mousePress(watched, event);
    const int row = view_->indexAt(event->position().toPoint()).row();
    if (event->button() == Qt::LeftButton && row >= 0) {
        // userClickItem raises MouseDown, ItemClick, MouseUp and Click in the legacy order.
        input([this, row] { list_.userClickItem(row + 1); });
        return true;
    }
    ControlBinding::mousePress(watched, event);
    return true;
}

// Releases inside the viewport are always consumed, mirroring mousePress.
bool ListViewBinding::mouseRelease(QObject* watched, QMouseEvent* event) {
    if (watched != view_->viewport()) return ControlBinding::mouseRelease(watched, event);
    // A left click on an item was complete at the press.
    if (event->button() == Qt::LeftButton && view_->indexAt(event->position().toPoint()).isValid()) return true;
    ControlBinding::mouseRelease(watched, event);
    return true;
}

}  // namespace qtfront
