#include "platform/db/sqlite/SqliteBackend.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <list>
#include <unordered_map>

#include "platform/db/Error.h"
#include "platform/db/sqlite/Collation.h"
#include "platform/db/sqlite/DateText.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/sqlite/Schema.h"
#include "platform/db/sqlite/Translator.h"

namespace db::sqlite {

namespace {

constexpr const char* kSource = "SQLite";
// Statements kept translated and prepared. The module builds its statements
// with ids pasted in, so texts repeat per despatch rather than forever; the
// oldest are dropped beyond this.
constexpr std::size_t kStatementCacheSize = 512;
// Native statements kept prepared: the stored procedures' own, which bind
// their values and run once per line of a despatch.
constexpr std::size_t kNativeStatementCacheSize = 64;

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view statement = {}) {
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (!statement.empty()) {
        message += " [statement: ";
        message += statement;
        message += "]";
    }
    const bool integrity =
        extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE;
    throw Error(integrity ? kErrIntegrityViolation : kErrCommand, kSource, message);
}

ValueKind kindOfDeclared(const char* declared) {
    if (!declared) return ValueKind::Auto;
    const SqlType t = SqlType::fromDeclared(declared);
    switch (t.kind) {
        case SqlType::Kind::Date: return ValueKind::Date;
        case SqlType::Kind::Int: return ValueKind::Integer;
        case SqlType::Kind::Bit: return ValueKind::Boolean;
        case SqlType::Kind::Numeric:
        case SqlType::Kind::Float: return ValueKind::Double;
        case SqlType::Kind::Text: return ValueKind::Text;
        default: return ValueKind::Auto;
    }
}

// A script that creates, drops or alters something: cached column types and
// statements may no longer hold. Procedures run plain DML through
// executeNative too, which must not throw the caches away each time.
bool looksLikeSchemaChange(std::string_view sql) {
    const std::string low = lowerAscii(sql);
    for (const char* word : {"create", "drop", "alter"}) {
        const std::size_t n = std::char_traits<char>::length(word);
        for (std::size_t at = low.find(word); at != std::string::npos; at = low.find(word, at + 1)) {
            const bool startOk = at == 0 || !(std::isalnum(static_cast<unsigned char>(low[at - 1])) || low[at - 1] == '_');
            const bool endOk = at + n >= low.size() || std::isspace(static_cast<unsigned char>(low[at + n]));
            if (startOk && endOk) return true;
        }
    }
    return false;
}

/// A file path as the path of a "file:" URI: the characters a URI gives a
/// meaning to are escaped.
std::string uriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x20) {
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

vb::Date systemClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    CivilTime c;
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = local.tm_sec;
    c.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return toSerial(fromCivil(c).value_or(0));
}

// One translated statement and its prepared SQLite statement.
struct Prepared {
    Translation translation;
    sqlite3_stmt* stmt = nullptr;
    std::vector<ValueKind> kinds;          // per result column
    std::vector<std::string> names;        // per result column
    std::size_t rowsLastTime = 0;          // to size the next result at once
    ~Prepared() { sqlite3_finalize(stmt); }
};

// A statement's text hashed a word at a time: the module's statements run to
// a kilobyte or more and are looked up before every run, where the standard
// hash costs more than the rest of the look-up.
struct TextHash {
    std::size_t operator()(std::string_view text) const noexcept {
        constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = text.size() * k;
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            h = (h ^ word) * k;
        }
        if (i < text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, text.size() - i);
            h = (h ^ word) * k;
        }
        // Differences in a word's high bits move only the product's high bits.
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }
};

// Prepared statements keyed by their text; the least recently used is
// dropped beyond the capacity.
class StatementCache {
public:
    explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}

    std::shared_ptr<Prepared> find(std::string_view text) {
        const auto it = index_.find(text);
        if (it == index_.end()) return nullptr;
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }

    void add(std::string_view text, std::shared_ptr<Prepared> prepared) {
        lru_.emplace_front(std::string(text), std::move(prepared));
        index_.emplace(lru_.front().first, lru_.begin());
        if (lru_.size() > capacity_) {
            index_.erase(lru_.back().first);
            lru_.pop_back();
        }
    }

    void clear() {
        index_.clear();
        lru_.clear();
    }

