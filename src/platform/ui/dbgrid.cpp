/*
 * Shows the rows of a data source's query in a tree view through a QueryModel and keeps the view's
 * current row and the query's record number in step in both directions, with syncing_ stopping
 * each move from echoing back. GridDelegate gives combo columns a drop-down editor, limits line
 * editors to their field, and paints the greyed background and the standard look's grid lines.
 * BandedHeader draws band captions in the top half of the header, above the titles of their
 * columns. GridFooter sits in a bottom viewport margin and draws each column's footer text under
 * its header section.
 */
#include "dbgrid.h"

#include "apperrors.h"
#include "data/datasource.h"
#include "data/query.h"
#include "fieldinput.h"
#include "looks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

namespace rg::ui {

namespace {

// Drop-down editors of combo columns and the grid lines of the standard look.
class GridDelegate : public QStyledItemDelegate {
public:
    // Keeps the grid so that columns, look, greyed state and data source are read when each cell
    // is edited or painted.
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn& c = grid_->column(index.column());
        // Non-combo columns get the default editor; a line editor is limited by limitEditor to the
        // field named by the column, looked up in the grid's data set when there is one.
        if (c.kind != GridColumn::Kind::ComboBox) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            // a cell takes what its column holds
            if (auto* line = qobject_cast<QLineEdit*>(editor); line && grid_->DataSource() && grid_->DataSource()->DataSet())
                limitEditor(line, grid_->DataSource()->DataSet()->FindField(c.field));
            return editor;
        }
        auto* combo = new QComboBox(parent);
        combo->addItems(c.items);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const GridColumn& c = grid_->column(index.column());
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && c.kind == GridColumn::Kind::ComboBox) {
            const QString v = index.data(Qt::EditRole).toString();
            // The stored value is looked up in values when given, else in items. For example,
            // items {"Yes","No"}, values {"S","N"} and stored "N" give index 1; a value in neither
            // list gives -1, so nothing is shown as chosen.
            combo->setCurrentIndex(int(c.values.isEmpty() ? c.items.indexOf(v) : c.values.indexOf(v)));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const GridColumn& c = grid_->column(index.column());
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && c.kind == GridColumn::Kind::ComboBox) {
            const int i = combo->currentIndex();
            // With nothing chosen the cell keeps its value instead of being written empty.
            if (i < 0) return;
            // Writes the entry at the chosen index of the same list setEditorData searched;
            // QStringList::value gives an empty string past the list's end.
            model->setData(index, c.values.isEmpty() ? c.items.value(i) : c.values.value(i), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        // The read-only colour is filled first so that the default painting draws the text over
        // it.
        if (grid_->greyed()) painter->fillRect(option.rect, readOnlyBackground());
        QStyledItemDelegate::paint(painter, o, index);
        // The standard look adds light-grey right and bottom edges to every cell, which join into
        // grid lines; save/restore keeps that pen from later painting.
        if (grid_->look() == DBGrid::Look::WindowsStandard) {
            painter->save();
            painter->setPen(QColor(192, 192, 192));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->restore();
        }
    }

private:
    DBGrid* grid_;
};

// The column titles, under a row of band captions when the grid has bands.
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(DBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // With bands the header doubles in height: band captions on top, column titles below.
        if (!grid_->bands().empty()) s.setHeight(s.height() * 2);
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // Columns outside every band keep the full height; banded columns draw their title in the
        // lower half only.
        if (grid_->bandOf(logicalIndex) < 0) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QRect r = rect;
        r.setTop(rect.top() + rect.height() / 2);
        QHeaderView::paintSection(painter, r, logicalIndex);
    }

