// What the windows look like and how they size: disabled controls in a
// coloured frame look disabled, headings, message box titles and frame
// captions are whole, sizable windows grow with their grids, and a row a
// grid scrolls to is shown whole.

#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "platform/qt/ControlBinding.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/SimpleBindings.h"
#include "tests/qt/QtTestSupport.h"

namespace qtfront::test {
namespace {

constexpr forms::OleColor kNavy = 0x800000;  // the colour scheme's frame text, 0x00BBGGRR

/// The quantity dialog's shape: buttons inside a frame the colour scheme
/// painted, one of them disabled; a list with narrow columns; a sizable
/// register-like part: a grid that takes the room and buttons at the bottom.
class LookForm : public LoggedForm {
public:
    forms::Frame fraActions{*this, "fraActions"};
    forms::CommandButton cmdAdd{*this, "cmdAdd"};
    forms::CommandButton cmdDeduct{*this, "cmdDeduct"};
    forms::CommandButton cmdOwnColour{*this, "cmdOwnColour"};
    forms::ListView lvwLines{*this, "lvwLines"};
    forms::Grid flexMaster{*this, "flexMaster"};
    forms::CommandButton cmdNew{*this, "cmdNew"};
    forms::CommandButton cmdClose{*this, "cmdClose"};

    LookForm() : LoggedForm("frmLook") {}
    ~LookForm() override { forceUnload(); }

protected:
    void initializeComponent() override {
        setCaption("Look");
        setWidth(9000);
        setHeight(7500);
        fraActions.setCaption("Actions");
        fraActions.setForeColor(kNavy);
        fraActions.Move(120, 60, 4000, 900);
        for (forms::CommandButton* b : {&cmdAdd, &cmdDeduct, &cmdOwnColour}) b->setContainer(&fraActions);
        cmdAdd.setCaption("&Add");
        cmdAdd.Move(120, 360, 1100, 375);
        cmdAdd.setEnabled(false);
        cmdDeduct.setCaption("&Deduct");
        cmdDeduct.Move(1320, 360, 1100, 375);
        cmdOwnColour.setCaption("&Own");
        cmdOwnColour.setForeColor(0x0000FF);
        cmdOwnColour.Move(2520, 360, 1100, 375);
        cmdOwnColour.setEnabled(false);

        lvwLines.Move(4300, 60, 4500, 900);
        forms::ColumnHeaderCollection& columns = lvwLines.ColumnHeaders();
        columns.Add("id", 0);
        columns.Add("SlNo", 300);
        columns.Add("Invoice Conversion", 600);
        columns.Add("Item Name", 2400);

        flexMaster.Move(120, 1100, 8640, 5000);
        flexMaster.setAnchor(forms::anchorAll);
        flexMaster.setCols(3);
        flexMaster.setFixedCols(0);
        flexMaster.setTextMatrix(0, 0, "Id");
        flexMaster.setTextMatrix(0, 1, "Despatch Conversion");
        flexMaster.setTextMatrix(0, 2, "Remarks");
        flexMaster.setColWidth(0, 0);
        flexMaster.setColWidth(1, 500);
        flexMaster.setColWidth(2, 4000);
        cmdNew.setCaption("&New");
        cmdNew.Move(120, 6300, 1100, 375);
        cmdNew.setAnchor(forms::anchorLeft | forms::anchorBottom);
        cmdClose.setCaption("&Close");
        cmdClose.Move(7660, 6300, 1100, 375);
        cmdClose.setAnchor(forms::anchorRight | forms::anchorBottom);
    }
};

class LookAndSize : public QtFixture {
protected:
    LookForm form;
};

TEST_F(LookAndSize, ADisabledButtonInAColouredFrameLooksDisabled) {
    FormWindow& window = show(form);
    const QColor navy = QColor(0, 0, 0x80);
    const QColor disabledText = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(disabledText, navy);
    const auto text = [&](const char* name, QPalette::ColorGroup group) {
        return widget<QPushButton>(window, name)->palette().color(group, QPalette::ButtonText);
    };
    // The frame's colour reaches the enabled buttons inside it...
    EXPECT_EQ(text("cmdDeduct", QPalette::Active), navy);
    EXPECT_EQ(text("cmdAdd", QPalette::Active), navy);
    // ...but not the disabled look, nor that of a button with a colour of its own.
    EXPECT_EQ(text("cmdAdd", QPalette::Disabled), disabledText);
    EXPECT_EQ(text("cmdOwnColour", QPalette::Active), QColor(0xFF, 0, 0));
    EXPECT_EQ(text("cmdOwnColour", QPalette::Disabled), disabledText);
    // Enabling and disabling again follows.
    form.cmdAdd.setEnabled(true);
    settle();
    EXPECT_TRUE(widget<QPushButton>(window, "cmdAdd")->isEnabled());
    form.cmdDeduct.setEnabled(false);
    settle();
    EXPECT_FALSE(widget<QPushButton>(window, "cmdDeduct")->isEnabled());
    EXPECT_EQ(text("cmdDeduct", QPalette::Disabled), disabledText);
}

TEST_F(LookAndSize, EveryHeadingIsShownWhole) {
    FormWindow& window = show(form);
    auto* list = widget<QTableView>(window, "lvwLines");
    auto* grid = widget<QTableView>(window, "flexMaster");
    ASSERT_TRUE(list && grid);
    const QFontMetrics metrics = list->horizontalHeader()->fontMetrics();
    for (int column : {1, 2, 3}) {
        const QString heading = QString::fromStdString(form.lvwLines.ColumnHeaders().Item(column + 1).Text());
        SCOPED_TRACE(heading.toStdString());
        EXPECT_GE(list->horizontalHeader()->sectionSize(column), metrics.horizontalAdvance(heading));
        EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), heading) << "elided";
    }
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_GE(grid->horizontalHeader()->sectionSize(1),
              grid->horizontalHeader()->fontMetrics().horizontalAdvance("Despatch Conversion"));
    EXPECT_TRUE(grid->isColumnHidden(0));
    // A column wide enough keeps the width the form gave it.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(2), toPixels(4000));
}

