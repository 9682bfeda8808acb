// Statement texts without a connection: whether a text is a query, the
// parameters it names, and scripts split as SQL*Plus splits them.
#include "connection.h"

#include "lexer.h"

#include <QRegularExpression>

namespace rg::sql {

// Leading opening parentheses are skipped, so "((SELECT 1))" counts as a query. Empty text is not
// a query.
bool Connection::isQuery(const QString& sql)
{
    std::vector<Token> t = tokenize(sql);
    size_t i = 0;
    while (i < t.size() && t[i].isOp("(")) ++i;
    return i < t.size() && (t[i].isKw("SELECT") || t[i].isKw("WITH"));
}

// Each bind name is listed once, in order of first appearance.
QStringList Connection::parameterNames(const QString& sql)
{
    QStringList out;
    for (const Token& t : tokenize(sql))
        if (t.kind == Tok::Bind && !out.contains(t.text)) out << t.text;
    return out;
}

// Lines accumulate into buf. A line holding only "/" always ends the buffer. A buffer whose first
// line starts a PL/SQL block (BEGIN, DECLARE, CREATE of a package, procedure, function, trigger or
// type) is ended only by "/". Any other statement ends at a line whose code ends with ";", and
// that ";" is dropped.
QStringList Connection::splitScript(const QString& script)
{
    QStringList out;
    QString buf;
    bool block = false;
    // A buffer that tokenizes to at most one token holds only comments and is dropped. Text that
    // fails to tokenize is kept, so its error surfaces when it is run.
    auto flush = [&]() {
        QString s = buf.trimmed();
        buf.clear();
        block = false;
        // drop buffers made only of comments
        bool onlyComments = true;
        try {
            onlyComments = tokenize(s).size() <= 1;
        } catch (const Error&) {
            onlyComments = false;
        }
        if (!onlyComments) out << s;
    };
    const QStringList lines = script.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1String("/")) { flush(); continue; }
        if (buf.trimmed().isEmpty()) {
            const QString up = trimmed.toUpper();
            static const QRegularExpression plsql(QStringLiteral("^(BEGIN|DECLARE|CREATE\\s+(OR\\s+REPLACE\\s+)?(PACKAGE|PROCEDURE|FUNCTION|TRIGGER|TYPE))\\b"));
            if (plsql.match(up).hasMatch()) block = true;
            // Blank lines before a statement are skipped. Comment lines are kept in the buffer.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))) {
                if (trimmed.isEmpty()) continue;
            }
        }
        buf += line + u'\n';
        if (!block) {
            // a statement ends with ";" at the end of a line (a trailing comment allowed)
            QString code = trimmed;
            int dash = code.indexOf(QLatin1String("--"));
            // Only when the line holds an even number of quotes, a trailing "--" comment is cut
            // before the ";" test. So "DELETE FROM t; -- all" ends the statement.
            if (dash >= 0 && code.count(u'\'', Qt::CaseSensitive) % 2 == 0) code = code.left(dash).trimmed();
            if (code.endsWith(u';')) {
                buf = buf.trimmed();
                // The last ";" and everything after it, such as a trailing comment, are removed
                // from the statement.
                int semi = buf.lastIndexOf(u';');
                buf = buf.left(semi);
                flush();
            }
        }
    }
    // Text at the end of the script without a terminator becomes the last statement.
    if (!buf.trimmed().isEmpty()) flush();
    return out;
}

} // namespace rg::sql
