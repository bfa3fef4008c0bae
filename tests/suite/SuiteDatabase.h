#pragma once
// An in-memory database carrying the components' storage tables exactly as
// schema/sqlite/components.sql creates them, plus whatever a test adds.

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/vb/Runtime.h"

namespace suite::testing {

inline std::string readComponentsSchema() {
    const std::string path = std::string(DESPATCH_SCHEMA_DIR) + "/sqlite/components.sql";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A connection to a new in-memory database with the component tables, the
/// extra native SQL run after them, and getdate() fixed at 2026-12-11 10:30.
inline db::Connection openSuiteDatabase(const std::string& extraSql = "") {
    auto backend = std::make_unique<db::sqlite::SqliteBackend>(
        ":memory:", [] { return vb::DateTime(2026, 12, 11, 10, 30, 0); });
    backend->executeNative(readComponentsSchema());
    if (!extraSql.empty()) backend->executeNative(extraSql);
    return db::Connection(std::move(backend));
}

/// The single value of a plain query, read straight from the connection.
inline vb::Variant scalar(db::Connection& connection, const std::string& sql) {
    db::Recordset rs = connection.OpenRecordset(sql);
    if (rs.Eof()) return {};
    return rs.Field(0);
}

}  // namespace suite::testing
