// The running-number indexes: one per godown's despatch prefix, made with the
// file and added for a prefix set up later; numbers of any other form save.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/Error.h"
#include "schema/RunningNumberIndexes.h"
#include "tests/schema/TempDatabase.h"

namespace {

using schema::runningNumberIndexName;

double indexes(db::sqlite::SqliteBackend& backend, int godown, const std::string& prefix) {
    return backend
        .queryNative("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '" +
                     runningNumberIndexName(godown, prefix) + "'")
        .rows.at(0)
        .at(0)
        .toDouble();
}

void insertDespatch(db::sqlite::SqliteBackend& backend, int id, int godown, const std::string& quotedNumber) {
    backend.executeNative(
        "INSERT INTO MEiSpecialDespatchToShopheader (dhDespatchID, dhGodownID, dhDespatchNo, dhdespatchdate, dhShopID, "
        "dhIssueNoteID) VALUES (" +
        std::to_string(id) + ", " + std::to_string(godown) + ", " + quotedNumber +
        ", '2026-12-11 00:00:00.000', 1, 1001)");
}

TEST(RunningNumberIndex, EveryDemoPrefixHasOneAndAnEmptyFileNone) {
    schema::testing::SuiteFile demo;
    EXPECT_EQ(indexes(*demo.backend, 1, "SD1/"), 1);
    EXPECT_EQ(indexes(*demo.backend, 2, "ND-"), 1);
    EXPECT_EQ(indexes(*demo.backend, 1, "OLD1/"), 1);  // last year's prefix of godown 1
    EXPECT_EQ(demo.number("SELECT count(*) FROM sqlite_master WHERE name LIKE 'ixDespatchRunningNo%'"), 3);

    schema::testing::SuiteFile empty({.demo = false});
    EXPECT_EQ(empty.number("SELECT count(*) FROM sqlite_master WHERE name LIKE 'ixDespatchRunningNo%'"), 0);
}

TEST(RunningNumberIndex, APrefixSetUpLaterGetsItsIndexWhenTheFileIsOpened) {
    schema::testing::SuiteFile file;
    // An apostrophe and a letter outside ASCII: the name holds the prefix's bytes.
    const std::string prefix = "O'K\xC3\xA9/";
    file.backend->executeNative(
        "INSERT INTO aPrefix (CompanyID, FinancialId, InterfaceID, godownid, Prefix) VALUES (1, 1, 5009, 3, "
        "'O''K\xC3\xA9/')");
    EXPECT_EQ(indexes(*file.backend, 3, prefix), 0);
    file.backend.reset();

    db::Connection connection = schema::openSuiteDatabase(file.path);
    auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(connection.backend());
    EXPECT_EQ(indexes(backend, 3, prefix), 1);
    EXPECT_EQ(runningNumberIndexName(3, prefix), "ixDespatchRunningNo_3_4f274bc3a92f");
    EXPECT_NO_THROW(insertDespatch(backend, 900, 3, "'O''K\xC3\xA9/41'"));
    EXPECT_EQ(backend.queryNative("PRAGMA integrity_check").rows.at(0).at(0).toString(), "ok");
}

TEST(RunningNumberIndex, OnlyANumberTheNumberingCouldNotReadIsRefused) {
    schema::testing::SuiteFile file;
    struct Case {
        int godown;
        const char* number;
    };
    // None of these begins with its godown's prefix and goes on with a number.
    const Case saved[] = {{1, "''"},       {1, "'S'"},      {1, "'SD1/'"},  {1, "'SD1/X'"},   {1, "'SD1/7A'"},
                          {1, "'ND-1.5'"}, {1, "'XSD1/12'"}, {1, "'12'"},  {2, "'SD1/1.5'"},
                          {2, "'ND-'"},    {2, "'ND-ABC'"},  {3, "'SD1/-'"}};
    int id = 900;
    for (const Case& c : saved)
        EXPECT_NO_THROW(insertDespatch(*file.backend, id++, c.godown, c.number)) << c.godown << " " << c.number;
    EXPECT_EQ(file.backend->queryNative("PRAGMA integrity_check").rows.at(0).at(0).toString(), "ok");

    // Godown 1's prefix and a number that is not a whole number: the godown's
    // next despatch number could not be worked out with it saved.
    EXPECT_THROW(insertDespatch(*file.backend, id++, 1, "'SD1/1.5'"), db::Error);
}

}  // namespace
