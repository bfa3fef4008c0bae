// The shared form routines: Enter as Tab, the baseline of input values, the
// two grid routines, the breakdown store's rows by item, the list-view layout
// and the godown flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/common/BreakdownStore.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Runtime.h"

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
        // Only txtFirst routes its keystrokes through SendTabOnEnter. The Enter test therefore
        // starts its focus there, and no other control on this form gets that handler.
        txtFirst.KeyPress = [](int& KeyAscii) { SendTabOnEnter(KeyAscii); };
    }

protected:
    // The combo gets two entries, so list index 1 is the second one, whose text StoreControlValues
    // is expected to store as the Tag. The list view gets 16 columns, which is as far as the
    // layout test indexes (column 16).
    void initializeComponent() override {
        cboShop.AddItem("Harbour Street Shop");
        cboShop.AddItem("Market Square Canteen");
        for (int i = 0; i < 16; ++i) lvwDespatch.ColumnHeaders().Add("Column " + std::to_string(i));
    }
};

class FormUtilitiesTest : public ModuleTest {
protected:
    // The form is shown, and posted work is run so that the loaded form is ready before a test
    // touches it. The looping tests unload the form at the end of each case and call this again
    // for the next one.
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
    // SendTabOnEnter posts a Tab rather than moving the focus at once. That is why the posted work
    // must run before the active control is checked, and why the focus ends on txtSecond, the
    // input after txtFirst.
    form.userKey(*forms::parseKeyName("Enter"));
    platform.runPosted();
    EXPECT_EQ(form.ActiveControl(), &form.txtSecond);
}

TEST_F(FormUtilitiesTest, SendTabOnEnterIgnoresEveryOtherKey) {
    showInputs();
    // These are Tab, line feed, Escape, space, apostrophe, the digit zero, upper and lower A, and
    // 255. None of them is the carriage return 13, so none may leave anything posted.
    for (int key : {9, 10, 27, 32, 39, 48, 65, 97, 255}) {
        SendTabOnEnter(key);
        EXPECT_FALSE(platform.hasPosted()) << "key " << key;
    }
    // Only 13, the code Enter produces as KeyAscii, posts a keystroke.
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
    // StoreControlValues writes each input's value into its Tag as the baseline that FormChanged
    // later compares against. Text stores its text, a combo stores its chosen entry's text, and a
    // check box stores "1" when checked. Option buttons store "-1" for true and "0" for false. A
    // label gets no Tag.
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
    // A change counts for texts, combos, check boxes and options. It does not count for blanks
    // added around an otherwise equal text, so texts are compared trimmed. A label caption and a
    // grid cell do not count either.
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
        // Every case starts from the same four stored values, so each change is measured against
        // one known baseline. The form is unloaded after the case before the next one shows it.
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
    // The expected row is an in/out value. 7 is beyond every grid built here (at most 5 rows), so
    // when nothing is found, a 7 left in place proves the routine did not write the row.
    int row;  // expected row (7 = untouched)
};

TEST_F(FormUtilitiesTest, FindDuplicateInGridColumnReportsTheLaterRowOfTheFirstPair) {
    // The comparison ignores case and surrounding blanks, and two empty cells count as a pair. For
    // A, B, B, A, the pair starting at row 1 (A with row 4) wins over B at rows 2 and 3, and its
    // later row, 4, is reported.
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
        // There is one fixed header row plus one row per value. Values go into column 1 from row 1
        // down, and columns 0 and 2 stay empty.
        grid.setRows(1 + static_cast<int>(c.column.size()));
        for (std::size_t i = 0; i < c.column.size(); ++i) grid.setTextMatrix(static_cast<int>(i) + 1, 1, c.column[i]);
        int row = 7;
        EXPECT_EQ(FindDuplicateInGridColumn(grid, 1, row), c.found) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
        form.unload();
    }
}

// ---- BreakdownStore ---------------------------------------------------------------------------

/// The flxLines grid as a store: item id in column 0, a tag in column 1.
forms::Grid& emptyStore(frmInputs& form) {
    // Only the header row is left, so data rows start at 1 and AddItem appends directly below it.
    forms::Grid& grid = form.flxLines;
    grid.setCols(2);
    grid.setFixedRows(1);
    grid.setRows(1);
    return grid;
}

