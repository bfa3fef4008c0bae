#pragma once
// What the fuzz targets share: a folder of the run's own (removed at exit),
// the demo database made there once per run, and a bound on the work one
// input may make SQLite do.

#include <string>

struct sqlite3;

namespace fuzz {

/// A new folder under the system's temporary folder, removed when the
/// process ends normally (libFuzzer's runs end so).
const std::string& RunFolder();

/// The demo database (every table, view and procedure of the suite and the
/// demo data), created in RunFolder() at the first call.
const std::string& DemoDatabasePath();

/// Interrupts a statement on this connection that needs more than a few
/// million of SQLite's steps: it fails with db::Error instead of running
/// for ever (a fuzzed join of the big tables). Counting starts afresh at
/// every StartInput().
void LimitWork(sqlite3* db);
void StartInput();

}  // namespace fuzz
