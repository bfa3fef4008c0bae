// The entry form for a new despatch: the shop and invoice lists, the invoice
// lines with pack and base quantities, the two "data will be lost"
// questions, the stock-out list, the exchange-rate context, the stored
// layout and alias captions, keys, and closing with unsaved changes.

#include <gtest/gtest.h>

#include <algorithm>

#include "EntryFormFixture.h"
#include "platform/forms/Keys.h"

namespace despatch {
namespace {

using testing::EntryFormTest;
using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

forms::KeyStroke key(const char* name) { return *forms::parseKeyName(name); }

// Returns a sorted copy, so that a comparison does not depend on the order in which the form
// filled a combo box or list.
Texts sorted(Texts texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Rows sort column by column. After withoutLineNumbers both despatch lines begin with two empty
// columns, so the item code decides their order: "RICE5" comes before "SOAP".
Rows sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

/// The line numbers of the list, in list order.
Texts lineNumbers(const forms::ListView& list) {
    // List items are numbered from 1 to Count, and an item's Text is its first column, which holds
    // the line number.
    Texts numbers;
    for (int i = 1; i <= list.ListItems().Count(); ++i) numbers.push_back(list.ListItems()(i).Text());
    return numbers;
}

/// Every column but the line number.
Rows withoutLineNumbers(Rows rows) {
    // Drops the first column of each row. rows() always puts the item's Text first, so no row is
    // empty here.
    for (auto& row : rows) row.erase(row.begin());
    return rows;
}

class EntryFormNewTest : public EntryFormTest {};

// ---- opening --------------------------------------------------------------------------------------

TEST_F(EntryFormNewTest, OpensWithTheChosenShopAndInvoiceAndListsItsLines) {
    // Shop 1 and invoice 1001 are picked by value, which runs both click handlers before the form
    // is shown.
    frmDespatchToShop& entry = openNew(1, 1001);
    EXPECT_EQ(entry.Caption(), "Direct Despatch (Goods Issued Note - GIN)");
    EXPECT_EQ(entry.cboShop.Text(), "Harbour Street Shop");
    EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/HS/1001");
    EXPECT_EQ(entry.txtRefRemarks.Text(), "Weekly restock, plain goods");
    EXPECT_EQ(entry.txtDespatchDate.Text(), "11/12/2026");
    EXPECT_FALSE(entry.txtDespatchDate.Locked()) << "a new despatch's date can be typed";
    EXPECT_EQ(entry.txtDespatchNo.Text(), "");
    EXPECT_TRUE(entry.lvwDespatch.Enabled());
    EXPECT_TRUE(entry.cmdOk.Enabled());

    // rows() yields one string per column header, so each line has 16 strings and 15 once the line
    // numbers are removed, as in the expected rows.
    ASSERT_EQ(entry.lvwDespatch.ColumnHeaders().Count(), 16);
    // The rows below are compared sorted, so the numbering in list order is checked separately.
    EXPECT_EQ(lineNumbers(entry.lvwDespatch), (Texts{"1", "2"}));
    // Invoice Converted Qty holds the free quantity too; quantities come in three decimals.
    EXPECT_EQ(sorted(withoutLineNumbers(rows(entry.lvwDespatch))),
              (Rows{
                  {"", "", "RICE5", "Basmati Rice 5 kg", "11.000", "Piece", "10.000", "10.000", "10.000", "1", "1", "",
                   "7.5", "1", "PCS"},
                  {"", "", "SOAP", "Bath Soap 125 g", "24.000", "Piece", "24.000", "24.000", "24.000", "3", "1", "",
                   "0.85", "1", "PCS"},
              }));
}

TEST_F(EntryFormNewTest, CartonsAndBagsShowPacksAndBaseUnits) {
    // The godown is set before opening because the shop list depends on it; shop 4 and invoice
    // 2001 belong to godown 2.
    Session().GodownID = 2;
    frmDespatchToShop& entry = openNew(4, 2001);
    using C = frmDespatchToShop::LineColumn;
    // Packed lines carry the invoice quantity in packs and the converted quantity in base units: 2
    // cartons of 12 give 24.000, and 2 bags of 25 kg give 50.000. Each despatch quantity starts
    // equal to its invoice quantity.
    EXPECT_EQ(sorted(columns(entry.lvwDespatch,
                             {C::colItemCode, C::colInvoiceConvertedQty, C::colPackingTypeName, C::colInvoiceQty,
                              C::colDespatchConvertedQty, C::colDespatchQty, C::colPackingTypeId, C::colUnit})),
              (Rows{
                  {"RICE5", "5.000", "Piece", "5.000", "5.000", "5.000", "1", "PCS"},
                  {"SOAP", "12.000", "Piece", "12.000", "12.000", "12.000", "1", "PCS"},
                  {"SUGAR", "50.000", "Bag of 25 kg", "2.000", "50.000", "2.000", "4", "KG"},
                  {"TEA100", "24.000", "Carton of 12", "2.000", "24.000", "2.000", "2", "PCS"},
              }));
    EXPECT_EQ(lineNumbers(entry.lvwDespatch), (Texts{"1", "2", "3", "4"}));
}

// One godown and the names its shop list must hold, already sorted for comparison.
struct ShopListCase {
    std::int32_t godown;
    Texts shops;
};

TEST_F(EntryFormNewTest, TheShopListOffersActiveShopsWithAConfirmedPendingInvoice) {
    const ShopListCase cases[] = {
        // Old Town's invoice is pending too, but the shop is inactive.
        {1, {"Harbour Street Shop", "Market Square Shop", "Riverside Shop"}},
        // Hill Road has a confirmed invoice besides its unconfirmed one.
        {2, {"Hill Road Shop", "North Gate Shop"}},
    };
    // Only the shop list is compared, so 0 is passed for both the shop and the invoice.
    // Forms::reset unloads the form so that the next case loads it afresh under the new godown.
    for (const ShopListCase& c : cases) {
        Session().GodownID = c.godown;
        frmDespatchToShop& entry = openNew(0, 0);
        EXPECT_EQ(sorted(entries(entry.cboShop)), c.shops) << "godown " << c.godown;
        forms::Forms::reset();
    }
}

// One shop and the invoice numbers its invoice list must hold, already sorted.
struct InvoiceListCase {
    std::int32_t shop;
    Texts invoices;
};

TEST_F(EntryFormNewTest, TheInvoiceListHoldsTheShopsConfirmedInvoicesWithLinesToDespatch) {
    const InvoiceListCase cases[] = {
        // 1009 is cancelled; 1011 and 1015 are despatched.
        {1, {"SI/HS/1001", "SI/HS/1003", "SI/HS/1013"}},
        // 1004 is unconfirmed, 1007 replaced by its follow-up 1008, which is itself a follow-up.
        {2, {"SI/MS/1002"}},
        {6, {"SI/RS/1005", "SI/RS/1006"}},
    };
    for (const InvoiceListCase& c : cases) {
        // ListIndex -1 shows that choosing a shop fills the invoice list but selects nothing in
        // it.
        frmDespatchToShop& entry = openNew(c.shop, 0);
        EXPECT_EQ(sorted(entries(entry.cboIssueNoteNo)), c.invoices) << "shop " << c.shop;
        EXPECT_EQ(entry.cboIssueNoteNo.ListIndex(), -1);
        forms::Forms::reset();
    }
}

TEST_F(EntryFormNewTest, AnInvoiceWhoseLinesAreAllDespatchedIsNotListed) {
    // With every line of 1013 marked despatched, and 1003 left with no requested quantity, only
    // 1001 remains of the three invoices that shop 1 lists in the previous test.
    execute("update losSpecialInvoiceDetail set despatch = 1 where idInvoiceID = 1013");
    // A line without a requested quantity does not keep an invoice pending either.
    execute("update losSpecialInvoiceDetail set reqqty = 0 where idInvoiceID = 1003");
    frmDespatchToShop& entry = openNew(1, 0);
    EXPECT_EQ(entries(entry.cboIssueNoteNo), (Texts{"SI/HS/1001"}));
}

TEST_F(EntryFormNewTest, TheFirstActivationTakesTheBaselineAndForgetsThePreviousChoices) {
    // The first activation stores its baseline in control Tags: "loaded" on the form, the chosen
    // invoice on its combo, the date on its text box, and an empty remark.
    frmDespatchToShop& entry = openNew(1, 1001);
    EXPECT_EQ(entry.Tag(), "loaded");
    EXPECT_EQ(entry.strPrevIssueNoteNo, "");
    EXPECT_EQ(entry.txtRemarks.Tag(), "");
    EXPECT_EQ(entry.cboIssueNoteNo.Tag(), "SI/HS/1001");
    EXPECT_EQ(entry.txtDespatchDate.Tag(), "11/12/2026");
}

// ---- shop and invoice changes ------------------------------------------------------------------------

TEST_F(EntryFormNewTest, AnotherShopAnsweredNoKeepsEverything) {
    frmDespatchToShop& entry = openNew(1, 1001);
    // The lines and the invoice list are taken before the change, so that answering No can be
    // shown to leave them unchanged.
    const Rows lines = rows(entry.lvwDespatch);
    const Texts invoices = entries(entry.cboIssueNoteNo);

    // The answer is queued before the choice because the question is asked inside userChoose. Each
    // message box takes the next queued answer.
    platform.queueAnswer(forms::vbNo);
    ASSERT_TRUE(entry.cboShop.userChoose("Market Square Shop"));
    ASSERT_EQ(platform.messages().size(), 1u);
    const forms::HeadlessPlatform::Message& question = platform.messages()[0];
    // This shop question has a space before the period; the invoice question in a later test has
    // none.
    EXPECT_EQ(question.text, "Previously entered data will be lost . Are you sure?");
    EXPECT_EQ(question.buttons, forms::vbYesNo + forms::vbQuestion);
    EXPECT_EQ(question.title, "Qo-ra Velmoran 5.0");

    // No puts the shop selection back, keeps the invoice and its lines, and returns the mouse
    // pointer to default.
    EXPECT_EQ(entry.cboShop.Text(), "Harbour Street Shop");
    EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/HS/1001");
    EXPECT_EQ(entries(entry.cboIssueNoteNo), invoices);
    EXPECT_EQ(rows(entry.lvwDespatch), lines);
    EXPECT_EQ(entry.MousePointer(), forms::vbDefault);
}

TEST_F(EntryFormNewTest, AnotherShopAnsweredYesDropsTheLinesAndListsItsInvoices) {
    frmDespatchToShop& entry = openNew(1, 1003);
    ASSERT_TRUE(entry.fraStockOutItem.Visible());
    // A location row is added by hand so that the reset can be seen: afterwards only the header
    // row is left.
    entry.flxLocations.AddItem("1\tA-01 Dry Goods\t5\t1\t1\t5\t8");

    platform.queueAnswer(forms::vbYes);
    ASSERT_TRUE(entry.cboShop.userChoose("Market Square Shop"));
    // newMessages drains the message list, so the empty check further down sees only messages
    // shown after this point.
    EXPECT_EQ(newMessages(), Texts{"Previously entered data will be lost . Are you sure?"});
    EXPECT_EQ(entry.cboShop.Text(), "Market Square Shop");
    EXPECT_EQ(entries(entry.cboIssueNoteNo), Texts{"SI/MS/1002"});
    EXPECT_EQ(entry.cboIssueNoteNo.ListIndex(), -1);
    EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 0);
    EXPECT_EQ(entry.lvwStockOutItems.ListItems().Count(), 0);
    EXPECT_FALSE(entry.fraStockOutItem.Visible());
    EXPECT_EQ(entry.flxLocations.Rows(), 1);

    // Choosing an invoice of the new shop asks nothing: no invoice was shown.
    ASSERT_TRUE(entry.cboIssueNoteNo.userChoose("SI/MS/1002"));
    EXPECT_TRUE(newMessages().empty());
    EXPECT_EQ(sorted(columns(entry.lvwDespatch, {frmDespatchToShop::colItemCode})),
              (Rows{{"MILK1L"}, {"PHONEX1"}, {"RICE5"}}));
}

// Choosing the shop that is already selected is not treated as a change.
TEST_F(EntryFormNewTest, TheSameShopAgainAsksNothingAndClearsNothing) {
    frmDespatchToShop& entry = openNew(1, 1001);
    const Rows lines = rows(entry.lvwDespatch);
    ASSERT_TRUE(entry.cboShop.userChoose("Harbour Street Shop"));
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(rows(entry.lvwDespatch), lines);
    EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/HS/1001");
}

TEST_F(EntryFormNewTest, AnotherInvoiceAsksTheQuestionWithoutTheBlank) {
    frmDespatchToShop& entry = openNew(1, 1001);
    const Rows lines = rows(entry.lvwDespatch);

    // The first attempt is answered No and the second Yes, so one test covers both outcomes of the
    // same invoice change.
    platform.queueAnswer(forms::vbNo);
    ASSERT_TRUE(entry.cboIssueNoteNo.userChoose("SI/HS/1003"));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, "Previously entered data will be lost. Are you sure?");
    EXPECT_EQ(platform.messages()[0].buttons, forms::vbYesNo + forms::vbQuestion);
    EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/HS/1001");
    EXPECT_EQ(rows(entry.lvwDespatch), lines);
    EXPECT_EQ(entry.MousePointer(), forms::vbDefault);

