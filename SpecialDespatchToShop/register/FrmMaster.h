#pragma once
// The despatch register, the module's first window: the special despatches
// of the working godown dated after the lower date bound, sorting and an
// incremental search over them, and the actions New, Edit, Delete (cancel)
// and Print. Its load creates the suite components the whole module shares
// and applies the user's function rights for interface 5009 to the buttons.
//
// The windows it opens reach it through common/DespatchRegister.h (the
// despatch of its current row, showing a saved despatch) and its connection
// through the session context.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SpecialDespatchToShop/common/DespatchRegister.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/vb/Variant.h"

namespace despatch {

class FrmMaster : public forms::Form, public DespatchRegister {
public:
    /// Window caption (the entry form carries the same).
    static constexpr std::string_view kCaption = "Direct Despatch (Goods Issued Note - GIN)";
    /// Grid columns of the register query.
    enum Column : int {
        colDespatchId = 0,  ///< hidden; the despatch every other window works on
        colDespatchNo = 1,
        colDespatchDate = 2,
        colInvoiceNo = 3,
        colRemarks = 4,
        colCancelled = 5,  ///< "Yes" / "No"
        colCarrier = 6,
        colPosted = 7,  ///< "Yes" / "No"
    };
    /// Text colour of cancelled rows.
    static constexpr forms::OleColor kCancelledColor = 255;
    /// Background of the grid's cells (a light blue-grey).
    static constexpr forms::OleColor kCellBackground = 0xF4E7DE;
    /// Selection background of a selection over several rows.
    static constexpr forms::OleColor kMultiRowSelection = 0xFFFF00;

    // ---- controls, in tab order ----------------------------------------------
    forms::Grid flexMaster{*this, "flexMaster"};
    forms::Frame fraBrowse{*this, "fraBrowse"};
    forms::ComboBox cboColNames{*this, "cboColNames"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::Label lblsearch{*this, "lblsearch"};
    forms::ComboBox cboSearch{*this, "cboSearch"};
    forms::TextBox txtsearch{*this, "txtsearch"};
    forms::CommandButton cmdnew{*this, "cmdnew"};
    forms::CommandButton CmdEdit{*this, "CmdEdit"};
    forms::CommandButton CmdDelete{*this, "CmdDelete"};
    forms::CommandButton cmdPreview{*this, "cmdPreview"};
    forms::CommandButton cmdClose{*this, "cmdClose"};
    forms::Menu mnuPopUp{*this, "mnuPopUp"};
    forms::Menu mnuRefresh{*this, "mnuRefresh", &mnuPopUp};

    // ---- state other windows read and write ------------------------------------
    /// The register's connection: set by Show, then replaced by what the
    /// auditing and grid-settings components hand back during the load. It
    /// is the session's (SessionContext::RegisterConnection), which the other
    /// windows and the shared routines read.
    db::Connection& adocon = Session().RegisterConnection;
    /// The register query built at load; RefreshRegisterRow reuses it.
    std::string strMasterSQL;
    /// The table whose column headers label the grid.
    std::string strMasterTable;
    /// Reason for a cancellation, written by the reason dialog.
    std::string strCancelReason;
    /// Name of the logged-in user, looked up by New and Edit.
    std::string strUserName;

    FrmMaster();

    // ---- routines of the register ---------------------------------------------------
    /// Fills the grid from the query sql, captions from tableName's column
    /// headers (extra is not used).
    void GridPopulate(std::string_view sql, std::string_view tableName, std::string_view extra);
    /// Loads the user's function rights for interface 5009 and enables the
    /// four action buttons by them; without a rights row they stay as they are.
    void UserRights();
    /// True when the user holds the right letter ("N", "E", "D", "P"); the
    /// rights text "ADMIN" holds none.
    bool fnUserRights(std::string_view letter);
    /// The lower date bound of the list: process date minus the godown's back
    /// days, or the godown's last close date when that is later.
    vb::Date fnPopulateDate();
    /// The one rule for Edit, Delete and Print, run wherever the current row
    /// may have changed (activation, click, current cell, fill, sort, search,
    /// a save): a blank row allows none; otherwise each needs its right
    /// letter, and Delete also a despatch that is not cancelled.
    void ApplyRowButtons();
    /// Re-reads one despatch (condition on the register query) into the grid:
    /// a new despatch is appended (or fills the empty first row) and selected;
    /// in entry mode "E" the current row is overwritten.
    void RefreshRegisterRow(std::string_view condition, std::int32_t despatchId);
    /// Prints the text note of the despatch (register/TextPrint.cpp): to the
    /// settings file's port, or into the screen file when the print dialog's
    /// "To Screen" is chosen. False, with a message, when the settings
    /// cannot drive the note (nothing is written then); output failures throw.
    bool PrintBill(std::int32_t despatchId);

    // ---- what the windows it opens reach (common/DespatchRegister.h) -------------------
    /// Column 0 of the current row.
    std::int32_t CurrentDespatchID() const override;
    /// RefreshRegisterRow, then ApplyRowButtons; nothing when the register is not loaded.
    void ShowSavedDespatch(std::string_view condition, std::int32_t despatchId) override;

    // ---- handlers, run under the error trap --------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_KeyPress(int& KeyAscii);
    void cmdnew_Click();
    void CmdEdit_Click();
    /// Cancels the despatch of the current row (register/Cancellation.cpp).
    void CmdDelete_Click();
    void cmdPreview_Click();
    void cmdClose_Click();
    void cboColNames_Click();
    void optAscend_Click();
    void optDescend_Click();
    void txtsearch_KeyUp(int& KeyCode, int Shift);
    void flexMaster_Click();
    void flexMaster_DblClick();
    void flexMaster_RowColChange();
    void flexMaster_SelChange();
    void flexMaster_KeyDown(int& KeyCode, int Shift);
    void flexMaster_KeyPress(int& KeyAscii);
    void flexMaster_MouseDown(int Button, int Shift, float X, float Y);
    void flexMaster_MouseMove(int Button, int Shift, float X, float Y);
    void mnuRefresh_Click();

    /// The user's rights letters for interface 5009 as last loaded.
    const std::string& functionRights() const { return strFunctionRights; }
    /// The lower date bound of the list as computed by the last load.
    vb::Date fromDate() const { return dtFromDate; }

protected:
    void initializeComponent() override;

private:
    void ApplyGridHeaders(std::string_view tableName, std::vector<double>& widths);
    /// Button states for the current row, and every cancelled row painted red
    /// (columns 0 to 7): after a fill, a refreshed row and a cancellation.
    void RefreshRowButtons();
    void SearchGrid();
    void ApplySelectionColour();
    /// Sorting moves the rows under the current row index: this keeps the
    /// despatch that was selected before (found again by its id) selected
    /// afterwards, and applies the button rule to it.
    class KeepSelectedDespatch {
    public:
        explicit KeepSelectedDespatch(FrmMaster& master);
        ~KeepSelectedDespatch();
        KeepSelectedDespatch(const KeepSelectedDespatch&) = delete;
        KeepSelectedDespatch& operator=(const KeepSelectedDespatch&) = delete;

    private:
        FrmMaster& master_;
        std::string id_;
    };
    /// Current row = row, shown at the top, current column 0, selection to the last column.
    void SelectWholeRow(int row);
    bool rowIsCancelled(int row) const;

    std::string strFunctionRights;
    vb::Date dtFromDate{};
};

}  // namespace despatch
