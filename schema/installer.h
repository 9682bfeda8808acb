#pragma once
// Creates the ERP database objects (and the demo retailer) in a database.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace rg::sql { class Connection; }

namespace rg::schema {

using Progress = std::function<void(const QString& step)>;

// The Oracle scripts in the order they run ("ddl/01_vorta.sql", ...).
QStringList ddlScripts();
QStringList demoScripts();
// The PostgreSQL server's own functions (Oracle's value rules, the ERP's routines).
QStringList serverScripts();
QString scriptText(const QString& name);

// Shop activity: till openings, sales with their payments and coupons,
// closings, for every active terminal of the companies with POS parameters.
struct ActivityOptions {
    QDate firstDay = QDate(2026, 9, 1);
    int days = 91;                  // September to November
    int salesPerTerminalDay = 20;
    unsigned long long seed = 20260901;
    bool sundays = false;
};
struct ActivityStats {
    long long sales = 0, payments = 0, closings = 0;
};
ActivityStats generateActivity(rg::sql::Connection& c, const ActivityOptions& options = {}, const Progress& progress = {});

// What the cash movement report shows beyond the sales, added to the closings
// that generateActivity made (see activity_caixa.cpp): closings in every
// state, withdrawals and supplies, TEF card payments (a few cancelled at the
// card terminal), voided ranges,
// contingency documents, missing coupons, integration errors, and on the
// last day a till opened again and still open.
struct CashStats {
    long long closings = 0, openClosings = 0, cardOperations = 0, cancelledCardOperations = 0, integrationErrors = 0, missingCoupons = 0,
              pendingDocuments = 0, voidedRanges = 0;
};
CashStats generateCashSituations(rg::sql::Connection& c, const Progress& progress = {});

// Runs every DDL script, then (demo) the demo scripts and the generated
// activity, all in one transaction: a failure leaves the database empty.
void install(rg::sql::Connection& c, bool demo, const Progress& progress = {});

// Creates a new database file; refuses to touch an existing one. A server
// location ("postgresql://...") names an existing, empty database there.
void createDatabaseFile(const QString& path, bool demo, const Progress& progress = {});

} // namespace rg::schema
