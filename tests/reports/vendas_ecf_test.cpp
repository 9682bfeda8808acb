// The ECF sales by payment form report on the demo shop: what the PDF prints
// (group sums, grand total, summary per payment form) against the engine's
// own sums of the same rows, the filters, the command line's checks, and the
// selection screen's lookups, checks and runs.
#include "sales_report_support.h"

#include "data/query.h"
#include "reports/report_command.h"
#include "reports/sales_report_sql.h"
#include "reports/sales_reports.h"
#include "reports/selection_fields.h"
#include "reports/tf_rvendasecfformapagamento.h"
#include "report/tf_preview.h"
#include "report/reportviewer.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <map>

using rg::reports::ReportArgs;
using rg::reports::TF_RVendasECFFormaPagamento;

namespace {

// A week of the demo's activity.
const char* const kDe = "2026-11-02";
// Dates are in ISO form, as the command line's --de and --ate take them. The screen uses
// dd/MM/yyyy, and the command line refuses "07/11/2026".
const char* const kAte = "2026-11-07";

// Option keys are written without the leading dashes ("empresa", "de", "ate", "pdv"...), in the
// form documentoVendasEcf reads them from args.options.
ReportArgs argumentos(std::initializer_list<std::pair<const char*, QString>> options)
{
    ReportArgs a;
    for (const auto& [k, v] : options) a.options.insert(QString::fromLatin1(k), v);
    return a;
}

// Company 1 unless given, over the week from kDe to kAte, with no terminal, payment form or
// operator filter.
ReportArgs semana(qlonglong empresa = 1)
{
    return argumentos({{"empresa", QString::number(empresa)}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)}});
}

// Checks the report against sums that the engine computes from the report's own statement, so the
// expected amounts never need to be hard-coded.
class VendasEcf : public rg::test::SalesReportTest {
protected:
    // The parameters the screen binds, for the engine's own sums.
    rg::sql::Params parametros(qlonglong empresa, qlonglong pdv, qlonglong forma, qlonglong usuario, const char* de = kDe,
                               const char* ate = kAte)
    {
        using rg::sql::ParamType;
        // Turns an ISO date into that day at 00:00. A malformed string gives an invalid QDateTime.
        const auto dia = [](const char* d) { return QDateTime(QDate::fromString(QLatin1String(d), Qt::ISODate), QTime(0, 0)); };
        // Binds one value per placeholder of the report statement. The tests pass 0 for a
        // terminal, payment form or operator that is not filtered, as in parametros(1, 0, 0, 0).
        return {{QStringLiteral("CODIGO_EMPRESA"), empresa, ParamType::Integer},
                {QStringLiteral("CODIGO_PDV"), pdv, ParamType::Integer},
                {QStringLiteral("CODIGO_FORMA_PAGAMENTO"), forma, ParamType::Integer},
                {QStringLiteral("CODIGO_USUARIO"), usuario, ParamType::Integer},
                {QStringLiteral("DATA_INICIAL"), dia(de), ParamType::DateTime},
                {QStringLiteral("DATA_FINAL"), dia(ate), ParamType::DateTime}};
    }
    // The engine's sums over the rows of the report's own statement.
    rg::sql::ResultSet somas(const QString& colunas, const rg::sql::Params& p)
    {
        // Wraps the statement as a subquery. For colunas "CODIGO_PDV" this gives SELECT
        // CODIGO_PDV, SUM(VALOR) TOTAL, COUNT(*) LINHAS FROM (...) GROUP BY CODIGO_PDV ORDER BY
        // CODIGO_PDV, so TOTAL is column 1. With empty colunas it gives one row, with TOTAL in
        // column 0 and LINHAS in column 1.
        const QString sql = QStringLiteral("SELECT %1 SUM(VALOR) TOTAL, COUNT(*) LINHAS FROM (%2) %3")
                                .arg(colunas.isEmpty() ? QString() : colunas + u',', QString::fromUtf8(rg::reports::sql::kRelatorioVendasECF),
                                     colunas.isEmpty() ? QString() : QStringLiteral("GROUP BY %1 ORDER BY %1").arg(colunas));
        return conn->query(sql, p);
    }
    // Lays out the report for these arguments, exports it to a scratch PDF called nome and returns
    // its pages as text.
    QStringList paginas(const ReportArgs& args, const QString& nome)
    {
        return pdfPages(*rg::reports::documentoVendasEcf(args), nome);
    }
};

