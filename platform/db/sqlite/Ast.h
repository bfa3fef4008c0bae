#pragma once
// The parsed form of the T-SQL statements the module sends: SELECT (with
// UNION, derived tables, joins, subqueries), INSERT, UPDATE and DELETE.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db::sqlite::ast {

struct Select;

/// A type named in CAST/CONVERT: "numeric(18,3)", "varchar", "int".
struct TypeName {
    std::string name;  // lower case
    std::vector<int> args;  // -1 for "max"
};

enum class ExprKind {
    Number,     // text: as written ("12", "1.5", "1e5")
    String,     // text: the value
    Null,
    Parameter,  // index: 0-based position among the statement's '?'
    Column,     // qualifier (may be empty) and name
    Star,       // qualifier: "t" in t.*, empty for *
    Unary,      // op: "-", "+", "~"; args[0]
    Binary,     // op: "+", "-", "*", "/", "%", "||"; args[0], args[1]
    Compare,    // op: "=", "<>", "<", ">", "<=", ">="; args[0], args[1]
    And,        // args
    Or,         // args
    Not,        // args[0]
    IsNull,     // negated for IS NOT NULL; args[0]
    InList,     // negated; args[0] the operand, then the list
    InSelect,   // negated; args[0] the operand, select
    Between,    // negated; args[0..2]
    Like,       // negated; args[0], args[1]
    Exists,     // select
    Subquery,   // select
    Call,       // name (lower case), args; distinct; star for count(*)
    DatePartCall,  // name: datediff/dateadd/datepart; text: the date part word; args
    Case,       // hasBase: args[0] is the base; then WHEN/THEN pairs; hasElse: last arg
    Cast,       // typeName, args[0]; style in args[1] (CONVERT) when given
};

struct Expr {
    ExprKind kind;
    std::string text;       // literal text, column name, function name, date part
    std::string qualifier;  // column qualifier
    std::string op;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool hasBase = false;
    bool hasElse = false;
    int index = 0;
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Select> select;
    TypeName typeName;
    std::size_t offset = 0;  // where it starts in the statement
};
using ExprPtr = std::unique_ptr<Expr>;

struct ResultColumn {
    ExprPtr expr;       // Star for * and t.*
    std::string alias;  // empty when none
};

enum class JoinKind { First, Comma, Inner, Left, Right, Full, Cross };

struct TableRef {
    JoinKind join = JoinKind::First;
    std::string name;              // table or view; empty for a derived table
    std::unique_ptr<Select> derived;
    std::string alias;
    ExprPtr on;
};

struct SelectCore {
    bool distinct = false;
    ExprPtr top;  // TOP n
    std::vector<ResultColumn> columns;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct Select {
    std::vector<SelectCore> cores;
    std::vector<std::string> setOps;  // between cores: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
    std::vector<OrderItem> orderBy;
};

struct Insert {
    std::string table;
    std::vector<std::string> columns;  // empty: all, in table order
    std::vector<std::vector<ExprPtr>> rows;
    std::unique_ptr<Select> select;
};

struct Assignment {
    std::string column;
    ExprPtr value;
};

struct Update {
    std::string table;
    std::vector<Assignment> assignments;
    ExprPtr where;
};

struct Delete {
    std::string table;
    ExprPtr where;
};

struct Statement {
    enum class Kind { Select, Insert, Update, Delete } kind;
    std::unique_ptr<Select> select;
    std::unique_ptr<Insert> insert;
    std::unique_ptr<Update> update;
    std::unique_ptr<Delete> del;
    int parameterCount = 0;
};

}  // namespace db::sqlite::ast
