// Saving a despatch that goes through: a new despatch in godown 2, an edit
// that changes a quantity, a resave of a despatch with every breakdown, the
// texts typed into the header, and the stock-out question answered Yes. The
// database is checked with plain queries past the module's data layer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "tests/support/CaseName.h"

namespace despatch::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SaveNew : public SaveTest {
protected:
    /// Invoice 2001 of godown 2 cut to two lines: RICE5 5 pieces and TEA100 2 cartons of 12.
    frmDespatchToShop& openTwoLineInvoice() {
        setup("DELETE FROM losSpecialInvoiceDetail WHERE idInvoiceID = 2001 AND idDetailID IN (2, 4)");
        // The godown is set before openNewFromRegister opens the register, so the register and the
        // entry form both work in godown 2.
        useGodown(2);
        // Shop 4 and invoice 2001 are picked in the entry form's combos before it is shown, as the
        // pending list would pick them.
        return openNewFromRegister(4, 2001);
    }
};

TEST_F(SaveNew, ATwoLineInvoiceInGodown2IsStoredWithStockMarksAndAudit) {
    frmDespatchToShop& entry = openTwoLineInvoice();
    ASSERT_EQ(entry.lvwDespatch.ListItems().Count(), 2);
    fillHeader(entry, "Weekly restock", "J. Olsen", "NTH-1234");
    newMessages();

    entry.cmdOk.userClick();

    EXPECT_THAT(newMessages(), IsEmpty());
    EXPECT_FALSE(entry.isLoaded());
    // Godown 2 already holds ND-1 with id 1, so the new despatch takes id 2, and the header query
    // below expects rows 1 and 2 in that order.
    EXPECT_EQ(Session().DespatchID, 2);

    // The new header keeps the typed texts, shop 4 and issue note 2001. The add user is 1 and the
    // modify user is still NULL because the despatch has never been edited. The date comes from
    // the platform clock with the time cut off.
    EXPECT_THAT(table("SELECT dhDespatchID, dhDespatchNo, dhRecAdduser, dhrecmodifyuser, dhdespatchdate, dhShopID, "
                      "dhIssueNoteID, dhCarrier, dhVehicleNo, dhRemarks, dhcancelled, dhposted, dhselected, "
                      "dhdepartmentid, dhconexrate, dhdepexrate, dhexchangerates "
                      "FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2 ORDER BY dhDespatchID"),
                ElementsAre(::testing::StartsWith("1|ND-1|"),
                            "2|ND-2|1|NULL|2026-12-11 00:00:00.000|4|2001|J. Olsen|NTH-1234|Weekly restock|0|0|0|2|"
                            "1|1|1:-1:"));
    // TEA100 is despatched as 2 cartons of 12: 24 pieces leave the godown.
    EXPECT_THAT(table("SELECT dditemid, ddShipmentid, ddShopid, ddCostedprice, ddinvQty, ddItemGoodQty, "
                      "ddPackingTypeid, ddPackQty FROM MEiSpecialDespatchToShopdetail "
                      "WHERE ddGodownid = 2 AND ddDespatchid = 2 ORDER BY rowid"),
                ElementsAre("1|1|4|7.5|5|5|1|5", "2|1|4|2.1|2|24|2|2"));
    // RICE5 leaves as five single pieces, so its stock falls by 5 to 35.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 1"), "35");
    // TEA100's 2 cartons of 12 take 24 pieces off, so stock drops from 120 to 96. The next test
    // shows the untouched 120 when no base quantity is stored.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 2"), "96");
    // Movement rows carry base units, so 5 and 24 rather than 5 and 2, under interface 5009 and
    // the new transaction id 2.
    EXPECT_THAT(table("SELECT gsmItemId, gsmQty FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 AND "
                      "gsmGodownId = 2 AND gsmTransactionId = 2 ORDER BY gsmSeq"),
                ElementsAre("1|5", "2|24"));
    // Only the remaining lines of invoice 2001 get the despatch flag. Invoice 2003 of the same
    // godown stays at 0, so the flag is set per invoice and not per godown.
    EXPECT_THAT(table("SELECT idInvoiceID, idDetailID, despatch FROM losSpecialInvoiceDetail "
                      "WHERE idGodownid = 2 AND idInvoiceID IN (2001, 2003) ORDER BY idInvoiceID, idDetailID"),
                ElementsAre("2001|1|1", "2001|3|1", "2003|1|0"));
    // Godown 2 keeps no locations: no location issue rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidGodownId = 2"), "0");
    // The newest audit row records action N for a new despatch and NULL as form name. The edit
    // test expects action E and the form's name instead.
    EXPECT_THAT(table("SELECT uaTransactionID, uaTransactionNo, uaAction, uaFlag, uaGodownID, uaUserID, "
                      "uaInterfaceID, uaFormName FROM suiUserAuditTrail ORDER BY uaAuditID DESC LIMIT 1"),
                ElementsAre("2|ND-2|N|1|2|1|5009|NULL"));

    // The register shows the new despatch as its current row, Edit and Delete enabled.
    const FrmMaster& master = forms::Forms::get<FrmMaster>();
    // rowOf returns -1 when the id is missing, so the ASSERT stops the test before Row() or
    // TextMatrix are read with a bad index.
    const int row = rowOf(master.flexMaster, "2");
    ASSERT_GT(row, 0);
    EXPECT_EQ(master.flexMaster.Row(), row);
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colDespatchNo), "ND-2");
    EXPECT_EQ(master.flexMaster.TextMatrix(row, FrmMaster::colRemarks), "Weekly restock");
    // After a new save by user 1 all four register buttons are enabled.
    EXPECT_EQ(buttons(master), (Buttons{true, true, true, true}));
    EXPECT_THAT(errorRows(), IsEmpty());
}

