// The engine on a PostgreSQL server:
//   (a) the heavy report statements (ECF sales: detail and summary; sales
//       analysis: general totals and totals per company) on the generated
//       year of sales, through the engine beside hand-written PostgreSQL
//       statements run with libpq, both reading every value (ratio engine /
//       native); both sides must give as many rows, and the short results
//       (summary, analysis) the same values;
//   (b) eight programs saving at once into one database: each updates a
//       payment form of its own and increments a shared counter row with an
//       optimistic check (UPDATE ... SET N = N + 1 WHERE ID = :ID AND
//       N = :OLD_N, read again and retried when no row changed), in explicit
//       transactions; saves per second, and no increment may be lost. The
//       ERP has no table of counters: the benchmark adds
//       VORTA_FIN.CONTADOR_GRAVACAO to its own database (rg_saves, made
//       anew on every run). The programs are this binary started with
//       --rg-saver.
//
//   RG_BENCH_PAYMENTS   payment rows of the generated year (default 1,000,000)
//   RG_BENCH_DB         the generated SQLite file (see bench_data.h)
//   RG_BENCH_PG_DIR     the cluster's folder (default /tmp/rg-bench-pg)
//   RG_BENCH_PG_RELOAD  1: load the sales again even when the cluster has them
//   RG_BENCH_SHOW_SQL   1: print the text the engine sends the server
//   RG_BENCH_PROCESSES  programs saving at once (default 8)
//   RG_BENCH_SAVES      saves of each program (default 200)
//
// The cluster is kept between runs (it is stopped, not removed, at the end):
// loading a million payments takes about a minute, and the table
// public.rg_bench_source of the sales database says which generated file, of
// which size and date, it holds; another file is loaded into a new database.
#include "bench_data.h"
#include "pg_cluster.h"
#include "reports/sales_report_sql.h"
#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

using namespace rg::sql;
using rg::test::PgCluster;

