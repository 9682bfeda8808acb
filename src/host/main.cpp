// retaguarda: the back-office host program.
#include "cli.h"
#include "gui.h"
#include "tool.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

static void usage()
{
    std::fputs(
        "usage: retaguarda [--db FILE] [--module PATH] [--lang pt|es|en] [--user NAME]\n"
        "           open the back office (default database: created with demo data on first run)\n"
        "       retaguarda COMMAND [options]\n"
        "  screenshots --out DIR [--db FILE] [--lang pt|es|en] [--module PATH]\n"
        "                                       PNG of every screen, no display needed\n"
        "  terminal-service --port N --status true|false\n"
        "                                       a stand-in terminal web service\n"
        "  manager-service [--port N] [--db FILE]\n"
        "                                       a stand-in Manager eDoc (port 8098, as the demo companies expect)\n"
        "  terminal-check --db FILE [--empresa N]\n"
        "                                       may payment forms change now? (ok / the refusal)\n"
        "  parametros verificar --db FILE --empresa N [--gravar] [--user NAME]\n"
        "                                       does the company's POS parameter record pass its store rules?\n"
        "                                       (parametros verificar --help)\n"
        "  edoc status --db FILE --empresa N [--json]\n"
        "  edoc modo-nfe --db FILE --empresa N --modo TEXT\n"
        "  edoc tipo-emissao --db FILE --pdv SEQUENCIAL_PDV --tipo T [--motivo TEXT] [--forma M|A] [--user NAME]\n"
        "                                       the company's Manager eDoc: NF-e status and mode, a terminal's\n"
        "                                       emission type (edoc --help)\n"
        "  report NAME --db FILE --pdf OUT.pdf [options]   (report --list shows the reports)\n"
        "  init --db FILE [--demo]              create a database (refuses an existing file or a server database\n"
        "                                       that already holds the schema)\n"
        "  sql --db FILE [--user NAME] [--json] [--param NAME=VALUE]... [--param-num NAME=N]...\n"
        "      [--param-date NAME=YYYY-MM-DD[ HH:MM:SS]]... (STATEMENT | -f SCRIPT)\n"
        "\n"
        "Wherever --db FILE is asked, a database on a PostgreSQL server may be named instead as\n"
        "postgresql://USER@HOST[:PORT]/DBNAME (create it with init); the password comes from PGPASSWORD\n"
        "or ~/.pgpass, never from the location.\n",
        stderr);
}

int main(int argc, char** argv)
{
    const QString cmd = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool gui = cmd.isEmpty() || cmd.startsWith(QLatin1String("--"));
    if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h") || cmd == QLatin1String("help")) {
        usage();
        return 0;
    }
    if (gui) {
        if (!rg::host::hasDisplay()) {
            std::fprintf(stderr, "%s\n", rg::host::noDisplayMessage().toUtf8().constData());
            return 1;
        }
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::host::cmdRun(app.arguments().mid(1));
    }
    // commands that run the module's code: the tool program beside this one
    static const char* const kToolCommands[] = {"report", "terminal-check", "terminal-service", "manager-service", "parametros", "edoc"};
    for (const char* c : kToolCommands)
        if (cmd == QLatin1String(c)) return rg::host::execTool(argc, argv);
    if (cmd == QLatin1String("screenshots")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
        return rg::host::cmdScreenshots(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
    QStringList args = app.arguments().mid(2);
    if (cmd == QLatin1String("init")) return rg::host::cmdInit(args);
    if (cmd == QLatin1String("sql")) return rg::host::cmdSql(args);
    std::fprintf(stderr, "retaguarda: unknown command '%s'\n", qPrintable(cmd));
    usage();
    return 2;
}
