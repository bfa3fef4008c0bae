// The register's behaviour after its load: rights and button states, the
// selection colour, sorting, the incremental search, keys and mouse, the
// actions New and Edit, Refresh, RefreshRegisterRow, and the public class's Show.

#include <gtest/gtest.h>

#include <functional>

#include "RegisterFixture.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/dialogs/frmPendingMaster.h"
#include "SpecialDespatchToShop/entry/clsspecialDespatch.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/forms/Keys.h"

namespace despatch {
namespace {

using testing::Buttons;
using testing::RegisterTest;
using Row = std::vector<std::string>;

class FrmMasterActionsTest : public RegisterTest {
protected:
    // The result of parseKeyName is dereferenced unchecked, so only key names it recognises may be
    // passed.
    static forms::KeyStroke key(const char* name) { return *forms::parseKeyName(name); }
};

// ---- rights -------------------------------------------------------------------------------

struct RightsCase {
    std::int32_t user;
    // Read through the cases below as New, Edit, Delete, Print. For example, "D" alone turns on
    // only the third, and "PN" turns on the first and fourth.
    Buttons afterLoad;
};

TEST_F(FrmMasterActionsTest, TheLoadAppliesEachUsersRights) {
    // Each user id selects a different rights row. Although "ADMIN" contains the letters D and N,
    // it leaves every button off, so it is not read as a string of letters.
    const RightsCase cases[] = {
        {1, {true, true, true, true}},     // NEDP
        {2, {true, true, false, true}},    // NEP
        {3, {false, false, false, false}}, // ADMIN
        {5, {false, false, false, true}},  // P
        // No rights row: the buttons keep what the fill's row rule left (no
        // letters held), New its design state.
        {4, {true, false, false, false}},
    };
    for (const RightsCase& c : cases) {
        // The register reads the user from Session() when it loads. Each case unloads it and
        // resets the forms so the next user's load starts afresh.
        Session().UserID = c.user;
        FrmMaster& master = openRegister();
        EXPECT_EQ(buttons(master), c.afterLoad) << "user " << c.user;
        master.unload();
        forms::Forms::reset();
    }
}

struct LetterCase {
    const char* rights;
    Buttons expected;
};

TEST_F(FrmMasterActionsTest, UserRightsReadsTheLettersWithoutRegardToCaseOrBlanks) {
    // Blanks and letter case are ignored (" nedp " acts as NEDP), the order of letters does not
    // matter ("PN"), and the empty string turns everything off.
    const LetterCase cases[] = {
        {"NEDP", {true, true, true, true}},
        {" nedp ", {true, true, true, true}},
        {"PN", {true, false, false, true}},
        {"ADMIN", {false, false, false, false}},
        {" admin", {false, false, false, false}},
        {"", {false, false, false, false}},
        {"D", {false, false, true, false}},
    };
    FrmMaster& master = openRegister();
    for (const LetterCase& c : cases) {
        // The rights row is rewritten between calls, so UserRights must reread the database each
        // time rather than keep what the load read.
        execute(std::string("update louserrights set FunctionRights = '") + c.rights +
                "' where userid = 1 and interfaceid = 5009");
        master.UserRights();
        EXPECT_EQ(buttons(master), c.expected) << "'" << c.rights << "'";
    }
}

TEST_F(FrmMasterActionsTest, WithoutARightsRowUserRightsLeavesTheButtonsAsTheyAre) {
    FrmMaster& master = openRegister();
    execute("delete from louserrights where userid = 1");
    // The deliberately mixed state (New off, Edit on) must survive UserRights unchanged when no
    // rights row exists.
    master.cmdnew.setEnabled(false);
    master.CmdEdit.setEnabled(true);
    master.UserRights();
    EXPECT_EQ(buttons(master), (Buttons{false, true, true, true}));
}

TEST_F(FrmMasterActionsTest, ASecondShowingForgetsTheRightsOfTheFirst) {
    struct Case {
        std::int32_t firstUser, secondUser;
        Buttons second;
    };
    const Case cases[] = {
        {1, 4, {true, false, false, false}},  // no rights row: no letter, New as designed
        {1, 5, {false, false, false, true}},  // print only
        {3, 1, {true, true, true, true}},     // ADMIN (none), then every letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstUser) + " then " + std::to_string(c.secondUser));
        forms::Forms::reset();
        Session().UserID = c.firstUser;
        // The first user's register is closed through its button, then the second user's register
        // is opened. Clicking row 1 runs the row rule with the second user's letters, so nothing
        // of the first may show.
        openRegister().cmdClose.userClick();
        Session().UserID = c.secondUser;
        FrmMaster& master = openRegister();
        master.flexMaster.userClickCell(1, 1);
        EXPECT_EQ(buttons(master), c.second);
    }
}

// ---- button states for the current row ---------------------------------------------------------

TEST_F(FrmMasterActionsTest, ClickingARowSetsTheButtonsForIt) {
    FrmMaster& master = openRegister();
    master.flexMaster.userClickCell(3, 1);  // SD1/4, cancelled
    // On the cancelled row only Delete goes off. The other three follow the user's rights.
    EXPECT_EQ(buttons(master), (Buttons{true, true, false, true}));
    master.flexMaster.userClickCell(2, 1);  // SD1/3, posted but not cancelled
    EXPECT_EQ(buttons(master), (Buttons{true, true, true, true}));
}

TEST_F(FrmMasterActionsTest, MovingTheCurrentCellSetsTheButtonsToo) {
    FrmMaster& master = openRegister();
    // userMoveTo changes the current cell without a click, and the button rule must run for that
    // as well.
    master.flexMaster.userMoveTo(3, 2);
    EXPECT_FALSE(master.CmdDelete.Enabled());
    master.flexMaster.userMoveTo(1, 2);
    EXPECT_TRUE(master.CmdDelete.Enabled());
}

TEST_F(FrmMasterActionsTest, AUserWithoutDeleteGetsNoDeleteOnAnyRow) {
    // Judging by the first rights case, user 2 holds N, E and P but not D, so Delete stays off on
    // every row while Edit stays on.
    Session().UserID = 2;
    FrmMaster& master = openRegister();
    for (int r = 1; r <= 4; ++r) {
        master.flexMaster.userClickCell(r, 1);
        EXPECT_FALSE(master.CmdDelete.Enabled()) << r;
        EXPECT_TRUE(master.CmdEdit.Enabled()) << r;
    }
}

TEST_F(FrmMasterActionsTest, TheEmptyRowDisablesEditDeleteAndPrintOnClickAndOnMove) {
    // This godown and process date give a register with only the empty data row. Clicking and
    // moving on that row must both turn off Edit, Delete and Print.
    Session().GodownID = 2;
    Session().ProcessDate = vb::DateSerial(2026, 12, 20);
    FrmMaster& master = openRegister();
    master.flexMaster.userClickCell(1, 1);
    EXPECT_EQ(buttons(master), (Buttons{true, false, false, false}));

    // Edit is forced on, then the current cell moves within the empty row. The move rule must turn
    // Edit off again.
    master.CmdEdit.setEnabled(true);
    master.flexMaster.userMoveTo(1, 3);
    EXPECT_FALSE(master.CmdEdit.Enabled());
}

TEST_F(FrmMasterActionsTest, ActivationAppliesTheClickRule) {
    FrmMaster& master = openRegister();
    // Row 3 is the cancelled despatch, and Delete is forced on so that only the rule run on
    // reactivation can turn it off after the modal frmPrint closes.
    master.flexMaster.setRow(3);
    master.CmdDelete.setEnabled(true);
    // Coming back from a modal window activates the register again.
    master.cmdPreview.userClick();
    platform.runPosted();
    EXPECT_EQ(modalForms, std::vector<std::string>{"frmPrint"});
    EXPECT_FALSE(master.CmdDelete.Enabled());
}

// ---- selection colour ----------------------------------------------------------------------------

TEST_F(FrmMasterActionsTest, TheSelectionColourFollowsTheRowAndTheSpan) {
    FrmMaster& master = openRegister();
    forms::Grid& grid = master.flexMaster;
    grid.userClickCell(3, 2);  // cancelled: stays red while selected
    EXPECT_EQ(grid.BackColorSel(), FrmMaster::kCancelledColor);
    grid.userClickCell(1, 2);
    EXPECT_EQ(grid.BackColorSel(), forms::vbHighlightText);
    // Extending the selection from the current row down to row 3 switches to the multi-row colour,
    // whatever the rows are.
    grid.setRowSel(3);  // a selection over several rows
    EXPECT_EQ(grid.BackColorSel(), FrmMaster::kMultiRowSelection);
}

// ---- sorting ----------------------------------------------------------------------------------------

TEST_F(FrmMasterActionsTest, SortingFollowsTheChosenColumnAndDirection) {
    FrmMaster& master = openRegister();
    forms::Grid& grid = master.flexMaster;

    // The direction is picked first, and choosing a column then sorts at once. Clicking the other
    // direction clears the column choice, so the column must be chosen again.
    master.optDescend.userClick();
    master.cboColNames.userChoose("Despatch No");
    EXPECT_EQ(gridIds(grid), (Row{"5", "4", "3", "2"}));
    EXPECT_EQ(master.MousePointer(), forms::vbDefault);

    master.optAscend.userClick();
    EXPECT_EQ(master.cboColNames.ListIndex(), -1);  // the user picks the column again
    master.cboColNames.userChoose("Remarks");
    EXPECT_EQ(grid.TextMatrix(1, FrmMaster::colRemarks), "Milk by batch");
    // The ascending sort on remarks puts despatch 3, "Milk by batch", first.
    EXPECT_EQ(gridIds(grid), (Row{"3", "5", "4", "2"}));
}

TEST_F(FrmMasterActionsTest, SortingOnADateCaptionSortsOnTheDespatchId) {
    // Date texts (dd/mm/yyyy) out of id order: the sort must not follow the text.
    execute("update MEiSpecialDespatchToShopheader set dhdespatchdate = '2026-12-09 00:00:00.000' "
            "where dhDespatchID = 2 and dhGodownID = 1");
    FrmMaster& master = openRegister();
    master.optDescend.userClick();
    master.cboColNames.userChoose("Despatch Date");
    // Both directions come out in strict despatch-id order, not in the order of the date texts.
    EXPECT_EQ(gridIds(master.flexMaster), (Row{"5", "4", "3", "2"}));
    master.optAscend.userClick();
    master.cboColNames.userChoose("Despatch Date");
    EXPECT_EQ(gridIds(master.flexMaster), (Row{"2", "3", "4", "5"}));
}

// ---- search -------------------------------------------------------------------------------------------

class FrmMasterSearchTest : public FrmMasterActionsTest {
protected:
    // The search column is picked before typing, because typing into txtsearch without a column
    // searches nothing.
    FrmMaster& searchIn(const char* column) {
        FrmMaster& master = openRegister();
        master.cboSearch.userChoose(column);
        return master;
    }
};

TEST_F(FrmMasterSearchTest, ALowerCaseTextFindsTheRowStartingWithItInAnyCase) {
    FrmMaster& master = searchIn("Remarks");
    master.txtsearch.userType("rice");
    const forms::Grid& grid = master.flexMaster;
    // "rice" finds "Rice top-up": the match ignores case and is anchored at the start of the cell.
    // The whole row, columns 0 to 7, is selected and scrolled into view.
    EXPECT_EQ(grid.TextMatrix(grid.Row(), FrmMaster::colRemarks), "Rice top-up");
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), 7);
    EXPECT_TRUE(grid.RowIsVisible(grid.Row()));
    // The row found is cancelled: the current-cell rule ran after the search.
    EXPECT_FALSE(master.CmdDelete.Enabled());
}

