// The ODBC backend against SQLite's ODBC driver: parameters of every kind,
// columns of every kind, NULLs both ways, transactions and errors. What the
// backend wrote is checked through SQLite directly.

#include "platform/db/odbc/OdbcBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Error.h"
#include "tests/odbc/SqliteOdbc.h"

namespace {

using db::odbc::OdbcBackend;
using odbctest::SqliteOdbcTest;
using vb::Variant;
using vb::VarType;

// The time of day is a fraction of a day: 13 h 45 min 30.25 s is 49530.25 seconds, and divided by
// 86400 that is about 0.5733. It is added to serial 45366, the day TimestampTest maps to
// 2024-03-15. The same instant is used by the bind, read and filter cases.
const vb::Date kMarch15 = {45366.0 + (13 * 3600 + 45 * 60 + 30.25) / 86400.0};  // 2024-03-15 13:45:30.250

// Adds an OdbcBackend on the per-test database file, next to the direct SQLite connection that the
// base class opens on that same file.
class OdbcBackendTest : public SqliteOdbcTest {
protected:
    void SetUp() override {
        SqliteOdbcTest::SetUp();
        // When the base skips because the driver is absent, no backend is opened. gtest then runs
        // no test body, so backend() is never reached with a null pointer.
        if (IsSkipped()) return;
        backend_ = std::make_unique<OdbcBackend>(connectionString());
    }
    void TearDown() override {
        // The backend is closed before the base TearDown deletes the database file, so the driver
        // no longer has the file open when it is removed.
        backend_.reset();
        SqliteOdbcTest::TearDown();
    }
    OdbcBackend& backend() { return *backend_; }

    // Returns the db::Error that the action throws. If nothing is thrown, the test is marked
    // failed but carries on with a placeholder error numbered 0, so the caller's own checks still
    // run and fail. Exceptions of any other type pass through.
    db::Error errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const db::Error& e) {
            return e;
        }
        ADD_FAILURE() << "no db::Error was thrown";
        return db::Error(0, "", "");
    }

private:
    std::unique_ptr<OdbcBackend> backend_;
};

TEST_F(OdbcBackendTest, NameIsTheDriversOwn) {
    // Passes if the lowercase "sqlite" appears anywhere in the reported name. The full name is
    // printed when the check fails.
    EXPECT_NE(backend().name().find("sqlite"), std::string::npos) << backend().name();
}

// One value bound as a parameter by the backend, and what SQLite shows that it stored.
struct BindCase {
    const char* what;
    Variant value;
    const char* storedType;  // SQLite's typeof() of what arrived
    const char* storedText;  // and its quote()
};

