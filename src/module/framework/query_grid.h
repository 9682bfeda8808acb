#pragma once
// A read-only grid over an open query: one column per field (title: the
// field's name unless a caption is given), rows read in one pass whenever the
// query's data changes, and the grid's current row kept as the query's
// current row.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <vector>

class QTableView;

namespace rg::data { class Query; }

namespace rg::framework {

struct GridColumn {
    QString caption;
    QString field;
    int width = 0;       // pixels; 0: the view's default
};

class QueryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryGridModel(rg::data::Query* query, QObject* parent = nullptr);
    // Fixed columns; without them every field of the query is a column.
    void setColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    int fieldIndexOfColumn(int column) const;
    QString fieldNameOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void reload();

private:
    QPointer<rg::data::Query> query_;
    std::vector<GridColumn> columns_;
    bool fixed_ = false;
    bool reloading_ = false;
    std::vector<int> fieldIndexes_;
    std::vector<QString> fieldNames_;
    std::vector<std::vector<QString>> rows_;
};

// Binds a view to the model: selecting a row moves the query there and a move
// of the query selects its row.
void bindGrid(QTableView* view, QueryGridModel* model, rg::data::Query* query);

} // namespace rg::framework
