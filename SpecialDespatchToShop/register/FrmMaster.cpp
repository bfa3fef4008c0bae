/*
 * Runs the special-despatch register window: a sortable, searchable grid of despatches, with
 * buttons that open the entry, pending and print dialogs. Form_Load must run first. It creates the
 * suite components on the session, settles the connection, works out the date the register
 * statement is built from, and fills the grid; only then do the user's rights enable the buttons.
 * The grid's cell texts are the only copy of the register, so sorting, searching, button states
 * and the red colouring of cancelled rows all read them. KeepSelectedDespatch and
 * RefreshRegisterRow keep the selected despatch and single rows in step after sorts and saves.
 */
#include "SpecialDespatchToShop/register/FrmMaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "SpecialDespatchToShop/data/RegisterStatements.h"
#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "SpecialDespatchToShop/register/frmPrint.h"
#include "platform/db/Transaction.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

/// The suite components keep time by the platform's clock, so that a
/// scripted session's clock governs the audit trail and the error log too.
vb::Date platformNow() { return forms::Now(); }

/// The leading number of a search key or cell text for the numeric search.
/// A number too large for a double compares above (or, negative, below)
/// every other: the conversion never fails on what a user types.
double searchNumber(std::string_view text) {
    // Val raises an overflow for a number past a double's range, e.g. a key of four hundred nines;
    // only that error becomes an infinity, and any other still propagates.
    try {
        return vb::Val(text);
    } catch (const vb::RuntimeError& e) {
        if (e.number() != vb::kErrOverflow) throw;
        // The sign comes from the trimmed text, so " -9e999" compares below every cell and "9e999"
        // above.
        return vb::Trim(text).starts_with("-") ? -HUGE_VAL : HUGE_VAL;
    }
}

/// A value as its grid cell shows it, trimmed. A text with nothing to trim
/// moves into the cell as it is, so the grid holds the only copy.
std::string cellText(vb::Variant& value) {
    // Values that are not text are converted with CStr and trimmed; text is handled below without
    // a copy where possible.
    if (!value.isText()) return vb::Trim(vb::CStr(value));
    const std::string& text = value.asString();
    // An empty text, or one with no space at either end, is moved out of the variant, so the
    // caller must not read the value afterwards.
    if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return value.takeString();
    return vb::Trim(text);
}

}  // namespace

// Every handler runs inside Trap under its own event name. The bindings capture this, so they hold
// only while the form object lives.
FrmMaster::FrmMaster() : Form("FrmMaster") {
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    Activate = [this] { Trap(*this, "Form_Activate", [&] { Form_Activate(); }); };
    KeyPress = [this](int& KeyAscii) { Trap(*this, "Form_KeyPress", [&] { Form_KeyPress(KeyAscii); }); };

    cmdnew.Click = [this] { Trap(*this, "cmdnew_Click", [&] { cmdnew_Click(); }); };
    CmdEdit.Click = [this] {
        Trap(*this, "CmdEdit_Click", [&] { CmdEdit_Click(); });
    };
    CmdDelete.Click = [this] {
        Trap(*this, "CmdDelete_Click", [&] { CmdDelete_Click(); });
    };
    cmdPreview.Click = [this] { Trap(*this, "cmdPreview_Click", [&] { cmdPreview_Click(); }); };
    cmdClose.Click = [this] { Trap(*this, "cmdClose_Click", [&] { cmdClose_Click(); }); };

    cboColNames.Click = [this] {
        Trap(*this, "cboColNames_Click", [&] { cboColNames_Click(); });
    };
    optAscend.Click = [this] { Trap(*this, "optAscend_Click", [&] { optAscend_Click(); }); };
    optDescend.Click = [this] { Trap(*this, "optDescend_Click", [&] { optDescend_Click(); }); };
    txtsearch.KeyUp = [this](int& KeyCode, int Shift) {
        Trap(*this, "txtsearch_KeyUp", [&] { txtsearch_KeyUp(KeyCode, Shift); });
    };

    // Enter moves on as Tab does in the sort and search inputs.
    auto enterAsTab = [this](forms::Control& control) {
        // The control is captured by reference; all five are members of this form, so they live as
        // long as the handler.
        control.KeyPress = [this, &control](int& KeyAscii) {
            Trap(*this, control.Name() + "_KeyPress", [&] { SendTabOnEnter(KeyAscii); });
        };
    };
    enterAsTab(cboColNames);
    enterAsTab(cboSearch);
    enterAsTab(txtsearch);
    enterAsTab(optAscend);
    enterAsTab(optDescend);

    flexMaster.Click = [this] { Trap(*this, "flexMaster_Click", [&] { flexMaster_Click(); }); };
    flexMaster.DblClick = [this] { Trap(*this, "flexMaster_DblClick", [&] { flexMaster_DblClick(); }); };
    flexMaster.RowColChange = [this] {
        Trap(*this, "flexMaster_RowColChange", [&] { flexMaster_RowColChange(); });
    };
    flexMaster.SelChange = [this] { Trap(*this, "flexMaster_SelChange", [&] { flexMaster_SelChange(); }); };
    flexMaster.KeyDown = [this](int& KeyCode, int Shift) {
        Trap(*this, "flexMaster_KeyDown", [&] { flexMaster_KeyDown(KeyCode, Shift); });
    };
    flexMaster.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "flexMaster_KeyPress", [&] { flexMaster_KeyPress(KeyAscii); });
    };
    flexMaster.MouseDown = [this](int Button, int Shift, float X, float Y) {
        Trap(*this, "flexMaster_MouseDown", [&] { flexMaster_MouseDown(Button, Shift, X, Y); });
    };
    flexMaster.MouseMove = [this](int Button, int Shift, float X, float Y) {
        Trap(*this, "flexMaster_MouseMove", [&] { flexMaster_MouseMove(Button, Shift, X, Y); });
    };
    mnuRefresh.Click = [this] { Trap(*this, "mnuRefresh_Click", [&] { mnuRefresh_Click(); }); };
}

