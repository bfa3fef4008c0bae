/*
 * Implements, as SQLite scalar functions, the tsql_* calls that the statement emitter writes, so
 * that expressions behave as SQL Server evaluates them. Every function reads its arguments through
 * the small helpers near the top. When a helper fails, it has already set an SQL Server-style
 * error on the context and returns false, so the caller just returns. Most functions return NULL
 * when a value argument is NULL before any conversion is tried. registerFunctions installs the
 * whole table on one connection, plus tsql_getdate. tsql_getdate reads the time through a
 * caller-owned pointer, so that pointer must stay valid for as long as the connection runs
 * statements.
 */
#include "platform/db/sqlite/Functions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/db/sqlite/Collation.h"
#include "platform/db/sqlite/Conversions.h"

namespace db::sqlite {

namespace {

// ---- argument access ----------------------------------------------------

std::string_view textOf(sqlite3_value* v) {
    // The text is fetched before the byte count, because SQLite reports the length of the UTF-8
    // form only after that form exists; a NULL pointer becomes an empty view of length zero.
    const unsigned char* p = sqlite3_value_text(v);
    return {reinterpret_cast<const char*>(p ? p : reinterpret_cast<const unsigned char*>("")),
            static_cast<std::size_t>(sqlite3_value_bytes(v))};
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
// Blobs are treated as text, so every path that reads text also accepts a blob's bytes.
bool isText(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_TEXT || sqlite3_value_type(v) == SQLITE_BLOB; }

void resultText(sqlite3_context* ctx, std::string_view s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so s may point into a local string or into an
    // argument that dies when the call returns.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, Millis ms) {
    // The buffer holds exactly kDateTextLength characters and no terminator, which is why the
    // length is passed explicitly below.
    char text[kDateTextLength];
    formatDateText(ms, text);
    sqlite3_result_text(ctx, text, static_cast<int>(kDateTextLength), SQLITE_TRANSIENT);
}

// A length of -1 makes SQLite read the message up to its terminator and keep its own copy, so the
// temporary string may go away afterwards.
void error(sqlite3_context* ctx, const std::string& message) { sqlite3_result_error(ctx, message.c_str(), -1); }

// Doubles apostrophes, as SQL Server shows a value inside a message.
std::string shown(std::string_view s) {
    // For example, it's becomes it''s, matching how the value would appear quoted in SQL Server's
    // message.
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string intConversionError(std::string_view text) {
    return "Conversion failed when converting the varchar value '" + shown(text) + "' to data type int.";
}

constexpr const char* kDateConversionError =
    "Conversion failed when converting date and/or time from character string.";

// A datetime argument: stored text in any accepted form, or a day number.
bool dateArg(sqlite3_context* ctx, sqlite3_value* v, Millis& out) {
    // A number is taken as a day count, including any fraction. Every other type, including blob,
    // is parsed as date text.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: out = fromDayNumber(sqlite3_value_double(v)); return true;
        default: {
            auto ms = parseDateText(textOf(v));
            if (!ms) {
                error(ctx, kDateConversionError);
                return false;
            }
            out = *ms;
            return true;
        }
    }
}

bool datePartArg(sqlite3_context* ctx, sqlite3_value* v, DatePart& out) {
    // On failure, the message quotes the part text exactly as given.
    auto part = parseDatePart(textOf(v));
    if (!part) {
        error(ctx, "'" + std::string(textOf(v)) + "' is not a recognized datepart option.");
        return false;
    }
    out = *part;
    return true;
}

// A number argument; text converts as CONVERT(float, text) does.
bool numberArg(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    // Integers widen to double, and text must parse as a float. This is the path used for
    // divisors, ROUND's value and the day count added to a datetime.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: out = sqlite3_value_double(v); return true;
        default: {
            auto d = textToFloat(textOf(v));
            if (!d) {
                error(ctx, "Error converting data type varchar to float.");
                return false;
            }
            out = *d;
            return true;
        }
    }
}

// A whole-number argument (lengths, counts, positions).
bool intArg(sqlite3_context* ctx, sqlite3_value* v, std::int64_t& out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: out = sqlite3_value_int64(v); return true;
        // A float is truncated toward zero: 2.9 gives 2 and -2.9 gives -2. It is not rounded.
        case SQLITE_FLOAT: out = static_cast<std::int64_t>(std::trunc(sqlite3_value_double(v))); return true;
        default: {
            auto i = textToInt(textOf(v));
            if (!i) {
                error(ctx, intConversionError(textOf(v)));
                return false;
            }
            out = *i;
            return true;
        }
    }
}

// The text form of any value (numbers in their shortest form).
std::string textForm(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        // For example, integer 42 gives "42", and floats go through formatShortest. Text and blob
        // come back as their bytes.
        case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return formatShortest(sqlite3_value_double(v));
        default: return std::string(textOf(v));
    }
}

