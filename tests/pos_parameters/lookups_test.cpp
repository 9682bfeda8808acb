// The exits of the lookups' edits, on the demo record: the description read,
// the not-found box and the empty value, the keys read beside, and the own
// rules of the promotion table, the cancellation movement and the accounts.
#include "fixture.h"

#include "pos_parameters/pesquisas.h"

#include "db/helpers.h"

using namespace rg::pdv;

namespace {

class Lookups : public rg::test::ParameterScreens {
protected:
    void SetUp() override
    {
        ParameterScreens::SetUp();
        select(1);
        list->MainTable->Edit();
        ctx.empresaSelecionada = ctx.empresaRegistro = 1;
        ctx.empresaPrincipal = 1;
        ctx.tabelaPrecoDescentralizada = 0;
    }
    // Types the code into the column and leaves the edit; the edit shows the column.
    SaidaPesquisa sai(int numero, const QVariant& codigo)
    {
        const DefinicaoPesquisa& d = *Pesquisa(numero);
        field(d.colunaCodigo).setValue(codigo);
        mostradas.clear();
        return SaiPesquisa(d, *list->MainTable, field(d.colunaCodigo).AsString(), ctx,
                           [this](const Mensagem& m) { mostradas.push_back(m); });
    }
    QString descricao(int numero) { return field(Pesquisa(numero)->colunaDescricaoRegistro).AsString(); }

    ContextoPesquisa ctx;
    std::vector<Mensagem> mostradas;
};

TEST_F(Lookups, TableCoversAllTwentySix)
{
    ASSERT_EQ(26u, Pesquisas().size());
    for (int n = 1; n <= 26; ++n) {
        const DefinicaoPesquisa* d = Pesquisa(n);
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(n, d->numero);
        EXPECT_EQ(d, PesquisaDoEdit(QLatin1String(d->edit)));
        // every column it writes is a column of the list query
        for (const char* c : {d->colunaCodigo, d->colunaDescricaoRegistro, d->colunaChaveRegistro, d->limpaSemCodigo1})
            if (c) EXPECT_NE(nullptr, list->MainTable->FindField(QLatin1String(c))) << n << " " << c;
    }
}

TEST_F(Lookups, DemoCodesAreFoundByEveryLookup)
{
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        list->MainTable->Cancel();
        select(empresa);
        list->MainTable->Edit();
        ctx.empresaSelecionada = ctx.empresaRegistro = empresa;
        ctx.empresaPrincipal = rg::module::EmpresaPrincipal(empresa);
        for (const DefinicaoPesquisa& d : Pesquisas()) {
            SCOPED_TRACE(d.numero);
            const QVariant antes = field(d.colunaDescricaoRegistro).Value();
            mostradas.clear();
            const SaidaPesquisa s = SaiPesquisa(d, *list->MainTable, field(d.colunaCodigo).AsString(), ctx,
                                                [this](const Mensagem& m) { mostradas.push_back(m); });
            EXPECT_TRUE(mostradas.empty()) << (mostradas.empty() ? std::string() : mostradas[0].texto.toStdString());
            EXPECT_FALSE(s.focaEdit || s.interrompe);
            // what the list query joined is what the lookup reads
            if (!field(d.colunaCodigo).IsNull() && !d.vazio) EXPECT_EQ(antes, field(d.colunaDescricaoRegistro).Value());
        }
    }
}

