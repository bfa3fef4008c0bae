#pragma once
// The register on the demo database, shown without a modal loop of its own
// so that a test acts on it directly; windows it opens modally are recorded
// and closed again at once (or handed to the test's own function).

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"

namespace despatch::testing {

/// Enabled states of New, Edit, Delete and Print.
struct Buttons {
    bool add, edit, remove, print;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Buttons& b) {
    return out << "new " << b.add << " edit " << b.edit << " delete " << b.remove << " print " << b.print;
}

class RegisterTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        platform.setModalLoop([this](forms::Form& form) {
            modalForms.push_back(form.Name());
            if (onModal) onModal(form);
            if (form.isLoaded()) form.unload();
        });
    }

    /// Loads and shows the register with the session's context.
    FrmMaster& openRegister() {
        FrmMaster& master = forms::Forms::get<FrmMaster>();
        master.adocon = connection;
        master.Show();
        platform.runPosted();
        return master;
    }

    /// The texts of one grid row.
    static std::vector<std::string> gridRow(const forms::Grid& grid, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.Cols(); ++c) cells.push_back(grid.TextMatrix(row, c));
        return cells;
    }

    /// Column 0 (the despatch ids) of every data row, in grid order.
    static std::vector<std::string> gridIds(const forms::Grid& grid) {
        std::vector<std::string> ids;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) ids.push_back(grid.TextMatrix(r, 0));
        return ids;
    }

    /// The data row showing despatch id.
    static int rowOf(const forms::Grid& grid, const std::string& id) {
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == id) return r;
        return -1;
    }

    static Buttons buttons(const FrmMaster& master) {
        return {master.cmdnew.Enabled(), master.CmdEdit.Enabled(), master.CmdDelete.Enabled(),
                master.cmdPreview.Enabled()};
    }

    std::vector<std::string> modalForms;
    std::function<void(forms::Form&)> onModal;
};

}  // namespace despatch::testing