    platform.queueAnswer(forms::vbYes);
    ASSERT_TRUE(entry.cboIssueNoteNo.userChoose("SI/HS/1003"));
    EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/HS/1003");
    // Yes loads the new invoice's header remarks as well as its lines, and its stock shortage
    // shows the frame.
    EXPECT_EQ(entry.txtRefRemarks.Text(), "More than the godown holds");
    EXPECT_EQ(sorted(columns(entry.lvwDespatch, {frmDespatchToShop::colItemCode})), (Rows{{"BISC"}, {"OIL2L"}}));
    EXPECT_TRUE(entry.fraStockOutItem.Visible());
}

TEST_F(EntryFormNewTest, AnInvoiceWithoutListableLinesLeavesTheListEmptyAndUnselected) {
    // Only lines of rate type 0 are listed.
    execute("update losSpecialInvoiceDetail set idratetype = 1 where idInvoiceID = 1013");
    // Invoice 1001 is opened first so that picking 1013 is a change, which asks the question; the
    // queued Yes lets it go ahead.
    frmDespatchToShop& entry = openNew(1, 1001);
    platform.queueAnswer(forms::vbYes);
    ASSERT_TRUE(entry.cboIssueNoteNo.userChoose("SI/HS/1013"));
    // An invoice with no listable lines disables the line list and drops the invoice selection to
    // -1.
    EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 0);
    EXPECT_FALSE(entry.lvwDespatch.Enabled());
    EXPECT_EQ(entry.cboIssueNoteNo.ListIndex(), -1);
}

