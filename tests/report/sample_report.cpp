/*
 * Builds the fixtures the report-engine tests run on. makeSales generates sale rows into two
 * in-memory pipelines: one for the detail rows and one with a total per payment form.
 * makeSalesReport lays out a banded report over those pipelines, with a page header and footer,
 * two nested groups and a summary that embeds a sub-report. money and pageLines let tests check
 * the output independently: one formats amounts, the other reads a rendered page back as lines of
 * text. The report keeps raw pointers into the Sales object, so Sales must be built first and kept
 * alive while the report is used.
 */
#include "sample_report.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace rg::report;

namespace sample {

QString pdvName(int pdv)
{
    return QStringLiteral("Caixa %1").arg(pdv);
}

QString formaName(int forma)
{
    static const char* names[] = {"Dinheiro", "Cartão Crédito", "Cartão Débito", "Crediário",
                                  "Cheque", "PIX"};
    // Maps codes 1..6 onto the six names and wraps after that. For example, forma 8 gives index (8
    // - 1) % 6 = 1, "Cartão Crédito". Codes must be at least 1.
    return QString::fromUtf8(names[(forma - 1) % 6]);
}

QString longCustomer(int cupom)
{
    return QStringLiteral("Comércio de Alimentos São João da Boa Vista Ltda - filial %1 - "
                          "atendimento em balcão, entrega e retirada no depósito central")
        .arg(cupom);
}

std::unique_ptr<Sales> makeSales(int pdvs, int formas, int perGroup, int extraResumo)
{
    auto s = std::make_unique<Sales>();
    s->data.setFieldNames({"CODIGO_PDV", "NOME_PDV", "CODIGO_FORMA", "DESCRICAO_FORMA", "CUPOM",
                           "CLIENTE", "VALOR"});
    // Accumulates the signed total of each payment form across all points of sale. std::map
    // iterates keys in ascending order, so the summary rows come out with form 1 first.
    std::map<int, double> perForma;
    // Running row count starting at 1, shared across all groups. It drives the coupon numbers and
    // the every-11th and every-7th patterns.
    int n = 0;
    for (int p = 1; p <= pdvs; ++p) {
        for (int f = 1; f <= formas; ++f) {
            for (int k = 0; k < perGroup; ++k) {
                ++n;
                SaleRow r;
                r.pdv = p;
                r.forma = f;
                // Coupons are unique and ascending within the generated order: 1001, 1002, and so
                // on.
                r.cupom = 1000 + n;
                r.cliente = n % 11 == 0 ? longCustomer(r.cupom) : QStringLiteral("Cliente Ágil %1").arg(n);
                // The amount shows where the row came from. For example, pdv 2, forma 3, k 4 gives
                // 2000 + 300 + 4 + 0.35 = 2304.35. The amount is negated whenever n is a multiple
                // of 7.
                r.valor = (n % 7 == 0 ? -1 : 1) * (p * 1000 + f * 100 + k + 0.35);
                s->rows.push_back(r);
                // Values go in the column order set by setFieldNames above, with display names
                // added for the point of sale and the form.
                s->data.addRow({r.pdv, pdvName(p), r.forma, formaName(f), r.cupom, r.cliente, r.valor});
                perForma[f] += r.valor;
            }
        }
    }
    s->resumo.setFieldNames({"DESCRICAO", "VALOR"});
    for (const auto& [f, v] : perForma)
        s->resumoRows.emplace_back(formaName(f), v);
    // Extra rows with amounts i * 10.5 (10.5, 21.0, and so on) follow the form totals. They let
    // tests lengthen the sub-report.
    for (int i = 1; i <= extraResumo; ++i)
        s->resumoRows.emplace_back(QStringLiteral("Convênio %1").arg(i), i * 10.5);
    // The resumo pipeline is filled from resumoRows, so both hold the same rows in the same order.
    for (const auto& [d, v] : s->resumoRows)
        s->resumo.addRow({d, v});
    return s;
}

namespace {

QByteArray logoPng()
{
    // An 84x32-pixel blue image with a white rectangle, saved as PNG bytes and used as the logo
    // content.
    QImage img(84, 32, QImage::Format_RGB32);
    img.fill(QColor(20, 60, 140));
    QPainter p(&img);
    p.fillRect(10, 8, 30, 16, Qt::white);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A mask with a positive and a negative section. The value-format tests expect this mask to turn
// 1234.5 into "1.234,50" and -1234.5 into "-1.234,50".
const QString kMask = QStringLiteral("#,0.00;-#,0.00");

} // namespace

std::shared_ptr<Report> makeSalesReport(Sales& s)
{
    auto r = std::make_shared<Report>();
    r->documentTitle = QString::fromUtf8(kTitle);
    // A4 portrait with 6.35 margins. The header's kFooterTop is 297 - 6.35 - 6.0, i.e. page height
    // minus margin minus this report's 6-high page footer. w is the body width used for full-width
    // rules.
    r->page = PageSetup::a4Portrait(6.35);
    // A raw pointer into s, so s must outlive the report.
    r->data = &s.data;
    const double w = r->page.bodyWidth();

    Band& ph = r->pageHeader;
    ph.height = 24;
    ph.add(Element::image(QRectF(0, 0, 42, 16), logoPng()));
    ph.add(Element::label(QRectF(44, 0, w - 44, 8), QString::fromUtf8(kTitle)))
        .size(14).bold().italic().right();
    ph.add(Element::hline(0, 17, w));
    // The column captions sit at x 0, 42 and 131, the same x positions as the detail fields they
    // label.
    ph.add(Element::label(QRectF(0, 19, 11, 4), QStringLiteral("Cupom")).size(7).right());
    ph.add(Element::label(QRectF(42, 19, 40, 4), QStringLiteral("Cliente")).size(7));
    ph.add(Element::label(QRectF(131, 19, 27, 4), QStringLiteral("Valor")).size(7).right());
    ph.add(Element::hline(0, 23.5, w));

    // The outer group breaks on CODIGO_PDV, and startNewPage sends each point of sale to its own
    // page. makeSales emits rows ordered by point of sale and then form, which matches the order
    // the groups are added in.
    Group& gp = r->addGroup(QStringLiteral("pdv"), QStringLiteral("CODIGO_PDV"));
    gp.startNewPage = true;
    gp.header.height = 5;
    gp.header.add(Element::label(QRectF(0, 0.5, 22, 4), QStringLiteral("Ponto de Venda:")).size(7).bold());
    gp.header.add(Element::field(QRectF(22, 0.5, 7, 4), QStringLiteral("CODIGO_PDV")).size(7).right());
    gp.header.add(Element::label(QRectF(30, 0.5, 2, 4), QStringLiteral("-")).size(7));
    gp.header.add(Element::field(QRectF(33, 0.5, 60, 4), QStringLiteral("NOME_PDV")).size(7));
    gp.footer.height = 6;
    gp.footer.add(Element::hline(0, 0.5, w));
    gp.footer.add(Element::label(QRectF(60, 1, 50, 4), QStringLiteral("SubTotal Ponto de Venda")).size(7));
    // Scoped to group "pdv", so this subtotal covers only the current point of sale.
    gp.footer.add(Element::sum(QRectF(131, 1, 27, 4), QStringLiteral("VALOR"), kMask,
                               SumScope::Group, QStringLiteral("pdv")).size(7).bold().right());

    // Added second, after "pdv", and breaks on CODIGO_FORMA within each point of sale.
    Group& gf = r->addGroup(QStringLiteral("forma"), QStringLiteral("CODIGO_FORMA"));
    gf.header.height = 5;
    gf.header.add(Element::box(QRectF(0, 0, w, 5), QColor(233, 233, 233)));
    gf.header.add(Element::label(QRectF(0, 0.5, 31, 4), QStringLiteral("Forma de Pagamento:")).size(7).bold());
    gf.header.add(Element::field(QRectF(31, 0.5, 5, 4), QStringLiteral("CODIGO_FORMA")).size(7).right());
    gf.header.add(Element::label(QRectF(37, 0.5, 2, 4), QStringLiteral("-")).size(7));
    gf.header.add(Element::field(QRectF(40, 0.5, 60, 4), QStringLiteral("DESCRICAO_FORMA")).size(7));
    gf.footer.height = 5;
    gf.footer.add(Element::hline(131, 0.3, 27));
    gf.footer.add(Element::label(QRectF(100, 0.8, 25, 4), QStringLiteral("Total Forma:")).size(7));
    gf.footer.add(Element::sum(QRectF(131, 0.8, 27, 4), QStringLiteral("VALOR"), kMask,
                               SumScope::Group, QStringLiteral("forma")).size(7).bold().right());

    Band& d = r->detail;
    d.height = 4;
    d.add(Element::field(QRectF(0, 0, 11, 4), QStringLiteral("CUPOM")).size(7).right());
    // Only this field wraps, so the names from longCustomer (every 11th row) can run past the
    // 87-unit width onto further lines.
    d.add(Element::field(QRectF(42, 0, 87, 4), QStringLiteral("CLIENTE")).size(7).wrap());
    d.add(Element::field(QRectF(131, 0, 27, 4), QStringLiteral("VALOR"), kMask).size(7).right());

    // The sub-report has its own pipeline (s.resumo) and its own bands. It is not registered as a
    // group of the main report.
    auto resumo = std::make_shared<Report>();
    resumo->data = &s.resumo;
    resumo->title.height = 6;
    resumo->title.add(Element::label(QRectF(0, 0.5, 100, 5), QStringLiteral("Resumo por Formas de Pagamento"))
                          .size(9).bold());
    resumo->columnHeader.height = 5;
    resumo->columnHeader.add(Element::label(QRectF(2, 0, 60, 4), QStringLiteral("Descrição")).size(8));
    resumo->columnHeader.add(Element::label(QRectF(108, 0, 25, 4), QStringLiteral("Valor")).size(8).right());
    resumo->columnHeader.add(Element::hline(0, 4.5, 131));
    resumo->detail.height = 4;
    resumo->detail.add(Element::field(QRectF(2, 0, 106, 4), QStringLiteral("DESCRICAO")).size(8));
    resumo->detail.add(Element::field(QRectF(108, 0, 25, 4), QStringLiteral("VALOR"), kMask).size(8).right());
    resumo->summary.height = 6;
    resumo->summary.add(Element::hline(0, 0.5, 131));
    resumo->summary.add(Element::label(QRectF(2, 1, 30, 4), QStringLiteral("Total")).size(8));
    // A sum without a scope or group name, unlike the group footers: this totals VALOR over the
    // whole resumo pipeline.
    resumo->summary.add(Element::sum(QRectF(108, 1, 25, 4), QStringLiteral("VALOR"), kMask).size(8).right());

    Band& sm = r->summary;
    // The band is 16 high: the grand total sits at 1, a rule at 6, the sub-report slot at 8 (4
    // high) and the closing label at 12.5.
    sm.height = 16;
    sm.add(Element::hline(0, 0.5, w));
    sm.add(Element::label(QRectF(60, 1, 40, 4), QStringLiteral("Total Geral")).size(7).bold());
    // No scope here either, so this sums VALOR over every detail row of the report.
    sm.add(Element::sum(QRectF(131, 1, 27, 4), QStringLiteral("VALOR"), kMask).size(7).bold().right());
    sm.add(Element::hline(0, 6, w));
    sm.add(Element::subReport(QRectF(0, 8, 140, 4), resumo));
    sm.add(Element::label(QRectF(0, 12.5, 60, 3.5), QStringLiteral("Fim do relatório")).size(7).italic());

    Band& pf = r->pageFooter;
    pf.height = 6;
    pf.add(Element::hline(0, 0.5, w));
    pf.add(Element::label(QRectF(0, 1.5, 50, 4), QStringLiteral("KESTRANI - Software")).size(8));
    pf.add(Element::label(QRectF(100, 1.5, 14, 4), QStringLiteral("Emissão:")).size(8));
    pf.add(Element::system(QRectF(114, 1.5, 30, 4), SystemVariable::PrintDateTime).size(8));
    // Spans from x 150 to the right edge of the body, with the page number text right-aligned.
    pf.add(Element::system(QRectF(150, 1.5, w - 150, 4), SystemVariable::PageNofM).size(8).right());
    return r;
}

QString money(double v)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Formats the absolute value and adds the sign by hand. A minus is added only when the amount
    // rounds to at least one cent, so -0.004 gives "0,00" rather than "-0,00", and -1234.5 gives
    // "-1.234,50".
    QString t = br.toString(std::fabs(v), 'f', 2);
    return (v < 0 && std::round(std::fabs(v) * 100) != 0) ? QLatin1Char('-') + t : t;
}

std::vector<Line> pageLines(const Document& doc, int page)
{
    struct Piece {
        QRectF r;
        QString t;
    };
    std::vector<Piece> pieces;
    // at() throws std::out_of_range for a page number outside doc.pages.
    for (const PageItem& item : doc.pages.at(std::size_t(page)).items) {
        // Only text items with non-empty text are collected. All other item kinds are skipped.
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (!t->text.isEmpty())
                pieces.push_back({t->rect, t->text});
        }
    }
    // Sorts top to bottom, treating tops within 0.01 as equal, then left to right. stable_sort
    // keeps document order for pieces at the same position.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        if (std::abs(a.r.top() - b.r.top()) > 0.01)
            return a.r.top() < b.r.top();
        return a.r.left() < b.r.left();
    });
    std::vector<Line> lines;
    for (const Piece& p : pieces) {
        // A piece joins the current line when its top is within 0.01 of the line's top, and the
        // line's bottom grows to the lowest piece. For example, the header captions at top 19 (x
        // 0, 42, 131) become "Cupom Cliente Valor".
        if (!lines.empty() && std::abs(lines.back().top - p.r.top()) <= 0.01) {
            lines.back().text += QLatin1Char(' ') + p.t;
            lines.back().bottom = std::max(lines.back().bottom, p.r.bottom());
        } else {
            lines.push_back({p.r.top(), p.r.bottom(), p.t});
        }
    }
    return lines;
}

} // namespace sample
