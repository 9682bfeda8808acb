/*
 * Forwards a query's signals as its own while enabled and reports the query's state to bound
 * controls. Disabled, it reports Inactive and forwards nothing. Setting or enabling a source emits
 * stateChanged and dataSetChanged so the controls refresh.
 */
#include "data/datasource.h"

namespace rg::data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

void DataSource::setDataSet(Query* query)
{
    if (dataset_ == query) return;
    // The old query's connections are cut, so a replaced query no longer reaches this source's
    // controls.
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = query;
    if (query) {
        connect(query, &Query::stateChanged, this, [this] { if (enabled_) emit stateChanged(); });
        connect(query, &Query::dataSetChanged, this, [this] { if (enabled_) emit dataSetChanged(); });
        connect(query, &Query::recordChanged, this, [this](Field* f) { if (enabled_) emit recordChanged(f); });
        connect(query, &Query::scrolled, this, [this] { if (enabled_) emit dataSetScrolled(); });
        connect(query, &Query::updateDataRequested, this, [this] { if (enabled_) emit updateData(); });
    }
    if (enabled_) {
        emit stateChanged();
        emit dataSetChanged();
    }
}

void DataSource::setEnabled(bool on)
{
    if (on == enabled_) return;
    enabled_ = on;
    emit stateChanged();
    emit dataSetChanged();
}

DataSetState DataSource::State() const
{
    if (!enabled_ || !dataset_) return DataSetState::Inactive;
    return dataset_->State();
}

bool DataSource::Edit()
{
    if (!dataset_ || !enabled_) return false;
    // Only a query in Browse is put into Edit. The result is true only in Edit or Insert, so a
    // failed or disabled edit returns false.
    if (autoEdit_ && dataset_->State() == DataSetState::Browse) dataset_->Edit();
    const DataSetState s = dataset_->State();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

} // namespace rg::data
