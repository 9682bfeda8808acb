#include "querymodel.h"

#include "language.h"

#include <QCoreApplication>

#include "apperrors.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "format/format.h"
#include "data/rowreader.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <limits>

namespace rg::ui {

using rg::data::DataSetState;
using rg::data::Field;
using rg::data::FieldType;

QueryModel::QueryModel(QObject* parent) : QAbstractItemModel(parent)
{
    // the titles follow the language
    connect(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged, this, [this] {
        if (!columns_.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    });
}
QueryModel::~QueryModel() = default;

rg::data::DataSource* QueryModel::dataSource() const { return source_; }

void QueryModel::setDataSource(rg::data::DataSource* source)
{
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &rg::data::DataSource::dataSetChanged, this, [this] { onDataSetChanged(); });
        connect(source, &rg::data::DataSource::stateChanged, this, [this] {
            if (!reading_ && source_->State() == DataSetState::Inactive && !rows_.empty()) readAll();
        });
        connect(source, &rg::data::DataSource::recordChanged, this, [this](Field* f) { onRecordChanged(f); });
        connect(source, &rg::data::DataSource::dataSetScrolled, this, [this] {
            if (!reading_) emit currentRecordChanged(currentRecord());
        });
        connect(source, &QObject::destroyed, this, [this] { readAll(); });
    }
    readAll();
}

void QueryModel::setColumns(const std::vector<GridColumn>& columns)
{
    userColumns_ = columns;
    readAll();
}

int QueryModel::columnOf(const QString& field) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void QueryModel::setReadOnly(bool on)
{
    readOnly_ = on;
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void QueryModel::setGroupColumn(int column)
{
    beginResetModel();
    requestedGroup_ = column;
    regroup();
    endResetModel();
}

bool QueryModel::isGroupRow(const QModelIndex& index) const
{
    return groupColumn_ >= 0 && index.isValid() && index.internalId() == 0;
}

int QueryModel::currentRecord() const
{
    rg::data::Query* q = source_ ? source_->DataSet() : nullptr;
    if (!q || !q->Active() || source_->State() == DataSetState::Inactive) return -1;
    return q->RecNo() - 1;
}

// ---- reading ------------------------------------------------------------------------

void QueryModel::bindColumns()
{
    rg::data::Query* q = source_ && source_->Enabled() ? source_->DataSet() : nullptr;
    const bool open = q && q->Active();
    columns_ = userColumns_;
    if (columns_.empty() && open) {
        for (int i = 0; i < q->FieldCount(); ++i) {
            GridColumn c;
            c.field = q->Fields(i).FieldName();
            if (q->Fields(i).DataType() == FieldType::Integer || q->Fields(i).DataType() == FieldType::Float)
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            columns_.push_back(c);
        }
    }
    info_.assign(columns_.size(), ColumnInfo{});
    if (!open) return;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (Field* f = q->FindField(columns_[i].field)) {
            info_[i].fieldIndex = f->Index();
            info_[i].type = int(f->DataType());
            info_[i].mask = columns_[i].displayMask.isEmpty() ? f->DisplayFormat() : columns_[i].displayMask;
        }
    }
}

void QueryModel::refresh() { readAll(); }

void QueryModel::readAll()
{
    if (reading_) return;
    reading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reading_};
    rg::data::Query* q = source_ && source_->Enabled() ? source_->DataSet() : nullptr;
    if (q && q->Active() && q->State() != DataSetState::Browse) {
        // a row is being edited or inserted: the others stay as read
        bindColumns();
        readCurrent();
        return;
    }
    beginResetModel();
    bindColumns();
    rows_.clear();
    if (q && q->Active()) {
        std::vector<int> indexes;
        for (const ColumnInfo& i : info_) indexes.push_back(i.fieldIndex);
        rg::data::readRows(*q, indexes, rows_);
    }
    regroup();
    endResetModel();
    emit summariesChanged();
    emit currentRecordChanged(currentRecord());
}

