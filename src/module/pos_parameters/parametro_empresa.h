#pragma once
// The POS parameter record of a company (VORTA_PDV.PARAMETRO_EMPRESA): its
// 135 columns with the values a new record starts with, the statements of
// the list screen and of its update object, and the small queries the list
// screen and the editor keep beside it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace rg::data { class Query; class UpdateSql; }

namespace rg::pdv {

// A column of the record, in the order of the insert statement, with the
// value a new record receives (null: none). ID_PARAMETRO_EMPRESA and
// CODIGO_EMPRESA are filled from the sequence and the current company.
struct ColunaParametro {
    const char* nome;
    QVariant padrao;
};
const std::vector<ColunaParametro>& ColunasParametroEmpresa();

// The fifteen colour columns, in the order the colour boxes load and store them.
const QStringList& ColunasCores();

// ---- Statements -------------------------------------------------------------

QStringList SQLParametroEmpresa();        // the list (MainTable): every column and the display columns
QStringList SQLInsereParametroEmpresa();
QStringList SQLAlteraParametroEmpresa();
QStringList SQLExcluiParametroEmpresa();
void PreparaAtualizacaoParametro(rg::data::UpdateSql& update);

QStringList SQLEstado();                  // Q_Estado: SAT_UTILIZA of the company's state (:codigo_empresa)
QStringList SQLEmpresasPermitidas();      // Q_Empresa: CODIGO_EMPRESA, RAZAO_SOCIAL "(NN) name"
QStringList SQLTabelaPrecoDescentralizada();  // qryParametros (:CODIGO_EMPRESA)

inline const char* kSequenceParametro = "VORTA_PDV.SQ_PARAMETRO_EMPRESA";
inline const char* kFormatoValorEndereco = "##,###,##0.00";

// ---- Defaults of a new record ---------------------------------------------

// The key from the sequence, the current company and every default of the
// table above; the other columns stay null.
void PreencheNovoParametro(rg::data::Query& t);

} // namespace rg::pdv
