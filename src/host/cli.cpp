#include "cli.h"

#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"
#include "sql/json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>

namespace rg::host {

namespace {

void err(const QString& s) { std::fprintf(stderr, "%s\n", s.toUtf8().constData()); }

// "--name value" or "--name=value"
bool takeOption(QStringList& args, int& i, const QString& name, QString& value)
{
    const QString& a = args[i];
    if (a == name) {
        if (i + 1 >= args.size()) throw std::invalid_argument(qPrintable(QStringLiteral("%1 needs a value").arg(name)));
        value = args[++i];
        return true;
    }
    if (a.startsWith(name + u'=')) { value = a.mid(name.size() + 1); return true; }
    return false;
}

QString plainValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.metaType().id() == QMetaType::Double) return rg::sql::jsonValue(v);
    return v.toString();
}

} // namespace

QString defaultDatabasePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.local/share/retaguarda");
    return dir + QStringLiteral("/retaguarda.db");
}

namespace {

// "--help" or "-h" among the options: the usage on standard output.
bool helpAsked(const QStringList& args, const char* usage)
{
    if (!args.contains(QStringLiteral("--help")) && !args.contains(QStringLiteral("-h"))) return false;
    std::fputs(usage, stdout);
    return true;
}

} // namespace

int cmdInit(const QStringList& argsIn)
{
    if (helpAsked(argsIn, "usage: retaguarda init --db (FILE | postgresql://USER@HOST[:PORT]/DBNAME) [--demo]\n"
                          "\n"
                          "Creates a database file with the ERP schema and its routines; --demo adds the demo companies,\n"
                          "their terminals, parameters and a generated sales history. An existing file is refused.\n"
                          "On a PostgreSQL server the database must exist and be empty (createdb); the schema, the server\n"
                          "functions and the demo data go into it in one transaction. The password comes from PGPASSWORD\n"
                          "or ~/.pgpass, never from the location.\n"
                          "Exit status: 0 created; 1 the schema could not be created; 2 wrong options.\n"))
        return 0;
    QStringList args = argsIn;
    QString db;
    bool demo = false;
    try {
        for (int i = 0; i < args.size(); ++i) {
            QString v;
            if (takeOption(args, i, QStringLiteral("--db"), v)) db = v;
            else if (args[i] == QLatin1String("--demo")) demo = true;
            else { err(QStringLiteral("init: unknown option %1").arg(args[i])); return 2; }
        }
    } catch (const std::invalid_argument& e) {
        err(QStringLiteral("init: %1").arg(QString::fromUtf8(e.what())));
        return 2;
    }
    if (db.isEmpty()) { err(QStringLiteral("init: --db FILE is required")); return 2; }
    try {
        rg::schema::createDatabaseFile(db, demo, [](const QString& step) { err(QStringLiteral("  %1").arg(step)); });
    } catch (const rg::sql::Error& e) {
        err(e.message());
        return 1;
    }
    std::printf("created %s%s\n", qPrintable(db), demo ? " with demo data" : "");
    return 0;
}

