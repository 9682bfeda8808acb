// Rules of the payment-form register on the demo database: defaults of a new
// record, the checks before storing in their order, the tipo-de-baixa types
// each kind accepts and the lookups.
#include "payment_forms/payment_form_rules.h"

#include "corpus_check.h"
#include "data/database.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "test_db.h"

#include <gtest/gtest.h>
#include <functional>

using namespace rg::pdv;

namespace {

class PaymentFormRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = rg::test::openFreshDemo();
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"));
        db->setConnection(conn.get());
        table = std::make_unique<rg::data::Query>();
        table->setDatabaseName(QStringLiteral("Data_Base"));
        table->SQL().setLines(SQLFormaPagamento());
        PreparaAtualizacao(update);
        table->setUpdateObject(&update);
        table->setCachedUpdates(true);
        table->AfterInsert = [](rg::data::Query& t) { PreencheNovoRegistro(t); };
        table->Open();
    }
    void TearDown() override
    {
        table.reset();
        db.reset();
        conn.reset();
    }
    QVariant one(const QString& sql)
    {
        auto r = conn->query(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    rg::data::Field& f(const char* name) { return table->FieldByName(QLatin1String(name)); }
    // A new record that passes every check.
    void validNewRecord()
    {
        table->Append();
        f("DESCRICAO").setAsString(QStringLiteral("VALE TROCA LOJA"));
        f("TIPO_PAGAMENTO").setAsInteger(tpOutros);
        f("ID_ESPECIE_COBRANCA").setAsInteger(1);
        f("DESC_MEIO_PAGAMENTO_SEFAZ").setAsString(QStringLiteral("TROCA"));
    }

    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    std::unique_ptr<rg::data::Query> table;
    rg::data::UpdateSql update;
};

TEST_F(PaymentFormRules, NewRecordTakesSequenceNextCodeAndDefaults)
{
    const qlonglong highest = one(QStringLiteral("SELECT MAX(CODIGO_FORMA_PAGAMENTO) FROM VORTA_PDV.FORMA_PAGAMENTO")).toLongLong();
    table->Append();
    const qlonglong id = f("ID_FORMA_PAGAMENTO").AsInteger();
    EXPECT_EQ(highest + 1, f("CODIGO_FORMA_PAGAMENTO").AsInteger());
    EXPECT_EQ(1, f("ATIVO").AsInteger());
    EXPECT_EQ(1, f("INCLUIR_NO_FECHAMENTO").AsInteger());
    EXPECT_EQ(QStringLiteral("99"), f("CODIGO_FORMA_PGTO_SEFAZ").AsString());
    // the key came from the sequence: the next value follows it
    EXPECT_EQ(id + 1, one(QStringLiteral("SELECT VORTA_PDV.SQ_FORMA_PAGAMENTO.NEXTVAL FROM DUAL")).toLongLong());

    // with only a description, kind and espécie it stops at the payment-means description
    f("DESCRICAO").setAsString(QStringLiteral("NOVA"));
    f("TIPO_PAGAMENTO").setAsInteger(tpOutros);
    f("ID_ESPECIE_COBRANCA").setAsInteger(1);
    const auto falha = ValidaFormaPagamento(*table);
    ASSERT_TRUE(falha);
    EXPECT_EQ(6, falha->passo);
    EXPECT_EQ(FalhaValidacao::Dialogo::AvisoOk, falha->dialogo);
}

TEST_F(PaymentFormRules, UpdateStatementsWriteInsertChangeAndDelete)
{
    validNewRecord();
    const qlonglong id = f("ID_FORMA_PAGAMENTO").AsInteger();
    const qlonglong code = f("CODIGO_FORMA_PAGAMENTO").AsInteger();
    table->Post();
    db->ApplyUpdates({table.get()});
    const QString row = QStringLiteral("SELECT DESCRICAO || '|' || TIPO_PAGAMENTO || '|' || ATIVO || '|' || CODIGO_FORMA_PGTO_SEFAZ || '|' "
                                       "|| INCLUIR_NO_FECHAMENTO || '|' || DESC_MEIO_PAGAMENTO_SEFAZ || '|' || CODIGO_FORMA_PAGAMENTO "
                                       "FROM VORTA_PDV.FORMA_PAGAMENTO WHERE ID_FORMA_PAGAMENTO = %1");
    EXPECT_EQ(QStringLiteral("VALE TROCA LOJA|4|1|99|1|TROCA|%1").arg(code), one(row.arg(id)).toString());

    // a changed key is written through the key the row was read with
    ASSERT_TRUE(table->Locate(QStringLiteral("ID_FORMA_PAGAMENTO"), id));
    table->Edit();
    f("ID_FORMA_PAGAMENTO").setAsInteger(id + 500);
    f("DESCRICAO").setAsString(QStringLiteral("OUTRO NOME"));
    table->Post();
    db->ApplyUpdates({table.get()});
    EXPECT_FALSE(one(row.arg(id)).isValid());
    EXPECT_EQ(QStringLiteral("OUTRO NOME|4|1|99|1|TROCA|%1").arg(code), one(row.arg(id + 500)).toString());

    ASSERT_TRUE(table->Locate(QStringLiteral("ID_FORMA_PAGAMENTO"), id + 500));
    table->Delete();
    db->ApplyUpdates({table.get()});
    EXPECT_EQ(0, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO WHERE ID_FORMA_PAGAMENTO = %1").arg(id + 500)).toInt());
}

struct CheckCase {
    const char* name;
    std::function<void(rg::data::Query&)> change;
    int passo;   // 0: accepted
    const char* mensagem;
};

TEST_F(PaymentFormRules, ChecksRunInOrderWithTheirMessages)
{
    using Q = rg::data::Query;
    const auto set = [](const char* field, QVariant v) {
        return [field, v](Q& t) { t.FieldByName(QLatin1String(field)).setValue(v); };
    };
    const auto both = [](std::function<void(Q&)> a, std::function<void(Q&)> b) {
        return [a, b](Q& t) { a(t); b(t); };
    };
    const char* desc99 = "Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a "
                         "Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!";
    const char* curta = "Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente de "
                        "\"OUTROS\"! Por favor, verifique!";
    const char* outros = "Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!";
    const char* repetido = "Já existe um registro com o mesmo Tipo de Pagamento. Por favor, verifique.";
    const std::vector<CheckCase> cases = {
        {"valid", [](Q&) {}, 0, ""},
        {"blank description", set("DESCRICAO", QStringLiteral("   ")), 1, "É necessário informar uma Descrição !"},
        {"description checked before kind", both(set("DESCRICAO", QVariant()), set("TIPO_PAGAMENTO", QVariant())), 1,
         "É necessário informar uma Descrição !"},
        {"no kind", set("TIPO_PAGAMENTO", QVariant()), 2, "É necessário informar um Tipo de Pagamento !"},
        {"espécie 0", set("ID_ESPECIE_COBRANCA", 0), 3, "É necessário informar uma Espécie de Cobrança !"},
        {"no espécie", set("ID_ESPECIE_COBRANCA", QVariant()), 3, "É necessário informar uma Espécie de Cobrança !"},
        {"no SEFAZ code", set("CODIGO_FORMA_PGTO_SEFAZ", QVariant()), 4, "É necessário informar o Código Sefaz !"},
        {"voucher with SEFAZ 04", both(set("TIPO_PAGAMENTO", tpVoucher), set("CODIGO_FORMA_PGTO_SEFAZ", QStringLiteral("04"))), 5,
         "Atenção! O Código Sefaz não poderá ser menor que 5 para este Tipo de Pagamento."},
        {"ticket with SEFAZ 01", both(set("TIPO_PAGAMENTO", tpTicket), set("CODIGO_FORMA_PGTO_SEFAZ", QStringLiteral("01"))), 5,
         "Atenção! O Código Sefaz não poderá ser menor que 5 para este Tipo de Pagamento."},
        {"card with SEFAZ 03", both(set("TIPO_PAGAMENTO", tpCartao), set("CODIGO_FORMA_PGTO_SEFAZ", QStringLiteral("03"))), 0, ""},
        {"99 without description", set("DESC_MEIO_PAGAMENTO_SEFAZ", QVariant()), 6, desc99},
        {"99 with one character", set("DESC_MEIO_PAGAMENTO_SEFAZ", QStringLiteral("X")), 6, curta},
        {"99 with OUTRAS", set("DESC_MEIO_PAGAMENTO_SEFAZ", QStringLiteral("OUTRAS")), 6, outros},
        {"99 with outros in lower case", set("DESC_MEIO_PAGAMENTO_SEFAZ", QStringLiteral("outros")), 6, outros},
        {"99 with two characters", set("DESC_MEIO_PAGAMENTO_SEFAZ", QStringLiteral("VT")), 0, ""},
        {"second voucher", both(set("TIPO_PAGAMENTO", tpVoucher), set("CODIGO_FORMA_PGTO_SEFAZ", QStringLiteral("12"))), 8,
         repetido},
        {"second ticket", both(set("TIPO_PAGAMENTO", tpTicket), set("CODIGO_FORMA_PGTO_SEFAZ", QStringLiteral("11"))), 8, repetido},
        {"second card", both(set("TIPO_PAGAMENTO", tpCartao), set("CODIGO_FORMA_PGTO_SEFAZ", QStringLiteral("03"))), 0, ""},
        {"history used for sales", set("CODIGO_HISTORICO_BANCARIO", 205), 0, ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        validNewRecord();
        c.change(*table);
        const auto falha = ValidaFormaPagamento(*table);
        if (c.passo == 0) {
            EXPECT_FALSE(falha) << falha->mensagem.toStdString();
        } else {
            ASSERT_TRUE(falha);
            EXPECT_EQ(c.passo, falha->passo);
            EXPECT_EQ(QString::fromUtf8(c.mensagem), falha->mensagem);
            const auto expected = c.passo <= 5   ? FalhaValidacao::Dialogo::AvisoSim
                                  : c.passo == 6 ? FalhaValidacao::Dialogo::AvisoOk
                                                 : FalhaValidacao::Dialogo::CaixaAtencao;
            EXPECT_EQ(expected, falha->dialogo);
        }
        table->Cancel();
    }
}

TEST_F(PaymentFormRules, OwnVoucherMayBeStoredAgain)
{
    ASSERT_TRUE(table->Locate(QStringLiteral("TIPO_PAGAMENTO"), int(tpVoucher)));
    table->Edit();
    f("DESCRICAO").setAsString(QStringLiteral("VALE PRESENTE LOJA"));
    EXPECT_FALSE(ValidaFormaPagamento(*table));
}

TEST_F(PaymentFormRules, OtherSefazCodeDropsThePaymentMeansDescription)
{
    validNewRecord();
    f("CODIGO_FORMA_PGTO_SEFAZ").setAsString(QStringLiteral("01"));
    EXPECT_FALSE(ValidaFormaPagamento(*table));
    EXPECT_TRUE(f("DESC_MEIO_PAGAMENTO_SEFAZ").IsNull());
}

TEST_F(PaymentFormRules, HistoryOfTillMovementsNamesUseAndCompany)
{
    struct Use { const char* column; const char* name; };
    const Use uses[] = {{"SEQUENCIAL_HIST_ABERTURA", "ABERTURA"},
                        {"SEQUENCIAL_HIST_FECHAMENTO", "FECHAMENTO"},
                        {"SEQUENCIAL_HIST_SANGRIA", "SANGRIA"},
                        {"SEQUENCIAL_HIST_SUPRIMENTOS", "SUPRIMENTO"}};
    const qlonglong company = one(QStringLiteral("SELECT MAX(CODIGO_EMPRESA) FROM VORTA_PDV.PARAMETRO_EMPRESA")).toLongLong();
    ASSERT_GT(company, 0);
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET SEQUENCIAL_HIST_ABERTURA = NULL, SEQUENCIAL_HIST_FECHAMENTO = NULL, "
                                 "SEQUENCIAL_HIST_SANGRIA = NULL, SEQUENCIAL_HIST_SUPRIMENTOS = NULL"));
    for (const Use& u : uses) {
        SCOPED_TRACE(u.name);
        conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET %1 = 205 WHERE CODIGO_EMPRESA = %2")
                          .arg(QLatin1String(u.column)).arg(company));
        validNewRecord();
        f("CODIGO_HISTORICO_BANCARIO").setAsInteger(205);
        const auto falha = ValidaFormaPagamento(*table);
        ASSERT_TRUE(falha);
        EXPECT_EQ(7, falha->passo);
        EXPECT_TRUE(falha->focaHistorico);
        EXPECT_EQ(QStringLiteral("O Histórico Bancário Informado Para a Forma de Pagamento já Existe Informado no \rCadastro de "
                                 "Parâmetros na aba Movimentação Caixa.\rPara o tipo %1 na Empresa: %2")
                      .arg(QLatin1String(u.name)).arg(company),
                  falha->mensagem);
        table->Cancel();
        conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET %1 = NULL").arg(QLatin1String(u.column)));
    }
}

