#pragma once
// The syntax tree the translator reads Oracle text into, and the errors it
// raises for text it cannot read.
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace rg::sql {
struct Token;
}

namespace rg::sql::syntax {

// "ORA-00900 ... (not supported: what)": a construct the engine does not take.
[[noreturn]] void unsupported(const QString& what);
// "ORA-00933 ... (expected X near Y)": the text breaks off where `t` stands.
[[noreturn]] void syntaxError(const Token& t, const QString& expected);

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
    // FOR UPDATE [OF ...] [NOWAIT]: the rows read are locked until the
    // transaction ends (the columns after OF are not kept: the lock is the same).
    bool forUpdate = false;
    bool nowait = false;
};

} // namespace rg::sql::syntax