int cmdSql(const QStringList& argsIn)
{
    if (helpAsked(argsIn,
                  "usage: retaguarda sql --db FILE [--user NAME] [--json] [--param NAME=VALUE]... [--param-num NAME=N]...\n"
                  "                      [--param-date NAME=YYYY-MM-DD[ HH:MM:SS]]... (STATEMENT | -f SCRIPT)\n"
                  "\n"
                  "Runs a statement, or the statements of a script file, in the Oracle dialect the back office\n"
                  "speaks, on the database file, as user NAME. A query's rows go to standard output as a header line\n"
                  "and one line per row, \"|\" between columns (with --json: one JSON array per query); other statements\n"
                  "print how many rows they changed. :NAME parameters take the values of --param (text), --param-num\n"
                  "(number) and --param-date (date).\n"
                  "Exit status: 0 done; 1 the database refused the statement (its ORA- message on standard error);\n"
                  "2 wrong options.\n"))
        return 0;
    QStringList args = argsIn;
    QString db, user, script;
    QStringList statements;
    bool json = false;
    rg::sql::Params params;
    try {
        for (int i = 0; i < args.size(); ++i) {
            QString v;
            if (takeOption(args, i, QStringLiteral("--db"), v)) db = v;
            else if (takeOption(args, i, QStringLiteral("--user"), v)) user = v;
            else if (args[i] == QLatin1String("--json")) json = true;
            else if (takeOption(args, i, QStringLiteral("-f"), v)) script = v;
            else if (args[i].startsWith(QLatin1String("--param"))) {
                const QString kind = args[i].startsWith(QLatin1String("--param-num")) ? QStringLiteral("num")
                                   : args[i].startsWith(QLatin1String("--param-date")) ? QStringLiteral("date") : QStringLiteral("text");
                const QString opt = kind == QLatin1String("num") ? QStringLiteral("--param-num")
                                  : kind == QLatin1String("date") ? QStringLiteral("--param-date") : QStringLiteral("--param");
                if (!takeOption(args, i, opt, v)) { err(QStringLiteral("sql: unknown option %1").arg(args[i])); return 2; }
                int eq = v.indexOf(u'=');
                if (eq <= 0) { err(QStringLiteral("sql: parameter '%1' must be NAME=VALUE").arg(v)); return 2; }
                rg::sql::Param p;
                p.name = v.left(eq);
                const QString value = v.mid(eq + 1);
                if (kind == QLatin1String("num")) {
                    bool ok = false;
                    double d = value.toDouble(&ok);
                    // "nan" and "inf" read as doubles but are no numbers (NaN would bind as NULL)
                    if (!ok || !std::isfinite(d)) {
                        err(QStringLiteral("sql: --param-num %1: '%2' is not a number").arg(p.name, value));
                        return 2;
                    }
                    p.value = d;
                    p.type = rg::sql::ParamType::Float;
                } else if (kind == QLatin1String("date")) {
                    QDateTime dt = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    if (!dt.isValid()) dt = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd"));
                    if (!dt.isValid()) { err(QStringLiteral("sql: %1 is not a date (YYYY-MM-DD[ HH:MM:SS])").arg(value)); return 2; }
                    p.value = dt;
                    p.type = rg::sql::ParamType::DateTime;
                } else {
                    p.value = value;
                    p.type = rg::sql::ParamType::Text;
                }
                params.push_back(p);
            } else if (args[i].startsWith(QLatin1String("--"))) {
                err(QStringLiteral("sql: unknown option %1").arg(args[i]));
                return 2;
            } else {
                statements << args[i];
            }
        }
    } catch (const std::invalid_argument& e) {
        err(QStringLiteral("sql: %1").arg(QString::fromUtf8(e.what())));
        return 2;
    }
    if (db.isEmpty()) { err(QStringLiteral("sql: --db FILE is required")); return 2; }
    if (!script.isEmpty()) {
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly)) { err(QStringLiteral("sql: cannot read %1").arg(script)); return 2; }
        statements << rg::sql::Connection::splitScript(QString::fromUtf8(f.readAll()));
    }
    if (statements.isEmpty()) { err(QStringLiteral("sql: no statement given")); return 2; }
    try {
        auto c = rg::erp::open(db);
        if (!user.isEmpty()) c->setUser(user);
        for (const QString& s : statements) {
            if (rg::sql::Connection::isQuery(s)) {
                rg::sql::ResultSet r = c->query(s, params);
                if (json) {
                    std::printf("%s\n", rg::sql::toJson(r).toUtf8().constData());
                } else {
                    QStringList head;
                    for (const auto& col : r.columns) head << col.name;
                    std::printf("%s\n", head.join(u'|').toUtf8().constData());
                    for (const auto& row : r.rows) {
                        QStringList cells;
                        for (const auto& v : row) cells << plainValue(v);
                        std::printf("%s\n", cells.join(u'|').toUtf8().constData());
                    }
                }
            } else {
                long long n = c->execute(s, params);
                if (json) std::printf("{\"rows\": %lld}\n", n);
                else std::printf("%lld row(s)\n", n);
            }
        }
    } catch (const rg::sql::Error& e) {
        std::fflush(stdout);
        err(e.message());
        return 1;
    }
    return 0;
}

} // namespace rg::host
