#pragma once
// The despatch entry form on the demo database, shown modeless so that a
// test acts on it directly. A new despatch is opened the way the pending
// list opens it (entry mode "N", previous invoice text emptied, shop and
// invoice chosen by value, which runs their click handlers); an edited one
// the way the register's Edit does, from the register's current row.

#include <string>
#include <vector>

#include "RegisterFixture.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/forms/ListView.h"

namespace despatch::testing {

class EntryFormTest : public RegisterTest {
protected:
    /// The register's share of a new despatch without its window: the
    /// connection the shared look-ups run on and the suite components.
    void prepareSession() {
        forms::Forms::get<FrmMaster>().adocon = connection;
        Session().FormColor = CreateObject<suite::FormColor>(kProgIdFormColor);
        Session().UserAuditing = CreateObject<suite::UserAuditing>(kProgIdUserAuditing);
    }

    /// Opens the entry form for a new despatch of the shop's invoice, as the
    /// pending list does after a pick.
    frmDespatchToShop& openNew(std::int32_t shopId, std::int32_t invoiceId) {
        prepareSession();
        Session().EntryMode = "N";
        frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
        entry.adocon = connection;
        entry.strPrevIssueNoteNo.clear();
        suite::CommonGen general;
        general.selectcomboitembyValue(entry.cboShop, shopId);
        general.selectcomboitembyValue(entry.cboIssueNoteNo, invoiceId);
        entry.Show();
        platform.runPosted();
        return entry;
    }

    /// Opens the entry form in mode "E" from the register's Edit on the row
    /// of the despatch number; the test runs while the form is shown.
    void openEdit(const std::string& despatchNo, const std::function<void(frmDespatchToShop&)>& whileShown) {
        FrmMaster& master = openRegister();
        int row = 0;
        for (int r = 1; r < master.flexMaster.Rows(); ++r)
            if (master.flexMaster.TextMatrix(r, FrmMaster::colDespatchNo) == despatchNo) row = r;
        ASSERT_GT(row, 0) << despatchNo << " is not in the register";
        master.flexMaster.userClickCell(row, FrmMaster::colDespatchNo);
        onModal = [&](forms::Form& form) {
            platform.runPosted();
            whileShown(static_cast<frmDespatchToShop&>(form));
        };
        master.CmdEdit.userClick();
    }

    /// Every column of every item of a list view, one row per item.
    static std::vector<std::vector<std::string>> rows(const forms::ListView& list) {
        std::vector<std::vector<std::string>> out;
        const int columns = list.ColumnHeaders().Count();
        for (int i = 1; i <= list.ListItems().Count(); ++i) {
            const forms::ListItem& item = list.ListItems()(i);
            std::vector<std::string> row{item.Text()};
            for (int c = 1; c < columns; ++c) row.push_back(item.SubItems(c));
            out.push_back(std::move(row));
        }
        return out;
    }

    /// Some columns of every item of a list view.
    static std::vector<std::vector<std::string>> columns(const forms::ListView& list, std::vector<int> which) {
        std::vector<std::vector<std::string>> out;
        for (const std::vector<std::string>& row : rows(list)) {
            std::vector<std::string> picked;
            for (int c : which) picked.push_back(row[static_cast<std::size_t>(c)]);
            out.push_back(std::move(picked));
        }
        return out;
    }

    /// The entries of a combo box.
    static std::vector<std::string> entries(const forms::ComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
        return out;
    }

    /// The data rows of a grid (the header row left out).
    static std::vector<std::vector<std::string>> gridRows(const forms::Grid& grid) {
        std::vector<std::vector<std::string>> out;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) out.push_back(gridRow(grid, r));
        return out;
    }

    /// The texts of the messages shown since the last call.
    std::vector<std::string> newMessages() {
        std::vector<std::string> texts;
        for (const forms::HeadlessPlatform::Message& m : platform.takeNewMessages()) texts.push_back(m.text);
        return texts;
    }
};

}  // namespace despatch::testing
