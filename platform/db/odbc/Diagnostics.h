#pragma once
// What the ODBC backend makes of a driver's diagnostics and of connection
// strings: the data-layer error number, the description, and the password
// kept out of both.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db::odbc {

/// One diagnostic record of a failed call (SQLGetDiagRec).
struct DiagRecord {
    std::string sqlState;
    long nativeError = 0;
    std::string message;
};

/// kErrIntegrityViolation for a constraint failure (SQLSTATE class 23, or a
/// driver's own code for it), kErrCommand for anything else.
std::int32_t errorNumberFor(const std::vector<DiagRecord>& records, std::string_view driverName);

/// The messages of the records, one per line, repeated texts once.
std::string describe(const std::vector<DiagRecord>& records);

/// What is wrong with a connection string, "" when nothing: empty, a part
/// that is not key=value, a key missing, a brace not closed, or no DRIVER,
/// DSN or FILEDSN to connect through. The text names no value of the string.
std::string connectionStringProblem(std::string_view connectionString);

/// The value of a connection-string attribute (case-insensitive key, braces
/// removed), or nothing when the string does not set it.
std::optional<std::string> connectionStringValue(std::string_view connectionString,
                                                 std::string_view key);

/// The connection string with the values of PWD and Password replaced by
/// "****", fit for messages and logs.
std::string redactConnectionString(std::string_view connectionString);

/// The connection string with PWD added, in braces, when it sets no password
/// of its own and `password` is not empty; otherwise unchanged.
std::string withPassword(std::string_view connectionString, std::string_view password);

/// The text with every occurrence of the secret replaced by "****".
std::string withoutSecret(std::string text, std::string_view secret);

}  // namespace db::odbc
