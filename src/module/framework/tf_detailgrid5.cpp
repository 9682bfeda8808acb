/*
 * Implements a modal editor for one row of a query that belongs to the caller. NovoRegistro,
 * AlteraRegistro, ConsultaRegistro and ExcluiRegistro point current_ at the caller's query, put
 * the row into insert or edit where they apply, and run the dialog. After NovoRegistro and
 * AlteraRegistro, a row still unposted when the dialog returns is cancelled. Grava posts the row,
 * applies the cached change inside a transaction, runs AfterApply and commits; only then does it
 * clear the cache. A failed save rolls back and puts the row back into edit. AlteraRegistro arms a
 * read-only mode for users without update rights, FormActivate applies it when the window opens,
 * and NovoRegistro undoes it. An application-wide event filter routes the menu keys and keeps the
 * lock-reason status line up to date.
 */
#include "framework/tf_detailgrid5.h"

#include "framework/form_builder.h"

#include "framework/tf_entrygrid5.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "db/helpers.h"
#include "ui/apperrors.h"
#include "ui/datacontrol.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/retranslate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::framework {

namespace {
// Translation context for the captions and messages of this editor.
constexpr const char* kCtx = "TF_DetailGrid5";

// A save refused because of another workstation (the record changed, went
// away or is in use there).
bool isUpdateConflict(std::exception_ptr e)
{
    try {
        // Rethrowing is how the dynamic type behind an exception_ptr is tested: only
        // EUpdateConflict and its subclasses give true, and any other exception gives false.
        std::rethrow_exception(e);
    } catch (const rg::data::EUpdateConflict&) {
        return true;
    } catch (...) {
        return false;
    }
}

// True while the row is unposted (Edit or Insert). A null query gives false, so callers may pass
// current_ before the first entry call.
bool editing(const rg::data::Query* q)
{
    return q && (q->State() == rg::data::DataSetState::Edit || q->State() == rg::data::DataSetState::Insert);
}

// The data control a focused widget belongs to (itself or a composite parent).
rg::ui::DataControl* dataControlOf(QWidget* w, QWidget* window)
{
    // Walks from w up through its parents and stops before the window itself. It returns the first
    // widget that is also a DataControl, so a line edit inside a composite control yields the
    // composite, and a widget outside any data control yields nullptr.
    for (; w && w != window; w = w->parentWidget())
        if (auto* dc = dynamic_cast<rg::ui::DataControl*>(w)) return dc;
    return nullptr;
}
} // namespace