// The base quantity is taken from the packing type name: with the name blanked, TEA100 stores 0
// good pieces while ddPackQty keeps the 2 cartons.
TEST_F(SaveNew, ALineWithoutPackingTypeNameStoresNoBaseQuantity) {
    frmDespatchToShop& entry = openTwoLineInvoice();
    fillHeader(entry);
    // The sub-item is changed directly on the second line, TEA100, after the form has loaded the
    // lines.
    entry.lvwDespatch.ListItems().Item(2).setSubItems(frmDespatchToShop::colPackingTypeName, "");

    entry.cmdOk.userClick();

    ASSERT_FALSE(entry.isLoaded());
    EXPECT_THAT(table("SELECT dditemid, ddItemGoodQty, ddPackQty FROM MEiSpecialDespatchToShopdetail "
                      "WHERE ddGodownid = 2 AND ddDespatchid = 2 ORDER BY rowid"),
                ElementsAre("1|5|5", "2|0|2"));
    // The procedure moves base units: nothing of TEA100 leaves the godown.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 2"), "120");
}

TEST_F(SaveNew, StockOutsAskedAboutAndAcceptedAreSaved) {
    // RICE5's stock is set to 1 before the form opens, so the 5-piece line is already short and
    // appears in the stock-out list.
    setup("UPDATE loiGodownStock SET gstStock = 1 WHERE gstGodownId = 2 AND gstItemId = 1");
    // The settings allow negative stock but ask first. The file format is key, one blank, ":=",
    // value.
    writeSettings("BlockNegativeStock :=0\nNegativeStockpopup :=1\n");
    frmDespatchToShop& entry = openTwoLineInvoice();
    ASSERT_GT(entry.lvwStockOutItems.ListItems().Count(), 0);
    fillHeader(entry);
    newMessages();
    // The answer is queued before the click, so the save's question is answered Yes without a
    // modal loop.
    platform.queueAnswer(forms::vbYes);

    entry.cmdOk.userClick();

    // Exactly one message is shown, the question with its Question icon; nothing follows the Yes.
    EXPECT_THAT(messagesWithIcons(), ElementsAre(std::string("Question: ") + savetext::StockShortQuestion()));
    EXPECT_FALSE(entry.isLoaded());
    // The godown goes negative, as the settings allow.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 1"), "-4");
}

