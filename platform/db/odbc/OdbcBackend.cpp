/*
 * Runs the data layer's statements through ODBC. The constructor vets the connection string, adds
 * a password from the environment, connects and keeps the driver's name, which becomes the source
 * of later Errors and tells errorNumberFor whether SQLite codes apply. query, execute and
 * callProcedure each take a fresh statement handle, bind inputs into buffers that outlive the
 * execution, run the text and walk every result of the batch so errors of later statements
 * surface. begin turns autocommit off; commit and rollback end the transaction and turn it back
 * on, with inTransaction_ tracking the state.
 */
#include "platform/db/odbc/OdbcBackend.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/db/Error.h"
#include "platform/db/odbc/ColumnKind.h"
#include "platform/db/odbc/Diagnostics.h"
#include "platform/db/odbc/Timestamp.h"
#include "platform/db/odbc/Utf16.h"

namespace db::odbc {
namespace {

// utf8FromUtf16 gets the SQLWCHAR units as char16_t, which is only right when each unit is 16
// bits; a build where they are wider stops here.
static_assert(sizeof(SQLWCHAR) == 2, "wide text is read as UTF-16");

// Longer texts than this go to SQL Server as varchar(max).
constexpr SQLULEN kMaxVarcharLength = 8000;

// SQL_NO_DATA is not success; the callers that expect it test for it before calling this.
bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

std::vector<DiagRecord> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::vector<DiagRecord> records;
    // With no handle there is nothing to ask, and raise falls back to naming the failed call.
    if (handle == SQL_NULL_HANDLE) return records;
    // Records are numbered from 1; the loop ends at the first number the driver has no record for,
    // or on any failure.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        std::vector<SQLCHAR> text(512);
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRec(handleType, handle, i, state, &native, text.data(),
                                     static_cast<SQLSMALLINT>(text.size()), &length);
        // The reported length excludes the terminator, so a message that filled the buffer is
        // asked for again with room for length + 1.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
            text.resize(static_cast<std::size_t>(length) + 1);
            rc = SQLGetDiagRec(handleType, handle, i, state, &native, text.data(),
                               static_cast<SQLSMALLINT>(text.size()), &length);
        }
        if (!succeeded(rc)) break;
        // The length is capped at the buffer less its terminator in case the message was still cut
        // short.
        records.push_back({reinterpret_cast<const char*>(state), static_cast<long>(native),
                           std::string(reinterpret_cast<const char*>(text.data()),
                                       std::min(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)),
                                                text.size() - 1))});
    }
    return records;
}

// The error source before the driver can be asked its name: the driver the
// connection string names (its file name when it is a path), else its DSN.
std::string connectSource(const std::string& connectionString) {
    if (auto driver = connectionStringValue(connectionString, "Driver"); driver && !driver->empty()) {
        // A driver given as a path is named by its file name: "/opt/odbc/libdrv.so" gives
        // "libdrv.so".
        const std::size_t slash = driver->find_last_of('/');
        return slash == std::string::npos ? *driver : driver->substr(slash + 1);
    }
    if (auto dsn = connectionStringValue(connectionString, "DSN"); dsn && !dsn->empty()) return *dsn;
    // A string with neither set, such as one using FILEDSN, gives the generic "ODBC".
    return "ODBC";
}

class StatementHandle {
public:
    // An allocation failure is kept in rc_ rather than thrown, so the caller can raise with the
    // connection handle's diagnostics.
    explicit StatementHandle(SQLHDBC dbc) { rc_ = SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h_); }
    ~StatementHandle() {
        if (h_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h_);
    }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    bool allocated() const { return succeeded(rc_) && h_ != SQL_NULL_HSTMT; }
    SQLHSTMT get() const { return h_; }

private:
    SQLHSTMT h_ = SQL_NULL_HSTMT;
    SQLRETURN rc_ = SQL_ERROR;
};

/// The storage a bound parameter points into; it must outlive the statement's
/// execution, so these live in a vector sized once before binding.
struct ParameterBuffer {
    SQLINTEGER int32 = 0;
    SQLBIGINT int64 = 0;
    SQLDOUBLE real = 0.0;
    SQLCHAR bit = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    std::string text;
    // SQL_NULL_DATA for Empty and Null, the byte length for text; left 0 for the fixed-size types,
    // whose length the driver takes from the C type.
    SQLLEN indicator = 0;
};

