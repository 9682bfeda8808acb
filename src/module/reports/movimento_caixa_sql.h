#pragma once
// The statements of the cash movement report. Each is a fixed text: nothing
// is spliced into them at run time except the company code of the terminal
// search, which is a whole number.
#include <QString>

namespace rg::reports::movimento_caixa {

extern const QString kEmpresas;
extern const QString kParametros;
extern const QString kFechamentos;
extern const QString kPesquisaPdvInicio;
extern const QString kPesquisaPdvFim;
extern const QString kPesquisaOperador;
extern const QString kMovimentos;
extern const QString kInutilizacoes;
extern const QString kDocumentosPendentes;
extern const QString kResumoOperadoras;
extern const QString kCuponsEmFalta;
extern const QString kMensagemIntegracao;

// The terminal search of a company.
inline QString pesquisaPdv(qlonglong empresa)
{
    return kPesquisaPdvInicio + QString::number(empresa) + kPesquisaPdvFim;
}

} // namespace rg::reports::movimento_caixa
