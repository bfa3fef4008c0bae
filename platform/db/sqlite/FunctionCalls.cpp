// Writing T-SQL function calls: each known function becomes SQLite's own or
// a tsql_* function (Functions.cpp) with its arguments converted the way SQL
// Server converts them. An unknown function is refused.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Error.h"
#include "platform/db/sqlite/DateText.h"
#include "platform/db/sqlite/Emitter.h"
#include "platform/db/sqlite/Parser.h"

namespace db::sqlite {

using namespace ast;
using Kind = SqlType::Kind;

namespace {

Written typed(std::string sql, SqlType type) {
    Written w;
    w.sql = std::move(sql);
    w.type = type;
    return w;
}

// The word the date functions are given, whatever spelling the statement used.
const char* partCode(DatePart p) {
    switch (p) {
        case DatePart::Year: return "yy";
        case DatePart::Quarter: return "qq";
        case DatePart::Month: return "mm";
        case DatePart::DayOfYear: return "dy";
        case DatePart::Day: return "dd";
        case DatePart::Week: return "wk";
        case DatePart::Weekday: return "dw";
        case DatePart::Hour: return "hh";
        case DatePart::Minute: return "mi";
        case DatePart::Second: return "ss";
        case DatePart::Millisecond: return "ms";
    }
    return "dd";
}

void arity(const Expr& e, std::size_t min, std::size_t max) {
    if (e.args.size() < min || e.args.size() > max)
        throw Error(kErrCommand, "SQLite",
                    "The " + e.text + " function requires " + std::to_string(min) +
                        (min == max ? "" : " to " + std::to_string(max)) + " argument(s).");
}

}  // namespace

Written Emitter::datePartCall(const Expr& e, const Scope& scope) {
    if (e.text == "datename") unsupported("function datename");
    const auto part = parseDatePart(e.op);
    if (!part) unsupported("date part " + e.op);
    const std::string code = std::string("'") + partCode(*part) + "'";
    auto date = [&](const Expr& a) { return convert(expr(a, scope), SqlType::date()).sql; };
    if (e.text == "datediff") {
        arity(e, 2, 2);
        return typed("tsql_datediff(" + code + ", " + date(*e.args[0]) + ", " + date(*e.args[1]) + ")",
                     SqlType::integer());
    }
    if (e.text == "dateadd") {
        arity(e, 2, 2);
        Written n = expr(*e.args[0], scope);
        if (!n.type.is(Kind::Int)) n = convert(n, SqlType::integer());
        return typed("tsql_dateadd(" + code + ", " + n.sql + ", " + date(*e.args[1]) + ")", SqlType::date());
    }
    arity(e, 1, 1);
    return typed("tsql_datepart(" + code + ", " + date(*e.args[0]) + ")", SqlType::integer());
}

namespace {

// ---- the functions, each written by its own routine -----------------------------------------

/// One call being written: the emitter, the call and its scope, and how its
/// arguments are read.
struct Call {
    Emitter& emitter;
    const Expr& e;
    const Scope& scope;

    const std::string& name() const { return e.text; }
    Written arg(std::size_t i) const { return emitter.expr(*e.args[i], scope); }
    Written text(std::size_t i) const { return emitter.toText(arg(i)); }
    /// An argument as a whole number (lengths, positions, counts).
    Written whole(std::size_t i) const {
        const Written w = arg(i);
        return w.type.is(Kind::Int) ? w : emitter.convert(w, SqlType::integer());
    }
};

std::string list(const std::vector<std::string>& parts) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
    return s;
}

/// A function this translator does not know: in a view definition (SQLite's
/// dialect) it is one of SQLite's own, written as it is with its type
/// unknown; in a statement it is refused.
Written unknownFunction(Call& c) {
    if (!c.emitter.nativeDialect) unsupported("function " + c.name());
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < c.e.args.size(); ++i) parts.push_back(c.arg(i).sql);
    return typed(c.name() + "(" + (c.e.star ? "*" : list(parts)) + ")", SqlType::unknown());
}

Written getdate(Call& c) {
    arity(c.e, 0, 0);
    c.emitter.readsClock = true;
    return typed("tsql_getdate()", SqlType::date());
}

