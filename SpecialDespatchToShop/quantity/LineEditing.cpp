#include "SpecialDespatchToShop/quantity/LineEditing.h"

#include <string>

#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/vb/Runtime.h"

namespace despatch {

bool UserMayEditLines() {
    SessionContext& session = Session();
    const vb::Variant rights =
        LookUp(vb::Required(session.CommonDb), quantitysql::LineEditRights(session.UserID, session.CompanyID));
    return vb::InStr(rights.isNull() ? std::string() : vb::CStr(rights), "E") > 0;
}

void OpenQuantityDialogForSelectedLine(frmDespatchToShop& entry) {
    if (!UserMayEditLines()) return;
    // A posted or cancelled despatch is only shown.
    if (entry.lvwDespatch.ListItems().Count() == 0 || !entry.cmdOk.Enabled()) return;
    forms::ListItem* line = entry.lvwDespatch.SelectedItem();
    if (!line) return;

    frmQuantity& dialog = forms::Forms::get<frmQuantity>();
    dialog.adocon = entry.adocon;
    entry.intCurrentRow = static_cast<std::int16_t>(line->Index());

    // The first field filled loads the dialog; its load reads the line itself.
    dialog.ShowLine(*line);

    const auto itemId = vb::CLng(vb::Val(line->SubItems(frmDespatchToShop::colItemId)));
    const auto packingTypeId = vb::CInt(vb::Val(line->SubItems(frmDespatchToShop::colPackingTypeId)));
    dialog.ShowItemStockFigures(itemId, packingTypeId);

    dialog.Show(forms::vbModal, &entry);
}

}  // namespace despatch
