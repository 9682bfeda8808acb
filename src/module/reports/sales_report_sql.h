#pragma once
// The statements of the ECF sales and sales analysis screens, as they are
// sent (the program tags and comments are part of the text).

namespace rg::reports::sql {

// The companies of the ECF sales screen: those the user may use.
extern const char* const kEmpresasVendasECF;
// qryRelatorio: one row per payment of a sale, with the filter descriptions.
extern const char* const kRelatorioVendasECF;
// qryResumoFormasPagamento: amounts per payment form, the change given taken off.
extern const char* const kResumoFormasPagamento;
// Searches; the company key is appended where the text ends open.
extern const char* const kPesquisaPontoVenda;
extern const char* const kPesquisaFormaPagamento;
// The company key is followed by ") ".
extern const char* const kPesquisaUsuario;
// qryEmpresa of the sales analysis: the entry 0 for all companies, then the
// companies the user may use.
extern const char* const kEmpresasAnaliseVenda;
// Q_RelatorioGeral: one row of totals per payment kind over the companies
// chosen (0: every company the user may use).
extern const char* const kRelatorioGeral;
// Q_RelatorioResumo: the same per company, largest total first.
extern const char* const kRelatorioResumo;

} // namespace rg::reports::sql
