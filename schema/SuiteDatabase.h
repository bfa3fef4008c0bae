#pragma once
// The suite database on the embedded backend: creating a file with the suite's
// schema (and demo data), and opening one with the suite's stored procedures
// registered.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteBackend.h"

namespace schema {

/// Registers the suite's stored procedures (spUpdateGodownStockSpecial) on an
/// embedded database. openSuiteDatabase does it; call it for a backend made
/// another way.
void registerSuiteProcedures(db::sqlite::SqliteBackend& backend);

/// Opens an existing suite database file with the procedures registered.
/// Throws db::Error when the file cannot be opened.
db::Connection openSuiteDatabase(const std::string& path, db::sqlite::Clock clock = {});

struct CreateOptions {
    bool demo = true;    ///< load the demo data set (docs/DEMO-DATA.md)
    bool force = false;  ///< replace an existing file
    long scale = 0;      ///< generated despatches on top of the demo data (needs demo)
};

/// Refusal to replace a file that exists, without CreateOptions::force.
class DatabaseExists : public std::runtime_error {
public:
    explicit DatabaseExists(const std::string& path)
        : std::runtime_error(path + " already exists; use --force to replace it"), path_(path) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Creates the file: the schema, every other script of schema/sqlite (the
/// components' tables), then the demo data and the generated data when asked.
/// Throws DatabaseExists, db::Error or std::invalid_argument; a file left
/// half-made by a failure is removed.
void createSuiteDatabase(const std::string& path, const CreateOptions& options);

/// The names of the embedded SQLite scripts createSuiteDatabase runs, in order.
std::vector<std::string> creationScripts(bool demo);

}  // namespace schema