// The text form of an argument, read in place when the value is text (the
// common case, run for every row a scan reads); numbers are formatted.
class TextArg {
public:
    // A text or blob argument is viewed in place with no copy. Any other type is formatted into
    // formatted_, and view_ then points at that string.
    explicit TextArg(sqlite3_value* v) {
        if (isText(v)) {
            view_ = textOf(v);
        } else {
            formatted_ = textForm(v);
            view_ = formatted_;
        }
    }
    // Copying is deleted because view_ may point into this object's own formatted_. A copy would
    // keep pointing at the original's buffer.
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;
    operator std::string_view() const { return view_; }

private:
    std::string formatted_;
    std::string_view view_;
};

// For example, "ab  " gives "ab"; only the space character is removed, not tabs.
std::string_view withoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// ---- dates ----------------------------------------------------------------

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // The Millis is read through the user-data pointer on every call. Whatever value the owner
    // stores there before a statement runs is what every call in that statement returns.
    resultDate(ctx, *static_cast<const Millis*>(sqlite3_user_data(ctx)));
}

void fnDatetime(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Already in the stored form: pass it on untouched (the common case).
    if (isText(argv[0])) {
        const std::string_view s = textOf(argv[0]);
        // The checks for length and for the separators at positions 4, 10 and 19 are a cheap
        // filter. Text that passes is still parsed once to confirm it is a valid date before it is
        // returned byte for byte.
        if (s.size() == kDateTextLength && s[4] == '-' && s[10] == ' ' && s[19] == '.') {
            if (parseDateText(s)) return resultText(ctx, s);
        }
    }
    Millis ms;
    // Any other form, such as a day number or another accepted text layout, is parsed and then
    // rewritten in the stored form.
    if (dateArg(ctx, argv[0], ms)) resultDate(ctx, ms);
}

void fnDatediff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    DatePart part;
    Millis a, b;
    // Arguments are checked in order: part, then start date, then end date. The first one that
    // fails sets the error.
    if (!datePartArg(ctx, argv[0], part) || !dateArg(ctx, argv[1], a) || !dateArg(ctx, argv[2], b)) return;
    const std::int64_t d = dateDiff(part, a, b);
    // The difference is computed in 64 bits but must fit SQL Server's int. For example, a
    // millisecond difference of about 25 days or more exceeds the int32 maximum of 2147483647.
    if (d > std::numeric_limits<std::int32_t>::max() || d < std::numeric_limits<std::int32_t>::min())
        return error(ctx,
                     "The datediff function resulted in an overflow. The number of dateparts separating two "
                     "date/time instances is too large. Try to use datediff with a less precise datepart.");
    sqlite3_result_int64(ctx, d);
}

void fnDateadd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    DatePart part;
    std::int64_t n;
    Millis d;
    // The count goes through intArg, so 1.9 adds one unit. Text that is not a whole number raises
    // the int conversion error.
    if (!datePartArg(ctx, argv[0], part) || !intArg(ctx, argv[1], n) || !dateArg(ctx, argv[2], d)) return;
    auto r = dateAdd(part, n, d);
    // An empty result from dateAdd is reported as SQL Server's datetime overflow.
    if (!r) return error(ctx, "Adding a value to a 'datetime' column caused an overflow.");
    resultDate(ctx, *r);
}