namespace {

// ---------------------------------------------------------------- the server

PgCluster* cluster()
{
    // The cluster is started at most once per process and kept for its whole life. The pointer is
    // null when no cluster could be started, and every caller checks for that.
    static std::unique_ptr<PgCluster> c = [] {
        QString dir = qEnvironmentVariable("RG_BENCH_PG_DIR");
        if (dir.isEmpty()) dir = QStringLiteral("/tmp/rg-bench-pg");
        QString why;
        // startKept reuses the cluster folder when it already holds one, which is what lets the
        // loaded sales survive between runs.
        auto started = PgCluster::startKept(dir, &why);
        if (!started) std::fprintf(stderr, "no PostgreSQL cluster: %s\n", qPrintable(why));
        return started;
    }();
    return c.get();
}

// A libpq connection, closed when it goes.
struct Pg {
    PGconn* conn = nullptr;
    explicit Pg(const QString& database)
    {
        // PQconnectdb returns a connection object even when connecting fails, so callers must
        // check ok() before using it.
        conn = PQconnectdb(cluster()->connectionString(database).toUtf8().constData());
    }
    ~Pg() { PQfinish(conn); }
    // Copying is forbidden because two copies would both call PQfinish on one connection.
    Pg(const Pg&) = delete;
    Pg& operator=(const Pg&) = delete;
    bool ok() const { return PQstatus(conn) == CONNECTION_OK; }
    QString error() const { return QString::fromUtf8(PQerrorMessage(conn)).trimmed(); }
    // Runs a statement without binds; the error text when it fails.
    QString run(const QString& sql) const
    {
        // PQexec accepts several semicolon-separated statements in one text; the stamp table is
        // created and filled this way.
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(r);
        // An empty string means success. Both a command result and a row result count as success.
        const QString e = (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) ? QString() : QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return e;
    }
    // The first value of a query with text binds; null when there is none.
    QVariant value(const QString& sql, const std::vector<QByteArray>& binds = {}) const
    {
        // The pointers point into the caller's QByteArrays, which stay alive for the whole call.
        std::vector<const char*> v;
        for (const QByteArray& b : binds) v.push_back(b.constData());
        // No parameter types are given, so the server infers them from the statement. All values
        // are sent as text and the result is asked for in text format.
        PGresult* r = PQexecParams(conn, sql.toUtf8().constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        QVariant out;
        // The result is an invalid QVariant when the query fails, returns no row, or its first
        // value is null. The existence check relies on isValid() for this.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return out;
    }
};

// Embedded double quotes are doubled inside the quotes. Example: a"b becomes "a""b".
QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The COPY text of one value: backslash, tab and line ends escaped.
void appendCopyText(QByteArray& line, const char* text, int size)
{
    // In COPY text format, tab separates columns, newline ends a row and backslash starts an
    // escape. These four characters must therefore be escaped, and every other byte passes through
    // unchanged.
    for (int i = 0; i < size; ++i) {
        const char ch = text[i];
        switch (ch) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += ch;
        }
    }
}

// Copies every ERP table of the SQLite file `source` into the server
// database (whose schema is installed): the columns both have, with COPY in
// text format. False with the reason in `why`.
bool copyTables(const QString& source, Pg& pg, QString* why)
{
    // The source file is opened read-only; the copy never writes to it.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(source.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *why = QStringLiteral("cannot open ") + source;
        // SQLite can hand back a connection handle even when opening fails, so it is closed on
        // this path too.
        sqlite3_close(db);
        return false;
    }
    struct Table {
        QString schema, name;
        QStringList columns;   // those of both sides, in the SQLite file's order
    };
    std::vector<Table> tables;
    QStringList skipped;
    {
        sqlite3_stmt* s = nullptr;
        // Tables are read in name order, which is also the order they are truncated and copied in.
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString full = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            const qsizetype dot = full.indexOf(u'.');
            if (full.startsWith(QLatin1String("__RG_")) || dot < 0) continue;   // the engine's own bookkeeping, DUAL
            // The SQLite name holds schema and table as one identifier, split at its first dot.
            // Example: VORTA_FIS.EMPRESA becomes schema VORTA_FIS and table EMPRESA.
            Table t{full.left(dot), full.mid(dot + 1), {}};
            QStringList server;
            {
                const QByteArray sch = t.schema.toUtf8(), nam = t.name.toUtf8();
                const char* binds[] = {sch.constData(), nam.constData()};
                // Only base tables are looked up on the server, so a server view with the same
                // name leaves the list empty and the table is skipped.
                PGresult* r = PQexecParams(pg.conn,
                                           "SELECT c.column_name FROM information_schema.columns c JOIN information_schema.tables t "
                                           "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                           "WHERE t.table_type = 'BASE TABLE' AND c.table_schema = $1 AND c.table_name = $2",
                                           2, nullptr, binds, nullptr, nullptr, 0);
                for (int i = 0; i < PQntuples(r); ++i) server << QString::fromUtf8(PQgetvalue(r, i, 0));
                PQclear(r);
            }
            if (server.isEmpty()) {
                skipped << full;
                continue;
            }
            sqlite3_stmt* info = nullptr;
            // Column 1 of table_info is the column name. A column is kept only when the server has
            // it under exactly the same spelling, and the SQLite order is kept.
            sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(full)).toUtf8().constData(), -1, &info, nullptr);
            while (sqlite3_step(info) == SQLITE_ROW) {
                const QString col = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
                if (server.contains(col)) t.columns << col;
            }
            sqlite3_finalize(info);
            tables.push_back(std::move(t));
        }
        sqlite3_finalize(s);
    }
    if (!skipped.isEmpty()) std::fprintf(stderr, "not on the server, not copied: %s\n", qPrintable(skipped.join(QStringLiteral(", "))));

    // what the schema's installation inserted goes; keys are not checked
    // while the rows come in (they hold in the source)
    QStringList names;
    for (const Table& t : tables) names << quoted(t.schema) + u'.' + quoted(t.name);
    // With the replica role, ordinary triggers do not fire, including those that check foreign
    // keys. Tables can then be truncated and filled in name order whatever their references.
    QString e = pg.run(QStringLiteral("SET session_replication_role = replica"));
    // All tables are truncated in one statement. CASCADE also empties any server table that
    // references them, even one not in the list.
    if (e.isEmpty()) e = pg.run(QStringLiteral("TRUNCATE ") + names.join(QStringLiteral(", ")) + QStringLiteral(" CASCADE"));
    long long total = 0;
    // Copying stops at the first error; e keeps only that first message.
    for (size_t k = 0; e.isEmpty() && k < tables.size(); ++k) {
        const Table& t = tables[k];
        QStringList cols, sel;
        for (const QString& c : t.columns) cols << quoted(c);
        // The COPY column list and the SQLite SELECT below are both built from the same cols, so
        // the values of each line arrive in the order the server expects.
        const QString copy = QStringLiteral("COPY %1.%2 (%3) FROM STDIN").arg(quoted(t.schema), quoted(t.name), cols.join(u','));
        PGresult* r = PQexec(pg.conn, copy.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COPY_IN) {
            e = copy + QStringLiteral(": ") + QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            break;
        }
        PQclear(r);
        sqlite3_stmt* s = nullptr;
        // On the SQLite side the dotted name is quoted as one identifier. Example:
        // "VORTA_FIN.PDV".
        const QString select = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u','), quoted(t.schema + u'.' + t.name));
        sqlite3_prepare_v2(db, select.toUtf8().constData(), -1, &s, nullptr);
        const int n = int(t.columns.size());
        QByteArray buffer;
        // Rows gather in a buffer of about 1 MiB. It is sent once it passes 1 MiB minus 4096
        // bytes, so each PQputCopyData call carries many rows.
        buffer.reserve(1 << 20);
        bool sent = true;
        while (sent && sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                if (i) buffer += '\t';
                // NULL is written as \N, the COPY marker for null. Other values are taken as
                // SQLite's text form of the value, numbers included.
                if (sqlite3_column_type(s, i) == SQLITE_NULL) buffer += "\\N";
                else appendCopyText(buffer, reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
            }
            buffer += '\n';
            ++total;
            if (buffer.size() > (1 << 20) - 4096) {
                // A failed send stops reading rows. The COPY is then ended with an error message.
                sent = PQputCopyData(pg.conn, buffer.constData(), int(buffer.size())) == 1;
                buffer.clear();
            }
        }
        sqlite3_finalize(s);
        // This sends the last, partly filled buffer.
        if (sent && !buffer.isEmpty()) sent = PQputCopyData(pg.conn, buffer.constData(), int(buffer.size())) == 1;
        // With a non-null message, PQputCopyEnd makes the server cancel this COPY instead of
        // committing it.
        PQputCopyEnd(pg.conn, sent ? nullptr : "the rows could not be sent");
        // Every pending result must be read before the connection can take the next command. A
        // failed COPY reports itself here, and the first failure is the one kept.
        while ((r = PQgetResult(pg.conn)) != nullptr) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK && e.isEmpty())
                e = t.schema + u'.' + t.name + QStringLiteral(": ") + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
        }
    }
    sqlite3_close(db);
    // The default role is restored only after a clean copy.
    if (e.isEmpty()) e = pg.run(QStringLiteral("SET session_replication_role = DEFAULT"));
    // ANALYZE gives the planner statistics for the freshly loaded rows before any report statement
    // is timed.
    if (e.isEmpty()) e = pg.run(QStringLiteral("ANALYZE"));
    if (!e.isEmpty()) {
        *why = e;
        return false;
    }
    // The count covers every row put into a COPY buffer across all tables.
    std::fprintf(stderr, "%lld rows of %zu tables copied\n", total, tables.size());
    return true;
}

