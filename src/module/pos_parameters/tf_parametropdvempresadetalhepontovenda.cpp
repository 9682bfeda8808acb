/*
 * Edits one point-of-sale terminal row, the current row of PaginasTerminais' Q_PontoVenda, through
 * DS_PontoVenda, the data source that every bound control shares. The constructor builds the
 * header fields, the "Conexões" page and the "eCAX" subpages, then wires each control to a rule
 * method; where the rule reads a field, the handler writes the control into that field first.
 * FormShowPontoVenda runs on each show: it reads the company's state and the editor's main record,
 * reloads the emission types and printers, and locks what an existing terminal may not change. The
 * three code lookups share kLookups by index: pesquisa runs a search, and saida checks the code
 * and fills its description.
 */
#include "pos_parameters/tf_parametropdvempresadetalhepontovenda.h"

#include "pos_parameters/mensagens.h"
#include "pos_parameters/paginas_terminais.h"
#include "pos_parameters/regras_ponto_venda.h"
#include "pos_parameters/tf_alterarsenhapdv.h"
#include "pos_parameters/tf_capturateclado.h"
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "framework/pesquisa_global.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace rg::pdv {

namespace {

// Turns a UTF-8 literal into a QString; used wherever the text carries accented letters.
QString u(const char* s) { return QString::fromUtf8(s); }

// Builds the emission-type list as constant rows joined with UNION ALL. The offline-contingency
// row is appended only when comOffline is true, so with false the query returns two rows instead
// of three.
QStringList SQLTipoEmissao(bool comOffline)
{
    QStringList l{u("SELECT '1' TIPO_EMISSAO, 'Emissão Normal (Não em Contingência)' TIPO_EMISSAO_DESCRICAO FROM DUAL"),
                  QStringLiteral("UNION ALL"),
                  u("SELECT '5' TIPO_EMISSAO, 'Contingência FS-DA, com Impressão do DANFE em Formulário de Segurança' "
                    "TIPO_EMISSAO_DESCRICAO FROM DUAL")};
    if (comOffline)
        l << QStringLiteral("UNION ALL") << u("SELECT '9' TIPO_EMISSAO, 'Contingência Off-line da NFC-e' TIPO_EMISSAO_DESCRICAO FROM DUAL");
    return l;
}

// Finds the highest NF-e series among the company's other terminals that have NF-e enabled. The
// current terminal is excluded by its sequence, and nvl turns "no such terminal" into 0.
QStringList SQLProximaSerieNFe()
{
    return {QStringLiteral("select nvl(max(serie_nfe),0) serie_nfe"), QStringLiteral("  from vorta_pdv.pdv"),
            QStringLiteral(" where codigo_empresa = :codigo_empresa"), QStringLiteral("   and habilita_cupom_nfe = 1"),
            QStringLiteral("   and sequencial_pdv <> :sequencial_pdv")};
}

// Reads the company's e-document printers as one text column, which CarregaImpressoras splits on
// semicolons.
QStringList SQLImpressorasEDoc()
{
    return {QStringLiteral("SELECT IMPRESSORAS_EDOC"), QStringLiteral("  FROM VORTA_NFE.PARAMETROS"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// The three code lookups of the dialog.
struct LookupTerminal {
    // Column of the terminal row that holds the typed code; pesquisa writes the chosen value here.
    const char* colunaCodigo;
    // Column of the terminal row that receives the description saida finds.
    const char* colunaDescricao;
    const char* valorDescricao;   // column of the check statement
    // Passed to Pesquisar along with the search statement, as the column to search by.
    int colunaPesquisa;
    // Warning that saida shows when the check statement finds no row.
    const char* mensagem;
};
// Indexed 0 to 2 in the same order as the edit and button arrays in the constructor, pesquisa and
// saida: document model, cash account, closing account.
const LookupTerminal kLookups[] = {
    {"CODIGO_MODELO_EFD", "DESCRICAO_MODELO_EFD", "DESCRICAO", 1,
     "Modelo Documento não localizado!\r\nVerifique se o código foi digitado corretamente."},
    {"NUMERO_CONTA", "DESCRICAO_CONTA_CAIXA", "NOME", 1,
     "Conta Caixa não localizado!\r\nVerifique se o código foi digitado corretamente."},
    {"NUMERO_CONTA_FECHAMENTO", "DESCRICAO_CONTA_FECHAMENTO", "CODIGO_CONTA", 2,
     "Sequêncial de Conta Corrente de Fechamento não localizado!\r\nVerifique se o código foi digitado corretamente."},
};

// Builds the search statement of lookup qual. The account searches end in the company number, so
// for company 12 the cash-account statement ends with "CC.CODIGO_EMPRESA = 12". Any index other
// than 0 and 1 gives the closing-account search.
QString SQLPesquisa(int qual, qlonglong empresa)
{
    const QString e = QString::number(empresa);
    switch (qual) {
    case 0:
        return u("SELECT /*PRG# 0000*/ MD.CODIGO \"Código\", MD.DESCRICAO \"Descrição\"\n"
                 "      FROM VORTA_FIS.MODELO_DOCUMENTO_EFD MD ORDER BY MD.DESCRICAO");
    case 1:
        return u("SELECT CC.NUMERO_CONTA \"Número Conta\", CC.NOME \"Descrição\"\n"
                 "      FROM VORTA_FIN.CONTA_CORRENTE CC WHERE CC.ATIVA ='S' AND CC.CODIGO_EMPRESA = ") +
               e;
    default:
        return u("SELECT C.NUMERO_CONTA \" Número Conta\", C.NOME \"Descrição\"\n"
                 "      FROM VORTA_FIN.CONTA_CORRENTE C WHERE C.ATIVA = 'S' AND C.CODIGO_EMPRESA = ") +
               e + QStringLiteral(" ORDER BY C.NOME");
    }
}

// Check statements run by saida. Index 0 matches the model code; 1 matches an active account of
// the row's company; any other index matches an active account by number, joined to its agency,
// with a CODIGO_CONTA column built from bank, agency, account and name.
QStringList SQLVerificacao(int qual)
{
    switch (qual) {
    case 0:
        return {QStringLiteral("SELECT /*PRG#0000*/ MD.DESCRICAO FROM VORTA_FIS.MODELO_DOCUMENTO_EFD MD WHERE MD.CODIGO = :CODIGO")};
    case 1:
        return {QStringLiteral("SELECT /*PRG#0000*/ CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME"),
                QStringLiteral("      FROM VORTA_FIN.CONTA_CORRENTE CC"),
                QStringLiteral("     WHERE CC.NUMERO_CONTA = :NUMERO_CONTA AND cc.CODIGO_EMPRESA = :CODIGO_EMPRESA AND cc.ativa = 'S'")};
    default:
        return {QStringLiteral("SELECT C.NOME, A.CODIGO_BANCO ||'/'|| A.CODIGO_AGENCIA || '/' || C.NUMERO_CONTA ||' - '|| C.NOME AS "
                               "CODIGO_CONTA,"),
                QStringLiteral("           C.SEQUENCIAL_CONTA_CORRENTE"),
                QStringLiteral("      FROM VORTA_FIN.CONTA_CORRENTE C, VORTA_FIN.AGENCIA A"),
                QStringLiteral("     WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA AND C.NUMERO_CONTA = :NUMERO_CONTA AND C.ATIVA = 'S'")};
    }
}

} // namespace

// paginas is dereferenced in the member list, so it must not be null; ds_ and linha() both come
// from it.
TF_ParametroPDVEmpresaDetalhePontoVenda::TF_ParametroPDVEmpresaDetalhePontoVenda(PaginasTerminais* paginas, QWidget* parent)
    : TF_DetailGrid5(parent), paginas_(paginas), ds_(paginas->DS_PontoVenda)
{
    setObjectName(QStringLiteral("F_ParametroPDVEmpresaDetalhePontoVenda"));
    setWindowTitle(QStringLiteral("Detalhes Ponto Venda"));
    // one row is stored and the dialog closes
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Novo) a->setVisible(false);
    // Toolbar widgets are shown through their actions, so the loop above hides the action that
    // carries B_Novo. Hiding the button and disabling Novo1 as well takes the new-row commands out
    // of this dialog.
    B_Novo->hide();
    Novo1->setEnabled(false);

    // Feeds the cbTipoEmissao list; FormShowPontoVenda sets its statement before each show.
    Q_TipoEmissao = rg::framework::newQuery(this, "Q_TipoEmissao");
    DS_TipoEmissao = rg::framework::newDataSource(this, "DS_TipoEmissao", Q_TipoEmissao);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);

    auto rotulo = [](QWidget* area, const char* nome, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), area);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    // Names the widget and binds its data side to ds_ and the given column; every data control of
    // the dialog goes through this.
    auto liga = [this](rg::ui::DataControl* c, QWidget* w, const char* nome, const char* coluna) {
        w->setObjectName(QLatin1String(nome));
        c->setDataSource(ds_);
        c->setDataField(QLatin1String(coluna));
    };
    // Edits are upper-case by default; the connection, URL, TEF, SAT, printer and key-capture
    // fields pass false and keep the case as typed.
    auto edit = [&](QWidget* area, const char* nome, const char* coluna, bool maiusculas = true) {
        auto* e = new rg::ui::DBEdit(area);
        liga(e, e, nome, coluna);
        if (maiusculas) e->setCharCase(rg::ui::DBEdit::CharCase::Upper);
        return e;
    };
    auto combo = [&](QWidget* area, const char* nome, const char* coluna, const QStringList& itens, bool editavel = false) {
        auto* c = new rg::ui::DBComboBox(area);
        c->setEditable(editavel);
        c->setItems(itens);
        liga(c, c, nome, coluna);
        return c;
    };
    // The stored values default to "1" and "0"; the two contingency checks pass "A" and "M"
    // instead.
    auto check = [&](QWidget* area, const char* nome, const char* legenda, const char* coluna, const char* sim = "1",
                     const char* nao = "0") {
        auto* c = new rg::ui::DBCheckBox(area);
        c->setText(QString::fromUtf8(legenda));
        c->setValueChecked(QLatin1String(sim));
        c->setValueUnchecked(QLatin1String(nao));
        liga(c, c, nome, coluna);
        return c;
    };
    auto spin = [&](QWidget* area, const char* nome, const char* coluna) {
        auto* s = new rg::ui::DBSpinEdit(area);
        // Spin edits accept 0 to 9999 and hold the minute intervals.
        s->setRange(0, 9999);
        liga(s, s, nome, coluna);
        return s;
    };
    auto texto = [&](QWidget* area, const char* nome, const char* coluna) {
        auto* t = new rg::ui::DBText(area);
        liga(t, t, nome, coluna);
        return t;
    };
    auto botao = [](QWidget* area, const char* nome, const char* dica = nullptr) {
        auto* b = new QToolButton(area);
        b->setObjectName(QLatin1String(nome));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        if (dica) b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    // Password edits are plain line edits with no bound column: FormShowPontoVenda fills them from
    // the row, and btnSenhaAberturaClick writes new ones.
    auto senha = [](QWidget* area, const char* nome) {
        auto* e = new QLineEdit(area);
        e->setObjectName(QLatin1String(nome));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };

    // upper part
    auto* topo = new QWidget(clientArea());
    auto* g = new QGridLayout(topo);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    g->addWidget(rotulo(topo, "lblCodigoEquipamento", "Código Equipamento"), r, 0);
    edtCodigoEquipamento = edit(topo, "edtCodigoEquipamento", "CODIGO_PDV");
    g->addWidget(edtCodigoEquipamento, r, 1);
    g->addWidget(rotulo(topo, "lblNomeEquipamento", "Nome Equipamento"), r, 2);
    edtNomeEquipamento = edit(topo, "edtNomeEquipamento", "NOME_PDV");
    // Using r++ in the call that places a row's last widget moves the widgets that follow to the
    // next grid row.
    g->addWidget(edtNomeEquipamento, r++, 3, 1, 3);
    g->addWidget(rotulo(topo, "lblModelo", "Modelo"), r, 0);
    edtModelo = edit(topo, "edtModelo", "MODELO");
    g->addWidget(edtModelo, r, 1);
    g->addWidget(rotulo(topo, "lblNumeroSerie", "Número Série"), r, 2);
    edtNumeroSerie = edit(topo, "edtNumeroSerie", "NUMERO_SERIE");
    g->addWidget(edtNumeroSerie, r, 3);
    g->addWidget(rotulo(topo, "lblSerieNota", "Série NFCe"), r, 4);
    edtSerieNota = edit(topo, "edtSerieNota", "SERIE_NOTA");
    g->addWidget(edtSerieNota, r++, 5);
    g->addWidget(rotulo(topo, "lblModeloDocumento", "Modelo Documento"), r, 0);
    edtModeloDocumento = edit(topo, "edtModeloDocumento", "CODIGO_MODELO_EFD");
    g->addWidget(edtModeloDocumento, r, 1);
    btnModeloDocumento = botao(topo, "btnModeloDocumento");
    g->addWidget(btnModeloDocumento, r, 2);
    txtModeloDocumento = texto(topo, "txtModeloDocumento", "DESCRICAO_MODELO_EFD");
    g->addWidget(txtModeloDocumento, r++, 3, 1, 3);
    g->addWidget(rotulo(topo, "lblContaCaixa", "Conta Caixa"), r, 0);
    edtContaCaixa = edit(topo, "edtContaCaixa", "NUMERO_CONTA");
    g->addWidget(edtContaCaixa, r, 1);
    btnContaCaixa = botao(topo, "btnContaCaixa");
    g->addWidget(btnContaCaixa, r, 2);
    txtContaCaixa = texto(topo, "txtContaCaixa", "DESCRICAO_CONTA_CAIXA");
    g->addWidget(txtContaCaixa, r++, 3, 1, 3);
    g->addWidget(rotulo(topo, "lblSenhaAbertura", "Senha Abertura"), r, 0);
    edtSenhaAberturaCaixa = senha(topo, "edtSenhaAberturaCaixa");
    g->addWidget(edtSenhaAberturaCaixa, r, 1);
    btnSenhaAbertura = botao(topo, "btnSenhaAbertura", "Alterar Senha Abertura");
    g->addWidget(btnSenhaAbertura, r, 2);
    cbAtivo = check(topo, "cbAtivo", "Ativo", "ATIVO");
    g->addWidget(cbAtivo, r++, 3);
    g->addWidget(rotulo(topo, "lblMidia", "Mídia"), r, 0);
    cbMidia = combo(topo, "cbMidia", "MIDIA", {QStringLiteral("ECF"), QStringLiteral("EDOC")});
    g->addWidget(cbMidia, r, 1);
    g->addWidget(rotulo(topo, "lblModo", "Modo"), r, 2);
    cbMODO = combo(topo, "cbMODO", "MODO_INTEGRACAO", {QStringLiteral("ONLINE"), QStringLiteral("OFFLINE"), QStringLiteral("GIGA")});
    g->addWidget(cbMODO, r++, 3);
    chkUtilizaNFe = check(topo, "chkUtilizaNFe", "Utiliza NFe", "HABILITA_CUPOM_NFE");
    g->addWidget(chkUtilizaNFe, r, 0);
    // Holds the NF-e series; regraNFe enables it only while NF-e is checked and the mode is
    // OFFLINE.
    grpbxUtilizaNFe = new QGroupBox(topo);
    grpbxUtilizaNFe->setObjectName(QStringLiteral("grpbxUtilizaNFe"));
    auto* gn = new QHBoxLayout(grpbxUtilizaNFe);
    gn->addWidget(rotulo(grpbxUtilizaNFe, "lblSerieNFE", "Série NFe"));
    edtSerieNFE = edit(grpbxUtilizaNFe, "edtSerieNFE", "SERIE_NFE");
    gn->addWidget(edtSerieNFE);
    g->addWidget(grpbxUtilizaNFe, r++, 1, 1, 3);
    g->setColumnStretch(3, 1);
    layout->addWidget(topo);

    pdcParametros = new QTabWidget(clientArea());
    pdcParametros->setObjectName(QStringLiteral("pdcParametros"));
    // The tab widget gets the layout's stretch, so extra height goes to the tab pages and not the
    // header.
    layout->addWidget(pdcParametros, 1);
    tbsConexao = new QWidget(pdcParametros);
    tbsConexao->setObjectName(QStringLiteral("tbsConexao"));
    pdcParametros->addTab(tbsConexao, u("Conexões"));
    tbsPDV = new QWidget(pdcParametros);
    tbsPDV->setObjectName(QStringLiteral("tbsPDV"));
    pdcParametros->addTab(tbsPDV, QStringLiteral("eCAX"));

    // "Conexões"
    {
        auto* v = new QVBoxLayout(tbsConexao);
        auto* banco = new QGroupBox(u("Conexão Banco Dados"), tbsConexao);
        banco->setObjectName(QStringLiteral("grpConexaoBancoDados"));
        auto* gb = new QGridLayout(banco);
        gb->addWidget(rotulo(banco, "lblTipoBanco", "Tipo"), 0, 0);
        cbConexaoBancoDados = combo(banco, "cbConexaoBancoDados", "TIPO_BANCO_DADOS",
                                    {QStringLiteral("INTERBASE"), QStringLiteral("ORACLE"), QStringLiteral("MYSQL")});
        gb->addWidget(cbConexaoBancoDados, 0, 1);
        gb->addWidget(rotulo(banco, "lblHost", "String Conexão"), 1, 0);
        edtHost = edit(banco, "edtHost", "HOST");
        gb->addWidget(edtHost, 1, 1, 1, 2);
        gb->addWidget(rotulo(banco, "lblUsuarioBanco", "Usuário"), 2, 0);
        edtUsuarioBanco = edit(banco, "edtUsuarioBanco", "USUARIO_BANCO");
        gb->addWidget(edtUsuarioBanco, 2, 1);
        gb->addWidget(rotulo(banco, "lblSenhaBanco", "Senha"), 3, 0);
        edtSenhaBanco = senha(banco, "edtSenhaBanco");
        gb->addWidget(edtSenhaBanco, 3, 1);
        btnSenhaConexao = botao(banco, "btnSenhaConexao", "Alterar Senha do Banco");
        gb->addWidget(btnSenhaConexao, 3, 2);
        v->addWidget(banco);

        auto* agente = new QGroupBox(u("Conexão Agente"), tbsConexao);
        agente->setObjectName(QStringLiteral("grpConexaoAgente"));
        auto* ga = new QGridLayout(agente);
        ga->addWidget(rotulo(agente, "lblHostAgente", "Host"), 0, 0);
        edtHostAgente = edit(agente, "edtHostAgente", "HOST_PDV");
        ga->addWidget(edtHostAgente, 0, 1);
        ga->addWidget(rotulo(agente, "lblPortaAgente", "Porta"), 1, 0);
        edtPortaAgente = edit(agente, "edtPortaAgente", "PORTA_PDV");
        ga->addWidget(edtPortaAgente, 1, 1);
        v->addWidget(agente);

        auto* ws = new QGroupBox(u("Conexão WebService"), tbsConexao);
        ws->setObjectName(QStringLiteral("grpConexaoWebService"));
        auto* gw = new QGridLayout(ws);
        gw->addWidget(rotulo(ws, "lblHostws", "Host"), 0, 0);
        edtHostws = edit(ws, "edtHostws", "WS_WSECAX_HOST", false);
        gw->addWidget(edtHostws, 0, 1);
        gw->addWidget(rotulo(ws, "lblURLws", "Url"), 1, 0);
        edtURLws = edit(ws, "edtURLws", "WS_WSECAX_URL", false);
        gw->addWidget(edtURLws, 1, 1);
        edtPortaws = edit(ws, "edtPortaws", "WS_WSECAX_PORTA", false);
        edtServicews = edit(ws, "edtServicews", "WS_WSECAX_SERVICO", false);
        // Port and service are bound but never placed in a layout; they stay hidden and disabled,
        // so they cannot be edited here.
        for (auto* e : {edtPortaws, edtServicews}) {
            e->hide();
            e->setEnabled(false);
        }
        v->addWidget(ws);
        v->addStretch(1);
    }

    // "eCAX"
    auto* vp = new QVBoxLayout(tbsPDV);
    pgcECAX = new QTabWidget(tbsPDV);
    pgcECAX->setObjectName(QStringLiteral("pgcECAX"));
    vp->addWidget(pgcECAX);
    auto pagina = [this](const char* nome, const char* legenda) {
        auto* w = new QWidget(pgcECAX);
        w->setObjectName(QLatin1String(nome));
        pgcECAX->addTab(w, QString::fromUtf8(legenda));
        return w;
    };
    tbsGeral = pagina("tbsGeral", "Geral");
    tbsLeitor = pagina("tbsLeitor", "Leitor");
    tbsTEF = pagina("tbsTEF", "TEF");
    tbsSAT = pagina("tbsSAT", "SAT");

    {
        auto* gg = new QGridLayout(tbsGeral);
        int l = 0;
        gg->addWidget(rotulo(tbsGeral, "lblImpressora", "Impressora"), l, 0);
        // The printer combo and edtNFCE_IMPRESSORA share the same grid cell; regraImpressao shows
        // only one of them, the combo unless the mode is OFFLINE.
        cmbImpressoras = new QComboBox(tbsGeral);
        cmbImpressoras->setObjectName(QStringLiteral("cmbImpressoras"));
        gg->addWidget(cmbImpressoras, l, 1, 1, 3);
        edtNFCE_IMPRESSORA = edit(tbsGeral, "edtNFCE_IMPRESSORA", "NFCE_IMPRESSORA", false);
        gg->addWidget(edtNFCE_IMPRESSORA, l++, 1, 1, 3);
        gg->addWidget(rotulo(tbsGeral, "lblTipoEmissao", "Tipo Emissão"), l, 0);
        cbTipoEmissao = new rg::ui::DBLookupComboBox(tbsGeral);
        // The list comes from DS_TipoEmissao, keyed by TIPO_EMISSAO and showing its description,
        // while the chosen key is stored in the row's TIPO_EMISSAO.
        cbTipoEmissao->setListSource(DS_TipoEmissao);
        cbTipoEmissao->setKeyField(QStringLiteral("TIPO_EMISSAO"));
        cbTipoEmissao->setListField(QStringLiteral("TIPO_EMISSAO_DESCRICAO"));
        liga(cbTipoEmissao, cbTipoEmissao, "cbTipoEmissao", "TIPO_EMISSAO");
        gg->addWidget(cbTipoEmissao, l++, 1, 1, 3);
        gg->addWidget(rotulo(tbsGeral, "lblMotivoContingencia", "Motivo Alteração"), l, 0);
        edtmotivoContingencia = edit(tbsGeral, "edtmotivoContingencia", "CONTINGENCIA_MOTIVO");
        gg->addWidget(edtmotivoContingencia, l++, 1, 1, 3);
        gg->addWidget(rotulo(tbsGeral, "lblContingenciaData", "Data Contingência"), l, 0);
        dteContingenciaData = edit(tbsGeral, "dteContingenciaData", "CONTINGENCIA_DATA", false);
        gg->addWidget(dteContingenciaData, l, 1);
        gg->addWidget(rotulo(tbsGeral, "lblFinalExpediente", "Final Expediente"), l, 2);
        dbTimeFinalExpediente = new rg::ui::DBTimeEdit(tbsGeral);
        liga(dbTimeFinalExpediente, dbTimeFinalExpediente, "dbTimeFinalExpediente", "FINAL_EXPEDIENTE");
        gg->addWidget(dbTimeFinalExpediente, l++, 3);
        rgpFormaImpressao = new rg::ui::DBRadioGroup(tbsGeral);
        rgpFormaImpressao->setTitle(u("Forma de Impressão"));
        // Captions come first and stored codes second, so "Local" stores "L"; regraImpressao
        // checks for "E".
        rgpFormaImpressao->setItems({QStringLiteral("eDoc/NeverStop"), QStringLiteral("Local"), QStringLiteral("PrintManager")},
                                    {QStringLiteral("E"), QStringLiteral("L"), QStringLiteral("P")});
        liga(rgpFormaImpressao, rgpFormaImpressao, "rgpFormaImpressao", "FORMA_IMPRESSAO");
        gg->addWidget(rgpFormaImpressao, l++, 0, 1, 4);
        chkGERAR_MOV_CAIXA_FECHAMENTO =
            check(tbsGeral, "chkGERAR_MOV_CAIXA_FECHAMENTO", "Gera Movimentação em Caixa Fechamento", "GERAR_MOV_CAIXA_FECHAMENTO");
        gg->addWidget(chkGERAR_MOV_CAIXA_FECHAMENTO, l++, 0, 1, 4);
        auto* fech = new QWidget(tbsGeral);
        auto* gf = new QGridLayout(fech);
        gf->setContentsMargins(0, 0, 0, 0);
        lblContaFechamento1 = rotulo(fech, "lblContaFechamento1", "Conta Corrente");
        lblContaFechamento2 = rotulo(fech, "lblContaFechamento2", "Fechamento");
        gf->addWidget(lblContaFechamento1, 0, 0);
        gf->addWidget(lblContaFechamento2, 1, 0);
        // The closing-account fields; chkGERAR_MOV_CAIXA_FECHAMENTOClick enables or clears them.
        edtSEQUENCIAL_CONTA_CORRENTE_FECH = edit(fech, "edtSEQUENCIAL_CONTA_CORRENTE_FECH", "NUMERO_CONTA_FECHAMENTO");
        gf->addWidget(edtSEQUENCIAL_CONTA_CORRENTE_FECH, 0, 1, 2, 1);
        btnSEQUENCIAL_CONTA_CORRENTE_FECH = botao(fech, "btnSEQUENCIAL_CONTA_CORRENTE_FECH");
        gf->addWidget(btnSEQUENCIAL_CONTA_CORRENTE_FECH, 0, 2, 2, 1);
        txtSEQUENCIAL_CONTA_CORRENTE_FECH = texto(fech, "txtSEQUENCIAL_CONTA_CORRENTE_FECH", "DESCRICAO_CONTA_FECHAMENTO");
        gf->addWidget(txtSEQUENCIAL_CONTA_CORRENTE_FECH, 0, 3, 2, 1);
        gf->setColumnStretch(3, 1);
        gg->addWidget(fech, l++, 0, 1, 4);

        grpFormaContingenciaAutomatica = new QGroupBox(tbsGeral);
        grpFormaContingenciaAutomatica->setObjectName(QStringLiteral("grpFormaContingenciaAutomatica"));
        auto* gc = new QGridLayout(grpFormaContingenciaAutomatica);
        chkFormaContingenciaAutomatica = check(grpFormaContingenciaAutomatica, "chkFormaContingenciaAutomatica",
                                               "Forma Contingência Automática", "CONTINGENCIA_FORMA", "A", "M");
        gc->addWidget(chkFormaContingenciaAutomatica, 0, 0);
        gc->addWidget(rotulo(grpFormaContingenciaAutomatica, "lblTempoFormaContingencia", "Tempo Intervalo"), 0, 1);
        spnTempoFormaContingenciaAutomatica =
            spin(grpFormaContingenciaAutomatica, "spnTempoFormaContingenciaAutomatica", "CONTINGENCIA_INTERVALO");
        gc->addWidget(spnTempoFormaContingenciaAutomatica, 0, 2);
        gc->addWidget(rotulo(grpFormaContingenciaAutomatica, "lblMinutosFormaContingencia", "Minutos"), 0, 3);
        gg->addWidget(grpFormaContingenciaAutomatica, l++, 0, 1, 4);

        chktTansmitirContingenciaAutomaticamente = check(tbsGeral, "chktTansmitirContingenciaAutomaticamente",
                                                         "Transmitir Contingência Automaticamente", "TRANSMITE_CONTINGENCIA_FORMA", "A", "M");
        gg->addWidget(chktTansmitirContingenciaAutomaticamente, l, 0);
        gg->addWidget(rotulo(tbsGeral, "lblTempoTransmitir", "Tempo Intervalo"), l, 1);
        spnTempoTransmitir = spin(tbsGeral, "spnTempoTransmitir", "TRANSMITE_CONTINGENCIA_INT");
        gg->addWidget(spnTempoTransmitir, l, 2);
        gg->addWidget(rotulo(tbsGeral, "lblMinutosTransmitir", "Minutos"), l++, 3);

        auto* off = new QGroupBox(QStringLiteral("OFF-Line"), tbsGeral);
        off->setObjectName(QStringLiteral("grpOffLine"));
        auto* go = new QVBoxLayout(off);
        chkMovFechamentoRetaguarda =
            check(off, "chkMovFechamentoRetaguarda", "Gera Movimento de Fechamento na Retaguarda", "GERAR_MOV_FECHA_RETAGUARDA");
        go->addWidget(chkMovFechamentoRetaguarda);
        gg->addWidget(off, l++, 0, 1, 4);

        chkControleContingenciaAutomatica = check(tbsGeral, "chkControleContingenciaAutomatica",
                                                  "Tela Controle de Contingências Automática", "CONTROLE_CONTINGENCIA_AUTOMAT");
        gg->addWidget(chkControleContingenciaAutomatica, l, 0);
        gg->addWidget(rotulo(tbsGeral, "lblTempoInatividade", "Tempo de Inatividade"), l, 1);
        edtControleContingenciaAutomatica = spin(tbsGeral, "edtControleContingenciaAutomatica", "CONTROLE_CONTINGENCIA_INTERVA");
        gg->addWidget(edtControleContingenciaAutomatica, l, 2);
        gg->addWidget(rotulo(tbsGeral, "lblMinutosInatividade", "Minutos"), l++, 3);
        gg->setRowStretch(l, 1);
        gg->setColumnStretch(3, 1);
    }
    {
        auto* gl = new QGridLayout(tbsLeitor);
        rgpTipoLeitor = new rg::ui::DBRadioGroup(tbsLeitor);
        rgpTipoLeitor->setTitle(QStringLiteral("Tipo Leitor"));
        // "S" marks a serial reader; rgpTipoLeitorPropertiesChange enables the port settings only
        // for it.
        rgpTipoLeitor->setItems({QStringLiteral("Serial"), QStringLiteral("Teclado/USB")}, {QStringLiteral("S"), QStringLiteral("U")});
        liga(rgpTipoLeitor, rgpTipoLeitor, "rgpTipoLeitor", "ECAX_TIPO_LEITOR");
        gl->addWidget(rgpTipoLeitor, 0, 0, 1, 4);
        int l = 1;
        auto linha = [&](const char* nomeRotulo, const char* legenda, QWidget* w) {
            gl->addWidget(rotulo(tbsLeitor, nomeRotulo, legenda), l, 0);
            gl->addWidget(w, l++, 1);
        };
        // These combos are editable, so a value outside the listed ones can still be typed.
        cmbPorta = combo(tbsLeitor, "cmbPorta", "ECAX_LEITOR_PORTA",
                         {QStringLiteral("PRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                          QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")},
                         true);
        linha("lblPorta", "Porta", cmbPorta);
        cmbBitsPorSegundo = combo(tbsLeitor, "cmbBitsPorSegundo", "ECAX_LEITOR_BITS_SEGUNDO",
                                  {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                                   QStringLiteral("38400")},
                                  true);
        linha("lblBitsPorSegundo", "Bits por Segundo", cmbBitsPorSegundo);
        cmbBitsDeDados = combo(tbsLeitor, "cmbBitsDeDados", "ECAX_LEITOR_BITS_DADOS",
                               {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, true);
        linha("lblBitsDeDados", "Bits de Dados", cmbBitsDeDados);
        cmbParidade = combo(tbsLeitor, "cmbParidade", "ECAX_LEITOR_PARIDADE",
                            {QStringLiteral("Par"), u("Ímpar"), QStringLiteral("Nenhum"), QStringLiteral("Marca"), u("Espaço")}, true);
        linha("lblParidade", "Paridade", cmbParidade);
        cmbBitsDeParada = combo(tbsLeitor, "cmbBitsDeParada", "ECAX_LEITOR_BITS_PARADA",
                                {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")}, true);
        linha("lblBitsDeParada", "Bits de Parada", cmbBitsDeParada);
        cmbControleFluxo = combo(tbsLeitor, "cmbControleFluxo", "ECAX_LEITOR_CONTROLE_FLUXO",
                                 {QStringLiteral("Hardware"), QStringLiteral("Nenhum"), QStringLiteral("Software")}, true);
        linha("lblControleFluxo", "Controle de Fluxo", cmbControleFluxo);
        edtInicioString = edit(tbsLeitor, "edtInicioString", "ECAX_LEITOR_TAMANHO_INI", false);
        // The capture buttons go into column 2 of the row that linha is about to fill, so each
        // lines up with its edit.
        b_Psq_IniLeitorString = botao(tbsLeitor, "b_Psq_IniLeitorString");
        gl->addWidget(b_Psq_IniLeitorString, l, 2);
        linha("lblInicioString", "Inicio da String", edtInicioString);
        edtFimString = edit(tbsLeitor, "edtFimString", "ECAX_LEITOR_TAMANHO_FIM", false);
        b_Psq_FimLeitorString = botao(tbsLeitor, "b_Psq_FimLeitorString");
        gl->addWidget(b_Psq_FimLeitorString, l, 2);
        linha("lblFimString", "Fim da String", edtFimString);
        edtTamanhoString = edit(tbsLeitor, "edtTamanhoString", "ECAX_LEITOR_TAMANHO_STRING", false);
        linha("lblTamanhoString", "Tamanho da String", edtTamanhoString);
        gl->setRowStretch(l, 1);
        gl->setColumnStretch(3, 1);
    }
    {
        auto* gt = new QGridLayout(tbsTEF);
        gt->addWidget(rotulo(tbsTEF, "lblRequisicaoTEF", "Caminho Requisição"), 0, 0);
        cmbRequisicaoTEF = edit(tbsTEF, "cmbRequisicaoTEF", "TEF_CAMINHO_RETORNO", false);
        gt->addWidget(cmbRequisicaoTEF, 0, 1);
        btnRequisicaoTEF = botao(tbsTEF, "btnRequisicaoTEF");
        gt->addWidget(btnRequisicaoTEF, 0, 2);
        gt->addWidget(rotulo(tbsTEF, "lblRespostaTEF", "Caminho Resposta"), 1, 0);
        cmbRespostaTEF = edit(tbsTEF, "cmbRespostaTEF", "TEF_CAMINHO_RESPOSTA", false);
        gt->addWidget(cmbRespostaTEF, 1, 1);
        btnRespostaTEF = botao(tbsTEF, "btnRespostaTEF");
        gt->addWidget(btnRespostaTEF, 1, 2);
        gt->setRowStretch(2, 1);
    }
    {
        auto* gs = new QGridLayout(tbsSAT);
        int l = 0;
        auto linha = [&](const char* nomeRotulo, const char* legenda, QWidget* w) {
            gs->addWidget(rotulo(tbsSAT, nomeRotulo, legenda), l, 0);
            gs->addWidget(w, l++, 1);
        };
        DBEditIPSAT = edit(tbsSAT, "DBEditIPSAT", "SAT_IP", false);
        linha("lblIPSAT", "IP", DBEditIPSAT);
        DBEditPortaSAT = edit(tbsSAT, "DBEditPortaSAT", "SAT_PORTA", false);
        linha("lblPortaSAT", "Porta", DBEditPortaSAT);
        DBEditSerieSAT = edit(tbsSAT, "DBEditSerieSAT", "SAT_SERIE", false);
        linha("lblSerieSAT", "Série", DBEditSerieSAT);
        DBMemoSatSignAC = new rg::ui::DBMemo(tbsSAT);
        liga(DBMemoSatSignAC, DBMemoSatSignAC, "DBMemoSatSignAC", "SAT_SIGN_AC");
        linha("lblSatSignAC", "Signa AC", DBMemoSatSignAC);
        DBEditVersaoSat = edit(tbsSAT, "DBEditVersaoSat", "SAT_VERSAO", false);
        linha("lblVersaoSat", "Versão", DBEditVersaoSat);
        DBEditNumeroSerieEquipSAT = edit(tbsSAT, "DBEditNumeroSerieEquipSAT", "SAT_NUMERO_SERIE_EQUIPAMENTO", false);
        linha("lblNumeroSerieEquipSAT", "Número Série Equipamento", DBEditNumeroSerieEquipSAT);
    }

    // handlers
    connect(btnModeloDocumento, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnModeloDocumentoClick(); }));
    connect(btnContaCaixa, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnContaCaixaClick(); }));
    connect(btnSEQUENCIAL_CONTA_CORRENTE_FECH, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnSEQUENCIAL_CONTA_CORRENTE_FECHClick(); }));
    // The three arrays follow the kLookups order, so index i ties each edit's exit to saida(i) and
    // its search request to the matching button.
    rg::ui::DBEdit* codigos[] = {edtModeloDocumento, edtContaCaixa, edtSEQUENCIAL_CONTA_CORRENTE_FECH};
    QToolButton* botoes[] = {btnModeloDocumento, btnContaCaixa, btnSEQUENCIAL_CONTA_CORRENTE_FECH};
    for (int i = 0; i < 3; ++i) {
        codigos[i]->OnExit = [this, i](QWidget*) { saida(i); };
        QToolButton* b = botoes[i];
        // The search request clicks the button only while it is enabled, so a disabled lookup
        // cannot be searched from the edit either.
        connect(codigos[i], &rg::ui::DBEdit::searchRequested, this, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    connect(chkGERAR_MOV_CAIXA_FECHAMENTO, &QCheckBox::clicked, this, rg::ui::guardedSlot([this] {
                // UpdateRecord comes first in these handlers, so a rule that reads the field sees
                // the value just chosen rather than the old one.
                chkGERAR_MOV_CAIXA_FECHAMENTO->UpdateRecord();
                chkGERAR_MOV_CAIXA_FECHAMENTOClick();
            }));
    connect(chkUtilizaNFe, &QCheckBox::clicked, this, rg::ui::guardedSlot([this] {
                chkUtilizaNFe->UpdateRecord();
                chkUtilizaNFeClick();
            }));
    connect(cbMidia, &QComboBox::activated, this, rg::ui::guardedSlot([this] {
                cbMidia->UpdateRecord();
                cbMidiaChange();
            }));
    connect(cbMODO, &QComboBox::activated, this, rg::ui::guardedSlot([this] {
                cbMODO->UpdateRecord();
                cbMODOChange();
            }));
    // Connected only when the radio group has a QButtonGroup child; otherwise clicks on it run no
    // rule.
    if (auto* grupo = rgpFormaImpressao->findChild<QButtonGroup*>())
        connect(grupo, &QButtonGroup::idClicked, this, [this](int) {
            rg::ui::runGuarded([this] {
                rgpFormaImpressao->UpdateRecord();
                rgpFormaImpressaoPropertiesEditValueChanged();
            });
        });
    if (auto* grupo = rgpTipoLeitor->findChild<QButtonGroup*>())
        connect(grupo, &QButtonGroup::idClicked, this, [this](int) {
            rg::ui::runGuarded([this] {
                rgpTipoLeitor->UpdateRecord();
                rgpTipoLeitorPropertiesChange();
            });
        });
    connect(cmbImpressoras, &QComboBox::activated, this, rg::ui::guardedSlot([this] { cmbImpressorasChange(); }));
    // Both TEF buttons share one handler, which receives the edit whose field gets the chosen
    // folder.
    connect(btnRequisicaoTEF, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { cmbRequisicaoTEFButtonClick(cmbRequisicaoTEF); }));
    connect(btnRespostaTEF, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { cmbRequisicaoTEFButtonClick(cmbRespostaTEF); }));
    connect(pdcParametros, &QTabWidget::currentChanged, this, [this](int) { pdcParametrosChange(); });
    // Both password buttons share one handler, which tells the opening password from the database
    // password by the button passed.
    connect(btnSenhaAbertura, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnSenhaAberturaClick(btnSenhaAbertura); }));
    connect(btnSenhaConexao, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnSenhaAberturaClick(btnSenhaConexao); }));
    connect(b_Psq_IniLeitorString, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { b_Psq_IniLeitorStringClick(); }));
    connect(b_Psq_FimLeitorString, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { b_Psq_FimLeitorStringClick(); }));
    // On leaving the combo, cbTipoEmissaoExit compares the type with the one captured when the
    // dialog was shown.
    cbTipoEmissao->OnExit = [this](QWidget*) { cbTipoEmissaoExit(); };

    // Default search: AbrePesquisa with the statement and the lookup's search column, returning
    // the chosen value, or null when cancelled.
    Pesquisar = [this](const QString& sql, int colunaPesquisa) {
        return rg::framework::AbrePesquisa(this, {sql, 1, QString(), true, 1, colunaPesquisa, QString()});
    };
    // Default folder chooser through the dialog service, starting at the field's current folder.
    EscolhePasta = [](const QString& inicial) { return rg::ui::DialogService::instance().folder(QString(), inicial); };
    OnShow = [this] { FormShowPontoVenda(); };
    // Focus starts in the equipment code; FormShowPontoVenda also applies it again at its end.
    InitialFocus = edtCodigoEquipamento;
    resize(760, 640);
}