void fnDatepart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[1])) return sqlite3_result_null(ctx);
    DatePart part;
    Millis d;
    if (!datePartArg(ctx, argv[0], part) || !dateArg(ctx, argv[1], d)) return;
    sqlite3_result_int64(ctx, datePart(part, d));
}

// datetime + number: days, the fraction being a time of day.
void fnDateplus(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    Millis d;
    double days;
    if (!dateArg(ctx, argv[0], d) || !numberArg(ctx, argv[1], days)) return;
    // The number is a day count with the fraction as time of day, so 1.5 adds one day and twelve
    // hours.
    const Millis r = d + fromDayNumber(days);
    const CivilTime t = toCivil(r);
    // The result must fall in years 1753 to 9999, the range this checks before writing the date
    // text.
    if (t.year < 1753 || t.year > 9999) return error(ctx, "Arithmetic overflow error converting expression to data type datetime.");
    resultDate(ctx, r);
}

// CONVERT(int, datetime): days since day 0, rounded at noon.
void fnDateToInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    Millis d;
    if (!dateArg(ctx, argv[0], d)) return;
    // Adding 0.5 before the floor rounds at noon. For example, 2.25 days gives floor(2.75) = 2,
    // and 2.5 days gives floor(3.0) = 3.
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(std::floor(static_cast<double>(d) / kMsPerDay + 0.5)));
}

// ---- conversions ----------------------------------------------------------

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER: {
            const std::int64_t i = sqlite3_value_int64(v);
            // An integer outside int32 is an overflow error, not a wrap. For example, 2147483648
            // fails.
            if (i > std::numeric_limits<std::int32_t>::max() || i < std::numeric_limits<std::int32_t>::min())
                return error(ctx, "Arithmetic overflow error converting expression to data type int.");
            return sqlite3_result_int64(ctx, i);
        }
        case SQLITE_FLOAT: {
            const double d = std::trunc(sqlite3_value_double(v));
            // The test is written as a negation so that NaN, which fails both comparisons, is also
            // reported as overflow.
            if (!(d <= std::numeric_limits<std::int32_t>::max() && d >= std::numeric_limits<std::int32_t>::min()))
                return error(ctx, "Arithmetic overflow error converting expression to data type int.");
            return sqlite3_result_int64(ctx, static_cast<std::int64_t>(d));
        }
        default: {
            auto i = textToInt(textOf(v));
            // Text must be a whole number by textToInt. There is no float fallback here, unlike in
            // fnStoreInt.
            if (!i) return error(ctx, intConversionError(textOf(v)));
            return sqlite3_result_int64(ctx, *i);
        }
    }
}

void fnNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    // argv[1] and argv[2] hold the precision and scale the emitter writes for numeric(p, s).
    const int precision = sqlite3_value_int(argv[1]);
    const int scale = sqlite3_value_int(argv[2]);
    double d;
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: d = sqlite3_value_double(v); break;
        default: {
            auto t = textToDecimal(textOf(v));
            if (!t) return error(ctx, "Error converting data type varchar to numeric.");
            d = *t;
        }
    }
    // The value is rounded to the scale first and then checked against the precision. For example,
    // 12.345 as numeric(4, 2) rounds to 12.35 and fits.
    const double r = roundHalfAway(d, scale);
    if (!fitsNumeric(r, precision, scale))
        return error(ctx, "Arithmetic overflow error converting numeric to data type numeric.");
    // The result is kept as a double even though the target is a decimal type.
    sqlite3_result_double(ctx, r);
}

void fnFloat(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double d;
    if (numberArg(ctx, argv[0], d)) sqlite3_result_double(ctx, d);
}

