// The quantity dialog on a line of a new despatch in the godown without
// storage locations (godown 2, invoice SI/NG/2001: RICE5 5, SOAP 12, TEA100
// 2 cartons, SUGAR 2 bags; no item needs a breakdown): what the opening
// hands over, OK's checks and write-back, stepping through the lines, Close.

#include <gtest/gtest.h>

#include "QuantityFixture.h"

namespace despatch {
namespace {

using testing::QuantityTest;
using Texts = std::vector<std::string>;
using Flags = std::vector<bool>;

// Every test here runs in godown 2, which has no storage locations, so the dialog never shows a
// breakdown grid and OK has nothing to break down into the store.
class QuantityDialogTest : public QuantityTest {
protected:
    // The base fixture's SetUp runs first, and only then is the session's godown set to 2, the
    // godown every expectation in this file is written for.
    void SetUp() override {
        QuantityTest::SetUp();
        Session().GodownID = 2;
    }

    // Opens a new despatch entry and takes the messages its opening raised, so a test's later
    // message checks start from an empty record and see only what the test itself caused.
    frmDespatchToShop& openInvoice() {
        frmDespatchToShop& entry = openNew(4, 2001);
        platform.takeNewMessages();
        return entry;
    }
};

// ---- opening -------------------------------------------------------------------------------------

TEST_F(QuantityDialogTest, OpeningHandsOverTheLineAndItsStock) {
    frmDespatchToShop& entry = openInvoice();
    ASSERT_EQ(entry.lvwDespatch.ListItems().Count(), 4);
    const int rice = lineIndexOf(entry, "RICE5");
    // openDialog shows the quantity dialog for the given line, runs the callback while it is open
    // and returns whether it was shown.
    const bool shown = openDialog(entry, rice, [&](frmQuantity& dialog) {
        EXPECT_EQ(dialog.Caption(), "Despatch Quantity");
        EXPECT_EQ(entry.intCurrentRow, rice);
        EXPECT_TRUE(dialog.adocon.sameAs(entry.adocon));
        EXPECT_EQ(dialog.txtItemName.Text(), "Basmati Rice 5 kg");
        EXPECT_EQ(dialog.txtShipmentNo.Text(), "");
        EXPECT_EQ(dialog.txtGoodQty.Text(), "5");
        EXPECT_EQ(dialog.cboPack.Text(), "Piece");
        // Column 8 is not 0 for an invoice line: the despatch quantity (column 9) is proposed.
        EXPECT_EQ(dialog.txtGoodScan.Text(), "5");
        // txtBadQty shows the line's despatch quantity (column 9). The tests that overwrite that
        // column see this field follow it.
        EXPECT_EQ(dialog.txtBadQty.Text(), "5");
        // ConvertedQty is the quantity in base units: 5 at a pack of one piece gives 5.
        EXPECT_DOUBLE_EQ(dialog.ConvertedQty, 5.0);
        // 40 in stock; head office holds 5 (HQ2/12) and confirmed invoices 5;
        // available is shown with the proposed quantity added back.
        EXPECT_EQ(dialog.txtPhysicalStock.Text(), "40");
        // 40 in stock, less 5 held by head office and 5 by confirmed invoices, plus this line's
        // proposed 5 added back: 40 - 5 - 5 + 5 = 35.
        EXPECT_EQ(dialog.txtAvailableQty.Text(), "35");
        // A new despatch has no transaction being edited, so the id stays 0.
        EXPECT_EQ(dialog.EditTransactionId, 0);
        EXPECT_FALSE(dialog.HasLocations);
        EXPECT_FALSE(dialog.HasExpiry);
        EXPECT_FALSE(dialog.HasSerials);
        EXPECT_FALSE(dialog.SerialsFromInvoice);
        // The dialog's Tag reads "loaded" once its load has run.
        EXPECT_EQ(dialog.Tag(), "loaded");
        ASSERT_NE(dialog.ActiveControl(), nullptr);
        // Focus starts on the despatch quantity, ready for typing.
        EXPECT_EQ(dialog.ActiveControl()->Name(), "txtGoodScan");
    });
    EXPECT_TRUE(shown);
    // The dialog is the only modal form, and no message box appeared.
    EXPECT_EQ(modalForms, Texts{"frmQuantity"});
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(QuantityDialogTest, StockIsShownInPacksOfTheLine) {
    frmDespatchToShop& entry = openInvoice();
    // 120 tea bags in stock are 10 cartons of 12; nothing of it is held elsewhere.
    openDialog(entry, lineIndexOf(entry, "TEA100"), [&](frmQuantity& dialog) {
        EXPECT_EQ(dialog.cboPack.Text(), "Carton of 12");
        EXPECT_EQ(dialog.txtGoodQty.Text(), "2");
        EXPECT_EQ(dialog.txtGoodScan.Text(), "2");
        EXPECT_DOUBLE_EQ(dialog.ConvertedQty, 24.0);
        // Stock is divided by the pack size: 120 bags / 12 = 10 cartons.
        EXPECT_EQ(dialog.txtPhysicalStock.Text(), "10");
        // The invoice holds 24 bags of them for itself: 8 cartons are free,
        // and the 2 of this line are available to it (not (2 + 96) / 12).
        EXPECT_EQ(dialog.txtAvailableQty.Text(), "10");
        // Leaving the despatch quantity converts it to base units of the chosen pack.
        dialog.txtGoodScan.setText("1.5");
        // Moving focus to OK triggers the leave of txtGoodScan, which converts 1.5 cartons x 12 =
        // 18 base units.
        dialog.cmdOk.SetFocus();
        EXPECT_DOUBLE_EQ(dialog.ConvertedQty, 18.0);
        // After the pack changes to Piece, focus enters the field and leaves again, so the leave
        // recomputes with the new pack: 1.5 x 1 = 1.5.
        dialog.cboPack.setListIndex(dialog.cboPack.findEntry("Piece"));
        dialog.txtGoodScan.SetFocus();
        dialog.cmdCancel.SetFocus();
        EXPECT_DOUBLE_EQ(dialog.ConvertedQty, 1.5);
    });
}

TEST_F(QuantityDialogTest, AGodownWithoutLocationsShowsNoBreakdownAndTheSmallWindow) {
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // All three breakdowns (locations, expiry, serials) and their labels are hidden.
        for (const forms::Control* hidden :
             std::initializer_list<const forms::Control*>{&dialog.flxLocations, &dialog.lblQtyLocationWise,
                                                          &dialog.flxexpiry, &dialog.lblQtyExpiryWise,
                                                          &dialog.flxserialno, &dialog.lblserial})
            EXPECT_FALSE(hidden->Visible()) << hidden->Name();
        // With no breakdown shown, the window keeps fixed small dimensions and position, and the
        // button frame sits inside its height.
        EXPECT_EQ(dialog.Height(), 3500);
        EXPECT_EQ(dialog.Width(), 10655);
        EXPECT_EQ(dialog.Top(), 4000);
        EXPECT_EQ(dialog.Left(), 3000);
        EXPECT_EQ(dialog.fraButtons.Top(), 2150);
        // Four lines: every navigation button starts enabled.
        EXPECT_EQ(navigation(dialog), (Flags{true, true, true, true}));
    });
}

TEST_F(QuantityDialogTest, ALineWithoutConvertedQuantityProposesItsInvoiceQuantity) {
    frmDespatchToShop& entry = openInvoice();
    const int soap = lineIndexOf(entry, "SOAP");
    struct Case {
        const char* converted;
        const char* despatch;
        const char* proposed;
    };
    // A converted quantity of "0.000" or "" (Val of an empty text is 0) makes the dialog propose
    // the invoice quantity, 12. A nonzero converted quantity lets the despatch column's 3 be
    // proposed.
    for (const Case& c : {Case{"0.000", "3.000", "12"}, Case{"", "3.000", "12"}, Case{"7.000", "3.000", "3"}}) {
        // The same list line is edited in place on each round, so every opening reads the changed
        // columns.
        forms::ListItem& line = entry.lvwDespatch.ListItems().Item(soap);
        line.setSubItems(frmDespatchToShop::colDespatchConvertedQty, c.converted);
        line.setSubItems(frmDespatchToShop::colDespatchQty, c.despatch);
        openDialog(entry, soap, [&](frmQuantity& dialog) {
            EXPECT_EQ(dialog.txtGoodScan.Text(), c.proposed) << "converted " << c.converted;
            // Whatever is proposed, txtBadQty still shows the despatch column.
            EXPECT_EQ(dialog.txtBadQty.Text(), "3");
            // Cancelling closes the dialog, so the next round's openDialog opens a fresh one.
            dialog.cmdCancel.userClick();
        });
    }
}

TEST_F(QuantityDialogTest, AnItemWithoutAStockRowShowsNoStock) {
    frmDespatchToShop& entry = openInvoice();
    // With the godown's stock row gone, both stock fields show 0. They are not left blank and the
    // dialog does not fail.
    execute("DELETE FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 3");
    openDialog(entry, lineIndexOf(entry, "SOAP"), [&](frmQuantity& dialog) {
        EXPECT_EQ(dialog.txtPhysicalStock.Text(), "0");
        EXPECT_EQ(dialog.txtAvailableQty.Text(), "0");
    });
}

TEST_F(QuantityDialogTest, SteppingToAnotherLineShowsThatLinesFiguresOnly) {
    frmDespatchToShop& entry = openInvoice();
    // SOAP has no stock row: nothing of the line before may stay on screen.
    execute("DELETE FROM loiGodownStock WHERE gstGodownId = 2 AND gstItemId = 3");
    const int rice = lineIndexOf(entry, "RICE5");
    const int soap = lineIndexOf(entry, "SOAP");
    // SOAP must follow RICE5 directly, so that OK on the rice line lands on the soap line.
    ASSERT_EQ(soap, rice + 1);
    // A despatch quantity of 7 on the soap line makes its figures differ from rice's 5, so a stale
    // value would show.
    entry.lvwDespatch.ListItems().Item(soap).setSubItems(frmDespatchToShop::colDespatchQty, "7.000");
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        EXPECT_EQ(dialog.txtBadQty.Text(), "5");
        EXPECT_EQ(dialog.txtPhysicalStock.Text(), "40");
        // OK accepts rice's proposed 5, writes it back and loads the next line into the same
        // dialog.
        dialog.cmdOk.userClick();
        ASSERT_EQ(entry.intCurrentRow, soap);
        EXPECT_EQ(dialog.txtItemName.Text(), entry.lvwDespatch.ListItems().Item(soap).SubItems(4));
        EXPECT_EQ(dialog.txtGoodScan.Text(), "7");
        EXPECT_EQ(dialog.txtBadQty.Text(), "7");
        // ConvertedQty is reloaded from column 8 of the new line.
        EXPECT_DOUBLE_EQ(dialog.ConvertedQty, vb::Val(entry.lvwDespatch.ListItems().Item(soap).SubItems(8)));
        // The soap line has no stock row, so both stock fields must read 0 and not keep rice's 40.
        EXPECT_EQ(dialog.txtPhysicalStock.Text(), "0");
        EXPECT_EQ(dialog.txtAvailableQty.Text(), "0");
    });
}

