// The ADO-like data layer over the embedded backend: record set navigation,
// fields, inserts through AddNew/Update, transactions and the states that
// must fail cleanly.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/vb/Runtime.h"

namespace {

using db::Connection;
using db::CursorType;
using db::LockType;
using vb::Variant;

// Each test gets a fresh in-memory SQLite database with three aUnit rows; the third has a NULL
// code and count, which the NULL checks rely on.
class DataLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<db::sqlite::SqliteBackend>(":memory:");
        backend->executeNative(
            "CREATE TABLE aUnit (UnitId INTEGER PRIMARY KEY, UnitCode VARCHAR(10) COLLATE TSQL, counts NUMERIC(18,3));"
            "INSERT INTO aUnit VALUES (1, 'PCS', 1), (2, 'BOX', 12), (3, NULL, NULL);");
        con.Open(std::move(backend));
    }
    // Rows read with a plain query, not through the code under test's record set.
    long countRows(const std::string& where) {
        return static_cast<long>(con.backend().query("select UnitId from aUnit where " + where, {}).rows.size());
    }
    Connection con;
};

TEST_F(DataLayerTest, WalksRowsAndReadsFieldsByNameWithoutCaseAndByIndex) {
    auto rs = con.OpenRecordset("select UnitId, UnitCode, counts from aUnit order by UnitId", CursorType::Keyset,
                                LockType::Optimistic);
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Eof());
    std::vector<std::string> codes;
    // The lower-case name still finds UnitCode, because field lookup by name ignores letter case.
    for (; !rs.Eof(); rs.MoveNext()) codes.push_back(rs["unitcode"].toString());
    // The NULL code of row 3 reads as an empty string through toString, while isNull below tells
    // it apart.
    EXPECT_EQ(codes, (std::vector<std::string>{"PCS", "BOX", ""}));
    EXPECT_TRUE(rs.Eof());
    // Stepping past the end is an error, not a no-op.
    EXPECT_THROW(rs.MoveNext(), db::Error);
    rs.MoveFirst();
    EXPECT_EQ(rs[0].toString(), "1");
    EXPECT_EQ(rs.FieldName(1), "UnitCode");
    rs.MoveLast();
    EXPECT_TRUE(rs["UNITCODE"].isNull()) << "a database NULL is Null, not Empty or \"\"";
    EXPECT_TRUE(rs["counts"].isNull());
}

TEST_F(DataLayerTest, EmptyResultIsEofAndBofAndHasNoCurrentRecord) {
    auto rs = con.OpenRecordset("select UnitId from aUnit where UnitId = 99");
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    try {
        (void)rs["UnitId"];
        FAIL() << "reading a field with no current record must fail";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrNoCurrentRecord);
    }
}

// Runs every statement through both read paths and checks each against a record set on the same
// statement: the same column names in order, the same row count, and equal values row by row.
TEST_F(DataLayerTest, ReadRowsHandsOverEveryRowInOrderWithTheRecordSetsValues) {
    // The SQLite backend steps the statement row by row; the default of every
    // backend reads the result in full first. Both give what a record set gives.
    struct Path {
        const char* name;
        std::function<void(std::string_view, const db::RowReader&)> read;
    };
    const Path paths[] = {
        {"Connection::ReadRows", [&](std::string_view sql, const db::RowReader& r) { con.ReadRows(sql, r); }},
        {"Backend::read (default)",
         [&](std::string_view sql, const db::RowReader& r) { con.backend().Backend::read(sql, {}, r); }},
    };
    // The second statement returns no rows, yet its column callback must still run exactly once.
    const char* const statements[] = {"select UnitId, UnitCode, counts from aUnit order by UnitId desc",
                                      "select UnitCode from aUnit where UnitId = 99"};
    for (const Path& path : paths) {
        for (const char* sql : statements) {
            SCOPED_TRACE(std::string(path.name) + ": " + sql);
            std::vector<std::string> columns;
            std::vector<std::vector<Variant>> rows;
            int columnCalls = 0;
            // Column names go to the first callback once, before any row; each row then arrives as
            // a span that the reader may move values out of.
            path.read(sql, db::RowReader{[&](const std::vector<std::string>& names) {
                                             ++columnCalls;
                                             EXPECT_TRUE(rows.empty()) << "the columns come before the rows";
                                             columns = names;
                                         },
                                         [&](std::span<Variant> row) {
                                             // Taking a value over must not disturb the next row.
                                             std::vector<Variant> kept;
                                             for (Variant& v : row) kept.push_back(std::move(v));
                                             rows.push_back(std::move(kept));
                                         }});
            auto rs = con.OpenRecordset(sql, CursorType::Keyset, LockType::Optimistic);
            EXPECT_EQ(columnCalls, 1);
            ASSERT_EQ(static_cast<int>(columns.size()), rs.FieldCount());
            for (int i = 0; i < rs.FieldCount(); ++i) EXPECT_EQ(columns[static_cast<std::size_t>(i)], rs.FieldName(i));
            // Rows were collected in the statement's own order (descending ids), so walking the
            // record set with MoveNext pairs each collected row with its counterpart.
            ASSERT_EQ(static_cast<long>(rows.size()), rs.RecordCount());
            for (const auto& row : rows) {
                for (int i = 0; i < rs.FieldCount(); ++i) EXPECT_EQ(row[static_cast<std::size_t>(i)], rs[i]) << i;
                rs.MoveNext();
            }
        }
    }
}