void fnBit(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER:
        // Any nonzero number, including 0.5, gives 1.
        case SQLITE_FLOAT: return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
        default: {
            const std::string_view s = textOf(v);
            // The words true and false are compared through compareTsql, the collation's
            // comparison, before falling back to numeric text.
            if (compareTsql(s, "true") == 0) return sqlite3_result_int(ctx, 1);
            if (compareTsql(s, "false") == 0) return sqlite3_result_int(ctx, 0);
            auto d = textToFloat(s);
            if (!d) return error(ctx, "Conversion failed when converting the varchar value '" + shown(s) +
                                          "' to data type bit.");
            return sqlite3_result_int(ctx, *d != 0 ? 1 : 0);
        }
    }
}

// Text of a numeric(p, s) value: tsql_numstr(x, s).
void fnNumstr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Text passes through unchanged, with no reformatting to the scale.
    if (isText(argv[0])) return resultText(ctx, textOf(argv[0]));
    // argv[1] is the scale; formatNumeric writes the number with that many decimals.
    resultText(ctx, formatNumeric(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

void fnFloatstr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (isText(argv[0])) return resultText(ctx, textOf(argv[0]));
    resultText(ctx, formatFloat(sqlite3_value_double(argv[0])));
}

void fnDatestr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    Millis d;
    if (!dateArg(ctx, argv[0], d)) return;
    // An empty result means the style number is not one formatDateStyle knows, and the error
    // message names that number.
    auto s = formatDateStyle(d, sqlite3_value_int(argv[1]));
    if (!s) return error(ctx, std::to_string(sqlite3_value_int(argv[1])) +
                                  " is not a valid style number when converting from datetime to a character string.");
    resultText(ctx, *s);
}

void fnText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, textForm(argv[0]));
}

// CAST(text AS varchar(n)): cut to n characters.
void fnVarchar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const TextArg text(argv[0]);
    const std::string_view s = text;
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    // n counts characters, and byteOffset turns it into a byte position, so multi-byte UTF-8
    // characters are never split. A negative n gives the empty string.
    resultText(ctx, s.substr(0, byteOffset(s, static_cast<std::size_t>(std::max<std::int64_t>(n, 0)))));
}

// A value written to a varchar(n) column: too long is an error unless only
// blanks would be lost.
void fnStoreVarchar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const TextArg text(argv[0]);
    const std::string_view s = text;
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    // For example, with n = 3, "abc  " is stored as "abc" and "abcd" is an error. A negative n
    // skips the check and stores the text whole.
    if (n >= 0 && charCount(s) > static_cast<std::size_t>(n)) {
        const std::string_view kept = s.substr(0, byteOffset(s, static_cast<std::size_t>(n)));
        if (s.substr(kept.size()).find_first_not_of(' ') != std::string_view::npos)
            return error(ctx, "String or binary data would be truncated.");
        return resultText(ctx, kept);
    }
    resultText(ctx, s);
}

// A value the data layer binds for an int column: whole numbers as they are,
// fractions rounded half to even as the legacy runtime's assignment does.
void fnStoreInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    double d;
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER: return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        case SQLITE_FLOAT: d = sqlite3_value_double(v); break;
        default: {
            const std::string_view s = textOf(v);
            // Whole-number text is taken exactly first. Only text that is not an integer goes
            // through a float and rounding.
            if (auto i = textToInt(s)) return sqlite3_result_int64(ctx, *i);
            auto f = textToFloat(s);
            if (!f) return error(ctx, intConversionError(s));
            d = *f;
        }
    }
    // Half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const double r = roundHalfEven(d);
    // The bounds of ±9.2e18 lie inside the int64 range (about 9.22e18), so the cast below is
    // defined. NaN fails both comparisons and takes the error path.
    if (!(r <= 9.2e18 && r >= -9.2e18))
        return error(ctx, "Arithmetic overflow error converting expression to data type int.");
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(r));
}