// Each statement the screen or report sends must match its case in report_ecf_sales.sql, so the
// corpus and the code cannot drift apart.
TEST_F(VendasEcf, TheScreenSendsTheStatementsOfTheCorpus)
{
    using namespace rg::reports::sql;
    struct Case {
        const char* id;
        QString sent;
        bool whole;   // the whole case; otherwise a line of it (the search dialog wraps it)
    } const cases[] = {
        {"report_ecf_sales.companies", QString::fromUtf8(kEmpresasVendasECF), true},
        {"report_ecf_sales.detail", QString::fromUtf8(kRelatorioVendasECF), true},
        {"report_ecf_sales.summary", QString::fromUtf8(kResumoFormasPagamento), true},
        {"report_ecf_sales.search_terminal", QString::fromUtf8(kPesquisaPontoVenda) + QStringLiteral("5"), false},
        {"report_ecf_sales.search_payment_form", QString::fromUtf8(kPesquisaFormaPagamento), false},
        {"report_ecf_sales.search_user", QString::fromUtf8(kPesquisaUsuario) + QStringLiteral("5) "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // corpusStatement returns an empty string when the file or the case is missing, which the
        // assertion below turns into a failure.
        const QString corpus = rg::test::corpusStatement(QStringLiteral("report_ecf_sales.sql"), QString::fromLatin1(c.id));
        ASSERT_FALSE(corpus.isEmpty());
        // A whole case must match exactly. A partial one must appear as a single line of the case:
        // the search statement with the company code appended, for example the terminal search
        // followed by "5".
        if (c.whole) EXPECT_EQ(c.sent, corpus);
        else EXPECT_TRUE(corpus.split(u'\n').contains(c.sent)) << corpus.toStdString();
    }
}

TEST_F(VendasEcf, GroupSumsGrandTotalAndSummaryAreTheEngineSums)
{
    // Pages are flattened into one line list, so a group split across pages still counts once per
    // line.
    const QStringList pages = paginas(semana(), QStringLiteral("ecf.pdf"));
    const QStringList lines = linesOf(pages);
    const rg::sql::Params p = parametros(1, 0, 0, 0);

    // the subtotal of each point of sale, in the report's order
    const rg::sql::ResultSet porPdv = somas(QStringLiteral("CODIGO_PDV"), p);
    // With a single terminal, the order check of the subtotals would prove nothing.
    ASSERT_GE(porPdv.rows.size(), 2u) << "the demo's company 1 sells on several terminals";
    // Takes the amount at the end of each subtotal line. fromBrl turns "1.234,56" into 1234.56,
    // and both sides are then formatted again with brl, so the comparison is made at two decimal
    // places instead of on raw doubles.
    const std::vector<double> subtotais =
        amounts(lines, QRegularExpression(QStringLiteral("SubTotal Ponto de Venda\\s+(-?[\\d.]+,\\d\\d)\\s*$")));
    // Equal counts let the i-th printed subtotal pair with the i-th group, which the SQL orders by
    // CODIGO_PDV.
    ASSERT_EQ(subtotais.size(), porPdv.rows.size());
    for (size_t i = 0; i < subtotais.size(); ++i)
        EXPECT_EQ(rg::test::brl(subtotais[i]), rg::test::brl(porPdv.rows[i][1].toDouble())) << "terminal " << i;

    // the sum under each payment form of each point of sale: a line holding the amount only
    const rg::sql::ResultSet porForma = somas(QStringLiteral("CODIGO_PDV, CODIGO_FORMA_PAGAMENTO"), p);
    // A line that holds nothing but an amount is the sum of one payment form inside one terminal.
    // TOTAL is column 2 here, after the two grouping columns.
    const std::vector<double> somasForma = amounts(lines, QRegularExpression(QStringLiteral("^\\s+(-?[\\d.]+,\\d\\d)\\s*$")));
    ASSERT_EQ(somasForma.size(), porForma.rows.size());
    for (size_t i = 0; i < somasForma.size(); ++i)
        EXPECT_EQ(rg::test::brl(somasForma[i]), rg::test::brl(porForma.rows[i][2].toDouble())) << "group " << i;

    // the grand total
    const rg::sql::ResultSet geral = somas(QString(), p);
    // The grand total must appear exactly once and equal the ungrouped TOTAL.
    const std::vector<double> total = amounts(lines, QRegularExpression(QStringLiteral("Total Geral\\s+(-?[\\d.]+,\\d\\d)\\s*$")));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(rg::test::brl(total[0]), rg::test::brl(geral.rows[0][0].toDouble()));

    // the detail lines: one per row of the statement
    const std::vector<double> detalhe =
        amounts(lines, QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d\\d/\\d\\d/\\d{4}\\s.*?\\s(-?[\\d.]+,\\d\\d)\\s+\\S+\\s*$")));
    EXPECT_EQ(qlonglong(detalhe.size()), geral.rows[0][1].toLongLong());

    // the summary per payment form: each row of its statement, then its total
    const rg::sql::ResultSet resumo = conn->query(QString::fromUtf8(rg::reports::sql::kResumoFormasPagamento), p);
    // In the summary statement, column 0 is the description shown and column 1 is the amount.
    ASSERT_GE(resumo.rows.size(), 8u) << "the demo pays with every kind of form";
    // The search starts at the summary heading, so that detail or group lines before it are never
    // taken for summary rows.
    const int inicio = int(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*Resumo por Formas de Pagamento\\s*$"))));
    ASSERT_GE(inicio, 0);
    const QStringList depois = lines.mid(inicio);
    double soma = 0;
    for (const auto& row : resumo.rows) {
        const QString descricao = row[0].toString();
        const std::vector<double> v = amounts(
            depois, QRegularExpression(QStringLiteral("^\\s*%1\\s+(-?[\\d.]+,\\d\\d)\\s*$").arg(QRegularExpression::escape(descricao))));
        ASSERT_EQ(v.size(), 1u) << descricao.toStdString();
        EXPECT_EQ(rg::test::brl(v[0]), rg::test::brl(row[1].toDouble())) << descricao.toStdString();
        soma += row[1].toDouble();
    }
    // The anchor on "Total" plus an amount excludes "Total Geral", since "Geral" is not an amount.
    const std::vector<double> totalResumo = amounts(depois, QRegularExpression(QStringLiteral("^\\s*Total\\s+(-?[\\d.]+,\\d\\d)\\s*$")));
    ASSERT_EQ(totalResumo.size(), 1u);
    EXPECT_EQ(rg::test::brl(totalResumo[0]), rg::test::brl(soma));
    // the change given comes off the summary, not off the payments listed
    EXPECT_LT(soma, geral.rows[0][0].toDouble());
}

TEST_F(VendasEcf, EachPointOfSaleStartsAPageWithTheFiltersInTheHeader)
{
    const QStringList pages = paginas(semana(), QStringLiteral("ecf-pages.pdf"));
    const QRegularExpression grupo(QStringLiteral("^\\s*Ponto de Venda:\\s+(\\d+)\\s*-\\s"));
    QStringList ordem;
    // Becomes true at the first page with no group heading. Any group heading found after that
    // fails the test.
    bool resumoSo = false;
    for (const QString& page : pages) {
        QSet<QString> nestaPagina;
        for (const QString& l : page.split(u'\n'))
            if (const auto m = grupo.match(l); m.hasMatch()) nestaPagina.insert(m.captured(1));
        // one point of sale per page; pages without one only at the end, where
        // the summary runs on after the last
        ASSERT_LE(nestaPagina.size(), 1) << page.toStdString();
        if (nestaPagina.isEmpty()) {
            resumoSo = true;
        } else {
            EXPECT_FALSE(resumoSo) << page.toStdString();
            // Consecutive pages of one terminal add it once. A terminal that came back after
            // another would be added twice and make ordem differ from esperado.
            if (ordem.isEmpty() || ordem.last() != *nestaPagina.begin()) ordem << *nestaPagina.begin();
        }
        // the header of every page names the filters
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Empresa:\\s+1 - COMERCIAL BOA COMPRA LTDA"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Ponto de Venda:\\s+< Todos >"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Forma de Pagamento:\\s+< Todas >"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Usuário:\\s+< Todos >"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Período:\\s+02/11/2026 à 07/11/2026"))));
        // The page count printed in "Página n de N" must equal the number of pages pdftotext read.
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Página \\d+ de %1").arg(pages.size()))));
    }
    // every point of sale once, in the statement's order
    const rg::sql::ResultSet porPdv = somas(QStringLiteral("CODIGO_PDV"), parametros(1, 0, 0, 0));
    QStringList esperado;
    for (const auto& row : porPdv.rows) esperado << row[0].toString();
    EXPECT_EQ(ordem, esperado);
}

// For each filter, the printed grand total must equal the engine's total under that filter. It
// must also be positive and smaller than the unfiltered total, which shows that rows were actually
// removed.
TEST_F(VendasEcf, FiltersNarrowTheRowsAndNameThemselves)
{
    // a terminal, a payment form and an operator that sold in the week
    const rg::sql::ResultSet um = conn->query(
        QStringLiteral("SELECT CODIGO_PDV, NOME_PDV, CODIGO_FORMA_PAGAMENTO, CODIGO_USUARIO, NOME_USUARIO FROM (%1) WHERE ROWNUM = 1")
            .arg(QString::fromUtf8(rg::reports::sql::kRelatorioVendasECF)),
        parametros(1, 0, 0, 0));
    // Takes any single row of the week for company 1, from which one terminal, payment form and
    // operator are known to have sold.
    ASSERT_EQ(um.rows.size(), 1u);
    const qlonglong pdv = um.rows[0][0].toLongLong();
    const qlonglong forma = um.rows[0][2].toLongLong();
    const qlonglong usuario = um.rows[0][3].toLongLong();
    // Type 6 is shown as 'A Prazo', and other types by their DESCRICAO, matching the name the
    // header is expected to print for that form.
    const QString formaNome = one(QStringLiteral("SELECT DECODE(TIPO_PAGAMENTO,6,'A Prazo', DESCRICAO) FROM VORTA_PDV.FORMA_PAGAMENTO "
                                                 "WHERE CODIGO_FORMA_PAGAMENTO = %1").arg(forma));
    struct Case {
        const char* name;
        const char* option;
        qlonglong code;
        const char* caption;
        QString shown;
        rg::sql::Params params;
    } const cases[] = {
        {"terminal", "pdv", pdv, "Ponto de Venda:", QStringLiteral("%1 - %2").arg(pdv).arg(um.rows[0][1].toString()),
         parametros(1, pdv, 0, 0)},
        {"payment form", "forma", forma, "Forma de Pagamento:", QStringLiteral("%1 - %2").arg(forma).arg(formaNome),
         parametros(1, 0, forma, 0)},
        {"operator", "usuario", usuario, "Usuário:", QStringLiteral("%1 - %2").arg(usuario).arg(um.rows[0][4].toString()),
         parametros(1, 0, 0, usuario)},
    };
    // The unfiltered total of the week is the upper bound that each filtered total must stay
    // below.
    const double semFiltro = somas(QString(), parametros(1, 0, 0, 0)).rows[0][0].toDouble();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportArgs args = semana();
        // The filter is added on top of the week, so only that one option differs from the
        // unfiltered run.
        args.options.insert(QString::fromLatin1(c.option), QString::number(c.code));
        const QStringList pages = paginas(args, QStringLiteral("ecf-%1.pdf").arg(QLatin1String(c.option)));
        const rg::sql::ResultSet esperado = somas(QString(), c.params);
        const double total = esperado.rows[0][0].toDouble();
        EXPECT_GT(total, 0.0);
        EXPECT_LT(total, semFiltro);
        const std::vector<double> impresso =
            amounts(linesOf(pages), QRegularExpression(QStringLiteral("Total Geral\\s+(-?[\\d.]+,\\d\\d)\\s*$")));
        ASSERT_EQ(impresso.size(), 1u);
        EXPECT_EQ(rg::test::brl(impresso[0]), rg::test::brl(total));
        // The first page's header must show the filter caption followed by "code - name". The name
        // is escaped because it is matched as literal text.
        EXPECT_TRUE(pages.first().contains(QRegularExpression(
            QStringLiteral("%1\\s+%2").arg(QString::fromUtf8(c.caption), QRegularExpression::escape(c.shown)))))
            << pages.first().toStdString();
    }
}

// A month with no sales still gives exactly one page. That page has the message, no grand total,
// and the header filled in from the arguments.
TEST_F(VendasEcf, AnEmptyPeriodGivesAReportThatSaysSo)
{
    const QStringList pages =
        paginas(argumentos({{"empresa", QStringLiteral("1")}, {"de", QStringLiteral("2020-01-01")}, {"ate", QStringLiteral("2020-01-31")}}),
                QStringLiteral("ecf-empty.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Nenhuma venda encontrada para os filtros informados.")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Total Geral")));
    // the header still names what was asked for
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Empresa:\\s+1 - COMERCIAL BOA COMPRA LTDA"))));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Período:\\s+01/01/2020 à 31/01/2020"))));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Usuário:\\s+RETAGUARDA"))));
}

