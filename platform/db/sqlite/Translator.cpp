/*
 * Translates one T-SQL statement into SQLite SQL by walking its parsed syntax tree with an Emitter
 * that types each expression against the schema. Translator::translate parses the text, hands the
 * Statement to Emitter::statement, and copies the parameter count and the clock flag into the
 * Translation. statement dispatches to insert, update, remove or select; select writes each core
 * of a set operation through selectCore, which builds a Scope from addSource for each FROM item
 * before emitting the column list, WHERE, GROUP BY, HAVING, ORDER BY and LIMIT. For INSERT ...
 * SELECT, the storeTypes_ member carries the target columns' types down to the first select core,
 * which clears it on entry.
 */
#include "platform/db/sqlite/Translator.h"

#include "platform/db/Error.h"
#include "platform/db/sqlite/Emitter.h"
#include "platform/db/sqlite/Parser.h"

namespace db::sqlite {

using namespace ast;

// ---- Translator --------------------------------------------------------------

Translation Translator::translate(std::string_view tsql) const {
    const Statement s = parseStatement(tsql);
    // A new Emitter on each call, so readsClock and storeTypes_ start unset for every statement
    // while translate stays const.
    Emitter emitter(schema_);
    Translation t = emitter.statement(s);
    t.parameterCount = s.parameterCount;
    // readsClock is whatever the emitter recorded while writing; a getdate() anywhere in the
    // statement sets it.
    t.readsClock = emitter.readsClock;
    return t;
}

void Translator::typeView(const std::string& viewSql, TableInfo& view) const {
    // Views are written in SQLite's dialect by the schema; their expression
    // columns have no declared type, so the definition is typed instead.
    // Anything the parser does not follow leaves the columns as they were.
    try {
        const Statement s = parseViewDefinition(viewSql);
        Emitter emitter(schema_);
        // The view text is already SQLite SQL, so the emitter is told to read it in that dialect.
        emitter.nativeDialect = true;
        const WrittenSelect ws = emitter.select(*s.select, nullptr);
        // Columns are paired by position, so a definition whose column list is not fully known, or
        // whose length differs from the view's, changes nothing; otherwise only types still
        // unknown are filled in.
        if (!ws.columnsKnown || ws.columns.size() != view.columns.size()) return;
        for (std::size_t i = 0; i < view.columns.size(); ++i)
            if (!view.columns[i].type.isKnown()) view.columns[i].type = ws.columns[i].type;
    } catch (const std::exception&) {
    }
}

// ---- statements ----------------------------------------------------------------

Translation Emitter::statement(const Statement& s) {
    switch (s.kind) {
        case Statement::Kind::Select: {
            // nullptr: a top-level SELECT has no outer scope for correlated names.
            const WrittenSelect ws = select(*s.select, nullptr);
            Translation t;
            t.sql = ws.sql;
            t.returnsRows = true;
            // A * over a table missing from the schema leaves the columns unknown; then
            // columnNames and columnKinds stay empty.
            if (ws.columnsKnown) {
                for (const auto& c : ws.columns) {
                    t.columnNames.push_back(c.name);
                    t.columnKinds.push_back(valueKindOf(c.type));
                }
            }
            return t;
        }
        case Statement::Kind::Insert: return insert(*s.insert);
        case Statement::Kind::Update: return update(*s.update);
        case Statement::Kind::Delete: return remove(*s.del);
    }
    // Reached only for a kind no case names; the Translation is empty.
    return {};
}

Translation Emitter::insert(const Insert& s) {
    const TableInfo* table = schema_.find(s.table);
    std::vector<std::string> names = s.columns;
    // With no column list, the table's columns in schema order are written out, so VALUES pair
    // with them by position; for a table missing from the schema the list stays empty.
    if (names.empty() && table)
        for (const auto& c : table->columns) names.push_back(c.name);
    std::vector<SqlType> types;
    for (const auto& n : names) {
        const ColumnInfo* c = table ? table->find(n) : nullptr;
        // SqlType::unknown() when the table or column is missing from the schema.
        types.push_back(c ? c->type : SqlType::unknown());
    }

    Translation t;
    t.sql = "INSERT INTO " + identifier(s.table);
    if (!names.empty()) {
        t.sql += " (";
        for (std::size_t i = 0; i < names.size(); ++i) t.sql += (i ? ", " : "") + identifier(names[i]);
        t.sql += ")";
    }
    const Scope scope;
    if (!s.rows.empty()) {
        t.sql += " VALUES ";
        for (std::size_t r = 0; r < s.rows.size(); ++r) {
            const auto& row = s.rows[r];
            // Each row's size must equal the column count; e.g. columns (a, b, c) with VALUES (1,
            // 2) has fewer values and gets the "more columns" message. With an empty name list no
            // row is checked.
            if (!names.empty() && row.size() != names.size())
                throw Error(kErrCommand, "SQLite",
                            row.size() < names.size()
                                ? "There are more columns in the INSERT statement than values specified in the "
                                  "VALUES clause."
                                : "There are fewer columns in the INSERT statement than values specified in the "
                                  "VALUES clause.");
            t.sql += r ? ", (" : "(";
            for (std::size_t i = 0; i < row.size(); ++i) {
                const Written v = expr(*row[i], scope);
                // Each value goes through store with its target column's type; when names is
                // empty, types is too, so values are written unconverted.
                t.sql += (i ? ", " : "") + (i < types.size() ? store(v, types[i]) : v.sql);
            }
            t.sql += ")";
        }
    } else {
        // A UNION or other set operation as the source is refused.
        if (s.select->cores.size() != 1) unsupported("INSERT ... SELECT with a set operation");
        // Set only around this call: selectCore takes and clears it, so derived tables and
        // subqueries inside the SELECT do not see the target types.
        storeTypes_ = &types;
        const WrittenSelect ws = select(*s.select, nullptr);
        storeTypes_ = nullptr;
        t.sql += " " + ws.sql;
    }
    return t;
}

Translation Emitter::update(const Update& s) {
    const TableInfo* table = schema_.find(s.table);
    Scope scope;
    Source src;
    src.alias = s.table;
    src.table = s.table;
    if (table) {
        src.columns = table->columns;
        src.known = true;
    }
    // The updated table is the only source, under its own name, so bare and table-qualified names
    // in SET and WHERE resolve; for a table missing from the schema src.known stays false.
    scope.sources.push_back(src);

    Translation t;
    t.sql = "UPDATE " + identifier(s.table) + " SET ";
    for (std::size_t i = 0; i < s.assignments.size(); ++i) {
        const auto& a = s.assignments[i];
        const ColumnInfo* c = table ? table->find(a.column) : nullptr;
        const Written v = expr(*a.value, scope);
        // The value is passed to store with its column's type, or SqlType::unknown() when the
        // column is not in the schema.
        t.sql += (i ? ", " : "") + identifier(a.column) + " = " + store(v, c ? c->type : SqlType::unknown());
    }
    if (s.where) t.sql += " WHERE " + condition(*s.where, scope);
    return t;
}

Translation Emitter::remove(const Delete& s) {
    const TableInfo* table = schema_.find(s.table);
    Scope scope;
    Source src;
    src.alias = s.table;
    src.table = s.table;
    if (table) {
        src.columns = table->columns;
        src.known = true;
    }
    // As in update, the table is the only source the WHERE condition can name.
    scope.sources.push_back(src);
    Translation t;
    t.sql = "DELETE FROM " + identifier(s.table);
    if (s.where) t.sql += " WHERE " + condition(*s.where, scope);
    return t;
}

// ---- SELECT ----------------------------------------------------------------------

WrittenSelect Emitter::select(const Select& s, const Scope* parent) {
    WrittenSelect out;
    const bool compound = s.cores.size() > 1;
    bool deduplicates = false;
    // Any operator other than UNION ALL removes duplicates, so every core then collates its text
    // columns for the comparison.
    for (const auto& op : s.setOps)
        if (op != "UNION ALL") deduplicates = true;

    for (std::size_t i = 0; i < s.cores.size(); ++i) {
        const SelectCore& c = s.cores[i];
        std::vector<ColumnInfo> columns;
        bool known = true;
        // A single core takes the ORDER BY itself; in a compound it is appended after all cores
        // instead.
        std::string core =
            selectCore(c, parent, columns, known, deduplicates, compound ? nullptr : &s.orderBy);
        // TOP in one arm of a UNION limits that arm only.
        if (compound && c.top) core = "SELECT * FROM (" + core + ")";
        if (i == 0) {
            out.columns = columns;
            out.columnsKnown = known;
            out.sql = core;
        } else {
            // Names come from the first core; later cores only combine types through dominantType,
            // and only when their column counts match.
            if (columns.size() == out.columns.size())
                for (std::size_t k = 0; k < columns.size(); ++k)
                    out.columns[k].type = dominantType(out.columns[k].type, columns[k].type);
            // setOps[i - 1] is the operator between core i - 1 and core i.
            out.sql += " " + s.setOps[i - 1] + " " + core;
        }
    }
    if (compound && !s.orderBy.empty()) {
        // The ORDER BY of a UNION names the result columns.
        Scope scope;
        scope.parent = parent;
        // ORDER BY resolves against the combined result columns, not any core's sources.
        scope.resultColumns = &out.columns;
        out.sql += orderBy(s.orderBy, scope);
    }
    return out;
}

std::string Emitter::selectCore(const SelectCore& c, const Scope* parent, std::vector<ColumnInfo>& columns,
                                bool& known, bool collateText, const std::vector<OrderItem>* order) {
    // Only this level's result columns are stored (not those of its derived
    // tables or subqueries).
    const std::vector<SqlType>* storeTypes = storeTypes_;
    storeTypes_ = nullptr;

    Scope scope;
    scope.parent = parent;
    std::string from;
    // Sources are added in FROM order, so an ON condition sees its own source and the earlier ones
    // only.
    for (const auto& t : c.from) addSource(scope, t, parent, from);

    std::string list;
    auto append = [&](const std::string& item) { list += (list.empty() ? "" : ", ") + item; };
    for (const auto& rc : c.columns) {
        // A * expands to every source's columns, or t.* to the matching alias's; a source with
        // unknown columns, or a qualifier that matches nothing, marks the whole list unknown.
        if (rc.expr->kind == ExprKind::Star) {
            const std::string& q = rc.expr->qualifier;
            bool matched = false;
            for (const auto& src : scope.sources) {
                if (!q.empty() && !equalsIgnoreCase(src.alias, q)) continue;
                matched = true;
                if (!src.known) known = false;
                for (const auto& col : src.columns) columns.push_back(col);
            }
            if (!q.empty() && !matched) known = false;
            if (storeTypes) unsupported("INSERT ... SELECT *");
            append(q.empty() ? "*" : identifier(q) + ".*");
            continue;
        }
        Written w = expr(*rc.expr, scope);
        // The alias wins; otherwise a plain column reference keeps its column's name and any other
        // expression stays unnamed ("").
        const std::string name =
            !rc.alias.empty() ? rc.alias : (w.column && rc.expr->kind == ExprKind::Column ? rc.expr->text : "");
        std::string sql = w.sql;
        const std::size_t index = columns.size();
        // Result columns pair with INSERT targets by position; e.g. INSERT INTO t (a, b) SELECT x,
        // y stores x with a's type and y with b's.
        if (storeTypes && index < storeTypes->size()) sql = store(w, (*storeTypes)[index]);
        // DISTINCT and UNION compare texts under the collation too.
        else if ((collateText || c.distinct) && w.type.is(SqlType::Kind::Text)) sql = collated(w);
        columns.push_back({name, w.type});
        // Named explicitly, so a derived table's columns keep their names
        // whatever the expression became.
        append(name.empty() ? sql : sql + " AS " + identifier(name));
    }

    std::string sql = c.distinct ? "SELECT DISTINCT " : "SELECT ";
    sql += list + from;
    if (c.where) sql += " WHERE " + condition(*c.where, scope);
    if (!c.groupBy.empty()) {
        sql += " GROUP BY ";
        for (std::size_t i = 0; i < c.groupBy.size(); ++i) {
            const Written g = expr(*c.groupBy[i], scope);
            // Text grouping keys are collated, so groups form under the same collation as the
            // other comparisons.
            sql += (i ? ", " : "") + (g.type.is(SqlType::Kind::Text) ? collated(g) : g.sql);
        }
    }
    if (c.having) sql += " HAVING " + condition(*c.having, scope);
    if (order && !order->empty()) {
        // Result columns are visible only while ORDER BY is written, then hidden again before TOP.
        scope.resultColumns = &columns;
        sql += orderBy(*order, scope);
        scope.resultColumns = nullptr;
    }
    if (c.top) {
        const Written n = expr(*c.top, scope);
        // TOP n becomes a LIMIT written after ORDER BY, the order SQLite's grammar takes.
        sql += " LIMIT " + n.sql;
    }
    return sql;
}

std::string Emitter::orderBy(const std::vector<OrderItem>& items, const Scope& scope) {
    std::string sql = " ORDER BY ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Written w = expr(*items[i].expr, scope);
        std::string item = w.sql;
        // A numeric literal such as ORDER BY 2 is written as its bare value, so SQLite reads it as
        // the second result column.
        if (w.literal == Written::Literal::Number) item = w.value;  // a result column's position
        else if (w.type.is(SqlType::Kind::Text)) item = collated(w);
        sql += (i ? ", " : "") + item + (items[i].descending ? " DESC" : "");
    }
    return sql;
}

