// The batch and expiry breakdown of the quantity dialog: whether the line's
// item is expiry-tracked, the batches in stock, the first-expiry-first
// proposal, the line's rows kept in the entry form's store, editing the grid
// by hand (the in-cell batch list and quantity editor, the keys, the pop-up
// menu), the checks on OK and the hand-back to the store.
//
// A batch is told apart by its number and expiry date together: one batch
// number held with two expiry dates is listed, chosen and checked as two.

#include <algorithm>
#include <optional>
#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/common/SettingsFile.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

/// An expiry date as the grid shows it (the short date form).
std::string DateText(const vb::Variant& value) { return value.isNull() || value.isEmpty() ? "" : vb::CStr(value); }

/// The first row whose batch number and expiry date repeat an
/// earlier row's (trimmed, without regard to letter case); 0 when none.
int RepeatedBatchRow(const forms::Grid& grid) {
    // A row's key is its batch number, trimmed and upper-cased, then a tab, then its trimmed
    // expiry date. So "ab" and "AB " with the same date match, while one number under two dates
    // does not.
    auto key = [&](int row) {
        return vb::UCase(vb::Trim(grid.TextMatrix(row, ExpiryColumn::colExpBatchNo))) + "\t" +
               vb::Trim(grid.TextMatrix(row, ExpiryColumn::colExpExpiryDate));
    };
    // Each row is compared with every row below it. A later row with a blank batch number is never
    // reported, so empty rows do not count as repeats. The later row of a pair is returned (rows 2
    // and 4 matching give 4), so the caller can focus the repeat.
    for (int row = 1; row < grid.Rows(); ++row)
        for (int later = row + 1; later < grid.Rows(); ++later)
            if (!vb::Trim(grid.TextMatrix(later, ExpiryColumn::colExpBatchNo)).empty() && key(row) == key(later))
                return later;
    return 0;
}

/// The optional settings key that turns the first-expiry-first proposal on
/// ("FirstExpiryFirst :=1"); without it, or without the file, it is off.
bool FirstExpiryFirstIsOn() {
    try {
        // The value is trimmed and read as a number. "1" or " 1" turns the proposal on; any other
        // value, or no key, leaves it off.
        const std::optional<std::string> value = SettingValue("FirstExpiryFirst", SettingsFilePath());
        return value && vb::Val(vb::Trim(*value)) == 1;
    } catch (const vb::RuntimeError&) {
        return false;  // no settings file, or a line that cannot be read
    }
}

}  // namespace

// Leaves the grid with its header and one empty row numbered 1. Both in-cell editors are hidden so
// that neither stays over a row that is gone.
void frmQuantity::ClearExpiryGrid() {
    flxexpiry.setRows(2);
    for (int col = 0; col < flxexpiry.Cols(); ++col) flxexpiry.setTextMatrix(1, col, "");
    flxexpiry.setTextMatrix(1, colExpSlNo, "1");
    cbobatchno.setVisible(false);
    txtexpiryqty.setVisible(false);
}

