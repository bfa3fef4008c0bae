// The error log: one line in the log file and one row in suiErrorLog per
// report, and never an exception into the caller's error trap.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "suite/ErrorHandler.h"
#include "tests/suite/SuiteDatabase.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

// Tests ErrorDetails::ErrorTrack, which writes one tab-separated line per report to the log file,
// adds a row to suiErrorLog when adocon is connected, and may show a message box. The fixture
// gives each test its own temporary directory and a fixed clock, so lines can be compared exactly.
// The cases take away the table, the file or the clock in turn to show that each output survives
// without the others and that no exception escapes. readLines reads a log back as lines and
// returns none for a file that cannot be opened. ErrorLogPathTest saves and restores the
// environment around its checks of where the log goes when LogFile is empty.
std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ErrorTrackTest : public ::testing::Test {
protected:
    ErrorTrackTest() {
        // The random seed and the test name make the directory unique per test and run. Clearing
        // it first keeps lines from an earlier run out of the counts.
        directory = fs::temp_directory_path() /
                    ("suite-errors-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        component.LogFile = (directory / "errors.log").string();
        // A fixed clock makes the time stamp in the file line and in elLoggedTime predictable.
        component.clock = [] { return vb::DateTime(2026, 12, 11, 14, 5, 9); };
    }
    ~ErrorTrackTest() override { fs::remove_all(directory); }

    // number is passed by reference, which is why the tests check that it comes back unchanged.
    // The last argument, true, marks the report as ending a user's action.
    void report(ErrorDetails& target, long& number) {
        target.ErrorTrack("frmDespatchToShop", "Anita", "cmdOk_Click", number, "SQLite",
                          "UNIQUE constraint failed", "N", true);
    }

    fs::path directory;
    ErrorDetails component;
};

TEST_F(ErrorTrackTest, WritesTheReportToTheTableAndTheFile) {
    db::Connection database = testing::openSuiteDatabase();
    component.adocon = database;
    long number = -2147217873;
    report(component, number);

    EXPECT_EQ(number, -2147217873) << "the caller's number is left as it was";
    // The line starts with the time to the millisecond, then gives the arguments in order,
    // separated by tabs, with the flag written as True.
    EXPECT_EQ(readLines(component.LogFile),
              std::vector<std::string>{"2026-12-11 14:05:09.000\tfrmDespatchToShop\tAnita\tcmdOk_Click\t-2147217873"
                                       "\tSQLite\tUNIQUE constraint failed\tN\tTrue"});

    db::Recordset rs = database.OpenRecordset(
        "select elSourceName, elUserName, elRoutineName, elErrorNumber, elErrorSource, elErrorDescription, "
        "elEntryMode, elFlag, elLoggedTime from suiErrorLog");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(vb::CStr(rs["elSourceName"]), "frmDespatchToShop");
    EXPECT_EQ(vb::CStr(rs["elUserName"]), "Anita");
    EXPECT_EQ(vb::CStr(rs["elRoutineName"]), "cmdOk_Click");
    EXPECT_EQ(vb::CLng(rs["elErrorNumber"]), -2147217873);
    EXPECT_EQ(vb::CStr(rs["elErrorSource"]), "SQLite");
    EXPECT_EQ(vb::CStr(rs["elErrorDescription"]), "UNIQUE constraint failed");
    EXPECT_EQ(vb::CStr(rs["elEntryMode"]), "N");
    EXPECT_TRUE(vb::CBool(rs["elFlag"]));
    EXPECT_EQ(vb::CDate(rs["elLoggedTime"]), vb::DateTime(2026, 12, 11, 14, 5, 9));
}

TEST_F(ErrorTrackTest, ReportsAppendInOrder) {
    db::Connection database = testing::openSuiteDatabase();
    component.adocon = database;
    long first = 5;
    long second = 13;
    component.ErrorTrack("FrmMaster", "Anita", "Form_Load", first, "", "first", "", true);
    component.ErrorTrack("basDespatchToShop", "Anita", "FileCode", second, "", "second", "E", true);

    const auto lines = readLines(component.LogFile);
    ASSERT_EQ(lines.size(), 2u);
    // Empty fields still take their tab, so the field positions stay fixed, and each report
    // appends rather than overwrites.
    EXPECT_NE(lines[0].find("\tForm_Load\t5\t\tfirst\t\tTrue"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\tFileCode\t13\t\tsecond\tE\tTrue"), std::string::npos) << lines[1];
    EXPECT_EQ(vb::CLng(testing::scalar(database, "select count(*) from suiErrorLog")), 2);
}

TEST_F(ErrorTrackTest, TabsAndLineBreaksInAFieldKeepTheLineWhole) {
    long number = 1;
    // Tabs, line breaks and backslashes are written as backslash-t, backslash-n and a doubled
    // backslash, so one report stays on one line whose fields split cleanly on tabs.
    component.ErrorTrack("FrmMaster", "A\tB", "x", number, "src", "line one\nline two\\end", "N", true);
    const auto lines = readLines(component.LogFile);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\tA\\tB\t"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\tline one\\nline two\\\\end\t"), std::string::npos) << lines[0];
}

// With adocon never assigned, the table is skipped without error and only the file line appears.
TEST_F(ErrorTrackTest, WithoutAConnectionOnlyTheFileIsWritten) {
    long number = 3704;
    report(component, number);
    EXPECT_EQ(readLines(component.LogFile).size(), 1u);
}

TEST_F(ErrorTrackTest, AMissingTableStillLeavesTheFileLine) {
    // A bare SQLite database has no suiErrorLog, so the insert fails inside ErrorTrack, yet the
    // file line is still written.
    auto backend = std::make_unique<db::sqlite::SqliteBackend>(":memory:");
    component.adocon = db::Connection(std::move(backend));
    long number = 7;
    EXPECT_NO_THROW(report(component, number));
    EXPECT_EQ(readLines(component.LogFile).size(), 1u);
}

TEST_F(ErrorTrackTest, AnUnwritableFileStillLeavesTheTableRow) {
    db::Connection database = testing::openSuiteDatabase();
    component.adocon = database;
    component.LogFile = (directory / "no such folder" / "errors.log").string();
    long number = 7;
    EXPECT_NO_THROW(report(component, number));
    EXPECT_EQ(vb::CLng(testing::scalar(database, "select count(*) from suiErrorLog")), 1);
}

// Even a clock that throws is absorbed, so a report never replaces the error the caller is already
// handling.
TEST_F(ErrorTrackTest, NothingWritableNeverThrows) {
    component.LogFile = (directory / "no such folder" / "errors.log").string();
    component.adocon = db::Connection(std::make_unique<db::sqlite::SqliteBackend>(":memory:"));
    component.clock = []() -> vb::Date { throw std::runtime_error("clock broken"); };
    long number = 7;
    EXPECT_NO_THROW(report(component, number));
}

TEST_F(ErrorTrackTest, OverlongTextsAreCutToTheColumns) {
    db::Connection database = testing::openSuiteDatabase();
    component.adocon = database;
    long number = 1;
    const std::string description(5000, 'x');
    component.ErrorTrack("FrmMaster", "Anita", "Form_Load", number, "src", description, "N", true);
    // elErrorDescription is cut to 2000 characters in the table, while the file line keeps all
    // 5000.
    EXPECT_EQ(vb::CLng(testing::scalar(database, "select len(elErrorDescription) from suiErrorLog")), 2000);
    EXPECT_NE(readLines(component.LogFile).at(0).find(description), std::string::npos)
        << "the file keeps the whole text";
}

// A message box appears only when userAction is true and a platform is installed. A blank
// description is replaced by a general sentence, and each message ends with the log's path, with
// MsgCaption as title and the critical icon.
TEST_F(ErrorTrackTest, AnErrorEndingAUsersActionIsToldInOneMessageBox) {
    struct Case {
        const char* what;
        bool platformInstalled;
        bool userAction;
        const char* description;
        const char* text;  ///< nullptr: no message box
    };
    const std::string log = component.LogFile;
    const std::string details = "\n\nThe action was not completed. The details are in the error log (" + log + ").";
    const Case cases[] = {
        {"a user's action", true, true, "database is locked", "database is locked"},
        {"no description", true, true, "  ", "An unexpected error occurred."},
        {"already told by the caller", true, false, "database is locked", nullptr},
        {"no platform to show it on", false, true, "database is locked", nullptr},
    };
    // Each case has its own platform, installed only when the optional scope is filled, and
    // takeNewMessages returns what that platform showed.
    for (const Case& c : cases) {
        forms::HeadlessPlatform platform;
        std::optional<forms::PlatformScope> scope;
        if (c.platformInstalled) scope.emplace(platform);
        component.MsgCaption = "Qo-ra Velmoran 5.0";
        long number = 5;
        component.ErrorTrack("frmDespatchToShop", "Anita", "cmdOk_Click ", number, "SQLite", c.description, "N",
                             c.userAction);
        const auto messages = platform.takeNewMessages();
        if (!c.text) {
            EXPECT_TRUE(messages.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, c.text + details) << c.what;
        EXPECT_EQ(messages[0].title, "Qo-ra Velmoran 5.0") << c.what;
        EXPECT_EQ(forms::msgBoxIcon(messages[0].buttons), forms::vbCritical) << c.what;
    }
    // All four reports share one log file with one line each, whether a box was shown or not.
    EXPECT_EQ(readLines(log).size(), 4u) << "every report is logged, told or not";
}

class ErrorLogPathTest : public ::testing::Test {
protected:
    // The constructor saves kErrorLogVariable and XDG_STATE_HOME and points the state directory at
    // a fixed path. The destructor restores or unsets both, so later tests see the environment as
    // it was.
    ErrorLogPathTest() {
        if (const char* value = std::getenv(kErrorLogVariable)) saved = value;
        if (const char* value = std::getenv("XDG_STATE_HOME")) savedState = value;
        setenv("XDG_STATE_HOME", "/var/tmp/state", 1);
    }
    ~ErrorLogPathTest() override {
        if (savedState) setenv("XDG_STATE_HOME", savedState->c_str(), 1);
        else unsetenv("XDG_STATE_HOME");
        if (saved) setenv(kErrorLogVariable, saved->c_str(), 1);
        else unsetenv(kErrorLogVariable);
    }
    std::optional<std::string> saved;
    std::optional<std::string> savedState;
};

// logFilePath prefers LogFile, then a non-empty kErrorLogVariable, then
// despatch/despatch-errors.log under XDG_STATE_HOME. An empty variable counts as unset.
TEST_F(ErrorLogPathTest, SettingThenEnvironmentThenDefault) {
    ErrorDetails component;
    unsetenv(kErrorLogVariable);
    EXPECT_EQ(component.logFilePath(), "/var/tmp/state/despatch/despatch-errors.log");

    setenv(kErrorLogVariable, "/tmp/from-environment.log", 1);
    EXPECT_EQ(component.logFilePath(), "/tmp/from-environment.log");

    component.LogFile = "/tmp/from-setting.log";
    EXPECT_EQ(component.logFilePath(), "/tmp/from-setting.log");

    setenv(kErrorLogVariable, "", 1);
    component.LogFile.clear();
    EXPECT_EQ(component.logFilePath(), "/var/tmp/state/despatch/despatch-errors.log");
}

// With LogFile empty, the component writes to the file the variable names. The file is removed
// before the assertions, so a failure leaves nothing behind.
TEST_F(ErrorLogPathTest, TheEnvironmentVariableRedirectsTheReports) {
    const fs::path file = fs::temp_directory_path() / "suite-errors-environment.log";
    fs::remove(file);
    setenv(kErrorLogVariable, file.c_str(), 1);
    ErrorDetails component;
    long number = 9;
    component.ErrorTrack("FrmMaster", "Anita", "Form_Load", number, "src", "through the environment", "", true);
    const auto lines = readLines(file);
    fs::remove(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("through the environment"), std::string::npos);
}

}  // namespace
}  // namespace suite