vb::Date dateOf(const SQL_DATE_STRUCT& d) {
    // Midnight of that day.
    return fromTimestamp({d.year, d.month, d.day, 0, 0, 0, 0});
}

// A time of day alone is a date serial's fraction on day 0, as the legacy
// runtime keeps it.
vb::Date timeOf(const SQL_TIME_STRUCT& t) {
    // The date part is fixed at 1899-12-30 so only the time remains in the serial; fractions of a
    // second are dropped.
    return fromTimestamp({1899, 12, 30, t.hour, t.minute, t.second, 0});
}

vb::Date timestampOf(const SQL_TIMESTAMP_STRUCT& t) {
    // ODBC's fraction is in billionths of a second; adding half a million before dividing rounds
    // to the nearest millisecond: 123,600,000 gives 124.
    return fromTimestamp({t.year, t.month, t.day, t.hour, t.minute, t.second,
                          static_cast<int>((t.fraction + 500'000) / 1'000'000)});
}

SQL_TIMESTAMP_STRUCT timestampFor(vb::Date date) {
    const Timestamp ts = toTimestamp(date);
    SQL_TIMESTAMP_STRUCT out{};
    out.year = static_cast<SQLSMALLINT>(ts.year);
    out.month = static_cast<SQLUSMALLINT>(ts.month);
    out.day = static_cast<SQLUSMALLINT>(ts.day);
    out.hour = static_cast<SQLUSMALLINT>(ts.hour);
    out.minute = static_cast<SQLUSMALLINT>(ts.minute);
    out.second = static_cast<SQLUSMALLINT>(ts.second);
    // Milliseconds back to billionths: 250 ms gives 250,000,000.
    out.fraction = static_cast<SQLUINTEGER>(ts.millisecond) * 1'000'000u;
    return out;
}

bool isIdentifierChar(char c) {
    // '@', '#' and '$' are allowed besides letters, digits and '_', as in T-SQL names.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$';
}

// "name", "dbo.name", "[dbo].[my name]": parts separated by dots, each plain
// or in brackets, so that a procedure name can never carry other SQL.
bool isProcedureName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t i = 0;
    for (;;) {
        if (i < name.size() && name[i] == '[') {
            const std::size_t close = name.find(']', i + 1);
            // A bracketed part must close and hold at least one character, anything but ']': "[my
            // name]" passes, "[]" fails.
            if (close == std::string_view::npos || close == i + 1) return false;
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < name.size() && isIdentifierChar(name[i])) ++i;
            // A plain part needs at least one character and may not start with a digit, so
            // "1proc", the empty part in "dbo..x" and a trailing dot all fail.
            if (i == start || std::isdigit(static_cast<unsigned char>(name[start]))) return false;
        }
        if (i == name.size()) return true;
        // Parts are joined only by dots; anything else after a part, such as a space or ';',
        // rejects the name.
        if (name[i] != '.') return false;
        ++i;
    }
}

}  // namespace

// Owns the ODBC environment and connection handles; connected records that SQLDriverConnect
// succeeded.
struct OdbcBackend::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    // Freed in reverse order of allocation: the connection is disconnected before its handle is
    // freed, and that before the environment it was allocated from.
    ~Handles() {
        if (connected) SQLDisconnect(dbc);
        if (dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

namespace {

// source doubles as the driver name for errorNumberFor, so a failure before connecting judges
// SQLite codes by the name connectSource found.
[[noreturn]] void raise(const std::string& source, SQLSMALLINT handleType, SQLHANDLE handle,
                        std::string_view failedCall) {
    const std::vector<DiagRecord> records = diagnostics(handleType, handle);
    std::string description = describe(records);
    if (description.empty()) description = std::string(failedCall) + " failed.";
    throw Error(errorNumberFor(records, source), source, std::move(description));
}

// params[i] is bound as parameter firstNumber + i from buffers[i]; buffers must hold at least
// params.size() entries and must not be resized until the statement has run, since the driver
// keeps pointers into them.
void bindInputs(const std::string& source, SQLHSTMT stmt, std::span<const vb::Variant> params,
                std::vector<ParameterBuffer>& buffers, SQLUSMALLINT firstNumber) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const vb::Variant& value = params[i];
        ParameterBuffer& b = buffers[i];
        // These defaults are what Empty and Null keep: a varchar of size 1 whose indicator alone
        // carries SQL_NULL_DATA.
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 1;
        SQLSMALLINT digits = 0;
        SQLPOINTER data = b.text.data();
        SQLLEN bufferLength = 0;
        switch (value.type()) {
            case vb::VarType::Empty:
            case vb::VarType::Null:
                b.indicator = SQL_NULL_DATA;
                break;
            case vb::VarType::Integer:
                // Values that fit 32 bits go as INTEGER, larger ones as BIGINT: 3,000,000,000 is
                // bound as SQL_C_SBIGINT.
                if (value.asInteger() >= INT32_MIN && value.asInteger() <= INT32_MAX) {
                    b.int32 = static_cast<SQLINTEGER>(value.asInteger());
                    cType = SQL_C_SLONG;
                    sqlType = SQL_INTEGER;
                    columnSize = 10;
                    data = &b.int32;
                } else {
                    b.int64 = static_cast<SQLBIGINT>(value.asInteger());
                    cType = SQL_C_SBIGINT;
                    sqlType = SQL_BIGINT;
                    columnSize = 19;
                    data = &b.int64;
                }
                break;
            case vb::VarType::Double:
                b.real = value.asDouble();
                cType = SQL_C_DOUBLE;
                sqlType = SQL_DOUBLE;
                columnSize = 15;
                data = &b.real;
                break;
            case vb::VarType::String:
                b.text = value.asString();
                b.indicator = static_cast<SQLLEN>(b.text.size());
                // An empty string is bound with size 1 and indicator 0, so it goes as '' rather
                // than NULL; a text of 9000 bytes, over the 8000 limit, goes as a long varchar.
                columnSize = std::max<SQLULEN>(b.text.size(), 1);
                if (columnSize > kMaxVarcharLength) sqlType = SQL_LONGVARCHAR;
                data = b.text.data();
                bufferLength = static_cast<SQLLEN>(b.text.size());
                break;
            case vb::VarType::Date:
                b.timestamp = timestampFor(value.asDate());
                cType = SQL_C_TYPE_TIMESTAMP;
                sqlType = SQL_TYPE_TIMESTAMP;
                columnSize = 23;  // yyyy-mm-dd hh:mm:ss.fff, as SQL Server's datetime
                // Three fractional digits match the millisecond precision timestampFor fills in.
                digits = 3;
                data = &b.timestamp;
                break;
            case vb::VarType::Boolean:
                b.bit = value.asBoolean() ? 1 : 0;
                cType = SQL_C_BIT;
                sqlType = SQL_BIT;
                // columnSize keeps its default of 1, the width of a bit.
                data = &b.bit;
                break;
        }
        // bufferLength is 0 except for text, where it is the byte count.
        const SQLRETURN rc = SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(firstNumber + i),
                                              SQL_PARAM_INPUT, cType, sqlType, columnSize, digits,
                                              data, bufferLength, &b.indicator);
        if (!succeeded(rc)) raise(source, SQL_HANDLE_STMT, stmt, "SQLBindParameter");
    }
}

void runStatement(const std::string& source, SQLHSTMT stmt, std::string_view sql) {
    // The statement text need not be NUL-terminated; its length is passed.
    const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                                       static_cast<SQLINTEGER>(sql.size()));
    // An UPDATE or DELETE that touches no row answers SQL_NO_DATA.
    if (!succeeded(rc) && rc != SQL_NO_DATA) raise(source, SQL_HANDLE_STMT, stmt, "SQLExecDirect");
}