// Positions and sizes are in twips; the anchors decide which controls move or stretch when the
// window is resized.
void FrmMaster::initializeComponent() {
    setCaption(std::string(kCaption));
    setKeyPreview(true);
    setWidth(13920);
    setHeight(8040);
    // The user may enlarge the window: the grid takes the room, the buttons stay at the bottom.
    setBorderStyle(forms::vbSizable);

    fraBrowse.setCaption("Browse");
    fraBrowse.Move(120, 60, 6240, 900);
    cboColNames.setContainer(&fraBrowse);
    cboColNames.setStyle(forms::vbComboDropdownList);
    cboColNames.setToolTipText("Column to sort the list on");
    cboColNames.Move(240, 450, 2760, 315);
    optAscend.setContainer(&fraBrowse);
    optAscend.setCaption("&Ascending");
    optAscend.Move(3180, 465, 1380, 300);
    optDescend.setContainer(&fraBrowse);
    optDescend.setCaption("De&scending");
    optDescend.Move(4620, 465, 1500, 300);
    optAscend.setValue(true);

    lblsearch.setCaption("&Search On:");
    lblsearch.Move(6540, 510, 1020, 300);
    cboSearch.setStyle(forms::vbComboDropdownList);
    cboSearch.setToolTipText("Column to search in");
    cboSearch.Move(7560, 450, 2040, 315);
    txtsearch.setToolTipText("Text or number the searched column starts with");
    txtsearch.Move(9720, 450, 3960, 315);
    // The search box stretches with the window's width while the combos keep their place.
    txtsearch.setAnchor(forms::anchorLeft | forms::anchorTop | forms::anchorRight);

    flexMaster.Move(120, 1080, 13560, 5700);
    flexMaster.setAnchor(forms::anchorAll);
    flexMaster.setAllowUserResizing(true);
    // Selected rows take their background from the selection-colour rule,
    // so the selected text keeps the window text colour. A single selected
    // row gets the highlight-text colour (white) as its background: the
    // cells are tinted so that the selected row stands out against them.
    flexMaster.setForeColorSel(forms::vbWindowText);
    flexMaster.setBackColor(kCellBackground);

    const int buttonTop = 6960;
    cmdnew.setCaption("&New");
    cmdnew.Move(120, buttonTop, 1200, 420);
    CmdEdit.setCaption("&Edit");
    CmdEdit.Move(1440, buttonTop, 1200, 420);
    CmdDelete.setCaption("&Delete");
    CmdDelete.Move(2760, buttonTop, 1200, 420);
    cmdPreview.setCaption("&Print");
    cmdPreview.Move(4080, buttonTop, 1200, 420);
    cmdClose.setCaption("&Close");
    cmdClose.Move(12480, buttonTop, 1200, 420);
    // The action buttons stay at the bottom left, and Close at the bottom right, as the window
    // grows.
    for (forms::CommandButton* button : {&cmdnew, &CmdEdit, &CmdDelete, &cmdPreview})
        button->setAnchor(forms::anchorLeft | forms::anchorBottom);
    cmdClose.setAnchor(forms::anchorRight | forms::anchorBottom);

    mnuPopUp.setCaption("PopUpMenu");
    mnuPopUp.setVisible(false);
    mnuRefresh.setCaption("&Refresh");
}

