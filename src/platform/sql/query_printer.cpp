// Queries as SQLite text: tables through the catalogue, Oracle's "(+)"
// conditions as LEFT JOINs placed after the tables they read, ROWNUM limits
// as LIMIT, compound queries and WITH as SQLite takes them.
#include "printer.h"

#include "connection.h"
#include "translator.h"

#include <QHash>

namespace rg::sql::syntax {

namespace {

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

} // namespace

// A one-part name defined by a WITH of this query or of any query around it is printed as that
// name and never looked up in the catalogue. Any other name has one or two parts; with two, the
// first is the schema.
QString Printer::tableName(const Name& n, const Scope* scope, bool mustExist)
{
    // Only single-part names are checked against the common table expressions, so "S.X" always
    // goes to the catalogue even when X is a common table expression.
    if (n.size() == 1 && scope && scope->hasCte(n.parts[0])) return quoteIdent(n.parts[0]);
    QString schema, name;
    if (n.size() == 1) name = n.parts[0];
    else if (n.size() == 2) { schema = n.parts[0]; name = n.parts[1]; }
    else unsupported(QStringLiteral("name %1").arg(n.parts.join(u'.')));
    QString r = cat_.resolveTable(schema, name);
    if (r.isEmpty()) {
        // When the table need not exist (mustExist false), the name as written is printed through
        // the catalogue's quoting. Otherwise an unresolved name raises ORA-00942.
        if (!mustExist) return cat_.objectSql(schema.isEmpty() ? name : schema + u'.' + name);
        throw Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(n.parts.join(u'.')));
    }
    return cat_.objectSql(r);
}

// Keeps what follows the last dot: "HR.EMP" gives "EMP"; a name without a dot comes back whole.
QString Printer::bareName(const QString& resolved)
{
    int dot = resolved.lastIndexOf(u'.');
    return dot < 0 ? resolved : resolved.mid(dot + 1);
}

// A subquery is printed with this block's scope as its parent, so it sees the common table
// expressions around it.
QString Printer::printTableRef(const TableRef& t, Scope& scope, QSet<QString>& usedAliases)
{
    QString out;
    QString alias = t.alias;
    if (t.sub) {
        // An unaliased subquery gets a generated name only when printing for the server; for
        // SQLite it stays unnamed.
        out = u'(' + printQuery(*t.sub, &scope) + u')';
        if (alias.isEmpty()) out += subqueryAlias();
    } else {
        out = tableName(t.name, &scope);
        if (alias.isEmpty()) {
            // Oracle lets columns be qualified by the bare table name
            QString bare = t.name.parts.last();
            // A catalogue table without an alias takes its bare name as alias, so "EMP.SAL" works
            // for "HR.EMP". This is skipped when an earlier item already used that alias, or when
            // the name is a common table expression. Every alias printed, explicit or not, goes
            // into usedAliases.
            if (!usedAliases.contains(bare) && !(t.name.size() == 1 && scope.hasCte(bare))) alias = bare;
        }
    }
    if (!alias.isEmpty()) {
        usedAliases.insert(alias);
        out += QStringLiteral(" AS ") + quoteIdent(alias);
    }
    return out;
}


// Flattens nested ANDs into the addresses of the owning pointers inside the tree. For "a AND (b
// AND c)" this gives three entries when the inner group is parsed as a one-element Tuple. A null
// WHERE adds nothing.
void Printer::conjuncts(ExprP& e, std::vector<ExprP*>& out)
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

// Collects in pre-order the node itself and every Col below it through a, b, c and args. Used to
// find which FROM items one condition reads.
void Printer::collectCols(const Expr& e, std::vector<const Expr*>& out)
{
    if (e.k == Expr::Col) out.push_back(&e);
    if (e.a) collectCols(*e.a, out);
    if (e.b) collectCols(*e.b, out);
    if (e.c) collectCols(*e.c, out);
    for (const auto& x : e.args) collectCols(*x, out);
    // subqueries keep their own scope
}

// True when any Col in the tree carries the "(+)" flag.
bool Printer::hasOuterMark(const Expr& e)
{
    if (e.k == Expr::Col && e.outer) return true;
    if (e.a && hasOuterMark(*e.a)) return true;
    if (e.b && hasOuterMark(*e.b)) return true;
    if (e.c && hasOuterMark(*e.c)) return true;
    for (const auto& x : e.args) if (hasOuterMark(*x)) return true;
    return false;
}

