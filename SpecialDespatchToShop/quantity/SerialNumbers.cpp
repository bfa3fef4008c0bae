// The serial numbers of a line in the quantity dialog: whether the item
// carries them, the serial numbers in stock (or those issued with the special
// invoice itself, which are only shown), choosing them in the grid with its
// two in-place editors, the line's rows kept in the entry form's store, the
// check on OK and the hand-back to the store.

#include <algorithm>
#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/ItemStatements.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/data/SerialStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

// Key code compared in flxserialno_KeyDown; it removes a row only while the row-number column
// colSerSlNo is the current column.
constexpr int kKeyDelete = 46;
// Button value compared in flxserialno_MouseUp; only this button opens the pop-up menu.
constexpr int kRightButton = 2;
// Height given to each row the Enter handlers append; rows copied from the store or the invoice
// keep the grid's default height.
constexpr int kSerialRowHeight = 315;

/// A serial number's stock as the whole-number limit the dialog keeps.
std::int16_t LimitOf(double stock) { return static_cast<std::int16_t>(std::clamp(stock, 0.0, 32767.0)); }

}  // namespace

// Each editor and grid event runs its handler inside Trap under the handler's name, so an error in
// one handler is caught there. The combo's LostFocus only hides the combo.
void frmQuantity::WireSerialGrid() {
    cboserialno.Click = [this] { Trap(*this, "cboserialno_Click", [&] { cboserialno_Click(); }); };
    cboserialno.GotFocus = [this] { Trap(*this, "cboserialno_GotFocus", [&] { cboserialno_GotFocus(); }); };
    cboserialno.LostFocus = [this] {
        Trap(*this, "cboserialno_LostFocus", [&] { cboserialno.setVisible(false); });
    };
    cboserialno.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "cboserialno_KeyPress", [&] { cboserialno_KeyPress(KeyAscii); });
    };
    cboserialno.KeyUp = [this](int& KeyCode, int Shift) {
        Trap(*this, "cboserialno_KeyUp", [&] { cboserialno_KeyUp(KeyCode, Shift); });
    };
    txtquantitysl.GotFocus = [this] {
        Trap(*this, "txtquantitysl_GotFocus", [&] { SelectAllText(txtquantitysl); });
    };
    txtquantitysl.Change = [this] { Trap(*this, "txtquantitysl_Change", [&] { txtquantitysl_Change(); }); };
    txtquantitysl.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtquantitysl_KeyPress", [&] { txtquantitysl_KeyPress(KeyAscii); });
    };
    txtquantitysl.KeyUp = [this](int& KeyCode, int Shift) {
        Trap(*this, "txtquantitysl_KeyUp", [&] { txtquantitysl_KeyUp(KeyCode, Shift); });
    };
    flxserialno.Click = [this] { Trap(*this, "flxserialno_Click", [&] { flxserialno_Click(); }); };
    flxserialno.EnterCell = [this] { Trap(*this, "flxserialno_EnterCell", [&] { flxserialno_EnterCell(); }); };
    flxserialno.LostFocus = [this] { Trap(*this, "flxserialno_LostFocus", [&] { flxserialno_LostFocus(); }); };
    flxserialno.KeyDown = [this](int& KeyCode, int Shift) {
        Trap(*this, "flxserialno_KeyDown", [&] { flxserialno_KeyDown(KeyCode, Shift); });
    };
    flxserialno.MouseUp = [this](int Button, int Shift, float X, float Y) {
        Trap(*this, "flxserialno_MouseUp", [&] { flxserialno_MouseUp(Button, Shift, X, Y); });
    };
    mnuDelete.Click = [this] { Trap(*this, "mnuDelete_Click", [&] { mnuDelete_Click(); }); };
}

// Leaves the grid with its header and one blank data row numbered 1, which the other methods reuse
// as their first row instead of appending one. Columns colSerItemId through colSerPackQuantity are
// blanked, and both in-place editors are hidden.
void frmQuantity::ClearSerialGrid() {
    flxserialno.setRows(2);
    for (int col = colSerItemId; col <= colSerPackQuantity; ++col) flxserialno.setTextMatrix(1, col, "");
    flxserialno.setTextMatrix(1, colSerSlNo, "1");
    cboserialno.setVisible(false);
    txtquantitysl.setVisible(false);
}

