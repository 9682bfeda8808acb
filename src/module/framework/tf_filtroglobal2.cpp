/*
 * Edits the selection criteria of a list screen and applies them to its main query. The criteria
 * live in Q_Criterio, a cached-updates query whose statement returns no rows and whose update
 * statements are only comments, so rows are kept in memory. rebuildRows draws one row of widgets
 * per record, and each widget change is written back through writeField. Filtro saves the main
 * query's parameters and runs the dialog modally; on OK, apply builds the statement with
 * FilterStatement, trial-opens it in QryTeste, and only then replaces and reopens the main query.
 * runFilter copies kept criteria in, and copies them back only when confirmed. TFilter5 is a
 * separate dialog with an OK/Cancel toolbar and a key preview.
 */
#include "framework/tf_filtroglobal2.h"

#include "db/database_name.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "framework/form_keys.h"
#include "framework/sql_literal.h"
#include "ui/dialogs.h"
#include "ui/placement.h"
#include "ui/retranslate.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::framework {

namespace {
const char* kCtx = "TF_FiltroGlobal2";
} // namespace

// Five text columns of fixed widths (2, 30, 15, 40 and 40 spaces via rpad). Because of "where 1 =
// 0", opening gives only the column layout and no rows; every criterion is a row added in memory.
QStringList criteriaStatement()
{
    return {QStringLiteral("select  rpad(' ',2) conector, "), QStringLiteral("rpad(' ',30) campo,"),
            QStringLiteral("rpad(' ',15) operador,"),         QStringLiteral("rpad(' ',40) valor1,"),
            QStringLiteral("rpad(' ',40) valor2"),            QStringLiteral("from dual"),
            QStringLiteral("where 1 = 0")};
}

// Each statement is just a comment; the object gives Q_Criterio something to attach for each kind
// of change under cached updates.
std::unique_ptr<rg::data::UpdateSql> criteriaUpdate()
{
    auto u = std::make_unique<rg::data::UpdateSql>();
    u->setInsertSQL({QStringLiteral("/* inserido para permitir inserir */")});
    u->setModifySQL({QStringLiteral("/* inserido para permitir alterar */")});
    u->setDeleteSQL({QStringLiteral("/* inserido para permitir excluir */")});
    return u;
}

// The target is closed and opened again before any copying. When the source is closed or empty,
// nothing more happens.
void copyCriteria(rg::data::Query& source, rg::data::Query& target)
{
    target.Close();
    target.Open();
    if (!source.Active() || source.IsEmpty()) return;
    // The source's current record is restored and its controls re-enabled on both the success path
    // and the failure path.
    const int keep = source.RecNo();
    // Keeps controls attached to the source from following each move of the copy loop.
    source.DisableControls();
    try {
        source.First();
        while (!source.Eof()) {
            target.Append();
            for (int i = 0; i < source.FieldCount() && i < target.FieldCount(); ++i)
                target.Fields(i).setValue(source.Fields(i).Value());
            target.Post();
            source.Next();
        }
    } catch (...) {
        source.setRecNo(keep);
        source.EnableControls();
        throw;
    }
    source.setRecNo(keep);
    source.EnableControls();
}

