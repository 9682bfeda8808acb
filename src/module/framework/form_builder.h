#pragma once
// Building blocks of the module's windows, written once:
//   - the toolbar frame every list screen, editor and print window sits in;
//   - FormBuilder: labelled data-aware controls bound to a field, placed row
//     by row on a grid, and the code lookup (code edit, search button,
//     description label) that the editors repeat;
//   - queries and data sources on the module's database "Data_Base".
#include <QString>
#include <QStringList>

class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QObject;
class QToolBar;
class QToolButton;
class QWidget;

namespace rg::data {
class DataSource;
class Query;
} // namespace rg::data
namespace rg::ui {
class DataControl;
class DBEdit;
} // namespace rg::ui

namespace rg::framework {

// A query on "Data_Base" named objectName, owned by parent, with the
// statement's lines (none: set later).
rg::data::Query* newQuery(QObject* parent, const char* objectName, const QStringList& sql = {});
// A data source named objectName over the query.
rg::data::DataSource* newDataSource(QObject* parent, const char* objectName, rg::data::Query* query);

// How the toolbar sits at the top of a window.
enum class ToolbarPanel {
    Plain,      // "Panel_ToolBar" (37 pixels) holding ToolBar1: list screens, editors
    Bevelled,   // "Panel_ToolBar" > "Panel_TopToolBar" > ToolBar1, and the "Bevel_Panel" line
    Bare,       // ToolBar1 straight on the window: print windows
};

struct ToolbarFrame {
    QFrame* panel = nullptr;      // "Panel_ToolBar" (none when bare)
    QFrame* topPanel = nullptr;   // "Panel_TopToolBar" (bevelled only)
    QFrame* bevel = nullptr;      // "Bevel_Panel" (bevelled only)
    QToolBar* toolBar = nullptr;  // "ToolBar1"
    QWidget* client = nullptr;    // "rg_client": where the window puts its contents
};

// Lays the window out as its toolbar over the client area.
ToolbarFrame buildToolbarFrame(QDialog* window, ToolbarPanel kind);

// A toolbar button (70 x 26, never focused) with its caption and hint,
// translated in the context when one is given.
QToolButton* addToolButton(QToolBar* bar, const char* objectName, const char* context, const char* caption,
                           const char* hint);

// The three controls of a code lookup.
struct CodeLookup {
    rg::ui::DBEdit* code = nullptr;    // the bound code edit
    QToolButton* button = nullptr;     // "..." (the search; F3 in the edit does the same)
    QLabel* description = nullptr;     // what the code stands for
};

// Places controls row by row on a grid: a label in column 0, the control
// from column 1 on (spanning the remaining columns unless said otherwise).
// Captions are translated in the context when one is given, plain otherwise.
class FormBuilder {
public:
    FormBuilder(QWidget* area, rg::data::DataSource* source, const char* context = nullptr, int columns = 4);

    QGridLayout* grid() const { return grid_; }
    QWidget* area() const { return area_; }
    int row() const { return row_; }       // the next free row
    void skipRow() { ++row_; }

    QLabel* label(const char* objectName, const char* caption);

    // A control of type T named objectName, bound to the field (not placed).
    template <class T>
    T* bound(const char* objectName, const QString& field)
    {
        auto* c = new T(area_);
        bind(c, c, objectName, field);
        return c;
    }
    // A labelled bound control on the next row.
    template <class T>
    T* field(const char* labelName, const char* caption, const char* objectName, const QString& fieldName, int span = 0)
    {
        T* c = bound<T>(objectName, fieldName);
        addRow(label(labelName, caption), c, span);
        return c;
    }
    // A widget on the next row from the given column (span 0: to the end).
    void place(QWidget* w, int column = 0, int span = 0);
    // A label and a widget on the next row.
    void addRow(QLabel* label, QWidget* w, int span = 0);
    // A code lookup on the next row: label, code edit (codeWidth pixels at
    // most), search button and description label.
    CodeLookup lookup(const char* labelName, const char* caption, const char* editName, const QString& fieldName,
                      const char* buttonName, const char* descriptionName, int codeWidth = 90);
    // The last column takes the spare width and the row after the last one
    // the spare height.
    void finish();

private:
    void bind(rg::ui::DataControl* control, QWidget* widget, const char* objectName, const QString& field);
    void caption(QObject* target, const char* text);

    QWidget* area_;
    rg::data::DataSource* source_;
    const char* context_;
    int columns_;
    QGridLayout* grid_;
    int row_ = 0;
};

} // namespace rg::framework
