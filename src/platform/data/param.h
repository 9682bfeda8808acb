#pragma once
// A named parameter of a query.
#include "sql/connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace rg::data {

class Param {
public:
    explicit Param(const QString& name = QString()) : name_(name) {}

    QString Name() const { return name_; }
    rg::sql::ParamType DataType() const { return type_; }
    void setDataType(rg::sql::ParamType type) { type_ = type; }

    // A value given without a type keeps the parameter's type (Auto binds by
    // the value's own kind).
    QVariant Value() const { return value_; }
    void setValue(const QVariant& value);
    void setAsString(const QString& value);
    void setAsInteger(qlonglong value);
    void setAsFloat(double value);
    void setAsDateTime(const QDateTime& value);
    void setAsBlob(const QByteArray& value);
    QString AsString() const { return value_.toString(); }
    qlonglong AsInteger() const { return value_.toLongLong(); }
    double AsFloat() const { return value_.toDouble(); }
    QDateTime AsDateTime() const { return value_.toDateTime(); }

    // Null with the type kept (a null date stays a date); the parameter counts
    // as given.
    void Clear();
    bool IsNull() const { return value_.isNull() || (value_.typeId() == QMetaType::QString && value_.toString().isEmpty()); }
    // False until a value (or Clear) was given.
    bool Bound() const { return bound_; }
    // Copies value, type and bound state (not the name).
    void Assign(const Param& other);

private:
    QString name_;
    QVariant value_;
    rg::sql::ParamType type_ = rg::sql::ParamType::Auto;
    bool bound_ = false;
};

} // namespace rg::data
