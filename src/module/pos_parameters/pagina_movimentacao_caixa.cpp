/*
 * Builds the editor's "Movimentação Caixa" tab as three inner pages: "Caixa" (the bank-movement
 * lookups and cash flags), "Permissões" (the supervisor password and the rights it guards) and
 * "Cartão de Crédito" (the TEF settings and the company's card networks). Every control except the
 * network grid is bound to the editor's data source e_->ds_. The network list is its own query
 * with cached updates, but each posted row is applied and committed at once in AfterPost. Each
 * dialog session that adds, alters or deletes a network ends in GaranteRedePadrao and a reopen, so
 * the company is left with at most one default network, and with one whenever it has networks.
 */
#include "pos_parameters/pagina_movimentacao_caixa.h"

#include "pos_parameters/tf_alterarsenhapdv.h"
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"
#include "pos_parameters/tf_parametropdvempresaredecartaocreditodetalhe.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/database_name.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "framework/tf_entrygrid5.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"

#include <QHeaderView>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace rg::pdv {

using rg::data::DataSetState;
using rg::ui::DBCheckBox;

namespace {

// Insert counts as editing as well as Edit. A null query gives false, so callers need no separate
// null check.
bool editando(const rg::data::Query* q)
{
    // Callers use this to decide whether the parameter record must be stored, or put into edit,
    // before they go on.
    return q && (q->State() == DataSetState::Edit || q->State() == DataSetState::Insert);
}

// A statement of this page on "Data_Base", released when the step ends.
struct Comando {
    // The query is a member, not a pointer, so it closes and goes away when the Comando leaves
    // scope at the end of the helper or handler step.
    rg::data::Query q;
    explicit Comando(const QStringList& linhas)
    {
        // Every statement of this page runs on the module's own database name rather than a
        // connection handed in.
        q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        q.SQL().setLines(linhas);
    }
};

// Built once on first call and shared by every later call. The grid shows descPadrao ("Sim" when
// padrao is '1', "Não" otherwise) while padrao itself is kept for the default rules.
const QStringList& sqlRedes()
{
    static const QStringList s = {
        QStringLiteral("select r.id_rede_cartao_credito,"),
        QStringLiteral("       r.descricao,"),
        QStringLiteral("       case r.padrao"),
        QStringLiteral("         when '1' then 'Sim'"),
        QStringLiteral("         else 'Não'"),
        QStringLiteral("       end descPadrao,"),
        QStringLiteral("       r.padrao,"),
        QStringLiteral("       r.codigo_empresa"),
        QStringLiteral(" from vorta_pdv.rede_cartao_credito r"),
        QStringLiteral("where r.codigo_empresa =:codigo_empresa"),
        QStringLiteral("order by r.id_rede_cartao_credito"),
    };
    // The :codigo_empresa parameter is filled in BeforeOpen from empresa(), so the list only ever
    // shows the current record's company.
    return s;
}

// The company's networks by code.
std::vector<qlonglong> redesDaEmpresa(qlonglong empresa)
{
    // Ordered by id, so front() of the result is the lowest-numbered network. GaranteRedePadrao
    // relies on this when it picks a default.
    Comando c({QStringLiteral("select id_rede_cartao_credito"), QStringLiteral("  from vorta_pdv.rede_cartao_credito"),
               QStringLiteral(" where codigo_empresa =:codigo_empresa"), QStringLiteral(" order by id_rede_cartao_credito")});
    // With company 0 (no active record) the query simply finds no rows and an empty vector comes
    // back.
    c.q.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    c.q.Open();
    std::vector<qlonglong> ids;
    for (c.q.First(); !c.q.Eof(); c.q.Next()) ids.push_back(c.q.FieldByName(QStringLiteral("ID_REDE_CARTAO_CREDITO")).AsInteger());
    return ids;
}

// The company's default networks (one, when all is well).
std::vector<qlonglong> redesPadrao(qlonglong empresa)
{
    // Unordered. The caller only tests for none, one or several, or takes the minimum itself.
    Comando c({QStringLiteral("select id_rede_cartao_credito"), QStringLiteral("  from vorta_pdv.rede_cartao_credito"),
               QStringLiteral(" where codigo_empresa =:codigo_empresa"), QStringLiteral("   and padrao = 1")});
    c.q.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    c.q.Open();
    std::vector<qlonglong> ids;
    for (c.q.First(); !c.q.Eof(); c.q.Next()) ids.push_back(c.q.FieldByName(QStringLiteral("ID_REDE_CARTAO_CREDITO")).AsInteger());
    return ids;
}

// Every other network of the company loses the default flag (committed).
void tiraOutrasPadrao(qlonglong empresa, qlonglong id)
{
    // The update runs in its own BEGIN…COMMIT block, so it is committed at once. It does not wait
    // for the row being posted, and a later abort of that post leaves the other networks already
    // cleared.
    Comando c({QStringLiteral("BEGIN"), QStringLiteral(" update vorta_pdv.rede_cartao_credito"), QStringLiteral("  set padrao = 0"),
               QStringLiteral(" where codigo_empresa =:codigo_empresa"), QStringLiteral("   and id_rede_cartao_credito <> :id_rede_cartao_credito;"),
               QStringLiteral(" COMMIT;"), QStringLiteral("END;")});
    c.q.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    // The excluded id keeps whatever flag it has. With id 5 and networks 3, 5 and 8 all flagged,
    // only 5 stays at 1.
    c.q.ParamByName(QStringLiteral("id_rede_cartao_credito")).setValue(id);
    c.q.ExecSQL();
}

} // namespace

