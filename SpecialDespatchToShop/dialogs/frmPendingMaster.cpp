#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"

#include <string>
#include <vector>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/PendingStatements.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {


}  // namespace

frmPendingMaster::frmPendingMaster() : Form("frmPendingMaster") {
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    lvwPending.ColumnClick = [this](forms::ColumnHeader& ColumnHeader) {
        Trap(*this, "lvwPending_ColumnClick", [&] { lvwPending_ColumnClick(ColumnHeader); });
    };
    lvwPending.DblClick = [this] { Trap(*this, "lvwPending_DblClick", [&] { lvwPending_DblClick(); }); };
    lvwPending.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "lvwPending_KeyPress", [&] { lvwPending_KeyPress(KeyAscii); });
    };
    txtsearchtext.KeyPress = [this](int& KeyAscii) {
        Trap(*this, "txtsearchtext_KeyPress", [&] { txtsearchtext_KeyPress(KeyAscii); });
    };
    cmdClose.Click = [this] { Trap(*this, "cmdClose_Click", [&] { cmdClose_Click(); }); };
}

void frmPendingMaster::initializeComponent() {
    setCaption(std::string(kCaption));
    setWidth(9120);
    setHeight(6180);
    // The user may enlarge the window: the list takes the room.
    setBorderStyle(forms::vbSizable);

    lvwPending.Move(120, 900, 8760, 4200);
    lvwPending.setAnchor(forms::anchorAll);
    lvwPending.setView(forms::lvwReport);
    lvwPending.setFullRowSelect(true);
    lvwPending.setGridLines(true);
    lvwPending.setHideSelection(false);
    lvwPending.setLabelEdit(1);  // manual: the list is read-only
    forms::ColumnHeaderCollection& columns = lvwPending.ColumnHeaders();
    // The two ids ride along unseen: the pick reads them back.
    columns.Add("transferid", 0);
    columns.Add("Transfer No", 1700);
    columns.Add("Date", 1200);
    columns.Add("From", 2400);
    // Hours and minutes come padded to fixed widths, so they line up on the right.
    columns.Add("Elapsed Time", 1900, forms::lvwColumnRight);
    columns.Add("Confirmed", 1100);
    columns.Add("shopid", 0);

    fraSearch.setCaption("Search");
    fraSearch.Move(120, 60, 5520, 720);
    lblSearch.setContainer(&fraSearch);
    lblSearch.setCaption("Search ");
    lblSearch.Move(120, 330, 720, 255);
    txtsearchtext.setContainer(&fraSearch);
    txtsearchtext.setToolTipText("Press Enter to find the first row with a column starting with this text");
    txtsearchtext.Move(840, 270, 4500, 315);

    // The legend: a swatch in each row colour beside its meaning.
    lblBlue.setBackStyle(1);
    lblBlue.Move(5880, 210, 240, 210);
    Label4.setCaption("Confirmed");
    Label4.Move(6240, 180, 1300, 255);
    lblBlack.setBackStyle(1);
    lblBlack.Move(5880, 510, 240, 210);
    lblNotConfrm.setCaption("Not Confirmed");
    lblNotConfrm.Move(6240, 480, 1500, 255);

    cmdClose.setCaption("Close");
    cmdClose.setCancel(true);
    cmdClose.Move(7680, 5280, 1200, 420);
    cmdClose.setAnchor(forms::anchorRight | forms::anchorBottom);
}

// ---- load -----------------------------------------------------------------------------------

void frmPendingMaster::Form_Load() {
    SessionContext& session = Session();

    objCommonDb = CreateObject<suite::CommonDb>("CommonModule.clscommondb");
    objCommonGen = CreateObject<suite::CommonGen>(kProgIdCommonGen);
    objCommonDb->adocon = adocon;
    if (session.FormColor) session.FormColor->Applyformcolor(*this);
    // The swatches show the list's own colours, which the scheme knows nothing of.
    lblBlue.setBackColor(kConfirmedColor);
    lblBlack.setBackColor(kNotConfirmedColor);

    Fill(*objCommonDb, lvwPending, pendingsql::PendingInvoices(session.GodownID));

    // Confirmed invoices first.
    lvwPending.setSortKey(colConfirmed);
    lvwPending.setSortOrder(forms::lvwDescending);
    lvwPending.setSorted(true);

    const forms::ListItemCollection& items = lvwPending.ListItems();
    for (int i = 1; i <= items.Count(); ++i) colourlistview(items(i).SubItems(colConfirmed), i);
}

