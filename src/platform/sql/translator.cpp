// Oracle SQL -> SQLite SQL.
//
// The text is parsed into a small syntax tree and printed again for SQLite:
// "(+)" joins become LEFT JOINs, ROWNUM limits become LIMIT, arithmetic and
// "||" go through functions with Oracle's value rules, NULLs sort as Oracle
// sorts them, schema-qualified names become the engine's table names, and
// named parameters become positional ones.
#include "translator.h"
#include "connection.h"
#include "lexer.h"
#include "engine_limits.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace rg::sql {

namespace {

[[noreturn]] void unsupported(const QString& what)
{
    throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (not supported: %1)").arg(what));
}

[[noreturn]] void syntax(const Token& t, const QString& expected)
{
    QString near = t.kind == Tok::End ? QStringLiteral("end of statement") : QStringLiteral("\"%1\"").arg(t.text);
    throw Error(933, QStringLiteral("ORA-00933: SQL command not properly ended (expected %1 near %2)").arg(expected, near));
}

struct Query;
struct Expr;
using ExprP = std::unique_ptr<Expr>;
using QueryP = std::unique_ptr<Query>;

struct OrderItem {
    ExprP e;
    bool desc = false;
    int nulls = 0; // 0 as Oracle's default, 1 first, 2 last
};

// "ROWS BETWEEN 1 PRECEDING AND CURRENT ROW": kept as parsed and printed
// from the printer's own words.
struct FrameBound {
    enum Kind { UnboundedPreceding, Preceding, CurrentRow, Following, UnboundedFollowing } kind = CurrentRow;
    ExprP offset; // Preceding / Following
};

struct WindowFrame {
    bool range = false; // RANGE, else ROWS
    bool between = false;
    FrameBound start, end;
};

struct WindowSpec {
    std::vector<ExprP> partition;
    std::vector<OrderItem> order;
    std::unique_ptr<WindowFrame> frame;
};

struct Name {
    QStringList parts;
    std::vector<bool> quoted;
    int size() const { return parts.size(); }
};

struct Expr {
    enum K { Number, String, Null, Bind, Col, Star, Func, Unary, Binary, IsNull, Between, In, Like, Exists, Case, Subq, Tuple, Cast, Extract, Trim,
             Chain, Logic };
    K k;
    QString text;            // number text, string value, bind name, operator, function name, type;
                             // Chain: one operator per link ('|', '+', '-', '*', '/'); Logic: "AND" / "OR"
    Name name;               // Col / Star qualifier / Func name
    bool outer = false;      // Col marked "(+)"
    bool neg = false;        // NOT variants
    bool distinct = false;   // aggregate DISTINCT
    bool starArg = false;    // COUNT(*)
    std::vector<ExprP> args; // function args, tuple items, IN list, CASE when/then pairs, Chain and Logic operands
    ExprP a, b, c;           // operands; CASE: a = operand, b = ELSE
    QueryP q;
    std::unique_ptr<WindowSpec> over;
    int srcBegin = 0, srcEnd = 0;
    explicit Expr(K kind) : k(kind) {}
};

struct SelectItem {
    ExprP e;
    QString alias;
    bool aliasQuoted = false;
};

struct TableRef {
    Name name;
    QueryP sub;
    QString alias;
    bool aliasQuoted = false;
};

struct JoinItem {
    QString type; // "JOIN", "LEFT JOIN", ...
    TableRef t;
    ExprP on;
    QStringList usingCols;
};

struct FromItem {
    TableRef t;
    std::vector<JoinItem> joins;
};

struct Core {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
};

struct Term {
    std::unique_ptr<Core> core;
    QueryP paren;
};

struct Query {
    std::vector<std::pair<QString, QueryP>> with;
    std::vector<Term> terms;
    QStringList ops; // between terms: "UNION", "UNION ALL", "MINUS", "INTERSECT"
    std::vector<OrderItem> order;
};

// ---------------------------------------------------------------------------
// Parser

class Parser {
public:
    Parser(const QString& src, std::vector<Token> toks) : src_(src), t_(std::move(toks)) {}

    const Token& peek(int o = 0) const { return t_[std::min<size_t>(i_ + o, t_.size() - 1)]; }
    const Token& next() { const Token& t = t_[i_]; if (i_ < t_.size() - 1) ++i_; return t; }
    bool atEnd() const { return peek().kind == Tok::End; }
    bool acceptOp(const char* op) { if (peek().isOp(op)) { next(); return true; } return false; }
    bool acceptKw(const char* kw) { if (peek().isKw(kw)) { next(); return true; } return false; }
    void expectOp(const char* op) { if (!acceptOp(op)) syntax(peek(), QStringLiteral("\"%1\"").arg(QLatin1String(op))); }
    void expectKw(const char* kw) { if (!acceptKw(kw)) syntax(peek(), QLatin1String(kw)); }
    size_t pos() const { return i_; }
    const QString& src() const { return src_; }

    static bool reserved(const QString& w)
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
    Name parseName()
    {
        Name n;
        auto one = [&] {
            const Token& t = peek();
            if (t.kind == Tok::Ident) { n.parts << t.text; n.quoted.push_back(false); next(); return; }
            if (t.kind == Tok::QIdent) { n.parts << t.text; n.quoted.push_back(true); next(); return; }
            syntax(t, QStringLiteral("a name"));
        };
        one();
        while (peek().isOp(".") && (peek(1).kind == Tok::Ident || peek(1).kind == Tok::QIdent)) {
            next();
            one();
        }
        return n;
    }

    bool startsQuery() const { return peek().isKw("SELECT") || peek().isKw("WITH"); }

    QueryP parseQuery()
    {
        limits::NestingGuard nesting(depth_);
        auto q = std::make_unique<Query>();
        if (acceptKw("WITH")) {
            do {
                Name n = parseName();
                expectKw("AS");
                expectOp("(");
                QueryP sub = parseQuery();
                expectOp(")");
                q->with.emplace_back(n.parts.last(), std::move(sub));
            } while (acceptOp(","));
        }
        q->terms.push_back(parseTerm());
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
        if (peek().isKw("ORDER")) {
            next();
            acceptKw("SIBLINGS");
            expectKw("BY");
            q->order = parseOrderList();
        }
        if (peek().isKw("FOR") && peek(1).isKw("UPDATE")) {
            // row locks: one writer at a time already holds for the whole file
            next(); next();
            if (acceptKw("OF")) { parseName(); while (acceptOp(",")) parseName(); }
            acceptKw("NOWAIT");
        }
        return q;
    }

    Term parseTerm()
    {
        Term t;
        if (peek().isOp("(")) {
            next();
            t.paren = parseQuery();
            expectOp(")");
            return t;
        }
        t.core = parseCore();
        return t;
    }

    std::vector<OrderItem> parseOrderList()
    {
        std::vector<OrderItem> v;
        do {
            OrderItem o;
            o.e = parseExpr();
            if (acceptKw("DESC")) o.desc = true;
            else acceptKw("ASC");
            if (acceptKw("NULLS")) {
                if (acceptKw("FIRST")) o.nulls = 1;
                else { expectKw("LAST"); o.nulls = 2; }
            }
            v.push_back(std::move(o));
        } while (acceptOp(","));
        return v;
    }

    std::unique_ptr<Core> parseCore()
    {
        expectKw("SELECT");
        auto c = std::make_unique<Core>();
        if (acceptKw("DISTINCT") || acceptKw("UNIQUE")) c->distinct = true;
        else acceptKw("ALL");
        do {
            SelectItem it;
            it.e = parseExpr();
            if (acceptKw("AS")) {
                const Token& a = next();
                if (a.kind != Tok::Ident && a.kind != Tok::QIdent) syntax(a, QStringLiteral("an alias"));
                it.alias = a.text;
                it.aliasQuoted = a.kind == Tok::QIdent;
            } else if (peek().kind == Tok::QIdent || (peek().kind == Tok::Ident && !reserved(peek().text))) {
                const Token& a = next();
                it.alias = a.text;
                it.aliasQuoted = a.kind == Tok::QIdent;
            }
            c->items.push_back(std::move(it));
        } while (acceptOp(","));
        if (peek().isKw("INTO")) unsupported(QStringLiteral("SELECT INTO"));
        if (acceptKw("FROM")) {
            do {
                c->from.push_back(parseFromItem());
            } while (acceptOp(","));
        }
        if (acceptKw("WHERE")) c->where = parseExpr();
        if (peek().isKw("CONNECT") || peek().isKw("START")) unsupported(QStringLiteral("CONNECT BY"));
        if (peek().isKw("GROUP")) {
            next();
            expectKw("BY");
            do c->groupBy.push_back(parseExpr()); while (acceptOp(","));
        }
        if (acceptKw("HAVING")) c->having = parseExpr();
        return c;
    }