// ---- texts typed into the header --------------------------------------------------------

struct HeaderTexts {
    // Used only as the test case's name and in gtest's printout, so the long texts never reach the
    // output.
    const char* name;
    std::string remarks, carrier, vehicle;
    /// Empty when stored; otherwise the refusal shown.
    std::string refusal;
};

// gtest prints a parameter through this operator; it prints just the name.
std::ostream& operator<<(std::ostream& out, const HeaderTexts& c) { return out << c.name; }

// Built on SaveNew so each case reuses openTwoLineInvoice.
class SaveTexts : public SaveNew, public ::testing::WithParamInterface<HeaderTexts> {};

TEST_P(SaveTexts, AreStoredVerbatimOrRefusedWhenTooLong) {
    const HeaderTexts& texts = GetParam();
    frmDespatchToShop& entry = openTwoLineInvoice();
    fillHeader(entry, texts.remarks, texts.carrier, texts.vehicle);
    newMessages();
    // A snapshot of every table a save writes, taken before the click, so a refused save can be
    // shown to have written nothing.
    const std::vector<std::string> before = dump();

    entry.cmdOk.userClick();

    if (texts.refusal.empty()) {
        EXPECT_THAT(newMessages(), IsEmpty());
        ASSERT_FALSE(entry.isLoaded());
        EXPECT_THAT(table("SELECT dhRemarks, dhCarrier, dhVehicleNo FROM MEiSpecialDespatchToShopheader "
                          "WHERE dhGodownID = 2 AND dhDespatchID = 2"),
                    ElementsAre(texts.remarks + "|" + texts.carrier + "|" + texts.vehicle));
        // Counts headers in every godown, so one new header and no extra rows appear.
        EXPECT_EQ(value("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader"), "7");
    } else {
        // A refusal is a single Information message, and the entry form stays open.
        EXPECT_THAT(messagesWithIcons(), ElementsAre("Information: " + texts.refusal));
        EXPECT_TRUE(entry.isLoaded());
        EXPECT_EQ(dump(), before);
        // The refused text stays in the remarks box unchanged, so the clerk can shorten it.
        EXPECT_EQ(entry.txtRemarks.Text(), texts.remarks);
    }
    EXPECT_THAT(errorRows(), IsEmpty());
}

// Quotes, double quotes and SQL-like text must come back verbatim, which a stored value pasted
// into the statement would not.
const std::string kQuoted = "O'Hara's \"rush\" order'); DELETE FROM aItem; --";

// ColumnsFull fills each column to its limit: 499 quotes plus "x" make 500 remarks characters,
// then 100 and 50. Those are stored. The 1000-character cases exceed the same limits and expect
// TooLong with each field's label and limit.
INSTANTIATE_TEST_SUITE_P(
    Header, SaveTexts,
    ::testing::Values(
        HeaderTexts{"Quotes", kQuoted, "Carrier's \"van\"", "NTH-'1'", ""},
        HeaderTexts{"ColumnsFull", std::string(499, '\'') + "x", std::string(100, '"'), std::string(50, '\''), ""},
        HeaderTexts{"Unicode", "Lieferung für Café – ähnlich", "Jörg", "ÅÄÖ-1", ""},
        HeaderTexts{"LongRemarks", std::string(1000, '\''), "J. Olsen", "NTH-1", savetext::TooLong("Remarks", 500)},
        HeaderTexts{"LongCarrier", "Restock", std::string(1000, 'c'), "NTH-1",
                    savetext::TooLong("Despatch Done By", 100)},
        HeaderTexts{"LongVehicle", "Restock", "J. Olsen", std::string(1000, 'v'), savetext::TooLong("Vehicle No", 50)}),
    testsupport::CaseName());

// ---- editing --------------------------------------------------------------------------

class SaveEdit : public SaveTest {};