// ---- load ---------------------------------------------------------------------------

void FrmMaster::Form_Load() {
    SessionContext& session = Session();

    // The register object outlives its showings: what one showing learnt
    // (the user's rights above all) starts afresh with every load.
    strMasterSQL.clear();
    strMasterTable.clear();
    strCancelReason.clear();
    strUserName.clear();
    strFunctionRights.clear();

    // The components are created afresh on every load and replace any left on the session by an
    // earlier showing.
    session.CommonDb = CreateObject<suite::CommonDb>(kProgIdCommonDb);
    session.CommonGen = CreateObject<suite::CommonGen>(kProgIdCommonGen);
    session.UserAuditing = CreateObject<suite::UserAuditing>(kProgIdUserAuditing);
    // Points the audit component's clock at the platform clock before the component is opened.
    session.UserAuditing->clock = platformNow;

    // The component may hand back another connection; the register goes on with it.
    session.UserAuditing->OpenObject(adocon, session.CompanyID, session.GodownID, session.UserID, kInterfaceID,
                                     forms::Now());
    // Copied only after OpenObject, so lookups run on the connection the audit component may have
    // replaced; fnPopulateDate below already depends on it.
    session.CommonDb->adocon = adocon;

    dtFromDate = fnPopulateDate();

    session.FormColor = CreateObject<suite::FormColor>(kProgIdFormColor);
    session.FormColor->adocon = adocon;
    session.FormColor->Applyformcolor(*this);

    // Kept in strMasterSQL because RefreshRegisterRow builds its single-row reads from this
    // statement.
    strMasterSQL = registersql::RegisterList(dtFromDate, session.GodownID);
    strMasterTable = "MEiSpecialDespatchToShopheader";
    // The fill leaves Edit, Print and Delete disabled: strFunctionRights was just cleared, so
    // fnUserRights grants nothing until UserRights below has read the rights.
    GridPopulate(strMasterSQL, strMasterTable, "");

    UserRights();
    // Runs after the fill has selected the last row, so the selection background matches that row.
    ApplySelectionColour();

    // The captions are read only when aliases are enabled; otherwise the session keeps whatever
    // captions it already held.
    session.AliasEnabled = vb::CBool(LookUp(*session.CommonDb, registersql::AliasEnabled()));
    if (session.AliasEnabled) {
        session.AliasCaption1 = vb::CStr(LookUp(*session.CommonDb, registersql::AliasCaption(1)));
        session.AliasCaption2 = vb::CStr(LookUp(*session.CommonDb, registersql::AliasCaption(2)));
    }
}

// Returns the later of two limits: the process date less the godown's back-days, and the godown's
// close date when one is set. E.g. a process date of day 10 with 7 back-days gives day 3; a close
// date of day 5 wins, since day 3 is not later. A missing, null or empty close date leaves the
// back-days limit alone.
vb::Date FrmMaster::fnPopulateDate() {
    SessionContext& session = Session();
    const std::int16_t backDays = vb::CInt(LookUp(*session.CommonDb, registersql::BackDays(session.GodownID)));
    const vb::Date limit = vb::DateAdd("d", -backDays, session.ProcessDate);

    const vb::Variant closeDate = LookUp(*session.CommonDb, registersql::CloseDate(session.GodownID));
    if (closeDate.isEmpty() || closeDate.isNull() || (closeDate.isText() && closeDate.asString().empty()))
        return limit;
    const vb::Date closed = vb::CDate(closeDate);
    return limit > closed ? limit : closed;
}

// ---- grid fill -------------------------------------------------------------------------

