#include "report/datapipeline.h"

namespace rg::report {

DataPipeline::~DataPipeline() = default;

int DataPipeline::fieldIndex(const QString& name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant DataPipeline::value(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? QVariant() : value(i);
}

MemoryPipeline::MemoryPipeline(QStringList fields) : fields_(std::move(fields)) {}

void MemoryPipeline::setFieldNames(QStringList fields)
{
    fields_ = std::move(fields);
}

void MemoryPipeline::addRow(QVariantList row)
{
    rows_.push_back(std::move(row));
}

void MemoryPipeline::clear()
{
    rows_.clear();
    pos_ = 0;
}

bool MemoryPipeline::first()
{
    pos_ = 0;
    return !rows_.empty();
}

bool MemoryPipeline::next()
{
    if (pos_ < rows_.size())
        ++pos_;
    return pos_ < rows_.size();
}

bool MemoryPipeline::eof() const
{
    return pos_ >= rows_.size();
}

QVariant MemoryPipeline::value(int field) const
{
    if (pos_ >= rows_.size() || field < 0)
        return {};
    const QVariantList& row = rows_[pos_];
    return field < row.size() ? row.at(field) : QVariant();
}

} // namespace rg::report