// Each value goes into an untyped column, so SQLite keeps the storage class of the bound
// parameter. typeof and quote then reveal the SQL type the backend chose. Booleans arrive as
// integers 1 and 0, dates arrive as text, and both Null and Empty arrive as SQL NULL.
TEST_F(OdbcBackendTest, EveryVariantKindIsBoundAsItsSqlType) {
    const BindCase cases[] = {
        {"integer", Variant(42), "integer", "42"},
        {"negative integer", Variant(-7), "integer", "-7"},
        {"64-bit integer", Variant(9'000'000'000LL), "integer", "9000000000"},
        {"double", Variant(12.125), "real", "12.125"},
        {"text", Variant("Godown 'A'"), "text", "'Godown ''A'''"},
        {"empty text", Variant(""), "text", "''"},
        {"date and time", Variant(kMarch15), "text", "'2024-03-15 13:45:30.250'"},
        {"true", Variant(true), "integer", "1"},
        {"false", Variant(false), "integer", "0"},
        {"Null", Variant(vb::Null), "null", "NULL"},
        {"Empty", Variant(), "null", "NULL"},
    };
    // v has no declared type, so no column affinity converts what is bound into it.
    plain().exec("CREATE TABLE bound (k INTEGER PRIMARY KEY, v)");
    long key = 0;
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys run from 1 to 11, one per case, and are themselves bound as long parameters.
        ++key;
        const Variant params[] = {Variant(key), c.value};
        EXPECT_EQ(backend().execute("INSERT INTO bound (k, v) VALUES (?, ?)", params), 1);
        // Rows are read back through plain() and not through the backend, so a fault in fetching
        // cannot hide a fault in binding.
        const std::string where = " FROM bound WHERE k = " + std::to_string(key);
        EXPECT_EQ(plain().scalar("SELECT typeof(v)" + where), c.storedType);
        EXPECT_EQ(plain().scalar("SELECT quote(v)" + where), c.storedText);
    }
}

TEST_F(OdbcBackendTest, LongAndNonAsciiTextArriveWhole) {
    plain().exec("CREATE TABLE notes (k INTEGER PRIMARY KEY, v VARCHAR(20000))");
    std::string longText;
    // Counting the characters: entries 0–9 take 7 each (70), 10–99 take 8 (720), 100–999 take 9
    // (8100) and 1000–1499 take 10 (5000). That is 13,890 bytes in all.
    for (int i = 0; i < 1500; ++i) longText += "line " + std::to_string(i) + ";";
    ASSERT_GT(longText.size(), 9000u);  // past varchar(8000) and the read buffer
    // Multi-byte UTF-8: two-byte accented letters, a three-byte dash and ideographs, and a
    // four-byte emoji.
    const std::string accented = "Müller – 東京 😀";
    const Variant first[] = {Variant(1), Variant(longText)};
    const Variant second[] = {Variant(2), Variant(accented)};
    backend().execute("INSERT INTO notes VALUES (?, ?)", first);
    backend().execute("INSERT INTO notes VALUES (?, ?)", second);
    EXPECT_EQ(plain().scalar("SELECT v FROM notes WHERE k = 1"), longText);
    EXPECT_EQ(plain().scalar("SELECT v FROM notes WHERE k = 2"), accented);

    // Reading the same rows through the backend checks the fetch side too, not only the binding.
    const db::ResultSet rs = backend().query("SELECT v FROM notes ORDER BY k", {});
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(rs.rows[0][0], Variant(longText));
    EXPECT_EQ(rs.rows[1][0], Variant(accented));
}

// A declared column type, a literal that plain SQLite inserts, and the Variant the backend must
// give back.
struct ReadCase {
    const char* declaredType;
    const char* literal;
    Variant expected;
};

TEST_F(OdbcBackendTest, ColumnsAreReadByTheirSqlType) {
    const ReadCase cases[] = {
        {"INTEGER", "42", Variant(42)},
        {"SMALLINT", "-5", Variant(-5)},
        {"TINYINT", "7", Variant(7)},
        {"BIGINT", "9000000000", Variant(9'000'000'000LL)},
        {"FLOAT", "2.5", Variant(2.5)},
        {"DOUBLE", "-0.125", Variant(-0.125)},
        {"REAL", "1.5", Variant(1.5)},
        {"NUMERIC(10,2)", "7", Variant(7.0)},
        {"VARCHAR(30)", "'Shop 1'", Variant("Shop 1")},
        {"CHAR(4)", "'GIN'", Variant("GIN")},
        {"NVARCHAR(30)", "'Ünïcode'", Variant("Ünïcode")},
        {"TEXT", "'remarks'", Variant("remarks")},
        {"BIT", "1", Variant(true)},
        {"BIT", "0", Variant(false)},
        {"DATETIME", "'2024-03-15 13:45:30.250'", Variant(kMarch15)},
        {"TIMESTAMP", "'2024-03-15 13:45:30.250'", Variant(kMarch15)},
        {"DATE", "'2024-03-15'", Variant(vb::Date{45366.0})},
        {"TIME", "'06:00:00'", Variant(vb::Date{0.25})},
    };
    int n = 0;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.declaredType) + " " + c.literal);
        // A table per case: the driver keeps what it learnt of a table's columns.
        const std::string table = "typed" + std::to_string(++n);
        plain().exec("CREATE TABLE " + table + " (v " + c.declaredType + ")");
        // Every table also gets a NULL row, so each declared type is checked for NULL as well.
        plain().exec("INSERT INTO " + table + " VALUES (" + c.literal + "), (NULL)");
        // `v IS NULL` is 0 for the value row and 1 for the NULL row. The value row therefore sorts
        // first.
        const db::ResultSet rs = backend().query("SELECT v FROM " + table + " ORDER BY v IS NULL", {});
        ASSERT_EQ(rs.rows.size(), 2u);
        // An ASSERT inside the loop ends the whole test at the first case that returns the wrong
        // kind.
        ASSERT_EQ(rs.rows[0][0].type(), c.expected.type());
        // Doubles are compared to within a few units in the last place rather than exactly.
        if (c.expected.type() == VarType::Double)
            EXPECT_DOUBLE_EQ(rs.rows[0][0].asDouble(), c.expected.asDouble());
        else
            EXPECT_EQ(rs.rows[0][0], c.expected);
        EXPECT_TRUE(rs.rows[1][0].isNull()) << "a NULL of this type reads as Null";
    }
}

