// Number formatting of report amounts and .xls export of a large grid.
#include "format/format.h"
#include "office/xlswriter.h"

#include <QBuffer>
#include <QDate>

#include <benchmark/benchmark.h>

namespace {

void BM_FormatAmount(benchmark::State& state)
{
    const QString mask = QStringLiteral("#,0.00;-#,0.00");
    double v = -123456.785;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rg::fmt::formatFloat(mask, v));
        v += 17.3;
    }
}
BENCHMARK(BM_FormatAmount);

void BM_ParseAmount(benchmark::State& state)
{
    const QString text = QStringLiteral("-1.234.567,89");
    for (auto _ : state)
        benchmark::DoNotOptimize(rg::fmt::parseFloat(text));
}
BENCHMARK(BM_ParseAmount);

// A grid export: one text, one date and four amounts per row.
void BM_XlsExport(benchmark::State& state)
{
    const int rows = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        rg::office::XlsWriter w;
        w.setHeader({QStringLiteral("Descrição"), QStringLiteral("Data"), QStringLiteral("Dinheiro"),
                     QStringLiteral("Cheque"), QStringLiteral("Cartão"), QStringLiteral("Total")});
        for (int r = 0; r < rows; ++r)
            w.addRow({QStringLiteral("Cupom %1").arg(r % 5000), QDate(2026, 1, 1).addDays(r % 365), r * 1.25,
                      r * 0.5, r * 2.0, r * 3.75});
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        w.write(out);
        bytes = out.size();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_XlsExport)->Arg(20000)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
