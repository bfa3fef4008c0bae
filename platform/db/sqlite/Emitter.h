#pragma once
// Inside the translator: writes a parsed T-SQL statement as SQLite SQL,
// typing every expression on the way (SQL Server's rules decide what `+`,
// a comparison or a conversion means, so the types come first).

#include <optional>
#include <string>
#include <vector>

#include "platform/db/sqlite/Ast.h"
#include "platform/db/sqlite/Schema.h"
#include "platform/db/sqlite/Translator.h"

namespace db::sqlite {

/// A written expression: its SQLite text and its SQL Server type.
struct Written {
    std::string sql;
    SqlType type;
    /// Set for literals (and negated numbers), so conversions can be done
    /// once here rather than per row: the literal's value as written.
    enum class Literal { None, Number, String, Null } literal = Literal::None;
    std::string value;
    bool column = false;     // a plain column reference
    bool parameter = false;  // a '?'
};

/// The names visible in one query level: its FROM sources (and, for ORDER
/// BY, its result columns), then those of the enclosing queries.
struct Source {
    std::string alias;  // as written; the table name when there is no alias
    std::string table;  // the table or view name; empty for a derived table
    std::vector<ColumnInfo> columns;
    bool known = false;  // the columns are known (table found / derived typed)
};

struct Scope {
    const Scope* parent = nullptr;
    std::vector<Source> sources;
    const std::vector<ColumnInfo>* resultColumns = nullptr;  // for ORDER BY
};

/// A written SELECT: its text and its result columns.
struct WrittenSelect {
    std::string sql;
    std::vector<ColumnInfo> columns;  // name "" for an unnamed expression
    bool columnsKnown = true;         // false when a * met an unknown source
};

class Emitter {
public:
    explicit Emitter(Schema& schema) : schema_(schema) {}

    Translation statement(const ast::Statement& s);
    WrittenSelect select(const ast::Select& s, const Scope* parent);

    // Expressions (Expressions.cpp).
    Written expr(const ast::Expr& e, const Scope& scope);
    /// Boolean contexts (WHERE, ON, HAVING, WHEN).
    std::string condition(const ast::Expr& e, const Scope& scope);
    /// SQL Server's implicit conversion to `target` (for comparisons,
    /// arithmetic, function arguments).
    Written convert(const Written& v, const SqlType& target);
    /// CAST/CONVERT with their lengths and styles.
    Written explicitConvert(const Written& v, const ast::TypeName& target, std::optional<int> style);
    /// A value about to be stored in a column of the given type.
    std::string store(const Written& v, const SqlType& column);
    /// The text form of any value (numbers keep their scale, dates style 0).
    Written toText(const Written& v);
    /// ` COLLATE TSQL` added where text is compared, grouped or sorted.
    static std::string collated(const Written& v);

    // Function calls (Functions in FunctionCalls.cpp).
    Written call(const ast::Expr& e, const Scope& scope);
    Written datePartCall(const ast::Expr& e, const Scope& scope);

    bool readsClock = false;
    /// Reading a view definition (SQLite's dialect): `||` and SQLite's own
    /// functions are accepted, unknown functions give unknown types.
    bool nativeDialect = false;

private:
    Written compare(const std::string& op, const Written& l, const Written& r);
    Written arithmetic(const std::string& op, const Written& l, const Written& r);
    Written caseExpr(const ast::Expr& e, const Scope& scope);
    Written column(const ast::Expr& e, const Scope& scope);
    std::string selectCore(const ast::SelectCore& c, const Scope* parent, std::vector<ColumnInfo>& columns,
                           bool& known, bool collateText, const std::vector<ast::OrderItem>* orderBy);
    std::string orderBy(const std::vector<ast::OrderItem>& items, const Scope& scope);
    void addSource(Scope& scope, const ast::TableRef& t, const Scope* parent, std::string& sql);
    Translation insert(const ast::Insert& s);
    Translation update(const ast::Update& s);
    Translation remove(const ast::Delete& s);

    Schema& schema_;
    /// INSERT ... SELECT: the target column types the select's result
    /// columns are stored as.
    const std::vector<SqlType>* storeTypes_ = nullptr;
};

/// A name as SQLite should read it (bracketed when it is a keyword or unusual).
std::string identifier(const std::string& name);
/// A text literal (apostrophes doubled).
std::string textLiteral(const std::string& value);
/// The type a literal number has in T-SQL: int, numeric(p,s) or float.
SqlType numberLiteralType(const std::string& text);
/// SQL Server's type precedence for mixing two types.
SqlType dominantType(const SqlType& a, const SqlType& b);
ValueKind valueKindOf(const SqlType& t);

}  // namespace db::sqlite
