#pragma once
// Column types of the suite schema, as the translator needs them: a T-SQL
// expression's meaning depends on its operands' types ('1' + 1 adds, 'a' + 'b'
// concatenates, a date column compared with '20261211' compares dates).
// Read from the declared types of tables and views, cached per name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace db::sqlite {

/// The SQL Server type an expression has, as far as the statement shows it.
struct SqlType {
    /// Ordered by SQL Server's data type precedence where that applies:
    /// Text < Bit < Int < Numeric < Float < Date.
    enum class Kind : std::uint8_t { Unknown, Null, Text, Bit, Int, Numeric, Float, Date };
    Kind kind = Kind::Unknown;
    int precision = 0;  // numeric
    int scale = 0;      // numeric
    int length = -1;    // text; -1 when not known

    static SqlType unknown() { return {}; }
    static SqlType null() { return {Kind::Null}; }
    static SqlType text(int length = -1) { return {Kind::Text, 0, 0, length}; }
    static SqlType bit() { return {Kind::Bit}; }
    static SqlType integer() { return {Kind::Int, 10, 0}; }
    static SqlType numeric(int p, int s) { return {Kind::Numeric, p, s}; }
    static SqlType floating() { return {Kind::Float}; }
    static SqlType date() { return {Kind::Date}; }

    bool is(Kind k) const { return kind == k; }
    bool isNumber() const {
        return kind == Kind::Bit || kind == Kind::Int || kind == Kind::Numeric || kind == Kind::Float;
    }
    bool isKnown() const { return kind != Kind::Unknown && kind != Kind::Null; }

    /// The type a declared column type stands for: DATETEXT (and DATETIME,
    /// DATE) dates, INT/INTEGER/SMALLINT/TINYINT/BIGINT whole numbers, BIT,
    /// NUMERIC(p,s)/DECIMAL(p,s)/MONEY, FLOAT/REAL/DOUBLE, VARCHAR(n)/CHAR(n)/
    /// TEXT texts; anything else is unknown.
    static SqlType fromDeclared(std::string_view declared);
};

struct ColumnInfo {
    std::string name;
    SqlType type;
};

struct TableInfo {
    std::string name;
    std::vector<ColumnInfo> columns;
    /// The column of that name (case-insensitive), or nullptr.
    const ColumnInfo* find(std::string_view column) const;
};

class Schema {
public:
    /// Types a view's columns from its definition when SQLite's declared
    /// types say nothing (expression columns); may leave them unknown.
    using ViewTyper = std::function<void(const std::string& viewSql, TableInfo& view)>;

    explicit Schema(sqlite3* db) : db_(db) {}

    /// The table or view of that name (case-insensitive), or nullptr when the
    /// database has none.
    const TableInfo* find(std::string_view name);
    void setViewTyper(ViewTyper typer) { viewTyper_ = std::move(typer); }
    /// Forgets everything read; called after the schema changed.
    void invalidate() { tables_.clear(); }

private:
    sqlite3* db_;
    ViewTyper viewTyper_;
    std::unordered_map<std::string, std::unique_ptr<TableInfo>> tables_;
};

/// Lower-case ASCII copy, the key for names that SQL compares without case.
std::string lowerAscii(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace db::sqlite
