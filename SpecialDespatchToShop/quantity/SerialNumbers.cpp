// The serial numbers of a line in the quantity dialog: whether the item
// carries them, the serial numbers in stock (or those issued with the special
// invoice itself, which are only shown), the line's rows kept in the entry
// form's store, the check on OK and the hand-back to the store. Choosing
// serial numbers in the grid belongs with the grid's keyboard and mouse
// handling.

#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/entry/SessionContext.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "SpecialDespatchToShop/quantity/QuantityStatements.h"
#include "SpecialDespatchToShop/quantity/QuantityValues.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

void frmQuantity::ClearSerialGrid() {
    flxserialno.setRows(2);
    for (int col = colSerItemId; col <= colSerPackQuantity; ++col) flxserialno.setTextMatrix(1, col, "");
    flxserialno.setTextMatrix(1, colSerSlNo, "1");
    cboserialno.setVisible(false);
    txtquantitysl.setVisible(false);
}

void frmQuantity::PrepareSerialGrid() {
    ClearSerialGrid();
    frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
    const std::int32_t itemId = SelectedItemId();
    HasSerials = IsItemSerialNoActive(entry.adocon, itemId);
    if (HasSerials) LoadSerialStock(itemId, Session().EntryMode == "E" ? EditTransactionId : 0);
    ArrangeWindow(HasLocations, HasExpiry, HasSerials);

    // The rows handed back earlier for the item; a row without a serial
    // number makes the whole list void.
    const forms::Grid& store = entry.flxserial;
    int copied = 0;
    for (int r = 1; r < store.Rows(); ++r) {
        if (static_cast<std::int32_t>(vb::Val(store.TextMatrix(r, colSerItemId))) != itemId) continue;
        if (store.TextMatrix(r, colSerSerialNo).empty()) {
            flxserialno.setVisible(false);
            ClearSerialGrid();
            return;
        }
        ++copied;
        const int row = copied == 1 ? 1 : AppendGridRow(flxserialno);
        flxserialno.setTextMatrix(row, colSerSlNo, std::to_string(copied));
        for (int col = colSerSerialNo; col <= colSerPackQuantity; ++col)
            flxserialno.setTextMatrix(row, col, store.TextMatrix(r, col));
        flxserialno.setVisible(true);
        cboserialno.setVisible(false);
        txtquantitysl.setVisible(false);
    }
}