/// Moves to the next result of a batch; false when there is none. Errors of
/// later statements of a batch (and of a procedure) arrive here.
bool nextResult(const std::string& source, SQLHSTMT stmt) {
    // On success the statement is positioned on the next result, whose column count or row count
    // the caller then reads.
    const SQLRETURN rc = SQLMoreResults(stmt);
    if (rc == SQL_NO_DATA) return false;
    if (!succeeded(rc)) raise(source, SQL_HANDLE_STMT, stmt, "SQLMoreResults");
    return true;
}

SQLSMALLINT resultColumnCount(const std::string& source, SQLHSTMT stmt) {
    SQLSMALLINT count = 0;
    // 0 for a result that is only a row count, which query passes over.
    if (!succeeded(SQLNumResultCols(stmt, &count))) raise(source, SQL_HANDLE_STMT, stmt, "SQLNumResultCols");
    return count;
}

// Long values come in pieces: each piece but the last fills the buffer
// (less the terminator for text).
template <typename Unit>
bool readPieces(const std::string& source, SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType,
                std::size_t terminatorUnits, std::vector<Unit>& out) {
    // 4096 bytes per piece. Tracing a 10,000-character narrow text: the first two calls report
    // more than 4095 bytes remaining and each yields 4095 characters; the third reports 1810 and
    // yields them all, 10,000 in total.
    std::vector<Unit> buffer(4096 / sizeof(Unit));
    const auto bufferBytes = static_cast<SQLLEN>(buffer.size() * sizeof(Unit));
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, cType, buffer.data(), bufferBytes, &indicator);
        // SQL_NO_DATA means an earlier call already returned the whole value.
        if (rc == SQL_NO_DATA) return true;
        if (!succeeded(rc)) raise(source, SQL_HANDLE_STMT, stmt, "SQLGetData");
        // A NULL returns false with nothing appended; callers turn that into vb::Null.
        if (indicator == SQL_NULL_DATA) return false;
        // A piece is cut when the driver says so and the remaining length, or no total at all,
        // would not fit beside the terminator; only then is another call made.
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO &&
                               (indicator == SQL_NO_TOTAL ||
                                indicator > bufferBytes - static_cast<SQLLEN>(terminatorUnits * sizeof(Unit)));
        // A cut piece holds a full buffer less the terminator; a final piece holds the indicator's
        // byte count converted to units.
        const std::size_t units = truncated ? buffer.size() - terminatorUnits
                                            : static_cast<std::size_t>(indicator) / sizeof(Unit);
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(units));
        if (!truncated) return true;
    }
}

