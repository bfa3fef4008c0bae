// The backend's plumbing: opening, native scripts, the collation, binding
// and reading values, errors, transactions, procedures, the clock, caching.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/db/Error.h"
#include "tests/sqlite/Fixture.h"

namespace db::sqlite::testing {
namespace {

using vb::Variant;

// Each test starts with items 'abc' and 'Def ' (with a trailing blank). Code is UNIQUE under TSQL,
// so 'ABC' collides with 'abc', and the declared DATETEXT and BIT types decide how values are read
// back.
class BackendTest : public SqliteTest {
protected:
    void SetUp() override {
        db.executeNative(
            "CREATE TABLE item (id INTEGER PRIMARY KEY, code VARCHAR(10) COLLATE TSQL NOT NULL UNIQUE,"
            " qty NUMERIC(18,3), price FLOAT, made DATETEXT, active BIT, note VARCHAR(20) COLLATE TSQL);"
            "INSERT INTO item VALUES (1, 'abc', 12, 1.5, '2026-12-11 10:00:00.000', 1, NULL);"
            "INSERT INTO item VALUES (2, 'Def ', 2.5, 3, '2026-01-02 00:00:00.000', 0, 'x');");
    }
};

TEST_F(BackendTest, CollationIgnoresCaseAndTrailingBlanks) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},     {"abc", "abc   ", 0}, {"ABC  ", "abc", 0}, {"abc", "abd", -1},
        {"b", "A", 1},         {"", "  ", 0},         {"ab", "abc", -1},   {"Élan", "élan", 0},
        {"élan", "elan", 1},   {" abc", "abc", -1},
    };
    // Equality is tested first, so 0 means equal under TSQL. Trailing blanks and case are ignored,
    // even for "Élan" against "élan". Leading blanks count (" abc" < "abc"), and accents are kept
    // ("élan" > "elan").
    for (const auto& c : cases) {
        const std::string sql = std::string("SELECT CASE WHEN '") + c.a + "' = '" + c.b +
                                "' COLLATE TSQL THEN 0 WHEN '" + c.a + "' < '" + c.b +
                                "' COLLATE TSQL THEN -1 ELSE 1 END";
        EXPECT_EQ(nativeRows(sql), std::to_string(c.sign)) << c.a << " vs " << c.b;
    }
}

TEST_F(BackendTest, ConnectionSettings) {
    // Every connection has automatic indexing off and foreign keys on.
    EXPECT_EQ(nativeRows("PRAGMA automatic_index"), "0");
    EXPECT_EQ(nativeRows("PRAGMA foreign_keys"), "1");
    EXPECT_EQ(db.name(), "SQLite");
}

// SQLite 3.40.1 loses join rows when it builds an automatic index on a
// column with a custom collation and the keys differ in trailing blanks or
// case: a join like this returned no row at all before the index was turned off.
TEST_F(BackendTest, JoinOnCollatedKeysKeepsEveryRow) {
    // ja holds 'key1' to 'key50', and jb holds the same keys upper-cased with two trailing blanks.
    // The rows meet only under TSQL: 50 pairs in all, and 9 with x below 10.
    db.executeNative(
        "CREATE TABLE ja (k VARCHAR(10) COLLATE TSQL, x INT);"
        "CREATE TABLE jb (k VARCHAR(10) COLLATE TSQL, y INT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
        " INSERT INTO ja SELECT 'key' || i, i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
        " INSERT INTO jb SELECT 'KEY' || i || '  ', i FROM n;");
    EXPECT_EQ(rows("select count(*) from ja, jb where ja.k = jb.k"), "50");
    EXPECT_EQ(rows("select count(*) from ja, jb where ja.k = jb.k and ja.x < 10"), "9");
}

TEST_F(BackendTest, ReadsValuesByDeclaredType) {
    // Translated reads give NUMERIC and FLOAT as doubles (the d suffix), DATETEXT as dates and BIT
    // as booleans; the trailing blank in 'Def ' is kept.
    EXPECT_EQ(rows("select id, code, qty, price, made, active, note from item order by id"),
              "1, 'abc', 12d, 1.5d, #2026-12-11 10:00:00.000#, True, NULL | "
              "2, 'Def ', 2.5d, 3d, #2026-01-02 00:00:00.000#, False, 'x'");
}

TEST_F(BackendTest, ColumnNames) {
    // A column's name is its alias, given with or without AS, and otherwise the column as written.
    const ResultSet rs = db.query("select id, code as ItemCode, qty q from item where id = 1", {});
    EXPECT_EQ(rs.columns, (std::vector<std::string>{"id", "ItemCode", "q"}));
}

