/*
 * Gives the fuzz targets a temporary folder made once per process and removed at normal exit, a
 * demo database created in it on first use, and a per-input bound on SQLite's work. LimitWork
 * installs a progress handler that counts its calls in a counter shared by every connection.
 * StartInput zeroes that counter, so it must run before each input's statements.
 */
#include "fuzz/FuzzSupport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "schema/SuiteDatabase.h"

namespace fuzz {
namespace {

/// SQLite calls the handler every kStepsPerCall virtual machine steps.
constexpr int kStepsPerCall = 1000;
// With kStepsPerCall at 1000, this allows 1000 × 5000 = 5,000,000 steps per input.
constexpr long kCallsPerInput = 5000;
long calls = 0;

// A nonzero return makes SQLite interrupt the running statement. The count keeps rising past the
// cap, so later statements are also cut off until StartInput.
int countWork(void*) { return ++calls > kCallsPerInput ? 1 : 0; }

}  // namespace

const std::string& RunFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "despatch-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the run in /tmp");
        // The atexit callback cannot capture, so it reads the path from this static instead.
        static std::string removed = pattern;
        std::atexit([] { std::filesystem::remove_all(removed); });
        return pattern;
    }();
    return folder;
}

const std::string& DemoDatabasePath() {
    static const std::string path = [] {
        const std::string p = RunFolder() + "/demo.db";
        schema::createSuiteDatabase(p, {.demo = true, .force = true, .scale = 0});
        return p;
    }();
    return path;
}

void LimitWork(sqlite3* db) { sqlite3_progress_handler(db, kStepsPerCall, countWork, nullptr); }

void StartInput() { calls = 0; }

}  // namespace fuzz
