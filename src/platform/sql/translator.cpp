// Oracle SQL -> SQLite SQL.
//
// The text is parsed into a small syntax tree and printed again for SQLite:
// "(+)" joins become LEFT JOINs, ROWNUM limits become LIMIT, arithmetic and
// "||" go through functions with Oracle's value rules, NULLs sort as Oracle
// sorts them, schema-qualified names become the engine's table names, and
// named parameters become positional ones. This file reads the statements
// that are no DDL: queries, INSERT, UPDATE, DELETE, calls and blocks.
#include "statement_translator.h"

#include "connection.h"
#include "engine_limits.h"

namespace rg::sql {

// The default writes the whole resolved name through quoteIdent; objectSql is virtual, so a
// catalog for another engine can write names its own way.
QString CatalogView::objectSql(const QString& resolved) const { return syntax::quoteIdent(resolved); }

Translated translate(const QString& sql, const CatalogView& catalog)
{
    // The length is checked before any tokenizing, so an overlong text fails with ORA-00900 naming
    // the limit instead of being parsed.
    if (sql.size() > limits::kMaxStatementChars)
        throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (longer than %1 characters)").arg(limits::kMaxStatementChars));
    syntax::StatementTranslator st(sql, catalog);
    return st.run();
}

} // namespace rg::sql

namespace rg::sql::syntax {

Translated StatementTranslator::run()
{
    // One statement is read, then an optional ";"; any token after it is a syntax error, so
    // "SELECT 1; SELECT 2" is refused rather than running only the first.
    Translated t = statement();
    p_.acceptOp(";");
    if (!p_.atEnd()) syntaxError(p_.peek(), QStringLiteral("end of statement"));
    return t;
}

QString StatementTranslator::qualify(const Name& n, bool create)
{
    QString schema, name;
    // One-part names take the catalog's default schema and two-part names keep their own; three or
    // more parts are rejected through unsupported.
    if (n.size() == 1) { schema = cat_.defaultSchema(); name = n.parts[0]; }
    else if (n.size() == 2) { schema = n.parts[0]; name = n.parts[1]; }
    else unsupported(QStringLiteral("name %1").arg(n.parts.join(u'.')));
    if (!create) {
        // The default schema is not passed for a bare name: resolveTable gets an empty schema and
        // applies its own rule for unqualified names and synonyms.
        QString r = cat_.resolveTable(n.size() == 1 ? QString() : schema, name);
        // An empty result means no such object and is raised as ORA-00942 with the name as
        // written.
        if (r.isEmpty()) throw Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(n.parts.join(u'.')));
        return r;
    }
    // When creating, nothing is looked up: ORDERS under default schema SALES gives "SALES.ORDERS".
    return schema + u'.' + name;
}

Translated StatementTranslator::statement()
{
    const Token& t = p_.peek();
    // A leading "(" is a parenthesized query; any other non-word token is a syntax error.
    if (t.kind != Tok::Ident) {
        if (t.isOp("(") ) return query();
        syntaxError(t, QStringLiteral("a statement"));
    }
    // Dispatch is on the first word. The COMMIT, ROLLBACK, TRUNCATE and CALL branches consume it
    // here, and the other branches leave it for the method they call.
    const QString& w = t.text;
    if (w == QLatin1String("SELECT") || w == QLatin1String("WITH")) return query();
    if (w == QLatin1String("INSERT")) return insert();
    if (w == QLatin1String("UPDATE")) return update();
    if (w == QLatin1String("DELETE")) return remove();
    if (w == QLatin1String("BEGIN") || w == QLatin1String("DECLARE")) return block();
    // The optional WORK is consumed; the result carries only the kind and no SQL.
    if (w == QLatin1String("COMMIT")) { p_.next(); p_.acceptKw("WORK"); Translated r; r.kind = StmtKind::Commit; return r; }
    if (w == QLatin1String("ROLLBACK")) { p_.next(); p_.acceptKw("WORK"); Translated r; r.kind = StmtKind::Rollback; return r; }
    if (w == QLatin1String("CREATE")) return create();
    if (w == QLatin1String("DROP")) return drop();
    // TRUNCATE TABLE becomes a DELETE of every row with kind Delete; qualify runs with create
    // false, so the table must exist.
    if (w == QLatin1String("TRUNCATE")) {
        p_.next();
        p_.expectKw("TABLE");
        Translated r;
        r.kind = StmtKind::Delete;
        r.table = qualify(p_.parseName(), false);
        r.sql = QStringLiteral("DELETE FROM ") + cat_.objectSql(r.table);
        return r;
    }
    // The keyword is consumed here because call() starts at the routine name; block() calls call()
    // directly for a bare name.
    if (w == QLatin1String("CALL") || w == QLatin1String("EXEC") || w == QLatin1String("EXECUTE")) { p_.next(); return call(); }
    // MERGE and ALTER are recognized only so that the error names them instead of giving a plain
    // ORA-00900.
    if (w == QLatin1String("MERGE")) unsupported(QStringLiteral("MERGE"));
    if (w == QLatin1String("ALTER")) unsupported(QStringLiteral("ALTER"));
    throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement"));
}

