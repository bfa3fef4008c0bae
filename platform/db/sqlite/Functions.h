#pragma once
// The SQL functions that give SQLite SQL Server's results: conversions,
// dates, the text functions the module calls and `+` on operands whose types
// only show at run time. All are named tsql_*; the translator writes the calls.

#include "platform/db/sqlite/DateText.h"

struct sqlite3;

namespace db::sqlite {

/// Registers every tsql_* function on the connection. getdate() returns
/// *statementNow, which the backend sets once before each statement runs.
void registerFunctions(sqlite3* db, const Millis* statementNow);

}  // namespace db::sqlite