std::vector<std::string> tags(const forms::Grid& grid) {
    std::vector<std::string> out;
    // Column 1 of every data row is read in grid order, so comparing the result checks both which
    // rows remain and their order.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) out.push_back(grid.TextMatrix(row, 1));
    return out;
}

TEST_F(FormUtilitiesTest, BreakdownStoreRemovesAnItemsRowsAndKeepsTheOthersInOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> rows;  // item id and tag
        std::int32_t removed;
        std::vector<std::string> left;
    };
    // "66" is a different item from 6 even though it shares the digit. Ids are read as numbers, so
    // "06", " 6" and "6.0" all count as item 6. The cases cover scattered and adjacent runs, the
    // first and last rows, every row, and no row.
    const Case cases[] = {
        {"rows apart and together", {"6\ta", "6\tb", "7\tc", "6\td", "6\te", "66\tf"}, 6, {"c", "f"}},
        {"the last rows", {"7\ta", "6\tb", "6\tc"}, 6, {"a"}},
        {"the first row", {"6\ta", "7\tb", "8\tc"}, 6, {"b", "c"}},
        {"every row", {"6\ta", "6\tb"}, 6, {}},
        {"the only row", {"6\ta"}, 6, {}},
        {"no row of the item", {"7\ta"}, 6, {"a"}},
        {"ids read as numbers", {"06\ta", " 6\tb", "6.0\tc", "7\td"}, 6, {"d"}},
    };
    for (const Case& c : cases) {
        frmInputs& form = showInputs();
        forms::Grid& grid = emptyStore(form);
        // The store is built over the empty grid before any rows exist. The rows then go in with
        // AddItem directly, so the store must find rows it never appended itself.
        BreakdownStore store(grid, 0);
        for (const char* row : c.rows) grid.AddItem(row);
        store.RemoveRows(c.removed);
        EXPECT_EQ(tags(grid), c.left) << c.what;
        // Removing every data row must not take the fixed header row with it.
        EXPECT_EQ(grid.FixedRows(), 1) << c.what;
        EXPECT_TRUE(store.RowsOf(c.removed).empty()) << c.what;
        // The rows left are still found by their item after the removal.
        for (int row = 1; row < grid.Rows(); ++row) {
            // The row's id is read with Val then CLng, as the cases expect ids to be matched. The
            // store must still list this row under that item, so its row numbers must have shifted
            // with the removals.
            const std::vector<int>& found = store.RowsOf(vb::CLng(vb::Val(grid.TextMatrix(row, 0))));
            EXPECT_NE(std::find(found.begin(), found.end(), row), found.end()) << c.what << " row " << row;
        }
        form.unload();
    }
}