TEST_F(BackendTest, BindsEveryValueType) {
    const std::vector<Variant> params{Variant(3), Variant("g'h"), Variant(4.25), Variant(0.5),
                                      Variant(at(2026, 3, 4, 5, 6, 7, 890)), Variant(true), Variant(vb::Null)};
    EXPECT_EQ(db.execute("insert into item (id, code, qty, price, made, active, note) values (?, ?, ?, ?, ?, ?, ?)",
                         params),
              1);
    // Native reads show what is stored: the date as text with milliseconds, true as 1 and the
    // quote in 'g'h' shown unescaped.
    EXPECT_EQ(nativeRows("SELECT id, code, qty, price, made, active, note FROM item WHERE id = 3"),
              "3, 'g'h', 4.25d, 0.5d, '2026-03-04 05:06:07.890', 1, NULL");
    // Empty binds as NULL, like Null.
    const std::vector<Variant> empty{Variant(4), Variant("e"), Variant()};
    db.execute("insert into item (id, code, note) values (?, ?, ?)", empty);
    EXPECT_EQ(nativeRows("SELECT note IS NULL FROM item WHERE id = 4"), "1");
}

// Too few values for the placeholders is a command error; the missing ones are not filled with
// NULL.
TEST_F(BackendTest, ParameterCountMustMatch) {
    const std::vector<Variant> one{Variant(1)};
    try {
        db.query("select id from item where id = ? and code = ?", one);
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kErrCommand);
    }
}

TEST_F(BackendTest, ExecuteCountsRowsTouched) {
    // The count is the rows matched: 2 for both items, 0 when none match.
    EXPECT_EQ(db.execute("update item set note = 'n' where id > 0", {}), 2);
    EXPECT_EQ(db.execute("update item set note = 'n' where id > 5", {}), 0);
    EXPECT_EQ(db.execute("delete from item where id = 2", {}), 1);
}

// A duplicate primary key and a duplicate code under TSQL ('ABC' against 'abc') are both integrity
// violations. A NOT NULL failure is reported as a command error.
TEST_F(BackendTest, ErrorsCarryNumberSourceAndDescription) {
    struct Case {
        const char* sql;
        std::int32_t number;
        const char* descriptionPart;
    } cases[] = {
        {"insert into item (id, code) values (1, 'zz')", kErrIntegrityViolation, "UNIQUE constraint failed"},
        {"insert into item (id, code) values (9, 'ABC')", kErrIntegrityViolation, "UNIQUE constraint failed"},
        {"insert into item (id) values (9)", kErrCommand, "NOT NULL constraint failed"},
        {"select nosuchcolumn from item", kErrCommand, "no such column"},
        {"select id from nosuchtable", kErrCommand, "no such table"},
    };
    for (const auto& c : cases) {
        try {
            db.execute(c.sql, {});
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.sql;
            EXPECT_EQ(e.source(), "SQLite");
            EXPECT_NE(e.description().find(c.descriptionPart), std::string::npos) << e.description();
        }
    }
}

// Id 1 already exists, so the insert fails, and the description must not echo any bound value.
TEST_F(BackendTest, ErrorsNeverShowBoundValues) {
    const std::vector<Variant> params{Variant(1), Variant("secret")};
    try {
        db.execute("insert into item (id, code) values (?, ?)", params);
        FAIL() << "expected a key violation";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kErrIntegrityViolation);
        EXPECT_EQ(e.description().find("secret"), std::string::npos) << e.description();
    }
}

TEST_F(BackendTest, TransactionsCommitAndRollBack) {
    db.begin();
    EXPECT_TRUE(db.inTransaction());
    db.execute("update item set note = 'rolled' where id = 1", {});
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(nativeRows("SELECT note FROM item WHERE id = 1"), "NULL");

    db.begin();
    db.execute("update item set note = 'kept' where id = 1", {});
    db.commit();
    EXPECT_EQ(nativeRows("SELECT note FROM item WHERE id = 1"), "'kept'");
}

TEST_F(BackendTest, ProceduresAreCalledByNameWithoutCase) {
    std::vector<Variant> seen;
    // The procedure receives the backend and the parameter list by reference. What it writes into
    // slot 0 reaches the caller's vector.
    db.registerProcedure("spTouch", [&](SqliteBackend& backend, std::vector<Variant>& params) {
        seen = params;
        const std::vector<Variant> args{params[2], params[1]};
        backend.execute("update item set note = ? where id = ?", args);
        params[0] = Variant(7);
    });
    std::vector<Variant> params{Variant(), Variant(2), Variant("F")};
    // Lookup ignores case: the procedure was registered as spTouch and is called as SPTOUCH.
    db.callProcedure("SPTOUCH", params);
    EXPECT_EQ(params[0], Variant(7));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], Variant(2));
    EXPECT_EQ(nativeRows("SELECT note FROM item WHERE id = 2"), "'F'");

    std::vector<Variant> none{Variant()};
    try {
        // An unregistered name gives a command error that names it.
        db.callProcedure("spMissing", none);
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kErrCommand);
        EXPECT_NE(e.description().find("spMissing"), std::string::npos);
    }
}

