/*
 * Builds SELECT statements over a source fragment that may already carry its own WHERE clause.
 * findWhere scans the fragment once for a standalone WHERE keyword, skipping quoted text and
 * parenthesised parts. selectFrom uses that position to keep the fragment's own filter and add the
 * extra condition beside it.
 */
#include "suite/SqlText.h"

#include <cctype>

#include "platform/vb/Runtime.h"

namespace suite::sql {

namespace {

// Letters, digits and _ @ # count as part of a name, so "somewhere" or "@where" never match as the
// keyword.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#'; }

bool blank(std::string_view s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::size_t findWhere(std::string_view fragment) {
    int depth = 0;
    bool inQuote = false;
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        char c = fragment[i];
        if (inQuote) {
            if (c == '\'') inQuote = false;  // a doubled '' re-enters on the next char
            continue;
        }
        if (c == '\'') {
            inQuote = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth > 0) --depth;
        } else if (depth == 0 && (c == 'w' || c == 'W') && i + 5 <= fragment.size() &&
                   (i == 0 || !isWordChar(fragment[i - 1])) &&
                   (i + 5 == fragment.size() || !isWordChar(fragment[i + 5])) &&
                   vb::UCase(fragment.substr(i, 5)) == "WHERE") {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string selectFrom(std::string_view fields, std::string_view source, std::string_view condition) {
    std::string sql;
    sql.reserve(32 + fields.size() + source.size() + condition.size());  // the words and brackets added
    sql += "select ";
    sql += fields;
    sql += " from ";
    std::size_t where = findWhere(source);
    if (blank(condition)) {
        sql += source;
        return sql;
    }
    if (where == std::string_view::npos) {
        sql += source;
        sql += " where ";
        sql += condition;
        return sql;
    }
    // Both filters apply; each is parenthesised so that an OR in one of them
    // cannot swallow the other.
    sql += vb::RTrim(source.substr(0, where));
    // Example: source "lousers where userid=1" with condition "active=1" gives "select * from
    // lousers where (userid=1) and (active=1)".
    sql += " where (";
    sql += vb::Trim(source.substr(where + 5));
    sql += ") and (";
    sql += condition;
    sql += ")";
    return sql;
}

}  // namespace suite::sql