// The generated year of sales on the server: its database name, empty with
// the reason in `why` when it cannot be made.
QString salesServerDatabase(QString* why)
{
    // Both the outcome and a failure are cached for the process. The second benchmark reuses the
    // database the first one loaded, and a failure is not retried.
    static QString name, error;
    if (!name.isEmpty() || !error.isEmpty()) {
        *why = error;
        return name;
    }
    if (!cluster()) {
        *why = error = QStringLiteral("PostgreSQL cannot run here");
        return QString();
    }
    // This is the same generated SQLite file that the sales benchmark on SQLite uses.
    const QString source = rg::bench::salesDatabase("rg-bench-sales");
    const QFileInfo info(source);
    // The stamp joins the file's absolute path, size and modification time in seconds. A
    // regenerated or different file gives another stamp and forces a reload.
    const QString stamp = QStringLiteral("%1 %2 %3").arg(info.absoluteFilePath()).arg(info.size()).arg(info.lastModified().toSecsSinceEpoch());
    // The database name carries the payment count. Example: the default gives rg_sales_1000000, so
    // files of different sizes are kept side by side.
    const QString db = QStringLiteral("rg_sales_%1").arg(rg::bench::envNumber("RG_BENCH_PAYMENTS", 1000000));
    {
        // Databases are created and dropped from the postgres maintenance database, since one
        // cannot drop the database it is connected to.
        Pg admin(QStringLiteral("postgres"));
        if (!admin.ok()) {
            *why = error = admin.error();
            return QString();
        }
        const bool exists = admin.value(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"), {db.toUtf8()}).isValid();
        if (exists && qEnvironmentVariable("RG_BENCH_PG_RELOAD") != QLatin1String("1")) {
            Pg sales(db);
            // When rg_bench_source is missing or empty, value() is invalid and compares as an
            // empty string, so the database is loaded again.
            if (sales.value(QStringLiteral("SELECT stamp FROM public.rg_bench_source")).toString() == stamp) {
                // the kept rows, with the server functions of this build
                try {
                    auto c = rg::sql::Connection::open(cluster()->location(db));
                    // The kept database still receives this build's server scripts, so the rows
                    // are reused but the server functions are current.
                    for (const QString& script : rg::schema::serverScripts()) c->executeServerScript(rg::schema::scriptText(script));
                } catch (const rg::sql::Error& e) {
                    *why = error = QStringLiteral("the server functions could not be installed: ") + e.message();
                    return QString();
                }
                *why = QString();
                return name = db;
            }
        }
        // FORCE ends other connections to the old database so that dropping it cannot be blocked.
        if (exists) admin.run(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quoted(db)));
        if (!cluster()->createDatabase(db, why)) {
            error = *why;
            return QString();
        }
    }
    QElapsedTimer t;
    t.start();
    try {
        auto c = rg::erp::open(cluster()->location(db));
        // The schema is installed through the engine, so the server tables and functions are those
        // the engine expects.
        rg::schema::install(*c, false);
    } catch (const Error& e) {
        *why = error = QStringLiteral("the ERP schema could not be installed: ") + e.message();
        return QString();
    }
    std::fprintf(stderr, "ERP schema installed in %lld ms; copying %s ...\n", static_cast<long long>(t.elapsed()), qPrintable(source));
    Pg pg(db);
    if (!copyTables(source, pg, why)) {
        error = *why;
        return QString();
    }
    // The stamp is written only after a successful copy. A load that stopped halfway leaves no
    // stamp, and the next run loads again. Single quotes in the path are doubled for the SQL
    // literal.
    const QString e = pg.run(QStringLiteral("CREATE TABLE public.rg_bench_source (stamp text); INSERT INTO public.rg_bench_source VALUES ('%1')")
                                 .arg(QString(stamp).replace(u'\'', QStringLiteral("''"))));
    if (!e.isEmpty()) {
        *why = error = e;
        return QString();
    }
    std::fprintf(stderr, "loaded in %lld ms\n", static_cast<long long>(t.elapsed()));
    return name = db;
}

// ---------------------------------------------------- (a) report statements

// June 2025 (the ECF report: company 1; the analysis: every company).
const char* const kDe = "2025-06-01 00:00:00";
// The native statements read up to this date plus one day, exclusive, so every sale of June 30
// counts. Example: 2025-06-30 18:00 is before 2025-07-01 00:00.
const char* const kAte = "2025-06-30 00:00:00";