TEST_F(OdbcBackendTest, ColumnNamesAndEveryRowAreRead) {
    plain().exec("CREATE TABLE item (itm_id INTEGER, itm_name VARCHAR(20))");
    // The recursive CTE counts i from 1 to 250, giving rows (1, 'item 1') through (250, 'item
    // 250').
    plain().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                 "INSERT INTO item SELECT i, 'item ' || i FROM n");
    const db::ResultSet rs =
        backend().query("SELECT itm_id, itm_name AS Name, itm_id * 2 AS Twice FROM item ORDER BY itm_id", {});
    // Aliased columns report their alias. The unaliased column keeps its own name.
    EXPECT_EQ(rs.columns, (std::vector<std::string>{"itm_id", "Name", "Twice"}));
    ASSERT_EQ(rs.rows.size(), 250u);
    // Checking the last row, index 249, shows that no row is lost at the end of the fetch.
    EXPECT_EQ(rs.rows[249][0], Variant(250));
    EXPECT_EQ(rs.rows[249][1], Variant("item 250"));
}

TEST_F(OdbcBackendTest, QueryWithoutRowsStillHasColumns) {
    plain().exec("CREATE TABLE item (itm_id INTEGER, itm_name VARCHAR(20))");
    const Variant params[] = {Variant(99)};
    // The filter matches no row, so the column names can only come from the statement itself.
    const db::ResultSet rs = backend().query("SELECT itm_id, itm_name FROM item WHERE itm_id = ?", params);
    EXPECT_EQ(rs.columns.size(), 2u);
    EXPECT_TRUE(rs.rows.empty());
}

TEST_F(OdbcBackendTest, NullParametersAndNullColumnsRoundTrip) {
    plain().exec("CREATE TABLE line (k INTEGER, qty DOUBLE, remark VARCHAR(20), dt DATETIME, flag BIT)");
    // Empty and Null parameters both go into columns of four different declared types.
    const Variant params[] = {Variant(1), Variant(vb::Null), Variant(), Variant(vb::Null), Variant(vb::Null)};
    backend().execute("INSERT INTO line VALUES (?, ?, ?, ?, ?)", params);
    // All four IS NULL tests sit in one count, so "1" means the single row holds NULL in every one
    // of those columns.
    EXPECT_EQ(plain().scalar("SELECT count(*) FROM line WHERE qty IS NULL AND remark IS NULL AND dt IS NULL "
                             "AND flag IS NULL"),
              "1");
    const db::ResultSet rs = backend().query("SELECT qty, remark, dt, flag FROM line", {});
    ASSERT_EQ(rs.rows.size(), 1u);
    for (const Variant& v : rs.rows[0]) EXPECT_TRUE(v.isNull());
}

