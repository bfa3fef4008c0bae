// The location breakdown of the quantity dialog: the locations holding the
// line's item, the automatic allocation of a new line's quantity over them,
// editing the grid by hand (the in-cell location list and quantity editor,
// the keys, the pop-up menu), the checks on OK and the hand-back of the rows
// to the entry form's store.

#include <algorithm>
#include <optional>
#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

// Leaves the grid with its header and one empty row numbered 1, blanking every column from
// colLocSlNo to colLocPackQuantity, and hides both in-cell editors.
void frmQuantity::ResetLocationGrid() {
    flxLocations.setRows(2);
    for (int col = colLocSlNo; col <= colLocPackQuantity; ++col) flxLocations.setTextMatrix(1, col, "");
    flxLocations.setTextMatrix(1, colLocSlNo, "1");
    cboLocation.setVisible(false);
    txtLocationQuantity.setVisible(false);
}

// Copies every stored row of the selected item into the grid, renumbered from 1; the first goes
// into row 1 and the rest are appended. Unlike the expiry rows, no blank cell ends the copy. Each
// row is stamped with the line's current packing type.
void frmQuantity::ReloadLocationRows() {
    ResetLocationGrid();
    const BreakdownStore& store = EntryLines().LocationStore();
    const std::string packingTypeId = std::to_string(SelectedPackingTypeId());

    int found = 0;
    for (int r : store.RowsOf(SelectedItemId())) {
        ++found;
        const int row = found == 1 ? 1 : AppendGridRow(flxLocations);
        flxLocations.setTextMatrix(row, colLocSlNo, std::to_string(found));
        for (int col : {colLocName, colLocQuantity, colLocLocationId, colLocPackQuantity})
            flxLocations.setTextMatrix(row, col, store.grid().TextMatrix(r, col));
        flxLocations.setTextMatrix(row, colLocPackingTypeId, packingTypeId);
    }
}