// ---- OK: the checks ------------------------------------------------------------------------------------

TEST_F(QuantityDialogTest, OkRefusesAQuantityOutOfBoundsWithTheMessageOfTheFirstFailingCheck) {
    struct Case {
        const char* despatch;
        const char* issueNote;  // what txtGoodQty holds
        const char* message;
        const char* focus;
    };
    // The expected texts carry the icon prefix, as newMessagesWithIcons reports them.
    const std::string invalid = "Information: Please enter a valid Despatch quantity";
    const std::string aboveIssueNote = "Information: Despatch Quantity Cannot be greater than Issue note quantity";
    // The checks run in this order: a valid positive number first (0, negatives, blank and text
    // all fail it), then the issue-note bound, then the line's invoice quantity. With "0" against
    // "0" only the first message appears. An issue-note failure moves focus to txtGoodQty.
    const Case cases[] = {
        {"0", "5", invalid.c_str(), "txtGoodScan"},
        {"-1", "5", invalid.c_str(), "txtGoodScan"},
        {"", "5", invalid.c_str(), "txtGoodScan"},
        {"abc", "5", invalid.c_str(), "txtGoodScan"},  // pasted text counts as 0
        {"5.001", "5", aboveIssueNote.c_str(), "txtGoodQty"},
        {"0", "0", invalid.c_str(), "txtGoodScan"},  // the first check wins
        // With the issue-note field raised, the line's own invoice quantity still bounds it.
        {"6", "9", "Information: Cannot despatch more than the Invoice Qty - 5.000", "txtGoodScan"},
    };
    frmDespatchToShop& entry = openInvoice();
    const int rice = lineIndexOf(entry, "RICE5");
    const Texts before = despatchQuantities(entry);
    for (const Case& c : cases) {
        openDialog(entry, rice, [&](frmQuantity& dialog) {
            // The issue-note field is lowered after the despatch quantity is
            // typed, so that the typing's own check does not clear it first.
            dialog.txtGoodQty.setText("999");
            dialog.txtGoodScan.setText(c.despatch);
            dialog.txtGoodQty.setText(c.issueNote);
            // Each refused OK must raise exactly one message, keep the dialog open, keep the row
            // and set focus as listed.
            dialog.cmdOk.userClick();
            EXPECT_EQ(newMessagesWithIcons(), Texts{c.message}) << "despatch " << c.despatch;
            EXPECT_TRUE(dialog.isVisible()) << "despatch " << c.despatch;
            ASSERT_NE(dialog.ActiveControl(), nullptr);
            EXPECT_EQ(dialog.ActiveControl()->Name(), c.focus) << "despatch " << c.despatch;
            EXPECT_EQ(entry.intCurrentRow, rice);
        });
        // No refused case writes anything back to the list.
        EXPECT_EQ(despatchQuantities(entry), before) << "despatch " << c.despatch;
    }
    // Every message raised by the refusals carries the same title.
    for (const forms::HeadlessPlatform::Message& m : platform.messages()) EXPECT_EQ(m.title, "Qo-ra Velmoran 5.0");
}

