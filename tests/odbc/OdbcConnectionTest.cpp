// The data layer's Connection, Recordset and Command over an ODBC connection
// made by db::odbc::connect, as the host makes it for SQL Server.

#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/odbc/OdbcBackend.h"
#include "tests/odbc/SqliteOdbc.h"

namespace {

using odbctest::SqliteOdbcTest;
using vb::Variant;

class OdbcConnectionTest : public SqliteOdbcTest {};

TEST_F(OdbcConnectionTest, ConnectGivesAnOpenConnectionOverTheDriver) {
    plain().exec("CREATE TABLE shop (shp_id INTEGER PRIMARY KEY, shp_name VARCHAR(30))");
    // connect returns a Connection that is already open over an ODBC backend.
    db::Connection conn = db::odbc::connect(connectionString());
    ASSERT_TRUE(conn.isOpen());
    EXPECT_NE(conn.backend().name().find("sqlite"), std::string::npos);

    const Variant params[] = {Variant(7), Variant("Main Street")};
    EXPECT_EQ(conn.Execute("INSERT INTO shop (shp_id, shp_name) VALUES (?, ?)", params), 1);
    db::Recordset rs = conn.OpenRecordset("SELECT shp_id, shp_name FROM shop", db::CursorType::Keyset,
                                          db::LockType::Optimistic);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["shp_id"], Variant(7));
    // Column lookup ignores case: "SHP_NAME" finds shp_name.
    EXPECT_EQ(rs["SHP_NAME"], Variant("Main Street"));
}

TEST_F(OdbcConnectionTest, TransactionsOfTheConnectionReachTheDatabase) {
    plain().exec("CREATE TABLE t (id INTEGER)");
    db::Connection conn = db::odbc::connect(connectionString());
    // The rolled-back insert of 1 must vanish and the committed 2 must remain, showing that both
    // calls reach the driver.
    conn.BeginTrans();
    conn.Execute("INSERT INTO t VALUES (1)");
    conn.RollbackTrans();
    conn.BeginTrans();
    conn.Execute("INSERT INTO t VALUES (2)");
    conn.CommitTrans();
    EXPECT_EQ(plain().scalar("SELECT group_concat(id) FROM t"), "2");
}

TEST_F(OdbcConnectionTest, StoredProcedureCommandFailsCleanly) {
    db::Connection conn = db::odbc::connect(connectionString());
    // The command text is a procedure name, and two input parameters are added.
    db::Command cmd(conn, "spUpdateGodownStockSpecial");
    cmd.Parameters.push_back(Variant(1));
    cmd.Parameters.push_back(Variant("F"));
    try {
        cmd.Execute();
        FAIL() << "SQLite ran a stored procedure";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kErrCommand);
        EXPECT_EQ(e.source(), conn.backend().name());
    }
    // After the failure, the same connection still opens a recordset, and it counts one row.
    EXPECT_EQ(conn.OpenRecordset("SELECT 1 AS one").RecordCount(), 1);
}

}  // namespace
