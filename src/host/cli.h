#pragma once
// Command-line entries of the host program that need no display.
#include <QStringList>

namespace rg::host {

// Each returns the process exit status.
int cmdInit(const QStringList& args);
int cmdSql(const QStringList& args);

// The database file used when --db is not given: created with demo data on first use.
QString defaultDatabasePath();

} // namespace rg::host
