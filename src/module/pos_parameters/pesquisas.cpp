/*
 * Describes the editor's code fields that open a lookup and show a description, and builds the SQL
 * behind each one. Each of the 26 entries in the table links an edit to a record column, a lookup
 * statement and a description query, plus a not-found message and optional special rules.
 * SaiPesquisa runs when the user leaves an edit. It decides whether a code is present, reads the
 * description with BuscaValor, writes it into the record, and reports through the MostraMensagem
 * callback. It returns flags asking the screen to refocus the edit or to stop. GravaEscolha writes
 * a value picked in the lookup dialog back into the code column. Every write goes through escreve,
 * which does nothing unless the dataset is being edited or inserted.
 */
#include "pos_parameters/pesquisas.h"

#include "pos_parameters/regras_gravacao.h"

#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "db/database_name.h"
#include "db/helpers.h"

namespace rg::pdv {

namespace {

QString n(qlonglong v) { return QString::number(v); }

// Builds the history lookup for one movement kind. Every column is qualified by the full table
// name, and the kind becomes a quoted literal. The lookup offers only history codes that neither
// transfer nor generate other movements or credits. The table uses CR for the opening and supply
// entries and DB for the withdrawal and closing entries.
QString historico(const char* especie)
{
    const QString t = QStringLiteral("VORTA_FIN.HISTORICO_BANCARIO.");
    return QStringLiteral("SELECT %1CODIGO_HISTORICO_BANCARIO \"Código Histórico\", %1DESCRICAO \"Descrição\" FROM "
                          "VORTA_FIN.HISTORICO_BANCARIO WHERE %1CODIGO_ESPECIE_MOVIMENTO = '%2' AND %1TRANSFERENCIA = 0 AND "
                          "%1TRANSFERENCIA_AUTOMATICA = 0 AND %1GERA_MOVIMENTO_CONTRAPARTIDA = 0 AND %1GERA_CREDITO_INDEFINIDO = 0 "
                          "AND %1GERAR_MOVIMENTO_BANCARIO = 0 ORDER BY %1DESCRICAO")
        .arg(t, QLatin1String(especie));
}

// The record's company and its head companies, as the receivables account of
// store rule 14 reads them, the company spliced in.
QString empresasDaConta(qlonglong empresa)
{
    // The company number is spliced in as text, not bound. For company 7 this yields "(SELECT 7
    // FROM DUAL UNION ALL SELECT E.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL E WHERE
    // E.CODIGO_EMPRESA_FILIAL = 7)".
    return QStringLiteral("(SELECT %1 FROM DUAL UNION ALL SELECT E.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL E WHERE "
                          "E.CODIGO_EMPRESA_FILIAL = %1)")
        .arg(n(empresa));
}

// A null column name gives no field, so the optional column names in the table may simply be null
// and the writes that use them are skipped.
rg::data::Field* campo(rg::data::Query& t, const char* nome) { return nome ? t.FindField(QLatin1String(nome)) : nullptr; }

bool editando(const rg::data::Query& t)
{
    return t.State() == rg::data::DataSetState::Edit || t.State() == rg::data::DataSetState::Insert;
}

// Writes one record column only while the dataset is in Edit or Insert, and only if the column
// exists. A null value clears the field unless it is already null. Any other value is set only
// when it differs, so an equal value leaves the field untouched.
void escreve(rg::data::Query& t, const char* nome, const QVariant& valor)
{
    if (!editando(t)) return;
    rg::data::Field* f = campo(t, nome);
    if (!f) return;
    if (valor.isNull()) {
        if (!f->IsNull()) f->Clear();
        return;
    }
    if (f->Value() != valor) f->setValue(valor);
}

// Decides whether a code was entered, in the way the entry asks. TextoEdit checks the edit's text,
// and TextoColuna checks the trimmed column text. Numero treats null and 0 as absent.
// TextoEditENumero needs the edit text to be a non-zero number, so "12" counts as present while
// "0" and "abc" do not. ColunaNaoNula needs only a non-null column.
bool presente(const DefinicaoPesquisa& d, rg::data::Query& t, const QString& textoEdit)
{
    rg::data::Field* f = campo(t, d.colunaCodigo);
    switch (d.presenca) {
    case Presenca::TextoEdit: return !textoEdit.isEmpty();
    case Presenca::TextoColuna: return f && !f->AsString().trimmed().isEmpty();
    case Presenca::Numero: return f && !f->IsNull() && f->AsFloat() != 0;
    case Presenca::TextoEditENumero: {
        bool ok = false;
        const double v = textoEdit.trimmed().toDouble(&ok);
        return !textoEdit.trimmed().isEmpty() && ok && v != 0;
    }
    case Presenca::ColunaNaoNula: return f && !f->IsNull();
    }
    return false;
}

// The code as the description's statement binds it.
QVariant chave(const DefinicaoPesquisa& d, rg::data::Query& t)
{
    // A missing or null column gives a null key. Text entries bind the trimmed string, for example
    // " 0042 " binds "0042", while the others bind the stored value unchanged.
    rg::data::Field* f = campo(t, d.colunaCodigo);
    if (!f || f->IsNull()) return QVariant();
    if (d.escrita == Escrita::Texto) return QVariant(f->AsString().trimmed());
    return f->Value();
}

// The placeholder written into the description column when no code is given, for example "<Nome
// Cliente Padrão>". Entries without one write null.
QVariant vazio(const DefinicaoPesquisa& d) { return d.vazio ? QVariant(QString::fromUtf8(d.vazio)) : QVariant(); }

} // namespace

QString SQLPesquisaCliente(const ContextoPesquisa&)
{
    return QStringLiteral("SELECT /*PRG#9073*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.NOME_FANTAZIA "
                          "\"Nome Fantasia\" FROM VORTA_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL");
}

QString SQLPesquisaTabelaPreco(const ContextoPesquisa& c)
{
    // With the decentralised flag at 1, DECODE restricts the list to the selected company. With
    // any other flag it compares CODIGO_EMPRESA with itself, which keeps every table that has a
    // company. For example, flag 1 and company 3 give "T.CODIGO_EMPRESA = 3".
    return QStringLiteral("SELECT /*PRG# 9073*/ T.NUMERO_TABELA \"Número\", T.DESCRICAO \"Descrição\" FROM VORTA_VEN.TABELA_PRECO T "
                          "WHERE T.CANCELADO = 0 AND T.CODIGO_EMPRESA = DECODE(%1, 1, %2, T.CODIGO_EMPRESA) ORDER BY T.DESCRICAO")
        .arg(n(c.tabelaPrecoDescentralizada), n(c.empresaSelecionada));
}

QString CondicaoCategoriaPedido(const ContextoPesquisa& c)
{
    // Active sale or order categories only. A category passes when it is open to every company
    // (PERMISSAO_EMPRESA = 0), or when it is restricted and linked to the selected company. The
    // same text serves the lookup list and the description check.
    return QStringLiteral("CP.ATIVA = 1 AND CP.OPERACAO IN ('V', 'O') AND EXISTS (SELECT 1 FROM VORTA_VEN.CATEGORIA_PEDIDO_EMPRESA C "
                          "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND C.CODIGO_EMPRESA = %1 AND "
                          "CP.PERMISSAO_EMPRESA = 1 UNION ALL SELECT 1 FROM DUAL WHERE CP.PERMISSAO_EMPRESA = 0)")
        .arg(n(c.empresaSelecionada));
}

QString SQLPesquisaCategoriaPedido(const ContextoPesquisa& c)
{
    return QStringLiteral("SELECT /*PRG# 9073*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\" FROM "
                          "VORTA_VEN.CATEGORIA_PEDIDO CP WHERE ")
           + CondicaoCategoriaPedido(c) + QStringLiteral(" ORDER BY CP.DESCRICAO");
}

QString SQLPesquisaEspecieTitulo(const ContextoPesquisa&)
{
    return QStringLiteral("SELECT /*PRG# 9073*/ ET.CODIGO_ESPECIE \"Código\", ET.DESCRICAO \"Descrição\" FROM VORTA_FIN.ESPECIE_TITULO ET");
}

QString SQLPesquisaAgenteVenda(const ContextoPesquisa&)
{
    return QStringLiteral("SELECT /*PRG# 9073*/ RP.CODIGO_REPRESENTANTE \"Código\", RP.NOME_FANTASIA \"Nome Fantasia\", "
                          "RP.RAZAO_SOCIAL \"Razão Social\", RP.CGC_CPF \"CNPJ/CPF\" FROM VORTA_FIN.REPRESENTANTE RP");
}

QString SQLPesquisaContaContabil(const ContextoPesquisa& c)
{
    // Only active leaf accounts (POSSUI_FILHOS = 0) of the record's company and its head
    // companies. The record's company is used here, whereas the price tables use the selected
    // company.
    return QStringLiteral("SELECT /*PRG# 9073*/ CC.CONTA \"Conta\", CC.DESCRICAO \"Descrição\" FROM VORTA_FIS.CONTA_CONTABIL CC WHERE "
                          "CC.ATIVA = 1 AND CC.CODIGO_EMPRESA IN ")
           + empresasDaConta(c.empresaRegistro)
           + QStringLiteral(" AND VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY CC.DESCRICAO ASC");
}

QString CondicaoContaContabil(const ContextoPesquisa& c)
{
    // The filter from SQLPesquisaContaContabil without the alias, as BuscaValor appends it to its
    // own query.
    return QStringLiteral("ATIVA = 1   AND CODIGO_EMPRESA IN ") + empresasDaConta(c.empresaRegistro)
           + QStringLiteral(" AND VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0");
}

QString SQLPesquisaAlmoxarifado(const ContextoPesquisa& c)
{
    return QStringLiteral("SELECT /*PRG# 9073*/ CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\" FROM VORTA_MAT.ALMOXARIFADO WHERE "
                          "CODIGO_EMPRESA = %1 ORDER BY NOME ASC")
        .arg(n(c.empresaRegistro));
}

QString CondicaoAlmoxarifado(const ContextoPesquisa& c) { return QStringLiteral("CODIGO_EMPRESA = %1").arg(n(c.empresaRegistro)); }

QString SQLPesquisaEmpresa(const ContextoPesquisa&)
{
    return QStringLiteral("SELECT e.codigo_empresa \"Código\", e.razao_social \"Razão Social\" FROM vorta_fis.empresa e");
}

QString SQLPesquisaTipoMovimentacao(const ContextoPesquisa&)
{
    // Entry movement types whose species neither affects nor overrides the cost value.
    return QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO \"Descrição\" FROM VORTA_MAT.TIPO_MOVIMENTACAO T, "
                          "VORTA_MAT.ESPECIE E WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.OPERACAO = 'E' AND "
                          "E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0");
}

