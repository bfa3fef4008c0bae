/*
 * Shows two read-only lists for the selected entry line's item. On load, the item's barcode in the
 * line's packing type is looked up, and the lists are filled for that barcode in the session
 * godown: special invoices above and HQ issue notes below. Their quantity columns are then
 * rewritten through the entry lines' getConvertedPackQuantity for the line's packing type. With no
 * line selected the lists stay empty.
 */
#include "SpecialDespatchToShop/quantity/frmInvGodownItemDetails.h"

#include <string>
#include <vector>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/LineColumns.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/ReservationStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

/// Every "Shop" in text read as alias.
std::string withAlias(std::string text, const std::string& alias) { return vb::Replace(text, "Shop", alias); }

}  // namespace

frmInvGodownItemDetails::frmInvGodownItemDetails() : Form("frmInvGodownItemDetails") {
    Load = [this] { Trap(*this, "Form_Load", [&] { Form_Load(); }); };
    cmdClose.Click = [this] { Trap(*this, "cmdClose_Click", [&] { cmdClose_Click(); }); };
}

void frmInvGodownItemDetails::initializeComponent() {
    setCaption(std::string(kCaptionStart));
    setWidth(12200);
    setHeight(7200);

    // Each entry holds one list's title label, caption, list, top edge and column headers with
    // widths; the second list sits 3180 below the first.
    struct ListDesign {
        forms::Label* label;
        const char* caption;
        forms::ListView* list;
        int top;
        std::vector<std::pair<const char*, int>> columns;
    };
    const std::vector<ListDesign> lists{
        {&Label2, "Shop Special Invoices", &lvwSplInvGodownItemDetails, 120,
         {{"Sl.No", 600}, {"Shop Name", 2000}, {"Customer Name", 2400}, {"Inv.Type", 900}, {"Spl.Inv.No", 1500},
          {"Inv.Date", 2000}, {"Inv.Qty", 1100}, {"Confirmed", 1000}}},
        {&Label1, "HQ Issue Notes", &lvwHQIssueGodownItemDetails, 3300,
         {{"Sl.No", 600}, {"Shop Name", 2800}, {"IssueNoteNo.", 1800}, {"IssueNoteDate", 2000}, {"IssueQty", 1300},
          {"Confirmed", 1000}}},
    };
    for (const ListDesign& d : lists) {
        d.label->setCaption(d.caption);
        d.label->Move(120, d.top, 5000, 270);
        d.list->Move(120, d.top + 300, 11840, 2700);
        d.list->setView(forms::lvwReport);
        d.list->setFullRowSelect(true);
        d.list->setGridLines(true);
        d.list->setLabelEdit(1);  // manual: the lists only show
        for (const auto& [text, width] : d.columns) {
            // Only the two quantity columns are right-aligned.
            const bool quantity = std::string_view(text) == "Inv.Qty" || std::string_view(text) == "IssueQty";
            d.list->ColumnHeaders().Add(text, width, quantity ? forms::lvwColumnRight : forms::lvwColumnLeft);
        }
    }
    cmdClose.setCaption("&Close");
    cmdClose.Move(10760, 6240, 1200, 420);
    cmdClose.setCancel(true);
}

void frmInvGodownItemDetails::Form_Load() {
    SessionContext& session = Session();
    // A CommonDb of its own, on the quantity dialog's connection, runs the barcode look-up and
    // both fills.
    objCommonDb = CreateObject<suite::CommonDb>("CommonModule.clsCommonDB");
    objCommonDb->adocon = forms::Forms::get<frmQuantity>().adocon;
    if (session.FormColor) session.FormColor->Applyformcolor(*this);

    const forms::ListItem* line = vb::Required(Lines).LineList().SelectedItem();
    // With no selected line the form keeps its starting caption and empty lists.
    if (!line) return;
    strItemId = line->SubItems(colItemId);
    // The packing type chooses the barcode and is also the type the quantities are converted for.
    intPackingTypeId = vb::CInt(vb::Val(line->SubItems(colPackingTypeId)));
    setCaption(std::string(kCaptionStart) + line->SubItems(colItemName));

    const auto itemId = vb::CLng(vb::Val(strItemId));
    const vb::Variant found = LookUp(*objCommonDb, reservationsql::ItemBarcode(itemId, intPackingTypeId));
    // No barcode in the line's packing type: nothing can be found by it.
    const std::string barcode = found.isNull() || found.isEmpty() ? std::string() : vb::CStr(found);

    Fill(*objCommonDb, lvwSplInvGodownItemDetails, reservationsql::SpecialInvoices(barcode, session.GodownID));
    Fill(*objCommonDb, lvwHQIssueGodownItemDetails, reservationsql::HQIssues(barcode, session.GodownID));
    // The alias is applied after the fills and before conversion; the captions do not depend on
    // the rows.
    if (session.AliasEnabled) ApplyAliasCaptions();
    // kInvoiceQtyColumn and kIssueQtyColumn give the sub-item index of each list's quantity.
    ConvertQuantities(lvwSplInvGodownItemDetails, kInvoiceQtyColumn);
    ConvertQuantities(lvwHQIssueGodownItemDetails, kIssueQtyColumn);
}

void frmInvGodownItemDetails::ApplyAliasCaptions() {
    const std::string& alias = Session().AliasCaption1;
    Label2.setCaption(withAlias(Label2.Caption(), alias));
    for (forms::ListView* list : {&lvwSplInvGodownItemDetails, &lvwHQIssueGodownItemDetails}) {
        // Item(2) is the second header, "Shop Name" in both lists.
        forms::ColumnHeader& shopName = list->ColumnHeaders().Item(2);
        shopName.setText(withAlias(shopName.Text(), alias));
    }
}

// Each row's quantity cell is replaced by the converted value with three decimals, so 2.5 shows as
// "2.500". List items are numbered from 1.
void frmInvGodownItemDetails::ConvertQuantities(forms::ListView& list, int column) {
    DespatchLines& entry = vb::Required(Lines);
    const auto itemId = vb::CLng(vb::Val(strItemId));
    forms::ListItemCollection& rows = list.ListItems();
    for (int i = 1; i <= rows.Count(); ++i) {
        forms::ListItem& row = rows.Item(i);
        const double packs = entry.getConvertedPackQuantity(itemId, intPackingTypeId, vb::Val(row.SubItems(column)));
        row.setSubItems(column, vb::Format(packs, "0.000"));
    }
}

void frmInvGodownItemDetails::cmdClose_Click() { unload(); }

}  // namespace despatch
