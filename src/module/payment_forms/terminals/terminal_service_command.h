#pragma once
// The "terminal-service" command of the host program:
//   retaguarda terminal-service --port N --status true|false
// runs a TerminalService on 127.0.0.1 until the process is stopped.
#include <QString>
#include <QStringList>
#include <optional>

namespace rg::terminals {

struct TerminalServiceOptions {
    quint16 port = 0;   // 0: any free port
    bool status = true; // the statusWS answer
};

// Reads the command's options (`arguments` without the program name and the
// command word). nullopt with `error` set when they are wrong.
std::optional<TerminalServiceOptions> parseTerminalServiceArguments(const QStringList& arguments,
                                                                    QString* error);

// Parses, starts the service, prints its WSDL and endpoint addresses and runs
// the application's event loop (a QCoreApplication must exist). Returns the
// process exit code: 2 for wrong options, 1 when the port cannot be opened.
int runTerminalService(const QStringList& arguments);

} // namespace rg::terminals