Translated StatementTranslator::query()
{
    // Each statement gets its own Printer, whose params list fills as named parameters are printed
    // and is copied into the result as the positional order.
    Printer pr(cat_, src_);
    QueryP q = p_.parseQuery();
    Translated r;
    r.kind = StmtKind::Query;
    r.sql = pr.printQuery(*q, nullptr);
    // the server locks the rows itself (the embedded database takes its write lock when the query runs)
    if (cat_.postgres() && q->forUpdate) r.sql += q->nowait ? QStringLiteral(" FOR UPDATE NOWAIT") : QStringLiteral(" FOR UPDATE");
    r.params = pr.params;
    // The flags are set for both engines; on the embedded database the SQL carries no FOR UPDATE,
    // so these flags alone record the request.
    r.forUpdate = q->forUpdate;
    r.nowait = q->nowait;
    return r;
}

// DML targets keep an alias so that column references qualified by the
// table's bare name keep working.
QString StatementTranslator::dmlTarget(Name& name, QString& alias, QString& resolved)
{
    // The target must exist, since qualify runs with create false.
    resolved = qualify(name, false);
    // A quoted identifier or any non-reserved word after the table name is read as the alias.
    if (p_.peek().kind == Tok::QIdent || (p_.peek().kind == Tok::Ident && !Parser::reserved(p_.peek().text))) {
        alias = p_.next().text;
    }
    // Without an alias, the last name part is used: DELETE FROM SALES.ORDERS WHERE ORDERS.ID = 1
    // gets alias ORDERS, so ORDERS.ID still resolves.
    if (alias.isEmpty()) alias = name.parts.last();
    return cat_.objectSql(resolved) + QStringLiteral(" AS ") + quoteIdent(alias);
}

Translated StatementTranslator::insert()
{
    p_.next();
    p_.expectKw("INTO");
    Printer pr(cat_, src_);
    Translated r;
    r.kind = StmtKind::Insert;
    Name name = p_.parseName();
    r.table = qualify(name, false);
    // An INSERT alias is skipped and not printed; VALUES is excluded by name so that it is never
    // taken as an alias.
    if (p_.peek().kind == Tok::Ident && !Parser::reserved(p_.peek().text) && !p_.peek().isKw("VALUES")) p_.next(); // alias
    QString out = QStringLiteral("INSERT INTO ") + cat_.objectSql(r.table);
    // the server applies its columns' types itself
    const TableColumns* types = cat_.postgres() ? nullptr : cat_.tableColumns(r.table);
    QStringList targets; // the columns written, in order
    // A "(" followed by SELECT or WITH is a parenthesized source query, not a column list: INSERT
    // INTO T (SELECT ...) versus INSERT INTO T (A, B) VALUES ....
    if (p_.peek().isOp("(") && !(p_.peek(1).isKw("SELECT") || p_.peek(1).isKw("WITH"))) {
        p_.next();
        QStringList cols;
        do {
            Name c = p_.parseName();
            // Only the last part of a qualified column name is kept, both in the printed list and
            // in targets.
            cols << quoteIdent(c.parts.last());
            targets << c.parts.last();
        } while (p_.acceptOp(","));
        p_.expectOp(")");
        out += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
    } else if (types) {
        // Without a column list, targets are all the table's declared columns in order, so values
        // pair with them by position.
        targets = types->names;
    }
    if (p_.acceptKw("VALUES")) {
        p_.expectOp("(");
        std::vector<ExprP> vals;
        do vals.push_back(p_.parseExpr()); while (p_.acceptOp(","));
        p_.expectOp(")");
        QStringList printed;
        for (const auto& v : vals) printed << pr.operand(*v, nullptr);
        // storedValues pairs the printed values with targets by position and may add entries to
        // storeBinds for binds stored whole into a column.
        if (types) printed = storedValues(*types, targets, printed, r.storeBinds);
        out += QStringLiteral(" VALUES (") + printed.join(QStringLiteral(", ")) + u')';
    } else if (p_.startsQuery() || p_.peek().isOp("(")) {
        QueryP q;
        // The parentheses around a source query are consumed here and not printed.
        if (p_.peek().isOp("(")) { p_.next(); q = p_.parseQuery(); p_.expectOp(")"); }
        else q = p_.parseQuery();
        const QString rows = pr.printQuery(*q, nullptr);
        // resultTypes receives the printed SELECT text, so storedRows can use the declared types
        // of its result columns where the catalog knows them.
        out += u' ' + (types ? storedRows(*types, targets, rows, cat_.resultTypes(rows)) : rows);
    } else {
        syntaxError(p_.peek(), QStringLiteral("VALUES or SELECT"));
    }
    // RETURNING is checked after the source, so it is reported as unsupported rather than as a
    // syntax error at the end of the statement.
    if (p_.peek().isKw("RETURNING")) unsupported(QStringLiteral("RETURNING"));
    r.sql = out;
    r.params = pr.params;
    return r;
}

