/*
 * Builds the literal in one pass, reserving room for the two enclosing apostrophes; an empty text
 * gives two apostrophes.
 */
#include "platform/db/Sql.h"

namespace db {

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

}  // namespace db