// documentoVendasEcf must refuse each case with a runtime_error whose text starts with
// "ecf-vendas: " and contains the expected message. Only a substring is checked, so the quoted
// value may be followed by more text.
TEST_F(VendasEcf, TheCommandLineRefusesWhatMakesNoReport)
{
    struct Case {
        const char* name;
        ReportArgs args;
        const char* user;
        const char* message;
    } const cases[] = {
        {"unknown company", argumentos({{"empresa", QStringLiteral("99")}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)}}),
         nullptr, "empresa 99 não encontrada ou não permitida ao usuário RETAGUARDA"},
        {"company outside the user's rights", semana(3), "CONSULTA",
         "empresa 3 não encontrada ou não permitida ao usuário CONSULTA"},
        {"no company", argumentos({{"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)}}), nullptr, "informe --empresa N"},
        {"impossible date", argumentos({{"empresa", QStringLiteral("1")}, {"de", QStringLiteral("2026-02-30")}, {"ate", QLatin1String(kAte)}}),
         nullptr, "--de: data inválida \"2026-02-30\""},
        {"date in another order", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}, {"ate", QStringLiteral("07/11/2026")}}),
         nullptr, "--ate: data inválida"},
        {"no end", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}}), nullptr, "informe --ate AAAA-MM-DD"},
        {"period ending before it starts",
         argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kAte)}, {"ate", QLatin1String(kDe)}}), nullptr,
         "Data Inicial não pode ser posterior a Data Final!"},
        {"terminal of another company", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)},
                                                     {"pdv", QStringLiteral("9")}}),
         nullptr, "Ponto de Venda não localizado! Verifique se o código foi digitado corretamente."},
        {"inactive payment form", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)},
                                               {"forma", QStringLiteral("12")}}),
         nullptr, "Forma de Pagamento não localizada!"},
        {"operator of another company", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)},
                                                     {"usuario", QStringLiteral("8")}}),
         nullptr, "Usuário não localizado!"},
        {"code that is no number", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)},
                                                {"pdv", QStringLiteral("1;DROP")}}),
         nullptr, "--pdv: \"1;DROP\" não é um código"},
        {"misspelt option", argumentos({{"empresa", QStringLiteral("1")}, {"de", QLatin1String(kDe)}, {"ate", QLatin1String(kAte)},
                                         {"pvd", QStringLiteral("1")}}),
         nullptr, "opção desconhecida --pvd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user is set in every case, so CONSULTA from one case never carries over into the
        // next. RETAGUARDA is the default.
        conn->setUser(c.user ? QString::fromLatin1(c.user) : QStringLiteral("RETAGUARDA"));
        try {
            // Reaching the next line means no error was raised. An exception of another type
            // escapes the loop and fails the test through gtest.
            rg::reports::documentoVendasEcf(c.args);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("ecf-vendas: ")));
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

