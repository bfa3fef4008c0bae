#include "SpecialDespatchToShop/register/frmPrint.h"

#include <string>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/entry/SessionContext.h"

namespace despatch {

frmPrint::frmPrint() : Form("frmPrint") {
    Load = [this] {
        Trap(*this, "Form_Load", [&] {
            if (Session().FormColor) Session().FormColor->Applyformcolor(*this);
        });
    };
    cmdCancel.Click = [this] { Trap(*this, "cmdCancel_Click", [&] { unload(); }); };
}

void frmPrint::initializeComponent() {
    setCaption("Print");
    setWidth(6600);
    setHeight(1900);
    lblNotAvailable.setCaption(std::string(kNotAvailable));
    lblNotAvailable.Move(240, 240, 6000, 300);
    lblNotAvailable.setFontBold(true);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
    cmdCancel.Move(5040, 840, 1200, 420);
}

}  // namespace despatch