TEST_F(QuantityDialogTest, AboveTheInvoiceQuantitySelectsTheWholeQuantity) {
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, lineIndexOf(entry, "RICE5"), [&](frmQuantity& dialog) {
        // The issue-note field is raised to 9, so 6.5 passes that check and fails only against the
        // invoice quantity of 5.
        dialog.txtGoodQty.setText("9");
        dialog.txtGoodScan.setText("6.5");
        dialog.cmdOk.userClick();
        // After the refusal the whole text "6.5" is selected, from 0 for 3 characters, so the next
        // keystroke replaces it.
        EXPECT_EQ(dialog.txtGoodScan.SelStart(), 0);
        EXPECT_EQ(dialog.txtGoodScan.SelLength(), 3);
    });
}

TEST_F(QuantityDialogTest, TheInvoiceQuantityItselfPassesAndIsWrittenBack) {
    frmDespatchToShop& entry = openInvoice();
    const int rice = lineIndexOf(entry, "RICE5");
    // The column starts at 4.000, so writing 5.000 back is a visible change.
    entry.lvwDespatch.ListItems().Item(rice).setSubItems(frmDespatchToShop::colDespatchQty, "4.000");
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        // 5 equals the invoice quantity exactly, and only a larger value is refused. It passes
        // with no message and is written with three decimals.
        dialog.txtGoodScan.setText("5");
        dialog.cmdOk.userClick();
    });
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(entry.lvwDespatch.ListItems().Item(rice).SubItems(frmDespatchToShop::colDespatchQty), "5.000");
}

