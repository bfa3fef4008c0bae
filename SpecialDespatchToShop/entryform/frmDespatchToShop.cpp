// The entry form's design, load, activation, keys and closing, and the
// despatch number.

#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"

#include <memory>
#include <string>

#include "SpecialDespatchToShop/common/Currency.h"
#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/RegisterConnection.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/entry/SessionContext.h"
#include "SpecialDespatchToShop/entryform/DespatchNumber.h"
#include "SpecialDespatchToShop/entryform/DespatchSave.h"
#include "SpecialDespatchToShop/quantity/LineEditing.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

// Error number thrown with the unset-object message below, so the trap reports a missing component
// the way the runtime reports that error.
constexpr long kErrObjectNotSet = 91;

/// A component the register's load creates; missing, the call fails as a
/// call on an unset object does.
template <class T>
T& required(const std::shared_ptr<T>& object) {
    // Throws rather than returning, so nothing after the call runs and the error reaches the Trap
    // around the running handler.
    if (!object) throw vb::RuntimeError(kErrObjectNotSet, "Object variable or With block variable not set");
    return *object;
}

/// An id read from the database; Null (no value) counts as 0.
std::int32_t wholeNumber(const vb::Variant& value) {
    // Empty counts as 0 as well as Null; anything else goes through CLng. For example, a despatch
    // header with a Null dhShopid selects shop 0.
    return value.isNull() || value.isEmpty() ? 0 : vb::CLng(value);
}

}  // namespace

// Each event runs its handler inside Trap under the handler's name, so an error raised in a
// handler, such as the one from required, is caught there rather than escaping the event.
frmDespatchToShop::frmDespatchToShop() : Form("frmDespatchToShop") {
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    Activate = [this] { Trap(*this, "Form_Activate", [&] { Form_Activate(); }); };
    // KeyCode is passed by reference, so a handler could change the key it was given.
    KeyDown = [this](int& KeyCode, int Shift) { Trap(*this, "Form_KeyDown", [&] { Form_KeyDown(KeyCode, Shift); }); };
    // Cancel is passed by reference: Form_QueryUnload sets it to 1 to keep the form open.
    QueryUnload = [this](int& Cancel, int UnloadMode) {
        Trap(*this, "Form_QueryUnload", [&] { Form_QueryUnload(Cancel, UnloadMode); });
    };

    cboShop.Click = [this] { Trap(*this, "cboShop_Click", [&] { cboShop_Click(); }); };
    cboShop.GotFocus = [this] { Trap(*this, "cboShop_GotFocus", [&] { cboShop_GotFocus(); }); };
    cboIssueNoteNo.Click = [this] { Trap(*this, "cboIssueNoteNo_Click", [&] { cboIssueNoteNo_Click(); }); };
    cboIssueNoteNo.GotFocus = [this] { Trap(*this, "cboIssueNoteNo_GotFocus", [&] { cboIssueNoteNo_GotFocus(); }); };

    cmdOk.Click = [this] { Trap(*this, "cmdOk_Click ", [&] { cmdOk_Click(); }); };
    cmdCancel.Click = [this] { Trap(*this, "cmdCancel_Click", [&] { cmdCancel_Click(); }); };
    cmdShowStockOutItems.Click = [this] {
        Trap(*this, "cmdShowStockOutItems_Click", [&] { cmdShowStockOutItems_Click(); });
    };
    Image1.Click = [this] { Trap(*this, "Image1_Click", [&] { Image1_Click(); }); };

    lvwDespatch.DblClick = [this] { Trap(*this, "lvwDespatch_DblClick", [&] { lvwDespatch_DblClick(); }); };
    lvwDespatch.KeyDown = [this](int& KeyCode, int Shift) {
        Trap(*this, "lvwDespatch_KeyDown", [&] { lvwDespatch_KeyDown(KeyCode, Shift); });
    };
    lvwDespatch.ItemClick = [this](forms::ListItem& Item) {
        Trap(*this, "lvwDespatch_ItemClick", [&] { lvwDespatch_ItemClick(Item); });
    };

    // Enter moves on as Tab does in the header inputs and on the save button.
    auto enterAsTab = [this](forms::Control& control) {
        // The control is captured by reference. Each one is a member of the form, so it lives as
        // long as its handler. Its Name() builds the trap name, for example "cboShop_KeyPress".
        control.KeyPress = [this, &control](int& KeyAscii) {
            Trap(*this, control.Name() + "_KeyPress", [&] { SendTabOnEnter(KeyAscii); });
        };
    };
    // Only these six controls get the Enter-as-Tab handler. The line list keeps Enter for opening
    // the quantity dialog.
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{&cboShop, &cboIssueNoteNo, &cmdOk, &txtCareer, &txtRemarks, &txtVehicle})
        enterAsTab(*control);
}

