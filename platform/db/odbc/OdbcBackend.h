#pragma once
// The production backend: an ODBC connection (unixODBC) to the suite's SQL
// Server through FreeTDS or the vendor's driver. Statements are T-SQL and go
// to the server unchanged.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Backend.h"
#include "platform/db/Connection.h"

namespace db::odbc {

/// The environment variable a connection string's missing password is read from.
inline constexpr const char* kPasswordVariable = "DESPATCH_ODBC_PWD";

class OdbcBackend : public Backend {
public:
    /// Connects with SQLDriverConnect, without prompting. A connection string
    /// without PWD takes the password from the environment variable
    /// DESPATCH_ODBC_PWD when it is set, so that no password need be written
    /// in a command line or a script. Throws db::Error; its description never
    /// carries the password.
    explicit OdbcBackend(const std::string& connectionString);
    ~OdbcBackend() override;
    OdbcBackend(const OdbcBackend&) = delete;
    OdbcBackend& operator=(const OdbcBackend&) = delete;

    ResultSet query(std::string_view sql, std::span<const vb::Variant> params) override;
    long execute(std::string_view sql, std::span<const vb::Variant> params) override;

    /// A transaction is the connection in manual-commit mode; commit and
    /// rollback end it and switch autocommit back on.
    void begin() override;
    void commit() override;
    void rollback() override;

    void callProcedure(const std::string& name, std::vector<vb::Variant>& params) override;

    /// The driver's name as it reports it (SQL_DRIVER_NAME), e.g. "libtdsodbc.so".
    std::string name() const override;

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
    std::string driverName_;
    bool inTransaction_ = false;
};

/// The ODBC call escape for a procedure with `inputCount` input parameters:
/// "{? = call name(?, ?)}", or "{call name(?, ?)}" without a return value.
/// Throws db::Error for a name that is not a (qualified) identifier.
std::string procedureCallText(std::string_view name, std::size_t inputCount, bool returnValue = true);

/// An open data-layer connection over a new ODBC backend.
Connection connect(const std::string& connectionString);

}  // namespace db::odbc
