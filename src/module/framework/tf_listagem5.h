#pragma once
// The listing of a list screen: the report page (logo and title above, the
// firm, the print time and "Página: N de M" below) with one column per column
// of the grid the screen registered for listing. Columns are laid side by
// side in the grid's pixel widths; when they do not fit a portrait page the
// page turns to landscape once, and columns that do not fit even then are
// left out.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTableView;
class QWidget;

namespace rg::data { class Query; }
namespace rg::ui { class DBGrid; }
namespace rg::report {
class Document;
class Report;
struct LayoutOptions;
} // namespace rg::report

namespace rg::framework {

// A column of the grid as the listing takes it.
struct ListagemColumn {
    QString caption;
    QString field;
    int width = 64;       // screen pixels
    QString mask;         // display mask; empty: the field's own display format
    // A check-box column: the values that print as "Sim" and "Não" (empty:
    // not a check box).
    QString checked;
    QString unchecked;
};

// Which alignment rule applies: a plain data grid right-aligns its number
// columns; the grid component's views right-align numbers, texts and dates.
enum class ListagemGrid { PlainGrid, GridView };

class TF_Listagem5 {
public:
    // Units of the column positions: pixels at 96 per inch.
    static constexpr double kPixelMm = 25.4 / 96.0;
    // Moving the right-hand footer texts when the page turns to landscape.
    static constexpr double kLandscapeShiftPx = 328.0;

    TF_Listagem5();
    ~TF_Listagem5();
    TF_Listagem5(const TF_Listagem5&) = delete;
    TF_Listagem5& operator=(const TF_Listagem5&) = delete;

    void setTitle(const QString& title);
    QString title() const;

    // Builds the columns. Nothing is built (false) when there is no open query.
    bool BuildColumns(rg::data::Query* query, const std::vector<ListagemColumn>& columns, ListagemGrid kind);
    // From the grid component (its visible columns, their widths on screen).
    bool BuildFromGrid(const rg::ui::DBGrid* grid);
    // From a plain grid over a query (captions of its header, fields of its
    // model when it is the framework's query grid, widths on screen).
    bool BuildFromGrid(const QTableView* grid, rg::data::Query* query);

    bool landscape() const;
    // The fields of the columns that made it onto the page, in order.
    QStringList printedFields() const { return printed_; }
    const rg::report::Report& report() const { return *report_; }

    // Lays the listing out over the query's rows.
    std::shared_ptr<rg::report::Document> Layout(const rg::report::LayoutOptions& options);
    std::shared_ptr<rg::report::Document> Layout();
    // The listing in its own modal preview window.
    void Preview(QWidget* owner = nullptr);

    // "Listagem " (translated) followed by the screen's caption.
    static QString TituloListagem(const QString& caption);
    // The print command of a list screen: build from the registered grid,
    // title, preview, free. Does nothing without a grid or a query.
    static void Imprime(const QString& caption, const rg::ui::DBGrid* grid, QWidget* owner = nullptr);
    static void Imprime(const QString& caption, const QTableView* grid, rg::data::Query* query,
                        QWidget* owner = nullptr);

private:
    void buildPage();
    rg::data::Query* query_ = nullptr;
    std::unique_ptr<rg::report::Report> report_;
    QStringList printed_;
    bool logoLoaded_ = false;
};

} // namespace rg::framework
