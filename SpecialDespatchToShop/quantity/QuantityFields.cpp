// The quantity dialog's quantity fields: what focus, keys and the mouse do
// in them, the despatch quantity's change check and Enter, and the
// quantity in base units worked out when the despatch quantity is left.

#include <optional>
#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

suite::CommonGen& commonGen() { return vb::Required(Session().CommonGen); }

}  // namespace

void frmQuantity::WireQuantityFields() {
    for (forms::TextBox* box : {&txtGoodScan, &txtGoodQty, &txtBadQty, &txtBadScan}) {
        const bool homeEnd = box == &txtGoodQty || box == &txtBadQty;
        box->GotFocus = [this, box, homeEnd] {
            Trap(*this, box->Name() + "_GotFocus", [&] {
                SelectAllText(*box);
                if (homeEnd) forms::SendKeys("{Home}+{End}");
            });
        };
        // The tool tip shows the figure in full, with thousands separated.
        box->MouseMove = [this, box](int, int, float, float) {
            Trap(*this, box->Name() + "_MouseMove", [&] {
                box->setToolTipText(vb::Format(vb::Val(box->Text()), kQuantityTipFormat));
            });
        };
    }
    for (forms::TextBox* box : {&txtGoodQty, &txtBadQty}) {
        box->KeyPress = [this, box](int& KeyAscii) {
            Trap(*this, box->Name() + "_KeyPress", [&] {
                if (KeyAscii == '-') {
                    KeyAscii = 0;
                } else if (KeyAscii == forms::vbKeyReturn) {
                    SendTabOnEnter(KeyAscii);
                } else {
                    commonGen().TextValidateNum(*box, KeyAscii, 12, 2);
                }
            });
        };
    }
    for (forms::TextBox* box : {&txtItemName, &txtShipmentNo}) {
        box->KeyPress = [this, box](int& KeyAscii) {
            Trap(*this, box->Name() + "_KeyPress", [&] { SendTabOnEnter(KeyAscii); });
        };
    }
    txtGoodScan.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtGoodScan_KeyPress", [&] { txtGoodScan_KeyPress(KeyAscii); });
    };
    txtGoodScan.Change = [this] { Trap(*this, "txtGoodScan_Change", [&] { txtGoodScan_Change(); }); };
    txtGoodScan.LostFocus = [this] { Trap(*this, "txtGoodScan_LostFocus", [&] { txtGoodScan_LostFocus(); }); };
}

void frmQuantity::txtGoodScan_Change() {
    // A scan writes the field in steps; its own over-request question
    // decides about a quantity above the issue note's.
    if (ScanFilling) return;
    if (vb::Val(txtGoodScan.Text()) <= vb::Val(txtGoodQty.Text())) return;
    forms::MsgBox(std::string(kAboveIssueNoteQuantity), forms::vbInformation, Session().MsgCaption);
    txtGoodScan.setText("");
    FocusIfPossible(txtGoodScan);
}

void frmQuantity::txtGoodScan_KeyPress(int& KeyAscii) {
    // Every key but Enter must leave a number of at most 18 digits and 3 decimals.
    if (KeyAscii != forms::vbKeyReturn) {
        commonGen().TextValidateNum(txtGoodScan, KeyAscii, 18, 3);
        return;
    }
    const double quantity = vb::Val(txtGoodScan.Text());
    const std::string& caption = Session().MsgCaption;
    if (quantity > vb::Val(txtGoodQty.Text())) {
        forms::MsgBox(std::string(kAboveIssueNoteQuantity), forms::vbInformation, caption);
        return;
    }
    if (quantity <= 0) {
        forms::MsgBox(std::string(kEnterDespatchQuantity), forms::vbInformation, caption);
        return;
    }
    // On to the breakdowns in use, first row: locations, else batches (whose
    // Enter leads on to the serial numbers or OK); without either, OK.
    KeyAscii = 0;
    if (flxLocations.Visible()) {
        MoveLocationCell(1, 0, false);
        FocusIfPossible(flxLocations);
    } else if (flxexpiry.Visible()) {
        MoveExpiryCell(1, 0, false);
        FocusIfPossible(flxexpiry);
    } else if (HasSerials && flxserialno.Visible()) {
        FocusIfPossible(flxserialno);
    } else {
        FocusIfPossible(cmdOk);
    }
}

void frmQuantity::txtGoodScan_LostFocus() {
    // Without a packing type chosen the quantity stays as typed.
    const std::optional<std::int32_t> pack =
        cboPack.ListIndex() < 0 ? std::nullopt : std::optional<std::int32_t>(ChosenPackingTypeId());
    ConvertedQty = GetConvertedScanQuantity(EntryLines().LinesConnection(), SelectedItemId(), pack, txtGoodScan.Text());
}

}  // namespace despatch
