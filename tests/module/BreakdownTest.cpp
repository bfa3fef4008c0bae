// The quantity dialog's breakdowns on the demo data: the location grid of
// godown 1 (allocation of a new line, rows of an edited one, OK's checks and
// the hand-back to the store), the batch grid of an expiry-tracked item and
// the serial numbers of a serial item.

#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

#include "QuantityFixture.h"

namespace despatch {
namespace {

using testing::QuantityTest;
using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

/// Replaces the data rows of a dialog grid (column 0 numbered), leaving the headings.
void setRows(forms::Grid& grid, const Rows& rows) {
    // The grid's row count is the data rows plus heading row 0, which this helper never writes to.
    grid.setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r < grid.Rows(); ++r) {
        // Every cell of the row is blanked first, so columns beyond the given cells lose any text
        // left over from earlier rows.
        for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, "");
        grid.setTextMatrix(r, 0, std::to_string(r));
        const auto& cells = rows[static_cast<std::size_t>(r - 1)];
        // The given cells start at column 1. For example, {"A-01 Dry Goods", "6", "1"} fills
        // columns 1 to 3 and leaves the rest empty.
        for (std::size_t c = 0; c < cells.size(); ++c) grid.setTextMatrix(r, static_cast<int>(c) + 1, cells[c]);
    }
}

