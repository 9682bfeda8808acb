#include "framework/filter_statement.h"

#include "framework/sql_literal.h"

namespace rg::framework {

using rg::data::FieldType;

QStringList FilterStatement::operators()
{
    return {QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"),
            QStringLiteral("ENTRE"),    QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),
            QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),       QStringLiteral("MAIOR IGUAL"),
            QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

QString FilterStatement::joiner(const QString& conector)
{
    const QString c = conector.trimmed().toUpper();
    if (c == QLatin1String("OU")) return QStringLiteral("OR");
    // "E", and a joiner left blank, join with AND
    return QStringLiteral("AND");
}

QString FilterStatement::sqlOperator(const QString& operador)
{
    const QString o = operador.trimmed().toUpper();
    if (o == QLatin1String("ENTRE")) return QStringLiteral("BETWEEN");
    if (o == QLatin1String("INICIADO") || o == QLatin1String("FINALIZADO") || o == QLatin1String("CONTENDO"))
        return QStringLiteral("LIKE");
    if (o == QLatin1String("IGUAL")) return QStringLiteral("=");
    if (o == QLatin1String("MAIOR")) return QStringLiteral(">");
    if (o == QLatin1String("MAIOR IGUAL")) return QStringLiteral(">=");
    if (o == QLatin1String("MENOR")) return QStringLiteral("<");
    if (o == QLatin1String("MENOR IGUAL")) return QStringLiteral("<=");
    if (o == QLatin1String("DIFERENTE")) return QStringLiteral("<>");
    if (o == QLatin1String("NULO")) return QStringLiteral("IS NULL");
    if (o == QLatin1String("DENTRO")) return QStringLiteral("IN");
    throw EInvalidValue(QStringLiteral("Operador inválido: %1").arg(operador.trimmed()));
}

namespace {

// A pattern is compared as text whatever the field; a date field takes only
// dates, so a pattern there is an invalid date.
QString patternLiteral(FieldType type, const QString& pattern)
{
    if (type == FieldType::DateTime) return dateLiteral(pattern);
    return quotedText(pattern);
}

} // namespace

QString FilterStatement::conditionLine(const Criterion& c, bool first, const FilterField& field)
{
    const QString op = c.operador.trimmed().toUpper();
    const QString sqlOp = sqlOperator(op);
    QString value;
    if (op == QLatin1String("DENTRO")) {
        QStringList items;
        for (const QString& item : listItems(c.valor1)) items << literalFor(field.type, item);
        value = u'(' + items.join(u',') + u')';
    } else if (op != QLatin1String("NULO")) {
        const QString v1 = c.valor1.trimmed();
        if (op == QLatin1String("INICIADO")) value = patternLiteral(field.type, v1 + u'%');
        else if (op == QLatin1String("FINALIZADO")) value = patternLiteral(field.type, u'%' + v1);
        else if (op == QLatin1String("CONTENDO")) value = patternLiteral(field.type, u'%' + v1 + u'%');
        else value = literalFor(field.type, v1);
        if (op == QLatin1String("ENTRE")) value += QStringLiteral(" AND ") + literalFor(field.type, c.valor2.trimmed());
    }
    const QString join = first ? QString() : joiner(c.conector);
    return join + QStringLiteral("  ") + quotedName(field.name) + u' ' + sqlOp + u' ' + value;
}

FilterStatementParts FilterStatement::build(const QStringList& sql, const std::vector<Criterion>& criteria,
                                            const std::vector<FilterField>& fields)
{
    FilterStatementParts p;
    p.lines = sql;
    // a marker on the first line does not count
    const int o = lastMarkerLine(p.lines, orderMarker());
    if (o > 0) {
        p.orderLines = p.lines.mid(o);
        p.lines.erase(p.lines.begin() + o, p.lines.end());
    }
    const int w = lastMarkerLine(p.lines, whereMarker());
    if (w > 0) p.lines.erase(p.lines.begin() + w, p.lines.end());

    bool first = true;
    for (const Criterion& c : criteria) {
        const QString name = c.campo.trimmed();
        const FilterField* f = nullptr;
        for (const FilterField& candidate : fields)
            if (candidate.name.compare(name, Qt::CaseInsensitive) == 0) { f = &candidate; break; }
        if (!f) throw EInvalidValue(QStringLiteral("Campo inválido: %1").arg(name));
        const QString line = conditionLine(c, first, *f);
        if (first) p.lines << whereMarker() << QStringLiteral("WHERE ");
        p.lines << line;
        first = false;
    }
    p.testLines = p.lines;
    p.testLines << (criteria.empty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    return p;
}

} // namespace rg::framework
