/*
 * Reads a report file into a ReportDefinition and runs it against a database connection to produce
 * a ReportDocument. ParseReport accepts a sectioned key = value text with indented continuation
 * lines and checks the required parts at the end. RunReport queries the heading once, then the
 * notes, then the lines of each note and the details of each line, expanding {n} parameters and
 * {section.field} references into SQL literals or display text. Context maps each section name to
 * its current row and is narrowed as the loops unwind. Every fault is raised as ReportFileError
 * with the place it occurred.
 */
#include "platform/report/ReportFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/db/Sql.h"
#include "platform/vb/Runtime.h"

namespace report {

namespace {

// Characters are passed to isspace as unsigned char, because a negative char value there is
// undefined.
std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// "a | b | c" cut at the bars, each part trimmed.
std::vector<std::string> parts(const std::string& value) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t bar; (bar = value.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(trim(value.substr(start, bar - start)));
    out.push_back(trim(value.substr(start)));
    return out;
}

/// One result row with its column names.
struct Row {
    std::vector<std::string> names;
    std::vector<vb::Variant> values;
    // Names match without regard to case, and the first match wins.
    const vb::Variant* find(const std::string& name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (lower(names[i]) == lower(name)) return &values[i];
        return nullptr;
    }
};

std::vector<Row> rowsOf(db::Connection& connection, const std::string& sql) {
    std::vector<Row> rows;
    // All rows are copied into memory before the recordset is closed, so they stay usable
    // afterwards; each Row holds its own copy of the column names.
    db::Recordset rs = connection.OpenRecordset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    std::vector<std::string> names;
    for (int i = 0; i < rs.FieldCount(); ++i) names.push_back(rs.FieldName(i));
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row{names, {}};
        for (int i = 0; i < rs.FieldCount(); ++i) row.values.push_back(rs.Field(i));
        rows.push_back(std::move(row));
    }
    rs.Close();
    return rows;
}

using Context = std::map<std::string, const Row*>;

// Null and Empty become NULL, numbers go through CStr unquoted, dates are quoted in a fixed
// year-first form, booleans become 1 or 0, and anything else is quoted as text.
std::string sqlLiteral(const vb::Variant& v) {
    if (v.isNull() || v.isEmpty()) return "NULL";
    if (v.isNumeric()) return vb::CStr(v);
    if (v.type() == vb::VarType::Date) return db::quote(vb::Format(v, "yyyy-mm-dd hh:nn:ss"));
    if (v.type() == vb::VarType::Boolean) return v.asBoolean() ? "1" : "0";
    return db::quote(v.toString());
}

/// The template with its references replaced: as SQL literals or as display text.
std::string expand(const std::string& text, const Context& context, const std::vector<vb::Variant>& parameters,
                   bool sql, const std::string& where) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // Only "{" starts a reference; a "}" with no "{" before it stays as literal text.
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) throw ReportFileError(where + ": a '{' without its '}'");
        std::string reference = trim(text.substr(open + 1, close - open - 1));
        std::string format;
        // "{note.date:dd/mm/yyyy}" splits at the first colon into the reference "note.date" and
        // the format "dd/mm/yyyy".
        if (const std::size_t colon = reference.find(':'); colon != std::string::npos) {
            format = trim(reference.substr(colon + 1));
            reference = trim(reference.substr(0, colon));
        }
        vb::Variant value;
        // A reference made only of digits is a parameter number counted from 1: "{2}" takes
        // parameters[1].
        if (!reference.empty() &&
            std::all_of(reference.begin(), reference.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
            // A number too large for any parameter stays 0: not given.
            std::size_t n = 0;
            std::from_chars(reference.data(), reference.data() + reference.size(), n);
            if (n < 1 || n > parameters.size())
                throw ReportFileError(where + ": parameter {" + reference + "} is not given (the report has " +
                                      std::to_string(parameters.size()) + ")");
            value = parameters[n - 1];
        } else {
            // The first dot separates the section from the field, so "lines.a.b" looks up the
            // field "a.b"; the section is matched in lower case.
            const std::size_t dot = reference.find('.');
            if (dot == std::string::npos) throw ReportFileError(where + ": {" + reference + "} names no field");
            const std::string section = lower(reference.substr(0, dot));
            const auto row = context.find(section);
            // Fails both for a section with no entry yet and for a heading query that returned no
            // row.
            if (row == context.end() || !row->second)
                throw ReportFileError(where + ": {" + reference + "} refers to " + section + ", which has no row here");
            const vb::Variant* field = row->second->find(reference.substr(dot + 1));
            if (!field) throw ReportFileError(where + ": " + section + " has no field " + reference.substr(dot + 1));
            value = *field;
        }
        // In SQL the format is ignored and the value becomes a literal; as display text, an
        // unformatted value is trimmed.
        if (sql) out += sqlLiteral(value);
        else out += format.empty() ? vb::Trim(value.toString()) : vb::Format(value, format);
        at = close + 1;
    }
    return out;
}

}  // namespace

