// The report screens that the exports open; until a report is written its
// export shows the placeholder.
#include "framework/screen_registry.h"
#include "reports/sales_reports.h"

void rg_register_reports_screens(rg::framework::ScreenRegistry& registry)
{
    rg::reports::registerSalesScreens(registry);
}
