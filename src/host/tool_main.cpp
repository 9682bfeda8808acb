// retaguarda-tool: the commands of the back office that run the module's
// code without its window. The host program hands them over (retaguarda
// terminal-check ... runs retaguarda-tool terminal-check ...).
#include "commands.h"
#include "tool_screenshots.h"

#include "payment_forms/terminals/terminal_service_command.h"
#include "pos_parameters/edoc_command.h"
#include "pos_parameters/parametros_command.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    const QString cmd = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (cmd == QLatin1String("report")) {
        // reports lay out with fonts: a GUI application without a display
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::host::cmdReport(app.arguments().mid(2));
    }
    if (cmd == QLatin1String("terminal-check")) {
        // the terminal check asks the terminals' web service: an event loop, no display
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return rg::host::cmdTerminalCheck(app.arguments().mid(2));
    }
    if (cmd == QLatin1String("parametros")) {
        // the parameter editor runs offscreen: no display needed
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::pdv::runParametrosCommand(app.arguments().mid(2));
    }
    if (cmd == QLatin1String("edoc")) {
        // Manager requests and the terminal probe wait in an event loop; no display needed
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::pdv::runEdocCommand(app.arguments().mid(2));
    }
    if (cmd == QLatin1String("screenshots")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::host::toolScreenshots(app.arguments().mid(2));
    }
    if (cmd == QLatin1String("terminal-service")) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::terminals::runTerminalService(app.arguments().mid(2));
    }
    if (cmd == QLatin1String("manager-service")) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::pdv::runManagerService(app.arguments().mid(2));
    }
    std::fprintf(stderr, "retaguarda-tool: unknown command '%s' (run it through retaguarda; retaguarda --help)\n", qPrintable(cmd));
    return 2;
}