private:
    using Lru = std::list<std::pair<std::string, std::shared_ptr<Prepared>>>;
    Lru lru_;
    std::unordered_map<std::string_view, Lru::iterator, TextHash> index_;
    std::size_t capacity_;
};

struct SqliteBackend::Impl {
    sqlite3* db = nullptr;
    Clock clock;
    Millis statementNow = 0;
    Schema schema{nullptr};
    Translator translator{schema};
    std::unordered_map<std::string, Procedure> procedures;

    StatementCache statements{kStatementCacheSize};      // keyed by their T-SQL text
    StatementCache nativeStatements{kNativeStatementCacheSize};  // keyed by their SQLite text

    void clearStatements() {
        statements.clear();
        nativeStatements.clear();
    }

    void invalidateSchema() {
        clearStatements();
        schema.invalidate();
    }

    std::shared_ptr<Prepared> prepare(std::string_view tsql) {
        if (auto cached = statements.find(tsql)) return cached;
        auto p = std::make_shared<Prepared>();
        p->translation = translator.translate(tsql);
        prepareNative(*p, p->translation.sql, tsql);
        statements.add(tsql, p);
        return p;
    }

    /// A native statement, values as stored (no declared types).
    std::shared_ptr<Prepared> prepareUntranslated(std::string_view sql) {
        if (auto cached = nativeStatements.find(sql)) return cached;
        auto p = std::make_shared<Prepared>();
        prepareNative(*p, std::string(sql), sql, false);
        nativeStatements.add(sql, p);
        return p;
    }

