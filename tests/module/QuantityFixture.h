#pragma once
// The quantity dialog over the entry form on the demo database. The entry
// form is shown modeless; the dialog is opened modally by the line-editing
// routine, and the test acts on it while it is shown (the register fixture's
// modal loop hands it over and closes it afterwards if the test did not).

#include <functional>
#include <string>
#include <vector>

#include "EntryFormFixture.h"
#include "SpecialDespatchToShop/quantity/LineEditing.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "platform/forms/Keys.h"

namespace despatch::testing {

class QuantityTest : public EntryFormTest {
protected:
    void SetUp() override {
        EntryFormTest::SetUp();
        // The dialog gets a handler of its own, so that a test can open it
        // from inside the entry form's or the register's handler.
        platform.setModalLoop([this](forms::Form& form) {
            modalForms.push_back(form.Name());
            if (form.Name() == "frmQuantity" && onQuantity)
                onQuantity(form);
            else if (onModal)
                onModal(form);
            if (form.isLoaded()) form.unload();
        });
    }

    /// The index of the line whose item code is itemCode (0 when none).
    static int lineIndexOf(const frmDespatchToShop& entry, const std::string& itemCode) {
        const forms::ListItemCollection& lines = entry.lvwDespatch.ListItems();
        for (int i = 1; i <= lines.Count(); ++i)
            if (lines(i).SubItems(frmDespatchToShop::colItemCode) == itemCode) return i;
        return 0;
    }

    static forms::ListItem& lineOf(frmDespatchToShop& entry, const std::string& itemCode) {
        return entry.lvwDespatch.ListItems().Item(lineIndexOf(entry, itemCode));
    }

    /// Selects line index and opens the dialog on it through the line-editing
    /// routine; whileShown runs while the dialog is shown. Returns whether
    /// the dialog was shown.
    bool openDialog(frmDespatchToShop& entry, int index, const std::function<void(frmQuantity&)>& whileShown) {
        entry.lvwDespatch.userClickItem(index);
        bool shown = false;
        onQuantity = [&](forms::Form& form) {
            platform.runPosted();
            shown = true;
            whileShown(static_cast<frmQuantity&>(form));
        };
        OpenQuantityDialogForSelectedLine(entry);
        onQuantity = nullptr;
        return shown;
    }

    /// The texts of the messages shown since the last call, each with its icon.
    std::vector<std::string> newMessagesWithIcons() {
        std::vector<std::string> texts;
        for (const forms::HeadlessPlatform::Message& m : platform.takeNewMessages())
            texts.push_back(forms::iconName(m.buttons) + ": " + m.text);
        return texts;
    }

    /// The enabled state of First, Previous, Next and Last.
    static std::vector<bool> navigation(const frmQuantity& dialog) {
        return {dialog.cmdFirst.Enabled(), dialog.cmdPrevious.Enabled(), dialog.cmdNext.Enabled(),
                dialog.cmdLast.Enabled()};
    }

    /// Sub-item 9 (the despatch quantity) of every line, in list order.
    static std::vector<std::string> despatchQuantities(const frmDespatchToShop& entry) {
        std::vector<std::string> quantities;
        const forms::ListItemCollection& lines = entry.lvwDespatch.ListItems();
        for (int i = 1; i <= lines.Count(); ++i) quantities.push_back(lines(i).SubItems(frmDespatchToShop::colDespatchQty));
        return quantities;
    }

    /// Every cell of the three store grids, header rows included.
    static std::vector<std::vector<std::string>> storeContents(const frmDespatchToShop& entry) {
        std::vector<std::vector<std::string>> cells;
        for (const forms::Grid* grid : {&entry.flxLocations, &entry.flxexpiry, &entry.flxserial})
            for (int r = 0; r < grid->Rows(); ++r) cells.push_back(gridRow(*grid, r));
        return cells;
    }

    static forms::KeyStroke key(const char* name) { return *forms::parseKeyName(name); }

    /// What runs while the quantity dialog is shown (openDialog sets it).
    std::function<void(forms::Form&)> onQuantity;
};

}  // namespace despatch::testing
