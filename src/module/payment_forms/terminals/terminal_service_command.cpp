#include "payment_forms/terminals/terminal_service_command.h"

#include "payment_forms/terminals/terminal_service.h"

#include <QCoreApplication>
#include <QTextStream>

namespace rg::terminals {

std::optional<TerminalServiceOptions> parseTerminalServiceArguments(const QStringList& arguments,
                                                                    QString* error)
{
    TerminalServiceOptions options;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        const auto eq = name.indexOf(u'=');
        if (name.startsWith(u"--") && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return fail(QStringLiteral("%1 needs a value").arg(name));
        }
        if (name == u"--port") {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            if (!ok || port > 65535)
                return fail(QStringLiteral("--port: '%1' is not a port number").arg(value));
            options.port = quint16(port);
        } else if (name == u"--status") {
            if (value == u"true")
                options.status = true;
            else if (value == u"false")
                options.status = false;
            else
                return fail(QStringLiteral("--status: '%1' is neither true nor false").arg(value));
        } else {
            return fail(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    return options;
}

int runTerminalService(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    const auto options = parseTerminalServiceArguments(arguments, &error);
    if (!options) {
        err << "terminal-service: " << error << "\n"
            << "usage: terminal-service [--port N] [--status true|false]\n";
        return 2;
    }
    TerminalService service;
    service.setStatus(options->status);
    if (!service.listen(options->port)) {
        err << "terminal-service: cannot listen on 127.0.0.1:" << options->port << ": "
            << service.errorString() << "\n";
        return 1;
    }
    out << "WSDL:     " << service.wsdlUrl().toString() << "\n"
        << "Endpoint: " << service.endpointUrl().toString() << "\n"
        << "statusWS: " << (options->status ? "true" : "false") << "\n";
    out.flush();
    return QCoreApplication::exec();
}

} // namespace rg::terminals
