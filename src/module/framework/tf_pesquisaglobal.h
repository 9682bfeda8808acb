#pragma once
// The search dialog over a query that the caller prepares: its statement holds
// the parameter WordSearch, which the typed text fills.
#include <QDialog>
#include <QVariant>
#include <vector>

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace rg::data { class Query; }

namespace rg::framework {

class QueryGridModel;

class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    rg::data::Query* Query;     // the caller sets its SQL (with :WordSearch)
    QTableView* DBGrid1;
    QueryGridModel* gridModel;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;
    QPushButton* B_Localiza;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    int ResultColumn = 1;        // from 1
    bool ShowSearch = true;
    // Every column of the row chosen by the last OK.
    std::vector<QVariant> Values;

    // Shows the dialog; the chosen row's value of ResultColumn, or null.
    QVariant Open();

    // The WordSearch value of the chosen mode and the typed text.
    QString searchPattern() const;
    void B_LocalizaClick();
    // Orders by a column (a title click): rewrites the query's own statement;
    // if it does not open, "Erro no filtro!" and the previous one comes back.
    void TitleClick(int column);

    // The statement ordered by a quoted column: split at the first "where"
    // and the first "order by" (lower case).
    static QString orderedStatement(const QString& sql, const QString& column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void prepare();
};

} // namespace rg::framework