// The network query and its data source are parented to the editor (e_), not to this object, so
// they live as long as the editor's other children.
PaginaMovimentacaoCaixa::PaginaMovimentacaoCaixa(TF_ParametroPDVEmpresaDetalhe* editor) : QObject(editor), e_(editor)
{
    setObjectName(QStringLiteral("PaginaMovimentacaoCaixa"));
    qryRedeCartaoCredito = rg::framework::newQuery(e_, "qryRedeCartaoCredito", sqlRedes());
    dsRedeCartaoCredito = rg::framework::newDataSource(e_, "dsRedeCartaoCredito", qryRedeCartaoCredito);
    // Each SQL addresses the row by OLD_ID_REDE_CARTAO_CREDITO, so a row whose id field is changed
    // is still found by its stored id.
    updRedes_ = std::make_unique<rg::data::UpdateSql>();
    updRedes_->setModifySQL({QStringLiteral("update vorta_pdv.rede_cartao_credito"), QStringLiteral("set"),
                             QStringLiteral("  ID_REDE_CARTAO_CREDITO = :ID_REDE_CARTAO_CREDITO,"), QStringLiteral("  DESCRICAO = :DESCRICAO,"),
                             QStringLiteral("  PADRAO = :PADRAO,"), QStringLiteral("  CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                             QStringLiteral("where"), QStringLiteral("  ID_REDE_CARTAO_CREDITO = :OLD_ID_REDE_CARTAO_CREDITO")});
    updRedes_->setInsertSQL({QStringLiteral("insert into vorta_pdv.rede_cartao_credito"),
                             QStringLiteral("  (ID_REDE_CARTAO_CREDITO, DESCRICAO, PADRAO, CODIGO_EMPRESA)"), QStringLiteral("values"),
                             QStringLiteral("  (:ID_REDE_CARTAO_CREDITO, :DESCRICAO, :PADRAO, :CODIGO_EMPRESA)")});
    updRedes_->setDeleteSQL({QStringLiteral("delete from vorta_pdv.rede_cartao_credito"), QStringLiteral("where"),
                             QStringLiteral("  ID_REDE_CARTAO_CREDITO = :OLD_ID_REDE_CARTAO_CREDITO")});
    // With cached updates, a post only changes the query's buffer. The write happens in
    // ApplyUpdates, which AfterPost calls straight away.
    qryRedeCartaoCredito->setCachedUpdates(true);
    qryRedeCartaoCredito->setUpdateObject(updRedes_.get());
    ligaEventosRedes();

    // The TabMovCaixa page is assumed to have no layout yet. This constructor gives it one holding
    // the inner tab widget.
    auto* layout = new QVBoxLayout(e_->TabMovCaixa);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControlMovimentacao = new QTabWidget(e_->TabMovCaixa);
    PageControlMovimentacao->setObjectName(QStringLiteral("PageControlMovimentacao"));
    layout->addWidget(PageControlMovimentacao);
    // Helper that adds one inner page under the given object name and UTF-8 caption. Pages appear
    // in call order, so "Caixa" is index 0.
    auto pagina = [this](const char* nome, const char* legenda) {
        auto* w = new QWidget(PageControlMovimentacao);
        w->setObjectName(QLatin1String(nome));
        PageControlMovimentacao->addTab(w, QString::fromUtf8(legenda));
        return w;
    };
    TabSheet1 = pagina("TabSheet1", "Caixa");
    TabSheet2 = pagina("TabSheet2", "Permissões");
    tbTEF = pagina("tbTEF", "Cartão de Crédito");
    montaCaixa();
    montaPermissoes();
    montaTEF();

    // entering the page always shows "Caixa" first
    connect(e_->PgeControlParametros, &QTabWidget::currentChanged, this, [this](int) {
        // Fires on every change of the editor's outer page, but resets the inner page only when
        // the change lands on TabMovCaixa. Leaving the page keeps the inner choice until the next
        // entry.
        if (e_->PgeControlParametros->currentWidget() == e_->TabMovCaixa) PageControlMovimentacao->setCurrentWidget(TabSheet1);
    });
}

PaginaMovimentacaoCaixa::~PaginaMovimentacaoCaixa() = default;

// Gives 0 when there is no parameter record or it is closed. GaranteRedePadrao treats 0 as "no
// company" and does nothing.
qlonglong PaginaMovimentacaoCaixa::empresa() const
{
    rg::data::Query* t = e_->registro();
    return t && t->Active() ? t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() : 0;
}

void PaginaMovimentacaoCaixa::montaCaixa()
{
    auto* v = new QVBoxLayout(TabSheet1);
    auto* historicos = new QGroupBox(QStringLiteral("Histórico Movimento Bancário"), TabSheet1);
    historicos->setObjectName(QStringLiteral("grpHistoricoMovimentoBancario"));
    auto* g = new QGridLayout(historicos);
    // The editor builds each lookup into the group's grid, one row each (0 to 3). Column 3 is then
    // stretched so the lookups stay to the left.
    e_->ligaLookup(19, historicos, g, 0, "Abertura");
    e_->ligaLookup(20, historicos, g, 1, "Sangria");
    e_->ligaLookup(21, historicos, g, 2, "Suprimentos");
    e_->ligaLookup(22, historicos, g, 3, "Fechamento");
    g->setColumnStretch(3, 1);
    v->addWidget(historicos);
    rg::data::DataSource* ds = e_->ds_;
    struct Marca {
        const char* nome;
        const char* legenda;
        const char* coluna;
    };
    // Each entry gives the object name, the UTF-8 caption and the record column. The loop below
    // binds each one to the editor's data source in this order.
    const Marca marcas[] = {
        {"chkExibeMovFinFecharCaixa", "Exibe Movimentação Financeira ao Fechar o Caixa", "EXIBE_MOV_FIN_FECHAR_CAIXA"},
        {"chkNaoGeraMovBancAbertura", "Não gerar Movimentação Bancária na Abertura Caixa", "NAO_GERA_MOV_BANC_ABERTURA"},
        {"chkNaoGeraMovBancFechamento", "Não gerar Movimentação Bancária no Fechamento Caixa", "NAO_GERA_MOV_BANC_FECHAMENTO"},
    };
    for (const Marca& m : marcas) {
        auto* c = new DBCheckBox(TabSheet1);
        c->setObjectName(QLatin1String(m.nome));
        c->setText(QString::fromUtf8(m.legenda));
        c->setDataSource(ds);
        c->setDataField(QLatin1String(m.coluna));
        v->addWidget(c);
    }
    v->addStretch(1);
}

void PaginaMovimentacaoCaixa::montaPermissoes()
{
    rg::data::DataSource* ds = e_->ds_;
    auto* g = new QGridLayout(TabSheet2);
    // The label, the masked edit and the change button share one row spanning both grid columns,
    // above the two check-box areas.
    auto* senha = new QWidget(TabSheet2);
    auto* hs = new QHBoxLayout(senha);
    hs->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("Senha Supervisor"), senha);
    rotulo->setObjectName(QStringLiteral("lblSenhaSupervisor"));
    // in clear only inside the edit, always shown as stars
    e_->edtSenhaSupervisor = new QLineEdit(senha);
    e_->edtSenhaSupervisor->setObjectName(QStringLiteral("edtSenhaSupervisor"));
    // as long as the password dialog takes: a longer password set from it
    // would be cut short before it is scrambled
    e_->edtSenhaSupervisor->setMaxLength(30);
    e_->edtSenhaSupervisor->setEchoMode(QLineEdit::Password);
    e_->edtSenhaSupervisor->setMaximumWidth(120);
    btnSenhaSupervisor = new QToolButton(senha);
    btnSenhaSupervisor->setObjectName(QStringLiteral("btnSenhaSupervisor"));
    btnSenhaSupervisor->setText(QStringLiteral("..."));
    btnSenhaSupervisor->setToolTip(QStringLiteral("Alterar Senha Supervisor"));
    btnSenhaSupervisor->setFocusPolicy(Qt::NoFocus);
    hs->addWidget(rotulo);
    hs->addWidget(e_->edtSenhaSupervisor);
    hs->addWidget(btnSenhaSupervisor);
    hs->addStretch(1);
    g->addWidget(senha, 0, 0, 1, 2);
    // The button is the only way shown here to change the password. The edit is a field of the
    // editor, which stores its text when Grava runs.
    connect(btnSenhaSupervisor, &QToolButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnSenhaSupervisorClick(); }); });

    struct Marca {
        const char* nome;
        const char* legenda;
        const char* coluna;
    };
    // Creates a bound check box on the given area. It captures ds by reference, so it is only
    // valid while this method runs.
    auto check = [&](QWidget* area, const Marca& m) {
        auto* c = new DBCheckBox(area);
        c->setObjectName(QLatin1String(m.nome));
        c->setText(QString::fromUtf8(m.legenda));
        c->setDataSource(ds);
        c->setDataField(QLatin1String(m.coluna));
        return c;
    };
    auto* grupo = new QGroupBox(QStringLiteral("Solicitar Senha Supervisor para"), TabSheet2);
    grupo->setObjectName(QStringLiteral("grpSolicitarSenhaSupervisor"));
    auto* gg = new QVBoxLayout(grupo);
    // These rights sit in the left column under the "Solicitar Senha Supervisor para" group, one
    // check box per entry, in table order.
    const Marca solicitar[] = {
        {"DBCBoxSenhaSangria", "Realizar Sangria", "SOLICITA_SENHA_SANGRIA"},
        {"DBCBoxSenhaSuprimento", "Realizar Suprimento", "SOLICITA_SENHA_SUPRIMENTO"},
        {"DBCBoxSenhaAbrirCaixa", "Abrir Caixa", "SOLICITA_SENHA_ABRE_CAIXA"},
        {"DBCBoxSenhaFechaCaixa", "Fechar Caixa", "SOLICITA_SENHA_FECHA_CAIXA"},
        {"DBCBoxSenhaTef", "Acessar a Tela do TEF", "SENHA_SUPERVISOR_FUNCOES_TEF"},
        {"DBCBoxSenhaGaveta", "Abrir Gaveta de Dinheiro", "SENHA_ABRIR_GAVETA"},
        {"DBCBoxSenhaExcluir", "Excluir o Item/Venda", "SENHA_EXCLUIR_SUPERVISOR"},
        {"cbLiberarVendaSemLimite", "Liberar Venda sem Limite", "LIBERAR_VENDA_SEM_LIMITE_SENHA"},
        {"dbcReimprimirComanda", "Reimprimir Comanda", "COMANDA_REIMPRIMIR_ITEM"},
        {"cbPermiteAnularCupom", "Permite Anular Cupom", "ECAX_PERM_ANULAR_CUPOM"},
        {"cbPermitiAlterarModoEnvio", "Permite Alterar Modo Envio", "ECAX_PERM_ALTERAR_MODO_ENVIO"},
        {"cbPermiteLimiteCredito", "Permite Liberar Limite de Crédito do Cliente", "ECAX_PERM_LIMITE_CREDITO"},
        {"chkPermiteDigitarCodBarras", "Permite Digitar Código de Barras", "ECAX_PERM_DIGITAR_COD_BARRAS"},
        {"chkVisualizarValoresEdoc", "Visualizar valor dos documentos e botão de exportação do Excel", "ECAX_PERM_VER_VALORES_EDOC"},
    };
    for (const Marca& m : solicitar) gg->addWidget(check(grupo, m));
    g->addWidget(grupo, 1, 0);

    auto* outras = new QWidget(TabSheet2);
    auto* go = new QVBoxLayout(outras);
    // The enabling flags go in the right column, top-aligned. Row 2 is stretched so both columns
    // keep to the top of the page.
    const Marca habilitar[] = {
        {"chkHabilitaPesquisaProduto", "Habilitar Pesquisa Produto", "HABILITA_PESQUISA_PRODUTO"},
        {"chkHabilitaValor", "Habilitar Valor Unitário", "HABILITA_VALOR"},
        {"chkHabilitaQuantidade", "Habilitar Quantidade", "HABILITA_QUANTIDADE"},
        {"chkHabilitaDescontoAcrescimo", "Habilitar Desconto/Acréscimo Item", "HABILITA_DESCONTO_ACRESCIMO"},
        {"chkPermissaoCentralizada", "Permissão Centralizada por Supervisor", "ECAX_PERM_CENTRALIZADA"},
        {"chkImprimeCupomCancelado", "Imprime Cupom Cancelado", "ECAX_IMPRIME_CUPOM_CANCELADO"},
    };
    for (const Marca& m : habilitar) go->addWidget(check(outras, m));
    go->addStretch(1);
    g->addWidget(outras, 1, 1, Qt::AlignTop);
    g->setRowStretch(2, 1);
}