TEST_F(EntryFormNewTest, ShopNamesWithApostrophesNeverReachTheStatements) {
    // The name is stored with doubled quotes in the SQL literal, and the shop is then chosen by
    // that name both on opening and on switching back.
    execute("update aShops set shopname = 'O''Brien''s Corner' where shopid = 1");
    frmDespatchToShop& entry = openNew(1, 1001);
    EXPECT_EQ(entry.cboShop.Text(), "O'Brien's Corner");
    EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 2);

    platform.queueAnswer(forms::vbYes);
    ASSERT_TRUE(entry.cboShop.userChoose("Market Square Shop"));
    ASSERT_TRUE(entry.cboShop.userChoose("O'Brien's Corner"));
    EXPECT_EQ(sorted(entries(entry.cboIssueNoteNo)), (Texts{"SI/HS/1001", "SI/HS/1003", "SI/HS/1013"}));
    // No row in the error log means every statement built for the shop ran.
    EXPECT_TRUE(errorRows().empty());
}

// ---- stock-out list ---------------------------------------------------------------------------------------

TEST_F(EntryFormNewTest, LinesShortOfGodownStockAreListedAndTheFrameShows) {
    frmDespatchToShop& entry = openNew(1, 1003);
    // BISC: 20 in stock for 50; OIL2L has no stock row at all.
    EXPECT_EQ(sorted(withoutLineNumbers(rows(entry.lvwStockOutItems))),
              (Rows{
                  {"BISC", "Butter Biscuits 200 g", "20", "50", "30"},
                  {"OIL2L", "Sunflower Oil 2 L", "0", "40", "40"},
              }));
    EXPECT_EQ(lineNumbers(entry.lvwStockOutItems), (Texts{"1", "2"}));
    EXPECT_TRUE(entry.fraStockOutItem.Visible());
    EXPECT_TRUE(entry.lvwStockOutItems.Visible());
    EXPECT_EQ(entry.fraStockOutItem.Caption(), "Stock Out Items");
    // Column headers are indexed from 1; the first caption belongs to the line-number column.
    const forms::ColumnHeaderCollection& headers = entry.lvwStockOutItems.ColumnHeaders();
    Texts captions;
    for (int c = 1; c <= headers.Count(); ++c) captions.push_back(headers(c).Text());
    EXPECT_EQ(captions,
              (Texts{"Sl.No", "Item Code", "Item Description", "Godown Stock", "Invoice Qty", "Shortage Qty"}));
}

