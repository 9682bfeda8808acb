#pragma once
// The filter dialog of the list screens: rows of criteria (field, operator,
// value, joiner) that rewrite the list's main statement with their condition.
// TFilter5 is the bare OK/Cancel base of the module's small dialogs.
#include "framework/filter_statement.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace rg::data { class Query; class DataSource; class UpdateSql; class Param; }

namespace rg::framework {

// The empty statement of a criteria table and the update object whose
// statements are only comments (rows stay in the cache).
QStringList criteriaStatement();
std::unique_ptr<rg::data::UpdateSql> criteriaUpdate();
// Every row of source appended to target (reopened first), columns by position.
void copyCriteria(rg::data::Query& source, rg::data::Query& target);

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    rg::data::Query* Q_Criterio;
    rg::data::DataSource* DS_Criterio;
    QWidget* DBCtrlGrid1;
    QFrame* Panel2;
    QToolButton* navInsert;   // DBNavigator1's insert and delete buttons
    QToolButton* navDelete;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
    rg::data::Query* QryTeste;

    // One row of DBCtrlGrid1.
    struct CriterionRow {
        QWidget* panel;
        QComboBox* DBComboBox1;   // CAMPO
        QComboBox* DBComboBox2;   // OPERADOR
        QLineEdit* DBEdit1;       // VALOR1
        QLineEdit* DBEdit2;       // VALOR2
        QComboBox* DBComboBox3;   // CONECTOR
        QComboBox* cmbFlag;       // VALOR1 of a yes/no field: "Sim" / "Não"
    };
    const std::vector<CriterionRow>& rows() const { return rows_; }

    // How the fields are offered: the caption a field shows in the field list
    // (its name when it has none), and the yes/no fields (1 and 0), whose
    // value is chosen as "Sim" or "Não".
    void setFieldCaptions(const QHash<QString, QString>& captions) { captions_ = captions; }
    void setFlagFields(const QStringList& fields) { flagFields_ = fields; }

    // Runs the dialog on a list's main statement; Confirmed() tells whether
    // the criteria were applied.
    void Filtro(rg::data::Query& mainQuery);
    // The field list of a main statement, the criteria in rows: what the
    // dialog shows (a picture of it), without running it.
    void prepare(rg::data::Query& mainQuery);
    bool Confirmed() const { return confirmed_; }

    // The criteria as they stand.
    std::vector<Criterion> criteria() const;
    void addCriterion();        // the navigator's insert
    void deleteCriterion(int row);
    // The current criterion (from 0; -1 when there is none): the row the
    // user last clicked or typed in, or the one added last. The navigator's
    // delete removes it.
    int currentRow() const;
    void setCurrentRow(int row);

    void Q_CriterioAfterInsert();
    void DBComboBox2Change(int row);
    void DBEdit1Click(int row);
    void DBEdit2Click(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildRows();
    void markCurrentRow();
    void writeField(int row, const QString& field, const QString& value);
    void apply(rg::data::Query& mainQuery);

    std::vector<CriterionRow> rows_;
    QVBoxLayout* rowsLayout_ = nullptr;
    QStringList fieldNames_;
    QHash<QString, QString> captions_;
    QStringList flagFields_;
    QString firstField_;
    std::vector<rg::data::Param> savedParams_;
    bool confirmed_ = false;
    bool loading_ = false;
    std::unique_ptr<rg::data::UpdateSql> update_;
};

// A list screen's "&Filtro": the kept criteria go into a filter dialog, the
// dialog runs on the main statement, and the criteria come back only when the
// user confirmed. Returns whether they did.
bool runFilter(QWidget* owner, rg::data::Query& mainTable, rg::data::Query& keptCriteria,
               const QHash<QString, QString>& captions = {}, const QStringList& flagFields = {});

class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);
    QFrame* Panel_ToolBar;
    QToolButton* SpeedButton2;   // "&OK"
    QToolButton* SpeedButton1;   // "&Cancela"
    QWidget* clientArea() const { return client_; }

    void SpeedButton2Click();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* client_;
};

} // namespace rg::framework