// The order matters: the grid is cleared, HasSerials decides whether the stock is loaded and how
// the window is arranged, and only then are the item's stored rows copied back in. In entry mode
// "E" EditTransactionId is passed to the stock query, otherwise 0.
void frmQuantity::PrepareSerialGrid() {
    ClearSerialGrid();
    DespatchLines& entry = EntryLines();
    const std::int32_t itemId = SelectedItemId();
    HasSerials = IsItemSerialNoActive(entry.LinesConnection(), itemId);
    if (HasSerials) LoadSerialStock(itemId, Session().EntryMode == "E" ? EditTransactionId : 0);
    ArrangeWindow(HasLocations, HasExpiry, HasSerials);

    // The rows handed back earlier for the item; a row without a serial
    // number makes the whole list void.
    const forms::Grid& store = entry.SerialStore().grid();
    int copied = 0;
    for (int r : entry.SerialStore().RowsOf(itemId)) {
        if (store.TextMatrix(r, colSerSerialNo).empty()) {
            flxserialno.setVisible(false);
            // Rows copied before the blank one are dropped along with everything else.
            ClearSerialGrid();
            return;
        }
        ++copied;
        // The first copied row reuses row 1 left by ClearSerialGrid and the others are appended,
        // so three stored rows become grid rows 1 to 3, numbered "1" to "3".
        const int row = copied == 1 ? 1 : AppendGridRow(flxserialno);
        flxserialno.setTextMatrix(row, colSerSlNo, std::to_string(copied));
        for (int col = colSerSerialNo; col <= colSerPackQuantity; ++col)
            flxserialno.setTextMatrix(row, col, store.TextMatrix(r, col));
        // The grid is shown only once a row has been copied; an item with no stored rows leaves
        // the grid's visibility as it was.
        flxserialno.setVisible(true);
        cboserialno.setVisible(false);
        txtquantitysl.setVisible(false);
    }
}