    // `declared`: values of columns declared DATETEXT, BIT, ... come back as
    // dates, booleans, ...; without it, as SQLite stores them.
    void prepareNative(Prepared& p, const std::string& sql, std::string_view original, bool declared = true) {
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &p.stmt, &tail);
        if (rc != SQLITE_OK) fail(db, rc, original);
        if (!p.stmt) throw Error(kErrCommand, kSource, "The statement is empty.");
        const int n = sqlite3_column_count(p.stmt);
        const Translation& t = p.translation;
        p.kinds.assign(static_cast<std::size_t>(n), ValueKind::Auto);
        p.names.resize(static_cast<std::size_t>(n));
        const bool namesKnown = static_cast<int>(t.columnNames.size()) == n;
        const bool kindsKnown = static_cast<int>(t.columnKinds.size()) == n;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            p.names[k] = namesKnown ? t.columnNames[k] : sqlite3_column_name(p.stmt, i);
            ValueKind kind = kindsKnown ? t.columnKinds[k] : ValueKind::Auto;
            if (kind == ValueKind::Auto && declared) kind = kindOfDeclared(sqlite3_column_decltype(p.stmt, i));
            p.kinds[k] = kind;
        }
    }

    void bind(sqlite3_stmt* stmt, std::span<const vb::Variant> params, std::string_view sql) {
        const int expected = sqlite3_bind_parameter_count(stmt);
        if (expected != static_cast<int>(params.size()))
            throw Error(kErrCommand, kSource,
                        "The statement has " + std::to_string(expected) + " parameters but " +
                            std::to_string(params.size()) + " values were given [statement: " +
                            std::string(sql) + "]");
        for (int i = 0; i < expected; ++i) {
            const vb::Variant& v = params[static_cast<std::size_t>(i)];
            int rc = SQLITE_OK;
            switch (v.type()) {
                case vb::VarType::Empty:
                case vb::VarType::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
                case vb::VarType::Integer: rc = sqlite3_bind_int64(stmt, i + 1, v.asInteger()); break;
                case vb::VarType::Double: rc = sqlite3_bind_double(stmt, i + 1, v.asDouble()); break;
                case vb::VarType::Boolean: rc = sqlite3_bind_int(stmt, i + 1, v.asBoolean() ? 1 : 0); break;
                case vb::VarType::String:
                    rc = sqlite3_bind_text(stmt, i + 1, v.asString().data(),
                                           static_cast<int>(v.asString().size()), SQLITE_TRANSIENT);
                    break;
                case vb::VarType::Date: {
                    char text[kDateTextLength];
                    formatDateText(fromSerial(v.asDate()), text);
                    rc = sqlite3_bind_text(stmt, i + 1, text, static_cast<int>(kDateTextLength), SQLITE_TRANSIENT);
                    break;
                }
            }
            if (rc != SQLITE_OK) fail(db, rc, sql);
        }
    }

    // One value of the current row. The connection has no mutex (NOMUTEX), so
    // the column's value object can be read directly: one call into SQLite
    // per value instead of three.
    static vb::Variant read(sqlite3_stmt* stmt, int i, ValueKind kind) {
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(value)) {
            case SQLITE_NULL: return vb::Null;
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_value_int64(value);
                if (kind == ValueKind::Double) return static_cast<double>(v);
                if (kind == ValueKind::Boolean) return v != 0;
                if (kind == ValueKind::Date) return toSerial(fromDayNumber(static_cast<double>(v)));
                return static_cast<long long>(v);
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_value_double(value);
                if (kind == ValueKind::Boolean) return v != 0;
                if (kind == ValueKind::Date) return toSerial(fromDayNumber(v));
                return v;
            }
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                const std::string_view s(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
                if (kind == ValueKind::Date) {
                    if (auto ms = parseDateText(s)) return toSerial(*ms);
                }
                return std::string(s);
            }
        }
    }

    // Runs a prepared statement; collects rows when `rows` is given.
    /// Steps the statement; each row goes to the reader, when there is one.
    void run(Prepared& p, std::span<const vb::Variant> params, std::string_view sql, const RowReader* reader) {
        sqlite3_stmt* stmt = p.stmt;
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        bind(stmt, params, sql);
        // getdate() is one value per statement, read before the first row.
        if (p.translation.readsClock) statementNow = fromSerial(clock ? clock() : systemClock());
        const int n = static_cast<int>(p.kinds.size());
        if (reader) reader->columns(p.names);
        std::vector<vb::Variant> values(static_cast<std::size_t>(n));
        std::size_t count = 0;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail(db, rc, sql);
            if (!reader) continue;
            for (int i = 0; i < n; ++i)
                values[static_cast<std::size_t>(i)] = read(stmt, i, p.kinds[static_cast<std::size_t>(i)]);
            reader->row(values);
            ++count;
        }
        if (reader) p.rowsLastTime = count;
    }

    /// Runs a query into a result set, sized as the statement's last result was.
    void collect(Prepared& p, std::span<const vb::Variant> params, std::string_view sql, ResultSet& rows) {
        const RowReader reader{
            [&](const std::vector<std::string>& columns) {
                rows.columns = columns;
                rows.rows.reserve(p.rowsLastTime);
            },
            [&](std::span<vb::Variant> row) {
                rows.rows.emplace_back(std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
            }};
        run(p, params, sql, &reader);
    }

    void exec(const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string message = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            const int extended = sqlite3_extended_errcode(db);
            throw Error(extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE
                            ? kErrIntegrityViolation
                            : kErrCommand,
                        kSource, message);
        }
    }
};

SqliteBackend::SqliteBackend(const std::string& path, Clock clock, OpenMode mode) : impl_(std::make_unique<Impl>()) {
    impl_->clock = std::move(clock);
    // One connection serves one session on one thread: no mutex per call.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    switch (mode) {
        case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
        case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
        case OpenMode::Inspect:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = "file:" + uriPath(path) + "?immutable=1";
            break;
    }
    // SQLite's memory statistics take a process-wide mutex at every
    // allocation (each text a function returns, row by row); nothing reads
    // them. The setting holds only before SQLite's first use in the process,
    // so the first backend makes it and later calls change nothing.
    static const int noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)noMemoryStatistics;
    const int rc = sqlite3_open_v2(name.c_str(), &impl_->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = impl_->db ? sqlite3_errmsg(impl_->db) : sqlite3_errstr(rc);
        sqlite3_close(impl_->db);
        impl_->db = nullptr;
        throw Error(kErrCommand, kSource, "Cannot open database \"" + path + "\": " + message);
    }
    sqlite3_extended_result_codes(impl_->db, 1);
    impl_->schema = Schema(impl_->db);
    impl_->schema.setViewTyper([this](const std::string& sql, TableInfo& view) {
        impl_->translator.typeView(sql, view);
    });
    registerCollation(impl_->db);
    registerFunctions(impl_->db, &impl_->statementNow);
    // Settings of this connection only; none of them writes to the file (the
    // journal mode is the file's own, chosen when the suite database is created).
    // Automatic indexes hash raw bytes in SQLite 3.40 and drop join rows whose
    // keys are equal only under the TSQL collation.
    impl_->exec("PRAGMA automatic_index = OFF");
    impl_->exec("PRAGMA foreign_keys = ON");
    // Two sessions (the program and a second clerk) may share one file.
    sqlite3_busy_timeout(impl_->db, 5000);
    const bool writes = mode == OpenMode::ReadWrite || mode == OpenMode::Create;
    if (writes && path != ":memory:" && !path.empty()) impl_->exec("PRAGMA synchronous = NORMAL");
}

