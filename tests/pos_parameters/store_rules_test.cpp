// The 25 store rules run on the demo companies' records through a small view
// of the editor that records where the rules send the focus: which rule
// refuses what, with which dialog, and what the passing rules derive.
#include "fixture.h"

#include "pos_parameters/cores.h"
#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/regras_gravacao.h"

#include "data/errors.h"
#include "db/exception.h"
#include "db/helpers.h"

#include <QDateTime>
#include <QHash>

using namespace rg::pdv;

namespace {

struct VisaoFalsa : VisaoEditor {
    QString senha;
    QString empresa = QStringLiteral("( 01) EMPRESA");
    bool convenio = false;
    int copias = 0;
    QHash<QString, QString> edits;
    std::vector<CorTerminal> caixas = std::vector<CorTerminal>(15, 0x00FFFFFF);
    QStringList focos;

    QString senhaSupervisor() const override { return senha; }
    QString empresaSelecionada() const override { return empresa; }
    bool imprimeCopiaConvenio() const override { return convenio; }
    int copiasConvenio() const override { return copias; }
    QString textoEdit(const char* edit) const override { return edits.value(QLatin1String(edit)); }
    std::vector<CorTerminal> cores() const override { return caixas; }
    bool podeFocar(const char*) const override { return true; }
    void foca(const char* controle) override { focos << QLatin1String(controle); }
};

class StoreRules : public rg::test::ParameterScreens {
protected:
    enum class Fim { Passa, Avisa, Falha };
    struct Resultado {
        Fim fim = Fim::Passa;
        QString falha;
        std::vector<Mensagem> mensagens;
        QStringList focos;
    };

    // The company's record in edit, the tip product edits showing the record's codes.
    void abre(int empresa)
    {
        list->MainTable->Cancel();
        select(empresa);
        list->MainTable->Edit();
        visao = VisaoFalsa{};
        visao.edits.insert(QStringLiteral("edtProdutoGorjetaSAT"), field("COD_PRODUTO_GORJETA_SAT").AsString());
        visao.edits.insert(QStringLiteral("edtProdutoGorjetaNFCeNFe"), field("COD_PRODUTO_GORJETA_NFCE_NFE").AsString());
    }
    Resultado aplica()
    {
        Resultado r;
        ContextoRegras ctx;
        ctx.tabelaPrecoDescentralizada = list->TabelaPrecoDescentralizada;
        ctx.estado = list->Q_Estado;
        ctx.mostra = [&r](const Mensagem& m) { r.mensagens.push_back(m); };
        visao.focos.clear();
        try {
            AplicaRegrasGravacao(*list->MainTable, visao, ctx);
        } catch (const rg::data::EAbort&) {
            r.fim = Fim::Avisa;
        } catch (const rg::module::Exception& e) {
            r.fim = Fim::Falha;
            r.falha = e.message();
        }
        r.focos = visao.focos;
        return r;
    }
    static QString texto(const Resultado& r)
    {
        QStringList l;
        for (const Mensagem& m : r.mensagens) l << m.texto;
        return l.join(u'|') + QStringLiteral(" / ") + r.falha;
    }
    void set(const char* name, const QVariant& v) { field(name).setValue(v); }

    VisaoFalsa visao;
};

TEST_F(StoreRules, DemoRecordsPassAndTheirKeysAreDerived)
{
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        abre(empresa);
        const QVariant empenho = field("CODIGO_EMPENHO").Value();
        set("TABELA_PRECO_PADRAO", QVariant());
        set("SEQUENCIAL_ESPECIE_TITULO", QVariant());
        visao.senha = QStringLiteral("1234");
        const Resultado r = aplica();
        ASSERT_EQ(Fim::Passa, r.fim) << texto(r).toStdString();
        EXPECT_TRUE(r.mensagens.empty()) << texto(r).toStdString();
        EXPECT_EQ(empenho, field("CODIGO_EMPENHO").Value());
        EXPECT_FALSE(field("TABELA_PRECO_PADRAO").IsNull());
        EXPECT_FALSE(field("SEQUENCIAL_ESPECIE_TITULO").IsNull());
        // the colour boxes and the password, as the terminals read them
        EXPECT_EQ(QStringLiteral("clWhite"), field("COR_FORMULARIO").AsString());
        EXPECT_EQ(QStringLiteral("1234"), rg::module::CifraTexto(QStringLiteral("D"), field("SENHA_SUPERVISOR").AsString(), QString()));
        list->MainTable->Cancel();
    }
}

