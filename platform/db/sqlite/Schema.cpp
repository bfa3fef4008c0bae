/*
 * Turns declared SQL column types into SqlType values and caches each table's or view's columns,
 * keyed by the lower-cased name. Schema::find reads a name's columns from SQLite once. A name with
 * no columns is cached as a null entry, so later look-ups return nullptr without asking SQLite
 * again. For a view, the stored CREATE VIEW text goes to the view typer after caching, so the
 * typer can type expression columns that SQLite declares no type for.
 */
#include "platform/db/sqlite/Schema.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>

namespace db::sqlite {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Example: "NUMERIC(18, 3)" lowers to base "numeric" with args {18, 3}, giving numeric(18,3); a
// bare "decimal" keeps args {-1, -1} and falls back to numeric(18,0).
SqlType SqlType::fromDeclared(std::string_view declared) {
    const std::string d = lowerAscii(declared);
    // The numbers in "numeric(18,3)" or "varchar(50)".
    int args[2] = {-1, -1};
    const std::size_t open = d.find('(');
    std::string base = d.substr(0, open);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (open != std::string::npos) {
        const char* p = d.c_str() + open + 1;
        for (int& a : args) {
            while (*p == ' ') ++p;
            // A non-numeric argument such as "varchar(max)" stops the scan with args[0] still -1,
            // so the text length stays unknown.
            if (!std::isdigit(static_cast<unsigned char>(*p))) break;
            // strtol moves p past the digits it read, so the next space skip and comma check start
            // after the number.
            a = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
            while (*p == ' ') ++p;
            if (*p != ',') break;
            ++p;
        }
    }
    // rfind at position 0 is a prefix test, so sized forms like "nvarchar" or "character varying"
    // match too.
    auto starts = [&](const char* prefix) { return base.rfind(prefix, 0) == 0; };
    if (base == "datetext" || base == "datetime" || base == "date" || base == "smalldatetime" ||
        base == "datetime2")
        return date();
    if (base == "int" || base == "integer" || base == "smallint" || base == "tinyint" || base == "bigint")
        return integer();
    if (base == "bit") return bit();
    if (base == "numeric" || base == "decimal") {
        const int p = args[0] > 0 ? args[0] : 18;
        const int s = args[1] >= 0 ? args[1] : 0;
        return numeric(p, s);
    }
    if (base == "money") return numeric(19, 4);
    if (base == "smallmoney") return numeric(10, 4);
    if (base == "float" || base == "real" || base == "double" || base == "double precision") return floating();
    if (starts("varchar") || starts("nvarchar") || starts("char") || starts("nchar") || base == "text" ||
        base == "ntext" || starts("character"))
        return text(args[0]);
    return unknown();
}

const ColumnInfo* TableInfo::find(std::string_view column) const {
    for (const auto& c : columns)
        if (equalsIgnoreCase(c.name, column)) return &c;
    return nullptr;
}

const TableInfo* Schema::find(std::string_view name) {
    const std::string key = lowerAscii(name);
    if (auto it = tables_.find(key); it != tables_.end()) return it->second.get();

    auto info = std::make_unique<TableInfo>();
    info->name = std::string(name);
    sqlite3_stmt* st = nullptr;
    // The lower-cased key is bound because SQLite compares table names without case; if prepare
    // fails, st stays null, the loop is skipped and the name counts as absent.
    if (sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ColumnInfo c;
            c.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const unsigned char* type = sqlite3_column_text(st, 1);
            // Expression columns of a view have no declared type; SQLite returns NULL for them,
            // read here as "" and typed unknown.
            c.type = SqlType::fromDeclared(type ? reinterpret_cast<const char*>(type) : "");
            info->columns.push_back(std::move(c));
        }
    }
    sqlite3_finalize(st);
    // No columns means SQLite knows no such table or view.
    if (info->columns.empty()) {
        tables_[key] = nullptr;
        return nullptr;
    }
    // For a plain table the query finds no row, sql stays empty and the typer is not called, but
    // the entry is still cached.
    if (viewTyper_) {
        st = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            std::string sql;
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            // Stored before typing, so that a view naming itself cannot loop.
            TableInfo* raw = info.get();
            tables_[key] = std::move(info);
            if (!sql.empty()) viewTyper_(sql, *raw);
            return raw;
        }
        // Reached only when prepare failed; the columns are cached with their declared types
        // alone.
        sqlite3_finalize(st);
    }
    TableInfo* raw = info.get();
    tables_[key] = std::move(info);
    return raw;
}

}  // namespace db::sqlite