// Zero in CODIGO_EMPRESA asks for every company. The native analysis statements treat $1 = 0 the
// same way, while the ECF statements always filter on a company.
Params periodo(int empresa)
{
    const QDateTime de = QDateTime::fromString(QLatin1String(kDe), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime ate = QDateTime::fromString(QLatin1String(kAte), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {{QStringLiteral("CODIGO_EMPRESA"), empresa, ParamType::Integer},
            {QStringLiteral("CODIGO_PDV"), 0, ParamType::Integer},
            {QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 0, ParamType::Integer},
            {QStringLiteral("CODIGO_USUARIO"), 0, ParamType::Integer},
            {QStringLiteral("DATA_INICIAL"), de, ParamType::DateTime},
            {QStringLiteral("DATA_FINAL"), ate, ParamType::DateTime}};
}

// The ECF sales of the view V_VENDA_ECF with the payments of each, the
// period taken on the column itself (the day's sales up to midnight of the
// last day) so that an index on the emission date could serve.
#define VENDAS_ECF_PAGAMENTOS                                                                                           \
    "  FROM \"VORTA_FIS\".\"NOTA_SAIDA\" ns "                                                                           \
    "  JOIN \"VORTA_FIN\".\"PDV\" p ON p.\"SEQUENCIAL_PDV\" = ns.\"SEQUENCIAL_PDV\" "                                   \
    "  JOIN \"VORTA_FIS\".\"EMPRESA\" e ON e.\"CODIGO_EMPRESA\" = ns.\"CODIGO_EMPRESA\" "                               \
    "  LEFT JOIN \"VORTA_PDV\".\"USUARIO\" u ON u.\"ID_USUARIO\" = ns.\"ID_USUARIO\" "                                  \
    "  LEFT JOIN \"VORTA_FIN\".\"CLIENTE\" c ON c.\"CODIGO_CLIENTE\" = ns.\"CODIGO_CLIENTE\" "                          \
    "  JOIN \"VORTA_PDV\".\"FORMA_PAGAMENTO_VENDA\" fpv ON fpv.\"SEQUENCIAL_NOTA_SAIDA\" = ns.\"SEQUENCIAL_NOTA_SAIDA\" " \
    "  JOIN \"VORTA_PDV\".\"FORMA_PAGAMENTO\" fp ON fp.\"ID_FORMA_PAGAMENTO\" = fpv.\"ID_FORMA_PAGAMENTO\" "            \
    " WHERE ns.\"SITUACAO\" = 'N' AND ns.\"CODIGO_EMPRESA\" = $1::numeric "                                             \
    "   AND ns.\"DATA_EMISSAO\" >= $2::timestamp AND ns.\"DATA_EMISSAO\" < $3::timestamp + interval '1 day' "

// $1 is the company, $2 and $3 the bounds, in the order roda binds them. usuario_conectado reads
// the session setting rg.user; with missing_ok set to true, it gives null instead of failing when
// the setting is absent.
const char* const kNativoDetalhe =
    "SELECT ns.\"CODIGO_EMPRESA\" || ' - ' || e.\"RAZAO_SOCIAL\" p_empresa, '< Todos >' p_ponto_venda, "
    "       '< Todas >' p_forma_pagamento, '< Todos >' p_usuario, "
    "       to_char($2::timestamp, 'DD/MM/YYYY') || ' à ' || to_char($3::timestamp, 'DD/MM/YYYY') p_periodo, "
    "       ns.\"SEQUENCIAL_NOTA_SAIDA\", current_setting('rg.user', true) usuario_conectado, p.\"CODIGO_PDV\", p.\"NOME_PDV\", "
    "       ns.\"NUMERO_DOCUMENTO\" cupom, date_trunc('day', ns.\"DATA_EMISSAO\") data_emissao, "
    "       coalesce(ns.\"ID_USUARIO\", 0) codigo_usuario, ns.\"USUARIO_CRIACAO\", u.\"NOME\" nome_usuario, ns.\"CODIGO_CLIENTE\", "
    "       c.\"RAZAO_SOCIAL\" razao_social_cliente, fp.\"CODIGO_FORMA_PAGAMENTO\", fp.\"DESCRICAO\" descricao_forma_pagamento, "
    "       fpv.\"VALOR\", ns.\"NUMERO_DOCUMENTO\" documento "
    VENDAS_ECF_PAGAMENTOS
    " GROUP BY ns.\"SEQUENCIAL_NOTA_SAIDA\", p.\"SEQUENCIAL_PDV\", e.\"CODIGO_EMPRESA\", u.\"ID_USUARIO\", c.\"CODIGO_CLIENTE\", "
    "          fp.\"ID_FORMA_PAGAMENTO\", fpv.\"VALOR\" "
    " ORDER BY p.\"CODIGO_PDV\", fp.\"CODIGO_FORMA_PAGAMENTO\", ns.\"NUMERO_DOCUMENTO\"";

// This uses the same per-sale arithmetic as the SQLite summary: the first payment of a type other
// than 4 or 6, ordered by type, is reduced by the other such payments minus the sale's titles, and
// a negative result falls back to the original value.
const char* const kNativoResumo =
    "SELECT x.descricao_forma_pagamento, sum(CASE WHEN x.valor < 0 THEN x.valor_original ELSE x.valor END) valor FROM ("
    "  SELECT fp.\"DESCRICAO\" descricao_forma_pagamento,"
    "         CASE WHEN fp.\"TIPO_PAGAMENTO\" NOT IN (4, 6) AND row_number() OVER (PARTITION BY ns.\"SEQUENCIAL_NOTA_SAIDA\""
    "                   ORDER BY fp.\"TIPO_PAGAMENTO\") = 1"
    "              THEN fpv.\"VALOR\" - coalesce((SELECT sum(fpv2.\"VALOR\") FROM \"VORTA_PDV\".\"FORMA_PAGAMENTO_VENDA\" fpv2"
    "                                               JOIN \"VORTA_PDV\".\"FORMA_PAGAMENTO\" fp2"
    "                                                 ON fp2.\"ID_FORMA_PAGAMENTO\" = fpv2.\"ID_FORMA_PAGAMENTO\""
    "                                             WHERE fpv2.\"SEQUENCIAL_NOTA_SAIDA\" = ns.\"SEQUENCIAL_NOTA_SAIDA\""
    "                                               AND fp2.\"TIPO_PAGAMENTO\" NOT IN (4, 6))"
    "                                         - (SELECT sum(ttr.\"VALOR_LIQUIDO\") FROM \"VORTA_FIN\".\"TRANSACAO_TITULO_RECEBER\" ttr"
    "                                              JOIN \"VORTA_FIN\".\"TITULO_RECEBER\" tr"
    "                                                ON tr.\"SEQUENCIAL_TITULO_RECEBER\" = ttr.\"SEQUENCIAL_TITULO_RECEBER\""
    "                                              JOIN \"VORTA_FIN\".\"RELACIONAMENTO_TITULO_RECEBER\" rtr"
    "                                                ON rtr.\"SEQUENCIAL_TITULO_RECEBER\" = tr.\"SEQUENCIAL_TITULO_RECEBER\""
    "                                             WHERE tr.\"DATA_EMISSAO\" = tr.\"DATA_VENCIMENTO_ORIGINAL\""
    "                                               AND rtr.\"SEQUENCIAL_NOTA_SAIDA\" = ns.\"SEQUENCIAL_NOTA_SAIDA\"), 0)"
    "              ELSE fpv.\"VALOR\" END valor,"
    "         fpv.\"VALOR\" valor_original"
    VENDAS_ECF_PAGAMENTOS
    "   GROUP BY ns.\"SEQUENCIAL_NOTA_SAIDA\", fp.\"ID_FORMA_PAGAMENTO\", fpv.\"VALOR\") x "
    "GROUP BY x.descricao_forma_pagamento ORDER BY x.descricao_forma_pagamento";

// The receipts of the period's coupons, per payment kind (the sales
// analysis); `porEmpresa` adds the company as the first column and groups by it.
#define ANALISE_SOMAS                                                                                                          \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '01' THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) dinheiro, "                  \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '02' THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) cheque, "                    \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '03' THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) credito, "                   \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '04' THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) debito, "                    \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '05' AND p.\"TIPO_PAGAMENTO\" = 4 THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) convenio, " \
    "sum(CASE WHEN p.\"TIPO_PAGAMENTO\" = 7 THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) ticket, "                                \
    "sum(CASE WHEN p.\"TIPO_PAGAMENTO\" = 8 THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) voucher, "                               \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '15' THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) boleto, "                    \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '17' THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) pix, "                       \
    "sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" = '05' AND p.\"TIPO_PAGAMENTO\" = 11 THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) aprazo "
// Shared filters of the analysis: the company when $1 is not zero, only companies for which the
// permission function returns 1, the period, the coupon situations taken, and receipts that are
// manual (a null origin counts as manual) or TEF receipts without a 'CNC' operation.
#define ANALISE_CUPONS                                                                                                         \
    "  FROM \"VORTA_PDV\".\"CUPOM\" c "                                                                                        \
    "  JOIN \"VORTA_PDV\".\"CUPOM_RECEBIMENTO\" r ON r.\"ID_CUPOM\" = c.\"ID_CUPOM\" "                                         \
    "  JOIN \"VORTA_PDV\".\"FORMA_PAGAMENTO\" p ON p.\"ID_FORMA_PAGAMENTO\" = r.\"ID_FORMA_PAGAMENTO\" "                       \
    " WHERE ($1::numeric = 0 OR c.\"CODIGO_EMPRESA\" = $1::numeric) "                                                          \
    "   AND c.\"CODIGO_EMPRESA\" IN (SELECT ep.\"CODIGO_EMPRESA\" FROM \"VORTA_FIS\".\"EMPRESA\" ep "                          \
    "                                 WHERE \"VORTA\".\"PERMISSAO_EMPRESA\"(ep.\"CODIGO_EMPRESA\") = 1) "                      \
    "   AND c.\"CRIACAO_DATA\" >= $2::timestamp AND c.\"CRIACAO_DATA\" < $3::timestamp + interval '1 day' "                    \
    "   AND (c.\"SITUACAO\" = 'A' OR (c.\"SITUACAO\" = 'D' AND c.\"TIPO_EMISSAO_NFCE\" = 9)) "                                 \
    "   AND (coalesce(r.\"ORIGEM\", 'M') = 'M' OR (r.\"ORIGEM\" = 'T' AND NOT EXISTS ("                                        \
    "        SELECT 1 FROM \"VORTA_PDV\".\"TEF_OPERACAO\" t "                                                                  \
    "         WHERE t.\"TEF_TIPO\" = 'CNC' AND t.\"ID_CUPOM_RECEBIMENTO\" = r.\"ID_CUPOM_RECEBIMENTO\"))) "

// There is no GROUP BY, so this always yields exactly one row. The total adds the ten sums.
const char* const kNativoGeral =
    "SELECT dinheiro, cheque, credito, debito, convenio, ticket, voucher, boleto, pix, aprazo, "
    "       dinheiro + cheque + credito + debito + convenio + ticket + voucher + boleto + pix + aprazo total "
    "  FROM (SELECT " ANALISE_SOMAS ANALISE_CUPONS ") s";

// total sums its own list of codes and types rather than adding the ten columns. The LEFT JOIN
// keeps a company code that has no EMPRESA row, with a null name. Rows are ordered by that total,
// largest first.
const char* const kNativoResumoLojas =
    "SELECT e.\"CODIGO_EMPRESA\" || ' - ' || e.\"NOME_FANTASIA\" empresa, "
    "       s.dinheiro, s.cheque, s.credito, s.debito, s.convenio, s.ticket, s.voucher, s.pix, s.boleto, s.aprazo, s.total "
    "  FROM (SELECT c.\"CODIGO_EMPRESA\" codigo, " ANALISE_SOMAS ", "
    "               sum(CASE WHEN p.\"CODIGO_FORMA_PGTO_SEFAZ\" IN ('01','02','03','04','05','15','17') OR p.\"TIPO_PAGAMENTO\" IN (7, 8) "
    "                        THEN coalesce(r.\"VALOR\", 0) ELSE 0 END) total "
    ANALISE_CUPONS " GROUP BY c.\"CODIGO_EMPRESA\") s "
    "  LEFT JOIN \"VORTA_FIS\".\"EMPRESA\" e ON e.\"CODIGO_EMPRESA\" = s.codigo "
    " ORDER BY s.total DESC";

// The hand-written side: libpq on the same database, each value read into a
// QVariant as a program laying out the report keeps it.
struct Nativo {
    Pg pg;
    explicit Nativo(const QString& db, const QString& user) : pg(db)
    {
        // The session setting is set with is_local false, so it lasts beyond the first
        // transaction. The detail's usuario_conectado then reads the same user the engine
        // reported.
        if (pg.ok()) pg.value(QStringLiteral("SELECT set_config('rg.user', $1, false)"), {user.toUtf8()});
    }
    // Runs a statement over the month; its rows, or an error text in `erro`.
    std::vector<std::vector<QVariant>> roda(const char* sql, int empresa, QString* erro)
    {
        // Every native statement takes exactly these three binds as text: company, start and end.
        const QByteArray e = QByteArray::number(empresa);
        const char* binds[] = {e.constData(), kDe, kAte};
        PGresult* r = PQexecParams(pg.conn, sql, 3, nullptr, binds, nullptr, nullptr, 0);
        std::vector<std::vector<QVariant>> linhas;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            *erro = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            return linhas;
        }
        const int n = PQntuples(r), ncol = PQnfields(r);
        // The column types are read once per result and used for every row.
        std::vector<Oid> tipos(static_cast<size_t>(ncol));
        for (int j = 0; j < ncol; ++j) tipos[size_t(j)] = PQftype(r, j);
        linhas.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            std::vector<QVariant> linha;
            linha.reserve(size_t(ncol));
            for (int j = 0; j < ncol; ++j) {
                if (PQgetisnull(r, i, j)) {
                    linha.emplace_back();
                    continue;
                }
                const char* v = PQgetvalue(r, i, j);
                switch (tipos[size_t(j)]) {
                case 20: case 21: case 23: linha.emplace_back(QByteArray::fromRawData(v, PQgetlength(r, i, j)).toLongLong()); break;   // int8, int2, int4
                case 700: case 701: linha.emplace_back(QByteArray::fromRawData(v, PQgetlength(r, i, j)).toDouble()); break;           // float4, float8
                // Numeric text with a point becomes a double and any other numeric becomes an
                // integer. Example: "12.50" gives 12.5 and "42" gives 42. This keeps whole sums
                // comparable with the engine's integers.
                case 1700: {   // numeric: whole numbers as integers
                    const QByteArray b = QByteArray::fromRawData(v, PQgetlength(r, i, j));
                    if (b.contains('.')) linha.emplace_back(b.toDouble());
                    else linha.emplace_back(b.toLongLong());
                    break;
                }
                case 1114: linha.emplace_back(QDateTime::fromString(QString::fromLatin1(v), Qt::ISODate)); break;   // timestamp
                // Any other type is kept as UTF-8 text with its exact length.
                default: linha.emplace_back(QString::fromUtf8(v, PQgetlength(r, i, j)));
                }
            }
            linhas.push_back(std::move(linha));
        }
        PQclear(r);
        return linhas;
    }
};

