// Queries: WITH, set operators, SELECT with its FROM items and joins,
// ORDER BY, and the errors of the translator.
#include "parser.h"

#include "connection.h"
#include "engine_limits.h"

#include <QSet>

namespace rg::sql::syntax {

// Every rejected construct stops parsing with error 900, naming the construct in the message.
void unsupported(const QString& what)
{
    throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (not supported: %1)").arg(what));
}

// Error 933 is used for every syntax error. It quotes the offending token's text, or says end of
// statement at Tok::End.
void syntaxError(const Token& t, const QString& expected)
{
    QString near = t.kind == Tok::End ? QStringLiteral("end of statement") : QStringLiteral("\"%1\"").arg(t.text);
    throw Error(933, QStringLiteral("ORA-00933: SQL command not properly ended (expected %1 near %2)").arg(expected, near));
}

// Only these words stop an unquoted identifier from being taken as an alias without AS. So 'SELECT
// a b FROM t' aliases a as B, while 'SELECT a FROM t' leaves FROM for parseCore.
bool Parser::reserved(const QString& w)
{
    static const QSet<QString> r = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
        QStringLiteral("ORDER"), QStringLiteral("UNION"), QStringLiteral("MINUS"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
        QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("INNER"),
        QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("OUTER"), QStringLiteral("AND"), QStringLiteral("OR"),
        QStringLiteral("NOT"), QStringLiteral("CONNECT"), QStringLiteral("START"), QStringLiteral("SET"), QStringLiteral("VALUES"),
        QStringLiteral("INTO"), QStringLiteral("USING"), QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
        QStringLiteral("END"), QStringLiteral("AS"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("FOR"), QStringLiteral("WITH"), QStringLiteral("NATURAL"), QStringLiteral("RETURNING"),
        QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("NULLS"), QStringLiteral("BY"), QStringLiteral("DISTINCT"),
        QStringLiteral("CASE"), QStringLiteral("EXISTS"), QStringLiteral("PRIOR"), QStringLiteral("MODEL"), QStringLiteral("PIVOT"),
    };
    return r.contains(w);
}

// name ::= ident { "." ident }
Name Parser::parseName()
{
    Name n;
    auto one = [&] {
        const Token& t = peek();
        // Unquoted parts arrive upper-cased from the lexer; quoted parts keep their case, and
        // quoted records which is which.
        if (t.kind == Tok::Ident) { n.parts << t.text; n.quoted.push_back(false); next(); return; }
        if (t.kind == Tok::QIdent) { n.parts << t.text; n.quoted.push_back(true); next(); return; }
        syntaxError(t, QStringLiteral("a name"));
    };
    one();
    // A dot is consumed only when an identifier follows it, so 't.*' leaves '.' and '*' for
    // parsePrimary's star case.
    while (peek().isOp(".") && (peek(1).kind == Tok::Ident || peek(1).kind == Tok::QIdent)) {
        next();
        one();
    }
    return n;
}

QueryP Parser::parseQuery()
{
    // Each nested query, including WITH bodies and parenthesised terms, counts one level against
    // the engine's nesting bound.
    limits::NestingGuard nesting(depth_);
    auto q = std::make_unique<Query>();
    if (acceptKw("WITH")) {
        do {
            Name n = parseName();
            expectKw("AS");
            expectOp("(");
            QueryP sub = parseQuery();
            expectOp(")");
            // Each WITH entry is stored under the last part of its name.
            q->with.emplace_back(n.parts.last(), std::move(sub));
        } while (acceptOp(","));
    }
    q->terms.push_back(parseTerm());
    // Set operators are collected left to right, one per gap, so terms always holds one more entry
    // than ops. MINUS and EXCEPT both become EXCEPT.
    for (;;) {
        if (acceptKw("UNION")) {
            q->ops << (acceptKw("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
        } else if (acceptKw("MINUS") || acceptKw("EXCEPT")) {
            q->ops << QStringLiteral("EXCEPT");
        } else if (acceptKw("INTERSECT")) {
            q->ops << QStringLiteral("INTERSECT");
        } else {
            break;
        }
        q->terms.push_back(parseTerm());
    }
    // ORDER BY is read after all set terms, so it applies to the whole compound query. SIBLINGS is
    // accepted and ignored.
    if (peek().isKw("ORDER")) {
        next();
        acceptKw("SIBLINGS");
        expectKw("BY");
        q->order = parseOrderList();
    }
    // Both tokens are checked before any is consumed, so a FOR that is not followed by UPDATE is
    // left in place. OF columns are read and discarded.
    if (peek().isKw("FOR") && peek(1).isKw("UPDATE")) {
        next(); next();
        q->forUpdate = true;
        if (acceptKw("OF")) { parseName(); while (acceptOp(",")) parseName(); }
        q->nowait = acceptKw("NOWAIT");
    }
    return q;
}

Term Parser::parseTerm()
{
    Term t;
    if (peek().isOp("(")) {
        next();
        // A parenthesised term is a full query, so it may carry its own WITH, set operators and
        // ORDER BY.
        t.paren = parseQuery();
        expectOp(")");
        return t;
    }
    t.core = parseCore();
    return t;
}

std::vector<OrderItem> Parser::parseOrderList()
{
    std::vector<OrderItem> v;
    do {
        OrderItem o;
        o.e = parseExpr();
        if (acceptKw("DESC")) o.desc = true;
        else acceptKw("ASC");
        if (acceptKw("NULLS")) {
            // nulls is 0 when not given, 1 for NULLS FIRST and 2 for NULLS LAST.
            if (acceptKw("FIRST")) o.nulls = 1;
            else { expectKw("LAST"); o.nulls = 2; }
        }
        v.push_back(std::move(o));
    } while (acceptOp(","));
    return v;
}

std::unique_ptr<Core> Parser::parseCore()
{
    expectKw("SELECT");
    auto c = std::make_unique<Core>();
    // UNIQUE is treated as DISTINCT. ALL is accepted and changes nothing.
    if (acceptKw("DISTINCT") || acceptKw("UNIQUE")) c->distinct = true;
    else acceptKw("ALL");
    do {
        SelectItem it;
        it.e = parseExpr();
        // After AS any identifier is accepted, even a reserved word. Without AS only a quoted
        // identifier or a non-reserved word can become the alias.
        if (acceptKw("AS")) {
            const Token& a = next();
            if (a.kind != Tok::Ident && a.kind != Tok::QIdent) syntaxError(a, QStringLiteral("an alias"));
            it.alias = a.text;
            it.aliasQuoted = a.kind == Tok::QIdent;
        } else if (peek().kind == Tok::QIdent || (peek().kind == Tok::Ident && !reserved(peek().text))) {
            const Token& a = next();
            it.alias = a.text;
            it.aliasQuoted = a.kind == Tok::QIdent;
        }
        c->items.push_back(std::move(it));
    } while (acceptOp(","));
    // SELECT INTO is rejected before FROM, so the error names INTO instead of a syntax error.
    if (peek().isKw("INTO")) unsupported(QStringLiteral("SELECT INTO"));
    if (acceptKw("FROM")) {
        do {
            c->from.push_back(parseFromItem());
        } while (acceptOp(","));
    }
    if (acceptKw("WHERE")) c->where = parseExpr();
    // CONNECT BY and START WITH are rejected where they may appear, after WHERE.
    if (peek().isKw("CONNECT") || peek().isKw("START")) unsupported(QStringLiteral("CONNECT BY"));
    if (peek().isKw("GROUP")) {
        next();
        expectKw("BY");
        do c->groupBy.push_back(parseExpr()); while (acceptOp(","));
    }
    if (acceptKw("HAVING")) c->having = parseExpr();
    return c;
}

TableRef Parser::parseTableRef()
{
    TableRef t;
    if (peek().isOp("(")) {
        next();
        t.sub = parseQuery();
        expectOp(")");
    } else {
        t.name = parseName();
        // An '@' after a table name marks a database link and is rejected.
        if (peek().isOp("@")) unsupported(QStringLiteral("database links"));
    }
    if (acceptKw("AS")) {
        // After AS the next token is taken as the alias, whatever its kind.
        const Token& a = next();
        t.alias = a.text;
        t.aliasQuoted = a.kind == Tok::QIdent;
    } else if (peek().kind == Tok::QIdent || (peek().kind == Tok::Ident && !reserved(peek().text))) {
        const Token& a = next();
        t.alias = a.text;
        t.aliasQuoted = a.kind == Tok::QIdent;
    }
    return t;
}

FromItem Parser::parseFromItem()
{
    // Joins chain onto the first table reference of one FROM item, while items separated by commas
    // become separate FromItems.
    FromItem f;
    f.t = parseTableRef();
    for (;;) {
        QString type;
        // Join types are normalised: JOIN and INNER JOIN both give "JOIN", and LEFT [OUTER] JOIN
        // gives "LEFT JOIN".
        if (peek().isKw("JOIN")) { next(); type = QStringLiteral("JOIN"); }
        else if (peek().isKw("INNER") && peek(1).isKw("JOIN")) { next(); next(); type = QStringLiteral("JOIN"); }
        else if (peek().isKw("CROSS") && peek(1).isKw("JOIN")) { next(); next(); type = QStringLiteral("CROSS JOIN"); }
        else if (peek().isKw("LEFT") || peek().isKw("RIGHT") || peek().isKw("FULL")) {
            type = next().text;
            acceptKw("OUTER");
            expectKw("JOIN");
            type += QStringLiteral(" JOIN");
        } else if (peek().isKw("NATURAL")) {
            unsupported(QStringLiteral("NATURAL JOIN"));
        } else break;
        JoinItem j;
        j.type = type;
        j.t = parseTableRef();
        // ON and USING are both optional, so a CROSS JOIN, or any join without either clause,
        // keeps both empty. USING keeps only the last part of each name.
        if (acceptKw("ON")) j.on = parseExpr();
        else if (acceptKw("USING")) {
            expectOp("(");
            do j.usingCols << parseName().parts.last(); while (acceptOp(","));
            expectOp(")");
        }
        f.joins.push_back(std::move(j));
    }
    return f;
}

} // namespace rg::sql::syntax