// The whole command: the database file, the user's rights, the exit status.
TEST_F(VendasEcf, TheReportCommandWritesThePdfOrExitsWithOne)
{
    conn.reset();   // the command opens the file itself
    db.reset();
    // The command receives this file through --db and opens it by itself.
    const QString base = rg::test::freshDemoFile();
    const QString pdf = scratch(QStringLiteral("cmd-ecf.pdf"));
    const QStringList comum{QStringLiteral("report"), QStringLiteral("ecf-vendas"), QStringLiteral("--db"), base,
                            QStringLiteral("--pdf"), pdf, QStringLiteral("--de"), QLatin1String(kDe),
                            QStringLiteral("--ate"), QLatin1String(kAte)};
    // Company 2 gives exit status 0 and a PDF whose text has the report's title.
    EXPECT_EQ(rg::reports::runReportCommand(comum + QStringList{QStringLiteral("--empresa"), QStringLiteral("2")}), 0);
    EXPECT_TRUE(rg::test::pdfText(pdf).contains(QStringLiteral("Relação Vendas de ECF por Forma de Pagamento")));
    EXPECT_EQ(rg::reports::runReportCommand(comum + QStringList{QStringLiteral("--empresa"), QStringLiteral("2"),
                                                                QStringLiteral("--user"), QStringLiteral("CONSULTA")}),
              0);
    // Company 3 for CONSULTA is the same refusal as in the command-line cases, and it turns into
    // exit status 1 instead of an exception.
    EXPECT_EQ(rg::reports::runReportCommand(comum + QStringList{QStringLiteral("--empresa"), QStringLiteral("3"),
                                                                QStringLiteral("--user"), QStringLiteral("CONSULTA")}),
              1);
    EXPECT_EQ(rg::reports::runReportCommand({QStringLiteral("report"), QStringLiteral("ecf-vendas"), QStringLiteral("--help")}), 0);
    EXPECT_TRUE(rg::reports::reportNames().contains(QStringLiteral("ecf-vendas")));
    EXPECT_TRUE(rg::reports::reportNames().contains(QStringLiteral("analise-venda")));
}

