// The report screens that the exports open; an export whose screen is not
// registered here shows its placeholder.
#include "framework/screen_registry.h"
#include "reports/sales_reports.h"

#include "reports/tf_relatorio_movimento_caixa_retaguarda.h"

void rg_register_reports_screens(rg::framework::ScreenRegistry& registry)
{
    rg::reports::registerSalesScreens(registry);
    using rg::reports::TF_Relatorio_Movimento_Caixa_Retaguarda;
    using rg::reports::movimento_caixa::Layout;
    registry.setScreenFactory(QStringLiteral("TF_Relatorio_Movimento_Caixa_Retaguarda"), [](QWidget* owner) -> QDialog* {
        return new TF_Relatorio_Movimento_Caixa_Retaguarda(owner);
    });
    // a page of each layout in the preview window
    registry.addScreenshotTarget({QStringLiteral("TF_Relatorio_Movimento_Caixa_Retaguarda_Retrato"),
                                  QStringLiteral("Relatório de Movimento de Caixa"), [](QWidget* owner) -> QDialog* {
                                      return rg::reports::previaMovimentoCaixa(owner, Layout::Retrato);
                                  }});
    registry.addScreenshotTarget({QStringLiteral("TF_Relatorio_Movimento_Caixa_Retaguarda_Paisagem"),
                                  QStringLiteral("Relatório de Movimento de Caixa"), [](QWidget* owner) -> QDialog* {
                                      return rg::reports::previaMovimentoCaixa(owner, Layout::Paisagem);
                                  }});
}
