#pragma once
// Databases for tests: the ERP schema (and the demo retailer) created once per
// test process, copied into a fresh file for each test; connections to them
// have the ERP's objects installed.
#include "sql/connection.h"

#include <QString>
#include <memory>

namespace rg::test {

// A new database file holding the empty schema (or the demo data), in a
// folder removed when the process ends.
QString freshSchemaFile();
QString freshDemoFile();
std::unique_ptr<rg::sql::Connection> openFreshSchema();
std::unique_ptr<rg::sql::Connection> openFreshDemo();

// A folder of the test process, removed when it ends.
QString scratchDir();

} // namespace rg::test
