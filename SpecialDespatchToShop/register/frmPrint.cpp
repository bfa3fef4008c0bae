/*
 * Builds the print dialog and routes its OK button. Form_Load fills both range lists with the same
 * despatches, starting from the date in the register's current row, showing each despatch number
 * and keeping its id as item data. OK with Windows Print checks the From and To lists and calls
 * the report printers. With To Printer or To Screen it has the register's PrintBill write the text
 * note of the current row's despatch; To Screen then opens ScreenPrintFile in the text viewer.
 * Every event handler runs inside Trap under its handler's name.
 */
#include "SpecialDespatchToShop/register/frmPrint.h"

#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/PrintStatements.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "SpecialDespatchToShop/register/TextPrint.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

frmPrint::frmPrint() : Form("frmPrint") {
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    KeyPress = [this](int& KeyAscii) {
        Trap(*this, "Form_KeyPress", [&] {
            // Because initializeComponent sets KeyPreview, the form sees Escape before the focused
            // control does, so Escape closes the dialog from any control.
            if (KeyAscii == forms::vbKeyEscape) unload();
        });
    };
    cmdOk.Click = [this] { Trap(*this, "cmdOk_Click", [&] { cmdOk_Click(); }); };
    cmdCancel.Click = [this] { Trap(*this, "cmdCancel_Click", [&] { unload(); }); };
}

void frmPrint::initializeComponent() {
    setCaption("Print");
    setKeyPreview(true);
    setWidth(5400);
    setHeight(3300);

    fraPrint.Move(120, 60, 2520, 1860);
    optPrint.setContainer(&fraPrint);
    optPrint.setCaption("To Printer");
    optPrint.Move(240, 300, 2100, 300);
    optScreen.setContainer(&fraPrint);
    optScreen.setCaption("To Screen");
    optScreen.Move(240, 780, 2100, 300);
    optwindowsprint.setContainer(&fraPrint);
    optwindowsprint.setCaption("Windows Print");
    optwindowsprint.Move(240, 1260, 2100, 300);
    // To Printer is the default choice.
    optPrint.setValue(true);

    Frame1.Move(2760, 60, 2460, 1860);
    lblFrom.setContainer(&Frame1);
    lblFrom.setCaption("From");
    lblFrom.Move(180, 360, 600, 300);
    cboFrom.setContainer(&Frame1);
    // In dropdown-list style the user can only pick an entry, so ListIndex -1 means that nothing
    // has been chosen.
    cboFrom.setStyle(forms::vbComboDropdownList);
    cboFrom.Move(780, 300, 1500, 315);
    lblTo.setContainer(&Frame1);
    lblTo.setCaption("To");
    lblTo.Move(180, 960, 600, 300);
    CboTo.setContainer(&Frame1);
    CboTo.setStyle(forms::vbComboDropdownList);
    CboTo.Move(780, 900, 1500, 315);

    cmdOk.setCaption("&OK");
    cmdOk.setDefault(true);
    cmdOk.Move(2760, 2160, 1200, 420);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
    cmdCancel.Move(4020, 2160, 1200, 420);
}

void frmPrint::Form_Load() {
    const SessionContext& session = Session();
    if (session.FormColor) session.FormColor->Applyformcolor(*this);

    FrmMaster& master = forms::Forms::get<FrmMaster>();
    // The despatch date text is taken from the register's grid at its current row and reformatted
    // as yyyy/mm/dd before it goes into the range query.
    const std::string dateText = master.flexMaster.TextMatrix(master.flexMaster.Row(), FrmMaster::colDespatchDate);
    const std::string fromDate = vb::Format(vb::Variant(vb::CDate(vb::Variant(dateText))), "yyyy/mm/dd");
    db::Recordset rs = master.adocon.OpenRecordset(printsql::RangeDespatches(fromDate, session.GodownID),
                                                   db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    // Each row goes into both lists at matching positions, so the id stored as ItemData is what
    // cmdOk_Click compares, not the despatch number that is shown.
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string number = vb::CStr(rs["dhDespatchNo"]);
        const std::int32_t id = vb::CLng(rs["dhDespatchid"]);
        cboFrom.AddItem(number);
        cboFrom.setItemData(cboFrom.NewIndex(), id);
        CboTo.AddItem(number);
        CboTo.setItemData(CboTo.NewIndex(), id);
    }
    rs.Close();
}

void frmPrint::cmdOk_Click() {
    const std::string& caption = Session().MsgCaption;
    if (optwindowsprint.Value()) {
        // Neither list picked prints the current despatch and both picked prints the range. If
        // only one is picked, a message appears and focus moves to the empty list.
        const bool from = cboFrom.ListIndex() >= 0;
        const bool to = CboTo.ListIndex() >= 0;
        if (!from && !to) {
            WIndowsPrint();
        } else if (from && to) {
            const std::int32_t fromId = cboFrom.ItemData(cboFrom.ListIndex());
            const std::int32_t toId = CboTo.ItemData(CboTo.ListIndex());
            // Ids are compared, so From id 40 with To id 37 is refused. Equal ids are accepted and
            // give a range of one despatch.
            if (toId < fromId) {
                forms::MsgBox(std::string(kToGreaterThanFrom), forms::vbInformation, caption);
                CboTo.SetFocus();
            } else {
                WIndowsPrintWithRange(fromId, toId);
            }
        } else if (to) {
            forms::MsgBox(std::string(kSelectFrom), forms::vbInformation, caption);
            cboFrom.SetFocus();
        } else {
            forms::MsgBox(std::string(kSelectTo), forms::vbInformation, caption);
            CboTo.SetFocus();
        }
        // This return keeps Windows Print from also running the text-note path below.
        return;
    }
    if (!optScreen.Value() && !optPrint.Value()) return;

    FrmMaster& master = forms::Forms::get<FrmMaster>();
    // The despatch id comes from the grid's id column text at the current row, passed through Val
    // and CLng.
    const std::int32_t id =
        vb::CLng(vb::Val(master.flexMaster.TextMatrix(master.flexMaster.Row(), FrmMaster::colDespatchId)));
    bool printed = false;
    {
        // The busy pointer is scoped to PrintBill alone, so it is restored before any message box
        // that follows.
        const forms::BusyPointer busy;
        printed = master.PrintBill(id);
    }
    // When PrintBill returns false the dialog stays open, so the user can choose again or cancel.
    if (!printed) return;
    if (optScreen.Value() &&
        forms::platform().StartProgram(std::string(kTextViewer), {ScreenPrintFile()}) == 0) {
        forms::MsgBox("The despatch note was written to " + ScreenPrintFile() +
                          ", but the text viewer could not be started.",
                      forms::vbExclamation, caption);
    }
    unload();
}

}  // namespace despatch
