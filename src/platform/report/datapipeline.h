#pragma once
// Data feeding a report: a forward-only cursor over rows of named fields.
// The report engine walks it from first() to eof(), reading every field of the
// current row; field names are matched without regard to case.
#include <QStringList>
#include <QVariant>

#include <vector>

namespace rg::report {

class DataPipeline {
public:
    virtual ~DataPipeline();

    virtual QStringList fieldNames() const = 0;
    // Moves to the first row; false when there is none (then eof() is true).
    virtual bool first() = 0;
    // Moves to the next row; false when it moved past the last one.
    virtual bool next() = 0;
    virtual bool eof() const = 0;
    // Value of a field of the current row by its position in fieldNames().
    virtual QVariant value(int field) const = 0;

    // Position of a field by name (case-insensitive), -1 when there is none.
    int fieldIndex(const QString& name) const;
    // Value by name; an invalid QVariant when the field does not exist.
    QVariant value(const QString& name) const;
};

// Rows held in memory; used for computed data and in tests.
class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline() = default;
    explicit MemoryPipeline(QStringList fields);

    void setFieldNames(QStringList fields);
    // A row shorter than the field list reads as null in its missing fields.
    void addRow(QVariantList row);
    void clear();   // drops the rows, keeps the fields
    int rowCount() const { return int(rows_.size()); }

    QStringList fieldNames() const override { return fields_; }
    bool first() override;
    bool next() override;
    bool eof() const override;
    QVariant value(int field) const override;
    using DataPipeline::value;

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    std::size_t pos_ = 0;
};

} // namespace rg::report
