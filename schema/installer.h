#pragma once
// Creates the ERP database objects (and the demo retailer) in a database.
#include <QString>
#include <QStringList>
#include <functional>

namespace rg::sql { class Connection; }

namespace rg::schema {

using Progress = std::function<void(const QString& step)>;

// The Oracle scripts in the order they run ("ddl/01_vorta.sql", ...).
QStringList ddlScripts();
QStringList demoScripts();
QString scriptText(const QString& name);

// Runs every DDL script, then (demo) the demo scripts and the generated
// activity, all in one transaction: a failure leaves the database empty.
void install(rg::sql::Connection& c, bool demo, const Progress& progress = {});

// Creates a new database file; refuses to touch an existing one.
void createDatabaseFile(const QString& path, bool demo, const Progress& progress = {});

} // namespace rg::schema