void FrmMaster::GridPopulate(std::string_view sql, std::string_view tableName, std::string_view /*extra*/) {
    // The grid is reset to one header row, one blank data row and a single column, so a fill that
    // yields no rows still shows the empty line that RefreshRegisterRow can fill in place.
    flexMaster.Clear();
    flexMaster.setFixedRows(1);
    flexMaster.setFixedCols(0);
    flexMaster.setColWidth(0, 960);
    flexMaster.setCols(1);
    flexMaster.setRows(2);

    // The rows go straight from the statement into the grid, one at a time:
    // the grid's texts are the only copy of the register held in memory.
    // One notification for the whole fill, however many rows.
    std::vector<double> widths;
    // Counts the data rows written; row 0 is the header, so the first record goes to row 1.
    int row = 0;
    flexMaster.setRedraw(false);
    try {
        adocon.ReadRows(sql, db::RowReader{
                                 [&](const std::vector<std::string>& columns) {
                                     // One width slot per column plus one spare; widths[i] holds
                                     // the longest trimmed text, in characters, seen in column i.
                                     widths.assign(columns.size() + 1, 0.0);
                                     flexMaster.setCols(static_cast<int>(columns.size()));
                                 },
                                 [&](std::span<vb::Variant> values) {
                                     ++row;
                                     // Grows the grid a row at a time: row 1 fits in the initial
                                     // two rows, row 2 makes it three, and so on.
                                     if (row >= flexMaster.Rows()) flexMaster.setRows(row + 1);
                                     for (std::size_t i = 0; i < values.size(); ++i) {
                                         std::string text = cellText(values[i]);
                                         const double length = static_cast<double>(vb::Len(text));
                                         if (length > widths[i]) widths[i] = length;
                                         const int col = static_cast<int>(i);
                                         flexMaster.setTextMatrix(row, col, std::move(text));
                                         // Alignment is set once per column, on the first data
                                         // row.
                                         if (row == 1) flexMaster.setColAlignment(col, forms::flexAlignLeftTop);
                                     }
                                 }});
    } catch (...) {
        // A read that fails part way leaves the grid as empty as before it.
        flexMaster.setCols(1);
        flexMaster.setRows(2);
        flexMaster.Clear();
        flexMaster.setRedraw(true);
        // The error is rethrown only after the grid is reset and redrawn, so redraw is not left
        // off after a failed read.
        throw;
    }
    flexMaster.setRedraw(true);

    ApplyGridHeaders(tableName, widths);
    // Column 0 holds the despatch id. It is hidden only after the widths are set, because the
    // width pass would otherwise widen it again.
    flexMaster.setColWidth(0, 0);
}

// Takes the headers in order. The first header row belongs to the hidden id column and is skipped.
// Each later row i names grid column i and goes into both combos with i as its item data, which
// sorting and searching use as the column number.
void FrmMaster::ApplyGridHeaders(std::string_view tableName, std::vector<double>& widths) {
    SessionContext& session = Session();
    cboColNames.Clear();
    cboSearch.Clear();

    db::Recordset rs =
        adocon.OpenRecordset(registersql::GridHeaders(tableName), db::CursorType::Keyset, db::LockType::Optimistic);
    // Counted before the skip, so it includes the id column's row, matching column 0 of widths.
    const long headerRows = rs.RecordCount();
    if (!rs.Eof()) {
        rs.MoveNext();  // the hidden id column's row
        for (int i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
            const std::string header = vb::CStr(rs["columnheader"]);
            flexMaster.setTextMatrix(0, i, header);
            cboColNames.AddItem(header);
            cboColNames.setItemData(cboColNames.NewIndex(), i);
            cboSearch.AddItem(header);
            cboSearch.setItemData(cboSearch.NewIndex(), i);
            const auto k = static_cast<std::size_t>(i);
            const auto length = static_cast<double>(vb::Len(header));
            // A header longer than every cell in its column sets that column's width.
            if (k < widths.size() && length > widths[k]) widths[k] = length;
        }
    }

    // Widths are counted in characters; 130 twips a character.
    const long sized = std::min<long>({headerRows, flexMaster.Cols(), static_cast<long>(widths.size())});
    for (int i = 0; i < sized; ++i) {
        const double wanted = widths[static_cast<std::size_t>(i)] * 130;
        if (wanted > flexMaster.ColWidth(i)) flexMaster.setColWidth(i, static_cast<int>(vb::Round(wanted)));
    }

    // Spread what is left of the grid's width over the visible columns.
    if (flexMaster.Cols() > 1) {
        double total = 0;
        for (int c = 1; c < flexMaster.Cols(); ++c) total += flexMaster.ColWidth(c);
        // E.g. a 13560-twip grid whose visible columns total 10000 leaves 3245; with 4 visible
        // columns, each one gains 811.
        const double spare = flexMaster.Width() - total - 315;
        if (spare > 0) {
            const int extra = static_cast<int>(vb::Round(spare / (flexMaster.Cols() - 1)));
            for (int c = 1; c < flexMaster.Cols(); ++c) flexMaster.setColWidth(c, flexMaster.ColWidth(c) + extra);
        }
    }
    rs.Close();

    MasterGridSettingObject gridSetting = CreateObject<suite::MasterGridSetting>(kProgIdMasterGridSetting);
    // Applied after the computed widths, so the user's saved grid settings go on top of them.
    gridSetting->fnGridSettings(vb::CInt(session.UserID), vb::CInt(session.CompanyID), flexMaster, adocon);

    // RefreshRowButtons moves the current cell, so the last row is selected only after it has run.
    RefreshRowButtons();
    SelectWholeRow(flexMaster.Rows() - 1);
}

