#pragma once
// The quantity dialog: the despatch quantity of one line of the entry form,
// checked against the line's invoice quantity and broken down by storage
// location, by batch and expiry date and by serial number. OK writes the
// quantity back into the line and replaces the line's rows in the entry
// form's store grids; the dialog can step through the entry form's lines
// without closing.
//
// The entry form opens it (quantity/LineEditing.h) and hands over its lines
// (quantity/DespatchLines.h). Code is split by concern:
// frmQuantity.cpp (design, load, the line shown, navigation, OK),
// LocationBreakdown.cpp, ExpiryBreakdown.cpp and SerialNumbers.cpp (the three
// breakdowns' grids, their stock, checks and hand-back to the store).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Variant.h"
#include "SpecialDespatchToShop/common/BreakdownColumns.h"

namespace despatch {

class DespatchLines;

class frmQuantity : public forms::Form {
public:
    static constexpr std::string_view kCaption = "Despatch Quantity";
    /// The dialog's tag after its first activation.
    static constexpr std::string_view kLoadedTag = "loaded";

    // ---- messages of OK, in the order of its checks -------------------------------------------
    static constexpr std::string_view kInvalidDespatchQuantity = "Please enter a valid Despatch quantity";
    static constexpr std::string_view kAboveIssueNoteQuantity =
        "Despatch Quantity Cannot be greater than Issue note quantity";
    static constexpr std::string_view kEnterExpiryDate = "Enter Expiry Date";
    static constexpr std::string_view kExpirySumMismatch =
        "The sum of Expiry Quantity and Despatch Quantity must be Equal";
    /// Followed by the line's invoice quantity as the list shows it.
    static constexpr std::string_view kAboveInvoiceQuantity = "Cannot despatch more than the Invoice Qty - ";
    static constexpr std::string_view kLocationSumMismatch =
        "The sum of Location Quantity and Despatch Quantity must be equal";
    /// Follows a breakdown's sum message for an item on several lines: which
    /// rows ("locations", "batches", "serial numbers"), the number of lines
    /// and their total quantity complete it.
    static std::string SumOfLines(std::string_view rows, int lines, double total);

    // ---- messages of the breakdowns ---------------------------------------------------------------
    static constexpr std::string_view kLocationNameBlank = "Location Name cannot be blank";
    static constexpr std::string_view kInvalidQuantity = "Invalid Quantity";
    static constexpr std::string_view kLocationRepeated = "This location is already entered";
    static constexpr std::string_view kNoBatchStock = "Perform expiry verification before doing Despatch.   ";
    static constexpr std::string_view kBatchNoBlank = "Batch No should not be blank";
    static constexpr std::string_view kBatchRepeated = "This Batch No is already entered";
    /// "Batch Quantity should not exceed the stock (" stock ") of batch number " batch.
    static constexpr std::string_view kBatchStockExceededStart = "Batch Quantity should not exceed the stock (";
    static constexpr std::string_view kBatchStockExceededMiddle = ") of batch number ";
    /// Shown when the expiry rows are handed back while their grid is hidden
    /// (two blanks around "and", as the suite has always shown it).
    static constexpr std::string_view kExpiryGridHidden =
        "The sum of Expiry Quantity  and  Despatch Quantity Must be Equal";
    static constexpr std::string_view kNoSerialStock = "Perform Serial verification before doing Special Despatch.   ";
    static constexpr std::string_view kSerialNoBlank = "Serial No cannot be blank";
    static constexpr std::string_view kSerialSumMismatch = "The Serial No Quantity - Despatched stock must be equal";
    static constexpr std::string_view kSerialRepeated = "This Serial No is already entered";
    /// A serial number chosen a second time (without "is", as the suite has always shown it).
    static constexpr std::string_view kSerialChosenTwice = "This Serial No already entered";
    /// Followed by the serial number's stock.
    static constexpr std::string_view kSerialQuantityAboveStock = "Quantity cannot be greater than ";
    static constexpr std::string_view kSerialTotalExceeded = "Quantity exceed the necessary quantity";
    static constexpr std::string_view kDeleteRowQuestion = "Do you want to delete the selected row ?";

