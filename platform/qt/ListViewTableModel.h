#pragma once
// The list view control (report view) as a Qt table model: one row per item,
// one column per column header; column 0 is the item's text, column i its
// sub-item i. Like the grid's model it reads the control on demand.

#include <functional>

#include <QAbstractTableModel>

namespace forms {
class ListView;
}

namespace qtfront {

class ListViewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListViewTableModel(forms::ListView& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Re-reads the items and columns after a content change: one model reset.
    void reload();
    /// Stops reading the list (its form is unloading); the model becomes empty.
    void detach();

    /// Whether the view holds the keyboard focus (HideSelection hides the selection without it).
    void setViewHasFocus(bool focus) { viewHasFocus_ = focus; }
    /// Shortens a column caption to its column's width (the view knows the font and widths).
    using Elider = std::function<QString(int column, const QString& caption)>;
    void setHeaderElider(Elider elider) { elider_ = std::move(elider); }

private:
    bool highlighted(int row, int col) const;

    forms::ListView* list_;
    int rows_ = 0;
    int cols_ = 0;
    bool viewHasFocus_ = false;
    Elider elider_;
};

}  // namespace qtfront