void PaginaMovimentacaoCaixa::montaTEF()
{
    rg::data::DataSource* ds = e_->ds_;
    auto* v = new QVBoxLayout(tbTEF);
    auto* tef = new QGroupBox(QStringLiteral("TEF"), tbTEF);
    tef->setObjectName(QStringLiteral("grpTEF"));
    auto* g = new QGridLayout(tef);
    chkUtilizarTEF = new DBCheckBox(tef);
    chkUtilizarTEF->setObjectName(QStringLiteral("chkUtilizarTEF"));
    chkUtilizarTEF->setText(QStringLiteral("Utiliza Servidor TEF"));
    chkUtilizarTEF->setDataSource(ds);
    chkUtilizarTEF->setDataField(QStringLiteral("TEF_UTILIZAR_INTREGRACAO"));
    g->addWidget(chkUtilizarTEF, 0, 0, 1, 3);
    // UpdateRecord pushes the box's new state into TEF_UTILIZAR_INTREGRACAO before the dependent
    // controls are enabled or disabled to match it.
    connect(chkUtilizarTEF, &QCheckBox::clicked, this, [this](bool) {
        rg::ui::runGuarded([this] {
            chkUtilizarTEF->UpdateRecord();
            chkUtilizarTEFClick();
        });
    });

    auto* lblTipo = new QLabel(QStringLiteral("Tipo"), tef);
    lblTipo->setObjectName(QStringLiteral("lblTipoTEF"));
    cmbTipoTEF = new rg::ui::DBComboBox(tef);
    cmbTipoTEF->setObjectName(QStringLiteral("cmbTipoTEF"));
    // Only one TEF type is offered: "Pay&Go", stored as "P".
    cmbTipoTEF->setItems({QStringLiteral("Pay&Go")}, {QStringLiteral("P")});
    cmbTipoTEF->setDataSource(ds);
    cmbTipoTEF->setDataField(QStringLiteral("TEF_TIPO"));
    g->addWidget(lblTipo, 1, 0);
    g->addWidget(cmbTipoTEF, 1, 1);

    // Adds a label, a bound edit and a "..." button on the given grid row, and stores the button
    // through b. The button opens the folder chooser for that very edit, so both path fields share
    // one handler.
    auto pasta = [&](int linha, const char* nome, const char* botao, const char* legenda, const char* coluna, QToolButton** b) {
        auto* l = new QLabel(QString::fromUtf8(legenda), tef);
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(nome));
        auto* e = new rg::ui::DBEdit(tef);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(ds);
        e->setDataField(QLatin1String(coluna));
        *b = new QToolButton(tef);
        (*b)->setObjectName(QLatin1String(botao));
        (*b)->setText(QStringLiteral("..."));
        (*b)->setFocusPolicy(Qt::NoFocus);
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(*b, linha, 2);
        connect(*b, &QToolButton::clicked, this, [this, e] { rg::ui::runGuarded([this, e] { cmbRequisicaoTEFButtonClick(e); }); });
        return e;
    };
    // The "Caminho Requisição" edit is bound to TEF_CAMINHO_RETORNO and the "Caminho Resposta"
    // edit to TEF_CAMINHO_RESPOSTA.
    cmbRequisicaoTEF = pasta(2, "cmbRequisicaoTEF", "btnRequisicaoTEF", "Caminho Requisição", "TEF_CAMINHO_RETORNO", &btnRequisicaoTEF);
    cmbRespostaTEF = pasta(3, "cmbRespostaTEF", "btnRespostaTEF", "Caminho Resposta", "TEF_CAMINHO_RESPOSTA", &btnRespostaTEF);

    rdgComprovanteTEF = new rg::ui::DBRadioGroup(tef);
    rdgComprovanteTEF->setObjectName(QStringLiteral("rdgComprovanteTEF"));
    rdgComprovanteTEF->setTitle(QStringLiteral("Comprovante"));
    rdgComprovanteTEF->setItems({QStringLiteral("Via Única"), QStringLiteral("Duas Vias")}, {QStringLiteral("1"), QStringLiteral("2")});
    rdgComprovanteTEF->setDataSource(ds);
    rdgComprovanteTEF->setDataField(QStringLiteral("TEF_TIPO_COMPROVANTE"));
    {   // two columns
        // A widget can hold only one layout, so the radio group's own layout is deleted first. Its
        // buttons remain its children and are put side by side, one column per item, in the new
        // grid.
        delete rdgComprovanteTEF->layout();
        auto* gr = new QGridLayout(rdgComprovanteTEF);
        for (int i = 0; i < rdgComprovanteTEF->items().size(); ++i) gr->addWidget(rdgComprovanteTEF->button(i), 0, i);
    }
    g->addWidget(rdgComprovanteTEF, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    v->addWidget(tef);

    auto* rede = new QGroupBox(QStringLiteral("Rede"), tbTEF);
    rede->setObjectName(QStringLiteral("grpRede"));
    auto* gr = new QHBoxLayout(rede);
    cxGridRede = new rg::ui::DBGrid(rede);
    cxGridRede->setObjectName(QStringLiteral("cxGridDBTableView5"));
    cxGridRede->setDataSource(dsRedeCartaoCredito);
    auto coluna = [](const char* campo, const char* titulo) {
        rg::ui::GridColumn c;
        c.field = QLatin1String(campo);
        c.caption = QString::fromUtf8(titulo);
        return c;
    };
    rg::ui::GridColumn codigo = coluna("ID_REDE_CARTAO_CREDITO", "Código");
    codigo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The last column, "Padrão", takes the spare width.
    cxGridRede->header()->setStretchLastSection(true);   // the columns fill the page
    cxGridRede->setColumns({codigo, coluna("DESCRICAO", "Rede"), coluna("DESCPADRAO", "Padrão")});
    // Networks are never edited in the grid itself. Every change goes through the buttons and the
    // detail dialog.
    cxGridRede->setReadOnly(true);
    gr->addWidget(cxGridRede, 1);
    auto* botoes = new QVBoxLayout;
    auto botao = [&](const char* nome, const char* legenda) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), rede);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btnIncluirRede = botao("btnIncluirRede", "Inclui Rede");
    btnAlterarRede = botao("btnAlterarRede", "Altera Rede");
    btnExcluirRede = botao("btnExcluirRede", "Exclui Rede");
    botoes->addStretch(1);
    gr->addLayout(botoes);
    v->addWidget(rede, 1);
    connect(btnIncluirRede, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnIncluirRedeClick(); }); });
    connect(btnAlterarRede, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnAlterarRedeClick(); }); });
    connect(btnExcluirRede, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnExcluirRedeClick(); }); });
    // A double-click acts as "Altera Rede" only when the user's update right has left that button
    // enabled.
    connect(cxGridRede, &rg::ui::DBGrid::recordDoubleClicked, this, [this] {
        if (btnAlterarRede->isEnabled()) btnAlterarRede->click();
    });
}

