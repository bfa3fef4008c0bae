#pragma once
// Turns the module's T-SQL statements into SQLite statements with the
// result SQL Server would give: a parser for the subset of T-SQL the module
// uses, typed with the schema's column types, written back as SQLite SQL that
// calls the tsql_* functions (Functions.h) where the two dialects differ.
// A construct outside that subset is refused (kErrUnsupportedSql), never
// passed on with a different meaning.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sqlite/Schema.h"

namespace db::sqlite {

/// How a result column's values come back to the data layer.
enum class ValueKind : std::uint8_t { Auto, Integer, Double, Text, Date, Boolean };

struct Translation {
    std::string sql;
    bool returnsRows = false;
    /// The statement calls getdate(): the backend reads the clock before its first step.
    bool readsClock = false;
    int parameterCount = 0;
    /// Result column names as SQL Server names them ("" for an unnamed
    /// expression); empty when the statement returns no rows.
    std::vector<std::string> columnNames;
    std::vector<ValueKind> columnKinds;
};

class Translator {
public:
    explicit Translator(Schema& schema) : schema_(schema) {}

    /// Throws db::Error(kErrUnsupportedSql) for a construct it does not know,
    /// and db::Error(kErrCommand) for text that is not valid T-SQL.
    Translation translate(std::string_view tsql) const;

    /// Types the columns of a view from its (SQLite) definition; used as the
    /// schema's view typer. Leaves the types it cannot work out unknown.
    void typeView(const std::string& viewSql, TableInfo& view) const;

private:
    Schema& schema_;
};

}  // namespace db::sqlite