// Each filter binds one parameter of a different kind, and it matches only if SQLite finds it
// equal to the stored value. The name must keep its apostrophe, the date must match the stored
// text, and false must match 0.
TEST_F(OdbcBackendTest, ParametersSelectRows) {
    plain().exec("CREATE TABLE despatch (id INTEGER, shop VARCHAR(20), dt DATETIME, posted BIT, qty DOUBLE)");
    plain().exec("INSERT INTO despatch VALUES (1, 'O''Brien', '2024-03-15 13:45:30.250', 1, 2.5), "
                 "(2, 'Other', '2024-03-16 00:00:00.000', 0, 3.5)");
    struct Filter {
        const char* sql;
        Variant value;
        long long expectedId;
    };
    const Filter filters[] = {
        {"SELECT id FROM despatch WHERE shop = ?", Variant("O'Brien"), 1},
        {"SELECT id FROM despatch WHERE dt = ?", Variant(kMarch15), 1},
        {"SELECT id FROM despatch WHERE posted = ?", Variant(false), 2},
        {"SELECT id FROM despatch WHERE qty > ?", Variant(3.0), 2},
        {"SELECT id FROM despatch WHERE id = ?", Variant(2), 2},
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.sql);
        const Variant params[] = {f.value};
        const db::ResultSet rs = backend().query(f.sql, params);
        ASSERT_EQ(rs.rows.size(), 1u);
        EXPECT_EQ(rs.rows[0][0], Variant(f.expectedId));
    }
}

// execute returns the affected-row count. qty > 1.5 matches rows 2, 3 and 4, giving 3; nothing
// exceeds 100, giving 0.
TEST_F(OdbcBackendTest, ExecuteCountsTheRowsItTouched) {
    plain().exec("CREATE TABLE stock (id INTEGER, qty DOUBLE)");
    plain().exec("INSERT INTO stock VALUES (1, 1), (2, 2), (3, 3), (4, 4)");
    const Variant over[] = {Variant(1.5)};
    EXPECT_EQ(backend().execute("UPDATE stock SET qty = qty + 1 WHERE qty > ?", over), 3);
    const Variant none[] = {Variant(100.0)};
    EXPECT_EQ(backend().execute("DELETE FROM stock WHERE qty > ?", none), 0);
    // After the update the quantities are 1, 3, 4 and 5. Their sum is 13, which SQLite prints as a
    // real, "13.0".
    EXPECT_EQ(plain().scalar("SELECT sum(qty) FROM stock"), "13.0");
}

TEST_F(OdbcBackendTest, CommittedTransactionIsKept) {
    plain().exec("CREATE TABLE t (id INTEGER)");
    backend().begin();
    backend().execute("INSERT INTO t VALUES (1)", {});
    backend().execute("INSERT INTO t VALUES (2)", {});
    // Inside the open transaction, the backend already sees its own uncommitted rows.
    EXPECT_EQ(backend().query("SELECT count(*) FROM t", {}).rows[0][0].toString(), "2");
    backend().commit();
    EXPECT_EQ(plain().scalar("SELECT count(*) FROM t"), "2");
}

TEST_F(OdbcBackendTest, RolledBackTransactionLeavesNoTrace) {
    plain().exec("CREATE TABLE t (id INTEGER)");
    plain().exec("INSERT INTO t VALUES (0)");
    backend().begin();
    backend().execute("INSERT INTO t VALUES (1)", {});
    backend().execute("DELETE FROM t WHERE id = 0", {});
    backend().rollback();
    // The rollback undoes both the insert and the delete. group_concat lists the remaining ids,
    // and only 0 is left.
    EXPECT_EQ(plain().scalar("SELECT group_concat(id) FROM t"), "0");
}

TEST_F(OdbcBackendTest, AutocommitIsBackAfterTheTransaction) {
    plain().exec("CREATE TABLE t (id INTEGER)");
    // One pass ends the transaction with commit and the other with rollback.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "after commit" : "after rollback");
        backend().begin();
        backend().execute("INSERT INTO t VALUES (1)", {});
        commit ? backend().commit() : backend().rollback();
        // Clears the row that survives the commit pass. After a rollback there is nothing to
        // delete.
        plain().exec("DELETE FROM t");
        // Without a transaction each statement is committed on its own: the
        // other connection sees it at once (and could not write were the
        // statement still in an open transaction).
        backend().execute("INSERT INTO t VALUES (2)", {});
        EXPECT_EQ(plain().scalar("SELECT group_concat(id) FROM t"), "2");
        plain().exec("DELETE FROM t");
    }
}

