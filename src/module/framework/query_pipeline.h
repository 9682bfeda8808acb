#pragma once
// An open query as the data of a report: the report walks its rows from the
// first; the query's bound controls stay still meanwhile and its current row
// is given back when the pipeline goes away.
#include "report/datapipeline.h"

#include "data/query.h"

#include <QPointer>

namespace rg::framework {

class QueryPipeline : public rg::report::DataPipeline {
public:
    explicit QueryPipeline(rg::data::Query* query);
    ~QueryPipeline() override;
    QueryPipeline(const QueryPipeline&) = delete;
    QueryPipeline& operator=(const QueryPipeline&) = delete;

    QStringList fieldNames() const override;
    bool first() override;
    bool next() override;
    bool eof() const override;
    QVariant value(int field) const override;
    using rg::report::DataPipeline::value;

private:
    QPointer<rg::data::Query> query_;
    int recNo_ = 0;
    bool disabled_ = false;
};

} // namespace rg::framework