void PaginaMovimentacaoCaixa::ligaEventosRedes()
{
    rg::data::Query* q = qryRedeCartaoCredito;
    // The parameter is set on every open, so ReabreRedes always follows the current record's
    // company.
    q->BeforeOpen = [this](rg::data::Query& r) { r.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa()); };
    q->OnNewRecord = [this](rg::data::Query& r) { r.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa()); };
    // Runs after OnNewRecord. Each new network takes its id from the sequence and starts as not
    // default; BeforePost may still make it the default.
    q->AfterInsert = [](rg::data::Query& r) {
        r.FieldByName(QStringLiteral("ID_REDE_CARTAO_CREDITO"))
            .setAsInteger(rg::module::ProximoSequence(QStringLiteral("VORTA_PDV.SQ_REDE_CARTAO_CREDITO")));
        r.FieldByName(QStringLiteral("PADRAO")).setAsString(QStringLiteral("0"));
    };
    q->BeforePost = [this](rg::data::Query& r) {
        auto& dialogos = rg::ui::DialogService::instance();
        // 1. a network must be chosen
        if (r.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
            // An empty or blank description stops the post. Focus goes to the detail dialog's
            // network lookup, but only if that dialog exists and the lookup can take focus.
            dialogos.messageDlg(QStringLiteral("É necessário informar a rede!"), rg::ui::MessageKind::Information);
            auto* d = e_->findChild<TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe*>();
            if (d && d->dblpkCartaoRede->isEnabled() && d->dblpkCartaoRede->isVisible())
                d->dblpkCartaoRede->setFocus(Qt::OtherFocusReason);
            rg::data::Abort();
        }
        const qlonglong emp = empresa();
        // 2. a new network's name only once per company
        if (r.State() == DataSetState::Insert) {
            // Only on insert. An altered network is not checked against the others, so renaming
            // one onto an existing name is not caught here.
            Comando c({QStringLiteral("select 1"), QStringLiteral(" from vorta_pdv.rede_cartao_credito"),
                       QStringLiteral("where descricao =:descricao"), QStringLiteral("  and codigo_empresa =:empresa")});
            c.q.ParamByName(QStringLiteral("descricao")).setValue(r.FieldByName(QStringLiteral("DESCRICAO")).AsString());
            c.q.ParamByName(QStringLiteral("empresa")).setValue(emp);
            c.q.Open();
            if (!c.q.IsEmpty()) {
                dialogos.messageDlg(QStringLiteral("Rede já cadastrada!"), rg::ui::MessageKind::Information);
                rg::data::Abort();
            }
        }
        rg::data::Field& padrao = r.FieldByName(QStringLiteral("PADRAO"));
        // 3. the first network is the default
        if (redesDaEmpresa(emp).empty()) {
            padrao.setAsInteger(1);
            return;
        }
        // 4. a new default takes the flag from the others
        if (padrao.AsInteger() == 1) tiraOutrasPadrao(emp, r.FieldByName(QStringLiteral("ID_REDE_CARTAO_CREDITO")).AsInteger());
    };
    q->AfterPost = [this](rg::data::Query& r) {
        // The id is read from the posted row first, then the cached change is written and
        // committed.
        const qlonglong id = r.FieldByName(QStringLiteral("ID_REDE_CARTAO_CREDITO")).AsInteger();
        r.ApplyUpdates();
        r.CommitUpdates();
        // No default left after the write, for example after unticking the only default, makes
        // this very row the default again. So a company with networks never ends a post with none.
        if (redesPadrao(empresa()).empty()) defineRedePadrao(id);
    };
}