TEST_F(StoreRules, PriceTables)
{
    abre(1);
    const QString avista = field("NUM_TABELA_PRECO_AVISTA").AsString();
    ASSERT_FALSE(avista.isEmpty());

    // the promotion table equal to the cash table: refused before its query
    set("NUM_TABELA_PRECO_PROMOCAO", avista);
    Resultado r = aplica();
    EXPECT_EQ(Fim::Avisa, r.fim);
    ASSERT_EQ(1u, r.mensagens.size()) << texto(r).toStdString();
    EXPECT_EQ(Mensagem::Tipo::Atencao, r.mensagens[0].tipo);
    EXPECT_EQ(QStringLiteral("A Tabela de Preço Promoção deve ser diferente das tabelas de Preço à Vista, à Prazo e Limite!"),
              r.mensagens[0].texto);
    EXPECT_EQ(QStringList{QStringLiteral("edtTabelaPrecoPromocao")}, r.focos);

    // a default table none of the four: the warning lists the four numbers
    const QString outra = one(QStringLiteral("SELECT MIN(NUMERO_TABELA) FROM VORTA_VEN.TABELA_PRECO WHERE CANCELADO = 0 AND "
                                             "NUMERO_TABELA NOT IN ('1', '2', '3', '4')"))
                              .toString();
    ASSERT_FALSE(outra.isEmpty());
    struct Caso {
        QString padrao;
        bool passa;
    };
    const Caso casos[] = {{outra, false}, {QStringLiteral("2"), true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.padrao.toStdString());
        set("NUM_TABELA_PRECO_AVISTA", QStringLiteral("1"));
        set("NUM_TABELA_PRECO_APRAZO", QStringLiteral("2"));
        set("NUM_TABELA_PRECO_LIMITE", QStringLiteral("3"));
        set("NUM_TABELA_PRECO_PROMOCAO", QStringLiteral("4"));
        set("NUM_TABELA_PRECO_PADRAO", c.padrao);
        set("TABELA_PRECO_PADRAO", QVariant());
        r = aplica();
        if (c.passa) {
            EXPECT_EQ(Fim::Passa, r.fim) << texto(r).toStdString();
            EXPECT_EQ(one(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = '2'")),
                      field("TABELA_PRECO_PADRAO").Value());
            continue;
        }
        EXPECT_EQ(Fim::Avisa, r.fim);
        ASSERT_EQ(1u, r.mensagens.size()) << texto(r).toStdString();
        EXPECT_EQ(Mensagem::Tipo::Aviso, r.mensagens[0].tipo);
        EXPECT_EQ(QStringLiteral("A Tabela de Preço Padrão informada pode ser: \r\nTabela Preço à Vista (1) ou \r\n"
                                 "Tabela Preço à Prazo (2) ou \r\nTabela Preço Limite (3) ou \r\nTabela Preço Promoção (4)."),
                  r.mensagens[0].texto);
        EXPECT_EQ(QStringList{QStringLiteral("DBEdtTabelaPrecoPadrao")}, r.focos);
        EXPECT_TRUE(field("TABELA_PRECO_PADRAO").IsNull());   // not written before the check
    }

    // a number no table has
    set("NUM_TABELA_PRECO_LIMITE", QStringLiteral("999"));
    r = aplica();
    EXPECT_EQ(Fim::Falha, r.fim);
    EXPECT_EQ(QStringLiteral("Verifique se Tabela de Preço a Limite não está \"Cancelada\"."), r.falha);
    EXPECT_EQ(QStringList{QStringLiteral("edtTabelaPrecoLimite")}, r.focos);
}

TEST_F(StoreRules, TillHistories)
{
    abre(1);
    const QVariant debito = one(QStringLiteral("SELECT MIN(CODIGO_HISTORICO_BANCARIO) FROM VORTA_FIN.HISTORICO_BANCARIO WHERE "
                                               "CODIGO_ESPECIE_MOVIMENTO = 'DB' AND CODIGO_HISTORICO_BANCARIO NOT IN "
                                               "(SELECT NVL(CODIGO_HISTORICO_BANCARIO, 0) FROM VORTA_PDV.FORMA_PAGAMENTO)"));
    ASSERT_FALSE(debito.isNull());
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        Fim fim;
        QString mensagem;
        QStringList focos;
    };
    const Caso casos[] = {
        {"species DB for the opening",
         [&] { set("SEQUENCIAL_HIST_ABERTURA", debito); }, Fim::Avisa,
         QStringLiteral("O campo Espécie no Cadastro de Histórico Bancário na aba Dados Gerais deve ser CR para a ABERTURA!"),
         {QStringLiteral("edtSEQUENCIAL_HIST_ABERTURA")}},
        {"two empty codes",
         [&] {
             set("SEQUENCIAL_HIST_SANGRIA", QVariant());
             set("SEQUENCIAL_HIST_SUPRIMENTOS", QVariant());
         },
         Fim::Avisa, QStringLiteral("Os Campos Referente ao Histórico Bancário das Movimentações na Aba Caixa Não Podem ser Repetidos!"),
         {}},
        {"one empty code", [&] { set("SEQUENCIAL_HIST_SANGRIA", QVariant()); }, Fim::Passa, QString(), {}},
        {"a code no history has", [&] { set("SEQUENCIAL_HIST_FECHAMENTO", 99999); }, Fim::Avisa, QString(),
         {QStringLiteral("edtSEQUENCIAL_HIST_FECHAMENTO")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        list->MainTable->Cancel();
        abre(1);
        c.prepara();
        const Resultado r = aplica();
        EXPECT_EQ(c.fim, r.fim) << texto(r).toStdString();
        EXPECT_EQ(c.mensagem, r.mensagens.empty() ? QString() : r.mensagens[0].texto);
        EXPECT_EQ(c.focos, r.focos);
    }
}

TEST_F(StoreRules, TipPercentageBetweenZeroAndTen)
{
    abre(1);
    ASSERT_EQ(1, field("COBRAR_GORJETA").AsInteger());
    struct Caso {
        QVariant percentual;
        QString falha;
    };
    const Caso casos[] = {
        {10, QString()},
        {0, QString()},
        {10.5, QStringLiteral("O valor de cobrança da gorjeta deve ser entre 0 e 10%.")},
        {-1, QStringLiteral("O valor de cobrança da gorjeta deve ser entre 0 e 10%.")},
        {QVariant(), QStringLiteral("É necessário informar a porcentagem de cobrança da gorjeta.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.percentual.toString().toStdString());
        set("PERCENTUAL_GORJETA", c.percentual);
        const Resultado r = aplica();
        EXPECT_EQ(c.falha.isEmpty() ? Fim::Passa : Fim::Falha, r.fim) << texto(r).toStdString();
        EXPECT_EQ(c.falha, r.falha);
        EXPECT_EQ(c.falha.isEmpty() ? QStringList() : QStringList{QStringLiteral("edtPercGorjeta")}, r.focos);
    }
    // the product's edit empty: the key alone does not do
    set("PERCENTUAL_GORJETA", 5);
    visao.edits.insert(QStringLiteral("edtProdutoGorjetaSAT"), QStringLiteral("  "));
    Resultado r = aplica();
    EXPECT_EQ(QStringLiteral("É necessário informar o produto SAT referente a gorjeta."), r.falha);
    // a product whose group is not exported: information dialog naming the group
    abre(1);
    conn->execute(QStringLiteral("UPDATE VORTA_MAT.GRUPO SET EXPORTAR_MODULO_PDV = 0 WHERE (CODIGO_FAMILIA, CODIGO_GRUPO) IN "
                                 "(SELECT CODIGO_FAMILIA, CODIGO_GRUPO FROM VORTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = '%1')")
                      .arg(field("COD_PRODUTO_GORJETA_SAT").AsString()));
    r = aplica();
    EXPECT_EQ(Fim::Avisa, r.fim);
    ASSERT_EQ(1u, r.mensagens.size()) << texto(r).toStdString();
    EXPECT_EQ(Mensagem::Tipo::Informacao, r.mensagens[0].tipo);
    EXPECT_TRUE(r.mensagens[0].texto.startsWith(QStringLiteral("O grupo ")));
    EXPECT_TRUE(r.mensagens[0].texto.endsWith(QStringLiteral(" não está parametrizado para exportar para o PDV. Favor verificar!")));
    EXPECT_EQ(QStringList{QStringLiteral("edtProdutoGorjetaSAT")}, r.focos);
}

TEST_F(StoreRules, AccountingAccounts)
{
    abre(1);
    // net accounting with no accounts: saved, the keys cleared
    set("CONTABILIZAR_VALOR", QStringLiteral("L"));
    set("CONTA_ACRESCIMO", QVariant());
    set("CONTA_DESCONTO", QVariant());
    ASSERT_FALSE(field("CONTA_CONTABIL_ACRESCIMO").IsNull());
    Resultado r = aplica();
    EXPECT_EQ(Fim::Passa, r.fim) << texto(r).toStdString();
    EXPECT_TRUE(field("CONTA_CONTABIL_ACRESCIMO").IsNull());
    EXPECT_TRUE(field("CONTA_CONTABIL_DESCONTO").IsNull());
    // gross accounting needs both
    set("CONTABILIZAR_VALOR", QStringLiteral("B"));
    r = aplica();
    EXPECT_EQ(Fim::Avisa, r.fim);
    ASSERT_EQ(1u, r.mensagens.size());
    EXPECT_EQ(Mensagem::Tipo::Erro, r.mensagens[0].tipo);
    EXPECT_EQ(QStringLiteral("É necessário informar a conta contábil de acrescimo"), r.mensagens[0].texto);
    // the receivables account
    set("CONTABILIZAR_VALOR", QStringLiteral("L"));
    set("NUM_CONTA_CONTABIL", 987654);
    r = aplica();
    EXPECT_EQ(Fim::Falha, r.fim);
    EXPECT_EQ(QStringLiteral("Verifique se a Conta Contabil do Contas Receber informada está cadastrada."), r.falha);
    ASSERT_EQ(1u, r.mensagens.size());
    EXPECT_EQ(QStringLiteral("Conta Contábil não localizada!\rVerifique se o código foi digitado corretamente."), r.mensagens[0].texto);
    EXPECT_EQ(QStringList{QStringLiteral("edtContaContabil")}, r.focos);
}

TEST_F(StoreRules, IgnoredReceiptControlNeedsDateAndAnIntervalAboveOne)
{
    const QString data = QStringLiteral("Atenção! É necessário preencher o campo Data da Ativação Controle de Cupons Ignorados, na aba "
                                        "Geral. Por favor, verifique!");
    const QString intervalo = QStringLiteral("Atenção! É necessário preencher o campo Intervalo Ativação Controle de Cupons Ignorados, "
                                             "na aba Geral. Por favor, verifique!");
    const QDate origem(1899, 12, 30);
    struct Caso {
        QVariant inicio;
        QVariant intervalo;
        QString mensagem;
    };
    const Caso casos[] = {
        {QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QDateTime(origem, QTime(0, 1)), intervalo},   // numeric value 1
        {QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QDateTime(origem, QTime(0, 0)), intervalo},
        {QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QVariant(), intervalo},
        {QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QDateTime(origem, QTime(0, 2)), QString()},
        {QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QDateTime(origem, QTime(2, 0)), QString()},
        {QVariant(), QDateTime(origem, QTime(2, 0)), data},
    };
    abre(1);
    set("ATIVA_CONTROLE_CUPOM_IGNORADO", 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.intervalo.toString().toStdString());
        set("INICIO_CONTROLE_CUPOM_IGNORADO", c.inicio);
        set("INTERVALO_CONT_CUPOM_IGNORADO", c.intervalo);
        const Resultado r = aplica();
        EXPECT_EQ(c.mensagem.isEmpty() ? Fim::Passa : Fim::Avisa, r.fim) << texto(r).toStdString();
        EXPECT_EQ(c.mensagem, r.mensagens.empty() ? QString() : r.mensagens[0].texto);
        if (!r.mensagens.empty()) EXPECT_EQ(Mensagem::Tipo::Erro, r.mensagens[0].tipo);
    }
}

TEST_F(StoreRules, OtherRefusals)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        Fim fim;
        QString mensagem;   // the shown message or the raised text
        QStringList focos;
    };
    const Caso casos[] = {
        {"customer", [&] { set("CODIGO_CLIENTE_PADRAO", 987654); }, Fim::Falha,
         QStringLiteral("Cliente Padrão informado não encontrado."), {QStringLiteral("DBEdtClientePadrao")}},
        {"NFC-e species blank", [&] { set("CODIGO_ESPECIE_TITULO", QStringLiteral("  ")); }, Fim::Avisa,
         QStringLiteral("É obrigatório informar a Espécie Título NFCe!\rVerifique se o código foi digitado corretamente."),
         {QStringLiteral("edtEspecieTitulo")}},
        {"cheque species unknown", [&] { set("CODIGO_ESPECIE_CHEQUE", QStringLiteral("ZZ")); }, Fim::Falha,
         QStringLiteral("Verifique se a Espécie Cheque do Contas Receber informada está cadastrada."), {QStringLiteral("edtEspecieCheque")}},
        {"sales agent", [&] { set("CODIGO_AGENTE_PADRAO", 987654); }, Fim::Falha,
         QStringLiteral("Verifique se o Agente de Vendas Padrão informado está cadastrado."), {QStringLiteral("edtAgenteVendasPadrao")}},
        {"no receivables account", [&] { set("NUM_CONTA_CONTABIL", QVariant()); }, Fim::Avisa,
         QStringLiteral("É obrigatório informar a Conta Contábil!\rVerifique se o código foi digitado corretamente."), {}},
        {"agreement copies", [&] {
             visao.convenio = true;
             visao.copias = 0;
         },
         Fim::Avisa, QStringLiteral("O número de cópias de comprovante de convênio deve ser maior que 0!"), {}},
        {"address value", [&] {
             set("OBRIGATORIO_INFORMAR_ENDERECO", 1);
             set("VALOR_OBRIGA_ENDERECO", 0);
         },
         Fim::Avisa, QStringLiteral("É necessário informar o valor obrigatório! Por Favor, Verifique!"), {}},
        {"customer sequences", [&] {
             set("OBRIGATORIO_INFORMAR_ENDERECO", 1);
             set("QUANTIDADE_SEQUENCE_CLIENTES", 0);
         },
         Fim::Avisa, QStringLiteral("Atenção! É necessário preencher o campo Quantidade de Sequencias para Clientes, na aba "
                                    "Exportação/Importação. Por favor, verifique!"),
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(1);
        c.prepara();
        const Resultado r = aplica();
        EXPECT_EQ(c.fim, r.fim) << texto(r).toStdString();
        EXPECT_EQ(c.mensagem, c.fim == Fim::Falha ? r.falha : (r.mensagens.empty() ? QString() : r.mensagens[0].texto));
        EXPECT_EQ(c.focos, r.focos);
        list->MainTable->Cancel();
    }
}

TEST_F(StoreRules, SatModelOfAStateThatRequiresIt)
{
    abre(1);
    set("SAT_CODIGO_MODELO_DOCUMENTO", QVariant());
    conn->execute(QStringLiteral("UPDATE VORTA_MAT.ESTADO SET SAT_UTILIZA = 1 WHERE UF = (SELECT UF FROM VORTA_FIS.EMPRESA WHERE "
                                 "CODIGO_EMPRESA = 1)"));
    Resultado r = aplica();
    EXPECT_EQ(Fim::Avisa, r.fim);
    ASSERT_EQ(1u, r.mensagens.size());
    EXPECT_EQ(Mensagem::Tipo::Erro, r.mensagens[0].tipo);
    EXPECT_EQ(QStringLiteral("A UF da Empresa selecionada está configurada para utilizar o SAT, e o campo Modelo Documento SAT não "
                             "foi devidamente preechido! Por favor, verifique!"),
              r.mensagens[0].texto);
    // a model code gives its key
    const QVariant codigo = one(QStringLiteral("SELECT MIN(CODIGO) FROM VORTA_FIS.MODELO_DOCUMENTO_EFD"));
    set("SAT_CODIGO_MODELO_DOCUMENTO", codigo);
    set("SAT_ID_MODELO_DOCUMENTO", QVariant());
    r = aplica();
    EXPECT_EQ(Fim::Passa, r.fim) << texto(r).toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT ID_MODELO_DOCUMENTO_EFD FROM VORTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = '%1'")
                      .arg(codigo.toString()))
                  .toLongLong(),
              field("SAT_ID_MODELO_DOCUMENTO").AsInteger());
}

} // namespace
