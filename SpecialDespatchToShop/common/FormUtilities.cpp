/*
 * StoreControlValues and FormChanged work as a pair: the first copies each input control's value
 * into its tag, and the second compares the controls against those tags. StoreControlValues has to
 * run after a window has filled its controls, or FormChanged compares against whatever the tags
 * held before. The remaining routines read a list view's layout or a godown's location flag on the
 * register's connection, or act on a grid's rows and columns.
 */
#include "SpecialDespatchToShop/common/FormUtilities.h"

#include <string>

#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

void SendTabOnEnter(int keyAscii) {
    if (keyAscii == 13) forms::SendKeys("{TAB}");
}

namespace {

/// The legacy numeric value of an option button: True is -1.
int optionValue(const forms::OptionButton& option) { return option.Value() ? -1 : 0; }

}  // namespace

void StoreControlValues(forms::Form& form) {
    for (forms::Control* control : form.Controls()) {
        switch (control->kind()) {
            case forms::ControlKind::TextBox:
                control->setTag(static_cast<forms::TextBox*>(control)->Text());
                break;
            case forms::ControlKind::ComboBox:
                control->setTag(static_cast<forms::ComboBox*>(control)->Text());
                break;
            case forms::ControlKind::CheckBox:
                // A check box stores "0", "1" or "2", which FormChanged reads back with Val.
                control->setTag(std::to_string(static_cast<forms::CheckBox*>(control)->Value()));
                break;
            case forms::ControlKind::OptionButton:
                control->setTag(std::to_string(optionValue(*static_cast<forms::OptionButton*>(control))));
                break;
            default:
                break;
        }
    }
}

bool FormChanged(const forms::Form& form) {
    for (const forms::Control* control : form.Controls()) {
        switch (control->kind()) {
            case forms::ControlKind::TextBox:
                // Because both sides are trimmed, "  abc " against a tag of "abc" counts as
                // unchanged.
                if (vb::Trim(static_cast<const forms::TextBox*>(control)->Text()) != vb::Trim(control->Tag()))
                    return true;
                break;
            case forms::ControlKind::ComboBox:
                if (vb::Trim(static_cast<const forms::ComboBox*>(control)->Text()) != vb::Trim(control->Tag()))
                    return true;
                break;
            case forms::ControlKind::CheckBox:
                // An empty tag reads as 0, so an unchecked box whose tag was never set counts as
                // unchanged.
                if (static_cast<const forms::CheckBox*>(control)->Value() != vb::Val(control->Tag())) return true;
                break;
            case forms::ControlKind::OptionButton:
                if (optionValue(*static_cast<const forms::OptionButton*>(control)) != vb::Val(control->Tag()))
                    return true;
                break;
            default:
                break;
        }
    }
    return false;
}

void ApplyListViewLayout(std::string_view transName, forms::ListView& listView, std::string_view moduleName) {
    db::Recordset rs = Session().RegisterConnection.OpenRecordset(
        lookupsql::ListViewLayout(transName, listView.Name(), moduleName), db::CursorType::Static,
        db::LockType::ReadOnly);
    // With no stored rows the list view keeps its current layout.
    for (; !rs.Eof(); rs.MoveNext()) {
        const int column = vb::CLng(vb::Val(rs["lvwcolid"]));
        // lvwcolid counts from 0 while ColumnHeaders counts from 1, so lvwcolid 0, the item text,
        // is header 1.
        forms::ColumnHeader& header = listView.ColumnHeaders().Item(column + 1);
        header.setWidth(vb::CLng(rs["lvwdcolwidth"]));
        header.setAlignment(vb::CLng(rs["lvwdcolalign"]));
    }
    rs.Close();
}

bool GodownHasLocations(std::int16_t godownId) {
    CommonDbObject commonDb = CreateObject<suite::CommonDb>("commonmodule.clscommondb");
    commonDb->adocon = Session().RegisterConnection;
    return vb::CBool(LookUp(*commonDb, lookupsql::LocationArrangement(godownId)));
}

bool FindDuplicateInGridColumn(const forms::Grid& grid, int col, int& row) {
    const int last = grid.Rows() - 1;
    // Each row is compared with every later row, and the first row that has any later match
    // decides the result. With data rows a, b, b, a it reports the second a, not the second b.
    for (int i = grid.FixedRows(); i <= last - 1; ++i) {
        const std::string upper = vb::UCase(vb::Trim(grid.TextMatrix(i, col)));
        for (int j = i + 1; j <= last; ++j) {
            if (upper == vb::UCase(vb::Trim(grid.TextMatrix(j, col)))) {
                row = j;
                return true;
            }
        }
    }
    return false;
}

void SelectAllText(forms::TextBox& box) {
    box.setSelStart(0);
    // The length is the string's size in chars, so the selection covers every char the box holds.
    box.setSelLength(static_cast<int>(box.Text().size()));
}

int AppendGridRow(forms::Grid& grid) {
    grid.setRows(grid.Rows() + 1);
    // The grid has just grown by one row, so its last index is the new empty row.
    return grid.Rows() - 1;
}

}  // namespace despatch