TEST_F(QuantityDialogTest, WithoutAnItemNameOkDoesNothing) {
    frmDespatchToShop& entry = openInvoice();
    const Texts before = despatchQuantities(entry);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // A name of blanks counts as no item. OK then returns silently: no message, no write-back,
        // no move to another row.
        dialog.txtItemName.setText("   ");
        dialog.txtGoodScan.setText("2");
        dialog.cmdOk.userClick();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(entry.intCurrentRow, 1);
    });
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(despatchQuantities(entry), before);
}

TEST_F(QuantityDialogTest, TypedLettersAreFilteredFromTheDespatchQuantity) {
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // 999 in the issue-note field keeps its bound out of the way while keystrokes are typed.
        dialog.txtGoodQty.setText("999");
        dialog.txtGoodScan.setText("");
        // The keystroke filter drops letters, the quote and the minus sign and keeps digits and
        // the point: "1a'2-.5x" becomes "12.5".
        dialog.txtGoodScan.userType("1a'2-.5x");
        EXPECT_EQ(dialog.txtGoodScan.Text(), "12.5");
        dialog.txtGoodScan.setText("");
        // Typing stops at three decimals, the kept scale, so "1.2345" ends as "1.234".
        dialog.txtGoodScan.userType("1.2345");
        EXPECT_EQ(dialog.txtGoodScan.Text(), "1.234");
    });
}

