// The grid over a real query: columns, footers, grouping, check-box and
// drop-down editing, and the current row shared with the query.
#include "ui/dbgrid.h"
#include "ui/looks.h"
#include "ui_fixture.h"

#include "data/errors.h"
#include "data/field.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>

using namespace rg::ui;
using namespace rg::ui::test;
using rg::data::DataSetState;

namespace {

// makeGrid defines six columns whose indices the tests rely on: 0 ID, 1 NOME, 2 VALOR, 3 ATIVO
// (check box), 4 TIPO (drop-down), 5 GRUPO.
class GridTest : public UiFixture {
protected:
    DBGrid* makeGrid()
    {
        auto* g = add(new DBGrid);
        GridColumn id;
        id.field = QStringLiteral("ID");
        id.caption = QStringLiteral("Código");
        id.width = 60;
        id.alignment = Qt::AlignRight | Qt::AlignVCenter;
        id.summary = GridColumn::Summary::Count;
        GridColumn nome;
        nome.field = QStringLiteral("NOME");
        nome.caption = QStringLiteral("Nome");
        GridColumn valor;
        valor.field = QStringLiteral("VALOR");
        valor.caption = QStringLiteral("Valor");
        // The mask formats with '.' for thousands and ',' for decimals, as the expected "1.234,50"
        // shows.
        valor.displayMask = QStringLiteral("#,0.00");
        valor.summary = GridColumn::Summary::Sum;
        valor.summaryMask = QStringLiteral("#,0.00");
        GridColumn ativo;
        ativo.field = QStringLiteral("ATIVO");
        ativo.caption = QStringLiteral("Ativo");
        ativo.kind = GridColumn::Kind::CheckBox;
        GridColumn tipo;
        tipo.field = QStringLiteral("TIPO");
        tipo.caption = QStringLiteral("Tipo");
        tipo.kind = GridColumn::Kind::ComboBox;
        // items and values are parallel lists: the stored "F" shows as the item at the same index.
        // A stored value found in neither list, such as "X", is shown as it is.
        tipo.items = QStringList{QStringLiteral("Física"), QStringLiteral("Jurídica")};
        tipo.values = QStringList{QStringLiteral("F"), QStringLiteral("J")};
        GridColumn grupo;
        grupo.field = QStringLiteral("GRUPO");
        grupo.caption = QStringLiteral("Grupo");
        g->setColumns({id, nome, valor, ativo, tipo, grupo});
        g->setDataSource(&source);
        return g;
    }
    // Record numbers are 0-based here while the query's RecNo is 1-based, so record 1 is RecNo 2.
    // indexOfRecord maps a record to its index whether or not rows are grouped.
    static QString cell(DBGrid* g, int record, int column)
    {
        return g->queryModel()->indexOfRecord(record, column).data().toString();
    }
};

} // namespace

TEST_F(GridTest, ShowsTheColumnsAsConfigured)
{
    query->Open();
    DBGrid* g = makeGrid();
    QueryModel* m = g->queryModel();
    ASSERT_EQ(3, m->recordCount());
    EXPECT_EQ(QStringLiteral("Código"), m->headerData(0, Qt::Horizontal).toString());
    EXPECT_EQ(60, g->columnWidth(0));
    EXPECT_EQ(int(Qt::AlignRight | Qt::AlignVCenter), m->indexOfRecord(0, 0).data(Qt::TextAlignmentRole).toInt());
    // The check-box column shows no text, because its value is carried by the check state.
    struct {
        int record, column;
        QString text;
    } cells[] = {
        {0, 1, QStringLiteral("ana")},      {0, 2, QStringLiteral("1.234,50")}, {2, 2, QStringLiteral("0,25")},
        {0, 4, QStringLiteral("Física")},   {1, 4, QStringLiteral("Jurídica")}, {2, 4, QStringLiteral("X")},
        {0, 3, QString()},
    };
    for (const auto& c : cells) EXPECT_EQ(c.text, cell(g, c.record, c.column)) << c.record << "," << c.column;
    EXPECT_EQ(Qt::Checked, m->indexOfRecord(0, 3).data(Qt::CheckStateRole).value<Qt::CheckState>());
    EXPECT_EQ(Qt::Unchecked, m->indexOfRecord(1, 3).data(Qt::CheckStateRole).value<Qt::CheckState>());
}

