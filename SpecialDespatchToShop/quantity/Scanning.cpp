// Barcode scanning in the quantity dialog: the barcode box, which counts one
// scan on the line of the scanned item and presses OK, and the buttons and
// key that open the scan dialog; "Show &Item's Status" opens the item's
// reservation details.

#include <cmath>
#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/LineColumns.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/data/ScanStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "SpecialDespatchToShop/quantity/frmAddQty.h"
#include "SpecialDespatchToShop/quantity/frmInvGodownItemDetails.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

constexpr int kKeyF3 = 114;

/// Characters, not bytes, of a UTF-8 text: a barcode's length is counted as the scanner sent it.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

/// The name of a packing type, its id when it has none.
std::string packingTypeName(std::int32_t packingTypeId) {
    const vb::Variant name = LookUp(*Session().CommonDb, quantitysql::PackingTypeName(packingTypeId));
    return name.isNull() || name.isEmpty() ? std::to_string(packingTypeId) : vb::Trim(vb::CStr(name));
}

}  // namespace

void frmQuantity::WireScanning() {
    KeyDown = [this](int& KeyCode, int Shift) { Trap(*this, "Form_KeyDown", [&] { Form_KeyDown(KeyCode, Shift); }); };
    txtBarcode.Change = [this] { Trap(*this, "txtBarcode_Change", [&] { txtBarcode_Change(); }); };
    cmdAdd.Click = [this] { Trap(*this, "cmdAdd_Click", [&] { cmdAdd_Click(); }); };
    cmdModify.Click = [this] { Trap(*this, "cmdModify_Click", [&] { cmdModify_Click(); }); };
    cmdBarCode.Click = [this] { Trap(*this, "cmdBarCode_Click", [&] { cmdBarCode_Click(); }); };
    cmdShowItemStatus.Click = [this] {
        Trap(*this, "cmdShowItemStatus_Click", [&] { cmdShowItemStatus_Click(); });
    };
}

void frmQuantity::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == kKeyF3) cmdBarCode_Click();
}

void frmQuantity::ShowScanDialog(forms::Form* owner) {
    frmAddQty& scan = forms::Forms::get<frmAddQty>();
    scan.Lines = &EntryLines();
    scan.Show(forms::vbModal, owner);
}

void frmQuantity::cmdAdd_Click() {
    ShowScanDialog(nullptr);
    if (isLoaded()) FocusIfPossible(txtBarcode);
}

void frmQuantity::cmdModify_Click() {
    ShowScanDialog(nullptr);
    if (isLoaded()) FocusIfPossible(txtBarcode);
}

void frmQuantity::cmdBarCode_Click() { ShowScanDialog(this); }

void frmQuantity::cmdShowItemStatus_Click() {
    frmInvGodownItemDetails& details = forms::Forms::get<frmInvGodownItemDetails>();
    details.Lines = &EntryLines();
    details.Show(forms::vbModal, this);
}

void frmQuantity::txtBarcode_Change() {
    const std::string& text = txtBarcode.Text();
    if (characterCount(text) != static_cast<std::size_t>(kBarcodeLength)) return;
    const std::string barcode = vb::Trim(text);
    if (barcode.empty()) return;

    db::Recordset rs =
        adocon.OpenRecordset(scansql::BarcodePack(barcode), db::CursorType::Keyset, db::LockType::Optimistic);
    const bool known = !rs.Eof();
    rs.Close();
    if (!known) {
        inform(kEnterValidBarcode);
        FocusIfPossible(txtBarcode);
        // The refused text stays, selected: the next scan replaces it.
        SelectAllText(txtBarcode);
        return;
    }
    DisplayBarcodeItemDetails(barcode);
    // OK on the last line closes the dialog.
    if (!isLoaded()) return;
    txtBarcode.setText("");
    FocusIfPossible(txtBarcode);
}