// Fills the location list with each location's trimmed name, keeping its id as item data for
// cboLocation_Click to write into the row. After that, only a new line whose grid is still empty
// is allocated automatically.
void frmQuantity::LoadLocationStock(std::int32_t itemId, double quantity, std::int32_t transactionId) {
    db::Recordset rs = adocon.OpenRecordset(quantitysql::LocationStock(Session().GodownID, itemId, transactionId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    cboLocation.Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        cboLocation.AddItem(vb::Trim(vb::CStr(rs["lLocationName"])));
        cboLocation.setItemData(cboLocation.NewIndex(), vb::CLng(vb::Val(rs["locationid"])));
    }
    // An edited line keeps the rows reloaded from the store.
    if (transactionId != 0) {
        rs.Close();
        return;
    }
    // So does a line whose rows were handed back before: allocating again
    // would add the quantity a second time.
    if (flxLocations.Rows() > 2 || !vb::Trim(flxLocations.TextMatrix(1, colLocName)).empty()) {
        rs.Close();
        return;
    }

    // Locations are taken whole in ascending id until the rest fits into one;
    // nothing is allocated once nothing remains.
    const std::string item = std::to_string(itemId);
    double remaining = quantity;
    int counter = 1;
    // Filling the list read the recordset to its end, so it is rewound before the allocation reads
    // it again.
    if (rs.RecordCount() > 0) rs.MoveFirst();
    const std::string packingTypeId = std::to_string(SelectedPackingTypeId());
    // Example: allocating 10 over locations holding 4, 3 and 8 gives rows of 4 and 3 taken whole,
    // then 3 from the third location, which ends the loop. Each location's stock is shown
    // converted into line packs.
    for (; !rs.Eof() && remaining > 0; rs.MoveNext()) {
        const double stock = InLinePacks(vb::NumberOrZero(rs["qty"]));
        const int row = AppendGridRow(flxLocations);
        flxLocations.setTextMatrix(row, colLocSlNo, std::to_string(counter));
        flxLocations.setTextMatrix(row, colLocLocationId, vb::CStr(rs["locationid"]));
        flxLocations.setTextMatrix(row, colLocName, vb::Trim(vb::CStr(rs["lLocationName"])));
        flxLocations.setTextMatrix(row, colLocItemId, item);
        flxLocations.setTextMatrix(row, colLocStock, vb::Format(stock, "#.000"));
        // Every row carries the line's packing type, so its converted quantity is right.
        flxLocations.setTextMatrix(row, colLocPackingTypeId, packingTypeId);
        if (stock <= remaining) {
            flxLocations.setTextMatrix(row, colLocQuantity, NumberText(stock));
            flxLocations.setTextMatrix(row, colLocPackQuantity, NumberText(stock));
            remaining -= stock;
            ++counter;
            continue;
        }
        // The partial row's quantity is formatted with two decimals. Its pack quantity is the
        // remainder multiplied by PackQuantity for the line's packing type.
        flxLocations.setTextMatrix(row, colLocQuantity, vb::Format(remaining, "#0.00"));
        flxLocations.setTextMatrix(row, colLocPackQuantity,
                                   vb::Format(remaining * PackQuantity(itemId, packingTypeId), "#0.00"));
        break;
    }
    rs.Close();
    // The blank row the reset left goes once rows were allocated below it.
    if (flxLocations.Rows() >= 3) flxLocations.RemoveItem(1);
}

// Blank or unreadable cells count as 0 through Val.
double frmQuantity::SumLocationQuantity() const {
    double sum = 0;
    for (int row = 1; row < flxLocations.Rows(); ++row) sum += vb::Val(flxLocations.TextMatrix(row, colLocQuantity));
    return sum;
}

// Like SumLocationQuantity but without the last row, so the last row can be offered what the rows
// above leave open. Example: rows of 4 and 3 plus a last row give 7.
double frmQuantity::getlocationquantity() const {
    double sum = 0;
    for (int row = 1; row < flxLocations.Rows() - 1; ++row)
        sum += vb::Val(flxLocations.TextMatrix(row, colLocQuantity));
    return sum;
}

// Reads one location's stock by name for the item, the session's godown and the edited
// transaction. No row gives 0. The result is in line packs.
double frmQuantity::LocationStockOf(const std::string& locationName) {
    db::Recordset rs = adocon.OpenRecordset(
        quantitysql::OneLocationStock(Session().GodownID, SelectedItemId(), EditTransactionId, locationName),
        db::CursorType::Keyset, db::LockType::Optimistic);
    const double stock = rs.Eof() ? 0.0 : vb::NumberOrZero(rs["qty"]);
    rs.Close();
    return InLinePacks(stock);
}

// A pack figure of 0 or 1 leaves the quantity unchanged, so an item without a capacity row (figure
// 0) is not divided by it. Example: 36 base units at 12 per pack give 3.
double frmQuantity::InLinePacks(double baseUnits) {
    const std::int32_t pack = PackQuantity(SelectedItemId(), std::to_string(SelectedPackingTypeId()));
    return pack > 1 ? baseUnits / pack : baseUnits;
}

// Returns true after reporting the first fault and placing the cursor on it, and false when the
// rows may be kept. The scan stops at the first blank location name or non-positive quantity.
// Repeated names are looked for only when neither is found.
bool frmQuantity::ValidateLocationRows() {
    std::string message;
    int faultRow = 0, faultCol = 0;
    for (int row = 1; row < flxLocations.Rows() && message.empty(); ++row) {
        if (vb::Trim(flxLocations.TextMatrix(row, colLocName)).empty()) {
            message = kLocationNameBlank;
            faultRow = row;
            faultCol = colLocName;
        } else if (vb::Val(flxLocations.TextMatrix(row, colLocQuantity)) <= 0) {
            message = kInvalidQuantity;
            faultRow = row;
            faultCol = colLocQuantity;
        }
    }
    if (message.empty()) {
        int repeat = 0;
        if (!FindDuplicateInGridColumn(flxLocations, colLocName, repeat)) return false;
        message = kLocationRepeated;
        faultRow = repeat;
        faultCol = colLocName;
    }
    forms::MsgBox(message, forms::vbExclamation, Session().MsgCaption);
    flxLocations.setRow(faultRow);
    flxLocations.setCol(faultCol);
    FocusIfPossible(flxLocations);
    return true;
}

// Replaces the item's stored rows with the grid's rows, so saving twice does not double them. The
// stored pack quantity is recomputed, not copied from the grid: quantity multiplied by
// PackQuantity of the row's packing type. Example: 2 at 12 gives 24.
void frmQuantity::SaveLocationRows(std::int32_t itemId) {
    BreakdownStore& rows = EntryLines().LocationStore();
    forms::Grid& store = rows.grid();
    rows.RemoveRows(itemId);
    for (int row = 1; row < flxLocations.Rows(); ++row) {
        const int target = rows.AppendRow(itemId);
        for (int col : {colLocSlNo, colLocName, colLocQuantity, colLocLocationId, colLocPackingTypeId})
            store.setTextMatrix(target, col, flxLocations.TextMatrix(row, col));
        // Rows taken whole or entered by hand carry no packing type: their
        // quantity is in the line's packing type.
        std::string packingTypeId = vb::Trim(flxLocations.TextMatrix(row, colLocPackingTypeId));
        if (packingTypeId.empty()) packingTypeId = std::to_string(SelectedPackingTypeId());
        const double packQuantity = PackQuantity(itemId, packingTypeId);
        store.setTextMatrix(target, colLocPackQuantity,
                            NumberText(vb::Val(flxLocations.TextMatrix(row, colLocQuantity)) * packQuantity));
    }
}

// Same flow as the expiry delete: select the whole row and confirm. A last remaining row is
// blanked rather than removed, and removal runs with MovingLocationCell set so no editor opens.
// Rows are then renumbered, and the cursor goes to column 0 of the same row or the new last row.
void frmQuantity::DeleteLocationRow() {
    flxLocations.setCol(0);
    flxLocations.setColSel(flxLocations.Cols() - 1);
    if (forms::MsgBox("Do you want to delete the selected row ?", forms::vbYesNo + forms::vbQuestion,
                      Session().MsgCaption) != forms::vbYes)
        return;
    HideLocationEditors();
    if (flxLocations.Rows() <= 2) {
        // The only row stays, emptied.
        flxLocations.setTextMatrix(1, colLocName, "");
        flxLocations.setTextMatrix(1, colLocQuantity, "");
        flxLocations.setTextMatrix(1, colLocLocationId, "");
        flxLocations.setTextMatrix(1, colLocPackQuantity, "");
    } else {
        MovingLocationCell = true;
        flxLocations.RemoveItem(flxLocations.Row());
        MovingLocationCell = false;
    }
    for (int row = 1; row < flxLocations.Rows(); ++row) flxLocations.setTextMatrix(row, colLocSlNo, std::to_string(row));
    MoveLocationCell(std::min(flxLocations.Row(), flxLocations.Rows() - 1), 0, false);
}

// ---- editing by hand -----------------------------------------------------------------------

void frmQuantity::InstallLocationHandlers() {
    // Every handler here, including the location list's key-down, runs inside Trap under its own
    // name.
    flxLocations.EnterCell = [this] { Trap(*this, "flxLocations_EnterCell", [&] { flxLocations_EnterCell(); }); };
    flxLocations.Click = [this] { Trap(*this, "flxLocations_Click", [&] { flxLocations_Click(); }); };
    flxLocations.KeyDown = [this](int& KeyCode, int Shift) {
        Trap(*this, "flxLocations_KeyDown", [&] { flxLocations_KeyDown(KeyCode, Shift); });
    };
    flxLocations.MouseUp = [this](int Button, int, float, float) {
        Trap(*this, "flxLocations_MouseUp", [&] { flxLocations_MouseUp(Button); });
    };
    cboLocation.Click = [this] { Trap(*this, "cboLocation_Click", [&] { cboLocation_Click(); }); };
    cboLocation.KeyDown = [this](int& KeyCode, int Shift) {
        Trap(*this, "cboLocation_KeyDown", [&] { cboLocation_KeyDown(KeyCode, Shift); });
    };
    cboLocation.KeyUp = [this](int& KeyCode, int Shift) {
        Trap(*this, "cboLocation_KeyUp", [&] { cboLocation_KeyUp(KeyCode, Shift); });
    };
    // Losing focus re-arms DropListOnce for the next key typed into a list.
    cboLocation.LostFocus = [this] { ListDropped = false; };
    txtLocationQuantity.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtLocationQuantity_KeyPress", [&] { txtLocationQuantity_KeyPress(KeyAscii); });
    };
    txtLocationQuantity.Change = [this] {
        Trap(*this, "txtLocationQuantity_Change", [&] { txtLocationQuantity_Change(); });
    };
}

