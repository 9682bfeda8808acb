#pragma once
// Display and edit formats of the back office: Delphi-style number masks with
// Brazilian separators (decimal ",", thousands "."), and the date and time texts
// "dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss", "hh:nn".
#include <QString>
#include <optional>

class QDate;
class QTime;
class QDateTime;

namespace rg::fmt {

// Formats a number with a Delphi FormatFloat mask.
//
// Mask language:
//  - up to three sections "positive;negative;zero". With one section every value
//    uses it and a negative value gets a leading "-". A negative section shows the
//    magnitude only (it carries its own sign, e.g. "-#,0.00"). An empty negative or
//    zero section falls back to the first one. An empty mask, or an empty first
//    section, gives the general format (15 significant digits).
//  - "0" digit shown always, "#" digit shown only when significant; in the
//    fraction, "#" drops trailing zeros and the decimal separator disappears when
//    no fraction digit remains ("0.##" of 5 is "5").
//  - "." the position of the decimal separator (the first one only).
//  - "," anywhere in a section turns on thousands grouping.
//  - "E+00", "E-0", "e+000"...: scientific notation; "+" always shows the exponent
//    sign, "-" only a negative one; the zeros (up to four) are its minimum digits.
//  - '...' and "..." quoted literals; any other character is copied as it is
//    ("Total:,0", "0.00 %": "%" does not scale the value).
//
// Rounding: the value is first taken to 15 significant digits (what a double
// holds reliably; beyond 1e15, the shortest text that reads back the same double)
// and then rounded half away from zero to the digits the mask shows. So 12.345
// with "0.00" is "12,35" and 2.5 with "0" is "3", as a user reading the figure
// expects, even though the nearest double to 12.345 lies slightly below it.
//
// A value that rounds to zero at the mask's precision is shown with the zero
// section (or the first section) and never with a minus sign: -0.004 with
// "#,0.00;-#,0.00" is "0,00".
//
// Values with more than 18 integer digits, in a section without scientific
// notation, fall back to the general format. NaN and infinities are shown as
// "NAN", "INF" and "-INF".
QString formatFloat(const QString& mask, double value);

// The general format: up to 15 significant digits, no grouping, scientific
// notation ("1,5E-7", "1E20") for exponents of 15 and above or values below 1e-5.
QString generalFloat(double value);

// Reads a number typed with Brazilian separators: optional sign, digits grouped
// with "." in threes (grouping optional, but when present it must be regular),
// "," before the decimals, an optional exponent ("1,5E3"). Blanks around the
// text are ignored. Returns nothing when the text is not such a number; then
// *error, when given, receives "'<text>' não é um valor numérico válido".
std::optional<double> parseFloat(const QString& text, QString* error = nullptr);

// The masks the module uses for dates and times (Delphi mask letters: "nn" are
// minutes).
QString shortDateFormat();   // "dd/mm/yyyy"
QString shortTimeFormat();   // "hh:nn"
QString longTimeFormat();    // "hh:nn:ss"
QString dateTimeFormat();    // "dd/mm/yyyy hh:nn:ss"

// Formats a date-time with a Delphi FormatDateTime mask. Letters (any case):
// d dd (day), m mm (month; minutes when they follow an h/hh token), yy yyyy,
// h hh, n nn, s ss, z zzz (milliseconds); '...' and "..." are literals; every other
// character, "/" and ":" included, is copied. An invalid date-time gives "".
QString formatDateTime(const QString& mask, const QDateTime& value);

QString dateText(const QDate& date);              // "31/12/2026"; "" when invalid
QString dateTimeText(const QDateTime& value);     // "31/12/2026 23:59:58"
QString shortTimeText(const QTime& time);         // "23:59"
QString longTimeText(const QTime& time);          // "23:59:58"

// Strict readers: day and month of one or two digits, a four-digit year, hours
// 0-23, minutes and seconds 0-59; blanks around the text are ignored; a date
// that does not exist ("31/02/2026") is refused.
std::optional<QDate> parseDate(const QString& text);          // "dd/mm/yyyy"
std::optional<QTime> parseTime(const QString& text);          // "hh:nn" or "hh:nn:ss"
// "dd/mm/yyyy hh:nn", "dd/mm/yyyy hh:nn:ss", or a date alone (midnight).
std::optional<QDateTime> parseDateTime(const QString& text);

} // namespace rg::fmt