// One call reads the whole value into a fixed-size C type; false when the column is NULL.
template <typename T>
bool readFixed(const std::string& source, SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, T& value) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt, column, cType, &value, sizeof value, &indicator);
    if (!succeeded(rc)) raise(source, SQL_HANDLE_STMT, stmt, "SQLGetData");
    return indicator != SQL_NULL_DATA;
}

// SQLGetData is called column by column in increasing order, as readResult does; each kind has its
// C type, and NULL gives vb::Null in every branch.
vb::Variant readColumn(const std::string& source, SQLHSTMT stmt, SQLUSMALLINT column, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer: {
            SQLBIGINT v = 0;
            if (!readFixed(source, stmt, column, SQL_C_SBIGINT, v)) return vb::Null;
            // All integer widths come out as 64-bit, so BIGINT values keep their range.
            return vb::Variant(static_cast<long long>(v));
        }
        case ColumnKind::Real: {
            SQLDOUBLE v = 0;
            if (!readFixed(source, stmt, column, SQL_C_DOUBLE, v)) return vb::Null;
            return vb::Variant(static_cast<double>(v));
        }
        case ColumnKind::Bit: {
            SQLCHAR v = 0;
            if (!readFixed(source, stmt, column, SQL_C_BIT, v)) return vb::Null;
            // Any nonzero bit reads as True.
            return vb::Variant(v != 0);
        }
        case ColumnKind::Date: {
            SQL_DATE_STRUCT v{};
            if (!readFixed(source, stmt, column, SQL_C_TYPE_DATE, v)) return vb::Null;
            return dateOf(v);
        }
        case ColumnKind::Time: {
            SQL_TIME_STRUCT v{};
            if (!readFixed(source, stmt, column, SQL_C_TYPE_TIME, v)) return vb::Null;
            return timeOf(v);
        }
        case ColumnKind::Timestamp: {
            SQL_TIMESTAMP_STRUCT v{};
            if (!readFixed(source, stmt, column, SQL_C_TYPE_TIMESTAMP, v)) return vb::Null;
            return timestampOf(v);
        }
        case ColumnKind::WideText: {
            std::vector<SQLWCHAR> units;
            if (!readPieces(source, stmt, column, SQL_C_WCHAR, 1, units)) return vb::Null;
            // Wide text arrives as UTF-16 units, one terminator unit reserved per piece, and is
            // returned as UTF-8.
            return utf8FromUtf16(std::u16string(units.begin(), units.end()));
        }
        case ColumnKind::Binary: {
            std::vector<char> bytes;
            if (!readPieces(source, stmt, column, SQL_C_BINARY, 0, bytes)) return vb::Null;
            // Bytes go into a std::string unchanged, with no terminator reserved.
            return std::string(bytes.begin(), bytes.end());
        }
        case ColumnKind::Text:
            break;
    }
    // Text, and any type columnKind does not place elsewhere, is read as narrow characters.
    std::vector<char> bytes;
    if (!readPieces(source, stmt, column, SQL_C_CHAR, 1, bytes)) return vb::Null;
    return std::string(bytes.begin(), bytes.end());
}