void frmQuantity::HideLocationEditors() {
    cboLocation.setVisible(false);
    txtLocationQuantity.setVisible(false);
}

// The flag makes any EnterCell raised by the move return at once. The editor then opens only
// through the explicit call, or both editors are hidden.
void frmQuantity::MoveLocationCell(int row, int col, bool edit) {
    MovingLocationCell = true;
    flxLocations.setRow(row);
    flxLocations.setCol(col);
    MovingLocationCell = false;
    if (edit)
        flxLocations_EnterCell();
    else
        HideLocationEditors();
}

// ListDropped is shared by both lists and cleared when either loses focus. So the first key typed
// after a list gets focus opens it with Alt+Down, and later keys do not send that again. A list
// that is already open is left alone.
void frmQuantity::DropListOnce(forms::ComboBox& list) {
    if (ListDropped) return;
    ListDropped = true;
    if (!list.DroppedDown()) forms::SendKeys("%{DOWN}");
}

// Places the location list, or the quantity box inset by 10, over the current cell in form
// coordinates, fills it through LoadLocationEditor and focuses it. Other columns and the header
// row get nothing.
void frmQuantity::flxLocations_EnterCell() {
    if (MovingLocationCell || !flxLocations.Visible()) return;
    HideLocationEditors();
    const int row = flxLocations.Row(), col = flxLocations.Col();
    if (row < 1) return;
    const int left = flxLocations.Left() + flxLocations.CellLeft();
    const int top = flxLocations.Top() + flxLocations.CellTop();
    if (col == colLocName) {
        cboLocation.Move(left, top, flxLocations.CellWidth() + 10);
        LoadLocationEditor();
        cboLocation.setVisible(true);
        FocusIfPossible(cboLocation);
    } else if (col == colLocQuantity) {
        txtLocationQuantity.Move(left + 10, top + 10, flxLocations.CellWidth() - 20, flxLocations.CellHeight() - 20);
        LoadLocationEditor();
        txtLocationQuantity.setVisible(true);
        FocusIfPossible(txtLocationQuantity);
    }
}

