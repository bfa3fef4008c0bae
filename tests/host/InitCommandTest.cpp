// `despatch init`: creates the database, and never overwrites one unasked;
// checked through the command function and through the built program.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "host/Commands.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

// Opens the file, runs the query and returns the first column of the first row; no rows and a NULL
// both give 0, so they read the same as a count of zero.
double number(const std::string& path, const std::string& sql) {
    db::sqlite::SqliteBackend backend(path);
    auto rows = backend.queryNative(sql);
    return rows.rows.empty() || rows.rows[0][0].isNull() ? 0 : rows.rows[0][0].toDouble();
}

TEST(InitCommand, RefusesToOverwriteWithoutForce) {
    TempFolder folder;
    const std::string path = folder.file("suite.db");
    std::ostringstream out, err;
    // The first init on a new path has to succeed and mention the demo data it loaded.
    ASSERT_EQ(host::runInit({.db = path}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("demo data"), std::string::npos);
    {
        db::sqlite::SqliteBackend backend(path);
        // Marks one row so a later overwrite can be detected; the block closes this backend before
        // init runs again.
        backend.executeNative("UPDATE aShops SET shopname = 'mine' WHERE shopid = 1");
    }

    std::ostringstream out2, err2;
    // Without force, a second init has to fail with status 1, name both the path and --force,
    // print nothing on standard output and leave the marked row in place.
    EXPECT_EQ(host::runInit({.db = path}, out2, err2), 1);
    EXPECT_NE(err2.str().find(path), std::string::npos) << err2.str();
    EXPECT_NE(err2.str().find("--force"), std::string::npos) << err2.str();
    EXPECT_EQ(out2.str(), "");
    EXPECT_EQ(number(path, "SELECT COUNT(*) FROM aShops WHERE shopname = 'mine'"), 1) << "file was changed";

    std::ostringstream out3, err3;
    // With force set, the file is rebuilt from scratch, so the marked row is gone.
    EXPECT_EQ(host::runInit({.db = path, .empty = false, .scale = 0, .force = true}, out3, err3), 0) << err3.str();
    EXPECT_EQ(number(path, "SELECT COUNT(*) FROM aShops WHERE shopname = 'mine'"), 0);
}

TEST(InitCommand, EmptyAndScaledDatabases) {
    struct Case {
        const char* name;
        host::InitOptions options;
        int status;
        double items, despatches;
    };
    TempFolder folder;
    // The demo data holds 11 items and 6 despatches; scale 25 adds 25 despatches and 5 items,
    // giving 16 items and 6 + 25 = 31 despatches. Asking for an empty database with a scale is
    // refused with status 1.
    const Case cases[] = {
        {"empty", {.db = folder.file("empty.db"), .empty = true}, 0, 0, 0},
        {"demo", {.db = folder.file("demo.db")}, 0, 11, 6},
        // 25 despatches bring 25 / 5 generated items with them.
        {"scaled", {.db = folder.file("scaled.db"), .empty = false, .scale = 25}, 0, 16, 31},
        {"scaled but empty", {.db = folder.file("bad.db"), .empty = true, .scale = 25}, 1, -1, -1},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(host::runInit(c.options, out, err), c.status) << c.name << ": " << err.str();
        if (c.status != 0) {
            // A refused run must leave no database file behind and must say why on standard error.
            EXPECT_FALSE(std::filesystem::exists(c.options.db)) << c.name;
            EXPECT_FALSE(err.str().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(number(c.options.db, "SELECT COUNT(*) FROM aItem"), c.items) << c.name;
        EXPECT_EQ(number(c.options.db, "SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader"), c.despatches)
            << c.name;
    }
}

// std::system returns a raw wait status; a normal exit yields its code, and death by a signal
// yields -1.
int exitStatus(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Collects the command's whole standard output in 256-byte pieces; if popen fails the result is
// empty, and the exit status is discarded.
std::string capture(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
    return text;
}

TEST(DespatchProgram, InitThenSqlFromStandardInput) {
    TempFolder folder;
    const std::string db = folder.file("suite.db");
    // A macro naming the built program that the test runs.
    const std::string program = DESPATCH_BINARY;
    ASSERT_EQ(exitStatus(program + " init --db " + db + " > /dev/null"), 0);
    // The second init must refuse, just as runInit does, with exit status 1.
    EXPECT_EQ(exitStatus(program + " init --db " + db + " 2> /dev/null"), 1);

    const std::string script = folder.file("batch.sql");
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // GO ends each batch: the select prints a tab-separated header and two rows, and the
        // update prints "(1 row affected)".
        std::fputs("select shopid, shopname from aShops where shopid in (1, 3) order by shopid\nGO\n"
                   "update aShops set ActiveShop = 1 where shopid = 3\nGO\n",
                   f);
        std::fclose(f);
    }
    EXPECT_EQ(capture(program + " sql --db " + db + " < " + script),
              "shopid\tshopname\n1\tHarbour Street Shop\n3\tOld Town Shop\n(1 row affected)\n");
    // A query on an unknown table must end with a non-zero status.
    EXPECT_NE(exitStatus("echo 'select * from nothing_here' | " + program + " sql --db " + db + " 2> /dev/null"), 0);
}

}  // namespace
