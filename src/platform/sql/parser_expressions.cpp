// Expressions with Oracle's precedence: AND / OR chains, comparisons, IN,
// LIKE, BETWEEN, "||" and arithmetic chains, unary operators, and the
// primaries (literals, binds, CASE, CAST, EXTRACT, TRIM, calls with OVER).
#include "parser.h"

#include "engine_limits.h"

namespace rg::sql::syntax {

ExprP Parser::parseExpr()
{
    // Every nested expression counts one level, which bounds recursion through parentheses, CASE,
    // calls and subqueries.
    limits::NestingGuard nesting(depth_);
    return parseOr();
}

// "a OR b OR c" and "a AND b AND c" are one node over all their operands,
// however many there are.
ExprP Parser::parseLogicChain(const char* keyword, ExprP (Parser::*operand)())
{
    // The first operand is parsed before the keyword is checked, so a lone operand is returned as
    // is with no Logic node.
    ExprP first = (this->*operand)();
    if (!peek().isKw(keyword)) return first;
    // The node starts where its first operand starts; close sets its end at the last consumed
    // token. For example, 'a OR b OR c' becomes one OR node with three args.
    auto e = mk(Expr::Logic, first->srcBegin);
    e->text = QLatin1String(keyword);
    e->args.push_back(std::move(first));
    while (acceptKw(keyword)) e->args.push_back((this->*operand)());
    close(e.get());
    return e;
}
// OR takes AND expressions as operands, so AND binds tighter.
ExprP Parser::parseOr() { return parseLogicChain("OR", &Parser::parseAnd); }
ExprP Parser::parseAnd() { return parseLogicChain("AND", &Parser::parseNot); }
ExprP Parser::parseNot()
{
    if (peek().isKw("NOT")) {
        // NOT recurses into itself without going through parseExpr, so it counts its own nesting
        // level. 'NOT NOT x' nests two Unary nodes.
        limits::NestingGuard nesting(depth_);
        int b = peek().pos;
        next();
        auto e = mk(Expr::Unary, b);
        e->text = QStringLiteral("NOT");
        e->a = parseNot();
        close(e.get());
        return e;
    }
    return parseCompare();
}
ExprP Parser::parseCompare()
{
    if (peek().isKw("EXISTS")) {
        int b = peek().pos;
        next();
        expectOp("(");
        auto e = mk(Expr::Exists, b);
        e->q = parseQuery();
        expectOp(")");
        close(e.get());
        return e;
    }
    ExprP l = parseConcat();
    int b = l->srcBegin;
    const Token& t = peek();
    // Only one comparison is read. Its right side is parsed at the concat level, so AND and OR
    // stay with the callers.
    if (t.kind == Tok::Op && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("!=") ||
                              t.text == QLatin1String("^=") || t.text == QLatin1String("<") || t.text == QLatin1String(">") ||
                              t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
        QString op = next().text;
        // != and ^= are stored as <>, so later stages see a single not-equal operator.
        if (op == QLatin1String("!=") || op == QLatin1String("^=")) op = QStringLiteral("<>");
        auto e = mk(Expr::Binary, b);
        e->text = op;
        e->a = std::move(l);
        if (peek().isKw("ANY") || peek().isKw("SOME") || peek().isKw("ALL")) unsupported(QStringLiteral("ANY/ALL comparison"));
        e->b = parseConcat();
        close(e.get());
        return e;
    }
    bool neg = false;
    // NOT is consumed here only when IN, LIKE or BETWEEN follows. Otherwise it stays in place.
    if (peek().isKw("NOT") && (peek(1).isKw("IN") || peek(1).isKw("LIKE") || peek(1).isKw("BETWEEN"))) { next(); neg = true; }
    if (acceptKw("IS")) {
        auto e = mk(Expr::IsNull, b);
        e->neg = acceptKw("NOT");
        expectKw("NULL");
        e->a = std::move(l);
        close(e.get());
        return e;
    }
    if (acceptKw("LIKE")) {
        auto e = mk(Expr::Like, b);
        e->neg = neg;
        e->a = std::move(l);
        e->b = parseConcat();
        if (acceptKw("ESCAPE")) e->c = parseConcat();
        close(e.get());
        return e;
    }
    if (acceptKw("BETWEEN")) {
        auto e = mk(Expr::Between, b);
        e->neg = neg;
        e->a = std::move(l);
        // The bounds are parsed at the concat level, so the AND between them is read as part of
        // BETWEEN, not as a logical AND.
        e->b = parseConcat();
        expectKw("AND");
        e->c = parseConcat();
        close(e.get());
        return e;
    }
    if (acceptKw("IN")) {
        auto e = mk(Expr::In, b);
        e->neg = neg;
        e->a = std::move(l);
        expectOp("(");
        // IN takes a subquery when the parenthesis opens with SELECT or WITH, and otherwise a list
        // of expressions.
        if (startsQuery()) e->q = parseQuery();
        else do e->args.push_back(parseExpr()); while (acceptOp(","));
        expectOp(")");
        close(e.get());
        return e;
    }
    if (neg) syntaxError(peek(), QStringLiteral("IN, LIKE or BETWEEN"));
    return l;
}
// "||", "+", "-" share one level in Oracle, left to right; a chain of them
// is one node holding its operands and one operator per link.
ExprP Parser::parseConcat()
{
    // text gets one character per link, in order: 'a || b - c' gives args [a, b, c] and text "|-".
    ExprP first = parseMul();
    auto link = [this]() -> char {
        const Token& t = peek();
        return t.isOp("||") ? '|' : t.isOp("+") ? '+' : t.isOp("-") ? '-' : 0;
    };
    if (!link()) return first;
    auto e = mk(Expr::Chain, first->srcBegin);
    e->args.push_back(std::move(first));
    for (char op = link(); op; op = link()) {
        next();
        e->text += QLatin1Char(op);
        e->args.push_back(parseMul());
    }
    close(e.get());
    return e;
}
ExprP Parser::parseMul()
{
    // Same chain shape as parseConcat for '*' and '/', one level tighter.
    ExprP first = parseUnary();
    auto link = [this]() -> char {
        const Token& t = peek();
        return t.isOp("*") ? '*' : t.isOp("/") ? '/' : 0;
    };
    if (!link()) return first;
    auto e = mk(Expr::Chain, first->srcBegin);
    e->args.push_back(std::move(first));
    for (char op = link(); op; op = link()) {
        next();
        e->text += QLatin1Char(op);
        e->args.push_back(parseUnary());
    }
    close(e.get());
    return e;
}
ExprP Parser::parseUnary()
{
    if (peek().isOp("-") || peek().isOp("+")) {
        // Unary signs recurse into themselves, so each one counts a nesting level.
        limits::NestingGuard nesting(depth_);
        int b = peek().pos;
        QString op = next().text;
        ExprP inner = parseUnary();
        // A unary plus leaves no node.
        if (op == QLatin1String("+")) return inner;
        // A minus before a numeric literal is folded into the literal's text, so '-5' becomes
        // Number "-5" starting at the sign. Other operands get a Unary "-" node.
        if (inner->k == Expr::Number) {
            inner->text.prepend(u'-');
            inner->srcBegin = b;
            return inner;
        }
        auto e = mk(Expr::Unary, b);
        e->text = QStringLiteral("-");
        e->a = std::move(inner);
        close(e.get());
        return e;
    }
    if (peek().isKw("PRIOR")) unsupported(QStringLiteral("CONNECT BY"));
    return parsePrimary();
}

std::unique_ptr<WindowSpec> Parser::parseOver()
{
    auto w = std::make_unique<WindowSpec>();
    expectOp("(");
    if (acceptKw("PARTITION")) {
        expectKw("BY");
        do w->partition.push_back(parseExpr()); while (acceptOp(","));
    }
    if (acceptKw("ORDER")) {
        expectKw("BY");
        w->order = parseOrderList();
    }
    // A frame without BETWEEN sets only start and leaves end at its default.
    if (peek().isKw("ROWS") || peek().isKw("RANGE")) {
        auto f = std::make_unique<WindowFrame>();
        f->range = next().text == QLatin1String("RANGE");
        if (acceptKw("BETWEEN")) {
            f->between = true;
            f->start = parseFrameBound();
            expectKw("AND");
            f->end = parseFrameBound();
        } else {
            f->start = parseFrameBound();
        }
        w->frame = std::move(f);
    }
    expectOp(")");
    return w;
}

FrameBound Parser::parseFrameBound()
{
    FrameBound b;
    if (acceptKw("UNBOUNDED")) {
        if (acceptKw("PRECEDING")) b.kind = FrameBound::UnboundedPreceding;
        else { expectKw("FOLLOWING"); b.kind = FrameBound::UnboundedFollowing; }
        return b;
    }
    if (acceptKw("CURRENT")) {
        expectKw("ROW");
        b.kind = FrameBound::CurrentRow;
        return b;
    }
    // The offset is parsed at the concat level, so PRECEDING and FOLLOWING, and the AND of
    // BETWEEN, are left for the caller.
    b.offset = parseConcat();
    if (acceptKw("PRECEDING")) b.kind = FrameBound::Preceding;
    else { expectKw("FOLLOWING"); b.kind = FrameBound::Following; }
    return b;
}

ExprP Parser::parsePrimary()
{
    const Token& t = peek();
    int b = t.pos;
    if (t.kind == Tok::Number) {
        auto e = mk(Expr::Number, b);
        e->text = next().text;
        close(e.get());
        return e;
    }
    if (t.kind == Tok::String) {
        auto e = mk(Expr::String, b);
        e->text = next().text;
        close(e.get());
        return e;
    }
    if (t.kind == Tok::Bind) {
        auto e = mk(Expr::Bind, b);
        e->text = next().text;
        close(e.get());
        return e;
    }
    if (t.isOp("*")) {
        next();
        auto e = mk(Expr::Star, b);
        close(e.get());
        return e;
    }
    // A parenthesised list becomes a Tuple. A single parenthesised expression is also wrapped in a
    // one-argument Tuple, which keeps the parentheses in the tree.
    if (t.isOp("(")) {
        next();
        if (startsQuery()) {
            auto e = mk(Expr::Subq, b);
            e->q = parseQuery();
            expectOp(")");
            close(e.get());
            return e;
        }
        ExprP first = parseExpr();
        if (peek().isOp(",")) {
            auto e = mk(Expr::Tuple, b);
            e->args.push_back(std::move(first));
            while (acceptOp(",")) e->args.push_back(parseExpr());
            expectOp(")");
            close(e.get());
            return e;
        }
        expectOp(")");
        auto e = mk(Expr::Tuple, b);
        e->args.push_back(std::move(first));
        close(e.get());
        return e;
    }
    // NULL is an ordinary identifier token, so it is matched by its text here.
    if (t.kind == Tok::Ident && t.text == QLatin1String("NULL")) {
        next();
        auto e = mk(Expr::Null, b);
        close(e.get());
        return e;
    }
    if (t.kind == Tok::Ident && t.text == QLatin1String("CASE")) {
        next();
        auto e = mk(Expr::Case, b);
        // With no operand before WHEN, this is a searched CASE and a stays empty. args alternate
        // WHEN and THEN expressions in pairs.
        if (!peek().isKw("WHEN")) e->a = parseExpr();
        while (acceptKw("WHEN")) {
            e->args.push_back(parseExpr());
            expectKw("THEN");
            e->args.push_back(parseExpr());
        }
        if (acceptKw("ELSE")) e->b = parseExpr();
        expectKw("END");
        close(e.get());
        return e;
    }
    // The literal is rewritten as TO_DATE(text, mask). The mask node takes the keyword's start
    // position, since it has no source of its own.
    if (t.kind == Tok::Ident && (t.text == QLatin1String("DATE") || t.text == QLatin1String("TIMESTAMP")) && peek(1).kind == Tok::String) {
        // ANSI literals DATE '2021-01-01' and TIMESTAMP '2021-01-01 10:20:30[.fraction]';
        // the fraction of a second is read and left out (values hold whole seconds)
        QString kind = next().text;
        auto e = mk(Expr::Func, b);
        e->name.parts << QStringLiteral("TO_DATE");
        e->name.quoted.push_back(false);
        auto s = mk(Expr::String, peek().pos);
        s->text = next().text;
        e->args.push_back(std::move(s));
        auto f = mk(Expr::String, b);
        f->text = kind == QLatin1String("DATE") ? QStringLiteral("YYYY-MM-DD") : QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF");
        e->args.push_back(std::move(f));
        close(e.get());
        return e;
    }
    if (t.kind == Tok::Ident || t.kind == Tok::QIdent) {
        if (t.kind == Tok::Ident && t.text == QLatin1String("CAST") && peek(1).isOp("(")) {
            next(); next();
            auto e = mk(Expr::Cast, b);
            e->a = parseExpr();
            expectKw("AS");
            // the type with its size as written: "NUMBER(10,2)", "VARCHAR2(5)"
            QString type = next().text;
            // Size tokens are joined with single spaces: NUMBER(10,2) reads the tokens 10, ',' and
            // 2 and gives "NUMBER(10 , 2)".
            if (acceptOp("(")) {
                QStringList size;
                while (!atEnd() && !peek().isOp(")")) size << next().text;
                expectOp(")");
                type += u'(' + size.join(u' ') + u')';
            }
            e->text = type;
            expectOp(")");
            close(e.get());
            return e;
        }
        if (t.kind == Tok::Ident && t.text == QLatin1String("EXTRACT") && peek(1).isOp("(")) {
            next(); next();
            auto e = mk(Expr::Extract, b);
            // The field name is taken from whatever token follows the parenthesis.
            e->text = next().text;
            expectKw("FROM");
            e->a = parseExpr();
            expectOp(")");
            close(e.get());
            return e;
        }
        if (t.kind == Tok::Ident && t.text == QLatin1String("TRIM") && peek(1).isOp("(")) {
            next(); next();
            auto e = mk(Expr::Trim, b);
            e->text = QStringLiteral("BOTH");
            // For TRIM(c FROM x) the character goes to b and the source to a. For TRIM(LEADING
            // FROM x), first stays empty, so b is empty.
            if (peek().isKw("LEADING") || peek().isKw("TRAILING") || peek().isKw("BOTH")) e->text = next().text;
            ExprP first;
            if (!peek().isKw("FROM")) first = parseExpr();
            if (acceptKw("FROM")) {
                e->b = std::move(first); // the character to trim
                e->a = parseExpr();
            } else {
                e->a = std::move(first);
            }
            expectOp(")");
            close(e.get());
            return e;
        }
        Name n = parseName();
        // A name followed by (+) is an Oracle outer-join column marker.
        if (peek().isOp("(+)")) {
            next();
            auto e = mk(Expr::Col, b);
            e->name = std::move(n);
            e->outer = true;
            close(e.get());
            return e;
        }
        if (peek().isOp(".") && peek(1).isOp("*")) {
            next(); next();
            auto e = mk(Expr::Star, b);
            e->name = std::move(n);
            close(e.get());
            return e;
        }
        if (peek().isOp("(")) {
            next();
            auto e = mk(Expr::Func, b);
            e->name = std::move(n);
            // COUNT(*) sets starArg and takes no argument list. An empty list '()' leaves args
            // empty.
            if (acceptOp("*")) {
                e->starArg = true;
            } else if (!peek().isOp(")")) {
                if (acceptKw("DISTINCT")) e->distinct = true;
                else acceptKw("ALL");
                do {
                    e->args.push_back(parseExpr());
                    // '=>' after an argument marks a named argument and is rejected.
                    if (peek().isOp("=>")) unsupported(QStringLiteral("named arguments"));
                } while (acceptOp(","));
            }
            expectOp(")");
            if (peek().isKw("OVER")) {
                next();
                e->over = parseOver();
            } else if (peek().isKw("KEEP") || peek().isKw("WITHIN")) {
                unsupported(QStringLiteral("KEEP/WITHIN GROUP"));
            }
            close(e.get());
            return e;
        }
        auto e = mk(Expr::Col, b);
        e->name = std::move(n);
        close(e.get());
        return e;
    }
    // Every other token ends parsing with a syntax error.
    syntaxError(t, QStringLiteral("an expression"));
}

} // namespace rg::sql::syntax
