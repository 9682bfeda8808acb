#include "framework/tf_pesquisaglobal5.h"

#include "data/datasource.h"
#include "data/query.h"
#include "ui/querymodel.h"
#include "framework/sql_literal.h"
#include "ui/apperrors.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

namespace rg::framework {

namespace {

struct HourGlass {
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
};

bool isRowid(const QString& name) { return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

// The comparison as a lasting source text for the translations (the
// retranslator keeps the pointer).
const char* comparisonSource(const QString& comparison)
{
    static std::map<QString, QByteArray> kept;
    QByteArray& bytes = kept[comparison];
    if (bytes.isEmpty()) bytes = comparison.toUtf8();
    return bytes.constData();
}

} // namespace

LookupSearchDialog::LookupSearchDialog(const Variant& variant, QWidget* parent)
    : SearchDialog(variant.context, parent), variant_(variant)
{
    auto& tr = rg::ui::Retranslator::of(this);
    const char* ctx = variant_.context;

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // the comparisons in the clerk's language; the condition is written from
    // the value behind each
    for (int i = 0; i < int(variant_.comparisons.size()); ++i) {
        const QString& c = variant_.comparisons[i];
        ComboBox2->addItem(c, c);
        tr.text(ComboBox2, ctx, comparisonSource(c), [box = ComboBox2, i](const QString& t) { box->setItemText(i, t); });
    }
    row1->addWidget(Word_Search, 2);
    row1->addWidget(ComboBox1, 1);
    row1->addWidget(ComboBox2, 1);
    pl->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    tr.caption(RadioMaiuscula, ctx, "&Maiúsculas");
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    tr.caption(RadioMinuscula, ctx, "Mi&núsculas");
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    tr.caption(RadioIdentico, ctx, "&Idêntico");
    RadioMaiuscula->setChecked(true);
    row2->addWidget(RadioMaiuscula);
    row2->addWidget(RadioMinuscula);
    row2->addWidget(RadioIdentico);
    row2->addStretch(1);
    B_Search = new QPushButton(Panel1);
    B_Search->setObjectName(QString::fromLatin1(variant_.searchButtonName));
    tr.caption(B_Search, ctx, variant_.searchButtonCaption);
    tr.hint(B_Search, ctx, "Localiza um registro");
    B_Search->setEnabled(false);
    row2->addWidget(B_Search);
    pl->addLayout(row2);
    setSearchPanel(Panel1);
    B_Search->setAutoDefault(false);
    connect(gridModel, &QAbstractItemModel::modelReset, this, &LookupSearchDialog::hideRowidColumns);

    B_Tabela = new QPushButton(this);
    B_Tabela->setObjectName(QStringLiteral("B_Tabela"));
    tr.caption(B_Tabela, ctx, "&Tabela");
    B_Tabela->hide();
    addButton(B_Tabela);
    connect(B_OK, &QPushButton::clicked, this, &LookupSearchDialog::B_OKClick);
    connect(B_Cancela, &QPushButton::clicked, this, &LookupSearchDialog::B_CancelaClick);
    connect(B_Search, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { B_LocalizaClick(); }); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString& t) { B_Search->setEnabled(!t.isEmpty()); });

