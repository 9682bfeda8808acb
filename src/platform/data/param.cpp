/*
 * Stores a named parameter's value, declared type and whether it was ever given. Each typed setter
 * also sets the type, while setValue and Clear leave it as it was.
 */
#include "data/param.h"

namespace rg::data {

using rg::sql::ParamType;

void Param::setValue(const QVariant& value)
{
    // The type is kept, so a parameter declared Integer stays Integer when given text.
    value_ = value;
    bound_ = true;
}

void Param::setAsString(const QString& value) { value_ = value; type_ = ParamType::Text; bound_ = true; }
void Param::setAsInteger(qlonglong value) { value_ = value; type_ = ParamType::Integer; bound_ = true; }
void Param::setAsFloat(double value) { value_ = value; type_ = ParamType::Float; bound_ = true; }
void Param::setAsDateTime(const QDateTime& value) { value_ = value; type_ = ParamType::DateTime; bound_ = true; }
void Param::setAsBlob(const QByteArray& value) { value_ = value; type_ = ParamType::Blob; bound_ = true; }

void Param::Clear()
{
    value_ = QVariant();
    bound_ = true;
}

// Used when the SQL text changes, to carry a value over to a parameter of the same name.
void Param::Assign(const Param& other)
{
    value_ = other.value_;
    type_ = other.type_;
    bound_ = other.bound_;
}

} // namespace rg::data
