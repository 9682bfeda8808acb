#pragma once
// The named database every query of the module runs on ("Data_Base"). It runs
// on a connection handed over by the host: it never opens, logs in or closes
// that connection itself.
#include <QObject>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace rg::sql { class Connection; }

namespace rg::data {

class Query;
class Database;

// Databases by name (compared without case). The module has one; tests may
// make their own.
class DatabaseRegistry {
public:
    DatabaseRegistry() = default;
    DatabaseRegistry(const DatabaseRegistry&) = delete;
    DatabaseRegistry& operator=(const DatabaseRegistry&) = delete;
    static DatabaseRegistry& module();
    Database* find(const QString& name) const;

private:
    friend class Database;
    void add(Database* db);      // throws EDatabaseError for a name in use
    void remove(Database* db);
    std::vector<Database*> list_;
};

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& name = QStringLiteral("Data_Base"), DatabaseRegistry* registry = nullptr,
                      QObject* parent = nullptr);
    ~Database() override;

    QString DatabaseName() const { return name_; }
    void setDatabaseName(const QString& name);

    // The host's connection (not owned). Handing another one over first closes
    // every dataset.
    rg::sql::Connection* connection() const { return connection_; }
    void setConnection(rg::sql::Connection* connection);
    bool Connected() const { return connection_ != nullptr; }
    // Closes the datasets and lets go of the connection (which stays open).
    void Close();
    void CloseDatasets();
    int DataSetCount() const { return int(datasets_.size()); }
    Query* DataSets(int i) const { return datasets_.at(size_t(i)); }

    // Connection parameters as "NAME=value" lines; names compared without case.
    QStringList Params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    QString ParamValue(const QString& name) const;
    bool HasParam(const QString& name) const;
    // An empty value removes the line.
    void setParamValue(const QString& name, const QString& value);

    // Transactions of the shared connection. InTransaction reads the
    // connection's own state, so a COMMIT run inside a block is seen at once;
    // Commit and Rollback with no open transaction do nothing.
    bool InTransaction() const;
    // Throws EDatabaseError when one is already open, EUpdateConflict (locked)
    // when another session keeps the database from starting one.
    void StartTransaction();
    void Commit();
    void Rollback();

    // Writes the cached changes of the queries in one transaction (started
    // when none is open), commits, then clears their caches. On failure the
    // transaction is rolled back, the caches stay and the error is raised.
    void ApplyUpdates(std::initializer_list<Query*> queries);

private:
    friend class Query;
    void attach(Query* q);
    void detach(Query* q);
    rg::sql::Connection& requireConnection() const;

    DatabaseRegistry* registry_;
    QString name_;
    rg::sql::Connection* connection_ = nullptr;
    QStringList params_;
    std::vector<Query*> datasets_;
};

} // namespace rg::data
