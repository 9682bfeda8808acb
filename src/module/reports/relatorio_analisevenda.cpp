/*
 * Builds the landscape sales-analysis layout. The page header prints the single general row's
 * payment totals, each kind's share of that row's TOTAL, and the print date. The summary holds
 * either a nested per-company table or the nothing-found notice. The general pipeline feeds the
 * main report and the per-company pipeline feeds the nested one from resumoPorLoja; both are only
 * referenced. Both tables use cabecalhoTabela for the same two-level heading and walk kColunas in
 * the same order, so each value sits under its heading. Every share goes through participacao,
 * which guards a near-zero whole.
 */
#include "reports/relatorio_analisevenda.h"

#include "framework/print_services.h"
#include "report/datapipeline.h"
#include "report/reportdef.h"
#include "report/valueformat.h"

#include <QColor>
#include <cmath>

namespace rg::reports {

namespace {

using rg::report::Element;
using rg::report::PrintContext;

// Used both as the document title and as the header label, so the two always read the same.
const char* const kTitulo = "Relatório de Análise de Venda";
// Marks every Total column, in the headings and in the value cells of both tables.
const QColor kOuro(238, 221, 130);
const QColor kCinzaPrograma(215, 215, 215);

// Pairs the UTF-8 heading printed in the table with the data column the value is read from.
struct Coluna {
    const char* titulo;
    const char* campo;
};
// The payment columns in print order; the first two sit under "Cartão".
const Coluna kColunas[] = {
    {"Crédito", "CREDITO"}, {"Débito", "DEBITO"}, {"Convênio", "CONVENIO"}, {"Dinheiro", "DINHEIRO"},
    {"Cheque", "CHEQUE"},   {"Ticket", "TICKET"}, {"Voucher", "VOUCHER"},   {"PIX", "PIX"},
    {"Boleto", "BOLETO"},   {"A Prazo", "APRAZO"},
};

// Uses the same mask as the field cells of the company table, so both tables format numbers alike.
QString valor(double v) { return rg::report::formatNumber(QStringLiteral("#,0.00;-#,0.00"), v); }

// A missing column or an SQL null reads as 0.0, so a payment kind without sales prints a zero
// value and a zero share.
double numero(const PrintContext& ctx, const QString& campo)
{
    const QVariant v = ctx.value(campo);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// Sets only the size and the weight; every other attribute keeps the FontSpec default.
rg::report::FontSpec fonte(double pt, bool negrito = false)
{
    rg::report::FontSpec f;
    f.pointSize = pt;
    f.bold = negrito;
    return f;
}

// The common look of every table cell: a thin black frame, small padding and vertical centring.
Element celula(Element e) { return e.frame(Qt::black, 0.5).padding(0.8).valign(rg::report::VAlign::Center); }

// Bold 8-point centred heading cell; the text is decoded as UTF-8 because the headings carry
// accented letters.
Element titulo(double x, double y, double w, double h, const char* texto)
{
    return celula(Element::label(QRectF(x, y, w, h), QString::fromUtf8(texto)).font(fonte(8, true)).center());
}

// The heading row: first the caption of the row, then "Cartão" over the
// first two payment columns, the other columns, and the closing captions.
// Returns the x after the payment columns.
double cabecalhoTabela(rg::report::Band& b, double y, double primeira, double largura, const char* legenda)
{
    // Rows are 4.5 high, so the caption and the columns outside "Cartão" span 9. This matches the
    // 9-high Total and Contribuição headings the callers add; with y = 7 the heading fills 7 to
    // 16.
    const double h = 4.5;
    b.add(titulo(0, y, primeira, 2 * h, legenda));
    double x = primeira;
    b.add(titulo(x, y, 2 * largura, h, "Cartão"));
    for (int i = 0; i < 10; ++i) {
        // Only Crédito and Débito take half height under "Cartão"; with largura 21 the "Cartão"
        // cell spans 42, exactly their two widths.
        const bool cartao = i < 2;
        b.add(titulo(x, cartao ? y + h : y, largura, cartao ? h : 2 * h, kColunas[i].titulo));
        x += largura;
    }
    // Example: primeira 46 and largura 21 give 46 + 10 × 21 = 256, where the caller places Total.
    return x;
}

// Returns a shared_ptr because the layout is handed to a subReport element. totalLojas is captured
// by value when the layout is built, so every row's contribution is measured against that one
// figure.
std::shared_ptr<rg::report::Report> resumoPorLoja(rg::report::DataPipeline* resumo, double largura, double totalLojas)
{
    auto r = std::make_shared<rg::report::Report>();
    r->data = resumo;
    // Widths add up to 52 + 10 × 18.5 + 23 + 23 = 283.
    const double lojas = 52, coluna = 18.5, total = 23, contribuicao = 23;
    (void)largura;

    rg::report::Band& t = r->title;
    // Covers the caption at 1 to 6 and the two-level heading at 7 to 16.
    t.height = 16.5;
    t.add(Element::label(QRectF(0, 1, 120, 5), QStringLiteral("Resumo por Loja")).font(fonte(10, true)));
    double x = cabecalhoTabela(t, 7, lojas, coluna, "Lojas");
    t.add(titulo(x, 7, total, 9, "Total").fill(kOuro));
    t.add(titulo(x + total, 7, contribuicao, 9, "Contribuição"));

    rg::report::Band& d = r->detail;
    d.height = 5;
    d.add(celula(Element::field(QRectF(0, 0, lojas, 5), QStringLiteral("EMPRESA")).font(fonte(8))));
    x = lojas;
    // Walks kColunas in the same order and with the same width as cabecalhoTabela, which keeps
    // each value under its heading.
    for (const Coluna& c : kColunas) {
        d.add(celula(Element::field(QRectF(x, 0, coluna, 5), QString::fromLatin1(c.campo), QStringLiteral("#,0.00;-#,0.00"))
                         .font(fonte(8))
                         .right()));
        x += coluna;
    }
    d.add(celula(Element::field(QRectF(x, 0, total, 5), QStringLiteral("TOTAL"), QStringLiteral("#,0.00;-#,0.00"))
                     .font(fonte(8))
                     .right()
                     .fill(kOuro)));
    // Example: a row with TOTAL 250 and totalLojas 1000 prints the share of 25 through the "0.00
    // %" mask.
    d.add(celula(Element::computed(QRectF(x + total, 0, contribuicao, 5),
                                   [totalLojas](const PrintContext& ctx) {
                                       return participacao(numero(ctx, QStringLiteral("TOTAL")), totalLojas);
                                   })
                     .font(fonte(8))
                     .right()));
    return r;
}

} // namespace

// A whole below 0.005 in magnitude is treated as zero, so a total that prints as 0,00 gives a 0
// share instead of a division by a near-zero value. Example: 30 of 120 gives 25.
QString participacao(double parte, double todo)
{
    const double v = std::abs(todo) < 0.005 ? 0.0 : parte * 100.0 / todo;
    return rg::report::formatNumber(QStringLiteral("0.00 %"), v);
}

QString textoNadaEncontradoAnaliseVenda() { return QStringLiteral("Nenhuma venda encontrada no período."); }

std::unique_ptr<rg::report::Report> relatorioAnaliseVenda(rg::report::DataPipeline* geral, rg::report::DataPipeline* resumo,
                                                          const CabecalhoAnaliseVenda& cabecalho, double totalLojas,
                                                          bool vazio)
{
    // rep points at the Report owned by the returned unique_ptr. Moving the pointer does not move
    // that object, so the beforePrint lambda stays valid while the layout lives.
    auto r = std::make_unique<rg::report::Report>();
    rg::report::Report* rep = r.get();
    r->documentTitle = QString::fromUtf8(kTitulo);
    r->page = rg::report::PageSetup::a4Landscape(6.35);
    r->data = geral;
    const double bw = r->page.bodyWidth();

    // ---- page header: everything of the general totals
    rg::report::Band& h = r->pageHeader;
    // Holds the logo (0 to 16), the company and period lines, and the table, whose share row ends
    // at 43 + 5 = 48.
    h.height = 50;
    // Starts with no bytes; the name lets beforePrint find it and fill in the logo at print time.
    h.add(Element::image(QRectF(0, 0, 42, 16), QByteArray()).named(QStringLiteral("logo")));
    h.add(Element::label(QRectF(100, 3, bw - 100, 8), QString::fromUtf8(kTitulo)).size(14).bold().right());
    h.add(Element::hline(0, 17, bw));
    h.add(Element::label(QRectF(0, 18.5, 16, 4), QStringLiteral("Empresa:")).font(fonte(8)).italic());
    h.add(Element::label(QRectF(16, 18.5, 180, 4), cabecalho.empresa).font(fonte(8)).italic());
    h.add(Element::label(QRectF(0, 22.5, 16, 4), QStringLiteral("Período:")).font(fonte(8)).italic());
    h.add(Element::label(QRectF(16, 22.5, 180, 4), cabecalho.periodo).font(fonte(8)).italic());
    // A fixed tag printed in a grey box at the right of the company lines.
    h.add(Element::label(QRectF(bw - 24, 19, 24, 6.5), QStringLiteral("PDV014"))
              .font(fonte(9, true))
              .center()
              .valign(rg::report::VAlign::Center)
              .fill(kCinzaPrograma));
    h.add(Element::hline(0, 27.5, bw));

    // The table widths add up to 46 + 10 × 21 + 28 = 284.
    const double primeira = 46, coluna = 21, total = 28, y0 = 29;
    double x = cabecalhoTabela(h, y0, primeira, coluna, "Data Emissão do Relatório");
    h.add(titulo(x, y0, total, 9, "Total").fill(kOuro));
    // the values
    const double yv = y0 + 9;
    // The first value cell holds the print date and time, under "Data Emissão do Relatório".
    h.add(celula(Element::system(QRectF(0, yv, primeira, 5), rg::report::SystemVariable::PrintDateTime,
                                 QStringLiteral("dd/mm/yyyy hh:nn"))
                     .font(fonte(8))
                     .center()));
    x = primeira;
    for (const Coluna& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // campo is copied into each lambda, so every cell reads its own column rather than the
        // loop's last one.
        h.add(celula(Element::computed(QRectF(x, yv, coluna, 5),
                                       [campo](const PrintContext& ctx) { return valor(numero(ctx, campo)); })
                         .font(fonte(8))
                         .right()));
        x += coluna;
    }
    // The gold fill of this cell is applied by the print hook on each printing instead of through
    // fill().
    h.add(celula(Element::computed(QRectF(x, yv, total, 5),
                                   [](const PrintContext& ctx) { return valor(numero(ctx, QStringLiteral("TOTAL"))); })
                     .font(fonte(8))
                     .right())
              .named(QStringLiteral("totalGeral"))
              .onPrint([](rg::report::ElementState& st, const PrintContext&) { st.fillColor = kOuro; }));
    // the shares: each kind's part of the general total
    const double yp = yv + 5;
    h.add(celula(Element::label(QRectF(0, yp, primeira, 5), QStringLiteral("Participação")).font(fonte(8, true)).center()));
    x = primeira;
    for (const Coluna& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        h.add(celula(Element::computed(QRectF(x, yp, coluna, 5),
                                       [campo](const PrintContext& ctx) {
                                           // Example: CREDITO 300 with TOTAL 1200 prints the share
                                           // of 25; a zero TOTAL prints 0.
                                           return participacao(numero(ctx, campo), numero(ctx, QStringLiteral("TOTAL")));
                                       })
                         .font(fonte(8, true))
                         .right()));
        x += coluna;
    }
    // An empty gold cell under Total keeps the column's colour through the share row.
    h.add(celula(Element::label(QRectF(x, yp, total, 5), QString())).fill(kOuro));

    // ---- summary: the table per company, or the notice that nothing was found
    rg::report::Band& s = r->summary;
    s.height = 12;
    // The table and the notice share the same place; the opposite visibility flags let only one of
    // them print. The nested layout is built even when vazio.
    s.add(Element::subReport(QRectF(0, 3, bw, 8), resumoPorLoja(resumo, bw, totalLojas)).visible(!vazio));
    s.add(Element::label(QRectF(0, 3, bw, 5), textoNadaEncontradoAnaliseVenda()).size(9).bold().visible(vazio));

    // ---- page footer
    rg::report::Band& pf = r->pageFooter;
    pf.height = 6;
    pf.add(Element::hline(0, 0.5, bw));
    pf.add(Element::label(QRectF(0, 1.5, 50, 4), QStringLiteral("KESTRANI Software")).font(fonte(8)));
    pf.add(Element::label(QRectF(100, 1.5, 13, 4), QStringLiteral("Usuário:")).font(fonte(8)));
    pf.add(Element::label(QRectF(113, 1.5, 50, 4), cabecalho.usuario).font(fonte(8)));
    pf.add(Element::label(QRectF(180, 1.5, 14, 4), QStringLiteral("Emissão:")).font(fonte(8)));
    pf.add(Element::system(QRectF(194, 1.5, 28, 4), rg::report::SystemVariable::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy hh:nn"))
               .font(fonte(8)));
    pf.add(Element::label(QRectF(bw - 26, 1.5, 13, 4), QStringLiteral("Página:")).font(fonte(8)).right());
    pf.add(Element::system(QRectF(bw - 12, 1.5, 12, 4), rg::report::SystemVariable::PageNumber).font(fonte(8)));

    // before each printing: the current company's logo
    r->beforePrint = [rep] {
        Element* logo = rep->pageHeader.find(QStringLiteral("logo"));
        // Reads the logo again on every printing, so a change of company between printings is
        // shown. A missing or hidden logo element is left alone.
        if (logo && logo->isVisible) logo->imageBytes = rg::framework::logoBytes();
    };
    return r;
}

} // namespace rg::reports