void frmQuantity::LoadLocationEditor() {
    const int row = flxLocations.Row();
    // For the name column, the list selects the row's location by its id, or selects nothing when
    // the id is 0 or blank.
    if (flxLocations.Col() == colLocName) {
        const std::int32_t locationId = vb::CLng(vb::Val(flxLocations.TextMatrix(row, colLocLocationId)));
        if (locationId != 0)
            Session().CommonGen->selectcomboitembyValue(cboLocation, locationId);
        else
            cboLocation.setListIndex(-1);
        return;
    }
    std::string text = flxLocations.TextMatrix(row, colLocQuantity);
    // The last row is offered the balance; rows above keep what was typed.
    if (!vb::Trim(text).empty() && row == flxLocations.Rows() - 1) {
        // Only a last row that already holds a quantity is changed, and only to a positive
        // balance. Example: despatch 10, rows above 7, last row 5 becomes 3.
        const double balance = vb::Val(txtGoodScan.Text()) - getlocationquantity();
        if (balance > 0) {
            text = NumberText(balance);
            flxLocations.setTextMatrix(row, colLocQuantity, text);
        }
    }
    txtLocationQuantity.setText(text);
    txtLocationQuantity.setSelStart(0);
    txtLocationQuantity.setSelLength(static_cast<int>(text.size()));
}

void frmQuantity::flxLocations_Click() {
    // A click on the row's number selects the whole row (for Delete).
    if (flxLocations.Col() == 0) flxLocations.setColSel(flxLocations.Cols() - 1);
}

// Delete in the number column removes the row. Shift+Enter opens the previous row's quantity, or
// from row 1 goes back to the despatch quantity box. Enter opens the location list of the current
// row. Each handled key is zeroed.
void frmQuantity::flxLocations_KeyDown(int& KeyCode, int Shift) {
    const int row = flxLocations.Row();
    if (KeyCode == forms::vbKeyDelete && flxLocations.Col() == 0) {
        KeyCode = 0;
        DeleteLocationRow();
    } else if (KeyCode == forms::vbKeyReturn && (Shift & forms::vbShiftMask)) {
        KeyCode = 0;
        if (row > 1)
            MoveLocationCell(row - 1, colLocQuantity, true);
        else
            FocusIfPossible(txtGoodScan);
    } else if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        MoveLocationCell(row, colLocName, true);
    }
}