// ---- text -----------------------------------------------------------------

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const TextArg text(argv[0]);
    const std::string_view s = text;
    // Trailing blanks are not counted, and characters are counted instead of bytes, so "ab  "
    // gives 2.
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(charCount(withoutTrailingBlanks(s))));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    std::int64_t n;
    // The length is read before the text. A bad length raises its error even when the text is
    // fine.
    if (!intArg(ctx, argv[1], n)) return;
    if (n < 0) return error(ctx, "Invalid length parameter passed to the left function.");
    const TextArg text(argv[0]);
    const std::string_view s = text;
    resultText(ctx, s.substr(0, byteOffset(s, static_cast<std::size_t>(n))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    std::int64_t n;
    if (!intArg(ctx, argv[1], n)) return;
    if (n < 0) return error(ctx, "Invalid length parameter passed to the right function.");
    const TextArg text(argv[0]);
    const std::string_view s = text;
    const std::size_t chars = charCount(s);
    // When n is at least the character count, the whole text is returned. Otherwise the result
    // starts at character chars - n: for "hello" and 2, that is the character at index 3, giving
    // "lo".
    if (static_cast<std::size_t>(n) >= chars) return resultText(ctx, s);
    resultText(ctx, s.substr(byteOffset(s, chars - static_cast<std::size_t>(n))));
}

void fnSubstring(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    std::int64_t start, n;
    if (!intArg(ctx, argv[1], start) || !intArg(ctx, argv[2], n)) return;
    if (n < 0) return error(ctx, "Invalid length parameter passed to the substring function.");
    const TextArg text(argv[0]);
    const std::string_view s = text;
    // Positions start .. start+n-1, of which those from 1 on exist.
    const std::int64_t first = std::max<std::int64_t>(start, 1);
    const std::int64_t last = start + n - 1;  // inclusive
    // For example, start -2 and n 2 give last = -1, which is before first = 1, so the result is
    // empty. Start 0 and n 3 give positions 1 to 2.
    if (last < first) return resultText(ctx, "");
    const std::size_t from = byteOffset(s, static_cast<std::size_t>(first - 1));
    const std::size_t to = byteOffset(s, static_cast<std::size_t>(last));
    // For "hello" with start 2 and n 3, from is the byte offset of character 1 and to is the
    // offset of character 4, giving "ell".
    resultText(ctx, s.substr(from, to - from));
}

void fnReplicate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    std::int64_t n;
    if (!intArg(ctx, argv[1], n)) return;
    // A negative count gives NULL, not an error, unlike LEFT, RIGHT and SUBSTRING.
    if (n < 0) return sqlite3_result_null(ctx);
    const TextArg text(argv[0]);
    const std::string_view s = text;
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    // Appending stops once the output holds 8000 bytes or more, so a large count does not build an
    // unbounded string.
    for (std::int64_t i = 0; i < n && out.size() < 8000; ++i) out += s;
    resultText(ctx, out);
}

void fnSpace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    std::int64_t n;
    if (!intArg(ctx, argv[0], n)) return;
    if (n < 0) return sqlite3_result_null(ctx);
    // The result is capped at 8000 spaces, and a negative count gives NULL.
    resultText(ctx, std::string(static_cast<std::size_t>(std::min<std::int64_t>(n, 8000)), ' '));
}

void fnIsnumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        // NULL gives 0 rather than NULL, and any stored number counts as numeric.
        case SQLITE_NULL: return sqlite3_result_int(ctx, 0);
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return sqlite3_result_int(ctx, 1);
        default: return sqlite3_result_int(ctx, isNumericText(textOf(argv[0])) ? 1 : 0);
    }
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // textForm turns numbers into text before case mapping, so UPPER(12) gives "12".
    resultText(ctx, upperTsql(textForm(argv[0])));
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, lowerTsql(textForm(argv[0])));
}