// ---- design -----------------------------------------------------------------------------

void frmDespatchToShop::initializeComponent() {
    setCaption(std::string(kCaption));
    setKeyPreview(true);  // F3 opens the quantity dialog from anywhere on the form
    setWidth(12120);
    setHeight(8280);
    // The user may enlarge the window: the line list takes the room.
    setBorderStyle(forms::vbSizable);

    // Every label ends 60 before its input. With labelLeft 120 and inputLeft 2040, place gives the
    // label a width of 2040 - 120 - 60 = 1860. Its top is 45 lower, so its text sits level with
    // the 315-high input.
    const int labelLeft = 120, inputLeft = 2040, inputWidth = 3720;
    const int rightLabelLeft = 6120, rightInputLeft = 7920, rightInputWidth = 3960;
    // The four header rows are 420 apart. The last one ends at 1440 + 315 = 1755, just above the
    // line list at 1920.
    const int rowTop[] = {180, 600, 1020, 1440};
    auto place = [](forms::Label& label, forms::Control& input, int labelX, int inputX, int width, int top) {
        label.Move(labelX, top + 45, inputX - labelX - 60, 270);
        input.Move(inputX, top, width, 315);
    };

    lblShop.setCaption("Shops:");
    // The drop-down list style allows only listed entries, so a shop is always one the fill query
    // returned.
    cboShop.setStyle(forms::vbComboDropdownList);
    place(lblShop, cboShop, labelLeft, inputLeft, inputWidth, rowTop[0]);
    lblIssueNoteNo.setCaption("Special Invoice No :");
    cboIssueNoteNo.setStyle(forms::vbComboDropdownList);
    place(lblIssueNoteNo, cboIssueNoteNo, labelLeft, inputLeft, inputWidth, rowTop[1]);
    lblVehicle.setCaption("Vehicle No:");
    txtVehicle.setMaxLength(50);
    place(lblVehicle, txtVehicle, labelLeft, inputLeft, inputWidth, rowTop[2]);
    lblRemarks.setCaption("Remarks:");
    txtRemarks.setMaxLength(500);
    place(lblRemarks, txtRemarks, labelLeft, inputLeft, inputWidth, rowTop[3]);

    lblDespatchNo.setCaption("Despatch No:");
    // The number is generated by the save; it is shown, not typed.
    txtDespatchNo.setLocked(true);
    txtDespatchNo.setTabStop(false);
    place(lblDespatchNo, txtDespatchNo, rightLabelLeft, rightInputLeft, rightInputWidth, rowTop[0]);
    lblDespatchDate.setCaption("Despatch Date:");
    txtDespatchDate.setMaxLength(10);
    place(lblDespatchDate, txtDespatchDate, rightLabelLeft, rightInputLeft, rightInputWidth, rowTop[1]);
    lblCareer.setCaption("Despatch Done By:");
    txtCareer.setMaxLength(100);
    place(lblCareer, txtCareer, rightLabelLeft, rightInputLeft, rightInputWidth, rowTop[2]);
    lblRefRemarks.setCaption("Ref Remarks:");
    // The special invoice's own remarks, for reference only.
    txtRefRemarks.setLocked(true);
    txtRefRemarks.setTabStop(false);
    place(lblRefRemarks, txtRefRemarks, rightLabelLeft, rightInputLeft, rightInputWidth, rowTop[3]);

    lvwDespatch.setView(forms::lvwReport);
    lvwDespatch.setFullRowSelect(true);
    lvwDespatch.setGridLines(true);
    lvwDespatch.setHideSelection(false);
    // The anchor below lets the list grow with the window while the header rows stay fixed at the
    // top.
    lvwDespatch.Move(120, 1920, 11760, 5160);
    lvwDespatch.setAnchor(forms::anchorAll);
    SetLineColumns();

    const int buttonTop = 7260;
    cmdShowStockOutItems.setCaption("&Show StockOut Items");
    cmdShowStockOutItems.Move(120, buttonTop, 2280, 420);
    // Alt+S belongs to "&Show StockOut Items".
    cmdOk.setCaption("Sa&ve");
    cmdOk.Move(9360, buttonTop, 1200, 420);
    cmdCancel.setCaption("&Close");
    // Escape presses Close. cmdCancel_Click then hides an open stock-out frame before it ever
    // unloads the form.
    cmdCancel.setCancel(true);
    cmdCancel.Move(10680, buttonTop, 1200, 420);
    cmdShowStockOutItems.setAnchor(forms::anchorLeft | forms::anchorBottom);
    cmdOk.setAnchor(forms::anchorRight | forms::anchorBottom);
    cmdCancel.setAnchor(forms::anchorRight | forms::anchorBottom);

    // The stock-out list opens over the lower part of the line list; the
    // controls inside the frame are placed relative to the frame.
    const int frameLeft = 1080, frameTop = 3240;
    fraStockOutItem.setCaption("Stock Out Items");
    fraStockOutItem.Move(frameLeft, frameTop, 9960, 3600);
    fraStockOutItem.setVisible(false);
    fraStockOutItem.setAnchor(forms::anchorLeft | forms::anchorRight | forms::anchorBottom);
    // Moves within the frame are relative to the frame, so the close image at 9600 sits near the
    // right edge of the 9960-wide frame.
    lvwStockOutItems.setContainer(&fraStockOutItem);
    lvwStockOutItems.setView(forms::lvwReport);
    lvwStockOutItems.setFullRowSelect(true);
    lvwStockOutItems.setGridLines(true);
    lvwStockOutItems.Move(120, 360, 9720, 3120);
    lvwStockOutItems.setAnchor(forms::anchorAll);
    SetStockOutColumns();
    Image1.setContainer(&fraStockOutItem);
    Image1.setToolTipText("Close");
    Image1.setPicture("close.xpm");
    Image1.Move(9600, 60, 240, 240);
    Image1.setAnchor(forms::anchorTop | forms::anchorRight);

    // The breakdown store is never shown.
    for (forms::Grid* grid : {&flxLocations, &flxexpiry, &flxserial}) {
        // The grids get a position like any control, but they are never made visible.
        grid->Move(120, buttonTop, 1200, 420);
        grid->setVisible(false);
        grid->setTabStop(false);
    }
    // Besides giving the grids their header rows, ResetStoreGrids also empties ScannedItems.
    ResetStoreGrids();
}

