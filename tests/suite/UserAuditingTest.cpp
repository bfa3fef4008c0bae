// The audit trail: one row per audited action, written through the caller's
// connection so that it lives and dies with the caller's transaction.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/Error.h"
#include "suite/UserAuditing.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "tests/suite/SuiteDatabase.h"
#include "tests/suite/TestForm.h"

namespace suite {
namespace {

// Fixture with a fresh database and a component whose clock is fixed at 15:00 on the test day, so
// the saved time in each row can be compared exactly.
class UserAuditingTest : public ::testing::Test {
protected:
    UserAuditingTest() : database(testing::openSuiteDatabase()) {
        component.clock = [] { return vb::DateTime(2026, 12, 11, 15, 0, 0); };
    }

    // Opens the audit context with company 1, godown 2, user 3, interface 5009 and an opened time
    // of 09:00.
    void open() { component.OpenObject(database, 1, 2, 3, 5009, vb::DateTime(2026, 12, 11, 9, 0, 0)); }

    // Counts every trail row, whatever its context.
    long auditRows() { return vb::CLng(testing::scalar(database, "select count(*) from suiUserAuditTrail")); }

    db::Connection database;
    UserAuditing component;
};

// Opening through a copy of the connection must leave that copy referring to the same database. It
// must also keep each context value for later saves and write no row yet.
TEST_F(UserAuditingTest, OpenObjectKeepsTheContextAndTheSameConnection) {
    db::Connection callers = database;
    component.OpenObject(callers, 1, 2, 3, 5009, vb::DateTime(2026, 12, 11, 9, 0, 0));
    EXPECT_TRUE(callers.sameAs(database)) << "the caller goes on with the connection it passed";
    EXPECT_TRUE(component.isOpen());
    EXPECT_EQ(component.companyId(), 1);
    EXPECT_EQ(component.godownId(), 2);
    EXPECT_EQ(component.userId(), 3);
    EXPECT_EQ(component.interfaceId(), 5009);
    EXPECT_EQ(component.openedTime(), vb::DateTime(2026, 12, 11, 9, 0, 0));
    EXPECT_EQ(auditRows(), 0) << "opening the context records nothing";
}

// A default-constructed, never opened Connection is accepted by OpenObject. The problem appears
// only at the first save, as db::kErrObjectClosed.
TEST_F(UserAuditingTest, OpenObjectAcceptsAnUnopenedConnection) {
    db::Connection unopened;
    EXPECT_NO_THROW(component.OpenObject(unopened, 1, 1, 1, 5009, vb::DateTime(2026, 12, 11, 9, 0, 0)));
    try {
        component.SaveUserAuditingInfo("1", "D1", true, "N");
        FAIL() << "expected the first write to fail";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrObjectClosed);
    }
}

// A full row: the context from open(), LoggedTime 14:30 set by the caller, and uaSavedTime 15:00
// from the fixed clock. The transaction id 12 reads back as the text "12", and the form name and
// details are NULL because no form is passed.
TEST_F(UserAuditingTest, SavesOneRowWithTheContextAndTheAction) {
    open();
    component.LoggedTime = vb::DateTime(2026, 12, 11, 14, 30, 0);
    component.SaveUserAuditingInfo(vb::Variant(12), vb::Variant("GIN/0012"), true, "N");

    db::Recordset rs = database.OpenRecordset(
        "select uaCompanyID, uaGodownID, uaUserID, uaInterfaceID, uaOpenedTime, uaLoggedTime, uaSavedTime, "
        "uaTransactionID, uaTransactionNo, uaAction, uaFlag, uaFormName, uaDetails from suiUserAuditTrail");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CLng(rs["uaCompanyID"]), 1);
    EXPECT_EQ(vb::CLng(rs["uaGodownID"]), 2);
    EXPECT_EQ(vb::CLng(rs["uaUserID"]), 3);
    EXPECT_EQ(vb::CLng(rs["uaInterfaceID"]), 5009);
    EXPECT_EQ(vb::CDate(rs["uaOpenedTime"]), vb::DateTime(2026, 12, 11, 9, 0, 0));
    EXPECT_EQ(vb::CDate(rs["uaLoggedTime"]), vb::DateTime(2026, 12, 11, 14, 30, 0));
    EXPECT_EQ(vb::CDate(rs["uaSavedTime"]), vb::DateTime(2026, 12, 11, 15, 0, 0));
    EXPECT_EQ(vb::CStr(rs["uaTransactionID"]), "12");
    EXPECT_EQ(vb::CStr(rs["uaTransactionNo"]), "GIN/0012");
    EXPECT_EQ(vb::CStr(rs["uaAction"]), "N");
    EXPECT_TRUE(vb::CBool(rs["uaFlag"]));
    EXPECT_TRUE(rs["uaFormName"].isNull());
    EXPECT_TRUE(rs["uaDetails"].isNull());
}

// With LoggedTime never assigned, the column stays NULL. The lower-case action "d" is stored as
// "D".
TEST_F(UserAuditingTest, LoggedTimeNotSetIsStoredAsNull) {
    open();
    component.SaveUserAuditingInfo("3", "D3", true, "d");
    db::Recordset rs = database.OpenRecordset("select uaLoggedTime, uaAction from suiUserAuditTrail");
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs["uaLoggedTime"].isNull());
    EXPECT_EQ(vb::CStr(rs["uaAction"]), "D");
}

