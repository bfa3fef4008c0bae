#pragma once
// The scan dialog: a barcode (or, where item codes are unique, an item code)
// typed or scanned here finds the entry form's line of that item, and the
// quantity dialog moves to that line. The quantity dialog's Add, Deduct and
// "..." buttons and its F3 key show it modally; it closes itself once the
// line is found, or with its Close button.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace despatch {

class DespatchLines;

class frmAddQty : public forms::Form {
public:
    static constexpr std::string_view kCaption = "Scan Barcode";
    static constexpr std::string_view kItemNotInInvoice = "Item not found in Invoice";
    static constexpr std::string_view kScanValidBarcode = "Scan valid barcode";
    /// The item id argument of DisplayBarcodeItemDetails when the barcode is the item.
    static constexpr std::string_view kNoBarcode = " ";

    // ---- controls, in tab order ----------------------------------------------------------
    forms::Label lblBarcode{*this, "lblBarcode"};
    forms::TextBox txtBarcode{*this, "txtBarcode"};
    forms::Label lblAddQty{*this, "lblAddQty"};
    forms::TextBox txtAddQty{*this, "txtAddQty"};
    forms::CommandButton Command1{*this, "Command1"};

    /// The lines the scan looks in; the quantity dialog hands them over
    /// before it shows the dialog.
    DespatchLines* Lines = nullptr;

    frmAddQty();

    /// Finds the first line of the barcode's item (or of itemId when barcode
    /// is kNoBarcode), selects it and shows it in the quantity dialog.
    /// Returns whether a line carries the item.
    bool DisplayBarcodeItemDetails(std::string_view barcode, std::int32_t itemId);

    // ---- handlers, run under the error trap ------------------------------------------------
    void Form_Load();
    void txtBarcode_KeyPress(int& KeyAscii);
    void Command1_Click();

protected:
    void initializeComponent() override;

private:
    /// An information message titled with the session caption, then the focus to the box.
    void Refuse(std::string_view message, bool emptyBox);

    CommonGenObject objCommonGen;
    /// Set by DisplayBarcodeItemDetails when a line carries the item.
    bool blnFound = false;
};

}  // namespace despatch
