/*
 * Reads driver diagnostics into an error number and a description, and parses ODBC connection
 * strings without echoing their values. parseAttributes is the one parser: it yields each key with
 * the raw span of its value, braces included, and connectionStringProblem, connectionStringValue,
 * redactConnectionString and withPassword all work from those spans. Redaction and withoutSecret
 * both put kMask where a password stood.
 */
#include "platform/db/odbc/Diagnostics.h"

#include <algorithm>
#include <cctype>

#include "platform/db/Error.h"

namespace db::odbc {
namespace {

// SQLite's result code for a violated constraint; its ODBC driver reports
// such failures with the general SQLSTATE HY000 and this native code (the
// low byte of the extended code).
constexpr long kSqliteConstraint = 19;

// The same four characters for every secret, so the mask tells nothing of a password's length.
constexpr std::string_view kMask = "****";

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // ranges::equal also compares lengths, so a mere prefix never matches.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool containsIgnoreCase(std::string_view text, std::string_view part) {
    // std::search rather than std::ranges::search: clang 14 (the fuzzing
    // build) cannot compile the subrange the latter returns from GCC 12's library.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           }) != text.end();
}

// Whitespace as isspace sees it is cut from both ends; an all-blank view becomes empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Both spellings, in any case, are treated as the password key by redaction and by withPassword.
bool isPasswordKey(std::string_view key) {
    return equalsIgnoreCase(key, "PWD") || equalsIgnoreCase(key, "Password");
}

/// One "key=value" attribute of a connection string, with the value's raw
/// span (braces included) inside the string.
struct Attribute {
    std::string_view key;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Splits on ';' outside braces; inside braces "}}" stands for '}'. The first
// thing that makes the string malformed is told in `problem` when given.
std::vector<Attribute> parseAttributes(std::string_view cs, std::string* problem = nullptr) {
    // Only the first problem is kept; later notes leave it alone.
    auto note = [problem](std::string text) {
        if (problem && problem->empty()) *problem = std::move(text);
    };
    std::vector<Attribute> out;
    std::size_t pos = 0;
    // Every piece between semicolons is counted, empty ones included: "a=1;;x" reports part 3.
    int part = 0;
    while (pos < cs.size()) {
        ++part;
        const std::size_t eq = cs.find_first_of("=;", pos);
        if (eq == std::string_view::npos || cs[eq] == ';') {  // no value: skip the piece
            const std::size_t end = eq == std::string_view::npos ? cs.size() : eq;
            // Only its number is told: the piece may be a mistyped password.
            if (!trim(cs.substr(pos, end - pos)).empty())
                note("part " + std::to_string(part) + " is not a key=value pair");
            pos = end + 1;
            continue;
        }
        Attribute a;
        a.key = trim(cs.substr(pos, eq - pos));
        if (a.key.empty()) note("a value has no key before its '='");
        std::size_t v = eq + 1;
        while (v < cs.size() && cs[v] == ' ') ++v;
        a.valueBegin = v;
        // For "PWD={p}}q};UID=u" the scan steps over "}}" and stops after the lone '}', so the raw
        // span is "{p}}q}" and a ';' inside braces does not split the string.
        if (v < cs.size() && cs[v] == '{') {
            std::size_t i = v + 1;
            bool closed = false;
            while (i < cs.size()) {
                if (cs[i] == '}') {
                    if (i + 1 < cs.size() && cs[i + 1] == '}') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            // An unclosed brace takes the rest of the string as the value.
            if (!closed) note("the value of " + std::string(a.key) + " opens a brace that is never closed");
            a.valueEnd = i;
            const std::size_t semi = cs.find(';', i);
            // Non-blank text between the closing brace and the next ';' is reported, as in
            // "PWD={a}b".
            if (!trim(cs.substr(i, (semi == std::string_view::npos ? cs.size() : semi) - i)).empty())
                note("the value of " + std::string(a.key) + " goes on after its closing brace");
            pos = semi == std::string_view::npos ? cs.size() : semi + 1;
        } else {
            const std::size_t semi = cs.find(';', v);
            // An unbraced value ends at the next ';' and keeps any trailing spaces, which unbrace
            // trims.
            a.valueEnd = semi == std::string_view::npos ? cs.size() : semi;
            pos = a.valueEnd + 1;
        }
        out.push_back(a);
    }
    return out;
}

// "{a}}b}" gives "a}b"; a value without a closing brace loses only the opening one; an unbraced
// value is only trimmed.
std::string unbrace(std::string_view raw) {
    raw = trim(raw);
    if (raw.size() < 2 || raw.front() != '{') return std::string(raw);
    raw = raw.substr(1, raw.back() == '}' ? raw.size() - 2 : raw.size() - 1);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        out += raw[i];
        if (raw[i] == '}' && i + 1 < raw.size() && raw[i + 1] == '}') ++i;
    }
    return out;
}

}  // namespace

std::int32_t errorNumberFor(const std::vector<DiagRecord>& records, std::string_view driverName) {
    const bool sqliteDriver = containsIgnoreCase(driverName, "sqlite");
    for (const DiagRecord& r : records) {
        // Any record in the list decides: SQLSTATE class 23 means an integrity violation whatever
        // the driver.
        if (r.sqlState.starts_with("23")) return kErrIntegrityViolation;
        // Only the low byte is compared: a native code of 531 (2 × 256 + 19) counts as a
        // constraint failure.
        if (sqliteDriver && (r.nativeError & 0xff) == kSqliteConstraint) return kErrIntegrityViolation;
    }
    return kErrCommand;
}

std::string describe(const std::vector<DiagRecord>& records) {
    // Views into the records' messages, valid while records lives; a text already emitted is
    // skipped, so two records with one message give one line.
    std::vector<std::string_view> seen;
    std::string out;
    for (const DiagRecord& r : records) {
        if (r.message.empty() || std::ranges::find(seen, r.message) != seen.end()) continue;
        seen.push_back(r.message);
        if (!out.empty()) out += '\n';
        out += r.message;
    }
    return out;
}

std::string connectionStringProblem(std::string_view connectionString) {
    // A blank-only string is reported as empty before any parsing.
    if (trim(connectionString).empty()) return "The ODBC connection string is empty.";
    std::string problem;
    const std::vector<Attribute> attributes = parseAttributes(connectionString, &problem);
    // The source-key check runs only when the string parsed cleanly, so the message names the
    // first problem found.
    if (problem.empty()) {
        const bool namesSource = std::ranges::any_of(attributes, [](const Attribute& a) {
            return equalsIgnoreCase(a.key, "Driver") || equalsIgnoreCase(a.key, "DSN") ||
                   equalsIgnoreCase(a.key, "FileDSN");
        });
        if (!namesSource) problem = "it names no DRIVER, DSN or FILEDSN";
    }
    if (problem.empty()) return {};
    // The problem names keys and parts, never values: no password reaches the message.
    return "The ODBC connection string is malformed: " + problem + ".";
}

std::optional<std::string> connectionStringValue(std::string_view connectionString,
                                                 std::string_view key) {
    // The first attribute with the key wins: "DSN=a;dsn=b" gives "a".
    for (const Attribute& a : parseAttributes(connectionString)) {
        if (equalsIgnoreCase(a.key, key))
            return unbrace(connectionString.substr(a.valueBegin, a.valueEnd - a.valueBegin));
    }
    return std::nullopt;
}

// Attributes come in order of position, so copying the text between password spans and putting
// kMask for each span rebuilds the string: "DSN=x;PWD={a;b}" gives "DSN=x;PWD=****".
std::string redactConnectionString(std::string_view connectionString) {
    std::string out;
    std::size_t copied = 0;
    for (const Attribute& a : parseAttributes(connectionString)) {
        if (!isPasswordKey(a.key)) continue;
        out.append(connectionString.substr(copied, a.valueBegin - copied));
        out.append(kMask);
        copied = a.valueEnd;
    }
    out.append(connectionString.substr(copied));
    return out;
}

std::string withPassword(std::string_view connectionString, std::string_view password) {
    std::string out(connectionString);
    // A password already in the string, under either key, wins over the one given.
    if (password.empty()) return out;
    for (const Attribute& a : parseAttributes(connectionString))
        if (isPasswordKey(a.key)) return out;
    // A ';' separates the added attribute unless the string already ends in one; an empty string
    // gets the PWD attribute alone.
    if (!out.empty() && out.back() != ';') out += ';';
    out += "PWD={";
    // Each '}' is doubled inside the braces, so "a}b" is added as PWD={a}}b}, which unbrace reads
    // back as "a}b".
    for (char c : password) {
        out += c;
        if (c == '}') out += '}';
    }
    out += '}';
    return out;
}

std::string withoutSecret(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    // Searching resumes after the inserted mask, so the mask is never searched again: with secret
    // "pw", "pw pw" gives "**** ****".
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kMask.size()))
        text.replace(at, secret.size(), kMask);
    return text;
}

}  // namespace db::odbc