TEST_F(FrmMasterSearchTest, EachKeystrokeNarrowsTheSearch) {
    FrmMaster& master = searchIn("Despatch No");
    master.txtsearch.userType("sd1/");
    const forms::Grid& grid = master.flexMaster;
    // "sd1/" matches every despatch number, so the first row in sorted order is chosen. The next
    // keystroke, "4", narrows it to SD1/4.
    EXPECT_EQ(grid.TextMatrix(grid.Row(), 1), "SD1/2");  // the first in sorted order
    master.txtsearch.userType("4");
    EXPECT_EQ(grid.TextMatrix(grid.Row(), 1), "SD1/4");
}

TEST_F(FrmMasterSearchTest, ATextLongerThanEveryCellLeavesTheSelection) {
    FrmMaster& master = searchIn("Invoice No");
    const forms::Grid& grid = master.flexMaster;
    master.flexMaster.userClickCell(2, 3);  // SD1/3
    // The whole text at once, as its last keystroke would leave it: typing it
    // would find its shorter beginnings on the way.
    master.txtsearch.setText("SI/MS/1012 and more");
    // The key code is that of E, the last letter of the text. KeyUp is what runs the search, so
    // one call searches only the full text.
    int keyCode = forms::vbKeyA + 4;  // E
    master.txtsearch.KeyUp(keyCode, 0);
    // The rows were sorted on the invoice number; the same despatch is selected.
    EXPECT_EQ(grid.TextMatrix(grid.Row(), FrmMaster::colDespatchNo), "SD1/3");
    EXPECT_EQ(grid.RowSel(), grid.Row());
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), 7);
}

