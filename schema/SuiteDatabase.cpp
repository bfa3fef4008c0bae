#include "schema/SuiteDatabase.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "schema/DemoData.h"
#include "schema/DemoGenerator.h"
#include "schema/EmbeddedScripts.h"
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

db::Connection openSuiteDatabase(const std::string& path, db::sqlite::Clock clock) {
    auto backend = std::make_unique<db::sqlite::SqliteBackend>(path, std::move(clock), false);
    registerSuiteProcedures(*backend);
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
        db::sqlite::SqliteBackend backend(path, {}, true);
        registerSuiteProcedures(backend);
        backend.begin();
        for (const auto& name : creationScripts(options.demo)) backend.executeNative(scriptText(name));
        backend.commit();
        if (options.scale > 0) generateDespatches(backend, options.scale, demo::processDate());
        // Without statistics the planner takes the godown index for the invoice-line
        // updates instead of the primary key, which grows with the data.
        backend.executeNative("ANALYZE;");
    } catch (...) {
        if (path != ":memory:") removeDatabaseFiles(path);
        throw;
    }
}

}  // namespace schema
