// The quantity dialog's design, load, activation, the line it shows, the
// navigation through the entry form's lines, OK and Close.

#include "SpecialDespatchToShop/quantity/frmQuantity.h"

#include <algorithm>
#include <optional>
#include <string>

#include "SpecialDespatchToShop/common/DespatchRegister.h"
#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/common/LineColumns.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

}  // namespace

// Each event handler runs inside Trap, labelled with the handler's name. The other handlers are
// installed after these, so one constructor wires every control of the dialog.
frmQuantity::frmQuantity() : Form("frmQuantity") {
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    Activate = [this] { Trap(*this, "Form_Activate", [&] { Form_Activate(); }); };

    cmdFirst.Click = [this] { Trap(*this, "cmdFirst_Click", [&] { cmdFirst_Click(); }); };
    cmdPrevious.Click = [this] { Trap(*this, "cmdPrevious_Click", [&] { cmdPrevious_Click(); }); };
    cmdNext.Click = [this] { Trap(*this, "cmdNext_Click", [&] { cmdNext_Click(); }); };
    cmdLast.Click = [this] { Trap(*this, "cmdLast_Click", [&] { cmdLast_Click(); }); };
    cmdOk.Click = [this] { Trap(*this, "cmdOk_Click", [&] { cmdOk_Click(); }); };
    cmdCancel.Click = [this] { Trap(*this, "cmdCancel_Click", [&] { cmdCancel_Click(); }); };

    WireQuantityFields();
    WireScanning();
    WireSerialGrid();
    InstallLocationHandlers();
    InstallExpiryHandlers();
}

// ---- design ---------------------------------------------------------------------------------