TEST_F(LookAndSize, AMessageBoxIsWideEnoughForItsTitle) {
    const QString title = QStringLiteral("Qo-ra Velmoran 5.0");
    int width = 0, needed = 0;
    QTimer::singleShot(20, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        width = box->width();
        needed = titleBarWidth(box->windowTitle(), box->font());
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(showMessageBox("No match found", forms::vbInformation, title.toStdString()), forms::vbOK);
    ASSERT_GT(needed, QFontMetrics(QApplication::font()).horizontalAdvance(title));
    EXPECT_GE(width, needed);
}

/// Rows of the image that hold a pixel differing from the background, in columns [from, to).
std::vector<int> inkedRows(const QImage& image, int from, int to, const QColor& background) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (image.pixelColor(x, y) != background) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(LookAndSize, AFrameCaptionSitsOnTheFramesTopBorder) {
    FormWindow& window = show(form);
    auto* frame = qobject_cast<FrameBox*>(window.widgetOf("fraActions"));
    ASSERT_NE(frame, nullptr);
    const QImage image = frame->grab().toImage();
    const QColor background = image.pixelColor(frame->width() - 12, 1);  // above the border
    const QRect caption = frame->captionRect();
    ASSERT_FALSE(caption.isEmpty());
    // The caption's ink, and the first line drawn to the right of it (the top border).
    const std::vector<int> text = inkedRows(image, caption.left(), caption.right(), background);
    ASSERT_FALSE(text.empty());
    const std::vector<int> border = inkedRows(image, caption.right() + 10, frame->width() - 10, background);
    ASSERT_FALSE(border.empty());
    EXPECT_GT(border.front(), text.front()) << "the border runs above the caption";
    EXPECT_LT(border.front(), text.back()) << "the caption sits above the border, not on it";
}

TEST_F(LookAndSize, ASizableWindowGrowsWithItsGridAndKeepsItsDesignAsTheSmallest) {
    form.ensureLoaded();
    form.setBorderStyle(forms::vbSizable);
    FormWindow& window = show(form);
    const QSize design = window.size();
    EXPECT_EQ(window.minimumSize(), design);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* grid = widget<QTableView>(window, "flexMaster");
    const QRect gridBefore = grid->geometry();
    const QRect closeBefore = window.widgetOf("cmdClose")->geometry();

    window.resize(design + QSize(300, 200));
    settle();
    EXPECT_EQ(form.Width(), 9000 + 300 * 15);
    EXPECT_EQ(form.Height(), 7500 + 200 * 15);
    EXPECT_EQ(form.flexMaster.Height(), 5000 + 200 * 15);
    EXPECT_EQ(grid->geometry().size(), gridBefore.size() + QSize(300, 200));
    EXPECT_EQ(window.widgetOf("cmdClose")->geometry().topLeft(), closeBefore.topLeft() + QPoint(300, 200));
    EXPECT_EQ(window.widgetOf("cmdNew")->geometry().left(), toPixels(120));

    window.resize(design - QSize(100, 100));  // the window manager keeps the minimum; the model does too
    settle();
    EXPECT_EQ(form.Width(), 9000);
    EXPECT_EQ(grid->geometry().size(), gridBefore.size());
}

TEST_F(LookAndSize, AFixedWindowKeepsItsSize) {
    FormWindow& window = show(form);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// ---- a row the grid scrolls to ----------------------------------------------------------------

class ScrolledGrid : public QtFixture {
protected:
    GridForm form;

    /// The row's rectangle lies wholly inside the view's viewport.
    static bool wholeInView(QTableView& view, int row) {
        const QRect cell = view.visualRect(view.model()->index(row, 1));
        return cell.isValid() && view.viewport()->rect().contains(cell);
    }
};

TEST_F(ScrolledGrid, TheSavedRowAtTheEndOfALargeRegisterIsShownWhole) {
    form.ensureLoaded();
    form.fill(200);
    // Wider columns than the grid: the view has a horizontal scroll bar the grid does not reckon with.
    form.flexMaster.setColWidth(3, 6000);
    FormWindow& window = show(form);
    auto* view = widget<QTableView>(window, "flexMaster");
    ASSERT_TRUE(view->horizontalScrollBar()->isVisible());

    // As a save appends its row: one row more, made current, scrolled to.
    form.flexMaster.AddItem("201\tGIN/1201\t2024/01/16\tNo");
    const int last = form.flexMaster.Rows() - 1;
    form.flexMaster.setRow(last);
    form.flexMaster.setTopRow(last);
    settle();
    EXPECT_TRUE(wholeInView(*view, last - 1)) << "top row " << form.flexMaster.TopRow();
    // Later refreshes (the button rule, colours) keep it in view.
    form.flexMaster.setTextMatrix(last, 2, "2024/01/17");
    settle();
    form.flexMaster.setCellForeColor(255);
    settle();
    EXPECT_TRUE(wholeInView(*view, last - 1));

    // A row further up reached with the arrow keys is shown whole as well, and stays so.
    form.flexMaster.setTopRow(1);
    form.flexMaster.setRow(1);
    settle();
    form.flexMaster.SetFocus();
    const int shownRows = view->viewport()->height() / view->rowHeight(0);
    for (int i = 0; i < shownRows + 2; ++i) QTest::keyClick(view, Qt::Key_Down);
    settle();
    const int current = form.flexMaster.Row();
    EXPECT_TRUE(wholeInView(*view, current - 1)) << "row " << current;
    form.flexMaster.setTextMatrix(current, 2, "2024/01/18");
    settle();
    EXPECT_TRUE(wholeInView(*view, current - 1)) << "row " << current;
}

}  // namespace
}  // namespace qtfront::test