/// The store rows of an item (its key column holding the id).
Rows storeRowsOf(const forms::Grid& store, int keyColumn, const std::string& itemId) {
    Rows rows;
    for (int r = 1; r < store.Rows(); ++r) {
        // The match is on exact text, so item "1" does not pick up rows of item "10". Rows keep
        // the store's order.
        if (store.TextMatrix(r, keyColumn) != itemId) continue;
        std::vector<std::string> cells;
        for (int c = 0; c < store.Cols(); ++c) cells.push_back(store.TextMatrix(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

class BreakdownTest : public QuantityTest {
protected:
    /// SI/HS/1001's second line becomes 2 cartons of 12 TEA100. Location 1
    /// received 60 units of it, and another despatch took 2 cartons (24
    /// units): 36 units, 3 cartons, are left there.
    void makeTeaLineInCartons() {
        // Both statements go through one execute call, separated by a semicolon.
        execute("UPDATE losSpecialInvoiceDetail SET iditemid = 2, reqqty = 24, IDPquantity = 2, idPackingTypeid = 2 "
                "WHERE idInvoiceID = 1001 AND idShopid = 1 AND idDetailID = 2;"
                "INSERT INTO loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
                "lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed, lidCancel) "
                "VALUES (5009, 1, 99, 1, 1, 2, 2, 2, 24, 1, 0)");
    }

    static Rows dialogRows(const forms::Grid& grid) {
        Rows rows;
        // Heading row 0 is skipped, so comparisons cover data rows only and ignore column titles.
        for (int r = 1; r < grid.Rows(); ++r) rows.push_back(gridRow(grid, r));
        return rows;
    }
};

// ---- locations (godown 1) ----------------------------------------------------------------------------

TEST_F(BreakdownTest, ANewLineIsAllocatedOverTheLocationsWithItsOwnQuantity) {
    // RICE5 38 of SI/MS/1002: location 1 holds 35, location 2 holds 25.
    frmDespatchToShop& entry = openNew(2, 1002);
    const int rice = lineIndexOf(entry, "RICE5");
    // The assertion stops the test when RICE5 is not on the entry's list, before a bad index could
    // reach openDialog.
    ASSERT_GT(rice, 0);
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        EXPECT_TRUE(dialog.HasLocations);
        EXPECT_TRUE(dialog.flxLocations.Visible());
        EXPECT_TRUE(dialog.lblQtyLocationWise.Visible());
        EXPECT_EQ(dialog.Height(), 7965);
        EXPECT_EQ(dialog.fraButtons.Top(), 6525);
        // Allocated while the dialog loaded, before the quantity field was filled.
        EXPECT_EQ(dialogRows(dialog.flxLocations),
                  (Rows{{"1", "A-01 Dry Goods", "35", "1", "1", "35", "1", "35.000"},
                        {"2", "A-02 Dry Goods", "3.00", "2", "1", "3.00", "1", "25.000"}}));
        EXPECT_EQ(dialog.cboLocation.ListCount(), 2);
        EXPECT_EQ(dialog.flxLocations.TextMatrix(0, 1), "Location Name");
        // Column 3 holds the location id, as the rows below show, and is hidden with a width of 0.
        EXPECT_EQ(dialog.flxLocations.ColWidth(3), 0);
        // The name column gets 60% of the grid width, rounded to the nearest whole unit by adding
        // 0.5 before truncating.
        EXPECT_EQ(dialog.flxLocations.ColWidth(1), static_cast<int>(dialog.flxLocations.Width() * 0.6 + 0.5));

        dialog.cmdOk.userClick();
        // OK accepted the allocation as it was loaded, without showing any message.
        EXPECT_TRUE(newMessages().empty());
    });
    EXPECT_EQ(lineOf(entry, "RICE5").SubItems(frmDespatchToShop::colDespatchQty), "38.000");
    // The store keeps both rows, but column 5's "3.00" becomes "3" and the stock column 7 is
    // emptied.
    EXPECT_EQ(storeRowsOf(entry.flxLocations, frmDespatchToShop::colLocItemId, "1"),
              (Rows{{"1", "A-01 Dry Goods", "35", "1", "1", "35", "1", ""},
                    {"2", "A-02 Dry Goods", "3.00", "2", "1", "3", "1", ""}}));
}

TEST_F(BreakdownTest, LocationFaultsOfThePastStayMended) {
    // Location 1 holds rice 38, exactly the line's quantity; location 2 is
    // renamed with an apostrophe and holds 7.6.
    execute("UPDATE loilocationArrivalDetails SET ladItemQty = 43 WHERE ladGodownId = 1 AND ladTransactionId = 501 "
            "AND ladDetailId = 1");
    execute("UPDATE loilocationArrivalDetails SET ladItemQty = 7.6 WHERE ladGodownId = 1 AND ladTransactionId = 501 "
            "AND ladDetailId = 2");
    // The doubled quote is SQL's escape for a single apostrophe. The name is later used in the
    // dialog's own queries, so each case also shows that the name is quoted there.
    execute("UPDATE LoiLocation SET lLocationName = 'A-02 Bob''s Dry' WHERE lLocationId = 2");
    frmDespatchToShop& entry = openNew(2, 1002);
    openDialog(entry, lineIndexOf(entry, "RICE5"), [&](frmQuantity& dialog) {
        // A location holding exactly what remains is taken whole, and no "0.00" row follows.
        EXPECT_EQ(dialogRows(dialog.flxLocations),
                  (Rows{{"1", "A-01 Dry Goods", "38", "1", "1", "38", "1", "38.000"}}));

        // In each case the despatch quantity is set, the location rows are replaced, and the
        // cursor is moved onto one quantity cell, which opens its editor. Then text is typed if
        // the case has any, and the message and the cell's final text are checked.
        struct Case {
            const char* name;
            const char* despatch;
            Rows rows;  // name, quantity, location id
            int row;    // the quantity cell typed into
            const char* typed;
            const char* message;  // nullptr: none
            const char* cell;     // the cell afterwards
        };
        // Worked values: typing 8 where location 2 holds 7.6 gives a message and cuts the cell to
        // 7.6. With a despatch of 6, the rows above sum to 2.5 + 2.5 = 5, so the last row's 9
        // becomes the balance 1 as soon as its editor opens. A row above the last keeps its 2.5.
        const Case cases[] = {
            {"the exact stock is allowed (the name is quoted)", "10",
             {{"A-01 Dry Goods", "2.4", "1"}, {"A-02 Bob's Dry", "", "2"}}, 2, "7.6", nullptr, "7.6"},
            {"above the exact stock: the exact stock", "10",
             {{"A-01 Dry Goods", "2.4", "1"}, {"A-02 Bob's Dry", "", "2"}}, 2, "8",
             "Information: Only 7.6 items available in this location", "7.6"},
            {"the balance of the last row counts the rows above exactly", "6",
             {{"A-01 Dry Goods", "2.5", "1"}, {"A-02 Bob's Dry", "2.5", "2"}, {"A-01 Dry Goods", "9", "1"}}, 3, nullptr,
             nullptr, "1"},
            {"a row above the last keeps what was typed", "6",
             {{"A-01 Dry Goods", "2.5", "1"}, {"A-02 Bob's Dry", "2.5", "2"}}, 1, nullptr, nullptr, "2.5"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The despatch quantity is set before the rows, because the last row's balance is
            // worked out from it.
            dialog.txtGoodScan.setText(c.despatch);
            setRows(dialog.flxLocations, c.rows);
            dialog.flxLocations.userMoveTo(c.row, frmQuantity::colLocQuantity);
            EXPECT_TRUE(dialog.txtLocationQuantity.Visible());
            if (c.typed) dialog.txtLocationQuantity.setText(c.typed);
            EXPECT_EQ(newMessagesWithIcons(), c.message ? Texts{c.message} : Texts{});
            EXPECT_EQ(dialog.flxLocations.TextMatrix(c.row, frmQuantity::colLocQuantity), c.cell);
        }
    });
}

TEST_F(BreakdownTest, ALineInCartonsSeesTheLocationStockInCartons) {
    makeTeaLineInCartons();
    frmDespatchToShop& entry = openNew(1, 1001);
    openDialog(entry, lineIndexOf(entry, "TEA100"), [&](frmQuantity& dialog) {
        // 36 units left: 3 cartons.
        EXPECT_EQ(dialogRows(dialog.flxLocations),
                  (Rows{{"1", "A-01 Dry Goods", "2.00", "1", "2", "24.00", "2", "3.000"}}));
        dialog.flxLocations.userMoveTo(1, frmQuantity::colLocName);
        // The cursor passes through the name cell first, so reaching the quantity cell is always a
        // move from another cell.
        dialog.flxLocations.userMoveTo(1, frmQuantity::colLocQuantity);
        ASSERT_TRUE(dialog.txtLocationQuantity.Visible());
        dialog.txtLocationQuantity.setText("5");
        // Typing 5 cartons where only 3 are held gives the message and leaves 3 in the cell.
        EXPECT_EQ(newMessagesWithIcons(), Texts{"Information: Only 3 items available in this location"});
        EXPECT_EQ(dialog.flxLocations.TextMatrix(1, frmQuantity::colLocQuantity), "3");
    });
}

TEST_F(BreakdownTest, EachShowingReadsTheLinesPackSizeAfresh) {
    makeTeaLineInCartons();
    frmDespatchToShop& entry = openNew(1, 1001);
    const int line = lineIndexOf(entry, "TEA100");
    // Each call opens the dialog, types into location 1's quantity and cancels, then returns the
    // messages that were raised.
    auto locationStockSaid = [&](const char* typed) {
        openDialog(entry, line, [&](frmQuantity& dialog) {
            dialog.flxLocations.userMoveTo(1, frmQuantity::colLocName);
            dialog.flxLocations.userMoveTo(1, frmQuantity::colLocQuantity);
            ASSERT_TRUE(dialog.txtLocationQuantity.Visible());
            dialog.txtLocationQuantity.setText(typed);
            // Cancel leaves the line untouched, so the second showing starts from the same line as
            // the first.
            dialog.cmdCancel.userClick();
        });
        return newMessagesWithIcons();
    };
    EXPECT_EQ(locationStockSaid("5"), Texts{"Information: Only 3 items available in this location"});
    // Cartons of 6 from now on: the same 36 units are 6 cartons.
    execute("UPDATE aPackingTypeCapacityDetail SET Quantity = 6 WHERE packingtypeid = 2 AND Quantity = 12");
    EXPECT_EQ(locationStockSaid("7"), Texts{"Information: Only 6 items available in this location"});
}

TEST_F(BreakdownTest, BadInputInTheQuantityEditorsGivesAMessageOrNothing) {
    // RICE5 38 of SI/MS/1002: location 1 holds 35.
    frmDespatchToShop& entry = openNew(2, 1002);
    openDialog(entry, lineIndexOf(entry, "RICE5"), [&](frmQuantity& dialog) {
        struct Case {
            const char* name;
            std::string typed;   // key by key
            std::string pasted;  // the text at once
            const char* message;
            const char* cell;  // always a number the save reads, or empty
        };
        // Keys typed one by one drop letters and the minus sign. Pasted text keeps only its
        // leading number, so "12abc" gives 12 and pure letters give 0. Eighty nines are cut to
        // location 1's 35, and ten thousand nines are refused as no quantity at all, leaving the
        // cell empty.
        const Case cases[] = {
            {"letters are not typed", "abc", "", nullptr, ""},
            {"a minus sign is not typed", "-5", "", nullptr, "5"},
            {"pasted text counts as its number", "", "12abc", nullptr, "12"},
            {"pasted letters count as 0", "", "abc", nullptr, "0"},
            {"80 digits are cut to the stock", "", std::string(80, '9'),
             "Information: Only 35 items available in this location", "35"},
            {"10,000 digits are no quantity", "", std::string(10000, '9'), "Information: Invalid Quantity", ""},
            {"10,000 letters count as 0", "", std::string(10000, 'x'), nullptr, "0"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dialog.flxLocations.userMoveTo(1, frmQuantity::colLocName);
            dialog.flxLocations.userMoveTo(1, frmQuantity::colLocQuantity);
            ASSERT_TRUE(dialog.txtLocationQuantity.Visible());
            // The editor is cleared first, so text from the previous case never stands in front of
            // this case's input.
            dialog.txtLocationQuantity.setText("");
            if (!c.typed.empty()) dialog.txtLocationQuantity.userType(c.typed);
            if (!c.pasted.empty()) dialog.txtLocationQuantity.setText(c.pasted);
            EXPECT_EQ(newMessagesWithIcons(), c.message ? Texts{c.message} : Texts{});
            EXPECT_EQ(dialog.flxLocations.TextMatrix(1, frmQuantity::colLocQuantity), c.cell);
        }
        // Deleting the last row leaves it empty, and OK says what is missing.
        for (int row : {2, 1}) {
            dialog.flxLocations.userMoveTo(row, 0);
            dialog.flxLocations.SetFocus();
            // The Yes answer is queued before the key is pressed, because the confirmation is
            // asked while the Delete key is being handled.
            platform.queueAnswer(forms::vbYes);
            dialog.userKey(*forms::parseKeyName("Delete"));
        }
        // Deleting both rows leaves one blank row. Only its number, columns 4 and 6, and the stock
        // column 7 keep their text.
        EXPECT_EQ(dialogRows(dialog.flxLocations), (Rows{{"1", "", "", "", "1", "", "1", "35.000"}}));
        // Messages raised by the deletes are taken out here, so the check below sees only what OK
        // says.
        newMessages();
        dialog.txtGoodScan.setText("0");
        // Going through 0 makes the text really change to 38, even if it already read 38.
        dialog.txtGoodScan.setText("38");
        dialog.cmdOk.userClick();
        // The only row has no quantity, so the sum is 0 against the despatch quantity of 38.
        EXPECT_EQ(newMessagesWithIcons(),
                  Texts{"Exclamation: The sum of Location Quantity and Despatch Quantity must be equal"});
    });
}

TEST_F(BreakdownTest, EachCellOpensItsEditorOverItselfAndNoOtherCellAny) {
    frmDespatchToShop& entry = openNew(2, 1002);
    openDialog(entry, lineIndexOf(entry, "RICE5"), [&](frmQuantity& dialog) {
        forms::Grid& grid = dialog.flxLocations;
        struct Case {
            int row, col;
            forms::Control* editor;  // nullptr: none open
        };
        // Column 0 opens no editor, column 1 opens the location list and column 2 opens the
        // quantity box. Going back to column 0 shows that both editors hide again.
        const Case cases[] = {{2, 0, nullptr},
                              {1, 1, &dialog.cboLocation},
                              {2, 2, &dialog.txtLocationQuantity},
                              {2, 0, nullptr},
                              {1, 2, &dialog.txtLocationQuantity}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
            grid.userMoveTo(c.row, c.col);
            EXPECT_EQ(dialog.cboLocation.Visible(), c.editor == &dialog.cboLocation);
            EXPECT_EQ(dialog.txtLocationQuantity.Visible(), c.editor == &dialog.txtLocationQuantity);
            if (!c.editor) continue;
            EXPECT_TRUE(c.editor->hasFocus());
            // The quantity box sits 10 units inside the cell's corner, while the list covers the
            // cell exactly. Both are placed relative to the grid's own position.
            const int inset = c.editor == &dialog.txtLocationQuantity ? 10 : 0;
            EXPECT_EQ(c.editor->Left(), grid.Left() + grid.CellLeft() + inset);
            EXPECT_EQ(c.editor->Top(), grid.Top() + grid.CellTop() + inset);
        }
        // The list shows the row's location; the editor the row's quantity
        // (the last row: the balance of the despatch quantity).
        grid.userMoveTo(2, 1);
        EXPECT_EQ(dialog.cboLocation.Text(), "A-02 Dry Goods");
        grid.userMoveTo(2, 2);
        // Row 2 is the last row, so its editor shows the balance 38 − 35 = 3.
        EXPECT_EQ(dialog.txtLocationQuantity.Text(), "3");
    });
}

TEST_F(BreakdownTest, AReopenedLineShowsItsRowsFromTheStoreWithoutAllocatingAgain) {
    frmDespatchToShop& entry = openNew(1, 1001);
    const int rice = lineIndexOf(entry, "RICE5");
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        EXPECT_EQ(dialogRows(dialog.flxLocations),
                  (Rows{{"1", "A-01 Dry Goods", "10.00", "1", "1", "10.00", "1", "35.000"}}));
        // The despatch quantity is set to the rows' sum of 10, so OK passes and hands the row to
        // the store.
        dialog.txtGoodScan.setText("10");
        dialog.cmdOk.userClick();
    });
    const Rows stored = storeRowsOf(entry.flxLocations, frmDespatchToShop::colLocItemId, "1");
    ASSERT_EQ(stored.size(), 1u);
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        // On reopening, the single stored row is loaded instead of a fresh allocation. Its sum
        // stays 10 and there is one data row.
        EXPECT_DOUBLE_EQ(dialog.SumLocationQuantity(), 10.0);
        EXPECT_EQ(dialog.flxLocations.Rows(), 2);
        EXPECT_EQ(dialog.flxLocations.TextMatrix(1, 1), "A-01 Dry Goods");
        dialog.cmdOk.userClick();
        EXPECT_TRUE(newMessages().empty());
    });
    // A second OK must leave the store exactly as before, with no duplicate row and no change to
    // any text.
    EXPECT_EQ(storeRowsOf(entry.flxLocations, frmDespatchToShop::colLocItemId, "1"), stored);
}