// Decides whether the item is expiry-tracked and lays the window out for the three breakdowns. For
// a tracked item it fills the batch list before copying the stored rows, because the editors look
// rows up in that list. A new line with no stored rows gets the first-expiry-first proposal when
// the setting is on; an edited transaction never does.
void frmQuantity::PrepareExpiryGrid() {
    ClearExpiryGrid();
    DespatchLines& entry = EntryLines();
    const std::int32_t itemId = SelectedItemId();
    // HasExpiry goes to ArrangeWindow together with the location and serial flags. When it is
    // false the grid stays cleared and no batch is read.
    HasExpiry = ItemHasExpiry(entry.LinesConnection(), itemId);
    ArrangeWindow(HasLocations, HasExpiry, HasSerials);
    if (!HasExpiry) return;

    FillBatchList(itemId, SelectedLineDespatchQuantity(), EditTransactionId);

    // The rows handed back earlier for the item, renumbered; a row without an
    // expiry date ends them.
    const forms::Grid& store = entry.ExpiryStore().grid();
    // found counts the copied rows. The first copy reuses grid row 1 and each later one is
    // appended. Every copy is numbered by its position among the item's rows, not by its stored
    // number.
    int found = 0;
    for (int r : entry.ExpiryStore().RowsOf(itemId)) {
        if (store.TextMatrix(r, colExpExpiryDate).empty()) break;
        ++found;
        const int row = found == 1 ? 1 : AppendGridRow(flxexpiry);
        flxexpiry.setTextMatrix(row, colExpSlNo, std::to_string(found));
        for (int col = colExpBatchNo; col <= colExpQuantityCopy; ++col)
            flxexpiry.setTextMatrix(row, col, store.TextMatrix(r, col));
    }
    // Runs only when nothing was stored and no existing transaction is being edited, so a proposal
    // never overwrites rows the user already handed back.
    if (found == 0 && EditTransactionId == 0) {
        if (FirstExpiryFirstIsOn()) ProposeFirstExpiryFirst(ItemQuantityOfLines(SelectedLineDespatchQuantity()));
    }
    flxexpiry.setVisible(true);
    cbobatchno.setVisible(false);
    txtexpiryqty.setVisible(false);
}

// Walks the batches in the order the batch list was read. It skips undated batches, batches that
// expired before the session's process date and batches without stock. From each remaining batch
// it takes the smaller of its stock and what is still needed. Example: 10 wanted, usable batches
// holding 4 and 8, gives rows of 4 and 6 and then stops.
void frmQuantity::ProposeFirstExpiryFirst(double quantity) {
    const vb::Date today = Session().ProcessDate;
    double remaining = quantity;
    int row = 0;
    for (const BatchEntry& batch : Batches) {
        if (!QuantityExceeds(remaining, 0)) break;
        if (!batch.hasExpiry || batch.expiry < today || batch.stock <= 0) continue;
        const double take = std::min(batch.stock, remaining);
        // The first proposed row reuses the cleared row 1. Each further row is appended and
        // numbered by its grid row.
        row = row == 0 ? 1 : AppendGridRow(flxexpiry);
        flxexpiry.setRowHeight(row, 315);
        flxexpiry.setTextMatrix(row, colExpSlNo, std::to_string(row));
        flxexpiry.setTextMatrix(row, colExpBatchNo, batch.batchNo);
        flxexpiry.setTextMatrix(row, colExpExpiryDate, batch.expiryDate);
        flxexpiry.setTextMatrix(row, colExpQuantity, NumberText(take));
        flxexpiry.setTextMatrix(row, colExpQuantityCopy, NumberText(take));
        remaining -= take;
    }
}