ReportDefinition ParseReport(const std::string& text, const std::string& name) {
    ReportDefinition def;
    std::istringstream in(text);
    std::string section;
    std::string* last = nullptr;  // the value a continuation line extends
    int number = 0;
    bool sawNote = false, sawLines = false;
    auto fail = [&](const std::string& why) -> void {
        throw ReportFileError(name + " line " + std::to_string(number) + ": " + why);
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The '\r' of CRLF files is dropped before anything else.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string content = trim(line);
        // Blank lines and "#" comments are skipped without ending a continuation, so a continued
        // value can go on after a comment.
        if (content.empty() || content[0] == '#') continue;
        // An indented line is added to the last value after a space: "sql = SELECT a" followed by
        // "  FROM t" gives "SELECT a FROM t".
        if (std::isspace(static_cast<unsigned char>(line[0]))) {
            if (!last) fail("an indented line continues no value");
            *last += " " + content;
            continue;
        }
        // Any other line ends the continuation. This also runs before any later push_back, so last
        // never points into a vector that has since grown.
        last = nullptr;
        if (content.front() == '[') {
            if (content.back() != ']') fail("a section name must end with ']'");
            section = lower(trim(content.substr(1, content.size() - 2)));
            // Each [details] header starts a new entry, while repeating any other section only
            // switches back to it, where a later sql or title replaces the earlier one.
            if (section == "details") def.details.push_back({});
            else if (section == "note") sawNote = true;
            else if (section == "lines") sawLines = true;
            else if (section != "report" && section != "heading")
                fail("unknown section [" + section + "] (report, heading, note, lines, details)");
            continue;
        }
        const std::size_t eq = content.find('=');
        if (eq == std::string::npos) fail("expected key = value");
        const std::string key = lower(trim(content.substr(0, eq)));
        const std::string value = trim(content.substr(eq + 1));
        if (section.empty()) fail("a value before the first section");
        // At least count parts are needed and the first must be non-empty; extra parts are left
        // for the caller to check.
        auto pair = [&](std::size_t count) {
            std::vector<std::string> p = parts(value);
            if (p.size() < count || p[0].empty()) fail(key + " needs " + std::to_string(count) + " parts separated by '|'");
            return p;
        };
        // An assignment yields the member itself, so last can point at it and a continuation line
        // extends that member.
        if (section == "report" && key == "title") last = &(def.title = value);
        else if (section == "report" && key == "footer") last = &(def.footer = value);
        else if (section == "heading" && key == "sql") last = &(def.headingSql = value);
        else if (section == "heading" && key == "line") {
            def.headingLines.push_back(value);
            last = &def.headingLines.back();
        } else if (section == "note" && key == "sql") last = &(def.noteSql = value);
        else if (section == "note" && key == "field") {
            // Field, column and total lines do not set last, so they cannot be continued.
            const auto p = pair(2);
            def.fields.emplace_back(p[0], p[1]);
        } else if (section == "lines" && key == "sql") last = &(def.lineSql = value);
        else if (section == "lines" && key == "column") {
            const auto p = pair(2);
            // "Qty | {lines.qty} | right" makes a right-aligned column; the third part is read
            // without regard to case.
            if (p.size() > 3 || (p.size() == 3 && lower(p[2]) != "right" && lower(p[2]) != "left"))
                fail("a column is Caption | template, optionally | left or | right");
            def.columns.push_back({p[0], p[1], p.size() == 3 && lower(p[2]) == "right"});
        } else if (section == "lines" && key == "total") {
            // A total is label | field | format.
            const auto p = pair(3);
            def.totals.push_back({p[0], p[1], p[2]});
        } else if (section == "details" && key == "sql") last = &(def.details.back().sql = value);
        else if (section == "details" && key == "text") last = &(def.details.back().text = value);
        else fail("unknown key " + key + " in [" + section + "]");
    }
    // The checks run after the whole file is read, so sections may appear in any order.
    if (!sawNote || def.noteSql.empty()) throw ReportFileError(name + ": the [note] section and its sql are missing");
    if (!sawLines || def.lineSql.empty()) throw ReportFileError(name + ": the [lines] section and its sql are missing");
    if (def.columns.empty()) throw ReportFileError(name + ": [lines] has no column");
    if (!def.headingLines.empty() && def.headingSql.empty())
        throw ReportFileError(name + ": [heading] has lines but no sql");
    for (const ReportDefinition::Details& d : def.details)
        if (d.sql.empty() || d.text.empty()) throw ReportFileError(name + ": a [details] section needs sql and text");
    return def;
}

