/*
 * Declares three forms that call each other modally: the register's New button shows the pick
 * list, a double-click or Enter on a confirmed pick row shows the detail dialog with that row's
 * transfer number, and saving the detail adds a row to the register's grid before unloading. Each
 * form holds its controls as members bound to itself, wires handlers in its constructor and sets
 * captions and data in initializeComponent. Handlers append to the shared trail, so one run leaves
 * a single ordered record across all three windows. FrmPick::pick and the FrmRegister constructor
 * are defined after FrmDetail because their bodies use forms declared later.
 */
#pragma once
// A small three-window program shaped like the module, for scripted
// sessions: a register (grid, search box, buttons, pop-up menu) that opens a
// pick list modally, which opens a detail dialog modally. The script runner's
// tests and its fuzz target drive it.

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace forms::test {

// Title passed to every MsgBox these forms raise.
inline constexpr const char* kCaption = "Qo-ra Velmoran 5.0";

/// Every window appends to one trail, so tests can check the order across windows.
inline std::vector<std::string>& trail() {
    // A function-local static, so every caller shares one vector built on first use; entries from
    // earlier runs stay until a caller clears it.
    static std::vector<std::string> t;
    return t;
}

// Forward declarations only; the bodies that call Forms::get on these types come after all three
// classes are complete.
class FrmDetail;
class FrmPick;

// The top window: a grid of despatches with a search box, New / Edit / Close buttons and a hidden
// right-click menu.
class FrmRegister : public Form {
public:
    // Column 0 holds the Id and is given width 0 in initializeComponent, so it is stored but not
    // shown.
    Grid flexMaster{*this, "flexMaster"};
    Label lblsearch{*this, "lblsearch"};
    TextBox txtsearch{*this, "txtsearch"};
    CommandButton cmdNew{*this, "cmdNew"};
    CommandButton cmdEdit{*this, "cmdEdit"};
    CommandButton cmdClose{*this, "cmdClose"};
    Menu mnuPopUp{*this, "mnuPopUp"};
    // The third argument makes Refresh a child of mnuPopUp, so it is the item shown when the
    // pop-up opens.
    Menu mnuRefresh{*this, "mnuRefresh", &mnuPopUp};
    // Copied from txtsearch on every KeyUp, so it always holds the box's text after the last key
    // released.
    std::string lastSearch;

    // Defined out of line at the end, because its New handler calls Forms::get<FrmPick>() and
    // needs the complete type.
    FrmRegister();

protected:
    void initializeComponent() override {
        setCaption("Direct Despatch (Goods Issued Note - GIN)");
        setKeyPreview(true);
        lblsearch.setCaption("&Search On:");
        cmdNew.setCaption("&New");
        cmdEdit.setCaption("&Edit");
        // Stays disabled until a click lands on a data row; see the grid's Click handler.
        cmdEdit.setEnabled(false);
        cmdClose.setCaption("&Close");
        mnuPopUp.setCaption("PopUpMenu");
        // Hidden from the menu bar, so it appears only through PopupMenu on a right click in the
        // grid.
        mnuPopUp.setVisible(false);
        mnuRefresh.setCaption("&Refresh");
        flexMaster.setCols(3);
        flexMaster.setFixedCols(0);
        flexMaster.setTextMatrix(0, 0, "Id");
        flexMaster.setTextMatrix(0, 1, "Despatch No");
        flexMaster.setTextMatrix(0, 2, "Remarks");
        flexMaster.setColWidth(0, 0);
        // One row leaves only the header, so the two AddItem calls become rows 1 and 2, each split
        // into three columns at the tabs.
        flexMaster.setRows(1);
        flexMaster.AddItem("1\tD-001\tfirst");
        // The remarks cell of row 2 holds an embedded line break.
        flexMaster.AddItem("2\tD-002\tline one\nline two");
    }
};

class FrmPick : public Form {
public:
    ListView lvwPending{*this, "lvwPending"};
    CommandButton cmdClose{*this, "cmdClose"};

    FrmPick() : Form("FrmPick") {
        Activate = [] { trail().push_back("FrmPick.Activate"); };
        Unload = [](int&) { trail().push_back("FrmPick.Unload"); };
        // A double-click and Enter (ascii 13) both lead to pick, so the keyboard and the mouse
        // take the same path.
        lvwPending.DblClick = [this] { pick(); };
        lvwPending.KeyPress = [this](int& ascii) {
            if (ascii == 13) pick();
        };
        cmdClose.Click = [this] { unload(); };
    }

    // Defined after FrmDetail, which it fills in and shows.
    void pick();

protected:
    void initializeComponent() override {
        setCaption("Pending Special Invoices");
        lvwPending.ColumnHeaders().Add("transferid");
        lvwPending.ColumnHeaders().Add("Transfer No");
        lvwPending.ColumnHeaders().Add("Confirmed");
        // The item's own text fills the first column (transferid); sub-items 1 and 2 fill Transfer
        // No and Confirmed. Item 8 is marked "No", so pick refuses it.
        ListItem& a = lvwPending.ListItems().Add("7");
        a.setSubItems(1, "SI/7");
        a.setSubItems(2, "Yes");
        ListItem& b = lvwPending.ListItems().Add("8");
        b.setSubItems(1, "SI/8");
        b.setSubItems(2, "No");
    }
};

class FrmDetail : public Form {
public:
    ComboBox cboShop{*this, "cboShop"};
    TextBox txtQty{*this, "txtQty"};
    TextBox txtRemarks{*this, "txtRemarks"};
    CommandButton cmdOk{*this, "cmdOk"};
    std::string invoice;  // set by the opener before Show
    // Set by a Change in either text box and cleared only by a completed save; while it is false,
    // QueryUnload closes without asking.
    bool modified = false;

    FrmDetail() : Form("FrmDetail") {
        // Logs invoice at load, so the opener has to assign it before Show for the value to appear
        // in the trail.
        Load = [this] { trail().push_back("FrmDetail.Load(invoice=" + invoice + ")"); };
        Activate = [] { trail().push_back("FrmDetail.Activate"); };
        cboShop.Click = [this] { trail().push_back("cboShop.Click(" + cboShop.Text() + ")"); };
        // Enter moves on with a Tab keystroke; digits and backspace (8) pass, and any other key is
        // set to 0 so it is dropped. For example '5' (53) stays, while 'a' (97) and '.' (46) both
        // become 0.
        txtQty.KeyPress = [](int& ascii) {
            if (ascii == 13) SendKeys("{TAB}");
            else if ((ascii < '0' || ascii > '9') && ascii != 8) ascii = 0;
        };
        txtQty.Change = [this] { modified = true; };
        txtRemarks.Change = [this] { modified = true; };
        txtRemarks.KeyPress = [](int& ascii) {
            if (ascii == 13) SendKeys("{TAB}");
        };
        cmdOk.Click = [this] { save(); };
        // The mode is logged first. An unmodified form closes without a prompt; Cancel sets cancel
        // to 1 and keeps the dialog open; Yes runs save; No lets the unload go on and the edits
        // are lost.
        QueryUnload = [this](int& cancel, int mode) {
            trail().push_back("FrmDetail.QueryUnload(" + std::to_string(mode) + ")");
            if (!modified) return;
            const int answer = MsgBox("Save Changes?", vbYesNoCancel + vbInformation, kCaption);
            if (answer == vbCancel) cancel = 1;
            else if (answer == vbYes) save();
        };
    }

    // Does nothing but warn and return focus to txtQty while the quantity is empty; answering No
    // to "Save?" leaves the dialog open and modified unchanged.
    void save() {
        if (txtQty.Text().empty()) {
            MsgBox("Enter Despatch Quantity", vbInformation, kCaption);
            txtQty.SetFocus();
            return;
        }
        if (MsgBox("Save?", vbYesNo + vbQuestion, kCaption) != vbYes) return;
        FrmRegister& reg = Forms::get<FrmRegister>();
        // The new row always gets Id 3, and the quantity and remarks share the third column.
        // Invoice SI/7, quantity 5 and remarks "ok" give "3\tSI/7\t5 ok".
        reg.flexMaster.AddItem("3\t" + invoice + "\t" + txtQty.Text() + " " + txtRemarks.Text());
        // Cleared before unload, so a QueryUnload raised while closing finds nothing modified and
        // does not ask again.
        modified = false;
        unload();
    }

protected:
    void initializeComponent() override {
        setCaption("Despatch");
        cboShop.setStyle(vbComboDropdownList);
        cboShop.AddItem("North");
        cboShop.AddItem("South");
    }
};

// Returns quietly with no selection; an unconfirmed row gets a message built from this form's
// caption ("Pending Special Invoices not Confirmed") and the list stays open.
inline void FrmPick::pick() {
    ListItem* item = lvwPending.SelectedItem();
    if (!item) return;
    if (item->SubItems(2) != "Yes") {
        MsgBox(Caption() + " not Confirmed", vbInformation, kCaption);
        return;
    }
    FrmDetail& detail = Forms::get<FrmDetail>();
    detail.invoice = item->SubItems(1);
    // Passing this as the owner ties the detail dialog to the pick list.
    detail.Show(vbModal, this);
    // Logged after Show returns, then the pick list unloads itself, so it closes whether the
    // detail was saved or not.
    trail().push_back("FrmPick: detail returned");
    unload();
}

inline FrmRegister::FrmRegister() : Form("FrmRegister") {
    Activate = [] { trail().push_back("FrmRegister.Activate"); };
    // The trail entry is pushed after the modal Show returns, which marks the point where the pick
    // list has closed.
    cmdNew.Click = [] {
        Forms::get<FrmPick>().Show(vbModal);
        trail().push_back("FrmRegister: pick returned");
    };
    cmdClose.Click = [this] { unload(); };
    // KeyPreview is set in initializeComponent, so this form-level handler sees keys typed in any
    // control.
    KeyPress = [this](int& ascii) {
        if (ascii == 4) flexMaster.SetFocus();  // Ctrl+D
    };
    flexMaster.MouseDown = [this](int button, int, float, float) {
        if (button == vbRightButton) PopupMenu(mnuPopUp);
    };
    flexMaster.MouseMove = [this](int, int, float, float) {
        // The tooltip follows the mouse and shows the text of the cell under it.
        flexMaster.setToolTipText(flexMaster.TextMatrix(flexMaster.MouseRow(), flexMaster.MouseCol()));
    };
    flexMaster.EnterCell = [this] { trail().push_back("EnterCell(" + std::to_string(flexMaster.Row()) + ")"); };
    // Row 0 is the header, so a click there disables Edit: Row() 0 gives false and Row() 2 gives
    // true.
    flexMaster.Click = [this] { cmdEdit.setEnabled(flexMaster.Row() >= 1); };
    // The entry carries the current time, so its text differs from run to run.
    mnuRefresh.Click = [] { trail().push_back("Refresh at " + vb::IsoDateTime(Now())); };
    txtsearch.KeyUp = [this](int&, int) { lastSearch = txtsearch.Text(); };
}

}  // namespace forms::test
