// The pages "Configuração de E-Mail" (error logs sent by e-mail: interval,
// recipients, subject and message, editable only while sending is on),
// "WebServices eCAX" (offline terminals) and "Contabilidade" (net or gross
// booking of sales, the surcharge and discount accounts of the head company)
// of the parameter editor.
#include "pos_parameters/paginas_integracao.h"

#include "pos_parameters/paginas_integracao_montagem.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "db/helpers.h"
#include "ui/dbcontrols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace rg::pdv {

// Builds the e-mail page inside the editor's tabConfiguracaoEmail tab. Every control is bound to
// its column through the montagem helpers. The three text controls and the interval edit are then
// tied to the send box, so they are editable only while sending is on.
void PaginasIntegracao::montaEmail()
{
    QWidget* pagina = e_->tabConfiguracaoEmail;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* topo = new QWidget(pagina);
    topo->setObjectName(QStringLiteral("pnlEmail"));
    auto* g = new QGridLayout(topo);
    g->setContentsMargins(0, 0, 0, 0);
    cbAtivarEnvioEmail = montagem::marca(topo, e_, "cbAtivarEnvioEmail", "Ativar Envio Email Logs com Erro", "ATIVAR_ENVIO_EMAIL_NOTIFICACAO");
    g->addWidget(cbAtivarEnvioEmail, 0, 0, 1, 3);
    g->addWidget(montagem::rotulo(topo, "lblIntervaloNotificacaoEmail", "Intervalo para Notificação"), 1, 0);
    edtIntervaloNotificacaoEmail =
        montagem::liga(new rg::ui::DBTimeEdit(topo), e_, "edtIntervaloNotificacaoEmail", "TEMPO_INTERVALO_NOTIFICACAO");
    edtIntervaloNotificacaoEmail->setMaximumWidth(70);
    g->addWidget(edtIntervaloNotificacaoEmail, 1, 1);
    g->addWidget(montagem::rotulo(topo, "lblEmailDestinatario", "E-Mail Destinatário"), 2, 0, Qt::AlignTop);
    // at most the column's 254 characters
    mmEmailDestinatario = montagem::liga(new rg::ui::DBMemo(topo), e_, "mmEmailDestinatario", "EMAIL_DESTINATARIO");
    mmEmailDestinatario->setMaximumHeight(70);
    g->addWidget(mmEmailDestinatario, 2, 1, 1, 2);
    g->setColumnStretch(2, 1);
    layout->addWidget(topo);

    grpFormatoEmail = new QGroupBox(QStringLiteral("Formato E-Mail"), pagina);
    grpFormatoEmail->setObjectName(QStringLiteral("grpFormatoEmail"));
    auto* gf = new QGridLayout(grpFormatoEmail);
    gf->addWidget(montagem::rotulo(grpFormatoEmail, "lblAssuntoEmailNotificacao", "Assunto"), 0, 0);
    edtAssuntoEmailNotificacao =
        montagem::liga(new rg::ui::DBEdit(grpFormatoEmail), e_, "edtAssuntoEmailNotificacao", "EMAIL_ASSUNTO");
    gf->addWidget(edtAssuntoEmailNotificacao, 0, 1);
    gf->addWidget(montagem::rotulo(grpFormatoEmail, "lblMensagemEmailNotificacao", "Mensagem"), 1, 0, Qt::AlignTop);
    // at most the column's 500 characters
    mmMensagemEmailNotificacao =
        montagem::liga(new rg::ui::DBMemo(grpFormatoEmail), e_, "mmMensagemEmailNotificacao", "EMAIL_MENSAGEM");
    gf->addWidget(mmMensagemEmailNotificacao, 1, 1);
    gf->setColumnStretch(1, 1);
    // The stretch factor 1 gives the format group all the extra height, so the message memo grows
    // with the window.
    layout->addWidget(grpFormatoEmail, 1);

    montagem::aoClicar(cbAtivarEnvioEmail, this, [this] { cbAtivarEnvioEmailClick(); });
    // the controls follow the box whatever sets it: a click, the record the
    // editor opens on, the cleared box of a new record after "&Novo"
    connect(cbAtivarEnvioEmail, &QCheckBox::toggled, this, [this] { cbAtivarEnvioEmailClick(); });
    // This call sets the starting state before any signal fires, so the controls match the box
    // from the moment the page is built.
    cbAtivarEnvioEmailClick();
}