// Builds the toolbar with Novo, Grava and Sair, a context menu whose items click those buttons, a
// second menu for subclass grids and the lock status line. The dialog is modal with a fixed-size
// frame.
TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : QDialog(parent)
{
    // Registers the catalogues shared with the list screen, so the captions below can be
    // translated.
    registerListScreenCatalogue();
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    auto& tr = rg::ui::Retranslator::of(this);

    const ToolbarFrame frame = buildToolbarFrame(this, ToolbarPanel::Plain);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.toolBar;
    client_ = frame.client;

    auto button = [&](const char* name, const char* caption, const char* hint) {
        return addToolButton(ToolBar1, name, kCtx, caption, hint);
    };
    B_Novo = button("B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Grava = button("B_Grava", "&Grava", "Gravar e fechar a tela");
    ToolBar1->addSeparator();
    B_Sair = button("B_Sair", "&Sair", "Fechar a janela");
    // Novo and Grava run under runGuarded, so an abort from the checks or the rights, or a failed
    // save, is handled there and does not escape the slot. Sair calls close directly, and
    // closeEvent guards its own steps.
    connect(B_Novo, &QToolButton::clicked, this, [this] { rg::ui::runGuarded([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { rg::ui::runGuarded([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    auto item = [&](QMenu* menu, const char* name, const char* caption, const QKeySequence& keys) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        tr.caption(a, kCtx, caption);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetShortcut);   // shown in the menu; the window handles the keys
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = item(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Grava1 = item(PopupMenu1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = item(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    // Each menu item clicks its button. A disabled button ignores click, so an item can never do
    // more than its button. The button is the context object, so the connection ends with it.
    connect(Novo1, &QAction::triggered, B_Novo, [this] { B_Novo->click(); });
    connect(Grava1, &QAction::triggered, B_Grava, [this] { B_Grava->click(); });
    connect(Sair1, &QAction::triggered, B_Sair, [this] { B_Sair->click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click anywhere on the dialog opens PopupMenu1 at the pointer.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // These items get captions and shortcuts but no connections here.
    Adiciona1 = item(PopupMenu2, "Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica1 = item(PopupMenu2, "Modifica1", "&Modifica", QKeySequence(Qt::Key_Return));
    Exclui1 = item(PopupMenu2, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // the status line: why a field is locked
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setContentsMargins(6, 2, 6, 2);
    lblStatus->setFrameShape(QFrame::StyledPanel);
    lblStatus->setWordWrap(true);
    // Appended last to the dialog's layout.
    layout()->addWidget(lblStatus);

    // The default handler focuses InitialFocus or the first field. Subclasses may replace it, and
    // FormActivate may suspend it.
    OnShow = [this] { FormShow(); };
    rg::ui::EnterNavigator::install(this, rg::ui::EnterNavigator::Memos::KeepEnter, rg::ui::EnterNavigator::GridWrap::SameRow);
    resize(525, 347 + 37);
    // key preview: the editor sees every key before its controls
    qApp->installEventFilter(this);
}

// The filter is installed on the whole application, so it must be removed before the dialog is
// gone.
TF_DetailGrid5::~TF_DetailGrid5() { qApp->removeEventFilter(this); }

// Drops any earlier entry for this control, and every entry whose widget was destroyed (a null
// QPointer), then adds the new reason only if it is not empty. So each control has at most one
// entry, and an empty reason reopens the field. The tooltip follows the reason, including being
// cleared, and the status line is recomputed with nothing hovered.
void TF_DetailGrid5::explainLock(QWidget* control, const QString& reason)
{
    if (!control) return;
    std::erase_if(locks_, [control](const auto& l) { return !l.first || l.first == control; });
    if (!reason.isEmpty()) locks_.emplace_back(control, reason);
    control->setToolTip(reason);
    showStatus(nullptr);
}

// Returns the reason stored for exactly this control. It does not look at parents, and it returns
// an empty string when the control has no entry.
QString TF_DetailGrid5::lockReason(const QWidget* control) const
{
    for (const auto& [w, reason] : locks_)
        if (w == control) return reason;
    return QString();
}

// Precedence runs as follows: the hovered widget or any ancestor with a reason, then the focused
// widget of this window or its ancestors, then the first live entry, else empty. For example,
// hovering a radio button inside a locked group shows the group's reason even while another field
// has the focus.
void TF_DetailGrid5::showStatus(const QWidget* hovered)
{
    auto reasonOf = [this](const QWidget* w) {
        // a control inside a locked one (a radio button of a group) speaks for it
        for (; w && w != this; w = w->parentWidget())
            if (const QString r = lockReason(w); !r.isEmpty()) return r;
        return QString();
    };
    QString text = reasonOf(hovered);
    // A focused widget in another window is ignored, so a dialog open above this one never
    // supplies the text.
    if (text.isEmpty()) text = reasonOf(QApplication::focusWidget() && QApplication::focusWidget()->window() == this ? QApplication::focusWidget() : nullptr);
    if (text.isEmpty())
        for (const auto& [w, reason] : locks_)
            if (w) {
                text = reason;
                break;
            }
    lblStatus->setText(text);
}

// Copies the three rights from the database query in tf_entrygrid5.cpp. NovoRegistro and
// AlteraRegistro call it, so each of their runs sees current rights.
void TF_DetailGrid5::readPermissions()
{
    const Permissions p = rg::framework::readPermissions();
    noInsert_ = p.noInsert;
    noUpdate_ = p.noUpdate;
    noDelete_ = p.noDelete;
}

void TF_DetailGrid5::restoreOnShow()
{
    // Gives back the handler that FormActivate took. When nothing is suspended this does nothing,
    // so repeated calls are harmless.
    if (!onShowSuspended_) return;
    OnShow = std::move(suspendedOnShow_);
    suspendedOnShow_ = nullptr;
    onShowSuspended_ = false;
}

void TF_DetailGrid5::undoReadOnly()
{
    restoreOnShow();
    // Puts back the enabled or read-only state that FormActivate recorded, skipping controls
    // destroyed since then. Clearing saved_ afterwards ends ReadOnlyMode, and pendingReadOnly_ is
    // disarmed.
    for (const SavedState& s : saved_) {
        if (!s.control) continue;
        // A grid's recorded flag is its read-only state, not its enabled state, so grids are
        // tested before the general widget case.
        if (auto* grid = qobject_cast<rg::ui::DBGrid*>(s.control.data()))
            grid->setReadOnly(s.state);
        else if (auto* action = qobject_cast<QAction*>(s.control.data()))
            action->setEnabled(s.state);
        else if (auto* w = qobject_cast<QWidget*>(s.control.data()))
            w->setEnabled(s.state);
    }
    saved_.clear();
    pendingReadOnly_ = false;
}

int TF_DetailGrid5::runModal()
{
    // what the window does when it opens: its on-show handler, then its
    // activation (the read-only mode)
    if (OnShow) OnShow();
    // OnShow runs before FormActivate, so on the open that turns read-only the handler still runs
    // once before it is suspended.
    FormActivate();
    // Blocks until the dialog closes. Its result is what the entry calls return.
    return rg::ui::DialogService::instance().execModal(this);
}

// Runs the editor; a record still in edit or insert when it closes (also by
// an error) is cancelled.
int TF_DetailGrid5::runModalCancellingLeftovers()
{
    int result = 0;
    try {
        result = runModal();
    } catch (...) {
        // Cancelling before the rethrow keeps the caller's query out of edit or insert; the
        // original exception still reaches the caller.
        if (current_ && editing(current_)) current_->Cancel();
        throw;
    }
    // For example, after "&Novo" has started a fresh insert and the user leaves with Sair, the
    // empty inserted row is cancelled here.
    if (current_ && editing(current_)) current_->Cancel();
    return result;
}

int TF_DetailGrid5::NovoRegistro(rg::data::Query& table)
{
    current_ = &table;
    readPermissions();
    // Any read-only mode left by an earlier AlteraRegistro is undone before inserting: one already
    // applied, one armed but not yet applied, or a handler still suspended. The buttons then work
    // again.
    if (ReadOnlyMode() || pendingReadOnly_ || onShowSuspended_) undoReadOnly();
    Novo();
    return runModalCancellingLeftovers();
}

int TF_DetailGrid5::AlteraRegistro(rg::data::Query& table)
{
    current_ = &table;
    readPermissions();
    // The handler is restored first; read-only is only armed here, and FormActivate applies it
    // once the window opens.
    restoreOnShow();
    pendingReadOnly_ = noUpdate_;
    Altera();
    return runModalCancellingLeftovers();
}

int TF_DetailGrid5::ConsultaRegistro(rg::data::Query& table)
{
    current_ = &table;
    // View only: Grava and Novo, both buttons and items, are disabled for the run. Restore's
    // destructor sets back their previous states, including when runModal throws. No edit or
    // insert is started, and no leftovers are cancelled.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    for (QToolButton* b : {B_Grava, B_Novo}) b->setEnabled(false);
    for (QAction* a : {Grava1, Novo1}) a->setEnabled(false);
    struct Restore {
        TF_DetailGrid5* self;
        bool grava, novo, grava1, novo1;
        ~Restore()
        {
            self->B_Grava->setEnabled(grava);
            self->B_Novo->setEnabled(novo);
            self->Grava1->setEnabled(grava1);
            self->Novo1->setEnabled(novo1);
        }
    } restore{this, grava, novo, grava1, novo1};
    return runModal();
}

int TF_DetailGrid5::ExcluiRegistro(rg::data::Query& table, bool confirm, int answer)
{
    // When confirm is false, the passed answer decides alone. Anything but Yes is returned without
    // touching the table.
    if (confirm)
        answer = rg::ui::DialogService::instance().messageDlg(rg::ui::translated(kCtx, "Deseja excluir registro?"),
                                                              rg::ui::MessageKind::Confirmation, rg::ui::Yes | rg::ui::No);
    if (answer != rg::ui::Yes) return answer;
    current_ = &table;
    rg::data::Database* db = table.database();
    // A query without a database throws before any change is made.
    if (!db) throw rg::data::EDatabaseError(QStringLiteral("Banco de dados \"%1\" não encontrado").arg(table.DatabaseName()));
    // A transaction is started only when none is open; the commit or rollback below acts on
    // whichever one is open.
    if (!db->InTransaction()) db->StartTransaction();
    try {
        table.Delete();
        table.ApplyUpdates();
        // AfterApply(true) runs inside the transaction, so its work commits or rolls back together
        // with the delete.
        if (AfterApply) AfterApply(true);
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (isUpdateConflict(std::current_exception())) emit refusedByAnotherUser();
        if (db->InTransaction()) db->Rollback();
        // Cancela drops the cached delete, so the row comes back in the caller's list.
        Cancela();
        throw;
    }
    // The cache is cleared only after the database has committed.
    table.CommitUpdates();
    return answer;
}

void TF_DetailGrid5::Novo()
{
    // Does nothing before an entry call has set current_.
    if (current_) current_->Insert();
}

void TF_DetailGrid5::Altera()
{
    if (current_) current_->Edit();
}

void TF_DetailGrid5::Grava()
{
    rg::data::Query* ds = current_;
    if (!ds) return;
    // the rights hold wherever the save comes from, not only at the buttons
    const bool inserting = ds->State() == rg::data::DataSetState::Insert ||
                           (!editing(ds) && !ds->IsEmpty() && ds->RecordUpdateStatus() == rg::data::UpdateStatus::Inserted);
    const bool updating = ds->State() == rg::data::DataSetState::Edit ||
                          (!editing(ds) && !ds->IsEmpty() && ds->RecordUpdateStatus() == rg::data::UpdateStatus::Modified);
    // Abort cancels the save silently, wherever it was called from.
    if ((inserting && noInsert_) || (updating && noUpdate_)) rg::data::Abort();

    rg::data::Database* db = ds->database();
    if (!db) throw rg::data::EDatabaseError(QStringLiteral("Banco de dados \"%1\" não encontrado").arg(ds->DatabaseName()));
    try {
        // Starting the transaction inside the try means a failure to start also goes through the
        // rollback path.
        if (!db->InTransaction()) db->StartTransaction();
        // Only an unposted row is posted; a row already posted into the cache is simply applied.
        if (editing(ds)) ds->Post();
        ds->ApplyUpdates();
        if (AfterApply) AfterApply(false);
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (isUpdateConflict(std::current_exception())) emit refusedByAnotherUser();
        if (db->InTransaction()) db->Rollback();
        // the user corrects the row: back into edit with the typed values
        if (ds->Active() && !editing(ds) && !ds->IsEmpty()) {
            try {
                ds->Edit();
            } catch (...) {
            }
        }
        throw;
    }
    // The cache is cleared only after the commit. recordSaved lets a listener read the key of the
    // saved row, as the list's B_NovoClick does.
    ds->CommitUpdates();
    emit recordSaved();
}

void TF_DetailGrid5::Cancela()
{
    if (!current_) return;
    // Cancels the unposted row first, then drops cached changes that were posted but not applied.
    if (editing(current_)) current_->Cancel();
    current_->CancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // Makes the focused control write its text into the field, then runs its OnExit handler
    // exactly once, explicitly. The Finally destructor puts the handler back and returns the focus
    // if the widget still exists and can take it, even if a step throws.
    QPointer<QWidget> focused = focusWidget();
    rg::ui::DataControl* dc = dataControlOf(focused, this);
    std::function<void(QWidget*)> handler;
    // The handler is taken out of the control, so that clearing the focus below cannot run it.
    if (dc) std::swap(handler, dc->OnExit);
    struct Finally {
        rg::ui::DataControl* dc;
        std::function<void(QWidget*)>& handler;
        QPointer<QWidget>& focused;
        ~Finally()
        {
            if (dc) dc->OnExit = handler;
            if (focused && focused->isEnabled() && focused->isVisible() && focused->focusPolicy() != Qt::NoFocus)
                focused->setFocus(Qt::OtherFocusReason);
        }
    } finally{dc, handler, focused};
    // with the focus gone the control writes its text into the field
    if (focused) focused->clearFocus();
    // Clears whatever widget of this window holds the focus after the first clear.
    if (QWidget* w = QApplication::focusWidget(); w && w->window() == this) w->clearFocus();
    if (dc) dc->UpdateRecord();
    // A handler is only ever taken from a control, so dc is non-null whenever handler is set.
    if (handler) handler(dc->widget());
}

bool TF_DetailGrid5::leavingChecksPass()
{
    // Runs the checks in order and stops at the first false. Empty entries are skipped, and an
    // empty list passes.
    for (const auto& check : BeforeLeaving)
        if (check && !check()) return false;
    return true;
}

void TF_DetailGrid5::B_NovoClick()
{
    // Order matters: checks, then flush the focused control, then save with rights and
    // transaction, then a new insert, then OnShow so the subclass can prepare the new row. If
    // Grava throws, no new row is started.
    if (!leavingChecksPass()) rg::data::Abort();
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    if (!leavingChecksPass()) rg::data::Abort();
    ExecutaOnExit();
    Grava();
    // the checks passed just now: closing does not ask them again
    closingAfterSave_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closingAfterSave_};
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

void TF_DetailGrid5::FormShow()
{
    // the initial control when it takes typing; otherwise (read-only for
    // this record) the first field that does
    if (InitialFocus && InitialFocus->isEnabled() && (InitialFocus->focusPolicy() & Qt::TabFocus)) {
        InitialFocus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The tab order is rebuilt first, so "first" means first in visual order.
    rg::ui::orderTabsVisually(this);
    if (QWidget* first = rg::ui::firstTabControl(clientArea())) first->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    // Tab goes through the fields as they are laid out
    rg::ui::orderTabsVisually(this);
    // typing starts in a field that takes it: a control that a rule made
    // read-only after it was chosen gives way to the first editable one
    if (QWidget* f = focusWidget(); !f || !(f->focusPolicy() & Qt::TabFocus))
        if (QWidget* first = rg::ui::firstTabControl(clientArea())) first->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TF_DetailGrid5::FormActivate()
{
    // Acts only when AlteraRegistro armed it. OnShow is suspended just once, even over repeated
    // activations.
    if (!pendingReadOnly_) return;
    if (!onShowSuspended_) {
        suspendedOnShow_ = std::move(OnShow);
        OnShow = nullptr;
        onShowSuspended_ = true;
    }
    // an earlier read-only use not yet undone keeps the states from before it
    const bool record = saved_.empty();
    auto save = [&](QObject* o, bool state) {
        // Records the object, its class name and its state. Nothing is recorded when an earlier
        // mode's states are already kept.
        if (record) saved_.push_back({o, QString::fromLatin1(o->metaObject()->className()), state});
    };
    for (QObject* o : findChildren<QObject*>()) {
        if (auto* b = qobject_cast<QToolButton*>(o)) {
            // Sair stays enabled so the window can still be left.
            if (b == B_Sair) continue;
            save(b, b->isEnabled());
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            // Only actions whose parent is a menu are disabled. Sair1 stays enabled so its key
            // still closes the window.
            if (a == Sair1 || !qobject_cast<QMenu*>(a->parent())) continue;
            save(a, a->isEnabled());
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<rg::ui::DBGrid*>(o)) {
            save(g, g->ReadOnly());
            g->setReadOnly(true);
        }
    }
    pendingReadOnly_ = false;
}

void TF_DetailGrid5::CliqueTitulo(const QString& fieldName)
{
    // Sorts the current query by the clicked field using the editor variant; it does nothing
    // before an entry call.
    if (current_) orderQueryByColumn(*current_, fieldName, TitleClickVariant::Editor);
}

bool TF_DetailGrid5::closeCheck()
{
    // Closes without asking when there is no query or the user has no update rights. Otherwise it
    // flushes the focused control of an unposted row, and asks only for a cached query with
    // pending or changed data.
    if (!current_ || noUpdate_) return true;
    if (editing(current_)) ExecutaOnExit();
    if (!current_->CachedUpdates()) return true;
    if (!current_->UpdatesPending() && !rg::module::RegistroAlterado(current_)) return true;
    const int answer = rg::ui::DialogService::instance().messageDlg(
        rg::ui::translated(kCtx, "Dados alterados. Deseja gravar o registro?"), rg::ui::MessageKind::Confirmation,
        rg::ui::Yes | rg::ui::No | rg::ui::Cancel);
    // The window closes only when runGuarded reports the save as done. A failed save keeps it open
    // with the row back in edit.
    if (answer == rg::ui::Yes) return rg::ui::runGuarded([this] { Grava(); });
    if (answer == rg::ui::No) {
        Cancela();
        return true;
    }
    // Cancel keeps the window open.
    return false;
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    bool close = true;
    // After a save by B_GravaClick, the checks are not asked again.
    rg::ui::runGuarded([&] { close = closingAfterSave_ || leavingChecksPass(); });
    if (close) rg::ui::runGuarded([&] { close = closeCheck(); });
    if (!close) {
        // Ignoring the event keeps the dialog and its modal run open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TF_DetailGrid5::eventFilter(QObject* watched, QEvent* event)
{
    // Any widget of this window gaining focus, or the pointer entering or leaving it, recomputes
    // the status line. Only Enter passes the widget as hovered, so after a Leave the reason falls
    // back to the focused control.
    if (!locks_.empty() && (event->type() == QEvent::FocusIn || event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this)
            showStatus(event->type() == QEvent::Enter ? w : nullptr);
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // Only keys aimed at a widget of this visible window are handled. Other keys pass on
    // untouched.
    if (!w || w->window() != this || !isVisible()) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // The pressed key is built from modifiers plus key. For example, Ctrl held with S gives
    // Ctrl+S, which equals Grava1's shortcut.
    const QKeySequence pressed(ke->modifiers() | Qt::Key(ke->key()));
    for (QAction* a : {Novo1, Grava1, Sair1}) {
        if (a->shortcut() == pressed) {
            if (a->isEnabled()) a->trigger();
            // A match is consumed even when the item is disabled. For example, Ctrl+S in the
            // read-only mode does nothing and never reaches the field.
            return true;
        }
    }
    return false;
}

} // namespace rg::framework
