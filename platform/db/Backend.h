#pragma once
// What a database backend gives the data layer. The module's statements are
// T-SQL text; a backend runs them with the result SQL Server would give
// (the SQLite backend translates them, the ODBC backend passes them through).
// '?' in a statement stands for a bound parameter, in order.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"

namespace db {

/// Rows of one result set, read completely (a keyset cursor's view of them).
struct ResultSet {
    std::vector<std::string> columns;
    std::vector<std::vector<vb::Variant>> rows;
};

class Backend {
public:
    virtual ~Backend() = default;

    /// Runs a statement that returns rows. Throws db::Error.
    virtual ResultSet query(std::string_view sql, std::span<const vb::Variant> params) = 0;
    /// Runs a statement that returns no rows; the number of rows it touched.
    virtual long execute(std::string_view sql, std::span<const vb::Variant> params) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    /// Calls a stored procedure. params[0] receives the return value; the
    /// others are the procedure's parameters in order.
    virtual void callProcedure(const std::string& name, std::vector<vb::Variant>& params) = 0;

    /// For error sources: "SQLite" or the ODBC driver's name.
    virtual std::string name() const = 0;
};

}  // namespace db