TEST_F(FrmMasterSearchTest, ANumericColumnIsSearchedByValue) {
    // dhDespatchID * 11 + 1 turns the remarks of despatches 2 to 5 into 23, 34, 45 and 56, so
    // every cell in that column reads as a number.
    execute("update MEiSpecialDespatchToShopheader set dhRemarks = dhDespatchID * 11 + 1 where dhGodownID = 1");
    FrmMaster& master = searchIn("Remarks");  // 23, 34, 45, 56
    master.txtsearch.userType("4");
    const forms::Grid& grid = master.flexMaster;
    EXPECT_EQ(grid.TextMatrix(grid.Row(), FrmMaster::colRemarks), "45");
}

TEST_F(FrmMasterSearchTest, ApostrophesInTheSearchTextAreHarmless) {
    FrmMaster& master = searchIn("Remarks");
    const forms::Grid& grid = master.flexMaster;
    const std::string selected = grid.TextMatrix(grid.Row(), FrmMaster::colDespatchId);
    // No remark starts with this text, so the selection must not move. The apostrophes must not
    // produce an error row or a message box.
    master.txtsearch.userType("it's '; drop table x --");
    EXPECT_EQ(grid.TextMatrix(grid.Row(), FrmMaster::colDespatchId), selected);
    EXPECT_TRUE(errorRows().empty());
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(FrmMasterSearchTest, NothingIsSearchedWithoutAColumnOrWithBlanks) {
    FrmMaster& master = openRegister();
    master.optDescend.userClick();
    // The sort is set to descending despatch number before any search column is chosen.
    master.cboColNames.userChoose("Despatch No");  // 5 4 3 2
    master.txtsearch.userType("SD1/2");
    // With no search column, typing must not re-sort or move anything.
    EXPECT_EQ(gridIds(master.flexMaster), (Row{"5", "4", "3", "2"}));
    master.cboSearch.userChoose("Despatch No");
    // With a column chosen but only blanks typed, the search is skipped too.
    master.txtsearch.setText("   ");
    int keyCode = forms::vbKeySpace;
    master.txtsearch.KeyUp(keyCode, 0);
    EXPECT_EQ(gridIds(master.flexMaster), (Row{"5", "4", "3", "2"}));
}

TEST_F(FrmMasterSearchTest, ANumberTooLargeForADoubleFindsNothingAndRaisesNothing) {
    execute("update MEiSpecialDespatchToShopheader set dhRemarks = dhDespatchID * 11 + 1 where dhGodownID = 1");
    // 1e400, -1e400 and 9e99999 are beyond a double's range, while 1e308 is within it. None of
    // them may select another row, log an error or show a message.
    for (const char* text : {"1e400", "-1e400", "9e99999", "1e308"}) {
        SCOPED_TRACE(text);
        forms::Forms::reset();
        FrmMaster& master = searchIn("Remarks");  // 23, 34, 45, 56: numeric mode
        const forms::Grid& grid = master.flexMaster;
        // Row 2 is clicked first, so a selection that stayed put can be told apart from one reset
        // to row 1.
        master.flexMaster.userClickCell(2, 1);
        const std::string selected = grid.TextMatrix(grid.Row(), FrmMaster::colDespatchId);
        master.txtsearch.userType(text);
        EXPECT_EQ(grid.TextMatrix(grid.Row(), FrmMaster::colDespatchId), selected);
        EXPECT_TRUE(errorRows().empty());
        EXPECT_TRUE(platform.takeNewMessages().empty());
    }
}

// ---- the selection through sorting and search, and the one button rule ----------------------------------

TEST_F(FrmMasterActionsTest, SortingAndSearchingKeepTheSelectedDespatchAndItsButtons) {
    struct Case {
        const char* what;
        std::int32_t user;
        const char* selected;  ///< despatch no clicked first
        std::function<void(FrmMaster&)> act;
        const char* expected;  ///< despatch no selected afterwards
        Buttons buttons;
    };
    auto sortOn = [](const char* column, bool descending) {
        // Sorting or searching runs after the row is clicked. Each case then checks which despatch
        // is selected, the buttons for it, and that its row is visible.
        return [=](FrmMaster& master) {
            (descending ? master.optDescend : master.optAscend).userClick();
            master.cboColNames.userChoose(column);
        };
    };
    auto search = [](const char* column, const char* text) {
        return [=](FrmMaster& master) {
            master.cboSearch.userChoose(column);
            master.txtsearch.userType(text);
        };
    };
    const Buttons all{true, true, true, true};
    const Buttons noDelete{true, true, false, true};
    // A search that finds nothing keeps the despatch already selected. One that finds a row moves
    // there, and the buttons follow that row: "rice" lands on cancelled SD1/4, which loses Delete.
    const Case cases[] = {
        {"sort by number, descending", 1, "SD1/3", sortOn("Despatch No", true), "SD1/3", all},
        {"sort by remarks", 1, "SD1/5", sortOn("Remarks", false), "SD1/5", all},
        {"sort by cancelled: a live despatch", 1, "SD1/5", sortOn("Cancelled", false), "SD1/5", all},
        {"sort by cancelled, descending: a live despatch", 1, "SD1/2", sortOn("Cancelled", true), "SD1/2", all},
        {"sort by cancelled: the cancelled despatch", 1, "SD1/4", sortOn("Cancelled", true), "SD1/4", noDelete},
        {"sort by date, descending", 1, "SD1/2", sortOn("Despatch Date", true), "SD1/2", all},
        {"a search that finds nothing", 1, "SD1/3", search("Remarks", "zzz"), "SD1/3", all},
        {"a search that finds nothing, cancelled selected", 1, "SD1/4", search("Despatch Done By", "Q"), "SD1/4",
         noDelete},
        {"a search that finds a cancelled despatch", 1, "SD1/5", search("Remarks", "rice"), "SD1/4", noDelete},
        {"a search that finds a live despatch", 1, "SD1/4", search("Invoice No", "SI/MS/1014"), "SD1/5", all},
        {"without the delete right", 2, "SD1/3", sortOn("Remarks", true), "SD1/3", {true, true, false, true}},
        {"rights ADMIN hold no letter", 3, "SD1/3", search("Remarks", "zzz"), "SD1/3", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Forms::reset();
        Session().UserID = c.user;
        FrmMaster& master = openRegister();
        forms::Grid& grid = master.flexMaster;
        int row = 0;
        // The row is found by despatch number because positions depend on the load's sort order.
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, FrmMaster::colDespatchNo) == c.selected) row = r;
        ASSERT_GT(row, 0);
        grid.userClickCell(row, FrmMaster::colDespatchNo);

        c.act(master);

        EXPECT_EQ(grid.TextMatrix(grid.Row(), FrmMaster::colDespatchNo), c.expected);
        EXPECT_EQ(buttons(master), c.buttons);
        EXPECT_TRUE(grid.RowIsVisible(grid.Row()));
        // What Edit would act on is the despatch shown selected.
        Session().EntryMode = "E";
        // In mode "E" the entry form's EditedDespatchId is the despatch Edit would open, and it
        // must be the id on the grid's current row. The mode is cleared afterwards so the next
        // case starts without it.
        EXPECT_EQ(std::to_string(forms::Forms::get<frmDespatchToShop>().EditedDespatchId()),
                  grid.TextMatrix(grid.Row(), FrmMaster::colDespatchId));
        Session().EntryMode = "";
    }
}

