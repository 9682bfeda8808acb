/*
 * Converts values to and from a field's type and gives the field's readings and texts. The value
 * itself is held by the owning query and reached through the field's index. convert normalises
 * incoming values: empty text becomes null, a date becomes a date-time, and numbers and dates are
 * parsed by the format rules; it throws EConvertError when it cannot. plainText and the masks
 * produce the texts, and the typed getters return 0, 0.0 or an invalid date for null.
 */
#include "data/field.h"

#include "data/errors.h"
#include "data/query.h"
#include "format/format.h"

#include "sql/coltypes.h"

#include <cmath>

namespace rg::data {

namespace {

// Only a string counts, and one holding just spaces is empty.
bool isEmptyText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// Integer text is tried first, then a text parseFloat reads as a whole number, so 12.0 gives 12
// while 12.5 throws. The 9.2e18 bound keeps the cast inside the qlonglong range.
qlonglong parseInteger(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) return i;
    if (auto d = rg::fmt::parseFloat(t); d && std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 9.2e18)
        return qlonglong(*d);
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

} // namespace

QVariant Field::convert(FieldType type, const QVariant& value)
{
    // A null or invalid value stays null whatever the target type.
    if (!value.isValid() || value.isNull()) return QVariant();
    const int id = value.typeId();
    switch (type) {
    case FieldType::String:
        // An empty string is stored as null, not as "".
        if (id == QMetaType::QString) return value.toString().isEmpty() ? QVariant() : value;
        // Dates go through the DateTime text, so a value at midnight becomes the date alone.
        if (id == QMetaType::QDateTime || id == QMetaType::QDate) return plainText(FieldType::DateTime, value);
        if (id == QMetaType::Double || id == QMetaType::Float) return rg::fmt::generalFloat(value.toDouble());
        return value.toString().isEmpty() ? QVariant() : QVariant(value.toString());
    case FieldType::Integer:
        switch (id) {
        case QMetaType::LongLong: return value;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
        case QMetaType::Bool:
            return QVariant(value.toLongLong());
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        case QMetaType::Double: case QMetaType::Float: return QVariant(qlonglong(std::llround(value.toDouble())));
        case QMetaType::QString:
            if (isEmptyText(value)) return QVariant();
            return QVariant(parseInteger(value.toString()));
        default: break;
        }
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(value.toString()));
    case FieldType::Float:
        if (id == QMetaType::Double) return value;
        if (id == QMetaType::QString) {
            if (isEmptyText(value)) return QVariant();
            QString error;
            auto d = rg::fmt::parseFloat(value.toString(), &error);
            if (!d) throw EConvertError(error);
            return QVariant(*d);
        }
        {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
            return QVariant(d);
        }
    case FieldType::DateTime:
        // An invalid date-time becomes null, and a QDate becomes the start of its day.
        if (id == QMetaType::QDateTime) return value.toDateTime().isValid() ? value : QVariant();
        if (id == QMetaType::QDate) return value.toDate().isValid() ? QVariant(value.toDate().startOfDay()) : QVariant();
        if (id == QMetaType::QString) {
            if (isEmptyText(value)) return QVariant();
            if (auto dt = rg::fmt::parseDateTime(value.toString())) return QVariant(*dt);
            // the database's own text form
            const QDateTime db = QDateTime::fromString(value.toString().trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (db.isValid()) return QVariant(db);
            throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(value.toString()));
        }
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(value.toString()));
    case FieldType::Blob:
        // A non-byte value is stored as the UTF-8 bytes of its text.
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    }
    return value;
}

QString Field::plainText(FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    switch (type) {
    case FieldType::String: return value.toString();
    case FieldType::Integer: return QString::number(value.toLongLong());
    case FieldType::Float: return rg::fmt::generalFloat(value.toDouble());
    case FieldType::DateTime: {
        const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        // A midnight time shows as the date only.
        if (dt.time() == QTime(0, 0)) return rg::fmt::dateText(dt.date());
        return rg::fmt::dateTimeText(dt);
    }
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    }
    return value.toString();
}

void Field::declare(const QString& declaredType)
{
    const rg::sql::DeclaredType c = rg::sql::parseDeclaredType(declaredType);
    // Size is kept only for text types and precision only for numbers; scale counts only when
    // there is a precision.
    size_ = c.isText() ? c.size : 0;
    precision_ = c.kind == rg::sql::DeclaredType::Kind::Number ? c.precision : 0;
    scale_ = precision_ > 0 ? c.scale : 0;
}

QVariant Field::Value() const { return query_->currentValue(index_); }

void Field::setValue(const QVariant& value) { query_->setCurrentValue(*this, value); }

QVariant Field::OldValue() const { return query_->currentOriginal(index_); }

bool Field::IsNull() const { return Value().isNull(); }

QString Field::AsString() const
{
    const QVariant v = Value();
    if (type_ == FieldType::Blob) return QString::fromUtf8(v.toByteArray());
    return plainText(type_, v);
}

qlonglong Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull()) return 0;
    // A stored text such as "12" is converted on each read, and a text that does not parse throws
    // EConvertError here.
    return convert(FieldType::Integer, v).toLongLong();
}

double Field::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull()) return 0.0;
    return convert(FieldType::Float, v).toDouble();
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull()) return QDateTime();
    return convert(FieldType::DateTime, v).toDateTime();
}

QByteArray Field::AsBytes() const { return Value().toByteArray(); }

void Field::setDisplayFormat(const QString& mask)
{
    displayFormat_ = mask;
    // The mask is also handed to the query under the field's name.
    query_->setDisplayFormat(name_, mask);
}

static QString formatWith(FieldType type, const QString& mask, const QVariant& v)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float: return rg::fmt::formatFloat(mask, v.toDouble());
    case FieldType::DateTime: return rg::fmt::formatDateTime(mask, v.toDateTime());
    default: return Field::plainText(type, v);
    }
}

QString Field::DisplayText() const
{
    const QVariant v = Value();
    if (v.isNull()) return QString();
    // DisplayText uses the display mask, while Text uses the edit mask. With no mask, a blob shows
    // "(BLOB)" here, but Text returns its bytes decoded as UTF-8.
    if (displayFormat_.isEmpty()) return plainText(type_, v);
    return formatWith(type_, displayFormat_, v);
}

QString Field::Text() const
{
    const QVariant v = Value();
    if (v.isNull()) return QString();
    if (editFormat_.isEmpty()) {
        if (type_ == FieldType::Blob) return QString::fromUtf8(v.toByteArray());
        return plainText(type_, v);
    }
    return formatWith(type_, editFormat_, v);
}

} // namespace rg::data
