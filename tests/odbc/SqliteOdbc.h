#pragma once
// A database file reached two ways: through SQLite's ODBC driver, as the
// program reaches SQL Server, and through SQLite itself, to set up and check
// what the ODBC side did without going through the code under test.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace odbctest {

/// The driver's shared library: DESPATCH_SQLITE_ODBC_DRIVER from the
/// environment, else the one found when the build was configured.
inline std::string sqliteOdbcDriver() {
    if (const char* env = std::getenv("DESPATCH_SQLITE_ODBC_DRIVER"); env && *env) return env;
    return SQLITE_ODBC_DRIVER;
}

inline bool sqliteOdbcDriverPresent() { return std::filesystem::exists(sqliteOdbcDriver()); }

/// A direct SQLite connection to the same file.
class PlainSqlite {
public:
    explicit PlainSqlite(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_busy_timeout(db_, 2000);
    }
    ~PlainSqlite() { sqlite3_close(db_); }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "sqlite3_exec failed";
            sqlite3_free(message);
            throw std::runtime_error(text + " in: " + sql);
        }
    }

    /// The first column of the first row as text ("<null>" for NULL, "<none>" without a row).
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::string out = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

/// A fresh database file per test, removed afterwards.
class SqliteOdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sqliteOdbcDriverPresent())
            GTEST_SKIP() << "SQLite's ODBC driver is not installed at " << sqliteOdbcDriver()
                         << " (Debian package libsqliteodbc)";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string file = "odbc_tests_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                           info->name() + ".db";
        for (char& c : file)
            if (c == '/') c = '_';  // parameterised tests are named "Prefix/Suite.Name/0"
        path_ = (std::filesystem::temp_directory_path() / file).string();
        std::filesystem::remove(path_);
        plain_ = std::make_unique<PlainSqlite>(path_);
    }
    void TearDown() override {
        plain_.reset();
        if (!path_.empty()) std::filesystem::remove(path_);
    }

    std::string connectionString() const { return "Driver=" + sqliteOdbcDriver() + ";Database=" + path_; }
    PlainSqlite& plain() { return *plain_; }

private:
    std::string path_;
    std::unique_ptr<PlainSqlite> plain_;
};

}  // namespace odbctest
