// The POS parameter screens: the list screen that ex_F_ParametroPDVEmpresa
// opens and every page of its editor for the screenshots.
#include "framework/screen_registry.h"

#include "data/query.h"
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/pagina_grupos_comanda_atendente.h"
#include "pos_parameters/pagina_movimentacao_caixa.h"
#include "pos_parameters/tf_alterarsenhapdv.h"
#include "pos_parameters/tf_capturateclado.h"
#include "pos_parameters/paginas_integracao.h"
#include "pos_parameters/paginas_terminais.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressao.h"
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressaofiltraimpressora.h"
#include "pos_parameters/tf_parametropdvempresadetalhepontovenda.h"
#include "pos_parameters/tf_parametropdvempresaredecartaocreditodetalhe.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The editor on the first company's record, in edit, for a picture: it
// belongs to its list screen, which lives hidden beside the main window for
// as long as the picture needs it.
rg::pdv::TF_ParametroPDVEmpresaDetalhe* editorDaPrimeiraEmpresa(QWidget* owner)
{
    // The list is a child of owner and outlives the picture only as long as owner does; it is
    // never shown, only its editor is used.
    auto* list = new rg::pdv::TF_ParametroPDVEmpresa(owner);
    list->setAttribute(Qt::WA_DontShowOnScreen);
    // Open, First and Edit in this order put the first company's record in edit before the editor
    // reads it.
    list->MainTable->Open();
    list->MainTable->First();
    list->MainTable->Edit();
    // Detalhe is the editor the list's constructor created.
    auto* editor = list->Detalhe();
    editor->FormShowDetalhe();
    // The group and attendant lists exist only when that page object is found, so they are opened
    // only then.
    if (auto* listas = rg::pdv::PaginasGruposComandaAtendente::de(editor)) listas->FormShow();
    return editor;
}

// The printers for a picture of the chooser: the workstation's, or, on a
// machine without any, those the demo company's print locations name.
rg::pdv::ImpressorasEstacao impressorasDaFoto(rg::pdv::PaginasGruposComandaAtendente* listas)
{
    // Installed printers win; the print locations are read only when none are installed and the
    // page object exists.
    rg::pdv::ImpressorasEstacao i = rg::pdv::ImpressorasInstaladas();
    if (!i.nomes.isEmpty() || !listas) return i;
    rg::data::Query* q = listas->Q_LocalImpressao;
    // Names are gathered without repeats in the query's order: locations "A", "B", "A" give the
    // list "A", "B".
    for (q->First(); !q->Eof(); q->Next()) {
        const QString nome = q->FieldByName(QStringLiteral("CAMINHO_IMPRESSORA")).AsString();
        if (!i.nomes.contains(nome)) i.nomes << nome;
    }
    // The cursor is returned to the first location, which the loop left at the end.
    q->First();
    // The first collected name becomes the default; with no locations the result stays as
    // ImpressorasInstaladas gave it.
    if (!i.nomes.isEmpty()) i.padrao = i.nomes.front();
    return i;
}

} // namespace