void QueryModel::readCurrent()
{
    const int rec = currentRecord();
    if (rec < 0 || rec >= int(rows_.size())) return;
    rg::data::Query* q = source_->DataSet();
    std::vector<QVariant> values;
    for (const ColumnInfo& i : info_) values.push_back(i.fieldIndex >= 0 ? q->Fields(i.fieldIndex).Value() : QVariant());
    const bool regroupNeeded = groupColumn_ >= 0 && values[size_t(groupColumn_)] != rows_[size_t(rec)][size_t(groupColumn_)];
    if (regroupNeeded) {
        beginResetModel();
        rows_[size_t(rec)] = std::move(values);
        regroup();
        endResetModel();
        emit currentRecordChanged(rec);
    } else {
        rows_[size_t(rec)] = std::move(values);
        if (!columns_.empty()) emit dataChanged(indexOfRecord(rec, 0), indexOfRecord(rec, int(columns_.size()) - 1));
    }
    emit summariesChanged();
}

void QueryModel::onDataSetChanged()
{
    if (reading_) return;
    rg::data::Query* q = source_ && source_->Enabled() ? source_->DataSet() : nullptr;
    if (q && q->Active() && q->State() == DataSetState::Insert && q->RecordCount() == int(rows_.size()) + 1) {
        // a new row at the cursor
        const int rec = currentRecord();
        std::vector<QVariant> values;
        for (const ColumnInfo& i : info_) values.push_back(i.fieldIndex >= 0 ? q->Fields(i.fieldIndex).Value() : QVariant());
        if (groupColumn_ < 0) {
            beginInsertRows(QModelIndex(), rec, rec);
            rows_.insert(rows_.begin() + rec, std::move(values));
            endInsertRows();
        } else {
            beginResetModel();
            rows_.insert(rows_.begin() + rec, std::move(values));
            regroup();
            endResetModel();
        }
        emit summariesChanged();
        emit currentRecordChanged(rec);
        return;
    }
    readAll();
}

void QueryModel::onRecordChanged(Field*)
{
    if (!reading_) readCurrent();
}

namespace {

int compareKeys(const QVariant& a, const QVariant& b, FieldType type)
{
    if (a.isNull() && b.isNull()) return 0;
    if (a.isNull()) return -1;
    if (b.isNull()) return 1;
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: return a.toString().compare(b.toString());
    }
}

} // namespace

void QueryModel::regroup()
{
    groups_.clear();
    place_.clear();
    groupColumn_ = requestedGroup_ >= 0 && requestedGroup_ < int(columns_.size()) ? requestedGroup_ : -1;
    if (groupColumn_ < 0) return;
    const auto type = FieldType(info_[size_t(groupColumn_)].type);
    std::vector<int> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compareKeys(rows_[size_t(a)][size_t(groupColumn_)], rows_[size_t(b)][size_t(groupColumn_)], type) < 0;
    });
    place_.assign(rows_.size(), {-1, -1});
    const GridColumn& gc = columns_[size_t(groupColumn_)];
    for (int rec : order) {
        const QVariant& key = rows_[size_t(rec)][size_t(groupColumn_)];
        if (groups_.empty() || compareKeys(groups_.back().key, key, type) != 0) {
            const QString shown = gc.kind == GridColumn::Kind::ComboBox ? comboText(gc, key) : format(groupColumn_, key);
            groups_.push_back({key, shown, {}});   // the caption is added when shown
        }
        place_[size_t(rec)] = {int(groups_.size()) - 1, int(groups_.back().records.size())};
        groups_.back().records.push_back(rec);
    }
}

// ---- values and texts ---------------------------------------------------------------

QVariant QueryModel::value(int record, int column) const
{
    if (record < 0 || record >= int(rows_.size()) || column < 0 || column >= int(columns_.size())) return QVariant();
    return rows_[size_t(record)][size_t(column)];
}

QString QueryModel::format(int column, const QVariant& v) const
{
    if (v.isNull() || !v.isValid()) return QString();
    const ColumnInfo& i = info_[size_t(column)];
    const auto type = FieldType(i.type);
    if (i.mask.isEmpty()) return Field::plainText(type, v);
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float: return rg::fmt::formatFloat(i.mask, v.toDouble());
    case FieldType::DateTime: return rg::fmt::formatDateTime(i.mask, v.toDateTime());
    default: return Field::plainText(type, v);
    }
}