void PaginaMovimentacaoCaixa::defineRedePadrao(qlonglong id)
{
    // Committed in its own block, like tiraOutrasPadrao. It does not check whether the id belongs
    // to a network of the company; a mismatch simply updates nothing.
    Comando c({QStringLiteral("BEGIN"), QStringLiteral(" update vorta_pdv.rede_cartao_credito"), QStringLiteral("   set padrao = 1"),
               QStringLiteral(" where codigo_empresa =:codigo_empresa"), QStringLiteral("   and id_rede_cartao_credito =:id_rede_cartao_credito;"),
               QStringLiteral(" COMMIT;"), QStringLiteral("END;")});
    c.q.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    c.q.ParamByName(QStringLiteral("id_rede_cartao_credito")).setValue(id);
    c.q.ExecSQL();
}

void PaginaMovimentacaoCaixa::GaranteRedePadrao()
{
    // With no record or a closed one (company 0) nothing is checked.
    const qlonglong emp = empresa();
    if (emp == 0) return;
    std::vector<qlonglong> padroes = redesPadrao(emp);
    if (padroes.size() == 1) return;
    // No default: the lowest id becomes the default, because redesDaEmpresa is ordered by id. A
    // company without networks is left as it is.
    if (padroes.empty()) {
        const std::vector<qlonglong> redes = redesDaEmpresa(emp);
        if (!redes.empty()) defineRedePadrao(redes.front());
        return;
    }
    // Several defaults: the lowest keeps the flag. With defaults 7, 3 and 9, network 3 stays and 7
    // and 9 are cleared.
    tiraOutrasPadrao(emp, *std::min_element(padroes.begin(), padroes.end()));
}

