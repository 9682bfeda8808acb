#include "pg_cluster.h"

#include <QUrl>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rg::test {

namespace {

// The last lines of a file (the server log, when the server would not start).
QString tail(const QString& path, int lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QStringList all = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(u'\n');
}

// Whether the user can pass through every folder above `dir` that exists
// already (those made later are made open to all).
bool reachableBy(const QString& dir, const passwd* user)
{
    QDir d(dir);
    while (d.cdUp()) {
        struct stat st {};
        if (::stat(QFile::encodeName(d.absolutePath()).constData(), &st) != 0) continue;
        const bool ok = (st.st_mode & S_IXOTH) || (st.st_uid == user->pw_uid && (st.st_mode & S_IXUSR)) ||
                        (st.st_gid == user->pw_gid && (st.st_mode & S_IXGRP));
        if (!ok) return false;
        if (d.isRoot()) break;
    }
    return true;
}

} // namespace

QString PgCluster::binDir()
{
    const QString env = qEnvironmentVariable("RG_PG_BINDIR");
    return env.isEmpty() ? QStringLiteral("/usr/lib/postgresql/15/bin") : env;
}

bool PgCluster::run(const QString& program, const QStringList& args, QString* why, int timeoutMs) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(dir_);
    const QString exe = binDir() + u'/' + program;
    if (asPostgres_) p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe} + args);
    else p.start(exe, args);
    const bool finished = p.waitForFinished(timeoutMs);
    if (finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    if (!finished) p.kill(), p.waitForFinished(5000);
    if (why) {
        *why = program + QStringLiteral(" failed");
        if (!finished) *why += QStringLiteral(" (no answer in %1 s)").arg(timeoutMs / 1000);
        const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (!out.isEmpty()) *why += QStringLiteral(": ") + out;
        if (p.error() == QProcess::FailedToStart) *why += QStringLiteral(": could not run ") + exe;
    }
    return false;
}

std::unique_ptr<PgCluster> PgCluster::start(const QString& dir, QString* why)
{
    return start(dir, why, false);
}

std::unique_ptr<PgCluster> PgCluster::startKept(const QString& dir, QString* why)
{
    return start(dir, why, true);
}

