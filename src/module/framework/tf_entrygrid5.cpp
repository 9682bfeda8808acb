/*
 * Implements a list screen over MainTable, a query with cached updates. Its toolbar and menu hand
 * insert, edit and delete to an editor set by setEditor, and it also offers filtering through a
 * criteria query, sorting by grid titles and printing. It also holds the functions the editor
 * shares: readPermissions, the catalogue registration and orderQueryByColumn. When the screen
 * shows, FormShow opens the criteria query, reads the rights and opens MainTable. RefreshButtons
 * runs after each open, post, delete or data change and sets the buttons from the rights and
 * whether the list is empty. After the editor returns, the list is read again to show a newly
 * saved row or what another workstation stored. The active-filter state is shown in the window
 * title and a status line with a clear button.
 */
#include "framework/tf_entrygrid5.h"

#include "db/database_name.h"

#include "framework/form_builder.h"
#include "framework/tf_detailgrid5.h"

#include "framework/filter_statement.h"
#include "framework/tf_filtroglobal2.h"
#include "framework/tf_listagem5.h"

#include "data/database.h"
#include "data/datasource.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "ui/apperrors.h"
#include "ui/dbgrid.h"
#include "ui/keyboard.h"
#include "ui/language.h"
#include "ui/querymodel.h"
#include "ui/retranslate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::framework {

namespace {
// Translation context for this screen's captions and messages.
constexpr const char* kCtx = "TF_EntryGrid5";

// The markers are SQL comments, so they do not change the query. orderQueryByColumn uses the ORDER
// BY one to know where to cut the statement.
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

} // namespace

