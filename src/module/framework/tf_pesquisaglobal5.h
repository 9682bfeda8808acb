#pragma once
// The lookup search dialogs: a modal list of the rows of a caller's SELECT,
// narrowed by a typed text, returning one value of the chosen row.
// TF_PesquisaGlobal5 is the one every lookup button uses; TF_PesquisaGlobal2
// differs in its comparison list, its search button and a few rules.
#include "framework/search_dialog.h"
#include "framework/search_statement.h"

#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace rg::framework {

class LookupSearchDialog : public SearchDialog {
    Q_OBJECT
public:
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;   // column to search
    QComboBox* ComboBox2;   // comparison
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QPushButton* B_Search;  // B_Localiza (variant 5) or B_Pesquisa (variant 2)
    QPushButton* B_Tabela;
    QMenu* PopupMenu1;
    QAction* Localizar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar2;

    // Runs the search with the panel's settings. A value its column cannot
    // hold shows a message and searches nothing.
    void B_LocalizaClick();
    // Enter in the search box: search, then the grid takes the focus unless
    // the search closed the dialog or found several rows.
    void Localizar2Click();
    // Orders by a column of the query (a title click).
    void TitleClick(int column) override;
    void B_OKClick();
    void B_CancelaClick();

    // The statement as it stands (for the caller's diagnostics and tests).
    QStringList statementLines() const;

protected:
    struct Variant {
        const char* context;
        QStringList comparisons;
        bool caseOnColumn;
        bool hideRowid;
        bool autoOkOnOneRow;
        const char* searchButtonName;
        const char* searchButtonCaption;
    };
    LookupSearchDialog(const Variant& variant, QWidget* parent);
    QVariant run(const QString& sql, int resultColumn, const QString& orderColumn, bool showSearch, int comparison,
                 int searchColumn);

public:
    // What Open does before the dialog shows: the statement opened, the
    // search panel set. The query stays open (a picture of the dialog).
    void prepare(const QString& sql, const QString& orderColumn, bool showSearch, int comparison, int searchColumn);

protected:

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void reopen();
    void hideRowidColumns();
    Variant variant_;
    QString sortField_;
    bool sortDescending_ = false;
    bool showSearch_ = true;
    bool closed_ = false;
};

class TF_PesquisaGlobal5 : public LookupSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    QPushButton* B_Localiza;
    // The chosen row's value of resultColumn (from 1, hidden ROWID counted);
    // null when cancelled. A statement that does not open raises its error
    // before the dialog shows.
    QVariant Open(const QString& sql, int resultColumn, const QString& orderColumn, bool showSearch, int comparison,
                  int searchColumn);
};

class TF_PesquisaGlobal2 : public LookupSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    QPushButton* B_Pesquisa;
    QVariant Open(const QString& sql, int resultColumn, bool showSearch, int comparison, int searchColumn);
};

} // namespace rg::framework