void frmQuantity::initializeComponent() {
    setCaption(std::string(kCaption));
    setKeyPreview(true);  // F3 opens the scan dialog from any control
    setLeft(3000);
    setTop(4000);
    setWidth(10655);
    setHeight(3500);

    // Places a caption and its input on one row. The label sits 45 twips below the input's top and
    // ends 60 twips before the input. For example, lblShipmentNo gets left 120 and width 1680 -
    // 120 - 60 = 1500.
    auto field = [](forms::Label& label, const char* caption, int labelLeft, forms::Control& input, int inputLeft,
                    int width, int top) {
        label.setCaption(caption);
        label.Move(labelLeft, top + 45, inputLeft - labelLeft - 60, 270);
        input.Move(inputLeft, top, width, 315);
    };
    // The rows are 420 twips apart, and each input is 315 high.
    const int row1 = 120, row2 = 540, row3 = 960, row4 = 1380;
    field(lblShipmentNo, "Shipment No:", 120, txtShipmentNo, 1680, 2400, row1);
    field(lblItemName, "Item Name:", 4320, txtItemName, 5520, 4920, row1);
    field(lblGoodQty, "Issue Note Qty :", 120, txtGoodQty, 1680, 1560, row2);
    field(lblPack, "Packing Type:", 3480, cboPack, 4920, 2040, row2);
    field(lblAvailableQty, "Available Qty :", 7200, txtAvailableQty, 8640, 1800, row2);
    field(lblGoodScan, "Despatch Qty :", 120, txtGoodScan, 1680, 1560, row3);
    field(lblBadQty, "Bad Qty Req:", 3480, txtBadQty, 4920, 2040, row3);
    field(lblPhysicalStock, "Physical Stock :", 7200, txtPhysicalStock, 8640, 1800, row3);
    field(lblBadScan, "Bad Scanned:", 120, txtBadScan, 1680, 1560, row4);
    field(lblBarcode, "&Barcode :", 3480, txtBarcode, 4920, 2040, row4);
    cmdBarCode.setCaption("...");
    cmdBarCode.Move(7020, row4, 420, 315);

    // Shown for information: the line's shipment and item, and the stock.
    for (forms::TextBox* shown : {&txtShipmentNo, &txtItemName, &txtAvailableQty, &txtPhysicalStock}) {
        // Locked and left out of the tab order, so the user can read these fields but Tab never
        // stops on them.
        shown->setLocked(true);
        shown->setTabStop(false);
    }
    // Right-justified so that the digits of the quantity fields line up.
    for (forms::TextBox* quantity : {&txtGoodQty, &txtGoodScan, &txtAvailableQty, &txtPhysicalStock, &txtBadQty,
                                     &txtBadScan})
        quantity->setAlignment(forms::vbRightJustify);
    // Matches kBarcodeLength, so the box never holds more than one scanned barcode.
    txtBarcode.setMaxLength(13);
    // A drop-down list, so a packing type can only be chosen from the list and never typed.
    cboPack.setStyle(forms::vbComboDropdownList);

    // The breakdown grids stand below the fields; the serial grid to the
    // right, where the dialog widens only for items with serial numbers.
    const int gridLabelTop = 1860, gridTop = 2160, gridHeight = 4200;
    lblQtyLocationWise.setCaption("Despatch Qty - Location Wise");
    lblQtyLocationWise.Move(120, gridLabelTop, 4200, 270);
    flxLocations.Move(120, gridTop, 4260, gridHeight);
    lblQtyExpiryWise.setCaption("Despatch Qty - Expiry Date Wise");
    lblQtyExpiryWise.Move(4500, gridLabelTop, 5000, 270);
    flxexpiry.Move(4500, gridTop, 5940, gridHeight);
    lblserial.setCaption("Despatch Qty - Serial No Wise");
    lblserial.Move(10680, gridLabelTop, 4300, 270);
    flxserialno.Move(10680, gridTop, 4320, gridHeight);

    // Each breakdown grid starts with one fixed heading row, one fixed serial-number column and
    // one data row. It stays hidden until SetGridHeadings or ArrangeWindow shows it.
    struct GridDesign {
        forms::Grid* grid;
        int cols;
    };
    for (const GridDesign& g : {GridDesign{&flxLocations, kLocationColumns}, GridDesign{&flxexpiry, kExpiryColumns},
                                GridDesign{&flxserialno, kSerialColumns}}) {
        g.grid->setCols(g.cols);
        g.grid->setRows(2);
        g.grid->setFixedRows(1);
        g.grid->setFixedCols(1);
        g.grid->setRowHeightMin(315);
        g.grid->setVisible(false);
    }
    // The in-place editors of the grids open over a cell when it is edited.
    for (forms::Control* editor : std::initializer_list<forms::Control*>{
             &cboLocation, &txtLocationQuantity, &cbobatchno, &txtexpiryqty, &cboserialno, &txtquantitysl})
        editor->setVisible(false);
    // The in-cell lists accept only values from their items.
    cboLocation.setStyle(forms::vbComboDropdownList);
    cbobatchno.setStyle(forms::vbComboDropdownList);
    cboserialno.setStyle(forms::vbComboDropdownList);
    lblQtyLocationWise.setVisible(false);
    lblQtyExpiryWise.setVisible(false);
    lblserial.setVisible(false);

    // Top 2150 is the compact layout's button position; ArrangeWindow moves the frame to 6525 when
    // any breakdown grid is shown.
    fraButtons.setCaption("");
    fraButtons.Move(120, 2150, 10320, 780);
    struct ButtonDesign {
        forms::CommandButton* button;
        const char* caption;
        const char* tip;
        int left, width;
    };
    // Every button lives inside fraButtons at top 240 and height 420, so moving the frame moves
    // them all together.
    for (const ButtonDesign& b : {ButtonDesign{&cmdFirst, "|<", "First", 120, 480},
                                  ButtonDesign{&cmdPrevious, "<", "Previous", 630, 480},
                                  ButtonDesign{&cmdNext, ">", "Next", 1140, 480},
                                  ButtonDesign{&cmdLast, ">|", "Last", 1650, 480},
                                  ButtonDesign{&cmdShowItemStatus, "Show &Item's Status", "", 2400, 2040},
                                  ButtonDesign{&cmdAdd, "&Add", "Add quantity", 4560, 1080},
                                  ButtonDesign{&cmdModify, "&Deduct", "Deduct quantity", 5760, 1080},
                                  ButtonDesign{&cmdOk, "&Ok", "", 7800, 1140},
                                  ButtonDesign{&cmdCancel, "&Close", "", 9060, 1140}}) {
        b.button->setContainer(&fraButtons);
        b.button->setCaption(b.caption);
        b.button->setToolTipText(b.tip);
        b.button->Move(b.left, 240, b.width, 420);
    }
    // Esc presses Close.
    cmdCancel.setCancel(true);

    // The pop-up menu is never shown in the menu bar, only opened over a grid; mnuDelete is its
    // one entry.
    mnuPopUp.setCaption("PopUp");
    mnuPopUp.setVisible(false);
    mnuDelete.setCaption("Delete");
}

