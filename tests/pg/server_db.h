#pragma once
// ERP databases on the test process's PostgreSQL cluster: the schema is
// installed once into a template, and each test gets a copy of its own.
#include "sql/connection.h"

#include <QString>
#include <memory>

namespace rg::test {

// A connection (with the ERP's objects installed) to a new database holding
// the empty ERP schema; the database of the previous call is dropped unless
// that call asked to keep it. Null, with the reason in `why`, when this
// machine cannot run the server.
std::unique_ptr<rg::sql::Connection> openServerSchema(QString* why, bool keep = false);

// The location of the database the last openServerSchema made, for a second
// connection to it (another workstation).
QString lastServerSchemaLocation();

// A connection to a new database with the server functions only (no ERP
// tables), for tests that make their own tables; null with `why` as above.
std::unique_ptr<rg::sql::Connection> openServerScratch(const QString& name, QString* why);

// A new, empty database on the cluster (no schema): its location.
QString newServerDatabase(const QString& name, QString* why);

} // namespace rg::test
