// Commands that run the module's own code without a display: the check
// support staff run before changing payment forms, and report rendering.
#include "commands.h"

#include "db/database_name.h"

#include "data/database.h"
#include "schema/erp.h"
#include "payment_forms/terminal_check.h"
#include "reports/report_command.h"
#include "sql/connection.h"
#include "ui/dialogs.h"

#include <cstdio>

namespace rg::host {

int cmdTerminalCheck(const QStringList& args)
{
    QString db;
    int empresa = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](const char* name) -> QString {
            if (a == QLatin1String(name) && i + 1 < args.size()) return args[++i];
            if (a.startsWith(QLatin1String(name) + u'=')) return a.section(u'=', 1);
            return QString();
        };
        QString v;
        if (!(v = value("--db")).isEmpty()) db = v;
        else if (!(v = value("--empresa")).isEmpty()) {
            bool ok = false;
            empresa = v.toInt(&ok);
            if (!ok || empresa < 0) {
                std::fprintf(stderr, "terminal-check: --empresa needs a company code (0 = all)\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: retaguarda terminal-check --db FILE [--empresa N]\n");
            return 2;
        }
    }
    if (db.isEmpty()) {
        std::fprintf(stderr, "usage: retaguarda terminal-check --db FILE [--empresa N]\n");
        return 2;
    }
    // the refusal once on standard output, its cause once on standard error
    QString refused;
    auto printRefusal = [&refused] {
        if (!refused.isEmpty()) std::printf("%s\n", QString(refused).replace(u'\r', u'\n').toUtf8().constData());
    };
    try {
        auto conn = rg::erp::open(db);
        rg::data::DatabaseRegistry registry;
        rg::data::Database database(QLatin1String(rg::module::kDatabaseName), &registry);
        database.setConnection(conn.get());
        rg::pdv::TerminalCheckContext ctx;
        ctx.registry = &registry;
        ctx.warn = [&refused](const QString& message) { refused = message; };
        ctx.cause = [](const QString& cause) { std::fprintf(stderr, "%s\n", cause.toUtf8().constData()); };
        if (rg::pdv::PDVEmOperacao(empresa, ctx)) {
            printRefusal();
            return 1;
        }
        std::printf("ok\n");
        return 0;
    } catch (const rg::sql::Error& e) {
        printRefusal();
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        printRefusal();
        std::fprintf(stderr, "terminal-check: %s\n", e.what());
        return 1;
    }
}

int cmdReport(const QStringList& args)
{
    return rg::reports::runReportCommand(QStringList{QStringLiteral("report")} + args);
}

} // namespace rg::host
