#pragma once
// What a database backend gives the data layer. The module's statements are
// T-SQL text; a backend runs them with the result SQL Server would give
// (the SQLite backend translates them, the ODBC backend passes them through).
// '?' in a statement stands for a bound parameter, in order.

#include <functional>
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

/// Receives the rows of a statement one at a time, as they are read: the
/// column names first, then every row. A row's values may be moved from; they
/// are not kept after the call. The reader runs while the statement is being
/// read, so it sends no statement of its own on the same connection.
struct RowReader {
    std::function<void(const std::vector<std::string>& columns)> columns;
    std::function<void(std::span<vb::Variant> row)> row;
};

class Backend {
public:
    virtual ~Backend() = default;

    /// Runs a statement that returns rows. Throws db::Error.
    virtual ResultSet query(std::string_view sql, std::span<const vb::Variant> params) = 0;
    /// Runs a statement that returns rows and hands each row to the reader
    /// without keeping it, so that a reader that keeps the rows in a form of
    /// its own holds the only copy. By default the rows are read in full
    /// first (query) and then handed over.
    virtual void read(std::string_view sql, std::span<const vb::Variant> params, const RowReader& reader) {
        ResultSet rows = query(sql, params);
        reader.columns(rows.columns);
        for (std::vector<vb::Variant>& row : rows.rows) {
            reader.row(row);
            std::vector<vb::Variant>().swap(row);
        }
    }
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
