// The batch and expiry breakdown of the quantity dialog: whether the line's
// item is expiry-tracked, the batches in stock, the line's rows kept in the
// entry form's store, the checks on OK and the hand-back to the store.
// Editing the grid by hand (the in-cell batch list and quantity editor)
// belongs with the grid's keyboard and mouse handling.

#include <string>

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

void frmQuantity::ClearExpiryGrid() {
    flxexpiry.setRows(2);
    for (int col = 0; col < flxexpiry.Cols(); ++col) flxexpiry.setTextMatrix(1, col, "");
    flxexpiry.setTextMatrix(1, colExpSlNo, "1");
    cbobatchno.setVisible(false);
    txtexpiryqty.setVisible(false);
}

void frmQuantity::PrepareExpiryGrid() {
    ClearExpiryGrid();
    frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
    const std::int32_t itemId = SelectedItemId();
    HasExpiry = ItemHasExpiry(entry.adocon, itemId);
    ArrangeWindow(HasLocations, HasExpiry, HasSerials);
    if (!HasExpiry) return;

    FillBatchList(itemId, SelectedLineDespatchQuantity(), EditTransactionId);

    // The rows handed back earlier for the item, renumbered; a row without an
    // expiry date ends them.
    const forms::Grid& store = entry.flxexpiry;
    int found = 0;
    for (int r = 1; r < store.Rows(); ++r) {
        if (static_cast<std::int32_t>(vb::Val(store.TextMatrix(r, colExpItemId))) != itemId) continue;
        if (store.TextMatrix(r, colExpExpiryDate).empty()) break;
        ++found;
        const int row = found == 1 ? 1 : AppendGridRow(flxexpiry);
        flxexpiry.setTextMatrix(row, colExpSlNo, std::to_string(found));
        for (int col = colExpBatchNo; col <= colExpQuantityCopy; ++col)
            flxexpiry.setTextMatrix(row, col, store.TextMatrix(r, col));
    }
    flxexpiry.setVisible(true);
    cbobatchno.setVisible(false);
    txtexpiryqty.setVisible(false);
}

void frmQuantity::FillBatchList(std::int32_t itemId, double /*quantity*/, std::int32_t transactionId) {
    db::Recordset rs = adocon.OpenRecordset(quantitysql::BatchList(Session().GodownID, itemId, transactionId),
                                            db::CursorType::Keyset, db::LockType::Optimistic);
    if (rs.Eof()) {
        rs.Close();
        forms::MsgBox(std::string(kNoBatchStock), forms::vbInformation, Session().MsgCaption);
        return;
    }
    cbobatchno.Clear();
    // A batch held with several expiry dates is listed once per date.
    for (; !rs.Eof(); rs.MoveNext()) cbobatchno.AddItem(vb::CStr(rs["eadbatchno"]));
    rs.Close();
    if (transactionId == 0 && flxexpiry.Rows() > 2) flxexpiry.RemoveItem(1);
}

double frmQuantity::SumExpiryQuantity() const {
    double sum = 0;
    for (int row = 1; row < flxexpiry.Rows(); ++row) sum += vb::Val(flxexpiry.TextMatrix(row, colExpQuantity));
    return sum;
}

bool frmQuantity::ValidateExpiryRows() {
    const std::int32_t itemId = SelectedItemId();
    if (!ItemHasExpiry(forms::Forms::get<frmDespatchToShop>().adocon, itemId)) return false;
    const std::string& caption = Session().MsgCaption;

    auto fault = [&](std::string_view message, int row, int col) {
        forms::MsgBox(std::string(message), forms::vbExclamation, caption);
        flxexpiry.setRow(row);
        flxexpiry.setCol(col);
        FocusIfPossible(flxexpiry);
        return true;
    };
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        if (flxexpiry.TextMatrix(row, colExpBatchNo).empty()) return fault(kBatchNoBlank, row, colExpBatchNo);
        if (vb::Val(flxexpiry.TextMatrix(row, colExpQuantity)) <= 0)
            return fault(kInvalidQuantity, row, colExpQuantity);
    }
    int repeat = 0;
    if (FindDuplicateInGridColumn(flxexpiry, colExpBatchNo, repeat)) return fault(kBatchRepeated, repeat, colExpBatchNo);

    // A batch's stock is counted in whole units; a batch without stock keeps
    // the figure of the row before it.
    std::int32_t stock = 0;
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        const std::string batch = flxexpiry.TextMatrix(row, colExpBatchNo);
        db::Recordset rs = adocon.OpenRecordset(
            quantitysql::BatchStock(Session().GodownID, itemId, batch, EditTransactionId), db::CursorType::Keyset,
            db::LockType::Optimistic);
        if (!rs.Eof()) stock = vb::CLng(vb::Variant(FigureOf(rs["qty"])));
        rs.Close();
        if (vb::Val(flxexpiry.TextMatrix(row, colExpQuantity)) > stock) {
            forms::MsgBox(std::string(kBatchStockExceededStart) + vb::Format(static_cast<double>(stock), "0.00##") +
                              std::string(kBatchStockExceededMiddle) + batch,
                          forms::vbInformation, caption);
            FocusIfPossible(flxexpiry);
            return true;
        }
    }
    return false;
}

void frmQuantity::SaveExpiryRows(std::int32_t itemId) {
    if (!flxexpiry.Visible()) {
        forms::MsgBox(std::string(kExpiryGridHidden), forms::vbInformation, Session().MsgCaption);
        ExpirySaved = false;
        return;
    }
    forms::Grid& store = forms::Forms::get<frmDespatchToShop>().flxexpiry;
    const std::string item = std::to_string(itemId);
    RemoveGridRowsMatching(store, colExpItemId, item);
    const std::string packingTypeId = std::to_string(ChosenPackingTypeId());
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        const int target = AppendGridRow(store);
        store.setTextMatrix(target, colExpSlNo, flxexpiry.TextMatrix(row, colExpSlNo));
        store.setTextMatrix(target, colExpExpiryDate, flxexpiry.TextMatrix(row, colExpExpiryDate));
        store.setTextMatrix(target, colExpQuantity, flxexpiry.TextMatrix(row, colExpQuantity));
        store.setTextMatrix(target, colExpPackingTypeId, packingTypeId);
        store.setTextMatrix(target, colExpQuantityCopy, flxexpiry.TextMatrix(row, colExpQuantity));
        store.setTextMatrix(target, colExpBatchNo, flxexpiry.TextMatrix(row, colExpBatchNo));
        store.setTextMatrix(target, colExpItemId, item);
    }
    ExpirySaved = true;
}

}  // namespace despatch