    TableRef parseTableRef()
    {
        TableRef t;
        if (peek().isOp("(")) {
            next();
            t.sub = parseQuery();
            expectOp(")");
        } else {
            t.name = parseName();
            if (peek().isOp("@")) unsupported(QStringLiteral("database links"));
        }
        if (acceptKw("AS")) {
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

    FromItem parseFromItem()
    {
        FromItem f;
        f.t = parseTableRef();
        for (;;) {
            QString type;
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

    // Expressions, lowest precedence first.
    ExprP parseExpr()
    {
        limits::NestingGuard nesting(depth_);
        return parseOr();
    }

    ExprP mk(Expr::K k, int b) { auto e = std::make_unique<Expr>(k); e->srcBegin = b; return e; }
    void close(Expr* e) { e->srcEnd = t_[i_ > 0 ? i_ - 1 : 0].end; }

    // "a OR b OR c" and "a AND b AND c" are one node over all their operands,
    // however many there are.
    ExprP parseOr()
    {
        ExprP first = parseAnd();
        if (!peek().isKw("OR")) return first;
        auto e = mk(Expr::Logic, first->srcBegin);
        e->text = QStringLiteral("OR");
        e->args.push_back(std::move(first));
        while (acceptKw("OR")) e->args.push_back(parseAnd());
        close(e.get());
        return e;
    }
    ExprP parseAnd()
    {
        ExprP first = parseNot();
        if (!peek().isKw("AND")) return first;
        auto e = mk(Expr::Logic, first->srcBegin);
        e->text = QStringLiteral("AND");
        e->args.push_back(std::move(first));
        while (acceptKw("AND")) e->args.push_back(parseNot());
        close(e.get());
        return e;
    }
    ExprP parseNot()
    {
        if (peek().isKw("NOT")) {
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
    ExprP parseCompare()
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
        if (t.kind == Tok::Op && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("!=") ||
                                  t.text == QLatin1String("^=") || t.text == QLatin1String("<") || t.text == QLatin1String(">") ||
                                  t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            QString op = next().text;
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
            if (startsQuery()) e->q = parseQuery();
            else do e->args.push_back(parseExpr()); while (acceptOp(","));
            expectOp(")");
            close(e.get());
            return e;
        }
        if (neg) syntax(peek(), QStringLiteral("IN, LIKE or BETWEEN"));
        return l;
    }
    // "||", "+", "-" share one level in Oracle, left to right; a chain of them
    // is one node holding its operands and one operator per link.
    ExprP parseConcat()
    {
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
    ExprP parseMul()
    {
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
    ExprP parseUnary()
    {
        if (peek().isOp("-") || peek().isOp("+")) {
            limits::NestingGuard nesting(depth_);
            int b = peek().pos;
            QString op = next().text;
            ExprP inner = parseUnary();
            if (op == QLatin1String("+")) return inner;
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

    std::unique_ptr<WindowSpec> parseOver()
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

    FrameBound parseFrameBound()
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
        b.offset = parseConcat();
        if (acceptKw("PRECEDING")) b.kind = FrameBound::Preceding;
        else { expectKw("FOLLOWING"); b.kind = FrameBound::Following; }
        return b;
    }

    ExprP parsePrimary()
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
        if (t.kind == Tok::Ident && t.text == QLatin1String("NULL")) {
            next();
            auto e = mk(Expr::Null, b);
            close(e.get());
            return e;
        }
        if (t.kind == Tok::Ident && t.text == QLatin1String("CASE")) {
            next();
            auto e = mk(Expr::Case, b);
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
        if (t.kind == Tok::Ident && (t.text == QLatin1String("DATE") || t.text == QLatin1String("TIMESTAMP")) && peek(1).kind == Tok::String) {
            // ANSI literal DATE '2021-01-01'
            QString kind = next().text;
            auto e = mk(Expr::Func, b);
            e->name.parts << QStringLiteral("TO_DATE");
            e->name.quoted.push_back(false);
            auto s = mk(Expr::String, peek().pos);
            s->text = next().text;
            e->args.push_back(std::move(s));
            auto f = mk(Expr::String, b);
            f->text = kind == QLatin1String("DATE") ? QStringLiteral("YYYY-MM-DD") : QStringLiteral("YYYY-MM-DD HH24:MI:SS");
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
                QString type = next().text;
                if (acceptOp("(")) { while (!atEnd() && !peek().isOp(")")) next(); expectOp(")"); }
                e->text = type;
                expectOp(")");
                close(e.get());
                return e;
            }
            if (t.kind == Tok::Ident && t.text == QLatin1String("EXTRACT") && peek(1).isOp("(")) {
                next(); next();
                auto e = mk(Expr::Extract, b);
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
                if (acceptOp("*")) {
                    e->starArg = true;
                } else if (!peek().isOp(")")) {
                    if (acceptKw("DISTINCT")) e->distinct = true;
                    else acceptKw("ALL");
                    do {
                        e->args.push_back(parseExpr());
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
        syntax(t, QStringLiteral("an expression"));
    }

private:
    QString src_;
    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0; // nesting of the construct being read
};

// ---------------------------------------------------------------------------
// Printer

QString quoteIdent(const QString& s)
{
    QString r = s;
    r.replace(u'"', QStringLiteral("\"\""));
    return u'"' + r + u'"';
}

QString quoteString(const QString& s)
{
    // SQLite reads its text only up to a NUL: such a text goes as its bytes
    if (s.contains(QChar(0))) return QStringLiteral("(CAST(X'%1' AS TEXT))").arg(QString::fromLatin1(s.toUtf8().toHex()));
    QString r = s;
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

// Oracle's heading for an expression without alias: its text in upper case,
// blanks removed outside literals.
QString oracleHeading(const QString& src, int b, int e)
{
    QString out;
    bool inStr = false;
    for (int i = b; i < e && i < src.size(); ++i) {
        QChar c = src[i];
        if (c == u'\'') inStr = !inStr;
        if (!inStr && c.isSpace()) continue;
        out += inStr ? c : c.toUpper();
    }
    return out.left(128);
}

struct Scope {
    QHash<QString, QString> aliases; // alias -> resolved table (informational)
    QSet<QString> ctes;
    const Scope* parent = nullptr;
    bool hasCte(const QString& n) const { return ctes.contains(n) || (parent && parent->hasCte(n)); }
};

class Printer {
public:
    Printer(const CatalogView& cat, const QString& src) : cat_(cat), src_(src) {}

    QStringList params;
    bool lenientSequences = false; // column defaults may name sequences created later
    const CatalogView& cat_;
    const QString& src_;

    QString bind(const QString& name)
    {
        int i = params.indexOf(name);
        if (i < 0) { params << name; i = params.size() - 1; }
        return QStringLiteral("?%1").arg(i + 1);
    }

    QString tableName(const Name& n, const Scope* scope, bool mustExist = true)
    {
        if (n.size() == 1 && scope && scope->hasCte(n.parts[0])) return quoteIdent(n.parts[0]);
        QString schema, name;
        if (n.size() == 1) name = n.parts[0];
        else if (n.size() == 2) { schema = n.parts[0]; name = n.parts[1]; }
        else unsupported(QStringLiteral("name %1").arg(n.parts.join(u'.')));
        QString r = cat_.resolveTable(schema, name);
        if (r.isEmpty()) {
            if (!mustExist) return quoteIdent(schema.isEmpty() ? name : schema + u'.' + name);
            throw Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(n.parts.join(u'.')));
        }
        return quoteIdent(r);
    }

    static QString bareName(const QString& resolved)
    {
        int dot = resolved.lastIndexOf(u'.');
        return dot < 0 ? resolved : resolved.mid(dot + 1);
    }

    QString printTableRef(const TableRef& t, Scope& scope, QSet<QString>& usedAliases)
    {
        QString out;
        QString alias = t.alias;
        if (t.sub) {
            out = u'(' + printQuery(*t.sub, &scope) + u')';
        } else {
            out = tableName(t.name, &scope);
            if (alias.isEmpty()) {
                // Oracle lets columns be qualified by the bare table name
                QString bare = t.name.parts.last();
                if (!usedAliases.contains(bare) && !(t.name.size() == 1 && scope.hasCte(bare))) alias = bare;
            }
        }
        if (!alias.isEmpty()) {
            usedAliases.insert(alias);
            out += QStringLiteral(" AS ") + quoteIdent(alias);
        }
        return out;
    }

    QString colName(const Name& n, int idx) { return quoteIdent(n.parts[idx]); }

    QString printCol(const Expr& e, const Scope* scope, bool allowRownum)
    {
        const Name& n = e.name;
        if (n.size() == 1 && !n.quoted[0]) {
            const QString& w = n.parts[0];
            if (w == QLatin1String("SYSDATE") || w == QLatin1String("CURRENT_DATE") || w == QLatin1String("CURRENT_TIMESTAMP") ||
                w == QLatin1String("SYSTIMESTAMP") || w == QLatin1String("LOCALTIMESTAMP"))
                return QStringLiteral("ora_sysdate()");
            if (w == QLatin1String("USER")) return QStringLiteral("ora_user()");
            if (w == QLatin1String("ROWNUM")) {
                if (!allowRownum) unsupported(QStringLiteral("ROWNUM in this position"));
                return QStringLiteral("row_number() OVER ()");
            }
            if (w == QLatin1String("LEVEL")) unsupported(QStringLiteral("CONNECT BY"));
            if (w == QLatin1String("TRUE") || w == QLatin1String("FALSE")) return w == QLatin1String("TRUE") ? QStringLiteral("1") : QStringLiteral("0");
            return quoteIdent(w);
        }
        if (n.size() == 1) return quoteIdent(n.parts[0]);
        const QString last = n.parts.last();
        if (!n.quoted.back() && (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL"))) {
            QString seq = sequenceName(n.parts.mid(0, n.size() - 1));
            return QStringLiteral("%1(%2)").arg(last == QLatin1String("NEXTVAL") ? QStringLiteral("ora_nextval") : QStringLiteral("ora_currval"),
                                                quoteString(seq));
        }
        if (const RoutineInfo* r = cat_.resolveRoutine(n.parts)) {
            if (r->minArgs > 0) throw Error(6553, QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'").arg(r->name));
            return r->sqlName + QStringLiteral("()");
        }
        if (n.size() == 2) return quoteIdent(n.parts[0]) + u'.' + quoteIdent(n.parts[1]);
        if (n.size() == 3) return quoteIdent(n.parts[1]) + u'.' + quoteIdent(n.parts[2]);
        unsupported(QStringLiteral("name %1").arg(n.parts.join(u'.')));
    }

    QString sequenceName(const QStringList& parts)
    {
        QString schema, name;
        if (parts.size() == 1) name = parts[0];
        else if (parts.size() == 2) { schema = parts[0]; name = parts[1]; }
        else unsupported(QStringLiteral("sequence %1").arg(parts.join(u'.')));
        QString r = cat_.resolveSequence(schema, name);
        if (r.isEmpty() && lenientSequences) return schema.isEmpty() ? cat_.defaultSchema() + u'.' + name : schema + u'.' + name;
        if (r.isEmpty()) throw Error(2289, QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(parts.join(u'.')));
        return r;
    }

    QString list(const std::vector<ExprP>& v, const Scope* s)
    {
        QStringList out;
        for (const auto& e : v) out << expr(*e, s);
        return out.join(QStringLiteral(", "));
    }

    QString func(const Expr& e, const Scope* s)
    {
        const Name& n = e.name;
        const int argc = int(e.args.size());
        auto arg = [&](int i) { return expr(*e.args[size_t(i)], s); };
        auto needArgs = [&](int lo, int hi) {
            if (argc < lo || argc > hi)
                throw Error(909, QStringLiteral("ORA-00909: invalid number of arguments (%1)").arg(n.parts.join(u'.')));
        };
        QString over;
        if (e.over) over = QStringLiteral(" OVER (") + window(*e.over, s) + u')';
        if (n.size() == 1 && !n.quoted[0]) {
            const QString& f = n.parts[0];
            if (f == QLatin1String("NVL")) { needArgs(2, 2); return QStringLiteral("coalesce(%1, %2)").arg(arg(0), arg(1)); }
            if (f == QLatin1String("NVL2")) { needArgs(3, 3); return QStringLiteral("(CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END)").arg(arg(0), arg(1), arg(2)); }
            if (f == QLatin1String("COALESCE")) { needArgs(1, 255); return argc == 1 ? arg(0) : QStringLiteral("coalesce(") + list(e.args, s) + u')'; }
            if (f == QLatin1String("DECODE")) {
                needArgs(3, 255);
                // DECODE compares with IS: NULL matches NULL
                QString x = arg(0);
                QString out = QStringLiteral("(CASE");
                int i = 1;
                for (; i + 1 < argc; i += 2) out += QStringLiteral(" WHEN %1 IS %2 THEN %3").arg(x, arg(i), arg(i + 1));
                if (i < argc) out += QStringLiteral(" ELSE ") + arg(i);
                return out + QStringLiteral(" END)");
            }
            static const QHash<QString, QString> scalar = {
                {QStringLiteral("TRUNC"), QStringLiteral("ora_trunc")}, {QStringLiteral("ROUND"), QStringLiteral("ora_round")},
                {QStringLiteral("TO_CHAR"), QStringLiteral("ora_to_char")}, {QStringLiteral("TO_DATE"), QStringLiteral("ora_to_date")},
                {QStringLiteral("TO_NUMBER"), QStringLiteral("ora_to_number")}, {QStringLiteral("SUBSTR"), QStringLiteral("ora_substr")},
                {QStringLiteral("INSTR"), QStringLiteral("ora_instr")}, {QStringLiteral("LENGTH"), QStringLiteral("ora_length")},
                {QStringLiteral("UPPER"), QStringLiteral("ora_upper")}, {QStringLiteral("LOWER"), QStringLiteral("ora_lower")},
                {QStringLiteral("INITCAP"), QStringLiteral("ora_initcap")},
                {QStringLiteral("LTRIM"), QStringLiteral("ora_ltrim")}, {QStringLiteral("RTRIM"), QStringLiteral("ora_rtrim")},
                {QStringLiteral("LPAD"), QStringLiteral("ora_lpad")}, {QStringLiteral("RPAD"), QStringLiteral("ora_rpad")},
                {QStringLiteral("REPLACE"), QStringLiteral("ora_replace")}, {QStringLiteral("MOD"), QStringLiteral("ora_mod")},
                {QStringLiteral("FLOOR"), QStringLiteral("ora_floor")}, {QStringLiteral("CEIL"), QStringLiteral("ora_ceil")},
                {QStringLiteral("ABS"), QStringLiteral("ora_abs")}, {QStringLiteral("SIGN"), QStringLiteral("ora_sign")},
                {QStringLiteral("ADD_MONTHS"), QStringLiteral("ora_add_months")}, {QStringLiteral("LAST_DAY"), QStringLiteral("ora_last_day")},
                {QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("ora_months_between")}, {QStringLiteral("CONCAT"), QStringLiteral("ora_concat")},
                {QStringLiteral("CHR"), QStringLiteral("ora_chr")}, {QStringLiteral("ASCII"), QStringLiteral("ora_ascii")},
                {QStringLiteral("POWER"), QStringLiteral("ora_power")}, {QStringLiteral("SQRT"), QStringLiteral("ora_sqrt")},
                {QStringLiteral("TRANSLATE"), QStringLiteral("ora_translate")}, {QStringLiteral("REGEXP_REPLACE"), QStringLiteral("ora_regexp_replace")},
                {QStringLiteral("REGEXP_LIKE"), QStringLiteral("ora_regexp_like")}, {QStringLiteral("TO_TIMESTAMP"), QStringLiteral("ora_to_date")},
                {QStringLiteral("NULLIF"), QStringLiteral("nullif")}, {QStringLiteral("GREATEST"), QStringLiteral("ora_greatest")},
                {QStringLiteral("LEAST"), QStringLiteral("ora_least")}, {QStringLiteral("LENGTHB"), QStringLiteral("ora_length")},
                {QStringLiteral("SUBSTRB"), QStringLiteral("ora_substr")},
            };
            auto it = scalar.constFind(f);
            if (it != scalar.constEnd()) {
                if (argc == 0) throw Error(909, QStringLiteral("ORA-00909: invalid number of arguments (%1)").arg(f));
                return it.value() + u'(' + list(e.args, s) + u')';
            }
            static const QHash<QString, QString> aggregates = {
                {QStringLiteral("SUM"), QStringLiteral("ora_sum")}, {QStringLiteral("AVG"), QStringLiteral("ora_avg")},
                {QStringLiteral("COUNT"), QStringLiteral("count")}, {QStringLiteral("MIN"), QStringLiteral("min")},
                {QStringLiteral("MAX"), QStringLiteral("max")},
            };
            auto ag = aggregates.constFind(f);
            if (ag != aggregates.constEnd()) {
                if (e.starArg) {
                    if (f != QLatin1String("COUNT")) syntax(Token{Tok::Op, QStringLiteral("*"), 0, 0}, QStringLiteral("an expression"));
                    return QStringLiteral("count(*)") + over;
                }
                needArgs(1, 1);
                return ag.value() + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + arg(0) + u')' + over;
            }
            static const QSet<QString> windows = {
                QStringLiteral("ROW_NUMBER"), QStringLiteral("RANK"), QStringLiteral("DENSE_RANK"), QStringLiteral("LAG"),
                QStringLiteral("LEAD"), QStringLiteral("FIRST_VALUE"), QStringLiteral("LAST_VALUE"), QStringLiteral("NTILE"),
                QStringLiteral("PERCENT_RANK"), QStringLiteral("CUME_DIST"),
            };
            if (windows.contains(f)) {
                if (!e.over) unsupported(QStringLiteral("%1 without OVER").arg(f));
                return f.toLower() + u'(' + list(e.args, s) + u')' + over;
            }
        }
        if (const RoutineInfo* r = cat_.resolveRoutine(n.parts)) {
            if (argc < r->minArgs || argc > r->maxArgs)
                throw Error(6553, QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'").arg(r->name));
            if (r->procedure)
                throw Error(6576, QStringLiteral("ORA-06576: not a valid function or procedure name (%1)").arg(r->name));
            return r->sqlName + u'(' + list(e.args, s) + u')';
        }
        throw Error(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(n.parts.join(u'.')));
    }

    QString window(const WindowSpec& w, const Scope* s)
    {
        QStringList parts;
        if (!w.partition.empty()) parts << QStringLiteral("PARTITION BY ") + list(w.partition, s);
        if (!w.order.empty()) parts << QStringLiteral("ORDER BY ") + orderList(w.order, s);
        if (w.frame) {
            const WindowFrame& f = *w.frame;
            QString t = f.range ? QStringLiteral("RANGE ") : QStringLiteral("ROWS ");
            if (f.between) t += QStringLiteral("BETWEEN ") + frameBound(f.start, s) + QStringLiteral(" AND ") + frameBound(f.end, s);
            else t += frameBound(f.start, s);
            parts << t;
        }
        return parts.join(u' ');
    }

    QString frameBound(const FrameBound& b, const Scope* s)
    {
        switch (b.kind) {
        case FrameBound::UnboundedPreceding: return QStringLiteral("UNBOUNDED PRECEDING");
        case FrameBound::Preceding: return expr(*b.offset, s) + QStringLiteral(" PRECEDING");
        case FrameBound::CurrentRow: return QStringLiteral("CURRENT ROW");
        case FrameBound::Following: return expr(*b.offset, s) + QStringLiteral(" FOLLOWING");
        case FrameBound::UnboundedFollowing: return QStringLiteral("UNBOUNDED FOLLOWING");
        }
        return QString();
    }

    // "(a AND b AND ...)": up to 64 operands side by side, more in groups of
    // groups, so that SQLite's expression tree stays shallow (it refuses
    // trees deeper than 1,000).
    static QString joinLogic(const QStringList& parts, const QString& op)
    {
        constexpr int group = 64;
        if (parts.size() <= group) return u'(' + parts.join(u' ' + op + u' ') + u')';
        QStringList groups;
        for (int i = 0; i < parts.size(); i += group) groups << joinLogic(parts.mid(i, group), op);
        return joinLogic(groups, op);
    }

    // Text of concatenated parts: one call takes at most 100 of them (SQLite
    // takes 127 arguments), more become a tree of calls.
    static QString concatCall(const QStringList& parts)
    {
        constexpr int fanout = 100;
        if (parts.size() <= fanout) return QStringLiteral("ora_concat(") + parts.join(QStringLiteral(", ")) + u')';
        QStringList calls;
        for (int i = 0; i < parts.size(); i += fanout) calls << concatCall(parts.mid(i, fanout));
        return concatCall(calls);
    }

    // A chain "a + b || c - d", left to right: each arithmetic link is a call
    // around what came before, a run of "||" one concatenation; a long chain
    // of arithmetic alone is one ora_chain call per 120 links (SQLite takes
    // 127 arguments and nests only about 30 calls). Written as the calls'
    // openings (outermost first), the first operand, then each call's
    // closing, so a long chain costs no repeated copying.
    QString chain(const Expr& e, const Scope* s)
    {
        const QString& ops = e.text;
        QStringList openings, closings;
        if (ops.size() > 8 && !ops.contains(u'|')) {
            constexpr int perCall = 120;
            for (int i = 0; i < ops.size(); i += perCall) {
                const QString part = ops.mid(i, perCall);
                openings << QStringLiteral("ora_chain('") + part + QStringLiteral("', ");
                QString closing;
                for (int k = i; k < i + part.size(); ++k) closing += QStringLiteral(", ") + expr(*e.args[size_t(k) + 1], s);
                closings << closing + u')';
            }
        } else {
            for (int i = 0; i < ops.size();) {
                if (ops[i] == u'|') {
                    QStringList parts;
                    while (i < ops.size() && ops[i] == u'|') parts << expr(*e.args[size_t(i) + 1], s), ++i;
                    openings << QStringLiteral("ora_concat(");
                    closings << QStringLiteral(", ") + (parts.size() == 1 ? parts[0] : concatCall(parts)) + u')';
                    continue;
                }
                const char16_t op = ops[i].unicode();
                openings << (op == u'+' ? QStringLiteral("ora_add(") : op == u'-' ? QStringLiteral("ora_sub(")
                             : op == u'*' ? QStringLiteral("ora_mul(") : QStringLiteral("ora_div("));
                closings << QStringLiteral(", ") + expr(*e.args[size_t(i) + 1], s) + u')';
                ++i;
            }
        }
        QString out;
        for (auto it = openings.crbegin(); it != openings.crend(); ++it) out += *it;
        out += expr(*e.args[0], s);
        for (const QString& c : closings) out += c;
        return out;
    }

    QString orderList(const std::vector<OrderItem>& v, const Scope* s)
    {
        QStringList out;
        for (const auto& o : v) {
            QString t = expr(*o.e, s);
            if (o.desc) t += QStringLiteral(" DESC");
            int nulls = o.nulls ? o.nulls : (o.desc ? 1 : 2);
            t += nulls == 1 ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
            out << t;
        }
        return out.join(QStringLiteral(", "));
    }

    QString expr(const Expr& e, const Scope* s, bool allowRownum = false)
    {
        switch (e.k) {
        case Expr::Number:
            if (!std::isfinite(std::strtod(e.text.toLatin1().constData(), nullptr))) throw Error(1426, QStringLiteral("ORA-01426: numeric overflow (%1)").arg(e.text));
            return e.text;
        case Expr::Chain: return chain(e, s);
        case Expr::Logic: {
            QStringList parts;
            for (const auto& x : e.args) parts << expr(*x, s);
            return joinLogic(parts, e.text);
        }
        case Expr::String: return e.text.isEmpty() ? QStringLiteral("NULL") : quoteString(e.text);
        case Expr::Null: return QStringLiteral("NULL");
        case Expr::Bind: return bind(e.text);
        case Expr::Col: return printCol(e, s, allowRownum);
        case Expr::Star:
            if (e.name.size() == 0) return QStringLiteral("*");
            if (e.name.size() == 2) return quoteIdent(e.name.parts[1]) + QStringLiteral(".*");
            return quoteIdent(e.name.parts.last()) + QStringLiteral(".*");
        case Expr::Func: return func(e, s);
        case Expr::Unary:
            if (e.text == QLatin1String("NOT")) return QStringLiteral("NOT ") + expr(*e.a, s);
            return QStringLiteral("ora_neg(") + expr(*e.a, s) + u')';
        case Expr::Binary: {
            // comparisons (chains and AND / OR have their own nodes)
            const QString& op = e.text;
            return compareOperand(*e.a, *e.b, s) + u' ' + op + u' ' + compareOperand(*e.b, *e.a, s);
        }
        case Expr::IsNull: return expr(*e.a, s) + (e.neg ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        case Expr::Like: {
            QString t = expr(*e.a, s) + (e.neg ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + expr(*e.b, s);
            if (e.c) t += QStringLiteral(" ESCAPE ") + expr(*e.c, s);
            return t;
        }
        case Expr::Between:
            return expr(*e.a, s) + (e.neg ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + expr(*e.b, s) +
                   QStringLiteral(" AND ") + expr(*e.c, s);
        case Expr::In: {
            QString t = expr(*e.a, s) + (e.neg ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
            if (e.q) t += printQuery(*e.q, s);
            else t += list(e.args, s);
            return t + u')';
        }
        case Expr::Exists: return QStringLiteral("EXISTS (") + printQuery(*e.q, s) + u')';
        case Expr::Case: {
            QString t = QStringLiteral("(CASE");
            if (e.a) t += u' ' + expr(*e.a, s);
            for (size_t i = 0; i + 1 < e.args.size(); i += 2)
                t += QStringLiteral(" WHEN ") + expr(*e.args[i], s) + QStringLiteral(" THEN ") + expr(*e.args[i + 1], s);
            if (e.b) t += QStringLiteral(" ELSE ") + expr(*e.b, s);
            return t + QStringLiteral(" END)");
        }
        case Expr::Subq: return u'(' + printQuery(*e.q, s) + u')';
        case Expr::Tuple: return u'(' + list(e.args, s) + u')';
        case Expr::Cast: {
            const QString& t = e.text;
            if (t == QLatin1String("NUMBER") || t == QLatin1String("INTEGER") || t == QLatin1String("FLOAT"))
                return QStringLiteral("ora_to_number(") + expr(*e.a, s) + u')';
            if (t == QLatin1String("DATE") || t == QLatin1String("TIMESTAMP")) return QStringLiteral("ora_to_date(") + expr(*e.a, s) + u')';
            return QStringLiteral("ora_to_char(") + expr(*e.a, s) + u')';
        }
        case Expr::Extract: return QStringLiteral("ora_extract(%1, %2)").arg(quoteString(e.text), expr(*e.a, s));
        case Expr::Trim: {
            QString what = e.b ? expr(*e.b, s) : QStringLiteral("' '");
            QString fn = e.text == QLatin1String("LEADING") ? QStringLiteral("ora_ltrim") :
                         e.text == QLatin1String("TRAILING") ? QStringLiteral("ora_rtrim") : QStringLiteral("ora_trim");
            return QStringLiteral("%1(%2, %3)").arg(fn, expr(*e.a, s), what);
        }
        }
        return QString();
    }

    // A text literal compared with a number column would compare as text in
    // SQLite when the column has no affinity (an expression); Oracle converts
    // the text to a number. Column affinity handles plain columns already.
    QString compareOperand(const Expr& x, const Expr& other, const Scope* s)
    {
        if (x.k == Expr::String && other.k == Expr::Number) return QStringLiteral("ora_to_number(") + expr(x, s) + u')';
        return expr(x, s);
    }

    // --- queries

    static void conjuncts(ExprP& e, std::vector<ExprP*>& out)
    {
        if (!e) return;
        if (e->k == Expr::Logic && e->text == QLatin1String("AND")) {
            for (auto& x : e->args) conjuncts(x, out);
            return;
        }
        if (e->k == Expr::Tuple && e->args.size() == 1) {
            // "( a AND b )" at the top of WHERE
            Expr& inner = *e->args[0];
            if (inner.k == Expr::Logic && inner.text == QLatin1String("AND")) {
                conjuncts(e->args[0], out);
                return;
            }
        }
        out.push_back(&e);
    }

    static void collectCols(const Expr& e, std::vector<const Expr*>& out)
    {
        if (e.k == Expr::Col) out.push_back(&e);
        if (e.a) collectCols(*e.a, out);
        if (e.b) collectCols(*e.b, out);
        if (e.c) collectCols(*e.c, out);
        for (const auto& x : e.args) collectCols(*x, out);
        // subqueries keep their own scope
    }

    static bool hasOuterMark(const Expr& e)
    {
        if (e.k == Expr::Col && e.outer) return true;
        if (e.a && hasOuterMark(*e.a)) return true;
        if (e.b && hasOuterMark(*e.b)) return true;
        if (e.c && hasOuterMark(*e.c)) return true;
        for (const auto& x : e.args) if (hasOuterMark(*x)) return true;
        return false;
    }

    static bool isRownum(const Expr& e)
    {
        return e.k == Expr::Col && e.name.size() == 1 && !e.name.quoted[0] && e.name.parts[0] == QLatin1String("ROWNUM");
    }

    // "ROWNUM <= n" and friends: the limit expression, or empty.
    QString rownumLimit(const Expr& e, const Scope* s)
    {
        if (e.k != Expr::Binary) return QString();
        QString op = e.text;
        const Expr* val = nullptr;
        if (isRownum(*e.a)) val = e.b.get();
        else if (isRownum(*e.b)) {
            val = e.a.get();
            if (op == QLatin1String("<")) op = QStringLiteral(">");
            else if (op == QLatin1String(">")) op = QStringLiteral("<");
            else if (op == QLatin1String("<=")) op = QStringLiteral(">=");
            else if (op == QLatin1String(">=")) op = QStringLiteral("<=");
        } else return QString();
        QString v = expr(*val, s);
        if (op == QLatin1String("=")) return QStringLiteral("(CASE WHEN %1 = 1 THEN 1 ELSE 0 END)").arg(v);
        if (op == QLatin1String("<=")) return v;
        if (op == QLatin1String("<")) return QStringLiteral("(%1) - 1").arg(v);
        if (op == QLatin1String(">") || op == QLatin1String(">=")) {
            // "ROWNUM > n" is never true for n >= 1; ">= 1" keeps every row
            return QStringLiteral("(CASE WHEN %1 %2 1 THEN -1 ELSE 0 END)").arg(v, op == QLatin1String(">") ? QStringLiteral("<") : QStringLiteral("<="));
        }
        unsupported(QStringLiteral("ROWNUM comparison %1").arg(op));
    }

    QString printCore(Core& c, const Scope* parent, QString* limitOut)
    {
        Scope scope;
        scope.parent = parent;
        // WHERE conjuncts: outer-join conditions and ROWNUM limits are taken out
        std::vector<ExprP*> conds;
        conjuncts(c.where, conds);

        // aliases of the FROM items (for "(+)")
        QHash<QString, int> aliasItem;
        for (int i = 0; i < int(c.from.size()); ++i) {
            auto reg = [&](const TableRef& t) {
                QString a = t.alias;
                if (a.isEmpty() && !t.sub) a = t.name.parts.last();
                if (!a.isEmpty()) aliasItem.insert(a, i);
                if (!t.sub && t.name.size() == 2) aliasItem.insert(t.name.parts.join(u'.'), i);
            };
            reg(c.from[size_t(i)].t);
            for (auto& j : c.from[size_t(i)].joins) reg(j.t);
        }
        auto itemOf = [&](const Expr* col) -> int {
            const Name& n = col->name;
            if (n.size() == 2) return aliasItem.value(n.parts[0], -1);
            if (n.size() == 3) return aliasItem.value(n.parts[0] + u'.' + n.parts[1], aliasItem.value(n.parts[1], -1));
            return -1;
        };

        const int nItems = int(c.from.size());
        std::vector<std::vector<const Expr*>> outerConds{size_t(nItems)};
        std::vector<QSet<int>> deps{size_t(nItems)};
        std::vector<bool> isOuter(size_t(nItems), false);
        QStringList whereParts;
        QString limit;
        for (ExprP* cp : conds) {
            Expr& e = **cp;
            QString lim = rownumLimit(e, &scope);
            if (!lim.isEmpty()) {
                limit = limit.isEmpty() ? lim : QStringLiteral("min(%1, %2)").arg(limit, lim);
                continue;
            }
            if (hasOuterMark(e)) {
                std::vector<const Expr*> cols;
                collectCols(e, cols);
                int outerItem = -1;
                for (const Expr* col : cols) {
                    if (!col->outer) continue;
                    int it = itemOf(col);
                    if (it < 0) {
                        if (nItems == 2 && col->name.size() == 1) unsupported(QStringLiteral("unqualified column with (+)"));
                        unsupported(QStringLiteral("(+) on a column of no table in FROM (%1)").arg(col->name.parts.join(u'.')));
                    }
                    if (outerItem >= 0 && outerItem != it) unsupported(QStringLiteral("(+) on two tables in one condition"));
                    outerItem = it;
                }
                for (const Expr* col : cols) {
                    if (col->outer) continue;
                    int it = itemOf(col);
                    if (it >= 0 && it != outerItem) deps[size_t(outerItem)].insert(it);
                }
                isOuter[size_t(outerItem)] = true;
                outerConds[size_t(outerItem)].push_back(&e);
                continue;
            }
            whereParts << expr(e, &scope);
        }

        // FROM: inner items first, in their order, then each outer item once
        // every table its conditions read is in place.
        QSet<QString> usedAliases;
        QString from;
        QSet<int> placed;
        for (int i = 0; i < nItems; ++i) {
            if (isOuter[size_t(i)]) continue;
            if (!from.isEmpty()) from += QStringLiteral(", ");
            from += fromItem(c.from[size_t(i)], scope, usedAliases);
            placed.insert(i);
        }
        bool progress = true;
        while (placed.size() < nItems && progress) {
            progress = false;
            for (int i = 0; i < nItems; ++i) {
                if (placed.contains(i)) continue;
                bool ready = true;
                for (int d : deps[size_t(i)]) if (!placed.contains(d)) { ready = false; break; }
                if (!ready) continue;
                QStringList on;
                for (const Expr* oc : outerConds[size_t(i)]) on << expr(*oc, &scope);
                QString item = fromItem(c.from[size_t(i)], scope, usedAliases);
                if (from.isEmpty()) {
                    // every table outer: Oracle keeps all rows of the first
                    from = item;
                    whereParts << on;
                } else {
                    if (!c.from[size_t(i)].joins.empty()) item = u'(' + item + u')';
                    from += QStringLiteral(" LEFT JOIN ") + item + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
                }
                placed.insert(i);
                progress = true;
            }
        }
        if (placed.size() < nItems) unsupported(QStringLiteral("circular (+) joins"));

        QString out = QStringLiteral("SELECT ");
        if (c.distinct) out += QStringLiteral("DISTINCT ");
        QStringList items;
        for (auto& it : c.items) {
            QString t = expr(*it.e, &scope, true);
            QString alias = it.alias;
            if (alias.isEmpty()) {
                if (it.e->k == Expr::Col) alias = it.e->name.parts.last();
                else if (it.e->k != Expr::Star) alias = oracleHeading(src_, it.e->srcBegin, it.e->srcEnd);
            }
            if (!alias.isEmpty()) t += QStringLiteral(" AS ") + quoteIdent(alias);
            items << t;
        }
        out += items.join(QStringLiteral(", "));
        if (!from.isEmpty()) out += QStringLiteral(" FROM ") + from;
        if (!whereParts.isEmpty())
            out += QStringLiteral(" WHERE ") + (whereParts.size() > 64 ? joinLogic(whereParts, QStringLiteral("AND")) : whereParts.join(QStringLiteral(" AND ")));
        if (!c.groupBy.empty()) out += QStringLiteral(" GROUP BY ") + list(c.groupBy, &scope);
        if (c.having) out += QStringLiteral(" HAVING ") + expr(*c.having, &scope);
        if (limitOut) *limitOut = limit;
        else if (!limit.isEmpty()) out += QStringLiteral(" LIMIT ") + limit;
        return out;
    }

    QString fromItem(FromItem& f, Scope& scope, QSet<QString>& usedAliases)
    {
        QString out = printTableRef(f.t, scope, usedAliases);
        for (auto& j : f.joins) {
            out += u' ' + j.type + u' ' + printTableRef(j.t, scope, usedAliases);
            if (j.on) {
                if (hasOuterMark(*j.on)) unsupported(QStringLiteral("(+) inside an ANSI join"));
                out += QStringLiteral(" ON ") + expr(*j.on, &scope);
            } else if (!j.usingCols.isEmpty()) {
                QStringList cols;
                for (const auto& u : j.usingCols) cols << quoteIdent(u);
                out += QStringLiteral(" USING (") + cols.join(QStringLiteral(", ")) + u')';
            }
        }
        return out;
    }

    QString printQuery(Query& q, const Scope* parent)
    {
        Scope scope;
        scope.parent = parent;
        QString out;
        if (!q.with.empty()) {
            QStringList ctes;
            for (auto& w : q.with) {
                ctes << quoteIdent(w.first) + QStringLiteral(" AS (") + printQuery(*w.second, &scope) + u')';
                scope.ctes.insert(w.first);
            }
            out = QStringLiteral("WITH ") + ctes.join(QStringLiteral(", ")) + u' ';
        }
        const bool compound = q.terms.size() > 1;
        for (size_t i = 0; i < q.terms.size(); ++i) {
            if (i > 0) out += u' ' + q.ops[int(i - 1)] + u' ';
            Term& t = q.terms[i];
            if (t.paren) {
                // SQLite takes no parentheses around a member of a compound
                Query& inner = *t.paren;
                if (!compound && q.order.empty()) { out += printQuery(inner, &scope); continue; }
                if (inner.terms.size() == 1 && inner.order.empty() && inner.with.empty() && inner.terms[0].core) {
                    QString lim;
                    QString core = printCore(*inner.terms[0].core, &scope, &lim);
                    out += lim.isEmpty() ? core : QStringLiteral("SELECT * FROM (") + core + QStringLiteral(" LIMIT ") + lim + u')';
                } else {
                    out += QStringLiteral("SELECT * FROM (") + printQuery(inner, &scope) + u')';
                }
                continue;
            }
            QString lim;
            QString core = printCore(*t.core, &scope, &lim);
            if (!lim.isEmpty()) {
                if (compound) core = QStringLiteral("SELECT * FROM (") + core + QStringLiteral(" LIMIT ") + lim + u')';
                else if (q.order.empty()) core += QStringLiteral(" LIMIT ") + lim;
                else {
                    out += core + QStringLiteral(" ORDER BY ") + orderList(q.order, &scope) + QStringLiteral(" LIMIT ") + lim;
                    return out;
                }
            }
            out += core;
        }
        if (!q.order.empty()) out += QStringLiteral(" ORDER BY ") + orderList(q.order, &scope);
        return out;
    }
};

// ---------------------------------------------------------------------------
// Statements

class StatementTranslator {
public:
    StatementTranslator(const QString& src, const CatalogView& cat)
        : src_(src), cat_(cat), p_(src, tokenize(src)) {}

    Translated run()
    {
        Translated t = statement();
        p_.acceptOp(";");
        if (!p_.atEnd()) syntax(p_.peek(), QStringLiteral("end of statement"));
        return t;
    }

private:
    const QString& src_;
    const CatalogView& cat_;
    Parser p_;

    QString qualify(const Name& n, bool create)
    {
        QString schema, name;
        if (n.size() == 1) { schema = cat_.defaultSchema(); name = n.parts[0]; }
        else if (n.size() == 2) { schema = n.parts[0]; name = n.parts[1]; }
        else unsupported(QStringLiteral("name %1").arg(n.parts.join(u'.')));
        if (!create) {
            QString r = cat_.resolveTable(n.size() == 1 ? QString() : schema, name);
            if (r.isEmpty()) throw Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(n.parts.join(u'.')));
            return r;
        }
        return schema + u'.' + name;
    }

    Translated statement()
    {
        const Token& t = p_.peek();
        if (t.kind != Tok::Ident) {
            if (t.isOp("(") ) return query();
            syntax(t, QStringLiteral("a statement"));
        }
        const QString& w = t.text;
        if (w == QLatin1String("SELECT") || w == QLatin1String("WITH")) return query();
        if (w == QLatin1String("INSERT")) return insert();
        if (w == QLatin1String("UPDATE")) return update();
        if (w == QLatin1String("DELETE")) return remove();
        if (w == QLatin1String("BEGIN") || w == QLatin1String("DECLARE")) return block();
        if (w == QLatin1String("COMMIT")) { p_.next(); p_.acceptKw("WORK"); Translated r; r.kind = StmtKind::Commit; return r; }
        if (w == QLatin1String("ROLLBACK")) { p_.next(); p_.acceptKw("WORK"); Translated r; r.kind = StmtKind::Rollback; return r; }
        if (w == QLatin1String("CREATE")) return create();
        if (w == QLatin1String("DROP")) return drop();
        if (w == QLatin1String("TRUNCATE")) {
            p_.next();
            p_.expectKw("TABLE");
            Translated r;
            r.kind = StmtKind::Delete;
            r.table = qualify(p_.parseName(), false);
            r.sql = QStringLiteral("DELETE FROM ") + quoteIdent(r.table);
            return r;
        }
        if (w == QLatin1String("CALL") || w == QLatin1String("EXEC") || w == QLatin1String("EXECUTE")) { p_.next(); return call(); }
        if (w == QLatin1String("MERGE")) unsupported(QStringLiteral("MERGE"));
        if (w == QLatin1String("ALTER")) unsupported(QStringLiteral("ALTER"));
        throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement"));
    }

    Translated query()
    {
        Printer pr(cat_, src_);
        QueryP q = p_.parseQuery();
        Translated r;
        r.kind = StmtKind::Query;
        r.sql = pr.printQuery(*q, nullptr);
        r.params = pr.params;
        return r;
    }

    // DML targets keep an alias so that column references qualified by the
    // table's bare name keep working.
    QString dmlTarget(Printer& pr, Name& name, QString& alias, QString& resolved)
    {
        resolved = qualify(name, false);
        if (p_.peek().kind == Tok::QIdent || (p_.peek().kind == Tok::Ident && !Parser::reserved(p_.peek().text))) {
            alias = p_.next().text;
        }
        if (alias.isEmpty()) alias = name.parts.last();
        return quoteIdent(resolved) + QStringLiteral(" AS ") + quoteIdent(alias);
    }

    Translated insert()
    {
        p_.next();
        p_.expectKw("INTO");
        Printer pr(cat_, src_);
        Translated r;
        r.kind = StmtKind::Insert;
        Name name = p_.parseName();
        r.table = qualify(name, false);
        if (p_.peek().kind == Tok::Ident && !Parser::reserved(p_.peek().text) && !p_.peek().isKw("VALUES")) p_.next(); // alias
        QString out = QStringLiteral("INSERT INTO ") + quoteIdent(r.table);
        const TableColumns* types = cat_.tableColumns(r.table);
        QStringList targets; // the columns written, in order
        if (p_.peek().isOp("(") && !(p_.peek(1).isKw("SELECT") || p_.peek(1).isKw("WITH"))) {
            p_.next();
            QStringList cols;
            do {
                Name c = p_.parseName();
                cols << quoteIdent(c.parts.last());
                targets << c.parts.last();
            } while (p_.acceptOp(","));
            p_.expectOp(")");
            out += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
        } else if (types) {
            targets = types->names;
        }
        if (p_.acceptKw("VALUES")) {
            p_.expectOp("(");
            std::vector<ExprP> vals;
            do vals.push_back(p_.parseExpr()); while (p_.acceptOp(","));
            p_.expectOp(")");
            QStringList printed;
            for (const auto& v : vals) printed << pr.expr(*v, nullptr);
            if (types) printed = storedValues(*types, targets, printed, r.storeBinds);
            out += QStringLiteral(" VALUES (") + printed.join(QStringLiteral(", ")) + u')';
        } else if (p_.startsQuery() || p_.peek().isOp("(")) {
            QueryP q;
            if (p_.peek().isOp("(")) { p_.next(); q = p_.parseQuery(); p_.expectOp(")"); }
            else q = p_.parseQuery();
            const QString rows = pr.printQuery(*q, nullptr);
            out += u' ' + (types ? storedRows(*types, targets, rows, cat_.resultTypes(rows)) : rows);
        } else {
            syntax(p_.peek(), QStringLiteral("VALUES or SELECT"));
        }
        if (p_.peek().isKw("RETURNING")) unsupported(QStringLiteral("RETURNING"));
        r.sql = out;
        r.params = pr.params;
        return r;
    }

    Translated update()
    {
        p_.next();
        Printer pr(cat_, src_);
        Translated r;
        r.kind = StmtKind::Update;
        Name name = p_.parseName();
        QString alias;
        QString target = dmlTarget(pr, name, alias, r.table);
        const TableColumns* types = cat_.tableColumns(r.table);
        p_.expectKw("SET");
        QStringList sets;
        do {
            if (p_.peek().isOp("(")) {
                p_.next();
                QStringList cols, targets;
                do {
                    targets << p_.parseName().parts.last();
                    cols << quoteIdent(targets.last());
                } while (p_.acceptOp(","));
                p_.expectOp(")");
                p_.expectOp("=");
                ExprP v = p_.parseUnary();
                QString value;
                if (types && v->k == Expr::Subq) {
                    value = u'(' + storedRows(*types, targets, pr.printQuery(*v->q, nullptr)) + u')';
                } else if (types && v->k == Expr::Tuple) {
                    QStringList items;
                    for (size_t i = 0; i < v->args.size(); ++i) {
                        const QString item = pr.expr(*v->args[i], nullptr);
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
                const QString value = pr.expr(*v, nullptr);
                sets << quoteIdent(c.parts.last()) + QStringLiteral(" = ") + (types ? storedValue(*types, c.parts.last(), value) : value);
            }
        } while (p_.acceptOp(","));
        QString out = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        if (p_.acceptKw("WHERE")) {
            ExprP w = p_.parseExpr();
            if (Printer::hasOuterMark(*w)) unsupported(QStringLiteral("(+) in UPDATE"));
            out += QStringLiteral(" WHERE ") + pr.expr(*w, nullptr);
        }
        r.sql = out;
        r.params = pr.params;
        return r;
    }

    Translated remove()
    {
        p_.next();
        p_.acceptKw("FROM");
        Printer pr(cat_, src_);
        Translated r;
        r.kind = StmtKind::Delete;
        Name name = p_.parseName();
        QString alias;
        QString target = dmlTarget(pr, name, alias, r.table);
        QString out = QStringLiteral("DELETE FROM ") + target;
        if (p_.acceptKw("WHERE")) {
            ExprP w = p_.parseExpr();
            out += QStringLiteral(" WHERE ") + pr.expr(*w, nullptr);
        }
        r.sql = out;
        r.params = pr.params;
        return r;
    }

    Translated call()
    {
        Name n = p_.parseName();
        const RoutineInfo* ri = cat_.resolveRoutine(n.parts);
        if (!ri) throw Error(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(n.parts.join(u'.')));
        Printer pr(cat_, src_);
        std::vector<ExprP> args;
        if (p_.acceptOp("(")) {
            if (!p_.peek().isOp(")")) do args.push_back(p_.parseExpr()); while (p_.acceptOp(","));
            p_.expectOp(")");
        }
        if (int(args.size()) < ri->minArgs || int(args.size()) > ri->maxArgs)
            throw Error(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(ri->name));
        Translated r;
        r.kind = StmtKind::Call;
        r.routine = ri;
        r.sql = args.empty() ? QString() : QStringLiteral("SELECT ") + pr.list(args, nullptr);
        r.params = pr.params;
        return r;
    }

    Translated block()
    {
        if (p_.peek().isKw("DECLARE")) unsupported(QStringLiteral("DECLARE sections"));
        p_.expectKw("BEGIN");
        Translated r;
        r.kind = StmtKind::Block;
        while (!p_.peek().isKw("END")) {
            if (p_.atEnd()) syntax(p_.peek(), QStringLiteral("END"));
            const Token& t = p_.peek();
            if (t.isKw("NULL")) { p_.next(); p_.expectOp(";"); continue; }
            if (t.isKw("BEGIN") || t.isKw("IF") || t.isKw("FOR") || t.isKw("LOOP") || t.isKw("WHILE") || t.isKw("EXCEPTION") ||
                t.isKw("DECLARE") || t.isKw("EXECUTE"))
                unsupported(QStringLiteral("PL/SQL %1").arg(t.text));
            Translated step;
            if (t.isKw("SELECT") || t.isKw("INSERT") || t.isKw("UPDATE") || t.isKw("DELETE") || t.isKw("COMMIT") || t.isKw("ROLLBACK"))
                step = statement();
            else
                step = call();
            if (step.kind == StmtKind::Query) unsupported(QStringLiteral("SELECT inside a block"));
            p_.expectOp(";");
            for (const QString& n : step.params) if (!r.params.contains(n)) r.params << n;
            r.steps.push_back(std::move(step));
        }
        p_.expectKw("END");
        return r;
    }

    // --- DDL

    QString columnType(QString& declared)
    {
        const Token& t = p_.next();
        if (t.kind != Tok::Ident) syntax(t, QStringLiteral("a type"));
        QString type = t.text;
        if (type == QLatin1String("LONG") && p_.peek().isKw("RAW")) { p_.next(); type = QStringLiteral("BLOB"); }
        if ((type == QLatin1String("DOUBLE")) && p_.peek().isKw("PRECISION")) { p_.next(); type = QStringLiteral("FLOAT"); }
        // the type is printed as written: only Oracle's own type names
        static const QSet<QString> types = {
            QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"), QStringLiteral("NCHAR"),
            QStringLiteral("NUMBER"), QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"), QStringLiteral("INTEGER"), QStringLiteral("INT"),
            QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"), QStringLiteral("REAL"), QStringLiteral("BINARY_FLOAT"), QStringLiteral("BINARY_DOUBLE"),
            QStringLiteral("DATE"), QStringLiteral("TIMESTAMP"), QStringLiteral("CLOB"), QStringLiteral("NCLOB"), QStringLiteral("BLOB"),
            QStringLiteral("RAW"), QStringLiteral("LONG"),
        };
        if (!types.contains(type)) throw Error(902, QStringLiteral("ORA-00902: invalid datatype (%1)").arg(type));
        QString args;
        if (p_.acceptOp("(")) {
            QStringList nums;
            do {
                const bool negative = p_.acceptOp("-"); // NUMBER(p,-s) rounds to tens, hundreds...
                const Token& a = p_.next();
                if (a.kind != Tok::Number && !a.isOp("*")) syntax(a, QStringLiteral("a size"));
                nums << (negative ? u'-' + a.text : a.text);
                p_.acceptKw("BYTE");
                p_.acceptKw("CHAR");
            } while (p_.acceptOp(","));
            p_.expectOp(")");
            args = u'(' + nums.join(u',') + u')';
        }
        if (type == QLatin1String("TIMESTAMP")) type = QStringLiteral("DATE");
        declared = type + args;
        return declared;
    }

    Translated create()
    {
        p_.next();
        bool orReplace = false;
        if (p_.acceptKw("OR")) { p_.expectKw("REPLACE"); orReplace = true; }
        bool unique = p_.acceptKw("UNIQUE");
        p_.acceptKw("PUBLIC");
        if (p_.acceptKw("GLOBAL")) {
            p_.expectKw("TEMPORARY");
            p_.expectKw("TABLE");
            Translated r = createTable();
            for (const auto& c : r.constraints)
                if (c.kind == QLatin1String("R")) unsupported(QStringLiteral("foreign keys on temporary tables"));
            r.temporary = true;
            r.sql.replace(0, 12, QStringLiteral("CREATE TEMP TABLE"));
            return r;
        }
        p_.acceptKw("FORCE");
        if (p_.acceptKw("TABLE")) return createTable();
        if (p_.acceptKw("INDEX")) return createIndex(unique);
        if (p_.acceptKw("SEQUENCE")) return createSequence();
        if (p_.acceptKw("VIEW")) return createView(orReplace);
        if (p_.acceptKw("SYNONYM")) {
            Translated r;
            r.kind = StmtKind::Ddl;
            r.special = Translated::Special::CreateSynonym;
            r.objectName = qualify(p_.parseName(), true);
            p_.expectKw("FOR");
            r.target = qualify(p_.parseName(), true);
            return r;
        }
        unsupported(QStringLiteral("CREATE %1").arg(p_.peek().text));
    }

    Translated createTable()
    {
        Translated r;
        r.kind = StmtKind::Ddl;
        r.table = qualify(p_.parseName(), true);
        const QString schema = r.table.section(u'.', 0, 0);
        Printer pr(cat_, src_);
        pr.lenientSequences = true;
        p_.expectOp("(");
        QStringList defs;
        auto constraintName = [&](const QString& given, const QString& prefix, const QStringList& cols) {
            if (!given.isEmpty()) return given;
            return prefix + Printer::bareName(r.table) + u'_' + cols.join(u'_');
        };
        auto colList = [&]() {
            QStringList cols;
            p_.expectOp("(");
            do cols << p_.parseName().parts.last(); while (p_.acceptOp(","));
            p_.expectOp(")");
            return cols;
        };
        auto quoteCols = [](const QStringList& cols) {
            QStringList q;
            for (const auto& c : cols) q << quoteIdent(c);
            return q.join(QStringLiteral(", "));
        };
        auto references = [&](const QString& cname, const QStringList& cols) {
            QString ref = qualify(p_.parseName(), true);
            QString refTable = cat_.resolveTable(ref.section(u'.', 0, 0), ref.section(u'.', 1));
            if (refTable.isEmpty()) refTable = ref;
            QString out = QStringLiteral("REFERENCES ") + quoteIdent(refTable);
            if (p_.peek().isOp("(")) out += QStringLiteral(" (") + quoteCols(colList()) + u')';
            if (p_.acceptKw("ON")) {
                p_.expectKw("DELETE");
                if (p_.acceptKw("CASCADE")) out += QStringLiteral(" ON DELETE CASCADE");
                else { p_.expectKw("SET"); p_.expectKw("NULL"); out += QStringLiteral(" ON DELETE SET NULL"); }
            }
            r.constraints.push_back({schema + u'.' + cname, QStringLiteral("R"), r.table, cols, refTable});
            return out;
        };
        do {
            QString cname;
            if (p_.acceptKw("CONSTRAINT")) cname = p_.parseName().parts.last();
            if (p_.peek().isKw("PRIMARY") || p_.peek().isKw("UNIQUE") || p_.peek().isKw("FOREIGN") || p_.peek().isKw("CHECK")) {
                if (p_.acceptKw("PRIMARY")) {
                    p_.expectKw("KEY");
                    QStringList cols = colList();
                    cname = constraintName(cname, QStringLiteral("PK_"), {});
                    r.constraints.push_back({schema + u'.' + cname, QStringLiteral("P"), r.table, cols, {}});
                    defs << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(quoteIdent(cname), quoteCols(cols));
                } else if (p_.acceptKw("UNIQUE")) {
                    QStringList cols = colList();
                    cname = constraintName(cname, QStringLiteral("UK_"), cols);
                    r.constraints.push_back({schema + u'.' + cname, QStringLiteral("U"), r.table, cols, {}});
                    defs << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(quoteIdent(cname), quoteCols(cols));
                } else if (p_.acceptKw("FOREIGN")) {
                    p_.expectKw("KEY");
                    QStringList cols = colList();
                    p_.expectKw("REFERENCES");
                    cname = constraintName(cname, QStringLiteral("FK_"), cols);
                    QString ref = references(cname, cols);
                    defs << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) %3").arg(quoteIdent(cname), quoteCols(cols), ref);
                } else {
                    p_.expectKw("CHECK");
                    p_.expectOp("(");
                    ExprP e = p_.parseExpr();
                    p_.expectOp(")");
                    cname = constraintName(cname, QStringLiteral("CK_"), {QString::number(defs.size())});
                    r.constraints.push_back({schema + u'.' + cname, QStringLiteral("C"), r.table, {}, {}});
                    defs << QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(quoteIdent(cname), pr.expr(*e, nullptr));
                }
                continue;
            }
            // a column
            Name col = p_.parseName();
            const QString colName = col.parts.last();
            QString declared;
            QString def = quoteIdent(colName) + u' ' + columnType(declared);
            for (;;) {
                QString ccname;
                if (p_.acceptKw("CONSTRAINT")) ccname = p_.parseName().parts.last();
                if (p_.acceptKw("DEFAULT")) {
                    ExprP e = p_.parseExpr();
                    if (e->k == Expr::Col && e->name.size() == 1 &&
                        (e->name.parts[0] == QLatin1String("SYSDATE") || e->name.parts[0] == QLatin1String("CURRENT_TIMESTAMP") ||
                         e->name.parts[0] == QLatin1String("SYSTIMESTAMP")))
                        def += QStringLiteral(" DEFAULT (datetime('now','localtime'))");
                    else if (e->k == Expr::Col && e->name.size() == 1 && e->name.parts[0] == QLatin1String("USER"))
                        def += QStringLiteral(" DEFAULT NULL");
                    else if (e->k == Expr::Number || e->k == Expr::String || e->k == Expr::Null)
                        def += QStringLiteral(" DEFAULT ") + pr.expr(*e, nullptr);
                    else
                        def += QStringLiteral(" DEFAULT (") + pr.expr(*e, nullptr) + u')';
                } else if (p_.acceptKw("NOT")) {
                    p_.expectKw("NULL");
                    def += QStringLiteral(" NOT NULL");
                } else if (p_.acceptKw("NULL")) {
                } else if (p_.acceptKw("PRIMARY")) {
                    p_.expectKw("KEY");
                    QString n = constraintName(ccname, QStringLiteral("PK_"), {});
                    r.constraints.push_back({schema + u'.' + n, QStringLiteral("P"), r.table, {colName}, {}});
                    def += QStringLiteral(" CONSTRAINT %1 PRIMARY KEY").arg(quoteIdent(n));
                } else if (p_.acceptKw("UNIQUE")) {
                    QString n = constraintName(ccname, QStringLiteral("UK_"), {colName});
                    r.constraints.push_back({schema + u'.' + n, QStringLiteral("U"), r.table, {colName}, {}});
                    def += QStringLiteral(" CONSTRAINT %1 UNIQUE").arg(quoteIdent(n));
                } else if (p_.acceptKw("REFERENCES")) {
                    QString n = constraintName(ccname, QStringLiteral("FK_"), {colName});
                    def += QStringLiteral(" CONSTRAINT %1 ").arg(quoteIdent(n)) + references(n, {colName});
                } else if (p_.acceptKw("CHECK")) {
                    p_.expectOp("(");
                    ExprP e = p_.parseExpr();
                    p_.expectOp(")");
                    QString n = constraintName(ccname, QStringLiteral("CK_"), {colName});
                    r.constraints.push_back({schema + u'.' + n, QStringLiteral("C"), r.table, {colName}, {}});
                    def += QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(quoteIdent(n), pr.expr(*e, nullptr));
                } else {
                    break;
                }
            }
            defs << def;
        } while (p_.acceptOp(","));
        p_.expectOp(")");
        while (!p_.atEnd() && !p_.peek().isOp(";")) p_.next(); // storage clauses
        if (!pr.params.isEmpty()) throw Error(1027, QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
        r.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(r.table), defs.join(QStringLiteral(", ")));
        return r;
    }

    Translated createIndex(bool unique)
    {
        Translated r;
        r.kind = StmtKind::Ddl;
        QString name = qualify(p_.parseName(), true);
        p_.expectKw("ON");
        r.table = qualify(p_.parseName(), false);
        p_.expectOp("(");
        QStringList cols, raw;
        do {
            QString c = p_.parseName().parts.last();
            raw << c;
            QString t = quoteIdent(c);
            if (p_.acceptKw("DESC")) t += QStringLiteral(" DESC");
            else p_.acceptKw("ASC");
            cols << t;
        } while (p_.acceptOp(","));
        p_.expectOp(")");
        while (!p_.atEnd() && !p_.peek().isOp(";")) p_.next();
        if (unique) r.constraints.push_back({name, QStringLiteral("U"), r.table, raw, {}});
        r.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(name), quoteIdent(r.table), cols.join(QStringLiteral(", ")));
        return r;
    }

    Translated createSequence()
    {
        Translated r;
        r.kind = StmtKind::Ddl;
        r.special = Translated::Special::CreateSequence;
        r.objectName = qualify(p_.parseName(), true);
        auto number = [&]() {
            bool neg = p_.acceptOp("-");
            const Token& t = p_.next();
            if (t.kind != Tok::Number) syntax(t, QStringLiteral("a number"));
            bool ok = false;
            long long v = t.text.toLongLong(&ok);
            if (!ok) throw Error(4001, QStringLiteral("ORA-04001: sequence parameter must be an integer (%1)").arg(t.text));
            return neg ? -v : v;
        };
        while (!p_.atEnd() && !p_.peek().isOp(";")) {
            if (p_.acceptKw("START")) { p_.expectKw("WITH"); r.start = number(); }
            else if (p_.acceptKw("INCREMENT")) { p_.expectKw("BY"); r.increment = number(); }
            else if (p_.acceptKw("MINVALUE") || p_.acceptKw("MAXVALUE") || p_.acceptKw("CACHE")) number();
            else p_.next(); // NOCACHE, NOCYCLE, ORDER, NOMAXVALUE...
        }
        if (r.increment == 0) throw Error(4002, QStringLiteral("ORA-04002: INCREMENT must be a non-zero integer"));
        return r;
    }

    Translated createView(bool orReplace)
    {
        Translated r;
        r.kind = StmtKind::Ddl;
        r.table = qualify(p_.parseName(), true);
        QStringList cols;
        if (p_.acceptOp("(")) {
            do cols << quoteIdent(p_.parseName().parts.last()); while (p_.acceptOp(","));
            p_.expectOp(")");
        }
        p_.expectKw("AS");
        Printer pr(cat_, src_);
        QueryP q = p_.parseQuery();
        if (p_.acceptKw("WITH")) { while (!p_.atEnd() && !p_.peek().isOp(";")) p_.next(); }
        QString body = pr.printQuery(*q, nullptr);
        if (!pr.params.isEmpty()) throw Error(1027, QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
        QString create = QStringLiteral("CREATE VIEW %1%2 AS %3")
                             .arg(quoteIdent(r.table), cols.isEmpty() ? QString() : QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')', body);
        if (orReplace) {
            Translated drop;
            drop.kind = StmtKind::Ddl;
            drop.sql = QStringLiteral("DROP VIEW IF EXISTS ") + quoteIdent(r.table);
            Translated make;
            make.kind = StmtKind::Ddl;
            make.sql = create;
            make.table = r.table;
            r.steps.push_back(std::move(drop));
            r.steps.push_back(std::move(make));
        } else {
            r.sql = create;
        }
        return r;
    }

    Translated drop()
    {
        p_.next();
        Translated r;
        r.kind = StmtKind::Ddl;
        r.dropsObjects = true;
        p_.acceptKw("PUBLIC");
        if (p_.acceptKw("TABLE")) {
            r.table = qualify(p_.parseName(), false);
            r.sql = QStringLiteral("DROP TABLE ") + quoteIdent(r.table);
            p_.acceptKw("CASCADE"); p_.acceptKw("CONSTRAINTS"); p_.acceptKw("PURGE");
        } else if (p_.acceptKw("VIEW")) {
            r.table = qualify(p_.parseName(), false);
            r.sql = QStringLiteral("DROP VIEW ") + quoteIdent(r.table);
        } else if (p_.acceptKw("INDEX")) {
            r.sql = QStringLiteral("DROP INDEX ") + quoteIdent(qualify(p_.parseName(), true));
        } else if (p_.acceptKw("SEQUENCE")) {
            r.special = Translated::Special::DropSequence;
            r.objectName = qualify(p_.parseName(), true);
        } else if (p_.acceptKw("SYNONYM")) {
            r.special = Translated::Special::DropSynonym;
            r.objectName = qualify(p_.parseName(), true);
        } else {
            unsupported(QStringLiteral("DROP %1").arg(p_.peek().text));
        }
        return r;
    }
};

} // namespace

bool startsBlock(const QString& sql)
{
    std::vector<Token> t = tokenize(sql);
    return !t.empty() && (t[0].isKw("BEGIN") || t[0].isKw("DECLARE"));
}

Translated translate(const QString& sql, const CatalogView& catalog)
{
    if (sql.size() > limits::kMaxStatementChars)
        throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (longer than %1 characters)").arg(limits::kMaxStatementChars));
    StatementTranslator st(sql, catalog);
    return st.run();
}

} // namespace rg::sql
