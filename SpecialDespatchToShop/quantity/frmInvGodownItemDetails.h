#pragma once
// Where the godown's stock of an item is already committed: the shops'
// special invoices and the head-office issue notes that hold the item of the
// quantity dialog's line. The quantity dialog's "Show &Item's Status" shows
// it modally; it only shows, and closes with its Close button.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"

namespace despatch {

class DespatchLines;

class frmInvGodownItemDetails : public forms::Form {
public:
    /// Followed by the line's item name.
    static constexpr std::string_view kCaptionStart = "Reservation details of ";

    /// The quantity columns, converted into the line's packing type.
    static constexpr int kInvoiceQtyColumn = 6;
    static constexpr int kIssueQtyColumn = 4;

    // ---- controls, in tab order ----------------------------------------------------------
    forms::Label Label2{*this, "Label2"};
    forms::ListView lvwSplInvGodownItemDetails{*this, "lvwSplInvGodownItemDetails"};
    forms::Label Label1{*this, "Label1"};
    forms::ListView lvwHQIssueGodownItemDetails{*this, "lvwHQIssueGodownItemDetails"};
    forms::CommandButton cmdClose{*this, "cmdClose"};

    /// The lines whose selected line's item is shown; the quantity dialog
    /// hands them over before it shows the window.
    DespatchLines* Lines = nullptr;

    frmInvGodownItemDetails();

    // ---- handlers, run under the error trap ------------------------------------------------
    void Form_Load();
    void cmdClose_Click();

protected:
    void initializeComponent() override;

private:
    /// Shop names read as the alias captions name shops.
    void ApplyAliasCaptions();
    /// Each row's quantity column in packs of the line's packing type.
    void ConvertQuantities(forms::ListView& list, int column);

    CommonDbObject objCommonDb;
    /// The item and packing type of the selected line.
    std::string strItemId;
    std::int16_t intPackingTypeId = 0;
};

}  // namespace despatch