// ---- OK: write-back and the next line -------------------------------------------------------------------

TEST_F(QuantityDialogTest, OkWritesTheQuantityBackAndShowsTheNextLine) {
    frmDespatchToShop& entry = openInvoice();
    const Texts before = despatchQuantities(entry);
    const auto storeBefore = storeContents(entry);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("1.5");
        dialog.cmdOk.userClick();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(entry.intCurrentRow, 2);
        ASSERT_NE(entry.lvwDespatch.SelectedItem(), nullptr);
        EXPECT_EQ(entry.lvwDespatch.SelectedItem()->Index(), 2);
        const forms::ListItem& second = entry.lvwDespatch.ListItems().Item(2);
        EXPECT_EQ(dialog.txtItemName.Text(), second.SubItems(frmDespatchToShop::colItemName));
        // The fields show the columns through Val and then CStr, so a column of "3.000" is shown
        // as "3".
        EXPECT_EQ(dialog.txtGoodQty.Text(), vb::CStr(vb::Variant(vb::Val(second.SubItems(7)))));
        EXPECT_EQ(dialog.txtGoodScan.Text(), vb::CStr(vb::Variant(vb::Val(second.SubItems(9)))));
        EXPECT_EQ(dialog.cboPack.Text(), second.SubItems(frmDespatchToShop::colPackingTypeName));
    });
    Texts expected = before;
    expected[0] = "1.500";
    EXPECT_EQ(despatchQuantities(entry), expected);
    EXPECT_TRUE(platform.messages().empty());
    // Nothing to break down in this godown: the store stays as it was.
    EXPECT_EQ(storeContents(entry), storeBefore);
}

TEST_F(QuantityDialogTest, OkWritesTheBaseQuantityTheSaveStoresAsGoodQuantity) {
    // TEA100 is invoiced as 2 cartons of 12: the line's base quantity must
    // follow the typed packs, since the save stores it and stock moves by it.
    frmDespatchToShop& entry = openInvoice();
    const forms::ListItem& tea = entry.lvwDespatch.ListItems().Item(3);
    // The tea line's pack column is checked first, because the base quantity below depends on that
    // pack.
    ASSERT_EQ(tea.SubItems(frmDespatchToShop::colPackingTypeId), "2");
    openDialog(entry, 3, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("1");
        dialog.cmdOk.userClick();
    });
    // One carton written back gives 1.000 in the despatch column and 1 x 12 = 12.000 in the
    // converted column.
    EXPECT_EQ(tea.SubItems(frmDespatchToShop::colDespatchQty), "1.000");
    EXPECT_EQ(tea.SubItems(frmDespatchToShop::colDespatchConvertedQty), "12.000");
}

