#pragma once
// The data grid: a view of a query through QueryModel, with column captions,
// widths and alignment, check-box and drop-down columns, a footer of column
// summaries under the columns, grouping, the "Windows Standard" look and the
// disabled (grey) style. Its current row is the query's current row, both ways.
#include "querymodel.h"

#include <QTreeView>

namespace rg::ui {

class GridFooter;

class DBGrid : public QTreeView {
    Q_OBJECT
public:
    enum class Look { Default, WindowsStandard };

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    QueryModel* queryModel() const { return model_; }
    rg::data::DataSource* DataSource() const { return model_->dataSource(); }
    void setDataSource(rg::data::DataSource* source);

    void setColumns(const std::vector<GridColumn>& columns);
    const GridColumn& column(int i) const { return model_->columns().at(size_t(i)); }
    int columnCount() const { return int(model_->columns().size()); }

    bool ReadOnly() const { return model_->readOnly(); }
    void setReadOnly(bool on);

    // Bands: captions over runs of adjacent columns, in a row above the
    // column titles (translated like the titles). Columns outside every band
    // take the full height of the header.
    struct Band {
        QString caption;
        int firstColumn = 0;
        int lastColumn = 0;
    };
    void setBands(const std::vector<Band>& bands);
    const std::vector<Band>& bands() const { return bands_; }
    // The band a column belongs to (-1: none).
    int bandOf(int column) const;

    // Groups rows by a column (-1: no grouping); groups open expanded.
    void setGroupColumn(int column);

    bool footerVisible() const { return footerVisible_; }
    void setFooterVisible(bool on);
    QString footerText(int column) const { return model_->summaryText(column); }
    GridFooter* footer() const { return footer_; }

    Look look() const { return look_; }
    void setLook(Look look);
    // The disabled style: the rows painted in the read-only grey.
    bool greyed() const { return greyed_; }
    void setGreyed(bool on);

    // The selected column (of the current row) and Enter's move: the next
    // visible column, from the last back to the first (and to the next row
    // when asked).
    int selectedColumn() const;
    void setSelectedColumn(int column);
    void selectNextColumn(bool wrapToNextRow = false);

signals:
    void recordDoubleClicked();
    void titleClicked(int column, const QString& field);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void syncToDataSet(int record);
    void afterReset();
    void placeFooter();

    QueryModel* model_;
    GridFooter* footer_;
    std::vector<Band> bands_;
    bool footerVisible_ = false;
    bool syncing_ = false;
    bool greyed_ = false;
    Look look_ = Look::WindowsStandard;
};

// The footer row: each column's summary under the column.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DBGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DBGrid* grid_;
};

} // namespace rg::ui
