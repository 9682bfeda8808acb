// The statements the parameter screens send are the ones the SQL corpus
// holds (and the engine's acceptance test runs): the record's, the editor's
// queries, the lookups' searches and descriptions, the store rules'.
#include "corpus.h"

#include "framework/search_statement.h"
#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/pesquisas.h"
#include "pos_parameters/regras_gravacao.h"

#include <gtest/gtest.h>

using namespace rg::pdv;

namespace {

QString linhas(const QStringList& l) { return l.join(u'\n'); }

// What the search dialog runs for a lookup's statement.
QString pesquisa(const QString& sql) { return linhas(rg::framework::SearchStatement::wrap(sql, QString())); }

// What BuscaValor runs for a lookup's description (or the key beside it).
QString descricao(const DefinicaoPesquisa& d, const ContextoPesquisa& c, bool chave = false)
{
    QString s = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1")
                    .arg(QLatin1String(chave ? d.chaveBusca : d.colunaDescricao), QLatin1String(d.tabela), QLatin1String(d.colunaChave));
    if (d.condicao && !chave) s += QStringLiteral("\nAND (") + d.condicao(c) + u')';
    return s;
}

ContextoPesquisa empresa5(int flag = 1)
{
    ContextoPesquisa c;
    c.empresaSelecionada = 5;
    c.empresaRegistro = 5;
    c.empresaPrincipal = 1;
    c.tabelaPrecoDescentralizada = flag;
    return c;
}

TEST(ParameterStatements, RecordAndEditorQueriesAreTheCorpusOnes)
{
    const auto corpus = rg::test::corpusCases(QStringLiteral("pos_parameters.sql"));
    ASSERT_FALSE(corpus.isEmpty());
    const std::pair<const char*, QStringList> casos[] = {
        {"pos_parameters.list", SQLParametroEmpresa()},
        {"pos_parameters.insert", SQLInsereParametroEmpresa()},
        {"pos_parameters.update", SQLAlteraParametroEmpresa()},
        {"pos_parameters.delete", SQLExcluiParametroEmpresa()},
        {"pos_parameters.sat_state", SQLEstado()},
        {"pos_parameters.companies", SQLEmpresasPermitidas()},
        {"pos_parameters.price_tables_per_company", SQLTabelaPrecoDescentralizada()},
    };
    for (const auto& [id, sql] : casos) EXPECT_EQ(corpus.value(QLatin1String(id)), linhas(sql)) << id;
    // the record is the table's 135 columns
    EXPECT_EQ(135u, ColunasParametroEmpresa().size());
}

TEST(ParameterStatements, LookupSearchesAndDescriptionsAreTheCorpusOnes)
{
    const auto corpus = rg::test::corpusCases(QStringLiteral("pos_parameters.sql"));
    const ContextoPesquisa c = empresa5();
    struct Caso {
        const char* id;
        QString sql;
    };
    auto def = [](int n) { return *Pesquisa(n); };
    const Caso casos[] = {
        {"pos_parameters.search_customer", pesquisa(def(1).pesquisa(c))},
        {"pos_parameters.search_price_table_own", pesquisa(def(2).pesquisa(c))},
        {"pos_parameters.search_price_table_shared", pesquisa(def(3).pesquisa(empresa5(0)))},
        {"pos_parameters.search_order_category", pesquisa(def(7).pesquisa(c))},
        {"pos_parameters.search_receivable_species", pesquisa(def(9).pesquisa(c))},
        {"pos_parameters.search_sales_agent", pesquisa(def(13).pesquisa(c))},
        {"pos_parameters.search_account", pesquisa(def(14).pesquisa(c))},
        {"pos_parameters.search_warehouse", pesquisa(def(15).pesquisa(c))},
        {"pos_parameters.search_local_company", pesquisa(def(16).pesquisa(c))},
        {"pos_parameters.search_cancel_movement", pesquisa(def(17).pesquisa(c))},
        {"pos_parameters.search_document_model", pesquisa(def(18).pesquisa(c))},
        {"pos_parameters.search_history_credit", pesquisa(def(19).pesquisa(c))},
        {"pos_parameters.search_history_debit", pesquisa(def(20).pesquisa(c))},
        {"pos_parameters.search_tip_product", pesquisa(def(23).pesquisa(c))},
        {"pos_parameters.search_surcharge_account", pesquisa(def(25).pesquisa(c))},
        {"pos_parameters.check_customer", descricao(def(1), c)},
        {"pos_parameters.check_price_table", descricao(def(2), c)},
        {"pos_parameters.check_price_table_shared", descricao(def(6), empresa5(0))},
        {"pos_parameters.price_table_key", descricao(def(2), c, true)},
        {"pos_parameters.check_order_category", descricao(def(8), c)},
        {"pos_parameters.check_species", descricao(def(11), c)},
        {"pos_parameters.check_sales_agent", descricao(def(13), c)},
        {"pos_parameters.check_account", descricao(def(14), c)},
        {"pos_parameters.check_warehouse", descricao(def(15), c)},
        {"pos_parameters.check_local_company", descricao(def(16), c)},
        {"pos_parameters.check_document_model", descricao(def(18), c)},
        {"pos_parameters.check_history", descricao(def(22), c)},
        {"pos_parameters.check_tip_product", descricao(def(24), c)},
        {"pos_parameters.tip_product_key", descricao(def(23), c, true)},
        {"pos_parameters.check_surcharge_account", descricao(def(26), c)},
    };
    for (const Caso& k : casos) EXPECT_EQ(corpus.value(QLatin1String(k.id)), k.sql) << k.id;
}

TEST(ParameterStatements, StoreRuleStatementsAreTheCorpusOnes)
{
    const auto corpus = rg::test::corpusCases(QStringLiteral("pos_store_rules.sql"));
    ASSERT_FALSE(corpus.isEmpty());
    const std::pair<const char*, QStringList> casos[] = {
        {"pos_store_rules.default_customer", SQLClientePadrao()},
        {"pos_store_rules.default_customer_export", SQLMarcaClienteExportacao()},
        {"pos_store_rules.order_category_all_companies", SQLCategoriaPedido(false)},
        {"pos_store_rules.nfe_category", SQLCategoriaPedido(true)},
        {"pos_store_rules.price_table_own", SQLTabelaPreco()},
        {"pos_store_rules.receivable_species", SQLEspecieTitulo()},
        {"pos_store_rules.sales_agent", SQLAgenteVenda()},
        {"pos_store_rules.receivables_account_of_head_company", SQLContaReceber()},
        {"pos_store_rules.till_history", SQLHistoricoMovimento()},
        {"pos_store_rules.history_used_by_payment_form", SQLHistoricoFormaPagamento()},
        {"pos_store_rules.cancel_movement", SQLTipoMovimentacaoCancelamento()},
        {"pos_store_rules.tip_product_group", SQLGrupoProdutoGorjeta()},
    };
    for (const auto& [id, sql] : casos) EXPECT_EQ(corpus.value(QLatin1String(id)), linhas(sql)) << id;
}

} // namespace
