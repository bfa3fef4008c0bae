/*
 * Tests the ODBC helpers that map driver diagnostics to error numbers, join their messages, and
 * read, check, mask and extend connection strings. errorNumberFor picks a db error number from the
 * SQLSTATE of the records and, for some drivers, from the native code. describe turns the same
 * records into one text. The connection-string helpers read a value, find a shape problem, hide
 * passwords, add a password and strip a known secret from any text. Each test is a table of rows
 * run under SCOPED_TRACE, so a failure names the row that broke.
 */
#include "platform/db/odbc/Diagnostics.h"

#include <gtest/gtest.h>

#include "platform/db/Error.h"

namespace {

using db::odbc::connectionStringProblem;
using db::odbc::connectionStringValue;
using db::odbc::DiagRecord;
using db::odbc::describe;
using db::odbc::errorNumberFor;
using db::odbc::redactConnectionString;
using db::odbc::withoutSecret;
using db::odbc::withPassword;

// One row: the records in the order a driver returns them, the driver's file name, and the number
// errorNumberFor must give.
struct ErrorCase {
    const char* what;
    std::vector<DiagRecord> records;
    const char* driver;
    std::int32_t number;
};

// Any class-23 state gives kErrIntegrityViolation, even after a 01000 warning record; other
// states, and no records at all, give kErrCommand. HY000 with native 19 or 2067 counts as
// integrity only for the sqlite3odbc driver names. The same native 19 from libtdsodbc.so stays
// kErrCommand.
TEST(Diagnostics, ErrorNumberFollowsSqlState) {
    const ErrorCase cases[] = {
        {"primary key, then the server's 'terminated' note",
         {{"23000", 2627, "Violation of PRIMARY KEY constraint 'PK_x'."}, {"01000", 3621, "The statement has been terminated."}},
         "libtdsodbc.so", db::kErrIntegrityViolation},
        {"unique index", {{"23000", 2601, "Cannot insert duplicate key row"}}, "msodbcsql18", db::kErrIntegrityViolation},
        {"other class-23 state", {{"23505", 0, "duplicate key"}}, "psqlodbcw.so", db::kErrIntegrityViolation},
        {"integrity state after a warning", {{"01000", 0, "note"}, {"23000", 547, "FOREIGN KEY"}}, "libtdsodbc.so",
         db::kErrIntegrityViolation},
        {"syntax error", {{"42000", 102, "Incorrect syntax near 'FORM'."}}, "libtdsodbc.so", db::kErrCommand},
        {"unknown object", {{"42S02", 208, "Invalid object name 'x'."}}, "libtdsodbc.so", db::kErrCommand},
        {"no records at all", {}, "libtdsodbc.so", db::kErrCommand},
        {"SQLite constraint", {{"HY000", 19, "UNIQUE constraint failed: t.id (19)"}}, "libsqlite3odbc-0.9998.so",
         db::kErrIntegrityViolation},
        {"SQLite extended constraint code", {{"HY000", 2067, "UNIQUE constraint failed"}}, "sqlite3odbc.so",
         db::kErrIntegrityViolation},
        {"SQLite other failure", {{"HY000", 1, "no such table: x (1)"}}, "libsqlite3odbc.so", db::kErrCommand},
        {"native 19 of another driver means nothing", {{"HY000", 19, "whatever"}}, "libtdsodbc.so", db::kErrCommand},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumberFor(c.records, c.driver), c.number);
    }
}

TEST(Diagnostics, DescriptionHasEveryMessageOnce) {
    // Messages are joined by a newline in record order.
    EXPECT_EQ(describe({{"23000", 2627, "Violation of PRIMARY KEY."}, {"01000", 3621, "The statement has been terminated."}}),
              "Violation of PRIMARY KEY.\nThe statement has been terminated.");
    // A repeated message appears once and an empty message adds nothing, so three records give
    // just "same".
    EXPECT_EQ(describe({{"HY000", 1, "same"}, {"HY000", 1, "same"}, {"HY000", 1, ""}}), "same");
    EXPECT_EQ(describe({}), "");
}

// A value of nullopt means the key is absent, which differs from a key present with an empty
// value.
struct ValueCase {
    const char* connectionString;
    const char* key;
    std::optional<std::string> value;
};

// The rows show that keys match regardless of case and that blanks around keys and values are
// trimmed. A braced value loses its braces, keeps its ';' and turns "}}" into "}". Empty parts and
// parts with no '=' are skipped rather than stopping the search.
TEST(ConnectionString, ValueOfAnAttribute) {
    const ValueCase cases[] = {
        {"Driver=FreeTDS;Server=db1;Port=1433", "Server", "db1"},
        {"Driver=FreeTDS;Server=db1;Port=1433", "port", "1433"},
        {"Driver=FreeTDS;Server=db1", "Database", std::nullopt},
        {"DRIVER={ODBC Driver 18 for SQL Server};SERVER=db1", "Driver", "ODBC Driver 18 for SQL Server"},
        {"Driver=x;PWD={a;b}}c};UID=sa", "PWD", "a;b}c"},
        {"Driver=x;PWD={a;b}}c};UID=sa", "UID", "sa"},
        {"Driver=x; Database = stock ;", "Database", "stock"},
        {"Driver=x;;Flag;Database=d", "Database", "d"},
        {"", "Driver", std::nullopt},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.connectionString) + " / " + c.key);
        EXPECT_EQ(connectionStringValue(c.connectionString, c.key), c.value);
    }
}