TEST_F(BreakdownTest, TheNextLineGetsItsOwnLocations) {
    frmDespatchToShop& entry = openNew(1, 1001);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.cmdNext.userClick();
        const std::string code = entry.lvwDespatch.ListItems().Item(2).SubItems(frmDespatchToShop::colItemCode);
        const std::string itemId = entry.lvwDespatch.ListItems().Item(2).SubItems(frmDespatchToShop::colItemId);
        ASSERT_EQ(dialog.flxLocations.Rows(), 2) << code;
        EXPECT_EQ(dialog.flxLocations.TextMatrix(1, frmQuantity::colLocItemId), itemId);
        EXPECT_EQ(dialog.flxLocations.TextMatrix(1, frmQuantity::colLocName), "A-01 Dry Goods");
        EXPECT_DOUBLE_EQ(dialog.SumLocationQuantity(), vb::Val(dialog.txtGoodScan.Text()));
    });
}

TEST_F(BreakdownTest, OkChecksTheLocationRows) {
    struct Case {
        Rows rows;  // location name, quantity, location id
        const char* message;
        int row, col;  // where the cursor goes
    };
    // The first case fails on the sum, 6 against the line's 10. The others fail on a blank name (a
    // single space counts as blank), a zero quantity and a repeated location. The repeat is
    // matched without regard to case or a trailing space. Cursor row 0 means the cursor is not
    // checked.
    const Case cases[] = {
        {{{"A-01 Dry Goods", "6", "1"}}, "Exclamation: The sum of Location Quantity and Despatch Quantity must be equal", 0, 0},
        {{{"A-01 Dry Goods", "6", "1"}, {" ", "4", "2"}}, "Exclamation: Location Name cannot be blank", 2, 1},
        {{{"A-01 Dry Goods", "10", "1"}, {"A-02 Dry Goods", "0", "2"}}, "Exclamation: Invalid Quantity", 2, 2},
        {{{"A-01 Dry Goods", "6", "1"}, {"a-01 dry goods ", "4", "1"}}, "Exclamation: This location is already entered", 2, 1},
    };
    frmDespatchToShop& entry = openNew(1, 1001);
    const int rice = lineIndexOf(entry, "RICE5");
    const auto storeBefore = storeContents(entry);
    for (const Case& c : cases) {
        openDialog(entry, rice, [&](frmQuantity& dialog) {
            setRows(dialog.flxLocations, c.rows);
            dialog.cmdOk.userClick();
            EXPECT_EQ(newMessagesWithIcons(), Texts{c.message});
            EXPECT_TRUE(dialog.isVisible());
            if (c.row > 0) {
                EXPECT_EQ(dialog.flxLocations.Row(), c.row) << c.message;
                EXPECT_EQ(dialog.flxLocations.Col(), c.col) << c.message;
            }
        });
        // Every failed OK keeps the dialog open, and the line's quantity and the whole store stay
        // as they were before.
        EXPECT_EQ(lineOf(entry, "RICE5").SubItems(frmDespatchToShop::colDespatchQty), "10.000") << c.message;
        EXPECT_EQ(storeContents(entry), storeBefore) << c.message;
    }
}

