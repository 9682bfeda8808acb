#pragma once
// The condition a list screen's filter writes into its main statement: one
// line per criterion (field, operator, value, joiner) after the WHERE marker,
// the statement's ordering lines kept at its end.
#include "data/field.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace rg::framework {

struct Criterion {
    QString conector;   // "E" or "OU"
    QString campo;      // a field of the main statement
    QString operador;   // "IGUAL", "CONTENDO", "DENTRO", ...
    QString valor1;
    QString valor2;
};

// A field of the main statement: its name as the statement gives it, and its type.
struct FilterField {
    QString name;
    rg::data::FieldType type = rg::data::FieldType::String;
};

struct FilterStatementParts {
    QStringList lines;       // the statement without its ordering, with the new condition
    QStringList orderLines;  // the ordering lines, to go at the end
    QStringList testLines;   // lines + "WHERE 1 = 0" / "AND 1 = 0": checks the statement opens
    QStringList statement() const { return lines + orderLines; }
};

class FilterStatement {
public:
    static QStringList operators();   // the offered operators, sorted

    // Builds the statement from the main statement's lines and the criteria.
    // fields: the main statement's own fields; a criterion naming any other
    // field, an unknown operator or a value its field cannot hold throws
    // EInvalidValue.
    static FilterStatementParts build(const QStringList& sql, const std::vector<Criterion>& criteria,
                                      const std::vector<FilterField>& fields);

    // One condition line: joiner (none on the first), two blanks, the quoted
    // field, the operator and the value.
    static QString conditionLine(const Criterion& c, bool first, const FilterField& field);
    static QString joiner(const QString& conector);
    static QString sqlOperator(const QString& operador);   // throws EInvalidValue when unknown
};

} // namespace rg::framework