    // menus: their keys are handled by the window (keyPressEvent) so the
    // search box's Enter takes precedence over the form's
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    tr.caption(Localizar1, ctx, variant_.searchButtonCaption);
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QString());
    OK1->setObjectName(QStringLiteral("OK1"));
    tr.caption(OK1, ctx, "OK");
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    tr.caption(Cancela1, ctx, "Cancela");
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {Localizar1, OK1, Cancela1}) a->setShortcutContext(Qt::WidgetShortcut);
    connect(Localizar1, &QAction::triggered, this, [this] { if (B_Search->isEnabled()) B_Search->click(); });
    connect(OK1, &QAction::triggered, B_OK, &QPushButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QPushButton::click);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });
    }
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = PopupMenu2->addAction(QString());
    Localizar2->setObjectName(QStringLiteral("Localizar2"));
    tr.caption(Localizar2, ctx, variant_.hideRowid ? "Localizar" : "&Localizar");
    Localizar2->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar2->setShortcutContext(Qt::WidgetShortcut);
    connect(Localizar2, &QAction::triggered, this, [this] { rg::ui::runGuarded([this] { Localizar2Click(); }); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    Word_Search->installEventFilter(this);
}

QStringList LookupSearchDialog::statementLines() const { return Query->SQL().Lines(); }

void LookupSearchDialog::hideRowidColumns()
{
    for (int c = 0; c < gridModel->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, variant_.hideRowid && isRowid(fieldNameOfColumn(c)));
}

QVariant LookupSearchDialog::run(const QString& sql, int resultColumn, const QString& orderColumn, bool showSearch,
                                 int comparison, int searchColumn)
{
    struct CloseAfter {
        rg::data::Query* q;
        ~CloseAfter() { q->Close(); }
    } closeAfter{Query};
    prepare(sql, orderColumn, showSearch, comparison, searchColumn);
    const int result = rg::ui::DialogService::instance().execModal(this);
    QVariant value;
    if (result == QDialog::Accepted && Query->Active() && !Query->IsEmpty() && resultColumn >= 1
        && resultColumn <= Query->FieldCount())
        value = Query->Fields(resultColumn - 1).Value();
    return value;
}

void LookupSearchDialog::prepare(const QString& sql, const QString& orderColumn, bool showSearch, int comparison,
                                 int searchColumn)
{
    Query->Close();
    Query->SQL().setLines(SearchStatement::wrap(sql, orderColumn));
    Query->Open();

    showSearch_ = showSearch;
    if (showSearch) {
        B_Search->setVisible(true);
        Panel1->setVisible(true);
        Localizar1->setEnabled(true);
        ComboBox1->clear();
        // the columns by their titles in the user's language, the name behind
        for (const QString& name : Query->FieldNames())
            ComboBox1->addItem(rg::ui::translated("GridColumn", name.toUtf8().constData()), name);
        ComboBox1->setCurrentIndex(searchColumn - 1);
        if (variant_.hideRowid)
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (isRowid(ComboBox1->itemData(i).toString())) ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(comparison - 1);
    } else {
        B_Search->setVisible(false);
        Panel1->setVisible(false);
        Localizar1->setEnabled(false);
    }

    sortField_.clear();
    sortDescending_ = false;
    DBGrid1->horizontalHeader()->setSortIndicatorShown(false);
    closed_ = false;
}

void LookupSearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    afterOpen();
    if (showSearch_ && Word_Search->isVisible()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void LookupSearchDialog::reopen()
{
    Query->Close();
    Query->Open();
}

void LookupSearchDialog::search()
{
    const QString column = ComboBox1->currentData().isValid() ? ComboBox1->currentData().toString() : ComboBox1->currentText();
    rg::data::Field* field = Query->FindField(column);
    if (!field) throw EInvalidValue(QStringLiteral("Campo inválido: %1").arg(column));
    SearchRequest request;
    request.column = field->FieldName();
    request.type = field->DataType();
    request.comparison = ComboBox2->currentData().toString();
    request.caseOption = RadioMinuscula->isChecked() ? SearchCase::Lower
                    : RadioIdentico->isChecked()  ? SearchCase::Identical
                                                  : SearchCase::Upper;
    request.text = Word_Search->text();
    request.caseOnColumn = variant_.caseOnColumn;
    const QString line = SearchStatement::whereLine(request);   // before any change: a bad value changes nothing

    HourGlass wait;
    QStringList lines = Query->SQL().Lines();
    SearchStatement::setCondition(lines, line);
    Query->Close();
    Query->SQL().setLines(lines);
    Query->Open();
}

void LookupSearchDialog::B_LocalizaClick()
{
    try {
        search();
    } catch (const EInvalidValue& e) {
        rg::ui::DialogService::instance().messageDlg(e.message(), rg::ui::MessageKind::Error, rg::ui::Ok);
        return;
    }
    const int n = Query->RecordCount();
    if (n == 1 && variant_.autoOkOnOneRow) {
        B_OK->click();
    } else if (n >= 2) {
        Query->First();
    }
}

void LookupSearchDialog::Localizar2Click()
{
    B_LocalizaClick();
    const bool closed = closed_;
    const bool several = Query->Active() && Query->RecordCount() >= 2;
    if (!closed && !several) DBGrid1->setFocus();
}

void LookupSearchDialog::TitleClick(int column)
{
    const QString name = fieldNameOfColumn(column);
    if (name.isEmpty() || !Query->FindField(name)) return;
    const QString field = Query->FindField(name)->FieldName();
    // the same title again orders the other way round
    const bool descending = field == sortField_ && !sortDescending_;
    HourGlass wait;
    QStringList lines = Query->SQL().Lines();
    SearchStatement::setOrder(lines, field, descending);
    Query->Close();
    Query->SQL().setLines(lines);
    Query->Open();
    sortField_ = field;
    sortDescending_ = descending;
    DBGrid1->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid1->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void LookupSearchDialog::B_OKClick()
{
    closed_ = true;
    done(QDialog::Accepted);
}

void LookupSearchDialog::B_CancelaClick()
{
    closed_ = true;
    done(QDialog::Rejected);
}

void LookupSearchDialog::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OK1->trigger();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        Cancela1->trigger();
        return;
    }
    if (plain && event->key() == Qt::Key_F3) {
        if (Localizar1->isEnabled()) Localizar1->trigger();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LookupSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Down from the search text goes into the list
        if (k->key() == Qt::Key_Down && !(k->modifiers() & ~Qt::KeypadModifier)) {
            DBGrid1->setFocus(Qt::TabFocusReason);
            if (!DBGrid1->currentIndex().isValid() && gridModel->rowCount() > 0) DBGrid1->setCurrentIndex(gridModel->index(0, 0));
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            Localizar2->trigger();
            return true;
        }
    }
    return SearchDialog::eventFilter(watched, event);
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : LookupSearchDialog({"TF_PesquisaGlobal5", SearchStatement::comparisons5(), true, true, true, "B_Localiza",
                          "&Localizar"},
                         parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = B_Search;
}

QVariant TF_PesquisaGlobal5::Open(const QString& sql, int resultColumn, const QString& orderColumn, bool showSearch,
                                  int comparison, int searchColumn)
{
    return run(sql, resultColumn, orderColumn, showSearch, comparison, searchColumn);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : LookupSearchDialog({"TF_PesquisaGlobal2", SearchStatement::comparisons2(), false, false, false, "B_Pesquisa",
                          "&Pesquisar"},
                         parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = B_Search;
}

QVariant TF_PesquisaGlobal2::Open(const QString& sql, int resultColumn, bool showSearch, int comparison, int searchColumn)
{
    return run(sql, resultColumn, QString(), showSearch, comparison, searchColumn);
}

} // namespace rg::framework