// A problem message names the part number or the key but never echoes a value. For example,
// "s3cret" in part 2 is reported only as "part 2". A string must also name DRIVER, DSN or FILEDSN
// to be usable.
TEST(ConnectionString, AnEmptyOrMalformedStringIsRefusedWithoutShowingItsValues) {
    struct Case {
        const char* connectionString;
        const char* problem;  // "" when the string may be used
    };
    const Case cases[] = {
        {"Driver=FreeTDS;Server=db1;Port=1433", ""},
        {"DSN=despatch;UID=clerk", ""},
        {"FILEDSN=/etc/despatch.dsn", ""},
        {"DRIVER={ODBC Driver 18 for SQL Server};SERVER=db1;", ""},
        {"Driver=x;PWD={a;b}}c};UID=sa", ""},
        {"", "The ODBC connection string is empty."},
        {"   ", "The ODBC connection string is empty."},
        {"despatch", "The ODBC connection string is malformed: part 1 is not a key=value pair."},
        {"DSN=despatch;s3cret", "The ODBC connection string is malformed: part 2 is not a key=value pair."},
        {"=despatch", "The ODBC connection string is malformed: a value has no key before its '='."},
        {"DSN=despatch;PWD={s3cret",
         "The ODBC connection string is malformed: the value of PWD opens a brace that is never closed."},
        {"DSN=despatch;PWD={s3}cret",
         "The ODBC connection string is malformed: the value of PWD goes on after its closing brace."},
        {"Server=db1;Database=Inventory",
         "The ODBC connection string is malformed: it names no DRIVER, DSN or FILEDSN."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectionString);
        EXPECT_EQ(connectionStringProblem(c.connectionString), c.problem);
    }
}

// Both PWD and Password are masked, in any letter case. A braced value containing ';' and "}}" is
// replaced as a whole, and even an empty password becomes "****", so the mask shows nothing of the
// value's length.
TEST(ConnectionString, RedactionHidesEveryPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"Driver=FreeTDS;Server=h;UID=clerk;PWD=s3cret;TDS_Version=7.4",
         "Driver=FreeTDS;Server=h;UID=clerk;PWD=****;TDS_Version=7.4"},
        {"Driver=FreeTDS;Server=h;UID=clerk;pwd=s3cret", "Driver=FreeTDS;Server=h;UID=clerk;pwd=****"},
        {"Driver=x;Password={s;3}}c;r};Server=h", "Driver=x;Password=****;Server=h"},
        {"PWD=a;Password=b", "PWD=****;Password=****"},
        {"Driver=FreeTDS;Server=h", "Driver=FreeTDS;Server=h"},
        {"Driver=x;PWD=", "Driver=x;PWD=****"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(redactConnectionString(in), out);
    }
}

// A missing password is appended as PWD={...}, doubling each '}', so ';', '=' and '}' survive. A
// trailing ';' is not doubled. An existing PWD or Password is kept, and an empty password adds
// nothing.
TEST(ConnectionString, PasswordIsAddedOnlyWhenMissing) {
    struct Case {
        const char* connectionString;
        const char* password;
        const char* result;
    };
    const Case cases[] = {
        {"DSN=despatch;UID=clerk", "s3cret", "DSN=despatch;UID=clerk;PWD={s3cret}"},
        {"DSN=despatch;UID=clerk;", "s3cret", "DSN=despatch;UID=clerk;PWD={s3cret}"},
        {"DSN=despatch", "a;b}c=d", "DSN=despatch;PWD={a;b}}c=d}"},   // braces keep ';' and '}' in the value
        {"DSN=despatch;PWD=given", "s3cret", "DSN=despatch;PWD=given"},  // the string's own wins
        {"DSN=despatch;Password=given", "s3cret", "DSN=despatch;Password=given"},
        {"DSN=despatch", "", "DSN=despatch"},
        {"", "s3cret", "PWD={s3cret}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectionString);
        EXPECT_EQ(withPassword(c.connectionString, c.password), c.result);
    }
    // What is added reads back as the same password.
    EXPECT_EQ(connectionStringValue(withPassword("DSN=x", "a;b}c=d"), "PWD"), "a;b}c=d");
}

TEST(ConnectionString, SecretIsRemovedFromText) {
    // Every occurrence of the secret is replaced by "****", wherever it stands in the text.
    EXPECT_EQ(withoutSecret("login with s3cret failed; s3cret again", "s3cret"), "login with **** failed; **** again");
    EXPECT_EQ(withoutSecret("no password here", "s3cret"), "no password here");
    // An empty secret leaves the text unchanged instead of matching everywhere.
    EXPECT_EQ(withoutSecret("text", ""), "text");
    // A secret that contains the mask's own characters is still removed everywhere.
    EXPECT_EQ(withoutSecret("a**b a**b", "a**b"), "**** ****");
}

}  // namespace
