#pragma once
// Reads the tokens of one statement into the syntax tree: queries (WITH,
// set operators, joins, ORDER BY) and expressions, with Oracle's precedence.
// Every level of nesting counts towards the engine's bound.
#include "lexer.h"
#include "syntax_tree.h"

#include <algorithm>

namespace rg::sql::syntax {

class Parser {
public:
    explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

    const Token& peek(int o = 0) const { return t_[std::min<size_t>(i_ + o, t_.size() - 1)]; }
    const Token& next() { const Token& t = t_[i_]; if (i_ < t_.size() - 1) ++i_; return t; }
    bool atEnd() const { return peek().kind == Tok::End; }
    bool acceptOp(const char* op) { if (peek().isOp(op)) { next(); return true; } return false; }
    bool acceptKw(const char* kw) { if (peek().isKw(kw)) { next(); return true; } return false; }
    void expectOp(const char* op) { if (!acceptOp(op)) syntaxError(peek(), QStringLiteral("\"%1\"").arg(QLatin1String(op))); }
    void expectKw(const char* kw) { if (!acceptKw(kw)) syntaxError(peek(), QLatin1String(kw)); }

    // Words that end an expression or a table reference rather than name an alias.
    static bool reserved(const QString& w);
    bool startsQuery() const { return peek().isKw("SELECT") || peek().isKw("WITH"); }

    // name ::= ident { "." ident }
    Name parseName();

    // queries
    QueryP parseQuery();
    Term parseTerm();
    std::vector<OrderItem> parseOrderList();
    std::unique_ptr<Core> parseCore();
    TableRef parseTableRef();
    FromItem parseFromItem();

    // expressions, lowest precedence first
    ExprP parseExpr();
    ExprP parseLogicChain(const char* keyword, ExprP (Parser::*operand)());
    ExprP parseOr();
    ExprP parseAnd();
    ExprP parseNot();
    ExprP parseCompare();
    ExprP parseConcat();
    ExprP parseMul();
    ExprP parseUnary();
    ExprP parsePrimary();
    std::unique_ptr<WindowSpec> parseOver();
    FrameBound parseFrameBound();

private:
    ExprP mk(Expr::K k, int b) { auto e = std::make_unique<Expr>(k); e->srcBegin = b; return e; }
    void close(Expr* e) { e->srcEnd = t_[i_ > 0 ? i_ - 1 : 0].end; }

    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0; // nesting of the construct being read
};

} // namespace rg::sql::syntax
