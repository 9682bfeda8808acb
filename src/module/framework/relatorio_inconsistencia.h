#pragma once
// The printed list of the accounting inconsistencies: heading with the
// company and the period, one line per inconsistency with its full
// description, and the print time and page number at the foot.
#include <QString>
#include <memory>

namespace rg::report {
class DataPipeline;
class Report;
} // namespace rg::report

namespace rg::framework {

class TF_ProcessarContabilizacaoInconsistencia;

// The report over rows of VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO (the
// screen's query: its columns and DESCRICAO_ERRO). Its labels pplbEmpresa
// and pplbPeriodo receive the two texts before it prints.
std::unique_ptr<rg::report::Report> relatorioInconsistencia(rg::report::DataPipeline* data, const QString& empresa,
                                                            const QString& periodo);

// "&Imprime" of the screen: the list straight to the printer.
void imprimeInconsistencias(TF_ProcessarContabilizacaoInconsistencia& screen);

// Makes the screen's "&Imprime" print the list (unless the module already
// supplies another printing).
void installInconsistenciaPrinting();

} // namespace rg::framework
