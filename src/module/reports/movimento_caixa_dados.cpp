/*
 * Holds the eight queries of the cash movement report, each created once with its fixed statement.
 * Abre stores the filter and binds it to the parameters query and the closings query.
 * AtualizaDetalhes, called once per closing block, rebinds and reopens the detail queries from the
 * stored filter and that block's closing. Binding goes through two helpers that skip any name a
 * statement lacks, so each query receives only the parameters it uses. The layout, company and
 * user texts read the parameters query and fall back to a default when it is closed or empty.
 */
#include "reports/movimento_caixa_dados.h"

#include "reports/movimento_caixa_sql.h"

#include "data/field.h"
#include "data/param.h"
#include "data/query.h"
#include "format/format.h"
#include "framework/form_builder.h"

namespace rg::reports::movimento_caixa {

namespace {

using rg::data::Query;
using rg::sql::ParamType;

// Parameters are matched without regard to case; a statement that does not
// use a name simply has no such parameter.
void integer(Query* q, const char* name, qlonglong value)
{
    // A name the statement does not have is skipped with no error, so nothing at all is bound for
    // it.
    if (rg::data::Param* p = q->FindParam(QLatin1String(name))) p->setAsInteger(value);
}

// Dates are bound without their time; an empty field binds null.
void date(Query* q, const char* name, const QDate& value)
{
    rg::data::Param* p = q->FindParam(QLatin1String(name));
    if (!p) return;
    // The type is set before the value, so a cleared parameter is still typed as DateTime when it
    // binds null.
    p->setDataType(ParamType::DateTime);
    // A valid date binds as midnight at the start of that day.
    if (value.isValid()) p->setAsDateTime(value.startOfDay());
    else p->Clear();
}

} // namespace

// Every query has this object as its parent, so they are destroyed with it.
Dados::Dados(QObject* parent) : QObject(parent)
{
    using rg::framework::newQuery;
    qryParametros_BDE = newQuery(this, "qryParametros_BDE", {kParametros});
    qryRelatorio_BDE = newQuery(this, "qryRelatorio_BDE", {kFechamentos});
    qryRelatorioItem_BDE = newQuery(this, "qryRelatorioItem_BDE", {kMovimentos});
    qryINUTILIZACOES_BDE = newQuery(this, "qryINUTILIZACOES_BDE", {kInutilizacoes});
    qryDocumentosPendentes_BDE = newQuery(this, "qryDocumentosPendentes_BDE", {kDocumentosPendentes});
    qryResumoOperadoras_BDE = newQuery(this, "qryResumoOperadoras_BDE", {kResumoOperadoras});
    qryCuponsEmFalta = newQuery(this, "qryCuponsEmFalta", {kCuponsEmFalta});
    qryMensagemIntegracao = newQuery(this, "qryMensagemIntegracao", {kMensagemIntegracao});
}

Dados::~Dados() = default;

bool Dados::Abre(const Filtro& filtro)
{
    // Kept for AtualizaDetalhes and mostraResumoOperadoras, which read it on every later block.
    filtro_ = filtro;
    qryParametros_BDE->Close();
    integer(qryParametros_BDE, "PCODIGO_EMPRESA", filtro.empresa);
    // The user parameter is bound as 0 here, whatever operator the filter holds.
    integer(qryParametros_BDE, "PID_USUARIO", 0);
    qryParametros_BDE->Open();

    qryRelatorio_BDE->Close();
    date(qryRelatorio_BDE, "P_DATA_INI", filtro.dataInicial);
    date(qryRelatorio_BDE, "P_DATA_FIM", filtro.dataFinal);
    integer(qryRelatorio_BDE, "P_SEQUENCIAL_PDV", filtro.pontoVenda);
    integer(qryRelatorio_BDE, "P_CODIGO_EMPRESA", filtro.empresa);
    integer(qryRelatorio_BDE, "P_ID_USUARIO", filtro.operador);
    // 1 groups the closings by day and 0 lists them one by one; the same value is passed to every
    // detail query.
    integer(qryRelatorio_BDE, "TOTALIZADO", filtro.porDia ? 1 : 0);
    qryRelatorio_BDE->Open();
    // True when at least one closing matches, even if the parameters query came back empty.
    return !qryRelatorio_BDE->IsEmpty();
}

Layout Dados::layout() const
{
    Query* p = qryParametros_BDE;
    // A closed or empty parameters query gives portrait.
    if (!p->Active() || p->IsEmpty()) return Layout::Retrato;
    // Example: UTILIZA_PIX 0, UTILIZA_BOLETO 1, UTILIZA_APRAZO 0 makes nenhum false, so the layout
    // is Paisagem.
    const bool nenhum = p->FieldByName(QStringLiteral("UTILIZA_PIX")).AsInteger() == 0 &&
                        p->FieldByName(QStringLiteral("UTILIZA_BOLETO")).AsInteger() == 0 &&
                        p->FieldByName(QStringLiteral("UTILIZA_APRAZO")).AsInteger() == 0;
    return nenhum ? Layout::Retrato : Layout::Paisagem;
}

QString Dados::razaoSocial() const
{
    Query* p = qryParametros_BDE;
    return p->Active() && !p->IsEmpty() ? p->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString() : QString();
}

QString Dados::nomeUsuario() const
{
    Query* p = qryParametros_BDE;
    return p->Active() && !p->IsEmpty() ? p->FieldByName(QStringLiteral("NOME")).AsString() : QString();
}

void Dados::AtualizaDetalhes(const Fechamento& f)
{
    const qlonglong totalizado = filtro_.porDia ? 1 : 0;
    // the block's opening as the closings give it, "dd/mm/yyyy hh:mm"
    const std::optional<QDateTime> abertura = rg::fmt::parseDateTime(f.dataAbertura);
    // If dataAbertura does not parse, the date is invalid and every P_DATA_INI below binds null.
    const QDate dia = abertura ? abertura->date() : QDate();

    // Each query is closed before its parameters are bound and then opened, so no list keeps the
    // rows of the previous block.
    Query* q = qryRelatorioItem_BDE;
    q->Close();
    integer(q, "ID_FECHAMENTO", f.id);
    date(q, "P_DATA_INI", dia);
    integer(q, "P_SEQUENCIAL_PDV", filtro_.pontoVenda);
    integer(q, "P_ID_USUARIO", filtro_.operador);
    integer(q, "TOTALIZADO", totalizado);
    integer(q, "CODIGO_EMPRESA", filtro_.empresa);
    q->Open();

    q = qryINUTILIZACOES_BDE;
    q->Close();
    integer(q, "ID_FECHAMENTO", f.id);
    // Only this query gets the block's own terminal; the other lists get the terminal from the
    // filter.
    integer(q, "ID_PDV", f.sequencialPdv);
    date(q, "P_DATA_INI", dia);
    integer(q, "P_ID_USUARIO", filtro_.operador);
    integer(q, "TOTALIZADO", totalizado);
    integer(q, "CODIGO_EMPRESA", filtro_.empresa);
    q->Open();

    q = qryDocumentosPendentes_BDE;
    q->Close();
    integer(q, "ID_FECHAMENTO", f.id);
    date(q, "P_DATA_INI", dia);
    integer(q, "P_ID_USUARIO", filtro_.operador);
    integer(q, "P_SEQUENCIAL_PDV", filtro_.pontoVenda);
    integer(q, "TOTALIZADO", totalizado);
    integer(q, "CODIGO_EMPRESA", filtro_.empresa);
    q->Open();

    q = qryCuponsEmFalta;
    q->Close();
    // This statement uses P_-prefixed names for the closing and the company, unlike the queries
    // above.
    integer(q, "P_ID_FECHAMENTO", f.id);
    date(q, "P_DATA_INI", dia);
    integer(q, "TOTALIZADO", totalizado);
    integer(q, "P_CODIGO_EMPRESA", filtro_.empresa);
    q->Open();

    q = qryResumoOperadoras_BDE;
    // Closed before the check, so with the option off it also drops rows left from an earlier
    // block.
    q->Close();
    if (filtro_.operadorasCartao) {
        integer(q, "TOTALIZADO", totalizado);
        date(q, "P_DATA_INI", dia);
        integer(q, "P_SEQUENCIAL_PDV", filtro_.pontoVenda);
        integer(q, "P_ID_USUARIO", filtro_.operador);
        integer(q, "ID_FECHAMENTO", f.id);
        integer(q, "CODIGO_EMPRESA", filtro_.empresa);
        q->Open();
    }

    q = qryMensagemIntegracao;
    q->Close();
    // Bound with P_TOTALIZADO, and no operator parameter is bound for this query.
    integer(q, "P_TOTALIZADO", totalizado);
    integer(q, "P_ID_FECHAMENTO", f.id);
    date(q, "P_DATA_INI", dia);
    integer(q, "P_CODIGO_EMPRESA", filtro_.empresa);
    integer(q, "P_SEQUENCIAL_PDV", filtro_.pontoVenda);
    q->Open();
}

bool Dados::mostraMensagemIntegracao() const
{
    Query* q = qryMensagemIntegracao;
    // A closed or empty query means the message is not shown.
    if (!q->Active() || q->IsEmpty()) return false;
    // Moves to the first row so the test reads that row wherever the cursor was left.
    q->First();
    // The message shows only when TAM on the first row is above 0.
    return q->FieldByName(QStringLiteral("TAM")).AsInteger() > 0;
}

} // namespace rg::reports::movimento_caixa
