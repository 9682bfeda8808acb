#include "framework/sql_literal.h"

#include "format/format.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace rg::framework {

QString whereMarker() { return QStringLiteral("/* Clausula WHERE */"); }
QString orderMarker() { return QStringLiteral("/* Clausula ORDER BY */"); }

EInvalidValue::EInvalidValue(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString invalidDateMessage() { return QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"); }

QString quotedText(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString quotedName(const QString& name)
{
    QString t = name;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString dateLiteral(const QString& text)
{
    const std::optional<QDate> d = rg::fmt::parseDate(text.trimmed());
    if (!d) throw EInvalidValue(invalidDateMessage());
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(rg::fmt::dateText(*d));
}

QString numberLiteral(const QString& text)
{
    const QString t = text.trimmed();
    QString error;
    std::optional<double> v = rg::fmt::parseFloat(t, &error);
    if (!v) {
        // the plain form with a decimal point ("1234.5") is taken too
        bool ok = false;
        const double c = QLocale::c().toDouble(t, &ok);
        if (ok && !t.contains(u',')) v = c;
    }
    if (!v || !std::isfinite(*v)) throw EInvalidValue(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
    const double x = *v;
    if (x == std::floor(x) && std::fabs(x) < 1e15) return QString::number(qlonglong(x));
    return QString::number(x, 'g', 15);
}

QString literalFor(rg::data::FieldType type, const QString& text)
{
    using rg::data::FieldType;
    switch (type) {
    case FieldType::String: return quotedText(text);
    case FieldType::Integer:
    case FieldType::Float: return numberLiteral(text);
    case FieldType::DateTime: return dateLiteral(text);
    case FieldType::Blob: break;
    }
    throw EInvalidValue(QStringLiteral("O campo não aceita um valor digitado."));
}

QStringList listItems(const QString& text)
{
    QStringList raw;
    QString cur;
    bool inQuote = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\'') inQuote = !inQuote;   // a doubled quote toggles twice
        if (ch == u',' && !inQuote) {
            raw << cur;
            cur.clear();
            continue;
        }
        cur += ch;
    }
    raw << cur;
    QStringList out;
    for (QString item : raw) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) {
            item = item.mid(1, item.size() - 2);
            item.replace(QStringLiteral("''"), QStringLiteral("'"));
        }
        out << item;
    }
    return out;
}

bool holdsMarker(const QString& line, const QString& marker)
{
    // blank out quoted texts and quoted names, then look
    QString plain = line;
    QChar quote;
    for (int i = 0; i < plain.size(); ++i) {
        const QChar ch = plain.at(i);
        if (quote.isNull()) {
            if (ch == u'\'' || ch == u'"') quote = ch;
            continue;
        }
        if (ch == quote) {
            quote = QChar();
            continue;
        }
        plain[i] = u' ';
    }
    return plain.contains(marker);
}

int lastMarkerLine(const QStringList& lines, const QString& marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (holdsMarker(lines.at(i), marker)) return i;
    return -1;
}

} // namespace rg::framework