QString SQLPesquisaModeloDocumento(const ContextoPesquisa&)
{
    return QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\" FROM vorta_fis.modelo_documento_efd m");
}

QString SQLPesquisaHistoricoCredito(const ContextoPesquisa&) { return historico("CR"); }
QString SQLPesquisaHistoricoDebito(const ContextoPesquisa&) { return historico("DB"); }

QString SQLPesquisaProduto(const ContextoPesquisa&)
{
    return QStringLiteral("SELECT RP.CODIGO_PRODUTO \"Código\", RP.DESCRICAO \"Descrição\" FROM VORTA_VEN.PRODUTO RP WHERE "
                          "RP.TIPO = 'P' ORDER BY RP.DESCRICAO");
}

QString SQLPesquisaContaEmpresaPrincipal(const ContextoPesquisa& c)
{
    // Returns four columns. The account number comes first, so the value picked is the account and
    // not CODIGO_CONTA_CONTABIL.
    return QStringLiteral("SELECT C.conta \"Conta\", c.descricao \"Descrição\", c.classificacao \"Classificação\", "
                          "c.codigo_conta_contabil \"Código\" FROM VORTA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = %1 "
                          "ORDER BY c.classificacao")
        .arg(n(c.empresaPrincipal));
}

QString CondicaoTabelaPreco(const ContextoPesquisa& c)
{
    return QStringLiteral("CANCELADO = 0 AND CODIGO_EMPRESA = DECODE(%1, 1, %2,CODIGO_EMPRESA)")
        .arg(n(c.tabelaPrecoDescentralizada), n(c.empresaSelecionada));
}