// update_ is built in the initialiser list, so it exists when the body attaches it to Q_Criterio.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : QDialog(parent), update_(criteriaUpdate())
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Filtro");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Q_Criterio = new rg::data::Query(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    Q_Criterio->SQL().setLines(criteriaStatement());
    Q_Criterio->setCachedUpdates(true);
    Q_Criterio->setUpdateObject(update_.get());
    // Every Append fires this hook, so each new criterion starts with the default connector,
    // operator and field.
    Q_Criterio->AfterInsert = [this](rg::data::Query&) { Q_CriterioAfterInsert(); };
    DS_Criterio = new rg::data::DataSource(this);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio->setDataSet(Q_Criterio);
    // QryTeste only trial-opens the built statement in apply, before the main query is touched.
    QryTeste = new rg::data::Query(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    QryTeste->setDatabaseName(QLatin1String(rg::module::kDatabaseName));

    auto* layout = new QVBoxLayout(this);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* head = new QVBoxLayout(Panel2);
    auto* title = new QLabel(Panel2);
    tr.caption(title, kCtx, "Critério de Seleção");
    head->addWidget(title);
    auto* titles = new QHBoxLayout;
    for (const char* t : {"Campo", "Operador", "Valor"}) {
        auto* l = new QLabel(Panel2);
        tr.caption(l, kCtx, t);
        titles->addWidget(l, 1);
    }
    auto* nav = new QToolBar(Panel2);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    navInsert = new QToolButton(nav);
    navInsert->setObjectName(QStringLiteral("DBNavigator1_Insert"));
    navInsert->setText(QStringLiteral("+"));
    navDelete = new QToolButton(nav);
    navDelete->setObjectName(QStringLiteral("DBNavigator1_Delete"));
    navDelete->setText(QStringLiteral("-"));
    // real buttons, not flat marks in the heading
    for (QToolButton* b : {navInsert, navDelete}) {
        b->setAutoRaise(false);
        b->setMinimumSize(30, 24);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    tr.hint(navInsert, kCtx, "Adiciona um critério");
    tr.hint(navDelete, kCtx, "Exclui o critério corrente");
    nav->addWidget(navInsert);
    nav->addWidget(navDelete);
    // both buttons always in view, never behind the toolbar's overflow arrow
    nav->setMinimumWidth(nav->sizeHint().width());
    titles->addWidget(nav);
    head->addLayout(titles);
    layout->addWidget(Panel2);
    // addCriterion appends a record and rebuilds all rows.
    connect(navInsert, &QToolButton::clicked, this, [this] { addCriterion(); });
    connect(navDelete, &QToolButton::clicked, this, [this] {
        // Deletes the record that is current in Q_Criterio: the highlighted row, made current by a
        // click or by focus.
        deleteCriterion(currentRow());
    });

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    DBCtrlGrid1 = new QWidget(scroll);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    rowsLayout_ = new QVBoxLayout(DBCtrlGrid1);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    scroll->setWidget(DBCtrlGrid1);
    // Room for eight criteria: 8 × 29-pixel rows (the fixed row height in rebuildRows) plus 4,
    // which is 236 pixels.
    scroll->setMinimumHeight(8 * 29 + 4);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    B_OK = new QPushButton(this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    tr.caption(B_OK, kCtx, "&OK");
    B_Cancela = new QPushButton(this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    tr.caption(B_Cancela, kCtx, "&Cancela");
    for (QPushButton* b : {B_OK, B_Cancela}) {
        // Without auto-default, Enter in a criterion's edit does not press OK or Cancel.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(B_OK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    resize(620, 340);
    // Opened at once, empty, so criteria can be appended or copied in before the dialog is shown.
    Q_Criterio->Open();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    Q_Criterio->Close();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio->FieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
    Q_Criterio->FieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
    // a new row has no field chosen yet: the statement's first field
    Q_Criterio->FieldByName(QStringLiteral("CAMPO")).setValue(firstField_);
}

void TF_FiltroGlobal2::addCriterion()
{
    // Append fires the defaults hook, and Post stores the record. The widget rows do not follow
    // the dataset, so they are rebuilt.
    Q_Criterio->Append();
    Q_Criterio->Post();
    rebuildRows();
}

void TF_FiltroGlobal2::deleteCriterion(int row)
{
    // row is zero-based while RecNo is one-based, hence the +1. A row out of range is ignored,
    // including the -1 that currentRow gives on an empty query.
    if (row < 0 || row >= Q_Criterio->RecordCount()) return;
    Q_Criterio->setRecNo(row + 1);
    Q_Criterio->Delete();   // no confirmation
    rebuildRows();
}

void TF_FiltroGlobal2::writeField(int row, const QString& field, const QString& value)
{
    // loading_ stops the widgets' initial values, set during rebuildRows, from being written
    // straight back.
    if (loading_ || row < 0 || row >= Q_Criterio->RecordCount()) return;
    // The record moves only when another row is being edited, and the highlight follows it.
    if (row != currentRow()) {
        Q_Criterio->setRecNo(row + 1);
        markCurrentRow();
    }
    Q_Criterio->Edit();
    // Empty text is stored as a null value rather than as an empty string.
    Q_Criterio->FieldByName(field).setValue(value.isEmpty() ? QVariant() : QVariant(value));
    Q_Criterio->Post();
}

// Walks every record, reading each column as text, then restores the current record. It returns
// nothing when the query is closed or empty.
std::vector<Criterion> TF_FiltroGlobal2::criteria() const
{
    std::vector<Criterion> out;
    if (!Q_Criterio->Active() || Q_Criterio->IsEmpty()) return out;
    const int keep = Q_Criterio->RecNo();
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
        out.push_back({Q_Criterio->FieldByName(QStringLiteral("CONECTOR")).AsString(),
                       Q_Criterio->FieldByName(QStringLiteral("CAMPO")).AsString(),
                       Q_Criterio->FieldByName(QStringLiteral("OPERADOR")).AsString(),
                       Q_Criterio->FieldByName(QStringLiteral("VALOR1")).AsString(),
                       Q_Criterio->FieldByName(QStringLiteral("VALOR2")).AsString()});
        Q_Criterio->Next();
    }
    Q_Criterio->setRecNo(keep);
    return out;
}

void TF_FiltroGlobal2::rebuildRows()
{
    // Deleting a panel deletes its child widgets as well, and with them their connections and
    // event filters.
    for (CriterionRow& r : rows_) delete r.panel;
    rows_.clear();
    const std::vector<Criterion> list = criteria();
    // Kept true while every row's widgets get their starting values; the loop below clears it.
    loading_ = true;
    for (int i = 0; i < int(list.size()); ++i) {
        const Criterion& c = list[size_t(i)];
        CriterionRow r;
        r.panel = new QWidget(DBCtrlGrid1);
        r.panel->setFixedHeight(29);
        auto* h = new QHBoxLayout(r.panel);
        h->setContentsMargins(2, 1, 2, 1);
        r.DBComboBox1 = new QComboBox(r.panel);
        r.DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
        // the grid's captions, the field's name behind each
        for (const QString& f : fieldNames_) {
            const QString caption = captions_.value(f);
            // The item shows the caption, translated in the "GridColumn" context, or the bare
            // field name when there is no caption. The field name is the item's data, and it is
            // what gets stored.
            r.DBComboBox1->addItem(caption.isEmpty() ? f : rg::ui::translated("GridColumn", caption.toUtf8().constData()), f);
        }
        r.DBComboBox2 = new QComboBox(r.panel);
        r.DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
        // the operators and joiners in the clerk's language; the statement
        // is written from the value behind each
        for (const QString& op : FilterStatement::operators())
            r.DBComboBox2->addItem(rg::ui::translated(kCtx, op.toUtf8().constData()), op);
        r.DBEdit1 = new QLineEdit(r.panel);
        r.DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
        r.DBEdit1->setMaxLength(40);
        r.cmbFlag = new QComboBox(r.panel);
        r.cmbFlag->setObjectName(QStringLiteral("cmbFlag"));
        r.cmbFlag->addItem(rg::ui::translated(kCtx, "Sim"), QStringLiteral("1"));
        r.cmbFlag->addItem(rg::ui::translated(kCtx, "Não"), QStringLiteral("0"));
        r.DBEdit2 = new QLineEdit(r.panel);
        r.DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
        r.DBEdit2->setMaxLength(40);
        r.DBComboBox3 = new QComboBox(r.panel);
        r.DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
        r.DBComboBox3->addItem(rg::ui::translated(kCtx, "E"), QStringLiteral("E"));
        r.DBComboBox3->addItem(rg::ui::translated(kCtx, "OU"), QStringLiteral("OU"));
        h->addWidget(r.DBComboBox1, 3);
        h->addWidget(r.DBComboBox2, 2);
        h->addWidget(r.DBEdit1, 3);
        h->addWidget(r.cmbFlag, 3);
        h->addWidget(r.DBEdit2, 3);
        h->addWidget(r.DBComboBox3, 1);
        // The stored values are matched after trimming spaces. A value that is not in the list
        // gives -1, which leaves the combo with no selection.
        r.DBComboBox1->setCurrentIndex(r.DBComboBox1->findData(c.campo.trimmed()));
        r.DBComboBox2->setCurrentIndex(r.DBComboBox2->findData(c.operador.trimmed()));
        r.DBEdit1->setText(c.valor1);
        // A flag field shows the Sim/Não combo in place of the first edit. A VALOR1 of "0" selects
        // Não; anything else selects Sim.
        const bool flag = flagFields_.contains(c.campo.trimmed());
        r.DBEdit1->setVisible(!flag);
        r.cmbFlag->setVisible(flag);
        if (flag) r.cmbFlag->setCurrentIndex(c.valor1.trimmed() == QLatin1String("0") ? 1 : 0);
        r.DBEdit2->setText(c.valor2);
        // "OU" selects the second item; any other connector shows "E".
        r.DBComboBox3->setCurrentIndex(c.conector.trimmed() == QLatin1String("OU") ? 1 : 0);
        // Inserting at index i keeps the stretch added in the constructor below every row.
        rowsLayout_->insertWidget(i, r.panel);
        // Each handler captures its row index. The size check drops signals that arrive after
        // rows_ has been cleared or shortened.
        connect(r.DBComboBox1, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (loading_ || i >= int(rows_.size())) return;
            const CriterionRow& row = rows_[size_t(i)];
            const QString campo = row.DBComboBox1->itemData(index).toString();
            writeField(i, QStringLiteral("CAMPO"), campo);
            const bool flag = flagFields_.contains(campo);
            row.DBEdit1->setVisible(!flag);
            row.cmbFlag->setVisible(flag);
            // Switching to a flag field writes the combo's current value at once, so VALOR1
            // matches what is shown (Sim writes "1").
            if (flag) writeField(i, QStringLiteral("VALOR1"), row.cmbFlag->currentData().toString());
        });
        connect(r.cmbFlag, &QComboBox::currentIndexChanged, this, [this, i](int) {
            if (loading_ || i >= int(rows_.size())) return;
            writeField(i, QStringLiteral("VALOR1"), rows_[size_t(i)].cmbFlag->currentData().toString());
        });
        // There is no loading_ test here; writeField and DBComboBox2Change both test it
        // themselves.
        connect(r.DBComboBox2, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (i >= int(rows_.size())) return;
            writeField(i, QStringLiteral("OPERADOR"), rows_[size_t(i)].DBComboBox2->itemData(index).toString());
            DBComboBox2Change(i);
        });
        // Each keystroke edits and posts the record for that row.
        connect(r.DBEdit1, &QLineEdit::textChanged, this, [this, i](const QString& t) { writeField(i, QStringLiteral("VALOR1"), t); });
        connect(r.DBEdit2, &QLineEdit::textChanged, this, [this, i](const QString& t) { writeField(i, QStringLiteral("VALOR2"), t); });
        connect(r.DBComboBox3, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (i >= int(rows_.size())) return;
            writeField(i, QStringLiteral("CONECTOR"), rows_[size_t(i)].DBComboBox3->itemData(index).toString());
        });
        // a click (or the focus) anywhere in a row makes it the current
        // criterion: the one "-" deletes
        for (QWidget* w : std::initializer_list<QWidget*>{r.panel, r.DBComboBox1, r.DBComboBox2, r.DBEdit1, r.cmbFlag, r.DBEdit2,
                                                          r.DBComboBox3})
            w->installEventFilter(this);
        rows_.push_back(r);
    }
    loading_ = false;
    // Once loading is over, each row's edits are made read-only or editable to suit its operator.
    for (int i = 0; i < int(rows_.size()); ++i) {
        DBEdit1Click(i);
        DBEdit2Click(i);
    }
    markCurrentRow();
}

