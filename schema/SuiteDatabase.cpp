#include "schema/SuiteDatabase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/db/Error.h"

#include "schema/DemoData.h"
#include "schema/DemoGenerator.h"
#include "schema/EmbeddedScripts.h"
#include "schema/RunningNumberIndexes.h"
#include "schema/StockProcedure.h"

namespace schema {
namespace {

constexpr std::string_view kSqliteFolder = "sqlite/";
constexpr std::string_view kSchemaScript = "sqlite/schema.sql";
constexpr std::string_view kDemoScript = "sqlite/demo.sql";

std::string_view scriptText(std::string_view name) {
    for (const auto& script : embeddedScripts())
        if (script.name == name) return script.text;
    throw std::logic_error("no embedded script " + std::string(name));
}

// The SQLite file header: 100 bytes, starting with these 16; big-endian
// numbers at fixed offsets (the file format's own description).
constexpr std::size_t kSqliteHeaderSize = 100;
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kUserVersionOffset = 60;
constexpr std::size_t kApplicationIdOffset = 68;

long long headerNumber(const unsigned char* header, std::size_t offset) {
    const std::uint32_t value = (std::uint32_t{header[offset]} << 24) | (std::uint32_t{header[offset + 1]} << 16) |
                                (std::uint32_t{header[offset + 2]} << 8) | std::uint32_t{header[offset + 3]};
    return static_cast<std::int32_t>(value);
}

// Tables every suite database has held since the first schema: a file made
// before the suite's mark existed is known by them.
constexpr std::string_view kSuiteTables =
    "'meispecialdespatchtoshopheader','meispecialdespatchtoshopdetail','losspecialinvoiceheader','agodown'";
constexpr int kSuiteTableCount = 4;

/// Whether SQLite could write the file: the file and its folder (where the
/// journal goes) are writable. A file nobody has a write permission on counts
/// as read-only even for the superuser, who could write it all the same.
bool writable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    if (::access(path.c_str(), W_OK) != 0) return false;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    return ::access(folder.c_str(), W_OK) == 0;
}

/// Removes the database file and the files SQLite keeps beside it.
void removeDatabaseFiles(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ignored);
}

}  // namespace

void registerSuiteProcedures(db::sqlite::SqliteBackend& backend) {
    backend.registerProcedure("spUpdateGodownStockSpecial", spUpdateGodownStockSpecial);
}

SuiteFile inspectSuiteDatabase(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) throw NotASuiteDatabase("no database file was named");
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    if (!fs::exists(status)) throw NotASuiteDatabase(path + " does not exist");
    if (!fs::is_regular_file(status)) throw NotASuiteDatabase(path + " is not a file");
    // The header is read by hand: SQLite would take an empty file for an
    // empty database, and would leave its shared-memory and log files beside
    // another program's database in write-ahead-log mode.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw NotASuiteDatabase(path + " cannot be read");
    unsigned char header[kSqliteHeaderSize] = {};
    in.read(reinterpret_cast<char*>(header), static_cast<std::streamsize>(sizeof header));
    const auto length = static_cast<std::size_t>(in.gcount());
    if (length == 0) throw NotASuiteDatabase(path + " is empty, not a suite database");
    if (length < sizeof header || std::string_view(reinterpret_cast<const char*>(header), kSqliteMagic.size()) != kSqliteMagic)
        throw NotASuiteDatabase(path + " is not a SQLite database");
    in.close();

    const long long application = headerNumber(header, kApplicationIdOffset);
    if (application == kSuiteApplicationId) {
        const long long version = headerNumber(header, kUserVersionOffset);
        if (version > kSuiteSchemaVersion)
            throw NotASuiteDatabase(path + " holds suite schema version " + std::to_string(version) +
                                    ", newer than this program knows (" + std::to_string(kSuiteSchemaVersion) + ")");
    } else if (application != 0) {
        throw NotASuiteDatabase(path + " is another program's SQLite database, not a suite database");
    } else {
        // Made before the mark existed, or not ours: the suite's tables tell.
        try {
            db::sqlite::SqliteBackend probe(path, {}, db::sqlite::OpenMode::Inspect);
            const db::ResultSet tables = probe.queryNative(
                "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) IN (" +
                std::string(kSuiteTables) + ")");
            if (tables.rows.at(0).at(0).asInteger() != kSuiteTableCount)
                throw NotASuiteDatabase(path + " is a SQLite database but not a suite database");
        } catch (const db::Error& e) {
            throw NotASuiteDatabase(path + " cannot be read as a suite database: " + e.description());
        }
    }
    return SuiteFile{.readOnly = !writable(path)};
}

db::Connection openSuiteDatabase(const std::string& path, db::sqlite::Clock clock) {
    const SuiteFile file = inspectSuiteDatabase(path);
    auto backend = std::make_unique<db::sqlite::SqliteBackend>(
        path, std::move(clock), file.readOnly ? db::sqlite::OpenMode::ReadOnly : db::sqlite::OpenMode::ReadWrite);
    registerSuiteProcedures(*backend);
    if (!file.readOnly) {
        try {
            indexRunningNumbers(*backend);
        } catch (const db::Error&) {
            // Another session holds the file: the numbering reads the godown's
            // numbers without the index, and a later opening adds it.
        }
    }
    return db::Connection(std::move(backend));
}

std::vector<std::string> creationScripts(bool demo) {
    // The schema first, the other scripts (the components' tables) by name,
    // the demo data last: it may fill any of those tables.
    std::vector<std::string> names{std::string(kSchemaScript)};
    for (const auto& script : embeddedScripts()) {
        if (!script.name.starts_with(kSqliteFolder)) continue;
        if (script.name == kSchemaScript || script.name == kDemoScript) continue;
        names.emplace_back(script.name);
    }
    std::sort(names.begin() + 1, names.end());
    if (demo) names.emplace_back(kDemoScript);
    return names;
}

void createSuiteDatabase(const std::string& path, const CreateOptions& options) {
    if (options.scale < 0) throw std::invalid_argument("the scale must not be negative");
    if (options.scale > 0 && !options.demo)
        throw std::invalid_argument("generated despatches need the demo data (leave out --empty)");
    if (path != ":memory:" && std::filesystem::exists(path)) {
        if (!options.force) throw DatabaseExists(path);
        removeDatabaseFiles(path);
    }

    try {
        db::sqlite::SqliteBackend backend(path, {}, db::sqlite::OpenMode::Create);
        registerSuiteProcedures(backend);
        backend.begin();
        for (const auto& name : creationScripts(options.demo)) backend.executeNative(scriptText(name));
        backend.executeNative("PRAGMA application_id = " + std::to_string(kSuiteApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kSuiteSchemaVersion) + ";");
        backend.commit();
        // Readers go on while a session saves; the mode stays with the file.
        if (path != ":memory:") backend.executeNative("PRAGMA journal_mode = WAL;");
        if (options.scale > 0) generateDespatches(backend, options.scale, demo::processDate());
        indexRunningNumbers(backend);
        // Without statistics the planner takes the godown index for the invoice-line
        // updates instead of the primary key, which grows with the data.
        backend.executeNative("ANALYZE;");
    } catch (...) {
        if (path != ":memory:") removeDatabaseFiles(path);
        throw;
    }
}

}  // namespace schema