// ---- rights and button states -----------------------------------------------------------

void FrmMaster::UserRights() {
    // With no rights row for the user, strFunctionRights and the buttons stay as they were.
    db::Recordset rs = adocon.OpenRecordset(registersql::UserRights(Session().UserID), db::CursorType::Keyset,
                                            db::LockType::Optimistic);
    if (rs.RecordCount() > 0) {
        strFunctionRights = vb::CStr(rs["FunctionRights"]);
        rs.Close();
        cmdnew.setEnabled(fnUserRights("N"));
        ApplyRowButtons();
    } else {
        rs.Close();
    }
}

bool FrmMaster::fnUserRights(std::string_view letter) {
    const std::string wanted = vb::UCase(vb::Trim(letter));
    // The normalised rights are stored back, so later checks work on the trimmed upper-case text.
    strFunctionRights = vb::UCase(vb::Trim(strFunctionRights));
    // The exact text ADMIN yields false for every letter. Otherwise a letter is granted when it
    // occurs anywhere in the text, e.g. rights NEP grant New, Edit and Print but not Delete; empty
    // rights grant nothing.
    if (strFunctionRights == "ADMIN") return false;
    return vb::InStr(strFunctionRights, wanted) > 0;
}

bool FrmMaster::rowIsCancelled(int row) const {
    // The column check keeps a grid with fewer columns, such as the blank one before a fill, from
    // reading past its last column.
    return flexMaster.Cols() > colCancelled && flexMaster.TextMatrix(row, colCancelled) == "Yes";
}

void FrmMaster::ApplyRowButtons() {
    const int row = flexMaster.Row();
    // A header row, or a row whose id (or despatch number, when that column exists) is only
    // spaces, counts as blank. A blank row disables Edit, Print and Delete whatever the rights.
    const bool blank = row < flexMaster.FixedRows() || vb::Trim(flexMaster.TextMatrix(row, colDespatchId)).empty() ||
                       (flexMaster.Cols() > colDespatchNo && vb::Trim(flexMaster.TextMatrix(row, colDespatchNo)).empty());
    CmdEdit.setEnabled(!blank && fnUserRights("E"));
    cmdPreview.setEnabled(!blank && fnUserRights("P"));
    // A cancelled despatch cannot be cancelled again.
    CmdDelete.setEnabled(!blank && !rowIsCancelled(row) && fnUserRights("D"));
}

void FrmMaster::RefreshRowButtons() {
    ApplyRowButtons();

    // Cancelled rows are drawn in red: colour each one's cells 0 to 7 at once.
    const int lastCol = std::min(flexMaster.Cols() - 1, static_cast<int>(colPosted));
    const int savedFill = flexMaster.FillStyle();
    // The repeat fill makes a single CellForeColor call colour the whole selected range; the
    // caller's fill style is restored afterwards.
    flexMaster.setFillStyle(forms::flexFillRepeat);
    for (int r = flexMaster.FixedRows(); r < flexMaster.Rows(); ++r) {
        if (!rowIsCancelled(r)) continue;
        // This moves the current row, column and selection, so callers select the wanted row again
        // afterwards, as ApplyGridHeaders does.
        flexMaster.setRow(r);
        flexMaster.setCol(0);
        flexMaster.setRowSel(r);
        flexMaster.setColSel(lastCol);
        flexMaster.setCellForeColor(kCancelledColor);
    }
    flexMaster.setFillStyle(savedFill);
}