// ---- keys and mouse --------------------------------------------------------------------------------------

TEST_F(FrmMasterActionsTest, EnterInTheSearchInputsMovesTheFocusOn) {
    FrmMaster& master = openRegister();
    master.txtsearch.SetFocus();
    master.userKey(key("Enter"));
    platform.runPosted();
    // Enter in the search box moves on to cmdnew once the posted work has run.
    EXPECT_EQ(master.ActiveControl(), &master.cmdnew);
}

TEST_F(FrmMasterActionsTest, CtrlDPutsTheFocusOnTheGrid) {
    FrmMaster& master = openRegister();
    master.txtsearch.SetFocus();
    master.userKey(key("Ctrl+D"));
    EXPECT_EQ(master.ActiveControl(), &master.flexMaster);
}

TEST_F(FrmMasterActionsTest, GridKeysAndDoubleClickStartTheActions) {
    FrmMaster& master = openRegister();
    master.flexMaster.SetFocus();
    master.flexMaster.userMoveTo(1, 1);
    // Enter and the double-click each open the entry form modally, once apiece. Delete then asks
    // for confirmation naming the current despatch, and the queued No answers it.
    master.userKey(key("Enter"));
    master.flexMaster.userDoubleClick();
    EXPECT_EQ(modalForms, (std::vector<std::string>{"frmDespatchToShop", "frmDespatchToShop"}));

    platform.queueAnswer(forms::vbNo);
    master.userKey(key("Delete"));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, "Are you sure you want to Delete special despatch - SD1/2 ?");

    // Without Edit, Ctrl+Enter starts New.
    master.CmdEdit.setEnabled(false);
    master.flexMaster.SetFocus();
    master.userKey(key("Ctrl+Enter"));
    // Ctrl+Enter falls back to New when Edit is off, which opens the pending list.
    EXPECT_EQ(modalForms.back(), "frmPendingMaster");
}

