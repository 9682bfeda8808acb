#pragma once
// The list screen of every maintenance screen: a toolbar over a grid of the
// main query MainTable, the popup menu with the screen's keys, the user's
// insert/update/delete rights, the filter criteria kept between uses of the
// filter dialog and the listing of the grid. It owns the screen's detail
// editor and sends "&Novo", "&Altera" and "&Exclui" to it, each after the
// MayChange check. A subclass supplies the caption, the grid, the SQL of
// MainTable and the statements of UPD_MainTable, and its editor.
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QFrame;
class QKeySequence;

namespace rg::data {
class DataSource;
class Query;
class UpdateSql;
} // namespace rg::data

namespace rg::ui { class DBGrid; }

namespace rg::framework {

class TF_DetailGrid5;

// The rights of the connected user on the screen in use.
struct Permissions {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
// Reads them from the database ("Data_Base"); errors propagate.
Permissions readPermissions();

// The list screens' and editors' translation catalogue, registered once.
void registerListScreenCatalogue();

// Orders a query by a column: the SQL loses everything from its last
// "/* Clausula ORDER BY */" line on and gains the marker and "ORDER BY" with
// the field's name in double quotes, then the query is opened again. The
// editors' variant adds the "/* Clausula WHERE */" marker only when no ORDER
// BY marker was found; the list screens' adds it when the text lacks it.
// A descending order adds DESC after the field's name (a second click on
// the same title).
enum class TitleClickVariant { ListScreen, Editor };
void orderQueryByColumn(rg::data::Query& query, const QString& fieldName, TitleClickVariant variant,
                        bool descending = false);


class TF_EntryGrid5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    rg::data::Query* MainTable;
    rg::data::DataSource* DS_MainTable;
    rg::data::UpdateSql* UPD_MainTable;
    rg::data::Query* Q_Criterio_Filtro2;
    rg::data::UpdateSql* Upd_Criterio;

    QFrame* Panel_ToolBar;
    QToolBar* ToolBar1;
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    // Where the subclass puts its grid.
    QWidget* clientArea() const { return client_; }

    // The grid that shows MainTable: Enter and a double click on a row open
    // it as "&Altera" does, a click on a title orders the list by that column
    // (a second click the other way round) with the arrow in the title, and
    // the last column takes the spare width of the window.
    void setListGrid(rg::ui::DBGrid* grid);
    rg::ui::DBGrid* listGrid() const { return listGrid_; }
    // The key of MainTable's rows: after a new record is saved the list is
    // read again in its order and the new row selected, found by this field.
    QString KeyField;
    // What the filter offers beside the grid's own column captions: captions
    // of the other fields of MainTable, and the yes/no fields (1 and 0).
    QHash<QString, QString> FilterCaptions;
    QStringList FlagFields;
    // The captions the filter's field list shows: the list grid's, then
    // FilterCaptions for the other fields.
    QHash<QString, QString> filterFieldCaptions() const;

    // The status line under the grid: what the filter does, and the button
    // that clears it.
    QFrame* StatusLine;
    QLabel* lblStatus;
    QToolButton* btnLimpaFiltro;
    // True while criteria of the filter restrict the list.
    bool filterActive() const { return filterActive_; }
    // Shows every row again and forgets the criteria.
    void LimpaFiltro();
    // The grid "&Imprime" lists (none: the button does nothing).
    QAbstractItemView* PrintSource = nullptr;

    // Toolbar buttons are shown and hidden through these (a hidden button
    // keeps its place in the menu and is left alone by RefreshButtons).
    bool buttonVisible(QToolButton* button) const;
    void setButtonVisible(QToolButton* button, bool visible);

    // The screen's detail editor: the list screen releases it with itself
    // (whatever its Qt parent). New, edit and delete go to it.
    void setEditor(TF_DetailGrid5* editor);
    TF_DetailGrid5* editor() const { return editor_; }
    // Asked before every new, edit and delete: false refuses the change,
    // after the check has told the user why. None: always allowed.
    std::function<bool()> MayChange;

    // The rights read when the screen was last shown.
    const Permissions& permissions() const { return permissions_; }

    // Handlers (the published names of the screen).
    void FormShow();
    void FormClose();
    void FormDestroy();
    void RefreshButtons();
    // To the editor: a new record, the current one, its deletion (asked first).
    virtual void B_NovoClick();
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_LocalizaClick() {}
    void B_FiltroClick();
    void B_PrintClick();
    void B_SairClick();
    void CliqueTitulo(const QString& fieldName);

    // The title of the listing: translated "Listagem " and the caption.
    QString listingTitle() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const char* name, const char* caption, const char* hint);
    QAction* buttonAction(QToolButton* button) const;
    QAction* addItem(const char* name, const char* caption, const QKeySequence& keys, QToolButton* button);
    void updateFilterMark();
    void titleClicked(int column, const QString& field);

    bool changeAllowed() const { return !MayChange || MayChange(); }

    QWidget* client_;
    QPointer<TF_DetailGrid5> editor_;
    Permissions permissions_;
    std::unique_ptr<rg::data::UpdateSql> updMain_;
    std::unique_ptr<rg::data::UpdateSql> updCriterio_;
    bool destroyed_ = false;
    rg::ui::DBGrid* listGrid_ = nullptr;
    QString sortField_;
    bool sortDescending_ = false;
    bool filterActive_ = false;
    QString filterSuffix_;   // the mark added to the window title
};

} // namespace rg::framework