// Reads the batches held for the item in the session's godown for the given transaction id.
// cbobatchno and Batches are filled in the same order, so a list index is also an index into
// Batches. The quantity argument is not read.
void frmQuantity::FillBatchList(std::int32_t itemId, double /*quantity*/, std::int32_t transactionId) {
    cbobatchno.Clear();
    Batches.clear();
    db::Recordset rs = adocon.OpenRecordset(quantitysql::BatchList(Session().GodownID, itemId, transactionId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    // When no batch is in stock the user is told and both lists stay empty, so the batch editor
    // offers nothing.
    if (rs.Eof()) {
        rs.Close();
        forms::MsgBox(std::string(kNoBatchStock), forms::vbInformation, Session().MsgCaption);
        return;
    }
    // A batch held with several expiry dates is listed once per date.
    for (; !rs.Eof(); rs.MoveNext()) {
        BatchEntry batch;
        batch.batchNo = rs["eadbatchno"].isNull() ? "" : vb::CStr(rs["eadbatchno"]);
        // A null or empty expiry date marks the entry as undated. Its expiry stays unset, its date
        // text is blank, and the proposal skips it.
        batch.hasExpiry = !rs["ExpiryDate"].isNull() && !rs["ExpiryDate"].isEmpty();
        if (batch.hasExpiry) batch.expiry = vb::CDate(rs["ExpiryDate"]);
        batch.expiryDate = DateText(rs["ExpiryDate"]);
        // Stock is converted from base units into packs of the line's packing type, so it compares
        // directly with the line's quantities. Example: 36 units at 12 per pack is 3.
        batch.stock = InLinePacks(vb::NumberOrZero(rs["qty"]));
        cbobatchno.AddItem(batch.batchNo);
        Batches.push_back(std::move(batch));
    }
    rs.Close();
    // For a new line whose grid holds more than the one blank row, the first grid row is removed.
    if (transactionId == 0 && flxexpiry.Rows() > 2) flxexpiry.RemoveItem(1);
}

// Blank or unreadable quantity cells count as 0 through Val.
double frmQuantity::SumExpiryQuantity() const {
    double sum = 0;
    for (int row = 1; row < flxexpiry.Rows(); ++row) sum += vb::Val(flxexpiry.TextMatrix(row, colExpQuantity));
    return sum;
}

// Returns true when it found a fault, after telling the user and putting the cursor on the faulty
// cell. Returns false when the rows may be kept; an item without expiry tracking is not checked
// and also returns false. Checks run in this order: blank batches and non-positive quantities,
// then repeated batch and date pairs, then each row against its batch's stock.
bool frmQuantity::ValidateExpiryRows() {
    const std::int32_t itemId = SelectedItemId();
    if (!ItemHasExpiry(EntryLines().LinesConnection(), itemId)) return false;
    const std::string& caption = Session().MsgCaption;

    auto fault = [&](std::string_view message, int row, int col) {
        forms::MsgBox(std::string(message), forms::vbExclamation, caption);
        flxexpiry.setRow(row);
        flxexpiry.setCol(col);
        FocusIfPossible(flxexpiry);
        return true;
    };
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        if (vb::Trim(flxexpiry.TextMatrix(row, colExpBatchNo)).empty()) return fault(kBatchNoBlank, row, colExpBatchNo);
        if (vb::Val(flxexpiry.TextMatrix(row, colExpQuantity)) <= 0)
            return fault(kInvalidQuantity, row, colExpQuantity);
    }
    // Runs only after every row has a batch number, so the repeat check sees complete keys.
    if (const int repeat = RepeatedBatchRow(flxexpiry); repeat != 0) return fault(kBatchRepeated, repeat, colExpBatchNo);

    // The exact stock of the row's batch and expiry date; none is 0.
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        const std::string batch = flxexpiry.TextMatrix(row, colExpBatchNo);
        const double stock = BatchStockOf(batch, flxexpiry.TextMatrix(row, colExpExpiryDate));
        const double quantity = vb::Val(flxexpiry.TextMatrix(row, colExpQuantity));
        // Example: a row asking 5 of a batch and date holding 4 shows a message with 4.00 and the
        // batch number, and the focus moves to that row.
        if (QuantityExceeds(quantity, stock)) {
            forms::MsgBox(std::string(kBatchStockExceededStart) + vb::Format(stock, "0.00##") +
                              std::string(kBatchStockExceededMiddle) + batch,
                          forms::vbInformation, caption);
            flxexpiry.setRow(row);
            FocusIfPossible(flxexpiry);
            return true;
        }
    }
    return false;
}

// The query asks by batch number only; the rows are then matched on the trimmed expiry date text.
// So for a number held under two dates, only the matching date's stock counts. The first match
// wins, and no match gives 0.
double frmQuantity::BatchStockOf(const std::string& batchNo, const std::string& expiryDate) {
    db::Recordset rs =
        adocon.OpenRecordset(quantitysql::BatchStock(Session().GodownID, SelectedItemId(), batchNo, EditTransactionId),
                             db::CursorType::Keyset, db::LockType::Optimistic);
    double stock = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (DateText(rs["ExpiryDate"]) != vb::Trim(expiryDate)) continue;
        stock = InLinePacks(vb::NumberOrZero(rs["qty"]));
        break;
    }
    rs.Close();
    return stock;
}