// "(+)" under an OR or in an IN, anywhere in one condition (subqueries are
// blocks of their own).
static bool outerMarkUnderOrOrIn(const Expr& e)
{
    // Once an OR or IN node is reached, the answer is whether anything beneath it carries "(+)".
    // Otherwise the search goes on down. "a.x = b.x(+) OR c = 1" and "b.x(+) IN (1, 2)" are both
    // caught.
    if ((e.k == Expr::Logic && e.text == QLatin1String("OR")) || e.k == Expr::In) return Printer::hasOuterMark(e);
    if (e.a && outerMarkUnderOrOrIn(*e.a)) return true;
    if (e.b && outerMarkUnderOrOrIn(*e.b)) return true;
    if (e.c && outerMarkUnderOrOrIn(*e.c)) return true;
    for (const auto& x : e.args) if (outerMarkUnderOrOrIn(*x)) return true;
    return false;
}

static bool holdsSubquery(const Expr& e)
{
    // Subq and Exists nodes count as subqueries anywhere in the condition.
    if (e.k == Expr::Subq || e.k == Expr::Exists) return true;
    if (e.a && holdsSubquery(*e.a)) return true;
    if (e.b && holdsSubquery(*e.b)) return true;
    if (e.c && holdsSubquery(*e.c)) return true;
    for (const auto& x : e.args) if (holdsSubquery(*x)) return true;
    return false;
}

bool Printer::isRownum(const Expr& e)
{
    // Only an unquoted, unqualified ROWNUM counts; a quoted "ROWNUM" or "T.ROWNUM" is an ordinary
    // column.
    return e.k == Expr::Col && e.name.size() == 1 && !e.name.quoted[0] && e.name.parts[0] == QLatin1String("ROWNUM");
}

// "ROWNUM <= n" and friends: the limit expression, or empty.
QString Printer::rownumLimit(const Expr& e, const Scope* s)
{
    // Anything but a binary comparison gives an empty result, meaning the condition stays in
    // WHERE. With ROWNUM on the right the operator is mirrored, so "5 > ROWNUM" is handled as
    // "ROWNUM < 5".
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
    // The server's LIMIT needs a whole number. "ROWNUM <= 2.5" gives floor(2.5) = 2 and "ROWNUM <
    // 2.5" gives ceil(2.5) - 1 = 2. For ">" and ">=" a NULL keeps every row: "ROWNUM > 0" gives
    // NULL, while "ROWNUM > 1" gives 0 rows.
    if (pg_) {
        // the server's LIMIT takes a whole number, and NULL for no limit
        if (op == QLatin1String("=")) return QStringLiteral("(CASE WHEN %1 = 1 THEN 1 ELSE 0 END)").arg(v);
        if (op == QLatin1String("<=")) return QStringLiteral("(floor(%1))::bigint").arg(v);
        if (op == QLatin1String("<")) return QStringLiteral("(ceil(%1) - 1)::bigint").arg(v);
        if (op == QLatin1String(">") || op == QLatin1String(">="))
            return QStringLiteral("(CASE WHEN %1 %2 1 THEN NULL ELSE 0 END)").arg(v, op == QLatin1String(">") ? QStringLiteral("<") : QStringLiteral("<="));
    }
    // SQLite takes the value as written; a negative LIMIT there means no bound.
    if (op == QLatin1String("=")) return QStringLiteral("(CASE WHEN %1 = 1 THEN 1 ELSE 0 END)").arg(v);
    if (op == QLatin1String("<=")) return v;
    // "ROWNUM < 3" becomes LIMIT (3) - 1, which is 2 rows.
    if (op == QLatin1String("<")) return QStringLiteral("(%1) - 1").arg(v);
    if (op == QLatin1String(">") || op == QLatin1String(">=")) {
        // "ROWNUM > n" is never true for n >= 1; ">= 1" keeps every row
        return QStringLiteral("(CASE WHEN %1 %2 1 THEN -1 ELSE 0 END)").arg(v, op == QLatin1String(">") ? QStringLiteral("<") : QStringLiteral("<="));
    }
    // Operators such as "<>" or "!=" reach this point.
    unsupported(QStringLiteral("ROWNUM comparison %1").arg(op));
}

