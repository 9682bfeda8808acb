#pragma once
// The search-and-describe lookups of the parameter editor, one table for all
// 26: which edit and column hold the code, how the search button finds one,
// how the description is read and what shows when it is not found. The
// editor wires a table entry to its edit, button and description; what the
// exit of an edit does runs here, on the record, apart from the widgets.
#include "pos_parameters/mensagens.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace rg::data { class Query; }

namespace rg::pdv {

// What the statements splice in: the company of the editor's company box and
// its head company (EmpresaPrincipal), the record's company and the list
// screen's TabelaPrecoDescentralizada. All numbers: no typed text is spliced.
struct ContextoPesquisa {
    qlonglong empresaSelecionada = 0;
    qlonglong empresaPrincipal = 0;
    qlonglong empresaRegistro = 0;
    int tabelaPrecoDescentralizada = 0;
};

// When a code counts as typed.
enum class Presenca {
    TextoEdit,         // the edit's text is not empty
    TextoColuna,       // the column's trimmed text is not empty
    Numero,            // the column's number is not 0
    TextoEditENumero,  // the edit's trimmed text is not empty and is a number other than 0
    ColunaNaoNula,     // the column is not null
};

// How the search's result goes into the code column.
enum class Escrita { Texto, Numero, Valor };

// Lookups whose exit follows a rule of its own.
enum class RegraPropria {
    Nenhuma,
    PromocaoDiferente,   // L6: the promotion table must differ from the other three first
    TipoMovimentacao,    // L17: the cancellation movement is checked by the statement of the store rule
    ContaEmpresaPrincipal,  // L25, L26: an account of the head company, cleared when unknown
};

using Montador = QString (*)(const ContextoPesquisa&);

struct DefinicaoPesquisa {
    int numero;                       // L1 ... L26
    const char* edit;                 // the code edit
    const char* botao;                // its search button
    const char* rotulo;               // the label showing the description
    const char* colunaCodigo;         // the column the edit is bound to
    const char* pagina;               // the editor's page holding it
    bool soHabilitado;                // button and F3 act only while the button is enabled
    bool focaAntes;                   // the button focuses the edit before searching
    Montador pesquisa;                // the search statement (S1 ... S13)
    Escrita escrita;
    // the description: BuscaValor(tabela, colunaDescricao, colunaChave, code, condicao)
    const char* tabela;
    const char* colunaDescricao;
    const char* colunaChave;
    Montador condicao;                // null: none
    const char* colunaDescricaoRegistro;
    const char* naoEncontrado;        // the box when not found (null: own rule)
    const char* vazio;                // description when absent or not found (null: cleared)
    // a key read beside the description: BuscaValor(tabela, chaveBusca, colunaChave, code)
    const char* colunaChaveRegistro;  // null: none
    const char* chaveBusca;
    Presenca presenca;
    RegraPropria regra;
    // an absent code also clears these columns
    const char* limpaSemCodigo1;
    const char* limpaSemCodigo2;
};

// All 26, in their order.
const std::vector<DefinicaoPesquisa>& Pesquisas();
// By number (1 ... 26) or by its edit's name; nullptr when none.
const DefinicaoPesquisa* Pesquisa(int numero);
const DefinicaoPesquisa* PesquisaDoEdit(const QString& edit);

// The search statements.
QString SQLPesquisaCliente(const ContextoPesquisa&);            // S1
QString SQLPesquisaTabelaPreco(const ContextoPesquisa&);        // S2
QString SQLPesquisaCategoriaPedido(const ContextoPesquisa&);    // S3
QString SQLPesquisaEspecieTitulo(const ContextoPesquisa&);      // S4
QString SQLPesquisaAgenteVenda(const ContextoPesquisa&);        // S5
QString SQLPesquisaContaContabil(const ContextoPesquisa&);      // S6
QString SQLPesquisaAlmoxarifado(const ContextoPesquisa&);       // S7
QString SQLPesquisaEmpresa(const ContextoPesquisa&);            // S8
QString SQLPesquisaTipoMovimentacao(const ContextoPesquisa&);   // S9
QString SQLPesquisaModeloDocumento(const ContextoPesquisa&);    // S10
QString SQLPesquisaHistoricoCredito(const ContextoPesquisa&);   // S11 with 'CR'
QString SQLPesquisaHistoricoDebito(const ContextoPesquisa&);    // S11 with 'DB'
QString SQLPesquisaProduto(const ContextoPesquisa&);            // S12
QString SQLPesquisaContaEmpresaPrincipal(const ContextoPesquisa&);  // S13

// The extra conditions of the descriptions.
QString CondicaoTabelaPreco(const ContextoPesquisa&);           // C2
QString CondicaoCategoriaPedido(const ContextoPesquisa&);       // C3
QString CondicaoContaContabil(const ContextoPesquisa&);         // C6
QString CondicaoAlmoxarifado(const ContextoPesquisa&);
QString CondicaoContaEmpresaPrincipal(const ContextoPesquisa&);

// What the exit of a lookup's edit decided.
struct SaidaPesquisa {
    bool focaEdit = false;      // the edit takes the focus back
    bool interrompe = false;    // the exit is aborted (L17)
};

// Runs the exit of the lookup on the record (in edit or insert; nothing is
// written otherwise): reads the description (and the key beside it) and
// writes them, or the empty value, showing the not-found message through
// mostra. textoEdit is what the edit shows.
SaidaPesquisa SaiPesquisa(const DefinicaoPesquisa& d, rg::data::Query& registro, const QString& textoEdit,
                          const ContextoPesquisa& ctx, const MostraMensagem& mostra);

// After a search: writes the chosen value into the code column (as text or
// as a number, as the table says). Null (cancelled) writes nothing, except
// that L25 and L26 clear their description.
void GravaEscolha(const DefinicaoPesquisa& d, rg::data::Query& registro, const QVariant& escolhido);

inline const char* kMsgPromocaoIgual =
    "A Tabela de Preço Promoção deve ser diferente das tabelas de Preço à Vista, à Prazo e Limite!";
inline const char* kMsgTipoMovimentacao = "Tipo Movimentação Cancelamento utilizado não é permitido.";
inline const char* kMsgContaInvalida = "A conta contábil informada não é válida";

} // namespace rg::pdv
