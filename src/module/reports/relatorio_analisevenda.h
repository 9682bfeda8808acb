#pragma once
// The printed "Relatório de Análise de Venda": the totals of the period per
// payment kind with each kind's share, and the table "Resumo por Loja" with
// each company's share.
#include <QString>
#include <memory>

namespace rg::report {
class DataPipeline;
class Report;
} // namespace rg::report

namespace rg::reports {

struct CabecalhoAnaliseVenda {
    QString empresa;   // the text of the company field
    QString periodo;   // the two date texts joined by " a "
    QString usuario;   // the database user of the connection
};

// geral: the one row of Q_RelatorioGeral; resumo: the rows of
// Q_RelatorioResumo. Neither is owned; both must outlive the layout.
// totalLojas: the sum of the companies' TOTAL, the whole that each company's
// contribution is a share of. vazio: no sale in the period (the report says so).
std::unique_ptr<rg::report::Report> relatorioAnaliseVenda(rg::report::DataPipeline* geral,
                                                          rg::report::DataPipeline* resumo,
                                                          const CabecalhoAnaliseVenda& cabecalho, double totalLojas,
                                                          bool vazio);

// A share as the report prints it ("0.00 %"): part x 100 / whole, and
// 0,00 % when the whole is zero or missing.
QString participacao(double parte, double todo);

QString textoNadaEncontradoAnaliseVenda();

} // namespace rg::reports