// The interval edit is simply enabled or disabled. The recipient, subject and message controls go
// through HabilitaEdicao instead, with the same flag.
void PaginasIntegracao::cbAtivarEnvioEmailClick()
{
    const bool ativo = cbAtivarEnvioEmail->isChecked();
    edtIntervaloNotificacaoEmail->setEnabled(ativo);
    for (QWidget* w : {static_cast<QWidget*>(mmEmailDestinatario), static_cast<QWidget*>(edtAssuntoEmailNotificacao),
                       static_cast<QWidget*>(mmMensagemEmailNotificacao)})
        rg::module::HabilitaEdicao(w, ativo);
}

// Builds the offline-terminal page inside the editor's TabSheet3 tab. The trailing stretch keeps
// the group at the top of the page.
void PaginasIntegracao::montaWebServices()
{
    QWidget* pagina = e_->TabSheet3;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    grpECAXOffline = new QGroupBox(QStringLiteral("eCAX Offline"), pagina);
    grpECAXOffline->setObjectName(QStringLiteral("grpECAXOffline"));
    auto* g = new QGridLayout(grpECAXOffline);
    DBCheckBox1 = montagem::marca(grpECAXOffline, e_, "DBCheckBox1", "Enviar Cupom para Retaguarda Online Após Finalizar Venda",
                                  "TRANSMITE_CUPOM_OFF_APOS_VENDA");
    g->addWidget(DBCheckBox1, 0, 0, 1, 3);
    g->addWidget(montagem::rotulo(grpECAXOffline, "lblQtdeCarga", "Quantidade Carga para Integração"), 1, 0);
    edtQtdeCarga = montagem::liga(new rg::ui::DBNumberEdit(grpECAXOffline), e_, "edtQtdeCarga", "QUANTIDADE_CARGA_INTEGRACAO");
    edtQtdeCarga->setDisplayMask(QStringLiteral("0"));
    edtQtdeCarga->setMaximumWidth(70);
    g->addWidget(edtQtdeCarga, 1, 1);
    g->setColumnStretch(2, 1);
    layout->addWidget(grpECAXOffline);
    layout->addStretch(1);
}

void PaginasIntegracao::montaContabilidade()
{
    QWidget* pagina = e_->tbContabilidade;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    grpContabilizarSaidas = new QGroupBox(QStringLiteral("Contabilizar Saídas"), pagina);
    grpContabilizarSaidas->setObjectName(QStringLiteral("grpContabilizarSaidas"));
    auto* g = new QGridLayout(grpContabilizarSaidas);
    // The two captions store "L" and "B" in CONTABILIZAR_VALOR, in that order: net and gross
    // booking of sales.
    rdgContabilizar = montagem::radio(grpContabilizarSaidas, e_, "rdgContabilizar", "", "CONTABILIZAR_VALOR",
                                      {QStringLiteral("Contabilizar Valor Liquido da Venda"),
                                       QStringLiteral("Contabilizar Valor Bruto da Venda")},
                                      {QStringLiteral("L"), QStringLiteral("B")}, 1);
    g->addWidget(rdgContabilizar, 0, 0, 1, 4);
    // The editor's ligaLookup builds each lookup in rows 1 and 2 of this group's grid; only its
    // edit is kept here.
    edtAcrescimo = e_->ligaLookup(25, grpContabilizarSaidas, g, 1, "Conta Acréscimo").edit;
    edtDesconto = e_->ligaLookup(26, grpContabilizarSaidas, g, 2, "Conta Desconto").edit;
    g->setColumnStretch(3, 1);
    layout->addWidget(grpContabilizarSaidas);
    layout->addStretch(1);
}

} // namespace rg::pdv
