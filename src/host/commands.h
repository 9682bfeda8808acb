#pragma once
#include <QStringList>

namespace rg::host {
// retaguarda terminal-check --db FILE [--empresa N]: "ok" and 0 when a change
// of payment forms may go ahead; the refusal and 1 otherwise.
int cmdTerminalCheck(const QStringList& args);
// retaguarda report NAME --db FILE --pdf OUT.pdf [options]
int cmdReport(const QStringList& args);
} // namespace rg::host