void frmQuantity::flxLocations_MouseUp(int Button) {
    if (Button != forms::vbRightButton) return;
    // "L" tells the shared pop-up menu to act on this grid.
    PopupGrid = "L";
    PopupMenu(mnuPopUp);
}

// Ignored between an Enter's key-down and key-up in the list, and when the chosen name is already
// the row's. Otherwise the row takes the name, the id from the list's item data, the line's
// packing type and its item id. An empty quantity gets the despatch quantity minus all rows (this
// blank row counting 0), when that is positive.
void frmQuantity::cboLocation_Click() {
    const int index = cboLocation.ListIndex();
    if (EnterInList || index < 0) return;
    const int row = flxLocations.Row();
    const std::string name = cboLocation.List(index);
    if (row < 1 || name.empty() || name == flxLocations.TextMatrix(row, colLocName)) return;
    flxLocations.setTextMatrix(row, colLocName, name);
    flxLocations.setTextMatrix(row, colLocLocationId, std::to_string(cboLocation.ItemData(index)));
    flxLocations.setTextMatrix(row, colLocPackingTypeId, std::to_string(SelectedPackingTypeId()));
    flxLocations.setTextMatrix(row, colLocItemId, std::to_string(SelectedItemId()));
    if (vb::Trim(flxLocations.TextMatrix(row, colLocQuantity)).empty()) {
        const double balance = vb::Val(txtGoodScan.Text()) - SumLocationQuantity();
        if (balance > 0) {
            flxLocations.setTextMatrix(row, colLocQuantity, NumberText(balance));
            flxLocations.setTextMatrix(row, colLocPackQuantity, NumberText(balance));
        }
    }
}

void frmQuantity::cboLocation_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyReturn) EnterInList = true;
}

// Shift+Enter from row 1 hides the editors and goes back to the despatch quantity box. Plain Enter
// warns while any location name repeats, and otherwise opens the quantity once a name is set. Any
// other key except Shift, Ctrl and Alt opens the list once. EnterInList is cleared on every
// key-up.
void frmQuantity::cboLocation_KeyUp(int& KeyCode, int Shift) {
    const int row = flxLocations.Row();
    // An Enter that went down elsewhere (and brought the focus here) is not the list's.
    if (KeyCode == forms::vbKeyReturn && !EnterInList) {
        KeyCode = 0;
    } else if (KeyCode == forms::vbKeyReturn && (Shift & forms::vbShiftMask)) {
        KeyCode = 0;
        if (row == 1) {
            HideLocationEditors();
            FocusIfPossible(txtGoodScan);
        } else {
            MoveLocationCell(row - 1, colLocQuantity, true);
        }
    } else if (KeyCode == forms::vbKeyReturn) {
        KeyCode = 0;
        int repeat = 0;
        if (FindDuplicateInGridColumn(flxLocations, colLocName, repeat)) {
            warn(kLocationRepeated);
        } else if (!vb::Trim(flxLocations.TextMatrix(row, colLocName)).empty()) {
            MoveLocationCell(row, colLocQuantity, true);
        }
    } else if (KeyCode != forms::vbKeyShift && KeyCode != forms::vbKeyMenu && KeyCode != forms::vbKeyControl) {
        DropListOnce(cboLocation);
    }
    EnterInList = false;
}

// Enter commits and a minus sign is dropped. Other keys go to the session's numeric check with 18
// and 3.
void frmQuantity::txtLocationQuantity_KeyPress(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        LocationQuantityEntered();
        return;
    }
    if (KeyAscii == '-') {
        KeyAscii = 0;
        return;
    }
    Session().CommonGen->TextValidateNum(txtLocationQuantity, KeyAscii, 18, 3);
}

