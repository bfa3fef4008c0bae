// Barcode scanning and the quantity fields of the quantity dialog on the
// demo data of godown 2 (SI/NG/2001: RICE5 and SOAP in pieces, TEA100 in
// cartons of 12, SUGAR in bags of 25 kg): what one scan counts when the
// barcode's packing type is not the line's, and what the quantity fields do
// with keys, focus and the mouse. Whole scanning sessions are scripts
// (scripts/scan-*.txt).

#include <gtest/gtest.h>

#include "QuantityFixture.h"
#include "SpecialDespatchToShop/quantity/frmAddQty.h"

namespace despatch {
namespace {

using testing::QuantityTest;
using Texts = std::vector<std::string>;

class ScanTest : public QuantityTest {
protected:
    void SetUp() override {
        QuantityTest::SetUp();
        Session().GodownID = 2;
    }
};

TEST_F(ScanTest, AScanCountsOnePackOfTheBarcodeConvertedIntoTheLinesPackingType) {
    struct Case {
        int itemId;
        int packingTypeId;  // of the barcode added for the case
        const char* barcode;
        const char* lineCode;
        const char* despatchQty;  // the line's sub-item 9 afterwards
        const char* message;      // "" when none
    };
    const Case cases[] = {
        {1, 2, "2900000000127", "RICE5", "12.000", ""},  // a carton of 12 on a line in pieces
        {1, 3, "2900000000134", "RICE5", "6.000", ""},   // a pack of 6
        // A piece on a line in cartons is a twelfth of a carton.
        {2, 1, "2900000000141", "TEA100", "0.083", ""},
        // Bags are for kilograms: no number of pieces is a bag.
        {1, 4, "2900000000158", "RICE5", "5.000",
         "Information: A barcode of Bag of 25 kg cannot be counted on a line in Piece"},
    };
    // RICE5's line is raised, so that a carton stays within what was asked.
    execute("UPDATE losSpecialInvoiceDetail SET reqqty = 30, IDPquantity = 30 WHERE idInvoiceID = 2001 AND iditemid = 1");
    for (const Case& c : cases)
        execute("INSERT INTO aItemPackingDetail (ItemId, PackingTypeID, PackingBarCode, Active) VALUES (" +
                std::to_string(c.itemId) + ", " + std::to_string(c.packingTypeId) + ", '" + c.barcode + "', 1)");

    frmDespatchToShop& entry = openNew(4, 2001);
    for (const Case& c : cases) {
        // Each case is a line's first scan.
        entry.ResetStoreGrids();
        const int line = lineIndexOf(entry, c.lineCode);
        const std::string before = entry.lvwDespatch.ListItems().Item(line).SubItems(frmDespatchToShop::colDespatchQty);
        openDialog(entry, line, [&](frmQuantity& dialog) { dialog.txtBarcode.setText(c.barcode); });
        const forms::ListItem& scanned = entry.lvwDespatch.ListItems().Item(line);
        EXPECT_EQ(scanned.SubItems(frmDespatchToShop::colDespatchQty), *c.message ? before : c.despatchQty)
            << c.barcode;
        EXPECT_EQ(newMessagesWithIcons(), *c.message ? Texts{c.message} : Texts{}) << c.barcode;
    }
}

TEST_F(ScanTest, AnItemOnNoLineIsRefusedAndNothingIsCounted) {
    frmDespatchToShop& entry = openNew(4, 2001);
    const Texts before = despatchQuantities(entry);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtBarcode.setText("2900000000042");  // MILK1L, on no line of 2001
        EXPECT_EQ(dialog.txtBarcode.Text(), "");
        EXPECT_EQ(dialog.txtItemName.Text(), "Basmati Rice 5 kg");
    });
    EXPECT_EQ(newMessagesWithIcons(), Texts{"Information: Item not found in Invoice"});
    EXPECT_EQ(despatchQuantities(entry), before);
}

TEST_F(ScanTest, QuantityFieldsFilterKeysWithTheirLimits) {
    struct Case {
        const char* field;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"txtGoodQty", "-1a2.345", "12.34"},      // no sign, no letters, 2 decimals
        {"txtBadQty", "1234567890123", "123456789012"},  // 12 digits
        {"txtBadQty", "-'7", "7"},
        {"txtGoodScan", "1.2345", "1.234"},  // 3 decimals
    };
    frmDespatchToShop& entry = openNew(4, 2001);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        for (const Case& c : cases) {
            forms::TextBox& box = std::string_view(c.field) == "txtGoodQty"  ? dialog.txtGoodQty
                                  : std::string_view(c.field) == "txtBadQty" ? dialog.txtBadQty
                                                                              : dialog.txtGoodScan;
            // The issue note is raised first, so the despatch quantity's own check stays quiet.
            dialog.txtGoodQty.setText("999");
            box.setText("");
            box.userType(c.typed);
            EXPECT_EQ(box.Text(), c.result) << c.field << " " << c.typed;
        }
    });
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(ScanTest, QuantityFieldsSelectTheirTextOnFocusAndShowItFormattedAsTheirTip) {
    frmDespatchToShop& entry = openNew(4, 2001);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtGoodQty.setText("99999");
        for (forms::TextBox* box : {&dialog.txtGoodScan, &dialog.txtGoodQty, &dialog.txtBadQty, &dialog.txtBadScan}) {
            box->setText("1234.5");
            dialog.cmdCancel.SetFocus();
            box->SetFocus();
            platform.runPosted();
            EXPECT_EQ(box->SelStart(), 0) << box->Name();
            EXPECT_EQ(box->SelLength(), 6) << box->Name();
            box->userMouseMove(0, 0, 10, 10);
            EXPECT_EQ(box->ToolTipText(), "1,234.500") << box->Name();
        }
    });
}