// Code points of a text, folded as the collation folds them.
std::u32string folded(std::string_view s) {
    std::u32string out;
    // nextFoldedCodePoint advances i past one UTF-8 sequence and returns its folded code point.
    for (std::size_t i = 0; i < s.size();) out += nextFoldedCodePoint(s, i);
    return out;
}

// LIKE under the default collation: % and _, [set], [^set] and [a-z] ranges;
// letters without regard to case.
bool likeMatch(const std::u32string& s, std::size_t i, const std::u32string& p, std::size_t j) {
    // Both strings are already folded, so every comparison below ignores the differences that
    // folding removes, including case.
    while (j < p.size()) {
        const char32_t c = p[j];
        if (c == U'%') {
            while (j < p.size() && p[j] == U'%') ++j;
            if (j == p.size()) return true;
            // Each possible start for the rest of the pattern is tried, including k == s.size(),
            // where the remaining text is empty.
            for (std::size_t k = i; k <= s.size(); ++k)
                if (likeMatch(s, k, p, j)) return true;
            return false;
        }
        if (i >= s.size()) return false;
        if (c == U'_') {
            ++i, ++j;
            continue;
        }
        if (c == U'[') {
            // Without a closing ], the [ falls through and is matched as an ordinary character.
            const std::size_t close = p.find(U']', j + 1);
            if (close != std::u32string::npos) {
                std::size_t k = j + 1;
                bool negate = false;
                if (k < close && p[k] == U'^') negate = true, ++k;
                bool hit = false;
                for (; k < close; ++k) {
                    // A range needs a character on both sides of the '-' inside the brackets. In
                    // [a-], the '-' is a plain member. [a-c] matches b.
                    if (k + 2 < close && p[k + 1] == U'-') {
                        if (s[i] >= p[k] && s[i] <= p[k + 2]) hit = true;
                        k += 2;
                    } else if (s[i] == p[k]) {
                        hit = true;
                    }
                }
                // A hit in a [^...] set means no match, and a miss in a plain set means no match.
                if (hit == negate) return false;
                ++i;
                j = close + 1;
                continue;
            }
        }
        if (s[i] != c) return false;
        ++i, ++j;
    }
    // The pattern is used up, so the match succeeds only if the text is used up too.
    return i == s.size();
}

void fnLike(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    const std::string s = textForm(argv[0]);
    // Trailing blanks of the text matched are ignored; those of the pattern count.
    const std::u32string text = folded(withoutTrailingBlanks(s));
    const std::u32string pattern = folded(textForm(argv[1]));
    sqlite3_result_int(ctx, likeMatch(text, 0, pattern, 0) ? 1 : 0);
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    std::int64_t start = 1;
    // A NULL start is ignored and the search begins at 1. This function is registered for both two
    // and three arguments.
    if (argc > 2 && !isNull(argv[2]) && !intArg(ctx, argv[2], start)) return;
    const std::u32string needle = folded(textForm(argv[0]));
    const std::u32string hay = folded(textForm(argv[1]));
    // An empty search string gives 0.
    if (needle.empty()) return sqlite3_result_int(ctx, 0);
    // A start below 1 counts as 1. Positions are in folded code points, so for "b" in "abc" the
    // search finds index 1 and returns 2.
    const std::size_t from = static_cast<std::size_t>(std::max<std::int64_t>(start, 1) - 1);
    // A start past the end of the text finds nothing and gives 0.
    const std::size_t at = from <= hay.size() ? hay.find(needle, from) : std::u32string::npos;
    sqlite3_result_int64(ctx, at == std::u32string::npos ? 0 : static_cast<std::int64_t>(at) + 1);
}