Translated StatementTranslator::update()
{
    p_.next();
    Printer pr(cat_, src_);
    Translated r;
    r.kind = StmtKind::Update;
    Name name = p_.parseName();
    QString alias;
    QString target = dmlTarget(name, alias, r.table);
    const TableColumns* types = cat_.postgres() ? nullptr : cat_.tableColumns(r.table);
    p_.expectKw("SET");
    QStringList sets;
    do {
        // A parenthesized target list takes one right side for several columns, either (A, B) =
        // (SELECT ...) or (A, B) = (x, y).
        if (p_.peek().isOp("(")) {
            p_.next();
            QStringList cols, targets;
            do {
                targets << p_.parseName().parts.last();
                cols << quoteIdent(targets.last());
            } while (p_.acceptOp(","));
            p_.expectOp(")");
            p_.expectOp("=");
            // The right side is a single operand, and it is handled by its node kind: subquery,
            // tuple, or anything else printed as it is.
            ExprP v = p_.parseUnary();
            QString value;
            if (types && v->k == Expr::Subq) {
                // The subquery's rows pass through storedRows for the listed columns and are
                // wrapped in parentheses again.
                value = u'(' + storedRows(*types, targets, pr.printQuery(*v->q, nullptr)) + u')';
            } else if (types && v->k == Expr::Tuple) {
                QStringList items;
                for (size_t i = 0; i < v->args.size(); ++i) {
                    const QString item = pr.expr(*v->args[i], nullptr);
                    // Tuple items beyond the number of columns are not converted: in (A, B) = (1,
                    // 2, 3), only 1 and 2 go through storedValue.
                    items << (qsizetype(i) < targets.size() ? storedValue(*types, targets[qsizetype(i)], item) : item);
                }
                value = u'(' + items.join(QStringLiteral(", ")) + u')';
            } else {
                value = pr.expr(*v, nullptr);
            }
            sets << u'(' + cols.join(QStringLiteral(", ")) + QStringLiteral(") = ") + value;
        } else {
            Name c = p_.parseName();
            p_.expectOp("=");
            ExprP v = p_.parseExpr();
            const QString value = pr.operand(*v, nullptr);
            sets << quoteIdent(c.parts.last()) + QStringLiteral(" = ") + (types ? storedValue(*types, c.parts.last(), value) : value);
        }
    } while (p_.acceptOp(","));
    QString out = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (p_.acceptKw("WHERE")) {
        ExprP w = p_.parseExpr();
        // Only the query printer turns "(+)" into LEFT JOINs, so the mark is refused in an
        // UPDATE's WHERE.
        if (Printer::hasOuterMark(*w)) unsupported(QStringLiteral("(+) in UPDATE"));
        out += QStringLiteral(" WHERE ") + pr.expr(*w, nullptr);
    }
    r.sql = out;
    r.params = pr.params;
    return r;
}