// Describes every column first, names and kinds, then fetches each row and reads its columns in
// order.
ResultSet readResult(const std::string& source, SQLHSTMT stmt, SQLSMALLINT columnCount) {
    ResultSet result;
    std::vector<ColumnKind> kinds;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columnCount); ++c) {
        std::vector<SQLCHAR> name(256);
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLRETURN rc = SQLDescribeCol(stmt, c, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                      &nameLength, &sqlType, &size, &digits, &nullable);
        // A name that filled the buffer is described again with room for its length plus
        // terminator.
        if (succeeded(rc) && nameLength >= static_cast<SQLSMALLINT>(name.size())) {
            name.resize(static_cast<std::size_t>(nameLength) + 1);
            rc = SQLDescribeCol(stmt, c, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
                                &sqlType, &size, &digits, &nullable);
        }
        if (!succeeded(rc)) raise(source, SQL_HANDLE_STMT, stmt, "SQLDescribeCol");
        // Built from the reported length, so the name is exactly what the driver gives.
        result.columns.emplace_back(reinterpret_cast<const char*>(name.data()),
                                    static_cast<std::size_t>(nameLength));
        kinds.push_back(columnKind(sqlType));
    }
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) break;
        if (!succeeded(rc)) raise(source, SQL_HANDLE_STMT, stmt, "SQLFetch");
        // The row is appended before its columns are read; if a read throws, the whole result is
        // discarded with the exception.
        std::vector<vb::Variant>& row = result.rows.emplace_back();
        row.reserve(kinds.size());
        for (std::size_t c = 0; c < kinds.size(); ++c)
            row.push_back(readColumn(source, stmt, static_cast<SQLUSMALLINT>(c + 1), kinds[c]));
    }
    return result;
}

}  // namespace

// h_ exists before any step that can throw, so whatever handles were allocated are freed if
// construction fails part way.
OdbcBackend::OdbcBackend(const std::string& givenConnectionString) : h_(std::make_unique<Handles>()) {
    // A driver manager given an empty or broken string may pick a default data
    // source; refuse it before anything is connected.
    if (const std::string problem = connectionStringProblem(givenConnectionString); !problem.empty())
        throw Error(kErrCommand, "ODBC", problem);
    // A password from the environment variable named by kPasswordVariable is added only when the
    // string has none; an unset variable adds nothing.
    const char* environmentPassword = std::getenv(kPasswordVariable);
    const std::string connectionString =
        withPassword(givenConnectionString, environmentPassword ? environmentPassword : "");
    // Worked out from the completed string, since the driver's own name is not known until
    // connected.
    const std::string source = connectSource(connectionString);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env)))
        throw Error(kErrCommand, source, "The ODBC environment could not be created.");
    // ODBC 3 behaviour is set on the environment before a connection handle is allocated from it,
    // as the driver manager requires.
    if (!succeeded(SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
        raise(source, SQL_HANDLE_ENV, h_->env, "SQLSetEnvAttr");
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc)))
        raise(source, SQL_HANDLE_ENV, h_->env, "SQLAllocHandle");

    // With NOPROMPT, a driver that needs more than the string gives fails rather than showing a
    // dialog.
    const SQLRETURN rc = SQLDriverConnect(
        h_->dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString.c_str())), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!succeeded(rc)) {
        // A driver may echo what it was given; the password must not reach
        // an error report.
        const std::vector<DiagRecord> records = diagnostics(SQL_HANDLE_DBC, h_->dbc);
        std::string description = describe(records);
        if (description.empty()) description = "The connection to the database could not be opened.";
        // Both keys are checked, so a password given under either is masked wherever it appears in
        // the messages.
        for (const char* key : {"PWD", "Password"})
            if (auto secret = connectionStringValue(connectionString, key))
                description = withoutSecret(std::move(description), *secret);
        throw Error(errorNumberFor(records, source), source, std::move(description));
    }
    // From here on the Handles destructor disconnects.
    h_->connected = true;

    SQLCHAR driver[256] = {};
    SQLSMALLINT length = 0;
    // When the driver reports no name, the connect source stands in, so errors always carry a
    // source.
    if (succeeded(SQLGetInfo(h_->dbc, SQL_DRIVER_NAME, driver, sizeof driver, &length)) && length > 0)
        driverName_.assign(reinterpret_cast<const char*>(driver));
    else
        driverName_ = source;
}

