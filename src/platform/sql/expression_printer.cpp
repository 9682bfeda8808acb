// Expressions as SQLite text: Oracle's functions through the table of
// built-ins, "||" and arithmetic through the engine's functions (long chains
// in few calls), comparisons, CASE, CAST, EXTRACT, TRIM, window clauses.
#include "printer.h"

#include "connection.h"
#include "function_names.h"
#include "function_values.h"
#include "lexer.h"
#include "translator.h"

#include <cmath>
#include <cstdlib>

namespace rg::sql::syntax {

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

namespace {

// What a result of DECODE or CASE is, as far as the text shows it: a
// literal's type, a function's result type, or a value known only per row
// (a bind or a column, cheap to read again), or nothing known.
enum class ValueKind { Null, Text, Number, Date, PerRow, Unknown };

bool inList(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names) if (name == QLatin1String(n)) return true;
    return false;
}

// The declared type of a column of the query's tables: qualified by an
// alias or table name, or unqualified and in exactly one table of the
// innermost block that has it. PerRow when the text does not tell.
ValueKind columnKind(const Name& n, const CatalogView& cat, const Scope* scope)
{
    if (n.size() > 2) return ValueKind::PerRow;
    const QString& column = n.parts.last();
    auto kindIn = [&](const QString& table, bool& found) {
        found = false;
        if (table.isEmpty()) return ValueKind::PerRow;
        const TableColumns* tc = cat.tableColumns(table);
        const int i = tc ? tc->indexOf(column) : -1;
        if (i < 0) return ValueKind::PerRow;
        found = true;
        switch (tc->declared[size_t(i)].kind) {
        case DeclaredType::Kind::Text:
        case DeclaredType::Kind::FixedText: return ValueKind::Text;
        case DeclaredType::Kind::Number: return ValueKind::Number;
        case DeclaredType::Kind::Date: return ValueKind::Date;
        case DeclaredType::Kind::Other: break;
        }
        return ValueKind::PerRow;
    };
    for (const Scope* s = scope; s; s = s->parent) {
        if (n.size() == 2) {
            for (const auto& [alias, table] : s->tables) {
                if (alias != n.parts[0]) continue;
                bool found;
                return kindIn(table, found);
            }
            continue;
        }
        int matches = 0;
        ValueKind kind = ValueKind::PerRow;
        for (const auto& [alias, table] : s->tables) {
            if (table.isEmpty()) return ValueKind::PerRow; // a subquery's columns are not known here
            bool found;
            const ValueKind k = kindIn(table, found);
            if (found) { ++matches; kind = k; }
        }
        if (matches == 1) return kind;
        if (matches > 1) return ValueKind::PerRow;
    }
    return ValueKind::PerRow;
}

ValueKind kindOf(const Expr& e, const CatalogView& cat, const Scope* scope)
{
    switch (e.k) {
    case Expr::Number: return ValueKind::Number;
    case Expr::String: return e.text.isEmpty() ? ValueKind::Null : ValueKind::Text;
    case Expr::Null: return ValueKind::Null;
    case Expr::Bind:
        if (cat.postgres()) {
            switch (cat.bindKind(e.text)) {
            case 't': return ValueKind::Text;
            case 'n': return ValueKind::Number;
            case 'd': return ValueKind::Date;
            default: return ValueKind::Null;
            }
        }
        return ValueKind::PerRow;
    case Expr::Col: {
        const Name& n = e.name;
        const QString& last = n.parts.last();
        if (n.size() == 1 && !n.quoted[0]) {
            if (const BuiltinFunction* b = findBuiltin(last); b && b->kind == BuiltinFunction::Kind::Pseudo)
                return last == QLatin1String("USER") ? ValueKind::Text : ValueKind::Date;
            if (inList(last, {"ROWNUM", "LEVEL", "TRUE", "FALSE"})) return ValueKind::Number;
        }
        if (!n.quoted.back() && (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL"))) return ValueKind::Number;
        if (n.size() > 1 && cat.resolveRoutine(n.parts)) return ValueKind::Unknown;
        if (n.size() > 3) return ValueKind::Unknown;
        return n.quoted.back() ? ValueKind::PerRow : columnKind(n, cat, scope);
    }
    case Expr::Chain: {
        if (e.text.contains(u'|')) return ValueKind::Text;
        for (const auto& x : e.args) if (kindOf(*x, cat, scope) != ValueKind::Number) return ValueKind::Unknown;
        return ValueKind::Number;
    }
    case Expr::Unary: return e.text == QLatin1String("-") ? ValueKind::Number : ValueKind::Unknown;
    case Expr::Tuple: return e.args.size() == 1 ? kindOf(*e.args[0], cat, scope) : ValueKind::Unknown;
    case Expr::Extract: return ValueKind::Number;
    case Expr::Trim: return ValueKind::Text;
    case Expr::Cast:
        if (e.text.startsWith(QLatin1String("DATE")) || e.text.startsWith(QLatin1String("TIMESTAMP"))) return ValueKind::Date;
        if (inList(e.text.section(u'(', 0, 0), {"NUMBER", "INTEGER", "INT", "SMALLINT", "FLOAT", "DECIMAL", "NUMERIC"})) return ValueKind::Number;
        return ValueKind::Text;
    case Expr::Func: {
        if (e.name.size() != 1 || e.name.quoted[0]) return ValueKind::Unknown;
        const QString& f = e.name.parts[0];
        if (inList(f, {"TO_CHAR", "SUBSTR", "SUBSTRB", "UPPER", "LOWER", "INITCAP", "LTRIM", "RTRIM", "LPAD", "RPAD", "REPLACE",
                       "TRANSLATE", "CONCAT", "CHR", "REGEXP_REPLACE"}))
            return ValueKind::Text;
        if (inList(f, {"TO_NUMBER", "LENGTH", "LENGTHB", "INSTR", "ASCII", "MOD", "FLOOR", "CEIL", "ABS", "SIGN", "POWER", "SQRT",
                       "COUNT", "SUM", "AVG", "MONTHS_BETWEEN", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE"}))
            return ValueKind::Number;
        if (inList(f, {"TO_DATE", "TO_TIMESTAMP", "ADD_MONTHS", "LAST_DAY"})) return ValueKind::Date;
        return ValueKind::Unknown;
    }
    default: return ValueKind::Unknown;
    }
}

const char* oracleTypeName(ValueKind k) { return k == ValueKind::Number ? "NUMBER" : k == ValueKind::Date ? "DATE" : "CHAR"; }

bool isStatic(ValueKind k) { return k == ValueKind::Text || k == ValueKind::Number || k == ValueKind::Date; }

} // namespace

Printer::Printer(const CatalogView& cat, const QString& src) : cat_(cat), src_(src), pg_(cat.postgres()) {}

// A later result of DECODE or CASE as the first result's type: Oracle
// converts it (a text that holds no number fails with ORA-01722 when that
// result is the one returned). `firstKind` is the first result's type,
// `firstSql` its text, read again on the row when its type is known only there.
QString Printer::resultAs(const Expr& r, const QString& rSql, int firstKind, const QString& firstSql, const Scope* s)
{
    const ValueKind kind = ValueKind(firstKind);
    const ValueKind rk = kindOf(r, cat_, s);
    if (rk == ValueKind::Null) return rSql;
    if (rk == kind && (kind != ValueKind::PerRow || rSql == firstSql)) return rSql;
    switch (kind) {
    case ValueKind::Text:
        if (rk == ValueKind::Number || rk == ValueKind::Date) return engineFunction("TO_CHAR") + u'(' + rSql + u')';
        return QStringLiteral("ora_as_text(") + rSql + u')';
    case ValueKind::Number:
        if (rk == ValueKind::Date) throw Error(932, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
        return engineFunction("TO_NUMBER") + u'(' + rSql + u')';
    case ValueKind::Date:
        // the server keeps one type per result: a text becomes a date as TO_DATE reads it
        if (pg_ && (rk == ValueKind::Text)) return engineFunction("TO_DATE") + u'(' + rSql + u')';
        if (pg_ && rk == ValueKind::Number) throw Error(932, QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
        return rSql;
    case ValueKind::PerRow:
        if (pg_) return rSql; // the server's types decide, as its columns carry them
        return QStringLiteral("ora_as_type_of(") + firstSql + QStringLiteral(", ") + rSql + u')';
    default: return rSql;
    }
}

QString Printer::bind(const QString& name)
{
    if (pg_) return pgBind(name, !untypedBind_);
    int i = params.indexOf(name);
    if (i < 0) { params << name; i = params.size() - 1; }
    return QStringLiteral("?%1").arg(i + 1);
}

// On the server each use of a bind is a parameter of its own, so that each
// can take the type its place asks for; where nothing around it tells the
// type (a function's argument, a result), it is the type of its value.
QString Printer::pgBind(const QString& name, bool typed)
{
    params << name;
    const QString n = QStringLiteral("$%1").arg(params.size());
    if (!typed) return n;
    switch (cat_.bindKind(name)) {
    case 'n': return n + QStringLiteral("::numeric");
    case 'd': return n + QStringLiteral("::timestamp");
    default: return n + QStringLiteral("::text");
    }
}

// "OWNER.PACKAGE.NAME" -> "OWNER"."PACKAGE.NAME": the server keeps a
// package's functions in the owner's schema under the dotted name.
QString Printer::pgRoutineName(const QString& oracleName) const
{
    const qsizetype dot = oracleName.indexOf(u'.');
    if (dot < 0) return quoteIdent(oracleName);
    return quoteIdent(oracleName.left(dot)) + u'.' + quoteIdent(oracleName.mid(dot + 1));
}

QString Printer::operand(const Expr& e, const Scope* s)
{
    if (!pg_ || e.k != Expr::Bind) return expr(e, s);
    untypedBind_ = true;
    QString out = bind(e.text);
    untypedBind_ = false;
    return out;
}

QString Printer::printCol(const Expr& e, const Scope* scope, bool allowRownum)
{
    const Name& n = e.name;
    if (n.size() == 1 && !n.quoted[0]) {
        const QString& w = n.parts[0];
        if (const BuiltinFunction* b = findBuiltin(w); b && b->kind == BuiltinFunction::Kind::Pseudo)
            return QLatin1String(b->engine) + QStringLiteral("()");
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
        if (pg_)
            return QStringLiteral("%1(%2%3)").arg(last == QLatin1String("NEXTVAL") ? QStringLiteral("nextval") : QStringLiteral("currval"),
                                                  quoteString(cat_.objectSql(seq)),
                                                  lenientSequences ? QStringLiteral("::text") : QString());
        return QStringLiteral("%1(%2)").arg(last == QLatin1String("NEXTVAL") ? QStringLiteral("ora_nextval") : QStringLiteral("ora_currval"),
                                            quoteString(seq));
    }
    if (const RoutineInfo* r = cat_.resolveRoutine(n.parts)) {
        if (r->minArgs > 0) throw Error(6553, QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'").arg(r->name));
        return (pg_ ? pgRoutineName(r->name) : r->sqlName) + QStringLiteral("()");
    }
    if (n.size() == 2) return quoteIdent(n.parts[0]) + u'.' + quoteIdent(n.parts[1]);
    if (n.size() == 3) return quoteIdent(n.parts[1]) + u'.' + quoteIdent(n.parts[2]);
    unsupported(QStringLiteral("name %1").arg(n.parts.join(u'.')));
}

QString Printer::sequenceName(const QStringList& parts)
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

QString Printer::list(const std::vector<ExprP>& v, const Scope* s)
{
    QStringList out;
    for (const auto& e : v) out << expr(*e, s);
    return out.join(QStringLiteral(", "));
}

QString Printer::func(const Expr& e, const Scope* s)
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
        if (f == QLatin1String("NVL")) {
            needArgs(2, 2);
            if (pg_) {
                // the server wants one type: the second value takes the first's, as Oracle converts it
                ValueKind kind = kindOf(*e.args[0], cat_, s);
                if (kind == ValueKind::Null) return arg(1);
                const QString first = arg(0);
                return QStringLiteral("coalesce(%1, %2)").arg(first, resultAs(*e.args[1], arg(1), int(kind), first, s));
            }
            return QStringLiteral("coalesce(%1, %2)").arg(arg(0), arg(1));
        }
        if (f == QLatin1String("NVL2")) { needArgs(3, 3); return QStringLiteral("(CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END)").arg(arg(0), arg(1), arg(2)); }
        if (f == QLatin1String("COALESCE")) { needArgs(1, 255); return argc == 1 ? arg(0) : QStringLiteral("coalesce(") + list(e.args, s) + u')'; }
        if (f == QLatin1String("DECODE")) {
            needArgs(3, 255);
            // DECODE compares with IS: NULL matches NULL
            // the value and every search are compared as the first search's type
            const ValueKind searchKind = kindOf(*e.args[1], cat_, s);
            auto asSearch = [&](int k) {
                const QString v = arg(k);
                const ValueKind vk = kindOf(*e.args[size_t(k)], cat_, s);
                if (vk == searchKind || vk == ValueKind::Null) return v;
                if (searchKind == ValueKind::Number) {
                    if (vk == ValueKind::Date) throw Error(932, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
                    return engineFunction("TO_NUMBER") + u'(' + v + u')';
                }
                if (searchKind == ValueKind::Text)
                    return vk == ValueKind::Number || vk == ValueKind::Date ? engineFunction("TO_CHAR") + u'(' + v + u')'
                                                                           : QStringLiteral("ora_as_text(") + v + u')';
                return v;
            };
            QString x = asSearch(0);
            // every result takes the type of the first; a NULL first makes them texts
            ValueKind kind = kindOf(*e.args[2], cat_, s);
            if (kind == ValueKind::Null) kind = ValueKind::Text;
            const QString first = arg(2);
            auto result = [&](int k) { return k == 2 ? first : resultAs(*e.args[size_t(k)], arg(k), int(kind), first, s); };
            QString out = QStringLiteral("(CASE");
            int i = 1;
            const QString is = pg_ ? QStringLiteral(" IS NOT DISTINCT FROM ") : QStringLiteral(" IS ");
            for (; i + 1 < argc; i += 2) out += QStringLiteral(" WHEN ") + x + is + (i == 1 ? arg(i) : asSearch(i)) + QStringLiteral(" THEN ") + result(i + 1);
            if (i < argc) out += QStringLiteral(" ELSE ") + result(i);
            return out + QStringLiteral(" END)");
        }
        if (const BuiltinFunction* b = findBuiltin(f)) {
            const QString engine = QLatin1String(b->engine);
            switch (b->kind) {
            case BuiltinFunction::Kind::Scalar:
                if (argc == 0) throw Error(909, QStringLiteral("ORA-00909: invalid number of arguments (%1)").arg(f));
                if (pg_ && f == QLatin1String("CONCAT")) {
                    // the server's concatenation takes texts, as "||" gives it
                    QStringList parts;
                    for (const auto& x : e.args) parts << concatArg(*x, s);
                    return engine + u'(' + parts.join(QStringLiteral(", ")) + u')';
                }
                return engine + u'(' + list(e.args, s) + u')';
            case BuiltinFunction::Kind::Aggregate:
                if (e.starArg) {
                    if (f != QLatin1String("COUNT")) syntaxError(Token{Tok::Op, QStringLiteral("*"), 0, 0}, QStringLiteral("an expression"));
                    return QStringLiteral("count(*)") + over;
                }
                needArgs(1, 1);
                if (pg_ && (f == QLatin1String("SUM") || f == QLatin1String("AVG")))
                    return f.toLower() + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + arg(0) + u')' + over;
                return engine + u'(' + (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + arg(0) + u')' + over;
            case BuiltinFunction::Kind::Window:
                if (!e.over) unsupported(QStringLiteral("%1 without OVER").arg(f));
                return engine + u'(' + list(e.args, s) + u')' + over;
            case BuiltinFunction::Kind::Pseudo:
            case BuiltinFunction::Kind::Form:
                break; // no call by that name: perhaps a routine's
            }
        }
    }
    if (const RoutineInfo* r = cat_.resolveRoutine(n.parts)) {
        if (argc < r->minArgs || argc > r->maxArgs)
            throw Error(6553, QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'").arg(r->name));
        if (r->procedure)
            throw Error(6576, QStringLiteral("ORA-06576: not a valid function or procedure name (%1)").arg(r->name));
        return (pg_ ? pgRoutineName(r->name) : r->sqlName) + u'(' + list(e.args, s) + u')';
    }
    throw Error(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(n.parts.join(u'.')));
}

QString Printer::window(const WindowSpec& w, const Scope* s)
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

QString Printer::frameBound(const FrameBound& b, const Scope* s)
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
QString Printer::joinLogic(const QStringList& parts, const QString& op)
{
    constexpr int group = 64;
    if (parts.size() <= group) return u'(' + parts.join(u' ' + op + u' ') + u')';
    QStringList groups;
    for (int i = 0; i < parts.size(); i += group) groups << joinLogic(parts.mid(i, group), op);
    return joinLogic(groups, op);
}

// Text of concatenated parts: one call takes at most 100 of them (SQLite
// takes 127 arguments), more become a tree of calls.
QString Printer::concatCall(const QStringList& parts)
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
QString Printer::concatArg(const Expr& e, const Scope* s) { return QStringLiteral("ora_text(") + expr(e, s) + u')'; }

QString Printer::chain(const Expr& e, const Scope* s)
{
    const QString& ops = e.text;
    if (pg_) {
        // left to right, each link a call around what came before; a run
        // of "||" is one concatenation of texts (at most 90 a call: the
        // server takes 100 arguments)
        QString acc = expr(*e.args[0], s);
        for (int i = 0; i < ops.size();) {
            if (ops[i] == u'|') {
                QStringList parts{QStringLiteral("ora_text(") + acc + u')'};
                while (i < ops.size() && ops[i] == u'|') parts << concatArg(*e.args[size_t(i) + 1], s), ++i;
                while (parts.size() > 90) {
                    QStringList grouped;
                    for (int k = 0; k < parts.size(); k += 90) grouped << QStringLiteral("ora_concat(") + parts.mid(k, 90).join(QStringLiteral(", ")) + u')';
                    parts = grouped;
                }
                acc = QStringLiteral("ora_concat(") + parts.join(QStringLiteral(", ")) + u')';
                continue;
            }
            const char16_t op = ops[i].unicode();
            acc = (op == u'+' ? QStringLiteral("ora_add(") : op == u'-' ? QStringLiteral("ora_sub(")
                   : op == u'*' ? QStringLiteral("ora_mul(") : QStringLiteral("ora_div(")) +
                  acc + QStringLiteral(", ") + expr(*e.args[size_t(i) + 1], s) + u')';
            ++i;
        }
        return acc;
    }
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

QString Printer::orderList(const std::vector<OrderItem>& v, const Scope* s)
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

QString Printer::expr(const Expr& e, const Scope* s, bool allowRownum)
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
        QString t = operand(*e.a, s) + (e.neg ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + operand(*e.b, s);
        if (e.c) t += QStringLiteral(" ESCAPE ") + expr(*e.c, s);
        return t;
    }
    case Expr::Between:
        if (pg_ && !e.neg) {
            // TRUNC(date column) BETWEEN a AND b, with a and b the same for
            // every row: a range on the column, so that its index serves it
            auto truncOfDateColumn = [&](const Expr& x) {
                return x.k == Expr::Func && x.name.size() == 1 && !x.name.quoted[0] && x.name.parts[0] == QLatin1String("TRUNC") &&
                       x.args.size() == 1 && x.args[0]->k == Expr::Col && kindOf(*x.args[0], cat_, s) == ValueKind::Date;
            };
            auto sameForEveryRow = [&](const Expr& x) {
                if (x.k == Expr::Bind) return cat_.bindKind(x.text) == 'd';
                if (x.k != Expr::Func || kindOf(x, cat_, s) != ValueKind::Date) return false;
                for (const auto& a : x.args)
                    if (a->k != Expr::Bind && a->k != Expr::String && a->k != Expr::Number) return false;
                return true;
            };
            if (truncOfDateColumn(*e.a) && sameForEveryRow(*e.b) && sameForEveryRow(*e.c)) {
                const QString column = expr(*e.a->args[0], s);
                return QStringLiteral("(%1 >= ora_day_from(%2) AND %1 < ora_day_after(%3))").arg(column, expr(*e.b, s), expr(*e.c, s));
            }
        }
        return operand(*e.a, s) + (e.neg ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + operand(*e.b, s) +
               QStringLiteral(" AND ") + operand(*e.c, s);
    case Expr::In: {
        QString t = operand(*e.a, s) + (e.neg ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
        if (e.q) t += printQuery(*e.q, s);
        else if (pg_) {
            QStringList items;
            for (const auto& x : e.args) items << operand(*x, s);
            t += items.join(QStringLiteral(", "));
        } else t += list(e.args, s);
        return t + u')';
    }
    case Expr::Exists: return QStringLiteral("EXISTS (") + printQuery(*e.q, s) + u')';
    case Expr::Case: {
        // the results take the type of the first that is not NULL; results
        // whose types differ as written are refused, as Oracle does
        std::vector<const Expr*> results;
        for (size_t i = 1; i < e.args.size(); i += 2) results.push_back(e.args[i].get());
        if (e.b) results.push_back(e.b.get());
        const Expr* first = nullptr;
        ValueKind kind = ValueKind::Null;
        for (const Expr* r : results) {
            const ValueKind k = kindOf(*r, cat_, s);
            if (!first && k != ValueKind::Null) { first = r; kind = k; continue; }
            if (first && isStatic(kind) && isStatic(k) && k != kind)
                throw Error(932, QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                                     .arg(QLatin1String(oracleTypeName(kind)), QLatin1String(oracleTypeName(k))));
        }
        const QString firstSql = first ? expr(*first, s) : QString();
        auto result = [&](const Expr& r) { return !first || &r == first ? (&r == first ? firstSql : expr(r, s)) : resultAs(r, expr(r, s), int(kind), firstSql, s); };
        QString t = QStringLiteral("(CASE");
        if (e.a) t += u' ' + expr(*e.a, s);
        for (size_t i = 0; i + 1 < e.args.size(); i += 2)
            t += QStringLiteral(" WHEN ") + expr(*e.args[i], s) + QStringLiteral(" THEN ") + result(*e.args[i + 1]);
        if (e.b) t += QStringLiteral(" ELSE ") + result(*e.b);
        return t + QStringLiteral(" END)");
    }
    case Expr::Subq: return u'(' + printQuery(*e.q, s) + u')';
    case Expr::Tuple: return u'(' + list(e.args, s) + u')';
    case Expr::Cast: return cast(e, s);
    case Expr::Extract: return QStringLiteral("%1(%2, %3)").arg(engineFunction("EXTRACT"), quoteString(e.text), expr(*e.a, s));
    case Expr::Trim: {
        QString what = e.b ? expr(*e.b, s) : QStringLiteral("' '");
        const QString fn = engineFunction(e.text == QLatin1String("LEADING") ? "LTRIM" : e.text == QLatin1String("TRAILING") ? "RTRIM" : "TRIM");
        return QStringLiteral("%1(%2, %3)").arg(fn, expr(*e.a, s), what);
    }
    }
    return QString();
}

// CAST(x AS type): a number rounded to the type's scale (ORA-01438 beyond
// its precision), a text no longer than its size (ORA-25137), a date read
// as TO_DATE reads it without a mask.
QString Printer::cast(const Expr& e, const Scope* s)
{
    const QString type = e.text.section(u'(', 0, 0);
    // "10 , 2" -> {10, 2}; "5 , - 2" -> {5, -2}; "5 CHAR" -> {5}
    QStringList size = e.text.section(u'(', 1).chopped(e.text.contains(u'(') ? 1 : 0).split(u',', Qt::SkipEmptyParts);
    for (QString& x : size) {
        x.remove(u' ');
        int end = 0;
        while (end < x.size() && !x[end].isLetter()) ++end;
        x.truncate(end);
    }
    auto number = [&](int i, int fallback) {
        if (i >= size.size()) return fallback;
        if (size[i] == QLatin1String("*")) return 38;
        bool ok = false;
        const int v = size[i].toInt(&ok);
        if (!ok || (i == 0 && (v < 1 || v > 38)) || (i == 1 && (v < -84 || v > 127)))
            throw Error(1727, QStringLiteral("ORA-01727: numeric precision specifier is out of range (1 to 38)"));
        return v;
    };
    const QString x = expr(*e.a, s);
    if (type == QLatin1String("NUMBER") || type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
        if (size.isEmpty()) return engineFunction("TO_NUMBER") + u'(' + x + u')';
        return QStringLiteral("ora_store_number(%1, %2, %3)").arg(x).arg(number(0, 38)).arg(number(1, 0));
    }
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("SMALLINT"))
        return QStringLiteral("ora_store_number(%1, 38, 0)").arg(x);
    if (type == QLatin1String("FLOAT")) return engineFunction("TO_NUMBER") + u'(' + x + u')';
    if (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP")) return engineFunction("TO_DATE") + u'(' + x + u')';
    const bool fixed = type == QLatin1String("CHAR") || type == QLatin1String("NCHAR");
    if (fixed || type == QLatin1String("VARCHAR2") || type == QLatin1String("VARCHAR") || type == QLatin1String("NVARCHAR2")) {
        bool ok = true;
        const int n = size.isEmpty() ? (fixed ? 1 : 0) : size[0].toInt(&ok);
        if (!size.isEmpty() && (!ok || n < 1)) throw Error(1723, QStringLiteral("ORA-01723: zero-length columns are not allowed"));
        if (n > (fixed ? fn::kMaxCharSize : fn::kMaxVarcharSize))
            throw Error(910, QStringLiteral("ORA-00910: specified length too long for its datatype"));
        return QStringLiteral("ora_cast_text(%1, %2, %3)").arg(x).arg(n).arg(fixed ? 1 : 0);
    }
    return engineFunction("TO_CHAR") + u'(' + x + u')';
}

// A text literal compared with a number column would compare as text in
// SQLite when the column has no affinity (an expression); Oracle converts
// the text to a number. Column affinity handles plain columns already.
QString Printer::compareOperand(const Expr& x, const Expr& other, const Scope* s)
{
    if (x.k == Expr::String && other.k == Expr::Number) return engineFunction("TO_NUMBER") + u'(' + expr(x, s) + u')';
    if (pg_) {
        // the server compares only like with like: a text compared with a
        // number or a date is converted, as Oracle converts it; a literal
        // or a bind is left for the server to read as the other side's type
        if (x.k == Expr::Bind || x.k == Expr::String || x.k == Expr::Null) return operand(x, s);
        const ValueKind kx = kindOf(x, cat_, s), ko = kindOf(other, cat_, s);
        if (kx == ValueKind::Text && ko == ValueKind::Number) return engineFunction("TO_NUMBER") + u'(' + expr(x, s) + u')';
        if (kx == ValueKind::Text && ko == ValueKind::Date) return engineFunction("TO_DATE") + u'(' + expr(x, s) + u')';
    }
    return expr(x, s);
}


} // namespace rg::sql::syntax
