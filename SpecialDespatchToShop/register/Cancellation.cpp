// Cancelling a despatch from the register. This build does not cancel yet:
// the Delete button says so and changes nothing.

#include <string>

#include "SpecialDespatchToShop/entry/SessionContext.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "platform/forms/Platform.h"

namespace despatch {

void FrmMaster::CmdDelete_Click() {
    forms::MsgBox("Cancelling a despatch is not available in this build.", forms::vbInformation,
                  Session().MsgCaption);
}

}  // namespace despatch
