// The colour scheme applied to a window and its controls.

#include <gtest/gtest.h>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "suite/FormColor.h"
#include "tests/suite/SuiteDatabase.h"
#include "tests/suite/TestForm.h"

namespace suite {
namespace {

// Fixture for applying colour schemes to the sample form. platform is declared before scope
// because scope is constructed from it, and members are built in declaration order.
class FormColorTest : public ::testing::Test {
protected:
    FormColorTest() : scope(platform) {}
    // Unloading in the destructor body happens before any member is destroyed, so the form is
    // unloaded while scope and platform still exist.
    ~FormColorTest() override { form.unload(); }

    forms::HeadlessPlatform platform;
    forms::PlatformScope scope;
    testing::frmSample form;
    FormColor component;
};

// No SchemeID is set here, so the scheme read from a fresh suite database must equal the built-in
// table. A change to either the seeded rows or builtInScheme() shows up as a failure.
TEST_F(FormColorTest, TheStoredSchemeOneIsTheBuiltInScheme) {
    db::Connection database = testing::openSuiteDatabase();
    component.adocon = database;
    EXPECT_EQ(component.scheme(), FormColor::builtInScheme());
}

// Expected colours by control kind under the default scheme. The form, label and check box share
// the back colour 0xF0E6DC. Labels, frames and option buttons share the fore colour 0x800000. The
// command button has its own back colour, and text, combo and list boxes are white.
TEST_F(FormColorTest, AppliesTheSchemePerKindOfControl) {
    component.adocon = testing::openSuiteDatabase();
    component.Applyformcolor(form);
    EXPECT_EQ(form.BackColor(), 0xF0E6DCu);
    EXPECT_EQ(form.lblShop.BackColor(), 0xF0E6DCu);
    EXPECT_EQ(form.lblShop.ForeColor(), 0x800000u);
    EXPECT_EQ(form.fraBrowse.ForeColor(), 0x800000u);
    EXPECT_EQ(form.optAscend.ForeColor(), 0x800000u);
    EXPECT_EQ(form.chkPrint.BackColor(), 0xF0E6DCu);
    EXPECT_EQ(form.cmdOk.BackColor(), 0xF5EBE1u);
    EXPECT_EQ(form.txtRemarks.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(form.cboShop.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(form.lstGodowns.BackColor(), 0xFFFFFFu);
}

TEST_F(FormColorTest, ColoursTheSchemeLeavesOpenKeepTheirValues) {
    // Values are captured before applying, because the test only requires that they stay as they
    // were, whatever the platform's defaults are.
    const forms::OleColor gridFore = form.flexMaster.ForeColor();
    const forms::OleColor gridBack = form.flexMaster.BackColor();
    const forms::OleColor textFore = form.txtRemarks.ForeColor();
    component.Applyformcolor(form);
    EXPECT_EQ(form.flexMaster.ForeColor(), gridFore) << "grids keep the system colours the register compares with";
    EXPECT_EQ(form.flexMaster.BackColor(), gridBack);
    EXPECT_EQ(form.txtRemarks.ForeColor(), textFore);
}

TEST_F(FormColorTest, AnotherStoredSchemeIsApplied) {
    // Scheme 2 has rows only for 'form' and 'TEXTBOX'. Because they reach the form and the text
    // box, control kinds are matched regardless of letter case.
    db::Connection database = testing::openSuiteDatabase(
        "INSERT INTO suiColourScheme VALUES (2, 'form', 255, 0), (2, 'TEXTBOX', 65280, 16711680);");
    component.adocon = database;
    component.SchemeID = 2;
    // Labels have no row in scheme 2, so the label's current back colour is the expected result.
    const forms::OleColor labelBack = form.lblShop.BackColor();
    component.Applyformcolor(form);
    EXPECT_EQ(form.BackColor(), 255u);
    EXPECT_EQ(form.ForeColor(), 0u);
    EXPECT_EQ(form.txtRemarks.BackColor(), 65280u);
    EXPECT_EQ(form.txtRemarks.ForeColor(), 16711680u);
    EXPECT_EQ(form.lblShop.BackColor(), labelBack) << "kinds without a row keep their colours";
}

// adocon is never set, so the built-in values are expected: form 0xF0E6DC and text box white.
TEST_F(FormColorTest, WithoutAConnectionTheBuiltInSchemeApplies) {
    component.Applyformcolor(form);
    EXPECT_EQ(form.BackColor(), 0xF0E6DCu);
    EXPECT_EQ(form.txtRemarks.BackColor(), 0xFFFFFFu);
}

// The second Applyformcolor must ignore the update that sets the form's back colour to 1. This
// shows the component keeps the scheme after its first read instead of reading it on each call.
TEST_F(FormColorTest, TheSchemeIsReadOnce) {
    db::Connection database = testing::openSuiteDatabase();
    component.adocon = database;
    component.Applyformcolor(form);
    database.Execute("update suiColourScheme set csBackColor = 1 where csControlType = 'Form'");
    component.Applyformcolor(form);
    EXPECT_EQ(form.BackColor(), 0xF0E6DCu);
}

}  // namespace
}  // namespace suite