// Selects the whole row first, so the confirmation refers to what is highlighted. When only one
// data row is left, its cells are blanked instead, keeping the grid at header plus one row.
// Removal runs with MovingExpiryCell set, so the cell change it causes opens no editor. Rows are
// then renumbered from 1. The cursor goes to column 0 of the same row, or of the new last row if
// the last one was removed.
void frmQuantity::DeleteExpiryRow() {
    flxexpiry.setCol(0);
    flxexpiry.setColSel(flxexpiry.Cols() - 1);
    if (forms::MsgBox("Do you want to delete the selected row ?", forms::vbYesNo + forms::vbQuestion,
                      Session().MsgCaption) != forms::vbYes)
        return;
    HideExpiryEditors();
    if (flxexpiry.Rows() <= 2) {
        for (int col : {colExpExpiryDate, colExpQuantity, colExpBatchNo, colExpQuantityCopy})
            flxexpiry.setTextMatrix(1, col, "");
    } else {
        MovingExpiryCell = true;
        flxexpiry.RemoveItem(flxexpiry.Row());
        MovingExpiryCell = false;
    }
    for (int row = 1; row < flxexpiry.Rows(); ++row) flxexpiry.setTextMatrix(row, colExpSlNo, std::to_string(row));
    MoveExpiryCell(std::min(flxexpiry.Row(), flxexpiry.Rows() - 1), 0, false);
}

// ---- editing by hand -----------------------------------------------------------------------

void frmQuantity::InstallExpiryHandlers() {
    // Every handler runs inside Trap under its own name, except the batch list's key-down. That
    // one only notes an Enter pressed in the list, for cbobatchno_KeyUp.
    flxexpiry.EnterCell = [this] { Trap(*this, "flxexpiry_EnterCell", [&] { flxexpiry_EnterCell(); }); };
    flxexpiry.Click = [this] { Trap(*this, "flxexpiry_Click", [&] { flxexpiry_Click(); }); };
    flxexpiry.KeyDown = [this](int& KeyCode, int Shift) {
        Trap(*this, "flxexpiry_KeyDown", [&] { flxexpiry_KeyDown(KeyCode, Shift); });
    };
    flxexpiry.MouseUp = [this](int Button, int, float, float) {
        Trap(*this, "flxexpiry_MouseUp", [&] { flxexpiry_MouseUp(Button); });
    };
    cbobatchno.Click = [this] { Trap(*this, "cbobatchno_Click", [&] { cbobatchno_Click(); }); };
    cbobatchno.KeyDown = [this](int& KeyCode, int /*Shift*/) {
        if (KeyCode == forms::vbKeyReturn) EnterInList = true;
    };
    cbobatchno.KeyUp = [this](int& KeyCode, int Shift) {
        Trap(*this, "cbobatchno_KeyUp", [&] { cbobatchno_KeyUp(KeyCode, Shift); });
    };
    // Losing focus re-arms DropListOnce, so the next key typed in a list opens it again.
    cbobatchno.LostFocus = [this] { ListDropped = false; };
    txtexpiryqty.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtexpiryqty_KeyPress", [&] { txtexpiryqty_KeyPress(KeyAscii); });
    };
    txtexpiryqty.Change = [this] { Trap(*this, "txtexpiryqty_Change", [&] { txtexpiryqty_Change(); }); };
}

void frmQuantity::HideExpiryEditors() {
    cbobatchno.setVisible(false);
    txtexpiryqty.setVisible(false);
}

// The flag makes any EnterCell raised by the move return at once. The editors then open only
// through the explicit call, or are hidden when edit is false.
void frmQuantity::MoveExpiryCell(int row, int col, bool edit) {
    MovingExpiryCell = true;
    flxexpiry.setRow(row);
    flxexpiry.setCol(col);
    MovingExpiryCell = false;
    if (edit)
        flxexpiry_EnterCell();
    else
        HideExpiryEditors();
}

