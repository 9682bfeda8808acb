#pragma once
// A sales report like the ones the back office prints (points of sale, payment
// forms, totals, a summary sub-report), over generated rows.
#include "report/datapipeline.h"
#include "report/document.h"
#include "report/reportdef.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace sample {

struct SaleRow {
    int pdv;
    int forma;
    int cupom;
    QString cliente;
    double valor;
};

struct Sales {
    std::vector<SaleRow> rows;
    rg::report::MemoryPipeline data;     // CODIGO_PDV, NOME_PDV, CODIGO_FORMA, DESCRICAO_FORMA, CUPOM, CLIENTE, VALOR
    rg::report::MemoryPipeline resumo;   // DESCRICAO, VALOR
    std::vector<std::pair<QString, double>> resumoRows;
};

QString pdvName(int pdv);
QString formaName(int forma);
// A customer name long enough to take several lines in the customer column.
QString longCustomer(int cupom);

// pdvs x formas groups of perGroup rows each, ordered by point of sale, payment
// form and coupon. Every 11th row has a long customer name, every 7th a negative
// amount. The summary data has one row per payment form plus extraResumo more.
std::unique_ptr<Sales> makeSales(int pdvs, int formas, int perGroup, int extraResumo = 0);

// The report over the sales (the Sales object must outlive it).
std::shared_ptr<rg::report::Report> makeSalesReport(Sales& s);

// Brazilian amount text, written with QLocale as an independent check.
QString money(double v);

// The texts of a page gathered in rows (same top), left to right, joined with
// one blank.
struct Line {
    double top;
    double bottom;
    QString text;
};
std::vector<Line> pageLines(const rg::report::Document& doc, int page);

constexpr double kFooterTop = 297.0 - 6.35 - 6.0;   // where the page footer starts
inline const char* kTitle = "Relação Vendas de ECF por Forma de Pagamento";

} // namespace sample