QString QueryModel::comboText(const GridColumn& c, const QVariant& v) const
{
    const QString text = v.toString();
    if (c.values.isEmpty()) return text;
    const int i = int(c.values.indexOf(text));
    return i >= 0 ? c.items.value(i) : text;
}

QString QueryModel::displayText(int record, int column) const
{
    if (column < 0 || column >= int(columns_.size())) return QString();
    const GridColumn& c = columns_[size_t(column)];
    const QVariant v = value(record, column);
    if (c.kind == GridColumn::Kind::ComboBox) return comboText(c, Field::plainText(FieldType(info_[size_t(column)].type), v));
    if (c.kind == GridColumn::Kind::CheckBox) return QString();
    return format(column, v);
}

QVariant QueryModel::summaryValue(int column) const
{
    if (column < 0 || column >= int(columns_.size())) return QVariant();
    const GridColumn::Summary s = columns_[size_t(column)].summary;
    if (s == GridColumn::Summary::None) return QVariant();
    if (s == GridColumn::Summary::Count) return QVariant(qlonglong(rows_.size()));
    double sum = 0, lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    int n = 0;
    for (const auto& r : rows_) {
        const QVariant& v = r[size_t(column)];
        if (v.isNull() || !v.isValid()) continue;
        const double d = v.toDouble();
        sum += d;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        ++n;
    }
    switch (s) {
    case GridColumn::Summary::Sum: return sum;
    case GridColumn::Summary::Average: return n ? QVariant(sum / n) : QVariant();
    case GridColumn::Summary::Min: return n ? QVariant(lo) : QVariant();
    case GridColumn::Summary::Max: return n ? QVariant(hi) : QVariant();
    default: return QVariant();
    }
}

QString QueryModel::summaryText(int column) const
{
    const QVariant v = summaryValue(column);
    if (v.isNull() || !v.isValid()) return QString();
    const QString& mask = columns_[size_t(column)].summaryMask;
    if (!mask.isEmpty()) return rg::fmt::formatFloat(mask, v.toDouble());
    if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    return rg::fmt::generalFloat(v.toDouble());
}

// ---- the item model -----------------------------------------------------------------

QModelIndex QueryModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= int(columns_.size()) || row < 0) return {};
    if (groupColumn_ < 0) {
        if (parent.isValid() || row >= int(rows_.size())) return {};
        return createIndex(row, column, quintptr(0));
    }
    if (!parent.isValid()) return row < int(groups_.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || parent.row() >= int(groups_.size())) return {};
    if (row >= int(groups_[size_t(parent.row())].records.size())) return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex QueryModel::parent(const QModelIndex& child) const
{
    if (groupColumn_ < 0 || !child.isValid() || child.internalId() == 0) return {};
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    if (groupColumn_ < 0) return parent.isValid() ? 0 : int(rows_.size());
    if (!parent.isValid()) return int(groups_.size());
    if (parent.internalId() != 0 || parent.column() != 0) return 0;
    return int(groups_[size_t(parent.row())].records.size());
}

int QueryModel::columnCount(const QModelIndex&) const { return int(columns_.size()); }

int QueryModel::recordOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this) return -1;
    if (groupColumn_ < 0) return index.row();
    if (index.internalId() == 0) return -1;
    return groups_[size_t(index.internalId() - 1)].records[size_t(index.row())];
}