// A column with width 0 is hidden but still holds its text. An entry's position in the array is
// its column's place in lvwDespatch, so entries must not be reordered apart from the LineColumn
// values.
void frmDespatchToShop::SetLineColumns() {
    struct Column {
        const char* header;
        int width;
        int alignment;
    };
    // Ids and codes the quantity dialog and the save read stay hidden.
    static const Column columns[kLineColumns] = {
        {"SlNo", 600, forms::lvwColumnLeft},
        {"Location", 0, forms::lvwColumnLeft},
        {"Shipment No", 0, forms::lvwColumnLeft},
        {"Item Code", 1200, forms::lvwColumnLeft},
        {"Item Name", 3000, forms::lvwColumnLeft},
        {"Invoice Converted Qty", 1500, forms::lvwColumnRight},
        {"Packing Type", 1300, forms::lvwColumnLeft},
        {"Invoice Qty", 1200, forms::lvwColumnRight},
        {"Despatch Converted Qty", 1500, forms::lvwColumnRight},
        {"Despatch Qty", 1200, forms::lvwColumnRight},
        {"ItemId", 0, forms::lvwColumnLeft},
        {"ShipmentId", 0, forms::lvwColumnLeft},
        {"locationid", 0, forms::lvwColumnLeft},
        {"Cost Price", 0, forms::lvwColumnRight},
        {"Packing Type", 0, forms::lvwColumnLeft},
        {"Unit", 0, forms::lvwColumnLeft},
    };
    forms::ColumnHeaderCollection& headers = lvwDespatch.ColumnHeaders();
    // Clearing first keeps a second call from adding a second set of columns.
    headers.Clear();
    for (const Column& c : columns) headers.Add(c.header, c.width, c.alignment);
}

