#pragma once
// Prints a syntax tree again as SQLite text: names resolved through the
// catalogue, named parameters made positional, Oracle's functions and
// operators as the engine's functions, "(+)" joins and ROWNUM limits as
// SQLite writes them.
#include "syntax_tree.h"

#include <QSet>

namespace rg::sql {
class CatalogView;
}

namespace rg::sql::syntax {

QString quoteIdent(const QString& s);
QString quoteString(const QString& s);

// The names a query may use: its common table expressions, and those of the
// queries around it.
struct Scope {
    QSet<QString> ctes;
    // the query block's tables by the names its columns are qualified with
    // (alias, or bare table name): the SQLite table, empty for a subquery or
    // a common table expression
    std::vector<std::pair<QString, QString>> tables;
    const Scope* parent = nullptr;
    bool hasCte(const QString& n) const { return ctes.contains(n) || (parent && parent->hasCte(n)); }
};

class Printer {
public:
    Printer(const CatalogView& cat, const QString& src);

    QStringList params;            // parameter names by position
    bool lenientSequences = false; // column defaults may name sequences created later

    // expressions (expression_printer.cpp)
    QString expr(const Expr& e, const Scope* s, bool allowRownum = false);
    QString list(const std::vector<ExprP>& v, const Scope* s);
    QString orderList(const std::vector<OrderItem>& v, const Scope* s);
    // An operand whose type the server infers from the other side (a
    // comparison, a stored value): a bind is left untyped there, so a text
    // compared with or stored in a number column is converted as Oracle does.
    QString operand(const Expr& e, const Scope* s);

    // queries (query_printer.cpp)
    QString printQuery(Query& q, const Scope* parent);
    QString tableName(const Name& n, const Scope* scope, bool mustExist = true);
    static QString bareName(const QString& resolved);
    static bool hasOuterMark(const Expr& e);

private:
    QString bind(const QString& name);
    QString printCol(const Expr& e, const Scope* scope, bool allowRownum);
    QString sequenceName(const QStringList& parts);
    QString func(const Expr& e, const Scope* s);
    QString window(const WindowSpec& w, const Scope* s);
    QString frameBound(const FrameBound& b, const Scope* s);
    QString chain(const Expr& e, const Scope* s);
    QString compareOperand(const Expr& x, const Expr& other, const Scope* s);
    QString cast(const Expr& e, const Scope* s);
    QString resultAs(const Expr& r, const QString& rSql, int firstKind, const QString& firstSql, const Scope* s);
    static QString joinLogic(const QStringList& parts, const QString& op);
    static QString concatCall(const QStringList& parts);

    QString printTableRef(const TableRef& t, Scope& scope, QSet<QString>& usedAliases);
    QString printCore(Core& c, const Scope* parent, QString* limitOut);
    QString fromItem(FromItem& f, Scope& scope, QSet<QString>& usedAliases);
    QString rownumLimit(const Expr& e, const Scope* s);
    static void conjuncts(ExprP& e, std::vector<ExprP*>& out);
    static void collectCols(const Expr& e, std::vector<const Expr*>& out);
    static bool isRownum(const Expr& e);

    QString pgBind(const QString& name, bool typed);
    QString pgRoutineName(const QString& oracleName) const;
    QString concatArg(const Expr& e, const Scope* s);
    // PostgreSQL 15 wants a name for every subquery in FROM; SQLite none.
    QString subqueryAlias() { return pg_ ? QStringLiteral(" AS \"rg_q%1\"").arg(++subqueryAliases_) : QString(); }

    const CatalogView& cat_;
    const QString& src_;
    const bool pg_;          // printing for the PostgreSQL server
    bool untypedBind_ = false;
    int subqueryAliases_ = 0;
};

} // namespace rg::sql::syntax
