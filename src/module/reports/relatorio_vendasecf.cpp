/*
 * Builds the portrait layout listing the payments of ECF sales: one line per payment inside a
 * point-of-sale group that starts a new page, and an inner payment-form group, each with a VALOR
 * subtotal. The summary adds the grand total and a nested per-payment-form table, or the notice
 * that nothing was found. The detail pipeline drives the main report and the summary pipeline the
 * nested one; neither is owned here. The filter lines in the header read parameter columns of the
 * current row and fall back to the caller's texts through valorOuTexto. beforePrint fills in the
 * header's named logo once per layout.
 */
#include "reports/relatorio_vendasecf.h"

#include "framework/print_services.h"
#include "report/datapipeline.h"
#include "report/reportdef.h"

#include <QColor>

namespace rg::reports {

namespace {

using rg::report::Element;
using rg::report::PrintContext;
using rg::report::SumScope;

// One mask for every money field and sum, so lines, subtotals, totals and the nested table all
// match.
const char* const kMascaraValor = "#,0.00;-#,0.00";
const char* const kTitulo = "Relação Vendas de ECF por Forma de Pagamento";

QString mascara() { return QString::fromLatin1(kMascaraValor); }

// A column of the rows, or the given text when there is no row to read.
Element valorOuTexto(const QRectF& r, const char* campo, const QString& semLinha)
{
    // The fallback is used both when the column is missing and when it is null. With an empty
    // selection the header therefore shows the CabecalhoVendasECF texts; otherwise it shows the
    // row's own descriptions.
    const QString nome = QString::fromLatin1(campo);
    return Element::computed(r, [nome, semLinha](const PrintContext& ctx) {
        const QVariant v = ctx.value(nome);
        return v.isValid() && !v.isNull() ? v.toString() : semLinha;
    });
}

// printWhenEmpty keeps the title, the heading and the Total line printed even when the nested
// pipeline has no rows.
std::shared_ptr<rg::report::Report> resumoFormasPagamento(rg::report::DataPipeline* resumo)
{
    auto r = std::make_shared<rg::report::Report>();
    r->data = resumo;
    r->printWhenEmpty = true;
    rg::report::Band& t = r->title;
    t.height = 9.5;
    t.add(Element::label(QRectF(0, 0.5, 100, 4.5), QStringLiteral("Resumo por Formas de Pagamento")).size(9).bold());
    t.add(Element::label(QRectF(2, 5, 80, 3.6), QStringLiteral("Descrição")).size(8));
    t.add(Element::label(QRectF(108, 5, 25, 3.6), QStringLiteral("Valor")).size(8).right());
    // The rule spans 131, the width of the description and value columns together.
    t.add(Element::hline(0, 9, 131));

    rg::report::Band& d = r->detail;
    d.height = 4;
    d.add(Element::field(QRectF(2, 0.3, 106, 3.6), QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).size(8));
    d.add(Element::field(QRectF(108, 0.3, 25, 3.6), QStringLiteral("VALOR"), mascara()).size(8).right());

    rg::report::Band& s = r->summary;
    s.height = 6;
    s.add(Element::hline(0, 0.5, 131));
    s.add(Element::label(QRectF(2, 1.3, 40, 3.6), QStringLiteral("Total")).size(8).bold());
    // Has no scope, so it adds VALOR over every row of the nested pipeline.
    s.add(Element::sum(QRectF(108, 1.3, 25, 3.6), QStringLiteral("VALOR"), mascara()).size(8).bold().right());
    return r;
}

} // namespace

QString textoNadaEncontradoVendasECF()
{
    return QStringLiteral("Nenhuma venda encontrada para os filtros informados.");
}

std::unique_ptr<rg::report::Report> relatorioVendasECF(rg::report::DataPipeline* detalhe, rg::report::DataPipeline* resumo,
                                                       const CabecalhoVendasECF& cabecalho, bool vazio)
{
    auto r = std::make_unique<rg::report::Report>();
    rg::report::Report* rep = r.get();
    r->documentTitle = QString::fromUtf8(kTitulo);
    r->page = rg::report::PageSetup::a4Portrait(6.35);
    r->data = detalhe;
    const double bw = r->page.bodyWidth();
    // The 7-point font shared by the header, the group bands and the detail lines.
    rg::report::FontSpec f7;
    f7.pointSize = 7;

    // ---- page header: logo, title, the filters, the column titles
    rg::report::Band& h = r->pageHeader;
    h.height = 42;
    h.add(Element::image(QRectF(0, 0, 42, 16), QByteArray()).named(QStringLiteral("logo")));
    h.add(Element::label(QRectF(50, 3, 146, 8), QString::fromUtf8(kTitulo)).size(14).bold().italic().right());
    h.add(Element::hline(0, 17, bw));
    // A filter line: its caption, the parameter column it reads, and the text shown when there is
    // no row.
    struct Filtro {
        const char* legenda;
        const char* campo;
        QString semLinha;
    };
    const Filtro filtros[] = {
        {"Empresa:", "P_EMPRESA", cabecalho.empresa},
        {"Ponto de Venda:", "P_PONTO_VENDA", cabecalho.pontoVenda},
        {"Forma de Pagamento:", "P_FORMA_PAGAMENTO", cabecalho.formaPagamento},
        {"Usuário:", "P_USUARIO", cabecalho.usuario},
        {"Período:", "P_PERIODO", cabecalho.periodo},
    };
    double y = 18;
    for (const Filtro& fi : filtros) {
        h.add(Element::label(QRectF(0, y, 30, 3.5), QString::fromUtf8(fi.legenda)).font(f7).italic().right());
        h.add(valorOuTexto(QRectF(31, y, 165, 3.5), fi.campo, fi.semLinha).font(f7).italic());
        y += 3.6;
    }
    h.add(Element::hline(0, 36.5, bw));
    const double yt = 37.3;
    // The column headings share x positions with the detail fields; Valor, for example, sits at
    // 131 with width 27.
    h.add(Element::label(QRectF(0, yt, 11, 3.5), QStringLiteral("Cupom")).font(f7).right());
    h.add(Element::label(QRectF(13, yt, 14, 3.5), QStringLiteral("Emissão")).font(f7));
    h.add(Element::label(QRectF(27, yt, 14, 3.5), QStringLiteral("Cliente")).font(f7).right());
    h.add(Element::label(QRectF(42, yt, 80, 3.5), QStringLiteral("Razão Social")).font(f7));
    h.add(Element::label(QRectF(131, yt, 27, 3.5), QStringLiteral("Valor")).font(f7).right());
    h.add(Element::label(QRectF(160, yt, 36, 3.5), QStringLiteral("Usuário")).font(f7));
    h.add(Element::hline(0, 41.3, bw));

    // ---- groups: point of sale (each on a new page), payment form
    rg::report::Group& pdv = r->addGroup(QStringLiteral("PontoVenda"), QStringLiteral("CODIGO_PDV"));
    // Each point of sale starts a new page, and its header is repeated when the group runs onto
    // further pages.
    pdv.startNewPage = true;
    pdv.reprintHeader = true;
    pdv.header.height = 5;
    pdv.header.add(Element::label(QRectF(0, 1, 26, 3.5), QStringLiteral("Ponto de Venda:")).font(f7).bold());
    pdv.header.add(Element::field(QRectF(26, 1, 8, 3.5), QStringLiteral("CODIGO_PDV")).font(f7).right());
    pdv.header.add(Element::label(QRectF(34, 1, 3, 3.5), QStringLiteral("-")).font(f7).center());
    pdv.header.add(Element::field(QRectF(37, 1, 120, 3.5), QStringLiteral("NOME_PDV")).font(f7));
    pdv.footer.height = 6;
    pdv.footer.add(Element::hline(0, 0.6, bw));
    pdv.footer.add(Element::label(QRectF(60, 1.5, 70, 3.5), QStringLiteral("SubTotal Ponto de Venda")).font(f7).right());
    // Scoped to the group named "PontoVenda", so it adds VALOR over that group's rows only.
    pdv.footer.add(Element::sum(QRectF(131, 1.5, 27, 3.5), QStringLiteral("VALOR"), mascara(), SumScope::Group,
                                QStringLiteral("PontoVenda"))
                       .font(f7)
                       .bold()
                       .right());

    // Keyed on the payment-form code; its header is repeated like the point-of-sale header.
    rg::report::Group& forma = r->addGroup(QStringLiteral("FormaPagamento"), QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
    forma.reprintHeader = true;
    forma.header.height = 4.6;
    // A light-grey box behind the group's header line.
    forma.header.add(Element::box(QRectF(0, 0.3, bw, 4), QColor(233, 233, 233)));
    forma.header.add(Element::label(QRectF(1, 0.6, 32, 3.5), QStringLiteral("Forma de Pagamento:")).font(f7).bold());
    forma.header.add(Element::field(QRectF(33, 0.6, 8, 3.5), QStringLiteral("CODIGO_FORMA_PAGAMENTO")).font(f7).right());
    forma.header.add(Element::label(QRectF(41, 0.6, 3, 3.5), QStringLiteral("-")).font(f7).center());
    forma.header.add(Element::field(QRectF(44, 0.6, 120, 3.5), QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).font(f7));
    forma.footer.height = 5;
    // A short rule only above the value column (x 131, width 27), which sets the subtotal apart.
    forma.footer.add(Element::hline(131, 0.5, 27, 0.5));
    forma.footer.add(Element::sum(QRectF(131, 1, 27, 3.5), QStringLiteral("VALOR"), mascara(), SumScope::Group,
                                  QStringLiteral("FormaPagamento"))
                         .font(f7)
                         .bold()
                         .right());

    // ---- one line per payment
    rg::report::Band& d = r->detail;
    d.height = 3.6;
    d.add(Element::field(QRectF(0, 0.1, 11, 3.4), QStringLiteral("CUPOM")).font(f7).right());
    d.add(Element::field(QRectF(13, 0.1, 16, 3.4), QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")).font(f7));
    d.add(Element::field(QRectF(29, 0.1, 12, 3.4), QStringLiteral("CODIGO_CLIENTE")).font(f7).right());
    // Long company names may wrap instead of being cut.
    d.add(Element::field(QRectF(42, 0.1, 87, 3.4), QStringLiteral("RAZAO_SOCIAL_CLIENTE")).font(f7).wrap(true));
    d.add(Element::field(QRectF(131, 0.1, 27, 3.4), QStringLiteral("VALOR"), mascara()).font(f7).right());
    d.add(Element::field(QRectF(160, 0.1, 36, 3.4), QStringLiteral("USUARIO_CRIACAO")).font(f7));

    // ---- summary: grand total and the summary per payment form, or the
    // notice that nothing was found
    rg::report::Band& s = r->summary;
    // Holds the total lines (1 to 6.5) and the nested table at 9 to 19.
    s.height = 22;
    s.add(Element::hline(0, 1, bw).visible(!vazio));
    s.add(Element::label(QRectF(60, 2, 70, 3.5), QStringLiteral("Total Geral")).font(f7).bold().right().visible(!vazio));
    s.add(Element::sum(QRectF(131, 2, 27, 3.5), QStringLiteral("VALOR"), mascara()).font(f7).bold().right().visible(!vazio));
    s.add(Element::hline(0, 6.5, bw).visible(!vazio));
    // Hidden when vazio. The notice takes the place of the total line at y 2.
    s.add(Element::subReport(QRectF(0, 9, 140, 10), resumoFormasPagamento(resumo)).visible(!vazio));
    s.add(Element::label(QRectF(0, 2, bw, 4.5), textoNadaEncontradoVendasECF()).size(9).bold().visible(vazio));

    // ---- page footer
    rg::report::Band& pf = r->pageFooter;
    pf.height = 6;
    rg::report::FontSpec f8;
    f8.pointSize = 8;
    pf.add(Element::hline(0, 0.5, bw));
    pf.add(Element::label(QRectF(0, 1.5, 50, 4), QStringLiteral("KESTRANI - Software")).font(f8));
    pf.add(Element::label(QRectF(62, 1.5, 13, 4), QStringLiteral("Usuário:")).font(f8));
    // Prints the row's connected-user column, or the caller's text when there is no row.
    pf.add(valorOuTexto(QRectF(75, 1.5, 45, 4), "USUARIO_CONECTADO", cabecalho.usuarioConectado).font(f8));
    pf.add(Element::label(QRectF(121, 1.5, 14, 4), QStringLiteral("Emissão:")).font(f8));
    pf.add(Element::system(QRectF(135, 1.5, 28, 4), rg::report::SystemVariable::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy hh:nn"))
               .font(f8));
    // Fills "%1 de %2" with the page number and the page count.
    pf.add(Element::system(QRectF(163, 1.5, bw - 163, 4), rg::report::SystemVariable::PageNofM,
                           QStringLiteral("Página %1 de %2"))
               .font(f8)
               .right());

    // before it prints: the current company's logo, loaded once
    auto carregado = std::make_shared<bool>(false);
    // The flag lives in a shared_ptr captured by value, so every copy of the lambda sees it. Once
    // set, later printings keep the first logo. When the logo element is missing or hidden the
    // flag stays false, and the next printing tries again.
    r->beforePrint = [rep, carregado] {
        if (*carregado) return;
        Element* logo = rep->pageHeader.find(QStringLiteral("logo"));
        if (!logo || !logo->isVisible) return;
        *carregado = true;
        logo->imageBytes = rg::framework::logoBytes();
    };
    return r;
}

} // namespace rg::reports