    // ---- messages of the quantity fields and the barcode box -------------------------------------
    static constexpr std::string_view kEnterDespatchQuantity = "Enter Despatch Quantity";
    static constexpr std::string_view kEnterValidBarcode = "Enter valid barcode";
    static constexpr std::string_view kItemNotInInvoice = "Item not found in Invoice";
    /// Followed by the line's requested quantity; asked with Yes and No.
    static constexpr std::string_view kOverRequestQuestion = "want to dispatch more than Requested Qty - ";
    /// A scan whose packing type cannot be counted in the line's: followed by
    /// the scanned packing type, kPackMismatchMiddle and the line's.
    static constexpr std::string_view kPackMismatchStart = "A barcode of ";
    static constexpr std::string_view kPackMismatchMiddle = " cannot be counted on a line in ";
    /// A scanned barcode is this many characters long.
    static constexpr int kBarcodeLength = 13;
    /// Tool tip pattern of the quantity fields.
    static constexpr std::string_view kQuantityTipFormat = "###,###,##0.000#####";

    /// Columns of the breakdown grids, shared by the entry form and the quantity dialog.
    using enum LocationColumn;
    using enum ExpiryColumn;
    using enum SerialColumn;

    // ---- controls, in tab order ----------------------------------------------------------------
    forms::Label lblShipmentNo{*this, "lblShipmentNo"};
    forms::TextBox txtShipmentNo{*this, "txtShipmentNo"};
    forms::Label lblItemName{*this, "lblItemName"};
    forms::TextBox txtItemName{*this, "txtItemName"};
    forms::Label lblGoodQty{*this, "lblGoodQty"};
    forms::TextBox txtGoodQty{*this, "txtGoodQty"};
    forms::Label lblPack{*this, "lblPack"};
    forms::ComboBox cboPack{*this, "cboPack"};
    forms::Label lblGoodScan{*this, "lblGoodScan"};
    forms::TextBox txtGoodScan{*this, "txtGoodScan"};
    forms::Label lblAvailableQty{*this, "lblAvailableQty"};
    forms::TextBox txtAvailableQty{*this, "txtAvailableQty"};
    forms::Label lblPhysicalStock{*this, "lblPhysicalStock"};
    forms::TextBox txtPhysicalStock{*this, "txtPhysicalStock"};
    forms::Label lblBadQty{*this, "lblBadQty"};
    forms::TextBox txtBadQty{*this, "txtBadQty"};
    forms::Label lblBadScan{*this, "lblBadScan"};
    forms::TextBox txtBadScan{*this, "txtBadScan"};
    forms::Label lblBarcode{*this, "lblBarcode"};
    forms::TextBox txtBarcode{*this, "txtBarcode"};
    forms::CommandButton cmdBarCode{*this, "cmdBarCode"};

    forms::Label lblQtyLocationWise{*this, "lblQtyLocationWise"};
    forms::Grid flxLocations{*this, "flxLocations"};
    forms::ComboBox cboLocation{*this, "cboLocation"};
    forms::TextBox txtLocationQuantity{*this, "txtLocationQuantity"};
    forms::Label lblQtyExpiryWise{*this, "lblQtyExpiryWise"};
    forms::Grid flxexpiry{*this, "flxexpiry"};
    forms::ComboBox cbobatchno{*this, "cbobatchno"};
    forms::TextBox txtexpiryqty{*this, "txtexpiryqty"};
    forms::Label lblserial{*this, "lblserial"};
    forms::Grid flxserialno{*this, "flxserialno"};
    forms::ComboBox cboserialno{*this, "cboserialno"};
    forms::TextBox txtquantitysl{*this, "txtquantitysl"};

