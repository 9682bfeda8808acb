// The ECF sales report ("ecf-vendas") for one month of a large generated shop
// history:
//   (a) its two statements through the engine beside hand-written SQLite
//       statements that give the same rows, both keeping the rows in memory
//       (ratio engine / native);
//   (b) the whole run of the command - selection screen, lookups, both
//       statements, layout and PDF - beside the two statements alone.
//
//   RG_BENCH_PAYMENTS   payment rows to generate (default 1,000,000)
//   RG_BENCH_DB         where to keep the generated database (reused when present)
#include "bench_data.h"
#include "data/database.h"
#include "reports/report_command.h"
#include "reports/sales_report_sql.h"
#include "reports/sales_reports.h"
#include "reports/selection_fields.h"
#include "reports/tf_rvendasecfformapagamento.h"
#include "report/layout.h"
#include "report/reportdef.h"
#include "report/document.h"
#include "report/render.h"
#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

using namespace rg::sql;

namespace {

// The demo shop with about RG_BENCH_PAYMENTS payment rows over 2025.
const QString& bigDatabase()
{
    // The path is computed on the first call only, and later calls return the same string. main
    // makes that first call before any benchmark runs, so producing or finding the generated file
    // is never inside a measured iteration.
    static const QString path = rg::bench::salesDatabase("rg-bench-sales");
    return path;
}

// June 2025, company 1 (three terminals), no other filter.
const char* const kDe = "2025-06-01 00:00:00";
// Both bounds are kept as text because the native statements bind them as text. SQLite then
// compares them as strings with the view's data_emission, which is cut to 'YYYY-MM-DD 00:00:00'. A
// sale at 2025-06-30 18:00 becomes '2025-06-30 00:00:00', so BETWEEN still keeps the last day even
// though the upper bound is midnight.
const char* const kAte = "2025-06-30 00:00:00";

Params parametros()
{
    // The date is parsed with an explicit format, so the engine receives exactly the instant the
    // native side binds as text.
    const QDateTime de = QDateTime::fromString(QLatin1String(kDe), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime ate = QDateTime::fromString(QLatin1String(kAte), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {{QStringLiteral("CODIGO_EMPRESA"), 1, ParamType::Integer},
            {QStringLiteral("CODIGO_PDV"), 0, ParamType::Integer},
            {QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 0, ParamType::Integer},
            {QStringLiteral("CODIGO_USUARIO"), 0, ParamType::Integer},
            {QStringLiteral("DATA_INICIAL"), de, ParamType::DateTime},
            {QStringLiteral("DATA_FINAL"), ate, ParamType::DateTime}};
}

// The ECF sales of the view V_VENDA_ECF, written for SQLite.
#define VENDAS_ECF                                                                                                    \
    "(SELECT ns.sequencial_nota_saida, ns.codigo_empresa, e.razao_social razao_social_empresa, p.codigo_pdv, "        \
    "        p.nome_pdv, ns.numero_documento documento, substr(ns.data_emissao, 1, 10) || ' 00:00:00' data_emissao, "  \
    "        coalesce(ns.id_usuario, 0) codigo_usuario, ns.usuario_criacao, u.nome nome_usuario, ns.codigo_cliente, "  \
    "        c.razao_social razao_social_cliente "                                                                    \
    "   FROM \"VORTA_FIS.NOTA_SAIDA\" ns JOIN \"VORTA_FIN.PDV\" p ON ns.sequencial_pdv = p.sequencial_pdv "            \
    "   JOIN \"VORTA_FIS.EMPRESA\" e ON ns.codigo_empresa = e.codigo_empresa "                                         \
    "   LEFT JOIN \"VORTA_PDV.USUARIO\" u ON ns.id_usuario = u.id_usuario "                                            \
    "   LEFT JOIN \"VORTA_FIN.CLIENTE\" c ON ns.codigo_cliente = c.codigo_cliente "                                    \
    "  WHERE ns.situacao = 'N') v "

// ?1 is the company and ?2 and ?3 are the period bounds, in the order roda binds them. The GROUP
// BY folds repeated join rows of one sale, payment form and value into one row. The ORDER BY
// (terminal, form, document) is the order the report lists them in.
const char* const kNativoDetalhe =
    "SELECT v.codigo_empresa || ' - ' || v.razao_social_empresa p_empresa, '< Todos >' p_ponto_venda, "
    "       '< Todas >' p_forma_pagamento, '< Todos >' p_usuario, "
    "       strftime('%d/%m/%Y', ?2) || ' à ' || strftime('%d/%m/%Y', ?3) p_periodo, v.sequencial_nota_saida, "
    "       'RETAGUARDA' usuario_conectado, v.codigo_pdv, v.nome_pdv, v.documento cupom, v.data_emissao, v.codigo_usuario, "
    "       v.usuario_criacao, v.nome_usuario, v.codigo_cliente, v.razao_social_cliente, fp.codigo_forma_pagamento, "
    "       fp.descricao descricao_forma_pagamento, fpv.valor, v.documento "
    "  FROM " VENDAS_ECF
    "  JOIN \"VORTA_PDV.FORMA_PAGAMENTO_VENDA\" fpv ON fpv.sequencial_nota_saida = v.sequencial_nota_saida "
    "  JOIN \"VORTA_PDV.FORMA_PAGAMENTO\" fp ON fp.id_forma_pagamento = fpv.id_forma_pagamento "
    " WHERE v.data_emissao BETWEEN ?2 AND ?3 AND v.codigo_empresa = ?1 "
    " GROUP BY v.sequencial_nota_saida, fp.codigo_forma_pagamento, fp.descricao, fp.tipo_pagamento, fpv.valor "
    " ORDER BY v.codigo_pdv, fp.codigo_forma_pagamento, v.documento";

// For each sale, the first payment row ordered by tipo_pagamento whose type is not 4 or 6 has its
// value reduced by (the sale's payments of other types than 4 and 6) minus (the net value of its
// receivable titles issued on their original due date). The outer CASE puts back the original
// value when that result is negative. Example: cash 100, titles 30 gives 100 - (100 - 30) = 30.
// With no titles, the inner difference is null, so coalesce makes it 0 and the 100 stays. The rows
// are then summed per payment description.
const char* const kNativoResumo =
    "SELECT t.descricao_forma_pagamento, SUM(t.valor) valor FROM ("
    "  SELECT x.descricao_forma_pagamento, CASE WHEN x.valor < 0 THEN x.valor_original ELSE x.valor END valor FROM ("
    "    SELECT v.sequencial_nota_saida, fp.codigo_forma_pagamento, fp.descricao descricao_forma_pagamento,"
    "           CASE WHEN (fp.tipo_pagamento NOT IN (4,6)) AND (ROW_NUMBER() OVER (PARTITION BY v.sequencial_nota_saida"
    "                     ORDER BY v.sequencial_nota_saida, fp.tipo_pagamento) = 1)"
    "                THEN fpv.valor - coalesce((SELECT SUM(fpv2.valor) FROM \"VORTA_PDV.FORMA_PAGAMENTO_VENDA\" fpv2,"
    "                                                  \"VORTA_PDV.FORMA_PAGAMENTO\" fp2"
    "                                            WHERE fp2.id_forma_pagamento = fpv2.id_forma_pagamento"
    "                                              AND fpv2.sequencial_nota_saida = v.sequencial_nota_saida"
    "                                              AND fp2.tipo_pagamento <> 6 AND fp2.tipo_pagamento <> 4)"
    "                                         - (SELECT SUM(ttr.valor_liquido) FROM \"VORTA_FIN.TRANSACAO_TITULO_RECEBER\" ttr,"
    "                                                   \"VORTA_FIN.TITULO_RECEBER\" tr, \"VORTA_FIN.RELACIONAMENTO_TITULO_RECEBER\" rtr"
    "                                             WHERE ttr.sequencial_titulo_receber = tr.sequencial_titulo_receber"
    "                                               AND tr.data_emissao = tr.data_vencimento_original"
    "                                               AND tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber"
    "                                               AND rtr.sequencial_nota_saida = v.sequencial_nota_saida), 0)"
    "                ELSE fpv.valor END valor,"
    "           fpv.valor valor_original"
    "      FROM " VENDAS_ECF
    "      JOIN \"VORTA_PDV.FORMA_PAGAMENTO_VENDA\" fpv ON fpv.sequencial_nota_saida = v.sequencial_nota_saida"
    "      JOIN \"VORTA_PDV.FORMA_PAGAMENTO\" fp ON fp.id_forma_pagamento = fpv.id_forma_pagamento"
    "     WHERE v.data_emissao BETWEEN ?2 AND ?3 AND v.codigo_empresa = ?1"
    "     GROUP BY v.sequencial_nota_saida, fp.codigo_forma_pagamento, fp.descricao, fp.tipo_pagamento, fpv.valor) x) t "
    "GROUP BY t.descricao_forma_pagamento ORDER BY t.descricao_forma_pagamento";

// The hand-written side opens its own read-only SQLite connection to the same file as the engine.
// Both statements are prepared once and reused on every iteration, so preparing them is never
// timed.
struct Nativo {
    sqlite3* db = nullptr;
    sqlite3_stmt* detalhe = nullptr;
    sqlite3_stmt* resumo = nullptr;
    QString erro;
    Nativo()
    {
        sqlite3_open_v2(bigDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // When either statement fails to prepare, erro holds SQLite's message and the benchmark
        // skips instead of stepping a null statement.
        if (sqlite3_prepare_v2(db, kNativoDetalhe, -1, &detalhe, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, kNativoResumo, -1, &resumo, nullptr) != SQLITE_OK)
            erro = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // The statements are finalized before the connection is closed. sqlite3_finalize accepts a
    // null statement, so this also holds after a failed prepare.
    ~Nativo()
    {
        sqlite3_finalize(detalhe);
        sqlite3_finalize(resumo);
        sqlite3_close(db);
    }
    // One value of a row held in memory, as a hand-written program keeps it.
    using Valor = std::variant<std::monostate, long long, double, std::string>;
    // Runs a statement over the month and keeps its rows in memory, as the
    // engine does (a report lays out rows it holds); the row count. With
    // `soPassos` the rows are stepped through without reading any value.
    size_t roda(sqlite3_stmt* s, bool soPassos = false)
    {
        // The three binds are set again on every call. reset keeps bindings, so this only matters
        // the first time, but it keeps each call self-contained. SQLITE_STATIC fits because kDe
        // and kAte are string literals that live for the whole program.
        sqlite3_bind_int(s, 1, 1);
        sqlite3_bind_text(s, 2, kDe, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, kAte, -1, SQLITE_STATIC);
        const int ncol = sqlite3_column_count(s);
        std::vector<std::vector<Valor>> linhas;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // In step-only mode an empty row is still pushed, so the returned count stays
            // comparable with the engine's row count while no value is read.
            if (soPassos) {
                linhas.emplace_back();
                continue;
            }
            std::vector<Valor> linha;
            linha.reserve(size_t(ncol));
            for (int i = 0; i < ncol; ++i) {
                // The variant alternative is chosen from each cell's own storage class, not the
                // column's declared type, so one column can hold different alternatives in
                // different rows.
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER: linha.emplace_back(static_cast<long long>(sqlite3_column_int64(s, i))); break;
                case SQLITE_FLOAT: linha.emplace_back(sqlite3_column_double(s, i)); break;
                case SQLITE_NULL: linha.emplace_back(); break;
                // TEXT and BLOB cells both land here and are copied as bytes with their exact
                // length, which keeps embedded zero bytes.
                default:
                    linha.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                   size_t(sqlite3_column_bytes(s, i))));
                }
            }
            linhas.push_back(std::move(linha));
        }
        // This keeps the held rows from being optimized away, so the measured time includes
        // building them.
        benchmark::DoNotOptimize(linhas.data());
        // The reset lets the next call run the statement again from its first row. The bindings
        // stay in place.
        sqlite3_reset(s);
        return linhas.size();
    }
};

// (a) the two statements through the engine beside the native ones.
void BM_EcfVendasConsultas(benchmark::State& state)
{
    // The engine connection is opened on the same generated file that the native side reads.
    auto c = rg::erp::open(bigDatabase());
    Nativo nativo;
    if (!nativo.erro.isEmpty()) {
        state.SkipWithError(nativo.erro.toUtf8().constData());
        return;
    }
    // These are the report's own statement texts, passed to the engine unchanged, so the engine
    // does its own translation work inside the timing.
    const QString detalhe = QString::fromUtf8(rg::reports::sql::kRelatorioVendasECF);
    const QString resumo = QString::fromUtf8(rg::reports::sql::kResumoFormasPagamento);
    const Params p = parametros();
    if (!qgetenv("RG_BENCH_SHOW_SQL").isEmpty())   // what the engine hands SQLite
        std::fprintf(stderr, "%s\n\n%s\n", qPrintable(c->translate(detalhe)), qPrintable(c->translate(resumo)));
    // One untimed run of each side's detail statement fills caches before measuring. The summary
    // is first run inside the loop.
    c->query(detalhe, p);   // warm both sides
    nativo.roda(nativo.detalhe);
    double motorNs = 0, nativoNs = 0, passosNs = 0, motorDetalheNs = 0, nativoDetalheNs = 0;
    size_t linhas = 0, linhasResumo = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const ResultSet d = c->query(detalhe, p);
        const double motorDetalhe = double(t.nsecsElapsed());
        const ResultSet r = c->query(resumo, p);
        // The timer is not restarted after the detail statement, so motor covers both statements.
        // The summary's own time is obtained later as motorNs minus motorDetalheNs.
        const double motor = double(t.nsecsElapsed());
        t.restart();
        const size_t nd = nativo.roda(nativo.detalhe);
        // Native times follow the same pattern: the detail time is taken first, then the total
        // after the summary.
        nativoDetalheNs += double(t.nsecsElapsed());
        const size_t nr = nativo.roda(nativo.resumo);
        nativoNs += double(t.nsecsElapsed());
        t.restart();
        // The step-only runs measure what SQLite alone costs for both statements, as a floor for
        // native_ms.
        nativo.roda(nativo.detalhe, true);
        nativo.roda(nativo.resumo, true);
        passosNs += double(t.nsecsElapsed());
        motorNs += motor;
        motorDetalheNs += motorDetalhe;
        linhas = d.rows.size();
        linhasResumo = r.rows.size();
        // Only the engine's time is reported as the iteration time. The native and step-only runs
        // happen inside the loop but are reported only through the counters.
        state.SetIterationTime(motor / 1e9);
        // The row counts are compared on every iteration; a mismatch marks the benchmark as failed
        // but lets the loop finish.
        if (nd != linhas || nr != linhasResumo) state.SkipWithError("the native statements give other rows");
    }
    // The row counts are those of the last iteration; they are the same on every iteration unless
    // a mismatch was flagged.
    state.counters["rows"] = double(linhas);
    state.counters["summary_rows"] = double(linhasResumo);
    state.counters["engine_ms"] = motorNs / 1e6 / double(state.iterations());
    state.counters["native_ms"] = nativoNs / 1e6 / double(state.iterations());
    // A ratio above 1 means the engine is slower. Example: 300 ms through the engine against 200
    // ms native gives 1.5. The ratio is 0 when no native time was recorded.
    state.counters["ratio"] = nativoNs > 0 ? motorNs / nativoNs : 0;
    // the native statements stepped through without reading a value
    state.counters["native_steps_ms"] = passosNs / 1e6 / double(state.iterations());
    state.counters["engine_detail_ms"] = motorDetalheNs / 1e6 / double(state.iterations());
    state.counters["native_detail_ms"] = nativoDetalheNs / 1e6 / double(state.iterations());
    // The summary times are derived by subtraction because each side measured its detail time and
    // its detail-plus-summary time.
    state.counters["engine_summary_ms"] = (motorNs - motorDetalheNs) / 1e6 / double(state.iterations());
    state.counters["native_summary_ms"] = (nativoNs - nativoDetalheNs) / 1e6 / double(state.iterations());
}