// One statement measured in two forms, under a name that prefixes its counters.
struct Consulta {
    const char* nome;
    QString motor;         // the Oracle text the report sends
    const char* nativo;    // the hand-written PostgreSQL text
    bool valores = false;  // the rows must hold the same values (a short, fully ordered result)
};

// The first cell in which two results differ ("" when none): numbers to the
// cent, other values as texts.
QString diferenca(const std::vector<std::vector<QVariant>>& a, const std::vector<std::vector<QVariant>>& b)
{
    // Only the rows and columns both results have are walked. compara checks the row counts first,
    // so missing rows are caught there.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (size_t j = 0; j < a[i].size() && j < b[i].size(); ++j) {
            const QVariant& x = a[i][j];
            const QVariant& y = b[i][j];
            bool nx = false, ny = false;
            const double dx = x.toDouble(&nx), dy = y.toDouble(&ny);
            // Two nulls match. When both cells read as numbers, they match if they differ by less
            // than half a cent. Example: 10.004 and 10 match, 10.01 and 10 do not. Otherwise the
            // text forms are compared.
            const bool igual = (x.isNull() && y.isNull()) || (nx && ny ? std::abs(dx - dy) < 0.005 : x.toString() == y.toString());
            if (!igual) return QStringLiteral("row %1, column %2: %3 / %4").arg(i + 1).arg(j + 1).arg(x.toString(), y.toString());
        }
        // The column count is checked after the shared cells, so a value difference in a row is
        // reported before a width difference.
        if (a[i].size() != b[i].size()) return QStringLiteral("row %1: %2 / %3 columns").arg(i + 1).arg(a[i].size()).arg(b[i].size());
    }
    return QString();
}

