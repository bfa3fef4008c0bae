#pragma once
// The list view control (report view) as a QTableView over
// ListViewTableModel. As with the grid, the view only shows the control's
// state: clicks select through the control (ItemClick, Click), header clicks
// raise ColumnClick, keys go to the form.

#include <QTableView>

#include "platform/qt/ControlBinding.h"

namespace forms {
class ListView;
}

namespace qtfront {

class ListViewTableModel;

class ListViewBinding : public ControlBinding {
    Q_OBJECT
public:
    ListViewBinding(FormWindow& window, forms::ListView& list);
    void refresh(const Changes& changes) override;
    void detach() override;
    void focusChanged(bool hasFocus) override;

    QTableView* view() const { return view_; }
    ListViewTableModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool mousePress(QObject* watched, QMouseEvent* event) override;
    bool mouseRelease(QObject* watched, QMouseEvent* event) override;

private:
    void applyLayout();

    forms::ListView& list_;
    QTableView* view_;
    ListViewTableModel* model_;
};

}  // namespace qtfront