// The row is visible before commit and removed by the rollback, so the component writes through
// the caller's connection rather than a connection of its own.
TEST_F(UserAuditingTest, TheRowIsWrittenInsideTheCallersTransaction) {
    open();
    database.BeginTrans();
    component.SaveUserAuditingInfo("12", "GIN/0012", true, "N");
    EXPECT_EQ(auditRows(), 1) << "visible inside the transaction";
    database.RollbackTrans();
    EXPECT_EQ(auditRows(), 0) << "gone with the rollback";

    database.BeginTrans();
    component.SaveUserAuditingInfo("12", "GIN/0012", true, "N");
    database.CommitTrans();
    EXPECT_EQ(auditRows(), 1) << "kept by the commit";
}

// A copy made after OpenObject still shares the transaction: rolling back through the copy removes
// the row the component wrote.
TEST_F(UserAuditingTest, AConnectionHandedOnLaterSharesTheTransaction) {
    // The register opens the context; the entry form, given a copy of the
    // register's connection, saves inside its own BeginTrans.
    db::Connection registers = database;
    component.OpenObject(registers, 1, 2, 3, 5009, vb::DateTime(2026, 12, 11, 9, 0, 0));
    db::Connection entryForms = registers;
    entryForms.BeginTrans();
    component.SaveUserAuditingInfo("4", "D4", true, "E");
    entryForms.RollbackTrans();
    EXPECT_EQ(auditRows(), 0);
}

// Without OpenObject, the save raises db::Error and writes nothing.
TEST_F(UserAuditingTest, SavingBeforeOpenObjectIsAnError) {
    EXPECT_THROW(component.SaveUserAuditingInfo("1", "D1", true, "N"), db::Error);
    EXPECT_EQ(auditRows(), 0);
}

// Three saves for the same transaction give three rows, read back in uaAuditID order as "NED", so
// nothing is merged or overwritten.
TEST_F(UserAuditingTest, EachActionIsItsOwnRow) {
    open();
    component.SaveUserAuditingInfo("1", "D1", true, "N");
    component.SaveUserAuditingInfo("1", "D1", true, "E");
    component.SaveUserAuditingInfo("1", "D1", true, "D");
    db::Recordset rs = database.OpenRecordset("select uaAction from suiUserAuditTrail order by uaAuditID");
    std::string actions;
    for (; !rs.Eof(); rs.MoveNext()) actions += vb::CStr(rs["uaAction"]);
    EXPECT_EQ(actions, "NED");
}

// ---- with the edited form -------------------------------------------------------------

class UserAuditingFormTest : public UserAuditingTest {
protected:
    // Adds a platform and the sample form to the base fixture. The form is unloaded in the
    // destructor body while scope still exists.
    UserAuditingFormTest() : scope(platform) {}
    ~UserAuditingFormTest() override { form.unload(); }

    /// The baseline a window stores on first activation: its values in the tags.
    void storeBaseline() {
        form.txtRemarks.setTag(form.txtRemarks.Text());
        form.txtGoodQty.setTag(form.txtGoodQty.Text());
        form.txtPassword.setTag(form.txtPassword.Text());
        form.cboShop.setTag(form.cboShop.Text());
        // The check box baseline is its numeric value as text, "0" or "1". The option buttons
        // store "True" or "False", the same forms the details report.
        form.chkPrint.setTag(std::to_string(form.chkPrint.Value()));
        form.optAscend.setTag(form.optAscend.Value() ? "True" : "False");
        form.optDescend.setTag(form.optDescend.Value() ? "True" : "False");
    }

    forms::HeadlessPlatform platform;
    forms::PlatformScope scope;
    testing::frmSample form;
};

// After the baseline, txtRemarks text changes, chkPrint is checked, optDescend is selected (which
// clears optAscend in the same frame) and txtPassword is typed. The details show each changed
// input as name: 'old' -> 'new', joined by "; ", here in declaration order. The password box
// changed but is not listed.
TEST_F(UserAuditingFormTest, AnEditNamesTheFormAndItsChangedInputs) {
    form.ensureLoaded();
    form.txtRemarks.setText("first");
    form.optAscend.setValue(true);
    storeBaseline();
    form.txtRemarks.setText("second");
    form.chkPrint.setValue(forms::vbChecked);
    form.optDescend.setValue(true);
    form.txtPassword.setText("secret");

    open();
    // Passing the form adds its name, and the description of its changed inputs, to the row.
    component.SaveUserAuditingInfo("5", "D5", true, "E", &form);
    db::Recordset rs = database.OpenRecordset("select uaFormName, uaDetails from suiUserAuditTrail");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(vb::CStr(rs["uaFormName"]), "frmSample");
    EXPECT_EQ(vb::CStr(rs["uaDetails"]),
              "txtRemarks: 'first' -> 'second'; chkPrint: '0' -> '1'; optAscend: 'True' -> 'False'; "
              "optDescend: 'False' -> 'True'");
}

// The text box goes from "  same  " to "same" and no detail is reported, so surrounding spaces do
// not count as a change.
TEST_F(UserAuditingFormTest, AnUnchangedFormHasNoDetails) {
    form.ensureLoaded();
    form.txtRemarks.setText("  same  ");
    storeBaseline();
    form.txtRemarks.setText("same");
    EXPECT_EQ(describeFormChanges(form), "");
}

// On a form that was never loaded, the description is empty and the form stays unloaded.
TEST_F(UserAuditingFormTest, AnUnloadedFormIsNotLoadedByTheAudit) {
    EXPECT_EQ(describeFormChanges(form), "");
    EXPECT_FALSE(form.isLoaded());
}

}  // namespace
}  // namespace suite
