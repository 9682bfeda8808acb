#pragma once
// "report movimento-caixa": the cash movement report to a PDF, made by the
// selection screen's own code with the options in its fields.
#include "reports/report_command.h"

namespace rg::reports {

// Registers "movimento-caixa" and its flags with the report command.
void registerMovimentoCaixa();

// The report of the options (see the usage); raises an error with the
// screen's message (or the option's problem) when there is nothing to print.
std::shared_ptr<rg::report::Document> relatorioMovimentoCaixa(const ReportArgs& args);

} // namespace rg::reports
