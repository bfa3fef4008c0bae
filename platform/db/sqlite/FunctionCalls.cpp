// Writing T-SQL function calls: each known function becomes SQLite's own or
// a tsql_* function (Functions.cpp) with its arguments converted the way SQL
// Server converts them. An unknown function is refused.

#include <string>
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

Written Emitter::call(const Expr& e, const Scope& scope) {
    const std::string& name = e.text;
    auto arg = [&](std::size_t i) { return expr(*e.args[i], scope); };
    auto text = [&](std::size_t i) { return toText(arg(i)); };
    auto whole = [&](std::size_t i) {
        const Written w = arg(i);
        return w.type.is(Kind::Int) ? w : convert(w, SqlType::integer());
    };
    auto list = [](const std::vector<std::string>& parts) {
        std::string s;
        for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
        return s;
    };

    if (name == "getdate" || name == "current_timestamp") {
        arity(e, 0, 0);
        readsClock = true;
        return typed("tsql_getdate()", SqlType::date());
    }
    if (name == "isnull" || (nativeDialect && name == "ifnull")) {
        arity(e, 2, 2);
        const Written a = arg(0), b = arg(1);
        // The result has the first argument's type; the second converts to it.
        const SqlType t = a.type.isKnown() ? a.type : b.type;
        const Written c = a.type.isKnown() ? convert(b, t) : b;
        return typed("coalesce(" + a.sql + ", " + c.sql + ")", t);
    }
    if (name == "coalesce") {
        if (e.args.size() < 2) arity(e, 2, 2);
        std::vector<Written> items;
        SqlType t = SqlType::null();
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            items.push_back(arg(i));
            t = dominantType(t, items.back().type);
        }
        std::vector<std::string> parts;
        for (const auto& w : items) parts.push_back(convert(w, t).sql);
        return typed("coalesce(" + list(parts) + ")", t);
    }
    if (name == "nullif") {
        arity(e, 2, 2);
        const Written a = arg(0), b = arg(1);
        const SqlType t = dominantType(a.type, b.type);
        const Written ca = convert(a, t), cb = convert(b, t);
        return typed("nullif(" + (t.is(Kind::Text) ? collated(ca) : ca.sql) + ", " + cb.sql + ")", a.type);
    }
    if (name == "abs") {
        arity(e, 1, 1);
        Written a = arg(0);
        if (a.type.is(Kind::Text)) a = convert(a, SqlType::floating());
        if (a.type.is(Kind::Date)) unsupported("abs of a datetime");
        return typed("abs(" + a.sql + ")", a.type);
    }
    if (name == "upper" || name == "lower") {
        arity(e, 1, 1);
        const Written t = text(0);
        return typed("tsql_" + name + "(" + t.sql + ")", SqlType::text(t.type.length));
    }
    if (name == "ltrim" || name == "rtrim") {
        arity(e, 1, 1);
        const Written t = text(0);
        return typed(name + "(" + t.sql + ", ' ')", SqlType::text(t.type.length));
    }
    if (name == "len") {
        arity(e, 1, 1);
        return typed("tsql_len(" + text(0).sql + ")", SqlType::integer());
    }
    if (name == "left" || name == "right") {
        arity(e, 2, 2);
        const Written t = text(0);
        return typed("tsql_" + name + "(" + t.sql + ", " + whole(1).sql + ")", SqlType::text(t.type.length));
    }
    if (name == "substring") {
        arity(e, 3, 3);
        const Written t = text(0);
        return typed("tsql_substring(" + t.sql + ", " + whole(1).sql + ", " + whole(2).sql + ")",
                     SqlType::text(t.type.length));
    }
    if (name == "replicate") {
        arity(e, 2, 2);
        return typed("tsql_replicate(" + text(0).sql + ", " + whole(1).sql + ")", SqlType::text());
    }
    if (name == "space") {
        arity(e, 1, 1);
        return typed("tsql_space(" + whole(0).sql + ")", SqlType::text());
    }
    if (name == "isnumeric") {
        arity(e, 1, 1);
        return typed("tsql_isnumeric(" + arg(0).sql + ")", SqlType::integer());
    }
    if (name == "charindex") {
        arity(e, 2, 3);
        std::string sql = "tsql_charindex(" + text(0).sql + ", " + text(1).sql;
        if (e.args.size() == 3) sql += ", " + whole(2).sql;
        return typed(sql + ")", SqlType::integer());
    }
    if (name == "replace") {
        arity(e, 3, 3);
        return typed("tsql_replace(" + text(0).sql + ", " + text(1).sql + ", " + text(2).sql + ")", SqlType::text());
    }
    if (name == "round") {
        if (e.args.size() == 3) unsupported("ROUND with a truncation argument");
        arity(e, 2, 2);
        Written a = arg(0);
        if (a.type.is(Kind::Text)) a = convert(a, SqlType::floating());
        return typed("tsql_round(" + a.sql + ", " + whole(1).sql + ")", a.type);
    }
    if (name == "year" || name == "month" || name == "day") {
        arity(e, 1, 1);
        const std::string code = name == "year" ? "'yy'" : name == "month" ? "'mm'" : "'dd'";
        return typed("tsql_datepart(" + code + ", " + convert(arg(0), SqlType::date()).sql + ")",
                     SqlType::integer());
    }

    // Aggregates.
    if (name == "count") {
        if (e.star) return typed("count(*)", SqlType::integer());
        arity(e, 1, 1);
        const Written a = arg(0);
        const std::string inner = e.distinct && a.type.is(Kind::Text) ? collated(a) : a.sql;
        return typed(std::string("count(") + (e.distinct ? "DISTINCT " : "") + inner + ")", SqlType::integer());
    }
    if (name == "sum" || name == "avg" || name == "min" || name == "max") {
        if (e.star) unsupported(name + "(*)");
        arity(e, 1, 1);
        const Written a = arg(0);
        const std::string d = e.distinct ? "DISTINCT " : "";
        if (name == "min" || name == "max") {
            const std::string inner = a.type.is(Kind::Text) ? collated(a) : a.sql;
            return typed(name + "(" + d + inner + ")", a.type);
        }
        if (a.type.is(Kind::Text) || a.type.is(Kind::Date)) unsupported(name + " of text or datetime");
        if (name == "sum") {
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
            const int s = std::max(6, a.type.scale);
            return typed("tsql_round(avg(" + d + a.sql + "), " + std::to_string(s) + ")", SqlType::numeric(38, s));
        }
        return typed("avg(" + d + a.sql + ")", a.type);
    }

    if (nativeDialect) {
        // A function of SQLite's own in a view definition: written as it is,
        // its type unknown.
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < e.args.size(); ++i) parts.push_back(arg(i).sql);
        return typed(name + "(" + (e.star ? "*" : list(parts)) + ")", SqlType::unknown());
    }
    unsupported("function " + name);
}

}  // namespace db::sqlite
