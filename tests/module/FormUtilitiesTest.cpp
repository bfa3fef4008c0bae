// The shared form routines: Enter as Tab, the baseline of input values, the
// two grid-column routines, the list-view layout and the godown flag.

#include <gtest/gtest.h>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"

namespace despatch {
namespace {

using testing::ModuleTest;

class frmInputs : public forms::Form {
public:
    forms::TextBox txtFirst{*this, "txtFirst"};
    forms::TextBox txtSecond{*this, "txtSecond"};
    forms::ComboBox cboShop{*this, "cboShop"};
    forms::CheckBox chkPrint{*this, "chkPrint"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::Label lblNote{*this, "lblNote"};
    forms::Grid flxLines{*this, "flxLines"};
    forms::ListView lvwDespatch{*this, "lvwDespatch"};

    frmInputs() : Form("frmInputs") {
        txtFirst.KeyPress = [](int& KeyAscii) { SendTabOnEnter(KeyAscii); };
    }

protected:
    void initializeComponent() override {
        cboShop.AddItem("Harbour Street Shop");
        cboShop.AddItem("Market Square Canteen");
        for (int i = 0; i < 16; ++i) lvwDespatch.ColumnHeaders().Add("Column " + std::to_string(i));
    }
};

class FormUtilitiesTest : public ModuleTest {
protected:
    frmInputs& showInputs() {
        frmInputs& form = forms::Forms::get<frmInputs>();
        form.Show();
        platform.runPosted();
        return form;
    }
};

// ---- SendTabOnEnter -------------------------------------------------------------------

TEST_F(FormUtilitiesTest, EnterMovesTheFocusOnAsTabDoes) {
    frmInputs& form = showInputs();
    form.txtFirst.SetFocus();
    form.userKey(*forms::parseKeyName("Enter"));
    platform.runPosted();
    EXPECT_EQ(form.ActiveControl(), &form.txtSecond);
}

TEST_F(FormUtilitiesTest, SendTabOnEnterIgnoresEveryOtherKey) {
    showInputs();
    for (int key : {9, 10, 27, 32, 39, 48, 65, 97, 255}) {
        SendTabOnEnter(key);
        EXPECT_FALSE(platform.hasPosted()) << "key " << key;
    }
    SendTabOnEnter(13);
    EXPECT_TRUE(platform.hasPosted());
}

// ---- StoreControlValues / FormChanged ------------------------------------------------

TEST_F(FormUtilitiesTest, AFormJustStoredHasNotChanged) {
    frmInputs& form = showInputs();
    form.txtFirst.setText("Rice");
    form.cboShop.setListIndex(1);
    form.chkPrint.setValue(forms::vbChecked);
    form.optDescend.setValue(true);
    StoreControlValues(form);
    EXPECT_EQ(form.txtFirst.Tag(), "Rice");
    EXPECT_EQ(form.cboShop.Tag(), "Market Square Canteen");
    EXPECT_EQ(form.chkPrint.Tag(), "1");
    EXPECT_EQ(form.optDescend.Tag(), "-1");
    EXPECT_EQ(form.optAscend.Tag(), "0");
    EXPECT_TRUE(form.lblNote.Tag().empty());
    EXPECT_FALSE(FormChanged(form));
}

TEST_F(FormUtilitiesTest, FormChangedSeesEachKindOfInput) {
    struct Case {
        const char* what;
        void (*change)(frmInputs&);
        bool changed;
    };
    const Case cases[] = {
        {"text edited", [](frmInputs& f) { f.txtSecond.setText("Tea"); }, true},
        {"blanks around a text", [](frmInputs& f) { f.txtFirst.setText("  Rice "); }, false},
        {"combo choice", [](frmInputs& f) { f.cboShop.setListIndex(0); }, true},
        {"check box", [](frmInputs& f) { f.chkPrint.setValue(forms::vbUnchecked); }, true},
        {"option chosen", [](frmInputs& f) { f.optAscend.setValue(true); }, true},
        {"label caption", [](frmInputs& f) { f.lblNote.setCaption("changed"); }, false},
        {"grid cell", [](frmInputs& f) { f.flxLines.setTextMatrix(0, 0, "x"); }, false},
    };
    for (const Case& c : cases) {
        frmInputs& form = showInputs();
        form.txtFirst.setText("Rice");
        form.cboShop.setListIndex(1);
        form.chkPrint.setValue(forms::vbChecked);
        form.optDescend.setValue(true);
        StoreControlValues(form);
        c.change(form);
        EXPECT_EQ(FormChanged(form), c.changed) << c.what;
        form.unload();
    }
}

// ---- FindDuplicateInGridColumn ----------------------------------------------------------

struct DuplicateCase {
    const char* what;
    std::vector<std::string> column;  // data rows of column 1
    bool found;
    int row;  // expected row (7 = untouched)
};

TEST_F(FormUtilitiesTest, FindDuplicateInGridColumnReportsTheLaterRowOfTheFirstPair) {
    const DuplicateCase cases[] = {
        {"one data row", {"PX1-0003"}, false, 7},
        {"all different", {"PX1-0003", "PX1-0004", "PX1-0005"}, false, 7},
        {"case and blanks ignored", {"px1-0003", "PX1-0004", " PX1-0003 "}, true, 3},
        {"first pair wins", {"A", "B", "B", "A"}, true, 4},
        {"adjacent repeat", {"A", "B", "B"}, true, 3},
        {"two empty cells", {"", "X", ""}, true, 3},
    };
    for (const DuplicateCase& c : cases) {
        frmInputs& form = showInputs();
        forms::Grid& grid = form.flxLines;
        grid.setCols(3);
        grid.setFixedRows(1);
        grid.setRows(1 + static_cast<int>(c.column.size()));
        for (std::size_t i = 0; i < c.column.size(); ++i) grid.setTextMatrix(static_cast<int>(i) + 1, 1, c.column[i]);
        int row = 7;
        EXPECT_EQ(FindDuplicateInGridColumn(grid, 1, row), c.found) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
        form.unload();
    }
}

// ---- RemoveGridRowsMatching ----------------------------------------------------------------

TEST_F(FormUtilitiesTest, RemoveGridRowsMatchingRemovesAdjacentRowsAndKeepsOthers) {
    frmInputs& form = showInputs();
    forms::Grid& grid = form.flxLines;
    grid.setCols(2);
    grid.setFixedRows(1);
    grid.setRows(1);
    for (const char* line : {"6\tPX1-0001", "6\tPX1-0002", "7\tCR-A", "6\tPX1-0003", "6\tPX1-0004", "66\tX"})
        grid.AddItem(line);
    RemoveGridRowsMatching(grid, 0, "6");
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), "CR-A");
    EXPECT_EQ(grid.TextMatrix(2, 1), "X");
}

TEST_F(FormUtilitiesTest, RemoveGridRowsMatchingComparesWithLetterCase) {
    frmInputs& form = showInputs();
    forms::Grid& grid = form.flxLines;
    grid.setCols(1);
    grid.setFixedRows(1);
    grid.setRows(1);
    for (const char* line : {"abc", "ABC", "abc "}) grid.AddItem(line);
    RemoveGridRowsMatching(grid, 0, "abc");
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), "ABC");
    EXPECT_EQ(grid.TextMatrix(2, 0), "abc ");
}

