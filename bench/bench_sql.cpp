// The embedded engine against hand-written SQLite: translation cost, the
// run time of heavy report statements on a large generated shop history, and
// date handling (masks, TRUNC, TO_DATE, SYSDATE, dates read back) over a
// table of dated rows.
//
//   RG_BENCH_PAYMENTS   payment rows to generate (default 1,000,000)
//   RG_BENCH_DB         where to keep the generated database (reused when present)
//   RG_BENCH_DATED      rows of the dated table (default 1,000,000)
#include "bench_data.h"
#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"
#include "sql/connection_impl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace rg::sql;
using rg::bench::envNumber;

namespace rg { QString test_schema_path(); }

namespace {

// Finds the line that, once trimmed, reads "-- @case " followed by the id, then collects the lines
// after it up to a line that is exactly "/". Any "-- @" lines right after the marker are skipped,
// but only until the first kept line. For example, "-- @case a", "-- @bind X", "SELECT 1", "/"
// gives "SELECT 1". An unreadable file gives an empty string, and so does an id with no matching
// marker. Without a "/" line, collection runs to the end of the file.
QString corpusStatement(const QString& file, const QString& id)
{
    // RG_CORPUS_DIR is a string-literal macro, so the directory and the slash are joined at
    // compile time.
    QFile f(QStringLiteral(RG_CORPUS_DIR "/") + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QStringList out;
    bool in = false;
    for (const QString& l : lines) {
        if (!in) {
            in = l.trimmed() == QStringLiteral("-- @case ") + id;
            continue;
        }
        // A "-- @" line that comes after statement text has started is kept as part of the
        // statement.
        if (l.startsWith(QLatin1String("-- @")) && out.isEmpty()) continue;
        // The match is exact and untrimmed, so "/ " with a trailing space does not end the
        // statement.
        if (l == QLatin1String("/")) break;
        out << l;
    }
    return out.join(u'\n');
}

// The static local reads the corpus file only on the first call; every later call returns the same
// string.
const QString& largestStatement()
{
    static const QString s = corpusStatement(QStringLiteral("pos_parameters.sql"), QStringLiteral("pos_parameters.list"));
    return s;
}

// The demo retailer with about RG_BENCH_PAYMENTS payment rows over one year.
const QString& bigDatabase()
{
    // Cached in a static, so the sales database is prepared at most once per process and shared by
    // every compare() call.
    static const QString path = rg::bench::salesDatabase("rg-bench");
    return path;
}

// Each iteration calls the free translate function on the connection's implementation, while
// BM_TranslateCached goes through the connection's own translate. The "chars" counter records the
// statement length, so timings can be related to input size.
void BM_TranslateCold(benchmark::State& state)
{
    auto c = rg::erp::open(rg::test_schema_path());
    const QString& sql = largestStatement();
    for (auto _ : state) {
        Translated t = rg::sql::translate(sql, *c->impl());
        // Using the size keeps the translated text from being optimised away.
        benchmark::DoNotOptimize(t.sql.size());
    }
    state.counters["chars"] = double(sql.size());
}

void BM_TranslateCached(benchmark::State& state)
{
    auto c = rg::erp::open(rg::test_schema_path());
    const QString& sql = largestStatement();
    // This first call happens outside the timed loop, so the loop times only repeated translations
    // of the same text on the same connection.
    c->translate(sql);
    for (auto _ : state) benchmark::DoNotOptimize(c->translate(sql).size());
}

// Runs the Oracle text through the engine and the native text on a plain
// SQLite handle over the same file, alternately; reports both and the ratio.
void compareOn(benchmark::State& state, const QString& path, const QString& oracle, const Params& params, const char* native,
               const std::function<void(sqlite3_stmt*)>& bindNative)
{
    auto c = rg::erp::open(path);
    sqlite3* raw = nullptr;
    // The plain handle opens the same file read-only, so both sides read identical data.
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The native statement is prepared once and reused through reset on every iteration. A prepare
    // error skips the benchmark with SQLite's own message.
    if (sqlite3_prepare_v2(raw, native, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(raw));
        sqlite3_close(raw);
        return;
    }
    // This untimed run takes the first-use cost out of the measured iterations.
    c->query(oracle, params); // warm the caches of both sides
    double oracleNs = 0, nativeNs = 0;
    size_t rows = 0;
    for (auto _ : state) {
        // The engine time covers the whole query call, including building the ResultSet.
        QElapsedTimer t;
        t.start();
        ResultSet r = c->query(oracle, params);
        const double o = double(t.nsecsElapsed());
        rows = r.rows.size();
        t.restart();
        bindNative(stmt);
        size_t n = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Reading every column makes the native side fetch values, as the engine does when it
            // fills its result set, rather than only stepping rows.
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) benchmark::DoNotOptimize(sqlite3_column_value(stmt, i));
            ++n;
        }
        // The reset lets the next iteration step the prepared statement from the start.
        sqlite3_reset(stmt);
        const double nat = double(t.nsecsElapsed());
        oracleNs += o;
        nativeNs += nat;
        // Only the engine time is reported as the iteration time; the registrations use
        // UseManualTime, and the native time appears only in the counters.
        state.SetIterationTime(o / 1e9);
        // Only row counts are compared, not the values in the rows.
        if (n != rows) state.SkipWithError("native and translated row counts differ");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    state.counters["rows"] = double(rows);
    // These are per-iteration averages: 300,000,000 ns in total over 100 iterations gives 3 ms.
    state.counters["native_ms"] = nativeNs / 1e6 / double(state.iterations());
    state.counters["engine_ms"] = oracleNs / 1e6 / double(state.iterations());
    // The ratio is engine time over native time, so 3 ms against 2 ms gives 1.5. It is 0 when no
    // native time was measured, which avoids a division by zero.
    state.counters["ratio"] = nativeNs > 0 ? oracleNs / nativeNs : 0;
}

// Shortcut for the report statements, which all run on the large generated sales database.
void compare(benchmark::State& state, const QString& oracle, const Params& params, const char* native,
             const std::function<void(sqlite3_stmt*)>& bindNative)
{
    compareOn(state, bigDatabase(), oracle, params, native, bindNative);
}

// RG_BENCH_DATED rows of B.DATADO: a date every 37 seconds from 2025-01-01
// (about a year for a million rows), the same moment as text
// "DD/MM/YYYY HH24:MI:SS", and a value.
const QString& datedDatabase()
{
    // Built once per process. The row count is part of the file name, so each RG_BENCH_DATED size
    // gets its own file, and an existing file is reused without checking its contents.
    static const QString path = [] {
        const long long rows = envNumber("RG_BENCH_DATED", 1000000);
        const QString p = QDir::tempPath() + QStringLiteral("/rg-bench-dated-%1.db").arg(rows);
        if (QFile::exists(p)) return p;
        {
            // The braces end the engine connection before the raw handle opens the file for
            // writing. The table is created through the engine, and the native statements reach it
            // as the quoted name "B.DATADO".
            auto c = Connection::open(p, {.create = true, .durable = false});
            c->execute(QStringLiteral("CREATE TABLE B.DATADO (ID NUMBER(10), DATA DATE, TEXTO VARCHAR2(19), VALOR NUMBER(15,2))"));
        }
        sqlite3* raw = nullptr;
        sqlite3_open_v2(p.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // Row i gets 2025-01-01 plus 37·i seconds. For example, i = 1 gives "2025-01-01 00:00:37",
        // the text "01/01/2025 00:00:37" and the value 0.1, and i = 1000 gives the value 0.0. A
        // million rows span 37,000,000 s, about 428 days. QString::arg replaces only %1, so the
        // strftime codes %d, %m, %Y, %H, %M and %S pass through unchanged.
        const QByteArray fill = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
            "d(i, t) AS (SELECT i, datetime('2025-01-01 00:00:00', '+' || (i * 37) || ' seconds') FROM n) "
            "INSERT INTO \"B.DATADO\" SELECT i, t, strftime('%d/%m/%Y %H:%M:%S', t), (i % 1000) / 10.0 FROM d").arg(rows).toUtf8();
        // Switching off synchronous writes speeds up the bulk insert of a file that can be
        // regenerated.
        sqlite3_exec(raw, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        // A failed fill is only reported on stderr; the path is still returned and cached.
        if (sqlite3_exec(raw, fill.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "filling %s: %s\n", qPrintable(p), sqlite3_errmsg(raw));
        sqlite3_close(raw);
        return p;
    }();
    return path;
}

// Binder for native statements that have no parameters.
void bindNothing(sqlite3_stmt*) {}

// TO_CHAR of every date with a day mask, grouped: the report's "by day" blocks.
void BM_DateToCharByDay(benchmark::State& state)
{
    // The fill stores dates as "YYYY-MM-DD HH:MM:SS" text, so strftime can read them directly.
    // With a million rows this gives about 429 day groups.
    compareOn(state, datedDatabase(), QStringLiteral("SELECT TO_CHAR(DATA, 'DD/MM/YYYY') DIA, COUNT(*) QTDE FROM B.DATADO GROUP BY TO_CHAR(DATA, 'DD/MM/YYYY')"),
              {}, "SELECT strftime('%d/%m/%Y', data) dia, COUNT(*) qtde FROM \"B.DATADO\" GROUP BY strftime('%d/%m/%Y', data)", bindNothing);
}

// TO_CHAR with a time mask on every row.
void BM_DateToCharTime(benchmark::State& state)
{
    // Comparing fixed-width, zero-padded times as text gives the same order as comparing the times
    // themselves.
    compareOn(state, datedDatabase(), QStringLiteral("SELECT COUNT(*) QTDE FROM B.DATADO WHERE TO_CHAR(DATA, 'hh24:mi:ss') >= '12:00:00'"), {},
              "SELECT COUNT(*) qtde FROM \"B.DATADO\" WHERE strftime('%H:%M:%S', data) >= '12:00:00'", bindNothing);
}

// TRUNC of every date compared with a period.
void BM_DateTruncPeriod(benchmark::State& state)
{
    // The native binds at 182 carry the same moments as text in the stored format, so both sides
    // filter the same range.
    const Params p{{QStringLiteral("INI"), QDateTime(QDate(2025, 3, 1), QTime(0, 0)), ParamType::DateTime},
                   {QStringLiteral("FIM"), QDateTime(QDate(2025, 6, 30), QTime(0, 0)), ParamType::DateTime}};
    // TRUNC is rendered natively as date(data) plus " 00:00:00". A row at "2025-06-30 23:59:00"
    // truncates to "2025-06-30 00:00:00" and is therefore counted.
    compareOn(state, datedDatabase(), QStringLiteral("SELECT COUNT(*) QTDE, SUM(VALOR) VALOR FROM B.DATADO WHERE TRUNC(DATA) BETWEEN :INI AND :FIM"), p,
              "SELECT COUNT(*) qtde, SUM(valor) valor FROM \"B.DATADO\" WHERE date(data) || ' 00:00:00' BETWEEN ?1 AND ?2", [](sqlite3_stmt* s) {
                  // SQLITE_STATIC is enough here because the bound strings are literals that live
                  // for the whole program.
                  sqlite3_bind_text(s, 1, "2025-03-01 00:00:00", -1, SQLITE_STATIC);
                  sqlite3_bind_text(s, 2, "2025-06-30 00:00:00", -1, SQLITE_STATIC);
              });
}

// TO_DATE of a text column with a mask, compared with a bound date.
void BM_DateFromText(benchmark::State& state)
{
    const Params p{{QStringLiteral("INI"), QDateTime(QDate(2025, 7, 1), QTime(0, 0)), ParamType::DateTime}};
    // The native text rebuilds ISO order from the masked text: "05/07/2025 13:45:10" becomes
    // "2025" + "-" + "07" + "-" + "05" + " 13:45:10". substr(texto, 11) keeps the space before the
    // time.
    compareOn(state, datedDatabase(), QStringLiteral("SELECT COUNT(*) QTDE FROM B.DATADO WHERE TO_DATE(TEXTO, 'DD/MM/YYYY HH24:MI:SS') >= :INI"), p,
              "SELECT COUNT(*) qtde FROM \"B.DATADO\" WHERE substr(texto, 7, 4) || '-' || substr(texto, 4, 2) || '-' || substr(texto, 1, 2) || "
              "substr(texto, 11) >= ?1",
              [](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, "2025-07-01 00:00:00", -1, SQLITE_STATIC); });
}

// SYSDATE on every row.
void BM_DateSysdate(benchmark::State& state)
{
    // The generated dates start in 2025, so this count depends on the wall clock at run time.
    compareOn(state, datedDatabase(), QStringLiteral("SELECT COUNT(*) QTDE FROM B.DATADO WHERE DATA < SYSDATE"), {},
              "SELECT COUNT(*) qtde FROM \"B.DATADO\" WHERE data < datetime('now', 'localtime')", bindNothing);
}

// Dates read back: a quarter of a million date values into a result set.
void BM_DateValuesRead(benchmark::State& state)
{
    // IDs run from 1 upward, so this reads 250,000 rows whenever RG_BENCH_DATED is at least that
    // large. Each row yields two date values.
    compareOn(state, datedDatabase(), QStringLiteral("SELECT DATA, DATA + 1 AMANHA FROM B.DATADO WHERE ID <= 250000"), {},
              "SELECT data, datetime(data, '+1 day') amanha FROM \"B.DATADO\" WHERE id <= 250000", bindNothing);
}

// Parameters for company `company` over the whole of 2025. The three zero codes have no
// counterpart in bindPeriod; the native texts filter only by company and dates.
Params period(int company)
{
    return {{QStringLiteral("CODIGO_EMPRESA"), company, ParamType::Integer},
            {QStringLiteral("CODIGO_PDV"), 0, ParamType::Integer},
            {QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 0, ParamType::Integer},
            {QStringLiteral("CODIGO_USUARIO"), 0, ParamType::Integer},
            {QStringLiteral("DATA_INICIAL"), QDateTime(QDate(2025, 1, 1), QTime(0, 0)), ParamType::DateTime},
            {QStringLiteral("DATA_FINAL"), QDateTime(QDate(2025, 12, 31), QTime(0, 0)), ParamType::DateTime}};
}

void bindPeriod(sqlite3_stmt* s)
{
    // Company 1 is hard-coded, matching period(1) in both report benchmarks, and the positions
    // match ?1 = company, ?2 = start and ?3 = end.
    sqlite3_bind_int(s, 1, 1);
    sqlite3_bind_text(s, 2, "2025-01-01 00:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, "2025-12-31 00:00:00", -1, SQLITE_STATIC);
}

// DECODE whose results are a column and a bind, as the reports filter by an
// optional code: the bind takes the column's type on every row.
void BM_DecodeColumnOrBind(benchmark::State& state)
{
    // Because C is not 0, DECODE takes its last branch, so the filter is ID >= 500000. With a
    // million rows that counts 500,001 rows, and the native CASE reaches the same count.
    const Params p{{QStringLiteral("C"), 500000, ParamType::Integer}};
    compareOn(state, datedDatabase(), QStringLiteral("SELECT COUNT(*) QTDE FROM B.DATADO WHERE ID >= DECODE(:C, 0, ID, :C)"), p,
              "SELECT COUNT(*) qtde FROM \"B.DATADO\" WHERE id >= CASE WHEN ?1 IS 0 THEN id ELSE ?1 END",
              [](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, 500000); });
}

// The ECF sales summary by payment form, with its change-given correction.
void BM_EcfSalesSummary(benchmark::State& state)
{
    // Static locals, so the corpus file is read only once across repeated runs of this benchmark.
    static const QString oracle = corpusStatement(QStringLiteral("report_ecf_sales.sql"), QStringLiteral("report_ecf_sales.summary"));
    static const char* native = R"(
SELECT t.descricao_forma_pagamento, SUM(t.valor) valor FROM (
  SELECT x.descricao_forma_pagamento, CASE WHEN x.valor < 0 THEN x.valor_original ELSE x.valor END valor FROM (
    SELECT v.sequencial_nota_saida, fp.codigo_forma_pagamento, fp.descricao descricao_forma_pagamento,
           CASE WHEN (fp.tipo_pagamento NOT IN (4,6)) AND (ROW_NUMBER() OVER (PARTITION BY v.sequencial_nota_saida ORDER BY v.sequencial_nota_saida, fp.tipo_pagamento) = 1)
                THEN fpv.valor - coalesce((SELECT SUM(fpv2.valor) FROM "VORTA_PDV.FORMA_PAGAMENTO_VENDA" fpv2, "VORTA_PDV.FORMA_PAGAMENTO" fp2
                                            WHERE fp2.id_forma_pagamento = fpv2.id_forma_pagamento AND fpv2.sequencial_nota_saida = v.sequencial_nota_saida
                                              AND fp2.tipo_pagamento <> 6 AND fp2.tipo_pagamento <> 4)
                                         - (SELECT SUM(ttr.valor_liquido) FROM "VORTA_FIN.TRANSACAO_TITULO_RECEBER" ttr, "VORTA_FIN.TITULO_RECEBER" tr,
                                                   "VORTA_FIN.RELACIONAMENTO_TITULO_RECEBER" rtr
                                             WHERE ttr.sequencial_titulo_receber = tr.sequencial_titulo_receber AND tr.data_emissao = tr.data_vencimento_original
                                               AND tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber AND rtr.sequencial_nota_saida = v.sequencial_nota_saida), 0)
                ELSE fpv.valor END valor,
           fpv.valor valor_original
      FROM (SELECT ns.sequencial_nota_saida, ns.codigo_empresa, p.codigo_pdv, substr(ns.data_emissao, 1, 10) || ' 00:00:00' data_emissao,
                   coalesce(ns.id_usuario, 0) codigo_usuario
              FROM "VORTA_FIS.NOTA_SAIDA" ns JOIN "VORTA_FIN.PDV" p ON ns.sequencial_pdv = p.sequencial_pdv
              JOIN "VORTA_FIS.EMPRESA" e ON ns.codigo_empresa = e.codigo_empresa
              LEFT JOIN "VORTA_PDV.USUARIO" u ON ns.id_usuario = u.id_usuario
              LEFT JOIN "VORTA_FIN.CLIENTE" c ON ns.codigo_cliente = c.codigo_cliente
             WHERE ns.situacao = 'N') v
      LEFT JOIN "VORTA_PDV.FORMA_PAGAMENTO_VENDA" fpv ON fpv.sequencial_nota_saida = v.sequencial_nota_saida
      LEFT JOIN "VORTA_PDV.FORMA_PAGAMENTO" fp ON fp.id_forma_pagamento = fpv.id_forma_pagamento
     WHERE v.data_emissao BETWEEN ?2 AND ?3 AND v.codigo_empresa = ?1
     GROUP BY v.sequencial_nota_saida, fp.codigo_forma_pagamento, fp.descricao, fp.tipo_pagamento, fpv.valor) x) t
GROUP BY t.descricao_forma_pagamento ORDER BY t.descricao_forma_pagamento)";
    // Both sides use the same company and dates: named binds on the engine side, positional ones
    // on the native side.
    compare(state, oracle, period(1), native, bindPeriod);
}

// Payments of a period by form: join, filter and exact sums.
void BM_PaymentsByForm(benchmark::State& state)
{
    // The engine resolves dotted owner.table names; natively, each is a single quoted table name
    // in the same file.
    static const QString oracle = QStringLiteral(
        "SELECT FP.DESCRICAO, SUM(FPV.VALOR) VALOR, COUNT(*) QTDE "
        "FROM VORTA_PDV.FORMA_PAGAMENTO_VENDA FPV, VORTA_PDV.FORMA_PAGAMENTO FP, VORTA_FIS.NOTA_SAIDA NS "
        "WHERE FP.ID_FORMA_PAGAMENTO = FPV.ID_FORMA_PAGAMENTO AND NS.SEQUENCIAL_NOTA_SAIDA = FPV.SEQUENCIAL_NOTA_SAIDA "
        "AND NS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "GROUP BY FP.DESCRICAO ORDER BY FP.DESCRICAO");
    static const char* native =
        "SELECT fp.descricao, SUM(fpv.valor) valor, COUNT(*) qtde "
        "FROM \"VORTA_PDV.FORMA_PAGAMENTO_VENDA\" fpv, \"VORTA_PDV.FORMA_PAGAMENTO\" fp, \"VORTA_FIS.NOTA_SAIDA\" ns "
        "WHERE fp.id_forma_pagamento = fpv.id_forma_pagamento AND ns.sequencial_nota_saida = fpv.sequencial_nota_saida "
        "AND ns.data_emissao BETWEEN ?2 AND ?3 AND ns.codigo_empresa = ?1 GROUP BY fp.descricao ORDER BY fp.descricao";
    compare(state, oracle, period(1), native, bindPeriod);
}

} // namespace

namespace rg {
// A database with the empty schema, made once.
QString test_schema_path()
{
    // Created on the first call and reused from the temp directory on later runs when the file
    // already exists.
    static const QString p = [] {
        QString path = QDir::tempPath() + QStringLiteral("/rg-bench-schema.db");
        if (!QFile::exists(path)) rg::schema::createDatabaseFile(path, false);
        return path;
    }();
    return p;
}
} // namespace rg

// The translation benchmarks use automatic timing. All the others report the engine time set
// manually in compareOn, and run for at least 2 seconds each.
BENCHMARK(BM_TranslateCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EcfSalesSummary)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PaymentsByForm)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateToCharByDay)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateToCharTime)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateTruncPeriod)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateFromText)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateSysdate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeColumnOrBind)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateValuesRead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
// BENCHMARK_MAIN supplies main() and the usual Google Benchmark command-line handling.
BENCHMARK_MAIN();
