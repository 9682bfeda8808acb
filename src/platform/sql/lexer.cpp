/*
 * Splits SQL text into tokens for the translator, each with its kind, text and start and end
 * offsets, and ends the list with one End token. tokenize scans left to right, skipping blanks and
 * both kinds of comment, and reads strings, quoted names, numbers, identifiers, bind variables and
 * operators. quotedName is shared by quoted identifiers and quoted binds. Unquoted identifiers and
 * bind names are upper-cased, while quoted identifiers keep their case. Any character that cannot
 * start a token throws an Error carrying an Oracle number.
 */
#include "lexer.h"
#include "connection.h"

namespace rg::sql {

// Identifiers start with a letter or underscore, and later characters may also be digits, $ or #.
static bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
static bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// A quoted name from the quote at `open`: a doubled quote inside stands for
// one, as the translator writes names back. Returns the index past the
// closing quote.
static int quotedName(const QString& s, int open, QString& name)
{
    const int n = s.size();
    name.clear();
    int i = open + 1;
    for (;;) {
        // Reaching the end of the text before the closing quote is the missing-quote error.
        if (i >= n) throw Error(1740, QStringLiteral("ORA-01740: missing double quote in identifier"));
        if (s[i] == u'"') {
            // Example: "a""b" yields the name a"b.
            if (i + 1 < n && s[i + 1] == u'"') { name += u'"'; i += 2; continue; }
            break;
        }
        if (s[i].isNull()) throw Error(911, QStringLiteral("ORA-00911: invalid character (NUL in a quoted name)"));
        name += s[i++];
    }
    // Two quotes with nothing between them are rejected.
    if (name.isEmpty()) throw Error(1741, QStringLiteral("ORA-01741: illegal zero-length identifier"));
    return i + 1;
}

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    // Reserves about one token per four characters to cut down on reallocation.
    out.reserve(s.size() / 4 + 4);
    const int n = s.size();
    int i = 0;
    auto push = [&](Tok k, QString t, int b, int e) { out.push_back(Token{k, std::move(t), b, e}); };
    while (i < n) {
        QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        // A line comment runs up to the newline, which the next pass skips as a blank.
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            int e = s.indexOf(QLatin1String("*/"), i + 2);
            if (e < 0) throw Error(911, QStringLiteral("ORA-00911: invalid character (unterminated comment)"));
            i = e + 2;
            continue;
        }
        int b = i;
        // N'text': a national character literal, the same text here
        const bool national = (c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'';
        // For N'...' the N is stepped over so the quote branch reads the literal, while the token
        // still starts at the N.
        if (national) c = s[++i];
        if (c == u'\'') {
            QString v;
            ++i;
            for (;;) {
                if (i >= n) throw Error(1756, QStringLiteral("ORA-01756: quoted string not properly terminated"));
                if (s[i] == u'\'') {
                    // Two quotes inside a literal stand for one, so 'it''s' gives it's, and ''
                    // gives an empty String token.
                    if (i + 1 < n && s[i + 1] == u'\'') { v += u'\''; i += 2; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            push(Tok::String, v, b, i);
            continue;
        }
        if (c == u'"') {
            QString name;
            i = quotedName(s, i, name);
            push(Tok::QIdent, name, b, i);
            continue;
        }
        // A number may also start with a point followed by a digit, as in .5.
        if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit()) ++i;
            // A point followed by another point is left for the next token, so in 1..10 the number
            // is 1.
            if (i < n && s[i] == u'.' && !(i + 1 < n && s[i + 1] == u'.')) {
                ++i;
                while (i < n && s[i].isDigit()) ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
                // The exponent is taken only when a digit follows e or its sign. Otherwise "1e"
                // stops at 1, and e starts an identifier.
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit()) ++i;
                }
            }
            push(Tok::Number, s.mid(b, i - b), b, i);
            continue;
        }
        if (identStart(c)) {
            while (i < n && identChar(s[i])) ++i;
            // Upper-casing here is what lets findBuiltin match a name written as round.
            push(Tok::Ident, s.mid(b, i - b).toUpper(), b, i);
            continue;
        }
        if (c == u':') {
            // A double colon becomes a single ':' operator token that spans both characters.
            if (i + 1 < n && s[i + 1] == u':') { push(Tok::Op, QStringLiteral(":"), b, i + 2); i += 2; continue; }
            int j = i + 1;
            if (j < n && s[j] == u'"') {
                QString name;
                i = quotedName(s, j, name);
                // A quoted bind name is still upper-cased, unlike a quoted identifier.
                push(Tok::Bind, name.toUpper(), b, i);
                continue;
            }
            while (j < n && identChar(s[j])) ++j;
            // A colon followed by no name character is a plain ':' operator.
            if (j == i + 1) { push(Tok::Op, QStringLiteral(":"), b, j); i = j; continue; }
            push(Tok::Bind, s.mid(i + 1, j - i - 1).toUpper(), b, j);
            i = j;
            continue;
        }
        // "( + )" becomes one token. Otherwise only the ( is taken, and + is read on its own
        // later.
        if (c == u'(') {
            // "(+)" with optional blanks inside is the outer-join mark
            int j = i + 1;
            while (j < n && s[j].isSpace()) ++j;
            if (j < n && s[j] == u'+') {
                int k = j + 1;
                while (k < n && s[k].isSpace()) ++k;
                if (k < n && s[k] == u')') { push(Tok::Op, QStringLiteral("(+)"), b, k + 1); i = k + 1; continue; }
            }
            push(Tok::Op, QStringLiteral("("), b, i + 1);
            ++i;
            continue;
        }
        auto two = [&](const char* t) { return i + 1 < n && s[i] == QLatin1Char(t[0]) && s[i + 1] == QLatin1Char(t[1]); };
        // Two-character operators are tried before single ones, so <= is not split into < and =.
        if (two("||") || two("<=") || two(">=") || two("<>") || two("!=") || two("^=") || two("=>")) {
            push(Tok::Op, s.mid(i, 2), b, i + 2);
            i += 2;
            continue;
        }
        static const QString singles = QStringLiteral("),.;+-*/=<>@%");
        if (singles.contains(c)) {
            push(Tok::Op, QString(c), b, i + 1);
            ++i;
            continue;
        }
        // Unprintable characters appear in the message as U+ and four upper-case hex digits, such
        // as U+0007.
        const QString shown = c.isPrint() ? QString(c) : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        throw Error(911, QStringLiteral("ORA-00911: invalid character '%1'").arg(shown));
    }
    // The End token sits at offset n with empty text.
    out.push_back(Token{Tok::End, QString(), n, n});
    return out;
}

} // namespace rg::sql