void PaginaMovimentacaoCaixa::ReabreRedes()
{
    // Closing first makes Open run BeforeOpen again, so the company parameter and the rows are
    // fetched afresh.
    qryRedeCartaoCredito->Close();
    qryRedeCartaoCredito->Open();
}

void PaginaMovimentacaoCaixa::FormShow()
{
    const bool novo = e_->registro() && e_->registro()->State() == DataSetState::Insert;
    // A record being inserted needs the insert right to change the password; an existing record
    // needs the update right.
    btnSenhaSupervisor->setEnabled(!(novo ? e_->NoInsert() : e_->NoUpdate()));
    btnIncluirRede->setEnabled(!e_->NoInsert());
    btnAlterarRede->setEnabled(!e_->NoUpdate());
    btnExcluirRede->setEnabled(!e_->NoDelete());
    // Brings the TEF controls in line with the box's current state before the networks are
    // reopened for the record's company.
    chkUtilizarTEFClick();
    ReabreRedes();
}

void PaginaMovimentacaoCaixa::exigePermissao(bool insere, bool altera, bool exclui) const
{
    const rg::framework::Permissions p = rg::framework::readPermissions();
    // Rights are read afresh on each call rather than taken from the editor's flags. Any right
    // asked for and missing aborts the calling action.
    if ((insere && p.noInsert) || (altera && p.noUpdate) || (exclui && p.noDelete)) rg::data::Abort();
}