TEST_F(FrmMasterActionsTest, DisabledActionsAreNotStartedFromTheGrid) {
    Session().UserID = 3;  // ADMIN: nothing enabled
    FrmMaster& master = openRegister();
    master.flexMaster.SetFocus();
    master.flexMaster.userMoveTo(1, 1);
    master.CmdEdit.setEnabled(false);
    // While an action's button is disabled, none of Enter, Ctrl+Enter, Delete or the double-click
    // may open a form or ask anything.
    for (const char* name : {"Enter", "Ctrl+Enter", "Delete"}) master.userKey(key(name));
    master.flexMaster.userDoubleClick();
    EXPECT_TRUE(modalForms.empty());
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(FrmMasterActionsTest, TheRightButtonShowsThePopUpMenuAndTheToolTipShowsTheCell) {
    FrmMaster& master = openRegister();
    forms::Grid& grid = master.flexMaster;
    // A right-button press anywhere on the grid pops up mnuPopUp.
    grid.userMouseDown(forms::vbRightButton, 0, 100, 100);
    EXPECT_EQ(platform.popupMenus(), std::vector<std::string>{"mnuPopUp"});
    // ColPos and RowPos give a cell's left and top edges, so 30 units in lands inside column 4 of
    // row 3. That cell's remark, "Rice top-up", becomes the tooltip.
    const float x = static_cast<float>(grid.ColPos(4) + 30);
    const float y = static_cast<float>(grid.RowPos(3) + 30);
    grid.userMouseMove(0, 0, x, y);
    EXPECT_EQ(grid.ToolTipText(), "Rice top-up");
}

// ---- New, Edit, Print --------------------------------------------------------------------------------------

TEST_F(FrmMasterActionsTest, NewHandsOnTheConnectionAndShowsThePendingList) {
    FrmMaster& master = openRegister();
    master.cmdnew.userClick();
    EXPECT_EQ(modalForms, std::vector<std::string>{"frmPendingMaster"});
    // New hands the register's own connection to the entry form and reads the user's name before
    // showing the pending list.
    EXPECT_TRUE(forms::Forms::get<frmDespatchToShop>().adocon.sameAs(master.adocon));
    EXPECT_EQ(master.strUserName, "Ravi Menon");
}

struct EditCase {
    const char* despatchNo;
    bool saveEnabled;
    const char* message;
};

TEST_F(FrmMasterActionsTest, EditOpensTheEntryFormReadOnlyForPostedAndCancelledDespatches) {
    // Open SD1/2 is editable, posted SD1/3 opens read-only with a message, and cancelled SD1/4
    // opens read-only without one. The invoice combo is disabled in every case.
    const EditCase cases[] = {
        {"SD1/2", true, nullptr},
        {"SD1/3", false, "Entry Posted, Cannot modify"},
        {"SD1/4", false, nullptr},
    };
    FrmMaster& master = openRegister();
    for (const EditCase& c : cases) {
        int row = 0;
        for (int r = 1; r < master.flexMaster.Rows(); ++r)
            if (master.flexMaster.TextMatrix(r, 1) == c.despatchNo) row = r;
        master.flexMaster.userClickCell(row, 1);
        // This starts as the opposite of the expected value, so the check fails if onModal never
        // ran.
        bool saveEnabled = !c.saveEnabled;
        bool invoiceEnabled = true;
        std::vector<std::string> messagesWhileOpen;
        // onModal runs while the entry form is shown modally, so it sees the form's state then.
        // The register's pointer must be the hourglass at that moment and back to default once
        // Edit returns.
        onModal = [&](forms::Form& form) {
            auto& entry = static_cast<frmDespatchToShop&>(form);
            saveEnabled = entry.cmdOk.Enabled();
            invoiceEnabled = entry.cboIssueNoteNo.Enabled();
            for (const auto& m : platform.takeNewMessages()) messagesWhileOpen.push_back(m.text);
            EXPECT_EQ(master.MousePointer(), forms::vbHourglass);
        };
        master.CmdEdit.userClick();
        EXPECT_EQ(saveEnabled, c.saveEnabled) << c.despatchNo;
        EXPECT_FALSE(invoiceEnabled) << c.despatchNo;
        EXPECT_EQ(messagesWhileOpen, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.despatchNo;
        EXPECT_EQ(Session().EntryMode, "E");
        EXPECT_EQ(master.MousePointer(), forms::vbDefault);
    }
    EXPECT_EQ(master.strUserName, "Ravi Menon");
    EXPECT_EQ(Session().UserAuditing->LoggedTime, vb::Variant(vb::DateTime(2026, 12, 11, 10, 15, 0)));
    EXPECT_TRUE(forms::Forms::get<frmDespatchToShop>().adocon.sameAs(master.adocon));
}

TEST_F(FrmMasterActionsTest, TheMessageOfAPostedDespatchIsInformationWithTheCaption) {
    FrmMaster& master = openRegister();
    master.flexMaster.userClickCell(2, 1);
    master.CmdEdit.userClick();
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].title, "Qo-ra Velmoran 5.0");
    // msgBoxIcon extracts the icon part of the buttons flags, which must be the information icon.
    EXPECT_EQ(forms::msgBoxIcon(platform.messages()[0].buttons), forms::vbInformation);
}