// Three cases: a statement that fails, a reader that throws on the second row, and a rerun of the
// same statement afterwards.
TEST_F(DataLayerTest, ReadRowsPassesOnAFailureOfTheStatementOrOfTheReader) {
    const db::RowReader ignore{[](const std::vector<std::string>&) {}, [](std::span<Variant>) {}};
    EXPECT_THROW(con.ReadRows("select nosuchcolumn from aUnit", ignore), db::Error);
    int seen = 0;
    const db::RowReader stopAtSecond{[](const std::vector<std::string>&) {}, [&](std::span<Variant>) {
                                         if (++seen == 2) throw std::runtime_error("reader failed");
                                     }};
    // The reader's own exception comes out unchanged rather than as a db::Error, and no further
    // rows are delivered after it.
    EXPECT_THROW(con.ReadRows("select UnitId from aUnit", stopAtSecond), std::runtime_error);
    EXPECT_EQ(seen, 2);
    // The statement was put back: it runs again from its first row.
    seen = 0;
    EXPECT_NO_THROW(con.ReadRows("select UnitId from aUnit", {[](const std::vector<std::string>&) {},
                                                               [&](std::span<Variant>) { ++seen; }}));
    EXPECT_EQ(seen, 3);
}

TEST_F(DataLayerTest, UnknownFieldNameIsItemNotFound) {
    auto rs = con.OpenRecordset("select UnitId from aUnit");
    try {
        (void)rs["NoSuchColumn"];
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrItemNotFound);
    }
}

TEST_F(DataLayerTest, AddNewAndUpdateInsertTextVerbatim) {
    // "where 1 = 0" opens an empty but updatable set with every column of aUnit, ready for AddNew.
    auto rs = con.OpenRecordset("select * from aUnit where 1 = 0", CursorType::Keyset, LockType::Optimistic);
    const std::string tricky = "O'Brien'; drop table aUnit; --";
    rs.AddNew();
    rs.SetField("UnitId", 7);
    // UnitCode is VARCHAR(10), so only the first ten characters, "O'Brien'; ", are stored; the
    // quotes and semicolon must arrive as plain data.
    rs.SetField("unitcode", tricky.substr(0, 10));
    rs.Update();
    EXPECT_EQ(countRows("UnitId = 7"), 1);
    auto back = con.backend().query("select UnitCode from aUnit where UnitId = 7", {});
    EXPECT_EQ(back.rows.at(0).at(0).toString(), tricky.substr(0, 10));
    // Three seeded rows plus the new one: the table is intact.
    EXPECT_EQ(countRows("1 = 1"), 4);
}

TEST_F(DataLayerTest, AddNewRefusesAReadOnlyRecordSetAndUnknownColumns) {
    // A forward-only, read-only set refuses AddNew outright; the updatable set below accepts it
    // but rejects field names it does not hold.
    auto readOnly = con.OpenRecordset("select * from aUnit", CursorType::ForwardOnly, LockType::ReadOnly);
    EXPECT_THROW(readOnly.AddNew(), db::Error);
    auto rs = con.OpenRecordset("select * from aUnit where 1 = 0", CursorType::Keyset, LockType::Optimistic);
    rs.AddNew();
    EXPECT_THROW(rs.SetField("Nope", 1), db::Error);
    // Column names are matched against the set's fields, so a name holding SQL text fails like any
    // other unknown name.
    EXPECT_THROW(rs.SetField("UnitId) values (1); --", 1), db::Error);
}

TEST_F(DataLayerTest, DuplicateKeyInsertIsAnIntegrityViolation) {
    auto rs = con.OpenRecordset("select * from aUnit where 1 = 0", CursorType::Keyset, LockType::Optimistic);
    rs.AddNew();
    // UnitId 1 is already seeded, so the primary key rejects the insert on Update.
    rs.SetField("UnitId", 1);
    try {
        rs.Update();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrIntegrityViolation);
    }
}