std::unique_ptr<PgCluster> PgCluster::start(const QString& dirIn, QString* why, bool keep)
{
    QString ignored;
    if (!why) why = &ignored;
    for (const char* program : {"initdb", "pg_ctl", "postgres"}) {
        if (!QFileInfo(binDir() + u'/' + QLatin1String(program)).isExecutable()) {
            *why = QStringLiteral("PostgreSQL is not installed here (no %1 in %2; set RG_PG_BINDIR)").arg(QLatin1String(program), binDir());
            return nullptr;
        }
    }
    const passwd* pg = nullptr;
    if (::geteuid() == 0) {
        pg = ::getpwnam("postgres");
        if (!pg) {
            *why = QStringLiteral("running as root, and there is no postgres user to run the server as");
            return nullptr;
        }
    }
    // the socket's path must fit a sockaddr_un (107 bytes), and the server's
    // user must reach the folder; otherwise a fresh folder of the system's
    // temporary place serves (a checkout under a closed home, a deep path)
    auto problem = [pg](const QString& d) -> QString {
        if ((d + QStringLiteral("/.s.PGSQL.5432")).toLocal8Bit().size() > 107)
            return QStringLiteral("the folder is too deep for a Unix socket: ") + d;
        if (pg && !reachableBy(d, pg)) return QStringLiteral("the postgres user cannot reach ") + d;
        return QString();
    };
    QString dir = QFileInfo(dirIn).absoluteFilePath();
    if (!problem(dir).isEmpty()) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/rg-pg-XXXXXX"));
        if (!::mkdtemp(pattern.data())) {
            *why = problem(dir) + QStringLiteral(", and no temporary folder could be made");
            return nullptr;
        }
        const QString first = problem(dir);
        dir = QFile::decodeName(pattern);
        if (const QString p = problem(dir); !p.isEmpty()) {
            QDir(dir).removeRecursively();
            *why = first + QStringLiteral("; ") + p;
            return nullptr;
        }
    }
    std::unique_ptr<PgCluster> c(new PgCluster(dir));
    c->asPostgres_ = pg != nullptr;
    c->keep_ = keep;
    // what a run that was killed left behind
    if (QFile::exists(dir + QStringLiteral("/data/postmaster.pid"))) c->stop();
    QElapsedTimer timer;
    timer.start();
    const QString data = dir + QStringLiteral("/data");
    // the socket only (listen_addresses empty); fsync off: the data is thrown away
    const QString options = QStringLiteral("-k '%1' -h '' -F").arg(dir);
    const QString log = dir + QStringLiteral("/server.log");
    const QStringList startArgs{QStringLiteral("-D"), data, QStringLiteral("-l"), log, QStringLiteral("-w"), QStringLiteral("-t"),
                                QStringLiteral("60"), QStringLiteral("-o"), options, QStringLiteral("start")};
    if (keep && QFile::exists(data + QStringLiteral("/PG_VERSION"))) {
        QString ignored;
        if (c->run(QStringLiteral("pg_ctl"), startArgs, &ignored, 90000)) {
            c->running_ = true;
            c->startMs_ = timer.elapsed();
            return c;
        }
        c->stop();   // it would not start again: made anew below
    }
    QDir(dir).removeRecursively();
    if (!QDir().mkpath(dir)) {
        *why = QStringLiteral("cannot create ") + dir;
        return nullptr;
    }
    // the folder holds the socket of a server that trusts local connections:
    // nobody else may enter it
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    if (pg && ::chown(QFile::encodeName(dir).constData(), pg->pw_uid, pg->pw_gid) != 0) {
        *why = QStringLiteral("cannot give %1 to the postgres user").arg(dir);
        return nullptr;
    }

    if (!c->run(QStringLiteral("initdb"),
                {QStringLiteral("-D"), data, QStringLiteral("-U"), superuser(), QStringLiteral("--auth=trust"), QStringLiteral("-E"),
                 QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                why)) {
        QDir(dir).removeRecursively();
        return nullptr;
    }
    if (!c->run(QStringLiteral("pg_ctl"), startArgs, why, 90000)) {
        *why += u'\n' + tail(log, 20);
        c->stop();
        QDir(dir).removeRecursively();
        return nullptr;
    }
    c->running_ = true;
    c->startMs_ = timer.elapsed();
    return c;
}

void PgCluster::stop() const
{
    // a kept cluster shuts down cleanly, so that it starts again at once
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_ + QStringLiteral("/data"), QStringLiteral("-m"),
                                   keep_ ? QStringLiteral("fast") : QStringLiteral("immediate"),
                                   QStringLiteral("-w"), QStringLiteral("stop")},
        nullptr);
}

PgCluster::~PgCluster()
{
    if (running_) stop();
    if (!keep_) QDir(dir_).removeRecursively();
}

bool PgCluster::createDatabase(const QString& name, QString* why) const
{
    return run(QStringLiteral("createdb"), {QStringLiteral("-h"), dir_, QStringLiteral("-U"), superuser(), name}, why);
}

QString PgCluster::connectionString(const QString& database) const
{
    // a folder name is quoted, as libpq reads values with blanks or quotes
    auto quoted = [](QString v) { return u'\'' + v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\''; };
    return QStringLiteral("host=%1 user=%2 dbname=%3").arg(quoted(dir_), quoted(superuser()), quoted(database));
}

QString PgCluster::location(const QString& database) const
{
    return QStringLiteral("postgresql://%1@%2/%3")
        .arg(superuser(), QString::fromLatin1(QUrl::toPercentEncoding(dir_)), QString::fromLatin1(QUrl::toPercentEncoding(database)));
}

} // namespace rg::test
