#include "framework/relatorio_inconsistencia.h"

#include "data/query.h"
#include "framework/print_services.h"
#include "framework/query_pipeline.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/reportdef.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"

namespace rg::framework {

namespace {
using rg::report::Element;

struct Column {
    const char* title;
    const char* field;
    double width;   // mm
    const char* mask;
};
// The description takes what is left of the line.
const Column kColumns[] = {
    {"Empresa", "CODIGO_EMPRESA", 14, ""},
    {"Data", "DATA", 18, "dd/mm/yyyy"},
    {"Chave", "CHAVE", 36, ""},
    {"Espécie", "ESPECIE", 20, ""},
    {"Documento", "DOCUMENTO", 22, ""},
    {"Descrição", "DESCRICAO_ERRO", 0, ""},
};
} // namespace

std::unique_ptr<rg::report::Report> relatorioInconsistencia(rg::report::DataPipeline* data, const QString& empresa,
                                                            const QString& periodo)
{
    auto r = std::make_unique<rg::report::Report>();
    rg::report::Report* rep = r.get();
    r->documentTitle = QStringLiteral("Relação Inconsistências Contabilização");
    r->page = rg::report::PageSetup::a4Portrait(6.35);
    r->page.bottomMm = 19.05;
    r->data = data;
    const double bw = r->page.bodyWidth();

    rg::report::Band& h = r->pageHeader;
    h.height = 24;
    h.add(Element::label(QRectF(0, 0, bw, 7), QStringLiteral("Relação Inconsistências Contabilização")).size(12).bold().center());
    h.add(Element::label(QRectF(0, 9, 18, 4.5), QStringLiteral("Empresa:")).bold());
    h.add(Element::label(QRectF(18, 9, bw - 18, 4.5), QString()).named(QStringLiteral("pplbEmpresa")));
    h.add(Element::label(QRectF(0, 13.5, 18, 4.5), QStringLiteral("Período:")).bold());
    h.add(Element::label(QRectF(18, 13.5, bw - 18, 4.5), QString()).named(QStringLiteral("pplbPeriodo")));
    h.add(Element::hline(0, 18.5, bw));

    rg::report::Band& d = r->detail;
    d.height = 4.5;
    double x = 0;
    for (const Column& c : kColumns) {
        const double w = c.width > 0 ? c.width : bw - x;
        h.add(Element::label(QRectF(x, 19.2, w - 1, 4.5), QString::fromUtf8(c.title)).bold());
        Element f = Element::field(QRectF(x, 0.3, w - 1, 4), QString::fromLatin1(c.field), QString::fromLatin1(c.mask));
        // the whole description, over as many lines as it takes
        if (c.width == 0) f.wrap(true);
        d.add(f);
        x += w;
    }

    rg::report::Band& foot = r->pageFooter;
    foot.height = 6;
    foot.add(Element::hline(0, 0.5, bw));
    foot.add(Element::label(QRectF(0, 1.5, 80, 4), QStringLiteral("Vorta - Sistemas Corporativos - RB")).size(7));
    foot.add(Element::label(QRectF(bw - 82, 1.5, 14, 4), QStringLiteral("Emissão:")).size(7));
    foot.add(Element::system(QRectF(bw - 68, 1.5, 32, 4), rg::report::SystemVariable::PrintDateTime,
                             QStringLiteral("dd/mm/yyyy hh:nn:ss")).size(7));
    foot.add(Element::label(QRectF(bw - 30, 1.5, 10, 4), QStringLiteral("Pag.:")).size(7));
    foot.add(Element::system(QRectF(bw - 20, 1.5, 20, 4), rg::report::SystemVariable::PageNumber).size(7).right());

    // before it prints, the heading labels receive the screen's texts
    r->beforePrint = [rep, empresa, periodo] {
        if (Element* e = rep->pageHeader.find(QStringLiteral("pplbEmpresa"))) e->text = empresa;
        if (Element* e = rep->pageHeader.find(QStringLiteral("pplbPeriodo"))) e->text = periodo;
    };
    return r;
}

void imprimeInconsistencias(TF_ProcessarContabilizacaoInconsistencia& screen)
{
    QueryPipeline data(screen.Q_Inconsistencia);
    std::unique_ptr<rg::report::Report> r = relatorioInconsistencia(&data, screen.CompanyText(), screen.PeriodText());
    const std::shared_ptr<rg::report::Document> doc = rg::report::layoutReport(*r);
    printReport(*doc, PrintMode::Direct);
}

void installInconsistenciaPrinting()
{
    auto& s = TF_ProcessarContabilizacaoInconsistencia::services();
    if (!s.imprime) s.imprime = imprimeInconsistencias;
}

} // namespace rg::framework