TEST_F(QuantityDialogTest, OkOnTheLastLineWritesBackAndClosesTheDialog) {
    frmDespatchToShop& entry = openInvoice();
    bool closed = false;
    openDialog(entry, 4, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("1");
        dialog.cmdOk.userClick();
        // The dialog's state is read inside the callback, right after the click, because the
        // dialog unloads itself once the last line is written.
        closed = !dialog.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(entry.lvwDespatch.ListItems().Item(4).SubItems(frmDespatchToShop::colDespatchQty), "1.000");
}

TEST_F(QuantityDialogTest, OkStepsThroughEveryLineUntilTheLastClosesTheDialog) {
    frmDespatchToShop& entry = openInvoice();
    Texts itemsShown;
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // The loop is bounded to the four lines, so a dialog that fails to close cannot keep the
        // test looping.
        for (int step = 0; step < 4 && dialog.isLoaded(); ++step) {
            itemsShown.push_back(dialog.txtItemName.Text());
            dialog.txtGoodScan.setText("1");
            dialog.cmdOk.userClick();
        }
        EXPECT_FALSE(dialog.isLoaded());
    });
    EXPECT_EQ(itemsShown.size(), 4u);
    // Each step's OK wrote 1 to its own line, the last one included.
    EXPECT_EQ(despatchQuantities(entry), (Texts{"1.000", "1.000", "1.000", "1.000"}));
}

TEST_F(QuantityDialogTest, AChangedQuantityMarksTheEntryFormModified) {
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // OK with the proposed quantity unchanged leaves the entry unmodified. Only a differing
        // value sets blnModified.
        dialog.cmdOk.userClick();  // the proposed quantity, unchanged
        EXPECT_FALSE(entry.blnModified);
        dialog.txtGoodScan.setText("1");
        dialog.cmdOk.userClick();
        EXPECT_TRUE(entry.blnModified);
    });
}

TEST_F(QuantityDialogTest, AChangeOnTheLastLineMarksTheEntryFormModifiedToo) {
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, 4, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("1");
        dialog.cmdOk.userClick();
    });
    // The flag is set before the dialog closes on the last line, so it is still set once
    // openDialog returns.
    EXPECT_TRUE(entry.blnModified);
}

// ---- navigation ---------------------------------------------------------------------------------------------

TEST_F(QuantityDialogTest, NavigationButtonsStepThroughTheLinesAndEnableTheirNeighbours) {
    struct Step {
        const char* button;
        int row;
        Flags enabled;  // First, Previous, Next, Last
    };
    const Step steps[] = {
        {"cmdLast", 4, {true, true, false, false}},   {"cmdPrevious", 3, {true, true, true, true}},
        {"cmdPrevious", 2, {true, true, true, true}}, {"cmdPrevious", 1, {false, false, true, true}},
        {"cmdNext", 2, {true, true, true, true}},     {"cmdNext", 3, {true, true, true, true}},
        {"cmdNext", 4, {true, true, false, false}},   {"cmdFirst", 1, {false, false, true, true}},
    };
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, 2, [&](frmQuantity& dialog) {
        for (const Step& s : steps) {
            // The button is looked up by its name and clicked as a user would.
            dialog.findControl(s.button)->userClick();
            EXPECT_EQ(entry.intCurrentRow, s.row) << s.button;
            EXPECT_EQ(navigation(dialog), s.enabled) << s.button << " to " << s.row;
            const forms::ListItem* selected = entry.lvwDespatch.SelectedItem();
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->Index(), s.row);
            EXPECT_EQ(dialog.txtItemName.Text(), selected->SubItems(frmDespatchToShop::colItemName));
        }
    });
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(QuantityDialogTest, PastTheEndsNothingIsLoaded) {
    frmDespatchToShop& entry = openInvoice();
    // Opened on the last line, Next is still enabled: it only disables itself.
    openDialog(entry, 4, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("2");
        // Next on the last line neither moves nor reloads: the typed 2 stays, and Next and Last
        // become disabled.
        dialog.cmdNext.userClick();
        EXPECT_EQ(entry.intCurrentRow, 4);
        EXPECT_EQ(dialog.txtGoodScan.Text(), "2");
        EXPECT_EQ(navigation(dialog), (Flags{true, true, false, false}));
    });
    // The same for Previous on the first line.
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("3");
        dialog.cmdPrevious.userClick();
        EXPECT_EQ(entry.intCurrentRow, 1);
        EXPECT_EQ(dialog.txtGoodScan.Text(), "3");
        EXPECT_EQ(navigation(dialog), (Flags{false, false, true, true}));
    });
}

