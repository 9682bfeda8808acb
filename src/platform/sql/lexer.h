#pragma once
// Tokens of Oracle SQL text.
#include <QString>
#include <vector>

namespace rg::sql {

enum class Tok {
    Ident,       // unquoted identifier, text upper-cased
    QIdent,      // "quoted identifier", text as written (without quotes)
    String,      // 'literal', text unescaped
    Number,
    Bind,        // :NAME, text = NAME upper-cased
    Op,          // operators and punctuation: ( ) , . ; + - * / || = <> != ^= < > <= >= (+) @ :
    End
};

struct Token {
    Tok kind;
    QString text;
    int pos = 0;   // offset in the source
    int end = 0;   // one past the last character in the source
    bool is(Tok k, const char* t) const { return kind == k && text == QLatin1String(t); }
    bool isOp(const char* t) const { return kind == Tok::Op && text == QLatin1String(t); }
    bool isKw(const char* t) const { return kind == Tok::Ident && text == QLatin1String(t); }
};

// Splits the text into tokens; comments are dropped; "::" outside literals is a
// literal colon (an Op ":"), never a parameter. Throws rg::sql::Error on an
// unterminated literal or comment.
std::vector<Token> tokenize(const QString& sql);

} // namespace rg::sql
