#pragma once
// retaguarda parametros verificar: the support staff's check of a company's
// POS parameter record. It opens the record in the editor as the screen does
// (offscreen), posts it through the store rules and prints every message the
// rules show or raise.
#include <QStringList>

namespace rg::pdv {

// args: what follows "parametros" ("verificar --db FILE --empresa N ...").
// Exit status: 0 the record would be (or was) saved, 1 a rule refused it,
// 2 any other error (bad arguments, no record for the company, ...).
int runParametrosCommand(const QStringList& args);

// The text of "retaguarda parametros verificar --help".
QString parametrosUsage();

} // namespace rg::pdv