TEST_F(FrmMasterActionsTest, AnErrorInEditIsReportedAndTheRegisterStaysUsable) {
    FrmMaster& master = openRegister();
    // Dropping lousers makes a query Edit runs fail. Edit must log one error row headed with the
    // form and procedure, show no form, restore the pointer and leave the register usable.
    execute("drop table lousers");
    master.flexMaster.userClickCell(1, 1);
    master.CmdEdit.userClick();
    EXPECT_TRUE(modalForms.empty());
    ASSERT_EQ(errorRows().size(), 1u);
    EXPECT_EQ(errorRows()[0].rfind("FrmMaster|CmdEdit_Click|17900|", 0), 0u) << errorRows()[0];
    EXPECT_EQ(master.MousePointer(), forms::vbDefault);
    EXPECT_TRUE(master.Visible());
    master.cmdPreview.userClick();
    EXPECT_EQ(modalForms, std::vector<std::string>{"frmPrint"});
}

// ---- Refresh ----------------------------------------------------------------------------------------------

TEST_F(FrmMasterActionsTest, RefreshRewritesTheInvoiceFlagsInOneTransaction) {
    FrmMaster& master = openRegister();
    // This reads the despatch column of invoice 1014's rows for shop 2 as one comma-separated
    // string, so a single comparison covers every row.
    const auto flags = [&] {
        return vb::CStr(nativeScalar("select group_concat(despatch, ',') from losSpecialInvoiceDetail "
                                     "where idInvoiceID = 1014 and idShopid = 2"));
    };
    const std::string before = flags();
    master.flexMaster.userClickCell(4, 1);
    master.mnuRefresh.userClick();
    // Refreshing data that is already consistent rewrites the flags with the same values, and the
    // transaction must be closed afterwards.
    EXPECT_EQ(flags(), before);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_TRUE(errorRows().empty());
}