QString CondicaoContaEmpresaPrincipal(const ContextoPesquisa& c)
{
    return QStringLiteral("codigo_empresa = %1").arg(n(c.empresaPrincipal));
}

// The entries are numbered 1 to 26 in the order they are stored, and Pesquisa depends on that
// order. Entries 17, 25 and 26 use their RegraPropria instead of the general lookup. That is why
// 17 has no table or not-found message and 25 and 26 have no not-found message. The text messages
// use "\r" line breaks, which out() in the command turns into "\n".
const std::vector<DefinicaoPesquisa>& Pesquisas()
{
    static const char* const kTabelaNaoLocalizada =
        "Tabela de Preço não localizada!\rVerifique se o código foi digitado corretamente.";
    static const char* const kEspecieNaoLocalizada =
        "Espécie Título não localizada!\rVerifique se o código foi digitado corretamente.";
    static const char* const kHistoricoNaoEncontrado =
        "Histórico não encontrado!\rVerifique se o código foi digitado corretamente.";
    static const char* const kProdutoNaoLocalizado = "Produto não localizado!\rVerifique se o código foi digitado corretamente.";
    using P = Presenca;
    using E = Escrita;
    using R = RegraPropria;
    // clang-format off
    static const std::vector<DefinicaoPesquisa> tabela = {
        {1, "DBEdtClientePadrao", "btnClientePadrao", "DBTxtClientePadrao", "CODIGO_CLIENTE_PADRAO", "TabGeral", false, true,
         SQLPesquisaCliente, E::Texto, "VORTA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", nullptr, "RAZAO_SOCIAL_CLIENTE",
         "Cliente não localizado!\rVerifique se o código foi digitado corretamente.", "<Nome Cliente Padrão>",
         nullptr, nullptr, P::TextoEdit, R::Nenhuma, nullptr, nullptr},
        {2, "DBEdtTabelaPrecoPadrao", "btnTabelaPrecoPadrao", "DBTxtTabelaPrecoPadrao", "NUM_TABELA_PRECO_PADRAO", "TabGeral", false, true,
         SQLPesquisaTabelaPreco, E::Texto, "VORTA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", CondicaoTabelaPreco,
         "DESC_TABELA_PRECO_PADRAO", kTabelaNaoLocalizada, "<Tabela Preço Padrão>",
         "TABELA_PRECO_PADRAO", "SEQUENCIAL_TABELA_PRECO", P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {3, "edtTabelaPrecoAVista", "btnTabelaPrecoAVista", "txtTabelaPrecoAVista", "NUM_TABELA_PRECO_AVISTA", "TabExpImp", true, true,
         SQLPesquisaTabelaPreco, E::Texto, "VORTA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", CondicaoTabelaPreco,
         "DESC_TABELA_PRECO_AVISTA", kTabelaNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {4, "edtTabelaPrecoAPrazo", "btnTabelaPrecoAPrazo", "txtTabelaPrecoAPrazo", "NUM_TABELA_PRECO_APRAZO", "TabExpImp", true, true,
         SQLPesquisaTabelaPreco, E::Texto, "VORTA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", CondicaoTabelaPreco,
         "DESC_TABELA_PRECO_APRAZO", kTabelaNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {5, "edtTabelaPrecoLimite", "btnTabelaPrecoLimite", "txtTabelaPrecoLimite", "NUM_TABELA_PRECO_LIMITE", "TabExpImp", true, true,
         SQLPesquisaTabelaPreco, E::Texto, "VORTA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", CondicaoTabelaPreco,
         "DESC_TABELA_PRECO_LIMITE", kTabelaNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {6, "edtTabelaPrecoPromocao", "btnTabelaPrecoPromocao", "txtTabelaPrecoPromocao", "NUM_TABELA_PRECO_PROMOCAO", "TabExpImp", true, true,
         SQLPesquisaTabelaPreco, E::Texto, "VORTA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", CondicaoTabelaPreco,
         "DESC_TABELA_PRECO_PROMOCAO", kTabelaNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::PromocaoDiferente, nullptr, nullptr},
        {7, "edtCategoriaPedido", "btnCategoriaPedido", "txtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "TabExpImp", true, true,
         SQLPesquisaCategoriaPedido, E::Numero, "VORTA_VEN.CATEGORIA_PEDIDO CP", "CP.DESCRICAO", "CP.SEQUENCIAL_CATEGORIA_PEDIDO",
         CondicaoCategoriaPedido, "DESC_CATEGORIA_PEDIDO",
         "Categoria Pedido não localizada!\rVerifique se o código foi digitado corretamente.", nullptr, nullptr, nullptr,
         P::Numero, R::Nenhuma, nullptr, nullptr},
        {8, "edtCategoriaNFE", "btnCategoriaNFE", "txtCategoriaNFE", "SEQUENCIAL_CATEGORIA_NFE", "TabExpImp", true, true,
         SQLPesquisaCategoriaPedido, E::Numero, "VORTA_VEN.CATEGORIA_PEDIDO CP", "CP.DESCRICAO", "CP.SEQUENCIAL_CATEGORIA_PEDIDO",
         CondicaoCategoriaPedido, "DESC_CATEGORIA_NFE",
         "Categoria da Nota Fiscal Eletrônica não localizada!\rVerifique se o código foi digitado corretamente.", nullptr, nullptr,
         nullptr, P::Numero, R::Nenhuma, nullptr, nullptr},
        {9, "edtEspecieTitulo", "btnEspecieTitulo", "txtEspecieTitulo", "CODIGO_ESPECIE_TITULO", "TabExpImp", true, true,
         SQLPesquisaEspecieTitulo, E::Texto, "VORTA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", nullptr,
         "DESC_ESPECIE_TITULO", kEspecieNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {10, "edtEspecieCheque", "btnEspecieCheque", "txtEspecieCheque", "CODIGO_ESPECIE_CHEQUE", "TabExpImp", true, true,
         SQLPesquisaEspecieTitulo, E::Texto, "VORTA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", nullptr,
         "DESC_ESPECIE_CHEQUE", "Espécie Cheque não localizada!\rVerifique se o código foi digitado corretamente.", nullptr,
         nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {11, "edtEspecieTituloNFe", "btnEspecieTituloNFe", "txtEspecieTituloNFe", "CODIGO_ESPECIE_TITULO_NFE", "TabExpImp", true, true,
         SQLPesquisaEspecieTitulo, E::Texto, "VORTA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", nullptr,
         "DESC_ESPECIE_TITULO_NFE", kEspecieNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {12, "edtEspecieTituloSAT", "btnEspecieTituloSAT", "txtEspecieTituloSAT", "CODIGO_ESPECIE_TITULO_SAT", "TabExpImp", true, true,
         SQLPesquisaEspecieTitulo, E::Texto, "VORTA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", nullptr,
         "DESC_ESPECIE_TITULO_SAT", kEspecieNaoLocalizada, nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, nullptr, nullptr},
        {13, "edtAgenteVendasPadrao", "btnAgenteVendasPadrao", "txtAgenteVendasPadrao", "CODIGO_AGENTE_PADRAO", "TabGeral", true, true,
         SQLPesquisaAgenteVenda, E::Texto, "VORTA_FIN.REPRESENTANTE", "NOME_FANTASIA", "CODIGO_REPRESENTANTE", nullptr,
         "DESC_AGENTE_VENDA_PADRAO", "Agente de Venda não localizado!\rVerifique se o código foi digitado corretamente.", nullptr,
         nullptr, nullptr, P::Numero, R::Nenhuma, nullptr, nullptr},
        {14, "edtContaContabil", "btnContaContabil", "txtContaContabil", "NUM_CONTA_CONTABIL", "TabExpImp", true, true,
         SQLPesquisaContaContabil, E::Numero, "VORTA_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA", CondicaoContaContabil,
         "DESC_CONTA_CONTABIL", "Conta Contábil não localizada!\rVerifique se o código foi digitado corretamente.", nullptr,
         nullptr, nullptr, P::Numero, R::Nenhuma, nullptr, nullptr},
        {15, "edtAlmoxarifado", "btnAlmoxarifado", "txtAlmoxarifado", "CODIGO_ALMOXARIFADO_ESTOQUE", "TabExpImp", false, false,
         SQLPesquisaAlmoxarifado, E::Numero, "VORTA_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", CondicaoAlmoxarifado,
         "DESCRICAO_ALMOXARIFADO", "Almoxarifado não Localizado!\rVerifique se o código foi digitado corretamente.", nullptr,
         nullptr, nullptr, P::Numero, R::Nenhuma, nullptr, nullptr},
        {16, "edtEmpresaLocal", "btnEmpresaLocal", "txtEmpresaLocal", "CODIGO_EMPRESA_LOCAL", "TabExpImp", true, true,
         SQLPesquisaEmpresa, E::Numero, "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", nullptr, "RAZAO_EMPREA_LOCAL",
         "Empresa não localizada!\rVerifique se o código foi digitado corretamente.", nullptr, nullptr, nullptr, P::Numero,
         R::Nenhuma, nullptr, nullptr},
        {17, "edtTipoMovimentacaoCancelamento", "btnTipoMovimentacaoCancelamento", "txtTipoMovimentacaoCancelamento",
         "CODIGO_TIPO_MOVIMENTACAO_CANC", "TabExpImp", false, false, SQLPesquisaTipoMovimentacao, E::Numero, nullptr, nullptr,
         nullptr, nullptr, "DESCRICAO_TIPO_MOVIMENTACAO", nullptr, nullptr, nullptr, nullptr, P::ColunaNaoNula,
         R::TipoMovimentacao, nullptr, nullptr},
        {18, "edtModeloDocSAT", "btnModeloDocSAT", "txtModeloDocSAT", "SAT_CODIGO_MODELO_DOCUMENTO", "TabExpImp", true, true,
         SQLPesquisaModeloDocumento, E::Texto, "VORTA_FIS.MODELO_DOCUMENTO_EFD", "DESCRICAO", "CODIGO", nullptr,
         "SAT_DESCRICAO_MODELO_DOCUMENTO", "Modelo de Documento não localizado!\rVerifique se o código foi digitado corretamente.",
         nullptr, nullptr, nullptr, P::TextoColuna, R::Nenhuma, "SAT_ID_MODELO_DOCUMENTO", "SAT_CODIGO_MODELO_DOCUMENTO"},
        {19, "edtSEQUENCIAL_HIST_ABERTURA", "btnSEQUENCIAL_HIST_ABERTURA", "txtSEQUENCIAL_HIST_ABERTURA", "SEQUENCIAL_HIST_ABERTURA",
         "TabMovCaixa", false, true, SQLPesquisaHistoricoCredito, E::Texto, "VORTA_FIN.HISTORICO_BANCARIO", "DESCRICAO",
         "CODIGO_HISTORICO_BANCARIO", nullptr, "DESC_HISTORICO_ABERTURA", kHistoricoNaoEncontrado,
         "<Histórico Bancário de Abertura>", nullptr, nullptr, P::TextoEdit, R::Nenhuma, nullptr, nullptr},
        {20, "edtSEQUENCIAL_HIST_SANGRIA", "btnSEQUENCIAL_HIST_SANGRIA", "txtSEQUENCIAL_HIST_SANGRIA", "SEQUENCIAL_HIST_SANGRIA",
         "TabMovCaixa", false, true, SQLPesquisaHistoricoDebito, E::Texto, "VORTA_FIN.HISTORICO_BANCARIO", "DESCRICAO",
         "CODIGO_HISTORICO_BANCARIO", nullptr, "DESC_HISTORICO_SANGRIA", kHistoricoNaoEncontrado,
         "<Histórico Bancário de Sangria>", nullptr, nullptr, P::TextoEdit, R::Nenhuma, nullptr, nullptr},
        {21, "edtSEQUENCIAL_HIST_SUPRIMENTOS", "btnSEQUENCIAL_HIST_SUPRIMENTOS", "txtSEQUENCIAL_HIST_SUPRIMENTOS",
         "SEQUENCIAL_HIST_SUPRIMENTOS", "TabMovCaixa", false, true, SQLPesquisaHistoricoCredito, E::Texto,
         "VORTA_FIN.HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_HISTORICO_BANCARIO", nullptr, "DESC_HISTORICO_SUPRIMENTOS",
         kHistoricoNaoEncontrado, "<Histórico Bancário de Suprimento>", nullptr, nullptr, P::TextoEdit, R::Nenhuma, nullptr, nullptr},
        {22, "edtSEQUENCIAL_HIST_FECHAMENTO", "btnSEQUENCIAL_HIST_FECHAMENTO", "txtSEQUENCIAL_HIST_FECHAMENTO",
         "SEQUENCIAL_HIST_FECHAMENTO", "TabMovCaixa", false, true, SQLPesquisaHistoricoDebito, E::Texto,
         "VORTA_FIN.HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_HISTORICO_BANCARIO", nullptr, "DESC_HISTORICO_FECHAMENTO",
         kHistoricoNaoEncontrado, "<Histórico Bancário de Fechamento>", nullptr, nullptr, P::TextoEdit, R::Nenhuma, nullptr, nullptr},
        {23, "edtProdutoGorjetaSAT", "btnProdutoGorjetaSAT", "txtProdutoGorjetaSAT", "COD_PRODUTO_GORJETA_SAT", "TabGeral", true, true,
         SQLPesquisaProduto, E::Texto, "VORTA_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", nullptr, "DESC_PRODUTO_GORJETA_SAT",
         kProdutoNaoLocalizado, nullptr, "SEQ_PRODUTO_GORJETA_SAT", "SEQUENCIAL_PRODUTO", P::TextoEditENumero, R::Nenhuma,
         "SEQ_PRODUTO_GORJETA_SAT", nullptr},
        {24, "edtProdutoGorjetaNFCeNFe", "btnProdutoGorjetaNFCeNFe", "txtProdutoGorjetaNFCeNFe", "COD_PRODUTO_GORJETA_NFCE_NFE",
         "TabGeral", true, true, SQLPesquisaProduto, E::Texto, "VORTA_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", nullptr,
         "DESC_PRODUTO_GORJETA_NFCE_NFE", kProdutoNaoLocalizado, nullptr, "SEQ_PRODUTO_GORJETA_NFCE_NFE", "SEQUENCIAL_PRODUTO",
         P::TextoEditENumero, R::Nenhuma, "SEQ_PRODUTO_GORJETA_NFCE_NFE", nullptr},
        {25, "edtAcrescimo", "btnAcrescimo", "txtAcrescimo", "CONTA_ACRESCIMO", "tbContabilidade", false, true,
         SQLPesquisaContaEmpresaPrincipal, E::Valor, "vorta_fis.conta_contabil", "descricao", "conta",
         CondicaoContaEmpresaPrincipal, "DESCRICAO_CONTA_ACRESCIMO", nullptr, nullptr, nullptr, nullptr, P::ColunaNaoNula,
         R::ContaEmpresaPrincipal, nullptr, nullptr},
        {26, "edtDesconto", "btnDesconto", "txtDesconto", "CONTA_DESCONTO", "tbContabilidade", false, true,
         SQLPesquisaContaEmpresaPrincipal, E::Valor, "vorta_fis.conta_contabil", "descricao", "conta",
         CondicaoContaEmpresaPrincipal, "DESCRICAO_CONTA_DESCONTO", nullptr, nullptr, nullptr, nullptr, P::ColunaNaoNula,
         R::ContaEmpresaPrincipal, nullptr, nullptr},
    };
    // clang-format on
    return tabela;
}

const DefinicaoPesquisa* Pesquisa(int numero)
{
    const auto& t = Pesquisas();
    // The number is 1-based. For example, 1 gives t[0] and 0 or 27 gives nullptr.
    return numero >= 1 && numero <= int(t.size()) ? &t[size_t(numero - 1)] : nullptr;
}

const DefinicaoPesquisa* PesquisaDoEdit(const QString& edit)
{
    // A linear search by the edit's object name that returns the first match. An unknown name
    // gives nullptr.
    for (const DefinicaoPesquisa& d : Pesquisas())
        if (edit == QLatin1String(d.edit)) return &d;
    return nullptr;
}

namespace {

// L6: the promotion table must differ from the cash, instalment and limit tables.
void verificaPromocao(rg::data::Query& t, const MostraMensagem& mostra, SaidaPesquisa& saida)
{
    // The trimmed text of a price-table column, or an empty string when the column does not exist.
    auto numero = [&](const char* nome) {
        rg::data::Field* f = campo(t, nome);
        return f ? f->AsString().trimmed() : QString();
    };
    const QString promocao = numero("NUM_TABELA_PRECO_PROMOCAO");
    // An empty promotion table is never compared. With a value, the first equal table among cash,
    // instalment and limit shows the warning once and stops the loop.
    if (promocao.isEmpty()) return;
    for (const char* outra : {"NUM_TABELA_PRECO_AVISTA", "NUM_TABELA_PRECO_APRAZO", "NUM_TABELA_PRECO_LIMITE"}) {
        if (promocao != numero(outra)) continue;
        mostra({Mensagem::Tipo::Atencao, QString::fromUtf8(kMsgPromocaoIgual)});
        saida.focaEdit = true;
        // Only the promotion's description is cleared, and the code the user typed stays.
        // SaiPesquisa still runs its lookup after this check.
        escreve(t, "DESC_TABELA_PRECO_PROMOCAO", QVariant());
        return;
    }
}

SaidaPesquisa tipoMovimentacao(const DefinicaoPesquisa& d, rg::data::Query& t, const MostraMensagem& mostra)
{
    SaidaPesquisa saida;
    rg::data::Field* f = campo(t, d.colunaCodigo);
    // A missing or null code clears the description without any message.
    if (!f || f->IsNull()) {
        escreve(t, d.colunaDescricaoRegistro, QVariant());
        return saida;
    }
    const QVariant descricao = DescricaoTipoMovimentacaoCancelamento(f->Value());
    if (descricao.isNull()) {
        mostra({Mensagem::Tipo::Erro, QString::fromUtf8(kMsgTipoMovimentacao)});
        escreve(t, d.colunaDescricaoRegistro, QVariant());
        // Unlike the other entries, an unknown movement type asks the screen to stop, and the code
        // itself is left in the record.
        saida.interrompe = true;
        return saida;
    }
    escreve(t, d.colunaDescricaoRegistro, descricao);
    return saida;
}

SaidaPesquisa contaEmpresaPrincipal(const DefinicaoPesquisa& d, rg::data::Query& t, const ContextoPesquisa& ctx,
                                    const MostraMensagem& mostra)
{
    SaidaPesquisa saida;
    rg::data::Field* f = campo(t, d.colunaCodigo);
    if (!f || f->IsNull()) {
        escreve(t, d.colunaDescricaoRegistro, QVariant());
        return saida;
    }
    // Entries with this rule always have a condition, so it is called without the null check that
    // SaiPesquisa makes.
    const QVariant descricao = rg::module::BuscaValor(QLatin1String(d.tabela), QLatin1String(d.colunaDescricao),
                                                      QLatin1String(d.colunaChave), f->Value(), d.condicao(ctx));
    if (!descricao.isNull()) {
        escreve(t, d.colunaDescricaoRegistro, descricao);
        return saida;
    }
    // An account that is not found is removed entirely, code and description both, before the
    // warning appears and focus returns to the edit.
    escreve(t, d.colunaCodigo, QVariant());
    escreve(t, d.colunaDescricaoRegistro, QVariant());
    mostra({Mensagem::Tipo::AtencaoSistema, QString::fromUtf8(kMsgContaInvalida)});
    saida.focaEdit = true;
    return saida;
}

} // namespace

SaidaPesquisa SaiPesquisa(const DefinicaoPesquisa& d, rg::data::Query& t, const QString& textoEdit, const ContextoPesquisa& ctx,
                          const MostraMensagem& mostra)
{
    // A closed dataset has nothing to check, and the default output asks for no refocus or stop.
    if (!t.Active()) return {};
    if (d.regra == RegraPropria::TipoMovimentacao) return tipoMovimentacao(d, t, mostra);
    if (d.regra == RegraPropria::ContaEmpresaPrincipal) return contaEmpresaPrincipal(d, t, ctx, mostra);

    SaidaPesquisa saida;
    if (d.regra == RegraPropria::PromocaoDiferente) verificaPromocao(t, mostra, saida);

    // With no code, the placeholder replaces the description and up to two extra columns are
    // cleared. No lookup runs and no message appears.
    if (!presente(d, t, textoEdit)) {
        escreve(t, d.colunaDescricaoRegistro, vazio(d));
        escreve(t, d.limpaSemCodigo1, QVariant());
        escreve(t, d.limpaSemCodigo2, QVariant());
        return saida;
    }
    const QVariant codigo = chave(d, t);
    const QString condicao = d.condicao ? d.condicao(ctx) : QString();
    const QVariant descricao = rg::module::BuscaValor(QLatin1String(d.tabela), QLatin1String(d.colunaDescricao),
                                                      QLatin1String(d.colunaChave), codigo, condicao);
    // The record also keeps another column of the found row, read by the same code. It is written
    // before the description result is known, so this happens whether or not the description is
    // found.
    if (d.colunaChaveRegistro)
        escreve(t, d.colunaChaveRegistro,
                rg::module::BuscaValor(QLatin1String(d.tabela), QLatin1String(d.chaveBusca), QLatin1String(d.colunaChave), codigo));
    if (descricao.isNull()) {
        // The description could not be read, so the entry's own message appears, focus goes back
        // to the edit and the placeholder replaces the old description.
        mostra({Mensagem::Tipo::Atencao, QString::fromUtf8(d.naoEncontrado)});
        saida.focaEdit = true;
        escreve(t, d.colunaDescricaoRegistro, vazio(d));
        return saida;
    }
    escreve(t, d.colunaDescricaoRegistro, descricao);
    return saida;
}

// A null choice writes nothing, except that account entries also clear their description.
// Otherwise the code column gets the choice in the entry's form: a string, a double (12 becomes
// 12.0), or the value as chosen. Writing is still subject to escreve's rule that the dataset must
// be editing.
void GravaEscolha(const DefinicaoPesquisa& d, rg::data::Query& t, const QVariant& escolhido)
{
    if (escolhido.isNull()) {
        if (d.regra == RegraPropria::ContaEmpresaPrincipal) escreve(t, d.colunaDescricaoRegistro, QVariant());
        return;
    }
    switch (d.escrita) {
    case Escrita::Texto: escreve(t, d.colunaCodigo, QVariant(escolhido.toString())); break;
    case Escrita::Numero: escreve(t, d.colunaCodigo, QVariant(escolhido.toDouble())); break;
    case Escrita::Valor: escreve(t, d.colunaCodigo, escolhido); break;
    }
}

} // namespace rg::pdv
