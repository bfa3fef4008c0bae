// The list view as a Qt table model: items, sub-items, headers, colours, the
// selection, item and column clicks.

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>

#include <gmock/gmock.h>

#include "platform/qt/ListViewTableModel.h"
#include "tests/qt/QtTestSupport.h"

namespace qtfront::test {
namespace {

using ::testing::ElementsAre;

// Form with a three-column list of 30 lines whose three events only append to the log, so each
// test can check which events a click raised and in what order.
class LinesForm : public LoggedForm {
public:
    forms::ListView lvwDespatch{*this, "lvwDespatch"};
    // The handlers are set in the constructor, before initializeComponent fills the list, and each
    // one logs the text of the item or column it was given.
    LinesForm() : LoggedForm("frmLines") {
        lvwDespatch.ItemClick = [this](forms::ListItem& item) { log.push_back("ItemClick(" + item.Text() + ")"); };
        lvwDespatch.ColumnClick = [this](forms::ColumnHeader& c) { log.push_back("ColumnClick(" + c.Text() + ")"); };
        lvwDespatch.Click = [this] { log.push_back("Click"); };
    }
    // Unloads the form on destruction, also when a test leaves it shown.
    ~LinesForm() override { forceUnload(); }

protected:
    void initializeComponent() override {
        setWidth(9000);
        setHeight(5000);
        lvwDespatch.Move(120, 120, 8000, 3000);
        lvwDespatch.setFullRowSelect(true);
        lvwDespatch.setHideSelection(false);
        lvwDespatch.ColumnHeaders().Add("Item", 2400);
        lvwDespatch.ColumnHeaders().Add("Qty", 1200, forms::lvwColumnRight);
        // A width of 0 is expected to hide the column in the view, not to draw it with no width.
        lvwDespatch.ColumnHeaders().Add("Hidden", 0);
        for (int i = 1; i <= 30; ++i) {
            forms::ListItem& item = lvwDespatch.ListItems().Add("Item " + std::to_string(i));
            // Sub-item 1 is the Qty column, so item 1 gets "2.000". Sub-item 2 is never set, so
            // the Hidden column's cells read as an empty string.
            item.setSubItems(1, std::to_string(i * 2) + ".000");
        }
        // Items count from 1 and rows from 0, so item 3 is row 2 in the model. The colour is
        // 0x00BBGGRR, so 0x0000FF is expected back as pure red.
        lvwDespatch.ListItems().Item(3).ListSubItems(1).setForeColor(0x0000FF);
        lvwDespatch.ListItems().Item(4).setBold(true);
    }
};

class ListViewRendering : public QtFixture {
protected:
    LinesForm form;
    // Every check goes through the view's own model, the one the widget draws from.
    QTableView* view(FormWindow& w) { return widget<QTableView>(w, "lvwDespatch"); }
    QVariant at(FormWindow& w, int row, int col, int role = Qt::DisplayRole) {
        QAbstractItemModel* m = view(w)->model();
        return m->data(m->index(row, col), role);
    }
};

TEST_F(ListViewRendering, ShowsItemsSubItemsAndHeaders) {
    FormWindow& w = show(form);
    QAbstractItemModel* m = view(w)->model();
    EXPECT_EQ(m->rowCount(), 30);
    EXPECT_EQ(m->columnCount(), 3);
    EXPECT_EQ(at(w, 0, 0).toString(), "Item 1");
    EXPECT_EQ(at(w, 0, 1).toString(), "2.000");
    EXPECT_EQ(at(w, 0, 2).toString(), "");  // a sub-item never written
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Qty");
    EXPECT_EQ(at(w, 0, 1, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(at(w, 2, 1, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(at(w, 3, 0, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(view(w)->isColumnHidden(2));
    // The 2400 form units of the Item column show as 160 pixels, 15 units to a pixel.
    EXPECT_EQ(view(w)->columnWidth(0), 160);
}

TEST_F(ListViewRendering, ClickingAnItemSelectsItThroughTheModel) {
    FormWindow& w = show(form);
    // Settling and then taking the log drops whatever showing the form raised, so only the click's
    // events remain.
    settle();
    form.take();
    QTableView* v = view(w);
    // Clicks the centre of row 4, column 1. Row 4 holds "Item 5", and Index counts from 1, hence
    // 5. ItemClick must be logged before Click.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(4, 1)).center());
    settle();
    EXPECT_THAT(form.take(), ElementsAre("ItemClick(Item 5)", "Click"));
    ASSERT_NE(form.lvwDespatch.SelectedItem(), nullptr);
    EXPECT_EQ(form.lvwDespatch.SelectedItem()->Index(), 5);
    // Full-row selection: every column of the row is highlighted.
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    EXPECT_EQ(at(w, 4, 0, Qt::BackgroundRole).value<QColor>(), highlight);
    EXPECT_EQ(at(w, 4, 1, Qt::BackgroundRole).value<QColor>(), highlight);
    // Row 3 was never selected, so its background must not be the highlight colour.
    EXPECT_NE(at(w, 3, 1, Qt::BackgroundRole).value<QColor>(), highlight);
}

TEST_F(ListViewRendering, AHeaderClickRaisesColumnClick) {
    FormWindow& w = show(form);
    settle();
    form.take();
    QHeaderView* header = view(w)->horizontalHeader();
    // x is the middle of the Qty section in viewport coordinates, so the click lands on the second
    // column header.
    const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    settle();
    EXPECT_THAT(form.take(), ElementsAre("ColumnClick(Qty)"));
}

TEST_F(ListViewRendering, RefillingIsOneResetAndKeysMoveTheSelection) {
    FormWindow& w = show(form);
    // The spy counts from here, so the clear and all 5000 additions must reach the view as a
    // single reset, not as one signal per item.
    QSignalSpy resets(view(w)->model(), &QAbstractItemModel::modelReset);
    form.lvwDespatch.ListItems().Clear();
    for (int i = 0; i < 5000; ++i) form.lvwDespatch.ListItems().Add("Line " + std::to_string(i)).setSubItems(1, "1.000");
    settle();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(view(w)->model()->rowCount(), 5000);
    form.lvwDespatch.SetFocus();
    settle();
    // End moves to the last line. Its Index is 5000 while its model row is 4999.
    QTest::keyClick(view(w), Qt::Key_End);
    settle();
    ASSERT_NE(form.lvwDespatch.SelectedItem(), nullptr);
    EXPECT_EQ(form.lvwDespatch.SelectedItem()->Index(), 5000);
    // The row 2 pixels above the viewport's bottom edge is the last one, so the view scrolled all
    // the way down.
    EXPECT_EQ(view(w)->rowAt(view(w)->viewport()->height() - 2), 4999);  // scrolled to show it
}

}  // namespace
}  // namespace qtfront::test
