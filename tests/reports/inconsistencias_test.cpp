// The printed list of the accounting inconsistencies: what "&Imprime" sends
// to the printer, and the same list from the command line.
#include "corpus_check.h"
#include "demo_database.h"
#include "schema/erp.h"
#include "pdf_check.h"

#include "framework/print_services.h"
#include "framework/relatorio_inconsistencia.h"
#include "reports/report_command.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"

#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>

using rg::framework::TF_ProcessarContabilizacaoInconsistencia;

namespace {

// The prefix is 47 characters and the filler 240, so the closing marker begins at character 288,
// past the first 250; finding the marker in the printed text shows the description was not cut
// short.
const QString kLongText = QStringLiteral("Conta contábil não encontrada para o histórico ") + QString(240, QLatin1Char('x')) +
                          QStringLiteral(" FIM-DA-DESCRICAO");

// Inserts two rows for different company codes, with the later date inserted first, so the date
// order checked in the output cannot come from insertion order; the long description goes in as
// the bound parameter d.
void insertRows(rg::sql::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                             "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES "
                             "(1, TO_DATE('05/03/2026','DD/MM/YYYY'), 'NF-123', 'NFE', '000123', :d)"),
              {{QStringLiteral("d"), kLongText}});
    c.execute(QStringLiteral("INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                             "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES "
                             "(2, TO_DATE('04/03/2026','DD/MM/YYYY'), 'CX-9', 'NFCE', '000777', 'Centro de custo inativo')"));
}

// Fixture on the shared demo database; TearDown empties the static service hooks before the base
// teardown, so stubs installed by one test do not reach the next.
class Inconsistencias : public rg::test::DemoDatabase {
protected:
    void TearDown() override
    {
        TF_ProcessarContabilizacaoInconsistencia::services() = {};
        rg::framework::printServices() = {};
        DemoDatabase::TearDown();
    }
};

TEST_F(Inconsistencias, ImprimeSendsTheListStraightToThePrinter)
{
    insertRows(*conn);
    auto& s = TF_ProcessarContabilizacaoInconsistencia::services();
    // Stubbed company name and server time; the expected company line and the period "05/03/2026 a
    // 05/03/2026" match these stubbed values.
    s.nomeEmpresaAtual = [] { return QStringLiteral("SUPERMERCADO MODELO LTDA"); };
    s.dataHoraServidor = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 30)); };
    // Installed before the screen is built; the test then requires the print button to be enabled.
    rg::framework::installInconsistenciaPrinting();
    const QString pdf = scratch(QStringLiteral("inconsistencias.pdf"));
    // The hook receives the printer before output and turns it into a PDF writer in the scratch
    // folder, so no physical printer is needed and the result can be read back.
    rg::framework::printServices().preparePrinter = [pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };

    TF_ProcessarContabilizacaoInconsistencia screen;
    ASSERT_TRUE(screen.B_Imprime->isEnabled());
    // Printing completes within the click: the file is checked right after it returns.
    screen.B_Imprime->click();
    ASSERT_TRUE(QFile::exists(pdf));

    const QString text = rg::test::pdfText(pdf);
    // Newlines become spaces so phrases that the PDF extraction splits across lines still match as
    // one string.
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const char* t : {"Relação Inconsistências Contabilização", "Empresa:", "SUPERMERCADO MODELO LTDA", "Período:",
                          "05/03/2026 a 05/03/2026", "Chave", "Espécie", "Documento", "Descrição", "NF-123", "000123",
                          "CX-9", "NFCE", "Centro de custo inativo", "04/03/2026", "Vorta - Sistemas Corporativos - RB",
                          "Emissão:", "Pag.:"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(t))) << t;
    // the whole description, not the grid's first 250 characters
    // (the marker may be wrapped at a hyphen, which the text extraction drops)
    EXPECT_TRUE(QString(flat).remove(u'-').remove(u' ').contains(QStringLiteral("FIMDADESCRICAO"))) << flat.toStdString();
    // ordered by date: the 4th before the 5th
    EXPECT_LT(text.indexOf(QStringLiteral("CX-9")), text.indexOf(QStringLiteral("NF-123")));
}

// No service stubs are set here; the output path points into a folder that does not exist, so
// writing the PDF fails, and calling the print routine directly must surface that as an exception.
TEST_F(Inconsistencias, PrinterFailureReachesTheErrorPath)
{
    insertRows(*conn);
    rg::framework::printServices().preparePrinter = [](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QStringLiteral("/nonexistent-folder/x.pdf"));
    };
    TF_ProcessarContabilizacaoInconsistencia screen;
    EXPECT_ANY_THROW(rg::framework::imprimeInconsistencias(screen));
}