TEST_F(EntryFormNewTest, LinesCoveredByStockKeepTheFrameHidden) {
    // Invoice 1001's lines are covered by stock, so the list stays empty and neither the frame nor
    // the list is visible.
    frmDespatchToShop& entry = openNew(1, 1001);
    EXPECT_EQ(entry.lvwStockOutItems.ListItems().Count(), 0);
    EXPECT_FALSE(entry.fraStockOutItem.Visible());
    EXPECT_FALSE(entry.lvwStockOutItems.Visible());
}

TEST_F(EntryFormNewTest, StockIsComparedInPacksOfTheLine) {
    Session().GodownID = 2;
    // 12 tea bags are one carton; the invoice asks for two.
    execute("update loiGodownStock set gstStock = 12 where gstGodownId = 2 and gstItemId = 2");
    frmDespatchToShop& entry = openNew(4, 2001);
    EXPECT_EQ(withoutLineNumbers(rows(entry.lvwStockOutItems)),
              (Rows{{"TEA100", "Black Tea 100 bags", "1", "2", "1"}}));
}

TEST_F(EntryFormNewTest, EveryActivationRefillsTheStockOutList) {
    frmDespatchToShop& entry = openNew(1, 1001);
    ASSERT_FALSE(entry.fraStockOutItem.Visible());
    // The stock is lowered after the form has opened, so only a new activation can notice it.
    execute("update loiGodownStock set gstStock = 4 where gstGodownId = 1 and gstItemId = 3");
    // Another window over the form and back, as the quantity dialog does.
    forms::Forms::get<FrmMaster>().Show();
    entry.Show();
    // runPosted runs the work the renewed activation posted, including the refill: SOAP now gives
    // 24 - 4 = 20 short.
    platform.runPosted();
    EXPECT_EQ(withoutLineNumbers(rows(entry.lvwStockOutItems)), (Rows{{"SOAP", "Bath Soap 125 g", "4", "24", "20"}}));
    EXPECT_TRUE(entry.fraStockOutItem.Visible());
}