void PaginaMovimentacaoCaixa::btnSenhaSupervisorClick()
{
    rg::data::Query* t = e_->registro();
    // A closed or missing record ends the handler quietly, before the rights are checked.
    if (!t || !t->Active()) return;
    const bool novo = t->State() == DataSetState::Insert;
    exigePermissao(novo, !novo, false);
    auto dialogo = std::make_unique<TF_AlterarSenhaPDV>();
    if (rg::ui::DialogService::instance().execModal(dialogo.get()) != QDialog::Accepted) return;
    const QString senha = dialogo->NovaSenha();
    // A cancelled dialog or an empty new password leaves the record untouched.
    if (senha.isEmpty()) return;
    if (!editando(t)) t->Edit();
    e_->edtSenhaSupervisor->setText(senha);
    e_->Grava();
    // Grava stores the record with the new password. The record is then put back into edit so the
    // user can keep working on the page.
    t->Edit();
}

void PaginaMovimentacaoCaixa::chkUtilizarTEFClick()
{
    const bool usa = chkUtilizarTEF->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cmbTipoTEF, cmbRequisicaoTEF, btnRequisicaoTEF, cmbRespostaTEF, btnRespostaTEF,
                                                       rdgComprovanteTEF})
        w->setEnabled(usa);
}

void PaginaMovimentacaoCaixa::cmbRequisicaoTEFButtonClick(rg::ui::DBEdit* edit)
{
    // An edit with no field bound gives the chooser nothing to start from, so nothing happens.
    rg::data::Field* f = edit->field();
    if (!f) return;
    const QString atual = f->AsString();
    const QString escolhida = rg::ui::DialogService::instance().folder(QStringLiteral("Selecione a pasta"), atual);
    // Cancelling the chooser or picking the same folder changes nothing and does not put the
    // record into edit.
    if (escolhida.isEmpty() || escolhida == atual) return;
    // The path is written only if the data source could enter edit.
    if (e_->ds_->Edit()) f->setAsString(escolhida);
}

