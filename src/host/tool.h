#pragma once
// The tool program beside the host: it runs the module's code without a
// window (terminal check, reports, the stand-in terminal service, pictures of
// the module's windows), linked in, while the host only ever loads the
// plug-in. No process holds two copies of the module's code.
#include <QString>
#include <QStringList>

namespace rg::host {

// <folder of this program>/retaguarda-tool
QString toolProgramPath();
// Replaces this process with the tool program, handing it the same
// arguments (its output and exit status are the command's). Returns only
// when the tool cannot be started, after saying why: the exit status 1.
int execTool(int argc, char** argv);
// Runs the tool program to its end, its output going to this process's
// output; its exit status, or -1 when it could not run (said on stderr).
int runTool(const QStringList& args);

} // namespace rg::host
