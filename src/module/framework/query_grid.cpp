#include "query_grid.h"

#include "data/query.h"
#include "ui/rowreader.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace rg::framework {

QueryGridModel::QueryGridModel(rg::data::Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    connect(query, &rg::data::Query::dataSetChanged, this, &QueryGridModel::reload);
    connect(query, &rg::data::Query::stateChanged, this, &QueryGridModel::reload);
    connect(query, &rg::data::Query::recordChanged, this, [this](rg::data::Field*) {
        if (query_ && query_->State() == rg::data::DataSetState::Browse) reload();
    });
    reload();
}

void QueryGridModel::setColumns(const std::vector<GridColumn>& columns)
{
    columns_ = columns;
    fixed_ = true;
    reload();
}

int QueryGridModel::fieldIndexOfColumn(int column) const
{
    return column >= 0 && column < int(fieldIndexes_.size()) ? fieldIndexes_[size_t(column)] : -1;
}

QString QueryGridModel::fieldNameOfColumn(int column) const
{
    return column >= 0 && column < int(fieldNames_.size()) ? fieldNames_[size_t(column)] : QString();
}

void QueryGridModel::reload()
{
    // reading the rows makes the query announce itself again: once is enough
    if (reloading_ || (query_ && query_->ControlsDisabled())) return;
    reloading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reloading_};
    beginResetModel();
    fieldIndexes_.clear();
    fieldNames_.clear();
    rows_.clear();
    if (!fixed_) columns_.clear();
    if (query_ && query_->Active()) {
        if (!fixed_)
            for (int i = 0; i < query_->FieldCount(); ++i) columns_.push_back({QString(), query_->Fields(i).FieldName(), 0});
        for (const GridColumn& c : columns_) {
            rg::data::Field* f = query_->FindField(c.field);
            fieldIndexes_.push_back(f ? f->Index() : -1);
            fieldNames_.push_back(f ? f->FieldName() : c.field);
        }
        if (query_->State() == rg::data::DataSetState::Browse) {
            // texts as the fields show them
            const int current = query_->RecNo();
            std::vector<std::vector<QVariant>> values;
            if (rg::ui::readRows(*query_, fieldIndexes_, values)) {
                rows_.reserve(values.size());
                for (const auto& row : values) {
                    std::vector<QString> texts;
                    for (size_t c = 0; c < row.size(); ++c) {
                        const int fi = fieldIndexes_[c];
                        texts.push_back(fi < 0 ? QString()
                                               : rg::data::Field::plainText(query_->Fields(fi).DataType(), row[c]));
                    }
                    rows_.push_back(std::move(texts));
                }
            }
            Q_UNUSED(current);
        }
    } else if (!fixed_) {
        columns_.clear();
    }
    endResetModel();
}

int QueryGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int QueryGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant QueryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const auto& row = rows_.at(size_t(index.row()));
    return index.column() < int(row.size()) ? QVariant(row[size_t(index.column())]) : QVariant();
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= int(columns_.size())) return {};
    const GridColumn& c = columns_[size_t(section)];
    return c.caption.isEmpty() ? fieldNameOfColumn(section) : c.caption;
}

void bindGrid(QTableView* view, QueryGridModel* model, rg::data::Query* query)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionsMovable(false);
    QPointer<rg::data::Query> q(query);
    auto showCurrent = [view, model, q] {
        if (!q || !q->Active() || q->IsEmpty()) return;
        const int row = q->RecNo() - 1;
        if (row < 0 || row >= model->rowCount()) return;
        const int col = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
        if (view->currentIndex().row() != row) view->setCurrentIndex(model->index(row, col));
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, view, showCurrent);
    QObject::connect(query, &rg::data::Query::scrolled, view, showCurrent);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [q](const QModelIndex& current, const QModelIndex&) {
                         if (!q || !q->Active() || !current.isValid()) return;
                         if (q->State() != rg::data::DataSetState::Browse) return;
                         if (q->RecNo() != current.row() + 1) q->setRecNo(current.row() + 1);
                     });
    for (int c = 0; c < int(model->columns().size()); ++c)
        if (model->columns()[size_t(c)].width > 0) view->setColumnWidth(c, model->columns()[size_t(c)].width);
}

} // namespace rg::framework