// Rows added and removed through the store, and rows changed on the grid
// behind its back, in a seeded random order: after every change each item's
// rows are the ones a reading of the whole grid finds, and the grid's order is
// the order the rows were added in with the removed ones left out.
TEST_F(FormUtilitiesTest, BreakdownStoreFindsEveryItemsRowsWhateverChangedTheGrid) {
    frmInputs& form = showInputs();
    forms::Grid& grid = emptyStore(form);
    BreakdownStore store(grid, 0);
    std::vector<std::pair<std::int32_t, std::string>> expected;  // item and tag of each row, in order
    // The fixed seed makes all 600 steps repeat identically on every run, so a failing step number
    // can be reproduced.
    std::mt19937 random(13);
    int nextTag = 0;
    for (int step = 0; step < 600; ++step) {
        // Only items 1 to 6 are used, so removals often hit an item with several rows, some added
        // through the store and some behind its back.
        const std::int32_t item = static_cast<std::int32_t>(random() % 6) + 1;
        // Tags count up from 1 and never repeat, so the numeric sort below has exactly one
        // expected order.
        const std::string tag = std::to_string(++nextTag);
        std::string change;
        // Out of 10 draws: four append through the store, two remove an item's rows, one appends
        // on the grid, one inserts at row 1, one sorts, and the tenth may empty the grid.
        switch (random() % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                change = "a row added through the store";
                grid.setTextMatrix(store.AppendRow(item), 1, tag);
                expected.emplace_back(item, tag);
                break;
            case 4:
            case 5:
                change = "an item's rows removed";
                store.RemoveRows(item);
                std::erase_if(expected, [&](const auto& row) { return row.first == item; });
                break;
            case 6:
                change = "a row added on the grid";
                grid.AddItem(std::to_string(item) + "\t" + tag);
                expected.emplace_back(item, tag);
                break;
            case 7:
                change = "a row inserted on the grid";
                // With no data row, inserting at row 1 is skipped, and continue skips this step's
                // checks too.
                if (grid.Rows() < 2) continue;
                grid.AddItem(std::to_string(item) + "\t" + tag, 1);
                expected.emplace(expected.begin(), item, tag);
                break;
            case 8:
                change = "the grid sorted by tag, last first";
                if (grid.Rows() < 2) continue;
                // The sort starts at row 1 so the header stays put. Because the tags are unique,
                // the model's descending stable_sort produces the same order the grid must show.
                grid.setRow(1);
                grid.setCol(1);
                grid.setSort(forms::flexSortNumericDescending);
                std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
                    return std::stoi(a.second) > std::stoi(b.second);
                });
                break;
            default:
                // Only one draw in four of the tenth case empties the grid, about once every 40
                // steps, so the grid usually grows for a while between emptyings.
                if (random() % 4 != 0) continue;
                change = "the grid emptied";
                grid.Clear();
                // Clear is followed by setRows(1), which leaves only the header row, matching the
                // model's empty list.
                grid.setRows(1);
                expected.clear();
                break;
        }
        std::vector<std::string> expectedTags;
        for (const auto& row : expected) expectedTags.push_back(row.second);
        ASSERT_EQ(tags(grid), expectedTags) << "step " << step << ": " << change;
        // After each step, the store's rows for every item must equal a full scan of the grid.
        // This includes appends, insertions, sorts and emptyings that bypassed the store.
        for (std::int32_t each = 1; each <= 6; ++each) {
            std::vector<int> scanned;
            for (int row = 1; row < grid.Rows(); ++row)
                if (vb::CLng(vb::Val(grid.TextMatrix(row, 0))) == each) scanned.push_back(row);
            ASSERT_EQ(store.RowsOf(each), scanned) << "step " << step << ": " << change << ", item " << each;
        }
    }
}

// ---- ApplyListViewLayout / GodownHasLocations (demo database) -----------------------------------

TEST_F(FormUtilitiesTest, ApplyListViewLayoutSetsWidthsAndAlignmentsFromTheStoredLayout) {
    // The layout and godown routines are exercised through FrmMaster's connection, so each of
    // these tests first points it at the test database.
    forms::Forms::get<FrmMaster>().adocon = connection;
    frmInputs& form = showInputs();
    // The entry form's transaction name, in any letter case of the module name.
    ApplyListViewLayout("SPECIALDESPATCHTOSHOP", form.lvwDespatch, "SpecialDespatchToShop");
    const forms::ColumnHeaderCollection& columns = form.lvwDespatch.ColumnHeaders();
    // ColumnHeaders is indexed from 1 here, so each header sits one above the lvwcolid noted
    // beside it.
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
    // Column 3's width is taken before the call and must be unchanged after it, because no stored
    // layout matches either name.
    const int before = form.lvwDespatch.ColumnHeaders()(3).Width();
    // A name with an apostrophe is only ever a value in the statement.
    ApplyListViewLayout("NO SUCH SCREEN'", form.lvwDespatch, "x' or '1'='1");
    EXPECT_EQ(form.lvwDespatch.ColumnHeaders()(3).Width(), before);
}

TEST_F(FormUtilitiesTest, GodownHasLocationsReadsTheGodownFlag) {
    forms::Forms::get<FrmMaster>().adocon = connection;
    // The flag is read per godown id: 1 has locations and 2 has none.
    EXPECT_TRUE(GodownHasLocations(1));
    EXPECT_FALSE(GodownHasLocations(2));
    EXPECT_FALSE(GodownHasLocations(99));  // no godown row: no value counts as false
}

}  // namespace
}  // namespace despatch