TEST_F(ScanTest, EnterInTheDespatchQuantityChecksItThenMovesOn) {
    frmDespatchToShop& entry = openNew(4, 2001);
    openDialog(entry, 1, [&](frmQuantity& dialog) {
        dialog.txtGoodScan.setText("0");
        dialog.txtGoodScan.SetFocus();
        dialog.userKey(key("Enter"));
        EXPECT_EQ(newMessagesWithIcons(), Texts{"Information: Enter Despatch Quantity"});
        EXPECT_EQ(dialog.ActiveControl(), &dialog.txtGoodScan);
        dialog.txtGoodScan.setText("4");
        dialog.userKey(key("Enter"));
        EXPECT_TRUE(newMessagesWithIcons().empty());
        // No breakdown in godown 2: OK is next.
        EXPECT_EQ(dialog.ActiveControl(), &dialog.cmdOk);
    });
}

TEST_F(ScanTest, TheScanDialogTakesAnItemCodeOnlyWhileItemCodesAreUnique) {
    struct Case {
        int duplication;  // aPackageSettings.AllowItemCodeDuplication
        const char* text;
        const char* itemShown;  // the quantity dialog's item afterwards
        const char* message;    // "" when none
    };
    const Case cases[] = {
        {0, "TEA100", "Black Tea 100 bags", ""},
        {1, "TEA100", "Basmati Rice 5 kg", "Information: Scan valid barcode"},
        {1, "2900000000028", "Black Tea 100 bags", ""},  // a barcode is a barcode either way
        {0, "MILK1L", "Basmati Rice 5 kg", "Information: Item not found in Invoice"},
    };
    frmDespatchToShop& entry = openNew(4, 2001);
    for (const Case& c : cases) {
        execute("UPDATE aPackageSettings SET AllowItemCodeDuplication = " + std::to_string(c.duplication));
        bool scanShown = false;
        openDialog(entry, 1, [&](frmQuantity& dialog) {
            onModal = [&](forms::Form& form) {
                scanShown = form.Name() == "frmAddQty";
                auto& scan = static_cast<frmAddQty&>(form);
                scan.txtBarcode.setText(c.text);
                scan.txtBarcode.SetFocus();
                scan.userKey(key("Enter"));
            };
            dialog.cmdAdd.userClick();
            onModal = nullptr;
            EXPECT_EQ(dialog.txtItemName.Text(), c.itemShown) << c.text;
        });
        EXPECT_TRUE(scanShown) << c.text;
        EXPECT_EQ(newMessagesWithIcons(), *c.message ? Texts{c.message} : Texts{}) << c.text;
    }
}

TEST_F(ScanTest, ARefusedScanStaysSelectedSoThatTheNextScanReplacesIt) {
    frmDespatchToShop& entry = openNew(4, 2001);
    const int rice = lineIndexOf(entry, "RICE5");
    const int tea = lineIndexOf(entry, "TEA100");
    const std::string riceBefore = entry.lvwDespatch.ListItems().Item(rice).SubItems(frmDespatchToShop::colDespatchQty);

    // The quantity dialog's barcode box: an unknown barcode, then RICE5's.
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        dialog.txtBarcode.userType("2999999999999");
        EXPECT_EQ(newMessagesWithIcons(), Texts{"Information: Enter valid barcode"});
        EXPECT_EQ(dialog.txtBarcode.Text(), "2999999999999");
        EXPECT_EQ(dialog.txtBarcode.SelLength(), 13);
        dialog.txtBarcode.userType("2900000000011");
        EXPECT_EQ(newMessagesWithIcons(), Texts{});
    });
    EXPECT_NE(entry.lvwDespatch.ListItems().Item(rice).SubItems(frmDespatchToShop::colDespatchQty), riceBefore)
        << "the second scan was not counted";

    // The scan dialog: a text that is no barcode and no item code, then TEA100.
    openDialog(entry, rice, [&](frmQuantity& dialog) {
        onModal = [&](forms::Form& form) {
            auto& scan = static_cast<frmAddQty&>(form);
            scan.txtBarcode.userType("XYZ9");
            scan.userKey(key("Enter"));
            EXPECT_EQ(newMessagesWithIcons(), Texts{"Information: Scan valid barcode"});
            EXPECT_EQ(scan.txtBarcode.SelLength(), 4);
            scan.txtBarcode.userType("TEA100");
            scan.userKey(key("Enter"));
        };
        dialog.cmdAdd.userClick();
        onModal = nullptr;
        EXPECT_EQ(dialog.txtItemName.Text(), entry.lvwDespatch.ListItems().Item(tea).SubItems(frmDespatchToShop::colItemName));
    });
    EXPECT_EQ(newMessagesWithIcons(), Texts{});
}

}  // namespace
}  // namespace despatch
