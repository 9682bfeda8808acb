// The payment-form list screen opening 10,000 payment forms, its grid shown
// (offscreen) and painted, next to the same statement fetched alone: through
// the dataset layer, and straight from the connection. The screen's own cost
// (the grid's model, the column sizes, the paint) is the difference.
#include "payment_forms/payment_form_rules.h"
#include "payment_forms/tf_formapagamentopdv.h"
#include "payment_forms/tf_formapagamentopdvdetalhe.h"

#include "data/database.h"
#include "data/query.h"
#include "db/database_name.h"
#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"
#include "ui/dbgrid.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 10000;

struct Banco {
    QTemporaryDir dir;
    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    Banco()
    {
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        rg::schema::createDatabaseFile(path, true);
        conn = rg::erp::open(path, {.durable = false});
        // the demo's twelve forms and as many more as make 10,000
        const int demo = conn->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO")).rows[0][0].toInt();
        conn->begin();
        for (int i = demo + 1; i <= kRows; ++i)
            conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PAGAMENTO, "
                                         "DESCRICAO, TIPO_PAGAMENTO, ATIVO, ID_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA, "
                                         "CODIGO_HISTORICO_BANCARIO, CODIGO_FORMA_PGTO_SEFAZ, INCLUIR_NO_FECHAMENTO, "
                                         "DESC_MEIO_PAGAMENTO_SEFAZ) VALUES (:ID, :ID, :DESCRICAO, 4, 1, 1, 2, NULL, '99', 0, "
                                         ":DESCRICAO)"),
                          {{QStringLiteral("ID"), 100000 + i}, {QStringLiteral("DESCRICAO"), QStringLiteral("FORMA %1").arg(i)}});
        conn->commit();
        db = std::make_unique<rg::data::Database>(QLatin1String(rg::module::kDatabaseName));
        db->setConnection(conn.get());
        // no terminal at work: the list opens without asking any terminal
        conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET ATIVO = 0"));
    }
};

Banco& banco()
{
    static Banco b;
    return b;
}

// The list screen shown, its statement opened again and the grid painted.
void BM_ListaFormasPagamento(benchmark::State& state)
{
    banco();
    rg::pdv::TF_FormaPagamentoPDV lista;
    lista.resize(800, 600);
    lista.show();
    QApplication::processEvents();
    for (auto _ : state) {
        lista.MainTable->Close();
        lista.MainTable->Open();
        lista.cxGrid1->viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = lista.MainTable->RecordCount();
}
BENCHMARK(BM_ListaFormasPagamento)->Unit(benchmark::kMillisecond);

// The same statement through the dataset layer, every row read.
void BM_SoAInstrucao(benchmark::State& state)
{
    banco();
    int rows = 0;
    for (auto _ : state) {
        rg::data::Query q;
        q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        q.SQL().setLines(rg::pdv::SQLFormaPagamento());
        q.Open();
        rows = q.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SoAInstrucao)->Unit(benchmark::kMillisecond);

// The same statement straight from the connection.
void BM_SoAConexao(benchmark::State& state)
{
    banco();
    const QString sql = rg::pdv::SQLFormaPagamento().join(u'\n');
    size_t rows = 0;
    for (auto _ : state) {
        const rg::sql::ResultSet r = banco().conn->query(sql);
        rows = r.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SoAConexao)->Unit(benchmark::kMillisecond);

} // namespace