TEST_F(FrmMasterActionsTest, AFailedRefreshIsRolledBackAndReported) {
    FrmMaster& master = openRegister();
    // With the table gone the refresh fails. It must not leave a transaction open and must log
    // exactly one error row under mnuRefresh_Click.
    execute("drop table losSpecialInvoiceDetail");
    master.mnuRefresh.userClick();
    EXPECT_FALSE(connection.inTransaction());
    ASSERT_EQ(errorRows().size(), 1u);
    EXPECT_EQ(errorRows()[0].rfind("FrmMaster|mnuRefresh_Click|", 0), 0u) << errorRows()[0];
}

// ---- RefreshRegisterRow ----------------------------------------------------------------------------------

constexpr const char* kNewDespatch =
    "insert into MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhdespatchdate, dhShopID, "
    "dhIssueNoteID, dhRemarks, dhCarrier, dhposted, dhcancelled) values (%ID%, %GODOWN%, '%NO%', "
    "'2026-12-11 00:00:00.000', %SHOP%, %INVOICE%, 'New one', 'P. Lund', 0, 0)";

std::string newDespatch(int id, int godown, const char* no, int shop, int invoice) {
    std::string sql = kNewDespatch;
    // Each placeholder occurs once in kNewDespatch, so replacing the first occurrence fills it
    // completely.
    auto put = [&](const std::string& what, const std::string& with) { sql.replace(sql.find(what), what.size(), with); };
    put("%ID%", std::to_string(id));
    put("%GODOWN%", std::to_string(godown));
    put("%NO%", no);
    put("%SHOP%", std::to_string(shop));
    put("%INVOICE%", std::to_string(invoice));
    return sql;
}