// Places the matching in-cell editor over the current cell in form coordinates (grid position plus
// cell position). The batch column gets the batch list; the quantity column gets the quantity box,
// inset by 10 on each side. Other columns and the header row get no editor.
void frmQuantity::flxexpiry_EnterCell() {
    if (MovingExpiryCell || !flxexpiry.Visible()) return;
    HideExpiryEditors();
    const int row = flxexpiry.Row(), col = flxexpiry.Col();
    if (row < 1) return;
    const int left = flxexpiry.Left() + flxexpiry.CellLeft();
    const int top = flxexpiry.Top() + flxexpiry.CellTop();
    if (col == colExpBatchNo) {
        cbobatchno.Move(left, top, flxexpiry.CellWidth() + 10);
        // The entry of the row's batch and expiry date.
        int index = -1;
        // Both batch number and expiry date must match, because the list shows only the number and
        // one number can appear once per date.
        for (std::size_t i = 0; i < Batches.size() && index < 0; ++i)
            if (Batches[i].batchNo == flxexpiry.TextMatrix(row, colExpBatchNo) &&
                Batches[i].expiryDate == flxexpiry.TextMatrix(row, colExpExpiryDate))
                index = static_cast<int>(i);
        MovingExpiryCell = true;  // selecting the row's own entry changes nothing
        // An index beyond the list's length is shown as no selection.
        cbobatchno.setListIndex(index < cbobatchno.ListCount() ? index : -1);
        MovingExpiryCell = false;
        cbobatchno.setVisible(true);
        FocusIfPossible(cbobatchno);
    } else if (col == colExpQuantity) {
        txtexpiryqty.Move(left + 10, top + 10, flxexpiry.CellWidth() - 20, flxexpiry.CellHeight() - 20);
        const std::string text = flxexpiry.TextMatrix(row, colExpQuantity);
        txtexpiryqty.setText(text);
        txtexpiryqty.setSelStart(0);
        // The whole text is selected, so typing replaces the old quantity.
        txtexpiryqty.setSelLength(static_cast<int>(text.size()));
        txtexpiryqty.setVisible(true);
        FocusIfPossible(txtexpiryqty);
    }
}

// A click in the number column widens the selection to the whole row, ready for Delete.
void frmQuantity::flxexpiry_Click() {
    if (flxexpiry.Col() == 0) flxexpiry.setColSel(flxexpiry.Cols() - 1);
}

// Delete in the number column removes the row. Shift+Enter opens the previous row's quantity, or
// from row 1 goes back to the despatch quantity box. Enter opens the batch list of the current
// row. KeyCode is set to 0 so the grid does not act on the key as well.
void frmQuantity::flxexpiry_KeyDown(int& KeyCode, int Shift) {
    const int row = flxexpiry.Row();
    if (KeyCode == forms::vbKeyDelete && flxexpiry.Col() == 0) {
        KeyCode = 0;
        DeleteExpiryRow();
    } else if (KeyCode == forms::vbKeyReturn && (Shift & forms::vbShiftMask)) {
        KeyCode = 0;
        if (row > 1)
            MoveExpiryCell(row - 1, colExpQuantity, true);
        else
            FocusIfPossible(txtGoodScan);
    } else if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        MoveExpiryCell(row, colExpBatchNo, true);
    }
}

// PopupGrid tells the shared pop-up menu which grid to act on: "E" for this one, "L" for
// locations.
void frmQuantity::flxexpiry_MouseUp(int Button) {
    if (Button != forms::vbRightButton) return;
    PopupGrid = "E";
    PopupMenu(mnuPopUp);
}

