#pragma once
// A throw-away PostgreSQL cluster for tests: created with initdb in a folder
// of the build tree, served on a Unix socket in that folder only (no TCP
// port, no system service), stopped and removed when the object goes.
// PostgreSQL refuses to run as root: then the server programs run as the
// `postgres` user, who is given the folder.
#include <QString>
#include <QStringList>

#include <memory>

namespace rg::test {

class PgCluster {
public:
    // Creates and starts a cluster in `dir` (what a previous run left there
    // is stopped and removed first). Null, with the reason in `why`, when
    // this machine cannot run one (no PostgreSQL programs, no `postgres`
    // user for a root process) or the server does not start.
    static std::unique_ptr<PgCluster> start(const QString& dir, QString* why);
    // The same, but a cluster an earlier call left in `dir` is started again
    // with its databases, and the folder is kept when the object goes (the
    // server is stopped): for data that is slow to load (the benchmarks).
    static std::unique_ptr<PgCluster> startKept(const QString& dir, QString* why);
    ~PgCluster(); // stops the server and removes the folder (unless kept)

    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // Creates a database owned by the cluster's superuser.
    bool createDatabase(const QString& name, QString* why) const;
    // The libpq connection string of one of the cluster's databases.
    QString connectionString(const QString& database) const;
    // The same database as a location the back office takes (--db):
    // "postgresql://rg@%2Fthe%2Ffolder/NAME".
    QString location(const QString& database) const;

    QString dir() const { return dir_; }
    // Wall time of initdb and the server start, in milliseconds.
    qint64 startMilliseconds() const { return startMs_; }

    // The folder of initdb, pg_ctl and postgres: RG_PG_BINDIR, else Debian's
    // PostgreSQL 15.
    static QString binDir();
    // The superuser initdb creates (the same whoever runs the tests).
    static QString superuser() { return QStringLiteral("rg"); }

private:
    explicit PgCluster(QString dir) : dir_(std::move(dir)) {}
    // Runs a PostgreSQL program, as `postgres` when this process is root;
    // false with its output in `why` when it fails.
    bool run(const QString& program, const QStringList& args, QString* why, int timeoutMs = 60000) const;
    void stop() const;
    static std::unique_ptr<PgCluster> start(const QString& dir, QString* why, bool keep);

    QString dir_;
    bool asPostgres_ = false;
    bool running_ = false;
    bool keep_ = false;
    qint64 startMs_ = 0;
};

} // namespace rg::test
