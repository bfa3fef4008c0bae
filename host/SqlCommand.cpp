/*
 * Runs the sql subcommand: reads T-SQL from a stream, splits it into batches at lines holding only
 * GO, and runs each batch in order on one connection to a SQLite suite file or an ODBC data
 * source. A batch's leading keyword picks its route: SELECT and WITH are printed as tab-separated
 * rows, EXEC on the embedded database becomes a stored-procedure call, and anything else is
 * executed for its row count. The first error stops the remaining batches.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "host/Commands.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/forms/headless/Tsv.h"
#include "platform/vb/Runtime.h"
#include "schema/SuiteDatabase.h"

#ifdef DESPATCH_WITH_ODBC
#include "platform/db/odbc/OdbcBackend.h"
#endif

namespace host {
namespace {

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A line separates batches only when it holds GO alone, in any case and with surrounding blanks: "
// go " does, "GO -- end" does not.
bool isGoLine(const std::string& line) { return upper(trimmed(line)) == "GO"; }

/// Skips blanks, "-- line" and "/* block */" comments from pos.
std::size_t skipBlanksAndComments(std::string_view s, std::size_t pos) {
    while (pos < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[pos]))) {
            ++pos;
        } else if (s.substr(pos, 2) == "--") {
            // pos lands on the newline itself, which the next pass skips as a blank.
            pos = s.find('\n', pos);
            if (pos == std::string_view::npos) return s.size();
        } else if (s.substr(pos, 2) == "/*") {
            pos = s.find("*/", pos + 2);
            // An unterminated block comment swallows the rest of the text.
            if (pos == std::string_view::npos) return s.size();
            pos += 2;
        } else {
            break;
        }
    }
    return pos;
}

