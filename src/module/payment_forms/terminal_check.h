#pragma once
// Whether a change of payment forms may go ahead: no terminal may have an
// open till, an offline terminal's web service must be working and must
// hold no sale that no closing covers.
#include <QString>
#include <functional>
#include <memory>

namespace rg::data { class DatabaseRegistry; }
namespace rg::terminals { class IsDM; }

namespace rg::pdv {

// How to reach a terminal's web service (the four columns of the terminal).
struct TParametroWebService {
    QString Servico; // WS_WSECAX_SERVICO
    QString URL;     // WS_WSECAX_URL
    QString Host;    // WS_WSECAX_HOST (the WSDL location)
    QString Porta;   // WS_WSECAX_PORTA
};

// Where the checks read and how they speak; the defaults are the module's
// database and the dialog service.
struct TerminalCheckContext {
    rg::data::DatabaseRegistry* registry = nullptr;                 // null: the module's
    std::function<void(const QString&)> warn;                      // null: warning box with OK
    std::function<void(const QString&)> cause;                     // why a terminal's service failed; null: the box's details
    std::function<std::unique_ptr<rg::terminals::IsDM>()> makeClient;    // null: a client with default settings
};

bool PDVEmOperacao(int codigoEmpresa, const TerminalCheckContext& ctx = {});
bool CaixaAbertoOnline(qlonglong sequencialPdv, const TerminalCheckContext& ctx = {});
bool CupomOfflinePendente(qlonglong sequencialPdv, const TerminalCheckContext& ctx = {});
bool ServicoTerminalAtivo(qlonglong sequencialPdv, const TerminalCheckContext& ctx = {});
// The same, telling why when the answer is false (time-out, HTTP status, bad
// reply, the service's own "false"...).
bool ServicoTerminalAtivo(qlonglong sequencialPdv, const TerminalCheckContext& ctx, QString* cause);
TParametroWebService ParametrosServicoTerminal(qlonglong sequencialPdv, const TerminalCheckContext& ctx = {});
// A client for the terminal's service: through the WSDL (useWsdl) or straight
// at the URL. An explicit WSDL names service "IsDMservice" and port "IsDMPort".
std::unique_ptr<rg::terminals::IsDM> ObtemIsDM(bool useWsdl, const QString& address, std::unique_ptr<rg::terminals::IsDM> proxy,
                                         qlonglong sequencialPdv, const QString& explicitUrl, const QString& explicitWsdl,
                                         const TerminalCheckContext& ctx = {});

} // namespace rg::pdv