// Moving between lines reloads each line from the list. The 2 typed before Next is lost, and
// returning shows the list's value again.
TEST_F(QuantityDialogTest, NavigationWritesNothingBack) {
    frmDespatchToShop& entry = openInvoice();
    const Texts before = despatchQuantities(entry);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("2");
        dialog.cmdNext.userClick();
        dialog.cmdPrevious.userClick();
        EXPECT_EQ(dialog.txtGoodScan.Text(), vb::CStr(vb::Variant(vb::Val(before[0]))));
    });
    EXPECT_EQ(despatchQuantities(entry), before);
    // Stepping away without OK leaves the entry unmodified.
    EXPECT_FALSE(entry.blnModified);
}

TEST_F(QuantityDialogTest, WithASingleLineEveryNavigationButtonIsDisabledAndOkCloses) {
    frmDespatchToShop& entry = openInvoice();
    while (entry.lvwDespatch.ListItems().Count() > 1) entry.lvwDespatch.ListItems().Remove(2);
    bool closed = false;
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        // With one line there is no neighbour in either direction, so all four buttons start
        // disabled.
        EXPECT_EQ(navigation(dialog), (Flags{false, false, false, false}));
        dialog.txtGoodScan.setText("2");
        // With no next line, OK writes 2.000 back and closes at once.
        dialog.cmdOk.userClick();
        closed = !dialog.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(despatchQuantities(entry), Texts{"2.000"});
}

// ---- Close -------------------------------------------------------------------------------------------------

TEST_F(QuantityDialogTest, CloseWritesNothingBack) {
    frmDespatchToShop& entry = openInvoice();
    const Texts before = despatchQuantities(entry);
    const auto storeBefore = storeContents(entry);
    // The dialog is closed three ways: the Cancel button, the window's close box and the Escape
    // key. None of them writes to the list or the store or marks the entry modified.
    for (const char* how : {"button", "close box", "escape"}) {
        bool closed = false;
        openDialog(entry, 2, [&](frmQuantity& dialog) {
            dialog.txtGoodScan.setText("1");
            if (std::string(how) == "button")
                dialog.cmdCancel.userClick();
            else if (std::string(how) == "close box")
                dialog.userClose();
            else
                dialog.userKey(key("Escape"));
            closed = !dialog.isLoaded();
        });
        EXPECT_TRUE(closed) << how;
        EXPECT_EQ(despatchQuantities(entry), before) << how;
        EXPECT_EQ(storeContents(entry), storeBefore) << how;
        EXPECT_FALSE(entry.blnModified) << how;
    }
    EXPECT_TRUE(platform.messages().empty());
}

// The first showing ends on the last line after a typed change. The second opening must show row 2
// with its own buttons, name and Tag, keeping nothing from before.
TEST_F(QuantityDialogTest, EachOpeningLoadsAfresh) {
    frmDespatchToShop& entry = openInvoice();
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("1");
        dialog.cmdLast.userClick();
        dialog.cmdCancel.userClick();
    });
    openDialog(entry, 2, [&](frmQuantity& dialog) {
        EXPECT_EQ(entry.intCurrentRow, 2);
        EXPECT_EQ(navigation(dialog), (Flags{true, true, true, true}));
        EXPECT_EQ(dialog.txtItemName.Text(), entry.lvwDespatch.ListItems().Item(2).SubItems(4));
        EXPECT_EQ(dialog.Tag(), "loaded");
    });
}

}  // namespace
}  // namespace despatch