void fnReplace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
    const std::string s = textForm(argv[0]), find = textForm(argv[1]), with = textForm(argv[2]);
    // An empty search string returns the text unchanged, because matching an empty needle would
    // never advance.
    if (find.empty()) return resultText(ctx, s);
    const std::u32string needle = folded(find);
    // Walk the original bytes, matching code points folded.
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t k = i, m = 0;
        while (m < needle.size() && k < s.size() && nextFoldedCodePoint(s, k) == needle[m]) ++m;
        if (m == needle.size()) {
            out += with;
            i = k;
        } else {
            // byteOffset of one character on the rest of the text is the byte length of the
            // character at i, so multi-byte characters are copied whole. For example, "abcabc"
            // with "bc" replaced by "X" gives "aXaX".
            const std::size_t next = byteOffset(std::string_view(s).substr(i), 1) + i;
            out.append(s, i, next - i);
            i = next;
        }
    }
    resultText(ctx, out);
}

// ---- arithmetic -----------------------------------------------------------

void fnRound(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    std::int64_t digits;
    if (!intArg(ctx, argv[1], digits)) return;
    // An integer rounded to zero or more digits is already exact, so it is returned untouched.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && digits >= 0)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    double d;
    if (!numberArg(ctx, argv[0], d)) return;
    const double r = roundHalfAway(d, static_cast<int>(digits));
    // An integer rounded to negative digits stays an integer: 1234 with -2 gives 1200.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, static_cast<std::int64_t>(r));
    sqlite3_result_double(ctx, r);
}

// `+` whose operand types show only now: texts concatenate, numbers add, a
// text meeting a number converts to it (or fails).
void fnAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b)) return sqlite3_result_null(ctx);
    // Two texts concatenate. Only when at least one side is a number does conversion happen.
    if (isText(a) && isText(b)) {
        std::string s(textOf(a));
        s += textOf(b);
        return resultText(ctx, s);
    }
    // Converts one operand. When wantInt is set because the other side is an integer, text must be
    // a whole number. Otherwise text becomes a float and a failure uses the numeric message.
    auto number = [&](sqlite3_value* v, bool wantInt, double& d, std::int64_t& i, bool& isInt) {
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: i = sqlite3_value_int64(v); d = static_cast<double>(i); isInt = true; return true;
            case SQLITE_FLOAT: d = sqlite3_value_double(v); isInt = false; return true;
            default: {
                const std::string_view s = textOf(v);
                if (wantInt) {
                    auto t = textToInt(s);
                    if (!t) {
                        error(ctx, intConversionError(s));
                        return false;
                    }
                    i = *t;
                    d = static_cast<double>(i);
                    isInt = true;
                    return true;
                }
                auto t = textToFloat(s);
                if (!t) {
                    error(ctx, "Error converting data type varchar to numeric.");
                    return false;
                }
                d = *t;
                isInt = false;
                return true;
            }
        }
    };
    // A text operand takes the other operand's type.
    const bool aInt = sqlite3_value_type(a) == SQLITE_INTEGER, bInt = sqlite3_value_type(b) == SQLITE_INTEGER;
    double da = 0, db = 0;
    std::int64_t ia = 0, ib = 0;
    bool ai = false, bi = false;
    // For example, 1 + '2' gives 3, and 'a' + 1 fails with the int conversion message for 'a'.
    if (!number(a, bInt, da, ia, ai) || !number(b, aInt, db, ib, bi)) return;
    if (ai && bi) {
        std::int64_t r;
        // The GCC/Clang builtin detects int64 overflow. An overflowing sum falls through to the
        // double addition below instead of wrapping.
        if (!__builtin_add_overflow(ia, ib, &r)) return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, da + db);
}

// The right operand of / and %: zero is SQL Server's error, not NULL.
void fnDivisor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER:
            // The divisor is returned unchanged when it is nonzero, so the emitter can wrap the
            // right operand of / and % in this call.
            if (sqlite3_value_int64(v) == 0) return error(ctx, "Divide by zero error encountered.");
            return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        default: {
            double d;
            // Text and floats go through numberArg, so a nonzero text divisor comes back as a
            // double and text '0' raises the divide error.
            if (!numberArg(ctx, v, d)) return;
            if (d == 0) return error(ctx, "Divide by zero error encountered.");
            return sqlite3_result_double(ctx, d);
        }
    }
}

