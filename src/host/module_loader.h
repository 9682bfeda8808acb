#pragma once
// Loads the back-office module with dlopen and resolves its entry points.
#include "entry/exports.h"

#include <QString>
#include <stdexcept>

namespace rg::host {

class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModuleLoader {
public:
    ModuleLoader() = default;
    ~ModuleLoader();   // unloads (LibExit is the caller's business)
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Throws ModuleLoadError when the library or one of its seven entry points
    // is missing.
    void load(const QString& path);
    void unload();
    bool loaded() const { return handle_ != nullptr; }
    QString path() const { return path_; }

    // The module beside the program: <program folder>/../lib/libretaguarda_pdv.so
    static QString defaultPath();

    RgDBSyncFn DBSync = nullptr;
    RgLibExitFn LibExit = nullptr;
    RgScreenFn ex_F_Relatorio_Movimento_Caixa = nullptr;
    RgScreenFn Ex_F_RAnaliseVenda = nullptr;
    RgScreenFn ex_F_RVendasECFFormaPagamento = nullptr;
    RgScreenFn ex_F_ParametroPDVEmpresa = nullptr;
    RgScreenFn ex_F_FormaPagamentoPDV = nullptr;

private:
    void* handle_ = nullptr;
    QString path_;
};

} // namespace rg::host