TEST_F(GridTest, WithoutColumnsShowsEveryField)
{
    query->Open();
    auto* g = add(new DBGrid);
    g->setDataSource(&source);
    // With no columns configured, there is one column per field, titled with the field name.
    EXPECT_EQ(query->FieldCount(), g->columnCount());
    EXPECT_EQ(QStringLiteral("NOME"), g->queryModel()->headerData(1, Qt::Horizontal).toString());
}

TEST_F(GridTest, FooterFollowsEditsInsertsAndDeletes)
{
    query->Open();
    DBGrid* g = makeGrid();
    g->setFooterVisible(true);
    // The count footer shows 3. The sum is 1234,50 + 10 + 0,25 = 1.244,75. NOME has no summary, so
    // its footer is empty.
    EXPECT_EQ(QStringLiteral("3"), g->footerText(0));
    EXPECT_EQ(QStringLiteral("1.244,75"), g->footerText(2));
    EXPECT_EQ(QString(), g->footerText(1));

    // Raising record 2's VALOR from 10 to 20 makes the sum 1.254,75 even before Post.
    query->setRecNo(2);
    query->Edit();
    query->FieldByName(QStringLiteral("VALOR")).setAsFloat(20);
    EXPECT_EQ(QStringLiteral("1.254,75"), g->footerText(2)) << "the edited row counts at once";
    EXPECT_EQ(QStringLiteral("20,00"), cell(g, 1, 2));
    query->Post();

    // The appended row shows in the model at once. After Post, with VALOR 1000, the sum becomes
    // 2.254,75.
    query->Append();
    EXPECT_EQ(4, g->queryModel()->recordCount());
    query->FieldByName(QStringLiteral("ID")).setAsInteger(4);
    query->FieldByName(QStringLiteral("VALOR")).setAsFloat(1000);
    query->Post();
    EXPECT_EQ(QStringLiteral("4"), g->footerText(0));
    EXPECT_EQ(QStringLiteral("2.254,75"), g->footerText(2));
    EXPECT_EQ(QStringLiteral("4"), cell(g, 3, 0));

    // Deleting the first row removes its 1234,50, leaving 1.020,25, and moves "bruno" to record 0.
    query->First();
    query->Delete();
    EXPECT_EQ(QStringLiteral("3"), g->footerText(0));
    EXPECT_EQ(QStringLiteral("1.020,25"), g->footerText(2));
    EXPECT_EQ(QStringLiteral("bruno"), cell(g, 0, 1));

    // Closing empties the model, and the count footer then reads "0".
    query->Close();
    EXPECT_EQ(0, g->queryModel()->recordCount());
    EXPECT_EQ(QStringLiteral("0"), g->footerText(0));
}

TEST_F(GridTest, CancelledInsertLeavesTheRowsAsTheyWere)
{
    query->Open();
    DBGrid* g = makeGrid();
    // Inserting at RecNo 2 puts a blank row at record 1 and pushes "bruno" down until Cancel
    // removes the row.
    query->setRecNo(2);
    query->Insert();
    EXPECT_EQ(4, g->queryModel()->recordCount());
    EXPECT_EQ(QString(), cell(g, 1, 1)) << "the new row sits at the cursor";
    query->Cancel();
    EXPECT_EQ(3, g->queryModel()->recordCount());
    EXPECT_EQ(QStringLiteral("bruno"), cell(g, 1, 1));
}