TF_ParametroPDVEmpresaDetalhePontoVenda::~TF_ParametroPDVEmpresaDetalhePontoVenda() = default;

// The terminal row is always the pages' Q_PontoVenda, read through the pointer on each call rather
// than kept.
rg::data::Query* TF_ParametroPDVEmpresaDetalhePontoVenda::linha() const { return paginas_->Q_PontoVenda; }

// inserindo is true only for a new row; editando also counts Edit, so it is true for any unsaved
// row.
bool TF_ParametroPDVEmpresaDetalhePontoVenda::inserindo() const { return linha()->State() == rg::data::DataSetState::Insert; }

bool TF_ParametroPDVEmpresaDetalhePontoVenda::editando() const
{
    return linha()->State() == rg::data::DataSetState::Edit || linha()->State() == rg::data::DataSetState::Insert;
}

// Reads a column of the terminal row as text; the rules use it to compare stored codes.
QString TF_ParametroPDVEmpresaDetalhePontoVenda::texto(const char* coluna) const
{
    return linha()->FieldByName(QLatin1String(coluna)).AsString();
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::FormShowPontoVenda()
{
    rg::data::Query* t = linha();
    rg::data::Query* registro = paginas_->Editor()->Lista()->MainTable;
    // Its destructor runs cbMODOChange when the method leaves, normally or by an exception, so the
    // mode rules (printer, NF-e, next series) always end the show.
    struct SempreModo {
        TF_ParametroPDVEmpresaDetalhePontoVenda* d;
        ~SempreModo() { rg::ui::runGuarded([this] { d->cbMODOChange(); }); }
    } sempre{this};

    // 1. SAT of the company's state
    rg::data::Query* estado = paginas_->Editor()->Lista()->Q_Estado;
    // Set to 0 when the state query is missing, closed or empty; any other value means the state
    // uses SAT, which disables the automatic-contingency controls.
    satUtiliza_ = estado && estado->Active() && !estado->IsEmpty() ? int(estado->FieldByName(QStringLiteral("SAT_UTILIZA")).AsInteger()) : 0;
    grpFormaContingenciaAutomatica->setEnabled(satUtiliza_ == 0);
    chkFormaContingenciaAutomatica->setEnabled(satUtiliza_ == 0);
    spnTempoFormaContingenciaAutomatica->setEnabled(satUtiliza_ == 0);
    // 2. the emission types
    Q_TipoEmissao->Close();
    // With SAT the offline-contingency type is left out, so the list holds two entries instead of
    // three.
    Q_TipoEmissao->SQL().setLines(SQLTipoEmissao(satUtiliza_ == 0));
    Q_TipoEmissao->Open();
    cbTipoEmissao->refreshList();
    // Under SAT the contingency form is forced to "M", the unchecked value of the
    // automatic-contingency check, when the row can be put in edit.
    if (satUtiliza_ != 0 && ds_->Edit()) t->FieldByName(QStringLiteral("CONTINGENCIA_FORMA")).setAsString(QStringLiteral("M"));
    // 3. the mark, and the emission type it is compared with
    paginas_->TipoEmissaoAlterado = false;
    // cbTipoEmissaoExit compares with the type captured here, and the flag on the pages is reset,
    // so only changes made during this showing count.
    tipoEmissaoAoAbrir_ = t->FieldByName(QStringLiteral("TIPO_EMISSAO")).Value();
    // 4.
    pdcParametros->setCurrentWidget(tbsConexao);
    // 5. new or existing terminal
    const bool novo = inserindo();
    // For an existing terminal, the serial number, model, media, NFC-e series, mode and both
    // password edits are locked. The password buttons, which change the passwords, are enabled
    // only in that case.
    for (QWidget* w : {static_cast<QWidget*>(edtNumeroSerie), static_cast<QWidget*>(edtModelo)})
        rg::module::HabilitaEdicao(w, novo);
    rg::module::HabilitaEdicao(cbMidia, novo);
    rg::module::HabilitaEdicao(edtSerieNota, novo);
    btnSenhaAbertura->setEnabled(!novo);
    btnSenhaConexao->setEnabled(!novo);
    rg::module::HabilitaEdicao(edtSenhaAberturaCaixa, novo);
    rg::module::HabilitaEdicao(edtSenhaBanco, novo);
    // cbMODO is disabled outright as well as made read only, so an existing terminal's mode cannot
    // change here.
    cbMODO->setEnabled(novo);
    rg::module::HabilitaEdicao(cbMODO, novo);
    if (novo) {
        edtSenhaAberturaCaixa->clear();
        edtSenhaBanco->clear();
        // A new terminal starts with empty passwords, and its printer combo selects the last
        // entry, the e-document default.
        CarregaImpressoras(QString());
    } else {
        // Stored passwords are passed through CifraTexto with "D" as the first argument before
        // they are shown in the masked edits.
        edtSenhaAberturaCaixa->setText(rg::module::CifraTexto(QStringLiteral("D"), texto("SENHA_ABERTURA_CAIXA"), QString()));
        edtSenhaBanco->setText(rg::module::CifraTexto(QStringLiteral("D"), texto("SENHA_BANCO"), QString()));
        CarregaImpressoras(texto("NFCE_IMPRESSORA"));
    }
    // 6.
    chkGERAR_MOV_CAIXA_FECHAMENTOClick();
    // The rules are reapplied from the loaded row; cbMODOChange follows when the method leaves.
    regraImpressao();
    rgpTipoLeitorPropertiesChange();
    // 7.
    dteContingenciaData->setEnabled(false);
    // 8. TEF folders follow the editor's TEF switch; 9. the NF-e box its "Emitir Cupom NFe"
    const bool tef = registro->FieldByName(QStringLiteral("TEF_UTILIZAR_INTREGRACAO")).AsInteger() == 1;
    // The TEF folder edits and buttons follow TEF_UTILIZAR_INTREGRACAO of the editor's main record
    // and are enabled only when it is 1.
    for (QWidget* w : {static_cast<QWidget*>(cmbRequisicaoTEF), static_cast<QWidget*>(btnRequisicaoTEF),
                       static_cast<QWidget*>(cmbRespostaTEF), static_cast<QWidget*>(btnRespostaTEF)})
        w->setEnabled(tef);
    {
        // The NF-e check is set from the main record's HABILITA_CUPOM_NFE with its signals
        // blocked, so the rule tied to it does not run during the show.
        const QSignalBlocker b(chkUtilizaNFe);
        chkUtilizaNFe->setChecked(registro->FieldByName(QStringLiteral("HABILITA_CUPOM_NFE")).AsInteger() == 1);
    }
    if (InitialFocus) InitialFocus->setFocus(Qt::OtherFocusReason);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::chkGERAR_MOV_CAIXA_FECHAMENTOClick()
{
    // Checked enables the closing-account controls and leaves their values; unchecked disables the
    // controls and clears them.
    const bool gera = chkGERAR_MOV_CAIXA_FECHAMENTO->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edtSEQUENCIAL_CONTA_CORRENTE_FECH), static_cast<QWidget*>(lblContaFechamento1),
                       static_cast<QWidget*>(lblContaFechamento2), static_cast<QWidget*>(btnSEQUENCIAL_CONTA_CORRENTE_FECH),
                       static_cast<QWidget*>(txtSEQUENCIAL_CONTA_CORRENTE_FECH)})
        w->setEnabled(gera);
    if (gera) return;
    rg::data::Query* t = linha();
    rg::data::Field& codigo = t->FieldByName(QStringLiteral("NUMERO_CONTA_FECHAMENTO"));
    rg::data::Field& descricao = t->FieldByName(QStringLiteral("DESCRICAO_CONTA_FECHAMENTO"));
    // The fields are cleared only when something is stored and the row is being edited; the
    // displayed texts are cleared in any case.
    if ((!codigo.IsNull() || !descricao.IsNull()) && editando()) {
        codigo.Clear();
        descricao.Clear();
    }
    edtSEQUENCIAL_CONTA_CORRENTE_FECH->clear();
    txtSEQUENCIAL_CONTA_CORRENTE_FECH->clear();
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::regraImpressao()
{
    // The mode is compared in upper case, so "offline" counts the same as "OFFLINE".
    const QString m = cbMODO->currentText().toUpper();
    const bool offline = m == QLatin1String("OFFLINE");
    const bool eDoc = texto("FORMA_IMPRESSAO") == QLatin1String("E");
    cmbImpressoras->setVisible(!offline);
    // With mode ONLINE and FORMA_IMPRESSAO "E", the combo is shown and enabled; with "L" it stays
    // visible but disabled. In OFFLINE the edit takes the combo's place under the same rule.
    cmbImpressoras->setEnabled(!offline && eDoc);
    edtNFCE_IMPRESSORA->setVisible(offline);
    edtNFCE_IMPRESSORA->setEnabled(offline && eDoc);
    // The back-office closing movement can be set only outside OFFLINE mode.
    chkMovFechamentoRetaguarda->setEnabled(!offline);
    rg::data::Query* registro = paginas_->Editor()->Lista()->MainTable;
    // The NF-e check is usable only when the main record enables NF-e coupons and the mode is
    // OFFLINE.
    chkUtilizaNFe->setEnabled(registro->FieldByName(QStringLiteral("HABILITA_CUPOM_NFE")).AsInteger() == 1 && offline);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::regraNFe()
{
    // Outside editing, the NF-e group keeps its last state.
    if (!editando()) return;
    // Both must hold: NF-e checked and the mode text exactly "OFFLINE".
    const bool usa = chkUtilizaNFe->isChecked() && cbMODO->currentText() == QLatin1String("OFFLINE");
    grpbxUtilizaNFe->setEnabled(usa);
    rg::module::HabilitaEdicao(edtSerieNFE, usa);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::chkUtilizaNFeClick() { regraNFe(); }

void TF_ParametroPDVEmpresaDetalhePontoVenda::rgpFormaImpressaoPropertiesEditValueChanged() { regraImpressao(); }

void TF_ParametroPDVEmpresaDetalhePontoVenda::cbMODOChange()
{
    // Each mode change reapplies the printer and NF-e rules before a series is proposed.
    regraImpressao();
    regraNFe();
    // Only a new terminal set to OFFLINE gets a proposed NF-e series; existing rows keep theirs.
    if (!inserindo() || cbMODO->currentText() != QLatin1String("OFFLINE")) return;
    rg::data::Query* t = linha();
    rg::data::Query q;
    q.setDatabaseName(t->DatabaseName());
    q.SQL().setLines(SQLProximaSerieNFe());
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    q.ParamByName(QStringLiteral("sequencial_pdv")).setValue(t->FieldByName(QStringLiteral("SEQUENCIAL_PDV")).Value());
    q.Open();
    // If the company's other NF-e terminals use series 3 and 7, the query gives 7 and this row
    // gets 8. With none, nvl returns 0 and the series is cleared.
    const qlonglong maior = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("SERIE_NFE")).AsInteger();
    rg::data::Field& serie = t->FieldByName(QStringLiteral("SERIE_NFE"));
    if (maior > 0)
        serie.setAsInteger(maior + 1);
    else
        serie.Clear();
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::cbMidiaChange()
{
    const bool eDoc = cbMidia->currentText() == QLatin1String("EDOC");
    // Choosing EDOC clears the model and serial number when the row can be edited, and both edits
    // stay locked while EDOC is chosen.
    if (eDoc && ds_->Edit()) {
        linha()->FieldByName(QStringLiteral("MODELO")).Clear();
        linha()->FieldByName(QStringLiteral("NUMERO_SERIE")).Clear();
    }
    rg::module::HabilitaEdicao(edtNumeroSerie, !eDoc);
    rg::module::HabilitaEdicao(edtModelo, !eDoc);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::rgpTipoLeitorPropertiesChange()
{
    // Reads the stored code, so the click handler runs the radio group's UpdateRecord before
    // calling this.
    const bool serial = texto("ECAX_TIPO_LEITOR") == QLatin1String("S");
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPorta, cmbBitsPorSegundo, cmbBitsDeDados, cmbParidade, cmbBitsDeParada,
                                                      cmbControleFluxo, edtTamanhoString, edtInicioString, edtFimString,
                                                      b_Psq_IniLeitorString, b_Psq_FimLeitorString})
        w->setEnabled(serial);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::btnSenhaAberturaClick(QToolButton* botao)
{
    // Ignored when the button is disabled, as it is for a new terminal.
    if (!botao || !botao->isEnabled()) return;
    const bool abertura = botao == btnSenhaAbertura;
    // released however the change ends
    auto dialogo = std::make_unique<TF_AlterarSenhaPDV>();
    dialogo->setWindowTitle(rg::ui::translated("TF_AlterarSenhaPDV", abertura ? "Alterar Senha Caixa..." : "Alterar Senha Conexão Banco..."));
    // Nothing changes unless the dialog is accepted with a non-empty password; the unique_ptr
    // releases the dialog on every path.
    if (rg::ui::DialogService::instance().execModal(dialogo.get()) != QDialog::Accepted) return;
    const QString senha = dialogo->NovaSenha();
    if (senha.isEmpty()) return;
    rg::data::Query* t = linha();
    // The row is put in edit before the edit text changes, so Grava has a pending row to store.
    if (!editando()) t->Edit();
    (abertura ? edtSenhaAberturaCaixa : edtSenhaBanco)->setText(senha);
    // stored now, through the terminal rules, whatever the dialog's own
    // OK or cancel does later; the dialog stays on the same row
    Grava();
    // If the save left the row browsing, it is put back in edit so the dialog keeps editing the
    // same row.
    if (!editando()) t->Edit();
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::capturaTeclas(const char* coluna)
{
    auto dialogo = std::make_unique<TF_CapturaTeclado>();
    rg::ui::DialogService::instance().execModal(dialogo.get());
    // Only a confirmed capture is stored; the row is put in edit first when it is not already.
    if (!dialogo->Confirmado()) return;
    if (!editando()) linha()->Edit();
    // The captured keys are stored as text in the given column.
    linha()->FieldByName(QLatin1String(coluna)).setAsString(dialogo->Teclas());
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::b_Psq_IniLeitorStringClick() { capturaTeclas("ECAX_LEITOR_TAMANHO_INI"); }

void TF_ParametroPDVEmpresaDetalhePontoVenda::b_Psq_FimLeitorStringClick() { capturaTeclas("ECAX_LEITOR_TAMANHO_FIM"); }

void TF_ParametroPDVEmpresaDetalhePontoVenda::CarregaImpressoras(const QString& atual)
{
    // Set while the combo is rebuilt, so cmbImpressorasChange writes nothing during the load.
    carregandoImpressoras_ = true;
    cmbImpressoras->clear();
    rg::data::Query q;
    q.setDatabaseName(linha()->DatabaseName());
    q.SQL().setLines(SQLImpressorasEDoc());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(paginas_->empresaRegistro());
    q.Open();
    // A stored value of "A; B;;" yields A and B: each part is trimmed, and blank parts are
    // dropped.
    if (!q.IsEmpty())
        for (const QString& parte : q.FieldByName(QStringLiteral("IMPRESSORAS_EDOC")).AsString().split(QLatin1Char(';')))
            if (!parte.trimmed().isEmpty()) cmbImpressoras->addItem(parte.trimmed());
    // The value of ImpressoraPadraoEDoc is always appended last, so the combo is never empty.
    cmbImpressoras->addItem(ImpressoraPadraoEDoc());
    const int i = atual.isEmpty() ? -1 : cmbImpressoras->findText(atual, Qt::MatchExactly);
    // An exact match of the stored printer is selected; otherwise the last entry is, which is also
    // the case for a new terminal.
    cmbImpressoras->setCurrentIndex(i >= 0 ? i : cmbImpressoras->count() - 1);
    carregandoImpressoras_ = false;
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::cmbImpressorasChange()
{
    // Writes the chosen printer to NFCE_IMPRESSORA only outside the load and only when the row can
    // be edited.
    if (carregandoImpressoras_ || !ds_->Edit()) return;
    linha()->FieldByName(QStringLiteral("NFCE_IMPRESSORA")).setAsString(cmbImpressoras->currentText());
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::cmbRequisicaoTEFButtonClick(rg::ui::DBEdit* campo)
{
    // Works on whichever field the given edit is bound to; an unbound edit does nothing.
    rg::data::Field* f = campo->field();
    if (!f) return;
    const QString atual = f->AsString();
    // The chooser starts at the stored folder; an empty result means it was cancelled, and the
    // field keeps its value.
    const QString escolhida = EscolhePasta ? EscolhePasta(atual) : QString();
    if (escolhida.isEmpty() || !ds_->Edit()) return;
    f->setAsString(escolhida);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::pdcParametrosChange()
{
    // Opening the eCAX tab always brings its inner pages back to "Geral".
    if (pdcParametros->currentWidget() == tbsPDV) pgcECAX->setCurrentWidget(tbsGeral);
}

void TF_ParametroPDVEmpresaDetalhePontoVenda::cbTipoEmissaoExit()
{
    // only a real change of an existing terminal's emission type makes the
    // editor switch the Manager's mode and every terminal of the company
    if (linha()->State() != rg::data::DataSetState::Edit) return;
    const QVariant agora = linha()->FieldByName(QStringLiteral("TIPO_EMISSAO")).Value();
    // The values are compared as text. Once set, the flag stays true until the next show, even if
    // the type is changed back.
    if (agora.toString() != tipoEmissaoAoAbrir_.toString()) paginas_->TipoEmissaoAlterado = true;
}

// Finds a control by object name, brings forward every tab page on its way up to the dialog, then
// focuses the control if it can take focus.
void TF_ParametroPDVEmpresaDetalhePontoVenda::Foca(const char* controle)
{
    QWidget* w = findChild<QWidget*>(QLatin1String(controle));
    if (!w) return;
    // A QTabWidget's pages are parented to its internal stack, so the tab widget is a page's
    // grandparent; each ancestor that is a page of it becomes the current one.
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
    // Focus is set only on an enabled control that accepts tab focus and does not already have it.
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

// ---- lookups ----------------------------------------------------------------

void TF_ParametroPDVEmpresaDetalhePontoVenda::btnModeloDocumentoClick() { pesquisa(0); }
// Buttons and exits map to the lookup index: 0 is the model, 1 the cash account, 2 the closing
// account.
void TF_ParametroPDVEmpresaDetalhePontoVenda::btnContaCaixaClick() { pesquisa(1); }
void TF_ParametroPDVEmpresaDetalhePontoVenda::btnSEQUENCIAL_CONTA_CORRENTE_FECHClick() { pesquisa(2); }
void TF_ParametroPDVEmpresaDetalhePontoVenda::edtModeloDocumentoExit() { saida(0); }
void TF_ParametroPDVEmpresaDetalhePontoVenda::edtContaCaixaExit() { saida(1); }
void TF_ParametroPDVEmpresaDetalhePontoVenda::edtSEQUENCIAL_CONTA_CORRENTE_FECHExit() { saida(2); }

void TF_ParametroPDVEmpresaDetalhePontoVenda::pesquisa(int qual)
{
    rg::ui::DBEdit* edits[] = {edtModeloDocumento, edtContaCaixa, edtSEQUENCIAL_CONTA_CORRENTE_FECH};
    QToolButton* botoes[] = {btnModeloDocumento, btnContaCaixa, btnSEQUENCIAL_CONTA_CORRENTE_FECH};
    // A disabled button, such as the closing account while no closing movement is generated, makes
    // the search do nothing.
    if (!botoes[qual]->isEnabled()) return;
    // Focus goes to the code edit before the search and again after it, so that edit is left
    // focused when saida validates the value placed in it.
    edits[qual]->setFocus(Qt::OtherFocusReason);
    const qlonglong empresa = linha()->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    // When no Pesquisar is set, there is no search and nothing changes.
    const QVariant escolhido = Pesquisar ? Pesquisar(SQLPesquisa(qual, empresa), kLookups[qual].colunaPesquisa) : QVariant();
    // A null result means cancelled. Otherwise the code is written, and saida validates it and
    // fills the description.
    if (escolhido.isNull() || !ds_->Edit()) return;
    linha()->FieldByName(QLatin1String(kLookups[qual].colunaCodigo)).setValue(escolhido);
    edits[qual]->setFocus(Qt::OtherFocusReason);
    saida(qual);
}

// Validates the lookup's code against the database and copies the description it finds into the
// row.
void TF_ParametroPDVEmpresaDetalhePontoVenda::saida(int qual)
{
    const LookupTerminal& l = kLookups[qual];
    rg::data::Query* t = linha();
    if (!t->Active()) return;
    rg::data::Field& codigo = t->FieldByName(QLatin1String(l.colunaCodigo));
    rg::data::Field& descricao = t->FieldByName(QLatin1String(l.colunaDescricao));
    // The cash account counts as empty when its number is 0, the other two when their text is
    // blank. An empty code clears any stored description and skips the check.
    const bool vazio = qual == 1 ? codigo.AsInteger() == 0 : codigo.AsString().trimmed().isEmpty();
    if (vazio) {
        if (!descricao.IsNull() && ds_->Edit()) descricao.Clear();
        return;
    }
    rg::data::Query q;
    q.setDatabaseName(t->DatabaseName());
    q.SQL().setLines(SQLVerificacao(qual));
    // Parameters per check: the model by code, the cash account by number and the row's company,
    // the closing account by number only.
    switch (qual) {
    case 0: q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo.AsString()); break;
    case 1:
        q.ParamByName(QStringLiteral("NUMERO_CONTA")).setAsInteger(codigo.AsInteger());
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        break;
    default: q.ParamByName(QStringLiteral("NUMERO_CONTA")).setAsInteger(codigo.AsInteger()); break;
    }
    q.Open();
    rg::ui::DBEdit* edits[] = {edtModeloDocumento, edtContaCaixa, edtSEQUENCIAL_CONTA_CORRENTE_FECH};
    // When no row is found, the warning is shown, the description is cleared and focus returns to
    // the code edit before Abort is called.
    if (q.IsEmpty()) {
        Mostra({Mensagem::Tipo::Atencao, QString::fromUtf8(l.mensagem)});
        if (ds_->Edit()) descricao.Clear();
        QWidget* e = edits[qual];
        if (e->isEnabled() && !e->hasFocus()) e->setFocus(Qt::OtherFocusReason);
        rg::data::Abort();
    }
    // On success, the column named in kLookups is copied into the description, for example NOME
    // for the cash account.
    if (ds_->Edit()) descricao.setValue(q.FieldByName(QLatin1String(l.valorDescricao)).Value());
}

} // namespace rg::pdv