void frmPendingMaster::colourlistview(std::string_view confirmed, int index) {
    if (confirmed != "Yes") return;
    forms::ListItem& item = lvwPending.ListItems()(index);
    for (int i = 1; i < lvwPending.ColumnHeaders().Count(); ++i) item.ListSubItems(i).setForeColor(kConfirmedColor);
}

// ---- sorting and search --------------------------------------------------------------------

void frmPendingMaster::lvwPending_ColumnClick(forms::ColumnHeader& ColumnHeader) {
    lvwPending.setSortKey(ColumnHeader.Index() - 1);
    lvwPending.setSortOrder(forms::lvwAscending);
    lvwPending.setSorted(true);
}

void frmPendingMaster::txtsearchtext_KeyPress(int& KeyAscii) {
    if (KeyAscii != forms::vbKeyReturn) return;
    // The search runs over the rows already listed: the typed text never reaches the database.
    forms::ListItem* found =
        lvwPending.FindItem(vb::Trim(txtsearchtext.Text()), forms::lvwSubItem, 1, forms::lvwPartial);
    if (!found) {
        forms::MsgBox(std::string(kNoMatch), forms::vbInformation, Session().MsgCaption);
        return;
    }
    found->EnsureVisible();
    found->setSelected(true);
    lvwPending.SetFocus();
}

// ---- picking an invoice ------------------------------------------------------------------------

void frmPendingMaster::lvwPending_DblClick() { OpenSelectedInvoice(); }

void frmPendingMaster::lvwPending_KeyPress(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn) OpenSelectedInvoice();
}

forms::ListItem& frmPendingMaster::selectedRow() {
    return vb::Required(lvwPending.SelectedItem());
}

void frmPendingMaster::OpenSelectedInvoice() {
    SessionContext& session = Session();
    // An empty list has nothing to pick: no entry mode, no logged time, no
    // error report.
    if (!lvwPending.SelectedItem()) return;
    const std::string confirmed = selectedRow().SubItems(colConfirmed);

    if (confirmed != "Yes") {
        forms::MsgBox(Caption() + std::string(kNotConfirmed), forms::vbInformation, session.MsgCaption);
        return;
    }

    // The list shows invoices another transaction took over; the entry form
    // offers none of them, so they are refused here rather than opened blank.
    const std::int32_t invoiceId = vb::CLng(vb::Val(selectedRow().Text()));
    const std::int32_t shopId = vb::CLng(vb::Val(selectedRow().SubItems(colShopId)));
    if (InvoiceIsUsed(invoiceId, shopId)) {
        forms::MsgBox(selectedRow().SubItems(colTransferNo) + std::string(kInvoiceUsed), forms::vbInformation,
                      session.MsgCaption);
        return;
    }

    {
        const forms::BusyPointer busy;
        session.UserAuditing->LoggedTime = forms::Now();
        session.EntryMode = "N";
    }

    frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
    // With no previous invoice text, choosing the invoice asks nothing.
    entry.strPrevIssueNoteNo = "";
    // Choosing by value runs the lists' click handlers: the shop's invoices, then the invoice's lines.
    objCommonGen->selectcomboitembyValue(entry.cboShop, shopId);
    objCommonGen->selectcomboitembyValue(entry.cboIssueNoteNo, invoiceId);
    entry.Show(forms::vbModal, this);
    unload();
}

bool frmPendingMaster::InvoiceIsUsed(std::int32_t invoiceId, std::int32_t shopId) {
    db::Recordset rs = adocon.OpenRecordset(pendingsql::InvoiceUsed(invoiceId, shopId), db::CursorType::Static,
                                            db::LockType::ReadOnly);
    const bool used = !rs.Eof() && !rs["ihused"].isNull() && vb::CBool(rs["ihused"]);
    rs.Close();
    return used;
}

void frmPendingMaster::cmdClose_Click() { unload(); }

}  // namespace despatch