TEST_F(GridTest, CurrentRowFollowsTheQueryBothWays)
{
    query->Open();
    DBGrid* g = makeGrid();
    activate();
    // Last moves the grid to record 2. Setting the grid's row to record 1 moves the query to RecNo
    // 2.
    query->Last();
    EXPECT_EQ(2, g->queryModel()->recordOf(g->currentIndex()));
    g->setCurrentIndex(g->queryModel()->indexOfRecord(1, 1));
    EXPECT_EQ(2, query->RecNo());
    EXPECT_EQ(QStringLiteral("bruno"), query->FieldByName(QStringLiteral("NOME")).AsString());

    // a row whose post fails keeps the cursor
    query->Edit();
    query->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("beto"));
    // Aborting in BeforePost makes the post fail when the grid tries to leave the edited row. The
    // query stays on RecNo 2 in Edit, and the grid's current row is put back.
    query->BeforePost = [](rg::data::Query&) { rg::data::Abort(); };
    g->setCurrentIndex(g->queryModel()->indexOfRecord(0, 1));
    EXPECT_EQ(2, query->RecNo());
    EXPECT_EQ(DataSetState::Edit, query->State());
    EXPECT_EQ(1, g->queryModel()->recordOf(g->currentIndex())) << "the grid goes back to the query's row";
}