// The results of these calls are not checked, so the destructor never throws.
OdbcBackend::~OdbcBackend() {
    // Disconnecting with a transaction open fails; what was not committed is
    // given up, as when the connection drops.
    if (inTransaction_) {
        SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
}

ResultSet OdbcBackend::query(std::string_view sql, std::span<const vb::Variant> params) {
    StatementHandle stmt(h_->dbc);
    if (!stmt.allocated()) raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLAllocHandle");
    // One buffer per parameter, sized before binding and kept until the function returns, past
    // runStatement.
    std::vector<ParameterBuffer> buffers(params.size());
    bindInputs(driverName_, stmt.get(), params, buffers, 1);
    runStatement(driverName_, stmt.get(), sql);

    // The rows are those of the first result that has columns; row counts of
    // statements before it (SET NOCOUNT OFF) are passed over.
    ResultSet result;
    // The first pass looks at the result SQLExecDirect left current; each later pass first moves
    // on with nextResult. A batch with no result that has columns returns an empty ResultSet.
    for (bool more = true; more; more = nextResult(driverName_, stmt.get())) {
        if (const SQLSMALLINT columns = resultColumnCount(driverName_, stmt.get()); columns > 0) {
            result = readResult(driverName_, stmt.get(), columns);
            // The rest of the batch is drained so that its errors are raised here rather than
            // lost.
            while (nextResult(driverName_, stmt.get())) {
            }
            break;
        }
    }
    return result;
}

long OdbcBackend::execute(std::string_view sql, std::span<const vb::Variant> params) {
    StatementHandle stmt(h_->dbc);
    if (!stmt.allocated()) raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLAllocHandle");
    std::vector<ParameterBuffer> buffers(params.size());
    bindInputs(driverName_, stmt.get(), params, buffers, 1);
    runStatement(driverName_, stmt.get(), sql);

    // The count is that of the first statement that reports one; the rest of
    // the batch still runs to its end so that its errors are seen.
    long affected = -1;
    // A batch whose statements report 3 and then 5 rows returns 3; results that report no count
    // (-1) are passed over, and 0 comes back when none reports one.
    do {
        if (affected < 0) {
            SQLLEN count = -1;
            if (succeeded(SQLRowCount(stmt.get(), &count)) && count >= 0) affected = static_cast<long>(count);
        }
    } while (nextResult(driverName_, stmt.get()));
    return affected < 0 ? 0 : affected;
}

void OdbcBackend::begin() {
    // Transactions do not nest; a second begin is refused.
    if (inTransaction_) throw Error(kErrCommand, driverName_, "A transaction is already open on this connection.");
    if (!succeeded(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLSetConnectAttr");
    // Set only after autocommit is off, so a failed switch leaves the connection as it was.
    inTransaction_ = true;
}

void OdbcBackend::commit() {
    if (!inTransaction_) throw Error(kErrCommand, driverName_, "No transaction is open on this connection.");
    if (!succeeded(SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_COMMIT))) {
        // The connection leaves CommitTrans without a transaction whatever
        // happens, so a commit that fails gives the work up: rolled back
        // first, since switching autocommit on would commit it.
        const std::vector<DiagRecord> records = diagnostics(SQL_HANDLE_DBC, h_->dbc);
        // The results of the rollback and autocommit calls are not checked: the commit's
        // diagnostics, read before them, are what the caller gets.
        SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        inTransaction_ = false;
        std::string description = describe(records);
        if (description.empty()) description = "The transaction could not be committed.";
        throw Error(errorNumberFor(records, driverName_), driverName_, std::move(description));
    }
    // Cleared before autocommit goes back on, so a failure to switch it still leaves no
    // transaction marked open.
    inTransaction_ = false;
    if (!succeeded(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0)))
        raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLSetConnectAttr");
}

void OdbcBackend::rollback() {
    if (!inTransaction_) throw Error(kErrCommand, driverName_, "No transaction is open on this connection.");
    // A rollback that fails leaves the transaction open and autocommit off:
    // switching autocommit on would commit the very work being given up.
    if (!succeeded(SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK)))
        raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLEndTran");
    inTransaction_ = false;
    if (!succeeded(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0)))
        raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLSetConnectAttr");
}