void rg_register_pos_parameters_screens(rg::framework::ScreenRegistry& registry)
{
    using rg::pdv::TF_ParametroPDVEmpresa;
    // Each call builds a new list screen on the given owner.
    registry.setScreenFactory(QStringLiteral("TF_ParametroPDVEmpresa"),
                              [](QWidget* owner) -> QDialog* { return new TF_ParametroPDVEmpresa(owner); });
    // one picture per page of the editor, on the first company's record
    static const char* const kPaginas[] = {"TabGeral",      "TabLayoutTela",         "TabMovCaixa",    "TabExpImp",
                                           "tabGrupoFamiliaExportar", "tbLocalImpressao", "tsAtendenteFrenteLoja",
                                           "TabPontosVenda", "tabConfiguracaoEmail", "TabNFe",         "TabSheet3",
                                           "tbContabilidade"};
    // Twelve targets, each named by the prefix plus the page's object name; each lambda captures a
    // pointer to its static name.
    for (const char* pagina : kPaginas) {
        registry.addScreenshotTarget(
            {QStringLiteral("TF_ParametroPDVEmpresaDetalhe_") + QLatin1String(pagina), QStringLiteral("Detalhe Parâmetros PDV por Empresa"),
             [pagina](QWidget* owner) -> QDialog* {
                 // Every picture builds its own list and editor, so pictures never share a record
                 // position.
                 auto* editor = editorDaPrimeiraEmpresa(owner);
                 // A page name that is not found leaves the editor on whatever page it opened on.
                 if (auto* page = editor->findChild<QWidget*>(QLatin1String(pagina))) {
                     // a picture never asks the company's Manager: the pages
                     // show the terminals and an empty status
                     const QSignalBlocker semPedidos(editor->PgeControlParametros);
                     editor->PgeControlParametros->setCurrentWidget(page);
                 }
                 // The terminal list is opened for every page, not only for the terminal page.
                 if (auto* paginas = rg::pdv::PaginasTerminais::de(editor)) paginas->AbrePontoVenda();
                 // the export price tables locked or not, as entering the page decides
                 if (auto* integracao = rg::pdv::PaginasIntegracao::de(editor))
                     integracao->PaginaMudou(editor->PgeControlParametros->currentWidget());
                 return editor;
             }});
    }

    // the inner pages of "Movimentação Caixa" behind its first one
    for (const char* interna : {"TabSheet2", "tbTEF"}) {
        // Two targets, one per inner page of the cash movement page.
        registry.addScreenshotTarget(
            {QStringLiteral("TF_ParametroPDVEmpresaDetalhe_TabMovCaixa_") + QLatin1String(interna),
             QStringLiteral("Detalhe Parâmetros PDV por Empresa"), [interna](QWidget* owner) -> QDialog* {
                 auto* editor = editorDaPrimeiraEmpresa(owner);
                 // This switch is made without a signal blocker, unlike the page pictures above.
                 editor->PgeControlParametros->setCurrentWidget(editor->TabMovCaixa);
                 // An inner name that is not found leaves the inner control on its current page.
                 if (auto* page = editor->findChild<QWidget*>(QLatin1String(interna)))
                     editor->MovCaixa->PageControlMovimentacao->setCurrentWidget(page);
                 return editor;
             }});
    }
    // the small dialogs of the editor
    registry.addScreenshotTarget({QStringLiteral("TF_AlterarSenhaPDV"), QStringLiteral("Alterar Senha"),
                                  [](QWidget* owner) -> QDialog* { return new rg::pdv::TF_AlterarSenhaPDV(owner); }});
    registry.addScreenshotTarget({QStringLiteral("TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe"),
                                  QStringLiteral("Rede Cartão Crédito Detalhe"), [](QWidget* owner) -> QDialog* {
                                      // the first company's default network, in edit
                                      auto* editor = editorDaPrimeiraEmpresa(owner);
                                      // The dialog edits the row under the editor's card-network
                                      // data source, so it shows whatever row that query is on.
                                      rg::data::Query* redes = editor->MovCaixa->qryRedeCartaoCredito;
                                      auto* dialogo = new rg::pdv::TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe(
                                          editor->MovCaixa->dsRedeCartaoCredito, editor);
                                      redes->First();
                                      // Edit is called only when a row exists; a company without
                                      // networks shows the dialog on no record.
                                      if (!redes->IsEmpty()) redes->Edit();
                                      dialogo->FormShowDetalhe();
                                      return dialogo;
                                  }});
    registry.addScreenshotTarget({QStringLiteral("TF_ParametroPDVEmpresaDetalheLocalImpressao"),
                                  QStringLiteral("Parametro PDV Detalhe Local Impressão"), [](QWidget* owner) -> QDialog* {
                                      // the first company's first print location, in edit
                                      auto* editor = editorDaPrimeiraEmpresa(owner);
                                      auto* listas = rg::pdv::PaginasGruposComandaAtendente::de(editor);
                                      auto* dialogo =
                                          new rg::pdv::TF_ParametroPDVEmpresaDetalheLocalImpressao(listas->Ds_LocalImpressao, editor);
                                      listas->Q_LocalImpressao->First();
                                      // As with the networks, edit only when the company has a
                                      // print location.
                                      if (!listas->Q_LocalImpressao->IsEmpty()) listas->Q_LocalImpressao->Edit();
                                      dialogo->FormShow();
                                      return dialogo;
                                  }});
    registry.addScreenshotTarget({QStringLiteral("TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora"),
                                  QStringLiteral("Localiza Impressora"), [](QWidget* owner) -> QDialog* {
                                      auto* editor = editorDaPrimeiraEmpresa(owner);
                                      auto* listas = rg::pdv::PaginasGruposComandaAtendente::de(editor);
                                      auto* d = new rg::pdv::TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora(
                                          [listas] { return impressorasDaFoto(listas); }, editor);
                                      d->FormShow();
                                      return d;
                                  }});
    registry.addScreenshotTarget({QStringLiteral("TF_CapturaTeclado"), QStringLiteral("Capturar teclas digitadas"),
                                  [](QWidget* owner) -> QDialog* {
                                      auto* d = new rg::pdv::TF_CapturaTeclado(owner);
                                      // what a reader that ends its codes with CR LF leaves
                                      d->FormKeyPress(QChar(u'%'));
                                      // With the '%' above, the list shows three items: "%", "#13"
                                      // and "#10".
                                      d->btnPadraoEnterClick();
                                      return d;
                                  }});
    // the terminal dialog on the first company's first terminal, one
    // picture per page
    static const char* const kPaginasTerminal[] = {"tbsConexao", "tbsGeral", "tbsLeitor", "tbsTEF", "tbsSAT"};
    // Five targets, one per page of the terminal dialog.
    for (const char* pagina : kPaginasTerminal) {
        registry.addScreenshotTarget(
            {QStringLiteral("TF_ParametroPDVEmpresaDetalhePontoVenda_") + QLatin1String(pagina), QStringLiteral("Detalhes Ponto Venda"),
             [pagina](QWidget* owner) -> QDialog* {
                 auto* editor = editorDaPrimeiraEmpresa(owner);
                 auto* paginas = rg::pdv::PaginasTerminais::de(editor);
                 // The terminal query is opened and its first row put in edit before the dialog
                 // reads it.
                 paginas->AbrePontoVenda();
                 paginas->Q_PontoVenda->First();
                 paginas->Q_PontoVenda->Edit();
                 auto* dialogo = new rg::pdv::TF_ParametroPDVEmpresaDetalhePontoVenda(paginas, editor);
                 dialogo->FormShowPontoVenda();
                 QWidget* alvo = dialogo->findChild<QWidget*>(QLatin1String(pagina));
                 // tbsConexao lies directly in pdcParametros; the other four lie in pgcECAX under
                 // tbsPDV, so both levels are set: "tbsSAT" gives pdcParametros on tbsPDV and
                 // pgcECAX on tbsSAT. A name not found leaves the dialog as FormShowPontoVenda
                 // left it.
                 if (alvo == dialogo->tbsConexao) {
                     dialogo->pdcParametros->setCurrentWidget(alvo);
                 } else if (alvo) {
                     dialogo->pdcParametros->setCurrentWidget(dialogo->tbsPDV);
                     dialogo->pgcECAX->setCurrentWidget(alvo);
                 }
                 return dialogo;
             }});
    }
}