void frmDespatchToShop::SetStockOutColumns() {
    forms::ColumnHeaderCollection& headers = lvwStockOutItems.ColumnHeaders();
    headers.Clear();
    // The headers are 1-based: ApplyAliasCaptions reaches "Godown Stock" as Item(4), after Sl.No,
    // Item Code and Item Description.
    headers.Add("Sl.No", 700);
    headers.Add("Item Code", 1400);
    headers.Add("Item Description", 3000);
    headers.Add("Godown Stock", 1500, forms::lvwColumnRight);
    headers.Add("Invoice Qty", 1400, forms::lvwColumnRight);
    headers.Add("Shortage Qty", 1400, forms::lvwColumnRight);
}

// ---- load -------------------------------------------------------------------------------

void frmDespatchToShop::Form_Load() {
    SessionContext& session = Session();

    // CommonDb shares the form's connection, so the look-ups and fills it runs see the same
    // database as adocon.
    session.CommonDb = CreateObject<suite::CommonDb>(kProgIdCommonDb);
    session.CommonGen = CreateObject<suite::CommonGen>(kProgIdCommonGen);
    session.CommonDb->adocon = adocon;
    // required throws the unset-object error when the register's load did not create FormColor.
    // The rest of the load is then skipped.
    required(session.FormColor).Applyformcolor(*this);

    // The form object outlives its showings: what belongs to one showing
    // starts afresh with every load (the controls do so by themselves).
    intCurrentRow = 0;
    strPrevShop.clear();
    strPrevIssueNoteNo.clear();
    blnModified = false;
    strDespatchNo.clear();
    blnFirstActivation = true;
    txtDespatchDate.setText(vb::ShortDate(session.ProcessDate));
    // The save writes the date of a new despatch only: a saved one keeps its date.
    txtDespatchDate.setLocked(session.EntryMode == "E");

    // Mode "N" lists only shops with pending invoices and leaves the invoice combo for the user.
    // Mode "E" loads the saved despatch. Any other mode fills neither combo.
    if (session.EntryMode == "N") {
        Fill(*session.CommonDb, cboShop, entrysql::PendingShops(session.GodownID));
    } else if (session.EntryMode == "E") {
        LoadSavedDespatch();
    }

    // This runs after the mode's own load, in every mode.
    LoadExchangeRateContext();
    ApplyListViewLayout(kLayoutTransName, lvwDespatch, kLayoutModuleName);
    ApplyAliasCaptions();
}

