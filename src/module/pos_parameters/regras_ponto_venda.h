#pragma once
// The rules of the terminal list of the parameter editor: the 15 checks that
// run, in their order, each time a terminal row is posted (they turn the
// typed codes into keys, scramble the two passwords and probe the web
// service of an OFFLINE terminal), the refusal to delete a terminal that
// received its initial data, and the wiring of the list's events (defaults
// of a new terminal, the rules, the emission-type sequence after a post).
// They read the row and a small view of the terminal dialog, so the dialog
// and the support command run the same rules.
#include "pos_parameters/mensagens.h"

#include "edoc/sequencias.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace rg::data { class Query; }
namespace rg::terminals { class IsDM; }

namespace rg::pdv {

// What the rules read from the terminal dialog and where they send the focus.
class VisaoPontoVenda {
public:
    virtual ~VisaoPontoVenda() = default;
    // The two passwords in clear (edtSenhaAberturaCaixa, edtSenhaBanco).
    virtual QString senhaAberturaCaixa() const = 0;
    virtual QString senhaBanco() const = 0;
    // Focuses the control when it can take the focus and does not have it
    // ("edtModeloDocumento", "edtContaCaixa", "edtSEQUENCIAL_CONTA_CORRENTE_FECH").
    virtual void foca(const char* controle) = 0;
};

struct ContextoRegrasPontoVenda {
    // SAT_UTILIZA of the company's state: the list screen's Q_Estado as last
    // opened for the record's company (null or empty: 0).
    rg::data::Query* estado = nullptr;
    MostraMensagem mostra;                                        // the rules' own dialogs; null: none shown
    std::function<QDateTime()> agora;                             // null: the workstation's clock
    std::function<std::unique_ptr<rg::terminals::IsDM>()> clienteIsDM;  // null: a client with default bounds
};

// Runs the 15 rules on the row being posted. A rule that refuses shows its
// message (when it has one) through ctx.mostra, moves the focus where it
// says, and cancels the post silently (rg::data::EAbort). Database errors
// propagate.
void AplicaRegrasPontoVenda(rg::data::Query& t, VisaoPontoVenda& visao, const ContextoRegrasPontoVenda& ctx);

// BeforeDelete: a terminal that received its initial data is never deleted
// (the warning, then a silent cancel).
void VerificaExclusaoPontoVenda(rg::data::Query& t, const ContextoRegrasPontoVenda& ctx);

// The Q_PontoVenda events of the editor, for a list that edits through
// UPD_PontoVenda.
struct EventosPontoVenda {
    std::function<qlonglong()> empresa;          // the parameter record's company
    VisaoPontoVenda* visao = nullptr;
    ContextoRegrasPontoVenda contexto;
    rg::edoc::ClienteManager* manager = nullptr; // the editor's Manager client
    const bool* marcaTipoEmissao = nullptr;      // the editor's emission-type-changed mark (read, never cleared)
    // What the emission-type sequence achieved, after it ran.
    std::function<void(rg::edoc::ResultadoTipoEmissao)> aposTipoEmissao;
};
// Sets AfterInsert (the defaults), BeforePost (the rules), AfterPost (the
// emission-type sequence while the mark is set) and BeforeDelete.
void LigaEventosPontoVenda(rg::data::Query& pontoVenda, EventosPontoVenda eventos);

// The statements of the rules.
QStringList SQLModeloDocumentoPontoVenda();
QStringList SQLContaCaixaPontoVenda();
QStringList SQLContaFechamentoPontoVenda();
QStringList SQLSerieNotaPontoVenda();

// The printer entry that stands for the Manager's default printer.
QString ImpressoraPadraoEDoc();

} // namespace rg::pdv
