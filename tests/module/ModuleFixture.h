#pragma once
// What the module's window tests share: a demo database per test (copied
// from one made once per run), the headless platform at a fixed clock, the
// error log in a temporary file, and clean forms and session context.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/forms/Form.h"
#include "platform/forms/Platform.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/vb/Runtime.h"
#include "schema/DemoData.h"
#include "schema/SuiteDatabase.h"
#include "tests/support/TempFolder.h"

namespace despatch::testing {

namespace fs = std::filesystem;

using TempFolder = testsupport::TempFolder;

/// The demo database, made once per test run.
inline const std::string& demoDatabaseTemplate() {
    static TempFolder folder;
    static const std::string path = [] {
        const std::string file = folder.file("demo-template.db");
        schema::createSuiteDatabase(file, schema::CreateOptions{});
        return file;
    }();
    return path;
}

/// The single value of a plain query, read straight from the connection.
inline vb::Variant scalar(db::Connection& connection, const std::string& sql) {
    db::Recordset rs = connection.OpenRecordset(sql);
    if (rs.Eof()) return {};
    return rs.Field(0);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbFile_ = temp_.file("demo.db");
        fs::copy_file(demoDatabaseTemplate(), dbFile_);
        connection = schema::openSuiteDatabase(dbFile_, [this] { return platform.Now(); });
        platform.setNow(vb::DateTime(2026, 12, 11, 10, 15, 0));
        scope_ = std::make_unique<forms::PlatformScope>(platform);
        errorLog = temp_.file("errors.log");
        setenv("DESPATCH_ERROR_LOG", errorLog.c_str(), 1);
        // The settings file comes from the module's folder unless a test
        // says otherwise: nothing of the user's own configuration.
        unsetenv("DESPATCH_SETTINGS");
        setenv("XDG_CONFIG_HOME", temp_.file("config").c_str(), 1);
        forms::Forms::reset();
        Session() = SessionContext{};
        Session().BeginShow(schema::demo::kCompanyId, schema::demo::kGodownId, schema::demo::kUserId,
                            schema::demo::kFinancialId, schema::demo::processDate());
    }

    void TearDown() override {
        forms::Forms::reset();
        Session() = SessionContext{};
        scope_.reset();
        unsetenv("DESPATCH_ERROR_LOG");
        unsetenv("DESPATCH_SETTINGS");
        unsetenv("XDG_CONFIG_HOME");
    }

    /// Runs native SQLite SQL on the test's database (setting up a case).
    void execute(const std::string& sql) {
        dynamic_cast<db::sqlite::SqliteBackend&>(connection.backend()).executeNative(sql);
    }

    /// The single value of a native SQLite query: checks read the database
    /// without the translator the module's statements go through.
    vb::Variant nativeScalar(const std::string& sql) {
        const db::ResultSet rows = dynamic_cast<db::sqlite::SqliteBackend&>(connection.backend()).queryNative(sql);
        if (rows.rows.empty() || rows.rows[0].empty()) return {};
        return rows.rows[0][0];
    }

    /// Rows of the suite's error log: "source|routine|number|description".
    std::vector<std::string> errorRows() {
        std::vector<std::string> rows;
        db::Recordset rs = connection.OpenRecordset(
            "select elSourceName, elRoutineName, elErrorNumber, elErrorDescription from suiErrorLog order by elErrorID");
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back(vb::CStr(rs[0]) + "|" + vb::CStr(rs[1]) + "|" + vb::CStr(rs[2]) + "|" + vb::CStr(rs[3]));
        return rows;
    }

    TempFolder temp_;
    forms::HeadlessPlatform platform;
    db::Connection connection;
    std::string errorLog;

private:
    std::string dbFile_;
    std::unique_ptr<forms::PlatformScope> scope_;
};

}  // namespace despatch::testing
