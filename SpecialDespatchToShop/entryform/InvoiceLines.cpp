// The entry form's shop and special invoice choice, the despatch lines in
// lvwDespatch, the stock-out list and the pack conversion of quantities.

#include <string>
#include <vector>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/entryform/PackConversion.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

/// The item data of the selected entry, 0 when none is selected.
std::int32_t selectedId(const forms::ComboBox& combo) {
    const int index = combo.ListIndex();
    return index < 0 ? 0 : combo.ItemData(index);
}

}  // namespace

// The ihInvoiceId stored as item data when the pending invoices were listed, or 0 while no invoice
// is chosen.
std::int32_t frmDespatchToShop::ChosenInvoiceId() const { return selectedId(cboIssueNoteNo); }

// ---- shop ----------------------------------------------------------------------------------

void frmDespatchToShop::cboShop_Click() {
    if (cboShop.ListIndex() < 0) return;
    forms::BusyPointer busy(*this);
    SessionContext& session = Session();
    // Only a new despatch may change its shop. Choosing the shop already shown stops here and
    // keeps its lines, and the revert at the prompt below also lands here.
    if (session.EntryMode != "N" || cboShop.Text() == strPrevShop) return;

    // The clerk is asked only when lines would be lost; with an empty list the change goes ahead
    // silently.
    if (lvwDespatch.ListItems().Count() >= 1) {
        const int answer = forms::MsgBox(std::string(kShopChangeQuestion), forms::vbYesNo + forms::vbQuestion,
                                         session.MsgCaption);
        if (answer == forms::vbNo) {
            // Choosing the previous shop again runs this handler once more, which stops at once.
            session.CommonGen->SelectComboItemByName(cboShop, strPrevShop);
            return;
        }
    }

    // The shop now shown is the one a later change starts from, even while
    // the list keeps the focus.
    strPrevShop = cboShop.Text();
    // The invoices, lines and stock-outs all depend on the shop, so they are dropped before the
    // new shop's invoices are listed.
    cboIssueNoteNo.Clear();
    lvwDespatch.ListItems().Clear();
    lvwStockOutItems.ListItems().Clear();
    fraStockOutItem.setVisible(false);
    // The breakdowns belonged to the lines just dropped.
    ResetStoreGrids();

    // Each pending invoice of the shop in the session's godown is added with its number as text
    // and its id as item data, which selectedId reads back. With no pending invoices the list
    // stays empty.
    db::Recordset rs = adocon.OpenRecordset(entrysql::ShopPendingInvoices(session.GodownID, selectedId(cboShop)),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    if (rs.Eof()) {
        cboIssueNoteNo.Clear();
    } else {
        for (; !rs.Eof(); rs.MoveNext()) {
            cboIssueNoteNo.AddItem(vb::CStr(rs["IhInvoiceNo"]));
            cboIssueNoteNo.setItemData(cboIssueNoteNo.NewIndex(), vb::CLng(rs["ihInvoiceId"]));
        }
    }
    rs.Close();
}

// ---- special invoice ----------------------------------------------------------------------------

void frmDespatchToShop::cboIssueNoteNo_Click() {
    if (cboIssueNoteNo.ListIndex() < 0) return;
    forms::BusyPointer busy(*this);
    SessionContext& session = Session();
    const std::int32_t invoiceId = selectedId(cboIssueNoteNo);
    const std::int32_t shopId = selectedId(cboShop);

    auto loadReferenceRemarks = [&] {
        db::Recordset rs = adocon.OpenRecordset(entrysql::InvoiceRemarks(invoiceId, shopId), db::CursorType::Keyset,
                                                db::LockType::Optimistic);
        if (!rs.Eof()) txtRefRemarks.setText(vb::CStr(rs["Ihremarks"]));
        rs.Close();
    };

    // In edit mode this returns before the same-invoice check and the prompt, so a click never
    // reloads or drops the saved lines.
    if (session.EntryMode == "E") {
        // The invoice of a saved despatch never changes: only its remarks are shown.
        loadReferenceRemarks();
        return;
    }

    // Choosing the invoice already shown changes nothing, and the revert at the prompt below also
    // ends here.
    if (cboIssueNoteNo.Text() == strPrevIssueNoteNo) return;
    // The clerk is asked only when an earlier invoice was taken, meaning strPrevIssueNoteNo is not
    // blank.
    if (!vb::Trim(strPrevIssueNoteNo).empty()) {
        const int answer = forms::MsgBox(std::string(kInvoiceChangeQuestion), forms::vbYesNo + forms::vbQuestion,
                                         session.MsgCaption);
        if (answer == forms::vbNo) {
            session.CommonGen->SelectComboItemByName(cboIssueNoteNo, strPrevIssueNoteNo);
            return;
        }
    }

    // The old lines and their breakdowns go before the new invoice is loaded. The remembered
    // invoice is updated only after the load, so a refusal above keeps the previous one.
    lvwDespatch.ListItems().Clear();
    ResetStoreGrids();
    DisplaySpecialInvoiceItems(invoiceId);
    loadReferenceRemarks();
    strPrevIssueNoteNo = cboIssueNoteNo.Text();

    // An invoice with lines enables the list and recomputes the stock-outs into a cleared list.
    // One with no lines disables the list and drops the choice, so nothing can be despatched
    // against it.
    if (lvwDespatch.ListItems().Count() > 0) {
        lvwDespatch.setEnabled(true);
        lvwStockOutItems.ListItems().Clear();
        DisplayStockOutItems();
    } else {
        lvwDespatch.setEnabled(false);
        cboIssueNoteNo.setListIndex(-1);
    }
}

// LookUp works through commonDb.strTableName, so the caller's table name is saved and restored
// around it. A missing or null shipment gives 0.
std::int32_t frmDespatchToShop::SmallestShipmentId() {
    suite::CommonDb& commonDb = *Session().CommonDb;
    const std::string tableName = commonDb.strTableName;
    const vb::Variant shipment = LookUp(commonDb, entrysql::SmallestShipment());
    commonDb.strTableName = tableName;
    return vb::CLng(vb::NumberOrZero(shipment));
}

void frmDespatchToShop::DisplaySpecialInvoiceItems(std::int32_t invoiceId) {
    SessionContext& session = Session();
    const std::int32_t shipmentId = SmallestShipmentId();
    // Every line is loaded for the chosen invoice, this godown, the selected shop and the smallest
    // shipment id.
    Fill(*session.CommonDb, lvwDespatch,
         entrysql::InvoiceLines(invoiceId, session.GodownID, selectedId(cboShop), shipmentId));
}

// Rebuilds lvwDespatch from the saved despatch being edited. The lines are numbered from 1 in
// recordset order. The location is the fixed text "Location Name", the shipment number is blank,
// and every line gets the same smallest shipment id.
void frmDespatchToShop::DisplayDespatchedItemsWithOutShipment() {
    SessionContext& session = Session();
    suite::CommonDb& commonDb = *session.CommonDb;
    const std::string shipmentId = std::to_string(SmallestShipmentId());

    db::Recordset rs = adocon.OpenRecordset(entrysql::SavedDespatchLines(session.GodownID, EditedDespatchId()),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    forms::ListItemCollection& lines = lvwDespatch.ListItems();
    lines.Clear();
    for (int lineNo = 1; !rs.Eof(); rs.MoveNext(), ++lineNo) {
        const std::int32_t itemId = vb::CLng(rs["dditemid"]);
        const std::string packingTypeId = vb::CStr(rs["ddPackingTypeID"]);
        const double invoiceQty = vb::NumberOrZero(rs["ddinvqty"]);
        const double goodQty = vb::NumberOrZero(rs["ddItemGoodQty"]);
        const double packQty = vb::NumberOrZero(rs["ddPackQty"]);

        forms::ListItem& line = lines.Add(std::to_string(lineNo));
        line.setSubItems(colLocation, "Location Name");
        line.setSubItems(colShipmentNo, " ");
        line.setSubItems(colItemCode, vb::CStr(LookUp(commonDb, entrysql::ItemCode(itemId))));
        line.setSubItems(colItemName, vb::CStr(LookUp(commonDb, entrysql::ItemDescription(itemId))));
        // Units per pack times the packs invoiced.
        line.setSubItems(colInvoiceConvertedQty, packQty > 0 ? vb::Format(goodQty / packQty * invoiceQty, "#0.000") : "");
        line.setSubItems(colPackingTypeName,
                         vb::CStr(LookUp(commonDb, entrysql::PackingTypeCode(vb::CLng(vb::Val(packingTypeId))))));
        line.setSubItems(colInvoiceQty, vb::Format(rs["ddinvqty"], "#0.000"));
        line.setSubItems(colDespatchConvertedQty, vb::Format(rs["ddItemGoodQty"], "#0.000"));
        line.setSubItems(colDespatchQty, vb::Format(rs["ddPackQty"], "#0.000"));
        line.setSubItems(colItemId, std::to_string(itemId));
        line.setSubItems(colShipmentId, shipmentId);
        line.setSubItems(colCostPrice, vb::CStr(rs["ddCostedPrice"]));
        line.setSubItems(colPackingTypeId, packingTypeId);
        line.setSubItems(colUnit, vb::CStr(rs["UnitCode"]));
    }
    rs.Close();
}

// ---- quantities of an item over its lines ------------------------------------------------------

const std::vector<const forms::ListItem*>& frmDespatchToShop::LinesOfItem(std::int32_t itemId) const {
    // The map from item id to lines is rebuilt whenever the collection's revision changes, so
    // added or removed lines are seen. The cached pointers last only until the next change. An
    // item id that does not parse counts as 0, and an unknown item gets the shared empty vector.
    const forms::ListItemCollection& lines = lvwDespatch.ListItems();
    if (LinesByItemRevision != lines.revision()) {
        LinesByItem.clear();
        for (int i = 1; i <= lines.Count(); ++i) {
            const forms::ListItem& line = lines.Item(i);
            LinesByItem[vb::CLng(vb::Val(line.SubItems(colItemId)))].push_back(&line);
        }
        LinesByItemRevision = lines.revision();
    }
    static const std::vector<const forms::ListItem*> none;
    const auto found = LinesByItem.find(itemId);
    return found == LinesByItem.end() ? none : found->second;
}

// Sums the despatch quantity over the item's lines, skipping the line passed as except so a caller
// can total the others; pass nullptr to count them all.
double frmDespatchToShop::ItemDespatchQuantity(std::int32_t itemId, const forms::ListItem* except) const {
    double total = 0;
    for (const forms::ListItem* line : LinesOfItem(itemId))
        if (line != except) total += vb::Val(line->SubItems(colDespatchQty));
    return total;
}

int frmDespatchToShop::ItemLineCount(std::int32_t itemId) const { return static_cast<int>(LinesOfItem(itemId).size()); }

// The 1-based list index of the item's first line in list order, or 0 when the item has no line.
int frmDespatchToShop::FirstLineOfItem(std::int32_t itemId) const {
    const std::vector<const forms::ListItem*>& lines = LinesOfItem(itemId);
    return lines.empty() ? 0 : lines.front()->Index();
}

// ---- stock-out list --------------------------------------------------------------------------------

void frmDespatchToShop::DisplayStockOutItems() {
    // Does not clear lvwStockOutItems itself, so callers clear it first, as the invoice click
    // does. Each line's invoice quantity is compared with the godown stock converted into packs of
    // that line's packing type.
    SessionContext& session = Session();
    const bool editing = session.EntryMode == "E";
    const forms::ListItemCollection& lines = lvwDespatch.ListItems();

    double stock = 0;
    int stockOutNo = 0;
    for (int i = 1; i <= lines.Count(); ++i) {
        const forms::ListItem& line = lines.Item(i);
        const std::int32_t itemId = vb::CLng(vb::Val(line.SubItems(colItemId)));
        const auto packingTypeId = vb::CInt(vb::Val(line.SubItems(colPackingTypeId)));

        db::Recordset rs = adocon.OpenRecordset(entrysql::GodownItemStock(itemId, session.GodownID),
                                                db::CursorType::Keyset, db::LockType::Optimistic);
        // No stock row counts as 0 packs.
        stock = rs.Eof() ? 0.0 : getConvertedPackQuantity(itemId, packingTypeId, vb::NumberOrZero(rs["gsstock"]));
        rs.Close();

        const double invoiceQty = vb::Val(line.SubItems(colInvoiceQty));
        // What an edited despatch took is back in stock once it is saved again.
        if (editing) stock += invoiceQty;
        const double shortage = invoiceQty - stock;
        if (shortage > 0) {
            ++stockOutNo;
            session.CommonDb->fnInsertListview(lvwStockOutItems,
                                               {stockOutNo, line.SubItems(colItemCode), line.SubItems(colItemName),
                                                stock, invoiceQty, shortage});
        }
    }
    // The frame and list show only when at least one line is short.
    fraStockOutItem.setVisible(stockOutNo > 0);
    lvwStockOutItems.setVisible(stockOutNo > 0);
}

// ---- tool tips ------------------------------------------------------------------------------------

void frmDespatchToShop::lvwDespatch_ItemClick(forms::ListItem& Item) {
    // The tooltip shows the converted quantities grouped with up to 8 decimals, so 1234.5 shows as
    // "1,234.500". Blank cells keep their earlier tooltip.
    for (int column : {colInvoiceConvertedQty, colDespatchConvertedQty}) {
        const std::string text = Item.SubItems(column);
        if (!text.empty()) Item.ListSubItems(column).setToolTipText(vb::Format(vb::Val(text), "###,###,##0.000#####"));
    }
    for (int column : {colLocation, colItemName}) Item.ListSubItems(column).setToolTipText(Item.SubItems(column));
}

// ---- pack conversion --------------------------------------------------------------------------------

double frmDespatchToShop::getConvertedQuantity(std::int32_t itemId, std::int16_t packingTypeId, double quantity) {
    // Packs to base units through the capacity row on adocon; 0 when the item has no row for the
    // packing type.
    return ToBaseUnits(ReadPackCapacity(adocon, itemId, packingTypeId), quantity);
}

double frmDespatchToShop::getConvertedPackQuantity(std::int32_t itemId, std::int16_t packingTypeId, double quantity) {
    // Base units to packs, rounded; 0 without a capacity row, and the quantity unchanged when a
    // pack holds 0 units.
    return ToPackQuantity(ReadPackCapacity(adocon, itemId, packingTypeId), quantity);
}

}  // namespace despatch