void FrmMaster::ApplySelectionColour() {
    // A selection spanning two or more rows gets the multi-row colour, e.g. Row 3 with RowSel 5.
    if (std::abs(flexMaster.RowSel() - flexMaster.Row()) >= 1) {
        flexMaster.setBackColorSel(kMultiRowSelection);
    } else if (flexMaster.CellForeColor() != forms::vbWindowText) {
        // A cancelled row stays red while selected.
        flexMaster.setBackColorSel(flexMaster.CellForeColor());
    } else {
        flexMaster.setBackColorSel(forms::vbHighlightText);
    }
}

// Remembers the selected despatch by its id text, so the same despatch is selected again once a
// sort has moved the rows.
FrmMaster::KeepSelectedDespatch::KeepSelectedDespatch(FrmMaster& master)
    : master_(master), id_(master.flexMaster.TextMatrix(master.flexMaster.Row(), colDespatchId)) {}

// An error escaping a destructor while another unwinds would end the program, so every error here
// is swallowed.
FrmMaster::KeepSelectedDespatch::~KeepSelectedDespatch() {
    forms::Grid& grid = master_.flexMaster;
    try {
        // A blank id, such as the empty row's, selects nothing; otherwise the first row with an
        // equal id text is selected. The buttons are reapplied either way.
        if (!vb::Trim(id_).empty()) {
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
                if (grid.TextMatrix(r, colDespatchId) != id_) continue;
                master_.SelectWholeRow(r);
                break;
            }
        }
        master_.ApplyRowButtons();
    } catch (...) {
        // Runs while a handler's error unwinds too; the trap reports that one.
    }
}

// Scrolls the row to the top and spans the selection from column 0 to the last column.
void FrmMaster::SelectWholeRow(int row) {
    flexMaster.setRow(row);
    flexMaster.setTopRow(row);
    flexMaster.setCol(0);
    flexMaster.setColSel(flexMaster.Cols() - 1);
}

// ---- window events ----------------------------------------------------------------------

void FrmMaster::Form_Activate() { ApplyRowButtons(); }

void FrmMaster::Form_KeyPress(int& KeyAscii) {
    // Key preview is on, so Ctrl+D moves focus to the grid from any control on the form.
    if (KeyAscii == 4) flexMaster.SetFocus();  // Ctrl+D
}

void FrmMaster::cmdClose_Click() { unload(); }

// ---- actions ------------------------------------------------------------------------------

void FrmMaster::cmdnew_Click() {
    SessionContext& session = Session();
    // The entry form gets the register's connection before the pending-despatch dialog is shown.
    forms::Forms::get<frmDespatchToShop>().adocon = adocon;
    strUserName = vb::CStr(LookUp(*session.CommonDb, lookupsql::UserName(session.UserID)));
    forms::Forms::get<frmPendingMaster>().Show(forms::vbModal);
}

// In edit mode RefreshRegisterRow overwrites the current row rather than adding one. A cancelled
// or posted despatch still opens in the entry form, but with OK disabled.
void FrmMaster::CmdEdit_Click() {
    SessionContext& session = Session();
    frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();

    const forms::BusyPointer busy(*this);
    session.UserAuditing->LoggedTime = forms::Now();
    session.EntryMode = "E";
    entry.adocon = adocon;

    if (rowIsCancelled(flexMaster.Row())) entry.cmdOk.setEnabled(false);

    const bool posted =
        vb::CBool(LookUp(*session.CommonDb, lookupsql::DespatchPosted(session.GodownID, CurrentDespatchID())));
    if (posted) {
        entry.cmdOk.setEnabled(false);
        forms::MsgBox("Entry Posted, Cannot modify", forms::vbInformation, session.MsgCaption);
    }

    strUserName = vb::CStr(LookUp(*session.CommonDb, lookupsql::UserName(session.UserID)));

    // The special invoice of a saved despatch cannot change.
    entry.cboIssueNoteNo.setEnabled(false);
    entry.Show(forms::vbModal, this);
}

void FrmMaster::cmdPreview_Click() { forms::Forms::get<frmPrint>().Show(forms::vbModal, this); }

