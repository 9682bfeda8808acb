#pragma once
// The filter fields of the sales report screens: a whole-number code with
// its search (F3) and exit lookup, a masked date, the company drop-down, and
// the lookup of a code's description.
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;

namespace rg::data { class Query; }

namespace rg::reports {

// A code typed in a filter ("0" means all): digits only. F3 asks for the
// search; leaving the field runs OnExit (not when a drop-down or another
// window takes the focus).
class CodigoEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CodigoEdit(QWidget* parent = nullptr);
    qlonglong value() const;   // 0 when empty
    void setValue(qlonglong value);
    std::function<void()> OnExit;

signals:
    void searchRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A date typed under the mask "99/99/9999" (no time part).
class DataEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DataEdit(QWidget* parent = nullptr);
    bool isBlank() const;          // nothing typed
    QDate date() const;            // invalid when blank or not a date
    void setDate(const QDate& date);
};

// Fills a drop-down with the rows of an open query: the text of textColumn,
// the key of keyColumn as item data. Columns are given by position.
void fillCompanies(QComboBox* combo, rg::data::Query& query, int keyColumn, int textColumn);
// Selects the entry of a key; false (selection unchanged) when there is none.
bool selectCompany(QComboBox* combo, qlonglong key);
qlonglong selectedCompany(const QComboBox* combo);   // -1 when none
// Reopens the company query (key in its first column, text in its second),
// fills the drop-down from it and selects `selected` when it is listed.
void reloadCompanies(QComboBox* combo, rg::data::Query& query, qlonglong selected);

// The description of a code, looked up as BuscaValor does ("SELECT result
// FROM table WHERE key = :1", then "AND (condition)"), for lookups whose
// result is an expression or whose table carries an alias. The names and
// the condition are fixed texts of the screens, never what the user typed.
QVariant buscaDescricao(const QString& tabela, const QString& resultado, const QString& chave,
                        const QVariant& valor, const QString& condicao);

// The period of a selection screen: both dates typed, both real dates, the
// end not before the start. On a fault the warning goes to atencao and the
// field to correct takes the focus; false then.
bool validaPeriodo(DataEdit* inicial, DataEdit* final, const std::function<void(const QString&)>& atencao);

// "dd/MM/yyyy" (the module's date order).
QString textoData(const QDate& date);
// A date of the command line, "YYYY-MM-DD"; invalid otherwise.
QDate dataIso(const QString& text);

} // namespace rg::reports