TEST_F(BreakdownTest, RowsEnteredByHandAreConvertedWithTheLinesPackingType) {
    frmDespatchToShop& entry = openNew(1, 1001);
    openDialog(entry, lineIndexOf(entry, "RICE5"), [&](frmQuantity& dialog) {
        // Only name, quantity and location id are given, so setRows leaves column 4 and the
        // columns after it blank.
        setRows(dialog.flxLocations, {{"A-01 Dry Goods", "6", "1"}, {"A-02 Dry Goods", "4", "2"}});
        dialog.cmdOk.userClick();
    });
    // Column 4 stays blank in the store, while column 5 gets the quantity 6 or 4 and column 6 gets
    // 1.
    EXPECT_EQ(storeRowsOf(entry.flxLocations, frmDespatchToShop::colLocItemId, "1"),
              (Rows{{"1", "A-01 Dry Goods", "6", "1", "", "6", "1", ""},
                    {"2", "A-02 Dry Goods", "4", "2", "", "4", "1", ""}}));
}

TEST_F(BreakdownTest, AnEditedLineKeepsItsSavedLocationRows) {
    bool shown = false;
    openEdit("SD1/2", [&](frmDespatchToShop& entry) {
        const Rows before = storeRowsOf(entry.flxLocations, frmDespatchToShop::colLocItemId, "3");
        ASSERT_EQ(before.size(), 1u);
        // openDialog's result is kept so the test can tell afterwards that the dialog was really
        // shown.
        shown = openDialog(entry, 1, [&](frmQuantity& dialog) {
            // The saved rows, no allocation; the despatch's own issue counts as stock again.
            ASSERT_EQ(dialog.flxLocations.Rows(), 2);
            EXPECT_EQ(dialog.flxLocations.TextMatrix(1, 1), "A-01 Dry Goods");
            EXPECT_EQ(vb::Val(dialog.flxLocations.TextMatrix(1, 2)), 10);
            // Only the location already on the saved row is offered in the list.
            EXPECT_EQ(dialog.cboLocation.ListCount(), 1);
            dialog.cmdOk.userClick();
            EXPECT_TRUE(newMessages().empty());
        });
        const Rows after = storeRowsOf(entry.flxLocations, frmDespatchToShop::colLocItemId, "3");
        ASSERT_EQ(after.size(), 1u);
        for (int c : {0, 1, 3, 6}) EXPECT_EQ(after[0][c], before[0][c]) << "column " << c;
        // Columns 2 and 5 are compared as numbers only, so the check passes even when the text's
        // formatting differs, such as 10 against 10.00.
        for (int c : {2, 5}) EXPECT_EQ(vb::Val(after[0][c]), vb::Val(before[0][c])) << "column " << c;
    });
    EXPECT_TRUE(shown);
}

