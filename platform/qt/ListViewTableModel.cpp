/*
 * Presents the list view to Qt as a flat table read on demand. Only the row and column counts are
 * cached; reload takes them inside a model reset, and each data() call reads the item, sub-item
 * and column header from the control. Highlight colours replace Qt selection and come from
 * SelectedItem, FullRowSelect, HideSelection and the focus flag the binding sets. After detach the
 * list pointer is null, the counts are zero, and data and headerData return empty values.
 */
#include "platform/qt/ListViewTableModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "platform/forms/ListView.h"
#include "platform/qt/Colors.h"

namespace qtfront {

namespace {

// Only the right and centre values are mapped; every other value aligns left. All cells are
// centred vertically.
Qt::Alignment columnAlignment(int lvwAlignment) {
    switch (lvwAlignment) {
        case forms::lvwColumnRight: return Qt::AlignRight | Qt::AlignVCenter;
        case forms::lvwColumnCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

ListViewTableModel::ListViewTableModel(forms::ListView& list, QObject* parent)
    : QAbstractTableModel(parent), list_(&list) {
    reload();
}

// Reading the counts between beginResetModel and endResetModel makes views drop every index they
// hold. contentSeen is called on the list before the counts are read.
void ListViewTableModel::reload() {
    beginResetModel();
    if (list_) {
        list_->contentSeen();
        rows_ = list_->ListItems().Count();
        cols_ = list_->ColumnHeaders().Count();
    } else {
        rows_ = cols_ = 0;
    }
    endResetModel();
}

// A null list_ makes reload set both counts to 0.
void ListViewTableModel::detach() {
    list_ = nullptr;
    reload();
}

int ListViewTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int ListViewTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

// This requires a non-null list_; data checks it before calling here. row counts from 0 and Index
// from 1. Column 0 of the selected row is always highlighted, and the other columns only under
// FullRowSelect.
bool ListViewTableModel::highlighted(int row, int col) const {
    const forms::ListItem* selected = list_->SelectedItem();
    if (!selected || selected->Index() != row + 1) return false;
    if (list_->HideSelection() && !viewHasFocus_) return false;
    return col == 0 || list_->FullRowSelect();
}

QVariant ListViewTableModel::data(const QModelIndex& index, int role) const {
    if (!list_ || !index.isValid()) return {};
    const int row = index.row(), col = index.column();
    const forms::ListItemCollection& items = list_->ListItems();
    // The cached counts can outrun the control until the next reload, so indexes past the live
    // counts give no data.
    if (row >= items.Count() || col >= list_->ColumnHeaders().Count()) return {};
    forms::ListItem& item = items.Item(row + 1);
    // Sub-item objects exist only once written; reading never creates them.
    forms::ListSubItem* sub = col > 0 && col <= item.subItemCount() ? &item.ListSubItems(col) : nullptr;
    switch (role) {
        case Qt::DisplayRole:
            if (col == 0) return QString::fromStdString(item.Text());
            return sub ? QString::fromStdString(sub->Text()) : QString();
        case Qt::TextAlignmentRole:
            return static_cast<int>(columnAlignment(list_->ColumnHeaders().Item(col + 1).Alignment()));
        case Qt::ForegroundRole:
            if (highlighted(row, col)) return QGuiApplication::palette().color(QPalette::HighlightedText);
            return toQColor(col == 0 ? item.ForeColor() : sub ? sub->ForeColor() : forms::vbWindowText);
        case Qt::BackgroundRole:
            if (highlighted(row, col)) return QGuiApplication::palette().color(QPalette::Highlight);
            // The background is the list's BackColor for every cell that is not highlighted.
            return toQColor(list_->BackColor());
        case Qt::FontRole:
            if (col == 0 ? item.Bold() : sub && sub->Bold()) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole: {
            // A column with no sub-item object falls back to the item's own tip. An empty tip
            // returns no value, so no tooltip appears.
            const std::string& tip = col == 0 ? item.ToolTipText() : sub ? sub->ToolTipText() : item.ToolTipText();
            if (!tip.empty()) return QString::fromStdString(tip);
            return {};
        }
        default:
            return {};
    }
}

QVariant ListViewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!list_ || orientation != Qt::Horizontal || section >= list_->ColumnHeaders().Count()) return {};
    const forms::ColumnHeader& column = list_->ColumnHeaders().Item(section + 1);
    switch (role) {
        case Qt::DisplayRole: {
            const QString caption = QString::fromStdString(column.Text());
            // Without an elider the full caption is shown. The tooltip below always carries the
            // full caption.
            return elider_ ? elider_(section, caption) : caption;
        }
        case Qt::ToolTipRole: return QString::fromStdString(column.Text());
        case Qt::TextAlignmentRole: return static_cast<int>(columnAlignment(column.Alignment()));
        default: return {};
    }
}

}  // namespace qtfront