// A second begin while a transaction is open is refused. So are commit and rollback with none
// open. Each refusal is kErrCommand with the backend's name as source.
TEST_F(OdbcBackendTest, TransactionCallsOutOfOrderAreRefused) {
    const auto nested = errorOf([&] {
        backend().begin();
        backend().begin();
    });
    EXPECT_EQ(nested.number(), db::kErrCommand);
    // The first begin succeeded, so its transaction must be closed before testing calls made
    // without one.
    backend().rollback();
    for (const auto& [what, call] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"commit", [&] { backend().commit(); }}, {"rollback", [&] { backend().rollback(); }}}) {
        SCOPED_TRACE(what);
        const db::Error e = errorOf(call);
        EXPECT_EQ(e.number(), db::kErrCommand);
        EXPECT_EQ(e.source(), backend().name());
    }
}

TEST_F(OdbcBackendTest, OpenTransactionIsRolledBackWhenTheConnectionGoes) {
    plain().exec("CREATE TABLE t (id INTEGER)");
    {
        // A second backend on the same file. It is destroyed at the closing brace with its
        // transaction still open.
        OdbcBackend other(connectionString());
        other.begin();
        other.execute("INSERT INTO t VALUES (1)", {});
    }
    EXPECT_EQ(plain().scalar("SELECT count(*) FROM t"), "0");
}

TEST_F(OdbcBackendTest, UniqueViolationIsAnIntegrityError) {
    plain().exec("CREATE TABLE t (id INTEGER PRIMARY KEY, code VARCHAR(10) UNIQUE)");
    plain().exec("INSERT INTO t VALUES (1, 'A')");
    const Variant samePrimaryKey[] = {Variant(1), Variant("B")};
    const Variant sameCode[] = {Variant(2), Variant("A")};
    // A collision on the primary key and one on the UNIQUE column must both give
    // kErrIntegrityViolation. The driver's message must mention UNIQUE in both cases.
    for (const auto* params : {samePrimaryKey, sameCode}) {
        const db::Error e =
            errorOf([&] { backend().execute("INSERT INTO t VALUES (?, ?)", std::span<const Variant>(params, 2)); });
        EXPECT_EQ(e.number(), db::kErrIntegrityViolation);
        // The cast compares the error number's 32-bit pattern with a fixed value, whatever the
        // signedness of the constant.
        EXPECT_EQ(static_cast<std::uint32_t>(e.number()), 0x80040E2Fu);
        EXPECT_EQ(e.source(), backend().name());
        EXPECT_NE(e.description().find("UNIQUE"), std::string::npos) << e.description();
    }
    // Neither failed insert left a row behind.
    EXPECT_EQ(plain().scalar("SELECT count(*) FROM t"), "1");
}

// A syntax error, a missing table and a missing column must each fail as kErrCommand, through
// query and through execute alike.
TEST_F(OdbcBackendTest, FailedStatementsAreCommandErrors) {
    plain().exec("CREATE TABLE t (id INTEGER)");
    const char* statements[] = {
        "SELEC id FROM t",
        "SELECT id FROM no_such_table",
        "SELECT no_such_column FROM t",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        const db::Error q = errorOf([&] { backend().query(sql, {}); });
        EXPECT_EQ(q.number(), db::kErrCommand);
        EXPECT_EQ(q.source(), backend().name());
        EXPECT_FALSE(q.description().empty());
        const db::Error x = errorOf([&] { backend().execute(sql, {}); });
        EXPECT_EQ(x.number(), db::kErrCommand);
    }
    // The connection is still good after the failures.
    EXPECT_EQ(backend().execute("INSERT INTO t VALUES (1)", {}), 1);
}