TEST_F(EntryFormNewTest, CloseHidesTheStockOutFrameBeforeItClosesTheForm) {
    frmDespatchToShop& entry = openNew(1, 1003);
    ASSERT_TRUE(entry.fraStockOutItem.Visible());
    // While the stock-out frame is visible, the first Cancel only hides it; the form stays loaded.
    entry.cmdCancel.userClick();
    EXPECT_TRUE(entry.isLoaded());
    EXPECT_FALSE(entry.fraStockOutItem.Visible());

    entry.cmdShowStockOutItems.userClick();
    EXPECT_TRUE(entry.fraStockOutItem.Visible());
    EXPECT_TRUE(entry.lvwStockOutItems.Visible());
    EXPECT_EQ(entry.Image1.ToolTipText(), "Close");
    // The Image1 close button hides the frame just as that first Cancel does.
    entry.Image1.userClick();
    EXPECT_FALSE(entry.fraStockOutItem.Visible());

    // With the frame hidden and nothing changed, Cancel unloads the form without any question.
    entry.cmdCancel.userClick();
    EXPECT_FALSE(entry.isLoaded());
    EXPECT_TRUE(platform.messages().empty());
}

// ---- closing ---------------------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    // Text typed into the remarks before closing.
    const char* remarks;  ///< typed before closing; nullptr: nothing typed
    bool modified;        ///< the quantity dialog wrote a line back
    int answer;           ///< 0: no question expected
    // Whether the form is expected to be unloaded after Close.
    bool closed;
};

