// PDF and printer output of a laid-out report, read back with poppler's tools.
#include "sample_report.h"

#include "report/document.h"
#include "report/layout.h"
#include "report/render.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rg::report;

namespace {

// Runs an external poppler tool and waits up to 60 seconds. A timeout or a non-zero exit only
// records a failure, and whatever stdout held is still returned, so the caller's own checks fail
// on it.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file)
{
    const QString info = run("pdfinfo", {file});
    // MultilineOption lets ^ and $ match at each line of pdfinfo's output.
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                      QRegularExpression::MultilineOption).match(info);
    EXPECT_TRUE(m.hasMatch()) << info.toStdString();
    // Without a match the capture is empty and toInt gives 0. That then fails the caller's page
    // count comparison.
    return m.captured(1).toInt();
}

// The text of one page, its runs of blanks squeezed to one.
QStringList pdfPageLines(const QString& file, int page)
{
    // Extracts a single page; -f and -l are 1-based and inclusive. -layout keeps each printed
    // line's columns on one text line, and "-" sends the text to stdout.
    const QString text = run("pdftotext", {"-layout", "-enc", "UTF-8", "-f", QString::number(page), "-l",
                                           QString::number(page), file, "-"});
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Collapses the column gaps to single spaces, so lines compare with the same strings as
        // the layout tests.
        line = line.simplified();
        if (!line.isEmpty() && line != QLatin1String("\f"))
            out << line;
    }
    return out;
}

int indexOf(const QStringList& lines, const QString& startsWith)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(startsWith))
            return i;
    }
    return -1;
}

class PdfOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sales = sample::makeSales(2, 3, 25, 60);
        report = sample::makeSalesReport(*sales);
        LayoutOptions o;
        // A fixed print time makes the footer text exact and predictable.
        o.printDateTime = QDateTime(QDate(2026, 3, 9), QTime(8, 5));
        doc = layoutReport(*report, o);
        file = dir.filePath("vendas.pdf");
        QString error;
        // A failed export aborts the test in SetUp, and the error text from exportPdf is shown.
        ASSERT_TRUE(exportPdf(*doc, file, &error)) << error.toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<sample::Sales> sales;
    std::shared_ptr<Report> report;
    std::shared_ptr<Document> doc;
    QString file;
};

TEST_F(PdfOutput, HasEveryPageWithSearchableAccentedText)
{
    const int n = doc->pageCount();
    ASSERT_GE(n, 4);
    EXPECT_EQ(pdfPages(file), n);
    for (int p = 1; p <= n; ++p) {
        const QStringList lines = pdfPageLines(file, p);
        ASSERT_FALSE(lines.isEmpty()) << "page " << p;
        EXPECT_EQ(lines.first(), QString::fromUtf8(sample::kTitle)) << "page " << p;
        EXPECT_EQ(lines.last(), QStringLiteral("KESTRANI - Software Emissão: 09/03/2026 08:05 Página %1 de %2")
                                    .arg(p)
                                    .arg(n));
    }
    const QString fonts = run("pdffonts", {file});
    // pdffonts must list the embedded DejaVuSans font used for the accented text.
    EXPECT_TRUE(fonts.contains("DejaVuSans")) << fonts.toStdString();
    // mid(2) skips pdffonts' column heading line and its dashed rule.
    for (const QString& line : fonts.split('\n').mid(2)) {
        if (!line.trimmed().isEmpty()) {
            // Columns emb, sub, uni: embedded, and mapped to Unicode so the text is searchable.
            EXPECT_TRUE(line.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+yes\\b")))
                << "font not embedded with a Unicode map: " << line.toStdString();
        }
    }
}

TEST_F(PdfOutput, ContinuationPagesRepeatGroupHeadersAndTotalsReadBack)
{
    // The first point of sale runs over two pages: the second opens with both
    // group headers again, then carries on with the rows.
    const QStringList p1 = pdfPageLines(file, 1);
    const QStringList p2 = pdfPageLines(file, 2);
    // Index 2 is the first body line, after the title and the column header.
    EXPECT_EQ(p1[2], QStringLiteral("Ponto de Venda: 1 - Caixa 1"));
    EXPECT_EQ(p1[3], QStringLiteral("Forma de Pagamento: 1 - Dinheiro"));
    ASSERT_GE(p2.size(), 5);
    EXPECT_EQ(p2[2], QStringLiteral("Ponto de Venda: 1 - Caixa 1"));
    EXPECT_TRUE(p2[3].startsWith(QStringLiteral("Forma de Pagamento: "))) << p2[3].toStdString();
    // Page two may continue with detail rows or open straight on a form total, when the break
    // falls just before it.
    EXPECT_TRUE(QRegularExpression("^\\d+ ").match(p2[4]).hasMatch() || p2[4].startsWith("Total Forma"))
        << p2[4].toStdString();

    // The second point of sale starts on a page of its own.
    int start2 = -1;
    // Stops at the first page whose first body line is the second point of sale's header.
    for (int p = 1; p <= doc->pageCount() && start2 < 0; ++p) {
        const QStringList lines = pdfPageLines(file, p);
        if (lines.size() > 2 && lines[2] == QStringLiteral("Ponto de Venda: 2 - Caixa 2"))
            start2 = p;
    }
    // It must start after page 2, because the first point of sale runs over pages 1 and 2.
    ASSERT_GT(start2, 2);
    const QStringList before = pdfPageLines(file, start2 - 1);
    EXPECT_GE(indexOf(before, "SubTotal Ponto de Venda"), 0) << "point of sale 1 closes before the break";

    double total = 0;
    double first = 0;
    for (const sample::SaleRow& r : sales->rows) {
        total += r.valor;
        if (r.pdv == 1)
            first += r.valor;
    }
    EXPECT_EQ(before[indexOf(before, "SubTotal Ponto de Venda")],
              QStringLiteral("SubTotal Ponto de Venda ") + sample::money(first));
    bool grand = false;
    // The grand total is searched only from the second point of sale's first page on.
    for (int p = start2; p <= doc->pageCount() && !grand; ++p) {
        const QStringList lines = pdfPageLines(file, p);
        const int i = indexOf(lines, "Total Geral");
        if (i >= 0) {
            EXPECT_EQ(lines[i], QStringLiteral("Total Geral ") + sample::money(total));
            grand = true;
        }
    }
    EXPECT_TRUE(grand);
}

TEST_F(PdfOutput, PrinterGetsTheChosenPageRange)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = dir.filePath("impresso.pdf");
    printer.setOutputFileName(out);
    printer.setPrintRange(QPrinter::PageRange);
    // Prints only pages 2 and 3 to a PDF file. The output's first page must still carry the
    // document's own page numbering.
    printer.setFromTo(2, 3);
    QString error;
    ASSERT_TRUE(printDocument(*doc, printer, &error)) << error.toStdString();
    EXPECT_EQ(pdfPages(out), 2);
    EXPECT_EQ(pdfPageLines(out, 1).last(),
              QStringLiteral("KESTRANI - Software Emissão: 09/03/2026 08:05 Página 2 de %1").arg(doc->pageCount()));
    EXPECT_EQ(pdfPageLines(out, 2).last(),
              QStringLiteral("KESTRANI - Software Emissão: 09/03/2026 08:05 Página 3 de %1").arg(doc->pageCount()));
}

TEST_F(PdfOutput, UnwritablePlaceIsReported)
{
    // Both parent directories are missing. exportPdf must fail and name the path in its error.
    const QString bad = dir.filePath("nao/existe/relatorio.pdf");
    QString error;
    EXPECT_FALSE(exportPdf(*doc, bad, &error));
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
}

} // namespace