TEST_F(FrmMasterActionsTest, ANewDespatchIsAppendedAndSelected) {
    FrmMaster& master = openRegister();
    execute(newDespatch(6, 1, "SD1/6", 1, 1001));
    Session().EntryMode = "N";
    // In mode "N" the row selected by the filter is appended below the four despatches, growing
    // Rows from 5 to 6, and row 5 is selected across columns 0 to 7.
    master.RefreshRegisterRow("dhDespatchId = 6", 6);
    const forms::Grid& grid = master.flexMaster;
    ASSERT_EQ(grid.Rows(), 6);
    // The date shows as dd/mm/yyyy, the invoice column as SI/HS/1001 for shop 1 and invoice 1001,
    // and both flags as No.
    EXPECT_EQ(gridRow(grid, 5), (Row{"6", "SD1/6", "11/12/2026", "SI/HS/1001", "New one", "No", "P. Lund", "No"}));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), 7);
}

TEST_F(FrmMasterActionsTest, AnEditedDespatchOverwritesTheCurrentRow) {
    FrmMaster& master = openRegister();
    execute("update MEiSpecialDespatchToShopheader set dhRemarks = 'Milk, two batches', dhcancelled = 1 "
            "where dhDespatchID = 3 and dhGodownID = 1");
    master.flexMaster.userClickCell(2, 1);
    Session().EntryMode = "E";
    // In mode "E" the clicked row 2 is rewritten in place from the changed header, including
    // cancelled now Yes, and no row is added.
    master.RefreshRegisterRow("dhDespatchId = 3", 0);
    EXPECT_EQ(gridRow(master.flexMaster, 2),
              (Row{"3", "SD1/3", "05/12/2026", "SI/MS/1012", "Milk, two batches", "Yes", "M. Ortega", "Yes"}));
    EXPECT_EQ(master.flexMaster.Rows(), 5);
}

TEST_F(FrmMasterActionsTest, TheFirstDespatchFillsTheEmptyRow) {
    Session().GodownID = 2;
    Session().ProcessDate = vb::DateSerial(2026, 12, 9);  // bound 2026-12-05: ND-1 of 12-07 is listed
    execute("delete from MEiSpecialDespatchToShopheader where dhGodownID = 2");
    FrmMaster& master = openRegister();
    // With no despatch for the godown, the grid holds its header and one empty row. The first
    // despatch added must fill that row rather than append a third.
    ASSERT_EQ(master.flexMaster.Rows(), 2);
    execute(newDespatch(2, 2, "ND-2", 4, 2001));
    Session().EntryMode = "N";
    master.RefreshRegisterRow("dhDespatchId = 2", 2);
    ASSERT_EQ(master.flexMaster.Rows(), 2);
    EXPECT_EQ(gridRow(master.flexMaster, 1),
              (Row{"2", "ND-2", "11/12/2026", "SI/NG/2001", "New one", "No", "P. Lund", "No"}));
}

// ---- the public class ----------------------------------------------------------------------------------------

TEST_F(FrmMasterActionsTest, ShowHandsOverTheContextAndReturnsWhenTheRegisterCloses) {
    // The session is cleared so everything checked inside must come from the class's fields. The
    // message caption seen there is not the host caption set on the class.
    Session() = SessionContext{};
    clsspecialDespatch despatch;
    despatch.adocon = connection;
    despatch.strMsgboxCaption = "Some host caption";
    despatch.intCompanyID = 1;
    despatch.intGodownID = 1;
    despatch.intUserID = 2;
    despatch.intFinancialID = 7;
    despatch.dtProcessDate = vb::DateSerial(2026, 12, 11);
    bool sawRegister = false;
    onModal = [&](forms::Form& form) {
        ASSERT_EQ(form.Name(), "FrmMaster");
        sawRegister = true;
        auto& master = static_cast<FrmMaster&>(form);
        EXPECT_EQ(master.flexMaster.Rows(), 5);
        EXPECT_TRUE(forms::Forms::get<frmPendingMaster>().adocon.sameAs(connection));
        EXPECT_EQ(Session().UserID, 2);
        EXPECT_EQ(Session().FinancialID, 7);
        EXPECT_EQ(Session().MsgCaption, "Qo-ra Velmoran 5.0");
        // Show runs the register modally, so closing it here lets Show return, after which the
        // register must be unloaded.
        master.cmdClose.userClick();
    };
    despatch.Show();
    EXPECT_TRUE(sawRegister);
    EXPECT_FALSE(forms::Forms::get<FrmMaster>().isLoaded());
}

}  // namespace
}  // namespace despatch