TEST_F(EntryFormNewTest, ClosingWithChangesAsksSaveChanges) {
    const CloseCase cases[] = {
        {"nothing changed", nullptr, false, 0, true},
        {"typed, answered No", "Deliver by noon", false, forms::vbNo, true},
        {"typed, answered Cancel", "Deliver by noon", false, forms::vbCancel, false},
        {"a line written back, answered No", nullptr, true, forms::vbNo, true},
        {"a line written back, answered Cancel", nullptr, true, forms::vbCancel, false},
        {"blanks only", "   ", false, 0, true},
    };
    // Each case opens a fresh form and sets the remarks or the modified flag directly. An answer
    // is queued only when the question is expected.
    for (const CloseCase& c : cases) {
        frmDespatchToShop& entry = openNew(1, 1001);
        if (c.remarks) entry.txtRemarks.setText(c.remarks);
        entry.blnModified = c.modified;
        if (c.answer) platform.queueAnswer(c.answer);
        entry.userClose();
        EXPECT_EQ(entry.isLoaded(), !c.closed) << c.name;
        EXPECT_EQ(newMessages(), c.answer ? Texts{"Save Changes?"} : Texts{}) << c.name;
        // No answer may be left over, so a question was asked exactly when one was queued.
        EXPECT_EQ(platform.pendingAnswers(), 0u) << c.name;
        if (!c.closed) {
            // Cancel leaves everything as it was: the next Close asks again.
            EXPECT_EQ(entry.blnModified, c.modified) << c.name;
            // Cancel leaves both the typed remarks and the modified flag untouched.
            EXPECT_EQ(entry.txtRemarks.Text(), std::string(c.remarks ? c.remarks : "")) << c.name;
            EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 2) << c.name;
            platform.queueAnswer(forms::vbNo);
            entry.userClose();
            EXPECT_FALSE(entry.isLoaded()) << c.name;
            EXPECT_EQ(newMessages(), Texts{"Save Changes?"}) << c.name;
        }
        // Forms and answers are reset between cases so that no state carries into the next one.
        forms::Forms::reset();
        platform.clearAnswers();
    }
}

TEST_F(EntryFormNewTest, EveryShowingStartsAfresh) {
    // The first showing leaves a changed flag, a shop and an invoice behind.
    frmDespatchToShop& entry = openNew(1, 1001);
    // The changed flag and current row are set by hand to see whether the next showing clears
    // them.
    entry.blnModified = true;
    entry.intCurrentRow = 2;
    platform.queueAnswer(forms::vbNo);
    entry.userClose();
    ASSERT_FALSE(entry.isLoaded());
    // Drains the Save Changes question that this Close raised.
    newMessages();

    // Another invoice of the same shop: its lines are listed and nothing is asked on Close.
    openNew(1, 1003);
    EXPECT_EQ(entry.cboShop.Text(), "Harbour Street Shop");
    EXPECT_EQ(entry.cboIssueNoteNo.Text(), "SI/HS/1003");
    EXPECT_EQ(entries(entry.cboIssueNoteNo), (Texts{"SI/HS/1001", "SI/HS/1003", "SI/HS/1013"}));
    EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 2);
    EXPECT_FALSE(entry.blnModified);
    // The changed flag and current row are back to their starting values, so the Close below asks
    // nothing.
    EXPECT_EQ(entry.intCurrentRow, 0);
    entry.userClose();
    EXPECT_FALSE(entry.isLoaded());
    EXPECT_EQ(newMessages(), Texts{});
}

TEST_F(EntryFormNewTest, YesToSaveChangesKeepsTheFormOpenWhenTheSaveDoesNotComplete) {
    // The lines have no location breakdown yet, which godown 1 requires: the save refuses.
    frmDespatchToShop& entry = openNew(1, 1001);
    entry.txtRemarks.setText("Deliver by noon");
    platform.queueAnswer(forms::vbYes);
    entry.userClose();
    const Texts messages = newMessages();
    // The question comes first; at least one further message follows from the refused save, and
    // its text is not pinned.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Save Changes?");
    EXPECT_TRUE(entry.isLoaded());
    EXPECT_EQ(entry.Tag(), "loaded");
    EXPECT_EQ(entry.txtRemarks.Text(), "Deliver by noon");
    // The header table's row count shows that the refused save wrote no despatch.
    EXPECT_EQ(testing::scalar(connection, "select count(*) from MEiSpecialDespatchToShopheader"), vb::Variant(6));
}

TEST_F(EntryFormNewTest, TheSaveChangesQuestionOffersYesNoCancelWithTheInformationIcon) {
    frmDespatchToShop& entry = openNew(1, 1001);
    // A typed vehicle number is enough of a change for the question to be asked.
    entry.txtVehicle.setText("VEL-1234");
    platform.queueAnswer(forms::vbNo);
    entry.userClose();
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].buttons, forms::vbYesNoCancel + forms::vbInformation);
    EXPECT_EQ(platform.messages()[0].title, "Qo-ra Velmoran 5.0");
}