// ---- batch and expiry (godown 2, SI/HR/2003: MILK1L 6) -------------------------------------------------

class ExpiryBreakdownTest : public BreakdownTest {
protected:
    void SetUp() override {
        BreakdownTest::SetUp();
        // The godown is switched after the base SetUp, so the entries opened in these tests read
        // godown 2's batches.
        Session().GodownID = 2;
    }
};

TEST_F(ExpiryBreakdownTest, AnExpiryItemShowsTheBatchGridWithTheBatchesInStock) {
    frmDespatchToShop& entry = openNew(5, 2003);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        EXPECT_TRUE(dialog.HasExpiry);
        EXPECT_FALSE(dialog.HasLocations);
        EXPECT_TRUE(dialog.flxexpiry.Visible());
        EXPECT_TRUE(dialog.lblQtyExpiryWise.Visible());
        EXPECT_FALSE(dialog.flxLocations.Visible());
        EXPECT_EQ(dialog.flxexpiry.Left(), 120);
        EXPECT_EQ(dialog.Height(), 7965);
        EXPECT_EQ(dialog.Width(), 10655);
        // The list offers the two batches in stock, in batch number order.
        EXPECT_EQ(dialog.cbobatchno.ListCount(), 2);
        EXPECT_EQ(dialog.cbobatchno.List(0), "M2611");
        EXPECT_EQ(dialog.cbobatchno.List(1), "M2701");
        EXPECT_EQ(gridRow(dialog.flxexpiry, 0)[1], "Batch No");
    });
}

