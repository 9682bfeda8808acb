// The cash movement report over a month of closings (30 days x 10 terminals
// of one company) to PDF, beside the time of all its queries run alone:
// the closings, and the six detail lists reopened for each closing with
// statements prepared once. A third measure re-translates the detail
// statements for every closing, which is what preparing them once avoids.
//
//   RG_BENCH_CAIXA_DB=/path/file.db   keep the generated database there
#include "schema/erp.h"
#include "data/database.h"
#include "data/query.h"
#include "db/database_name.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/render.h"
#include "reports/movimento_caixa_command.h"
#include "reports/movimento_caixa_dados.h"
#include "schema/installer.h"
#include "sql/connection.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using rg::sql::Connection;
namespace mc = rg::reports::movimento_caixa;

const QDate kFirst(2026, 11, 1);
constexpr int kDays = 30;
constexpr int kTerminals = 10;

// The demo registers with company 1 grown to ten active terminals, a month of
// activity every day of the week and the cash situations on top.
QString monthDatabase()
{
    QString path = QString::fromLocal8Bit(qgetenv("RG_BENCH_CAIXA_DB"));
    if (path.isEmpty()) path = QDir::tempPath() + QStringLiteral("/rg-bench-caixa-%1x%2.db").arg(kDays).arg(kTerminals);
    if (QFile::exists(path)) return path;
    std::fprintf(stderr, "generating %d days x %d terminals in %s ...\n", kDays, kTerminals, qPrintable(path));
    const QString making = path + QStringLiteral(".making");
    QFile::remove(making);
    {
        auto c = rg::erp::open(making, {.create = true, .durable = false});
        rg::schema::install(*c, false);
        c->begin();
        for (const QString& s : rg::schema::demoScripts())
            for (const QString& stmt : Connection::splitScript(rg::schema::scriptText(s))) c->execute(stmt);
        const int active = c->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 AND ATIVO = 1 "
                                                   "AND MODO_INTEGRACAO IN ('ONLINE','OFFLINE')")).rows[0][0].toInt();
        for (int i = active; i < kTerminals; ++i) {
            const int key = 100 + i;
            c->execute(QStringLiteral("INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, SERIE_NOTA, CODIGO_EMPRESA, ATIVO, "
                                      "MODO_INTEGRACAO) VALUES (:K, :C, :N, :S, 1, 1, :M)"),
                       {{QStringLiteral("K"), key}, {QStringLiteral("C"), QString::number(key)},
                        {QStringLiteral("N"), QStringLiteral("CAIXA %1").arg(key)}, {QStringLiteral("S"), QString::number(key)},
                        {QStringLiteral("M"), i % 2 ? QStringLiteral("OFFLINE") : QStringLiteral("ONLINE")}});
        }
        c->commit();
        rg::schema::ActivityOptions o;
        o.firstDay = kFirst;
        o.days = kDays;
        o.sundays = true;
        rg::schema::generateActivity(*c, o);
        rg::schema::generateCashSituations(*c);
    }
    QFile::rename(making, path);
    return path;
}

struct Fixture {
    std::unique_ptr<Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    Fixture()
    {
        conn = rg::erp::open(monthDatabase());
        db = std::make_unique<rg::data::Database>(QLatin1String(rg::module::kDatabaseName));
        db->setConnection(conn.get());
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

rg::reports::ReportArgs month()
{
    rg::reports::ReportArgs a;
    a.options.insert(QStringLiteral("empresa"), QStringLiteral("1"));
    a.options.insert(QStringLiteral("de"), kFirst.toString(Qt::ISODate));
    a.options.insert(QStringLiteral("ate"), kFirst.addDays(kDays - 1).toString(Qt::ISODate));
    return a;
}

mc::Filtro filtro()
{
    mc::Filtro f;
    f.empresa = 1;
    f.dataInicial = kFirst;
    f.dataFinal = kFirst.addDays(kDays - 1);
    return f;
}

// The closings of the report in its order, as the footers refresh them.
std::vector<mc::Fechamento> fechamentos(mc::Dados& d)
{
    std::vector<mc::Fechamento> out;
    rg::data::Query* q = d.qryRelatorio_BDE;
    for (q->First(); !q->Eof(); q->Next()) {
        const qlonglong id = q->FieldByName(QStringLiteral("ID_FECHAMENTO")).AsInteger();
        if (!out.empty() && out.back().id == id) continue;
        out.push_back({id, q->FieldByName(QStringLiteral("DATA_ABERTURA")).AsString(),
                       q->FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsInteger()});
    }
    return out;
}

// Everything: the screen's run, its layout with the detail queries, the PDF.
void BM_CaixaMesParaPdf(benchmark::State& state)
{
    fixture();
    int pages = 0;
    for (auto _ : state) {
        std::shared_ptr<rg::report::Document> doc = rg::reports::relatorioMovimentoCaixa(month());
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        rg::report::exportPdf(*doc, &buf);
        pages = doc->pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CaixaMesParaPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The run and the layout with its detail queries, without the PDF.
void BM_CaixaMesLayout(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        std::shared_ptr<rg::report::Document> doc = rg::reports::relatorioMovimentoCaixa(month());
        benchmark::DoNotOptimize(doc->pageCount());
    }
}
BENCHMARK(BM_CaixaMesLayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The queries alone: parameters and closings, then the six lists of each
// closing, every row read, the statements prepared once.
void BM_CaixaMesConsultas(benchmark::State& state)
{
    fixture();
    std::size_t closings = 0;
    for (auto _ : state) {
        mc::Dados d;
        d.Abre(filtro());
        const std::vector<mc::Fechamento> fs = fechamentos(d);
        for (const mc::Fechamento& f : fs) d.AtualizaDetalhes(f);
        closings = fs.size();
        benchmark::DoNotOptimize(d.qryMensagemIntegracao->RecordCount());
    }
    state.counters["closings"] = double(closings);
}
BENCHMARK(BM_CaixaMesConsultas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same queries when each closing's lists are translated and prepared
// anew (a statement text that changes per closing).
void BM_CaixaMesConsultasRetraduzindo(benchmark::State& state)
{
    fixture();
    long long n = 0;
    for (auto _ : state) {
        mc::Dados d;
        d.Abre(filtro());
        const std::vector<mc::Fechamento> fs = fechamentos(d);
        rg::data::Query* lists[] = {d.qryRelatorioItem_BDE, d.qryINUTILIZACOES_BDE, d.qryDocumentosPendentes_BDE,
                                    d.qryResumoOperadoras_BDE, d.qryCuponsEmFalta, d.qryMensagemIntegracao};
        QStringList texts;
        for (rg::data::Query* q : lists) texts << q->SQL().Text();
        for (const mc::Fechamento& f : fs) {
            ++n;
            for (int i = 0; i < 6; ++i) lists[i]->SQL().setText(texts[i] + QStringLiteral("/* %1 */").arg(n));
            d.AtualizaDetalhes(f);
        }
        benchmark::DoNotOptimize(d.qryMensagemIntegracao->RecordCount());
    }
}
BENCHMARK(BM_CaixaMesConsultasRetraduzindo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
