// retaguarda: the back-office host program.
#include "cli.h"

#include <QCoreApplication>
#include <cstdio>

static void usage()
{
    std::fputs(
        "usage: retaguarda COMMAND [options]\n"
        "  init --db FILE [--demo]              create a database (refuses an existing file)\n"
        "  sql --db FILE [--user NAME] [--json] [--param NAME=VALUE]... [--param-num NAME=N]...\n"
        "      [--param-date NAME=YYYY-MM-DD[ HH:MM:SS]]... (STATEMENT | -f SCRIPT)\n",
        stderr);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("retaguarda"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) { usage(); return 2; }
    const QString cmd = args.takeFirst();
    if (cmd == QLatin1String("init")) return rg::host::cmdInit(args);
    if (cmd == QLatin1String("sql")) return rg::host::cmdSql(args);
    if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h") || cmd == QLatin1String("help")) { usage(); return 0; }
    std::fprintf(stderr, "retaguarda: unknown command '%s'\n", qPrintable(cmd));
    usage();
    return 2;
}
