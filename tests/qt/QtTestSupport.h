#pragma once
// Windows the Qt tests render, with an event log their handlers write, and a
// fixture that installs the desktop platform.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtPlatform.h"

namespace qtfront::test {

/// A form whose handlers append "control.Event(...)" entries to log.
class LoggedForm : public forms::Form {
public:
    explicit LoggedForm(std::string name) : Form(std::move(name)) {}
    std::vector<std::string> log;

    /// The log since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

protected:
    void hookKeys(forms::Control& c) {
        const std::string n = c.Name();
        c.KeyDown = [this, n](int& code, int shift) { log.push_back(n + ".KeyDown(" + std::to_string(code) + "," + std::to_string(shift) + ")"); };
        c.KeyPress = [this, n](int& ascii) { log.push_back(n + ".KeyPress(" + std::to_string(ascii) + ")"); };
        c.KeyUp = [this, n](int& code, int shift) { log.push_back(n + ".KeyUp(" + std::to_string(code) + "," + std::to_string(shift) + ")"); };
    }
    void hookFocus(forms::Control& c) {
        const std::string n = c.Name();
        c.GotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
        c.LostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
    }
};

/// A small entry window: two text boxes (one refuses apostrophes), a
/// drop-down list, a check box, two options in a frame, a default OK
/// button and a Close button that unloads the form.
class EntryForm : public LoggedForm {
public:
    forms::Label lblName{*this, "lblName"};
    forms::TextBox txtName{*this, "txtName"};
    forms::TextBox txtCode{*this, "txtCode"};
    forms::ComboBox cboShop{*this, "cboShop"};
    forms::CheckBox chkPosted{*this, "chkPosted"};
    forms::Frame fraSort{*this, "fraSort"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdClose{*this, "cmdClose"};

    EntryForm() : LoggedForm("frmEntry") {
        Load = [this] { log.push_back("Form.Load"); };
        Activate = [this] { log.push_back("Form.Activate"); };
        Unload = [this](int& cancel) {
            log.push_back("Form.Unload");
            cancel = refuseUnload ? 1 : 0;
        };
        KeyPress = [this](int& ascii) { log.push_back("Form.KeyPress(" + std::to_string(ascii) + ")"); };
        KeyDown = [this](int& code, int shift) { log.push_back("Form.KeyDown(" + std::to_string(code) + "," + std::to_string(shift) + ")"); };
        hookKeys(txtName);
        hookFocus(txtName);
        hookFocus(txtCode);
        txtCode.KeyPress = [this](int& ascii) {
            log.push_back("txtCode.KeyPress(" + std::to_string(ascii) + ")");
            if (ascii == '\'') ascii = 0;  // texts that reach SQL refuse the apostrophe
        };
        txtName.Change = [this] { log.push_back("txtName.Change(" + txtName.Text() + ")"); };
        cboShop.Click = [this] { log.push_back("cboShop.Click(" + cboShop.Text() + ")"); };
        chkPosted.Click = [this] { log.push_back("chkPosted.Click(" + std::to_string(chkPosted.Value()) + ")"); };
        optAscend.Click = [this] { log.push_back("optAscend.Click"); };
        optDescend.Click = [this] { log.push_back("optDescend.Click"); };
        cmdOk.Click = [this] { log.push_back("cmdOk.Click"); };
        cmdClose.Click = [this] {
            log.push_back("cmdClose.Click");
            unload();
        };
    }
    ~EntryForm() override { forceUnload(); }
    bool refuseUnload = false;

protected:
    void initializeComponent() override {
        setCaption("Entry");
        setWidth(6000);
        setHeight(4200);
        setKeyPreview(true);
        lblName.setCaption("&Name:");
        lblName.Move(120, 120, 1200, 255);
        txtName.Move(1400, 120, 2400, 315);
        txtCode.Move(1400, 520, 2400, 315);
        cboShop.setStyle(forms::vbComboDropdownList);
        cboShop.Move(1400, 920, 2400, 315);
        cboShop.AddItem("North Shop");
        cboShop.AddItem("South Shop");
        chkPosted.setCaption("&Posted");
        chkPosted.Move(1400, 1320, 1800, 255);
        fraSort.setCaption("Sort");
        fraSort.Move(120, 1700, 3000, 1000);
        optAscend.setContainer(&fraSort);
        optAscend.setCaption("&Ascending");
        optAscend.Move(120, 250, 2000, 255);  // inside the frame, relative to it
        optAscend.setValue(true);
        optDescend.setContainer(&fraSort);
        optDescend.setCaption("De&scending");
        optDescend.Move(120, 600, 2000, 255);
        cmdOk.setCaption("&OK");
        cmdOk.setDefault(true);
        cmdOk.Move(3400, 3000, 1100, 375);
        cmdClose.setCaption("&Close");
        cmdClose.Move(4600, 3000, 1100, 375);
    }
};

/// A register-like window: a grid with a header row, a hidden id column and
/// a pop-up menu on the right button.
class GridForm : public LoggedForm {
public:
    forms::Grid flexMaster{*this, "flexMaster"};
    forms::TextBox txtSearch{*this, "txtSearch"};
    forms::Menu mnuPopUp{*this, "mnuPopUp"};
    forms::Menu mnuRefresh{*this, "mnuRefresh", &mnuPopUp};

