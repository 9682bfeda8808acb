// The module's exported entry points (see exports.h).
#include "entry/exports.h"

#include "data/database.h"
#include "data/query.h"
#include "entry/datamodule_library.h"
#include "entry/module_app.h"
#include "sql/connection.h"
#include "ui/language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <string>

#define RG_EXPORT __attribute__((visibility("default")))

using rg::module::ModuleApplication;

namespace {

std::string& answer()
{
    static std::string text;
    return text;
}

const char* reply(const QString& text)
{
    answer() = text.toStdString();
    return answer().c_str();
}

void openScreen(const char* className, unsigned char modal)
{
    try {
        ModuleApplication& app = ModuleApplication::instance();
        app.ModuleInit();
        app.openScreen(QLatin1String(className), modal != 0);
    } catch (...) {
        ModuleApplication::instance().handleError(std::current_exception());
    }
}

int openDatasets(const rg::data::Database& db)
{
    int n = 0;
    for (int i = 0; i < db.DataSetCount(); ++i)
        if (db.DataSets(i)->Active()) ++n;
    return n;
}

// Frees the application object (and the windows it owns) when the library
// is unloaded while the GUI still exists.
struct UnloadGuard {
    ~UnloadGuard()
    {
        if (!ModuleApplication::exists()) return;
        if (QCoreApplication::instance()) ModuleApplication::destroyInstance();
        else ModuleApplication::abandonInstance();
    }
} unloadGuard;

} // namespace

extern "C" {

RG_EXPORT void DBSync(void* /*reserved*/, void* database, const char* params)
{
    ModuleApplication::instance().DBSync(static_cast<rg::sql::Connection*>(database),
                                         rg::module::parseParameterText(params));
}

RG_EXPORT void LibExit(void)
{
    if (ModuleApplication::exists()) ModuleApplication::instance().LibExit();
}

RG_EXPORT void ex_F_Relatorio_Movimento_Caixa(void*, unsigned char modal)
{
    openScreen("TF_Relatorio_Movimento_Caixa_Retaguarda", modal);
}

RG_EXPORT void Ex_F_RAnaliseVenda(void*, unsigned char modal) { openScreen("TF_RAnaliseVenda", modal); }

RG_EXPORT void ex_F_RVendasECFFormaPagamento(void*, unsigned char modal)
{
    openScreen("TF_RVendasECFFormaPagamento", modal);
}

RG_EXPORT void ex_F_ParametroPDVEmpresa(void*, unsigned char modal) { openScreen("TF_ParametroPDVEmpresa", modal); }

RG_EXPORT void ex_F_FormaPagamentoPDV(void*, unsigned char modal) { openScreen("TF_FormaPagamentoPDV", modal); }

RG_EXPORT const char* rg_module_screenshot_targets(void)
{
    QStringList names;
    for (const auto& s : ModuleApplication::instance().screens()) names << s.className;
    return reply(names.join(u'\n'));
}

RG_EXPORT int rg_module_screenshot(const char* target, const char* png_path)
{
    try {
        ModuleApplication& app = ModuleApplication::instance();
        app.ModuleInit();
        const auto* info = app.screen(QString::fromUtf8(target ? target : ""));
        if (!info) {
            std::fprintf(stderr, "screenshot: no window called %s\n", target ? target : "");
            return 0;
        }
        std::unique_ptr<QDialog> w(info->create(app.mainWindow()));
        w->show();
        QCoreApplication::processEvents();
        const bool ok = w->grab().save(QString::fromUtf8(png_path), "PNG");
        if (!ok) std::fprintf(stderr, "screenshot: cannot write %s\n", png_path);
        return ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screenshot %s: %s\n", target, e.what());
        return 0;
    }
}

RG_EXPORT const char* rg_module_diagnostics(const char* whatText)
{
    const QString what = QString::fromUtf8(whatText ? whatText : "");
    try {
        ModuleApplication& app = ModuleApplication::instance();
        auto* dm = app.dataModule();
        if (what == QLatin1String("globals")) return reply(app.globalObjectNames().join(u'\n'));
        if (what == QLatin1String("date-format")) return reply(app.shortDateFormat());
        if (!dm) return reply(QString());
        rg::data::Database& db = dm->Database1();
        if (what == QLatin1String("params")) {
            QStringList lines = db.Params();
            for (QString& l : lines)
                if (l.section(u'=', 0, 0).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
                    l = QStringLiteral("PASSWORD=***");
            return reply(lines.join(u'\n'));
        }
        if (what == QLatin1String("language")) return reply(QString::number(dm->siLangDispatcher_Main().activeLanguage()));
        if (what == QLatin1String("connected")) return reply(db.Connected() ? QStringLiteral("1") : QStringLiteral("0"));
        if (what == QLatin1String("open-datasets")) return reply(QString::number(openDatasets(db)));
        if (what == QLatin1String("open-probe")) {
            auto* q = new rg::data::Query(dm);
            q->setDatabaseName(QStringLiteral("Data_Base"));
            q->SQL().setText(QStringLiteral("SELECT SYSDATE AGORA FROM DUAL"));
            q->Open();
            return reply(QString::number(openDatasets(db)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "diagnostics %s: %s\n", whatText, e.what());
    }
    return reply(QString());
}

} // extern "C"