// % on numbers that need not be whole: the remainder takes the dividend's sign.
void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const std::int64_t b = sqlite3_value_int64(argv[1]);
        if (b == 0) return error(ctx, "Divide by zero error encountered.");
        // Any integer modulo -1 is 0. Returning early avoids computing INT64_MIN % -1, which
        // overflows in C++.
        if (b == -1) return sqlite3_result_int64(ctx, 0);
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) % b);
    }
    double a, b;
    if (!numberArg(ctx, argv[0], a) || !numberArg(ctx, argv[1], b)) return;
    if (b == 0) return error(ctx, "Divide by zero error encountered.");
    // std::fmod keeps the sign of the dividend: -7.5 % 2 gives -1.5.
    sqlite3_result_double(ctx, std::fmod(a, b));
}

// A translation-time failure that SQL Server reports only when the
// expression is evaluated (a literal that does not convert).
void fnRaise(sqlite3_context* ctx, int, sqlite3_value** argv) { error(ctx, std::string(textOf(argv[0]))); }

// One registration: an SQL name, a fixed argument count and the C callback. deterministic defaults
// to true, so only entries that say false differ.
struct Function {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic = true;
};

}  // namespace

// statementNow is stored as user data, not copied. It is read at every tsql_getdate call, so it
// must outlive the connection's use of these functions.
void registerFunctions(sqlite3* db, const Millis* statementNow) {
    static const Function kFunctions[] = {
        {"tsql_datetime", 1, fnDatetime},       {"tsql_datediff", 3, fnDatediff},
        {"tsql_dateadd", 3, fnDateadd},         {"tsql_datepart", 2, fnDatepart},
        {"tsql_dateplus", 2, fnDateplus},       {"tsql_date_int", 1, fnDateToInt},
        {"tsql_int", 1, fnInt},                 {"tsql_numeric", 3, fnNumeric},
        {"tsql_float", 1, fnFloat},             {"tsql_bit", 1, fnBit},
        {"tsql_numstr", 2, fnNumstr},           {"tsql_floatstr", 1, fnFloatstr},
        {"tsql_datestr", 2, fnDatestr},         {"tsql_text", 1, fnText},
        {"tsql_varchar", 2, fnVarchar},         {"tsql_store_varchar", 2, fnStoreVarchar},
        {"tsql_store_int", 1, fnStoreInt},      {"tsql_len", 1, fnLen},
        {"tsql_left", 2, fnLeft},               {"tsql_right", 2, fnRight},
        {"tsql_substring", 3, fnSubstring},     {"tsql_replicate", 2, fnReplicate},
        {"tsql_space", 1, fnSpace},             {"tsql_isnumeric", 1, fnIsnumeric},
        {"tsql_upper", 1, fnUpper},             {"tsql_lower", 1, fnLower},
        {"tsql_like", 2, fnLike},               {"tsql_charindex", 2, fnCharindex},
        {"tsql_charindex", 3, fnCharindex},     {"tsql_replace", 3, fnReplace},
        {"tsql_round", 2, fnRound},             {"tsql_add", 2, fnAdd},
        {"tsql_divisor", 1, fnDivisor},         {"tsql_mod", 2, fnMod},
        {"tsql_raise", 1, fnRaise, false},
    };
    for (const auto& f : kFunctions) {
        // Deterministic entries are also marked innocuous, which SQLite requires before a function
        // may appear in schema objects such as views when the trusted schema setting is off.
        // tsql_raise gets neither flag, so it is never factored out as a constant.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
        // The argument count is fixed per registration. A name with two counts, such as
        // tsql_charindex, needs one entry for each.
        sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    }
    // One value per statement: not deterministic, reads the backend's time.
    sqlite3_create_function_v2(db, "tsql_getdate", 0, SQLITE_UTF8, const_cast<Millis*>(statementNow), fnGetdate,
                               nullptr, nullptr, nullptr);
}

}  // namespace db::sqlite
