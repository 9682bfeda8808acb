// Opening the POS parameter editor on a company's record, every page built:
// the list query, the rights, the company list, the editor's queries and the
// descriptions of the "Geral" lookups - next to the same statements run
// alone through the dataset layer. The editor's own cost (controls loading
// the record, bindings, events) is the difference of the two. Building the
// list screen and the editor, once per use of the screen, is measured apart.
#include "schema/erp.h"
#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/pesquisas.h"
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "data/database.h"
#include "data/query.h"
#include "db/database_name.h"
#include "db/helpers.h"
#include "framework/tf_entrygrid5.h"
#include "schema/installer.h"
#include "sql/connection.h"
#include "ui/dbcontrols.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEmpresa = 1;
const int kLookupsGeral[] = {1, 2, 13, 23, 24};

struct Banco {
    QTemporaryDir dir;
    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    Banco()
    {
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        rg::schema::createDatabaseFile(path, true);
        conn = rg::erp::open(path, {.durable = false});
        db = std::make_unique<rg::data::Database>(QLatin1String(rg::module::kDatabaseName));
        db->setConnection(conn.get());
    }
};

Banco& banco()
{
    static Banco b;
    return b;
}

// The editor as "&Altera" opens it on a list screen already open: the list
// read again ("&Localiza"), the record in edit, the rights, the show step
// (company list, price-table flag, state), each "Geral" lookup's description
// read as its exit reads it, every bound control of the twelve pages loaded.
void BM_AbreEditor(benchmark::State& state)
{
    banco();
    rg::pdv::TF_ParametroPDVEmpresa lista;
    lista.FormShow();
    rg::pdv::TF_ParametroPDVEmpresaDetalhe* e = lista.Detalhe();
    for (auto _ : state) {
        lista.B_LocalizaClick();
        lista.MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), kEmpresa);
        benchmark::DoNotOptimize(rg::framework::readPermissions());
        lista.MainTable->Edit();
        e->FormShowDetalhe();
        for (int n : kLookupsGeral) e->SaiLookup(n);
        benchmark::DoNotOptimize(e->DBTxtClientePadrao->text());
        lista.MainTable->Cancel();
    }
}
BENCHMARK(BM_AbreEditor)->Unit(benchmark::kMillisecond);

// The same statements, one query object each, no window.
void BM_SoAsInstrucoes(benchmark::State& state)
{
    banco();
    auto abre = [](const QStringList& sql, const char* param = nullptr, const QVariant& valor = QVariant()) {
        rg::data::Query q;
        q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        q.SQL().setLines(sql);
        if (param) q.ParamByName(QLatin1String(param)).setValue(valor);
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    };
    for (auto _ : state) {
        rg::data::Query lista;
        lista.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        lista.SQL().setLines(rg::pdv::SQLParametroEmpresa());
        lista.Open();
        benchmark::DoNotOptimize(rg::framework::readPermissions());
        lista.Locate(QStringLiteral("CODIGO_EMPRESA"), kEmpresa);
        abre(rg::pdv::SQLEmpresasPermitidas());
        abre(rg::pdv::SQLTabelaPrecoDescentralizada(), "CODIGO_EMPRESA", kEmpresa);
        abre(rg::pdv::SQLEstado(), "codigo_empresa", kEmpresa);
        rg::pdv::ContextoPesquisa ctx;
        ctx.empresaSelecionada = ctx.empresaRegistro = kEmpresa;
        ctx.empresaPrincipal = rg::module::EmpresaPrincipal(kEmpresa);
        for (int n : kLookupsGeral) {
            const rg::pdv::DefinicaoPesquisa& d = *rg::pdv::Pesquisa(n);
            const QVariant codigo = lista.FieldByName(QLatin1String(d.colunaCodigo)).Value();
            if (codigo.isNull()) continue;
            benchmark::DoNotOptimize(rg::module::BuscaValor(QLatin1String(d.tabela), QLatin1String(d.colunaDescricao),
                                                            QLatin1String(d.colunaChave), codigo,
                                                            d.condicao ? d.condicao(ctx) : QString()));
            if (d.colunaChaveRegistro)
                benchmark::DoNotOptimize(rg::module::BuscaValor(QLatin1String(d.tabela), QLatin1String(d.chaveBusca),
                                                                QLatin1String(d.colunaChave), codigo));
        }
    }
}
BENCHMARK(BM_SoAsInstrucoes)->Unit(benchmark::kMillisecond);

// Once per use of the screen: the list screen and its editor with every
// page built, and destroyed again (no query runs).
void BM_CriaTelas(benchmark::State& state)
{
    banco();
    for (auto _ : state) {
        rg::pdv::TF_ParametroPDVEmpresa lista;
        benchmark::DoNotOptimize(lista.Detalhe());
    }
}
BENCHMARK(BM_CriaTelas)->Unit(benchmark::kMillisecond);

} // namespace
