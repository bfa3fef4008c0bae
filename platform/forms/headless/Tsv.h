#pragma once
// Tab-separated lines, as the script runner's print and `despatch sql` write
// them: one record per line, fields separated by tabs, and every tab, line
// break, carriage return and backslash inside a field written as \t, \n, \r
// and \\, so that a value never splits its line or its field.

#include <string>
#include <string_view>
#include <vector>

namespace forms {

/// One field, escaped.
inline std::string tsvField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

/// The fields, escaped and joined by tabs (no line break at the end).
inline std::string tsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        line += tsvField(fields[i]);
    }
    return line;
}

}  // namespace forms
