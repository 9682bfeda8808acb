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

MemoryPipeline::MemoryPipeline(QStringList fields) : m_fields(std::move(fields)) {}

void MemoryPipeline::setFieldNames(QStringList fields)
{
    m_fields = std::move(fields);
}

void MemoryPipeline::addRow(QVariantList row)
{
    m_rows.push_back(std::move(row));
}

void MemoryPipeline::clear()
{
    m_rows.clear();
    m_pos = 0;
}

bool MemoryPipeline::first()
{
    m_pos = 0;
    return !m_rows.empty();
}

bool MemoryPipeline::next()
{
    if (m_pos < m_rows.size())
        ++m_pos;
    return m_pos < m_rows.size();
}

bool MemoryPipeline::eof() const
{
    return m_pos >= m_rows.size();
}

QVariant MemoryPipeline::value(int field) const
{
    if (m_pos >= m_rows.size() || field < 0)
        return {};
    const QVariantList& row = m_rows[m_pos];
    return field < row.size() ? row.at(field) : QVariant();
}

} // namespace rg::report