Translated StatementTranslator::remove()
{
    p_.next();
    // FROM is optional: DELETE ORDERS and DELETE FROM ORDERS give the same SQL.
    p_.acceptKw("FROM");
    Printer pr(cat_, src_);
    Translated r;
    r.kind = StmtKind::Delete;
    Name name = p_.parseName();
    QString alias;
    QString target = dmlTarget(name, alias, r.table);
    QString out = QStringLiteral("DELETE FROM ") + target;
    if (p_.acceptKw("WHERE")) {
        ExprP w = p_.parseExpr();
        out += QStringLiteral(" WHERE ") + pr.expr(*w, nullptr);
    }
    r.sql = out;
    r.params = pr.params;
    return r;
}

Translated StatementTranslator::call()
{
    Name n = p_.parseName();
    // The routine must be known before any argument is parsed; an unknown name gives PLS-00201
    // with the name as written.
    const RoutineInfo* ri = cat_.resolveRoutine(n.parts);
    if (!ri) throw Error(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(n.parts.join(u'.')));
    Printer pr(cat_, src_);
    std::vector<ExprP> args;
    if (p_.acceptOp("(")) {
        // An empty "()" gives zero arguments; a missing ")" fails in expectOp.
        if (!p_.peek().isOp(")")) do args.push_back(p_.parseExpr()); while (p_.acceptOp(","));
        p_.expectOp(")");
    }
    // Only the count is checked: a routine with minArgs 1 and maxArgs 2 called with 3 arguments
    // gets PLS-00306.
    if (int(args.size()) < ri->minArgs || int(args.size()) > ri->maxArgs)
        throw Error(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(ri->name));
    Translated r;
    r.kind = StmtKind::Call;
    r.routine = ri;
    // The SQL only evaluates the arguments, as one SELECT row with one column per argument; with
    // no arguments it stays empty and r.routine identifies what to run.
    r.sql = args.empty() ? QString() : QStringLiteral("SELECT ") + pr.list(args, nullptr);
    r.params = pr.params;
    return r;
}

Translated StatementTranslator::block()
{
    // DECLARE is rejected before BEGIN is expected.
    if (p_.peek().isKw("DECLARE")) unsupported(QStringLiteral("DECLARE sections"));
    p_.expectKw("BEGIN");
    Translated r;
    r.kind = StmtKind::Block;
    while (!p_.peek().isKw("END")) {
        // Running out of text before END is a syntax error that asks for END.
        if (p_.atEnd()) syntaxError(p_.peek(), QStringLiteral("END"));
        const Token& t = p_.peek();
        // "NULL;" is consumed and adds no step.
        if (t.isKw("NULL")) { p_.next(); p_.expectOp(";"); continue; }
        // Control structures, nested blocks and dynamic SQL are refused by their first word.
        if (t.isKw("BEGIN") || t.isKw("IF") || t.isKw("FOR") || t.isKw("LOOP") || t.isKw("WHILE") || t.isKw("EXCEPTION") ||
            t.isKw("DECLARE") || t.isKw("EXECUTE"))
            unsupported(QStringLiteral("PL/SQL %1").arg(t.text));
        Translated step;
        // SQL keywords go through statement(); any other first word is taken as a routine name, so
        // "P(1);" inside a block is a call without CALL.
        if (t.isKw("SELECT") || t.isKw("INSERT") || t.isKw("UPDATE") || t.isKw("DELETE") || t.isKw("COMMIT") || t.isKw("ROLLBACK"))
            step = statement();
        else
            step = call();
        if (step.kind == StmtKind::Query) unsupported(QStringLiteral("SELECT inside a block"));
        // Every step, the last one before END included, must end with ";".
        p_.expectOp(";");
        // The block's parameters merge the steps' names without duplicates in first-seen order:
        // steps using :A, :B and :A again give A, B, while each step keeps its own list.
        for (const QString& n : step.params) if (!r.params.contains(n)) r.params << n;
        r.steps.push_back(std::move(step));
    }
    // A ";" after END is left for run() to accept.
    p_.expectKw("END");
    return r;
}


} // namespace rg::sql::syntax
