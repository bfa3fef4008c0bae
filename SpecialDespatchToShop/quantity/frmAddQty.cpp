/*
 * Finds an entry line from scanned text. On Enter the trimmed text is looked up as a barcode, and
 * then as an item code when the suite's setting says item codes do not repeat. A match with a line
 * moves the quantity dialog to that line and unloads this form; anything else shows a message and
 * hands the box back for the next scan.
 */
#include "SpecialDespatchToShop/quantity/frmAddQty.h"

#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/ScanStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

// Character code compared in txtBarcode_KeyPress, where it is discarded.
constexpr int kApostrophe = '\'';

/// The item id of the first row of an item look-up; 0 when there is none.
std::int32_t firstItemId(db::Connection& connection, const std::string& sql) {
    db::Recordset rs = connection.OpenRecordset(sql, db::CursorType::Keyset, db::LockType::Optimistic);
    // Reads the first column of the first record; an empty result gives 0, which callers read as
    // no item.
    const std::int32_t itemId = rs.Eof() ? 0 : vb::CLng(rs.Field(0));
    rs.Close();
    return itemId;
}

}  // namespace

frmAddQty::frmAddQty() : Form("frmAddQty") {
    // Each handler runs inside Trap under its own name.
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    txtBarcode.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtBarcode_KeyPress", [&] { txtBarcode_KeyPress(KeyAscii); });
    };
    Command1.Click = [this] { Trap(*this, "Command1_Click", [&] { Command1_Click(); }); };
}

void frmAddQty::initializeComponent() {
    setCaption(std::string(kCaption));
    setWidth(5040);
    setHeight(2160);
    lblBarcode.setCaption("&Barcode :");
    lblBarcode.Move(120, 225, 1200, 270);
    txtBarcode.Move(1440, 180, 3360, 315);
    lblAddQty.setCaption("Quantity :");
    lblAddQty.Move(120, 645, 1200, 270);
    txtAddQty.Move(1440, 600, 1560, 315);
    Command1.setCaption("&Close");
    Command1.Move(3600, 1140, 1200, 420);
    Command1.setCancel(true);
}

void frmAddQty::Form_Load() {
    objCommonGen = CreateObject<suite::CommonGen>(kProgIdCommonGen);
    // Colours are applied only when the session has a FormColor object.
    if (Session().FormColor) Session().FormColor->Applyformcolor(*this);
}

void frmAddQty::Refuse(std::string_view message, bool emptyBox) {
    forms::MsgBox(std::string(message), forms::vbInformation, Session().MsgCaption);
    // The box is cleared only when the item was found but no line carries it.
    if (emptyBox) txtBarcode.setText("");
    if (txtBarcode.canTakeFocus()) txtBarcode.SetFocus();
    // A refused text that stays is selected: the next scan replaces it.
    SelectAllText(txtBarcode);
}

void frmAddQty::txtBarcode_KeyPress(int& KeyAscii) {
    // A typed apostrophe never reaches the box; a pasted or scanned one is
    // quoted like any other character.
    if (KeyAscii == kApostrophe) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != forms::vbKeyReturn) return;
    const std::string text = vb::Trim(txtBarcode.Text());
    if (text.empty()) return;

    db::Connection& connection = vb::Required(Lines).LinesConnection();
    // A barcode match wins: a barcode whose item has no line is refused without also being tried
    // as an item code.
    if (firstItemId(connection, scansql::BarcodeItem(text)) != 0) {
        if (DisplayBarcodeItemDetails(text, 0))
            unload();
        else
            Refuse(kItemNotInInvoice, true);
        return;
    }

    // Where item codes are unique, an item code stands for the item's barcode.
    const vb::Variant duplication = LookUp(*Session().CommonDb, scansql::ItemCodeDuplication());
    // Codes count as unique only when the setting is present and false; a null or empty setting
    // skips the item-code look-up.
    const bool codesUnique = !duplication.isNull() && !duplication.isEmpty() && !vb::CBool(duplication);
    if (codesUnique) {
        const std::int32_t itemId = firstItemId(connection, scansql::ItemByCode(text));
        if (itemId != 0) {
            if (DisplayBarcodeItemDetails(kNoBarcode, itemId))
                unload();
            else
                Refuse(kItemNotInInvoice, true);
            return;
        }
    }
    // Neither look-up matched, so the text stays in the box.
    Refuse(kScanValidBarcode, false);
}

bool frmAddQty::DisplayBarcodeItemDetails(std::string_view barcode, std::int32_t itemId) {
    DespatchLines& entry = vb::Required(Lines);
    // With a barcode, the itemId argument is replaced by the barcode's own item.
    if (barcode != kNoBarcode) itemId = firstItemId(entry.LinesConnection(), scansql::BarcodeItem(vb::Trim(barcode)));

    // A result of 0 from FirstLineOfItem is read as no line carrying the item.
    const int line = entry.FirstLineOfItem(itemId);
    blnFound = line != 0;
    // The quantity dialog shows the line whole, as its navigation would.
    if (blnFound) forms::Forms::get<frmQuantity>().GoToLine(line);
    return blnFound;
}

void frmAddQty::Command1_Click() { unload(); }

}  // namespace despatch