// params[0], when present, receives the procedure's return value and params[1..] are its inputs:
// three params give "{? = call name(?, ?)}"; empty params give "{call name}" and nothing is
// written back.
void OdbcBackend::callProcedure(const std::string& name, std::vector<vb::Variant>& params) {
    const bool hasReturnValue = !params.empty();
    const std::size_t inputCount = hasReturnValue ? params.size() - 1 : 0;
    std::string text;
    try {
        text = procedureCallText(name, inputCount, hasReturnValue);
    } catch (const Error& e) {
        // Same number and description, with the driver's name as source.
        throw Error(e.number(), driverName_, e.description());
    }

    StatementHandle stmt(h_->dbc);
    if (!stmt.allocated()) raise(driverName_, SQL_HANDLE_DBC, h_->dbc, "SQLAllocHandle");
    // Starts as NULL, so a procedure that sets no return value yields vb::Null.
    SQLINTEGER returnValue = 0;
    SQLLEN returnIndicator = SQL_NULL_DATA;
    if (hasReturnValue &&
        !succeeded(SQLBindParameter(stmt.get(), 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0,
                                    &returnValue, 0, &returnIndicator)))
        raise(driverName_, SQL_HANDLE_STMT, stmt.get(), "SQLBindParameter");
    // Inputs are numbered from 2 when parameter 1 is the return value.
    std::vector<ParameterBuffer> buffers(inputCount);
    bindInputs(driverName_, stmt.get(), std::span<const vb::Variant>(params).subspan(hasReturnValue ? 1 : 0),
               buffers, hasReturnValue ? 2 : 1);
    runStatement(driverName_, stmt.get(), text);
    // The return value arrives after the procedure's last result.
    while (nextResult(driverName_, stmt.get())) {
    }
    // Read only after every result has been drained.
    if (hasReturnValue)
        params[0] = returnIndicator == SQL_NULL_DATA ? vb::Variant(vb::Null)
                                                     : vb::Variant(static_cast<long>(returnValue));
}

std::string OdbcBackend::name() const { return driverName_; }

// "dbo.load" with two inputs and a return value gives "{? = call dbo.load(?, ?)}"; with neither,
// "{call dbo.load}".
std::string procedureCallText(std::string_view name, std::size_t inputCount, bool returnValue) {
    if (!isProcedureName(name))
        throw Error(kErrCommand, "ODBC", "\"" + std::string(name) + "\" is not a stored procedure name.");
    std::string text = returnValue ? "{? = call " : "{call ";
    text += name;
    if (inputCount > 0) {
        text += '(';
        for (std::size_t i = 0; i < inputCount; ++i) text += i == 0 ? "?" : ", ?";
        text += ')';
    }
    text += '}';
    return text;
}

Connection connect(const std::string& connectionString) {
    // The backend connects in its constructor, so a failure throws here and no Connection is made.
    return Connection(std::make_unique<OdbcBackend>(connectionString));
}

}  // namespace db::odbc