// Runs each statement through the engine and natively, per iteration; the
// counters engine_ms, native_ms, ratio and each statement's own times.
void compara(benchmark::State& state, const std::vector<Consulta>& consultas, int empresa)
{
    QString why;
    const QString db = salesServerDatabase(&why);
    if (db.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    std::unique_ptr<Connection> c;
    try {
        c = rg::erp::open(cluster()->location(db));
    } catch (const Error& e) {
        state.SkipWithError(e.message().toUtf8().constData());
        return;
    }
    // The engine's user name is read here and handed to the native side for usuario_conectado.
    const QString user = c->query(QStringLiteral("SELECT USER FROM DUAL")).rows[0][0].toString();
    Nativo nativo(db, user);
    if (!nativo.pg.ok()) {
        state.SkipWithError(nativo.pg.error().toUtf8().constData());
        return;
    }
    const Params p = periodo(empresa);
    if (!qgetenv("RG_BENCH_SHOW_SQL").isEmpty())
        for (const Consulta& q : consultas) std::fprintf(stderr, "-- %s\n%s\n\n", q.nome, qPrintable(c->translate(q.motor)));
    std::vector<double> motorNs(consultas.size()), nativoNs(consultas.size());
    std::vector<size_t> linhas(consultas.size());
    // One pass runs every statement once on each side. Row counts, and values where asked, are
    // checked on every pass, including the warm-up; only passes with medir set add to the totals.
    auto passo = [&](bool medir) -> bool {
        for (size_t k = 0; k < consultas.size(); ++k) {
            QElapsedTimer t;
            t.start();
            ResultSet r;
            try {
                r = c->query(consultas[k].motor, p);
            } catch (const Error& e) {
                state.SkipWithError((QLatin1String(consultas[k].nome) + QStringLiteral(": ") + e.message()).toUtf8().constData());
                return false;
            }
            const double m = double(t.nsecsElapsed());
            t.restart();
            QString erro;
            const auto n = nativo.roda(consultas[k].nativo, empresa, &erro);
            const double nt = double(t.nsecsElapsed());
            // This keeps the native rows from being optimized away.
            benchmark::DoNotOptimize(n.data());
            if (!erro.isEmpty()) {
                state.SkipWithError((QLatin1String(consultas[k].nome) + QStringLiteral(" (native): ") + erro).toUtf8().constData());
                return false;
            }
            // Equal row counts are required of every statement. The cell-by-cell comparison runs
            // only where valores is set.
            if (n.size() != r.rows.size()) {
                state.SkipWithError(QStringLiteral("%1: the engine gives %2 rows, the native statement %3")
                                        .arg(QLatin1String(consultas[k].nome)).arg(r.rows.size()).arg(n.size()).toUtf8().constData());
                return false;
            }
            if (consultas[k].valores) {
                if (const QString d = diferenca(r.rows, n); !d.isEmpty()) {
                    state.SkipWithError((QLatin1String(consultas[k].nome) + QStringLiteral(": engine / native differ at ") + d).toUtf8().constData());
                    return false;
                }
            }
            if (medir) {
                motorNs[k] += m;
                nativoNs[k] += nt;
                linhas[k] = n.size();
            }
        }
        return true;
    };
    // The warm-up pass fills server and client caches and already fails the benchmark if the two
    // sides disagree.
    if (!passo(false)) return;   // warm both sides
    for (auto _ : state) {
        // The iteration time is the engine time of this pass alone, taken as the growth of the
        // summed engine totals.
        const double antes = std::accumulate(motorNs.begin(), motorNs.end(), 0.0);
        if (!passo(true)) return;
        state.SetIterationTime((std::accumulate(motorNs.begin(), motorNs.end(), 0.0) - antes) / 1e9);
    }
    const double it = double(state.iterations());
    double motor = 0, nat = 0;
    for (size_t k = 0; k < consultas.size(); ++k) {
        motor += motorNs[k];
        nat += nativoNs[k];
        const std::string nome = consultas[k].nome;
        state.counters[nome + "_rows"] = double(linhas[k]);
        state.counters[nome + "_engine_ms"] = motorNs[k] / 1e6 / it;
        state.counters[nome + "_native_ms"] = nativoNs[k] / 1e6 / it;
    }
    state.counters["engine_ms"] = motor / 1e6 / it;
    state.counters["native_ms"] = nat / 1e6 / it;
    // A ratio above 1 means the engine is slower across all statements together. It is 0 when no
    // native time was recorded.
    state.counters["ratio"] = nat > 0 ? motor / nat : 0;
}

// The ECF sales report of June 2025, company 1: detail and summary.
void BM_ServerEcfVendas(benchmark::State& state)
{
    // The detail is checked by row count only. The summary is a short result that is also compared
    // value by value.
    compara(state,
            {{"detail", QString::fromUtf8(rg::reports::sql::kRelatorioVendasECF), kNativoDetalhe},
             {"summary", QString::fromUtf8(rg::reports::sql::kResumoFormasPagamento), kNativoResumo, true}},
            1);
}

// The sales analysis of June 2025, every company: general totals and the
// totals per company.
void BM_ServerAnaliseVenda(benchmark::State& state)
{
    // Company 0 runs the analysis over every permitted company, and both results are compared
    // value by value.
    compara(state,
            {{"general", QString::fromUtf8(rg::reports::sql::kRelatorioGeral), kNativoGeral, true},
             {"per_company", QString::fromUtf8(rg::reports::sql::kRelatorioResumo), kNativoResumoLojas, true}},
            0);
}

// ------------------------------------------------------ (b) saving at once

const char* const kSalvaForma =
    "UPDATE VORTA_PDV.FORMA_PAGAMENTO SET DESCRICAO = :DESCRICAO, ATIVO = :ATIVO WHERE ID_FORMA_PAGAMENTO = :ID_FORMA_PAGAMENTO";
// The statements are in the engine's dialect with named binds, so every save goes through the
// engine as a program would send it.
const char* const kLeContador = "SELECT N FROM VORTA_FIN.CONTADOR_GRAVACAO WHERE ID = :ID";
// The increment only applies when N still holds the value that was read. If another program
// changed N since then, the WHERE matches no row and the update reports 0 rows.
const char* const kIncrementa = "UPDATE VORTA_FIN.CONTADOR_GRAVACAO SET N = N + 1 WHERE ID = :ID AND N = :OLD_N";
const int kIdContador = 1;

// One saving program (started by BM_ServerGravacoes): says "ready", waits
// for a line on its input, saves `saves` times, then writes
// "done <increments> <retries>" (or "error <text>") and ends.
int gravador(const QString& location, int forma, int saves)
{
    // The parent reads this stdout line by line, so each line is flushed or finished before the
    // parent waits on it.
    QTextStream out(stdout);
    try {
        // Connecting happens before "ready", so connection time stays outside the parent's timing.
        auto c = rg::erp::open(location);
        out << "ready\n";
        out.flush();
        std::string go;
        std::getline(std::cin, go);
        long long incrementos = 0, tentativas = 0;
        for (int i = 0; i < saves; ++i) {
            // Each save is one transaction holding the form update and the counter increment, so
            // both commit together.
            c->begin();
            const long long m = c->execute(QString::fromLatin1(kSalvaForma),
                                           {{QStringLiteral("DESCRICAO"), QStringLiteral("FORMA %1 GRAVACAO %2").arg(forma).arg(i)},
                                            {QStringLiteral("ATIVO"), i % 2, ParamType::Integer},
                                            {QStringLiteral("ID_FORMA_PAGAMENTO"), forma, ParamType::Integer}});
            // Exactly one row is expected, since each program updates its own form id.
            if (m != 1) throw Error(0, QStringLiteral("the payment form %1 was not saved (%2 rows)").arg(forma).arg(m));
            // The counter is read and the increment tried until exactly one row changes. Example:
            // a program reads 41, another commits 42 first, the update matches 0 rows and counts
            // one retry, then the read gives 42 and the update sets 43.
            for (;;) {
                const ResultSet r = c->query(QString::fromLatin1(kLeContador), {{QStringLiteral("ID"), kIdContador, ParamType::Integer}});
                if (r.rows.size() != 1) throw Error(0, QStringLiteral("no counter row"));
                const long long n = c->execute(QString::fromLatin1(kIncrementa),
                                               {{QStringLiteral("ID"), kIdContador, ParamType::Integer},
                                                {QStringLiteral("OLD_N"), r.rows[0][0].toLongLong(), ParamType::Integer}});
                if (n == 1) {
                    ++incrementos;
                    break;
                }
                ++tentativas;   // another program incremented it first
            }
            // Committing releases the counter row lock taken by the update, which lets waiting
            // programs go on.
            c->commit();
        }
        // The parent sums these two numbers and checks the increments against the counter.
        out << "done " << incrementos << ' ' << tentativas << '\n';
    } catch (const Error& e) {
        // On failure the program reports the engine's message and exits with status 1.
        out << "error " << e.message() << '\n';
        return 1;
    }
    return 0;
}

// The database of the saving programs: the ERP schema, the payment forms
// 1001.. (one per program) and the counter row. Its location, empty with
// the reason in `why`.
QString gravacoesDatabase(int processos, QString* why)
{
    if (!cluster()) {
        *why = QStringLiteral("PostgreSQL cannot run here");
        return QString();
    }
    const QString db = QStringLiteral("rg_saves");
    {
        Pg admin(QStringLiteral("postgres"));
        // The database is dropped and made anew on every run, so the counter starts at 0 and the
        // form ids 1001 and up are free.
        admin.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    }
    if (!cluster()->createDatabase(db, why)) return QString();
    const QString location = cluster()->location(db);
    try {
        auto c = rg::erp::open(location);
        rg::schema::install(*c, false);
        // The counter table is created through the engine in its own dialect.
        c->execute(QStringLiteral("CREATE TABLE VORTA_FIN.CONTADOR_GRAVACAO (ID NUMBER(6) NOT NULL, N NUMBER(12) NOT NULL, "
                                  "CONSTRAINT PK_CONTADOR_GRAVACAO PRIMARY KEY (ID))"));
        c->begin();
        // These rows hold the values 1, 10 and '01' that every inserted payment form points at.
        c->execute(QStringLiteral("INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')"));
        c->execute(QStringLiteral("INSERT INTO VORTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (10, 'BAIXA BANCO', 'B', 1)"));
        c->execute(QStringLiteral("INSERT INTO VORTA_FIN.MEIO_PAGAMENTO_NFE (CODIGO, DESCRICAO) VALUES ('01', 'Dinheiro')"));
        // There is one form per program, with id 1000 plus its number. Example: 8 programs get ids
        // 1001 to 1008 and codes 1 to 8.
        for (int i = 1; i <= processos; ++i)
            c->execute(QStringLiteral("INSERT INTO VORTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PAGAMENTO, DESCRICAO, "
                                      "TIPO_PAGAMENTO, ATIVO, ID_ESPECIE_COBRANCA, CODIGO_TIPO_BAIXA, CODIGO_FORMA_PGTO_SEFAZ, "
                                      "INCLUIR_NO_FECHAMENTO) VALUES (:ID, :CODIGO, :DESCRICAO, 1, 1, 1, 10, '01', 1)"),
                       {{QStringLiteral("ID"), 1000 + i, ParamType::Integer},
                        {QStringLiteral("CODIGO"), i, ParamType::Integer},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("FORMA %1").arg(i)}});
        // The single counter row starts at 0. All programs increment this same row.
        c->execute(QStringLiteral("INSERT INTO VORTA_FIN.CONTADOR_GRAVACAO (ID, N) VALUES (:ID, 0)"),
                   {{QStringLiteral("ID"), kIdContador, ParamType::Integer}});
        c->commit();
    } catch (const Error& e) {
        *why = QStringLiteral("the database of the saving programs could not be made: ") + e.message();
        return QString();
    }
    return location;
}

