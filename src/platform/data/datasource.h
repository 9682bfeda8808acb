#pragma once
// The link between a query and the controls bound to it: it passes on changes
// of data, state and position while enabled, and puts the query into edit when
// a control starts changing a field (auto-edit).
#include "data/query.h"

#include <QObject>
#include <QPointer>

namespace rg::data {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    Query* DataSet() const { return dataset_; }
    void setDataSet(Query* query);

    // A disabled source shows its controls nothing: its state is Inactive and
    // it passes on no change until enabled again.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool AutoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    DataSetState State() const;
    // Called by a control before it writes a field: with auto-edit, a query in
    // browse goes into edit. Returns whether the query can now take the value.
    bool Edit();

signals:
    void stateChanged();
    void dataSetChanged();
    void recordChanged(rg::data::Field* field);
    void dataSetScrolled();
    void updateData();   // controls: write your pending text into the field

private:
    QPointer<Query> dataset_;
    bool enabled_ = true;
    bool autoEdit_ = true;
};

} // namespace rg::data