TEST_F(ExpiryBreakdownTest, OkChecksTheBatchRows) {
    struct Case {
        Rows rows;  // batch, expiry date, quantity
        const char* message;
    };
    // Batch numbers are also matched without regard to case. The last case asks for 5 while the
    // line needs 6, and that sum message comes with the Information icon.
    const Case cases[] = {
        {{{"", "", ""}}, "Exclamation: Batch No should not be blank"},
        {{{"M2611", "15/01/2027", "0"}}, "Exclamation: Invalid Quantity"},
        {{{"M2611", "15/01/2027", "3"}, {"m2611", "15/01/2027", "3"}}, "Exclamation: This Batch No is already entered"},
        {{{"M2701", "10/02/2027", "5"}}, "Information: The sum of Expiry Quantity and Despatch Quantity must be Equal"},
    };
    frmDespatchToShop& entry = openNew(5, 2003);
    for (const Case& c : cases) {
        openDialog(entry, 1, [&](frmQuantity& dialog) {
            setRows(dialog.flxexpiry, c.rows);
            dialog.cmdOk.userClick();
            EXPECT_EQ(newMessagesWithIcons(), Texts{c.message});
            EXPECT_TRUE(dialog.isVisible());
        });
        // After each failed OK the entry's batch grid still has only its heading row.
        EXPECT_EQ(entry.flxexpiry.Rows(), 1) << c.message;
    }
}

TEST_F(ExpiryBreakdownTest, ALineInCartonsSeesTheBatchStockInCartons) {
    // SI/HR/2003's MILK1L becomes 2 cartons of 12; the depot's M2611 holds 10 units.
    execute("UPDATE losSpecialInvoiceDetail SET reqqty = 24, IDPquantity = 2, idPackingTypeid = 2 WHERE "
            "idInvoiceID = 2003 AND iditemid = 4");
    frmDespatchToShop& entry = openNew(5, 2003);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        setRows(dialog.flxexpiry, {{"M2611", "15/01/2027", "2"}});
        dialog.cmdOk.userClick();
        EXPECT_EQ(newMessagesWithIcons(),
                  Texts{"Information: Batch Quantity should not exceed the stock (0.8333) of batch number M2611"});
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(entry.flxexpiry.Rows(), 1);
}

TEST_F(ExpiryBreakdownTest, ABatchHoldsItsExactStockAndABatchWithoutStockNone) {
    // M2611 of the depot, renamed M'2611 (the name goes into the batch's
    // stock query), holds 4.4 (15/01/2027); M2701 10 (10/02/2027).
    execute("UPDATE loiExpiryArrivalDetails SET eadItemQty = 4.4, eadbatchno = 'M''2611' WHERE eadGodownId = 2 "
            "AND eadbatchno = 'M2611'");
    struct Case {
        const char* name;
        Rows rows;
        const char* message;  // nullptr: OK passes
    };
    // All cases share one dialog, and each failed OK keeps it open. Stock is found by batch number
    // and expiry date together, so NOPE and the wrong date both read 0.00 and do not borrow
    // M2701's figure. The last case gives 4.4 + 1.6 = 6, the line's quantity.
    const Case cases[] = {
        {"above it", {{"M'2611", "15/01/2027", "4.5"}, {"M2701", "10/02/2027", "1.5"}},
         "Information: Batch Quantity should not exceed the stock (4.40) of batch number M'2611"},
        // A batch with no stock record after one with stock does not borrow its figure.
        {"no stock record", {{"M2701", "10/02/2027", "5"}, {"NOPE", "10/02/2027", "1"}},
         "Information: Batch Quantity should not exceed the stock (0.00) of batch number NOPE"},
        {"the wrong expiry date", {{"M'2611", "10/02/2027", "6"}},
         "Information: Batch Quantity should not exceed the stock (0.00) of batch number M'2611"},
        // Last: OK passes and closes the dialog.
        {"the whole stock", {{"M'2611", "15/01/2027", "4.4"}, {"M2701", "10/02/2027", "1.6"}}, nullptr},
    };
    frmDespatchToShop& entry = openNew(5, 2003);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            setRows(dialog.flxexpiry, c.rows);
            dialog.cmdOk.userClick();
            EXPECT_EQ(newMessagesWithIcons(), c.message ? Texts{c.message} : Texts{});
        }
        // The passing OK at the end unloads the dialog.
        EXPECT_FALSE(dialog.isLoaded());
    });
}

TEST_F(ExpiryBreakdownTest, OkHandsTheBatchRowsToTheStore) {
    frmDespatchToShop& entry = openNew(5, 2003);
    bool closed = false;
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        setRows(dialog.flxexpiry, {{"M2611", "15/01/2027", "4"}, {"M2701", "10/02/2027", "2"}});
        dialog.cmdOk.userClick();
        EXPECT_TRUE(newMessages().empty());
        closed = !dialog.isLoaded();
    });
    EXPECT_TRUE(closed);
    // The line's quantity becomes the batch sum, 4 + 2 = 6, shown with three decimals.
    EXPECT_EQ(entry.lvwDespatch.ListItems().Item(1).SubItems(frmDespatchToShop::colDespatchQty), "6.000");
    EXPECT_EQ(storeRowsOf(entry.flxexpiry, frmDespatchToShop::colExpItemId, "4"),
              (Rows{{"1", "M2611", "15/01/2027", "4", "1", "4", "4", ""},
                    {"2", "M2701", "10/02/2027", "2", "1", "2", "4", ""}}));

    // Opened again, the line shows its rows from the store.
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // Reopened, the grid shows the two stored batch rows below its heading row.
        EXPECT_EQ(dialog.flxexpiry.Rows(), 3);
        EXPECT_EQ(dialog.flxexpiry.TextMatrix(2, 1), "M2701");
        EXPECT_DOUBLE_EQ(dialog.SumExpiryQuantity(), 6.0);
    });
}