void frmQuantity::cbobatchno_Click() {
    const int index = cbobatchno.ListIndex();
    const int row = flxexpiry.Row();
    // Does nothing while a move is in progress, for no selection, or for an index outside Batches.
    if (MovingExpiryCell || index < 0 || row < 1 || static_cast<std::size_t>(index) >= Batches.size()) return;
    // The chosen entry's own expiry date and stock; the proposal is the
    // despatch quantity still open, at most what the batch holds.
    const BatchEntry& batch = Batches[static_cast<std::size_t>(index)];
    flxexpiry.setTextMatrix(row, colExpBatchNo, batch.batchNo);
    flxexpiry.setTextMatrix(row, colExpExpiryDate, batch.expiryDate);
    // The row's own quantity is blanked before summing, so it does not count against the open
    // quantity. Example: despatch 10, other rows 6, batch stock 8 gives 4; a batch of 3 gives 3.
    // When nothing is open the cell stays blank.
    flxexpiry.setTextMatrix(row, colExpQuantity, "");
    const double open = vb::Val(txtGoodScan.Text()) - SumExpiryQuantity();
    const double proposal = std::min(batch.stock, open);
    const std::string text = proposal > 0 ? NumberText(proposal) : "";
    flxexpiry.setTextMatrix(row, colExpQuantity, text);
    flxexpiry.setTextMatrix(row, colExpQuantityCopy, text);
}

// Shift+Enter from row 1 goes back to the last location row's quantity when the item has
// locations, otherwise to the despatch quantity box. Plain Enter warns and stays in the list while
// any batch and date pair repeats, and moves to the quantity only once a batch is set. Any other
// key except Shift, Ctrl and Alt opens the list once. EnterInList is cleared on every key-up.
void frmQuantity::cbobatchno_KeyUp(int& KeyCode, int Shift) {
    const int row = flxexpiry.Row();
    // An Enter that went down elsewhere (and brought the focus here) is not the list's.
    if (KeyCode == forms::vbKeyReturn && !EnterInList) {
        KeyCode = 0;
    } else if (KeyCode == forms::vbKeyReturn && (Shift & forms::vbShiftMask)) {
        KeyCode = 0;
        if (row == 1) {
            HideExpiryEditors();
            if (HasLocations) {
                FocusIfPossible(flxLocations);
                MoveLocationCell(flxLocations.Rows() - 1, colLocQuantity, true);
            } else {
                FocusIfPossible(txtGoodScan);
            }
        } else {
            MoveExpiryCell(row - 1, colExpQuantity, true);
        }
    } else if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        if (RepeatedBatchRow(flxexpiry) != 0)
            warn(kBatchRepeated);
        else if (!vb::Trim(flxexpiry.TextMatrix(row, colExpBatchNo)).empty())
            MoveExpiryCell(row, colExpQuantity, true);
    } else if (KeyCode != forms::vbKeyShift && KeyCode != forms::vbKeyMenu && KeyCode != forms::vbKeyControl) {
        DropListOnce(cbobatchno);
    }
    EnterInList = false;
}

// Enter commits the quantity and a minus sign is dropped. Every other key goes to the session's
// numeric text check with the arguments 18 and 3.
void frmQuantity::txtexpiryqty_KeyPress(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        ExpiryQuantityEntered();
        return;
    }
    if (KeyAscii == '-') {
        KeyAscii = 0;
        return;
    }
    Session().CommonGen->TextValidateNum(txtexpiryqty, KeyAscii, 18, 3);
}

// Writes the cell on every change while the quantity editor is open on a quantity cell. Text that
// QuantityOf cannot read is reported and the editor is emptied.
void frmQuantity::txtexpiryqty_Change() {
    if (!txtexpiryqty.Visible()) return;
    const int row = flxexpiry.Row();
    if (row < 1 || flxexpiry.Col() != colExpQuantity) return;
    const std::string text = vb::Trim(txtexpiryqty.Text());
    const std::optional<double> read = QuantityOf(text);
    if (!read) {
        inform(kInvalidQuantity);
        txtexpiryqty.setText("");
        return;
    }
    // The cell holds the number the editor reads as, never pasted letters.
    const std::string value = text.empty() ? "" : NumberText(*read);
    flxexpiry.setTextMatrix(row, colExpQuantity, value);
    flxexpiry.setTextMatrix(row, colExpQuantityCopy, value);
}

