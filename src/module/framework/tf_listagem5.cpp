#include "framework/tf_listagem5.h"

#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "framework/print_services.h"
#include "framework/query_pipeline.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/reportdef.h"
#include "ui/dbgrid.h"
#include "ui/language.h"
#include "ui/retranslate.h"

#include <QHeaderView>
#include <QTableView>

namespace rg::framework {

namespace {

using rg::report::Element;
using rg::report::HAlign;

const double kMarginMm = 10.0;
const double kHeaderMm = 20.0;
const double kColumnHeaderMm = 5.0;
const double kDetailMm = 4.5;
const double kFooterMm = 6.0;

bool rightAligned(rg::data::FieldType type, ListagemGrid kind)
{
    switch (type) {
    case rg::data::FieldType::Integer:
    case rg::data::FieldType::Float:
        return true;
    case rg::data::FieldType::String:
    case rg::data::FieldType::DateTime:
        return kind == ListagemGrid::GridView;
    default:
        return false;
    }
}

// The display format of a column with none of its own: a number declared with
// decimals prints all of them ("217,10", not "217,1"), with thousands.
QString declaredMask(const rg::data::Field& field)
{
    if (field.DataType() != rg::data::FieldType::Float || field.Scale() <= 0) return QString();
    return QStringLiteral("#,0.") + QString(field.Scale(), u'0');
}

} // namespace

TF_Listagem5::TF_Listagem5() : report_(std::make_unique<rg::report::Report>())
{
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_print"));
    buildPage();
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::buildPage()
{
    rg::report::Report& r = *report_;
    r.documentTitle = QStringLiteral("Visualização");
    r.page = rg::report::PageSetup::a4Portrait(kMarginMm);
    const double bw = r.page.bodyWidth();

    // Page header: logo at the left, the title at the right (no line under
    // them on the listing).
    r.pageHeader.height = kHeaderMm;
    r.pageHeader.add(Element::image(QRectF(0, 0, 45, 18), QByteArray(), true).named(QStringLiteral("logo")));
    r.pageHeader.add(Element::label(QRectF(bw - 150, 0, 150, 8), QStringLiteral("Título do Relatório"))
                         .named(QStringLiteral("titulo"))
                         .size(12)
                         .bold()
                         .right());

    r.columnHeader.height = kColumnHeaderMm;
    r.detail.height = kDetailMm;

    // Page footer: the firm at the left, print time and page number at the
    // right (no upper line on the listing). The right-hand texts sit for a
    // portrait page and move when the page turns.
    r.pageFooter.height = kFooterMm;
    r.pageFooter.add(Element::label(QRectF(0, 1, 80, 4), QStringLiteral(" VORTA - Sistemas Corporativos")).size(7));
    r.pageFooter.add(Element::label(QRectF(bw - 100, 1, 14, 4), rg::ui::translated("TF_Listagem5", "Emissão:"))
                         .named(QStringLiteral("lblEmissao")).size(7));
    r.pageFooter.add(Element::system(QRectF(bw - 86, 1, 32, 4), rg::report::SystemVariable::PrintDateTime,
                                     QStringLiteral("dd/mm/yyyy hh:nn:ss"))
                         .named(QStringLiteral("valEmissao")).size(7));
    r.pageFooter.add(Element::label(QRectF(bw - 44, 1, 13, 4), rg::ui::translated("TF_Listagem5", "Página:"))
                         .named(QStringLiteral("lblPagina")).size(7));
    // "N de M": the engine knows the page count once the pages are laid out
    r.pageFooter.add(Element::system(QRectF(bw - 30, 1, 30, 4), rg::report::SystemVariable::PageNofM,
                                     rg::ui::translated("TF_Listagem5", "%1 de %2"))
                         .named(QStringLiteral("valPagina")).size(7));

    // Logo rule: loaded once, before the report prints; a company without a
    // logo (or a logo that cannot be read) leaves the image empty.
    r.beforePrint = [this] {
        if (logoLoaded_) return;
        Element* logo = report_->pageHeader.find(QStringLiteral("logo"));
        if (!logo || !logo->isVisible) return;
        logoLoaded_ = true;
        logo->imageBytes = logoBytes();
    };
}

void TF_Listagem5::setTitle(const QString& title)
{
    if (Element* t = report_->pageHeader.find(QStringLiteral("titulo"))) t->text = title;
    report_->documentTitle = title;
}

QString TF_Listagem5::title() const
{
    for (const Element& e : report_->pageHeader.elements)
        if (e.name == QLatin1String("titulo")) return e.text;
    return QString();
}

bool TF_Listagem5::landscape() const { return report_->page.landscape(); }

bool TF_Listagem5::BuildColumns(rg::data::Query* query, const std::vector<ListagemColumn>& columns,
                                ListagemGrid kind)
{
    if (!query || !query->Active()) return false;
    query_ = query;
    rg::report::Report& r = *report_;
    auto bandWidthPx = [&r] { return r.page.bodyWidth() / kPixelMm; };
    double rightmostPx = -1;   // none yet

    for (const ListagemColumn& c : columns) {
        rg::data::Field* field = query->FindField(c.field);
        if (!field) continue;   // a column without a field of the query prints nothing
        const double left = rightmostPx < 0 ? 1.0 : rightmostPx + 10.0;
        const double width = c.width > 0 ? c.width : 64;
        if (left + width > bandWidthPx() && !r.page.landscape()) {
            r.page = rg::report::PageSetup::a4Landscape(kMarginMm);
            for (const char* name : {"lblEmissao", "valEmissao", "lblPagina", "valPagina"})
                if (Element* e = r.pageFooter.find(QString::fromLatin1(name)))
                    e->rect.translate(kLandscapeShiftPx * kPixelMm, 0);
        }
        if (left + width > bandWidthPx()) continue;   // left out of the listing

        const HAlign align = rightAligned(field->DataType(), kind) ? HAlign::Right : HAlign::Left;
        const QRectF header(left * kPixelMm, 0.5, width * kPixelMm, kColumnHeaderMm - 1);
        const QRectF cell(left * kPixelMm, 0.3, width * kPixelMm, kDetailMm - 0.6);
        r.columnHeader.add(Element::label(header, c.caption).bold().align(align).named(c.field));
        if (!c.checked.isEmpty() || !c.unchecked.isEmpty()) {
            // a check box prints as the words the clerk reads on the screen
            const QString name = field->FieldName();
            const QString yes = rg::ui::translated("TF_Listagem5", "Sim");
            const QString no = rg::ui::translated("TF_Listagem5", "Não");
            const QString checked = c.checked, unchecked = c.unchecked;
            r.detail.add(Element::computed(cell, [name, yes, no, checked, unchecked](const rg::report::PrintContext& ctx) {
                             const QVariant v = ctx.value(name);
                             if (v.isNull() || !v.isValid()) return QString();
                             const QString text = v.toString().trimmed();
                             return text == checked ? yes : text == unchecked ? no : text;
                         })
                             .align(align)
                             .named(c.field));
        } else {
            QString mask = c.mask.isEmpty() ? field->DisplayFormat() : c.mask;
            if (mask.isEmpty()) mask = declaredMask(*field);
            r.detail.add(Element::field(cell, field->FieldName(), mask).align(align).named(c.field));
        }
        printed_ << field->FieldName();
        rightmostPx = left + width;
    }

    // The title stays at the right edge of the page, whatever its size.
    const double bw = r.page.bodyWidth();
    if (Element* t = r.pageHeader.find(QStringLiteral("titulo"))) t->rect.moveLeft(bw - t->rect.width());
    // silver background of the column headers, under the labels
    r.columnHeader.elements.insert(r.columnHeader.elements.begin(),
                                   Element::box(QRectF(0, 0, bw, kColumnHeaderMm), QColor(0xc0, 0xc0, 0xc0)));
    return true;
}

bool TF_Listagem5::BuildFromGrid(const rg::ui::DBGrid* grid)
{
    if (!grid || !grid->DataSource()) return false;
    std::vector<ListagemColumn> cols;
    for (int i = 0; i < grid->columnCount(); ++i) {
        const rg::ui::GridColumn& gc = grid->column(i);
        if (!gc.visible || grid->isColumnHidden(i)) continue;
        const int shown = grid->columnWidth(i);
        ListagemColumn c{gc.caption.isEmpty() ? gc.field : gc.caption, gc.field,
                         shown > 0 ? shown : (gc.width > 0 ? gc.width : 64), gc.displayMask, {}, {}};
        if (gc.kind == rg::ui::GridColumn::Kind::CheckBox) {
            c.checked = gc.valueChecked;
            c.unchecked = gc.valueUnchecked;
        }
        cols.push_back(c);
    }
    return BuildColumns(grid->DataSource()->DataSet(), cols, ListagemGrid::GridView);
}

bool TF_Listagem5::BuildFromGrid(const QTableView* grid, rg::data::Query* query)
{
    if (!grid || !grid->model()) return false;
    const QAbstractItemModel* m = grid->model();
    const auto* uiModel = qobject_cast<const rg::ui::QueryModel*>(m);
    std::vector<ListagemColumn> cols;
    for (int i = 0; i < m->columnCount(); ++i) {
        if (grid->isColumnHidden(i)) continue;
        ListagemColumn c{m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), QString(),
                         grid->columnWidth(i) > 0 ? grid->columnWidth(i) : 64, QString(), {}, {}};
        if (uiModel) {
            const rg::ui::GridColumn& gc = uiModel->columns().at(size_t(i));
            c.field = gc.field;
            c.mask = gc.displayMask;
            if (gc.kind == rg::ui::GridColumn::Kind::CheckBox) {
                c.checked = gc.valueChecked;
                c.unchecked = gc.valueUnchecked;
            }
        } else c.field = c.caption;
        cols.push_back(c);
    }
    return BuildColumns(query, cols, ListagemGrid::PlainGrid);
}

std::shared_ptr<rg::report::Document> TF_Listagem5::Layout(const rg::report::LayoutOptions& options)
{
    QueryPipeline data(query_);
    report_->data = query_ ? &data : nullptr;
    struct Reset {
        rg::report::Report& r;
        ~Reset() { r.data = nullptr; }
    } reset{*report_};
    return rg::report::layoutReport(*report_, options);
}

std::shared_ptr<rg::report::Document> TF_Listagem5::Layout() { return Layout(rg::report::LayoutOptions{}); }

void TF_Listagem5::Preview(QWidget* owner)
{
    QueryPipeline data(query_);
    report_->data = query_ ? &data : nullptr;
    struct Reset {
        rg::report::Report& r;
        ~Reset() { r.data = nullptr; }
    } reset{*report_};
    previewReport(*report_, owner);
}

QString TF_Listagem5::TituloListagem(const QString& caption)
{
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_print"));
    return rg::ui::translated("TF_Listagem5", "Listagem ") + caption;
}

void TF_Listagem5::Imprime(const QString& caption, const rg::ui::DBGrid* grid, QWidget* owner)
{
    TF_Listagem5 listing;
    if (!listing.BuildFromGrid(grid)) return;
    listing.setTitle(TituloListagem(caption));
    listing.Preview(owner);
}

void TF_Listagem5::Imprime(const QString& caption, const QTableView* grid, rg::data::Query* query, QWidget* owner)
{
    TF_Listagem5 listing;
    if (!listing.BuildFromGrid(grid, query)) return;
    listing.setTitle(TituloListagem(caption));
    listing.Preview(owner);
}

} // namespace rg::framework