TEST_F(SaveEdit, ChangingAQuantityTakesTheOldMovementBackAndAppliesTheNewOne) {
    useGodown(2);
    // ND-1 took 10 pieces of SOAP from the 70 godown 2 had.
    ASSERT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 3"), "60");
    bool shown = false;
    openEdit("ND-1", [&](frmDespatchToShop& entry) {
        shown = true;
        ASSERT_EQ(entry.lvwDespatch.ListItems().Count(), 1);
        forms::ListItem& line = entry.lvwDespatch.ListItems().Item(1);
        // Both the converted and the despatch quantity are changed, so the line stays consistent
        // in pieces.
        line.setSubItems(frmDespatchToShop::colDespatchConvertedQty, "4.000");
        line.setSubItems(frmDespatchToShop::colDespatchQty, "4.000");
        // The lines were edited directly rather than through the form's own editing, so the
        // modified flag is set by hand.
        entry.blnModified = true;
        entry.txtRemarks.setText("Soap restock, 4 only");
        newMessages();
        entry.cmdOk.userClick();
        EXPECT_THAT(newMessages(), IsEmpty());
        EXPECT_FALSE(entry.isLoaded());
    });
    ASSERT_TRUE(shown);

    // 60 + 10 given back − 4 taken anew = 66.
    EXPECT_EQ(value("SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 3"), "66");
    EXPECT_THAT(table("SELECT gsmItemId, gsmQty FROM loiGodownStockMovement WHERE gsmGodownId = 2 AND "
                      "gsmTransactionId = 1 ORDER BY gsmSeq"),
                ElementsAre("3|10", "3|-10", "3|4"));  // taken, given back by the edit, taken anew
    // The good and pack quantities become 4 while ddinvQty keeps the invoice's 10.
    EXPECT_THAT(table("SELECT dditemid, ddItemGoodQty, ddPackQty, ddinvQty FROM MEiSpecialDespatchToShopdetail "
                      "WHERE ddGodownid = 2 AND ddDespatchid = 1"),
                ElementsAre("3|4|4|10"));
    // On an edit the modify user is filled in, and updatetime carries the platform clock's full
    // time.
    EXPECT_THAT(table("SELECT dhDespatchNo, dhRecAdduser, dhrecmodifyuser, dhRemarks, dhShopID, dhIssueNoteID, "
                      "updatetime FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2"),
                ElementsAre("ND-1|1|1|Soap restock, 4 only|4|2011|2026-12-11 10:15:00.000"));
    EXPECT_THAT(table("SELECT uaTransactionID, uaTransactionNo, uaAction, uaFormName FROM suiUserAuditTrail "
                      "ORDER BY uaAuditID DESC LIMIT 1"),
                ElementsAre("1|ND-1|E|frmDespatchToShop"));
    // The register's row shows the new remarks.
    const FrmMaster& master = forms::Forms::get<FrmMaster>();
    EXPECT_EQ(master.flexMaster.TextMatrix(master.flexMaster.Row(), FrmMaster::colRemarks), "Soap restock, 4 only");
    // The edit rewrote ND-1 in place and added no header in godown 2.
    EXPECT_EQ(value("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2"), "1");
}

