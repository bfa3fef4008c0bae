#pragma once
// The print dialog of the register's Print button. This build shows a window
// that tells the user printing is not available yet; the destinations and
// the report print come with the print subsystem.

#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace despatch {

class frmPrint : public forms::Form {
public:
    static constexpr std::string_view kNotAvailable = "Printing a despatch is not available in this build.";

    forms::Label lblNotAvailable{*this, "lblNotAvailable"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    frmPrint();

protected:
    void initializeComponent() override;
};

}  // namespace despatch
