#pragma once
// The search dialog over a query that the caller prepares: its statement holds
// the parameter WordSearch, which the typed text fills.
#include "framework/search_dialog.h"

#include <QVariant>
#include <vector>

class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace rg::framework {

class TF_PesquisaGlobal : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    // Query: the caller sets its SQL (with :WordSearch)
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;
    QPushButton* B_Localiza;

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
    void TitleClick(int column) override;

    // The statement ordered by a quoted column: split at the first "where"
    // and the first "order by" (lower case).
    static QString orderedStatement(const QString& sql, const QString& column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void prepare();
};

} // namespace rg::framework