// ---- keys --------------------------------------------------------------------------------------------------

TEST_F(EntryFormNewTest, F3DoubleClickAndEnterOpenTheQuantityDialogOnlyWhileSaveIsEnabled) {
    frmDespatchToShop& entry = openNew(1, 1001);
    // Clicking item 2 makes it the current row that F3 works on.
    entry.lvwDespatch.userClickItem(2);
    entry.userKey(key("F3"));
    EXPECT_EQ(modalForms, Texts{"frmQuantity"});
    EXPECT_EQ(entry.intCurrentRow, 2);

    // The double-click and Enter with the list focused each open the dialog again, so three modal
    // showings are recorded.
    entry.lvwDespatch.userDoubleClick();
    entry.lvwDespatch.SetFocus();
    entry.userKey(key("Enter"));
    EXPECT_EQ(modalForms, (Texts{"frmQuantity", "frmQuantity", "frmQuantity"}));

    // With Save disabled, neither F3 nor a double-click opens the dialog, and the count stays at
    // three.
    entry.cmdOk.setEnabled(false);
    entry.userKey(key("F3"));
    entry.lvwDespatch.userDoubleClick();
    EXPECT_EQ(modalForms.size(), 3u);
    EXPECT_TRUE(errorRows().empty());
}

TEST_F(EntryFormNewTest, WithoutTheEditRightTheQuantityDialogNeverOpens) {
    Session().UserID = 5;  // rights "P"
    frmDespatchToShop& entry = openNew(1, 1001);
    entry.lvwDespatch.userClickItem(1);
    entry.userKey(key("F3"));
    entry.lvwDespatch.userDoubleClick();
    entry.lvwDespatch.SetFocus();
    entry.userKey(key("Enter"));
    // The missing right stops the dialog silently, with no message shown.
    EXPECT_TRUE(modalForms.empty());
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(EntryFormNewTest, EnterMovesOnAsTabInTheHeader) {
    frmDespatchToShop& entry = openNew(1, 1001);
    struct Step {
        forms::Control* from;
        forms::Control* to;
    };
    const Step steps[] = {
        {&entry.cboShop, &entry.cboIssueNoteNo},
        {&entry.cboIssueNoteNo, &entry.txtDespatchDate},  // the despatch number is not a tab stop
        {&entry.txtVehicle, &entry.txtCareer},
        {&entry.txtCareer, &entry.txtRemarks},
        {&entry.txtRemarks, &entry.lvwDespatch},  // nor are the invoice's remarks
    };
    // Each step focuses the starting control and presses Enter. runPosted then runs the posted
    // focus move before the active control is checked.
    for (const Step& s : steps) {
        s.from->SetFocus();
        entry.userKey(key("Enter"));
        platform.runPosted();
        EXPECT_EQ(entry.ActiveControl(), s.to) << s.from->Name();
    }
}

// ---- context, layout, captions, tool tips ---------------------------------------------------------------

TEST_F(EntryFormNewTest, TheLoadCollectsTheExchangeRatesOfTheParties) {
    openNew(1, 1001);
    // The base case's list value along with the inventory account and godown department that the
    // load fills in.
    EXPECT_EQ(Session().ExchangeRateList, "1:-1:");
    EXPECT_EQ(Session().InventoryAccountID, 101);
    EXPECT_EQ(Session().GodownDepartmentID, 1);
    // Forms::reset lets the second openNew run the load again.
    forms::Forms::reset();

    // The godown's department keeps its books in dollars; the list is rebuilt from empty.
    execute("update adepartmentmaster set depcurrencyid = 2 where DepartmentID = 1");
    // A different value is placed in the list first to prove the load replaces it rather than
    // adding to it.
    Session().ExchangeRateList = "9:-9:";
    openNew(1, 1001);
    EXPECT_EQ(Session().ExchangeRateList, "1:2:-1:3.75:");
}

TEST_F(EntryFormNewTest, TheStoredColumnLayoutIsApplied) {
    // Stored column ids 4 and 10 land on headers 5 and 11. Header 4 has no changed row and keeps a
    // width of 1200.
    execute("update alistviewdetails set lvwdcolwidth = 4321, lvwdcolalign = 2 where lvwdid = 1 and lvwcolid = 4");
    execute("update alistviewdetails set lvwdcolwidth = 777 where lvwdid = 1 and lvwcolid = 10");
    frmDespatchToShop& entry = openNew(1, 1001);
    const forms::ColumnHeaderCollection& headers = entry.lvwDespatch.ColumnHeaders();
    EXPECT_EQ(headers(5).Width(), 4321);
    EXPECT_EQ(headers(5).Alignment(), forms::lvwColumnCenter);
    EXPECT_EQ(headers(11).Width(), 777);
    EXPECT_EQ(headers(4).Width(), 1200);
}

TEST_F(EntryFormNewTest, AliasCaptionsReplaceShopAndGodown) {
    Session().AliasEnabled = true;
    Session().AliasCaption1 = "Outlet";
    Session().AliasCaption2 = "Warehouse";
    // Invoice 1003 is used so that the stock-out list, whose header carries the godown alias, is
    // filled.
    frmDespatchToShop& entry = openNew(1, 1003);
    EXPECT_EQ(entry.lblShop.Caption(), "Outlets:");
    const forms::ColumnHeader& stock = entry.lvwStockOutItems.ColumnHeaders()(4);
    EXPECT_EQ(stock.Text(), "Warehouse Stock");
    // The expected width is written as 1500 + 50 * 9, that is 1950.
    EXPECT_EQ(stock.Width(), 1500 + 50 * 9);
}

TEST_F(EntryFormNewTest, WithoutAliasTheCaptionsStay) {
    frmDespatchToShop& entry = openNew(1, 1003);
    EXPECT_EQ(entry.lblShop.Caption(), "Shops:");
    EXPECT_EQ(entry.lvwStockOutItems.ColumnHeaders()(4).Text(), "Godown Stock");
}

TEST_F(EntryFormNewTest, ClickingALineGivesItsQuantitiesAndNamesToolTips) {
    Session().GodownID = 2;
    // The requested quantity of item 2 on invoice 2001 is set to 1234.5; that item is TEA100.
    execute("update losSpecialInvoiceDetail set reqqty = 1234.5 where idInvoiceID = 2001 and iditemid = 2");
    frmDespatchToShop& entry = openNew(4, 2001);
    int tea = 0;
    // The TEA100 line is found by its item code because the list order is not pinned.
    for (int i = 1; i <= entry.lvwDespatch.ListItems().Count(); ++i)
        if (entry.lvwDespatch.ListItems()(i).SubItems(frmDespatchToShop::colItemCode) == "TEA100") tea = i;
    ASSERT_GT(tea, 0);
    entry.lvwDespatch.userClickItem(tea);
    forms::ListItem& line = entry.lvwDespatch.ListItems()(tea);
    // Both converted-quantity tooltips show the requested 1234.5 with digit grouping and three
    // decimals.
    EXPECT_EQ(line.ListSubItems(frmDespatchToShop::colInvoiceConvertedQty).ToolTipText(), "1,234.500");
    EXPECT_EQ(line.ListSubItems(frmDespatchToShop::colDespatchConvertedQty).ToolTipText(), "1,234.500");
    EXPECT_EQ(line.ListSubItems(frmDespatchToShop::colItemName).ToolTipText(), "Black Tea 100 bags");
}

// ---- failures ---------------------------------------------------------------------------------------------------

TEST_F(EntryFormNewTest, AFailingInvoiceChoiceIsReportedAndTheFormStaysOpen) {
    // Dropping the view makes the query that lists the invoice's lines fail while openNew picks
    // the invoice.
    execute("drop view vwItemDescription");
    frmDespatchToShop& entry = openNew(1, 1001);
    EXPECT_TRUE(entry.isLoaded());
    EXPECT_EQ(entry.lvwDespatch.ListItems().Count(), 0);
    const std::vector<std::string> errors = errorRows();
    ASSERT_EQ(errors.size(), 1u);
    // rfind(..., 0) == 0 tests for a prefix: the form, then the handler, then the rest of the
    // error row.
    EXPECT_EQ(errors[0].rfind("frmDespatchToShop|cboIssueNoteNo_Click|", 0), 0u) << errors[0];
    // The clerk is told once that the invoice's lines could not be listed.
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text.rfind("no such table: vwItemDescription", 0), 0u)
        << platform.messages()[0].text;
    // After the failure the mouse pointer is back to default.
    EXPECT_EQ(entry.MousePointer(), forms::vbDefault);
}

}  // namespace
}  // namespace despatch