void FrmMaster::mnuRefresh_Click() {
    // Looks up the special invoice and shop of the selected despatch and rewrites their detail
    // flags in one transaction. With no matching row, the transaction commits having written
    // nothing.
    db::Transaction transaction(adocon);
    db::Recordset rs = adocon.OpenRecordset(registersql::RefreshInvoiceOf(Session().GodownID, CurrentDespatchID()),
                                            db::CursorType::Static, db::LockType::ReadOnly);
    if (!rs.Eof()) {
        // Rewrites every detail row's despatch flag with its own value.
        adocon.Execute(registersql::RefreshDespatchFlags(vb::CLng(rs["dhissuenoteid"]), vb::CLng(rs["dhshopid"])));
    }
    rs.Close();
    transaction.Commit();
}

// ---- sorting and search ------------------------------------------------------------------

void FrmMaster::cboColNames_Click() {
    const forms::BusyPointer busy(*this);
    const int index = cboColNames.ListIndex();
    if (index >= 0) {
        const KeepSelectedDespatch keep(*this);
        // Dates are shown as dd/mm/yyyy text; the despatch id runs in date order.
        const int col =
            vb::InStr(cboColNames.Text(), "date", true) > 0 ? static_cast<int>(colDespatchId) : cboColNames.ItemData(index);
        flexMaster.setCol(col);
        // Numeric or text order is judged by the current row's cell alone: e.g. 12 sorts
        // generically, while ABC sorts as case-insensitive text.
        const bool numeric = vb::IsNumeric(flexMaster.TextMatrix(flexMaster.Row(), col));
        if (optAscend.Value())
            flexMaster.setSort(numeric ? forms::flexSortGenericAscending : forms::flexSortStringNoCaseAscending);
        else
            flexMaster.setSort(numeric ? forms::flexSortGenericDescending : forms::flexSortStringNoCaseDescending);
    }
}

// Clears the column choice so the new direction applies when a column is picked again;
// cboColNames_Click ignores a list index of -1.
void FrmMaster::optAscend_Click() { cboColNames.setListIndex(-1); }

void FrmMaster::optDescend_Click() { cboColNames.setListIndex(-1); }

void FrmMaster::txtsearch_KeyUp(int& /*KeyCode*/, int /*Shift*/) {
    // A search needs a chosen column and a non-blank key; the buttons are reapplied after every
    // key either way.
    if (cboSearch.ListIndex() >= 0 && !vb::Trim(txtsearch.Text()).empty()) SearchGrid();
    flexMaster_RowColChange();
}

void FrmMaster::SearchGrid() {
    // Finds, by binary search, the first row whose cell, cut to the typed length, equals the key.
    // The column is first sorted in ascending string order so the search can halve the rows.
    const int col = cboSearch.ItemData(cboSearch.ListIndex());
    {
        // A search that finds nothing leaves the same despatch selected.
        const KeepSelectedDespatch keep(*this);
        flexMaster.setCol(col);
        flexMaster.setSort(forms::flexSortStringAscending);
    }

    const std::string search = txtsearch.Text();
    // The length counts the untrimmed text, while the key is trimmed.
    const long length = vb::Len(search);
    const std::string key = vb::Trim(search);
    const std::string upperKey = vb::UCase(key);
    const double numericKey = searchNumber(key);

    int low = 1;
    int high = flexMaster.Rows() - 1;
    int foundRow = 0;
    bool found = false;
    // Numeric or text comparison is chosen once, from the middle row's cell.
    const bool numericMode = vb::IsNumeric(flexMaster.TextMatrix((low + high) / 2, col));
    while (low <= high) {
        const int mid = (low + high) / 2;
        // E.g. cells A10, B20, B25, C30 and key b2 give prefixes A1, B2, B2, C3. Mid row 2 matches
        // and high drops to 1; row 1 compares below, so low rises to 2 and the loop ends on row 2.
        const std::string cell = vb::Left(vb::Trim(flexMaster.TextMatrix(mid, col)), length);
        int order;
        if (numericMode) {
            const double value = searchNumber(cell);
            // In numeric mode the prefixes' leading numbers are compared, e.g. key 12 against cell
            // 120 compares 12 with 12 and matches.
            order = value < numericKey ? -1 : (value > numericKey ? 1 : 0);
        } else {
            const int cmp = vb::UCase(cell).compare(upperKey);
            order = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
        }
        if (order < 0) {
            low = mid + 1;
        } else if (order > 0) {
            high = mid - 1;
        } else {
            // Keep looking further up for the first match.
            foundRow = mid;
            found = true;
            high = mid - 1;
        }
    }
    // A miss leaves the selection that KeepSelectedDespatch restored after the sort.
    if (found) {
        flexMaster.setRow(foundRow);
        flexMaster.setCol(0);
        flexMaster.setColSel(flexMaster.Cols() - 1);
        flexMaster.setTopRow(foundRow);
    }
}