// ---- the line being edited -------------------------------------------------------------------

DespatchLines& frmQuantity::EntryLines() const { return vb::Required(Lines); }

// The entry form's selected list item is the line being edited. Every Selected* helper reads
// through this and falls back to 0 when nothing is selected.
forms::ListItem* frmQuantity::SelectedLine() const { return EntryLines().LineList().SelectedItem(); }

std::int32_t frmQuantity::SelectedItemId() const {
    const forms::ListItem* line = SelectedLine();
    // Val turns a blank or non-numeric cell into 0.
    return line ? vb::CLng(vb::Val(line->SubItems(colItemId))) : 0;
}

std::int16_t frmQuantity::SelectedPackingTypeId() const {
    const forms::ListItem* line = SelectedLine();
    return line ? vb::CInt(vb::Val(line->SubItems(colPackingTypeId))) : 0;
}

double frmQuantity::SelectedLineDespatchQuantity() const {
    const forms::ListItem* line = SelectedLine();
    return line ? ProposedDespatchQuantity(*line) : 0.0;
}

double frmQuantity::ItemQuantityOfLines(double lineQuantity) const {
    // Adds the despatch quantities that the item's other lines hold. For example, a line quantity
    // of 4 with 6 on the item's other lines gives 10, the total that the breakdown rows must
    // match.
    return lineQuantity + EntryLines().ItemDespatchQuantity(SelectedItemId(), SelectedLine());
}

std::string frmQuantity::SumOfLines(std::string_view rows, int lines, double total) {
    // For example, rows "batches", 3 lines and a total of 10 give "The item is on 3 lines of this
    // despatch: its batches hold their despatch quantities together (10)."
    return "\n\nThe item is on " + std::to_string(lines) + " lines of this despatch: its " + std::string(rows) +
           " hold their despatch quantities together (" + NumberText(total) + ").";
}

std::string frmQuantity::SumMessage(std::string_view message, std::string_view rows, double itemQuantity) const {
    // The suffix is added only when the item is on more than one line. A single line gets the
    // plain message.
    const int lines = EntryLines().ItemLineCount(SelectedItemId());
    return std::string(message) + (lines > 1 ? SumOfLines(rows, lines, itemQuantity) : std::string());
}

void frmQuantity::ShowLine(const forms::ListItem& line) {
    txtShipmentNo.setText(line.SubItems(colShipmentNo));
    txtItemName.setText(line.SubItems(colItemName));
    txtGoodQty.setText(NumberText(vb::Val(line.SubItems(colInvoiceQty))));
    // Selects the line's packing type in cboPack by its item data. Required raises an error if
    // CommonGen has not been created yet, which Form_Load does first.
    vb::Required(Session().CommonGen)
        .selectcomboitembyValue(cboPack, vb::CLng(vb::Val(line.SubItems(colPackingTypeId))));
    txtGoodScan.setText(NumberText(ProposedDespatchQuantity(line)));
    // The base-unit quantity comes from the line itself, replacing whatever the previous line
    // left.
    ConvertedQty = vb::Val(line.SubItems(colDespatchConvertedQty));
    txtBadQty.setText(NumberText(vb::Val(line.SubItems(colDespatchQty))));
}

std::int32_t frmQuantity::ChosenPackingTypeId() const {
    const int index = cboPack.ListIndex();
    // A ListIndex of -1 means nothing is chosen, which gives 0 instead of reading ItemData at an
    // invalid index.
    return index < 0 ? 0 : cboPack.ItemData(index);
}

void frmQuantity::FocusIfPossible(forms::Control& control) {
    // Setting the focus on a hidden or disabled control would raise an error, so such a control is
    // skipped.
    if (control.canTakeFocus()) control.SetFocus();
}

// ---- load and activation ----------------------------------------------------------------------

