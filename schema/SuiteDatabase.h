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

/// The suite's mark in the SQLite file header (PRAGMA application_id) and the
/// version of the schema it holds (PRAGMA user_version), written when the file
/// is created.
inline constexpr int kSuiteApplicationId = 0x44535054;  // "DSPT"
inline constexpr int kSuiteSchemaVersion = 1;

/// The suite's interface id of the special despatch to shop: its prefixes,
/// rights and stock movements are recorded under it.
inline constexpr int kSpecialDespatchInterface = 5009;

/// A file that is not a suite database this program can open: missing, not
/// a regular file, empty, not SQLite, another program's database, or a newer
/// schema. what() says which, naming the file.
class NotASuiteDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What looking at a suite database file found.
struct SuiteFile {
    /// The file (or its folder) cannot be written: it opens read-only.
    bool readOnly = false;
};

/// Looks at the file without writing anything to it: throws NotASuiteDatabase
/// unless it is a suite database (it carries the suite's mark, or, made before
/// the mark existed, holds the suite's despatch and invoice tables).
SuiteFile inspectSuiteDatabase(const std::string& path);

/// Opens an existing suite database file with the procedures registered:
/// read-only when the file cannot be written. Throws NotASuiteDatabase for
/// any other file (which is left untouched) and db::Error when SQLite fails.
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
/// components' tables), then the demo data and the generated data when asked;
/// marks it as a suite database and puts it in write-ahead-log mode, so that
/// a second session can read while one saves.
/// Throws DatabaseExists, db::Error or std::invalid_argument; a file left
/// half-made by a failure is removed.
void createSuiteDatabase(const std::string& path, const CreateOptions& options);

/// The names of the embedded SQLite scripts createSuiteDatabase runs, in order.
std::vector<std::string> creationScripts(bool demo);

}  // namespace schema
