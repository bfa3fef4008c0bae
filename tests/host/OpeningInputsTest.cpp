// The built program against the inputs a start-up wrapper, a mistyped name or
// a stray file can give it: connection strings, database files, scripts,
// empty numeric options and statements nested without end. For each: the exit
// status, the message, and that no file it was given has changed by a byte.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/sqlite/SqliteBackend.h"
#include "schema/SuiteDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file and writes the text as given.
void writeAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// The names in a folder. SQLite's shared-memory and log files beside a
/// database opened read-only (which cannot remove them) are left out when asked.
std::set<std::string> listing(const fs::path& folder, bool withSqliteSideFiles = true) {
    // A "-wal" or "-shm" suffix marks the side files that are skipped when withSqliteSideFiles is
    // false.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!withSqliteSideFiles && (name.ends_with("-wal") || name.ends_with("-shm"))) continue;
        names.insert(name);
    }
    return names;
}

// status stays -1 when fork fails or waitpid does not return the child.
struct Outcome {
    int status = -1;
    std::string out, err;
};

/// Runs the program in `folder` with the arguments and standard input; its
/// registry and error log live in `home`, outside the folder.
Outcome runProgram(const fs::path& folder, const fs::path& home, const std::vector<std::string>& args,
                   const std::string& input) {
    // The standard streams pass through files in home, so they never show up in the folder listing
    // the test compares.
    const fs::path in = home / "stdin", out = home / "stdout", err = home / "stderr";
    writeAll(in, input);
    // In the child, each setup step that fails exits with 127 before exec, so the parent sees
    // status 127 rather than a half-prepared run.
    const pid_t child = ::fork();
    if (child == 0) {
        const auto redirect = [](const fs::path& path, int flags, int target) {
            const int fd = ::open(path.c_str(), flags, 0600);
            // dup2 makes the file the target descriptor (0, 1 or 2), and the original descriptor
            // is then closed.
            if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(127);
            ::close(fd);
        };
        redirect(in, O_RDONLY, 0);
        redirect(out, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(err, O_WRONLY | O_CREAT | O_TRUNC, 2);
        // Running inside the case's folder makes relative names in the arguments, and the default
        // despatch.db, resolve there.
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::setenv("DESPATCH_COMPONENT_REGISTRY", (home / "components.registry").c_str(), 1);
        ::setenv("DESPATCH_ERROR_LOG", (home / "errors.log").c_str(), 1);
        // execv takes char* but does not write through it; the strings in args stay alive until
        // exec replaces the process.
        std::vector<char*> argv{const_cast<char*>(DESPATCH_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(DESPATCH_BINARY, argv.data());
        ::_exit(127);
    }
    Outcome outcome;
    int raw = 0;
    if (child > 0 && ::waitpid(child, &raw, 0) == child)
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    // Read only after the child has ended, so the files are complete.
    outcome.out = readAll(out);
    outcome.err = readAll(err);
    return outcome;
}

/// A statement nested n levels deep, for `despatch sql`.
std::string repeated(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// ---- the files a case can ask for ------------------------------------------------

/// The demo database, made once and copied into each case's folder.
const fs::path& demoDatabase() {
    // Both statics are built on the first call, so the demo database is created once per test
    // process and shared by every case that copies it.
    static TempFolder folder;
    static const fs::path path = [] {
        const fs::path p = folder.file("demo.db");
        schema::createSuiteDatabase(p.string(), {});
        return p;
    }();
    return path;
}

// copy_file with default options fails when the target already exists, so each file name may be
// made only once per folder.
void suiteCopy(const fs::path& path) { fs::copy_file(demoDatabase(), path); }

// Create is used only by the makers that build a new file; the others open an existing copy
// read-write.
void nativeSql(const fs::path& path, const std::string& sql, bool create = false) {
    db::sqlite::SqliteBackend backend(path.string(), {},
                                      create ? db::sqlite::OpenMode::Create : db::sqlite::OpenMode::ReadWrite);
    backend.executeNative(sql);
}

// Maps each name a case can list in files to the function that builds it; at() throws for a name
// not listed here.
const std::map<std::string, std::function<void(const fs::path&)>>& fileMakers() {
    static const std::map<std::string, std::function<void(const fs::path&)>> makers{
        {"suite.db", suiteCopy},
        {"empty.db", [](const fs::path& p) { writeAll(p, ""); }},
        {"notes.db", [](const fs::path& p) { writeAll(p, "Despatch notes\nnot a database\n"); }},
        {"other.db",
         [](const fs::path& p) { nativeSql(p, "CREATE TABLE notes (x TEXT); INSERT INTO notes VALUES ('mine');", true); }},
        {"app.db",
         [](const fs::path& p) { nativeSql(p, "PRAGMA application_id = 1234; CREATE TABLE aGodown (x);", true); }},
        {"newer.db",
         [](const fs::path& p) {
             suiteCopy(p);
             // Raises the schema version to 99, above the version the program reports (1), which
             // the matching case expects in its message.
             nativeSql(p, "PRAGMA user_version = 99;");
         }},
        // Made before the suite's mark existed, in the rollback-journal mode of the time.
        {"unmarked.db",
         [](const fs::path& p) {
             suiteCopy(p);
             // Clears the application id and user version and switches the journal mode back to
             // DELETE on a copy of the demo file.
             nativeSql(p, "PRAGMA application_id = 0; PRAGMA user_version = 0; PRAGMA journal_mode = DELETE;");
         }},
        {"readonly.db",
         [](const fs::path& p) {
             suiteCopy(p);
             // Removes every write bit, leaving read access for owner, group and others.
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"folder.db", [](const fs::path& p) { fs::create_directory(p); }},
        {"scripts", [](const fs::path& p) { fs::create_directory(p); }},
        {"close.txt", [](const fs::path& p) { writeAll(p, "messages\nclick FrmMaster.cmdClose\n"); }},
        {"long.txt", [](const fs::path& p) { writeAll(p, "echo \"" + std::string(70000, 'x')); }},
    };
    return makers;
}

// One row of the table: the last three fields have defaults, so most cases list only the first
// six.
struct Case {
    const char* name;
    std::vector<std::string> files;  // made in the case's own folder first
    std::vector<std::string> args;
    std::string input;               // standard input
    int status;
    std::string message;             // found in standard error
    std::string output = {};         // found in standard output, when given
    bool filesStay = true;           // every file given keeps its bytes, and no file appears
    bool openedReadOnly = false;     // SQLite's shared-memory and log files may stay beside it
};

// The exact text the three deep-nesting cases look for on standard error.
const std::string kDeep = "Some part of your SQL statement is nested too deeply.";

// Expected statuses seen here are 0 for success, 1 for a refused file, connection string or
// statement, 2 for some argument and script-line errors, and 105 for an empty numeric option.
const Case kCases[] = {
    // 19: a connection string that is empty or cannot be read never falls back to the demo file.
    {"empty connection string", {"close.txt"}, {"--odbc", "", "--script", "close.txt"}, "", 1,
     "The ODBC connection string is empty."},
    {"blank connection string", {"close.txt"}, {"--odbc", "  ", "--script", "close.txt"}, "", 1,
     "The ODBC connection string is empty."},
    {"connection string without pairs", {"close.txt"}, {"--odbc", "despatch", "--script", "close.txt"}, "", 1,
     "malformed: part 1 is not a key=value pair"},
    {"connection string without a source", {}, {"sql", "--odbc", "Server=db1;Database=Inventory"}, "select 1\n",
     1, "it names no DRIVER, DSN or FILEDSN"},
    {"sql with an empty connection string", {}, {"sql", "--odbc", ""}, "select 1\n", 2,
     "give either --db FILE or --odbc"},

    // 20: only a suite database opens, and a file that is not one is left alone.
    {"zero-byte file", {"empty.db", "close.txt"}, {"--db", "empty.db", "--script", "close.txt"}, "", 1,
     "empty.db is empty, not a suite database"},
    {"zero-byte file, sql", {"empty.db"}, {"sql", "--db", "empty.db"}, "select 1\n", 1,
     "empty.db is empty, not a suite database"},
    {"text file", {"notes.db", "close.txt"}, {"--db", "notes.db", "--script", "close.txt"}, "", 1,
     "notes.db is not a SQLite database"},
    {"another program's SQLite file", {"other.db", "close.txt"}, {"--db", "other.db", "--script", "close.txt"}, "",
     1, "other.db is a SQLite database but not a suite database"},
    {"another program's SQLite file, sql", {"other.db"}, {"sql", "--db", "other.db"}, "select 1 as x\n", 1,
     "other.db is a SQLite database but not a suite database"},
    {"another program's marked file", {"app.db"}, {"sql", "--db", "app.db"}, "select 1 as x\n", 1,
     "app.db is another program's SQLite database"},
    {"a newer suite schema", {"newer.db"}, {"sql", "--db", "newer.db"}, "select 1 as x\n", 1,
     "newer.db holds suite schema version 99, newer than this program knows (1)"},
    {"a folder", {"folder.db", "close.txt"}, {"--db", "folder.db", "--script", "close.txt"}, "", 1,
     "folder.db is not a file"},
    {"a named file that is missing", {"close.txt"}, {"--db", "missing.db", "--script", "close.txt"}, "", 1,
     "missing.db does not exist (create it with: despatch init --db missing.db)"},
    {"an empty file name", {"close.txt"}, {"--db", "", "--script", "close.txt"}, "", 1,
     "--db needs the name of a suite database file"},
    {"the default file when missing", {"close.txt"}, {"--script", "close.txt"}, "", 0,
     "Created despatch.db with the demo data.", "", false},
    {"read-only file", {"readonly.db", "close.txt"}, {"--db", "readonly.db", "--script", "close.txt"}, "", 0,
     "readonly.db is read-only: despatches can be looked at, but saving is not possible.",
     "Exclamation\tGodown Special Despatch To Shop\treadonly.db is read-only: despatches can be looked at, but "
     "saving is not possible.\n",
     true, true},
    {"read-only file, sql query", {"readonly.db"}, {"sql", "--db", "readonly.db"},
     "select shopname from aShops where shopid = 1\n", 0, "Note: readonly.db is read-only",
     "shopname\nHarbour Street Shop\n", true, true},
    {"read-only file, sql update", {"readonly.db"}, {"sql", "--db", "readonly.db"},
     "update aShops set shopname = 'x' where shopid = 1\n", 1, "readonly database", "", true, true},
    {"sql query on a file in rollback-journal mode", {"unmarked.db"}, {"sql", "--db", "unmarked.db"},
     "select shopname from aShops where shopid = 1\n", 0, "", "shopname\nHarbour Street Shop\n"},
    {"sql query on a suite database", {"suite.db"}, {"sql", "--db", "suite.db"},
     "select shopname from aShops where shopid = 1\n", 0, "", "shopname\nHarbour Street Shop\n"},

    // 21: no statement can run the translator's stack out.
    {"10,000 nested parentheses", {"suite.db"}, {"sql", "--db", "suite.db"},
     "select " + repeated("(", 10000) + "1" + repeated(")", 10000) + "\n", 1, kDeep},
    {"10,000 terms", {"suite.db"}, {"sql", "--db", "suite.db"}, "select 1" + repeated(" + 1", 10000) + "\n", 1,
     kDeep},
    {"10,000 NOTs", {"suite.db"}, {"sql", "--db", "suite.db"},
     "select 1 from aShops where " + repeated("not ", 10000) + "shopid = 1\n", 1, kDeep},

    // 22: a script is a readable regular file of lines of bounded length.
    {"script that is a folder", {"suite.db", "scripts"}, {"--db", "suite.db", "--script", "scripts"}, "", 1,
     "the script scripts is not a regular file"},
    {"script that is a device", {"suite.db"}, {"--db", "suite.db", "--script", "/dev/zero"}, "", 1,
     "the script /dev/zero is not a regular file"},
    {"script that is missing", {"suite.db"}, {"--db", "suite.db", "--script", "none.txt"}, "", 1,
     "cannot read the script none.txt"},
    {"script line without an end", {"suite.db", "long.txt"}, {"--db", "suite.db", "--script", "long.txt"}, "", 2,
     "long.txt:1: the line is longer than 65536 characters", "", false},
    {"empty user", {"suite.db", "close.txt"}, {"--db", "suite.db", "--user", "", "--script", "close.txt"}, "", 105,
     "--user: an empty value is not a number"},
    {"empty godown", {"suite.db", "close.txt"}, {"--db", "suite.db", "--godown", "", "--script", "close.txt"}, "",
     105, "--godown: an empty value is not a number"},
    {"empty company", {"suite.db", "close.txt"}, {"--db", "suite.db", "--company", "", "--script", "close.txt"}, "",
     105, "--company: an empty value is not a number"},
    {"empty financial year", {"suite.db", "close.txt"},
     {"--db", "suite.db", "--financial", "", "--script", "close.txt"}, "", 105,
     "--financial: an empty value is not a number"},
    {"empty scale", {}, {"init", "--db", "new.db", "--scale", ""}, "", 105, "--scale: an empty value is not a number"},
};

// Each case gets fresh folder and home directories, builds its files, records the bytes of each
// regular file (folders are skipped) and the names present, then runs the program once.
TEST(OpeningInputs, RefusedClearlyAndNoFileChanged) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder, home;
        std::map<std::string, std::string> before;
        for (const std::string& name : c.files) {
            const fs::path path = folder.path() / name;
            fileMakers().at(name)(path);
            if (fs::is_regular_file(path)) before[name] = readAll(path);
        }
        const std::set<std::string> namesBefore = listing(folder.path());

        const Outcome outcome = runProgram(folder.path(), home.path(), c.args, c.input);

        EXPECT_EQ(outcome.status, c.status) << "stderr: " << outcome.err;
        // An empty message always matches, because find("") returns 0, so cases with no expected
        // message check only status and output.
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << "stderr: " << outcome.err;
        // Standard output is checked only when a case gives one; an empty output field means no
        // check.
        if (!c.output.empty()) {
            EXPECT_NE(outcome.out.find(c.output), std::string::npos) << "stdout: " << outcome.out;
        }
        if (c.status != 0) {
            // A failing run may print at most 400 characters more than its expected message: kDeep
            // is 53 characters, so those cases allow 453.
            EXPECT_LE(outcome.err.size(), c.message.size() + 400) << "a short message, not a dump";
        }
        // Cases that expect the program to leave files behind, such as a newly created
        // despatch.db, skip the byte and listing checks.
        if (!c.filesStay) continue;
        // Every recorded file has to keep its exact bytes; for read-only opens the SQLite side
        // files are left out of the listing compared next.
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(readAll(folder.path() / name) == bytes) << name << " was changed";
        // A refused file is never opened for more than reading its header and marks.
        EXPECT_EQ(listing(folder.path(), !c.openedReadOnly), namesBefore) << "files appeared in the folder";
    }
}

}  // namespace