// ---- serial numbers (godown 1) ------------------------------------------------------------------------

TEST_F(BreakdownTest, SerialNumbersIssuedWithTheInvoiceAreShownAndNotStoredAgain) {
    frmDespatchToShop& entry = openNew(6, 1006);  // PHONEX1 2, PX1-0007/8 issued with the invoice
    bool closed = false;
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        EXPECT_TRUE(dialog.SerialsFromInvoice);
        EXPECT_TRUE(dialog.HasSerials);
        EXPECT_TRUE(dialog.flxserialno.Visible());
        EXPECT_EQ(dialog.Width(), 15240);
        EXPECT_EQ(dialog.Left(), 70);
        // Serial numbers issued with the invoice are shown read-only, with column 1 left empty.
        EXPECT_EQ(dialogRows(dialog.flxserialno),
                  (Rows{{"1", "", "PX1-0007", "1", "1", "1"}, {"2", "", "PX1-0008", "1", "1", "1"}}));
        dialog.cmdOk.userClick();
        EXPECT_TRUE(newMessages().empty());
        closed = !dialog.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(entry.lvwDespatch.ListItems().Item(1).SubItems(frmDespatchToShop::colDespatchQty), "2.000");
    // They are not copied into the entry's serial store, which keeps only its heading row.
    EXPECT_EQ(entry.flxserial.Rows(), 1);
}

TEST_F(BreakdownTest, OkChecksTheSerialRowsAndStoresThem) {
    struct Case {
        Rows rows;  // item id (unused), serial number, quantity
        const char* message;
    };
    // The line needs 3 serials. The first case has a sum of 0. The second has the right sum of 2 +
    // 1 = 3, so only the blank serial is reported. The third has a 0 quantity. The fourth repeats
    // a serial in another case.
    const Case cases[] = {
        {{{"", "", ""}}, "Information: The Serial No Quantity - Despatched stock must be equal"},
        // A blank serial number is told only once the total is right.
        {{{"", "PX1-0003", "2"}, {"", "", "1"}}, "Exclamation: Serial No cannot be blank"},
        {{{"", "PX1-0003", "3"}, {"", "PX1-0004", "0"}}, "Exclamation: Invalid Quantity"},
        {{{"", "PX1-0003", "1"}, {"", "PX1-0004", "1"}, {"", "px1-0003", "1"}},
         "Exclamation: This Serial No is already entered"},
    };
    frmDespatchToShop& entry = openNew(2, 1002);  // PHONEX1 3 from serial stock
    const int phone = lineIndexOf(entry, "PHONEX1");
    for (const Case& c : cases) {
        openDialog(entry, phone, [&](frmQuantity& dialog) {
            EXPECT_FALSE(dialog.SerialsFromInvoice);
            EXPECT_TRUE(dialog.HasSerials);
            setRows(dialog.flxserialno, c.rows);
            dialog.cmdOk.userClick();
            EXPECT_EQ(newMessagesWithIcons(), Texts{c.message});
        });
        EXPECT_EQ(entry.flxserial.Rows(), 1) << c.message;
    }

    openDialog(entry, phone, [&](frmQuantity& dialog) {
        // The list offers the serial numbers held in stock for the item.
        EXPECT_EQ(dialog.cboserialno.ListCount(), 4);  // PX1-0003 to PX1-0006
        EXPECT_EQ(dialog.cboserialno.List(0), "PX1-0003");
        setRows(dialog.flxserialno, {{"", "PX1-0003", "1", "1", "1"}, {"", "PX1-0005", "1", "1", "1"},
                                     {"", "PX1-0006", "1", "1", "1"}});
        dialog.cmdOk.userClick();
        EXPECT_TRUE(newMessages().empty());
    });
    // The stored rows get the item id 6 in column 1, which was left blank in the dialog's rows.
    EXPECT_EQ(storeRowsOf(entry.flxserial, frmDespatchToShop::colSerItemId, "6"),
              (Rows{{"1", "6", "PX1-0003", "1", "1", "1"}, {"2", "6", "PX1-0005", "1", "1", "1"},
                    {"3", "6", "PX1-0006", "1", "1", "1"}}));
}

TEST_F(BreakdownTest, AnItemOnTwoLinesHasOneSetOfSerialRowsForBoth) {
    // SI/MS/1002 gets a second PHONEX1 line of 1 beside the first one of 3.
    execute("INSERT INTO losSpecialInvoiceDetail (idInvoiceID, idShopid, idDetailID, idGodownid, iditemid, reqqty, "
            "idFreeQuantity, IDPquantity, idPackingTypeid, idCostPrice, idratetype, despatch) VALUES "
            "(1002, 2, 4, 1, 6, 1, 0, 1, 1, 210, 0, 0)");
    frmDespatchToShop& entry = openNew(2, 1002);
    ASSERT_EQ(entry.ItemLineCount(6), 2);
    const int phone = lineIndexOf(entry, "PHONEX1");
    openDialog(entry, phone, [&](frmQuantity& dialog) {
        // Serial numbers for this line alone leave the other line without any.
        setRows(dialog.flxserialno, {{"", "PX1-0003", "1", "1", "1"}, {"", "PX1-0004", "1", "1", "1"},
                                     {"", "PX1-0005", "1", "1", "1"}});
        dialog.cmdOk.userClick();
        // The two lines hold 3 + 1 = 4, so three serials fail the sum. The message gives the
        // shared total.
        EXPECT_EQ(newMessagesWithIcons(),
                  Texts{"Information: The Serial No Quantity - Despatched stock must be equal\n\nThe item is on 2 "
                        "lines of this despatch: its serial numbers hold their despatch quantities together (4)."});
        setRows(dialog.flxserialno, {{"", "PX1-0003", "1", "1", "1"}, {"", "PX1-0004", "1", "1", "1"},
                                     {"", "PX1-0005", "1", "1", "1"}, {"", "PX1-0006", "1", "1", "1"}});
        dialog.cmdOk.userClick();
        EXPECT_TRUE(newMessages().empty());
    });
    EXPECT_EQ(storeRowsOf(entry.flxserial, frmDespatchToShop::colSerItemId, "6").size(), 4u);
}