    void paintEvent(QPaintEvent* event) override
    {
        // Captions are drawn after the sections so they lie over the top halves left empty by
        // paintSection.
        QHeaderView::paintEvent(event);
        if (grid_->bands().empty()) return;
        QPainter p(viewport());
        const int alto = viewport()->height() / 2;
        for (const DBGrid::Band& b : grid_->bands()) {
            // Spans the band's visible columns in viewport coordinates. For example, sections at
            // x=80 (width 60) and x=140 (width 40) give 80..180, a caption 100 wide.
            int esquerda = INT_MAX, direita = INT_MIN;
            for (int c = b.firstColumn; c <= b.lastColumn && c < count(); ++c) {
                if (isSectionHidden(c)) continue;
                const int x = sectionViewportPosition(c);
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x + sectionSize(c));
            }
            // A band whose columns are all hidden or beyond the header's count gets no caption.
            if (esquerda >= direita) continue;
            QStyleOptionHeader o;
            initStyleOption(&o);
            o.rect = QRect(esquerda, 0, direita - esquerda, alto);
            o.section = b.firstColumn;
            o.position = QStyleOptionHeader::Middle;
            o.textAlignment = Qt::AlignCenter;
            o.text = QCoreApplication::translate("GridColumn", b.caption.toUtf8().constData());
            style()->drawControl(QStyle::CE_Header, &o, &p, this);
        }
    }

private:
    DBGrid* grid_;
};

} // namespace

