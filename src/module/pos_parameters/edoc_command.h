#pragma once
// retaguarda edoc: the support staff's view of a company's Manager eDoc (the
// NF-e service status, the NF-e emission mode) and the change of a
// terminal's emission type as the terminal dialog makes it. No window is
// needed; scripts that watch the tax authority's service rely on the
// options, the output and the exit status.
#include <QStringList>

namespace rg::pdv {

// args: what follows "edoc" ("status --db FILE --empresa N ...").
int runEdocCommand(const QStringList& args);

// The text of "retaguarda edoc --help" and of each subcommand's --help
// (subcommand empty: the overview).
QString edocUsage(const QString& subcommand = QString());

// retaguarda manager-service [--port N] [--db FILE]: a stand-in Manager eDoc
// on 127.0.0.1 for the demo companies, served until stopped. With --db only
// the Manager users of that database's companies are served. Exit status: 2
// wrong options, 1 the port cannot be used.
int runManagerService(const QStringList& args);

} // namespace rg::pdv