    forms::Frame fraButtons{*this, "fraButtons"};
    forms::CommandButton cmdFirst{*this, "cmdFirst"};
    forms::CommandButton cmdPrevious{*this, "cmdPrevious"};
    forms::CommandButton cmdNext{*this, "cmdNext"};
    forms::CommandButton cmdLast{*this, "cmdLast"};
    forms::CommandButton cmdShowItemStatus{*this, "cmdShowItemStatus"};
    forms::CommandButton cmdAdd{*this, "cmdAdd"};
    forms::CommandButton cmdModify{*this, "cmdModify"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    forms::Menu mnuPopUp{*this, "mnuPopUp"};
    forms::Menu mnuDelete{*this, "mnuDelete", &mnuPopUp};

    // ---- state the entry form sets and reads ----------------------------------------------------
    /// The database connection; the entry form sets it before the dialog loads.
    db::Connection adocon;
    /// The lines the dialog edits; the entry form hands them over before the
    /// dialog loads.
    DespatchLines* Lines = nullptr;
    /// The despatch quantity in base units of the item; set by the entry form
    /// to the line's converted quantity.
    double ConvertedQty = 0;

    // ---- dialog state ------------------------------------------------------------------------------
    /// True from the load until the first activation.
    bool FirstActivate = false;
    /// The godown keeps stock by storage location (decided at load).
    bool HasLocations = false;
    /// The line's item is expiry-tracked (decided for every line).
    bool HasExpiry = false;
    /// The line's item carries serial numbers (decided for every line).
    bool HasSerials = false;
    /// The item's serial numbers were issued with the special invoice itself (decided at load).
    bool SerialsFromInvoice = false;
    /// The despatch being edited (0 for a new one): its own issues count as
    /// stock again in every stock query of the dialog.
    std::int32_t EditTransactionId = 0;
    /// Set by SaveExpiryRows when the line's batch rows reached the store.
    bool ExpirySaved = false;
    /// Index into cboserialno of the serial number offered next.
    std::int16_t NextSerialIndex = 0;
    /// Packing type and pack quantity of the first serial number in stock (new despatch).
    std::int32_t SerialPackTypeId = 0;
    std::int32_t SerialPackQty = 0;
    /// Stock of the serial number chosen last (items whose serial numbers carry quantities).
    std::int16_t SerialMaxQty = 0;
    /// The serial number chosen last was a repeat; cleared at the end of every
    /// key release in the serial list.
    bool SerialRejected = false;
    /// The grid whose pop-up menu is open: "L" locations, "E" batches, "S" serial numbers.
    std::string PopupGrid;
    /// The user accepted, for this scanning run, a despatch above the requested quantity.
    bool OverRequestConfirmed = false;
    /// Set by OK when it wrote the line back.
    bool LineWrittenBack = false;
    /// Pack quantities read during this showing, by item and packing type:
    /// every location and batch row converts its stock with the same one.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> PackQuantities;

    /// A batch of the batch list: one entry per batch and expiry date, as cbobatchno lists them.
    struct BatchEntry {
        std::string batchNo;
        std::string expiryDate;  ///< as the grid shows it
        vb::Date expiry{};
        bool hasExpiry = false;
        double stock = 0;
    };
    std::vector<BatchEntry> Batches;

    frmQuantity();

    // ---- routines --------------------------------------------------------------------------------
    /// Sets the widths and headings of the three breakdown grids.
    void SetGridHeadings();
    /// Sizes the dialog for the breakdowns in use and shows exactly their grids.
    void ArrangeWindow(bool withLocations, bool withExpiry, bool withSerials);
    /// Physical and available stock of the item in the packing type.
    void ShowItemStockFigures(std::int32_t itemId, std::int16_t packingTypeId);
    /// Shows the line of the current row (after a navigation button).
    void LoadCurrentLine();
    /// Fills the line's fields: shipment, item, issue-note quantity, packing
    /// type, the despatch quantity proposed for it, the quantity already
    /// stored on it ("Bad Qty Req") and its quantity in base units.
    void ShowLine(const forms::ListItem& line);
    /// Moves to the entry form's line index (1-based) as the navigation
    /// buttons would, with their states set for it.
    void GoToLine(int index);

    // ---- barcode scanning ----------------------------------------------------------------------------
    /// Counts one scan of an active packing barcode on the line of its item,
    /// converted into the line's packing type, and presses OK.
    void DisplayBarcodeItemDetails(const std::string& barcode);

    // ---- location breakdown ------------------------------------------------------------------------
    void ResetLocationGrid();
    /// The rows the store holds for the selected line's item.
    void ReloadLocationRows();
    /// Fills cboLocation with the locations holding the item and, for a new
    /// despatch whose line has no rows yet, allocates the quantity over them.
    void LoadLocationStock(std::int32_t itemId, double quantity, std::int32_t transactionId);
    /// The quantity editor's value for the current cell: rows above the last keep theirs.
    void LoadLocationEditor();
    double SumLocationQuantity() const;
    /// The quantities of the rows above the last.
    double getlocationquantity() const;
    /// The item's stock in one location of the godown, in packs of the
    /// line's packing type; 0 when it holds none.
    double LocationStockOf(const std::string& locationName);
    /// Deletes the current row after asking.
    void DeleteLocationRow();
    /// True when a row is faulty (the message was shown).
    bool ValidateLocationRows();
    /// Replaces the item's rows in the entry form's flxLocations.
    void SaveLocationRows(std::int32_t itemId);

    // ---- batch and expiry breakdown ------------------------------------------------------------------
    /// Decides HasExpiry for the selected line and fills the grid from the store.
    void PrepareExpiryGrid();
    void FillBatchList(std::int32_t itemId, double quantity, std::int32_t transactionId);
    double SumExpiryQuantity() const;
    /// The batch stock of a row's batch and expiry date, 0 when it holds none.
    double BatchStockOf(const std::string& batchNo, const std::string& expiryDate);
    /// Proposes rows from the earliest-expiring batches not expired at the
    /// process date until the quantity is covered (settings key FirstExpiryFirst).
    void ProposeFirstExpiryFirst(double quantity);
    /// Deletes the current row after asking.
    void DeleteExpiryRow();
    /// True when a row is faulty (the message was shown).
    bool ValidateExpiryRows();
    /// Replaces the item's rows in the entry form's flxexpiry.
    void SaveExpiryRows(std::int32_t itemId);
    void ClearExpiryGrid();

    // ---- serial numbers ---------------------------------------------------------------------------------
    /// Decides HasSerials for the selected line and fills the grid from the store.
    void PrepareSerialGrid();
    void LoadSerialStock(std::int32_t itemId, std::int32_t transactionId);
    /// The serial numbers issued with the special invoice, read-only.
    void RetrieveSerialListFromInvoice(std::int32_t itemId);
    /// True when the rows are faulty (the message was shown).
    bool CheckSerialRows();
    /// Replaces the item's rows in the entry form's flxserial.
    void StoreSerialRows(std::int32_t itemId);
    double SumSerialQuantity() const;
    void ClearSerialGrid();
    /// The serial number chosen in cboserialno goes into the current row.
    void ChooseSerialNumber();
    /// Pre-selects the serial number next in stock order.
    void OfferNextSerialNumber();
    /// Shows the editor of the current cell of the serial grid (none outside columns 2 and 3).
    void ShowSerialEditor();
    /// Asks, then removes the current serial row (empties it when it is the only one).
    void RemoveSerialRow();
    /// Stock of one serial number (1 when it has none).
    double SerialNumberStock(const std::string& serialNo);

    // ---- handlers, run under the error trap ---------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void txtGoodScan_KeyPress(int& KeyAscii);
    void txtGoodScan_LostFocus();
    void txtGoodScan_Change();
    void Form_KeyDown(int& KeyCode, int Shift);
    void txtBarcode_Change();
    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdBarCode_Click();
    void cmdShowItemStatus_Click();
    void cboserialno_Click();
    void cboserialno_GotFocus();
    void cboserialno_KeyPress(int& KeyAscii);
    void cboserialno_KeyUp(int& KeyCode, int Shift);
    void txtquantitysl_Change();
    void txtquantitysl_KeyPress(int& KeyAscii);
    void txtquantitysl_KeyUp(int& KeyCode, int Shift);
    void flxserialno_Click();
    void flxserialno_EnterCell();
    void flxserialno_LostFocus();
    void flxserialno_KeyDown(int& KeyCode, int Shift);
    void flxserialno_MouseUp(int Button, int Shift, float X, float Y);
    void mnuDelete_Click();

    // location grid and its editors
    void flxLocations_EnterCell();
    void flxLocations_Click();
    void flxLocations_KeyDown(int& KeyCode, int Shift);
    void flxLocations_MouseUp(int Button);
    void cboLocation_Click();
    void cboLocation_KeyDown(int& KeyCode, int Shift);
    void cboLocation_KeyUp(int& KeyCode, int Shift);
    void txtLocationQuantity_KeyPress(int& KeyAscii);
    void txtLocationQuantity_Change();
    // batch grid and its editors
    void flxexpiry_EnterCell();
    void flxexpiry_Click();
    void flxexpiry_KeyDown(int& KeyCode, int Shift);
    void flxexpiry_MouseUp(int Button);
    void cbobatchno_Click();
    void cbobatchno_KeyUp(int& KeyCode, int Shift);
    void txtexpiryqty_KeyPress(int& KeyAscii);
    void txtexpiryqty_Change();

protected:
    void initializeComponent() override;

private:
    /// The lines the dialog edits (error 91 when none were handed over).
    DespatchLines& EntryLines() const;
    /// The selected line of the lines (the line being edited); nullptr when none.
    forms::ListItem* SelectedLine() const;
    /// The item and packing type of the selected line (0 when none).
    std::int32_t SelectedItemId() const;
    std::int16_t SelectedPackingTypeId() const;
    /// The despatch quantity proposed for the selected line.
    double SelectedLineDespatchQuantity() const;
    /// The quantity the location, batch and serial rows of the selected line's
    /// item hold: the line's quantity and the despatch quantities of the
    /// item's other lines (the rows belong to the item, not to one line).
    double ItemQuantityOfLines(double lineQuantity) const;
    /// A breakdown's sum message, completed by SumOfLines when the selected
    /// line's item is on several lines.
    std::string SumMessage(std::string_view message, std::string_view rows, double itemQuantity) const;
    /// The item data of the chosen packing type, 0 when none is chosen.
    std::int32_t ChosenPackingTypeId() const;
    /// Location or batch stock (kept in base units) in packs of the selected
    /// line's packing type, as the location and batch grids count quantities.
    double InLinePacks(double baseUnits);
    /// The pack quantity of an item in a packing type (vwPackQuantity), as a whole number.
    std::int32_t PackQuantity(std::int32_t itemId, const std::string& packingTypeId);
    /// Shows the scan dialog modally, owned by owner when given, with the
    /// lines handed over.
    void ShowScanDialog(forms::Form* owner);
    /// The focus to a control when it can take it (never fails in a routine's message path).
    static void FocusIfPossible(forms::Control& control);
    /// Installs the handlers of the quantity fields, the barcode box and the
    /// serial grid (QuantityFields.cpp, Scanning.cpp, SerialNumbers.cpp).
    void WireQuantityFields();
    void WireScanning();
    void WireSerialGrid();

    /// Set while a scan writes the quantity fields: the despatch quantity's
    /// change check stays quiet, so that the over-request question is reached.
    bool ScanFilling = false;
    /// Installs the handlers of the breakdown grids and their editors.
    void InstallLocationHandlers();
    void InstallExpiryHandlers();
    /// Moves a grid's cursor; with edit, the cell's editor opens as when the user enters it.
    void MoveLocationCell(int row, int col, bool edit);
    void MoveExpiryCell(int row, int col, bool edit);
    void HideLocationEditors();
    void HideExpiryEditors();
    /// Enter in the location quantity editor: next row, a new row, or on to the next grid.
    void LocationQuantityEntered();
    void ExpiryQuantityEntered();
    /// Where the focus goes once the locations add up: the batch grid, else OK.
    void LeaveLocationGrid();
    /// Where the focus goes once the batches add up: the serial grid, else OK.
    void LeaveExpiryGrid();
    /// Drops a list open once per visit (any key but Enter in the in-cell lists).
    void DropListOnce(forms::ComboBox& list);
    /// Code is moving a grid's cursor: no editor opens meanwhile.
    bool MovingLocationCell = false;
    bool MovingExpiryCell = false;
    /// Enter went down in the location list (its Click then changes nothing).
    bool EnterInList = false;
    /// The in-cell list was dropped open by a key since it took the focus.
    bool ListDropped = false;
};

}  // namespace despatch
