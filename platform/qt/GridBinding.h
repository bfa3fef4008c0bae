#pragma once
// The grid control as a QTableView over GridTableModel. The view draws what
// the grid holds and nothing else: the current cell, the selection and the
// scroll position are the grid's, so clicks, keys and the scroll bar go to
// the grid and the view follows it. Rows have one fixed height (the grid's
// default) and there are no per-cell widgets, so 100,000 rows scroll freely.

#include <vector>

#include <QTableView>

#include "platform/qt/ControlBinding.h"

namespace forms {
class Grid;
}

namespace qtfront {

class GridTableModel;

class GridBinding : public ControlBinding {
    Q_OBJECT
public:
    GridBinding(FormWindow& window, forms::Grid& grid);
    void refresh(const Changes& changes) override;
    void detach() override;
    void focusChanged(bool hasFocus) override;

    QTableView* view() const { return view_; }
    GridTableModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool mousePress(QObject* watched, QMouseEvent* event) override;
    bool mouseRelease(QObject* watched, QMouseEvent* event) override;
    bool mouseMove(QObject* watched, QMouseEvent* event) override;
    TwipsPoint twipsAt(QObject* watched, const QPointF& pos) const override;

private:
    void applyLayout();
    void followScroll();
    void scrollFromView();
    /// The grid cell under a point of the viewport or the header, or false.
    bool cellAt(QObject* watched, const QPointF& pos, int& row, int& col) const;

    forms::Grid& grid_;
    QTableView* view_;
    GridTableModel* model_;
    std::vector<int> hiddenRows_;  // view rows of zero height, ascending
};

}  // namespace qtfront