TEST_F(PaymentFormRules, TipoBaixaTypesByKind)
{
    struct Case { int kind; int code; bool accepted; };
    // demo tipos de baixa: 2 B, 4 N, 5 C, 6 F, 9 B (payable only), 10 C (payable only)
    const Case cases[] = {
        {tpCheque, 5, true},   {tpCheque, 2, false},  {tpCheque, 10, false},
        {tpCartao, 2, true},   {tpCartao, 4, true},   {tpCartao, 5, false},  {tpCartao, 9, false},
        {tpDinheiro, 4, true}, {tpOutros, 6, false},
        {tpPIX, 6, true},      {tpBoleto, 5, true},   {tpVoucher, 9, false}, {tpAPrazo, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code);
        EXPECT_EQ(c.accepted, DescricaoTipoBaixa(c.code, c.kind).isValid());
        // the search offers exactly the codes the check accepts
        rg::data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(PesquisaTipoBaixa(c.kind).sql);
        {
            rg::test::OwnStatements own; // the module sends it only through the search dialog
            q.Open();
        }
        EXPECT_EQ(c.accepted, q.Locate(QStringLiteral("Código"), c.code));
    }
    EXPECT_EQ(QStringLiteral("'C'"), TiposBaixaPermitidos(tpCheque));
    EXPECT_EQ(QStringLiteral("'B','N'"), TiposBaixaPermitidos(tpCartao));
    EXPECT_EQ(QStringLiteral("TIPO"), TiposBaixaPermitidos(tpPIX));
    EXPECT_TRUE(MensagemTipoBaixaInvalido(tpPIX).isEmpty());
    EXPECT_TRUE(MensagemTipoBaixaInvalido(tpCheque).endsWith(QStringLiteral("deve ser do Tipo Cheque.")));
}

TEST_F(PaymentFormRules, OtherLookupsAcceptOnlyValidCodes)
{
    EXPECT_EQ(QStringLiteral("CHEQUE"), DescricaoEspecieCobranca(5).toString());
    EXPECT_FALSE(DescricaoEspecieCobranca(99).isValid());

    struct Case { int code; bool accepted; };
    // 205 credit, 102 debit, 303 generates undefined credit, 301 transfer credit
    const Case cases[] = {{205, true}, {102, false}, {303, false}, {301, true}, {999, false}};
    rg::data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(PesquisaHistoricoBancario().sql);
    {
        rg::test::OwnStatements own; // the module sends it only through the search dialog
        q.Open();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.accepted, DescricaoHistoricoBancario(c.code).isValid());
        EXPECT_EQ(c.accepted, q.Locate(QStringLiteral("Código"), c.code));
    }
}

TEST_F(PaymentFormRules, SefazListShowsCodeAndDescription)
{
    rg::data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setLines(SQLCodigoSefaz());
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO"), QStringLiteral("99")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsString() + QStringLiteral(" - ")
                  + q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              q.FieldByName(QStringLiteral("FORMA_PAGAMENTO")).AsString());
}

} // namespace