void frmDespatchToShop::LoadSavedDespatch() {
    SessionContext& session = Session();
    suite::CommonDb& commonDb = *session.CommonDb;

    // Unlike mode "N", all active shops are listed. The saved shop is then selected by its id, and
    // the combo is locked.
    Fill(commonDb, cboShop, entrysql::ActiveShops());

    const std::int32_t despatchId = EditedDespatchId();
    db::Recordset rs = adocon.OpenRecordset(entrysql::DespatchHeader(session.GodownID, despatchId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    // With no header row, the header inputs keep what Form_Load put there. The lines and the
    // breakdown store are still loaded below.
    if (!rs.Eof()) {
        // A posted despatch is only shown.
        if (vb::CBool(rs["dhposted"])) cmdOk.setEnabled(false);
        txtDespatchNo.setText(vb::CStr(rs["dhDespatchNo"]));
        const vb::Variant& date = rs["dhdespatchdate"];
        txtDespatchDate.setText(date.isNull() ? std::string() : vb::ShortDate(vb::CDate(date)));

        const std::int32_t shopId = wholeNumber(rs["dhShopid"]);
        const std::int32_t invoiceId = wholeNumber(rs["dhIssueNoteID"]);
        required(session.CommonGen).selectcomboitembyValue(cboShop, shopId);
        cboShop.setEnabled(false);

        // The invoice combo gets only the edited invoice, filtered by the saved shop, and is then
        // locked, so the invoice cannot change in mode "E".
        Fill(commonDb, cboIssueNoteNo, entrysql::EditedInvoice(invoiceId, shopId));
        session.CommonGen->selectcomboitembyValue(cboIssueNoteNo, invoiceId);
        cboIssueNoteNo.setEnabled(false);

        txtCareer.setText(vb::CStr(rs["dhCarrier"]));
        txtVehicle.setText(vb::CStr(rs["dhVehicleNo"]));
        txtRemarks.setText(vb::CStr(rs["dhRemarks"]));
    }
    rs.Close();

    // The lines are listed before the store is reloaded. ReloadStoreGrids starts with
    // ResetStoreGrids, which also empties ScannedItems.
    DisplayDespatchedItemsWithOutShipment();
    ReloadStoreGrids(despatchId);
}

// Each AddPartyExchangeRate call takes the list built so far and returns it extended, in the order
// B, Z, A, A, D. The result reaches session.ExchangeRateList only at the end. The method also sets
// InventoryAccountID and GodownDepartmentID in the session along the way.
void frmDespatchToShop::LoadExchangeRateContext() {
    SessionContext& session = Session();
    db::Connection& rates = RegisterConnection();

    // The cash group's party id is not used by its statement; it only has to be non-zero.
    std::string list;
    list = AddPartyExchangeRate(rates, session, list, "B", session.CompanyID);
    list = AddPartyExchangeRate(rates, session, list, "Z", session.CompanyID);

    db::Recordset accounts = adocon.OpenRecordset(entrysql::PackageAccounts(session.CompanyID),
                                                  db::CursorType::Keyset, db::LockType::Optimistic);
    // Without a package-accounts row, both "A" entries are skipped and InventoryAccountID keeps
    // its earlier value.
    if (!accounts.Eof()) {
        session.InventoryAccountID = wholeNumber(accounts["InventoryID"]);
        const std::int32_t transferAccount = wholeNumber(accounts["stocktransfercontrolacc"]);
        list = AddPartyExchangeRate(rates, session, list, "A", session.InventoryAccountID);
        list = AddPartyExchangeRate(rates, session, list, "A", transferAccount);
    }
    accounts.Close();

    // A Null look-up result gives department 0, which is still passed to the "D" entry.
    session.GodownDepartmentID = wholeNumber(LookUp(*session.CommonDb, entrysql::GodownDepartment(session.GodownID)));
    list = AddPartyExchangeRate(rates, session, list, "D", session.GodownDepartmentID);
    session.ExchangeRateList = list;
}

void frmDespatchToShop::ApplyAliasCaptions() {
    const SessionContext& session = Session();
    if (!session.AliasEnabled) return;
    // "Shop" is replaced first, then "Godown", each by its own alias caption.
    lblShop.setCaption(
        vb::Replace(vb::Replace(lblShop.Caption(), "Shop", session.AliasCaption1), "Godown", session.AliasCaption2));
    forms::ColumnHeader& stock = lvwStockOutItems.ColumnHeaders().Item(4);
    stock.setText(vb::Replace(stock.Text(), "Godown", session.AliasCaption2));
    // The column widens by 50 per character of the alias. For example, a five-character alias
    // takes 1500 to 1750.
    stock.setWidth(stock.Width() + 50 * static_cast<int>(vb::Len(session.AliasCaption2)));
}

std::int32_t frmDespatchToShop::EditedDespatchId() const {
    if (Session().EntryMode != "E") return 0;
    const FrmMaster& master = forms::Forms::get<FrmMaster>();
    if (!master.isLoaded()) return 0;
    const forms::Grid& grid = master.flexMaster;
    // This reads the register's current row at the time of the call. Val gives 0 for text that is
    // not a number.
    return static_cast<std::int32_t>(vb::Val(grid.TextMatrix(grid.Row(), FrmMaster::colDespatchId)));
}

// ---- activation, keys ----------------------------------------------------------------------

void frmDespatchToShop::Form_Activate() {
    // This part runs only on the first activation. The tag it sets is what Form_QueryUnload needs
    // before it asks about saving. The previous-text fields are cleared after DoEvents, so values
    // recorded by focus events handled during it are dropped.
    if (blnFirstActivation) {
        blnFirstActivation = false;
        setTag(std::string(kLoadedTag));
        forms::DoEvents();
        strPrevShop.clear();
        strPrevIssueNoteNo.clear();
        // The baseline that tells on closing whether anything was changed.
        StoreControlValues(*this);
    }
    // Every activation refills the stock-out list, for example on coming back from another window.
    lvwStockOutItems.ListItems().Clear();
    DisplayStockOutItems();
}

void frmDespatchToShop::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // KeyPreview lets the form see F3 first. The key does nothing while cmdOk is disabled, as on a
    // posted despatch.
    if (KeyCode == forms::vbKeyF3 && cmdOk.Enabled()) OpenQuantityDialog();
}

// The text at focus time lets the click handler tell a real change of shop from a re-click, and
// ask before discarding the lines.
void frmDespatchToShop::cboShop_GotFocus() { strPrevShop = cboShop.Text(); }

void frmDespatchToShop::cboIssueNoteNo_GotFocus() { strPrevIssueNoteNo = cboIssueNoteNo.Text(); }

void frmDespatchToShop::lvwDespatch_DblClick() { OpenQuantityDialog(); }

// Enter on the line list opens the dialog. Enter does not move on as Tab here, because lvwDespatch
// is not among the enterAsTab controls.
void frmDespatchToShop::lvwDespatch_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == forms::vbKeyReturn) OpenQuantityDialog();
}