void frmQuantity::Form_Load() {
    SessionContext& session = Session();
    DespatchLines& entry = EntryLines();

    // The suite components are created on every load. CommonDb shares the dialog's connection,
    // which the entry form has already set.
    session.CommonDb = CreateObject<suite::CommonDb>(kProgIdCommonDb);
    session.CommonGen = CreateObject<suite::CommonGen>(kProgIdCommonGen);
    session.CommonDb->adocon = adocon;
    vb::Required(session.FormColor).Applyformcolor(*this);

    // The dialog object outlives its showings: what belongs to one showing
    // starts afresh with every load. ConvertedQty and the line's fields are
    // handed over by the entry form after this load.
    FirstActivate = true;
    HasLocations = false;
    HasExpiry = false;
    HasSerials = false;
    SerialsFromInvoice = false;
    EditTransactionId = 0;
    ExpirySaved = false;
    NextSerialIndex = 0;
    SerialPackTypeId = 0;
    SerialPackQty = 0;
    SerialRejected = false;
    PopupGrid.clear();
    OverRequestConfirmed = false;
    PackQuantities.clear();
    // With fewer than two lines there is nowhere to navigate, so all four buttons stay disabled.
    // GoToLine also leaves them alone in that case.
    if (entry.LineList().ListItems().Count() < 2) {
        for (forms::CommandButton* button : {&cmdFirst, &cmdNext, &cmdLast, &cmdPrevious}) button->setEnabled(false);
    }

    // Fills cboPack before ShowLine can select a packing type in it.
    Fill(*session.CommonDb, cboPack, quantitysql::PackingTypes());

    // Whether locations are used depends only on the session's godown, so it is decided once per
    // load, not per line.
    if (GodownHasLocations(vb::CInt(session.GodownID))) {
        ReloadLocationRows();
        HasLocations = true;
    } else {
        HasLocations = false;
    }

    EditTransactionId = 0;
    // For an edited despatch, the loaded register's current despatch ID becomes the transaction
    // whose own issues count as stock again. With no loaded register it stays 0.
    if (session.EntryMode != "N") {
        if (const DespatchRegister* despatchRegister = LoadedRegister())
            EditTransactionId = despatchRegister->CurrentDespatchID();
    }

    SetGridHeadings();

    // The load runs when the entry form touches the first field, before it
    // fills the despatch quantity: the loaders take the line's own quantity.
    const std::int32_t itemId = SelectedItemId();
    // The locations are allocated over the whole item's quantity across its lines, not just this
    // line's.
    if (HasLocations)
        LoadLocationStock(itemId, ItemQuantityOfLines(SelectedLineDespatchQuantity()), EditTransactionId);

    PrepareExpiryGrid();

    // If the special invoice already issued serial numbers for the item, the grid shows them
    // read-only for this whole showing. Otherwise it is filled from the store.
    if (SerialIssuedForItem(entry.LinesConnection(), entry.ChosenInvoiceId(), itemId)) {
        SerialsFromInvoice = true;
        RetrieveSerialListFromInvoice(itemId);
    } else {
        SerialsFromInvoice = false;
        PrepareSerialGrid();
    }
}

void frmQuantity::Form_Activate() {
    // The tag and the control values are stored only on the first activation. They become the
    // baseline that cmdOk's FormChanged compares against, and an empty tag means "no baseline".
    if (FirstActivate) {
        FirstActivate = false;
        setTag(std::string(kLoadedTag));
        StoreControlValues(*this);
    }
    // The focus goes to the despatch quantity only when a line's item is shown and the field is
    // enabled.
    if (!vb::Trim(txtItemName.Text()).empty() && txtGoodScan.Enabled()) FocusIfPossible(txtGoodScan);
}

// ---- grids and window size ----------------------------------------------------------------------

void frmQuantity::SetGridHeadings() {
    // Zeroes every column, then widens only the listed ones to a share of the grid's width, so
    // unlisted columns stay hidden. For example, flxLocations at 4260 wide gets a name column of
    // 2556.
    auto widths = [](forms::Grid& grid, std::initializer_list<std::pair<int, double>> shares) {
        for (int col = 0; col < grid.Cols(); ++col) grid.setColWidth(col, 0);
        for (const auto& [col, share] : shares)
            grid.setColWidth(col, static_cast<int>(vb::CLng(vb::Variant(grid.Width() * share))));
    };
    // Writes the headings into row 0 and "1" as the serial number of the first data row.
    auto headings = [](forms::Grid& grid, std::initializer_list<const char*> texts) {
        int col = 0;
        for (const char* text : texts) grid.setTextMatrix(0, col++, text);
        grid.setTextMatrix(1, 0, "1");
    };

    if (HasLocations) {
        widths(flxLocations, {{0, 0.1}, {1, 0.6}, {2, 0.2}});
        headings(flxLocations, {"Sl No", "Location Name", "Quantity"});
        flxLocations.setVisible(true);
    } else {
        flxLocations.setVisible(false);
        lblQtyLocationWise.setVisible(false);
    }

    widths(flxexpiry, {{0, 0.12}, {1, 0.3}, {2, 0.35}, {3, 0.2}});
    headings(flxexpiry, {"Sl No", "Batch No", "Expiry Date", "Quantity"});

    // Serial columns 1, 4 and 5 (Item Id, Pack Type Id, Pack Quantity) get no width. They carry
    // data for the store but stay hidden from the user.
    flxserialno.setVisible(true);
    widths(flxserialno, {{0, 0.15}, {2, 0.57}, {3, 0.25}});
    headings(flxserialno, {"Sl No", "Item Id", "Item Sl No", "Quantity", "Pack Type Id", "Pack Quantity"});
}

