// The page "Exportação/Importação" of the parameter editor: how often and in
// what batches the terminals exchange data with the back office, and the
// back-office codes their exported sales carry (order categories, price
// tables, receivable species, account, warehouse, document model), each
// through its lookup. Once a terminal of the company has received its
// initial data the four export price tables are locked.
#include "pos_parameters/paginas_integracao.h"

#include "pos_parameters/consulta.h"
#include "pos_parameters/paginas_integracao_montagem.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "db/helpers.h"
#include "ui/dbcontrols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::pdv {

namespace {

// The company's terminals that received their initial data.
QStringList sqlTerminaisComDadosIniciais()
{
    // NVL around COUNT always yields a number, 0 when no terminal matches. A terminal counts only
    // when both the sending user and the sending date are filled. The only parameter,
    // CODIGO_EMPRESA, is bound by BloqueiaTabelasPreco.
    return {QStringLiteral("SELECT NVL(COUNT(1), 0) QTDE"),
            QStringLiteral("  FROM VORTA_FIN.PDV PDV"),
            QStringLiteral(" WHERE PDV.USUARIO_ENVIO_DADOS IS NOT NULL"),
            QStringLiteral("   AND PDV.DATA_ENVIO_DADOS IS NOT NULL"),
            QStringLiteral("   AND PDV.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// The box is titled from UTF-8 text and named for lookup by object name. The caller gives it its
// layout and places it in the page grid.
QGroupBox* grupo(QWidget* area, const char* nome, const char* titulo)
{
    auto* g = new QGroupBox(QString::fromUtf8(titulo), area);
    g->setObjectName(QLatin1String(nome));
    return g;
}

// A time edit of hours and minutes, its caption before and "Hora/Min" after.
rg::ui::DBTimeEdit* intervalo(QWidget* area, QGridLayout* grid, int linha, TF_ParametroPDVEmpresaDetalhe* editor, const char* nome,
                              const char* legenda, const char* coluna)
{
    // The caption's object name is "lbl" plus the edit's name, so
    // "edtIntervaloTempoParaIntegracao" gets "lbledtIntervaloTempoParaIntegracao". Within the row,
    // column 0 holds the caption, column 1 the edit and column 2 the unit.
    grid->addWidget(montagem::rotulo(area, (QByteArray("lbl") + nome).constData(), legenda), linha, 0);
    auto* edit = montagem::liga(new rg::ui::DBTimeEdit(area), editor, nome, coluna);
    edit->setMaximumWidth(70);
    grid->addWidget(edit, linha, 1);
    grid->addWidget(montagem::rotulo(area, (QByteArray("lblHoraMin") + nome).constData(), "Hora/Min"), linha, 2);
    return edit;
}

// Works like intervalo but for a whole count, with no unit label after it. It takes only columns 0
// and 1 of its row.
rg::ui::DBNumberEdit* quantidade(QWidget* area, QGridLayout* grid, int linha, TF_ParametroPDVEmpresaDetalhe* editor, const char* nome,
                                 const char* legenda, const char* coluna)
{
    grid->addWidget(montagem::rotulo(area, (QByteArray("lbl") + nome).constData(), legenda), linha, 0);
    auto* edit = montagem::liga(new rg::ui::DBNumberEdit(area), editor, nome, coluna);
    edit->setDisplayMask(QStringLiteral("0"));
    edit->setMaximumWidth(70);
    grid->addWidget(edit, linha, 1);
    return edit;
}

} // namespace

// Builds the page inside the editor's TabExpImp widget: a grid of the four timing and batch rows,
// then a grid of five group boxes. The edits and buttons are kept in members so
// BloqueiaTabelasPreco can later reach the four export price tables.
void PaginasIntegracao::montaExportacao()
{
    QWidget* pagina = e_->TabExpImp;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);

    // intervals and batch sizes
    auto* tempos = new QWidget(pagina);
    tempos->setObjectName(QStringLiteral("pnlIntegracao"));
    auto* gt = new QGridLayout(tempos);
    gt->setContentsMargins(0, 0, 0, 0);
    edtIntervaloTempoParaIntegracao = intervalo(tempos, gt, 0, e_, "edtIntervaloTempoParaIntegracao", "Intervalo Tempo para Integração",
                                                "TEMPO_INTERVALO_INTEGRACAO");
    edtQtdeCuponsIntegracao =
        quantidade(tempos, gt, 1, e_, "edtQtdeCuponsIntegracao", "Quantidade de Cupons para Integração", "QUANTIDADE_CUPOM_WS");
    edtINTERVALO_COMUNICACAO_OFFLINE = intervalo(tempos, gt, 2, e_, "edtINTERVALO_COMUNICACAO_OFFLINE",
                                                 "Intervalo Tempo Comunicação Offline", "INTERVALO_COMUNICACAO_OFFLINE");
    DBE_QtdSequencesCliente = quantidade(tempos, gt, 3, e_, "DBE_QtdSequencesCliente", "Quantidade de Sequencias para Clientes",
                                         "QUANTIDADE_SEQUENCE_CLIENTES");
    // Column 3 is empty and takes all spare width, so the caption, edit and unit columns stay
    // packed to the left.
    gt->setColumnStretch(3, 1);
    layout->addWidget(tempos);

    // the codes of the exported sales, group by group
    auto* grupos = new QWidget(pagina);
    auto* gg = new QGridLayout(grupos);
    gg->setContentsMargins(0, 0, 0, 0);
    // Each group box gets its own grid, with the same empty stretching column 3 as the timing
    // rows.
    auto lookups = [](QGroupBox* g) {
        auto* grid = new QGridLayout(g);
        grid->setColumnStretch(3, 1);
        return grid;
    };

    grpVenda = grupo(grupos, "grpVenda", "Venda");
    QGridLayout* gv = lookups(grpVenda);
    // The first argument picks which of the editor's lookups is bound to the row. Here only the
    // edit is kept, while for the four price tables the button is kept as well so it can be
    // disabled with its edit.
    edtCategoriaPedido = e_->ligaLookup(7, grpVenda, gv, 0, "Categoria Pedido").edit;
    TF_ParametroPDVEmpresaDetalhe::Lookup& l3 = e_->ligaLookup(3, grpVenda, gv, 1, "Tabela Preço à Vista");
    edtTabelaPrecoAVista = l3.edit;
    btnTabelaPrecoAVista = l3.botao;
    TF_ParametroPDVEmpresaDetalhe::Lookup& l4 = e_->ligaLookup(4, grpVenda, gv, 2, "Tabela de Preço à Prazo");
    edtTabelaPrecoAPrazo = l4.edit;
    btnTabelaPrecoAPrazo = l4.botao;
    TF_ParametroPDVEmpresaDetalhe::Lookup& l5 = e_->ligaLookup(5, grpVenda, gv, 3, "Tabela Preço Limite");
    edtTabelaPrecoLimite = l5.edit;
    btnTabelaPrecoLimite = l5.botao;
    TF_ParametroPDVEmpresaDetalhe::Lookup& l6 = e_->ligaLookup(6, grpVenda, gv, 4, "Tabela Preço Promoção");
    edtTabelaPrecoPromocao = l6.edit;
    btnTabelaPrecoPromocao = l6.botao;

    grpContasReceber = grupo(grupos, "grpContasReceber", "Contas a Receber");
    QGridLayout* gr = lookups(grpContasReceber);
    gr->addWidget(montagem::rotulo(grpContasReceber, "lblEspecieNota", "Espécie Nota"), 0, 0);
    // Espécie Nota is a plain edit bound to ESPECIE_NOTA, not a lookup, so it is placed by hand in
    // row 0 and the lookups of this group start at row 1.
    edtEspecieNota = montagem::liga(new rg::ui::DBEdit(grpContasReceber), e_, "edtEspecieNota", "ESPECIE_NOTA");
    edtEspecieNota->setMaximumWidth(100);
    gr->addWidget(edtEspecieNota, 0, 1);
    edtEspecieTitulo = e_->ligaLookup(9, grpContasReceber, gr, 1, "Espécie Título NFCe").edit;
    edtEspecieCheque = e_->ligaLookup(10, grpContasReceber, gr, 2, "Espécie Cheque").edit;
    edtContaContabil = e_->ligaLookup(14, grpContasReceber, gr, 3, "Conta Contábil").edit;
    edtEmpresaLocal = e_->ligaLookup(16, grpContasReceber, gr, 4, "Empresa Local").edit;
    edtEspecieTituloNFe = e_->ligaLookup(11, grpContasReceber, gr, 5, "Espécie Título NFe").edit;
    edtEspecieTituloSAT = e_->ligaLookup(12, grpContasReceber, gr, 6, "Espécie Título SAT").edit;

    grpEstoque = grupo(grupos, "grpEstoque", "Estoque");
    QGridLayout* ge = lookups(grpEstoque);
    edtAlmoxarifado = e_->ligaLookup(15, grpEstoque, ge, 0, "Almoxarifado").edit;
    edtTipoMovimentacaoCancelamento = e_->ligaLookup(17, grpEstoque, ge, 1, "Tipo Mov. Cancelamento").edit;

    grpNotaFiscalEletronica = grupo(grupos, "grpNotaFiscalEletronica", "Nota Fiscal Eletrônica");
    QGridLayout* gn = lookups(grpNotaFiscalEletronica);
    edtCategoriaNFE = e_->ligaLookup(8, grpNotaFiscalEletronica, gn, 0, "Categoria").edit;
    DBCBoxHabCupomNFe = montagem::marca(grpNotaFiscalEletronica, e_, "DBCBoxHabCupomNFe", "Emitir Cupom NFe", "HABILITA_CUPOM_NFE");
    // The check box spans columns 0 to 3 of row 1, under the category lookup.
    gn->addWidget(DBCBoxHabCupomNFe, 1, 0, 1, 4);

    grpSAT = grupo(grupos, "grpSAT", "SAT");
    QGridLayout* gs = lookups(grpSAT);
    edtModeloDocSAT = e_->ligaLookup(18, grpSAT, gs, 0, "Modelo Documento SAT").edit;
    DBCBoxHabCupomSAT = montagem::marca(grpSAT, e_, "DBCBoxHabCupomSAT", "Emitir Cupom SAT", "HABILITA_CUPOM_SAT");
    gs->addWidget(DBCBoxHabCupomSAT, 1, 0, 1, 4);

    gg->addWidget(grpVenda, 0, 0);
    // Contas a Receber has seven rows, so it spans rows 0 and 1 of column 1. Venda, Estoque and
    // Nota Fiscal Eletrônica stack in column 0, and SAT sits beside the last of them.
    gg->addWidget(grpContasReceber, 0, 1, 2, 1);
    gg->addWidget(grpEstoque, 1, 0);
    gg->addWidget(grpNotaFiscalEletronica, 2, 0);
    gg->addWidget(grpSAT, 2, 1);
    gg->setColumnStretch(0, 1);
    gg->setColumnStretch(1, 1);
    layout->addWidget(grupos);
    // The stretch keeps both grids at the top of the page.
    layout->addStretch(1);
}

// Counts the selected company's terminals that already received their initial data and unlocks the
// four price table edits and buttons only when that count is zero. For example, one terminal with
// both sending fields filled gives a count of 1 and locks all eight controls.
void PaginasIntegracao::BloqueiaTabelasPreco()
{
    int terminais = 0;
    {
        // counted first: a failing count changes nothing
        Consulta q(sqlTerminaisComDadosIniciais());
        // The company key comes from the editor's company lookup box and is read as a 64-bit
        // integer before being bound.
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(e_->DBLCBoxEmpresa->keyValue().toLongLong());
        q.Open();
        terminais = int(q.FieldByName(QStringLiteral("QTDE")).AsInteger());
    }
    const bool livres = terminais == 0;
    for (rg::ui::DBEdit* edit : {edtTabelaPrecoAVista, edtTabelaPrecoAPrazo, edtTabelaPrecoPromocao, edtTabelaPrecoLimite})
        rg::module::HabilitaEdicao(edit, livres);
    for (QToolButton* botao : {btnTabelaPrecoAVista, btnTabelaPrecoAPrazo, btnTabelaPrecoPromocao, btnTabelaPrecoLimite})
        botao->setEnabled(livres);
}

} // namespace rg::pdv