void PaginaMovimentacaoCaixa::editaRede(bool inclui)
{
    exigePermissao(inclui, !inclui, false);
    rg::data::Query* t = e_->registro();
    // A record being edited is stored first and reopened for edit, so the company's parameter
    // record exists before networks are added under it.
    if (editando(t)) {
        e_->Grava();
        t->Edit();
    }
    auto* dialogo = new TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe(dsRedeCartaoCredito, e_);
    // The unique_ptr deletes the dialog when this method ends, whether it returns or throws.
    std::unique_ptr<TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe> libera(dialogo);
    auto conclui = [this] {
        GaranteRedePadrao();
        ReabreRedes();
    };
    try {
        if (inclui)
            dialogo->NovoRegistro(*qryRedeCartaoCredito);
        else if (!qryRedeCartaoCredito->IsEmpty())
            dialogo->AlteraRegistro(*qryRedeCartaoCredito);
    } catch (...) {
        // A failure of the clean-up itself is swallowed, so the dialog's own exception is the one
        // rethrown.
        try {
            conclui();
        } catch (...) {
        }
        throw;
    }
    conclui();
}

void PaginaMovimentacaoCaixa::btnIncluirRedeClick() { editaRede(true); }

void PaginaMovimentacaoCaixa::btnAlterarRedeClick() { editaRede(false); }

void PaginaMovimentacaoCaixa::btnExcluirRedeClick()
{
    // With nothing to delete it returns before the rights are checked, so no message is shown.
    if (!qryRedeCartaoCredito->Active() || qryRedeCartaoCredito->IsEmpty()) return;
    exigePermissao(false, false, true);
    auto dialogo = std::make_unique<TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe>(dsRedeCartaoCredito, e_);
    auto conclui = [this] {
        GaranteRedePadrao();
        ReabreRedes();
    };
    try {
        dialogo->ExcluiRegistro(*qryRedeCartaoCredito, true);
    } catch (...) {
        try {
            // As in editaRede, the default rule and the reopen run even when the deletion throws.
            // Losing the default network by deletion hands the flag to the lowest remaining id.
            conclui();
        } catch (...) {
        }
        throw;
    }
    conclui();
}

} // namespace rg::pdv
