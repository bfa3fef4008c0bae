#pragma once
// Small windows the forms tests drive, and an event log their handlers write,
// so that a test can check the order in which events ran.

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Variant.h"

namespace forms::test {

/// A form whose handlers append "name.Event" entries to log.
class LoggingForm : public Form {
public:
    explicit LoggingForm(std::string name) : Form(std::move(name)) {
        Load = [this] { log.push_back(Name() + ".Load"); };
        Activate = [this] { log.push_back(Name() + ".Activate"); };
        Deactivate = [this] { log.push_back(Name() + ".Deactivate"); };
        QueryUnload = [this](int& cancel, int mode) {
            log.push_back(Name() + ".QueryUnload(" + std::to_string(mode) + ")");
            cancel = cancelQueryUnload ? 1 : 0;
        };
        Unload = [this](int& cancel) {
            log.push_back(Name() + ".Unload");
            cancel = cancelUnload ? 1 : 0;
        };
        KeyDown = [this](int& code, int shift) {
            log.push_back(Name() + ".KeyDown(" + std::to_string(code) + "," + std::to_string(shift) + ")");
            if (code == swallowKeyCodeInForm) code = 0;
        };
        KeyPress = [this](int& ascii) {
            log.push_back(Name() + ".KeyPress(" + std::to_string(ascii) + ")");
            if (ascii == swallowAsciiInForm) ascii = 0;
        };
        KeyUp = [this](int& code, int shift) {
            log.push_back(Name() + ".KeyUp(" + std::to_string(code) + "," + std::to_string(shift) + ")");
        };
    }

    /// Logs the focus, key and click events of a control.
    void hook(Control& c) {
        const std::string n = c.Name();
        c.GotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
        c.LostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
        c.Click = [this, n] { log.push_back(n + ".Click"); };
        c.DblClick = [this, n] { log.push_back(n + ".DblClick"); };
        c.KeyDown = [this, n](int& code, int shift) {
            log.push_back(n + ".KeyDown(" + std::to_string(code) + "," + std::to_string(shift) + ")");
        };
        c.KeyPress = [this, n](int& ascii) { log.push_back(n + ".KeyPress(" + std::to_string(ascii) + ")"); };
        c.KeyUp = [this, n](int& code, int shift) {
            log.push_back(n + ".KeyUp(" + std::to_string(code) + "," + std::to_string(shift) + ")");
        };
        c.MouseDown = [this, n](int button, int, float, float) {
            log.push_back(n + ".MouseDown(" + std::to_string(button) + ")");
        };
        c.MouseUp = [this, n](int button, int, float, float) {
            log.push_back(n + ".MouseUp(" + std::to_string(button) + ")");
        };
    }

    /// The log entries, and empties it.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    bool cancelQueryUnload = false;
    bool cancelUnload = false;
    int swallowKeyCodeInForm = -1;
    int swallowAsciiInForm = -1;
};

/// A data-entry window: labels, text boxes, a combo box, an option group in a
/// frame, and OK / Cancel buttons. Enter in the inputs moves on as Tab does, by
/// sending a Tab keystroke, the way the module's forms do it.
class EntryForm : public LoggingForm {
public:
    Label lblName{*this, "lblName"};
    TextBox txtName{*this, "txtName"};
    TextBox txtQty{*this, "txtQty"};
    ComboBox cboShop{*this, "cboShop"};
    Frame fraSort{*this, "fraSort"};
    OptionButton optAscend{*this, "optAscend"};
    OptionButton optDescend{*this, "optDescend"};
    CheckBox chkPrint{*this, "chkPrint"};
    CommandButton cmdOk{*this, "cmdOk"};
    CommandButton cmdCancel{*this, "cmdCancel"};

    EntryForm() : LoggingForm("frmEntry") {
        for (Control* c : Controls()) hook(*c);
        auto enterAsTab = [](int& ascii) {
            if (ascii == 13) SendKeys("{TAB}");
        };
        txtName.KeyPress = [this, enterAsTab](int& ascii) {
            log.push_back("txtName.KeyPress(" + std::to_string(ascii) + ")");
            enterAsTab(ascii);
        };
        // The quantity box takes digits and one decimal point only.
        txtQty.KeyPress = [this, enterAsTab](int& ascii) {
            log.push_back("txtQty.KeyPress(" + std::to_string(ascii) + ")");
            const bool digit = ascii >= '0' && ascii <= '9';
            const bool point = ascii == '.' && txtQty.Text().find('.') == std::string::npos;
            if (ascii == 13) enterAsTab(ascii);
            else if (!digit && !point && ascii != 8) ascii = 0;
        };
        cboShop.KeyPress = [this, enterAsTab](int& ascii) {
            log.push_back("cboShop.KeyPress(" + std::to_string(ascii) + ")");
            enterAsTab(ascii);
        };
        txtQty.Change = [this] { log.push_back("txtQty.Change"); };
        cmdCancel.Click = [this] { unload(); };
    }

protected:
    void initializeComponent() override {
        setCaption("Entry");
        lblName.setCaption("&Name:");
        cmdOk.setCaption("&Ok");
        cmdCancel.setCaption("Cancel");
        fraSort.setCaption("Sort");
        optAscend.setCaption("&Ascending");
        optDescend.setCaption("De&scending");
        optAscend.setContainer(&fraSort);
        optDescend.setContainer(&fraSort);
        chkPrint.setCaption("&Print");
        cboShop.setStyle(vbComboDropdownList);
        cboShop.AddItem("North");
        cboShop.setItemData(0, 11);
        cboShop.AddItem("South");
        cboShop.setItemData(1, 22);
    }
};

}  // namespace forms::test
