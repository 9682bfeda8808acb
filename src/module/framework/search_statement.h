#pragma once
// Statements of the lookup search dialogs: the caller's SELECT wrapped with the
// condition and ordering markers, the search condition written after the
// WHERE marker and the ordering after the ORDER BY marker.
#include "data/field.h"

#include <QString>
#include <QStringList>

namespace rg::framework {

enum class SearchCase { Upper, Lower, Identical };

// What the search compares with: "Iniciado", "Finalizado", "Contendo" (LIKE
// patterns) or one of "=", "<", "<=", ">", ">=", "<>".
struct SearchRequest {
    QString column;            // one of the query's own column names
    rg::data::FieldType type = rg::data::FieldType::String;
    QString comparison;
    SearchCase caseOption = SearchCase::Upper;
    QString text;              // as typed; trimmed here
    bool caseOnColumn = true;  // Upper/Lower also on the column (the full dialog)
};

class SearchStatement {
public:
    // "SELECT * FROM (", sql, ")", the WHERE marker, the ORDER BY marker and,
    // when given, "ORDER BY " + the quoted order column.
    static QStringList wrap(const QString& sql, const QString& orderColumn);

    // The line "WHERE " + column expression + " " + predicate. Texts are quoted;
    // for the ordering comparisons a number or date column takes a checked
    // number or date. Throws EInvalidValue for a value its column cannot hold.
    static QString whereLine(const SearchRequest& request);
    // The predicate alone: "LIKE '%ABC%' ", "= 'X' ", "< 10 ".
    static QString predicate(const SearchRequest& request);

    // Replaces the previous condition (the lines from the last WHERE marker up
    // to the ORDER BY marker after it) by the marker and the new WHERE line.
    static void setCondition(QStringList& lines, const QString& whereLine);
    // Replaces the ordering: the last ORDER BY marker and everything after it
    // give way to the marker and "ORDER BY " + the quoted column.
    // Descending: " DESC" after the column (a second click on its title).
    static void setOrder(QStringList& lines, const QString& column, bool descending = false);

    static QStringList comparisons5();  // "Iniciado", "Finalizado", "Contendo", "=", ...
    static QStringList comparisons2();  // "Contendo", "Iniciado", "Finalizado", "=", ...
};

} // namespace rg::framework
