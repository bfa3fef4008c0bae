#pragma once
// A suite database file in a folder of its own, removed with the object.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/db/sqlite/SqliteBackend.h"
#include "schema/SuiteDatabase.h"
#include "tests/support/TempFolder.h"

namespace schema::testing {

using TempFolder = testsupport::TempFolder;

/// A freshly created suite database and a backend on it with the procedures
/// registered. State is read back with native queries, never through the code
/// under test.
struct SuiteFile {
    explicit SuiteFile(CreateOptions options = {}) : path(folder.file("suite.db")) {
        createSuiteDatabase(path, options);
        backend = std::make_unique<db::sqlite::SqliteBackend>(path);
        registerSuiteProcedures(*backend);
    }
    /// The first column of the first row as a number (0 when no row or NULL).
    double number(const std::string& sql) {
        auto rows = backend->queryNative(sql);
        if (rows.rows.empty() || rows.rows[0][0].isNull()) return 0;
        return rows.rows[0][0].toDouble();
    }

    TempFolder folder;
    std::string path;
    std::unique_ptr<db::sqlite::SqliteBackend> backend;
};

}  // namespace schema::testing