void Emitter::addSource(Scope& scope, const TableRef& t, const Scope* parent, std::string& sql) {
    switch (t.join) {
        case JoinKind::First: sql += " FROM "; break;
        case JoinKind::Comma: sql += ", "; break;
        case JoinKind::Inner: sql += " JOIN "; break;
        case JoinKind::Left: sql += " LEFT JOIN "; break;
        case JoinKind::Right: sql += " RIGHT JOIN "; break;
        case JoinKind::Full: sql += " FULL JOIN "; break;
        case JoinKind::Cross: sql += " CROSS JOIN "; break;
    }
    Source src;
    if (t.derived) {
        // A derived table is written with the outer scope, not this one, so it cannot name the
        // sources beside it in the same FROM.
        const WrittenSelect ws = select(*t.derived, parent);
        src.columns = ws.columns;
        src.known = ws.columnsKnown;
        src.alias = t.alias;
        sql += "(" + ws.sql + ") AS " + identifier(t.alias);
    } else {
        src.table = t.name;
        // Without an alias, the table is referred to by its own name.
        src.alias = t.alias.empty() ? t.name : t.alias;
        // A table missing from the schema leaves src.known false, which marks any * over it
        // unknown.
        if (const TableInfo* info = schema_.find(t.name)) {
            src.columns = info->columns;
            src.known = true;
        }
        sql += identifier(t.name);
        if (!t.alias.empty()) sql += " AS " + identifier(t.alias);
    }
    scope.sources.push_back(std::move(src));
    if (t.on) sql += " ON " + condition(*t.on, scope);
}

}  // namespace db::sqlite