QModelIndex QueryModel::indexOfRecord(int record, int column) const
{
    if (record < 0 || record >= int(rows_.size())) return {};
    if (groupColumn_ < 0) return index(record, column);
    const auto [g, pos] = place_[size_t(record)];
    return createIndex(pos, column, quintptr(g + 1));
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (isGroupRow(index)) {
        if (role == Qt::DisplayRole && index.column() == 0) {
            // the column's title in the active language, then the group's value
            const GridColumn& gc = columns_[size_t(groupColumn_)];
            const QString caption = gc.caption.isEmpty() ? gc.field : gc.caption;
            return QCoreApplication::translate("GridColumn", caption.toUtf8().constData()) + QStringLiteral(" : ") +
                   groups_[size_t(index.row())].text;
        }
        return {};
    }
    const int rec = recordOf(index);
    const GridColumn& c = columns_[size_t(index.column())];
    // a hidden grouping column speaks only in its group rows
    if (index.column() == groupColumn_ && !c.visible && role != Qt::TextAlignmentRole) return {};
    switch (role) {
    case Qt::DisplayRole: return displayText(rec, index.column());
    case Qt::EditRole: return Field::plainText(FieldType(info_[size_t(index.column())].type), value(rec, index.column()));
    case Qt::CheckStateRole:
        if (c.kind != GridColumn::Kind::CheckBox) return {};
        return Field::plainText(FieldType(info_[size_t(index.column())].type), value(rec, index.column())) == c.valueChecked
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(c.alignment);
    default: return {};
    }
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isGroupRow(index)) return f;
    const GridColumn& c = columns_[size_t(index.column())];
    rg::data::Query* q = source_ ? source_->DataSet() : nullptr;
    const bool editable = !readOnly_ && !c.readOnly && q && q->CanModify() && info_[size_t(index.column())].fieldIndex >= 0;
    if (!editable) return f;
    return c.kind == GridColumn::Kind::CheckBox ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    const int rec = recordOf(index);
    const GridColumn& c = columns_[size_t(index.column())];
    if (role == Qt::CheckStateRole && c.kind == GridColumn::Kind::CheckBox)
        return writeCell(rec, index.column(), Qt::CheckState(value.toInt()) == Qt::Checked ? c.valueChecked : c.valueUnchecked);
    if (role == Qt::EditRole && c.kind != GridColumn::Kind::CheckBox) return writeCell(rec, index.column(), value);
    return false;
}

bool QueryModel::writeCell(int record, int column, const QVariant& value)
{
    rg::data::Query* q = source_->DataSet();
    return runGuarded([&] {
        if (q->RecNo() != record + 1) q->setRecNo(record + 1);
        if (!source_->Edit()) return;
        Field& f = q->Fields(info_[size_t(column)].fieldIndex);
        if (value.typeId() == QMetaType::QString)
            f.setText(value.toString());
        else
            f.setValue(value);
    });
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= int(columns_.size())) return {};
    const GridColumn& c = columns_[size_t(section)];
    // the narrow place of a hidden grouping column has no title
    if (section == groupColumn_ && !c.visible) return {};
    // titles are translated in the context "GridColumn" (a title without a
    // translation shows as written)
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("GridColumn", (c.caption.isEmpty() ? c.field : c.caption).toUtf8().constData());
    return {};
}

void bindTableView(QTableView* view, QueryModel* model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionsMovable(false);
    auto showCurrent = [view, model](int record) {
        if (record < 0 || record >= model->recordCount()) return;
        const int col = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
        if (view->currentIndex().row() != record) view->setCurrentIndex(model->indexOfRecord(record, col));
    };
    QObject::connect(model, &QueryModel::currentRecordChanged, view, showCurrent);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [model](const QModelIndex& current, const QModelIndex&) {
                         rg::data::DataSource* ds = model->dataSource();
                         rg::data::Query* q = ds ? ds->DataSet() : nullptr;
                         if (!q || !q->Active() || !current.isValid()) return;
                         if (q->State() != DataSetState::Browse) return;
                         const int record = model->recordOf(current);
                         if (record >= 0 && q->RecNo() != record + 1) q->setRecNo(record + 1);
                     });
    auto applyWidths = [view, model] {
        for (int c = 0; c < int(model->columns().size()); ++c)
            if (model->columns()[size_t(c)].width > 0) view->setColumnWidth(c, model->columns()[size_t(c)].width);
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, view, applyWidths);
    applyWidths();
}

} // namespace rg::ui
