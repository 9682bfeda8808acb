#pragma once
// The 25 rules that run, in their order, each time the POS parameter record
// is posted: they check the codes the user typed, turn them into the keys the
// record stores, scramble the supervisor password, mark the default customer
// for export to the terminals and refuse inconsistent settings. They read the
// record and a small view of the editor's controls, so the editor and the
// command-line check run the same rules.
#include "pos_parameters/cores.h"
#include "pos_parameters/mensagens.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace rg::data { class Query; }

namespace rg::pdv {

// What the rules read from the editor as it stands at the post, and where
// they send the focus.
class VisaoEditor {
public:
    virtual ~VisaoEditor() = default;
    // The supervisor password in clear (edtSenhaSupervisor).
    virtual QString senhaSupervisor() const = 0;
    // The text of the company chosen in the company box (RAZAO_SOCIAL of Q_Empresa).
    virtual QString empresaSelecionada() const = 0;
    // "Imprimir Cópia Comprovante Convênio" ticked, and the copies spin edit.
    virtual bool imprimeCopiaConvenio() const = 0;
    virtual int copiasConvenio() const = 0;
    // The text an edit shows (the tip products' edits).
    virtual QString textoEdit(const char* edit) const = 0;
    // The fifteen colour boxes, in the order of ColunasCores().
    virtual std::vector<CorTerminal> cores() const = 0;
    // Whether the control can take the focus; focusing it when it can and
    // does not have it yet.
    virtual bool podeFocar(const char* controle) const = 0;
    virtual void foca(const char* controle) = 0;
};

struct ContextoRegras {
    int tabelaPrecoDescentralizada = 0;   // the list screen's
    rg::data::Query* estado = nullptr;    // the list screen's Q_Estado
    MostraMensagem mostra;                // the road of the rules' own dialogs
};

// Runs the rules on the record being posted (in insert or edit). A rule that
// fails raises rg::module::Exception with its text (after moving the focus);
// a rule that warns shows its message through ctx.mostra and cancels
// silently (rg::data::EAbort). Database errors propagate.
void AplicaRegrasGravacao(rg::data::Query& registro, VisaoEditor& editor, const ContextoRegras& ctx);

// Rule 1 alone (GravaCores): the colour boxes into the colour columns.
void GravaCores(rg::data::Query& registro, const std::vector<CorTerminal>& cores);
// CarregaCores: the colours of the record's colour columns; an empty or
// unreadable text loads as the column's default colour.
std::vector<CorTerminal> CarregaCores(const rg::data::Query& registro);

// The numeric value a date column is compared with: days since 30/12/1899
// (the date the time-of-day columns keep), the time as a fraction of a day.
double ValorData(const QDateTime& data);
// The numeric value of a time-of-day column (an interval): its length in
// minutes counted from 30/12/1899 00:00 (01:30 is 90).
double ValorIntervalo(const QDateTime& tempo);

// The description of a cancellation movement type allowed for the terminals
// (the statement of rule 19); null when it is not allowed.
QVariant DescricaoTipoMovimentacaoCancelamento(const QVariant& codigo);

// Statements of the rules.
QStringList SQLClientePadrao();
QStringList SQLMarcaClienteExportacao();
QStringList SQLCategoriaPedido(bool nfe);
QStringList SQLTabelaPreco();
QStringList SQLEspecieTitulo();
QStringList SQLAgenteVenda();
QStringList SQLContaReceber();
QStringList SQLHistoricoMovimento();
QStringList SQLHistoricoFormaPagamento();
QStringList SQLTipoMovimentacaoCancelamento();
QStringList SQLGrupoProdutoGorjeta();

} // namespace rg::pdv
