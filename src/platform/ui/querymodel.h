#pragma once
// The rows of a query for a grid: one column per grid column (or per field
// when none is given), read in one pass and kept in step with the query
// (edits of the current row, inserts, deletes, reopening), optionally grouped
// by a column into expandable group rows, with footer summaries.
#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>
#include <vector>

class QTableView;

namespace rg::data {
class DataSource;
class Field;
} // namespace rg::data

namespace rg::ui {

struct GridColumn {
    enum class Kind { Text, CheckBox, ComboBox };
    enum class Summary { None, Count, Sum, Min, Max, Average };

    QString field;
    QString caption;                 // the field name when empty
    int width = 0;                   // pixels; 0: the view decides
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    bool readOnly = false;
    QString displayMask;             // overrides the field's display format
    Kind kind = Kind::Text;
    QString valueChecked = QStringLiteral("1");     // check-box columns
    QString valueUnchecked = QStringLiteral("0");
    QStringList items;               // drop-down columns: texts shown...
    QStringList values;              // ...and the values stored (the texts when empty)
    Summary summary = Summary::None; // footer
    QString summaryMask;             // number mask of the footer ("#,0.00")
};

class QueryModel;

// Shows the model in a plain table view, read-only, one row selected:
// choosing a row moves the query there, and a move of the query selects its
// row. Columns take the widths the model's columns give.
void bindTableView(QTableView* view, QueryModel* model);

class QueryModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);
    ~QueryModel() override;

    rg::data::DataSource* dataSource() const;
    void setDataSource(rg::data::DataSource* source);

    // No columns: one per field of the query, in order.
    void setColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    int columnOf(const QString& field) const;   // -1 when absent

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // Grouping by a column (-1: none): one group row per distinct value, in
    // value order, holding that value's rows in query order.
    int groupColumn() const { return groupColumn_; }   // -1 when not grouped
    void setGroupColumn(int column);
    bool isGroupRow(const QModelIndex& index) const;
    int groupCount() const { return int(groups_.size()); }

    // Records (0-based positions in the query) and their indexes.
    int recordCount() const { return int(rows_.size()); }
    int recordOf(const QModelIndex& index) const;   // -1 for group rows
    QModelIndex indexOfRecord(int record, int column = 0) const;
    QVariant value(int record, int column) const;   // as read
    QString displayText(int record, int column) const;

    // Footer of a column ("" without a summary).
    QVariant summaryValue(int column) const;
    QString summaryText(int column) const;

    // Reads every row again (only in browse; otherwise the current row).
    void refresh();

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void currentRecordChanged(int record);   // the query's cursor moved
    void summariesChanged();

private:
    struct Group {
        QVariant key;
        QString text;
        std::vector<int> records;
    };
    struct ColumnInfo {
        int fieldIndex = -1;
        int type = 0;          // rg::data::FieldType
        QString mask;          // display mask in force
    };
    void bindColumns();
    void readAll();
    void readCurrent();
    void regroup();
    void onDataSetChanged();
    void onRecordChanged(rg::data::Field* field);
    int currentRecord() const;
    QString format(int column, const QVariant& v) const;
    QString comboText(const GridColumn& c, const QVariant& v) const;
    bool writeCell(int record, int column, const QVariant& value);

    QPointer<rg::data::DataSource> source_;
    std::vector<GridColumn> userColumns_;
    std::vector<GridColumn> columns_;
    std::vector<ColumnInfo> info_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<Group> groups_;
    std::vector<std::pair<int, int>> place_;   // record -> (group, position)
    int groupColumn_ = -1;      // in force
    int requestedGroup_ = -1;
    bool readOnly_ = false;
    bool reading_ = false;
};

} // namespace rg::ui