TEST_F(GridTest, CheckBoxAndDropDownCellsWriteTheField)
{
    query->Open();
    DBGrid* g = makeGrid();
    QueryModel* m = g->queryModel();
    // Setting the check state posts nothing: the query moves to the row, enters Edit and stores
    // "1" for checked, "0" for unchecked.
    ASSERT_TRUE(m->flags(m->indexOfRecord(1, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->setData(m->indexOfRecord(1, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(2, query->RecNo()) << "editing a cell moves to its row";
    EXPECT_EQ(DataSetState::Edit, query->State());
    EXPECT_EQ(QStringLiteral("1"), query->FieldByName(QStringLiteral("ATIVO")).AsString());
    EXPECT_TRUE(m->setData(m->indexOfRecord(1, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(QStringLiteral("0"), query->FieldByName(QStringLiteral("ATIVO")).AsString());

    // the drop-down editor stores the value of the chosen item
    activate();
    // The drop-down opens on the item for the stored "F". Choosing index 1 stores its value "J",
    // and the cell then shows "Jurídica".
    g->setCurrentIndex(m->indexOfRecord(0, 4));
    g->edit(m->indexOfRecord(0, 4));
    auto* combo = g->findChild<QComboBox*>();
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(QStringLiteral("Física"), combo->currentText());
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();   // the editor commits from the event loop
    EXPECT_EQ(1, query->RecNo());
    EXPECT_EQ(QStringLiteral("J"), query->FieldByName(QStringLiteral("TIPO")).AsString());
    EXPECT_EQ(QStringLiteral("Jurídica"), cell(g, 0, 4));

    // A read-only grid drops the checkable and editable flags, and setData refuses the change.
    g->setReadOnly(true);
    EXPECT_FALSE(m->flags(m->indexOfRecord(1, 3)) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable));
    EXPECT_FALSE(m->setData(m->indexOfRecord(2, 3), Qt::Unchecked, Qt::CheckStateRole));
}

TEST_F(GridTest, GroupsRowsByAColumn)
{
    query->Open();
    DBGrid* g = makeGrid();
    QueryModel* m = g->queryModel();
    // Grouping by GRUPO gives two top-level rows, A and B. A holds records 0 and 2. A group row
    // maps to record -1, starts expanded and spans the first column.
    g->setGroupColumn(5);
    ASSERT_EQ(2, m->rowCount());
    EXPECT_TRUE(m->isGroupRow(m->index(0, 0)));
    EXPECT_EQ(QStringLiteral("Grupo : A"), m->index(0, 0).data().toString());
    EXPECT_EQ(QStringLiteral("Grupo : B"), m->index(1, 0).data().toString());
    const QModelIndex a = m->index(0, 0);
    ASSERT_EQ(2, m->rowCount(a));
    EXPECT_EQ(QStringLiteral("ana"), m->index(0, 1, a).data().toString());
    EXPECT_EQ(QStringLiteral("carla"), m->index(1, 1, a).data().toString());
    EXPECT_EQ(2, m->recordOf(m->index(1, 1, a)));
    EXPECT_EQ(-1, m->recordOf(a));
    EXPECT_TRUE(g->isExpanded(a));
    EXPECT_TRUE(g->isFirstColumnSpanned(0, QModelIndex()));

    // a row that changes group moves to it
    query->setRecNo(3);
    query->Edit();
    query->FieldByName(QStringLiteral("GRUPO")).setAsString(QStringLiteral("B"));
    query->Post();
    EXPECT_EQ(1, m->rowCount(m->index(0, 0)));
    EXPECT_EQ(2, m->rowCount(m->index(1, 0)));
    EXPECT_EQ(QStringLiteral("3"), g->footerText(0)) << "footers count every row of every group";

    // -1 removes the grouping and gives back three flat rows.
    g->setGroupColumn(-1);
    EXPECT_EQ(3, m->rowCount());
    EXPECT_FALSE(m->isGroupRow(m->index(0, 0)));
}

// Grouped by a column the grid does not show: the group rows still name
// their value, the records leave the column blank.
TEST_F(GridTest, GroupsRowsByAHiddenColumn)
{
    // Moving GRUPO to the front shifts NOME to column 2. The hidden column stays in place with no
    // title, and the records show nothing in it.
    query->Open();
    DBGrid* g = makeGrid();
    QueryModel* m = g->queryModel();
    // the group column first, where the group rows write their text
    std::vector<GridColumn> cols = m->columns();
    GridColumn grupo = cols[5];
    grupo.visible = false;
    cols.erase(cols.begin() + 5);
    cols.insert(cols.begin(), grupo);
    g->setColumns(cols);
    g->setGroupColumn(0);
    ASSERT_EQ(2, m->rowCount());
    const QModelIndex a = m->index(0, 0);
    EXPECT_EQ(QStringLiteral("Grupo : A"), a.data().toString());
    EXPECT_FALSE(g->isColumnHidden(0)) << "the group rows need its place";
    EXPECT_EQ(QVariant(), m->headerData(0, Qt::Horizontal));
    EXPECT_TRUE(g->isFirstColumnSpanned(0, QModelIndex()));
    EXPECT_EQ(QVariant(), m->index(0, 0, a).data());
    EXPECT_EQ(QStringLiteral("ana"), m->index(0, 2, a).data().toString());
}

TEST_F(GridTest, TitleClickAndDoubleClickSignals)
{
    query->Open();
    DBGrid* g = makeGrid();
    activate();
    // titleClicked carries the section and the field name. Emitting sectionClicked directly stands
    // in for a click on the header.
    QSignalSpy titles(g, &DBGrid::titleClicked);
    QSignalSpy doubles(g, &DBGrid::recordDoubleClicked);
    g->header()->sectionClicked(1);
    ASSERT_EQ(1, titles.size());
    EXPECT_EQ(1, titles[0][0].toInt());
    EXPECT_EQ(QStringLiteral("NOME"), titles[0][1].toString());
    // The press and release make record 1 current, so after the double click the query is on RecNo
    // 2.
    g->setReadOnly(true);   // as in the list screens
    const QRect r = g->visualRect(g->queryModel()->indexOfRecord(1, 1));
    QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(1, doubles.size());
    EXPECT_EQ(2, query->RecNo());
}

TEST_F(GridTest, EnterMovesToTheNextVisibleColumnAndWraps)
{
    query->Open();
    DBGrid* g = makeGrid();
    // With VALOR hidden, the next column after 1 is 3. From the last column, 5, the move wraps to
    // 0 on the same record, or to the next record when nextRow is true.
    g->setColumnHidden(2, true);
    activate();
    g->setCurrentIndex(g->queryModel()->indexOfRecord(0, 1));
    struct {
        bool nextRow;
        int from, toColumn, toRecord;
    } moves[] = {{false, 1, 3, 0}, {false, 5, 0, 0}, {true, 5, 0, 1}};
    for (const auto& mv : moves) {
        g->setCurrentIndex(g->queryModel()->indexOfRecord(0, mv.from));
        g->selectNextColumn(mv.nextRow);
        EXPECT_EQ(mv.toColumn, g->selectedColumn()) << mv.from;
        EXPECT_EQ(mv.toRecord, g->queryModel()->recordOf(g->currentIndex())) << mv.from;
    }
}

TEST_F(GridTest, GreyStyleAndLook)
{
    query->Open();
    DBGrid* g = makeGrid();
    EXPECT_EQ(DBGrid::Look::WindowsStandard, g->look());
    // Greying sets the palette's base to the shared read-only background, and ungreying restores
    // the editable one.
    g->setGreyed(true);
    EXPECT_EQ(readOnlyBackground(), g->palette().color(QPalette::Active, QPalette::Base));
    g->setGreyed(false);
    EXPECT_EQ(editableBackground(), g->palette().color(QPalette::Active, QPalette::Base));
}

TEST_F(GridTest, ReadingTheRowsFiresNoScrollEvents)
{
    int scrolls = 0;
    query->AfterScroll = [&](rg::data::Query&) { ++scrolls; };
    query->Open();
    // Open itself may fire AfterScroll, so the count is taken after it. Refreshing the model reads
    // every row without firing the handler, leaves RecNo where it was and puts the handler back.
    const int afterOpen = scrolls;
    query->setRecNo(2);
    ASSERT_EQ(afterOpen + 1, scrolls);
    DBGrid* g = makeGrid();
    g->queryModel()->refresh();
    EXPECT_EQ(afterOpen + 1, scrolls);
    EXPECT_EQ(2, query->RecNo());
    EXPECT_TRUE(bool(query->AfterScroll)) << "the handler is back";
}

// A band puts its caption over its columns, whose titles move to a second
// row; a column outside every band keeps the full height.
TEST_F(GridTest, BandsCaptionRunsOfColumnsAboveTheirTitles)
{
    query->Open();
    auto grab = [&](const QString& caption) {
        DBGrid* g = makeGrid();
        // Both grids sit in the same window sized the same way, so their headers grab to images of
        // equal size for the pixel comparison.
        shownWindow()->resize(900, 600);
        const int plain = g->header()->sizeHint().height();
        // Each band is a caption with a first and last column. Columns 0–1 lie under an empty
        // caption, 2–4 under the given one, and 5 under no band (band -1). The header grows to
        // twice its plain height.
        g->setBands({{QString(), 0, 1}, {caption, 2, 4}});
        EXPECT_EQ(2 * plain, g->header()->sizeHint().height());
        shownWindow()->show();
        QApplication::processEvents();
        EXPECT_EQ(2 * plain, g->header()->height());
        return g;
    };
    DBGrid* comTitulo = grab(QStringLiteral("Valores da Linha"));
    DBGrid* semTitulo = grab(QString());
    struct {
        int column, band;
    } membros[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, -1}};
    for (const auto& m : membros) EXPECT_EQ(m.band, comTitulo->bandOf(m.column)) << m.column;

    // only the band's caption tells the two headers apart, and only in the
    // band's upper half
    const QImage a = comTitulo->header()->grab().toImage();
    const QImage b = semTitulo->header()->grab().toImage();
    ASSERT_EQ(a.size(), b.size());
    auto differ = [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return true;
        return false;
    };
    QHeaderView* h = comTitulo->header();
    const int meio = a.height() / 2;
    const int x0 = h->sectionViewportPosition(2);
    // The band's right edge is clamped to the image, since column 4 may run past the visible
    // header.
    const int x1 = std::min(a.width(), h->sectionViewportPosition(4) + h->sectionSize(4)) - 1;
    ASSERT_LT(x0, x1) << a.width();
    EXPECT_TRUE(differ(QRect(QPoint(x0, 0), QPoint(x1, meio - 1))));
    EXPECT_FALSE(differ(QRect(QPoint(x0, meio), QPoint(x1, a.height() - 1))));
    // Left of column 2 the headers match, since that band's caption is empty in both.
    EXPECT_FALSE(differ(QRect(0, 0, h->sectionViewportPosition(2), a.height())));

    // no bands: back to one row of titles
    comTitulo->setBands({});
    EXPECT_EQ(-1, comTitulo->bandOf(2));
    // Without bands the header is back to one row, half the height of the other grid's banded
    // header.
    EXPECT_EQ(semTitulo->header()->sizeHint().height() / 2, comTitulo->header()->sizeHint().height());
}
