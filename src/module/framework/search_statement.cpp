#include "framework/search_statement.h"

#include "framework/sql_literal.h"

namespace rg::framework {

using rg::data::FieldType;

QStringList SearchStatement::comparisons5()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
            QStringLiteral("<"),        QStringLiteral("<="),         QStringLiteral(">"),        QStringLiteral(">="),
            QStringLiteral("<>")};
}

QStringList SearchStatement::comparisons2()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
            QStringLiteral("<"),        QStringLiteral("<="),       QStringLiteral(">"),          QStringLiteral(">="),
            QStringLiteral("<>")};
}

QStringList SearchStatement::wrap(const QString& sql, const QString& orderColumn)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), whereMarker(), orderMarker()};
    if (!orderColumn.trimmed().isEmpty()) lines << QStringLiteral("ORDER BY ") + quotedName(orderColumn.trimmed());
    return lines;
}

namespace {

bool isPattern(const QString& c)
{
    return c == QLatin1String("Contendo") || c == QLatin1String("Iniciado") || c == QLatin1String("Finalizado");
}

QString cased(const QString& text, SearchCase c)
{
    switch (c) {
    case SearchCase::Upper: return text.toUpper();
    case SearchCase::Lower: return text.toLower();
    case SearchCase::Identical: break;
    }
    return text;
}

bool typedColumn(const SearchRequest& s)
{
    return !isPattern(s.comparison)
        && (s.type == FieldType::Integer || s.type == FieldType::Float || s.type == FieldType::DateTime);
}

} // namespace

QString SearchStatement::predicate(const SearchRequest& request)
{
    static const QStringList ordering{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                      QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    const QString t = cased(request.text.trimmed(), request.caseOption);
    const QString& c = request.comparison;
    if (c == QLatin1String("Contendo")) return QStringLiteral("LIKE ") + quotedText(u'%' + t + u'%') + u' ';
    if (c == QLatin1String("Iniciado")) return QStringLiteral("LIKE ") + quotedText(t + u'%') + u' ';
    if (c == QLatin1String("Finalizado")) return QStringLiteral("LIKE ") + quotedText(u'%' + t) + u' ';
    if (!ordering.contains(c)) throw EInvalidValue(QStringLiteral("Comparação inválida: %1").arg(c));
    if (typedColumn(request)) return c + u' ' + literalFor(request.type, t) + u' ';
    return c + u' ' + quotedText(t) + u' ';
}

QString SearchStatement::whereLine(const SearchRequest& request)
{
    QString column = quotedName(request.column);
    // a number or date compared in order is compared as such, never through Upper/Lower
    if (request.caseOnColumn && !typedColumn(request)) {
        if (request.caseOption == SearchCase::Upper) column = QStringLiteral("Upper(%1)").arg(column);
        else if (request.caseOption == SearchCase::Lower) column = QStringLiteral("Lower(%1)").arg(column);
    }
    return QStringLiteral("WHERE ") + column + u' ' + predicate(request);
}

void SearchStatement::setCondition(QStringList& lines, const QString& whereLine)
{
    int w = lastMarkerLine(lines, whereMarker());
    const int o = lastMarkerLine(lines, orderMarker());
    if (w >= 0 && o > w) {
        lines.erase(lines.begin() + w, lines.begin() + o);
    } else if (w >= 0) {
        // no ordering after the condition: the condition runs to the end
        lines.erase(lines.begin() + w, lines.end());
    } else {
        w = o >= 0 ? o : int(lines.size());
    }
    lines.insert(w, whereMarker());
    lines.insert(w + 1, whereLine);
}

void SearchStatement::setOrder(QStringList& lines, const QString& column, bool descending)
{
    const int o = lastMarkerLine(lines, orderMarker());
    if (o >= 0) lines.erase(lines.begin() + o, lines.end());
    lines << orderMarker() << QStringLiteral("ORDER BY ") + quotedName(column) + (descending ? QStringLiteral(" DESC") : QString());
}

} // namespace rg::framework
