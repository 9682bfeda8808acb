#include "module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace rg::host {

ModuleLoader::~ModuleLoader() { unload(); }

QString ModuleLoader::defaultPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libretaguarda_pdv.so"));
}

void ModuleLoader::load(const QString& path)
{
    unload();
    // The engine is a shared library of its own, so the connection the
    // module works on keeps nothing whose code lives in the module.
    void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw ModuleLoadError(std::string("cannot load the module: ") + dlerror());
    const auto need = [h](const char* name) {
        void* f = dlsym(h, name);
        if (!f) {
            dlclose(h);
            throw ModuleLoadError(std::string("the module lacks the entry point ") + name);
        }
        return f;
    };
    DBSync = reinterpret_cast<RgDBSyncFn>(need("DBSync"));
    LibExit = reinterpret_cast<RgLibExitFn>(need("LibExit"));
    ex_F_Relatorio_Movimento_Caixa = reinterpret_cast<RgScreenFn>(need("ex_F_Relatorio_Movimento_Caixa"));
    Ex_F_RAnaliseVenda = reinterpret_cast<RgScreenFn>(need("Ex_F_RAnaliseVenda"));
    ex_F_RVendasECFFormaPagamento = reinterpret_cast<RgScreenFn>(need("ex_F_RVendasECFFormaPagamento"));
    ex_F_ParametroPDVEmpresa = reinterpret_cast<RgScreenFn>(need("ex_F_ParametroPDVEmpresa"));
    ex_F_FormaPagamentoPDV = reinterpret_cast<RgScreenFn>(need("ex_F_FormaPagamentoPDV"));
    handle_ = h;
    path_ = path;
}

void ModuleLoader::unload()
{
    if (!handle_) return;
    dlclose(handle_);
    handle_ = nullptr;
    DBSync = nullptr;
    LibExit = nullptr;
    ex_F_Relatorio_Movimento_Caixa = Ex_F_RAnaliseVenda = ex_F_RVendasECFFormaPagamento = nullptr;
    ex_F_ParametroPDVEmpresa = ex_F_FormaPagamentoPDV = nullptr;
}

} // namespace rg::host
