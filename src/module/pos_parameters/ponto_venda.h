#pragma once
// The company's point-of-sale terminals as the parameter editor keeps them
// (VORTA_FIN.PDV): the terminal list Q_PontoVenda with its display columns,
// the statements of its update object UPD_PontoVenda, and the values a new
// terminal starts with.
#include <QString>
#include <QStringList>

namespace rg::data { class Query; class UpdateSql; }

namespace rg::pdv {

QStringList SQLPontoVenda();            // Q_PontoVenda (:CODIGO_EMPRESA)
QStringList SQLAlteraPontoVenda();      // by :OLD_SEQUENCIAL_PDV
QStringList SQLInserePontoVenda();      // the database gives the key
QStringList SQLExcluiPontoVenda();
void PreparaAtualizacaoPontoVenda(rg::data::UpdateSql& update);

// The columns the update object writes, in its order (every column of the
// list but the key and the display columns).
const QStringList& ColunasGravadasPontoVenda();

// The block that prepares the initial data of the company's active
// terminals and records who sent them and when (:ID_PARAMETRO_EMPRESA); it
// commits.
QStringList SQLEnviaDadosIniciais();

// The company of a terminal (:SEQUENCIAL_PDV).
QStringList SQLEmpresaPontoVenda();

inline const char* kSequencePontoVenda = "VORTA_FIN.SQ_PDV";

// A new terminal (AfterInsert of the list): the key drawn from the sequence,
// the company, inactive, "INTERBASE", print form "E", manual contingency and
// transmission, emission type 1, reader "U", closing movement in the back
// office, end of day 00:00:00, NF-e and contingency control off.
void PreencheNovoPontoVenda(rg::data::Query& t, qlonglong codigoEmpresa);

} // namespace rg::pdv