void BM_ServerGravacoes(benchmark::State& state)
{
    const int processos = int(rg::bench::envNumber("RG_BENCH_PROCESSES", 8));
    const int saves = int(rg::bench::envNumber("RG_BENCH_SAVES", 200));
    QString why;
    const QString location = gravacoesDatabase(processos, &why);
    if (location.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    // This separate engine connection reads the counter and checks the forms after each iteration.
    auto c = rg::erp::open(location);
    // .at() throws when the counter row is missing, instead of reading a row that isn't there.
    auto contador = [&] {
        return c->query(QString::fromLatin1(kLeContador), {{QStringLiteral("ID"), kIdContador, ParamType::Integer}}).rows.at(0).at(0).toLongLong();
    };
    double segundos = 0;
    long long total = 0, retries = 0;
    for (auto _ : state) {
        // The database keeps its rows across iterations, so the counter keeps growing. Each
        // iteration is judged by how much it moved.
        const long long antes = contador();
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int i = 1; i <= processos; ++i) {
            auto p = std::make_unique<QProcess>();
            // The programs' stderr passes straight through, so their engine errors show on the
            // console.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The same binary is started in saver mode with the location, its form id and the
            // number of saves; main recognises exactly these four arguments.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--rg-saver"), location, QString::number(1000 + i), QString::number(saves)});
            ps.push_back(std::move(p));
        }
        // every program connected before the clock starts
        QString erro;
        // Waiting stops at the first failure, so one program that never starts does not cost a
        // 60-second wait for each of the others.
        for (auto& p : ps) {
            while (erro.isEmpty() && !p->canReadLine()) {
                if (!p->waitForReadyRead(60000)) erro = QStringLiteral("a saving program did not start: ") + p->errorString();
            }
            if (erro.isEmpty()) {
                const QString linha = QString::fromUtf8(p->readLine()).trimmed();
                // Any first line other than "ready", such as an error line, becomes the error
                // text.
                if (linha != QLatin1String("ready")) erro = linha;
            }
        }
        QElapsedTimer t;
        t.start();
        // QProcess sends what is written only while one waits on that
        // process: every program gets its line before any is waited for
        for (auto& p : ps) p->write("go\n");
        // The bytes are flushed to every program before the first waitForFinished, so none sits
        // waiting for its line while another is being waited on.
        for (auto& p : ps) p->waitForBytesWritten(10000);
        long long incrementos = 0;
        for (auto& p : ps) {
            // Waiting on each program in turn is enough because they all run at once. The clock
            // stops after the last one ends.
            if (!p->waitForFinished(600000)) erro = QStringLiteral("a saving program did not end");
            // The rest of the output is the final line: "done <increments> <retries>" on success.
            const QStringList linha = QString::fromUtf8(p->readAll()).trimmed().split(u' ');
            if (linha.value(0) != QLatin1String("done")) {
                if (erro.isEmpty()) erro = linha.join(u' ');
                continue;
            }
            incrementos += linha.value(1).toLongLong();
            retries += linha.value(2).toLongLong();
        }
        // The measured time runs from releasing the programs to the last one finishing.
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!erro.isEmpty()) {
            // After an error every program is killed, so none keeps holding locks in the next run.
            for (auto& p : ps) p->kill(), p->waitForFinished(5000);
            state.SkipWithError(erro.toUtf8().constData());
            return;
        }
        const long long depois = contador();
        // No lost increment means the counter moved by exactly the increments reported, and those
        // equal programs times saves. Example: 8 times 200 is 1600.
        if (depois - antes != incrementos || incrementos != (long long)processos * saves) {
            state.SkipWithError(QStringLiteral("increments lost: the counter moved by %1, the programs made %2 of %3")
                                    .arg(depois - antes).arg(incrementos).arg((long long)processos * saves).toUtf8().constData());
            return;
        }
        // and each program's own row holds its last save
        for (int i = 1; i <= processos; ++i) {
            // Each program's last save wrote its own id and the last index. Example: with 200
            // saves, form 1001 must read 'FORMA 1001 GRAVACAO 199'.
            const ResultSet r = c->query(QStringLiteral("SELECT DESCRICAO FROM VORTA_PDV.FORMA_PAGAMENTO WHERE ID_FORMA_PAGAMENTO = :ID"),
                                         {{QStringLiteral("ID"), 1000 + i, ParamType::Integer}});
            const QString esperado = QStringLiteral("FORMA %1 GRAVACAO %2").arg(1000 + i).arg(saves - 1);
            if (r.rows.size() != 1 || r.rows[0][0].toString() != esperado) {
                state.SkipWithError(QStringLiteral("the payment form %1 does not hold its last save").arg(1000 + i).toUtf8().constData());
                return;
            }
        }
        // Time and saves are added only for iterations that passed every check.
        segundos += s;
        total += incrementos;
        state.SetIterationTime(s);
    }
    state.counters["processes"] = processos;
    state.counters["saves"] = double(total);
    // saves_per_s uses the totals over all iterations. Example: 1600 saves in 4 seconds gives 400.
    state.counters["saves_per_s"] = segundos > 0 ? double(total) / segundos : 0;
    state.counters["retries"] = double(retries);
}

} // namespace

// A fixed number of iterations keeps these slow server runs short. Loading or checking the sales
// database happens inside the first run, before its timed loop.
BENCHMARK(BM_ServerEcfVendas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ServerAnaliseVenda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ServerGravacoes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The application object exists before the mode is chosen, because both the saver and the
    // benchmarks use Qt facilities that need it.
    QCoreApplication app(argc, argv);
    // In saver mode this process only saves and exits; it never starts the benchmark library.
    if (argc == 5 && QByteArray(argv[1]) == "--rg-saver")
        return gravador(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
