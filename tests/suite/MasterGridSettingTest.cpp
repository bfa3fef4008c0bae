// Per-user grid layouts: stored rows re-applied to the grid's columns.

#include <gtest/gtest.h>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "suite/MasterGridSetting.h"
#include "tests/suite/SuiteDatabase.h"
#include "tests/suite/TestForm.h"

namespace suite {
namespace {

// Fixture with one suite database, shared by the store() helper and the component under test. The
// form is unloaded in the destructor body, before the platform scope goes away.
class MasterGridSettingTest : public ::testing::Test {
protected:
    MasterGridSettingTest() : scope(platform), database(testing::openSuiteDatabase()) {}
    ~MasterGridSettingTest() override { form.unload(); }

    // Inserts one grid setting row through a parameterised statement. Width and alignment are
    // Variants so that a test can store vb::Null in either column.
    void store(int user, int company, const char* grid, int column, vb::Variant width, vb::Variant alignment) {
        const std::vector<vb::Variant> row{user, company, grid, column, std::move(width), std::move(alignment)};
        database.Execute(
            "insert into suiGridSetting (gsUserID, gsCompanyID, gsGridName, gsColumnNo, gsColWidth, gsColAlignment) "
            "values (?, ?, ?, ?, ?, ?)",
            row);
    }

    forms::HeadlessPlatform platform;
    forms::PlatformScope scope;
    db::Connection database;
    testing::frmSample form;
    MasterGridSetting component;
};

TEST_F(MasterGridSettingTest, GridsAreStoredUnderFormAndGridName) {
    // The storage key joins the form's name and the grid's name with a dot. Rows stored under any
    // other text are not found for this grid.
    EXPECT_EQ(MasterGridSetting::gridKey(form.flexMaster), "frmSample.flexMaster");
}

TEST_F(MasterGridSettingTest, AppliesTheUsersStoredWidthsAndAlignments) {
    // Only the rows for user 7, company 1 and key "frmSample.flexMaster" apply, so columns 1 and 3
    // change. Each other row differs in exactly one of user, company or key. Column 9 lies beyond
    // the four columns frmSample gives its grid, so applying it must not fail.
    store(7, 1, "frmSample.flexMaster", 1, 2000, forms::flexAlignRightCenter);
    store(7, 1, "frmSample.flexMaster", 3, 500, vb::Null);
    store(8, 1, "frmSample.flexMaster", 2, 3333, vb::Null);  // another user
    store(7, 2, "frmSample.flexMaster", 2, 4444, vb::Null);  // another company
    store(7, 1, "frmOther.flexMaster", 2, 5555, vb::Null);   // another window's grid
    store(7, 1, "frmSample.flexMaster", 9, 6666, vb::Null);  // a column the grid does not have
    // Column 2 is named only by rows that must not apply, so its width before the call is the
    // expected width after it.
    const int untouchedWidth = form.flexMaster.ColWidth(2);

    // A copy is passed so that the later check can show fnGridSettings leaves the caller's handle
    // referring to the same database.
    db::Connection passed = database;
    component.fnGridSettings(7, 1, form.flexMaster, passed);

    EXPECT_EQ(form.flexMaster.ColWidth(1), 2000);
    EXPECT_EQ(form.flexMaster.ColAlignment(1), forms::flexAlignRightCenter);
    EXPECT_EQ(form.flexMaster.ColWidth(3), 500);
    EXPECT_EQ(form.flexMaster.ColAlignment(3), forms::flexAlignGeneral) << "a NULL alignment is left alone";
    EXPECT_EQ(form.flexMaster.ColWidth(2), untouchedWidth);
    EXPECT_TRUE(passed.sameAs(database)) << "the caller keeps its connection";
}

// User 3 has no stored rows, so a width set by hand must survive the call.
TEST_F(MasterGridSettingTest, AUserWithoutSettingsKeepsTheLayout) {
    form.flexMaster.setColWidth(1, 1234);
    component.fnGridSettings(3, 1, form.flexMaster, database);
    EXPECT_EQ(form.flexMaster.ColWidth(1), 1234);
}

// Round trip: a width of 0 and a centred alignment are saved, then restored onto the freshly
// loaded grid. The count of 4 is one row per grid column, including the columns left at their
// design values.
TEST_F(MasterGridSettingTest, SavedLayoutComesBackOnAnotherGrid) {
    form.flexMaster.setColWidth(0, 0);
    form.flexMaster.setColWidth(2, 2500);
    form.flexMaster.setColAlignment(2, forms::flexAlignCenterCenter);
    component.SaveGridSettings(7, 1, form.flexMaster, database);
    EXPECT_EQ(vb::CLng(testing::scalar(database, "select count(*) from suiGridSetting where gsUserID = 7")), 4);

    form.unload();  // the next load starts from the design layout
    // Confirms that unloading reset column 2, so the later checks prove the values came from the
    // stored rows.
    EXPECT_NE(form.flexMaster.ColWidth(2), 2500);
    component.fnGridSettings(7, 1, form.flexMaster, database);
    EXPECT_EQ(form.flexMaster.ColWidth(0), 0);
    EXPECT_EQ(form.flexMaster.ColWidth(2), 2500);
    EXPECT_EQ(form.flexMaster.ColAlignment(2), forms::flexAlignCenterCenter);
}

// Saving twice for the same user, company and grid must leave one row per column, 4 in all. Column
// 1 must hold the later width 1500, not 1000.
TEST_F(MasterGridSettingTest, SavingAgainReplacesTheEarlierLayout) {
    form.flexMaster.setColWidth(1, 1000);
    component.SaveGridSettings(7, 1, form.flexMaster, database);
    form.flexMaster.setColWidth(1, 1500);
    component.SaveGridSettings(7, 1, form.flexMaster, database);
    EXPECT_EQ(vb::CLng(testing::scalar(database, "select count(*) from suiGridSetting where gsUserID = 7")), 4);
    EXPECT_EQ(vb::CLng(testing::scalar(database,
                                       "select gsColWidth from suiGridSetting where gsUserID = 7 and gsColumnNo = 1")),
              1500);
}

}  // namespace
}  // namespace suite