    GridForm() : LoggedForm("frmGrid") {
        flexMaster.MouseDown = [this](int button, int, float, float) {
            log.push_back("flexMaster.MouseDown(" + std::to_string(button) + "," + std::to_string(flexMaster.MouseRow()) +
                          "," + std::to_string(flexMaster.MouseCol()) + ")");
            if (button == forms::vbRightButton) PopupMenu(mnuPopUp);
        };
        flexMaster.MouseMove = [this](int, int, float, float) {
            const int row = flexMaster.MouseRow(), col = flexMaster.MouseCol();
            flexMaster.setToolTipText(flexMaster.TextMatrix(row, col));
        };
        flexMaster.Click = [this] { log.push_back("flexMaster.Click"); };
        flexMaster.DblClick = [this] { log.push_back("flexMaster.DblClick"); };
        flexMaster.RowColChange = [this] {
            log.push_back("flexMaster.RowColChange(" + std::to_string(flexMaster.Row()) + "," + std::to_string(flexMaster.Col()) + ")");
        };
        mnuRefresh.Click = [this] { log.push_back("mnuRefresh.Click"); };
    }

    ~GridForm() override { forceUnload(); }

    /// Fills the grid as the register does: one header row, rows of despatches,
    /// cancelled ones in red.
    void fill(int rows) {
        flexMaster.setRows(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            flexMaster.setTextMatrix(r, 0, std::to_string(r));
            flexMaster.setTextMatrix(r, 1, "GIN/" + std::to_string(1000 + r));
            flexMaster.setTextMatrix(r, 2, "2024/01/15");
            flexMaster.setTextMatrix(r, 3, r % 7 == 0 ? "Yes" : "No");
        }
    }

protected:
    void initializeComponent() override {
        setCaption("Register");
        setWidth(9000);
        setHeight(6000);
        flexMaster.Move(120, 120, 8000, 4000);
        flexMaster.setCols(4);
        flexMaster.setFixedCols(0);
        flexMaster.setTextMatrix(0, 0, "Id");
        flexMaster.setTextMatrix(0, 1, "Despatch No");
        flexMaster.setTextMatrix(0, 2, "Date");
        flexMaster.setTextMatrix(0, 3, "Cancelled");
        flexMaster.setColWidth(0, 0);
        flexMaster.setColWidth(1, 1800);
        flexMaster.setColWidth(2, 1500);
        flexMaster.setColWidth(3, 1200);
        flexMaster.setSelectionMode(forms::flexSelectionByRow);
        txtSearch.Move(120, 4300, 2000, 315);
        mnuPopUp.setCaption("PopUpMenu");
        mnuPopUp.setVisible(false);
        mnuRefresh.setCaption("&Refresh");
    }
};

/// Installs the desktop platform for a test and closes every window after it.
class QtFixture : public ::testing::Test {
protected:
    QtPlatform platform;
    forms::PlatformScope scope{platform};

    /// Runs what the event loop has pending (the windows refresh then).
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    /// Shows a form without blocking and returns its window.
    FormWindow& show(forms::Form& form) {
        form.Show();
        settle();
        FormWindow* window = platform.windowOf(form);
        if (!window) throw std::logic_error("form has no window");
        return *window;
    }
    template <class W>
    W* widget(FormWindow& window, std::string_view name) {
        return qobject_cast<W*>(window.widgetOf(name));
    }
};

}  // namespace qtfront::test
