#pragma once
// The pending special invoices list, the first step of a new despatch. The
// register's New shows it modally; it lists the special invoices of the
// godown's shops that still have lines waiting for despatch, how long each
// has been waiting and whether it is confirmed (confirmed ones first, in
// blue). Picking a confirmed invoice opens the entry form in entry mode "N"
// with the invoice's shop and number already chosen; when the entry form
// returns, the list closes too. An invoice another transaction took over
// (ihused) is refused at the pick, since no despatch can be made against it.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"

namespace despatch {

class frmPendingMaster : public forms::Form {
public:
    static constexpr std::string_view kCaption = "Pending Special Invoices";
    /// Follows the caption in the message refusing an unconfirmed invoice.
    static constexpr std::string_view kNotConfirmed = " not Confirmed";
    static constexpr std::string_view kNoMatch = "No match found";
    /// Follows the invoice number when the invoice was taken over by another
    /// transaction (used) and cannot be despatched.
    static constexpr std::string_view kInvoiceUsed =
        " is already used by another transaction and cannot be despatched. Please choose another special invoice.";
    /// Text colour of a confirmed invoice's row: pure blue (red 0, green 0, blue 255).
    static constexpr forms::OleColor kConfirmedColor = 0xFF0000;
    /// Text colour of the other rows, shown in the legend.
    static constexpr forms::OleColor kNotConfirmedColor = 0x000000;

    /// Columns of lvwPending: column 0 is the item text, 1 to 6 its sub-items.
    enum Column : int {
        colTransferId = 0,  ///< the special invoice id (hidden)
        colTransferNo = 1,
        colDate = 2,  ///< due date
        colFrom = 3,  ///< shop name
        colElapsedTime = 4,
        colConfirmed = 5,  ///< "Yes" / "No"
        colShopId = 6,     ///< hidden
        kColumns = 7,
    };

    // ---- controls, in tab order ----------------------------------------------------
    forms::ListView lvwPending{*this, "lvwPending"};
    forms::Frame fraSearch{*this, "fraSearch"};
    forms::Label lblSearch{*this, "lblSearch"};
    forms::TextBox txtsearchtext{*this, "txtsearchtext"};
    forms::Label lblBlue{*this, "lblBlue"};
    forms::Label Label4{*this, "Label4"};
    forms::Label lblBlack{*this, "lblBlack"};
    forms::Label lblNotConfrm{*this, "lblNotConfrm"};
    forms::CommandButton cmdClose{*this, "cmdClose"};

    /// The database connection; set by the public class's Show.
    db::Connection adocon;

    frmPendingMaster();

    /// Colours every sub-item of row index (1-based) blue when confirmed is
    /// "Yes"; other rows keep the default colour.
    void colourlistview(std::string_view confirmed, int index);

    // ---- handlers, run under the error trap ----------------------------------------------
    void Form_Load();
    void lvwPending_ColumnClick(forms::ColumnHeader& ColumnHeader);
    void lvwPending_DblClick();
    void lvwPending_KeyPress(int& KeyAscii);
    void txtsearchtext_KeyPress(int& KeyAscii);
    void cmdClose_Click();

protected:
    void initializeComponent() override;

private:
    /// Opens the entry form for the chosen invoice when it is confirmed
    /// (double click or Enter on the list).
    void OpenSelectedInvoice();
    /// The selected row; an error when there is none.
    forms::ListItem& selectedRow();
    /// True when the invoice was taken over by another transaction.
    bool InvoiceIsUsed(std::int32_t invoiceId, std::int32_t shopId);

    // The list's own suite components, created by its load.
    CommonDbObject objCommonDb;
    CommonGenObject objCommonGen;
};

}  // namespace despatch
