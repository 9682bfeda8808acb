#pragma once
// The modal editor of one record. It does not own the data: the caller (a
// list screen or a parent editor) passes the query holding the records, and
// the editor inserts, edits or deletes that query's current row, applies the
// cached change inside a transaction and commits. Users without update rights
// get a read-only mode; unsaved changes are asked about on closing.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QFrame;

namespace rg::data { class Query; }

namespace rg::framework {

class TF_DetailGrid5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QFrame* Panel_ToolBar;
    QToolBar* ToolBar1;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    // For the child grids of subclasses; the items do nothing here.
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

    QWidget* clientArea() const { return client_; }

    // A field that a rule keeps read-only says why, in the clerk's words:
    // in its tooltip, and in the status line while it has the focus or the
    // mouse is over it (otherwise the status line shows the first reason
    // given). An empty reason: the field is open again.
    void explainLock(QWidget* control, const QString& reason);
    QString lockReason(const QWidget* control) const;
    QLabel* lblStatus;

    // The control focused whenever the editor opens (set by the subclass).
    QPointer<QWidget> InitialFocus;
    // The editor's on-show handler: runs when the window opens and again
    // after "&Novo", where subclasses prepare the row. The base one focuses
    // InitialFocus. The read-only mode suspends it.
    std::function<void()> OnShow;
    // Runs after the cached change was applied and before the commit:
    // false after a save, true after a delete.
    std::function<void(bool deleted)> AfterApply;
    // Checks of the subclass's pages that run before "&Novo", "&Grava" and
    // closing the window, ahead of the framework's own step. One that returns
    // false has told the user why; the action is cancelled silently (an
    // abort, so that a caller of B_GravaClick learns nothing was saved).
    std::vector<std::function<bool()>> BeforeLeaving;

    // The query of the last call below (nullptr before the first).
    rg::data::Query* CurrentDataSet() const { return current_; }
    bool NoInsert() const { return noInsert_; }
    bool NoUpdate() const { return noUpdate_; }
    bool NoDelete() const { return noDelete_; }
    // A read-only mode is in force (until NovoRegistro undoes it).
    bool ReadOnlyMode() const { return !saved_.empty(); }

    // Each returns the modal result.
    int NovoRegistro(rg::data::Query& table);
    int AlteraRegistro(rg::data::Query& table);
    int ConsultaRegistro(rg::data::Query& table);
    // Deletes the current row, asking first when confirm is set; returns the
    // answer (Yes: deleted).
    int ExcluiRegistro(rg::data::Query& table, bool confirm, int answer = 4 /* rg::ui::Yes */);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void FormShow();
    void FormActivate();
    void CliqueTitulo(const QString& fieldName);

signals:
    // A record was saved and committed (the current row of the dataset).
    void recordSaved();
    // A save or delete was refused because another workstation changed,
    // removed or holds the record: once the editor closes, its list is read
    // again so that the user sees what the other stored.
    void refusedByAnotherUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SavedState {
        QPointer<QObject> control;
        QString className;
        bool state;
    };
    int runModal();
    int runModalCancellingLeftovers();
    void readPermissions();
    void restoreOnShow();
    void undoReadOnly();
    bool closeCheck();   // false: keep the window open
    bool leavingChecksPass();

    void showStatus(const QWidget* hovered);
    std::vector<std::pair<QPointer<QWidget>, QString>> locks_;
    QWidget* client_;
    rg::data::Query* current_ = nullptr;
    bool noInsert_ = false;
    bool noUpdate_ = false;
    bool noDelete_ = false;
    bool pendingReadOnly_ = false;
    bool onShowSuspended_ = false;
    bool closingAfterSave_ = false;
    std::function<void()> suspendedOnShow_;
    std::vector<SavedState> saved_;
};

} // namespace rg::framework
