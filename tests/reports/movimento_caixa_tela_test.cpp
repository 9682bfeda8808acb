// The cash movement report's selection screen, its command line and its
// statements: defaults, lookups and search, company change, the run with its
// messages, preview and print, the command's options and errors, and the
// statements checked against the corpus.
#include "schema/erp.h"
#include "demo_database.h"
#include "pdf_check.h"

#include "data/query.h"
#include "format/format.h"
#include "framework/print_services.h"
#include "framework/search_dialog.h"
#include "report/document.h"
#include "report/reportviewer.h"
#include "report/tf_preview.h"
#include "reports/movimento_caixa_command.h"
#include "reports/movimento_caixa_layout.h"
#include "reports/movimento_caixa_sql.h"
#include "reports/report_command.h"
#include "reports/tf_relatorio_movimento_caixa_retaguarda.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using rg::reports::TF_Relatorio_Movimento_Caixa_Retaguarda;
using rg::ui::Answer;
using rg::ui::Request;
using rg::ui::ScriptedDialogs;
namespace mc = rg::reports::movimento_caixa;

namespace {

class Tela : public rg::test::DemoDatabase {
protected:
    void SetUp() override
    {
        DemoDatabase::SetUp();
        lastDay = rg::fmt::dateText(QDate::fromString(
            one(QStringLiteral("SELECT TO_CHAR(MAX(DATA_FECHAMENTO), 'YYYY-MM-DD') FROM VORTA_PDV.FECHAMENTO")), QStringLiteral("yyyy-MM-dd")));
    }
    void TearDown() override
    {
        rg::framework::printServices() = {};
        DemoDatabase::TearDown();
    }
    void periodo(TF_Relatorio_Movimento_Caixa_Retaguarda& s, const QString& de, const QString& ate)
    {
        s.edtDataInicial->setText(de);
        s.edtDataFinal->setText(ate);
    }
    QString lastDay;
};

TEST_F(Tela, StartsOnTheCurrentCompanyAndTheServersDay)
{
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Relatório de Movimento de Caixa"));
    EXPECT_EQ(s.empresa(), 1);
    EXPECT_EQ(s.cmbEmpresa->currentText(), QStringLiteral("( 01) COMERCIAL BOA COMPRA LTDA"));
    EXPECT_EQ(s.cmbEmpresa->count(), 3);   // the companies the user may see
    const QString hoje = rg::fmt::dateText(QDate::fromString(one(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL")),
                                                              QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(s.edtDataInicial->text(), hoje);
    EXPECT_EQ(s.edtDataFinal->text(), hoje);
    EXPECT_EQ(s.edtPontodeVenda->text(), QStringLiteral("0"));
    EXPECT_EQ(s.lblDescricaoPDV->text(), QStringLiteral("< Todos >"));
    EXPECT_EQ(s.edtOperadora->text(), QStringLiteral("0"));
    EXPECT_EQ(s.lblDescricaoOperadora->text(), QStringLiteral("< Todos >"));
    EXPECT_FALSE(s.chkTotalizarFecha->isChecked());
    EXPECT_TRUE(s.chkOperadorasCartao->isChecked());
    s.hide();

    // a user with fewer companies sees fewer
    conn->setUser(QStringLiteral("CONSULTA"));
    TF_Relatorio_Movimento_Caixa_Retaguarda c;
    c.FormShow();
    EXPECT_EQ(c.cmbEmpresa->count(), 2);
    EXPECT_FALSE(c.selecionaEmpresa(3));
}

// Leaving a code field names its code; an unknown code shows its message,
// empties the name and keeps the code.
TEST_F(Tela, ExitLookupsNameTheCodeOrRefuseIt)
{
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.FormShow();
    struct Case {
        bool pdv;
        qlonglong code;
        QString name;      // expected label
        QString message;   // expected error, empty when found
    } const cases[] = {
        {true, 2, one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 2")), {}},
        // another company's terminal is found too: the lookup is not restricted
        {true, 7, one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 7")), {}},
        {true, 1234, {}, QStringLiteral("O Ponto de Venda informado não foi localizado. Por favor verifique!")},
        {true, 0, QStringLiteral("< Todos >"), {}},
        {false, 4, QStringLiteral("PEDRO ALVES"), {}},
        {false, 77, {}, QStringLiteral("O Código Operador não foi localizado. Por favor verifique!")},
        {false, 0, QStringLiteral("< Todos >"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedDialogs script;
        script.pressForEveryMessage(rg::ui::Ok);
        QLineEdit* edit = c.pdv ? s.edtPontodeVenda : s.edtOperadora;
        QLabel* label = c.pdv ? s.lblDescricaoPDV : s.lblDescricaoOperadora;
        TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(edit, c.code);
        const bool found = c.pdv ? s.edtPontodeVendaExit() : s.edtOperadoraExit();
        EXPECT_EQ(found, c.message.isEmpty());
        EXPECT_EQ(label->text(), c.name);
        EXPECT_EQ(TF_Relatorio_Movimento_Caixa_Retaguarda::codigo(edit), c.code);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.seen().empty());
        } else {
            ASSERT_EQ(script.seen().size(), 1u);
            EXPECT_EQ(script.seen()[0].text, c.message);
            EXPECT_EQ(script.seen()[0].kind, rg::ui::MessageKind::Error);
        }
    }
}

// The search lists the company's terminals; the chosen one fills the code
// and its name.
TEST_F(Tela, SearchFillsTheCodeAndItsName)
{
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.FormShow();
    QStringList listed;
    ScriptedDialogs script({[&listed](const Request& r) {
        auto* dlg = qobject_cast<rg::framework::SearchDialog*>(r.dialog);
        if (!dlg) return Answer::dialogResult(0);
        for (dlg->Query->First(); !dlg->Query->Eof(); dlg->Query->Next())
            listed << dlg->Query->FieldByName(QStringLiteral("Sequencial")).AsString();
        dlg->Query->Locate(QStringLiteral("Sequencial"), 3);
        return Answer::dialogResult(1);
    }});
    s.btnPontodeVenda->click();
    EXPECT_EQ(listed.size(), one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 "
                                                "AND MODO_INTEGRACAO IN ('ONLINE','OFFLINE')")).toInt());
    EXPECT_TRUE(listed.contains(QStringLiteral("3")));
    EXPECT_FALSE(listed.contains(QStringLiteral("5")));   // another company's
    EXPECT_EQ(s.edtPontodeVenda->text(), QStringLiteral("3"));
    EXPECT_EQ(s.lblDescricaoPDV->text(), one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 3")));

    // cancelled: nothing changes
    script.then([](const Request&) { return Answer::dialogResult(0); });
    s.btnOperadora->click();
    EXPECT_EQ(s.edtOperadora->text(), QStringLiteral("0"));
    EXPECT_EQ(s.lblDescricaoOperadora->text(), QStringLiteral("< Todos >"));
}

TEST_F(Tela, ChoosingAnotherCompanyClearsTheCodes)
{
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.FormShow();
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(s.edtPontodeVenda, 2);
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(s.edtOperadora, 4);
    s.edtPontodeVendaExit();
    s.edtOperadoraExit();
    s.cmbEmpresaEnter();
    s.cmbEmpresa->setCurrentIndex(1);
    emit s.cmbEmpresa->activated(1);
    EXPECT_EQ(s.empresa(), 2);
    EXPECT_EQ(s.edtPontodeVenda->text(), QStringLiteral("0"));
    EXPECT_EQ(s.lblDescricaoPDV->text(), QStringLiteral("< Todos >"));
    EXPECT_EQ(s.edtOperadora->text(), QStringLiteral("0"));
    EXPECT_EQ(s.lblDescricaoOperadora->text(), QStringLiteral("< Todos >"));

    // the same company again changes nothing
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(s.edtPontodeVenda, 5);
    s.cmbEmpresaExit();
    EXPECT_EQ(s.edtPontodeVenda->text(), QStringLiteral("5"));
}

// "&Visualiza" runs the exit lookup of the field being edited first; a
// selection without closings shows the information message and no preview.
TEST_F(Tela, NothingFoundShowsTheMessageOnly)
{
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    periodo(s, lastDay, lastDay);
    s.edtPontodeVenda->setFocus();
    s.edtPontodeVenda->setText(QStringLiteral("1234"));
    ScriptedDialogs script;
    script.pressForEveryMessage(rg::ui::Ok);
    s.B_Visualiza->click();
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[0].text, QStringLiteral("O Ponto de Venda informado não foi localizado. Por favor verifique!"));
    const Request& r = script.seen()[1];
    EXPECT_EQ(r.type, Request::Type::Message);
    EXPECT_EQ(r.text, QStringLiteral("Não Foram Encontrados Registros Para os Parâmetros Informados."));
    EXPECT_EQ(r.title, QStringLiteral("Informação"));
    EXPECT_EQ(r.icon, rg::ui::Icon::Information);
    EXPECT_FALSE(s.running());

    // an empty date finds nothing as well
    script.then([](const Request&) { return Answer::pressed(rg::ui::Ok); });
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(s.edtPontodeVenda, 0);
    s.edtDataInicial->clear();
    EXPECT_EQ(s.MontaRelatorio(), nullptr);
    EXPECT_EQ(script.seen().back().text, QStringLiteral("Não Foram Encontrados Registros Para os Parâmetros Informados."));
}

// The preview shows the layout of the company; each layout loads the logo
// once; without the card-operator option its query stays closed.
TEST_F(Tela, PreviewShowsTheLayoutOfTheCompany)
{
    int logos = 0;
    rg::framework::printServices().logotipoEmpresa = [&logos]() -> std::optional<QImage> {
        ++logos;
        QImage img(84, 32, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        return img;
    };
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.FormShow();
    periodo(s, lastDay, lastDay);
    std::shared_ptr<const rg::report::Document> shown;
    auto preview = [&shown](const Request& r) {
        if (auto* p = qobject_cast<rg::report::TF_Preview*>(r.dialog)) {
            p->show();   // the pages are produced as the window opens
            shown = p->viewer()->document();
            p->hide();
        }
        return Answer::dialogResult(0);
    };
    ScriptedDialogs script({preview, preview, preview});
    s.B_Visualiza->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->landscape());
    EXPECT_GT(shown->pageCount(), 1);
    EXPECT_FALSE(shown->images.empty());   // the logo on the pages
    EXPECT_TRUE(s.dados->qryResumoOperadoras_BDE->Active());

    s.chkOperadorasCartao->setChecked(false);
    s.B_Visualiza->click();
    EXPECT_FALSE(s.dados->qryResumoOperadoras_BDE->Active());
    EXPECT_FALSE(shown->pageTexts(0).contains(QStringLiteral("Resumo Operadoras de Cartões")));
    EXPECT_EQ(logos, 1);   // once for the landscape layout

    s.selecionaEmpresa(2);
    s.B_Visualiza->click();
    EXPECT_FALSE(shown->landscape());
    EXPECT_EQ(logos, 2);   // and once for the portrait one
    ASSERT_NE(s.layoutCriado(mc::Layout::Retrato), nullptr);
    EXPECT_TRUE(s.layoutCriado(mc::Layout::Retrato)->logoCarregado());
    EXPECT_EQ(script.seen().size(), 3u);
}

// "&Imprime" goes through the print dialog (which offers printing to a file)
// to the printer.
TEST_F(Tela, PrintGoesToThePrinter)
{
    const QString pdf = scratch(QStringLiteral("impresso.pdf"));
    rg::framework::printServices().preparePrinter = [pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };
    TF_Relatorio_Movimento_Caixa_Retaguarda s;
    s.FormShow();
    periodo(s, lastDay, lastDay);
    s.selecionaEmpresa(2);
    ScriptedDialogs script({[](const Request&) { return Answer::dialogResult(1); }});
    s.B_Imprime->click();
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].type, Request::Type::Modal);
    const QString text = rg::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Fechamento de Caixa (Retaguarda)")));
    EXPECT_TRUE(text.contains(QStringLiteral("COMERCIAL BOA COMPRA LTDA - FILIAL PORTÃO")));
}

// The command's own mistakes and the screen's refusals, each with its message.
TEST_F(Tela, CommandOptionsAndRefusals)
{
    auto args = [this](QStringList extra) {
        QStringList base{QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("2026-11-30"),
                         QStringLiteral("--ate"), QStringLiteral("2026-11-30")};
        rg::reports::ReportArgs a;
        QStringList all = base + extra;
        for (int i = 0; i + 1 < all.size(); i += 2) a.options.insert(all[i].mid(2), all[i + 1]);
        return a;
    };
    struct Case {
        const char* what;
        QStringList extra;
        QString message;
    } const cases[] = {
        {"bad date", {QStringLiteral("--de"), QStringLiteral("2026-13-01")}, QStringLiteral("--de needs a date")},
        {"bad company", {QStringLiteral("--empresa"), QStringLiteral("um")}, QStringLiteral("--empresa needs a whole number")},
        {"unknown option", {QStringLiteral("--filial"), QStringLiteral("2")}, QStringLiteral("unknown option --filial")},
        {"unknown terminal", {QStringLiteral("--pdv"), QStringLiteral("1234")},
         QStringLiteral("O Ponto de Venda informado não foi localizado. Por favor verifique!")},
        {"unknown operator", {QStringLiteral("--operador"), QStringLiteral("77")},
         QStringLiteral("O Código Operador não foi localizado. Por favor verifique!")},
        {"nothing found", {QStringLiteral("--de"), QStringLiteral("2027-01-01"), QStringLiteral("--ate"), QStringLiteral("2027-01-31")},
         QStringLiteral("Não Foram Encontrados Registros Para os Parâmetros Informados.")},
        {"reversed period", {QStringLiteral("--de"), QStringLiteral("2026-11-30"), QStringLiteral("--ate"), QStringLiteral("2026-11-01")},
         QStringLiteral("Não Foram Encontrados Registros")},
        {"company the user may not see", {QStringLiteral("--user"), QStringLiteral("consulta"), QStringLiteral("--empresa"), QStringLiteral("3")},
         QStringLiteral("the user CONSULTA may not see company 3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn->setUser(QStringLiteral("RETAGUARDA"));
        try {
            rg::reports::relatorioMovimentoCaixa(args(c.extra));
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message)) << e.what();
        }
        EXPECT_FALSE(rg::ui::DialogService::instance().scripted());
    }
    // the user's own company prints
    conn->setUser(QStringLiteral("RETAGUARDA"));
    auto doc = rg::reports::relatorioMovimentoCaixa(args({QStringLiteral("--user"), QStringLiteral("CONSULTA")}));
    EXPECT_GT(doc->pageCount(), 0);
}

// The command line end to end, on a database file of its own.
TEST(MovimentoCaixaCommand, WritesThePdfOrFails)
{
    const QString db = rg::test::freshDemoFile();
    const QString pdf = QDir(rg::test::scratchDir()).filePath(QStringLiteral("cli-caixa.pdf"));
    auto run = [&](QStringList extra) {
        QFile::remove(pdf);
        return rg::reports::runReportCommand(QStringList{QStringLiteral("report"), QStringLiteral("movimento-caixa"),
                                                         QStringLiteral("--db"), db} + extra);
    };
    EXPECT_EQ(run({QStringLiteral("--help")}), 0);
    EXPECT_EQ(run({QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("2026-11-30"),
                   QStringLiteral("--ate"), QStringLiteral("2026-11-30"), QStringLiteral("--por-dia"), QStringLiteral("--sem-operadoras"),
                   QStringLiteral("--pdv"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf}),
              0);
    const QString text = rg::test::pdfText(pdf, true);
    EXPECT_TRUE(text.contains(QStringLiteral("Movimento: 30/11/2026")));
    EXPECT_FALSE(text.contains(QStringLiteral("Resumo Operadoras de Cartões")));
    const QString nome =
        rg::erp::open(db)->query(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 3")).rows[0][0].toString();
    EXPECT_TRUE(text.contains(nome)) << nome.toStdString();

    EXPECT_EQ(run({QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("30/11/2026"),
                   QStringLiteral("--ate"), QStringLiteral("2026-11-30"), QStringLiteral("--pdf"), pdf}),
              1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(run({QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("2027-11-30"),
                   QStringLiteral("--ate"), QStringLiteral("2027-11-30"), QStringLiteral("--pdf"), pdf}),
              1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The texts the report sends are those of the statement corpus.
TEST(MovimentoCaixaStatements, AreTheCorpusTexts)
{
    auto corpus = [](const QString& file) {
        QFile f(QStringLiteral(RG_CORPUS_DIR) + u'/' + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QMap<QString, QString> cases;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(QStringLiteral("-- @case "))) continue;
            const QString id = lines[i].mid(9).trimmed();
            while (++i < lines.size() && lines[i].startsWith(QStringLiteral("-- @"))) {}
            QStringList body;
            for (; i < lines.size() && lines[i] != QStringLiteral("/"); ++i) body << lines[i];
            cases.insert(id, body.join(u'\n'));
        }
        return cases;
    };
    const auto cash = corpus(QStringLiteral("report_cash.sql"));
    const auto details = corpus(QStringLiteral("report_cash_details.sql"));
    const std::pair<QString, QString> pairs[] = {
        {mc::kEmpresas, cash.value(QStringLiteral("report_cash.companies"))},
        {mc::kParametros, cash.value(QStringLiteral("report_cash.parameters"))},
        {mc::kFechamentos, cash.value(QStringLiteral("report_cash.closings"))},
        {QStringLiteral("SELECT * FROM (\n") + mc::pesquisaPdv(5) + QStringLiteral("\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */"),
         cash.value(QStringLiteral("report_cash.search_terminal"))},
        {QStringLiteral("SELECT * FROM (\n") + mc::kPesquisaOperador + QStringLiteral("\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */"),
         cash.value(QStringLiteral("report_cash.search_operator"))},
        {mc::kMovimentos, details.value(QStringLiteral("report_cash_details.movements"))},
        {mc::kInutilizacoes, details.value(QStringLiteral("report_cash_details.voided_ranges"))},
        {mc::kDocumentosPendentes, details.value(QStringLiteral("report_cash_details.pending_documents"))},
        {mc::kResumoOperadoras, details.value(QStringLiteral("report_cash_details.card_operators"))},
        {mc::kCuponsEmFalta, details.value(QStringLiteral("report_cash_details.missing_coupons"))},
        {mc::kMensagemIntegracao, details.value(QStringLiteral("report_cash_details.integration_message"))},
    };
    for (const auto& [module, corpusText] : pairs) {
        EXPECT_FALSE(corpusText.isEmpty());
        EXPECT_EQ(module.toStdString(), corpusText.toStdString());
    }
}

} // namespace
