// The error reporter and the error trap every handler runs under.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"

namespace despatch {
namespace {

using testing::ModuleTest;

// The cut is taken on the number's text, so a negative number with five or more digits loses its
// sign: -2147217900 keeps 17900, and 123456 gives 23456.
TEST(LastFiveDigitsTest, KeepsTheLastFiveDigitsAsAPositiveNumber) {
    struct Case {
        long number;
        long expected;
    };
    const Case cases[] = {
        {-2147217900, 17900},  // DB_E_ERRORSINCOMMAND
        {-2147217873, 17873},  // DB_E_INTEGRITYVIOLATION
        {3704, 3704},
        {53, 53},
        {123456, 23456},
        {0, 0},
        {-5, -5},  // a short code keeps its sign: the cut is of the text
    };
    for (const Case& c : cases) EXPECT_EQ(LastFiveDigits(c.number), c.expected) << c.number;
}

class ErrorTrapTest : public ModuleTest {
protected:
    // Error reports are written through the register's connection, so the fixture hands it the
    // test connection.
    void SetUp() override {
        ModuleTest::SetUp();
        forms::Forms::get<FrmMaster>().adocon = connection;
    }
};

TEST_F(ErrorTrapTest, EachKindOfErrorIsReportedWithItsNumberSourceAndText) {
    Session().EntryMode = "E";
    // Each kind keeps its own number: a database error is cut to its last five digits (17900), a
    // runtime error keeps its code (13), and a standard exception is reported as 51.
    Trap("frmSample", "cmdOk_Click", [] { throw db::Error(db::kErrCommand, "SQLite", "no such table: atables"); });
    Trap("frmSample", "txtGoodQty_Change", [] { throw vb::RuntimeError(vb::kErrTypeMismatch, "Type mismatch"); });
    Trap("frmSample", "Form_Load", [] { throw std::out_of_range("vector"); });
    EXPECT_EQ(errorRows(), (std::vector<std::string>{
                               "frmSample|cmdOk_Click|17900|no such table: atables",
                               "frmSample|txtGoodQty_Change|13|Type mismatch",
                               "frmSample|Form_Load|51|vector",
                           }));
    db::Recordset rs = connection.OpenRecordset(
        "select elUserName, elErrorSource, elEntryMode, elFlag from suiErrorLog order by elErrorID");
    // The log row takes the user's name, the error source and the entry mode from the session.
    // elFlag is true when the report itself told the user.
    EXPECT_EQ(vb::CStr(rs[0]), "Ravi Menon");
    EXPECT_EQ(vb::CStr(rs[1]), "SQLite");
    EXPECT_EQ(vb::CStr(rs[2]), "E");
    EXPECT_TRUE(vb::CBool(rs[3]));
    rs.MoveNext();
    // A runtime error's source is the module name rather than a database provider.
    EXPECT_EQ(vb::CStr(rs[1]), "SpecialDespatchToShop");
    // Each failed action is told to the user once: what failed, and where the details are.
    const auto messages = platform.takeNewMessages();
    ASSERT_EQ(messages.size(), 3u);
    const char* descriptions[] = {"no such table: atables", "Type mismatch", "vector"};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Each message starts with the description followed by a blank line, then names the
        // error-log file.
        EXPECT_EQ(messages[i].text.rfind(std::string(descriptions[i]) + "\n\n", 0), 0u) << messages[i].text;
        EXPECT_NE(messages[i].text.find("The details are in the error log (" + errorLog + ")"), std::string::npos)
            << messages[i].text;
        EXPECT_EQ(messages[i].title, "Qo-ra Velmoran 5.0");
        EXPECT_EQ(forms::msgBoxIcon(messages[i].buttons), forms::vbCritical);
    }
}

TEST_F(ErrorTrapTest, ACleanUpThatToldTheUserLeavesTheReportSilent) {
    Trap(
        "frmSample", "cmdOk_Click", [] { throw db::Error(db::kErrIntegrityViolation, "SQLite", "UNIQUE failed"); },
        [&](TrappedError& error) {
            forms::MsgBox("Data in Use", forms::vbInformation, Session().MsgCaption);
            // Setting userTold stops the report from showing its own message, and the row's elFlag
            // is false.
            error.userTold = true;
        });
    const auto messages = platform.takeNewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Data in Use");
    EXPECT_EQ(errorRows(), std::vector<std::string>{"frmSample|cmdOk_Click|17873|UNIQUE failed"});
    db::Recordset rs = connection.OpenRecordset("select elFlag from suiErrorLog");
    EXPECT_FALSE(vb::CBool(rs[0]));
}

TEST_F(ErrorTrapTest, WorkBeforeTheErrorStaysDoneAndTheRestIsSkipped) {
    std::vector<int> steps;
    // Trap stops the action at the throw; the step after it never runs.
    Trap("FrmMaster", "mnuRefresh_Click", [&] {
        steps.push_back(1);
        throw db::Error(db::kErrCommand, "SQLite", "failed");
        steps.push_back(2);
    });
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(errorRows().size(), 1u);
}

TEST_F(ErrorTrapTest, TheCleanUpRunsBeforeTheReportAndSeesTheError) {
    long seen = 0;
    std::size_t rowsWhenCleaningUp = 99;
    Trap(
        "FrmMaster", "CmdEdit_Click", [] { throw vb::RuntimeError(94, "Invalid use of Null"); },
        [&](const TrappedError& error) {
            seen = error.number;
            rowsWhenCleaningUp = errorRows().size();
            throw std::runtime_error("a failing clean-up is not reported instead");
        });
    EXPECT_EQ(seen, 94);
    EXPECT_EQ(rowsWhenCleaningUp, 0u);
    EXPECT_EQ(errorRows(), std::vector<std::string>{"FrmMaster|CmdEdit_Click|94|Invalid use of Null"});
}

TEST_F(ErrorTrapTest, AStoppedScriptPassesThroughTheTrap) {
    // A script abort is rethrown unchanged and writes no log row.
    EXPECT_THROW(Trap("FrmMaster", "cmdnew_Click", [] { throw forms::ScriptAbort{"unanswered question"}; }),
                 forms::ScriptAbort);
    EXPECT_TRUE(errorRows().empty());
}

TEST_F(ErrorTrapTest, ReportErrorCutsTheCallersNumber) {
    // The number is passed by reference and comes back cut to 17900.
    long number = -2147217900;
    ReportError("basDespatchToShop", 1, "GodownHasLocations", number, "SQLite", "failed", "", true);
    EXPECT_EQ(number, 17900);
    EXPECT_EQ(errorRows(), std::vector<std::string>{"basDespatchToShop|GodownHasLocations|17900|failed"});
}

TEST_F(ErrorTrapTest, AReportStillGoesOutWhenTheRegistersConnectionIsNotOpen) {
    // With the register's connection not open, the report goes to the error-log file: the form, an
    // empty field, the procedure and the number, separated by tabs.
    forms::Forms::get<FrmMaster>().adocon = db::Connection();
    Trap("FrmMaster", "Form_Load", [] { throw db::Error(db::kErrObjectClosed, "ADODB.Connection", "closed"); });
    const std::string log = testing::readFile(errorLog);
    EXPECT_NE(log.find("FrmMaster\t\tForm_Load\t3704"), std::string::npos) << log;
    EXPECT_TRUE(errorRows().empty());
}

TEST_F(ErrorTrapTest, TheUserNameIsThatOfTheSessionsUserInItsGodown) {
    // The logged user name is looked up from the session's user ID, here 3.
    Session().UserID = 3;
    Trap("FrmMaster", "cmdnew_Click", [] { throw vb::RuntimeError(5, "Invalid procedure call or argument"); });
    EXPECT_EQ(vb::CStr(testing::scalar(connection, "select elUserName from suiErrorLog")), "Audit Desk");
}

}  // namespace
}  // namespace despatch