// Clearing an edit emits textChanged, which writes a null value to VALOR1 or VALOR2 through
// writeField.
void TF_FiltroGlobal2::DBComboBox2Change(int row)
{
    if (loading_ || row < 0 || row >= int(rows_.size())) return;
    const CriterionRow& r = rows_[size_t(row)];
    const QString op = r.DBComboBox2->currentData().toString();
    if (op == QLatin1String("NULO")) r.DBEdit1->clear();
    if (op != QLatin1String("ENTRE")) r.DBEdit2->clear();
    DBEdit1Click(row);
    DBEdit2Click(row);
}

void TF_FiltroGlobal2::DBEdit1Click(int row)
{
    if (row < 0 || row >= int(rows_.size())) return;
    const CriterionRow& r = rows_[size_t(row)];
    // The first value is read-only only under NULO.
    const bool locked = r.DBComboBox2->currentData().toString() == QLatin1String("NULO");
    r.DBEdit1->setReadOnly(locked);
    r.DBEdit1->setCursor(locked ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(int row)
{
    if (row < 0 || row >= int(rows_.size())) return;
    const CriterionRow& r = rows_[size_t(row)];
    // The second value is editable only under ENTRE; under every other operator it is read-only.
    const bool locked = r.DBComboBox2->currentData().toString() != QLatin1String("ENTRE");
    r.DBEdit2->setReadOnly(locked);
    r.DBEdit2->setCursor(locked ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

int TF_FiltroGlobal2::currentRow() const
{
    // Gives -1 when there is no current criterion, which deleteCriterion and writeField treat as
    // out of range.
    return Q_Criterio->Active() && !Q_Criterio->IsEmpty() ? Q_Criterio->RecNo() - 1 : -1;
}

void TF_FiltroGlobal2::setCurrentRow(int row)
{
    // Ignored while rows are being built, so building does not move the record.
    if (loading_ || row < 0 || row >= Q_Criterio->RecordCount()) return;
    if (row != currentRow()) Q_Criterio->setRecNo(row + 1);
    markCurrentRow();
}

void TF_FiltroGlobal2::markCurrentRow()
{
    // the current criterion stands out, so the clerk sees what "-" deletes
    const int current = currentRow();
    for (int i = 0; i < int(rows_.size()); ++i) {
        QWidget* panel = rows_[size_t(i)].panel;
        // Only the current row fills its background, in AlternateBase; the other rows stay
        // unfilled.
        panel->setBackgroundRole(QPalette::AlternateBase);
        panel->setAutoFillBackground(i == current);
    }
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    // A press, a double-click or focus on any part of a row makes that row current.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
        || event->type() == QEvent::FocusIn) {
        for (int i = 0; i < int(rows_.size()); ++i) {
            const CriterionRow& r = rows_[size_t(i)];
            if (watched == r.panel || watched == r.DBComboBox1 || watched == r.DBComboBox2 || watched == r.DBEdit1
                || watched == r.cmbFlag || watched == r.DBEdit2 || watched == r.DBComboBox3)
                setCurrentRow(i);
            // The read-only state is refreshed whenever an edit is clicked or gets focus.
            if (watched == r.DBEdit1) DBEdit1Click(i);
            if (watched == r.DBEdit2) DBEdit2Click(i);
        }
    }
    // The event is never consumed here; the widget still receives it.
    return QDialog::eventFilter(watched, event);
}

// Sets up the fields and rows without running the dialog.
void TF_FiltroGlobal2::prepare(rg::data::Query& mainQuery)
{
    fieldNames_ = mainQuery.FieldNames();
    firstField_ = fieldNames_.value(0);
    rebuildRows();
}

void TF_FiltroGlobal2::Filtro(rg::data::Query& mainQuery)
{
    fieldNames_ = mainQuery.FieldNames();
    firstField_ = fieldNames_.value(0);
    savedParams_.clear();
    // The parameters are copied so that apply can hand them to QryTeste and back to the main query
    // after their statement text is replaced.
    for (int i = 0; i < mainQuery.ParamCount(); ++i) {
        rg::data::Param p(mainQuery.Params(i).Name());
        p.Assign(mainQuery.Params(i));
        savedParams_.push_back(p);
    }
    // The guard empties savedParams_ on every way out of Filtro, a thrown exception included.
    struct ClearSaved {
        std::vector<rg::data::Param>& p;
        ~ClearSaved() { p.clear(); }
    } clearSaved{savedParams_};

    // Starts at the first criterion, so that row is the current one.
    if (Q_Criterio->Active() && !Q_Criterio->IsEmpty()) Q_Criterio->First();
    rebuildRows();
    // confirmed_ becomes true only when apply reopens the main query with the new statement.
    confirmed_ = false;
    adjustSize();
    rg::ui::centreOnOwner(this);
    // Cancel leaves the main query and its statement as they were.
    if (rg::ui::DialogService::instance().execModal(this) != QDialog::Accepted) return;
    apply(mainQuery);
}

void TF_FiltroGlobal2::apply(rg::data::Query& mainQuery)
{
    std::vector<FilterField> fields;
    for (int i = 0; i < mainQuery.FieldCount(); ++i)
        fields.push_back({mainQuery.Fields(i).FieldName(), mainQuery.Fields(i).DataType()});
    FilterStatementParts parts;
    try {
        parts = FilterStatement::build(mainQuery.SQL().Lines(), criteria(), fields);
    } catch (const EInvalidValue& e) {
        rg::ui::DialogService::instance().messageDlg(e.message(), rg::ui::MessageKind::Error, rg::ui::Ok);
        return;   // a silent cancel: the list keeps its statement and criteria
    }
    auto giveParams = [this](rg::data::Query& q) {
        // Parameters are matched by position, up to the shorter of the two lists.
        for (int i = 0; i < q.ParamCount() && i < int(savedParams_.size()); ++i) q.Params(i).Assign(savedParams_[size_t(i)]);
    };

    bool opened = false;
    // The trial open checks the statement on a separate query, so a bad statement never reaches
    // the main query.
    QryTeste->Close();
    QryTeste->SQL().setLines(parts.testLines);
    giveParams(*QryTeste);
    try {
        QryTeste->Open();
        opened = true;
    } catch (...) {
        // the statement did not open: reported below
    }
    // Closed whether the trial worked or not; it was needed only to see whether the statement
    // opens.
    QryTeste->Close();

    if (!opened) {
        rg::ui::DialogService::instance().messageDlg(QStringLiteral("Erro no Critério de Seleção!"), rg::ui::MessageKind::Error,
                                                     rg::ui::Ok);
        return;
    }
    // Reached only after the trial open succeeded. Errors of the real open are not caught here and
    // reach the caller.
    mainQuery.Close();
    mainQuery.SQL().setLines(parts.statement());
    giveParams(mainQuery);
    mainQuery.Open();
    confirmed_ = true;
}

bool runFilter(QWidget* owner, rg::data::Query& mainTable, rg::data::Query& keptCriteria, const QHash<QString, QString>& captions,
               const QStringList& flagFields)
{
    // The dialog exists only for this call and is released on return.
    std::unique_ptr<TF_FiltroGlobal2> dialog = std::make_unique<TF_FiltroGlobal2>(owner);
    dialog->setFieldCaptions(captions);
    dialog->setFlagFields(flagFields);
    // The dialog starts from the criteria kept since the last use.
    copyCriteria(keptCriteria, *dialog->Q_Criterio);
    dialog->Filtro(mainTable);
    // After a cancel or a failed apply, the kept criteria stay as they were.
    if (!dialog->Confirmed()) return false;
    // Stores the confirmed criteria for the next use of the filter.
    copyCriteria(*dialog->Q_Criterio, keptCriteria);
    return true;
}

TFilter5::TFilter5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Filter5"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    auto* bar = new QToolBar(Panel_ToolBar);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto* pl = new QHBoxLayout(Panel_ToolBar);
    pl->setContentsMargins(2, 2, 2, 2);
    pl->addWidget(bar);
    SpeedButton2 = new QToolButton(bar);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QToolButton(bar);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(SpeedButton2, "TFilter5", "&OK");
    tr.caption(SpeedButton1, "TFilter5", "&Cancela");
    for (QToolButton* b : {SpeedButton2, SpeedButton1}) {
        // Without focus, a click leaves the focused editor focused, so the click handlers can
        // clear its focus first.
        b->setFixedSize(67, 25);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    layout->addWidget(Panel_ToolBar);
    client_ = new QWidget(this);
    layout->addWidget(client_, 1);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
    // An application-wide filter sees every key press before the widget does; eventFilter narrows
    // it to this window's focused widget.
    qApp->installEventFilter(this);   // key preview
}

void TFilter5::SpeedButton2Click()
{
    // the focused control writes its pending text before the window closes
    if (QWidget* f = focusWidget()) f->clearFocus();
    done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    // Focus is cleared here as in OK, so the focused control finishes its pending text before the
    // window closes.
    if (QWidget* f = focusWidget()) f->clearFocus();
    done(QDialog::Rejected);
}

bool TFilter5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only key presses aimed at this window's focused widget are passed on; when
        // enterMovesFocus reports it handled the key, the event is consumed.
        if (w && w != this && w->window() == this && w == focusWidget())
            if (enterMovesFocus(this, static_cast<QKeyEvent*>(event), false)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rg::framework
