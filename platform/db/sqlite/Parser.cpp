/*
 * Recursive-descent parsing of one T-SQL statement, or of a SQLite CREATE VIEW text, into the
 * ast::Statement tree. The Parser class owns the tokens from tokenize and a forward-only cursor.
 * statement() and view() choose the top-level form, then descend through select, core and tableRef
 * for queries. Expressions go through disjunction, conjunction, negation, predicate, additive,
 * multiplicative, unary and primary, one method per precedence level. Two counters are shared
 * across the descent: parameters_ numbers each '?' in source order, and nesting_, raised and
 * lowered by scoped Nesting guards, caps recursion depth. Constructs the module does not translate
 * raise kErrUnsupportedSql; malformed text raises kErrCommand.
 */
#include "platform/db/sqlite/Parser.h"

#include <algorithm>
#include <array>

#include "platform/db/Error.h"
#include "platform/db/sqlite/Lexer.h"
#include "platform/db/sqlite/Schema.h"

namespace db::sqlite {

using namespace ast;

// Throws unconditionally, so a switch case that calls it, such as Variable in primary(), never
// falls through to the next case.
void unsupported(const std::string& construct) {
    throw Error(kErrUnsupportedSql, "SQLite", "Unsupported T-SQL construct: " + construct);
}

namespace {

// Words that end an expression or a table reference, so never an alias.
constexpr std::array<std::string_view, 44> kReserved{
    "select", "from",  "where",  "group", "order",  "by",      "having",    "union",  "all",
    "distinct", "top", "as",     "on",    "join",   "inner",   "left",      "right",  "full",
    "outer",  "cross", "and",    "or",    "not",    "in",      "is",        "null",   "like",
    "between", "exists", "case", "when",  "then",   "else",    "end",       "asc",    "desc",
    "into",   "values", "set",   "except", "intersect", "escape", "option", "collate"};

// How deep a statement may nest (parentheses, subqueries, NOT, signs and
// chained + - * / each count a level). The translator, the typer and SQLite
// all walk the tree recursively; beyond this a statement is refused instead
// of running the stack out. The module's deepest statement is far below it.
constexpr int kMaxNesting = 256;

// Only bare words can be reserved: a quoted name such as [order] never is, so isName accepts it.
// The match is case-insensitive through lowerAscii.
bool reserved(const Token& t) {
    if (t.kind != Token::Kind::Word) return false;
    const std::string w = lowerAscii(t.text);
    return std::find(kReserved.begin(), kReserved.end(), w) != kReserved.end();
}

// Used once per statement: pos_ only moves forward, and peek/next clamp to the final End token, so
// reading past the end keeps returning End.
class Parser {
public:
    explicit Parser(std::string_view sql) : tokens_(tokenize(sql)) {}

    /// Levels of nesting held while a part of the statement is parsed.
    class Nesting {
    public:
        explicit Nesting(Parser& parser, int levels = 1) : parser_(parser) { add(levels); }
        // Releases exactly the levels this guard added, including later add() calls, so all the
        // levels of an operator chain in additive() are undone together when that method returns.
        ~Nesting() { parser_.nesting_ -= levels_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        // The counter is raised before the check, so the level that reaches kMaxNesting + 1 is the
        // one that throws; the exception ends the whole parse.
        void add(int levels) {
            parser_.nesting_ += levels;
            levels_ += levels;
            if (parser_.nesting_ > kMaxNesting)
                throw Error(kErrCommand, "SQLite",
                            "Some part of your SQL statement is nested too deeply. Rewrite the query or break it "
                            "up into smaller queries.");
        }

    private:
        Parser& parser_;
        int levels_ = 0;
    };

    Statement statement() {
        Statement s;
        // A leading '(' counts as a SELECT only when SELECT follows it; core() then rejects that
        // parenthesised form as unsupported.
        if (peek().isWord("select") || (peek().isSymbol("(") && peek(1).isWord("select"))) {
            s.kind = Statement::Kind::Select;
            s.select = select();
        } else if (peek().isWord("insert")) {
            s.kind = Statement::Kind::Insert;
            s.insert = insert();
        } else if (peek().isWord("update")) {
            s.kind = Statement::Kind::Update;
            s.update = update();
        } else if (peek().isWord("delete")) {
            s.kind = Statement::Kind::Delete;
            s.del = remove();
        } else if (peek().kind == Token::Kind::Word) {
            // An unknown leading keyword (EXEC, MERGE, ...) is reported as unsupported; a leading
            // token that is not a word is a syntax error.
            unsupported("statement " + upper(peek().text));
        } else {
            syntaxError();
        }
        finish();
        // parameterCount is the number of '?' tokens read, across all subqueries, in textual
        // order.
        s.parameterCount = parameters_;
        return s;
    }

