#pragma once
// The three sequences in which the parameter editor uses the Manager eDoc,
// as functions the editor's pages and the support command share: the NF-e
// status refresh, the NF-e mode change, and what follows a change of a
// terminal's emission type (the company's NFC-e mode on the Manager, the
// emission type on every active terminal of the company, the log).
#include "edoc/tf_edoc.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

namespace rg::data { class Query; }

namespace rg::edoc {

// The editor's Manager client: made on first use, owned by `dono`, freed
// at the end of each emission-type sequence (the next use makes a new one,
// with a fresh cookie store).
class ClienteManager {
public:
    explicit ClienteManager(QObject* dono = nullptr) : dono_(dono) {}
    ~ClienteManager();
    ClienteManager(const ClienteManager&) = delete;
    ClienteManager& operator=(const ClienteManager&) = delete;

    TF_eDoc& cliente();               // creates it when there is none
    TF_eDoc* atual() const { return edoc_; }
    void libera();

    // Given to every client made from now on.
    ConfiguracaoHttp configuracao;
    MostraMensagem mostra;            // null: the dialog service

private:
    QObject* dono_;
    QPointer<TF_eDoc> edoc_;
};

// ---- Status refresh ------------------------------------------------------

struct ResultadoStatus {
    TStatusNFCe status;        // what the reply said (all empty after a failure)
    bool falhou = false;       // the warning was shown; the caller then aborts its action silently
    QString erro;              // the error's text after a failure
    TAvisoComunicacao aviso;   // the expired-certificate warning, when the Manager gave it
};

// The warning shown when the status cannot be read ("...Verifique se está
// ativo." CR and the error).
QString MensagemFalhaComunicacao(const QString& erro);

// Loads the company's configuration and asks the status; any error is
// shown as a warning and reported in the result, never raised. The reply
// (empty after an error) is read into a copy of `anterior`.
ResultadoStatus AtualizaStatusNFe(ClienteManager& manager, int codigoEmpresa, const TStatusNFCe& anterior = {});

// ---- NF-e mode change -----------------------------------------------------

// Loads the configuration (its errors are raised, for the error dialog) and
// switches the NF-e mode to the mode list's text; AlteraModoNFe tells the
// user the outcome. True when switched.
bool AlteraModoNFe(ClienteManager& manager, int codigoEmpresa, const QString& modo);

// ---- Emission-type change -------------------------------------------------

// The columns of the posted terminal row the sequence reads.
struct TerminalEmissao {
    qlonglong codigoEmpresa = 0;
    qlonglong sequencialPdv = 0;
    QString tipoEmissao;          // TIPO_EMISSAO as text ("1", "5", "9")
    QDateTime contingenciaData;   // invalid: none
    QString contingenciaMotivo;
    QString contingenciaForma;
};
TerminalEmissao TerminalEmissaoDaLinha(const rg::data::Query& pontoVenda);

enum class ResultadoTipoEmissao {
    Completo,     // Manager switched, terminals updated, change logged
    SemModoNFCe,  // terminals updated and logged; the Manager's NFC-e mode was not switched (the error was shown)
};

// Runs after the terminal row was posted and before the row itself is
// written: loads the company's configuration (an error ends the sequence
// before anything is written and is raised), switches the NFC-e mode (a
// failure is shown and the sequence goes on), updates every active terminal
// of the company and logs the change for the connected user (both blocks
// commit at once; a database error is raised). The client is freed at the
// end in every case.
ResultadoTipoEmissao AlteraTipoEmissao(ClienteManager& manager, const TerminalEmissao& terminal);

} // namespace rg::edoc
