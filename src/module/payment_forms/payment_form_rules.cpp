#include "payment_forms/payment_form_rules.h"

#include "db/database_name.h"

#include "data/query.h"
#include "data/updatesql.h"
#include "db/helpers.h"
#include "ui/dialogs.h"

#include <memory>
#include <utility>

namespace rg::pdv {

namespace {

const QStringList kColunas = {
    QStringLiteral("ID_FORMA_PAGAMENTO"),      QStringLiteral("CODIGO_FORMA_PAGAMENTO"),
    QStringLiteral("DESCRICAO"),               QStringLiteral("TIPO_PAGAMENTO"),
    QStringLiteral("ATIVO"),                   QStringLiteral("ID_ESPECIE_COBRANCA"),
    QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("CODIGO_TIPO_BAIXA"),
    QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ"), QStringLiteral("INCLUIR_NO_FECHAMENTO"),
    QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ"),
};

// A query of the shared database, freed by its owner (also on failure).
std::unique_ptr<rg::data::Query> consulta(const QStringList& lines)
{
    auto q = std::make_unique<rg::data::Query>();
    q->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q->SQL().setLines(lines);
    return q;
}

// The SEFAZ code as a number; nothing for an empty or non-numeric code.
std::optional<int> codigoSefaz(const rg::data::Query& t)
{
    rg::data::Field* f = t.FindField(QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ"));
    if (!f || f->IsNull()) return std::nullopt;
    bool ok = false;
    const int v = f->AsString().trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

bool valeOuTicket(int tipo) { return tipo == tpVoucher || tipo == tpTicket; }

} // namespace

const std::vector<OpcaoTipoPagamento>& OpcoesTipoPagamento()
{
    static const std::vector<OpcaoTipoPagamento> opcoes = {
        {QStringLiteral("Dinheiro"), tpDinheiro, false}, {QStringLiteral("Outros"), tpOutros, true},
        {QStringLiteral("Cheque"), tpCheque, false},     {QStringLiteral("Voucher"), tpVoucher, true},
        {QStringLiteral("Duplicata"), tpDuplicata, false}, {QStringLiteral("PIX"), tpPIX, true},
        {QStringLiteral("Ticket"), tpTicket, true},      {QStringLiteral("Boleto"), tpBoleto, true},
        {QStringLiteral("Cartão"), tpCartao, true},      {QStringLiteral("A Prazo"), tpAPrazo, true},
    };
    return opcoes;
}

// ---- Statements -------------------------------------------------------------

QStringList SQLFormaPagamento()
{
    return {
        QStringLiteral("SELECT /*PRG# 9065*/ * FROM( "),
        QStringLiteral("SELECT FP.*,"),
        QStringLiteral("EC.DESCRICAO ESPECIE_COBRANCA,"),
        QStringLiteral("TB.DESCRICAO TIPO_BAIXA"),
        QStringLiteral("FROM VORTA_PDV.FORMA_PAGAMENTO FP,"),
        QStringLiteral("VORTA_FIN.ESPECIE_COBRANCA EC,"),
        QStringLiteral("VORTA_FIN.TIPO_BAIXA TB"),
        QStringLiteral("WHERE FP.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA(+)"),
        QStringLiteral("AND FP.CODIGO_TIPO_BAIXA   = TB.CODIGO_TIPO_BAIXA(+)"),
        QStringLiteral("ORDER BY FP.CODIGO_FORMA_PAGAMENTO"),
        QStringLiteral(")"),
    };
}

QStringList SQLInsereFormaPagamento()
{
    QStringList lines{QStringLiteral("insert into VORTA_PDV.FORMA_PAGAMENTO")};
    for (int i = 0; i < kColunas.size(); ++i)
        lines << (i == 0 ? QStringLiteral("  (") : QStringLiteral("   ")) + kColunas[i]
                     + (i + 1 == kColunas.size() ? QStringLiteral(")") : QStringLiteral(","));
    lines << QStringLiteral("values");
    for (int i = 0; i < kColunas.size(); ++i)
        lines << (i == 0 ? QStringLiteral("  (:") : QStringLiteral("   :")) + kColunas[i]
                     + (i + 1 == kColunas.size() ? QStringLiteral(")") : QStringLiteral(","));
    return lines;
}

QStringList SQLAlteraFormaPagamento()
{
    QStringList lines{QStringLiteral("update VORTA_PDV.FORMA_PAGAMENTO"), QStringLiteral("set")};
    for (int i = 0; i < kColunas.size(); ++i)
        lines << QStringLiteral("  ") + kColunas[i] + QStringLiteral(" = :") + kColunas[i]
                     + (i + 1 == kColunas.size() ? QString() : QStringLiteral(","));
    lines << QStringLiteral("where") << QStringLiteral("  ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO");
    return lines;
}

QStringList SQLExcluiFormaPagamento()
{
    return {QStringLiteral("delete from VORTA_PDV.FORMA_PAGAMENTO"), QStringLiteral("where"),
            QStringLiteral("  ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO")};
}

void PreparaAtualizacao(rg::data::UpdateSql& update)
{
    update.setInsertSQL(SQLInsereFormaPagamento());
    update.setModifySQL(SQLAlteraFormaPagamento());
    update.setDeleteSQL(SQLExcluiFormaPagamento());
}

QStringList SQLCodigoSefaz()
{
    return {QStringLiteral("SELECT CODIGO,"), QStringLiteral("DESCRICAO,"),
            QStringLiteral("CODIGO || ' - ' || DESCRICAO FORMA_PAGAMENTO"),
            QStringLiteral("FROM VORTA_FIN.V_MEIO_PAGAMENTO_NFE"), QStringLiteral("ORDER BY CODIGO")};
}

// ---- System records, defaults -----------------------------------------------

bool RegistroPadraoSistema(qlonglong codigo) { return codigo <= 6; }

void PreencheNovoRegistro(rg::data::Query& t)
{
    t.FieldByName(QStringLiteral("ID_FORMA_PAGAMENTO"))
        .setAsInteger(rg::module::ProximoSequence(QStringLiteral("VORTA_PDV.SQ_FORMA_PAGAMENTO")));
    t.FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))
        .setAsInteger(rg::module::ProximoCodigo(QStringLiteral("CODIGO_FORMA_PAGAMENTO"),
                                                QStringLiteral("VORTA_PDV.FORMA_PAGAMENTO")));
    t.FieldByName(QStringLiteral("ATIVO")).setAsInteger(1);
    t.FieldByName(QStringLiteral("INCLUIR_NO_FECHAMENTO")).setAsInteger(1);
    t.FieldByName(QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ")).setAsString(QStringLiteral("99"));
}

// ---- Tipo de baixa by kind -------------------------------------------------

QString TiposBaixaPermitidos(int tipoPagamento)
{
    switch (tipoPagamento) {
    case tpCheque: return QStringLiteral("'C'");
    case tpDinheiro:
    case tpCartao:
    case tpOutros: return QStringLiteral("'B','N'");
    default: return QStringLiteral("TIPO");
    }
}

QString MensagemTipoBaixaInvalido(int tipoPagamento)
{
    switch (tipoPagamento) {
    case tpCheque: return QStringLiteral("Tipo Baixa Inválido!\rO Tipo de Baixa informado deve ser do Tipo Cheque.");
    case tpDinheiro:
    case tpCartao:
    case tpOutros:
        return QStringLiteral("Tipo Baixa Inválido!\rO Tipo de Baixa informado deve ser do Tipo \"Banco\" ou "
                              "\"Cancelamento\" e Operação igual a \"Contas a Receber\".");
    default: return QString();
    }
}

bool AceitaBaixaEHistorico(int tipoPagamento) { return tipoPagamento != tpDuplicata; }

// ---- Lookups ----------------------------------------------------------------

Pesquisa PesquisaEspecieCobranca()
{
    return {QStringLiteral("SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                           "FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO"),
            3, 2};   // "Contendo", "Descrição"
}

Pesquisa PesquisaTipoBaixa(int tipoPagamento)
{
    return {QStringLiteral("SELECT /*PRG# 9066*/ CODIGO_TIPO_BAIXA \"Código\", DESCRICAO \"Descrição\", "
                           "DECODE(TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'D', 'A Vista', "
                           "'F', 'Desconto Folha', 'V', 'Conversão', 'P', 'Nota Promissória') \"Tipo\" "
                           "FROM VORTA_FIN.TIPO_BAIXA WHERE TIPO IN (")
                + TiposBaixaPermitidos(tipoPagamento)
                + QStringLiteral(") AND RECEBER = 1 ORDER BY DESCRICAO"),
            3, 2};   // "Contendo", "Descrição"
}

Pesquisa PesquisaHistoricoBancario()
{
    return {QStringLiteral("SELECT /*PRG# 9066*/ HB.CODIGO_HISTORICO_BANCARIO \"Código\", HB.DESCRICAO \"Descrição\" "
                           "FROM VORTA_FIN.HISTORICO_BANCARIO HB, VORTA_FIN.ESPECIE_MOVIMENTO EM "
                           "WHERE HB.CODIGO_ESPECIE_MOVIMENTO = EM.CODIGO_ESPECIE_MOVIMENTO "
                           "AND EM.TIPO = 'C' "
                           "AND HB.GERA_CREDITO_INDEFINIDO = 0"),
            1, 1};   // "Iniciado", "Código"
}

QVariant DescricaoEspecieCobranca(const QVariant& codigo)
{
    return rg::module::BuscaValor(QStringLiteral("VORTA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_ESPECIE_COBRANCA"), codigo);
}

QVariant DescricaoTipoBaixa(const QVariant& codigo, int tipoPagamento)
{
    return rg::module::BuscaValor(QStringLiteral("VORTA_FIN.TIPO_BAIXA"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("CODIGO_TIPO_BAIXA"), codigo,
                                  QStringLiteral("TIPO IN (") + TiposBaixaPermitidos(tipoPagamento)
                                      + QStringLiteral(") AND RECEBER = 1"));
}

QVariant DescricaoHistoricoBancario(const QVariant& codigo)
{
    auto q = consulta({
        QStringLiteral("SELECT HB.DESCRICAO"),
        QStringLiteral("FROM VORTA_FIN.HISTORICO_BANCARIO HB, VORTA_FIN.ESPECIE_MOVIMENTO EM"),
        QStringLiteral("WHERE HB.CODIGO_ESPECIE_MOVIMENTO = EM.CODIGO_ESPECIE_MOVIMENTO"),
        QStringLiteral("AND EM.TIPO = 'C'"),
        QStringLiteral("AND HB.GERA_CREDITO_INDEFINIDO = 0"),
        QStringLiteral("AND HB.CODIGO_HISTORICO_BANCARIO =:COD_HISTORICO"),
    });
    q->ParamByName(QStringLiteral("COD_HISTORICO")).setValue(codigo);
    q->Open();
    if (q->IsEmpty()) return QVariant();
    return q->Fields(0).AsString();
}

// ---- Checks before storing --------------------------------------------------

std::optional<FalhaValidacao> ValidaFormaPagamento(rg::data::Query& t)
{
    using D = FalhaValidacao::Dialogo;
    const auto falha = [](int passo, const QString& msg, D dialogo, bool focaHistorico = false) {
        return std::optional<FalhaValidacao>(FalhaValidacao{passo, msg, dialogo, focaHistorico});
    };
    rg::data::Field& tipo = t.FieldByName(QStringLiteral("TIPO_PAGAMENTO"));
    rg::data::Field& especie = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    rg::data::Field& descMeio = t.FieldByName(QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ"));

    // 1 to 4: required fields
    if (t.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty())
        return falha(1, QStringLiteral("É necessário informar uma Descrição !"), D::AvisoSim);
    if (tipo.IsNull())
        return falha(2, QStringLiteral("É necessário informar um Tipo de Pagamento !"), D::AvisoSim);
    if (especie.IsNull() || especie.AsInteger() == 0)
        return falha(3, QStringLiteral("É necessário informar uma Espécie de Cobrança !"), D::AvisoSim);
    if (t.FieldByName(QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ")).IsNull())
        return falha(4, QStringLiteral("É necessário informar o Código Sefaz !"), D::AvisoSim);

    const int tipoPagamento = int(tipo.AsInteger());
    const std::optional<int> sefaz = codigoSefaz(t);

    // 5: vouchers and tickets carry a SEFAZ code of 5 or more
    if (valeOuTicket(tipoPagamento) && sefaz && *sefaz < 5)
        return falha(5, QStringLiteral("Atenção! O Código Sefaz não poderá ser menor que 5 para este Tipo de Pagamento."),
                     D::AvisoSim);

    // 6: "99 - Outros" needs its own description; other codes have none
    if (sefaz == 99) {
        const QString desc = descMeio.AsString().trimmed();
        if (desc.isEmpty())
            return falha(6, QStringLiteral("Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é "
                                           "necessário informar a Descrição do Meio de Pagamento na aba NF-e! Por favor, "
                                           "verifique!"),
                         D::AvisoOk);
        if (desc.size() < 2)
            return falha(6, QStringLiteral("Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e "
                                           "deverá ser diferente de \"OUTROS\"! Por favor, verifique!"),
                         D::AvisoOk);
        const QString upper = desc.toUpper();
        if (upper == QStringLiteral("OUTROS") || upper == QStringLiteral("OUTRAS"))
            return falha(6, QStringLiteral("Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! "
                                           "Por favor, verifique!"),
                         D::AvisoOk);
    } else if (!descMeio.IsNull()) {
        descMeio.Clear();
    }

    // 7: a bank history the POS parameters use for till movements
    const rg::data::Field& historico = t.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO"));
    if (!historico.IsNull()) {
        static const std::pair<const char*, const char*> usos[] = {
            {"SEQUENCIAL_HIST_ABERTURA", "ABERTURA"},
            {"SEQUENCIAL_HIST_FECHAMENTO", "FECHAMENTO"},
            {"SEQUENCIAL_HIST_SANGRIA", "SANGRIA"},
            {"SEQUENCIAL_HIST_SUPRIMENTOS", "SUPRIMENTO"},
        };
        for (const auto& [coluna, nome] : usos) {
            auto q = consulta({QStringLiteral("SELECT P.CODIGO_EMPRESA "), QStringLiteral("FROM VORTA_PDV.PARAMETRO_EMPRESA  P "),
                               QStringLiteral(" WHERE P.") + QLatin1String(coluna) + QStringLiteral(" = :PCODIGO_HISTORICO "),
                               QStringLiteral(" ORDER BY P.CODIGO_EMPRESA ")});
            q->ParamByName(QStringLiteral("PCODIGO_HISTORICO")).setValue(historico.Value());
            q->Open();
            if (q->IsEmpty()) continue;
            const qlonglong empresa = q->Fields(0).AsInteger();
            if (empresa > 0)
                return falha(7,
                             QStringLiteral("O Histórico Bancário Informado Para a Forma de Pagamento já Existe Informado "
                                            "no \rCadastro de Parâmetros na aba Movimentação Caixa.\rPara o tipo ")
                                 + QLatin1String(nome) + QStringLiteral(" na Empresa: ") + QString::number(empresa),
                             D::CaixaAtencao, true);
        }
    }

    // 8: one voucher form, one ticket form
    if (valeOuTicket(tipoPagamento)) {
        auto q = consulta({QStringLiteral("SELECT 1 "), QStringLiteral("FROM VORTA_PDV.FORMA_PAGAMENTO  P "),
                           QStringLiteral(" WHERE P.TIPO_PAGAMENTO     = :TIPO_PAGAMENTO "),
                           QStringLiteral("AND P.ID_FORMA_PAGAMENTO <> :ID_FORMA_PAGAMENTO ")});
        q->ParamByName(QStringLiteral("TIPO_PAGAMENTO")).setAsInteger(tipoPagamento);
        q->ParamByName(QStringLiteral("ID_FORMA_PAGAMENTO")).setValue(t.FieldByName(QStringLiteral("ID_FORMA_PAGAMENTO")).Value());
        q->Open();
        if (!q->IsEmpty())
            return falha(8, QStringLiteral("Já existe um registro com o mesmo Tipo de Pagamento. Por favor, verifique."),
                         D::CaixaAtencao);
    }
    return std::nullopt;
}

void MostraFalha(const FalhaValidacao& falha)
{
    auto& dialogs = rg::ui::DialogService::instance();
    switch (falha.dialogo) {
    case FalhaValidacao::Dialogo::AvisoSim:
        dialogs.messageDlg(falha.mensagem, rg::ui::MessageKind::Warning, rg::ui::Yes);
        break;
    case FalhaValidacao::Dialogo::AvisoOk:
        dialogs.messageDlg(falha.mensagem, rg::ui::MessageKind::Warning, rg::ui::Ok);
        break;
    case FalhaValidacao::Dialogo::CaixaAtencao:
        dialogs.attention(falha.mensagem);
        break;
    }
}

} // namespace rg::pdv