TEST_F(BackendTest, SchemaChangesReachCachedStatements) {
    // Translated and native statements are both kept prepared.
    const std::vector<Variant> one{Variant(1)};
    const auto translated = [&] { return db.query("select * from item where id = ?", one); };
    const auto native = [&] { return db.queryNative("SELECT * FROM item WHERE id = ?", one); };
    for (const auto& run : {std::function<ResultSet()>(translated), std::function<ResultSet()>(native)})
        EXPECT_EQ(run().columns.size(), 7u);
    // After both statements are cached, the added column must appear on their next run, with 8
    // columns and existing row 1 reading the default 5.
    db.executeNative("ALTER TABLE item ADD COLUMN extra INT DEFAULT 5");
    for (const auto& run : {std::function<ResultSet()>(translated), std::function<ResultSet()>(native)}) {
        const ResultSet rs = run();
        ASSERT_EQ(rs.columns.size(), 8u);
        EXPECT_EQ(rs.columns[7], "extra");
        EXPECT_EQ(show(rs.rows[0][7]), "5");
    }
}

TEST_F(BackendTest, ManyDistinctStatementsStayCorrect) {
    // More texts than the statement caches hold: old ones are dropped and
    // prepared again when they come back.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 700; ++i) {
            // There are 700 distinct texts per round, and the second round prepares again those
            // that were dropped. With id 1, the result is i + 1.
            const std::string sql = "select " + std::to_string(i) + " + id from item where id = 1";
            ASSERT_EQ(rows(sql), std::to_string(i + 1));
            ASSERT_EQ(nativeRows(sql), std::to_string(i + 1));
        }
}

TEST_F(BackendTest, KeptNativeStatementsTakeNewValuesEachRun) {
    // The stored procedures run one text per line with the line's values.
    const std::string sql = "SELECT code, qty FROM item WHERE id = ?";
    struct Case {
        Variant id;
        const char* expected;
    } cases[] = {{Variant(1), "'abc', 12"}, {Variant(2), "'Def ', 2.5d"}, {Variant(3), ""}, {Variant(1), "'abc', 12"}};
    for (const Case& c : cases) {
        const std::vector<Variant> params{c.id};
        EXPECT_EQ(show(db.queryNative(sql, params)), c.expected) << show(c.id);
    }
}

class FileBackendTest : public ::testing::Test {
protected:
    // The process id keeps parallel test processes off one file. TearDown also removes the -wal
    // and -shm side files.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sqlite-backend-" + std::to_string(::getpid()) + ".db");
    void TearDown() override {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
};

TEST_F(FileBackendTest, OpensOnlyExistingFilesUnlessCreating) {
    // ReadWrite on a missing file throws. Create makes the file, and once that backend closes at
    // the end of the scope, ReadWrite can open it.
    EXPECT_THROW(SqliteBackend(path.string(), {}, OpenMode::ReadWrite), Error);
    {
        SqliteBackend created(path.string(), {}, OpenMode::Create);
        created.executeNative("CREATE TABLE t (id INT)");
    }
    EXPECT_NO_THROW(SqliteBackend(path.string(), {}, OpenMode::ReadWrite));
}

TEST_F(FileBackendTest, TwoSessionsShareOneFile) {
    SqliteBackend first(path.string(), {}, OpenMode::Create);
    first.executeNative("CREATE TABLE t (id INT, name VARCHAR(10) COLLATE TSQL)");
    // The second backend uses the default open mode. It sees the insert only after commit, and
    // TSQL is active on its connection as well, so 'A  ' matches 'a'.
    SqliteBackend second(path.string());
    first.begin();
    first.execute("insert into t (id, name) values (1, 'a')", {});
    EXPECT_EQ(second.query("select count(*) from t", {}).rows[0][0], Variant(0));
    first.commit();
    EXPECT_EQ(second.query("select count(*) from t", {}).rows[0][0], Variant(1));
    EXPECT_EQ(second.query("select count(*) from t where name = 'A  '", {}).rows[0][0], Variant(1));
}

TEST(OpenConnection, GivesAnOpenConnection) {
    Connection c = openSqliteConnection(":memory:");
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.backend().name(), "SQLite");
}

}  // namespace
}  // namespace db::sqlite::testing