// Writes the cell on every change while the editor is open on a quantity cell. Empty text blanks
// both quantity cells; unreadable text is reported and cleared.
void frmQuantity::txtLocationQuantity_Change() {
    if (!txtLocationQuantity.Visible()) return;
    const int row = flxLocations.Row();
    if (row < 1 || flxLocations.Col() != colLocQuantity) return;
    const std::string text = vb::Trim(txtLocationQuantity.Text());
    if (text.empty()) {
        flxLocations.setTextMatrix(row, colLocQuantity, "");
        flxLocations.setTextMatrix(row, colLocPackQuantity, "");
        return;
    }
    const std::optional<double> read = QuantityOf(text);
    if (!read) {
        inform(kInvalidQuantity);
        txtLocationQuantity.setText("");
        return;
    }
    const double quantity = *read;
    const std::string name = vb::Trim(flxLocations.TextMatrix(row, colLocName));
    // A row without a location name is not checked against stock.
    if (!name.empty()) {
        // The exact stock: 7.6 allows 7.6, not 8.
        const double stock = LocationStockOf(name);
        // Above the location's stock, the user is told and both the row and the editor are capped
        // at the stock. Example: 9 typed where 7.6 is held leaves 7.6.
        if (QuantityExceeds(quantity, stock)) {
            inform("Only " + NumberText(stock) + " items available in this location");
            flxLocations.setTextMatrix(row, colLocQuantity, NumberText(stock));
            flxLocations.setTextMatrix(row, colLocPackQuantity, NumberText(stock));
            txtLocationQuantity.setText(NumberText(stock));
            return;
        }
    }
    // The cell holds the number the editor reads as, never pasted letters.
    flxLocations.setTextMatrix(row, colLocQuantity, NumberText(quantity));
    flxLocations.setTextMatrix(row, colLocPackQuantity, NumberText(quantity));
}

// Commits the editor on Enter; unreadable text is written as 0. On any row but the last, the
// cursor moves down. On the last row, a row is appended only when all of these hold: the despatch
// quantity is not yet covered, the list holds at least two locations, and this row has a name and
// a positive quantity. The grid is left once the rows cover the despatch quantity. Example:
// despatch 10 with rows 4 and 3 appends row 3; with 4 and 6 it moves on.
void frmQuantity::LocationQuantityEntered() {
    const int row = flxLocations.Row();
    if (row < 1) return;
    flxLocations.setTextMatrix(row, colLocQuantity, NumberText(QuantityOf(txtLocationQuantity.Text()).value_or(0)));
    const double despatch = vb::Val(txtGoodScan.Text());
    int next = row;
    if (row == flxLocations.Rows() - 1) {
        if (QuantityExceeds(despatch, SumLocationQuantity()) && cboLocation.ListCount() >= 2 &&
            !vb::Trim(flxLocations.TextMatrix(row, colLocName)).empty() &&
            vb::Val(flxLocations.TextMatrix(row, colLocQuantity)) > 0) {
            next = AppendGridRow(flxLocations);
            flxLocations.setRowHeight(next, 315);
            flxLocations.setTextMatrix(next, colLocSlNo,
                                       std::to_string(vb::CLng(vb::Val(flxLocations.TextMatrix(row, colLocSlNo))) + 1));
        }
        // Everything allocated: on to the next grid.
        if (!QuantityExceeds(despatch, SumLocationQuantity())) {
            HideLocationEditors();
            LeaveLocationGrid();
            return;
        }
    } else {
        next = row + 1;
    }
    // Lands on column 0 without an editor: the new row, the next row, or this row when nothing
    // could be appended.
    MoveLocationCell(next, 0, false);
    FocusIfPossible(flxLocations);
}

// Moves the expiry grid to row 1's batch cell without an editor, focuses the grid, then opens the
// batch list there, so the list takes focus after the grid has it. When no expiry grid is shown,
// the OK button is next.
void frmQuantity::LeaveLocationGrid() {
    if (flxexpiry.Visible()) {
        MoveExpiryCell(1, colExpBatchNo, false);
        FocusIfPossible(flxexpiry);
        MoveExpiryCell(1, colExpBatchNo, true);
    } else {
        FocusIfPossible(cmdOk);
    }
}


// The capacity figure is cached per item and packing type, including a 0 found for a missing
// capacity row. So a pair already in PackQuantities is read from there instead of the common
// database.
std::int32_t frmQuantity::PackQuantity(std::int32_t itemId, const std::string& packingTypeId) {
    // Only digits reach the statement: the id is read as a number first.
    const std::int32_t packingType = vb::CLng(vb::Val(packingTypeId));
    const auto known = PackQuantities.find({itemId, packingType});
    if (known != PackQuantities.end()) return known->second;
    const vb::Variant quantity = LookUp(*Session().CommonDb, quantitysql::PackQuantity(itemId, packingType));
    const std::int32_t packs = vb::CLng(vb::NumberOrZero(quantity));
    PackQuantities.emplace(std::make_pair(itemId, packingType), packs);
    return packs;
}

}  // namespace despatch
