/*
 * Writes a ResultSet as one JSON array with one object per row, keyed by column name in column
 * order. toJson walks rows and columns, jsonValue picks a JSON form from the QVariant's type, and
 * jsonString quotes and escapes every key and text value.
 */
#include "json.h"
#include "connection.h"

#include <cmath>

namespace rg::sql {

QString jsonString(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20) out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else out += c;
        }
    }
    return out + u'"';
}

QString jsonValue(const QVariant& v)
{
    // Invalid and null variants both give null.
    if (!v.isValid() || v.isNull()) return QStringLiteral("null");
    switch (v.metaType().id()) {
    case QMetaType::LongLong: case QMetaType::Int: case QMetaType::UInt: case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double: {
        double d = v.toDouble();
        // JSON has no NaN or infinity, so these become null.
        if (!std::isfinite(d)) return QStringLiteral("null");
        // Whole doubles below 9e15 print as integers (3.0 as 3), the same cut resultNum makes.
        if (d == std::floor(d) && std::fabs(d) < 9e15) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime: return jsonString(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Binary values go out as base64 text.
    case QMetaType::QByteArray: return jsonString(QString::fromLatin1(v.toByteArray().toBase64()));
    default: return jsonString(v.toString());
    }
}

QString toJson(const ResultSet& r)
{
    QString line = QStringLiteral("[");
    for (size_t row = 0; row < r.rows.size(); ++row) {
        if (row) line += u',';
        line += u'{';
        for (size_t col = 0; col < r.columns.size(); ++col) {
            if (col) line += u',';
            // Each row is indexed by column position, so every row must hold a value for each
            // column.
            line += jsonString(r.columns[col].name) + u':' + jsonValue(r.rows[row][col]);
        }
        line += u'}';
    }
    return line + u']';
}

} // namespace rg::sql