    // Reads CREATE [TEMP] VIEW [IF NOT EXISTS] name [(columns)] AS select. The view name and
    // column list are consumed but discarded; only the SELECT body is returned.
    Statement view() {
        expectWord("create");
        if (peek().isWord("temp") || peek().isWord("temporary")) next();
        expectWord("view");
        if (peek().isWord("if")) {
            next();
            expectWord("not");
            expectWord("exists");
        }
        name();
        if (accept("(")) {
            do name();
            while (accept(","));
            expect(")");
        }
        expectWord("as");
        Statement s;
        s.kind = Statement::Kind::Select;
        s.select = select();
        finish();
        return s;
    }

private:
    // ---- token access -----------------------------------------------------

    const Token& peek(std::size_t ahead = 0) const {
        // The clamp to size() - 1 relies on the End token that tokenize always appends.
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    // pos_ still advances past the end, but peek keeps returning End because of the clamp.
    const Token& next() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }
    bool accept(std::string_view symbol) {
        if (peek().isSymbol(symbol)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool acceptWord(std::string_view word) {
        if (peek().isWord(word)) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(std::string_view symbol) {
        if (!accept(symbol)) syntaxError();
    }
    void expectWord(std::string_view word) {
        if (!acceptWord(word)) syntaxError();
    }
    static std::string upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    [[noreturn]] void syntaxError() const {
        const Token& t = peek();
        if (t.kind == Token::Kind::End)
            throw Error(kErrCommand, "SQLite", "Incorrect syntax near the end of the statement.");
        // String tokens are quoted again in the message because their text has its quotes removed;
        // other tokens show their text as lexed.
        const std::string shown = t.kind == Token::Kind::String ? "'" + t.text + "'" : t.text;
        throw Error(kErrCommand, "SQLite", "Incorrect syntax near '" + shown + "'.");
    }

    void finish() {
        // One trailing ';' is allowed. A DML keyword after the statement signals a batch, which
        // gets the unsupported error instead of a generic syntax error.
        accept(";");
        if (peek().kind == Token::Kind::End) return;
        if (peek().isWord("select") || peek().isWord("insert") || peek().isWord("update") ||
            peek().isWord("delete"))
            unsupported("several statements in one batch");
        syntaxError();
    }

    bool isName(const Token& t) const {
        return t.kind == Token::Kind::QuotedName || (t.kind == Token::Kind::Word && !reserved(t));
    }

    std::string name() {
        if (!isName(peek())) syntaxError();
        return next().text;
    }

    // "db.dbo.table" names the table "table".
    std::string tableName() {
        // Only the last part is kept. A '.' not followed by a name is left for the caller.
        std::string n = name();
        while (peek().isSymbol(".") && isName(peek(1))) {
            next();
            n = name();
        }
        return n;
    }

    ExprPtr make(ExprKind kind, std::size_t offset) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->offset = offset;
        return e;
    }

    // ---- SELECT ----------------------------------------------------------------

    std::unique_ptr<Select> select() {
        // Each SELECT, including subqueries and derived tables, costs one nesting level.
        const Nesting nesting(*this);
        auto s = std::make_unique<Select>();
        s->cores.push_back(core());
        for (;;) {
            std::string op;
            // setOps[i] joins cores[i] to cores[i+1], so setOps always has exactly one entry fewer
            // than cores.
            if (acceptWord("union")) op = acceptWord("all") ? "UNION ALL" : "UNION";
            else if (acceptWord("except")) op = "EXCEPT";
            else if (acceptWord("intersect")) op = "INTERSECT";
            else break;
            s->setOps.push_back(op);
            s->cores.push_back(core());
        }
        // ORDER BY is read once, after the last core, and applies to the whole compound.
        if (acceptWord("order")) {
            expectWord("by");
            do {
                OrderItem item;
                item.expr = expression();
                if (acceptWord("desc")) item.descending = true;
                else acceptWord("asc");
                s->orderBy.push_back(std::move(item));
            } while (accept(","));
        }
        // FOR XML/JSON, OPTION hints and OFFSET paging are refused here, where they would follow
        // ORDER BY.
        if (peek().isWord("for") || peek().isWord("option") || peek().isWord("offset"))
            unsupported(upper(peek().text) + " clause");
        return s;
    }

    SelectCore core() {
        // A parenthesised arm of a UNION.
        if (peek().isSymbol("(") && peek(1).isWord("select")) unsupported("parenthesised SELECT in a set operation");
        expectWord("select");
        SelectCore c;
        if (acceptWord("distinct")) c.distinct = true;
        else acceptWord("all");
        if (acceptWord("top")) {
            // Without parentheses only a literal number or '?' is taken, as in TOP 5 or TOP ?; any
            // other expression needs TOP (expr).
            if (accept("(")) {
                c.top = expression();
                expect(")");
            } else if (peek().kind == Token::Kind::Number || peek().kind == Token::Kind::Parameter) {
                c.top = primary();
            } else {
                syntaxError();
            }
            if (peek().isWord("percent")) unsupported("TOP ... PERCENT");
            if (peek().isWord("with")) unsupported("TOP ... WITH TIES");
        }
        do c.columns.push_back(resultColumn());
        while (accept(","));
        if (peek().isWord("into")) unsupported("SELECT ... INTO");
        if (acceptWord("from")) {
            // The first table is marked First and each comma-separated one Comma. Joins after any
            // of them are appended by tableRef into the same flat list.
            tableRef(c.from, JoinKind::First);
            while (accept(",")) tableRef(c.from, JoinKind::Comma);
        }
        if (acceptWord("where")) c.where = expression();
        if (acceptWord("group")) {
            expectWord("by");
            if (peek().isWord("all")) unsupported("GROUP BY ALL");
            do c.groupBy.push_back(expression());
            while (accept(","));
            if (peek().isWord("with")) unsupported("GROUP BY ... WITH ROLLUP/CUBE");
        }
        if (acceptWord("having")) c.having = expression();
        return c;
    }

    ResultColumn resultColumn() {
        ResultColumn rc;
        const std::size_t at = peek().offset;
        if (accept("*")) {
            rc.expr = make(ExprKind::Star, at);
            return rc;
        }
        // For t.* the Star node keeps t as its qualifier and sits at the qualifier's offset.
        if (isName(peek()) && peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
            rc.expr = make(ExprKind::Star, at);
            rc.expr->qualifier = next().text;
            next();
            next();
            return rc;
        }
        // T-SQL's "alias = expression".
        if (isName(peek()) && peek(1).isSymbol("=")) {
            // Tested before the general expression, so in total = a + b the name becomes the
            // alias. A bare comparison such as a = b in a select list is therefore always read as
            // an alias assignment.
            rc.alias = next().text;
            next();
            rc.expr = expression();
            return rc;
        }
        rc.expr = expression();
        // An alias may be a string or a name, with or without AS. A bare name counts only if it is
        // not reserved, so FROM after a column ends the list.
        if (acceptWord("as")) {
            if (peek().kind == Token::Kind::String) rc.alias = next().text;
            else rc.alias = name();
        } else if (isName(peek()) || peek().kind == Token::Kind::String) {
            rc.alias = next().text;
        }
        return rc;
    }

    void tableRef(std::vector<TableRef>& from, JoinKind first) {
        // Joins are flat and left-associative: each joined table is appended with its join kind
        // and ON condition, so a JOIN b JOIN c yields three entries.
        from.push_back(tablePrimary(first));
        for (;;) {
            JoinKind kind;
            // CROSS or OUTER not followed by JOIN can only start CROSS/OUTER APPLY, which is
            // refused.
            if (acceptWord("join")) kind = JoinKind::Inner;
            else if (peek().isWord("inner") && peek(1).isWord("join")) next(), next(), kind = JoinKind::Inner;
            else if (peek().isWord("cross") && peek(1).isWord("join")) next(), next(), kind = JoinKind::Cross;
            else if (peek().isWord("cross") || peek().isWord("outer")) unsupported("APPLY");
            else if (peek().isWord("left") || peek().isWord("right") || peek().isWord("full")) {
                const std::string w = lowerAscii(next().text);
                acceptWord("outer");
                expectWord("join");
                kind = w == "left" ? JoinKind::Left : w == "right" ? JoinKind::Right : JoinKind::Full;
            } else {
                break;
            }
            TableRef t = tablePrimary(kind);
            // Every join except CROSS JOIN requires ON.
            if (kind != JoinKind::Cross) {
                expectWord("on");
                t.on = expression();
            }
            from.push_back(std::move(t));
        }
    }

    TableRef tablePrimary(JoinKind join) {
        TableRef t;
        t.join = join;
        if (accept("(")) {
            if (!peek().isWord("select")) unsupported("parenthesised join");
            t.derived = select();
            expect(")");
        } else {
            t.name = tableName();
        }
        // A bare alias is taken unless it is WITH, so in t WITH (NOLOCK) the WITH is left for the
        // hint check below.
        if (acceptWord("as")) t.alias = name();
        else if (isName(peek()) && !peek().isWord("with")) t.alias = next().text;
        if (peek().isWord("with") && peek(1).isSymbol("(")) {
            // Table hints (NOLOCK) change locking only; SQLite has none to take.
            next();
            // Hint contents are skipped up to the first ')'; expect then fails only if End was
            // reached first.
            next();
            while (!peek().isSymbol(")") && peek().kind != Token::Kind::End) next();
            expect(")");
        }
        // As in T-SQL, a derived table needs an alias; the check runs after the alias has been
        // read.
        if (t.derived && t.alias.empty()) unsupported("derived table without an alias");
        return t;
    }

    // ---- INSERT / UPDATE / DELETE ------------------------------------------------

    std::unique_ptr<Insert> insert() {
        expectWord("insert");
        // INTO is optional, as in T-SQL.
        acceptWord("into");
        auto ins = std::make_unique<Insert>();
        ins->table = tableName();
        if (accept("(")) {
            do {
                std::string col = name();
                // A qualified column t.c keeps only c.
                if (accept(".")) col = name();
                ins->columns.push_back(col);
            } while (accept(","));
            expect(")");
        }
        if (acceptWord("values")) {
            // Several rows may follow VALUES, each its own vector, as in VALUES (1, 2), (3, 4).
            do {
                expect("(");
                std::vector<ExprPtr> row;
                do row.push_back(expression());
                while (accept(","));
                expect(")");
                ins->rows.push_back(std::move(row));
            } while (accept(","));
        } else if (peek().isWord("select")) {
            ins->select = select();
        } else if (peek().kind == Token::Kind::Word) {
            unsupported("INSERT ... " + upper(peek().text));
        } else {
            syntaxError();
        }
        return ins;
    }

    std::unique_ptr<Update> update() {
        expectWord("update");
        auto up = std::make_unique<Update>();
        up->table = tableName();
        // A name between the table and SET can only be a table alias.
        if (isName(peek()) && !peek().isWord("set")) unsupported("UPDATE with a table alias");
        expectWord("set");
        do {
            Assignment a;
            a.column = name();
            if (accept(".")) a.column = name();
            if (peek().kind == Token::Kind::Symbol && peek().text.size() == 2 && peek().text[1] == '=' &&
                peek().text != "<=" && peek().text != ">=" && peek().text != "!=")
                unsupported("compound assignment " + peek().text);
            expect("=");
            a.value = expression();
            up->assignments.push_back(std::move(a));
        } while (accept(","));
        if (peek().isWord("from")) unsupported("UPDATE ... FROM");
        if (acceptWord("where")) up->where = expression();
        return up;
    }

    std::unique_ptr<Delete> remove() {
        expectWord("delete");
        // FROM is optional, so DELETE t WHERE ... and DELETE FROM t WHERE ... both parse; a second
        // FROM means the joined form.
        acceptWord("from");
        auto del = std::make_unique<Delete>();
        del->table = tableName();
        if (peek().isWord("from")) unsupported("DELETE ... FROM ... JOIN");
        if (isName(peek())) unsupported("DELETE with a table alias");
        if (acceptWord("where")) del->where = expression();
        return del;
    }

    // ---- expressions ---------------------------------------------------------------

    ExprPtr expression() {
        // Each full expression costs one level, so every parenthesised expression in primary()
        // adds one more.
        const Nesting nesting(*this);
        return disjunction();
    }

    ExprPtr disjunction() {
        ExprPtr left = conjunction();
        if (!peek().isWord("or")) return left;
        // OR, like AND below, builds one n-ary node instead of a chain: a OR b OR c is one Or with
        // three args and adds no nesting. The node's offset is its first operand's.
        auto e = make(ExprKind::Or, left->offset);
        e->args.push_back(std::move(left));
        while (acceptWord("or")) e->args.push_back(conjunction());
        return e;
    }

    ExprPtr conjunction() {
        ExprPtr left = negation();
        if (!peek().isWord("and")) return left;
        auto e = make(ExprKind::And, left->offset);
        e->args.push_back(std::move(left));
        while (acceptWord("and")) e->args.push_back(negation());
        return e;
    }

    ExprPtr negation() {
        // NOT binds looser than comparisons: NOT a = b negates the whole comparison. Each NOT
        // recurses and so costs a level.
        if (peek().isWord("not")) {
            const Nesting nesting(*this);
            auto e = make(ExprKind::Not, next().offset);
            e->args.push_back(negation());
            return e;
        }
        return predicate();
    }

    ExprPtr predicate() {
        if (peek().isWord("exists")) {
            auto e = make(ExprKind::Exists, next().offset);
            expect("(");
            e->select = select();
            expect(")");
            return e;
        }
        // Only one comparison is taken per predicate: in a = b = c the second '=' is left unread
        // and later fails as a syntax error.
        ExprPtr left = additive();
        const Token& t = peek();
        static constexpr std::string_view kCompare[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
        for (auto op : kCompare) {
            if (t.isSymbol(op)) {
                next();
                if (peek().isWord("any") || peek().isWord("all") || peek().isWord("some"))
                    unsupported("comparison with " + upper(peek().text));
                auto e = make(ExprKind::Compare, left->offset);
                // The forms are normalised: != becomes <>, a !< b becomes a >= b, and a !> b
                // becomes a <= b.
                e->op = op == "!=" ? "<>" : op == "!<" ? ">=" : op == "!>" ? "<=" : std::string(op);
                e->args.push_back(std::move(left));
                e->args.push_back(additive());
                return e;
            }
        }
        // After IS only [NOT] NULL is accepted.
        if (t.isWord("is")) {
            next();
            auto e = make(ExprKind::IsNull, left->offset);
            e->negated = acceptWord("not");
            expectWord("null");
            e->args.push_back(std::move(left));
            return e;
        }
        bool negated = false;
        // NOT is taken here only when IN, BETWEEN or LIKE follows, as in a NOT IN (...); a leading
        // NOT was already handled by negation().
        if (t.isWord("not") && (peek(1).isWord("in") || peek(1).isWord("between") || peek(1).isWord("like"))) {
            next();
            negated = true;
        }
        if (acceptWord("in")) {
            expect("(");
            ExprPtr e;
            if (peek().isWord("select")) {
                e = make(ExprKind::InSelect, left->offset);
                e->args.push_back(std::move(left));
                e->select = select();
            } else {
                // args[0] is the tested value and the rest are the list items, so x IN (1, 2)
                // gives [x, 1, 2].
                e = make(ExprKind::InList, left->offset);
                e->args.push_back(std::move(left));
                do e->args.push_back(expression());
                while (accept(","));
            }
            expect(")");
            e->negated = negated;
            return e;
        }
        if (acceptWord("between")) {
            auto e = make(ExprKind::Between, left->offset);
            e->negated = negated;
            e->args.push_back(std::move(left));
            // The bounds are parsed at the additive level, so the AND between them is not taken as
            // a logical AND: x BETWEEN 1 AND 5 gives args [x, 1, 5].
            e->args.push_back(additive());
            expectWord("and");
            e->args.push_back(additive());
            return e;
        }
        if (acceptWord("like")) {
            auto e = make(ExprKind::Like, left->offset);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            if (peek().isWord("escape")) unsupported("LIKE ... ESCAPE");
            return e;
        }
        if (negated) syntaxError();
        return left;
    }

    ExprPtr binary(ExprPtr left, const std::string& op, ExprPtr right) {
        auto e = make(ExprKind::Binary, left->offset);
        e->op = op;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return e;
    }

    ExprPtr additive() {
        ExprPtr left = multiplicative();
        // Each operator puts the terms before it one level deeper in the tree.
        Nesting chain(*this, 0);
        // '||' has the same precedence as + and -. Left-associative: a - b - c becomes (a - b) -
        // c, and each operator adds a level, so a chain of more than kMaxNesting operators is
        // refused.
        for (;;) {
            const Token& t = peek();
            if (t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("||")) {
                chain.add(1);
                const std::string op = next().text;
                left = binary(std::move(left), op, multiplicative());
            } else if (t.isSymbol("&") || t.isSymbol("|") || t.isSymbol("^")) {
                unsupported("bitwise operator " + t.text);
            } else {
                return left;
            }
        }
    }

    ExprPtr multiplicative() {
        ExprPtr left = unary();
        Nesting chain(*this, 0);
        // Same left-associative chaining as additive(): a * b / c becomes (a * b) / c, one level
        // per operator.
        while (peek().isSymbol("*") || peek().isSymbol("/") || peek().isSymbol("%")) {
            chain.add(1);
            const std::string op = next().text;
            left = binary(std::move(left), op, unary());
        }
        return left;
    }

    ExprPtr unary() {
        // Signs recurse, so - -x nests two Unary nodes and costs two levels.
        if (peek().isSymbol("-") || peek().isSymbol("+")) {
            const Nesting nesting(*this);
            const Token& t = next();
            auto e = make(ExprKind::Unary, t.offset);
            e->op = t.text;
            e->args.push_back(unary());
            return e;
        }
        if (peek().isSymbol("~")) unsupported("bitwise operator ~");
        ExprPtr e = primary();
        if (peek().isWord("collate")) unsupported("COLLATE");
        return e;
    }

    TypeName typeName() {
        TypeName t;
        if (peek().kind != Token::Kind::Word && peek().kind != Token::Kind::QuotedName) syntaxError();
        // Type names are lowercased, and DOUBLE PRECISION is merged into one name.
        t.name = lowerAscii(next().text);
        if (t.name == "double" && peek().isWord("precision")) next(), t.name = "double precision";
        if (accept("(")) {
            do {
                // MAX is stored as -1, so varchar(max) gives args [-1] and decimal(10, 2) gives
                // [10, 2].
                if (peek().isWord("max")) {
                    next();
                    t.args.push_back(-1);
                } else if (peek().kind == Token::Kind::Number) {
                    t.args.push_back(std::stoi(next().text));
                } else {
                    syntaxError();
                }
            } while (accept(","));
            expect(")");
        }
        return t;
    }

    ExprPtr primary() {
        const Token& t = peek();
        switch (t.kind) {
            case Token::Kind::Number: {
                auto e = make(ExprKind::Number, t.offset);
                e->text = next().text;
                return e;
            }
            case Token::Kind::String: {
                auto e = make(ExprKind::String, t.offset);
                e->text = next().text;
                return e;
            }
            case Token::Kind::Parameter: {
                auto e = make(ExprKind::Parameter, next().offset);
                // '?' parameters are numbered 0, 1, 2, ... in the order they are read.
                e->index = parameters_++;
                return e;
            }
            case Token::Kind::Variable: unsupported("variable " + t.text);
            case Token::Kind::Symbol: {
                if (!t.isSymbol("(")) syntaxError();
                next();
                if (peek().isWord("select")) {
                    auto e = make(ExprKind::Subquery, t.offset);
                    e->select = select();
                    expect(")");
                    return e;
                }
                // A parenthesised expression returns its inner node, so the parentheses leave no
                // node in the tree, only the level charged by expression().
                ExprPtr inner = expression();
                expect(")");
                return inner;
            }
            case Token::Kind::End: syntaxError();
            case Token::Kind::Word:
            case Token::Kind::QuotedName: break;
        }
        const std::size_t at = t.offset;
        if (t.kind == Token::Kind::Word) {
            if (t.isWord("null")) {
                next();
                return make(ExprKind::Null, at);
            }
            if (t.isWord("case")) return caseExpression();
            if (t.isWord("cast") && peek(1).isSymbol("(")) {
                next();
                next();
                // CAST(x AS t) and CONVERT(t, x[, style]) build the same Cast node; CONVERT's
                // optional style becomes args[1].
                auto e = make(ExprKind::Cast, at);
                e->args.push_back(expression());
                expectWord("as");
                e->typeName = typeName();
                expect(")");
                return e;
            }
            if ((t.isWord("convert") || t.isWord("try_convert")) && peek(1).isSymbol("(")) {
                if (t.isWord("try_convert")) unsupported("TRY_CONVERT");
                next();
                next();
                auto e = make(ExprKind::Cast, at);
                e->typeName = typeName();
                expect(",");
                e->args.push_back(expression());
                if (accept(",")) e->args.push_back(expression());
                expect(")");
                return e;
            }
            if (t.isWord("current_timestamp")) {
                // CURRENT_TIMESTAMP becomes a call to getdate with no arguments.
                next();
                auto e = make(ExprKind::Call, at);
                e->text = "getdate";
                return e;
            }
            // LEFT and RIGHT are reserved for joins, but before '(' they are function calls; any
            // other reserved word reaching here is a syntax error.
            if (peek(1).isSymbol("(") && (!reserved(t) || t.isWord("left") || t.isWord("right")))
                return call();
            if (reserved(t)) syntaxError();
        }
        // A column: name, qualifier.name or schema.table.name.
        std::vector<std::string> parts{next().text};
        // Only the last two parts are kept: for s.t.c, text is c and qualifier is t.
        while (peek().isSymbol(".") && isName(peek(1))) {
            next();
            parts.push_back(next().text);
        }
        auto e = make(ExprKind::Column, at);
        e->text = parts.back();
        if (parts.size() >= 2) e->qualifier = parts[parts.size() - 2];
        return e;
    }

    ExprPtr call() {
        const Token& t = next();
        auto e = make(ExprKind::Call, t.offset);
        e->text = lowerAscii(t.text);
        expect("(");
        // These four functions take a bare or quoted date part first, stored in op rather than as
        // an expression: DATEADD(day, 1, d) gives op "day" and args [1, d].
        if (e->text == "datediff" || e->text == "dateadd" || e->text == "datepart" || e->text == "datename") {
            e->kind = ExprKind::DatePartCall;
            if (peek().kind == Token::Kind::Word || peek().kind == Token::Kind::String) e->op = next().text;
            else syntaxError();
            while (accept(",")) e->args.push_back(expression());
            expect(")");
            return e;
        }
        // COUNT(*) sets star and f() leaves args empty. DISTINCT or ALL may come before the
        // arguments, as in COUNT(DISTINCT x).
        if (accept("*")) {
            e->star = true;
            expect(")");
        } else if (!accept(")")) {
            if (acceptWord("distinct")) e->distinct = true;
            else acceptWord("all");
            do e->args.push_back(expression());
            while (accept(","));
            expect(")");
        }
        if (peek().isWord("over")) unsupported("window function " + e->text + "() OVER");
        return e;
    }

    ExprPtr caseExpression() {
        auto e = make(ExprKind::Case, next().offset);
        // Args are laid out flat: the optional base (hasBase), then WHEN/THEN pairs, then the ELSE
        // value (hasElse). CASE x WHEN 1 THEN 'a' ELSE 'b' END gives [x, 1, 'a', 'b'].
        if (!peek().isWord("when")) {
            e->hasBase = true;
            e->args.push_back(expression());
        }
        if (!peek().isWord("when")) syntaxError();
        while (acceptWord("when")) {
            e->args.push_back(expression());
            expectWord("then");
            e->args.push_back(expression());
        }
        if (acceptWord("else")) {
            e->hasElse = true;
            e->args.push_back(expression());
        }
        expectWord("end");
        return e;
    }

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    // Count of '?' read so far; it is also the next parameter's index.
    int parameters_ = 0;
    // Current depth of all Nesting guards alive; it is checked against kMaxNesting.
    int nesting_ = 0;
};

}  // namespace

// Each call builds a new Parser, so parameter numbering and nesting start at zero for every
// statement.
Statement parseStatement(std::string_view sql) { return Parser(sql).statement(); }

Statement parseViewDefinition(std::string_view sql) { return Parser(sql).view(); }

}  // namespace db::sqlite
