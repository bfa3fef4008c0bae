#pragma once
// The reason dialog of a cancellation: the clerk types why the despatch is
// cancelled; OK hands the text to the register's strCancelReason. Closing
// the window with a reason typed accepts it; closing it empty leaves the
// reason empty.

#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace despatch {

class frmcancelreason : public forms::Form {
public:
    /// The caption set each time the dialog is shown.
    static constexpr std::string_view kCaption = "Reason for deletion";
    static constexpr std::string_view kEnterReason = "Enter reason for deletion";
    /// The size of the header's dhCancelledRemarks column.
    static constexpr int kMaxReason = 500;
    static std::string TooLong() {
        return "The reason for deletion can hold at most " + std::to_string(kMaxReason) +
               " characters. Please shorten it.";
    }

    forms::Label Label1{*this, "Label1"};
    forms::TextBox txtcanreason{*this, "txtcanreason"};
    forms::CommandButton cmdOk{*this, "cmdOk"};

    frmcancelreason();

protected:
    void initializeComponent() override;

private:
    /// Checks the typed reason and hands it to the register; false (with a
    /// message) when it is empty or longer than the column.
    bool AcceptReason();
};

}  // namespace despatch
