// The module's exported entry points (see exports.h).
#include "entry/exports.h"

#include "entry/datamodule_library.h"
#include "entry/module_app.h"
#include "sql/connection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

#define RG_EXPORT __attribute__((visibility("default")))

using rg::module::ModuleApplication;

namespace {

void openScreen(const char* className, unsigned char modal)
{
    try {
        ModuleApplication& app = ModuleApplication::instance();
        app.ModuleInit();
        app.openScreen(QLatin1String(className), modal != 0 ? ModuleApplication::Show::Modal : ModuleApplication::Show::Modeless);
    } catch (...) {
        ModuleApplication::instance().handleError(std::current_exception());
    }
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

} // extern "C"
