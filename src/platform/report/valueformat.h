#pragma once
// How report fields turn values into text. All number and date formatting of
// the report engine passes through these functions.
#include <QString>

class QDateTime;
class QVariant;

namespace rg::report {

// Delphi FormatFloat mask ("#,0.00;-#,0.00", "0.00 %") with Brazilian
// separators: 1234.5 -> "1.234,50".
QString formatNumber(const QString& mask, double value);

// Delphi FormatDateTime mask ("dd/mm/yyyy hh:nn"; "mm" right after an hour
// means minutes).
QString formatDateTime(const QString& mask, const QDateTime& value);

// The text a data field shows: numbers through formatNumber (no mask: the
// general format), dates and date-times through formatDateTime (no mask:
// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss"), anything else as its text; null is
// empty. With blankWhenZero a zero number (or the text "0") is empty.
QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero);

} // namespace rg::report