// ---- the selection screen ----------------------------------------------------

class VendasEcfScreen : public rg::test::SalesReportTest {
protected:
    // Atencao is redirected into avisos, so warnings are collected instead of shown as dialogs.
    // FormShow runs before every test, so each one starts from the screen's initial state.
    void SetUp() override
    {
        SalesReportTest::SetUp();
        tela = std::make_unique<TF_RVendasECFFormaPagamento>();
        tela->Atencao = [this](const QString& t) { avisos << t; };
        tela->FormShow();
    }
    void TearDown() override
    {
        // The screen is destroyed before the base fixture tears down, the reverse of SetUp's
        // order.
        tela.reset();
        SalesReportTest::TearDown();
    }
    std::unique_ptr<TF_RVendasECFFormaPagamento> tela;
    QStringList avisos;
};

// The initial company is 1 out of the three listed. All three code filters show their "all" text,
// and both dates are blank.
TEST_F(VendasEcfScreen, StartsOnTheCurrentCompanyWithEverythingChosen)
{
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Relação de Vendas de ECF por Forma de Pagamento"));
    EXPECT_EQ(tela->Empresa(), 1);
    EXPECT_EQ(tela->cbEmpresa->currentText(), QStringLiteral("( 01) COMERCIAL BOA COMPRA LTDA"));
    EXPECT_EQ(tela->cbEmpresa->count(), 3);
    for (QLabel* l : {tela->txtPontoVenda, tela->txtUsuario}) EXPECT_EQ(l->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(tela->txtFormaPagamento->text(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(tela->edtDataInicial->isBlank());
    EXPECT_TRUE(tela->edtDataFinal->isBlank());
}

// Each case sets a code and calls the field's exit handler directly. A null shown means the name
// is read from VORTA_FIN.PDV, and "" means the label is emptied. The warnings separate their
// sentences with \r.
TEST_F(VendasEcfScreen, CodesAreLookedUpWhenTheFieldIsLeft)
{
    struct Case {
        const char* name;
        rg::reports::CodigoEdit* edit;
        QLabel* label;
        void (TF_RVendasECFFormaPagamento::*exit)();
        qlonglong code;
        const char* shown;     // the description ("" when not found)
        const char* message;   // the warning, if any
    } const cases[] = {
        {"terminal of the company", tela->edtPontoVenda, tela->txtPontoVenda, &TF_RVendasECFFormaPagamento::edtPontoVendaExit, 2,
         nullptr, nullptr},
        {"terminal of another company", tela->edtPontoVenda, tela->txtPontoVenda,
         &TF_RVendasECFFormaPagamento::edtPontoVendaExit, 9, "", "Ponto de Venda não localizado!\rVerifique se o código foi digitado corretamente."},
        {"all terminals", tela->edtPontoVenda, tela->txtPontoVenda, &TF_RVendasECFFormaPagamento::edtPontoVendaExit, 0, "< Todos >",
         nullptr},
        {"deferred payment form", tela->edtFormaPagamento, tela->txtFormaPagamento,
         &TF_RVendasECFFormaPagamento::edtFormaPagamentoExit, 6, "A Prazo", nullptr},
        {"inactive payment form", tela->edtFormaPagamento, tela->txtFormaPagamento,
         &TF_RVendasECFFormaPagamento::edtFormaPagamentoExit, 12, "",
         "Forma de Pagamento não localizada!\rVerifique se o código foi digitado corretamente."},
        {"all payment forms", tela->edtFormaPagamento, tela->txtFormaPagamento,
         &TF_RVendasECFFormaPagamento::edtFormaPagamentoExit, 0, "< Todas >", nullptr},
        {"operator of the company", tela->edtUsuario, tela->txtUsuario, &TF_RVendasECFFormaPagamento::edtUsuarioExit, 3,
         "MARIA.SILVA", nullptr},
        {"operator of another company", tela->edtUsuario, tela->txtUsuario, &TF_RVendasECFFormaPagamento::edtUsuarioExit, 8, "",
         "Usuário não localizado!\rVerifique se o código foi digitado corretamente."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        avisos.clear();
        c.edit->setValue(c.code);
        (tela.get()->*c.exit)();
        // For the terminal found, the expected label is its NOME_PDV for company 1, with the code
        // compared as a quoted literal.
        const QString esperado = c.shown ? QString::fromUtf8(c.shown)
                                         : one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 AND CODIGO_PDV = '%1'").arg(c.code));
        EXPECT_EQ(c.label->text(), esperado);
        EXPECT_EQ(avisos, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // A code that is not found is still left in the field, so the clerk can correct it.
        EXPECT_EQ(c.edit->value(), c.code) << "the typed code stays";
    }
}

// Routes Atencao to the real dialog service, which ScriptedDialogs answers with Ok. Leaving the
// terminal field with 77 must show exactly one warning box titled " Atenção ", empty the label and
// bring the focus back. QTRY_VERIFY keeps processing events because that focus change arrives
// later.
TEST_F(VendasEcfScreen, TheWarningIsTheAttentionBoxAndTheFieldTakesTheFocusBack)
{
    tela->Atencao = [](const QString& t) { rg::ui::DialogService::instance().attention(t); };
    rg::ui::ScriptedDialogs dialogs;
    dialogs.pressForEveryMessage(rg::ui::Ok);
    tela->show();
    QApplication::setActiveWindow(tela.get());
    (void)QTest::qWaitForWindowActive(tela.get());
    tela->edtPontoVenda->setFocus();
    tela->edtPontoVenda->setText(QStringLiteral("77"));
    tela->edtFormaPagamento->setFocus();   // leaving the field runs its lookup
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].title, QStringLiteral(" Atenção "));
    EXPECT_EQ(dialogs.seen()[0].icon, rg::ui::Icon::Warning);
    QTRY_VERIFY(tela->edtPontoVenda->hasFocus());
    EXPECT_TRUE(tela->txtPontoVenda->text().isEmpty());
}

TEST_F(VendasEcfScreen, SearchesSendTheirStatementAndTakeTheChosenCode)
{
    QStringList enviados;
    tela->Pesquisar = [&enviados](const QString& sql) {
        enviados << sql;
        // Returns 3 for the first search, 7 for the second and 4 after that, so each field gets a
        // different chosen code.
        return QVariant(qlonglong(enviados.size() == 1 ? 3 : enviados.size() == 2 ? 7 : 4));
    };
    tela->btnPontoVenda->click();
    tela->btnFormaPagamento->click();
    tela->btnUsuario->click();
    using namespace rg::reports::sql;
    // The terminal search ends with the company code "1" and the user search with "1) ". The
    // payment form search is sent unchanged.
    EXPECT_EQ(enviados, (QStringList{QString::fromUtf8(kPesquisaPontoVenda) + QStringLiteral("1"),
                                     QString::fromUtf8(kPesquisaFormaPagamento),
                                     QString::fromUtf8(kPesquisaUsuario) + QStringLiteral("1) ")}));
    EXPECT_EQ(tela->edtPontoVenda->value(), 3);
    EXPECT_EQ(tela->txtPontoVenda->text(), one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 3")));
    EXPECT_EQ(tela->txtFormaPagamento->text(), QStringLiteral("PIX"));
    EXPECT_EQ(tela->txtUsuario->text(), QStringLiteral("PEDRO.ALVES"));
    // F3 in a code field searches too; a cancelled search changes nothing
    int f3 = 0;
    // A null QVariant stands for a cancelled search, which must leave the code 3 in the field.
    tela->Pesquisar = [&f3](const QString&) {
        ++f3;
        return QVariant();
    };
    QTest::keyClick(tela->edtPontoVenda, Qt::Key_F3);
    EXPECT_EQ(f3, 1);
    EXPECT_EQ(tela->edtPontoVenda->value(), 3);
    // not while the search button is disabled
    tela->btnPontoVenda->setEnabled(false);
    QTest::keyClick(tela->edtPontoVenda, Qt::Key_F3);
    EXPECT_EQ(f3, 1);
}

// A search button first gives its code field the focus, so a cancelled
// search leaves the clerk in that field.
TEST_F(VendasEcfScreen, SearchButtonsFocusTheirCodeFieldFirst)
{
    using Tela = rg::reports::TF_RVendasECFFormaPagamento;
    // Member pointers let one loop address each button and field. The field focused beforehand is
    // always another one, so the focus move to the search's own field can be seen.
    struct Case {
        const char* name;
        QToolButton* Tela::*button;
        rg::reports::CodigoEdit* Tela::*edit;
        rg::reports::CodigoEdit* Tela::*before;   // where the focus was
    } const cases[] = {
        {"ponto de venda", &Tela::btnPontoVenda, &Tela::edtPontoVenda, &Tela::edtUsuario},
        {"forma de pagamento", &Tela::btnFormaPagamento, &Tela::edtFormaPagamento, &Tela::edtPontoVenda},
        {"usuário", &Tela::btnUsuario, &Tela::edtUsuario, &Tela::edtFormaPagamento},
    };
    tela->show();
    QApplication::setActiveWindow(tela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (tela.get()->*c.before)->setFocus();
        // Lets the focus change settle before it is asserted.
        QApplication::processEvents();
        ASSERT_TRUE((tela.get()->*c.before)->hasFocus());
        QWidget* atOpen = nullptr;
        // Records which widget had the focus at the moment the search opened.
        tela->Pesquisar = [&atOpen](const QString&) {
            atOpen = QApplication::focusWidget();
            return QVariant();   // cancelled
        };
        (tela.get()->*c.button)->click();
        EXPECT_EQ(tela.get()->*c.edit, atOpen);
        EXPECT_TRUE((tela.get()->*c.edit)->hasFocus());
    }
    // Each focus move runs the exit of the field being left. With empty codes none of those exits
    // may warn.
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
}

// Executa must stop with exactly one warning and open neither query, whether the start or end date
// is blank, the start date does not exist, or the period is reversed.
TEST_F(VendasEcfScreen, MissingOrReversedDatesStopTheRunBeforeAnyQuery)
{
    struct Case {
        const char* de;
        const char* ate;
        const char* message;
        bool focusOnStart;
    } const cases[] = {
        {"", "07/11/2026", "É necessário informar a Data Inicial. Por favor verifique!", true},
        {"02/11/2026", "", "É necessário informar a Data Final. Por favor verifique!", false},
        {"31/02/2026", "07/11/2026", "Data Inicial inválida. Por favor verifique!", true},
        {"07/11/2026", "02/11/2026", "Data Inicial não pode ser posterior a Data Final! Por favor verifique!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        avisos.clear();
        tela->edtDataInicial->setText(QString::fromLatin1(c.de));
        tela->edtDataFinal->setText(QString::fromLatin1(c.ate));
        tela->Executa(tela->B_Visualiza);
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(tela->qryRelatorio->Active());
        EXPECT_FALSE(tela->qryResumoFormasPagamento->Active());
    }
}

// Runs preview for two days. The dialog handler records the class of each dialog opened and, for
// the preview, shows it so the pages are produced and counted, then answers with result 0.
TEST_F(VendasEcfScreen, PreviewShowsTheReportAndPrintAsksForThePrinter)
{
    tela->edtDataInicial->setText(QStringLiteral("02/11/2026"));
    tela->edtDataFinal->setText(QStringLiteral("03/11/2026"));
    int paginas = 0;
    QString janela;
    rg::ui::ScriptedDialogs dialogs({[&](const rg::ui::Request& r) {
        janela = r.dialog ? QString::fromLatin1(r.dialog->metaObject()->className()) : QString();
        if (auto* p = qobject_cast<rg::report::TF_Preview*>(r.dialog)) {
            p->show();   // the pages are produced as the window shows
            paginas = p->viewer()->pageCount();
            p->hide();
        }
        return rg::ui::Answer::dialogResult(0);
    }});
    tela->B_Visualiza->click();
    EXPECT_EQ(janela, QStringLiteral("rg::report::TF_Preview"));
    EXPECT_GE(paginas, 2) << "each point of sale on a page of its own";
    EXPECT_TRUE(tela->qryRelatorio->Active());

    // print: the print dialog first (cancelled here)
    dialogs.then([&](const rg::ui::Request& r) {
        janela = r.dialog ? QString::fromLatin1(r.dialog->metaObject()->className()) : QString();
        return rg::ui::Answer::dialogResult(0);
    });
    tela->B_Imprime->click();
    EXPECT_EQ(janela, QStringLiteral("QPrintDialog"));
    EXPECT_FALSE(tela->running());
}

} // namespace