// Runs a one-row query each time it is called. NVL turns a null into 0, and each flag is true only
// when its value is exactly 1.
Permissions readPermissions()
{
    rg::data::Query q;
    q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q.SQL().Add(QStringLiteral("SELECT NVL(vorta.pkg_vorta.get_NO_INSERT,0) NO_INSERT, NVL(vorta.pkg_vorta.get_NO_UPDATE,0) NO_UPDATE, "
                               "NVL(vorta.pkg_vorta.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.Open();
    Permissions p;
    p.noInsert = q.FieldByName(QStringLiteral("NO_INSERT")).AsInteger() == 1;
    p.noUpdate = q.FieldByName(QStringLiteral("NO_UPDATE")).AsInteger() == 1;
    p.noDelete = q.FieldByName(QStringLiteral("NO_DELETE")).AsInteger() == 1;
    return p;
}

void registerListScreenCatalogue()
{
    // Both the list screen and the editor call this in their constructors.
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_listscreen"));
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_print"));
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_screens"));
}

void orderQueryByColumn(rg::data::Query& query, const QString& fieldName, TitleClickVariant variant, bool descending)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        // The destructor restores the cursor even when Close or Open throws.
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;

    QStringList lines = query.SQL().Lines();
    const bool hasWhere = lines.join(QLatin1Char('\n')).contains(kWhereMarker);
    int orderAt = -1;
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        if (lines[i].contains(kOrderMarker)) {
            orderAt = i;
            break;
        }
    }
    // Example: the lines "SELECT …", WHERE marker, ORDER BY marker and ORDER BY "A", sorted by B
    // descending. Here orderAt is 2, so the first two lines are kept. The result ends with the
    // ORDER BY marker and ORDER BY "B" DESC.
    if (orderAt > 0) lines = lines.mid(0, orderAt);
    // The list variant adds the WHERE marker only when the statement has none. The editor variant
    // adds it when the statement had no ORDER BY marker yet, that is on its first sort.
    const bool addWhere = variant == TitleClickVariant::ListScreen ? !hasWhere : orderAt < 0;
    if (addWhere) lines << kWhereMarker;
    // The field name is written as a double-quoted identifier.
    lines << kOrderMarker << QStringLiteral("ORDER BY \"%1\"%2").arg(fieldName, descending ? QStringLiteral(" DESC") : QString());
    query.Close();
    query.SQL().setLines(lines);
    query.Open();
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : QDialog(parent), updMain_(std::make_unique<rg::data::UpdateSql>()), updCriterio_(criteriaUpdate())
{
    registerListScreenCatalogue();
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    UPD_MainTable = updMain_.get();
    MainTable = new rg::data::Query(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    // After an open, post or delete, the buttons follow the list's contents.
    MainTable->AfterOpen = [this](rg::data::Query&) { RefreshButtons(); };
    MainTable->AfterPost = [this](rg::data::Query&) { RefreshButtons(); };
    MainTable->AfterDelete = [this](rg::data::Query&) { RefreshButtons(); };
    // a delete undone after a failed apply brings the row back
    connect(MainTable, &rg::data::Query::dataSetChanged, this, [this] { RefreshButtons(); });
    DS_MainTable = new rg::data::DataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);

    Upd_Criterio = updCriterio_.get();
    Q_Criterio_Filtro2 = new rg::data::Query(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    // The criteria query's statement and update object come from criteriaStatement and
    // criteriaUpdate.
    Q_Criterio_Filtro2->SQL().setLines(criteriaStatement());
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Q_Criterio_Filtro2->setUpdateObject(Upd_Criterio);

    const ToolbarFrame frame = buildToolbarFrame(this, ToolbarPanel::Plain);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.toolBar;
    client_ = frame.client;

    B_Novo = addButton("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = addButton("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = addButton("B_Exclui", "&Exclui", "Exclui o registro corrente");
    ToolBar1->addSeparator();
    B_Localiza = addButton("B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = addButton("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    B_Filtro = addButton("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = addButton("B_Print", "&Imprime", "Imprime relatório de conferência");
    ToolBar1->addSeparator();
    B_Sair = addButton("B_Sair", "&Sair", "Fechar a janela");
    // "&Pesquisa" is kept for subclasses but never shown and does nothing
    setButtonVisible(B_Pesquisa_Principal, false);

    // Each handler is wrapped by guardedSlot, so its errors are handled there; Sair is not
    // wrapped.
    connect(B_Novo, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { B_NovoClick(); }));
    connect(B_Altera, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { B_AlteraClick(); }));
    connect(B_Exclui, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { B_ExcluiClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { B_LocalizaClick(); }));
    connect(B_Filtro, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { B_FiltroClick(); }));
    connect(B_Print, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { B_PrintClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each item clicks its button, so it follows the button's enabled state.
    Novo1 = addItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert), B_Novo);
    // eventFilter also accepts Alt with the Enter key for this item.
    Altera1 = addItem("Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = addItem("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Filtro1 = addItem("Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = addItem("Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Sair1 = addItem("Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    // the status line: what the filter does and one click to clear it
    StatusLine = new QFrame(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setFrameShape(QFrame::StyledPanel);
    auto* sl = new QHBoxLayout(StatusLine);
    sl->setContentsMargins(6, 2, 2, 2);
    lblStatus = new QLabel(StatusLine);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnLimpaFiltro = new QToolButton(StatusLine);
    btnLimpaFiltro->setObjectName(QStringLiteral("btnLimpaFiltro"));
    btnLimpaFiltro->setFocusPolicy(Qt::NoFocus);
    btnLimpaFiltro->setAutoRaise(false);
    rg::ui::Retranslator::of(this).caption(btnLimpaFiltro, kCtx, "Limpar filtro");
    rg::ui::Retranslator::of(this).hint(btnLimpaFiltro, kCtx, "Mostra de novo todos os registros");
    sl->addWidget(lblStatus, 1);
    sl->addWidget(btnLimpaFiltro);
    layout()->addWidget(StatusLine);
    connect(btnLimpaFiltro, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { LimpaFiltro(); }));
    // Starts with no filter, which hides the status line and gives the title no mark.
    updateFilterMark();

    // the menu's keys work anywhere in the window
    qApp->installEventFilter(this);
    resize(640, 420);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    qApp->removeEventFilter(this);
    // the editor goes first: it still works on MainTable while it closes
    delete editor_.data();
    // FormDestroy closes MainTable only once, whichever path reaches it first.
    FormDestroy();
}

void TF_EntryGrid5::setEditor(TF_DetailGrid5* editor)
{
    // Replacing the editor deletes the previous one, and the destructor deletes the current one.
    // Setting the same editor again keeps it.
    if (editor_ && editor_ != editor) delete editor_.data();
    editor_ = editor;
}

void TF_EntryGrid5::B_NovoClick()
{
    if (!editor_ || !changeAllowed()) return;
    // the key of the last record the editor saved ("&Novo" in the editor
    // may save several)
    QVariant saved;
    // Records the key of each saved row. With KeyField empty nothing is recorded, so the list is
    // not read again.
    const QMetaObject::Connection c = connect(editor_, &TF_DetailGrid5::recordSaved, this, [this, &saved] {
        if (rg::data::Field* f = KeyField.isEmpty() ? nullptr : MainTable->FindField(KeyField)) saved = f->Value();
    });
    struct Disconnect {
        QMetaObject::Connection c;
        // The connection is dropped when this method returns, including by an exception, so the
        // lambda can never write to the dead local variable.
        ~Disconnect() { QObject::disconnect(c); }
    } disconnectAfter{c};
    editor_->NovoRegistro(*MainTable);
    // Nothing saved, or a closed list, leaves the list as it is.
    if (saved.isNull() || !saved.isValid() || !MainTable->Active()) return;
    // read again in the list's order, the new record selected
    MainTable->Close();
    MainTable->Open();
    MainTable->Locate(KeyField, saved);
}

namespace {

// Runs an editor on the list's current record. When a save or delete in it was
// refused because of another workstation, the list is read again once the
// editor is done, on the same record, so the user sees what the other stored
// and can change it again.
void readAgainAfterRefusal(TF_DetailGrid5* editor, rg::data::Query* list, const QString& keyField,
                           const std::function<void()>& run)
{
    // The key is taken before the editor runs, so the same row can be found again after the list
    // is reopened.
    rg::data::Field* key = keyField.isEmpty() || !list->Active() ? nullptr : list->FindField(keyField);
    const QVariant current = key && !list->IsEmpty() ? key->Value() : QVariant();
    bool refused = false;
    const QMetaObject::Connection c =
        QObject::connect(editor, &TF_DetailGrid5::refusedByAnotherUser, editor, [&refused] { refused = true; });
    struct Disconnect {
        QMetaObject::Connection c;
        ~Disconnect() { QObject::disconnect(c); }
    } disconnectAfter{c};
    auto readAgain = [&] {
        // The list is read again only after a refusal, and only while it is open and in Browse. A
        // list still in edit is left alone.
        if (!refused || !list->Active() || list->State() != rg::data::DataSetState::Browse) return;
        list->Close();
        list->Open();
        if (current.isValid()) list->Locate(keyField, current);
    };
    try {
        run();
    } catch (...) {
        try {
            // If reading again also fails, that error is dropped and the original one is rethrown.
            readAgain();
        } catch (...) {
            // the refusal is what the user must see
        }
        throw;
    }
    readAgain();
}

} // namespace

void TF_EntryGrid5::B_AlteraClick()
{
    // Does nothing without an editor, or when changeAllowed refuses.
    if (!editor_ || !changeAllowed()) return;
    readAgainAfterRefusal(editor_, MainTable, KeyField, [this] { editor_->AlteraRegistro(*MainTable); });
}

void TF_EntryGrid5::B_ExcluiClick()
{
    if (!editor_ || !changeAllowed()) return;
    // The editor asks for confirmation before deleting.
    readAgainAfterRefusal(editor_, MainTable, KeyField, [this] { editor_->ExcluiRegistro(*MainTable, true); });
}

QToolButton* TF_EntryGrid5::addButton(const char* name, const char* caption, const char* hint)
{
    return addToolButton(ToolBar1, name, kCtx, caption, hint);
}

// The item shows the key in the menu. With a widget shortcut context it does not fire by itself;
// eventFilter matches the keys and triggers it.
QAction* TF_EntryGrid5::addItem(const char* name, const char* caption, const QKeySequence& keys, QToolButton* button)
{
    QAction* a = PopupMenu1->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    rg::ui::Retranslator::of(this).caption(a, kCtx, caption);
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);   // shown in the menu; the window handles the keys
    connect(a, &QAction::triggered, button, [button] { button->click(); });
    return a;
}

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    rg::ui::orderTabsVisually(this);
    QDialog::showEvent(event);
    // FormShow runs only for a show requested by the program, not one from the window system, and
    // runs under runGuarded.
    if (!event->spontaneous()) rg::ui::runGuarded([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    QCoreApplication::processEvents();
    // The rights are read before MainTable opens, because AfterOpen's RefreshButtons uses
    // permissions_.
    permissions_ = readPermissions();
    MainTable->Open();
    RefreshButtons();
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // FormClose runs only when the base handler left the close accepted.
    if (event->isAccepted()) FormClose();
}

void TF_EntryGrid5::FormClose() { Q_Criterio_Filtro2->Close(); }

void TF_EntryGrid5::FormDestroy()
{
    // Guarded so that MainTable is closed only once.
    if (destroyed_) return;
    destroyed_ = true;
    MainTable->Close();
}

void TF_EntryGrid5::RefreshButtons()
{
    // Novo depends only on the rights. Altera, Exclui and Imprime depend on whether the list is
    // empty, and Exclui also on noDelete. Hidden buttons are left alone. Example: a list with rows
    // and noDelete set gives Altera and Imprime enabled, and Exclui and its item disabled.
    B_Novo->setEnabled(!permissions_.noInsert);
    const bool empty = !MainTable->Active() || MainTable->IsEmpty();
    auto visible = [this](QToolButton* b) { return buttonVisible(b); };
    if (empty) {
        for (QToolButton* b : {B_Altera, B_Exclui, B_Print})
            if (visible(b)) b->setEnabled(false);
    } else {
        if (visible(B_Altera)) B_Altera->setEnabled(true);
        if (visible(B_Print)) B_Print->setEnabled(true);
        if (visible(B_Exclui)) B_Exclui->setEnabled(!permissions_.noDelete);
    }
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    // the item of a hidden button is left alone as the button is (a screen
    // may give it another action: the parameter list's "&Localiza")
    if (visible(B_Print)) Imprime1->setEnabled(B_Print->isEnabled());
}

QAction* TF_EntryGrid5::buttonAction(QToolButton* button) const
{
    // Returns the toolbar action that carries the button, or nullptr when the button is not in
    // ToolBar1.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == button) return a;
    return nullptr;
}

bool TF_EntryGrid5::buttonVisible(QToolButton* button) const
{
    QAction* a = buttonAction(button);
    // A toolbar button is shown or hidden through its action. Outside the toolbar, isHidden is
    // used, so the state counts even before the window is shown.
    return a ? a->isVisible() : !button->isHidden();
}

void TF_EntryGrid5::setButtonVisible(QToolButton* button, bool visible)
{
    if (QAction* a = buttonAction(button)) a->setVisible(visible);
    else button->setVisible(visible);
}

void TF_EntryGrid5::B_FiltroClick()
{
    // When runFilter returns false, the mark stays as it was.
    if (!runFilter(this, *MainTable, *Q_Criterio_Filtro2, filterFieldCaptions(), FlagFields)) return;
    // The filter counts as active while the criteria query holds rows.
    filterActive_ = Q_Criterio_Filtro2->Active() && !Q_Criterio_Filtro2->IsEmpty();
    updateFilterMark();
}

QHash<QString, QString> TF_EntryGrid5::filterFieldCaptions() const
{
    // the field list speaks the grid's language: its captions, then the
    // screen's captions of the other fields
    QHash<QString, QString> captions = FilterCaptions;
    // A grid column caption replaces the FilterCaptions entry for the same field.
    if (listGrid_)
        for (int c = 0; c < listGrid_->columnCount(); ++c)
            if (!listGrid_->column(c).caption.isEmpty()) captions.insert(listGrid_->column(c).field, listGrid_->column(c).caption);
    return captions;
}

void TF_EntryGrid5::LimpaFiltro()
{
    // Rebuilds the main statement from its current lines with an empty list of criteria and the
    // fields of MainTable. It then reopens MainTable and the criteria query, and clears the mark.
    // It does nothing when no filter is active.
    if (!filterActive_) return;
    std::vector<FilterField> fields;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        fields.push_back({MainTable->Fields(i).FieldName(), MainTable->Fields(i).DataType()});
    const FilterStatementParts parts = FilterStatement::build(MainTable->SQL().Lines(), {}, fields);
    MainTable->Close();
    MainTable->SQL().setLines(parts.statement());
    MainTable->Open();
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    filterActive_ = false;
    updateFilterMark();
}

void TF_EntryGrid5::updateFilterMark()
{
    QString title = windowTitle();
    // The previous suffix is removed before the current one is added, so repeated calls never
    // stack it. For example, "Clients" plus the suffix becomes "Clients" again once the filter is
    // off.
    if (!filterSuffix_.isEmpty() && title.endsWith(filterSuffix_)) title.chop(filterSuffix_.size());
    filterSuffix_ = filterActive_ ? rg::ui::translated(kCtx, " (filtrado)") : QString();
    setWindowTitle(title + filterSuffix_);
    // The criteria count is the number of rows in the criteria query. With no filter, the label,
    // the button and the line are all hidden.
    const int n = filterActive_ ? Q_Criterio_Filtro2->RecordCount() : 0;
    lblStatus->setText(filterActive_ ? rg::ui::translated(kCtx, "Filtro ativo: %1 critério(s). Nem todos os registros estão na lista.").arg(n)
                                     : QString());
    lblStatus->setStyleSheet(filterActive_ ? QStringLiteral("font-weight: bold") : QString());
    btnLimpaFiltro->setVisible(filterActive_);
    StatusLine->setVisible(filterActive_);
}

void TF_EntryGrid5::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // a retranslated caption loses the mark: it comes back in the new language
    if (event->type() == QEvent::WindowTitleChange && filterActive_ && !windowTitle().endsWith(filterSuffix_)) {
        filterSuffix_.clear();
        updateFilterMark();
    } else if (event->type() == QEvent::LanguageChange) {
        // Queued, so it runs after the language change has been handled and picks up the suffix in
        // the new language.
        QMetaObject::invokeMethod(this, [this] { updateFilterMark(); }, Qt::QueuedConnection);
    }
}

void TF_EntryGrid5::setListGrid(rg::ui::DBGrid* grid)
{
    listGrid_ = grid;
    if (!grid) return;
    grid->header()->setStretchLastSection(true);
    // The sort indicator stays hidden until the first title click.
    grid->header()->setSortIndicatorShown(false);
    connect(grid, &rg::ui::DBGrid::recordDoubleClicked, this, [this] {
        // A double click opens the row through Altera only when that button is enabled and
        // visible.
        if (B_Altera->isEnabled() && buttonVisible(B_Altera)) B_Altera->click();
    });
    connect(grid, &rg::ui::DBGrid::titleClicked, this,
            [this](int column, const QString& field) { rg::ui::runGuarded([&] { titleClicked(column, field); }); });
}

void TF_EntryGrid5::titleClicked(int column, const QString& field)
{
    if (field.isEmpty() || !MainTable->FindField(field)) return;
    // Clicking the same field again flips the direction, and another field starts ascending. For
    // example, A gives ascending, A again gives descending, A a third time gives ascending, then B
    // gives ascending.
    const bool descending = field == sortField_ && !sortDescending_;
    // the row in view stays current when it is still there
    QVariant key;
    if (rg::data::Field* f = KeyField.isEmpty() || MainTable->IsEmpty() ? nullptr : MainTable->FindField(KeyField)) key = f->Value();
    orderQueryByColumn(*MainTable, field, TitleClickVariant::ListScreen, descending);
    sortField_ = field;
    sortDescending_ = descending;
    // The row is located again after the reorder when a key was taken.
    if (!key.isNull() && key.isValid()) MainTable->Locate(KeyField, key);
    if (listGrid_) {
        listGrid_->header()->setSortIndicatorShown(true);
        listGrid_->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

QString TF_EntryGrid5::listingTitle() const
{
    // the screen's caption, without the mark of an active filter
    QString caption = windowTitle();
    if (!filterSuffix_.isEmpty() && caption.endsWith(filterSuffix_)) caption.chop(filterSuffix_.size());
    // The suffix is chopped the same way as in updateFilterMark.
    return rg::ui::translated(kCtx, "Listagem ") + caption;
}

void TF_EntryGrid5::B_PrintClick()
{
    // the listing of the registered grid: the grid component, or a plain
    // grid over a query; none registered, nothing happens
    TF_Listagem5 listing;
    bool built = false;
    if (auto* grid = qobject_cast<const rg::ui::DBGrid*>(PrintSource)) {
        built = listing.BuildFromGrid(grid);
    } else if (auto* table = qobject_cast<const QTableView*>(PrintSource)) {
        const auto* model = qobject_cast<const rg::ui::QueryModel*>(table->model());
        // A table view lists the query behind its model's data source, and MainTable when there is
        // none.
        rg::data::Query* query = model && model->dataSource() ? model->dataSource()->DataSet() : MainTable;
        built = listing.BuildFromGrid(table, query);
    }
    if (!built) return;
    listing.setTitle(listingTitle());
    listing.Preview(this);
}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::CliqueTitulo(const QString& fieldName)
{
    // Always sorts ascending, and updates neither sortField_ nor the header indicator.
    orderQueryByColumn(*MainTable, fieldName, TitleClickVariant::ListScreen);
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter with no modifier other than the keypad moves to the next column in a grid, or to the
    // next control elsewhere.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget* focused = focusWidget();
        if (auto* grid = qobject_cast<rg::ui::DBGrid*>(focused))
            grid->selectNextColumn(false);
        else if (focused)
            rg::ui::focusNextControl(focused);
        return;
    }
    if (key == Qt::Key_Escape) return;   // the list closes by "&Sair" only
    QDialog::keyPressEvent(event);
}

bool TF_EntryGrid5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !isVisible()) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // Enter on a row of the list opens it, as a double click does
    if (listGrid_ && (w == listGrid_ || w->parentWidget() == listGrid_)
        && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !(ke->modifiers() & ~Qt::KeypadModifier)) {
        if (MainTable->Active() && !MainTable->IsEmpty() && B_Altera->isEnabled() && buttonVisible(B_Altera)) B_Altera->click();
        return true;
    }
    const QKeySequence pressed(ke->modifiers() | Qt::Key(ke->key()));
    for (QAction* a : {Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1}) {
        const QKeySequence keys = a->shortcut();
        // Alt with the Enter key counts for Altera1 as well as Alt+Return.
        const bool enterToo = a == Altera1 && pressed == QKeySequence(Qt::ALT | Qt::Key_Enter);
        if (keys == pressed || enterToo) {
            if (a->isEnabled()) a->trigger();
            // A matching key is consumed even when its item is disabled, so it never reaches the
            // focused widget.
            return true;
        }
    }
    return false;
}

} // namespace rg::framework