void frmQuantity::LoadSerialStock(std::int32_t itemId, std::int32_t transactionId) {
    db::Recordset rs = adocon.OpenRecordset(quantitysql::SerialStock(Session().GodownID, itemId, transactionId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    cboserialno.Clear();
    for (; !rs.Eof(); rs.MoveNext()) cboserialno.AddItem(vb::CStr(rs["SerialNo"]));
    if (rs.RecordCount() == 0) {
        rs.Close();
        forms::MsgBox(std::string(kNoSerialStock), forms::vbInformation, Session().MsgCaption);
        // Without serial numbers in stock the line cannot be despatched.
        cmdOk.setEnabled(false);
        return;
    }
    if (transactionId == 0) {
        rs.MoveFirst();
        SerialPackTypeId = static_cast<std::int32_t>(FigureOf(rs["PackingTypeID"]));
        SerialPackQty = static_cast<std::int32_t>(FigureOf(rs["PackingQty"]));
    }
    rs.Close();
}

void frmQuantity::RetrieveSerialListFromInvoice(std::int32_t itemId) {
    Trap(*this, "RetrieveSerialListFromInvoice", [&] {
        ClearSerialGrid();
        frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
        HasSerials = IsItemSerialNoActive(entry.adocon, itemId);
        ArrangeWindow(HasLocations, HasExpiry, HasSerials);

        const int invoiceIndex = entry.cboIssueNoteNo.ListIndex();
        const std::int32_t invoiceId = invoiceIndex < 0 ? 0 : entry.cboIssueNoteNo.ItemData(invoiceIndex);
        db::Recordset rs = adocon.OpenRecordset(quantitysql::InvoiceSerials(invoiceId, Session().GodownID, itemId),
                                                db::CursorType::Keyset, db::LockType::Optimistic);
        for (int k = 1; !rs.Eof(); rs.MoveNext(), ++k) {
            const int row = k == 1 ? 1 : AppendGridRow(flxserialno);
            flxserialno.setTextMatrix(row, colSerSlNo, std::to_string(k));
            flxserialno.setTextMatrix(row, colSerSerialNo, vb::CStr(rs["sidSerialNo"]));
            flxserialno.setTextMatrix(row, colSerQuantity, vb::CStr(rs["sidItemQty"]));
            flxserialno.setTextMatrix(row, colSerPackingTypeId, vb::CStr(rs["sidPackingTypeID"]));
            flxserialno.setTextMatrix(row, colSerPackQuantity, vb::CStr(rs["sidPackingQty"]));
        }
        rs.Close();
    });
}

double frmQuantity::SumSerialQuantity() const {
    double sum = 0;
    for (int row = 1; row < flxserialno.Rows(); ++row) sum += vb::Val(flxserialno.TextMatrix(row, colSerQuantity));
    return sum;
}

bool frmQuantity::CheckSerialRows() {
    const std::int32_t itemId = SelectedItemId();
    if (!IsItemSerialNoActive(forms::Forms::get<frmDespatchToShop>().adocon, itemId)) return false;
    const std::string& caption = Session().MsgCaption;

    std::string rowFault;
    int faultRow = 0, faultCol = 0;
    for (int row = 1; row < flxserialno.Rows(); ++row) {
        if (vb::Trim(flxserialno.TextMatrix(row, colSerSerialNo)).empty()) {
            rowFault = kSerialNoBlank;
            faultCol = colSerSerialNo;
        } else if (vb::Val(flxserialno.TextMatrix(row, colSerQuantity)) == 0) {
            rowFault = kInvalidQuantity;
            faultCol = colSerQuantity;
        }
        if (!rowFault.empty()) {
            faultRow = row;
            break;
        }
    }

    // The total comes first: a blank row is only reported once the
    // quantities add up.
    if (!SameQuantity(SumSerialQuantity(), vb::Val(txtGoodScan.Text()))) {
        forms::MsgBox(std::string(kSerialSumMismatch), forms::vbInformation, caption);
        flxserialno.setCol(colSerSerialNo);
        return true;
    }
    if (rowFault.empty()) {
        int repeat = 0;
        if (!FindDuplicateInGridColumn(flxserialno, colSerSerialNo, repeat)) return false;
        flxserialno.setRow(repeat);
        flxserialno.setCol(colSerSerialNo);
        forms::MsgBox(std::string(kSerialRepeated), forms::vbExclamation, caption);
        return true;
    }
    forms::MsgBox(rowFault, forms::vbExclamation, caption);
    flxserialno.setRow(faultRow);
    flxserialno.setCol(faultCol);
    if (flxserialno.Visible()) FocusIfPossible(flxserialno);
    return true;
}

void frmQuantity::StoreSerialRows(std::int32_t itemId) {
    if (flxserialno.Rows() < 2 || !flxserialno.Visible()) return;
    forms::Grid& store = forms::Forms::get<frmDespatchToShop>().flxserial;
    const std::string item = std::to_string(itemId);
    RemoveGridRowsMatching(store, colSerItemId, item);
    for (int row = 1; row < flxserialno.Rows(); ++row) {
        const int target = AppendGridRow(store);
        store.setTextMatrix(target, colSerSlNo, flxserialno.TextMatrix(row, colSerSlNo));
        store.setTextMatrix(target, colSerItemId, item);
        for (int col = colSerSerialNo; col <= colSerPackQuantity; ++col)
            store.setTextMatrix(target, col, flxserialno.TextMatrix(row, col));
    }
    ClearSerialGrid();
}

}  // namespace despatch