void frmQuantity::ArrangeWindow(bool withLocations, bool withExpiry, bool withSerials) {
    Trap(*this, "ArrangeWindow", [&] {
        // Any location or expiry grid needs the tall layout. The compact layout is used only when
        // no breakdown is shown at all.
        if (withLocations || withExpiry) {
            fraButtons.setTop(6525);
            setHeight(7965);
            setTop(2000);
        } else if (!withSerials) {
            setHeight(3500);
            fraButtons.setTop(2150);
            setTop(4000);
            setLeft(3000);
        }
        // Runs after the height branch, so serial numbers also force the tall layout and override
        // the left edge with a wide window at 70.
        if (withSerials) {
            setWidth(15240);
            setLeft(70);
            fraButtons.setTop(6525);
            setHeight(7965);
            setTop(2000);
        } else {
            setWidth(10655);
            setLeft(3000);
        }

        lblQtyLocationWise.setVisible(withLocations);
        lblQtyExpiryWise.setVisible(withExpiry);
        // Without locations, the expiry grid and its label take the left position the location
        // grid would have had.
        if (withExpiry) {
            const int left = withLocations ? 4500 : 120;
            flxexpiry.setLeft(left);
            lblQtyExpiryWise.setLeft(left);
        }
        lblserial.setVisible(withSerials);

        flxLocations.setVisible(withLocations);
        flxexpiry.setVisible(withExpiry);
        flxserialno.setVisible(withSerials);
    });
}

// ---- stock figures and the line shown ----------------------------------------------------------------

