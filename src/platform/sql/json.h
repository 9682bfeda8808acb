#pragma once
// Results as JSON lines: rows as objects keyed by column name in column
// order, dates "YYYY-MM-DD HH:MM:SS", numbers as numbers, NULL as null.
#include <QString>
#include <QVariant>

namespace rg::sql {
struct ResultSet;
QString jsonString(const QString& s);
QString jsonValue(const QVariant& v);
QString toJson(const ResultSet& r);
} // namespace rg::sql
