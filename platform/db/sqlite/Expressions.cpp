// Writing expressions: literals, columns, operators, comparisons, CASE and
// the conversions SQL Server applies between types.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/db/Error.h"
#include "platform/db/Sql.h"
#include "platform/db/sqlite/Conversions.h"
#include "platform/db/sqlite/DateText.h"
#include "platform/db/sqlite/Emitter.h"
#include "platform/db/sqlite/Parser.h"

namespace db::sqlite {

using namespace ast;
using Kind = SqlType::Kind;

// ---- helpers -------------------------------------------------------------------

std::string identifier(const std::string& name) {
    // A name stays bare only when it starts with a letter or underscore, holds nothing but
    // letters, digits and underscores, and is not an SQLite keyword. For example `Orders` is
    // written as it stands, while `order` and `Order Date` are quoted. An empty name is never
    // bare.
    bool plain = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') plain = false;
    if (plain && !sqlite3_keyword_check(name.c_str(), static_cast<int>(name.size()))) return name;
    // Brackets cannot hold a `]`, so such a name is double-quoted instead, with each `"` inside
    // doubled: `a]"b` becomes `"a]""b"`.
    if (name.find(']') == std::string::npos) return "[" + name + "]";
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string textLiteral(const std::string& value) { return db::quote(value); }

// The type comes from the literal's text alone. A sign is ignored, the scale is the count of
// digits after the point, and the precision counts the whole digits without leading zeros. For
// example `-007.25` gives numeric(3,2) and `.5` gives numeric(1,1).
SqlType numberLiteralType(const std::string& text) {
    // Any exponent makes a float, as in `1e3`.
    if (text.find_first_of("eE") != std::string::npos) return SqlType::floating();
    std::string digits = text;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    if (point != std::string::npos) {
        const int scale = static_cast<int>(digits.size() - point - 1);
        std::string whole = digits.substr(0, point);
        // For a whole part of only zeros, find_first_not_of gives npos. The min with the size then
        // erases every digit, so `0.5` has no whole digits and the max below gives numeric(1,1).
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
        return SqlType::numeric(std::max<int>(static_cast<int>(whole.size()) + scale, 1), scale);
    }
    // At equal length, string order is numeric order. So `2147483648` (10 digits, beyond the int
    // range) becomes numeric(10,0), while `2147483647` stays int.
    if (digits.size() > 10 || (digits.size() == 10 && digits > "2147483647"))
        return SqlType::numeric(static_cast<int>(digits.size()), 0);
    return SqlType::integer();
}

// An unknown type yields to the other side. Bit ranks as int, and otherwise the greater Kind value
// wins. Two numerics keep the larger scale and the larger whole part: numeric(5,2) with
// numeric(10,0) gives numeric(12,2), capped at 38 digits.
SqlType dominantType(const SqlType& a, const SqlType& b) {
    if (!a.isKnown()) return b.isKnown() ? b : a;
    if (!b.isKnown()) return a;
    auto rank = [](Kind k) { return k == Kind::Bit ? Kind::Int : k; };
    if (rank(a.kind) == Kind::Numeric && rank(b.kind) == Kind::Numeric) {
        const int s = std::max(a.scale, b.scale);
        const int whole = std::max(a.precision - a.scale, b.precision - b.scale);
        return SqlType::numeric(std::min(whole + s, 38), s);
    }
    // A text length of -1 stands for unbounded. It wins over any fixed length, and otherwise the
    // longer length is kept.
    if (a.kind == Kind::Text && b.kind == Kind::Text)
        return SqlType::text(a.length < 0 || b.length < 0 ? -1 : std::max(a.length, b.length));
    // Same rank means int against bit, or equal kinds. The non-bit side is returned, so bit meets
    // bit gives bit and bit meets int gives int.
    if (rank(a.kind) == rank(b.kind)) return a.kind == Kind::Bit ? b : a;
    return rank(a.kind) > rank(b.kind) ? a : b;
}

// Numeric maps to Double as well as float does. Null, Unknown and any other kind fall to Auto.
ValueKind valueKindOf(const SqlType& t) {
    switch (t.kind) {
        case Kind::Date: return ValueKind::Date;
        case Kind::Int: return ValueKind::Integer;
        case Kind::Bit: return ValueKind::Boolean;
        case Kind::Numeric:
        case Kind::Float: return ValueKind::Double;
        case Kind::Text: return ValueKind::Text;
        default: return ValueKind::Auto;
    }
}

namespace {

// Builds a non-literal result: its `literal` stays None and its `column` and `parameter` flags
// stay false.
Written typed(std::string sql, SqlType type) {
    Written w;
    w.sql = std::move(sql);
    w.type = type;
    return w;
}

// The text serves both as the SQL and as `value`, so later conversions can read the number and
// fold it while translating.
Written numberLiteral(const std::string& text, SqlType type) {
    Written w = typed(text, type);
    w.literal = Written::Literal::Number;
    w.value = text;
    return w;
}

// A date literal is written as the text that formatDateText produces from the milliseconds, and is
// typed date.
Written dateLiteral(Millis ms) { return typed(textLiteral(formatDateText(ms)), SqlType::date()); }

// A call of the function that raises `message` when evaluated: SQL Server
// reports a literal that does not convert when the statement runs.
Written failing(const std::string& message, SqlType type) {
    // The call is given the target type, so the expression around it types as though the
    // conversion had succeeded.
    return typed("tsql_raise(" + textLiteral(message) + ")", type);
}

bool isNumber(const SqlType& t) { return t.isNumber(); }

// True for names, numbers and dotted or bracketed references. Spaces, operators, quotes or
// parentheses make it false. An empty string counts as simple.
bool isSimple(const std::string& sql) {
    for (char c : sql)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '[' && c != ']')
            return false;
    return true;
}

// The type of +, -, *, / and % on two numbers (SQL Server's rules for
// precision and scale, capped at 38 digits).
SqlType numericResult(const std::string& op, SqlType a, SqlType b) {
    // Bit computes as int here.
    auto norm = [](SqlType t) { return t.kind == Kind::Bit ? SqlType::integer() : t; };
    a = norm(a);
    b = norm(b);
    // A float on either side makes the result float. Two ints stay int, which later makes `/` an
    // integer division.
    if (a.kind == Kind::Float || b.kind == Kind::Float) return SqlType::floating();
    if (a.kind == Kind::Int && b.kind == Kind::Int) return SqlType::integer();
    // An int joining a numeric counts as numeric(10,0), enough for its ten digits.
    if (a.kind == Kind::Int) a = SqlType::numeric(10, 0);
    if (b.kind == Kind::Int) b = SqlType::numeric(10, 0);
    int p = 0, s = 0;
    const int p1 = a.precision, s1 = a.scale, p2 = b.precision, s2 = b.scale;
    // With `+` or `-`, numeric(5,2) and numeric(10,0) give s = 2 and p = max(3,10) + 2 + 1 = 13.
    if (op == "+" || op == "-") {
        s = std::max(s1, s2);
        p = std::max(p1 - s1, p2 - s2) + s + 1;
    } else if (op == "*") {
        s = s1 + s2;
        p = p1 + p2 + 1;
    } else if (op == "/") {
        s = std::max(6, s1 + p2 + 1);
        p = p1 - s1 + s2 + s;
    } else {
        s = std::max(s1, s2);
        p = std::min(p1 - s1, p2 - s2) + s;
    }
    // Past 38 digits the scale gives up the excess, but never drops below 6 unless it was already
    // smaller. For example p = 45 and s = 20 become s = max(6, 13) = 13 and p = 38.
    if (p > 38) {
        s = std::max(std::min(s, 6), s - (p - 38));
        p = 38;
    }
    return SqlType::numeric(p, s);
}

// Doubles each apostrophe, so `it's` shows as `it''s` inside the error message.
std::string shownLiteral(const std::string& value) {
    std::string out;
    for (char c : value) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace

std::string Emitter::collated(const Written& v) {
    // Parentheses make COLLATE apply to the whole expression, so `a || b` becomes `(a || b)
    // COLLATE TSQL`. Simple names and anything ending in `)` are left bare.
    const std::string base = isSimple(v.sql) || v.sql.back() == ')' ? v.sql : "(" + v.sql + ")";
    return base + " COLLATE TSQL";
}

// ---- conversions ---------------------------------------------------------------

Written Emitter::toText(const Written& v) {
    // Text and null are already text. Every other kind gets a text type whose length bounds its
    // widest form.
    switch (v.type.kind) {
        case Kind::Text:
        case Kind::Null: return v;
        case Kind::Int:
        case Kind::Bit:
            // A number literal stays a literal. `42` becomes `'42'` typed text(2), so a later CAST
            // or store can cut or check it while translating.
            if (v.literal == Written::Literal::Number) {
                Written w = typed(textLiteral(v.value), SqlType::text(static_cast<int>(v.value.size())));
                w.literal = Written::Literal::String;
                w.value = v.value;
                return w;
            }
            // Eleven characters is the widest form of an int, as in `-2147483648`.
            return typed("CAST(" + v.sql + " AS TEXT)", SqlType::text(11));
        case Kind::Numeric:
            // The literal's text is tidied so it reads as SQL Server shows numbers: `+.5` becomes
            // `0.5`.
            if (v.literal == Written::Literal::Number) {
                std::string text = v.value;
                if (!text.empty() && text[0] == '+') text.erase(0, 1);
                if (!text.empty() && text[0] == '.') text.insert(0, "0");
                Written w = typed(textLiteral(text), SqlType::text(static_cast<int>(text.size())));
                w.literal = Written::Literal::String;
                w.value = text;
                return w;
            }
            // The two extra characters leave room for a sign and a decimal point.
            return typed("tsql_numstr(" + v.sql + ", " + std::to_string(v.type.scale) + ")",
                         SqlType::text(v.type.precision + 2));
        case Kind::Float: return typed("tsql_floatstr(" + v.sql + ")", SqlType::text(30));
        case Kind::Date: return typed("tsql_datestr(" + v.sql + ", 0)", SqlType::text(19));
        case Kind::Unknown: return typed("tsql_text(" + v.sql + ")", SqlType::text());
    }
    // A kind the switch does not list is returned unchanged.
    return v;
}

// A NULL takes on the target type without any change to its SQL. An unknown target, the same kind,
// or one number meeting another leaves the value as it is, since SQLite mixes numbers itself.
Written Emitter::convert(const Written& v, const SqlType& target) {
    const Kind from = v.type.kind;
    if (v.literal == Written::Literal::Null || from == Kind::Null) return typed(v.sql, target);
    if (!target.isKnown()) return v;
    if (from == target.kind) return v;
    // Numbers compare and compute with each other as they are.
    if (isNumber(v.type) && isNumber(target)) return v;

    const bool textLit = v.literal == Written::Literal::String;
    const bool numberLit = v.literal == Written::Literal::Number;
    switch (target.kind) {
        case Kind::Date: {
            // A text literal is parsed now. Text that fails to parse becomes a raise that fires
            // only when the statement runs.
            if (textLit) {
                if (auto ms = parseDateText(v.value)) return dateLiteral(*ms);
                return failing("Conversion failed when converting date and/or time from character string.",
                               target);
            }
            // A number literal is read as a day number, converted while translating.
            if (numberLit) return dateLiteral(fromDayNumber(std::strtod(v.value.c_str(), nullptr)));
            return typed("tsql_datetime(" + v.sql + ")", target);
        }
        case Kind::Int:
        case Kind::Bit: {
            // Text such as `'12'` folds to the int literal `12`. A bit target also gets an int
            // result.
            if (textLit) {
                if (auto i = textToInt(v.value)) return numberLiteral(std::to_string(*i), SqlType::integer());
                return failing("Conversion failed when converting the varchar value '" + shownLiteral(v.value) +
                                   "' to data type int.",
                               target);
            }
            if (from == Kind::Date) return typed("tsql_date_int(" + v.sql + ")", SqlType::integer());
            return typed("tsql_int(" + v.sql + ")", SqlType::integer());
        }
        case Kind::Numeric: {
            if (textLit) {
                if (auto d = textToDecimal(v.value)) return numberLiteral(formatShortest(*d), target);
                return failing("Error converting data type varchar to numeric.", target);
            }
            // `unsupported` is reached for a datetime going to numeric or float.
            if (from == Kind::Date) unsupported("datetime used as a number");
            return typed("tsql_float(" + v.sql + ")", target);
        }
        case Kind::Float: {
            if (textLit) {
                if (auto d = textToFloat(v.value)) return numberLiteral(formatShortest(*d), target);
                return failing("Error converting data type varchar to float.", target);
            }
            if (from == Kind::Date) unsupported("datetime used as a number");
            return typed("tsql_float(" + v.sql + ")", target);
        }
        case Kind::Text: return toText(v);
        default: return v;
    }
}

// The length defaults to 30. A negative length (as `-1`, unbounded) skips cutting and padding, and
// the type is simply set to text(n) at the end.
Written Emitter::explicitConvert(const Written& v, const TypeName& target, std::optional<int> style) {
    const std::string& name = target.name;
    const auto arg = [&](std::size_t i, int fallback) { return i < target.args.size() ? target.args[i] : fallback; };

    if (name == "varchar" || name == "nvarchar" || name == "char" || name == "nchar") {
        const int n = arg(0, 30);  // CAST and CONVERT without a length give 30
        Written s;
        if (v.type.is(Kind::Date)) {
            const int st = style.value_or(0);
            // formatDateStyle is called only to test that the style is one it handles. A date
            // style outside that set is rejected here.
            if (!formatDateStyle(0, st)) unsupported("CONVERT style " + std::to_string(st));
            s = typed("tsql_datestr(" + v.sql + ", " + std::to_string(st) + ")", SqlType::text());
        } else {
            if (style && *style != 0 && v.type.is(Kind::Float)) unsupported("CONVERT style for float");
            s = toText(v);
        }
        if (n >= 0) {
            // A literal is cut while translating: CAST('abcdef' AS varchar(3)) gives the literal
            // `'abc'`. byteOffset turns the character count into the position where the cut is
            // made.
            if (s.literal == Written::Literal::String) {
                const std::string cut = s.value.substr(0, byteOffset(s.value, static_cast<std::size_t>(n)));
                Written w = typed(textLiteral(cut), SqlType::text(n));
                w.literal = Written::Literal::String;
                w.value = cut;
                s = w;
            } else if (s.type.length < 0 || s.type.length > n) {
                s = typed("tsql_varchar(" + s.sql + ", " + std::to_string(n) + ")", SqlType::text(n));
            }
            // char pads with spaces to exactly n: CAST('ab' AS char(4)) appends four spaces and
            // takes the first four characters, giving `'ab  '`.
            if ((name == "char" || name == "nchar") && n > 0)
                s = typed("substr(" + s.sql + " || " + textLiteral(std::string(static_cast<std::size_t>(n), ' ')) +
                              ", 1, " + std::to_string(n) + ")",
                          SqlType::text(n));
        }
        s.type = SqlType::text(n);
        return s;
    }
    // A number literal is truncated toward zero while translating: 2.7 gives 2 and -2.7 gives -2.
    if (name == "int" || name == "integer" || name == "smallint" || name == "tinyint" || name == "bigint") {
        if (v.literal == Written::Literal::Number) {
            const double d = std::trunc(std::strtod(v.value.c_str(), nullptr));
            return numberLiteral(formatShortest(d), SqlType::integer());
        }
        if (v.type.is(Kind::Int) || v.type.is(Kind::Bit)) return typed(v.sql, SqlType::integer());
        if (v.type.is(Kind::Numeric) || v.type.is(Kind::Float))
            return typed("tsql_int(" + v.sql + ")", SqlType::integer());
        // Text, dates and unknown values take the implicit conversion.
        return convert(v, SqlType::integer());
    }
    if (name == "numeric" || name == "decimal" || name == "money" || name == "smallmoney") {
        // money is numeric(19,4) and smallmoney is numeric(10,4). A bare numeric or decimal is
        // (18,0).
        const SqlType t = name == "money"        ? SqlType::numeric(19, 4)
                          : name == "smallmoney" ? SqlType::numeric(10, 4)
                                                 : SqlType::numeric(arg(0, 18), arg(1, 0));
        // Literals are rounded half away from zero at the target scale, then checked against the
        // precision. CAST(12.345 AS numeric(4,2)) gives the literal `12.35`, while CAST(123.4 AS
        // numeric(3,1)) becomes an overflow raise.
        if (v.literal == Written::Literal::Number || v.literal == Written::Literal::String) {
            std::optional<double> d = v.literal == Written::Literal::Number
                                          ? std::optional<double>(std::strtod(v.value.c_str(), nullptr))
                                          : textToDecimal(v.value);
            if (!d) return failing("Error converting data type varchar to numeric.", t);
            const double r = roundHalfAway(*d, t.scale);
            if (!fitsNumeric(r, t.precision, t.scale))
                return failing("Arithmetic overflow error converting numeric to data type numeric.", t);
            return numberLiteral(formatNumeric(r, t.scale), t);
        }
        // An int or bit fits unchanged when the target keeps at least ten whole digits, an int's
        // widest.
        if ((v.type.is(Kind::Int) || v.type.is(Kind::Bit)) && t.precision - t.scale >= 10) return typed(v.sql, t);
        if (v.type.is(Kind::Date)) unsupported("CAST of datetime to numeric");
        return typed("tsql_numeric(" + v.sql + ", " + std::to_string(t.precision) + ", " + std::to_string(t.scale) +
                         ")",
                     t);
    }
    if (name == "float" || name == "real" || name == "double precision") {
        if (v.literal == Written::Literal::Number) return numberLiteral(v.value, SqlType::floating());
        // CAST AS REAL makes SQLite hold the value as floating point.
        if (isNumber(v.type)) return typed("CAST(" + v.sql + " AS REAL)", SqlType::floating());
        return convert(v, SqlType::floating());
    }
    // All three datetime names share one date type.
    if (name == "datetime" || name == "smalldatetime" || name == "datetime2") return convert(v, SqlType::date());
    if (name == "date") {
        const Written d = convert(v, SqlType::date());
        // The value is brought to midnight: tsql_dateadd adds back to 0 the whole days that
        // tsql_datediff counts from 0.
        return typed("tsql_dateadd('dd', tsql_datediff('dd', 0, " + d.sql + "), 0)", SqlType::date());
    }
    if (name == "bit") {
        // Any nonzero literal gives 1: `5` gives `1` and `0.0` gives `0`.
        if (v.literal == Written::Literal::Number)
            return numberLiteral(std::strtod(v.value.c_str(), nullptr) != 0 ? "1" : "0", SqlType::bit());
        return typed("tsql_bit(" + v.sql + ")", SqlType::bit());
    }
    unsupported("conversion to " + name);
}

// Gives only the SQL to store. A NULL is stored as written.
std::string Emitter::store(const Written& v, const SqlType& column) {
    if (v.literal == Written::Literal::Null || v.type.is(Kind::Null)) return v.sql;
    const bool textLit = v.literal == Written::Literal::String;
    const bool numberLit = v.literal == Written::Literal::Number;
    switch (column.kind) {
        case Kind::Date:
            return v.type.is(Kind::Date) ? v.sql : convert(v, column).sql;
        case Kind::Int:
            if (v.type.is(Kind::Int) || v.type.is(Kind::Bit)) return v.sql;
            // A number literal is truncated while translating: 3.9 stores `3`.
            if (numberLit) return formatShortest(std::trunc(std::strtod(v.value.c_str(), nullptr)));
            // A text literal folds to an int literal, or becomes a raise.
            if (textLit) return convert(v, column).sql;
            // Values bound by the data layer arrive as the legacy runtime's
            // variants: fractions round as its assignment to a whole number does.
            if (v.type.is(Kind::Unknown)) return "tsql_store_int(" + v.sql + ")";
            if (v.type.is(Kind::Date)) return "tsql_date_int(" + v.sql + ")";
            return "tsql_int(" + v.sql + ")";
        case Kind::Numeric: {
            // Literals go through the CAST path, so rounding and overflow are settled while
            // translating.
            if (numberLit || textLit) {
                TypeName t{"numeric", {column.precision, column.scale}};
                return explicitConvert(v, t, std::nullopt).sql;
            }
            if ((v.type.is(Kind::Int) || v.type.is(Kind::Bit)) && column.precision - column.scale >= 10) return v.sql;
            // A numeric whose scale and whole part both fit is stored unchanged. numeric(5,2) into
            // numeric(8,3) fits, since 2 ≤ 3 and 3 ≤ 5. numeric(5,3) into numeric(8,2) would need
            // rounding, so it is wrapped.
            if (v.type.is(Kind::Numeric) && v.type.scale <= column.scale &&
                v.type.precision - v.type.scale <= column.precision - column.scale)
                return v.sql;
            return "tsql_numeric(" + v.sql + ", " + std::to_string(column.precision) + ", " +
                   std::to_string(column.scale) + ")";
        }
        case Kind::Float:
            // Any number goes into a float column unchanged.
            if (isNumber(v.type)) return v.sql;
            return convert(v, column).sql;
        case Kind::Bit:
            if (numberLit) return std::strtod(v.value.c_str(), nullptr) != 0 ? "1" : "0";
            if (v.type.is(Kind::Bit)) return v.sql;
            return "tsql_bit(" + v.sql + ")";
        case Kind::Text: {
            // An unknown value is not run through toText. It is wrapped only when the column is
            // unbounded, or by tsql_store_varchar when the column has a length.
            Written s = v.type.is(Kind::Unknown) ? v : toText(v);
            const int n = column.length;
            if (s.literal == Written::Literal::String) {
                // The length is counted in characters, not bytes.
                if (n < 0 || charCount(s.value) <= static_cast<std::size_t>(n)) return s.sql;
                const std::string kept = s.value.substr(0, byteOffset(s.value, static_cast<std::size_t>(n)));
                // A literal too long only by trailing spaces is stored cut: `'ab   '` into
                // varchar(2) stores `'ab'`. Here the search starts at the byte position where the
                // kept part ends.
                if (s.value.find_first_not_of(' ', kept.size()) == std::string::npos) return textLiteral(kept);
                // Otherwise a longer literal, such as `'abc'` into varchar(2), becomes the
                // truncation raise.
                return failing("String or binary data would be truncated.", column).sql;
            }
            if (n < 0) return v.type.is(Kind::Unknown) ? "tsql_text(" + s.sql + ")" : s.sql;
            // A known text length within n needs no wrapper.
            if (s.type.is(Kind::Text) && s.type.length >= 0 && s.type.length <= n) return s.sql;
            return "tsql_store_varchar(" + s.sql + ", " + std::to_string(n) + ")";
        }
        default: return v.sql;
    }
}

// ---- expressions ---------------------------------------------------------------

std::string Emitter::condition(const Expr& e, const Scope& scope) { return expr(e, scope).sql; }

Written Emitter::column(const Expr& e, const Scope& scope) {
    // A reference found in a FROM source is written as given: `qualifier.name`, or just the name.
    const std::string sql = (e.qualifier.empty() ? "" : identifier(e.qualifier) + ".") + identifier(e.text);
    auto found = [&](const SqlType& t) {
        Written w = typed(sql, t);
        w.column = true;
        return w;
    };
    // The search walks from this level outward through the parents. The first match wins, and
    // every name compares case-insensitively.
    for (const Scope* s = &scope; s; s = s->parent) {
        // Only an unqualified name can be a result column. That is checked first, so an ORDER BY
        // alias wins over a source column of the same name.
        if (e.qualifier.empty() && s->resultColumns) {
            for (const auto& rc : *s->resultColumns)
                if (!rc.name.empty() && equalsIgnoreCase(rc.name, e.text)) {
                    // A result column is written by its own name, without the qualifier.
                    Written w = typed(identifier(rc.name), rc.type);
                    w.column = true;
                    return w;
                }
        }
        bool unknownSource = false;
        for (const auto& src : s->sources) {
            // With a qualifier, the first source whose alias matches decides. Missing columns and
            // unknown sources give the unknown type rather than a search further out. A qualifier
            // that matches nothing at this level moves the search to the parent.
            if (!e.qualifier.empty()) {
                if (!equalsIgnoreCase(src.alias, e.qualifier)) continue;
                if (!src.known) return found(SqlType::unknown());
                for (const auto& c : src.columns)
                    if (equalsIgnoreCase(c.name, e.text)) return found(c.type);
                return found(SqlType::unknown());
            }
            // Without a qualifier, sources are tried in order. A source whose columns are unknown
            // is skipped here, but remembered.
            if (!src.known) {
                unknownSource = true;
                continue;
            }
            for (const auto& c : src.columns)
                if (equalsIgnoreCase(c.name, e.text)) return found(c.type);
        }
        // A name in a query over a table the schema does not know could be
        // that table's: it is not looked for further out.
        if (unknownSource) return found(SqlType::unknown());
    }
    // A name found nowhere is typed unknown rather than reported.
    return found(SqlType::unknown());
}

Written Emitter::expr(const Expr& e, const Scope& scope) {
    switch (e.kind) {
        // The number keeps its text as written, and its type comes from that text.
        case ExprKind::Number: return numberLiteral(e.text, numberLiteralType(e.text));
        case ExprKind::String: {
            // The length is given in characters, so `'héllo'` is text(5).
            Written w = typed(textLiteral(e.text), SqlType::text(static_cast<int>(charCount(e.text))));
            w.literal = Written::Literal::String;
            w.value = e.text;
            return w;
        }
        case ExprKind::Null: {
            Written w = typed("NULL", SqlType::null());
            w.literal = Written::Literal::Null;
            return w;
        }
        case ExprKind::Parameter: {
            // The 0-based index becomes a numbered SQLite parameter: index 0 is written `?1`.
            Written w = typed("?" + std::to_string(e.index + 1), SqlType::unknown());
            w.parameter = true;
            return w;
        }
        case ExprKind::Column: return column(e, scope);
        case ExprKind::Star: unsupported("* in an expression");
        case ExprKind::Unary: {
            const Written v = expr(*e.args[0], scope);
            if (e.op == "+") return v;
            // A negated literal stays a literal with its sign flipped in the text: `-5` becomes
            // `5` and `3` becomes `-3`. Later conversions can then still fold it.
            if (v.literal == Written::Literal::Number) {
                const std::string text = v.value[0] == '-' ? v.value.substr(1) : "-" + v.value;
                return numberLiteral(text, v.type);
            }
            if (v.type.is(Kind::Text) || v.type.is(Kind::Date)) unsupported("unary minus on text or datetime");
            return typed("(-" + v.sql + ")", v.type);
        }
        case ExprKind::Binary: {
            const Written l = expr(*e.args[0], scope);
            const Written r = expr(*e.args[1], scope);
            // `||` is only allowed while reading a view in SQLite's dialect, and the result is
            // typed unbounded text.
            if (e.op == "||") {
                if (!nativeDialect) unsupported("operator ||");
                return typed("(" + l.sql + " || " + r.sql + ")", SqlType::text());
            }
            return arithmetic(e.op, l, r);
        }
        case ExprKind::Compare:
            return compare(e.op, expr(*e.args[0], scope), expr(*e.args[1], scope));
        case ExprKind::And:
        case ExprKind::Or: {
            // AND and OR take any number of operands, joined inside one pair of parentheses.
            std::string sql = "(";
            for (std::size_t i = 0; i < e.args.size(); ++i)
                sql += (i ? (e.kind == ExprKind::And ? " AND " : " OR ") : "") + condition(*e.args[i], scope);
            return typed(sql + ")", SqlType::bit());
        }
        case ExprKind::Not: return typed("(NOT " + condition(*e.args[0], scope) + ")", SqlType::bit());
        case ExprKind::IsNull: {
            const Written v = expr(*e.args[0], scope);
            return typed("(" + v.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), SqlType::bit());
        }
        case ExprKind::InList: {
            std::vector<Written> items;
            for (const auto& a : e.args) items.push_back(expr(*a, scope));
            // args[0] is the tested value and the rest is the list. All of them are converted to
            // the type dominant across every item, and the tested value is collated when that type
            // is text.
            SqlType target = items[0].type;
            for (std::size_t i = 1; i < items.size(); ++i) target = dominantType(target, items[i].type);
            std::string sql = "(";
            const Written x = convert(items[0], target);
            sql += target.is(Kind::Text) ? collated(x) : x.sql;
            sql += e.negated ? " NOT IN (" : " IN (";
            for (std::size_t i = 1; i < items.size(); ++i) sql += (i > 1 ? ", " : "") + convert(items[i], target).sql;
            return typed(sql + "))", SqlType::bit());
        }
        case ExprKind::InSelect: {
            Written x = expr(*e.args[0], scope);
            const WrittenSelect sub = select(*e.select, &scope);
            // A subquery must give exactly one column unless its columns are unknown. Otherwise
            // this raises the error SQL Server gives.
            if (sub.columnsKnown && sub.columns.size() != 1)
                throw Error(kErrCommand, "SQLite",
                            "Only one expression can be specified in the select list when the subquery is not "
                            "introduced with EXISTS.");
            const SqlType subType = sub.columns.empty() ? SqlType::unknown() : sub.columns[0].type;
            const SqlType target = dominantType(x.type, subType);
            // Only the tested value is converted. The subquery's column is left as it is written.
            x = convert(x, target);
            const std::string left = target.is(Kind::Text) ? collated(x) : x.sql;
            return typed("(" + left + (e.negated ? " NOT IN (" : " IN (") + sub.sql + "))", SqlType::bit());
        }
        case ExprKind::Between: {
            const Written x = expr(*e.args[0], scope), lo = expr(*e.args[1], scope), hi = expr(*e.args[2], scope);
            // The target type spans all three operands, so the value and both bounds compare
            // alike.
            const SqlType target = dominantType(dominantType(x.type, lo.type), hi.type);
            const Written cx = convert(x, target);
            const std::string left = target.is(Kind::Text) ? collated(cx) : cx.sql;
            return typed("(" + left + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + convert(lo, target).sql +
                             " AND " + convert(hi, target).sql + ")",
                         SqlType::bit());
        }
        case ExprKind::Like: {
            // Both sides are turned into text, so a number can be matched against a pattern.
            const Written x = toText(expr(*e.args[0], scope));
            const Written p = toText(expr(*e.args[1], scope));
            const std::string call = "tsql_like(" + x.sql + ", " + p.sql + ")";
            return typed(e.negated ? "(NOT " + call + ")" : call, SqlType::bit());
        }
        case ExprKind::Exists:
            return typed("EXISTS (" + select(*e.select, &scope).sql + ")", SqlType::bit());
        case ExprKind::Subquery: {
            const WrittenSelect sub = select(*e.select, &scope);
            // A scalar subquery takes the type of its first column, or unknown when it has none.
            return typed("(" + sub.sql + ")", sub.columns.empty() ? SqlType::unknown() : sub.columns[0].type);
        }
        case ExprKind::Call: return call(e, scope);
        case ExprKind::DatePartCall: return datePartCall(e, scope);
        case ExprKind::Case: return caseExpr(e, scope);
        case ExprKind::Cast: {
            const Written v = expr(*e.args[0], scope);
            std::optional<int> style;
            // A second argument is CONVERT's style. It must be a number literal and is read with
            // atoi.
            if (e.args.size() > 1) {
                const Written s = expr(*e.args[1], scope);
                if (s.literal != Written::Literal::Number) unsupported("CONVERT style that is not a number");
                style = std::atoi(s.value.c_str());
            }
            return explicitConvert(v, e.typeName, style);
        }
    }
    unsupported("expression");
}

Written Emitter::compare(const std::string& op, const Written& l, const Written& r) {
    auto make = [&](const std::string& a, const std::string& b) {
        return typed("(" + a + " " + op + " " + b + ")", SqlType::bit());
    };
    const Kind lk = l.type.kind, rk = r.type.kind;
    // Either side being NULL makes the comparison NULL, so neither side is converted.
    if (lk == Kind::Null || rk == Kind::Null) return make(l.sql, r.sql);
    // Texts compare under the collation; so does text against a value whose
    // type shows only at run time (a parameter).
    if ((lk == Kind::Text && (rk == Kind::Text || rk == Kind::Unknown)) || (rk == Kind::Text && lk == Kind::Unknown))
        return make(collated(l), r.sql);
    // Against a value of unknown type, only a date side forces a conversion, of the other side to
    // date. Otherwise both sides are compared as written.
    if (lk == Kind::Unknown || rk == Kind::Unknown) {
        if (lk == Kind::Date) return make(l.sql, convert(r, l.type).sql);
        if (rk == Kind::Date) return make(convert(l, r.type).sql, r.sql);
        return make(l.sql, r.sql);
    }
    const SqlType target = dominantType(l.type, r.type);
    // Known types meet at their dominant type, and each side is converted to it.
    return make(convert(l, target).sql, convert(r, target).sql);
}

Written Emitter::arithmetic(const std::string& op, const Written& l, const Written& r) {
    const Kind lk = l.type.kind, rk = r.type.kind;
    auto divisor = [](const Written& w) {
        // A nonzero number literal needs no guard as a divisor: `x / 2` stays bare, while `x / 0`
        // and `x / y` go through tsql_divisor.
        if (w.literal == Written::Literal::Number && std::strtod(w.value.c_str(), nullptr) != 0) return w.sql;
        return "tsql_divisor(" + w.sql + ")";
    };
    if (lk == Kind::Null || rk == Kind::Null) {
        // With a NULL operand the result takes the other side's type, or null when that type is
        // unknown.
        const SqlType t = lk == Kind::Null ? r.type : l.type;
        return typed("(" + l.sql + " " + op + " " + r.sql + ")", t.isKnown() ? t : SqlType::null());
    }
    if (op == "+" && lk == Kind::Text && rk == Kind::Text) {
        // `+` on two texts concatenates them. The lengths add, so varchar(3) + varchar(4) gives
        // text(7), and an unbounded side gives -1.
        const int len = l.type.length < 0 || r.type.length < 0 ? -1 : l.type.length + r.type.length;
        return typed("(" + l.sql + " || " + r.sql + ")", SqlType::text(len));
    }
    if (lk == Kind::Date || rk == Kind::Date) {
        if (lk == Kind::Date && rk == Kind::Date) unsupported("arithmetic on two datetimes");
        const Written& d = lk == Kind::Date ? l : r;
        const Written& n = lk == Kind::Date ? r : l;
        if (n.type.is(Kind::Text)) unsupported("datetime arithmetic with text");
        // A date plus a number, in either order, and a date minus a number become tsql_dateplus. A
        // number minus a date is rejected.
        if (op == "+") return typed("tsql_dateplus(" + d.sql + ", " + n.sql + ")", SqlType::date());
        if (op == "-" && lk == Kind::Date) return typed("tsql_dateplus(" + d.sql + ", -(" + n.sql + "))", SqlType::date());
        unsupported("datetime operand of " + op);
    }
    if (lk == Kind::Unknown || rk == Kind::Unknown) {
        const SqlType known = lk == Kind::Unknown ? r.type : l.type;
        // `+` on a value whose type shows only at run time: concatenate or add then.
        if (op == "+") return typed("tsql_add(" + l.sql + ", " + r.sql + ")", known.isNumber() ? known : SqlType::unknown());
        if (op == "/") return typed("(" + l.sql + " / " + divisor(r) + ")", SqlType::unknown());
        if (op == "%") return typed("tsql_mod(" + l.sql + ", " + r.sql + ")", SqlType::unknown());
        return typed("(" + l.sql + " " + op + " " + r.sql + ")", known.isNumber() ? known : SqlType::unknown());
    }
    if (lk == Kind::Text && rk == Kind::Text) unsupported("operator " + op + " on two texts");
    // A text meeting a number converts to the number's type.
    const Written a = lk == Kind::Text ? convert(l, r.type) : l;
    const Written b = rk == Kind::Text ? convert(r, l.type) : r;
    const SqlType t = numericResult(op, a.type, b.type);
    if (op == "/") {
        // Two ints divide as SQLite's integer division. Any other pair casts the left side to REAL
        // first, so numeric(3,1) / 4 gives `(CAST(x AS REAL) / 4)`.
        if (t.is(Kind::Int)) return typed("(" + a.sql + " / " + divisor(b) + ")", t);
        return typed("(CAST(" + a.sql + " AS REAL) / " + divisor(b) + ")", t);
    }
    if (op == "%") {
        // `%` uses SQLite's operator only for two ints. Otherwise it calls tsql_mod.
        if (t.is(Kind::Int)) return typed("(" + a.sql + " % " + divisor(b) + ")", t);
        return typed("tsql_mod(" + a.sql + ", " + b.sql + ")", t);
    }
    return typed("(" + a.sql + " " + op + " " + b.sql + ")", t);
}

Written Emitter::caseExpr(const Expr& e, const Scope& scope) {
    // args holds an optional base, then WHEN/THEN pairs, then an optional ELSE last. hasBase and
    // hasElse tell which are present.
    std::size_t i = 0;
    std::optional<Written> base;
    if (e.hasBase) base = expr(*e.args[i++], scope);
    std::vector<Written> whens, thens;
    const std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i < pairsEnd; i += 2) {  // WHEN, THEN pairs
        whens.push_back(expr(*e.args[i], scope));
        thens.push_back(expr(*e.args[i + 1], scope));
    }
    std::optional<Written> otherwise;
    if (e.hasElse) otherwise = expr(*e.args.back(), scope);

    // The type starts as null, so branches that are all NULL keep the null type. Otherwise THENs
    // of text(1) and text(3) give text(3).
    SqlType result = SqlType::null();
    for (const auto& t : thens) result = dominantType(result, t.type);
    if (otherwise) result = dominantType(result, otherwise->type);

    std::string sql = "CASE";
    if (base) {
        // For a simple CASE, the base and every WHEN value meet at one dominant type. The base is
        // collated when that type is text.
        SqlType target = base->type;
        for (const auto& w : whens) target = dominantType(target, w.type);
        const Written b = convert(*base, target);
        sql += " " + (target.is(Kind::Text) ? collated(b) : b.sql);
        for (std::size_t k = 0; k < whens.size(); ++k)
            sql += " WHEN " + convert(whens[k], target).sql + " THEN " + convert(thens[k], result).sql;
    } else {
        // In a searched CASE each WHEN is a condition, written as it stands.
        for (std::size_t k = 0; k < whens.size(); ++k)
            sql += " WHEN " + whens[k].sql + " THEN " + convert(thens[k], result).sql;
    }
    // Every THEN and the ELSE are converted to the result type, so all branches give values of the
    // same type.
    if (otherwise) sql += " ELSE " + convert(*otherwise, result).sql;
    return typed(sql + " END", result);
}

}  // namespace db::sqlite