// (b) the whole run to a PDF, step by step as the command runs it: the
// selection screen with its company list and lookups, the two statements
// (opened by the screen), the layout, the PDF.
void BM_EcfVendasParaPdf(benchmark::State& state)
{
    auto c = rg::erp::open(bigDatabase());
    // This data-layer database object is created once over the engine connection and lives across
    // all iterations. Only the screen and the later steps are rebuilt inside the loop.
    rg::data::Database db(QStringLiteral("Data_Base"));
    db.setConnection(c.get());
    double telaNs = 0, consultasNs = 0, layoutNs = 0, pdfNs = 0;
    int paginas = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // A new screen is built on every iteration, so its construction is part of the screen
        // time.
        rg::reports::TF_RVendasECFFormaPagamento tela;
        // Any warning the screen raises becomes a benchmark error with the screen's own text.
        tela.Atencao = [&state](const QString& m) { state.SkipWithError(m.toUtf8().constData()); };
        // The calls below follow the order a user takes: show the form, pick company 1, leave the
        // terminal, payment form and user fields (which runs their lookups), then set the period.
        tela.FormShow();
        rg::reports::selectCompany(tela.cbEmpresa, 1);
        tela.edtPontoVendaExit();
        tela.edtFormaPagamentoExit();
        tela.edtUsuarioExit();
        tela.edtDataInicial->setDate(QDate(2025, 6, 1));
        tela.edtDataFinal->setDate(QDate(2025, 6, 30));
        // A rejected period leaves the loop. The counters are then computed over the iterations
        // that did finish.
        if (!tela.ValidaPeriodo()) break;
        const double aTela = double(t.nsecsElapsed());
        t.restart();
        // The screen opens the report's two statements itself, so this time is the counterpart of
        // the statements measured in (a).
        tela.AbreConsultas();
        const double aConsultas = double(t.nsecsElapsed());
        t.restart();
        // Both building the report from the screen and laying it out count as layout time.
        const std::unique_ptr<rg::report::Report> relatorio = tela.MontaRelatorio();
        const std::shared_ptr<rg::report::Document> doc = rg::report::layoutReport(*relatorio);
        const double aLayout = double(t.nsecsElapsed());
        t.restart();
        // The PDF is written to an in-memory buffer, so disk writes are not part of pdf_ms.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QString erro;
        // A failed export marks an error, but that iteration's times are still added to the
        // totals.
        if (!rg::report::exportPdf(*doc, &pdf, &erro)) state.SkipWithError(erro.toUtf8().constData());
        const double aPdf = double(t.nsecsElapsed());
        telaNs += aTela;
        consultasNs += aConsultas;
        layoutNs += aLayout;
        pdfNs += aPdf;
        // The page count and size come from the last iteration's document and buffer.
        paginas = doc->pageCount();
        bytes = pdf.size();
        // The iteration time is the sum of the four measured parts. The bookkeeping between them
        // is left out because the timer is restarted at each step.
        state.SetIterationTime((aTela + aConsultas + aLayout + aPdf) / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["pages"] = paginas;
    state.counters["pdf_kb"] = double(bytes) / 1024.0;
    state.counters["screen_ms"] = telaNs / 1e6 / n;
    state.counters["queries_ms"] = consultasNs / 1e6 / n;
    state.counters["layout_ms"] = layoutNs / 1e6 / n;
    state.counters["pdf_ms"] = pdfNs / 1e6 / n;
    // the target: layout and PDF take no longer than the statements
    state.counters["layout_pdf_vs_queries"] = consultasNs > 0 ? (layoutNs + pdfNs) / consultasNs : 0;
}

} // namespace

// With manual time, the reported time per iteration is only what SetIterationTime was given. The
// 2-second minimum makes the library repeat each benchmark until that much measured time has
// gathered.
BENCHMARK(BM_EcfVendasConsultas)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EcfVendasParaPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // the layout measures text with the fonts of a GUI application
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is created only after the platform variable is set, so it starts on the
    // offscreen platform. It must exist before any screen or layout object is built.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The generated database is produced here, before the benchmarks start, so neither benchmark's
    // first iteration pays for it.
    bigDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
