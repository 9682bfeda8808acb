#include "entry/tooling.h"

#include "db/database_name.h"

#include "data/database.h"
#include "data/query.h"
#include "entry/datamodule_library.h"
#include "entry/module_app.h"
#include "ui/language.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <memory>

namespace rg::module {

namespace {

int openDatasets(const rg::data::Database& db)
{
    int n = 0;
    for (int i = 0; i < db.DataSetCount(); ++i)
        if (db.DataSets(i)->Active()) ++n;
    return n;
}

} // namespace

QStringList screenshotTargets()
{
    QStringList names;
    for (const auto& s : ModuleApplication::instance().screens()) names << s.className;
    return names;
}

bool screenshot(const QString& target, const QString& pngPath, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    try {
        ModuleApplication& app = ModuleApplication::instance();
        app.ModuleInit();
        const auto* info = app.screen(target);
        if (!info) return fail(QStringLiteral("no window called %1").arg(target));
        std::unique_ptr<QDialog> w(info->create(app.mainWindow()));
        w->show();
        QCoreApplication::processEvents();
        if (!w->grab().save(pngPath, "PNG")) return fail(QStringLiteral("cannot write %1").arg(pngPath));
        return true;
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

QString diagnostics(const QString& what)
{
    ModuleApplication& app = ModuleApplication::instance();
    auto* dm = app.dataModule();
    if (what == QLatin1String("globals")) return app.globalObjectNames().join(u'\n');
    if (what == QLatin1String("date-format")) return app.shortDateFormat();
    if (!dm) return QString();
    rg::data::Database& db = dm->Database1();
    if (what == QLatin1String("params")) {
        QStringList lines = db.Params();
        for (QString& l : lines)
            if (l.section(u'=', 0, 0).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
                l = QStringLiteral("PASSWORD=***");
        return lines.join(u'\n');
    }
    if (what == QLatin1String("language")) return QString::number(dm->siLangDispatcher_Main().activeLanguage());
    if (what == QLatin1String("connected")) return db.Connected() ? QStringLiteral("1") : QStringLiteral("0");
    if (what == QLatin1String("open-datasets")) return QString::number(openDatasets(db));
    if (what == QLatin1String("open-probe")) {
        auto* q = new rg::data::Query(dm);
        q->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        q->SQL().setText(QStringLiteral("SELECT SYSDATE AGORA FROM DUAL"));
        q->Open();
        return QString::number(openDatasets(db));
    }
    return QString();
}

} // namespace rg::module
