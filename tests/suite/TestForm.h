/*
 * Defines the sample form the component tests run against. Each member control is constructed with
 * the form and its own name, and the form itself is named "frmSample", which is the first half of
 * its grid's storage key. initializeComponent sets the design layout that each load starts from.
 */
#pragma once
// A small window with one control of each kind the components work on.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"

namespace suite::testing {

class frmSample : public forms::Form {
public:
    forms::Label lblShop{*this, "lblShop"};
    forms::ComboBox cboShop{*this, "cboShop"};
    forms::ListBox lstGodowns{*this, "lstGodowns"};
    forms::TextBox txtGoodQty{*this, "txtGoodQty"};
    forms::TextBox txtRemarks{*this, "txtRemarks"};
    forms::TextBox txtPassword{*this, "txtPassword"};
    forms::CheckBox chkPrint{*this, "chkPrint"};
    forms::Frame fraBrowse{*this, "fraBrowse"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::Image imgLogo{*this, "imgLogo"};
    forms::Grid flexMaster{*this, "flexMaster"};
    forms::ListView lvwLines{*this, "lvwLines"};

    frmSample() : Form("frmSample") {}

protected:
    // Unloading and loading again returns the controls to these values, which the grid setting
    // round trip relies on.
    void initializeComponent() override {
        setCaption("Sample");
        txtPassword.setPasswordChar("*");
        // Both option buttons share the frame as container. The audit test shows that selecting
        // one clears the other.
        optAscend.setContainer(&fraBrowse);
        optDescend.setContainer(&fraBrowse);
        // Four columns: saving the layout writes four rows, and a stored column 9 lies outside the
        // grid.
        flexMaster.setCols(4);
        flexMaster.setRows(3);
        for (const char* header : {"SlNo", "Name", "Extra", "Last"}) lvwLines.ColumnHeaders().Add(header);
    }
};

}  // namespace suite::testing