void frmQuantity::ShowItemStockFigures(std::int32_t itemId, std::int16_t packingTypeId) {
    DespatchLines& entry = EntryLines();
    // Both figures are in packs of the line's packing type, as every quantity
    // of the dialog is; an item without a stock row has none of either.
    double physical = 0, available = 0;
    // Returns the godown's stock row for the item, with the stock and the quantities that
    // head-office issues and confirmed invoices hold.
    db::Recordset rs = adocon.OpenRecordset(entrysql::GodownItemStock(itemId, Session().GodownID),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    if (!rs.Eof()) {
        const double stock = vb::NumberOrZero(rs["gsstock"]);
        // Both figures are converted from base units into the line's packing type by the entry
        // lines.
        physical = entry.getConvertedPackQuantity(itemId, packingTypeId, stock);
        // What head-office issue notes and confirmed special invoices hold is
        // not available; this line's own quantity is held by its own invoice,
        // so it counts as available to it.
        const double free = stock - (vb::NumberOrZero(rs["HQIssuedQty"]) + vb::NumberOrZero(rs["confQty"]));
        // The figure shown is the typed despatch quantity plus the converted free stock. For
        // example, stock 100, head-office 20 and confirmed 30 leave 50 free; if that converts to 5
        // packs and 2 are typed, 7 is shown.
        available = vb::Val(txtGoodScan.Text()) + entry.getConvertedPackQuantity(itemId, packingTypeId, free);
    }
    rs.Close();
    txtPhysicalStock.setText(NumberText(physical));
    // Only the available figure is rounded, because it mixes the typed quantity with a converted
    // one.
    txtAvailableQty.setText(NumberText(RoundQuantity(available)));
}

void frmQuantity::GoToLine(int index) {
    DespatchLines& entry = EntryLines();
    const int lines = entry.LineList().ListItems().Count();
    entry.setCurrentRow(static_cast<std::int16_t>(index));
    // For example, with 5 lines and index 1, First and Previous are disabled while Next and Last
    // are enabled. With one line, the load's disabled state is kept.
    if (lines >= 2) {
        cmdFirst.setEnabled(index > 1);
        cmdPrevious.setEnabled(index > 1);
        cmdNext.setEnabled(index < lines);
        cmdLast.setEnabled(index < lines);
    }
    LoadCurrentLine();
}

void frmQuantity::LoadCurrentLine() {
    forms::ListView& list = EntryLines().LineList();
    // Selecting the current row's line must come first: every Selected* call below reads the
    // list's selection.
    forms::ListItem& line = list.ListItems().Item(EntryLines().CurrentRow());
    list.setSelectedItem(&line);

    // ShowLine must run before the stock figures, because the available figure reads the despatch
    // quantity it fills in.
    ShowLine(line);
    ShowItemStockFigures(SelectedItemId(), SelectedPackingTypeId());

    if (HasLocations) {
        ReloadLocationRows();
        // The location list belongs to the item shown: the new line's
        // locations, and its quantity allocated when it has no rows yet.
        LoadLocationStock(SelectedItemId(), ItemQuantityOfLines(SelectedLineDespatchQuantity()),
                          EditTransactionId);
        // The location editors are hidden so that no value of the previous line stays open over
        // the grid.
        cboLocation.setVisible(false);
        txtLocationQuantity.setVisible(false);
    }

    PrepareExpiryGrid();
    if (SerialsFromInvoice)
        RetrieveSerialListFromInvoice(SelectedItemId());
    else
        PrepareSerialGrid();

    SetGridHeadings();
    // Becomes the new baseline, so that only later edits count as changes when OK checks
    // FormChanged.
    StoreControlValues(*this);
}

// ---- navigation ------------------------------------------------------------------------------------

void frmQuantity::cmdFirst_Click() {
    // Jumping to the first line always leaves First and Previous disabled and Next and Last
    // enabled, whatever the line count.
    EntryLines().setCurrentRow(1);
    cmdFirst.setEnabled(false);
    cmdPrevious.setEnabled(false);
    cmdNext.setEnabled(true);
    cmdLast.setEnabled(true);
    LoadCurrentLine();
}

void frmQuantity::cmdLast_Click() {
    DespatchLines& entry = EntryLines();
    entry.setCurrentRow(static_cast<std::int16_t>(entry.LineList().ListItems().Count()));
    cmdNext.setEnabled(false);
    cmdLast.setEnabled(false);
    cmdFirst.setEnabled(true);
    cmdPrevious.setEnabled(true);
    LoadCurrentLine();
}

void frmQuantity::cmdNext_Click() {
    DespatchLines& entry = EntryLines();
    const int lines = entry.LineList().ListItems().Count();
    // Steps forward one row. Reaching the last row disables Next and Last.
    entry.setCurrentRow(static_cast<std::int16_t>(entry.CurrentRow() + 1));
    if (entry.CurrentRow() >= lines) {
        cmdLast.setEnabled(false);
        cmdNext.setEnabled(false);
    }
    cmdFirst.setEnabled(true);
    cmdPrevious.setEnabled(true);
    // Past the last row, the row is put back to the count and nothing is loaded. For example, with
    // 3 lines, row 3 becomes 4 and is reset to 3.
    if (entry.CurrentRow() > lines) {
        entry.setCurrentRow(static_cast<std::int16_t>(lines));
        return;
    }
    LoadCurrentLine();
}

void frmQuantity::cmdPrevious_Click() {
    DespatchLines& entry = EntryLines();
    // Steps back one row; row 1 disables First and Previous. Below row 1 the row is reset to 1 and
    // nothing is loaded.
    entry.setCurrentRow(static_cast<std::int16_t>(entry.CurrentRow() - 1));
    if (entry.CurrentRow() < 2) {
        cmdFirst.setEnabled(false);
        cmdPrevious.setEnabled(false);
    }
    cmdLast.setEnabled(true);
    cmdNext.setEnabled(true);
    if (entry.CurrentRow() < 1) {
        entry.setCurrentRow(1);
        return;
    }
    LoadCurrentLine();
}

// ---- OK and Close ------------------------------------------------------------------------------------

void frmQuantity::cmdOk_Click() {
    DespatchLines& entry = EntryLines();
    const double quantity = vb::Val(txtGoodScan.Text());
    // Cleared first, so every early return below leaves the flag false for the entry form.
    LineWrittenBack = false;

    // Val gives 0 for blank or non-numeric text, so such text fails here the same way as a zero or
    // negative quantity.
    if (quantity <= 0) {
        inform(kInvalidDespatchQuantity);
        FocusIfPossible(txtGoodScan);
        return;
    }
    if (quantity > vb::Val(txtGoodQty.Text())) {
        inform(kAboveIssueNoteQuantity);
        FocusIfPossible(txtGoodQty);
        return;
    }
    // ValidateExpiryRows returns true when a row is faulty and has already shown its message.
    if (flxexpiry.Visible() && ValidateExpiryRows()) return;
    if (CheckSerialRows()) return;
    if (flxexpiry.Visible()) {
        // Starts at row 1, skipping the fixed heading row. Any row without a batch number stops
        // OK.
        for (int row = 1; row < flxexpiry.Rows(); ++row) {
            if (flxexpiry.TextMatrix(row, colExpBatchNo).empty()) {
                inform(kEnterExpiryDate);
                return;
            }
        }
        // The batch quantities must add up to the item's quantity over all its lines. For example,
        // 4 here plus 6 elsewhere requires batches totalling 10.
        const double itemQuantity = ItemQuantityOfLines(quantity);
        if (!SameQuantity(SumExpiryQuantity(), itemQuantity)) {
            inform(SumMessage(kExpirySumMismatch, "batches", itemQuantity));
            FocusIfPossible(flxexpiry);
            return;
        }
    }
    // With no item shown there is no line to write back, so OK silently does nothing.
    if (vb::Trim(txtItemName.Text()).empty()) return;

    forms::ListItem* line = SelectedLine();
    if (!line) return;
    const std::string invoiceQty = line->SubItems(colInvoiceQty);
    if (quantity > vb::Val(invoiceQty)) {
        inform(std::string(kAboveInvoiceQuantity) + invoiceQty);
        FocusIfPossible(txtGoodScan);
        txtGoodScan.setSelStart(0);
        txtGoodScan.setSelLength(static_cast<int>(txtGoodScan.Text().size()));
        return;
    }
    if (HasLocations) {
        const double itemQuantity = ItemQuantityOfLines(quantity);
        if (!SameQuantity(SumLocationQuantity(), itemQuantity)) {
            warn(SumMessage(kLocationSumMismatch, "locations", itemQuantity));
            return;
        }
        if (ValidateLocationRows()) return;
    }

    // Write back: the line's despatch quantity and its breakdown rows. The
    // quantity in base units goes back too: the save stores it as the good
    // quantity and the stock procedure moves it, so leaving the invoice's
    // figure there would despatch what was requested, not what was typed.
    line->setSubItems(colDespatchQty, vb::Format(quantity, "#0.000"));
    // Runs the despatch quantity's lost-focus handler before the base-unit quantity is written, so
    // the value written is whatever ConvertedQty holds after it.
    txtGoodScan_LostFocus();
    line->setSubItems(colDespatchConvertedQty, vb::Format(ConvertedQty, "0.000"));
    LineWrittenBack = true;
    forms::ListItemCollection& lines = entry.LineList().ListItems();
    // When the line's text is a valid list index, that line supplies the item ID for the breakdown
    // rows. Otherwise the selected line does.
    const int lineNo = vb::CLng(vb::Val(line->Text()));
    const forms::ListItem& keyLine = lineNo >= 1 && lineNo <= lines.Count() ? lines.Item(lineNo) : *line;
    const std::int32_t itemId = vb::CLng(vb::Val(keyLine.SubItems(colItemId)));
    // The batch grid is cleared once its rows are handed to the store, so the next line starts
    // empty.
    if (HasExpiry) {
        SaveExpiryRows(itemId);
        ClearExpiryGrid();
    }
    // Serial numbers issued with the invoice are read-only, so they are never stored back.
    if (HasSerials && !SerialsFromInvoice) StoreSerialRows(itemId);
    if (HasLocations) SaveLocationRows(itemId);

    // The entry form learns that something was changed before the next line
    // becomes the new baseline.
    const bool changed = !Tag().empty() && FormChanged(*this);
    // Only counts when the first activation set the tag, which is when a baseline exists.
    if (changed) entry.MarkModified();
    // On any line but the last, OK moves to the next line, but only while Next is enabled;
    // otherwise the dialog stays. On the last line the dialog closes.
    if (line->Index() != lines.Count()) {
        if (cmdNext.Enabled()) cmdNext_Click();
    } else {
        unload();
    }
}

// Close writes nothing back; LineWrittenBack keeps the value from the last OK.
void frmQuantity::cmdCancel_Click() { unload(); }

}  // namespace despatch