TEST_F(DataLayerTest, RollbackUndoesAndCommitKeeps) {
    con.BeginTrans();
    EXPECT_TRUE(con.inTransaction());
    con.Execute("update aUnit set counts = 5 where UnitId = 1");
    con.RollbackTrans();
    // countRows reads through the backend directly, so it sees only what the transaction left
    // behind.
    EXPECT_EQ(countRows("counts = 5"), 0);
    con.BeginTrans();
    con.Execute("update aUnit set counts = 6 where UnitId = 1");
    con.CommitTrans();
    EXPECT_EQ(countRows("counts = 6"), 1);
}

TEST_F(DataLayerTest, TransactionCallsOutOfOrderFail) {
    EXPECT_THROW(con.CommitTrans(), db::Error);
    EXPECT_THROW(con.RollbackTrans(), db::Error);
    con.BeginTrans();
    EXPECT_THROW(con.BeginTrans(), db::Error);
    // Ends the transaction opened above, so the test leaves the connection without one.
    con.RollbackTrans();
}

TEST_F(DataLayerTest, TheTransactionGuardRollsBackUnlessCommitted) {
    {
        // The guard begins a transaction on construction and rolls it back when it is destroyed
        // uncommitted.
        db::Transaction transaction(con);
        EXPECT_TRUE(con.inTransaction());
        con.Execute("update aUnit set counts = 7 where UnitId = 1");
    }  // an early return
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(countRows("counts = 7"), 0);

    try {
        db::Transaction transaction(con);
        con.Execute("update aUnit set counts = 8 where UnitId = 1");
        // UnitId 1 exists, so this insert throws before Commit, and the guard's destructor rolls
        // back the update of counts to 8.
        con.Execute("insert into aUnit (UnitId, UnitCode) values (1, 'DUP')");
        transaction.Commit();
    } catch (const db::Error&) {
    }
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(countRows("counts = 8"), 0) << "an error before the commit undoes the work";

    {
        db::Transaction transaction(con);
        con.Execute("update aUnit set counts = 9 where UnitId = 1");
        transaction.Commit();
        transaction.Rollback();  // after the commit: nothing left to undo
    }
    EXPECT_EQ(countRows("counts = 9"), 1);

    {
        db::Transaction transaction(con);
        con.RollbackTrans();  // ended behind the guard's back: its own rollback fails quietly
    }
    EXPECT_FALSE(con.inTransaction());
}

TEST_F(DataLayerTest, CopiesShareOneConnection) {
    // A copy is a second handle to the same connection: a transaction begun through one is seen
    // and ended through the other.
    Connection copy = con;
    EXPECT_TRUE(copy.sameAs(con));
    copy.BeginTrans();
    EXPECT_TRUE(con.inTransaction());
    con.RollbackTrans();
    EXPECT_FALSE(copy.inTransaction());
}

TEST_F(DataLayerTest, CommandPassesParametersAndReceivesTheReturnValue) {
    auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(con.backend());
    std::vector<Variant> seen;
    // The procedure records what it receives and writes twice its second value into its first.
    backend.registerProcedure("spDouble", [&](db::sqlite::SqliteBackend&, std::vector<Variant>& p) {
        seen = p;
        p[0] = static_cast<long>(vb::Val(p[1]) * 2);
    });
    db::Command cmd(con, "spDouble");
    cmd.Parameters.push_back(21);
    cmd.Parameters.push_back("F");
    cmd.Execute();
    // Two values were pushed, yet the procedure saw three with "F" last: slot 0 carries the return
    // value, and the doubled 21 comes back through Parameters[0] as 42.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].toString(), "F");
    EXPECT_EQ(cmd.Parameters[0].toString(), "42");
}

TEST(UnopenedConnection, FirstStatementFailsWithAClearError) {
    Connection con;
    // A default-constructed connection stays Closed until Open is called with a backend.
    EXPECT_EQ(con.State(), db::ObjectState::Closed);
    try {
        con.OpenRecordset("select 1");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrObjectClosed);
        // The message must say that the connection is not open, not just carry the error number.
        EXPECT_NE(e.description().find("not open"), std::string::npos);
    }
    EXPECT_THROW(con.Execute("update x set y = 1"), db::Error);
    // Plain statements and BeginTrans fail the same way on a closed connection, not only
    // OpenRecordset.
    EXPECT_THROW(con.BeginTrans(), db::Error);
}

}  // namespace
