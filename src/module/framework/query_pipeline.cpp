#include "framework/query_pipeline.h"

#include "data/field.h"
#include "data/query.h"

namespace rg::framework {

QueryPipeline::QueryPipeline(rg::data::Query* query) : query_(query)
{
    if (query_ && query_->Active()) {
        recNo_ = query_->RecNo();
        query_->DisableControls();
        disabled_ = true;
    }
}

QueryPipeline::~QueryPipeline()
{
    if (!query_ || !disabled_) return;
    if (query_->Active() && recNo_ > 0) query_->setRecNo(recNo_);
    query_->EnableControls();
}

QStringList QueryPipeline::fieldNames() const
{
    return query_ && query_->Active() ? query_->FieldNames() : QStringList();
}

bool QueryPipeline::first()
{
    if (!query_ || !query_->Active()) return false;
    query_->First();
    return !query_->Eof();
}

bool QueryPipeline::next()
{
    if (!query_ || !query_->Active()) return false;
    query_->Next();
    return !query_->Eof();
}

bool QueryPipeline::eof() const
{
    return !query_ || !query_->Active() || query_->Eof();
}

QVariant QueryPipeline::value(int field) const
{
    if (!query_ || !query_->Active() || field < 0 || field >= query_->FieldCount()) return {};
    return query_->Fields(field).Value();
}

} // namespace rg::framework