// The command line, on a database file of its own.
class ReportCommand : public ::testing::Test {
protected:
    // Each test gets its own fresh database file, which the command opens itself from the --db
    // option.
    void SetUp() override { dbFile = rg::test::freshDemoFile(); }
    // The file belongs to the test, so only the static hooks are emptied.
    void TearDown() override
    {
        TF_ProcessarContabilizacaoInconsistencia::services() = {};
        rg::framework::printServices() = {};
    }
    // Output paths go to the shared scratch folder.
    QString out(const QString& name) const { return QDir(rg::test::scratchDir()).filePath(name); }
    QString dbFile;
};

TEST_F(ReportCommand, RendersTheInconsistencyListOfTheDatabase)
{
    {
        // The rows are written through a connection whose lifetime ends with this block, before
        // the command opens the same file.
        auto c = rg::erp::open(dbFile);
        insertRows(*c);
    }
    QString empresa;
    {
        auto c = rg::erp::open(dbFile);
        // The expected company is read as the header presents it, uppercased and for the current
        // company, so the check does not depend on the demo data's wording.
        auto r = c->query(QStringLiteral(
            "SELECT UPPER(RAZAO_SOCIAL) FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = VORTA.PKG_VORTA.GET_EMPRESA"));
        ASSERT_FALSE(r.rows.empty());
        empresa = r.rows[0][0].toString();
    }
    const QString pdf = out(QStringLiteral("cli-inconsistencias.pdf"));
    // Arguments are the subcommand, the report name, then option and value pairs; status 0 means
    // the PDF was written.
    ASSERT_EQ(rg::reports::runReportCommand({QStringLiteral("report"), QStringLiteral("inconsistencias"), QStringLiteral("--db"),
                                             dbFile, QStringLiteral("--pdf"), pdf}),
              0);
    const QString flat = rg::test::pdfText(pdf).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(flat.contains(empresa)) << empresa.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("NF-123")));
    EXPECT_TRUE(QString(flat).remove(u'-').remove(u' ').contains(QStringLiteral("FIMDADESCRICAO")));
}

TEST_F(ReportCommand, ListsATableOrAQuery)
{
    // Held for the whole test, covering all three command runs.
    rg::test::OwnStatements own; // the table and the statement come from the command line
    const QString pdf = out(QStringLiteral("cli-listagem.pdf"));
    ASSERT_EQ(rg::reports::runReportCommand({QStringLiteral("listagem"), QStringLiteral("--db"), dbFile,
                                             QStringLiteral("--table"), QStringLiteral("VORTA_FIS.EMPRESA"),
                                             QStringLiteral("--caption"), QStringLiteral("Empresas"),
                                             QStringLiteral("--pdf"), pdf}),
              0);
    const QString text = rg::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Empresas")));
    EXPECT_TRUE(text.contains(QStringLiteral("CODIGO_EMPRESA")));
    // more columns than a landscape page holds: the page turned, some were left out
    const QSizeF size = rg::test::pdfPageSize(pdf);
    EXPECT_GT(size.width(), size.height());
    // ATIVA is expected among the columns left out.
    EXPECT_FALSE(text.contains(QStringLiteral("ATIVA")));

    const QString pdf2 = out(QStringLiteral("cli-sql.pdf"));
    // Two columns and no --caption: the title falls back to "Listagem Consulta" and the page stays
    // portrait, height greater than width; the leading block comment does not stop the statement
    // being accepted.
    ASSERT_EQ(rg::reports::runReportCommand({QStringLiteral("listagem"), QStringLiteral("--db"), dbFile,
                                             QStringLiteral("--sql"),
                                             QStringLiteral("/*PRG# 1*/ SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VORTA_FIS.EMPRESA"),
                                             QStringLiteral("--pdf"), pdf2}),
              0);
    const QString text2 = rg::test::pdfText(pdf2);
    EXPECT_TRUE(text2.contains(QStringLiteral("Listagem Consulta")));
    EXPECT_TRUE(text2.contains(QStringLiteral("RAZAO_SOCIAL")));
    EXPECT_GT(rg::test::pdfPageSize(pdf2).height(), rg::test::pdfPageSize(pdf2).width());

    // check-box columns named on the command line print as words
    const QString pdf3 = out(QStringLiteral("cli-flags.pdf"));
    // The flag list is given in mixed case with a space after the comma.
    ASSERT_EQ(rg::reports::runReportCommand({QStringLiteral("listagem"), QStringLiteral("--db"), dbFile, QStringLiteral("--sql"),
                                             QStringLiteral("SELECT DESCRICAO, ATIVO, INCLUIR_NO_FECHAMENTO FROM VORTA_PDV.FORMA_PAGAMENTO"),
                                             QStringLiteral("--flags"), QStringLiteral("ativo, INCLUIR_NO_FECHAMENTO"),
                                             QStringLiteral("--pdf"), pdf3}),
              0);
    const QString text3 = rg::test::pdfText(pdf3);
    // Multiline anchors require a line holding just the word, a cell printed on its own rather
    // than part of other text.
    for (const QString word : {QStringLiteral("Sim"), QStringLiteral("Não")})
        EXPECT_TRUE(text3.contains(QRegularExpression(u'^' + word + u'$', QRegularExpression::MultilineOption))) << word.toStdString();
    // No line may be a bare 0 or 1, so no flagged value is printed raw.
    EXPECT_FALSE(text3.contains(QRegularExpression(QStringLiteral("^[01]$"), QRegularExpression::MultilineOption))) << text3.toStdString();
}

