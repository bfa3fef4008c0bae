#pragma once
// spUpdateGodownStockSpecial for the embedded database. The SQL Server form,
// with the same rules, is schema/tsql/spUpdateGodownStockSpecial.sql.

#include <vector>

#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/vb/Variant.h"

namespace schema {

/// params[0] receives the return value (0); params[1] the despatch id (a number
/// or its text), params[2] the godown id, params[3] the action: "F" applies the
/// despatch's stored lines to godown stock, "R" takes back what "F" took.
/// Throws db::Error for a missing parameter or another action; on any failure
/// the stock is left as it was.
void spUpdateGodownStockSpecial(db::sqlite::SqliteBackend& backend, std::vector<vb::Variant>& params);

}  // namespace schema
