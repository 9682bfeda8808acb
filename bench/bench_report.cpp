// Report engine throughput: a 10,000-row grouped report laid out and written to
// PDF, next to bare QPainter drawing the same texts on the same kind of writer.
#include "report/datapipeline.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/reportdef.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace rg::report;

namespace {

constexpr int kRows = 10000;
const QString kMask = QStringLiteral("#,0.00;-#,0.00");

struct Fixture {
    MemoryPipeline data{QStringList{"CODIGO_PDV", "NOME_PDV", "CODIGO_FORMA", "DESCRICAO_FORMA", "CUPOM",
                                    "EMISSAO", "CLIENTE", "VALOR"}};
    Report report;

    Fixture()
    {
        const char* formas[] = {"Dinheiro", "Cartão Crédito", "Cartão Débito", "Crediário", "PIX"};
        int n = 0;
        for (int p = 1; p <= 10; ++p) {
            for (int f = 1; f <= 5; ++f) {
                for (int k = 0; k < kRows / 50; ++k, ++n) {
                    const QString cliente = n % 9 == 0
                        ? QStringLiteral("Comércio de Alimentos São João da Boa Vista Ltda - filial %1 - "
                                         "entrega e retirada no depósito central").arg(n)
                        : QStringLiteral("Cliente Ágil %1").arg(n);
                    data.addRow({p, QStringLiteral("Caixa %1").arg(p), f, QString::fromUtf8(formas[f - 1]),
                                 100000 + n, QDate(2026, 1, 1).addDays(n % 28), cliente,
                                 (n % 7 == 0 ? -1 : 1) * (p * 1000 + f * 100 + k + 0.35)});
                }
            }
        }
        Report& r = report;
        r.page = PageSetup::a4Portrait(6.35);
        r.data = &data;
        const double w = r.page.bodyWidth();
        r.pageHeader.height = 20;
        r.pageHeader.add(Element::label(QRectF(44, 0, w - 44, 8), "Relação Vendas de ECF por Forma de Pagamento"))
            .size(14).bold().italic().right();
        r.pageHeader.add(Element::hline(0, 12, w));
        r.pageHeader.add(Element::label(QRectF(0, 14, 11, 4), "Cupom").size(7).right());
        r.pageHeader.add(Element::label(QRectF(13, 14, 20, 4), "Emissão").size(7));
        r.pageHeader.add(Element::label(QRectF(42, 14, 40, 4), "Cliente").size(7));
        r.pageHeader.add(Element::label(QRectF(131, 14, 27, 4), "Valor").size(7).right());
        r.pageHeader.add(Element::hline(0, 19, w));

        Group& gp = r.addGroup("pdv", "CODIGO_PDV");
        gp.startNewPage = true;
        gp.header.height = 5;
        gp.header.add(Element::label(QRectF(0, 0.5, 22, 4), "Ponto de Venda:").size(7).bold());
        gp.header.add(Element::field(QRectF(22, 0.5, 7, 4), "CODIGO_PDV").size(7).right());
        gp.header.add(Element::field(QRectF(33, 0.5, 60, 4), "NOME_PDV").size(7));
        gp.footer.height = 6;
        gp.footer.add(Element::hline(0, 0.5, w));
        gp.footer.add(Element::label(QRectF(60, 1, 50, 4), "SubTotal Ponto de Venda").size(7));
        gp.footer.add(Element::sum(QRectF(131, 1, 27, 4), "VALOR", kMask, SumScope::Group, "pdv").size(7).bold().right());

        Group& gf = r.addGroup("forma", "CODIGO_FORMA");
        gf.header.height = 5;
        gf.header.add(Element::box(QRectF(0, 0, w, 5), QColor(233, 233, 233)));
        gf.header.add(Element::label(QRectF(0, 0.5, 31, 4), "Forma de Pagamento:").size(7).bold());
        gf.header.add(Element::field(QRectF(31, 0.5, 5, 4), "CODIGO_FORMA").size(7).right());
        gf.header.add(Element::field(QRectF(40, 0.5, 60, 4), "DESCRICAO_FORMA").size(7));
        gf.footer.height = 5;
        gf.footer.add(Element::hline(131, 0.3, 27));
        gf.footer.add(Element::sum(QRectF(131, 0.8, 27, 4), "VALOR", kMask, SumScope::Group, "forma").size(7).bold().right());

        r.detail.height = 3.5;
        r.detail.add(Element::field(QRectF(0, 0, 11, 3.5), "CUPOM").size(7).right());
        r.detail.add(Element::field(QRectF(13, 0, 20, 3.5), "EMISSAO").size(7));
        r.detail.add(Element::field(QRectF(42, 0, 87, 3.5), "CLIENTE").size(7).wrap());
        r.detail.add(Element::field(QRectF(131, 0, 27, 3.5), "VALOR", kMask).size(7).right());

        r.summary.height = 6;
        r.summary.add(Element::label(QRectF(60, 1, 40, 4), "Total Geral").size(7).bold());
        r.summary.add(Element::sum(QRectF(131, 1, 27, 4), "VALOR", kMask).size(7).bold().right());

        r.pageFooter.height = 6;
        r.pageFooter.add(Element::hline(0, 0.5, w));
        r.pageFooter.add(Element::label(QRectF(0, 1.5, 50, 4), "KESTRANI - Software").size(8));
        r.pageFooter.add(Element::system(QRectF(100, 1.5, 40, 4), SystemVariable::PrintDateTime, "\"Emissão: \"dd/mm/yyyy hh:nn").size(8));
        r.pageFooter.add(Element::system(QRectF(150, 1.5, w - 150, 4), SystemVariable::PageNofM).size(8).right());
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void setPages(benchmark::State& state, int pages)
{
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}

// Layout and PDF output, the way a report is printed.
void BM_EngineToPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        auto doc = layoutReport(f.report);
        exportPdf(*doc, &buf);
        pages = doc->pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    setPages(state, pages);
}
BENCHMARK(BM_EngineToPdf)->Unit(benchmark::kMillisecond);

void BM_EngineLayoutOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) {
        auto doc = layoutReport(f.report);
        pages = doc->pageCount();
        benchmark::DoNotOptimize(doc.get());
    }
    setPages(state, pages);
}
BENCHMARK(BM_EngineLayoutOnly)->Unit(benchmark::kMillisecond);

