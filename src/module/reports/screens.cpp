// The report screens that the exports open register here as they are
// written; until then the exports show their placeholder.
#include "framework/screen_registry.h"

void rg_register_reports_screens(rg::framework::ScreenRegistry& /*registry*/) {}
