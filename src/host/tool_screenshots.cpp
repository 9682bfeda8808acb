#include "tool_screenshots.h"


#include "host_params.h"

#include "entry/module_app.h"
#include "entry/tooling.h"
#include "reports/report_command.h"
#include "schema/erp.h"
#include "sql/connection.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace rg::host {

namespace {

void err(const QString& s) { std::fprintf(stderr, "%s\n", s.toUtf8().constData()); }

} // namespace

int toolScreenshots(const QStringList& args)
{
    QString out, db, user;
    int language = 1;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString& name = args[i];
        const QString& value = args[i + 1];
        if (name == QLatin1String("--out")) out = value;
        else if (name == QLatin1String("--db")) db = value;
        else if (name == QLatin1String("--user")) user = value;
        else if (name == QLatin1String("--lang"))
            language = value == QLatin1String("es") ? 2 : value == QLatin1String("en") ? 3 : 1;
        else {
            err(QStringLiteral("screenshots: unknown option %1").arg(name));
            return 2;
        }
    }
    if (out.isEmpty() || db.isEmpty() || args.size() % 2 != 0) {
        err(QStringLiteral("usage: retaguarda-tool screenshots --out DIR --db FILE [--lang pt|es|en] [--user NAME]"));
        return 2;
    }
    try {
        auto c = rg::erp::open(db);
        if (!user.isEmpty()) c->setUser(user);
        auto& app = rg::module::ModuleApplication::instance();
        app.DBSync(c.get(), parameterText(*c, language));
        int failures = 0;
        const QDir dir(out);
        for (const QString& t : rg::module::screenshotTargets()) {
            const QString file = dir.filePath(t + QStringLiteral(".png"));
            QString why;
            if (rg::module::screenshot(t, file, &why)) {
                std::printf("%s\n", qPrintable(file));
            } else {
                err(QStringLiteral("screenshot %1: %2").arg(t, why));
                ++failures;
            }
        }
        {
            // the preview window showing a real page: the listing of the
            // payment forms, on the module's database attached above
            rg::reports::ReportArgs report;
            report.options.insert(QStringLiteral("table"), QStringLiteral("VORTA_PDV.FORMA_PAGAMENTO"));
            report.options.insert(QStringLiteral("caption"), QStringLiteral("Forma de Pagamento"));
            report.options.insert(QStringLiteral("flags"), QStringLiteral("ATIVO,INCLUIR_NO_FECHAMENTO"));
            const QString file = dir.filePath(QStringLiteral("TF_Preview.png"));
            QString why;
            if (rg::reports::savePreviewScreenshot(QStringLiteral("listagem"), report, file, QSize(1024, 768), &why)) {
                std::printf("%s\n", qPrintable(file));
            } else {
                err(QStringLiteral("screenshots: preview: %1").arg(why));
                ++failures;
            }
        }
        app.LibExit();
        rg::module::ModuleApplication::destroyInstance();
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        err(QStringLiteral("screenshots: %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
}

} // namespace rg::host