// The same texts, fonts and places drawn straight with QPainter on a QPdfWriter:
// the floor that any engine pays for the PDF itself.
void BM_BareQPainterToPdf(benchmark::State& state)
{
    auto doc = layoutReport(fixture().report);
    struct Text {
        int font;
        QRectF rect;
        int flags;
        QString text;
    };
    std::vector<std::vector<Text>> pages(std::size_t(doc->pageCount()));
    for (int p = 0; p < doc->pageCount(); ++p) {
        for (const PageItem& item : doc->pages[std::size_t(p)].items) {
            if (const auto* t = std::get_if<TextItem>(&item))
                pages[std::size_t(p)].push_back({t->font, t->rect, t->flags, t->text});
        }
    }
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buf);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const double s = writer.resolution() / 25.4;
        std::vector<QFont> fonts;
        for (const FontSpec& f : doc->fonts) {
            QFont q(f.family);
            q.setPointSizeF(f.pointSize);
            q.setBold(f.bold);
            q.setItalic(f.italic);
            fonts.push_back(q);
        }
        QPainter painter(&writer);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            int cur = -1;
            for (const Text& t : pages[p]) {
                if (t.font != cur) {
                    painter.setFont(fonts[std::size_t(t.font)]);
                    cur = t.font;
                }
                painter.drawText(QRectF(t.rect.x() * s, t.rect.y() * s, t.rect.width() * s, t.rect.height() * s),
                                 t.flags, t.text);
            }
        }
        painter.end();
        benchmark::DoNotOptimize(bytes.size());
    }
    setPages(state, int(pages.size()));
}
BENCHMARK(BM_BareQPainterToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