DBGrid::DBGrid(QWidget* parent) : QTreeView(parent), model_(new QueryModel(this)), footer_(new GridFooter(this))
{
    setHeader(new BandedHeader(this));
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on the edit key, any typed key or a click on the selected cell; setReadOnly
    // switches back to this same set.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    footer_->hide();
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Header sections are grid columns, so the title click also reports that column's field
        // name.
        if (section >= 0 && section < columnCount()) emit titleClicked(section, column(section).field);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Only record rows count; rows for which recordOf gives a negative result do not emit.
        if (model_->recordOf(index) >= 0) emit recordDoubleClicked();
    });
    // A record change in the model moves the view, a reset reapplies column state, and summaries
    // or column resizes repaint the footer.
    connect(model_, &QueryModel::currentRecordChanged, this, [this](int record) { syncToDataSet(record); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { afterReset(); });
    connect(model_, &QueryModel::summariesChanged, footer_, qOverload<>(&QWidget::update));
    connect(header(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    setLook(Look::WindowsStandard);
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(rg::data::DataSource* source) { model_->setDataSource(source); }

void DBGrid::setColumns(const std::vector<GridColumn>& columns) { model_->setColumns(columns); }

void DBGrid::setReadOnly(bool on)
{
    model_->setReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void DBGrid::setBands(const std::vector<Band>& bands)
{
    bands_ = bands;
    // The header's height depends on whether there are bands, so its geometry and the view's are
    // redone and the captions repainted.
    header()->updateGeometry();
    updateGeometries();
    header()->viewport()->update();
}

int DBGrid::bandOf(int column) const
{
    // The first band containing the column wins when bands overlap.
    for (size_t i = 0; i < bands_.size(); ++i)
        if (column >= bands_[i].firstColumn && column <= bands_[i].lastColumn) return int(i);
    return -1;
}

void DBGrid::setGroupColumn(int column) { model_->setGroupColumn(column); }

void DBGrid::setFooterVisible(bool on)
{
    footerVisible_ = on;
    footer_->setVisible(on);
    // The bottom viewport margin reserves the footer's height; placeFooter then puts the footer
    // into it.
    setViewportMargins(0, 0, 0, on ? footer_->sizeHint().height() : 0);
    placeFooter();
}

void DBGrid::setLook(Look look)
{
    look_ = look;
    setAlternatingRowColors(false);
    header()->setHighlightSections(false);
    viewport()->update();
}

void DBGrid::setGreyed(bool on)
{
    greyed_ = on;
    setBackground(this, on ? readOnlyBackground() : editableBackground());
    viewport()->update();
}

int DBGrid::selectedColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void DBGrid::setSelectedColumn(int column)
{
    // Keeps the current record and only changes column; does nothing when no record row is
    // current.
    const int rec = model_->recordOf(currentIndex());
    if (rec >= 0) setCurrentIndex(model_->indexOfRecord(rec, column));
}

void DBGrid::selectNextColumn(bool wrapToNextRow)
{
    const QModelIndex cur = currentIndex();
    int rec = model_->recordOf(cur);
    if (rec < 0) return;
    int next = -1;
    // Looks right for a visible column; failing that wraps to the first visible one and, when
    // asked and not on the last record, moves down a record. With column 3 hidden and the cursor
    // in column 2 of record 5, it goes to column 0 of record 6.
    for (int c = cur.column() + 1; c < columnCount() && next < 0; ++c)
        if (!isColumnHidden(c)) next = c;
    if (next < 0) {
        for (int c = 0; c < columnCount() && next < 0; ++c)
            if (!isColumnHidden(c)) next = c;
        if (wrapToNextRow && rec + 1 < model_->recordCount()) ++rec;
    }
    if (next >= 0) setCurrentIndex(model_->indexOfRecord(rec, next));
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (syncing_) return;
    const int rec = model_->recordOf(current);
    rg::data::Query* q = DataSource() ? DataSource()->DataSet() : nullptr;
    // View records count from 0 and RecNo from 1; nothing is done without a record row, an active
    // query, or when already there.
    if (rec < 0 || !q || !q->Active() || q->RecNo() == rec + 1) return;
    // When the query refuses to move, runGuarded reports failure and the view goes back to the
    // query's record.
    if (!runGuarded([&] { q->setRecNo(rec + 1); })) syncToDataSet(q->RecNo() - 1);   // the row could not be left
}

void DBGrid::syncToDataSet(int record)
{
    // Setting the current index calls currentChanged, which without this flag would push the
    // record straight back to the query.
    if (syncing_) return;
    // Keeps the selected column, or column 0 when none is selected.
    const QModelIndex target = model_->indexOfRecord(record, std::max(0, selectedColumn()));
    if (!target.isValid() || target == currentIndex()) return;
    syncing_ = true;
    setCurrentIndex(target);
    scrollTo(target);
    syncing_ = false;
}

void DBGrid::afterReset()
{
    const auto& cols = model_->columns();
    const int grouping = model_->groupColumn();
    for (int i = 0; i < int(cols.size()); ++i) {
        // a hidden column that groups the rows keeps a narrow place: the
        // group rows show its values there, the records leave it blank
        const bool indent = i == grouping && !cols[size_t(i)].visible;
        // Columns not visible are hidden unless they group the rows; a width of 0 leaves the
        // current width.
        setColumnHidden(i, !cols[size_t(i)].visible && !indent);
        if (indent)
            setColumnWidth(i, 2 * indentation());
        else if (cols[size_t(i)].width > 0)
            setColumnWidth(i, cols[size_t(i)].width);
    }
    const bool grouped = grouping >= 0;
    setRootIsDecorated(grouped);
    if (grouped) {
        // Each group row spans all columns, and everything is expanded so the records under the
        // groups show.
        for (int g = 0; g < model_->groupCount(); ++g) setFirstColumnSpanned(g, QModelIndex(), true);
        expandAll();
    }
    rg::data::Query* q = DataSource() ? DataSource()->DataSet() : nullptr;
    // After a reset the current row follows the query's record.
    if (q && q->Active()) syncToDataSet(q->RecNo() - 1);
    footer_->update();
}

void DBGrid::updateGeometries()
{
    QTreeView::updateGeometries();
    placeFooter();
}

void DBGrid::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Footer cells follow header section positions, so horizontal scrolling needs a repaint.
    if (dx) footer_->update();
}

void DBGrid::placeFooter()
{
    if (!footerVisible_) return;
    const QRect vp = viewport()->geometry();
    // Placed just under the viewport, in the margin set by setFooterVisible, with the viewport's
    // width.
    footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), footer_->sizeHint().height());
}

// ---- GridFooter ---------------------------------------------------------------------

GridFooter::GridFooter(DBGrid* grid) : QWidget(grid), grid_(grid) {}

// One text line plus 6 pixels of padding.
QSize GridFooter::sizeHint() const { return QSize(100, fontMetrics().height() + 6); }

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    QHeaderView* h = grid_->header();
    for (int c = 0; c < grid_->columnCount(); ++c) {
        if (grid_->isColumnHidden(c)) continue;
        // Each footer cell takes its column's header section position and width, so it lines up
        // under the column.
        const QRect cell(h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = grid_->footerText(c);
        if (text.isEmpty()) continue;
        p.setPen(palette().color(QPalette::ButtonText));
        // Only the column's horizontal alignment is used; the text is always centred vertically, 3
        // pixels in from each side.
        const Qt::Alignment horizontal = grid_->column(c).alignment & Qt::AlignHorizontal_Mask;
        p.drawText(cell.adjusted(3, 0, -3, 0), int(horizontal | Qt::AlignVCenter), text);
    }
}

} // namespace rg::ui
