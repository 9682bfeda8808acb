// What applying the declared column types costs when rows are stored: the
// demo's activity generator (bulk inserts with binds) and 100,000-row
// INSERT ... SELECTs, each run on a connection that applies the types and on
// one that stores values as given, alternately. Reports both times and their
// ratio (enforced / plain).
//
//   RG_BENCH_STORE_ROWS   rows of the INSERT ... SELECT (default 100,000)
#include "bench_data.h"
#include "schema/erp.h"
#include "sql/connection.h"
#include "sql/connection_impl.h"
#include "schema/installer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

using namespace rg::sql;
using rg::bench::envNumber;

namespace {

QString scratch(const QString& name) { return QDir::tempPath() + QStringLiteral("/rg-bench-store-") + name; }

std::unique_ptr<Connection> openCopy(const QString& from, const QString& to, bool enforce)
{
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-wal"));
    QFile::remove(to + QStringLiteral("-shm"));
    QFile::copy(from, to);
    auto c = rg::erp::open(to, {.durable = false});
    c->impl()->enforceTypes = enforce;
    return c;
}

// The schema and the demo registers, without generated activity.
const QString& demoWithoutActivity()
{
    static const QString path = [] {
        const QString p = scratch(QStringLiteral("demo.db"));
        QFile::remove(p);
        auto c = rg::erp::open(p, {.create = true, .durable = false});
        c->begin();
        for (const QString& s : rg::schema::ddlScripts()) c->executeScript(rg::schema::scriptText(s));
        for (const QString& s : rg::schema::demoScripts()) c->executeScript(rg::schema::scriptText(s));
        c->commit();
        return p;
    }();
    return path;
}

struct Pair {
    double plainNs = 0, enforcedNs = 0;
    void report(benchmark::State& state, long long rows) const
    {
        const double n = double(state.iterations());
        state.counters["rows"] = double(rows);
        state.counters["plain_ms"] = plainNs / 1e6 / n;
        state.counters["enforced_ms"] = enforcedNs / 1e6 / n;
        state.counters["ratio"] = plainNs > 0 ? enforcedNs / plainNs : 0;
    }
};

// Three months of sales of the demo retailer (about 7,700 sales, 9,300
// payments and their coupons, closings and movements: some 40,000 inserts).
void BM_ActivityGenerator(benchmark::State& state)
{
    Pair p;
    long long rows = 0;
    for (auto _ : state) {
        for (bool enforce : {false, true}) {
            auto c = openCopy(demoWithoutActivity(), scratch(enforce ? QStringLiteral("act-on.db") : QStringLiteral("act-off.db")), enforce);
            QElapsedTimer t;
            t.start();
            const rg::schema::ActivityStats s = rg::schema::generateActivity(*c);
            const double ns = double(t.nsecsElapsed());
            (enforce ? p.enforcedNs : p.plainNs) += ns;
            if (enforce) state.SetIterationTime(ns / 1e9);
            rows = s.sales;
        }
    }
    p.report(state, rows);
}

// Source tables shaped like the coupons (keys, codes, money, dates, flags,
// texts): ORIGEM with the coupon's own column types, LIVRE with loose ones
// (NUMBER, VARCHAR2(100), the date as text), so that every value copied from
// it into the coupon-typed DESTINO is checked.
const QString& couponSource()
{
    static const QString path = [] {
        const long long rows = envNumber("RG_BENCH_STORE_ROWS", 100000);
        const QString p = scratch(QStringLiteral("source-%1.db").arg(rows));
        QFile::remove(p);
        auto c = rg::erp::open(p, {.create = true, .durable = false});
        const QString typed = QStringLiteral(
            "(ID_CUPOM NUMBER(12) NOT NULL, CODIGO_EMPRESA NUMBER(4) NOT NULL, SEQUENCIAL_PDV NUMBER(10) NOT NULL, ID_USUARIO NUMBER(10), "
            "NUMERO_CUPOM NUMBER(9), SERIE VARCHAR2(3), CRIACAO_DATA DATE, SITUACAO VARCHAR2(1) NOT NULL, TIPO_EMISSAO_NFCE NUMBER(2), "
            "VALOR_BRUTO NUMBER(15,2), VALOR_DESCONTO NUMBER(15,2), VALOR_LIQUIDO NUMBER(15,2), CODIGO_CLIENTE NUMBER(10), "
            "CPF_CNPJ_CONSUMIDOR VARCHAR2(18), CHAVE_ACESSO VARCHAR2(44), ID_FECHAMENTO NUMBER(12), "
            "CONSTRAINT PK_%1 PRIMARY KEY (ID_CUPOM))");
        QString loose = typed;
        loose.replace(QRegularExpression(QStringLiteral("NUMBER\\(\\d+(,\\d+)?\\)")), QStringLiteral("NUMBER"))
            .replace(QRegularExpression(QStringLiteral("VARCHAR2\\(\\d+\\)|DATE")), QStringLiteral("VARCHAR2(100)"));
        c->execute(QStringLiteral("CREATE TABLE S.ORIGEM ") + typed.arg(QStringLiteral("ORIGEM")));
        c->execute(QStringLiteral("CREATE TABLE S.LIVRE ") + loose.arg(QStringLiteral("LIVRE")));
        c->execute(QStringLiteral("CREATE TABLE S.DESTINO ") + typed.arg(QStringLiteral("DESTINO")));
        // filled by SQLite itself: only the copies are measured
        const QByteArray fill = QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ROWS) "
            "INSERT INTO \"S.ORIGEM\" SELECT I, 1 + I % 3, 1 + I % 8, 3 + I % 7, I, '1', "
            "datetime('2026-09-01', '+' || (I % 86400) || ' seconds'), CASE WHEN I % 60 = 0 THEN 'C' ELSE 'A' END, 1, "
            "(I % 45000) / 100.0, 0, (I % 45000) / 100.0, CASE WHEN I % 4 = 0 THEN I % 500 END, "
            "CASE WHEN I % 4 = 0 THEN '123.456.789-0' || (I % 10) END, printf('%044d', I), I / 20 FROM N")
                                     .replace(QLatin1String("ROWS"), QString::number(rows))
                                     .toUtf8();
        c->impl()->exec(fill.constData());
        c->impl()->exec("INSERT INTO \"S.LIVRE\" SELECT * FROM \"S.ORIGEM\"");
        return p;
    }();
    return path;
}