TEST_F(BreakdownTest, AnItemsQuantityOverItsLinesFollowsTheLinesAsTheyChange) {
    // SI/MS/1002 gets a second PHONEX1 line beside the first one.
    execute("INSERT INTO losSpecialInvoiceDetail (idInvoiceID, idShopid, idDetailID, idGodownid, iditemid, reqqty, "
            "idFreeQuantity, IDPquantity, idPackingTypeid, idCostPrice, idratetype, despatch) VALUES "
            "(1002, 2, 4, 1, 6, 1, 0, 1, 1, 210, 0, 0)");
    frmDespatchToShop& entry = openNew(2, 1002);
    forms::ListItemCollection& lines = entry.lvwDespatch.ListItems();
    constexpr std::int32_t phone = 6;
    // This finds the nth line of item 6 in the list's current order, and throws when there are
    // fewer lines so the step fails.
    const auto phoneLine = [&](int nth) -> forms::ListItem& {
        for (int i = 1, seen = 0; i <= lines.Count(); ++i)
            if (lines(i).SubItems(frmDespatchToShop::colItemId) == "6" && ++seen == nth) return lines(i);
        throw std::out_of_range("no such PHONEX1 line");
    };
    const auto addPhoneLine = [&](const char* quantity) {
        // The new line's key is one more than the current count of lines.
        forms::ListItem& line = lines.Add(std::to_string(lines.Count() + 1));
        line.setSubItems(frmDespatchToShop::colItemId, "6");
        line.setSubItems(frmDespatchToShop::colDespatchQty, quantity);
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
        int lines;
        double total;
        int otherLines;  ///< lines of another item of the invoice
    };
    std::int32_t other = 0;
    // This takes the first line of another item, whose count must stay independent of the phone
    // lines.
    for (int i = 1; i <= lines.Count() && other == 0; ++i)
        if (lines(i).SubItems(frmDespatchToShop::colItemId) != "6")
            other = static_cast<std::int32_t>(vb::Val(lines(i).SubItems(frmDespatchToShop::colItemId)));
    ASSERT_NE(other, 0);
    const double listed = vb::Val(phoneLine(1).SubItems(frmDespatchToShop::colDespatchQty)) +
                          vb::Val(phoneLine(2).SubItems(frmDespatchToShop::colDespatchQty));
    // Steps build on each other. After the first line becomes 2 and the second 0.5, the total is
    // 2.5. Adding 1.25 gives 3.75. Raising the third line to 4 gives 6.5. Removing the first line
    // leaves 4.5. Sorting keeps 4.5. Clearing gives 0, and one new line gives 3.
    const Step steps[] = {
        {"as listed", [] {}, 2, listed, 1},
        {"the first line changed", [&] { phoneLine(1).setSubItems(frmDespatchToShop::colDespatchQty, "2.000"); }, 2,
         2 + vb::Val(phoneLine(2).SubItems(frmDespatchToShop::colDespatchQty)), 1},
        {"the second line changed", [&] { phoneLine(2).setSubItems(frmDespatchToShop::colDespatchQty, "0.500"); }, 2,
         2.5, 1},
        {"a third line added", [&] { addPhoneLine("1.250"); }, 3, 3.75, 1},
        {"the third line changed", [&] { phoneLine(3).setSubItems(frmDespatchToShop::colDespatchQty, "4.000"); }, 3,
         6.5, 1},
        {"the first line removed", [&] { lines.Remove(phoneLine(1).Index()); }, 2, 4.5, 1},
        {"the lines sorted by item name", [&] { entry.lvwDespatch.setSortKey(frmDespatchToShop::colItemName),
                                                 entry.lvwDespatch.setSorted(true); }, 2, 4.5, 1},
        {"every line removed", [&] { lines.Clear(); }, 0, 0, 0},
        {"a line listed again", [&] { addPhoneLine("3.000"); }, 1, 3, 0},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(entry.ItemLineCount(phone), step.lines) << step.change;
        EXPECT_DOUBLE_EQ(entry.ItemDespatchQuantity(phone), step.total) << step.change;
        if (step.lines > 0) {
            // Leaving one line out leaves out that line's quantity only.
            forms::ListItem& last = phoneLine(step.lines);
            // Passing a line leaves out only that line's quantity from the item's total.
            EXPECT_DOUBLE_EQ(entry.ItemDespatchQuantity(phone, &last),
                             step.total - vb::Val(last.SubItems(frmDespatchToShop::colDespatchQty)))
                << step.change;
        }
        EXPECT_EQ(entry.ItemLineCount(other), step.otherLines) << step.change;
    }
}

}  // namespace
}  // namespace despatch
