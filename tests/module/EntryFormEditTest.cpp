// The entry form for a saved despatch, opened by the register's Edit: its
// header, its saved lines, the store grids reloaded from its issue details,
// and the view-only form of a posted or cancelled despatch.

#include <gtest/gtest.h>

#include <algorithm>

#include "EntryFormFixture.h"
#include "platform/forms/Keys.h"

namespace despatch {
namespace {

using testing::EntryFormTest;
using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// Rows are taken by value and sorted lexicographically, so the comparisons do not depend on the
// order in which the form lists its lines.
Rows sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

class EntryFormEditTest : public EntryFormTest {};

TEST_F(EntryFormEditTest, TheHeaderOfTheSavedDespatchIsShownAndCannotChangeShopOrInvoice) {
    bool shown = false;
    // openEdit runs the callback while the form is shown. shown proves the callback ran, and
    // modalForms afterwards proves no other modal window opened.
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        shown = true;
        EXPECT_EQ(entry.txtDespatchNo.Text(), "SD1/5");
        EXPECT_EQ(entry.txtDespatchDate.Text(), "10/12/2026");
        // The save keeps a saved despatch's date: the box shows it read-only.
        EXPECT_TRUE(entry.txtDespatchDate.Locked());
        // Typing into the locked box leaves the saved date in place.
        entry.txtDespatchDate.userType("12");
        EXPECT_EQ(entry.txtDespatchDate.Text(), "10/12/2026");
        EXPECT_EQ(entry.cboShop.Text(), "Market Square Shop");
        EXPECT_FALSE(entry.cboShop.Enabled());
        EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/MS/1014");
        EXPECT_FALSE(entry.cboIssueNoteNo.Enabled());
        // Only the despatch's own invoice is offered, although its lines are despatched.
        EXPECT_EQ(entries(entry.cboIssueNoteNo), Texts{"SI/MS/1014"});
        EXPECT_EQ(entry.txtRefRemarks.Text(), "Phones and yoghurt");
        EXPECT_EQ(entry.txtCareer.Text(), "M. Ortega");
        EXPECT_EQ(entry.txtVehicle.Text(), "VEL-2290");
        EXPECT_EQ(entry.txtRemarks.Text(), "Phones and yoghurt");
        EXPECT_TRUE(entry.cmdOk.Enabled());
        // Every active shop is in the list of a saved despatch.
        EXPECT_EQ(entry.cboShop.ListCount(), 5);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(modalForms, Texts{"frmDespatchToShop"});
}

TEST_F(EntryFormEditTest, TheSavedLinesAreListedWithTheirPackAndBaseQuantities) {
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        const Rows lines = rows(entry.lvwDespatch);
        // Line numbers are checked apart from the rest because the two lines may come in either
        // order, but their numbers must still run 1, 2.
        ASSERT_EQ(lines.size(), 2u);
        Texts numbers;
        Rows withoutNumbers;
        for (const auto& line : lines) {
            numbers.push_back(line[0]);
            withoutNumbers.emplace_back(line.begin() + 1, line.end());
        }
        EXPECT_EQ(numbers, (Texts{"1", "2"}));
        EXPECT_EQ(sorted(withoutNumbers),
                  (Rows{
                      {"Location Name", " ", "PHONEX1", "Mobile Phone X1", "2.000", "PCS", "2.000", "2.000", "2.000",
                       "6", "1", "", "210", "1", "PCS"},
                      {"Location Name", " ", "YOG500", "Yoghurt 500 g", "3.000", "PCS", "3.000", "3.000", "3.000", "5",
                       "1", "", "0.6", "1", "PCS"},
                  }));
        // What the despatch took is counted back: nothing is short.
        EXPECT_EQ(entry.lvwStockOutItems.ListItems().Count(), 0);
        EXPECT_FALSE(entry.fraStockOutItem.Visible());
    });
}