TEST_F(Lookups, FoundNotFoundAndAbsent)
{
    const QString cliente = one(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1")).toString();
    struct Caso {
        int numero;
        QVariant codigo;
        QString descricao;
        QString caixa;   // the not-found box
    };
    const QString naoLocalizado = QStringLiteral("Cliente não localizado!\rVerifique se o código foi digitado corretamente.");
    const Caso casos[] = {
        {1, 1, cliente, QString()},
        {1, 987654, QStringLiteral("<Nome Cliente Padrão>"), naoLocalizado},
        {1, QVariant(), QStringLiteral("<Nome Cliente Padrão>"), QString()},
        {13, 987654, QString(), QStringLiteral("Agente de Venda não localizado!\rVerifique se o código foi digitado corretamente.")},
        {13, 0, QString(), QString()},
        {2, QStringLiteral("999"), QStringLiteral("<Tabela Preço Padrão>"),
         QStringLiteral("Tabela de Preço não localizada!\rVerifique se o código foi digitado corretamente.")},
        {19, 987654, QStringLiteral("<Histórico Bancário de Abertura>"),
         QStringLiteral("Histórico não encontrado!\rVerifique se o código foi digitado corretamente.")},
        {10, QStringLiteral(" "), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("L%1 %2").arg(c.numero).arg(c.codigo.toString()).toStdString());
        const SaidaPesquisa s = sai(c.numero, c.codigo);
        EXPECT_EQ(c.descricao, descricao(c.numero));
        EXPECT_EQ(!c.caixa.isEmpty(), s.focaEdit);
        ASSERT_EQ(c.caixa.isEmpty() ? 0u : 1u, mostradas.size());
        if (!c.caixa.isEmpty()) {
            EXPECT_EQ(c.caixa, mostradas[0].texto);
            EXPECT_EQ(Mensagem::Tipo::Atencao, mostradas[0].tipo);
        }
    }
}

TEST_F(Lookups, KeysReadBesideTheDescription)
{
    // the default price table's key, by number
    sai(2, QStringLiteral("2"));
    EXPECT_EQ(one(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = '2'")).toLongLong(),
              field("TABELA_PRECO_PADRAO").AsInteger());
    // a tip product: its key; no code, no key
    const QVariant produto = one(QStringLiteral("SELECT MIN(CODIGO_PRODUTO) FROM VORTA_VEN.PRODUTO WHERE CODIGO_PRODUTO <> '0'"));
    sai(23, produto);
    EXPECT_EQ(one(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VORTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = '%1'").arg(produto.toString())),
              field("SEQ_PRODUTO_GORJETA_SAT").Value());
    sai(23, QVariant());
    EXPECT_TRUE(field("SEQ_PRODUTO_GORJETA_SAT").IsNull());
    EXPECT_TRUE(field("DESC_PRODUTO_GORJETA_SAT").IsNull());
    // an empty SAT model code clears its key too
    sai(18, QVariant());
    EXPECT_TRUE(field("SAT_ID_MODELO_DOCUMENTO").IsNull());
    EXPECT_TRUE(field("SAT_DESCRICAO_MODELO_DOCUMENTO").IsNull());
}

TEST_F(Lookups, OwnRules)
{
    // L6: the promotion table equal to the cash one: the box, then the lookup still runs
    field("NUM_TABELA_PRECO_AVISTA").setValue(QStringLiteral("1"));
    SaidaPesquisa s = sai(6, QStringLiteral("1"));
    EXPECT_TRUE(s.focaEdit);
    ASSERT_EQ(1u, mostradas.size());
    EXPECT_EQ(QString::fromUtf8(kMsgPromocaoIgual), mostradas[0].texto);
    EXPECT_EQ(one(QStringLiteral("SELECT MIN(DESCRICAO) FROM VORTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = '1' AND CANCELADO = 0")),
              field("DESC_TABELA_PRECO_PROMOCAO").Value());

    // L17: a movement type the terminals may not use
    const QVariant custo = one(QStringLiteral("SELECT MIN(T.CODIGO_TIPO_MOVIMENTACAO) FROM VORTA_MAT.TIPO_MOVIMENTACAO T, VORTA_MAT.ESPECIE E "
                                              "WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND (T.OPERACAO <> 'E' OR E.INCIDE_VALOR_CUSTO <> 0)"));
    ASSERT_FALSE(custo.isNull());
    s = sai(17, custo);
    EXPECT_TRUE(s.interrompe);
    ASSERT_EQ(1u, mostradas.size());
    EXPECT_EQ(Mensagem::Tipo::Erro, mostradas[0].tipo);
    EXPECT_EQ(QString::fromUtf8(kMsgTipoMovimentacao), mostradas[0].texto);
    EXPECT_TRUE(field("DESCRICAO_TIPO_MOVIMENTACAO").IsNull());

    // L25: an account the head company does not have is cleared with the system's box
    s = sai(25, 987654);
    EXPECT_TRUE(s.focaEdit);
    EXPECT_TRUE(field("CONTA_ACRESCIMO").IsNull());
    EXPECT_TRUE(field("DESCRICAO_CONTA_ACRESCIMO").IsNull());
    ASSERT_EQ(1u, mostradas.size());
    EXPECT_EQ(Mensagem::Tipo::AtencaoSistema, mostradas[0].tipo);
    EXPECT_EQ(QStringLiteral("A conta contábil informada não é válida"), mostradas[0].texto);
    // a cancelled search clears the description only
    field("DESCRICAO_CONTA_DESCONTO").setValue(QStringLiteral("X"));
    GravaEscolha(*Pesquisa(26), *list->MainTable, QVariant());
    EXPECT_TRUE(field("DESCRICAO_CONTA_DESCONTO").IsNull());
}

} // namespace
