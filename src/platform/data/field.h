#pragma once
// A column of an open query, read and written on the query's current row.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace rg::data {

class Query;

enum class FieldType { String, Integer, Float, DateTime, Blob };

class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    QString FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    // The column's declared type, from the table's DDL: the characters a
    // text holds (Size), the digits of a number (Precision) and those after
    // the point (Scale). 0 when the column declares no such limit or the
    // field is no table column (an expression).
    int Size() const { return size_; }
    int Precision() const { return precision_; }
    int Scale() const { return scale_; }
    int Index() const { return index_; }  // position among the fields; -1 once the query closed
    Query& DataSet() const { return *query_; }

    // The value on the current row (null QVariant for null). Writing needs the
    // query in edit or insert state; the value is converted to the field's type
    // (text in the module's formats: "1.234,5", "31/12/2026"); empty text is null.
    QVariant Value() const;
    void setValue(const QVariant& value);
    // The value the row had when it was read (null for a new row).
    QVariant OldValue() const;
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    void setAsString(const QString& text) { setValue(text.isEmpty() ? QVariant() : QVariant(text)); }
    qlonglong AsInteger() const;
    void setAsInteger(qlonglong value) { setValue(value); }
    double AsFloat() const;
    void setAsFloat(double value) { setValue(value); }
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    QByteArray AsBytes() const;

    // Display: the display format (a number mask such as "#,0.00" or a date
    // mask such as "dd/mm/yyyy") or, without one, the plain text of the value.
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask);
    QString DisplayText() const;
    // Edit text: the edit format when set, otherwise the plain text; setText
    // parses it back.
    QString EditFormat() const { return editFormat_; }
    void setEditFormat(const QString& mask) { editFormat_ = mask; }
    QString Text() const;
    void setText(const QString& text) { setAsString(text); }

    // Runs after the value was changed through this field.
    std::function<void(Field&)> OnChange;

    // Turns a value into this type (throws EConvertError); null stays null.
    static QVariant convert(FieldType type, const QVariant& value);
    // The plain text of a value of the given type.
    static QString plainText(FieldType type, const QVariant& value);

private:
    friend class Query;
    Field(Query* query, const QString& name) : query_(query), name_(name) {}
    void declare(const QString& declaredType);

    Query* query_;
    QString name_;
    FieldType type_ = FieldType::String;
    int index_ = -1;
    int size_ = 0, precision_ = 0, scale_ = 0;
    QString displayFormat_;
    QString editFormat_;
};

} // namespace rg::data
