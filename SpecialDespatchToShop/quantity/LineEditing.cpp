/*
 * Opens the quantity dialog over the entry form's selected line, but only after the user's edit
 * right and the state of the lines allow it.
 */
#include "SpecialDespatchToShop/quantity/LineEditing.h"

#include <string>

#include "SpecialDespatchToShop/common/LineColumns.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/vb/Runtime.h"

namespace despatch {

bool UserMayEditLines() {
    SessionContext& session = Session();
    const vb::Variant rights =
        LookUp(vb::Required(session.CommonDb), quantitysql::LineEditRights(session.UserID, session.CompanyID));
    // The rights are a string that must contain the letter "E". A null lookup counts as empty, so
    // the user may not edit.
    return vb::InStr(rights.isNull() ? std::string() : vb::CStr(rights), "E") > 0;
}

void OpenQuantityDialogForSelectedLine(DespatchLines& entry) {
    if (!UserMayEditLines()) return;
    // A posted or cancelled despatch is only shown.
    forms::ListView& list = entry.LineList();
    // An empty list, or lines that may not change, returns without any message.
    if (list.ListItems().Count() == 0 || !entry.LinesMayChange()) return;
    forms::ListItem* line = list.SelectedItem();
    if (!line) return;

    frmQuantity& dialog = forms::Forms::get<frmQuantity>();
    // The connection and the lines are set before ShowLine, which loads the dialog.
    dialog.adocon = entry.LinesConnection();
    dialog.Lines = &entry;
    // CurrentRow takes the list item's 1-based index.
    entry.setCurrentRow(static_cast<std::int16_t>(line->Index()));

    // The first field filled loads the dialog; its load reads the line itself.
    dialog.ShowLine(*line);

    const auto itemId = vb::CLng(vb::Val(line->SubItems(colItemId)));
    const auto packingTypeId = vb::CInt(vb::Val(line->SubItems(colPackingTypeId)));
    dialog.ShowItemStockFigures(itemId, packingTypeId);

    // The dialog is modal, so this returns only when it closes.
    dialog.Show(forms::vbModal, &entry.LinesWindow());
}

}  // namespace despatch
