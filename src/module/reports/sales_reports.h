#pragma once
// The ECF sales and sales analysis reports outside their screens: the report
// command ("ecf-vendas", "analise-venda", for batch printing and scheduled
// mailing) and the preview pages of the screenshots. Both run the screens'
// own code: the same fields, checks, queries and layout.
#include "reports/report_command.h"

#include <memory>

class QDialog;
class QWidget;

namespace rg::framework { class ScreenRegistry; }
namespace rg::report { class Document; }

namespace rg::reports {

// The options of the command line, with the screen's messages as errors
// (std::runtime_error): unknown company or one the user may not use, a bad or
// reversed period, a code that is not there, an unknown option.
std::shared_ptr<rg::report::Document> documentoVendasEcf(const ReportArgs& args);
std::shared_ptr<rg::report::Document> documentoAnaliseVenda(const ReportArgs& args);

// Registers both with the report command; run again it changes nothing.
void registerSalesReports();

// The two selection screens (they replace the placeholders of the exports)
// and a preview page of each report for the screenshots.
void registerSalesScreens(rg::framework::ScreenRegistry& registry);

} // namespace rg::reports