TEST_F(EntryFormEditTest, TheStockOutListCountsWhatTheDespatchTookAsStock) {
    // One yoghurt left: the three the despatch took come back when it is saved again.
    execute("update loiGodownStock set gstStock = 1 where gstGodownId = 1 and gstItemId = 5");
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        EXPECT_EQ(entry.lvwStockOutItems.ListItems().Count(), 0);
        EXPECT_FALSE(entry.fraStockOutItem.Visible());
    });
    // Stock below zero is short even with them.
    execute("update loiGodownStock set gstStock = -1 where gstGodownId = 1 and gstItemId = 5");
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        EXPECT_EQ(rows(entry.lvwStockOutItems), (Rows{{"1", "YOG500", "Yoghurt 500 g", "2", "3", "1"}}));
        EXPECT_TRUE(entry.fraStockOutItem.Visible());
    });
}

TEST_F(EntryFormEditTest, APackedLineShowsItsInvoiceQuantityInBaseUnits) {
    // Two cartons of 12 saved as 24 units.
    execute("update MEiSpecialDespatchToShopdetail set dditemid = 2, ddPackingTypeid = 2, ddinvQty = 2.5, "
            "ddPackQty = 2, ddItemGoodQty = 24 where ddDespatchid = 5 and ddGodownid = 1 and dditemid = 6");
    // A line without a pack quantity has no converted invoice quantity.
    execute("update MEiSpecialDespatchToShopdetail set ddPackQty = 0 where ddDespatchid = 5 and ddGodownid = 1 "
            "and dditemid = 5");
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        using C = frmDespatchToShop::LineColumn;
        // The yoghurt line, with pack quantity 0, shows an empty converted invoice quantity and a
        // despatch quantity of 0.000, while its converted despatch quantity stays 3.000.
        EXPECT_EQ(sorted(columns(entry.lvwDespatch, {C::colItemCode, C::colInvoiceConvertedQty, C::colPackingTypeName,
                                                     C::colInvoiceQty, C::colDespatchConvertedQty, C::colDespatchQty})),
                  (Rows{
                      {"TEA100", "30.000", "CTN12", "2.500", "24.000", "2.000"},
                      {"YOG500", "", "PCS", "3.000", "3.000", "0.000"},
                  }));
    });
}

TEST_F(EntryFormEditTest, TheStoreGridsHoldTheSavedIssueDetails) {
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        // Row 0 is the fixed header row, which gridRows leaves out of its result.
        EXPECT_EQ(gridRow(entry.flxserial, 0),
                  (Texts{"Sl No", "Item Id", "Item Sl No", "Quantity", "Pack Type Id", "Pack Quantity"}));
        EXPECT_EQ(gridRows(entry.flxserial), (Rows{
                                                 {"1", "6", "PX1-0001", "1", "1", "1"},
                                                 {"2", "6", "PX1-0002", "1", "1", "1"},
                                             }));
        EXPECT_EQ(gridRows(entry.flxexpiry), (Rows{{"1", "Y101", "20/12/2026", "3", "1", "3", "5", ""}}));
        EXPECT_EQ(gridRows(entry.flxLocations), (Rows{
                                                    {"1", "C-01 Secure Cage", "2", "4", "1", "2", "6", ""},
                                                    {"1", "B-01 Cold Room", "3", "3", "1", "3", "5", ""},
                                                }));
        // All three grids are hidden stores with one fixed header row and no fixed column.
        for (const forms::Grid* grid : {&entry.flxLocations, &entry.flxexpiry, &entry.flxserial}) {
            EXPECT_FALSE(grid->Visible()) << grid->Name();
            EXPECT_EQ(grid->FixedRows(), 1) << grid->Name();
            EXPECT_EQ(grid->FixedCols(), 0) << grid->Name();
        }
        EXPECT_EQ(entry.flxLocations.Cols(), 8);
        EXPECT_EQ(entry.flxexpiry.Cols(), 8);
        EXPECT_EQ(entry.flxserial.Cols(), 6);
    });
}