Written isnull(Call& c) {
    arity(c.e, 2, 2);
    const Written a = c.arg(0), b = c.arg(1);
    // The result has the first argument's type; the second converts to it.
    const SqlType t = a.type.isKnown() ? a.type : b.type;
    const Written converted = a.type.isKnown() ? c.emitter.convert(b, t) : b;
    return typed("coalesce(" + a.sql + ", " + converted.sql + ")", t);
}

/// SQLite's name for isnull, known in its own dialect only.
Written ifnull(Call& c) { return c.emitter.nativeDialect ? isnull(c) : unknownFunction(c); }

Written coalesce(Call& c) {
    if (c.e.args.size() < 2) arity(c.e, 2, 2);
    std::vector<Written> items;
    SqlType t = SqlType::null();
    for (std::size_t i = 0; i < c.e.args.size(); ++i) {
        items.push_back(c.arg(i));
        t = dominantType(t, items.back().type);
    }
    std::vector<std::string> parts;
    for (const auto& w : items) parts.push_back(c.emitter.convert(w, t).sql);
    return typed("coalesce(" + list(parts) + ")", t);
}

Written nullif(Call& c) {
    arity(c.e, 2, 2);
    const Written a = c.arg(0), b = c.arg(1);
    const SqlType t = dominantType(a.type, b.type);
    const Written ca = c.emitter.convert(a, t), cb = c.emitter.convert(b, t);
    return typed("nullif(" + (t.is(Kind::Text) ? Emitter::collated(ca) : ca.sql) + ", " + cb.sql + ")", a.type);
}

Written abs(Call& c) {
    arity(c.e, 1, 1);
    Written a = c.arg(0);
    if (a.type.is(Kind::Text)) a = c.emitter.convert(a, SqlType::floating());
    if (a.type.is(Kind::Date)) unsupported("abs of a datetime");
    return typed("abs(" + a.sql + ")", a.type);
}

/// upper, lower: the text's own length.
Written letterCase(Call& c) {
    arity(c.e, 1, 1);
    const Written t = c.text(0);
    return typed("tsql_" + c.name() + "(" + t.sql + ")", SqlType::text(t.type.length));
}

/// ltrim, rtrim: blanks only.
Written trim(Call& c) {
    arity(c.e, 1, 1);
    const Written t = c.text(0);
    return typed(c.name() + "(" + t.sql + ", ' ')", SqlType::text(t.type.length));
}

Written len(Call& c) {
    arity(c.e, 1, 1);
    return typed("tsql_len(" + c.text(0).sql + ")", SqlType::integer());
}

/// left, right.
Written side(Call& c) {
    arity(c.e, 2, 2);
    const Written t = c.text(0);
    return typed("tsql_" + c.name() + "(" + t.sql + ", " + c.whole(1).sql + ")", SqlType::text(t.type.length));
}

Written substring(Call& c) {
    arity(c.e, 3, 3);
    const Written t = c.text(0);
    return typed("tsql_substring(" + t.sql + ", " + c.whole(1).sql + ", " + c.whole(2).sql + ")",
                 SqlType::text(t.type.length));
}

Written replicate(Call& c) {
    arity(c.e, 2, 2);
    return typed("tsql_replicate(" + c.text(0).sql + ", " + c.whole(1).sql + ")", SqlType::text());
}

Written space(Call& c) {
    arity(c.e, 1, 1);
    return typed("tsql_space(" + c.whole(0).sql + ")", SqlType::text());
}

Written isnumeric(Call& c) {
    arity(c.e, 1, 1);
    return typed("tsql_isnumeric(" + c.arg(0).sql + ")", SqlType::integer());
}

Written charindex(Call& c) {
    arity(c.e, 2, 3);
    std::string sql = "tsql_charindex(" + c.text(0).sql + ", " + c.text(1).sql;
    if (c.e.args.size() == 3) sql += ", " + c.whole(2).sql;
    return typed(sql + ")", SqlType::integer());
}

Written replace(Call& c) {
    arity(c.e, 3, 3);
    return typed("tsql_replace(" + c.text(0).sql + ", " + c.text(1).sql + ", " + c.text(2).sql + ")",
                 SqlType::text());
}

