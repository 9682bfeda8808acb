/*
 * Turns report field values into display text. Date, date-time and time values go to the date
 * formatter, with a default mask when none is given. Numbers go to the number formatter, or to a
 * general form when there is no mask, and anything else shows as its own text.
 */
#include "report/valueformat.h"

#include "format/format.h"

#include <QDateTime>
#include <QVariant>

namespace rg::report {

namespace {

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString formatNumber(const QString& mask, double value)
{
    return rg::fmt::formatFloat(mask, value);
}

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    return rg::fmt::formatDateTime(mask, value);
}

QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero)
{
    // Null or invalid values give the empty text before any mask or blankWhenZero check, so a null
    // never shows as zero.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask,
                              QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mask,
                              value.toDateTime());
    case QMetaType::QTime:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask,
                              QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        break;
    }
    if (isNumeric(value)) {
        const double d = value.toDouble();
        // The zero test runs on the double, so an integer 0 and 0.0 are both blanked, but only
        // when blankWhenZero is set.
        if (blankWhenZero && d == 0.0)
            return {};
        if (!mask.isEmpty())
            return formatNumber(mask, d);
        // Without a mask, floating values take the general float form and integer types their
        // plain text, e.g. int 42 gives "42".
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return rg::fmt::generalFloat(d);
        return value.toString();
    }
    const QString text = value.toString();
    // Texts are blanked only when they are exactly "0" after trimming: " 0 " is blank, but "0.0"
    // stays.
    if (blankWhenZero && text.trimmed() == QLatin1String("0"))
        return {};
    return text;
}

} // namespace rg::report