QString Printer::printCore(Core& c, const Scope* parent, QString* limitOut)
{
    // Each FROM table is recorded in scope.tables under its alias, or under its bare name when
    // unaliased. Catalogue tables carry their resolved name; subqueries, common table expressions
    // and names of three or more parts carry an empty one. An unaliased subquery is not recorded.
    Scope scope;
    scope.parent = parent;
    for (const FromItem& f : c.from) {
        auto add = [&](const TableRef& t) {
            QString table;
            if (!t.sub && !(t.name.size() == 1 && scope.hasCte(t.name.parts[0])) && t.name.size() <= 2)
                table = cat_.resolveTable(t.name.size() == 2 ? t.name.parts[0] : QString(), t.name.parts.last());
            if (!t.alias.isEmpty()) scope.tables.emplace_back(t.alias, table);
            else if (!t.sub) scope.tables.emplace_back(t.name.parts.last(), table);
        };
        add(f.t);
        for (const JoinItem& j : f.joins) add(j.t);
    }
    // WHERE conjuncts: outer-join conditions and ROWNUM limits are taken out
    std::vector<ExprP*> conds;
    // The pointers in conds point into c.where; the tree must not be reshaped while they are used.
    conjuncts(c.where, conds);
    // Any "(+)" in WHERE together with any ANSI join in FROM raises ORA-25156.
    if (c.where && hasOuterMark(*c.where)) {
        for (const FromItem& f : c.from)
            if (!f.joins.empty())
                throw Error(25156, QStringLiteral("ORA-25156: old style outer join (+) cannot be used with ANSI joins"));
    }

    // aliases of the FROM items (for "(+)")
    QHash<QString, int> aliasItem;
    // Maps each alias, each bare name of an unaliased table and each "SCHEMA.NAME" to the index of
    // the FROM item holding it. Tables joined inside one item share that item's index. A later
    // duplicate key overwrites an earlier one.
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
    // "E.SAL" looks up "E". "HR.EMP.SAL" looks up "HR.EMP" and falls back to "EMP". An unqualified
    // column gives -1.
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
            // Several ROWNUM limits keep the smallest. "ROWNUM <= 10 AND ROWNUM < 5" gives min(10,
            // (5) - 1), which is 4.
            limit = limit.isEmpty() ? lim : QStringLiteral("min(%1, %2)").arg(limit, lim);
            continue;
        }
        if (hasOuterMark(e)) {
            if (outerMarkUnderOrOrIn(e))
                throw Error(1719, QStringLiteral("ORA-01719: outer join operator (+) not allowed in operand of OR or IN"));
            if (holdsSubquery(e)) throw Error(1799, QStringLiteral("ORA-01799: a column may not be outer-joined to a subquery"));
            std::vector<const Expr*> cols;
            collectCols(e, cols);
            // Every marked column must belong to one FROM item, or ORA-01468 is raised. For "a.x =
            // b.x(+)", outerItem is b's index.
            int outerItem = -1;
            for (const Expr* col : cols) {
                if (!col->outer) continue;
                int it = itemOf(col);
                if (it < 0) {
                    // A sharper message is given for the common two-table case with an unqualified
                    // marked column.
                    if (nItems == 2 && col->name.size() == 1) unsupported(QStringLiteral("unqualified column with (+)"));
                    unsupported(QStringLiteral("(+) on a column of no table in FROM (%1)").arg(col->name.parts.join(u'.')));
                }
                if (outerItem >= 0 && outerItem != it)
                    throw Error(1468, QStringLiteral("ORA-01468: a predicate may reference only one outer-joined table"));
                outerItem = it;
            }
            for (const Expr* col : cols) {
                if (col->outer) continue;
                int it = itemOf(col);
                // Items read by unmarked columns become prerequisites of the outer item. Columns
                // of no FROM item, such as those of an enclosing query, are ignored.
                if (it >= 0 && it != outerItem) deps[size_t(outerItem)].insert(it);
            }
            // The condition moves out of WHERE into the ON clause of its outer item.
            isOuter[size_t(outerItem)] = true;
            outerConds[size_t(outerItem)].push_back(&e);
            continue;
        }
        // Every other condition stays in WHERE, in its original order.
        whereParts << expr(e, &scope);
    }

    // FROM: inner items first, in their order, then each outer item once
    // every table its conditions read is in place.
    QSet<QString> usedAliases;
    QString from;
    QSet<int> placed;
    // the server binds a comma looser than a JOIN: the outer joins' conditions
    // may read every table before them only when those are CROSS JOINed
    bool anyOuter = false;
    for (int i = 0; i < nItems; ++i) anyOuter = anyOuter || isOuter[size_t(i)];
    // The CROSS JOIN separator is used only for the server, and only when some item is
    // outer-joined.
    const bool crossJoins = pg_ && anyOuter;
    for (int i = 0; i < nItems; ++i) {
        if (isOuter[size_t(i)]) continue;
        if (!from.isEmpty()) from += crossJoins ? QStringLiteral(" CROSS JOIN ") : QStringLiteral(", ");
        QString item = fromItem(c.from[size_t(i)], scope, usedAliases);
        // An item with its own ANSI joins is parenthesised so that its join chain stays one
        // operand.
        if (crossJoins && !c.from[size_t(i)].joins.empty()) item = u'(' + item + u')';
        from += item;
        placed.insert(i);
    }
    // Each pass places every outer item whose prerequisites are placed; the loop stops when a pass
    // places nothing. With a inner, b(+) reading a and c(+) reading b, one pass places b and then
    // c. Were c listed before b, c would wait for the second pass.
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
            // No inner item exists: the first outer item placed starts FROM, and its conditions
            // become plain filters.
            if (from.isEmpty()) {
                // every table outer: Oracle keeps all rows of the first
                from = item;
                whereParts << on;
            } else {
                if (!c.from[size_t(i)].joins.empty()) item = u'(' + item + u')';
                // All conditions of one outer item are ANDed into its single ON clause.
                from += QStringLiteral(" LEFT JOIN ") + item + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
            }
            placed.insert(i);
            progress = true;
        }
    }
    // each waits for another: "a.x = b.x(+) AND b.y = a.y(+)", or a longer ring
    if (placed.size() < nItems) throw Error(1416, QStringLiteral("ORA-01416: two tables cannot be outer-joined to each other"));

    QString out = QStringLiteral("SELECT ");
    if (c.distinct) out += QStringLiteral("DISTINCT ");
    QStringList items;
    for (auto& it : c.items) {
        // ROWNUM is accepted in the select list (allowRownum true).
        QString t = expr(*it.e, &scope, true);
        QString alias = it.alias;
        if (alias.isEmpty()) {
            // A bare column is headed by its last name part. Other expressions are headed by their
            // source text, as oracleHeading makes it; "*" gets no heading.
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
    // Given limitOut, the caller receives the limit to place after its ORDER BY or inside a
    // wrapper; otherwise LIMIT is appended here.
    if (limitOut) *limitOut = limit;
    else if (!limit.isEmpty()) out += QStringLiteral(" LIMIT ") + limit;
    return out;
}

// Each ANSI join prints its type text as parsed. An ON holding "(+)" raises ORA-25156, and USING
// columns are quoted. A join with neither ON nor USING gets no clause.
QString Printer::fromItem(FromItem& f, Scope& scope, QSet<QString>& usedAliases)
{
    QString out = printTableRef(f.t, scope, usedAliases);
    for (auto& j : f.joins) {
        out += u' ' + j.type + u' ' + printTableRef(j.t, scope, usedAliases);
        if (j.on) {
            if (hasOuterMark(*j.on)) throw Error(25156, QStringLiteral("ORA-25156: old style outer join (+) cannot be used with ANSI joins"));
            out += QStringLiteral(" ON ") + expr(*j.on, &scope);
        } else if (!j.usingCols.isEmpty()) {
            QStringList cols;
            for (const auto& u : j.usingCols) cols << quoteIdent(u);
            out += QStringLiteral(" USING (") + cols.join(QStringLiteral(", ")) + u')';
        }
    }
    return out;
}

QString Printer::printQuery(Query& q, const Scope* parent)
{
    Scope scope;
    scope.parent = parent;
    QString out;
    if (!q.with.empty()) {
        QStringList ctes;
        for (auto& w : q.with) {
            // A common table expression is printed before its own name enters the scope, so it
            // sees only those listed before it.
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
            // A lone parenthesised query with no ORDER BY here is printed without its parentheses.
            if (!compound && q.order.empty()) { out += printQuery(inner, &scope); continue; }
            if (inner.terms.size() == 1 && inner.order.empty() && inner.with.empty() && inner.terms[0].core) {
                QString lim;
                QString core = printCore(*inner.terms[0].core, &scope, &lim);
                // A simple parenthesised core prints bare unless it has a ROWNUM limit, which
                // needs its own wrapped SELECT.
                out += lim.isEmpty() ? core : QStringLiteral("SELECT * FROM (") + core + QStringLiteral(" LIMIT ") + lim + u')' + subqueryAlias();
            } else {
                out += QStringLiteral("SELECT * FROM (") + printQuery(inner, &scope) + u')' + subqueryAlias();
            }
            continue;
        }
        QString lim;
        QString core = printCore(*t.core, &scope, &lim);
        if (!lim.isEmpty()) {
            // Inside a compound, a member's limit must apply to that member alone, so the member
            // is wrapped.
            if (compound) core = QStringLiteral("SELECT * FROM (") + core + QStringLiteral(" LIMIT ") + lim + u')' + subqueryAlias();
            else if (q.order.empty()) core += QStringLiteral(" LIMIT ") + lim;
            else {
                // With ORDER BY on a single core, the limit must follow the ordering. The early
                // return keeps ORDER BY from being printed twice.
                out += core + QStringLiteral(" ORDER BY ") + orderList(q.order, &scope) + QStringLiteral(" LIMIT ") + lim;
                return out;
            }
        }
        out += core;
    }
    // ORDER BY applies to the whole query, compound members included.
    if (!q.order.empty()) out += QStringLiteral(" ORDER BY ") + orderList(q.order, &scope);
    return out;
}

} // namespace rg::sql::syntax
