#pragma once
// The embedded database: a SQLite file (or ":memory:") that answers the
// module's T-SQL statements as SQL Server would. Statements are translated
// once and kept prepared; stored procedures are C++ functions registered by
// name.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

struct sqlite3;

namespace db::sqlite {

/// "Now" for getdate(); injectable so that tests and scripts get a fixed clock.
using Clock = std::function<vb::Date()>;

/// The local time of day from the system clock.
vb::Date systemClock();

/// How a file is opened: an existing one for reading and writing, an existing
/// one for reading only (nothing is ever written to it), created when missing,
/// or only looked into: read-only, without locks and without the shared-memory
/// and log files SQLite would otherwise create beside it (for a file that may
/// not be ours; changes another program has not yet written back are not seen).
enum class OpenMode { ReadWrite, ReadOnly, Create, Inspect };

class SqliteBackend : public db::Backend {
public:
    /// Opens the file as `mode` says; ":memory:" works. Opening changes
    /// nothing in the file. Throws db::Error.
    SqliteBackend(const std::string& path, Clock clock = {}, OpenMode mode = OpenMode::ReadWrite);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    ResultSet query(std::string_view sql, std::span<const vb::Variant> params) override;
    /// Hands each row to the reader as SQLite steps to it.
    void read(std::string_view sql, std::span<const vb::Variant> params, const RowReader& reader) override;
    long execute(std::string_view sql, std::span<const vb::Variant> params) override;
    ResultSet query(std::string_view sql) { return query(sql, {}); }
    long execute(std::string_view sql) { return execute(sql, {}); }

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const;
    /// Opened read-only: every statement that writes fails.
    bool readOnly() const;

    void callProcedure(const std::string& name, std::vector<vb::Variant>& params) override;
    std::string name() const override { return "SQLite"; }

    /// Runs native SQLite SQL (schema scripts, several statements), no translation.
    void executeNative(std::string_view sql);
    /// Runs one native SQLite query; for procedures and tests that read state
    /// without going through the translator. Values come back as stored
    /// (a datetime column gives its text).
    ResultSet queryNative(std::string_view sql, std::span<const vb::Variant> params = {});

    /// Stored procedures are C++ functions registered by name (case-insensitive);
    /// callProcedure dispatches to them. They get the backend to run SQL on.
    using Procedure = std::function<void(SqliteBackend&, std::vector<vb::Variant>& params)>;
    void registerProcedure(std::string name, Procedure proc);

    void setClock(Clock clock);
    /// The value getdate() has in the statement running now (or last run).
    vb::Date statementTime() const;

    /// The SQLite text a T-SQL statement becomes (cached per statement text).
    std::string translate(std::string_view tsql);

    /// The underlying handle, for tests and tools that need SQLite directly.
    sqlite3* handle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Convenience: a db::Connection over a new SqliteBackend.
db::Connection openSqliteConnection(const std::string& path, Clock clock = {},
                                    OpenMode mode = OpenMode::ReadWrite);

}  // namespace db::sqlite