ReportDefinition ReadReportFile(const std::string& path) {
    // Binary mode keeps the '\r' characters, which ParseReport strips itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReportFileError("The report file " + path + " cannot be read (missing or not allowed)");
    std::stringstream text;
    text << in.rdbuf();
    // The path serves as the name in error messages.
    return ParseReport(text.str(), path);
}

ReportDocument RunReport(const ReportDefinition& def, db::Connection& connection,
                         const std::vector<vb::Variant>& parameters) {
    ReportDocument doc;
    Context context;
    std::vector<Row> heading;
    if (!def.headingSql.empty()) {
        // The heading query is expanded with an empty context, so it can refer only to parameters.
        heading = rowsOf(connection, expand(def.headingSql, context, parameters, true, "[heading] sql"));
        // A null entry makes any later {heading.x} fail with "has no row here" instead of naming a
        // missing field.
        context["heading"] = heading.empty() ? nullptr : &heading.front();
        if (!heading.empty())
            for (const std::string& line : def.headingLines)
                doc.heading.push_back(expand(line, context, parameters, false, "[heading] line"));
    }
    // Title and footer are expanded after the heading, so they can use heading fields and
    // parameters but not note fields.
    doc.title = expand(def.title, context, parameters, false, "[report] title");
    doc.footer = expand(def.footer, context, parameters, false, "[report] footer");
    for (const ReportDefinition::Column& c : def.columns) {
        doc.captions.push_back(c.caption);
        doc.rightAligned.push_back(c.right);
    }

    // The note query runs once; the lines query is expanded again for each note row, so it can
    // refer to {note.x}.
    const std::vector<Row> notes = rowsOf(connection, expand(def.noteSql, context, parameters, true, "[note] sql"));
    for (const Row& noteRow : notes) {
        context["note"] = &noteRow;
        ReportDocument::Note note;
        for (const auto& [label, value] : def.fields)
            note.fields.emplace_back(label, expand(value, context, parameters, false, "[note] field " + label));
        const std::vector<Row> lines =
            rowsOf(connection, expand(def.lineSql, context, parameters, true, "[lines] sql"));
        // Sums start again at zero for each note.
        std::vector<double> sums(def.totals.size(), 0.0);
        for (const Row& lineRow : lines) {
            context["lines"] = &lineRow;
            ReportDocument::Line line;
            for (const ReportDefinition::Column& c : def.columns)
                line.cells.push_back(expand(c.value, context, parameters, false, "[lines] column " + c.caption));
            for (std::size_t t = 0; t < def.totals.size(); ++t) {
                const vb::Variant* v = lineRow.find(def.totals[t].field);
                if (!v) throw ReportFileError("[lines] total " + def.totals[t].label + ": no field " + def.totals[t].field);
                sums[t] += v->toDouble();
            }
            // Each details section runs its query once per line, with that line's row in the
            // context.
            for (const ReportDefinition::Details& d : def.details) {
                const std::vector<Row> rows = rowsOf(connection, expand(d.sql, context, parameters, true, "[details] sql"));
                for (const Row& detail : rows) {
                    context["details"] = &detail;
                    line.details.push_back(expand(d.text, context, parameters, false, "[details] text"));
                }
                // The entry is erased because it points into rows, which ends with this loop.
                context.erase("details");
            }
            note.lines.push_back(std::move(line));
        }
        // Likewise for lines, which ends with the loop over note rows.
        context.erase("lines");
        for (std::size_t t = 0; t < def.totals.size(); ++t)
            note.totals.emplace_back(def.totals[t].label, vb::Format(vb::Variant(sums[t]), def.totals[t].format));
        doc.notes.push_back(std::move(note));
    }
    return doc;
}

}  // namespace report
