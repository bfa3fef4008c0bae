// Opening the quantity dialog from the entry form: who may open it, on
// which despatches, and by which user actions.

#include <gtest/gtest.h>

#include "QuantityFixture.h"

namespace despatch {
namespace {

using testing::QuantityTest;
using Texts = std::vector<std::string>;

class LineEditingTest : public QuantityTest {
protected:
    /// Each way a user opens the dialog on line 1 of the entry form.
    void tryEveryWay(frmDespatchToShop& entry, const std::function<void(const char*)>& check) {
        entry.lvwDespatch.userClickItem(1);
        OpenQuantityDialogForSelectedLine(entry);
        check("routine");
        entry.lvwDespatch.userDoubleClick();
        check("double click");
        // Focus goes to the line list before Enter and F3, so both keys arrive while the list is
        // the form's active control.
        entry.lvwDespatch.SetFocus();
        entry.userKey(key("Enter"));
        check("Enter");
        entry.userKey(key("F3"));
        check("F3");
    }

    bool dialogLoaded() { return forms::Forms::get<frmQuantity>().isLoaded(); }
};

TEST_F(LineEditingTest, WithoutTheEditRightNothingOpensTheDialog) {
    struct Case {
        std::int32_t user;
        const char* rights;
    };
    // Each user lacks the edit right in a different way: a rights string without it, an ADMIN
    // string, and no rights row at all.
    for (const Case& c : {Case{5, "P"}, Case{3, "ADMIN"}, Case{4, "no rights row"}}) {
        Session().UserID = c.user;
        frmDespatchToShop& entry = openNew(1, 1001);
        // Modal forms and messages left by opening the entry form are dropped first, so the checks
        // see only what the gestures caused.
        modalForms.clear();
        platform.takeNewMessages();
        tryEveryWay(entry, [&](const char* how) {
            EXPECT_FALSE(dialogLoaded()) << c.rights << ", " << how;
            EXPECT_TRUE(modalForms.empty()) << c.rights << ", " << how;
            EXPECT_TRUE(newMessages().empty()) << c.rights << ", " << how;
        });
        // The next user starts from a module loaded afresh.
        forms::Forms::reset();
    }
}

TEST_F(LineEditingTest, TheEditRightOpensTheDialogOnTheSelectedLine) {
    for (std::int32_t user : {1, 2}) {  // "NEDP", "NEP"
        Session().UserID = user;
        frmDespatchToShop& entry = openNew(1, 1001);
        const bool shown = openDialog(entry, 2, [&](frmQuantity& dialog) {
            EXPECT_EQ(entry.intCurrentRow, 2);
            EXPECT_EQ(dialog.txtItemName.Text(), entry.lvwDespatch.ListItems().Item(2).SubItems(4));
        });
        EXPECT_TRUE(shown) << "user " << user;
        forms::Forms::reset();
    }
}

TEST_F(LineEditingTest, DoubleClickEnterAndF3OnTheEntryFormOpenTheDialog) {
    frmDespatchToShop& entry = openNew(1, 1001);
    Texts opened;
    onModal = [&](forms::Form& form) {
        platform.runPosted();
        if (form.Name() == "frmQuantity")
            opened.push_back(static_cast<frmQuantity&>(form).txtItemName.Text());
    };
    entry.lvwDespatch.userClickItem(1);
    entry.lvwDespatch.userDoubleClick();
    entry.lvwDespatch.userClickItem(2);
    entry.lvwDespatch.SetFocus();
    entry.userKey(key("Enter"));
    entry.userKey(key("F3"));
    const std::string first = entry.lvwDespatch.ListItems().Item(1).SubItems(4);
    const std::string second = entry.lvwDespatch.ListItems().Item(2).SubItems(4);
    EXPECT_EQ(opened, (Texts{first, second, second}));
}

TEST_F(LineEditingTest, ADespatchThatCanNoLongerChangeNeverOpensTheDialog) {
    for (const char* despatchNo : {"SD1/3", "SD1/4"}) {  // posted, cancelled
        bool checked = false;
        openEdit(despatchNo, [&](frmDespatchToShop& entry) {
            // A despatch with no lines would pass the checks without any gesture reaching a line,
            // so lines are required first.
            ASSERT_GT(entry.lvwDespatch.ListItems().Count(), 0);
            EXPECT_FALSE(entry.cmdOk.Enabled());
            platform.takeNewMessages();  // what the register said on opening it
            tryEveryWay(entry, [&](const char* how) {
                checked = true;
                EXPECT_FALSE(dialogLoaded()) << despatchNo << ", " << how;
                // Only the entry form opened by openEdit may appear among the modal forms.
                EXPECT_EQ(modalForms, Texts{"frmDespatchToShop"}) << despatchNo << ", " << how;
                EXPECT_TRUE(newMessages().empty()) << despatchNo << ", " << how;
            });
        });
        // Proves the callback ran, so the checks inside it were not skipped.
        EXPECT_TRUE(checked) << despatchNo;
        modalForms.clear();
        forms::Forms::reset();
    }
}

TEST_F(LineEditingTest, AnEmptyLineListOpensNothing) {
    frmDespatchToShop& entry = openNew(1, 1001);
    entry.lvwDespatch.userClickItem(1);
    // The selection is made before the list is emptied, so the routine meets a selected line that
    // no longer exists.
    entry.lvwDespatch.ListItems().Clear();
    OpenQuantityDialogForSelectedLine(entry);
    EXPECT_FALSE(dialogLoaded());
    EXPECT_TRUE(modalForms.empty());
}

TEST_F(LineEditingTest, AnEditedDespatchOpensWithItsOwnDespatchLeftOutOfTheStock) {
    bool shown = false;
    openEdit("SD1/2", [&](frmDespatchToShop& entry) {
        shown = openDialog(entry, 1, [&](frmQuantity& dialog) {
            // Transaction id 2 is the edited despatch, which the dialog keeps so that the stock it
            // shows leaves that despatch out.
            EXPECT_EQ(dialog.EditTransactionId, 2);
            EXPECT_EQ(dialog.txtItemName.Text(), "Bath Soap 125 g");
            // A saved line proposes its saved despatch quantity.
            EXPECT_EQ(dialog.txtGoodScan.Text(), "10");
        });
    });
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace despatch