SqliteBackend::~SqliteBackend() {
    impl_->clearStatements();
    sqlite3_close_v2(impl_->db);
}

ResultSet SqliteBackend::query(std::string_view sql, std::span<const vb::Variant> params) {
    auto p = impl_->prepare(sql);
    ResultSet rows;
    impl_->collect(*p, params, sql, rows);
    return rows;
}

void SqliteBackend::read(std::string_view sql, std::span<const vb::Variant> params, const RowReader& reader) {
    auto p = impl_->prepare(sql);
    impl_->run(*p, params, sql, &reader);
}

long SqliteBackend::execute(std::string_view sql, std::span<const vb::Variant> params) {
    auto p = impl_->prepare(sql);
    impl_->run(*p, params, sql, nullptr);
    return p->translation.returnsRows ? 0 : static_cast<long>(sqlite3_changes64(impl_->db));
}

void SqliteBackend::begin() {
    // IMMEDIATE takes the write lock at once: a second session waits at its
    // BEGIN instead of failing halfway through a save.
    impl_->exec("BEGIN IMMEDIATE");
}

void SqliteBackend::commit() { impl_->exec("COMMIT"); }

void SqliteBackend::rollback() {
    if (sqlite3_get_autocommit(impl_->db)) return;  // SQLite already rolled back after a failure
    impl_->exec("ROLLBACK");
}

bool SqliteBackend::inTransaction() const { return !sqlite3_get_autocommit(impl_->db); }

bool SqliteBackend::readOnly() const { return sqlite3_db_readonly(impl_->db, "main") == 1; }

void SqliteBackend::callProcedure(const std::string& name, std::vector<vb::Variant>& params) {
    std::string key = lowerAscii(name);
    if (key.rfind("dbo.", 0) == 0) key.erase(0, 4);
    auto it = impl_->procedures.find(key);
    if (it == impl_->procedures.end())
        throw Error(kErrCommand, kSource, "Could not find stored procedure '" + name + "'.");
    if (params.empty()) params.emplace_back();
    it->second(*this, params);
}

void SqliteBackend::executeNative(std::string_view sql) {
    if (!looksLikeSchemaChange(sql)) return impl_->exec(std::string(sql).c_str());
    // Also after a failure: the part of the script that ran may have changed the schema.
    struct Invalidate {
        Impl& impl;
        ~Invalidate() { impl.invalidateSchema(); }
    } invalidate{*impl_};
    impl_->exec(std::string(sql).c_str());
}

ResultSet SqliteBackend::queryNative(std::string_view sql, std::span<const vb::Variant> params) {
    auto p = impl_->prepareUntranslated(sql);
    ResultSet rows;
    impl_->collect(*p, params, sql, rows);
    return rows;
}

void SqliteBackend::registerProcedure(std::string name, Procedure proc) {
    impl_->procedures[lowerAscii(name)] = std::move(proc);
}

void SqliteBackend::setClock(Clock clock) { impl_->clock = std::move(clock); }

vb::Date SqliteBackend::statementTime() const { return toSerial(impl_->statementNow); }

std::string SqliteBackend::translate(std::string_view tsql) {
    if (auto cached = impl_->statements.find(tsql)) return cached->translation.sql;
    return impl_->translator.translate(tsql).sql;
}

sqlite3* SqliteBackend::handle() const { return impl_->db; }

db::Connection openSqliteConnection(const std::string& path, Clock clock, OpenMode mode) {
    return db::Connection(std::make_unique<SqliteBackend>(path, std::move(clock), mode));
}

}  // namespace db::sqlite