TEST_F(EntryFormEditTest, OnlyTheEditedDespatchsIssueDetailsAreReloaded) {
    // Another transaction type's and another godown's rows with the same transaction id stay out.
    execute("insert into loiSerialIssueDetails (sidInterfaceID, sidGodownID, sidTransactionID, sidDetailId, "
            "sidItemID, sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty, sidCancel, sidAdjustment, "
            "sidFreeQty) values (5008, 1, 2, 1, 6, 'PX1-0009', 1, 1, 1, 0, 0, 0), "
            "(5009, 2, 2, 1, 6, 'PX1-0010', 1, 1, 1, 0, 0, 0)");
    openEdit("SD1/2", [&](frmDespatchToShop& entry) {
        EXPECT_EQ(entry.flxserial.Rows(), 1);
        EXPECT_EQ(entry.flxexpiry.Rows(), 1);
        EXPECT_EQ(gridRows(entry.flxLocations), (Rows{{"1", "A-01 Dry Goods", "10", "1", "1", "10", "3", ""}}));
    });
}

TEST_F(EntryFormEditTest, AGodownWithoutLocationsReloadsNoLocationRows) {
    // Godown 2 gets an issue detail at location id 0, the Floor row. The line itself loads, but
    // flxLocations keeps only its header.
    Session().GodownID = 2;
    execute("insert into loiLocationIssueDetails (lidInterfaceId, lidGodownId, lidTransactionId, lidDetailId, "
            "lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed, lidCancel) "
            "values (5009, 2, 1, 1, 0, 3, 10, 1, 10, 1, 0)");
    execute("insert into LoiLocation (lLocationId, lGodownId, lLocationName) values (0, 2, 'Floor')");
    openEdit("ND-1", [&](frmDespatchToShop& entry) {
        EXPECT_EQ(entry.txtDespatchNo.Text(), "ND-1");
        EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 1);
        EXPECT_EQ(entry.flxLocations.Rows(), 1);
    });
}

TEST_F(EntryFormEditTest, APostedDespatchIsOnlyShownAndClosesWithoutAQuestion) {
    bool closed = false;
    openEdit("SD1/3", [&](frmDespatchToShop& entry) {
        EXPECT_FALSE(entry.cmdOk.Enabled());
        EXPECT_EQ(entry.txtDespatchNo.Text(), "SD1/3");
        EXPECT_EQ(columns(entry.lvwDespatch, {frmDespatchToShop::colItemCode}), Rows{{"MILK1L"}});
        EXPECT_EQ(gridRows(entry.flxexpiry), (Rows{{"1", "M2611", "15/01/2027", "4", "1", "4", "4", ""}}));
        // Messages from loading are discarded, so the final check sees only what the click, F3,
        // double-click and close produce.
        platform.takeNewMessages();

        // The quantity dialog never opens on a posted despatch.
        entry.lvwDespatch.userClickItem(1);
        entry.userKey(*forms::parseKeyName("F3"));
        entry.lvwDespatch.userDoubleClick();

        entry.txtRemarks.setText("Changed while viewing");
        entry.blnModified = true;
        // Even with blnModified forced to true, a view-only form closes without asking to save.
        closed = entry.userClose();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(newMessages().empty());
    EXPECT_EQ(modalForms, Texts{"frmDespatchToShop"});
}

TEST_F(EntryFormEditTest, ACancelledDespatchIsOnlyShown) {
    bool closed = false;
    openEdit("SD1/4", [&](frmDespatchToShop& entry) {
        EXPECT_FALSE(entry.cmdOk.Enabled());
        EXPECT_EQ(entry.txtRemarks.Text(), "Rice top-up");
        entry.txtRemarks.setText("Changed while viewing");
        closed = entry.userClose();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(newMessages().empty());
}

TEST_F(EntryFormEditTest, AnOpenDespatchAsksBeforeChangesAreLost) {
    bool stayedOpen = false;
    openEdit("SD1/2", [&](frmDespatchToShop& entry) {
        entry.txtCareer.setText("R. Menon");
        // Answering Cancel to the save question keeps the form open, so userClose returns false.
        platform.queueAnswer(forms::vbCancel);
        stayedOpen = !entry.userClose();
        // Back as loaded, the register's own closing asks nothing.
        entry.txtCareer.setText("K. Das");
    });
    EXPECT_TRUE(stayedOpen);
    // Exactly one question was asked, the one answered with Cancel.
    EXPECT_EQ(newMessages(), Texts{"Save Changes?"});
}

}  // namespace
}  // namespace despatch
