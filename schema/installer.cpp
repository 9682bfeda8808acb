#include "installer.h"

#include "sql/connection.h"
#include "erp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rg::schema {

static QStringList scriptsIn(const QString& folder)
{
    QDir dir(QStringLiteral(":/schema/") + folder);
    QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString& n : names) n = folder + u'/' + n;
    return names;
}

QStringList ddlScripts() { return scriptsIn(QStringLiteral("ddl")); }
QStringList demoScripts() { return scriptsIn(QStringLiteral("demo")); }
QStringList serverScripts()
{
    return {QStringLiteral("postgresql/ora_functions.sql"), QStringLiteral("postgresql/erp_routines.sql")};
}

QString scriptText(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name);
    if (!f.open(QIODevice::ReadOnly)) throw rg::sql::Error(0, QStringLiteral("script %1 not found").arg(name));
    return QString::fromUtf8(f.readAll());
}

static void runScript(rg::sql::Connection& c, const QString& name)
{
    for (const QString& stmt : rg::sql::Connection::splitScript(scriptText(name))) {
        try {
            c.execute(stmt);
        } catch (const rg::sql::Error& e) {
            throw rg::sql::Error(e.code(), QStringLiteral("%1: %2\n%3").arg(name, e.message(), stmt.left(300)));
        }
    }
}

void generateDemoActivity(rg::sql::Connection& c, const Progress& progress);

void install(rg::sql::Connection& c, bool demo, const Progress& progress)
{
    rg::erp::install(c);
    c.begin();
    try {
        if (c.isServer()) {
            // Oracle's value rules and the ERP's functions, as the server's own
            for (const QString& s : serverScripts()) {
                if (progress) progress(s);
                c.executeServerScript(scriptText(s));
            }
        }
        for (const QString& s : ddlScripts()) {
            if (progress) progress(s);
            runScript(c, s);
        }
        if (demo) {
            for (const QString& s : demoScripts()) {
                if (progress) progress(s);
                runScript(c, s);
            }
            if (progress) progress(QStringLiteral("activity"));
            generateActivity(c, {}, progress);
            generateCashSituations(c, progress);
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}

void createDatabaseFile(const QString& path, bool demo, const Progress& progress)
{
    if (rg::sql::Connection::isServerLocation(path)) {
        // the database exists on the server (made by its administrator); it
        // must not hold the ERP yet. Everything is one transaction there: a
        // failure leaves it as it was.
        auto c = rg::erp::open(path);
        bool installed = true;
        try {
            c->query(QStringLiteral("SELECT 1 FROM VORTA.USUARIO_SISTEMA WHERE 1 = 0"));
        } catch (const rg::sql::Error&) {
            installed = false;
        }
        if (installed)
            throw rg::sql::Error(955, QStringLiteral("ORA-00955: %1 already holds the ERP schema; refusing to install over it")
                                          .arg(path)); // a location with a password is refused on opening
        install(*c, demo, progress);
        return;
    }
    if (QFileInfo::exists(path))
        throw rg::sql::Error(0, QStringLiteral("%1 already exists; refusing to overwrite it").arg(path));
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        auto c = rg::erp::open(path, {.create = true});
        install(*c, demo, progress);
    } catch (...) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
}

} // namespace rg::schema
