/*
 * Builds the ECF sales and sales analysis reports without user interaction by running the real
 * selection screens. For each report it checks the command-line options, writes them into the
 * screen's fields, and runs the screen's exit handlers and period check. It then opens the
 * screen's queries and lays out the Report the screen builds. Any message a screen would show is
 * captured through its Atencao callback and thrown as std::runtime_error, prefixed with the
 * report's name. The registration functions attach both builders to the report command and to the
 * screen registry, where sample arguments drive the preview screenshots.
 */
#include "reports/sales_reports.h"

#include "reports/selection_fields.h"
#include "reports/tf_ranalisevenda.h"
#include "reports/tf_rvendasecfformapagamento.h"

#include "db/helpers.h"
#include "framework/screen_registry.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/reportdef.h"
#include "report/tf_preview.h"

#include <QComboBox>
#include <QDialog>
#include <stdexcept>

namespace rg::reports {

namespace {

// The thrown message reads "name: text", for example "ecf-vendas: informe --empresa N". Being
// [[noreturn]] lets callers use it as the last statement of a branch that needs no return.
[[noreturn]] void falha(const QString& relatorio, const QString& mensagem)
{
    throw std::runtime_error((relatorio + QStringLiteral(": ") + mensagem).toStdString());
}

// The screen's message boxes become the errors of the command (their line
// break is a carriage return).
QString textoAviso(const QString& aviso) { return QString(aviso).replace(u'\r', u' '); }

// Every option must be one of the shared ones or one listed by the report. Entries stored as
// "param:KEY" by --param fail too unless listed, so "--foo 1" fails with "opção desconhecida
// --foo". The options live in a hash, so when several are unknown, which one is reported is not
// fixed.
void opcoesConhecidas(const QString& relatorio, const ReportArgs& args, const QStringList& proprias)
{
    static const QStringList comuns{QStringLiteral("db"), QStringLiteral("pdf"), QStringLiteral("lang"),
                                    QStringLiteral("user")};
    for (auto it = args.options.cbegin(); it != args.options.cend(); ++it)
        if (!comuns.contains(it.key()) && !proprias.contains(it.key()))
            falha(relatorio, QStringLiteral("opção desconhecida --%1").arg(it.key()));
}

// The date is required, and it must pass dataIso. "2026-02-30" matches the pattern, but QDate
// rejects it, so the error reports it as an invalid date.
QDate data(const QString& relatorio, const ReportArgs& args, const char* opcao)
{
    const QString nome = QString::fromLatin1(opcao);
    if (!args.options.contains(nome)) falha(relatorio, QStringLiteral("informe --%1 AAAA-MM-DD").arg(nome));
    const QDate d = dataIso(args.value(nome));
    if (!d.isValid())
        falha(relatorio, QStringLiteral("--%1: data inválida \"%2\" (use AAAA-MM-DD)").arg(nome, args.value(nome)));
    return d;
}

// A code of the command line: a whole number from 0; absent gives the default.
qlonglong codigo(const QString& relatorio, const ReportArgs& args, const char* opcao, qlonglong padrao)
{
    // The text is trimmed before conversion, so " 7 " gives 7. "7a" and "-1" both fail. A present
    // but empty value fails as well, because toLongLong reports failure on empty text.
    const QString nome = QString::fromLatin1(opcao);
    if (!args.options.contains(nome)) return padrao;
    bool ok = false;
    const qlonglong v = args.value(nome).trimmed().toLongLong(&ok);
    if (!ok || v < 0) falha(relatorio, QStringLiteral("--%1: \"%2\" não é um código").arg(nome, args.value(nome)));
    return v;
}

// The combo holds only the companies the screen's query loaded, so a company that is absent and
// one the user may not use fail alike. The message names the database user.
void escolheEmpresa(const QString& relatorio, QComboBox* combo, qlonglong empresa)
{
    if (!selectCompany(combo, empresa))
        falha(relatorio, QStringLiteral("empresa %1 não encontrada ou não permitida ao usuário %2")
                             .arg(empresa)
                             .arg(rg::module::UsuarioBanco()));
}

// A preview window holding a laid-out report, shown by the screenshot command
// (the pages are produced when it shows).
QDialog* janelaPreview(QWidget* owner, std::shared_ptr<const rg::report::Document> doc)
{
    // The execModal hook returns Rejected at once and ignores the dialog it is given. The window
    // therefore stays unshown until the screenshot code shows it.
    rg::report::TF_Preview::Hooks hooks;
    hooks.execModal = [](QDialog&) { return int(QDialog::Rejected); };
    auto* w = new rg::report::TF_Preview(owner, hooks);
    w->Execute(std::move(doc));
    // The window state is cleared before resizing, so resize applies to a normal window. The
    // result is a fixed 1024×768 picture.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1024, 768);
    return w;
}

// The demo's activity ends on 30/11/2026: its last Saturday for the ECF
// sales of the current company, its three months for the analysis.
ReportArgs exemploVendasEcf()
{
    ReportArgs a;
    a.options.insert(QStringLiteral("empresa"), QString::number(rg::module::EmpresaAtual()));
    a.options.insert(QStringLiteral("de"), QStringLiteral("2026-11-28"));
    a.options.insert(QStringLiteral("ate"), QStringLiteral("2026-11-28"));
    return a;
}

ReportArgs exemploAnaliseVenda()
{
    ReportArgs a;
    a.options.insert(QStringLiteral("de"), QStringLiteral("2026-09-01"));
    a.options.insert(QStringLiteral("ate"), QStringLiteral("2026-11-30"));
    return a;
}

} // namespace

std::shared_ptr<rg::report::Document> documentoVendasEcf(const ReportArgs& args)
{
    const QString nome = QStringLiteral("ecf-vendas");
    opcoesConhecidas(nome, args,
                     {QStringLiteral("empresa"), QStringLiteral("de"), QStringLiteral("ate"), QStringLiteral("pdv"),
                      QStringLiteral("forma"), QStringLiteral("usuario")});
    // Checked here as well, because codigo would otherwise fall back to 0, and this report matches
    // the company exactly.
    if (!args.options.contains(QStringLiteral("empresa"))) falha(nome, QStringLiteral("informe --empresa N"));
    const qlonglong empresa = codigo(nome, args, "empresa", 0);
    const QDate de = data(nome, args, "de");
    const QDate ate = data(nome, args, "ate");

    // The screen lives only for this call. Atencao collects its messages instead of showing them,
    // and Pesquisar is cleared before FormShow fills the company combo that escolheEmpresa needs.
    TF_RVendasECFFormaPagamento tela;
    QStringList avisos;
    tela.Atencao = [&avisos](const QString& texto) { avisos << texto; };
    tela.Pesquisar = nullptr;
    tela.FormShow();
    escolheEmpresa(nome, tela.cbEmpresa, empresa);
    // Each optional code is written into its field and that field's exit handler runs, as it would
    // when the user leaves the field. The loop stops at the first message collected, so a later
    // field is never checked once an earlier one has failed.
    struct Campo {
        const char* opcao;
        CodigoEdit* edit;
        void (TF_RVendasECFFormaPagamento::*saida)();
    };
    const Campo campos[] = {
        {"pdv", tela.edtPontoVenda, &TF_RVendasECFFormaPagamento::edtPontoVendaExit},
        {"forma", tela.edtFormaPagamento, &TF_RVendasECFFormaPagamento::edtFormaPagamentoExit},
        {"usuario", tela.edtUsuario, &TF_RVendasECFFormaPagamento::edtUsuarioExit},
    };
    for (const Campo& c : campos) {
        c.edit->setValue(codigo(nome, args, c.opcao, 0));
        (tela.*c.saida)();
        if (!avisos.isEmpty()) falha(nome, textoAviso(avisos.first()));
    }
    tela.edtDataInicial->setDate(de);
    tela.edtDataFinal->setDate(ate);
    // avisos.value(0) returns an empty string if ValidaPeriodo failed without sending any message.
    if (!tela.ValidaPeriodo()) falha(nome, textoAviso(avisos.value(0)));
    // The queries have to be open before MontaRelatorio. The Report it returns stays alive until
    // layoutReport has produced the Document.
    tela.AbreConsultas();
    const std::unique_ptr<rg::report::Report> relatorio = tela.MontaRelatorio();
    return rg::report::layoutReport(*relatorio);
}

std::shared_ptr<rg::report::Document> documentoAnaliseVenda(const ReportArgs& args)
{
    const QString nome = QStringLiteral("analise-venda");
    opcoesConhecidas(nome, args, {QStringLiteral("empresa"), QStringLiteral("de"), QStringLiteral("ate")});
    // Unlike ecf-vendas, the company is optional: it defaults to 0, the combo's "< Todas >" entry.
    const qlonglong empresa = codigo(nome, args, "empresa", 0);
    const QDate de = data(nome, args, "de");
    const QDate ate = data(nome, args, "ate");

    TF_RAnaliseVenda tela;
    QStringList avisos;
    tela.Atencao = [&avisos](const QString& texto) { avisos << texto; };
    tela.FormShow();
    // the entry 0 alone: the user may use no company at all
    if (tela.cbEmpresa->count() <= 1)
        falha(nome, QStringLiteral("o usuário %1 não tem permissão em nenhuma empresa").arg(rg::module::UsuarioBanco()));
    escolheEmpresa(nome, tela.cbEmpresa, empresa);
    tela.edtDataInicial->setDate(de);
    tela.edtDataFinal->setDate(ate);
    if (!tela.ValidaPeriodo()) falha(nome, textoAviso(avisos.value(0)));
    tela.AbreConsultas();
    const std::unique_ptr<rg::report::Report> relatorio = tela.MontaRelatorio();
    return rg::report::layoutReport(*relatorio);
}

void registerSalesReports()
{
    // The static flag makes a second call return without registering both reports again.
    static bool feito = false;
    if (feito) return;
    feito = true;
    registerReport(QStringLiteral("ecf-vendas"),
                   QStringLiteral("--empresa N --de YYYY-MM-DD --ate YYYY-MM-DD [--pdv N] [--forma N] [--usuario N] "
                                  "[--user NAME]: ECF sales by payment form (Relação de Vendas de ECF por Forma de "
                                  "Pagamento); a code 0 means all"),
                   documentoVendasEcf);
    registerReport(QStringLiteral("analise-venda"),
                   QStringLiteral("[--empresa N] --de YYYY-MM-DD --ate YYYY-MM-DD [--user NAME]: sales analysis "
                                  "(Relatório de Análise de Venda); --empresa 0 (the default) means every company "
                                  "the user may use"),
                   documentoAnaliseVenda);
}

// Both preview targets build their document each time the target is created, using sample
// arguments. This runs the queries and needs the database to be open; an error from the builder
// escapes the factory.
void registerSalesScreens(rg::framework::ScreenRegistry& registry)
{
    registry.setScreenFactory(QStringLiteral("TF_RVendasECFFormaPagamento"),
                              [](QWidget* owner) -> QDialog* { return new TF_RVendasECFFormaPagamento(owner); });
    registry.setScreenFactory(QStringLiteral("TF_RAnaliseVenda"),
                              [](QWidget* owner) -> QDialog* { return new TF_RAnaliseVenda(owner); });
    registry.addScreenshotTarget({QStringLiteral("TF_Preview_RVendasECFFormaPagamento"), QStringLiteral("Visualização"),
                                  [](QWidget* owner) -> QDialog* {
                                      return janelaPreview(owner, documentoVendasEcf(exemploVendasEcf()));
                                  }});
    registry.addScreenshotTarget({QStringLiteral("TF_Preview_RAnaliseVenda"), QStringLiteral("Visualização"),
                                  [](QWidget* owner) -> QDialog* {
                                      return janelaPreview(owner, documentoAnaliseVenda(exemploAnaliseVenda()));
                                  }});
}

} // namespace rg::reports
