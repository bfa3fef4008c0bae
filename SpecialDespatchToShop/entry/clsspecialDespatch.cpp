#include "SpecialDespatchToShop/entry/clsspecialDespatch.h"

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "platform/forms/Form.h"

namespace despatch {

clsspecialDespatch::~clsspecialDespatch() = default;

void clsspecialDespatch::Show() {
    // Plain members: assigning them does not load the forms.
    FrmMaster& master = forms::Forms::get<FrmMaster>();
    master.adocon = adocon;
    // New may be used before anything else has opened a connection.
    forms::Forms::get<frmPendingMaster>().adocon = adocon;
    Session().BeginShow(intCompanyID, intGodownID, intUserID, intFinancialID, dtProcessDate);
    master.Show(forms::vbModal);
}

}  // namespace despatch
