// Creating the suite database file: what it holds with and without the demo
// data, and that an existing file is replaced only when asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "schema/EmbeddedScripts.h"
#include "tests/schema/TempDatabase.h"

namespace {

using schema::testing::TempFolder;

// Opens a fresh SqliteBackend on the path for every call and returns the single COUNT(*) cell as a
// double. The table name goes into the SQL unquoted, and .at(0) throws if the query yields no row.
double count(const std::string& path, const std::string& table) {
    db::sqlite::SqliteBackend backend(path);
    auto rows = backend.queryNative("SELECT COUNT(*) FROM " + table);
    return rows.rows.at(0).at(0).toDouble();
}

// Both files are built side by side, one with default options and one with demo turned off. A zero
// count in the empty file also shows that each table exists there, because counting a missing
// table would fail.
TEST(CreateDatabase, DemoAndEmptyDifferOnlyInRows) {
    TempFolder folder;
    const std::string demo = folder.file("demo.db"), empty = folder.file("empty.db");
    schema::createSuiteDatabase(demo, {});
    schema::createSuiteDatabase(empty, {.demo = false});
    struct Case {
        const char* table;
        double demoRows;
    };
    for (const Case& c : {Case{"aItem", 11}, Case{"aGodown", 2}, Case{"MEiSpecialDespatchToShopheader", 6},
                          Case{"losSpecialInvoiceHeader", 19}, Case{"loiGodownStock", 15}}) {
        EXPECT_EQ(count(demo, c.table), c.demoRows) << c.table;
        EXPECT_EQ(count(empty, c.table), 0) << c.table;
    }
}

// The first call makes a file with no demo data. The refused call must leave its zero items alone,
// which shows the check comes before any write. Passing force then replaces the file with demo
// data, so aItem holds 11 rows.
TEST(CreateDatabase, RefusesAnExistingFileUnlessForced) {
    TempFolder folder;
    const std::string path = folder.file("suite.db");
    schema::createSuiteDatabase(path, {.demo = false});
    // Default options leave force unset, so an existing path throws DatabaseExists.
    EXPECT_THROW(schema::createSuiteDatabase(path, {}), schema::DatabaseExists);
    EXPECT_EQ(count(path, "aItem"), 0) << "the refused call changed the file";

    schema::createSuiteDatabase(path, {.demo = true, .force = true});
    EXPECT_EQ(count(path, "aItem"), 11);
}

// Only the existence of the path is checked, not its content, so even a plain text file is refused
// and its first line stays readable afterwards.
TEST(CreateDatabase, RefusesAnyExistingFileEvenOneThatIsNoDatabase) {
    TempFolder folder;
    const std::string path = folder.file("notes.txt");
    std::ofstream(path) << "keep me\n";
    EXPECT_THROW(schema::createSuiteDatabase(path, {}), schema::DatabaseExists);
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "keep me");
}

// A positive scale with demo off is rejected, and so is a negative scale. Both are rejected before
// the path is created.
TEST(CreateDatabase, InvalidOptionsCreateNoFile) {
    TempFolder folder;
    const std::string path = folder.file("suite.db");
    EXPECT_THROW(schema::createSuiteDatabase(path, {.demo = false, .force = false, .scale = 10}),
                 std::invalid_argument);
    EXPECT_THROW(schema::createSuiteDatabase(path, {.demo = true, .force = false, .scale = -1}),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Script paths are relative to SCHEMA_SOURCE_DIR. The list without demo data is one entry shorter
// and lacks demo.sql. The set comparison at the end means every .sql file in the sqlite folder
// must appear in the list, so a new script that is not listed fails this test.
TEST(CreateDatabase, RunsEverySqliteScriptSchemaFirstDemoLast) {
    auto withDemo = schema::creationScripts(true);
    auto withoutDemo = schema::creationScripts(false);
    ASSERT_GE(withDemo.size(), 2u);
    EXPECT_EQ(withDemo.front(), "sqlite/schema.sql");
    EXPECT_EQ(withDemo.back(), "sqlite/demo.sql");
    EXPECT_EQ(std::count(withoutDemo.begin(), withoutDemo.end(), "sqlite/demo.sql"), 0);
    EXPECT_EQ(withoutDemo.size() + 1, withDemo.size());

    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SCHEMA_SOURCE_DIR) + "/sqlite"))
        if (entry.path().extension() == ".sql") onDisk.insert("sqlite/" + entry.path().filename().string());
    EXPECT_EQ(std::set<std::string>(withDemo.begin(), withDemo.end()), onDisk);
}

// A missing path makes opening throw, and the failed open leaves no file behind.
TEST(CreateDatabase, OpeningAFileThatIsMissingFails) {
    TempFolder folder;
    EXPECT_ANY_THROW(schema::openSuiteDatabase(folder.file("missing.db")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.db")));
}

}  // namespace