// Fills the serial combo with the SerialNo of every stock record, in query order, and
// OfferNextSerialNumber walks the list in that order. With no records the message is shown, OK is
// disabled and the pack fields are left unchanged.
void frmQuantity::LoadSerialStock(std::int32_t itemId, std::int32_t transactionId) {
    db::Recordset rs = adocon.OpenRecordset(quantitysql::SerialStock(Session().GodownID, itemId, transactionId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    cboserialno.Clear();
    for (; !rs.Eof(); rs.MoveNext()) cboserialno.AddItem(vb::CStr(rs["SerialNo"]));
    if (rs.RecordCount() == 0) {
        rs.Close();
        forms::MsgBox(std::string(kNoSerialStock), forms::vbInformation, Session().MsgCaption);
        // Without serial numbers in stock the line cannot be despatched.
        cmdOk.setEnabled(false);
        return;
    }
    // SerialPackTypeId and SerialPackQty are read from the first record only for a new entry
    // (transactionId 0); in edit mode they keep their earlier values. MoveFirst is needed because
    // the loop above leaves the recordset at its end.
    if (transactionId == 0) {
        rs.MoveFirst();
        SerialPackTypeId = vb::CLng(vb::NumberOrZero(rs["PackingTypeID"]));
        SerialPackQty = vb::CLng(vb::NumberOrZero(rs["PackingQty"]));
    }
    rs.Close();
}

// Shows the serial numbers issued with the entry's chosen invoice for the item: one grid row per
// record, with quantity and packing taken from the invoice. The whole body runs under Trap. With
// no records the cleared row 1 stays blank, and the grid's visibility is left as it is.
void frmQuantity::RetrieveSerialListFromInvoice(std::int32_t itemId) {
    Trap(*this, "RetrieveSerialListFromInvoice", [&] {
        ClearSerialGrid();
        DespatchLines& entry = EntryLines();
        HasSerials = IsItemSerialNoActive(entry.LinesConnection(), itemId);
        ArrangeWindow(HasLocations, HasExpiry, HasSerials);

        const std::int32_t invoiceId = entry.ChosenInvoiceId();
        db::Recordset rs =
            adocon.OpenRecordset(itemsql::SerialsIssuedWithInvoice(invoiceId, Session().GodownID, itemId),
                                 db::CursorType::Keyset, db::LockType::Optimistic);
        for (int k = 1; !rs.Eof(); rs.MoveNext(), ++k) {
            const int row = k == 1 ? 1 : AppendGridRow(flxserialno);
            flxserialno.setTextMatrix(row, colSerSlNo, std::to_string(k));
            flxserialno.setTextMatrix(row, colSerSerialNo, vb::CStr(rs["sidSerialNo"]));
            flxserialno.setTextMatrix(row, colSerQuantity, vb::CStr(rs["sidItemQty"]));
            flxserialno.setTextMatrix(row, colSerPackingTypeId, vb::CStr(rs["sidPackingTypeID"]));
            flxserialno.setTextMatrix(row, colSerPackQuantity, vb::CStr(rs["sidPackingQty"]));
        }
        rs.Close();
    });
}

// Val turns a blank or non-numeric cell into 0, so quantities "2", "" and "1.5" sum to 3.5.
double frmQuantity::SumSerialQuantity() const {
    double sum = 0;
    for (int row = 1; row < flxserialno.Rows(); ++row) sum += vb::Val(flxserialno.TextMatrix(row, colSerQuantity));
    return sum;
}

// Returns true when a problem was reported and the dialog should stay open, and false when the
// item carries no serial numbers or every check passes. The scan records only the first faulty
// row; in the same row a blank serial number wins over a zero quantity.
bool frmQuantity::CheckSerialRows() {
    const std::int32_t itemId = SelectedItemId();
    if (!IsItemSerialNoActive(EntryLines().LinesConnection(), itemId)) return false;
    const std::string& caption = Session().MsgCaption;

    std::string rowFault;
    int faultRow = 0, faultCol = 0;
    for (int row = 1; row < flxserialno.Rows(); ++row) {
        if (vb::Trim(flxserialno.TextMatrix(row, colSerSerialNo)).empty()) {
            rowFault = kSerialNoBlank;
            faultCol = colSerSerialNo;
        } else if (vb::Val(flxserialno.TextMatrix(row, colSerQuantity)) == 0) {
            rowFault = kInvalidQuantity;
            faultCol = colSerQuantity;
        }
        if (!rowFault.empty()) {
            faultRow = row;
            break;
        }
    }

    // The total comes first: a blank row is only reported once the
    // quantities add up.
    const double itemQuantity = ItemQuantityOfLines(vb::Val(txtGoodScan.Text()));
    if (!SameQuantity(SumSerialQuantity(), itemQuantity)) {
        forms::MsgBox(SumMessage(kSerialSumMismatch, "serial numbers", itemQuantity), forms::vbInformation, caption);
        // On a total mismatch only the column moves; the current row stays where it was.
        flxserialno.setCol(colSerSerialNo);
        return true;
    }
    if (rowFault.empty()) {
        int repeat = 0;
        // Duplicates are looked for only when no row is blank or zero. FindDuplicateInGridColumn
        // returns false when every serial number differs; otherwise it sets repeat to the row to
        // select.
        if (!FindDuplicateInGridColumn(flxserialno, colSerSerialNo, repeat)) return false;
        flxserialno.setRow(repeat);
        flxserialno.setCol(colSerSerialNo);
        forms::MsgBox(std::string(kSerialRepeated), forms::vbExclamation, caption);
        return true;
    }
    forms::MsgBox(rowFault, forms::vbExclamation, caption);
    flxserialno.setRow(faultRow);
    flxserialno.setCol(faultCol);
    // The row and column are set even while the grid is hidden; the focus moves only when the grid
    // is visible.
    if (flxserialno.Visible()) FocusIfPossible(flxserialno);
    return true;
}

// Hands the grid's rows back to the entry form's serial store. The item's old rows are removed
// first, so storing twice never doubles them, and then one store row is appended per grid row. A
// grid that is hidden or has no data row leaves the store untouched.
void frmQuantity::StoreSerialRows(std::int32_t itemId) {
    if (flxserialno.Rows() < 2 || !flxserialno.Visible()) return;
    BreakdownStore& rows = EntryLines().SerialStore();
    forms::Grid& store = rows.grid();
    rows.RemoveRows(itemId);
    const std::string linePackingTypeId = std::to_string(SelectedPackingTypeId());
    for (int row = 1; row < flxserialno.Rows(); ++row) {
        const int target = rows.AppendRow(itemId);
        store.setTextMatrix(target, colSerSlNo, flxserialno.TextMatrix(row, colSerSlNo));
        for (int col = colSerSerialNo; col <= colSerPackQuantity; ++col)
            store.setTextMatrix(target, col, flxserialno.TextMatrix(row, col));
        // Rows chosen here carry no packing type: their quantity is in the
        // line's packing type, and the pack quantity is its base units.
        if (vb::Trim(flxserialno.TextMatrix(row, colSerPackingTypeId)).empty()) {
            // Example: quantity 2 on a line whose packing type has a PackQuantity of 12 stores
            // pack quantity "24". Rows whose packing type is already set keep it and their pack
            // quantity.
            store.setTextMatrix(target, colSerPackingTypeId, linePackingTypeId);
            store.setTextMatrix(target, colSerPackQuantity,
                                NumberText(vb::Val(flxserialno.TextMatrix(row, colSerQuantity)) *
                                           PackQuantity(itemId, linePackingTypeId)));
        }
    }
    // Clearing afterwards keeps this line's rows from showing up under the next line.
    ClearSerialGrid();
}

// ---- choosing serial numbers -----------------------------------------------------------------------

double frmQuantity::SerialNumberStock(const std::string& serialNo) {
    // Stock of one serial number of the selected item in the session godown; EditTransactionId is
    // passed in both entry modes.
    db::Recordset rs = adocon.OpenRecordset(
        serialsql::SerialNumberStock(Session().GodownID, SelectedItemId(), serialNo, EditTransactionId),
        db::CursorType::Keyset, db::LockType::Optimistic);
    // A missing record counts as a stock of 1; a null qty reads as 0.
    const double stock = rs.Eof() ? 1.0 : vb::NumberOrZero(rs["qty"]);
    rs.Close();
    return stock;
}

void frmQuantity::cboserialno_Click() {
    // ListIndex is negative when nothing in the list is selected, and then the row is left alone.
    if (cboserialno.ListIndex() >= 0) ChooseSerialNumber();
}

// Writes the combo's serial number into the current row. A number already held by another row is
// refused: the previous text is restored, and SerialRejected is set so the Enter key-up that
// follows does nothing. Otherwise the quantity becomes 1, or the serial number's whole stock when
// IsItemSerialNoDupli holds for the item.
void frmQuantity::ChooseSerialNumber() {
    const int row = flxserialno.Row();
    if (row < 1) return;
    const std::string previous = flxserialno.TextMatrix(row, colSerSerialNo);
    flxserialno.setTextMatrix(row, colSerSerialNo, cboserialno.Text());
    int repeat = 0;
    if (FindDuplicateInGridColumn(flxserialno, colSerSerialNo, repeat)) {
        SerialRejected = true;
        forms::MsgBox(std::string(kSerialChosenTwice), forms::vbExclamation, Session().MsgCaption);
        flxserialno.setTextMatrix(row, colSerSerialNo, previous);
        return;
    }
    txtquantitysl.setText("1");
    flxserialno.setTextMatrix(row, colSerQuantity, "1");
    // Example when IsItemSerialNoDupli holds: a stock of 5 puts "5" in the box and in the cell,
    // and sets SerialMaxQty to 5.
    if (!IsItemSerialNoDupli(EntryLines().LinesConnection(), SelectedItemId())) return;
    const double stock = SerialNumberStock(cboserialno.Text());
    SerialMaxQty = LimitOf(stock);
    txtquantitysl.setText(NumberText(stock));
    flxserialno.setTextMatrix(row, colSerQuantity, NumberText(stock));
}

// Selects the next serial number in list order and advances NextSerialIndex. With three entries
// and NextSerialIndex 0, successive calls select 0, 1 and 2, and later calls do nothing. A
// negative NextSerialIndex switches the offer off.
void frmQuantity::OfferNextSerialNumber() {
    if (NextSerialIndex < 0 || NextSerialIndex >= cboserialno.ListCount()) return;
    const int index = NextSerialIndex++;
    cboserialno.setListIndex(index);
}

void frmQuantity::cboserialno_GotFocus() { OfferNextSerialNumber(); }

void frmQuantity::cboserialno_KeyPress(int& KeyAscii) {
    // Serial numbers are chosen from the list, never typed.
    if (KeyAscii != forms::vbKeyReturn) KeyAscii = 0;
}

// Only Enter does anything, and only when ChooseSerialNumber has not just refused a number;
// Shift+Enter returns to the grid's serial-number column. On any row but the last, the row already
// holds the chosen number, so only the editor moves on.
void frmQuantity::cboserialno_KeyUp(int& KeyCode, int Shift) {
    if (KeyCode == forms::vbKeyReturn && !SerialRejected) {
        const bool dupli = IsItemSerialNoDupli(EntryLines().LinesConnection(), SelectedItemId());
        if ((Shift & forms::vbShiftMask) != 0) {
            flxserialno.setCol(colSerSerialNo);
            FocusIfPossible(flxserialno);
            SerialRejected = false;
            return;
        }
        // The quantity box is enabled only for items for which IsItemSerialNoDupli holds; for the
        // others each serial number keeps quantity 1.
        txtquantitysl.setEnabled(dupli);
        bool goOn = true;
        // Rows() counts the header, so when Rows() is 4 the last data row is 3.
        const int last = flxserialno.Rows() - 1;
        if (flxserialno.Row() == last) {
            // The serial number the list shows goes into the row, unless
            // another row has it already.
            const std::string previous = flxserialno.TextMatrix(last, colSerSerialNo);
            flxserialno.setTextMatrix(last, colSerSerialNo, cboserialno.Text());
            int repeat = 0;
            if (FindDuplicateInGridColumn(flxserialno, colSerSerialNo, repeat)) {
                flxserialno.setTextMatrix(last, colSerSerialNo, previous);
                forms::MsgBox(std::string(kSerialChosenTwice), forms::vbExclamation, Session().MsgCaption);
                SerialRejected = false;
                return;
            }
            // When IsItemSerialNoDupli holds, the total is checked in txtquantitysl_KeyUp once the
            // quantity is entered, not here.
            if (!dupli) {
                const double despatch = vb::Val(txtGoodScan.Text());
                const double total = SumSerialQuantity();
                if (SameQuantity(total, despatch)) {
                    FocusIfPossible(cmdOk);
                    goOn = false;
                } else if (despatch > total) {
                    if (!vb::Trim(flxserialno.TextMatrix(last, colSerSerialNo)).empty() &&
                        !vb::Trim(cboserialno.Text()).empty()) {
                        const int row = AppendGridRow(flxserialno);
                        // The new row's number is the previous row's plus one, so "2" becomes "3".
                        flxserialno.setTextMatrix(
                            row, colSerSlNo,
                            std::to_string(vb::CLng(vb::Val(flxserialno.TextMatrix(row - 1, colSerSlNo)) + 1)));
                        flxserialno.setRowHeight(row, kSerialRowHeight);
                        // The new row becomes current so that ShowSerialEditor places the editor
                        // over it.
                        flxserialno.setRow(row);
                    }
                } else {
                    inform(kSerialTotalExceeded);
                    goOn = false;
                }
            }
        }
        if (goOn) {
            // With IsItemSerialNoDupli the next step is this row's quantity; otherwise it is the
            // serial number of the current row, which may be the new one.
            flxserialno.setCol(dupli ? colSerQuantity : colSerSerialNo);
            ShowSerialEditor();
            forms::Control& editor = dupli ? static_cast<forms::Control&>(txtquantitysl) : cboserialno;
            // The editor may have the focus already: hiding the combo passed
            // it on. It is given what taking the focus gives it: the serial
            // combo offers the next serial number in stock order, the
            // quantity editor's text (just rewritten) is selected.
            if (editor.hasFocus()) {
                if (dupli) SelectAllText(txtquantitysl);
                else OfferNextSerialNumber();
            } else {
                FocusIfPossible(editor);
            }
        }
    }
    // Cleared on every key-up, so one refusal suppresses only the next Enter.
    SerialRejected = false;
}

// ---- the quantity of a serial number -------------------------------------------------------------------

void frmQuantity::txtquantitysl_KeyPress(int& KeyAscii) {
    // Enter is let through untouched for txtquantitysl_KeyUp; every other key goes through the
    // suite's numeric check for the box.
    if (KeyAscii == forms::vbKeyReturn) return;
    Session().CommonGen->TextValidateNum(txtquantitysl, KeyAscii, 10, 3);
}

// Mirrors the box into the current row's quantity cell, but only for a row that has a serial
// number. When IsItemSerialNoDupli holds, the value is capped at the serial number's stock: with a
// stock of 4, typing 6 shows the message and sets both the box and the cell to "4".
void frmQuantity::txtquantitysl_Change() {
    const int row = flxserialno.Row();
    if (row < 1 || vb::Trim(flxserialno.TextMatrix(row, colSerSerialNo)).empty()) return;
    flxserialno.setTextMatrix(row, colSerQuantity, txtquantitysl.Text());
    if (!IsItemSerialNoDupli(EntryLines().LinesConnection(), SelectedItemId())) return;
    const double stock = SerialNumberStock(flxserialno.TextMatrix(row, colSerSerialNo));
    SerialMaxQty = LimitOf(stock);
    if (vb::Val(txtquantitysl.Text()) <= stock) return;
    inform(std::string(kSerialQuantityAboveStock) + NumberText(stock));
    txtquantitysl.setText(NumberText(stock));
    flxserialno.setTextMatrix(row, colSerQuantity, txtquantitysl.Text());
}

void frmQuantity::txtquantitysl_KeyUp(int& KeyCode, int Shift) {
    // This runs on every key-up: a value of 0 or less, blank included, is reported and the box is
    // emptied.
    if (vb::Val(txtquantitysl.Text()) <= 0) {
        inform(kInvalidQuantity);
        txtquantitysl.setText("");
        return;
    }
    if (KeyCode != forms::vbKeyReturn) return;
    // Shift+Enter returns to the grid's quantity column and skips the checks below.
    if ((Shift & forms::vbShiftMask) != 0) {
        flxserialno.setCol(colSerQuantity);
        FocusIfPossible(flxserialno);
        return;
    }
    if (SerialRejected) return;
    const int last = flxserialno.Rows() - 1;
    // Only the last row goes on to the total check and may grow the grid.
    if (flxserialno.Row() != last) return;
    flxserialno.setTextMatrix(last, colSerQuantity, txtquantitysl.Text());
    const double despatch = vb::Val(txtGoodScan.Text());
    const double total = SumSerialQuantity();
    // Example: a despatch of 5 with rows of 3 and 3 totals 6, which exceeds it, so the box is
    // emptied and no row is added.
    if (QuantityExceeds(total, despatch)) {
        inform(kSerialTotalExceeded);
        txtquantitysl.setText("");
        return;
    }
    // A row is appended only while the total is short and the last row has both a serial number
    // and a quantity.
    if (total < despatch && !vb::Trim(flxserialno.TextMatrix(last, colSerSerialNo)).empty() &&
        !vb::Trim(flxserialno.TextMatrix(last, colSerQuantity)).empty()) {
        const int row = AppendGridRow(flxserialno);
        flxserialno.setTextMatrix(
            row, colSerSlNo, std::to_string(vb::CLng(vb::Val(flxserialno.TextMatrix(row - 1, colSerSlNo)) + 1)));
        flxserialno.setRowHeight(row, kSerialRowHeight);
        flxserialno.setRow(row);
    }
    // When the total matches, no row was appended, and OK takes the focus.
    if (SameQuantity(total, despatch)) {
        FocusIfPossible(cmdOk);
        return;
    }
    // Otherwise the combo opens on the serial-number cell of the current row, which is the new row
    // when one was appended.
    flxserialno.setCol(colSerSerialNo);
    ShowSerialEditor();
    FocusIfPossible(cboserialno);
}

// ---- the grid and its editors -----------------------------------------------------------------------

void frmQuantity::ShowSerialEditor() {
    // Opens the editor for the current cell: the combo over the serial-number column, or the
    // quantity box, loaded with the cell's text, over the quantity column. Nothing opens for
    // invoice rows (SerialsFromInvoice), the header row or a hidden grid, and any other cell hides
    // both editors.
    const int row = flxserialno.Row();
    const int col = flxserialno.Col();
    const bool editable = !SerialsFromInvoice && row >= 1 && flxserialno.Visible();
    const bool serialCell = editable && col == colSerSerialNo;
    const bool quantityCell = editable && col == colSerQuantity;
    if (serialCell || quantityCell) {
        forms::Control& editor = serialCell ? static_cast<forms::Control&>(cboserialno) : txtquantitysl;
        // The editor is placed over the cell by adding the cell's offset to the grid's position on
        // the form.
        editor.Move(flxserialno.Left() + flxserialno.CellLeft(), flxserialno.Top() + flxserialno.CellTop(),
                    flxserialno.CellWidth(), serialCell ? -1 : flxserialno.CellHeight());
        if (quantityCell) txtquantitysl.setText(flxserialno.TextMatrix(row, colSerQuantity));
        editor.setVisible(true);
    }
    cboserialno.setVisible(serialCell);
    txtquantitysl.setVisible(quantityCell);
}

void frmQuantity::flxserialno_Click() { ShowSerialEditor(); }

void frmQuantity::flxserialno_EnterCell() { ShowSerialEditor(); }

void frmQuantity::flxserialno_LostFocus() {
    // The editors stay while one of them takes the focus from the grid.
    const forms::Control* next = ActiveControl();
    if (next == &cboserialno || next == &txtquantitysl) return;
    cboserialno.setVisible(false);
    txtquantitysl.setVisible(false);
}

void frmQuantity::flxserialno_KeyDown(int& KeyCode, int /*Shift*/) {
    // Delete removes a row only while the row-number column is current and the rows did not come
    // from the invoice.
    if (KeyCode == kKeyDelete && flxserialno.Col() == colSerSlNo && !SerialsFromInvoice) RemoveSerialRow();
}

void frmQuantity::flxserialno_MouseUp(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    if (Button != kRightButton || SerialsFromInvoice) return;
    // The pop-up menu is shared with the location and expiry grids; "S" tells mnuDelete_Click to
    // delete from this grid.
    PopupGrid = "S";
    PopupMenu(mnuPopUp);
}

void frmQuantity::mnuDelete_Click() {
    // Deletes from the grid that PopupGrid names; any other value does nothing.
    if (PopupGrid == "S")
        RemoveSerialRow();
    else if (PopupGrid == "L")
        DeleteLocationRow();
    else if (PopupGrid == "E")
        DeleteExpiryRow();
}

// The whole current row is selected so the question shows which row would go. When only one data
// row is left it is blanked rather than removed, keeping row 1, which the other methods reuse.
void frmQuantity::RemoveSerialRow() {
    const int row = flxserialno.Row();
    if (row < 1) return;
    flxserialno.setCol(0);
    flxserialno.setColSel(flxserialno.Cols() - 1);
    const int answer = forms::MsgBox(std::string(kDeleteRowQuestion), forms::vbYesNo + forms::vbQuestion,
                                     Session().MsgCaption);
    if (answer != forms::vbYes) return;
    if (flxserialno.Rows() == 2) {
        flxserialno.setTextMatrix(1, colSerSerialNo, "");
        flxserialno.setTextMatrix(1, colSerQuantity, "");
    } else {
        flxserialno.RemoveItem(row);
    }
}

}  // namespace despatch