void insertSelect(benchmark::State& state, const QString& copy)
{
    auto plain = openCopy(couponSource(), scratch(QStringLiteral("copy-off.db")), false);
    auto enforced = openCopy(couponSource(), scratch(QStringLiteral("copy-on.db")), true);
    Pair p;
    long long rows = 0;
    for (auto _ : state) {
        for (Connection* c : {plain.get(), enforced.get()}) {
            c->execute(QStringLiteral("DELETE FROM S.DESTINO"));
            QElapsedTimer t;
            t.start();
            rows = c->execute(copy);
            const double ns = double(t.nsecsElapsed());
            (c == enforced.get() ? p.enforcedNs : p.plainNs) += ns;
            if (c == enforced.get()) state.SetIterationTime(ns / 1e9);
        }
    }
    p.report(state, rows);
}

// Rows copied between tables of the same column types: the values fit as
// they are, nothing is checked (and SQLite copies the records whole).
void BM_InsertSelectSameTypes(benchmark::State& state)
{
    insertSelect(state, QStringLiteral("INSERT INTO S.DESTINO SELECT * FROM S.ORIGEM"));
}

// The same rows with a condition (no whole-record copy), still of the same types.
void BM_InsertSelectSameTypesFiltered(benchmark::State& state)
{
    insertSelect(state, QStringLiteral("INSERT INTO S.DESTINO SELECT * FROM S.ORIGEM WHERE ID_CUPOM > 0"));
}

// Every value checked: from loose columns into the coupon's types.
void BM_InsertSelectEveryValueChecked(benchmark::State& state)
{
    insertSelect(state, QStringLiteral("INSERT INTO S.DESTINO SELECT * FROM S.LIVRE"));
}

} // namespace

BENCHMARK(BM_ActivityGenerator)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_InsertSelectSameTypes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_InsertSelectSameTypesFiltered)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_InsertSelectEveryValueChecked)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK_MAIN();