// Commits the editor on Enter; a zero, negative or unreadable quantity is refused and the editor
// refocused. On any row but the last, the cursor moves down. On the last row, the grid is left
// once the rows cover the despatch quantity. Otherwise a row is appended, unless this row still
// lacks an expiry date, in which case the cursor stays. Example: despatch 10 with rows 4 and 6
// leaves; with 4 and 5 it appends row 3.
void frmQuantity::ExpiryQuantityEntered() {
    const int row = flxexpiry.Row();
    if (row < 1) return;
    const double quantity = QuantityOf(txtexpiryqty.Text()).value_or(0);
    if (quantity <= 0) {
        inform(kInvalidQuantity);
        txtexpiryqty.setText("");
        FocusIfPossible(txtexpiryqty);
        return;
    }
    flxexpiry.setTextMatrix(row, colExpQuantity, NumberText(quantity));
    flxexpiry.setTextMatrix(row, colExpQuantityCopy, NumberText(quantity));
    const double despatch = vb::Val(txtGoodScan.Text());
    int next = row + 1;
    if (row == flxexpiry.Rows() - 1) {
        const double total = SumExpiryQuantity();
        if (!QuantityExceeds(despatch, total)) {
            HideExpiryEditors();
            LeaveExpiryGrid();
            return;
        }
        if (vb::Trim(flxexpiry.TextMatrix(row, colExpExpiryDate)).empty()) {
            next = row;
        } else {
            next = AppendGridRow(flxexpiry);
            flxexpiry.setRowHeight(next, 315);
            flxexpiry.setTextMatrix(next, colExpSlNo,
                                    std::to_string(vb::CLng(vb::Val(flxexpiry.TextMatrix(row, colExpSlNo))) + 1));
        }
    }
    // The cursor lands on column 0 without an editor, so the grid's keys choose the next step.
    MoveExpiryCell(next, 0, false);
    FocusIfPossible(flxexpiry);
}

// After the expiry grid, the serial grid comes next when the item has serials and that grid is
// shown; otherwise the OK button takes focus.
void frmQuantity::LeaveExpiryGrid() {
    if (HasSerials && flxserialno.Visible())
        FocusIfPossible(flxserialno);
    else
        FocusIfPossible(cmdOk);
}


// A hidden grid is refused with a message and ExpirySaved set to false, leaving the store as it
// was. Otherwise the item's stored rows are removed before the grid's rows are appended, so saving
// twice replaces them rather than doubling them. Every row is stamped with ChosenPackingTypeId,
// and its copy column takes the saved quantity.
void frmQuantity::SaveExpiryRows(std::int32_t itemId) {
    if (!flxexpiry.Visible()) {
        forms::MsgBox(std::string(kExpiryGridHidden), forms::vbInformation, Session().MsgCaption);
        ExpirySaved = false;
        return;
    }
    BreakdownStore& rows = EntryLines().ExpiryStore();
    forms::Grid& store = rows.grid();
    rows.RemoveRows(itemId);
    const std::string packingTypeId = std::to_string(ChosenPackingTypeId());
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        const int target = rows.AppendRow(itemId);
        store.setTextMatrix(target, colExpSlNo, flxexpiry.TextMatrix(row, colExpSlNo));
        store.setTextMatrix(target, colExpExpiryDate, flxexpiry.TextMatrix(row, colExpExpiryDate));
        store.setTextMatrix(target, colExpQuantity, flxexpiry.TextMatrix(row, colExpQuantity));
        store.setTextMatrix(target, colExpPackingTypeId, packingTypeId);
        store.setTextMatrix(target, colExpQuantityCopy, flxexpiry.TextMatrix(row, colExpQuantity));
        store.setTextMatrix(target, colExpBatchNo, flxexpiry.TextMatrix(row, colExpBatchNo));
    }
    ExpirySaved = true;
}

}  // namespace despatch