// SD1/5 covers the location, expiry and serial breakdowns together, so one resave exercises all
// three stores.
TEST_F(SaveEdit, ResavingADespatchWithEveryBreakdownRewritesItUnchanged) {
    // SD1/5: PHONEX1 by serial number and YOG500 by batch, both by location.
    auto breakdowns = [this] {
        std::vector<std::string> rows;
        for (const char* sql :
             {"SELECT lidDetailId, lidLocationId, lidItemId, lidItemQty, lidpackingtypeid, lidPakingQty, lidConfirmed "
              "FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidGodownId = 1 AND lidTransactionId = 5 "
              "ORDER BY lidItemId, lidLocationId",
              "SELECT eidItemId, eidItemQty, eidExpiryDate, eidbatchno, eidpackingtypeid, eidpackingqty "
              "FROM loiExpiryIssueDetails WHERE eidInterfaceId = 5009 AND eidGodownId = 1 AND eidTransactionId = 5 "
              "ORDER BY eidItemId, eidbatchno",
              "SELECT sidItemID, sidSerialNo, sidItemQty, sidPackingTypeID, sidPackingQty, sidCancel, sidFreeQty "
              "FROM loiSerialIssueDetails WHERE sidInterfaceID = 5009 AND sidGodownID = 1 AND sidTransactionID = 5 "
              "ORDER BY sidSerialNo",
              "SELECT gstItemId, gstLocationId, gstShipmentId, gstStock FROM loiGodownStock WHERE gstGodownId = 1 "
              "ORDER BY 1, 2, 3"})
            for (std::string& row : table(sql)) rows.push_back(std::move(row));
        return rows;
    };
    const std::vector<std::string> before = breakdowns();
    // More than four rows means at least one breakdown row exists, so the comparison below is not
    // vacuous.
    ASSERT_GT(before.size(), 4u);

    bool shown = false;
    openEdit("SD1/5", [&](frmDespatchToShop& entry) {
        shown = true;
        newMessages();
        entry.cmdOk.userClick();
        EXPECT_THAT(messagesWithIcons(), IsEmpty());
        EXPECT_FALSE(entry.isLoaded());
    });
    ASSERT_TRUE(shown);

    // Resaving without changes must give the same breakdown rows and godown 1 stock, in the same
    // order.
    EXPECT_EQ(breakdowns(), before);
    EXPECT_THAT(table("SELECT dditemid, ddItemGoodQty, ddPackQty FROM MEiSpecialDespatchToShopdetail "
                      "WHERE ddGodownid = 1 AND ddDespatchid = 5 ORDER BY dditemid"),
                ElementsAre("5|3|3", "6|2|2"));
    EXPECT_THAT(errorRows(), IsEmpty());
}

// ---- the register after a save ---------------------------------------------------------

TEST_F(SaveEdit, TheRegistersButtonsAfterASaveFollowTheRowAndTheRights) {
    struct Case {
        const char* what;
        std::int32_t user;
        std::int32_t godown;
        // Tested with *despatchNo, so an empty string selects the new-despatch path.
        const char* despatchNo;  ///< edited; empty: a new despatch of SI/NG/2001
        Buttons buttons;
    };
    const Case cases[] = {
        {"edit with every right", 1, 1, "SD1/2", {true, true, true, true}},
        {"edit without the delete right", 2, 1, "SD1/2", {true, true, false, true}},
        {"new despatch without the delete right", 2, 2, "", {true, true, false, true}},
        {"new despatch with every right", 1, 2, "", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Labels each failure with the case that produced it.
        SCOPED_TRACE(c.what);
        // Each case starts with fresh forms, so the register's buttons reflect only that case's
        // user and save.
        forms::Forms::reset();
        Session().UserID = c.user;
        useGodown(c.godown);
        if (*c.despatchNo) {
            openEdit(c.despatchNo, [&](frmDespatchToShop& entry) {
                entry.txtRemarks.setText("resaved");
                entry.cmdOk.userClick();
                EXPECT_FALSE(entry.isLoaded());
            });
        } else {
            frmDespatchToShop& entry = openNewFromRegister(4, 2001);
            fillHeader(entry);
            entry.cmdOk.userClick();
            EXPECT_FALSE(entry.isLoaded());
            // Native SQL removes despatch 2 and clears invoice 2001's despatch flags, so the next
            // new-despatch case can despatch the same invoice again under id 2.
            setup("DELETE FROM MEiSpecialDespatchToShopdetail WHERE ddGodownid = 2 AND ddDespatchid = 2;"
                  "DELETE FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 2 AND dhDespatchID = 2;"
                  "UPDATE losSpecialInvoiceDetail SET despatch = 0 WHERE idInvoiceID = 2001");
        }
        const FrmMaster& master = forms::Forms::get<FrmMaster>();
        EXPECT_THAT(newMessages(), IsEmpty());
        // Only the delete button depends on the rights: user 2 gets it disabled whether the save
        // was an edit or a new despatch.
        EXPECT_EQ(buttons(master), c.buttons);
    }
}

}  // namespace
}  // namespace despatch::testing