void frmQuantity::DisplayBarcodeItemDetails(const std::string& barcode) {
    DespatchLines& entry = EntryLines();
    db::Recordset rs = adocon.OpenRecordset(scansql::BarcodePack(vb::Trim(barcode)), db::CursorType::Keyset,
                                            db::LockType::Optimistic);
    if (rs.Eof()) {
        rs.Close();
        inform(kEnterValidBarcode);
        return;
    }
    const std::int32_t itemId = vb::CLng(rs["itemid"]);
    const auto scannedPackId = vb::CInt(rs["packingtypeid"]);
    rs.Close();

    // Only the item's own line takes the scan.
    const forms::ListItemCollection& lines = entry.LineList().ListItems();
    const int index = entry.FirstLineOfItem(itemId);
    if (index == 0) {
        inform(kItemNotInInvoice);
        return;
    }
    const forms::ListItem* selected = SelectedLine();
    if (!selected || selected->Index() != index) GoToLine(index);
    const forms::ListItem& line = lines.Item(index);

    // One scan is one pack of the barcode's packing type, counted in the
    // line's: a carton of 12 on a line in pieces counts 12.
    const auto linePackId = vb::CInt(vb::Val(line.SubItems(colPackingTypeId)));
    double scanned = 1;
    if (scannedPackId != linePackId) {
        const double units = entry.getConvertedQuantity(itemId, scannedPackId, 1);
        scanned = units > 0 ? entry.getConvertedPackQuantity(itemId, linePackId, units) : 0;
        if (scanned <= 0) {
            inform(std::string(kPackMismatchStart) + packingTypeName(scannedPackId) + std::string(kPackMismatchMiddle) +
                   packingTypeName(linePackId));
            return;
        }
    }

    // A line's first scan starts the count; later ones add to what OK wrote back.
    const double counted =
        entry.ItemScanned(itemId) ? vb::Val(line.SubItems(colDespatchQty)) : 0;
    const double quantity = RoundQuantity(counted + scanned);
    const std::string requestedText = line.SubItems(colInvoiceConvertedQty);
    const double requested = entry.getConvertedPackQuantity(itemId, linePackId, vb::Val(requestedText));
    if (SameQuantity(counted, requested)) OverRequestConfirmed = false;

    const std::string shownBefore = txtGoodScan.Text();
    auto fill = [this](const std::string& issueNote, const std::string& despatch) {
        // Quiet while the scan writes, even when a write fails.
        struct Quiet {
            bool& flag;
            explicit Quiet(bool& f) : flag(f) { flag = true; }
            ~Quiet() { flag = false; }
        } quiet(ScanFilling);
        txtGoodQty.setText(issueNote);
        txtGoodScan.setText(despatch);
    };
    fill(NumberText(requested), NumberText(quantity));
    txtItemName.setText(line.SubItems(colItemName));

    if (!OverRequestConfirmed && QuantityExceeds(quantity, requested)) {
        const int answer = forms::MsgBox(std::string(kOverRequestQuestion) + requestedText,
                                         forms::vbYesNo + forms::vbInformation + forms::vbDefaultButton2,
                                         Session().MsgCaption);
        if (answer == forms::vbNo) {
            // The scan is taken back.
            fill(NumberText(requested), shownBefore);
            return;
        }
        OverRequestConfirmed = true;
    }

    // The line's locations are allocated for the scanned quantity, as a new
    // line's are; an edited despatch keeps the rows it was saved with.
    if (HasLocations && EditTransactionId == 0) {
        ResetLocationGrid();
        LoadLocationStock(itemId, quantity, 0);
    }
    // OK is disabled only by a serial item without serial stock, for the
    // rest of the dialog's life: no scan can be confirmed then.
    LineWrittenBack = false;
    if (cmdOk.Enabled())
        cmdOk_Click();
    else
        inform(kNoSerialStock);
    if (LineWrittenBack) {
        entry.MarkItemScanned(itemId);
        return;
    }
    // OK refused (and said why): the line keeps what it had.
    if (isLoaded()) {
        entry.setCurrentRow(static_cast<std::int16_t>(index));
        LoadCurrentLine();
    }
}

}  // namespace despatch