// A failed statement does not end the transaction. The rollback still works and also removes the
// first row.
TEST_F(OdbcBackendTest, FailureInsideATransactionCanBeRolledBack) {
    plain().exec("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    backend().begin();
    backend().execute("INSERT INTO t VALUES (1)", {});
    const db::Error e = errorOf([&] { backend().execute("INSERT INTO t VALUES (1)", {}); });
    EXPECT_EQ(e.number(), db::kErrIntegrityViolation);
    backend().rollback();
    EXPECT_EQ(plain().scalar("SELECT count(*) FROM t"), "0");
}

TEST_F(OdbcBackendTest, ProcedureCallErrorIsClean) {
    // SQLite has no stored procedures: the call reaches the driver, which
    // refuses it; the refusal must come back as an ordinary data-layer error.
    std::vector<Variant> params = {Variant(), Variant(5), Variant("F")};
    const db::Error e = errorOf([&] { backend().callProcedure("spUpdateGodownStockSpecial", params); });
    EXPECT_EQ(e.number(), db::kErrCommand);
    EXPECT_EQ(e.source(), backend().name());
    EXPECT_FALSE(e.description().empty());
    // The first element stays Empty when the call fails.
    EXPECT_TRUE(params[0].isEmpty()) << "no return value without a call";
    plain().exec("CREATE TABLE t (id INTEGER)");
    EXPECT_EQ(backend().execute("INSERT INTO t VALUES (1)", {}), 1) << "the connection stays usable";
}

TEST_F(OdbcBackendTest, ProcedureNameIsCheckedBeforeTheDriverSeesIt) {
    std::vector<Variant> params = {Variant(), Variant(1)};
    // The name holds a semicolon and a space, and is refused with the backend's own message.
    const db::Error e = errorOf([&] { backend().callProcedure("sp; DROP TABLE t", params); });
    EXPECT_EQ(e.number(), db::kErrCommand);
    EXPECT_EQ(e.source(), backend().name());
    EXPECT_NE(e.description().find("is not a stored procedure name"), std::string::npos);
}

// The base only handles the driver check and the database file. These tests build their own
// backends, which are meant to fail.
class OdbcConnectTest : public SqliteOdbcTest {};

TEST_F(OdbcConnectTest, MissingDriverIsReportedWithoutThePassword) {
    // The driver manager repeats the driver's path in its message; here the
    // path happens to contain the password, which must not come through.
    const std::string secret = "Pa55-w0rd";
    try {
        // The password appears twice: as a directory in the driver path and as PWD.
        OdbcBackend backend("Driver=/nonexistent/" + secret + "/libdriver.so;UID=clerk;PWD=" + secret);
        FAIL() << "connected without a driver";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrCommand);
        // The source is the driver's file name alone, without its directory.
        EXPECT_EQ(e.source(), "libdriver.so");
        // The path segment that equals the password is shown as four asterisks.
        EXPECT_NE(e.description().find("/nonexistent/****/libdriver.so"), std::string::npos) << e.description();
        EXPECT_EQ(e.description().find(secret), std::string::npos) << e.description();
    }
}

// The password comes only from the variable kPasswordVariable, not from the connection string. It
// must still be masked in the path.
TEST_F(OdbcConnectTest, PasswordFromTheEnvironmentIsKeptOutOfErrorsToo) {
    const std::string secret = "Env-Pa55";
    ::setenv(db::odbc::kPasswordVariable, secret.c_str(), 1);
    try {
        OdbcBackend backend("Driver=/nonexistent/" + secret + "/libdriver.so;UID=clerk");
        // ADD_FAILURE is used rather than FAIL so that the test goes on and unsetenv still runs.
        // FAIL would return before it.
        ADD_FAILURE() << "connected without a driver";
    } catch (const db::Error& e) {
        EXPECT_NE(e.description().find("/nonexistent/****/libdriver.so"), std::string::npos) << e.description();
        EXPECT_EQ(e.description().find(secret), std::string::npos) << e.description();
    }
    ::unsetenv(db::odbc::kPasswordVariable);
}

TEST_F(OdbcConnectTest, UnknownDataSourceIsAnError) {
    try {
        // The braces let the PWD value contain a semicolon.
        OdbcBackend backend("DSN=despatch_no_such_dsn;PWD={x;y}");
        FAIL() << "connected to a data source that does not exist";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrCommand);
        // The source names the data source that was asked for.
        EXPECT_EQ(e.source(), "despatch_no_such_dsn");
        EXPECT_FALSE(e.description().empty());
        // The braced password must not appear in the message.
        EXPECT_EQ(e.description().find("x;y"), std::string::npos);
    }
}

}  // namespace
