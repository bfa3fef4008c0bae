#pragma once
// The print dialog of the register's Print button: the despatch note of the
// register's current row goes "To Printer" (the text note to the settings
// file's port), "To Screen" (the text note into a file shown in a text
// viewer) or, by "Windows Print", through the report engine to a preview
// window: for the current despatch, or for the range chosen in the two
// lists, which start at the date of the current despatch.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace despatch {

class frmPrint : public forms::Form {
public:
    static constexpr std::string_view kToGreaterThanFrom = "To range should be greater than from range.   ";
    static constexpr std::string_view kSelectFrom = "Select the From range.   ";
    static constexpr std::string_view kSelectTo = "Select the To range.   ";
    /// The program that shows a text note "To Screen": the platform's plain-text viewer.
    static constexpr std::string_view kTextViewer = "edit";
    /// The report files, in the module's folder.
    static constexpr std::string_view kDespatchReport = "reports/rptsplDespatch.rpt";
    static constexpr std::string_view kRangeReport = "reports/rptsplDespatchWithRange.rpt";

    forms::Frame fraPrint{*this, "fraPrint"};
    forms::OptionButton optPrint{*this, "optPrint"};
    forms::OptionButton optScreen{*this, "optScreen"};
    forms::OptionButton optwindowsprint{*this, "optwindowsprint"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblFrom{*this, "lblFrom"};
    forms::ComboBox cboFrom{*this, "cboFrom"};
    forms::Label lblTo{*this, "lblTo"};
    forms::ComboBox CboTo{*this, "CboTo"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    frmPrint();

    /// The report of the register's current despatch.
    void WIndowsPrint();
    /// The report of the despatches fromId to toId.
    void WIndowsPrintWithRange(std::int32_t fromId, std::int32_t toId);

protected:
    void initializeComponent() override;

private:
    void Form_Load();
    void cmdOk_Click();
};

}  // namespace despatch