std::string plainNumber(double value) {
    if (value == 0) return "0";  // also turns -0 into 0
    char buffer[400];
    // Fixed notation with the shortest digits that read back to the same value: 1e20 prints as
    // 100000000000000000000 and 0.1 as 0.1, never in exponent form.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // std::to_string prints six decimals, used only if to_chars cannot fill the buffer.
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

db::Connection connect(const SqlOptions& options, std::ostream& err) {
    if (!options.odbc.empty()) {
#ifdef DESPATCH_WITH_ODBC
        return db::odbc::connect(options.odbc);
#else
        throw std::runtime_error("this build has no ODBC backend");
#endif
    }
    // A missing file is refused rather than created, and the message names the init command that
    // would make it.
    if (!std::filesystem::exists(options.db))
        throw std::runtime_error(options.db + " does not exist (create it with: despatch init --db " + options.db + ")");
    db::Connection connection = schema::openSuiteDatabase(options.db);
    // A read-only file is only noted on err; the run goes on and each changing statement fails in
    // its own batch.
    if (static_cast<db::sqlite::SqliteBackend&>(connection.backend()).readOnly())
        err << "Note: " << options.db << " is read-only; statements that change it will fail.\n";
    return connection;
}

/// "EXEC name 1, 'x', NULL" for the embedded database, whose procedures are
/// C++ functions reached only through a procedure call. Arguments: numbers,
/// 'texts' (apostrophes doubled) and NULL.
struct ProcedureCall {
    std::string name;
    std::vector<vb::Variant> arguments;
};

std::optional<ProcedureCall> parseExec(std::string_view batch) {
    std::size_t pos = skipBlanksAndComments(batch, 0);
    auto word = [&]() {
        std::size_t start = pos;
        // Words take letters, digits, _, ., [ and ], so [dbo].[Proc_1] reads as one word and
        // becomes dbo.Proc_1 once the brackets are erased.
        while (pos < batch.size() && (std::isalnum(static_cast<unsigned char>(batch[pos])) || batch[pos] == '_' ||
                                      batch[pos] == '.' || batch[pos] == '[' || batch[pos] == ']'))
            ++pos;
        return std::string(batch.substr(start, pos - start));
    };
    std::string keyword = upper(word());
    if (keyword != "EXEC" && keyword != "EXECUTE") return std::nullopt;
    pos = skipBlanksAndComments(batch, pos);
    ProcedureCall call;
    call.name = word();
    std::erase(call.name, '[');
    std::erase(call.name, ']');
    if (call.name.empty()) throw std::runtime_error("EXEC without a procedure name");
    while (true) {
        pos = skipBlanksAndComments(batch, pos);
        // Parsing ends at the end of the batch or at the first ; outside a text; anything after
        // that ; is ignored.
        if (pos >= batch.size() || batch[pos] == ';') break;
        // Every argument after the first needs a comma before it.
        if (!call.arguments.empty()) {
            if (batch[pos] != ',') throw std::runtime_error("EXEC: a comma was expected between arguments");
            pos = skipBlanksAndComments(batch, pos + 1);
        }
        if (pos < batch.size() && (batch[pos] == '\'' || (upper(std::string(batch.substr(pos, 2))) == "N'"))) {
            // An N prefix is stepped over, so N'x' and 'x' give the same text.
            if (batch[pos] != '\'') ++pos;
            std::string text;
            ++pos;
            while (true) {
                if (pos >= batch.size()) throw std::runtime_error("EXEC: unterminated text argument");
                if (batch[pos] == '\'') {
                    // Doubled apostrophes stand for one: 'it''s' gives it's.
                    if (pos + 1 < batch.size() && batch[pos + 1] == '\'') {
                        text += '\'';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                text += batch[pos++];
            }
            call.arguments.emplace_back(text);
            continue;
        }
        std::size_t start = pos;
        while (pos < batch.size() && batch[pos] != ',' && batch[pos] != ';' &&
               !std::isspace(static_cast<unsigned char>(batch[pos])))
            ++pos;
        std::string token(batch.substr(start, pos - start));
        if (upper(token) == "NULL") {
            call.arguments.emplace_back(vb::Null);
        } else if (vb::IsNumeric(vb::Variant(token))) {
            double value = vb::Val(token);
            // Whole numbers within the 32-bit range go in as integers, others as doubles: 42 stays
            // whole, while 2.5 and 3000000000 become doubles.
            if (value == std::floor(value) && std::fabs(value) < 2147483648.0)
                call.arguments.emplace_back(static_cast<long long>(value));
            else
                call.arguments.emplace_back(value);
        } else {
            throw std::runtime_error("EXEC: cannot read the argument " + token);
        }
    }
    return call;
}

void printResult(const db::ResultSet& result, std::ostream& out) {
    // A header of column names, then one tab-separated line per row with each value in
    // formatValue's form.
    out << forms::tsvLine(result.columns) << "\n";
    std::vector<std::string> fields;
    for (const auto& row : result.rows) {
        fields.clear();
        for (const vb::Variant& value : row) fields.push_back(formatValue(value));
        out << forms::tsvLine(fields) << "\n";
    }
}

}  // namespace

std::vector<std::string> splitBatches(std::istream& in) {
    std::vector<std::string> batches;
    std::string current, line;
    auto finish = [&]() {
        // A batch of only blanks and comments is dropped, so repeated or trailing GO lines add
        // nothing: "SELECT 1\nGO\nGO\n" yields one batch.
        if (skipBlanksAndComments(current, 0) < current.size()) batches.push_back(current);
        current.clear();
    };
    while (std::getline(in, line)) {
        // Strips the carriage return of Windows line ends so "GO\r" still separates.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isGoLine(line)) {
            finish();
        } else {
            current += line;
            // Line breaks are kept so that -- comments still end at their own line.
            current += '\n';
        }
    }
    finish();
    return batches;
}

std::string formatValue(const vb::Variant& value) {
    switch (value.type()) {
        case vb::VarType::Empty:
        // Empty and Null both print as NULL; booleans print as 1 and 0 and dates in ISO form.
        case vb::VarType::Null: return "NULL";
        case vb::VarType::Integer: return std::to_string(value.asInteger());
        case vb::VarType::Double: return plainNumber(value.asDouble());
        case vb::VarType::Boolean: return value.asBoolean() ? "1" : "0";
        case vb::VarType::Date: return vb::IsoDateTime(value.asDate());
        case vb::VarType::String: return value.asString();
    }
    return value.toString();
}

std::string leadingKeyword(std::string_view batch) {
    std::size_t pos = skipBlanksAndComments(batch, 0);
    std::size_t start = pos;
    while (pos < batch.size() && (std::isalpha(static_cast<unsigned char>(batch[pos])) || batch[pos] == '_')) ++pos;
    return upper(std::string(batch.substr(start, pos - start)));
}

int runSql(const SqlOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // Exactly one of --db and --odbc must be given; both or neither is a usage error with status
    // 2.
    if (options.db.empty() == options.odbc.empty()) {
        err << "despatch sql: give either --db FILE or --odbc \"CONNECTION STRING\"\n";
        return 2;
    }
    try {
        db::Connection connection = connect(options, err);
        for (const auto& batch : splitBatches(in)) {
            std::string keyword = leadingKeyword(batch);
            if (keyword == "SELECT" || keyword == "WITH") {
                db::Recordset rs = connection.OpenRecordset(batch);
                printResult(rs.rows(), out);
                rs.Close();
            } else if ((keyword == "EXEC" || keyword == "EXECUTE") && options.odbc.empty()) {
                ProcedureCall call = *parseExec(batch);
                db::Command command(connection, call.name);  // Parameters[0]: the return value
                // The arguments follow the return-value slot, so they become parameters 1 and on
                // in their written order.
                for (auto& argument : call.arguments) command.Parameters.push_back(std::move(argument));
                command.Execute();
                out << "Return value: " << formatValue(command.Parameters[0]) << "\n";
            } else {
                long affected = connection.Execute(batch);
                // A driver reports no count (-1) for statements such as CREATE TABLE.
                if (affected >= 0) out << "(" << affected << " row" << (affected == 1 ? "" : "s") << " affected)\n";
            }
        }
    } catch (const db::Error& e) {
        // Batches before the failing one have already run; the status is 1 for any error and 0
        // only when every batch succeeds.
        err << "Error " << e.number() << ": " << e.description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "Error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace host