// ---- grid events ---------------------------------------------------------------------------

void FrmMaster::flexMaster_Click() { ApplyRowButtons(); }

void FrmMaster::flexMaster_DblClick() {
    // A double click edits only when the rights and the row allow Edit.
    if (CmdEdit.Enabled()) CmdEdit.Click();
}

void FrmMaster::flexMaster_RowColChange() { ApplyRowButtons(); }

void FrmMaster::flexMaster_SelChange() { ApplySelectionColour(); }

void FrmMaster::flexMaster_KeyDown(int& KeyCode, int /*Shift*/) {
    // Delete on the grid goes through the same button, so its rights and cancelled-row check apply
    // to the key too.
    if (KeyCode == forms::vbKeyDelete && CmdDelete.Enabled()) CmdDelete.Click();
}

void FrmMaster::flexMaster_KeyPress(int& KeyAscii) {
    // Enter edits; Ctrl+Enter, which arrives as 10, starts a new despatch.
    if (KeyAscii == 13) {
        if (CmdEdit.Enabled()) CmdEdit.Click();
    } else if (KeyAscii == 10) {
        if (cmdnew.Enabled()) cmdnew.Click();
    }
}

void FrmMaster::flexMaster_MouseDown(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    if (Button == forms::vbRightButton) PopupMenu(mnuPopUp);
}

void FrmMaster::flexMaster_MouseMove(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
    // Shows the full text of the hovered cell, which a narrow column may cut off.
    flexMaster.setToolTipText(flexMaster.TextMatrix(flexMaster.MouseRow(), flexMaster.MouseCol()));
}

std::int32_t FrmMaster::CurrentDespatchID() const {
    // A blank or non-numeric id reads as 0.
    return vb::CLng(vb::Val(flexMaster.TextMatrix(flexMaster.Row(), colDespatchId)));
}

void FrmMaster::ShowSavedDespatch(std::string_view condition, std::int32_t despatchId) {
    // Does nothing once the register is unloaded.
    if (!isLoaded()) return;
    RefreshRegisterRow(condition, despatchId);
    ApplyRowButtons();
}

// ---- refreshing one row ----------------------------------------------------------------------

void FrmMaster::RefreshRegisterRow(std::string_view condition, std::int32_t despatchId) {
    // Reads one row by narrowing the register statement with condition. Only as many fields as the
    // grid has columns are copied, and with no matching record the grid is left unchanged.
    db::Recordset rs = adocon.OpenRecordset(registersql::RegisterRow(strMasterSQL, condition), db::CursorType::Keyset,
                                            db::LockType::ReadOnly);
    if (!rs.Eof()) {
        const int cols = std::min(flexMaster.Cols(), rs.FieldCount());
        if (Session().EntryMode != "E") {
            // Outside edit mode, a grid holding only the blank row has that row filled in place,
            // column 0 included, from the record.
            if (flexMaster.Rows() == 2 && flexMaster.TextMatrix(1, 0).empty()) {
                for (int i = 0; i < cols; ++i) flexMaster.setTextMatrix(1, i, vb::CStr(rs.Field(i)));
            } else {
                // Otherwise the new row is appended as tab-separated text whose first cell is
                // despatchId rather than the record's first field, and it is selected.
                std::string line = std::to_string(despatchId);
                for (int i = 1; i < cols; ++i) line += "\t" + vb::CStr(rs.Field(i));
                flexMaster.AddItem(line);
                SelectWholeRow(flexMaster.Rows() - 1);
            }
        } else {
            // Edit mode overwrites the current row from column 1 on and keeps its id, so the
            // caller must have that despatch selected.
            const int row = flexMaster.Row();
            for (int i = 1; i < cols; ++i) flexMaster.setTextMatrix(row, i, vb::CStr(rs.Field(i)));
        }
    }
    rs.Close();
}

}  // namespace despatch
