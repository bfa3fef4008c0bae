// A window with every kind of control the module uses, laid out like the
// despatch register, to look at what the front end draws:
//   qt_demo [ROWS] [lines] [ask]   ROWS grid rows (default 200); "lines" opens
//                                  the line-list window instead; "ask" presses
//                                  Delete once the register is up (a question box).

#include <cstdio>
#include <string>

#include <QApplication>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/qt/Display.h"
#include "platform/qt/QtPlatform.h"

namespace {

// The register window. Every control is a member built with the form and its own name, so
// declaration order is construction order; mnuRefresh comes after mnuPopUp because it is handed a
// pointer to it as its parent menu.
class DemoRegister : public forms::Form {
public:
    forms::Grid flexMaster{*this, "flexMaster"};
    forms::Frame fraBrowse{*this, "fraBrowse"};
    forms::ComboBox cboColNames{*this, "cboColNames"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::Label lblsearch{*this, "lblsearch"};
    forms::ComboBox cboSearch{*this, "cboSearch"};
    forms::TextBox txtsearch{*this, "txtsearch"};
    forms::CheckBox chkPosted{*this, "chkPosted"};
    forms::CommandButton cmdnew{*this, "cmdnew"};
    forms::CommandButton CmdEdit{*this, "CmdEdit"};
    forms::CommandButton CmdDelete{*this, "CmdDelete"};
    forms::CommandButton cmdPreview{*this, "cmdPreview"};
    forms::CommandButton cmdClose{*this, "cmdClose"};
    forms::Menu mnuPopUp{*this, "mnuPopUp"};
    forms::Menu mnuRefresh{*this, "mnuRefresh", &mnuPopUp};
    // Grid data rows below the header row; main sets it before Show, since fill reads it at Load.
    int rows = 200;

    DemoRegister() : Form("FrmMaster") {
        // Close unloads the form, which ends the modal Show in main.
        cmdClose.Click = [this] { unload(); };
        // Only the right button opens the hidden pop-up menu; other buttons do nothing here.
        flexMaster.MouseDown = [this](int button, int, float, float) {
            if (button == forms::vbRightButton) PopupMenu(mnuPopUp);
        };
        // The tooltip follows the pointer: it shows the text of the cell under it, header cells
        // included.
        flexMaster.MouseMove = [this](int, int, float, float) {
            flexMaster.setToolTipText(flexMaster.TextMatrix(flexMaster.MouseRow(), flexMaster.MouseCol()));
        };
        // The question names column 1 of the current row. After fill leaves the last row current,
        // the default 200 rows give "GIN/24200". The flags add up as in VB: Yes and No buttons, a
        // question icon, and No as the default button.
        CmdDelete.Click = [this] {
            forms::MsgBox("Are you sure to delete the despatch " + flexMaster.TextMatrix(flexMaster.Row(), 1) + "?",
                          forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Qo-ra Velmoran 5.0");
        };
        // The grid is filled at Load. By then initializeComponent has set eight columns and their
        // widths, which fill relies on.
        Load = [this] { fill(); };
    }

private:
    // Builds rows + 1 grid rows, row 0 being the header, with values that cycle by row number so
    // the window shows varied content without a database.
    void fill() {
        static const char* headers[] = {"Id", "Despatch No", "Despatch Date", "Invoice No", "Remarks", "Cancelled", "Carrier", "Posted"};
        // Redraw stays off while thousands of cells are written, so the grid repaints once at the
        // end rather than after every cell.
        flexMaster.setRedraw(false);
        flexMaster.setRows(rows + 1);
        for (int c = 0; c < 8; ++c) flexMaster.setTextMatrix(0, c, headers[c]);
        for (int r = 1; r <= rows; ++r) {
            // Rows 9, 18, 27 and so on are marked cancelled and coloured below.
            const bool cancelled = r % 9 == 0;
            flexMaster.setTextMatrix(r, 0, std::to_string(r));
            flexMaster.setTextMatrix(r, 1, "GIN/" + std::to_string(24000 + r));
            // Zero-pads the month: r = 13 gives 13 % 12 = 1, so "0" + "2" and "2024/02/15"; r = 11
            // gives 11, which is not below 9, so "2024/12/15".
            flexMaster.setTextMatrix(r, 2, "2024/" + std::string(r % 12 < 9 ? "0" : "") + std::to_string(r % 12 + 1) + "/15");
            flexMaster.setTextMatrix(r, 3, "SI/" + std::to_string(5000 + r));
            flexMaster.setTextMatrix(r, 4, r % 5 == 0 ? "urgent, by the morning van" : "");
            flexMaster.setTextMatrix(r, 5, cancelled ? "Yes" : "No");
            flexMaster.setTextMatrix(r, 6, r % 2 ? "Blue Dart" : "Own vehicle");
            flexMaster.setTextMatrix(r, 7, r % 3 ? "No" : "Yes");
            // The fore colour is set cell by cell: Row is fixed at r and Col steps across all
            // eight columns, so the whole row takes the colour.
            if (cancelled) {
                flexMaster.setRow(r);
                for (int c = 0; c < 8; ++c) {
                    flexMaster.setCol(c);
                    flexMaster.setCellForeColor(255);
                }
            }
        }
        flexMaster.setRedraw(true);
        // Makes the last row current and scrolls it to the top. Col 0 through ColSel 7 then
        // selects the whole row.
        flexMaster.setRow(rows);
        flexMaster.setTopRow(rows);
        flexMaster.setCol(0);
        flexMaster.setColSel(7);
        // Column 0 (Id) is left out of both lists, so each list holds the seven visible captions.
        for (int c = 1; c < 8; ++c) {
            cboColNames.AddItem(headers[c]);
            cboSearch.AddItem(headers[c]);
        }
    }

protected:
    void initializeComponent() override {
        setCaption("Direct Despatch (Goods Issued Note - GIN)");
        setWidth(11400);
        setHeight(7800);
        // Sizes and positions are in the module's form units. Controls given a container are
        // placed relative to that frame rather than to the form.
        flexMaster.Move(120, 120, 11040, 5200);
        flexMaster.setCols(8);
        flexMaster.setFixedCols(0);
        flexMaster.setSelectionMode(forms::flexSelectionByRow);
        flexMaster.setFocusRect(false);
        // A width of 0 hides the Id column while its cells still hold the despatch ids.
        const int widths[] = {0, 1500, 1500, 1400, 2600, 1100, 1500, 900};
        for (int c = 0; c < 8; ++c) flexMaster.setColWidth(c, widths[c]);
        fraBrowse.setCaption("Browse");
        fraBrowse.Move(120, 5400, 4200, 1200);
        cboColNames.setContainer(&fraBrowse);
        cboColNames.setStyle(forms::vbComboDropdownList);
        cboColNames.Move(120, 300, 2000, 315);
        optAscend.setContainer(&fraBrowse);
        optAscend.setCaption("&Ascending");
        optAscend.Move(2280, 250, 1700, 255);
        // Ascending starts selected. Both options sit in fraBrowse, which makes them one group.
        optAscend.setValue(true);
        optDescend.setContainer(&fraBrowse);
        optDescend.setCaption("De&scending");
        optDescend.Move(2280, 600, 1700, 255);
        lblsearch.setCaption("&Search On:");
        lblsearch.Move(4500, 5520, 1100, 255);
        cboSearch.setStyle(forms::vbComboDropdownList);
        cboSearch.Move(5600, 5460, 2000, 315);
        txtsearch.Move(7700, 5460, 2200, 315);
        txtsearch.setText("GIN/24");
        chkPosted.setCaption("Show &posted only");
        chkPosted.Move(4500, 5950, 2400, 255);
        const char* captions[] = {"&New", "&Edit", "&Delete", "&Print", "&Close"};
        forms::CommandButton* buttons[] = {&cmdnew, &CmdEdit, &CmdDelete, &cmdPreview, &cmdClose};
        // Lays the five buttons in a row: i = 0 starts at 4500 and i = 4 at 9780. A step of 1320
        // with width 1200 leaves a 120 gap between buttons.
        for (int i = 0; i < 5; ++i) {
            buttons[i]->setCaption(captions[i]);
            buttons[i]->Move(4500 + i * 1320, 6480, 1200, 375);
        }
        cmdPreview.setEnabled(false);
        mnuPopUp.setCaption("PopUpMenu");
        // Kept out of sight, so the menu only appears through PopupMenu from the grid's right
        // click.
        mnuPopUp.setVisible(false);
        mnuRefresh.setCaption("&Refresh");
    }
};

// The line-list window: a list view of despatch lines with right-aligned quantity columns, a
// multi-line remarks box and OK/Cancel.
class DemoLines : public forms::Form {
public:
    forms::Label lblShop{*this, "lblShop"};
    forms::ComboBox cboShop{*this, "cboShop"};
    forms::ListView lvwDespatch{*this, "lvwDespatch"};
    forms::TextBox txtRemarks{*this, "txtRemarks"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};
    // Only Cancel is wired; it unloads the form and so ends the modal Show.
    DemoLines() : Form("frmDespatchToShop") { cmdCancel.Click = [this] { unload(); }; }

protected:
    void initializeComponent() override {
        setCaption("Direct Despatch (Goods Issued Note - GIN)");
        setWidth(10200);
        setHeight(6600);
        lblShop.setCaption("Shop");
        lblShop.Move(120, 150, 900, 255);
        cboShop.Move(1100, 120, 3000, 315);
        cboShop.AddItem("North Shop");
        cboShop.setText("North Shop");
        lvwDespatch.Move(120, 600, 9840, 3900);
        lvwDespatch.setFullRowSelect(true);
        lvwDespatch.setGridLines(true);
        lvwDespatch.ColumnHeaders().Add("Item", 3000);
        lvwDespatch.ColumnHeaders().Add("Pack", 1200);
        lvwDespatch.ColumnHeaders().Add("Invoice Converted Qty", 1500, forms::lvwColumnRight);
        lvwDespatch.ColumnHeaders().Add("Despatch Qty", 1500, forms::lvwColumnRight);
        // Twelve items. Odd ones get "BOX" and even ones "PCS"; quantities are 3i and 2i, so i = 4
        // gives "12.000" and "8.000". Only that item's Despatch Qty sub-item is coloured.
        for (int i = 1; i <= 12; ++i) {
            forms::ListItem& item = lvwDespatch.ListItems().Add("Item number " + std::to_string(i));
            item.setSubItems(1, i % 2 ? "BOX" : "PCS");
            item.setSubItems(2, std::to_string(i * 3) + ".000");
            item.setSubItems(3, std::to_string(i * 2) + ".000");
            if (i == 4) item.ListSubItems(3).setForeColor(255);
        }
        lvwDespatch.ListItems().Item(2).setSelected(true);
        txtRemarks.setMultiLine(true);
        txtRemarks.Move(120, 4650, 6000, 900);
        // CR LF separates the two lines of the multi-line box.
        txtRemarks.setText("First line\r\nSecond line");
        cmdOk.setCaption("&OK");
        // As the default button, OK is the one Enter presses.
        cmdOk.setDefault(true);
        cmdOk.Move(7400, 5100, 1200, 375);
        cmdCancel.setCaption("&Cancel");
        cmdCancel.Move(8760, 5100, 1200, 375);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // With no display it prints the reason and exits with status 2 before any Qt object is made.
    if (!qtfront::displayAvailable()) {
        std::fprintf(stderr, "%s\n", qtfront::noDisplayMessage().c_str());
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Despatch"));
    qtfront::QtPlatform platform;
    // The platform and its scope are declared before either form, so they outlive whichever form
    // is shown.
    forms::PlatformScope scope(platform);
    int rows = 200;
    bool lines = false, ask = false;
    // Any argument other than "lines" and "ask" is read as the row count; if several are given,
    // the last one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "lines") lines = true;
        else if (arg == "ask") ask = true;
        else rows = std::stoi(arg);
    }
    if (lines) {
        DemoLines form;
        form.Show(forms::vbModal);
    } else {
        DemoRegister form;
        form.rows = rows;
        // The click is posted rather than made here, so it runs once the modal Show has the
        // register up and the question box opens over it. The reference capture holds because form
        // lives until Show returns.
        if (ask) platform.Post([&form] { form.CmdDelete.userClick(); });
        form.Show(forms::vbModal);
    }
    return 0;
}