TEST_F(FormUtilitiesTest, RemoveGridRowsMatchingEmptiesAGridWhoseRowsAllMatch) {
    frmInputs& form = showInputs();
    forms::Grid& grid = form.flxLines;
    grid.setCols(2);
    grid.setFixedRows(1);
    grid.setRows(1);
    grid.AddItem("6\tPX1-0001");
    grid.AddItem("6\tPX1-0002");
    RemoveGridRowsMatching(grid, 0, "6");
    EXPECT_EQ(grid.Rows(), 1);
}

// ---- ApplyListViewLayout / GodownHasLocations (demo database) -----------------------------------

TEST_F(FormUtilitiesTest, ApplyListViewLayoutSetsWidthsAndAlignmentsFromTheStoredLayout) {
    forms::Forms::get<FrmMaster>().adocon = connection;
    frmInputs& form = showInputs();
    // The entry form's transaction name, in any letter case of the module name.
    ApplyListViewLayout("SPECIALDESPATCHTOSHOP", form.lvwDespatch, "SpecialDespatchToShop");
    const forms::ColumnHeaderCollection& columns = form.lvwDespatch.ColumnHeaders();
    EXPECT_EQ(columns(1).Width(), 600);   // lvwcolid 0
    EXPECT_EQ(columns(2).Width(), 0);     // hidden id
    EXPECT_EQ(columns(5).Width(), 3000);  // lvwcolid 4
    EXPECT_EQ(columns(6).Width(), 1500);
    EXPECT_EQ(columns(6).Alignment(), forms::lvwColumnRight);
    EXPECT_EQ(columns(16).Width(), 0);
}

TEST_F(FormUtilitiesTest, ApplyListViewLayoutLeavesAListWithoutStoredLayoutAlone) {
    forms::Forms::get<FrmMaster>().adocon = connection;
    frmInputs& form = showInputs();
    const int before = form.lvwDespatch.ColumnHeaders()(3).Width();
    // A name with an apostrophe is only ever a value in the statement.
    ApplyListViewLayout("NO SUCH SCREEN'", form.lvwDespatch, "x' or '1'='1");
    EXPECT_EQ(form.lvwDespatch.ColumnHeaders()(3).Width(), before);
}

TEST_F(FormUtilitiesTest, GodownHasLocationsReadsTheGodownFlag) {
    forms::Forms::get<FrmMaster>().adocon = connection;
    EXPECT_TRUE(GodownHasLocations(1));
    EXPECT_FALSE(GodownHasLocations(2));
    EXPECT_FALSE(GodownHasLocations(99));  // no godown row: no value counts as false
}

}  // namespace
}  // namespace despatch