void frmDespatchToShop::OpenQuantityDialog() { OpenQuantityDialogForSelectedLine(*this); }

// ---- buttons and closing ---------------------------------------------------------------------

void frmDespatchToShop::cmdOk_Click() { SaveDespatch(); }

void frmDespatchToShop::SaveDespatch() { despatch::SaveDespatch(*this); }

// With the stock-out frame open, the first Close or Escape only hides it. The next one unloads the
// form.
void frmDespatchToShop::cmdCancel_Click() {
    if (fraStockOutItem.Visible())
        fraStockOutItem.setVisible(false);
    else
        unload();
}

void frmDespatchToShop::Image1_Click() { fraStockOutItem.setVisible(false); }

void frmDespatchToShop::cmdShowStockOutItems_Click() {
    fraStockOutItem.setVisible(true);
    // The list is made visible together with its frame.
    lvwStockOutItems.setVisible(true);
}

void frmDespatchToShop::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Nothing is asked for a view-only despatch (cmdOk disabled), or when the tag is empty: before
    // the first activation or after a completed save.
    if (!cmdOk.Enabled() || Tag().empty()) return;
    // FormChanged compares the controls with the baseline taken on the first activation.
    // blnModified adds the line edits written back by the quantity dialog.
    if (!FormChanged(*this) && !blnModified) return;
    // Cancel leaves everything as it was, the changed flag included; the
    // next load starts the flag afresh.
    const int answer = forms::MsgBox(std::string(kSaveChangesQuestion), forms::vbYesNoCancel + forms::vbInformation,
                                     Session().MsgCaption);
    // Answering No sets nothing, so the form closes without saving.
    if (answer == forms::vbCancel) {
        Cancel = 1;
    } else if (answer == forms::vbYes) {
        SaveDespatch();
        // A save that did not complete leaves the tag set and the form open.
        if (!Tag().empty()) Cancel = 1;
    }
}

// ---- despatch number ----------------------------------------------------------------------------

void frmDespatchToShop::GenerateDespatchNo() {
    const SessionContext& session = Session();
    // The number is computed from the company and godown. strDespatchNo keeps a copy for the audit
    // entry, apart from the text box.
    const DespatchNumber number = NextDespatchNumber(adocon, session.CompanyID, session.GodownID);
    strDespatchNo = number.next;
    txtDespatchNo.setText(strDespatchNo);
}

}  // namespace despatch