Written round(Call& c) {
    if (c.e.args.size() == 3) unsupported("ROUND with a truncation argument");
    arity(c.e, 2, 2);
    Written a = c.arg(0);
    if (a.type.is(Kind::Text)) a = c.emitter.convert(a, SqlType::floating());
    return typed("tsql_round(" + a.sql + ", " + c.whole(1).sql + ")", a.type);
}

/// year, month, day: DATEPART of the date.
Written datePartOf(Call& c) {
    arity(c.e, 1, 1);
    const std::string code = c.name() == "year" ? "'yy'" : c.name() == "month" ? "'mm'" : "'dd'";
    return typed("tsql_datepart(" + code + ", " + c.emitter.convert(c.arg(0), SqlType::date()).sql + ")",
                 SqlType::integer());
}

// ---- aggregates -------------------------------------------------------------------------------

Written count(Call& c) {
    if (c.e.star) return typed("count(*)", SqlType::integer());
    arity(c.e, 1, 1);
    const Written a = c.arg(0);
    const std::string inner = c.e.distinct && a.type.is(Kind::Text) ? Emitter::collated(a) : a.sql;
    return typed(std::string("count(") + (c.e.distinct ? "DISTINCT " : "") + inner + ")", SqlType::integer());
}

/// min, max: text compared as SQL Server compares it.
Written extreme(Call& c) {
    if (c.e.star) unsupported(c.name() + "(*)");
    arity(c.e, 1, 1);
    const Written a = c.arg(0);
    const std::string inner = a.type.is(Kind::Text) ? Emitter::collated(a) : a.sql;
    return typed(c.name() + "(" + (c.e.distinct ? "DISTINCT " : "") + inner + ")", a.type);
}

/// sum, avg: of numbers only.
Written total(Call& c) {
    if (c.e.star) unsupported(c.name() + "(*)");
    arity(c.e, 1, 1);
    const Written a = c.arg(0);
    const std::string d = c.e.distinct ? "DISTINCT " : "";
    if (a.type.is(Kind::Text) || a.type.is(Kind::Date)) unsupported(c.name() + " of text or datetime");
    if (c.name() == "sum") {
        // A sum of decimals is exact to their scale on SQL Server.
        if (a.type.is(Kind::Numeric))
            return typed("tsql_round(sum(" + d + a.sql + "), " + std::to_string(a.type.scale) + ")",
                         SqlType::numeric(38, a.type.scale));
        return typed("sum(" + d + a.sql + ")", a.type.is(Kind::Bit) ? SqlType::integer() : a.type);
    }
    // avg of whole numbers is a whole number (the quotient truncated).
    if (a.type.is(Kind::Int) || a.type.is(Kind::Bit))
        return typed("CAST(avg(" + d + a.sql + ") AS INTEGER)", SqlType::integer());
    if (a.type.is(Kind::Numeric)) {
        const int scale = std::max(6, a.type.scale);
        return typed("tsql_round(avg(" + d + a.sql + "), " + std::to_string(scale) + ")",
                     SqlType::numeric(38, scale));
    }
    return typed("avg(" + d + a.sql + ")", a.type);
}

/// The functions by their T-SQL name (as the parser gives it, in lower case).
struct Function {
    std::string_view name;
    Written (*write)(Call&);
};

constexpr Function kFunctions[] = {
    {"getdate", getdate},     {"current_timestamp", getdate},
    {"isnull", isnull},       {"ifnull", ifnull},
    {"coalesce", coalesce},   {"nullif", nullif},
    {"abs", abs},             {"upper", letterCase},
    {"lower", letterCase},    {"ltrim", trim},
    {"rtrim", trim},          {"len", len},
    {"left", side},           {"right", side},
    {"substring", substring}, {"replicate", replicate},
    {"space", space},         {"isnumeric", isnumeric},
    {"charindex", charindex}, {"replace", replace},
    {"round", round},         {"year", datePartOf},
    {"month", datePartOf},    {"day", datePartOf},
    {"count", count},         {"min", extreme},
    {"max", extreme},         {"sum", total},
    {"avg", total},
};

}  // namespace

Written Emitter::call(const Expr& e, const Scope& scope) {
    Call c{*this, e, scope};
    for (const Function& f : kFunctions)
        if (f.name == e.text) return f.write(c);
    return unknownFunction(c);
}

}  // namespace db::sqlite
