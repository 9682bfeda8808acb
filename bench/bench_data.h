#pragma once
// What several benchmarks share: numbers from the environment, and the demo
// retailer with a generated year of sales, made once and kept for later runs.
#include <QString>

namespace rg::bench {

// The environment variable as a positive number; `fallback` otherwise.
long long envNumber(const char* name, long long fallback);

// The demo retailer with about RG_BENCH_PAYMENTS payment rows (default
// 1,000,000) over 2025, at RG_BENCH_DB or in the temporary folder under a
// name made of `prefix` and the row count; generated on first use only.
QString salesDatabase(const char* prefix);

} // namespace rg::bench
