// The sales analysis on the demo shop: totals per payment kind with their
// shares, the table per company with each company's contribution, the
// company rights of the user, the empty period, and the selection screen.
#include "sales_report_support.h"

#include "data/query.h"
#include "reports/relatorio_analisevenda.h"
#include "reports/report_command.h"
#include "reports/sales_report_sql.h"
#include "reports/sales_reports.h"
#include "reports/selection_fields.h"
#include "reports/tf_ranalisevenda.h"

#include <QComboBox>
#include <cmath>

using rg::reports::ReportArgs;
using rg::reports::TF_RAnaliseVenda;

namespace {

// The payment columns in print order.
const char* const kColunas[] = {"CREDITO", "DEBITO", "CONVENIO", "DINHEIRO", "CHEQUE",
                                "TICKET",  "VOUCHER", "PIX",     "BOLETO",   "APRAZO"};

// de and ate are ISO dates. The empresa option is inserted only when a code is given; when it is
// absent, the header shows "0 - < Todas >".
ReportArgs periodo(const char* de, const char* ate, const char* empresa = nullptr)
{
    ReportArgs a;
    a.options.insert(QStringLiteral("de"), QLatin1String(de));
    a.options.insert(QStringLiteral("ate"), QLatin1String(ate));
    if (empresa) a.options.insert(QStringLiteral("empresa"), QLatin1String(empresa));
    return a;
}

// Captures an optionally negative Brazilian amount such as "-1.234,50". kPercentual additionally
// requires " %" after it.
const QString kValor = QStringLiteral("(-?[\\d.]+,\\d\\d)");
const QString kPercentual = QStringLiteral("(-?[\\d.]+,\\d\\d) %");

class AnaliseVenda : public rg::test::SalesReportTest {
protected:
    // Parameters for running the report's SQL directly, so the printed figures can be checked
    // against the queries. Both dates are taken at midnight.
    rg::sql::Params parametros(qlonglong empresa, const char* de, const char* ate)
    {
        using rg::sql::ParamType;
        const auto dia = [](const char* d) { return QDateTime(QDate::fromString(QLatin1String(d), Qt::ISODate), QTime(0, 0)); };
        return {{QStringLiteral("CODIGO_EMPRESA"), empresa, ParamType::Integer},
                {QStringLiteral("DATA_INICIAL"), dia(de), ParamType::DateTime},
                {QStringLiteral("DATA_FINAL"), dia(ate), ParamType::DateTime}};
    }
    // Renders the analysis document to a PDF with the given name and returns its text as lines.
    QStringList linhas(const ReportArgs& args, const QString& nome)
    {
        return linesOf(pdfPages(*rg::reports::documentoAnaliseVenda(args), nome));
    }
    // The amounts or percentages of the line that starts with a caption.
    static std::vector<double> linha(const QStringList& lines, const QString& inicio, const QString& item)
    {
        // Uses only the first line whose trimmed text starts with inicio. Matching starts after
        // the caption, so digits inside the caption are not counted. Returns empty when no line
        // starts with it.
        for (const QString& l : lines) {
            if (!l.trimmed().startsWith(inicio)) continue;
            std::vector<double> out;
            QRegularExpressionMatchIterator it = QRegularExpression(item).globalMatch(l.mid(l.indexOf(inicio) + inicio.size()));
            while (it.hasNext()) out.push_back(rg::test::fromBrl(it.next().captured(1)));
            return out;
        }
        return {};
    }
};

// Each statement the report sends must equal, character for character, the statement stored under
// the same id in the corpus file.
TEST_F(AnaliseVenda, TheScreenSendsTheStatementsOfTheCorpus)
{
    using namespace rg::reports::sql;
    const std::pair<const char*, const char*> cases[] = {
        {"report_sales_analysis.companies", kEmpresasAnaliseVenda},
        {"report_sales_analysis.general_all", kRelatorioGeral},
        {"report_sales_analysis.per_company", kRelatorioResumo},
    };
    for (const auto& [id, sent] : cases)
        EXPECT_EQ(QString::fromUtf8(sent), rg::test::corpusStatement(QStringLiteral("report_sales_analysis.sql"), QLatin1String(id)))
            << id;
}

TEST_F(AnaliseVenda, SharesOfEachKindAndContributionsOfEachCompanyAddUpToAHundred)
{
    const char* de = "2026-09-01";
    const char* ate = "2026-11-30";
    const QStringList lines = linhas(periodo(de, ate), QStringLiteral("analise.pdf"));
    const rg::sql::ResultSet geral = conn->query(QString::fromUtf8(rg::reports::sql::kRelatorioGeral), parametros(0, de, ate));
    ASSERT_EQ(geral.rows.size(), 1u);
    // The general query returns exactly one row. Its TOTAL is the whole that every printed share
    // is measured against.
    const double total = geral.rows[0][geral.columnIndex(QStringLiteral("TOTAL"))].toDouble();

    // the value row: date and time of the report, the ten kinds, the total
    const QString linhaValores = lines.value(firstLine(lines, QRegularExpression(QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s"))));
    std::vector<double> valores;
    for (auto it = QRegularExpression(kValor).globalMatch(linhaValores); it.hasNext();)
        valores.push_back(rg::test::fromBrl(it.next().captured(1)));
    // Ten kinds in kColunas order, then the total.
    ASSERT_EQ(valores.size(), 11u) << linhaValores.toStdString();
    const std::vector<double> partes = linha(lines, QStringLiteral("Participação"), kPercentual);
    ASSERT_EQ(partes.size(), 10u);
    double somaPartes = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(kColunas[i]);
        const double v = geral.rows[0][geral.columnIndex(QLatin1String(kColunas[i]))].toDouble();
        EXPECT_GT(v, 0.0) << "the demo sells with every kind";
        EXPECT_EQ(rg::test::brl(valores[size_t(i)]), rg::test::brl(v));
        // Each share must equal v * 100 / total to the cent. For example, v 250 with total 1000
        // must print 25,00.
        EXPECT_EQ(rg::test::brl(partes[size_t(i)]), rg::test::brl(v * 100 / total));
        somaPartes += partes[size_t(i)];
    }
    EXPECT_EQ(rg::test::brl(valores[10]), rg::test::brl(total));
    // The shares are rounded to cents, so their sum can drift from 100. Ten roundings of at most
    // 0.005 each fit within 0.05.
    EXPECT_NEAR(somaPartes, 100.0, 0.05);

    // one line per company with its contribution to the table's whole
    const rg::sql::ResultSet lojas = conn->query(QString::fromUtf8(rg::reports::sql::kRelatorioResumo), parametros(0, de, ate));
    ASSERT_EQ(lojas.rows.size(), 2u) << "the demo's companies with terminals";
    double todo = 0;
    for (const auto& row : lojas.rows) todo += row[11].toDouble();
    double somaContribuicoes = 0;
    for (const auto& row : lojas.rows) {
        const QString empresa = row[0].toString();
        SCOPED_TRACE(empresa.toStdString());
        // A company's line is found by its name at the start of the line. The name is escaped
        // because it contains regex characters.
        const int i = firstLine(lines, QRegularExpression(QStringLiteral("^\\s*%1\\s").arg(QRegularExpression::escape(empresa))));
        ASSERT_GE(i, 0);
        std::vector<double> v;
        for (auto it = QRegularExpression(kValor).globalMatch(lines[i].mid(lines[i].indexOf(empresa) + empresa.size())); it.hasNext();)
            v.push_back(rg::test::fromBrl(it.next().captured(1)));
        ASSERT_EQ(v.size(), 12u) << lines[i].toStdString();
        // printed in the order Crédito ... A Prazo, Total, Contribuição
        const int colunas[] = {3, 4, 5, 1, 2, 6, 7, 8, 9, 10, 11};
        for (int k = 0; k < 11; ++k) EXPECT_EQ(rg::test::brl(v[size_t(k)]), rg::test::brl(row[colunas[k]].toDouble())) << k;
        EXPECT_EQ(rg::test::brl(v[11]), rg::test::brl(row[11].toDouble() * 100 / todo));
        somaContribuicoes += v[11];
    }
    // Two rounded contributions, so 0.03 covers their rounding.
    EXPECT_NEAR(somaContribuicoes, 100.0, 0.03);
    // largest total first
    EXPECT_GE(lojas.rows[0][11].toDouble(), lojas.rows[1][11].toDouble());
    EXPECT_LT(firstLine(lines, QRegularExpression(QStringLiteral("^\\s*%1\\s").arg(QRegularExpression::escape(lojas.rows[0][0].toString())))),
              firstLine(lines, QRegularExpression(QStringLiteral("^\\s*%1\\s").arg(QRegularExpression::escape(lojas.rows[1][0].toString())))));
}

TEST_F(AnaliseVenda, OneCompanyContributesAllAndAnEmptyPeriodSaysSo)
{
    struct Case {
        const char* name;
        ReportArgs args;
        const char* empresa;
        const char* contribuicao;   // the company's, when it has a line
        bool vazio;
    } const cases[] = {
        {"one company", periodo("2026-11-02", "2026-11-07", "2"), "2 - BOA COMPRA PORTÃO", "100,00 %", false},
        {"nothing sold", periodo("2020-01-01", "2020-01-31"), "0 - < Todas >", nullptr, true},
        {"a company without sales", periodo("2026-11-02", "2026-11-07", "3"), "3 - MERCADINHO SÃO JORGE", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = linhas(c.args, QStringLiteral("analise-caso.pdf"));
        const QString texto = lines.join(u'\n');
        // The header must show the selection as "code - name". Without an empresa option it shows
        // "0 - < Todas >".
        EXPECT_TRUE(texto.contains(
            QRegularExpression(QStringLiteral("Empresa:\\s+%1").arg(QRegularExpression::escape(QString::fromUtf8(c.empresa))))))
            << texto.toStdString();
        EXPECT_EQ(texto.contains(rg::reports::textoNadaEncontradoAnaliseVenda()), c.vazio);
        // An empty period must print the not-found text, ten zero shares and no per-store summary.
        if (c.vazio) {
            // every share of nothing is 0,00 %
            const std::vector<double> partes = linha(lines, QStringLiteral("Participação"), kPercentual);
            ASSERT_EQ(partes.size(), 10u);
            for (double p : partes) EXPECT_EQ(p, 0.0);
            EXPECT_FALSE(texto.contains(QStringLiteral("Resumo por Loja")));
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("Resumo por Loja")));
            // Takes the first line starting with "2 - " and requires it to end with the expected
            // contribution.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("%1\\s*$").arg(QString::fromUtf8(c.contribuicao)))
                            .match(lines.filter(QRegularExpression(QStringLiteral("^\\s*2 - "))).value(0))
                            .hasMatch());
        }
    }
}

TEST_F(AnaliseVenda, AllCompaniesAreTheCompaniesOfTheUsersRights)
{
    // CONSULTA may use company 1 only here (not its branch 2, which sells too)
    conn->execute(QStringLiteral("DELETE FROM VORTA.USUARIO_SISTEMA_EMPRESA WHERE ID_USUARIO_SISTEMA = 2 AND CODIGO_EMPRESA = 2"));
    conn->setUser(QStringLiteral("CONSULTA"));
    const char* de = "2026-11-02";
    const char* ate = "2026-11-07";
    const QStringList lines = linhas(periodo(de, ate), QStringLiteral("analise-consulta.pdf"));
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^\\s*1 - BOA COMPRA MATRIZ"))).isEmpty());
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^\\s*2 - "))).isEmpty());
    // the general total is that of companies 1 and 2 only
    const auto totalDe = [&](qlonglong empresa) {
        // Runs the general query as the current user and reads column 10 of its single row as the
        // total.
        return conn->query(QString::fromUtf8(rg::reports::sql::kRelatorioGeral), parametros(empresa, de, ate)).rows[0][10].toDouble();
    };
    const std::vector<double> partes = linha(lines, QStringLiteral("Participação"), kPercentual);
    ASSERT_EQ(partes.size(), 10u);
    const int i = firstLine(lines, QRegularExpression(QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s")));
    ASSERT_GE(i, 0);
    const QStringList numeros = [&] {
        QStringList out;
        for (auto it = QRegularExpression(kValor).globalMatch(lines[i]); it.hasNext();) out << it.next().captured(1);
        return out;
    }();
    ASSERT_EQ(numeros.size(), 11);
    // The last printed amount equals company 1's total alone. This shows "all" was limited to
    // CONSULTA's rights.
    EXPECT_EQ(numeros.last(), rg::test::brl(totalDe(1)));
    EXPECT_TRUE(lines.join(u'\n').contains(QRegularExpression(QStringLiteral("1 - BOA COMPRA MATRIZ.*100,00 %"))));
    conn->setUser(QStringLiteral("RETAGUARDA"));
    // As RETAGUARDA, company 0 totals more than company 1. So the narrower CONSULTA figure comes
    // from the rights, not from a lack of sales.
    EXPECT_GT(totalDe(0), totalDe(1)) << "the branch sells in that week too";

    // a company outside the rights is refused; so is a user with no company
    struct Case {
        const char* user;
        const char* empresa;
        const char* message;
    } const cases[] = {
        {"CONSULTA", "2", "empresa 2 não encontrada ou não permitida ao usuário CONSULTA"},
        {"NINGUEM", "0", "o usuário NINGUEM não tem permissão em nenhuma empresa"},
    };
    // Each case must throw std::runtime_error with the "analise-venda: " prefix. Returning
    // normally records a failure.
    for (const Case& c : cases) {
        conn->setUser(QLatin1String(c.user));
        try {
            rg::reports::documentoAnaliseVenda(periodo(de, ate, c.empresa));
            ADD_FAILURE() << c.user;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("analise-venda: ") + QString::fromUtf8(c.message));
        }
    }
}

TEST(Participacao, ShareOfAWholeAndZeroForNoWhole)
{
    struct Case {
        double parte, todo;
        const char* texto;
    } const cases[] = {
        {1, 3, "33,33 %"}, {2, 3, "66,67 %"}, {50, 50, "100,00 %"}, {5, 0, "0,00 %"}, {0, 0, "0,00 %"}, {-10, 200, "-5,00 %"},
    };
    // Expected: two decimals with a comma, rounded (1/3 prints 33,33, 2/3 prints 66,67). A zero
    // whole prints 0,00 % whatever the part, and a negative part keeps its sign.
    for (const Case& c : cases) EXPECT_EQ(rg::reports::participacao(c.parte, c.todo), QString::fromUtf8(c.texto)) << c.parte << "/" << c.todo;
}

// ---- the selection screen ----------------------------------------------------

class AnaliseVendaScreen : public rg::test::SalesReportTest {};

// Each user's combo starts with "0 - < Todas >" followed by the companies listed for that user.
// The screen must open on company 0, with both dates set to today.
TEST_F(AnaliseVendaScreen, StartsOnAllCompaniesOfTheUserAndToday)
{
    struct Case {
        const char* user;
        QStringList companies;
    } const cases[] = {
        {"RETAGUARDA", {QStringLiteral("0 - < Todas >"), QStringLiteral("1 - BOA COMPRA MATRIZ"), QStringLiteral("2 - BOA COMPRA PORTÃO"),
                        QStringLiteral("3 - MERCADINHO SÃO JORGE")}},
        {"CONSULTA", {QStringLiteral("0 - < Todas >"), QStringLiteral("1 - BOA COMPRA MATRIZ"), QStringLiteral("2 - BOA COMPRA PORTÃO")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        conn->setUser(QLatin1String(c.user));
        TF_RAnaliseVenda tela;
        tela.FormShow();
        QStringList itens;
        for (int i = 0; i < tela.cbEmpresa->count(); ++i) itens << tela.cbEmpresa->itemText(i);
        EXPECT_EQ(itens, c.companies);
        EXPECT_EQ(tela.Empresa(), 0);
        EXPECT_EQ(tela.edtDataInicial->date(), QDate::currentDate());
        EXPECT_EQ(tela.edtDataFinal->date(), QDate::currentDate());
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatório de Analise de Venda"));
    }
}

TEST_F(AnaliseVendaScreen, ADateMissingOrAfterTheEndStopsTheRun)
{
    TF_RAnaliseVenda tela;
    QStringList avisos;
    // Replacing Atencao captures warnings in avisos instead of showing them.
    tela.Atencao = [&avisos](const QString& t) { avisos << t; };
    tela.FormShow();
    struct Case {
        const char* de;
        const char* ate;
        const char* message;
    } const cases[] = {
        {"08/11/2026", "07/11/2026", "Data Inicial não pode ser posterior a Data Final! Por favor verifique!"},
        {"", "07/11/2026", "É necessário informar a Data Inicial. Por favor verifique!"},
        {"01/11/2026", "", "É necessário informar a Data Final. Por favor verifique!"},
    };
    // Each invalid pair must give exactly one warning, and the general query must never become
    // active.
    for (const Case& c : cases) {
        avisos.clear();
        tela.edtDataInicial->setText(QLatin1String(c.de));
        tela.edtDataFinal->setText(QLatin1String(c.ate));
        tela.Executa(tela.B_Visualiza);
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(tela.Q_RelatorioGeral->Active());
    }
}

} // namespace
