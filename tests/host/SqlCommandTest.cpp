// `despatch sql`: batches against the demo database, results as tab-separated
// text, errors on stderr with a non-zero status.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/Commands.h"
#include "platform/db/Error.h"
#include "schema/SuiteDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

// gtest builds a new fixture for each test, so every test gets its own demo database in its own
// temp folder, and updates made by one test never reach another.
class SqlCommand : public ::testing::Test {
protected:
    void SetUp() override { schema::createSuiteDatabase(path_, {}); }

    // Both captured streams are emptied before the script runs, so each assertion sees only this
    // run's output, and runSql's exit status is handed back unchanged.
    int run(const std::string& script) {
        std::istringstream in(script);
        out_.str("");
        err_.str("");
        // The ODBC target is left empty so that the file path alone picks the database.
        return host::runSql({.db = path_, .odbc = ""}, in, out_, err_);
    }

    testsupport::TempFolder folder_;
    // This line depends on folder_ being declared above it, because members are initialised in
    // declaration order.
    std::string path_ = folder_.file("suite.db");
    std::ostringstream out_, err_;
};

// A select prints one line of column names, then one tab-separated line per row, and a NULL column
// prints as the word NULL.
TEST_F(SqlCommand, PrintsEachSelectWithAHeaderLineAndNullAsNull) {
    ASSERT_EQ(run("select dhDespatchID, dhDespatchNo, dhrecmodifyuser from MEiSpecialDespatchToShopheader\n"
                  "where dhGodownID = 1 and dhDespatchID in (4, 5) order by dhDespatchID\nGO\n"),
              0)
        << err_.str();
    EXPECT_EQ(out_.str(), "dhDespatchID\tdhDespatchNo\tdhrecmodifyuser\n4\tSD1/4\tNULL\n5\tSD1/5\t1\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(SqlCommand, NumbersAndDatesInPlainForm) {
    ASSERT_EQ(run("select ddCostedprice, ddItemGoodQty from MEiSpecialDespatchToShopdetail where ddGodownid = 1 "
                  "and ddDespatchid = 1\nGO\nselect dhdespatchdate from MEiSpecialDespatchToShopheader where "
                  "dhGodownID = 1 and dhDespatchID = 5\n"),
              0)
        << err_.str();
    // The results of two batches follow each other directly, with no blank line between them.
    // Prices and quantities print without padding zeros.
    EXPECT_EQ(out_.str(), "ddCostedprice\tddItemGoodQty\n7.5\t5\ndhdespatchdate\n2026-12-10 00:00:00.000\n");
}

TEST_F(SqlCommand, ATabLineBreakOrBackslashInAValueIsWrittenAsTheScriptRunnerWritesIt) {
    ASSERT_EQ(run("update aShops set shopname = 'Harbour\tSt.\nNo 1\\2' where shopid = 1\nGO\n"
                  "select shopid as [id\tno], shopname from aShops where shopid = 1\n"),
              0)
        << err_.str();
    // A tab, newline or backslash in a column name or value is written as \t, \n or \\, so each
    // row stays on one line and its columns stay split by real tabs. The update prints its row
    // count before the select's output.
    EXPECT_EQ(out_.str(), "(1 row affected)\nid\\tno\tshopname\n1\tHarbour\\tSt.\\nNo 1\\\\2\n");
}

TEST_F(SqlCommand, RunsBatchesInOrderAndCountsAffectedRows) {
    ASSERT_EQ(run("update aShops set shopname = 'Harbour St.' where shopid = 1\nGO\n"
                  "update aShops set ActiveShop = 1 where departmentid = 1\ngo\n"
                  "select shopname from aShops where shopid = 1\n"),
              0)
        << err_.str();
    // One affected row takes the singular form and four take the plural. The count lines come in
    // the order of their batches.
    EXPECT_EQ(out_.str(), "(1 row affected)\n(4 rows affected)\nshopname\nHarbour St.\n");
}

TEST_F(SqlCommand, AnErrorStopsTheRunWithItsNumberOnStderr) {
    // The second batch fails, so the run ends with status 1 and the third batch's update is never
    // sent.
    EXPECT_EQ(run("select 1 from aShops where shopid = 1\nGO\nselect * from NoSuchTable\nGO\n"
                  "update aShops set shopname = 'changed' where shopid = 2\nGO\n"),
              1);
    // Only the error number prefix is checked, so the wording of the database's message may
    // change.
    EXPECT_NE(err_.str().find("Error " + std::to_string(db::kErrCommand) + ":"), std::string::npos) << err_.str();
    // A second run reads shop 2's name, which must still be the demo value. This shows the update
    // after the failing batch did not run.
    EXPECT_EQ(run("select shopname from aShops where shopid = 2\n"), 0);
    EXPECT_EQ(out_.str(), "shopname\nMarket Square Shop\n") << "the batch after the error ran";
}

TEST_F(SqlCommand, ADuplicateKeyReportsTheIntegrityViolation) {
    // Shop 1 already exists in the demo data, so inserting the same key breaks the table's
    // uniqueness.
    EXPECT_EQ(run("insert into aShops (shopid, shopname) values (1, 'again')\n"), 1);
    EXPECT_NE(err_.str().find("Error " + std::to_string(db::kErrIntegrityViolation) + ":"), std::string::npos)
        << err_.str();
}

TEST_F(SqlCommand, ExecCallsTheEmbeddedStoredProcedure) {
    ASSERT_EQ(run("EXEC spUpdateGodownStockSpecial 5, 1, 'R'\nGO\n"
                  "select gsStock from vwinquirygodownstockalllocation where gsgodownid = 1 and gsitemid = 6\n"),
              0)
        << err_.str();
    // EXEC prints the procedure's return value as its own line before the next batch's results.
    EXPECT_EQ(out_.str(), "Return value: 0\ngsStock\n8\n");
    // With 'Q' as its last argument the call fails, giving status 1 and an error that names the
    // procedure.
    EXPECT_EQ(run("exec spUpdateGodownStockSpecial 5, 1, 'Q'\n"), 1);
    EXPECT_NE(err_.str().find("spUpdateGodownStockSpecial"), std::string::npos) << err_.str();
}

TEST_F(SqlCommand, RefusesAMissingFileOrAnUnclearTarget) {
    std::istringstream none("select 1\n");
    // A database file that does not exist is refused with status 1 and is not created as a side
    // effect of opening it.
    EXPECT_EQ(host::runSql({.db = folder_.file("missing.db"), .odbc = ""}, none, out_, err_), 1);
    EXPECT_NE(err_.str().find("does not exist"), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(folder_.file("missing.db")));
    std::istringstream neither("select 1\n");
    // With neither a file nor an ODBC target there is nothing to connect to, and the command gives
    // the separate status 2.
    EXPECT_EQ(host::runSql({.db = "", .odbc = ""}, neither, out_, err_), 2);
}

}  // namespace
