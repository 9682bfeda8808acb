#pragma once
// The payment-form register of the terminals (VORTA_PDV.FORMA_PAGAMENTO):
// statements, defaults of a new record, the lookups of the editor, the rules
// that depend on the kind of payment, the system records and the checks run
// before a record is stored or deleted. The screens call these; nothing here
// shows a window except the routines named "Mostra...".
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace rg::data { class Query; class UpdateSql; }

namespace rg::pdv {

// Kinds of payment (TIPO_PAGAMENTO).
enum TipoPagamento : int {
    tpDinheiro = 1,
    tpCheque = 2,
    tpCartao = 3,
    tpOutros = 4,
    tpDuplicata = 6,
    tpVoucher = 7,
    tpTicket = 8,
    tpPIX = 9,
    tpBoleto = 10,
    tpAPrazo = 11,
};

struct OpcaoTipoPagamento {
    QString caption;
    int valor;
    bool selecionavel;   // Dinheiro, Cheque and Duplicata cannot be chosen in the editor
};
// The options of the editor's kind group, in their order (five columns).
const std::vector<OpcaoTipoPagamento>& OpcoesTipoPagamento();

// ---- Statements -------------------------------------------------------------

QStringList SQLFormaPagamento();          // the list (MainTable)
QStringList SQLInsereFormaPagamento();
QStringList SQLAlteraFormaPagamento();
QStringList SQLExcluiFormaPagamento();
void PreparaAtualizacao(rg::data::UpdateSql& update);
QStringList SQLCodigoSefaz();             // Q_CodigoSefaz: CODIGO, DESCRICAO, FORMA_PAGAMENTO

// ---- System records ---------------------------------------------------------

// Codes up to 6 belong to the system: description read-only, kind locked,
// never deleted.
bool RegistroPadraoSistema(qlonglong codigo);
inline const char* kMsgExclusaoNaoPermitida = "Exclusão não Permitida !\rRegistro Padrão do Sistema.";

// ---- Defaults of a new record (MainTable after insert) -----------------------

void PreencheNovoRegistro(rg::data::Query& t);

// ---- Tipo de baixa by kind -------------------------------------------------

// The types a tipo de baixa may have for the kind, as the SQL list of quoted
// letters ("'C'", "'B','N'") or, for any type, the column name TIPO itself.
QString TiposBaixaPermitidos(int tipoPagamento);
// The message for a tipo de baixa the kind does not accept; empty when the
// kind accepts any type.
QString MensagemTipoBaixaInvalido(int tipoPagamento);
// Duplicata: tipo de baixa and bank history cannot be entered.
bool AceitaBaixaEHistorico(int tipoPagamento);

// ---- Lookups ----------------------------------------------------------------

struct Pesquisa {
    QString sql;         // the search statement
    int comparacao;      // 1-based index in the search dialog's comparisons
    int coluna;          // 1-based column searched first
    QString assunto;     // what is searched, for the dialog's title
};
Pesquisa PesquisaEspecieCobranca();
Pesquisa PesquisaTipoBaixa(int tipoPagamento);
Pesquisa PesquisaHistoricoBancario();

// The description of a code, null when the code is not valid for the record.
QVariant DescricaoEspecieCobranca(const QVariant& codigo);
QVariant DescricaoTipoBaixa(const QVariant& codigo, int tipoPagamento);
QVariant DescricaoHistoricoBancario(const QVariant& codigo);

inline const char* kMsgEspecieInvalida =
    "Espécie de Cobrança não localizada!\rVerifique se o código foi digitado corretamente.";
inline const char* kMsgHistoricoInvalido =
    "Histórico Bancário inválido!\rO Histórico informado deve ser da Espécie do Tipo Crédito e que não esteja "
    "configurado para gerar Crédito Indefinido.";
inline const char* kVazioEspecie = "<Descrição Espécie Cobrança>";
inline const char* kVazioTipoBaixa = "<Descrição Tipo Baixa>";
inline const char* kVazioHistorico = "<Descrição Histórico Bancário>";

// ---- Checks before storing --------------------------------------------------

struct FalhaValidacao {
    enum class Dialogo {
        AvisoSim,      // warning dialog with a single Yes button
        AvisoOk,       // warning dialog with OK
        CaixaAtencao,  // message box " Atenção ", warning icon
    };
    int passo = 0;         // 1 to 8
    QString mensagem;
    Dialogo dialogo = Dialogo::AvisoSim;
    bool focaHistorico = false;   // the bank-history edit should take the focus
};

// Runs the checks in their order on the current row (in insert or edit) and
// returns the first failure. A SEFAZ code other than 99 clears the payment
// means description of the row.
std::optional<FalhaValidacao> ValidaFormaPagamento(rg::data::Query& t);
void MostraFalha(const FalhaValidacao& falha);

} // namespace rg::pdv
