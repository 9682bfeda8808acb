#pragma once
// The connection parameters the host hands to the module when it attaches it.
#include <QStringList>

namespace rg::sql { class Connection; }

namespace rg::host {

// "NAME=value" lines: server (the database file), user, language (1 pt,
// 2 es, 3 en) and the default company.
QStringList parameterText(const rg::sql::Connection& c, int language);

// "5 - Loja Centro Ltda": the session's company, for the status bar (empty
// when the database cannot say).
QString companyOf(rg::sql::Connection& c);

} // namespace rg::host