TEST_F(ReportCommand, WrongUseAndRefusedStatements)
{
    // Opens its own connection on every call, so each count sees what the commands left in the
    // file.
    auto count = [this] {
        auto c = rg::erp::open(dbFile);
        return c->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.EMPRESA")).rows[0][0].toInt();
    };
    const int before = count();
    const QString pdf = out(QStringLiteral("refused.pdf"));
    rg::test::OwnStatements own; // tables and statements from the command line
    // Status 2 marks wrong use of the command line (no name, unknown report, no --pdf, option
    // without value); status 1 marks a run that started but failed or refused its table or
    // statement.
    struct Case {
        const char* name;
        QStringList args;
        int status;
    } const cases[] = {
        {"no name", {QStringLiteral("--db"), dbFile, QStringLiteral("--pdf"), pdf}, 2},
        {"unknown report", {QStringLiteral("nada"), QStringLiteral("--db"), dbFile, QStringLiteral("--pdf"), pdf}, 2},
        {"no pdf", {QStringLiteral("listagem"), QStringLiteral("--db"), dbFile}, 2},
        {"option without value", {QStringLiteral("listagem"), QStringLiteral("--db")}, 2},
        {"missing database", {QStringLiteral("listagem"), QStringLiteral("--db"), out(QStringLiteral("none.db")),
                              QStringLiteral("--table"), QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("--pdf"), pdf}, 1},
        {"delete as query", {QStringLiteral("listagem"), QStringLiteral("--db"), dbFile, QStringLiteral("--sql"),
                             QStringLiteral("DELETE FROM VORTA_FIS.EMPRESA"), QStringLiteral("--pdf"), pdf}, 1},
        {"two statements", {QStringLiteral("listagem"), QStringLiteral("--db"), dbFile, QStringLiteral("--sql"),
                            QStringLiteral("SELECT 1 FROM DUAL; DELETE FROM VORTA_FIS.EMPRESA"), QStringLiteral("--pdf"), pdf}, 1},
        {"table name with SQL", {QStringLiteral("listagem"), QStringLiteral("--db"), dbFile, QStringLiteral("--table"),
                                 QStringLiteral("VORTA_FIS.EMPRESA; DELETE FROM VORTA_FIS.EMPRESA"), QStringLiteral("--pdf"), pdf}, 1},
        {"no such table", {QStringLiteral("listagem"), QStringLiteral("--db"), dbFile, QStringLiteral("--table"),
                           QStringLiteral("VORTA_FIS.NAO_EXISTE"), QStringLiteral("--pdf"), pdf}, 1},
    };
    // The PDF is removed before each case so the check after it reflects only that case: no
    // refused run may leave a file behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        EXPECT_EQ(rg::reports::runReportCommand(c.args), c.status);
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // Neither the DELETE given as a statement nor one appended to a table name may have run: the
    // company count is unchanged.
    EXPECT_EQ(count(), before);
}

TEST_F(ReportCommand, ScreenshotOfThePreviewShowsAPage)
{
    // savePreviewScreenshot takes no connection, so a database object named "Data_Base" is set on
    // the opened file beforehand.
    auto conn = rg::erp::open(dbFile);
    rg::data::Database db(QStringLiteral("Data_Base"));
    db.setConnection(conn.get());
    const QString png = out(QStringLiteral("preview.png"));
    // Only the table is given as an option; the image path and size are passed as separate
    // arguments.
    rg::reports::ReportArgs args;
    args.options.insert(QStringLiteral("table"), QStringLiteral("VORTA_FIS.EMPRESA"));
    rg::test::OwnStatements own; // the table comes from the command line
    QString error;
    ASSERT_TRUE(rg::reports::savePreviewScreenshot(QStringLiteral("listagem"), args, png, QSize(900, 700), &error))
        << error.toStdString();
    QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(900, 700));
    // a page (white) is painted on the shadow-coloured page area
    int white = 0;
    // Samples every seventh pixel both ways, 129 columns by 100 rows, 12,900 samples on the 900 by
    // 700 image; more than 1000 pure white ones means a page covers a clear part of the view.
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            if (img.pixel(x, y) == qRgb(255, 255, 255)) ++white;
    EXPECT_GT(white, 1000);
}

} // namespace
