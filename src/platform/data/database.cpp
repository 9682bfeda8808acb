/*
 * Keeps databases by name in a registry and tracks the queries attached to each database. Renaming
 * it, handing it another connection or closing it first closes every attached query. A Database
 * registers itself on construction, in the module registry when none is given, and leaves the
 * registry in its destructor. Parameters are stored as NAME=value lines. Transactions go to the
 * host's connection; ApplyUpdates writes several queries' caches in one transaction.
 */
#include "data/database.h"

#include "sql/connection.h"
#include "data/errors.h"
#include "data/query.h"

#include <algorithm>

namespace rg::data {

DatabaseRegistry& DatabaseRegistry::module()
{
    // A function-local static is created on first use and shared by every Database built without a
    // registry.
    static DatabaseRegistry registry;
    return registry;
}

Database* DatabaseRegistry::find(const QString& name) const
{
    // The name is trimmed and compared without case, so " data_base " finds "Data_Base".
    const QString n = name.trimmed();
    for (Database* db : list_)
        if (db->DatabaseName().compare(n, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

void DatabaseRegistry::add(Database* db)
{
    // Adding the same pointer again is allowed. Another database with the same name throws, and
    // the push is skipped when the pointer is already listed.
    if (Database* other = find(db->DatabaseName()); other && other != db)
        throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(db->DatabaseName()));
    if (std::find(list_.begin(), list_.end(), db) == list_.end()) list_.push_back(db);
}

void DatabaseRegistry::remove(Database* db)
{
    list_.erase(std::remove(list_.begin(), list_.end(), db), list_.end());
}

Database::Database(const QString& name, DatabaseRegistry* registry, QObject* parent)
    : QObject(parent), registry_(registry ? registry : &DatabaseRegistry::module()), name_(name)
{
    registry_->add(this);
}

Database::~Database()
{
    // A copy is walked so that a query detaching itself while closing cannot disturb the loop.
    for (Query* q : std::vector<Query*>(datasets_)) q->closeSilently();
    registry_->remove(this);
}

void Database::setDatabaseName(const QString& name)
{
    if (name == name_) return;
    CloseDatasets();
    const QString before = name_;
    // The old entry leaves before the rename. If the new name clashes, the old name, which this
    // database held, is restored and registered again before rethrowing.
    registry_->remove(this);
    name_ = name;
    try {
        registry_->add(this);
    } catch (...) {
        name_ = before;
        registry_->add(this);
        throw;
    }
}

void Database::setConnection(rg::sql::Connection* connection)
{
    if (connection == connection_) return;
    CloseDatasets();
    connection_ = connection;
}

void Database::Close()
{
    CloseDatasets();
    connection_ = nullptr;
}

void Database::CloseDatasets()
{
    for (Query* q : std::vector<Query*>(datasets_)) q->Close();
}

void Database::attach(Query* q)
{
    if (std::find(datasets_.begin(), datasets_.end(), q) == datasets_.end()) datasets_.push_back(q);
}

void Database::detach(Query* q)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), q), datasets_.end());
}

static QString paramName(const QString& line)
{
    const int eq = int(line.indexOf(u'='));
    // The name is the text before the first '=', trimmed; with no '=' it is the whole line, so
    // "Port = 5" names "Port".
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

QString Database::ParamValue(const QString& name) const
{
    for (const QString& line : params_)
        if (paramName(line).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            const int eq = int(line.indexOf(u'='));
            // The value is everything after the first '=', untrimmed, so "HOST= x" gives " x". A
            // line without '=' gives an empty value.
            return eq < 0 ? QString() : line.mid(eq + 1);
        }
    return QString();
}

bool Database::HasParam(const QString& name) const
{
    for (const QString& line : params_)
        if (paramName(line).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Database::setParamValue(const QString& name, const QString& value)
{
    for (int i = 0; i < params_.size(); ++i)
        if (paramName(params_[i]).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            // Only the first matching line changes. A rewrite keeps that line's own spelling of
            // the name, and an empty value for a missing name adds nothing.
            if (value.isEmpty())
                params_.removeAt(i);
            else
                params_[i] = paramName(params_[i]) + u'=' + value;
            return;
        }
    if (!value.isEmpty()) params_ << name.trimmed() + u'=' + value;
}

rg::sql::Connection& Database::requireConnection() const
{
    if (!connection_) throw EDatabaseError(QStringLiteral("Database '%1' is not connected").arg(name_));
    return *connection_;
}

bool Database::InTransaction() const
{
    return connection_ && connection_->inTransaction();
}

void Database::StartTransaction()
{
    rg::sql::Connection& c = requireConnection();
    if (c.inTransaction()) throw EDatabaseError(QStringLiteral("A transaction is already active"));
    try {
        c.begin();
    } catch (const rg::sql::Error& e) {
        // another session's save holds the database past the busy timeout
        if (e.code() == 54) throw EUpdateConflict(EUpdateConflict::Reason::Locked);
        throw;
    }
}

void Database::Commit()
{
    requireConnection().commit();
}

void Database::Rollback()
{
    requireConnection().rollback();
}

void Database::ApplyUpdates(std::initializer_list<Query*> queries)
{
    rg::sql::Connection& c = requireConnection();
    // A transaction the caller already opened is used, and it is committed here too.
    if (!c.inTransaction()) StartTransaction();
    try {
        for (Query* q : queries) q->ApplyUpdates();
        c.commit();
    } catch (...) {
        // Any exception rolls back and is rethrown before CommitUpdates, so the caches are cleared
        // only after a successful commit.
        c.rollback();
        throw;
    }
    for (Query* q : queries) q->CommitUpdates();
}

} // namespace rg::data
