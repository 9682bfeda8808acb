#pragma once
// What every search dialog of the module shares: the query the caller's
// statement runs in, its rows in a read-only grid that follows the query's
// current row, "&OK" and "&Cancela" under the grid, a double click as OK
// and a click on a column title ordering by that column. A dialog adds its
// search panel above the grid and its rules.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace rg::data {
class DataSource;
class Query;
} // namespace rg::data
namespace rg::ui { class QueryModel; }

namespace rg::framework {

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    rg::data::Query* Query;
    rg::data::DataSource* DataSource1;
    QTableView* DBGrid1;
    rg::ui::QueryModel* gridModel;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    // The field shown in a grid column (empty when none).
    QString fieldNameOfColumn(int column) const;
    // What is searched ("Espécie de Cobrança"), named in the window's title
    // after "Pesquisa "; empty: the title alone.
    void setSubject(const QString& subject);
    QString subject() const { return subject_; }
    // Shown over the empty grid when the query found nothing.
    QLabel* lblVazio;
    // Orders by a column of the query (a click on its title).
    virtual void TitleClick(int column) = 0;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // context: the translation context of the captions.
    SearchDialog(const char* context, QWidget* parent);
    // The panel above the grid.
    void setSearchPanel(QWidget* panel);
    // A button left of "&OK".
    void addButton(QPushButton* button);

    // After the query opened: columns sized to their contents, the empty
    // grid's note.
    void afterOpen();
    void showTitle();

private:
    QString subject_;
    QVBoxLayout* layout_;
    int buttonsBeforeOk_ = 0;
    const char* context_;
};

} // namespace rg::framework
