#include "server_db.h"

#include "pg_server.h"
#include "schema/erp.h"
#include "schema/installer.h"

#include <QElapsedTimer>
#include <cstdio>

namespace rg::test {

namespace {

struct State {
    bool templateMade = false;
    QString templateWhy;
    int copies = 0;
    QString last;    // database name of the last copy
};

State& state()
{
    static State s;
    return s;
}

void run(const QString& location, const QString& sql)
{
    auto c = rg::sql::Connection::open(location);
    c->executeServerScript(sql);
}

} // namespace

QString newServerDatabase(const QString& name, QString* why)
{
    PgCluster* cluster = processCluster(why);
    if (!cluster) return QString();
    if (!cluster->createDatabase(name, why)) return QString();
    return cluster->location(name);
}

std::unique_ptr<rg::sql::Connection> openServerSchema(QString* why, bool keep)
{
    PgCluster* cluster = processCluster(why);
    if (!cluster) return nullptr;
    State& s = state();
    const QString admin = cluster->location(QStringLiteral("postgres"));
    if (!s.templateMade) {
        if (!s.templateWhy.isEmpty()) {
            if (why) *why = s.templateWhy;
            return nullptr;
        }
        QElapsedTimer t;
        t.start();
        try {
            if (!cluster->createDatabase(QStringLiteral("rg_erp_template"), &s.templateWhy)) throw rg::sql::Error(0, s.templateWhy);
            auto c = rg::erp::open(cluster->location(QStringLiteral("rg_erp_template")));
            rg::schema::install(*c, false);
        } catch (const rg::sql::Error& e) {
            s.templateWhy = QStringLiteral("the ERP schema could not be installed on the server: ") + e.message();
            if (why) *why = s.templateWhy;
            return nullptr;
        }
        s.templateMade = true;
        std::printf("ERP schema installed on the server in %lld ms\n", static_cast<long long>(t.elapsed()));
    }
    if (!s.last.isEmpty()) run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.last));
    const QString name = QStringLiteral("rg_copy_%1").arg(++s.copies);
    run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE rg_erp_template STRATEGY FILE_COPY").arg(name));
    s.last = keep ? QString() : name;
    return rg::erp::open(cluster->location(name));
}

std::unique_ptr<rg::sql::Connection> openServerScratch(const QString& name, QString* why)
{
    const QString location = newServerDatabase(name, why);
    if (location.isEmpty()) return nullptr;
    auto c = rg::sql::Connection::open(location);
    for (const QString& script : rg::schema::serverScripts()) c->executeServerScript(rg::schema::scriptText(script));
    return c;
}

QString lastServerSchemaLocation()
{
    QString why;
    PgCluster* cluster = processCluster(&why);
    return cluster && state().copies > 0 ? cluster->location(QStringLiteral("rg_copy_%1").arg(state().copies)) : QString();
}

} // namespace rg::test
