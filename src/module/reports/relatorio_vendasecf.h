#pragma once
// The printed "Relação Vendas de ECF por Forma de Pagamento": the payments of
// the sales grouped by point of sale and payment form, with their sums, the
// grand total and the summary per payment form.
#include <QString>
#include <memory>

namespace rg::report {
class DataPipeline;
class Report;
} // namespace rg::report

namespace rg::reports {

// What the page header shows when the selection found no row (the rows carry
// the descriptions otherwise), and who is connected.
struct CabecalhoVendasECF {
    QString empresa;
    QString pontoVenda;
    QString formaPagamento;
    QString usuario;
    QString periodo;
    QString usuarioConectado;
};

// detalhe: the rows of qryRelatorio; resumo: those of
// qryResumoFormasPagamento. Neither is owned; both must outlive the layout.
// vazio: the selection found nothing (the report says so).
std::unique_ptr<rg::report::Report> relatorioVendasECF(rg::report::DataPipeline* detalhe,
                                                       rg::report::DataPipeline* resumo,
                                                       const CabecalhoVendasECF& cabecalho, bool vazio);

// The text of an empty selection.
QString textoNadaEncontradoVendasECF();

} // namespace rg::reports
