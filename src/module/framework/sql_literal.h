#pragma once
// Typed values written into statements. A value the user typed never changes a
// statement's structure: texts are quoted with their quotes doubled, numbers and
// dates are checked and written in one canonical form, and a value that does
// not fit its field is refused with a message for the user.
#include "data/field.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

class QDate;

namespace rg::framework {

// The markers that mark where a condition and an ordering go in a statement.
QString whereMarker();   // "/* Clausula WHERE */"
QString orderMarker();   // "/* Clausula ORDER BY */"

// A typed value that does not fit its field; message() is for the user.
class EInvalidValue : public std::runtime_error {
public:
    explicit EInvalidValue(const QString& message);
    QString message() const { return message_; }
private:
    QString message_;
};

// The message of an invalid date: "Data Inválida!\n\rFormato válido : DD/MM/AAAA".
QString invalidDateMessage();

// 'text' with every quote doubled.
QString quotedText(const QString& text);
// "name" with every double quote doubled.
QString quotedName(const QString& name);

// The date of a "dd/mm/yyyy" text as "TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')";
// throws EInvalidValue with invalidDateMessage().
QString dateLiteral(const QString& text);
// A number typed as "1.234,5", "1234,5" or "1234.5" in its SQL form ("1234.5");
// throws EInvalidValue ("'x' não é um valor numérico válido").
QString numberLiteral(const QString& text);
// The literal of a typed value for a field of the given type: text quoted,
// number checked, date converted. Blob fields take no typed value.
QString literalFor(rg::data::FieldType type, const QString& text);

// The items of a typed list "1,2,3" or "'A','B,C'": split at commas outside
// quotes; each item trimmed, its surrounding quotes removed and doubled quotes
// undone.
QStringList listItems(const QString& text);

// Whether a statement line holds the marker outside quoted texts (a typed value
// that happens to spell a marker is not one).
bool holdsMarker(const QString& line, const QString& marker);
// The last line holding the marker; -1 when none.
int lastMarkerLine(const QStringList& lines, const QString& marker);

} // namespace rg::framework
