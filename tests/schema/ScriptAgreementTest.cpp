// The SQL Server scripts and the embedded ones describe the same database, and
// the library carries the scripts as they are on disk.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/vb/Runtime.h"
#include "schema/EmbeddedScripts.h"

namespace {

// Paths are taken relative to SCHEMA_SOURCE_DIR. A missing file is reported as a failure that
// names the path, but the function still returns an empty string, so the callers' own checks then
// fail on empty text.
std::string readFile(const std::string& relative) {
    std::ifstream in(std::string(SCHEMA_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(in.good()) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Table name -> its column names, and the view names, all upper-cased.
struct Objects {
    std::map<std::string, std::set<std::string>> tables;
    std::set<std::string> views;
    std::set<std::string> indexes;
};

Objects objectsOf(const std::string& script) {
    Objects objects;
    // The lazy body match stops at the first line that is exactly ");", so a table's closing
    // parenthesis must stand alone at the start of a line. Group 1 is the table name and group 2
    // the column lines.
    static const std::regex table(R"(CREATE TABLE (\w+) \(([\s\S]*?)\n\);)", std::regex::icase);
    for (auto it = std::sregex_iterator(script.begin(), script.end(), table); it != std::sregex_iterator(); ++it) {
        std::set<std::string> columns;
        std::istringstream body((*it)[2].str());
        for (std::string line; std::getline(body, line);) {
            std::istringstream words(line);
            std::string first;
            // Each non-blank body line gives its first word as a column name, and lines starting
            // with PRIMARY are skipped. Any other table-level clause would be counted as a column,
            // so both scripts must lay such clauses out alike.
            if (!(words >> first) || vb::UCase(first) == "PRIMARY") continue;
            columns.insert(vb::UCase(first));
        }
        // A second CREATE TABLE with the same upper-cased name replaces the first one's column
        // set.
        objects.tables[vb::UCase((*it)[1].str())] = columns;
    }
    static const std::regex view(R"(CREATE VIEW (\w+))", std::regex::icase);
    for (auto it = std::sregex_iterator(script.begin(), script.end(), view); it != std::sregex_iterator(); ++it)
        objects.views.insert(vb::UCase((*it)[1].str()));
    static const std::regex index(R"(CREATE (UNIQUE )?INDEX (\w+) ON (\w+) \(([^)]*)\))", std::regex::icase);
    for (auto it = std::sregex_iterator(script.begin(), script.end(), index); it != std::sregex_iterator(); ++it)
        objects.indexes.insert(vb::UCase((*it)[0].str()));
    return objects;
}

TEST(ScriptAgreement, BothSchemasDeclareTheSameTablesColumnsViewsAndIndexes) {
    Objects sqlite = objectsOf(readFile("sqlite/schema.sql"));
    Objects tsql = objectsOf(readFile("tsql/schema.sql"));
    // This guards against both parses coming back empty, for example when the regex stops matching
    // the layout. In that case the equality checks below would pass on nothing.
    EXPECT_GT(sqlite.tables.size(), 40u);
    EXPECT_EQ(sqlite.tables, tsql.tables);
    EXPECT_EQ(sqlite.views, tsql.views);
    EXPECT_EQ(sqlite.indexes, tsql.indexes);
}

TEST(ScriptAgreement, SqlServerSchemaUsesItsOwnTypesAndSeparatesBatches) {
    std::string tsql = readFile("tsql/schema.sql");
    // These finds are case-sensitive, so the SQL Server script must not contain these SQLite
    // spellings.
    EXPECT_EQ(tsql.find("DATETEXT"), std::string::npos);
    EXPECT_EQ(tsql.find("COLLATE TSQL"), std::string::npos);
    // CREATE VIEW must open its batch on SQL Server.
    std::size_t views = 0, pos = 0;
    while ((pos = tsql.find("CREATE VIEW", pos)) != std::string::npos) {
        // A view passes when the nearest "\nGO\n" before it lies after the nearest ";\n". When no
        // ";\n" precedes the view, rfind returns npos, which compares larger than any offset, so
        // the check fails.
        std::size_t lastGo = tsql.rfind("\nGO\n", pos);
        std::size_t lastStatementEnd = tsql.rfind(";\n", pos);
        EXPECT_TRUE(lastGo != std::string::npos && lastGo > lastStatementEnd) << "view at " << pos;
        ++views;
        // Moving one past the match start keeps the next find from returning the same view.
        ++pos;
    }
    // The script must contain exactly ten views.
    EXPECT_EQ(views, 10u);
}

TEST(ScriptAgreement, SqlServerDemoCarriesEveryDemoStatementUnchanged) {
    std::string sqlite = readFile("sqlite/demo.sql");
    std::string tsql = readFile("tsql/demo.sql");
    EXPECT_NE(tsql.find("SET DATEFORMAT ymd;"), std::string::npos);
    std::size_t from = 0, statements = 0, searchFrom = 0;
    while ((from = sqlite.find("INSERT INTO", from)) != std::string::npos) {
        // A statement runs from INSERT INTO to the first ";\n" after it, and the substring keeps
        // the ";".
        std::size_t end = sqlite.find(";\n", from);
        ASSERT_NE(end, std::string::npos);
        std::string statement = sqlite.substr(from, end - from + 1);
        // The SQL Server copy must hold the identical text followed directly by a GO line. Because
        // searchFrom only moves forward, the statements must also appear in the SQLite order.
        std::size_t at = tsql.find(statement + "\nGO\n", searchFrom);
        EXPECT_NE(at, std::string::npos) << "missing or changed in tsql/demo.sql: " << statement.substr(0, 80)
                                         << " (run schema/tools/make-tsql-demo.py)";
        // On a miss, searchFrom stays where it is, so the remaining statements are still searched
        // for from the last match.
        if (at != std::string::npos) searchFrom = at;
        from = end;
        ++statements;
    }
    EXPECT_GT(statements, 30u);
}

TEST(ScriptAgreement, LibraryEmbedsTheScriptsAsOnDisk) {
    std::set<std::string> names;
    for (const auto& script : schema::embeddedScripts()) {
        names.insert(std::string(script.name));
        // Each embedded script must equal, byte for byte, the file named by its name under
        // SCHEMA_SOURCE_DIR.
        EXPECT_EQ(script.text, readFile(std::string(script.name))) << script.name << " is stale";
    }
    // The library may embed more scripts than these; only these five are required.
    for (const char* expected : {"sqlite/schema.sql", "sqlite/demo.sql", "tsql/schema.sql", "tsql/demo.sql",
                                 "tsql/spUpdateGodownStockSpecial.sql"})
        EXPECT_TRUE(names.count(expected)) << expected;
}

TEST(ScriptAgreement, SqlServerProcedureTakesTheThreeParameters) {
    std::string procedure = readFile("tsql/spUpdateGodownStockSpecial.sql");
    static const std::regex signature(
        R"(CREATE PROCEDURE spUpdateGodownStockSpecial\s+@DespatchID int,\s+@GodownID\s+int,\s+@Action\s+varchar\(1\))");
    EXPECT_TRUE(std::regex_search(procedure, signature));
    EXPECT_NE(procedure.find("loiGodownStockMovement"), std::string::npos);
}

}  // namespace
